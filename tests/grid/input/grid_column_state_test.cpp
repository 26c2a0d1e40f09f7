// A column operation moves every row's cells, wherever the row is kept:
// shown, hidden by hand, filtered out, past the end of a RowCount cut, or
// out of the grid while grouped; and what is kept by column beside the cells
// (the undo list's hold on a cell, the grouping's column, a sub-group's
// column) moves with its column. A table of the known faults first, then the
// grid against a plain model of rows and columns over random sequences.
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <map>
#include <random>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

enum Case {
  Hide_Remove,
  Hide_Insert,
  Hide_Merge,
  Hide_Swap,
  Filter_Remove,
  Filter_Insert,
  Filter_Merge,
  Group_Hide_UnGroup,
  Group_Filter_UnGroup,
  Group_Insert_Before,
  Sub_Group_Hide,
  Sub_Group_Insert_Before,
  Undo_After_Insert,
  Undo_After_Move,
  Undo_After_Remove,
  Undo_Removed_Column,
  Undo_Grouped_Edit,
};

// Rows r1..r6 under a fixed row; columns: fixed, name, value, key, sub.
struct Issue_Grid {
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  Issue_Grid() {
    grid.SetColCount(5);
    grid.SetRowCount(7);
    grid.SetFixedCols(1);
    grid.SetUndoRedo(&undo);
    const QStringList keys = {"A", "A", "B", "B", "C", "C"};
    for (int r = 1; r <= 6; ++r) {
      grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      grid.SetCellEx(2, r, QStringLiteral("v%1").arg(r));
      grid.SetCellEx(3, r, keys[r - 1]);
      grid.SetCellEx(4, r, r % 2 ? QStringLiteral("s1") : QStringLiteral("s0"));
    }
  }
  ~Issue_Grid() { grid.SetUndoRedo(nullptr); }
  // The shown row holding the name in any column.
  int Shown(const QString& name) {
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
      for (int c = 1; c < grid.ColCount(); ++c)
        if (grid.GetCellEx(c, r) == name) return r;
    return -1;
  }
  QString Row(const QString& name) {
    const int r = Shown(name);
    QStringList cells;
    for (int c = 1; c < grid.ColCount(); ++c) cells << grid.GetCellEx(c, r);
    return cells.join('|');
  }
  void Filter_Out(const QString& value) {
    TFilterData* condition = grid.Filter().Add();
    condition->SetColumn(2);
    condition->SetCondition(QLatin1Char('!') + value);
    grid.SetFilterActive(true);
  }
  // Every row back in the grid, flat, in name order.
  QStringList All() {
    if (grid.FilterActive()) grid.SetFilterActive(false);
    grid.UnHideRowsAll();
    QStringList rows;
    for (int r = 1; r <= 6; ++r) rows << Row(QStringLiteral("r%1").arg(r));
    return rows;
  }
  void Edit(int c, int r, const QString& text) {
    undo.RegisterChange(c, r, grid.GetCellEx(c, r), text);
    grid.SetCellEx(c, r, text);
  }
};

// The rows as the grid started, with the columns made by Shape: each row's
// name, value, key and sub in that order, then the cells Shape returns.
QStringList Expected(const std::function<QStringList(int, const QStringList&)>& Shape) {
  const QStringList keys = {"A", "A", "B", "B", "C", "C"};
  QStringList rows;
  for (int r = 1; r <= 6; ++r) {
    const QStringList cells = {QStringLiteral("r%1").arg(r), QStringLiteral("v%1").arg(r), keys[r - 1],
                               r % 2 ? QStringLiteral("s1") : QStringLiteral("s0")};
    rows << Shape(r, cells).join('|');
  }
  return rows;
}

}  // namespace

