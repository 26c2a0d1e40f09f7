// Rows, cells and blocks that go somewhere and come back are the same ones:
// a row a RowCount cut took (under a contracted node or caption too), the
// cell an undo recorded (while grouped, after a cut and growth), a block a
// row is moved into, a block through the binary cell format and the cell
// block clipboard, and the count of blocks a caller is told. One row per
// case; each plays its steps on a grid of its own and says what it found.
#include <QBuffer>
#include <QLineEdit>
#include <QtTest>
#include <functional>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

// Rows 1..Rows under a fixed row 0, 7 columns: cell (c, r) = "K<c>i<r>",
// column 6 the key "k<r % 3>".
void Fill(TZadIrururOziz& grid, int Rows = 12) {
  // The counts are set before any text is written; RowCount is Rows + 1 because the fixed row 0
  // counts too.
  grid.SetColCount(7);
  grid.SetRowCount(Rows + 1);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  // The loop starts at row 0, so the fixed row gets texts as well. The r > 0 test keeps the key
  // out of it: (6, 0) reads "K6i0", while rows 1, 2 and 3 read "k1", "k2" and "k0" in column 6.
  for (int r = 0; r <= Rows; ++r)
    for (int c = 0; c < 7; ++c)
      grid.SetGridCell(c, r,
                       c == 6 && r > 0 ? QStringLiteral("k%1").arg(r % 3) : QStringLiteral("K%1i%2").arg(c).arg(r));
}

// The shown rows by their column-1 text's row number ("K1i5" -> 5; 0 for
// another text), from row 1 on.
QList<int> Shown_Rows(TZadIrururOziz& grid) {
  // Only rows shown are walked, as RowCount leaves out hidden, filtered and cut rows. The order of
  // the list is the display order, so comparing it with an expected list checks both which rows
  // show and where. A caption or a new empty row appears as 0 and keeps its place in the list.
  QList<int> ids;
  for (int r = 1; r < grid.RowCount(); ++r) {
    const QString t = grid.GetGridCell(1, r);
    ids << (t.startsWith(QLatin1String("K1i")) ? t.mid(3).toInt() : 0);
  }
  return ids;
}

// Turns a list into "1,2,3" for the failure messages.
QString Ids(const QList<int>& ids) {
  QStringList s;
  for (int id : ids) s << QString::number(id);
  return s.join(',');
}

// The display row showing row i's column-1 text; -1 when none.
int Row_Of(TZadIrururOziz& grid, int i) {
  // The whole text is compared, so looking for row 1 does not stop at "K1i12". It holds as long as
  // column 1 still carries Fill's texts; cases that overwrite or group away that column look their
  // rows up by another one.
  for (int r = 1; r < grid.RowCount(); ++r)
    if (grid.GetGridCell(1, r) == QStringLiteral("K1i%1").arg(i)) return r;
  return -1;
}

// A failed condition returns its message from the enclosing function, so this works just in
// functions returning QString, where an empty string means success. The message is built on
// failure alone. The do/while makes it one statement, usable as the body of an unbraced for. Lists
// are written QList<int>({1, 2}) because the preprocessor would split the commas of a bare brace
// list into further macro arguments.
#define EXPECT(cond, what)             \
  do {                                 \
    if (!(cond)) return QString(what); \
  } while (0)

using Case = std::function<QString()>;

// ---- a cut over a contracted node or caption

QString Contracted_Node_Cut_And_Grown() {
  // Two kinds of hidden row stand behind the cut: r5, hidden by its contracted node, and r6,
  // hidden by hand. Each must come back by its own way, r5 with ExpandNode and r6 with
  // UnHideRowsAll.
  TZadIrururOziz grid;
  Fill(grid, 6);
  grid.HideRow(6);
  grid.AddNode(4, 2);
  grid.ContractNode(4);
  // The node row is the last row shown: the cut takes it, its group's row
  // stays hidden behind it, and the growth brings it back over its row.
  grid.SetRowCount(grid.RowCount() - 1);
  // Rows 0 to 4 were shown, five in all, so one less leaves 4.
  EXPECT(grid.RowCount() == 4, QStringLiteral("the cut left %1 rows").arg(grid.RowCount()));
  // AllRowCount counts the hidden rows too: 7 before the cut, 6 after it. The cut row leaves the
  // count, while r5 and r6 stay in it.
  EXPECT(grid.AllRowCount() == 6, QStringLiteral("after the cut AllRowCount %1").arg(grid.AllRowCount()));
  grid.SetRowCount(grid.RowCount() + 1);
  EXPECT(grid.AllRowCount() == 7, QStringLiteral("AllRowCount %1").arg(grid.AllRowCount()));
  // The growth must bring r4 itself and not an empty row, and must not uncover r5 or r6.
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4}), "rows shown " + Ids(Shown_Rows(grid)));
  EXPECT(grid.IsNode(4) && grid.GetNodeState(4), "row 4 is no contracted node");
  EXPECT(grid.GetNodeSpan(4) == 2, QStringLiteral("the node spans %1").arg(grid.GetNodeSpan(4)));
  // AllCells reads by real row, so it reaches r5 although no display row shows it.
  EXPECT(grid.AllCells(1, 5) == "K1i5", "real row 5 holds " + grid.AllCells(1, 5));
  // Opening the node uncovers r5 alone; r6 was hidden by hand and does not belong to the node's
  // span of 2.
  grid.ExpandNode(4);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4, 5}), "expanded: rows shown " + Ids(Shown_Rows(grid)));
  // Closing it a second time shows that the node still governs its row after the round trip,
  // beyond having shown it once.
  grid.ContractNode(4);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4}), "contracted again: rows shown " + Ids(Shown_Rows(grid)));
  grid.ExpandNode(4);
  grid.UnHideRowsAll();
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4, 5, 6}), "every row back: " + Ids(Shown_Rows(grid)));
  return {};
}

QString Contracted_Node_Cut_With_The_Row_Above() {
  TZadIrururOziz grid;
  Fill(grid, 6);
  // The node spans r4, r5 and r6. Contracted, it leaves rows 0 to 4 shown, and the cut of two
  // leaves rows 0 to 2.
  grid.AddNode(4, 3);
  grid.ContractNode(4);
  // Rows 3 and 4 go; the group's rows 5 and 6 wait hidden. One row back
  // brings row 3, the next the node over its rows.
  grid.SetRowCount(grid.RowCount() - 2);
  // The cut rows return from the top down: r3 first, though r4 was the very last row shown.
  grid.SetRowCount(grid.RowCount() + 1);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3}), "one back: rows shown " + Ids(Shown_Rows(grid)));
  grid.SetRowCount(grid.RowCount() + 1);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4}), "two back: rows shown " + Ids(Shown_Rows(grid)));
  EXPECT(grid.GetNodeState(4) && grid.GetNodeSpan(4) == 3,
         QStringLiteral("the node spans %1").arg(grid.GetNodeSpan(4)));
  grid.ExpandNode(4);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4, 5, 6}), "expanded: " + Ids(Shown_Rows(grid)));
  return {};
}

