// The two forms of a stored row (a text per column, or cells with their
// columns and properties) must behave as one: every store operation is
// checked against a plain map of texts and properties, on rows of both forms
// and on rows turning from one into the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "grid/store/cell_store.h"

namespace {

class Fixed_Owner : public Cell_Store_Owner {
 public:
  int cols = 6;
  int rows = 12;
  int TotalColCount() const override { return cols; }
  int Store_Row_Count() const override { return rows; }
  bool WordWrap() const override { return false; }
  void Initial_Cell_Look(int, int, TCellProperties&) override {}
  void RepaintCell(int, int) override {}
};

// What the store should hold: texts and properties by (row, column).
struct Expected {
  std::map<std::pair<int, int>, QString> texts;
  std::map<std::pair<int, int>, TCellProperties*> props;

  size_t Cells() const {
    size_t count = texts.size();
    for (const auto& [at, p] : props) count += !texts.count(at);
    return count;
  }
  // Every row goes to where(row), every column to where(column); those
  // mapped to -1 are dropped.
  template <typename Where>
  void Map_Rows(Where where) {
    auto move = [&](auto& cells) {
      std::remove_reference_t<decltype(cells)> moved;
      for (auto& [at, value] : cells)
        if (const int r = where(at.first); r >= 0) moved[{r, at.second}] = value;
      cells = std::move(moved);
    };
    move(texts);
    move(props);
  }
  template <typename Where>
  void Map_Cols(Where where) {
    auto move = [&](auto& cells) {
      std::remove_reference_t<decltype(cells)> moved;
      for (auto& [at, value] : cells)
        if (const int c = where(at.second); c >= 0) moved[{at.first, c}] = value;
      cells = std::move(moved);
    };
    move(texts);
    move(props);
  }
};

void Expect_Same(const Cell_Store& store, const Expected& expected, int max_row, int max_col, const char* step) {
  SCOPED_TRACE(step);
  for (int r = 0; r <= max_row; ++r)
    for (int c = 0; c <= max_col; ++c) {
      const auto at = std::make_pair(r, c);
      const auto text = expected.texts.find(at);
      ASSERT_EQ(store.Text(c, r), text == expected.texts.end() ? QString() : text->second) << c << "," << r;
      const auto props = expected.props.find(at);
      ASSERT_EQ(store.Object(c, r), props == expected.props.end() ? nullptr : props->second) << c << "," << r;
    }
  ASSERT_EQ(store.Filled_Cells(), expected.Cells());
  // A row's walk meets its filled cells in column order, texts unchanged.
  for (int r = 0; r <= max_row; ++r) {
    std::vector<std::pair<int, QString>> seen, wanted;
    store.Visit_Row(r, [&](int c, const QString& text, bool has_props) {
      seen.emplace_back(c, text);
      EXPECT_EQ(has_props, expected.props.count({r, c}) == 1);
    });
    for (const auto& [at, text] : expected.texts)
      if (at.first == r) wanted.emplace_back(at.second, text);
    for (const auto& [at, p] : expected.props)
      if (at.first == r && !expected.texts.count(at)) wanted.emplace_back(at.second, QString());
    std::sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(seen, wanted) << "row " << r;
  }
}

// Random operations on a store of 12 rows x 6 columns (cells written a
// little past both, and now and then far out), each checked against the
// expected map. Rows go through both forms many times over.
TEST(CellStoreRows, EveryOperationKeepsTextsAndPropertiesOnBothRowForms) {
  Fixed_Owner owner;
  Cell_Store store(&owner);
  store.Reserve_Rows(owner.rows);
  Expected expected;
  std::mt19937 random(97);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  const QString words[] = {"a", "meter 17", "2026-01-02", "x", QString(400, QChar('w')), "OK"};
  auto word = [&] { return words[pick(6)] + QString::number(pick(100)); };
  const int Max_Row = 16, Max_Col = 9;

  for (int step = 0; step < 4000; ++step) {
    const int op = pick(16);
    const int r = pick(owner.rows), c = pick(owner.cols + 2);
    switch (op) {
      case 0:
      case 1:
      case 2: {  // texts, the bulk
        const QString text = word();
        store.Set_Text(c, r, text);
        expected.texts[{r, c}] = text;
        break;
      }
      case 3: {  // emptied texts, the last of a row among them
        store.Set_Text(c, r, QString());
        expected.texts.erase({r, c});
        break;
      }
      case 4: {  // properties on a text cell or an empty one
        if (c >= owner.cols) break;
        TCellProperties* p = store.GetCellProperties(c, r);
        if (expected.props.count({r, c})) ASSERT_EQ(p, (expected.props[{r, c}]));
        expected.props[{r, c}] = p;
        break;
      }
      case 5: {
        store.FreeCellProperties(c, r);
        expected.props.erase({r, c});
        break;
      }
      case 6: {  // a cell far past the columns, and one past the rows
        const int far_col = 30 + pick(3), far_row = owner.rows + 2;
        const QString text = word();
        store.Set_Text(far_col, r, text);
        expected.texts[{r, far_col}] = text;
        store.Set_Text(c, far_row, text);
        expected.texts[{far_row, c}] = text;
        // Kept out of the checked rectangle: dropped again at once.
        store.Set_Text(far_col, r, QString());
        expected.texts.erase({r, far_col});
        break;
      }
      case 7: {
        const int to = pick(owner.rows);
        store.Move_Row(r, to);
        expected.Map_Rows([&](int row) {
          if (row == r) return to;
          if (r < to && row > r && row <= to) return row - 1;
          if (to < r && row >= to && row < r) return row + 1;
          return row;
        });
        break;
      }
      case 8: {
        const int other = pick(owner.rows);
        store.Swap_Rows(r, other);
        expected.Map_Rows([&](int row) { return row == r ? other : row == other ? r : row; });
        break;
      }
      case 9: {  // a sort's reordering of some rows
        const int first = pick(4), count = 2 + pick(owner.rows - first - 1);
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), first);
        std::shuffle(order.begin(), order.end(), random);
        store.Permute_Rows(first, order);
        std::vector<int> where(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) where[size_t(order[size_t(k)] - first)] = first + k;
        expected.Map_Rows(
            [&](int row) { return row >= first && row < first + count ? where[size_t(row - first)] : row; });
        break;
      }
      case 10: {  // rows inserted, then as many deleted (frees their properties)
        const int count = 1 + pick(2);
        store.Insert_Rows(r, count);
        expected.Map_Rows([&](int row) { return row >= r ? row + count : row; });
        const int at = pick(owner.rows);
        store.Delete_Rows(at, count);
        expected.Map_Rows([&](int row) { return row < at ? row : row < at + count ? -1 : row - count; });
        break;
      }
      case 11: {
        const int to = pick(owner.cols);
        store.Move_Column(c, to);
        expected.Map_Cols([&](int col) {
          if (col == c) return to;
          if (c < to && col > c && col <= to) return col - 1;
          if (to < c && col >= to && col < c) return col + 1;
          return col;
        });
        break;
      }
      case 12: {
        const int other = pick(owner.cols);
        store.Swap_Columns(c, other);
        expected.Map_Cols([&](int col) { return col == c ? other : col == other ? c : col; });
        break;
      }
      case 13: {  // a column inserted, then one deleted (frees its properties)
        store.Insert_Columns(c, 1);
        expected.Map_Cols([&](int col) { return col >= c ? col + 1 : col; });
        const int at = pick(owner.cols + 1);
        store.Delete_Columns(at, 1);
        expected.Map_Cols([&](int col) { return col < at ? col : col == at ? -1 : col - 1; });
        break;
      }
      case 14: {  // a row hidden and shown, edited while out
        Cell_Store::Detached_Row row = store.Detach_Row(r);
        ASSERT_EQ(store.Text(c, r), QString());
        const int edit = pick(4);
        if (edit == 0) {
          const QString text = word();
          row.Set_Text(row.Add(c), text);
          expected.texts[{r, c}] = text;
        } else if (edit == 1) {
          if (const size_t cell = row.Find(c); cell != Cell_Store::Detached_Row::npos) {
            row.Set_Text(cell, QString());
            expected.texts.erase({r, c});
          }
        } else if (edit == 2 && !expected.props.count({r, c})) {
          auto* p = new TCellProperties(nullptr, c, r);
          const size_t cell = row.Find(c) != Cell_Store::Detached_Row::npos ? row.Find(c) : row.Add(c);
          row.Set_Props(cell, p);
          ASSERT_EQ(row.Props(row.Find(c) != Cell_Store::Detached_Row::npos ? row.Find(c) : row.Add(c)), p);
          expected.props[{r, c}] = p;
        }
        store.Attach_Row(r, std::move(row));
        break;
      }
      default: {  // a row taken out and put back elsewhere
        const int to = pick(owner.rows);
        if (to == r) break;
        std::vector<Cell_Store::Cell_Copy> cells = store.Take_Row(r);
        // The row put over gives up its properties without freeing them:
        // they are freed here, as its caller would have.
        for (Cell_Store::Cell_Copy& cell : store.Take_Row(to)) delete cell.props;
        store.Put_Row(to, std::move(cells));
        expected.Map_Rows([&](int row) { return row == r ? to : row == to ? -1 : row; });
        break;
      }
    }
    Expect_Same(store, expected, Max_Row, Max_Col, "after a step");
    if (HasFatalFailure()) {
      ADD_FAILURE() << "step " << step << ", operation " << op;
      return;
    }
  }
  store.Clear();
  EXPECT_EQ(store.Filled_Cells(), 0u);
  for (int r = 0; r <= Max_Row; ++r) EXPECT_EQ(store.Text(0, r), QString());
}

