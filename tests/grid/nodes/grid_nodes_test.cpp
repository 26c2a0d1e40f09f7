// Row nodes of the string grid: the node model, its queries, expanding and
// contracting (nested groups, ExpandOne, all groups at once) and the row
// operations that keep spans, levels, texts and hidden rows in step.
#include <QLabel>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/shown_level_fault.h"

namespace {

// A grid whose column 1 names each row "r<real row>" and whose column 0 is
// the node column.
void Fill(TZadIrururOziz& grid, int rows) {
  grid.SetColCount(4);
  grid.SetRowCount(rows);
  grid.SetFixedCols(0);
  grid.SetFixedRows(1);
  for (int r = 1; r < rows; ++r) grid.SetCellEx(1, r, QString("r%1").arg(r));
}

// Column 1 of the rows shown, in display order.
QStringList Shown(TZadIrururOziz& grid) {
  QStringList texts;
  for (int r = 1; r < grid.RowCount(); ++r) texts << grid.GetCellEx(1, r);
  return texts;
}

QStringList Names(std::initializer_list<int> rows) {
  QStringList texts;
  for (int r : rows) texts << QString("r%1").arg(r);
  return texts;
}

int Level(TZadIrururOziz& grid, int row) {
  return grid.HasCellProperties(0, row) ? grid.GetCellProperties(0, row)->NodeLevel() : 0;
}

// Outer group rows 1..6 holding an inner group 2..4, a second top-level
// group 8..10 and plain rows 7 and 11.
void Two_Levels(TZadIrururOziz& grid) {
  Fill(grid, 12);
  grid.AddNode(1, 6);
  grid.AddNode(2, 3);
  grid.AddNode(8, 3);
}

class Repaint_Counter : public TZadIrururOziz {
 public:
  void RepaintAll() override {
    ++repaints;
    TZadIrururOziz::RepaintAll();
  }
  int repaints = 0;
};

// Every road by which column 0's cell object of a row is freed, replaced
// or detached, other than RemoveNode and the clears. Past: whether it
// reaches a cell past the end (the rows a cut keeps in the store).
struct Object_Road {
  const char* Name;
  bool Past;
  std::function<void(TZadIrururOziz& grid, int row)> Run;
};

QByteArray One_Check_Box_Cell() {
  TZadIrururOziz source;
  source.SetColCount(2);
  source.SetRowCount(2);
  source.AddCheckBox(0, 0, true, false);
  QByteArray bytes;
  source.SaveRectToBinStream(TGridRect{0, 0, 0, 0}, bytes);
  return bytes;
}

const std::vector<Object_Road>& Object_Roads() {
  static const std::vector<Object_Road> roads{
      {"RemoveCellGraphic", false, [](TZadIrururOziz& g, int r) { g.RemoveCellGraphic(0, r); }},
      {"RemoveCellGraphicOfType", false, [](TZadIrururOziz& g, int r) { g.RemoveCellGraphicOfType(0, r, ctNode); }},
      {"CreateCellGraphic", true, [](TZadIrururOziz& g, int r) { g.CreateCellGraphic(0, r); }},
      {"AddCheckBox", false, [](TZadIrururOziz& g, int r) { g.AddCheckBox(0, r, true, false); }},
      {"AddButton", false,
       [](TZadIrururOziz& g, int r) { g.AddButton(0, r, 20, 16, QStringLiteral("b"), haBeforeText, vaCenter); }},
      {"AddProgress", false, [](TZadIrururOziz& g, int r) { g.AddProgress(0, r, clBlack, clWhite); }},
      {"SetAngle", false, [](TZadIrururOziz& g, int r) { g.SetAngle(0, r, 90); }},
      {"AddComment", false, [](TZadIrururOziz& g, int r) { g.AddComment(0, r, QStringLiteral("c")); }},
      {"MarkSummaryRow", false, [](TZadIrururOziz& g, int r) { g.MarkSummaryRow(g.RealRowIndex(r)); }},
      {"SetGraphicObjectEx nothing", true, [](TZadIrururOziz& g, int r) { g.SetGraphicObjectEx(0, r, nullptr); }},
      {"SetGraphicObjectEx another", true,
       [](TZadIrururOziz& g, int r) { g.SetGraphicObjectEx(0, r, new TCellGraphic()); }},
      {"SetCellProperties", true,
       [](TZadIrururOziz& g, int r) { g.SetCellProperties(0, r, new TCellProperties(&g, 0, r)); }},
      {"FreeCellProperties", true, [](TZadIrururOziz& g, int r) { g.FreeCellProperties(0, r); }},
      {"FreeCellPropertiesRange", true,
       [](TZadIrururOziz& g, int r) { g.FreeCellPropertiesRange(0, r, g.ColCount() - 1, r); }},
      {"ResetCell", true,
       [](TZadIrururOziz& g, int r) {
         // The slot is cleared: the properties are the caller's.
         std::unique_ptr<TCellProperties> held(g.Store().Object(0, r));
         std::unique_ptr<TCellObjectBase> object(held ? held->GraphicObject() : nullptr);
         g.ResetCell(0, r);
       }},
      {"a cut of cells", false,
       [](TZadIrururOziz& g, int r) {
         g.Navigation().SetAllowFmtClipboard(true);
         g.SetSelectionRect(TGridRect{0, r, 1, r});
         g.CutSelectionToClipboard();
       }},
      {"a bin paste of a check box", false,
       [](TZadIrururOziz& g, int r) { g.LoadAtPointFromBinStream(QPoint(0, r), One_Check_Box_Cell()); }},
  };
  return roads;
}

}  // namespace

class GridNodesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void node_look_defaults_and_assign() {
    Repaint_Counter grid;
    TCellNode& look = grid.CellNode();
    QCOMPARE(look.NodeType(), cnXP);
    QCOMPARE(look.Color(), clSilver);
    QCOMPARE(look.NodeColor(), clBlack);
    QCOMPARE(look.NodeIndent(), 12);
    QVERIFY(look.ShowTree());
    QVERIFY(look.ShowTreeFull());
    QCOMPARE(look.TreeColor(), TColor(0x808080));
    QVERIFY(!look.ExpandOne());
    QVERIFY(look.ExpandGlyph().isNull() && look.ContractGlyph().isNull());
    QCOMPARE(look.Owner(), &grid);

    // What is drawn differently repaints, once per change; colours of the
    // glyph only store.
    const int before = grid.repaints;
    look.SetNodeType(cnLeaf);
    look.SetNodeType(cnLeaf);
    look.SetShowTree(false);
    look.SetShowTreeFull(false);
    look.SetNodeIndent(16);
    look.SetTreeColor(clRed);
    QCOMPARE(grid.repaints - before, 5);
    look.SetColor(clBlue);
    look.SetNodeColor(clRed);
    look.SetExpandOne(true);
    QCOMPARE(grid.repaints - before, 5);

