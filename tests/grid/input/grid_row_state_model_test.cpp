// The grid against a plain list of rows, driven through the same random
// sequences of row operations. Each model row carries its own text, marker,
// disabled look, selection and hidden state, so after every step each shown
// row of the grid must show exactly its own. A failing sequence is cut down
// to the shortest one that still fails, and printed.
#include <QtTest>
#include <algorithm>
#include <deque>
#include <memory>
#include <random>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

enum Kind {
  Set_Modified,
  Set_Disabled,
  Set_Selected,
  Hide,
  Unhide_All,
  Remove_Rows,
  Clear_And_Remove,
  Remove_Selected,
  Move_Row,
  Move_Rows,
  Sort_Up,
  Sort_Down,
  Filter_On,
  Filter_Off,
  Edit,
  Undo,
  Redo,
  Node_Contract,
  Node_Expand,
  Group_Click,
  Set_Control,
  Kinds
};

const char* const Kind_Names[] = {
    "Set_Modified",     "Set_Disabled",    "Set_Selected", "Hide",      "Unhide_All", "Remove_Rows",
    "Clear_And_Remove", "Remove_Selected", "Move_Row",     "Move_Rows", "Sort_Up",    "Sort_Down",
    "Filter_On",        "Filter_Off",      "Edit",         "Undo",      "Redo",       "Node_Contract",
    "Node_Expand",      "Group_Click",     "Set_Control"};

// The arguments are raw numbers, read modulo what the grid has when the
// step runs, so that every cut of a sequence is a valid sequence.
struct Step {
  Kind kind;
  unsigned a, b, c;
};

QString Describe(const std::vector<Step>& steps) {
  QString text;
  for (const Step& s : steps)
    text += QStringLiteral("  %1(%2, %3, %4)\n").arg(Kind_Names[s.kind]).arg(s.a).arg(s.b).arg(s.c);
  return text;
}

struct Model_Row {
  int id;
  QString text, value;
  bool modified = false, disabled = false, selected = false;
  bool hidden = false, filtered = false, contracted = false;
  QObject* control = nullptr;  // in column 1
  bool Shown() const { return !hidden && !filtered && !contracted; }
};

struct Undo_Item {
  int id;
  QString before, after;
};

constexpr int Initial_Rows = 10;  // data rows, below one fixed row

class Run {
 public:
  Run() {
    grid.SetColCount(3);
    grid.SetRowCount(Initial_Rows + 1);
    grid.SetFixedCols(0);
    grid.SetShowModifiedEnabled(true);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.MouseActions().SetRowSelectPersistent(true);
    grid.Navigation().SetMoveRowOnSort(true);
    // Only the test's own selection writes count: the current row moving
    // under disjunct selection would select rows by itself.
    grid.OnRowDisjunctSelect = [this](TZadIrururOziz*, int, bool, bool& Allow) { Allow = selecting; };
    grid.SetUndoRedo(&undo);
    for (int i = 0; i < Initial_Rows; ++i) {
      Model_Row row{i, QStringLiteral("t%1").arg(i, 3, 10, QChar('0')),
                    (i % 3 == 0) ? QStringLiteral("b%1").arg(i) : QStringLiteral("a%1").arg(i)};
      grid.SetCellEx(1, i + 1, row.text);
      grid.SetCellEx(2, i + 1, row.value);
      rows.push_back(row);
    }
    // The filter keeps the values that start with "a".
    TFilterData* condition = grid.Filter().Add();
    condition->SetColumn(2);
    condition->SetCondition(QStringLiteral("a*"));
  }
  ~Run() { grid.SetUndoRedo(nullptr); }

  // One group at a time, made of shown rows next to each other; while it
  // stands, the rows keep their order (a group's own moves and sorts are
  // the grouping tests' concern).
  bool Grouped() const { return node_id >= 0; }