// A row of texts becomes a row of cells when a cell needs properties: the
// texts stay where they were, and the properties land on the asked cell,
// whether it held a text or not; the row's block is then the cells' own.
TEST(CellStoreRows, PropertiesTurnATextsRowIntoCells) {
  struct Case {
    const char* name;
    int col;  // where the properties go
  };
  for (const Case& test : {Case{"on a text", 2}, Case{"between texts", 1}, Case{"after the last text", 5}}) {
    SCOPED_TRACE(test.name);
    Fixed_Owner owner;
    Cell_Store store(&owner);
    store.Reserve_Rows(owner.rows);
    for (int c : {0, 2, 3}) store.Set_Text(c, 4, QString("t%1").arg(c));
    TCellProperties* p = store.GetCellProperties(test.col, 4);
    EXPECT_EQ(store.Object(test.col, 4), p);
    EXPECT_TRUE(store.HasCellProperties(test.col, 4));
    for (int c : {0, 2, 3}) EXPECT_EQ(store.Text(c, 4), QString("t%1").arg(c));
    EXPECT_EQ(store.Filled_Cells(), test.col == 2 ? 3u : 4u);
    bool has_props = false;
    store.Stored_Text(test.col, 4, has_props);
    EXPECT_TRUE(has_props);
    // Texts written afterwards go into the cells row.
    store.Set_Text(4, 4, "later");
    EXPECT_EQ(store.Text(4, 4), "later");
    EXPECT_EQ(store.Object(test.col, 4), p);
  }
}

