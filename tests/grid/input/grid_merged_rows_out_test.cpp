// Merged blocks over rows that leave the grid and come back (hidden by
// hand, filtered out, in a contracted node or group) and over rows a sort
// puts in a new order. While rows of a block are out, the block covers the
// first to the last of its shown rows, its first shown row the base; it
// keeps counting as a merge, also with all its rows out, and covers its
// rows again once they are back (rows put in between meanwhile joining
// it); rows back apart from each other, other rows between them, tear it
// apart and it is split. A sort carries a block whose rows stay together
// with them and splits one whose rows it tears apart, also its cells out
// of the grid.
// A table of cases first, then random sequences against a model that
// knows each row by its identity.
#include <QtTest>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"

namespace {

// Column 0 names the row, columns 1..5 take the merges, column 6 holds a
// key to sort and filter on. Row 0 is a fixed header.
constexpr int Cols = 7, Key_Col = 6, Last_Merge_Col = 5;

QString Cell(int c, int id) { return QStringLiteral("c%1i%2").arg(c).arg(id); }

int Id_Of(TZadIrururOziz& grid, int r) {
  const QString text = grid.GetGridCell(0, r);
  return text.startsWith(QLatin1String("c0i")) ? text.mid(3).toInt() : -1;
}

void Fill(TZadIrururOziz& grid, int Rows, const std::function<int(int)>& Key) {
  grid.SetColCount(Cols);
  grid.SetRowCount(Rows + 1);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  for (int id = 1; id <= Rows; ++id) {
    for (int c = 0; c < Key_Col; ++c) grid.SetGridCell(c, id, Cell(c, id));
    grid.SetGridCell(Key_Col, id, QStringLiteral("k%1").arg(Key(id)));
  }
}

// The model: rows by identity in real order, which are out of the grid,
// and each block as its columns and its rows' identities.
struct Model {
  struct Block {
    int c0, c1;
    std::set<int> rows;
  };
  std::vector<int> order;
  std::set<int> hidden, filtered;
  std::map<int, int> key;  // -1: a row put in, no key
  std::vector<Block> blocks;
  // MergeCount: each merge counts, each split counts down, and so does a
  // block that goes (its rows removed, torn apart, giving way, or merged over).
  int count = 0;
  int next_id = 0;

  bool Out(int id) const { return hidden.count(id) || filtered.count(id); }
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int id : order)
      if (!Out(id)) shown.push_back(id);
    return shown;
  }
  int Display(int id) const {
    const std::vector<int> shown = Shown();
    const auto at = std::find(shown.begin(), shown.end(), id);
    return at == shown.end() ? -1 : 1 + int(at - shown.begin());
  }
  int Real(int id) const { return 1 + int(std::find(order.begin(), order.end(), id) - order.begin()); }
  // The display rows a block covers: top > bottom when none of its rows shows.
  std::pair<int, int> Span(const Block& b) const {
    int top = INT_MAX, bottom = -1;
    for (int id : b.rows)
      if (const int d = Display(id); d > 0) {
        top = std::min(top, d);
        bottom = std::max(bottom, d);
      }
    return {top, bottom};
  }
  // Each block covers its first to its last shown row, the rows between
  // joining it (put in or moved in); a block without rows is gone. When
  // rows came back (`came`, hidden or filtered out before), a block with a
  // row not its own between its rows (its rows back apart from each other,
  // or another row back among them) is torn apart and split.
  void Settle(const std::set<int>& came = {}) {
    const std::vector<int> shown = Shown();
    for (Block& b : blocks) {
      const auto [top, bottom] = Span(b);
      bool torn = false;
      for (int d = top; d <= bottom && top <= bottom && !came.empty(); ++d)
        torn = torn || !b.rows.count(shown[size_t(d - 1)]);
      if (torn) {
        b.rows.clear();
        --count;
        continue;
      }
      for (int d = top; d <= bottom && top <= bottom; ++d) b.rows.insert(shown[size_t(d - 1)]);
    }
    std::erase_if(blocks, [](const Block& b) { return b.rows.empty(); });
    Drop_Rests();
  }
  // One cell left of a block is no block, and no longer counts, once that
  // cell is in the grid (out of it, the block waits for its rows).
  void Drop_Rests() {
    count -= int(std::erase_if(
        blocks, [&](const Block& b) { return b.c0 == b.c1 && b.rows.size() == 1 && !Out(*b.rows.begin()); }));
  }
  void Remove_Row(int id) {
    order.erase(std::find(order.begin(), order.end(), id));
    for (Block& b : blocks) b.rows.erase(id);
    count -= int(std::erase_if(blocks, [](const Block& b) { return b.rows.empty(); }));
    Drop_Rests();
  }
  // Blocks laid over rows between that meet another block: the grid keeps
  // one of them (whichever it laid first), the model the one it shows.
  void Give_Way(TZadIrururOziz& grid) {
    const auto meets = [&](const Block& a, const Block& b) {
      const auto [at, ab] = Span(a);
      const auto [bt, bb] = Span(b);
      return at <= ab && bt <= bb && a.c0 <= b.c1 && b.c0 <= a.c1 && at <= bb && bt <= ab;
    };
    std::vector<bool> drop(blocks.size(), false);
    for (size_t i = 0; i < blocks.size(); ++i)
      for (size_t j = 0; j < blocks.size(); ++j) {
        if (i == j || !meets(blocks[i], blocks[j])) continue;
        const auto [top, bottom] = Span(blocks[i]);
        const Block& b = blocks[i];
        drop[i] = drop[i] || grid.BaseCell(b.c1, bottom) != QPoint(b.c0, top) ||
                  grid.CellSpan(b.c0, top) != QPoint(b.c1 - b.c0, bottom - top);
      }
    for (size_t i = blocks.size(); i-- > 0;)
      if (drop[i]) {
        blocks.erase(blocks.begin() + long(i));
        --count;
      }
  }
};

