// The string grid's sizing and measuring, check-box, radio and image cells
// and cell hints, in a plain string grid and in a column grid.
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

#include "grid/columns/zad_column_grid.h"
#include "grid/core/rotated_text_origin.h"

namespace {

// A grid that remembers its export notifications, and at the last one
// whether its vertical scroll bar was on by then.
class Noting_Grid : public TZadIrururOziz {
 public:
  // One entry per notification, as state name and row, such as "next 2", so a test can compare the
  // whole sequence in one check.
  QStringList Notes;
  // Taken inside the notification itself, since reading the bar after AutoSizeRows returns could
  // not tell whether it was updated before or after the done report.
  bool Bar_Enabled_At_Done = false;
  void ExportNotification(TGridExportState AState, int ARow) override {
    // The state indexes this table directly, so the texts must stand in the order of the
    // TGridExportState values. A state added to the enum needs its text here, or the lookup reads
    // the wrong entry or runs past the end.
    static const char* const names[] = {"start", "new", "done", "sel", "fail", "next"};
    Notes << QStringLiteral("%1 %2").arg(QLatin1String(names[AState])).arg(ARow);
    if (AState == esExportDone) Bar_Enabled_At_Done = verticalScrollBar()->isEnabled();
  }
};

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot with the suffix _data supplies
// the rows for the slot of the same name. Every test builds its own grid, so no cell, option or
// limit carries over from one to the next.
class GridCellsSizingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void auto_fit_shares_the_room_in_proportion() {
    TZadIrururOziz grid;
    grid.resize(400, 250);
    grid.SetColCount(4);
    grid.SetRowCount(3);
    // Column 0 is fixed and keeps its 50 pixels. The other three share the remaining 350 of 400 in
    // the ratio 1:2:1, which is 87.5, 175 and 87.5. In whole pixels that becomes 87, 176 and 87,
    // so the widths still add up to exactly 400.
    const QList<int> widths{50, 50, 100, 50};
    for (int c = 0; c < 4; ++c) grid.SetColWidths(c, widths[c]);
    grid.AutoFitColumns(false);
    QCOMPARE(grid.ColWidths(0), 50);
    QCOMPARE(grid.ColWidths(1), 87);
    QCOMPARE(grid.ColWidths(2), 176);
    QCOMPARE(grid.ColWidths(3), 87);
    // Columns that fill the room already stay.
    grid.AutoFitColumns(false);
    QCOMPARE(grid.ColWidths(2), 176);
  }

  // The room for an always-shown drop-down button is asked by the real
  // column, as the painter asks it, also after a hidden column.
  void auto_size_leaves_room_for_the_drop_down_after_a_hidden_column() {
    TZadIrururOziz grid;
    grid.SetColCount(5);
    grid.SetRowCount(3);
    grid.SetCellEx(3, 1, "some text");
    // Answers yes for real column 3 alone. After the hiding below, that column is shown at index
    // 2, so a grid that asked with the display index would get no and add no room.
    grid.OnHasComboBox = [](TZadIrururOziz*, int ACol, int, bool& has) { has = ACol == 3; };
    grid.HideColumn(1);
    // The sizing calls take the display index, while SetCellEx above took the real one. The first
    // call gives the width without a button, so the check does not depend on the font.
    grid.AutoSizeCol(2, 0);
    const int plain = grid.ColWidths(2);
    grid.ControlLook().SetDropDownAlwaysVisible(true);
    grid.AutoSizeCol(2, 0);
    QCOMPARE(grid.ColWidths(2), plain + 16);
  }

