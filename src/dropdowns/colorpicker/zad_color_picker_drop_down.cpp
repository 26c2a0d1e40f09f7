/*
 * Shows the current colour in the edit and lets the user change it through a popup that holds one
 * of four controls, picked by FColorSelectionStyle. Prepare_Style creates, fills and shows that
 * control before the popup opens; its callback hands the choice back through SetItemIndex or
 * Take_Panel_Color, which fire OnSelect, and then closes the popup. FSelectedColor is the value
 * itself, and FItemIndex the entry of FColors that goes with it, or -1. Keys and the closed wheel
 * drive the list and the box grid with FInternalCall set, so that a move does not close the popup.
 * The FOld values hold what a cancel restores.
 */
#include "dropdowns/colorpicker/zad_color_picker_drop_down.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "dropdowns/colorpicker/custom_color_selector.h"
#include "dropdowns/colorpicker/zad_color_cube_panel.h"
#include "dropdowns/colorpicker/zad_color_spectrum_panel.h"
#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/selector/zad_custom_item_selector.h"

namespace {

struct Named_Color {
  const char* Caption;
  TColor Color;
};

// The order here is the order of the list, so in an empty FColors Black becomes entry 0 and White
// entry 15.
constexpr Named_Color kDefaultColors[] = {
    {"Black", clBlack},   {"Maroon", clMaroon},   {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple},   {"Teal", clTeal},   {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},         {"Lime", clLime},   {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},   {"White", clWhite},
};

// Qt reports the main key as Key_Return and the one on the keypad as Key_Enter.
bool Is_Enter(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

}  // namespace

TZadColorPickerDropDown::TZadColorPickerDropDown(QWidget* AOwner) : TZadCustomDropDown(AOwner) {
  // Changes to the colours do not touch the list at once; Sync_List and Prepare_Style bring it up
  // to date when it is needed.
  FColors.OnChange = [](TColorItems*) {};
  FKeyTimer.setSingleShot(true);
  FKeyTimer.setInterval(500);
  connect(&FKeyTimer, &QTimer::timeout, this, [this] { KeyTimerExpired(); });
}

TZadColorPickerDropDown::~TZadColorPickerDropDown() {
  // Set first, so that a DoDropDownFormDestroy arriving during the teardown leaves the popup
  // pointers alone.
  FDestroying = true;
  FKeyTimer.stop();
}

// The constructor does not call this, so a new picker lacks these defaults until someone does.
void TZadColorPickerDropDown::Finish_Construction() {
  SetEditorEnabled(false);
  SetDropDownEnabled(true);
  SetDropDownHeight(200);
  DropDownHeader().SetVisible(false);
  DropDownFooter().SetVisible(false);
  setCursor(Qt::ArrowCursor);
}

// Appends without clearing, so a second call adds the 16 colours again.
void TZadColorPickerDropDown::AddDefaultColors() {
  for (const Named_Color& c : kDefaultColors) {
    TColorItem* item = FColors.Add();
    item->SetCaption(QLatin1String(c.Caption));
    item->SetColor(c.Color);
  }
}

// ---- selection ----

void TZadColorPickerDropDown::SetItemIndex(int Value) {
  // An index past the end is ignored without firing OnSelect. A negative one clears the entry but
  // leaves FSelectedColor as it is, and OnSelect fires for it as well as for an unchanged index.
  if (Value >= FColors.Count()) return;
  FItemIndex = Value < 0 ? -1 : Value;
  if (FItemIndex >= 0) FSelectedColor = FColors.GetItem(FItemIndex)->Color();
  update();
  if (OnSelect) OnSelect(this);
}

void TZadColorPickerDropDown::SetSelectedColor(TColor Value) {
  if (FSelectedColor == Value) return;
  // Stored before the lookup because SetItemIndex(-1) does not touch the colour. OnSelect fires
  // once, from SetItemIndex.
  FSelectedColor = Value;
  // A colour no entry has leaves no entry selected: the edit must not go on
  // naming the colour it had.
  SetItemIndex(FColors.IndexOfColor(Value));
  update();
}

void TZadColorPickerDropDown::SetColorValueText(TColorValueText Value) {
  if (FColorValueText == Value) return;
  FColorValueText = Value;
  update();
}

void TZadColorPickerDropDown::SetShowText(bool Value) {
  if (FShowText == Value) return;
  FShowText = Value;
  update();
}

QString TZadColorPickerDropDown::GetSelectedColorText() const {
  // The index is checked against the count again, as entries may have been removed since it was
  // set. Without a valid entry the colour itself is put into words.
  if (FColorSelectionStyle == csList && FItemIndex >= 0 && FItemIndex < FColors.Count())
    return FColors.GetItem(FItemIndex)->Caption();
  return Color_Value_Text(FSelectedColor, FColorValueText);
}

// ---- styles ----

void TZadColorPickerDropDown::SetComponentStyle(TDUDStyle AStyle) {
  TZadCustomDropDown::SetComponentStyle(AStyle);
  // The appearance is only changed here; UpdateItemSelector hands it to the list.
  SetItemAppearanceStyle(&FItemAppearance, AStyle);
}

void TZadColorPickerDropDown::SetSelectionColorStyle(TSelectionColorStyle AStyle) {
  TZadCustomDropDown::SetSelectionColorStyle(AStyle);
  FItemAppearance.SetColorStyle(AStyle);
}

void TZadColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle Value) {
  if (FColorSelectionStyle == Value) return;
  FColorSelectionStyle = Value;
  // A size dragged for the other selector does not fit this one.
  Forget_User_Drop_Down_Size();
  // Without a popup form there is nothing to rebuild, and Prepare_Style does the work at the next
  // opening.
  if (!DropDownForm()) return;
  // Has to come before the sizing below, which measures the control this call installs.
  Prepare_Style();
  // After a switch, a cancel goes back to the colour held at the switch.
  FOldSelectedColor = FSelectedColor;
  if (FColorSelectionStyle == csList)
    Size_List_Popup();
  else
    Size_Panel_Popup();
  DropDownForm()->update();
}

