#pragma once
// Ordering texts on their UTF-16 code units, ASCII letters optionally folded
// to capitals, the way a column of plain texts sorts. The texts are sorted
// by radix on a 64-bit key of their first units (eight when every text is
// Latin-1, else four); a run of texts equal in that key is keyed again on
// the units that follow and sorted again, so that texts sharing a long
// prefix ("Building 7, meter 0012345") cost a few radix passes instead of
// comparisons that each walk the prefix. Short runs, and runs whose texts
// end within the key, are finished by whole comparisons.
#include <cstddef>
#include <cstdint>

namespace grid_sort {

struct Text_Item {
  uint64_t key;
  const char16_t* text;
  uint32_t size;
  uint32_t row;
};

// The key of the units from `offset` on, the first in the top bits; units
// past the end count as 0, which never orders two texts wrongly, only
// leaves them to the next key or the whole comparison.
uint64_t Text_Key(const char16_t* text, uint32_t size, uint32_t offset, bool fold, bool narrow);

// -1, 0 or 1 as a's units compare with b's, a shorter text first when one
// begins the other.
int Compare_Units(const char16_t* a, uint32_t a_size, const char16_t* b, uint32_t b_size, bool fold);
inline int Compare_Units(const Text_Item& a, const Text_Item& b, bool fold) {
  return Compare_Units(a.text, a.size, b.text, b.size, fold);
}

// Sorts the items stably, ascending (direction 1) or descending (-1) by
// Compare_Units; their keys are made here. `compares` counts the whole
// comparisons made. Afterwards two items whose texts compare equal hold
// equal keys, and neighbours whose texts differ mostly hold different ones.
void Order_Texts(Text_Item* items, size_t n, bool fold, bool narrow, int direction, int& compares);

}  // namespace grid_sort