class Column_State_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void column_operation_reaches_every_row_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("RemoveCols reaches a hidden row") << int(Hide_Remove);
    QTest::newRow("InsertCols reaches a hidden row") << int(Hide_Insert);
    QTest::newRow("MergeCols reaches a hidden row") << int(Hide_Merge);
    QTest::newRow("SwapColumns reaches a hidden row") << int(Hide_Swap);
    QTest::newRow("RemoveCols reaches a filtered row") << int(Filter_Remove);
    QTest::newRow("InsertCols reaches a filtered row") << int(Filter_Insert);
    QTest::newRow("MergeCols reaches a filtered row") << int(Filter_Merge);
    QTest::newRow("a row hidden while grouped comes back with its key") << int(Group_Hide_UnGroup);
    QTest::newRow("a row filtered while grouped comes back with its key") << int(Group_Filter_UnGroup);
    QTest::newRow("a column inserted before the group column while grouped keeps its place")
        << int(Group_Insert_Before);
    QTest::newRow("a row hidden while sub-grouped comes back with its sub value") << int(Sub_Group_Hide);
    QTest::newRow("a column inserted before the sub-group column while sub-grouped")
        << int(Sub_Group_Insert_Before);
  }

  void column_operation_reaches_every_row() {
    QFETCH(int, which);
    Issue_Grid g;
    TZadIrururOziz& grid = g.grid;
    QStringList want;
    switch (Case(which)) {
      case Hide_Remove:
      case Hide_Insert:
      case Hide_Merge:
      case Hide_Swap:
      case Filter_Remove:
      case Filter_Insert:
      case Filter_Merge: {
        const bool filter = which == Filter_Remove || which == Filter_Insert || which == Filter_Merge;
        if (filter)
          g.Filter_Out(QStringLiteral("v3"));
        else
          grid.HideRow(3);
        QCOMPARE(g.Shown("r3"), -1);
        if (which == Hide_Remove || which == Filter_Remove) {
          grid.RemoveCols(3, 1);
          want = Expected([](int, QStringList c) { return c.removeAt(2), c; });
        } else if (which == Hide_Insert || which == Filter_Insert) {
          grid.InsertCols(3, 1);
          want = Expected([](int, QStringList c) { return c.insert(2, QString()), c; });
        } else if (which == Hide_Swap) {
          grid.SwapColumns(3, 4);
          want = Expected([](int, QStringList c) { return c.swapItemsAt(2, 3), c; });
        } else {
          grid.MergeCols(2, 3, QStringLiteral("+"));
          want = Expected([](int, QStringList c) { return c[1] += '+' + c.takeAt(2), c; });
        }
        break;
      }
      case Group_Hide_UnGroup:
      case Group_Filter_UnGroup:
        grid.Group(3);
        if (which == Group_Hide_UnGroup)
          grid.HideRow(grid.RealRowIndex(g.Shown("r4")));
        else
          g.Filter_Out(QStringLiteral("v4"));
        grid.UnGroup();
        want = Expected([](int, QStringList c) { return c; });
        break;
      case Group_Insert_Before:
        grid.Group(3);
        grid.HideRow(grid.RealRowIndex(g.Shown("r4")));
        grid.InsertCols(2, 1);
        grid.UnGroup();
        want = Expected([](int, QStringList c) { return c.insert(1, QString()), c; });
        break;
      case Sub_Group_Hide:
        grid.Group(3);
        grid.SubGroup(3);
        grid.HideRow(grid.RealRowIndex(g.Shown("r4")));
        grid.SubUnGroup(3);
        grid.UnGroup();
        want = Expected([](int, QStringList c) { return c; });
        break;
      case Sub_Group_Insert_Before:
        grid.Group(3);
        grid.SubGroup(3);
        grid.InsertCols(2, 1);
        grid.UnGroup();
        want = Expected([](int, QStringList c) { return c.insert(1, QString()), c; });
        break;
      default:
        QFAIL("not a case of this table");
    }
    QCOMPARE(g.All(), want);
  }

  void undo_writes_its_column_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("after InsertCols") << int(Undo_After_Insert);
    QTest::newRow("after MoveColumn") << int(Undo_After_Move);
    QTest::newRow("after RemoveCols of another column") << int(Undo_After_Remove);
    QTest::newRow("an edit of a removed column leaves the list") << int(Undo_Removed_Column);
    QTest::newRow("an edit made while grouped, undone after UnGroup") << int(Undo_Grouped_Edit);
  }

  void undo_writes_its_column() {
    QFETCH(int, which);
    Issue_Grid g;
    TZadIrururOziz& grid = g.grid;
    QStringList want;
    switch (Case(which)) {
      case Undo_After_Insert:
        g.Edit(4, 1, QStringLiteral("y1"));
        grid.InsertCols(2, 1);
        g.undo.Undo();
        want = Expected([](int, QStringList c) { return c.insert(1, QString()), c; });
        break;
      case Undo_After_Move:
        g.Edit(4, 1, QStringLiteral("y1"));
        grid.MoveColumn(4, 1);
        g.undo.Undo();
        want = Expected([](int, QStringList c) { return c.prepend(c.takeLast()), c; });
        QCOMPARE(g.undo.Level(), 0);
        g.undo.Redo();
        QCOMPARE(g.Row("r1"), QStringLiteral("y1|r1|v1|A"));
        g.undo.Undo();
        break;
      case Undo_After_Remove:
        g.Edit(4, 1, QStringLiteral("y1"));
        grid.RemoveCols(3, 1);
        g.undo.Undo();
        QCOMPARE(g.undo.Level(), 0);
        want = Expected([](int, QStringList c) { return c.removeAt(2), c; });
        break;
      case Undo_Removed_Column: {
        // The first edit is undone by the first Undo: the second one's
        // column is gone.
        g.Edit(2, 2, QStringLiteral("w2"));
        g.Edit(4, 1, QStringLiteral("y1"));
        QCOMPARE(g.undo.Level(), 2);
        grid.RemoveCols(4, 1);
        QCOMPARE(g.undo.Level(), 1);
        QCOMPARE(g.undo.Items().Count(), 1);
        g.undo.Undo();
        QCOMPARE(g.undo.CanUndo(), false);
        want = Expected([](int, QStringList c) { return c.removeLast(), c; });
        break;
      }
      case Undo_Grouped_Edit:
        grid.Group(3);
        // Grouped, column 3 is the sub column.
        g.Edit(3, g.Shown("r1"), QStringLiteral("y1"));
        grid.UnGroup();
        g.undo.Undo();
        want = Expected([](int, QStringList c) { return c; });
        break;
      default:
        QFAIL("not a case of this table");
    }
    QCOMPARE(g.All(), want);
  }

  void model_data();
  void model();
};

