/*
 * Shows the chosen item's picture in the edit area and offers the items as a panel of pictures in
 * the popup. FItems is the master list and FItemIndex the choice; the popup's selector works on a
 * copy, which UpdateItemSelector refills at each opening and Sync_Selector refreshes before some
 * keys and closed wheel steps. A move in the selector comes back through OnItemSelect to
 * SelectorItemSelect, which sets FItemIndex and closes the popup. Code that moves the selector for
 * keys or the wheel sets FInternalCall around the move, so the choice changes but the popup stays
 * as it is.
 */
#include "dropdowns/imagepicker/zad_image_picker_drop_down.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/imagepicker/image_folder.h"
#include "dropdowns/selector/zad_custom_item_selector.h"

namespace {

bool Is_Enter(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

}  // namespace

TZadImagePickerDropDown::TZadImagePickerDropDown(QWidget* AOwner) : TZadCustomDropDown(AOwner), FItemAppearance(this) {
  FItems.OnChange = [](TImageItems*) {};
}

TZadImagePickerDropDown::~TZadImagePickerDropDown() {
  // DoDropDownFormDestroy reads this and leaves FItemSelector alone during teardown.
  FDestroying = true;
  FCurSearch.Clear();
}

void TZadImagePickerDropDown::Finish_Construction() {
  // With the editor off, Left and Right are free to step through the items in the open popup.
  SetEditorEnabled(false);
  SetDropDownEnabled(true);
  setCursor(Qt::ArrowCursor);
}

// ---- items ----

void TZadImagePickerDropDown::AddImagesFromImageList() {
  if (!Images()) return;
  for (int i = 0; i < int(Images()->size()); ++i) FItems.Add()->SetImageIndex(i);
}

void TZadImagePickerDropDown::AddImagesFromFolder(const QString& AFolder, bool SetImageCaption) {
  const Folder_Mask where = Split_Folder_Mask(AFolder);
  const QDir folder(where.Folder);
  for (const QString& name : Files_Matching(where.Folder, where.Mask)) {
    TImageItem* item = FItems.Add();
    const QImage picture = Load_Item_Picture(folder.filePath(name));
    if (picture.isNull()) continue;
    item->SetImage(picture);
    if (SetImageCaption) item->SetCaption(name);
  }
}

// ---- selection ----

void TZadImagePickerDropDown::SetItemIndex(int Value) {
  // Anything below -1 counts as -1, no choice. An unchanged index or one past the items does
  // nothing; a real change repaints, then fires OnChange before OnSelect.
  Value = std::max(Value, -1);
  if (Value == FItemIndex || Value >= FItems.Count()) return;
  FItemIndex = Value;
  update();
  if (OnChange) OnChange(this);
  if (OnSelect) OnSelect(this);
}

int TZadImagePickerDropDown::ImageIndex() const {
  return FItemIndex >= 0 && FItemIndex < FItems.Count() ? FItems.Items(FItemIndex)->ImageIndex() : -1;
}

void TZadImagePickerDropDown::SetImageIndex(int Value) {
  // With duplicate image indexes the first item wins; without a match the choice is cleared.
  for (int i = 0; i < FItems.Count(); ++i)
    if (FItems.Items(i)->ImageIndex() == Value) {
      SetItemIndex(i);
      return;
    }
  SetItemIndex(-1);
}

void TZadImagePickerDropDown::SelectFirst() {
  if (FItems.Count() > 0) SetItemIndex(0);
}

void TZadImagePickerDropDown::SelectLast() {
  if (FItems.Count() > 0) SetItemIndex(FItems.Count() - 1);
}

void TZadImagePickerDropDown::SelectNext() {
  if (FItems.Count() == 0) return;
  // Without a choice the step lands on item 0. On the last item the target equals the count and
  // nothing moves, so there is no wrap-around.
  const int target = FItemIndex < 0 ? 0 : FItemIndex + 1;
  if (target < FItems.Count()) SetItemIndex(target);
}

void TZadImagePickerDropDown::SelectPrevious() {
  if (FItems.Count() == 0) return;
  // Without a choice this also lands on item 0. From item 0 the target is -1, which is dropped
  // here because SetItemIndex would take it as clearing the choice.
  const int target = FItemIndex < 0 ? 0 : FItemIndex - 1;
  if (target >= 0) SetItemIndex(target);
}

// ---- styles ----

void TZadImagePickerDropDown::SetComponentStyle(TDUDStyle AStyle) {
  TZadCustomDropDown::SetComponentStyle(AStyle);
  SetItemAppearanceStyle(&FItemAppearance, AStyle);
}

void TZadImagePickerDropDown::SetSelectionColorStyle(TSelectionColorStyle AStyle) {
  TZadCustomDropDown::SetSelectionColorStyle(AStyle);
  if (FItemSelector) FItemSelector->ItemAppearance().SetColorStyle(AStyle);
}

// ---- popup ----

void TZadImagePickerDropDown::CreateDropDownForm() {
  TZadCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  // One selector serves all openings until DoDropDownFormDestroy clears the pointer.
  if (!FItemSelector) {
    FItemSelector = New_Popup_Selector(DropDownForm());
    FItemSelector->SetSelectorType(stImage);
    FItemSelector->move(0, 0);
    FItemSelector->resize(FItemSelector->width(), 150);
  }
  FItemSelector->SetColor(DropDownColor());
  FItemSelector->UpdateSelectorPanel();
  SetControl(FItemSelector);
}

void TZadImagePickerDropDown::CopyItemsToSelector() {
  TSelectorItems& items = FItemSelector->Items();
  items.Clear();
  for (int i = 0; i < FItems.Count(); ++i) {
    const TImageItem& source = *FItems.Items(i);
    TSelectorItem* item = items.Add();
    item->SetCaption(source.Caption());
    item->SetImage(source.Image());
    item->SetImageIndex(source.ImageIndex());
    item->Hint = source.Hint;
  }
}

void TZadImagePickerDropDown::UpdateItemSelector() {
  if (!FItemSelector) return;
  // The handler is off during the refill, so that setting the index below is not taken for a
  // choice that closes the popup.
  FItemSelector->OnItemSelect = nullptr;
  FItemSelector->SetColumns(FColumns);
  FItemSelector->SetImages(Images());
  FItemSelector->SetItemLayout(FLayout);
  FItemSelector->SetColor(DropDownColor());
  FItemSelector->SetItemAppearance(FItemAppearance);
  CopyItemsToSelector();
  FItemSelector->UpdateSelectorPanel();
  FItemSelector->SetItemIndex(FItemIndex);
  FItemSelector->OnItemSelect = [this](QWidget*) { SelectorItemSelect(); };
}

void TZadImagePickerDropDown::Sync_Selector() {
  if (!FItemSelector) return;
  // A closed popup's selector may lag behind FItemIndex, since SelectNext and the like bypass it,
  // so it is refilled each time. An open one is refilled only when the item counts differ.
  if (!DroppedDown() || FItemSelector->Items().Count() != FItems.Count()) UpdateItemSelector();
}

void TZadImagePickerDropDown::DoBeforeDropDown() {
  TZadCustomDropDown::DoBeforeDropDown();
  UpdateItemSelector();
  if (FItemSelector) {
    if (OnDrawItem)
      FItemSelector->OnDrawItem = [this](QWidget*, TCanvas& Canvas, const TRect& R, int Index) {
        OnDrawItem(this, Canvas, R, Index);
      };
    else
      FItemSelector->OnDrawItem = nullptr;
  }
  // The choice to return to if the popup is cancelled.
  FOldItemIndex = FItemIndex;
}

void TZadImagePickerDropDown::AdaptDropDownSize() {
  if (!FItemSelector) {
    TZadCustomDropDown::AdaptDropDownSize();
    return;
  }
  Adapt_Selector_Popup_Size(FItemSelector, FItemSelector->GetSelectorPanelSize());
}

void TZadImagePickerDropDown::DoHideDropDown(bool CancelChanges) {
  // Read before the base class hides the form, as afterwards it would no longer count as open.
  const bool open = DropDownForm() && DropDownForm()->isVisible();
  TZadCustomDropDown::DoHideDropDown(CancelChanges);
  // Moves inside the popup have already changed the choice: opened on item 2 and moved to 5, a
  // cancel sets 2 again and fires the change events once more.
  if (CancelChanges && open && FItemSelector) SetItemIndex(FOldItemIndex);
}

void TZadImagePickerDropDown::DoDropDownFormDestroy() {
  TZadCustomDropDown::DoDropDownFormDestroy();
  if (!FDestroying) FItemSelector = nullptr;
}

void TZadImagePickerDropDown::SelectorItemSelect() {
  SetItemIndex(FItemSelector->ItemIndex());
  if (!FInternalCall) DoHideDropDown(false);
}

void TZadImagePickerDropDown::MoveSelectorTo(int Index) {
  // A target outside the items is refused, not clamped, so an arrow step past the edge leaves the
  // choice where it is.
  if (!FItemSelector || Index < 0 || Index >= FItemSelector->Items().Count()) return;
  FInternalCall = true;
  FItemSelector->SetItemIndex(Index);
  FItemSelector->ScrollItemInView(Index);
  FInternalCall = false;
}

// ---- keys ----

void TZadImagePickerDropDown::keyPressEvent(QKeyEvent* Event) {
  const int key = Event->key();
  const Qt::KeyboardModifiers shift = Event->modifiers();
  bool enter_taken = false;
  // Enter on a hot item chooses it and bypasses the base class. The flag also stops
  // Handle_List_Key from firing OnSelect for the same press.
  if (isEnabled() && DroppedDown() && Is_Enter(key) && FItemSelector && FItemSelector->ItemHot() >= 0) {
    FItemSelector->SetItemIndex(FItemSelector->ItemHot());
    enter_taken = true;
  }
  if (enter_taken)
    Event->accept();
  else
    TZadCustomDropDown::keyPressEvent(Event);
  if (isEnabled() && !(shift & Qt::AltModifier)) Handle_List_Key(key, shift, enter_taken);
}

void TZadImagePickerDropDown::Handle_List_Key(int Key, Qt::KeyboardModifiers Shift, bool EnterTaken) {
  // Evaluated after the base class has handled the key, so a popup it opened or closed counts in
  // its new state.
  const bool open = DroppedDown() && FItemSelector;
  switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!EnterTaken && OnSelect) OnSelect(this);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      if (!FItemSelector) break;
      Sync_Selector();
      const int visible = FItemSelector->GetVisibleItemCount();
      if (visible < 1) break;
      const int index = FItemSelector->ItemIndex();
      // A page is the number of visible items: from item 7 with 4 visible, PageUp goes to 3 and
      // PageDown to 11, or to 9 when there are ten items.
      if (Key == Qt::Key_PageUp)
        MoveSelectorTo(std::max(0, index - visible));
      else
        MoveSelectorTo(std::min(index + visible, FItemSelector->Items().Count() - 1));
      break;
    }
    case Qt::Key_End:
    case Qt::Key_Home:
      if (open) {
        FInternalCall = true;
        if (Key == Qt::Key_End)
          FItemSelector->SelectLast();
        else
          FItemSelector->SelectFirst();
        FInternalCall = false;
      } else if (Key == Qt::Key_End) {
        SelectLast();
      } else {
        SelectFirst();
      }
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (open && !EditorEnabled()) {
        FInternalCall = true;
        if (Key == Qt::Key_Left)
          FItemSelector->SelectPrevious();
        else
          FItemSelector->SelectNext();
        FInternalCall = false;
      }
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (open) {
        const int index = FItemSelector->ItemIndex();
        // One row holds FColumns items: with 4 columns, Down from item 5 goes to 9 and Up to 1. Up
        // from item 2 gives -2, which MoveSelectorTo refuses.
        const int step = Key == Qt::Key_Up ? -FColumns : FColumns;
        MoveSelectorTo(index < 0 ? 0 : index + step);
      } else if (Key == Qt::Key_Up) {
        SelectPrevious();
      } else {
        SelectNext();
      }
      break;
    default:
      // A press without a key code carries the character of a press
      // relayed from the popup, which came before it.
      if (!(Shift & Qt::ControlModifier) && Key != 0 && FItemSelector) {
        Sync_Selector();
        // Each key extends the running search text, and a match is scrolled into view.
        const QString& search = FCurSearch.Add(Key);
        FInternalCall = true;
        if (FItemSelector->LookupItem(search)) FItemSelector->ScrollItemInView(FItemSelector->ItemIndex());
        FInternalCall = false;
      }
      break;
  }
}