QString Contracted_Node_Cut_While_Filtered() {
  TZadIrururOziz grid;
  // With 7 rows the node at r4 hides r5, and r6 and r7 follow it. Filtering, contraction and the
  // cut then each keep different rows out of sight at the same time.
  Fill(grid, 7);
  grid.AddNode(4, 2);
  grid.ContractNode(4);
  // The filter takes r3 and r6 out: r4 is the last row shown but r7.
  TFilterData* condition = grid.Filter().Add();
  // Column 6 holds the keys r % 3, so "!k0" lets through the rows whose number is not a multiple
  // of 3.
  condition->SetColumn(6);
  condition->SetCondition(QStringLiteral("!k0"));
  grid.SetFilterActive(true);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 4, 7}), "filtered: " + Ids(Shown_Rows(grid)));
  // This cut takes r7 and the node r4, which are neighbours on display though r5 and r6 lie
  // between them in the grid.
  grid.SetRowCount(grid.RowCount() - 2);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2}), "cut: " + Ids(Shown_Rows(grid)));
  grid.SetRowCount(grid.RowCount() + 2);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 4, 7}), "grown: " + Ids(Shown_Rows(grid)));
  // Display row 3 shows r4 here, because r3 is filtered out. The node getters go by display row,
  // so the same node is asked for as 3 now and as 4 once the filter is off.
  EXPECT(grid.GetNodeState(3) && grid.GetNodeSpan(3) == 2,
         QStringLiteral("the node spans %1").arg(grid.GetNodeSpan(3)));
  // The filtered rows come back; r5 stays in its closed group.
  grid.SetFilterActive(false);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4, 6, 7}), "unfiltered: " + Ids(Shown_Rows(grid)));
  EXPECT(grid.GetNodeState(4) && grid.GetNodeSpan(4) == 2,
         QStringLiteral("unfiltered, the node spans %1").arg(grid.GetNodeSpan(4)));
  grid.ExpandNode(4);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4, 5, 6, 7}), "expanded: " + Ids(Shown_Rows(grid)));
  return {};
}

// A row operation on the rows shown while a contracted node waits past
// the end: the node's hidden row keeps standing behind it, and the growth
// brings the node back over that row, wherever the rows shown went.
QString Contracted_Node_Cut_Then(const std::function<void(TZadIrururOziz&)>& Operation, const QList<int>& Shown) {
  // Operation gets a grid showing r1, r2 and r3 alone, and Shown is the order it must leave them
  // in. The rest is the same for each operation: grow by two, find r4 and r6 after Shown, then
  // open the node and find r5 between them.
  TZadIrururOziz grid;
  Fill(grid, 6);
  grid.AddNode(4, 2);
  grid.ContractNode(4);
  // r4 (hiding r5) and r6 go past the end.
  grid.SetRowCount(grid.RowCount() - 2);
  Operation(grid);
  EXPECT(Shown_Rows(grid) == Shown, "before the growth: rows shown " + Ids(Shown_Rows(grid)));
  grid.SetRowCount(grid.RowCount() + 2);
  // The node is looked up by its text, because an operation that changes the number of rows moves
  // it: after a removal r4 stands at display row 3, after an insertion at 5.
  const int node = Row_Of(grid, 4);
  EXPECT(Shown_Rows(grid) == Shown + QList<int>({4, 6}), "grown: rows shown " + Ids(Shown_Rows(grid)));
  EXPECT(grid.IsNode(node) && grid.GetNodeState(node), "r4 came back as no contracted node");
  EXPECT(grid.GetNodeSpan(node) == 2, QStringLiteral("the node spans %1").arg(grid.GetNodeSpan(node)));
  // ExpandNode takes a real row while IsNode and GetNodeState take a display row, hence the
  // conversion.
  grid.ExpandNode(grid.RealRowIndex(node));
  EXPECT(Shown_Rows(grid) == Shown + QList<int>({4, 5, 6}), "expanded: rows shown " + Ids(Shown_Rows(grid)));
  return {};
}

// A row cut and grown back keeps its selection mark; removing the marked
// rows ends with every mark cleared, the mark of a row waiting past the end
// too, which then comes back unmarked.
QString Marked_Row_Cut_And_Grown(bool Remove_Marked) {
  TZadIrururOziz grid;
  Fill(grid, 6);
  // Disjunct selection lets r2 and r6 be marked together with unmarked rows between them.
  grid.MouseActions().SetDisjunctRowSelect(true);
  grid.SetRowSelect(2, true);
  grid.SetRowSelect(6, true);
  grid.SetRowCount(grid.RowCount() - 1);
  // At this point r6 is past the end, so of the two marked rows r2 is the one removed.
  if (Remove_Marked) grid.RemoveSelectedRows();
  grid.SetRowCount(grid.RowCount() + 1);
  const int row = Row_Of(grid, 6);
  // Checked for both variants: the removal of marked rows does not delete a row waiting past the
  // end, though it was marked.
  EXPECT(row > 0, "r6 did not come back: " + Ids(Shown_Rows(grid)));
  EXPECT(grid.RowSelect(row) == !Remove_Marked, QStringLiteral("r6's mark reads %1").arg(grid.RowSelect(row)));
  // r2 must be missing when the marked rows were removed, and still be there when they were not.
  EXPECT(Remove_Marked == (Row_Of(grid, 2) < 0), "rows shown " + Ids(Shown_Rows(grid)));
  return {};
}

// Rows keyed A, A, B, B, C, C in column 3, grouped on it.
void Keyed_Groups(TZadIrururOziz& grid) {
  // Grouping takes column 3 out of the grid and puts a caption over each key's rows. Column 1 lies
  // left of it and keeps its index, so Row_Of and Shown_Rows work on the grouped grid too, with
  // captions read as 0.
  Fill(grid, 6);
  const char* keys[] = {"A", "A", "B", "B", "C", "C"};
  for (int r = 1; r <= 6; ++r) grid.SetGridCell(3, r, QLatin1String(keys[r - 1]));
  grid.Group(3);
}

