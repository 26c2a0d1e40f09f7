/*
 * Edits ordinary text cells in a line edit that can lay a multi-line control over itself. The line
 * edit's text stays the one copy the grid reads, in the cell's form; FSyncing guards the copying
 * between the two controls. Typed and pasted text passes through the shared filter, while the
 * grid's events can veto clipboard actions. Leaving by key validates first, then closes the
 * editor, then moves, and a refused value keeps it open. Leaving for another control closes it
 * whatever validation says. UpdateContents prepares the editor for the current cell and has to run
 * at each opening.
 */
#include "grid/edit/zad_inplace_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "controls/editors/editor_input.h"
#include "controls/format_settings.h"
#include "controls/tcolor.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/grid_editor_keys.h"
#include "grid/editfilter/edit_line_breaks.h"
#include "grid/editfilter/edit_mask.h"
#include "grid/store/text_helpers.h"

using edit_filter::Char_Action;
using edit_filter::Edit_State;

namespace {

// Shows the grid's password character in place of the platform's.
class Password_Style : public QProxyStyle {
 public:
  QChar Char = QLatin1Char('*');
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // Qt asks the style for the code of the echo character; other hints go on to the base style.
    // UpdateContents sets Char from the grid.
    if (hint == SH_LineEdit_PasswordCharacter) return Char.unicode();
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

// The multi-line text control of wrapping and multi-line cells. Keys go to
// the editor first (so the grid's watch on the editor and its rules see
// them); what the editor leaves to the platform comes back to Default_Key.
class TInplaceLines : public QPlainTextEdit {
 public:
  explicit TInplaceLines(TZadInplaceEdit* AOwner) : QPlainTextEdit(AOwner), FOwner(AOwner) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab reaches the key handler (and so the editor), as in the line edit.
    setTabChangesFocus(false);
    document()->setDocumentMargin(2);
  }
  // The way back for keys the editor does not handle. Calling keyPressEvent instead would send the
  // key to the editor again without end.
  void Default_Key(QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Accepted afterwards whatever the editor answered: an ignored key travels to the parent,
    // which is the same editor, and would be handled twice.
    QCoreApplication::sendEvent(FOwner, e);
    e->accept();
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    QCoreApplication::sendEvent(FOwner, e);
    e->accept();
  }
  void focusInEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusInEvent(e);
    FOwner->Focus_Gained();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusOutEvent(e);
    FOwner->Focus_Lost(e->reason());
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QPlainTextEdit::mouseDoubleClickEvent(e);
    FOwner->Double_Clicked();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The control's own middle-button paste would bypass the grid's paste events, so the click is
    // taken over here.
    if (e->button() == Qt::MiddleButton) return FOwner->Paste_Selection(e->position().toPoint());
    QPlainTextEdit::mouseReleaseEvent(e);
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    FOwner->Show_Menu(createStandardContextMenu(), e->globalPos());
  }
  // A drop: the text control places the caret at the drop point, then
  // inserts here.
  void insertFromMimeData(const QMimeData* source) override {
    // Any other way in goes through the paste filter as well.
    if (source && source->hasText()) FOwner->PasteText(source->text());
  }
  bool canInsertFromMimeData(const QMimeData* source) const override { return FOwner->Takes_Drop(source); }

 private:
  TZadInplaceEdit* FOwner;
};

// FGridAlive watches the grid's guard object. Events can still arrive while the grid is being
// destroyed, and event, Text_Changed and Focus_Lost test it before they touch FGrid.
TZadInplaceEdit::TZadInplaceEdit(TZadIrururOziz* AOwner)
    : QLineEdit(AOwner->viewport()), FGrid(AOwner), FGridAlive(AOwner->FEditorGuard) {
  setFrame(false);
  // Dropped text goes through PasteText as a paste does.
  setAcceptDrops(true);
  auto* style = new Password_Style;
  // setStyle does not take ownership, so the editor is made the parent and deletes the style with
  // itself.
  style->setParent(this);
  FStyle = style;
  setStyle(FStyle);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& Text) {
    // A text set from outside reaches the multi-line control.
    if (FMultiLine && !FSyncing && edit_filter::To_Cell_Lines(FLines->toPlainText()) != Text) {
      FSyncing = true;
      FLines->setPlainText(edit_filter::To_Control_Lines(Text));
      FSyncing = false;
    }
    Text_Changed(Text);
  });
}

TZadInplaceEdit::~TZadInplaceEdit() = default;

