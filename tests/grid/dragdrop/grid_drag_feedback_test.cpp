// What a drag over the string grid shows against what its drop then does,
// through real mouse events on the dragging grid: the drag is accepted (its
// cursor takes an effect) exactly where the drop stores something and
// answers an effect; a cell block shows the frame of the cells it will be
// written to and no row arrow, text shows the arrow at the row it goes to,
// and a refused place shows no mark. The grid's own drags are the hard
// ones: the move after the drop removes or clears the dragged rows.
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/dragdrop/drop_formats.h"
#include "grid/dragdrop/drop_source.h"
#include "grid/windows/arrow_window.h"

namespace {

// What one drag over the target showed and what its drop did.
struct Seen {
  bool accepted = false;  // the last move over the target took an effect
  QString mark;           // "none", "arrow <row>", "append", "block <l>,<t>-<r>,<b>"
  int effect = -1;        // the drop's answer, sent even where the move was refused
  QRect frame;            // the block frame's place on the viewport
};

// A grid whose drags go to a target grid (itself unless told) at the cell
// (1, Target), or below the last row for Target -1: enter, a move, and the
// drop, as the platform sends them, with Ctrl held for a copy.
class Feedback_Grid : public TZadIrururOziz {
 public:
  Feedback_Grid* Onto = this;
  int Target = 2;
  bool Ctrl = false;
  Seen Last;

  std::unique_ptr<TZSGDropSource> CreateDragSource() override {
    struct Over_Target : TZSGDropSource {
      Feedback_Grid* grid;
      explicit Over_Target(Feedback_Grid* g) : TZSGDropSource(g), grid(g) {}
      int Run_Drag(QDrag* drag, int) override {
        grid->Last = grid->Onto->Drag_Here(*drag->mimeData(), grid->Target, grid->Ctrl);
        return grid->Last.effect;
      }
    };
    return std::make_unique<Over_Target>(this);
  }

  QPoint Point_Of(int Row) {
    const int row = Row >= 0 ? Row : RowCount() - 1;
    const TRect cell = CellRect(1, row);
    return QPoint(cell.Left + 5, Row >= 0 ? cell.Top + 5 : cell.Bottom + 6);
  }

  Seen Drag_Here(const QMimeData& data, int Row, bool ctrl) {
    const QPoint at = Point_Of(Row);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    const Qt::KeyboardModifiers keys = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    Seen seen;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport(), &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport(), &move);
    seen.accepted = enter.isAccepted() && move.isAccepted();
    seen.mark = Mark();
    if (const auto* block = viewport()->findChild<QWidget*>(QStringLiteral("dropBlockMark")))
      seen.frame = block->geometry();
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport(), &drop);
    seen.effect = drop.isAccepted() ? int(drop.dropAction()) : int(DROPEFFECT_NONE);
    return seen;
  }

  // The mark the drag shows: the row arrow (the row whose top it points at),
  // the block frame (the cells it covers), or none.
  QString Mark() {
    const auto* block = viewport()->findChild<QWidget*>(QStringLiteral("dropBlockMark"));
    if (block && block->isVisible()) {
      const QRect g = block->geometry();
      const TGridCoord first = MouseCoord(g.left() + 3, g.top() + 3);
      const TGridCoord last = MouseCoord(g.right() - 3, g.bottom() - 3);
      return QStringLiteral("block %1,%2-%3,%4").arg(first.X).arg(first.Y).arg(last.X).arg(last.Y);
    }
    TArrowWindow* left = ArrowWindow(arrLeft);
    if (!left->isVisible()) return QStringLiteral("none");
    const int y = viewport()->mapFromGlobal(left->pos()).y() + left->height() / 2;
    const TRect last = CellRect(1, RowCount() - 1);
    if (last.Bottom > last.Top && y >= last.Bottom) return QStringLiteral("append");
    return QStringLiteral("arrow %1").arg(MouseCoord(CellRect(1, 1).Left + 2, y + 2).Y);
  }

  // Pressed on cell (1, Row), moved and let go; Ctrl keeps a disjunct row
  // selection the press would otherwise start anew.
  void Drag_From(int Row, bool ctrl_press) {
    const TRect cell = CellRect(1, Row);
    const QPoint p(cell.Left + 10, cell.Top + 5);
    const QPointF global = viewport()->mapToGlobal(QPointF(p));
    const Qt::KeyboardModifiers keys = ctrl_press ? Qt::ControlModifier : Qt::NoModifier;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), global, Qt::LeftButton, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(8, 0)), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p + QPoint(8, 0)), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &release);
  }

  QString Rows() {
    QStringList texts;
    for (int r = 1; r < RowCount(); ++r) texts << GetCellEx(1, r);
    return texts.join(',');
  }
};

