#pragma once
// A vector kept in blocks of equal size, each block a ring: an insertion or
// erasure moves the elements of its own block and one element across each
// block boundary between it and the nearer end of the vector (turning the
// rings of the blocks between), not every element up to that end. A grid
// keeps a line per row in display order; single rows hidden and shown
// anywhere, in any order, then cost about the same: at a million rows a
// block boundary or a few hundred, where a std::vector moved half a million
// rows and a vector with one gap (kept where the last edit was) the rows
// between two far places, up to the whole grid.
//
// Element i lies at place i + off_ of the slots; place p is in block
// p / Block and at (p + turn_[block]) % Block within it. Indexing costs a
// shift and a masked add more than a std::vector's while any ring is
// turned, one comparison while none is. The elements are not one block:
// Contiguous() makes a range of them one (turning its rings back) for work
// that needs a pointer. Every slot outside the elements holds a
// value-initialised or moved-from T.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace grid_memory {

// Whether a T may move to another address as its bytes (and the place it
// left then be given a fresh T without the old one's destructor): true for
// trivially copyable types; a type whose value nothing points back at may
// say so too.
template <typename T>
struct Relocates_As_Bytes : std::is_trivially_copyable<T> {};

template <typename T>
class Block_Vector {
 public:
  using value_type = T;
  using size_type = std::size_t;

  // Walks the elements in order.
  template <typename V, typename Owner>
  class Walker {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<V>;
    using difference_type = std::ptrdiff_t;
    using pointer = V*;
    using reference = V&;
    Walker() = default;
    Walker(Owner* owner, size_type at) : owner_(owner), at_(at) {}
    V& operator*() const { return (*owner_)[at_]; }
    V* operator->() const { return &(*owner_)[at_]; }
    Walker& operator++() {
      ++at_;
      return *this;
    }
    Walker operator++(int) {
      Walker before = *this;
      ++at_;
      return before;
    }
    bool operator==(const Walker& other) const { return at_ == other.at_; }

   private:
    Owner* owner_ = nullptr;
    size_type at_ = 0;
  };
  using iterator = Walker<T, Block_Vector>;
  using const_iterator = Walker<const T, const Block_Vector>;

  Block_Vector() = default;
  Block_Vector(const Block_Vector&) = delete;
  Block_Vector& operator=(const Block_Vector&) = delete;