    QImage glyph(10, 10, QImage::Format_RGB32);
    glyph.fill(Qt::green);
    look.SetExpandGlyph(glyph);
    TCellNode copy;
    copy.Assign(look);
    QCOMPARE(copy.NodeType(), cnLeaf);
    QCOMPARE(copy.Color(), clBlue);
    QCOMPARE(copy.NodeColor(), clRed);
    QCOMPARE(copy.NodeIndent(), 16);
    QVERIFY(!copy.ShowTree() && !copy.ShowTreeFull() && copy.ExpandOne());
    QCOMPARE(copy.TreeColor(), clRed);
    QCOMPARE(copy.ExpandGlyph(), glyph);
    QCOMPARE(copy.Owner(), nullptr);
  }

  void add_node_opens_a_group() {
    TZadIrururOziz grid;
    Fill(grid, 8);
    grid.FocusCell(0, 2);
    QVERIFY(!grid.HasNodes());
    grid.AddNode(1, 3);
    QVERIFY(grid.HasNodes());
    QCOMPARE(grid.Col(), 1);
    for (int r = 1; r <= 3; ++r) QCOMPARE(Level(grid, r), 1);
    QCOMPARE(Level(grid, 4), 0);
    QVERIFY(grid.IsNode(1));
    QCOMPARE(grid.GetNodeSpan(1), 3);
    QCOMPARE(grid.GetNodeLevel(1), 1);
    QCOMPARE(grid.GetSubNodeCount(1), 0);
    QVERIFY(!grid.GetNodeState(1));
    const TCellGraphic* node = grid.GetCellGraphic(0, 1);
    QCOMPARE(node->CellAngle, 1);
    QCOMPARE(node->CellVar.toInt(), -1);
    QCOMPARE(node->CellHAlign, haBeforeText);
    QCOMPARE(node->CellVAlign, vaCenter);
    QCOMPARE(grid.RowNodeIndent(2), 12);
    QCOMPARE(grid.RowNodeIndent(5), 0);

    // A second node on the same row neither counts twice nor deepens the rows.
    grid.AddNode(1, 3);
    QCOMPARE(grid.NumNodes(), 1);
    QCOMPARE(Level(grid, 2), 1);
  }

  void plain_rows_and_bad_rows_change_nothing() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    QCOMPARE(grid.GetNodeSpan(7), -1);
    QCOMPARE(grid.GetSubNodeCount(7), 0);
    QCOMPARE(grid.GetNodeLevel(7), -1);
    QVERIFY(!grid.GetNodeState(7));
    QCOMPARE(grid.GetParentRow(7), -1);
    QCOMPARE(grid.GetParentRow(1), 1);
    QCOMPARE(grid.GetParentRow(2), 1);
    QCOMPARE(grid.GetParentRow(3), 2);
    QCOMPARE(grid.GetParentRow(5), 1);
    QCOMPARE(grid.GetParentRow(9), 8);

    const QStringList before = Shown(grid);
    for (int row : {-1, 7, 12, 500}) {
      grid.ExpandNode(row);
      grid.ContractNode(row);
      grid.SetNodeState(row, true);
      grid.RemoveNode(row);
      grid.SetNodeSpan(row, 9);
      grid.UpdateSubNodeCount(row, 4);
    }
    grid.InsertChildRow(-3, 1);
    grid.InsertChildRow(400, 1);
    grid.RemoveChildRow(400);
    grid.RemoveChildRow(8);  // a node row is no child row
    grid.AddNode(400, 2);
    QCOMPARE(Shown(grid), before);
    QCOMPARE(grid.NumNodes(), 3);
    QCOMPARE(grid.GetNodeSpan(8), 3);
  }

  void contract_and_expand_bring_rows_back() {
    TZadIrururOziz grid;
    Fill(grid, 8);
    grid.SetRowHeights(2, 30);
    grid.SetRowHeights(3, 41);
    grid.AddNode(1, 3);
    grid.ContractNode(1);
    QCOMPARE(grid.RowCount(), 6);
    QVERIFY(grid.GetNodeState(1));
    QCOMPARE(Shown(grid), Names({1, 4, 5, 6, 7}));
    grid.ExpandNode(1);
    QCOMPARE(grid.RowCount(), 8);
    QVERIFY(!grid.GetNodeState(1));
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(grid.RowHeights(2), 30);
    QCOMPARE(grid.RowHeights(3), 41);

    grid.SetNodeState(1, true);
    QCOMPARE(grid.RowCount(), 6);
    grid.SetNodeState(1, false);
    QCOMPARE(grid.RowCount(), 8);
  }

  void span_zero_reaches_the_next_node() {
    TZadIrururOziz grid;
    Fill(grid, 9);
    grid.AddNode(1, 0);
    grid.AddNode(5, 2);
    grid.ContractNode(1);
    QCOMPARE(Shown(grid), Names({1, 5, 6, 7, 8}));
    grid.ContractAll();
    QCOMPARE(Shown(grid), Names({1, 5, 7, 8}));
    grid.ExpandAll();
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7, 8}));
  }

  void outer_contract_keeps_inner_marked_expanded() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    grid.ContractNode(2);
    QCOMPARE(Shown(grid), Names({1, 2, 5, 6, 7, 8, 9, 10, 11}));
    grid.ContractNode(1);
    QCOMPARE(Shown(grid), Names({1, 7, 8, 9, 10, 11}));
    grid.ExpandNode(1);
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    QVERIFY(!grid.GetNodeState(1));
    QVERIFY(!grid.GetNodeState(2));

    // Contracting the outer group while the inner one is open hides both.
    grid.ContractNode(1);
    QCOMPARE(Shown(grid), Names({1, 7, 8, 9, 10, 11}));
    grid.ExpandNode(1);
    QCOMPARE(grid.RowCount(), 12);
  }

  void expand_one_contracts_the_other_groups() {
    TZadIrururOziz grid;
    Fill(grid, 12);
    grid.AddNode(1, 3);
    grid.AddNode(4, 3);
    grid.AddNode(7, 3);
    grid.CellNode().SetExpandOne(true);
    grid.ContractNode(4);
    grid.ExpandNode(4);
    QCOMPARE(Shown(grid), Names({1, 4, 5, 6, 7, 10, 11}));
    QVERIFY(grid.GetNodeState(1));
    QVERIFY(!grid.GetNodeState(2));
    QVERIFY(grid.GetNodeState(5));

    // The groups enclosing the node stay open.
    TZadIrururOziz nested;
    Two_Levels(nested);
    nested.CellNode().SetExpandOne(true);
    nested.ContractNode(2);
    nested.ExpandNode(2);
    QCOMPARE(Shown(nested), Names({1, 2, 3, 4, 5, 6, 7, 8, 11}));
    QVERIFY(nested.GetNodeState(8));
  }

  void expand_all_and_contract_all() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    grid.SetRowHeights(9, 33);
    grid.ContractNode(2);
    grid.ContractAll();
    QCOMPARE(Shown(grid), Names({1, 7, 8, 11}));
    QVERIFY(grid.GetNodeState(1));
    QVERIFY(grid.GetNodeState(3));
    QCOMPARE(grid.FilterLevel(), 1);

    // ExpandOne does not turn opening every group into opening one.
    grid.CellNode().SetExpandOne(true);
    grid.ExpandAll();
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (int r : {1, 2, 8}) QVERIFY(!grid.GetNodeState(r));
    QCOMPARE(grid.RowHeights(9), 33);
    QCOMPARE(grid.NumHiddenRows(), 0);

    // A single group opened after all were closed.
    grid.CellNode().SetExpandOne(false);
    grid.ContractAll();
    grid.ExpandNode(8);
    QCOMPARE(Shown(grid), Names({1, 7, 8, 9, 10, 11}));
    grid.ExpandNode(1);
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  }

  // ContractAll closes the same groups, and leaves every node marked the
  // same, whether all groups stood open (one walk finds the nodes) or some
  // were closed (rows come back first, then the nodes are looked for anew).
  void contract_all_alike_from_open_and_closed_groups_data() {
    QTest::addColumn<QString>("layout");
    for (const char* layout : {"two levels", "span zero", "three levels", "node in the last row", "filtered row"})
      QTest::newRow(layout) << QString(layout);
  }
  void contract_all_alike_from_open_and_closed_groups() {
    QFETCH(QString, layout);
    auto make = [&](TZadIrururOziz& grid) {
      if (layout == "two levels") {
        Two_Levels(grid);
      } else if (layout == "span zero") {
        Fill(grid, 12);
        grid.AddNode(1, 0);
        grid.AddNode(5, 2);
        grid.AddNode(9, 0);
      } else if (layout == "three levels") {
        Fill(grid, 14);
        grid.AddNode(1, 10);
        grid.AddNode(2, 6);
        grid.AddNode(3, 3);
        grid.AddNode(11, 2);
      } else if (layout == "node in the last row") {
        Fill(grid, 8);
        grid.AddNode(2, 3);
        grid.AddNode(7, 1);
      } else {
        // A row hidden otherwise, outside every group, stays hidden.
        Two_Levels(grid);
        grid.HideRow(11);
      }
    };
    auto state = [](TZadIrururOziz& grid) {
      QStringList marks;
      for (int real = 1; real < grid.TotalRowCount(); ++real)
        if (!grid.IsHiddenRow(real) && grid.IsNode(grid.DisplRowIndex(real)))
          marks << QString("r%1:%2").arg(real).arg(grid.GetNodeState(grid.DisplRowIndex(real)) ? "closed" : "open");
      return Shown(grid).join(' ') + " | " + marks.join(' ') + " | hidden " + QString::number(grid.NumHiddenRows());
    };
    TZadIrururOziz open;
    make(open);
    open.ContractAll();
    const QString from_open = state(open);
    QVERIFY2(open.NumHiddenRows() > 0, qPrintable(from_open));
    // The same again after opening them all: the walk finds what it left.
    open.ExpandAll();
    open.ContractAll();
    QCOMPARE(state(open), from_open);

    for (int node_row = 1; node_row < 14; ++node_row) {
      TZadIrururOziz closed;
      make(closed);
      if (node_row >= closed.RowCount() || !closed.IsNode(node_row)) continue;
      closed.ContractNode(closed.RealRowIndex(node_row));
      closed.ContractAll();
      QCOMPARE(state(closed), from_open);
    }
  }

  void expand_all_keeps_other_hidden_rows() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    grid.HideRow(11);
    grid.ContractNode(8);
    grid.ExpandAll();
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QVERIFY(grid.IsHiddenRow(11));

    // A contracted node hidden inside a contracted group comes back open,
    // its rows with it.
    grid.ContractNode(2);
    grid.HideRow(2);
    grid.ContractNode(1);
    grid.ExpandAll();
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QVERIFY(!grid.GetNodeState(2));
  }

  // Every way rows come back (or go again) takes the side lists kept by
  // display row along: the disjunct row selection and the controls placed
  // in cells stay with their rows, so the selected rows are the ones that a
  // removal takes.
  void rows_coming_back_keep_selection_and_controls_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("persistent");
    for (bool persistent : {false, true}) {
      const char* key = persistent ? " (real rows)" : "";
      for (const char* path : {"expand node", "expand all", "contract all", "remove all nodes", "unhide rows",
                               "unhide all", "unhide row list"})
        QTest::newRow(qPrintable(QString(path) + key)) << QString(path) << persistent;
    }
  }
  void rows_coming_back_keep_selection_and_controls() {
    QFETCH(QString, path);
    QFETCH(bool, persistent);
    TZadIrururOziz grid;
    Fill(grid, 12);
    grid.resize(400, 500);
    grid.SetGridDefaultRowHeight(20);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.MouseActions().SetRowSelectPersistent(persistent);
    auto* control = new QLabel("r7");
    grid.SetCellControls(2, 7, control);
    // Rows 3 and 4 go: a contracted group 2..4 or plainly hidden rows.
    const bool nodes = path == "expand node" || path == "expand all" || path == "contract all" ||
                       path == "remove all nodes";
    if (nodes) {
      grid.AddNode(2, 3);
      grid.ContractNode(2);
    } else if (path == "unhide row list") {
      TIntList rows(0, 0);
      rows.Add(3);
      rows.Add(4);
      grid.HideRowList(rows);
    } else {
      grid.HideRows(3, 4);
    }
    QCOMPARE(Shown(grid), Names({1, 2, 5, 6, 7, 8, 9, 10, 11}));
    // r1 above the rows that went and r7 below them.
    auto key = [&](int display) { return persistent ? grid.RealRowIndex(display) : display; };
    grid.SetRowSelect(key(1), true);
    grid.SetRowSelect(key(5), true);
    auto selected = [&] {
      QStringList texts;
      for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.RowSelect(key(r))) texts << grid.GetCellEx(1, r);
      return texts;
    };
    QCOMPARE(selected(), Names({1, 7}));

    if (path == "expand node")
      grid.ExpandNode(2);
    else if (path == "expand all")
      grid.ExpandAll();
    else if (path == "contract all")
      grid.ContractAll();
    else if (path == "remove all nodes")
      grid.RemoveAllNodes();
    else if (path == "unhide rows")
      grid.UnHideRows(3, 4);
    else if (path == "unhide all")
      grid.UnHideRowsAll();
    else
      grid.UnHideRowList();

    const bool back = path != "contract all";
    QCOMPARE(Shown(grid), back ? Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) : Names({1, 2, 5, 6, 7, 8, 9, 10, 11}));
    QCOMPARE(selected(), Names({1, 7}));
    const int shown_at = back ? 7 : 5;
    QCOMPARE(grid.GetCellEx(1, shown_at), QString("r7"));
    const TRect cell = grid.CellRect(2, shown_at);
    QCOMPARE(control->geometry().top(), cell.Top - 1);
    QVERIFY(control->isVisible());

    grid.RemoveSelectedRows();
    QCOMPARE(Shown(grid), back ? Names({2, 3, 4, 5, 6, 8, 9, 10, 11}) : Names({2, 5, 6, 8, 9, 10, 11}));
  }

  void remove_all_nodes_shows_every_row() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    grid.GetCellProperties(0, 11)->SetNodeLevel(2);  // a level set by hand stays
    grid.ContractNode(2);
    grid.ContractNode(8);
    grid.RemoveAllNodes();
    QVERIFY(!grid.HasNodes());
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (int r = 1; r <= 10; ++r) QCOMPARE(Level(grid, r), 0);
    QCOMPARE(Level(grid, 11), 2);
    for (int r = 1; r <= 11; ++r) QVERIFY(!grid.IsNode(r));
  }

  // Clearing a caption's row frees its node object: the group goes as with
  // RemoveNode. It leaves the nodes' count, its rows (hidden ones too) lose
  // its level, the caption's row keeps the groups around it, and a
  // contracted group's rows come back (no node is left to open them). A
  // clear once freed the node alone: the count stayed, and the rows kept
  // the level of a group no walk finds. Every clear of a rectangle that
  // reaches column 0.
  void clearing_a_caption_row_removes_its_group_data() {
    QTest::addColumn<QString>("clear");
    QTest::addColumn<int>("caption");     // display row cleared (two from it for "two")
    QTest::addColumn<QString>("before");  // groups contracted first
    QTest::addColumn<int>("rows");        // rows cleared
    for (const char* clear : {"ClearRows", "ClearRect", "ClearNormalRows", "ClearSelection", "ClearCols"}) {
      QTest::addRow("%s, outer caption", clear) << clear << 1 << "" << 1;
      QTest::addRow("%s, inner caption", clear) << clear << 2 << "" << 1;
      QTest::addRow("%s, outer and inner captions", clear) << clear << 1 << "" << 2;
      QTest::addRow("%s, contracted inner caption", clear) << clear << 2 << "2" << 1;
      QTest::addRow("%s, outer caption, inner contracted", clear) << clear << 1 << "2" << 1;
      QTest::addRow("%s, contracted outer caption", clear) << clear << 1 << "1" << 1;
      QTest::addRow("%s, contracted second caption", clear) << clear << 8 << "8" << 1;
      QTest::addRow("%s, contracted second caption and the row before", clear) << clear << 7 << "8" << 2;
    }
  }
  void clearing_a_caption_row_removes_its_group() {
    QFETCH(QString, clear);
    QFETCH(int, caption);
    QFETCH(QString, before);
    QFETCH(int, rows);
    TZadIrururOziz grid;
    Two_Levels(grid);
    if (!before.isEmpty()) grid.ContractNode(before.toInt());
    int captions = 0;
    for (int r = caption; r < caption + rows; ++r) captions += grid.IsNode(r);
    const int nodes = grid.NumNodes();
    const int last = grid.ColCount() - 1, end = caption + rows - 1;
    if (clear == QLatin1String("ClearRows")) {
      grid.ClearRows(caption, rows);
    } else if (clear == QLatin1String("ClearRect")) {
      grid.ClearRect(0, caption, 0, end);
    } else if (clear == QLatin1String("ClearNormalRows")) {
      grid.ClearNormalRows(caption, rows);  // no fixed columns: column 0 too
    } else if (clear == QLatin1String("ClearSelection")) {
      grid.SetSelectionRect(TGridRect{0, caption, last, end});
      grid.ClearSelection();
    } else {
      // A whole column 0: every caption shown goes (one hidden in a
      // contracted group comes back with it).
      captions = 0;
      for (int r = 0; r < grid.RowCount(); ++r) captions += grid.IsNode(r);
      grid.ClearCols(0, 1);
    }
    QCOMPARE(grid.NumNodes(), nodes - captions);
    QCOMPARE(int(grid.Walked_Node_Rows().size()), grid.NumNodes());
    QCOMPARE(Shown_Level_Fault(grid), QString());
    QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
    // The rows still hidden belong to groups that stay, and come back with
    // their levels.
    grid.ExpandAll();
    QCOMPARE(grid.NumHiddenRows(), 0);
    QCOMPARE(grid.RowCount(), 12);
    QCOMPARE(Shown_Level_Fault(grid), QString());
  }

  // A sort over rows holding captions (a caller's range) moves them as
  // SwapRows does: a caption that moves goes alone (its group keeps itself
  // only, the rows it leaves lose the group), and every row takes the
  // groups of the place it comes to. A contracted caption in the range
  // opens first. The exchanges once carried the node objects with their
  // spans and every row's level along, so groups reached over rows not
  // their own.
  void a_sort_over_captions_moves_them_alone_data() {
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("before");  // groups contracted first
    for (const char* sort : {"QuickSort", "QuickSort, one exchange at a time", "QuickSortIndexed", "SortLine"})
      for (const char* before : {"", "2", "8"}) QTest::addRow("%s, contracted %s", sort, before) << sort << before;
  }
  void a_sort_over_captions_moves_them_alone() {
    QFETCH(QString, sort);
    QFETCH(QString, before);
    TZadIrururOziz grid;
    Two_Levels(grid);
    // Keys that send the rows far from their places: r11 first, r1 last.
    for (int r = 1; r < 12; ++r) grid.SetCellEx(2, r, QStringLiteral("k%1").arg(20 - r));
    if (!before.isEmpty()) grid.ContractNode(before.toInt());
    if (sort == QLatin1String("QuickSort")) {
      grid.QuickSort(2, 1, grid.RowCount() - 1);
    } else if (sort == QLatin1String("QuickSort, one exchange at a time")) {
      // The row selection moving with the sort takes the exchanges' road.
      grid.MouseActions().SetDisjunctRowSelect(true);
      grid.Navigation().SetMoveRowOnSort(true);
      grid.QuickSort(2, 1, grid.RowCount() - 1);
    } else if (sort == QLatin1String("QuickSortIndexed")) {
      grid.SortIndexes().AddIndex(2, true);
      grid.QuickSortIndexed(1, grid.RowCount() - 1);
    } else {
      // The caption of the second group and the row before it, ascending.
      grid.SortDir = 1;
      const int caption = grid.DisplRowIndex(8);
      QVERIFY(grid.SortLine(2, caption - 1, caption));
    }
    QCOMPARE(grid.NumNodes(), 3);
    QCOMPARE(int(grid.Walked_Node_Rows().size()), 3);
    QCOMPARE(Shown_Level_Fault(grid), QString());
    QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.IsNode(r) && grid.GetCellEx(1, r) != QStringLiteral("r%1").arg(r)) QCOMPARE(grid.GetNodeSpan(r), 1);
    grid.ExpandAll();
    QCOMPARE(grid.NumHiddenRows(), 0);
    QCOMPARE(Shown_Level_Fault(grid), QString());
  }

  // Column 0's node object of a caption freed, replaced or detached by
  // any road takes its group along, as RemoveNode does: the count drops,
  // its rows (hidden ones and those past the end too) lose its level, the
  // caption's row keeps the groups around its own, and a contracted
  // group's rows come back. Each road once left the count and the levels
  // of a group no walk finds. Every road, a caption in each state.
  void a_caption_object_leaving_removes_its_group_data() {
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("caption");  // display row, once the state is made
    for (int road = 0; road < int(Object_Roads().size()); ++road) {
      const char* name = Object_Roads()[size_t(road)].Name;
      QTest::addRow("%s, outer caption", name) << road << "" << 1;
      QTest::addRow("%s, sub-caption", name) << road << "" << 2;
      QTest::addRow("%s, contracted caption", name) << road << "contract 8" << 8;
      QTest::addRow("%s, contracted sub-caption", name) << road << "contract 2" << 2;
      QTest::addRow("%s, outer caption, sub-caption contracted", name) << road << "contract 2" << 1;
      QTest::addRow("%s, contracted outer caption", name) << road << "contract 1" << 1;
      QTest::addRow("%s, a row of the group hidden", name) << road << "hide 4" << 1;
      QTest::addRow("%s, the group past the end", name) << road << "cut to 10" << 8;
      if (Object_Roads()[size_t(road)].Past)
        QTest::addRow("%s, the caption past the end", name) << road << "cut to 8" << 8;
    }
  }
  void a_caption_object_leaving_removes_its_group() {
    QFETCH(int, road);
    QFETCH(QString, state);
    QFETCH(int, caption);
    TZadIrururOziz grid;
    Two_Levels(grid);
    const QStringList how = state.split(' ');
    if (how.front() == QLatin1String("contract")) grid.ContractNode(how.back().toInt());
    if (how.front() == QLatin1String("hide")) grid.HideRow(how.back().toInt());
    if (how.front() == QLatin1String("cut")) grid.SetRowCount(how.back().toInt());
    const int nodes = grid.NumNodes();
    QCOMPARE(int(grid.Walked_Node_Rows().size()), nodes);
    Object_Roads()[size_t(road)].Run(grid, caption);
    QCOMPARE(grid.NumNodes(), nodes - 1);
    QCOMPARE(int(grid.Walked_Node_Rows().size()), grid.NumNodes());
    QCOMPARE(Shown_Level_Fault(grid), QString());
    QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
    // The rows cut and hidden come back with the levels of the groups
    // that stay.
    if (how.front() == QLatin1String("cut")) grid.SetRowCount(12);
    grid.UnHideRowsAll();
    grid.ExpandAll();
    QCOMPARE(grid.NumHiddenRows(), 0);
    QCOMPARE(grid.RowCount(), 12);
    QCOMPARE(int(grid.Walked_Node_Rows().size()), grid.NumNodes());
    QCOMPARE(Shown_Level_Fault(grid), QString());
  }

  // A cut of cells over a contracted caption and the row after it cuts
  // every column's cells of the rows it was given: the caption's rows
  // come back once all are cut. They once came back after column 0, and
  // the next columns' properties were cut from them instead.
  void a_cut_over_a_contracted_caption_cuts_the_rows_selected() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    for (int r = 1; r < 12; ++r) grid.GetCellProperties(1, r)->SetBrushColor(clRed);
    grid.ContractNode(8);  // rows 9 and 10 wait hidden; row 11 shows at 9
    grid.Navigation().SetAllowFmtClipboard(true);
    grid.SetSelectionRect(TGridRect{0, 8, 1, 9});
    grid.CutSelectionToClipboard();
    QCOMPARE(grid.NumNodes(), 2);
    QCOMPARE(grid.NumHiddenRows(), 0);
    QCOMPARE(Shown_Level_Fault(grid), QString());
    for (int r = 1; r < 12; ++r) QCOMPARE(grid.HasCellProperties(1, r), r != 8 && r != 11);
  }

  // ClearAndRemoveRows takes a caption's row as RemoveRows does, its node
  // along with the row. Its properties were once freed first: the node
  // went before the removal could see it, and the count and the levels of
  // its group stayed.
  void clear_and_remove_rows_takes_a_caption_as_remove_rows_does_data() {
    QTest::addColumn<int>("caption");
    QTest::addColumn<bool>("contract");
    QTest::addRow("outer caption") << 1 << false;
    QTest::addRow("sub-caption") << 2 << false;
    QTest::addRow("last caption") << 8 << false;
    QTest::addRow("contracted caption") << 8 << true;
  }
  void clear_and_remove_rows_takes_a_caption_as_remove_rows_does() {
    QFETCH(int, caption);
    QFETCH(bool, contract);
    TZadIrururOziz grid;
    Two_Levels(grid);
    if (contract) grid.ContractNode(caption);
    const int nodes = grid.NumNodes();
    grid.ClearAndRemoveRows(caption, 1);
    QCOMPARE(grid.NumNodes(), nodes - 1);
    QCOMPARE(int(grid.Walked_Node_Rows().size()), grid.NumNodes());
    QCOMPARE(Shown_Level_Fault(grid), QString());
    QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
    grid.ExpandAll();
    QCOMPARE(Shown_Level_Fault(grid), QString());
  }

  void remove_node_lowers_hidden_rows_too() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    grid.ContractNode(2);
    grid.RemoveNode(1);
    QVERIFY(!grid.IsNode(1));
    QCOMPARE(grid.NumNodes(), 2);
    QCOMPARE(Level(grid, 3), 0);  // row 5: rows 3 and 4 are hidden
    QCOMPARE(grid.GetNodeLevel(2), 1);
    // The inner group was contracted: its rows come back one level up.
    grid.ExpandNode(2);
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    QCOMPARE(Level(grid, 3), 1);
    QCOMPARE(Level(grid, 4), 1);
  }

  void child_row_in_and_out_restores_the_groups() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    grid.ContractNode(8);  // hidden rows below stay in step
    QWidget stays(grid.viewport()), goes(grid.viewport());
    grid.ControlList().AddControl(1, 4, &stays);
    grid.InsertChildRow(3, 1);
    QCOMPARE(grid.GetCellEx(1, 4), QString());
    QCOMPARE(Level(grid, 4), 2);
    QCOMPARE(grid.GetNodeSpan(2), 4);
    QCOMPARE(grid.GetNodeSpan(1), 7);
    QCOMPARE(grid.GetSubNodeCount(2), 1);
    QCOMPARE(grid.GetSubNodeCount(1), 1);
    QCOMPARE(grid.ControlList().GetControl(0)->Y(), 5);
    grid.SetCellEx(1, 4, "new");
    grid.ControlList().AddControl(1, 4, &goes);

    grid.RemoveChildRow(4);
    QCOMPARE(grid.GetNodeSpan(2), 3);
    QCOMPARE(grid.GetNodeSpan(1), 6);
    QCOMPARE(grid.GetSubNodeCount(2), 0);
    QCOMPARE(grid.GetSubNodeCount(1), 0);
    QCOMPARE(grid.ControlList().Count(), 1);
    QCOMPARE(grid.ControlList().GetControl(0)->Control(), static_cast<QObject*>(&stays));
    QCOMPARE(grid.ControlList().GetControl(0)->Y(), 4);
    QVERIFY(goes.isHidden());
    grid.ExpandNode(8);
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  }

  void child_row_below_a_node_row_takes_its_cells() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    grid.SetCellEx(2, 2, "inner total");
    grid.SetObjectEx(2, 2, 77);
    grid.ContractNode(2);
    grid.InsertChildRow(2, 0);
    QVERIFY(!grid.GetNodeState(2));
    QCOMPARE(grid.GetCellEx(1, 3), QString("r2"));
    QCOMPARE(grid.GetCellEx(2, 3), QString("inner total"));
    QCOMPARE(grid.GetObjectEx(2, 3), quintptr(77));
    QCOMPARE(grid.GetCellEx(1, 2), QString());
    QCOMPARE(grid.GetObjectEx(2, 2), quintptr(0));
    QVERIFY(grid.IsNode(2));
    QCOMPARE(Level(grid, 3), 2);
    QCOMPARE(grid.GetNodeSpan(2), 4);
    QCOMPARE(grid.GetNodeSpan(1), 7);
    QCOMPARE(Shown(grid).mid(3), Names({3, 4, 5, 6, 7, 8, 9, 10, 11}));
  }

  void normal_rows_keep_hidden_rows_in_step() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    grid.ContractNode(8);
    grid.InsertNormalRow(7);
    grid.SetCellEx(1, 7, "plain");
    grid.ExpandNode(9);  // the group of r8 is real row 9 now
    QCOMPARE(Shown(grid), QStringList({"r1", "r2", "r3", "r4", "r5", "r6", "plain", "r7", "r8", "r9", "r10", "r11"}));
    grid.ContractNode(9);
    grid.RemoveNormalRow(7);
    grid.ExpandNode(8);
    QCOMPARE(Shown(grid), Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  }

  void tree_shapes() {
    TZadIrururOziz grid;
    Two_Levels(grid);
    QCOMPARE(grid.GetNodeSpanType(1), 0);
    QCOMPARE(grid.GetNodeSpanType(3), 2);  // the next row is as deep
    QCOMPARE(grid.GetNodeSpanType(6), 1);  // the next row is shallower
    QCOMPARE(grid.IsLastGroupRow(4), 1);
    QCOMPARE(grid.IsLastGroupRow(3), 2);
    QCOMPARE(grid.IsLastGroupRow(10), 1);
    QCOMPARE(grid.IsLastGroupRow(0, 7), 7);
    grid.ContractNode(8);
    QCOMPARE(grid.IsLastGroupRow(8), 2);
  }

  void node_glyph_hit_test_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("inside");
    QTest::newRow("xp left margin") << int(cnXP) << 1 << 4 << false;
    QTest::newRow("xp first pixel") << int(cnXP) << 1 << 5 << true;
    QTest::newRow("xp last pixel") << int(cnXP) << 1 << 15 << true;
    QTest::newRow("xp right edge") << int(cnXP) << 1 << 16 << false;
    QTest::newRow("xp level 2 in") << int(cnXP) << 2 << 17 << true;
    QTest::newRow("xp level 2 left") << int(cnXP) << 2 << 16 << false;
    QTest::newRow("xp level 2 right") << int(cnXP) << 2 << 28 << false;
    QTest::newRow("flat like xp") << int(cnFlat) << 1 << 5 << true;
    QTest::newRow("3d no margin") << int(cn3D) << 1 << 1 << true;
    QTest::newRow("3d at 0") << int(cn3D) << 1 << 0 << false;
    QTest::newRow("3d wide") << int(cn3D) << 1 << 17 << true;
    QTest::newRow("3d past") << int(cn3D) << 1 << 18 << false;
    QTest::newRow("leaf margin") << int(cnLeaf) << 1 << 2 << false;
    QTest::newRow("leaf in") << int(cnLeaf) << 1 << 3 << true;
    QTest::newRow("leaf wide") << int(cnLeaf) << 1 << 19 << true;
    QTest::newRow("leaf past") << int(cnLeaf) << 1 << 20 << false;
    QTest::newRow("glyph without pictures") << int(cnGlyph) << 1 << 1 << true;
    QTest::newRow("glyph without pictures past") << int(cnGlyph) << 1 << 12 << false;
  }

  void node_glyph_hit_test() {
    QFETCH(int, type);
    QFETCH(int, level);
    QFETCH(int, x);
    QFETCH(bool, inside);
    TZadIrururOziz grid;
    Fill(grid, 6);
    grid.AddNode(1, 4);
    if (level == 2) grid.AddNode(2, 2);
    const int row = level == 2 ? 2 : 1;
    grid.CellNode().SetNodeType(TNodeType(type));
    QCOMPARE(grid.IsInNodeGlyph(row, x), inside);
    grid.MouseActions().SetPreciseNodeClick(false);
    QVERIFY(grid.IsInNodeGlyph(row, x));
  }

  void node_glyph_hit_test_with_pictures_and_right_to_left() {
    TZadIrururOziz grid;
    Fill(grid, 4);
    grid.AddNode(1, 2);
    grid.CellNode().SetNodeType(cnGlyph);
    QImage glyph(10, 10, QImage::Format_RGB32);
    glyph.fill(Qt::blue);
    grid.CellNode().SetExpandGlyph(glyph);
    QVERIFY(!grid.IsInNodeGlyph(1, 2));
    QVERIFY(grid.IsInNodeGlyph(1, 3));
    QVERIFY(grid.IsInNodeGlyph(1, 16));
    QVERIFY(!grid.IsInNodeGlyph(1, 17));

    grid.CellNode().SetNodeType(cnXP);
    grid.setLayoutDirection(Qt::RightToLeft);
    grid.resize(300, 300);  // every row fits: no scroll bar counts
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int w = grid.width();
    QVERIFY(!grid.IsInNodeGlyph(1, w - 12 - 4 - 3));
    QVERIFY(grid.IsInNodeGlyph(1, w - 12 - 4 - 2));
    QVERIFY(grid.IsInNodeGlyph(1, w - 1));
    QVERIFY(!grid.IsInNodeGlyph(1, w));
  }
};

QTEST_MAIN(GridNodesTest)
#include "grid_nodes_test.moc"
