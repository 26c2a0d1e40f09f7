/*
 * Runs a line edit with a button at its right end, a popup form for a hosted control and an
 * optional label beside it. The button, F4 and Alt with an arrow key lead to DoShowDropDown, which
 * sizes, places and shows the form; DoHideDropDown closes it, and the form's hide callback then
 * resets the state. Keys pressed in the popup or in the hosted control come back to the edit as
 * key events of its own. FDroppedDown tells the focus, key and bar handlers whether the popup is
 * open, and FOldText holds the value a cancelled popup restores. Initialize has to run before the
 * popup can open, as it creates both form and button.
 */
#include "dropdowns/edit/zad_custom_drop_down.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <climits>

#include "controls/editor_logic/classic_paint.h"
#include "controls/format_settings.h"
#include "controls/popup_paint/draw_gradient_steps.h"
#include "dropdowns/edit/drop_down_edit_button.h"
#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/edit/drop_down_styles.h"
#include "dropdowns/edit/edit_border_rule.h"
#include "dropdowns/edit/hidden_caret_style.h"
#include "grid/draw/gradient_paint.h"
#include "grid/editfilter/edit_mask.h"

namespace {

// The window frame of the edit: the sunken border is two pixels wide.
constexpr int kFrameWidth = 2;

// The caption as it shows: "&&" is an ampersand, a single "&" marks the
// accelerator and takes no room.
QString Without_Prefix(const QString& Caption) {
  QString out;
  for (int i = 0; i < Caption.size(); ++i) {
    // "Save && &Exit" comes out as "Save & Exit"; a lone "&" at the very end is dropped as well.
    if (Caption[i] == QLatin1Char('&')) {
      if (i + 1 < Caption.size() && Caption[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += Caption[i];
  }
  return out;
}

QRect Nearest_Work_Area(const QPoint& P) {
  // screenAt answers null for a point that lies on no screen, for instance when the edit is
  // dragged partly off the desktop. The screen with the smallest squared distance is taken then:
  // with a screen from x 0 to 1919, a point at x 2000 and a y within the screen has dx 81 and
  // distance 6561.
  QScreen* best = QGuiApplication::screenAt(P);
  if (!best) {
    long long best_distance = LLONG_MAX;
    for (QScreen* s : QGuiApplication::screens()) {
      const QRect g = s->geometry();
      const int dx = P.x() < g.left() ? g.left() - P.x() : P.x() > g.right() ? P.x() - g.right() : 0;
      const int dy = P.y() < g.top() ? g.top() - P.y() : P.y() > g.bottom() ? P.y() - g.bottom() : 0;
      // The factor 1LL widens the product before it is formed, so that large offsets do not
      // overflow an int.
      const long long d = 1LL * dx * dx + 1LL * dy * dy;
      if (d < best_distance) best_distance = d, best = s;
    }
  }
  if (!best) best = QGuiApplication::primaryScreen();
  // The fixed rectangle keeps the placement working when there is no screen at all.
  return best ? best->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The hosted control counts unless it was hidden on purpose (a control not
// yet shown in the hidden popup does count).
bool Shown_In_Popup(const QWidget* Control) {
  return Control && !(Control->isHidden() && Control->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

}  // namespace

// Form and button are still null after construction and come with Initialize, which is why the
// methods below test both pointers before using them.
TZadCustomDropDown::TZadCustomDropDown(QWidget* AOwner) : QLineEdit(AOwner), Clock(System_Tick_Clock()) {
  WorkAreaAt = [](const QPoint& P) { return Nearest_Work_Area(P); };
  resize(200, 21);
  FDropDownHeader.OnChange = [this] { HeaderChanged(); };
  FDropDownHeader.OnButtonsChanged = [this] { HeaderChanged(); };
  FDropDownFooter.OnChange = [this] { FooterChanged(); };
  FDropDownFooter.OnButtonsChanged = [this] { FooterChanged(); };
  setMouseTracking(true);
  connect(this, &QLineEdit::textChanged, this, [this] { Text_Changed(); });
}

TZadCustomDropDown::~TZadCustomDropDown() {
  // Set before anything is deleted: the form's callbacks can still run while it goes away, and the
  // flag keeps them from calling DoDropDownFormDestroy or pulling the focus to a dying edit.
  FDestroying = true;
  // The label is a child of the edit's parent, so the edit's own destruction would not take it
  // along. If the parent has destroyed it already, the pointer is null and the delete does
  // nothing.
  delete FLabel.data();
  delete FButton;
  FButton = nullptr;
  delete FDropDownForm;
  FDropDownForm = nullptr;
  Show_Caret(true);  // the widget must not outlive its own style
}

// Runs once; later calls return at the flag. Form and button come first because the style, the
// edit rectangle and the layout further down work on them.
void TZadCustomDropDown::Initialize() {
  if (FInitialized) return;
  FInitialized = true;
  CreateDropDownForm();
  CreateDropDownButton();
  setReadOnly(false);
  FDropPosition = dpAuto;
  SetText(QString());
  FOldText.clear();
  // -1 stands for no remembered size, so the first opening takes the size AdaptDropDownSize works
  // out.
  FUserDropDownWidth = -1;
  FUserDropDownHeight = -1;
  FDropDownEnabled = false;
  SetSelectionColorStyle(scOffice2007);
  FFocusDraw = true;
  SetComponentStyle(tsOffice2007Luna);
  SetEditRect();
  ResizeControl();
  Finish_Construction();
}

void TZadCustomDropDown::Loaded() {
  // UpdateLabel and the font change handler go by FParentFnt, so it is brought up to date before
  // the label is refreshed below.
  FParentFnt = FParentFont;
  SetEditRect();
  ResizeControl();
  if (FButton) FButton->setEnabled(isEnabled());
  if (FLabel && !FLabelAlwaysEnabled) FLabel->setEnabled(isEnabled());
  UpdateLabel();
  if (FLabel && FParentFnt) FLabel->setFont(font());
}

// Takes over look and behaviour. The text, the label, the hosted control and the event handlers of
// this edit stay its own.
void TZadCustomDropDown::Assign(const TZadCustomDropDown& Source) {
  FFocusDraw = Source.FFocusDraw;
  FForceShadow = Source.FForceShadow;
  FDropDownEnabled = Source.FDropDownEnabled;
  FDropDownColor = Source.FDropDownColor;
  FDropDownColorTo = Source.FDropDownColorTo;
  FDropDownGradient = Source.FDropDownGradient;
  FDropDownBorderColor = Source.FDropDownBorderColor;
  FDropDownBorderWidth = Source.FDropDownBorderWidth;
  FDropDownShadow = Source.FDropDownShadow;
  FDropDownWidth = Source.FDropDownWidth;
  FDropDownHeight = Source.FDropDownHeight;
  FDropDownSizeable = Source.FDropDownSizeable;
  // The type only, not a conversion of this edit's text.
  FEditType = Source.FEditType;
  setEchoMode(FEditType == etPassword ? QLineEdit::Password : QLineEdit::Normal);
  if (FEditType == etPassword) Apply_Password_Style();
  FReturnIsTab = Source.FReturnIsTab;
  FLengthLimit = Source.FLengthLimit;
  FPrecision = Source.FPrecision;
  FPrefix = Source.FPrefix;
  FSuffix = Source.FSuffix;
  FDefaultHandling = Source.FDefaultHandling;
  FCanUndo = Source.FCanUndo;
  FExcelStyleDecimalSeparator = Source.FExcelStyleDecimalSeparator;
  FValidChars = Source.FValidChars;
  FSigned = Source.FSigned;
  FAutoThousandSeparator = Source.FAutoThousandSeparator;
  FButtonAppearance.Assign(Source.FButtonAppearance);
  FDropDownHeader.Assign(Source.FDropDownHeader);
  FDropDownFooter.Assign(Source.FDropDownFooter);
  FDropPosition = Source.FDropPosition;
  FFlat = Source.FFlat;
  SetDropDownButtonWidth(Source.FButtonWidth);
  SetDropDownButtonHint(Source.FButtonHint);
  SetEditorEnabled(Source.FEditorEnabled);
  if (FButton && Source.FButton) {
    FButton->SetGlyph(Source.FButton->Glyph());
    FButton->SetButtonCaption(Source.FButton->ButtonCaption());
  }
  FEtched = Source.FEtched;
  FImages = Source.FImages;
  // The two colours have to be copied after this call, since for the built-in styles it overwrites
  // them with the colours of the style.
  SetSelectionColorStyle(Source.FSelectionColorStyle);
  FSelectionColor = Source.FSelectionColor;
  FSelectionColorTo = Source.FSelectionColorTo;
}

// ---- properties ----

void TZadCustomDropDown::SetDropDownWidth(int Value) {
  // A new width throws away the remembered popup width, which would otherwise win over it in
  // DoShowDropDown. Setting the same value again keeps the remembered one: after a popup of 200
  // was dragged to 300, setting 200 leaves 300 and setting 250 drops it.
  if (FDropDownWidth != Value) FUserDropDownWidth = -1;
  FDropDownWidth = Value;
}

void TZadCustomDropDown::SetDropDownHeight(int Value) {
  if (FDropDownHeight != Value) FUserDropDownHeight = -1;
  FDropDownHeight = Value;
}

void TZadCustomDropDown::SetDropDownButtonWidth(int Value) {
  if (!FButton || FButtonWidth == Value) return;
  FButtonWidth = Value;
  FButton->SetButtonWidth(Value);
  ResizeControl();
}

void TZadCustomDropDown::SetDropDownButtonHint(const QString& Value) {
  if (FButtonHint == Value) return;
  FButtonHint = Value;
  if (FButton) FButton->setToolTip(Value);
}

QImage TZadCustomDropDown::DropDownButtonGlyph() const { return FButton ? FButton->Glyph() : QImage(); }

void TZadCustomDropDown::SetDropDownButtonGlyph(const QImage& Value) {
  if (FButton) FButton->SetGlyph(Value);
}

QString TZadCustomDropDown::DropDownButtonCaption() const { return FButton ? FButton->ButtonCaption() : QString(); }

void TZadCustomDropDown::SetDropDownButtonCaption(const QString& Value) {
  if (FButton) FButton->SetButtonCaption(Value);
}

void TZadCustomDropDown::SetEditorEnabled(bool Value) {
  FEditorEnabled = Value;
  // Without the focus there is no caret to change; focusInEvent applies FEditorEnabled when the
  // focus arrives.
  if (hasFocus()) Show_Caret(Value);
  update();
}

// The caret is hidden by giving the edit a style of its own and comes back when that style is
// removed.
void TZadCustomDropDown::Show_Caret(bool Shown) {
  // More than a shortcut: with the caret already shown, style() is not a Hidden_Caret_Style but
  // normally the application's style, and the branch below would delete it.
  if (Shown == Caret_Shown()) return;
  if (Shown) {
    QStyle* hidden = style();
    // The edit has to let go of the style before it is deleted, or it would go on using a dead
    // pointer.
    setStyle(nullptr);  // back to the application's style
    delete hidden;
  } else {
    auto* hidden = new Hidden_Caret_Style;
    // setStyle does not take ownership, so the edit is made the parent of the style.
    hidden->setParent(this);
    setStyle(hidden);
  }
}

// Read from the style in use, not from a flag, so the answer cannot drift away from what
// Show_Caret did.
bool TZadCustomDropDown::Caret_Shown() const { return dynamic_cast<Hidden_Caret_Style*>(style()) == nullptr; }

void TZadCustomDropDown::SetEditMask(const QString& Value) {
  FEditMask = Value;
  const Format_Settings& seps = Process_Format_Settings();
  setInputMask(edit_mask::Input_Mask(Value, seps.Time_Separator, seps.Date_Separator));
}

void TZadCustomDropDown::SetBorderColor(TColor Value) {
  if (FBorderColor == Value) return;
  FBorderColor = Value;
  update();
  if (FButton) FButton->Button()->update();
}

void TZadCustomDropDown::SetDisabledBorder(bool Value) {
  if (FDisabledBorder == Value) return;
  FDisabledBorder = Value;
  update();
}

QString TZadCustomDropDown::Version() const {
  const uint32_t v = GetVersionNr();
  // One byte for each part, the highest first: 0x01000200 reads as 1.0.2.0.
  return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

// ---- virtual operations ----

void TZadCustomDropDown::DoLabelClick() {
  if (OnLabelClick) OnLabelClick(this);
}

void TZadCustomDropDown::DoLabelDblClick() {
  if (OnLabelDblClick) OnLabelDblClick(this);
}

uint32_t TZadCustomDropDown::GetVersionNr() const { return 0x01000200; }

// Creates the hidden form once and ties its callbacks to the methods of the edit, which makes
// those methods the place to change the popup's behaviour.
void TZadCustomDropDown::CreateDropDownForm() {
  if (FDropDownForm) return;
  FDropDownForm = new TDropDownForm(this);
  FDropDownForm->SetZadDropDown(this);
  FDropDownForm->hide();
  // The size properties may be below 1, which means no fixed size; the form gets 0 for a negative
  // one until AdaptDropDownSize sets the real size.
  FDropDownForm->resize(std::max(FDropDownWidth, 0), std::max(FDropDownHeight, 0));
  // Looks up the edit's Clock at each call, so replacing that one reaches the form too. Both need
  // the same clock, because DropDownButtonClick compares the edit's time with the form's
  // DeActivateTime.
  FDropDownForm->Clock = [this] { return Clock ? Clock() : 0u; };
  FDropDownForm->OnHide = [this] { DoDropDownFormHide(); };
  FDropDownForm->OnKeyPress = [this](QChar& Key) { DoDropDownFormKeyPress(Key); };
  FDropDownForm->OnKeyDown = [this](int& Key, Qt::KeyboardModifiers Shift) { DoDropDownFormKeyDown(Key, Shift); };
  FDropDownForm->OnKeyUp = [this](int& Key, Qt::KeyboardModifiers Shift) { DoDropDownFormKeyUp(Key, Shift); };
  FDropDownForm->OnWheelDown = [this] { DoDropDownFormMouseWheelDown(); };
  FDropDownForm->OnWheelUp = [this] { DoDropDownFormMouseWheelUp(); };
  FDropDownForm->OnDestroy = [this] {
    if (!FDestroying) DoDropDownFormDestroy();
  };
  FDropDownForm->OnSizing = [this] { DoDropDownFormSizing(); };
}

void TZadCustomDropDown::CreateDropDownButton() {
  if (!FButton) {
    FButton = new TDropDownEditButton(this);
    FButton->setCursor(Qt::ArrowCursor);
    FButton->OnClick = [this] { DropDownButtonClick(); };
    // A press on the button closes an open popup; the click that belongs to it then meets the
    // reopening guard in DropDownButtonClick.
    FButton->OnPress = [this] { Close_By_Outside_Press(); };
    FButton->show();
  }
  UpdateDropDownButton();
}

void TZadCustomDropDown::UpdateDropDownButton() {
  if (!FButton) return;
  FButton->SetButtonWidth(FButtonWidth);
  // Position and height are provisional; ResizeControl gives the button its real bounds.
  FButton->SetBounds(FButton->x(), FButton->y(), FButtonWidth, 17);
  FButton->show();
  FButton->SetFocusControl(this);
}

void TZadCustomDropDown::DoBeforeDropDown() {
  if (OnBeforeDropDown) OnBeforeDropDown(this);
}

void TZadCustomDropDown::AdjustDropDownHeight(int& Height) { (void)Height; }

void TZadCustomDropDown::FocusDropDownControl() {
  QWidget* c = FFocusControl;
  // A widget is visible only when its window is, so this has no effect before the popup has been
  // shown; DoShowDropDown therefore calls it last.
  if (c && c->focusPolicy() != Qt::NoFocus && c->isVisible() && c->isEnabled() && !c->hasFocus()) c->setFocus();
}

// Prepares the form completely, then lets OnDropDown refuse, and only after that marks the popup
// as open and shows it. A disabled or read-only edit never opens, and neither does a form that is
// already visible.
void TZadCustomDropDown::DoShowDropDown() {
  if (!FDropDownForm || FDropDownForm->isVisible() || !isEnabled() || isReadOnly()) return;
  DoBeforeDropDown();
  FDropDownForm->SetShadow(FDropDownShadow);
  FDropDownForm->SetSizeable(FDropDownSizeable);
  FDropDownForm->InitializeAndUpdate();
  FDropDownForm->move(pos());
  AdaptDropDownSize();
  PlaceDropDownControl();
  FDropDownForm->setMinimumSize(80, 50);
  // Lets eventFilter see the keys typed in the hosted control. Installing the same filter at each
  // opening does not make it run twice, as Qt merely moves an installed one.
  if (QWidget* c = FControl) c->installEventFilter(this);
  // pos() is relative to the parent and so has to be mapped by the parent; an edit without a
  // parent maps its own corner.
  const QPoint p = parentWidget() ? parentWidget()->mapToGlobal(pos()) : mapToGlobal(QPoint(0, 0));
  // A size the user dragged counts for the placement too, so that a popup
  // grown upwards does not cover its edit.
  int w = std::max(FDropDownForm->width(), 80), h = std::max(FDropDownForm->height(), 50);
  // The floors match the minimum size set on the form, so that Popup_Position reckons with the
  // size the form will really have. A dragged width of 300 gives 300, one of 60 gives 80.
  if (FUserDropDownWidth != -1) w = std::max(FUserDropDownWidth, 80);
  if (FUserDropDownHeight != -1) h = std::max(FUserDropDownHeight, 50);
  const QRect work_area = Work_Area_At(p);
  QPoint at = Popup_Position(p, height(), QSize(w, h), FDropPosition, work_area);
  bool accept = true;
  if (OnDropDown) OnDropDown(this, accept);
  // A refusal leaves FDroppedDown false and the form hidden, though its size and its hosted
  // control are already set.
  if (!accept) return;
  AdjustDropDownHeight(h);
  // Has to be set before the form is shown and activated. That takes the focus from the edit, and
  // focusOutEvent would otherwise treat it as leaving the edit and rewrite a number still being
  // edited.
  FDroppedDown = true;
  FDropDownForm->setGeometry(at.x(), at.y(), w, h);
  FDropDownForm->show();
  FDropDownForm->raise();
  FDropDownForm->activateWindow();
  FocusDropDownControl();
}

void TZadCustomDropDown::PlaceDropDownControl() {
  if (!FDropDownForm || !FControl) return;
  FDropDownForm->SetHostedControl(FControl);
}

// A fixed size wins over the size of the hosted control, and without either the popup is as wide
// as the edit.
void TZadCustomDropDown::AdaptDropDownSize() {
  if (!FDropDownForm) return;
  int w = width();
  if (FDropDownWidth > 0)
    w = FDropDownWidth;
  else if (Shown_In_Popup(FControl))
    w = FControl->width();
  int h = 0;
  if (FDropDownHeight > 0) {
    h = FDropDownHeight;
  } else {
    // The height is added up from the parts: a border of 1, a header of 20, no footer and a
    // control of 100 make 2 + 20 + 100 = 122.
    h = 2 * FDropDownBorderWidth;
    if (FDropDownHeader.Visible()) h += FDropDownHeader.Height;
    if (FDropDownFooter.Visible()) h += FDropDownFooter.Height;
    if (Shown_In_Popup(FControl)) h += FControl->height();
  }
  FDropDownForm->resize(w, h);
}

// Sizes the popup of a scrolling selector whose panel wants PanelSize. A dimension without a fixed
// drop-down size follows the panel; a fixed one stays, and the panel scrolls if it is too tall.
void TZadCustomDropDown::Adapt_Selector_Popup_Size(QAbstractScrollArea* Selector, QSize PanelSize) {
  const QSize need = PanelSize;
  QSize size = Selector->size();
  if (DropDownWidth() < 1) size.setWidth(need.width());
  if (DropDownHeight() < 1) size.setHeight(need.height());
  Selector->resize(size);
  // The qualified name runs the sizing of this class even when an override of AdaptDropDownSize is
  // what called here; a plain call would lead back into that override.
  TZadCustomDropDown::AdaptDropDownSize();
  TDropDownForm* form = DropDownForm();
  if (!form) return;
  // The list scrolls when its panel is taller than the room the popup
  // leaves it; the bar gets room of its own beside the panel. (Asked before
  // the popup shows, the bar itself has not been laid out yet.)
  int room = form->height() - 2 * DropDownBorderWidth();
  if (DropDownHeader().Visible()) room -= DropDownHeader().Height;
  if (DropDownFooter().Visible()) room -= DropDownFooter().Height;
  int width = form->width();
  // The border must not take the panel's own width.
  if (DropDownWidth() < 1) width = std::max(width, need.width() + 2 * DropDownBorderWidth());
  // With a free width, a fixed height of 200, a border of 1 and no bars, the room is 198. A panel
  // of 100 by 300 does not fit, so a form 102 wide grows by the bar's extent, to 118 for a bar of
  // 16.
  if (need.height() > room)
    width += Selector->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Selector->verticalScrollBar());
  form->resize(width, form->height());
}

// Closes the popup, either keeping the text or, with CancelChanges, putting FOldText back. Hiding
// the form runs DoDropDownFormHide, so by the time the text is restored and OnDropUp is called the
// popup already counts as closed.
void TZadCustomDropDown::DoHideDropDown(bool CancelChanges) {
  if (!FDropDownForm || !FDropDownForm->isVisible()) return;
  if (OnBeforeDropUp) OnBeforeDropUp(this);
  // Taken at each close, dragged or not. The next opening prefers this size to a newly calculated
  // one until SetDropDownWidth or SetDropDownHeight gets a different value.
  FUserDropDownWidth = FDropDownForm->width();
  FUserDropDownHeight = FDropDownForm->height();
  // Has to be asked before the form is hidden, since hiding changes the active window.
  const bool popup_had_focus = QApplication::activeWindow() == FDropDownForm;
  // Hiding the active popup takes its activation away; that is this close,
  // not a second one.
  const bool block = FDropDownForm->BlockActivate();
  FDropDownForm->SetBlockActivate(true);
  FDropDownForm->hide();
  // Goes back to the earlier value instead of plain false, so that a block set by a caller
  // outlasts this close.
  FDropDownForm->SetBlockActivate(block);
  QToolTip::hideText();
  // Back to the edit's window when the popup closed on its own account (not
  // because another window took the focus).
  if (popup_had_focus && window()->isVisible()) window()->activateWindow();
  // FOldText is the bare value of the last SetText, and SetText adds prefix and suffix again.
  if (CancelChanges) SetText(FOldText);
  if (OnDropUp) OnDropUp(this, CancelChanges);
}

void TZadCustomDropDown::DoDropDownFormHide() {
  // Cleared before the focus returns to the edit, so that the focus handlers already see a closed
  // popup.
  FDroppedDown = false;
  if (FControl) FControl->removeEventFilter(this);
  if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible() && !hasFocus() && !FDestroying) setFocus();
}

void TZadCustomDropDown::DoDropDownFormDestroy() {}

void TZadCustomDropDown::DoDropDownFormMouseWheelDown() { MouseWheelDownAction(); }

void TZadCustomDropDown::DoDropDownFormMouseWheelUp() { MouseWheelUpAction(); }

void TZadCustomDropDown::DoDropDownFormKeyPress(QChar& Key) {
  // Code and character of a key travel separately: this event carries the character with key code
  // 0, the one from the key-down handler carries the code with no text. A null character or a code
  // of 0 means there is nothing to pass on.
  if (!Key.isNull()) Relay_Key(QEvent::KeyPress, 0, Qt::NoModifier, QString(Key));
}

void TZadCustomDropDown::DoDropDownFormKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
  if (Key) Relay_Key(QEvent::KeyPress, Key, Shift, QString());
}

void TZadCustomDropDown::DoDropDownFormKeyUp(int& Key, Qt::KeyboardModifiers Shift) {
  if (Key) Relay_Key(QEvent::KeyRelease, Key, Shift, QString());
}

void TZadCustomDropDown::DoControlKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
  if (Key) Relay_Key(QEvent::KeyPress, Key, Shift, QString());
}

void TZadCustomDropDown::DoControlKeyUp(int& Key, Qt::KeyboardModifiers Shift) {
  if (Key) Relay_Key(QEvent::KeyRelease, Key, Shift, QString());
}

void TZadCustomDropDown::DoControlKeyPress(QChar& Key) {
  if (!Key.isNull()) Relay_Key(QEvent::KeyPress, 0, Qt::NoModifier, QString(Key));
}

void TZadCustomDropDown::DoDropDownFormSizing() {}

void TZadCustomDropDown::MouseWheelDownAction() {}

void TZadCustomDropDown::MouseWheelUpAction() {}

// With the editor disabled, the focused edit shows its value as a highlighted row instead of a
// caret. With the editor enabled, without the focus or with FFocusDraw off, what QLineEdit painted
// stays.
void TZadCustomDropDown::PaintEditContent(QPainter& Painter) {
  if (FEditorEnabled || !hasFocus() || !FFocusDraw) return;
  TCanvas canvas(Painter);
  // Ends just left of the button: a width of 200 and a button of 17 give a right edge of 182.
  const TRect r{2, 2, width() - FButtonWidth - 1, height() - 2};
  canvas.Pen.Color = clBlack;
  canvas.Brush.Color = clHighlight;
  canvas.Rectangle(r);
  canvas.Font = font();
  canvas.Font_Color = clHighlightText;
  canvas.Brush.Style = TBrushStyle::bsClear;
  TRect t{r.Left + 2, r.Top, r.Right - 3, r.Bottom};
  // DT_NOPREFIX keeps an "&" in the value visible instead of turning it into an underline.
  canvas.Draw_Text(Text(), t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Works out the rectangle left for the text and turns it into a text margin. It has to run again
// whenever the width, the frame or the button width changes.
void TZadCustomDropDown::SetEditRect() {
  const int cw = width() - 2 * Frame_Width(), ch = height() - 2 * Frame_Width();
  TRect r;
  r.Bottom = ch + 1;
  r.Right = cw - FButtonWidth - 3;
  if (hasFrame()) {
    r.Left = 1;
    r.Top = 1;
  } else {
    r.Left = 2;
    r.Top = 3;
  }
  FEditRect = r;
  // The line edit lays its text out inside its contents; the margins keep it
  // left of the button.
  setTextMargins(0, 0, std::max(0, cw - r.Right), 0);
}

int TZadCustomDropDown::MinimumHeight() const {
  const int font_height = QFontMetrics(font()).height();
  const int system_height = QFontMetrics(QApplication::font()).height();
  // A quarter of the smaller font is added as spare room, in whole pixels: heights of 16 and 12
  // give 16 + 12 / 4 = 19.
  return font_height + std::min(font_height, system_height) / 4;
}

// Places the button and the text area for the current size; resizeEvent calls it for each new
// size.
void TZadCustomDropDown::ResizeControl() {
  const int min_height = MinimumHeight();
  if (height() < min_height) {
    // The resize leads back here through resizeEvent with sufficient height, and that second pass
    // does the layout.
    resize(width(), min_height);
    update();
    return;
  }
  if (FButton) {
    const int fw = Frame_Width();
    if (hasFrame()) {
      const int inset = FFlat ? 3 : 4;
      // Without the flat look the button stays inside the two-pixel frame: an edit of 200 by 21
      // and a button of 17 give x 2 + 200 - 17 - 4 = 181, y 2 and height 17, with two pixels left
      // over at the right and below.
      FButton->SetBounds(fw + width() - FButtonWidth - inset, fw + (FFlat ? 2 : 0), FButtonWidth, height() - inset);
    } else {
      FButton->SetBounds(width() - FButtonWidth, 1, FButtonWidth, height() - 2);
    }
    SetEditRect();
  }
  update();
}

// Value_To_Write settles what is written for the edit's settings; prefix and suffix surround the
// result in the edit only, while FOldText keeps the bare value.
void TZadCustomDropDown::SetText(const QString& Value) {
  const QString value = Value_To_Write(Value_Settings(), Value);
  // If the text differs, this emits textChanged at once, so Text_Changed runs while FOldText still
  // holds the previous value. The modified flag is cleared last for the same reason: whatever the
  // handler did to it, a text set by code does not count as modified.
  setText(FPrefix + value + FSuffix);
  FOldText = value;
  SetModified(false);
}

void TZadCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle AStyle) {
  FSelectionColorStyle = AStyle;
  switch (AStyle) {
    case scOffice2007:
      FSelectionColor = 0xD7FFFD, FSelectionColorTo = 0x58D4FC;
      break;
    case scWindowsVista:
      FSelectionColor = 0xFDF8F1, FSelectionColorTo = 0xFCEFD5;
      break;
    case scWindows7:
      FSelectionColor = 0xFCEBDC, FSelectionColorTo = 0xFCDBC1;
      break;
    // The custom style keeps whatever two colours are set.
    case scCustom:
      break;
  }
}

void TZadCustomDropDown::DrawSelectionBackground(TCanvas& Canvas, const TRect& R, TColor CornerColor, int Rounding) {
  struct Frame {
    TColor Corner, Border, LowerInner, UpperInner, LowerFrom, LowerTo;
  };
  // The custom style is one solid rectangle in FSelectionColor; the second colour, the corner
  // colour and the rounding do not matter here.
  if (FSelectionColorStyle == scCustom) {
    Canvas.Brush.Color = FSelectionColor;
    Canvas.Pen.Color = FSelectionColor;
    Canvas.Rectangle(R);
    return;
  }
  // These are the frame colours of the Office 2007 style, and the two Windows styles replace the
  // whole set. Their clNone entries stand for no separate gradient in the lower part.
  Frame f{0xC3D9DF, 0x8DD7D3, 0xCAF8FF, 0xF4FEFF, 0x58D4FC, 0xB3F1FC};
  if (FSelectionColorStyle == scWindowsVista) f = {0xFCEDCB, 0xFDDE99, 0xFDF5E7, 0xFDFBF6, clNone, clNone};
  if (FSelectionColorStyle == scWindows7) f = {0xE0C5AE, 0xCEA27D, 0xFDEADB, 0xFDF4EB, clNone, clNone};
  // Without a second colour the upper part is one solid fill.
  const TColor to = FSelectionColorTo == clNone ? FSelectionColor : FSelectionColorTo;
  DrawRoundedGradientFrame(Canvas, R, FSelectionColor, to, f.LowerFrom, f.LowerTo, f.Border, f.UpperInner, f.LowerInner,
                           f.Corner, CornerColor, Rounding);
}

void TZadCustomDropDown::DrawGradient(TCanvas& Canvas, TColor FromColor, TColor ToColor, int Steps, const TRect& R,
                                      TGradientDirection Direction) {
  Draw_Gradient_Steps(Canvas, FromColor, ToColor, Steps, R, Direction == gdHorizontal);
}

void TZadCustomDropDown::SetComponentStyle(TDUDStyle AStyle) {
  FDUDStyle = AStyle;
  // The custom style is only recorded; the colours of popup, bars and button stay as they are.
  if (AStyle == tsCustom) return;
  // The popup colours go in with their current values and are copied back afterwards, so one the
  // style does not touch survives.
  Popup_Colors popup{FDropDownColor, FDropDownColorTo, FDropDownBorderColor};
  Apply_Drop_Down_Style(AStyle, popup, FDropDownHeader, FDropDownFooter, FButtonAppearance);
  FDropDownColor = popup.Color;
  FDropDownColorTo = popup.ColorTo;
  FDropDownBorderColor = popup.BorderColor;
  // The bars' caption colour is the one change they are told of.
  HeaderChanged();
  FooterChanged();
  if (FDropDownForm) FDropDownForm->update();
}

void TZadCustomDropDown::SetColorTones(const TColorTones& ATones) {
  if (FButton) {
    FButton->ButtonColor = ATones.Background.BrushColor;
    FButton->ButtonColorHot = ATones.Hover.BrushColor;
    FButton->ButtonColorDown = ATones.Selected.BrushColor;
    FButton->ButtonBorderColor = ATones.Background.BorderColor;
    // Setting the button's colours does not go through SetBorderColor, which repaints only when
    // the border colour differs, so the button is repainted here in any case.
    FButton->Button()->update();
  }
  SetBorderColor(ATones.Background.BorderColor);
}

void TZadCustomDropDown::SetItemAppearanceStyle(TItemAppearance* Appearance, TDUDStyle AStyle) {
  Apply_Item_Appearance_Style(Appearance, AStyle);
}

// ---- hosted control and keys ----

void TZadCustomDropDown::SetControl(QWidget* Control) {
  if (FControl == Control) return;
  FControl = Control;
  PlaceDropDownControl();
}

// sendEvent delivers at once and does not take ownership, so the event may live on the stack. It
// passes through keyPressEvent or keyReleaseEvent like a real key, and the caller continues after
// the edit has dealt with it.
void TZadCustomDropDown::Relay_Key(QEvent::Type Type, int Key, Qt::KeyboardModifiers Shift, const QString& Text) {
  QKeyEvent copy(Type, Key, Shift, Text);
  QCoreApplication::sendEvent(this, &copy);
}

// Answers true when the key was used up by the popup. F4, or Up and Down together with Alt, open
// and close it; Enter closes and keeps the text, Escape closes and restores it. With the popup
// closed, Enter and Escape answer false and remain free for the edit.
bool TZadCustomDropDown::Handle_Popup_Key(int Key, Qt::KeyboardModifiers Shift) {
  const bool showing = FDropDownForm && FDropDownForm->isVisible();
  if (((Key == Qt::Key_Up || Key == Qt::Key_Down) && (Shift & Qt::AltModifier)) || Key == Qt::Key_F4) {
    if (showing)
      DoHideDropDown(false);
    else
      DoShowDropDown();
    return true;
  }
  if (!showing) return false;
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    DoHideDropDown(false);
    return true;
  }
  if (Key == Qt::Key_Escape) {
    DoHideDropDown(true);
    return true;
  }
  return false;
}

void TZadCustomDropDown::keyPressEvent(QKeyEvent* Event) {
  const QString before = text();
  // A depth and not a flag, because handling one key can relay another to the same edit; the count
  // returns to 0 only when the outermost key is done.
  ++FKeyDepth;
  Handle_Key(Event);
  --FKeyDepth;
  // Comparing the texts reports at most one change for this call, however often the text was
  // rewritten on the way, and none when it ends as it began.
  if (text() != before) Fire_Change();
}

// Watches two objects: the hosted control, whose keys are copied to the edit while the popup is
// open, and the label, whose clicks become label events. Unless a key closed the popup, the event
// continues to the control, so both it and the edit act on the key.
bool TZadCustomDropDown::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FControl.data() && FDroppedDown) {
    if (Event->type() == QEvent::KeyPress) {
      auto* key_event = static_cast<QKeyEvent*>(Event);
      int key = key_event->key();
      DoControlKeyDown(key, key_event->modifiers());
      // The code has gone out already without text; the characters follow one by one, each as a
      // press of its own.
      for (QChar c : key_event->text()) DoControlKeyPress(c);
      // A key that closed the popup goes no further: the control would pass
      // it on to the popup, which hands it to the edit a second time (F4
      // would open the popup again).
      if (!FDroppedDown) return true;
    } else if (Event->type() == QEvent::KeyRelease) {
      auto* key_event = static_cast<QKeyEvent*>(Event);
      int key = key_event->key();
      DoControlKeyUp(key, key_event->modifiers());
    }
  }
  // qobject_cast first: a label being destroyed by its parent still sends
  // events here and is no longer a QLabel by then.
  if (qobject_cast<QLabel*>(Watched) && Watched == FLabel.data()) {
    // A click counts on release and only inside the label, so dragging off before letting go
    // cancels it.
    if (Event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton &&
        FLabel->rect().contains(static_cast<QMouseEvent*>(Event)->position().toPoint()))
      DoLabelClick();
    else if (Event->type() == QEvent::MouseButtonDblClick)
      DoLabelDblClick();
  }
  return QLineEdit::eventFilter(Watched, Event);
}

// ---- open and close by the mouse ----

void TZadCustomDropDown::DropDownButtonClick() {
  if (!FDropDownForm || FDropDownForm->isVisible()) return;
  // Clicking the button takes the activation from an open popup and so closes it; without this
  // check the same click would open it again at once. Reopen_Allowed decides by the present time
  // and the time of that deactivation.
  if (FDropDownForm->HasDeActivated() && !Reopen_Allowed(Clock ? Clock() : 0u, FDropDownForm->DeActivateTime())) return;
  DoShowDropDown();
}

void TZadCustomDropDown::Close_By_Outside_Press() {
  if (FDropDownForm && FDropDownForm->isVisible()) FDropDownForm->DeActivated(this);
}

void TZadCustomDropDown::mousePressEvent(QMouseEvent* Event) {
  // With the editor disabled, the whole edit works like the drop-down button.
  if (!FEditorEnabled) {
    QLineEdit::mousePressEvent(Event);
    if (Event->button() == Qt::LeftButton) {
      // An open popup loses activation to this press and closes; the guard
      // then keeps the same press from opening it again.
      Close_By_Outside_Press();
      DropDownButtonClick();
    }
    return;
  }
  if (Event->button() == Qt::LeftButton && hasFocus() && hasSelectedText()) {
    const int at = cursorPositionAt(Event->position().toPoint());
    const int start = selectionStart(), end = start + static_cast<int>(selectedText().size());
    // A press inside the selection is held back from QLineEdit, which would drop the selection at
    // once. For "12345" with "234" selected, start is 1 and end is 4, so positions 1 to 3 are held
    // and 4 is an ordinary press.
    if (at >= start && at < end) {
      FButtonDown = true;
      return;
    }
  }
  QLineEdit::mousePressEvent(Event);
}

void TZadCustomDropDown::mouseReleaseEvent(QMouseEvent* Event) {
  if (FButtonDown) {
    FButtonDown = false;
    // Makes up for the press held back: a plain click in the selection sets the caret, and with it
    // ends the selection, only now.
    setCursorPosition(cursorPositionAt(Event->position().toPoint()));
  }
  QLineEdit::mouseReleaseEvent(Event);
  if (Event->button() == Qt::LeftButton) Clamp_Selection();
  if (!FEditorEnabled || isReadOnly()) update();
}

void TZadCustomDropDown::wheelEvent(QWheelEvent* Event) {
  QLineEdit::wheelEvent(Event);
  const int delta = Event->angleDelta().y();
  // A purely horizontal scroll has a delta of 0 and triggers neither action.
  if (delta < 0) MouseWheelDownAction();
  if (delta > 0) MouseWheelUpAction();
}

void TZadCustomDropDown::enterEvent(QEnterEvent* Event) {
  QLineEdit::enterEvent(Event);
  // Is_Hot reads this flag for the flat border, so a repaint has to follow each change.
  FMouseInControl = true;
  update();
}

void TZadCustomDropDown::leaveEvent(QEvent* Event) {
  QLineEdit::leaveEvent(Event);
  FMouseInControl = false;
  update();
}

// ---- focus ----

void TZadCustomDropDown::focusInEvent(QFocusEvent* Event) {
  QLineEdit::focusInEvent(Event);
  Show_Caret(FEditorEnabled);
  if (FEditorEnabled) {
    FOldString = text();
    // A number is usually changed in its whole part: the caret waits before the decimals.
    if (FAutoSelect && Event->reason() != Qt::MouseFocusReason && Event->reason() != Qt::ActiveWindowFocusReason) {
      // Reached only when the focus came neither by mouse nor by window activation: a click places
      // its own caret, and a window coming back to the front keeps the selection it had.
      if (FEditType == etFloat || FEditType == etMoney)
        SelectBeforeDecimal();
      else
        SelectAll();
    }
  }
  update();
}

void TZadCustomDropDown::focusOutEvent(QFocusEvent* Event) {
  // Focus gone to the open popup leaves the value as it is being edited.
  if (!FDroppedDown) {
    const QString value = Text();
    const bool decimal = FEditType == etFloat || FEditType == etMoney;
    // A float or money edit with a precision is read and written back on leaving. Where
    // FAllowNumericNullValue is set, an empty edit stays empty; otherwise the branches below put a
    // 0 into empty numeric edits and into decimal ones without a precision.
    if (FPrecision > 0 && decimal && (!value.isEmpty() || !FAllowNumericNullValue)) {
      // Writing the number back is no edit by the user, so the flag is saved and restored around
      // it; SetText, for one, clears it.
      const bool modified = FIsModified;
      SetFloatValue(GetFloatValue());
      SetModified(modified);
    } else if (FEditType == etNumeric && value.isEmpty() && !FAllowNumericNullValue) {
      SetText(QStringLiteral("0"));
    } else if (decimal && value.isEmpty() && !FAllowNumericNullValue) {
      SetFloatValue(0);
    }
  }
  QLineEdit::focusOutEvent(Event);
  // Focus gone to the open popup is no exit from the edit: in-place editors
  // stay (they see DroppedDown()).
  update();
}

// ---- layout, label and painting ----

int TZadCustomDropDown::Frame_Width() const { return hasFrame() ? kFrameWidth : 0; }

QRect TZadCustomDropDown::Work_Area_At(const QPoint& P) const {
  return WorkAreaAt ? WorkAreaAt(P) : Nearest_Work_Area(P);
}

void TZadCustomDropDown::resizeEvent(QResizeEvent* Event) {
  QLineEdit::resizeEvent(Event);
  ResizeControl();
  if (FLabel && FLabel->parentWidget()) UpdateLabel();
}

void TZadCustomDropDown::moveEvent(QMoveEvent* Event) {
  QLineEdit::moveEvent(Event);
  // The label is a sibling and not a child, so it does not move along by itself.
  if (FLabel && FLabel->parentWidget()) UpdateLabel();
}

void TZadCustomDropDown::showEvent(QShowEvent* Event) {
  QLineEdit::showEvent(Event);
  if (FLabel && !FLabel->text().isEmpty()) FLabel->setVisible(true);
}

void TZadCustomDropDown::hideEvent(QHideEvent* Event) {
  QLineEdit::hideEvent(Event);
  // A spontaneous hide comes from the window system, for instance when the window is minimised;
  // the label disappears with the window then and must not be hidden on its own.
  if (FLabel && !FLabel->text().isEmpty() && !Event->spontaneous()) FLabel->setVisible(false);
}

void TZadCustomDropDown::changeEvent(QEvent* Event) {
  QLineEdit::changeEvent(Event);
  switch (Event->type()) {
    case QEvent::EnabledChange:
      if (FButton) {
        FButton->setEnabled(isEnabled());
        // The inner button also has to be off for a read-only edit, matching DoShowDropDown, which
        // refuses to open for one.
        FButton->Button()->setEnabled(isEnabled() && !isReadOnly());
      }
      if (FLabel && !FLabelAlwaysEnabled) FLabel->setEnabled(isEnabled());
      update();
      break;
    case QEvent::ReadOnlyChange:
      if (FButton) {
        FButton->Button()->setEnabled(isEnabled() && !isReadOnly());
        FButton->Button()->update();
      }
      break;
    case QEvent::FontChange:
      SetEditRect();
      if (FLabel && FParentFnt) {
        FLabel->setFont(font());
        UpdateLabel();
      }
      break;
    case QEvent::ParentChange:
      if (FLabel) {
        // Qt hides a widget whose parent changes, and its old position means nothing in the new
        // parent; UpdateLabel places and shows it again.
        FLabel->setParent(parentWidget());
        UpdateLabel();
      }
      break;
    default:
      break;
  }
}

// Creates the label at its first use, so an edit without a caption has none and the other methods
// test for null.
QLabel* TZadCustomDropDown::Ensure_Label() {
  if (!FLabel) {
    // Belongs to the edit's parent because it lies outside the edit's rectangle, where a child
    // would be clipped.
    FLabel = new QLabel(parentWidget());
    // As its buddy, the edit gets the focus when the accelerator in the caption is pressed.
    FLabel->setBuddy(this);
    FLabel->setFont(FParentFont ? font() : FLabelFont);
    FLabel->installEventFilter(this);
    FLabel->setEnabled(FLabelAlwaysEnabled || isEnabled());
  }
  return FLabel;
}

QString TZadCustomDropDown::LabelCaption() const { return FLabel ? FLabel->text() : QString(); }

void TZadCustomDropDown::SetLabelCaption(const QString& Value) {
  Ensure_Label()->setText(Value);
  UpdateLabel();
}

void TZadCustomDropDown::SetLabelPosition(TLabelPosition Value) {
  FLabelPosition = Value;
  if (FLabel) UpdateLabel();
}

void TZadCustomDropDown::SetLabelMargin(int Value) {
  FLabelMargin = Value;
  if (FLabel) UpdateLabel();
}

void TZadCustomDropDown::SetLabelTransparent(bool Value) {
  FLabelTransparent = Value;
  if (FLabel) UpdateLabel();
}

void TZadCustomDropDown::SetLabelFont(const QFont& Value) {
  FLabelFont = Value;
  if (FLabel && !FParentFnt) FLabel->setFont(FLabelFont);
  if (FLabel) UpdateLabel();
}

void TZadCustomDropDown::UpdateLabel() {
  if (!FLabel) return;
  FLabel->setAutoFillBackground(!FLabelTransparent);
  // The order counts: the text width and the adjusted size depend on the font, and Label_Origin
  // needs both to place the label.
  FLabel->setFont(FParentFnt ? font() : FLabelFont);
  const QFontMetrics metrics(FLabel->font());
  const int text_width = metrics.horizontalAdvance(Without_Prefix(FLabel->text()));
  FLabel->adjustSize();
  const QPoint at = Label_Origin(FLabelPosition, geometry(), FLabel->size(), text_width, FLabelMargin);
  FLabel->move(at);
  // Follows the edit: hidden with an edit hidden on purpose, else shown
  // whenever the parent is.
  FLabel->setVisible(!(isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)));
}

void TZadCustomDropDown::HeaderChanged() {
  // A closed popup needs no refresh, since DoShowDropDown calls InitializeAndUpdate at each
  // opening.
  if (FDropDownForm && FDroppedDown) FDropDownForm->InitializeAndUpdate();
}

void TZadCustomDropDown::FooterChanged() {
  if (FDropDownForm && FDroppedDown) FDropDownForm->InitializeAndUpdate();
}

// The open popup counts too, so that the edit keeps its active look while the focus is in the
// popup.
bool TZadCustomDropDown::Is_Hot() const {
  return FMouseInControl || hasFocus() || (FDropDownForm && FDropDownForm->isVisible());
}

Edit_Border TZadCustomDropDown::Chosen_Border() const {
  Edit_Border_State s;
  s.Enabled = isEnabled();
  s.Themed = FIsThemed;
  s.DisabledBorder = FDisabledBorder;
  s.Focused = hasFocus();
  s.Flat = FFlat;
  s.BorderColor = FBorderColor;
  s.FocusBorderColor = FFocusBorderColor;
  return Choose_Edit_Border(s);
}

TColor TZadCustomDropDown::Border_Frame_Color() const {
  const Edit_Border b = Chosen_Border();
  // clNone tells the caller that no coloured frame is drawn, which includes the flat border.
  return b.Kind == Edit_Border_Kind::Frame ? b.Color : clNone;
}

// Draws over the frame QLineEdit has painted. When the chosen kind is neither Frame nor Flat, that
// frame stays as it is.
void TZadCustomDropDown::Paint_Borders(QPainter& Painter) {
  const Edit_Border b = Chosen_Border();
  TCanvas canvas(Painter);
  TRect r{0, 0, width(), height()};
  if (b.Kind == Edit_Border_Kind::Frame) {
    canvas.Brush.Color = b.Color;
    canvas.Frame_Rect(r);
  } else if (b.Kind == Edit_Border_Kind::Flat) {
    if (Is_Hot()) {
      // BF_ADJUST shrinks r to the inside of the edge, so the next call draws the second ring and
      // not over the first.
      Draw_Edge(canvas, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
      canvas.Brush.Color = clBtnFace;
      canvas.Frame_Rect(r);
    } else {
      const TColor parent_color =
          parentWidget() ? From_QColor(parentWidget()->palette().color(QPalette::Window)) : TColor(clBtnFace);
      // Two rings in the parent's colour cover the two-pixel frame, which makes an idle flat edit
      // look borderless.
      canvas.Brush.Color = parent_color;
      canvas.Frame_Rect(r);
      canvas.Frame_Rect(r.Inflate(-1, -1));
    }
  }
  // Done at each paint, so the button follows the hot state without a notification of its own.
  if (FButton) FButton->Button()->SetFocused(Is_Hot());
}

void TZadCustomDropDown::paintEvent(QPaintEvent* Event) {
  // Has to come first, as the border and the highlighted value are painted over its result.
  QLineEdit::paintEvent(Event);
  QPainter painter(this);
  Paint_Borders(painter);
  PaintEditContent(painter);
}
