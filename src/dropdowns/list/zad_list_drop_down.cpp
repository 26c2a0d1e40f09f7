/*
 * Keeps the edit's text, the chosen item index and the popup list of a list drop-down in step.
 * Typing runs through Type_Key into HandleTextChange, which looks for a completion in
 * FLookupItems; the key release then settles it in Complete_On_Release. Step keys and the wheel go
 * through Step to the subclass's SetItemIndex. Two flags steer this: FTyping lets a text change
 * complete, FCompleting marks the control's own writes. FLookupItems is a copy of the items'
 * texts, so it must be rebuilt after the items change and before typing looks anything up.
 */
#include "dropdowns/list/zad_list_drop_down.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>

#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/edit/list_style_colors.h"

using namespace list_rows;

namespace drop_down_list {

bool Is_Enter_Key(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

// Backspace is named separately because its key code lies outside the Latin-1 range from space to
// ydiaeresis.
bool Types_Character(int Key) {
  return Key == Qt::Key_Backspace || (Key >= Qt::Key_Space && Key <= Qt::Key_ydiaeresis);
}

}  // namespace drop_down_list

using drop_down_list::Is_Enter_Key;

TZadListDropDown::TZadListDropDown(QWidget* AOwner, const List_Traits& Traits)
    : TZadCustomDropDown(AOwner), FTraits(Traits) {}

void TZadListDropDown::Finish_Construction() {
  // The construction's style ran over this control's colours; the
  // defaults hold.
  FHeaderColorTo = 0x808080;
  FHeaderColor = 0xFFFFFF;
  FHeaderFontColor = 0x000000;
  FSelectionTextColor = 0x000000;
  SetDropDownColor(0xFFFFFF);
  SetDropDownHeight(200);
  SetAutoSelect(true);
  // Also fills the line colours through the override below, which is why they are not set with the
  // other defaults.
  SetSelectionColorStyle(scOffice2007);
}

// ---- items and selection ----

QString TZadListDropDown::Lookup_Text(int Index) const {
  const auto& items = List_Items();
  // An index of -1, meaning no choice, is a valid argument and gives an empty text.
  if (Index < 0 || Index >= items.Count()) return QString();
  return items.Items(Index).Column_Text(FLookupColumn);
}

void TZadListDropDown::Write_Text(const QString& Value) {
  // The earlier value is put back instead of false, so a write nested in another of the control's
  // own writes does not switch completion on again too early.
  const bool completing = FCompleting;
  FCompleting = true;
  SetText(Value);
  FCompleting = completing;
}

void TZadListDropDown::RebuildLookupItems() {
  const int count = List_Items().Count();
  if (FLookupColumn < 0 || count == 0) return;
  FLookupItems.clear();
  FLookupItems.reserve(count);
  // Items without a text in the column add an empty entry, so positions here equal item indexes;
  // HandleTextChange stores a found position straight into FItemIndex.
  for (int i = 0; i < count; ++i) FLookupItems.append(Lookup_Text(i));
}

void TZadListDropDown::Loaded() {
  TZadCustomDropDown::Loaded();
  RebuildLookupItems();
}

void TZadListDropDown::Step(Selection_Step Kind) {
  const int count = Row_Total();
  if (count == 0) return;
  const int next = Step_Item(Kind, FItemIndex, count);
  if (next == FItemIndex) {
    // Next and previous stop at the ends without writing.
    const bool writes = FTraits.Unmoved_Step_Writes && !((Kind == ssNext || Kind == ssPrevious) && FItemIndex >= 0);
    if (!writes) return;
  }
  SetItemIndex(next);
}

void TZadListDropDown::SelectFirstRow() { Step(ssFirst); }
void TZadListDropDown::SelectLastRow() { Step(ssLast); }
void TZadListDropDown::SelectNextRow() { Step(ssNext); }
void TZadListDropDown::SelectPreviousRow() { Step(ssPrevious); }
void TZadListDropDown::SelectNextPage() { Step(ssNextPage); }
void TZadListDropDown::SelectPreviousPage() { Step(ssPreviousPage); }

void TZadListDropDown::MouseWheelDownAction() {
  TZadCustomDropDown::MouseWheelDownAction();
  SelectNextRow();
}

void TZadListDropDown::MouseWheelUpAction() {
  TZadCustomDropDown::MouseWheelUpAction();
  SelectPreviousRow();
}

// ---- keys and typing of the edit ----

void TZadListDropDown::HandleTextChange() {
  // The control's own rewrite of the text.
  if (FCompleting) return;
  TZadCustomDropDown::HandleTextChange();
  // Only typing completes; a text set by the program stays as it is.
  if (!FTyping) return;
  if (!FCompletion.WorkMode()) {
    // The empty list offers nothing to complete, but FCompletion still learns the new text and
    // caret.
    FCompletion.TextChanged(text(), cursorPosition(), QStringList());
    return;
  }
  SetModified(FCompletion.Modified(text()));
  const TypeCompletion::Result r = FCompletion.TextChanged(text(), cursorPosition(), FLookupItems);
  if (r.What == TypeCompletion::Result::None) return;
  // setText re-enters this method; the flag makes that inner call return at once.
  FCompleting = true;
  setText(r.Text);
  if (r.What == TypeCompletion::Result::Completed) {
    // Assigned directly, because SetItemIndex would write the text again and disturb the caret and
    // selection set next.
    FItemIndex = r.Index;
    // The negative length selects backwards, so the caret ends at r.Caret and the next character
    // replaces the completed part. With "Berlin" and caret 2 this is setSelection(6, -4): "rlin"
    // is selected.
    setSelection(int(r.Text.size()), r.Caret - int(r.Text.size()));
  } else {
    setCursorPosition(r.Caret);
  }
  FCompleting = false;
}

void TZadListDropDown::Take_Exact_Entry() {
  const int index = TypeCompletion::Index_Of(FLookupItems, text(), Qt::CaseInsensitive);
  if (index < 0) return;
  // Compared before SetItemIndex replaces the text with the item's own spelling: "berlin" typed
  // for "Berlin" counts as changed.
  const bool changed = text() != FLookupItems[index];
  SetItemIndex(index);
  // The base handler is called directly, so the change is reported without starting a completion.
  if (changed) TZadCustomDropDown::HandleTextChange();
}

void TZadListDropDown::Type_Key(QKeyEvent* Event, bool Lookup) {
  FTyping = true;
  TZadCustomDropDown::keyPressEvent(Event);
  FTyping = false;
  if (!Lookup || Event->key() != Qt::Key_Escape) return;
  // Esc may have changed the text, so the item is looked up afresh; without a match just the index
  // is cleared and the text stays.
  const int index = TypeCompletion::Index_Of(FLookupItems, text(), Qt::CaseInsensitive);
  if (index >= 0)
    SetItemIndex(index);
  else
    FItemIndex = -1;
}

void TZadListDropDown::Step_By_Key(int Key, Qt::KeyboardModifiers Shift, bool HomeEnd) {
  // With the popup open, or Alt held, the key makes no step here.
  if (!isEnabled() || (Shift & Qt::AltModifier) || DroppedDown()) return;
  switch (Key) {
    case Qt::Key_PageUp:
      SelectPreviousPage();
      break;
    case Qt::Key_PageDown:
      SelectNextPage();
      break;
    case Qt::Key_End:
      if (HomeEnd) SelectLastRow();
      break;
    case Qt::Key_Home:
      if (HomeEnd) SelectFirstRow();
      break;
    case Qt::Key_Up:
      SelectPreviousRow();
      break;
    case Qt::Key_Down:
      SelectNextRow();
      break;
    default:
      break;
  }
}

void TZadListDropDown::Release_Key(QKeyEvent* Event) {
  if (!(Is_Enter_Key(Event->key()) && ReturnIsTab())) TZadCustomDropDown::keyReleaseEvent(Event);
}

void TZadListDropDown::Complete_On_Release() {
  const int typed = FCompletion.ItemSel();
  const int item = FCompletion.KeyReleased();
  if (item < 0) return;
  SetItemIndex(item);
  // Measured after SetItemIndex, since the item's text has replaced what stood in the edit.
  const int length = int(text().size());
  // Both branches select the same part and differ in the caret. With 2 characters typed of 6, the
  // first gives (6, -4) with the caret at 2, the second (2, 4) with the caret at 6.
  if (FTraits.Completion_Caret_At_Typed)
    setSelection(length, typed - length);
  else
    setSelection(typed, length - typed);
}

void TZadListDropDown::keyReleaseEvent(QKeyEvent* Event) {
  Release_Key(Event);
  Complete_On_Release();
}

// ---- the popup ----

void TZadListDropDown::AdjustDropDownHeight(int& Height) {
  int bars = 0;
  if (DropDownHeader().Visible()) bars += DropDownHeader().Height;
  if (DropDownFooter().Visible()) bars += DropDownFooter().Height;
  Height = Whole_Row_Height(Height, bars, FHeaderHeight, FDropDownRowHeight, FTraits.Row_Height_Margin);
}

void TZadListDropDown::PlaceDropDownControl() {
  // The list is handed over first, so that the base class places the current one.
  SetControl(List_Widget());
  TZadCustomDropDown::PlaceDropDownControl();
}

void TZadListDropDown::AdaptDropDownSize() {
  TZadCustomDropDown::AdaptDropDownSize();
  TDropDownForm* form = DropDownForm();
  QAbstractScrollArea* list = List_Widget();
  if (!FDropDownAutoWidth || !form || !list) return;
  // The list takes the popup's height first: whether its rows fit decides
  // the room for the scroll bar.
  int room = form->height() - 2 * DropDownBorderWidth();
  if (DropDownHeader().Visible()) room -= DropDownHeader().Height;
  if (DropDownFooter().Visible()) room -= DropDownFooter().Height;
  // A popup 200 high with a border of 1 and a visible header of 20 leaves 178; bars taller than
  // the popup give 0, not a negative height.
  list->resize(list->width(), std::max(room, 0));
  form->resize(Fitted_List_Width() + 2 * DropDownBorderWidth(), form->height());
}

void TZadListDropDown::Restore_Opening() {
  Write_Text(FOpenText);
  // The index is set without SetItemIndex, as the text is already back.
  FItemIndex = Item_Showing(FOpenText, FOldItemIndex);
}

int TZadListDropDown::Item_Showing(const QString& Text, int Preferred) {
  const int count = Row_Total();
  if (FLookupColumn < 0) return -1;
  // Preferred settles duplicates: with texts A, B, A and Preferred 2, "A" gives 2, while Preferred
  // -1 gives 0. The comparison respects letter case.
  if (Preferred >= 0 && Preferred < count && Item_Lookup_Text(Preferred) == Text) return Preferred;
  if (Text.isEmpty()) return -1;
  for (int i = 0; i < count; ++i)
    if (Item_Lookup_Text(i) == Text) return i;
  return -1;
}

void TZadListDropDown::DoDropDownFormSizing() {
  TZadCustomDropDown::DoDropDownFormSizing();
  SizeColumnsToWidth();
}

void TZadListDropDown::DoHideDropDown(bool CancelChanges) {
  TDropDownForm* form = DropDownForm();
  // Tested before the base call closes the popup. Hiding one that is not showing must neither
  // restore the old text nor take a row.
  if (!form || !form->isVisible()) {
    TZadCustomDropDown::DoHideDropDown(CancelChanges);
    return;
  }
  TZadCustomDropDown::DoHideDropDown(CancelChanges);
  if (CancelChanges)
    Restore_Opening();
  else
    Take_Confirmed_Row();
  // The settled item becomes the preferred one when a later cancel restores its text.
  FOldItemIndex = FItemIndex;
}

// ---- style ----

void TZadListDropDown::SetSelectionColorStyle(TSelectionColorStyle AStyle) {
  const Selection_Colors c = Selection_Colors_Of(AStyle);
  if (c.Apply) {
    FLineColor = c.LineColor;
    FFixedLineColor = c.FixedLineColor;
  }
  TZadCustomDropDown::SetSelectionColorStyle(AStyle);
  // Comes after the base call, so this colour stands over one the base class sets for the style.
  if (c.Apply && FTraits.Style_Sets_Selection_Color) SetSelectionColor(c.SelectionColor);
}

void TZadListDropDown::SetComponentStyle(TDUDStyle AStyle) {
  TZadCustomDropDown::SetComponentStyle(AStyle);
  const Style_Colors c = Style_Colors_Of(AStyle, FTraits.Office2010_Styles);
  if (!c.Apply) return;
  FHeaderColor = c.HeaderColor;
  FHeaderColorTo = c.HeaderColorTo;
  // clNone means the style has no header font colour of its own, and the current one stays.
  if (c.HeaderFontColor != clNone) FHeaderFontColor = c.HeaderFontColor;
  SetSelectionColorStyle(c.Selection);
  // Must follow SetSelectionColorStyle, which writes the same two fields with the selection
  // style's line colours.
  FLineColor = c.LineColor;
  FFixedLineColor = c.FixedLineColor;
  if (c.Selection == scCustom) {
    // Both ends of the gradient get one colour, which makes a custom selection plain.
    SetSelectionColor(c.SelectionColor);
    SetSelectionColorTo(c.SelectionColor);
  }
  FSelectionTextColor = c.SelectionTextColor;
}