  // The filter button takes 12 pixels of the filter row's cells when the
  // grid makes the filter lists itself and the column has one.
  void auto_size_leaves_room_for_the_filter_button_data() {
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("filterRow");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<int>("extra");
    QTest::newRow("automatic list in the header") << true << 0 << false << 12;
    QTest::newRow("no automatic lists") << false << 0 << false << 0;
    // The button then belongs to row 1, whose text "x" plus 12 pixels is still far narrower than
    // the header in row 0. The header decides the column width, so nothing is added.
    QTest::newRow("filter row elsewhere") << true << 1 << false << 0;
    QTest::newRow("column without a list") << true << 0 << true << 0;
  }
  void auto_size_leaves_room_for_the_filter_button() {
    QFETCH(bool, automatic);
    QFETCH(int, filterRow);
    QFETCH(bool, emptyList);
    QFETCH(int, extra);
    TZadIrururOziz grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    // With two fixed rows, both filter rows used in the data, 0 and 1, are header rows.
    grid.SetFixedRows(2);
    grid.SetCellEx(1, 0, "A rather wide header");
    grid.SetCellEx(1, 1, "x");
    grid.SetCellEx(1, 2, "y");
    grid.AutoSizeCol(1, 0);
    // Measured before any filter setting is made, so the extra pixels are checked as a difference
    // and not as a width that changes with the font.
    const int plain = grid.ColWidths(1);
    grid.SetFilterDropDownAuto(automatic);
    grid.SetFilterDropDownRow(filterRow);
    // An emptied list means the column has nothing to filter by, and so gets no button and no room
    // for one.
    if (emptyList) grid.OnGetColumnFilter = [](TZadIrururOziz*, int, QStringList& list) { list.clear(); };
    grid.AutoSizeCol(1, 0);
    QCOMPARE(grid.ColWidths(1), plain + extra);
  }

  void auto_size_col_fits_the_widest_text_within_limits() {
    TZadColumnGrid grid;
    grid.SetColCount(3);
    grid.SetCellEx(1, 0, "Id");
    grid.SetCellEx(1, 2, "a rather long cell text");
    grid.SetCellEx(1, 3, "short");
    const int text = grid.GetCellTextSize(1, 2, false, false).width();
    // The width is made of the cell margin, the widest text, and on both sides the grid line plus
    // one pixel. With a margin of 4 and a line of 1, a text of 120 pixels needs 4 + 120 + 4 = 128.
    const int expected = grid.HorzCellMargin() + text + 2 * (grid.GridLineWidth() + 1);
    // Starts far too wide, so the sizing has to shrink the column and cannot pass by leaving it
    // alone.
    grid.SetColWidths(1, 400);
    grid.AutoSizeCol(1, 0);
    QCOMPARE(grid.ColWidths(1), expected);
    // With grow-only set, the fitted width is below the current 400 and the column must stay as it
    // is.
    grid.SetSizeGrowOnly(true);
    grid.SetColWidths(1, 400);
    grid.AutoSizeCol(1, 0);
    QCOMPARE(grid.ColWidths(1), 400);
    grid.SetSizeGrowOnly(false);
    grid.SetMaxColWidth(60);
    grid.SetMinColWidth(20);
    grid.AutoSizeCol(1, 0);
    QCOMPARE(grid.ColWidths(1), 60);
    grid.AutoSizeCol(1, 500);  // padding within the limits too
    QCOMPARE(grid.ColWidths(1), 60);
    // A limit of 0 means no limit. The grid-wide maximum is taken away so that the 45 below can
    // come from the column item alone.
    grid.SetMaxColWidth(0);
    grid.Columns()[1]->SetAutoMaxSize(45);
    grid.AutoSizeCol(1, 0);
    QCOMPARE(grid.ColWidths(1), 45);
    // Only the header rows decide.
    grid.Columns()[1]->SetAutoMaxSize(0);
    grid.SetColumnSizeRows(TZadIrururOziz::arFixed);
    grid.AutoSizeCol(1, 0);
    QVERIFY(grid.ColWidths(1) < expected);
  }

