/*
 * Ties an edit to a grid of items in its popup. The chosen item is FItemIndex, counted from 0,
 * while the grid counts its header as row 0, so the code adds or takes 1 whenever it crosses
 * between the two. On opening, DoBeforeDropDown fills the grid and places its row with FShowing
 * set, and DoShowDropDown scrolls that row into view and clears the flag. From then on the grid's
 * callbacks bring row moves, confirmations and keys back here, and SetItemIndex turns a row into
 * the index and the edit's text. Characters typed in the open list go through TypeAheadLookup
 * instead, which sets the index itself.
 */
#include "dropdowns/multicolumn/zad_multi_column_drop_down.h"

#include <QKeyEvent>
#include <QPalette>
#include <algorithm>

#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/list/list_grid.h"
#include "dropdowns/multicolumn/multi_column_logic.h"
#include "dropdowns/multicolumn/zad_col_grid.h"

using namespace multi_column;
using drop_down_list::Is_Enter_Key;
using drop_down_list::Types_Character;

namespace {

// The multi-column drop-down's own: the Office 2010 styles colour it, its
// popup ends 2 pixels below the whole rows, and a jump that stays on the
// item writes its text again.
constexpr TZadListDropDown::List_Traits Multi_Column_Traits{
    .Office2010_Styles = true,
    .Style_Sets_Selection_Color = false,
    .Row_Height_Margin = 2,
    .Unmoved_Step_Writes = true,
    .Completion_Caret_At_Typed = false,
};

}  // namespace

TZadMultiColumnDropDown::TZadMultiColumnDropDown(QWidget* AOwner) : TZadListDropDown(AOwner, Multi_Column_Traits) {
  FLineColor = 0xF1EDEB;
  FFixedLineColor = 0xD1BBA4;
}

TZadMultiColumnDropDown::~TZadMultiColumnDropDown() = default;

// ---- items and selection ----

int TZadMultiColumnDropDown::GetItemIndex(const QString& Value) const {
  return FItems.IndexInColumn(FLookupColumn, Value);
}

void TZadMultiColumnDropDown::SetItemIndex(int Value) {
  if (Value >= FItems.Count()) return;
  Value = std::max(Value, -1);
  FItemIndex = Value;
  if (Value >= 0 && FLookupColumn < 0) return;
  // The item's own text needs no completion.
  FCompleting = true;
  SetText(Value >= 0 ? Lookup_Text(Value) : QString());
  FCompleting = false;
}

// ---- look-up ----

bool TZadMultiColumnDropDown::FindLookupMatch(const QString& Text, QString& Found, int& Index) const {
  // Found and Index stay as the caller set them when there is no list yet.
  if (!FZadColGrid) return false;
  return Find_Lookup_Match(FItems, FLookupColumn, Text, FCaseSensitive, Found, Index);
}

// Tries the whole entry first and then the key alone, so that a key which does not continue the
// entry starts a new one. With the items Anna and Bert, A finds Anna; B makes the entry AB, which
// matches nothing, then B alone finds Bert and becomes the entry.
int TZadMultiColumnDropDown::TypeAheadLookup(QChar Key) {
  // FCompleting is set just around setText. The change handler is then called by hand with its
  // class name, so the call reaches that version and no override of it.
  const auto write = [this](const QString& Value) {
    FCompleting = true;
    setText(Value);
    FCompleting = false;
    TZadCustomDropDown::HandleTextChange();
  };
  if (Key == QLatin1Char('\b')) {
    if (!hasSelectedText()) {
      FLookupEntry.chop(1);
      write(FLookupEntry);
    } else {
      // Just the selection goes.
      QString t = text();
      t.remove(selectionStart(), selectedText().size());
      write(t);
    }
    setCursorPosition(int(text().size()));
    // For the caller -1 means no item was found, so DoControlKeyPress clears the entry after a
    // backspace as well.
    return -1;
  }
  // A tab adds nothing: the entry typed so far is looked up again.
  if (Key != QLatin1Char('\t')) FLookupEntry += Key;
  QString found;
  int index = -1;
  if (FindLookupMatch(FLookupEntry, found, index)) {
    FItemIndex = index;
    write(found);
    // The completed ending is selected so that it stands apart from what was typed: entry An with
    // Anna found gives 2 typed characters and selects the last 2. The minimum keeps the length
    // from going below 0.
    const int typed = int(std::min(FLookupEntry.size(), found.size()));
    setSelection(typed, int(found.size()) - typed);
    return index;
  }
  if (FindLookupMatch(QString(Key), found, index)) {
    FItemIndex = index;
    write(found);
    setCursorPosition(int(found.size()));
    FLookupEntry = QString(Key);
    return index;
  }
  FLookupEntry.clear();
  return -1;
}

// ---- typing ----

void TZadMultiColumnDropDown::focusInEvent(QFocusEvent* Event) {
  FCompletion.SetOldValue(text());
  TZadCustomDropDown::focusInEvent(Event);
}

