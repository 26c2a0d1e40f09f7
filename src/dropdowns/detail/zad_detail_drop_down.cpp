/*
 * Keeps three things in step: the edit's text, the chosen index and a popup list filled from the
 * items. A choice in the list comes back through SelectorItemSelect to SetItemIndex, which writes
 * the caption and fires OnSelect. Typed keys pass through the completion, which may extend the
 * text and set the index itself. Three flags steer this: FInternalCall keeps the popup open during
 * key and wheel moves, FTyping marks text changes that come from a key press, and FCompleting
 * stops the completion from answering its own rewrite. The list is refilled before each opening,
 * so between openings it may be out of date.
 */
#include "dropdowns/detail/zad_detail_drop_down.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/selector/zad_custom_item_selector.h"
#include "grid/html/draw_html_text.h"

namespace {

constexpr TColor kNotesLinkColor = 0xFF0000;
constexpr TColor kNotesShadowColor = 0x808080;

// Qt reports the main Return key and the keypad's Enter as different keys.
bool Is_Enter(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

bool Is_List_Move_Key(int Key) {
  switch (Key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

}  // namespace

TZadDetailDropDown::TZadDetailDropDown(QWidget* AOwner) : TZadCustomDropDown(AOwner), FItemAppearance(this) {
  FItems.OnChange = [](TDetailItems*) {};
  FCaptionFont = font();
  FNotesFont = font();
}

TZadDetailDropDown::~TZadDetailDropDown() {
  FDestroying = true;
  FCurSearch.Clear();
}

void TZadDetailDropDown::Finish_Construction() {
  SetEditorEnabled(true);
  SetDropDownEnabled(true);
}

// ---- selection ----

void TZadDetailDropDown::Show_Caption(int Index) {
  SetText(FItems.GetItem(Index)->Caption());
  setSelection(0, int(text().size()));
}

// An unchanged or out-of-range value does nothing. -1 empties the text and returns before
// OnSelect. Otherwise the index is stored before the caption is written, and OnSelect comes last,
// so its handler sees the new index and text together.
void TZadDetailDropDown::SetItemIndex(int Value) {
  if (Value == FItemIndex) return;
  if (Value == -1) {
    SetText(QString());
    FItemIndex = -1;
    return;
  }
  if (Value < 0 || Value >= FItems.Count()) return;
  FItemIndex = Value;
  Show_Caption(Value);
  update();
  if (FItemSelector) FItemSelector->widget()->update();
  if (OnSelect) OnSelect(this);
}

void TZadDetailDropDown::SelectFirst() {
  if (FItems.Count() > 0) SetItemIndex(0);
}

void TZadDetailDropDown::SelectLast() {
  if (FItems.Count() > 0) SetItemIndex(FItems.Count() - 1);
}

void TZadDetailDropDown::SelectNext() {
  // With nothing chosen this starts at entry 0. There is no wrap: with 3 items, index 2 gives
  // target 3, which is refused.
  const int target = FItemIndex < 0 ? 0 : FItemIndex + 1;
  if (target < FItems.Count()) SetItemIndex(target);
}

void TZadDetailDropDown::SelectPrevious() {
  // With nothing chosen this also goes to entry 0. From entry 0 the target is -1, which the range
  // test stops; passed on, it would clear the choice.
  const int target = FItemIndex < 0 ? 0 : FItemIndex - 1;
  if (target >= 0 && target < FItems.Count()) SetItemIndex(target);
}

// ---- styles ----

void TZadDetailDropDown::SetComponentStyle(TDUDStyle AStyle) {
  TZadCustomDropDown::SetComponentStyle(AStyle);
  SetItemAppearanceStyle(&FItemAppearance, AStyle);
}

void TZadDetailDropDown::SetSelectionColorStyle(TSelectionColorStyle AStyle) {
  TZadCustomDropDown::SetSelectionColorStyle(AStyle);
  if (FItemSelector) FItemSelector->ItemAppearance().SetColorStyle(AStyle);
}

// ---- popup ----

void TZadDetailDropDown::CreateDropDownForm() {
  TZadCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  // The list is built and its handlers are attached once per form; later calls only refresh its
  // colour and layout.
  if (!FItemSelector) {
    FItemSelector = New_Popup_Selector(DropDownForm());
    // The entries are as wide as the popup; only the height scrolls.
    FItemSelector->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FItemSelector->SetSelectorType(stImage);
    FItemSelector->move(0, 0);
    FItemSelector->resize(FItemSelector->width(), 150);
    FItemSelector->OnDrawItem = [this](QWidget*, TCanvas& Canvas, const TRect& R, int Index) {
      DrawDetailItem(Canvas, R, Index);
    };
    FItemSelector->OnItemSize = [this](QWidget*, QSize& ASize) { GetDetailItemSize(ASize); };
    FItemSelector->UpdateSelectorPanel();
    FItemSelector->OnResize = [this](QWidget*) { FItemSelector->UpdateSelectorPanel(); };
  }
  FItemSelector->SetColor(DropDownColor());
  FItemSelector->UpdateSelectorPanel();
  SetControl(FItemSelector);
}

// Notes are not copied: DrawDetailItem reads them from FItems by the list's index. The two
// collections must therefore keep the same order and count while the list is shown.
void TZadDetailDropDown::CopyItemsToSelector() {
  TSelectorItems& items = FItemSelector->Items();
  items.Clear();
  for (int i = 0; i < FItems.Count(); ++i) {
    const TDetailItem& d = *FItems.GetItem(i);
    TSelectorItem* item = items.Add();
    item->SetCaption(d.Caption());
    item->SetImage(d.Image());
    item->SetImageIndex(d.ImageIndex());
  }
}

void TZadDetailDropDown::UpdateItemSelector() {
  if (!FItemSelector) return;
  // The handler is detached while the list is refilled and its index set, so bringing the list up
  // to date is not taken for a choice by the user, which would also close the popup.
  FItemSelector->OnItemSelect = nullptr;
  FItemSelector->SetColumns(1);
  FItemSelector->SetImages(Images());
  FItemSelector->SetItemLayout(FLayout);
  FItemSelector->SetColor(DropDownColor());
  FItemSelector->SetItemAppearance(FItemAppearance);
  CopyItemsToSelector();
  FItemSelector->UpdateSelectorPanel();
  // The index comes after the items are copied, because it refers to the new entries.
  FItemSelector->SetItemIndex(FItemIndex);
  FItemSelector->OnItemSelect = [this](QWidget*) { SelectorItemSelect(); };
}

void TZadDetailDropDown::DoBeforeDropDown() {
  TZadCustomDropDown::DoBeforeDropDown();
  UpdateItemSelector();
  // Index and text are kept for DoHideDropDown, which puts them back when the popup is cancelled.
  FOldItemIndex = FItemIndex;
  FOpenText = Text();
}

void TZadDetailDropDown::DoShowDropDown() {
  TZadCustomDropDown::DoShowDropDown();
  // The list shows the choice where the popup's own height put it.
  if (FItemSelector && DroppedDown()) {
    FItemSelector->UpdateSelectorPanel();
    FItemSelector->ScrollItemInView(FItemSelector->ItemIndex());
  }
}

void TZadDetailDropDown::AdaptDropDownSize() {
  if (FItemSelector) {
    // Without a set width the list takes the edit's width, and without a set height it becomes 100
    // high. This is done before the base class adapts the popup.
    FItemSelector->setGeometry(FItemSelector->x(), FItemSelector->y(),
                               DropDownWidth() <= 0 ? width() : FItemSelector->width(),
                               DropDownHeight() <= 0 ? 100 : FItemSelector->height());
  }
  TZadCustomDropDown::AdaptDropDownSize();
}

void TZadDetailDropDown::DoHideDropDown(bool CancelChanges) {
  // Read before the base class hides the form. A cancel that arrives while the popup is closed
  // must not bring back the index of an earlier opening.
  const bool open = DropDownForm() && DropDownForm()->isVisible();
  TZadCustomDropDown::DoHideDropDown(CancelChanges);
  if (!CancelChanges || !open || !FItemSelector) return;
  if (FOldItemIndex >= 0) {
    // Opened on entry 2 and moved by key to entry 5, a cancel selects entry 2 again and OnSelect
    // fires once more.
    SetItemIndex(FOldItemIndex);
  } else if (FItemIndex != -1) {
    // Nothing was chosen when the popup opened: the entry a key moved to
    // goes, and the text typed before comes back.
    FItemIndex = -1;
    SetText(FOpenText);
  }
}

void TZadDetailDropDown::DoDropDownFormSizing() {
  TZadCustomDropDown::DoDropDownFormSizing();
  // Entry widths are derived from the popup's width, so the list is laid out again after a size
  // change.
  if (FItemSelector) FItemSelector->UpdateSelectorPanel();
}

void TZadDetailDropDown::DoDropDownFormDestroy() {
  TZadCustomDropDown::DoDropDownFormDestroy();
  // The list was made for the form that is going away. With the pointer null, the next
  // CreateDropDownForm builds a new one, and the null checks elsewhere hold until then.
  if (!FDestroying) FItemSelector = nullptr;
}

void TZadDetailDropDown::SelectorItemSelect() {
  const int index = FItemSelector->ItemIndex();
  SetItemIndex(index);
  // SetItemIndex returns early when the entry is already chosen, so the caption is written again
  // here in case the edit shows another text.
  if (index >= 0 && index < FItems.Count()) Show_Caption(index);
  if (!FInternalCall) DoHideDropDown(false);
}

void TZadDetailDropDown::GetDetailItemSize(QSize& ASize) const {
  int w = DropDownWidth() > 0 ? DropDownWidth() : (DropDownForm() ? DropDownForm()->width() : width());
  // isVisibleTo also answers while the popup is still hidden: it tells whether the bar will show
  // once the list does. For a popup 200 wide and a bar of 17, the entry becomes 200 - 17 - 6 = 177
  // wide.
  if (FItemSelector && FItemSelector->verticalScrollBar()->isVisibleTo(FItemSelector))
    w -= FItemSelector->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FItemSelector);
  w -= 2 * 1 + 4;
  ASize = QSize(std::max(w, 1), FItemHeight);
}

// ---- drawing ----

void TZadDetailDropDown::DrawDetailItem(TCanvas& Canvas, const TRect& R, int Index) {
  if (OnDrawSelectedImage) {
    OnDrawSelectedImage(this, Canvas, R);
    return;
  }
  if (Index < 0 || Index >= FItems.Count()) return;
  const TDetailItem& item = *FItems.GetItem(Index);
  TRect r = R;
  QImage picture = item.Image();
  const TDropDownImages* images = Images();
  // The item's own picture wins; the image list is used only when there is none and the index lies
  // inside it.
  if (picture.isNull() && images && item.ImageIndex() >= 0 && item.ImageIndex() < int(images->size()))
    picture = (*images)[size_t(item.ImageIndex())];
  if (!picture.isNull()) {
    // A picture without a caption is centred across the entry. Beside a caption it sits 2 pixels
    // in, and the text moves right: a picture 32 wide puts the caption at 32 + 4 + 4 = 40 pixels
    // from the left.
    const int x = item.Caption().isEmpty() ? r.Left + (r.Width() - picture.width()) / 2 : r.Left + 2;
    const int y = r.Top + (r.Height() - picture.height()) / 2;
    Canvas.Painter().drawImage(x, y, picture);
    r.Left += picture.width() + 4;
  }
  // The list's own selection: the list repaints the new entry, and with it
  // every cell waiting for a repaint, before it tells the drop-down.
  const int hot = FItemSelector ? FItemSelector->ItemHot() : -1;
  const int selected = FItemSelector ? FItemSelector->ItemIndex() : FItemIndex;
  TColor color = FItemAppearance.FontColor;
  if (Index == hot) color = FItemAppearance.ColorHotText;
  // Tested after the hot entry, so an entry that is both hot and selected gets the selected
  // colour.
  if (Index == selected) color = FItemAppearance.ColorSelectedText;
  Canvas.Font = FCaptionFont;
  Canvas.Font_Color = color;
  Canvas.Brush.Style = TBrushStyle::bsClear;
  r.Left += 4;
  r.Top += 2;
  r.Right -= 4;
  TRect caption = r;
  Canvas.Draw_Text(item.Caption(), caption, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (item.Notes.isEmpty()) return;
  // Measured while the caption font is still set, so the notes start one caption line lower
  // whatever their own font is.
  r.Top += Canvas.Text_Height(QStringLiteral("gh"));
  Canvas.Font = FNotesFont;
  Canvas.Font_Color = color;
  THtmlDrawParams params;
  params.Images = images;
  params.URLColor = kNotesLinkColor;
  params.ShadowColor = kNotesShadowColor;
  params.WindowHandle = this;
  THtmlDrawResult result;
  DrawHtmlText(Canvas, item.Notes, r, params, result);
}

// ---- typing ----

void TZadDetailDropDown::focusInEvent(QFocusEvent* Event) {
  TZadCustomDropDown::focusInEvent(Event);
  // The popup giving the focus back is no new visit to the edit.
  if (!DroppedDown()) FCompletion.SetOldValue(Text());
}

void TZadDetailDropDown::HandleTextChange() {
  TZadCustomDropDown::HandleTextChange();
  // Only typing completes: a text written by the program or by the
  // completion itself stays as written.
  if (!FTyping || FCompleting) return;
  if (FCompletion.WorkMode()) Complete_Typed_Text();
  // Free text over a chosen entry names none of them any more.
  if (FItemIndex >= 0 && FItemIndex < FItems.Count() &&
      text().compare(FItems.GetItem(FItemIndex)->Caption(), MatchCase() ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
    FItemIndex = -1;
}

void TZadDetailDropDown::Complete_Typed_Text() {
  SetModified(FCompletion.Modified(Text()));
  const TypeCompletion::Result r = FCompletion.TextChanged(text(), cursorPosition(), FItems.Captions());
  if (r.What == TypeCompletion::Result::None) return;
  // The rewrites below change the text again while FTyping is still set; this flag keeps
  // HandleTextChange from completing a second time.
  FCompleting = true;
  if (r.What == TypeCompletion::Result::Completed) {
    // Assigned directly, because SetItemIndex would fire OnSelect and select the whole caption,
    // including the part already typed.
    FItemIndex = r.Index;
    SetText(r.Text);
    // The negative length selects backwards from the end and leaves the caret after the typed
    // part. For "Be" completed to "Berlin" the call is setSelection(6, -4): "rlin" is selected,
    // the caret stands at 2 and the next letter replaces the proposal.
    setSelection(int(r.Text.size()), r.Caret - int(r.Text.size()));
    // The open list shows the entry the typing reached, quietly.
    if (DroppedDown() && FItemSelector && FItemSelector->Items().Count() == FItems.Count()) {
      FItemSelector->OnItemSelect = nullptr;
      FItemSelector->SetItemIndex(r.Index);
      FItemSelector->OnItemSelect = [this](QWidget*) { SelectorItemSelect(); };
    }
  } else {
    if (text() != r.Text) setText(r.Text);
    // Set after the text, since setText moves the caret to the end.
    setCursorPosition(r.Caret);
  }
  // The text as it now stands counts, as in the change notice the rewrite
  // itself sends.
  SetModified(FCompletion.Modified(Text()));
  FCompleting = false;
}

// Returns true only for paging and arrow keys while the list is open; keyPressEvent then stops
// there. Home, End and characters act on the list and still go on to the edit.
bool TZadDetailDropDown::Handle_List_Key(int Key, Qt::KeyboardModifiers Shift) {
  const bool open = DroppedDown() && FItemSelector;
  // A move in the list reports back through SelectorItemSelect, which would otherwise close the
  // popup at the first arrow key.
  FInternalCall = true;
  switch (Key) {
    case Qt::Key_PageUp:
      List_Page(-1);
      break;
    case Qt::Key_PageDown:
      List_Page(1);
      break;
    case Qt::Key_End:
      if (open)
        FItemSelector->SelectLast();
      else if (!EditorEnabled())
        SelectLast();
      break;
    case Qt::Key_Home:
      if (open)
        FItemSelector->SelectFirst();
      else if (!EditorEnabled())
        SelectFirst();
      break;
    case Qt::Key_Left:
      if (open && !EditorEnabled()) FItemSelector->SelectPrevious();
      break;
    case Qt::Key_Right:
      if (open && !EditorEnabled()) FItemSelector->SelectNext();
      break;
    case Qt::Key_Up:
      if (open) {
        const int index = FItemSelector->ItemIndex();
        const int target = index < 0 ? 0 : index - 1;
        if (target >= 0) Move_Selector_To(target);
        update();
      } else {
        SelectPrevious();
      }
      break;
    case Qt::Key_Down:
      if (open) {
        const int index = FItemSelector->ItemIndex();
        Move_Selector_To(index < 0 ? 0 : index + 1);
        update();
      } else {
        SelectNext();
      }
      break;
    default:
      // With typing on, the completion finds the entry: a look-up would put
      // the caption found so far into the edit for the typed character to
      // replace, so that quick typing kept only its last letter. A press
      // without a key code carries the character of a press relayed from
      // the popup, which came before it.
      if (!(Shift & Qt::ControlModifier) && Key != 0 && FItemSelector && !EditorEnabled()) {
        Sync_Selector();
        // Each key is added to the search text, and the look-up uses all of it rather than the
        // last character alone.
        const QString& search = FCurSearch.Add(Key);
        if (FItemSelector->LookupItem(search)) FItemSelector->ScrollItemInView(FItemSelector->ItemIndex());
      }
      break;
  }
  FInternalCall = false;
  return open && Is_List_Move_Key(Key);
}

// Out-of-range targets are ignored, so callers may pass index + 1 at the last entry or index - 1
// at the first, and the choice stays where it is.
void TZadDetailDropDown::Move_Selector_To(int Index) {
  if (Index < 0 || Index >= FItemSelector->Items().Count()) return;
  FItemSelector->SetItemIndex(Index);
}

void TZadDetailDropDown::Sync_Selector() {
  // Closed, the list may lag behind the items and the choice (it is filled
  // when the popup opens); open, it was brought up to date then.
  if (!DroppedDown() || FItemSelector->Items().Count() != FItems.Count()) UpdateItemSelector();
}

void TZadDetailDropDown::List_Page(int Direction) {
  if (!FItemSelector) return;
  Sync_Selector();
  const int visible = FItemSelector->GetVisibleItemCount();
  if (visible <= 0) return;
  const int index = FItemSelector->ItemIndex();
  // A page is the number of visible entries, cut off at both ends. With 10 entries, 5 visible and
  // entry 7 chosen, page down gives min(12, 9) = 9 and page up gives 2.
  if (Direction < 0)
    Move_Selector_To(std::max(0, index - visible));
  else
    Move_Selector_To(std::min(index + visible, FItemSelector->Items().Count() - 1));
}

void TZadDetailDropDown::keyPressEvent(QKeyEvent* Event) {
  const int key = Event->key();
  const Qt::KeyboardModifiers shift = Event->modifiers();
  const bool alt = shift & Qt::AltModifier;
  // Alt with an arrow opens and closes the popup, as in every drop-down.
  if (isEnabled() && !alt && Handle_List_Key(key, shift)) {
    Event->accept();
    return;
  }
  // Without items there is nothing to complete or match, so the key goes to the base class with
  // FTyping unset.
  if (FItems.Count() == 0) {
    TZadCustomDropDown::keyPressEvent(Event);
    return;
  }
  if (Is_Enter(key)) {
    const int index = FItems.IndexOf(Text());
    if (index >= 0) {
      SetText(FItems.GetItem(index)->Caption());
      SetItemIndex(index);
    }
  } else if (key != 0) {
    // The completion learns the key before the base class changes the text, because
    // HandleTextChange consults it during that change.
    FCompletion.KeyDown(key);
  }
  FTyping = true;
  TZadCustomDropDown::keyPressEvent(Event);
  FTyping = false;
  if (key == Qt::Key_Escape) {
    // Looked up after the base class has handled Escape, on the text as it then stands. A text
    // that equals no caption leaves the index alone.
    const int index = FItems.IndexOf(Text());
    if (index >= 0) SetItemIndex(index);
  }
}

void TZadDetailDropDown::keyReleaseEvent(QKeyEvent* Event) {
  TZadCustomDropDown::keyReleaseEvent(Event);
  const int index = FCompletion.KeyReleased();
  // A negative result must not reach SetItemIndex, where -1 would empty the edit.
  if (index >= 0) SetItemIndex(index);
}

// ---- wheel ----

void TZadDetailDropDown::MouseWheelDownAction() {
  TZadCustomDropDown::MouseWheelDownAction();
  if (DroppedDown() && FItemSelector) {
    // As with keys, a wheel step moves the list's choice and the edit with it but leaves the popup
    // open. When closed, the wheel steps the edit's own choice.
    FInternalCall = true;
    const int index = FItemSelector->ItemIndex();
    Move_Selector_To(index < 0 ? 0 : index + 1);
    FInternalCall = false;
    update();
  } else {
    SelectNext();
  }
}

void TZadDetailDropDown::MouseWheelUpAction() {
  TZadCustomDropDown::MouseWheelUpAction();
  if (DroppedDown() && FItemSelector) {
    FInternalCall = true;
    const int index = FItemSelector->ItemIndex();
    // At entry 0 the target is -1, which Move_Selector_To refuses, so the wheel never clears the
    // choice.
    Move_Selector_To(index < 0 ? 0 : index - 1);
    FInternalCall = false;
    update();
  } else {
    SelectPrevious();
  }
}
