// Every record the grid keeps beside its cells, checked at once against one
// plain model over random sequences that mix the operations of every
// feature: rows, columns, merged blocks, grouping, nodes, hiding, the filter,
// sorting, zoom, find, selection, undo and the grid's own drags and
// drops. The model knows each row and each
// column by its identity, so after every step it can say what each shown
// cell must hold (raw, and through its block's base), which cells each block
// covers and MergeCount, which rows and columns carry a selection mark, the
// size each row and column comes back to at zoom level 0, and where find
// goes on. A failing sequence is cut down to the shortest one that still
// fails, and printed.
//
// Block rules the model holds: a block is its rows and columns by identity,
// next to each other in real order but for rows out of the grid: a block
// covers its first to its last shown row, the first the base, and one whose
// rows come back apart (another row back between them) is split. A line put
// in strictly inside a block joins it, one put in at its first line pushes
// it along; a line taken out leaves it; when the lines of a block that move
// are all its shown ones, the block goes with them, otherwise the lines that
// moved leave it unless they land strictly inside. Rows are judged by the
// shown ones: while rows of a block are out of the grid, a row put or moved
// in between two of its shown rows joins it, one at its first shown row
// stands before it, and its rows out stay its own wherever a move or a sort
// leaves them (coming back apart, they split it). A sort or a grouping that
// tears a block's shown rows apart splits it.
#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"
#include "grid/store/cell_properties.h"
#include "grid/undo/zad_grid_undo_redo.h"
#include "own_drag_grid.h"
#include "support/shortest_failing.h"
#include "support/shown_level_fault.h"
#include "view_and_bars.h"

namespace {

enum Kind {
  Insert_Rows,
  Add_Row,
  Remove_Rows,
  Move_Row,
  Move_Rows,
  Swap_Rows,
  Cut_Rows,
  Grow_Rows,
  Insert_Cols,
  Remove_Cols,
  Move_Column,
  Swap_Columns,
  Hide_Column,
  Unhide_Columns,
  Merge,
  Split,
  Swap_Cells,
  Group_Cycle,
  Node_Contract,
  Node_Expand,
  Hide_Row,
  Hide_Rows,
  Hide_Rows_Ex,
  Hide_Selected,
  Unhide_Row,
  Unhide_Rows,
  Unhide_All,
  Filter_On,
  Filter_Off,
  Sort,
  Sort_Indexed,
  Sort_Single_Column,
  Zoom_Step,
  Zoom_Back,
  Set_Height,
  Set_Width,
  Find_First,
  Find_Next,
  Select_Row,
  Select_Column,
  Edit,
  Undo,
  Redo,
  Drag_Cells,
  Drag_Rows,
  Drop_Text,
  Bin_Copy,
  Put_Control,
  Relist_Controls,
  Look,
  Split_Plain,
  Assign_Copy,
  Append_Row,
  Check_Box,
  Smart_Paste,
  Group_Hidden_Node,
  Load_Replace,
  Clear_Cells,
  Assign_Cells,
  Kinds
};

const char* const Kind_Names[] = {"Insert_Rows",
                                  "Add_Row",
                                  "Remove_Rows",
                                  "Move_Row",
                                  "Move_Rows",
                                  "Swap_Rows",
                                  "Cut_Rows",
                                  "Grow_Rows",
                                  "Insert_Cols",
                                  "Remove_Cols",
                                  "Move_Column",
                                  "Swap_Columns",
                                  "Hide_Column",
                                  "Unhide_Columns",
                                  "Merge",
                                  "Split",
                                  "Swap_Cells",
                                  "Group_Cycle",
                                  "Node_Contract",
                                  "Node_Expand",
                                  "Hide_Row",
                                  "Hide_Rows",
                                  "Hide_Rows_Ex",
                                  "Hide_Selected",
                                  "Unhide_Row",
                                  "Unhide_Rows",
                                  "Unhide_All",
                                  "Filter_On",
                                  "Filter_Off",
                                  "Sort",
                                  "Sort_Indexed",
                                  "Sort_Single_Column",
                                  "Zoom_Step",
                                  "Zoom_Back",
                                  "Set_Height",
                                  "Set_Width",
                                  "Find_First",
                                  "Find_Next",
                                  "Select_Row",
                                  "Select_Column",
                                  "Edit",
                                  "Undo",
                                  "Redo",
                                  "Drag_Cells",
                                  "Drag_Rows",
                                  "Drop_Text",
                                  "Bin_Copy",
                                  "Put_Control",
                                  "Relist_Controls",
                                  "Look",
                                  "Split_Plain",
                                  "Assign_Copy",
                                  "Append_Row",
                                  "Check_Box",
                                  "Smart_Paste",
                                  "Group_Hidden_Node",
                                  "Load_Replace",
                                  "Clear_Cells",
                                  "Assign_Cells"};
static_assert(sizeof(Kind_Names) / sizeof(Kind_Names[0]) == Kinds);

using Step = test_sequences::Step<Kind>;

QString Describe(const std::vector<Step>& steps) {
  return test_sequences::Describe(steps, [](Kind k) { return Kind_Names[k]; });
}

// Rows 1..12 under the fixed row 0, columns 0..6. Row i's cell of column j
// reads "K<j>i<i>"; column 6 holds the key "k<i % 3>" (filtered and grouped
// on), column 3 of every third row "F<i>" (found). Row 0 names the column.
constexpr int Initial_Rows = 12, Initial_Cols = 7, Key_Col = 6, Find_Col = 3;

struct M_Row {
  int id;
  int height;
  bool hidden = false, filtered = false, contracted = false, selected = false;
  bool Shown() const { return !hidden && !filtered && !contracted; }
};

struct M_Col {
  int id;
  int width;
  bool hidden = false, selected = false;
};

struct M_Block {
  std::vector<int> rows, cols;  // identities
  bool lost_rows = false;       // rows of it went (removed, cut, moved away)
};

struct M_Undo {
  int row, col;          // the cell edited
  bool through = false;  // the edit wrote its block's base
  QString before, after;
  // Left out of undo and redo while grouped (set by nothing yet).
  bool dead = false;
  // Undone and redone with the item before it: the cells of one paste.
  bool joined = false;
};

class Run {
 public:
  Run() {
    grid.SetColCount(Initial_Cols);
    grid.SetRowCount(Initial_Rows + 1);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.MouseActions().SetRowSelectPersistent(true);
    grid.MouseActions().SetDisjunctColSelect(true);
    // A sort carries the row selection only when it moves the current row.
    grid.Navigation().SetMoveRowOnSort(true);
    // Only the test's own selection writes count: the current row moving
    // under disjunct selection would select rows by itself.
    grid.OnRowDisjunctSelect = [this](TZadIrururOziz*, int, bool, bool& Allow) { Allow = selecting; };
    grid.SetUndoRedo(&undo);
    // Room for every row at every zoom step the sequences reach; drags
    // aim at cells in view only.
    grid.resize(1400, 2400);
    grid.DragDropSettings().SetShowCells(false);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.DragDropSettings().SetOleEntireRows(true);
    grid.SetOleDropTarget(true);
    for (int c = 0; c < Initial_Cols; ++c) {
      cols.push_back(M_Col{next_col++, 40 + 3 * c});
      grid.SetGridCell(c, 0, Col_Name(c));
      grid.SetColWidths(c, cols.back().width);
    }
    for (int r = 1; r <= Initial_Rows; ++r) {
      rows.push_back(M_Row{next_row++, 14 + r});
      for (int c = 0; c < Initial_Cols; ++c) {
        const QString t = c == Key_Col                  ? QStringLiteral("k%1").arg(r % 3)
                          : c == Find_Col && r % 3 == 0 ? QStringLiteral("F%1").arg(r)
                                                        : QStringLiteral("K%1i%2").arg(c).arg(r);
        text[{r, c}] = t;
        grid.SetGridCell(c, r, t);
      }
      grid.SetRowHeights(r, rows.back().height);
    }
  }
  ~Run() { grid.SetUndoRedo(nullptr); }

  // ---- the model's view of the grid

  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int i = 0; i < int(rows.size()); ++i)
      if (rows[size_t(i)].Shown()) shown.push_back(i);
    return shown;
  }
  std::vector<int> Shown_Cols() const {
    std::vector<int> shown;
    for (int i = 0; i < int(cols.size()); ++i)
      if (!cols[size_t(i)].hidden) shown.push_back(i);
    return shown;
  }
  int Row_At(int id) const {
    for (int i = 0; i < int(rows.size()); ++i)
      if (rows[size_t(i)].id == id) return i;
    return -1;
  }
  int Col_At(int id) const {
    for (int i = 0; i < int(cols.size()); ++i)
      if (cols[size_t(i)].id == id) return i;
    return -1;
  }
  // Display row (1..) of a row identity, -1 when out of the grid.
  int Display_Of(int id) const {
    int d = 0;
    for (const M_Row& row : rows) {
      if (row.Shown()) ++d;
      if (row.id == id) return row.Shown() ? d : -1;
    }
    return -1;
  }
  int Display_Col_Of(int id) const {
    int d = -1;
    for (const M_Col& col : cols) {
      if (!col.hidden) ++d;
      if (col.id == id) return col.hidden ? -1 : d;
    }
    return -1;
  }
  QString Col_Name(int real) const { return QStringLiteral("C%1").arg(cols[size_t(real)].id); }
  QString Text(int row, int col) const {
    const auto it = text.find({row, col});
    return it == text.end() ? QString() : it->second;
  }
  bool Node() const { return node_id >= 0; }
  bool Is_Cut(int id) const {
    return std::any_of(cut.begin(), cut.end(), [id](const M_Row& row) { return row.id == id; });
  }
  // A block with rows out of the grid.
  bool Block_Rows_Out() const {
    for (const M_Block& b : blocks)
      for (int id : b.rows)
        if (Row_At(id) < 0 || !rows[size_t(Row_At(id))].Shown()) return true;
    return false;
  }
  bool Out_Rows() const {
    for (const M_Row& row : rows)
      if (!row.Shown()) return true;
    return false;
  }
  int Hidden_Cols() const {
    int n = 0;
    for (const M_Col& col : cols) n += col.hidden;
    return n;
  }

  // The block covering a cell (by identity), nullptr when none.
  const M_Block* Block_Of(int row, int col) const {
    for (const M_Block& b : blocks)
      if (std::count(b.rows.begin(), b.rows.end(), row) && std::count(b.cols.begin(), b.cols.end(), col)) return &b;
    return nullptr;
  }
  // A block's shown rows as display rows, top and bottom; top > bottom when
  // none shows. Its columns as real columns, left and right.
  std::pair<int, int> Span(const M_Block& b) const {
    int top = INT_MAX, bottom = -1;
    for (int id : b.rows)
      if (const int d = Display_Of(id); d > 0) {
        top = std::min(top, d);
        bottom = std::max(bottom, d);
      }
    return {top, bottom};
  }
  std::pair<int, int> Col_Span(const M_Block& b) const {
    int left = INT_MAX, right = -1;
    for (int id : b.cols) {
      left = std::min(left, Col_At(id));
      right = std::max(right, Col_At(id));
    }
    return {left, right};
  }
  // The cell a write of a shown cell goes to: its block's base.
  std::pair<int, int> Base_Of(int row, int col) const {
    const M_Block* b = Block_Of(row, col);
    if (!b) return {row, col};
    const auto [top, bottom] = Span(*b);
    const auto [left, right] = Col_Span(*b);
    if (top == bottom && left == right) return {row, col};
    return {rows[size_t(Shown()[size_t(top - 1)])].id, cols[size_t(left)].id};
  }
  // What GetCellEx must read at a shown cell: its block's base text.
  QString Shown_Text(int row, int col) const {
    const M_Block* b = Block_Of(row, col);
    if (!b) return Text(row, col);
    const auto [top, bottom] = Span(*b);
    const auto [left, right] = Col_Span(*b);
    if (top == bottom && left == right) return Text(row, col);
    return Text(rows[size_t(Shown()[size_t(top - 1)])].id, cols[size_t(left)].id);
  }

  // ---- blocks through moves

  // Members of a line list (rows or columns, by identity in their new
  // order) after the lines `moved` went elsewhere or came in.
  static std::vector<int> Follow(const std::vector<int>& order, const std::vector<int>& members,
                                 const std::vector<int>& moved, const std::set<int>& shown_members, bool swap,
                                 size_t lines = 0) {
    auto pos = [&](int id) { return int(std::find(order.begin(), order.end(), id) - order.begin()); };
    // Lines that stay next to each other keep the block (a line moved
    // within it, the whole block moved). A swap of one of its lines with
    // another line keeps a block over more lines where it was: the other
    // line takes the place of its line in it. A block in that line alone
    // goes with it (`lines`: the block's lines, out of the grid as well).
    int moving_members = 0;
    for (int id : moved) moving_members += int(std::count(members.begin(), members.end(), id));
    if (swap && moving_members == 1 && std::max(members.size(), lines) > 1) {
      std::vector<int> now = members;
      for (int& id : now)
        if (id == moved[0] || id == moved[1]) id = id == moved[0] ? moved[1] : moved[0];
      return now;
    }
    {
      std::vector<int> p;
      for (int id : members) p.push_back(pos(id));
      std::sort(p.begin(), p.end());
      if (!p.empty() && p.back() - p.front() + 1 == int(p.size())) return members;
    }
    std::vector<int> staying, going;
    for (int id : members) (std::count(moved.begin(), moved.end(), id) ? going : staying).push_back(id);
    bool all_shown_move = !going.empty();
    for (int id : shown_members)
      if (!std::count(going.begin(), going.end(), id)) all_shown_move = false;
    if (staying.empty() || all_shown_move) {
      // The block goes with its lines that moved, when they are still next
      // to each other.
      std::vector<int> p;
      for (int id : going) p.push_back(pos(id));
      std::sort(p.begin(), p.end());
      if (p.empty() || p.back() - p.front() + 1 != int(p.size())) return {};
      return going;
    }
    int low = INT_MAX, high = -1;
    for (int id : staying) {
      low = std::min(low, pos(id));
      high = std::max(high, pos(id));
    }
    std::vector<int> now = staying;
    for (int id : moved)
      if (pos(id) > low && pos(id) < high) now.push_back(id);
    return now;
  }
  // Lines put in (rows or columns): those strictly inside a block join it,
  // inside its shown lines (`shown`, when given) while lines of it are out.
  static void Join(const std::vector<int>& order, std::vector<int>& members, const std::vector<int>& added,
                   const std::set<int>* shown = nullptr) {
    auto pos = [&](int id) { return int(std::find(order.begin(), order.end(), id) - order.begin()); };
    int low = INT_MAX, high = -1;
    for (int id : members) {
      if (shown && !shown->count(id)) continue;
      low = std::min(low, pos(id));
      high = std::max(high, pos(id));
    }
    for (int id : added)
      if (pos(id) > low && pos(id) < high) members.push_back(id);
  }
  std::vector<int> Row_Order() const {
    std::vector<int> order;
    for (const M_Row& row : rows) order.push_back(row.id);
    return order;
  }
  std::vector<int> Col_Order() const {
    std::vector<int> order;
    for (const M_Col& col : cols) order.push_back(col.id);
    return order;
  }
  void Drop_Empty_Blocks(bool Columns = false) {
    // One cell left of a block is no block: it does not count, and a row
    // carrying it goes into another block as any row does. Left so by its
    // rows going while its cell is out of the grid, the block waits for
    // it; by its columns going, it ends at once.
    const auto rest = [](const M_Block& b) { return b.rows.size() == 1 && b.cols.size() == 1; };
    const auto in = [&](const M_Block& b) { return Row_At(b.rows[0]) >= 0 && rows[size_t(Row_At(b.rows[0]))].Shown(); };
    std::erase_if(blocks, [&](const M_Block& b) {
      return b.rows.empty() || b.cols.empty() || (rest(b) && (in(b) || (Columns && !b.lost_rows)));
    });
    std::erase_if(cut_blocks, [&](const M_Block& b) { return b.cols.empty() || rest(b); });
  }
  // After rows moved (in their new real order): each block follows by its
  // shown rows, which it covers, in the shown rows' order (the rows moved
  // are shown ones). Its rows out of the grid stay its own wherever the
  // move leaves them: they split it when they come back apart from it.
  void Rows_Moved(const std::vector<int>& moved, const std::set<int>& shown_before, bool swap = false) {
    std::vector<int> order;
    for (int id : Row_Order())
      if (shown_before.count(id)) order.push_back(id);
    for (M_Block& b : blocks) {
      std::vector<int> shown, out;
      for (int id : b.rows) (shown_before.count(id) ? shown : out).push_back(id);
      if (shown.empty()) continue;
      const size_t had = b.rows.size();
      b.rows = Follow(order, shown, moved, std::set<int>(shown.begin(), shown.end()), swap, had);
      b.lost_rows = b.lost_rows || b.rows.size() + out.size() < had;
      if (!b.rows.empty()) b.rows.insert(b.rows.end(), out.begin(), out.end());
    }
    if (swap) Swap_Meets(moved, false);
    Drop_Empty_Blocks();
  }
  void Cols_Moved(const std::vector<int>& moved, bool swap) {
    const std::vector<int> order = Col_Order();
    for (std::vector<M_Block>* list : {&blocks, &cut_blocks})
      for (M_Block& b : *list) {
        const size_t had = b.cols.size();
        b.cols = Follow(order, b.cols, moved, std::set<int>(b.cols.begin(), b.cols.end()), swap);
        // Left one cell by its columns going, it ends at once, whatever
        // its rows lost before.
        if (b.cols.size() < had && b.cols.size() == 1 && b.rows.size() == 1) b.cols.clear();
      }
    if (swap) Swap_Meets(moved, true);
    Drop_Empty_Blocks(true);
  }
  // After a swap: a block gone with its line (it lay in that line alone)
  // that lands in one staying over the other line: the one that stayed,
  // torn by the swap, gives way.
  void Swap_Meets(const std::vector<int>& moved, bool Columns) {
    const auto went = [&](const M_Block& b) {
      const std::vector<int>& its = Columns ? b.cols : b.rows;
      return its.size() == 1 && std::count(moved.begin(), moved.end(), its[0]) > 0;
    };
    for (const M_Block& b : blocks) {
      if (!went(b)) continue;
      const auto [top, bottom] = Span(b);
      const auto [left, right] = Col_Span(b);
      for (M_Block& other : blocks) {
        if (&other == &b || went(other) || other.cols.empty()) continue;
        const auto [top2, bottom2] = Span(other);
        const auto [left2, right2] = Col_Span(other);
        if (top <= bottom2 && top2 <= bottom && left <= right2 && left2 <= right) other.cols.clear();
      }
    }
  }
  // A reorder of the shown rows (a sort, grouping): a block whose shown
  // rows are no longer next to each other is split; one whose rows stay
  // together goes with them.
  void Rows_Reordered() {
    std::erase_if(blocks, [&](const M_Block& b) {
      const auto [top, bottom] = Span(b);
      int shown = 0;
      for (int id : b.rows) shown += Display_Of(id) > 0;
      // Rows out of the grid left between its rows, or its own left apart,
      // split it when they come back (Check).
      return top <= bottom && bottom - top + 1 != shown;
    });
  }
  std::set<int> Shown_Ids() const {
    std::set<int> ids;
    for (const M_Row& row : rows)
      if (row.Shown()) ids.insert(row.id);
    return ids;
  }

  // ---- reading the grid

  // The model row a shown grid row is, by the most of its cells' own texts.
  int Identify(int d) const {
    std::map<int, int> votes;
    for (int c = 0; c < grid.TotalColCount(); ++c) {
      if (c >= int(cols.size()) || cols[size_t(c)].id == Key_Col) continue;
      const auto it = owner.find(grid.GetGridCell(c, d));
      if (it != owner.end()) ++votes[it->second];
    }
    int best = -1, most = 0;
    for (const auto& [id, n] : votes)
      if (n > most) {
        best = id;
        most = n;
      }
    return best;
  }
  void Index_Texts() {
    owner.clear();
    std::map<QString, int> seen;
    for (const auto& [cell, t] : text) {
      if (t.isEmpty()) continue;
      ++seen[t];
      owner[t] = cell.first;
    }
    for (const auto& [t, n] : seen)
      if (n > 1) owner.erase(t);
  }
  // The shown rows' identities as the grid has them; empty when a row is
  // not one of the model's.
  std::vector<int> Grid_Order() {
    Index_Texts();
    std::vector<int> ids;
    for (int d = 1; d < grid.RowCount(); ++d) ids.push_back(Identify(d));
    return ids;
  }
  // Shown rows the texts cannot tell apart (a drop's copies, or rows a
  // drop put in and an undo emptied): a reorder of them cannot be followed.
  bool Twin_Rows() {
    Index_Texts();
    for (int i : Shown()) {
      bool own = false;
      for (const M_Col& col : cols)
        if (col.id != Key_Col) {
          const auto it = owner.find(Text(rows[size_t(i)].id, col.id));
          own = own || (it != owner.end() && it->second == rows[size_t(i)].id);
        }
      if (!own) return true;
    }
    return false;
  }
  // The model's shown rows take the grid's order (a sort or a grouping
  // chose among equal keys): answers a fault when they are not the same rows.
  QString Take_Grid_Order() {
    const std::vector<int> now = Grid_Order();
    const std::vector<int> shown = Shown();
    std::vector<int> want;
    for (int i : shown) want.push_back(rows[size_t(i)].id);
    std::vector<int> a = now, b = want;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) {
      QStringList x, y;
      for (int id : now) x << QString::number(id);
      for (int id : want) y << QString::number(id);
      return QStringLiteral("the grid shows rows %1, the model %2").arg(x.join(','), y.join(','));
    }
    std::vector<M_Row> placed;
    for (int id : now) placed.push_back(rows[size_t(Row_At(id))]);
    for (size_t k = 0; k < shown.size(); ++k) rows[size_t(shown[k])] = placed[k];
    return {};
  }

  // ---- the steps

  QString Do(const Step& s);
  QString Drag(const Step& s);
  QString Bin_Copy_Check(const Step& s);
  QString Assign_Check(const Step& s);
  QString Load_Replace_Step(const Step& s);
  QString Clear_Or_Assign_Step(const Step& s, bool assign);
  QString Check_Controls_And_Looks();
  // Rows waiting hidden behind rows a RowCount cut took, after every shown
  // row, and no other out of the grid. (Left out: a row shown again in
  // front of them, which the grouping would put back in its group.)
  bool Only_Behind_Cut() const {
    bool shown_after = false;
    for (size_t i = rows.size(); i-- > 0;) {
      const M_Row& row = rows[i];
      if (row.Shown()) {
        shown_after = true;
        continue;
      }
      if (shown_after || row.filtered || !behind_cut.count(row.id)) return false;
    }
    return true;
  }
  bool Has_Control(int row, int col) const {
    return std::any_of(controls.begin(), controls.end(), [&](const auto& placed) {
      return placed.second == std::pair<int, int>{row, col};
    });
  }
  // A row or column gone: its controls are hidden for good, its looks go.
  void Forget_Row(int id) {
    for (auto it = controls.begin(); it != controls.end();)
      if (it->second.first == id) {
        gone_controls.push_back(it->first);
        it = controls.erase(it);
      } else {
        ++it;
      }
    std::erase_if(looks, [id](const auto& look) { return look.first.first == id; });
    std::erase_if(boxes, [id](const auto& box) { return box.first.first == id; });
  }
  void Forget_Col(int id) {
    for (auto it = controls.begin(); it != controls.end();)
      if (it->second.second == id) {
        gone_controls.push_back(it->first);
        it = controls.erase(it);
      } else {
        ++it;
      }
    std::erase_if(looks, [id](const auto& look) { return look.first.second == id; });
    std::erase_if(boxes, [id](const auto& box) { return box.first.second == id; });
  }
  QString Check();
  QString Check_All();

  // Rows put in get texts of their own at once (raw, so that a block they
  // joined keeps its base's text).
  void Name_New_Row(int id) {
    const int d = Display_Of(id);
    for (int c = 0; c < int(cols.size()); ++c) {
      const QString t = cols[size_t(c)].id == Key_Col ? QStringLiteral("k%1").arg(id % 3)
                                                      : QStringLiteral("N%1i%2").arg(cols[size_t(c)].id).arg(id);
      text[{id, cols[size_t(c)].id}] = t;
      if (d > 0) grid.SetGridCell(c, d, t);
    }
  }
  void Name_New_Col(int real) {
    const int id = cols[size_t(real)].id;
    grid.SetGridCell(real, 0, Col_Name(real));
    for (const M_Row& row : rows) {
      const int d = Display_Of(row.id);
      const QString t = QStringLiteral("N%1i%2").arg(id).arg(row.id);
      if (d > 0) {
        grid.SetGridCell(real, d, t);
        text[{row.id, id}] = t;
      }
    }
  }

  Own_Drag_Grid grid;
  TZadGridUndoRedo undo;
  std::vector<M_Row> rows;
  std::vector<M_Col> cols;
  std::vector<M_Block> blocks;
  // Blocks all of whose rows a RowCount cut took: kept past the end with
  // their rows, following the columns, counted by MergeCount.
  std::vector<M_Block> cut_blocks;
  std::map<std::pair<int, int>, QString> text;  // (row, column) identities
  std::map<QString, int> owner;                 // unique texts: their row
  std::vector<M_Undo> undo_items;
  std::vector<M_Row> cut;         // past the end after a RowCount cut, in order
  std::map<int, int> behind_cut;  // a row out of the grid: the cut row it followed
  int level = 0;
  int next_row = 1, next_col = 0, edits = 0;
  bool selecting = false;
  int node_id = -1, node_span = 0;
  bool contracted = false;
  int zoom = 0;
  // Find's last cell by identity; -1 when none.
  int found_row = -1, found_col = -1;
  bool finding = false;
  // Controls in cells: each on its cell by identity (row, column); those
  // whose row or column went stay hidden.
  std::map<QLineEdit*, std::pair<int, int>> controls;
  std::vector<QLineEdit*> gone_controls;
  // The background each cell was given, by identity.
  std::map<std::pair<int, int>, TColor> looks;
  int next_look = 0;
  // Check boxes in cells by identity, and whether each is checked.
  std::map<std::pair<int, int>, bool> boxes;
  int pastes = 0;
};

