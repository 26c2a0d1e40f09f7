/*
 * Edits the text of fixed header cells in a plain line edit or a combo. Both editors follow the
 * same path: a change by the user is reported at once, and losing the focus leads to StopEdit,
 * which validates and stores through the shared Finish. An accepted value hides the editor; a
 * refused one brings the focus back to it. The grid has to set the row and the store column before
 * showing an editor, since those say where the text goes.
 */
#include "grid/edit/grid_trans_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "controls/editors/combo_list_popup.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/grid_editor_keys.h"

namespace fixed_cell_edit {

// The handler gets a local copy of the text, and that copy is stored, so a text the handler puts
// in its place is what reaches the cell. With no handler the value counts as valid. OnEditingDone
// is raised before the cell is written, so a listener still finds the old text there.
bool Finish(TZadIrururOziz& Grid, Real_Col ACol, int ARow, const QString& Text) {
  QString value = Text;
  bool valid = true;
  if (Grid.OnCellValidate) Grid.OnCellValidate(&Grid, ACol.Index, ARow, value, valid);
  if (!valid) return false;
  if (Grid.OnEditingDone) Grid.OnEditingDone(&Grid);
  Grid.SetCellEx(ACol.Index, ARow, value);
  return true;
}

void Changed(TZadIrururOziz& Grid, Real_Col ACol, int ARow, const QString& Text) {
  if (Grid.OnEditChange) Grid.OnEditChange(&Grid, ACol.Index, ARow, Text);
}

}  // namespace fixed_cell_edit

namespace {

// A refused value keeps the cell it belongs to current, where the grid can
// make it so (a fixed cell never becomes current, nor a hidden one).
void Keep_Cell(TZadIrururOziz& g, Real_Col ACol, int ARow) {
  if (!g.Is_Col_Shown(ACol.Index)) return;
  const int shown = g.Display_Col_Of(ACol);
  // Fixed cells fail this test: with one fixed row, a header in row 0 gives 0 >= 1 and the current
  // cell stays where it is.
  if (shown >= g.FixedCols() && ARow >= g.FixedRows() && shown < g.ColCount() && ARow < g.RowCount())
    g.FocusCell(shown, ARow);
}

}  // namespace

TGridTransEdit::TGridTransEdit(TZadIrururOziz* AOwner) : QLineEdit(AOwner->viewport()), FGrid(AOwner) {
  setFrame(false);
  hide();
  // Only the user's changes: the grid filling in the header's text is none.
  connect(this, &QLineEdit::textEdited, this,
          [this](const QString& Text) { fixed_cell_edit::Changed(*FGrid, FCol, FRow, Text); });
}

bool TGridTransEdit::StopEdit() {
  // isHidden() is true once the editor itself was hidden, not when merely a parent is, so an
  // editor in a hidden window can still be finished.
  if (!FGrid || isHidden()) {
    hide();
    return true;
  }
  if (!fixed_cell_edit::Finish(*FGrid, FCol, FRow, text())) {
    Keep_Cell(*FGrid, FCol, FRow);
    setFocus();
    return false;
  }
  hide();
  return true;
}

// Opened with "Qty" and untouched, the editor takes over a new "Amount". Had the user typed "Qty
// 2", that text would stay and FOpenText alone would move on.
void TGridTransEdit::Follow_Cell(const QString& Text) {
  if (text() == FOpenText) setText(Text);
  FOpenText = Text;
}

void TGridTransEdit::keyPressEvent(QKeyEvent* e) {
  // Enter is swallowed: it neither ends the edit nor travels on to the grid.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return e->accept();
  QLineEdit::keyPressEvent(e);
}

void TGridTransEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (!isVisible() || FStopping || !Ends_Edit(e)) return;
  // Hiding the editor, or a dialog shown by a validation handler, can move the focus again while
  // StopEdit runs; the flag keeps the value from being finished twice.
  FStopping = true;
  StopEdit();
  FStopping = false;
}

TGridTransCombo::TGridTransCombo(TZadIrururOziz* AOwner) : TZsgComboBox(AOwner->viewport()), FGrid(AOwner) {
  SetFlat(true);
  hide();
  // Typing and choosing an item; the grid setting the text is no change.
  OnChange = [this](QObject*) { fixed_cell_edit::Changed(*FGrid, FCol, FRow, Text()); };
}

bool TGridTransCombo::StopEdit() {
  if (!FGrid || isHidden()) {
    hide();
    return true;
  }
  if (!fixed_cell_edit::Finish(*FGrid, FCol, FRow, Text())) {
    Keep_Cell(*FGrid, FCol, FRow);
    setFocus();
    return false;
  }
  hide();
  return true;
}

void TGridTransCombo::Follow_Cell(const QString& Text) {
  if (this->Text() == FOpenText) SetText(Text);
  FOpenText = Text;
}

bool TGridTransCombo::event(QEvent* e) {
  // Checked at each event of the combo, so an edit part created or replaced later gets the filter
  // too.
  if (EditPart() && EditPart() != FHookedEdit) {
    EditPart()->installEventFilter(this);
    FHookedEdit = EditPart();
  }
  return TZsgComboBox::event(e);
}

bool TGridTransCombo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FHookedEdit && watched == EditPart()) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    } else if (event->type() == QEvent::FocusOut) {
      // The base filter sees the event first and its answer is kept, since Left may hide the
      // combo. An open list has merely borrowed the focus and does not end the edit.
      const bool handled = TZsgComboBox::eventFilter(watched, event);
      if (!Popup()->isVisible() && Ends_Edit(static_cast<QFocusEvent*>(event))) Left();
      return handled;
    }
  }
  return TZsgComboBox::eventFilter(watched, event);
}

void TGridTransCombo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return e->accept();
  TZsgComboBox::keyPressEvent(e);
}

void TGridTransCombo::focusOutEvent(QFocusEvent* e) {
  TZsgComboBox::focusOutEvent(e);
  // With an edit part the loss of focus arrives through eventFilter, so this path serves a combo
  // without one.
  if (!EditPart() && !Popup()->isVisible() && Ends_Edit(e)) Left();
}

void TGridTransCombo::Left() {
  if (!isVisible() || FStopping) return;
  FStopping = true;
  StopEdit();
  FStopping = false;
}
