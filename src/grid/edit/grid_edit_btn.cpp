/*
 * Runs the button editor that the grid lays over a cell, from the first key to the stored value. A
 * key press goes first to the grid's events, then through the character filter and last to the
 * line edit; a key that belongs to the grid instead stores, validates and closes. Typing, pasting
 * and completion share the rules in edit_filter, while Store_And_Validate carries the text back to
 * the grid. After a refusal the edit is refilled from the grid's New_Cell_Text.
 */
#include "grid/edit/grid_edit_btn.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include "controls/editors/editor_input.h"
#include "grid/edit/edit_btn_filter.h"
#include "grid/edit/grid_cell_walk.h"
#include "grid/edit/grid_edit_access.h"
#include "grid/edit/grid_editor_keys.h"

using Access = Grid_Edit_Access;
using edit_filter::Char_Action;

TGridEditBtn::TGridEditBtn(TZadIrururOziz* AOwner) : TZsgEditBtn(AOwner->viewport()), FGrid(AOwner) {
  SetButtonCaption(QStringLiteral("..."));
  SetBorderStyle(bsNone);
  hide();
  setEnabled(false);
  OnClickBtn = [this](QObject*) { EllipsClick(); };
  // textChanged fires for setText as well as for typing, so the grid's No_Edit_Change flag is what
  // keeps OnEditChange quiet.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& Text) {
    TZadIrururOziz& g = *FGrid;
    if (!Access::No_Edit_Change(g) && g.OnEditChange) g.OnEditChange(&g, g.Col(), g.Row(), Text);
  });
}

void TGridEditBtn::EllipsClick() {
  TZadIrururOziz& g = *FGrid;
  QString answer;
  g.DoEllipsClick(text(), answer);
  setText(answer);
  selectAll();
  update();
  if (FStopEditAfterClick) {
    g.HideInplaceEdit();
    g.setFocus();
  }
}