// The node rows the grid keeps for its row operations (current or made
// anew) are those a walk of column 0 and the hidden rows' records finds,
// each by its real row, its node object and its span: a road that moves
// rows or cell objects, or changes a span, and leaves them as they were
// fails here.
// Each shown row's level follows the groups too: it is the number of the
// walked node rows' spans around it (a road that counted the groups of
// rows past the end again on every step made their levels creep, and they
// showed so when the rows came back). Past the end a node keeps its span
// over rows that are not its group's (those stay hidden behind the cut).
// The nodes' count is the number of node rows a walk finds: a road that
// frees a caption's node object (a clear of its row) takes it off.
QString Node_Rows_Fault(TZadIrururOziz& grid) {
  const auto kept = grid.Kept_Node_Rows(), walked = grid.Walked_Node_Rows();
  if (grid.NumNodes() != int(walked.size()))
    return QStringLiteral("the grid counts %1 nodes, a walk finds %2").arg(grid.NumNodes()).arg(walked.size());
  if (kept == walked) return Shown_Level_Fault(grid);
  QStringList a, b;
  for (const auto& row : kept) a << QStringLiteral("%1 span %2").arg(row.Real).arg(row.Span);
  for (const auto& row : walked) b << QStringLiteral("%1 span %2").arg(row.Real).arg(row.Span);
  return QStringLiteral("the grid keeps node rows at %1 (by real row), a walk finds them at %2")
      .arg(a.join(','), b.join(','));
}

// The next shown cell after (col, row) (display; (-1, -1): from the start)
// whose text holds "F", column by column; (-1, -1) when none.
QPoint Next_Match(const Run& run, QPoint from) {
  const std::vector<int> shown = run.Shown();
  const std::vector<int> shown_cols = run.Shown_Cols();
  int c = from.x() < 0 ? 0 : from.x(), d = from.y() < 0 ? 1 : from.y() + 1;
  for (; c < int(shown_cols.size()); ++c, d = 1)
    for (; d <= int(shown.size()); ++d) {
      const int row = run.rows[size_t(shown[size_t(d - 1)])].id;
      const int col = run.cols[size_t(shown_cols[size_t(c)])].id;
      if (run.Shown_Text(row, col).contains(QLatin1Char('F'), Qt::CaseInsensitive)) return {c, d};
    }
  return {-1, -1};
}