QString Contracted_Caption_Cut_And_Grown() {
  TZadIrururOziz grid;
  Keyed_Groups(grid);
  // The last group is its caption followed by r5 and r6, so the caption stands third from the end.
  // With the fixed row, three captions and six rows, RowCount is 10 and the caption is row 7.
  const int caption = grid.RowCount() - 3;
  const int all = grid.AllRowCount();
  grid.ContractNode(grid.RealRowIndex(caption));
  grid.SetRowCount(grid.RowCount() - 1);
  // Contracting hid the two rows below, which made the caption the last row shown. Once it is cut,
  // the number of rows left equals the index it had: 7.
  EXPECT(grid.RowCount() == caption, QStringLiteral("the cut left %1 rows").arg(grid.RowCount()));
  grid.SetRowCount(grid.RowCount() + 1);
  EXPECT(grid.AllRowCount() == all, QStringLiteral("AllRowCount %1, not %2").arg(grid.AllRowCount()).arg(all));
  EXPECT(grid.IsNode(caption) && grid.GetNodeState(caption), "the caption came back not contracted");
  // The span counts the caption itself and its two rows.
  EXPECT(grid.GetNodeSpan(caption) == 3, QStringLiteral("the caption spans %1").arg(grid.GetNodeSpan(caption)));
  grid.ExpandNode(grid.RealRowIndex(caption));
  EXPECT(Row_Of(grid, 5) == caption + 1 && Row_Of(grid, 6) == caption + 2, "its rows are not under it");
  grid.UnGroup();
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4, 5, 6}), "ungrouped: " + Ids(Shown_Rows(grid)));
  return {};
}

QString Contracted_Caption_Cut_Then_Ungrouped() {
  TZadIrururOziz grid;
  Keyed_Groups(grid);
  // The same caption as in the case before, C's, is contracted and then cut; this time nothing
  // grows the grid before UnGroup.
  grid.ContractNode(grid.RealRowIndex(grid.RowCount() - 3));
  grid.SetRowCount(grid.RowCount() - 1);
  // UnGroup takes every caption away, the one past the end too, and opens
  // its group: the rows come back where they stand.
  grid.UnGroup();
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4, 5, 6}), "ungrouped: " + Ids(Shown_Rows(grid)));
  EXPECT(grid.NumHiddenRows() == 0, QStringLiteral("%1 rows hidden").arg(grid.NumHiddenRows()));
  // The key column went out with Group and comes back with UnGroup, so r5 and r6, hidden all that
  // while, must still read "C" in it.
  for (int r = 5; r <= 6; ++r)
    EXPECT(grid.GetGridCell(3, Row_Of(grid, r)) == "C", QStringLiteral("row %1 lost its key").arg(r));
  // The caption is gone and nothing waits past the end any more, so this growth has to make a new
  // empty row, listed as 0, and must not bring the caption back.
  grid.SetRowCount(grid.RowCount() + 1);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4, 5, 6, 0}), "grown: " + Ids(Shown_Rows(grid)));
  EXPECT(grid.GetGridCell(1, 7).isEmpty() && grid.GetGridCell(3, 7).isEmpty(), "the new row is not empty");
  return {};
}

// ---- undo

QString Undo_While_Grouped() {
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  Fill(grid);
  grid.SetUndoRedo(&undo);
  // The change is registered by hand before the cell is written. The old text given is "A", not
  // the "K3i2" that Fill wrote, so an "A" read at the end can have come from the undo's record
  // alone.
  undo.RegisterChange(3, 2, "A", "C");
  grid.SetCellEx(3, 2, "C");
  // Grouping on column 3 takes the recorded cell's own column out of the grid, and the captions
  // shift the rows. The undo must still reach that cell, whose position (3, 2) now means another
  // one.
  grid.Group(3);
  undo.Undo();
  grid.UnGroup();
  // undo is declared after grid and so destroyed before it; detaching it here leaves the grid no
  // pointer to an object that is gone.
  grid.SetUndoRedo(nullptr);
  EXPECT(undo.Level() == 0, QStringLiteral("level %1").arg(undo.Level()));
  // The row is found by its text, so the check does not depend on the order in which ungrouping
  // leaves the rows.
  EXPECT(grid.GetCellEx(3, Row_Of(grid, 2)) == "A", "row 2 reads " + grid.GetCellEx(3, Row_Of(grid, 2)));
  return {};
}

QString Redo_While_Grouped() {
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  Fill(grid);
  grid.SetUndoRedo(&undo);
  undo.RegisterChange(3, 2, "K3i2", "C");
  grid.SetCellEx(3, 2, "C");
  // The undo runs on the plain grid, so Group takes the column out with "K3i2" in row 2. The redo
  // then has to change a text that is out of the grid, and UnGroup has to bring "C" back.
  undo.Undo();
  grid.Group(3);
  undo.Redo();
  grid.UnGroup();
  grid.SetUndoRedo(nullptr);
  EXPECT(undo.Level() == 1, QStringLiteral("level %1").arg(undo.Level()));
  EXPECT(grid.GetCellEx(3, Row_Of(grid, 2)) == "C", "row 2 reads " + grid.GetCellEx(3, Row_Of(grid, 2)));
  return {};
}

QString Undo_While_Sub_Grouped() {
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  Fill(grid);
  grid.SetUndoRedo(&undo);
  undo.RegisterChange(2, 4, "K2i4", "S");
  grid.SetCellEx(2, 4, "S");
  // Column 6 lies right of column 2, so grouping on it leaves column 2's index alone, and
  // SubGroup(2) then groups on the very column the change was recorded in.
  grid.Group(6);
  grid.SubGroup(2);
  undo.Undo();
  // The groupings are undone in reverse order, the inner one first.
  grid.SubUnGroup(2);
  grid.UnGroup();
  grid.SetUndoRedo(nullptr);
  EXPECT(undo.Level() == 0, QStringLiteral("level %1").arg(undo.Level()));
  EXPECT(grid.GetCellEx(2, Row_Of(grid, 4)) == "K2i4", "row 4 reads " + grid.GetCellEx(2, Row_Of(grid, 4)));
  return {};
}

