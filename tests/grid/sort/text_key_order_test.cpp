// Ordering plain texts by radix on successive keys gives exactly the order
// of a stable sort on whole comparisons, however long the shared prefixes.
#include "grid/sort/text_key_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace grid_sort;

namespace {

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int Compare(const std::u16string& a, const std::u16string& b, bool fold) {
  return Compare_Units(a.data(), uint32_t(a.size()), b.data(), uint32_t(b.size()), fold);
}

TEST(CompareUnits, FindsTheFirstDifferingUnitInEveryPlaceOfAWord) {
  struct Case {
    std::u16string a, b;
    bool fold;
    int expected;
  } cases[] = {
      {u"", u"", false, 0},
      {u"", u"a", false, -1},
      {u"abcd", u"abcd", false, 0},
      {u"abcd", u"abce", false, -1},  // last unit of a word
      {u"bbcd", u"abcd", false, 1},   // first unit
      {u"abzd", u"acad", false, -1},  // the first difference decides, not the larger one
      {u"abcdefgh", u"abcdefgi", false, -1},
      {u"abcdefghi", u"abcdefghj", false, -1},  // in the tail after the words
      {u"abcd", u"abcde", false, -1},           // one begins the other
      {u"abcdefgh", u"abcd", false, 1},
      {u"Abcd", u"abcd", false, -1},
      {u"Abcd", u"abcd", true, 0},
      {u"abcdefgX", u"ABCDEFGy", true, -1},                                          // folded equal words go on
      {u"a[", u"A_", true, -1},                                                      // '[' and '_' stay themselves
      {u"\u00e9", u"\u00c9", true, 1},                                               // only ASCII letters fold
      {u"a\uffff", u"a\u0041", false, 1},                                            // units compare unsigned
      {std::u16string(u"abc") + char16_t(0xd800) + u"x", u"abc\uffffx", false, -1},  // a lone surrogate
      {std::u16string(u"ab\0c", 4), std::u16string(u"ab", 2), false, 1},
      {std::u16string(u"ab\0c", 4), std::u16string(u"ab\0d", 4), false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(Compare(c.a, c.b, c.fold)), c.expected) << std::string(c.a.begin(), c.a.end());
    EXPECT_EQ(Sign(Compare(c.b, c.a, c.fold)), -c.expected) << std::string(c.a.begin(), c.a.end());
  }
}

// Texts a column holds: names sharing a long prefix with numbers of several
// lengths, repeats, empty texts, texts that end inside a key, texts with a
// NUL unit, mixed case; wide adds a unit beyond Latin-1.
std::vector<std::u16string> Texts(size_t n, unsigned seed, bool wide) {
  std::mt19937 random(seed);
  std::vector<std::u16string> texts;
  auto word = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
  for (size_t i = 0; i < n; ++i) {
    std::u16string t;
    switch (random() % 8) {
      case 0:
        t = word("2026-09-" + std::to_string(10 + random() % 20));
        break;
      case 1:
        t = word("Building " + std::to_string(random() % 3) + ", meter ");
        break;
      case 2:
        t = word(std::string(random() % 3, 'x'));
        t += std::u16string(random() % 2, u'\0');
        break;
      case 3:
        t = word(random() % 2 ? "building 1, METER " : "Building 1, meter ") + word(std::to_string(random() % 50));
        break;
      default:
        t = word("Building " + std::to_string(random() % 3) + ", meter " + std::to_string(random() % 100000));
        break;
    }
    if (wide && random() % 50 == 0) t += u'\u0109';
    texts.push_back(t);
  }
  return texts;
}

void Expect_Stable_Sort_Order(const std::vector<std::u16string>& texts, bool wide, const std::string& what) {
  const size_t n = texts.size();
  for (const bool fold : {false, true}) {
    for (const int direction : {1, -1}) {
      // Rows other than the items' places, as a grid's rows read in memory
      // order are.
      std::vector<Text_Item> items;
      for (size_t i = 0; i < n; ++i)
        items.push_back(Text_Item{0, texts[i].data(), uint32_t(texts[i].size()), uint32_t(7 + 3 * (n - i))});
      std::vector<Text_Item> expected = items;
      std::stable_sort(expected.begin(), expected.end(),
                       [&](const Text_Item& a, const Text_Item& b) { return Compare_Units(a, b, fold) == -direction; });
      int compares = 0;
      Order_Texts(items.data(), items.size(), fold, !wide, direction, compares);
      std::vector<uint32_t> got, want;
      for (size_t i = 0; i < n; ++i) {
        got.push_back(items[i].row);
        want.push_back(expected[i].row);
      }
      EXPECT_EQ(got, want) << what << ", " << n << " texts, wide " << wide << ", fold " << fold << ", direction "
                           << direction;
      // Texts that compare equal hold equal keys: the tie runs are found on them.
      for (size_t i = 1; i < n; ++i)
        if (Compare_Units(items[i - 1], items[i], fold) == 0) EXPECT_EQ(items[i - 1].key, items[i].key);
    }
  }
}

TEST(OrderTexts, MatchesAStableSortOnWholeComparisons) {
  for (const size_t n : {size_t(1), size_t(40), size_t(300), size_t(5000)})
    for (const bool wide : {false, true}) Expect_Stable_Sort_Order(Texts(n, unsigned(n), wide), wide, "mixed");
}

// Texts that all begin alike are keyed past the shared units; the guess
// made on the first texts must give way when a later text does not share
// them (it differs inside them, or ends before they do).
TEST(OrderTexts, SharedBeginningsGuessedFromTheFirstTexts) {
  struct Case {
    const char* what;
    std::u16string odd;  // put in after the first texts; empty: none
  } cases[] = {
      {"all share", u""},
      {"one differs inside the shared units", u"Building 7, metre 1"},
      {"one ends inside them", u"Building 7"},
      {"one ends where a key ends", u"Building"},
      {"one in other case", u"BUILDING 7, meter 5"},
  };
  for (const Case& c : cases) {
    for (const size_t n : {size_t(300), size_t(5000)}) {
      std::mt19937 random{unsigned(n)};
      std::vector<std::u16string> texts;
      for (size_t i = 0; i < n; ++i) {
        const std::string tail = std::to_string(random() % (n / 2));
        texts.push_back(u"Building 7, meter " + std::u16string(tail.begin(), tail.end()));
      }
      if (!c.odd.empty()) {
        texts[n / 2] = c.odd;
        texts[n - 1] = c.odd;
      }
      Expect_Stable_Sort_Order(texts, false, c.what);
    }
  }
}

// When the guess fails, every text is keyed again from its first unit, and
// the runs of equal keys go on from there. Texts of one length that end
// before the guessed units plus a key ("2026-09-17") were left in their
// first order when the runs went on from the guess instead.
TEST(OrderTexts, AFailedGuessGoesOnFromTheFirstUnit) {
  for (const size_t n : {size_t(300), size_t(5000)}) {
    std::mt19937 random{unsigned(n)};
    std::vector<std::u16string> texts;
    for (size_t i = 0; i < n; ++i) {
      // The first texts all lie in September: they share "2026-09-".
      const unsigned month = i < 64 ? 9 : 1 + random() % 12, day = 1 + random() % 28;
      char date[16];
      std::snprintf(date, sizeof date, "2026-%02u-%02u", month, day);
      texts.push_back(std::u16string(date, date + 10));
    }
    Expect_Stable_Sort_Order(texts, false, "dates, the first in one month");
  }
}

// Runs finished by whole comparisons (texts alike up to their last units)
// leave each group of equal texts a key of its own, so that the search for
// tied rows afterwards reads texts only where they are equal.
TEST(OrderTexts, NeighboursWithEqualKeysHoldEqualTexts) {
  for (const bool fold : {false, true}) {
    std::mt19937 random{7};
    std::vector<std::u16string> texts;
    for (size_t i = 0; i < 5000; ++i) {
      const std::string meter = std::to_string(1000000 + random() % 3000);
      texts.push_back(u"Building 7, meter " + std::u16string(meter.begin(), meter.end()));
    }
    std::vector<Text_Item> items;
    for (size_t i = 0; i < texts.size(); ++i)
      items.push_back(Text_Item{0, texts[i].data(), uint32_t(texts[i].size()), uint32_t(i)});
    int compares = 0;
    Order_Texts(items.data(), items.size(), fold, true, 1, compares);
    size_t equal_keys = 0, differing_texts = 0;
    for (size_t i = 1; i < items.size(); ++i) {
      if (items[i - 1].key != items[i].key) continue;
      ++equal_keys;
      differing_texts += Compare_Units(items[i - 1], items[i], fold) != 0;
    }
    EXPECT_GT(equal_keys, 0u) << "the data hold repeats";
    EXPECT_EQ(differing_texts, 0u) << "fold " << fold;
  }
}

}  // namespace