// Kept in FValign because UpdateContents works out the alignment anew for the next cell and reads
// it there.
void TZadInplaceEdit::SetVAlign(bool Value) {
  FValign = Value;
  setAlignment((Value ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  Apply_Look_To_Lines();
}

QPlainTextEdit* TZadInplaceEdit::LinesControl() const { return FLines; }

// Text and positions are given in the cell's form, which the filter works on. In multi-line mode
// both ends of the selection are converted before subtracting, because a line break inside it may
// count differently in the control than in the cell.
Edit_State TZadInplaceEdit::State() const {
  Edit_State s;
  s.Text = text();
  if (FMultiLine) {
    const QString plain = FLines->toPlainText();
    const QTextCursor c = FLines->textCursor();
    s.Sel_Start = edit_filter::Cell_Position(plain, c.selectionStart());
    s.Sel_Length = edit_filter::Cell_Position(plain, c.selectionEnd()) - s.Sel_Start;
  } else if (hasSelectedText()) {
    s.Sel_Start = selectionStart();
    s.Sel_Length = int(selectedText().size());
  } else {
    s.Sel_Start = cursorPosition();
  }
  return s;
}

void TZadInplaceEdit::SetState(const Edit_State& Value) {
  // A line break typed or pasted into a one-line cell makes it multi-line.
  if (!FMultiLine && Multi_Line_Possible() && edit_filter::Has_Line_Break(Value.Text)) Set_Multi_Line(true);
  // The text goes in before the selection, since setting it moves the caret. An equal text is not
  // set again, which avoids a needless change event.
  if (Value.Text != text()) setText(Value.Text);
  if (Value.Sel_Length > 0)
    setSelection(Value.Sel_Start, Value.Sel_Length);
  else
    setCursorPosition(Value.Sel_Start);
}

// Collected anew for each character or paste, so a change of the grid's settings or of the process
// separators applies at once.
edit_filter::Filter_Settings TZadInplaceEdit::Settings(bool CtrlDown) const {
  edit_filter::Filter_Settings f;
  f.Editor = FGrid->CurrentEditor();
  f.Length_Limit = FLengthLimit;
  f.Valid_Chars = FGrid->ValidChars();
  f.Valid_Char_Set = FGrid->ValidCharSet();
  f.Ctrl_Down = CtrlDown;
  f.Line_Feed_On_Enter = FGrid->Navigation().LineFeedOnEnter();
  // Ctrl+Enter needs the navigation setting and, besides it, a cell or grid that wraps or shows
  // several lines.
  f.Ctrl_Enter_Allowed =
      FGrid->Navigation().AllowCtrlEnter() && (FGrid->GridWordWrap() || FWordWrap || FGrid->PaintLook().Multilinecells);
  f.Single_Line = !Multi_Line_Possible();
  const Format_Settings& seps = Process_Format_Settings();
  f.Decimal_Separator = seps.Decimal_Separator;
  f.Thousand_Separator = seps.Thousand_Separator;
  return f;
}

// ---- filling

void TZadInplaceEdit::UpdateContents() {
  TZadIrururOziz* g = FGrid;
  // Remembered because the grid's current cell may already be another one when Focus_Lost reports
  // the end of this edit.
  FColE = g->Col();
  FRowE = g->Row();
  const Format_Settings& seps = Process_Format_Settings();
  const QString mask = g->QueryEditMask(FColE, FRowE);
  // The mask comes before the text, since it governs how the line edit takes the text in.
  setInputMask(edit_mask::Input_Mask(mask, seps.Time_Separator, seps.Date_Separator));
  bool password = g->CurrentEditor() == edPassword;
  // The editor type gives the first answer, and the grid's query can overrule it for this cell.
  g->DoIsPasswordCell(g->RealColIndex(FColE), FRowE, password);
  FPasswordCell = password;
  const QString cell_text = g->GetEditText(FColE, FRowE);
  // A password or masked cell has to leave multi-line mode before the text is set. Switching the
  // mode on waits until word wrap is known further down.
  if (!Multi_Line_Possible()) Set_Multi_Line(false);
  setText(cell_text);

  // The editor looks like the cell it covers.
  TGridDrawState state = 0;
  TCanvas::Brush_State brush;
  TColor color_to = clNone, mirror = clNone, mirror_to = clNone, font_color = g->FontColor();
  QFont font = g->GridFont();
  TAlignment ha = g->DefaultAlignment();
  TVAlignment va = g->VAlignment();
  bool ww = g->GridWordWrap();
  TCellGradientDirection gd = GradientVertical;
  // The arguments start with the grid's own defaults, so whatever this call leaves alone keeps the
  // grid's look.
  g->GetVisualProperties(FColE, FRowE, state, false, false, true, brush, color_to, mirror, mirror_to, font, font_color,
                         ha, va, ww, gd);
  QPalette pal = palette();
  if (brush.Color != clNone) pal.setColor(QPalette::Base, To_QColor(brush.Color, pal));
  pal.setColor(QPalette::Text, To_QColor(font_color, pal));
  setPalette(pal);
  setFont(font);
  Qt::Alignment align = Qt::AlignLeft;
  if (ha == taRightJustify || FValign) align = Qt::AlignRight;
  // Tested last, so a centred cell stays centred even when FValign asks for the right.
  if (ha == taCenter) align = Qt::AlignHCenter;
  setAlignment(align | Qt::AlignVCenter);
  FWordWrap = ww;
  Set_Multi_Line(Multi_Line_Possible() && (ww || edit_filter::Has_Line_Break(cell_text)));
  Apply_Look_To_Lines();

  static_cast<Password_Style*>(FStyle)->Char = g->PasswordChar();
  setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);

  // What the editor does when it takes the focus, done as it opens so that
  // it holds also when the window is not active.
  FGotFocus = true;
  GotKey = false;
  Workmode = true;
  FLengthLimit = g->QueryEditLimit();
  // The first position of a masked text is selected so that typing starts there. This is skipped
  // when LButFlg is set, because the caret is then placed from the mouse below.
  if (!mask.isEmpty() && !g->LButFlg && g->Navigation().ImproveMaskSel()) {
    setSelection(0, 1);
  } else if (!g->Navigation().EditSelectAll()) {
    setCursorPosition(int(text().size()));
  } else {
    selectAll();
  }
  // Replaces the selection made above by a caret under the pointer, provided the pointer is still
  // inside the editor. The flag is cleared either way, so it serves one opening.
  if (g->LButFlg) {
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (rect().contains(at)) {
      deselect();
      if (FMultiLine) {
        const QTextCursor c = FLines->cursorForPosition(FLines->viewport()->mapFrom(this, at));
        setCursorPosition(edit_filter::Cell_Position(FLines->toPlainText(), c.position()));
      } else {
        setCursorPosition(cursorPositionAt(at));
      }
    }
    g->LButFlg = false;
  }
}

// ---- typing

void TZadInplaceEdit::TypeChar(QChar Ch, bool CtrlDown) {
  const Edit_State before = State();
  edit_filter::Char_Result r;
  const Edit_State after = edit_filter::Type_Char(Ch, before, Settings(CtrlDown), &r);
  switch (r.Action) {
    case Char_Action::Beep:
      QApplication::beep();
      return;
    case Char_Action::Drop:
    case Char_Action::Pass:
      return;
    case Char_Action::Insert:
    case Char_Action::New_Line:
      // The whole text is replaced when the filter changed its case or when a line break has to
      // turn a one-line editor into a multi-line one. Otherwise just the new piece is inserted,
      // which keeps the undo history that setText would clear.
      if (r.Recase || (!FMultiLine && r.Action == Char_Action::New_Line)) {
        SetState(after);
      } else {
        // With "abc" and the caret at 1, typing X gives "aXbc" with the caret at 2, so mid(1, 1)
        // yields "X".
        Insert_Text(after.Text.mid(before.Sel_Start, after.Sel_Start - before.Sel_Start));
      }
      Q_EMIT textEdited(text());
      break;
  }
  Auto_Advance_Check();
}

void TZadInplaceEdit::Auto_Advance_Check() {
  // A field typed full moves on by itself.
  const TNavigation& nav = FGrid->Navigation();
  const int limit = FGrid->MaxEditLength();
  // Under a mask, caret positions count the mask's blanks and fixed characters too, so the end is
  // measured on displayText().
  const bool at_end = !hasSelectedText() && cursorPosition() == (FMultiLine ? text() : displayText()).size();
  // With a limit of 3, typing the third character of "abc" at the end acts as Enter. With the
  // caret in the middle or text selected the editor waits. A mask has its own test below: the
  // field has to be complete.
  if (nav.AdvanceAuto() && nav.AdvanceOnEnter() && limit > 0 && text().size() == limit && at_end)
    Enter_Key(Qt::NoModifier);
  else if (nav.AdvanceAuto() && !inputMask().isEmpty() && hasAcceptableInput() && at_end)
    Enter_Key(Qt::NoModifier);
}

bool TZadInplaceEdit::event(QEvent* e) {
  if (FGridAlive.expired()) return QLineEdit::event(e);
  if (Is_Line_Feed_Key(e)) {
    // The key is replayed as Return through the same handler, and the copy's accepted flag is
    // carried back because the sender looks at the original event.
    QKeyEvent enter = As_Return_Key(*static_cast<QKeyEvent*>(e));
    const bool done = event(&enter);
    e->setAccepted(enter.isAccepted());
    return done;
  }
  // Tab and Backtab would move the focus before the key handler sees them.
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && FGrid->WantsTabKey()) {
      Tab_Key(key->modifiers() | (key->key() == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier));
      return true;
    }
  }
  return QLineEdit::event(e);
}

