// A window showing the controls in their looks, for checking them by eye:
// `controls_gallery` opens it, `controls_gallery out.png` saves a picture.
// `controls_gallery --editors [--exercise] [out.png]` shows the editor
// controls instead (typed into, stepped and dropped down by themselves with
// --exercise; a picture of the screen shows the open list, after 3 s the
// open calendar).
// `controls_gallery --docking` shows a page control that docks tool windows
// dropped on it (docking_gallery.cpp).
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "controls/page_control.h"
#include "controls/zb_button.h"

namespace {

// Fills a grid of nine rows: one row for each style in rows 0 to 5, the ten colour presets in rows
// 6 and 7, and glyph layouts and mouse states in row 8. The widgets are children of the box and
// the box is a child of the parent, so Qt deletes them all with the parent.
QWidget* Button_Rows(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* grid = new QGridLayout(box);
  // The two arrays are read by the same index and the loop runs to a literal 6, so a new style
  // needs an entry in both and a new bound.
  const TZbButtonStyle styles[] = {bsNormal, bsEncarta, bsModern, bsOld, bsShape, bsQuicken};
  const char* names[] = {"bsNormal", "bsEncarta", "bsModern", "bsOld", "bsShape", "bsQuicken"};
  for (int row = 0; row < 6; ++row) {
    grid->addWidget(new QLabel(QString::fromLatin1(names[row]), box), row, 0);
    for (int col = 0; col < 5; ++col) {
      auto* b = new TZbButton(box);
      b->setFixedSize(100, 23);
      b->Set_Style(styles[row]);
      b->Set_Caption(QStringLiteral("&Button %1").arg(col));
      if (styles[row] == bsEncarta) {
        // A TColor keeps red in its low byte: 0x0080FF below is red 255, green 128, blue 0, an
        // orange.
        b->Set_Color(0xEDF7F8);
        b->Set_LightColor(clGray);
        b->Set_ColorWhenDown(0x0080FF);
        b->Set_HotTrackColor(clYellow);
      }
      if (col == 1) b->Set_Kind(bkOK);
      if (col == 2) {
        b->Set_Kind(bkCancel);
        b->setEnabled(false);
      }
      if (col == 3) {
        b->Set_Caption(QStringLiteral("A caption far too long for it"));
        b->Set_Alignment(taLeftJustify);
      }
      // The menu is a child of its button and goes with it.
      if (col == 4) b->Set_PopupMenu(new QMenu(b));
      grid->addWidget(b, row, col + 1);
    }
  }
  const TZbColorStyle presets[] = {lcsGold,       lcsChrome,      lcsBlue, lcsRed,     lcsUltraFlat1,
                                   lcsUltraFlat2, lcsUltraFlatXP, lcsAqua, lcsDefault, lcsQuicken};
  // Five presets to a row, starting at column 1 because column 0 holds the style names: i = 7
  // lands in row 7, column 3.
  for (int i = 0; i < 10; ++i) {
    auto* b = new TZbButton(box);
    b->setFixedSize(100, 23);
    b->Set_ColorStyle(presets[i]);
    b->Set_Caption(QStringLiteral("Preset %1").arg(i + 1));
    grid->addWidget(b, 6 + i / 5, 1 + i % 5);
  }
  auto* tall = new TZbButton(box);
  tall->setFixedSize(100, 48);
  tall->Set_Kind(bkAll);
  tall->Set_Layout(blGlyphTop);
  grid->addWidget(tall, 8, 1);
  auto* right = new TZbButton(box);
  right->setFixedSize(100, 48);
  right->Set_Kind(bkRetry);
  right->Set_Layout(blGlyphRight);
  right->Set_WordWrap(true);
  right->Set_Caption(QStringLiteral("Wrapped caption here"));
  grid->addWidget(right, 8, 2);
  // The windows' configuration in its three states: plain, hot, pressed.
  for (int i = 0; i < 3; ++i) {
    auto* b = new TZbButton(box);
    b->setFixedSize(100, 23);
    b->Set_Style(bsEncarta);
    b->Set_Color(0xEDF7F8);
    b->Set_LightColor(clGray);
    b->Set_ColorWhenDown(0x0080FF);
    b->Set_HotTrackColor(clYellow);
    b->Set_Caption(i == 0 ? QStringLiteral("Plain") : i == 1 ? QStringLiteral("Hot") : QStringLiteral("Pressed"));
    b->Set_Kind(i == 2 ? bkOK : bkCustom);
    // Set again after the kind, so that "Pressed" is the last caption given, whatever bkOK brings
    // with it.
    if (i == 2) b->Set_Caption(QStringLiteral("Pressed"));
    grid->addWidget(b, 8, 3 + i);
    // The hot and pressed looks need mouse events, which are sent by hand once the event loop
    // runs. No leave or release follows, so the buttons are left in those states for the picture.
    // With b as the timer's context, the call is dropped if the button is deleted first.
    QTimer::singleShot(100, b, [b, i] {
      if (i == 1) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(b, &enter);
      } else if (i == 2) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(b, &press);
      }
    });
  }
  return box;
}

