// The cycles of a permutation, counted by several walks at once, are the
// cycles a plain walk finds, whatever the permutation's shape.
#include "grid/sort/permutation_cycles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

using namespace grid_sort;

namespace {

// Each place not yet seen opens a new cycle, and the inner walk marks places until it is back at
// its start. With next = {1, 0, 2}, place 0 marks 0 and 1, place 1 is skipped and place 2 is a
// cycle of its own, so the result is 2. Entries must be below the size, since they index both
// vectors.
size_t Plain_Cycles(const std::vector<uint32_t>& next) {
  std::vector<bool> seen(next.size());
  size_t cycles = 0;
  for (size_t k = 0; k < next.size(); ++k) {
    if (seen[k]) continue;
    ++cycles;
    for (size_t j = k; !seen[j]; j = next[j]) seen[j] = true;
  }
  return cycles;
}

struct Shape {
  const char* name;
  std::function<std::vector<uint32_t>(size_t, std::mt19937&)> make;
};

std::vector<uint32_t> Identity(size_t n) {
  std::vector<uint32_t> v(n);
  std::iota(v.begin(), v.end(), 0u);
  return v;
}

const Shape Shapes[] = {
    {"identity", [](size_t n, std::mt19937&) { return Identity(n); }},
    {"reversed (pairs)",
     [](size_t n, std::mt19937&) {
       auto v = Identity(n);
       // Place k now points to n - 1 - k and back. With an odd n the middle place points to
       // itself: 17 places give 8 pairs and 1 fixed place, 9 cycles.
       std::reverse(v.begin(), v.end());
       return v;
     }},
    {"one cycle through all",
     [](size_t n, std::mt19937&) {
       std::vector<uint32_t> v(n);
       for (size_t k = 0; k < n; ++k) v[k] = uint32_t((k + 1) % n);
       return v;
     }},
    {"one cycle, walked downwards",
     [](size_t n, std::mt19937&) {
       std::vector<uint32_t> v(n);
       // Adding n before taking 1 away keeps the unsigned sum from wrapping at k = 0: with n = 3
       // the walk goes 0, 2, 1, 0.
       for (size_t k = 0; k < n; ++k) v[k] = uint32_t((k + n - 1) % n);
       return v;
     }},
    {"random",
     [](size_t n, std::mt19937& r) {
       auto v = Identity(n);
       std::shuffle(v.begin(), v.end(), r);
       return v;
     }},
    {"random within blocks of 5, rest fixed",
     [](size_t n, std::mt19937& r) {
       auto v = Identity(n);
       // Shuffles the first five of every ten places, and only where all five exist: with n = 17
       // these are 0 to 4 and 10 to 14.
       for (size_t k = 0; k + 5 <= n; k += 10) std::shuffle(v.begin() + ptrdiff_t(k), v.begin() + ptrdiff_t(k + 5), r);
       return v;
     }},
    {"random cycle of all (a sort's usual order)",
     [](size_t n, std::mt19937& r) {
       std::vector<uint32_t> places = Identity(n), v(n);
       std::shuffle(places.begin(), places.end(), r);
       // Links each entry of the shuffled list to the one after it and the last to the first,
       // which makes a single cycle whatever the shuffle: places {2, 0, 1} give 2 to 0, 0 to 1, 1
       // to 2.
       for (size_t k = 0; k < n; ++k) v[places[k]] = places[(k + 1) % n];
       return v;
     }},
};

TEST(CountCycles, MatchesAPlainWalk) {
  for (const Shape& shape : Shapes) {
    for (const size_t n : {size_t(1), size_t(2), size_t(3), size_t(17), size_t(1000), size_t(100003)}) {
      std::mt19937 random{unsigned(n)};
      std::vector<uint32_t> next = shape.make(n, random);
      const size_t expected = Plain_Cycles(next);
      EXPECT_EQ(Count_Cycles(next.data(), n), expected) << shape.name << ", " << n << " places";
    }
  }
}

TEST(CountCycles, NoPlaces) {
  std::vector<uint32_t> none;
  // The data pointer of an empty vector may be null, so the count must come from the size alone.
  EXPECT_EQ(Count_Cycles(none.data(), 0), 0u);
}

}  // namespace