// The order of the tests matters. Escape, select all and the clipboard keys come before the grid's
// key hook, so the hook cannot swallow them. Enter and the ways out of the cell come next, then
// typed characters, and whatever is left goes to the control that shows the text.
void TZadInplaceEdit::keyPressEvent(QKeyEvent* e) {
  TZadIrururOziz* g = FGrid;
  g->EditorMessage(e);
  const int key = e->key();
  const Qt::KeyboardModifiers mods = e->modifiers();
  const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  FOldSelStart = FSelKeyDown = cursorPosition();
  if (key == Qt::Key_Escape) {
    // The old text is put back before closing, so the closing edit finds the value from before
    // editing.
    setText(g->FCellCache);
    g->HideInplaceEdit();
    return;
  }
  if (ctrl && key == Qt::Key_A && !(mods & Qt::GroupSwitchModifier)) {
    selectAll();
    return;
  }
  if (e->matches(QKeySequence::Copy)) return CopyToClipboard();
  if (e->matches(QKeySequence::Cut)) return CutToClipboard();
  if (e->matches(QKeySequence::Paste)) return PasteFromClipboard();
  // Read on key release: after Backspace or Delete no lookup completion runs, or it would bring
  // back what was just deleted.
  Workmode = key != Qt::Key_Backspace && key != Qt::Key_Delete;
  int hook_key = key;
  g->EditorKeyDown(hook_key, mods);
  // The hook consumes a key by setting it to 0. Any other change it makes is ignored, as the code
  // below goes on with the original key.
  if (hook_key == 0) return;
  const bool line_feed = g->Navigation().LineFeedOnEnter();
  // The row is made taller before the break goes in, so the new line has room when it appears.
  if (enter && (ctrl || shift)) Fit_Row_For_New_Line();
  if (enter && ctrl) {
    // Ctrl+Enter types character 10 and the plain Enter further down types 13, so the filter can
    // tell the two apart.
    if (line_feed || Settings(true).Ctrl_Enter_Allowed) TypeChar(QChar(10), true);
    return;
  }
  if (enter && !line_feed) return Enter_Key(mods);
  // Shift with an arrow at the matching end of the text stores, validates and closes the editor
  // but stays on the cell: the focus goes to the grid and no advance follows.
  if ((key == Qt::Key_Left && shift && cursorPosition() == 0) ||
      (key == Qt::Key_Right && shift && cursorPosition() == text().size())) {
    if (g->Navigation().CursorWalkEditor()) {
      // FValidating covers the store alone and is off again when Validate_Text runs.
      g->FValidating = true;
      g->Store_Current_Text(text());
      g->FValidating = false;
      if (!Validate_Text()) return;
      g->HideInplaceEdit();
      g->setFocus();
      return;
    }
  }
  if ((key == Qt::Key_Left || key == Qt::Key_Right) && !shift && !ctrl && g->Navigation().CursorWalkEditor() &&
      !hasSelectedText()) {
    const bool left = key == Qt::Key_Left;
    // The caret has to be at the very end it moves towards, and a selection rules the walk out, so
    // arrows inside the text keep their usual meaning.
    if (cursorPosition() == (left ? 0 : (FMultiLine ? text() : displayText()).size())) {
      Walk(left);
      return;
    }
  }
  // Up and Down move between the lines of a multi-line text and leave the
  // cell only from its first or last line.
  if (FMultiLine && (key == Qt::Key_Up || key == Qt::Key_Down) && !ctrl && !On_Edge_Line(key == Qt::Key_Up)) {
    FLines->Default_Key(e);
    return;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
    Leave_Vertically(key, mods);
    return;
  }
  if ((key == Qt::Key_Home || key == Qt::Key_End) && !ctrl && !shift) {
    setCursorPosition(key == Qt::Key_Home ? 0 : int(text().size()));
    return;
  }
  const QString typed = g->Typed_Text(*e);
  if (!typed.isEmpty() && !ctrl && typed[0].unicode() >= 32 && typed[0] != QChar(127)) {
    // One key event can carry several characters, and each goes through the filter on its own.
    for (QChar ch : typed) TypeChar(ch, ctrl);
    return;
  }
  if (enter) {
    // Enter with LineFeedOnEnter: a line break where the type allows one.
    TypeChar(QChar(13), ctrl);
    return;
  }
  if (!FMultiLine) return QLineEdit::keyPressEvent(e);
  // A Tab the grid does not want is not text either.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return e->ignore();
  FLines->Default_Key(e);
}