// ---- the model

namespace {

enum Kind {
  Hide,
  Unhide_All,
  Filter_On,
  Filter_Off,
  Cut_Rows,
  Grow_Rows,
  Insert_Cols,
  Remove_Cols,
  Move_Column,
  Swap_Columns,
  Merge_Cols,
  Cut_Cols,
  Grow_Cols,
  Edit,
  Undo,
  Redo,
  Group_On,
  Group_Off,
  // Drawn by the grouped-columns sequences only.
  Sub_Group_On,
  Sub_Group_Off,
  Sort_Rows,
  Kinds,
  Plain_Kinds = Sub_Group_On
};

const char* const Kind_Names[] = {"Hide",        "Unhide_All",   "Filter_On", "Filter_Off", "Cut_Rows", "Grow_Rows",
                                  "Insert_Cols", "Remove_Cols",  "Move_Column", "Swap_Columns", "Merge_Cols",
                                  "Cut_Cols",    "Grow_Cols",    "Edit",      "Undo",       "Redo",     "Group_On",
                                  "Group_Off",   "Sub_Group_On", "Sub_Group_Off", "Sort_Rows"};
static_assert(sizeof(Kind_Names) / sizeof(Kind_Names[0]) == Kinds);

// Arguments are raw numbers read modulo what the grid has when the step
// runs, so that every cut of a sequence is still a sequence.
struct Step {
  Kind kind;
  unsigned a, b;
};

QString Describe(const std::vector<Step>& steps) {
  QString text;
  for (const Step& s : steps) text += QStringLiteral("  %1(%2, %3)\n").arg(Kind_Names[s.kind]).arg(s.a).arg(s.b);
  return text;
}

struct Undo_Item {
  int row, col;
  QString old_text, new_text;
  bool dead = false;  // not written (set by nothing now)
};

// Column 0 is fixed and names the row ("n3"); every other column has an
// identity, and a row's cell of a column reads "<row>.<column>" (keys of
// three values in even columns, so that groups have several rows) until
// edited. The model knows each row's texts by column identity and the
// columns' order; which row shows where is the grid's business, so rows are
// compared by name once every row is back.
class Run {
 public:
  static constexpr int Rows = 9;
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  std::vector<int> cols;  // real columns 1.. by identity, shown first
  int shown_cols = 0;
  int next_col = 1;
  std::map<int, std::map<int, QString>> text;  // row, column: text
  std::vector<Undo_Item> items;
  int level = 0;
  int cut_rows = 0;     // named rows past the end
  int group_col = -1;   // the grouped column's identity, -1 ungrouped
  int gap = -1;         // where it comes back among the others
  int edits = 0;
  // Grouped-columns sequences: column 1 and the column count change while
  // grouped, sub-groups come and go, rows are sorted.
  bool wide = false;
  int sub_col = -1;  // the sub-grouped column's identity, -1 none

