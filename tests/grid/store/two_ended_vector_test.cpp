// The rows' vector keeps the order, the values and the ownership a
// std::vector keeps through any mix of insertions, erasures and resizes
// anywhere, and takes a row out near either end by moving the few rows
// between it and that end.
#include "grid/memory/two_ended_vector.h"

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

TEST(TwoEndedVector, KeepsWhatAStdVectorKeepsThroughRandomEdits) {
  std::mt19937 random(156);
  for (int run = 0; run < 20; ++run) {
    Counted::alive = 0;
    {
      grid_memory::Two_Ended_Vector<Counted> rows;
      std::vector<int> model;
      int next = 0;
      for (int step = 0; step < 400; ++step) {
        const int kind = int(random() % 6);
        const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
        const size_t count = 1 + random() % 7;
        if (kind <= 1) {
          // Insertions of empty values, then filled, anywhere.
          rows.insert(rows.begin() + at, count);
          for (size_t i = 0; i < count; ++i) rows[at + i] = Counted(next + int(i));
          model.insert(model.begin() + long(at), count, 0);
          for (size_t i = 0; i < count; ++i) model[at + i] = next++;
        } else if (kind <= 3 && !model.empty()) {
          const size_t from = random() % model.size();
          const size_t n = std::min(count, model.size() - from);
          rows.erase(rows.begin() + from, rows.begin() + from + n);
          model.erase(model.begin() + long(from), model.begin() + long(from + n));
        } else if (kind == 4) {
          const size_t size = random() % (model.size() + 10);
          rows.resize(size);
          model.resize(size, -1);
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
        ASSERT_EQ(rows.end() - rows.begin(), long(rows.size()));
        if (!model.empty()) ASSERT_EQ(rows.data(), &rows[0]);
      }
    }
    EXPECT_EQ(Counted::alive, 0);
  }
}

TEST(TwoEndedVector, AnEditNearEitherEndMovesOnlyTheValuesBetween) {
  grid_memory::Two_Ended_Vector<Counted> rows;
  constexpr int N = 100000;
  rows.resize(N);
  for (int i = 0; i < N; ++i) rows[size_t(i)] = Counted(i);
  struct Case {
    const char* what;
    size_t at;
  };
  for (const Case c : {Case{"near the top", 10}, Case{"near the end", N - 20}}) {
    SCOPED_TRACE(c.what);
    const int expect_after = rows[c.at + 1].Get();
    Counted::moves = 0;
    rows.erase(rows.begin() + c.at);
    EXPECT_LT(Counted::moves, 100);
    EXPECT_EQ(rows[c.at].Get(), expect_after);
    Counted::moves = 0;
    rows.insert(rows.begin() + c.at, 1);
    rows[c.at] = Counted(-5);
    EXPECT_LT(Counted::moves, 100);
    EXPECT_EQ(rows[c.at].Get(), -5);
    EXPECT_EQ(rows[c.at + 1].Get(), expect_after);
  }
  EXPECT_EQ(rows.size(), size_t(N));
}

TEST(TwoEndedVector, HeightsKeepTheirValuesAndFillsThroughEdits) {
  grid_memory::Two_Ended_Vector<int> heights;
  heights.assign(6, 20);
  heights[1] = 31;
  heights.erase(heights.begin());  // near the top: the front moves
  heights.insert(heights.begin() + 1, 2, 7);
  heights.resize(8, 9);
  heights.erase(heights.begin() + 6);
  EXPECT_EQ(std::vector<int>(heights.begin(), heights.end()), (std::vector<int>{31, 7, 7, 20, 20, 20, 9}));
  heights.insert(heights.begin(), 1, 5);  // the room the first erase left
  EXPECT_EQ(heights[0], 5);
  EXPECT_EQ(heights.size(), 8u);
}

}  // namespace