void TZadInplaceEdit::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
  if (!FGrid->EditorMode()) return;
  // A selection also rules completion out, so an existing one is not completed over.
  if (Workmode && !hasSelectedText()) CompleteFromLookup();
  Size_While_Typing();
  // Asked again because sizing raises OnEndRowSize, whose handler may have closed the editor.
  if (!FGrid->EditorMode()) return;
  const int caret = cursorPosition();
  const QRect at = FMultiLine ? FLines->cursorRect().translated(FLines->viewport()->pos()) : cursorRect();
  if (caret > 0) FGrid->EditorTextChanged(text(), at.topLeft(), caret);
  FGrid->FormulaEditing(text().startsWith(QLatin1Char('=')));
}

void TZadInplaceEdit::Size_While_Typing() {
  TZadIrururOziz* g = FGrid;
  const TSizeWhileTyping& size = g->SizeWhileTyping();
  // The typed text is in the cell already: the cell is measured.
  if (size.Width()) g->FitColumnWidth(g->Col(), true);
  if (size.Height() && g->GridWordWrap()) {
    // Synchronising column sizes is switched off for the row sizing and then put back to what it
    // was, not simply switched on.
    const bool synch = g->ColumnSize().SynchWithGrid();
    g->ColumnSize().SetSynchWithGrid(false);
    g->AutoSizeRow(g->Row(), 0);
    g->ColumnSize().SetSynchWithGrid(synch);
    if (g->OnEndRowSize) g->OnEndRowSize(g, g->Row());
  }
}