  explicit Run(bool Wide = false) : wide(Wide) {
    grid.SetColCount(6);
    grid.SetRowCount(Rows + 1);
    grid.SetFixedCols(1);
    grid.SetUndoRedo(&undo);
    for (int c = 1; c < 6; ++c) cols.push_back(next_col++);
    shown_cols = 5;
    for (int r = 1; r <= Rows; ++r) {
      grid.SetCellEx(0, r, QStringLiteral("n%1").arg(r));
      for (int c = 1; c < 6; ++c) {
        const QString t = cols[size_t(c - 1)] % 2 == 0 ? QStringLiteral("k%1.%2").arg(r % 3).arg(cols[size_t(c - 1)])
                                                       : QStringLiteral("%1.%2").arg(r).arg(cols[size_t(c - 1)]);
        grid.SetCellEx(c, r, t);
        text[r][cols[size_t(c - 1)]] = t;
      }
    }
  }
  ~Run() { grid.SetUndoRedo(nullptr); }

  bool Grouped() const { return group_col >= 0; }
  // The identities of the grid's columns 1.. as it shows them.
  std::vector<int> Grid_Cols() const {
    std::vector<int> shown(cols.begin(), cols.begin() + shown_cols);
    if (Grouped()) shown.erase(std::find(shown.begin(), shown.end(), group_col));
    return shown;
  }
  int Name(int r) {
    const QString name = grid.GetCellEx(0, r);
    return name.startsWith('n') ? name.mid(1).toInt() : -1;
  }
  // Named shown rows only: a caption is the grouping's.
  std::vector<int> Named_Rows() {
    std::vector<int> rows;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
      if (Name(r) > 0) rows.push_back(r);
    return rows;
  }
  // Columns the step may touch: while grouped, column 1 holds the captions'
  // values and stays.
  int First_Free() const { return Grouped() && !wide ? 2 : 1; }
  // The grid column (1..) of a column identity, -1 when not in the grid.
  int Grid_Index(int id) const {
    const std::vector<int> shown = Grid_Cols();
    const auto at = std::find(shown.begin(), shown.end(), id);
    return at == shown.end() ? -1 : int(at - shown.begin()) + 1;
  }
  // The grouped grid's columns with the group column at its place, then
  // those past the end.
  void Put_Group_In_Place() {
    if (!Grouped()) return;
    std::vector<int> order = Grid_Cols();
    order.insert(order.begin() + gap, group_col);
    for (size_t i = 0; i < order.size(); ++i) cols[i] = order[i];
  }
  // A sub-grouping ends with its column, or when no column is right of it.
  void Follow_Sub() {
    if (sub_col < 0) return;
    const int p = Grid_Index(sub_col);
    if (p < 0 || p + 1 >= grid.ColCount()) sub_col = -1;
  }

  void Forget_Column(int id) {
    for (int i = int(items.size()) - 1; i >= 0; --i)
      if (items[size_t(i)].col == id) {
        items.erase(items.begin() + i);
        if (i < level) --level;
      }
  }
  // The group column stands between gap - 1 and gap of Grid_Cols.
  void Gap_Insert(int p, int n) {
    if (Grouped() && p < gap) gap += n;
  }
  void Gap_Remove(int p, int n) {
    if (Grouped()) gap -= std::clamp(gap - p, 0, n);
  }
  void Gap_Follow(const std::function<int(int)>& map, bool right_moved) {
    if (!Grouped()) return;
    const int count = int(Grid_Cols().size());
    gap = gap < count && !right_moved ? map(gap) : map(gap - 1) + 1;
  }
  // Grid column p (1..) in cols.
  size_t Index_Of(int p) const {
    return size_t(std::find(cols.begin(), cols.end(), Grid_Cols()[size_t(p - 1)]) - cols.begin());
  }

