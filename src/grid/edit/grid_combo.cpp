/*
 * Keys meet the grid's rules before the combo's own. eventFilter takes them from the line edit of
 * an editable combo and keyPressEvent from a pick list; both try Key_Down, then Key_Press, then
 * hand the event to the combo with FForwarding set and report a changed item through Item_Changed.
 * On release, Key_Up walks into the neighbour cell or completes the typed text. Enter, Tab and a
 * walk run Store_And_Validate first and stay in the editor when it returns false; a lost focus
 * goes through Exit_Edit instead.
 */
#include "grid/edit/grid_combo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QWheelEvent>

#include "controls/editors/combo_list_popup.h"
#include "grid/edit/grid_cell_walk.h"
#include "grid/edit/grid_edit_access.h"
#include "grid/edit/grid_editor_keys.h"
#include "grid/editfilter/combo_drop_width.h"

using Access = Grid_Edit_Access;

namespace {

bool Is_Enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

TGridCombo::TGridCombo(TZadIrururOziz* AOwner) : TZsgComboBox(AOwner->viewport()), FGrid(AOwner) {
  SetButtonWidth(16);
  // Completion of typed text is the grid's (Lookup); a pick list keeps its
  // type-ahead.
  SetAutoComplete(false);
  hide();
  setEnabled(false);
  OnChange = [this](QObject*) {
    TZadIrururOziz& g = *FGrid;
    if (!Access::No_Edit_Change(g) && g.OnEditChange) g.OnEditChange(&g, g.Col(), g.Row(), Text());
  };
  OnDropDown = [this](QObject*) { FGrid->DoComboDropDown(FGrid->Row(), FGrid->RealColIndex(FGrid->Col())); };
  OnDropUp = [this](QObject*) { Closed_Up(); };
  Hook_Parts();
}

// Row and real column are read before anything else, so DoComboCloseUp still names the cell the
// list belonged to if ending the edit has moved the current cell.
void TGridCombo::Closed_Up() {
  TZadIrururOziz& g = *FGrid;
  const int row = g.Row(), real = g.RealColIndex(g.Col());
  // FKeyClosing is set while eventFilter closes the list for a key that leaves the cell, and a
  // hidden combo has no edit left to end. In both cases only the close-up is reported.
  if (g.MouseActions().DirectComboClose() && !FKeyClosing && isVisible()) {
    // The pick is the value: the editor ends at once and writes it back.
    if (ItemIndex() >= 0) SetText(Items().Strings(ItemIndex()));
    Fire_Item_Events();
    Access::Edit_Control(g) = edComboEdit;
    Access::Edit_Mode(g) = true;
    TMouseActions& ma = g.MouseActions();
    // DirectEdit is held off across the focus change and the hide, then gets its old value back.
    const bool direct_edit = ma.DirectEdit();
    ma.SetDirectEdit(false);
    g.setFocus();
    // Giving the grid the focus can already end the edit through the focus-out path and Exit_Edit,
    // so visibility is tested again to avoid ending it twice.
    if (isVisible()) g.HideInplaceEdit();
    ma.SetDirectEdit(direct_edit);
  }
  g.DoComboCloseUp(row, real);
}

// Type-ahead stays on only for csDropDownList, so it and DoAutoComplete do not both complete the
// same typed text. The base call comes first because Hook_Parts has to find the edit part that
// belongs to the new style.
void TGridCombo::SetStyle(TComboBoxStyle Value) {
  TZsgComboBox::SetStyle(Value);
  SetAutoComplete(Value == csDropDownList);
  Hook_Parts();
}

// Runs again on every event the combo gets, so a replaced edit part or list is picked up without a
// notice. A part that is already hooked is skipped.
void TGridCombo::Hook_Parts() {
  // Installed after the combo's own filter, so the grid hears the keys
  // first.
  if (QLineEdit* edit = EditPart(); edit && edit != FHookedEdit) {
    edit->installEventFilter(this);
    FHookedEdit = edit;
  }
  if (QListWidget* list = Popup()->List(); list != FHookedList) {
    list->installEventFilter(this);
    FHookedList = list;
  }
}

// QWidget::event spends Tab on moving the focus before keyPressEvent is reached, so a Tab the grid
// wants is handed over here. With an edit part the line edit has the focus and eventFilter sees
// the key instead.
bool TGridCombo::event(QEvent* e) {
  Hook_Parts();
  if (!EditPart() && Is_Kept_Tab_Press(e, [this] { return FGrid->WantsTabKey(); })) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return TZsgComboBox::event(e);
}

bool TGridCombo::eventFilter(QObject* watched, QEvent* event) {
  // qobject_cast: a line edit being destroyed still sends events here and is
  // no longer a QLineEdit by then.
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // The comparison with EditPart() leaves out an old edit part that still sends events after a
  // style change. FForwarding lets the event re-sent below pass through to the line edit instead
  // of being handled here again without end.
  if (edit && watched == FHookedEdit && watched == EditPart() && !FForwarding) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !FGrid->WantsTabKey()) break;
        // Caret and selection are noted before the key can change them, because Key_Up has to know
        // where the caret stood when the key went down.
        FCaretKeyDown = edit->cursorPosition();
        FSelectionKeyDown = edit->hasSelectedText();
        Qt::KeyboardModifiers shift = key->modifiers();
        int k = key->key();
        // Qt reports Shift+Tab as Key_Backtab. Key_Down knows only Key_Tab and reads the direction
        // from the Shift flag.
        if (k == Qt::Key_Backtab) {
          k = Qt::Key_Tab;
          shift |= Qt::ShiftModifier;
        }
        if (Key_Down(k, shift)) return true;
        const QString typed = key->text();
        if (!typed.isEmpty() && Key_Press(typed[0])) return true;
        const int old = ItemIndex();
        FForwarding = true;
        // The event is delivered from here so that the item index can be compared before and
        // after. The true returned afterwards stops Qt from delivering the same key a second time.
        QCoreApplication::sendEvent(edit, event);
        FForwarding = false;
        Item_Changed(old);
        return true;
      }
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        Key_Up(key->key(), key->modifiers());
        return false;
      }
      case QEvent::FocusIn:
        // Queued, because QLineEdit may select its text while it handles its own focus-in, which
        // would undo a caret set now.
        QMetaObject::invokeMethod(
            this, [this] { Focus_Gained(); }, Qt::QueuedConnection);
        break;
      case QEvent::FocusOut: {
        auto* focus = static_cast<QFocusEvent*>(event);
        // An open list may hold the focus while the edit goes on, so a focus-out then ends
        // nothing.
        if (!Popup()->isVisible() && Ends_Edit(focus)) Exit_Edit();
        break;
      }
      default:
        break;
    }
  } else if (watched == FHookedList && event->type() == QEvent::KeyPress && DroppedDown()) {
    // With the list open, Left, Right and Tab still end the edit.
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if (k == Qt::Key_Left || k == Qt::Key_Right ||
        ((k == Qt::Key_Tab || k == Qt::Key_Backtab) && FGrid->WantsTabKey())) {
      Qt::KeyboardModifiers shift = key->modifiers();
      // Closed by a key that leaves the cell: no pick to write back.
      FKeyClosing = true;
      Popup()->hide();
      FKeyClosing = false;
      const int down = k == Qt::Key_Backtab ? int(Qt::Key_Tab) : k;
      if (k == Qt::Key_Backtab) shift |= Qt::ShiftModifier;
      // The list is closed now; the keys act as on an open list.
      Forced = true;
      Key_Down(down, shift);
      return true;
    }
  }
  return TZsgComboBox::eventFilter(watched, event);
}