// ---- popup controls ----

void TZadColorPickerDropDown::CreateDropDownForm() {
  TZadCustomDropDown::CreateDropDownForm();
  // The controls are created with the form as their owner, so without a form none is made. Just
  // the current style's control is made here; Prepare_Style adds others when the style changes.
  if (!DropDownForm()) return;
  switch (FColorSelectionStyle) {
    case csList:
      CreateItemSelector();
      break;
    case csDiscrete:
      CreateColorSelector();
      break;
    case csColorCube:
      CreateCubePanel();
      break;
    case csSpectrum:
      CreateSpectrumPanel();
      break;
  }
}

void TZadColorPickerDropDown::CreateItemSelector() {
  // The selector is made once per form, while the steps below run on each call and put a reused
  // one back in place.
  if (!FItemSelector) {
    FItemSelector = New_Popup_Selector(DropDownForm());
    FItemSelector->OnItemSelect = [this](QWidget*) { SelectorItemSelect(); };
  }
  FItemSelector->SetSelectorType(stColor);
  FItemSelector->move(0, 0);
  FItemSelector->resize(FItemSelector->width(), 150);
  FItemSelector->SetColor(DropDownColor());
  FItemSelector->UpdateSelectorPanel();
  SetControl(FItemSelector);
}

void TZadColorPickerDropDown::CreateColorSelector() {
  if (!FColorSelector) {
    FColorSelector = new TCustomColorSelector(DropDownForm());
    // Done only for a new selector, as the boxes would otherwise double with each opening.
    FColorSelector->AddDefaultColorBoxes();
  }
  FColorSelector->move(0, 0);
  FColorSelector->SetColor(DropDownColor());
  FColorSelector->UpdateBoxLayout();
  SetControl(FColorSelector);
}

// Leaves the size and the OnSelect handler to Prepare_Style.
void TZadColorPickerDropDown::CreateCubePanel() {
  if (!FColorCubePanel) FColorCubePanel = new TZadColorCubePanel(DropDownForm());
  FColorCubePanel->move(0, 0);
  FColorCubePanel->SetColor(DropDownColor());
  SetControl(FColorCubePanel);
}

