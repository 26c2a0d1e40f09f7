#pragma once
// The properties of a row taken out of the store (a hidden row's record),
// found by the 1-based slot numbers its cells name. Most such rows hold one
// (a group's level, a node's button): that one is kept in place of the list
// pointer, so that hiding and showing a grouped row allocates nothing. Two
// or more go to a vector on the heap.
//
// The list also tells whether the row changed while out: absent, the row
// goes back as it was taken; made (perhaps empty), it goes back through
// the checking path.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TCellProperties;

class Detached_Props {
 public:
  Detached_Props() = default;
  Detached_Props(Detached_Props&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
  Detached_Props& operator=(Detached_Props&& other) noexcept {
    if (this != &other) {
      reset();
      bits_ = std::exchange(other.bits_, 0);
    }
    return *this;
  }
  Detached_Props(const Detached_Props&) = delete;
  Detached_Props& operator=(const Detached_Props&) = delete;
  ~Detached_Props() { reset(); }

  explicit operator bool() const { return bits_ != 0; }
  // Makes the list, empty, where there is none.
  void Make() {
    if (!bits_) bits_ = Empty;
  }
  // No list any more; the properties named are not freed.
  void reset() noexcept {
    if (Is_Vector()) delete Vector();
    bits_ = 0;
  }
  size_t size() const {
    if (Is_Vector()) return Vector()->size();
    return (bits_ & Tag_Mask) == One ? 1 : 0;
  }
  TCellProperties* At(size_t i) const { return Is_Vector() ? (*Vector())[i] : Single(); }
  void Set(size_t i, TCellProperties* props) {
    if (Is_Vector())
      (*Vector())[i] = props;
    else
      bits_ = reinterpret_cast<std::uintptr_t>(props) | One;
  }
  void push_back(TCellProperties* props) {
    if (Is_Vector()) {
      Vector()->push_back(props);
    } else if ((bits_ & Tag_Mask) == One) {
      auto* list = new std::vector<TCellProperties*>{Single(), props};
      bits_ = reinterpret_cast<std::uintptr_t>(list);
    } else {
      bits_ = reinterpret_cast<std::uintptr_t>(props) | One;
    }
  }

 private:
  // 0: no list. Empty: a list of none. Tag One: one entry, its pointer in
  // the other bits (null allowed). Else the address of a heap vector.
  static constexpr std::uintptr_t Tag_Mask = 3, Empty = 1, One = 2;

  bool Is_Vector() const { return bits_ != 0 && (bits_ & Tag_Mask) == 0; }
  std::vector<TCellProperties*>* Vector() const { return reinterpret_cast<std::vector<TCellProperties*>*>(bits_); }
  TCellProperties* Single() const { return reinterpret_cast<TCellProperties*>(bits_ & ~Tag_Mask); }

  std::uintptr_t bits_ = 0;
};
