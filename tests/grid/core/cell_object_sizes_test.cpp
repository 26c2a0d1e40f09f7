// What the grid's cell objects tell the painter, auto-sizing, printing and
// image sorting: the shared row check box of HotmailRowSelect, the room
// each kind of object takes on screen and on paper, image keys, and push
// buttons with glyphs.
#include <QtTest>

#include "grid/core/cell_picture.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {

// A picture that has only a size, so the expected print sizes can be worked out from known
// numbers.
class Sized_Picture : public TCellPicture {
 public:
  Sized_Picture(int w, int h) : w_(w), h_(h) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }

 private:
  int w_, h_;
};

// The pixels are left uninitialized, so use these images for their size or identity, not for their
// colours.
QImage Image(int w, int h) { return QImage(w, h, QImage::Format_ARGB32); }

}  // namespace

// Images, image lists and pictures are passed to the grid by pointer. Each slot declares them
// before the grid so that they are destroyed after it; keep that order when adding a slot.
class CellObjectSizesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The painter reads the shared object: rows show their selection, the
  // header box all, none or (grey) some.
  void hotmail_row_boxes_show_the_selection() {
    TZadIrururOziz grid;
    grid.MouseActions().SetHotmailRowSelect(true);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.SetRowSelect(3, true);
    QVERIFY(grid.GetCellGraphic(0, 3)->CellBoolean);
    QCOMPARE(grid.GetCellGraphic(0, 3)->CellType, ctRowCheckBox);
    QVERIFY(!grid.GetCellGraphic(0, 4)->CellBoolean);
    // The box object is shared between cells, so its fields are read right after each fetch, and
    // the header is fetched again after every change of selection.
    TCellGraphic* header = grid.GetCellGraphic(0, 0);
    // CellAngle separates "some" from "none", as CellBoolean is false for both: some is 1 and
    // false, none is 0 and false, all is 0 and true.
    QCOMPARE(header->CellAngle, 1);
    QVERIFY(!header->CellBoolean);
    // Row 0 is the header, so rows 1 to RowCount() - 1 already count as all rows.
    grid.SelectRows(1, grid.RowCount() - 1);
    header = grid.GetCellGraphic(0, 0);
    QCOMPARE(header->CellAngle, 0);
    QVERIFY(header->CellBoolean);
    grid.ClearRowSelect();
    header = grid.GetCellGraphic(0, 0);
    QCOMPARE(header->CellAngle, 0);
    QVERIFY(!header->CellBoolean);
  }

  // What the painter makes of it: the header's box differs with none, some
  // and all rows selected, and a selected row's box from an unselected one.
  void hotmail_row_boxes_paint_the_selection() {
    TZadIrururOziz grid;
    grid.resize(300, 300);
    grid.MouseActions().SetHotmailRowSelect(true);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.show();
    // Grabs only the column 0 cell of the given row, so a difference between two images comes from
    // that box and not from the rest of the grid.
    auto box = [&grid](int row) {
      const TRect r = grid.CellRect(0, row);
      return grid.viewport()->grab(QRect(r.Left, r.Top, r.Width(), r.Height())).toImage();
    };
    // Both images must be taken before any row is selected, as they are the baseline for the
    // comparisons below. Row 3 is grabbed again later, so the same cell is compared with itself.
    const QImage none = box(0), unselected = box(3);
    grid.SetRowSelect(3, true);
    const QImage some = box(0), selected = box(3);
    grid.SelectRows(1, grid.RowCount() - 1);
    const QImage all = box(0);
    QVERIFY(some != none);
    QVERIFY(all != none);
    QVERIFY(all != some);
    QVERIFY(selected != unselected);
  }

  // The box follows the style in force when it is fetched: switching to flat turns transparency
  // on, and switching back to classic turns it off again.
  void hotmail_row_boxes_take_the_flat_look() {
    TZadIrururOziz grid;
    grid.MouseActions().SetHotmailRowSelect(true);
    grid.ControlLook().SetControlStyle(csFlat);
    QVERIFY(grid.GetCellGraphic(0, 2)->CellTransparent);
    grid.ControlLook().SetControlStyle(csClassic);
    QVERIFY(!grid.GetCellGraphic(0, 2)->CellTransparent);
  }

  // The kind picks the Add call made in screen_sizes, and the alignments travel as plain ints that
  // are cast back there. A 0 in the expected size means the object asks for no extra room in that
  // direction, because the text shares it.
  void screen_sizes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hal");
    QTest::addColumn<int>("val");
    QTest::addColumn<QPoint>("size");
    QTest::newRow("bitmap alone") << 0 << "" << int(haLeft) << int(vaTop) << QPoint(5, 5);
    // Beside the text the 5 x 5 bitmap needs its width but no height of its own.
    QTest::newRow("bitmap before text") << 0 << "x" << int(haBeforeText) << int(vaTop) << QPoint(5, 0);
    // The reverse case: under the text it adds height, while the width is left to the text.
    QTest::newRow("bitmap under text") << 0 << "x" << int(haLeft) << int(vaUnderText) << QPoint(0, 5);
    QTest::newRow("icon over text keeps its height") << 1 << "x" << int(haLeft) << int(vaTop) << QPoint(0, 9);
    QTest::newRow("icon alone") << 1 << "" << int(haLeft) << int(vaTop) << QPoint(7, 9);
    QTest::newRow("image index alone") << 2 << "" << int(haLeft) << int(vaTop) << QPoint(16, 12);
    QTest::newRow("image index after text") << 2 << "x" << int(haAfterText) << int(vaTop) << QPoint(16, 0);
    QTest::newRow("data image beside and above") << 3 << "" << int(haBeforeText) << int(vaAboveText)
                                                 << QPoint(16, 12);
    QTest::newRow("radio button") << 4 << "" << int(haBeforeText) << int(vaTop) << QPoint(10, 10);
    // Three images of 16 x 12 side by side: 3 * 16 = 48 wide and 12 high.
    QTest::newRow("images in a row") << 5 << "" << int(haLeft) << int(vaTop) << QPoint(48, 12);
    // The same three stacked: 16 wide and 3 * 12 = 36 high.
    QTest::newRow("images in a column") << 6 << "" << int(haLeft) << int(vaTop) << QPoint(16, 36);
    QTest::newRow("check box") << 7 << "" << int(haBeforeText) << int(vaTop) << QPoint(15, 15);
    // With vaFull the height no longer comes from the bitmap, which is only 5 high; the width
    // still does.
    QTest::newRow("bitmap over the full height") << 0 << "" << int(haLeft) << int(vaFull) << QPoint(5, 22);
  }

  void screen_sizes() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, hal);
    QFETCH(int, val);
    QFETCH(QPoint, size);
    QImage bitmap = Image(5, 5), icon = Image(7, 9);
    // Two images are needed because kind 2 asks for index 1.
    QList<QImage> images{Image(16, 12), Image(16, 12)};
    TZadIrururOziz grid;
    grid.SetGridImages(&images);
    const auto h = TCellHAlign(hal);
    const auto v = TCellVAlign(val);
    switch (kind) {
      case 0:
        grid.AddBitmap(1, 1, &bitmap, false, h, v);
        break;
      case 1:
        grid.AddIcon(1, 1, &icon, h, v);
        break;
      case 2:
        grid.AddImageIdx(1, 1, 1, h, v);
        break;
      case 3:
        grid.AddDataImage(1, 1, 0, h, v);
        break;
      case 4:
        grid.AddRadioButton(1, 1, false);
        break;
      case 5:
      case 6:
        // The direction argument is 0 for a row and 1 for a column, the only difference between
        // kinds 5 and 6.
        grid.AddMultiImage(1, 1, kind == 5 ? 0 : 1, h, v);
        // The same index is added three times, and each entry takes its own room.
        for (int i = 0; i < 3; ++i) grid.GetCellImages(1, 1)->Add(0);
        break;
      case 7:
        grid.AddCheckBox(1, 1, true, false);
        break;
    }
    // Kind 3 leaves the cell's text alone, so the text column of the table has no effect there.
    if (kind != 3) grid.SetCellEx(1, 1, text);
    QCOMPARE(grid.GetCellGraphicSize(1, 1), size);
  }

  void radio_groups_measure_their_items() {
    TZadIrururOziz grid;
    QStringList items{"one", "three"};
    // Expected sizes are measured with the grid's own font, so the test does not depend on which
    // font is installed.
    const QFontMetrics metrics(grid.GridFont());
    const int h = metrics.boundingRect("gh").height();
    const int one = metrics.horizontalAdvance("one"), three = metrics.horizontalAdvance("three");
    grid.AddRadio(1, 1, 0, 0, &items);
    // A vertical group is as wide as its widest item plus 12, with at least 16 pixels for each
    // line. With a text height of 14 that is 2 * 16 = 32 high on screen, against 2 * 14 = 28 on
    // paper.
    QCOMPARE(grid.GetCellGraphicSize(1, 1), QPoint(three + 12, 2 * std::max(16, h)));
    grid.AddRadio(1, 2, 1, 0, &items);
    // Side by side, each item brings its own 12 pixels and the group is one line high, without the
    // minimum of 16.
    QCOMPARE(grid.GetCellGraphicSize(1, 2), QPoint(one + 12 + three + 12, h));
    // On paper a vertical group is as high as its lines.
    QCOMPARE(grid.CalcPrintGraphicSize(1, 1, 100, 100, 1.0), QPoint(three + 12, 2 * h));
  }

  void images_without_an_image_list_take_no_room() {
    QList<QImage> images{Image(16, 12)};
    TZadIrururOziz grid;
    grid.SetGridImages(&images);
    grid.AddImageIdx(1, 1, 0, haLeft, vaTop);
    // The list is taken away after the cell was set up. The cell keeps its type but has nothing to
    // measure, so its size must be zero.
    grid.SetGridImages(nullptr);
    QCOMPARE(grid.GetCellType(1, 1), ctImageList);
    QCOMPARE(grid.GetCellGraphicSize(1, 1), QPoint(0, 0));
    QCOMPARE(grid.CellImageList(1, 1), nullptr);
  }

  void print_sizes() {
    QImage bitmap = Image(5, 5);
    QList<QImage> images{Image(16, 12)};
    Sized_Picture picture(200, 100);
    TZadIrururOziz grid;
    grid.SetGridImages(&images);
    // Cell (2,2) holds no object and still answers with the grid's list. The null check has to
    // precede the dereference in the next line.
    QVERIFY(grid.CellImageList(2, 2) != nullptr);
    QCOMPARE(*grid.CellImageList(2, 2), images);
    grid.AddBitmap(1, 1, &bitmap, false, haLeft, vaTop);
    grid.SetCellEx(1, 1, "text");  // no text rules on paper
    QCOMPARE(grid.CalcPrintGraphicSize(1, 1, 100, 100, 1.0), QPoint(5, 5));
    grid.AddImageIdx(1, 2, 0, haLeft, vaTop);
    grid.SetCellEx(1, 2, "text");
    // Unlike the bitmap above, an image from the list does give up its width when the cell has
    // text.
    QCOMPARE(grid.CalcPrintGraphicSize(1, 2, 100, 100, 1.0), QPoint(0, 12));
    grid.AddDataImage(1, 3, 0, haLeft, vaTop);
    QCOMPARE(grid.CalcPrintGraphicSize(1, 3, 100, 100, 1.0), QPoint(16, 12));
    // A picture's room comes in print units and is taken back to screen
    // pixels by the scale: one keeping its own size answers that size at any
    // scale, a stretched one the room less its padding.
    grid.CreateCellGraphic(1, 4)->SetPicture(&picture, false, noStretch, 0, haLeft, vaTop);
    // The room is 400 / 2 = 200 each way, but an unstretched picture reports its own 200 x 100.
    QCOMPARE(grid.CalcPrintGraphicSize(1, 4, 400, 400, 2.0), QPoint(200, 100));
    grid.CreateCellGraphic(1, 4)->SetPicture(&picture, false, Stretch, 10, haLeft, vaTop);
    // Room divided by scale, less the padding of 10: 400 / 2 - 10 = 190 and 300 / 2 - 10 = 140.
    QCOMPARE(grid.CalcPrintGraphicSize(1, 4, 400, 300, 2.0), QPoint(190, 140));
    grid.AddButton(1, 5, 40, 18, "Go", haFull, vaTop);
    QCOMPARE(grid.CalcPrintGraphicSize(1, 5, 100, 100, 1.0), QPoint(40, 18));
    grid.AddRating(1, 6, 5, 0xFF, 0xC0C0C0);
    QCOMPARE(grid.CalcPrintGraphicSize(1, 6, 100, 100, 1.0), QPoint(0, 0));
    grid.AddProgress(1, 7, 0xFF, 0xFFFFFF);
    // A progress bar takes the size of its cell, not the 100 x 100 it is offered.
    QCOMPARE(grid.CalcPrintGraphicSize(1, 7, 100, 100, 1.0), QPoint(grid.ColWidths(1), grid.RowHeights(7)));
    QCOMPARE(grid.CalcPrintGraphicSize(2, 8, 100, 100, 1.0), QPoint(0, 0));  // no object
  }

  void image_keys_for_sorting() {
    QImage bitmap = Image(5, 5), icon = Image(7, 9);
    QList<QImage> images{Image(16, 12)};
    TZadIrururOziz grid;
    grid.SetGridImages(&images);
    grid.AddBitmap(1, 1, &bitmap, false, haLeft, vaTop);
    grid.AddIcon(1, 2, &icon, haLeft, vaTop);
    // The list holds one image, so index 4 has no picture behind it; the key is still the index as
    // given.
    grid.AddImageIdx(1, 3, 4, haLeft, vaTop);
    grid.AddCheckBox(1, 4, true, false);
    // Bitmaps and icons are keyed by address, so two cells share a key only when they point to the
    // same image object. Cells without an image, such as the check box and the empty cell, give
    // -1.
    QCOMPARE(grid.CellImageKey(1, 1), reinterpret_cast<qintptr>(&bitmap));
    QCOMPARE(grid.CellImageKey(1, 2), reinterpret_cast<qintptr>(&icon));
    QCOMPARE(grid.CellImageKey(1, 3), qintptr(4));
    QCOMPARE(grid.CellImageKey(1, 4), qintptr(-1));
    QCOMPARE(grid.CellImageKey(1, 5), qintptr(-1));
  }

  // ---- buttons with glyphs

  void bit_buttons() {
    QImage glyph = Image(8, 8);
    TZadIrururOziz grid;
    grid.AddBitButton(1, 1, 40, 20, "Run", &glyph, haLeft, vaTop);
    TCellGraphic* button = grid.GetCellGraphic(1, 1);
    QCOMPARE(button->CellType, ctBitButton);
    QCOMPARE(button->CellBitmap, static_cast<void*>(&glyph));
    QCOMPARE(button->CellText, QString("Run"));
    // One integer holds both sizes, the height in the upper 16 bits and the width in the lower: 20
    // * 65536 + 40 = 1310760.
    QCOMPARE(button->CellIndex, (20 << 16) | 40);
    // CellCreated records who owns the glyph: false for one the caller passed in, true for one
    // made by CreateBitButton.
    QVERIFY(!button->CellCreated);
    QVERIFY(grid.HasButton(1, 1));
    QVERIFY(!grid.HasCellControl(1, 1));
    QImage* made = grid.CreateBitButton(1, 2, 30, 16, "Stop", haLeft, vaTop);
    QVERIFY(made);
    QVERIFY(grid.GetCellGraphic(1, 2)->CellCreated);
    *made = Image(4, 4);  // the caller loads it; the cell frees it
    // RemoveBitButton leaves a plain button alone.
    grid.AddButton(1, 3, 30, 16, "Plain", haLeft, vaTop);
    grid.RemoveBitButton(1, 3);
    QVERIFY(grid.HasButton(1, 3));
    grid.RemoveBitButton(1, 1);
    QVERIFY(!grid.HasButton(1, 1));
    QCOMPARE(glyph.width(), 8);  // the caller's glyph stays
    grid.AddCheckBox(1, 4, true, false);
    // Clears the glyph button in row 2 and the plain one in row 3 alike, but must leave the check
    // box in place.
    grid.RemoveAllButtons();
    QVERIFY(!grid.HasButton(1, 2));
    QVERIFY(!grid.HasButton(1, 3));
    QVERIFY(grid.HasCheckBox(1, 4));
  }
};

QTEST_MAIN(CellObjectSizesTest)
#include "cell_object_sizes_test.moc"
