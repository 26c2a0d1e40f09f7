/*
 * Drives a push button through keys, mouse, properties, dialog results, a linked action and
 * painting. Tests that need events show a real window, wait until it is active or exposed, and
 * count clicks in variables captured by the handlers. Painting tests render the button, or draw a
 * face description straight into an image, and compare pixels. A slot ending in _data fills a
 * table, and the slot of the same name without the suffix runs once per row and reads its columns
 * with QFETCH. QTEST_MAIN supplies the application object that widgets need.
 */
#include "controls/zb_button.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "controls/canvas.h"
#include "controls/zb_button_face.h"
#include "support/hung_limit.h"

namespace {

// A dialog with an edit box and the two dialog-key buttons.
struct Key_Dialog {
  // The dialog must stay the first member: members are initialised in order and the widgets below
  // take it as their parent. As their parent it also deletes them, so the raw pointers are not
  // freed here.
  QDialog dialog;
  QLineEdit* edit = new QLineEdit(&dialog);
  TZbButton* ok = new TZbButton(&dialog);
  TZbButton* cancel = new TZbButton(&dialog);
  TZbButton* other = new TZbButton(&dialog);
  int ok_clicks = 0;
  int cancel_clicks = 0;

  Key_Dialog() {
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    layout->addWidget(other);
    ok->Set_Caption(QStringLiteral("OK"));
    ok->Set_Default(true);
    cancel->Set_Caption(QStringLiteral("Cancel"));
    cancel->Set_Cancel(true);
    // Both handlers keep this, which stays valid because the QDialog member makes the struct
    // impossible to copy or move.
    ok->OnClick = [this] { ++ok_clicks; };
    cancel->OnClick = [this] { ++cancel_clicks; };
  }
};

// Drops the alpha byte, as Rgb_Of does, so that two pixels compare by colour alone.
QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
// The two packings are mirrored: 0x0080FF, with red low, becomes 0xFF8000, with red high.
QRgb Rgb_Of(TColor c) { return qRgb(Get_R(c), Get_G(c), Get_B(c)) & 0xFFFFFF; }

// Paints a face in which only the caption is set, so two images of equal width can differ only
// through their captions.
QImage Face_Image(const QString& caption, int width) {
  QImage image(width, 23, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised memory; without this fill, pixels the face leaves alone could
  // make equal faces compare unequal.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  TCanvas canvas(painter);
  Zb_Face face;
  face.Caption = caption;
  DrawZbButtonFace(canvas, width, 23, face);
  return image;
}

// The start that dropping one character at a time from the end would leave.
QString Start_Dropping_One_By_One(const QString& caption, int room) {
  // This tiny image is never looked at; it only gives the canvas a painter to measure text with.
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  TCanvas canvas(painter);
  QString start = caption;
  while (!start.isEmpty()) {
    TRect probe{0, 0, 100000, 0};
    // DT_CALCRECT measures instead of drawing and sets the rectangle to the text's extent, so the
    // probe must be made afresh for each length.
    canvas.Draw_Text(start, probe, DT_CALCRECT | DT_SINGLELINE);
    if (probe.Width() <= room) break;
    start.chop(1);
  }
  if (!start.isEmpty() && start.back().isHighSurrogate()) start.chop(1);  // never half a character
  return start;
}

}  // namespace

class ZbButtonTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void enterClicksTheDefaultButtonOnlyFromNonButtons();
  void escapeClicksCancelWithoutModifiers();
  void modalResultEndsTheDialogWhateverTheHandlerDid_data();
  void modalResultEndsTheDialogWhateverTheHandlerDid();
  void mouseClickNeedsReleaseOverTheButton();
  void keysAndAcceleratorClickTheFocusedButton();
  void propertiesFollowTheirWriters();
  void faceColoursInEachState_data();
  void faceColoursInEachState();
  void flatButtonShowsEdgesOnlyWhenHot();
  void glyphFrameFollowsTheState_data();
  void glyphFrameFollowsTheState();
  void hotColourFadesOnlyWithSlowDecease();
  void blendAndGradient();
  void captionIsCutToItsLongestFittingStart_data();
  void captionIsCutToItsLongestFittingStart();
  void actionLinkCarriesCaptionStateImageAndClick();
  void deletedMenuAndWindowAreForgotten();
};