// A hidden texts row answers by column; a cell's properties given while out
// make it a cells row whose cell indices are its own; an emptied end is not
// kept when it comes back, and a row emptied whole holds nothing.
TEST(CellStoreRows, HiddenTextsRowsEditedWhileOut) {
  Fixed_Owner owner;
  Cell_Store store(&owner);
  store.Reserve_Rows(owner.rows);
  for (int c = 0; c < 4; ++c) store.Set_Text(c, 1, QString("c%1").arg(c));
  store.Set_Text(2, 2, "only");

  Cell_Store::Detached_Row one = store.Detach_Row(1);
  EXPECT_EQ(store.Filled_Cells(), 1u);
  EXPECT_EQ(one.Text(one.Find(3)), "c3");
  EXPECT_EQ(one.Find(4), Cell_Store::Detached_Row::npos);
  EXPECT_EQ(one.Props(one.Find(0)), nullptr);
  one.Set_Text(one.Find(3), QString());  // the last text emptied
  one.Set_Text(one.Add(5), "new");       // a column within the row's room
  auto* p = new TCellProperties(nullptr, 1, 1);
  one.Set_Props(one.Find(1), p);  // the row becomes cells
  EXPECT_EQ(one.Props(one.Find(1)), p);
  EXPECT_EQ(one.Text(one.Find(1)), "c1");
  EXPECT_EQ(one.Text(one.Find(5)), "new");
  store.Attach_Row(1, std::move(one));
  EXPECT_EQ(store.Object(1, 1), p);
  EXPECT_EQ(store.Text(3, 1), QString());
  EXPECT_EQ(store.Text(5, 1), "new");
  EXPECT_EQ(store.Filled_Cells(), 5u);  // c0, c1 (with p), c2, new, only

  Cell_Store::Detached_Row two = store.Detach_Row(2);
  two.Clear_Texts();
  store.Attach_Row(2, std::move(two));
  EXPECT_EQ(store.Filled_Cells(), 4u);
  bool has_props = true;
  EXPECT_EQ(store.Stored_Text(2, 2, has_props), nullptr);
  EXPECT_FALSE(has_props);

  // A column far past the row's room is added as a cell.
  Cell_Store::Detached_Row three = store.Detach_Row(1);
  three.Set_Text(three.Add(50), "far");
  store.Attach_Row(1, std::move(three));
  EXPECT_EQ(store.Text(50, 1), "far");
  EXPECT_EQ(store.Object(1, 1), p);
}

