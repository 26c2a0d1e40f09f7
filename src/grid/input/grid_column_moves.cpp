// After a column or row moved: the column order, the hidden columns' flags
// and data, what is kept by real column (Follow_Columns), the current
// column and a synchronised grid follow; a row never moves onto a
// floating footer row.
#include <algorithm>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {

// Where an index ends up when the entry at From moves to To.
int Follow_Move(int index, int From, int To) {
  if (index == From) return To;
  if (From < To && index > From && index <= To) return index - 1;
  if (To < From && index >= To && index < From) return index + 1;
  return index;
}

template <typename T>
void Move_Entry(std::vector<T>& list, int From, int To) {
  if (From < 0 || To < 0 || From >= int(list.size()) || To >= int(list.size())) return;
  const auto first = list.begin();
  if (From < To)
    std::rotate(first + From, first + From + 1, first + To + 1);
  else
    std::rotate(first + To, first + From, first + From + 1);
}

}  // namespace

void TZadIrururOziz::ColumnMoved(int from, int to) {
  // What is kept by real column follows in HandleColumnMoved.
  HandleColumnMoved(from, to);
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

// A caption moved leaves its rows (the spans follow the rows, not the
// caption): they keep their group texts, as when it is removed.
void TZadIrururOziz::Row_About_To_Move(int from, int to) {
  FMovingRowNodes.reset();
  if (!Follows_Node_Spans()) return;
  Node_Rows_Before_Operation();
  // A row moved among its group's rows, past no node row and no group's
  // end, is no caption and leaves the groups as they are: the move is
  // found once, and no node row looked up.
  if (Real_Row_Move move = Moved_Real_Rows(from, to, 1);
      !move.New_Real.empty() && Node_Spans_Stay_In(move.First, move.First + int(move.New_Real.size()))) {
    FMovingRowNodes = std::make_unique<Moving_Row_Nodes>(*this, from, to, std::move(move));
    return;
  }
  // Only a node row can be a caption: the node rows kept tell, without a
  // look into the row's cell.
  const auto by_real = [](const Node_Row& a, const Node_Row& b) { return a.Real < b.Real; };
  if (!Node_Rows_Current() ||
      std::binary_search(FNodeRows.begin(), FNodeRows.end(), Node_Row{RealRowIndex(from), nullptr, 0}, by_real))
    Keep_Caption_Texts(from);
  FMovingRowNodes = std::make_unique<Moving_Row_Nodes>(*this, from, to);
}

TZadIrururOziz::Moving_Row_Nodes::Moving_Row_Nodes(TZadIrururOziz& Grid, int From_, int To_)
    : From(From_), To(To_), Move(Grid.Moved_Real_Rows(From_, To_, 1)) {
  // A row moved among its group's rows, past no node row and no group's
  // end, leaves the groups and the node rows as they are: nothing to take.
  Stays = !Move.New_Real.empty() && Grid.Node_Spans_Stay_In(Move.First, Move.First + int(Move.New_Real.size()));
  Objects = Grid.FCellObjectGeneration;
  Walks = Grid.FNodeRowsWalks;
  if (Stays) return;
  Places = Grid.Node_Places();
  Follow.emplace(Grid);
}

TZadIrururOziz::Moving_Row_Nodes::Moving_Row_Nodes(TZadIrururOziz& Grid, int From_, int To_, Real_Row_Move Staying)
    : From(From_),
      To(To_),
      Move(std::move(Staying)),
      Stays(true),
      Objects(Grid.FCellObjectGeneration),
      Walks(Grid.FNodeRowsWalks) {}

void TZadIrururOziz::RowMoved(int from, int to) {
  const std::unique_ptr<Moving_Row_Nodes> nodes = std::move(FMovingRowNodes);
  // The cells moved already (a move back comes through here again).
  Follow_Merged_Rows(Line_Move{Line_Move::Move, from, to, 1});
  const TFloatingFooter& footer = FloatingFooter();
  if (!FSyncedMove && footer.Visible() && footer.FooterStyle() == fsFixedLastRow && to == RowCount() - 1) {
    // The row goes back (HandleRowMoved): everything the rows keep stays
    // as it was. Following the move and then the move back would not do:
    // with rows hidden among them, the way back puts the row in before
    // another real row than the one it left.
    const Real_Row_State kept = Save_Real_Row_State();
    const std::vector<bool> select = FRowSelect;
    std::vector<int> selected;
    for (int i = 0; i < FSelectedRows.Count(); ++i) selected.push_back(FSelectedRows.GetInteger(i));
    HandleRowMoved(from, to);
    Restore_Real_Row_State(kept);
    FRowSelect = select;
    FSelectedRows.Clear();
    for (int row : selected) FSelectedRows.Add(row);
    if (FControlList.Count() > 0) CellControlsUpdate(false);
    return;
  }
  // What is kept by real row moves as MoveRows moves it: the row goes in
  // just before the row that then shows at `to`, and the hidden rows keep
  // their places among the others. Done before HandleRowMoved, which may
  // move the row back through here.
  const bool taken = nodes && nodes->From == from && nodes->To == to;
  const Real_Row_Move move = taken ? std::move(nodes->Move) : Moved_Real_Rows(from, to, 1);
  // The move found the moved row's real row already (a look-up in a
  // filtered grid).
  const int moved_real = move.Moved_First >= 0 ? move.Moved_First : RealRowIndex(from);
  Follow_Moved_Real_Rows(move, true);
  // The node objects moved with the cells already; the spans follow, in
  // the rows between the two places when the nodes were taken before.
  const bool going_back =
      FSyncedMove && footer.Visible() && footer.FooterStyle() == fsFixedLastRow && from == RowCount() - 1;
  if (going_back) {
    // A row put on the fixed footer's place goes back (HandleRowMoved
    // knows the move back so too): the move there was not followed, and
    // the cells come back as they stood, node objects and levels with them.
  } else if (Follows_Node_Spans() && taken && nodes->Stays) {
    // No node row among the rows that changed places: the node rows kept
    // stand where they stood, unless a cell object came or went or a walk
    // of the rows half moved made them anew meanwhile.
    if (FCellObjectGeneration == nodes->Objects && FNodeRowsWalks == nodes->Walks) FNodeRowsStamp = Node_Rows_Now();
  } else if (Follows_Node_Spans() && taken && nodes->Follow && !move.New_Real.empty()) {
    std::vector<int> new_real;
    for (const int place : move.New_Real) new_real.push_back(move.First + place);
    std::vector<char> marks(new_real.size(), 0);
    if (moved_real >= move.First && moved_real - move.First < int(marks.size()))
      marks[size_t(moved_real - move.First)] = 1;
    const int total = std::max(RowCount() + NumHiddenRows(), move.First + int(new_real.size()));
    Follow_Node_Spans_Window(nodes->Places, total, move.First, new_real, marks);
    nodes->Follow->Done([&](int r) {
      const int i = r - move.First;
      return i < 0 || i >= int(new_real.size()) ? r : new_real[size_t(i)];
    });
  } else if (Follows_Node_Spans()) {
    Follow_Moved_Nodes(move.Whole(RowCount() + NumHiddenRows()), moved_real);
  }
  if (!FMouseActions->RowSelectPersistent() && !FRowSelect.empty()) {
    // A selection by display row moves with the display rows.
    if (FRowSelect.size() <= size_t(std::max(from, to))) FRowSelect.resize(size_t(std::max(from, to)) + 1, false);
    Move_Entry(FRowSelect, from, to);
    for (int i = 0; i < FSelectedRows.Count(); ++i)
      FSelectedRows.SetInteger(i, Follow_Move(FSelectedRows.GetInteger(i), from, to));
  }
  HandleRowMoved(from, to);
  // The controls stand where their rows are now.
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

// Runs after the platform moved the column's cells and width by display
// index.
void TZadIrururOziz::HandleColumnMoved(int FromIndex, int ToIndex) {
  const int rf = RealColIndex(FromIndex), rt = RealColIndex(ToIndex);
  // Before the visibility flags move: the column selection is kept by
  // display column.
  if (rf != rt) Follow_Columns(Column_Move{Column_Move::Move, rf, rt, 1});
  // An empty list stands for the first order: the first move writes it out
  // so that the move is remembered.
  if (FColumnOrder.Count() == 0 && rf != rt) SetColumnOrder();
  if (rf < FColumnOrder.Count() && rt < FColumnOrder.Count()) {
    const int entry = FColumnOrder.GetInteger(rf);
    FColumnOrder.Delete(rf);
    FColumnOrder.Insert(rt, entry);
  }
  if (FNumHidden > 0 && rf != rt) {
    // The cells live by real index: the platform's display-index move is
    // undone and done again between the real columns, so that the hidden
    // columns between keep their own data.
    Store().Move_Column(ToIndex, FromIndex);
    Store().Move_Column(rf, rt);
    if (rf < Column_Flags && rt < Column_Flags) {
      Move_Entry(FVisibleCol, rf, rt);
      Move_Entry(FAllColWidths, rf, rt);
    }
  }
  Place_Captions();
  Place_Fixed_Editors();
  if (FEnhRowColMove) ColMoveFlg = true;
  // The platform's move leaves the current column alone, so it moves here
  // once for the header drag and for MoveColumn alike.
  const int col = Follow_Move(Col(), FromIndex, ToIndex);
  if (col != Col()) SetCol(col);
  if (FloatingFooter().Visible()) viewport()->update();
  if (auto* sync = qobject_cast<TZadIrururOziz*>(FSyncGrid->Grid()); sync && FSyncGrid->MoveColumn() && !FSyncedMove) {
    sync->FSyncedMove = true;
    sync->MoveColumn(FromIndex, ToIndex);
    sync->FSyncedMove = false;
  }
}

void TZadIrururOziz::HandleRowMoved(int FromIndex, int ToIndex) {
  const TFloatingFooter& footer = FloatingFooter();
  if (footer.Visible() && footer.FooterStyle() == fsFixedLastRow && ToIndex == RowCount() - 1) {
    // The platform moved the row already: it goes back where it was.
    if (!FSyncedMove) {
      FSyncedMove = true;
      MoveRow(ToIndex, FromIndex);
      FSyncedMove = false;
    }
    return;
  }
  if (FSyncedMove && footer.Visible() && footer.FooterStyle() == fsFixedLastRow && FromIndex == RowCount() - 1) return;
  if (FEnhRowColMove) ColMoveFlg = true;
  if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
  if (auto* sync = qobject_cast<TZadIrururOziz*>(FSyncGrid->Grid()); sync && FSyncGrid->MoveRow() && !FSyncedMove) {
    sync->FSyncedMove = true;
    sync->MoveRow(FromIndex, ToIndex);
    sync->FSyncedMove = false;
  }
}
