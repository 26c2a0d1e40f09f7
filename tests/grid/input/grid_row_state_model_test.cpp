// The grid against a plain list of rows, driven through the same random
// sequences of row operations. Each model row carries its own text, marker,
// disabled look, selection and hidden state, so after every step each shown
// row of the grid must show exactly its own. A failing sequence is cut down
// to the shortest one that still fails, and printed.
//
// The store keeps the rows a RowCount cut takes past the end and gives them
// back, in order, when the count grows again, each with its texts and state
// (its undo excepted): the model keeps them in a list of its own. A
// floating footer's row is the last shown row, whichever row that is.
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/undo/zad_grid_undo_redo.h"
#include "own_drag_grid.h"
#include "support/shortest_failing.h"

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
  Insert_Rows,
  Add_Row,
  Grow_Rows,
  Cut_Rows,
  Remove_Duplicates,
  Swap_Rows,
  Hide_Rows_Ex,
  Sort_By_Column,
  Sort_Indexed,
  Unsort,
  Sort_Group,
  Unhide_Row,
  Hide_Selected,
  Remove_Unselected,
  Group_Ungroup,
  Group_Remove_Selected,
  Footer_Toggle,
  Hide_Range,
  Unhide_Range,
  Hide_Unselected,
  Remove_Rows_Ex,
  Expand_All,
  Contract_All,
  Remove_Checked,
  Group_Cycle,
  Own_Drag_Refused,
  Kinds,
  // Drawn by the rows-in-groups sequences only.
  Group_Cycle_Rows,
};

const char* const Kind_Names[] = {"Set_Modified",
                                  "Set_Disabled",
                                  "Set_Selected",
                                  "Hide",
                                  "Unhide_All",
                                  "Remove_Rows",
                                  "Clear_And_Remove",
                                  "Remove_Selected",
                                  "Move_Row",
                                  "Move_Rows",
                                  "Sort_Up",
                                  "Sort_Down",
                                  "Filter_On",
                                  "Filter_Off",
                                  "Edit",
                                  "Undo",
                                  "Redo",
                                  "Node_Contract",
                                  "Node_Expand",
                                  "Group_Click",
                                  "Set_Control",
                                  "Insert_Rows",
                                  "Add_Row",
                                  "Grow_Rows",
                                  "Cut_Rows",
                                  "Remove_Duplicates",
                                  "Swap_Rows",
                                  "Hide_Rows_Ex",
                                  "Sort_By_Column",
                                  "Sort_Indexed",
                                  "Unsort",
                                  "Sort_Group",
                                  "Unhide_Row",
                                  "Hide_Selected",
                                  "Remove_Unselected",
                                  "Group_Ungroup",
                                  "Group_Remove_Selected",
                                  "Footer_Toggle",
                                  "Hide_Range",
                                  "Unhide_Range",
                                  "Hide_Unselected",
                                  "Remove_Rows_Ex",
                                  "Expand_All",
                                  "Contract_All",
                                  "Remove_Checked",
                                  "Group_Cycle",
                                  "Own_Drag_Refused"};
static_assert(sizeof(Kind_Names) / sizeof(Kind_Names[0]) == Kinds);

using Step = test_sequences::Step<Kind>;

QString Describe(const std::vector<Step>& steps) {
  return test_sequences::Describe(steps, [](Kind k) { return k < Kinds ? Kind_Names[k] : "Group_Cycle_Rows"; });
}

struct Model_Row {
  int id;
  QString text, value;
  QString sub;  // in column 0, what SubGroup groups on
  bool modified = false, disabled = false, selected = false;
  bool hidden = false, filtered = false, contracted = false;
  QObject* control = nullptr;  // in column 1
  bool Shown() const { return !hidden && !filtered && !contracted; }
};