QString Undo_After_Cut_And_Growth() {
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  Fill(grid);
  grid.SetUndoRedo(&undo);
  undo.RegisterChange(3, 11, grid.GetCellEx(3, 11), "E");
  grid.SetCellEx(3, 11, "E");
  // The cut takes r12 and r11, the latter with the registered change.
  grid.SetRowCount(grid.RowCount() - 2);
  grid.SetRowCount(grid.RowCount() + 2);
  // Checked before the undo, so that a row come back empty is told apart from an undo that missed
  // its cell.
  EXPECT(grid.GetCellEx(3, 11) == "E" && grid.GetCellEx(1, 12) == "K1i12", "the rows came back without their texts");
  undo.Undo();
  grid.SetUndoRedo(nullptr);
  EXPECT(undo.Level() == 0, QStringLiteral("level %1").arg(undo.Level()));
  EXPECT(grid.GetCellEx(3, 11) == "K3i11", "(3, 11) reads " + grid.GetCellEx(3, 11));
  return {};
}

QString Undo_While_Past_The_End() {
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  Fill(grid);
  grid.SetUndoRedo(&undo);
  undo.RegisterChange(3, 11, grid.GetCellEx(3, 11), "E");
  grid.SetCellEx(3, 11, "E");
  grid.SetRowCount(grid.RowCount() - 2);
  // r11 is past the end here. The undo must write into the waiting row, and the growth then brings
  // it back with its old text.
  undo.Undo();
  grid.SetRowCount(grid.RowCount() + 2);
  EXPECT(undo.Level() == 0, QStringLiteral("level %1").arg(undo.Level()));
  EXPECT(grid.GetCellEx(3, 11) == "K3i11", "(3, 11) reads " + grid.GetCellEx(3, 11));
  // The redo is played after the row is back, so one record serves a row both past the end and in
  // the grid.
  undo.Redo();
  grid.SetUndoRedo(nullptr);
  EXPECT(grid.GetCellEx(3, 11) == "E", "redone, (3, 11) reads " + grid.GetCellEx(3, 11));
  return {};
}

// ---- a row moved into a block

QString Block_Of_Rows(TZadIrururOziz& grid, int Col, int Top, int Bottom) {
  // Checks a block one column wide. Each of its rows must name (Col, Top) as the base and give the
  // same span, which counts the cells beyond the base: rows 5 to 8 give (0, 3).
  for (int r = Top; r <= Bottom; ++r) {
    EXPECT(grid.IsMergedCell(Col, r), QStringLiteral("(%1, %2) is not merged").arg(Col).arg(r));
    EXPECT(grid.BaseCell(Col, r) == QPoint(Col, Top), QStringLiteral("(%1, %2) names another base").arg(Col).arg(r));
    EXPECT(grid.CellSpan(Col, r) == QPoint(0, Bottom - Top),
           QStringLiteral("(%1, %2) spans otherwise").arg(Col).arg(r));
  }
  // The count is compared as well, because a row taken in must extend the block and not add a
  // second one.
  EXPECT(grid.MergeCount() == 1, QStringLiteral("MergeCount %1").arg(grid.MergeCount()));
  return {};
}

QString Row_Carrying_A_Rest_Moved_Into_A_Block(bool By_Removal) {
  TZadIrururOziz grid;
  Fill(grid);
  if (By_Removal) {
    // The block covers (1, 2) and (2, 2). Removing column 2 takes its right half, and the inserted
    // empty column restores the number of columns.
    grid.MergeCells(1, 2, 2, 1);
    grid.RemoveCols(2, 1);
    grid.InsertCols(2, 1);
  } else {
    // The block covers rows 2 and 3 of column 1. Moving its upper row to 9 brings the lower one up
    // to row 2, again as a single cell.
    grid.MergeCells(1, 2, 1, 2);
    grid.MoveRow(2, 9);
  }
  // What is left of the block is one cell: no block.
  EXPECT(!grid.IsMergedCell(1, 2), "the rest is merged");
  EXPECT(grid.MergeCount() == 0, QStringLiteral("the rest counts: MergeCount %1").arg(grid.MergeCount()));
  // The new block covers rows 6 to 8. Taking row 2 out shifts it to 5 to 7, and putting the row in
  // at 7 pushes the block's last row to 8, so the moved row stands between rows 6 and 8 of the
  // block.
  grid.MergeCells(1, 6, 1, 3);
  const QString moved = grid.GetGridCell(1, 2);
  grid.MoveRow(2, 7);
  // The moved cell is covered by the block now, yet it must keep its own text.
  EXPECT(grid.GetGridCell(1, 7) == moved, "the row did not go to 7");
  // It landed strictly inside the block: the block takes it in.
  return Block_Of_Rows(grid, 1, 5, 8);
}

// ---- the binary cell format and the cell block clipboard

QString Covered_Texts(TZadIrururOziz& grid, int Col, int Row) {
  // Reads the two by two cells from (Col, Row) against Fill's texts. The callers split the block
  // first, so the three cells it covered are plain again and must not have been emptied on the
  // way.
  for (int r = Row; r <= Row + 1; ++r)
    for (int c = Col; c <= Col + 1; ++c)
      EXPECT(grid.GetCellEx(c, r) == QStringLiteral("K%1i%2").arg(c).arg(r),
             QStringLiteral("(%1, %2) reads %3").arg(c).arg(r).arg(grid.GetCellEx(c, r)));
  return {};
}

QString Bin_Round_Trip(bool Same_Grid) {
  TZadIrururOziz source, other;
  Fill(source);
  // The block covers (2, 1) to (3, 2), with (2, 1) as its base.
  source.MergeCells(2, 1, 2, 2);
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  source.SaveToBinStream(buffer);
  // Writing left the position at the end of the buffer; without going back the load would find
  // nothing to read.
  buffer.seek(0);
  // In the same grid the block is loaded over itself, and the count must stay 1 and not grow to 2.
  // In the other grid it must go from 0 to 1.
  TZadIrururOziz& target = Same_Grid ? source : other;
  if (!Same_Grid) Fill(target);
  target.LoadFromBinStream(buffer);
  // (3, 2) is the corner farthest from the base, so its naming (2, 1) shows that the block came
  // with its full width and height.
  EXPECT(target.IsMergedCell(3, 2) && target.BaseCell(3, 2) == QPoint(2, 1), "the block did not arrive");
  EXPECT(target.MergeCount() == 1, QStringLiteral("loaded: MergeCount %1").arg(target.MergeCount()));
  // Splitting tests the count once more: it must reach exactly 0.
  target.SplitCells(2, 1);
  EXPECT(target.MergeCount() == 0, QStringLiteral("split: MergeCount %1").arg(target.MergeCount()));
  return Covered_Texts(target, 2, 1);
}