  void margins_lines_and_font_heights() {
    TZadIrururOziz grid;
    QCOMPARE(grid.HorzCellMargin(), 4);
    QCOMPARE(grid.VertCellMargin(), 4);
    grid.PaintLook().XYOffsetTopLeftOnly = true;
    QCOMPARE(grid.HorzCellMargin(), 2);
    grid.SetCellEx(1, 1, "a");
    grid.SetCellEx(2, 1, "b\r\nc");
    grid.SetCellEx(1, 2, "abc\r\ndefgh");
    grid.SetCellEx(1, 3, "xy");
    // Without multi-line cells a text counts up to its first line break: "b\r\nc" is one line, and
    // "abc\r\ndefgh" counts as 3 characters. Switched on below, the same cells give 2 lines and 5
    // characters, from "defgh".
    QCOMPARE(grid.MaxLinesInRow(1), 1);
    QCOMPARE(grid.MaxCharsInCol(1), 3);
    grid.PaintLook().Multilinecells = true;
    QCOMPARE(grid.MaxLinesInRow(1), 2);
    QCOMPARE(grid.MaxCharsInCol(1), 5);
    // The height is -3.5 times the point size. Scaled by 0.5, 10 points give -17.5, which is cut
    // towards zero to -17 and not rounded down to -18.
    const QList<QPair<int, int>> heights{{10, -35}, {8, -28}, {12, -42}};
    for (auto [points, height] : heights) QCOMPARE(grid.MapFontHeight(points), height);
    grid.SetFontscalefactor(0.5);
    QCOMPARE(grid.MapFontHeight(10), -17);
    // The way back keeps the sign but is no exact inverse: 10 points map to a height of -35, and
    // 35 maps back to 9.
    QCOMPARE(TZadIrururOziz::MapFontSize(35), 9);
    QCOMPARE(TZadIrururOziz::MapFontSize(-35), -9);
  }