struct Undo_Item {
  int id;
  QString before, after;
  // Its row went where the model does not follow it (a cut while grouped):
  // the undo's write is not checked.
  bool dead = false;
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
                    (i % 3 == 0) ? QStringLiteral("b%1").arg(i) : QStringLiteral("a%1").arg(i), Sub_Value(i)};
      grid.SetCellEx(1, i + 1, row.text);
      grid.SetCellEx(2, i + 1, row.value);
      grid.SetCellEx(0, i + 1, row.sub);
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
  // The node's row went past the end with a RowCount cut (a closed
  // group's rows wait hidden behind it).
  bool Node_Away() const { return Grouped() && Index_Of(node_id) < 0; }

  // An empty answer when the grid kept up with the model.
  QString Do(const Step& s) {
    const QString fault = Do_Step(s);
    // A row shown again forgets the cut row it stood behind.
    for (auto it = behind_cut.begin(); it != behind_cut.end();) {
      const int at = Index_Of(it->first);
      it = at < 0 || rows[size_t(at)].Shown() ? behind_cut.erase(it) : std::next(it);
    }
    return fault;
  }

  QString Do_Step(const Step& s) {
    std::vector<int> shown = Shown();
    int n = int(shown.size());
    auto pick = [&](unsigned v) { return n > 0 ? int(v % unsigned(n)) : 0; };
    // A floating footer's row is a fixed footer row: the filter, the sorts
    // and the selection's removals and hiding pass it by.
    std::vector<int> data = shown;
    if (footer && !data.empty()) data.pop_back();
    const int m = int(data.size());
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
        for (int i : data)
          if (rows[size_t(i)].selected) gone.push_back(i);
        if (int(gone.size()) >= n) break;
        Erase(gone);
        // The whole selection goes, a cut row's too.
        for (Model_Row& row : rows) row.selected = false;
        for (Model_Row& row : cut) row.selected = false;
        grid.RemoveSelectedRows();
        break;
      }
      case Move_Row:
      case Move_Rows: {
        if (n < 2 || Grouped()) break;
        const int from = pick(s.a);
        int count = s.kind == Move_Row ? 1 : 1 + int(s.c % unsigned(std::min(3, n - from)));
        if (count >= n) break;
        // A floating footer's row stays last: MoveRows neither moves it
        // nor puts rows after it.
        if (s.kind == Move_Rows && footer) count = std::min(count, n - 1 - from);
        if (count <= 0) break;
        int to = int(s.b % unsigned(n + 1));
        if (s.kind == Move_Row) to = std::min(to, n - 1);
        if (to == from) break;
        if (s.kind == Move_Row && footer && to == n - 1) {
          // A row moved onto a floating footer's row goes back.
          grid.MoveRow(from + 1, to + 1);
          break;
        }
        // The block leaves; it goes in before the shown row that is then
        // at the place asked for (past them all: at the end).
        int place = to;
        if (s.kind == Move_Rows && from + count < to) place -= count;
        if (s.kind == Move_Rows && footer) place = std::min(place, n - 1 - count);
        std::vector<int> block_ids;
        for (int i = 0; i < count; ++i) block_ids.push_back(rows[size_t(shown[size_t(from + i)])].id);
        Move_Block(block_ids, place);
        if (s.kind == Move_Row)
          grid.MoveRow(from + 1, to + 1);
        else
          grid.MoveRows(from + 1, to + 1, count);
        // The hidden rows keep the cut rows they stand behind.
        break;
      }
      case Sort_Up:
      case Sort_Down: {
        // The shown rows change places among themselves; hidden rows keep
        // theirs.
        if (Grouped()) break;
        ascending = s.kind == Sort_Up;
        sort_column = true;
        Sort_Shown(1, m, ascending);
        grid.Sort(1, ascending ? sdAscending : sdDescending);
        break;
      }
      case Sort_By_Column:
        // In the direction the last sort left.
        if (Grouped() || grid.RowCount() < 2) break;
        sort_column = true;
        Sort_Shown(1, m, ascending);
        grid.SortByColumn(1);
        break;
      case Sort_Indexed: {
        if (Grouped()) break;
        const bool up = s.b % 2 == 0;
        Sort_Shown(1, m, up);
        grid.SortIndexes().Clear();
        grid.SortIndexes().AddIndex(1, up);
        grid.QSortIndexed();
        break;
      }
      case Unsort:
        // Back to the order before the first sort, while the row count is
        // the one the sort saw.
        if (Grouped()) break;
        Unsort_Shown();
        grid.QUnSort();
        break;
      case Sort_Group: {
        // The open group's rows below its node row sort among themselves.
        // Either on the sort column, or on an index of its own.
        const bool indexed = s.c % 2 == 0;
        if (!Grouped() || Node_Away() || contracted || (!indexed && !sort_column)) break;
        Init_Sort_Order();
        const int d = Display_Of(node_id);
        const bool up = indexed ? s.b % 2 == 0 : ascending;
        if (node_span > 2) Sort_Shown(d + 1, std::min(d + node_span - 1, m), up);
        if (indexed) {
          grid.SortIndexes().Clear();
          grid.SortIndexes().AddIndex(1, up);
          grid.QSortGroupIndexed();
        } else {
          grid.QSortGroup();
        }
        break;
      }
      case Filter_On: {
        // Rows hidden by hand stay hidden under the filter and after it.
        if (grid.FilterActive() || Grouped()) break;
        int kept = n - m;
        for (int i : data)
          if (rows[size_t(i)].value.startsWith('a')) ++kept;
        if (kept == 0) break;
        for (int i : data)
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
        if (contracted || Node_Away()) break;
        const int at = Index_Of(node_id);
        // The group's rows past the end (a cut took them) stay there.
        for (int i = 1; i < node_span && at + i < int(rows.size()); ++i) rows[size_t(at + i)].contracted = true;
        contracted = true;
        grid.ContractNode(Node_Real());
        break;
      }
      case Node_Expand:
        if (!Grouped() || Node_Away()) break;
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
        if (!Grouped() || Node_Away() || contracted) break;
        // A floating footer's row is painted apart from the rows: its
        // cell is no place to click (a cut may leave the node row last).
        if (footer && Display_Of(node_id) == n) break;
        if (!Show_Grid()) return QStringLiteral("the grid was not shown");
        const int at = Index_Of(node_id);
        // Known and left out: a disabled row takes no current cell, so a
        // click on a disabled node row leaves the current row where it was
        // and the release selects that row instead.
        if (rows[size_t(at)].disabled) break;
        for (int i = 1; i < node_span && at + i < int(rows.size()); ++i) rows[size_t(at + i)].selected = true;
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
      case Insert_Rows:
      case Add_Row: {
        // New rows come in empty; the test names them at once.
        if (Grouped()) break;
        const int count = s.kind == Add_Row ? 1 : 1 + int(s.b % 3);
        // Before the shown row at the place (past them all: at the end);
        // AddRow keeps a floating footer's row last.
        int d = s.kind == Add_Row ? (footer ? n - 1 : n) : int(s.a % unsigned(n + 1));
        // Rows put in at or past a floating footer's row land before it.
        if (footer) d = std::min(d, n - 1);
        if (d < 0) break;  // a floating footer with no row to stand on
        const size_t at = d < n ? size_t(shown[size_t(d)]) : rows.size();
        std::vector<Model_Row> added;
        for (int i = 0; i < count; ++i) added.push_back(New_Row());
        rows.insert(rows.begin() + long(at), added.begin(), added.end());
        if (s.kind == Add_Row)
          grid.AddRow();
        else
          grid.InsertRows(d + 1, count, true);
        Name_Rows(added);
        break;
      }
      case Grow_Rows: {
        // The rows a cut took come back first, then empty ones; a floating
        // footer's row stays last. A group's node row among them comes
        // back open; rows coming back below a closed group show. A hidden
        // row a cut passed goes back behind its cut row, with a footer or
        // without.
        if (Grouped() && footer) break;
        const int count = 1 + int(s.b % 3);
        std::vector<Model_Row> back, added;
        for (int i = 0; i < count; ++i) {
          if (!cut.empty()) {
            back.push_back(cut.front());
            cut.pop_front();
          } else {
            added.push_back(New_Row());
            back.push_back(added.back());
          }
        }
        std::vector<Model_Row> last;
        if (footer && n > 0) {
          last.push_back(rows[size_t(shown[size_t(n - 1)])]);
          rows.erase(rows.begin() + shown[size_t(n - 1)]);
        }
        rows.insert(rows.end(), back.begin(), back.end());
        rows.insert(rows.end(), last.begin(), last.end());
        Put_Back_Behind_Cut(back);
        if (count == 1 && s.c % 2 == 0)
          grid.GrowRowCount();
        else
          grid.SetRowCount(grid.RowCount() + count);
        Name_Rows(added);
        break;
      }
      case Cut_Rows: {
        // The last shown rows go past the end (above a floating footer's
        // row, which stays last); hidden rows stay, a closed group's too:
        // its node row goes as the one row it shows, its rows waiting
        // hidden behind it. The rows cut leave their group, unless its node
        // row goes with them.
        int count = 1 + int(s.b % 3);
        if ((Grouped() && footer) || n - count < (footer ? 2 : 1)) break;
        const int written = grid.RowCount() - count;
        const int from = footer ? n - 1 - count : n - count;
        std::vector<int> gone(shown.begin() + from, shown.begin() + from + count);
        std::vector<Model_Row> taken;
        for (int i : gone) taken.push_back(rows[size_t(i)]);
        std::vector<Model_Row> last;
        if (footer) {
          last.push_back(rows[size_t(shown[size_t(n - 1)])]);
          gone.push_back(shown[size_t(n - 1)]);
        }
        // A row out of the grid after a cut row notes the last one it
        // followed (a row noted before keeps its note).
        {
          int last_cut = -1;
          for (const Model_Row& row : rows) {
            if (row.Shown()) {
              for (const Model_Row& t : taken)
                if (t.id == row.id) last_cut = row.id;
              continue;
            }
            if (last_cut >= 0) behind_cut.try_emplace(row.id, last_cut);
          }
        }
        Erase(gone);
        rows.insert(rows.end(), last.begin(), last.end());
        // Their undo items stay: the same rows come back, and an undo
        // meanwhile writes them where they wait.
        cut.insert(cut.begin(), taken.begin(), taken.end());
        grid.SetRowCount(written);
        if (grid.RowCount() != written)
          return QStringLiteral("RowCount %1 read back as %2").arg(written).arg(grid.RowCount());
        if (Grouped() && !Node_Away()) node_span = std::min(node_span, int(rows.size()) - Index_Of(node_id));
        break;
      }
      case Remove_Duplicates: {
        // The first shown row of each value stays.
        if (Grouped()) break;
        QSet<QString> seen;
        std::vector<int> gone;
        for (int i : data)
          if (seen.contains(rows[size_t(i)].value.toLower()))
            gone.push_back(i);
          else
            seen.insert(rows[size_t(i)].value.toLower());
        Erase(gone);
        grid.RemoveDuplicates(2, true);
        break;
      }
      case Swap_Rows: {
        if (n < 2 || Grouped()) break;
        const int d1 = pick(s.a), d2 = pick(s.b);
        if (d1 == d2) break;
        std::swap(rows[size_t(shown[size_t(d1)])], rows[size_t(shown[size_t(d2)])]);
        grid.SwapRows(d1 + 1, d2 + 1);
        break;
      }
      case Hide_Rows_Ex: {
        // A run of real rows with none hidden among them.
        if (n < 2 || Grouped()) break;
        const int d = pick(s.a);
        const int count = 1 + int(s.b % 3);
        if (count >= n || d + count > n || shown[size_t(d + count - 1)] - shown[size_t(d)] != count - 1) break;
        for (int i = 0; i < count; ++i) rows[size_t(shown[size_t(d + i)])].hidden = true;
        grid.HideRowsEx(shown[size_t(d)] + 1, shown[size_t(d)] + count);
        break;
      }
      case Unhide_Row: {
        // One row hidden by hand comes back at its place.
        if (Grouped()) break;
        std::vector<int> hidden;
        for (int i = 0; i < int(rows.size()); ++i)
          if (rows[size_t(i)].hidden) hidden.push_back(i);
        if (hidden.empty()) break;
        const int i = hidden[s.a % hidden.size()];
        rows[size_t(i)].hidden = false;
        grid.UnHideRow(i + 1);
        break;
      }
      case Hide_Selected: {
        if (Grouped()) break;
        std::vector<int> chosen;
        for (int i : data)
          if (rows[size_t(i)].selected) chosen.push_back(i);
        if (chosen.empty() || int(chosen.size()) >= n) break;
        for (int i : chosen) rows[size_t(i)].hidden = true;
        grid.HideSelectedRows();
        break;
      }
      case Remove_Unselected: {
        // The shown rows left are all selected afterwards.
        if (Grouped()) break;
        std::vector<int> gone;
        for (int i : data)
          if (!rows[size_t(i)].selected) gone.push_back(i);
        if (int(gone.size()) >= n) break;
        Erase(gone);
        for (Model_Row& row : rows)
          if (row.Shown()) row.selected = true;
        selecting = true;
        grid.RemoveUnSelectedRows();
        selecting = false;
        break;
      }
      case Group_Ungroup:
      case Group_Remove_Selected: {
        // Grouping on the text column sorts on it and puts a group row
        // above each run; ungrouping leaves the sorted order.
        // Left out: the group column leaves the grid while grouped, and a
        // control placed in it goes with it (the column's concern).
        if (Grouped() || grid.NumHiddenRows() > 0 || m == 0 || grid.ControlList().Count() > 0) break;
        sort_column = true;
        Sort_Shown(1, m, ascending);
        grid.Group(1);
        // Sub-groups on column 0 inside the groups, and away again: the
        // rows keep their order and their column-0 values come back. The
        // selected rows go while the sub-groups stand, or after them.
        const bool sub = s.c % 3 != 0, removing_in_sub = s.c % 3 == 1;
        if (sub) {
          grid.SubGroup(0);
          if (s.c % 2 == 0) grid.ContractAll();
          if (!removing_in_sub) grid.SubUnGroup(0);
        }
        if (s.kind == Group_Remove_Selected) {
          std::vector<int> gone;
          for (int i : data)
            if (rows[size_t(i)].selected) gone.push_back(i);
          if (int(gone.size()) < n) {
            Erase(gone);
            for (Model_Row& row : rows) row.selected = false;
            for (Model_Row& row : cut) row.selected = false;
            if (removing_in_sub) grid.ExpandAll();
            grid.RemoveSelectedRows();
          }
        }
        if (removing_in_sub) grid.SubUnGroup(0);
        grid.UnGroup();
        break;
      }
      case Hide_Range: {
        // Real rows from..to, some of them hidden already; the grid keeps
        // a shown row.
        if (Grouped() || rows.empty()) break;
        const int from = int(s.a % unsigned(rows.size()));
        const int to = std::min(int(rows.size()) - 1, from + int(s.b % 4));
        int going = 0;
        for (int i = from; i <= to; ++i)
          if (rows[size_t(i)].Shown()) ++going;
        if (going >= n) break;
        for (int i = from; i <= to; ++i)
          if (rows[size_t(i)].Shown()) rows[size_t(i)].hidden = true;
        grid.HideRows(from + 1, to + 1);
        break;
      }
      case Unhide_Range: {
        // Every row hidden in the range comes back, when the range starts
        // at a hidden row (and the filter and the groups hide nothing).
        if (Grouped() || grid.FilterActive() || rows.empty()) break;
        const int from = int(s.a % unsigned(rows.size()));
        const int to = std::min(int(rows.size()) - 1, from + int(s.b % 4));
        if (rows[size_t(from)].hidden)
          for (int i = from; i <= to; ++i) rows[size_t(i)].hidden = false;
        grid.UnHideRows(from + 1, to + 1);
        break;
      }
      case Hide_Unselected: {
        if (Grouped()) break;
        std::vector<int> chosen;
        for (int i : data)
          if (!rows[size_t(i)].selected) chosen.push_back(i);
        if (chosen.empty() || int(chosen.size()) >= n) break;
        for (int i : chosen) rows[size_t(i)].hidden = true;
        grid.HideUnSelectedRows();
        break;
      }
      case Remove_Rows_Ex: {
        // Texts and what is kept by real row go; cell controls stay where
        // they are, so none is placed.
        if (n < 2 || Grouped() || grid.ControlList().Count() > 0) break;
        const int d = pick(s.a);
        const int count = 1 + int(s.b % unsigned(std::min(3, n - d)));
        if (count >= n) break;
        std::vector<int> gone(shown.begin() + d, shown.begin() + d + count);
        Erase(gone);
        grid.RemoveRowsEx(d + 1, count);
        break;
      }
      case Expand_All:
        // Without a node, nothing; rows hidden otherwise stay hidden, and
        // so do those of a closed group whose node row is past the end.
        if (Grouped() && contracted && !Node_Away()) {
          for (Model_Row& row : rows) row.contracted = false;
          contracted = false;
        }
        grid.ExpandAll();
        break;
      case Contract_All:
        if (Grouped() && !Node_Away() && !contracted) {
          const int at = Index_Of(node_id);
          for (int i = 1; i < node_span && at + i < int(rows.size()); ++i) rows[size_t(at + i)].contracted = true;
          contracted = true;
        }
        grid.ContractAll();
        break;
      case Remove_Checked: {
        // Every shown row gets a check box in column 0, checked or not as
        // the bits of a say; the rows whose box is as b says go, the
        // floating footer's row too. The boxes left go again.
        if (n < 2 || Grouped()) break;
        const bool remove_checked = s.b % 2 == 0;
        std::vector<int> gone;
        for (int d = 0; d < n; ++d) {
          const bool checked = (s.a >> (d % 10)) & 1u;
          if (checked == remove_checked) gone.push_back(shown[size_t(d)]);
        }
        if (int(gone.size()) >= n) break;
        for (int d = 0; d < n; ++d) grid.AddCheckBox(0, d + 1, bool((s.a >> (d % 10)) & 1u), false);
        Erase(gone);
        grid.RemoveCheckedRows(0, remove_checked);
        for (int r = 1; r < grid.RowCount(); ++r) grid.RemoveCheckBox(0, r);
        break;
      }
      case Group_Cycle: {
        // Grouped on the text column each row is a group of its own: its
        // caption (holding the text) above it, sub-grouped on column 0 a
        // sub-group's caption (holding the column-0 value) between. While
        // grouped, up to three steps cut rows, grow the grid or add a row;
        // ungrouped, each row has its own texts again, wherever it is, the
        // captions are gone (from past the end too), and a row new while
        // grouped takes the values of the captions above it.
        if (Grouped() || footer || grid.NumHiddenRows() > 0 || m == 0 || grid.ControlList().Count() > 0) break;
        sort_column = true;
        Sort_Shown(1, m, ascending);
        const bool sub = s.c % 2 == 0;
        struct Item {
          enum { Data, Caption, Sub_Caption } kind;
          Model_Row row;
          bool fresh = false;  // new while grouped
        };
        std::vector<Item> in;
        for (const Model_Row& row : rows) {
          in.push_back(Item{Item::Caption, row});
          if (sub) in.push_back(Item{Item::Sub_Caption, row});
          in.push_back(Item{Item::Data, row});
        }
        std::deque<Item> past;
        for (const Model_Row& row : cut) past.push_back(Item{Item::Data, row});
        grid.Group(1);
        if (sub) grid.SubGroup(0);
        unsigned ops = s.a;
        for (int k = 0; k < 3; ++k, ops /= 9) {
          const int op = int(ops % 3), count = 1 + int(ops / 3 % 3);
          if (op == 0) {
            // A row new while grouped has no texts of its own to keep:
            // left out, so that every row keeps a name.
            if (int(in.size()) - count < 1) continue;
            if (std::any_of(in.end() - count, in.end(), [](const Item& i) { return i.fresh; })) continue;
            for (int i = 0; i < count; ++i) {
              // Its undo items stay: the row comes back the same.
              const Item& item = in.back();
              past.push_front(item);
              in.pop_back();
            }
            grid.SetRowCount(grid.RowCount() - count);
          } else if (op == 1) {
            for (int i = 0; i < count; ++i) {
              if (!past.empty()) {
                in.push_back(past.front());
                past.pop_front();
              } else {
                in.push_back(Item{Item::Data, New_Row(), true});
              }
            }
            grid.SetRowCount(grid.RowCount() + count);
          } else {
            in.push_back(Item{Item::Data, New_Row(), true});
            grid.AddRow();
          }
        }
        grid.UnGroup();
        // What the new rows should read: the captions above them in the
        // grid. Column 0 is given back only while a sub-group's caption is
        // left in the grid.
        const bool sub_in_grid =
            std::any_of(in.begin(), in.end(), [](const Item& i) { return i.kind == Item::Sub_Caption; });
        std::vector<Model_Row> fresh;
        QString group_value, sub_value;
        rows.clear();
        for (Item& item : in) {
          if (item.kind == Item::Caption) group_value = item.row.text;
          if (item.kind == Item::Sub_Caption) sub_value = item.row.sub;
          if (item.kind != Item::Data) continue;
          if (item.fresh) {
            fresh.push_back(item.row);
            item.row.text = group_value;
            item.row.value.clear();
            item.row.sub = sub_in_grid ? sub_value : QString();
          }
          rows.push_back(item.row);
        }
        cut.clear();
        for (const Item& item : past)
          if (item.kind == Item::Data) cut.push_back(item.row);
        if (const QString fault = Compare(); !fault.isEmpty()) return QStringLiteral("ungrouped: ") + fault;
        // The new rows get names of their own.
        for (const Model_Row& row : fresh)
          for (Model_Row& placed : rows)
            if (placed.id == row.id) placed = row;
        Name_Rows(fresh);
        break;
      }
      case Own_Drag_Refused: {
        // The grid takes no pasted text (no editing, no clipboard use
        // without it) and drags no cell blocks: the selected rows, pressed
        // at the selected row a picks, dragged onto the row at b or below
        // the last, with rows put in or written over, removed or left,
        // whole rows or cells, change nothing.
        std::vector<int> chosen;
        for (int d = 0; d < n; ++d)
          if (rows[size_t(shown[size_t(d)])].selected) chosen.push_back(d + 1);
        if (chosen.empty()) break;
        if (!Show_Grid()) return QStringLiteral("the grid was not shown");
        const TGridOptions options = grid.Options();
        const TDragDropSettings settings = grid.DragDropSettings();
        grid.SetOptions((s.c & 1) ? (options | goRowSelect) & ~goEditing : options & ~(goEditing | goRowSelect));
        grid.DragDropSettings().SetOleDropSource(true);
        grid.DragDropSettings().SetOleInsertRows(s.c & 2);
        grid.DragDropSettings().SetOleRemoveRows(s.c & 4);
        grid.DragDropSettings().SetOleEntireRows(s.c & 8);
        grid.DragDropSettings().SetOleAppendRows(s.c & 8);
        grid.SetOleDropTarget(true);
        const int from = chosen[s.a % chosen.size()];
        grid.Target = s.b % 5 == 0 ? -1 : pick(s.b / 5) + 1;
        grid.SetSelectionRect(TGridRect{1, from, 2, from});
        grid.Effect = -1;
        grid.Drag_From(from);
        grid.SetOptions(options);
        grid.DragDropSettings() = settings;
        if (grid.Effect > 0) return QStringLiteral("the refused drop answered effect %1").arg(grid.Effect);
        break;
      }
      case Group_Cycle_Rows:
        if (const QString fault = Rows_In_Groups(s, m); !fault.isEmpty()) return fault;
        break;
      case Footer_Toggle:
        // A floating footer keeps the last row as its own.
        footer = !footer;
        grid.FloatingFooter().SetVisible(footer);
        break;
      case Edit: {
        if (n == 0) break;
        const int d = pick(s.a);
        Model_Row& row = rows[size_t(shown[size_t(d)])];
        // An edit keeps the value's first letter, so the filter holds it;
        // few values, so that rows share them.
        const QString after = row.value.left(1) + QStringLiteral("e%1").arg(s.b % 7);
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
        if (!undo_items[size_t(level)].dead) Set_Value(undo_items[size_t(level)].id, undo_items[size_t(level)].before);
        undo.Undo();
        break;
      case Redo:
        if (level >= int(undo_items.size())) break;
        if (!undo_items[size_t(level)].dead) Set_Value(undo_items[size_t(level)].id, undo_items[size_t(level)].after);
        ++level;
        undo.Redo();
        break;
      case Kinds:
        break;
    }
    return Compare();
  }

  // ---- rows put in, taken out and moved while grouped

  // Grouped on the text column, each row a group of its own (its caption
  // above it); up to three steps insert a row before a data row, remove a
  // data row or a caption, or move a data row before another. A row put
  // in or moved before a group's row joins that group; the rows of a
  // caption removed stand in no group and keep their texts. Contracted,
  // only the captions and the rows in no group show. Ungrouped, a row
  // that kept its texts has them; any other takes the text of the caption
  // above it (its own, unless it was put in or moved), and no node is
  // left.
  QString Rows_In_Groups(const Step& s, int m) {
    // Rows past the end while grouped are the group cycle's concern.
    if (Grouped() || footer || grid.NumHiddenRows() > 0 || m == 0 || grid.ControlList().Count() > 0 || !cut.empty())
      return {};
    sort_column = true;
    Sort_Shown(1, m, ascending);
    struct Item {
      bool caption;
      Model_Row row;
      int group;             // the caption's id, -1 in no group
      bool fresh = false;    // put in while grouped
      bool follows = false;  // takes the caption above it
      bool kept = false;     // its caption went: keeps Kept_Text
      QString kept_text = {};
    };
    std::vector<Item> in;
    for (const Model_Row& row : rows) {
      in.push_back(Item{true, row, row.id});
      in.push_back(Item{false, row, row.id});
    }
    grid.Group(1);
    auto data_items = [&] {
      std::vector<int> data;
      for (int i = 0; i < int(in.size()); ++i)
        if (!in[size_t(i)].caption) data.push_back(i);
      return data;
    };
    unsigned ops = s.a, where = s.b;
    for (int k = 0; k < 3; ++k, ops /= 5, where /= 7) {
      const std::vector<int> data = data_items();
      if (data.empty()) break;
      const int j = data[where % data.size()];
      switch (ops % 5) {
        case 0: {
          Item item{false, New_Row(), in[size_t(j)].group, true, true};
          in.insert(in.begin() + j, item);
          grid.InsertRows(j + 1, 1);
          break;
        }
        case 1:
          if (data.size() < 2) break;
          in.erase(in.begin() + j);
          grid.RemoveRows(j + 1, 1);
          break;
        case 2: {
          // The caption of the group of data row j, when it has one.
          const int group = in[size_t(j)].group;
          int c = -1;
          for (int i = 0; i < int(in.size()); ++i)
            if (in[size_t(i)].caption && in[size_t(i)].row.id == group) c = i;
          if (c < 0) break;
          for (Item& item : in)
            if (!item.caption && item.group == group) {
              item.group = -1;
              if (!item.kept) {
                item.kept = true;
                item.kept_text = in[size_t(c)].row.text;
              }
            }
          in.erase(in.begin() + c);
          grid.RemoveRows(c + 1, 1);
          break;
        }
        default: {
          const int t = data[(where / 3 + 1) % data.size()];
          if (t == j || t == j + 1) break;
          Item item = in[size_t(j)];
          item.group = in[size_t(t)].group;
          item.follows = true;
          in.erase(in.begin() + j);
          in.insert(in.begin() + (t > j ? t - 1 : t), item);
          if (ops % 5 == 3)
            grid.MoveRow(j + 1, t > j ? t : t + 1);
          else
            grid.MoveRows(j + 1, t + 1, 1);
          break;
        }
      }
    }
    // Contracted: the captions and the rows in no group (showing their
    // values: the text column is the group column).
    grid.ContractAll();
    QStringList expected, shown;
    for (const Item& item : in)
      if (item.caption)
        expected << item.row.text;
      else if (item.group < 0)
        expected << (item.fresh ? QString() : item.row.value);
    for (int r = 1; r < grid.RowCount(); ++r) shown << grid.GetCellEx(1, r);
    grid.ExpandAll();
    if (shown != expected)
      return QStringLiteral("contracted, the grid shows %1, the groups hold %2")
          .arg(shown.join(','), expected.join(','));
    grid.UnGroup();
    if (grid.NumNodes() != 0) return QStringLiteral("%1 nodes left after UnGroup").arg(grid.NumNodes());
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.RowNodeIndent(r) != 0) return QStringLiteral("display row %1 indented after UnGroup").arg(r);
    std::vector<Model_Row> renamed;
    QString caption_text;
    rows.clear();
    for (Item& item : in) {
      if (item.caption) {
        caption_text = item.row.text;
        continue;
      }
      const QString text = item.kept ? item.kept_text : item.follows ? caption_text : item.row.text;
      // A row put in has no texts of its own yet: they are written below.
      if (text != item.row.text || item.fresh) renamed.push_back(item.row);
      item.row.text = text;
      if (item.fresh) {
        item.row.value.clear();
        item.row.sub.clear();
      }
      rows.push_back(item.row);
    }
    if (const QString fault = Compare(); !fault.isEmpty()) return QStringLiteral("ungrouped: ") + fault;
    // The rows that took another text get their own back.
    for (const Model_Row& row : renamed)
      for (Model_Row& placed : rows)
        if (placed.id == row.id) placed = row;
    Name_Rows(renamed);
    return {};
  }

  // Every row shown, the whole order and every row's state.
  QString Compare_All() {
    if (Node_Away()) {
      // The cut rows come back below, the node's among them; its group's
      // rows come back with every hidden row.
      for (Model_Row& row : rows) row.contracted = false;
      node_id = -1;
    } else if (Grouped()) {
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
    for (const Model_Row& row : cut)
      if (row.control) ++placed;
    if (grid.ControlList().Count() != placed)
      return QStringLiteral("%1 controls listed, the rows hold %2").arg(grid.ControlList().Count()).arg(placed);
    // The cut rows come back with everything they had.
    if (!cut.empty()) {
      const int count = int(cut.size());
      std::vector<Model_Row> last;
      const std::vector<int> shown = Shown();
      if (footer && !shown.empty()) {
        last.push_back(rows[size_t(shown.back())]);
        rows.erase(rows.begin() + shown.back());
      }
      rows.insert(rows.end(), cut.begin(), cut.end());
      rows.insert(rows.end(), last.begin(), last.end());
      cut.clear();
      grid.SetRowCount(grid.RowCount() + count);
      if (const QString fault = Compare(); !fault.isEmpty()) return QStringLiteral("with the cut rows back: ") + fault;
    }
    return {};
  }

 private:
  // Shown once, for the steps that click and drag.
  bool Show_Grid() {
    if (grid.isVisible()) return true;
    grid.SetColWidths(0, 40);
    grid.Grouping().SetAutoSelectGroup(true);
    grid.resize(400, 600);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
  }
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

  // After a growth (the rows `back` came in last): a row out of the grid
  // noted behind a row that came back goes right behind it; one whose row
  // is still past the end goes behind the last row that came in (they all
  // stood in front of it) and waits; the others forget their note.
  void Put_Back_Behind_Cut(const std::vector<Model_Row>& back) {
    if (back.empty()) return;
    const auto in = [](const auto& list, int id) {
      return std::any_of(list.begin(), list.end(), [&](const Model_Row& r) { return r.id == id; });
    };
    std::map<int, std::vector<int>> going;  // target id -> rows going behind it
    for (auto it = behind_cut.begin(); it != behind_cut.end();) {
      const int self = Index_Of(it->first);
      const bool came_in = in(back, it->second);
      const bool waits = !came_in && in(cut, it->second);
      if (self < 0 || rows[size_t(self)].Shown() || (!came_in && !waits)) {
        it = behind_cut.erase(it);
        continue;
      }
      const int target = came_in ? it->second : back.back().id;
      if (Index_Of(target) > self) going[target].push_back(it->first);
      it = came_in ? behind_cut.erase(it) : std::next(it);
    }
    if (going.empty()) return;
    std::set<int> moving;
    for (const auto& [target, ids] : going) moving.insert(ids.begin(), ids.end());
    std::vector<Model_Row> order;
    for (const Model_Row& row : rows) {
      if (moving.count(row.id)) continue;
      order.push_back(row);
      if (const auto g = going.find(row.id); g != going.end())
        for (const Model_Row& other : rows)
          if (std::count(g->second.begin(), g->second.end(), other.id)) order.push_back(other);
    }
    rows = std::move(order);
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

  Model_Row New_Row() {
    const int id = next_id++;
    return Model_Row{id, QStringLiteral("n%1").arg(id, 3, 10, QChar('0')), QStringLiteral("a%1").arg(id % 4),
                     Sub_Value(id)};
  }
  // Few values, so that runs of them form sub-groups.
  static QString Sub_Value(int id) { return QStringLiteral("s%1").arg(id % 3); }
  // New rows get their texts once they are in, where they are shown; their
  // values repeat, for RemoveDuplicates.
  void Name_Rows(const std::vector<Model_Row>& added) {
    for (const Model_Row& row : added) {
      const int d = Display_Of(row.id);
      if (d < 0) continue;
      grid.SetCellEx(1, d, row.text);
      grid.SetCellEx(2, d, row.value);
      grid.SetCellEx(0, d, row.sub);
    }
  }

  // The sort's record of where each display row stood before the sorts: it
  // starts again when a sort finds another row count.
  void Init_Sort_Order() {
    if (int(sort_order.size()) == grid.RowCount()) return;
    sort_order.resize(size_t(grid.RowCount()));
    for (int i = 0; i < int(sort_order.size()); ++i) sort_order[size_t(i)] = i;
  }
  // Display rows from..to (shown ones) sorted on the text; hidden rows keep
  // their places.
  void Sort_Shown(int from, int to, bool up) {
    Init_Sort_Order();
    const std::vector<int> shown = Shown();
    std::vector<std::pair<Model_Row, int>> part;  // the row, its display row
    for (int d = from; d <= to; ++d) part.emplace_back(rows[size_t(shown[size_t(d - 1)])], d);
    std::sort(part.begin(), part.end(), [&](const auto& x, const auto& y) {
      return up ? x.first.text < y.first.text : x.first.text > y.first.text;
    });
    const std::vector<int> before = sort_order;
    for (int d = from; d <= to; ++d) {
      rows[size_t(shown[size_t(d - 1)])] = part[size_t(d - from)].first;
      sort_order[size_t(d)] = before[size_t(part[size_t(d - from)].second)];
    }
  }
  void Unsort_Shown() {
    if (int(sort_order.size()) != grid.RowCount()) return;
    const std::vector<int> shown = Shown();
    std::vector<Model_Row> placed(shown.size() + 1);
    for (int d = 1; d <= int(shown.size()); ++d)
      placed[size_t(sort_order[size_t(d)])] = rows[size_t(shown[size_t(d - 1)])];
    for (int d = 1; d <= int(shown.size()); ++d) rows[size_t(shown[size_t(d - 1)])] = placed[size_t(d)];
    for (int i = 0; i < int(sort_order.size()); ++i) sort_order[size_t(i)] = i;
  }

  void Set_Value(int id, const QString& value) {
    for (Model_Row& row : rows)
      if (row.id == id) row.value = value;
    for (Model_Row& row : cut)
      if (row.id == id) row.value = value;
  }

  QString Compare() {
    const std::vector<int> shown = Shown();
    if (grid.RowCount() - 1 != int(shown.size())) {
      QStringList texts, expected;
      for (int r = 1; r < grid.RowCount(); ++r) texts << grid.GetCellEx(1, r);
      for (int i : shown) expected << rows[size_t(i)].text;
      return QStringLiteral("%1 data rows shown (%3), the model shows %2 (%4)")
          .arg(grid.RowCount() - 1)
          .arg(shown.size())
          .arg(texts.join(','), expected.join(','));
    }
    for (int d = 0; d < int(shown.size()); ++d) {
      const Model_Row& row = rows[size_t(shown[size_t(d)])];
      const int r = d + 1, real = grid.RealRowIndex(r);
      const QString at = QStringLiteral("display row %1 (%2): ").arg(r).arg(row.text);
      if (grid.GetCellEx(1, r) != row.text) return at + QStringLiteral("shows %1").arg(grid.GetCellEx(1, r));
      if (grid.GetCellEx(0, r) != row.sub)
        return at + QStringLiteral("column 0 holds %1, expected %2").arg(grid.GetCellEx(0, r), row.sub);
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
  Own_Drag_Grid grid;
  TZadGridUndoRedo undo;
  std::vector<Model_Row> rows;
  std::vector<Undo_Item> undo_items;
  int level = 0;
  bool selecting = false;
  int node_id = -1, node_span = 0;
  bool contracted = false;
  std::deque<Model_Row> cut;      // past the end, in order, after a RowCount cut
  std::map<int, int> behind_cut;  // a row out of the grid: the cut row it followed
  bool footer = false;            // a floating footer's row is the last shown row
  bool ascending = true;          // the direction the last sort left
  bool sort_column = false;       // a sort column was set
  std::vector<int> sort_order;
  int next_id = Initial_Rows;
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

std::vector<Step> Sequence(unsigned seed, int length) {
  std::mt19937 random(seed);
  std::vector<Step> steps;
  for (int i = 0; i < length; ++i) {
    const Kind kind = Kind(random() % Kinds);
    steps.push_back(Step{kind, unsigned(random() % 1000), unsigned(random() % 1000), unsigned(random() % 1000)});
  }
  return steps;
}

// Rows put in, taken out and moved inside a group cycle, among the steps
// that mark, select, edit and undo.
std::vector<Step> Rows_In_Groups_Sequence(unsigned seed, int length) {
  static const Kind kinds[] = {
      Group_Cycle_Rows, Group_Cycle_Rows, Set_Modified, Set_Disabled, Set_Selected, Edit,          Undo,       Redo,
      Insert_Rows,      Remove_Rows,      Move_Row,     Sort_Up,      Sort_Down,    Node_Contract, Node_Expand};
  std::mt19937 random(seed);
  std::vector<Step> steps;
  for (int i = 0; i < length; ++i) {
    const Kind kind = kinds[random() % (sizeof(kinds) / sizeof(kinds[0]))];
    steps.push_back(Step{kind, unsigned(random() % 1000), unsigned(random() % 1000), unsigned(random() % 1000)});
  }
  return steps;
}

}  // namespace

class GridRowStateModelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void grid_follows_the_model() {
    const QString failure = test_sequences::First_Failure(
        4000, [](unsigned seed) { return Sequence(seed, 50); }, Play, Describe);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }

  void rows_in_groups_follow_the_model() {
    const QString failure = test_sequences::First_Failure(
        1500, [](unsigned seed) { return Rows_In_Groups_Sequence(seed, 30); }, Play, Describe);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
};

QTEST_MAIN(GridRowStateModelTest)
#include "grid_row_state_model_test.moc"
