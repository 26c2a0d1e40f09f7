#include "grid/sort/text_key_order.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "grid/sort/key_radix_sort.h"
#include "grid/sort/stable_merge_sort.h"

namespace grid_sort {

namespace {

char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// Runs shorter than this are finished by whole comparisons: the byte counts
// of a radix pass would cost more.
constexpr size_t Radix_Run = 256;
// Texts still alike after this many keys are finished by comparisons.
constexpr int Max_Depth = 64;
constexpr size_t Prefetch_Ahead = 16;

class Text_Orderer {
 public:
  Text_Orderer(bool fold, bool narrow, int direction, int& compares)
      : fold_(fold),
        narrow_(narrow),
        direction_(direction),
        flip_(direction < 0 ? ~uint64_t(0) : 0),
        units_(narrow ? 8 : 4),
        compares_(compares) {}

  void Sort(Text_Item* items, size_t n) {
    // Texts that all begin alike ("Building 7, meter 0012345") are keyed
    // past their shared units at once, checked as each is keyed: one pass
    // less over texts that, at a million rows, are out of the cache again.
    // When a text does not share the guessed units, all are keyed from the
    // first unit, and the runs of equal keys go on from there too.
    uint32_t offset = n >= Radix_Run ? Shared_Offset(items, n) : 0;
    if (!Key_All(items, n, offset, offset > 0)) {
      offset = 0;
      Key_All(items, n, 0, false);
    }
    if (n < 2) return;
    if (n < Radix_Run) {
      By_Key(items, n);
    } else {
      Radix(items, n);
    }
    Refine(items, n, offset, 0);
    if (!second_keys_.empty())
      for (size_t k = 0; k < n; ++k) items[k].row = first_rows_[items[k].row];
  }

 private:
  // Whole keys' worth of units the first texts share, as a guess for all.
  uint32_t Shared_Offset(const Text_Item* items, size_t n) const {
    constexpr size_t Sample = 32;
    uint32_t shared = items[0].size;
    for (size_t i = 1; i < std::min(n, Sample) && shared > 0; ++i)
      shared = std::min(shared, Shared_Units(items[0], items[i], shared));
    return shared / units_ * units_;
  }
  static uint32_t Shared_Units(const Text_Item& a, const Text_Item& b, uint32_t most) {
    const uint32_t m = std::min({most, a.size, b.size});
    uint32_t k = 0;
    while (k < m && a.text[k] == b.text[k]) ++k;
    return k;
  }

  // Each item's key at `offset`, false when a text does not begin with
  // the first text's `offset` units (then the keys are not all made).
  // With `second`, the key after it as well, by the item's first place (the
  // item's row meanwhile, the rows kept apart): texts that begin alike
  // mostly tie on the first key too ("Building 7, mete"), and keying their
  // runs again read every text a second time, at random, where here each
  // is at hand and the texts are read in turn.
  bool Key_All(Text_Item* items, size_t n, uint32_t offset, bool second) {
    if (second) {
      second_keys_.resize(n);
      first_rows_.resize(n);
      second_offset_ = offset + units_;
    }
    // The texts lie anywhere in memory: each is asked for a few items
    // ahead, so that the reads overlap.
    const size_t bytes = offset * sizeof(char16_t);
    for (size_t i = 0; i < n; ++i) {
      if (i + Prefetch_Ahead < n) __builtin_prefetch(items[i + Prefetch_Ahead].text);
      if (offset > 0 && (items[i].size < offset || std::memcmp(items[i].text, items[0].text, bytes) != 0)) {
        if (second) Forget_Second_Keys(items, i);
        return false;
      }
      items[i].key = Key(items[i], offset);
      if (second) {
        second_keys_[i] = Key(items[i], second_offset_);
        first_rows_[i] = items[i].row;
        items[i].row = uint32_t(i);
      }
    }
    return true;
  }