void ZbButtonTest::enterClicksTheDefaultButtonOnlyFromNonButtons() {
  Key_Dialog d;
  d.dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&d.dialog));

  d.edit->setFocus();
  QTest::keyClick(d.edit, Qt::Key_Return);
  QCOMPARE(d.ok_clicks, 1);
  // The default button was given no modal result, so its click runs the handler and the dialog
  // stays open.
  QVERIFY(d.dialog.isVisible());

  // A focused button answers Enter itself.
  int other_clicks = 0;
  d.other->OnClick = [&] { ++other_clicks; };
  d.other->setFocus();
  QTest::keyClick(d.other, Qt::Key_Return);
  QCOMPARE(d.ok_clicks, 1);
  QCOMPARE(other_clicks, 1);

  // With the default button disabled, Enter in the edit box must not click it. The keypad key has
  // its own key code in Qt, and the total stays at 1.
  d.ok->setEnabled(false);
  d.edit->setFocus();
  QTest::keyClick(d.edit, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(d.ok_clicks, 1);
}

void ZbButtonTest::escapeClicksCancelWithoutModifiers() {
  Key_Dialog d;
  d.dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
  d.edit->setFocus();
  // Escape counts as the dialog key only when pressed alone, so Shift or Ctrl with it must leave
  // the count at 0.
  QTest::keyClick(d.edit, Qt::Key_Escape, Qt::ShiftModifier);
  QCOMPARE(d.cancel_clicks, 0);
  QTest::keyClick(d.edit, Qt::Key_Escape, Qt::ControlModifier);
  QCOMPARE(d.cancel_clicks, 0);
  QTest::keyClick(d.edit, Qt::Key_Escape);
  QCOMPARE(d.cancel_clicks, 1);
  // A hidden cancel button no longer answers Escape, so the total remains 1.
  d.cancel->hide();
  QTest::keyClick(d.edit, Qt::Key_Escape);
  QCOMPARE(d.cancel_clicks, 1);
}

void ZbButtonTest::modalResultEndsTheDialogWhateverTheHandlerDid_data() {
  QTest::addColumn<int>("modal_result");
  QTest::addColumn<int>("handler_result");  // 0: the handler leaves the dialog alone
  QTest::addColumn<int>("expected");
  // A non-zero modal result on the button wins over the handler: in the second row the handler
  // ends the dialog with 1, but exec must return 2. With 0 on the button, the handler's own 7
  // stands.
  QTest::newRow("ok button") << 1 << 0 << 1;
  QTest::newRow("cancel over handler") << 2 << 1 << 2;
  QTest::newRow("handler decides") << 0 << 7 << 7;
}

void ZbButtonTest::modalResultEndsTheDialogWhateverTheHandlerDid() {
  QFETCH(int, modal_result);
  QFETCH(int, handler_result);
  QFETCH(int, expected);
  QDialog dialog;
  auto* button = new TZbButton(&dialog);
  button->Set_ModalResult(modal_result);
  int clicks = 0;
  button->OnClick = [&] {
    ++clicks;
    if (handler_result != 0) dialog.done(handler_result);
  };
  // exec blocks until the dialog ends, so the click is queued beforehand and delivered once the
  // dialog's event loop runs.
  QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10)); });
  // A stuck dialog fails the test instead of hanging it.
  QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-99); });
  // The time limit ends the dialog with -99, a value no row expects, so a stuck dialog appears
  // here as a mismatch.
  QCOMPARE(dialog.exec(), expected);
  QCOMPARE(clicks, 1);
}