// Builds a page control with four pages, of which the third is made active and the last is
// disabled. The classic style also gets a close mark on its first page, and hidden_second hides
// the second tab.
TZadPageControl* Pages(QWidget* parent, TTabPosition position, TTabStyle style, bool hidden_second) {
  auto* control = new TZadPageControl(parent);
  control->setFixedSize(300, 200);
  control->Set_TabPosition(position);
  control->Set_TabStyle(style);
  control->Set_MultiLine(true);
  if (style == tsDotNet) {
    // The look of the configurator's own page control.
    control->TabMargin().Set_TopMargin(10);
    control->TabMargin().Set_RightMargin(20);
    control->Set_ActiveColor(0x00FF00);
    control->Set_TabBackGroundColor(0xF0F0F0);
    control->Set_DefaultTabColor(0xE0E0E0);
    QFont active_font(QStringLiteral("Verdana"));
    active_font.setBold(true);
    control->Set_ActiveFont(active_font);
  }
  const char* captions[] = {"General", "M-Bus", "CANopen", "Options"};
  for (int i = 0; i < 4; ++i) {
    // Creating the sheet with the control as its parent is all it takes to add a page; Pages(1)
    // relies on that below.
    auto* sheet = new TZadTabSheet(control);
    sheet->Set_Caption(QString::fromLatin1(captions[i]));
    auto* label = new QLabel(QStringLiteral("Page %1").arg(i + 1), sheet);
    label->move(10, 10);
    if (i == 3) sheet->Set_TabEnable(false);
    if (i == 0 && style == tsClassic) sheet->Set_ShowClose(true);
  }
  if (hidden_second) control->Pages(1)->Set_TabVisible(false);
  control->Set_ActivePageIndex(2);
  control->Set_ShowFocus(true);
  return control;
}

}  // namespace

// Declared by hand instead of through a header, so the parameters must match the definition or the
// program does not link.
QWidget* Editors_Gallery(QWidget* parent, bool exercise);

int Docking_Gallery(QApplication& app);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The program name is dropped first. removeAll then both tests for a switch and takes it out, so
  // that what is left in args is the output path.
  QStringList args = app.arguments().mid(1);
  if (args.removeAll(QStringLiteral("--docking")) > 0) return Docking_Gallery(app);
  const bool editors = args.removeAll(QStringLiteral("--editors")) > 0;
  const bool exercise = args.removeAll(QStringLiteral("--exercise")) > 0;
  if (editors) {
    QWidget window;
    auto* layout = new QGridLayout(&window);
    layout->addWidget(Editors_Gallery(&window, exercise), 0, 0);
    window.setWindowTitle(QStringLiteral("Editor controls"));
    window.show();
    if (!args.isEmpty()) {
      const QString out = args.first();
      // The path is copied into the lambda because the string ends with this block, long before
      // the timer fires; window and app live until exec returns, so references are enough.
      QTimer::singleShot(1200, [&window, &app, out] {
        // grab() renders the window and its child widgets, so a list or calendar open in a window
        // of its own is not in this picture.
        if (!window.grab().save(out)) qWarning("could not save %s", qPrintable(out));
        app.quit();
      });
    }
    return app.exec();
  }
  QWidget window;
  auto* layout = new QGridLayout(&window);
  // The buttons span all four columns; below them each column shows one tab position, classic in
  // row 1 and tsDotNet in row 2.
  layout->addWidget(Button_Rows(&window), 0, 0, 1, 4);
  const TTabPosition positions[] = {tpTop, tpBottom, tpLeft, tpRight};
  for (int i = 0; i < 4; ++i) {
    layout->addWidget(Pages(&window, positions[i], tsClassic, i == 0), 1, i);
    layout->addWidget(Pages(&window, positions[i], tsDotNet, false), 2, i);
  }
  // As the M-Bus editor has it: two pages, tabs on the left.
  auto* editor = Pages(&window, tpLeft, tsDotNet, false);
  editor->setFixedSize(420, 260);
  editor->Pages(0)->Set_Caption(QStringLiteral("Nodes     "));
  editor->Pages(1)->Set_Caption(QStringLiteral("Variables     "));
  // The higher index goes first, so that deleting one page cannot shift the index of the other.
  // Page 2 was the active one, which is why an active page is chosen again afterwards.
  delete editor->Pages(3);
  delete editor->Pages(2);
  editor->Set_ActivePageIndex(1);
  layout->addWidget(editor, 3, 0, 1, 2);
  // Tab faces from bitmaps: a rounded tab on a see-through ground.
  auto face = [](QColor top, QColor bottom) {
    QImage image(40, 22, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    for (int y = 0; y < 22; ++y) {
      // Rounds the top corners: the rows are inset by 3, 2 and 1 pixels, then by none, and the
      // magenta ground shows in the gap.
      const int inset = y < 3 ? 3 - y : 0;
      // Runs from 0 in the top row to 1 in row 21, the last, so both end colours appear unmixed.
      const double t = y / 21.0;
      const QColor c =
          QColor::fromRgbF(top.redF() * (1 - t) + bottom.redF() * t, top.greenF() * (1 - t) + bottom.greenF() * t,
                           top.blueF() * (1 - t) + bottom.blueF() * t);
      for (int x = inset; x < 40 - inset; ++x) image.setPixelColor(x, y, c);
    }
    // The last row has no inset, so the gradient has covered this corner; it is put back to the
    // ground colour.
    image.setPixelColor(0, 21, Qt::magenta);
    return image;
  };
  auto* faces = Pages(&window, tpTop, tsClassic, false);
  faces->Set_TabBackGround(face(QColor(250, 250, 250), QColor(190, 200, 220)));
  faces->Set_TabBackGroundActive(face(QColor(255, 255, 255), QColor(255, 210, 120)));
  layout->addWidget(faces, 3, 2);
  window.setWindowTitle(QStringLiteral("Controls"));
  window.show();
  if (argc > 1) {
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Later than the 100 ms timers in Button_Rows, so the hot and pressed buttons are in the
    // picture.
    QTimer::singleShot(300, [&window, &app, out] {
      if (!window.grab().save(out)) qWarning("could not save %s", qPrintable(out));
      app.quit();
    });
  }
  return app.exec();
}
