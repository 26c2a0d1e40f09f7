#include "grid/store/cell_store.h"

#include <gtest/gtest.h>

#include <QObject>
#include <set>
#include <utility>
#include <vector>

namespace {

// A grid stand-in: fixed counts, records repaints.
class Fake_Owner : public Cell_Store_Owner {
 public:
  int cols = 5;
  int rows = 8;
  std::set<std::pair<int, int>> repainted;
  int TotalColCount() const override { return cols; }
  int Store_Row_Count() const override { return rows; }
  bool WordWrap() const override { return false; }
  void Initial_Cell_Look(int, int, TCellProperties& props) override { props.SetBrushColor(0x123456); }
  void RepaintCell(int c, int r) override { repainted.insert({c, r}); }
};

class Owned_Graphic : public TCellObjectBase {
 public:
  explicit Owned_Graphic(int* alive) : alive_(alive) { ++*alive_; }
  ~Owned_Graphic() override { --*alive_; }
  bool Owned_By_Grid() const override { return true; }

 private:
  int* alive_;
};

class CellStore : public ::testing::Test {
 protected:
  Fake_Owner owner;
  Cell_Store store{&owner};
  void SetUp() override { store.Reserve_Rows(owner.rows); }
};

TEST_F(CellStore, MergedBlockKeepsCoveredTexts) {
  store.Set_Text(1, 1, "B");
  store.Set_Text(3, 2, "own");
  store.MergeCells(1, 1, 3, 2);
  EXPECT_TRUE(store.IsBaseCell(1, 1));
  EXPECT_EQ(store.CellSpan(1, 1), QPoint(2, 1));
  EXPECT_FALSE(store.IsBaseCell(3, 2));
  EXPECT_EQ(store.CellSpan(3, 2), QPoint(2, 1));
  EXPECT_EQ(store.BaseCell(3, 2), QPoint(1, 1));
  EXPECT_EQ(store.CellExt(2, 1), QPoint(1, 1));
  EXPECT_EQ(store.FullCell(2, 2), (TGridRect{1, 1, 3, 2}));
  EXPECT_TRUE(store.IsMergedNonBaseCell(2, 1));
  EXPECT_FALSE(store.IsMergedNonBaseCell(1, 1));
  EXPECT_TRUE(store.IsXMergedCell(3, 2));
  EXPECT_TRUE(store.IsYMergedCell(3, 2));
  EXPECT_EQ(store.Text(3, 2), "own");
  EXPECT_EQ(store.MergeCount(), 1);
  // Every cell of the block was repainted.
  EXPECT_EQ(owner.repainted.size(), 6u);
  store.SplitCells(2, 2);
  EXPECT_FALSE(store.IsMergedCell(3, 2));
  EXPECT_EQ(store.BaseCell(3, 2), QPoint(3, 2));
  EXPECT_EQ(store.Text(3, 2), "own");
  EXPECT_EQ(store.MergeCount(), 0);
  int base_col, base_row;
  EXPECT_TRUE(store.FindBaseCell(3, 2, base_col, base_row));
}

// MergeCount counts the blocks a caller sees: a merge that makes none, and a
// split of a cell that is no block, leave it as it is.
TEST_F(CellStore, DegenerateMergesAndSplitsCountNoBlock) {
  store.MergeCells(1, 1, 0, 3);
  EXPECT_FALSE(store.HasCellProperties(1, 1));
  EXPECT_EQ(store.MergeCount(), 0);
  store.MergeCells(2, 2, 2, 2);
  EXPECT_EQ(store.MergeCount(), 1);
  store.SplitCells(0, 0);
  EXPECT_EQ(store.MergeCount(), 1);
  // A block merged over another dissolves it: one block is left.
  store.MergeCells(2, 2, 3, 1);
  EXPECT_EQ(store.MergeCount(), 1);
  store.SplitCells(2, 2);
  EXPECT_EQ(store.MergeCount(), 0);
  store.MergeCells(1, 1, 1, 1);
  EXPECT_TRUE(store.IsBaseCell(1, 1));
  EXPECT_FALSE(store.IsMergedCell(1, 1));
  EXPECT_EQ(store.CellSpan(1, 1), QPoint(0, 0));
}

TEST_F(CellStore, MergeIsClippedRefusedOutsideAndSplitsOverlaps) {
  store.MergeCells(3, 6, 5, 5);  // reaches past 5 columns and 8 rows
  EXPECT_EQ(store.FullCell(3, 6), (TGridRect{3, 6, 4, 7}));
  EXPECT_FALSE(store.HasCellProperties(5, 6));
  store.MergeCells(9, 9, 2, 2);
  EXPECT_FALSE(store.HasCellProperties(9, 9));
  store.MergeCells(-1, 0, 2, 2);
  EXPECT_FALSE(store.HasCellProperties(0, 0));

  store.MergeCells(0, 0, 3, 3);
  store.MergeCells(2, 2, 2, 2);  // overlaps the first block's corner
  EXPECT_FALSE(store.IsMergedCell(0, 0));
  EXPECT_FALSE(store.IsMergedCell(1, 1));
  EXPECT_EQ(store.BaseCell(3, 3), QPoint(2, 2));
  EXPECT_EQ(store.FullCell(2, 2), (TGridRect{2, 2, 3, 3}));
}

TEST_F(CellStore, QueriesOutsideTheGridAreUnmerged) {
  for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 8}}) {
    EXPECT_TRUE(store.IsBaseCell(c, r));
    EXPECT_EQ(store.CellSpan(c, r), QPoint(0, 0));
    EXPECT_EQ(store.BaseCell(c, r), QPoint(c, r));
  }
  // Properties asked for past the counts wait in the cell's slot, unseen by
  // the queries.
  TCellProperties* past = store.GetCellProperties(7, 20);
  ASSERT_NE(past, nullptr);
  past->SetBrushColor(0xFF);
  EXPECT_EQ(store.Object(7, 20), past);
  EXPECT_FALSE(store.HasCellProperties(7, 20));
  EXPECT_FALSE(store.IsMergedCell(7, 20));
}