void TZadInplaceEdit::Fit_Row_For_New_Line() {
  TZadIrururOziz* g = FGrid;
  if (!g->SizeWhileTyping().Height() || !g->PaintLook().Multilinecells) return;
  // Room for the text and the line about to start.
  const int row = g->Row();
  // The blank after the break makes the line about to start count: "a" becomes "a", a break and a
  // blank, which is two lines.
  const int lines = grid_text::CountTextLines(text() + QStringLiteral("\r\n "), true);
  const bool synch = g->ColumnSize().SynchWithGrid();
  g->ColumnSize().SetSynchWithGrid(false);
  // When the new count is still below the row's largest, say 2 against 3, the normal sizing does.
  // Otherwise the height is set for the count, because the cell does not hold the new line yet.
  if (lines < g->MaxLinesInRow(row))
    g->AutoSizeRow(row, 0);
  else
    g->SetRowHeightForLines(row, lines, g->VertCellMargin());
  g->ColumnSize().SetSynchWithGrid(synch);
  if (g->OnEndRowSize) g->OnEndRowSize(g, row);
}

void TZadInplaceEdit::CompleteFromLookup() {
  if (!FGrid->Lookup()) return;
  Edit_State completed;
  if (!edit_filter::Lookup_Complete(State(), FGrid->LookupItems(), FGrid->LookupCaseSensitive(), completed)) return;
  // A completion that changes nothing returns here, so no edit is reported.
  if (completed.Text == text()) return;
  SetState(completed);
  // SetState goes through setText, which does not emit textEdited, so the change is announced by
  // hand.
  Q_EMIT textEdited(text());
  GotKey = false;
}

// ---- leaving the cell

bool TZadInplaceEdit::Validate_Text() {
  TZadIrururOziz* g = FGrid;
  const QString old_text = g->FOldCellText;
  // Without a running edit the validation answers at once and the text
  // stays as typed.
  g->FNewCellText = text();
  // FNewCellText carries the text both ways: it holds the typed text going in, and what validation
  // left in it is shown afterwards, so a corrected value appears in the editor.
  if (g->ValidateCell(text())) {
    setText(g->FNewCellText);
    return true;
  }
  // Put back so that another attempt starts from the same old text, whatever the refused
  // validation did to it.
  g->FOldCellText = old_text;
  Restore_Refused();
  return false;
}

void TZadInplaceEdit::Restore_Refused() {
  setText(FGrid->FNewCellText);
  if (FGrid->Navigation().EditSelectAll())
    selectAll();
  else
    setCursorPosition(int(text().size()));
}

void TZadInplaceEdit::Enter_Key(Qt::KeyboardModifiers Shift) {
  TZadIrururOziz* g = FGrid;
  if (!Validate_Text()) {
    // The editor stays open, and the flag tells the grid not to advance for this Enter.
    g->FNoAutoAdvance = true;
    return;
  }
  g->HideInplaceEdit();
  // The Enter advance moves on from here (and may open the editor again on
  // the next cell).
  g->AdvanceToNextCell(!(Shift & Qt::ShiftModifier));
  // The grid's key-press event hears this Enter as it hears one typed on the
  // grid, with the text already in the cell: a form's own Enter step works
  // the same with and without an open editor.
  if (g->OnKeyPress) {
    QChar key(QChar::CarriageReturn);
    g->OnKeyPress(g, key);
  }
}

void TZadInplaceEdit::Tab_Key(Qt::KeyboardModifiers Shift) {
  TZadIrururOziz* g = FGrid;
  if (!Validate_Text()) return;
  g->HideInplaceEdit();
  if (g->Options() & goTabs) {
    g->TabAdvance(Shift & Qt::ShiftModifier);
  } else {
    // Posted, not sent, so the grid handles the Tab after this key handler has returned and the
    // editor is closed. The event queue deletes the event.
    QCoreApplication::postEvent(g, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Shift));
  }
}

void TZadInplaceEdit::Walk(bool Left) {
  TZadIrururOziz* g = FGrid;
  TNavigation& nav = g->Navigation();
  // Taken before validating and closing, since handlers run by either may move the current cell.
  const int c = g->Col(), r = g->Row();
  if (!Validate_Text()) return;
  g->HideInplaceEdit();
  // A cell control beside the cell takes the current cell without the
  // Enter advance.
  const int span = g->Shown_Span(c, r).x();
  // A span of 1 means the cell covers one further column, so from column 2 the next one to the
  // right is 2 + 1 + 1 = 4. To the left it is simply column 1.
  const int next = Left ? c - 1 : c + std::max(0, span) + 1;
  // Fixed columns on both sides are left out: with 6 columns, one of them fixed on the right,
  // walking right is possible from column 3 but not from 4.
  const bool next_exists = Left ? c > g->FixedCols() : c < g->ColCount() - g->FixedRightCols() - 1;
  if (next_exists && next < g->ColCount() && g->HasCellControl(g->RealColIndex(next), r)) {
    g->FocusCell(next, r);
    return;
  }
  const TAdvanceDirection direction = nav.AdvanceDirection();
  // The walk goes sideways whatever direction Enter uses, so the setting is changed for this one
  // advance and restored after it.
  nav.SetAdvanceDirection(adLeftRight);
  g->AdvanceToNextCell(c, r, nav.CursorWalkAlwaysEdit(), false, !Left, nav.CursorWalkAlwaysEdit(), true);
  nav.SetAdvanceDirection(direction);
}