QString Run::Do(const Step& s) {
  const std::vector<int> shown = Shown();
  const int n = int(shown.size());
  const int total_cols = int(cols.size());
  auto pick = [&](unsigned v) { return n > 0 ? int(v % unsigned(n)) : 0; };
  const std::set<int> shown_before = Shown_Ids();
  if ((s.kind == Sort || s.kind == Sort_Indexed || s.kind == Group_Cycle) && Twin_Rows()) return Check();
  switch (s.kind) {
    case Insert_Rows:
    case Add_Row: {
      // While rows of a block are out of the grid it covers its shown rows:
      // rows put in between two of them join it, rows put in at its first
      // shown row stand before it (and split it once its rows come back
      // apart).
      if (Node()) break;
      const int count = s.kind == Add_Row ? 1 : 1 + int(s.b % 3);
      const int d = s.kind == Add_Row ? n : int(s.a % unsigned(n + 1));
      const size_t at = d < n ? size_t(shown[size_t(d)]) : rows.size();
      std::vector<int> added;
      std::vector<M_Row> fresh;
      for (int i = 0; i < count; ++i) {
        fresh.push_back(M_Row{next_row++, grid.DefaultRowHeight()});
        added.push_back(fresh.back().id);
      }
      rows.insert(rows.begin() + long(at), fresh.begin(), fresh.end());
      const std::vector<int> order = Row_Order();
      const std::set<int> shown_now = Shown_Ids();
      for (M_Block& b : blocks) Join(order, b.rows, added, &shown_now);
      if (s.kind == Add_Row)
        grid.AddRow();
      else
        grid.InsertRows(d + 1, count, true);
      for (int id : added) Name_New_Row(id);
      break;
    }
    case Remove_Rows: {
      if (Node() || n < 3) break;
      const int d = pick(s.a);
      const int count = 1 + int(s.b % unsigned(std::min(2, n - d)));
      std::vector<int> gone;
      for (int i = 0; i < count; ++i) gone.push_back(rows[size_t(shown[size_t(d + i)])].id);
      for (int id : gone) {
        rows.erase(rows.begin() + Row_At(id));
        for (M_Block& b : blocks) b.lost_rows = std::erase(b.rows, id) > 0 || b.lost_rows;
        for (auto it = text.begin(); it != text.end();) it = it->first.first == id ? text.erase(it) : std::next(it);
        if (found_row == id) found_row = -1;
        Forget_Row(id);
      }
      Drop_Empty_Blocks();
      grid.RemoveRows(d + 1, count);
      break;
    }
    case Move_Row:
    case Move_Rows:
    case Swap_Rows: {
      // Under a node only while it waits past the end: the rows moved are
      // none of its own. Left out: moves over a node in the grid.
      if ((Node() && !Is_Cut(node_id)) || n < 3) break;
      const int from = pick(s.a);
      if (s.kind == Swap_Rows) {
        const int to = pick(s.b);
        if (to == from) break;
        std::swap(rows[size_t(shown[size_t(from)])], rows[size_t(shown[size_t(to)])]);
        Rows_Moved({rows[size_t(shown[size_t(from)])].id, rows[size_t(shown[size_t(to)])].id}, shown_before, true);
        grid.SwapRows(from + 1, to + 1);
        break;
      }
      const int count = s.kind == Move_Row ? 1 : 1 + int(s.c % unsigned(std::min(3, n - from)));
      if (count >= n) break;
      int to = int(s.b % unsigned(n + 1));
      if (s.kind == Move_Row) to = std::min(to, n - 1);
      if (to == from) break;
      // The rows leave; they go in before the shown row that is then at the
      // place asked for (past them all: at the end).
      int place = to;
      if (s.kind == Move_Rows && from + count < to) place -= count;
      std::vector<int> moving;
      for (int i = 0; i < count; ++i) moving.push_back(rows[size_t(shown[size_t(from + i)])].id);
      std::vector<M_Row> block, rest;
      for (const M_Row& row : rows) (std::count(moving.begin(), moving.end(), row.id) ? block : rest).push_back(row);
      size_t at = rest.size();
      int seen = 0;
      for (size_t i = 0; i < rest.size(); ++i)
        if (rest[i].Shown() && seen++ == place) {
          at = i;
          break;
        }
      rest.insert(rest.begin() + long(at), block.begin(), block.end());
      {
        // Left out: rows of one block moved into another (one of the two
        // must give way; the model knows no rule for which).
        std::vector<int> order;
        for (const M_Row& row : rest) order.push_back(row.id);
        auto pos = [&](int id) { return int(std::find(order.begin(), order.end(), id) - order.begin()); };
        bool into = false;
        for (const M_Block& b : blocks) {
          int low = INT_MAX, high = -1;
          for (int id : b.rows)
            if (!std::count(moving.begin(), moving.end(), id)) {
              low = std::min(low, pos(id));
              high = std::max(high, pos(id));
            }
          for (int id : moving)
            if (pos(id) > low && pos(id) < high && !std::count(b.rows.begin(), b.rows.end(), id))
              for (const M_Block& other : blocks)
                into = into || (&other != &b && std::count(other.rows.begin(), other.rows.end(), id));
        }
        if (into) break;
      }
      rows = std::move(rest);
      Rows_Moved(moving, shown_before);
      if (s.kind == Move_Row)
        grid.MoveRow(from + 1, to + 1);
      else
        grid.MoveRows(from + 1, to + 1, count);
      // The rows out of the grid keep the cut rows they stand behind.
      break;
    }
    case Cut_Rows: {
      // The last shown rows go past the end; they come back first, with
      // their texts and state, when the count grows. They leave their
      // blocks, and the undo list lets go of them.
      // Under a node too: a contracted node row goes as the one row it
      // shows, its group's rows waiting hidden behind it; rows of a group
      // cut without its node row leave the group. Left out: a cut while
      // part of the node's group is past the end already.
      if (n < 4) break;
      if (Node() && Row_At(node_id) >= 0 && Row_At(node_id) + node_span > int(rows.size())) break;
      const int count = 1 + int(s.b % 2);
      std::vector<M_Row> taken;
      for (int k = n - count; k < n; ++k) taken.push_back(rows[size_t(shown[size_t(k)])]);
      // A cut through a block ends it at the new last row; a block all of
      // whose rows go waits past the end for the growth. Left out: a cut
      // through a block with rows out of the grid.
      {
        std::set<int> taking;
        for (const M_Row& row : taken) taking.insert(row.id);
        bool held = false;
        for (const M_Block& b : blocks)
          if (std::any_of(b.rows.begin(), b.rows.end(), [&](int id) { return taking.count(id); }))
            for (int id : b.rows) held = held || !rows[size_t(Row_At(id))].Shown();
        if (held) break;
        for (size_t i = blocks.size(); i-- > 0;)
          if (std::all_of(blocks[i].rows.begin(), blocks[i].rows.end(), [&](int id) { return taking.count(id); })) {
            cut_blocks.push_back(blocks[i]);
            blocks.erase(blocks.begin() + long(i));
          }
      }
      // A row out of the grid after a cut row goes back behind it when a
      // growth brings it back (it stays behind a row cut before).
      {
        int last_cut = -1;
        for (const M_Row& row : rows) {
          if (row.Shown()) {
            for (const M_Row& t : taken)
              if (t.id == row.id) last_cut = row.id;
            continue;
          }
          if (last_cut >= 0) behind_cut.try_emplace(row.id, last_cut);
        }
      }
      if (Node() && Row_At(node_id) >= 0) {
        const int at = Row_At(node_id);
        bool node_goes = false;
        for (const M_Row& row : taken) node_goes = node_goes || row.id == node_id;
        int leaving = 0;
        if (!node_goes)
          for (const M_Row& row : taken) leaving += Row_At(row.id) > at && Row_At(row.id) < at + node_span;
        node_span -= leaving;
      }
      // Their undo items stay: the same rows come back.
      for (const M_Row& row : taken) {
        rows.erase(rows.begin() + Row_At(row.id));
        for (M_Block& b : blocks) b.lost_rows = std::erase(b.rows, row.id) > 0 || b.lost_rows;
        if (found_row == row.id) found_row = -1;
      }
      Drop_Empty_Blocks();
      cut.insert(cut.begin(), taken.begin(), taken.end());
      const int written = grid.RowCount() - count;
      grid.SetRowCount(written);
      if (grid.RowCount() != written)
        return QStringLiteral("RowCount %1 read back as %2").arg(written).arg(grid.RowCount());
      break;
    }
    case Grow_Rows: {
      const int count = 1 + int(s.b % 2);
      std::vector<int> added;
      for (int k = 0; k < count; ++k) {
        if (!cut.empty()) {
          rows.push_back(cut.front());
          cut.erase(cut.begin());
        } else {
          rows.push_back(M_Row{next_row++, grid.DefaultRowHeight()});
          added.push_back(rows.back().id);
        }
      }
      // Rows out of the grid noted behind a row that came back go right
      // behind it; those whose row is still past the end go behind the last
      // row that came back (they all stood in front of them) and wait.
      std::set<int> back;
      for (int k = int(rows.size()) - count; k < int(rows.size()); ++k) back.insert(rows[size_t(k)].id);
      const int last_in = rows.back().id;
      std::map<int, std::vector<int>> going;  // target -> rows going behind it
      for (auto it = behind_cut.begin(); it != behind_cut.end();) {
        const int self = Row_At(it->first);
        const bool out = self >= 0 && !rows[size_t(self)].Shown();
        bool waits = false;
        for (const M_Row& row : cut) waits = waits || row.id == it->second;
        const bool came_in = back.count(it->second) > 0;
        if (!out || (!waits && !came_in)) {
          it = behind_cut.erase(it);
          continue;
        }
        const int target = came_in ? it->second : last_in;
        if (Row_At(target) > self) going[target].push_back(it->first);
        it = came_in ? behind_cut.erase(it) : std::next(it);
      }
      if (!going.empty()) {
        std::vector<M_Row> order;
        std::set<int> moving;
        for (const auto& [anchor, ids] : going) moving.insert(ids.begin(), ids.end());
        for (const M_Row& row : rows) {
          if (moving.count(row.id)) continue;
          order.push_back(row);
          if (const auto g = going.find(row.id); g != going.end())
            for (const M_Row& other : rows)
              if (std::count(g->second.begin(), g->second.end(), other.id)) order.push_back(other);
        }
        rows = std::move(order);
      }
      // A block past the end comes back with its rows; one whose base came
      // back with rows still out there ends at the edge.
      for (size_t i = cut_blocks.size(); i-- > 0;) {
        M_Block& b = cut_blocks[i];
        std::erase_if(b.rows, [&](int id) {
          return Row_At(id) < 0 &&
                 std::none_of(cut.begin(), cut.end(), [id](const M_Row& row) { return row.id == id; });
        });
        std::vector<int> in;
        for (int id : b.rows)
          if (Row_At(id) >= 0) in.push_back(id);
        if (in.empty()) continue;
        b.rows = in;
        blocks.push_back(b);
        cut_blocks.erase(cut_blocks.begin() + long(i));
      }
      grid.SetRowCount(grid.RowCount() + count);
      for (int id : added) Name_New_Row(id);
      break;
    }
    case Insert_Cols: {
      if (total_cols > 10) break;
      const int p = int(s.a % unsigned(total_cols + 1));
      const int count = 1 + int(s.b % 2);
      std::vector<int> added;
      for (int i = 0; i < count; ++i) {
        cols.insert(cols.begin() + p + i, M_Col{next_col++, grid.DefaultColWidth()});
        added.push_back(cols[size_t(p + i)].id);
      }
      const std::vector<int> order = Col_Order();
      for (std::vector<M_Block>* list : {&blocks, &cut_blocks})
        for (M_Block& b : *list) Join(order, b.cols, added);
      grid.InsertCols(p, count);
      for (int i = 0; i < count; ++i) Name_New_Col(p + i);
      break;
    }
    case Remove_Cols: {
      const int p = int(s.a % unsigned(total_cols));
      const int id = cols[size_t(p)].id;
      if (id == Key_Col || int(Shown_Cols().size()) - (cols[size_t(p)].hidden ? 0 : 1) < 3) break;
      cols.erase(cols.begin() + p);
      for (std::vector<M_Block>* list : {&blocks, &cut_blocks})
        for (M_Block& b : *list)
          // Left one cell by its column going, it ends at once.
          if (std::erase(b.cols, id) > 0 && b.cols.size() == 1 && b.rows.size() == 1) b.cols.clear();
      Drop_Empty_Blocks(true);
      for (auto it = text.begin(); it != text.end();) it = it->first.second == id ? text.erase(it) : std::next(it);
      // Its edits leave the undo list.
      for (int i = int(undo_items.size()) - 1; i >= 0; --i)
        if (undo_items[size_t(i)].col == id) {
          if (!undo_items[size_t(i)].joined && i + 1 < int(undo_items.size())) undo_items[size_t(i) + 1].joined = false;
          undo_items.erase(undo_items.begin() + i);
          if (i < level) --level;
        }
      if (found_col == id) found_col = -1;
      Forget_Col(id);
      grid.RemoveCols(p, 1);
      break;
    }
    case Move_Column:
    case Swap_Columns: {
      if (Hidden_Cols() > 0 && s.kind == Move_Column) break;
      const int a = int(s.a % unsigned(total_cols)), b = int(s.b % unsigned(total_cols));
      if (a == b) break;
      std::vector<int> moved;
      if (s.kind == Move_Column) {
        // Left out, as for rows: a column of one block moved into another.
        {
          std::vector<M_Col> after = cols;
          const M_Col col = after[size_t(a)];
          after.erase(after.begin() + a);
          after.insert(after.begin() + b, col);
          auto pos = [&](int id) {
            for (int i = 0; i < int(after.size()); ++i)
              if (after[size_t(i)].id == id) return i;
            return -1;
          };
          bool into = false;
          for (const M_Block& x : blocks) {
            if (std::count(x.cols.begin(), x.cols.end(), col.id)) continue;
            int low = INT_MAX, high = -1;
            for (int id : x.cols) {
              low = std::min(low, pos(id));
              high = std::max(high, pos(id));
            }
            if (pos(col.id) > low && pos(col.id) < high)
              for (const M_Block& other : blocks)
                into = into || (&other != &x && std::count(other.cols.begin(), other.cols.end(), col.id));
          }
          if (into) break;
        }
        const M_Col col = cols[size_t(a)];
        cols.erase(cols.begin() + a);
        cols.insert(cols.begin() + b, col);
        moved = {col.id};
        grid.MoveColumn(a, b);
      } else {
        std::swap(cols[size_t(a)], cols[size_t(b)]);
        moved = {cols[size_t(a)].id, cols[size_t(b)].id};
        grid.SwapColumns(a, b);
      }
      Cols_Moved(moved, s.kind == Swap_Columns);
      break;
    }
    case Hide_Column: {
      const int p = int(s.a % unsigned(total_cols));
      if (cols[size_t(p)].hidden || Shown_Cols().size() < 4) break;
      cols[size_t(p)].hidden = true;
      grid.HideColumn(p);
      break;
    }
    case Unhide_Columns:
      for (M_Col& col : cols) col.hidden = false;
      grid.UnHideColumnsAll();
      break;
    case Merge: {
      // Left out: a merge while rows of another block are out of the grid
      // (the caller cannot split a block it does not see).
      if (n < 2 || Block_Rows_Out()) break;
      const int c = int(s.a % unsigned(total_cols - 1));
      const int w = 1 + int(s.a / 16 % unsigned(std::min(3, total_cols - c)));
      const int d = pick(s.b) % (n - 1);
      const int h = 1 + int(s.c % unsigned(std::min(3, n - d)));
      if (w == 1 && h == 1) break;
      // Blocks under it are split first, as callers do.
      for (size_t i = blocks.size(); i-- > 0;) {
        const auto [top, bottom] = Span(blocks[i]);
        const auto [left, right] = Col_Span(blocks[i]);
        if (top > bottom || top > d + h || bottom < d + 1 || left > c + w - 1 || right < c) continue;
        grid.SplitCells(left, top);
        blocks.erase(blocks.begin() + long(i));
      }
      M_Block b;
      for (int i = 0; i < w; ++i) b.cols.push_back(cols[size_t(c + i)].id);
      // Rows out of the grid between its rows join it when they come back.
      for (int i = 0; i < h; ++i) b.rows.push_back(rows[size_t(shown[size_t(d + i)])].id);
      blocks.push_back(b);
      grid.MergeCells(c, d + 1, w, h);
      break;
    }
    case Split: {
      std::vector<size_t> seen;
      for (size_t i = 0; i < blocks.size(); ++i)
        if (Span(blocks[i]).first <= Span(blocks[i]).second) seen.push_back(i);
      if (seen.empty()) break;
      const size_t i = seen[s.a % seen.size()];
      const int top = Span(blocks[i]).first;
      const auto [left, right] = Col_Span(blocks[i]);
      blocks.erase(blocks.begin() + long(i));
      grid.SplitCells(left + int(s.b % unsigned(right - left + 1)), top);
      break;
    }
    case Swap_Cells: {
      if (n < 2) break;
      const int c1 = int(s.a % unsigned(total_cols)), c2 = int(s.a / 16 % unsigned(total_cols));
      const int d1 = pick(s.b), d2 = pick(s.c);
      if (c1 == c2 && d1 == d2) break;
      // Column 0 holds the node objects, which SwapCells exchanges as any
      // cell object.
      if (Node() && (c1 == 0 || c2 == 0)) break;
      const int r1 = rows[size_t(shown[size_t(d1)])].id, r2 = rows[size_t(shown[size_t(d2)])].id;
      const int i1 = cols[size_t(c1)].id, i2 = cols[size_t(c2)].id;
      // Left out: cells with a control or a look of their own.
      if (Has_Control(r1, i1) || Has_Control(r2, i2) || looks.count({r1, i1}) || looks.count({r2, i2})) break;
      if (boxes.count({r1, i1}) || boxes.count({r2, i2})) break;
      // The blocks stay on their places: only the texts change cells.
      std::swap(text[{r1, i1}], text[{r2, i2}]);
      grid.SwapCells(TGridCoord{c1, d1 + 1}, TGridCoord{c2, d2 + 1});
      break;
    }
    case Group_Cycle: {
      // Grouped on the key column, with sub-groups, a hidden row, contracted
      // groups and a zoom step among what happens while grouped; the rows
      // come back sorted on the key, every row with its own texts.
      // Rows a cut keeps past the end go through it too: a contracted node
      // there with its rows waiting hidden behind it, a hidden row behind a
      // cut row. They come back in their places when the count grows.
      if ((Node() && !Is_Cut(node_id)) || !Only_Behind_Cut() || Hidden_Cols() > 0 || n < 2) break;
      const int key = Col_At(Key_Col);
      if (key <= 0) break;
      const bool waiting = Out_Rows();
      // The key each row sorts on: what its cell reads.
      std::map<int, QString> sort_key;
      for (int i : shown) sort_key[rows[size_t(i)].id] = Shown_Text(rows[size_t(i)].id, Key_Col);
      // Rows waiting behind a cut stay hidden: no row is hidden or shown by
      // hand meanwhile, and no node contracted.
      const bool sub = s.c % 2, hide = !waiting && s.c / 2 % 2, contract = !waiting && s.c / 4 % 2,
                 zooming = s.c / 8 % 2, undoing = s.c / 16 % 2, caller_node = s.c / 32 % 2;
      // What the key and sub-group cells held as the grouping read them.
      const int other = 1 + int(s.a % unsigned(int(cols.size()) - 3));
      const int sub_col = cols[size_t(other < key ? other : other + 1)].id;
      std::map<int, QString> raw_key, sub_value;
      {
        // The sub-group reads its column while the key column is out of
        // the blocks (see below).
        const std::vector<M_Block> kept = blocks;
        for (M_Block& b : blocks) {
          std::erase(b.cols, Key_Col);
          Join(Col_Order(), b.cols, {Key_Col});
        }
        std::erase_if(blocks, [](const M_Block& b) { return b.cols.empty(); });
        for (int i : shown) {
          raw_key[rows[size_t(i)].id] = Text(rows[size_t(i)].id, Key_Col);
          sub_value[rows[size_t(i)].id] = Shown_Text(rows[size_t(i)].id, sub_col);
        }
        blocks = kept;
      }
      grid.Group(key);
      if (grid.ColCount() != int(cols.size()) - 1) return QStringLiteral("Group left the key column in the grid");
      // The key column's controls and check boxes leave the grid with it
      // and come back on their cells with it.
      // A node of the caller's over two data rows while grouped: a data row
      // to the sub-grouping, which gives its row its own value back.
      int caller = -1;
      if (caller_node) {
        Index_Texts();
        for (int d = 1 + int(s.a % unsigned(grid.RowCount() - 1)); d + 1 < grid.RowCount(); ++d)
          if (!grid.IsNode(d) && !grid.IsNode(d + 1) && Identify(d) >= 0) {
            caller = Identify(d);
            grid.AddNode(grid.RealRowIndex(d), 2);
            break;
          }
      }
      if (sub) grid.SubGroup(other);
      if (undoing) {
        // An undo or redo while grouped writes the cell it recorded, the
        // group or sub-group column's too: it shows once ungrouped. Left
        // out: edits through a block's base and pastes.
        const bool back = level > 0;
        const int i = back ? level - 1 : level;
        if (i >= 0 && i < int(undo_items.size())) {
          const M_Undo& item = undo_items[size_t(i)];
          const bool single = !item.joined && (i + 1 >= int(undo_items.size()) || !undo_items[size_t(i) + 1].joined);
          // The row is told by its texts afterwards: the text written is
          // one no other cell holds.
          const QString& value = back ? item.before : item.after;
          const bool own = !value.isEmpty() && std::none_of(text.begin(), text.end(), [&](const auto& cell) {
            return cell.second == value && cell.first != std::pair<int, int>{item.row, item.col};
          });
          if (single && own && !item.through && Row_At(item.row) >= 0 && rows[size_t(Row_At(item.row))].Shown() &&
              Col_At(item.col) >= 0 && !Block_Of(item.row, item.col)) {
            text[{item.row, item.col}] = back ? item.before : item.after;
            level += back ? -1 : 1;
            back ? undo.Undo() : undo.Redo();
          }
        }
      }
      if (zooming) grid.Zoom(1 + int(s.b % 3));
      if (contract) {
        grid.ContractAll();
        grid.ExpandAll();
      }
      if (hide) {
        // A data row hidden while grouped comes back with UnHideRowsAll.
        Index_Texts();
        for (int d = 1 + int(s.b % unsigned(grid.RowCount() - 1)); d < grid.RowCount(); ++d)
          if (!grid.IsNode(d) && Identify(d) >= 0) {
            grid.HideRow(grid.RealRowIndex(d));
            break;
          }
      }
      if (sub) grid.SubUnGroup(other);
      if (caller >= 0) {
        Index_Texts();
        int d = 1;
        while (d < grid.RowCount() && !(grid.IsNode(d) && Identify(d) == caller)) ++d;
        if (d == grid.RowCount()) return QStringLiteral("grouped: the caller's node on row %1 is gone").arg(caller);
        grid.RemoveNode(grid.RealRowIndex(d));
      }
      grid.UnGroup();
      if (!waiting) grid.UnHideRowsAll();
      if (zooming) grid.Zoom(-grid.ZoomFactor() + zoom);
      if (const QString fault = Take_Grid_Order(); !fault.isEmpty()) return QStringLiteral("grouped: ") + fault;
      // Sorted on the key, in the direction the last sort left.
      const std::vector<int> now = Shown();
      const bool up = grid.SortSettings().Direction == sdAscending;
      for (size_t k = 1; k < now.size(); ++k)
        if (up ? sort_key[rows[now[k - 1]].id] > sort_key[rows[now[k]].id]
               : sort_key[rows[now[k - 1]].id] < sort_key[rows[now[k]].id])
          return QStringLiteral("grouped: the rows came back out of their key order");
      // The key column left the blocks over it and came back at its place:
      // strictly inside one, it joins it again.
      for (std::vector<M_Block>* list : {&blocks, &cut_blocks})
        for (M_Block& b : *list) {
          std::erase(b.cols, Key_Col);
          Join(Col_Order(), b.cols, {Key_Col});
        }
      Drop_Empty_Blocks(true);
      // Blocks over rows of two keys were torn apart by the captions.
      std::erase_if(blocks, [&](const M_Block& b) {
        for (int id : b.rows)
          if (raw_key[id] != raw_key[b.rows.front()]) return true;
        return false;
      });
      // So were those over rows of two sub-group values, by what the rows'
      // cells of the sub-group column showed.
      if (sub) {
        std::erase_if(blocks, [&](const M_Block& b) {
          for (int id : b.rows)
            if (sub_value[id] != sub_value[b.rows.front()]) return true;
          return false;
        });
      }
      Rows_Reordered();
      break;
    }
    case Node_Contract: {
      if (!Node()) {
        if (n < 4 || Out_Rows()) break;
        const int d = pick(s.a) % (n - 2);
        node_id = rows[size_t(shown[size_t(d)])].id;
        node_span = 2 + int(s.b % unsigned(std::min(3, n - 1 - d)));
        // The node's object takes column 0 of its row: left out over a
        // check box there.
        if (boxes.count({rows[size_t(shown[size_t(d)])].id, cols[0].id})) {
          node_id = -1;
          break;
        }
        contracted = false;
        grid.AddNode(Row_At(node_id) + 1, node_span);
      }
      if (contracted) break;
      const int at = Row_At(node_id);
      // Past the end, or part of its group there: left out.
      if (at < 0 || at + node_span > int(rows.size())) break;
      for (int i = 1; i < node_span; ++i) rows[size_t(at + i)].contracted = true;
      contracted = true;
      grid.ContractNode(at + 1);
      break;
    }
    case Node_Expand:
      if (!Node() || Row_At(node_id) < 0) break;
      if (contracted) {
        for (M_Row& row : rows) row.contracted = false;
        contracted = false;
        grid.ExpandNode(Row_At(node_id) + 1);
      } else {
        grid.RemoveNode(Row_At(node_id) + 1);
        node_id = -1;
      }
      break;
    case Hide_Row:
    case Hide_Rows:
    case Hide_Rows_Ex: {
      if (Node() || n < 3) break;
      const int d = pick(s.a);
      const int real = shown[size_t(d)];
      int to = real;
      if (s.kind == Hide_Rows) to = std::min(int(rows.size()) - 1, real + int(s.b % 3));
      if (s.kind == Hide_Rows_Ex) {
        // A run of real rows with none out of the grid among them.
        to = real + int(s.b % 3);
        if (to >= int(rows.size())) break;
        bool clear = true;
        for (int i = real; i <= to; ++i) clear = clear && rows[size_t(i)].Shown();
        if (!clear) break;
      }
      int going = 0;
      for (int i = real; i <= to; ++i) going += rows[size_t(i)].Shown();
      if (going >= n - 1) break;
      for (int i = real; i <= to; ++i)
        if (rows[size_t(i)].Shown()) rows[size_t(i)].hidden = true;
      if (s.kind == Hide_Rows_Ex)
        grid.HideRowsEx(real + 1, to + 1);
      else
        grid.HideRows(real + 1, to + 1);
      break;
    }
    case Hide_Selected: {
      if (Node()) break;
      int going = 0;
      for (int i : shown) going += rows[size_t(i)].selected;
      if (going == 0 || going >= n - 1) break;
      for (int i : shown)
        if (rows[size_t(i)].selected) rows[size_t(i)].hidden = true;
      grid.HideSelectedRows();
      break;
    }
    case Unhide_Row:
    case Unhide_Rows: {
      if (Node()) break;
      std::vector<int> hidden;
      for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].hidden) hidden.push_back(i);
      if (hidden.empty()) break;
      const int from = hidden[s.a % hidden.size()];
      const int to = s.kind == Unhide_Row ? from : std::min(int(rows.size()) - 1, from + int(s.b % 4));
      // Rows the filter hides stay hidden: the range is one of hand-hidden
      // rows only.
      if (s.kind == Unhide_Rows && grid.FilterActive()) break;
      for (int i = from; i <= to; ++i) rows[size_t(i)].hidden = false;
      if (s.kind == Unhide_Row)
        grid.UnHideRow(from + 1);
      else
        grid.UnHideRows(from + 1, to + 1);
      break;
    }
    case Unhide_All:
      if (Node()) break;
      for (M_Row& row : rows) row.hidden = row.filtered = false;
      grid.UnHideRowsAll();
      break;
    case Filter_On: {
      if (Node() || grid.FilterActive()) break;
      const QString value = QStringLiteral("k%1").arg(s.a % 3);
      int kept = 0;
      // The filter reads what the cell shows.
      for (int i : shown) kept += Shown_Text(rows[size_t(i)].id, Key_Col) != value;
      if (kept < 2) break;
      // Every row's text read before any leaves: a block's shown text moves
      // to its next row as its first row goes.
      std::vector<int> failing;
      for (int i : shown)
        if (Shown_Text(rows[size_t(i)].id, Key_Col) == value) failing.push_back(i);
      for (int i : failing) rows[size_t(i)].filtered = true;
      grid.Filter().Clear();
      TFilterData* condition = grid.Filter().Add();
      condition->SetColumn(Col_At(Key_Col));
      condition->SetCondition(QLatin1Char('!') + value);
      grid.SetFilterActive(true);
      break;
    }
    case Filter_Off:
      if (!grid.FilterActive()) break;
      for (M_Row& row : rows) row.filtered = false;
      grid.SetFilterActive(false);
      break;
    case Sort:
    case Sort_Indexed: {
      if (Node() || n < 2) break;
      const int c = int(s.a % unsigned(total_cols));
      const bool up = s.b % 2 == 0;
      const int id = cols[size_t(c)].id;
      // Left out: a column with check boxes (sorted by their states).
      if (std::any_of(boxes.begin(), boxes.end(), [id](const auto& box) { return box.first.second == id; })) break;
      // What each row's cell of the sort column read when the sort ran.
      std::map<int, QString> key;
      for (int i : shown) key[rows[size_t(i)].id] = Shown_Text(rows[size_t(i)].id, id);
      if (s.kind == Sort) {
        grid.Sort(c, up ? sdAscending : sdDescending);
      } else {
        grid.SortIndexes().Clear();
        grid.SortIndexes().AddIndex(c, up);
        grid.QSortIndexed();
      }
      // Shown texts of the sort column before the model takes the order.
      if (const QString fault = Take_Grid_Order(); !fault.isEmpty()) return QStringLiteral("sorted: ") + fault;
      Rows_Reordered();
      const std::vector<int> now = Shown();
      for (size_t k = 1; k < now.size(); ++k) {
        const QString x = key[rows[now[k - 1]].id], y = key[rows[now[k]].id];
        if (up ? x > y : x < y) return QStringLiteral("sorted: \"%1\" before \"%2\" in column %3").arg(x, y).arg(c);
      }
      break;
    }
    case Sort_Single_Column: {
      // Only the sort column's cells move; blocks over it are split first.
      if (Node() || n < 2) break;
      const int c = int(s.a % unsigned(total_cols));
      const int id = cols[size_t(c)].id;
      const bool up = s.b % 2 == 0;
      // Left out: controls in the column; its looks are not followed.
      if (std::any_of(controls.begin(), controls.end(),
                      [id](const auto& placed) { return placed.second.second == id; }))
        break;
      if (std::any_of(boxes.begin(), boxes.end(), [id](const auto& box) { return box.first.second == id; })) break;
      std::erase_if(looks, [id](const auto& look) { return look.first.second == id; });
      // A block wholly out of the grid is no part of the sort and stays.
      std::erase_if(blocks, [&](const M_Block& b) {
        const bool shown_row = std::any_of(b.rows.begin(), b.rows.end(), [&](int row) {
          const int at = Row_At(row);
          return at >= 0 && rows[size_t(at)].Shown();
        });
        return shown_row && std::count(b.cols.begin(), b.cols.end(), id) > 0;
      });
      QStringList texts;
      for (int i : shown) texts << Text(rows[size_t(i)].id, id);
      std::sort(texts.begin(), texts.end(), [&](const QString& x, const QString& y) { return up ? x < y : x > y; });
      for (int k = 0; k < n; ++k) text[{rows[size_t(shown[size_t(k)])].id, id}] = texts[k];
      grid.SortSettings().SingleColumn = true;
      grid.Sort(c, up ? sdAscending : sdDescending);
      grid.SortSettings().SingleColumn = false;
      break;
    }
    case Zoom_Step: {
      const int x = int(s.a % 7) - 3;
      if (x == 0 || std::abs(zoom + x) > 10) break;
      zoom += x;
      grid.Zoom(x);
      break;
    }
    case Zoom_Back:
      grid.Zoom(-zoom);
      zoom = 0;
      break;
    case Set_Height: {
      if (zoom != 0 || n == 0) break;
      const int d = pick(s.a);
      rows[size_t(shown[size_t(d)])].height = 3 + int(s.b % 40);
      grid.SetRowHeights(d + 1, rows[size_t(shown[size_t(d)])].height);
      break;
    }
    case Set_Width: {
      if (zoom != 0) break;
      const std::vector<int> on = Shown_Cols();
      const int d = int(s.a % unsigned(on.size()));
      cols[size_t(on[size_t(d)])].width = 3 + int(s.b % 80);
      grid.SetColWidths(d, cols[size_t(on[size_t(d)])].width);
      break;
    }
    case Find_First:
    case Find_Next: {
      const QPoint got =
          s.kind == Find_First || !finding ? grid.FindFirst(QStringLiteral("F"), TFindParams{}) : grid.FindNext();
      QPoint from(-1, -1);
      // Find goes on from the cell it found, wherever that went; when its
      // row or column left the grid, the model does not know where.
      if (s.kind == Find_Next && finding) {
        if (found_row < 0 || found_col < 0) {
          finding = false;
          break;
        }
        const int d = Display_Of(found_row), c = Display_Col_Of(found_col);
        if (d < 0 || c < 0) {
          finding = false;
          break;
        }
        from = QPoint(c, d);
      }
      const QPoint want = Next_Match(*this, from);
      finding = true;
      if (got != want)
        return QStringLiteral("find from (%1, %2) found (%3, %4), not (%5, %6)")
            .arg(from.x())
            .arg(from.y())
            .arg(got.x())
            .arg(got.y())
            .arg(want.x())
            .arg(want.y());
      found_row = want.y() > 0 ? rows[size_t(shown[size_t(want.y() - 1)])].id : -1;
      found_col = want.x() >= 0 ? cols[size_t(Shown_Cols()[size_t(want.x())])].id : -1;
      if (want.y() < 0) finding = false;
      break;
    }
    case Select_Row: {
      if (n == 0) break;
      M_Row& row = rows[size_t(shown[size_t(pick(s.a))])];
      row.selected = !row.selected;
      selecting = true;
      grid.SetRowSelect(Row_At(row.id) + 1, row.selected);
      selecting = false;
      break;
    }
    case Select_Column: {
      const std::vector<int> on = Shown_Cols();
      const int d = int(s.a % unsigned(on.size()));
      M_Col& col = cols[size_t(on[size_t(d)])];
      col.selected = !col.selected;
      grid.SetColSelect(d, col.selected);
      break;
    }
    case Edit: {
      if (n == 0) break;
      const int d = pick(s.a);
      const std::vector<int> on = Shown_Cols();
      const int c = on[size_t(s.b % on.size())];
      const int row = rows[size_t(shown[size_t(d)])].id, col = cols[size_t(c)].id;
      const auto [base_row, base_col] = Base_Of(row, col);
      const bool through = base_row != row || base_col != col || Block_Of(row, col);
      const QString after = QStringLiteral("e%1").arg(++edits);
      undo.RegisterChange(c, d + 1, grid.GetCellEx(c, d + 1), after);
      grid.SetCellEx(c, d + 1, after);
      undo_items.resize(size_t(level));
      undo_items.push_back(M_Undo{row, col, through, Text(base_row, base_col), after});
      level = int(undo_items.size());
      text[{base_row, base_col}] = after;
      break;
    }
    case Undo:
    case Redo: {
      const bool back = s.kind == Undo;
      if (back ? level <= 0 : level >= int(undo_items.size())) break;
      do {
        const M_Undo& item = undo_items[size_t(back ? level - 1 : level)];
        level += back ? -1 : 1;
        // The cell it recorded, wherever its row and column are, through the
        // base of the block it was in at the edit; a removed row is not
        // written.
        if (!item.dead && (Row_At(item.row) >= 0 || Is_Cut(item.row)) && Col_At(item.col) >= 0) {
          const auto [r, c] = item.through && Display_Of(item.row) > 0 ? Base_Of(item.row, item.col)
                                                                       : std::pair<int, int>{item.row, item.col};
          text[{r, c}] = back ? item.before : item.after;
        }
      } while (back ? level > 0 && undo_items[size_t(level)].joined
                    : level < int(undo_items.size()) && undo_items[size_t(level)].joined);
      back ? undo.Undo() : undo.Redo();
      break;
    }
    case Drag_Cells:
    case Drag_Rows:
    case Drop_Text:
      if (const QString fault = Drag(s); !fault.isEmpty()) return fault;
      break;
    case Bin_Copy:
      if (const QString fault = Bin_Copy_Check(s); !fault.isEmpty()) return fault;
      break;
    case Put_Control: {
      // A line edit in a shown cell of any column (the key's too, which
      // the grouping takes out of the grid and gives back), one per cell.
      if (n == 0 || controls.size() >= 4) break;
      const std::vector<int> on = Shown_Cols();
      const int d = pick(s.a), c = on[size_t(s.b % on.size())];
      const int row = rows[size_t(shown[size_t(d)])].id, col = cols[size_t(c)].id;
      if (Has_Control(row, col)) break;
      auto* edit = new QLineEdit;
      controls[edit] = {row, col};
      grid.SetCellControls(c, d + 1, edit);
      break;
    }
    case Relist_Controls:
      grid.CellControlsUpdate(true);
      break;
    case Look: {
      if (n == 0) break;
      const std::vector<int> on = Shown_Cols();
      const int d = pick(s.a), c = on[size_t(s.b % on.size())];
      const int row = rows[size_t(shown[size_t(d)])].id, col = cols[size_t(c)].id;
      looks[{row, col}] = TColor(0x010203 * (1 + next_look++ % 100));
      grid.SetColors(c, d + 1, looks[{row, col}]);
      break;
    }
    case Split_Plain: {
      // SplitCells on a cell that is no block changes nothing, the count
      // neither.
      if (n == 0) break;
      const std::vector<int> on = Shown_Cols();
      const int d = pick(s.a), c = on[size_t(s.b % on.size())];
      if (Block_Of(rows[size_t(shown[size_t(d)])].id, cols[size_t(c)].id)) break;
      grid.SplitCells(c, d + 1);
      break;
    }
    case Assign_Copy:
      if (const QString fault = Assign_Check(s); !fault.isEmpty()) return fault;
      break;
    case Append_Row: {
      // The append of a Down on the last row: a new empty row after the
      // shown ones; rows a cut keeps past the end stay there. Left out:
      // under a node in the grid, and with rows out of the grid at the end
      // but for those waiting behind a cut.
      if ((Node() && !Is_Cut(node_id)) || n == 0 || Block_Rows_Out()) break;
      // It goes in after the rows waiting behind a cut (which a growth puts
      // behind their cut rows).
      for (size_t i = rows.size(); i > 0 && !rows[i - 1].Shown(); --i)
        if (!behind_cut.count(rows[i - 1].id)) return Check();
      rows.push_back(M_Row{next_row++, grid.DefaultRowHeight()});
      const int id = rows.back().id;
      grid.Navigation().SetAppendOnArrowDown(true);
      grid.FocusCell(0, n);
      grid.AutoAppendRow();
      grid.Navigation().SetAppendOnArrowDown(false);
      for (int c = 0; c < int(cols.size()); ++c) text[{id, cols[size_t(c)].id}] = QString();
      Name_New_Row(id);
      break;
    }
    case Check_Box: {
      // A check box in a shown cell of any column but the nodes' (column 0),
      // checked or not; none in a block. Left out: the key column (a sort
      // orders check boxes by their state, which the model does not follow).
      // On the caption's row column 0 takes one too: it replaces the node,
      // whose group goes as with RemoveNode (a contracted one's rows come
      // back).
      if (n == 0) break;
      const std::vector<int> on = Shown_Cols();
      const int d = pick(s.a), c = on[size_t(s.b % on.size())];
      const int row = rows[size_t(shown[size_t(d)])].id, col = cols[size_t(c)].id;
      const bool caption = Node() && row == node_id;
      if ((c == 0) != caption || col == Key_Col || Block_Of(row, col)) break;
      boxes[{row, col}] = s.c % 2;
      grid.AddCheckBox(c, d + 1, s.c % 2 == 1, false);
      if (caption) {
        for (M_Row& r : rows) r.contracted = false;
        contracted = false;
        node_id = -1;
      }
      break;
    }
    case Smart_Paste: {
      // One value pasted into a run of shown cells of a shown column: every
      // cell takes it, and one undo step takes all of them back. Left out:
      // cells of a block and cells with a check box (the paste sets its
      // state).
      if (n < 2) break;
      const std::vector<int> on = Shown_Cols();
      const int dc = int(s.b % on.size()), c = on[size_t(dc)];
      const int d0 = pick(s.a), count = 2 + int(s.c % 4);
      if (d0 + count > n) break;
      const int col = cols[size_t(c)].id;
      bool plain = true;
      for (int k = 0; k < count; ++k) {
        const int row = rows[size_t(shown[size_t(d0 + k)])].id;
        plain = plain && !Block_Of(row, col) && !boxes.count({row, col});
      }
      if (!plain) break;
      const QString value = QStringLiteral("s%1").arg(++pastes);
      QGuiApplication::clipboard()->setText(value);
      undo_items.resize(size_t(level));
      for (int k = 0; k < count; ++k) {
        const int row = rows[size_t(shown[size_t(d0 + k)])].id;
        undo_items.push_back(M_Undo{row, col, false, Text(row, col), value});
        undo_items.back().joined = k > 0;
        text[{row, col}] = value;
      }
      level = int(undo_items.size());
      // The marks would choose the cells.
      grid.MouseActions().SetDisjunctRowSelect(false);
      grid.MouseActions().SetDisjunctColSelect(false);
      grid.Navigation().SetAllowSmartClipboard(true);
      grid.Navigation().SetAllowClipboardAlways(true);
      const TGridRect selection = grid.Selection();
      grid.SelectCells(dc, d0 + 1, dc, d0 + count);
      grid.PasteSelectionFromClipboard();
      grid.SetSelectionRect(selection);
      grid.Navigation().SetAllowSmartClipboard(false);
      grid.Navigation().SetAllowClipboardAlways(false);
      grid.MouseActions().SetDisjunctRowSelect(true);
      grid.MouseActions().SetDisjunctColSelect(true);
      break;
    }
    case Group_Hidden_Node: {
      // Grouped on the key column, a node of the caller's over two data
      // rows of one group, contracted, and its row hidden by hand: UnGroup
      // expands every node, that one too, so the node row alone stays
      // hidden (a filter then hides the rows it fails besides), until the
      // rows are all shown again. Left out: blocks, rows out of the grid
      // or past the end, hidden columns.
      if (Node() || Out_Rows() || !cut.empty() || Hidden_Cols() > 0 || n < 4 || !blocks.empty() ||
          !cut_blocks.empty() || grid.FilterActive() || Twin_Rows())
        break;
      const int key = Col_At(Key_Col);
      if (key <= 0) break;
      std::map<int, QString> sort_key;
      for (int i : shown) sort_key[rows[size_t(i)].id] = Text(rows[size_t(i)].id, Key_Col);
      grid.Group(key);
      Index_Texts();
      int d = -1;
      for (int x = 1 + int(s.a % unsigned(grid.RowCount() - 1)); x + 1 < grid.RowCount(); ++x)
        if (!grid.IsNode(x) && !grid.IsNode(x + 1) && Identify(x) >= 0 && Identify(x + 1) >= 0) {
          d = x;
          break;
        }
      int node_row = -1;
      if (d > 0) {
        node_row = Identify(d);
        const int child = Identify(d + 1);
        grid.AddNode(grid.RealRowIndex(d), 2);
        grid.ContractNode(grid.RealRowIndex(d));
        grid.HideRow(grid.RealRowIndex(d));
        grid.UnGroup();
        Index_Texts();
        if (grid.RowCount() != n)
          return QStringLiteral("ungrouped: %1 rows shown, not %2 (the node row R%3 alone hidden)")
              .arg(grid.RowCount() - 1)
              .arg(n - 1)
              .arg(node_row);
        bool child_shown = false;
        for (int x = 1; x < grid.RowCount(); ++x) {
          if (Identify(x) == node_row) return QStringLiteral("ungrouped: the node row R%1 shows").arg(node_row);
          child_shown = child_shown || Identify(x) == child;
        }
        if (!child_shown) return QStringLiteral("ungrouped: the node's row R%1 stays hidden").arg(child);
        // A filter hides the rows it fails, beside the node row.
        const QString value = QStringLiteral("k%1").arg(s.b % 3);
        int kept = 0;
        for (const auto& [id, k] : sort_key) kept += id != node_row && k != value;
        grid.Filter().Clear();
        TFilterData* condition = grid.Filter().Add();
        condition->SetColumn(key);
        condition->SetCondition(QLatin1Char('!') + value);
        grid.SetFilterActive(true);
        const int filtered = grid.RowCount() - 1;
        grid.SetFilterActive(false);
        grid.Filter().Clear();
        if (filtered != kept)
          return QStringLiteral("ungrouped and filtered: %1 rows shown, not %2").arg(filtered).arg(kept);
        grid.UnHideRowsAll();
        Index_Texts();
        for (int x = 1; x < grid.RowCount(); ++x)
          if (Identify(x) == node_row && grid.IsNode(x)) {
            grid.RemoveNode(grid.RealRowIndex(x));
            break;
          }
      } else {
        grid.UnGroup();
      }
      if (const QString fault = Take_Grid_Order(); !fault.isEmpty()) return QStringLiteral("grouped: ") + fault;
      const std::vector<int> now = Shown();
      const bool up = grid.SortSettings().Direction == sdAscending;
      for (size_t k = 1; k < now.size(); ++k)
        if (up ? sort_key[rows[now[k - 1]].id] > sort_key[rows[now[k]].id]
               : sort_key[rows[now[k - 1]].id] < sort_key[rows[now[k]].id])
          return QStringLiteral("grouped: the rows came back out of their key order");
      break;
    }
    case Load_Replace:
      if (const QString fault = Load_Replace_Step(s); !fault.isEmpty()) return fault;
      break;
    case Clear_Cells:
    case Assign_Cells:
      if (const QString fault = Clear_Or_Assign_Step(s, s.kind == Assign_Cells); !fault.isEmpty()) return fault;
      break;
    case Kinds:
      break;
  }
  // A row shown again forgets the cut row it stood behind.
  for (auto it = behind_cut.begin(); it != behind_cut.end();) {
    const int at = Row_At(it->first);
    it = at < 0 || rows[size_t(at)].Shown() ? behind_cut.erase(it) : std::next(it);
  }
  return Check();
}