// What a caller was given for a cell outside the counts stays its own: a
// second such call neither frees nor reuses it, and the grid growing over
// the cell finds the properties there with the text.
TEST_F(CellStore, PropertiesHandedOutOutsideTheCountsStay) {
  TCellProperties* first = store.GetCellProperties(2, 10);
  first->SetBrushColor(0xFF);
  store.Set_Text(2, 10, "kept");
  TCellProperties* second = store.GetCellProperties(6, 12);
  second->SetBrushColor(0xAA);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->BrushColor(), 0xFFu);
  EXPECT_EQ(store.GetCellProperties(2, 10), first);
  EXPECT_FALSE(store.HasCellProperties(2, 10));

  owner.rows = 16;
  owner.cols = 8;
  store.Reserve_Rows(16);
  EXPECT_TRUE(store.HasCellProperties(2, 10));
  EXPECT_TRUE(store.HasCellProperties(6, 12));
  EXPECT_EQ(store.GetCellProperties(2, 10), first);
  EXPECT_EQ(first->BrushColor(), 0xFFu);
  EXPECT_EQ(store.Text(2, 10), "kept");

  // A negative place has one detached object, kept (with what was put on
  // it) for as long as the store.
  int alive = 0;
  {
    Cell_Store local(&owner);
    TCellProperties* left = local.GetCellProperties(-1, 3);
    left->SetGraphicObject(new Owned_Graphic(&alive));
    left->SetBrushColor(0x11);
    TCellProperties* above = local.GetCellProperties(2, -1);
    above->SetBrushColor(0x22);
    EXPECT_EQ(local.GetCellProperties(-1, 3), left);
    EXPECT_EQ(left->BrushColor(), 0x11u);
    EXPECT_FALSE(local.HasCellProperties(-1, 3));
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST_F(CellStore, PropertiesAreCreatedOnceWithTheOwnersLook) {
  TCellProperties* first = store.GetCellProperties(2, 3);
  EXPECT_EQ(first, store.GetCellProperties(2, 3));
  EXPECT_EQ(first->BrushColor(), 0x123456u);
  EXPECT_FALSE(first->WordWrap());
  EXPECT_TRUE(first->IsBaseCell());
  EXPECT_EQ(first->CellSpanX(), -1);
  EXPECT_TRUE(store.HasCellProps());
  EXPECT_EQ(store.Text(2, 3), "");
  // Plain reads never create properties.
  store.IsMergedCell(1, 1);
  store.BaseCell(1, 1);
  EXPECT_EQ(store.Object(1, 1), nullptr);
}

// Assign copies the merge state, owner cell, user value and look as plain
// stores (no repaint); the target keeps its owner grid, graphic object,
// gradient end colour and direction, calculation and paint pass.
TEST_F(CellStore, AssignCopiesTheLookButKeepsGradientAndCalculation) {
  Fake_Owner other;
  QObject control;
  TCellObjectBase graphic;
  TCellProperties source(&other, 4, 6);
  source.SetIsBaseCell(false);
  source.SetCellSpanX(2);
  source.SetCellSpanY(3);
  source.SetCellObject(77);
  source.SetGraphicObject(&graphic);
  source.SetBrushStyle(TBrushStyle::bsClear);
  source.SetBrushColor(0x0000FF);
  source.SetBrushColorTo(0x00FF00);
  source.SetFontSize(14);
  source.SetFontColor(0xFF0000);
  source.SetFontStyle(fsBold | fsItalic);
  source.SetFontName("Courier");
  source.SetBorderWidth(3);
  source.SetBorderColor(0x808080);
  source.SetAlignment(taCenter);
  source.SetVAlignment(vtaBottom);
  source.SetWordWrap(true);
  source.SetPaintID(9);
  source.SetCalcType(acSUM);
  source.SetCalcObject(&other);
  source.SetNodeLevel(2);
  source.SetEditor(edSpinEdit);
  source.SetReadOnly(true);
  source.SetGradientDirection(GradientHorizontal);
  source.SetControl(&control);

  int calc = 0;
  TCellProperties target(&owner, 1, 2);
  target.SetBrushColorTo(0x123456);
  target.SetGradientDirection(GradientVertical);
  target.SetCalcType(acAVG);
  target.SetCalcObject(&calc);
  target.SetPaintID(5);
  target.SetGraphicObject(nullptr);
  owner.repainted.clear();
  other.repainted.clear();
  target.Assign(source);

  EXPECT_FALSE(target.IsBaseCell());
  EXPECT_EQ(target.CellSpanX(), 2);
  EXPECT_EQ(target.CellSpanY(), 3);
  EXPECT_EQ(target.OwnerCol(), 4);
  EXPECT_EQ(target.OwnerRow(), 6);
  EXPECT_EQ(target.CellObject(), 77u);
  EXPECT_EQ(target.BrushStyle(), TBrushStyle::bsClear);
  EXPECT_EQ(target.BrushColor(), 0x0000FFu);
  EXPECT_EQ(target.FontSize(), 14);
  EXPECT_EQ(target.FontColor(), 0xFF0000u);
  EXPECT_EQ(target.FontStyle(), TFontStyles(fsBold | fsItalic));
  EXPECT_EQ(target.FontName(), "Courier");
  EXPECT_EQ(target.BorderWidth(), 3);
  EXPECT_EQ(target.BorderColor(), 0x808080u);
  EXPECT_EQ(target.Alignment(), taCenter);
  EXPECT_EQ(target.VAlignment(), vtaBottom);
  EXPECT_TRUE(target.WordWrap());
  EXPECT_EQ(target.NodeLevel(), 2);
  EXPECT_EQ(target.Editor(), edSpinEdit);
  EXPECT_TRUE(target.ReadOnly());
  EXPECT_EQ(target.Control(), &control);

  EXPECT_EQ(target.OwnerGrid(), &owner);
  EXPECT_EQ(target.GraphicObject(), nullptr);
  EXPECT_EQ(target.BrushColorTo(), 0x123456u);
  EXPECT_EQ(target.GradientDirection(), GradientVertical);
  EXPECT_EQ(target.CalcType(), acAVG);
  EXPECT_EQ(target.CalcObject(), &calc);
  EXPECT_EQ(target.PaintID(), 5);
  EXPECT_TRUE(owner.repainted.empty());
  EXPECT_TRUE(other.repainted.empty());
}

TEST_F(CellStore, FreeingReleasesGridOwnedGraphics) {
  int alive = 0;
  store.GetCellProperties(1, 1)->SetGraphicObject(new Owned_Graphic(&alive));
  store.GetCellProperties(2, 1)->SetGraphicObject(new Owned_Graphic(&alive));
  store.GetCellProperties(3, 1)->SetGraphicObject(new Owned_Graphic(&alive));
  EXPECT_EQ(alive, 3);
  store.FreeCellProperties(1, 1);
  EXPECT_EQ(alive, 2);
  store.SetCellProperties(2, 1, new TCellProperties(&owner, 2, 1));
  EXPECT_EQ(alive, 1);
  store.FreeCellPropertiesRange(0, 0, 4, 7);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(store.Object(2, 1), nullptr);
  {
    Cell_Store local(&owner);
    local.Reserve_Rows(owner.rows);
    local.GetCellProperties(4, 4)->SetGraphicObject(new Owned_Graphic(&alive));
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST_F(CellStore, RowsBeyondTheCountAreKeptSparsely) {
  store.Set_Text(1, owner.rows + 5, "x");
  store.Set_Text(1, 10000000, "far");
  EXPECT_EQ(store.Text(1, owner.rows + 5), "x");
  EXPECT_EQ(store.Filled_Cells(), 2u);
  store.Reserve_Rows(owner.rows + 6);
  EXPECT_EQ(store.Text(1, owner.rows + 5), "x");
  EXPECT_EQ(store.Text(1, 10000000), "far");
  store.Set_Text(1, 10000000, "");
  EXPECT_EQ(store.Filled_Cells(), 1u);
  store.Set_Text(-1, 2, "no");
  EXPECT_EQ(store.Filled_Cells(), 1u);
}

// A grid widened one column at a time (a reader meeting a wide line field by
// field) must not move a row's cells at every new column: the row's block
// grows by a share of its size, so the cells move a few dozen times for
// thousands of columns, not once per column. The block moved when the
// address of the row's first stored cell changes. Filled left to right
// (appended cells) and right to left (each cell inserted in front), in a
// store already holding rows.
TEST(CellStoreGrowth, RowWidenedColumnByColumnMovesRarely) {
  for (const bool left_to_right : {true, false}) {
    SCOPED_TRACE(left_to_right ? "left to right" : "right to left");
    constexpr int Wide = 4096;
    const int row = 50;
    Fake_Owner owner;
    owner.rows = 100;
    Cell_Store store(&owner);
    store.Reserve_Rows(owner.rows);
    for (int r = 0; r < owner.rows; ++r)
      for (int c = 0; r != row && c < owner.cols; ++c) store.Set_Text(c, r, "held");
    int moves = 0;
    const QString* block = nullptr;
    for (int i = 0; i < Wide; ++i) {
      owner.cols = i + 1;
      const int c = left_to_right ? i : Wide - 1 - i;
      store.Set_Text(c, row, QString::number(c));
      bool has_props = false;
      const QString* now = store.Stored_Text(left_to_right ? 0 : c, row, has_props);
      if (block && now != block) ++moves;
      block = now;
    }
    EXPECT_LE(moves, 40);
    for (int c = 0; c < Wide; ++c) ASSERT_EQ(store.Text(c, row), QString::number(c));
    EXPECT_EQ(store.Text(4, row + 1), "held");
  }
}

TEST_F(CellStore, RowsAndColumnsMoveWithTheirProperties) {
  for (int r = 0; r < 5; ++r) store.Set_Text(0, r, QString::number(r));
  TCellProperties* props = store.GetCellProperties(0, 1);
  store.Move_Row(1, 3);
  EXPECT_EQ(store.Text(0, 1), "2");
  EXPECT_EQ(store.Text(0, 3), "1");
  EXPECT_EQ(store.Object(0, 3), props);
  store.Move_Row(3, 1);
  EXPECT_EQ(store.Text(0, 1), "1");
  EXPECT_EQ(store.Text(0, 3), "3");
  for (int c = 0; c < 4; ++c) store.Set_Text(c, 0, QString(QChar('a' + c)));
  store.Move_Column(0, 2);
  EXPECT_EQ(store.Text(0, 0), "b");
  EXPECT_EQ(store.Text(1, 0), "c");
  EXPECT_EQ(store.Text(2, 0), "a");
  EXPECT_EQ(store.Text(3, 0), "d");
  EXPECT_EQ(store.Text(2, 1), "1");  // column 0 of row 1 moved along
}

// Properties travel with a row taken out of the store and put back elsewhere;
// a row put over one that still names properties gives those up without
// freeing them; the table slot a freed cell gave up serves the next cell with
// properties and never makes the old cell show them again.
TEST_F(CellStore, PropertiesTravelWithRowsAndFreedSlotsServeNewCells) {
  store.Set_Text(0, 1, "a");
  store.Set_Text(2, 1, "b");
  TCellProperties* p = store.GetCellProperties(2, 1);
  TCellProperties* q = store.GetCellProperties(4, 2);
  std::vector<Cell_Store::Cell_Copy> taken = store.Take_Row(1);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].props, nullptr);
  EXPECT_EQ(taken[1].props, p);
  EXPECT_EQ(store.Object(2, 1), nullptr);
  EXPECT_EQ(store.Text(0, 1), "");
  std::vector<Cell_Store::Cell_Copy> row2 = store.Take_Row(2);
  store.Put_Row(2, std::move(taken));
  store.Put_Row(5, std::move(row2));
  EXPECT_EQ(store.Text(0, 2), "a");
  EXPECT_EQ(store.Object(2, 2), p);
  EXPECT_EQ(store.Object(4, 2), nullptr);
  EXPECT_EQ(store.Object(4, 5), q);

  // Row 5's cells copied to row 6, then row 5 replaced: q now belongs to row 6 alone.
  store.Put_Row(6, store.Row_Cells(5));
  EXPECT_EQ(store.Object(4, 5), q);
  store.Put_Row(5, {});
  EXPECT_EQ(store.Object(4, 5), nullptr);
  EXPECT_EQ(store.Object(4, 6), q);

  store.FreeCellProperties(2, 2);
  EXPECT_EQ(store.Object(2, 2), nullptr);
  EXPECT_EQ(store.Text(2, 2), "b");
  TCellProperties* fresh = store.GetCellProperties(3, 3);
  EXPECT_EQ(store.Object(3, 3), fresh);
  EXPECT_EQ(store.Object(2, 2), nullptr);
  EXPECT_EQ(store.Object(4, 6), q);

  store.FreeCellPropertiesRange(0, 0, 4, 7);
  EXPECT_FALSE(store.HasCellProperties(4, 6));
  EXPECT_FALSE(store.HasCellProperties(3, 3));
  EXPECT_EQ(store.Text(0, 2), "a");
  EXPECT_EQ(store.Filled_Cells(), 2u);
}

// A detached row (a hidden row's cells) keeps its cells and properties while
// the store changes around it: the slot it gave up serves other cells
// without the detached cell showing their properties, and the store's Clear
// frees none of its own. Cells edited while it is out come back in column
// order, an emptied cell without properties is not kept, and a row put back
// over a far row replaces it.
TEST_F(CellStore, DetachedRowsKeepTheirCellsAndPropertiesUntilAttached) {
  int alive = 0;
  store.Set_Text(0, 1, "a");
  store.Set_Text(2, 1, "b");
  store.Set_Text(4, 1, "gone");
  TCellProperties* p = store.GetCellProperties(2, 1);
  p->SetGraphicObject(new Owned_Graphic(&alive));
  Cell_Store::Detached_Row row = store.Detach_Row(1);
  EXPECT_EQ(store.Text(0, 1), "");
  EXPECT_FALSE(store.HasCellProperties(2, 1));
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row.Props(row.Find(2)), p);
  EXPECT_EQ(row.Props(row.Find(0)), nullptr);
  EXPECT_EQ(row.Find(3), Cell_Store::Detached_Row::npos);

  // The freed slot goes to another cell; the detached cell keeps p.
  TCellProperties* other = store.GetCellProperties(3, 3);
  EXPECT_EQ(row.Props(row.Find(2)), p);
  EXPECT_EQ(store.Object(3, 3), other);

  // Edits while out: a new cell between, one with new properties, one emptied.
  row.Set_Text(row.Add(1), "new");
  const size_t added = row.Add(3);
  TCellProperties* q = new TCellProperties(nullptr, 3, 1);
  row.Set_Props(added, q);
  row.Set_Text(row.Find(4), QString());
  EXPECT_EQ(row.Col(1), 1);
  EXPECT_EQ(row.Col(3), 3);

  store.Set_Text(0, 20, "far");
  store.Attach_Row(20, std::move(row));
  EXPECT_EQ(store.Text(0, 20), "a");
  EXPECT_EQ(store.Text(1, 20), "new");
  EXPECT_EQ(store.Text(2, 20), "b");
  EXPECT_EQ(store.Object(2, 20), p);
  EXPECT_EQ(store.Object(3, 20), q);
  EXPECT_EQ(store.Object(3, 3), other);
  EXPECT_FALSE(store.HasCellProperties(4, 20));
  EXPECT_EQ(store.Row_Cells(20).size(), 4u);  // columns 0 to 3: the emptied cell is gone

  // Back and forth through a dense row, then freed while out.
  store.Reserve_Rows(21);
  Cell_Store::Detached_Row again = store.Detach_Row(20);
  store.Clear();
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(again.Props(again.Find(2)), p);
  again.Free_Properties();
  EXPECT_EQ(alive, 0);
  again.Clear();
  EXPECT_TRUE(again.empty());
}