  // An empty answer when the grid kept up with the model.
  QString Do(const Step& s) {
    std::vector<int> shown = Shown();
    const int n = int(shown.size());
    auto pick = [&](unsigned v) { return n > 0 ? int(v % unsigned(n)) : 0; };
    switch (s.kind) {
      case Set_Modified: {
        if (n == 0) break;
        Model_Row& row = rows[size_t(shown[size_t(pick(s.a))])];
        row.modified = s.b % 2 == 0;
        grid.SetRowModified(grid.RealRowIndex(pick(s.a) + 1), row.modified);
        break;
      }
      case Set_Disabled: {
        if (n == 0) break;
        Model_Row& row = rows[size_t(shown[size_t(pick(s.a))])];
        row.disabled = s.b % 2 == 0;
        grid.SetRowEnabled(grid.RealRowIndex(pick(s.a) + 1), !row.disabled);
        break;
      }
      case Set_Selected: {
        if (n == 0) break;
        Model_Row& row = rows[size_t(shown[size_t(pick(s.a))])];
        row.selected = s.b % 2 == 0;
        selecting = true;
        grid.SetRowSelect(grid.RealRowIndex(pick(s.a) + 1), row.selected);
        selecting = false;
        break;
      }
      case Hide: {
        // The grid keeps a data row shown. Rows hidden by hand and by the
        // filter are kept apart: the filter shows only its own again.
        // Rows hidden by hand stay hidden when the filter goes off.
        if (n < 2 || Grouped()) break;
        const int d = pick(s.a);
        rows[size_t(shown[size_t(d)])].hidden = true;
        grid.HideRow(grid.RealRowIndex(d + 1));
        break;
      }
      case Unhide_All:
        // Every record comes back, the filter's too.
        if (Grouped()) break;
        for (Model_Row& row : rows) row.hidden = row.filtered = false;
        grid.UnHideRowsAll();
        break;
      case Remove_Rows:
      case Clear_And_Remove: {
        if (n < 2 || Grouped()) break;
        const int d = pick(s.a);
        const int count = s.kind == Clear_And_Remove ? 1 : 1 + int(s.b % unsigned(std::min(3, n - d)));
        if (count >= n) break;
        std::vector<int> gone(shown.begin() + d, shown.begin() + d + count);
        Erase(gone);
        if (s.kind == Remove_Rows)
          grid.RemoveRows(d + 1, count);
        else
          grid.ClearAndRemoveRows(d + 1, count);
        break;
      }
      case Remove_Selected: {
        if (Grouped()) break;
        std::vector<int> gone;
        for (int i : shown)
          if (rows[size_t(i)].selected) gone.push_back(i);
        if (int(gone.size()) >= n) break;
        Erase(gone);
        for (Model_Row& row : rows) row.selected = false;
        grid.RemoveSelectedRows();
        break;
      }
      case Move_Row:
      case Move_Rows: {
        if (n < 2 || Grouped()) break;
        const int from = pick(s.a);
        const int count = s.kind == Move_Row ? 1 : 1 + int(s.c % unsigned(std::min(3, n - from)));
        if (count >= n) break;
        int to = int(s.b % unsigned(n + 1));
        if (s.kind == Move_Row) to = std::min(to, n - 1);
        if (to == from) break;
        // The block leaves; it goes in before the shown row that is then
        // at the place asked for (past them all: at the end).
        int place = to;
        if (s.kind == Move_Rows && from + count < to) place -= count;
        std::vector<int> block_ids;
        for (int i = 0; i < count; ++i) block_ids.push_back(rows[size_t(shown[size_t(from + i)])].id);
        Move_Block(block_ids, place);
        if (s.kind == Move_Row)
          grid.MoveRow(from + 1, to + 1);
        else
          grid.MoveRows(from + 1, to + 1, count);
        break;
      }
      case Sort_Up:
      case Sort_Down: {
        // The shown rows change places among themselves; hidden rows keep
        // theirs.
        if (Grouped()) break;
        std::vector<Model_Row> sorted;
        for (int i : shown) sorted.push_back(rows[size_t(i)]);
        std::sort(sorted.begin(), sorted.end(), [&](const Model_Row& x, const Model_Row& y) {
          return s.kind == Sort_Up ? x.text < y.text : x.text > y.text;
        });
        for (int i = 0; i < n; ++i) rows[size_t(shown[size_t(i)])] = sorted[size_t(i)];
        grid.Sort(1, s.kind == Sort_Up ? sdAscending : sdDescending);
        break;
      }
      case Filter_On: {
        // Rows hidden by hand stay hidden under the filter and after it.
        if (grid.FilterActive() || Grouped()) break;
        int kept = 0;
        for (int i : shown)
          if (rows[size_t(i)].value.startsWith('a')) ++kept;
        if (kept == 0) break;
        for (int i : shown)
          if (!rows[size_t(i)].value.startsWith('a')) rows[size_t(i)].filtered = true;
        grid.SetFilterActive(true);
        break;
      }
      case Filter_Off:
        if (!grid.FilterActive()) break;
        for (Model_Row& row : rows) row.filtered = false;
        grid.SetFilterActive(false);
        break;
      case Node_Contract: {
        if (!Grouped()) {
          // A new group: a node row and one to three rows below it.
          // Left out: expanding a group shows its rows hidden by hand too.
          if (n < 3 || grid.FilterActive() || grid.NumHiddenRows() > 0) break;
          const int d = pick(s.a) % (n - 2);
          const int span = 2 + int(s.b % unsigned(std::min(3, n - 1 - d)));
          node_id = rows[size_t(shown[size_t(d)])].id;
          node_span = span;
          contracted = false;
          grid.AddNode(grid.RealRowIndex(d + 1), span);
        }
        if (contracted) break;
        const int at = Index_Of(node_id);
        for (int i = 1; i < node_span; ++i) rows[size_t(at + i)].contracted = true;
        contracted = true;
        grid.ContractNode(Node_Real());
        break;
      }
      case Node_Expand:
        if (!Grouped()) break;
        if (contracted) {
          for (Model_Row& row : rows) row.contracted = false;
          contracted = false;
          grid.ExpandNode(Node_Real());
        } else {
          grid.RemoveNode(Node_Real());
          node_id = -1;
        }
        break;
      case Group_Click: {
        // A click on an open group's node row selects the group's rows;
        // the node row itself answers to the click as any row does.
        if (!Grouped() || contracted) break;
        if (!grid.isVisible()) {
          grid.SetColWidths(0, 40);
          grid.Grouping().SetAutoSelectGroup(true);
          grid.resize(400, 600);
          grid.show();
          if (!QTest::qWaitForWindowExposed(&grid)) return QStringLiteral("the grid was not shown");
        }
        const int at = Index_Of(node_id);
        // Known and left out: a disabled row takes no current cell, so a
        // click on a disabled node row leaves the current row where it was
        // and the release selects that row instead.
        if (rows[size_t(at)].disabled) break;
        for (int i = 1; i < node_span; ++i) rows[size_t(at + i)].selected = true;
        const int d = Display_Of(node_id);
        const TRect rect = grid.CellRect(2, d);
        // With Ctrl, so that the rows outside the group keep their selection.
        selecting = true;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          QPoint(rect.Left + 5, rect.Top + rect.Height() / 2));
        selecting = false;
        rows[size_t(at)].selected = grid.RowSelect(grid.RealRowIndex(d));
        break;
      }
      case Set_Control: {
        if (n == 0) break;
        const int d = pick(s.a);
        Model_Row& row = rows[size_t(shown[size_t(d)])];
        if (row.control) {
          row.control = nullptr;
        } else {
          controls.push_back(std::make_unique<QObject>());
          row.control = controls.back().get();
        }
        grid.SetCellControls(1, d + 1, row.control);
        break;
      }
      case Edit: {
        if (n == 0) break;
        const int d = pick(s.a);
        Model_Row& row = rows[size_t(shown[size_t(d)])];
        // An edit keeps the value's first letter, so the filter holds it.
        const QString after = row.value.left(1) + QStringLiteral("e%1").arg(s.b % 1000);
        undo_items.resize(size_t(level));
        undo_items.push_back(Undo_Item{row.id, row.value, after});
        level = int(undo_items.size());
        undo.RegisterChange(2, d + 1, grid.GetCellEx(2, d + 1), after);
        grid.SetCellEx(2, d + 1, after);
        row.value = after;
        break;
      }
      case Undo:
        if (level == 0) break;
        --level;
        Set_Value(undo_items[size_t(level)].id, undo_items[size_t(level)].before);
        undo.Undo();
        break;
      case Redo:
        if (level >= int(undo_items.size())) break;
        Set_Value(undo_items[size_t(level)].id, undo_items[size_t(level)].after);
        ++level;
        undo.Redo();
        break;
      case Kinds:
        break;
    }
    return Compare();
  }

  // Every row shown, the whole order and every row's state.
  QString Compare_All() {
    if (Grouped()) {
      if (contracted) grid.ExpandNode(Node_Real());
      for (Model_Row& row : rows) row.contracted = false;
      grid.RemoveNode(Node_Real());
      node_id = -1;
    }
    if (grid.FilterActive()) {
      for (Model_Row& row : rows) row.filtered = false;
      grid.SetFilterActive(false);
    }
    for (Model_Row& row : rows) row.hidden = false;
    grid.UnHideRowsAll();
    if (const QString fault = Compare(); !fault.isEmpty()) return fault;
    int placed = 0;
    for (const Model_Row& row : rows)
      if (row.control) ++placed;
    if (grid.ControlList().Count() != placed)
      return QStringLiteral("%1 controls listed, the rows hold %2").arg(grid.ControlList().Count()).arg(placed);
    return {};
  }

 private:
  int Index_Of(int id) const {
    for (int i = 0; i < int(rows.size()); ++i)
      if (rows[size_t(i)].id == id) return i;
    return -1;
  }
  // The display row of a shown row.
  int Display_Of(int id) const {
    const std::vector<int> shown = Shown();
    for (int d = 0; d < int(shown.size()); ++d)
      if (rows[size_t(shown[size_t(d)])].id == id) return d + 1;
    return -1;
  }
  // Model rows stand in real order, below the fixed row.
  int Node_Real() const { return Index_Of(node_id) + 1; }

  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int i = 0; i < int(rows.size()); ++i)
      if (rows[size_t(i)].Shown()) shown.push_back(i);
    return shown;
  }

  void Erase(const std::vector<int>& gone) {
    std::vector<bool> drop(rows.size(), false);
    for (int i : gone) drop[size_t(i)] = true;
    std::vector<Model_Row> kept;
    for (size_t i = 0; i < rows.size(); ++i)
      if (!drop[i]) kept.push_back(rows[i]);
    rows = std::move(kept);
  }

  void Move_Block(const std::vector<int>& ids, int place) {
    std::vector<Model_Row> block, rest;
    for (const Model_Row& row : rows)
      (std::find(ids.begin(), ids.end(), row.id) != ids.end() ? block : rest).push_back(row);
    size_t at = rest.size();
    int seen = 0;
    for (size_t i = 0; i < rest.size(); ++i)
      if (rest[i].Shown() && seen++ == place) {
        at = i;
        break;
      }
    rest.insert(rest.begin() + long(at), block.begin(), block.end());
    rows = std::move(rest);
  }

  void Set_Value(int id, const QString& value) {
    for (Model_Row& row : rows)
      if (row.id == id) row.value = value;
  }

  QString Compare() {
    const std::vector<int> shown = Shown();
    if (grid.RowCount() - 1 != int(shown.size()))
      return QStringLiteral("%1 data rows shown, the model shows %2").arg(grid.RowCount() - 1).arg(shown.size());
    for (int d = 0; d < int(shown.size()); ++d) {
      const Model_Row& row = rows[size_t(shown[size_t(d)])];
      const int r = d + 1, real = grid.RealRowIndex(r);
      const QString at = QStringLiteral("display row %1 (%2): ").arg(r).arg(row.text);
      if (grid.GetCellEx(1, r) != row.text) return at + QStringLiteral("shows %1").arg(grid.GetCellEx(1, r));
      if (grid.GetCellEx(2, r) != row.value)
        return at + QStringLiteral("value %1, expected %2").arg(grid.GetCellEx(2, r), row.value);
      if (grid.RowModified(real) != row.modified) return at + QStringLiteral("modified %1").arg(!row.modified);
      if (grid.RowEnabled(real) == row.disabled) return at + QStringLiteral("disabled %1").arg(!row.disabled);
      if (grid.RowSelect(real) != row.selected) return at + QStringLiteral("selected %1").arg(!row.selected);
      if (grid.CellControls(1, r) != row.control) return at + QStringLiteral("holds another control");
      if (row.control) {
        const int i = grid.ControlList().ControlIndex(1, real);
        if (i < 0 || grid.ControlList().GetControl(i)->Control() != row.control)
          return at + QStringLiteral("its control is not listed at its real row");
      }
    }
    return {};
  }

  std::deque<std::unique_ptr<QObject>> controls;  // outlive the grid
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  std::vector<Model_Row> rows;
  std::vector<Undo_Item> undo_items;
  int level = 0;
  bool selecting = false;
  int node_id = -1, node_span = 0;
  bool contracted = false;
};