// The pick list's counterpart to the KeyPress branch of eventFilter. A key the line edit does not
// accept climbs to this parent widget while it is being forwarded; the first line sends it
// straight to the base class, so Key_Down does not see it twice, and the outer call reports the
// item change.
void TGridCombo::keyPressEvent(QKeyEvent* e) {
  if (FForwarding) return TZsgComboBox::keyPressEvent(e);
  Qt::KeyboardModifiers shift = e->modifiers();
  int k = e->key();
  Fold_Backtab(k, shift);
  if (Key_Down(k, shift)) return e->accept();
  if (!e->text().isEmpty() && Key_Press(e->text()[0])) return e->accept();
  const int old = ItemIndex();
  FForwarding = true;
  TZsgComboBox::keyPressEvent(e);
  FForwarding = false;
  Item_Changed(old);
}

void TGridCombo::keyReleaseEvent(QKeyEvent* e) {
  TZsgComboBox::keyReleaseEvent(e);
  // With an edit part, eventFilter has already run Key_Up for this release.
  if (!EditPart()) Key_Up(e->key(), e->modifiers());
}

// The cell is written before ValidateCell runs, and only when the value differs from what it
// holds. On refusal the combo shows the text validation left in FNewCellText and false is
// returned, and the caller must then keep the editor open. SelectAllRefused selects that text for
// overtyping; otherwise the caret goes to its end.
bool TGridCombo::Store_And_Validate(bool SelectAllRefused) {
  TZadIrururOziz& g = *FGrid;
  const QString value = Access::Stored_Text(g, Text(), FOpenText);
  if (value != g.CurrentCell()) g.Write_From_Editor(value);
  if (g.ValidateCell(value)) return true;
  SetText(Access::New_Cell_Text(g));
  if (QLineEdit* edit = EditPart()) {
    if (SelectAllRefused)
      edit->selectAll();
    else
      edit->setCursorPosition(int(edit->text().size()));
  }
  update();
  return false;
}