QString Cell_Block_Paste() {
  TZadIrururOziz source, target;
  Fill(source);
  Fill(target);
  // The setting is turned on in both grids, as one of them copies and the other pastes.
  source.Navigation().SetAllowFmtClipboard(true);
  target.Navigation().SetAllowFmtClipboard(true);
  source.MergeCells(2, 1, 2, 2);
  // SelectCells takes two corners where MergeCells takes a base and counts; both calls name the
  // same four cells.
  source.SelectCells(2, 1, 3, 2);
  source.CopySelectionToClipboard();
  int rows = 0, cols = 0;
  // The two numbers handed in are not looked at afterwards; the check is on the target grid
  // itself.
  target.PasteCells(2, 1, rows, cols);
  EXPECT(target.IsMergedCell(3, 2) && target.BaseCell(3, 2) == QPoint(2, 1), "the block did not arrive");
  EXPECT(target.MergeCount() == 1, QStringLiteral("pasted: MergeCount %1").arg(target.MergeCount()));
  target.SplitCells(2, 1);
  EXPECT(target.MergeCount() == 0, QStringLiteral("split: MergeCount %1").arg(target.MergeCount()));
  return Covered_Texts(target, 2, 1);
}

// ---- a caller's node in a sub-grouped grid

QString Caller_Node_Through_Sub_Ungroup() {
  TZadIrururOziz grid;
  Fill(grid);
  grid.Group(6);
  // The block starts in column 4, the column the sub-grouping then uses, so a merged block is
  // involved as well as the contracted node.
  grid.MergeCells(4, 2, 2, 2);
  grid.SubGroup(4);
  grid.AddNode(3, 2);
  grid.ContractNode(3);
  // The node is still contracted when the sub-grouping ends, so the rows it hides must come
  // through that step too.
  grid.SubUnGroup(4);
  grid.UnGroup();
  // Brings out any row still hidden, so that the loop below finds a row missing just when it is
  // lost.
  grid.UnHideRowsAll();
  // Each row is found by its text and compared in columns 0 to 5, so texts that slipped into a
  // neighbouring column or row show up.
  for (int i = 1; i <= 12; ++i) {
    const int r = Row_Of(grid, i);
    EXPECT(r > 0, QStringLiteral("row %1 is gone").arg(i));
    for (int c = 0; c < 6; ++c)
      EXPECT(grid.GetGridCell(c, r) == QStringLiteral("K%1i%2").arg(c).arg(i),
             QStringLiteral("(%1, row %2) holds \"%3\"").arg(c).arg(i).arg(grid.GetGridCell(c, r)));
  }
  return {};
}

// ---- controls in cells

// Rows R1..R8 under the fixed row 0, 6 columns: column 0 names the row,
// column 1 reads "g".."a" in rows 1..7; a line edit in cell (3, 3), R3's.
struct Control_Grid {
  TZadIrururOziz grid;
  QLineEdit* edit = new QLineEdit;
  Control_Grid() {
    grid.SetColCount(6);
    grid.SetRowCount(9);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.resize(600, 400);
    for (int r = 1; r <= 8; ++r) {
      grid.SetGridCell(0, r, QStringLiteral("R%1").arg(r));
      // 'h' - r gives "g" for row 1 and "a" for row 7. Row 8 is left without a text in column 1.
      if (r <= 7) grid.SetGridCell(1, r, QString(QChar('h' - r)));
    }
    grid.show();
    // The control is tied to cell (3, 3) once the grid has its size and is shown, and the update
    // then places it.
    grid.SetCellControls(3, 3, edit);
    grid.CellControlsUpdate(true);
  }
  // The control over R3's cell of real column 3, or hidden when that row or
  // column is out of the grid.
  QString On_Its_Cell() {
    // R3 is searched by its name in column 0, as a sort may have moved it. -1 stays when the row
    // is hidden or cut.
    int d = -1;
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.GetGridCell(0, r) == "R3") d = r;
    // With its row or column gone the control must be hidden; an empty string reports that as
    // right.
    if (d < 0 || grid.IsHiddenColumn(3)) return edit->isHidden() ? QString() : QStringLiteral("the control shows");
    // The control belongs to real column 3, which may be displayed elsewhere: with column 2 hidden
    // it is display column 2.
    const TRect r = grid.CellRect(grid.DisplColIndex(3), d);
    // The control is expected one pixel left of and above the cell, and one pixel wider and higher
    // than Width() and Height() give. A cell at (100, 60) of 64 by 22 wants the control at (99,
    // 59) with 65 by 23.
    const QRect want(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
    if (edit->isHidden()) return QStringLiteral("the control is hidden, its cell at row %1").arg(d);
    if (edit->geometry() != want)
      return QStringLiteral("the control stands at (%1, %2), its cell at (%3, %4), row %5")
          .arg(edit->x())
          .arg(edit->y())
          .arg(want.x())
          .arg(want.y())
          .arg(d);
    return {};
  }
};

QString Control_After(const std::function<void(TZadIrururOziz&)>& Operation) {
  Control_Grid g;
  // No CellControlsUpdate follows, so the operation itself must have moved or hidden the control.
  Operation(g.grid);
  return g.On_Its_Cell();
}

QString Hidden_Rows_Control_Listed() {
  Control_Grid g;
  g.grid.HideRow(3);
  // This update runs while R3 is hidden. It must leave the control hidden and still tied to its
  // cell, or the control could not return with the row below.
  g.grid.CellControlsUpdate(true);
  if (const QString fault = g.On_Its_Cell(); !fault.isEmpty()) return "hidden: " + fault;
  g.grid.UnHideRowsAll();
  return g.On_Its_Cell();
}

// ---- cuts through a Group cycle

// Rows 1..6 keyed A, A, A, B, B, B in column 2.
void Keyed_Rows(TZadIrururOziz& grid) {
  Fill(grid, 6);
  for (int r = 1; r <= 6; ++r) grid.SetGridCell(2, r, r <= 3 ? "A" : "B");
}