void ZbButtonTest::mouseClickNeedsReleaseOverTheButton() {
  QWidget window;
  window.resize(300, 100);
  auto* button = new TZbButton(&window);
  button->move(10, 10);
  int clicks = 0;
  // Listens to the clicked signal, where most other tests set the OnClick handler.
  QObject::connect(button, &TZbButton::clicked, [&] { ++clicks; });
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
  QVERIFY(button->Is_Down());
  QVERIFY(button->hasFocus());
  // The button is 100 pixels wide, so x 150 lies outside it. The press is given up: the down state
  // clears and no click follows.
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(150, 5));  // dragged off
  QCOMPARE(clicks, 0);
  QVERIFY(!button->Is_Down());

  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(clicks, 1);

  button->setEnabled(false);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  // A click made from code obeys the disabled state just as the mouse does, so neither attempt
  // adds to the total.
  button->Click();
  QCOMPARE(clicks, 1);
}

void ZbButtonTest::keysAndAcceleratorClickTheFocusedButton() {
  QWidget window;
  auto* button = new TZbButton(&window);
  button->Set_Caption(QStringLiteral("&Go"));
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  QCOMPARE(clicks, 1);
  // A release without its press (the key that opened the window) does not click.
  QTest::keyRelease(button, Qt::Key_Return);
  QCOMPARE(clicks, 1);
  // The ampersand in the caption makes Alt+G the button's shortcut; the key is sent to the window,
  // not to the button.
  QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
  QCOMPARE(clicks, 2);
}

void ZbButtonTest::propertiesFollowTheirWriters() {
  TZbButton button;
  QCOMPARE(button.size(), QSize(100, 23));
  QCOMPARE(button.Color(), clBtnFace);
  QCOMPARE(button.LightColor(), TColor(0xFFFFFF));
  QCOMPARE(button.ShadowColor(), TColor(0x808080));
  QCOMPARE(button.ColorWhenDown(), clNone);

  // The frame count follows from the image size, taking frames as square: 60 / 20 = 3. An empty
  // image resets it to 0.
  button.Set_Glyph(QImage(60, 20, QImage::Format_RGB32));
  QCOMPARE(button.NumGlyphs(), 3);
  button.Set_Glyph(QImage());
  QCOMPARE(button.NumGlyphs(), 0);

  // Choosing a kind fills in caption, modal result and glyph together. The glyph is 36 x 18, which
  // is two frames of 18 pixels.
  button.Set_Kind(bkCancel);
  QCOMPARE(button.Caption(), QStringLiteral("Abbrechen"));
  QCOMPARE(button.ModalResult(), 2);
  QCOMPARE(button.NumGlyphs(), 2);
  QCOMPARE(button.Glyph().size(), QSize(36, 18));
  QCOMPARE(button.Kind(), bkCancel);
  // Writing one of the values a kind has set turns the kind into bkCustom, but does not undo what
  // the kind filled in.
  button.Set_ModalResult(5);
  QCOMPARE(button.Kind(), bkCustom);
  QCOMPARE(button.Caption(), QStringLiteral("Abbrechen"));  // glyph and caption stay
  QCOMPARE(button.NumGlyphs(), 2);

  button.Set_Kind(bkAll);
  QCOMPARE(button.NumGlyphs(), 2);
  QCOMPARE(button.ModalResult(), 12);
  // Modal result 0 has to be written too; otherwise the 12 left by bkAll would still end a dialog.
  button.Set_Kind(bkClose);
  QCOMPARE(button.Caption(), QString::fromUtf8("Schließen"));
  QCOMPARE(button.ModalResult(), 0);

  // A colour style works as a preset: it writes style and colour once, and the property reads
  // lcsCustom afterwards.
  button.Set_ColorStyle(lcsAqua);
  QCOMPARE(button.Style(), bsModern);
  QCOMPARE(button.Color(), TColor(0xECCE94));
  QCOMPARE(button.ColorStyle(), lcsCustom);
  // This preset has to put the style back to bsNormal, since the one before left it at bsModern.
  button.Set_ColorStyle(lcsUltraFlat2);
  QVERIFY(button.Flat());
  QCOMPARE(button.Style(), bsNormal);

  button.Set_Hint(QStringLiteral("help text"));
  QCOMPARE(button.toolTip(), QStringLiteral("help text"));
}