// Called after a successful store, when the cell may hold another text than the one typed. The
// combo takes that text over before the edit ends.
void TGridCombo::Take_Cell_Text() {
  // Unchanged, the combo keeps what it shows (a pick list cannot show a
  // text that is none of its items).
  if (Text() == FOpenText) return;
  const QString text = FGrid->CurrentCell();
  if (Style() == csDropDownList)
    SelectItem(text);
  else
    SetText(text);
}

// Decides whether a key belongs to the grid; true means it is used up. With a list in play, Left
// and Right leave the cell while Up, Down, End and the page keys stay with the combo; without one
// it is the other way round. Up and Down may be taken earlier, by the ComboGetUpDown test.
bool TGridCombo::Key_Down(int Key, Qt::KeyboardModifiers Shift) {
  TZadIrururOziz& g = *FGrid;
  TNavigation& nav = g.Navigation();
  // Forced is cleared at once, so it counts for this one key. eventFilter sets it after closing
  // the list, when DroppedDown() is already false and Left in an editable combo would otherwise
  // only move the caret.
  const bool forced = Forced;
  Forced = false;
  const bool list = Style() == csDropDownList || DroppedDown() || forced;
  bool grid_key = false;
  switch (Key) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      grid_key = true;
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      grid_key = list;
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
      grid_key = !list;
      break;
    default:
      break;
  }
  // Completion in Key_Up is switched off after Backspace and Delete; otherwise the tail just
  // erased would be filled in again on release.
  WorkMode = Key != Qt::Key_Backspace && Key != Qt::Key_Delete;
  const bool alt = Shift & Qt::AltModifier;
  // The editor is put away first, then the grid gets the key as if pressed on it. Send_Key returns
  // only when the grid has handled it, so AlwaysEdit is off for exactly that step and can be
  // restored right after.
  if ((Key == Qt::Key_Up || Key == Qt::Key_Down) && !alt && !DroppedDown() && !nav.ComboGetUpDown()) {
    g.HideInplaceEdit();
    const bool always_edit = nav.AlwaysEdit();
    nav.SetAlwaysEdit(false);
    g.setFocus();
    Access::Send_Key(g, QEvent::KeyPress, Key, Shift);
    nav.SetAlwaysEdit(always_edit);
    return true;
  }
  // Alt+Down opens the list.
  if (Key == Qt::Key_Down && alt) grid_key = false;
  if (!grid_key) return false;

  if (Key == Qt::Key_Escape) {
    const QString text = g.CurrentCell();
    SetText(text);
    SelectItem(text);
    // A pick list cannot show a text that is none of its items: the cell
    // keeps its text instead of taking the list's.
    Access::Escaped(g) = true;
    // The Escaped flag has to be up before this call, because the write-back of the closing editor
    // looks at it.
    g.HideInplaceEdit();
    g.setFocus();
    return true;
  }
  if (Is_Enter(Key) || Key == Qt::Key_Up || Key == Qt::Key_Down) {
    if (!Store_And_Validate(Style() == csDropDown)) {
      // The advance lock lasts until Key_Up clears it, normally at the release of this same key.
      Access::No_Auto_Advance(g) = true;
      return true;
    }
    Take_Cell_Text();
    // The key-press stage still hears Enter.
    if (Is_Enter(Key) && OnReturnKey) OnReturnKey(this);
  }
  if (Key == Qt::Key_Tab && g.WantsTabKey()) {
    if (!Store_And_Validate(false)) return true;
    Take_Cell_Text();
    g.HideInplaceEdit();
    // With goTabs the grid steps on directly. Otherwise the Tab is posted, so the grid gets it
    // only after this key event has been finished.
    if (g.Options() & goTabs) {
      g.setFocus();
      g.TabAdvance(Shift & Qt::ShiftModifier);
    } else {
      Access::Post_Key(g, Qt::Key_Tab, Shift);
    }
    return true;
  }
  if (list) {
    TMouseActions& ma = g.MouseActions();
    // Hiding the editor can close the list and so call Closed_Up. With DirectComboClose off for
    // the moment, that call does not try to end the edit a second time.
    const bool direct_close = ma.DirectComboClose();
    ma.SetDirectComboClose(false);
    g.HideInplaceEdit();
    ma.SetDirectComboClose(direct_close);
    if (Key == Qt::Key_Left || Key == Qt::Key_Right) {
      g.setFocus();
      Access::Send_Key(g, QEvent::KeyPress, Key, Shift);
      return true;
    }
    if (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown || Key == Qt::Key_Up || Key == Qt::Key_Down) return true;
  } else if (Key == Qt::Key_End) {
    return false;
  }
  g.DoneInplaceEdit(Key, Shift);
  const TNavigation& after = g.Navigation();
  // The editor opens again in the cell that is current by now, unless DoneInplaceEdit has already
  // left the grid in edit mode.
  if (Key != Qt::Key_Escape && after.AdvanceOnEnter() && after.AdvanceAutoEdit() && !g.EditMode()) g.ShowInplaceEdit();
  return true;
}

