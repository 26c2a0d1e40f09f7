// A merged block keeps covering the same cells through row and column
// operations: it widens over lines put in inside it, narrows when lines
// leave it (its first remaining cell the base when the base's line left),
// moves with its lines, ends at the grid's edge after a cut, and goes
// (counting down as a split) when all its lines leave. The same holds for
// a block in a row hidden by hand or filtered out, and for a grouping
// caption merged to the last column while hidden. A table of cases first,
// then random sequences against a model that knows each cell by its text.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

struct Block {
  int Left, Top, Right, Bottom;
};

// Cells c<col>r<row> under a fixed row and column.
void Fill(TZadIrururOziz& grid, int Cols, int Rows) {
  grid.SetColCount(Cols);
  grid.SetRowCount(Rows);
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) grid.SetGridCell(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
}

// Every cell of the grid against the blocks expected (and no other merge).
QString Check_Blocks(TZadIrururOziz& grid, const std::vector<Block>& Blocks) {
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.TotalColCount(); ++c) {
      const Block* in = nullptr;
      for (const Block& b : Blocks)
        if (c >= b.Left && c <= b.Right && r >= b.Top && r <= b.Bottom) in = &b;
      const QString at = QStringLiteral("(%1,%2)").arg(c).arg(r);
      if (!in) {
        if (grid.IsMergedCell(c, r)) return at + " merged";
        continue;
      }
      if (in->Left == in->Right && in->Top == in->Bottom) continue;
      if (grid.BaseCell(c, r) != QPoint(in->Left, in->Top))
        return at + QStringLiteral(" base (%1,%2)").arg(grid.BaseCell(c, r).x()).arg(grid.BaseCell(c, r).y());
      if (grid.CellSpan(c, r) != QPoint(in->Right - in->Left, in->Bottom - in->Top))
        return at + QStringLiteral(" span (%1,%2)").arg(grid.CellSpan(c, r).x()).arg(grid.CellSpan(c, r).y());
    }
  return QString();
}

using Steps = std::function<void(TZadIrururOziz&)>;

// 12 rows under a fixed row 0, 7 columns: cell (c, r) = "K<c>i<r>", column
// 6 a key k<r % 3>, column 3 of the rows r % 3 = 0 "F<r>".
QString Meet_Text(int c, int r) {
  if (c == 6) return QStringLiteral("k%1").arg(r % 3);
  if (c == 3 && r % 3 == 0) return QStringLiteral("F%1").arg(r);
  return QStringLiteral("K%1i%2").arg(c).arg(r);
}

void Meet_Fill(TZadIrururOziz& grid) {
  grid.SetColCount(7);
  grid.SetRowCount(12);
  grid.SetFixedRows(1);
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 7; ++c) grid.SetGridCell(c, r, Meet_Text(c, r));
}

void Meet_Filter_Out(TZadIrururOziz& grid, int Key) {
  grid.Filter().Clear();
  TFilterData* condition = grid.Filter().Add();
  condition->SetColumn(6);
  condition->SetCondition(QStringLiteral("!k%1").arg(Key));
  grid.SetFilterActive(true);
}

// Every merged cell names a base whose block holds it, and every cell of
// that block names the same base; answers the blocks' sizes (w, h).
QString Check_Shape(TZadIrururOziz& grid, std::vector<QPoint>& Sizes) {
  std::vector<QPoint> bases;
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.TotalColCount(); ++c) {
      if (!grid.IsMergedCell(c, r)) continue;
      const QPoint base = grid.BaseCell(c, r), span = grid.CellSpan(c, r);
      const QString at = QStringLiteral("(%1,%2) base (%3,%4)").arg(c).arg(r).arg(base.x()).arg(base.y());
      if (!grid.IsBaseCell(base.x(), base.y()) || !grid.IsMergedCell(base.x(), base.y()))
        return at + " is no merged base";
      if (c < base.x() || r < base.y() || c > base.x() + span.x() || r > base.y() + span.y())
        return at + " outside its block";
      if (base.x() + span.x() >= grid.TotalColCount() || base.y() + span.y() >= grid.RowCount())
        return at + " block past the grid";
      for (int i = base.x(); i <= base.x() + span.x(); ++i)
        for (int j = base.y(); j <= base.y() + span.y(); ++j)
          if (grid.BaseCell(i, j) != base || !grid.IsMergedCell(i, j))
            return at + QStringLiteral(": (%1,%2) of its block names another").arg(i).arg(j);
      if (std::find(bases.begin(), bases.end(), base) == bases.end()) {
        bases.push_back(base);
        Sizes.push_back(QPoint(span.x() + 1, span.y() + 1));
      }
    }
  return QString();
}

}  // namespace

Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(std::vector<Block>)
Q_DECLARE_METATYPE(std::vector<QPoint>)
using Cell_Texts = std::map<std::pair<int, int>, QString>;  // (column, row) as filled: the text it holds now
Q_DECLARE_METATYPE(Cell_Texts)

