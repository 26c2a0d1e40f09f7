/*
 * Builds, lays out and paints the header and footer bars of a popup. SetZadDropDown has to come
 * first, since it stores the link and copies images and appearance; InitializeButtons then makes a
 * button for each item. The items are read live from the drop-down, while painting uses the bar's
 * own copy of the appearance. The base class drives creation, layout and painting; header and
 * footer supply the item source, the button area, the border and the click event.
 */
#include "dropdowns/bars/zad_drop_down_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "controls/popup_paint/draw_gradient_steps.h"
#include "controls/popup_paint/drop_down_colors.h"
#include "dropdowns/bars/zad_button.h"
#include "dropdowns/edit/zad_custom_drop_down.h"

TZadDropDownBar::TZadDropDownBar(QWidget* AOwner) : QWidget(AOwner) {}

TZadDropDownBar::~TZadDropDownBar() = default;

TZadCustomDropDown* TZadDropDownBar::ZadDropDown() const { return FZadDropDown; }

// The link is stored before Drop_Down_Appearance is asked, because the subclasses answer it from
// ZadDropDown(). Unlinking drops the images but leaves the copied appearance and the existing
// buttons alone.
void TZadDropDownBar::SetZadDropDown(TZadCustomDropDown* DropDown) {
  FZadDropDown = DropDown;
  if (!DropDown) {
    FImages = nullptr;
    return;
  }
  FImages = DropDown->Images();
  if (const TDropDownBarAppearance* source = Drop_Down_Appearance()) Appearance().Assign(*source);
}

void TZadDropDownBar::InitializeButtons() {
  if (FZadDropDown) CreateButtons();
}

// Rebuilds the row from scratch, so pointers taken from ButtonList earlier are dead afterwards.
// Does nothing without a drop-down, not even clearing the old row.
void TZadDropDownBar::CreateButtons() {
  if (!FZadDropDown) return;
  ClearButtons();
  const int h = GetButtonsRect().Height();
  for (int i = 0; i < Item_Count(); ++i) {
    const THeaderButton* item = Item(i);
    auto* button = new TZadButton(this);
    Setup_Button(button, i);
    button->SetAppearance(&FZadDropDown->ButtonAppearance());
    button->SetCaption(item->Caption());
    button->SetImages(FImages.get());
    button->SetImageIndex(item->ImageIndex);
    button->setEnabled(item->Enabled());
    // Measures caption or picture, so it runs after both are set. An item's own width or height
    // above 0 then replaces the measured one, and the height is cut to the button area: in a
    // header 24 high that is 24 - 3 - 2 = 19.
    button->AdjustButtonSize();
    int width = button->width(), height = button->height();
    if (item->Width() > 0) width = item->Width();
    if (item->Height() > 0) height = item->Height();
    button->resize(width, std::min(height, h));
    // The handler remembers the item's position, not the item, so reordering the items calls for
    // CreateButtons.
    button->OnClick = [this, i] { Button_Clicked(i); };
    button->show();
    FButtonList.Add(button);
  }
  ArrangeButtons();
}

// Deleting a button also takes it off the bar's Qt children, so it is not deleted again with the
// bar. The list is emptied last, as until then it holds dead pointers.
void TZadDropDownBar::ClearButtons() {
  for (int i = FButtonList.Count() - 1; i >= 0; --i) delete FButtonList.GetItemsEx(i);
  FButtonList.Clear();
}

// Places the buttons edge to edge in list order. With baRight the first one is the rightmost: in a
// header 200 wide the area ends at 198, so buttons 40 and 30 wide land at x = 158 and 128.
void TZadDropDownBar::ArrangeButtons() {
  if (FButtonList.Count() == 0) return;
  const TRect a = GetButtonsRect();
  int x = Appearance().ButtonAlignment == baRight ? a.Right : a.Left;
  for (int i = 0; i < FButtonList.Count(); ++i) {
    TZadButton* button = FButtonList.GetItemsEx(i);
    // Centres between 0 and the area's bottom, but never above its top: with Bottom 21 a button 10
    // high gets 5.
    const int top = std::max(a.Top, (a.Bottom - button->height()) / 2);
    if (Appearance().ButtonAlignment == baRight) {
      x -= button->width();
      button->move(x, top);
    } else {
      button->move(x, top);
      x += button->width();
    }
  }
}

