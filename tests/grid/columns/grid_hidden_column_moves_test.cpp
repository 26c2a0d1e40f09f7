// Column operations next to hidden columns: MoveColumn takes display
// columns and moves the column between the real columns shown there, so a
// hidden column keeps its own cells, width, hidden state and (in a column
// grid) item; SwapColumns, InsertCols and RemoveCols take real columns.
// Every column is checked against a model in real order, before and after
// UnHideColumnsAll, in the string grid and in the column grid, whose design
// order also comes back with hidden columns among the moved ones.
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "grid/columns/zad_column_grid.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {

// Row 0 is the fixed row, as both tests call SetFixedRows(1). Its cells are filled and compared
// like the others.
constexpr int Rows = 3;

// One real column of the model. Its index in the Model vector is its real index, which changes as
// columns move, while name stays with the column for its whole life.
struct Model_Col {
  int name;  // its cells read "c<name>r<row>"
  int width;
  bool hidden;
  // Travels with the column, so after a move it differs from the index. Insert and Remove renumber
  // the entries, which keeps them 0 to n - 1 without gaps or duplicates.
  int order;  // its entry in the column order list
};
using Model = std::vector<Model_Col>;

QString Text(int name, int row) { return QStringLiteral("c%1r%2").arg(name).arg(row); }

// Maps display columns to real ones: the index is the display column, the value the real one. With
// 8 columns and real 1 hidden it gives {0, 2, 3, 4, 5, 6, 7}, so display column 2 is real column
// 3.
std::vector<int> Shown(const Model& model) {
  std::vector<int> shown;
  for (int r = 0; r < int(model.size()); ++r)
    if (!model[size_t(r)].hidden) shown.push_back(r);
  return shown;
}

// One step on the grid and the same step on the model.
struct Step {
  // The values index the names array in Describe, so the two lists must keep the same order.
  enum Kind { Move, Swap, Insert, Remove } kind;
  // Move reads both as display columns, Swap both as real columns. Insert and Remove use a as a
  // real column and ignore b.
  int a, b;
};

QString Describe(const Step& step) {
  static const char* const names[] = {"MoveColumn", "SwapColumns", "InsertCols", "RemoveCols"};
  // The count printed is the 1 that Apply passes for both operations.
  if (step.kind == Step::Insert || step.kind == Step::Remove)
    return QStringLiteral("%1(%2, 1)").arg(names[step.kind]).arg(step.a);
  return QStringLiteral("%1(%2, %3)").arg(names[step.kind]).arg(step.a).arg(step.b);
}

// Keeps grid and model in step. next_name is taken by reference so that each column inserted
// during one run of steps gets a name of its own.
void Apply(TZadIrururOziz& grid, Model& model, const Step& step, int& next_name) {
  switch (step.kind) {
    case Step::Move: {
      // Display columns; the model moves between the real columns shown there.
      const std::vector<int> shown = Shown(model);
      // Worked out from the model before either side changes. With real 1 hidden, a move from 2 to
      // 5 gives from = 3 and to = 6, and the names then read 0 1 2 4 5 6 3 7.
      const int from = shown[size_t(step.a)], to = shown[size_t(step.b)];
      grid.MoveColumn(step.a, step.b);
      const auto first = model.begin();
      // Both rotations shift the columns between the two places by one and leave the rest alone.
      // When from equals to, the second branch rotates by nothing.
      if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
      else
        std::rotate(first + to, first + from, first + from + 1);
      break;
    }
    case Step::Swap:
      grid.SwapColumns(step.a, step.b);
      // Swaps whole entries, so width, hidden state and order entry go with the column. A hidden
      // column at real 2 swapped with 5 is hidden at 5 afterwards.
      std::swap(model[size_t(step.a)], model[size_t(step.b)]);
      break;
    case Step::Insert: {
      grid.InsertCols(step.a, 1);
      const int name = next_name++;
      // The cells are written by real column, after the insert, so the new column can be
      // recognised by its text later on.
      for (int row = 0; row < Rows; ++row) grid.SetCellEx(step.a, row, Text(name, row));
      if (auto* column_grid = qobject_cast<TZadColumnGrid*>(&grid))
        column_grid->Columns()[step.a]->SetName(QStringLiteral("c%1").arg(name));
      // An inserted column counts as first standing where it came in.
      for (Model_Col& col : model)
        if (col.order >= step.a) ++col.order;
      // Inserted after the loop has raised the old entries, or its own entry would be raised too.
      // Inserting at 2 among entries 0 to 7 turns 2 to 7 into 3 to 8 and leaves 2 free for the new
      // column.
      model.insert(model.begin() + step.a, Model_Col{name, grid.DefaultColWidth(), false, step.a});
      break;
    }
    case Step::Remove: {
      grid.RemoveCols(step.a, 1);
      // Read before the erase, which destroys the entry. With 2 gone from 0 to 7, the entries 3 to
      // 7 become 2 to 6.
      const int gone = model[size_t(step.a)].order;
      model.erase(model.begin() + step.a);
      for (Model_Col& col : model)
        if (col.order > gone) --col.order;
      break;
    }
  }
}