  size_type size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_type i) { return slots_[Slot(i + off_)]; }
  const T& operator[](size_type i) const { return slots_[Slot(i + off_)]; }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size_); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size_); }

  // Elements from..from + count - 1 as one block, valid until the next
  // change of size. Turns the rings of the blocks they lie in back.
  T* Contiguous(size_type from, size_type count) {
    if (count == 0) return nullptr;
    const size_type first = (from + off_) / Block, last = (from + off_ + count - 1) / Block;
    for (size_type b = first; b <= last; ++b) {
      if (turn_[b] == 0) continue;
      T* const block = slots_.data() + b * Block;
      std::rotate(block, block + turn_[b], block + Block);
      turn_[b] = 0;
    }
    return &slots_[from + off_];
  }

  // The element at `from` goes to `to`; those between move up or down by
  // one (a row moved in the grid).
  void Move_One(size_type from, size_type to) {
    if (from == to) return;
    T moving = std::move((*this)[from]);
    if (from < to)
      for (size_type i = from; i < to; ++i) (*this)[i] = std::move((*this)[i + 1]);
    else
      for (size_type i = from; i > to; --i) (*this)[i] = std::move((*this)[i - 1]);
    (*this)[to] = std::move(moving);
  }

  void clear() {
    for (T& slot : slots_) slot = T();
    std::fill(turn_.begin(), turn_.end(), 0);
    turned_ = false;
    off_ = slots_.size() / 2;
    size_ = 0;
  }

  void assign(size_type n, const T& value) {
    clear();
    resize(n, value);
  }

  // New elements are value-initialised (resize(n)) or copies of `value`.
  void resize(size_type n) {
    Resize(n, [](T& slot) { slot = T(); });
  }
  void resize(size_type n, const T& value) {
    Resize(n, [&](T& slot) { slot = value; });
  }

  // Takes out `count` elements from `at`.
  void erase(size_type at, size_type count) {
    if (count == 0) return;
    for (size_type i = at; i < at + count; ++i) (*this)[i] = T();
    // The nearer side closes up.
    if (size_ - at - count <= at) {
      Shift_Up(off_ + at + count, off_ + size_, count);
    } else {
      Shift_Down(off_, off_ + at, count);
      off_ += count;
    }
    size_ -= count;
  }

  // Puts in `count` value-initialised elements, or copies of `value`, at `at`.
  void insert(size_type at, size_type count) {
    Insert(at, count, [](T& slot) { slot = T(); });
  }
  void insert(size_type at, size_type count, const T& value) {
    Insert(at, count, [&](T& slot) { slot = value; });
  }

 private:
  // About 32 KB a block: a ring's elements move within one block of memory,
  // and a million 16-byte rows make some 500 blocks.
  static constexpr size_type Block = std::max<size_type>(64, std::bit_floor(size_type(32768) / sizeof(T)));
  static constexpr size_type Mask = Block - 1;

  size_type Slot(size_type p) const {
    if (!turned_) return p;
    const size_type b = p / Block;
    return b * Block + ((p + turn_[b]) & Mask);
  }
  T& At(size_type p) { return slots_[Slot(p)]; }

  // The element at place `from` goes to the free place `to`, which holds a
  // fresh T; `from` is free afterwards.
  void Relocate(size_type to, size_type from) {
    T& target = At(to);
    T& source = At(from);
    if constexpr (Relocates_As_Bytes<T>::value) {
      std::memcpy(static_cast<void*>(&target), static_cast<const void*>(&source), sizeof(T));
      ::new (static_cast<void*>(&source)) T();
    } else {
      target = std::move(source);
    }
  }

  // The elements at places a..e - 1 go to a + d..e + d - 1 (free before).
  // Whole blocks between the first and the last move by turning their
  // rings: d elements cross each boundary.
  void Shift_Down(size_type a, size_type e, size_type d) {
    if (a >= e) return;
    const size_type first = a / Block, last = (e - 1) / Block;
    if (last <= first + 1 || d >= Block) {
      for (size_type p = e; p-- > a;) Relocate(p + d, p);
      return;
    }
    for (size_type p = e; p-- > last * Block;) Relocate(p + d, p);
    turned_ = true;
    for (size_type b = last - 1; b > first; --b) {
      if (b > first + 8) Prefetch_Block(b - 8, Block - d);
      const size_type end = (b + 1) * Block;
      for (size_type p = end; p-- > end - d;) Relocate(p + d, p);
      turn_[b] = uint32_t((turn_[b] + Block - d) & Mask);
    }
    for (size_type p = (first + 1) * Block; p-- > a;) Relocate(p + d, p);
  }

  // The elements at places a..e - 1 go to a - d..e - d - 1 (free before).
  void Shift_Up(size_type a, size_type e, size_type d) {
    if (a >= e) return;
    const size_type first = a / Block, last = (e - 1) / Block;
    if (last <= first + 1 || d >= Block) {
      for (size_type p = a; p < e; ++p) Relocate(p - d, p);
      return;
    }
    for (size_type p = a; p < (first + 1) * Block; ++p) Relocate(p - d, p);
    turned_ = true;
    for (size_type b = first + 1; b < last; ++b) {
      if (b + 8 < last) Prefetch_Block(b + 8, 0);
      const size_type begin = b * Block;
      for (size_type p = begin; p < begin + d; ++p) Relocate(p - d, p);
      turn_[b] = uint32_t((turn_[b] + d) & Mask);
    }
    for (size_type p = last * Block; p < e; ++p) Relocate(p - d, p);
  }

  // The boundary a shift reaches a few blocks on: its element and its ring.
  void Prefetch_Block(size_type b, size_type at) const {
    __builtin_prefetch(&turn_[b]);
    __builtin_prefetch(&slots_[b * Block + ((at + turn_[b]) & Mask)]);
  }

  template <typename Fill>
  void Resize(size_type n, Fill fill) {
    if (n < size_) {
      for (size_type i = n; i < size_; ++i) (*this)[i] = T();
      size_ = n;
    } else if (n > size_) {
      Insert(size_, n - size_, fill);
    }
  }

  template <typename Fill>
  void Insert(size_type at, size_type count, Fill fill) {
    if (count == 0) return;
    // The nearer side makes room.
    if (size_ - at <= at) {
      if (off_ + size_ + count > slots_.size()) Make_Room(count, at == size_);
      Shift_Down(off_ + at, off_ + size_, count);
    } else {
      if (off_ < count) Make_Room(count, false);
      Shift_Up(off_, off_ + at, count);
      off_ -= count;
    }
    size_ += count;
    for (size_type i = at; i < at + count; ++i) fill((*this)[i]);
  }

  // Room for `count` more elements at either end, the rings turned back.
  // Growth at the end (the grid's rows growing) leaves room behind for
  // more, geometrically as a std::vector's; otherwise both ends get some.
  void Make_Room(size_type count, bool at_end) {
    const size_type spare = std::max(Block, size_ / 8);
    const size_type front = at_end ? std::min(off_, spare) : count + spare;
    const size_type back = at_end ? count + std::max(spare, size_) : count + spare;
    const size_type blocks = (front + size_ + back + Block - 1) / Block;
    std::vector<T> slots(blocks * Block);
    for (size_type i = 0; i < size_; ++i) slots[front + i] = std::move((*this)[i]);
    slots_.swap(slots);
    turn_.assign(blocks, 0);
    turned_ = false;
    off_ = front;
  }

  std::vector<T> slots_;
  std::vector<uint32_t> turn_;  // each block's ring: place b * Block + j at slot (j + turn) % Block
  bool turned_ = false;         // some ring may be turned
  size_type off_ = 0, size_ = 0;
};

}  // namespace grid_memory