// Refreshes the existing buttons in place and never adds or removes one; a changed number of items
// needs CreateButtons.
void TZadDropDownBar::UpdateButtons() {
  if (!FZadDropDown) return;
  for (int i = 0; i < FButtonList.Count(); ++i) {
    TZadButton* button = FButtonList.GetItemsEx(i);
    button->SetAppearance(&FZadDropDown->ButtonAppearance());
    button->SetImages(FImages.get());
    if (i < Item_Count()) {
      button->SetCaption(Item(i)->Caption());
      button->SetImageIndex(Item(i)->ImageIndex);
      button->setEnabled(Item(i)->Enabled());
    }
  }
  ArrangeButtons();
}

// The last button is the one nearest the caption in either alignment, so it alone sets the limit,
// with a gap of 2. If it sits at x = 128 on the right, the caption ends at 126.
TRect TZadDropDownBar::GetCaptionRect() const {
  if (FButtonList.Count() == 0) return {-1, -1, -1, -1};
  TRect r = GetButtonsRect();
  const TZadButton* last = FButtonList.Last();
  // With the buttons on the left the caption follows them instead of lying
  // under them.
  if (const_cast<TZadDropDownBar*>(this)->Appearance().ButtonAlignment == baLeft)
    r.Left = last->x() + last->width() + 2;
  else
    r.Right = last->x() - 2;
  return r;
}

void TZadDropDownBar::AppearanceChanged() {
  setVisible(Appearance().Visible());
  resize(width(), Appearance().Height);
}

bool TZadDropDownBar::Framed_By_Popup() const {
  return FZadDropDown && FZadDropDown->DropDownBorderWidth() > 0 && FZadDropDown->DropDownBorderColor() != clNone;
}

void TZadDropDownBar::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  ArrangeButtons();
}

void TZadDropDownBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  const TRect r{0, 0, width(), height()};
  // A handler takes over everything: border, picture, caption and size grip are skipped too.
  if (OnDrawBackGround) {
    OnDrawBackGround(this, canvas, r);
    return;
  }
  const TDropDownBarAppearance& a = Appearance();
  // No ColorTo means a flat fill; if Color is clNone as well, the background is left unpainted.
  if (a.ColorTo == clNone) {
    if (a.Color != clNone) {
      canvas.Brush.Style = TBrushStyle::bsSolid;
      canvas.Brush.Color = a.Color;
      canvas.Fill_Rect(r);
    }
  } else {
    Draw_Gradient_Steps(canvas, a.Color, a.ColorTo, 80, r, a.GradientHorizontal);
  }
  if (a.BorderColor != clNone && a.BorderWidth > 0) {
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = a.BorderWidth;
    canvas.Pen.Color = a.BorderColor;
    Draw_Border(canvas, r);
  }
  TRect t = r.Inflate(-a.BorderWidth, -a.BorderWidth);
  if (a.ImageIndex >= 0 && FImages && a.ImageIndex < static_cast<int>(FImages->size())) {
    const QImage& image = (*FImages)[static_cast<size_t>(a.ImageIndex)];
    painter.drawImage(QPoint(t.Left + 4, t.Top + (t.Height() - image.height()) / 2), image);
    // The picture starts 4 pixels in and the text follows 4 pixels after it, so a picture 16 wide
    // moves the text by 24.
    t.Left += image.width() + 8;
  }
  QString text = a.Caption;
  if (OnGetText) OnGetText(this, text);
  if (!text.isEmpty()) {
    if (FButtonList.Count() > 0) {
      const TRect caption = GetCaptionRect();
      // The text has to clear both the picture and the buttons on the left, hence the larger of
      // the two edges.
      if (a.ButtonAlignment == baLeft)
        t.Left = std::max(t.Left, caption.Left);
      else
        t.Right = caption.Right;
    }
    canvas.Font = a.Font;
    canvas.Font_Color = a.FontColor;
    // The first call supplies the size for centring, the second draws. Text 14 high in a space of
    // 22 moves down by 4; text too tall stays at the top.
    const QPoint size = Draw_Html_Caption(canvas, text, t, FImages.get(), false, this);
    if (size.y() < t.Height()) t.Top += (t.Height() - size.y()) / 2;
    Draw_Html_Caption(canvas, text, t, FImages.get(), true, this);
  }
  // The grip shows also on a footer without a caption.
  Draw_Extras(canvas, r);
}