  // The first `keyed` items get their rows back.
  void Forget_Second_Keys(Text_Item* items, size_t keyed) {
    for (size_t i = 0; i < keyed; ++i) items[i].row = first_rows_[i];
    second_keys_.clear();
    first_rows_.clear();
    second_offset_ = 0;
  }

  uint64_t Key(const Text_Item& item, uint32_t offset) const {
    return Text_Key(item.text, item.size, offset, fold_, narrow_) ^ flip_;
  }

  void Radix(Text_Item* items, size_t n) {
    if (!counts_) {
      counts_ = std::make_unique<Radix_Counts>();
      buffer_.resize(n);
    }
    Sort_By_Key(items, n, buffer_.data(), *counts_);
  }

  // A few items: the byte counts would cost more than the sort.
  void By_Key(Text_Item* items, size_t n) {
    for (size_t i = 1; i < n; ++i) {
      const Text_Item v = items[i];
      size_t j = i;
      for (; j > 0 && v.key < items[j - 1].key; --j) items[j] = items[j - 1];
      items[j] = v;
    }
  }

  bool Before(const Text_Item& x, const Text_Item& y) {
    ++compares_;
    return Compare_Units(x, y, fold_) == -direction_;
  }

  void By_Comparison(Text_Item* items, size_t n) {
    if (n <= 16) {
      for (size_t i = 1; i < n; ++i) {
        const Text_Item v = items[i];
        size_t j = i;
        for (; j > 0 && Before(v, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = v;
      }
      return;
    }
    Scratch<Text_Item> run(items, items + n);
    Stable_Merge_Sort(run, [this](const Text_Item& x, const Text_Item& y) { return Before(x, y); });
    std::copy(run.begin(), run.end(), items);
  }

  // The items of a run just ordered by comparison share one key: each group
  // of equal texts takes one of its own, the run's key and its complement
  // in turn, while the texts are in the cache. Neighbours whose texts
  // differ then mostly differ in key as well, and the search for tied rows
  // after the sort reads texts only where they are equal: at a million
  // rows it read tens of thousands of pairs again, alike in all but their
  // last units, each pair a cache miss or two.
  void Key_Equal_Groups(Text_Item* items, size_t m) {
    const uint64_t key = items[0].key;
    bool other = false;
    for (size_t k = 1; k < m; ++k) {
      if (Compare_Units(items[k - 1], items[k], fold_) != 0) other = !other;
      items[k].key = other ? ~key : key;
    }
  }

  // items[0..n) are sorted on their keys of `offset`; each run of equal
  // keys is put in order.
  void Refine(Text_Item* items, size_t n, uint32_t offset, int depth) {
    const uint32_t next = offset + units_;
    // Short runs of equal keys are compared whole: their texts are asked
    // for a few items ahead (long runs ask for theirs as they are keyed
    // again). At a million rows most such runs are pairs (texts alike in
    // all but their last units), and each pair's two reads of texts, in
    // turn, cost more than its sort.
    size_t asked = 1;
    auto ask_ahead = [&](size_t b) {
      for (const size_t end = std::min(n, b + Prefetch_Ahead); asked < end; ++asked)
        if (items[asked].key == items[asked - 1].key &&
            (asked + Radix_Run >= n || items[asked + Radix_Run].key != items[asked].key)) {
          __builtin_prefetch(items[asked - 1].text);
          __builtin_prefetch(items[asked].text);
        }
    };
    for (size_t a = 0; a < n;) {
      size_t b = a + 1;
      ask_ahead(b);
      while (b < n && items[b].key == items[a].key) ++b;
      const size_t m = b - a;
      if (m > 1) {
        bool longer = false, same_size = true;  // a text goes on past this key; all of one length
        for (size_t k = a; k < b; ++k) {
          longer |= items[k].size > next;
          same_size &= items[k].size == items[a].size;
        }
        if (!longer && same_size) {
          // Equal in every unit: already in their first order.
        } else if (m < Radix_Run || !longer || depth >= Max_Depth) {
          By_Comparison(items + a, m);
          Key_Equal_Groups(items + a, m);
        } else {
          // The texts lie anywhere in memory: each is asked for a few
          // items ahead, so that the reads overlap.
          if (next == second_offset_ && !second_keys_.empty()) {
            for (size_t k = a; k < b; ++k) {
              if (k + Prefetch_Ahead < b) __builtin_prefetch(&second_keys_[items[k + Prefetch_Ahead].row]);
              items[k].key = second_keys_[items[k].row];
            }
          } else {
            for (size_t k = a; k < b; ++k) {
              if (k + Prefetch_Ahead < b) __builtin_prefetch(items[k + Prefetch_Ahead].text + next);
              items[k].key = Key(items[k], next);
            }
          }
          Radix(items + a, m);
          Refine(items + a, m, next, depth + 1);
        }
      }
      a = b;
    }
  }

  const bool fold_, narrow_;
  const int direction_;
  const uint64_t flip_;
  const uint32_t units_;
  int& compares_;
  std::unique_ptr<Radix_Counts> counts_;
  Scratch<Text_Item> buffer_;
  // Texts that begin alike: each item's key after the first, by its first
  // place, and its row (Key_All).
  Scratch<uint64_t> second_keys_;
  Scratch<uint32_t> first_rows_;
  uint32_t second_offset_ = 0;
};

}  // namespace

uint64_t Text_Key(const char16_t* text, uint32_t size, uint32_t offset, bool fold, bool narrow) {
  const uint32_t units = narrow ? 8 : 4, bits = narrow ? 8 : 16;
  uint64_t key = 0;
  if (offset + units <= size) {
    // The whole key within the text: no test of the end per unit.
    const char16_t* t = text + offset;
    for (uint32_t k = 0; k < units; ++k) key = (key << bits) | (fold ? Fold(t[k]) : t[k]);
    return key;
  }
  for (uint32_t k = 0; k < units; ++k) {
    const uint32_t at = offset + k;
    char16_t c = at < size ? text[at] : 0;
    if (fold) c = Fold(c);
    key = (key << bits) | c;
  }
  return key;
}

// Texts compared here mostly share long prefixes: four units are compared
// as one 64-bit word while they are equal. Where a word differs, the first
// differing unit is found from the lowest set bit of the difference, with
// no loop over the units; the per-unit loops this replaces were compiled by
// clang as a chain of a load, a branch on `fold` and a compare per unit.
int Compare_Units(const char16_t* a, uint32_t a_size, const char16_t* b, uint32_t b_size, bool fold) {
  const uint32_t m = std::min(a_size, b_size);
  uint32_t k = 0;
  for (; k + 4 <= m; k += 4) {
    uint64_t x, y;
    std::memcpy(&x, a + k, sizeof x);
    std::memcpy(&y, b + k, sizeof y);
    if (x == y) continue;
    if (!fold && std::endian::native == std::endian::little) {
      const uint32_t lane = uint32_t(std::countr_zero(x ^ y)) / 16;
      return a[k + lane] < b[k + lane] ? -1 : 1;
    }
    // Folded, the differing units may still match.
    for (uint32_t j = k; j < k + 4; ++j) {
      const char16_t c = fold ? Fold(a[j]) : a[j], d = fold ? Fold(b[j]) : b[j];
      if (c != d) return c < d ? -1 : 1;
    }
  }
  for (; k < m; ++k) {
    const char16_t c = fold ? Fold(a[k]) : a[k], d = fold ? Fold(b[k]) : b[k];
    if (c != d) return c < d ? -1 : 1;
  }
  return a_size < b_size ? -1 : (a_size > b_size ? 1 : 0);
}

void Order_Texts(Text_Item* items, size_t n, bool fold, bool narrow, int direction, int& compares) {
  Text_Orderer(fold, narrow, direction, compares).Sort(items, n);
}

}  // namespace grid_sort
