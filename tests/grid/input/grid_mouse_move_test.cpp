// Mouse moves over the grid (hover repaints, fixed sizing, the drag start,
// the size hint), user sizing with its end events and proportional sizing,
// column stretching, drag scrolling, what follows a moved column or row, the
// key-up's search text and cell controls after scrolling. Mouse events go
// to the grid's viewport as the platform delivers them.
#include <QDrag>
#include <QMimeData>
#include <QtTest>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/dragdrop/drop_source.h"
#include "grid/input/header_drag_button.h"

namespace {

// Counts cell repaints and drags out with a scripted drop.
class Probe_Grid : public TZadIrururOziz {
 public:
  using TZadIrururOziz::TZadIrururOziz;
  // Keyed by column, then row. Tests read it with value(), which gives 0 for a cell that was not
  // painted, and clear it just before the step they measure so that earlier painting does not
  // count.
  QMap<QPair<int, int>, int> repaints;
  // The drop effect the next drag will report. The default is a move, so a test that leaves it
  // alone must expect the dragged cells to be emptied.
  int drag_answer = DROPEFFECT_MOVE;
  int drags = 0;
  // This and the block below hold the payload of the latest drag. Each drag overwrites both, and a
  // format absent from the drag leaves its block empty.
  QByteArray column_block;
  QByteArray rich_block;
  // Counts first and then passes the call on, so the grid still paints as usual.
  void RepaintCell(int c, int r) override {
    repaints[{c, r}]++;
    TZadIrururOziz::RepaintCell(c, r);
  }
  // The grid gets its drag source through this virtual. Handing it a scripted one lets a drag run
  // from start to end inside a single mouse move, with no platform drag loop waiting for a real
  // drop.
  std::unique_ptr<TZSGDropSource> CreateDragSource() override {
    struct Scripted : TZSGDropSource {
      Probe_Grid* grid;
      Scripted(Probe_Grid* g) : TZSGDropSource(g), grid(g) {}
      // Copies the payload into the probe while the drag object is at hand, because the tests look
      // at it only after the drag is over. It then returns the scripted answer at once, as if a
      // target had taken or refused the drop.
      int Run_Drag(QDrag* drag, int) override {
        ++grid->drags;
        grid->column_block = drag->mimeData()->data(grid_dragdrop::Column_Mime);
        grid->rich_block = drag->mimeData()->data(grid_dragdrop::Rtf_Mime);
        return grid->drag_answer;
      }
    };
    return std::make_unique<Scripted>(this);
  }
};

// Here button is the one that changed and held is the state after the event, so a left press lists
// the left button in both while a left release has it only in the first. sendEvent delivers
// synchronously: when this returns, the grid has handled the event and its state can be checked.
void Send(TZadIrururOziz& grid, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(p), grid.viewport()->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(grid.viewport(), &event);
}
void Press(TZadIrururOziz& g, QPoint p) { Send(g, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
// No button changes during a move, so the held left button is all that tells a drag from the plain
// hover below.
void Drag_To(TZadIrururOziz& g, QPoint p) { Send(g, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
void Hover(TZadIrururOziz& g, QPoint p) { Send(g, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
void Release(TZadIrururOziz& g, QPoint p) { Send(g, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

// A grid whose client area is exactly 300 x 200.
void Show(TZadIrururOziz& grid, int cols = 5, int rows = 6) {
  // Sets the counts before the window is shown. A failed check in this helper returns from the
  // helper only; the calling test still goes on, though it is already marked as failed.
  grid.SetColCount(cols);
  grid.SetRowCount(rows);
  // A frame or a scroll bar would take pixels from the viewport, and the tests compute with the
  // full 300 x 200.
  grid.setFrameShape(QFrame::NoFrame);
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.resize(300, 200);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

// The right border of a header cell.
QPoint Header_Border(TZadIrururOziz& grid, int c) { return QPoint(grid.UnclippedCellRect(c, 0).Right, 5); }

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds its own grid, so the tests share no grid state and can
// run alone or in any order.
class GridMouseMoveTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void stretch_column_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("client");
    QTest::addColumn<int>("expected");
    // The other two columns keep the default 64 pixels each, 128 together, and one more pixel is
    // left free: 300 - 128 - 1 = 171. The single column further down has no neighbours and takes
    // all 300.
    QTest::newRow("fills the width") << 3 << 300 << 300 - 128 - 1;
    // The first two columns already need 128 of the 100 pixels, so nothing remains to stretch into
    // and the last column falls back to 64.
    QTest::newRow("no room: default width") << 3 << 100 << 64;
    QTest::newRow("one column fills exactly") << 1 << 300 << 300;
  }
  void stretch_column() {
    QFETCH(int, cols);
    QFETCH(int, client);
    QFETCH(int, expected);
    TZadIrururOziz grid;
    // Done before the counts are set, so that the row with a single column has one that is not
    // fixed.
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    Show(grid, cols, 4);
    grid.resize(client, 200);
    // The expected widths are computed from this value. A window system may give a top-level
    // window another size than the one asked for, and that should fail here and not as a wrong
    // column width.
    QCOMPARE(grid.viewport()->width(), client);
    // 30 matches none of the expected widths, so a correct result can only come from the stretch.
    grid.SetColWidths(cols - 1, 30);
    grid.ColumnSize().SetStretch(true);  // stretches at once
    QCOMPARE(grid.ColWidths(cols - 1), expected);
    grid.SetColWidths(cols - 1, 30);
    // -1 stands for the last column. Starting from 30 again, the direct call must reach the same
    // width as switching the setting on did.
    grid.StretchColumnWidth(-1);
    QCOMPARE(grid.ColWidths(cols - 1), expected);
  }

  // An index past the columns raises from a direct call; a stale setting
  // does not raise from inside a resize.
  void stretch_index_out_of_range() {
    TZadIrururOziz grid;
    Show(grid, 3, 4);
    grid.ColumnSize().SetStretch(true);
    // With three columns the valid indexes are 0 to 2, so 3 is the first one past the end.
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.StretchColumnWidth(3));
    // Column 7 does not exist, yet the resize has to pass quietly: Qt does not support exceptions
    // thrown out of an event handler. The width set afterwards shows that the grid still works
    // normally.
    grid.ColumnSize().SetStretchColumn(7);
    grid.resize(250, 200);
    grid.SetColWidths(1, 40);
    QCOMPARE(grid.ColWidths(1), 40);
  }

  void user_sizing_all_columns_and_end_events() {
    Probe_Grid grid;
    grid.SetOptions(grid.Options() | goColSizing);
    // Starts at 1, so the fixed column 0 keeps its default 64 and can show later that it is left
    // out of the common sizing.
    for (int c = 1; c < 4; ++c) grid.SetColWidths(c, 50);
    Show(grid, 4, 4);
    grid.MouseActions().SetAllColumnSize(true);
    QList<int> ended;
    grid.OnEndColumnSize = [&](TZadIrururOziz*, int c) { ended << c; };
    // Read once before the press, because the border itself moves while the column is being sized.
    const QPoint border = Header_Border(grid, 2);
    Press(grid, border);
    Drag_To(grid, border + QPoint(25, 0));
    // Both offsets count from the press. The width therefore ends at 50 + 50 = 100; adding up the
    // moves would give 125.
    Drag_To(grid, border + QPoint(50, 0));
    Release(grid, border + QPoint(50, 0));
    QCOMPARE(grid.ColWidths(2), 100);
    QCOMPARE(grid.ColWidths(1), 100);
    QCOMPARE(grid.ColWidths(3), 100);
    QCOMPARE(grid.ColWidths(0), 64);
    // All three columns changed, but the end event names only the one whose border was dragged.
    QCOMPARE(ended, QList<int>{2});

    // The width hook decides the final width; the end event fires once.
    grid.MouseActions().SetAllColumnSize(false);
    ended.clear();
    // Without the hook the drag below would take column 1 from 100 to 130, so 80 can only come
    // from here.
    grid.OnUpdateColumnSize = [](TZadIrururOziz*, int, int& w) { w = 80; };
    // Measured anew, since the first part widened column 1 from 50 to 100.
    const QPoint b1 = Header_Border(grid, 1);
    Press(grid, b1);
    Drag_To(grid, b1 + QPoint(30, 0));
    Release(grid, b1 + QPoint(30, 0));
    QCOMPARE(grid.ColWidths(1), 80);
    QCOMPARE(ended, QList<int>{1});
  }

  void user_sizing_a_row() {
    TZadIrururOziz grid;
    grid.SetOptions(grid.Options() | goRowSizing);
    Show(grid);
    QList<int> ended;
    grid.OnEndRowSize = [&](TZadIrururOziz*, int r) { ended << r; };
    const int before = grid.RowHeights(2);
    // Row borders are gripped in the fixed column; x = 20 lies well inside its 64 pixels.
    const QPoint border(20, grid.UnclippedCellRect(0, 2).Bottom);
    Press(grid, border);
    Drag_To(grid, border + QPoint(0, 10));
    Drag_To(grid, border + QPoint(0, 20));
    Release(grid, border + QPoint(0, 20));
    // The drag covers 20 pixels; any growth above 15 passes, so this check does not pin the height
    // to the pixel.
    QVERIFY(grid.RowHeights(2) > before + 15);
    QCOMPARE(ended, QList<int>{2});
  }

  void size_hint_while_sizing() {
    TZadIrururOziz grid;
    grid.SetOptions(grid.Options() | goColSizing);
    grid.SetHintShowSizing(true);
    Show(grid);
    const QPoint border = Header_Border(grid, 1);
    Press(grid, border);
    Drag_To(grid, border + QPoint(16, 0));
    // Read in the middle of the drag: the default 64 plus 16 pixels gives the 80 in the text. The
    // hint must go away with the release, which the last check confirms.
    QCOMPARE(grid.SizeHintText(), QString("cw=<b>80</b>"));
    QVERIFY(grid.ScrollHintShow());
    Release(grid, border + QPoint(16, 0));
    QVERIFY(!grid.ScrollHintShow());
  }

  void fixed_sizing_zone() {
    TZadIrururOziz grid;
    Show(grid);
    grid.MouseActions().SetSizeFixedCol(true);
    const int border = grid.UnclippedCellRect(0, 2).Right;
    // The zone reaches exactly two pixels past the border: three pixels away is outside, two is
    // inside.
    Hover(grid, QPoint(border + 3, 60));
    QVERIFY(!grid.SizeFixed());
    Hover(grid, QPoint(border + 2, 60));
    QVERIFY(grid.SizeFixed());
    // The hover before this press matters. It marks the border as grabbed, and the press then
    // turns that mark into an actual sizing.
    Press(grid, QPoint(border + 2, 60));
    QVERIFY(grid.SizingFixed());
    Drag_To(grid, QPoint(100, 60));
    Release(grid, QPoint(100, 60));
    QVERIFY(!grid.SizingFixed());
    // Column 0 begins at the left edge of the viewport, so its width ends up equal to the mouse's
    // x of 100, although the press was two pixels beside the border.
    QCOMPARE(grid.ColWidths(0), 100);
  }

  // Ending a fixed sizing tells the application; the border takes the last
  // fixed column within reach, so a column sized down to a pixel can be
  // pulled open again.
  void fixed_sizing_ends_with_events_on_the_last_column_in_reach() {
    TZadIrururOziz grid;
    grid.SetFixedCols(2);
    Show(grid);
    grid.MouseActions().SetSizeFixedCol(true);
    grid.MouseActions().SetSizeFixedRow(true);
    // At one pixel wide, this column has its right border almost on top of that of column 0. Both
    // are within reach of the mouse, and the events below must name column 1.
    grid.SetColWidths(1, 1);
    const int first_width = grid.ColWidths(0);
    QStringList events;
    grid.OnEndColumnSize = [&](TZadIrururOziz*, int c) { events << QString("end column %1").arg(c); };
    // The handler records its call and also replaces the width, which shows both the order of the
    // two events and whose value wins.
    grid.OnUpdateColumnSize = [&](TZadIrururOziz*, int c, int& w) {
      events << QString("update column %1").arg(c);
      w = 40;
    };
    grid.OnEndRowSize = [&](TZadIrururOziz*, int r) { events << QString("end row %1").arg(r); };
    const int border = grid.UnclippedCellRect(1, 2).Right;
    Hover(grid, QPoint(border, 60));
    Press(grid, QPoint(border, 60));
    QVERIFY(grid.SizingFixed());
    Drag_To(grid, QPoint(border + 30, 60));
    Release(grid, QPoint(border + 30, 60));
    // The end event comes first and the update second. Dragging alone would have left roughly 31
    // pixels (1 + 30), so the 40 below shows that the update's value is applied last.
    QCOMPARE(events, (QStringList{"end column 1", "update column 1"}));
    QCOMPARE(grid.ColWidths(1), 40);  // the update's width
    QCOMPARE(grid.ColWidths(0), first_width);

    events.clear();
    // The same for the fixed row. x = 200 is right of both fixed columns, now 64 and 40 wide, so
    // no fixed column border is in reach and only the row can be sized.
    const int bottom = grid.UnclippedCellRect(3, 0).Bottom;
    Hover(grid, QPoint(200, bottom));
    Press(grid, QPoint(200, bottom));
    Drag_To(grid, QPoint(200, bottom + 10));
    Release(grid, QPoint(200, bottom + 10));
    QCOMPARE(events, QStringList{"end row 0"});
  }

  void refused_click_starts_no_fixed_sizing() {
    TZadIrururOziz grid;
    Show(grid);
    grid.MouseActions().SetSizeFixedCol(true);
    grid.OnCanClickCell = [](TZadIrururOziz*, int, int, bool& allow) { allow = false; };
    const int width = grid.ColWidths(0);
    const int border = grid.UnclippedCellRect(0, 2).Right;
    Hover(grid, QPoint(border, 60));
    // The refusal does not affect hovering: the border is still marked. It takes effect at the
    // press, after which the drag to 100 must leave the width alone.
    QVERIFY(grid.SizeFixed());
    Press(grid, QPoint(border, 60));
    QVERIFY(!grid.SizingFixed());
    Drag_To(grid, QPoint(100, 60));
    Release(grid, QPoint(100, 60));
    QCOMPARE(grid.ColWidths(0), width);
  }

  // A right click during an enhanced row move neither drops the row nor
  // ends the move; the left release does.
  void right_release_during_an_enhanced_move_does_nothing() {
    TZadIrururOziz grid;
    grid.SetOptions(grid.Options() | goRowMoving);
    grid.DragDropSettings().SetShowCells(false);
    Show(grid);
    for (int r = 1; r < 6; ++r) grid.SetGridCell(1, r, QString("r%1").arg(r));
    // Both cells are in the fixed column, where a row is picked up, and are measured before
    // anything moves.
    const TRect from = grid.CellRect(0, 2), to = grid.CellRect(0, 4);
    Press(grid, QPoint(from.Left + 10, from.Top + 5));
    Drag_To(grid, QPoint(from.Left + 10, from.Top + 12));
    Drag_To(grid, QPoint(to.Left + 10, to.Top + 5));
    QCOMPARE(grid.GridState(), gsRowMoving);
    // The right button goes up while the left one is still held. The move has to stay in progress
    // with the texts in place, until the left release puts row 2's text into row 4.
    Send(grid, QEvent::MouseButtonRelease, QPoint(to.Left + 10, to.Top + 5), Qt::RightButton, Qt::LeftButton);
    QCOMPARE(grid.GridState(), gsRowMoving);
    QCOMPARE(grid.GetGridCell(1, 2), QString("r2"));
    Release(grid, QPoint(to.Left + 10, to.Top + 5));
    QCOMPARE(grid.GetGridCell(1, 4), QString("r2"));
    QCOMPARE(grid.GridState(), gsNormal);
  }

  void hover_fixed_cells_repaint_once() {
    Probe_Grid grid;
    Show(grid);
    grid.PaintLook().HoverFixedCells = hfAll;
    const TRect a = grid.CellRect(1, 0), b = grid.CellRect(2, 0);
    Hover(grid, QPoint(a.Left + 5, 5));
    // Drops what the first hover painted, so that only the step from column 1 to column 2 is
    // counted.
    grid.repaints.clear();
    Hover(grid, QPoint(b.Left + 5, 5));
    // Still inside the same header cell, so this move must add no repaint. The step before it
    // costs one for the cell left and one for the cell entered.
    Hover(grid, QPoint(b.Left + 9, 6));
    QCOMPARE(grid.repaints.value({1, 0}), 1);
    QCOMPARE(grid.repaints.value({2, 0}), 1);
    QCOMPARE(grid.HoverFixedCell(), QPoint(2, 0));
    QEvent leave(QEvent::Leave);
    // Sent to the grid itself and not to the viewport. It must reset the hovered cell to (-1, -1),
    // the value for none.
    QCoreApplication::sendEvent(&grid, &leave);
    QCOMPARE(grid.HoverFixedCell(), QPoint(-1, -1));
  }

  // A hovered header cell is drawn again on press and on release, so that
  // its pressed fill comes and goes; a data cell under the mouse is not.
  void pressed_header_repaints_on_press_and_release() {
    Probe_Grid grid;
    Show(grid);
    grid.PaintLook().HoverFixedCells = hfAll;
    const TRect header = grid.CellRect(2, 0);
    const QPoint at(header.Left + 10, header.Top + 5);
    Hover(grid, at);
    QCOMPARE(grid.HoverFixedCell(), QPoint(2, 0));
    grid.repaints.clear();
    Press(grid, at);
    // Asks for at least one repaint, because a press may also repaint the cell for other reasons.
    QVERIFY(grid.repaints.value({2, 0}) >= 1);
    grid.repaints.clear();
    Release(grid, at);
    QVERIFY(grid.repaints.value({2, 0}) >= 1);
  }

  void drag_start_threshold_and_move() {
    Probe_Grid grid;
    Show(grid);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.SetGridCell(2, 2, "moved");
    grid.SetGridCell(2, 3, "kept");
    QList<QPoint> started;
    QList<int> stopped;
    // The event passes the row before the column; they are swapped here so that the points read as
    // column, row.
    grid.OnOleDragStart = [&](TZadIrururOziz*, int r, int c) { started << QPoint(c, r); };
    grid.OnOleDragStop = [&](TZadIrururOziz*, int effect) { stopped << effect; };
    const TRect cell = grid.CellRect(2, 2);
    const QPoint p(cell.Left + 10, cell.Top + 5);
    Press(grid, p);
    Release(grid, p);  // the cell is selected now
    Press(grid, p);
    // Three pixels on both axes start nothing, while four on a single axis do. The axes are thus
    // measured separately: a summed distance would give 6 here against 4 below and start the drag
    // too early.
    Drag_To(grid, p + QPoint(3, 3));
    QCOMPARE(grid.drags, 0);
    Drag_To(grid, p + QPoint(4, 0));
    QCOMPARE(grid.drags, 1);
    QCOMPARE(started, QList<QPoint>{QPoint(2, 2)});
    QCOMPARE(stopped, QList<int>{DROPEFFECT_MOVE});
    Release(grid, p + QPoint(4, 0));
    // A move empties the dragged cell once the drop is reported, and leaves the cell below it
    // alone.
    QCOMPARE(grid.GetGridCell(2, 2), QString());
    QCOMPARE(grid.GetGridCell(2, 3), QString("kept"));

    // A copy leaves the source alone; nothing taking it reports no stop.
    grid.SetGridCell(2, 2, "again");
    // These drags go straight down by 6, so the threshold is also crossed on the vertical axis.
    // The refused drag adds nothing to the list of stops, which ends with just the move and the
    // copy.
    for (int answer : {int(DROPEFFECT_COPY), int(DROPEFFECT_NONE)}) {
      grid.drag_answer = answer;
      Press(grid, p);
      Drag_To(grid, p + QPoint(0, 6));
      Release(grid, p + QPoint(0, 6));
    }
    QCOMPARE(grid.GetGridCell(2, 2), QString("again"));
    QCOMPARE(stopped, (QList<int>{DROPEFFECT_MOVE, DROPEFFECT_COPY}));
  }

  // A move out of a grid with disjunct rows takes the selected rows' cells,
  // not the rectangle under the press.
  void drag_move_with_disjunct_rows_clears_the_selected_rows() {
    Probe_Grid grid;
    Show(grid);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.MouseActions().SetDisjunctRowSelect(true);
    for (int r = 1; r < 6; ++r) grid.SetGridCell(2, r, QString("r%1").arg(r));
    grid.FocusCell(2, 2);
    // Rows 2 and 4 are selected with row 3 left out between them. Clearing only the pressed cell
    // would miss row 4, and clearing a block from 2 to 4 would wrongly take row 3.
    grid.SetRowSelect(2, true);
    grid.SetRowSelect(4, true);
    const TRect cell = grid.CellRect(2, 2);
    const QPoint p(cell.Left + 10, cell.Top + 5);
    // Ctrl keeps the row selection the press would otherwise start anew.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), grid.viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(grid.viewport(), &press);
    Drag_To(grid, p + QPoint(6, 0));
    QCOMPARE(grid.drags, 1);
    Release(grid, p + QPoint(6, 0));
    QCOMPARE(grid.GetGridCell(2, 2), QString());
    QCOMPARE(grid.GetGridCell(2, 4), QString());
    QCOMPARE(grid.GetGridCell(2, 3), QString("r3"));
  }

  // A plain press on any selected row keeps the whole disjunct selection
  // for the drag; without a drag the release makes the press an ordinary
  // click (that row alone), and with Ctrl it takes that row out.
  void press_on_a_selected_row_keeps_the_disjunct_rows() {
    Probe_Grid grid;
    Show(grid);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.MouseActions().SetDisjunctRowSelect(true);
    for (int r = 1; r < 6; ++r) grid.SetGridCell(2, r, QString("r%1").arg(r));
    // Each case below changes the selection, so each one starts by setting it back to rows 2 and
    // 4, with the focus in row 2.
    auto select = [&] {
      grid.FocusCell(2, 2);
      grid.ClearRowSelect();
      grid.SetRowSelect(2, true);
      grid.SetRowSelect(4, true);
    };
    auto selected = [&] {
      QList<int> rows;
      for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.RowSelect(r)) rows << r;
      return rows;
    };
    // The press goes to row 4 while the focus is in row 2, so the selection must hold on a
    // selected row other than the focused one.
    const TRect cell = grid.CellRect(2, 4);
    const QPoint p(cell.Left + 10, cell.Top + 5);

    select();
    Press(grid, p);
    // At the press it is not yet known whether a drag will follow, so both rows stay. Narrowing to
    // row 4 waits for the release.
    QCOMPARE(selected(), (QList<int>{2, 4}));
    Release(grid, p);
    QCOMPARE(selected(), QList<int>{4});

    select();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), grid.viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(grid.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), grid.viewport()->mapToGlobal(QPointF(p)),
                        Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(grid.viewport(), &release);
    // The Ctrl click toggles row 4 out, and again only row 2 is left after the release.
    QCOMPARE(selected(), QList<int>{2});

    select();
    Press(grid, p);
    // This time the threshold is crossed, so the drag takes both rows and the release no longer
    // counts as a click.
    Drag_To(grid, p + QPoint(6, 0));
    QCOMPARE(grid.drags, 1);
    Release(grid, p + QPoint(6, 0));
    QCOMPARE(grid.GetGridCell(2, 2), QString());
    QCOMPARE(grid.GetGridCell(2, 4), QString());
    QCOMPARE(grid.GetGridCell(2, 3), QString("r3"));
  }

  // The rich text of a cell drag is the pressed cell's, also after its
  // column was moved away from its first place.
  void drag_carries_pressed_cells_rich_text_after_column_move() {
    // This switch belongs to no grid, so it would stay on for the tests that follow.
    SetRTFDropEnabled(true);
    Probe_Grid grid;
    Show(grid);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.SetGridCell(1, 2, "first");
    grid.SetGridCell(3, 2, "pressed");
    grid.MoveColumn(1, 3);  // "pressed" now stands in column 2
    const TRect cell = grid.CellRect(2, 2);
    const QPoint p(cell.Left + 10, cell.Top + 5);
    // A copy, so the source cell is not emptied by the drag.
    grid.drag_answer = DROPEFFECT_COPY;
    Press(grid, p);
    Release(grid, p);
    Press(grid, p);
    Drag_To(grid, p + QPoint(6, 0));
    Release(grid, p + QPoint(6, 0));
    // Switched back before the checks, because a failing check leaves the function at once and
    // would skip this line.
    SetRTFDropEnabled(false);
    QCOMPARE(grid.drags, 1);
    QVERIFY2(grid.rich_block.contains("pressed"), grid.rich_block.constData());
  }

  // A header dragged with the enhanced move: the moving event names each
  // target, the arrows and the header button show meanwhile, and the release
  // moves the column and puts them all away.
  void header_drag_moves_column_with_arrows() {
    TZadIrururOziz grid;
    grid.SetOptions(grid.Options() | goColMoving);
    grid.DragDropSettings().SetShowCells(false);
    Show(grid);
    for (int c = 0; c < 5; ++c) grid.SetGridCell(c, 0, QString("h%1").arg(c));
    QList<int> moving;
    grid.OnColumnMoving = [&](TZadIrururOziz*, int c, bool&) { moving << c; };
    const TRect from = grid.CellRect(1, 0), to = grid.CellRect(3, 0);
    Press(grid, QPoint(from.Left + 20, 8));
    Drag_To(grid, QPoint(from.Left + 40, 8));
    Drag_To(grid, QPoint(to.Left + 20, 8));
    // Only the latest target is checked; the handler may have been called for columns passed on
    // the way.
    QCOMPARE(moving.last(), 3);
    QCOMPARE(grid.MoveColInd(), 3);
    QVERIFY(grid.MoveButton()->isVisible());
    QCOMPARE(grid.MoveButton()->Caption(), QString("h1"));
    QVERIFY(grid.ArrowWindow(arrUp)->isVisible());
    QVERIFY(grid.ArrowWindow(arrDown)->isVisible());
    // The override cursor applies to the whole application. If the release did not take it away,
    // it would remain after this grid is gone.
    QVERIFY(QGuiApplication::overrideCursor());
    Release(grid, QPoint(to.Left + 20, 8));
    QCOMPARE(grid.GetGridCell(3, 0), QString("h1"));
    QVERIFY(!grid.MoveButton()->isVisible());
    QVERIFY(!grid.ArrowWindow(arrUp)->isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  // Without the cell picture a header drags its column as the move button.
  void header_drags_column_out() {
    Probe_Grid grid;
    // With the enhanced move switched off, dragging a header can start a drag out of the grid.
    grid.SetEnhRowColMove(false);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.DragDropSettings().SetOleColumnDragDrop(true);
    grid.DragDropSettings().SetShowCells(false);
    Show(grid);
    grid.SetGridCell(2, 0, "Medium");
    QList<int> stopped;
    grid.OnOleDragStop = [&](TZadIrururOziz*, int effect) { stopped << effect; };
    const TRect head = grid.CellRect(2, 0);
    const QPoint p(head.Left + 20, 8);
    Press(grid, p);
    // Five pixels down are enough to pass the start threshold. The scripted drop answers within
    // this call, so all the checks up to the release already see a finished drag.
    Drag_To(grid, p + QPoint(0, 5));
    QCOMPARE(grid.drags, 1);
    // The pressed column's index, 2, as four bytes with the lowest first.
    QCOMPARE(grid.column_block, QByteArray::fromHex("02000000"));
    QCOMPARE(grid.MoveButton()->Caption(), QString("Medium"));
    QVERIFY(!grid.MoveButton()->isVisible());
    QCOMPARE(stopped, QList<int>{DROPEFFECT_MOVE});
    Release(grid, p + QPoint(0, 5));
    // The drop was answered as a move, yet the header text is still there: unlike a cell drag, a
    // column drag does not empty its source.
    QCOMPARE(grid.GetGridCell(2, 0), QString("Medium"));
  }

  void drag_scroll_steps() {
    TZadIrururOziz grid;
    Show(grid, 5, 40);
    // Row 0 is fixed, so from row 4 there are exactly three steps up before the top is reached.
    grid.SetTopRow(4);
    grid.DragScrollOver(100, 10, TZadIrururOziz::dsDragMove);
    QVERIFY(!grid.DragScrollTimer());  // not active
    grid.DragScrollOptions().SetActive(true);
    // y = 10 is close to the top of the 200 pixel client area, which selects scrolling up. The
    // first wait is 1000 ms, and each tick then leaves the interval at 250.
    grid.DragScrollOver(100, 10, TZadIrururOziz::dsDragMove);
    QVERIFY(grid.DragScrollTimer());
    QCOMPARE(grid.DragScrollTimer()->interval(), 1000);
    QCOMPARE(grid.DragScrollDirection(), TDragScrollDirection(dsdUp));
    QList<int> tops;
    for (int i = 0; i < 4; ++i) {
      // Calls the step directly, so the test does not have to wait for the timer.
      grid.DragScrollTick();
      QCOMPARE(grid.DragScrollTimer()->interval(), 250);
      tops << grid.TopRow();
    }
    // The fourth step finds row 1 already at the top and changes nothing.
    QCOMPARE(tops, (QList<int>{3, 2, 1, 1}));
    // A handler may refuse a step.
    grid.OnDragScroll = [](TZadIrururOziz*, int, int, TDragScrollDirection& dir, bool& can) { can = dir != dsdDown; };
    // Close to the bottom edge, so the direction is down, the one the handler refuses. Without the
    // refusal the top row would become 2.
    grid.DragScrollOver(100, 190, TZadIrururOziz::dsDragMove);
    grid.DragScrollTick();
    QCOMPARE(grid.TopRow(), 1);
    // The middle of the client area is in neither scroll zone, so the timer is dropped.
    grid.DragScrollOver(100, 100, TZadIrururOziz::dsDragMove);
    QVERIFY(!grid.DragScrollTimer());
    grid.DragScrollOver(100, 10, TZadIrururOziz::dsDragMove);
    // Leaving ends the scrolling as well, even though the position given, (0, 0), lies at the top
    // edge.
    grid.DragScrollOver(0, 0, TZadIrururOziz::dsDragLeave);
    QVERIFY(!grid.DragScrollTimer());
  }

  void sort_column_follows_move_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("sort");
    QTest::addColumn<int>("expected");
    // Taking column 2 out and putting it in at 5 shifts columns 3 to 5 down by one, so 4 becomes
    // 3. The moved column itself becomes 5, and 6 lies outside the range and stays.
    QTest::newRow("2 to 5: 4") << 2 << 5 << 4 << 3;
    QTest::newRow("2 to 5: 5") << 2 << 5 << 5 << 4;
    QTest::newRow("2 to 5: 2") << 2 << 5 << 2 << 5;
    QTest::newRow("2 to 5: 6") << 2 << 5 << 6 << 6;
    // In the other direction columns 2 to 4 shift up by one, so 2 becomes 3, while 1 is not
    // touched.
    QTest::newRow("5 to 2: 2") << 5 << 2 << 2 << 3;
    QTest::newRow("5 to 2: 5") << 5 << 2 << 5 << 2;
    QTest::newRow("5 to 2: 1") << 5 << 2 << 1 << 1;
  }
  void sort_column_follows_move() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, sort);
    QFETCH(int, expected);
    TZadIrururOziz grid;
    Show(grid, 8, 4);
    grid.SortSettings().Column = sort;
    grid.SortSettings().IndexShow = true;
    // The direction is false and must still be so after the move: only the column number is to be
    // adjusted.
    grid.SortIndexes().AddIndex(sort, false);
    // Puts the focus on the column being moved, so that it has to travel along to the target.
    grid.SetCol(from);
    grid.MoveColumn(from, to);
    QCOMPARE(grid.SortSettings().Column, expected);
    QCOMPARE(grid.SortIndexes().GetSortColumns(0), expected);
    QVERIFY(!grid.SortIndexes().GetSortDirections(0));
    QCOMPARE(grid.Col(), to);  // moved once
  }

  void hidden_columns_keep_their_data() {
    TZadIrururOziz grid;
    Show(grid, 8, 3);
    for (int c = 0; c < 8; ++c) grid.SetGridCell(c, 1, QString("c%1").arg(c));
    grid.HideColumn(3);
    // These are shown positions. With c3 hidden, position 2 holds c2 and position 4 holds c5, so
    // c2 lands right behind c5.
    grid.MoveColumn(2, 4);
    QStringList shown;
    // While a column is hidden, shown positions and stored columns differ, so each position is
    // translated before its text is read.
    for (int d = 0; d < grid.ColCount(); ++d) shown << grid.GetGridCell(grid.RealColIndex(d), 1);
    QCOMPARE(shown, (QStringList{"c0", "c1", "c4", "c5", "c2", "c6", "c7"}));
    QCOMPARE(grid.NumHiddenColumns(), 1);
    grid.UnHideColumnsAll();
    QStringList all;
    for (int d = 0; d < grid.ColCount(); ++d) all << grid.GetGridCell(d, 1);
    // The hidden column comes back in front of c4, its old neighbour, with its own text; the move
    // made in the meantime is kept.
    QCOMPARE(all, (QStringList{"c0", "c1", "c3", "c4", "c5", "c2", "c6", "c7"}));
  }

  void row_move_onto_footer_row_does_nothing() {
    TZadIrururOziz grid;
    Show(grid, 3, 6);
    for (int r = 1; r < 6; ++r) grid.SetGridCell(1, r, QString("r%1").arg(r));
    // Row 5, the last of the six, now serves as the footer.
    grid.FloatingFooter().SetVisible(true);
    QList<QPoint> moved;
    grid.OnRowMoved = [&](TZadIrururOziz*, int f, int t) { moved << QPoint(f, t); };
    grid.MoveRow(2, 5);
    QStringList texts;
    for (int r = 1; r < 6; ++r) texts << grid.GetGridCell(1, r);
    QCOMPARE(texts, (QStringList{"r1", "r2", "r3", "r4", "r5"}));
    QVERIFY(moved.isEmpty());
    // An ordinary target still works and reports its move, so the silence above is due to the
    // footer row alone.
    grid.MoveRow(2, 3);
    QCOMPARE(grid.GetGridCell(1, 3), QString("r2"));
    QCOMPARE(moved, QList<QPoint>{QPoint(2, 3)});
  }

  void key_up_search_text() {
    TZadIrururOziz grid;
    Show(grid);
    grid.SetIncrSearchText("ab");
    // Only the release is sent, with no press before it. Home must keep the search text, while End
    // clears it.
    QTest::keyRelease(&grid, Qt::Key_Home);
    QCOMPARE(grid.IncrSearchText(), QString("ab"));
    QTest::keyRelease(&grid, Qt::Key_End);
    QCOMPARE(grid.IncrSearchText(), QString());
  }

  void control_in_hidden_column_stays_hidden() {
    TZadIrururOziz grid;
    Show(grid, 10, 6);
    auto* shown = new QWidget;
    auto* hidden = new QWidget;
    grid.SetCellControls(2, 2, shown);
    grid.SetCellControls(3, 2, hidden);
    grid.HideColumn(3);
    // Scrolling away and back makes the grid place its controls again, which must not bring up the
    // one in the hidden column. Ten columns are far wider than the 300 pixels, so there is room to
    // scroll.
    grid.SetLeftCol(2);
    grid.SetLeftCol(1);
    QVERIFY(!hidden->isVisible());
    QVERIFY(shown->isVisible());
    // A control starts one pixel left of and above its cell's rectangle.
    QCOMPARE(shown->geometry().topLeft(), QPoint(grid.CellRect(2, 2).Left - 1, grid.CellRect(2, 2).Top - 1));
  }
};

// Supplies main() with an application object and runs the slots. The class is declared in a source
// file, so its moc output has to be included here as well.
QTEST_MAIN(GridMouseMoveTest)
#include "grid_mouse_move_test.moc"