// The ways the grid is set up for a drag.
enum Setting : unsigned {
  Cells = 1,         // dragged as a cell block (AllowFmtClipboard)
  Row_Select = 2,    // whole rows (goRowSelect)
  Remove = 4,        // a move removes the dragged rows (OleRemoveRows)
  Insert = 8,        // text goes into rows put in (OleInsertRows)
  Append = 16,       // below the last row appends (OleEntireRows, OleAppendRows)
  Pastes = 32,       // the grid takes pasted text without editing (AllowClipboardAlways)
  Disjunct = 64,     // disjunct row selection; the selected rows are listed
  Rich = 128,        // rich text is dropped (OleDropRTF)
  Copy = 256,        // Ctrl held over the target: a copy
  Hide_Row_4 = 512,  // row r4 hidden
  Grouped = 1024,    // grouped on column 2 (k0, k1, k1, k1, k2, ...): captions
  Node = 2048,       // a contracted node at r3 over r4 and r5
  Filtered = 4096,   // r4 filtered out
  Handler = 8192,    // OnOleDragOver allows every place
};

// Rows r1..r9 in a grid without editing that drags out.
void Prepare(Feedback_Grid& grid, unsigned s) {
  grid.SetColCount(3);
  grid.SetRowCount(10);
  grid.SetDefaultRowHeight(20);
  for (int r = 1; r < 10; ++r) {
    grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
    grid.SetCellEx(2, r, QStringLiteral("s%1").arg(r));
  }
  TGridOptions options = grid.Options() & ~goEditing;
  grid.SetOptions((s & Row_Select) ? options | goRowSelect : options & ~goRowSelect);
  grid.Navigation().SetAllowFmtClipboard(s & Cells);
  grid.Navigation().SetAllowClipboardAlways(s & Pastes);
  grid.MouseActions().SetDisjunctRowSelect(s & Disjunct);
  TDragDropSettings& d = grid.DragDropSettings();
  d.SetOleDropSource(true);
  d.SetOleRemoveRows(s & Remove);
  d.SetOleInsertRows(s & Insert);
  d.SetOleEntireRows(s & Append);
  d.SetOleAppendRows(s & Append);
  d.SetOleDropRTF(s & Rich);
  grid.SetOleDropTarget(true);
  if (s & Hide_Row_4) grid.HideRow(4);
  if (s & Node) {
    grid.AddNode(3, 3);
    grid.ContractNode(3);
  }
  if (s & Filtered) {
    TFilterData* condition = grid.Filter().Add();
    condition->SetColumn(1);
    condition->SetCondition(QStringLiteral("!r4"));
    grid.SetFilterActive(true);
  }
  if (s & Grouped) {
    for (int r = 1; r < 10; ++r) grid.SetCellEx(2, r, QStringLiteral("k%1").arg(r / 3));
    grid.Group(2);
  }
  if (s & Handler) grid.OnOleDragOver = [](TZadIrururOziz*, int, int, bool& Allow) { Allow = true; };
  grid.Ctrl = s & Copy;
  grid.resize(400, 400);
  grid.show();
}

// 40 rows dragged as cell blocks, in a view of about six.
void Prepare_Tall(Feedback_Grid& grid) {
  Prepare(grid, Cells);
  grid.SetRowCount(40);
  grid.resize(300, 150);
}

