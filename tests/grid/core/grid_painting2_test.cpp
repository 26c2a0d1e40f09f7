// The string grid painted into images: colour precedence, borders, sizing
// lines, the text layer, cell objects, alignment and measuring.
#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QtTest>
#include <functional>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/draw/blend_color.h"
#include "grid/draw/color_math.h"
#include "grid/store/int_list.h"
#include "support/hung_limit.h"

namespace {

// TColor keeps red in the low byte and blue in the high one, so kRed is 0x0000FF. Written the
// usual web way, as 0xFF0000, the value would paint blue.
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// Pixels read back from an image are QColor values, while the grid's settings are TColor. Expected
// colours pass through here so that both sides of a comparison are of one type.
QColor Q(TColor c) { return To_QColor(c); }

// A grid of 6 columns of 80 pixels and 8 rows of 24, one fixed row and
// column, white, shown so that it can paint.
void Setup(TZadIrururOziz& grid) {
  // Six columns take 480 of the 560 pixels and eight rows take 192 of the 260, so the cells fit
  // without scrolling and some client area stays free to the right and below. Tests that make
  // cells larger have to keep this in mind.
  grid.resize(560, 260);
  grid.SetColCount(6);
  grid.SetRowCount(8);
  grid.SetDefaultColWidth(80);
  grid.SetGridDefaultRowHeight(24);
  grid.SetColor(clWhite);
  grid.show();
  // QVERIFY leaves the function it stands in. A window that is not exposed in time is recorded as
  // a failure and ends Setup, but the calling test still runs on.
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

// Grabbing the viewport rather than the whole widget keeps image coordinates equal to those
// CellRect returns. Converting to one fixed pixel format lets whole crops be compared with each
// other and with images made by Solid.
QImage Shot(TZadIrururOziz& grid) { return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Samples one pixel at the centre of the cell. That is the cell's fill as long as no text, glyph
// or object covers the middle, so the tests use it on cells that are empty there.
QColor Middle(const QImage& image, const TRect& r) {
  return image.pixelColor((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// The cell's pixels, for comparing two cells of the same size.
QImage Crop(const QImage& image, const TRect& r) { return image.copy(r.To_QRect()); }

// Counts exact matches only. Pixels smoothed at the edge of a glyph or shape have mixed colours
// and do not count, which is why tests on text ask for a minimum and tests on solid images for an
// exact number.
int Count(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) ++n;
  return n;
}

// Columns holding pixels darker than mid grey: where the text went.
std::pair<int, int> Ink_Columns(const QImage& crop) {
  // Both ends are inclusive: text with dark pixels in columns 3 to 10 gives {3, 10}, ten less
  // three plus one, or eight columns wide. A crop without dark pixels gives {-1, -1}, so callers
  // check first before using the width.
  int first = -1, last = -1;
  for (int x = 0; x < crop.width(); ++x)
    for (int y = 0; y < crop.height(); ++y)
      if (qGray(crop.pixel(x, y)) < 128) {
        // The first inked column is stored once, while last moves on with each further inked
        // column. One dark pixel settles a column, hence the break.
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// Returns the height from the first inked row to the last, blank rows between them included, and 0
// when nothing is dark. Ink in rows 4 to 15 gives 12. Because gaps count, two lines of text
// measure more than one line height.
int Ink_Rows(const QImage& crop) {
  int first = -1, last = -1;
  for (int y = 0; y < crop.height(); ++y)
    for (int x = 0; x < crop.width(); ++x)
      if (qGray(crop.pixel(x, y)) < 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

// A grid whose formulas calculate to a fixed text.
class Formula_Grid : public TZadIrururOziz {
 public:
  // Tests change this between calls to make the same formula cell calculate to something else, for
  // example a number first and a word later.
  QString Result = QStringLiteral("WWWWWW");
  // Starts from the stored text and replaces it only when it begins with an equals sign, so plain
  // cells come back unchanged. The formula is not evaluated: "=B1" and "=1+2" would both give
  // Result.
  void CalcCellText(int ACol, int ARow, QString& Value) override {
    Value = GetCellEx(ACol, ARow);
    if (Value.startsWith(u'=')) Value = Result;
  }
};

// The fill is needed because a new QImage has undefined contents. The size gives the exact pixel
// counts used later: a 16 by 16 image drawn whole adds 256 pixels of its colour.
QImage Solid(int w, int h, QColor c) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(c);
  return image;
}

}  // namespace

// Qt Test calls the private slots one by one, and a slot ending in _data supplies the rows for the
// slot it is named after. Tests build their own grid, so settings made in one do not reach the
// next, and most compare crops of a painted grid with a reference cell painted in the same way.
class GridPainting2Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void bands_and_fixed_rows() {
    TZadIrururOziz grid;
    grid.Bands().SetPrimaryColor(kRed);
    grid.Bands().SetSecondaryColor(kGreen);
    grid.Bands().SetPrimaryLength(1);
    grid.Bands().SetActive(true);
    Setup(grid);
    // Only the primary length is set above, so a total of 2 also shows that the secondary length
    // is 1 by default.
    QCOMPARE(grid.Bands().TotalLength(), 2);
    const QImage image = Shot(grid);
    // Banding counts from the first row below the fixed one: row 1 gives (1 - 1) % 2 = 0, the
    // primary colour, and row 2 gives 1, the secondary. Rows 3 and 4 prove that the pattern
    // repeats.
    QCOMPARE(Middle(image, grid.CellRect(2, 1)), QColor(255, 0, 0));
    QCOMPARE(Middle(image, grid.CellRect(2, 2)), QColor(0, 255, 0));
    QCOMPARE(Middle(image, grid.CellRect(2, 3)), QColor(255, 0, 0));
    QCOMPARE(Middle(image, grid.CellRect(2, 4)), QColor(0, 255, 0));
    // Fixed cells take the look's fill, never a band.
    QVERIFY(Middle(image, grid.CellRect(2, 0)) != QColor(255, 0, 0));
    // Row 2 is in the green band, so a band running on into the fixed column would show up here.
    QVERIFY(Middle(image, grid.CellRect(0, 2)) != QColor(0, 255, 0));
  }

  void colour_precedence() {
    TZadIrururOziz grid;
    grid.Bands().SetPrimaryColor(kRed);
    grid.Bands().SetSecondaryColor(kGreen);
    grid.Bands().SetActive(true);
    Setup(grid);
    // Cell properties beat the band.
    grid.GetCellProperties(2, 2)->SetBrushColor(kBlue);
    // The colour event has the last word over bands.
    grid.OnGetCellColor = [](TZadIrururOziz*, int ARow, int ACol, TGridDrawState, TCanvas::Brush_State& brush, QFont&,
                             TColor&) {
      // This event passes the row before the column, the reverse of CellRect and
      // GetCellProperties. Cell (3, 3) has no brush colour of its own, so what is checked is the
      // event against the band alone.
      if (ACol == 3 && ARow == 3) brush.Color = 0x00FFFF;
    };
    // A fixed cell with its own colour keeps it; with a check box it takes the fixed look.
    grid.GetCellProperties(2, 0)->SetBrushColor(kBlue);
    // This cell gets the same blue as its neighbour (2, 0). The check box added next is the one
    // difference between them, so the differing results below come from it.
    grid.GetCellProperties(3, 0)->SetBrushColor(kBlue);
    grid.AddCheckBox(3, 0, false, false);
    QImage image = Shot(grid);
    QCOMPARE(Middle(image, grid.CellRect(2, 2)), Q(kBlue));
    QCOMPARE(Middle(image, grid.CellRect(3, 3)), Q(0x00FFFF));
    QCOMPARE(Middle(image, grid.CellRect(2, 0)), Q(kBlue));
    QVERIFY(Middle(image, grid.CellRect(3, 0)) != Q(kBlue));

    // The fixed cells heading the current cell in the active-cell colour.
    grid.SetActiveCellShow(true);
    // With the focus on column 4 and row 5, the headings to change are (4, 0) and (0, 5). Heading
    // (2, 0) belongs to neither and serves as the counter-check.
    grid.FocusCell(4, 5);
    image = Shot(grid);
    QCOMPARE(Middle(image, grid.CellRect(4, 0)), Q(grid.ActiveCellColor()));
    QCOMPARE(Middle(image, grid.CellRect(0, 5)), Q(grid.ActiveCellColor()));
    QVERIFY(Middle(image, grid.CellRect(2, 0)) != Q(grid.ActiveCellColor()));
    grid.SetActiveCellShow(false);

    // Selected cells: the selection colour over the grid colour, a blend
    // over a band colour with the mixer on.
    grid.Bands().SetActive(false);
    // The rectangle reads left, top, right, bottom: columns 4 and 5 of row 4. The bands are off at
    // this point, so the plain selection colour is expected without any blending.
    grid.SetSelection(TGridRect{4, 4, 5, 4});
    image = Shot(grid);
    QCOMPARE(Middle(image, grid.CellRect(5, 4)), Q(grid.SelectionColor()));
    grid.Bands().SetActive(true);
    grid.PaintLook().SelectionColorMixer = true;
    grid.PaintLook().SelectionColorMixerFactor = 50;
    // The mixer settings above are plain assignments to the look, so the grid is asked for a
    // repaint before the next picture is taken. Other tests follow the same pattern after changing
    // the look.
    grid.RepaintAll();
    image = Shot(grid);
    // The band formula for row 4 worked out: (4 - 1) % 2 is 1, which is not below 1, so the band
    // is green. Both band lengths are taken as 1 here; setting other lengths above would need a
    // change in this line.
    const TColor band = (4 - 1) % 2 < 1 ? kRed : kGreen;
    QCOMPARE(Middle(image, grid.CellRect(5, 4)), Q(BlendColor(grid.SelectionColor(), band, 50)));
  }

  void disjunct_selections() {
    TZadIrururOziz grid;
    Setup(grid);
    // Row, column and cell selection are tried one after another on one grid, and a mode is
    // switched off before the next is switched on, so that the checks of one are not coloured by
    // another.
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.SetRowSelect(3, true);
    QImage image = Shot(grid);
    const QColor selected = Q(grid.SelectionColor());
    // Selected rows other than the current one are drawn a shade lighter.
    const QColor other_row = Q(ChangeColorPercent(grid.SelectionColor(), 7));
    // Guards the test itself. If the lighter shade came out equal to the selection colour, the two
    // comparisons below could not tell one from the other.
    QVERIFY(other_row != selected);
    QCOMPARE(Middle(image, grid.CellRect(2, 3)), other_row);
    QCOMPARE(Middle(image, grid.CellRect(4, 3)), other_row);
    QCOMPARE(Middle(image, grid.CellRect(2, 4)), QColor(255, 255, 255));
    QVERIFY(Middle(image, grid.CellRect(0, 3)) != selected);
    grid.MouseActions().SetDisjunctRowSelect(false);

    grid.MouseActions().SetDisjunctColSelect(true);
    grid.SetColSelect(4, true);
    grid.RepaintAll();
    image = Shot(grid);
    // Two cells far apart in column 4 are sampled to show that the selection runs down the column;
    // the neighbouring column stays white. Unlike the selected row above, the plain selection
    // colour is expected here, not the lighter shade.
    QCOMPARE(Middle(image, grid.CellRect(4, 2)), selected);
    QCOMPARE(Middle(image, grid.CellRect(4, 6)), selected);
    QCOMPARE(Middle(image, grid.CellRect(3, 6)), QColor(255, 255, 255));
    grid.MouseActions().SetDisjunctColSelect(false);

    grid.MouseActions().SetDisjunctCellSelect(true);
    // The two cells share neither row nor column. Cell (3, 5), beside the first and between the
    // two columns, has to stay white, so the selection is not taken as a block.
    grid.SetSelectedCells(2, 5, true);
    grid.SetSelectedCells(4, 6, true);
    grid.RepaintAll();
    image = Shot(grid);
    QCOMPARE(Middle(image, grid.CellRect(2, 5)), selected);
    QCOMPARE(Middle(image, grid.CellRect(4, 6)), selected);
    QCOMPARE(Middle(image, grid.CellRect(3, 5)), QColor(255, 255, 255));
  }

  void visual_properties_modes() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetSelection(TGridRect{2, 2, 2, 2});
    // Asks the grid for a cell's look directly, without painting. GetVisualProperties fills its
    // reference arguments; the brush colour and the font colour are handed back as a pair and the
    // other results are dropped.
    auto look = [&](int c, int r, bool select, TGridDrawState state = 0) {
      TCanvas::Brush_State brush;
      TColor to, mirror, mirror_to, font_colour;
      QFont font;
      TAlignment ha;
      TVAlignment va;
      bool ww = false;
      TCellGradientDirection gd;
      grid.GetVisualProperties(c, r, state, false, select, true, brush, to, mirror, mirror_to, font, font_colour, ha,
                               va, ww, gd);
      return std::make_pair(brush.Color, font_colour);
    };
    // The content painter's call (Select false) colours a selected cell only while the mouse is down.
    QCOMPARE(look(2, 2, true).first, grid.SelectionColor());
    // The state says selected but the select argument is false, and with the mouse up the cell
    // stays white. The same call after SetMouseDown(true) gives the selection colour, so the mouse
    // state is the deciding input.
    QCOMPARE(look(2, 2, false, gdSelected).first, TColor(clWhite));
    grid.SetMouseDown(true);
    QCOMPARE(look(2, 2, false, gdSelected).first, grid.SelectionColor());
    grid.SetMouseDown(false);
    // A disabled grid writes in the disabled colour; so does a disabled row.
    grid.setEnabled(false);
    QCOMPARE(look(3, 3, false).second, grid.DisabledFontColor());
    grid.setEnabled(true);
    // The grid is enabled again and checked before a single row is disabled. Without this step the
    // disabled colour found in row 5 could still come from the whole grid.
    QCOMPARE(look(3, 3, false).second, grid.FontColor());
    grid.SetRowEnabled(5, false);
    QCOMPARE(look(3, 5, false).second, grid.DisabledFontColor());
    QCOMPARE(look(3, 4, false).second, grid.FontColor());
  }

  void modified_marker_and_borders() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetShowModifiedEnabled(true);
    // Row 2 is the marked one; row 3 stays unmodified and is sampled at the matching place further
    // down.
    grid.SetRowModified(2, true);
    grid.OnGetCellBorder = [](TZadIrururOziz*, int ARow, int ACol, TColor& colour, int& width, TCellBorders& sides) {
      // Row comes before column here too. The border settings are changed for one cell only, so
      // other cells keep the values they arrive with.
      if (ACol == 3 && ARow == 4) {
        colour = kRed;
        width = 1;
        sides = cbLeft | cbTop | cbRight | cbBottom;
      }
    };
    const QImage image = Shot(grid);
    const TRect marked = grid.CellRect(0, 2);
    const int mid = (marked.Top + marked.Bottom) / 2;
    // The marker is measured from the content area, which ends one pixel before the cell's right
    // edge. If the cell ends at 80, content.Right is 79, the marker fills columns 75 to 78 and
    // column 74 must already have another colour.
    const TRect content{marked.Left, marked.Top, marked.Right - 1, marked.Bottom - 2};
    // The marker is drawn in ShowModified's colour, yellow unless set.
    const QColor marker = Q(grid.ShowModified().Color());
    QCOMPARE(marker, Q(clYellow));
    for (int x = content.Right - 4; x < content.Right; ++x) QCOMPARE(image.pixelColor(x, mid), marker);
    QVERIFY(image.pixelColor(content.Right - 5, mid) != marker);
    // The same check one row down: adding the default row height of 24 moves the sample to row 3.
    // Three pixels from the cell's right edge lies inside the four-pixel strip a marker would
    // fill.
    QVERIFY(image.pixelColor(grid.CellRect(0, 3).Right - 3, mid + 24) != marker);

    const TRect b = grid.CellRect(3, 4);
    const int bx = (b.Left + b.Right) / 2, by = (b.Top + b.Bottom) / 2;
    // A cell rectangle's right and bottom are exclusive, so the last pixels inside are at Right -
    // 1 and Bottom - 1, while left and top are used as they are. The white centre afterwards shows
    // that the border did not fill the cell.
    QCOMPARE(image.pixelColor(b.Left, by), Q(kRed));
    QCOMPARE(image.pixelColor(b.Right - 1, by), Q(kRed));
    QCOMPARE(image.pixelColor(bx, b.Top), Q(kRed));
    QCOMPARE(image.pixelColor(bx, b.Bottom - 1), Q(kRed));
    QCOMPARE(image.pixelColor(bx, by), QColor(255, 255, 255));
  }

  void background_gradient() {
    TZadIrururOziz grid;
    Setup(grid);
    // Three columns and four rows take about 240 by 96 pixels, which leaves a wide area without
    // cells on the right and below for the gradient to show in.
    grid.SetColCount(3);
    grid.SetRowCount(4);
    const QImage plain = Shot(grid);
    const int w = grid.viewport()->width();
    grid.BackGround().Display = bdGradientHorz;
    grid.BackGround().Color = kRed;
    grid.BackGround().ColorTo = kBlue;
    grid.RepaintAll();
    const QImage image = Shot(grid);
    // Right of the last column and below the last row: the gradient over
    // the whole client width, so nearly blue at the right edge.
    const QColor right = image.pixelColor(w - 2, 10);
    // Limits are used instead of exact colours because the sample is two pixels short of the edge,
    // where the blend is close to blue but not quite there.
    QVERIFY(right.blue() > 200 && right.red() < 60);
    const TRect last = grid.CellRect(2, 3);
    const QColor below = image.pixelColor(20, last.Bottom + 5);
    // At x = 20 of a width near 560 the blend is about 4 percent along, giving red near 246 and
    // blue near 9. It lies below the first column, so this also shows that the gradient starts at
    // the client's left edge.
    QVERIFY(below.red() > 200 && below.blue() < 60);
    // Cells without a colour of their own show their part of it too.
    const QColor cell = Middle(image, grid.CellRect(2, 2));
    // A mix of red and blue has no green, while a white fill has 255. Zero green therefore proves
    // that the grid's white was not painted over the gradient, and the picture taken beforehand
    // shows that the same cell was white without it.
    QVERIFY(cell.red() > 0 && cell.blue() > 0 && cell.green() == 0);
    QVERIFY(Middle(plain, grid.CellRect(2, 2)) == QColor(255, 255, 255));
  }

  // A gradient display chosen without colours runs from the window colour at
  // the top to the button face at the bottom.
  void background_gradient_has_colours_of_its_own() {
    // Between two equal colours there is no gradient to see, and the checks below would prove
    // nothing, so the test is skipped on such a palette.
    if (Q(clWindow) == Q(clBtnFace)) QSKIP("the palette's window and button colours are the same");
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetColCount(3);
    // Few cells are kept so that both sample points lie in free client area: one at the bottom
    // middle, one at the top right.
    grid.SetRowCount(2);
    const QImage plain = Shot(grid);
    grid.BackGround().Display = bdGradientVert;
    grid.RepaintAll();
    const QImage image = Shot(grid);
    const int h = grid.viewport()->height(), w = grid.viewport()->width();
    const QColor bottom = image.pixelColor(w / 2, h - 2);
    QVERIFY2(bottom != plain.pixelColor(w / 2, h - 2), qPrintable(bottom.name()));
    // Allows a difference of 3 per channel, since the samples are taken two pixels from the ends,
    // where the gradient has already moved a little away from its end colours.
    auto near = [](const QColor& a, const QColor& b) {
      return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
    };
    QVERIFY2(near(bottom, Q(clBtnFace)), qPrintable(bottom.name() + " " + Q(clBtnFace).name()));
    const TRect last = grid.CellRect(2, 1);
    const QColor top = image.pixelColor(w - 2, 2);
    // The first half makes sure that the sample is right of the last column. If the columns
    // reached that far, the pixel would belong to a header cell and say nothing about the
    // gradient.
    QVERIFY2(last.Right < w - 2 && near(top, Q(clWindow)), qPrintable(top.name()));
  }

  // A formula is shown, measured and aligned by what it calculates.
  void formulas_show_what_they_calculate() {
    Formula_Grid grid;
    Setup(grid);
    // Cell (1, 2) holds a formula and its neighbour the literal text that Formula_Grid calculates
    // for it. Drawing and measuring the raw "=B1" instead would make the two cells differ.
    grid.SetCellEx(1, 2, "=B1");
    grid.SetCellEx(2, 2, "WWWWWW");
    grid.RepaintAll();
    const QImage image = Shot(grid);
    QCOMPARE(Crop(image, grid.CellRect(1, 2)), Crop(image, grid.CellRect(2, 2)));
    QCOMPARE(grid.GetCellTextSize(1, 2, false, false), grid.GetCellTextSize(2, 2, false, false));
    grid.PaintLook().AutoNumAlign = true;
    grid.Result = QStringLiteral("12");
    // Starts as left on purpose, so that the right alignment expected for "12" must have been
    // written by the call. The stored text remains "=B1" throughout; only the calculated result
    // changes, and the alignment follows it.
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    grid.CellAlignment(1, 2, ha, va);
    QCOMPARE(ha, taRightJustify);
    grid.Result = QStringLiteral("twelve");
    grid.CellAlignment(1, 2, ha, va);
    QCOMPARE(ha, taLeftJustify);
  }

  // With the focus drawn as selected, the focused cell keeps the selection
  // colour over a background gradient; other cells show the gradient.
  void focused_cell_drawn_selected_takes_no_gradient() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetOptions(grid.Options() | goDrawFocusSelected);
    grid.BackGround().Display = bdGradientVert;
    grid.BackGround().Color = kRed;
    grid.BackGround().ColorTo = kBlue;
    // The focus makes (2, 2) the cell under test, and (3, 2) beside it shows the gradient at the
    // same height. As the gradient runs vertically, the two would look alike if the focused cell
    // took it.
    grid.FocusCell(2, 2);
    grid.RepaintAll();
    const QImage image = Shot(grid);
    const QColor focused = Middle(image, grid.CellRect(2, 2));
    const QColor beside = Middle(image, grid.CellRect(3, 2));
    QVERIFY2(beside.red() > 0 && beside.blue() > 0 && beside.green() == 0, qPrintable(beside.name()));
    QCOMPARE(focused, Q(grid.SelectionColor()));
  }

  void layers_and_events() {
    TZadIrururOziz grid;
    // The image has 64 red pixels. The check further down asks for at least 56, which is seven
    // full lines of eight, because the top edge of the fixed cell may cover one line.
    grid.PaintLook().RowIndicator = Solid(8, 8, Qt::red);
    grid.ControlLook().SetDropDownAlwaysVisible(true);
    // This event passes the column first and uses real columns. Once column 2 is hidden, real
    // column 3 is displayed at position 2, which is why the button is looked for in CellRect(2,
    // 2).
    grid.OnHasComboBox = [](TZadIrururOziz*, int ACol, int ARow, bool& has) { has = ACol == 3 && ARow == 2; };
    std::vector<std::pair<int, int>> drawn, custom;
    grid.OnDrawCell = [&](TZadIrururOziz*, int ACol, int ARow, const TRect&, TGridDrawState) {
      drawn.push_back({ACol, ARow});
    };
    grid.OnCustomCellDraw = [&](TZadIrururOziz*, TCanvas& canvas, int ACol, int ARow, TGridDrawState, const TRect& r,
                                bool printing) {
      // Inside the lambda a failed QVERIFY returns from the lambda alone. The failure is recorded
      // while the painting and the rest of the test go on.
      QVERIFY(!printing);
      custom.push_back({ACol, ARow});
      if (ACol == 4 && ARow == 4) {
        canvas.Brush.Color = kGreen;
        // Fills a block of 4 by 4 pixels, two pixels in from the cell's corner, which gives the 16
        // green pixels counted later. If the custom drawing came before the cell's own fill, they
        // would be painted over.
        canvas.Fill_Rect(TRect{r.Left + 2, r.Top + 2, r.Left + 6, r.Top + 6});
      }
    };
    Setup(grid);
    // Events go by real columns but CellRect goes by displayed ones. With column 2 gone, real
    // column 4 stands at display column 3, so one and the same cell is (4, 4) in the events and
    // (3, 4) in the picture.
    grid.HideColumn(2);  // events name real columns
    grid.FocusCell(1, 3);
    // Showing the grid and moving the focus may already have painted it. Emptying the lists here
    // leaves the calls made while the next picture is painted.
    drawn.clear();
    custom.clear();
    const QImage image = Shot(grid);
    // The indicator in column 0 of the current row only (the fixed cell's
    // light top edge is drawn over its first line).
    QVERIFY(Count(Crop(image, grid.CellRect(0, 3)), Qt::red) >= 56);
    QCOMPARE(Count(Crop(image, grid.CellRect(0, 2)), Qt::red), 0);
    // The drop-down button shown without editing takes the right of its cell.
    QVERIFY(Crop(image, grid.CellRect(2, 2)) != Crop(image, grid.CellRect(2, 4)));
    // Custom drawing lands in the cell of display column 3 (real column 4).
    QCOMPARE(Count(Crop(image, grid.CellRect(3, 4)), Q(kGreen)), 16);
    QVERIFY(std::find(custom.begin(), custom.end(), std::make_pair(4, 4)) != custom.end());
    QVERIFY(std::find(drawn.begin(), drawn.end(), std::make_pair(4, 4)) != drawn.end());
    // The hidden column must not turn up in the draw events, while real column 4, two lines above,
    // must.
    QVERIFY(std::find(drawn.begin(), drawn.end(), std::make_pair(2, 4)) == drawn.end());
  }

  void sizing_lines_erase_themselves() {
    TZadIrururOziz grid;
    Setup(grid);
    const QImage before = Shot(grid);
    // The same call is made twice on one picture: the first must change it, the second must bring
    // back the former pixels exactly. That lets a drag remove its line without repainting the
    // cells beneath.
    for (bool column : {true, false}) {
      QImage image = before;
      {
        // The inner block ends the painter's life before the image is read. Comparing or copying
        // the image with a painter still active on it would not be reliable.
        QPainter painter(&image);
        TCanvas canvas(painter);
        column ? grid.DrawColumnSizingLine(canvas, 100) : grid.DrawRowSizingLine(canvas, 60);
      }
      QVERIFY(image != before);
      // The sample points lie on the lines: x = 100 for the column line and y = 60 for the row
      // line. A change somewhere else in the picture would not be enough.
      QVERIFY(column ? image.pixelColor(100, 30) != before.pixelColor(100, 30)
                     : image.pixelColor(30, 60) != before.pixelColor(30, 60));
      {
        QPainter painter(&image);
        TCanvas canvas(painter);
        column ? grid.DrawColumnSizingLine(canvas, 100) : grid.DrawRowSizingLine(canvas, 60);
      }
      QCOMPARE(image, before);
    }
  }

  void password_and_url_cells() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetCellEx(2, 2, "abc");
    grid.SetCellEx(2, 3, "***");
    grid.OnIsPasswordCell = [](TZadIrururOziz*, int ARow, int ACol, bool& password) {
      // Masking draws one star for each character, so "abc" has to match the literal "***" in the
      // row below to the pixel.
      password = ACol == 2 && ARow == 2;
    };
    grid.PaintLook().URLShow = true;
    grid.SetURLColor(kBlue);
    grid.SetCellEx(3, 2, "http://x.org/a");
    grid.SetCellEx(3, 3, "x.org/a");
    // Builds the reference cell by hand: the address without its protocol, in blue and underlined.
    // The URL cell above it must come out the same, which checks shortening, colour and underline
    // in one comparison.
    TCellProperties* plain = grid.GetCellProperties(3, 3);
    plain->SetFontColor(kBlue);
    plain->SetFontStyle(fsUnderline);
    // An HTML cell draws its markup: bold like a cell with a bold font.
    grid.SetCellEx(4, 2, "<b>abc</b>");
    grid.SetCellEx(4, 3, "abc");
    grid.GetCellProperties(4, 3)->SetFontStyle(fsBold);
    QImage image = Shot(grid);
    QCOMPARE(Crop(image, grid.CellRect(4, 2)), Crop(image, grid.CellRect(4, 3)));
    QCOMPARE(Crop(image, grid.CellRect(2, 2)), Crop(image, grid.CellRect(2, 3)));
    QCOMPARE(Crop(image, grid.CellRect(3, 2)), Crop(image, grid.CellRect(3, 3)));
    QVERIFY(Count(Crop(image, grid.CellRect(3, 2)), Q(kBlue)) > 0);
    // With URLFull the protocol stays.
    grid.PaintLook().URLFull = true;
    grid.RepaintAll();
    image = Shot(grid);
    // The stored text is still the same, but now the protocol is drawn as well, so the cell can no
    // longer match the reference without it.
    QVERIFY(Crop(image, grid.CellRect(3, 2)) != Crop(image, grid.CellRect(3, 3)));
  }

  void sort_index_glyphs() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SortSettings().Show = true;
    grid.SortSettings().Row = 0;
    grid.SortSettings().IndexShow = true;
    // The number shown follows the order of adding, not the column order. Column 2 is added first
    // and gets 1, column 3 gets 2.
    grid.SortIndexes().AddIndex(2, true);
    grid.SortIndexes().AddIndex(3, true);
    grid.RepaintAll();
    const QImage first = Shot(grid);
    // Without emptying the list first, the columns would be added to the existing order instead of
    // swapping their places in it.
    grid.SortIndexes().Clear();
    grid.SortIndexes().AddIndex(3, true);
    grid.SortIndexes().AddIndex(2, true);
    grid.RepaintAll();
    const QImage swapped = Shot(grid);
    const TRect c2 = grid.CellRect(2, 0), c3 = grid.CellRect(3, 0);
    // Both cells carry the index triangle; the number beside it tells them apart.
    QVERIFY(Count(Crop(first, c2), Q(clYellow)) > 10);
    QVERIFY(Count(Crop(first, c3), Q(clYellow)) > 10);
    QVERIFY(Crop(first, c2) != Crop(first, c3));
    // "1" in column 2 before the swap looks like "1" in column 3 after it.
    QCOMPARE(Crop(first, c2), Crop(swapped, c3));
    // The counterpart for the number 2. Crops can be compared across columns because the two
    // headers have the same width and no text.
    QCOMPARE(Crop(first, c3), Crop(swapped, c2));
    // Without IndexShow only the first sort column shows a glyph, and no number.
    grid.SortSettings().IndexShow = false;
    grid.SortSettings().Column = 3;
    grid.RepaintAll();
    const QImage plain = Shot(grid);
    QCOMPARE(Count(Crop(plain, c2), Q(clYellow)), 0);
    // Counting yellow would only show that the index triangle is gone. Comparing with the header
    // of column 4, which has no sort, shows that column 3 still carries a glyph of some kind.
    QVERIFY(Crop(plain, c3) != Crop(plain, grid.CellRect(4, 0)));
  }

  void text_alignment_wrapping_ellipsis() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetColWidths(2, 120);
    for (int r = 1; r <= 3; ++r) grid.SetCellEx(2, r, "Wx");
    grid.OnGetAlignment = [](TZadIrururOziz*, int ARow, int ACol, TAlignment& ha, TVAlignment&) {
      // Three rows with the same text get three alignments, so differences in where the ink lies
      // come from the alignment alone. The vertical alignment is left as it arrives.
      if (ACol == 2) ha = ARow == 1 ? taLeftJustify : ARow == 2 ? taRightJustify : taCenter;
    };
    QImage image = Shot(grid);
    const auto left = Ink_Columns(Crop(image, grid.CellRect(2, 1)));
    const auto right = Ink_Columns(Crop(image, grid.CellRect(2, 2)));
    const auto centre = Ink_Columns(Crop(image, grid.CellRect(2, 3)));
    QVERIFY(left.first >= 0 && left.first <= 5);
    QVERIFY(right.second >= 120 - 8 && right.second < 120);
    // In a column 120 wide the middle is 60. Ink from column 50 to 71, for example, gives (50 +
    // 71) / 2 = 60. The three pixels of slack allow for letter shapes that do not fill their
    // advance width evenly.
    QVERIFY(std::abs((centre.first + centre.second) / 2 - 60) <= 3);

    // Word wrap breaks a long text over lines in a tall row; without it one line shows.
    const QString long_text = "alpha beta gamma delta epsilon";
    // The row is made tall enough for several lines, so that the row height does not limit the
    // text and word wrap alone decides how many lines appear.
    grid.SetRowHeights(5, 80);
    grid.SetCellEx(3, 5, long_text);
    grid.SetGridWordWrap(true);
    grid.RepaintAll();
    image = Shot(grid);
    // The font height is the most that the ink of one line should cover, which makes it the
    // dividing value between one line and several in the checks below.
    const int line = QFontMetrics(grid.GridFont()).height();
    QVERIFY(Ink_Rows(Crop(image, grid.CellRect(3, 5))) > line);
    grid.SetGridWordWrap(false);
    grid.RepaintAll();
    image = Shot(grid);
    QVERIFY(Ink_Rows(Crop(image, grid.CellRect(3, 5))) <= line);

    // EnhTextSize ends a cut single line with an ellipsis: the same pixels as
    // the elided text written out.
    grid.PaintLook().EnhTextSize = true;
    grid.SetCellEx(4, 2, long_text);
    // The width left for the text, 80 - 2 - 4 = 74 pixels with the default column. It has to agree
    // with what the grid itself reserves, or the ellipsis would fall after a different letter and
    // the crops would differ.
    const int room = grid.ColWidths(4) - 2 - 4;
    const QString elided = QFontMetrics(grid.GridFont()).elidedText(long_text, Qt::ElideRight, room);
    // Makes sure that the text is really too long for the cell. Were it to fit, both cells would
    // show the whole text and the comparison would pass without testing the ellipsis.
    QVERIFY(elided.endsWith(QChar(0x2026)));
    grid.SetCellEx(4, 4, elided);
    grid.RepaintAll();
    image = Shot(grid);
    QCOMPARE(Crop(image, grid.CellRect(4, 2)), Crop(image, grid.CellRect(4, 4)));

    // A one-line cell shows its first line only; Multilinecells shows them all.
    grid.PaintLook().EnhTextSize = false;
    grid.SetCellEx(5, 5, "one\r\ntwo\r\nthree");
    grid.RepaintAll();
    image = Shot(grid);
    QVERIFY(Ink_Rows(Crop(image, grid.CellRect(5, 5))) <= line);
    grid.PaintLook().Multilinecells = true;
    grid.RepaintAll();
    image = Shot(grid);
    // Three lines reach from the top of the first to the foot of the third, more than two line
    // heights. Two visible lines would not pass this limit.
    QVERIFY(Ink_Rows(Crop(image, grid.CellRect(5, 5))) > 2 * line);
  }