// ---- wheel ----

void TZadImagePickerDropDown::MouseWheelDownAction() {
  TZadCustomDropDown::MouseWheelDownAction();
  if (!isEnabled() || isReadOnly() || !FItemSelector) return;
  if (DroppedDown()) {
    // In the open popup the wheel moves only the hot item; the choice waits for Enter or a click.
    FItemSelector->HotNext();
    return;
  }
  // The refill puts the selector on FItemIndex first, so the step starts from the current choice
  // and returns through SelectorItemSelect.
  Sync_Selector();
  FInternalCall = true;
  FItemSelector->SelectNext();
  FInternalCall = false;
}

void TZadImagePickerDropDown::MouseWheelUpAction() {
  TZadCustomDropDown::MouseWheelUpAction();
  if (!isEnabled() || isReadOnly() || !FItemSelector) return;
  if (DroppedDown()) {
    FItemSelector->HotPrevious();
    return;
  }
  Sync_Selector();
  FInternalCall = true;
  FItemSelector->SelectPrevious();
  FInternalCall = false;
}

// ---- painting ----

void TZadImagePickerDropDown::PaintEditContent(QPainter& Painter) {
  // The picture stands for the choice: a text the edit holds (the grid
  // writes the caption into it) would show under it and lag behind a move.
  // The focus shows as the highlight behind the picture.
  TCanvas canvas(Painter);
  TRect r = GetEditRect();
  // Keeps the fill clear of the drop-down button.
  r.Right = std::min(r.Right, width() - DropDownButtonWidth() - 1);
  const bool focus = hasFocus() && FocusDraw();
  canvas.Brush.Color = From_QColor(palette().color(focus ? QPalette::Highlight : QPalette::Base));
  canvas.Fill_Rect(r);
  PaintSelectedImage(Painter);
}

void TZadImagePickerDropDown::PaintSelectedImage(QPainter& Painter) {
  TCanvas canvas(Painter);
  const TRect r = GetEditRect();
  // A handler replaces the whole drawing and is called even when nothing is chosen.
  if (OnDrawSelectedImage) {
    OnDrawSelectedImage(this, canvas, r);
    return;
  }
  if (FItemIndex < 0 || FItemIndex >= FItems.Count()) return;
  const TImageItem& item = *FItems.Items(FItemIndex);
  // The item's own picture takes precedence; the image list is used only when that is null and the
  // index lies within the list.
  QImage picture = item.Image();
  const TDropDownImages* images = Images();
  if (picture.isNull() && images && item.ImageIndex() >= 0 && item.ImageIndex() < int(images->size()))
    picture = (*images)[size_t(item.ImageIndex())];
  if (picture.isNull()) return;
  // Centred without scaling: a picture 40 wide in a 100 wide area starts 30 in, while one 120 wide
  // starts at -10 and overhangs both sides.
  const int left = r.Left + (r.Width() - picture.width()) / 2;
  const int top = r.Top + (r.Height() - picture.height()) / 2;
  Painter.drawImage(left, top, picture);
}