void TZadMultiColumnDropDown::keyPressEvent(QKeyEvent* Event) {
  // Key and modifiers are read first, because the stepping at the end needs them after Type_Key
  // has had the event.
  const int key = Event->key();
  const Qt::KeyboardModifiers shift = Event->modifiers();
  const bool lookup = FItems.Count() > 0 && FLookupColumn >= 0;
  if (lookup) {
    // The completion learns of the key before Type_Key handles it, and Enter with the popup closed
    // takes an exact entry before that too.
    FCompletion.KeyDown(key);
    if (Is_Enter_Key(key) && !DroppedDown()) Take_Exact_Entry();
  }
  Type_Key(Event, lookup);
  // The steps through the items; Home and End edit the text while the edit
  // takes typing.
  Step_By_Key(key, shift, !EditorEnabled());
}

// ---- the popup ----

void TZadMultiColumnDropDown::CreateDropDownForm() {
  TZadCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  // The list is made once and reused at later calls, which only renew its link, height and
  // background. The callbacks capture this, so they must not outlive the drop-down.
  if (!FZadColGrid) {
    FZadColGrid = new TZadColGrid(DropDownForm());
    FZadColGrid->OnSelectCell = [this](int ARow) { GridSelectCell(ARow); };
    FZadColGrid->OnSelect = [this] { GridSelect(); };
    FZadColGrid->OnKeyDown = [this](int Key, Qt::KeyboardModifiers) { GridKeyDown(Key); };
    SetFocusControl(FZadColGrid);
  }
  FZadColGrid->SetDropDown(this);
  FZadColGrid->setGeometry(0, 0, FZadColGrid->width(), 180);
  FZadColGrid->viewport()->setAutoFillBackground(false);
}

void TZadMultiColumnDropDown::DoBeforeDropDown() {
  TZadCustomDropDown::DoBeforeDropDown();
  if (!FZadColGrid || !DropDownForm()) return;
  // A close by going elsewhere keeps the selection.
  DropDownForm()->SetCancelOnDeActivate(false);
  // Holds back GridSelectCell while the row is placed below. Without it, opening with no item
  // chosen would move the list to its first data row and so write the first item into the edit.
  FShowing = true;
  FZadColGrid->ApplyDropDownSettings(this);
  FZadColGrid->SetOptions(FZadColGrid->Options() | goThumbTracking);
  QPalette palette = FZadColGrid->palette();
  palette.setColor(QPalette::Window, To_QColor(DropDownColor()));
  FZadColGrid->setPalette(palette);
  // Item 4 sits on row 5 because of the header. With no item chosen, -1 + 1 gives row 0, which the
  // maximum lifts past the fixed rows.
  FZadColGrid->SetRow(std::max(FItemIndex + 1, FZadColGrid->FixedRows()));
  // Item and text as the popup opens; FShowing kept the row placement above from changing them.
  FOldItemIndex = FItemIndex;
  FOpenText = text();
}

QAbstractScrollArea* TZadMultiColumnDropDown::List_Widget() const { return FZadColGrid; }

// Uses the list without a null test, so the popup must have been made before this is asked.
int TZadMultiColumnDropDown::Fitted_List_Width() { return FZadColGrid->NeededWidth(); }

void TZadMultiColumnDropDown::DoShowDropDown() {
  TZadCustomDropDown::DoShowDropDown();
  if (DroppedDown() && FZadColGrid) {
    // Comes after the inherited show because it shares out the width the list really has.
    SizeColumnsToWidth();
    if (FZadColGrid->RowCount() > 1) {
      const int row = std::max(FItemIndex + 1, 1);
      FZadColGrid->SetRow(row);
      // A data row in view lies below the header, so its top is above 0 and it passes the test.
      // For row 20 with 8 visible rows the new top row is 20 - 8 + 1 = 13.
      const TRect r = FZadColGrid->FullCellRect(0, row);
      // Out of view: the row goes to the bottom of the list.
      if (r.Left <= 0 && r.Top <= 0) FZadColGrid->SetTopRow(row - FZadColGrid->VisibleRowCount() + 1);
    }
  }
  // Cleared even when the popup did not open; otherwise later row moves would go on being ignored.
  FShowing = false;
}

void TZadMultiColumnDropDown::SizeColumnsToWidth() {
  multi_column::TZadColGrid* g = FZadColGrid;
  if (!FColumnSizeWithDropDown || !g || !DropDownForm()) return;
  // The drop-down's columns share the list's width (the popup's inside),
  // less the scroll bar when not all rows fit.
  Stretch_Columns(*g, FColumns, [g] { return g->width() - g->Scroll_Bar_Room(); });
}

void TZadMultiColumnDropDown::Take_Confirmed_Row() {
  if (FZadColGrid && FZadColGrid->ConfirmSelection()) Take_List_Row();
}

void TZadMultiColumnDropDown::Take_List_Row() {
  // A list without items has only its header: nothing to take.
  if (FZadColGrid && FItems.Count() > 0 && FZadColGrid->Row() >= 1) SetItemIndex(FZadColGrid->Row() - 1);
}

