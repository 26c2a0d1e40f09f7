// Rows put in, taken out and moved while the rows stand in groups: a
// group (a node's span) keeps the rows it held and takes in the rows put
// among them, so contracting, cutting, sorting and ungrouping see its own
// rows; a node row removed leaves no group behind, rows put in keep the
// others' levels, and a caption moved away leaves its rows their group
// texts. And an own drag-move onto a grid that takes no pasted text stores
// nothing and leaves the dragged rows where they are.
#include <QDrag>
#include <QMimeData>
#include <QtTest>
#include <functional>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/dragdrop/drop_source.h"
#include "grid/filter/filter_collection.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

enum Case {
  Insert_Then_Contract,
  Insert_Then_Cut_Last,
  Remove_Last_Child_Then_Contract,
  Move_Out_Then_Sort_Group,
  Drop_Inserted_Then_Contract,
  Sub_Grouped_Cut_Of_Both_Captions,
  Node_Child_Cut_Beside_Hidden_Row,
  Row_Count_Over_Contracted_Node,
  Cut_Over_Contracted_Node_Beside_Hidden_Row,
  Cut_And_Partial_Growth_Around_Filtered_Rows,
  Node_Row_Removed,
  Cut_While_Grouped_Keeps_No_Level,
  Swap_Into_Group,
  Hidden_Before_Group,
  Filtered_Before_Group,
  Hidden_Group_Alone,
  Sub_Grouped_Cut_With_Footer,
  Rows_In_A_Group,
  Rows_In_A_Sub_Group,
  Rows_Above_A_Node,
  Caption_Moved_Away,
  Caption_Moved_Up,
  Sub_Caption_Moved_Away,
  Caption_Moved_With_Move_Rows,
  Cut_Caption_Of_Hidden_Rows,
  Cut_Sub_Captions_Of_Hidden_Rows,
  Callers_Node_Kept_By_Ungroup,
  Callers_Node_Follows_Columns,
};

// Rows r1..r6 keyed A,A,B,B,C,C in column 3, sub values in column 4.
struct Keyed_Grid {
  TZadIrururOziz grid;
  Keyed_Grid() {
    grid.SetColCount(5);
    grid.SetRowCount(7);
    grid.SetFixedCols(0);
    const QStringList keys = {"A", "A", "B", "B", "C", "C"};
    for (int r = 1; r <= 6; ++r) {
      grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      grid.SetCellEx(2, r, QStringLiteral("v%1").arg(r));
      grid.SetCellEx(3, r, keys[r - 1]);
      grid.SetCellEx(4, r, QStringLiteral("s%1").arg(r % 2));
    }
    // The rows are in the groups' order already: grouping keeps it.
    grid.SortSettings().AutoSortForGrouping = false;
  }
  // Column 1 of the rows shown (a caption shows its value there).
  QStringList Shown() {
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r) rows << grid.GetCellEx(1, r);
    return rows;
  }
  int Row_Of(const QString& text) {
    for (int r = 0; r < grid.RowCount(); ++r)
      if (grid.GetCellEx(1, r) == text) return r;
    return -1;
  }
  // "name:texts of cols" of the named rows, by name.
  QStringList By_Name(const QList<int>& cols) {
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r) {
      if (!grid.GetCellEx(1, r).startsWith('r')) continue;
      QStringList texts;
      for (int c : cols) texts << grid.GetCellEx(c, r);
      rows << grid.GetCellEx(1, r) + ':' + texts.join(',');
    }
    rows.sort();
    return rows;
  }
  void Contract(const QString& caption) { grid.ContractNode(grid.RealRowIndex(Row_Of(caption))); }
  // How many node spans hold the named row, by its indent.
  int Level(const QString& name) { return grid.RowNodeIndent(Row_Of(name)) / grid.CellNode().NodeIndent(); }
  // The caption holding text in column col.
  int Caption_Of(int col, const QString& text) {
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.IsNode(r) && grid.GetCellEx(col, r) == text) return r;
    return -1;
  }
};

const QStringList Own_Keys = {"r1:A,s1", "r2:A,s0", "r3:B,s1", "r4:B,s0", "r5:C,s1", "r6:C,s0"};

// Drags its selected rows through the grid's own drop target, with the
// drag events the platform would send, and answers the effect the drop
// gave.
class Dragging_Grid : public TZadIrururOziz {
 public:
  int Effect = -1;
  std::unique_ptr<TZSGDropSource> CreateDragSource() override {
    struct Onto_Row_2 : TZSGDropSource {
      Dragging_Grid* grid;
      explicit Onto_Row_2(Dragging_Grid* g) : TZSGDropSource(g), grid(g) {}
      int Run_Drag(QDrag* drag, int) override {
        const TRect cell = grid->CellRect(1, 2);
        const QPointF at(cell.Left + 5, cell.Top + 5);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at.toPoint(), actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &enter);
        QDropEvent drop(at, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &drop);
        grid->Effect = drop.isAccepted() ? int(drop.dropAction()) : DROPEFFECT_NONE;
        return grid->Effect;
      }
    };
    return std::make_unique<Onto_Row_2>(this);
  }
};

}  // namespace

class GridRowsInGroupsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void a_group_keeps_its_rows_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("a row inserted inside a group is contracted with it") << int(Insert_Then_Contract);
    QTest::newRow("a row inserted inside a group leaves the last row's group text to the cut")
        << int(Insert_Then_Cut_Last);
    QTest::newRow("a group whose last row was removed contracts its own rows only")
        << int(Remove_Last_Child_Then_Contract);
    QTest::newRow("a row moved out of a group leaves the caption out of the group's sort")
        << int(Move_Out_Then_Sort_Group);
    QTest::newRow("rows a drop inserts inside a group are contracted with it") << int(Drop_Inserted_Then_Contract);
    QTest::newRow("a sub-grouped cut of both caption kinds leaves no phantom row")
        << int(Sub_Grouped_Cut_Of_Both_Captions);
    QTest::newRow("a node's last child cut beside a hidden row leaves the hidden row out of the node")
        << int(Node_Child_Cut_Beside_Hidden_Row);
    QTest::newRow("RowCount over a contracted node reads back as written") << int(Row_Count_Over_Contracted_Node);
    QTest::newRow("a cut over a contracted node beside a hidden row keeps the rows' order")
        << int(Cut_Over_Contracted_Node_Beside_Hidden_Row);
    QTest::newRow("rows cut and grown back one by one around filtered rows keep their order")
        << int(Cut_And_Partial_Growth_Around_Filtered_Rows);
    QTest::newRow("RemoveRows of a node row takes the node and its indent") << int(Node_Row_Removed);
    QTest::newRow("rows cut while grouped come back with no node level") << int(Cut_While_Grouped_Keeps_No_Level);
    QTest::newRow("SwapRows into a group indents the row that comes in only") << int(Swap_Into_Group);
    QTest::newRow("a row hidden before Group comes back inside its own group") << int(Hidden_Before_Group);
    QTest::newRow("a row filtered out before Group comes back inside its own group") << int(Filtered_Before_Group);
    QTest::newRow("rows hidden before Group with no group of their own come back after the groups")
        << int(Hidden_Group_Alone);
    QTest::newRow("a sub-grouped row cut under the floating footer keeps its texts")
        << int(Sub_Grouped_Cut_With_Footer);
    QTest::newRow("rows put in a group leave the last group's rows their level") << int(Rows_In_A_Group);
    QTest::newRow("rows put in a sub-group leave the last sub-group's rows their level") << int(Rows_In_A_Sub_Group);
    QTest::newRow("rows put in above a node leave its rows their level") << int(Rows_Above_A_Node);
    QTest::newRow("a caption moved to the end leaves its rows their group") << int(Caption_Moved_Away);
    QTest::newRow("a caption moved above another group leaves its rows their group") << int(Caption_Moved_Up);
    QTest::newRow("a sub caption moved to the end leaves its rows their sub value") << int(Sub_Caption_Moved_Away);
    QTest::newRow("a caption moved by MoveRows leaves its rows their group") << int(Caption_Moved_With_Move_Rows);
    QTest::newRow("a caption cut while its rows are hidden leaves them their group") << int(Cut_Caption_Of_Hidden_Rows);
    QTest::newRow("sub captions cut while their rows are hidden leave them their sub values")
        << int(Cut_Sub_Captions_Of_Hidden_Rows);
    QTest::newRow("a caller's node inside a group is no caption to UnGroup") << int(Callers_Node_Kept_By_Ungroup);
    QTest::newRow("a caller's node inside a group moves its cells with the columns")
        << int(Callers_Node_Follows_Columns);
  }

  // The node object and the rows' node levels belong to the rows, in
  // column 0: a column operation that moves column 0's cells leaves them
  // there, for shown rows and for rows a contracted node holds out of the
  // grid (an inner node among them).
  void a_node_stays_in_column_0_data() {
    QTest::addColumn<std::function<void(TZadIrururOziz&)>>("op");
    QTest::newRow("InsertCols at 0") << std::function<void(TZadIrururOziz&)>([](TZadIrururOziz& g) { g.InsertCols(0, 1); });
    QTest::newRow("RemoveCols at 0") << std::function<void(TZadIrururOziz&)>([](TZadIrururOziz& g) { g.RemoveCols(0, 1); });
    QTest::newRow("MoveColumn from 0") << std::function<void(TZadIrururOziz&)>([](TZadIrururOziz& g) { g.MoveColumn(0, 3); });
    QTest::newRow("MoveColumn to 0") << std::function<void(TZadIrururOziz&)>([](TZadIrururOziz& g) { g.MoveColumn(3, 0); });
    QTest::newRow("SwapColumns with 0") << std::function<void(TZadIrururOziz&)>([](TZadIrururOziz& g) { g.SwapColumns(0, 3); });
    // The move is made by display column first, then between the real ones.
    QTest::newRow("MoveColumn from 0 past a hidden column") << std::function<void(TZadIrururOziz&)>([](TZadIrururOziz& g) {
      g.HideColumn(2);
      g.MoveColumn(0, 3);
    });
  }

  void a_node_stays_in_column_0() {
    QFETCH(std::function<void(TZadIrururOziz&)>, op);
    // r2 holds r3..r5; r3 holds r4 and is contracted inside it. The grid
    // after the column operation answers as a twin without it.
    auto build = [](Keyed_Grid& g) {
      g.grid.AddNode(2, 4);
      g.grid.AddNode(3, 2);
      g.grid.ContractNode(3);
      g.grid.ContractNode(2);
    };
    Keyed_Grid g, twin;
    build(g);
    build(twin);
    op(g.grid);
    auto state = [](TZadIrururOziz& grid) {
      QStringList rows;
      for (int r = 0; r < grid.RowCount(); ++r)
        rows << QStringLiteral("%1:%2:%3").arg(grid.IsNode(r)).arg(grid.GetNodeLevel(r)).arg(grid.RowNodeIndent(r));
      return QStringLiteral("%1 nodes, %2 rows: ").arg(grid.NumNodes()).arg(grid.RowCount()) + rows.join(' ');
    };
    QCOMPARE(state(g.grid), state(twin.grid));
    QCOMPARE(twin.grid.RowCount(), 4);
    QCOMPARE(twin.grid.NumNodes(), 2);
    for (TZadIrururOziz* grid : {&g.grid, &twin.grid}) {
      grid->ExpandNode(2);
      if (grid->IsNode(3)) grid->ExpandNode(3);
    }
    QCOMPARE(state(g.grid), state(twin.grid));
    QCOMPARE(g.grid.RowCount(), 7);
  }

  // The same holds in a grid with no node: a summary row of the caller's,
  // a level set by hand and properties handed in whole carrying one stay in
  // column 0 (a grid that never had a cell object or level skips the look).
  void a_mark_without_nodes_stays_in_column_0_data() {
    QTest::addColumn<int>("mark");
    QTest::addColumn<std::function<void(TZadIrururOziz&)>>("op");
    const std::pair<const char*, std::function<void(TZadIrururOziz&)>> ops[] = {
        {"InsertCols at 0", [](TZadIrururOziz& g) { g.InsertCols(0, 1); }},
        {"RemoveCols at 0", [](TZadIrururOziz& g) { g.RemoveCols(0, 1); }},
        {"MoveColumn to 0", [](TZadIrururOziz& g) { g.MoveColumn(3, 0); }},
        {"SwapColumns with 0", [](TZadIrururOziz& g) { g.SwapColumns(0, 3); }},
    };
    const char* marks[] = {"summary row", "level set by hand", "level in properties handed in"};
    for (int m = 0; m < 3; ++m)
      for (const auto& [name, op] : ops) QTest::addRow("%s, %s", marks[m], name) << m << op;
  }

  void a_mark_without_nodes_stays_in_column_0() {
    QFETCH(int, mark);
    QFETCH(std::function<void(TZadIrururOziz&)>, op);
    TZadIrururOziz grid;
    grid.SetColCount(5);
    grid.SetRowCount(6);
    grid.SetFixedRows(1);
    for (int r = 1; r < 6; ++r)
      for (int c = 0; c < 5; ++c) grid.SetCellEx(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    if (mark == 0) {
      grid.MarkSummaryRow(3);
    } else if (mark == 1) {
      grid.GetCellProperties(0, 3)->SetNodeLevel(2);
    } else {
      auto* props = new TCellProperties(nullptr, 0, 3);
      props->SetNodeLevel(2);
      grid.SetCellProperties(0, 3, props);
    }
    QVERIFY(!grid.HasNodes());
    op(grid);
    const auto level = [&](int r) {
      return grid.HasCellProperties(0, r) ? grid.GetCellProperties(0, r)->NodeLevel() : 0;
    };
    for (int r = 1; r < 6; ++r) {
      QCOMPARE(grid.IsSummary(r), mark == 0 && r == 3);
      QCOMPARE(level(r), mark != 0 && r == 3 ? 2 : 0);
    }
    // The object is not left in the column its cell went to as well.
    if (mark == 0)
      for (int c = 1; c < grid.ColCount(); ++c) QVERIFY(grid.GetCellType(c, 3) != ctSummary);
  }

  void a_group_keeps_its_rows() {
    QFETCH(int, which);
    Keyed_Grid g;
    TZadIrururOziz& grid = g.grid;
    switch (Case(which)) {
      case Insert_Then_Contract: {
        // A r1 r2 B r3 r4 C r5 r6: a row comes in between r1 and r2.
        grid.Group(3);
        grid.InsertRows(g.Row_Of("r2"), 1);
        grid.SetCellEx(1, g.Row_Of("r1") + 1, QStringLiteral("new"));
        g.Contract("A");
        QCOMPARE(g.Shown(), (QStringList{"A", "B", "r3", "r4", "C", "r5", "r6"}));
        grid.ExpandAll();
        grid.UnGroup();
        QCOMPARE(grid.GetCellEx(3, g.Row_Of("new")), QStringLiteral("A"));
        break;
      }
      case Insert_Then_Cut_Last: {
        // A row in front of r6, the last row; the cut takes r6, which
        // comes back keyed C.
        grid.Group(3);
        grid.InsertRows(g.Row_Of("r6"), 1);
        grid.SetRowCount(grid.RowCount() - 1);
        grid.UnGroup();
        grid.SetRowCount(grid.RowCount() + 1);
        QCOMPARE(g.By_Name({3, 4}), (QStringList{"r1:A,s1", "r2:A,s0", "r3:B,s1", "r4:B,s0", "r5:C,s1", "r6:C,s0"}));
        break;
      }
      case Remove_Last_Child_Then_Contract: {
        grid.Group(3);
        grid.RemoveRows(g.Row_Of("r2"), 1);
        g.Contract("A");
        QCOMPARE(g.Shown(), (QStringList{"A", "B", "r3", "r4", "C", "r5", "r6"}));
        break;
      }
      case Move_Out_Then_Sort_Group: {
        // r1 goes to the end, past group C's rows; the groups sort their
        // own rows.
        grid.Group(3);
        grid.MoveRow(g.Row_Of("r1"), grid.RowCount() - 1);
        grid.SortSettings().Column = 1;
        grid.SortSettings().Direction = sdDescending;
        grid.QSortGroup();
        QCOMPARE(g.Shown(), (QStringList{"A", "r2", "B", "r4", "r3", "C", "r6", "r5", "r1"}));
        QCOMPARE(grid.RowNodeIndent(g.Row_Of("r1")), 0);
        break;
      }
      case Drop_Inserted_Then_Contract: {
        // Two lines dropped between r3 and r4 come in as rows of group B.
        grid.resize(400, 400);
        grid.SetOptions(grid.Options() | goEditing);
        grid.DragDropSettings().SetOleInsertRows(true);
        grid.SetOleDropTarget(true);
        grid.Group(3);
        const TRect cell = grid.CellRect(1, g.Row_Of("r4"));
        const QPointF at(cell.Left + 5, cell.Top + 5);
        QMimeData data;
        data.setText(QStringLiteral("d1\r\nd2"));
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.viewport(), &drop);
        QCOMPARE(g.Shown(), (QStringList{"A", "r1", "r2", "B", "r3", "d1", "d2", "r4", "C", "r5", "r6"}));
        g.Contract("B");
        QCOMPARE(g.Shown(), (QStringList{"A", "r1", "r2", "B", "C", "r5", "r6"}));
        break;
      }
      case Sub_Grouped_Cut_Of_Both_Captions: {
        // Three rows (a column right of the sub-group's); the cut to three
        // rows takes a group caption, a sub caption and rows, and UnGroup
        // takes the two left: the grid is down to its header row. The rows
        // grown back (two new ones filled) are sorted and grouped again:
        // the header row stays one.
        grid.SetColCount(6);
        grid.SetRowCount(4);
        grid.Group(3);
        grid.SubGroup(3);
        grid.SetRowCount(3);
        grid.SubUnGroup(3);
        grid.UnGroup();
        QCOMPARE(grid.RowCount(), 1);
        grid.SetRowCount(6);
        QCOMPARE(grid.FixedRows(), 1);
        for (int r = 1; r < 6; ++r)
          if (grid.GetCellEx(1, r).isEmpty()) {
            grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r + 6));
            grid.SetCellEx(3, r, QStringLiteral("D"));
          }
        const QStringList before = g.By_Name({2, 3, 4});
        grid.Sort(1, sdDescending);
        grid.Group(3);
        // A caption in front of every run, no empty row.
        QVERIFY(grid.IsNode(1));
        for (int r = 1; r < grid.RowCount(); ++r)
          QVERIFY2(!grid.GetCellEx(1, r).isEmpty(), qPrintable(g.Shown().join(',')));
        grid.UnGroup();
        QCOMPARE(grid.RowCount(), 6);
        QCOMPARE(g.By_Name({2, 3, 4}), before);
        break;
      }
      case Node_Child_Cut_Beside_Hidden_Row: {
        // r2 holds r3 and r4; r5 is hidden by hand, r6 gone: r4 is the
        // last row shown. The cut takes r4 out of the node; grown back, it
        // stands in front of r5 again.
        grid.SetRowCount(6);
        grid.AddNode(2, 3);
        grid.HideRow(5);
        grid.SetRowCount(grid.RowCount() - 1);
        grid.SetRowCount(grid.RowCount() + 1);
        grid.UnHideRowsAll();
        QCOMPARE(grid.GetNodeSpan(g.Row_Of("r2")), 2);
        QCOMPARE(grid.RowNodeIndent(g.Row_Of("r5")), 0);
        QCOMPARE(grid.RowNodeIndent(g.Row_Of("r4")), 0);
        g.Contract("r2");
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r4", "r5"}));
        break;
      }
      case Row_Count_Over_Contracted_Node: {
        // r4 holds r5 and r6, contracted: r1 r2 r3 r4 shown. The cut takes
        // r4, the one row the group shows; r5 and r6 wait hidden behind it,
        // and the growth of one row brings the group back contracted.
        grid.AddNode(4, 3);
        grid.ContractNode(4);
        QCOMPARE(grid.RowCount(), 5);
        grid.SetRowCount(4);
        QCOMPARE(grid.RowCount(), 4);
        QCOMPARE(grid.NumHiddenRows(), 2);
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r3"}));
        grid.SetRowCount(5);
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r3", "r4"}));
        QVERIFY(grid.GetNodeState(4));
        QCOMPARE(grid.GetNodeSpan(4), 3);
        grid.ExpandNode(4);
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6"}));
        break;
      }
      case Cut_Over_Contracted_Node_Beside_Hidden_Row: {
        // r6 hidden by hand; r4 holds r5, contracted. The cut takes r4 past
        // the end, r5 and r6 waiting hidden behind it; the growth brings r4
        // back in front of them, over r5 alone.
        grid.HideRow(6);
        grid.AddNode(4, 2);
        grid.ContractNode(4);
        grid.SetRowCount(grid.RowCount() - 1);
        grid.SetRowCount(grid.RowCount() + 1);
        QCOMPARE(grid.GetNodeSpan(g.Row_Of("r4")), 2);
        grid.UnHideRowsAll();
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6"}));
        QVERIFY(grid.IsNode(g.Row_Of("r4")));
        break;
      }
      case Cut_And_Partial_Growth_Around_Filtered_Rows: {
        // The filter takes r3 and r5 out (A, A, B, B, C, C: "v3" and "v5"
        // refused); r4 and r6 are cut, grown back one at a time with the
        // filter on, then the filter goes: every row in its place.
        TFilterData* condition = grid.Filter().Add();
        condition->SetColumn(2);
        condition->SetCondition(QStringLiteral("!v3"));
        TFilterData* other = grid.Filter().Add();
        other->SetColumn(2);
        other->SetCondition(QStringLiteral("!v5"));
        grid.SetFilterActive(true);
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r4", "r6"}));
        grid.SetRowCount(grid.RowCount() - 2);
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2"}));
        grid.SetRowCount(grid.RowCount() + 1);
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r4"}));
        grid.SetRowCount(grid.RowCount() + 1);
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r4", "r6"}));
        grid.SetFilterActive(false);
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6"}));
        QCOMPARE(g.By_Name({2, 3}), (QStringList{"r1:v1,A", "r2:v2,A", "r3:v3,B", "r4:v4,B", "r5:v5,C", "r6:v6,C"}));
        break;
      }
      case Node_Row_Removed: {
        grid.AddNode(2, 3);
        grid.RemoveRows(2, 1);
        QCOMPARE(grid.NumNodes(), 0);
        QVERIFY(!grid.HasNodes());
        QCOMPARE(grid.RowNodeIndent(g.Row_Of("r3")), 0);
        QCOMPARE(grid.RowNodeIndent(g.Row_Of("r4")), 0);
        break;
      }
      case Swap_Into_Group: {
        // r2 holds r3; r5 takes r3's place in the group.
        grid.AddNode(2, 2);
        grid.SwapRows(3, 5);
        QVERIFY(grid.RowNodeIndent(3) > 0);
        QCOMPARE(grid.RowNodeIndent(5), 0);
        g.Contract("r2");
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r4", "r3", "r6"}));
        break;
      }
      case Hidden_Before_Group:
      case Filtered_Before_Group: {
        // r3 of group B is out of the grid while the groups are made; shown
        // again it stands in B, in its place, and a cut of the last row (C's)
        // takes none of B's.
        if (which == Hidden_Before_Group) {
          grid.HideRow(3);
        } else {
          TFilterData* condition = grid.Filter().Add();
          condition->SetColumn(2);
          condition->SetCondition(QStringLiteral("!v3"));
          grid.SetFilterActive(true);
        }
        grid.Group(3);
        if (which == Hidden_Before_Group)
          grid.UnHideRowsAll();
        else
          grid.SetFilterActive(false);
        QCOMPARE(g.Shown(), (QStringList{"A", "r1", "r2", "B", "r3", "r4", "C", "r5", "r6"}));
        QCOMPARE(grid.GetNodeSpan(g.Row_Of("B")), 3);
        QCOMPARE(grid.GetNodeSpan(g.Row_Of("C")), 3);
        grid.SetRowCount(grid.RowCount() - 1);
        grid.UnGroup();
        grid.SetRowCount(grid.RowCount() + 1);
        QCOMPARE(g.By_Name({3, 4}), (QStringList{"r1:A,s1", "r2:A,s0", "r3:B,s1", "r4:B,s0", "r5:C,s1", "r6:C,s0"}));
        break;
      }
      case Hidden_Group_Alone: {
        // Both rows of B are hidden: no group is made for them, and shown
        // again they stand after the groups, in none.
        grid.HideRow(3);
        grid.HideRow(4);
        grid.Group(3);
        grid.UnHideRowsAll();
        QCOMPARE(g.Shown(), (QStringList{"A", "r1", "r2", "C", "r5", "r6", "r3", "r4"}));
        QCOMPARE(grid.GetNodeSpan(g.Row_Of("C")), 3);
        QCOMPARE(grid.RowNodeIndent(g.Row_Of("r3")), 0);
        grid.UnGroup();
        QCOMPARE(g.By_Name({3, 4}), (QStringList{"r1:A,s1", "r2:A,s0", "r3:B,s1", "r4:B,s0", "r5:C,s1", "r6:C,s0"}));
        break;
      }
      case Sub_Grouped_Cut_With_Footer: {
        // Grouped and sub-grouped, the cut takes every data row: UnGroup
        // leaves the header row alone. With the floating footer on, the
        // rows grown back come below the header row, which is no footer's.
        grid.SetColCount(6);
        grid.SetRowCount(3);
        grid.Group(3);
        grid.SubGroup(3);
        // Header, A, s1, r1, s0, r2: the cut takes r1, s0 and r2.
        grid.SetRowCount(grid.RowCount() - 3);
        grid.UnGroup();
        QCOMPARE(grid.RowCount(), 1);
        grid.FloatingFooter().SetVisible(true);
        grid.SetRowCount(3);
        QCOMPARE(grid.FixedRows(), 1);
        QCOMPARE(grid.GetCellEx(1, 0), QString());
        QCOMPARE(g.By_Name({2, 3, 4}), (QStringList{"r1:v1,A,s1", "r2:v2,A,s0"}));
        break;
      }
      case Rows_In_A_Group:
      case Rows_In_A_Sub_Group: {
        // Four put in before r3, inside B (past the store's last row among
        // the places the rows below move to); C's rows stand in C alone
        // (and in their sub-group).
        const bool sub = which == Rows_In_A_Sub_Group;
        grid.SetColCount(6);
        grid.Group(3);
        if (sub) grid.SubGroup(3);
        grid.InsertRows(g.Row_Of("r3"), 4);
        QCOMPARE(g.Level("r5"), sub ? 2 : 1);
        QCOMPARE(g.Level("r6"), sub ? 2 : 1);
        if (sub) grid.SubUnGroup(3);
        grid.UnGroup();
        QCOMPARE(grid.NumNodes(), 0);
        for (int r = 0; r < grid.RowCount(); ++r) QCOMPARE(grid.RowNodeIndent(r), 0);
        break;
      }
      case Rows_Above_A_Node: {
        // r4 holds r5 and r6, the last rows; four rows come in above it.
        grid.AddNode(4, 3);
        grid.InsertRows(2, 4);
        QCOMPARE(grid.GetNodeSpan(g.Row_Of("r4")), 3);
        QCOMPARE(g.Level("r3"), 0);
        QCOMPARE(g.Level("r5"), 1);
        QCOMPARE(g.Level("r6"), 1);
        break;
      }
      case Caption_Moved_Away:
      case Caption_Moved_Up:
      case Caption_Moved_With_Move_Rows: {
        // B's caption goes to the end, or above A's: r3 and r4 stand in no
        // group, and keep B.
        grid.Group(3);
        const int caption = g.Caption_Of(1, QStringLiteral("B"));
        if (which == Caption_Moved_With_Move_Rows)
          grid.MoveRows(caption, grid.RowCount(), 1);
        else
          grid.MoveRow(caption, which == Caption_Moved_Away ? grid.RowCount() - 1 : 1);
        QCOMPARE(g.Level("r3"), 0);
        grid.UnGroup();
        QCOMPARE(g.By_Name({3, 4}), Own_Keys);
        break;
      }
      case Sub_Caption_Moved_Away: {
        // B's first sub caption (s1, r3 alone) goes to the end.
        grid.SetColCount(6);
        grid.Group(3);
        grid.SubGroup(3);
        grid.MoveRow(g.Row_Of("r3") - 1, grid.RowCount() - 1);
        grid.SubUnGroup(3);
        grid.UnGroup();
        QCOMPARE(g.By_Name({3, 4}), Own_Keys);
        break;
      }
      case Cut_Caption_Of_Hidden_Rows:
      case Cut_Sub_Captions_Of_Hidden_Rows: {
        // Both rows of C hidden: C's caption (and its sub captions) are the
        // last rows shown, and the cut takes them. The hidden rows keep C
        // (and their sub values) when they come back.
        const bool sub = which == Cut_Sub_Captions_Of_Hidden_Rows;
        grid.SetColCount(6);
        grid.Group(3);
        if (sub) grid.SubGroup(3);
        grid.HideRow(grid.RealRowIndex(g.Row_Of("r5")));
        grid.HideRow(grid.RealRowIndex(g.Row_Of("r6")));
        const int captions = grid.RowCount() - 1 - g.Row_Of("r4");
        QCOMPARE(captions, sub ? 3 : 1);
        grid.SetRowCount(grid.RowCount() - captions);
        if (sub) grid.SubUnGroup(3);
        grid.UnGroup();
        grid.UnHideRowsAll();
        QCOMPARE(g.By_Name({3, 4}), Own_Keys);
        break;
      }
      case Callers_Node_Kept_By_Ungroup: {
        // The caller makes r3 a node over r3 and r4 inside group B: UnGroup
        // takes B's caption and leaves r3, its node and its key.
        grid.Group(3);
        grid.AddNode(grid.RealRowIndex(g.Row_Of("r3")), 2);
        grid.UnGroup();
        QCOMPARE(g.Shown(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6"}));
        QCOMPARE(g.By_Name({3, 4}), Own_Keys);
        QCOMPARE(grid.NumNodes(), 1);
        QCOMPARE(grid.GetNodeSpan(g.Row_Of("r3")), 2);
        QCOMPARE(g.Level("r4"), 1);
        break;
      }
      case Callers_Node_Follows_Columns: {
        // Columns 1 and 2 change places while grouped: the captions keep
        // their values in column 1, the caller's node row r3 moves its
        // cells as every data row does.
        grid.Group(3);
        grid.AddNode(grid.RealRowIndex(g.Row_Of("r3")), 2);
        grid.SwapColumns(1, 2);
        QCOMPARE(grid.GetCellEx(1, g.Caption_Of(1, QStringLiteral("B"))), QStringLiteral("B"));
        grid.UnGroup();
        grid.SwapColumns(1, 2);
        QCOMPARE(g.By_Name({2, 3, 4}),
                 (QStringList{"r1:v1,A,s1", "r2:v2,A,s0", "r3:v3,B,s1", "r4:v4,B,s0", "r5:v5,C,s1", "r6:v6,C,s0"}));
        break;
      }
      case Cut_While_Grouped_Keeps_No_Level: {
        // r6 cut while grouped, then the groups go and a node comes: r6
        // grown back stands in no group.
        grid.Group(3);
        grid.SetRowCount(grid.RowCount() - 1);
        grid.UnGroup();
        grid.AddNode(1, 2);
        grid.SetRowCount(grid.RowCount() + 1);
        QCOMPARE(grid.GetCellEx(1, grid.RowCount() - 1), QStringLiteral("r6"));
        QCOMPARE(grid.RowNodeIndent(grid.RowCount() - 1), 0);
        break;
      }
    }
  }

  // An undo and a redo of a sequence while sub-grouped write the sub-group
  // column's texts for SubUnGroup to give back (the cells stand emptied
  // under their captions); the other column's land in the cells. With the
  // sub-group ended between the undo and the redo, the redo writes the
  // column's cells themselves, empty ones too.
  void an_undo_while_sub_grouped_keeps_the_sub_group_texts_data() {
    QTest::addColumn<bool>("ended_between");
    QTest::newRow("sub-grouped throughout") << false;
    QTest::newRow("sub-group ended between undo and redo") << true;
  }

  void an_undo_while_sub_grouped_keeps_the_sub_group_texts() {
    QFETCH(bool, ended_between);
    Keyed_Grid g;
    TZadIrururOziz& grid = g.grid;
    grid.SetColCount(6);
    TZadGridUndoRedo undo;
    grid.SetUndoRedo(&undo);
    grid.Group(3);
    // Column 4 (now 3) holds s0 or s1: the sub-groups.
    grid.SubGroup(3);
    undo.StartSequence();
    for (int r = 1; r < grid.RowCount(); ++r) {
      const QString name = grid.GetCellEx(1, r);
      if (!name.startsWith('r')) continue;
      undo.RegisterChange(3, r, QString(), QStringLiteral("n") + name);
      undo.RegisterChange(2, r, QStringLiteral("p") + name, QStringLiteral("q") + name);
    }
    undo.StopSequence();
    const auto texts = [&] {
      QStringList rows;
      for (int r = 1; r < grid.RowCount(); ++r)
        rows << grid.GetCellEx(1, r) + ':' + grid.GetCellEx(2, r) + ',' + grid.GetCellEx(4, r);
      rows.sort();
      return rows.join(' ');
    };
    undo.Undo();
    if (ended_between) {
      grid.SubUnGroup(3);
      undo.Redo();
      grid.UnGroup();
    } else {
      undo.Redo();
      undo.Undo();
      grid.SubUnGroup(3);
      grid.UnGroup();
      QCOMPARE(texts(), QStringLiteral("r1:pr1, r2:pr2, r3:pr3, r4:pr4, r5:pr5, r6:pr6,"));
      grid.Group(3);
      grid.SubGroup(3);
      undo.Redo();
      grid.SubUnGroup(3);
      grid.UnGroup();
    }
    QCOMPARE(texts(), QStringLiteral("r1:qr1,nr1 r2:qr2,nr2 r3:qr3,nr3 r4:qr4,nr4 r5:qr5,nr5 r6:qr6,nr6"));
    grid.SetUndoRedo(nullptr);
  }

  // r6 and r7 selected and dragged onto row 2 of a grid that takes no
  // pasted text (no editing, no clipboard use without it): whatever the
  // drop and the move would insert or remove, the rows stay as they were
  // and the drop answers no effect.
  void an_own_drag_onto_a_grid_refusing_pastes_moves_nothing_data() {
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("rtf");
    QTest::newRow("rows inserted, dragged rows removed") << true << true << false;
    QTest::newRow("rows inserted, dragged rows left") << true << false << false;
    QTest::newRow("rows written over, dragged rows removed") << false << true << false;
    QTest::newRow("rows written over, dragged rows left") << false << false << false;
    QTest::newRow("rich text dropped, dragged rows removed") << true << true << true;
  }

  void an_own_drag_onto_a_grid_refusing_pastes_moves_nothing() {
    QFETCH(bool, insert);
    QFETCH(bool, remove);
    QFETCH(bool, rtf);
    Dragging_Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(10);
    for (int r = 1; r < 10; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
    grid.SetOptions((grid.Options() | goRowSelect) & ~goEditing);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.DragDropSettings().SetOleInsertRows(insert);
    grid.DragDropSettings().SetOleRemoveRows(remove);
    grid.DragDropSettings().SetOleDropRTF(rtf);
    grid.SetOleDropTarget(true);
    grid.resize(400, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(1, 6);
    grid.SetRowSelect(6, true);
    grid.SetRowSelect(7, true);
    grid.SetSelectionRect(TGridRect{1, 6, 2, 7});
    const TRect cell = grid.CellRect(1, 6);
    const QPoint p(cell.Left + 10, cell.Top + 5);
    const QPointF global = grid.viewport()->mapToGlobal(QPointF(p));
    // Ctrl keeps the row selection the press would otherwise start anew.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    QCoreApplication::sendEvent(grid.viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(8, 0)), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p + QPoint(8, 0)), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &release);
    QCOMPARE(grid.Effect, int(DROPEFFECT_NONE));
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r) rows << grid.GetCellEx(1, r);
    QCOMPARE(rows.join(','), QStringLiteral("r1,r2,r3,r4,r5,r6,r7,r8,r9"));
  }
};

QTEST_MAIN(GridRowsInGroupsTest)
#include "grid_rows_in_groups_test.moc"