// Drags the rows From..To (the selection; with disjunct selection the
// rows listed in Selected are selected too), pressed at From.
void Drag(Feedback_Grid& grid, unsigned s, int From, int To, const QList<int>& Selected, int Target) {
  grid.FocusCell(1, From);
  for (int r : Selected) grid.SetRowSelect(r, true);
  grid.SetSelectionRect(TGridRect{1, From, 2, To});
  grid.Target = Target;
  grid.Drag_From(From, s & Disjunct);
}

}  // namespace

class GridDragFeedbackTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void the_drag_shows_what_the_drop_does_data() {
    QTest::addColumn<unsigned>("settings");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("target");  // -1: below the last row
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("rows");  // column 1 after the drop
    const QString same = QStringLiteral("r1,r2,r3,r4,r5,r6,r7,r8,r9");
    const QString none = QStringLiteral("none");
    const unsigned rows = Cells | Row_Select | Remove;
    QTest::newRow("cell block below the last row: no append arrow")
        << unsigned(rows | Append) << 6 << 7 << QList<int>{} << -1 << false << none << same;
    QTest::newRow("cell block of cells below the last row")
        << unsigned(Cells | Append) << 6 << 7 << QList<int>{} << -1 << false << none << same;
    QTest::newRow("cell block onto its own rows") << rows << 6 << 7 << QList<int>{} << 7 << false << none << same;
    QTest::newRow("cell block onto itself") << unsigned(Cells) << 6 << 7 << QList<int>{} << 6 << false << none
                                            << same;
    // A move that wrote over other rows keeps its dragged rows, as a copy
    // would: removing them would lose the rows written over.
    QTest::newRow("cell block framed where it writes, written over as a copy")
        << rows << 6 << 7 << QList<int>{} << 2 << true << QStringLiteral("block 1,2-2,3")
        << QStringLiteral("r1,r6,r7,r4,r5,r6,r7,r8,r9");
    QTest::newRow("cell block of whole rows inserted above")
        << unsigned(rows | Insert | Append) << 6 << 7 << QList<int>{} << 2 << true << QStringLiteral("arrow 2")
        << QStringLiteral("r1,r6,r7,r2,r3,r4,r5,r8,r9");
    QTest::newRow("cell block of rows inserted below")
        << unsigned(rows | Insert) << 6 << 7 << QList<int>{} << 9 << true << QStringLiteral("arrow 9")
        << QStringLiteral("r1,r2,r3,r4,r5,r8,r6,r7,r9");
    QTest::newRow("cell block of rows inserted inside the dragged rows")
        << unsigned(rows | Insert) << 6 << 7 << QList<int>{} << 7 << false << none << same;
    QTest::newRow("cell block one row down keeps what it wrote")
        << unsigned(Cells) << 6 << 7 << QList<int>{} << 7 << true << QStringLiteral("block 1,7-2,8")
        << QStringLiteral("r1,r2,r3,r4,r5,,r6,r7,r9");
    QTest::newRow("cell block framed to the last row")
        << unsigned(Cells) << 2 << 4 << QList<int>{} << 8 << true << QStringLiteral("block 1,8-2,9")
        << QStringLiteral("r1,,,,r5,r6,r7,r2,r3");
    // Disjunct rows 5 and 6 selected and pressed: a cell block.
    QTest::newRow("disjunct block onto the row above its rows")
        << unsigned(rows | Disjunct) << 5 << 6 << QList<int>{5, 6} << 4 << false << none << same;
    QTest::newRow("disjunct block below its rows, written over as a copy")
        << unsigned(rows | Disjunct) << 5 << 6 << QList<int>{5, 6} << 7 << true << QStringLiteral("block 1,7-2,8")
        << QStringLiteral("r1,r2,r3,r4,r5,r6,r5,r6,r9");
    QTest::newRow("disjunct block copied onto its second row")
        << unsigned(rows | Disjunct | Copy) << 5 << 6 << QList<int>{5, 6} << 6 << true
        << QStringLiteral("block 1,6-2,7") << QStringLiteral("r1,r2,r3,r4,r5,r5,r6,r8,r9");
    // Disjunct rows 2, 5 and 9 selected, row 5 pressed: all three go, as
    // text (a cell block is one rectangle).
    QTest::newRow("disjunct rows apart onto a grid refusing pastes")
        << unsigned(rows | Disjunct) << 5 << 5 << QList<int>{2, 5, 9} << 6 << false << none << same;
    QTest::newRow("disjunct rows apart written over a selected row")
        << unsigned(rows | Disjunct | Pastes) << 5 << 5 << QList<int>{2, 5, 9} << 3 << false << none << same;
    QTest::newRow("disjunct rows apart written over rows between them, as a copy")
        << unsigned(rows | Disjunct | Pastes) << 5 << 5 << QList<int>{2, 5, 9} << 6 << true << QStringLiteral("arrow 6")
        << QStringLiteral("r1,r2,r3,r4,r5,r2,r5,r9,r9");
    QTest::newRow("disjunct rows apart moved over their pressed row, cleared but for it")
        << unsigned(Row_Select | Disjunct | Pastes) << 5 << 5 << QList<int>{2, 5, 9} << 5 << true
        << QStringLiteral("arrow 5") << QStringLiteral("r1,,r3,r4,r2,r5,r9,r8,");
    QTest::newRow("disjunct rows apart inserted between them")
        << unsigned(rows | Disjunct | Pastes | Insert) << 5 << 5 << QList<int>{2, 5, 9} << 3 << true
        << QStringLiteral("arrow 3") << QStringLiteral("r1,r2,r5,r9,r3,r4,r6,r7,r8");
    // Text: the grid must take pasted text.
    QTest::newRow("text onto a grid refusing pastes")
        << unsigned(Row_Select | Remove | Insert) << 6 << 7 << QList<int>{} << 2 << false << none << same;
    QTest::newRow("text rows inserted above")
        << unsigned(Row_Select | Remove | Insert | Pastes) << 6 << 7 << QList<int>{} << 2 << true
        << QStringLiteral("arrow 2") << QStringLiteral("r1,r6,r7,r2,r3,r4,r5,r8,r9");
    QTest::newRow("entire text rows keep their columns")
        << unsigned(Row_Select | Remove | Insert | Pastes | Append) << 6 << 7 << QList<int>{} << 2 << true
        << QStringLiteral("arrow 2") << QStringLiteral("r1,r6,r7,r2,r3,r4,r5,r8,r9");
    QTest::newRow("text rows inserted inside the dragged rows")
        << unsigned(Row_Select | Remove | Insert | Pastes) << 6 << 7 << QList<int>{} << 7 << false << none << same;
    QTest::newRow("text written over the dragged rows the move removes")
        << unsigned(Row_Select | Remove | Pastes) << 6 << 7 << QList<int>{} << 5 << false << none << same;
    QTest::newRow("text written over rows below them, as a copy")
        << unsigned(Row_Select | Remove | Pastes) << 6 << 7 << QList<int>{} << 8 << true << QStringLiteral("arrow 8")
        << QStringLiteral("r1,r2,r3,r4,r5,r6,r7,r6,r7");
    QTest::newRow("text cells inserted above move, not copy")
        << unsigned(Insert | Pastes) << 6 << 7 << QList<int>{} << 2 << true << QStringLiteral("arrow 2")
        << QStringLiteral("r1,r6,r7,r2,r3,r4,r5,,,r8,r9");
    QTest::newRow("text over the dragged rows with a row hidden above")
        << unsigned(Row_Select | Remove | Pastes | Hide_Row_4) << 5 << 6 << QList<int>{} << 4 << false << none
        << QStringLiteral("r1,r2,r3,r5,r6,r7,r8,r9");
    // Rich text: one cell, which must take edits.
    QTest::newRow("rich text onto a cell that takes no edits")
        << unsigned(Row_Select | Remove | Rich) << 6 << 7 << QList<int>{} << 2 << false << none << same;
  }

  void the_drag_shows_what_the_drop_does() {
    QFETCH(unsigned, settings);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, selected);
    QFETCH(int, target);
    QFETCH(bool, accepted);
    QFETCH(QString, mark);
    QFETCH(QString, rows);
    Feedback_Grid grid;
    Prepare(grid, settings);
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    Drag(grid, settings, from, to, selected, target);
    QCOMPARE(grid.Rows(), rows);
    QCOMPARE(grid.Last.effect != DROPEFFECT_NONE, accepted);
    QCOMPARE(grid.Last.accepted, accepted);
    QCOMPARE(grid.Last.mark, mark);
  }

  // Every setting, every target row and below the last: the drag is taken
  // exactly where the drop answers an effect, marks only a place it takes,
  // and a refused drop leaves the rows as they were.
  void the_drag_agrees_with_the_drop_everywhere() {
    const unsigned settings[] = {
        Cells | Row_Select | Remove | Append,
        Cells | Append,
        Cells | Row_Select | Remove | Disjunct,
        Cells | Row_Select | Remove | Copy,
        Cells | Hide_Row_4,
        Row_Select | Remove | Insert | Pastes | Append,
        Row_Select | Remove | Pastes,
        Row_Select | Remove | Insert | Pastes | Disjunct,
        Insert | Pastes,
        Pastes | Append,
        Row_Select | Remove | Insert,
        Row_Select | Remove | Rich | Pastes,
        Cells | Row_Select | Remove | Append | Handler,
        Row_Select | Remove | Insert | Append | Handler,
        Cells | Row_Select | Remove | Append | Grouped,
        Row_Select | Remove | Insert | Pastes | Grouped,
        Cells | Row_Select | Remove | Node,
        Row_Select | Remove | Pastes | Node,
        Cells | Remove | Filtered,
        Row_Select | Remove | Insert | Pastes | Append | Filtered,
    };
    for (unsigned s : settings) {
      for (int target = -1; target < 10; ++target) {
        if (target == 0) continue;
        Feedback_Grid grid;
        Prepare(grid, s);
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Rows hidden, filtered or under a contracted node are no targets.
        if (target >= grid.RowCount()) continue;
        const QString before = grid.Rows();
        Drag(grid, s, 5, 6, QList<int>{2, 5, 6, 9}, target);
        const QString where = QStringLiteral("settings %1, target %2: taken %3, effect %4, mark %5, rows %6 -> %7")
                                  .arg(s)
                                  .arg(target)
                                  .arg(grid.Last.accepted)
                                  .arg(grid.Last.effect)
                                  .arg(grid.Last.mark, before, grid.Rows());
        QVERIFY2(grid.Last.accepted == (grid.Last.effect != DROPEFFECT_NONE), qPrintable(where));
        QVERIFY2(grid.Last.accepted == (grid.Last.mark != QStringLiteral("none")), qPrintable(where));
        if (!grid.Last.accepted) QVERIFY2(grid.Rows() == before, qPrintable(where));
      }
    }
  }

  // Dropped files: one CSV file or workbook loads, or one file goes to the
  // application's handler; others are refused over the grid and answer no
  // effect when dropped.
  void files_are_taken_where_the_drop_loads_them_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<bool>("taken");
    QTest::newRow("one CSV file") << QStringList{"data.csv"} << false << true;
    QTest::newRow("two CSV files") << QStringList{"data.csv", "more.csv"} << false << false;
    QTest::newRow("a text file") << QStringList{"notes.txt"} << false << false;
    QTest::newRow("a text file for the handler") << QStringList{"notes.txt"} << true << true;
  }

  void files_are_taken_where_the_drop_loads_them() {
    QFETCH(QStringList, names);
    QFETCH(bool, handler);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    QList<QUrl> urls;
    for (const QString& name : names) {
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("h1,h2\r\nx,y\r\n");
      urls << QUrl::fromLocalFile(file.fileName());
    }
    Feedback_Grid grid;
    Prepare(grid, 0);
    if (handler) grid.OnOleDropFile = [](TZadIrururOziz*, int, int, const QString&, bool&) {};
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QMimeData data;
    data.setUrls(urls);
    const Seen seen = grid.Drag_Here(data, 3, false);
    QCOMPARE(seen.accepted, taken);
    QCOMPARE(seen.effect != DROPEFFECT_NONE, taken);
  }

  // The grid's timed scrolling at its margins runs while text is dragged
  // over them and stops when the drag leaves or drops.
  void the_margin_scroll_follows_the_drag() {
    Feedback_Grid grid;
    Prepare_Tall(grid);
    grid.DragScrollOptions().SetActive(true);
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QMimeData data;
    data.setText(QStringLiteral("x"));
    const QPoint bottom(100, grid.viewport()->height() - 2);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(bottom, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &enter);
    QDragMoveEvent move(bottom, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &move);
    QVERIFY(grid.DragScrollTimer());
    QCOMPARE(grid.DragScrollDirection(), TDragScrollDirection(dsdDown));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(grid.viewport(), &leave);
    QVERIFY(!grid.DragScrollTimer());
    QCoreApplication::sendEvent(grid.viewport(), &enter);
    QCoreApplication::sendEvent(grid.viewport(), &move);
    QDropEvent drop(QPointF(bottom), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &drop);
    QVERIFY(!grid.DragScrollTimer());
  }

  // A cell block dragged onto another grid is framed where it writes there
  // and is refused below that grid's last row.
  void a_block_between_two_grids_is_framed_where_it_writes() {
    Feedback_Grid source, target;
    Prepare(source, Cells | Row_Select);
    Prepare(target, Append);
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    source.Onto = &target;
    Drag(source, Cells | Row_Select, 3, 4, {}, 8);
    QCOMPARE(source.Last.mark, QStringLiteral("block 1,8-2,9"));
    QCOMPARE(source.Last.effect, int(DROPEFFECT_MOVE));
    QCOMPARE(target.Rows(), QStringLiteral("r1,r2,r3,r4,r5,r6,r7,r3,r4"));
    Drag(source, Cells | Row_Select, 3, 4, {}, -1);
    QCOMPARE(source.Last.mark, QStringLiteral("none"));
    QCOMPARE(source.Last.effect, int(DROPEFFECT_NONE));
  }

  // A block written past the bottom of the view is framed to the rows shown.
  void a_block_past_the_view_is_framed_to_it() {
    Feedback_Grid grid;
    Prepare_Tall(grid);
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int last_shown = grid.TopRow() + grid.VisibleRowCount() - 1;
    QVERIFY(last_shown < 10);
    Drag(grid, Cells, 1, 9, {}, 3);
    // Rows 3 to 11 written; the frame ends with the row the view cuts.
    const QString seen = grid.Last.mark + QStringLiteral(", frame bottom %1").arg(grid.Last.frame.bottom());
    QVERIFY2(grid.Last.mark.startsWith(QStringLiteral("block 1,3-2,")), qPrintable(seen));
    QVERIFY2(grid.Last.mark.section(',', -1).toInt() >= last_shown, qPrintable(seen));
    QVERIFY2(grid.Last.frame.bottom() < grid.viewport()->height() + grid.DefaultRowHeight(), qPrintable(seen));
  }

  // Over the partly shown last row the grid scrolls; the mark then stands
  // at the row under the pointer, where the drop writes.
  void the_mark_follows_the_scroll() {
    Feedback_Grid grid;
    Prepare_Tall(grid);
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(1, 1);
    grid.SetSelectionRect(TGridRect{1, 1, 1, 1});
    const int partly = grid.TopRow() + grid.VisibleRowCount();
    grid.Target = partly;
    const int top = grid.TopRow();
    const QPoint at = grid.Point_Of(partly);
    grid.Drag_From(1, false);
    QCOMPARE(grid.TopRow(), top + 1);
    const TGridCoord under = grid.MouseCoord(at.x(), at.y());
    QCOMPARE(grid.Last.mark, QStringLiteral("block 1,%1-1,%1").arg(under.Y));
    QCOMPARE(grid.GetCellEx(1, under.Y), QStringLiteral("r1"));
  }
};

QTEST_MAIN(GridDragFeedbackTest)
#include "grid_drag_feedback_test.moc"