class Grid_Merged_Blocks_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void block_follows_its_lines_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<std::vector<Block>>("blocks");
    QTest::addColumn<QString>("shown");  // the block's text afterwards
    QTest::addColumn<int>("merges");
    // 8 columns, 6 rows; the block covers columns 2..4 of rows 1..2.
    auto row = [](const char* name, Steps steps, std::vector<Block> blocks, const char* shown, int merges) {
      QTest::newRow(name) << steps << blocks << QString::fromLatin1(shown) << merges;
    };
    row(
        "InsertCols inside", [](TZadIrururOziz& g) { g.InsertCols(3, 1); }, {{2, 1, 5, 2}}, "c2r1", 1);
    row(
        "InsertCols at its first column", [](TZadIrururOziz& g) { g.InsertCols(2, 2); }, {{4, 1, 6, 2}}, "c2r1", 1);
    row(
        "RemoveCols inside", [](TZadIrururOziz& g) { g.RemoveCols(3, 1); }, {{2, 1, 3, 2}}, "c2r1", 1);
    row(
        "RemoveCols of its base column", [](TZadIrururOziz& g) { g.RemoveCols(2, 1); }, {{2, 1, 3, 2}}, "c3r1", 1);
    row(
        "RemoveCols over its right edge", [](TZadIrururOziz& g) { g.RemoveCols(4, 2); }, {{2, 1, 3, 2}}, "c2r1", 1);
    row(
        "RemoveCols of all its columns", [](TZadIrururOziz& g) { g.RemoveCols(2, 3); }, {}, "", 0);
    row(
        "MoveColumn out of it", [](TZadIrururOziz& g) { g.MoveColumn(3, 6); }, {{2, 1, 3, 2}}, "c2r1", 1);
    row(
        "MoveColumn of its base out", [](TZadIrururOziz& g) { g.MoveColumn(2, 6); }, {{2, 1, 3, 2}}, "c3r1", 1);
    row(
        "MoveColumn into it", [](TZadIrururOziz& g) { g.MoveColumn(6, 3); }, {{2, 1, 5, 2}}, "c2r1", 1);
    row(
        "MoveColumn within it", [](TZadIrururOziz& g) { g.MoveColumn(3, 4); }, {{2, 1, 4, 2}}, "c2r1", 1);
    row(
        "SwapColumns with one outside", [](TZadIrururOziz& g) { g.SwapColumns(3, 6); }, {{2, 1, 4, 2}}, "c2r1", 1);
    row(
        "ColCount cut through it", [](TZadIrururOziz& g) { g.SetColCount(4); }, {{2, 1, 3, 2}}, "c2r1", 1);
    row(
        "ColCount cut and grown back",
        [](TZadIrururOziz& g) {
          g.SetColCount(4);
          g.SetColCount(8);
        },
        {{2, 1, 3, 2}}, "c2r1", 1);
    row(
        "InsertRows inside", [](TZadIrururOziz& g) { g.InsertRows(2, 1, true); }, {{2, 1, 4, 3}}, "c2r1", 1);
    row(
        "RemoveRows of its base row", [](TZadIrururOziz& g) { g.RemoveRows(1, 1); }, {{2, 1, 4, 1}}, "c2r2", 1);
    row(
        "RemoveRows of all its rows", [](TZadIrururOziz& g) { g.RemoveRows(1, 2); }, {}, "", 0);
    row(
        "ClearAndRemoveRows of its last row", [](TZadIrururOziz& g) { g.ClearAndRemoveRows(2, 1); }, {{2, 1, 4, 1}},
        "c2r1", 1);
    row(
        "MoveRow out of it", [](TZadIrururOziz& g) { g.MoveRow(2, 4); }, {{2, 1, 4, 1}}, "c2r1", 1);
    row(
        "MoveRow into it", [](TZadIrururOziz& g) { g.MoveRow(4, 2); }, {{2, 1, 4, 3}}, "c2r1", 1);
    row(
        "MoveRows of the whole block", [](TZadIrururOziz& g) { g.MoveRows(1, 5, 2); }, {{2, 3, 4, 4}}, "c2r1", 1);
    row(
        "SwapRows with one outside", [](TZadIrururOziz& g) { g.SwapRows(2, 4); }, {{2, 1, 4, 2}}, "c2r1", 1);
    row(
        "RowCount cut through it", [](TZadIrururOziz& g) { g.SetRowCount(2); }, {{2, 1, 4, 1}}, "c2r1", 1);
  }

  void block_follows_its_lines() {
    QFETCH(Steps, steps);
    QFETCH(std::vector<Block>, blocks);
    QFETCH(QString, shown);
    QFETCH(int, merges);
    TZadIrururOziz grid;
    Fill(grid, 8, 6);
    grid.MergeCells(2, 1, 3, 2);
    steps(grid);
    QCOMPARE(Check_Blocks(grid, blocks), QString());
    if (!blocks.empty()) QCOMPARE(grid.GetCellEx(blocks[0].Right, blocks[0].Bottom), shown);
    QCOMPARE(grid.MergeCount(), merges);
  }


  // A block meets the other features' operations: filters, nodes, hidden
  // rows, cell swaps, splits, undo, sub-groups and one-column sorts. After
  // the steps every cell holds its own text by its row and column (row by
  // column 0, column by the order given), each block is a full rectangle
  // of cells naming its base, and MergeCount counts the blocks left.
  void block_meets_other_features_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QList<int>>("columns");   // the filled column at each place, -1 a new one
    QTest::addColumn<std::vector<Block>>("blocks");  // exact places, or
    QTest::addColumn<std::vector<QPoint>>("sizes");  // only the blocks' sizes when no places are given
    QTest::addColumn<int>("merges");
    QTest::addColumn<Cell_Texts>("texts");  // cells whose text came from another
    QTest::addColumn<int>("sorted");        // a column sorted alone, checked against a grid without blocks
    const QList<int> same = {0, 1, 2, 3, 4, 5, 6};
    auto row = [](const char* name, Steps steps, QList<int> columns, std::vector<Block> blocks,
                  std::vector<QPoint> sizes, int merges, Cell_Texts texts = {}, int sorted = -1) {
      QTest::newRow(name) << steps << columns << blocks << sizes << merges << texts << sorted;
    };
    row(
        "filter holds a block's only row while a column goes in",
        [](TZadIrururOziz& g) {
          g.MergeCells(3, 5, 3, 3);
          g.MoveRows(6, 11, 2);
          Meet_Filter_Out(g, 2);
          g.InsertCols(5, 1);
          g.SetFilterActive(false);
        },
        {0, 1, 2, 3, 4, -1, 5, 6}, {{3, 5, 6, 5}}, {}, 1);
    row(
        "contracted node holds a block while a column moves out",
        [](TZadIrururOziz& g) {
          g.MergeCells(1, 5, 2, 3);
          g.AddNode(4, 4);
          g.ContractNode(4);
          g.MoveColumn(2, 4);
          g.ExpandNode(4);
        },
        {0, 1, 3, 4, 2, 5, 6}, {{1, 5, 1, 7}}, {}, 1);
    row(
        "hidden row left behind by a move of the block's shown rows",
        [](TZadIrururOziz& g) {
          g.MergeCells(2, 2, 1, 3);
          g.HideRow(3);
          g.MoveRows(2, 10, 2);
          g.UnHideRowsAll();
        },
        same, {}, {}, 0);
    row(
        "SwapCells of a block's base",
        [](TZadIrururOziz& g) {
          g.MergeCells(2, 2, 2, 2);
          g.SwapCells(TGridCoord{2, 2}, TGridCoord{2, 8});
        },
        same, {{2, 2, 3, 3}}, {}, 1, {{{2, 2}, "K2i8"}, {{2, 8}, "K2i2"}});
    row(
        "SwapCells of a block's covered cell",
        [](TZadIrururOziz& g) {
          g.MergeCells(2, 2, 2, 2);
          g.SwapCells(TGridCoord{3, 3}, TGridCoord{5, 9});
        },
        same, {{2, 2, 3, 3}}, {}, 1, {{{3, 3}, "K5i9"}, {{5, 9}, "F3"}});
    row(
        "SwapCells of a block's only shown cell while filtered",
        [](TZadIrururOziz& g) {
          g.MergeCells(2, 3, 1, 2);
          Meet_Filter_Out(g, 1);
          g.SwapCells(TGridCoord{2, 2}, TGridCoord{2, 6});  // rows 3 and 9
          g.SetFilterActive(false);
        },
        same, {{2, 3, 2, 4}}, {}, 1, {{{2, 3}, "K2i9"}, {{2, 9}, "K2i3"}});
    row(
        "SplitCells of a block narrowed to one row, then RemoveRows",
        [](TZadIrururOziz& g) {
          g.MergeCells(1, 4, 1, 2);
          g.MoveRows(5, 9, 1);
          g.SplitCells(1, 4);
          g.RemoveRows(4, 1);
        },
        same, {}, {}, 0);
    row(
        "SplitCells of a block narrowed to one column, then RemoveCols",
        [](TZadIrururOziz& g) {
          g.MergeCells(1, 4, 2, 1);
          g.MoveColumn(2, 5);
          g.SplitCells(1, 4);
          g.RemoveCols(1, 1);
        },
        {0, 3, 4, 5, 2, 6}, {}, {}, 0);
    row(
        "Undo of an edit made before a block covered it",
        [](TZadIrururOziz& g) {
          auto* undo = new TZadGridUndoRedo(&g);
          g.SetUndoRedo(undo);
          undo->RegisterChange(5, 10, g.GetCellEx(5, 10), QStringLiteral("E"));
          g.SetCellEx(5, 10, QStringLiteral("E"));
          g.MergeCells(5, 9, 1, 2);
          undo->Undo();
        },
        same, {{5, 9, 5, 10}}, {}, 1);
    row(
        "Redo of an edit made before a block covered it",
        [](TZadIrururOziz& g) {
          auto* undo = new TZadGridUndoRedo(&g);
          g.SetUndoRedo(undo);
          undo->RegisterChange(5, 10, g.GetCellEx(5, 10), QStringLiteral("E"));
          g.SetCellEx(5, 10, QStringLiteral("E"));
          g.MergeCells(5, 9, 1, 2);
          undo->Undo();
          undo->Redo();
        },
        same, {{5, 9, 5, 10}}, {}, 1, {{{5, 10}, "E"}});
    row(
        "SubGroup and SubUnGroup over a block",
        [](TZadIrururOziz& g) {
          g.Group(6);
          g.MergeCells(1, 3, 2, 2);
          g.SubGroup(2);
          g.SubUnGroup(2);
          g.UnGroup();
        },
        same, {}, {QPoint(2, 2)}, 1);
    row(
        "SubGroup of the column of a block's base",
        [](TZadIrururOziz& g) {
          g.Group(6);
          g.MergeCells(2, 3, 2, 2);
          g.SubGroup(2);
          g.SubUnGroup(2);
          g.UnGroup();
        },
        same, {}, {QPoint(2, 2)}, 1);
    row(
        "SubGroup of a covered column of a block made before Group",
        [](TZadIrururOziz& g) {
          g.MergeCells(1, 4, 3, 1);
          g.Group(6);
          g.SubGroup(3);
          g.SubUnGroup(3);
          g.UnGroup();
        },
        same, {}, {QPoint(3, 1)}, 1);
    row(
        "sort puts a hidden row between a block's rows",
        [](TZadIrururOziz& g) {
          g.MergeCells(2, 3, 3, 2);
          g.HideRow(6);
          g.Sort(0, sdDescending);
          g.UnHideRowsAll();
        },
        same, {}, {}, 0);
    row(
        "MoveRows of a block's last row onto its own place",
        [](TZadIrururOziz& g) {
          g.MergeCells(2, 8, 3, 3);
          g.MoveRows(10, 11, 2);  // rows 10..11 past the end: cut back to where they stand
        },
        same, {{2, 8, 4, 10}}, {}, 1);
    row(
        "SwapColumns while the block's first row is hidden",
        [](TZadIrururOziz& g) {
          g.MergeCells(4, 6, 1, 3);
          g.HideRows(5, 6);
          g.SwapColumns(4, 3);
          g.UnHideRowsAll();
        },
        {0, 1, 2, 4, 3, 5, 6}, {{3, 6, 3, 8}}, {}, 1);
    row(
        "RemoveCols of a block's columns while a row of it is hidden",
        [](TZadIrururOziz& g) {
          g.MergeCells(1, 9, 2, 2);
          g.HideRow(9);
          g.RemoveCols(1, 2);
        },
        {0, 3, 4, 5, 6}, {}, {}, 0);
    row(
        "a block a cut took whole comes back in two growths",
        [](TZadIrururOziz& g) {
          g.MergeCells(1, 11, 2, 2);
          g.SetRowCount(11);
          g.SetRowCount(12);
        },
        same, {{1, 11, 2, 11}}, {}, 1);
    row(
        "single-column sort over a block",
        [](TZadIrururOziz& g) {
          g.MergeCells(1, 5, 2, 2);
          g.SortSettings().SingleColumn = true;
          g.Sort(2, sdAscending);
        },
        same, {}, {}, 0, {}, 2);
  }

  void block_meets_other_features() {
    QFETCH(Steps, steps);
    QFETCH(QList<int>, columns);
    QFETCH(std::vector<Block>, blocks);
    QFETCH(std::vector<QPoint>, sizes);
    QFETCH(int, merges);
    QFETCH(Cell_Texts, texts);
    QFETCH(int, sorted);
    TZadIrururOziz grid;
    Meet_Fill(grid);
    steps(grid);
    QCOMPARE(grid.TotalColCount(), int(columns.size()));
    // The rows by column 0, each cell by its row and column.
    std::vector<int> ids;
    for (int r = 0; r < grid.RowCount(); ++r) {
      const QString name = grid.GetGridCell(0, r);
      QVERIFY2(name.startsWith(QLatin1String("K0i")), qPrintable(QStringLiteral("row %1 is %2").arg(r).arg(name)));
      ids.push_back(name.mid(3).toInt());
      for (int c = 0; c < columns.size(); ++c) {
        if (columns[c] == sorted && sorted >= 0) continue;
        const auto given = texts.find({columns[c], ids.back()});
        const QString want =
            columns[c] < 0 ? QString() : given != texts.end() ? given->second : Meet_Text(columns[c], ids.back());
        QCOMPARE(grid.GetGridCell(c, r), want);
      }
    }
    if (sorted >= 0) {
      TZadIrururOziz twin;
      Meet_Fill(twin);
      twin.SortSettings().SingleColumn = true;
      twin.Sort(sorted, sdAscending);
      for (int r = 0; r < 12; ++r) QCOMPARE(grid.GetCellEx(sorted, r), twin.GetCellEx(sorted, r));
    }
    std::vector<QPoint> found;
    QCOMPARE(Check_Shape(grid, found), QString());
    if (!blocks.empty() || sizes.empty()) {
      QCOMPARE(Check_Blocks(grid, blocks), QString());
    } else {
      std::sort(found.begin(), found.end(), [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
      QCOMPARE(found, sizes);
    }
    QCOMPARE(grid.MergeCount(), merges);
  }

  // A one-column sort moves the column's texts and leaves the blocks' marks
  // where they stand: every block over the column ends first, also one
  // narrowed to one cell and one that shows one cell while its other rows
  // are out of the grid (which brings the block back whole otherwise). A
  // block wholly out of the grid is no part of the sort.
  void one_column_sort_ends_one_cell_blocks_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("merges");  // before the rows come back
    QTest::addColumn<int>("merges_back");
    QTest::newRow("a block narrowed to one cell by a row moved away")
        << Steps([](TZadIrururOziz& g) {
             g.MergeCells(2, 4, 1, 2);
             g.MoveRows(5, 9, 1);
           })
        << 0 << 0;
    QTest::newRow("a block showing one cell while its other row is filtered out")
        << Steps([](TZadIrururOziz& g) {
             g.MergeCells(2, 3, 1, 2);  // rows 3 (k0) and 4 (k1)
             Meet_Filter_Out(g, 1);
           })
        << 0 << 0;
    QTest::newRow("a block wholly filtered out stays")
        << Steps([](TZadIrururOziz& g) {
             g.MergeCells(2, 4, 2, 1);  // row 4 (k1)
             Meet_Filter_Out(g, 1);
           })
        << 1 << 1;
  }

  void one_column_sort_ends_one_cell_blocks() {
    QFETCH(Steps, steps);
    QFETCH(int, merges);
    QFETCH(int, merges_back);
    TZadIrururOziz grid;
    Meet_Fill(grid);
    steps(grid);
    grid.SortSettings().SingleColumn = true;
    grid.Sort(2, sdAscending);
    QCOMPARE(grid.MergeCount(), merges);
    if (grid.FilterActive()) grid.SetFilterActive(false);
    QCOMPARE(grid.MergeCount(), merges_back);
    std::vector<QPoint> found;
    QCOMPARE(Check_Shape(grid, found), QString());
    QCOMPARE(int(found.size()), merges_back);
  }

  void hidden_row_block_follows_columns_data() {
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("right");  // the block's last column once shown again
    auto row = [](const char* name, bool filtered, Steps steps, int right) {
      QTest::newRow(name) << filtered << steps << right;
    };
    for (bool filtered : {false, true}) {
      const QByteArray how = filtered ? "filtered: " : "hidden: ";
      row(
          how + "InsertCols inside", filtered, [](TZadIrururOziz& g) { g.InsertCols(3, 1); }, 5);
      row(
          how + "RemoveCols inside", filtered, [](TZadIrururOziz& g) { g.RemoveCols(3, 1); }, 3);
      row(
          how + "MoveColumn into it", filtered, [](TZadIrururOziz& g) { g.MoveColumn(6, 3); }, 5);
      row(
          how + "MoveColumn out of it", filtered, [](TZadIrururOziz& g) { g.MoveColumn(3, 6); }, 3);
    }
  }

  void hidden_row_block_follows_columns() {
    // Row 3's block covers columns 2..4 while the row is out of the grid.
    QFETCH(bool, filtered);
    QFETCH(Steps, steps);
    QFETCH(int, right);
    TZadIrururOziz grid;
    Fill(grid, 8, 6);
    grid.MergeCells(2, 3, 3, 1);
    if (filtered) {
      TFilterData* condition = grid.Filter().Add();
      condition->SetColumn(1);
      condition->SetCondition(QStringLiteral("!c1r3"));
      grid.SetFilterActive(true);
    } else {
      grid.HideRow(3);
    }
    steps(grid);
    if (filtered)
      grid.SetFilterActive(false);
    else
      grid.UnHideRowsAll();
    QCOMPARE(Check_Blocks(grid, {{2, 3, right, 3}}), QString());
    QCOMPARE(grid.GetCellEx(right, 3), QStringLiteral("c2r3"));
  }

  void hidden_caption_is_merged_to_the_last_column_data() {
    QTest::addColumn<Steps>("steps");
    QTest::newRow("RemoveCols of column 1") << Steps([](TZadIrururOziz& g) { g.RemoveCols(1, 1); });
    QTest::newRow("InsertCols at the end") << Steps([](TZadIrururOziz& g) { g.InsertCols(g.ColCount(), 1); });
    QTest::newRow("MoveColumn onto column 1") << Steps([](TZadIrururOziz& g) { g.MoveColumn(3, 1); });
  }

  void hidden_caption_is_merged_to_the_last_column() {
    // A caption hidden by hand keeps its merge from the value's column to
    // the last, as the shown captions do.
    QFETCH(Steps, steps);
    TZadIrururOziz grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    grid.SetFixedCols(1);
    const QStringList keys = {"A", "A", "B", "B"};
    for (int r = 1; r <= 4; ++r) {
      grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      grid.SetCellEx(2, r, QStringLiteral("v%1").arg(r));
      grid.SetCellEx(3, r, keys[r - 1]);
      grid.SetCellEx(4, r, QStringLiteral("x%1").arg(r));
    }
    grid.Grouping().SetMergeHeader(true);
    grid.Group(3);
    const int caption = grid.FixedRows();
    QVERIFY(grid.IsNode(caption));
    grid.HideRow(grid.RealRowIndex(caption));
    steps(grid);
    grid.UnHideRowsAll();
    QVERIFY(grid.IsNode(caption));
    QCOMPARE(grid.GetCellEx(1, caption), QStringLiteral("A"));
    const int last = grid.ColCount() - 1;
    for (int c = 1; c <= last; ++c) QCOMPARE(grid.BaseCell(c, caption), QPoint(1, caption));
    QCOMPARE(grid.CellSpan(1, caption), QPoint(last - 1, 0));
    // Each caption's merge was made again, never made twice.
    grid.UnGroup();
    QCOMPARE(grid.MergeCount(), 0);
  }

  void display_column_lists_follow_their_columns_data() {
    // Columns 0..5 with widths 40, 41, .. 45 (the HTML export's own widths
    // 60, 61, ..): each list keeps each width with its column.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QList<int>>("order");  // the old column at each place, -1 a new one
    QTest::newRow("InsertCols") << Steps([](TZadIrururOziz& g) { g.InsertCols(2, 1); })
                                << QList<int>{0, 1, -1, 2, 3, 4, 5};
    QTest::newRow("RemoveCols") << Steps([](TZadIrururOziz& g) { g.RemoveCols(1, 2); }) << QList<int>{0, 3, 4, 5};
    QTest::newRow("MoveColumn") << Steps([](TZadIrururOziz& g) { g.MoveColumn(1, 4); }) << QList<int>{0, 2, 3, 4, 1, 5};
    QTest::newRow("SwapColumns") << Steps([](TZadIrururOziz& g) { g.SwapColumns(1, 5); })
                                 << QList<int>{0, 5, 2, 3, 4, 1};
  }

  void display_column_lists_follow_their_columns() {
    QFETCH(Steps, steps);
    QFETCH(QList<int>, order);
    TZadIrururOziz grid;
    Fill(grid, 6, 3);
    for (int c = 0; c < 6; ++c) {
      grid.SetColWidths(c, 40 + c);
      grid.HTMLSettings().ColWidths().Add(60 + c);
      // Texts of different lengths: each column prints at a width of its own.
      grid.SetCellEx(c, 1, QString(2 + 3 * c, QLatin1Char('w')));
    }
    QImage page(800, 1100, QImage::Format_RGB32);
    {
      QPainter painter(&page);
      grid.PrintPreview(painter, TRect{0, 0, 800, 1100});
    }
    std::vector<int> printed;
    for (int c = 0; c < 6; ++c) printed.push_back(grid.PrintColWidth(c));
    QVERIFY(printed[1] > 0 && printed[1] != printed[4]);
    grid.Zoom(3);
    steps(grid);
    grid.Zoom(-3);
    QCOMPARE(grid.ColCount(), int(order.size()));
    for (int c = 0; c < order.size(); ++c) {
      const int was = order[c];
      QCOMPARE(grid.ColWidths(c), was < 0 ? grid.DefaultColWidth() : 40 + was);
      QCOMPARE(grid.HTMLSettings().ColWidths().Count() > c ? grid.HTMLSettings().ColWidths().GetInteger(c) : 0,
               was < 0 ? 0 : 60 + was);
      QCOMPARE(grid.PrintColWidth(c), was < 0 ? 0 : printed[size_t(was)]);
    }
  }

  void column_selection_follows_past_a_hidden_column() {
    TZadIrururOziz grid;
    Fill(grid, 6, 3);
    grid.MouseActions().SetDisjunctColSelect(true);
    grid.HideColumn(2);
    grid.SetColSelect(1, true);  // real 1
    grid.SetColSelect(3, true);  // real 4
    grid.MoveColumn(1, 3);       // real 1 goes to real 4, real 4 to 3: displays 3 and 2
    QVERIFY(!grid.ColSelect(1));
    QVERIFY(grid.ColSelect(2));
    QVERIFY(grid.ColSelect(3));
    QVERIFY(!grid.ColSelect(4));
  }

  void random_operations_keep_blocks_over_their_cells() {
    // The model knows each line by the texts its cells were given and keeps
    // each block as the lines it covers. A swap, or a line moved within the
    // block, leaves the block on its places, but a block in one of the two
    // swapped lines alone goes with it; otherwise the block runs from
    // the first to the last of its lines that stay (a line moved out does
    // not), taking in whatever stands between (a line put in or moved in).
    // A block's base shows its first cell's text.
    std::mt19937 random(141);
    for (int sequence = 0; sequence < 400; ++sequence) {
      TZadIrururOziz grid;
      // Rows enough that a row operation far from a block leaves it alone.
      Fill(grid, 9, 30);
      std::vector<int> cols(9), rows(30);  // line ids in grid order
      for (int i = 0; i < 30; ++i) rows[size_t(i)] = i;
      for (int i = 0; i < 9; ++i) cols[size_t(i)] = i;
      int next_id = 100;
      struct Model_Block {
        std::vector<int> cols, rows;  // ids, in grid order
        bool wide = false;            // merged over more than one cell
      };
      std::vector<Model_Block> blocks;
      const auto put = [&](int c, int r, int w, int h) {
        grid.MergeCells(c, r, w, h);
        blocks.push_back(Model_Block{std::vector<int>(cols.begin() + c, cols.begin() + c + w),
                                     std::vector<int>(rows.begin() + r, rows.begin() + r + h), w * h > 1});
      };
      put(1, 1, 3, 2);
      put(5, 4, 2, 3);
      put(7, 7, 1, 1);
      put(2, 14, 2, 4);
      put(6, 26, 3, 2);
      QString steps;
      for (int step = 0; step < 8; ++step) {
        const bool on_cols = random() % 2;
        std::vector<int>& lines = on_cols ? cols : rows;
        const std::vector<int> before = lines;
        const int n = int(lines.size());
        const int kind = int(random() % 4);
        const int a = 1 + int(random() % unsigned(n - 1)), b = 1 + int(random() % unsigned(n - 1));
        const QString what = on_cols ? QStringLiteral("col") : QStringLiteral("row");
        int moved = -1, removed = -1;
        if (kind == 0) {
          lines.insert(lines.begin() + a, next_id++);
          on_cols ? grid.InsertCols(a, 1) : grid.InsertRows(a, 1, true);
          steps += QStringLiteral("%1 insert %2; ").arg(what).arg(a);
        } else if (kind == 1 && n > 4) {
          removed = lines[size_t(a)];
          lines.erase(lines.begin() + a);
          on_cols ? grid.RemoveCols(a, 1) : grid.RemoveRows(a, 1);
          steps += QStringLiteral("%1 remove %2; ").arg(what).arg(a);
        } else if (kind == 2 && a != b) {
          moved = lines[size_t(a)];
          lines.erase(lines.begin() + a);
          lines.insert(lines.begin() + b, moved);
          on_cols ? grid.MoveColumn(a, b) : grid.MoveRow(a, b);
          steps += QStringLiteral("%1 move %2 to %3; ").arg(what).arg(a).arg(b);
        } else if (kind == 3 && a != b) {
          std::swap(lines[size_t(a)], lines[size_t(b)]);
          on_cols ? grid.SwapColumns(a, b) : grid.SwapRows(a, b);
          steps += QStringLiteral("%1 swap %2 %3; ").arg(what).arg(a).arg(b);
        } else {
          continue;
        }
        const auto place = [](const std::vector<int>& in, int id) {
          return int(std::find(in.begin(), in.end(), id) - in.begin());
        };
        for (Model_Block& block : blocks) {
          std::vector<int>& mine = on_cols ? block.cols : block.rows;
          const int first = place(before, mine.front()), last = place(before, mine.back());
          const bool in_block = moved >= 0 && std::find(mine.begin(), mine.end(), moved) != mine.end();
          if (kind == 3 && mine.size() == 1) continue;
          if (kind == 3 || (in_block && b >= first && b <= last)) {
            mine.assign(lines.begin() + first, lines.begin() + last + 1);
            continue;
          }
          // A line moved out leaves, unless the block was that line alone.
          std::vector<int> stay;
          for (int id : mine)
            if (id != removed && !(in_block && mine.size() > 1 && id == moved)) stay.push_back(id);
          if (stay.empty()) {
            mine.clear();
            continue;
          }
          int from = n + 1, to = -1;
          for (int id : stay) {
            from = std::min(from, place(lines, id));
            to = std::max(to, place(lines, id));
          }
          mine.assign(lines.begin() + from, lines.begin() + to + 1);
        }
        // A block gone with its line that lands in one staying over the
        // other line: the one that stayed, torn by the swap, gives way.
        if (kind == 3) {
          const auto meet = [&](const std::vector<int>& x, const std::vector<int>& y, const std::vector<int>& in) {
            return !x.empty() && !y.empty() && place(in, x.front()) <= place(in, y.back()) &&
                   place(in, y.front()) <= place(in, x.back());
          };
          for (const Model_Block& went : blocks) {
            const std::vector<int>& its = on_cols ? went.cols : went.rows;
            if (its.size() != 1 || (its[0] != lines[size_t(a)] && its[0] != lines[size_t(b)])) continue;
            for (Model_Block& other : blocks)
              if (&other != &went && meet(went.cols, other.cols, cols) && meet(went.rows, other.rows, rows))
                other.cols.clear();
          }
        }
        // One cell left of a wider block is no block.
        blocks.erase(std::remove_if(blocks.begin(), blocks.end(),
                                    [](const Model_Block& m) {
                                      return m.cols.empty() || m.rows.empty() ||
                                             (m.wide && m.cols.size() == 1 && m.rows.size() == 1);
                                    }),
                     blocks.end());
        std::vector<Block> expected;
        for (const Model_Block& m : blocks)
          expected.push_back(Block{place(cols, m.cols.front()), place(rows, m.rows.front()), place(cols, m.cols.back()),
                                   place(rows, m.rows.back())});
        const QString fault = Check_Blocks(grid, expected);
        if (!fault.isEmpty()) QFAIL(qPrintable(QStringLiteral("sequence %1: %2-> %3").arg(sequence).arg(steps, fault)));
        for (const Model_Block& m : blocks) {
          const int c = m.cols.front(), r = m.rows.front();
          const QString text = c >= 9 || r >= 30 ? QString() : QStringLiteral("c%1r%2").arg(c).arg(r);
          const QString shown = grid.GetCellEx(place(cols, m.cols.back()), place(rows, m.rows.back()));
          if (shown != text)
            QFAIL(qPrintable(
                QStringLiteral("sequence %1: %2-> block text %3, not %4").arg(sequence).arg(steps, shown, text)));
        }
        QCOMPARE(grid.MergeCount(), int(blocks.size()));
      }
    }
  }
};

QTEST_MAIN(Grid_Merged_Blocks_Test)
#include "grid_merged_blocks_test.moc"