void TZadColorPickerDropDown::CreateSpectrumPanel() {
  if (!FSpectrumPanel) FSpectrumPanel = new TZadColorSpectrumPanel(DropDownForm());
  FSpectrumPanel->move(0, 0);
  FSpectrumPanel->SetColor(DropDownColor());
  SetControl(FSpectrumPanel);
}

void TZadColorPickerDropDown::Sync_Color_Selector() {
  // Told quietly: showing the picker's colour is no choice.
  FColorSelector->OnItemSelect = nullptr;
  // Finding a box fires OnItemSelect; with the handler attached, that would drop the entry, fire
  // the picker's OnSelect and close the popup.
  FColorSelector->SetSelectedColor(FSelectedColor);
  // A new selector gets its handler here for the first time, since CreateColorSelector attaches
  // none.
  FColorSelector->OnItemSelect = [this](QWidget*) { ColorSelectorSelect(); };
}

// Entry i of the list stands for entry i of FColors. SelectorItemSelect relies on that when it
// passes the list's index straight to SetItemIndex.
void TZadColorPickerDropDown::FillSelectorItems() {
  TSelectorItems& items = FItemSelector->Items();
  items.Clear();
  for (int i = 0; i < FColors.Count(); ++i) {
    const TColorItem& c = *FColors.GetItem(i);
    TSelectorItem* item = items.Add();
    item->SetCaption(c.Caption());
    item->SetColor(c.Color());
    item->Hint = c.Hint;
  }
}

void TZadColorPickerDropDown::UpdateItemSelector() {
  if (!FItemSelector) return;
  // Detached so that restoring the index below is not taken for a choice by the user.
  FItemSelector->OnItemSelect = nullptr;
  FItemSelector->SetColumns(FColumns);
  FItemSelector->SetImages(Images());
  FItemSelector->SetItemLayout(FLayout);
  FItemSelector->SetColor(DropDownColor());
  FillSelectorItems();
  FItemSelector->SetColorBoxHeight(FColorBoxHeight);
  FItemSelector->SetColorBoxWidth(FColorBoxWidth);
  FItemSelector->SetItemAppearance(FItemAppearance);
  FItemSelector->UpdateSelectorPanel();
  // Set after the refill, since the index refers to the new items.
  FItemSelector->SetItemIndex(FItemIndex);
  FItemSelector->OnItemSelect = [this](QWidget*) { SelectorItemSelect(); };
}

// Needs FItemSelector. An open list is rebuilt only when the counts differ, for example 16 items
// against 17 colours.
void TZadColorPickerDropDown::Sync_List() {
  // While the popup is closed the list may lag behind the colours and the
  // selection; the open list was brought up to date when it opened.
  if (!DroppedDown() || FItemSelector->Items().Count() != FColors.Count()) UpdateItemSelector();
}

// Controls not made yet are null and are passed over. Keep is not shown here; the caller does that
// once it is filled.
void TZadColorPickerDropDown::Hide_Others(QWidget* Keep) {
  QWidget* all[] = {FItemSelector, FColorSelector, FColorCubePanel, FSpectrumPanel};
  for (QWidget* w : all)
    if (w && w != Keep) w->hide();
}

// Each case runs in the same order: make the control, hide the others, bring it in line with the
// picker, then show it. The sizing of the popup depends on the control being shown by the end.
void TZadColorPickerDropDown::Prepare_Style() {
  switch (FColorSelectionStyle) {
    case csList:
      CreateItemSelector();
      Hide_Others(FItemSelector);
      UpdateItemSelector();
      // Whether a handler is set is checked only here, so one assigned while the popup is open
      // takes effect at the next call.
      if (OnDrawColor)
        FItemSelector->OnDrawItem = [this](QWidget*, TCanvas& Canvas, const TRect& R, int Index) {
          TRect r = R;
          OnDrawColor(this, Canvas, r, Index);
        };
      else
        FItemSelector->OnDrawItem = nullptr;
      FItemSelector->show();
      // Remembered for a cancel, which returns to this entry.
      FOldItemIndex = FItemIndex;
      break;
    case csDiscrete:
      CreateColorSelector();
      Hide_Others(FColorSelector);
      Sync_Color_Selector();
      FColorSelector->UpdateBoxLayout();
      FColorSelector->SetItemColorStyle(SelectionColorStyle());
      FColorSelector->show();
      break;
    case csColorCube:
      CreateCubePanel();
      Hide_Others(FColorCubePanel);
      FColorCubePanel->SetSelectedColor(FSelectedColor);
      FColorCubePanel->InitCubeCells();
      // The cube keeps its hot cell after the mouse leaves, so the one from the last opening is
      // cleared here. The selected cell stays valid, as InitCubeCells numbers the cells the same
      // way each time.
      FColorCubePanel->ResetPanel();
      FColorCubePanel->OnSelect = [this](QWidget*) { CubeSelect(); };
      FColorCubePanel->show();
      break;
    case csSpectrum:
      CreateSpectrumPanel();
      Hide_Others(FSpectrumPanel);
      FSpectrumPanel->SetSelectedColor(FSelectedColor);
      FSpectrumPanel->LayoutPanel();
      FSpectrumPanel->OnSelect = [this](QWidget*) { SpectrumSelect(); };
      FSpectrumPanel->show();
      break;
  }
}