void ZbButtonTest::faceColoursInEachState_data() {
  // The style travels as an int and is cast back in the test. Expected colours are packed with red
  // low, so 0x0080FF is orange. Probes at x 2 hit the face just inside the left edge, those at 0
  // and 99 the edges themselves, and y 11 is the middle of 23 rows.
  QTest::addColumn<int>("style");
  QTest::addColumn<bool>("pressed");
  QTest::addColumn<bool>("hot");
  QTest::addColumn<QPoint>("probe");
  QTest::addColumn<uint>("expected");
  // The windows' configuration: face $EDF7F8, down $0080FF, hot clYellow.
  QTest::newRow("encarta idle") << int(bsEncarta) << false << false << QPoint(2, 11) << 0xEDF7F8u;
  QTest::newRow("encarta pressed") << int(bsEncarta) << true << false << QPoint(2, 11) << 0x0080FFu;
  QTest::newRow("encarta hot") << int(bsEncarta) << false << true << QPoint(2, 11) << uint(clYellow);
  QTest::newRow("encarta pressed edge") << int(bsEncarta) << true << false << QPoint(0, 11) << uint(clGray);
  QTest::newRow("encarta idle edge") << int(bsEncarta) << false << false << QPoint(99, 11) << 0x808080u;
  QTest::newRow("normal pressed light edge") << int(bsNormal) << true << false << QPoint(99, 11) << uint(clGray);
}

void ZbButtonTest::faceColoursInEachState() {
  QFETCH(int, style);
  QFETCH(bool, pressed);
  QFETCH(bool, hot);
  QFETCH(QPoint, probe);
  QFETCH(uint, expected);
  QWidget window;
  window.resize(200, 60);
  auto* button = new TZbButton(&window);
  button->move(50, 20);  // away from the resting pointer
  button->Set_Style(static_cast<TZbButtonStyle>(style));
  button->Set_Color(0xEDF7F8);
  button->Set_LightColor(clGray);
  button->Set_ShadowColor(0x808080);
  button->Set_ColorWhenDown(0x0080FF);
  button->Set_HotTrackColor(clYellow);
  button->Set_Caption(QStringLiteral("Caption"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  if (hot) {
    // The enter event is sent straight to the button, so the hot state does not depend on where
    // the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    // Entering jumps to step 8 at once, the step at which blending gives the full hot colour.
    QCOMPARE(button->HotTrackStep(), 8);
  }
  if (pressed) QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 11));
  // The picture has to be taken between press and release, because the pressed look ends when the
  // mouse button comes up.
  const QImage face = button->grab().toImage();
  QCOMPARE(Pixel(face, probe.x(), probe.y()), Rgb_Of(expected));
  if (pressed) QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 11));
}

void ZbButtonTest::flatButtonShowsEdgesOnlyWhenHot() {
  QWidget window;
  window.resize(200, 60);
  auto* button = new TZbButton(&window);
  button->move(50, 20);  // away from the resting pointer
  button->Set_Color(0xEDF7F8);
  button->Set_Flat(true);
  button->Set_LightColor(clWhite);
  button->Set_ShadowColor(clBlack);
  auto* edit = new QLineEdit(&window);  // holds the focus: a focused button counts as hot
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  // Column 99 is the right edge. Idle, it shows the plain face colour; hovering turns it to the
  // shadow colour, and leaving must bring the face colour back.
  QCOMPARE(Pixel(button->Render(), 99, 11), Rgb_Of(0xEDF7F8));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(button, &enter);
  QCOMPARE(Pixel(button->Render(), 99, 11), Rgb_Of(clBlack));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  QCOMPARE(Pixel(button->Render(), 99, 11), Rgb_Of(0xEDF7F8));
}