// Row moves made by the wheel or during the opening are no choice and leave the edit alone. Any
// other move is written at once, row 3 as item 2.
void TZadMultiColumnDropDown::GridSelectCell(int ARow) {
  if (!FZadColGrid || FZadColGrid->MouseWheelSelection() || FShowing) return;
  SetItemIndex(ARow - 1);
}

// The row is taken before the popup hides and OnSelect comes last, so its handler finds the new
// index and the popup already told to close. It fires even when no row was confirmed.
void TZadMultiColumnDropDown::GridSelect() {
  if (FZadColGrid && FZadColGrid->ConfirmSelection()) Take_List_Row();
  DoHideDropDown(false);
  if (OnSelect) OnSelect(this);
}

void TZadMultiColumnDropDown::GridKeyDown(int Key) {
  if (Is_Enter_Key(Key)) DoHideDropDown(false);
  if (Key == Qt::Key_Escape) DoHideDropDown(true);
}

// ---- keys of the open list ----

void TZadMultiColumnDropDown::DoControlKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
  const bool alt = Shift & Qt::AltModifier;
  switch (Key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
      // The list moves its row.
      if (!alt) return;
      break;
    default:
      break;
  }
  // Plain characters are left for DoControlKeyPress, which looks them up.
  if (!alt && Types_Character(Key)) return;
  if (!alt && Is_Enter_Key(Key) && FZadColGrid) {
    // Enter takes the list's row; the edit then closes the popup.
    Take_List_Row();
    // Read before the inherited handler, which may close the popup itself. OnSelect then fires
    // only for an Enter that found the popup open.
    const bool was_open = DroppedDown();
    TZadCustomDropDown::DoControlKeyDown(Key, Shift);
    if (DroppedDown()) DoHideDropDown(false);
    if (was_open && OnSelect) OnSelect(this);
    return;
  }
  TZadCustomDropDown::DoControlKeyDown(Key, Shift);
}

// Holds back the same plain keys as DoControlKeyDown, so that the edit does not see the release of
// a key whose press it never got. The release of Enter passes on.
void TZadMultiColumnDropDown::DoControlKeyUp(int& Key, Qt::KeyboardModifiers Shift) {
  const bool alt = Shift & Qt::AltModifier;
  switch (Key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
      if (!alt) return;
      break;
    default:
      break;
  }
  if (!alt && Types_Character(Key)) return;
  TZadCustomDropDown::DoControlKeyUp(Key, Shift);
}

void TZadMultiColumnDropDown::DoControlKeyPress(QChar& Key) {
  if (!FZadColGrid) return;
  // Enter and Escape (27) end the type-ahead; the next character begins a new entry.
  if (Key == QLatin1Char('\r') || Key == QLatin1Char('\n') || Key == QChar(27)) {
    FLookupEntry.clear();
    return;
  }
  const int index = TypeAheadLookup(Key);
  if (index < 0) {
    FLookupEntry.clear();
    return;
  }
  const int row = index + FZadColGrid->FixedRows();
  // The list scrolls only when the row is out of view: top row 5 with 8 visible rows covers 5 to
  // 12, so row 13 becomes the new top.
  if (row < FZadColGrid->TopRow() || row >= FZadColGrid->TopRow() + FZadColGrid->VisibleRowCount())
    FZadColGrid->SetTopRow(row);
  // The list's move writes the item's text again; the look-up's selection
  // stays.
  const int start = selectionStart(), length = int(selectedText().size());
  FZadColGrid->FocusCell(0, row);
  if (length > 0) setSelection(start, length);
}

// ---- copying ----

void TZadMultiColumnDropDown::Assign(const TZadCustomDropDown& Source) {
  TZadCustomDropDown::Assign(Source);
  // A source of another drop-down kind passes on just the inherited settings. This class's events
  // are not copied.
  const auto* s = dynamic_cast<const TZadMultiColumnDropDown*>(&Source);
  if (!s) return;
  FCaseSensitive = s->FCaseSensitive;
  FDropDownAutoWidth = s->FDropDownAutoWidth;
  FDropDownRowHeight = s->FDropDownRowHeight;
  FLineColor = s->FLineColor;
  FFixedLineColor = s->FFixedLineColor;
  FColumnSizing = s->FColumnSizing;
  FColumnSizeWithDropDown = s->FColumnSizeWithDropDown;
  FColumns.Assign(s->FColumns);
  FHeaderColor = s->FHeaderColor;
  FHeaderColorTo = s->FHeaderColorTo;
  FHeaderHeight = s->FHeaderHeight;
  FHeaderFont = s->FHeaderFont;
  FHeaderFontColor = s->FHeaderFontColor;
  FLookupColumn = s->FLookupColumn;
  FSelectionTextColor = s->FSelectionTextColor;
  FItems.Assign(s->FItems);
  // Set directly rather than through SetItemIndex, so no text is written here. It follows the
  // items because it counts into them.
  FItemIndex = s->FItemIndex;
}