// Filled rows share heap chunks. A hidden row keeps its block, and with it
// its chunk, after the rows beside it are freed and after its store is gone;
// it goes into another store whole and may change there; the chunks go with
// the last rows that used them.
TEST(CellStoreRows, HiddenRowsOutliveTheRowsAndTheStoreBesideThem) {
  const size_t chunks_before = Row_Block_Pool::Chunks_In_Use();
  Fixed_Owner owner;
  owner.rows = 1000;
  const auto text = [](int c, int r) { return QString("r%1c%2").arg(r).arg(c); };
  std::vector<std::pair<int, Cell_Store::Detached_Row>> hidden;
  {
    Cell_Store store(&owner);
    store.Reserve_Rows(owner.rows);
    for (int r = 0; r < owner.rows; ++r)
      for (int c = 0; c < owner.cols; ++c) store.Set_Text(c, r, text(c, r));
    EXPECT_GT(Row_Block_Pool::Chunks_In_Use(), chunks_before);
    for (const int r : {0, 1, 500, 998}) hidden.emplace_back(r, store.Detach_Row(r));
    // Rows around the hidden ones freed, moved, widened and made cells.
    store.Delete_Rows(2, 400);
    store.Swap_Rows(3, 500);
    store.Set_Text(owner.cols + 1, 4, "wider");
    store.SetCellProperties(0, 5, new TCellProperties(nullptr, 1, 1));
    EXPECT_EQ(store.Text(0, 3), text(0, 900));
    EXPECT_EQ(store.Text(owner.cols + 1, 4), "wider");
    EXPECT_EQ(store.Text(1, 4), text(1, 404));
  }
  EXPECT_GT(Row_Block_Pool::Chunks_In_Use(), chunks_before);
  for (const auto& [r, row] : hidden)
    for (int c = 0; c < owner.cols; ++c) EXPECT_EQ(row.Text(row.Find(c)), text(c, r));
  {
    Cell_Store other(&owner);
    other.Reserve_Rows(10);
    other.Attach_Row(0, std::move(hidden[2].second));
    other.Attach_Row(1, std::move(hidden[3].second));
    other.Set_Text(owner.cols + 2, 0, "past the room");
    other.SetCellProperties(1, 1, new TCellProperties(nullptr, 1, 1));
    EXPECT_EQ(other.Text(5, 0), text(5, 500));
    EXPECT_EQ(other.Text(owner.cols + 2, 0), "past the room");
    EXPECT_EQ(other.Text(1, 1), text(1, 998));
    EXPECT_NE(other.Object(1, 1), nullptr);
  }
  hidden.clear();
  EXPECT_EQ(Row_Block_Pool::Chunks_In_Use(), chunks_before);
}

// Texts of any length, and the empty text, which is no cell: writing it
// over a row's last text shortens the row, over its only text frees it.
TEST(CellStoreRows, LongAndEmptyTexts) {
  Fixed_Owner owner;
  Cell_Store store(&owner);
  store.Reserve_Rows(owner.rows);
  const QString long_text(1 << 20, QChar(0x00E9));
  store.Set_Text(0, 3, long_text);
  store.Set_Text(5, 3, "end");
  EXPECT_EQ(store.Text(0, 3), long_text);
  EXPECT_EQ(store.Text(0, 3).constData(), long_text.constData());  // shared, not copied
  store.Set_Text(5, 3, QString(""));
  EXPECT_EQ(store.Filled_Cells(), 1u);
  std::vector<int> cols;
  store.Visit_Row(3, [&](int c, const QString&, bool) { cols.push_back(c); });
  EXPECT_EQ(cols, std::vector<int>{0});
  store.Set_Text(0, 3, QString());
  EXPECT_EQ(store.Filled_Cells(), 0u);
  EXPECT_TRUE(store.Row_Cells(3).empty());
  // An empty text never makes a cell, in either form of row.
  store.Set_Text(2, 4, QString(""));
  store.Set_Text(1, 5, "t");
  store.GetCellProperties(1, 5);
  store.Set_Text(3, 5, QString(""));
  EXPECT_EQ(store.Filled_Cells(), 1u);
}

// A row widened by one column at a time within the grid's columns (the
// columns growing with it) moves its texts a few dozen times, not at every
// column; a cell written far past the columns does not widen a texts row to
// it.
TEST(CellStoreRows, TextsRowsWidenByShares) {
  Fixed_Owner owner;
  Cell_Store store(&owner);
  store.Reserve_Rows(owner.rows);
  int moves = 0;
  const QString* block = nullptr;
  for (int c = 0; c < 2000; ++c) {
    owner.cols = c + 1;
    store.Set_Text(c, 0, "x");
    bool has_props;
    const QString* now = store.Stored_Text(0, 0, has_props);
    moves += block && now != block;
    block = now;
  }
  EXPECT_LE(moves, 25);
  owner.cols = 6;
  store.Set_Text(0, 1, "near");
  store.Set_Text(1000000, 1, "far");
  EXPECT_EQ(store.Text(1000000, 1), "far");
  EXPECT_EQ(store.Text(0, 1), "near");
  std::vector<int> cols;
  store.Visit_Row(1, [&](int c, const QString&, bool) { cols.push_back(c); });
  EXPECT_EQ(cols, (std::vector<int>{0, 1000000}));
}

}  // namespace