QString Contracted_Node_Cut_Through_Group_Cycle() {
  TZadIrururOziz grid;
  Keyed_Rows(grid);
  // The node covers r4 to r6, the rows keyed "B". After the cut r4 waits past the end and r5 and
  // r6 are hidden, so none of the "B" rows is shown when Group runs.
  grid.AddNode(4, 3);
  grid.ContractNode(4);
  grid.SetRowCount(grid.RowCount() - 1);
  grid.Group(2);
  grid.UnGroup();
  // One row of growth must bring back r4 with its node, whatever Group and UnGroup did to the row
  // numbers in between.
  grid.SetRowCount(grid.RowCount() + 1);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4}), "grown: rows shown " + Ids(Shown_Rows(grid)));
  EXPECT(grid.IsNode(4) && grid.GetNodeState(4), "row 4 is no contracted node");
  EXPECT(grid.GetNodeSpan(4) == 3, QStringLiteral("the node spans %1").arg(grid.GetNodeSpan(4)));
  grid.ExpandNode(4);
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4, 5, 6}), "expanded: " + Ids(Shown_Rows(grid)));
  return {};
}

QString Hidden_Row_Behind_Cut_Through_Group_Cycle() {
  TZadIrururOziz grid;
  Keyed_Rows(grid);
  // r6 is hidden by hand and the cut takes r5, so the hidden row stands behind a row past the end.
  // After the cycle r5 returns by the growth and r6 by UnHideRowsAll, in their old order.
  grid.HideRow(6);
  grid.SetRowCount(grid.RowCount() - 1);
  grid.Group(2);
  grid.UnGroup();
  grid.SetRowCount(grid.RowCount() + 1);
  grid.UnHideRowsAll();
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4, 5, 6}), "every row back: " + Ids(Shown_Rows(grid)));
  return {};
}

// ---- the append after a cut under a contracted node

QString Append_After_Node_Cut() {
  TZadIrururOziz grid;
  Fill(grid, 7);
  grid.AddNode(4, 4);
  grid.ContractNode(4);
  // Contracted, the node at r4 is display row 4, the last one; four rows leave the fixed row and
  // r1 to r3.
  grid.SetRowCount(4);
  grid.Navigation().SetAppendOnArrowDown(true);
  // The focus goes to the last row, from which the append is made.
  grid.FocusCell(1, 3);
  grid.AutoAppendRow();
  // The appended row is a new empty one; the node waits past the end.
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 0}), "appended: rows shown " + Ids(Shown_Rows(grid)));
  // Just one shown row was cut, the node, so a growth of six is more than enough to bring it back.
  grid.SetRowCount(grid.RowCount() + 6);
  grid.ExpandAll();
  const int node = Row_Of(grid, 4);
  EXPECT(node > 0, "row 4 is gone: " + Ids(Shown_Rows(grid)));
  EXPECT(grid.IsNode(node) && grid.GetNodeSpan(node) == 4,
         QStringLiteral("row 4 is no node over 4 rows (span %1)").arg(grid.GetNodeSpan(node)));
  // The rows must follow their node directly: r5 at node + 1, r7 at node + 3.
  for (int i = 5; i <= 7; ++i)
    EXPECT(Row_Of(grid, i) == node + i - 4, QStringLiteral("row %1 is not under its node").arg(i));
  return {};
}

// ---- a caller's node through SubGroup and SubUnGroup

QString Caller_Node_Under_Sub_Group() {
  TZadIrururOziz grid;
  Fill(grid, 8);
  // The sub-group texts within A are p, p, q, q and within B p, q, q, r, so the same text occurs
  // in both groups.
  const char* p[] = {"p", "p", "q", "q", "p", "q", "q", "r"};
  for (int r = 1; r <= 8; ++r) {
    grid.SetGridCell(1, r, r <= 4 ? "A" : "B");
    grid.SetGridCell(3, r, QLatin1String(p[r - 1]));
  }
  grid.Group(1);
  // Column 1 went: column 2 is the rows' numbers, column 3 the "p".."r".
  int r3 = -1;
  // Column 1 holds the former column 2 now, so r3 is the row reading "K2i3" there.
  for (int r = 1; r < grid.RowCount(); ++r)
    if (grid.GetGridCell(1, r) == "K2i3") r3 = r;
  // The caller's node stands on r3 with r4 under it, both reading "q" in the column sub-grouped
  // next. It is a node but no caption, so its own "q" must survive when the captions go.
  grid.AddNode(r3, 2);
  grid.SubGroup(2);
  grid.SubUnGroup(2);
  grid.UnGroup();
  for (int i = 1; i <= 8; ++i) {
    int r = -1;
    // With both groupings undone the numbers are back in column 2. Row_Of is of no use here, as
    // column 1 was overwritten with "A" and "B".
    for (int d = 1; d < grid.RowCount(); ++d)
      if (grid.GetGridCell(2, d) == QStringLiteral("K2i%1").arg(i)) r = d;
    EXPECT(r > 0, QStringLiteral("row %1 is gone").arg(i));
    EXPECT(grid.GetGridCell(3, r) == QLatin1String(p[i - 1]),
           QStringLiteral("row %1's column 3 reads \"%2\"").arg(i).arg(grid.GetGridCell(3, r)));
  }
  return {};
}

// ---- looks of the group column

QString Group_Column_Looks() {
  TZadIrururOziz grid;
  Keyed_Rows(grid);
  for (int r = 1; r <= 6; ++r) {
    // Each row gets its own colour in the group column, 0x0001FF for row 1 up to 0x0006FF for row
    // 6, so a colour that came back on the wrong row is noticed. Column 3 has one colour
    // throughout and shows whether the neighbour was disturbed.
    grid.SetColors(2, r, TColor(0x0000FF + 0x000100 * r));
    grid.SetColors(3, r, TColor(0xFF0000));
  }
  // A hidden row and a row past the end keep theirs as well.
  grid.HideRow(2);
  // r2 is hidden by hand and this cut takes r6, so Group runs with r1, r3, r4 and r5 shown.
  grid.SetRowCount(grid.RowCount() - 1);
  grid.Group(2);
  grid.UnGroup();
  grid.SetRowCount(grid.RowCount() + 1);
  grid.UnHideRowsAll();
  for (int i = 1; i <= 6; ++i) {
    const int r = Row_Of(grid, i);
    EXPECT(r > 0, QStringLiteral("row %1 is gone").arg(i));
    EXPECT(grid.Colors(2, r) == TColor(0x0000FF + 0x000100 * i),
           QStringLiteral("row %1's group cell is coloured %2").arg(i).arg(grid.Colors(2, r), 0, 16));
    EXPECT(grid.Colors(3, r) == TColor(0xFF0000), QStringLiteral("row %1's column 3 lost its colour").arg(i));
  }
  return {};
}

// ---- MergeCount

