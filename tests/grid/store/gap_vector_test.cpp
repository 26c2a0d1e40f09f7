// The rows' vector keeps the order, the values and the ownership a
// std::vector keeps through any mix of insertions, erasures, resizes and
// contiguous views anywhere, and takes rows out or puts them in one after
// another by moving only the rows between them.
#include "grid/memory/gap_vector.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// A move-only value that counts the values alive and the moves made.
struct Counted {
  static inline int alive = 0;
  static inline long moves = 0;
  std::unique_ptr<int> value;
  Counted() = default;
  explicit Counted(int v) : value(std::make_unique<int>(v)) { ++alive; }
  Counted(Counted&& other) noexcept : value(std::move(other.value)) { ++moves; }
  Counted& operator=(Counted&& other) noexcept {
    if (value && value != other.value) --alive;
    value = std::move(other.value);
    ++moves;
    return *this;
  }
  ~Counted() {
    if (value) --alive;
  }
  int Get() const { return value ? *value : -1; }
};

TEST(GapVector, KeepsWhatAStdVectorKeepsThroughRandomEdits) {
  std::mt19937 random(156);
  for (int run = 0; run < 20; ++run) {
    Counted::alive = 0;
    {
      grid_memory::Gap_Vector<Counted> rows;
      std::vector<int> model;
      int next = 0;
      for (int step = 0; step < 400; ++step) {
        const int kind = int(random() % 7);
        const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
        const size_t count = 1 + random() % 7;
        if (kind <= 1) {
          // Insertions of empty values, then filled, anywhere.
          rows.insert(at, count);
          for (size_t i = 0; i < count; ++i) rows[at + i] = Counted(next + int(i));
          model.insert(model.begin() + long(at), count, 0);
          for (size_t i = 0; i < count; ++i) model[at + i] = next++;
        } else if (kind <= 3 && !model.empty()) {
          const size_t from = random() % model.size();
          const size_t n = std::min(count, model.size() - from);
          rows.erase(from, n);
          model.erase(model.begin() + long(from), model.begin() + long(from + n));
        } else if (kind == 4) {
          const size_t size = random() % (model.size() + 10);
          rows.resize(size);
          model.resize(size, -1);
        } else if (kind == 5 && !model.empty()) {
          // A block for work that needs a pointer: the values stay put and
          // a rotation through it lands in every later read.
          const size_t from = random() % model.size();
          const size_t n = std::min(count * 3, model.size() - from);
          Counted* block = rows.Contiguous(from, n);
          for (size_t i = 0; i < n; ++i) ASSERT_EQ(block[i].Get(), model[from + i]) << "step " << step;
          std::rotate(block, block + 1, block + n);
          std::rotate(model.begin() + long(from), model.begin() + long(from) + 1, model.begin() + long(from + n));
        } else if (kind == 6 && !model.empty() && random() % 2 == 0) {
          // One value moved up or down, across the gap or not.
          const size_t from = random() % model.size(), to = random() % model.size();
          rows.Move_One(from, to);
          const int moved = model[from];
          model.erase(model.begin() + long(from));
          model.insert(model.begin() + long(to), moved);
        } else if (random() % 10 == 0) {
          rows.clear();
          model.clear();
        }
        ASSERT_EQ(rows.size(), model.size());
        for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(rows[i].Get(), model[i]) << "step " << step;
        // Each value in the model lives once; every erased one is gone.
        int filled = 0;
        for (int v : model) filled += v >= 0 ? 1 : 0;
        ASSERT_EQ(Counted::alive, filled) << "step " << step;
        // A walk steps over the room between the values.
        std::vector<int> walked;
        for (const Counted& row : rows) walked.push_back(row.Get());
        ASSERT_EQ(walked, model) << "step " << step;
      }
    }
    EXPECT_EQ(Counted::alive, 0);
  }
}

TEST(GapVector, EditsOneAfterAnotherMoveOnlyTheValuesBetweenThem) {
  // Every Step-th value taken out going down from the middle (as single
  // hides down a grid), then put back going up: each edit moves the values
  // between it and the last one, a std::vector half of them.
  constexpr int N = 100000, Step = 100, Edits = 200;
  grid_memory::Gap_Vector<Counted> rows;
  rows.resize(N);
  for (int i = 0; i < N; ++i) rows[size_t(i)] = Counted(i);
  const auto place = [](int k) { return size_t(N / 2 + k * (Step - 1)); };
  Counted::moves = 0;
  for (int k = 0; k < Edits; ++k) rows.erase(place(k), 1);
  EXPECT_LT(Counted::moves, long(Edits) * (Step + 2));
  EXPECT_EQ(rows.size(), size_t(N - Edits));
  EXPECT_EQ(rows[place(1)].Get(), N / 2 + Step + 1);
  Counted::moves = 0;
  for (int k = Edits - 1; k >= 0; --k) {
    rows.insert(place(k), 1);
    rows[place(k)] = Counted(N / 2 + k * Step);
  }
  EXPECT_LT(Counted::moves, long(Edits) * (Step + 2));
  ASSERT_EQ(rows.size(), size_t(N));
  for (int i = 0; i < N; ++i) ASSERT_EQ(rows[size_t(i)].Get(), i);
  // A block over the gap closes it by moving the nearer side only.
  rows.erase(size_t(N / 2), 1);
  rows.insert(size_t(N / 2), 1);
  rows[size_t(N / 2)] = Counted(N / 2);
  Counted::moves = 0;
  const Counted* block = rows.Contiguous(size_t(N / 2 - 3), 1000);
  EXPECT_LT(Counted::moves, 10);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(block[i].Get(), N / 2 - 3 + i);
}

TEST(GapVector, HeightsKeepTheirValuesAndFillsThroughEdits) {
  grid_memory::Gap_Vector<int> heights;
  heights.assign(6, 20);
  heights[1] = 31;
  heights.erase(0, 1);
  heights.insert(1, 2, 7);
  heights.resize(8, 9);  // past a gap within the values
  heights.erase(6, 1);
  EXPECT_EQ(std::vector<int>(heights.begin(), heights.end()), (std::vector<int>{31, 7, 7, 20, 20, 20, 9}));
  heights.insert(0, 1, 5);
  EXPECT_EQ(heights[0], 5);
  EXPECT_EQ(heights.size(), 8u);
}

}  // namespace