// Characters 27, 13 and 9 (Escape, Enter, Tab) are used up here after the grid's handler has heard
// them, so they do not reach the combo as text. A zero character is no typed character and is not
// reported.
bool TGridCombo::Key_Press(QChar Ch) {
  TZadIrururOziz& g = *FGrid;
  if (Ch.unicode() == 0) return false;
  if (g.OnKeyPress) g.OnKeyPress(&g, Ch);
  if (Ch == QChar(27)) return true;
  if (Ch == QChar(13)) {
    if (OnReturnKey) OnReturnKey(this);
    return true;
  }
  return Ch == QChar(9);
}

// Old is the index from before the key reached the combo, so a key that moves no item fires
// nothing.
void TGridCombo::Item_Changed(int Old) {
  if (ItemIndex() != Old) Fire_Item_Events();
}

void TGridCombo::Fire_Item_Events() {
  TZadIrururOziz& g = *FGrid;
  const int c = g.RealColIndex(g.Col()), r = g.Row();
  if (g.OnComboChange) g.OnComboChange(&g, c, r, ItemIndex(), Text());
  if (g.OnComboObjectChange) g.OnComboObjectChange(&g, c, r, ItemIndex(), Text(), Items().Objects(ItemIndex()));
}

// An arrow walks out of the cell only if the caret was at the edge before the press. In "abc",
// Right with the caret at 2 moves it to 3 and stays; the next Right starts at 3, the text's size,
// and walks. A key that went down on a selection does not walk, since it may only have dropped the
// selection.
void TGridCombo::Key_Up(int Key, Qt::KeyboardModifiers Shift) {
  TZadIrururOziz& g = *FGrid;
  QLineEdit* edit = EditPart();
  if (Style() == csDropDown && edit && g.Navigation().CursorWalkEditor() && !(Shift & Qt::ShiftModifier) &&
      !FSelectionKeyDown) {
    // The caret stood at the edge when the key went down: one more step
    // walks into the neighbour cell.
    if (Key == Qt::Key_Left && FCaretKeyDown == 0) return Walk(true);
    if (Key == Qt::Key_Right && FCaretKeyDown == edit->text().size()) return Walk(false);
  }
  Access::No_Auto_Advance(g) = false;
  // Completion waits for the release because the line edit holds the new character only by then.
  if (WorkMode && g.Lookup()) DoAutoComplete();
}

void TGridCombo::Walk(bool Left) {
  Walk_To_Neighbour(*FGrid, Left, [this] { return Store_And_Validate(true); });
}