QString Split_Of_A_Plain_Cell() {
  TZadIrururOziz grid;
  Fill(grid, 12);
  grid.MergeCells(2, 7, 1, 2);
  // (3, 11) belongs to no block, so splitting it must leave the count at 1.
  grid.SplitCells(3, 11);
  EXPECT(grid.MergeCount() == 1, QStringLiteral("split of a plain cell: MergeCount %1").arg(grid.MergeCount()));
  // The block covers rows 7 and 8 of column 2. Without row 8 a single cell is left, which no
  // longer counts as a block.
  grid.RemoveRows(8, 1);
  EXPECT(grid.MergeCount() == 0, QStringLiteral("its row removed: MergeCount %1").arg(grid.MergeCount()));
  return {};
}

QString Assigned_Blocks(bool Whole_Grid) {
  TZadIrururOziz source, target;
  Fill(source, 6);
  Fill(target, 6);
  source.MergeCells(2, 3, 2, 2);
  // The target starts with a block of its own where the source has none. Assigning must replace
  // it, so the count ends at 1 and not at 2.
  target.MergeCells(1, 1, 2, 1);
  Whole_Grid ? target.Assign(source) : target.AssignCells(source);
  EXPECT(target.IsMergedCell(3, 4) && target.BaseCell(3, 4) == QPoint(2, 3), "the block did not come");
  EXPECT(!target.IsMergedCell(1, 1), "the target's own block stayed");
  EXPECT(target.MergeCount() == 1, QStringLiteral("MergeCount %1").arg(target.MergeCount()));
  return {};
}

// ---- a node row hidden by hand while contracted, through a Group cycle

QString Hidden_Contracted_Node_Through_Group_Cycle() {
  TZadIrururOziz grid;
  Fill(grid, 12);
  // Adds an empty row at the end, whose key is empty and so passes "!k1" later on.
  grid.InsertRows(13, 1);
  grid.Group(6);
  grid.AddNode(8, 2);
  grid.ContractNode(8);
  // The node row is now hidden by hand while it also hides a row by contraction, and both states
  // are in force when UnGroup runs.
  grid.HideRow(8);
  grid.MergeCells(3, 11, 2, 2);
  grid.UnGroup();
  grid.Filter().Clear();
  TFilterData* condition = grid.Filter().Add();
  condition->SetColumn(6);
  condition->SetCondition("!k1");
  grid.SetFilterActive(true);
  // First check: no row with the key "k1" may show, whatever hidden state the cycle left behind.
  for (int r = 1; r < grid.RowCount(); ++r)
    EXPECT(grid.GetGridCell(6, r) != "k1", QStringLiteral("filtered: row %1 fails and shows").arg(r));
  grid.SetFilterActive(false);
  // With the filter off each hidden row is brought out, so that afterwards the filter alone
  // decides what shows.
  grid.UnHideRowsAll();
  grid.SetFilterActive(true);
  int passing = 0;
  // Counts over real rows, hidden ones included, and skips the fixed row 0. Of the 12 filled rows
  // r1, r4, r7 and r10 hold "k1", so 8 pass, and the empty row makes 9.
  for (int r = 0; r < grid.AllRowCount(); ++r) passing += r >= 1 && grid.AllCells(6, r) != "k1";
  EXPECT(grid.RowCount() - 1 == passing,
         QStringLiteral("filtered again: %1 rows shown, %2 pass").arg(grid.RowCount() - 1).arg(passing));
  return {};
}

// ---- a contracted caption cut under a sub-grouping

QString Contracted_Caption_Cut_Under_Sub_Group() {
  TZadIrururOziz grid;
  grid.SetColCount(5);
  grid.SetRowCount(5);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  const char* key[] = {"A", "A", "B", "B"};
  const char* sub[] = {"x", "y", "x", "y"};
  for (int r = 1; r <= 4; ++r) {
    grid.SetGridCell(0, r, QStringLiteral("r%1").arg(r));
    grid.SetGridCell(1, r, QStringLiteral("K1i%1").arg(r));
    grid.SetGridCell(2, r, QLatin1String(key[r - 1]));
    grid.SetGridCell(3, r, QLatin1String(sub[r - 1]));
  }
  grid.Group(2);
  // Group(2) took the "A"/"B" column out and moved "x"/"y" to index 2, so the same number names
  // the other column here.
  grid.SubGroup(2);
  int caption = -1;
  // A caption carries its key in column 1, where a row reads "K1i..."; the node test with the text
  // "B" finds the outer caption and not a sub-group's.
  for (int r = 1; r < grid.RowCount(); ++r)
    if (grid.IsNode(r) && grid.GetGridCell(1, r) == "B") caption = r;
  EXPECT(caption > 0, "no caption B");
  grid.ContractNode(grid.RealRowIndex(caption));
  // Contracted, caption B hides everything under it and is the last row shown, so this cut takes
  // it.
  grid.SetRowCount(grid.RowCount() - 1);
  grid.SubUnGroup(2);
  grid.UnGroup();
  // The caption past the end went with the grouping; its rows show at the
  // end.
  EXPECT(grid.NumNodes() == 0, QStringLiteral("%1 nodes left").arg(grid.NumNodes()));
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4}), "ungrouped: rows shown " + Ids(Shown_Rows(grid)));
  // Must change nothing: the rows are shown already, and no leftover hidden row may turn up as an
  // extra one.
  grid.UnHideRowsAll();
  EXPECT(Shown_Rows(grid) == QList<int>({1, 2, 3, 4}), "every row back: " + Ids(Shown_Rows(grid)));
  // Both grouped columns must be back at their old indexes with each row's own texts.
  for (int i = 1; i <= 4; ++i)
    EXPECT(grid.GetGridCell(2, i) == QLatin1String(key[i - 1]) && grid.GetGridCell(3, i) == QLatin1String(sub[i - 1]),
           QStringLiteral("row %1 reads %2|%3").arg(i).arg(grid.GetGridCell(2, i), grid.GetGridCell(3, i)));
  return {};
}

}  // namespace

// QTest::addColumn and QFETCH need the type known to Qt's meta-type system. The macro specializes
// a Qt template and so has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Case)

class GridRowsComeBackTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test pairs this slot with the test function by the suffix _data and runs it first; the test
  // function is then run once for each row added here.
  void each_comes_back_the_same_data() {
    QTest::addColumn<Case>("play");
    // The explicit Case(...) matters in each row: the type streamed in must be the column's type,
    // and a bare function pointer or lambda is another type.
    QTest::newRow("a contracted node cut by RowCount keeps its row") << Case(Contracted_Node_Cut_And_Grown);
    QTest::newRow("a contracted node cut with the row above comes back second")
        << Case(Contracted_Node_Cut_With_The_Row_Above);
    QTest::newRow("a contracted node cut while rows are filtered out") << Case(Contracted_Node_Cut_While_Filtered);
    QTest::newRow("a node past the end through MoveRow") << Case([] {
      return Contracted_Node_Cut_Then([](TZadIrururOziz& g) { g.MoveRow(1, 3); }, {2, 3, 1});
    });
    // Two rows from row 1 on go down to 3, so r3 comes first and r1 and r2 keep their order behind
    // it.
    QTest::newRow("a node past the end through MoveRows") << Case([] {
      return Contracted_Node_Cut_Then([](TZadIrururOziz& g) { g.MoveRows(1, 3, 2); }, {3, 1, 2});
    });
    QTest::newRow("a node past the end through SwapRows") << Case([] {
      return Contracted_Node_Cut_Then([](TZadIrururOziz& g) { g.SwapRows(1, 3); }, {3, 2, 1});
    });
    QTest::newRow("a node past the end through a sort") << Case([] {
      // A caller's node's rows are sorted among themselves: r1 over r2, r3.
      return Contracted_Node_Cut_Then(
          [](TZadIrururOziz& g) {
            g.AddNode(1, 3);
            g.Sort(1, sdDescending);
          },
          {1, 3, 2});
    });
    QTest::newRow("a node past the end through RemoveRows") << Case([] {
      return Contracted_Node_Cut_Then([](TZadIrururOziz& g) { g.RemoveRows(1, 1); }, {2, 3});
    });
    // The inserted row has no text and is listed as 0; r4 then comes back one display row lower
    // than it was.
    QTest::newRow("a node past the end through InsertRows") << Case([] {
      return Contracted_Node_Cut_Then([](TZadIrururOziz& g) { g.InsertRows(2, 1); }, {1, 0, 2, 3});
    });
    QTest::newRow("a marked row cut and grown back keeps its mark")
        << Case([] { return Marked_Row_Cut_And_Grown(false); });
    QTest::newRow("a marked row past the end when the marked rows go")
        << Case([] { return Marked_Row_Cut_And_Grown(true); });
    QTest::newRow("a contracted caption cut comes back over its rows") << Case(Contracted_Caption_Cut_And_Grown);
    QTest::newRow("a contracted caption cut, then UnGroup") << Case(Contracted_Caption_Cut_Then_Ungrouped);
    QTest::newRow("an undo made while grouped writes its cell") << Case(Undo_While_Grouped);
    QTest::newRow("a redo made while grouped writes its cell") << Case(Redo_While_Grouped);
    QTest::newRow("an undo made while sub-grouped writes its cell") << Case(Undo_While_Sub_Grouped);
    QTest::newRow("a row cut and grown back keeps its undo") << Case(Undo_After_Cut_And_Growth);
    QTest::newRow("an undo while its row is past the end") << Case(Undo_While_Past_The_End);
    QTest::newRow("a row with a rest moved into a block")
        << Case([] { return Row_Carrying_A_Rest_Moved_Into_A_Block(false); });
    QTest::newRow("a row with a rest of RemoveCols moved into a block")
        << Case([] { return Row_Carrying_A_Rest_Moved_Into_A_Block(true); });
    QTest::newRow("binary cells into another grid keep covered texts") << Case([] { return Bin_Round_Trip(false); });
    QTest::newRow("binary cells into the same grid keep covered texts") << Case([] { return Bin_Round_Trip(true); });
    QTest::newRow("a cell block pasted keeps covered texts and counts") << Case(Cell_Block_Paste);
    QTest::newRow("a caller's contracted node through SubUnGroup") << Case(Caller_Node_Through_Sub_Ungroup);
    // R3 reads "e", third from the top but fifth in ascending order, so the sort moves its row and
    // the control has to follow.
    QTest::newRow("a control in a cell after a sort") << Case([] {
      return Control_After([](TZadIrururOziz& g) {
        // QSort takes no column, so it is set beforehand.
        g.SortSettings().Column = 1;
        g.QSort();
      });
    });
    QTest::newRow("a control in a cell after SortByColumn")
        << Case([] { return Control_After([](TZadIrururOziz& g) { g.SortByColumn(1); }); });
    QTest::newRow("a control in a cell after a column left of it is hidden")
        << Case([] { return Control_After([](TZadIrururOziz& g) { g.HideColumn(2); }); });
    QTest::newRow("a control in a hidden column")
        << Case([] { return Control_After([](TZadIrururOziz& g) { g.HideColumn(3); }); });
    // Three rows leave the fixed row, R1 and R2, so R3 is cut and its control must be hidden.
    QTest::newRow("a control in a row cut by RowCount")
        << Case([] { return Control_After([](TZadIrururOziz& g) { g.SetRowCount(3); }); });
    QTest::newRow("a hidden row's control listed again comes back with its row") << Case(Hidden_Rows_Control_Listed);
    QTest::newRow("a contracted node cut, through a Group cycle") << Case(Contracted_Node_Cut_Through_Group_Cycle);
    QTest::newRow("a hidden row behind a cut, through a Group cycle")
        << Case(Hidden_Row_Behind_Cut_Through_Group_Cycle);
    QTest::newRow("an append after a cut under a contracted node") << Case(Append_After_Node_Cut);
    QTest::newRow("a caller's node keeps its own value through a sub-group") << Case(Caller_Node_Under_Sub_Group);
    QTest::newRow("the group column's looks come back") << Case(Group_Column_Looks);
    QTest::newRow("SplitCells on a plain cell counts no block down") << Case(Split_Of_A_Plain_Cell);
    QTest::newRow("AssignCells counts the blocks it brings") << Case([] { return Assigned_Blocks(false); });
    QTest::newRow("Assign counts the blocks it brings") << Case([] { return Assigned_Blocks(true); });
    QTest::newRow("a contracted node hidden by hand, through a Group cycle, then filtered")
        << Case(Hidden_Contracted_Node_Through_Group_Cycle);
    QTest::newRow("a contracted caption cut under a sub-grouping") << Case(Contracted_Caption_Cut_Under_Sub_Group);
  }
  void each_comes_back_the_same() {
    // The variable's name must match the column name "play" given in the data slot.
    QFETCH(Case, play);
    const QString fault = play();
    // An empty string passes; any other text is the fault the case found and becomes the failure
    // message.
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }
};

// Supplies main() with the application object that the grids, the line edit and the clipboard
// need. The moc include after it is required because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(GridRowsComeBackTest)
#include "grid_rows_come_back_test.moc"