TZadHeader::TZadHeader(QWidget* AOwner) : TZadDropDownBar(AOwner), FAppearance(AOwner) {
  FAppearance.OnChange = [this] { AppearanceChanged(); };
  // Changes to the copy's own button items need no reaction, as Item reads those of the drop-down.
  FAppearance.OnButtonsChanged = [] {};
}

TRect TZadHeader::GetButtonsRect() const { return {2, 2, width() - 2, height() - 3}; }

const TDropDownBarAppearance* TZadHeader::Drop_Down_Appearance() const {
  return ZadDropDown() ? &ZadDropDown()->DropDownHeader() : nullptr;
}

int TZadHeader::Item_Count() const { return ZadDropDown() ? ZadDropDown()->DropDownHeader().Buttons().Count() : 0; }

// Needs a linked drop-down; callers stay within Item_Count, which is 0 without one.
const THeaderButton* TZadHeader::Item(int Index) const {
  return ZadDropDown()->DropDownHeader().Buttons().GetItem(Index);
}

void TZadHeader::Button_Clicked(int Index) {
  if (ZadDropDown() && ZadDropDown()->OnDropDownHeaderButtonClick)
    ZadDropDown()->OnDropDownHeaderButtonClick(ZadDropDown(), Index);
}

// Expects the pen set up by paintEvent. The bottom line is drawn in any case, the other three
// sides only when the popup has no frame of its own.
void TZadHeader::Draw_Border(TCanvas& Canvas, const TRect& R) {
  const int bw = Appearance().BorderWidth;
  Canvas.Move_To(R.Left, R.Bottom - 1);
  Canvas.Line_To(R.Right, R.Bottom - 1);
  if (!Framed_By_Popup()) {
    Canvas.Move_To(R.Left, R.Bottom - 1);
    Canvas.Line_To(R.Left, R.Top);
    Canvas.Line_To(R.Right, R.Top);
    Canvas.Line_To(R.Right, R.Bottom - 1);
  }
  Canvas.Pen.Width = 1;
  // Rectangle also fills with the brush, so a solid one would cover the background.
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.Pen.Color = Mix_Colors(Appearance().BorderColor, 0xFFFFFF, 20);
  Canvas.Rectangle(R.Left, R.Top, R.Right, R.Bottom - bw);
}

TZadFooter::TZadFooter(QWidget* AOwner) : TZadDropDownBar(AOwner), FAppearance(AOwner) {
  FAppearance.OnChange = [this] { AppearanceChanged(); };
  // Without tracking, moves arrive only while a button is held, and the cursor would not change on
  // merely reaching the grip.
  setMouseTracking(true);
  StartPopupResize = [this] {
    QWindow* handle = window()->windowHandle();
    // The handle is null until the window has a native one; the answer is then false.
    return handle && handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
  };
}

// In a footer of 200 x 24 the zone is x from 189 and y from 10 to the corner.
bool TZadFooter::In_Grip_Zone(const QPoint& P) const {
  return HasSizeGrip() && parentWidget() && P.x() > width() - 12 && P.y() > height() - 15;
}

void TZadFooter::mousePressEvent(QMouseEvent* Event) {
  TZadDropDownBar::mousePressEvent(Event);
  if (Event->button() == Qt::LeftButton && In_Grip_Zone(Event->position().toPoint()) && StartPopupResize)
    StartPopupResize();
}

void TZadFooter::mouseMoveEvent(QMouseEvent* Event) {
  TZadDropDownBar::mouseMoveEvent(Event);
  if (In_Grip_Zone(Event->position().toPoint()))
    setCursor(Qt::SizeFDiagCursor);
  else
    unsetCursor();
}

void TZadFooter::mouseReleaseEvent(QMouseEvent* Event) {
  TZadDropDownBar::mouseReleaseEvent(Event);
  unsetCursor();
}