// A row without properties goes back without its cells being read again,
// unless it changed while out: an emptied cell, a cell added and left empty
// and columns mapped below zero are still not kept.
TEST_F(CellStore, RowsWithoutPropertiesChangedWhileOutAreCheckedWhenAttached) {
  store.Reserve_Rows(4);
  for (int c = 0; c < 3; ++c) store.Set_Text(c, 1, QString("c%1").arg(c));
  Cell_Store::Detached_Row untouched = store.Detach_Row(1);
  store.Attach_Row(2, std::move(untouched));
  EXPECT_EQ(store.Row_Cells(2).size(), 3u);
  EXPECT_EQ(store.Text(2, 2), "c2");
  EXPECT_FALSE(store.HasCellProperties(0, 2));

  Cell_Store::Detached_Row emptied = store.Detach_Row(2);
  emptied.Set_Text(emptied.Find(1), QString());
  emptied.Add(5);
  store.Attach_Row(1, std::move(emptied));
  ASSERT_EQ(store.Row_Cells(1).size(), 2u);
  EXPECT_EQ(store.Text(2, 1), "c2");

  Cell_Store::Detached_Row mapped = store.Detach_Row(1);
  mapped.Map_Columns([](int col) { return col - 1; });  // column 0 falls off
  store.Attach_Row(3, std::move(mapped));
  ASSERT_EQ(store.Row_Cells(3).size(), 1u);
  EXPECT_EQ(store.Text(1, 3), "c2");
}