void ZbButtonTest::glyphFrameFollowsTheState_data() {
  QTest::addColumn<int>("frames");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("pressed");
  QTest::addColumn<bool>("hot");
  QTest::addColumn<int>("expected");
  // Frames are ordered normal, disabled, pressed, hot. Disabled takes precedence over pressed and
  // hot, and pressed over hot. When the strip is too short for the wanted frame, frame 0 is used:
  // three frames end at index 2, so hot, which needs 3, falls back.
  QTest::newRow("four frames, normal") << 4 << true << false << false << 0;
  QTest::newRow("four frames, disabled") << 4 << false << true << true << 1;
  QTest::newRow("four frames, pressed") << 4 << true << true << true << 2;
  QTest::newRow("four frames, hot") << 4 << true << false << true << 3;
  QTest::newRow("two frames, pressed") << 2 << true << true << false << 0;
  QTest::newRow("three frames, hot") << 3 << true << false << true << 0;
  QTest::newRow("one frame, disabled") << 1 << false << false << false << 0;
}

void ZbButtonTest::glyphFrameFollowsTheState() {
  QFETCH(int, frames);
  QFETCH(bool, enabled);
  QFETCH(bool, pressed);
  QFETCH(bool, hot);
  QFETCH(int, expected);
  Zb_Face face;
  face.NumGlyphs = frames;
  face.Enabled = enabled;
  face.Pressed = pressed;
  face.Hot = hot;
  QCOMPARE(Zb_Glyph_Frame(face), expected);

  // The chosen frame is what lands on the face (a one-colour frame per index).
  const QColor inks[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  QImage strip(16 * frames, 16, QImage::Format_RGB32);
  // Magenta is the glyph's transparent colour, so only the square inked from 2 to 11 in each frame
  // shows on the face.
  strip.fill(Qt::magenta);
  for (int i = 0; i < frames; ++i) {
    for (int y = 2; y < 12; ++y)
      for (int x = 2; x < 12; ++x) strip.setPixelColor(16 * i + x, y, inks[i]);
  }
  face.Glyph = strip;
  face.Layout = blGlyphLeft;
  face.Alignment = taLeftJustify;
  QImage image(60, 24, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    TCanvas canvas(painter);
    DrawZbButtonFace(canvas, 60, 24, face);
  }
  // A pressed face shifts its content by one pixel right and down, but a disabled one does not,
  // even with Pressed set.
  const int o = pressed && enabled ? 1 : 0;
  // The 16 pixel frame starts 4 pixels down, (24 - 16) / 2, and 4 from the left. Adding 6 lands
  // inside the inked square, whose colour tells which frame was drawn.
  QCOMPARE(image.pixelColor(4 + o + 6, 4 + o + 6), inks[expected]);
}

void ZbButtonTest::hotColourFadesOnlyWithSlowDecease() {
  QWidget window;
  auto* button = new TZbButton(&window);
  button->Set_Color(clBlack);
  button->Set_HotTrackColor(clWhite);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &enter);
  QCOMPARE(Pixel(button->Render(), 50, 11), 0xFFFFFFu);
  QApplication::sendEvent(button, &leave);
  // Without slow fading the step falls from 8 to 0 within the leave event itself.
  QCOMPARE(button->HotTrackStep(), 0);

  button->Set_SlowDecease(true);
  QApplication::sendEvent(button, &enter);
  QApplication::sendEvent(button, &leave);
  // With slow fading the leave event only starts the descent, so the step still reads 8 until the
  // event loop runs.
  QCOMPARE(button->HotTrackStep(), 8);
  // Waits for a value strictly between the ends first: reaching 0 alone would not tell a fade from
  // a sudden drop.
  QTRY_VERIFY_WITH_TIMEOUT(button->HotTrackStep() < 8 && button->HotTrackStep() > 0, test_limits::kHung_Ms);
  QTRY_COMPARE_WITH_TIMEOUT(button->HotTrackStep(), 0, test_limits::kHung_Ms);
  QCOMPARE(Pixel(button->Render(), 50, 11), 0x000000u);
}