// The grid's own drags and drops as a user makes them, aimed at cells in
// view: a cell block moved or copied (Ctrl) within the grid, whole rows
// with the row selection option and the Ole options, and text from
// elsewhere. A drag runs without disjunct column selection (the press
// would mark), and with disjunct row selection only when it marked the
// dragged rows first (else the marks stay, records that follow their
// rows); text is taken also where cells may not be edited.
//
// What a drop does: the dragged cells' texts are written from the target
// cell on, over the cells there, or into new rows put in at the target row
// (whole rows with OleInsertRows, at column 0; text with OleInsertRows, or
// below the last row with OleAppendRows). A move then clears the dragged
// cells it did not write over, or removes the dragged rows with
// OleRemoveRows; a move that writes over other rows while it would remove
// the dragged ones is taken as a copy. Refused, changing nothing: a cell
// block below the last row, a drop onto the dragged cells themselves, new
// rows put in between the dragged rows, a move writing into the rows it
// removes. Text goes in through the paste: one undo step.
QString Run::Drag(const Step& s) {
  const std::vector<int> shown = Shown();
  const int n = int(shown.size());
  // Display columns; their identities.
  const std::vector<int> on = Shown_Cols();
  const int ncols = int(on.size());
  auto col_id = [&](int c) { return cols[size_t(on[size_t(c)])].id; };
  // Left out: drags over a node's rows, and rows put in while rows of a
  // block are out of the grid (as for InsertRows).
  if (Node() || n < 2 || Block_Rows_Out()) return {};
  if (grid.TopRow() != grid.FixedRows() || grid.LeftCol() != 0) return {};
  // Left out: drags with controls in cells (a cell format copy would carry
  // one); where the cells' looks go is not followed.
  if (!controls.empty() || !boxes.empty()) return {};
  looks.clear();
  const bool cells_drag = s.kind == Drag_Cells, rows_drag = s.kind == Drag_Rows, text_drop = s.kind == Drop_Text;
  const bool own = !text_drop;
  const bool ctrl = own && s.c / 512 % 2;
  const bool insert = s.a / 8 % 2, remove = rows_drag && s.a / 2 % 2, append = s.a / 32 % 2;
  const bool fmt = cells_drag ? s.b / 512 % 2 == 0 : rows_drag && s.a / 4 % 2 == 0;
  const bool row_select = rows_drag || (text_drop && s.a / 16 % 2);
  // With disjunct row selection the drag carries the marked rows: the
  // dragged rows are marked first, and no other.
  const bool marked = own && s.a / 64 % 2;
  // The dragged rectangle (display), or the text's shape.
  int c0 = 0, w = ncols, d0 = 1, h = 1;
  if (own) {
    d0 = 1 + int(s.b % unsigned(n));
    h = 1 + int(s.b / 32 % unsigned(std::min(3, n + 1 - d0)));
    if (rows_drag && h >= n) return {};
    if (cells_drag) {
      c0 = int(s.a % unsigned(ncols));
      w = 1 + int(s.a / 16 % unsigned(std::min(3, ncols - c0)));
    }
  } else {
    h = 1 + int(s.a % 3);
    w = 1 + int(s.a / 4 % 2);
  }
  const bool below = int(s.c % unsigned(n + 1)) == n;  // the target: below the last row
  const int tr = below ? -1 : 1 + int(s.c % unsigned(n + 1));
  const int tc = int(s.c / 32 % unsigned(ncols));
  // Only cells in view (the drag scrolls at the edges).
  const int last_row = grid.TopRow() + grid.VisibleRowCount() - 1,
            last_col = grid.LeftCol() + grid.VisibleColCount() - 1;
  if (last_col < std::max({tc, c0 + w - 1, 1}) || last_row < (below ? n : std::max(tr, d0 + h - 1))) return {};
  if (below && grid.CellRect(tc, n).Bottom + 8 >= grid.viewport()->height()) return {};
  // A merged cell is its block's rectangle: the drop lands on the block.
  if (!below && grid.IsMergedCell(grid.RealColIndex(tc), tr)) return {};
  // The press is on a cell large enough to take hold of, away from its
  // sizing edges (the gesture moves 8 pixels right).
  if (own && (grid.ColWidths(c0) < 24 || grid.RowHeights(d0) < 12)) return {};

  // What the drop does, in display rows and columns.
  bool refused = false, as_copy = false, stores_text = !fmt || text_drop;
  int at = -1, count = 0;  // rows put in
  // Whole rows go in at their own columns (no column is fixed here).
  int col = row_select ? 0 : tc, top = tr;
  if (below) {
    // Text (the grid's own cells too when dragged as text) is appended
    // from the first column.
    refused = !(stores_text && append);
    // Left out: appending after a RowCount cut. The append grows the count,
    // which brings the cut rows back first (as Grow_Rows has it).
    if (!refused && !cut.empty()) return {};
    if (!refused) {
      at = n + 1;
      count = h;
      top = n + 1;
      col = 0;
    }
  } else if (insert && (rows_drag || stores_text)) {
    at = tr;
    count = h;
  }
  if (own && !refused) {
    const bool moves = !ctrl;
    const bool removes = remove && rows_drag;
    if (col == c0 && (count > 0 ? at : top) == d0) {
      refused = true;  // onto themselves
    } else if (moves && count > 0) {
      // Rows put in between the dragged rows: the move, which takes them
      // by place, would take new rows (marked rows it finds again).
      refused = !marked && at > d0 && at <= d0 + h - 1;
    } else if (moves && removes) {
      refused = top <= d0 + h - 1 && top + h - 1 >= d0;
    }
    as_copy = moves && removes && count == 0;
  }
  // Text is not pasted past the last row or column (the paste would grow
  // the grid).
  if (!refused && stores_text && (col + w - 1 >= ncols || (count == 0 && top + h - 1 > n))) return {};
  const int right = std::min(col + w - 1, ncols - 1);
  const int bottom = count > 0 ? top + h - 1 : std::min(top + h - 1, n);
  // Left out: drops touching a block (a block's cells written over, or its
  // rows parted or moved).
  auto touches = [&](int d, int c) {
    return d >= 1 && d <= n && Block_Of(rows[size_t(shown[size_t(d - 1)])].id, col_id(c)) != nullptr;
  };
  for (int d = d0; own && d < d0 + h; ++d)
    for (int c = c0; c < c0 + w; ++c)
      if (touches(d, c)) return {};
  if (!refused && count == 0)
    for (int d = top; d <= bottom; ++d)
      for (int c = col; c <= right; ++c)
        if (touches(d, c)) return {};
  if (!refused && count > 0)
    for (const M_Block& b : blocks)
      if (const auto [t, btm] = Span(b); t < at && at <= btm) return {};

  const std::vector<int> dragged_ids = [&] {
    std::vector<int> ids;
    for (int d = d0; own && d < d0 + h; ++d) ids.push_back(rows[size_t(shown[size_t(d - 1)])].id);
    return ids;
  }();
  if (marked) {
    selecting = true;
    for (M_Row& row : rows) {
      const bool want = std::count(dragged_ids.begin(), dragged_ids.end(), row.id) > 0;
      if (row.selected == want) continue;
      row.selected = want;
      grid.SetRowSelect(Row_At(row.id) + 1, want);
    }
    selecting = false;
  }

  // The grid's settings for this drag.
  const TGridOptions options = grid.Options();
  grid.SetOptions(row_select ? (options & ~goEditing) | goRowSelect : options & ~(goEditing | goRowSelect));
  grid.Navigation().SetAllowFmtClipboard(fmt);
  grid.Navigation().SetAllowClipboardAlways(true);
  grid.DragDropSettings().SetOleInsertRows(insert);
  grid.DragDropSettings().SetOleRemoveRows(remove);
  grid.DragDropSettings().SetOleAppendRows(append);
  grid.MouseActions().SetDisjunctRowSelect(marked);
  grid.MouseActions().SetDisjunctColSelect(false);
  grid.Target = tr;
  grid.Target_Col = tc;
  grid.Keys = ctrl ? Qt::ControlModifier : Qt::NoModifier;

  // The texts going in, read from the model.
  std::vector<QStringList> going;  // by row, then column
  QString dropped;
  for (int j = 0; j < h; ++j) {
    QStringList line;
    for (int i = 0; i < w; ++i)
      line << (own ? Text(rows[size_t(shown[size_t(d0 + j - 1)])].id, col_id(c0 + i))
                   : QStringLiteral("T%1i%2").arg(++edits).arg(i));
    going.push_back(line);
    dropped += (j ? QStringLiteral("\n") : QString()) + line.join('\t');
  }
  int effect = DROPEFFECT_NONE;
  if (own) {
    grid.SetSelectionRect(TGridRect{c0, d0, c0 + w - 1, d0 + h - 1});
    grid.Effect = -1;
    grid.Drag_From(d0, c0);
    effect = grid.Effect;
  } else {
    QMimeData data;
    data.setText(dropped);
    effect = grid.Drop_Data(data);
  }
  grid.MouseActions().SetDisjunctRowSelect(true);
  grid.MouseActions().SetDisjunctColSelect(true);
  grid.SetOptions(options);
  grid.Navigation().SetAllowClipboardAlways(false);
  grid.Keys = Qt::NoModifier;
  const int want = refused ? DROPEFFECT_NONE : ctrl || as_copy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  if (own ? effect != want : (effect == DROPEFFECT_NONE) != refused)
    return QStringLiteral("the drop answered effect %1, not %2").arg(effect).arg(want);
  if (refused) return {};

  // The model follows: rows put in, cells written, then the move's part.
  if (count > 0) {
    const size_t place = at - 1 < n ? size_t(shown[size_t(at - 1)]) : rows.size();
    std::vector<M_Row> fresh;
    std::vector<int> added;
    for (int i = 0; i < count; ++i) {
      fresh.push_back(M_Row{next_row++, grid.DefaultRowHeight()});
      added.push_back(fresh.back().id);
    }
    rows.insert(rows.begin() + long(place), fresh.begin(), fresh.end());
    const std::vector<int> order = Row_Order();
    for (M_Block& b : blocks) Join(order, b.rows, added);
  }
  const std::vector<int> now = Shown();
  for (int j = 0; top + j <= bottom; ++j)
    for (int i = 0; col + i <= right; ++i) {
      const int row = rows[size_t(now[size_t(top + j - 1)])].id, cid = col_id(col + i);
      const QString& value = going[size_t(j)][i];
      if (stores_text) {
        // The paste keeps no empty last field of the text's last line, but
        // for a last row of one empty cell, which a line break ends.
        if (j == h - 1 && i == w - 1 && value.isEmpty() && !(w == 1 && h > 1 && own)) continue;
        undo_items.resize(size_t(level));
        undo_items.push_back(M_Undo{row, cid, false, Text(row, cid), value});
        undo_items.back().joined = !(i == 0 && j == 0);
        level = int(undo_items.size());
      }
      text[{row, cid}] = value;
    }
  // Whole rows carry their cells of hidden columns too, as a row move does.
  if (rows_drag)
    for (int j = 0; top + j <= bottom; ++j)
      for (const M_Col& hidden : cols)
        if (hidden.hidden)
          text[{rows[size_t(now[size_t(top + j - 1)])].id, hidden.id}] = Text(dragged_ids[size_t(j)], hidden.id);
  if (own && effect == DROPEFFECT_MOVE) {
    // The marked rows go, and then every mark: that of a row waiting past
    // the end too, which comes back unmarked.
    if (remove && rows_drag && marked)
      for (M_Row& row : cut) row.selected = false;
    if (remove && rows_drag) {
      for (int id : dragged_ids) {
        rows.erase(rows.begin() + Row_At(id));
        Forget_Row(id);
        for (M_Block& b : blocks) b.lost_rows = std::erase(b.rows, id) > 0 || b.lost_rows;
        for (auto it = text.begin(); it != text.end();) it = it->first.first == id ? text.erase(it) : std::next(it);
        if (found_row == id) found_row = -1;
      }
      Drop_Empty_Blocks();
    } else {
      // The dragged cells the drop did not write over are cleared.
      std::set<std::pair<int, int>> written;
      for (int d = top; d <= bottom; ++d)
        for (int c = col; c <= right; ++c) written.insert({rows[size_t(now[size_t(d - 1)])].id, col_id(c)});
      for (int id : dragged_ids)
        for (int i = 0; i < w; ++i)
          if (!written.count({id, col_id(c0 + i)})) text[{id, col_id(c0 + i)}] = QString();
    }
  }
  return {};
}