// A row knows whether its cells may hold properties without its block being
// read; that knowledge must follow the row through every kind of move, or a
// moved cell would lose its properties to a row that had none.
TEST_F(CellStore, PropertiesFollowRowsThroughEveryMove) {
  for (int r = 0; r < 8; ++r) store.Set_Text(1, r, QString::number(r));
  TCellProperties* p = store.GetCellProperties(1, 2);
  store.Swap_Rows(2, 5);
  EXPECT_EQ(store.Object(1, 5), p);
  EXPECT_EQ(store.Object(1, 2), nullptr);
  store.Permute_Rows(4, {7, 6, 5, 4});  // row 5 goes to 6
  EXPECT_EQ(store.Object(1, 6), p);
  EXPECT_EQ(store.Text(1, 6), "2");
  store.Insert_Rows(1, 2);
  EXPECT_EQ(store.Object(1, 8), p);
  store.Delete_Rows(0, 3);
  EXPECT_EQ(store.Object(1, 5), p);
  EXPECT_EQ(store.Text(1, 5), "2");
  for (int r = 0; r < 8; ++r) {
    if (r != 5) {
      EXPECT_EQ(store.Object(1, r), nullptr) << r;
    }
  }

  // A row written beyond the row vector keeps its properties when the grid grows over it.
  owner.rows = 20;
  TCellProperties* far = store.GetCellProperties(3, 15);
  store.Reserve_Rows(20);
  EXPECT_EQ(store.Object(3, 15), far);
  // A row emptied and refilled forgets nothing it still holds.
  store.FreeCellProperties(1, 5);
  EXPECT_EQ(store.Object(1, 5), nullptr);
  TCellProperties* again = store.GetCellProperties(0, 5);
  EXPECT_EQ(store.Object(0, 5), again);
  EXPECT_EQ(store.Text(1, 5), "2");
}

