// How the string grid paints its fixed cells (the looks' fills, the hovered
// and pressed header with its drop-down button, the header of a column being
// moved), the editor buttons shown without editing, the filter button's
// glyphs, the background around the cells, and the looks of check boxes,
// radio groups and buttons in cells. A scripted theme fills each themed part
// with a colour of its own, so that a picture tells which part was drawn.
#include <QPainter>
#include <QtTest>
#include <map>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/theme/theme_api.h"

namespace {

constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF;

QColor Q(TColor c) { return To_QColor(c); }

// One colour per themed part and state.
const std::map<std::pair<QString, std::pair<int, int>>, QRgb>& Theme_Colours() {
  static const std::map<std::pair<QString, std::pair<int, int>>, QRgb> colours = {
      {{kThemeComboBox, {CP_DROPDOWNBUTTON, CBXS_NORMAL}}, qRgb(255, 0, 255)},
      {{kThemeSpin, {SPNP_UP, UPS_NORMAL}}, qRgb(0, 255, 255)},
      {{kThemeSpin, {SPNP_DOWN, DNS_NORMAL}}, qRgb(0, 255, 255)},
      {{kThemeButton, {BP_PUSHBUTTON, PBS_NORMAL}}, qRgb(255, 128, 0)},
      {{kThemeButton, {BP_PUSHBUTTON, PBS_HOT}}, qRgb(128, 64, 0)},
      {{kThemeButton, {BP_CHECKBOX, CBS_CHECKEDNORMAL}}, qRgb(200, 0, 0)},
      {{kThemeButton, {BP_CHECKBOX, CBS_UNCHECKEDNORMAL}}, qRgb(0, 0, 200)},
      {{kThemeButton, {BP_CHECKBOX, CBS_MIXEDNORMAL}}, qRgb(0, 200, 0)},
      {{kThemeButton, {BP_RADIOBUTTON, RBS_CHECKEDNORMAL}}, qRgb(100, 0, 100)},
      {{kThemeButton, {BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL}}, qRgb(0, 100, 100)},
  };
  return colours;
}

QColor Theme_Colour(const char* class_name, int part, int state) {
  return QColor::fromRgb(Theme_Colours().at({QString::fromLatin1(class_name), {part, state}}));
}

class Scripted_Theme : public Theme_Backend {
 public:
  bool Is_Theme_Active() const override { return true; }
  QString Color_Scheme_Name() const override { return {}; }
  bool Draw_Part(QPainter& painter, const QObject*, const QString& class_name, int part, int state,
                 const QRect& rect) const override {
    const auto found = Theme_Colours().find({class_name, {part, state}});
    if (found == Theme_Colours().end()) return false;
    painter.fillRect(rect, QColor::fromRgb(found->second));
    return true;
  }
};

void Themes_On(bool on) {
  static Scripted_Theme theme;
  UnloadThemeApi();
  Install_Theme_Backend(on ? &theme : nullptr);
  LoadThemeApi();
}

// 6 columns of 80 pixels, 8 rows of 24, white, one fixed row and column.
void Setup(TZadIrururOziz& grid) {
  grid.resize(560, 260);
  grid.setFrameShape(QFrame::NoFrame);
  grid.SetColCount(6);
  grid.SetRowCount(8);
  grid.SetDefaultColWidth(80);
  grid.SetGridDefaultRowHeight(24);
  grid.SetColor(clWhite);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

QImage Shot(TZadIrururOziz& grid) {
  grid.RepaintAll();
  return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int Count(const QImage& image, const QRect& r, const QColor& colour) {
  int n = 0;
  for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
      if (image.pixelColor(x, y) == colour) ++n;
  return n;
}

int Count(const QImage& image, const TRect& r, const QColor& colour) { return Count(image, r.To_QRect(), colour); }

void Send(TZadIrururOziz& grid, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(p), grid.viewport()->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(grid.viewport(), &event);
}
void Hover(TZadIrururOziz& g, QPoint p) { Send(g, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
void Press(TZadIrururOziz& g, QPoint p) { Send(g, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
void Drag_To(TZadIrururOziz& g, QPoint p) { Send(g, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
void Release(TZadIrururOziz& g, QPoint p) { Send(g, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

// Hover fills green, pressed fills blue, without gradients.
void Solid_Hover_And_Down(TZadIrururOziz& grid) {
  TGridPaintLook& l = grid.PaintLook();
  l.HoverFixedCells = hfAll;
  l.DUDGradHoverFrom = l.DUDGradHoverTo = l.DUDGradHoverMirrorFrom = l.DUDGradHoverMirrorTo = kGreen;
  l.DUDGradHoverBorder = kGreen;
  l.DUDGradDownFrom = l.DUDGradDownTo = l.DUDGradDownMirrorFrom = l.DUDGradDownMirrorTo = kBlue;
  l.DUDGradDownBorder = kBlue;
}

QImage Glyph(QColor colour) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(colour);
  image.setPixelColor(0, 0, Qt::white);  // the transparent colour
  return image;
}

}  // namespace

class FixedAndControlLooksTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { Themes_On(false); }

  // The looks whose fixed cells take the hover fill under the mouse; the
  // list view has a face of its own and the custom look keeps its plain one.
  void hover_fill_by_look_data() {
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("hover");
    QTest::newRow("DUD") << int(glDUD) << true;
    QTest::newRow("XP") << int(glXP) << true;
    QTest::newRow("Vista") << int(glVista) << true;
    QTest::newRow("Win7") << int(glWin7) << true;
    QTest::newRow("Office2007") << int(glOffice2007) << true;
    QTest::newRow("ListView") << int(glListView) << false;
    QTest::newRow("Custom") << int(glCustom) << false;
  }
  void hover_fill_by_look() {
    QFETCH(int, look);
    QFETCH(bool, hover);
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetLook(TGridLook(look));
    Solid_Hover_And_Down(grid);
    const TRect header = grid.CellRect(2, 0);
    Hover(grid, QPoint(header.Left + 10, header.Top + 10));
    QCOMPARE(grid.HoverFixedCell(), QPoint(2, 0));
    const QImage image = Shot(grid);
    QCOMPARE(image.pixelColor(header.Left + 20, header.Top + 12) == Q(kGreen), hover);
  }

  // Hovered, the header and its drop-down button share the hover fill; held
  // down, the header part is pressed and the button part stays hovered.
  void pressed_header_with_drop_down_button() {
    TZadIrururOziz grid;
    Setup(grid);
    Solid_Hover_And_Down(grid);
    grid.ControlLook().SetFixedDropDownButton(true);
    const TRect header = grid.CellRect(2, 0);
    const QPoint header_part(header.Left + 10, header.Top + 12), button_part(header.Right - 13, header.Top + 3);
    const QRect button_area(header.Right - 15, header.Top, 14, header.Height());
    Hover(grid, QPoint(header.Left + 5, 5));
    QImage image = Shot(grid);
    QCOMPARE(image.pixelColor(header_part), Q(kGreen));
    QCOMPARE(image.pixelColor(button_part), Q(kGreen));
    QVERIFY(Count(image, button_area, Qt::black) > 0);  // the arrow

    Press(grid, QPoint(header.Left + 5, 5));
    image = Shot(grid);
    QCOMPARE(image.pixelColor(header_part), Q(kBlue));
    QCOMPARE(image.pixelColor(button_part), Q(kGreen));
    Release(grid, QPoint(header.Left + 5, 5));

    // A column that shows no drop-down has neither the button nor its arrow.
    grid.OnCanShowFixedDropDown = [](TZadIrururOziz*, int ACol, bool& CanShow) { CanShow = ACol != 2; };
    Press(grid, QPoint(header.Left + 5, 5));
    image = Shot(grid);
    QCOMPARE(image.pixelColor(header_part), Q(kBlue));
    QCOMPARE(image.pixelColor(button_part), Q(kBlue));
    QCOMPARE(Count(image, button_area, Qt::black), 0);
    Release(grid, QPoint(header.Left + 5, 5));
  }

  // While a column is moved its header stays pressed wherever the mouse
  // goes, and the header under the mouse shows no hover.
  void header_of_a_moved_column_stays_pressed() {
    TZadIrururOziz grid;
    Setup(grid);
    Solid_Hover_And_Down(grid);
    grid.SetEnhRowColMove(false);
    grid.SetOptions(grid.Options() | goColMoving);
    const TRect moved = grid.CellRect(2, 0), over = grid.CellRect(4, 0);
    Press(grid, QPoint(moved.Left + 20, 8));
    QCOMPARE(grid.GridState(), gsColMoving);
    Drag_To(grid, QPoint(over.Left + 20, 8));
    const QImage image = Shot(grid);
    QCOMPARE(image.pixelColor(moved.Left + 10, moved.Top + 12), Q(kBlue));
    const QColor under_mouse = image.pixelColor(over.Left + 10, over.Top + 12);
    QVERIFY(under_mouse != Q(kBlue) && under_mouse != Q(kGreen));
    Release(grid, QPoint(over.Left + 20, 8));
  }

  // The combo and spin buttons of a cell that has both, in each button look.
  void editor_buttons_shown_without_editing_data() {
    QTest::addColumn<bool>("themes");
    QTest::addColumn<bool>("tones");
    QTest::addColumn<QColor>("combo");
    QTest::addColumn<QColor>("spin");
    QTest::newRow("themed") << true << false << Theme_Colour(kThemeComboBox, CP_DROPDOWNBUTTON, CBXS_NORMAL)
                            << Theme_Colour(kThemeSpin, SPNP_UP, UPS_NORMAL);
    // The tones' look wins over the theme on a flat grid.
    QTest::newRow("tones") << true << true << Q(kYellow) << Q(kYellow);
  }
  void editor_buttons_shown_without_editing() {
    QFETCH(bool, themes);
    QFETCH(bool, tones);
    QFETCH(QColor, combo);
    QFETCH(QColor, spin);
    Themes_On(themes);
    TZadIrururOziz grid;
    Setup(grid);
    if (tones) {
      TColorTones t;
      t.Background = {kYellow, kYellow, clBlack};
      t.Foreground = {clSilver, clGray, clBlack};
      t.Selected = {kRed, kRed, clWhite};
      t.Hover = {kGreen, kGreen, clBlack};
      t.Disabled = {clGray, clGray, clSilver};
      grid.SetColorTones(t);
      grid.SetColor(clWhite);
    }
    grid.SetOptions(grid.Options() | goEditing);
    grid.ControlLook().SetDropDownAlwaysVisible(true);
    grid.OnHasComboBox = [](TZadIrururOziz*, int ACol, int ARow, bool& Has) { Has = ACol == 2 && ARow == 2; };
    grid.OnHasSpinEdit = [](TZadIrururOziz*, int ACol, int ARow, bool& Has) { Has = ACol == 2 && ARow == 2; };
    const QImage image = Shot(grid);
    const TRect cell = grid.CellRect(2, 2);
    const QRect combo_area(cell.Right - 18, cell.Top, 17, cell.Height());
    const QRect spin_area(cell.Right - 32, cell.Top, 15, cell.Height());
    QVERIFY(Count(image, combo_area, combo) > 20);
    QVERIFY(Count(image, spin_area, spin) > 20);
    QCOMPARE(Count(image, grid.CellRect(3, 2), combo), 0);
  }

  // The filter button shows the active glyph while its column filters,
  // else the plain one; without glyphs the built-in funnel.
  void filter_button_glyph_data() {
    QTest::addColumn<bool>("glyphs");
    QTest::addColumn<bool>("filtering");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("plain") << true << false << QColor(Qt::green);
    QTest::newRow("active") << true << true << QColor(Qt::red);
    QTest::newRow("built-in") << false << true << QColor(Qt::black);
  }
  void filter_button_glyph() {
    QFETCH(bool, glyphs);
    QFETCH(bool, filtering);
    QFETCH(QColor, shown);
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetFilterDropDownAuto(true);
    if (glyphs) {
      grid.FilterDropDown().SetGlyph(Glyph(Qt::green));
      grid.FilterDropDown().SetGlyphActive(Glyph(Qt::red));
    }
    if (filtering) {
      TFilterData* item = grid.Filter().Add();
      item->SetColumn(2);
      item->SetCondition("x*");
    }
    const QImage image = Shot(grid);
    const TRect header = grid.CellRect(2, 0);
    const QRect button(header.Right - 17, header.Top, 17, 17);
    QVERIFY(Count(image, button, shown) > 10);
    for (const QColor& other : {QColor(Qt::green), QColor(Qt::red)})
      if (other != shown) QCOMPARE(Count(image, button, other), 0);
    // The other columns filter nothing.
    if (glyphs) QVERIFY(Count(image, QRect(grid.CellRect(3, 0).Right - 17, header.Top, 17, 17), Qt::green) > 10);
  }

  // The gradient around the cells stops above the floating footer.
  void outer_background_leaves_the_floating_footer() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetRowCount(3);
    TBackGround background;
    background.Display = bdGradientVert;
    background.Color = kRed;
    background.ColorTo = kBlue;
    grid.SetBackGround(background);
    grid.FloatingFooter().SetFooterStyle(fsCustomPreview);
    grid.FloatingFooter().SetHeight(30);
    grid.FloatingFooter().SetVisible(true);
    const QImage image = Shot(grid);
    const int h = grid.viewport()->height(), x = 10;
    // The gradient changes with every few pixels; under the footer nothing
    // changes.
    QCOMPARE(image.pixelColor(x, h - 4), image.pixelColor(x, h - 25));
    QVERIFY(image.pixelColor(x, h - 40) != image.pixelColor(x, h - 4));
    QVERIFY(image.pixelColor(x, h - 40) != image.pixelColor(x, h - 60));
  }

  void themed_check_boxes_and_radio_buttons() {
    Themes_On(true);
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetOptions(grid.Options() | goEditing);
    grid.AddCheckBox(2, 1, true, false);
    grid.AddCheckBox(2, 2, false, false);
    grid.AddCheckBox(2, 3, cbGrayed);
    grid.AddRadioButton(3, 1, true);
    grid.AddRadioButton(3, 2, false);
    const QImage image = Shot(grid);
    QVERIFY(Count(image, grid.CellRect(2, 1), Theme_Colour(kThemeButton, BP_CHECKBOX, CBS_CHECKEDNORMAL)) > 20);
    QVERIFY(Count(image, grid.CellRect(2, 2), Theme_Colour(kThemeButton, BP_CHECKBOX, CBS_UNCHECKEDNORMAL)) > 20);
    QVERIFY(Count(image, grid.CellRect(2, 3), Theme_Colour(kThemeButton, BP_CHECKBOX, CBS_MIXEDNORMAL)) > 20);
    QVERIFY(Count(image, grid.CellRect(3, 1), Theme_Colour(kThemeButton, BP_RADIOBUTTON, RBS_CHECKEDNORMAL)) > 20);
    QVERIFY(Count(image, grid.CellRect(3, 2), Theme_Colour(kThemeButton, BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL)) > 20);
  }

  // Radio groups in the glyph style show the control look's pictures; in the
  // Borland style diamonds, the chosen one with a dot in the look's colour.
  void radio_group_styles() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetColor(kYellow);
    grid.SetRowHeights(2, 70);
    QStringList items{"red", "green", "blue"};
    TCellGraphic* g = grid.CreateCellGraphic(2, 2);
    g->CellType = ctRadio;
    g->CellBitmap = &items;
    g->CellIndex = -1;
    grid.SetCellEx(2, 2, "green");
    grid.SetOptions(grid.Options() | goEditing);
    const TRect cell = grid.CellRect(2, 2);

    grid.ControlLook().SetControlStyle(csGlyph);
    grid.ControlLook().SetRadioOnGlyph(Glyph(Qt::red));
    grid.ControlLook().SetRadioOffGlyph(Glyph(Qt::blue));
    QImage image = Shot(grid);
    QVERIFY(Count(image, cell, Qt::red) > 100);
    QVERIFY(Count(image, cell, Qt::blue) > 200);

    grid.ControlLook().SetControlStyle(csBorland);
    grid.ControlLook().SetColor(kGreen);
    image = Shot(grid);
    // Raised faces, not the round white wells of the classic look.
    QVERIFY(Count(image, cell, Q(clBtnFace)) > 3 * 30);
    QVERIFY(Count(image, cell, Q(clWindow)) < Count(image, cell, Q(clBtnFace)));
    QVERIFY(Count(image, cell, Q(kGreen)) > 0);
  }

  // A button in a cell turns hot under the mouse; with colour tones it takes
  // the tone of its state, with a desktop theme the theme's button.
  void cell_button_looks_and_hot_state() {
    TZadIrururOziz grid;
    Setup(grid);
    TColorTones t;
    t.Background = {kYellow, kYellow, clBlack};
    t.Foreground = {clSilver, clGray, clBlack};
    t.Selected = {kRed, kRed, clWhite};
    t.Hover = {kGreen, kGreen, clBlack};
    t.Disabled = {clGray, clGray, clSilver};
    grid.SetColorTones(t);
    grid.SetColor(clWhite);
    grid.SetOptions(grid.Options() | goEditing);
    grid.AddButton(2, 2, 60, 18, "Go", haLeft, vaTop);
    const TRect cell = grid.CellRect(2, 2);
    QImage image = Shot(grid);
    QVERIFY(Count(image, cell, Q(kYellow)) > 200);
    QCOMPARE(Count(image, cell, Q(kGreen)), 0);
    const TRect button = grid.GetButtonRect(2, 2);
    QVERIFY(!button.Is_Empty());
    Hover(grid, QPoint(button.Left + 5, button.Top + 5));
    QCOMPARE(grid.HoverButton(), QPoint(2, 2));
    image = Shot(grid);
    QVERIFY(Count(image, cell, Q(kGreen)) > 200);
    QCOMPARE(Count(image, cell, Q(kYellow)), 0);

    Themes_On(true);
    TZadIrururOziz themed;
    Setup(themed);
    themed.SetOptions(themed.Options() | goEditing);
    themed.AddButton(2, 2, 60, 18, "Go", haLeft, vaTop);
    image = Shot(themed);
    QVERIFY(Count(image, themed.CellRect(2, 2), Theme_Colour(kThemeButton, BP_PUSHBUTTON, PBS_NORMAL)) > 200);
    const TRect themed_button = themed.GetButtonRect(2, 2);
    Hover(themed, QPoint(themed_button.Left + 5, themed_button.Top + 5));
    image = Shot(themed);
    QVERIFY(Count(image, themed.CellRect(2, 2), Theme_Colour(kThemeButton, BP_PUSHBUTTON, PBS_HOT)) > 200);
  }
};

QTEST_MAIN(FixedAndControlLooksTest)
#include "fixed_and_control_looks_test.moc"