// Keeps what was typed and appends the rest of the match as a selection, so the next character
// replaces it. With "lo" typed and the item "London" matched regardless of case, the tail is
// "ndon": the edit shows "london" with 4 characters selected from position 2.
void TGridCombo::DoAutoComplete() {
  TZadIrururOziz& g = *FGrid;
  QLineEdit* edit = EditPart();
  if (!edit) return;
  // A selection is taken as the tail of an earlier completion, so the prefix ends where it starts.
  const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  const QString prefix = edit->text().left(caret);
  // Every string starts with an empty prefix, so without this the first item would be filled into
  // an empty edit.
  if (prefix.isEmpty()) return;
  const Qt::CaseSensitivity cs = g.LookupCaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  auto complete = [&](const QString& item) {
    const QString text = prefix + item.mid(prefix.size()).left(255);
    edit->setText(text);
    edit->setSelection(int(prefix.size()), int(text.size() - prefix.size()));
    ItemChange = true;
  };
  for (int i = 0; i < Items().Count(); ++i) {
    if (!Items().Strings(i).startsWith(prefix, cs)) continue;
    const QString item = Items().Strings(i);
    // The index is set before the text, so that the typed prefix and the selection written by
    // complete() are what remains in the edit.
    SetItemIndex(i);
    complete(item);
    ItemIdx = i;
    return;
  }
  // Reached only when no item matched. ItemIdx then counts in LookupItems, and the combo's own
  // item index is left alone.
  for (int i = 0; i < g.LookupItems().size(); ++i) {
    if (!g.LookupItems()[i].startsWith(prefix, cs)) continue;
    complete(g.LookupItems()[i]);
    ItemIdx = i;
    return;
  }
}

void TGridCombo::wheelEvent(QWheelEvent* e) {
  TZadIrururOziz& g = *FGrid;
  const int delta = e->angleDelta().y();
  // Accepted even with nothing to step through, as an ignored wheel event would go on to the
  // parent widget.
  if (delta == 0 || Items().Count() == 0) return e->accept();
  // One step per event, whatever the size of the delta, and held within the list: with 3 items and
  // index 2, a step down gives min(3, 2) = 2. From -1, no item, either direction leads to 0.
  const int index = delta < 0 ? std::min(ItemIndex() + 1, Items().Count() - 1) : std::max(ItemIndex() - 1, 0);
  SetItemIndex(index);
  const int c = g.RealColIndex(g.Col()), r = g.Row();
  if (g.OnEditChange) g.OnEditChange(&g, c, r, Items().Strings(index));
  Fire_Item_Events();
  e->accept();
}

// Texts are measured in the grid's font. The last argument tells whether the list has more items
// than it shows at once, for example 12 items with a DropDownCount of 8.
void TGridCombo::SizeDropDownWidth() {
  const QFontMetrics metrics(FGrid->font());
  std::vector<int> widths;
  for (int i = 0; i < Items().Count(); ++i) widths.push_back(metrics.horizontalAdvance(Items().Strings(i)));
  SetDropWidth(edit_filter::Combo_Drop_Down_Width(width(), widths, Items().Count() > DropDownCount()));
}

void TGridCombo::focusInEvent(QFocusEvent* e) {
  TZsgComboBox::focusInEvent(e);
  if (!EditPart()) Focus_Gained();
}

void TGridCombo::Focus_Gained() {
  TZadIrururOziz& g = *FGrid;
  QLineEdit* edit = EditPart();
  if (Style() != csDropDown || !edit) return;
  // Setting the caret drops the selection, so this runs only when the text is not meant to be
  // selected on entry.
  if (!g.Navigation().EditSelectAll()) edit->setCursorPosition(int(edit->text().size()));
  // An edit started with the mouse puts the caret under the pointer, overriding the choice above.
  // The flag is cleared so that a later focus change does not move the caret again.
  if (Access::Mouse_Started(g)) {
    edit->deselect();
    edit->setCursorPosition(edit->cursorPositionAt(edit->mapFromGlobal(QCursor::pos())));
    Access::Mouse_Started(g) = false;
  }
}

void TGridCombo::focusOutEvent(QFocusEvent* e) {
  TZsgComboBox::focusOutEvent(e);
  if (!EditPart() && !Popup()->isVisible() && Ends_Edit(e)) Exit_Edit();
}

void TGridCombo::Exit_Edit() {
  TZadIrururOziz& g = *FGrid;
  // Hiding the editor moves the focus too; that is the end of an edit
  // already under way.
  if (!isVisible()) return;
  // A new text joins the items before the hide, while the combo still shows it; empty texts and
  // those already listed are left out.
  if (g.LookupHistory() && !Text().isEmpty() && Items().IndexOf(Text()) < 0) Items().Add(Text());
  g.HideInplaceEdit();
}