TEST_F(CellStore, SpanComparisons) {
  EXPECT_FALSE(store.ColSpanIdentical(1, 2));
  store.MergeCells(1, 2, 2, 1);
  EXPECT_TRUE(store.ColSpanIdentical(1, 2));
  store.MergeCells(2, 4, 2, 1);  // only column 2 of the pair merged in row 4
  EXPECT_FALSE(store.ColSpanIdentical(1, 2));

  EXPECT_FALSE(store.RowSpanIdentical(5, 6));
  store.MergeCells(0, 5, 1, 2);
  EXPECT_TRUE(store.RowSpanIdentical(5, 6));
  EXPECT_EQ(store.MinRowSpan(5), 1);
  EXPECT_EQ(store.MaxRowSpan(5), 1);
  EXPECT_EQ(store.MinRowSpan(0), owner.rows);
  EXPECT_EQ(store.MaxRowSpan(0), 0);
}

}  // namespace

// Only cells holding properties are listed, in row order, within the limits;
// rows kept beyond the grid's count count like the others.
TEST_F(CellStore, CellsWithPropertiesWithinLimits) {
  store.GetCellProperties(3, 2);
  store.GetCellProperties(1, 1);
  store.Set_Text(2, 2, "text only");
  store.GetCellProperties(4, 7);
  store.Set_Object(1, 20, new TCellProperties(&owner, 1, 20));
  using Cells = std::vector<QPoint>;
  EXPECT_EQ(store.Cells_With_Properties(4, 8), (Cells{{1, 1}, {3, 2}}));
  EXPECT_EQ(store.Cells_With_Properties(5, 100), (Cells{{1, 1}, {3, 2}, {4, 7}, {1, 20}}));
  EXPECT_EQ(store.Cells_With_Properties(5, 20), (Cells{{1, 1}, {3, 2}, {4, 7}}));
  EXPECT_TRUE(store.Cells_With_Properties(0, 8).empty());
  EXPECT_TRUE(store.Cells_With_Properties(5, -1).empty());
}