// The shown cells through the binary cell format (a stream, or the cell
// block clipboard) into another grid: every cell's own text, every block
// over its cells, and MergeCount the blocks that came. Left out: hidden
// columns and blocks with rows out of the grid (a block then stands for
// more than the cells written).
QString Run::Bin_Copy_Check(const Step& s) {
  const std::vector<int> shown = Shown();
  const int n = int(shown.size());
  if (n == 0 || Hidden_Cols() > 0 || Block_Rows_Out()) return {};
  TZadIrururOziz other;
  other.SetColCount(int(cols.size()));
  other.SetRowCount(n + 1);
  other.SetFixedRows(1);
  other.SetFixedCols(0);
  const TGridRect all{0, 1, int(cols.size()) - 1, n};
  if (s.a % 2) {
    QByteArray bytes;
    grid.SaveRectToBinStream(all, bytes);
    other.LoadAtPointFromBinStream(QPoint(0, 1), bytes);
  } else {
    grid.Navigation().SetAllowFmtClipboard(true);
    other.Navigation().SetAllowFmtClipboard(true);
    // The marks would choose the rows and columns copied.
    grid.MouseActions().SetDisjunctRowSelect(false);
    grid.MouseActions().SetDisjunctColSelect(false);
    const TGridRect selection = grid.Selection();
    grid.SelectCells(all.Left, all.Top, all.Right, all.Bottom);
    grid.CopySelectionToClipboard();
    grid.SetSelectionRect(selection);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.MouseActions().SetDisjunctColSelect(true);
    int pasted_rows = 0, pasted_cols = 0;
    other.PasteCells(0, 1, pasted_rows, pasted_cols);
    grid.Navigation().SetAllowFmtClipboard(false);
  }
  int count = 0;
  for (const M_Block& b : blocks) {
    const auto [top, bottom] = Span(b);
    const auto [left, right] = Col_Span(b);
    count += top <= bottom && !(top == bottom && left == right);
  }
  if (other.MergeCount() != count)
    return QStringLiteral("copied: MergeCount %1, the blocks %2").arg(other.MergeCount()).arg(count);
  for (int d = 1; d <= n; ++d)
    for (int c = 0; c < int(cols.size()); ++c) {
      const int row = rows[size_t(shown[size_t(d - 1)])].id, col = cols[size_t(c)].id;
      if (other.GetGridCell(c, d) != Text(row, col))
        return QStringLiteral("copied: cell (%1, %2) holds \"%3\", not \"%4\"")
            .arg(c)
            .arg(d)
            .arg(other.GetGridCell(c, d), Text(row, col));
      if (other.IsMergedCell(c, d) != grid.IsMergedCell(c, d) || other.BaseCell(c, d) != grid.BaseCell(c, d) ||
          other.CellSpan(c, d) != grid.CellSpan(c, d))
        return QStringLiteral("copied: cell (%1, %2) is merged otherwise").arg(c).arg(d);
    }
  return {};
}

// The shown cells copied into another grid by Assign or AssignCells: every
// cell's own text, every block over its cells, and MergeCount the blocks
// that came. Left out as for the binary copy, and with controls in cells
// (the copy's cells would name them too).
QString Run::Assign_Check(const Step& s) {
  const std::vector<int> shown = Shown();
  const int n = int(shown.size());
  if (n == 0 || Hidden_Cols() > 0 || Block_Rows_Out() || !controls.empty()) return {};
  TZadIrururOziz other;
  // A block of the copy's own goes with the cells it had.
  other.SetColCount(3);
  other.SetRowCount(4);
  other.MergeCells(0, 1, 2, 2);
  if (s.a % 2)
    other.Assign(grid);
  else
    other.AssignCells(grid);
  int count = 0;
  for (const M_Block& b : blocks) {
    const auto [top, bottom] = Span(b);
    const auto [left, right] = Col_Span(b);
    count += top <= bottom && !(top == bottom && left == right);
  }
  if (other.MergeCount() != count)
    return QStringLiteral("assigned: MergeCount %1, the blocks %2").arg(other.MergeCount()).arg(count);
  for (int d = 1; d <= n; ++d)
    for (int c = 0; c < int(cols.size()); ++c) {
      const int row = rows[size_t(shown[size_t(d - 1)])].id, col = cols[size_t(c)].id;
      if (other.GetGridCell(c, d) != Text(row, col))
        return QStringLiteral("assigned: cell (%1, %2) holds \"%3\", not \"%4\"")
            .arg(c)
            .arg(d)
            .arg(other.GetGridCell(c, d), Text(row, col));
      if (other.IsMergedCell(c, d) != grid.IsMergedCell(c, d) || other.BaseCell(c, d) != grid.BaseCell(c, d) ||
          other.CellSpan(c, d) != grid.CellSpan(c, d))
        return QStringLiteral("assigned: cell (%1, %2) is merged otherwise").arg(c).arg(d);
      if (const auto look = looks.find({row, col}); look != looks.end() && other.Colors(c, d) != look->second)
        return QStringLiteral("assigned: cell (%1, %2) lost its look").arg(c).arg(d);
    }
  return {};
}

// A replacing load (a CSV of new rows, the header line the grid's own)
// over whatever the sequence left, then a growth by two rows: the grid holds
// the file's rows and nothing else (no hidden, filtered, contracted or cut
// row comes back, no block, look, control or undo step of the old rows
// stays), the grown rows are empty, and the loaded rows keep the heights of
// the rows that stood at their places once every row was shown. Left out:
// zoomed, hidden columns, a selection, find under way, rows waiting behind a
// cut (which come back past the shown ones).
QString Run::Load_Replace_Step(const Step& s) {
  const bool selected = std::any_of(rows.begin(), rows.end(), [](const M_Row& r) { return r.selected; }) ||
                        std::any_of(cols.begin(), cols.end(), [](const M_Col& c) { return c.selected; });
  if (zoom != 0 || Hidden_Cols() > 0 || selected || finding || found_row >= 0 || !behind_cut.empty()) return {};
  const int k = 1 + int(s.a % 16);
  const int total_cols = int(cols.size());
  // The rows as every one shows again, in the grid's real order; the cut
  // ones stay out.
  std::vector<int> heights;
  for (const M_Row& row : rows) heights.push_back(row.height);
  QByteArray csv;
  const auto line = [&](const QStringList& fields) { csv += fields.join(u',').toUtf8() + "\r\n"; };
  QStringList header;
  for (int c = 0; c < total_cols; ++c) header << grid.GetGridCell(c, 0);
  line(header);
  std::vector<M_Row> loaded;
  for (int d = 1; d <= k; ++d) {
    loaded.push_back(M_Row{next_row++, d - 1 < int(heights.size()) ? heights[size_t(d - 1)] : grid.DefaultRowHeight()});
    const int id = loaded.back().id;
    QStringList fields;
    for (int c = 0; c < total_cols; ++c) {
      const int col = cols[size_t(c)].id;
      fields << (col == Key_Col ? QStringLiteral("k%1").arg(id % 3) : QStringLiteral("L%1i%2").arg(col).arg(id));
    }
    line(fields);
  }
  // Everything the old rows held goes: their texts, blocks, looks, undo
  // steps, controls, the node, the filter and cut rows.
  for (const M_Row& row : rows) Forget_Row(row.id);
  for (const M_Row& row : cut) Forget_Row(row.id);
  text.clear();
  blocks.clear();
  cut_blocks.clear();
  cut.clear();
  undo_items.clear();
  node_id = -1;
  node_span = 0;
  contracted = false;
  level = 0;
  rows = loaded;
  for (const M_Row& row : rows)
    for (int c = 0; c < total_cols; ++c) {
      const int col = cols[size_t(c)].id;
      text[{row.id, col}] =
          col == Key_Col ? QStringLiteral("k%1").arg(row.id % 3) : QStringLiteral("L%1i%2").arg(col).arg(row.id);
    }
  QBuffer buffer;
  buffer.setData(csv);
  buffer.open(QIODevice::ReadOnly);
  grid.LoadFromCSVStream(buffer);
  if (grid.RowCount() != k + 1) return QStringLiteral("loaded %1 rows: RowCount %2").arg(k).arg(grid.RowCount());
  // The growth brings empty rows, not the old ones.
  const int before = grid.RowCount();
  grid.SetRowCount(before + 2);
  for (int r = before; r < before + 2; ++r)
    for (int c = 0; c < total_cols; ++c)
      if (!grid.GetGridCell(c, r).isEmpty())
        return QStringLiteral("grown row %1 holds \"%2\" in column %3").arg(r).arg(grid.GetGridCell(c, r)).arg(c);
  for (int i = 0; i < 2; ++i) {
    rows.push_back(M_Row{next_row++, grid.DefaultRowHeight()});
    for (int c = 0; c < total_cols; ++c) text[{rows.back().id, cols[size_t(c)].id}] = QString();
  }
  if (undo.CanUndo()) return QStringLiteral("the load left an undo step");
  return {};
}

// Clear, or AssignCells of a grid of new rows (its header row the grid's
// own), over whatever the sequence left, then a growth by two rows and one
// column: nothing of the content before stays (no hidden, filtered,
// contracted or cut row comes back, no block, look, control or undo step),
// Clear keeps the rows, now empty, AssignCells leaves the source's rows, and
// the grown rows and column are empty. Left out as for the load.
QString Run::Clear_Or_Assign_Step(const Step& s, bool assign) {
  const bool selected = std::any_of(rows.begin(), rows.end(), [](const M_Row& r) { return r.selected; }) ||
                        std::any_of(cols.begin(), cols.end(), [](const M_Col& c) { return c.selected; });
  if (zoom != 0 || Hidden_Cols() > 0 || selected || finding || found_row >= 0 || !behind_cut.empty()) return {};
  const int total_cols = int(cols.size());
  const QString name = assign ? QStringLiteral("AssignCells") : QStringLiteral("Clear");
  // The rows as every one shows again, in the grid's real order, with their
  // heights; the cut ones go.
  std::vector<M_Row> kept;
  for (const M_Row& row : rows) kept.push_back(M_Row{row.id, row.height});
  for (const M_Row& row : rows) Forget_Row(row.id);
  for (const M_Row& row : cut) Forget_Row(row.id);
  text.clear();
  blocks.clear();
  cut_blocks.clear();
  cut.clear();
  undo_items.clear();
  node_id = -1;
  node_span = 0;
  contracted = false;
  level = 0;
  if (assign) {
    const int k = 1 + int(s.a % 16);
    TZadIrururOziz source;
    source.SetColCount(total_cols);
    source.SetRowCount(k + 1);
    source.SetFixedRows(1);
    source.SetFixedCols(0);
    for (int c = 0; c < total_cols; ++c) source.SetGridCell(c, 0, grid.GetGridCell(c, 0));
    rows.clear();
    for (int d = 1; d <= k; ++d) {
      rows.push_back(
          M_Row{next_row++, d - 1 < int(kept.size()) ? kept[size_t(d - 1)].height : grid.DefaultRowHeight()});
      const int id = rows.back().id;
      for (int c = 0; c < total_cols; ++c) {
        const int col = cols[size_t(c)].id;
        const QString t =
            col == Key_Col ? QStringLiteral("k%1").arg(id % 3) : QStringLiteral("A%1i%2").arg(col).arg(id);
        source.SetGridCell(c, d, t);
        text[{id, col}] = t;
      }
    }
    grid.AssignCells(source);
  } else {
    rows = kept;
    for (const M_Row& row : rows)
      for (int c = 0; c < total_cols; ++c) text[{row.id, cols[size_t(c)].id}] = QString();
    grid.Clear();
    // The header row is cleared with the rest: the model's names go back.
    for (int c = 0; c < total_cols; ++c) grid.SetGridCell(c, 0, Col_Name(c));
  }
  if (grid.RowCount() != int(rows.size()) + 1)
    return name + QStringLiteral(": %1 rows, RowCount %2").arg(rows.size()).arg(grid.RowCount());
  if (undo.CanUndo()) return name + QStringLiteral(" left an undo step");
  // The growths bring empty rows and an empty column, not old ones.
  const int before = grid.RowCount();
  grid.SetRowCount(before + 2);
  grid.SetColCount(total_cols + 1);
  for (int r = 0; r < before + 2; ++r)
    for (int c = r < before ? total_cols : 0; c <= total_cols; ++c)
      if (!grid.GetGridCell(c, r).isEmpty())
        return name + QStringLiteral(": grown cell (%1, %2) holds \"%3\"").arg(c).arg(r).arg(grid.GetGridCell(c, r));
  grid.SetColCount(total_cols);
  for (int i = 0; i < 2; ++i) {
    rows.push_back(M_Row{next_row++, grid.DefaultRowHeight()});
    for (int c = 0; c < total_cols; ++c) text[{rows.back().id, cols[size_t(c)].id}] = QString();
  }
  return {};
}

// Every control on its cell's place, hidden with its row or column (or out
// of view), and every look on its cell.
QString Run::Check_Controls_And_Looks() {
  const int last_col = grid.LeftCol() + grid.VisibleColCount(), last_row = grid.TopRow() + grid.VisibleRowCount();
  for (const auto& placed : controls) {
    QLineEdit* edit = placed.first;
    const std::pair<int, int> cell = placed.second;
    const int d = Display_Of(cell.first), c = Display_Col_Of(cell.second);
    const auto at = [&] { return QStringLiteral("R%1's control in C%2 ").arg(cell.first).arg(cell.second); };
    const bool in_view = d > 0 && c >= 0 && c >= grid.LeftCol() && c <= last_col && d >= grid.TopRow() && d <= last_row;
    if (!in_view) {
      if (!edit->isHidden()) return at() + QStringLiteral("shows, its cell at (%1, %2) out of view").arg(c).arg(d);
      continue;
    }
    if (edit->isHidden()) return at() + QStringLiteral("is hidden, its cell at (%1, %2)").arg(c).arg(d);
    const TRect r = grid.CellRect(c, d);
    const QRect want(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
    if (edit->geometry() != want)
      return at() + QStringLiteral("stands at (%1, %2), its cell (%3, %4) at (%5, %6)")
                        .arg(edit->x())
                        .arg(edit->y())
                        .arg(c)
                        .arg(d)
                        .arg(want.x())
                        .arg(want.y());
  }
  for (QLineEdit* edit : gone_controls)
    if (!edit->isHidden()) return QStringLiteral("a control whose row or column went shows");
  // Every check box on its cell with its state, and none elsewhere.
  for (const M_Row& row : rows) {
    const int d = Display_Of(row.id);
    if (d <= 0) continue;
    for (int c = 0; c < int(cols.size()); ++c) {
      // A block shows its base's box (it keeps the others for its split).
      if (grid.IsMergedCell(c, d)) continue;
      const auto box = boxes.find({row.id, cols[size_t(c)].id});
      const bool has = grid.HasCheckBox(c, d);
      if (box == boxes.end()) {
        if (has)
          return QStringLiteral("R%1's cell in C%2 has a check box of no cell").arg(row.id).arg(cols[size_t(c)].id);
        continue;
      }
      // The state is asked by real row.
      bool state = false;
      if (!has || !grid.GetCheckBoxState(c, Row_At(row.id) + 1, state) || state != box->second)
        return QStringLiteral("R%1's cell in C%2 lost its check box (%3)")
            .arg(row.id)
            .arg(cols[size_t(c)].id)
            .arg(has ? QStringLiteral("its state") : QStringLiteral("the box"));
    }
  }
  for (const auto& [cell, color] : looks) {
    const int d = Display_Of(cell.first), c = Col_At(cell.second);
    if (d <= 0 || c < 0) continue;
    const TCellProperties* props = grid.Store().Object(c, d);
    if (!props || props->BrushColor() != color)
      return QStringLiteral("R%1's cell in C%2 lost its look").arg(cell.first).arg(cell.second);
  }
  return {};
}

// Every shown cell's raw and shown text, every block, the selection marks,
// the sizes at level 0, the rows' order, the controls and the looks.
QString Run::Check() {
  // The view and its scroll bars follow every step: no blank stretch past
  // the last row or column, the thumbs where the view is.
  if (QString fault = view_and_bars::Fault(grid); !fault.isEmpty()) return QStringLiteral("the view: ") + fault;
  // The records' blocks and the sorted hidden rows the row operations keep
  // in place equal a fresh look at the records (asked first: a lookup may
  // count them afresh).
  if (!grid.Hidden_Rows_Consistent())
    return QStringLiteral("the hidden rows' blocks or sorted rows differ from a fresh count over the records");
  // The hidden rows' lookups equal a fresh count over the records, asked
  // in jumps far forwards and back from each answer before.
  std::vector<int> hidden;
  int noted = 0;
  for (const auto& item : grid.GridItems()) {
    hidden.push_back(item->Idx());
    noted += item->Behind_Cut != 0;
  }
  std::sort(hidden.begin(), hidden.end());
  hidden.erase(std::unique(hidden.begin(), hidden.end()), hidden.end());
  const int shown_rows = grid.RowCount();
  for (int k = 0; k < 2 * shown_rows; ++k) {
    const int d = k % 2 == 0 ? k / 2 : shown_rows - 1 - k / 2;
    int real = d, below = 0;
    for (const int h : hidden)
      if (h - below <= d) {
        ++below;
        real = d + below;
      }
    if (const int answer = grid.RealRowIndex(d); answer != real)
      return QStringLiteral("display row %1 is real row %2, a fresh count says %3").arg(d).arg(answer).arg(real);
  }
  if (noted > grid.Cut_Notes_Bound())
    return QStringLiteral("%1 records hold a cut note, the grid counts at most %2")
        .arg(noted)
        .arg(grid.Cut_Notes_Bound());
  if (QString fault = Node_Rows_Fault(grid); !fault.isEmpty()) return fault;
  for (const M_Block& b : blocks)
    for (int id : b.rows)
      if (Row_At(id) < 0) return QStringLiteral("the model's block keeps row %1, which is gone").arg(id);
  // A block covers its first to its last shown row; one whose rows come
  // back apart (another row back between them) is split.
  for (M_Block& b : blocks) {
    int low = INT_MAX, high = -1;
    for (int id : b.rows) {
      if (!rows[size_t(Row_At(id))].Shown()) continue;
      low = std::min(low, Row_At(id));
      high = std::max(high, Row_At(id));
    }
    if (high < 0) continue;  // no row of it shown
    for (int i = low + 1; i < high; ++i)
      if (rows[size_t(i)].Shown() && !std::count(b.rows.begin(), b.rows.end(), rows[size_t(i)].id)) {
        b.rows.clear();
        break;
      }
  }
  Drop_Empty_Blocks();
  const std::vector<int> shown = Shown();
  const std::vector<int> shown_cols = Shown_Cols();
  // Each shown cell's block, by identity, worked out once.
  struct Placed {
    QPoint base, span;
    QString text;
  };
  std::map<std::pair<int, int>, Placed> placed;
  for (const M_Block& b : blocks) {
    const auto [top, bottom] = Span(b);
    const auto [left, right] = Col_Span(b);
    if (top > bottom || (top == bottom && left == right)) continue;
    const Placed p{QPoint(left, top), QPoint(right - left, bottom - top),
                   Text(rows[size_t(shown[size_t(top - 1)])].id, cols[size_t(left)].id)};
    for (int row : b.rows)
      for (int col : b.cols) placed[{row, col}] = p;
  }
  if (grid.RowCount() != int(shown.size()) + 1)
    return QStringLiteral("%1 rows shown, the model %2").arg(grid.RowCount() - 1).arg(shown.size());
  if (grid.ColCount() != int(shown_cols.size()))
    return QStringLiteral("%1 columns shown, the model %2").arg(grid.ColCount()).arg(shown_cols.size());
  if (grid.TotalColCount() != int(cols.size()))
    return QStringLiteral("%1 columns, the model %2").arg(grid.TotalColCount()).arg(cols.size());
  for (int c = 0; c < int(cols.size()); ++c)
    if (grid.GetGridCell(c, 0) != Col_Name(c))
      return QStringLiteral("real column %1 is %2, not %3").arg(c).arg(grid.GetGridCell(c, 0), Col_Name(c));
  for (int d = 1; d <= int(shown.size()); ++d) {
    const int row = rows[size_t(shown[size_t(d - 1)])].id;
    for (int c = 0; c < int(cols.size()); ++c) {
      const int col = cols[size_t(c)].id;
      const auto at = [&] { return QStringLiteral("cell (C%1, row %2 at %3): ").arg(col).arg(row).arg(d); };
      if (grid.GetGridCell(c, d) != Text(row, col))
        return at() + QStringLiteral("holds \"%1\", not \"%2\"").arg(grid.GetGridCell(c, d), Text(row, col));
      const auto in = placed.find({row, col});
      const bool merged = in != placed.end();
      const QString reads = merged ? in->second.text : Text(row, col);
      if (grid.GetCellEx(c, d) != reads)
        return at() + QStringLiteral("reads \"%1\", not \"%2\"").arg(grid.GetCellEx(c, d), reads);
      const QPoint base = merged ? in->second.base : QPoint(c, d), span = merged ? in->second.span : QPoint(0, 0);
      if (grid.IsMergedCell(c, d) != merged) return at() + QStringLiteral("merged %1").arg(!merged);
      if (!merged) continue;
      if (grid.BaseCell(c, d) != base)
        return at() + QStringLiteral("names base (%1, %2), not (%3, %4)")
                          .arg(grid.BaseCell(c, d).x())
                          .arg(grid.BaseCell(c, d).y())
                          .arg(base.x())
                          .arg(base.y());
      if (grid.CellSpan(c, d) != span)
        return at() + QStringLiteral("spans (%1, %2), not (%3, %4)")
                          .arg(grid.CellSpan(c, d).x())
                          .arg(grid.CellSpan(c, d).y())
                          .arg(span.x())
                          .arg(span.y());
    }
    // A block shows over its shown columns only, whichever are hidden.
    for (int dc = 0; dc < int(shown_cols.size()); ++dc) {
      const auto in = placed.find({row, cols[size_t(shown_cols[size_t(dc)])].id});
      TGridRect expected{dc, d, dc, d};
      if (in != placed.end()) {
        const QPoint b = in->second.base, span = in->second.span;
        int first = -1, last = -1;
        for (int k = 0; k < int(shown_cols.size()); ++k)
          if (shown_cols[size_t(k)] >= b.x() && shown_cols[size_t(k)] <= b.x() + span.x()) {
            if (first < 0) first = k;
            last = k;
          }
        expected = TGridRect{first, b.y(), last, b.y() + span.y()};
      }
      const TGridRect got = grid.Shown_Block(dc, d);
      if (!(got == expected))
        return QStringLiteral("display cell (%1, %2) shows block %3,%4-%5,%6, not %7,%8-%9,%10")
            .arg(dc)
            .arg(d)
            .arg(got.Left)
            .arg(got.Top)
            .arg(got.Right)
            .arg(got.Bottom)
            .arg(expected.Left)
            .arg(expected.Top)
            .arg(expected.Right)
            .arg(expected.Bottom);
    }
    if (grid.RowSelect(Row_At(row) + 1) != rows[size_t(shown[size_t(d - 1)])].selected) {
      QStringList marked;
      for (int k = 1; k <= int(shown.size()); ++k)
        if (grid.RowSelect(Row_At(rows[size_t(shown[size_t(k - 1)])].id) + 1))
          marked << QString::number(rows[size_t(shown[size_t(k - 1)])].id);
      return QStringLiteral("row %1's selection mark reads %2 (marked: %3)")
          .arg(row)
          .arg(!rows[size_t(shown[size_t(d - 1)])].selected)
          .arg(marked.join(','));
    }
    if (zoom == 0 && grid.RowHeights(d) != rows[size_t(shown[size_t(d - 1)])].height)
      return QStringLiteral("row %1 is %2 high, not %3")
          .arg(row)
          .arg(grid.RowHeights(d))
          .arg(rows[size_t(shown[size_t(d - 1)])].height);
  }
  for (int d = 0; d < int(shown_cols.size()); ++d) {
    const M_Col& col = cols[size_t(shown_cols[size_t(d)])];
    if (grid.RealColIndex(d) != shown_cols[size_t(d)])
      return QStringLiteral("display column %1 is real %2, not %3")
          .arg(d)
          .arg(grid.RealColIndex(d))
          .arg(shown_cols[size_t(d)]);
    if (grid.ColSelect(d) != col.selected)
      return QStringLiteral("C%1's selection mark reads %2").arg(col.id).arg(!col.selected);
    if (zoom == 0 && grid.ColWidths(d) != col.width)
      return QStringLiteral("C%1 is %2 wide, not %3").arg(col.id).arg(grid.ColWidths(d)).arg(col.width);
  }
  // The node over its own rows.
  if (Node() && Display_Of(node_id) > 0) {
    const int d = Display_Of(node_id);
    if (!grid.IsNode(d)) return QStringLiteral("row %1 is no node").arg(node_id);
    if (grid.GetNodeState(d) != contracted) return QStringLiteral("the node's state reads %1").arg(!contracted);
    if (grid.GetNodeSpan(d) != node_span)
      return QStringLiteral("the node spans %1, not %2").arg(grid.GetNodeSpan(d)).arg(node_span);
  }
  if (grid.MergeCount() != int(blocks.size() + cut_blocks.size()))
    return QStringLiteral("MergeCount %1, the blocks %2").arg(grid.MergeCount()).arg(blocks.size() + cut_blocks.size());
  return Check_Controls_And_Looks();
}

// Every row and column back in the grid, then everything checked again.
QString Run::Check_All() {
  if (Node() && Row_At(node_id) < 0) {
    // The node waits past the end; its group's rows come back with the rest.
    node_id = -1;
    contracted = false;
  }
  if (Node()) {
    if (contracted) grid.ExpandNode(Row_At(node_id) + 1);
    grid.RemoveNode(Row_At(node_id) + 1);
    node_id = -1;
    contracted = false;
  }
  if (grid.FilterActive()) grid.SetFilterActive(false);
  grid.UnHideRowsAll();
  grid.UnHideColumnsAll();
  grid.Zoom(-zoom);
  zoom = 0;
  for (M_Row& row : rows) row.hidden = row.filtered = row.contracted = false;
  for (M_Col& col : cols) col.hidden = false;
  return Check();
}

// The first failure of a sequence played on a model, with its step (named
// from the model's list of names); empty when every step passes.
template <typename Model, typename Model_Step>
QString First_Failure(Model& run, const std::vector<Model_Step>& steps, const char* const* names) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const QString fault = run.Do(steps[i]);
    if (!fault.isEmpty()) return QStringLiteral("after step %1 (%2): %3").arg(i + 1).arg(names[steps[i].kind], fault);
  }
  return {};
}