  // A row is fitted to the lines its cells show: whatever puts a line break
  // on the way counts, and a covered cell of a merged block still counts
  // only the text it keeps itself.
  void max_lines_count_the_shown_lines_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("lines");
    QTest::newRow("stored text") << "" << 2;
    QTest::newRow("display event") << "event" << 3;
    QTest::newRow("wide display event") << "wide" << 3;
    QTest::newRow("display event, covered cell") << "event merged" << 1;
  }
  void max_lines_count_the_shown_lines() {
    QFETCH(QString, setup);
    QFETCH(int, lines);
    TZadIrururOziz grid;
    // Line breaks count towards a row's lines in multi-line mode only, so every data row needs
    // this.
    grid.PaintLook().Multilinecells = true;
    grid.SetCellEx(1, 1, "a\r\nb");
    grid.SetCellEx(2, 1, "c");
    // The setup text is searched for key words, so one row can combine them, as "event merged"
    // does.
    if (setup.contains("event"))
      grid.OnGetDisplText = [](TBaseGrid*, int c, int, QString& v) {
        if (c == 1) v += QStringLiteral("\r\nx");
      };
    if (setup.contains("wide"))
      grid.OnGetDisplWideText = [](TBaseGrid*, int c, int, QString& v) {
        if (c == 1) v += QStringLiteral("\r\nx");
      };
    // The merged block spans columns 1 and 2 of rows 1 and 2, which makes cell (1, 2) a covered
    // one. Its own text is empty, so row 2 counts 1 line. Taking the base cell's shown text would
    // give 3, and running the event on the covered cell would give 2.
    const int row = setup.contains("merged") ? 2 : 1;
    if (setup.contains("merged")) grid.MergeCells(1, 1, 2, 2);
    QCOMPARE(grid.MaxLinesInRow(row), lines);
  }

  // Longest line of a column as written: what OnSaveCell makes of a cell
  // counts, not the stored text.
  void max_chars_read_the_export_text() {
    TZadIrururOziz grid;
    grid.SetRowCount(3);
    grid.SetCellEx(1, 1, "abc");
    grid.SetCellEx(1, 2, "xy");
    QCOMPARE(grid.MaxCharsInCol(1), 3);
    // The value comes in with the cell's text and is left alone in row 1, so "abc" still counts 3
    // there, while the replaced text of row 2 sets the result of 10.
    grid.OnSaveCell = [](TZadIrururOziz*, int, int ARow, QString& Value) {
      if (ARow == 2) Value = QStringLiteral("0123456789");
    };
    QCOMPARE(grid.MaxCharsInCol(1), 10);
  }

  // Sizing every row is reported as an export (start, each row, done), and
  // the scroll bars are up to date by the time it is done.
  void auto_size_rows_reports_its_rows() {
    Noting_Grid grid;
    grid.resize(300, 200);
    grid.SetRowCount(4);
    // Four rows of 80 make 320 pixels in a grid 200 high, so the vertical bar is needed at first.
    // Once rows 1 to 3 are fitted to their font, all rows fit and the bar has to be off.
    grid.SetDefaultRowHeight(80);
    grid.SetScrollBarAlways(saVert);
    grid.show();
    // The bar's state depends on the laid-out viewport, so the window must be on screen before it
    // is read.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(grid.verticalScrollBar()->isEnabled());
    grid.AutoSizeRows(false, 0);
    // The argument false leaves out the header row, so the report starts at row 1. The done report
    // belongs to no row and carries -1.
    QCOMPARE(grid.Notes, (QStringList{"start 1", "next 1", "next 2", "next 3", "done -1"}));
    QVERIFY(!grid.Bar_Enabled_At_Done);
    // Cleared so that first() below reads the second run, which includes the header row and starts
    // at 0.
    grid.Notes.clear();
    grid.AutoSizeRows(true, 0);
    QCOMPARE(grid.Notes.first(), QString("start 0"));
  }

  // Where turned text starts, by quadrant and alignment, for a rectangle
  // (10, 20) - (110, 220) and projections CosW 30, SinH 4, SinW 50, CosH 6.
  void rotated_text_origin_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("halign");
    QTest::addColumn<int>("valign");
    QTest::addColumn<QPoint>("origin");
    // Quadrant 1 (A = 6, B = 50, C = 4, D = 30); spare for the vertical
    // centre: B + Top + A - Bottom = -144.
    QTest::newRow("q1 left top") << 45 << int(taLeftJustify) << int(vtaTop) << QPoint(10, 70);
    // In all quadrants the turned text covers 30 + 4 = 34 by 50 + 6 = 56 pixels. The rectangle is
    // 100 by 200, which leaves 66 and 144 to spare. Right bottom is therefore the left top origin
    // plus (66, 144), here (10 + 66, 70 + 144), and the centre is that origin plus (33, 72). This
    // holds for each group below and gives a quick check for new rows.
    QTest::newRow("q1 right bottom") << 45 << int(taRightJustify) << int(vtaBottom) << QPoint(76, 214);
    QTest::newRow("q1 centre centre") << 45 << int(taCenter) << int(vtaCenter) << QPoint(43, 142);
    // The exact multiples 90, 180 and 270 belong to the lower quadrant. One degree more, as with
    // 271 below, moves to the next.
    QTest::newRow("90 is quadrant 1") << 90 << int(taLeftJustify) << int(vtaTop) << QPoint(10, 70);
    // Quadrant 2.
    QTest::newRow("q2 left top") << 135 << int(taLeftJustify) << int(vtaTop) << QPoint(40, 76);
    QTest::newRow("q2 right bottom") << 135 << int(taRightJustify) << int(vtaBottom) << QPoint(106, 220);
    QTest::newRow("q2 centre centre") << 135 << int(taCenter) << int(vtaCenter) << QPoint(73, 148);
    QTest::newRow("180 is quadrant 2") << 180 << int(taLeftJustify) << int(vtaTop) << QPoint(40, 76);
    // Quadrant 3.
    QTest::newRow("q3 left top") << 225 << int(taLeftJustify) << int(vtaTop) << QPoint(44, 26);
    QTest::newRow("q3 right bottom") << 225 << int(taRightJustify) << int(vtaBottom) << QPoint(110, 170);
    QTest::newRow("q3 centre centre") << 225 << int(taCenter) << int(vtaCenter) << QPoint(77, 98);
    QTest::newRow("270 is quadrant 3") << 270 << int(taLeftJustify) << int(vtaTop) << QPoint(44, 26);
    // Quadrant 4.
    QTest::newRow("271 is quadrant 4") << 271 << int(taLeftJustify) << int(vtaTop) << QPoint(14, 20);
    QTest::newRow("q4 right bottom") << 315 << int(taRightJustify) << int(vtaBottom) << QPoint(80, 164);
    QTest::newRow("q4 centre centre") << 315 << int(taCenter) << int(vtaCenter) << QPoint(47, 92);
  }
  void rotated_text_origin() {
    QFETCH(int, angle);
    QFETCH(int, halign);
    QFETCH(int, valign);
    QFETCH(QPoint, origin);
    TRect r{10, 20, 110, 220};
    RotatedTextOrigin(r, TAlignment(halign), TVAlignment(valign), angle, 30, 4, 50, 6);
    // The rectangle is input and output at once: left and top are replaced by the origin, while
    // right and bottom must come back unchanged.
    QCOMPARE(QPoint(r.Left, r.Top), origin);
    QCOMPARE(r.Right, 110);
    QCOMPARE(r.Bottom, 220);
  }

  // Centring halves truncate towards zero: a spare width of -3 moves the
  // start by -1, not -2.
  void rotated_text_centring_truncates() {
    TRect r{0, 0, 10, 100};
    // The text is 13 wide in a rectangle of 10, so the spare width is -3. Rounding down instead of
    // truncating would shift text that is too wide by one more pixel.
    RotatedTextOrigin(r, taCenter, vtaTop, 0, 13, 0, 0, 5);
    QCOMPARE(r.Left, -1);
    QCOMPARE(r.Top, 0);
  }

  // The grid measures the text itself in its font, inside the cell less 2
  // pixels each side.
  void place_rotated_text_measures_the_text() {
    TZadIrururOziz grid;
    const QString text = QStringLiteral("Zähler");
    const QFontMetrics fm(grid.GridFont());
    const int w = fm.horizontalAdvance(text), h = fm.height();
    TRect r{0, 0, 200, 100};
    grid.PlaceRotatedText(r, 0, text, taRightJustify, vtaBottom);
    // The inner rectangle runs from (2, 2) to (198, 98), so right and bottom alignment subtract
    // the text's width and height from 198 and 98.
    QCOMPARE(QPoint(r.Left, r.Top), QPoint(198 - w, 98 - h));
    // The call before overwrote left and top, so the rectangle has to be set up again each time.
    r = TRect{0, 0, 200, 100};
    grid.PlaceRotatedText(r, 90, text, taLeftJustify, vtaTop);
    // Turned by 90 degrees the text runs upwards, so its origin lies one text width below the top
    // edge.
    QCOMPARE(QPoint(r.Left, r.Top), QPoint(2, 2 + w));
    r = TRect{0, 0, 200, 100};
    // An empty text has no width, so right alignment puts its origin on the inner right edge
    // itself.
    grid.PlaceRotatedText(r, 0, QString(), taRightJustify, vtaTop);
    QCOMPARE(r.Left, 198);
  }

  void rows_sized_by_lines_or_by_content() {
    TZadIrururOziz grid;
    grid.SetRowCount(4);
    grid.PaintLook().Multilinecells = true;
    // With word wrap off, only the stored line breaks make lines, and the expected heights do not
    // depend on column widths.
    grid.SetGridWordWrap(false);
    grid.SetCellEx(1, 1, "one");
    grid.SetCellEx(2, 2, "a\r\nb\r\nc");
    grid.AutoSizeRows(false, 3);
    const int h = QFontMetrics(grid.GridFont()).height();
    // Each line takes the font height plus an eighth of it, in whole pixels, and the padding of 3
    // is added once per row. With a font height of 16 a line is 18, so row 1 becomes 21 and row 2,
    // with three lines, 57.
    QCOMPARE(grid.RowHeights(1), 3 + (h + h / 8));
    QCOMPARE(grid.RowHeights(2), 3 + 3 * (h + h / 8));
    grid.SetMaxRowHeight(30);
    grid.SetMinRowHeight(20);
    grid.AutoSizeRows(false, 3);
    // The maximum cuts the three-line row to 30, and the minimum lifts the row without text to 20.
    QCOMPARE(grid.RowHeights(2), 30);
    QCOMPARE(grid.RowHeights(3), 20);
    // Fitting by content: a check box row is a default row high.
    grid.SetMaxRowHeight(0);
    grid.SetMinRowHeight(0);
    grid.AddCheckBox(3, 3, true, false);
    grid.AutoSizeRow(3, 0);
    QCOMPARE(grid.RowHeights(3), grid.VertCellMargin() + grid.DefaultRowHeight() + 2 * grid.GridLineWidth());
  }

  void data_check_box_column_toggles_between_its_texts() {
    TZadColumnGrid grid;
    grid.SetColCount(4);
    grid.Columns()[2]->SetEditor(edDataCheckBox);
    QList<bool> changes;
    grid.OnCheckBoxChange = [&](TZadIrururOziz*, int, int, bool state) { changes << state; };
    QVERIFY(grid.HasCheckBox(2, 1));
    // The cell is still empty, which counts as unchecked, so the first flip writes the checked
    // text. The last argument makes the flip act as a user's click, which is the form a read-only
    // column refuses further down.
    QVERIFY(grid.FlipCheckBox(2, 1, true));
    QCOMPARE(grid.GetCellEx(2, 1), QString("Y"));
    QVERIFY(grid.IsChecked(2, 1));
    QVERIFY(grid.FlipCheckBox(2, 1, true));
    QCOMPARE(grid.GetCellEx(2, 1), QString("N"));
    QCOMPARE(changes, QList<bool>({true, false}));
    // The item's texts, not the grid's.
    grid.Columns()[2]->SetCheckTrue("J");
    // The cell holds "N" here, so this flip goes to the checked side and shows the new text at
    // once.
    grid.FlipCheckBox(2, 1, true);
    QCOMPARE(grid.GetCellEx(2, 1), QString("J"));
    // A read-only column refuses a click but not the program.
    grid.Columns()[2]->SetReadOnly(true);
    QVERIFY(!grid.FlipCheckBox(2, 1, true));
    QVERIFY(grid.ToggleCheckBox(2, 1));
    QCOMPARE(grid.GetCellEx(2, 1), QString("N"));
    // No box in header rows or plain columns.
    QVERIFY(!grid.FlipCheckBox(2, 0, false));
    QVERIFY(!grid.FlipCheckBox(1, 1, false));
    // Setting the state reports nothing; changing it reports a change only.
    changes.clear();
    QVERIFY(grid.SetCheckBoxState(2, 3, true));
    // The box is already checked by the silent call before, so this succeeds without a report. The
    // next call does change the state, which leaves a single false in the list.
    QVERIFY(grid.ChangeCheckBoxState(2, 3, true));
    QVERIFY(grid.ChangeCheckBoxState(2, 3, false));
    QCOMPARE(changes, QList<bool>({false}));
  }

  void added_check_boxes_and_tri_state() {
    TZadIrururOziz grid;
    // Valid columns end at ColCount() - 1, and an index past that throws instead of being ignored.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid.AddCheckBox(grid.ColCount(), 1, true, false));
    grid.SetCellEx(1, 1, "N");
    grid.AddCheckBox(1, 1, true, true);
    QCOMPARE(grid.GetCellEx(1, 1), QString("N"));  // a check text stays
    // This cell is empty, so unlike the one above it gets the text that matches the state passed
    // in.
    grid.AddCheckBox(1, 2, true, true);
    QCOMPARE(grid.GetCellEx(1, 2), QString("Y"));
    QCOMPARE(grid.GetCellGraphic(1, 2)->CellHAlign, haBeforeText);
    grid.AddCheckBox(2, 1, cbUnchecked);
    grid.SetOptions(grid.Options() | goEditing);
    QList<bool> reported;
    grid.OnCheckBoxChange = [&](TZadIrururOziz*, int, int, bool state) { reported << state; };
    // Starting from unchecked, a flip goes to grayed, then checked, then back to unchecked. The
    // event carries a plain bool, so grayed is reported as false, just like unchecked.
    const QList<TCheckBoxState> cycle{cbGrayed, cbChecked, cbUnchecked};
    for (TCheckBoxState expected : cycle) {
      QVERIFY(grid.FlipCheckBox(2, 1, true));
      QCOMPARE(grid.GetCellGraphic(2, 1)->CellCheckBoxState, expected);
    }
    QCOMPARE(reported, QList<bool>({false, true, false}));
    grid.RemoveCheckBox(2, 1);
    QVERIFY(!grid.HasCheckBox(2, 1));
  }

  void radio_groups_and_radio_buttons() {
    TZadIrururOziz grid;
    grid.SetOptions(grid.Options() | goEditing);
    // The group is created with item 2 selected, and its items are filled in through the returned
    // list. The step below goes from the last item "three" round to the first and also writes its
    // text into the cell.
    QStringList* items = grid.CreateRadio(1, 1, 0, 2);
    *items << "one"
           << "two"
           << "three";
    grid.SelectNextRadioItem(1, 1, false);  // the space key's step
    int idx = -5;
    QVERIFY(grid.GetRadioIdx(1, 1, idx));
    QCOMPARE(idx, 0);
    QCOMPARE(grid.GetCellEx(1, 1), QString("one"));
    QStringList follow{"a", "b", "c"};
    // With an index of -1 the current item is found from the cell text: "b" is the second entry,
    // so the next step stores "c".
    grid.AddRadio(2, 1, 0, -1, &follow);
    grid.SetCellEx(2, 1, "b");
    grid.SelectNextRadioItem(2, 1, false);
    QCOMPARE(grid.GetCellEx(2, 1), QString("c"));

    for (int r = 1; r < 4; ++r) grid.AddRadioButton(3, r, false);
    grid.AddRadioButton(3, 0, true);  // in a fixed row
    QVERIFY(grid.SelectRadioButton(3, 2, true));
    // Selecting a button that is already on must leave it on; a radio button does not toggle as a
    // check box does.
    QVERIFY(grid.SelectRadioButton(3, 2, true));
    QCOMPARE(grid.GetRadioButtonColumnIndex(3), 2);
    // The button in the fixed row was added as checked, but a column has one selected button, and
    // that is now row 2.
    QVERIFY(!grid.IsRadioButtonChecked(3, 0));
    // Each remove call acts on its own kind of cell object, so this one has to leave the radio
    // button in place.
    grid.RemoveCheckBox(3, 2);
    QVERIFY(grid.HasRadioButton(3, 2));
    grid.RemoveRadioButton(3, 2);
    QVERIFY(!grid.HasRadioButton(3, 2));
  }

  void image_cells_need_the_image_list() {
    TZadIrururOziz grid;
    grid.AddCheckBox(1, 1, true, false);
    // No image list is set yet, so the call has no effect and the check box already in the cell
    // survives.
    grid.AddImageIdx(1, 1, 0, haCenter, vaCenter);
    QCOMPARE(grid.GetCellType(1, 1), ctCheckBox);
    QList<QImage> images;
    images << QImage(16, 16, QImage::Format_ARGB32) << QImage(16, 16, QImage::Format_ARGB32);
    grid.SetGridImages(&images);
    QCOMPARE(grid.PaintLook().CellImageList.size(), size_t(2));
    grid.AddImageIdx(1, 1, 1, haCenter, vaCenter);
    // A second image in the same cell replaces the first, so index 0 is read back and not 1.
    grid.AddImageIdx(1, 1, 0, haCenter, vaCenter);
    int idx = -1;
    QVERIFY(grid.GetImageIdx(1, 1, idx));
    QCOMPARE(idx, 0);
    // A data image keeps its index as the cell text. An empty cell takes the index passed in,
    // while a cell that already has text, like the "5" below, keeps it.
    grid.AddDataImage(2, 1, 3, haLeft, vaTop);
    QCOMPARE(grid.GetCellEx(2, 1), QString("3"));
    grid.SetCellEx(2, 2, "5");
    grid.AddDataImage(2, 2, 3, haLeft, vaTop);
    QCOMPARE(grid.GetCellEx(2, 2), QString("5"));
    grid.RemoveDataImage(2, 2);
    QCOMPARE(grid.GetCellEx(2, 2), QString());
    // Not a data image: the text and the object stay.
    grid.SetCellEx(3, 1, "keep");
    grid.AddImageIdx(3, 1, 1, haLeft, vaTop);
    grid.RemoveDataImage(3, 1);
    QCOMPARE(grid.GetCellEx(3, 1), QString("keep"));
    QCOMPARE(grid.GetCellType(3, 1), ctImageList);
    grid.SetImageIdx(3, 1, 1);
    // The variable still holds 0 from the earlier read, so the 1 checked next must have been
    // written by this call.
    QVERIFY(grid.GetImageIdx(3, 1, idx));
    QCOMPARE(idx, 1);
  }

  void hints_show_large_texts_but_never_passwords() {
    TZadColumnGrid grid;
    grid.resize(400, 250);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetColWidths(1, 40);
    grid.SetHintShowLargeText(true);
    grid.SetCellEx(1, 2, "a text far wider than its column");
    grid.SetCellEx(1, 3, "ok");
    // Asks for the hint 3 pixels inside the cell's top left corner, which is clear of the grid
    // lines. An empty result means that the cell has no hint.
    auto hint_at = [&](int c, int r) {
      const TRect rect = grid.CellRect(c, r);
      QString text;
      QPoint at;
      grid.CellHint(QPoint(rect.Left + 3, rect.Top + 3), text, at);
      return text;
    };
    QCOMPARE(hint_at(1, 2), QString("a text far wider than its column"));
    QCOMPARE(hint_at(1, 3), QString());
    grid.Columns()[1]->SetPassword(true);
    QCOMPARE(hint_at(1, 2), QString());
    grid.Columns()[1]->SetPassword(false);
    // This event passes the row before the column, the other way round from the cell calls. The
    // test cell is column 1, row 3.
    grid.OnGridHint = [](TZadIrururOziz*, int ARow, int ACol, QString& hint) {
      if (ARow == 3 && ACol == 1) hint = "from the window";
    };
    QCOMPARE(hint_at(1, 3), QString("from the window"));
    grid.SetHintShowCells(true);
    grid.SetCellEx(2, 4, "<b>bold</b>");
    // The hint shows the text without its markup tags.
    QCOMPARE(hint_at(2, 4), QString("bold"));
    // A merged area answers from its base cell.
    grid.MergeCells(2, 5, 2, 1);
    grid.SetCellEx(2, 5, "merged");
    QCOMPARE(hint_at(3, 5), QString("merged"));
    QCOMPARE(grid.LastHintPos(), (TGridCoord{2, 5}));
    // The tooltip event shows the same text.
    const TRect rect = grid.CellRect(1, 2);
    const QPoint at(rect.Left + 3, rect.Top + 3);
    // Sent straight to the viewport, so the test needs no real mouse rest or tooltip delay. The
    // event carries both the local point, which finds the cell, and the global one, which places
    // the tip.
    QHelpEvent tip(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &tip);
    QCOMPARE(QToolTip::text(), QString("a text far wider than its column"));
  }

  // A column grid laid out like the CANopen tables, saved as a picture for a
  // look at it.
  void canopen_like_table_picture() {
    TZadColumnGrid grid;
    grid.resize(620, 420);
    grid.SetColCount(6);
    grid.SetRowCount(31);
    QList<QImage> images;
    for (QColor colour : {QColor(Qt::green), QColor(Qt::red)}) {
      QImage image(12, 12, QImage::Format_ARGB32);
      image.fill(colour);
      images << image;
    }
    // The image list must be set before the rows are filled, because AddImageIdx does nothing
    // without one.
    grid.SetGridImages(&images);
    const QStringList headers{"", "Index", "Sub", "Name", "Change", "State"};
    for (int c = 0; c < 6; ++c) grid.Columns()[c]->SetHeader(headers[c]);
    grid.Columns()[4]->SetEditor(edDataCheckBox);
    grid.Columns()[1]->SetAlignment(taRightJustify);
    grid.Columns()[3]->SetColor(0xE0FFFF);
    for (int r = 1; r < 31; ++r) {
      grid.SetCellEx(0, r, QString::number(r));
      grid.SetCellEx(1, r, QString("0x%1").arg(0x2000 + r, 0, 16));
      grid.SetCellEx(2, r, QString::number(r % 4));
      grid.SetCellEx(3, r, QString("Variable %1").arg(r));
      // Rows divisible by 3 start with "N" and the others with "Y", which is why row 3 is the one
      // flipped at the end.
      grid.SetCellEx(4, r, r % 3 ? "Y" : "N");
      grid.AddImageIdx(5, r, r % 2, haCenter, vaCenter);
    }
    // Sized before the hiding, while index 3 still means the "Name" column; afterwards that column
    // is shown at index 2.
    grid.AutoSizeCol(3, 0);
    grid.HideColumn(2);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // FlipCheckBox takes the real column, as GetCellEx does: 4 is "Change", although it is now
    // shown at index 3.
    grid.FlipCheckBox(4, 3, true);
    QCOMPARE(grid.GetCellEx(4, 3), QString("Y"));  // was "N"
    // Without the variable the test still runs its checks and writes no file.
    const QString path = qEnvironmentVariable("COLUMN_GRID_PICTURE");
    if (!path.isEmpty()) QVERIFY(grid.grab().save(path));
  }
};

// Supplies a main function with the QApplication that the widgets need, and runs all the slots
// above.
QTEST_MAIN(GridCellsSizingTest)
#include "grid_cells_sizing_test.moc"