// The walk with its reads ahead must give what Object gives row by row:
// rows of texts, rows whose properties lie in other columns, empty rows and
// rows far out, over more rows than it reads ahead; a visit that gives a row
// properties (growing the properties table under the walk) finds them later.
TEST(CellStoreWalk, VisitPropertiesAgreesWithObjectRowByRow) {
  Fake_Owner owner;
  owner.rows = 300;
  Cell_Store store(&owner);
  store.Reserve_Rows(200);
  for (int r = 0; r < 200; ++r) {
    if (r % 5 == 0) continue;  // empty
    store.Set_Text(1, r, QString::number(r));
    if (r % 3 == 0) store.GetCellProperties(0, r)->SetNodeLevel(r);
    if (r % 7 == 0) store.GetCellProperties(2, r);
  }
  store.GetCellProperties(0, 250)->SetNodeLevel(250);  // a far row
  std::vector<TCellProperties*> seen;
  store.Visit_Properties(0, 0, 260, [&](int r, TCellProperties* props) {
    EXPECT_EQ(int(seen.size()), r);
    seen.push_back(props);
    // Every eleventh row without properties gets them now.
    if (!props && r % 11 == 0 && r < 200) store.GetCellProperties(0, r)->SetNodeLevel(-r);
  });
  ASSERT_EQ(seen.size(), 261u);
  for (int r = 0; r <= 260; ++r) {
    SCOPED_TRACE(r);
    const TCellProperties* now = store.Object(0, r);
    if (seen[size_t(r)]) {
      EXPECT_EQ(seen[size_t(r)], now);
      EXPECT_EQ(now->NodeLevel(), r);
    } else if (r % 11 == 0 && r < 200) {
      ASSERT_NE(now, nullptr);
      EXPECT_EQ(now->NodeLevel(), -r);
    } else {
      EXPECT_EQ(now, nullptr);
    }
  }
  int walked = 0;
  store.Visit_Properties(0, 0, 260, [&](int r, TCellProperties* props) {
    EXPECT_EQ(props, store.Object(0, r));
    ++walked;
  });
  EXPECT_EQ(walked, 261);
}
