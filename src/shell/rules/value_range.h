#pragma once
#include <cstdint>

// A closed range of accepted numbers. Values are 64-bit so that unsigned
// 32-bit fields (a storage number up to 0xFFFFFFFF) fit as well.
struct Value_Range {
  int64_t lo;
  int64_t hi;

  constexpr bool Holds(int64_t value) const { return value >= lo && value <= hi; }
};