// A model's random steps: a kind of `kinds` and three numbers below 1000
// each, drawn in that order from the seed.
template <typename Model_Step, typename Model_Kind>
std::vector<Model_Step> Random_Steps(unsigned seed, int length, int kinds) {
  std::mt19937 random(seed);
  std::vector<Model_Step> steps;
  for (int i = 0; i < length; ++i)
    steps.push_back(Model_Step{Model_Kind(random() % kinds), unsigned(random() % 1000), unsigned(random() % 1000),
                               unsigned(random() % 1000)});
  return steps;
}

// The first failure of a sequence, with its step; empty when it passes.
QString Play(const std::vector<Step>& steps) {
  Run run;
  if (QString fault = First_Failure(run, steps, Kind_Names); !fault.isEmpty()) return fault;
  const QString fault = run.Check_All();
  return fault.isEmpty() ? fault : QStringLiteral("with every row and column back: ") + fault;
}

QtMessageHandler test_messages = nullptr;
// The drop arrows are windows of their own: the offscreen platform says at
// every drag that it cannot shape or raise them.
void Quiet_Arrows(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  test_messages(type, context, message);
}

std::vector<Step> Sequence(unsigned seed, int length) { return Random_Steps<Step, Kind>(seed, length, Kinds); }

}  // namespace

// ---- an open editor, the footer rows and cells with a look
//
// The row operations again, with what stands on one row or cell beside the
// cells: an editor left open while rows move (what was typed goes to the
// cell it was opened on; while open it stands on that cell), footer rows
// under the data rows (the floating footer's row summing column 1, or a
// fixed footer row; last, never current, never written but by the footer
// itself) and cells given a look (their properties travel with them; a
// write of the look repaints where the cell shows now). Rows 1..8 under
// the fixed row 0, columns 0..3: column 0 names the row "R<id>", column 1
// holds a number, column 2 the key "k<id % 3>" (filtered and grouped on),
// column 3 free text. The footer kind follows the seed.
#include <QClipboard>
#include <optional>

#include "grid/core/floating_footer.h"
#include "grid/edit/zad_inplace_edit.h"
#include "grid/store/cell_properties.h"

namespace {

enum Footed_Kind {
  F_Open_Editor,
  F_Return,
  F_Insert_Rows,
  F_Remove_Rows,
  F_Move_Row,
  F_Swap_Rows,
  F_Sort,
  F_Sort_Indexed,
  F_Filter_On,
  F_Filter_Off,
  F_Hide_Row,
  F_Unhide_All,
  F_Cut_Rows,
  F_Grow_Rows,
  F_Paste_Text,
  F_Paste_Cells,
  F_Ctrl_Down,
  F_Look,
  F_Look_Again,
  F_Group_Cycle,
  F_Load,
  F_Kinds
};

const char* const Footed_Names[] = {
    "Open_Editor",  "Return",      "Insert_Rows", "Remove_Rows", "Move_Row",   "Swap_Rows",   "Sort",
    "Sort_Indexed", "Filter_On",   "Filter_Off",  "Hide_Row",    "Unhide_All", "Cut_Rows",    "Grow_Rows",
    "Paste_Text",   "Paste_Cells", "Ctrl_Down",   "Look",        "Look_Again", "Group_Cycle", "Load"};
static_assert(sizeof(Footed_Names) / sizeof(Footed_Names[0]) == F_Kinds);

using Footed_Step = test_sequences::Step<Footed_Kind>;

enum Footer_Kind { No_Footer, Floating_Footer, Fixed_Footer };

// The grid notes each rectangle it is asked to repaint.
class Noting_Grid : public TZadIrururOziz {
 public:
  std::vector<TRect> invalidated;
  void InvalidateRect(const TRect& r) override {
    invalidated.push_back(r);
    TZadIrururOziz::InvalidateRect(r);
  }
};

struct F_Row {
  int id;
  bool hidden = false, filtered = false;
  bool Shown() const { return !hidden && !filtered; }
};

class Footed_Run {
 public:
  static constexpr int Cols = 4;
  explicit Footed_Run(Footer_Kind Footer) : footer(Footer) {
    grid.SetColCount(Cols);
    grid.SetRowCount(9);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.resize(500, 1400);
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation().SetCursorMoveRows(true);
    for (int c = 0; c < Cols; ++c) grid.SetGridCell(c, 0, QStringLiteral("C%1").arg(c));
    for (int d = 1; d <= 8; ++d) {
      rows.push_back(F_Row{next_row++});
      Name(rows.back().id, d);
    }
    if (footer == Floating_Footer) {
      grid.SetRowCount(10);
      grid.FloatingFooter().SetFooterStyle(fsFixedLastRow);
      grid.FloatingFooter().SetVisible(true);
      grid.FloatingFooter().SetColumnCalc(1, acSUM);
    } else if (footer == Fixed_Footer) {
      grid.SetRowCount(10);
      grid.SetFixedFooters(1);
      for (int c = 0; c < Cols; ++c) grid.SetGridCell(c, 9, QStringLiteral("F%1").arg(c));
    }
    grid.show();
  }

  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int i = 0; i < int(rows.size()); ++i)
      if (rows[size_t(i)].Shown()) shown.push_back(i);
    return shown;
  }
  int Display_Of(int id) const {
    int d = 0;
    for (const F_Row& row : rows) {
      if (row.Shown()) ++d;
      if (row.id == id) return row.Shown() ? d : -1;
    }
    return -1;
  }
  bool Out_Rows() const {
    return std::any_of(rows.begin(), rows.end(), [](const F_Row& row) { return !row.Shown(); });
  }
  QString Text(int id, int c) const {
    const auto it = text.find({id, c});
    return it == text.end() ? QString() : it->second;
  }
  // A new row's texts, written raw at display row d; the footer sums again.
  void Name(int id, int d) {
    text[{id, 0}] = QStringLiteral("R%1").arg(id, 3, 10, QLatin1Char('0'));
    text[{id, 1}] = QString::number(id);
    text[{id, 2}] = QStringLiteral("k%1").arg(id % 3);
    for (int c = 0; c < 3; ++c) grid.SetGridCell(c, d, text[{id, c}]);
    grid.RecalcFooter();
  }
  // The model's rows take the order the grid shows (a grouping chose it).
  QString Take_Grid_Order() {
    std::map<QString, int> by_name;
    for (const F_Row& row : rows) by_name[Text(row.id, 0)] = row.id;
    const std::vector<int> shown = Shown();
    std::vector<F_Row> placed;
    for (int d = 1; d <= int(shown.size()); ++d) {
      const auto it = by_name.find(grid.GetGridCell(0, d));
      if (it == by_name.end()) return QStringLiteral("row %1 is no row of the model").arg(d);
      placed.push_back(rows[size_t(
          std::find_if(rows.begin(), rows.end(), [&](const F_Row& r) { return r.id == it->second; }) - rows.begin())]);
    }
    for (size_t k = 0; k < shown.size(); ++k) rows[size_t(shown[k])] = placed[k];
    return {};
  }

  QString Do(const Footed_Step& s);
  QString Check();

  Noting_Grid grid;
  Footer_Kind footer;
  std::vector<F_Row> rows;  // in the grid, in real order
  std::vector<F_Row> cut;   // past the end after a RowCount cut, in order
  std::map<std::pair<int, int>, QString> text;
  std::map<std::pair<int, int>, TColor> looks;  // the background each was given
  struct {
    bool open = false;
    int row = -1, col = -1;
    QString typed, before;  // before: the cell's text when it opened
  } editor;
  int next_row = 1, serial = 0;
};

QString Footed_Run::Do(const Footed_Step& s) {
  const std::vector<int> shown = Shown();
  const int n = int(shown.size());
  auto pick = [&](unsigned v) { return n > 0 ? int(v % unsigned(n)) : 0; };
  auto id_at = [&](int d) { return rows[size_t(shown[size_t(d - 1)])].id; };
  // Keys and pastes reach the grid, not the editor (which takes the keys
  // while open): the editor is left first, with Return.
  auto leave_editor = [&]() -> QString {
    if (!editor.open) return {};
    QTest::keyClick(grid.NormalEdit(), Qt::Key_Return);
    if (grid.EditorMode()) return QStringLiteral("Return left the editor open");
    editor.open = false;
    return {};
  };
  switch (s.kind) {
    case F_Open_Editor: {
      if (editor.open || n == 0) break;
      const int d = 1 + pick(s.a), c = s.b % 2 ? 3 : 1;
      grid.FocusCell(c, d);
      if (grid.Row() != d || grid.Col() != c) return QStringLiteral("(%1, %2) did not become current").arg(c).arg(d);
      grid.setFocus();
      QTest::keyClick(&grid, Qt::Key_F2);
      TZadInplaceEdit* edit = grid.NormalEdit();
      if (!grid.EditorMode() || !edit) return QStringLiteral("F2 opened no editor on (%1, %2)").arg(c).arg(d);
      editor.typed = QString::number(1000 + ++serial);
      edit->selectAll();
      QTest::keyClicks(edit, editor.typed);
      editor.open = true;
      editor.row = id_at(d);
      editor.col = c;
      editor.before = Text(editor.row, c);
      // The text editor writes its cell as it is typed into.
      text[{editor.row, c}] = editor.typed;
      break;
    }
    case F_Return:
      if (!editor.open || !grid.EditorMode()) break;
      QTest::keyClick(grid.NormalEdit(), Qt::Key_Return);
      break;
    case F_Insert_Rows: {
      const int d = 1 + int(s.a % unsigned(n + 1)), count = 1 + int(s.b % 2);
      const size_t at = d <= n ? size_t(shown[size_t(d - 1)]) : rows.size();
      std::vector<F_Row> fresh;
      for (int i = 0; i < count; ++i) fresh.push_back(F_Row{next_row++});
      rows.insert(rows.begin() + long(at), fresh.begin(), fresh.end());
      grid.InsertRows(d, count);
      for (int i = 0; i < count; ++i) Name(fresh[size_t(i)].id, d + i);
      break;
    }
    case F_Remove_Rows: {
      if (n < 3) break;
      const int d = 1 + pick(s.a), count = 1 + int(s.b % unsigned(std::min(2, n - d + 1)));
      if (n - count < 2) break;
      std::vector<int> gone;
      for (int i = 0; i < count; ++i) gone.push_back(id_at(d + i));
      grid.RemoveRows(d, count);
      for (int id : gone) {
        std::erase_if(rows, [id](const F_Row& row) { return row.id == id; });
        std::erase_if(looks, [id](const auto& look) { return look.first.first == id; });
      }
      break;
    }
    case F_Move_Row:
    case F_Ctrl_Down: {
      if (n < 2 || Out_Rows()) break;
      const int from = 1 + pick(s.a);
      int to = s.kind == F_Ctrl_Down ? from + 1 : 1 + pick(s.b);
      if (s.kind == F_Ctrl_Down) {
        if (const QString fault = leave_editor(); !fault.isEmpty()) return fault;
        grid.FocusCell(1, from);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier);
        // The last data row has no data row under it: nothing moves.
        if (from == n) break;
      } else {
        if (to == from) break;
        grid.MoveRow(from, to);
      }
      const F_Row row = rows[size_t(from - 1)];
      rows.erase(rows.begin() + (from - 1));
      rows.insert(rows.begin() + (to - 1), row);
      break;
    }
    case F_Swap_Rows: {
      if (n < 2) break;
      const int a = 1 + pick(s.a), b = 1 + pick(s.b);
      if (a == b) break;
      grid.SwapRows(a, b);
      std::swap(rows[size_t(shown[size_t(a - 1)])], rows[size_t(shown[size_t(b - 1)])]);
      break;
    }
    case F_Sort:
    case F_Sort_Indexed: {
      if (n < 2) break;
      const bool up = s.a % 2 == 0;
      if (s.kind == F_Sort) {
        grid.Sort(0, up ? sdAscending : sdDescending);
      } else {
        grid.SortIndexes().Clear();
        grid.SortIndexes().AddIndex(0, up);
        grid.QSortIndexed();
      }
      std::vector<F_Row> sorted;
      for (int i : shown) sorted.push_back(rows[size_t(i)]);
      std::sort(sorted.begin(), sorted.end(), [&](const F_Row& x, const F_Row& y) {
        return up ? Text(x.id, 0) < Text(y.id, 0) : Text(x.id, 0) > Text(y.id, 0);
      });
      for (size_t k = 0; k < shown.size(); ++k) rows[size_t(shown[k])] = sorted[k];
      break;
    }
    case F_Filter_On: {
      if (grid.FilterActive()) break;
      const QString value = QStringLiteral("k%1").arg(s.a % 3);
      int kept = 0;
      for (int i : shown) kept += Text(rows[size_t(i)].id, 2) != value;
      if (kept < 1) break;
      for (int i : shown) rows[size_t(i)].filtered = Text(rows[size_t(i)].id, 2) == value;
      grid.Filter().Clear();
      TFilterData* condition = grid.Filter().Add();
      condition->SetColumn(2);
      condition->SetCondition(QLatin1Char('!') + value);
      grid.SetFilterActive(true);
      break;
    }
    case F_Filter_Off:
      if (!grid.FilterActive()) break;
      for (F_Row& row : rows) row.filtered = false;
      grid.SetFilterActive(false);
      break;
    case F_Hide_Row: {
      if (n < 2) break;
      const int i = shown[size_t(pick(s.a))];
      rows[size_t(i)].hidden = true;
      grid.HideRow(i + 1);
      break;
    }
    case F_Unhide_All:
      for (F_Row& row : rows) row.hidden = row.filtered = false;
      grid.UnHideRowsAll();
      break;
    case F_Cut_Rows: {
      // A fixed footer row is the last row whatever the count: the count
      // is no way to its rows.
      if (footer == Fixed_Footer || Out_Rows() || n < 4) break;
      const int count = 1 + int(s.b % 2);
      cut.insert(cut.begin(), rows.end() - count, rows.end());
      rows.erase(rows.end() - count, rows.end());
      grid.SetRowCount(grid.RowCount() - count);
      break;
    }
    case F_Grow_Rows: {
      if (footer == Fixed_Footer || Out_Rows()) break;
      const int count = 1 + int(s.b % 2);
      std::vector<int> fresh;
      for (int k = 0; k < count; ++k) {
        if (!cut.empty()) {
          rows.push_back(cut.front());
          cut.erase(cut.begin());
        } else {
          rows.push_back(F_Row{next_row++});
          fresh.push_back(int(rows.size()));
        }
      }
      grid.SetRowCount(grid.RowCount() + count);
      for (int d : fresh) Name(rows[size_t(d - 1)].id, d);
      break;
    }
    case F_Paste_Text:
    case F_Paste_Cells: {
      if (n < 2) break;
      if (const QString fault = leave_editor(); !fault.isEmpty()) return fault;
      const int d = 1 + pick(s.a);
      const QString first = QStringLiteral("p%1").arg(++serial), second = QStringLiteral("q%1").arg(serial);
      // The cell format carries the copied cells' looks (those that have one).
      std::optional<TColor> first_look, second_look;
      if (s.kind == F_Paste_Text) {
        QGuiApplication::clipboard()->setText(first + QStringLiteral("\r\n") + second);
      } else {
        // Two cells of column 3 given the texts, copied in the cell format.
        const int from = 1 + int(s.b % unsigned(n - 1));
        text[{id_at(from), 3}] = first;
        text[{id_at(from + 1), 3}] = second;
        grid.SetGridCell(3, from, first);
        grid.SetGridCell(3, from + 1, second);
        if (const auto it = looks.find({id_at(from), 3}); it != looks.end()) first_look = it->second;
        if (const auto it = looks.find({id_at(from + 1), 3}); it != looks.end()) second_look = it->second;
        grid.Navigation().SetAllowFmtClipboard(true);
        grid.SetSelectionRect(TGridRect{3, from, 3, from + 1});
        grid.CopySelectionToClipboard();
      }
      grid.FocusCell(3, d);
      grid.SetSelectionRect(TGridRect{3, d, 3, d});
      grid.PasteSelectionFromClipboard();
      grid.Navigation().SetAllowFmtClipboard(false);
      // The second line goes to the next shown row, or to a row put in
      // in front of the footer rows.
      text[{id_at(d), 3}] = first;
      if (first_look) looks[{id_at(d), 3}] = *first_look;
      if (d < n) {
        text[{id_at(d + 1), 3}] = second;
      } else if (!cut.empty()) {
        // The count grows: a row cut off comes back first.
        rows.push_back(cut.front());
        cut.erase(cut.begin());
        text[{rows.back().id, 3}] = second;
      } else {
        rows.push_back(F_Row{next_row++});
        text[{rows.back().id, 3}] = second;
        Name(rows.back().id, d + 1);
      }
      if (second_look) looks[{rows[size_t(Shown()[size_t(d)])].id, 3}] = *second_look;
      break;
    }
    case F_Look: {
      if (n == 0) break;
      const int d = 1 + pick(s.a), c = int(s.b % Cols);
      if (looks.count({id_at(d), c})) break;
      looks[{id_at(d), c}] = TColor(0x010101 * (1 + s.b % 200));
      grid.GetCellProperties(c, d)->SetBrushColor(looks[{id_at(d), c}]);
      break;
    }
    case F_Look_Again: {
      std::vector<std::pair<int, int>> on;
      for (const auto& [cell, props] : looks)
        if (Display_Of(cell.first) > 0) on.push_back(cell);
      if (on.empty()) break;
      const auto [id, c] = on[s.a % on.size()];
      // The properties the cell was given before its row or column moved.
      TCellProperties* props = grid.GetCellProperties(c, Display_Of(id));
      looks[{id, c}] = TColor(0x020202 * (1 + s.b % 100));
      grid.invalidated.clear();
      props->SetBrushColor(looks[{id, c}]);
      // A cell scrolled out of view needs no repaint.
      const TRect want = grid.CellRect(c, Display_Of(id));
      const size_t repaints = want.Is_Empty() ? 0 : 1;
      if (grid.invalidated.size() != repaints || (repaints && !(grid.invalidated[0] == want)))
        return QStringLiteral("the look of R%1's cell %2 repainted %3 places, not its cell at row %4")
            .arg(id)
            .arg(c)
            .arg(grid.invalidated.size())
            .arg(Display_Of(id));
      break;
    }
    case F_Group_Cycle: {
      if (footer != No_Footer || Out_Rows() || n < 2) break;
      grid.Group(2);
      grid.UnGroup();
      if (const QString fault = Take_Grid_Order(); !fault.isEmpty()) return QStringLiteral("grouped: ") + fault;
      // The key column left the grid while grouped and came back as texts.
      std::erase_if(looks, [](const auto& look) { return look.first.second == 2; });
      break;
    }
    case F_Load: {
      // A replacing load of new data rows (a CSV without the fixed rows)
      // over whatever the sequence left, an editor open or not: the editor
      // ends first (its text goes into its old cell, which goes), the rows
      // out of the grid and those past the end go, the footer row stays
      // last with its texts or its sum of the new rows; then a growth by
      // one row, where the count reaches the rows, brings an empty row.
      const int k = 1 + int(s.a % 10);
      QByteArray csv;
      std::vector<F_Row> loaded;
      for (int i = 0; i < k; ++i) {
        loaded.push_back(F_Row{next_row++});
        const int id = loaded.back().id;
        const QStringList fields{QStringLiteral("R%1").arg(id, 3, 10, QLatin1Char('0')), QString::number(id),
                                 QStringLiteral("k%1").arg(id % 3), QString()};
        csv += fields.join(u',').toUtf8() + "\r\n";
        for (int c = 0; c < Cols; ++c) text[{id, c}] = fields[c];
      }
      for (const F_Row& row : rows)
        for (int c = 0; c < Cols; ++c) text.erase({row.id, c});
      for (const F_Row& row : cut)
        for (int c = 0; c < Cols; ++c) text.erase({row.id, c});
      looks.clear();
      cut.clear();
      rows = loaded;
      editor.open = false;
      QBuffer buffer;
      buffer.setData(csv);
      buffer.open(QIODevice::ReadOnly);
      grid.SetSaveFixedCells(false);
      grid.LoadFromCSVStream(buffer);
      grid.SetSaveFixedCells(true);
      if (grid.EditorMode()) return QStringLiteral("the load left the editor open");
      if (footer != Fixed_Footer && s.b % 2) {
        if (const QString fault = Check(); !fault.isEmpty()) return QStringLiteral("loaded: ") + fault;
        grid.SetRowCount(grid.RowCount() + 1);
        rows.push_back(F_Row{next_row++});
        const int d = int(rows.size());
        for (int c = 0; c < Cols; ++c)
          if (!grid.GetGridCell(c, d).isEmpty())
            return QStringLiteral("the grown row holds \"%1\" in column %2").arg(grid.GetGridCell(c, d)).arg(c);
        Name(rows.back().id, d);
      }
      break;
    }
    case F_Kinds:
      break;
  }
  // An editor the step closed stored what was typed in its cell.
  if (editor.open && !grid.EditorMode()) {
    text[{editor.row, editor.col}] = editor.typed;
    editor.open = false;
  }
  return Check();
}