void TZadColorPickerDropDown::DoBeforeDropDown() {
  TZadCustomDropDown::DoBeforeDropDown();
  Prepare_Style();
  // Nothing above changes FSelectedColor, so this is still the colour from before the popup
  // opened.
  FOldSelectedColor = FSelectedColor;
}

void TZadColorPickerDropDown::PlaceDropDownControl() {
  TZadCustomDropDown::PlaceDropDownControl();
  // A panel has one fixed size, so its popup gets no resizing.
  if (FColorSelectionStyle != csList && DropDownForm()) DropDownForm()->SetSizeable(false);
}

void TZadColorPickerDropDown::Size_Panel_Popup() {
  TDropDownForm* form = DropDownForm();
  if (!form) return;
  QWidget* c = Control();
  // isHidden() and not isVisible(): a control that was told to show inside a form still closed is
  // not visible yet, but its size already counts.
  const bool shown = c && !c->isHidden();
  const int border = DropDownBorderWidth();
  // For the 182 x 160 cube with a border of 1 and no header or footer, the form becomes 184 x 162.
  // Without a shown control it takes the width of the edit.
  const int w = shown ? c->width() + 2 * border : width();
  int h = 2 * border;
  if (DropDownHeader().Visible()) h += DropDownHeader().Height;
  if (DropDownFooter().Visible()) h += DropDownFooter().Height;
  if (shown) h += c->height();
  form->resize(w, h);
}

void TZadColorPickerDropDown::Size_List_Popup() {
  if (!FItemSelector) {
    TZadCustomDropDown::AdaptDropDownSize();
    return;
  }
  Adapt_Selector_Popup_Size(FItemSelector, FItemSelector->GetSelectorPanelSize());
}

void TZadColorPickerDropDown::AdaptDropDownSize() {
  if (FColorSelectionStyle == csList)
    Size_List_Popup();
  else
    Size_Panel_Popup();
}

void TZadColorPickerDropDown::DoHideDropDown(bool CancelChanges) {
  // Read before the base call, which may hide the form. A cancel with no open popup must not
  // restore values left from an earlier opening.
  const bool open = DropDownForm() && DropDownForm()->isVisible();
  TZadCustomDropDown::DoHideDropDown(CancelChanges);
  // The panels have a size of their own; none is dragged.
  if (FColorSelectionStyle != csList) Forget_User_Drop_Down_Size();
  if (!CancelChanges || !open) return;
  if (FColorSelectionStyle == csList) {
    // If entry 3 was selected at opening and the keys moved to 7, this goes back to 3 and fires
    // OnSelect again. The cube and the spectrum need no such step, since the picker takes their
    // colour only with the choice that closes the popup.
    SetItemIndex(FOldItemIndex);
    // A colour of no entry comes back too: ItemIndex -1 alone would keep the
    // colour the keys moved to.
    if (FOldItemIndex < 0) SetSelectedColor(FOldSelectedColor);
  } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
    SetSelectedColor(FOldSelectedColor);
    // The box grid still marks the box the keys moved to, so it is set back as well.
    Sync_Color_Selector();
  }
}