  void Apply(const Step& s) {
    Apply_Step(s);
    Follow_Sub();
  }

  void Apply_Step(const Step& s) {
    const int count = grid.ColCount();
    const int free = count - First_Free();
    switch (s.kind) {
      case Hide: {
        const auto rows = Named_Rows();
        if (rows.size() < 2) return;
        grid.HideRow(grid.RealRowIndex(rows[s.a % rows.size()]));
        return;
      }
      case Unhide_All:
        grid.UnHideRowsAll();
        return;
      case Filter_On: {
        if (grid.FilterActive() || free < 1) return;
        const auto rows = Named_Rows();
        if (rows.size() < 2) return;
        const int c = First_Free() + int(s.b % unsigned(free));
        const QString value = grid.GetCellEx(c, rows[s.a % rows.size()]);
        if (value.isEmpty()) return;
        grid.Filter().Clear();
        TFilterData* condition = grid.Filter().Add();
        condition->SetColumn(c);
        condition->SetCondition(QLatin1Char('!') + value);
        grid.SetFilterActive(true);
        return;
      }
      case Filter_Off:
        if (!grid.FilterActive()) return;
        grid.SetFilterActive(false);
        grid.Filter().Clear();
        return;
      case Cut_Rows: {
        const int n = 1 + int(s.a % 3);
        if (grid.RowCount() - n < 3) return;
        for (int r = grid.RowCount() - n; r < grid.RowCount(); ++r)
          if (Name(r) < 0) return;
        // The rows keep their undo items: they come back the same, and an
        // undo meanwhile writes them where they wait.
        grid.SetRowCount(grid.RowCount() - n);
        cut_rows += n;
        return;
      }
      case Grow_Rows: {
        const int n = std::min(cut_rows, 1 + int(s.a % 3));
        if (n <= 0) return;
        grid.SetRowCount(grid.RowCount() + n);
        cut_rows -= n;
        return;
      }
      case Insert_Cols: {
        const int p = First_Free() + int(s.a % unsigned(count - First_Free() + 1));
        const int n = 1 + int(s.b % 2);
        // At the end of the shown columns: before those past the end.
        const size_t where = p < count ? Index_Of(p) : size_t(shown_cols);
        grid.InsertCols(p, n);
        for (int k = 0; k < n; ++k) cols.insert(cols.begin() + ptrdiff_t(where) + k, next_col++);
        shown_cols += n;
        Gap_Insert(p - 1, n);
        return;
      }
      case Remove_Cols: {
        if (free < 2) return;
        const int p = First_Free() + int(s.a % unsigned(free));
        const int n = std::min(1 + int(s.b % 2), count - p);
        if (count - n < 3) return;
        std::vector<int> gone;
        for (int k = 0; k < n; ++k) gone.push_back(Grid_Cols()[size_t(p - 1 + k)]);
        grid.RemoveCols(p, n);
        for (int id : gone) {
          cols.erase(std::find(cols.begin(), cols.end(), id));
          Forget_Column(id);
        }
        shown_cols -= n;
        Gap_Remove(p - 1, n);
        return;
      }
      case Move_Column:
      case Swap_Columns: {
        if (free < 2) return;
        const int from = First_Free() + int(s.a % unsigned(free));
        const int to = First_Free() + int(s.b % unsigned(free));
        if (from == to) return;
        std::vector<int> shown = Grid_Cols();
        const int a = from - 1, b = to - 1;
        std::function<int(int)> map;
        if (s.kind == Move_Column) {
          grid.MoveColumn(from, to);
          const int id = shown[size_t(a)];
          shown.erase(shown.begin() + a);
          shown.insert(shown.begin() + b, id);
          map = [a, b](int c) {
            if (c == a) return b;
            if (a < b && c > a && c <= b) return c - 1;
            if (b < a && c >= b && c < a) return c + 1;
            return c;
          };
        } else {
          grid.SwapColumns(from, to);
          std::swap(shown[size_t(a)], shown[size_t(b)]);
          map = [a, b](int c) { return c == a ? b : c == b ? a : c; };
        }
        const bool right_moved = gap == a || (s.kind == Swap_Columns && gap == b);
        Gap_Follow(map, right_moved);
        // The shown columns take their new order; the group column and the
        // columns past the end keep theirs.
        size_t k = 0;
        for (size_t i = 0; i < size_t(shown_cols); ++i)
          if (cols[i] != group_col) cols[i] = shown[k++];
        return;
      }
      case Merge_Cols: {
        if (free < 2) return;
        const int p1 = First_Free() + int(s.a % unsigned(free));
        const int p2 = First_Free() + int(s.b % unsigned(free));
        if (p1 == p2 || count < 4) return;
        const int id1 = Grid_Cols()[size_t(p1 - 1)], id2 = Grid_Cols()[size_t(p2 - 1)];
        if (id1 == sub_col || id2 == sub_col) sub_col = -1;
        grid.MergeCols(p1, p2, QStringLiteral("+"));
        for (auto& [row, cells] : text) cells[id1] = (cells[id1] + '+' + cells[id2]).trimmed();
        cols.erase(std::find(cols.begin(), cols.end(), id2));
        Forget_Column(id2);
        --shown_cols;
        Gap_Remove(p2 - 1, 1);
        return;
      }
      case Cut_Cols: {
        if ((Grouped() && !wide) || count < 4) return;
        Put_Group_In_Place();
        // Cut over the group column's place, the grid goes flat first.
        const bool flat = Grouped() && gap == int(Grid_Cols().size());
        grid.SetColCount(count - 1);
        if (flat) {
          Un_Group();
          --shown_cols;
        }
        --shown_cols;
        return;
      }
      case Grow_Cols: {
        if (Grouped() && !wide) return;
        Put_Group_In_Place();
        grid.SetColCount(count + 1);
        if (shown_cols == int(cols.size())) cols.push_back(next_col++);
        ++shown_cols;
        return;
      }
      case Edit: {
        const auto rows = Named_Rows();
        if (rows.empty()) return;
        const int r = rows[s.a % rows.size()];
        const int c = 1 + int(s.b % unsigned(count - 1));
        // A sub-grouped column's values stand in its captions.
        if (Grid_Cols()[size_t(c - 1)] == sub_col) return;
        const QString now = QStringLiteral("e%1").arg(++edits);
        undo.RegisterChange(c, r, grid.GetCellEx(c, r), now);
        grid.SetCellEx(c, r, now);
        const int id = Grid_Cols()[size_t(c - 1)];
        items.resize(size_t(level));
        items.push_back(Undo_Item{Name(r), id, text[Name(r)][id], now});
        text[Name(r)][id] = now;
        level = int(items.size());
        return;
      }
      case Undo:
      case Redo: {
        const bool back = s.kind == Undo;
        if (back ? level <= 0 : level >= int(items.size())) return;
        if (items[size_t(back ? level - 1 : level)].col == sub_col) return;
        back ? undo.Undo() : undo.Redo();
        const Undo_Item& item = items[size_t(back ? level - 1 : level)];
        level += back ? -1 : 1;
        const auto at = std::find(cols.begin(), cols.end(), item.col);
        // A column past the end is not written; the group column, out of
        // the grid while grouped, is written as it comes back.
        const bool shown = at - cols.begin() < shown_cols;
        if (!item.dead && shown) text[item.row][item.col] = back ? item.old_text : item.new_text;
        return;
      }
      case Group_On: {
        if (Grouped() || count < 4) return;
        const int c = 1 + int(s.a % unsigned(count - 1));
        group_col = Grid_Cols()[size_t(c - 1)];
        gap = c - 1;
        // The undo list keeps the column's edits: it comes back.
        grid.Group(c);
        // A grid with no data row shown is not grouped.
        if (grid.ColCount() == count) group_col = gap = -1;
        return;
      }
      case Group_Off: {
        if (!Grouped()) return;
        grid.UnGroup();
        Un_Group();
        return;
      }
      case Sub_Group_On: {
        if (!Grouped() || sub_col >= 0 || count < 3) return;
        const int c = 1 + int(s.a % unsigned(count - 2));
        sub_col = Grid_Cols()[size_t(c - 1)];
        grid.SubGroup(c);
        return;
      }
      case Sub_Group_Off:
        if (sub_col < 0) return;
        grid.SubUnGroup(Grid_Index(sub_col));
        sub_col = -1;
        return;
      case Sort_Rows:
        // Rows change places; their texts stay theirs.
        grid.Sort(1 + int(s.a % unsigned(count - 1)), s.b % 2 ? sdAscending : sdDescending);
        return;
      case Kinds:
        return;
    }
  }