bool TZadInplaceEdit::Leave_Vertically(int Key, Qt::KeyboardModifiers Shift) {
  TZadIrururOziz* g = FGrid;
  g->FValidating = true;
  g->Store_Current_Text(text());
  g->FValidating = false;
  if (!Validate_Text()) return false;
  g->HideInplaceEdit();
  // Once the editor is closed the same key goes to the grid, so the move follows the rules that
  // apply without an editor.
  g->HandleKeyDown(Key, Shift);
  if (g->MouseActions().DisjunctRowSelect()) {
    // The selection starts over with the row arrived at, or the row just left would remain
    // selected.
    g->ClearRowSelect();
    g->SetRowSelect(g->Row_Select_Key(g->Row()), true);
  }
  return true;
}

// ---- clipboard

void TZadInplaceEdit::CopyToClipboard() {
  // The handler may refuse the copy; without one it is allowed.
  bool allow = true;
  if (FGrid->OnClipboardCopy) FGrid->OnClipboardCopy(FGrid, allow);
  if (!allow) return;
  if (FMultiLine)
    FLines->copy();
  else
    copy();
}

void TZadInplaceEdit::CutToClipboard() {
  bool allow = true;
  if (FGrid->OnClipboardCut) FGrid->OnClipboardCut(FGrid, allow);
  if (!allow) return;
  if (FMultiLine)
    FLines->cut();
  else
    cut();
}

void TZadInplaceEdit::PasteFromClipboard() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  const bool has_text = data && data->hasText();
  // A clipboard without text still goes on, with HasText false, so the grid's paste events are
  // asked and can allow the paste and supply a value themselves.
  PasteText(has_text ? data->text() : QString(), has_text);
}

void TZadInplaceEdit::PasteText(const QString& Text, bool HasText) {
  TZadIrururOziz* g = FGrid;
  bool allow = HasText;
  if (g->OnClipboardPaste) g->OnClipboardPaste(g, allow);
  QString value = Text;
  if (g->OnClipboardBeforePasteCell) g->OnClipboardBeforePasteCell(g, g->Col(), g->Row(), value, allow);
  if (!allow) return;
  // The filter works on the current text and selection and returns the complete new state, so
  // pasted text obeys the same settings as typed text.
  const edit_filter::Paste_Result r = edit_filter::Filter_Paste(value, State(), Settings(false));
  // A refused paste leaves the editor and the cell as they were and
  // reports nothing.
  if (!r.Taken) return;
  SetState(r.State);
  Q_EMIT textEdited(text());
  g->Store_Current_Text(text());
  // Set a second time because storing can change the editor's text or caret.
  SetState(r.State);
  if (g->OnClipboardAfterPasteCell) g->OnClipboardAfterPasteCell(g, g->Col(), g->Row(), text());
}

void TZadInplaceEdit::contextMenuEvent(QContextMenuEvent* e) { Show_Menu(createStandardContextMenu(), e->globalPos()); }

void TZadInplaceEdit::Show_Menu(QMenu* menu, const QPoint& At) {
  // The standard menu, its clipboard entries going through the grid's
  // events and the paste filter (left to the control, its Paste would put
  // the text in as it stands).
  const std::pair<QKeySequence::StandardKey, void (TZadInplaceEdit::*)()> routes[] = {
      {QKeySequence::Copy, &TZadInplaceEdit::CopyToClipboard},
      {QKeySequence::Cut, &TZadInplaceEdit::CutToClipboard},
      {QKeySequence::Paste, &TZadInplaceEdit::PasteFromClipboard}};
  for (const auto& [key, handler] : routes) {
    QAction* action = Edit_Menu_Action(menu, key);
    if (!action) continue;
    // The action's built-in connections are removed first, or the control would carry out the same
    // command a second time.
    action->disconnect();
    connect(action, &QAction::triggered, this, handler);
  }
  // popup returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(At);
}

// The middle button's paste of the selected text (X11's selection
// clipboard), at the point clicked.
void TZadInplaceEdit::Paste_Selection(const QPoint& At) {
  const QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard->supportsSelection() || isReadOnly()) return;
  // The caret moves first because the filter inserts at the position State() reports.
  Place_Caret(At);
  const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
  if (data && data->hasText()) PasteText(data->text());
}