void TZadColorPickerDropDown::DoDropDownFormDestroy() {
  TZadCustomDropDown::DoDropDownFormDestroy();
  if (FDestroying) return;
  // The controls belong to the form that is going away. Cleared pointers make the Create methods
  // build new ones for the next form.
  FItemSelector = nullptr;
  FColorCubePanel = nullptr;
  FSpectrumPanel = nullptr;
  FColorSelector = nullptr;
}

// ---- choices ----

void TZadColorPickerDropDown::SelectorItemSelect() {
  SetItemIndex(FItemSelector->ItemIndex());
  // A click closes the popup, while moves by key or wheel set FInternalCall and leave it as it is.
  if (!FInternalCall) DoHideDropDown(false);
}

void TZadColorPickerDropDown::Take_Panel_Color(TColor Value) {
  // One choice, one OnSelect: the colour and "no entry" are taken together.
  FSelectedColor = Value;
  // No entry is marked even if FColors has this colour, so the edit describes it by value and not
  // by caption.
  FItemIndex = -1;
  update();
  if (OnSelect) OnSelect(this);
}

void TZadColorPickerDropDown::ColorSelectorSelect() {
  Take_Panel_Color(FColorSelector->SelectedColor());
  if (!FInternalCall) DoHideDropDown(false);
}

// Closes without asking FInternalCall, because no key or wheel action drives the cube.
void TZadColorPickerDropDown::CubeSelect() {
  Take_Panel_Color(FColorCubePanel->SelectedColor());
  DoHideDropDown(false);
}

void TZadColorPickerDropDown::SpectrumSelect() {
  Take_Panel_Color(FSpectrumPanel->SelectedColor());
  DoHideDropDown(false);
}

// ---- keys ----

void TZadColorPickerDropDown::keyPressEvent(QKeyEvent* Event) {
  const int key = Event->key();
  const Qt::KeyboardModifiers shift = Event->modifiers();
  // Enter on a hot item chooses that item. The base then does not see the key, and
  // Handle_Style_Key is told, so that OnSelect does not fire a second time.
  bool enter_taken = false;
  if (isEnabled() && DroppedDown() && Is_Enter(key)) {
    if (FColorSelectionStyle == csList && FItemSelector && FItemSelector->ItemHot() >= 0) {
      // FInternalCall is not set here, so the selector's callback closes the popup as it does for
      // a click.
      FItemSelector->SetItemIndex(FItemSelector->ItemHot());
      enter_taken = true;
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector && FColorSelector->ItemHot() >= 0) {
      FColorSelector->SetItemIndex(FColorSelector->ItemHot());
      enter_taken = true;
    }
  }
  if (enter_taken)
    Event->accept();
  else
    TZadCustomDropDown::keyPressEvent(Event);
  Handle_Style_Key(key, shift, enter_taken);
}

void TZadColorPickerDropDown::Handle_Style_Key(int Key, Qt::KeyboardModifiers Shift, bool EnterTaken) {
  // Combinations with Alt are left to the base class.
  if (!isEnabled() || (Shift & Qt::AltModifier)) return;
  // Read after the base has had the key, so if it opened or closed the popup, the new state
  // counts.
  const bool down = DroppedDown();
  if (FColorSelectionStyle == csDiscrete) {
    if (!FColorSelector) return;
    // A closed grid may lag behind the picker; the move has to start from the current colour.
    if (!down) Sync_Color_Selector();
    FInternalCall = true;
    FColorSelector->HandleKey(Key, EditorEnabled(), down);
    FInternalCall = false;
    // Enter with no hot box confirms the colour already held.
    if (Is_Enter(Key) && !EnterTaken && OnSelect) OnSelect(this);
    return;
  }
  if (FColorSelectionStyle != csList || !FItemSelector) return;
  FInternalCall = true;
  // With the popup down, the arrows, Home and End move the list, whose callback updates the
  // picker. With it closed, Up, Down, Home and End step through FColors directly, and Left and
  // Right do nothing.
  switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!EnterTaken && OnSelect) OnSelect(this);
      break;
    case Qt::Key_PageUp:
      List_Page(-1);
      break;
    case Qt::Key_PageDown:
      List_Page(1);
      break;
    case Qt::Key_End:
      if (down)
        FItemSelector->SelectLast();
      else
        SelectLastColor();
      break;
    case Qt::Key_Home:
      if (down)
        FItemSelector->SelectFirst();
      else
        SelectFirstColor();
      break;
    case Qt::Key_Left:
      if (down && !EditorEnabled()) FItemSelector->SelectPrevious();
      break;
    case Qt::Key_Right:
      if (down && !EditorEnabled()) FItemSelector->SelectNext();
      break;
    case Qt::Key_Up:
      if (down)
        List_Row(-1);
      else
        SelectPreviousColor();
      break;
    case Qt::Key_Down:
      if (down)
        List_Row(1);
      else
        SelectNextColor();
      break;
    default:
      // Ctrl combinations are commands and not text to search for.
      if (!(Shift & Qt::ControlModifier)) Type_Ahead(Key);
      break;
  }
  FInternalCall = false;
}

