/*
 * Drives the grid through its public calls inside a Qt Test run and checks what can be read back
 * from it. A slot builds its own grid, usually the default 10 rows by 5 columns, so nothing
 * carries over from one slot to the next. Many slots write the row's number into its text first,
 * then hide, remove or move rows, so the text found at an index tells which row arrived there. Two
 * numberings run through the row and column tests: the real index, which counts hidden ones, and
 * the display index, which skips them. RealRowIndex and RealColIndex go from shown to real,
 * DisplRowIndex and DisplColIndex back.
 */
#include "grid/core/zad_irurur_oziz.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QtTest>
#include <iterator>
#include <random>
#include <vector>

#include "grid/store/file_picture.h"

namespace {

// A picture that has nothing but a size, enough for the scaling arithmetic of GetPictureSize to be
// checked without loading an image.
class Sized_Picture : public TCellPicture {
 public:
  Sized_Picture(int w, int h) : w_(w), h_(h) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }

 private:
  int w_, h_;
};

// The text names the row it was written to, from r0 on, so this has to run before rows are hidden
// or moved; afterwards r5 read at row 3 means that two rows above it are gone.
void Fill_Rows(TZadIrururOziz& grid) {
  for (int r = 0; r < grid.RowCount(); ++r) grid.SetCellEx(1, r, QString("r%1").arg(r));
}

// Walks the shown rows, since RowCount leaves hidden ones out. Comparing the list therefore checks
// the number of shown rows and their order as well as their texts.
QStringList Column(TZadIrururOziz& grid, int c) {
  QStringList texts;
  for (int r = 0; r < grid.RowCount(); ++r) texts << grid.GetCellEx(c, r);
  return texts;
}

}  // namespace

class ZadIrururOzizTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fresh_grid_defaults() {
    TZadIrururOziz grid;
    QCOMPARE(grid.RowCount(), 10);
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(grid.width(), 400);
    QCOMPARE(grid.height(), 250);
    QCOMPARE(grid.DefaultRowHeight(), 22);
    QCOMPARE(grid.RowHeights(4), 22);
    QCOMPARE(grid.FloatFormat(), QString("%.2f"));
    QCOMPARE(grid.CheckTrue(), QString("Y"));
    QCOMPARE(grid.CheckFalse(), QString("N"));
    QCOMPARE(grid.SelectionColor(), TColor(0xEACAB6));
    // The mask limits the check to these five flags, so other options may be on or off without
    // failing it.
    QCOMPARE(grid.Options() & (goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect),
             TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect));
    QCOMPARE(grid.MinColWidth(), 0);
    QVERIFY(!grid.IsDesigning());
    // MinColWidth goes from 0 to 10 in Loaded, which is why it is read once before this call and
    // once after.
    grid.Loaded();
    QCOMPARE(grid.MinColWidth(), 10);
    QCOMPARE(grid.MaxRowCount(), 10);
  }

  void hidden_rows_translate_and_come_back() {
    TZadIrururOziz grid;
    Fill_Rows(grid);
    grid.SetRowHeights(4, 40);
    // The pointer is kept to compare identity at the end: hiding and showing a row must bring back
    // the same properties object, not an equal copy, so callers may hold on to it.
    TCellProperties* props = grid.GetCellProperties(1, 4);
    grid.HideRows(3, 4);
    QCOMPARE(grid.RowCount(), 8);
    QCOMPARE(grid.NumHiddenRows(), 2);
    // With rows 3 and 4 hidden the shown rows are 0, 1, 2, 5, 6 and so on, so display row 3 is
    // real row 5, and the next check goes the opposite way.
    QCOMPARE(grid.RealRowIndex(3), 5);
    QCOMPARE(grid.DisplRowIndex(5), 3);
    QVERIFY(grid.IsHiddenRow(4));
    QCOMPARE(grid.GetCellEx(1, 3), QString("r5"));
    // Beyond the last shown row the number of hidden rows is simply added: 20 + 2 = 22.
    QCOMPARE(grid.RealRowIndex(20), 22);  // past the shown rows
    grid.UnHideRows(3, 4);
    QCOMPARE(grid.RowCount(), 10);
    QCOMPARE(grid.GetCellEx(1, 3), QString("r3"));
    QCOMPARE(grid.GetCellEx(1, 4), QString("r4"));
    QCOMPARE(grid.RowHeights(4), 40);
    QCOMPARE(grid.GetGridObject(1, 4), props);
  }

  // The real row of a shown row is found from the last one asked for: in
  // whatever order rows are asked (upwards, a row and the next in turn,
  // downwards, at random), across runs of hidden rows shorter and longer
  // than the steps it walks back before searching, the answers are those
  // of counting the rows shown.
  void real_rows_whatever_the_order_of_asking() {
    TZadIrururOziz grid;
    grid.SetRowCount(600);
    std::vector<int> shown_real;
    TIntList hidden(0, 0);
    // The lengths include 63, 64 and 65, and add up to 334 hidden rows, which leaves 266 of the
    // 600 shown.
    const int runs[] = {1, 9, 63, 64, 65, 130, 2};
    int r = 3, run = 0;
    for (int real = 0; real < 600; ++real) {
      if (real == r && run < int(std::size(runs))) {
        for (int k = 0; k < runs[run]; ++k) hidden.Add(real + k);
        // Stops on the last row of the run because the loop's own increment takes the final step:
        // the run of 9 starting at 11 sets real to 19, and row 20 is looked at next.
        real += runs[run] - 1;
        // The shown gap after a run grows by 5 each time, starting from 7, so the first runs begin
        // at rows 3, 11, 32 and 112.
        r += runs[run] + 7 + run * 5;
        ++run;
        continue;
      }
      shown_real.push_back(real);
    }
    // The list is read as display rows, which equal real rows here because nothing is hidden yet.
    grid.HideRowList(hidden);
    const int shown = int(shown_real.size());
    QCOMPARE(grid.RowCount(), shown);
    // The answer by plain counting. Past the shown rows it is the index plus the hidden count, so
    // display row 266 gives 266 + 334 = 600.
    auto expected = [&](int d) { return d < shown ? shown_real[size_t(d)] : d + (600 - shown); };

    std::vector<std::vector<int>> orders(4);
    for (int d = 0; d < shown + 3; ++d) orders[0].push_back(d);
    // Gives 1, 0, 2, 1, 3, 2 and so on, so that the lookup has to step back and forth by small
    // amounts.
    for (int d = 0; d + 1 < shown; ++d) orders[1].insert(orders[1].end(), {d + 1, d});
    orders[2].assign(orders[0].rbegin(), orders[0].rend());
    // A fixed seed makes the random order the same on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) orders[3].push_back(int(random() % unsigned(shown + 3)));
    // All four orders ask the same grid, so the row remembered at the end of one order is the
    // starting point of the next.
    for (size_t o = 0; o < orders.size(); ++o)
      for (int d : orders[o])
        if (grid.RealRowIndex(d) != expected(d))
          QFAIL(qPrintable(QString("order %1, row %2: %3, not %4").arg(o).arg(d).arg(grid.RealRowIndex(d)).arg(expected(d))));
  }

  void hiding_around_already_hidden_rows() {
    TZadIrururOziz grid;
    Fill_Rows(grid);
    grid.HideRow(5);
    // HideRows takes real rows, unlike HideRowList. Row 5 is already hidden and is not counted
    // twice, so 3 to 6 makes four hidden rows and display row 3 becomes r7.
    grid.HideRows(3, 6);
    QCOMPARE(grid.NumHiddenRows(), 4);
    QCOMPARE(grid.RowCount(), 6);
    QCOMPARE(grid.GetCellEx(1, 3), QString("r7"));
    grid.UnHideRows(4, 6);  // row 3 stays hidden
    QCOMPARE(grid.NumHiddenRows(), 1);
    QCOMPARE(grid.GetCellEx(1, 3), QString("r4"));
    grid.HideRows(4, 6);
    grid.UnHideRowsAll();
    QCOMPARE(grid.NumHiddenRows(), 0);
    QCOMPARE(Column(grid, 1), QStringList({"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
    // A range that does not start at a hidden row restores nothing.
    grid.HideRows(4, 6);
    grid.UnHideRows(3, 6);
    QCOMPARE(grid.NumHiddenRows(), 3);
    grid.UnHideRowsAll();
    QCOMPARE(grid.RowCount(), 10);
    // Two hidden ranges, rows edited while hidden (one emptied): the range
    // comes back in row order around a row kept hidden.
    grid.HideRows(6, 7);
    grid.HideRows(1, 3);
    // SetAllCells addresses real rows, hidden ones included. Rows 2 and 6 are both hidden at this
    // point, and their new texts must survive until they are shown again.
    grid.SetAllCells(1, 2, QString());
    grid.SetAllCells(1, 6, "six");
    // Of the hidden rows 1, 2, 3, 6 and 7 this range covers the last four; rows 4 and 5 inside it
    // are shown already and must not be disturbed.
    grid.UnHideRows(2, 7);
    QCOMPARE(grid.NumHiddenRows(), 1);
    QVERIFY(grid.IsHiddenRow(1));
    QCOMPARE(Column(grid, 1), QStringList({"r0", "", "r3", "r4", "r5", "six", "r7", "r8", "r9"}));
    grid.UnHideRowsAll();
    QCOMPARE(Column(grid, 1), QStringList({"r0", "r1", "", "r3", "r4", "r5", "six", "r7", "r8", "r9"}));
    // Records out of row order (row lists append theirs) come back in order.
    TIntList eight(0, 0), three(0, 0);
    eight.Add(8);
    three.Add(3);
    // Nothing is hidden yet, so display row 8 is real row 8; display row 3 is also real row 3
    // afterwards, as the hidden row lies below it. The records thus stand as 8, then 3.
    grid.HideRowList(eight);
    grid.HideRowList(three);
    grid.UnHideRows(3, 8);
    QCOMPARE(grid.NumHiddenRows(), 0);
    QCOMPARE(Column(grid, 1), QStringList({"r0", "r1", "", "r3", "r4", "r5", "six", "r7", "r8", "r9"}));
  }

  // Thousands of hidden rows, shown again out of order and hidden anew:
  // their records are reused in place, and every row comes back intact.
  void many_hidden_rows_come_back_intact() {
    TZadIrururOziz grid;
    grid.SetRowCount(5000);
    for (int r = 0; r < 5000; ++r) grid.SetCellEx(1, r, QString("r%1").arg(r));
    grid.SetRowHeights(2500, 33);
    // Rows 1000 to 4998 are 3999 rows; the last row, 4999, stays shown below them.
    grid.HideRows(1000, 4998);
    QCOMPARE(grid.NumHiddenRows(), 3999);
    grid.UnHideRows(2000, 2999);
    grid.HideRows(100, 199);
    QCOMPARE(grid.NumHiddenRows(), 3099);
    QCOMPARE(grid.GetCellEx(1, 100), QString("r200"));
    // Above real row 2000 there are 100 + 800 = 900 shown rows, rows 0 to 99 and 200 to 999, so
    // display row 1400 is real row 2000 + 500 = 2500.
    QCOMPARE(grid.GetCellEx(1, 1400), QString("r2500"));
    grid.UnHideRowsAll();
    QCOMPARE(grid.RowCount(), 5000);
    for (int r = 0; r < 5000; ++r)
      if (grid.GetCellEx(1, r) != QString("r%1").arg(r)) QFAIL(qPrintable(QString("row %1 lost its text").arg(r)));
    QCOMPARE(grid.RowHeights(2500), 33);
  }

  // Each HideRowList call opens a new filter level on top of the rows still shown, and the levels
  // are taken off again from the newest down.
  void hide_row_list_stacks_levels() {
    TZadIrururOziz grid;
    Fill_Rows(grid);
    TIntList list(0, 0);
    list.Add(2);
    list.Add(5);
    grid.HideRowList(list);
    QCOMPARE(grid.RowCount(), 8);
    QCOMPARE(grid.GetCellEx(1, 2), QString("r3"));
    grid.HideRowList(list);  // display rows 2 and 5 now hold r3 and r7
    QCOMPARE(grid.FilterLevel(), 2);
    QCOMPARE(grid.RowCount(), 6);
    // Brings back the rows of the newest level, r3 and r7, while r2 and r5 stay hidden. The caller
    // then lowers FilterLevel itself, so that the next UnHideRowList works on the level below.
    grid.UnHideRowList();
    grid.SetFilterLevel(grid.FilterLevel() - 1);
    QCOMPARE(grid.RowCount(), 8);
    QCOMPARE(grid.NumHiddenRows(), 2);
    QCOMPARE(Column(grid, 1), QStringList({"r0", "r1", "r3", "r4", "r6", "r7", "r8", "r9"}));
    grid.UnHideRowList();
    QCOMPARE(Column(grid, 1), QStringList({"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
  }

  void hidden_columns_translate() {
    TZadIrururOziz grid;
    for (int c = 0; c < 5; ++c) grid.SetCellEx(c, 1, QString("c%1").arg(c));
    grid.SetColWidths(2, 77);
    grid.HideColumns(2, 2);
    QCOMPARE(grid.ColCount(), 4);
    QCOMPARE(grid.NumHiddenColumns(), 1);
    QCOMPARE(grid.TotalColCount(), 5);
    QCOMPARE(grid.RealColIndex(2), 3);
    QCOMPARE(grid.DisplColIndex(3), 2);
    // GetCellEx takes a display row but a real column, so the column has to be translated first.
    // Passing display column 2 untranslated would address the hidden column.
    QCOMPARE(grid.GetCellEx(grid.RealColIndex(2), 1), QString("c3"));
    QCOMPARE(grid.RealColIndex(9), 10);  // past the shown columns
    grid.UnHideColumn(2);
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(grid.ColWidths(2), 77);
    // The last shown column is never hidden.
    TZadIrururOziz narrow;
    narrow.SetColCount(1);
    narrow.HideColumn(0);
    QCOMPARE(narrow.ColCount(), 1);
    QCOMPARE(narrow.NumHiddenColumns(), 0);
  }

  void remove_rows_keeps_flags_with_rows() {
    TZadIrururOziz grid;
    Fill_Rows(grid);
    grid.SetShowModifiedEnabled(true);
    grid.SetRowModified(7, true);
    grid.SetRowModified(8, true);
    // The arguments are the first row and a count. Rows 5 and 6 go, so the flags set on rows 7 and
    // 8 must move up to 5 and 6 together with their texts.
    grid.RemoveRows(5, 2);
    QCOMPARE(grid.RowCount(), 8);
    QVERIFY(grid.RowModified(5));
    QVERIFY(grid.RowModified(6));
    QVERIFY(!grid.RowModified(7));
    QCOMPARE(grid.GetCellEx(1, 5), QString("r7"));
    // Storage rows that slid out are empty when the grid grows again.
    grid.SetRowCount(10);
    QCOMPARE(grid.GetCellEx(1, 8), QString());
    grid.SetRowCount(10);
    // Five rows are asked for but just rows 8 and 9 exist from there on, so the count is cut and 8
    // rows remain.
    grid.RemoveRows(8, 5);
    QCOMPARE(grid.RowCount(), 8);
    // A start outside the grid makes the whole call do nothing; -1 with a count of 2 does not fall
    // back to removing row 0.
    grid.RemoveRows(-1, 2);
    grid.RemoveRows(20, 2);
    QCOMPARE(grid.RowCount(), 8);
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.SetRowModified(-1, true));
  }

  void remove_rows_shifts_hidden_records() {
    TZadIrururOziz grid;
    Fill_Rows(grid);
    grid.HideRow(6);
    grid.RemoveRows(3, 1);
    // A hidden row's record holds its real row number, so removing row 3 above it has to lower 6
    // to 5; otherwise the row would come back in the wrong place.
    QCOMPARE(grid.GridItems()[0]->Idx(), 5);
    grid.UnHideRowsAll();
    QCOMPARE(grid.GetCellEx(1, 5), QString("r6"));
  }

  // The kept values are looked up ignoring case with either DoCase: the first of
  // "abc" and "ABC" stays.
  void remove_duplicates_ignores_case() {
    const QStringList texts{"abc", "ABC", "abc", "x", "X"};
    for (const bool do_case : {true, false}) {
      TZadIrururOziz grid;
      grid.SetRowCount(6);
      // The texts fill rows 1 to 5 and leave row 0 empty, which is the empty string at the head of
      // the expected column.
      for (int i = 0; i < texts.size(); ++i) grid.SetCellEx(1, i + 1, texts[i]);
      grid.RemoveDuplicates(1, do_case);
      QCOMPARE(Column(grid, 1), QStringList({"", "abc", "x"}));
    }
  }

  void insert_move_and_columns() {
    TZadIrururOziz grid;
    Fill_Rows(grid);
    grid.InsertRows(2, 1);
    QCOMPARE(grid.RowCount(), 11);
    QCOMPARE(grid.GetCellEx(1, 2), QString());
    QCOMPARE(grid.GetCellEx(1, 3), QString("r2"));
    grid.RemoveRows(2, 1);
    grid.SetRowModified(2, true);
    // The target, 6, is counted before the rows are taken out: r2 and r3 end up just above r6, at
    // rows 4 and 5, and the modified flag of r2 goes along to row 4.
    grid.MoveRows(2, 6, 2);  // r2, r3 go below r5
    QCOMPARE(Column(grid, 1).mid(0, 7), QStringList({"r0", "r1", "r4", "r5", "r2", "r3", "r6"}));
    QVERIFY(grid.RowModified(4));
    QVERIFY(!grid.RowModified(2));
    grid.AddRow();
    QCOMPARE(grid.RowCount(), 11);
    grid.SetCellEx(3, 1, "three");
    grid.InsertCols(2, 1);
    QCOMPARE(grid.ColCount(), 6);
    QCOMPARE(grid.GetCellEx(4, 1), QString("three"));
    // Columns 2 and 3 go, the inserted one and the one after it, so the text that the insertion
    // had pushed from 3 to 4 lands in column 2.
    grid.RemoveCols(2, 2);
    QCOMPARE(grid.ColCount(), 4);
    QCOMPARE(grid.GetCellEx(2, 1), QString("three"));
    grid.RemoveCols(1, 99);  // cut to the columns there are
    QCOMPARE(grid.ColCount(), 1);
  }

  void clear_trim_merge_and_queries() {
    TZadIrururOziz grid;
    // A grid without text answers the rectangle of the single cell 0, 0, so this result alone does
    // not tell an empty grid from one with text in that cell.
    QCOMPARE(grid.UsedCells(), (TGridRect{0, 0, 0, 0}));
    grid.SetCellEx(2, 3, "x");
    QCOMPARE(grid.UsedCells(), (TGridRect{2, 3, 2, 3}));
    int c = -1, r = -1;
    // The position comes back through c and r, column first, and the search minds letter case, as
    // the later look for a capital X shows.
    QVERIFY(grid.IsCell("x", c, r));
    QCOMPARE(QPoint(c, r), QPoint(2, 3));
    QVERIFY(!grid.IsCell("X", c, r));
    grid.SetCellEx(1, 2, " \tpadded\r\n");
    grid.TrimAll();
    QCOMPARE(grid.GetCellEx(1, 2), QString("padded"));
    // Asking for the properties creates them, and this call is made for that effect alone.
    grid.GetCellProperties(1, 1);
    // Clearing part of the grid keeps cell properties; they are dropped when the cleared rectangle
    // covers the whole grid, as in the second call.
    grid.ClearRect(1, 1, 2, 2);
    QVERIFY(grid.HasCellProps());
    grid.ClearRect(0, 0, grid.ColCount() - 1, grid.RowCount() - 1);
    QVERIFY(!grid.HasCellProps());
    QCOMPARE(grid.GetCellEx(2, 3), QString());
    for (int col = 1; col <= 3; ++col) grid.SetCellEx(col, 1, col < 3 ? "A" : "B");
    // Neighbours with equal text are joined: the two A cells become one merge, which FullCell
    // reports from either of its cells, while B stands alone.
    grid.MergeRowCells(1, true);
    QCOMPARE(grid.FullCell(2, 1), (TGridRect{1, 1, 2, 1}));
    QVERIFY(!grid.IsMergedCell(3, 1));
    QVERIFY(grid.HasCellProperties(3, 1));  // a 1 x 1 merge
    grid.SplitAllCells();
    QVERIFY(!grid.IsMergedCell(1, 1));
  }

  void row_writer_fires_update_once() {
    TZadIrururOziz grid;
    QList<QPoint> updates;
    grid.OnRowUpdate = [&](TZadIrururOziz*, int old_row, int new_row) { updates << QPoint(old_row, new_row); };
    grid.SetRow(3);
    QCOMPARE(updates.size(), 1);
    // The first report comes from no row.
    QCOMPARE(updates.back(), QPoint(-1, 3));
    // Setting the row that is already current must not fire the event again.
    grid.SetRow(3);
    QCOMPARE(updates.size(), 1);
    grid.SetRow(5);
    QCOMPARE(updates.back(), QPoint(3, 5));
    const int top = grid.TopRow();
    // RowCount is one past the last row, so the request is out of range and the top row stays put.
    grid.SetTopRow(grid.RowCount());
    QCOMPARE(grid.TopRow(), top);
    grid.SetFixedRowAlways(true);
    grid.SetRowCount(1);
    grid.SetFixedRows(1);
    // The platform holds no fixed row; the grid's FixedRows reads the one kept.
    QCOMPARE(static_cast<TBaseGrid&>(grid).FixedRows(), 0);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.GetFixedRows(), 1);
    // With more than one row there is room for a fixed one, and the kept count is handed on to the
    // base grid.
    grid.SetRowCount(5);
    QCOMPARE(static_cast<TBaseGrid&>(grid).FixedRows(), 1);
    QCOMPARE(grid.FixedRows(), 1);
    // The same for columns.
    grid.SetFixedColAlways(true);
    grid.SetColCount(1);
    grid.SetFixedCols(1);
    QCOMPARE(static_cast<TBaseGrid&>(grid).FixedCols(), 0);
    QCOMPARE(grid.FixedCols(), 1);
    grid.SetColCount(4);
    QCOMPARE(static_cast<TBaseGrid&>(grid).FixedCols(), 1);
    // Without FixedRowAlways no fixed row is made up.
    TZadIrururOziz plain;
    plain.SetFixedRows(0);
    QCOMPARE(plain.FixedRows(), 0);
    grid.SetVAlignment(vtaBottom);
    QCOMPARE(grid.VAlignFlag(), 8u);
    // MaxRowCount still answers 10 although the row count has gone down to 1 and up to 5 since.
    QCOMPARE(grid.MaxRowCount(), 10);
  }

  // Each picture setter stores its kind, its payload and the placement, and keeps the
  // payload the caller's; the grid's Add calls give the same objects.
  void picture_and_button_setters() {
    // The image and the file are declared before the graphics and the grid, so they are destroyed
    // after them and the stored pointers stay valid throughout.
    QImage image(4, 4, QImage::Format_RGB32);
    TFilePicture file;
    TCellGraphic bitmap, icon, picture, button;
    bitmap.SetBitmap(&image, true, haCenter, vaBottom);
    icon.SetIcon(&image, haRight, vaCenter);
    picture.SetFilePicture(&file, true, StretchWithAspectRatio, 3, haCenter, vaCenter);
    button.SetBitButton(40, 18, "Go", &image, haLeft, vaBottom);
    const struct {
      const TCellGraphic& graphic;
      TCellType kind;
      void* payload;
      bool transparent;
      TCellHAlign hal;
      TCellVAlign val;
    } rows[] = {{bitmap, ctBitmap, &image, true, haCenter, vaBottom},
                {icon, ctIcon, &image, false, haRight, vaCenter},
                {picture, ctFilePicture, &file, true, haCenter, vaCenter},
                {button, ctBitButton, &image, false, haLeft, vaBottom}};
    for (const auto& row : rows) {
      QCOMPARE(row.graphic.CellType, row.kind);
      QCOMPARE(row.graphic.CellBitmap, row.payload);
      QCOMPARE(row.graphic.CellTransparent, row.transparent);
      QCOMPARE(row.graphic.CellHAlign, row.hal);
      QCOMPARE(row.graphic.CellVAlign, row.val);
      QVERIFY(!row.graphic.CellCreated);
    }
    // Fields are shared between kinds: for a file picture CellAngle carries the stretch mode
    // rather than an angle.
    QCOMPARE(picture.CellAngle, int(StretchWithAspectRatio));
    QCOMPARE(picture.CellIndex, 3);
    // A button's size is packed into CellIndex, height in the upper 16 bits and width in the
    // lower: 18 and 40 give 1179688.
    QCOMPARE(button.CellIndex, (18 << 16) | 40);
    QCOMPARE(button.CellText, QString("Go"));

    TZadIrururOziz grid;
    grid.AddBitmap(1, 1, &image, true, haCenter, vaBottom);
    grid.AddFilePicture(2, 1, &file, true, StretchWithAspectRatio, 3, haCenter, vaCenter);
    grid.AddBitButton(3, 1, 40, 18, "Go", &image, haLeft, vaBottom);
    QCOMPARE(grid.GetCellType(1, 1), ctBitmap);
    QCOMPARE(grid.GetCellGraphic(2, 1)->CellIndex, 3);
    QCOMPARE(grid.GetCellGraphic(3, 1)->CellBitmap, static_cast<void*>(&image));
    QCOMPARE(grid.GetCellType(3, 1), ctBitButton);

    // An icon cell answers its icon through CellIcon too: the caller's and one the
    // grid made.
    QCOMPARE(icon.CellIcon, static_cast<void*>(&image));
    grid.AddIcon(1, 2, &image, haRight, vaCenter);
    QCOMPARE(grid.GetCellGraphic(1, 2)->CellIcon, static_cast<void*>(&image));
    QImage* made = grid.CreateIcon(2, 2, haLeft, vaTop);
    QCOMPARE(grid.GetCellGraphic(2, 2)->CellIcon, static_cast<void*>(made));
    QCOMPARE(grid.GetCellGraphic(2, 2)->CellBitmap, static_cast<void*>(made));
  }

  // OnMouseMove comes after the grid's own handling of a move, with the point,
  // the buttons held and the keys.
  void mouse_move_event() {
    TZadIrururOziz grid;
    grid.resize(300, 200);
    QList<QPoint> points;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers keys;
    grid.OnMouseMove = [&](TZadIrururOziz* sender, Qt::MouseButtons b, Qt::KeyboardModifiers k, int x, int y) {
      // A failing QCOMPARE returns from the lambda, not from the test, and the point is then not
      // recorded.
      QCOMPARE(sender, &grid);
      points << QPoint(x, y);
      buttons = b;
      keys = k;
    };
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), grid.viewport()->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                     Qt::NoButton, Qt::ShiftModifier);
    // Sent to the viewport, where a scroll area receives its mouse events. sendEvent delivers at
    // once, so the results can be read on the next line.
    QApplication::sendEvent(grid.viewport(), &move);
    QCOMPARE(points, QList<QPoint>({QPoint(30, 40)}));
    QCOMPARE(buttons, Qt::MouseButtons());
    QCOMPARE(keys, Qt::KeyboardModifiers(Qt::ShiftModifier));
    grid.HandleMouseMove(Qt::ControlModifier, 5, 6);
    QCOMPARE(points.back(), QPoint(5, 6));
    QCOMPARE(keys, Qt::KeyboardModifiers(Qt::ControlModifier));
  }

  void cell_objects_and_sizes() {
    TCellGraphic graphic;
    graphic.SetAngle(-30);
    QCOMPARE(graphic.CellAngle, 330);
    // Two full turns fold to 360, not to 0, so 360 is a value that code reading CellAngle has to
    // accept.
    graphic.SetAngle(720);
    QCOMPARE(graphic.CellAngle, 360);
    Sized_Picture picture(200, 100);
    graphic.SetPicture(&picture, false, ShrinkWithAspectRatio, 0, haLeft, vaTop);
    // Shrinking fits 200 x 100 into 100 x 100 at one half, giving 100 x 50; in the 300 x 300 box
    // the picture keeps its size, as this mode does not enlarge.
    QCOMPARE(graphic.GetPictureSize(100, 100, false), QPoint(100, 50));
    QCOMPARE(graphic.GetPictureSize(300, 300, false), QPoint(200, 100));
    // Switches the mode by writing the field directly, keeping the same picture. Stretching may
    // enlarge: 300 / 200 = 1.5 gives 300 x 150.
    graphic.CellAngle = StretchWithAspectRatio;
    QCOMPARE(graphic.GetPictureSize(300, 300, false), QPoint(300, 150));

    TZadIrururOziz grid;
    QCOMPARE(grid.GetCellType(-1, 0), ctEmpty);
    grid.SetCellEx(2, 2, "text");
    grid.AddCheckBox(2, 2, true, false);
    QCOMPARE(grid.GetCellType(2, 2), ctCheckBox);
    QCOMPARE(grid.GetCellEx(2, 2), QString("text"));
    QVERIFY(grid.HasCellControl(2, 2));
    QVERIFY(!grid.RemoveCellGraphicOfType(2, 2, ctButton));
    grid.AddButton(2, 2, 40, 18, "Go", haLeft, vaTop);  // replaces the check box
    QCOMPARE(grid.GetCellType(2, 2), ctButton);
    QVERIFY(grid.RemoveCellGraphicOfType(2, 2, ctButton));
    QCOMPARE(grid.GetCellType(2, 2), ctEmpty);
    QCOMPARE(grid.GetCellEx(3, 3), QString());
    // A check box put on an empty cell must leave its text empty, just as the one above left the
    // existing text alone.
    grid.AddCheckBox(3, 3, false, false);
    QCOMPARE(grid.GetCellEx(3, 3), QString());

    // The shared row check box answers for column 0 and is never freed.
    grid.MouseActions().SetHotmailRowSelect(true);
    TCellGraphic* shared = grid.GetCellGraphic(0, 1);
    QCOMPARE(grid.GetCellGraphic(0, 5), shared);
    QCOMPARE(shared->CellType, ctRowCheckBox);
    grid.AddCheckBox(0, 2, true, false);
    QCOMPARE(grid.GetCellGraphic(0, 2), shared);
    grid.ClearRect(0, 0, 4, 9);
    // The call answers true for column 0, yet the shared check box is still there afterwards, so
    // the result does not mean that the cell is without a graphic.
    QVERIFY(grid.RemoveCellGraphic(0, 1));
    QCOMPARE(grid.GetCellGraphic(0, 1), shared);
  }

  void per_cell_questions() {
    TZadIrururOziz grid;
    int fixed_events = 0;
    // The handler just counts. Cell 0, 0 is fixed by the grid's own fixed rows and columns and is
    // answered without asking it; cell 2, 2 is not, so the event is raised.
    grid.OnIsFixedCell = [&](TZadIrururOziz*, int, int, bool&) { ++fixed_events; };
    bool fixed = false;
    grid.DoIsFixedCell(0, 0, fixed);
    QVERIFY(fixed);
    QCOMPARE(fixed_events, 0);
    fixed = false;
    grid.DoIsFixedCell(2, 2, fixed);
    QCOMPARE(fixed_events, 1);

    // Chosen for the edge cases of the filter list: outer spaces are trimmed, the duplicate
    // appears once, and rows 6 to 9, left empty, give the empty entry.
    const QStringList texts{" New York", "Boston", "Boston", "Rome ", "a=\"b\""};
    for (int i = 0; i < texts.size(); ++i) grid.SetCellEx(1, i + 1, texts[i]);
    grid.SetFilterDropDownAuto(true);
    QVERIFY(grid.DoGetColumnFilter(1));
    // Ordered without regard to letter case.
    QCOMPARE(grid.FilterList(), QStringList({"(All)", "", "a=\"b\"", "Boston", "New York", "Rome"}));
    // The conditions run parallel to the list, entry for entry. A text with a space inside is put
    // in quotes, while one that merely contains quotes is left as it is.
    QCOMPARE(grid.FilterConditions(), QStringList({"", "", "a=\"b\"", "Boston", "\"New York\"", "Rome"}));

    // Editability: properties without goEditing keep a cell from editing
    // unless the event allows it; a cell without properties keeps CanEdit.
    grid.GetCellProperties(2, 2);
    bool can_edit = true;
    grid.CheckCellEditable(2, 2, can_edit);
    QVERIFY(!can_edit);
    can_edit = true;
    grid.CheckCellEditable(3, 3, can_edit);
    QVERIFY(can_edit);
    grid.OnCanEditCell = [](TZadIrururOziz*, int, int, bool& value) { value = true; };
    can_edit = true;
    grid.CheckCellEditable(2, 2, can_edit);
    QVERIFY(can_edit);

    // A check box cell keeps the incoming brush; the font still follows the properties.
    grid.GetCellProperties(3, 3)->SetBrushColor(clRed);
    grid.GetCellProperties(3, 3)->SetFontColor(clBlue);
    grid.AddCheckBox(3, 3, true, false);
    TCanvas::Brush_State brush;
    brush.Color = clWhite;
    QFont font;
    TColor font_color = clBlack;
    grid.DoGetCellColor(3, 3, 0, brush, font, font_color);
    QCOMPARE(brush.Color, clWhite);
    QCOMPARE(font_color, clBlue);
    QString check;
    grid.DoGetCheckTrue(1, 1, check);
    QCOMPARE(check, QString("Y"));
    QVERIFY(!grid.DoHasSpinEdit(0, 3));
  }

  void assign_copies_settings_and_cells() {
    TZadIrururOziz source;
    // Size, width and texts differ from the defaults of a new grid, so the checks on the target
    // cannot pass without the copy.
    source.SetColCount(7);
    source.SetRowCount(12);
    source.SetColWidths(3, 99);
    source.SetCellEx(3, 4, "copied");
    source.GetCellProperties(3, 4)->SetBrushColor(clYellow);
    source.Bands().SetPrimaryLength(3);
    TZadIrururOziz target;
    target.Assign(source);
    QCOMPARE(target.ColCount(), 7);
    QCOMPARE(target.RowCount(), 12);
    QCOMPARE(target.ColWidths(3), 99);
    QCOMPARE(target.GetCellEx(3, 4), QString("copied"));
    QCOMPARE(target.GetCellProperties(3, 4)->BrushColor(), clYellow);
    // The target must have its own properties object; a shared pointer would let a change in one
    // grid show in the other.
    QVERIFY(target.GetCellProperties(3, 4) != source.GetCellProperties(3, 4));
    QCOMPARE(target.Bands().TotalLength(), 4);
  }

  void window_resize_reaches_the_grid() {
    QWidget form;
    auto* grid = new TZadIrururOziz(&form);
    int resizes = 0;
    grid->OnResize = [&](TZadIrururOziz*) { ++resizes; };
    form.resize(500, 400);
    form.show();
    // Waiting matters because Qt holds back the resize events of a widget that has not been shown.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(grid->GridTimer().isActive());
    grid->resize(300, 200);
    // At least one, because showing the form can already have resized the grid, and the exact
    // number is not fixed.
    QVERIFY(resizes >= 1);
    delete grid;  // the form's resize no longer reaches a filter
    form.resize(600, 400);
  }

  void shows_headers_and_hidden_columns() {
    TZadIrururOziz grid;
    grid.SetColumnHeaders({"", "Index", "Name", "Value", "Unit"});
    for (int r = 1; r < 6; ++r) {
      grid.SetCellEx(1, r, QString::number(r));
      grid.SetCellEx(2, r, QString("name %1").arg(r));
      grid.SetCellEx(3, r, QString::number(r * 1.5));
      grid.SetCellEx(4, r, "kWh");
    }
    grid.HideColumn(3);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Column 3 is hidden, so display column 3 is real column 4, and row 0 holds the headers.
    QCOMPARE(grid.GetCellEx(grid.RealColIndex(3), 0), QString("Unit"));
    const QImage image = grid.grab().toImage();
    // The picture is saved for viewing when the variable names a file; no pixels are compared, so
    // the test passes as long as painting goes through.
    if (!qEnvironmentVariableIsEmpty("KELVRA_GRID_SHOT")) image.save(qEnvironmentVariable("KELVRA_GRID_SHOT"));
  }
};

// Supplies main with a QApplication, which widgets need, and runs the private slots as tests. The
// moc file included below is needed because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(ZadIrururOzizTest)
#include "zad_irurur_oziz_test.moc"
