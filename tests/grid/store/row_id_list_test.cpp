#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "grid/rowids/row_id_list.h"

namespace {

// The same list kept whole, entry by entry, as the per-row lists are.
struct Dense {
  std::vector<int> v;
  int At(int r) const { return r < int(v.size()) ? v[size_t(r)] : 0; }
  void Set(int r, int value) {
    if (r >= int(v.size())) v.resize(size_t(r) + 1, 0);
    v[size_t(r)] = value;
  }
  void Insert(int at, int count) {
    if (at < int(v.size())) v.insert(v.begin() + at, size_t(count), 0);
  }
  void Drop(const std::vector<int>& removed) {
    std::vector<int> kept;
    for (int r = 0; r < int(v.size()); ++r)
      if (!std::binary_search(removed.begin(), removed.end(), r)) kept.push_back(v[size_t(r)]);
    v = kept;
  }
  void Move(int first, const std::vector<int>& new_real) {
    std::vector<std::pair<int, int>> moved;
    for (int i = 0; i < int(new_real.size()); ++i)
      if (const int value = At(first + i); value != 0) {
        Set(first + i, 0);
        if (new_real[size_t(i)] >= 0) moved.emplace_back(first + new_real[size_t(i)], value);
      }
    for (const auto& [to, value] : moved) Set(to, value);
  }
};

void Expect_Same(const Row_Id_List& list, const Dense& dense, int step) {
  const int end = std::max(list.Count(), int(dense.v.size())) + 2;
  for (int r = 0; r < end; ++r)
    ASSERT_EQ(r < list.Count() ? list.GetInteger(r) : 0, dense.At(r)) << "row " << r << " after step " << step;
  // Nothing stored below the first identity or past the last.
  if (list.Count() > 0) {
    EXPECT_NE(list.GetInteger(list.First()), 0) << step;
    EXPECT_NE(list.GetInteger(list.Count() - 1), 0) << step;
  }
}

// Rows given identities far down and near the top, with rows put in, taken
// out and moved among and above them, read as the whole list does.
TEST(RowIdList, FollowsEveryRowOperationAsTheWholeListDoes) {
  std::mt19937 random(7);
  Row_Id_List list;
  Dense dense;
  int next_id = 0;
  for (int step = 0; step < 4000; ++step) {
    const int rows = 300;
    const auto any_row = [&] { return int(random() % rows); };
    switch (random() % 6) {
      case 0:
      case 1: {
        // Mostly far down, as a cut row past the end is.
        const int r = random() % 3 ? rows - 1 - int(random() % 20) : any_row();
        const int value = random() % 6 ? ++next_id : 0;
        list.SetInteger(r, value);
        dense.Set(r, value);
        break;
      }
      case 2: {
        const int at = any_row(), count = 1 + int(random() % 3);
        list.Insert_Empty(at, count);
        dense.Insert(at, count);
        break;
      }
      case 3: {
        std::vector<int> removed;
        for (int k = int(random() % 4); k >= 0; --k) removed.push_back(any_row());
        std::sort(removed.begin(), removed.end());
        removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
        list.Drop(removed);
        dense.Drop(removed);
        break;
      }
      case 4: {
        // Rows that stood together move past their neighbours: the window
        // turns, here as the general move does it. Windows reach over the
        // stored entries' ends and lie below or past them too.
        const int size = 2 + int(random() % 40);
        int first = any_row();
        // A third start or end at a stored end: an empty entry turned
        // there must go.
        if (list.Count() > 0 && random() % 3 == 0)
          first = random() % 2 == 0 ? list.First() : std::max(0, list.Count() - size);
        const int middle = 1 + int(random() % unsigned(size - 1));
        std::vector<int> order(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) order[size_t(i)] = i < middle ? i + (size - middle) : i - middle;
        list.Rotate(first, first + middle, first + size);
        dense.Move(first, order);
        break;
      }
      default: {
        // A window whose rows change places, some leaving.
        const int first = any_row(), size = 1 + int(random() % 12);
        std::vector<int> order(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), random);
        if (random() % 4 == 0) order[random() % size_t(size)] = -1;
        list.Move(first, order);
        dense.Move(first, order);
        break;
      }
    }
    Expect_Same(list, dense, step);
    if (HasFatalFailure()) return;
  }
}

TEST(RowIdList, AFarRowStoresOneEntryAndReadsPastTheEndAreRefused) {
  Row_Id_List list;
  list.SetInteger(999999, 5);
  EXPECT_EQ(list.Count(), 1000000);
  EXPECT_EQ(list.First(), 999999);
  EXPECT_EQ(list.GetInteger(10), 0);
  list.Insert_Empty(3, 2);
  EXPECT_EQ(list.GetInteger(1000001), 5);
  list.Drop({0, 1});
  EXPECT_EQ(list.GetInteger(999999), 5);
  EXPECT_THROW(list.GetInteger(1000000), std::out_of_range);
  EXPECT_THROW(list.GetInteger(-1), std::out_of_range);
  list.SetInteger(999999, 0);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