// Every shown cell as the model has it, the footer row last, never current
// and holding what a footer row holds, the editor on its own cell, the
// looks on theirs.
QString Footed_Run::Check() {
  // The view and its scroll bars follow every step: no blank stretch past
  // the last row or column, the thumbs where the view is.
  if (QString fault = view_and_bars::Fault(grid); !fault.isEmpty()) return QStringLiteral("the view: ") + fault;
  if (QString fault = Node_Rows_Fault(grid); !fault.isEmpty()) return fault;
  const std::vector<int> shown = Shown();
  const int footers = footer == No_Footer ? 0 : 1;
  if (grid.RowCount() != int(shown.size()) + 1 + footers)
    return QStringLiteral("%1 rows, the model %2 and %3 footer rows")
        .arg(grid.RowCount())
        .arg(shown.size() + 1)
        .arg(footers);
  for (int d = 1; d <= int(shown.size()); ++d) {
    const int id = rows[size_t(shown[size_t(d - 1)])].id;
    for (int c = 0; c < Cols; ++c)
      if (grid.GetGridCell(c, d) != Text(id, c))
        return QStringLiteral("cell %1 of R%2 (row %3) holds \"%4\", not \"%5\"")
            .arg(c)
            .arg(id)
            .arg(d)
            .arg(grid.GetGridCell(c, d), Text(id, c));
  }
  const int last = grid.RowCount() - 1;
  if (footer != No_Footer && grid.Row() >= last) return QStringLiteral("the footer row is current");
  if (footer == Floating_Footer) {
    // The text editor writes its cell as it is typed into: a sum taken
    // while it is open may count the text typed so far.
    double sum = 0, without_edit = 0;
    for (const F_Row& row : rows) {
      const bool edited = editor.open && editor.row == row.id && editor.col == 1;
      sum += Text(row.id, 1).toDouble();
      without_edit += (edited ? editor.before : Text(row.id, 1)).toDouble();
    }
    const double footer_sum = grid.GetGridCell(1, last).toDouble();
    if (footer_sum != sum && footer_sum != without_edit)
      return QStringLiteral("the footer reads %1, the rows sum to %2").arg(grid.GetGridCell(1, last)).arg(sum);
    for (int c : {0, 2, 3})
      if (!grid.GetGridCell(c, last).isEmpty())
        return QStringLiteral("footer cell %1 took \"%2\"").arg(c).arg(grid.GetGridCell(c, last));
  } else if (footer == Fixed_Footer) {
    for (int c = 0; c < Cols; ++c)
      if (grid.GetGridCell(c, last) != QStringLiteral("F%1").arg(c))
        return QStringLiteral("footer cell %1 reads \"%2\"").arg(c).arg(grid.GetGridCell(c, last));
  }
  if (editor.open) {
    const int d = Display_Of(editor.row);
    if (d != grid.Row() || editor.col != grid.Col())
      return QStringLiteral("the editor stands on (%1, %2), its cell (R%3's %4) at row %5")
          .arg(grid.Col())
          .arg(grid.Row())
          .arg(editor.row)
          .arg(editor.col)
          .arg(d);
    if (grid.NormalEdit()->text() != editor.typed)
      return QStringLiteral("the editor shows \"%1\", not \"%2\"").arg(grid.NormalEdit()->text(), editor.typed);
  } else if (grid.EditorMode()) {
    return QStringLiteral("an editor is open on (%1, %2)").arg(grid.Col()).arg(grid.Row());
  }
  for (const auto& [cell, color] : looks)
    if (const int d = Display_Of(cell.first); d > 0 && (!grid.HasCellProperties(cell.second, d) ||
                                                        grid.Store().Object(cell.second, d)->BrushColor() != color))
      return QStringLiteral("R%1's cell %2 lost its look").arg(cell.first).arg(cell.second);
  return {};
}

QString Play_Footed(const std::vector<Footed_Step>& steps, Footer_Kind footer) {
  Footed_Run run(footer);
  return First_Failure(run, steps, Footed_Names);
}

std::vector<Footed_Step> Footed_Sequence(unsigned seed, int length) {
  return Random_Steps<Footed_Step, Footed_Kind>(seed, length, F_Kinds);
}

// A default run (no count given) plays its seeds in order until its time is
// up: a sanitizer build runs several times slower, and the run must end
// well within the test's time limit there. The seeds played are the first
// ones, the same every run; a given count plays all of its seeds.
class Seed_Clock {
 public:
  Seed_Clock(const char* Count_Variable, qint64 Default_Ms)
      : budget_ms_(qEnvironmentVariableIntValue(Count_Variable) > 0 ? -1 : Default_Ms) {
    clock_.start();
  }
  // Wraps make: a sequence made after the time is up is not played.
  template <typename Make>
  auto Make_Until(Make make) {
    return [this, make](unsigned seed) {
      skip_ = budget_ms_ >= 0 && clock_.elapsed() > budget_ms_;
      if (!skip_) played_ = seed;
      return make(seed);
    };
  }
  template <typename Play>
  auto Play_Until(Play play) {
    return [this, play](const auto& steps) { return skip_ ? QString() : play(steps); };
  }
  unsigned Played() const { return played_; }

 private:
  QElapsedTimer clock_;
  qint64 budget_ms_;
  bool skip_ = false;
  unsigned played_ = 0;
};

}  // namespace

// ---- row moves among hidden rows
//
// A move names only the real rows between its two places, and the hidden
// rows' records there follow it in place: moves one after another, with
// rows filtered out, hidden by hand and behind contracted groups between
// their places.
namespace {

std::vector<Step> Moves_Among_Hidden(unsigned seed, int length) {
  static const Kind kinds[] = {Move_Row, Move_Row,  Move_Rows,   Move_Rows,     Filter_On,
                               Hide_Row, Hide_Rows, Unhide_Row,  Insert_Rows,   Remove_Rows,
                               Cut_Rows, Grow_Rows, Group_Cycle, Node_Contract, Filter_Off};
  constexpr unsigned count = sizeof(kinds) / sizeof(kinds[0]);
  std::mt19937 random(seed);
  std::vector<Step> steps;
  for (int i = 0; i < length; ++i)
    steps.push_back(
        Step{kinds[random() % count], unsigned(random() % 1000), unsigned(random() % 1000), unsigned(random() % 1000)});
  return steps;
}

}  // namespace

// ---- the floating footer counts its rows whatever changed them
//
// A grid whose floating footer sums column 1 and takes the largest value
// of column 2, hidden rows counted or not as the seed says, under the
// operations that change what it counts, each by its ordinary road: a
// write, a rating click, a checking run that corrects, hiding and showing
// rows, moving rows by call and by key, merging and splitting, rows put in
// at the end and taken out, a cut, undo and redo. After every step the
// footer reads what a fresh count of the rows it counts gives, and the
// footer row is last (it holds the calculations; every data row lies above
// it). Rows 1..6 under the fixed row 0: column 0 names the row, columns 1
// and 2 hold numbers.
#include <cmath>
#include <functional>

#include "grid/check/zad_irurur_oziz_check.h"

namespace {

enum Counted_Kind {
  K_Write,
  K_Rating,
  K_Check,
  K_Hide,
  K_Unhide,
  K_Unhide_All,
  K_Move_Rows,
  K_Ctrl_Down,
  K_Merge,
  K_Split,
  K_Append,
  K_Remove,
  K_Cut,
  K_Undo,
  K_Redo,
  K_Kinds
};

const char* const Counted_Names[] = {"Write",      "Rating",    "Check",     "Hide",  "Unhide",
                                     "Unhide_All", "Move_Rows", "Ctrl_Down", "Merge", "Split",
                                     "Append",     "Remove",    "Cut",       "Undo",  "Redo"};
static_assert(sizeof(Counted_Names) / sizeof(Counted_Names[0]) == K_Kinds);

using Counted_Step = test_sequences::Step<Counted_Kind>;

// Corrects an odd whole number to the next even one.
class Evening_Checker : public TZadIrururOzizCheck {
 public:
  QString Correct(int ACol, int ARow, const QString& s) override {
    (void)ACol, (void)ARow;
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok && v % 2 ? QString::number(v + 1) : s;
  }
};

class Counted_Run {
 public:
  static constexpr int Cols = 3;
  explicit Counted_Run(bool count_hidden) {
    grid.SetColCount(Cols);
    grid.SetRowCount(8);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.resize(500, 900);
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation().SetCursorMoveRows(true);
    grid.SetUndoRedo(&undo);
    checker.SetUseCorrect(true);
    grid.SetCellChecker(&checker);
    for (int d = 1; d <= 6; ++d) {
      grid.SetGridCell(0, d, QStringLiteral("R%1").arg(++named));
      grid.SetGridCell(1, d, QString::number(d));
      grid.SetGridCell(2, d, QString::number(d * 3 % 7));
    }
    data_rows = 6;
    TFloatingFooter& footer = grid.FloatingFooter();
    footer.SetFooterStyle(fsFixedLastRow);
    footer.SetVisible(true);
    footer.SetCalculateHiddenRows(count_hidden);
    footer.SetColumnCalc(1, acSUM);
    footer.SetColumnCalc(2, acMAX);
    grid.RecalcFooter();
    grid.show();
  }
  ~Counted_Run() {
    grid.SetUndoRedo(nullptr);
    grid.SetCellChecker(nullptr);
  }

  int Data_Shown() const { return grid.RowCount() - 2; }
  // A fresh count of column c over the rows the footer counts: the data
  // rows, the hidden ones too when they are counted, a merged block once.
  double Fresh(int c) {
    double sum = 0;
    std::optional<double> max;
    const bool hidden_too = grid.FloatingFooter().CalculateHiddenRows();
    for (int real = 1; real < grid.AllRowCount() - 1; ++real) {
      const bool hidden = grid.IsHiddenRow(real);
      if (hidden && !hidden_too) continue;
      if (!hidden && !grid.IsBaseCell(c, grid.DisplRowIndex(real))) continue;
      const QString text = grid.AllGridCells(c, real);
      if (text.isEmpty()) continue;
      const double v = text.toDouble();
      sum += v;
      if (!max || v > *max) max = v;
    }
    return c == 1 ? sum : max.value_or(0.0);
  }

  QString Do(const Counted_Step& s);
  QString Check();

  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  Evening_Checker checker;
  int data_rows = 0, named = 0;
};

QString Counted_Run::Do(const Counted_Step& s) {
  // An editor open on a cell counts what the cell held when it opened (see
  // the footed model); these steps are about the cells themselves.
  if (grid.EditorMode()) grid.HideInplaceEdit();
  const int n = Data_Shown();
  auto pick = [&](unsigned v) { return n > 0 ? 1 + int(v % unsigned(n)) : 1; };
  switch (s.kind) {
    case K_Write: {
      if (n < 1) break;
      const int d = pick(s.a), c = 1 + int(s.b % 2);
      const QString before = grid.GetCellEx(c, d), after = QString::number(s.c % 50);
      undo.RegisterChange(c, d, before, after);
      grid.SetCellEx(c, d, after);
      break;
    }
    case K_Rating: {
      if (n < 1) break;
      const int d = pick(s.a), c = 1 + int(s.b % 2);
      if (!grid.HasRating(c, d)) grid.AddRating(c, d, 5, clYellow, clSilver);
      const TRect cell = grid.CellRect(c, d);
      if (cell.Is_Empty()) break;
      const QPoint at(cell.Left + 1 + int(s.c % 45), cell.Top + 3);
      QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
      break;
    }
    case K_Check:
      grid.CheckCol(false, 1 + int(s.a % 2));
      break;
    case K_Hide:
      if (n < 2) break;
      grid.HideRow(grid.RealRowIndex(pick(s.a)));
      break;
    case K_Unhide: {
      std::vector<int> hidden;
      for (int real = 1; real < grid.AllRowCount() - 1; ++real)
        if (grid.IsHiddenRow(real)) hidden.push_back(real);
      if (hidden.empty()) break;
      grid.UnHideRow(hidden[s.a % hidden.size()]);
      break;
    }
    case K_Unhide_All:
      grid.UnHideRowsAll();
      break;
    case K_Move_Rows: {
      if (n < 2) break;
      // The target may be the footer row or past it.
      grid.MoveRows(pick(s.a), 1 + int(s.b % unsigned(n + 2)), 1 + int(s.c % 2));
      break;
    }
    case K_Ctrl_Down: {
      if (n < 3) break;
      const int d = 1 + int(s.a % unsigned(n - 1));
      grid.FocusCell(1, d);
      grid.FocusCell(1, d + 1, true);
      grid.setFocus();
      QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier);
      break;
    }
    case K_Merge: {
      if (n < 2) break;
      const int d = 1 + int(s.a % unsigned(n - 1));
      if (s.b % 2)
        grid.MergeCells(1, d, 2, 1);
      else
        grid.MergeCells(1 + int(s.c % 2), d, 1, 2);
      break;
    }
    case K_Split: {
      std::vector<QPoint> bases;
      for (int d = 1; d <= n; ++d)
        for (int c = 1; c < Cols; ++c)
          if (grid.IsMergedCell(c, d) && grid.IsBaseCell(c, d)) bases.push_back(QPoint(c, d));
      if (bases.empty()) break;
      const QPoint base = bases[s.a % bases.size()];
      grid.SplitCells(base.x(), base.y());
      break;
    }
    case K_Append: {
      grid.InsertRows(grid.RowCount(), 1);
      ++data_rows;
      // The new row stands before the footer row.
      const int d = grid.RowCount() - 2;
      grid.SetCellEx(0, d, QStringLiteral("R%1").arg(++named));
      grid.SetCellEx(1, d, QString::number(s.a % 20));
      grid.SetCellEx(2, d, QString::number(s.b % 20));
      break;
    }
    case K_Remove:
      if (n < 3) break;
      grid.RemoveRows(pick(s.a), 1);
      --data_rows;
      break;
    case K_Cut: {
      if (n < 1) break;
      if (s.a % 2) {
        grid.SelectAll();
      } else {
        const int d = pick(s.b);
        grid.SetSelectionRect(TGridRect{1, d, 2, grid.RowCount() - 1});
      }
      if (s.c % 2)
        grid.CutToClipboard();
      else
        grid.CutSelectionToClipboard();
      break;
    }
    case K_Undo:
      undo.Undo();
      break;
    case K_Redo:
      undo.Redo();
      break;
    case K_Kinds:
      break;
  }
  return Check();
}

QString Counted_Run::Check() {
  // The view and its scroll bars follow every step: no blank stretch past
  // the last row or column, the thumbs where the view is.
  if (QString fault = view_and_bars::Fault(grid); !fault.isEmpty()) return QStringLiteral("the view: ") + fault;
  if (QString fault = Node_Rows_Fault(grid); !fault.isEmpty()) return fault;
  if (grid.EditorMode()) grid.HideInplaceEdit();
  const int last = grid.RowCount() - 1;
  // The calculations live in the footer row: the last row holds them when
  // the footer row is last.
  if (grid.FloatingFooter().GetColumnCalc(1) != acSUM || grid.FloatingFooter().GetColumnCalc(2) != acMAX)
    return QStringLiteral("the last row (%1, \"%2\") holds no footer calculation")
        .arg(last)
        .arg(grid.GetGridCell(0, last));
  if (grid.AllRowCount() - 2 != data_rows)
    return QStringLiteral("%1 rows in all, the model %2 data rows").arg(grid.AllRowCount()).arg(data_rows);
  for (int c = 1; c < Cols; ++c) {
    const QString text = grid.GetGridCell(c, last);
    bool ok = false;
    const double footer = text.toDouble(&ok), fresh = Fresh(c);
    if (!ok || std::abs(footer - fresh) > 0.006)
      return QStringLiteral("footer cell %1 reads \"%2\", a fresh count gives %3").arg(c).arg(text).arg(fresh);
  }
  return {};
}

QString Play_Counted(const std::vector<Counted_Step>& steps, bool count_hidden) {
  Counted_Run run(count_hidden);
  return First_Failure(run, steps, Counted_Names);
}

std::vector<Counted_Step> Counted_Sequence(unsigned seed, int length) {
  return Random_Steps<Counted_Step, Counted_Kind>(seed, length, K_Kinds);
}

// One operation on a fresh Counted_Run, for the directed rows.
struct Counted_Case {
  const char* name;
  bool count_hidden;
  std::function<void(Counted_Run&)> act;
};

}  // namespace

// ---- every editor the grid opens, left over every operation of the model

#include "grid/core/control_editors.h"
#include "grid/edit/grid_trans_edit.h"
#include "grid/html/html_controls.h"

namespace {

// The grid shown, active and editing, every cell with the editor type
// given; false when it never becomes active.
bool Editing_Grid(TZadIrururOziz& grid, TEditorType Type) {
  grid.show();
  grid.activateWindow();
  if (!QTest::qWaitForWindowActive(&grid)) return false;
  grid.SetOptions(grid.Options() | goEditing);
  grid.OnGetEditorType = [Type](TZadIrururOziz*, int, int, TEditorType& AEditor) { AEditor = Type; };
  return true;
}

// One editor of the grid's own list (Editor_Kinds) opened on the cell of
// row 2, real column 1 (or its header), something typed, one operation of
// the model's list (Kind_Names) run with it open, and the editor left:
// what was typed is in the cell it was opened on (by the row's and the
// column's identity) or nowhere, every other cell is as the model says, no
// editor is left open, and Undo gives the cell its text back.
// Dry: opened, typed into and left over nothing, then undone; Written
// takes what it wrote (a picker typed into remembers where it was typed,
// so each run opens its editor once, on a grid of its own).
QString Leave_Over(const TZadIrururOziz::Grid_Editor& Editor, Kind Op, bool Refuse, bool Dry, QString& Written) {
  using K = TZadIrururOziz::Editor_Kind;
  // A cell control changes its cell at the click and stays open over
  // nothing: there is no editor to leave.
  if (Editor.Kind == K::Cell_Control) return {};
  Run run;
  TZadIrururOziz& grid = run.grid;
  if (!Editing_Grid(grid, Editor.Type)) return QStringLiteral("the grid never became active");
  const TEditorType type = Editor.Type;
  // Sorted as the model sorts its texts (the opening value is a number).
  grid.OnGetFormat = [](TZadIrururOziz*, int, TSortStyle& AStyle, QString&, QString&) { AStyle = ssAlphabetic; };
  bool refuse = false;
  grid.OnCellValidate = [&refuse](TZadIrururOziz*, int, int, QString&, bool& Valid) {
    if (refuse) Valid = false;
  };
  const int d = 2, c = 1;
  const int row = run.rows[size_t(run.Shown()[size_t(d - 1)])].id, col = run.cols[size_t(c)].id;
  const bool header = Editor.Kind == K::Header_Edit || Editor.Kind == K::Header_Combo;
  const bool form = Editor.Kind == K::Form_Edit || Editor.Kind == K::Form_Combo;
  const QString form_type = Editor.Kind == K::Form_Combo ? QStringLiteral("COMBO") : QStringLiteral("EDIT");
  // (The date-and-time picker opens on a cell that is no date at the
  // present second.)
  const QString before = form ? QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"n\" VALUE=\"v\" WIDTH=\"60\">").arg(form_type)
                         : type == edDateTimeEdit ? QStringLiteral("1/2/2020 10:11:12")
                                                  : QStringLiteral("5");
  if (!header) {
    grid.SetGridCell(c, d, before);
    run.text[{row, col}] = before;
  }
  const auto settle = [] {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  };
  // Opens the editor and types into it.
  const auto open = [&]() -> QString {
    switch (Editor.Kind) {
      case K::Cell_Editor: {
        grid.FocusCell(c, d);
        grid.setFocus();
        grid.ShowInplaceEdit();
        settle();
        if (QWidget* w = QApplication::focusWidget(); w && w != &grid) QTest::keyClick(w, Qt::Key_7);
        settle();
        break;
      }
      case K::Header_Edit:
      case K::Header_Combo:
        grid.MouseActions().SetFixedRowsEditor(Editor.Kind == K::Header_Edit ? fceEdit : fceComboEdit);
        grid.EditFixedCell(c, 0);
        if (Editor.Kind == K::Header_Edit)
          grid.FixedEdit()->setText(QStringLiteral("HDR"));
        else
          grid.FixedCombo()->SetText(QStringLiteral("HDR"));
        break;
      case K::Form_Edit:
      case K::Form_Combo:
        grid.ShowHtmlControlEditor(before, form_type, d, c, c, grid.CellRect(c, d), QStringLiteral("v"),
                                   QStringLiteral("n"));
        if (Editor.Kind == K::Form_Edit)
          grid.HtmlEditControl()->setText(QStringLiteral("typed"));
        else
          grid.HtmlComboControl()->SetText(QStringLiteral("typed"));
        break;
      case K::Cell_Control:
        break;
    }
    // (The check box and button editors put nothing over the cell to
    // type into, and may be put away at once.)
    if (Editor.Kind != K::Cell_Editor && !grid.Editor_Open(Editor.Kind))
      return QStringLiteral("the editor did not open");
    return {};
  };
  const auto leave = [&] {
    if (grid.Editor_Open(K::Cell_Editor)) grid.HideInplaceEdit();
    if (grid.Editor_Open(K::Header_Edit) && !grid.FixedEdit()->StopEdit()) grid.FixedEdit()->hide();
    if (grid.Editor_Open(K::Header_Combo) && !grid.FixedCombo()->StopEdit()) grid.FixedCombo()->hide();
    if (grid.HtmlControlEditing()) grid.HtmlControlEditDone();
    settle();
  };