void TZadColorPickerDropDown::List_Page(int Direction) {
  Sync_List();
  const int visible = FItemSelector->GetVisibleItemCount();
  const int count = FItemSelector->Items().Count();
  int target = FItemSelector->ItemIndex() + Direction * visible;
  // Clamped to the ends: with 16 colours and 8 visible, Page Down from 12 gives 20 and lands on
  // 15, and Page Up from 3 lands on 0. In an empty list the check below turns down both
  // directions.
  target = Direction < 0 ? std::max(target, 0) : std::min(target, count - 1);
  if (visible > 0 && target >= 0 && target < count) {
    FItemSelector->SetItemIndex(target);
    FItemSelector->ScrollItemInView(target);
  }
}

void TZadColorPickerDropDown::List_Row(int Direction) {
  const int index = FItemSelector->ItemIndex();
  // With 4 columns, Down takes entry 5 to 9 and Up takes it to 1. A row beyond either end is
  // ignored, and with no selection either key goes to the first entry.
  const int target = index < 0 ? 0 : index + Direction * FColumns;
  if (target >= 0 && target < FItemSelector->Items().Count()) {
    FItemSelector->SetItemIndex(target);
    FItemSelector->ScrollItemInView(target);
  }
}

void TZadColorPickerDropDown::Type_Ahead(int Key) {
  // Only keys that stand for a character take part; Qt gives letters as
  // capitals.
  if (Key <= 0 || Key >= 0x01000000) return;
  // Without a SearchClock the time stays 0 and the timer alone ends a search.
  const uint32_t now = SearchClock ? SearchClock() : 0u;
  // The text lives 500 ms from its first character; a key after that starts
  // a new one even when the timer has not been served yet.
  if (!FCurSearch.isEmpty() && SearchClock && now - FSearchStart >= 500u) KeyTimerExpired();
  // Only the first character sets the start. After B at 0 ms, an L at 200 ms searches for BL, but
  // an L at 600 ms starts a new search.
  if (FCurSearch.isEmpty()) FSearchStart = now;
  FCurSearch += QChar(static_cast<char16_t>(Key));
  Sync_List();
  // The found entry is scrolled into view, as the other moves are.
  if (FItemSelector->LookupItem(FCurSearch)) FItemSelector->ScrollItemInView(FItemSelector->ItemIndex());
  // A running timer is not restarted, as that would count the 500 ms from the latest key and not
  // from the first.
  if (!FKeyTimer.isActive()) FKeyTimer.start();
}

void TZadColorPickerDropDown::KeyTimerExpired() {
  // Type_Ahead calls this too. A timeout still pending would otherwise cut short the text that
  // starts next.
  FKeyTimer.stop();
  FCurSearch.clear();
}

void TZadColorPickerDropDown::SelectFirstColor() {
  if (FColors.Count() > 0) SetItemIndex(0);
}

void TZadColorPickerDropDown::SelectLastColor() {
  // Without the check an empty list would give SetItemIndex(-1), which still fires OnSelect.
  if (FColors.Count() > 0) SetItemIndex(FColors.Count() - 1);
}

// With no entry selected, this and SelectPreviousColor both go to the first. At the ends they stay
// put, without wrapping and without firing OnSelect.
void TZadColorPickerDropDown::SelectNextColor() {
  if (FItemIndex < 0)
    SetItemIndex(0);
  else if (FItemIndex + 1 < FColors.Count())
    SetItemIndex(FItemIndex + 1);
}

