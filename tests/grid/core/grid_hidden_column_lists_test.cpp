// What the grid keeps by display column (the disjunct column selection, the
// HTML export's widths) stays with its column when columns are hidden and
// shown again, and a hidden column's own entries come back with it, through
// column operations made meanwhile. Checked against a model that keeps
// them by the column's name (its header text).
#include <QtTest>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "grid/core/zad_irurur_oziz.h"

namespace {

struct Column_Model {
  std::vector<QString> names;  // real order
  std::set<QString> hidden, selected;
  std::map<QString, int> widths;

  std::vector<QString> Shown() const {
    std::vector<QString> shown;
    for (const QString& name : names)
      if (!hidden.count(name)) shown.push_back(name);
    return shown;
  }
};

void Set_Up(TZadIrururOziz& grid, Column_Model& model, int cols) {
  grid.SetFixedCols(0);
  grid.SetFixedRows(1);
  grid.SetColCount(cols);
  grid.SetRowCount(3);
  grid.MouseActions().SetDisjunctColSelect(true);
  std::vector<int> widths;
  for (int c = 0; c < cols; ++c) {
    const QString name = QStringLiteral("c%1").arg(c);
    grid.SetCellEx(c, 0, name);
    model.names.push_back(name);
    model.widths[name] = 40 + c;
    widths.push_back(40 + c);
  }
  grid.HTMLSettings().ColWidths().Set_Entries(widths);
}

// Empty when the grid agrees with the model.
QString Disagreement(TZadIrururOziz& grid, const Column_Model& model) {
  const std::vector<QString> shown = model.Shown();
  if (grid.ColCount() != int(shown.size())) return QStringLiteral("%1 columns shown").arg(grid.ColCount());
  const TIntList& widths = grid.HTMLSettings().ColWidths();
  for (int d = 0; d < grid.ColCount(); ++d) {
    const QString name = shown[size_t(d)];
    // The cells are kept by real column.
    const QString text = grid.GetCellEx(grid.RealColIndex(d), 0);
    if (text != name) return QStringLiteral("column %1 reads %2, not %3").arg(d).arg(text, name);
    if (grid.ColSelect(d) != bool(model.selected.count(name)))
      return QStringLiteral("%1's selection mark reads %2").arg(name).arg(grid.ColSelect(d));
    const int width = d < widths.Count() ? widths.GetInteger(d) : 0;
    const auto kept = model.widths.find(name);
    if (width != (kept == model.widths.end() ? 0 : kept->second))
      return QStringLiteral("%1's HTML width reads %2").arg(name).arg(width);
  }
  return {};
}

}  // namespace

class GridHiddenColumnListsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The case a user meets: a column hidden left of a selected one.
  void hiding_a_column_keeps_the_marks_on_their_columns() {
    TZadIrururOziz grid;
    Column_Model model;
    Set_Up(grid, model, 5);
    grid.SetColSelect(3, true);
    grid.SetColSelect(1, true);
    model.selected = {"c3", "c1"};
    grid.HideColumn(1);
    model.hidden.insert("c1");
    QCOMPARE(Disagreement(grid, model), QString());
    QVERIFY(grid.ColSelect(2));  // c3, now third
    grid.InsertCols(0, 1);       // the hidden column moves to real 2
    grid.SetCellEx(0, 0, "n0");
    model.names.insert(model.names.begin(), "n0");
    grid.UnHideColumn(2);
    model.hidden.clear();
    QCOMPARE(Disagreement(grid, model), QString());
    QVERIFY(grid.ColSelect(2));  // c1's own mark came back
  }

  // A swap of the only shown column with a hidden one keeps one column on
  // show (it showed an empty second column).
  void swap_of_the_only_shown_column() {
    TZadIrururOziz grid;
    Column_Model model;
    Set_Up(grid, model, 3);
    grid.HideColumn(1);
    grid.HideColumn(2);
    model.hidden = {"c1", "c2"};
    grid.SwapColumns(0, 2);
    std::swap(model.names[0], model.names[2]);
    QCOMPARE(Disagreement(grid, model), QString());
    QCOMPARE(grid.GetCellEx(grid.RealColIndex(0), 0), QString("c0"));
  }

  void random_sequences_follow_the_model() {
    for (unsigned seed = 1; seed <= 300; ++seed) {
      std::mt19937 random(seed);
      TZadIrururOziz grid;
      Column_Model model;
      Set_Up(grid, model, 6);
      int next_name = 0;
      QStringList steps;
      for (int step = 0; step < 30; ++step) {
        const int total = int(model.names.size());
        const int real = int(random() % unsigned(total));
        const QString name = model.names[size_t(real)];
        switch (random() % 6) {
          case 0:
            if (model.Shown().size() > 1 && !model.hidden.count(name)) {
              grid.HideColumn(real);
              model.hidden.insert(name);
              steps << QStringLiteral("HideColumn(%1)").arg(real);
            }
            break;
          case 1:
            if (model.hidden.count(name)) {
              grid.UnHideColumn(real);
              model.hidden.erase(name);
              steps << QStringLiteral("UnHideColumn(%1)").arg(real);
            }
            break;
          case 2: {
            const QString added = QStringLiteral("n%1").arg(next_name++);
            grid.InsertCols(real, 1);
            model.names.insert(model.names.begin() + real, added);
            grid.SetCellEx(real, 0, added);
            steps << QStringLiteral("InsertCols(%1, 1)").arg(real);
            break;
          }
          case 3:
            if (model.Shown().size() > 1 || model.hidden.count(name)) {
              grid.RemoveCols(real, 1);
              model.names.erase(model.names.begin() + real);
              model.hidden.erase(name);
              model.selected.erase(name);
              steps << QStringLiteral("RemoveCols(%1, 1)").arg(real);
            }
            break;
          case 4: {
            const int other = int(random() % unsigned(total));
            grid.SwapColumns(real, other);
            std::swap(model.names[size_t(real)], model.names[size_t(other)]);
            steps << QStringLiteral("SwapColumns(%1, %2)").arg(real).arg(other);
            break;
          }
          case 5:
            if (!model.hidden.count(name)) {
              const bool on = !model.selected.count(name);
              grid.SetColSelect(grid.DisplColIndex(real), on);
              if (on)
                model.selected.insert(name);
              else
                model.selected.erase(name);
              steps << QStringLiteral("SetColSelect(%1, %2)").arg(grid.DisplColIndex(real)).arg(on);
            }
            break;
        }
        const QString wrong = Disagreement(grid, model);
        if (!wrong.isEmpty())
          QFAIL(qPrintable(QStringLiteral("seed %1: %2 after %3").arg(seed).arg(wrong, steps.join("; "))));
      }
      grid.UnHideColumnsAll();
      model.hidden.clear();
      const QString wrong = Disagreement(grid, model);
      if (!wrong.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1: %2 after %3; UnHideColumnsAll").arg(seed).arg(wrong, steps.join("; "))));
    }
  }
};

QTEST_MAIN(GridHiddenColumnListsTest)
#include "grid_hidden_column_lists_test.moc"