// The first failure of a sequence, with its step; empty when it passes.
QString Play(const std::vector<Step>& steps) {
  Run run;
  for (size_t i = 0; i < steps.size(); ++i) {
    const QString fault = run.Do(steps[i]);
    if (!fault.isEmpty()) return QStringLiteral("after step %1: %2").arg(i + 1).arg(fault);
  }
  const QString fault = run.Compare_All();
  return fault.isEmpty() ? fault : QStringLiteral("with every row shown: ") + fault;
}

// Drops steps one at a time while the sequence still fails.
std::vector<Step> Shortest_Failing(std::vector<Step> steps) {
  bool shorter = true;
  while (shorter) {
    shorter = false;
    for (size_t i = 0; i < steps.size(); ++i) {
      std::vector<Step> cut = steps;
      cut.erase(cut.begin() + long(i));
      if (!Play(cut).isEmpty()) {
        steps = std::move(cut);
        shorter = true;
        break;
      }
    }
  }
  return steps;
}

std::vector<Step> Sequence(unsigned seed, int length) {
  std::mt19937 random(seed);
  std::vector<Step> steps;
  for (int i = 0; i < length; ++i) {
    const Kind kind = Kind(random() % Kinds);
    steps.push_back(Step{kind, unsigned(random() % 1000), unsigned(random() % 1000), unsigned(random() % 1000)});
  }
  return steps;
}

}  // namespace

class GridRowStateModelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void grid_follows_the_model() {
    for (unsigned seed = 1; seed <= 500; ++seed) {
      const std::vector<Step> steps = Sequence(seed, 40);
      if (Play(steps).isEmpty()) continue;
      const std::vector<Step> shortest = Shortest_Failing(steps);
      QFAIL(qPrintable(QStringLiteral("seed %1 fails %2; its shortest failing sequence:\n%3")
                           .arg(seed)
                           .arg(Play(shortest), Describe(shortest))));
    }
  }
};

QTEST_MAIN(GridRowStateModelTest)
#include "grid_row_state_model_test.moc"