void TZadColorPickerDropDown::SelectPreviousColor() {
  if (FItemIndex < 0)
    SetItemIndex(0);
  else if (FItemIndex - 1 >= 0)
    SetItemIndex(FItemIndex - 1);
}

// ---- wheel ----

void TZadColorPickerDropDown::MouseWheelDownAction() {
  TZadCustomDropDown::MouseWheelDownAction();
  if (!isEnabled() || isReadOnly()) return;
  if (FColorSelectionStyle == csList && FItemSelector) {
    // Over an open popup the wheel moves only the hot item, and the colour changes once Enter or a
    // click chooses it. With the popup closed each step changes the selection at once.
    if (DroppedDown()) {
      FItemSelector->HotNext();
    } else {
      Sync_List();
      FInternalCall = true;
      FItemSelector->SelectNext();
      FInternalCall = false;
    }
  } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
    if (DroppedDown()) {
      FColorSelector->HotNext();
    } else {
      // Starts the step from the picker's colour. If no box has it, the grid has no selection and
      // the step goes to box 0.
      Sync_Color_Selector();
      FInternalCall = true;
      FColorSelector->SelectNext();
      FInternalCall = false;
    }
  }
}

void TZadColorPickerDropDown::MouseWheelUpAction() {
  TZadCustomDropDown::MouseWheelUpAction();
  if (!isEnabled() || isReadOnly()) return;
  if (FColorSelectionStyle == csList && FItemSelector) {
    if (DroppedDown()) {
      FItemSelector->HotPrevious();
    } else {
      Sync_List();
      FInternalCall = true;
      FItemSelector->SelectPrevious();
      FInternalCall = false;
    }
  } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
    if (DroppedDown()) {
      FColorSelector->HotPrevious();
    } else {
      // If no box has the picker's colour, SelectPrevious finds nothing before -1 and the colour
      // stays; only the downward step enters the grid.
      Sync_Color_Selector();
      FInternalCall = true;
      FColorSelector->SelectPrevious();
      FInternalCall = false;
    }
  }
}

// ---- painting ----

void TZadColorPickerDropDown::PaintEditContent(QPainter& Painter) {
  // The base goes first, so that the colour box and its text lie on top of what it paints.
  TZadCustomDropDown::PaintEditContent(Painter);
  DrawSelectedColor(Painter);
}

void TZadColorPickerDropDown::paintEvent(QPaintEvent* Event) { TZadCustomDropDown::paintEvent(Event); }

void TZadColorPickerDropDown::DrawSelectedColor(QPainter& Painter) {
  TCanvas canvas(Painter);
  // The area inside the edit's edge and left of the drop-down button.
  const TRect c{1, 1, width() - DropDownButtonWidth() - 2, height() - 2};
  // A handler replaces the whole drawing and is called for clNone too.
  if (OnDrawSelectedColor) {
    OnDrawSelectedColor(this, canvas, c);
    return;
  }
  if (FSelectedColor == clNone) return;
  // Centred in the height: an edit 22 high with a box of 12 gives (22 - 12) / 2 + 1 = 6.
  const int top = (height() - FColorBoxHeight) / 2 + c.Top;
  const TRect s{c.Left + 4, top, c.Left + 4 + FColorBoxWidth, top + FColorBoxHeight};
  canvas.Pen.Color = clBlack;
  canvas.Brush.Color = FSelectedColor;
  canvas.Rectangle(s);
  if (!FShowText) return;
  canvas.Font = font();
  const bool focused = hasFocus();
  canvas.Font_Color = From_QColor(palette().color(QPalette::Text));
  // An edit that takes no typing shows its focus by highlighting the text.
  if (!EditorEnabled() && focused) canvas.Font_Color = clHighlightText;
  TRect t{s.Right + 4, c.Top, c.Right, c.Bottom};
  canvas.Brush.Color = focused ? clHighlight : From_QColor(palette().color(QPalette::Base));
  // A text too long for the space ends in an ellipsis, and an ampersand in a caption is drawn as
  // it stands.
  canvas.Draw_Text(GetSelectedColorText(), t, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}