// Every shown cell against the model's blocks, the rows' order, each
// block's text and the merge count.
QString Check(TZadIrururOziz& grid, const Model& m, const std::set<int>& texted) {
  const std::vector<int> shown = m.Shown();
  if (grid.RowCount() != int(shown.size()) + 1)
    return QStringLiteral("%1 rows, not %2").arg(grid.RowCount()).arg(shown.size() + 1);
  for (int d = 1; d < grid.RowCount(); ++d)
    if (Id_Of(grid, d) != shown[size_t(d - 1)])
      return QStringLiteral("row %1 is i%2, not i%3").arg(d).arg(Id_Of(grid, d)).arg(shown[size_t(d - 1)]);
  for (int d = 1; d < grid.RowCount(); ++d)
    for (int c = 1; c <= Last_Merge_Col; ++c) {
      const QString at = QStringLiteral("(%1, i%2)").arg(c).arg(shown[size_t(d - 1)]);
      const Model::Block* in = nullptr;
      for (const Model::Block& b : m.blocks)
        if (c >= b.c0 && c <= b.c1 && b.rows.count(shown[size_t(d - 1)])) in = &b;
      if (!in) {
        if (grid.IsMergedCell(c, d)) return at + " merged";
        continue;
      }
      const auto [top, bottom] = m.Span(*in);
      if (in->c0 == in->c1 && top == bottom) continue;
      if (grid.BaseCell(c, d) != QPoint(in->c0, top))
        return at + QStringLiteral(" base (%1,%2), not (%3,%4)")
                        .arg(grid.BaseCell(c, d).x())
                        .arg(grid.BaseCell(c, d).y())
                        .arg(in->c0)
                        .arg(top);
      if (grid.CellSpan(c, d) != QPoint(in->c1 - in->c0, bottom - top))
        return at + QStringLiteral(" span (%1,%2), not (%3,%4)")
                        .arg(grid.CellSpan(c, d).x())
                        .arg(grid.CellSpan(c, d).y())
                        .arg(in->c1 - in->c0)
                        .arg(bottom - top);
      int base_col = -1, base_row = -1;
      grid.FindBaseCell(c, d, base_col, base_row);
      if (base_col != in->c0 || base_row != top) return at + " FindBaseCell";
    }
  for (const Model::Block& b : m.blocks) {
    const auto [top, bottom] = m.Span(b);
    if (top > bottom) continue;
    const int first = shown[size_t(top - 1)];
    const QString text = texted.count(first) ? Cell(b.c0, first) : QString();
    if (grid.GetCellEx(b.c1, bottom) != text)
      return QStringLiteral("block text %1, not %2").arg(grid.GetCellEx(b.c1, bottom), text);
  }
  if (grid.MergeCount() != m.count) return QStringLiteral("MergeCount %1, not %2").arg(grid.MergeCount()).arg(m.count);
  return QString();
}