  void Un_Group() {
    std::vector<int> shown = Grid_Cols();
    shown.insert(shown.begin() + gap, group_col);
    for (size_t i = 0; i < shown.size(); ++i) cols[i] = shown[i];
    group_col = -1;
    gap = -1;
    sub_col = -1;
  }

  // Every row back, then each row's cells against the model.
  QString Check() {
    if (grid.FilterActive()) grid.SetFilterActive(false);
    if (Grouped()) {
      grid.UnGroup();
      Un_Group();
    }
    grid.UnHideRowsAll();
    if (cut_rows > 0) grid.SetRowCount(grid.RowCount() + cut_rows);
    cut_rows = 0;
    if (grid.ColCount() != shown_cols + 1)
      return QStringLiteral("%1 columns, the model %2").arg(grid.ColCount()).arg(shown_cols + 1);
    QSet<int> seen;
    for (int r = 1; r < grid.RowCount(); ++r) {
      const int name = Name(r);
      if (name < 0) return QStringLiteral("row %1 has no name").arg(r);
      if (seen.contains(name)) return QStringLiteral("n%1 twice").arg(name);
      seen.insert(name);
      for (int c = 1; c < grid.ColCount(); ++c) {
        const QString want = text[name].count(cols[size_t(c - 1)]) ? text[name][cols[size_t(c - 1)]] : QString();
        if (grid.GetCellEx(c, r) != want)
          return QStringLiteral("n%1 column %2 reads \"%3\", the model \"%4\"")
              .arg(name)
              .arg(c)
              .arg(grid.GetCellEx(c, r), want);
      }
    }
    if (seen.size() != Rows) return QStringLiteral("%1 rows back of %2").arg(seen.size()).arg(Rows);
    return {};
  }
};

QString Play(const std::vector<Step>& steps, bool wide) {
  Run run(wide);
  for (const Step& s : steps) run.Apply(s);
  return run.Check();
}

std::vector<Step> Random_Steps(std::mt19937& random, int count, bool wide) {
  const unsigned kinds = wide ? Kinds : Plain_Kinds;
  std::vector<Step> steps;
  for (int i = 0; i < count; ++i)
    steps.push_back(Step{Kind(random() % kinds), unsigned(random() % 1000), unsigned(random() % 1000)});
  return steps;
}

// The shortest cut of a failing sequence that still fails.
std::vector<Step> Shortest(std::vector<Step> steps, bool wide) {
  for (size_t i = steps.size(); i-- > 0;) {
    std::vector<Step> shorter = steps;
    shorter.erase(shorter.begin() + ptrdiff_t(i));
    if (!Play(shorter, wide).isEmpty()) steps = std::move(shorter);
  }
  return steps;
}

}  // namespace

