// The grid's binary cell format end to end: placement of a block read at a
// point, full grids, cell objects, damaged streams, the 16-bit limit, files
// and a clipboard copy pasted into another grid.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QtTest>

#include "grid/binfmt/bin_cell_carriers.h"
#include "grid/core/cell_picture.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/dragdrop/drop_formats.h"
#include "grid/store/file_picture.h"
#include "grid/store/int_list.h"
#include "support/temp_dir.h"

namespace {

// The same number of fixed rows and columns is set. With the default of 0 the cell at (0, 0) is an
// ordinary one, which the tests that load at the origin rely on.
void Setup(TZadIrururOziz& grid, int cols, int rows, int fixed = 0) {
  grid.SetColCount(cols);
  grid.SetRowCount(rows);
  grid.SetFixedRows(fixed);
  grid.SetFixedCols(fixed);
}

// The rectangle is left, top, right, bottom with both ends included, so {1, 1, 2, 2} is four
// cells. The array starts empty, so the header carrier is at byte 0.
QByteArray Saved(TZadIrururOziz& grid, const TGridRect& rect) {
  QByteArray bytes;
  grid.SaveRectToBinStream(rect, bytes);
  return bytes;
}

// The class names of the carriers in a stream, for checking its sequence.
QStringList Carrier_Classes(const QByteArray& bytes) {
  QStringList classes;
  // After the 4 bytes of the signature comes the length of the class name and then the name. The
  // search goes by signature alone, so a cell text containing "ZGC1" would be counted as a
  // carrier; test texts must not contain it.
  for (qsizetype at = bytes.indexOf("ZGC1"); at >= 0; at = bytes.indexOf("ZGC1", at + 4))
    classes << QString::fromLatin1(bytes.mid(at + 5, uchar(bytes[at + 4])));
  return classes;
}

// Records where MarkRowsModified was told a pasted block came from.
class Marking_Grid : public TZadIrururOziz {
 public:
  // The call is passed on after it is noted, so a paste into this grid works as in a plain one.
  void MarkRowsModified(QPoint FromPoint, const TGridRect& Rect, TClipOperation Operation) override {
    marks << FromPoint;
    TZadIrururOziz::MarkRowsModified(FromPoint, Rect, Operation);
  }
  QList<QPoint> marks;
};

}  // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data is not a
// test: it fills the table for the slot of the same name without that ending, which then runs once
// per row and fetches the columns by name.
class GridBinCellsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void empty_cells_are_header_and_one_cell_carrier_each() {
    TZadIrururOziz grid;
    Setup(grid, 4, 4);
    const QByteArray bytes = Saved(grid, TGridRect{1, 1, 2, 2});
    QCOMPARE(Carrier_Classes(bytes),
             QStringList({"TGridPropIO", "TGridCellIO", "TGridCellIO", "TGridCellIO", "TGridCellIO"}));
    QVERIFY(!bytes.contains("Cell\x06"));
    grid_binfmt::Carrier_Reader in(bytes, 0);
    const grid_binfmt::Grid_Header header = grid_binfmt::Read_Header(in);
    QCOMPARE(header.ColCount, 2);
    QCOMPARE(header.RowCount, 2);
    QVERIFY(!header.FullGrid);
    QCOMPARE(header.ID, grid.BinStreamID());
    // The elements of a braced list are evaluated from left to right, so the four reads take the
    // carriers in stream order and last[3] is the final cell.
    const grid_binfmt::Cell_Record last[] = {grid_binfmt::Read_Cell(in), grid_binfmt::Read_Cell(in),
                                             grid_binfmt::Read_Cell(in), grid_binfmt::Read_Cell(in)};
    // Cells keep the indexes they had in the source grid: the last one says 2/2, not 1/1 counted
    // from the corner of the block.
    QCOMPARE(last[3].Col, 2);
    QCOMPARE(last[3].Row, 2);
    QVERIFY(!last[3].HasProp);
  }

  // The block's top left cell goes to the given point and the others keep their distance to it.
  // Cell 3/5 read at (10, 1) moves by +7 and -4, so 4/6 arrives at (11, 2). Texts and colours are
  // made from the source indexes, so a swapped or shifted cell shows up at once.
  void a_block_read_at_a_point_moves_there() {
    TZadIrururOziz source;
    Setup(source, 6, 8);
    for (int r = 5; r <= 6; ++r)
      for (int c = 3; c <= 4; ++c) {
        source.SetCellEx(c, r, QStringLiteral("%1/%2").arg(c).arg(r));
        source.GetCellProperties(c, r)->SetFontColor(TColor(c * 16 + r));
      }
    const QByteArray bytes = Saved(source, TGridRect{3, 5, 4, 6});
    TZadIrururOziz target;
    Setup(target, 14, 5, 1);
    target.SetCellEx(0, 0, QStringLiteral("kept"));
    // The result is the number of bytes consumed, here the whole stream.
    QCOMPARE(target.LoadAtPointFromBinStream(QPoint(10, 1), bytes), bytes.size());
    QCOMPARE(target.GetCellEx(10, 1), QStringLiteral("3/5"));
    QCOMPARE(target.GetCellEx(11, 1), QStringLiteral("4/5"));
    QCOMPARE(target.GetCellEx(10, 2), QStringLiteral("3/6"));
    QCOMPARE(target.GetCellEx(11, 2), QStringLiteral("4/6"));
    QCOMPARE(target.GetCellProperties(11, 2)->FontColor(), TColor(4 * 16 + 6));
    // Properties are tied to the cell they land in, not to column 4 where they were written.
    QCOMPARE(target.GetCellProperties(11, 2)->OwnerCol(), 11);
    QCOMPARE(target.GetCellEx(0, 0), QStringLiteral("kept"));
    QCOMPARE(target.ColCount(), 14);

    // Cells that would fall outside a grid are left out, not written past it.
    TZadIrururOziz small;
    Setup(small, 3, 3);
    // Only 3/5 fits, in the last cell of the 3 by 3 grid. The other three would need index 3.
    // Unlike a full grid, a block does not make the target grow.
    small.LoadAtPointFromBinStream(QPoint(2, 2), bytes);
    QCOMPARE(small.GetCellEx(2, 2), QStringLiteral("3/5"));
    QCOMPARE(small.ColCount(), 3);
    QCOMPARE(small.RowCount(), 3);
  }

  void a_full_grid_is_restored_at_its_indexes() {
    TZadIrururOziz source;
    Setup(source, 3, 4, 1);
    // Without this the fixed row and column would be missing from the stream when a grid is saved
    // as a whole; here they belong to the restored cells.
    source.SetSaveFixedCells(true);
    source.SetColWidths(0, 11);
    source.SetColWidths(2, 33);
    source.SetRowHeights(3, 44);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) source.SetCellEx(c, r, QStringLiteral("%1%2").arg(c).arg(r));
    const QByteArray bytes = Saved(source, TGridRect{0, 0, 2, 3});
    grid_binfmt::Carrier_Reader in(bytes, 0);
    QVERIFY(grid_binfmt::Read_Header(in).FullGrid);

    TZadIrururOziz target;
    // Larger than the source, so that loading has to shrink the grid to 3 by 4 and drop the cell
    // at (5, 5).
    Setup(target, 7, 9, 1);
    target.SetCellEx(5, 5, QStringLiteral("cleared"));
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    target.LoadFromBinStream(device);
    // The device is left right behind the last carrier.
    QCOMPARE(device.pos(), qint64(bytes.size()));
    QCOMPARE(target.ColCount(), 3);
    QCOMPARE(target.RowCount(), 4);
    // Widths and heights travel as lists in the header, not with the cells.
    QCOMPARE(target.ColWidths(0), 11);
    QCOMPARE(target.ColWidths(2), 33);
    QCOMPARE(target.RowHeights(3), 44);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) QCOMPARE(target.GetCellEx(c, r), QStringLiteral("%1%2").arg(c).arg(r));

    // At another point every cell moves by that point; the grid grows to
    // take them.
    TZadIrururOziz moved;
    Setup(moved, 2, 2);
    moved.LoadAtPointFromBinStream(QPoint(2, 1), bytes);
    QCOMPARE(moved.GetCellEx(2, 1), QStringLiteral("00"));
    // Source cell (2, 3) lands at 2 + 2 and 3 + 1, so the 2 by 2 grid must grow to five columns
    // and five rows.
    QCOMPARE(moved.GetCellEx(4, 4), QStringLiteral("23"));
    QCOMPARE(moved.ColCount(), 5);
    QCOMPARE(moved.RowCount(), 5);
  }

  // The headers are well formed as carriers and wrong only in what they say. Lists must have one
  // number for each column or row, so 2 columns with "64" is refused. Numbers are taken strictly:
  // the blank in "64, 64" is enough to fail. The count of two thousand million has to be refused
  // before the grid tries to take that size.
  void a_bad_full_grid_header_changes_nothing_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("widths");
    QTest::addColumn<QString>("heights");
    QTest::newRow("non-numeric width") << 2 << 1 << "64,x"
                                       << "20";
    QTest::newRow("short width list") << 2 << 1 << "64"
                                      << "20";
    QTest::newRow("no height list") << 2 << 1 << "64,64"
                                    << "";
    QTest::newRow("negative height") << 2 << 1 << "64,64"
                                     << "-4";
    QTest::newRow("padded number") << 2 << 1 << "64, 64"
                                   << "20";
    QTest::newRow("absurd count") << 2000000000 << 1 << "64"
                                  << "20";
    QTest::newRow("zero count") << 0 << 1 << ""
                                << "20";
  }
  void a_bad_full_grid_header_changes_nothing() {
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(QString, widths);
    QFETCH(QString, heights);
    QByteArray bytes;
    // FullGrid is set to true because only then do the counts and lists describe the size the grid
    // is to take.
    grid_binfmt::Write_Header(bytes, grid_binfmt::Grid_Header{cols, rows, widths, heights, true, 1});
    // A sound cell follows the bad header. If loading went on regardless, "new" would turn up at
    // (0, 0), which is checked to be empty at the end.
    grid_binfmt::Write_Cell(bytes, grid_binfmt::Cell_Record{0, 0, QStringLiteral("new"), false});
    TZadIrururOziz grid;
    Setup(grid, 4, 4);
    grid.SetCellEx(1, 1, QStringLiteral("old"));
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.LoadAtPointFromBinStream(QPoint(0, 0), bytes));
    QCOMPARE(grid.ColCount(), 4);
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(grid.GetCellEx(1, 1), QStringLiteral("old"));
    QCOMPARE(grid.GetCellEx(0, 0), QString());
  }

  // A stream refused after its header, however far in, leaves the grid as
  // it was, byte for byte: a full grid's header clears nothing before every
  // cell was read, and no block places a cell before the last one is read.
  void a_refused_stream_leaves_the_grid_as_it_was_data() {
    QTest::addColumn<bool>("full_grid");
    QTest::addColumn<QString>("damage");
    // Two kinds of stream times three kinds of damage make six rows.
    for (bool full : {true, false})
      for (const char* damage : {"cell record cut short", "lying text length", "image index not a number"})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(full ? "full grid" : "block", damage)))
            << full << QString(damage);
  }
  void a_refused_stream_leaves_the_grid_as_it_was() {
    QFETCH(bool, full_grid);
    QFETCH(QString, damage);
    TZadIrururOziz source;
    // Ten thousand cells put the damage far behind the header, so a loader that places cells while
    // it reads would have changed plenty by then.
    Setup(source, 100, 100);
    for (int r = 0; r < 100; ++r)
      for (int c = 0; c < 100; ++c) source.SetCellEx(c, r, QStringLiteral("s%1_%2").arg(c).arg(r));
    // Either the whole 100 by 100 grid or its first 10 by 10 cells. Both contain cell 5/5, whose
    // text is looked for next.
    const TGridRect rect = full_grid ? TGridRect{0, 0, 99, 99} : TGridRect{0, 0, 9, 9};
    QByteArray bad = Saved(source, rect);
    const qsizetype middle = bad.indexOf("s5_5");
    QVERIFY(middle > 0);
    if (damage == QLatin1String("cell record cut short")) {
      // Twelve bytes of the last carrier remain: signature, length byte and the first seven
      // letters of the class name.
      bad = bad.left(bad.lastIndexOf("ZGC1") + 12);
    } else if (damage == QLatin1String("lying text length")) {
      // The 4-byte count before the text claims more bytes than follow.
      bad[middle - 4] = char(0xF0);
      bad[middle - 3] = char(0xFF);
      bad[middle - 2] = char(0xFF);
      bad[middle - 1] = char(0x0F);
    } else {
      // A cell near the end carries an image list whose index is no number.
      QByteArray tail;
      // Appended behind a complete stream, so every cell before it reads well.
      grid_binfmt::Write_Cell(tail, grid_binfmt::Cell_Record{9, 9, QStringLiteral("tail"), true});
      TCellProperties props(nullptr, 9, 9);
      // The flag true announces that a graphic carrier comes next.
      grid_binfmt::Write_Cell_Props(tail, props, true);
      grid_binfmt::Graphic_Values values;
      values.CellType = ctImages;
      grid_binfmt::Write_Graphic(tail, values);
      // The carrier is a valid list of strings. The fault appears only when "x" is to become a
      // number for the image list, which must happen before the grid is touched.
      grid_binfmt::Write_Lines(tail, {"1", "x"});
      bad += tail;
    }

    TZadIrururOziz grid;
    // Size, column width, texts and a colour all differ from the source, so a partial load would
    // leave a trace.
    Setup(grid, 2, 2);
    grid.SetColWidths(1, 77);
    grid.SetCellEx(0, 0, QStringLiteral("kept"));
    grid.SetCellEx(1, 1, QStringLiteral("too"));
    grid.GetCellProperties(1, 1)->SetBrushColor(TColor(0x0000FF00));
    // The saved bytes serve as a picture of the grid's state. The same grid writes both copies, so
    // its ID in the header is equal too.
    const QByteArray before = Saved(grid, TGridRect{0, 0, 1, 1});
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.LoadAtPointFromBinStream(QPoint(0, 0), bad));
    QCOMPARE(grid.ColCount(), 2);
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(Saved(grid, TGridRect{0, 0, 1, 1}), before);
  }

  void a_bitmap_the_grid_did_not_create_goes_without_its_object() {
    TZadIrururOziz source;
    Setup(source, 3, 3);
    QImage callers(4, 4, QImage::Format_RGB32);
    // The image belongs to the caller, not to the grid. The stream carries only objects the grid
    // made itself, as with CreateBitmap in the next test.
    source.AddBitmap(1, 1, &callers, false, haLeft, vaTop);
    source.SetCellEx(1, 1, QStringLiteral("text"));
    source.GetCellProperties(1, 1)->SetBrushColor(TColor(0x00ABCDEF));
    const QByteArray bytes = Saved(source, TGridRect{1, 1, 1, 1});
    // The text and the properties are written, but neither a graphic carrier nor a bitmap follows
    // them, so the target cell ends up with the type ctEmpty.
    QCOMPARE(Carrier_Classes(bytes), QStringList({"TGridPropIO", "TGridCellIO", "TGridCellPropIO"}));
    TZadIrururOziz target;
    Setup(target, 3, 3);
    target.LoadAtPointFromBinStream(QPoint(0, 0), bytes);
    QCOMPARE(target.GetCellEx(0, 0), QStringLiteral("text"));
    QCOMPARE(target.GetCellProperties(0, 0)->BrushColor(), TColor(0x00ABCDEF));
    QCOMPARE(target.GetCellType(0, 0), ctEmpty);
  }

  void cell_objects_round_trip() {
    Temp_Dir dir;
    QImage png(5, 3, QImage::Format_ARGB32);
    png.fill(Qt::red);
    QImage on_file(7, 7, QImage::Format_RGB32);
    on_file.fill(Qt::green);
    const QString picture_file = dir.File(QStringLiteral("pic.png"));
    QVERIFY(on_file.save(picture_file));
    QFile picture(picture_file);
    QVERIFY(picture.open(QIODevice::ReadOnly));
    // The raw bytes of the file are kept to prove later that the stream does not contain them.
    const QByteArray picture_bytes = picture.readAll();
    picture.close();

    TZadIrururOziz source;
    Setup(source, 6, 2);
    // The grid owns the returned list and the test only fills it. The final 2 is the chosen
    // button, which is read back as the index below.
    QStringList* radio = source.CreateRadio(0, 0, 1, 2);
    *radio << QStringLiteral("one") << QStringLiteral("two") << QStringLiteral("three");
    TCellGraphic* images = source.CreateCellGraphic(1, 0);
    // After this call CellBitmap points to a TIntList; the cast on the next line is valid only for
    // that cell type.
    images->SetMultiImage(1, 0, 0, haLeft, vaTop, nullptr);
    static_cast<TIntList*>(images->CellBitmap)->SetStrValue(QStringLiteral("4,0,7"));
    *source.CreateBitmap(2, 0, true, haCenter, vaBottom) = png;
    // This object stores just a file name, while CreatePicture below stores the image itself.
    source.CreateFilePicture(3, 0, false, Stretch, 2, haLeft, vaTop)->SetFilename(picture_file);
    source.CreatePicture(4, 0, false, noStretch, 0, haLeft, vaTop)->SetGraphic(png);
    // A progress bar has no object behind it. Its value and text format sit in the graphic
    // carrier.
    TCellGraphic* progress = source.CreateCellGraphic(5, 0);
    progress->CellType = ctProgress;
    progress->CellValue = 0.5;
    progress->CellText = QStringLiteral("%d%%");
    const QByteArray bytes = Saved(source, TGridRect{0, 0, 5, 0});
    // Header, three carriers per cell, five payloads (the progress bar has none).
    QCOMPARE(Carrier_Classes(bytes).size(), 1 + 6 * 3 + 5);
    QVERIFY(!bytes.contains(picture_bytes));

    QFile::remove(picture_file);  // the picture itself is not in the stream
    TZadIrururOziz target;
    Setup(target, 6, 3);
    // Read one row lower than it was written, so anything that kept its old row index would be
    // found out.
    target.LoadAtPointFromBinStream(QPoint(0, 1), bytes);
    QCOMPARE(target.GetCellType(0, 1), ctRadio);
    QCOMPARE(*target.GetRadioStrings(0, 1), *radio);
    int index = -1;
    // The index starts at -1, so the 2 checked next can only have come from this call.
    QVERIFY(target.GetRadioIdx(0, 1, index));
    QCOMPARE(index, 2);
    QVERIFY(target.GetCellImages(1, 1));
    QCOMPARE(target.GetCellImages(1, 1)->StrValue(), QStringLiteral("4,0,7"));
    // The image list knows its own cell, and that too has to follow the move from row 0 to row 1.
    QCOMPARE(target.GetCellImages(1, 1)->Col(), 1);
    QCOMPARE(target.GetCellImages(1, 1)->Row(), 1);
    QVERIFY(target.GetBitmap(2, 1));
    QCOMPARE(target.GetBitmap(2, 1)->pixel(4, 2), png.pixel(4, 2));
    QCOMPARE(target.GetCellGraphic(2, 1)->CellHAlign, haCenter);
    QVERIFY(target.GetCellGraphic(2, 1)->CellTransparent);
    QVERIFY(target.GetFilePicture(3, 1));
    // The name comes through although the file is gone by now, so loading must not depend on
    // opening it.
    QCOMPARE(target.GetFilePicture(3, 1)->Filename(), picture_file);
    QCOMPARE(target.GetCellGraphic(3, 1)->CellIndex, 2);
    QVERIFY(target.GetPicture(4, 1));
    QCOMPARE(target.GetPicture(4, 1)->Graphic().size(), png.size());
    QCOMPARE(target.GetCellType(5, 1), ctProgress);
    QCOMPARE(target.GetCellGraphic(5, 1)->CellValue, 0.5);
    // The format string is kept as it is, with its percent signs unresolved.
    QCOMPARE(target.GetCellGraphic(5, 1)->CellText, QStringLiteral("%d%%"));
  }

  void merged_coloured_bitmap_cell_survives_a_file() {
    Temp_Dir dir;
    TZadIrururOziz source;
    Setup(source, 4, 4, 1);
    // Merges two by two cells, from (1, 1) to (2, 2).
    source.MergeCells(1, 1, 2, 2);
    source.SetCellEx(1, 1, QStringLiteral("merged"));
    TCellProperties* props = source.GetCellProperties(1, 1);
    props->SetBrushColor(TColor(0x0000FF00));
    props->SetFontColor(TColor(0x00FF0000));
    props->SetFontName(QStringLiteral("Serif"));
    props->SetFontSize(12);
    props->SetFontStyle(fsItalic);
    props->SetAlignment(taRightJustify);
    props->SetVAlignment(vtaCenter);
    props->SetCellObject(0x1234);
    // The grid owns this image; the test assigns a new picture into it instead of replacing the
    // pointer.
    QImage* bitmap = source.CreateBitmap(1, 1, false, haLeft, vaTop);
    *bitmap = QImage(6, 6, QImage::Format_RGB32);
    bitmap->fill(Qt::blue);
    const QString file = dir.File(QStringLiteral("cells.bin"));
    source.SaveToBinFile(file);

    TZadIrururOziz target;
    Setup(target, 2, 2, 1);
    target.LoadFromBinFile(file);
    // Written without its fixed cells: three by three counts, cells at 1..3;
    // the grid grows to take them all.
    QCOMPARE(target.ColCount(), 4);
    QCOMPARE(target.RowCount(), 4);
    // (2, 2) is a covered cell, so this and the base below show that the cells under the block
    // were restored, not just its corner.
    QVERIFY(target.IsMergedCell(2, 2));
    QCOMPARE(target.BaseCell(2, 2), QPoint(1, 1));
    // The span counts the cells beyond the base itself, so a block of two by two has a span of (1,
    // 1).
    QCOMPARE(target.CellSpan(1, 1), QPoint(1, 1));
    QCOMPARE(target.GetCellEx(1, 1), QStringLiteral("merged"));
    const TCellProperties* read = target.GetCellProperties(1, 1);
    QCOMPARE(read->BrushColor(), TColor(0x0000FF00));
    QCOMPARE(read->FontColor(), TColor(0x00FF0000));
    QCOMPARE(read->FontName(), QStringLiteral("Serif"));
    QCOMPARE(read->FontSize(), 12);
    QCOMPARE(read->FontStyle(), TFontStyles(fsItalic));
    QCOMPARE(read->Alignment(), taRightJustify);
    QCOMPARE(read->VAlignment(), vtaCenter);
    QCOMPARE(read->CellObject(), quintptr(0));  // another grid's reference stays out
    QVERIFY(target.GetBitmap(1, 1));
    QCOMPARE(target.GetBitmap(1, 1)->pixel(0, 0), QColor(Qt::blue).rgb());
  }

  void damaged_streams_raise_and_keep_earlier_cells() {
    TZadIrururOziz source;
    Setup(source, 3, 1);
    for (int c = 0; c < 3; ++c) source.SetCellEx(c, 0, QStringLiteral("c%1").arg(c));
    const QByteArray bytes = Saved(source, TGridRect{0, 0, 2, 0});

    // A single byte after the last carrier is ignored.
    TZadIrururOziz trailing;
    Setup(trailing, 3, 1);
    // The extra byte is not counted in the result either.
    QCOMPARE(trailing.LoadAtPointFromBinStream(QPoint(0, 0), bytes + 'x'), bytes.size());
    QCOMPARE(trailing.GetCellEx(2, 0), QStringLiteral("c2"));

    // A refused stream places none of its cells, not even those before the
    // damage: the grid keeps what it held.
    const QByteArray cut = bytes.left(bytes.lastIndexOf("ZGC1") + 10);
    // Two bytes behind the last carrier are already an error, where the single one above was let
    // pass.
    for (const QByteArray& bad : {cut, bytes + "xy"}) {
      TZadIrururOziz grid;
      Setup(grid, 3, 1);
      grid.SetCellEx(0, 0, QStringLiteral("old"));
      QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.LoadAtPointFromBinStream(QPoint(0, 0), bad));
      QCOMPARE(grid.GetCellEx(0, 0), QStringLiteral("old"));
      // The cell "c1" was read without trouble before the damage, yet it must not have been
      // placed.
      QCOMPARE(grid.GetCellEx(1, 0), QString());
    }
    TZadIrururOziz grid;
    Setup(grid, 3, 1);
    QBuffer device;
    device.setData(QByteArray("\x89PNG garbage"));
    device.open(QIODevice::ReadOnly);
    // The exception is caught by hand because its text is checked here, not just its type.
    try {
      grid.LoadFromBinStream(device);
      QFAIL("no error");
    } catch (const VAzaZeriVader& e) {
      QVERIFY(QString::fromStdString(e.what()).contains(QStringLiteral("Stream read error")));
    }
  }

  void indexes_beyond_16_bits_are_refused() {
    TZadIrururOziz grid;
    Setup(grid, 3, 3);
    // Bytes that were there beforehand show whether a refused save has touched the output.
    QByteArray bytes("before");
    // Row 65535 is still allowed and row 65536 is not. The indexes take two bytes, where 65536
    // would wrap round to 0. The check has to come before the first byte is written, or the
    // allowed row would already be in the output.
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.SaveRectToBinStream(TGridRect{0, 65535, 0, 65536}, bytes));
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.SaveRectToBinStream(TGridRect{65536, 0, 65536, 0}, bytes));
    QCOMPARE(bytes, QByteArray("before"));
    // The highest index that fits. It lies far outside the 3 by 3 grid, so the limit is that of
    // the format and not of the grid's size. The new bytes go behind the six of "before".
    grid.SaveRectToBinStream(TGridRect{65535, 0, 65535, 0}, bytes);
    QVERIFY(bytes.size() > 6);
  }

  void progress_export_and_nodes() {
    TZadIrururOziz source;
    Setup(source, 3, 5, 1);
    source.AddNode(2, 2);
    // With the fixed row included five rows are written, and the percentages below rest on that
    // number.
    source.SetSaveFixedCells(true);
    QList<int> written;
    source.OnFileProgress = [&](TZadIrururOziz*, int p) { written << p; };
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    source.SaveToBinStream(out);
    // Writing reports row / (rows - 1), so five rows go up in steps of 25 and end at 100.
    QCOMPARE(written, QList<int>({0, 25, 50, 75, 100}));

    TZadIrururOziz target;
    Setup(target, 3, 5, 1);
    QList<int> read;
    target.OnFileProgress = [&](TZadIrururOziz*, int p) { read << p; };
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    target.LoadFromBinStream(in);
    // Reading reports row / rows, so the same five rows go up in steps of 20 and end at 80.
    QCOMPARE(read, QList<int>({0, 20, 40, 60, 80}));
    QCOMPARE(target.NumNodes(), 1);
    // The node is rebuilt from the stream: the target was never given one, yet row 2 has it in its
    // first column.
    QCOMPARE(target.GetCellType(0, 2), ctNode);
  }

  void copied_cells_paste_with_properties_into_another_grid() {
    TZadIrururOziz source;
    Setup(source, 3, 3);
    // Copying puts the binary cell format on the clipboard with this setting on; the format is
    // checked after the copy.
    source.Navigation().SetAllowFmtClipboard(true);
    source.SetCellEx(0, 0, QStringLiteral("a"));
    source.SetCellEx(1, 0, QStringLiteral("b"));
    source.GetCellProperties(1, 0)->SetBrushColor(TColor(0x00336699));
    source.SelectCells(0, 0, 1, 0);
    source.CopySelectionToClipboard();
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(grid_dragdrop::Cells_Mime));

    TZadIrururOziz target;
    Setup(target, 2, 2);
    target.Navigation().SetAllowFmtClipboard(true);
    int rows = 0, cols = 0;
    // The result is the number of cells pasted, and the two last arguments receive the size of the
    // block: one row by two columns.
    QCOMPARE(target.PasteCells(1, 1, rows, cols), 2);
    QCOMPARE(rows, 1);
    QCOMPARE(cols, 2);
    // Two columns pasted at column 1 need columns 1 and 2, one more than the grid had.
    QCOMPARE(target.ColCount(), 3);  // grown for the block
    QCOMPARE(target.GetCellEx(1, 1), QStringLiteral("a"));
    QCOMPARE(target.GetCellEx(2, 1), QStringLiteral("b"));
    QCOMPARE(target.GetCellProperties(2, 1)->BrushColor(), TColor(0x00336699));

    // Without the cell format the text is pasted.
    TZadIrururOziz plain;
    Setup(plain, 3, 3);
    plain.SetOptions(plain.Options() | goEditing);
    // The clipboard still holds the same copy. The setting of the pasting grid decides that the
    // text is used, so no properties arrive.
    plain.Navigation().SetAllowFmtClipboard(false);
    plain.PasteCells(0, 0, rows, cols);
    QCOMPARE(plain.GetCellEx(1, 0), QStringLiteral("b"));
    QVERIFY(!plain.HasCellProperties(1, 0));
  }

  // The block is the shown cells: copied from display columns (a, b, c, d
  // in store columns 0..3) and pasted into display columns, whichever
  // columns are hidden between them.
  void cell_blocks_keep_to_shown_columns_data() {
    QTest::addColumn<int>("source_hidden");  // store column, -1 none
    QTest::addColumn<int>("target_hidden");
    QTest::addColumn<QString>("expected");  // the target's store columns 0..3
    // With store column 1 hidden, display columns 0 and 1 are store columns 0 and 2. The copy is
    // therefore a and c, and they land side by side.
    QTest::newRow("copied past a hidden column") << 1 << -1 << QStringLiteral("a,c,,");
    // Here a and b are copied, and the second display column of the target is store column 2, so
    // column 1 stays empty.
    QTest::newRow("pasted past a hidden column") << -1 << 1 << QStringLiteral("a,,b,");
  }
  void cell_blocks_keep_to_shown_columns() {
    QFETCH(int, source_hidden);
    QFETCH(int, target_hidden);
    QFETCH(QString, expected);
    TZadIrururOziz source;
    Setup(source, 4, 2);
    source.Navigation().SetAllowFmtClipboard(true);
    for (int c = 0; c < 4; ++c) source.SetCellEx(c, 0, QString(QChar('a' + c)));
    if (source_hidden >= 0) source.HideColumn(source_hidden);
    // Selects display columns 0 and 1, whatever store columns these are.
    source.SelectCells(0, 0, 1, 0);
    source.CopySelectionToClipboard();
    TZadIrururOziz target;
    Setup(target, 4, 2);
    target.Navigation().SetAllowFmtClipboard(true);
    if (target_hidden >= 0) target.HideColumn(target_hidden);
    int rows = 0, cols = 0;
    target.PasteCells(0, 0, rows, cols);
    // With everything shown again, display and store columns are the same, so the loop below reads
    // store columns 0 to 3.
    target.UnHideColumnsAll();
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells << target.GetCellEx(c, 0);
    QCOMPARE(cells.join(','), expected);
  }

  // A rectangle that cuts a merged block carries only what it holds of it:
  // a base keeps its block up to the rectangle's edge, and a covered cell
  // whose base was not copied comes as a cell of its own. Nothing pasted
  // spans or names a cell that was not pasted.
  void a_copy_cutting_a_block_carries_only_its_part_data() {
    QTest::addColumn<QList<int>>("copied");  // left, top, right, bottom
    QTest::addColumn<QPoint>("at");
    // The target cells that are merged afterwards, "c/r:base" each, a base
    // with its span ("+x,y": the columns and rows it reaches past itself).
    QTest::addColumn<QStringList>("merged");
    // The block covers columns and rows 1 to 3. Of it the rectangle holds columns 1 to 3 in row 1,
    // so the base keeps two columns beyond itself and no further row. Moving to (0, 0) shifts it
    // by one up and one left.
    QTest::newRow("along the block's top")
        << QList<int>{1, 1, 4, 1} << QPoint(0, 0) << QStringList{"0/0:0/0+2,0", "1/0:0/0", "2/0:0/0"};
    // The base at (1, 1) is outside this rectangle, so the four covered cells in it come as single
    // cells and nothing is merged.
    QTest::newRow("inside the block") << QList<int>{2, 2, 4, 4} << QPoint(2, 2) << QStringList{};
    // Columns 1 and 2 of the block remain with its three rows, which gives the span +1,2. The
    // rectangle starts at (0, 0), so the indexes stay as they were.
    QTest::newRow("the block's left half")
        << QList<int>{0, 0, 2, 4} << QPoint(0, 0)
        << QStringList{"1/1:1/1+1,2", "2/1:1/1", "1/2:1/1", "2/2:1/1", "1/3:1/1", "2/3:1/1"};
  }
  void a_copy_cutting_a_block_carries_only_its_part() {
    QFETCH(QList<int>, copied);
    QFETCH(QPoint, at);
    QFETCH(QStringList, merged);
    TZadIrururOziz source;
    Setup(source, 5, 5);
    // The colours give each source cell properties, inside the block and outside it.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) source.GetCellProperties(c, r)->SetFontColor(TColor(c * 16 + r));
    source.SetCellEx(1, 1, QStringLiteral("block"));
    source.MergeCells(1, 1, 3, 3);
    const QByteArray bytes = Saved(source, TGridRect{copied[0], copied[1], copied[2], copied[3]});
    TZadIrururOziz target;
    Setup(target, 8, 8);
    target.LoadAtPointFromBinStream(at, bytes);
    QStringList found;
    // Goes over the whole target, not just the pasted part, so a merge reaching outside it is
    // found as well. The order is row by row, and the expected lists are written in that order.
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (target.IsMergedCell(c, r)) {
          const QPoint base = target.BaseCell(c, r);
          QString cell = QStringLiteral("%1/%2:%3/%4").arg(c).arg(r).arg(base.x()).arg(base.y());
          // A base tells how far its block reaches.
          if (base == QPoint(c, r))
            cell += QStringLiteral("+%1,%2").arg(target.CellSpan(c, r).x()).arg(target.CellSpan(c, r).y());
          found << cell;
        }
    QCOMPARE(found, merged);
  }

  void a_paste_tells_its_own_grid_and_inserts_rows() {
    Marking_Grid grid;
    Setup(grid, 3, 4);
    grid.Navigation().SetAllowFmtClipboard(true);
    grid.SetCellEx(0, 0, QStringLiteral("x"));
    grid.SetCellEx(0, 1, QStringLiteral("y"));
    grid.SelectCells(0, 0, 0, 1);
    grid.CopySelectionToClipboard();
    int rows = 0, cols = 0;
    // Pasting into the grid that made the copy. The header's ID matches, so MarkRowsModified is
    // told the corner of the copied block.
    grid.PasteCells(2, 2, rows, cols);
    Marking_Grid other;
    Setup(other, 3, 4);
    other.Navigation().SetAllowFmtClipboard(true);
    // The paste tells its own copy from a foreign one by this ID, so two grids must not share one.
    // For a foreign copy the reported point is (-1, -1).
    QVERIFY(other.BinStreamID() != grid.BinStreamID());
    other.SetCellEx(0, 1, QStringLiteral("below"));
    // Inserting makes room for the two copied rows first: the grid goes from 4 rows to 6, and
    // "below" moves from row 1 to row 3 instead of being overwritten.
    other.Navigation().SetClipboardPasteAction(paInsert);
    QCOMPARE(other.PasteCells(0, 1, rows, cols), 2);
    QCOMPARE(grid.marks, QList<QPoint>({grid.ClipTopLeft()}));
    QCOMPARE(other.marks, QList<QPoint>({QPoint(-1, -1)}));
    QCOMPARE(other.RowCount(), 6);
    QCOMPARE(other.GetCellEx(0, 1), QStringLiteral("x"));
    QCOMPARE(other.GetCellEx(0, 2), QStringLiteral("y"));
    QCOMPARE(other.GetCellEx(0, 3), QStringLiteral("below"));
  }

  void the_writer_writes_the_documented_bytes() {
    // The fuzz seed was put together by hand from the documented layout.
    QFile seed(QStringLiteral(KELVRA_TESTDATA_DIR "/fuzz/grid_bin_cells/block_texts"));
    QVERIFY(seed.open(QIODevice::ReadOnly));
    // The first byte of the seed is not part of the stream, so the comparison starts behind it.
    const QByteArray expected = seed.readAll().mid(1);
    TZadIrururOziz grid;
    Setup(grid, 6, 8);
    // The header holds sizes as text, so the number of digits changes its length. They are set
    // here to keep the lengths comparable whatever the grid's default sizes are.
    grid.SetColWidths(3, 64);
    grid.SetColWidths(4, 64);
    grid.SetRowHeights(5, 20);
    grid.SetRowHeights(6, 20);
    grid.SetCellEx(3, 5, QStringLiteral("a"));
    grid.SetCellEx(4, 5, QStringLiteral("b"));
    grid.SetCellEx(4, 6, QStringLiteral("d\r\ne"));
    const QByteArray bytes = Saved(grid, TGridRect{3, 5, 4, 6});
    grid_binfmt::Carrier_Reader written(bytes, 0), hand_made(expected, 0);
    // Both headers are read only to get past them. The header contains the ID of the writing grid,
    // which a stored file cannot foresee, so headers are compared by length and the cells behind
    // them byte for byte.
    grid_binfmt::Read_Header(written);
    grid_binfmt::Read_Header(hand_made);
    QCOMPARE(bytes.mid(written.Position()).toHex(' '), expected.mid(hand_made.Position()).toHex(' '));
    QCOMPARE(bytes.left(written.Position()).size(), hand_made.Position());
  }
};

// Provides main() with an application object, which the clipboard tests need. The moc output is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(GridBinCellsTest)
#include "grid_bin_cells_test.moc"