void Filter_Out(TZadIrururOziz& grid, int Key) {
  grid.Filter().Clear();
  TFilterData* condition = grid.Filter().Add();
  condition->SetColumn(Key_Col);
  condition->SetCondition(QStringLiteral("!k%1").arg(Key));
  grid.SetFilterActive(true);
}

using Steps = std::function<void(TZadIrururOziz&)>;

}  // namespace

Q_DECLARE_METATYPE(Steps)

class Grid_Merged_Rows_Out_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void block_over_rows_out_of_the_grid_data() {
    // Rows i1..i8 (display rows 1..8), keys 1,1,2,2,1,2,1,2; the block
    // covers columns 2..4 of rows i2..i5.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("top");  // the block's rows while some are out: display rows
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("back");  // the rows it covers back, with those between
    auto row = [](const char* name, Steps steps, int top, int bottom, const char* text,
                  QList<int> back = {2, 3, 4, 5}) {
      QTest::newRow(name) << steps << top << bottom << QString::fromLatin1(text) << back;
    };
    row(
        "HideRow inside", [](TZadIrururOziz& g) { g.HideRow(3); }, 2, 4, "c2i2");
    row(
        "HideRow of its base", [](TZadIrururOziz& g) { g.HideRow(2); }, 2, 4, "c2i3");
    row(
        "HideRow of its last", [](TZadIrururOziz& g) { g.HideRow(5); }, 2, 4, "c2i2");
    row(
        "HideRows of all but its last", [](TZadIrururOziz& g) { g.HideRows(2, 4); }, 2, 2, "c2i5");
    row(
        "HideRows over its base", [](TZadIrururOziz& g) { g.HideRows(1, 3); }, 1, 2, "c2i4");
    row(
        "HideRowsEx inside", [](TZadIrururOziz& g) { g.HideRowsEx(3, 4); }, 2, 3, "c2i2");
    row(
        "HideRowList",
        [](TZadIrururOziz& g) {
          TIntList rows(0, 0);
          for (int r : {1, 3, 5}) rows.Add(r);
          g.HideRowList(rows);
        },
        1, 2, "c2i2");
    row(
        "filtered out", [](TZadIrururOziz& g) { Filter_Out(g, 2); }, 2, 3, "c2i2");
    row("SetRowCount cut through it while a row is out",
        [](TZadIrururOziz& g) {
          g.HideRow(3);
          g.SetRowCount(4);
        },
        2, 3, "c2i2", {2, 3, 4});
    row(
        "InsertRows between its rows while one is out",
        [](TZadIrururOziz& g) {
          g.HideRow(3);
          g.InsertRows(3, 1, true);
        },
        2, 5, "c2i2");
    row("RemoveRows of its base while one is out",
        [](TZadIrururOziz& g) {
          g.HideRow(3);
          g.RemoveRows(2, 1);
        },
        2, 3, "c2i4", {3, 4, 5});
    row("MoveRows out of it while one is out",
        [](TZadIrururOziz& g) {
          g.HideRow(3);
          g.MoveRows(4, 8, 1);
        },
        2, 3, "c2i2", {2, 3, 4});
    row(
        "MoveRows of its base to its end while a row is out",
        [](TZadIrururOziz& g) {
          g.HideRow(3);
          g.MoveRows(2, 5, 1);
        },
        2, 4, "c2i4");
    // Back apart from its other rows: torn apart, as by a sort, not
    // stretched over the rows between.
    row("InsertRows at its first shown row while its base is out",
        [](TZadIrururOziz& g) {
          g.HideRow(2);
          g.InsertRows(2, 1, true);
        },
        3, 5, "c2i3", {});
    row("MoveRows to its first shown row while its base is out",
        [](TZadIrururOziz& g) {
          g.HideRow(2);
          g.MoveRows(7, 2, 1);
        },
        3, 5, "c2i3", {});
    row(
        "MoveRows of its shown rows together, away from one that is out",
        [](TZadIrururOziz& g) {
          g.HideRow(3);
          g.MoveRows(2, 7, 3);
        },
        4, 6, "c2i2", {});
  }

  void block_over_rows_out_of_the_grid() {
    QFETCH(Steps, steps);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QString, text);
    QFETCH(QList<int>, back);
    TZadIrururOziz grid;
    const int keys[] = {0, 1, 1, 2, 2, 1, 2, 1, 2};
    Fill(grid, 8, [&](int id) { return keys[id]; });
    grid.MergeCells(2, 2, 3, 4);
    steps(grid);
    // While out: the shown rows of the block, and only those.
    QCOMPARE(grid.MergeCount(), 1);
    for (int d = 1; d < grid.RowCount(); ++d)
      for (int c = 1; c <= Last_Merge_Col; ++c) {
        const bool in = c >= 2 && c <= 4 && d >= top && d <= bottom;
        QCOMPARE(grid.IsMergedCell(c, d), in);
        if (!in) continue;
        QCOMPARE(grid.BaseCell(c, d), QPoint(2, top));
        QCOMPARE(grid.CellSpan(c, d), QPoint(2, bottom - top));
      }
    if (top <= bottom) QCOMPARE(grid.GetCellEx(4, bottom), text);
    // Back: over the same rows (and any put in between); torn apart (no
    // rows given) when they came back apart from each other.
    grid.SetFilterActive(false);
    grid.UnHideRowsAll();
    if (back.isEmpty()) {
      for (int d = 1; d < grid.RowCount(); ++d)
        for (int c = 1; c <= Last_Merge_Col; ++c) QVERIFY(!grid.IsMergedCell(c, d));
      QCOMPARE(grid.MergeCount(), 0);
      return;
    }
    int first = -1, last = -1;
    for (int d = 1; d < grid.RowCount(); ++d) {
      if (!back.contains(Id_Of(grid, d))) continue;
      if (first < 0) first = d;
      last = d;
    }
    QVERIFY(first > 0);
    for (int d = 1; d < grid.RowCount(); ++d)
      for (int c = 1; c <= Last_Merge_Col; ++c) {
        const bool in = c >= 2 && c <= 4 && d >= first && d <= last;
        QCOMPARE(grid.IsMergedCell(c, d), in);
        if (in) QCOMPARE(grid.BaseCell(c, d), QPoint(2, first));
      }
    QCOMPARE(grid.CellSpan(2, first), QPoint(2, last - first));
    QCOMPARE(grid.MergeCount(), 1);
    QCOMPARE(grid.GetCellEx(4, last), Cell(2, Id_Of(grid, first)));
  }

  void columns_move_while_rows_are_out_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("right");  // the block's last column afterwards
    QTest::addColumn<QString>("text");
    QTest::newRow("InsertCols inside") << Steps([](TZadIrururOziz& g) { g.InsertCols(3, 1); }) << 5 << "c2i2";
    QTest::newRow("RemoveCols of its base column")
        << Steps([](TZadIrururOziz& g) { g.RemoveCols(2, 1); }) << 3 << "c3i2";
    QTest::newRow("MoveColumn out of it") << Steps([](TZadIrururOziz& g) { g.MoveColumn(3, 5); }) << 3 << "c2i2";
    QTest::newRow("MoveColumn into it") << Steps([](TZadIrururOziz& g) { g.MoveColumn(5, 3); }) << 5 << "c2i2";
  }

  void columns_move_while_rows_are_out() {
    // The block covers columns 2..4 of i2..i5; i3 is hidden, i4 filtered.
    QFETCH(Steps, steps);
    QFETCH(int, right);
    QFETCH(QString, text);
    TZadIrururOziz grid;
    Fill(grid, 6, [](int id) { return id == 4 ? 1 : 0; });
    grid.MergeCells(2, 2, 3, 4);
    grid.HideRow(3);
    Filter_Out(grid, 1);
    steps(grid);
    QCOMPARE(grid.BaseCell(right, 3), QPoint(2, 2));
    QCOMPARE(grid.CellSpan(2, 2), QPoint(right - 2, 1));
    grid.SetFilterActive(false);
    grid.UnHideRowsAll();
    for (int d = 1; d < grid.RowCount(); ++d)
      for (int c = 1; c < grid.ColCount(); ++c) {
        const bool in = c >= 2 && c <= right && d >= 2 && d <= 5;
        QCOMPARE(grid.IsMergedCell(c, d), in);
        if (in) QCOMPARE(grid.BaseCell(c, d), QPoint(2, 2));
      }
    QCOMPARE(grid.CellSpan(2, 2), QPoint(right - 2, 3));
    QCOMPARE(grid.GetCellEx(right, 5), text);
    QCOMPARE(grid.MergeCount(), 1);
  }

  void split_while_rows_are_out_stays_split() {
    TZadIrururOziz grid;
    Fill(grid, 6, [](int id) { return id % 2; });
    grid.MergeCells(1, 2, 2, 3);
    grid.HideRow(3);
    grid.SplitCells(1, 2);
    QCOMPARE(grid.MergeCount(), 0);
    grid.UnHideRowsAll();
    for (int d = 1; d < grid.RowCount(); ++d)
      for (int c = 1; c <= Last_Merge_Col; ++c) QVERIFY(!grid.IsMergedCell(c, d));
    QCOMPARE(grid.MergeCount(), 0);
    QCOMPARE(grid.GetCellEx(2, 3), Cell(2, 3));
  }

  void sort_carries_or_splits_blocks_data() {
    QTest::addColumn<Steps>("sort");
    QTest::newRow("QSort") << Steps([](TZadIrururOziz& g) { g.Sort(Key_Col, sdAscending); });
    QTest::newRow("QSort descending") << Steps([](TZadIrururOziz& g) { g.Sort(Key_Col, sdDescending); });
    QTest::newRow("QSortIndexed") << Steps([](TZadIrururOziz& g) {
      g.SortIndexes().Clear();
      g.SortIndexes().AddIndex(Key_Col, true);
      g.SortIndexes().AddIndex(0, false);
      g.QSortIndexed();
    });
    QTest::newRow("QuickSort") << Steps([](TZadIrururOziz& g) { g.QuickSort(Key_Col, 1, g.RowCount() - 1); });
    QTest::newRow("exchanges one by one") << Steps([](TZadIrururOziz& g) {
      g.MouseActions().SetDisjunctRowSelect(true);
      g.Navigation().SetMoveRowOnSort(true);
      g.Sort(Key_Col, sdAscending);
    });
    QTest::newRow("QUnSort after a sort") << Steps([](TZadIrururOziz& g) {
      g.Sort(Key_Col, sdDescending);
      g.QUnSort();
    });
  }

  void sort_carries_or_splits_blocks() {
    // Keys 2,1,1,3,1,3,2,1 for i1..i8: i2..i3 (key 1) stay together, i4..i5
    // (keys 3 and 1) are torn apart, and so are i6 and i8 of a block whose
    // row i7 is hidden.
    QFETCH(Steps, sort);
    TZadIrururOziz grid;
    const int keys[] = {0, 2, 1, 1, 3, 1, 3, 2, 1};
    Fill(grid, 8, [&](int id) { return keys[id]; });
    grid.MergeCells(1, 2, 2, 2);  // i2..i3
    grid.MergeCells(3, 4, 2, 2);  // i4..i5
    grid.MergeCells(4, 6, 2, 3);  // i6..i8, i7 hidden
    grid.HideRow(7);
    QCOMPARE(grid.MergeCount(), 3);
    sort(grid);
    // Torn: i4..i5, and i6 with i8 (keys 2 and 1).
    QCOMPARE(grid.MergeCount(), 1);
    int d2 = -1, d3 = -1;
    for (int d = 1; d < grid.RowCount(); ++d) {
      if (Id_Of(grid, d) == 2) d2 = d;
      if (Id_Of(grid, d) == 3) d3 = d;
    }
    QCOMPARE(std::abs(d2 - d3), 1);
    const int top = std::min(d2, d3);
    for (int d = 1; d < grid.RowCount(); ++d)
      for (int c = 1; c <= Last_Merge_Col; ++c) {
        const bool in = c >= 1 && c <= 2 && (d == d2 || d == d3);
        QCOMPARE(grid.IsMergedCell(c, d), in);
        if (in) QCOMPARE(grid.BaseCell(c, d), QPoint(1, top));
      }
    QCOMPARE(grid.CellSpan(1, top), QPoint(1, 1));
    grid.UnHideRowsAll();
    for (int d = 1; d < grid.RowCount(); ++d)
      if (Id_Of(grid, d) != 2 && Id_Of(grid, d) != 3)
        for (int c = 1; c <= Last_Merge_Col; ++c) QVERIFY(!grid.IsMergedCell(c, d));
    QCOMPARE(grid.MergeCount(), 1);
  }

  // A sort that moves one column's cells without their rows (a single-column
  // sort, or column 0 kept in place) tears every block over that column:
  // such blocks are split, the others stay; no cell is left naming a base
  // that is not its block's.
  void sort_of_one_column_splits_the_blocks_over_it_data() {
    QTest::addColumn<bool>("single_column");
    QTest::newRow("single-column sort") << true;
    QTest::newRow("column 0 kept in place") << false;
  }
  void sort_of_one_column_splits_the_blocks_over_it() {
    QFETCH(bool, single_column);
    TZadIrururOziz grid;
    const int keys[] = {0, 2, 1, 1, 3, 1, 3, 2, 1};
    Fill(grid, 8, [&](int id) { return keys[id]; });
    const int torn_col = single_column ? Key_Col : 0;
    if (single_column) {
      grid.SortSettings().SingleColumn = true;
    } else {
      grid.SetFixedCols(1);
      grid.SortSettings().NormalCellsOnly = true;
    }
    // Rows 2 and 3 hold keys 1 and 1: a row sort keeps them together.
    if (single_column)
      grid.MergeCells(Key_Col - 1, 4, 2, 3);  // over the moving column, rows 4..6
    else
      grid.MergeCells(0, 2, 2, 2);  // over column 0, rows 2..3
    grid.MergeCells(3, 2, 2, 2);    // elsewhere, rows 2..3
    QCOMPARE(grid.MergeCount(), 2);
    grid.Sort(Key_Col, sdAscending);
    for (int d = 1; d < grid.RowCount(); ++d) {
      QVERIFY2(!grid.IsMergedCell(torn_col, d), qPrintable(QStringLiteral("row %1").arg(d)));
      for (int c = 0; c < Cols; ++c)
        if (grid.IsMergedCell(c, d)) {
          const QPoint base = grid.BaseCell(c, d);
          const QPoint span = grid.CellSpan(base.x(), base.y());  // cells beyond the base
          QVERIFY2(c >= base.x() && c <= base.x() + span.x() && d >= base.y() && d <= base.y() + span.y(),
                   qPrintable(QStringLiteral("cell %1,%2 names base %3,%4").arg(c).arg(d).arg(base.x()).arg(base.y())));
        }
    }
    QCOMPARE(grid.MergeCount(), 1);  // the block elsewhere
  }

  void contracted_node_keeps_blocks() {
    // A node from i4 on, over the last rows of a block over i3..i5,
    // contracted and expanded.
    TZadIrururOziz grid;
    const int keys[] = {0, 1, 1, 1, 2, 2, 2};
    Fill(grid, 6, [&](int id) { return keys[id]; });
    grid.MergeCells(2, 3, 2, 3);  // i3..i5
    grid.AddNode(4, 3);
    grid.ContractNode(4);
    QVERIFY(grid.RowCount() < 7);
    // The block over its shown rows only.
    int last = 3;
    while (last + 1 < grid.RowCount() && Id_Of(grid, last + 1) <= 5) ++last;
    for (int d = 3; d <= last; ++d) QCOMPARE(grid.BaseCell(3, d), QPoint(2, 3));
    QCOMPARE(grid.CellSpan(2, 3), QPoint(1, last - 3));
    for (int d = last + 1; d < grid.RowCount(); ++d) QVERIFY(!grid.IsMergedCell(2, d));
    QCOMPARE(grid.MergeCount(), 1);
    grid.ExpandNode(4);
    for (int d = 3; d <= 5; ++d) QCOMPARE(grid.BaseCell(3, d), QPoint(2, 3));
    QCOMPARE(grid.CellSpan(2, 3), QPoint(1, 2));
    QCOMPARE(grid.MergeCount(), 1);
  }

  void grouped_rows_keep_blocks() {
    // Keys 1,1,1,2,2,2: a block over i2..i3 stays in its group through
    // grouping, contracting and expanding every group, and ungrouping; one
    // over i3..i4 is torn apart by the captions.
    TZadIrururOziz grid;
    const int keys[] = {0, 1, 1, 1, 2, 2, 2};
    Fill(grid, 6, [&](int id) { return keys[id]; });
    grid.MergeCells(1, 2, 2, 2);
    grid.MergeCells(3, 3, 2, 2);
    const auto block_over = [&](int first_id) {
      int top = -1;
      for (int d = 1; d < grid.RowCount(); ++d)
        if (Id_Of(grid, d) == first_id) top = d;
      if (top < 0 || Id_Of(grid, top + 1) != first_id + 1) return QStringLiteral("rows apart");
      for (int d = 1; d < grid.RowCount(); ++d)
        for (int c = 1; c <= 4; ++c) {
          const bool in = c <= 2 && (d == top || d == top + 1);
          if (grid.IsMergedCell(c, d) != in) return QStringLiteral("(%1,%2) merged %3").arg(c).arg(d).arg(!in);
          if (in && grid.BaseCell(c, d) != QPoint(1, top)) return QStringLiteral("(%1,%2) base").arg(c).arg(d);
        }
      return QString();
    };
    grid.Group(Key_Col);
    QCOMPARE(block_over(2), QString());
    QCOMPARE(grid.MergeCount(), 1);
    grid.ContractAll();
    QCOMPARE(grid.MergeCount(), 1);
    grid.ExpandAll();
    QCOMPARE(block_over(2), QString());
    grid.ContractNode(grid.RealRowIndex(1));
    grid.ExpandNode(grid.RealRowIndex(1));
    QCOMPARE(block_over(2), QString());
    grid.UnGroup();
    QCOMPARE(block_over(2), QString());
    QCOMPARE(grid.MergeCount(), 1);
  }

  void random_operations_keep_blocks_over_their_rows() {
    std::mt19937 random(142);
    for (int sequence = 0; sequence < 300; ++sequence) {
      TZadIrururOziz grid;
      Model m;
      const int rows = 14;
      Fill(grid, rows, [&](int id) { return int(id * 7 + sequence) % 3; });
      std::set<int> texted;
      for (int id = 1; id <= rows; ++id) {
        m.order.push_back(id);
        m.key[id] = int(id * 7 + sequence) % 3;
        texted.insert(id);
      }
      m.next_id = rows + 1;
      QString steps;
      const auto pick = [&](int n) { return int(random() % unsigned(n)); };
      const auto merge = [&] {
        const int shown = grid.RowCount() - 1;
        if (shown < 2) return;
        const int c = 1 + pick(Last_Merge_Col), w = 1 + pick(Last_Merge_Col - c + 1);
        const int r = 1 + pick(shown - 1), h = 2 + pick(std::min(3, shown - r));
        steps += QStringLiteral("merge %1,%2 %3x%4; ").arg(c).arg(r).arg(w).arg(h);
        // Blocks under it are split first, and leave the count.
        m.count -= int(std::erase_if(m.blocks, [&](const Model::Block& b) {
          const auto [top, bottom] = m.Span(b);
          return top <= bottom && b.c0 < c + w && b.c1 >= c && top < r + h && bottom >= r;
        }));
        const std::vector<int> shown_ids = m.Shown();
        Model::Block b{c, c + w - 1, {}};
        for (int d = r; d < r + h; ++d) b.rows.insert(shown_ids[size_t(d - 1)]);
        m.blocks.push_back(b);
        ++m.count;
        grid.MergeCells(c, r, w, h);
      };
      for (int step = 0; step < 14; ++step) {
        const bool filtering = !m.filtered.empty() || grid.FilterActive();
        std::set<int> came;  // rows that came back in this step
        const int kind = pick(10);
        const std::vector<int> shown = m.Shown();
        const int n = int(shown.size());
        if (kind == 0 || kind == 1) {
          merge();
        } else if (kind == 2) {
          std::vector<const Model::Block*> seen;
          for (const Model::Block& b : m.blocks)
            if (m.Span(b).first <= m.Span(b).second) seen.push_back(&b);
          if (seen.empty()) continue;
          const Model::Block* b = seen[size_t(pick(int(seen.size())))];
          const int top = m.Span(*b).first, c0 = b->c0;
          steps += QStringLiteral("split %1,%2; ").arg(c0).arg(top);
          std::erase_if(m.blocks, [&](const Model::Block& x) { return &x == b; });
          --m.count;
          grid.SplitCells(c0, top);
        } else if (kind == 3 && !filtering && n > 1) {
          const int id = shown[size_t(pick(n))];
          steps += QStringLiteral("hide i%1; ").arg(id);
          grid.HideRow(m.Real(id));
          m.hidden.insert(id);
        } else if (kind == 4 && !filtering && !m.hidden.empty()) {
          if (pick(3) == 0) {
            steps += QStringLiteral("unhide all; ");
            grid.UnHideRowsAll();
            came = m.hidden;
            m.hidden.clear();
          } else {
            auto it = m.hidden.begin();
            std::advance(it, pick(int(m.hidden.size())));
            const int id = *it;
            steps += QStringLiteral("unhide i%1; ").arg(id);
            grid.UnHideRow(m.Real(id));
            m.hidden.erase(id);
            came.insert(id);
          }
        } else if (kind == 5) {
          const int p = 1 + pick(n + 1);
          const int id = m.next_id++;
          steps += QStringLiteral("insert at %1 (i%2); ").arg(p).arg(id);
          if (p <= n)
            m.order.insert(std::find(m.order.begin(), m.order.end(), shown[size_t(p - 1)]), id);
          else
            m.order.push_back(id);
          m.key[id] = -1;
          grid.InsertRows(p, 1, true);
          grid.SetGridCell(0, p, Cell(0, id));
        } else if (kind == 6 && n > 2) {
          const int p = 1 + pick(n);
          steps += QStringLiteral("remove %1; ").arg(p);
          grid.RemoveRows(p, 1);
          m.Remove_Row(shown[size_t(p - 1)]);
        } else if (kind == 7 && n > 2) {
          const int from = 1 + pick(n), to = 1 + pick(n);
          if (from == to) continue;
          steps += QStringLiteral("move %1 to %2; ").arg(from).arg(to);
          const int id = shown[size_t(from - 1)];
          int at = from + 1 < to ? to - 1 : to;  // among the rows left
          at = std::min(at, n);
          // Blocks: a row moved out of a block of more shown rows leaves it,
          // unless it moved within.
          for (Model::Block& b : m.blocks) {
            if (!b.rows.count(id)) continue;
            const auto [top, bottom] = m.Span(b);
            if (top == bottom || (at >= top && at <= bottom)) continue;
            b.rows.erase(id);
          }
          // Real order: before the row shown at `at` once the row left.
          m.order.erase(std::find(m.order.begin(), m.order.end(), id));
          const std::vector<int> rest = m.Shown();
          if (at - 1 < int(rest.size()))
            m.order.insert(std::find(m.order.begin(), m.order.end(), rest[size_t(at - 1)]), id);
          else
            m.order.push_back(id);
          grid.MoveRows(from, to, 1);
        } else if (kind == 8) {
          const bool indexed = pick(2);
          const bool down = pick(2);
          steps += QStringLiteral("sort%1%2; ").arg(indexed ? " indexed" : "").arg(down ? " down" : "");
          if (indexed) {
            grid.SortIndexes().Clear();
            grid.SortIndexes().AddIndex(Key_Col, !down);
            grid.QSortIndexed();
          } else {
            grid.Sort(Key_Col, down ? sdDescending : sdAscending);
          }
          // The model takes the grid's order of the shown rows.
          std::vector<int> now;
          for (int d = 1; d < grid.RowCount(); ++d) now.push_back(Id_Of(grid, d));
          if (int(now.size()) != n)
            QFAIL(qPrintable(QStringLiteral("sequence %1: %2-> rows lost").arg(sequence).arg(steps)));
          size_t k = 0;
          for (int& id : m.order)
            if (!m.Out(id)) id = now[k++];
          // A block whose shown rows are torn apart is split.
          m.count -= int(std::erase_if(m.blocks, [&](const Model::Block& b) {
            const auto [top, bottom] = m.Span(b);
            int count = 0;
            for (int id : b.rows) count += m.Display(id) > 0;
            return top <= bottom && bottom - top + 1 != count;
          }));
        } else if (kind == 9) {
          if (filtering) {
            steps += QStringLiteral("filter off; ");
            grid.SetFilterActive(false);
            came = m.filtered;
            m.filtered.clear();
          } else if (m.hidden.empty()) {
            const int key = pick(3);
            int staying = 0;
            for (int id : shown) staying += m.key[id] != key;
            if (staying == 0) continue;
            steps += QStringLiteral("filter out k%1; ").arg(key);
            for (int id : shown)
              if (m.key[id] == key) m.filtered.insert(id);
            Filter_Out(grid, key);
          }
        } else {
          continue;
        }
        m.Settle(came);
        m.Give_Way(grid);
        const QString fault = Check(grid, m, texted);
        if (!fault.isEmpty()) QFAIL(qPrintable(QStringLiteral("sequence %1: %2-> %3").arg(sequence).arg(steps, fault)));
      }
      // Everything back.
      grid.SetFilterActive(false);
      const std::set<int> unfiltered = m.filtered;
      m.filtered.clear();
      m.Settle(unfiltered);
      m.Give_Way(grid);
      grid.UnHideRowsAll();
      const std::set<int> came = m.hidden;
      m.hidden.clear();
      m.Settle(came);
      m.Give_Way(grid);
      const QString fault = Check(grid, m, texted);
      if (!fault.isEmpty())
        QFAIL(qPrintable(QStringLiteral("sequence %1: %2all back -> %3").arg(sequence).arg(steps, fault)));
    }
  }
};

QTEST_MAIN(Grid_Merged_Rows_Out_Test)
#include "grid_merged_rows_out_test.moc"