// Left and Right are absent on purpose of the walk: they move the caret here, and keyReleaseEvent
// decides whether they leave the cell.
bool TGridEditBtn::Is_Grid_Key(int Key) const {
  switch (Key) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

bool TGridEditBtn::event(QEvent* e) {
  // QWidget::event would spend Tab on moving the focus before keyPressEvent saw it, so a Tab the
  // grid wants is taken out here.
  if (Is_Kept_Tab_Press(e, [this] { return FGrid->WantsTabKey(); })) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return TZsgEditBtn::event(e);
}

bool TGridEditBtn::Filter_Typed(QChar Ch, bool CtrlDown) {
  TZadIrururOziz& g = *FGrid;
  const TEditorType editor = g.CurrentEditor();
  if (edit_filter::Button_Filter_Type(editor) == edNormal) return false;
  edit_filter::Char_Result r;
  edit_filter::Type_Char(Ch, edit_filter::Line_Edit_State(*this), edit_filter::Button_Filter(editor, *this, CtrlDown),
                         &r);
  switch (r.Action) {
    case Char_Action::Beep:
      Editor_Beep();
      return true;
    case Char_Action::Drop:
    case Char_Action::New_Line:
      return true;
    case Char_Action::Insert:
      // An unchanged character is left to the line edit; a changed one must be inserted here,
      // because the key event still carries the original.
      if (r.Char != Ch) {
        insert(QString(r.Char));
        return true;
      }
      return false;
    case Char_Action::Pass:
      return false;
  }
  return false;
}

void TGridEditBtn::keyPressEvent(QKeyEvent* e) {
  TZadIrururOziz& g = *FGrid;
  int key = e->key();
  Qt::KeyboardModifiers shift = e->modifiers();
  // Must precede Is_Grid_Key, which knows Tab but not Backtab.
  Fold_Backtab(key, shift);
  const bool grid_key = Is_Grid_Key(key);
  const bool ctrl = shift & Qt::ControlModifier;
  if (!grid_key && g.OnKeyDown) {
    g.OnKeyDown(&g, key, shift);
    if (key == 0) return e->accept();
  }
  // After Backspace or Delete the look-up must not complete on release, or it would put back what
  // was just removed.
  WorkMode = key != Qt::Key_Backspace && key != Qt::Key_Delete;
  // Taken before the key moves the caret; keyReleaseEvent compares against it.
  FSelKeyDown = cursorPosition();
  if (e->matches(QKeySequence::Paste)) {
    PasteText(QApplication::clipboard()->text(),
              QApplication::clipboard()->mimeData() && QApplication::clipboard()->mimeData()->hasText());
    return e->accept();
  }
  // Ctrl with a grid key also takes this branch and so skips the storing code below.
  if (ctrl || !grid_key) {
    const QChar ch = Typed_Char(e);
    if (!ch.isNull() && ch.unicode() >= 32) {
      // The grid hears the typed character; Tab never reaches the edit.
      QChar typed = ch;
      if (g.OnKeyPress) g.OnKeyPress(&g, typed);
      if (typed.isNull()) return e->accept();
      if (Filter_Typed(typed, ctrl)) return e->accept();
      if (typed != ch) {
        insert(QString(typed));
        return e->accept();
      }
    }
    TZsgEditBtn::keyPressEvent(e);
    return;
  }
  e->accept();
  if (OnKeyDown) {
    OnKeyDown(key, shift);
    if (key == 0) return;
  }
  // Validation may correct the text, so the edit is refilled even on success. A handler that moves
  // the current cell can change the grid's editor type, hence the saved copy put back after a
  // refusal.
  if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down) {
    const TEditorType editor = Access::Edit_Control(g);
    const bool valid = Store_And_Validate();
    setText(Access::New_Cell_Text(g));
    if (!valid) {
      selectAll();
      update();
      Access::Edit_Control(g) = editor;
      return;
    }
  }
  // Tab has already passed the block above. ValidateCell cleared FEditing there, so unless the
  // editor was shown again this second call does not ask the validate handler twice.
  if (key == Qt::Key_Tab && g.WantsTabKey()) {
    if (!Store_And_Validate()) {
      setText(Access::New_Cell_Text(g));
      setCursorPosition(int(text().size()));
      update();
      return;
    }
    g.HideInplaceEdit();
    if (g.Options() & goTabs) {
      g.setFocus();
      g.TabAdvance(shift & Qt::ShiftModifier);
    } else {
      Access::Post_Key(g, Qt::Key_Tab, shift);
    }
    return;
  }
  if (key == Qt::Key_Escape) {
    setText(Access::Cell_Cache(g));
    Access::Escape_Edit(g);
  }
  g.DoneInplaceEdit(key, shift);
}

bool TGridEditBtn::Store_And_Validate() {
  TZadIrururOziz& g = *FGrid;
  const QString value = Access::Stored_Text(g, text(), FOpenText);
  // The grid is written before validation. ValidateCell still notices the change because it
  // compares with the text remembered earlier, and a refusal overwrites the cell again.
  if (value != g.CurrentCell()) g.Write_From_Editor(value);
  // ValidateCell returns early when no edit is running; set here, New_Cell_Text still matches this
  // value.
  Access::New_Cell_Text(g) = value;
  return g.ValidateCell(value);
}

void TGridEditBtn::keyReleaseEvent(QKeyEvent* e) {
  TZadIrururOziz& g = *FGrid;
  int key = e->key();
  const Qt::KeyboardModifiers shift = e->modifiers();
  if (g.OnKeyUp) g.OnKeyUp(&g, key, shift);
  if (g.Navigation().CursorWalkEditor() && !(shift & Qt::ShiftModifier) && !hasSelectedText()) {
    // The caret stood at the edge when the key went down: one more step
    // walks into the neighbour cell.
    if (key == Qt::Key_Left && FSelKeyDown == 0 && cursorPosition() == 0) return Walk(true);
    // With "abc" and the caret at 2, the first Right only reaches 3, since FSelKeyDown is 2; the
    // second starts at 3 and walks.
    if (key == Qt::Key_Right && FSelKeyDown == text().size()) return Walk(false);
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) TZsgEditBtn::keyReleaseEvent(e);
  // Completion waits for the release, when the typed character is already in the text.
  if (WorkMode && g.Lookup() && !hasSelectedText()) Complete_From_Lookup();
}