  void ratings_and_data_check_boxes() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetColWidths(2, 110);
    const TColor full = 0x00A5FF, empty = 0xD8D8D8;
    for (int r : {1, 2}) {
      TCellGraphic* g = grid.CreateCellGraphic(2, r);
      // For a rating, CellAngle is the number of stars, CellBitmap carries the colour of the empty
      // stars and CellIndex that of the full ones. The pointer field holds a plain number here and
      // must not be followed as an address.
      g->CellType = ctRating;
      g->CellAngle = 5;
      g->CellBitmap = reinterpret_cast<void*>(quintptr(empty));
      g->CellIndex = int(full);
      g->CellHAlign = haFull;
    }
    // The two values lie on either side of the step to a half star: 3.3 shows three full stars and
    // two empty ones, 3.6 shows three full, one half and one empty.
    grid.SetCellEx(2, 1, "3.3");
    grid.SetCellEx(2, 2, "3.6");
    // The last argument makes the boxes take their state from the cell text. Lower-case "y" has to
    // look like "N", so the comparison with the checked value depends on case.
    for (int r : {1, 2, 3}) grid.AddCheckBox(3, r, false, true);
    grid.SetCellEx(3, 1, "Y");
    grid.SetCellEx(3, 2, "y");
    grid.SetCellEx(3, 3, "N");
    const QImage image = Shot(grid);
    auto stars = [&](int r) {
      QString kinds;
      const TRect cell = grid.CellRect(2, r);
      for (int i = 0; i < 5; ++i) {
        // A star takes a slot of 18 pixels, starting two pixels inside the cell. Star 3 begins at
        // 2 + 54 = 56, and the five slots end at 92, the width that the text check below uses as
        // well.
        const int left = cell.Left + 2 + 18 * i;
        const QImage slot = image.copy(left, cell.Top, 18, cell.Height());
        const bool has_full = Count(slot, Q(full)) > 0, has_empty = Count(slot, Q(empty)) > 0;
        // A half star contains both colours in its slot, so that case is tested first. The
        // question mark means that neither colour was found, which happens if the stars are not
        // where the slots expect them.
        kinds += has_full && has_empty ? 'h' : has_full ? 'f' : has_empty ? 'e' : '?';
      }
      return kinds;
    };
    // A rating does not share its cell with the text.
    QCOMPARE(Ink_Rows(Crop(image, grid.CellRect(2, 1)).copy(0, 0, 92, 20)), 0);
    QCOMPARE(stars(1), QString("fffee"));
    QCOMPARE(stars(2), QString("fffhe"));
    QVERIFY(Crop(image, grid.CellRect(3, 1)) != Crop(image, grid.CellRect(3, 2)));
    QCOMPARE(Crop(image, grid.CellRect(3, 2)), Crop(image, grid.CellRect(3, 3)));
  }

  void bitmaps_and_rotated_text() {
    TZadIrururOziz grid;
    Setup(grid);
    QImage picture = Solid(12, 12, Qt::magenta);
    // Paints a 6 by 6 square into the 12 by 12 image, which gives 36 blue and 144 - 36 = 108
    // magenta pixels. The outermost pixels stay magenta, including the first one, which names the
    // see-through colour.
    for (int y = 3; y < 9; ++y)
      for (int x = 3; x < 9; ++x) picture.setPixelColor(x, y, Qt::blue);
    for (int r : {2, 3}) {
      TCellGraphic* g = grid.CreateCellGraphic(2, r);
      g->CellType = ctBitmap;
      // For a bitmap cell this field is the address of a QImage. The graphic refers to the test's
      // own image, which must therefore stay alive until the grid has been painted.
      g->CellBitmap = &picture;
      g->CellTransparent = r == 3;
    }
    grid.AddRotated(3, 2, 90, "Wide");
    // Upright text needs height instead of width, and the default row of 24 pixels would cut the
    // word short.
    grid.SetRowHeights(2, 60);
    const QImage image = Shot(grid);
    const QImage plain = Crop(image, grid.CellRect(2, 2)), see_through = Crop(image, grid.CellRect(2, 3));
    QCOMPARE(Count(plain, Qt::blue), 36);
    QCOMPARE(Count(see_through, Qt::blue), 36);
    QCOMPARE(Count(plain, Qt::magenta), 144 - 36);
    QCOMPARE(Count(see_through, Qt::magenta), 0);
    // Text turned upright is taller than wide.
    const QImage rotated = Crop(image, grid.CellRect(3, 2));
    const auto columns = Ink_Columns(rotated);
    QVERIFY(columns.first >= 0);
    // The width is last less first plus one, since both columns are inclusive. This stands after
    // the check that there is any ink, as {-1, -1} would give a width of 1.
    QVERIFY(Ink_Rows(rotated) > columns.second - columns.first + 1);
  }

  // Turned text is placed by the size of the font that draws it: a header
  // in a large font shows the whole word, not the part that a measure in
  // the grid's smaller font leaves inside the cell.
  void rotated_text_in_a_large_header_font() {
    TZadIrururOziz grid;
    Setup(grid);
    QFont big = grid.FixedFont();
    big.setPointSize(22);
    big.setBold(false);
    grid.SetFixedFont(big);
    const QString word = "Temperature";
    grid.AddRotated(2, 0, 90, word);
    const int full = QFontMetrics(big).horizontalAdvance(word);
    // Guards the test: the word in the header font has to be more than twice as wide as in the
    // grid's font. With fonts of nearly the same size, placing the text by the wrong one would go
    // unnoticed.
    QVERIFY(full > 2 * QFontMetrics(grid.GridFont()).horizontalAdvance(word));
    // Room for the word and a little more.
    grid.SetRowHeights(0, full + 16);
    // The header row now exceeds the height that Setup gave the window. Enlarging the grid keeps
    // the whole row inside the viewport, since rows outside it would be missing from the picture.
    grid.resize(560, full + 200);
    // Inside the cell's borders: only the text is dark there.
    const int inked = Ink_Rows(Crop(Shot(grid), grid.CellRect(2, 0).Inflate(-3, -3)));
    // The word stands upright, so its length is read as inked rows. A tenth is allowed for,
    // because the advance width includes some blank space at both ends of the word.
    QVERIFY2(inked > full * 9 / 10, qPrintable(QString("%1 of %2").arg(inked).arg(full)));
  }

  // Image cells draw from the grid's image list as it is now: an image
  // appended after the cell was added is drawn, as it is measured, once the
  // changed list is handed over again (the grid keeps its own copy).
  void image_appended_to_the_list_is_drawn() {
    TZadIrururOziz grid;
    Setup(grid);
    QList<QImage> images{Solid(16, 16, QColor(200, 40, 40))};
    grid.SetGridImages(&images);
    // Index 1 is past the end of a list with a single image. The cell keeps the index, draws
    // nothing for now and shows the second image once the list has one.
    grid.AddImageIdx(2, 2, 1, haLeft, vaTop);
    QCOMPARE(Count(Crop(Shot(grid), grid.CellRect(2, 2)), QColor(40, 40, 200)), 0);
    images.append(Solid(16, 16, QColor(40, 40, 200)));
    grid.SetGridImages(&images);
    QCOMPARE(Count(Crop(Shot(grid), grid.CellRect(2, 2)), QColor(40, 40, 200)), 16 * 16);
    // Changes the test's own list without handing it over. The repainted cell still has 256 pixels
    // of the former colour, and the new colour appears only after the next SetGridImages.
    images[1].fill(QColor(40, 200, 40));
    grid.RepaintCell(2, 2);
    QCOMPARE(Count(Crop(Shot(grid), grid.CellRect(2, 2)), QColor(40, 40, 200)), 16 * 16);
    grid.SetGridImages(&images);
    QCOMPARE(Count(Crop(Shot(grid), grid.CellRect(2, 2)), QColor(40, 200, 40)), 16 * 16);
  }

  void progress_and_data_images() {
    TZadIrururOziz grid;
    Setup(grid);
    const TColor bar = 0x00C000;
    for (int r : {1, 2, 3}) {
      TCellGraphic* g = grid.CreateCellGraphic(2, r);
      g->CellType = ctProgress;
      // In a progress cell these two pointer fields carry colours, cast from numbers, and
      // CellErrFrom and CellErrLen give the start and length of the value range.
      g->CellBitmap = reinterpret_cast<void*>(quintptr(bar));
      g->CellIcon = reinterpret_cast<void*>(quintptr(clWhite));
      g->CellErrFrom = 0;
      // Text "50" in a range of length 0 has no meaningful percentage, and the cell must draw no
      // bar. The same text in row 3, with a range of 100, draws one, so the range makes the
      // difference.
      g->CellErrLen = r == 1 ? 0 : 100;  // row 1: an empty range
    }
    grid.SetCellEx(2, 1, "50");
    grid.SetCellEx(2, 2, "not a number");
    grid.SetCellEx(2, 3, "50");
    // Index 0 is magenta and index 1 is cyan. The data image cells below are all added with index
    // 0, so magenta in a cell would mean that the stored index was used in place of the text.
    grid.PaintLook().CellImageList = {Solid(16, 16, Qt::magenta), Solid(16, 16, Qt::cyan)};
    for (int r : {1, 2, 3}) {
      TCellGraphic* g = grid.CreateCellGraphic(3, r);
      g->CellType = ctDataImage;
      g->CellIndex = 0;
    }
    grid.SetCellEx(3, 1, "1");
    grid.SetCellEx(3, 2, "2");  // past the last image: nothing
    grid.SetCellEx(3, 3, "-1");
    const QImage image = Shot(grid);
    QCOMPARE(Count(Crop(image, grid.CellRect(2, 1)), Q(bar)), 0);
    QCOMPARE(Count(Crop(image, grid.CellRect(2, 2)), Q(bar)), 0);
    QVERIFY(Count(Crop(image, grid.CellRect(2, 3)), Q(bar)) > 100);
    // The whole image is expected: 16 times 16 is 256.
    QVERIFY(Count(Crop(image, grid.CellRect(3, 1)), Qt::cyan) == 256);
    QCOMPARE(Count(Crop(image, grid.CellRect(3, 2)), Qt::cyan) + Count(Crop(image, grid.CellRect(3, 2)), Qt::magenta),
             0);
    QCOMPARE(Count(Crop(image, grid.CellRect(3, 3)), Qt::magenta), 0);
  }

  // A data image shows the image its cell text names, as the image picker
  // writes it; the index it was added with only fills an empty cell's text.
  void data_image_named_by_the_cell_text_data() {
    // The columns are the cell's text, the index passed when the image is added, and the index
    // that should appear. In the second row they disagree, 1 against 2, to show which one wins.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("shown");  // -1: none
    QTest::newRow("empty cell takes the added index") << "" << 3 << 3;
    QTest::newRow("the text wins over the added index") << "1" << 2 << 1;
    QTest::newRow("past the last image") << "7" << 0 << -1;
    QTest::newRow("no number") << "abc" << 0 << -1;
  }
  void data_image_named_by_the_cell_text() {
    QFETCH(QString, text);
    QFETCH(int, added);
    QFETCH(int, shown);
    TZadIrururOziz grid;
    Setup(grid);
    // The position in this list is the image index, so that counting a colour tells which image
    // was drawn.
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::magenta};
    QList<QImage> images;
    for (const QColor& c : colours) images << Solid(16, 16, c);
    grid.SetGridImages(&images);
    // The text must be in place before the image is added, because AddDataImage writes its index
    // into a cell it finds empty. The next check confirms this: index 3 turns the empty text into
    // "3".
    grid.SetCellEx(2, 2, text);
    grid.AddDataImage(2, 2, added, haLeft, vaTop);
    if (text.isEmpty()) QCOMPARE(grid.GetCellEx(2, 2), QString::number(added));
    const QImage cell = Crop(Shot(grid), grid.CellRect(2, 2));
    // Goes through the colours to make sure that the expected image is drawn whole and none of the
    // others appears. When shown is -1 no position matches, so a count of 0 is required
    // throughout.
    for (int i = 0; i < colours.size(); ++i) QCOMPARE(Count(cell, colours[i]), i == shown ? 16 * 16 : 0);
  }

  void alignment_and_formatting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("right");
    // Blanks around a number do not stop it from counting as one, while "12ab" shows that digits
    // at the start are not enough.
    QTest::newRow("integer with blanks") << " 42 " << true;
    QTest::newRow("decimal") << "3.5" << true;
    QTest::newRow("exponent") << "1e5" << true;
    QTest::newRow("digits and letters") << "12ab" << false;
    QTest::newRow("formula") << "=1+2" << false;
    QTest::newRow("empty") << "" << false;
  }
  void alignment_and_formatting() {
    QFETCH(QString, text);
    QFETCH(bool, right);
    TZadIrururOziz grid;
    // Setup is not called here, since the alignment is worked out without painting.
    grid.PaintLook().AutoNumAlign = true;
    grid.SetCellEx(2, 2, text);
    TAlignment ha;
    TVAlignment va;
    grid.CellAlignment(2, 2, ha, va);
    QCOMPARE(ha, right ? taRightJustify : taLeftJustify);
    QCOMPARE(va, grid.VAlignment());
    // The cell's own alignment wins even for a number, but not for a formula.
    grid.GetCellProperties(2, 2)->SetAlignment(taCenter);
    grid.CellAlignment(2, 2, ha, va);
    // For the formula text even the centred alignment of the cell is passed over and the result
    // stays left; for the other texts, the empty one included, the cell's own setting applies.
    QCOMPARE(ha, text.startsWith('=') ? taLeftJustify : taCenter);
  }

  void float_formats() {
    TZadIrururOziz grid;
    int calls = 0;
    QString format;
    // Counts its calls and changes the format only when the test has chosen one. While format is
    // empty the grid's own default stands, which turns 3.14159 into "3.14".
    grid.OnGetFloatFormat = [&](TZadIrururOziz*, int, int, bool&, QString& f) {
      ++calls;
      if (!format.isEmpty()) f = format;
    };
    grid.SetCellEx(2, 2, "3.14159");
    QCOMPARE(grid.GetFormattedCell(2, 2), QString("3.14"));
    grid.SetCellEx(2, 3, "abc");
    // Set back to zero because the number above has already called the event. The check that
    // follows shows that text which is not a number is returned without asking for a format.
    calls = 0;
    QCOMPARE(grid.GetFormattedCell(2, 3), QString("abc"));
    QCOMPARE(calls, 0);
    // The conversion decides: "%d" formats the integer value, a "d" elsewhere does not.
    grid.SetCellEx(2, 4, "42");
    format = "%d pcs";
    QCOMPARE(grid.GetFormattedCell(2, 4), QString("42 pcs"));
    format = "%.1f dB";
    // This format contains a "d" in its unit. Looking for that letter anywhere in the string would
    // take it for an integer format, whereas the conversion here is "f" with one decimal.
    QCOMPARE(grid.GetFormattedCell(2, 2), QString("3.1 dB"));
    // With the event removed the number is shown as stored, so the two default decimals seen above
    // apply only while the event is assigned.
    grid.OnGetFloatFormat = nullptr;
    QCOMPARE(grid.GetFormattedCell(2, 2), QString("3.14159"));
  }

  void measuring() {
    TZadIrururOziz grid;
    grid.PaintLook().Multilinecells = true;
    grid.SetCellEx(2, 2, "ab\r\ncdef");
    const QFontMetrics fm(grid.GridFont());
    // The width is that of the widest line, "cdef", and the height is two lines. Once
    // Multilinecells is off, the same text measures one line high.
    QCOMPARE(grid.MeasureCellText(2, 2, 2, false, false), QSize(fm.horizontalAdvance("cdef"), 2 * fm.height()));
    grid.PaintLook().Multilinecells = false;
    QCOMPARE(grid.GetCellTextSize(2, 2, false, false).height(), fm.height());
    grid.SetCellEx(3, 2, "abc");
    grid.GetCellProperties(3, 2)->SetFontSize(20);
    // The column is passed twice, followed by the row: this measures cell (3, 2). The result is
    // kept as the unrotated size for the comparison with the rotated one.
    const QSize flat = grid.MeasureCellText(3, 3, 2, false, false);
    QFont big = grid.GridFont();
    big.setPointSize(20);
    QCOMPARE(flat, QSize(QFontMetrics(big).horizontalAdvance("abc"), QFontMetrics(big).height()));
    grid.AddRotated(3, 2, 90, "abc");
    int angle = 0;
    QVERIFY(grid.IsRotated(3, 2, angle));
    QCOMPARE(angle, 90);
    // Turning by 90 degrees swaps width and height, and 12 pixels are added to both. A flat size
    // of 40 by 30 becomes 42 by 52.
    QCOMPARE(grid.MeasureCellText(3, 3, 2, false, false), QSize(flat.height() + 12, flat.width() + 12));
    // A value that no cell uses is put in first. IsRotated returns false for the plain cell and
    // must leave the argument as it was.
    angle = 7;
    QVERIFY(!grid.IsRotated(4, 2, angle));
    QCOMPARE(angle, 7);
    grid.RemoveRotated(3, 2);
    QVERIFY(!grid.IsRotated(3, 2, angle));
    // Bounded measuring wraps to the cell's width.
    grid.SetCellEx(4, 2, "alpha beta gamma delta epsilon zeta");
    QVERIFY(grid.MeasureCellText(4, 4, 2, false, true).height() > fm.height());
  }

  void object_layout() {
    TZadIrururOziz grid;
    // The two boxes differ in their last argument alone. The plain one leaves room for the cell's
    // text; the one that takes its state from the text does not share the cell with it.
    grid.AddCheckBox(2, 2, true, false);
    grid.AddCheckBox(2, 3, true, true);
    TCellGraphic* rating = grid.CreateCellGraphic(2, 4);
    rating->CellType = ctRating;
    // Four stars at 18 pixels each give the 72 expected below, the same slot width that the
    // painted stars are checked with.
    rating->CellAngle = 4;
    auto layout = grid.GetCellGraphicLayout(2, 2);
    QCOMPARE(layout.W, grid.ControlLook().CheckSize());
    QVERIFY(layout.TextShares);
    QVERIFY(!grid.GetCellGraphicLayout(2, 3).TextShares);
    layout = grid.GetCellGraphicLayout(2, 4);
    QCOMPARE(layout.W, 72);
    QCOMPARE(layout.H, 16);
    QVERIFY(!layout.TextShares);
    QVERIFY(grid.GetCellGraphicLayout(3, 3).Graphic == nullptr);
    // Values below 0 and above 100 are brought to the nearer end, so a bar cannot come out
    // negative or longer than its cell.
    QCOMPARE(TZadIrururOziz::ClampPercent(-3), 0.0);
    QCOMPARE(TZadIrururOziz::ClampPercent(130), 100.0);
  }

  void radio_groups_and_check_styles() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetRowHeights(2, 70);
    grid.SetRowHeights(3, 70);
    QStringList items{"red", "green", "blue"};
    for (int r : {2, 3}) {
      TCellGraphic* g = grid.CreateCellGraphic(2, r);
      g->CellType = ctRadio;
      // For a radio cell the same field points to the list of captions, so its meaning depends on
      // CellType: a colour for ratings and bars, an image for bitmaps, a string list here. The
      // list has to outlive the painting.
      g->CellBitmap = &items;
      // No button is chosen by index, which leaves the cell text to decide: "green" matches the
      // second caption and "purple" matches none.
      g->CellIndex = -1;
    }
    grid.SetCellEx(2, 2, "green");
    grid.SetCellEx(2, 3, "purple");
    grid.AddCheckBox(3, 1, false, false);
    grid.AddCheckBox(3, 4, true, false);
    grid.CreateCellGraphic(3, 5)->SetCheckBox(cbGrayed, false, haLeft, vaTop);
    QImage image = Shot(grid);
    const int line = std::max(QFontMetrics(grid.GridFont()).height(), 0);
    auto checked = [&](int r) {
      QString marks;
      const TRect cell = grid.CellRect(2, r);
      for (int i = 0; i < 3; ++i) {
        // Finds the button of caption i: one line height per caption, plus small insets from the
        // cell's top. The offsets follow the grid's own placing and need changing together with
        // it.
        const int top = cell.Top + 1 + line * i + 2;
        // The dot inside the ring (grey: a grid that cannot edit draws it disabled).
        const int size = grid.ControlLook().RadioSize();
        // Cuts a third of the size off on each side to leave out the ring. A size of 13 gives 13 /
        // 3 = 4 and a square of 13 - 8 = 5 pixels, in which only the dot can be grey.
        const QImage dot =
            image.copy(cell.Left + 3 + size / 3, top + size / 3, size - 2 * (size / 3), size - 2 * (size / 3));
        marks += Count(dot, Q(clGray)) > 0 ? 'x' : '-';
      }
      return marks;
    };
    QCOMPARE(checked(2), QString("-x-"));
    QCOMPARE(checked(3), QString("---"));
    // Rows 1, 4 and 5 still have the default height. Rows 2 and 3 were made taller for the radio
    // buttons, so crops from them would differ by size alone.
    const QImage off = Crop(image, grid.CellRect(3, 1)), on = Crop(image, grid.CellRect(3, 4)),
                 grayed = Crop(image, grid.CellRect(3, 5));
    QVERIFY(off != on && on != grayed && off != grayed);
    // Without desktop themes the themed style is the classic one.
    grid.ControlLook().SetControlStyle(csClassic);
    grid.RepaintAll();
    QCOMPARE(Crop(Shot(grid), grid.CellRect(3, 4)), on);
    grid.ControlLook().SetControlStyle(csBorland);
    grid.RepaintAll();
    QVERIFY(Crop(Shot(grid), grid.CellRect(3, 4)) != on);
  }

  void filter_buttons() {
    TZadIrururOziz grid;
    Setup(grid);
    const TRect header = grid.CellRect(2, 0);
    auto button = [&](const QImage& image) {
      // Looks at the 16 by 16 area that ends one pixel before the header's right edge. The headers
      // are empty, so black pixels there belong to the drop-down button.
      return Count(image.copy(header.Right - 17, header.Top, 16, 16), Qt::black);
    };
    QCOMPARE(button(Shot(grid)), 0);
    grid.SetFilterDropDownAuto(true);
    grid.RepaintAll();
    QVERIFY(button(Shot(grid)) > 10);
    // The filter event decides when it is assigned.
    grid.OnGetColumnFilter = [](TZadIrururOziz*, int column, QStringList& list) {
      // Empties the list for column 2 alone. Column 3 keeps the list it arrives with, so its
      // button must stay, as the last check of this test confirms.
      if (column == 2) list.clear();
    };
    grid.SetFilterDropDownClear(QString());
    grid.RepaintAll();
    QCOMPARE(button(Shot(grid)), 0);
    QVERIFY(Count(Shot(grid).copy(grid.CellRect(3, 0).Right - 17, header.Top, 16, 16), Qt::black) > 10);
  }

  void html_cells() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetURLColor(kBlue);
    grid.SetCellEx(2, 2, "<b>abc</b> <i>d</i>");
    grid.SetCellEx(2, 3, "abc");
    // The reference cell for the first three letters: the same text, made bold by the cell's font
    // instead of by markup.
    grid.GetCellProperties(2, 3)->SetFontStyle(fsBold);
    grid.SetCellEx(3, 2, "<a href=\"x\">link</a>");
    grid.SetCellEx(3, 3, "link");
    grid.SetCellEx(4, 2, "<font bgcolor=\"#00FF00\">abc</font>");
    // Entities: one ampersand.
    grid.SetCellEx(4, 3, "<i></i>a&amp;b");
    grid.SetCellEx(4, 4, "a&b");
    QImage image = Shot(grid);
    const TRect bold = grid.CellRect(2, 2), link = grid.CellRect(3, 2);
    // The italic "d" comes after the bold text, which matches a bold cell.
    const int bold_width = QFontMetrics([&] {
                             QFont f = grid.GridFont();
                             f.setBold(true);
                             return f;
                           }())
                               .horizontalAdvance("abc");
    // Compares only as many columns as the bold word is wide, since the HTML cell goes on with an
    // italic letter. The second rectangle is the same area 24 pixels, one row, further down.
    QCOMPARE(Crop(image, TRect{bold.Left, bold.Top, bold.Left + bold_width, bold.Bottom}),
             Crop(image, TRect{bold.Left, bold.Top + 24, bold.Left + bold_width, bold.Bottom + 24}));
    QVERIFY(Ink_Columns(Crop(image, bold)).second > Ink_Columns(Crop(image, grid.CellRect(2, 3))).second);
    // The anchor is underlined in the URL colour, the plain word is not.
    QVERIFY(Count(Crop(image, link), Q(kBlue)) > 10);
    QCOMPARE(Count(Crop(image, grid.CellRect(3, 3)), Q(kBlue)), 0);
    QVERIFY(Count(Crop(image, grid.CellRect(4, 2)), Q(kGreen)) > 20);
    QCOMPARE(Crop(image, grid.CellRect(4, 3)), Crop(image, grid.CellRect(4, 4)));
    // On a selection the anchor takes the selection text colour.
    grid.SetSelectionTextColor(kRed);
    grid.SetSelection(TGridRect{3, 2, 3, 2});
    image = Shot(grid);
    // The selected link has to lose the URL colour completely, both letters and underline, not
    // just show the new colour somewhere.
    QCOMPARE(Count(Crop(image, link), Q(kBlue)), 0);
    QVERIFY(Count(Crop(image, link), Q(kRed)) > 10);
    // With underlining on hover only, no anchor of a cell is underlined yet.
    grid.SetSelection(TGridRect{1, 1, 1, 1});
    // The selection was moved away first, because a selected link would be drawn in the
    // selection's text colour and the blue count would be low for that reason.
    grid.PaintLook().URLUnderlineOnHover = true;
    grid.RepaintAll();
    image = Shot(grid);
    // The limit of 10 is the one that the underlined link had to exceed before. A few pure blue
    // pixels from the letters themselves may remain.
    QVERIFY(Count(Crop(image, link), Q(kBlue)) < 10);
  }

  void html_header_sort_glyph_and_objects() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SortSettings().Show = true;
    grid.SortSettings().Row = 0;
    grid.SortSettings().Column = 2;
    grid.SetCellEx(2, 0, "Name");
    grid.SetCellEx(3, 0, "<b>Name</b>");
    QImage image = Shot(grid);
    // The glyph of an HTML header stands at the cell's right, 10 pixels in.
    const TRect plain = grid.CellRect(2, 0);
    const int x = plain.Right - grid.XYOffset().x() - 10 + 2;
    // Column 2 is sorted first, and its plain header shows nothing grey in this place. That proves
    // that grey found here later comes from the different position used for HTML headers.
    const QImage glyph_box = image.copy(x - 4, plain.Top, 9, plain.Height());
    QCOMPARE(Count(glyph_box, Q(clGray)), 0);
    grid.SortSettings().Column = 3;
    grid.RepaintAll();
    image = Shot(grid);
    const TRect html = grid.CellRect(3, 0);
    // Moves the same box over to column 3 by adding the distance between the right edges of the
    // two headers, so both are examined at the same place within the cell.
    QVERIFY(Count(image.copy(html.Right - plain.Right + x - 4, html.Top, 9, html.Height()), Q(clGray)) > 3);

    // An image after the text stands where it stands after plain text.
    grid.PaintLook().CellImageList = {Solid(12, 12, QColor(200, 40, 40))};
    grid.SetCellEx(2, 2, "<b>abc</b>");
    grid.SetCellEx(2, 3, "abc");
    grid.GetCellProperties(2, 3)->SetFontStyle(fsBold);
    // Both cells get the same image after texts of equal width, one bold through markup and one
    // through its font. Crops that match show that HTML text is measured correctly when placing
    // the object behind it.
    for (int r : {2, 3}) grid.AddImageIdx(2, r, 0, haAfterText, vaTop);
    grid.RepaintAll();
    image = Shot(grid);
    QCOMPARE(Crop(image, grid.CellRect(2, 2)), Crop(image, grid.CellRect(2, 3)));
  }

  void html_measuring() {
    TZadIrururOziz grid;
    QFont bold = grid.GridFont();
    bold.setBold(true);
    const QFontMetrics fm(grid.GridFont()), fb(bold);
    grid.SetCellEx(2, 2, "<b>bold</b>");
    QCOMPARE(grid.GetCellTextSize(2, 2, false, false),
             QSize(fb.horizontalAdvance("bold") + 2, std::max(fm.height(), fb.height()) + 2));
    grid.SetCellEx(2, 3, "a<BR>bb");
    // HTML cells measure two pixels more than their text in both directions. The break makes two
    // lines, and "bb" is the wider of them.
    QCOMPARE(grid.GetCellTextSize(2, 3, false, false), QSize(fm.horizontalAdvance("bb") + 2, 2 * fm.height() + 2));
    // Unbounded the words stay on one line; bounded they wrap in the cell.
    grid.SetCellEx(2, 4, "<i>alpha</i> beta gamma delta epsilon");
    // Measured without a limit, the height is a single line and its two extra pixels. The bounded
    // call on the next line must give more than two lines for the same text.
    QCOMPARE(grid.GetCellTextSize(2, 4, false, false).height(), fm.height() + 2);
    QVERIFY(grid.GetCellTextSize(2, 4, false, true).height() > 2 * fm.height());
  }

  // HTML cells under a display: saved where KELVRA_HTML_SHOT points.
  void html_showcase() {
    TZadIrururOziz grid;
    grid.resize(640, 220);
    grid.SetColCount(4);
    grid.SetRowCount(6);
    grid.SetDefaultColWidth(150);
    grid.SetColWidths(0, 40);
    grid.SetGridDefaultRowHeight(30);
    grid.SetColumnHeaders({"", "<b>Style</b>", "<font color=\"clNavy\">Colour</font>", "<i>Link</i>"});
    grid.SortSettings().Show = true;
    grid.SortSettings().Column = 3;
    // This list and the two after it have five entries, one for each of the rows 1 to 5. They are
    // read with r - 1, so adding a row means adding an entry to all three.
    const QStringList style{"<b>bold</b> and plain", "<s>struck</s> out", "x<sup>2</sup> + y<sub>i</sub>",
                            "<u>under</u> <i>italic</i>", "<e>speling</e> error"};
    const QStringList colour{"<font color=\"#FF0000\">red</font> text", "<font bgcolor=\"clYellow\">marked</font>",
                             "<hi>highlight</hi>", "<shad>shadow</shad>",
                             "<font size=\"4\" face=\"DejaVu Serif\">serif</font>"};
    const QStringList link{"<a href=\"http://x.org\">x.org</a> site",
                           "see <a href=\"a\">one</a>, <a href=\"b\">two</a>", "<i>Tom</i> &amp; Jerry",
                           "a &lt;tag&gt; <b>shown</b>", "line one<BR><b>line two</b>"};
    for (int r = 1; r < 6; ++r) {
      grid.SetCellEx(0, r, QString::number(r));
      grid.SetCellEx(1, r, style[r - 1]);
      grid.SetCellEx(2, r, colour[r - 1]);
      grid.SetCellEx(3, r, link[r - 1]);
    }
    grid.SetRowHeights(5, 40);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage image = grid.grab().toImage();
    QVERIFY(!image.isNull());
    // In a normal run nothing is written; the test then only makes sure that the HTML cells paint
    // and give a picture.
    if (!qEnvironmentVariableIsEmpty("KELVRA_HTML_SHOT")) image.save(qEnvironmentVariable("KELVRA_HTML_SHOT"));
  }

  // A cell naming a picture of the grid's container draws that picture and
  // is measured with it; without the container the name draws nothing.
  void html_cell_container_picture() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetDefaultColWidth(120);
    grid.SetRowHeights(1, 60);
    // The logo has 24 by 40 = 960 pixels of one colour, and PNG keeps them exactly. Finding
    // precisely that number later means that the picture was drawn whole and unscaled.
    QImage logo(24, 40, QImage::Format_RGB32);
    logo.fill(QColor(20, 60, 200));
    QBuffer bytes;
    bytes.open(QIODevice::ReadWrite);
    QVERIFY(logo.save(&bytes, "PNG"));
    // Saving leaves the buffer positioned at its end. Without going back to the start there would
    // be nothing to read for the container's picture.
    bytes.seek(0);
    TPictureContainer container;
    TPictureItem* item = container.Items.Add();
    // The cell asks for "LOGO" while the item is called "Logo", so the name has to be found
    // without regard to case.
    item->Name = "Logo";
    QVERIFY(item->Picture.LoadFromStream(&bytes));
    grid.SetCellEx(1, 1, "<IMG SRC=\"LOGO\"> logo");
    // Names an entry of the image list, but no such list is set, so this cell must stay without a
    // picture even after the container is assigned.
    grid.SetCellEx(2, 1, "<IMG SRC=\"IDX:3\"> none");

    QCOMPARE(Count(Crop(Shot(grid), grid.CellRect(1, 1)), QColor(20, 60, 200)), 0);
    // Measured before the container is set. The later size is compared with this one to show that
    // the picture adds to the width and height of the text.
    const QSize plain = grid.GetCellTextSize(1, 1, false, false);
    grid.SetPictureContainer(&container);
    QCOMPARE(grid.PictureContainer(), &container);
    // Takes a new picture of the grid on each try until the count fits or the time limit passes,
    // so the logo does not have to be there in the first painting.
    QTRY_COMPARE_WITH_TIMEOUT(Count(Crop(Shot(grid), grid.CellRect(1, 1)), QColor(20, 60, 200)), 24 * 40, test_limits::kHung_Ms);
    QCOMPARE(Count(Crop(Shot(grid), grid.CellRect(2, 1)), QColor(20, 60, 200)), 0);
    const QSize sized = grid.GetCellTextSize(1, 1, false, false);
    QVERIFY2(sized.height() >= 40 && sized.height() > plain.height(), qPrintable(QString::number(sized.height())));
    QVERIFY(sized.width() >= plain.width() + 24);

    // A picture named by URL comes from the grid's cache.
    THTMLPicture* cached = grid.ImageCache().AddPicture();
    // The cache is searched by this ID, so it has to equal the SRC text of the cell below. The
    // picture is loaded here in advance and needs no download.
    cached->ID = "http://example.invalid/a.png";
    // Loading the container's picture has read the buffer to its end, so it is rewound once more
    // for the second load.
    bytes.seek(0);
    QVERIFY(cached->LoadFromStream(&bytes));
    grid.SetCellEx(3, 1, "<IMG SRC=\"http://example.invalid/a.png\">");
    QTRY_COMPARE_WITH_TIMEOUT(Count(Crop(Shot(grid), grid.CellRect(3, 1)), QColor(20, 60, 200)), 24 * 40, test_limits::kHung_Ms);
  }

  // HTML cells with lists, paragraphs, pictures and form controls: saved
  // where KELVRA_HTML_BLOCKS_SHOT points; KELVRA_HTML_SHOW_MS keeps the
  // window up that long for a screen shot.
  void html_blocks_showcase() {
    TZadIrururOziz grid;
    grid.resize(760, 300);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.SetDefaultColWidth(180);
    grid.SetColWidths(0, 40);
    grid.SetGridDefaultRowHeight(90);
    // Follows the default height of 90 meant for the body rows and brings the header row back to a
    // normal size.
    grid.SetRowHeights(0, 24);
    // The cells name these by position: IDX:0 is the red image and IDX:1 the green one.
    grid.PaintLook().CellImageList = {Solid(16, 16, QColor(200, 40, 40)), Solid(16, 16, QColor(40, 150, 40))};
    grid.SetColumnHeaders({"", "<b>Lists</b>", "<b>Controls</b>", "<b>Pictures</b>"});
    grid.SetCellEx(1, 1, "<UL><LI>first</LI><LI><b>second</b></LI><UL><LI>nested</LI></UL></UL>");
    grid.SetCellEx(2, 1,
                   "<CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"70\" VALUE=\"text\"> "
                   "<CONTROL TYPE=\"CHECK\" ID=\"k\" WIDTH=\"16\" VALUE=\"TRUE\"> on");
    grid.SetCellEx(3, 1, "<IMG SRC=\"IDX:0\"> red <IMG SRC=\"IDX:1\" ALIGN=\"MIDDLE\"> green");
    grid.SetCellEx(1, 2, "<P ALIGN=\"CENTER\">centred</P><P BGCOLOR=\"clYellow\">yellow line</P>");
    grid.SetCellEx(2, 2,
                   "<CONTROL TYPE=\"COMBO\" ID=\"c\" WIDTH=\"80\" VALUE=\"one\"> "
                   "<CONTROL TYPE=\"BUTTON\" ID=\"b\" WIDTH=\"50\" VALUE=\"Go\">");
    grid.SetCellEx(3, 2, "above<HR>below <IND x=\"120\">at 120");
    grid.SetCellEx(1, 3, "<R a=\"90\">up</R> and <s>struck</s>");
    grid.SetCellEx(2, 3,
                   "<CONTROL TYPE=\"RADIO\" ID=\"r1\" WIDTH=\"16\" VALUE=\"TRUE\"> A "
                   "<CONTROL TYPE=\"RADIO\" ID=\"r2\" WIDTH=\"16\" VALUE=\"FALSE\"> B "
                   "<CONTROL TYPE=\"PASSWORD\" ID=\"p\" WIDTH=\"60\" VALUE=\"secret\">");
    grid.SetCellEx(3, 3, "<A href=\"x\"><IMG SRC=\"IDX:0\"> linked</A> <font color=\"clRed\">red</font>");
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage image = grid.grab().toImage();
    // The pictures of the image list are drawn in their cells.
    QVERIFY(Count(Crop(image, grid.CellRect(3, 1)), QColor(200, 40, 40)) >= 16 * 16);
    // The count may exceed 256, as only the lower limit is checked. It fails if an image is
    // missing or partly covered.
    QVERIFY(Count(Crop(image, grid.CellRect(3, 1)), QColor(40, 150, 40)) >= 16 * 16);
    if (!qEnvironmentVariableIsEmpty("KELVRA_HTML_BLOCKS_SHOT"))
      image.save(qEnvironmentVariable("KELVRA_HTML_BLOCKS_SHOT"));
    if (!qEnvironmentVariableIsEmpty("KELVRA_HTML_SHOW_MS"))
      QTest::qWait(qEnvironmentVariableIntValue("KELVRA_HTML_SHOW_MS"));
  }

  // The grid under a display: saved where KELVRA_GRID_SHOT points.
  void showcase() {
    TZadIrururOziz grid;
    grid.resize(1000, 420);
    grid.SetColCount(8);
    grid.SetRowCount(14);
    grid.SetDefaultColWidth(105);
    grid.SetColWidths(0, 40);
    grid.SetColWidths(7, 190);
    grid.SetGridDefaultRowHeight(24);
    grid.SetRowHeights(0, 60);
    grid.Bands().SetActive(true);
    grid.Bands().SetPrimaryColor(0xF7EFE8);
    grid.Bands().SetSecondaryColor(clWhite);
    grid.SetColumnHeaders({"", "Name", "Value", "Enabled", "Level", "Rating", "Image", "Link"});
    grid.AddRotated(7, 0, 45, "Link");
    grid.SortSettings().Show = true;
    grid.SortSettings().Column = 2;
    grid.SortSettings().Direction = sdDescending;
    grid.PaintLook().URLShow = true;
    grid.PaintLook().AutoNumAlign = true;
    grid.PaintLook().CellImageList = {Solid(16, 16, QColor(220, 60, 60)), Solid(16, 16, QColor(60, 160, 60)),
                                      Solid(16, 16, QColor(60, 90, 220))};
    for (int r = 1; r < 14; ++r) {
      grid.SetCellEx(0, r, QString::number(r));
      grid.SetCellEx(1, r, QString("Meter %1").arg(r));
      grid.SetCellEx(2, r, QString::number(r * 12.5, 'f', 1));
      // Every third row is unchecked, and the text set two lines below follows the same rule, so
      // box and "on" or "off" agree.
      grid.AddCheckBox(3, r, r % 3 != 0, false);
      // AddCheckBox has already created the graphic, so it is fetched here to change its
      // alignment.
      grid.GetCellGraphic(3, r)->CellHAlign = haBeforeText;
      grid.SetCellEx(3, r, r % 3 ? "on" : "off");
      TCellGraphic* bar = grid.CreateCellGraphic(4, r);
      bar->CellType = ctProgress;
      bar->CellBitmap = reinterpret_cast<void*>(quintptr(0x32CD32));
      bar->CellIcon = reinterpret_cast<void*>(quintptr(clWhite));
      bar->CellErrLen = 100;
      // The remainder keeps the value from 0 to 100, matching the bar's range of 100. Row 13 gives
      // 91, the largest value reached here.
      grid.SetCellEx(4, r, QString::number(r * 7 % 101));
      TCellGraphic* stars = grid.CreateCellGraphic(5, r);
      stars->CellType = ctRating;
      stars->CellAngle = 5;
      stars->CellBitmap = reinterpret_cast<void*>(quintptr(0xD0D0D0));
      stars->CellIndex = int(0x00A5FF);
      stars->CellHAlign = haFull;
      // Gives half steps from 0 to 5, the number of stars. Row 9 shows 4.5, row 10 the full 5, and
      // row 11 starts again at 0.
      grid.SetCellEx(5, r, QString::number((r % 11) / 2.0));
      TCellGraphic* image = grid.CreateCellGraphic(6, r);
      image->CellType = ctImageList;
      image->CellIndex = r % 3;
      image->CellHAlign = haBeforeText;
      grid.SetCellEx(6, r, QString("image %1").arg(r % 3));
      grid.SetCellEx(7, r, QString("http://gw%1.local/status").arg(r));
    }
    grid.AddButton(1, 12, 70, 20, "Details", haRight, vaCenter);
    // A glyph's first pixel names its see-through colour.
    static QImage glyph = Solid(12, 12, Qt::white);
    // Leaves a white frame of two pixels around a blue square of eight by eight, so the first
    // pixel is white and the frame is the part seen through.
    for (int y = 2; y < 10; ++y)
      for (int x = 2; x < 10; ++x) glyph.setPixelColor(x, y, QColor(40, 120, 220));
    grid.ControlLook().SetNoDisabledButtonLook(true);
    TCellGraphic* bit = grid.CreateCellGraphic(2, 12);
    bit->SetButton(96, 20, "Read", haCenter, vaCenter);
    // Set after SetButton, so that this is the type that remains. The graphic then takes the
    // address of the glyph, which is static and outlives the grid.
    bit->CellType = ctBitButton;
    bit->CellBitmap = &glyph;
    TCellGraphic* node = grid.CreateCellGraphic(1, 13);
    node->CellType = ctNode;
    node->CellBoolean = true;
    grid.MergeCells(1, 9, 2, 2);
    // The merged block spans columns 1 and 2 of rows 9 and 10. Its text and colour are set on the
    // top left cell, replacing the name that the loop wrote there.
    grid.SetCellEx(1, 9, "merged block");
    grid.GetCellProperties(1, 9)->SetBrushColor(0xCCFFFF);
    grid.SetShowModifiedEnabled(true);
    grid.SetRowModified(3, true);
    grid.SetSelection(TGridRect{1, 5, 2, 6});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Grabs the whole widget rather than just the viewport as Shot does, because this picture is
    // meant for looking at and no cell positions are read from it.
    const QImage image = grid.grab().toImage();
    QVERIFY(!image.isNull());
    if (!qEnvironmentVariableIsEmpty("KELVRA_GRID_SHOT")) image.save(qEnvironmentVariable("KELVRA_GRID_SHOT"));
  }
};

// Creates the application object that widgets need before any grid is built, then runs the test
// slots. The generated include after it is required because a class with Q_OBJECT is defined in
// this source file.
QTEST_MAIN(GridPainting2Test)
#include "grid_painting2_test.moc"
