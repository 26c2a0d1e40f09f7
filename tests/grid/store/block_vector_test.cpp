// The rows' vector keeps the order, the values and the ownership a
// std::vector keeps through any mix of insertions, erasures, resizes and
// contiguous views anywhere (values moved by moves, or as bytes), takes
// rows out or puts them in one after another by moving those between, and
// a row anywhere else by moving about two blocks' rows and one row a block.
#include "grid/memory/block_vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <random>
#include <string>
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

TEST(BlockVector, KeepsWhatAStdVectorKeepsThroughRandomEdits) {
  std::mt19937 random(156);
  for (int run = 0; run < 20; ++run) {
    Counted::alive = 0;
    {
      grid_memory::Block_Vector<Counted> rows;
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

TEST(BlockVector, EditsInOrderMoveWhatLiesBetweenAndFarOnesABlockAndARowABlock) {
  // Single values taken out and put back, or new ones put in and taken out
  // again, in each order:
  // - one after another down from the middle: each edit moves about the
  //   values between it and the last (a vector of rings alone moved the
  //   rest of its block and one value a block up to the nearer end, some
  //   half a block each time), and putting new ones in opens room for the
  //   next ones now and then;
  // - between two far places by turns, and at random places: each edit
  //   moves the values of at most about two blocks and one value for each
  //   block between it and the nearer end, a third of a block's on average
  //   (a std::vector moved all values behind it, a vector with one gap
  //   those between it and the last edit; with the end blocks' rings never
  //   turned, half of each end block, a block's on average).
  constexpr int N = 400000, Edits = 600, Step = 99;
  constexpr long Block = 32768 / sizeof(Counted), Far_Moves = 2 * Block + N / Block + 8,
                 Far_Average = Block / 3 + N / Block + 8;
  struct Order {
    const char* name;
    std::function<size_t(int)> place;
    bool fresh;           // new values put in first, then taken out
    long most_each;       // moves one edit may make (0: no bound)
    long most_on_average;
  };
  grid_memory::Block_Vector<Counted> rows;
  rows.resize(N);
  for (int i = 0; i < N; ++i) rows[size_t(i)] = Counted(i);
  std::mt19937 random(174);
  std::vector<size_t> random_places(Edits);
  for (size_t& place : random_places) place = random() % size_t(N - Edits);
  const std::vector<Order> orders = {
      {"in order from the middle", [](int k) { return size_t(N / 2 + Step * k); }, false, 0, Step + 8},
      {"new ones in order from the middle", [](int k) { return size_t(N / 2 + k); }, true, 0, N / Block + 32},
      {"alternating", [](int k) { return size_t(k % 2 ? 1000 + 10 * k : N - 5000 + 10 * k); }, false, Far_Moves,
       Far_Average},
      {"at random", [&](int k) { return random_places[size_t(k)]; }, false, Far_Moves, Far_Average},
      {"in order from the middle again", [](int k) { return size_t(N / 2 - 7 + Step * k); }, false, 0, Step + 8},
  };
  for (const Order& order : orders) {
    std::vector<int> taken;
    long total = 0;
    const auto count = [&](long moves, int k) {
      total += moves;
      if (order.most_each != 0) ASSERT_LT(moves, order.most_each) << order.name << ", edit " << k;
    };
    for (int k = 0; k < Edits; ++k) {
      const size_t at = order.place(k);
      Counted::moves = 0;
      if (order.fresh) {
        rows.insert(at, 1);
        rows[at] = Counted(N + k);
        --Counted::moves;  // the value put in
      } else {
        taken.push_back(rows[at].Get());
        rows.erase(at, 1);
      }
      ASSERT_NO_FATAL_FAILURE(count(Counted::moves, k));
    }
    ASSERT_EQ(rows.size(), size_t(order.fresh ? N + Edits : N - Edits));
    for (int k = Edits - 1; k >= 0; --k) {
      const size_t at = order.place(k);
      Counted::moves = 0;
      if (order.fresh) {
        ASSERT_EQ(rows[at].Get(), N + k);
        rows.erase(at, 1);
      } else {
        rows.insert(at, 1);
        rows[at] = Counted(taken[size_t(k)]);
        --Counted::moves;
      }
      ASSERT_NO_FATAL_FAILURE(count(Counted::moves, k));
    }
    EXPECT_LE(total / (2 * Edits), order.most_on_average) << order.name;
    ASSERT_EQ(rows.size(), size_t(N));
    for (int i = 0; i < N; ++i) ASSERT_EQ(rows[size_t(i)].Get(), i) << order.name;
  }
  // A block over turned rings turns them back and keeps the values.
  const Counted* block = rows.Contiguous(size_t(N / 2 - 3), 3 * size_t(Block));
  for (int i = 0; i < 3 * Block; ++i) ASSERT_EQ(block[i].Get(), N / 2 - 3 + i);
}

// A value as wide as blocks of 64 make: a few thousand of them span many
// rings.
struct Wide {
  Counted counted;
  char pad[512 - sizeof(Counted)] = {};
};

TEST(BlockVector, KeepsWhatAStdVectorKeepsThroughRunsAndJumpsOverManyBlocks) {
  // Runs of edits one after another (the gap following them), single edits
  // far apart, the two mixed, bulk ones, cuts and contiguous views: every
  // value in its place and alive once, every erased one gone.
  std::mt19937 random(1742);
  for (int run = 0; run < 6; ++run) {
    Counted::alive = 0;
    {
      grid_memory::Block_Vector<Wide> rows;
      std::vector<int> model;
      int next = 0;
      const auto put = [&](size_t at, size_t count) {
        rows.insert(at, count);
        for (size_t i = 0; i < count; ++i) rows[at + i].counted = Counted(next + int(i));
        model.insert(model.begin() + long(at), count, 0);
        for (size_t i = 0; i < count; ++i) model[at + i] = next++;
      };
      const auto take = [&](size_t at, size_t count) {
        count = std::min(count, model.size() - at);
        rows.erase(at, count);
        model.erase(model.begin() + long(at), model.begin() + long(at + count));
      };
      put(0, 3000);
      size_t at = 1500;
      for (int step = 0; step < 1500; ++step) {
        const int kind = int(random() % 20);
        if (kind < 3 || model.empty()) {
          at = model.empty() ? 0 : random() % model.size();  // a jump
        } else if (kind < 10) {
          // On down or up from the last edit, by a few.
          const long by = long(random() % 9) - 3;
          at = size_t(std::clamp<long>(long(at) + by, 0, long(model.size()) - 1));
        }
        const size_t count = kind == 19 ? 1 + random() % 400 : 1 + random() % 2;
        if (kind == 18 && !model.empty()) {
          const size_t from = random() % model.size(), n = std::min<size_t>(200, model.size() - from);
          Wide* block = rows.Contiguous(from, n);
          for (size_t i = 0; i < n; ++i) ASSERT_EQ(block[i].counted.Get(), model[from + i]) << "step " << step;
          std::reverse(block, block + n);
          std::reverse(model.begin() + long(from), model.begin() + long(from + n));
        } else if (kind == 17) {
          const size_t size = model.size() / 2 + random() % (model.size() + 100);
          rows.resize(size);
          model.resize(size, -1);
        } else if (kind == 16) {
          rows.Straighten();  // laid out as one vector: nothing moves in order
        } else if (random() % 2 == 0 || model.size() < 500) {
          put(std::min(at, model.size()), count);
        } else if (!model.empty()) {
          take(std::min(at, model.size() - 1), count);
        }
        ASSERT_EQ(rows.size(), model.size());
        if (step % 10 != 0) continue;
        for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(rows[i].counted.Get(), model[i]) << "step " << step;
        int filled = 0;
        for (int v : model) filled += v >= 0 ? 1 : 0;
        ASSERT_EQ(Counted::alive, filled) << "step " << step;
      }
    }
    EXPECT_EQ(Counted::alive, 0);
  }
}

// A value moved as bytes: the place it left gets a fresh value.
struct Bytes {
  int value = -1;
  int pad[3] = {};
};

TEST(BlockVector, HeightsKeepTheirValuesAndFillsThroughEdits) {
  grid_memory::Block_Vector<int> heights;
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

TEST(BlockVector, ValuesMovedAsBytesKeepTheirOrderThroughEdits) {
  // Small blocks' worth of values edited at random places, far apart and
  // near: every ring turned, every value in its place.
  std::mt19937 random(1741);
  grid_memory::Block_Vector<Bytes> rows;
  std::vector<int> model;
  for (int step = 0; step < 3000; ++step) {
    const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
    const size_t count = 1 + random() % (step % 5 == 0 ? 300 : 3);
    if (random() % 2 || model.size() < 3000) {
      rows.insert(at, count);
      for (size_t i = 0; i < count; ++i) rows[at + i].value = step * 1000 + int(i);
      model.insert(model.begin() + long(at), count, 0);
      for (size_t i = 0; i < count; ++i) model[at + i] = step * 1000 + int(i);
    } else if (at < model.size()) {
      const size_t n = std::min(count, model.size() - at);
      rows.erase(at, n);
      model.erase(model.begin() + long(at), model.begin() + long(at + n));
    }
    ASSERT_EQ(rows.size(), model.size());
    if (step % 100 != 0) continue;
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(rows[i].value, model[i]) << "step " << step;
  }
  const Bytes* all = rows.Contiguous(0, model.size());
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(all[i].value, model[i]);
}

// A value that owns what it holds and says it moves as its bytes (as a
// grid row does), as wide as blocks of 64 make: values move a stretch of
// memory at a time, across many turned rings, and a place left behind must
// hold a fresh value again, not a second owner of the moved one's (which
// the next value put there would free under it).
struct Wide_Bytes {
  std::unique_ptr<int> owned;
  char pad[512 - sizeof(std::unique_ptr<int>)] = {};
  int Get() const { return owned ? *owned : -1; }
  void Set(int v) { owned = std::make_unique<int>(v); }
};

}  // namespace

template <>
struct grid_memory::Relocates_As_Bytes<Wide_Bytes> : std::true_type {};

namespace {

TEST(BlockVector, ValuesMovedAsBytesKeepTheirPlacesThroughRunsAndJumpsOverManyBlocks) {
  std::mt19937 random(1743);
  for (int run = 0; run < 6; ++run) {
    grid_memory::Block_Vector<Wide_Bytes> rows;
    std::vector<int> model;
    int next = 0;
    const auto put = [&](size_t at, size_t count) {
      rows.insert(at, count);
      for (size_t i = 0; i < count; ++i) {
        ASSERT_EQ(rows[at + i].Get(), -1) << "a new value holds an old one's";
        rows[at + i].Set(next + int(i));
      }
      model.insert(model.begin() + long(at), count, 0);
      for (size_t i = 0; i < count; ++i) model[at + i] = next++;
    };
    put(0, 3000);
    size_t at = 1500;
    for (int step = 0; step < 1500; ++step) {
      const int kind = int(random() % 20);
      if (kind < 3 || model.empty()) {
        at = model.empty() ? 0 : random() % model.size();
      } else if (kind < 10) {
        const long by = long(random() % 9) - 3;
        at = size_t(std::clamp<long>(long(at) + by, 0, long(model.size()) - 1));
      }
      const size_t count = kind == 19 ? 1 + random() % 400 : 1 + random() % 2;
      if (kind == 18 && !model.empty()) {
        const size_t from = random() % model.size(), n = std::min<size_t>(200, model.size() - from);
        Wide_Bytes* block = rows.Contiguous(from, n);
        for (size_t i = 0; i < n; ++i) ASSERT_EQ(block[i].Get(), model[from + i]) << "step " << step;
        std::reverse(block, block + n);
        std::reverse(model.begin() + long(from), model.begin() + long(from + n));
      } else if (kind == 17) {
        const size_t size = model.size() / 2 + random() % (model.size() + 100);
        rows.resize(size);
        model.resize(size, -1);
      } else if (kind == 16) {
        rows.Straighten();
      } else if (random() % 2 == 0 || model.size() < 500) {
        put(std::min(at, model.size()), count);
      } else if (!model.empty()) {
        const size_t from = std::min(at, model.size() - 1), n = std::min(count, model.size() - from);
        rows.erase(from, n);
        model.erase(model.begin() + long(from), model.begin() + long(from + n));
      }
      ASSERT_EQ(rows.size(), model.size());
      if (step % 10 != 0) continue;
      for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(rows[i].Get(), model[i]) << "step " << step;
    }
  }
}

TEST(BlockVector, RangesMovedNearAndFarLandWhereARotationPutsThem) {
  // Ranges moved up and down by a few places (shifted one by one) and across
  // many blocks (taken out and put in again), among edits that leave a gap
  // and turned rings: every value in its place and alive once.
  std::mt19937 random(1744);
  for (int run = 0; run < 4; ++run) {
    Counted::alive = 0;
    {
      grid_memory::Block_Vector<Counted> rows;
      std::vector<int> model;
      rows.insert(0, 20000);
      for (int i = 0; i < 20000; ++i) {
        rows[size_t(i)] = Counted(i);
        model.push_back(i);
      }
      for (int step = 0; step < 300; ++step) {
        const size_t count = 1 + random() % (step % 7 == 0 ? 500 : 4);
        const size_t from = random() % (model.size() - count);
        const size_t room = model.size() - count;
        // Near: within a few places; far: anywhere.
        const size_t to = step % 3 == 0 ? random() % (room + 1)
                                        : size_t(std::clamp<long>(long(from) + long(random() % 17) - 8, 0, long(room)));
        rows.Move_Range(from, count, to);
        std::vector<int> block(model.begin() + long(from), model.begin() + long(from + count));
        model.erase(model.begin() + long(from), model.begin() + long(from + count));
        model.insert(model.begin() + long(to), block.begin(), block.end());
        if (step % 5 == 0) {
          // An edit between, so that the next moves meet a gap.
          const size_t at = random() % model.size();
          rows.erase(at, 1);
          model.erase(model.begin() + long(at));
          rows.insert(at, 1);
          rows[at] = Counted(100000 + step);
          model.insert(model.begin() + long(at), 100000 + step);
        }
        ASSERT_EQ(rows.size(), model.size());
        if (step % 10 != 0) continue;
        for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(rows[i].Get(), model[i]) << "step " << step;
        ASSERT_EQ(Counted::alive, int(model.size())) << "step " << step;
      }
      for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(rows[i].Get(), model[i]);
    }
    EXPECT_EQ(Counted::alive, 0);
  }
}

// Far edits in many blocks, for each way a value moves (by moves, as
// bytes) and each block size values of its width make: single values and
// a few at a time at random, at and beside the ends (the end blocks' rings
// turned without moving the room), and runs then a jump. Every value in
// its place after every edit, every place left behind fresh, every value
// alive once.
template <typename T>
struct Far_Kind;
template <>
struct Far_Kind<Counted> {
  static int Get(const Counted& v) { return v.Get(); }
  static void Set(Counted& v, int x) { v = Counted(x); }
};
template <>
struct Far_Kind<Bytes> {
  static int Get(const Bytes& v) { return v.value; }
  static void Set(Bytes& v, int x) { v.value = x; }
};
template <>
struct Far_Kind<Wide_Bytes> {
  static int Get(const Wide_Bytes& v) { return v.Get(); }
  static void Set(Wide_Bytes& v, int x) { v.Set(x); }
};
template <>
struct Far_Kind<int> {
  static int Get(int v) { return v; }
  static void Set(int& v, int x) { v = x; }
};

enum class Far_Pattern { Single_At_Random, Few_At_Random, At_The_Ends, Runs_Then_A_Jump };

template <typename T>
void Far_Edits_Against_Model(Far_Pattern pattern, size_t blocks, unsigned seed) {
  using Kind = Far_Kind<T>;
  const size_t n = blocks * std::max<size_t>(64, std::bit_floor(size_t(32768) / sizeof(T)));
  std::mt19937 random(seed);
  grid_memory::Block_Vector<T> rows;
  std::vector<int> model(n);
  rows.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Kind::Set(rows[i], int(i));
    model[i] = int(i);
  }
  int next = int(n);
  size_t run_at = 0;
  for (int step = 0; step < 240; ++step) {
    size_t at = random() % model.size(), count = 1;
    if (pattern == Far_Pattern::Few_At_Random) count = 1 + random() % 40;
    if (pattern == Far_Pattern::At_The_Ends && step % 2 == 0) {
      const size_t near[] = {0, 1, 5, model.size() - 6, model.size() - 2, model.size() - 1};
      at = near[random() % 6];
    }
    if (pattern == Far_Pattern::Runs_Then_A_Jump) {
      if (step % 12 == 0) run_at = random() % model.size();
      at = std::min(run_at + size_t(step % 12), model.size() - 1);
    }
    if (random() % 2 == 0) {
      const size_t take = std::min(count, model.size() - at);
      rows.erase(at, take);
      model.erase(model.begin() + long(at), model.begin() + long(at + take));
    } else {
      rows.insert(at, count);
      for (size_t i = 0; i < count; ++i) {
        ASSERT_EQ(Kind::Get(rows[at + i]), Kind::Get(T())) << "a new value holds an old one's, step " << step;
        Kind::Set(rows[at + i], next + int(i));
      }
      model.insert(model.begin() + long(at), count, 0);
      for (size_t i = 0; i < count; ++i) model[at + i] = next++;
    }
    ASSERT_EQ(rows.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i)
      ASSERT_EQ(Kind::Get(rows[i]), model[i]) << "step " << step << ", value " << i;
  }
  const T* all = rows.Contiguous(0, model.size());
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(Kind::Get(all[i]), model[i]);
}

TEST(BlockVector, FarEditsKeepWhatAStdVectorKeepsForEachWayOfMoving) {
  struct Case {
    const char* name;
    std::function<void(Far_Pattern, unsigned)> run;
  };
  const std::vector<Case> kinds = {
      {"moved by moves", [](Far_Pattern p, unsigned seed) { Far_Edits_Against_Model<Counted>(p, 24, seed); }},
      {"moved as bytes, 16 bytes", [](Far_Pattern p, unsigned seed) { Far_Edits_Against_Model<Bytes>(p, 24, seed); }},
      {"owning, moved as bytes, blocks of 64",
       [](Far_Pattern p, unsigned seed) { Far_Edits_Against_Model<Wide_Bytes>(p, 80, seed); }},
      {"heights", [](Far_Pattern p, unsigned seed) { Far_Edits_Against_Model<int>(p, 12, seed); }},
  };
  const std::vector<std::pair<const char*, Far_Pattern>> patterns = {
      {"single at random", Far_Pattern::Single_At_Random},
      {"a few at random", Far_Pattern::Few_At_Random},
      {"at the ends", Far_Pattern::At_The_Ends},
      {"runs then a jump", Far_Pattern::Runs_Then_A_Jump},
  };
  unsigned seed = 1745;
  for (const Case& kind : kinds)
    for (const auto& [name, pattern] : patterns) {
      Counted::alive = 0;
      SCOPED_TRACE(std::string(kind.name) + ", " + name);
      kind.run(pattern, seed++);
      ASSERT_FALSE(HasFatalFailure());
      EXPECT_EQ(Counted::alive, 0);
    }
}

}  // namespace
