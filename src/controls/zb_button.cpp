/*
 * Mouse, keyboard, accelerator and the window's own key events all end in Click(), which runs
 * Click_Action() and then the linked action. Setters store the look in face_; Render() copies it,
 * adds the state of the moment (hover, focus, press, fade step) and draws an image that
 * paintEvent() puts on the widget. down_ ties the two paths together: it draws the button pressed
 * and is also what Click_Action() demands before it does anything. An event filter on the
 * top-level window, moved by Watch_Window() when the button changes windows, brings in Enter and
 * Esc for the Default and Cancel buttons.
 */
#include "controls/zb_button.h"

#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>

#include "controls/canvas.h"
#include "controls/zb_button_action_link.h"
#include "controls/zb_glyphs.h"

namespace {

// A modal_result of 0 leaves the dialog open, because Click_Action() ends it only for other
// values; bkHelp and bkClose are such kinds.
struct Kind_Preset {
  const char* caption;
  int modal_result;
};

Kind_Preset Preset_Of(TZbButtonKind kind) {
  switch (kind) {
    case bkOK:
      return {"OK", 1};
    case bkCancel:
      return {"Abbrechen", 2};
    case bkHelp:
      return {"Hilfe", 0};
    case bkYes:
      return {"Ja", 6};
    case bkNo:
      return {"Nein", 7};
    case bkClose:
      return {"Schließen", 0};
    case bkAbort:
      return {"Abbrechen", 3};
    case bkRetry:
      return {"Wiederholen", 4};
    case bkIgnore:
      return {"Ignorieren", 5};
    case bkAll:
      return {"Alle", 12};
    case bkCustom:
      break;
  }
  return {"", 0};
}

bool Is_Enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

TZbButton::TZbButton(QWidget* parent) : QWidget(parent) {
  resize(100, 23);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  hot_track_font_ = font();
  face_.Font = font();
  fade_timer_.setInterval(30);
  connect(&fade_timer_, &QTimer::timeout, this, &TZbButton::Fade_Step);
  // The button may still be moved to another window, so event() repeats this on ParentChange and
  // Show.
  Watch_Window();
}

TZbButton::~TZbButton() {
  if (watched_window_ != nullptr) watched_window_->removeEventFilter(this);
}

void TZbButton::Set_Caption(const QString& caption) {
  caption_ = caption;
  face_.Caption = caption;
  Update_Accelerator();
  update();
}

void TZbButton::Set_Alignment(TAlignment value) {
  face_.Alignment = value;
  Paint_Now();
}

void TZbButton::Set_Color(TColor value) {
  face_.Color = value;
  update();
}

void TZbButton::Set_Font_Color(TColor value) {
  face_.Font_Color = value;
  update();
}

void TZbButton::Set_LightColor(TColor value) {
  face_.LightColor = value;
  Paint_Now();
}

void TZbButton::Set_ShadowColor(TColor value) {
  face_.ShadowColor = value;
  Paint_Now();
}

void TZbButton::Set_Flat(bool value) {
  face_.Flat = value;
  Paint_Now();
}

void TZbButton::Set_WordWrap(bool value) {
  face_.WordWrap = value;
  Paint_Now();
}

void TZbButton::Set_Style(TZbButtonStyle value) {
  face_.Style = value;
  // These styles leave their corners to whatever lies beneath.
  const bool see_through = value == bsModern || value == bsShape || value == bsQuicken;
  // With the attribute off, Qt paints the background first, and it shows through wherever Render()
  // leaves the image transparent.
  setAttribute(Qt::WA_OpaquePaintEvent, !see_through);
  update();
}

// The fields are written directly except Style, which needs its setter to bring the opaque-paint
// attribute into line. lcsCustom changes no field and only repaints.
void TZbButton::Set_ColorStyle(TZbColorStyle value) {
  if (value != lcsCustom) {
    const Zb_Color_Preset preset = GetZbColorStylePreset(value);
    face_.Color = preset.Color;
    face_.Font_Color = preset.Font_Color;
    face_.LightColor = preset.LightColor;
    face_.ShadowColor = preset.ShadowColor;
    face_.ColorWhenDown = preset.ColorWhenDown;
    face_.HotTrackColor = preset.HotTrackColor;
    face_.Flat = preset.Flat;
    Set_Style(preset.Style);
  }
  Paint_Now();
}

void TZbButton::Set_Glyph(const QImage& glyph) {
  face_.Glyph = glyph;
  // Frames are taken to be square: a 64 x 16 strip holds 4. An image narrower than it is high
  // gives 0, as does an empty one.
  face_.NumGlyphs = glyph.isNull() || glyph.height() == 0 ? 0 : glyph.width() / glyph.height();
  kind_ = bkCustom;
  update();
}

void TZbButton::Set_NumGlyphs(int value) {
  face_.NumGlyphs = value;
  update();
}

// bkCustom only records the kind; caption, glyph and modal result stay as the previous kind left
// them.
void TZbButton::Set_Kind(TZbButtonKind value) {
  if (value != bkCustom) {
    // The strip goes in without the Glyph writer, so the frame count stays 2
    // even for the taller bkAll strip.
    face_.NumGlyphs = 2;
    const Kind_Preset preset = Preset_Of(value);
    modal_result_ = preset.modal_result;
    face_.Glyph = Zb_Kind_Glyph(value);
    Set_Caption(QString::fromUtf8(preset.caption));
  }
  kind_ = value;
  update();
}

void TZbButton::Set_Layout(TZbButtonLayout value) {
  face_.Layout = value;
  Paint_Now();
}

// Call this after Set_Kind(), which overwrites the result for every kind but bkCustom.
void TZbButton::Set_ModalResult(int value) {
  modal_result_ = value;
  kind_ = bkCustom;
}

void TZbButton::Set_SlowDecease(bool value) {
  slow_decease_ = value;
  if (!value) {
    // Ends a running fade at once. Under the cursor the step also drops to 0 and returns to 8 only
    // when the mouse enters again.
    hot_track_step_ = 0;
    fade_timer_.stop();
  }
  update();
}

void TZbButton::Set_PopupMenu(QMenu* menu) {
  popup_menu_ = menu;
  update();
}

void TZbButton::Click() {
  down_ = true;
  QPointer<TZbButton> alive(this);
  // Read before the handlers run, so a handler that disables the button does not hold back the
  // linked action.
  const bool enabled = isEnabled();
  Click_Action();
  if (alive.isNull()) return;
  if (enabled && FActionLink) FActionLink->Execute();
}

void TZbButton::SetAction(QAction* Value) {
  delete FActionLink;
  FActionLink = Value ? new TZbButtonActionLink(this, Value) : nullptr;
}

QAction* TZbButton::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TZbButton::Take_Action_Glyph(const QImage& glyph) {
  face_.Glyph = glyph;
  // Set_Glyph() would count a 32 x 16 action image as two frames; here it stays one picture.
  face_.NumGlyphs = 1;
  Paint_Now();
}

void TZbButton::Click_Action() {
  // Visible means not hidden on purpose, as for a control whose form is not shown yet.
  const bool visible = !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
  if (!visible || !isEnabled() || !down_) return;
  // Cleared before the handlers run, so any repaint they cause shows the button released.
  down_ = false;
  // A handler may destroy the button. alive then reads null, and each step below checks it before
  // touching a member again.
  QPointer<TZbButton> alive(this);
  if (OnClick) OnClick();
  if (alive.isNull()) return;
  Q_EMIT clicked();
  if (alive.isNull()) return;
  if (modal_result_ != 0) {
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(modal_result_);
  }
  if (alive.isNull()) return;
  // popup() returns without waiting for a choice, so Click() goes on to the linked action while
  // the menu is open.
  if (popup_menu_ != nullptr) popup_menu_->popup(mapToGlobal(QPoint(0, height())));
}

QImage TZbButton::Render() const {
  const int W = width(), H = height();
  // At least 1 x 1, because a painter cannot open on an empty image.
  QImage image(qMax(W, 1), qMax(H, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  TCanvas canvas(painter);
  Zb_Face face = face_;
  face.Hot = cursor_on_button_ || hasFocus();
  face.Pressed = down_;
  face.Enabled = isEnabled();
  face.HotTrackStep = hot_track_step_;
  face.Has_Popup = popup_menu_ != nullptr;
  face.Font = face.Hot && use_hot_track_font_ ? hot_track_font_ : font();
  if (face.Style == bsOld && hasFocus()) {
    if (face.Pressed && face.Enabled) face.LightColor = face.ShadowColor;
    // The face is drawn 2 pixels smaller and then moved in by 1 to make room for the black frame:
    // a 100 x 23 button gets a 98 x 21 face at (1, 1). The move goes through a copy because the
    // painter is drawing into image itself.
    DrawZbButtonFace(canvas, W - 2, H - 2, face);
    const QImage drawn = image.copy();
    painter.drawImage(1, 1, drawn);
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clBlack;
    canvas.Frame_Rect({0, 0, W, H});
  } else {
    DrawZbButtonFace(canvas, W, H, face);
  }
  if (hasFocus() && face.Enabled && face.Style != bsShape) canvas.Draw_Focus_Rect({4, 4, W - 4, H - 4});
  return image;
}

void TZbButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Render());
}

void TZbButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) {
    QWidget::mousePressEvent(event);
    return;
  }
  // Set before setFocus(), since focusInEvent() repaints at once and should already show the
  // press.
  down_ = true;
  setFocus(Qt::MouseFocusReason);
  Paint_Now();
}

void TZbButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // A press dragged off the button is a change of mind, not a click.
  if (down_ && rect().contains(event->position().toPoint())) Click();
  down_ = false;
  if (!isVisible()) return;
  Paint_Now();
}

void TZbButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((Is_Enter(key) || key == Qt::Key_Space) && isEnabled()) {
    // Repeats of a held key are accepted but do nothing; the click waits for the release.
    if (!event->isAutoRepeat()) {
      down_ = true;
      key_down_ = true;
      Paint_Now();
    }
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TZbButton::keyReleaseEvent(QKeyEvent* event) {
  const int key = event->key();
  // Auto-repeat can send releases too; without this test a held key would click at its first
  // repeat instead of when it is let go.
  if ((Is_Enter(key) || key == Qt::Key_Space) && !event->isAutoRepeat()) {
    // Only a key pressed here clicks: the release of a key that opened this
    // button's window must not.
    if (key_down_) {
      key_down_ = false;
      Click();
      down_ = false;
      if (isVisible()) Paint_Now();
    }
    event->accept();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void TZbButton::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (!isEnabled() || !isVisible()) return;
  cursor_on_button_ = true;
  fade_timer_.stop();
  hot_track_step_ = 8;
  Paint_Now();
  if (OnMouseEnter) OnMouseEnter();
}

void TZbButton::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // The hover state is dropped even for a disabled button; only OnMouseExit is held back.
  cursor_on_button_ = false;
  if (slow_decease_) {
    if (!fade_timer_.isActive()) fade_timer_.start();
  } else {
    hot_track_step_ = 0;
    Paint_Now();
  }
  if (isEnabled() && isVisible() && OnMouseExit) OnMouseExit();
}

// From step 8 the hot colour is gone after eight ticks, about 240 ms. A fade started at 0, as when
// the button was disabled under the cursor, goes to -1 and is set back to 0 on its first tick.
void TZbButton::Fade_Step() {
  --hot_track_step_;
  if (hot_track_step_ <= 0) {
    hot_track_step_ = 0;
    fade_timer_.stop();
  }
  Paint_Now();
}

void TZbButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Paint_Now();
}

void TZbButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Forgets the key, so a release that arrives after the focus has been away does not click.
  key_down_ = false;
  Paint_Now();
}

void TZbButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    // A press begun before the change must not become a click after it, whichever way the state
    // went.
    down_ = false;
    key_down_ = false;
    if (!isEnabled()) {
      cursor_on_button_ = false;
      hot_track_step_ = 0;
    }
    update();
  } else if (event->type() == QEvent::FontChange) {
    update();
  }
}

bool TZbButton::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Shortcut: {
      auto* shortcut = static_cast<QShortcutEvent*>(event);
      if (shortcut->shortcutId() == accelerator_id_ && accelerator_id_ != 0) {
        if (isVisible() && isEnabled() && window()->isVisible()) Click();
        // The shortcut counts as handled even when the button cannot click.
        return true;
      }
      break;
    }
    // ParentChange reaches only the widget whose own parent changed; Show catches a button whose
    // ancestor was moved to another window.
    case QEvent::ParentChange:
    case QEvent::Show:
      Watch_Window();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TZbButton::Watch_Window() {
  QWidget* top = window();
  // A button without a parent is its own window, and there is nothing to watch.
  if (top == this) top = nullptr;
  if (top == watched_window_) return;
  if (watched_window_ != nullptr) watched_window_->removeEventFilter(this);
  watched_window_ = top;
  if (top != nullptr) top->installEventFilter(this);
}

// A key reaches the window only if the focused child left it unhandled, so an editor that uses
// Enter keeps it. Returning true stops the key before the window's own handling, such as a
// QDialog's reaction to Enter and Esc.
bool TZbButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_window_ && event->type() == QEvent::KeyPress) {
    if (Dialog_Key(static_cast<QKeyEvent*>(event))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool TZbButton::Dialog_Key(QKeyEvent* key) {
  const bool visible = !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
  const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Enter counts with any modifier held, Esc only without Shift, Ctrl and Alt; held ignores other
  // modifiers such as the keypad flag.
  const bool taken = (Is_Enter(key->key()) && default_) ||
                     (key->key() == Qt::Key_Escape && cancel_ && held == Qt::NoModifier && visible && isEnabled());
  if (!taken) return false;
  // A focused button answers Enter itself.
  if (QWidget* active = window()->focusWidget()) {
    // The test goes by class name: TZbButton, QPushButton and QToolButton match, QRadioButton does
    // not. It covers Esc as well, so with a button focused neither key is taken here.
    const QString name = QString::fromLatin1(active->metaObject()->className()).toUpper();
    if (name.contains(QLatin1String("BUTTON")) && !name.contains(QLatin1String("RADIOBUTTON"))) return false;
  }
  Click();
  return true;
}

// The old shortcut is released first; otherwise its letter would stay grabbed while event() no
// longer knows the id. "&Ja" gives Alt+J, while a caption without a mnemonic grabs nothing and
// leaves the id at 0, which event() treats as none.
void TZbButton::Update_Accelerator() {
  if (accelerator_id_ != 0) {
    releaseShortcut(accelerator_id_);
    accelerator_id_ = 0;
  }
  const QKeySequence sequence = QKeySequence::mnemonic(caption_);
  if (!sequence.isEmpty()) accelerator_id_ = grabShortcut(sequence);
}