void TZadInplaceEdit::Place_Caret(const QPoint& At) {
  if (FMultiLine)
    FLines->setTextCursor(FLines->cursorForPosition(At));
  else
    QLineEdit::setCursorPosition(cursorPositionAt(At));
}

void TZadInplaceEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) return Paste_Selection(e->position().toPoint());
  QLineEdit::mouseReleaseEvent(e);
}

// A grid that takes dropped text itself keeps doing so over the editor (the
// drag goes on to it); otherwise the editor takes it.
bool TZadInplaceEdit::Takes_Drop(const QMimeData* Data) const {
  const TDragDropSettings& drops = FGrid->DragDropSettings();
  if (drops.OleDropTarget() && drops.OleAcceptText()) return false;
  return !isReadOnly() && Data != nullptr && Data->hasText();
}

void TZadInplaceEdit::dragEnterEvent(QDragEnterEvent* e) {
  if (Takes_Drop(e->mimeData()))
    e->acceptProposedAction();
  else
    e->ignore();
}

void TZadInplaceEdit::dragMoveEvent(QDragMoveEvent* e) {
  if (Takes_Drop(e->mimeData()))
    e->acceptProposedAction();
  else
    e->ignore();
}

void TZadInplaceEdit::dropEvent(QDropEvent* e) {
  if (!Takes_Drop(e->mimeData())) return e->ignore();
  // Placed before PasteText, which inserts wherever the caret stands.
  Place_Caret(e->position().toPoint());
  // Copied in, never moved: the source keeps its text.
  e->setDropAction(Qt::CopyAction);
  e->accept();
  PasteText(e->mimeData()->text());
}

void TZadInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  Double_Clicked();
}

void TZadInplaceEdit::Double_Clicked() {
  if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

// ---- change and focus

void TZadInplaceEdit::Text_Changed(const QString& Text) {
  if (FGridAlive.expired()) return;
  if (FGrid->FNoEditChange || !FGrid->OnEditChange) return;
  FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text);
}

void TZadInplaceEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  Focus_Gained();
}

void TZadInplaceEdit::Focus_Gained() {
  FGotFocus = true;
  // Reporting of changes starts with the focus: texts set while the flag was on were the grid's
  // own filling.
  FGrid->FNoEditChange = false;
}

void TZadInplaceEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  Focus_Lost(e->reason());
}

void TZadInplaceEdit::Focus_Lost(Qt::FocusReason Reason) {
  // FSwitching marks a focus change between the line edit and its multi-line control, which stays
  // within the same editor.
  if (FGridAlive.expired() || FSwitching) return;
  TZadIrururOziz* g = FGrid;
  // A menu of the editor's own or the window losing activation do not end
  // the edit.
  if (Reason == Qt::PopupFocusReason || Reason == Qt::ActiveWindowFocusReason) return;
  g->SetStartEditChar(QChar());
  // With lookup history on, a non-empty text not yet listed joins the lookup items, so the same
  // text is not added twice.
  if (g->LookupHistory() && !text().isEmpty() && !g->LookupItems().contains(text())) g->LookupItems().append(text());
  g->FormulaEditing(false);
  // The grid sets FBlockKill while it stores and puts away an editor itself; closing from here as
  // well would repeat that work.
  if (FAltBack || g->FBlockKill) return;
  QWidget* to = QApplication::focusWidget();
  if (isVisible() && to != g && to != this && (!FLines || to != FLines)) {
    // Leaving for another control: the value is validated and the editor
    // closes whatever the outcome.
    g->ValidateCell(text());
    // The verdict of the validation is not used; the editor takes the text the cell now holds, so
    // closing cannot bring a refused text back.
    setText(g->Raw_Current_Text());
    g->HideInplaceEdit();
    g->FEditing = false;
    g->FEditMode = false;
    g->CanSelectCell(FColE, FRowE);
  }
  g->EditorTextChanged(text(), QPoint(-1, -1), -1);
  // Cleared before notifying, so one opening or focus gain leads to one notification even when the
  // focus is lost repeatedly.
  if (FGotFocus) {
    FGotFocus = false;
    g->NotifyEditingDone(g->RealColIndex(FColE), FRowE);
  }
}

// ---- multi-line text

bool TZadInplaceEdit::Multi_Line_Possible() const { return !FPasswordCell && inputMask().isEmpty(); }