// Empty when every real column holds what the model says.
QString Disagreement(TZadIrururOziz& grid, const Model& model) {
  const int hidden = int(std::count_if(model.begin(), model.end(), [](const Model_Col& c) { return c.hidden; }));
  // Comes first because the loops below use one index for both the grid and the model.
  if (grid.TotalColCount() != int(model.size()) || grid.NumHiddenColumns() != hidden)
    return QStringLiteral("%1 columns, %2 hidden").arg(grid.TotalColCount()).arg(grid.NumHiddenColumns());
  for (int r = 0; r < int(model.size()); ++r) {
    const Model_Col& col = model[size_t(r)];
    if (grid.IsHiddenColumn(r) != col.hidden)
      return QStringLiteral("real column %1 (c%2) hidden: %3").arg(r).arg(col.name).arg(grid.IsHiddenColumn(r));
    for (int row = 0; row < Rows; ++row)
      if (grid.GetCellEx(r, row) != Text(col.name, row))
        return QStringLiteral("real column %1 row %2 reads %3, not %4")
            .arg(r)
            .arg(row)
            .arg(grid.GetCellEx(r, row), Text(col.name, row));
    // The count is tested before the entry is read, and the message shows -1 where the list is too
    // short.
    if (r >= grid.ColumnOrder().Count() || grid.ColumnOrder().GetInteger(r) != col.order)
      return QStringLiteral("real column %1 (c%2) has the column order entry %3, not %4")
          .arg(r)
          .arg(col.name)
          .arg(r < grid.ColumnOrder().Count() ? grid.ColumnOrder().GetInteger(r) : -1)
          .arg(col.order);
    // A hidden column has no display column, so its width is read by real index. A shown one goes
    // through DisplColIndex, which tests that mapping as well.
    const int width = col.hidden ? grid.GetAllColWidths(r) : grid.ColWidths(grid.DisplColIndex(r));
    if (width != col.width)
      return QStringLiteral("real column %1 (c%2) is %3 wide, not %4").arg(r).arg(col.name).arg(width).arg(col.width);
  }
  // The cast gives null for a string grid, which has no column items to compare.
  if (auto* column_grid = qobject_cast<TZadColumnGrid*>(&grid)) {
    if (column_grid->Columns().Count() != int(model.size()))
      return QStringLiteral("%1 column items").arg(column_grid->Columns().Count());
    for (int r = 0; r < int(model.size()); ++r)
      if (column_grid->Columns()[r]->Name() != QStringLiteral("c%1").arg(model[size_t(r)].name))
        return QStringLiteral("real column %1 (c%2) has the item %3")
            .arg(r)
            .arg(model[size_t(r)].name)
            .arg(column_grid->Columns()[r]->Name());
  }
  const std::vector<int> shown = Shown(model);
  for (int d = 0; d < grid.ColCount(); ++d)
    if (grid.RealColIndex(d) != shown[size_t(d)])
      return QStringLiteral("display column %1 shows real %2, not %3")
          .arg(d)
          .arg(grid.RealColIndex(d))
          .arg(shown[size_t(d)]);
  return {};
}

// The index is the kind that the loop in moves_keep_every_column_whole counts through.
QString Kind_Name(int kind) {
  static const char* const names[] = {"string grid", "string grid with EnhRowColMove", "column grid"};
  return QString::fromLatin1(names[kind]);
}

}  // namespace

// QFETCH and addColumn need these types known to Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<Step>)

class GridHiddenColumnMovesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs each data row on three fresh grids and compares the whole grid with the model after every
  // step, so a failure names the first step that broke something.
  void moves_keep_every_column_whole() {
    QFETCH(std::vector<int>, hidden);
    QFETCH(std::vector<Step>, steps);
    for (const int kind : {0, 1, 2}) {
      // The string grid, with and without EnhRowColMove, and the column grid.
      const bool enhanced = kind == 1;
      std::unique_ptr<TZadIrururOziz> made;
      if (kind == 2)
        made = std::make_unique<TZadColumnGrid>();
      else
        made = std::make_unique<TZadIrururOziz>();
      TZadIrururOziz& grid = *made;
      grid.SetFixedCols(0);
      grid.SetFixedRows(1);
      grid.SetColCount(8);
      grid.SetRowCount(Rows);
      grid.SetEnhRowColMove(enhanced);
      Model model;
      for (int c = 0; c < 8; ++c) {
        for (int row = 0; row < Rows; ++row) grid.SetCellEx(c, row, Text(c, row));
        // The widths run from 30 to 51 and no two are alike, so a width left behind on another
        // column shows up.
        grid.SetColWidths(c, 30 + 3 * c);
        model.push_back(Model_Col{c, 30 + 3 * c, false, c});
        if (auto* column_grid = qobject_cast<TZadColumnGrid*>(&grid))
          column_grid->Columns()[c]->SetName(QStringLiteral("c%1").arg(c));
      }
      // The model gives column c the entry c, so the list is set here, before anything is hidden
      // or moved.
      grid.SetColumnOrder();
      // These are real columns, and nothing has moved yet, so the same number serves as the
      // model's index. Hiding 3 does not change what 4 means.
      for (int r : hidden) {
        grid.HideColumn(r);
        model[size_t(r)].hidden = true;
      }
      QStringList done;
      // The columns made above use the names 0 to 7.
      int next_name = 8;
      for (const Step& step : steps) {
        // The current column is a display column and goes with the moved one.
        if (step.kind == Step::Move) grid.SetCol(step.a);
        Apply(grid, model, step, next_name);
        done << Describe(step);
        QString wrong = Disagreement(grid, model);
        // Only a move is held to this: the current column was set to step.a and must now be at
        // step.b, again counted in display columns.
        if (wrong.isEmpty() && step.kind == Step::Move && grid.Col() != step.b)
          wrong = QStringLiteral("the current column is %1").arg(grid.Col());
        if (!wrong.isEmpty())
          QFAIL(qPrintable(QStringLiteral("%1: %2 after %3").arg(Kind_Name(kind)).arg(wrong, done.join("; "))));
      }
      // With the hidden flags cleared in the model too, Disagreement reads every width through
      // ColWidths, so the once hidden columns must show their old widths again.
      grid.UnHideColumnsAll();
      for (Model_Col& col : model) col.hidden = false;
      const QString wrong = Disagreement(grid, model);
      if (!wrong.isEmpty())
        QFAIL(qPrintable(
            QStringLiteral("%1: %2 after %3; UnHideColumnsAll").arg(Kind_Name(kind)).arg(wrong, done.join("; "))));
    }
  }

  // The design order comes back with hidden columns among the moved ones:
  // each stays hidden, with its own cells and item.
  void design_order_comes_back_past_hidden_columns() {
    QFETCH(std::vector<int>, hidden);
    QFETCH(std::vector<Step>, moves);
    TZadColumnGrid grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColCount(6);
    grid.SetRowCount(Rows);
    for (int c = 0; c < 6; ++c) {
      for (int row = 0; row < Rows; ++row) grid.SetCellEx(c, row, Text(c, row));
      grid.Columns()[c]->SetName(QStringLiteral("c%1").arg(c));
    }
    // Taken while column c still stands at place c, so the design index equals the number in the
    // name.
    grid.Columns().SetOrganization();
    // Nothing is hidden yet, so display and real columns are the same here.
    for (const Step& move : moves) grid.MoveColumn(move.a, move.b);
    std::vector<bool> hidden_name(6, false);
    for (int r : hidden) {
      // hidden holds places after the moves, and DefIdx turns a place into the column's design
      // place. After a move from 0 to 3 the order is 1 2 3 0 4 5, so hiding 3 marks c0 and hiding
      // 1 marks c2.
      hidden_name[size_t(grid.Columns()[r]->DefIdx())] = true;
      grid.HideColumn(r);
    }
    grid.Columns().ResetOrganization();
    Model model;
    // Widths and order entries come from the grid itself. What the comparison judges is therefore
    // the cells, hidden states, items and display mapping, and that both ways of reading a shown
    // column's width agree.
    for (int c = 0; c < 6; ++c) model.push_back(Model_Col{c, grid.GetAllColWidths(c), bool(hidden_name[size_t(c)]), 0});
    for (int c = 0; c < 6; ++c) model[size_t(c)].order = grid.ColumnOrder().GetInteger(c);
    QCOMPARE(Disagreement(grid, model), QString());
  }

  void design_order_comes_back_past_hidden_columns_data() {
    QTest::addColumn<std::vector<int>>("hidden");
    QTest::addColumn<std::vector<Step>>("moves");
    const auto move = [](int from, int to) { return Step{Step::Move, from, to}; };
    QTest::newRow("the moved column hidden") << std::vector<int>{3} << std::vector<Step>{move(0, 3)};
    QTest::newRow("a column it passed hidden") << std::vector<int>{1} << std::vector<Step>{move(0, 3)};
    // The moves give 5 0 1 2 3 4 and then 5 1 2 3 0 4, so places 0 and 4 hold c5 and c0.
    QTest::newRow("two moved, one hidden") << std::vector<int>{0, 4} << std::vector<Step>{move(5, 0), move(1, 4)};
  }

  void moves_keep_every_column_whole_data() {
    QTest::addColumn<std::vector<int>>("hidden");
    QTest::addColumn<std::vector<Step>>("steps");
    const auto move = [](int from, int to) { return Step{Step::Move, from, to}; };
    // Display columns in the names below.
    QTest::newRow("hidden before, moved right") << std::vector<int>{1} << std::vector<Step>{move(2, 5)};
    QTest::newRow("hidden before, moved left") << std::vector<int>{1} << std::vector<Step>{move(5, 2)};
    // Real 2 goes to 0 and the names read 2 0 1 3 and on, which pushes the hidden c1 from real 1
    // to real 2.
    QTest::newRow("hidden before, moved onto the one after it") << std::vector<int>{1} << std::vector<Step>{move(1, 0)};
    // Display 0 is real 1 here, so c4 lands behind the hidden c0, which stays at real 0.
    QTest::newRow("hidden first, moved to the first place") << std::vector<int>{0} << std::vector<Step>{move(3, 0)};
    // Display 2 to 5 is real 2 to 6, and the hidden c4 slides down to real 3.
    QTest::newRow("hidden between, moved right") << std::vector<int>{4} << std::vector<Step>{move(2, 5)};
    QTest::newRow("hidden between, moved left") << std::vector<int>{4} << std::vector<Step>{move(5, 2)};
    QTest::newRow("two hidden between, moved right") << std::vector<int>{3, 4} << std::vector<Step>{move(1, 4)};
    QTest::newRow("two hidden between, moved left") << std::vector<int>{3, 4} << std::vector<Step>{move(4, 1)};
    QTest::newRow("hidden after, moved right") << std::vector<int>{6} << std::vector<Step>{move(1, 4)};
    QTest::newRow("hidden after, moved left") << std::vector<int>{6} << std::vector<Step>{move(4, 1)};
    QTest::newRow("hidden last, moved to the last place") << std::vector<int>{7} << std::vector<Step>{move(0, 6)};
    QTest::newRow("hidden before and after, moved right") << std::vector<int>{0, 6} << std::vector<Step>{move(1, 4)};
    QTest::newRow("hidden before and after, moved left") << std::vector<int>{0, 6} << std::vector<Step>{move(4, 1)};
    // The way back restores the display order but not the real one: c1 returns to display 1, which
    // is now real 2, and the hidden c2 stays in front of it at real 1.
    QTest::newRow("moved there and back") << std::vector<int>{2, 5} << std::vector<Step>{move(1, 4), move(4, 1)};
    QTest::newRow("moved along, past every hidden one")
        << std::vector<int>{1, 5} << std::vector<Step>{move(0, 5), move(5, 0), move(2, 3), move(3, 2)};
    // The other column operations next to hidden columns take real columns.
    QTest::newRow("swap of a shown and a hidden one, then a move")
        << std::vector<int>{2} << std::vector<Step>{Step{Step::Swap, 2, 5}, move(1, 4)};
    QTest::newRow("swap across a hidden one, then a move")
        << std::vector<int>{3} << std::vector<Step>{Step{Step::Swap, 1, 6}, move(4, 0)};
    QTest::newRow("insert before a hidden one, then a move")
        << std::vector<int>{3} << std::vector<Step>{Step{Step::Insert, 2, 0}, move(1, 5)};
    QTest::newRow("insert after a hidden one, then a move")
        << std::vector<int>{3} << std::vector<Step>{Step{Step::Insert, 4, 0}, move(5, 1)};
    QTest::newRow("remove next to a hidden one, then a move")
        << std::vector<int>{3} << std::vector<Step>{Step{Step::Remove, 2, 0}, move(1, 4)};
    // The number of hidden columns falls from two to one, and c5 moves down to real 4 while
    // staying hidden.
    QTest::newRow("remove of a hidden one, then a move")
        << std::vector<int>{3, 5} << std::vector<Step>{Step{Step::Remove, 3, 0}, move(4, 1)};
    // Here places and order entries differ. After the move and the insert, real 6 holds c6 with
    // the entry 7, so the remove lowers only the entry 8.
    QTest::newRow("a move, then insert and remove beside the hidden one")
        << std::vector<int>{4} << std::vector<Step>{move(2, 5), Step{Step::Insert, 4, 0}, Step{Step::Remove, 6, 0}};
  }
};

QTEST_MAIN(GridHiddenColumnMovesTest)
#include "grid_hidden_column_moves_test.moc"
