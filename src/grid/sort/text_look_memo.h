#pragma once
// What a sort's general reading of a text found, kept for the next cell
// with the same text: a column of a few values repeated over many rows
// (dates, states, kinds) would otherwise read each value anew in every row,
// and the general reading costs about a thousand instructions a text. Keyed
// on the whole text, so a text copied or read from a file hits as well as
// one shared between cells. Short texts only; a longer one is read anew.
#include <array>
#include <cstdint>
#include <cstring>

namespace grid_sort {

template <typename Look>
class Text_Look_Memo {
 public:
  static constexpr uint32_t Longest = 24;

  // The look kept for the text, or nullptr.
  const Look* Find(const char16_t* text, uint32_t size) const {
    if (size == 0 || size > Longest) return nullptr;
    const Slot& slot = slots_[Index(text, size)];
    if (slot.size != size || std::memcmp(slot.text.data(), text, size * sizeof(char16_t)) != 0) return nullptr;
    return &slot.look;
  }

  // Keeps `look` for the text, in place of what its slot held.
  void Keep(const char16_t* text, uint32_t size, const Look& look) {
    if (size == 0 || size > Longest) return;
    Slot& slot = slots_[Index(text, size)];
    slot.size = size;
    std::memcpy(slot.text.data(), text, size * sizeof(char16_t));
    slot.look = look;
  }

 private:
  static constexpr uint32_t Slots = 64;
  struct Slot {
    // Only the size is set up front: a memo made per sort of a few tied
    // rows must cost next to nothing.
    uint32_t size = 0;
    std::array<char16_t, Longest> text;
    Look look;
  };
  static uint32_t Index(const char16_t* text, uint32_t size) {
    uint32_t h = 2166136261u ^ size;
    for (uint32_t k = 0; k < size; ++k) h = (h ^ text[k]) * 16777619u;
    return (h ^ (h >> 15)) % Slots;
  }
  std::array<Slot, Slots> slots_;
};

}  // namespace grid_sort