void ZbButtonTest::blendAndGradient() {
  // Steps run from 0, the base colour, to 8, the hot colour. Halfway, 255 x 4 / 8 = 127.5 is cut
  // to 127 (0x7F), not rounded up.
  QCOMPARE(BlendHotTrackColor(clBlack, clWhite, 4), TColor(0x7F7F7F));
  QCOMPARE(BlendHotTrackColor(0x102030, clWhite, 0), TColor(0x102030));
  QCOMPARE(BlendHotTrackColor(0x102030, 0x405060, 8), TColor(0x405060));

  QImage image(10, 62, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    TCanvas canvas(painter);
    DrawZbGradient(canvas, clBlack, RGB(31, 62, 93), 0, 0, 10, 62);
  }
  // Bands of 62 div 31 = 2 rows (plus one of overlap), band i in colour i.
  QCOMPARE(Pixel(image, 5, 0), Rgb_Of(RGB(0, 0, 0)));
  // Each band adds 1, 2 and 3 to red, green and blue, the end colour divided by 31. Row 20 belongs
  // to band 20 / 2 = 10, which gives 10, 20, 30.
  QCOMPARE(Pixel(image, 5, 20), Rgb_Of(RGB(10, 20, 30)));
  // The last band is number 30, so the bottom rows stop one step short of the end colour 31, 62,
  // 93.
  QCOMPARE(Pixel(image, 5, 61), Rgb_Of(RGB(30, 60, 90)));
  QCOMPARE(Pixel(image, 5, 60), Rgb_Of(RGB(30, 60, 90)));
}

void ZbButtonTest::captionIsCutToItsLongestFittingStart_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("width");
  QTest::newRow("fits") << "OK" << 75;
  QTest::newRow("one too many") << "Caption x" << 60;
  QTest::newRow("too long") << "A caption far too long for it" << 75;
  QTest::newRow("accelerator") << "&Save the configuration now" << 75;
  // 15 characters repeated 4000 times make 60000, a length at which measuring once per dropped
  // character would be slow.
  QTest::newRow("very long") << QString("Import Network ").repeated(4000) << 100;
  // Each symbol takes two UTF-16 units, so a cut by units can fall in the middle of one.
  QTest::newRow("surrogate pairs") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(50) << 60;
  // Width 6 leaves a room of -2, so not even one character fits and the expected caption is empty.
  QTest::newRow("no room") << "Caption" << 6;
  QTest::newRow("empty") << "" << 75;
}

// The caption shown is the longest start of it that fits the button, as
// dropping the last character until it fits would give, however long it is.
void ZbButtonTest::captionIsCutToItsLongestFittingStart() {
  QFETCH(QString, caption);
  QFETCH(int, width);
  // The caption gets the button's width less 8 pixels, for example 52 of 60.
  const int room = width - 8;
  // The reference method measures again after every dropped character, so it is given at most 400
  // of them.
  const QString expected = Start_Dropping_One_By_One(caption.left(400), room);
  // A result of all 400 would mean that the limit, not the room, had decided the length, and the
  // comparison would prove nothing.
  QVERIFY(expected.size() < 400);
  // The expected start already fits and is drawn whole, so the images match only if the face cuts
  // the full caption at the same place.
  QVERIFY(Face_Image(caption, width) == Face_Image(expected, width));
}

