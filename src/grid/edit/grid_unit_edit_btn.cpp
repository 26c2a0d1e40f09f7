/*
 * Edits a number or text together with its unit in one cell. The cell's text is split into the two
 * fields on the way in and joined on the way out. Typed characters are checked by the shared
 * filter before the base editor inserts them. The keys that store go through write, validation and
 * reading back, and after that the edit moves on to another cell or closes. FOpenText, the joined
 * value at opening, decides whether the cell is written at all.
 */
#include "grid/edit/grid_unit_edit_btn.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "controls/editor_logic/text_and_unit.h"
#include "controls/editors/editor_input.h"
#include "grid/edit/edit_btn_filter.h"
#include "grid/edit/grid_edit_access.h"
#include "grid/edit/grid_editor_keys.h"

using Access = Grid_Edit_Access;
using edit_filter::Char_Action;

// Starts hidden and disabled, the state the editor is also put away in. A change of unit is passed
// on with the store column, mapped from the grid's current one.
TGridUnitEditBtn::TGridUnitEditBtn(TZadIrururOziz* AOwner) : TZsgUnitEditBtn(AOwner->viewport()), FGrid(AOwner) {
  SetButtonCaption(QStringLiteral("..."));
  SetBorderStyle(bsNone);
  hide();
  setEnabled(false);
  OnClickBtn = [this](QObject*) { EllipsClick(); };
  OnUnitChanged = [this](QObject*, const QString& NewUnit) {
    TZadIrururOziz& g = *FGrid;
    if (g.OnUnitChanged) g.OnUnitChanged(&g, g.RealColIndex(g.Col()), g.Row(), NewUnit);
  };
}

void TGridUnitEditBtn::EllipsClick() {
  // The text becomes whatever DoEllipsClick leaves in answer, which starts out empty. The unit is
  // not touched.
  QString answer;
  FGrid->DoEllipsClick(text(), answer);
  setText(answer);
  selectAll();
  update();
}

// A split into 12 and kg fills both fields. Without a split the unit is cleared as well, or the
// previous one would be joined to the new text.
void TGridUnitEditBtn::Take_Cell_Text(const QString& Text) {
  if (const auto split = Split_Text_And_Unit(Text, Units())) {
    setText(split->Text);
    SetUnitID(split->Unit);
  } else {
    setText(Text);
    SetUnitID(QString());
  }
}

bool TGridUnitEditBtn::event(QEvent* e) {
  // Tab is the editor's own only while the grid tabs between cells.
  if (Is_Kept_Tab_Press(e, [this] { return (FGrid->Options() & goTabs) != 0; })) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return TZsgUnitEditBtn::event(e);
}

void TGridUnitEditBtn::keyPressEvent(QKeyEvent* e) {
  TZadIrururOziz& g = *FGrid;
  int key = e->key();
  Qt::KeyboardModifiers shift = e->modifiers();
  Fold_Backtab(key, shift);
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
      break;
    default: {
      const QChar ch = Typed_Char(e);
      const TEditorType editor = g.CurrentEditor();
      // Control characters such as Backspace (8) skip the filter and go to the base editor, as
      // does all typing when the filter type is edNormal.
      if (!ch.isNull() && ch.unicode() >= 32 && edit_filter::Button_Filter_Type(editor) != edNormal) {
        edit_filter::Char_Result r;
        // Type_Char is asked just for its verdict. The resulting text is ignored, and the base
        // editor does the inserting when the action is Insert or Pass.
        edit_filter::Type_Char(ch, edit_filter::Line_Edit_State(*this),
                               edit_filter::Button_Filter(editor, *this, shift & Qt::ControlModifier), &r);
        if (r.Action == Char_Action::Beep) Editor_Beep();
        if (r.Action != Char_Action::Insert && r.Action != Char_Action::Pass) return e->accept();
      }
      TZsgUnitEditBtn::keyPressEvent(e);
      return;
    }
  }
  e->accept();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (key == Qt::Key_Tab || enter || key == Qt::Key_Up || key == Qt::Key_Down) {
    // Unchanged, the cell keeps its own text (a unit editor shows a text
    // without a unit as no value).
    const bool changed = TextAndUnit() != FOpenText;
    const QString value = changed ? TextAndUnit() : g.CurrentCell();
    // Write first, then validate: on refusal and on acceptance alike the fields are refilled from
    // what the cell holds afterwards.
    if (changed) g.Write_From_Editor(value);
    if (!g.ValidateCell(value)) {
      Take_Cell_Text(g.CurrentCell());
      return;
    }
    if (changed) Take_Cell_Text(g.CurrentCell());
  }
  // The editor is closed and the grid focused before the advance, so the move starts from a grid
  // without an open editor. Shift turns the direction round.
  if (enter && g.Navigation().AdvanceOnEnter()) {
    g.HideInplaceEdit();
    g.setFocus();
    g.AdvanceToNextCell(!(shift & Qt::ShiftModifier));
    return;
  }
  if (key == Qt::Key_Tab && (g.Options() & goTabs)) {
    g.HideInplaceEdit();
    g.setFocus();
    g.TabAdvance(shift & Qt::ShiftModifier);
    return;
  }
  if (key == Qt::Key_Escape) {
    // The cached cell text goes whole into the value field, so a unit left standing would appear
    // twice.
    SetUnitID(QString());
    setText(Access::Cell_Cache(g));
    Access::Escape_Edit(g);
  }
  g.DoneInplaceEdit(key, shift);
}

void TGridUnitEditBtn::focusOutEvent(QFocusEvent* e) {
  // Hiding the editor moves the focus too; that is the end of an edit
  // already under way.
  if (isVisible() && Ends_Edit(e)) FGrid->HideInplaceEdit();
  TZsgUnitEditBtn::focusOutEvent(e);
}