// The multi-line control is created at its first use and afterwards just hidden, so FLines may
// exist while FMultiLine is false. Focus is handed from one control to the other under FSwitching,
// which keeps Focus_Lost from ending the edit.
void TZadInplaceEdit::Set_Multi_Line(bool On) {
  if (On == FMultiLine) return;
  if (On && !FLines) {
    FLines = new TInplaceLines(this);
    connect(FLines, &QPlainTextEdit::textChanged, this, &TZadInplaceEdit::Lines_Changed);
  }
  const bool had_focus = hasFocus();
  FMultiLine = On;
  if (!FLines) return;
  FSwitching = true;
  if (On) {
    // Filling the control fires its textChanged; FSyncing stops that from writing the same text
    // back.
    FSyncing = true;
    FLines->setPlainText(edit_filter::To_Control_Lines(text()));
    FSyncing = false;
    FLines->setGeometry(rect());
    Apply_Look_To_Lines();
    setFocusProxy(FLines);
    FLines->show();
    if (had_focus) FLines->setFocus();
  } else {
    // Removed before setFocus, which would otherwise pass the focus on to the control being
    // hidden.
    setFocusProxy(nullptr);
    FLines->hide();
    if (had_focus) setFocus();
  }
  FSwitching = false;
}

void TZadInplaceEdit::Apply_Look_To_Lines() {
  if (!FLines) return;
  FLines->setPalette(palette());
  FLines->setFont(font());
  QTextOption option = FLines->document()->defaultTextOption();
  // Just the horizontal part is taken over; the line edit's vertical centring has no place in text
  // that starts at the top.
  option.setAlignment(alignment() & Qt::AlignHorizontal_Mask);
  FLines->document()->setDefaultTextOption(option);
  // Without word wrap the lines are kept as they are and scroll sideways.
  FLines->setLineWrapMode(FWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TZadInplaceEdit::Lines_Changed() {
  if (FSyncing) return;
  // The line edit's textChanged still reports the new text to the grid; the flag merely stops it
  // from refilling the control the user is typing in.
  FSyncing = true;
  setText(edit_filter::To_Cell_Lines(FLines->toPlainText()));
  FSyncing = false;
}

void TZadInplaceEdit::Insert_Text(const QString& Text) {
  if (FMultiLine)
    FLines->insertPlainText(edit_filter::To_Control_Lines(Text));
  else
    insert(Text);
}

// Counts lines as shown, so wrapping matters: in a single block wrapped into three lines, a caret
// on the second is on neither edge, and Up and Down stay inside the text.
bool TZadInplaceEdit::On_Edge_Line(bool First) const {
  const QTextCursor c = FLines->textCursor();
  const QTextBlock block = c.block();
  int line = 0, lines = 1;
  // Called for its side effect: it makes the layout lay this block out, without which the line
  // count below could be missing or stale.
  FLines->document()->documentLayout()->blockBoundingRect(block);
  // A block that could not be laid out counts as one line.
  if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
    lines = layout->lineCount();
    const QTextLine at = layout->lineForTextPosition(c.positionInBlock());
    line = at.isValid() ? at.lineNumber() : 0;
  }
  if (First) return block == FLines->document()->firstBlock() && line == 0;
  return block == FLines->document()->lastBlock() && line == lines - 1;
}

void TZadInplaceEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  if (FLines) FLines->setGeometry(rect());
}

// Positions go in and out in the cell's form, so callers need not know which control is showing.
// The functions that follow hide the line edit's own in the same way and convert when in
// multi-line mode.
int TZadInplaceEdit::cursorPosition() const {
  if (!FMultiLine) return QLineEdit::cursorPosition();
  return edit_filter::Cell_Position(FLines->toPlainText(), FLines->textCursor().position());
}

void TZadInplaceEdit::setCursorPosition(int Pos) {
  if (!FMultiLine) return QLineEdit::setCursorPosition(Pos);
  QTextCursor c = FLines->textCursor();
  c.setPosition(edit_filter::Control_Position(text(), Pos));
  FLines->setTextCursor(c);
}

void TZadInplaceEdit::setSelection(int Start, int Length) {
  if (!FMultiLine) return QLineEdit::setSelection(Start, Length);
  QTextCursor c = FLines->textCursor();
  c.setPosition(edit_filter::Control_Position(text(), Start));
  // Start and end are converted separately, because line breaks between them can change the
  // distance. The anchor stays at Start, which leaves the caret at the end.
  c.setPosition(edit_filter::Control_Position(text(), Start + Length), QTextCursor::KeepAnchor);
  FLines->setTextCursor(c);
}

bool TZadInplaceEdit::hasSelectedText() const {
  return FMultiLine ? FLines->textCursor().hasSelection() : QLineEdit::hasSelectedText();
}

QString TZadInplaceEdit::selectedText() const {
  if (!FMultiLine) return QLineEdit::selectedText();
  QString selected = FLines->textCursor().selectedText();
  // A text cursor gives line breaks in a selection as paragraph separators, which have to become
  // line feeds before the conversion to the cell's form.
  selected.replace(QChar::ParagraphSeparator, QChar(10));
  return edit_filter::To_Cell_Lines(selected);
}

void TZadInplaceEdit::selectAll() {
  if (FMultiLine)
    FLines->selectAll();
  else
    QLineEdit::selectAll();
}

void TZadInplaceEdit::deselect() {
  if (!FMultiLine) return QLineEdit::deselect();
  QTextCursor c = FLines->textCursor();
  // Drops the selection and leaves the caret where it is.
  c.clearSelection();
  FLines->setTextCursor(c);
}