void Column_State_Test::model_data() {
  QTest::addColumn<unsigned>("seed");
  QTest::addColumn<int>("sequences");
  QTest::addColumn<bool>("wide");
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 500 << false;
  // Column 1, the column count, sub-groups and sorts while grouped.
  for (unsigned seed : {21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u})
    QTest::newRow(qPrintable(QStringLiteral("grouped columns, seed %1").arg(seed))) << seed << 500 << true;
}

void Column_State_Test::model() {
  QFETCH(unsigned, seed);
  QFETCH(int, sequences);
  QFETCH(bool, wide);
  std::mt19937 random(seed);
  int failed = 0;
  QString first;
  for (int i = 0; i < sequences; ++i) {
    const std::vector<Step> steps = Random_Steps(random, 30, wide);
    if (Play(steps, wide).isEmpty()) continue;
    if (++failed == 1) {
      const std::vector<Step> shortest = Shortest(steps, wide);
      first = Play(shortest, wide) + QStringLiteral("\n") + Describe(shortest);
    }
  }
  if (failed > 0) QFAIL(qPrintable(QStringLiteral("%1 of %2 sequences fail; the shortest of the first:\n%3")
                                       .arg(failed)
                                       .arg(sequences)
                                       .arg(first)));
}

QTEST_MAIN(Column_State_Test)
#include "grid_column_state_test.moc"