void TZadFooter::leaveEvent(QEvent* Event) {
  TZadDropDownBar::leaveEvent(Event);
  unsetCursor();
}

TRect TZadFooter::GetButtonsRect() const {
  // Keeps right-aligned buttons off the grip: at width 200 the area ends at 186, left of the grip
  // zone.
  const int grip = HasSizeGrip() ? 12 : 0;
  return {2, 2, width() - 2 - grip, height() - 2};
}

bool TZadFooter::HasSizeGrip() const {
  return FAppearance.SizeGrip && ZadDropDown() && ZadDropDown()->DropDownSizeable();
}

const TDropDownBarAppearance* TZadFooter::Drop_Down_Appearance() const {
  return ZadDropDown() ? &ZadDropDown()->DropDownFooter() : nullptr;
}

int TZadFooter::Item_Count() const { return ZadDropDown() ? ZadDropDown()->DropDownFooter().Buttons().Count() : 0; }

const THeaderButton* TZadFooter::Item(int Index) const {
  return ZadDropDown()->DropDownFooter().Buttons().GetItem(Index);
}

// Header buttons get no link here; only a footer's can close the popup. The modal result is read
// at creation, and UpdateButtons does not refresh it.
void TZadFooter::Setup_Button(TZadButton* Button, int Index) {
  Button->SetZadDropDown(ZadDropDown());
  Button->SetModalResult(ZadDropDown()->DropDownFooter().Buttons().GetItem(Index)->ModalResult);
}

void TZadFooter::Button_Clicked(int Index) {
  if (ZadDropDown() && ZadDropDown()->OnDropDownFooterButtonClick)
    ZadDropDown()->OnDropDownFooterButtonClick(ZadDropDown(), Index);
}

// Mirrors the header: the line drawn in any case is the top one, and the inner frame starts below
// it.
void TZadFooter::Draw_Border(TCanvas& Canvas, const TRect& R) {
  const int bw = FAppearance.BorderWidth;
  Canvas.Move_To(R.Left, R.Top);
  Canvas.Line_To(R.Right, R.Top);
  if (!Framed_By_Popup()) {
    Canvas.Move_To(R.Left, R.Top);
    Canvas.Line_To(R.Left, R.Bottom);
    Canvas.Line_To(R.Right, R.Bottom);
    Canvas.Line_To(R.Right, R.Top);
  }
  Canvas.Pen.Width = 1;
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.Pen.Color = Mix_Colors(FAppearance.BorderColor, 0xFFFFFF, 20);
  Canvas.Rectangle(R.Left, R.Top + bw, R.Right, R.Bottom);
}

void TZadFooter::Draw_Extras(TCanvas& Canvas, const TRect& R) {
  if (!HasSizeGrip()) return;
  const int bw = FAppearance.BorderWidth;
  DrawSizeGrip(Canvas, {R.Right - bw - 16, 1, R.Right - bw - 1, R.Bottom});
}

void TZadFooter::DrawSizeGrip(TCanvas& Canvas, const TRect& G) {
  const int l = G.Left, b = G.Bottom;
  // (x, y) of each dot's lower-left corner; dots are 2 x 2.
  static constexpr int kDots[6][2] = {{5, 2}, {9, 2}, {13, 2}, {13, 6}, {13, 10}, {9, 6}};
  Canvas.Pen.Width = 1;
  Canvas.Pen.Style = TPenStyle::psSolid;
  Canvas.Brush.Style = TBrushStyle::bsSolid;
  auto dots = [&](TColor color, int shift) {
    Canvas.Pen.Color = color;
    Canvas.Brush.Color = color;
    for (const auto& d : kDots)
      Canvas.Rectangle(l + d[0] - shift, b - d[1] - 2 - shift, l + d[0] + 2 - shift, b - d[1] - shift);
  };
  dots(Mix_Colors(0xFFFFFF, 0xFFFFFF, 50), 0);
  // Drawn second and one pixel up and left, so the white dots show only as an edge at the lower
  // right.
  dots(Mix_Colors(FAppearance.BorderColor, 0xFFFFFF, 100), 1);
}
