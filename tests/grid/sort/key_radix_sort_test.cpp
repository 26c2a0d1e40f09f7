// The radix sort on 64-bit keys gives exactly the order of a stable sort on
// the keys, for few and for many items (many are first split on their top
// differing bits), whatever the keys share.
#include "grid/sort/key_radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace grid_sort;

namespace {

// The row is the item's place before sorting, so items with equal keys can still be told apart and
// a tie left in the wrong order shows.
struct Item {
  uint64_t key;
  uint32_t row;
};

struct Key_Case {
  const char* name;
  std::function<uint64_t(std::mt19937_64&)> key;
};

// Maps a double to an unsigned key that sorts as the number does: a negative has all its bits
// inverted, any other value gets its top bit set. So 1.0 (0x3FF0 at the top) becomes 0xBFF0, and
// -1.0 (0xBFF0) becomes 0x400F, which is lower.
uint64_t Number_Bits(double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  return (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
}

const Key_Case Key_Cases[] = {
    {"spread over all bits", [](std::mt19937_64& r) { return r(); }},
    {"many repeats", [](std::mt19937_64& r) { return r() % 50; }},
    {"all equal", [](std::mt19937_64&) { return uint64_t(0x1234) << 40; }},
    {"a long shared top, low bits differ",
     [](std::mt19937_64& r) { return (uint64_t(0xABCDEF) << 40) | (r() % 5000); }},
    {"top bits differ, low bits shared", [](std::mt19937_64& r) { return (r() % 300) << 50; }},
    {"one part far larger than the rest",
     [](std::mt19937_64& r) { return r() % 10 ? (uint64_t(1) << 63) | (r() % 100000) : r(); }},
    {"readings with two decimals", [](std::mt19937_64& r) { return Number_Bits(double(r() % 100000000) / 100.0); }},
};

TEST(SortByKey, MatchesAStableSortOnTheKeys) {
  for (const Key_Case& c : Key_Cases) {
    for (const size_t n : {size_t(2), size_t(63), size_t(300), size_t(20000), size_t(150000)}) {
      // Seeding with the size gives the same items on every run, so a failure can be repeated.
      std::mt19937_64 random(n);
      Scratch<Item> items;
      for (size_t i = 0; i < n; ++i) items.push_back(Item{c.key(random), uint32_t(i)});
      // Copied before Sort_By_Key reorders the items in place.
      std::vector<Item> expected(items.begin(), items.end());
      std::stable_sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
      Sort_By_Key(items);
      bool same = true;
      // Stops at the first mismatch, so a wrong order reports one line per case and size.
      for (size_t i = 0; i < n && same; ++i) same = items[i].row == expected[i].row && items[i].key == expected[i].key;
      EXPECT_TRUE(same) << c.name << ", " << n << " items";
    }
  }
}

}  // namespace