  if (Dry) {
    Written = QStringLiteral("HDR");
    if (header) return {};
    if (QString fault = open(); !fault.isEmpty()) return fault;
    const int items = run.undo.Items().Count();
    leave();
    Written = grid.GetGridCell(c, d);
    if (run.undo.Items().Count() > items) run.undo.Undo();
    // (The form-control editors write no undo item.)
    if (form) grid.SetGridCell(c, d, before);
    if (grid.GetGridCell(c, d) != before)
      return QStringLiteral("left over nothing and undone, the cell reads \"%1\"").arg(grid.GetGridCell(c, d));
    return run.Check();
  }
  const QString written = Written;
  if (QString fault = open(); !fault.isEmpty()) return fault;
  refuse = Refuse;
  // The form-control editors know no validation.
  const QString expected = Refuse && !form ? before : written;
  if (!header) run.text[{row, col}] = expected;
  (void)run.Do(Step{Op, 1u, 0u, 1u});
  leave();
  refuse = false;

  for (const TZadIrururOziz::Grid_Editor& kind : TZadIrururOziz::Editor_Kinds())
    if (grid.Editor_Open(kind.Kind)) return QStringLiteral("an editor of kind %1 is left open").arg(int(kind.Kind));
  if (header) {
    // Every header is its column's name but the edited one's, which may
    // hold what was typed.
    for (int k = 0; k < grid.TotalColCount() && k < int(run.cols.size()); ++k) {
      const QString h = grid.GetGridCell(k, 0);
      if (h == run.Col_Name(k)) continue;
      if (run.cols[size_t(k)].id == col && h == expected) {
        grid.SetGridCell(k, 0, run.Col_Name(k));
        continue;
      }
      return QStringLiteral("header %1 reads \"%2\"").arg(k).arg(h);
    }
  }
  if (QString fault = run.Check(); !fault.isEmpty()) return fault;
  // Undo of the editor's write gives its cell the text it opened with.
  if (!header && expected != before && run.Row_At(row) >= 0 && run.Col_At(col) >= 0) {
    const auto& items = run.undo.Items();
    if (items.Count() > 0 && items[items.Count() - 1].Value == run.text[{row, col}]) {
      run.undo.Undo();
      run.text[{row, col}] = before;
      if (QString fault = run.Check(); !fault.isEmpty()) return QStringLiteral("after Undo: ") + fault;
    }
  }
  return {};
}

// How the program writes the cell under an open editor: each road a caller
// has to a cell's text, the last by the row's identity (a row hidden above
// it makes the display row and the real row differ).
enum Program_Write { By_SetCellEx, By_SetGridCell, By_SetAllCells, By_SetCurrentCell, Program_Writes };
const char* const Program_Write_Names[] = {"SetCellEx", "SetGridCell", "SetAllCells", "SetCurrentCell"};
// How the editor is left afterwards.
enum Leave_By { Untouched_Escape, Untouched_Return, Typed_Return, Typed_Escape, Leaves };
const char* const Leave_Names[] = {"untouched, Escape", "untouched, Return", "typed, Return", "typed, Escape"};

// What an editor kind of Editor_Kinds() writes over nothing (the fault
// when it cannot be found), found once per kind.
QString Written_Over_Nothing(int Editor, QString& Written) {
  static std::map<int, QString> found;
  if (const auto it = found.find(Editor); it != found.end()) {
    Written = it->second;
    return {};
  }
  const QString fault = Leave_Over(TZadIrururOziz::Editor_Kinds()[size_t(Editor)], Kinds, false, true, Written);
  if (fault.isEmpty()) found[Editor] = Written;
  return fault;
}

// A table row's fault for editor kind Editor: what Case finds, given the
// kind and what it writes over nothing.
template <typename Case>
QString Editor_Fault(int Editor, Case&& Run_Case) {
  QString written;
  if (const QString fault = Written_Over_Nothing(Editor, written); !fault.isEmpty())
    return QStringLiteral("over nothing: ") + fault;
  return Run_Case(TZadIrururOziz::Editor_Kinds()[size_t(Editor)], written);
}

// One editor of Editor_Kinds() opened on row 2, column 1 (or its header),
// the program writing that cell while it is open, the editor left: the
// cell holds the program's text and the editor added nothing to the undo
// list, unless something was typed and Return pressed, when it holds what
// the editor writes (Typed, found by Leave_Over over nothing) as usual.
QString Take_Program_Write(const TZadIrururOziz::Grid_Editor& Editor, Program_Write Road, Leave_By How,
                           const QString& Typed) {
  using K = TZadIrururOziz::Editor_Kind;
  Run run;
  TZadIrururOziz& grid = run.grid;
  if (!Editing_Grid(grid, Editor.Type)) return QStringLiteral("the grid never became active");
  const TEditorType type = Editor.Type;
  const int d = 2, c = 1;
  grid.HideRow(1);
  const bool header = Editor.Kind == K::Header_Edit || Editor.Kind == K::Header_Combo;
  const bool form = Editor.Kind == K::Form_Edit || Editor.Kind == K::Form_Combo;
  const bool typed = How == Typed_Return || How == Typed_Escape;
  const QString form_type = Editor.Kind == K::Form_Combo ? QStringLiteral("COMBO") : QStringLiteral("EDIT");
  const auto form_text = [&](const QString& value) {
    return QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"n\" VALUE=\"%2\" WIDTH=\"60\">").arg(form_type, value);
  };
  const QString before = form                     ? form_text(QStringLiteral("v"))
                         : type == edDateTimeEdit ? QStringLiteral("1/2/2020 10:11:12")
                                                  : QStringLiteral("5");
  const QString program = header                   ? QStringLiteral("PGM")
                          : form                   ? form_text(QStringLiteral("w"))
                          : type == edDateTimeEdit ? QStringLiteral("3/4/2021 08:09:10")
                                                   : QStringLiteral("6");
  const int r = header ? 0 : d;
  if (!header) grid.SetGridCell(c, d, before);
  const auto settle = [] {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  };
  const auto key = [&](Qt::Key Key) {
    if (QWidget* w = QApplication::focusWidget(); w && w != &grid) QTest::keyClick(w, Key);
    settle();
  };
  switch (Editor.Kind) {
    case K::Cell_Editor:
      grid.FocusCell(c, d);
      grid.setFocus();
      grid.ShowInplaceEdit();
      settle();
      if (typed) key(Qt::Key_7);
      break;
    case K::Header_Edit:
    case K::Header_Combo:
      grid.MouseActions().SetFixedRowsEditor(Editor.Kind == K::Header_Edit ? fceEdit : fceComboEdit);
      grid.EditFixedCell(c, 0);
      if (typed && Editor.Kind == K::Header_Edit) grid.FixedEdit()->setText(QStringLiteral("HDR"));
      if (typed && Editor.Kind == K::Header_Combo) grid.FixedCombo()->SetText(QStringLiteral("HDR"));
      break;
    case K::Form_Edit:
    case K::Form_Combo:
      grid.ShowHtmlControlEditor(before, form_type, d, c, c, grid.CellRect(c, d), QStringLiteral("v"),
                                 QStringLiteral("n"));
      if (typed && Editor.Kind == K::Form_Edit) grid.HtmlEditControl()->setText(QStringLiteral("typed"));
      if (typed && Editor.Kind == K::Form_Combo) grid.HtmlComboControl()->SetText(QStringLiteral("typed"));
      break;
    case K::Cell_Control:
      return {};
  }
  if (Editor.Kind != K::Cell_Editor && !grid.Editor_Open(Editor.Kind)) return QStringLiteral("the editor did not open");
  // Only the cell editor stands on the current cell.
  if (Road == By_SetCurrentCell && Editor.Kind != K::Cell_Editor) return {};
  switch (Road) {
    case By_SetCellEx:
      grid.SetCellEx(c, r, program);
      break;
    case By_SetGridCell:
      grid.SetGridCell(c, r, program);
      break;
    case By_SetAllCells:
      grid.SetAllCells(c, grid.RealRowIndex(r), program);
      break;
    case By_SetCurrentCell:
      grid.SetCurrentCell(program);
      break;
    case Program_Writes:
      break;
  }
  settle();
  if (grid.GetGridCell(c, r) != program) return QStringLiteral("the program's write did not land");
  const int items = run.undo.Items().Count();
  const bool escape = How == Untouched_Escape || How == Typed_Escape;
  // The rich editor takes Return as a line of its text: it is left by the
  // grid's own road instead.
  if (escape || type != edRichEdit || Editor.Kind != K::Cell_Editor) key(escape ? Qt::Key_Escape : Qt::Key_Return);
  if (grid.Editor_Open(K::Cell_Editor)) grid.HideInplaceEdit();
  if (grid.Editor_Open(K::Header_Edit) && !grid.FixedEdit()->StopEdit()) grid.FixedEdit()->hide();
  if (grid.Editor_Open(K::Header_Combo) && !grid.FixedCombo()->StopEdit()) grid.FixedCombo()->hide();
  if (grid.HtmlControlEditing()) grid.HtmlControlEditDone();
  settle();
  const QString now = grid.GetGridCell(c, r);
  // The header editors and the form-control box know no Escape: what was
  // typed is stored as a leave stores it.
  if (How == Typed_Return || (How == Typed_Escape && (header || form))) {
    // The editors that open over no text to type into wrote nothing over
    // nothing either.
    QString expected = Typed;
    if (form) {
      expected = program;
      SetHtmlControlValue(expected, QStringLiteral("n"), QStringLiteral("typed"));
    }
    if (Typed != before && now != expected)
      return QStringLiteral("typed and left with Return, the cell reads \"%1\", not \"%2\"").arg(now, expected);
    return {};
  }
  if (now != program) return QStringLiteral("the cell reads \"%1\", not the program's \"%2\"").arg(now, program);
  if (run.undo.Items().Count() != items)
    return QStringLiteral("the editor added %1 undo items").arg(run.undo.Items().Count() - items);
  return {};
}

}  // namespace

class GridRecordsModelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { test_messages = qInstallMessageHandler(Quiet_Arrows); }

  // RECORDS_MODEL_PLAY="Kind a b c; Kind a b c" plays one sequence.
  void one_sequence() {
    const QString play = qEnvironmentVariable("RECORDS_MODEL_PLAY");
    if (play.isEmpty()) QSKIP("no sequence given");
    std::vector<Step> steps;
    for (const QString& part : play.split(';', Qt::SkipEmptyParts)) {
      const QStringList w = part.simplified().split(' ');
      int k = 0;
      while (k < Kinds && w[0] != Kind_Names[k]) ++k;
      QVERIFY2(k < Kinds, qPrintable(w[0]));
      steps.push_back(Step{Kind(k), w.value(1).toUInt(), w.value(2).toUInt(), w.value(3).toUInt()});
    }
    const QString fault = Play(steps);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void every_record_follows_the_model() {
    const unsigned seeds = qEnvironmentVariableIntValue("RECORDS_MODEL_SEEDS") > 0
                               ? unsigned(qEnvironmentVariableIntValue("RECORDS_MODEL_SEEDS"))
                               : 10000u;
    Seed_Clock clock("RECORDS_MODEL_SEEDS", 100'000);
    const QString failure = test_sequences::First_Failure(
        seeds, clock.Make_Until([](unsigned seed) { return Sequence(seed, 20); }), clock.Play_Until(Play), Describe);
    qInfo("%u sequences played", clock.Played());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }

  // FOOTED_MODEL_SEEDS sets how many sequences, for each footer kind.
  void open_editor_footer_rows_and_looks_follow_the_model() {
    const unsigned seeds = qEnvironmentVariableIntValue("FOOTED_MODEL_SEEDS") > 0
                               ? unsigned(qEnvironmentVariableIntValue("FOOTED_MODEL_SEEDS"))
                               : 1000u;
    for (Footer_Kind footer : {No_Footer, Floating_Footer, Fixed_Footer}) {
      Seed_Clock clock("FOOTED_MODEL_SEEDS", 20'000);
      const QString failure = test_sequences::First_Failure(
          seeds, clock.Make_Until([](unsigned seed) { return Footed_Sequence(seed, 16); }),
          clock.Play_Until([footer](const std::vector<Footed_Step>& steps) { return Play_Footed(steps, footer); }),
          [](const std::vector<Footed_Step>& steps) {
            return test_sequences::Describe(steps, [](Footed_Kind k) { return Footed_Names[k]; });
          });
      qInfo("footer kind %d: %u sequences played", int(footer), clock.Played());
      QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("footer kind %1: ").arg(int(footer)) + failure));
    }
  }
  // MOVES_MODEL_SEEDS sets how many sequences.
  void moves_among_hidden_rows_follow_the_model() {
    const unsigned seeds = qEnvironmentVariableIntValue("MOVES_MODEL_SEEDS") > 0
                               ? unsigned(qEnvironmentVariableIntValue("MOVES_MODEL_SEEDS"))
                               : 2000u;
    const QString failure = test_sequences::First_Failure(
        seeds, [](unsigned seed) { return Moves_Among_Hidden(seed, 20); }, Play, Describe);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }

  // COUNTED_MODEL_SEEDS sets how many sequences, for hidden rows counted
  // and not.
  void the_footer_counts_its_rows_after_every_step() {
    const unsigned seeds = qEnvironmentVariableIntValue("COUNTED_MODEL_SEEDS") > 0
                               ? unsigned(qEnvironmentVariableIntValue("COUNTED_MODEL_SEEDS"))
                               : 500u;
    for (bool count_hidden : {true, false}) {
      const QString failure = test_sequences::First_Failure(
          seeds, [](unsigned seed) { return Counted_Sequence(seed, 14); },
          [count_hidden](const std::vector<Counted_Step>& steps) { return Play_Counted(steps, count_hidden); },
          [](const std::vector<Counted_Step>& steps) {
            return test_sequences::Describe(steps, [](Counted_Kind k) { return Counted_Names[k]; });
          });
      QVERIFY2(failure.isEmpty(),
               qPrintable(QStringLiteral("hidden rows counted %1: ").arg(int(count_hidden)) + failure));
    }
  }

  // One row for each way the footer was left behind or damaged.
  void the_footer_follows_each_operation() {
    const std::vector<Counted_Case> cases = {
        {"a rating click", true,
         [](Counted_Run& run) {
           run.grid.AddRating(1, 2, 5, clYellow, clSilver);
           const TRect cell = run.grid.CellRect(1, 2);
           QTest::mouseClick(run.grid.viewport(), Qt::LeftButton, {}, QPoint(cell.Left + 45, cell.Top + 3));
         }},
        {"a checking run with Correct", true, [](Counted_Run& run) { run.grid.CheckCol(false, 1); }},
        {"UnHideRow, hidden rows not counted", false,
         [](Counted_Run& run) {
           run.grid.HideRow(2);
           run.grid.UnHideRow(2);
         }},
        {"UnHideRowsAll, hidden rows not counted", false,
         [](Counted_Run& run) {
           run.grid.HideRow(2);
           run.grid.HideRow(4);
           run.grid.UnHideRowsAll();
         }},
        {"MoveRows(1, 4, 2)", true, [](Counted_Run& run) { run.grid.MoveRows(1, 4, 2); }},
        {"rows 1-2 moved down by Ctrl+Down", true,
         [](Counted_Run& run) {
           run.grid.FocusCell(1, 1);
           run.grid.FocusCell(1, 2, true);
           run.grid.setFocus();
           QTest::keyClick(&run.grid, Qt::Key_Down, Qt::ControlModifier);
         }},
        {"MergeCells over counted cells", true, [](Counted_Run& run) { run.grid.MergeCells(1, 2, 1, 2); }},
        {"InsertRows(RowCount(), 1)", true,
         [](Counted_Run& run) {
           run.grid.InsertRows(run.grid.RowCount(), 1);
           ++run.data_rows;
           run.grid.SetCellEx(1, run.grid.RowCount() - 2, QStringLiteral("5"));
         }},
        {"CutToClipboard of every cell", true,
         [](Counted_Run& run) {
           run.grid.SelectAll();
           run.grid.CutToClipboard();
         }},
    };
    QStringList faults;
    for (const Counted_Case& c : cases) {
      Counted_Run run(c.count_hidden);
      c.act(run);
      if (const QString fault = run.Check(); !fault.isEmpty())
        faults << QStringLiteral("%1: %2").arg(QLatin1String(c.name), fault);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  // A cut leaves a fixed footer's own texts as they are.
  void a_cut_leaves_fixed_footer_rows() {
    for (bool selection : {false, true}) {
      TZadIrururOziz grid;
      grid.SetColCount(3);
      grid.SetRowCount(6);
      grid.SetFixedRows(1);
      grid.SetFixedCols(0);
      grid.SetFixedFooters(1);
      grid.SetOptions(grid.Options() | goEditing);
      for (int c = 0; c < 3; ++c) grid.SetGridCell(c, 5, QStringLiteral("F%1").arg(c));
      for (int d = 1; d <= 4; ++d) grid.SetGridCell(1, d, QString::number(d));
      grid.show();
      grid.SelectAll();
      selection ? grid.CutSelectionToClipboard() : grid.CutToClipboard();
      for (int c = 0; c < 3; ++c)
        QVERIFY2(grid.GetGridCell(c, 5) == QStringLiteral("F%1").arg(c),
                 qPrintable(QStringLiteral("cut %1: footer cell %2 reads \"%3\"")
                                .arg(selection)
                                .arg(c)
                                .arg(grid.GetGridCell(c, 5))));
      QCOMPARE(grid.GetGridCell(1, 2), QString());
    }
  }

  // Every editor kind of the grid's list crossed with every operation of
  // the model's list, the typed value accepted, then refused: two functions,
  // as under the sanitizers the whole cross runs for some eight minutes.
  void every_editor_left_over_every_operation_accepted_data() { Editor_Operation_Rows(); }
  void every_editor_left_over_every_operation_accepted() { Left_Over_Every_Operation(false); }
  void every_editor_left_over_every_operation_refused_data() { Editor_Operation_Rows(); }
  void every_editor_left_over_every_operation_refused() { Left_Over_Every_Operation(true); }

  // Every editor kind of the grid's list open while the program writes its
  // cell by each road, left untouched or typed into, by Escape or Return.
  void every_editor_takes_a_program_write_data() {
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("leave");
    const std::vector<TZadIrururOziz::Grid_Editor> kinds = TZadIrururOziz::Editor_Kinds();
    for (size_t e = 0; e < kinds.size(); ++e)
      for (int road = 0; road < Program_Writes; ++road)
        for (int leave = 0; leave < Leaves; ++leave)
          QTest::addRow("kind %d type %d, %s, %s", int(kinds[e].Kind), int(kinds[e].Type), Program_Write_Names[road],
                        Leave_Names[leave])
              << int(e) << road << leave;
  }

  void every_editor_takes_a_program_write() {
    QFETCH(int, editor);
    QFETCH(int, road);
    QFETCH(int, leave);
    const QString fault = Editor_Fault(editor, [&](const TZadIrururOziz::Grid_Editor& kind, QString& written) {
      return Take_Program_Write(kind, Program_Write(road), Leave_By(leave), written);
    });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

 private:
  static void Editor_Operation_Rows() {
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("op");
    const std::vector<TZadIrururOziz::Grid_Editor> kinds = TZadIrururOziz::Editor_Kinds();
    for (size_t e = 0; e < kinds.size(); ++e)
      for (int op = 0; op < Kinds; ++op)
        QTest::addRow("kind %d type %d, %s", int(kinds[e].Kind), int(kinds[e].Type), Kind_Names[op]) << int(e) << op;
  }

  static void Left_Over_Every_Operation(bool refuse) {
    QFETCH(int, editor);
    QFETCH(int, op);
    const QString fault = Editor_Fault(editor, [&](const TZadIrururOziz::Grid_Editor& kind, QString& written) {
      return Leave_Over(kind, Kind(op), refuse, false, written);
    });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }
};

QTEST_MAIN(GridRecordsModelTest)
#include "grid_records_model_test.moc"