void TGridEditBtn::Complete_From_Lookup() {
  TZadIrururOziz& g = *FGrid;
  edit_filter::Edit_State completed;
  if (!edit_filter::Lookup_Complete(edit_filter::Line_Edit_State(*this), g.LookupItems(), g.LookupCaseSensitive(),
                                    completed))
    return;
  if (completed.Text == text()) return;
  // setText drops any selection, so the selection has to follow it.
  setText(completed.Text);
  setSelection(completed.Sel_Start, completed.Sel_Length);
}

void TGridEditBtn::Walk(bool Left) {
  Walk_To_Neighbour(*FGrid, Left, [this] {
    if (Store_And_Validate()) return true;
    setText(Access::New_Cell_Text(*FGrid));
    selectAll();
    return false;
  });
}

void TGridEditBtn::PasteText(const QString& Clip, bool HasText) {
  TZadIrururOziz& g = *FGrid;
  if (!EditorEnabled() || isReadOnly()) return;
  const edit_filter::Edit_State state = edit_filter::Line_Edit_State(*this);
  const edit_filter::Filter_Settings rules = edit_filter::Button_Filter(g.CurrentEditor(), *this, false);
  // A text that the cell's kind or length refuses changes nothing and is
  // not offered to the grid's paste events.
  if (!HasText || !edit_filter::Filter_Paste(Clip, state, rules).Taken) return;
  bool allow = true;
  if (g.OnClipboardPaste) g.OnClipboardPaste(&g, allow);
  if (!allow) return;
  QString value = Clip;
  if (g.OnClipboardBeforePasteCell) g.OnClipboardBeforePasteCell(&g, g.Col(), g.Row(), value, allow);
  if (!allow) return;
  // The grid's handler may have rewritten the value, so it is filtered again, against the state
  // captured before the events ran.
  const edit_filter::Paste_Result pasted = edit_filter::Filter_Paste(value, state, rules);
  if (!pasted.Taken) return;
  setText(pasted.State.Text);
  g.Write_From_Editor(text());
  // The pasted part stays selected.
  const int pasted_length = int(pasted.State.Text.size() - state.Text.size() + state.Sel_Length);
  // The length comes from the result, not the clipboard: "1234" with "23" replaced by "789" gives
  // "17894", and 5 - 4 + 2 selects 3 characters.
  if (pasted_length > 0)
    setSelection(state.Sel_Start, pasted_length);
  else
    setCursorPosition(state.Sel_Start);
}

void TGridEditBtn::mouseDoubleClickEvent(QMouseEvent* e) {
  TZsgEditBtn::mouseDoubleClickEvent(e);
  TZadIrururOziz& g = *FGrid;
  // Row comes before column here, unlike in OnEditChange.
  if (g.OnDblClickCell) g.OnDblClickCell(&g, g.Row(), g.Col());
}

void TGridEditBtn::mouseReleaseEvent(QMouseEvent* e) {
  // The selection paste of the middle button would pass by the rules.
  if (e->button() == Qt::MiddleButton) return;
  TZsgEditBtn::mouseReleaseEvent(e);
}

void TGridEditBtn::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  // popup returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (QAction* paste = Edit_Menu_Action(menu, QKeySequence::Paste)) {
    // The standard action would call the line edit's own paste and bypass PasteText with its
    // filter and grid events.
    paste->disconnect();
    paste->setEnabled(EditorEnabled() && !isReadOnly() && QApplication::clipboard()->mimeData() &&
                      QApplication::clipboard()->mimeData()->hasText());
    connect(paste, &QAction::triggered, this, [this] { PasteText(QApplication::clipboard()->text()); });
  }
  menu->popup(e->globalPos());
}

// The context menu takes the focus with the popup reason, which Ends_Edit exempts, so opening it
// keeps the edit alive.
void TGridEditBtn::focusOutEvent(QFocusEvent* e) {
  // Hiding the editor moves the focus too; that is the end of an edit
  // already under way.
  if (isVisible() && Ends_Edit(e)) FGrid->HideInplaceEdit();
  TZsgEditBtn::focusOutEvent(e);
}