void ZbButtonTest::actionLinkCarriesCaptionStateImageAndClick() {
  QPixmap red(24, 24);
  red.fill(Qt::red);
  QAction action(QStringLiteral("Save"));
  action.setIcon(QIcon(red));
  action.setToolTip(QStringLiteral("Save the file"));
  int triggered = 0, clicked = 0;
  connect(&action, &QAction::triggered, [&] { ++triggered; });

  TZbButton button;
  button.OnClick = [&] { ++clicked; };
  button.SetAction(&action);
  QCOMPARE(button.Action(), &action);
  QCOMPARE(button.Caption(), QStringLiteral("Save"));
  QCOMPARE(button.Hint(), QStringLiteral("Save the file"));
  // The image becomes a one-frame glyph of the image's size.
  QCOMPARE(button.Glyph().size(), QSize(24, 24));
  QCOMPARE(button.NumGlyphs(), 1);
  QCOMPARE(button.Glyph().pixelColor(12, 12), QColor(Qt::red));

  // A single click runs both the button's own handler and the linked action, once each.
  button.Click();
  QCOMPARE(clicked, 1);
  QCOMPARE(triggered, 1);

  // The caption follows while it is the action's; a caption of its own stays.
  action.setText(QStringLiteral("Store"));
  QCOMPARE(button.Caption(), QStringLiteral("Store"));
  // The caption now differs from the action's text, which ends the following: the next change of
  // the action must not overwrite it.
  button.Set_Caption(QStringLiteral("Mine"));
  action.setText(QStringLiteral("Keep"));
  QCOMPARE(button.Caption(), QStringLiteral("Mine"));

  // A disabled action disables the button: neither the handler nor the action runs.
  action.setEnabled(false);
  QVERIFY(!button.isEnabled());
  button.Click();
  QCOMPARE(clicked, 1);
  QCOMPARE(triggered, 1);

  // A glyph of the button's own is not replaced by the action's image.
  TZbButton own;
  QImage glyph(18, 18, QImage::Format_RGB32);
  glyph.fill(Qt::blue);
  // The glyph has to be set before the action is linked, since the test is about an image the
  // button already has. The action's icon is red, so blue proves which one stayed.
  own.Set_Glyph(glyph);
  own.SetAction(&action);
  QCOMPARE(own.Glyph().pixelColor(5, 5), QColor(Qt::blue));

  // An action with a transparent image: the glyph's background is the transparent magenta.
  QPixmap clear(16, 16);
  clear.fill(Qt::transparent);
  QAction plain(QStringLiteral("Plain"));
  plain.setIcon(QIcon(clear));
  TZbButton bare;
  bare.SetAction(&plain);
  QCOMPARE(bare.Glyph().pixelColor(0, 0), QColor(0xFF, 0x00, 0xFF));
}

// The pop-up menu is the caller's and the watched window may lose the button
// to another window: deleting either leaves a button that paints, clicks and
// goes without touching them.
void ZbButtonTest::deletedMenuAndWindowAreForgotten() {
  QWidget window;
  // Declared after its parent window, so it is destroyed first and removes itself from the window;
  // in the other order the window would delete an object living on the stack.
  TZbButton button(&window);
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };
  auto* menu = new QMenu;
  menu->addAction(QStringLiteral("Item"));
  button.Set_PopupMenu(menu);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  delete menu;
  // The button must notice the deletion by itself, as nothing calls Set_PopupMenu again.
  QCOMPARE(button.PopupMenu(), nullptr);
  // repaint draws at once instead of queuing, so painting is exercised right after the menu is
  // gone.
  button.repaint();
  // With the menu gone, the mouse gives an ordinary click that reaches the handler.
  QTest::mouseClick(&button, Qt::LeftButton);
  QCOMPARE(clicks, 1);

  // The panel holding the button moves to another window; its first window
  // goes first, the button with the second.
  auto* first = new QWidget;
  auto* panel = new QWidget(first);
  auto* moved = new TZbButton(panel);
  moved->Set_Default(true);
  auto* second = new QWidget;
  // The button's direct parent remains the panel; only the window above it changes, so the
  // button's own parent pointer never shows the move.
  panel->setParent(second);
  delete first;
  second->show();
  QVERIFY(QTest::qWaitForWindowExposed(second));
  // Nothing is compared from here on: the test passes if the key and the last deletion, which
  // takes panel and button along, run without touching the first window.
  QTest::keyClick(second, Qt::Key_Escape);
  delete second;
}

QTEST_MAIN(ZbButtonTest)
#include "zb_button_test.moc"
