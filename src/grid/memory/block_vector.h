#pragma once
// A vector kept in blocks of equal size, each block a ring, with one run of
// free places (the gap) kept where the last edits were. Edits one after
// another near each other move the elements between them and the gap, as a
// vector with one gap does; an edit far from the gap moves the elements of
// its own block on the side nearer the block's end (its ring turned when
// the far side is the shorter), one element across each block boundary
// between it and the nearer of the gap and the vector's ends (turning the
// rings of the blocks between), and the end block's elements up to the gap
// likewise (none at the vector's ends), not every element up to there. A
// grid keeps a line per row in display order; single rows hidden and shown
// one after another then move the rows between them, and one far from the
// last at most half a block's rows (a quarter on average) and a row for
// each of a few hundred block boundaries in a million rows, where a
// std::vector moved half a million rows and a vector with one gap alone
// the rows between the two places, up to the whole grid. Each boundary's
// row lies in a block cold in the caches: the walk over them is one short
// loop, and a large vector lies in large pages (see large_pages.h).
//
// Element i lies at place i + off_ before the gap and i + off_ + gap_ from
// gap_at_ on; place p is in block p / Block and at (p + turn_[block]) %
// Block within it. Indexing costs a test more than a std::vector's while
// there is neither a gap nor a turned ring, a comparison more while there
// is a gap, and a shift and a masked add more again while a ring is
// turned. The elements are not one block: Contiguous() makes a
// range of them one (the gap out of it, its rings turned back) for work that
// needs a pointer. Every slot outside the elements holds a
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

#include "grid/memory/large_pages.h"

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
  T& operator[](size_type i) { return slots_[Index_Slot(i)]; }
  const T& operator[](size_type i) const { return slots_[Index_Slot(i)]; }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size_); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size_); }

  // Elements from..from + count - 1 as one block, valid until the next
  // change of size. Moves the gap out of them (to the nearer of their ends
  // or the vector's) and turns the rings of the blocks they lie in back.
  T* Contiguous(size_type from, size_type count) {
    if (count == 0) return nullptr;
    if (gap_ != 0 && gap_at_ > from && gap_at_ < from + count) {
      const size_type to_first = Move_Gap_Cost(from), to_last = Move_Gap_Cost(from + count);
      if (Close_Gap_Cost() < std::min(to_first, to_last))
        Close_Gap();
      else
        Move_Gap(to_first <= to_last ? from : from + count);
      Settle();
    }
    const size_type at = Place(from), first = at / Block, last = (at + count - 1) / Block;
    for (size_type b = first; b <= last; ++b) {
      if (turn_[b] == 0) continue;
      T* const block = slots_.data() + b * Block;
      std::rotate(block, block + turn_[b], block + Block);
      turn_[b] = 0;
    }
    return slots_.data() + at;
  }

  // Turns every ring back and closes the gap, so that the elements lie as
  // in a std::vector and index at its cost again, until edits turn rings
  // anew. Costs a move of every element once: for work that walks them
  // all (a walk through turned rings pays a lookup an element).
  void Straighten() {
    if (plain_) return;
    if (size_ != 0) Contiguous(0, size_);
    // The blocks outside the elements hold fresh values only: their turn
    // names no order.
    std::fill(turn_.begin(), turn_.end(), 0);
    turned_ = false;
    Settle();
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

  // The `count` elements from `from` go to stand from `to` (counted once
  // they left); those between move up or down by `count` (rows moved in
  // the grid). Near each other, the elements between shift one by one, as
  // Move_One's do; far apart, the elements leave and come in again, each
  // side moving what is nearer to it (the gap or the vector's ends).
  void Move_Range(size_type from, size_type count, size_type to) {
    if (from == to || count == 0) return;
    std::vector<T> moving;
    moving.reserve(count);
    for (size_type i = 0; i < count; ++i) moving.push_back(std::move((*this)[from + i]));
    if ((from < to ? to - from : from - to) <= Block) {
      if (from < to)
        for (size_type i = from; i < to; ++i) (*this)[i] = std::move((*this)[i + count]);
      else
        for (size_type i = from + count; i-- > to + count;) (*this)[i] = std::move((*this)[i - count]);
    } else {
      erase(from, count);
      insert(to, count);
    }
    for (size_type i = 0; i < count; ++i) (*this)[to + i] = std::move(moving[i]);
  }

  void clear() {
    for (T& slot : slots_) slot = T();
    std::fill(turn_.begin(), turn_.end(), 0);
    turned_ = false;
    off_ = slots_.size() / 2;
    gap_ = 0;
    size_ = 0;
    Settle();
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

  // Takes out `count` elements from `at`: they join the gap, or the nearer
  // side closes up over them (see Erase).
  void erase(size_type at, size_type count) {
    if (count == 0) return;
    for (size_type i = at; i < at + count; ++i) (*this)[i] = T();
    Erase(at, count);
    Edited(at);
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
  // An edit this near the last one, which was this near the one before, is
  // in a run (rows hidden one after another down the grid): the gap goes
  // there, and an insertion that has to open it opens Spare places more for
  // the next ones. A single edit far away and back (a row hidden and shown)
  // leaves the gap where it is.
  static constexpr size_type Near = Block, Spare = Block / 16;
  // In a run an edit moves the elements between it and a room other than
  // the gap only when that costs at most this: each edit of the run would
  // pay it again, where the gap comes once.
  static constexpr size_type Cheap = Block / 4;
  // Away from a run the gap grows to at most this and is taken along to an
  // edit far away only this long; a longer one goes to the nearer end first
  // when a run starts elsewhere (a gap that grew while taken from place to
  // place would cost more with each move).
  static constexpr size_type Carry = Block / 64;
  // What a block boundary crossed costs beyond the elements moved over it
  // (its ring and its element are cold in the caches), in elements moved.
  static constexpr size_type Boundary = 32;
  // How many blocks ahead a walk over boundaries asks for the next ones.
  static constexpr size_type Ahead = 8;
  static constexpr size_type Too_Dear = ~size_type(0) / 4;

  size_type Place(size_type i) const { return i + (i < gap_at_ ? off_ : back_off_); }
  // While no ring is turned and there is no gap (a grid whose rows were
  // only added at the end) an element is where a std::vector keeps it.
  size_type Index_Slot(size_type i) const { return plain_ ? i + off_ : Slot(Place(i)); }
  size_type Slot(size_type p) const {
    if (!turned_) return p;
    const size_type b = p / Block;
    return b * Block + ((p + turn_[b]) & Mask);
  }
  T& At(size_type p) { return slots_[Slot(p)]; }
  // One past the last element's place.
  size_type End() const { return back_off_ + size_; }
  size_type Back_Room() const { return slots_.size() - End(); }
  bool Near_Last(size_type at) const { return (at > last_at_ ? at - last_at_ : last_at_ - at) <= Near; }
  bool Run(size_type at) const { return near_last_ && Near_Last(at); }
  void Edited(size_type at) {
    near_last_ = Near_Last(at);
    last_at_ = at;
  }

  // After any change: a gap at either end of the elements becomes room
  // there, and back_off_ follows off_ and gap_.
  void Settle() {
    if (gap_ != 0 && gap_at_ == size_) gap_ = 0;
    if (gap_ != 0 && gap_at_ == 0) {
      off_ += gap_;
      gap_ = 0;
    }
    if (gap_ == 0) gap_at_ = 0;
    back_off_ = off_ + gap_;
    plain_ = !turned_ && gap_ == 0;
  }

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

  // The elements at places a..e - 1 go d places on (down) or back, the
  // places left behind holding fresh Ts. Elements that move as bytes move
  // in stretches lying one after another in memory at both ends (within a
  // block and its ring's turn): one memmove each, where one at a time a
  // block's rows cost a ring lookup apiece. Later places go first when
  // moving on, earlier ones when moving back, so no stretch is overwritten
  // before it moved.
  void Move_Places(size_type a, size_type e, size_type d, bool down) {
    if (a >= e || d == 0) return;
    if constexpr (!Relocates_As_Bytes<T>::value) {
      if (down)
        for (size_type p = e; p-- > a;) Relocate(p + d, p);
      else
        for (size_type p = a; p < e; ++p) Relocate(p - d, p);
    } else {
      if (down) {
        for (size_type hi = e; hi > a;) {
          const size_type n = std::min({hi - a, Stretch_Before(hi), Stretch_Before(hi + d)});
          hi -= n;
          std::memmove(static_cast<void*>(&At(hi + d)), static_cast<const void*>(&At(hi)), n * sizeof(T));
        }
        for (size_type p = a; p < std::min(e, a + d); ++p) ::new (static_cast<void*>(&At(p))) T();
      } else {
        for (size_type lo = a; lo < e;) {
          const size_type n = std::min({e - lo, Stretch_From(lo), Stretch_From(lo - d)});
          std::memmove(static_cast<void*>(&At(lo - d)), static_cast<const void*>(&At(lo)), n * sizeof(T));
          lo += n;
        }
        for (size_type p = std::max(a, e - std::min(e, d)); p < e; ++p) ::new (static_cast<void*>(&At(p))) T();
      }
    }
  }
  // How many places from p on lie one after another in memory.
  size_type Stretch_From(size_type p) const {
    const size_type in_block = Block - (p & Mask);
    return turned_ ? std::min(in_block, Block - ((p + turn_[p / Block]) & Mask)) : in_block;
  }
  // How many places up to p - 1 (p - 1, p - 2, ...) lie one after another
  // in memory.
  size_type Stretch_Before(size_type p) const {
    const size_type q = p - 1, in_block = (q & Mask) + 1;
    return turned_ ? std::min(in_block, ((q + turn_[q / Block]) & Mask) + 1) : in_block;
  }

  // What moving the elements at places a..e - 1 by d places costs, as
  // Shift_Down and Shift_Up do it (the end blocks' share taken as the
  // dearer of the two directions: they differ by d).
  size_type Shift_Cost(size_type a, size_type e, size_type d) const {
    if (a >= e || d == 0) return 0;
    const size_type first = a / Block, last = (e - 1) / Block;
    if (first == last || d >= Block) return e - a;
    const size_type x = a & Mask, r = e - last * Block;
    const size_type front = a == off_ ? d : std::min(Block - x, x + d);
    const size_type back = e == End() ? d : std::min(r, Block - r + d);
    return front + back + (last - first - 1) * (d + Boundary);
  }

  // The elements at places a..e - 1 go to a + d..e + d - 1 (free before).
  // Whole blocks between the first and the last move by turning their
  // rings: d elements cross each boundary. In the first and the last block
  // the ring turns too when that moves fewer: the elements on the far side
  // of the edit move then, not those up to the block's end.
  void Shift_Down(size_type a, size_type e, size_type d) {
    if (a >= e || d == 0) return;
    const size_type first = a / Block, last = (e - 1) / Block;
    if (first == last || d >= Block) {
      Move_Places(a, e, d, true);
      return;
    }
    Down_Last_Block(last, e - last * Block, d, e == End());
    if (last > first + 1) Turned();
    if (Relocates_As_Bytes<T>::value && d == 1) {
      One_Down_Through(first, last);
    } else {
      for (size_type b = last - 1; b > first; --b) {
        if (b > first + Ahead) Prefetch_Block(b - Ahead, Block - d);
        const size_type end = (b + 1) * Block;
        Move_Places(end - d, end, d, true);
        turn_[b] = uint32_t((turn_[b] + Block - d) & Mask);
      }
    }
    Down_First_Block(first, a & Mask, d, a == off_);
  }

  // The elements at places a..e - 1 go to a - d..e - d - 1 (free before).
  void Shift_Up(size_type a, size_type e, size_type d) {
    if (a >= e || d == 0) return;
    const size_type first = a / Block, last = (e - 1) / Block;
    if (first == last || d >= Block) {
      Move_Places(a, e, d, false);
      return;
    }
    Up_First_Block(first, a & Mask, d, a == off_);
    if (last > first + 1) Turned();
    if (Relocates_As_Bytes<T>::value && d == 1) {
      One_Up_Through(first, last);
    } else {
      for (size_type b = first + 1; b < last; ++b) {
        if (b + Ahead < last) Prefetch_Block(b + Ahead, 0);
        const size_type begin = b * Block;
        Move_Places(begin, begin + d, d, false);
        turn_[b] = uint32_t((turn_[b] + d) & Mask);
      }
    }
    Up_Last_Block(last, e - last * Block, d, e == End());
  }

  // Block b's elements from x on go d places on, the last d into the next
  // block's first places (free). Either they move, or the ring turns back
  // by d and the x places before them move back by d: none when they are
  // all room (`room`: the shift starts at the first element), where any
  // order of fresh values is the same.
  void Down_First_Block(size_type b, size_type x, size_type d, bool room) {
    const size_type begin = b * Block;
    if (Block - x < d || (!room && x + d >= Block - x)) {
      Move_Places(begin + x, begin + Block, d, true);
      return;
    }
    Move_Places(begin + Block - d, begin + Block, d, true);
    if (!room) Ring_Back(b, turn_[b], x, d);
    Turn(b, Block - d);
  }
  // Block b's first r elements go d places on (room free behind them in the
  // block, or past it). Either they move, or the ring turns back by d and
  // the places behind the room move back by d (none when they are all room:
  // the shift ends at the last element).
  void Down_Last_Block(size_type b, size_type r, size_type d, bool room) {
    const size_type begin = b * Block;
    if (r + d > Block || (!room && Block - r - d >= r)) {
      Move_Places(begin, begin + r, d, true);
      return;
    }
    if (!room) Ring_Back(b, turn_[b] + r + d, Block - r - d, d);
    Turn(b, Block - d);
  }
  // Block b's elements from x on go d places back into the d free places
  // before them (within the block, or past it). Either they move, or the
  // ring turns on by d and the places before the room move on by d (none
  // when they are all room).
  void Up_First_Block(size_type b, size_type x, size_type d, bool room) {
    const size_type begin = b * Block;
    if (x < d || (!room && x - d >= Block - x)) {
      Move_Places(begin + x, begin + Block, d, false);
      return;
    }
    if (!room) Ring_Forward(b, turn_[b], x - d, d);
    Turn(b, d);
  }
  // Block b's first r elements go d places back, the first d into the block
  // before's last places (free). Either they move, or those d move and the
  // ring turns on by d and the places from r on move on by d (none when
  // they are all room).
  void Up_Last_Block(size_type b, size_type r, size_type d, bool room) {
    const size_type begin = b * Block;
    if (r < d || (!room && d + Block - r >= r)) {
      Move_Places(begin, begin + r, d, false);
      return;
    }
    Move_Places(begin, begin + d, d, false);
    if (!room) Ring_Forward(b, turn_[b] + r, Block - r, d);
    Turn(b, d);
  }

  void Turned() {
    turned_ = true;
    plain_ = false;
  }
  // Block b's ring turns by `by` (mod Block): place j is then where place
  // j + by was.
  void Turn(size_type b, size_type by) {
    turn_[b] = uint32_t((turn_[b] + by) & Mask);
    Turned();
  }

  // Within block b's ring, the n slots from slot s (counted round the ring)
  // go d slots on (n + d at most Block), the slots they left holding fresh
  // Ts.
  void Ring_Forward(size_type b, size_type s, size_type n, size_type d) {
    T* const ring = slots_.data() + b * Block;
    if constexpr (!Relocates_As_Bytes<T>::value) {
      for (size_type k = n; k-- > 0;) ring[(s + k + d) & Mask] = std::move(ring[(s + k) & Mask]);
    } else {
      for (size_type hi = n; hi > 0;) {
        const size_type from = ((s + hi - 1) & Mask) + 1, to = ((s + hi - 1 + d) & Mask) + 1;
        const size_type m = std::min({hi, from, to});
        hi -= m;
        std::memmove(static_cast<void*>(ring + to - m), static_cast<const void*>(ring + from - m), m * sizeof(T));
      }
      for (size_type k = 0; k < std::min(n, d); ++k) ::new (static_cast<void*>(ring + ((s + k) & Mask))) T();
    }
  }
  // The same d slots back.
  void Ring_Back(size_type b, size_type s, size_type n, size_type d) {
    T* const ring = slots_.data() + b * Block;
    if constexpr (!Relocates_As_Bytes<T>::value) {
      for (size_type k = 0; k < n; ++k) ring[(s + k + Block - d) & Mask] = std::move(ring[(s + k) & Mask]);
    } else {
      for (size_type lo = 0; lo < n;) {
        const size_type from = (s + lo) & Mask, to = (s + lo + Block - d) & Mask;
        const size_type m = std::min({n - lo, Block - from, Block - to});
        std::memmove(static_cast<void*>(ring + to), static_cast<const void*>(ring + from), m * sizeof(T));
        lo += m;
      }
      for (size_type k = n - std::min(n, d); k < n; ++k) ::new (static_cast<void*>(ring + ((s + k) & Mask))) T();
    }
  }

  // One element across each boundary of the blocks between first and last
  // (both left out), those blocks' rings turned: the walk of a single edit
  // far from the room it takes. Each block is cold in the caches; the loop
  // is kept short so that the processor has the misses of several blocks
  // on the way at once, and asks for the blocks a few ahead.
  void One_Down_Through(size_type first, size_type last) {
    T* const slots = slots_.data();
    // Block last's place 0, free now.
    T* to = slots + last * Block + (turn_[last] & Mask);
    for (size_type b = last - 1; b > first; --b) {
      if (b > first + Ahead) Prefetch_Block(b - Ahead, Block - 1);
      const uint32_t turn = turn_[b];
      T* const from = slots + b * Block + ((Block - 1 + turn) & Mask);
      std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof(T));
      ::new (static_cast<void*>(from)) T();
      turn_[b] = uint32_t((turn + Block - 1) & Mask);
      to = from;
    }
  }
  void One_Up_Through(size_type first, size_type last) {
    T* const slots = slots_.data();
    // Block first's last place, free now.
    T* to = slots + first * Block + ((Block - 1 + turn_[first]) & Mask);
    for (size_type b = first + 1; b < last; ++b) {
      if (b + Ahead < last) Prefetch_Block(b + Ahead, 0);
      const uint32_t turn = turn_[b];
      T* const from = slots + b * Block + (turn & Mask);
      std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof(T));
      ::new (static_cast<void*>(from)) T();
      turn_[b] = uint32_t((turn + 1) & Mask);
      to = from;
    }
  }

  // The boundary a shift reaches a few blocks on: its element and its ring.
  void Prefetch_Block(size_type b, size_type at) const {
    __builtin_prefetch(&turn_[b]);
    __builtin_prefetch(&slots_[b * Block + ((at + turn_[b]) & Mask)]);
  }

  // The gap goes before element `at`: the elements between move over it.
  size_type Move_Gap_Cost(size_type at) const {
    if (gap_ == 0) return 0;
    return at < gap_at_ ? Shift_Cost(off_ + at, off_ + gap_at_, gap_) : Shift_Cost(back_off_ + gap_at_, back_off_ + at, gap_);
  }
  void Move_Gap(size_type at) {
    if (gap_ != 0 && at < gap_at_) Shift_Down(off_ + at, off_ + gap_at_, gap_);
    if (gap_ != 0 && at > gap_at_) Shift_Up(back_off_ + gap_at_, back_off_ + at, gap_);
    gap_at_ = at;
  }

  // The gap's places go to the nearer end's room.
  bool Close_To_Front() const { return Shift_Cost(off_, off_ + gap_at_, gap_) <= Shift_Cost(back_off_ + gap_at_, End(), gap_); }
  size_type Close_Gap_Cost() const {
    return std::min(Shift_Cost(off_, off_ + gap_at_, gap_), Shift_Cost(back_off_ + gap_at_, End(), gap_));
  }
  void Close_Gap() {
    if (gap_ == 0) return;
    if (Close_To_Front()) {
      Shift_Down(off_, off_ + gap_at_, gap_);
      off_ += gap_;
    } else {
      Shift_Up(back_off_ + gap_at_, End(), gap_);
    }
    gap_ = 0;
    Settle();
  }

  // k more places for a gap before element `at` with `gap` places, taken
  // from the nearer end's room that has them: the cost, and which end.
  struct Opening {
    size_type cost = Too_Dear;
    bool front = false;
  };
  Opening Open_Cost(size_type at, size_type gap, size_type k) const {
    Opening open;
    const size_type end = off_ + gap + size_;
    if (off_ >= k) open = {Shift_Cost(off_, off_ + at, k), true};
    if (slots_.size() >= end + k && Shift_Cost(off_ + at + gap, end, k) < open.cost)
      open = {Shift_Cost(off_ + at + gap, end, k), false};
    return open;
  }
  // Opens the gap (before element gap_at_) by k places as Open_Cost found.
  void Open_Gap(size_type k, bool front) {
    if (front) {
      Shift_Up(off_, off_ + gap_at_, k);
      off_ -= k;
    } else {
      Shift_Down(back_off_ + gap_at_, End(), k);
    }
    gap_ += k;
    back_off_ = off_ + gap_;
  }

  // Erased elements (fresh Ts already) at..at + count - 1 leave: they join
  // the gap where it is near, or become the gap (the old one closed first,
  // or taken along when short), or the nearer of the gap and the ends
  // closes up over them, whichever moves least. In a run the last is only
  // taken when cheap, so that the gap comes to the run.
  void Erase(size_type at, size_type count) {
    const bool run = Run(at);
    enum { Join, Close_Then_Become, Close_Up_Front, Close_Up_Back, Close_Up_Gap } plan = Join;
    size_type best = Too_Dear;
    const auto consider = [&](auto which, size_type cost) {
      if (cost < best) best = cost, plan = which;
    };
    if (gap_ == 0) {
      best = 0;
    } else {
      const size_type move = Move_Gap_Cost(at);
      if (move <= Near || gap_ <= Carry) consider(Join, move);
      consider(Close_Then_Become, Close_Gap_Cost());
    }
    const bool straddles = gap_ != 0 && at < gap_at_ && at + count > gap_at_;
    if (best != 0 && !straddles) {
      const size_type hole = Place(at);
      size_type up = Too_Dear, down = Too_Dear, into_gap = Too_Dear;
      if (gap_ == 0 || gap_at_ >= at + count) down = Shift_Cost(off_, hole, count);
      if (gap_ == 0 || gap_at_ <= at) up = Shift_Cost(hole + count, End(), count);
      if (gap_ != 0)
        into_gap = gap_at_ > at ? Shift_Cost(hole + count, off_ + gap_at_, count) : Shift_Cost(back_off_ + gap_at_, hole, count);
      const size_type cheapest = std::min({up, down, into_gap});
      if (!run || cheapest <= Cheap) {
        consider(Close_Up_Front, down);
        consider(Close_Up_Back, up);
        if (run || gap_ + count <= Carry) consider(Close_Up_Gap, into_gap);
      }
    }
    const size_type hole = Place(at);
    switch (plan) {
      case Join:
        Move_Gap(at);
        gap_ += count;
        break;
      case Close_Then_Become:
        Close_Gap();
        gap_at_ = at;
        gap_ = count;
        break;
      case Close_Up_Front:
        Shift_Down(off_, hole, count);
        off_ += count;
        if (gap_ != 0) gap_at_ -= count;
        break;
      case Close_Up_Back:
        Shift_Up(hole + count, End(), count);
        break;
      case Close_Up_Gap:
        if (gap_at_ > at) {
          Shift_Up(hole + count, off_ + gap_at_, count);
          gap_at_ -= count;
        } else {
          Shift_Down(back_off_ + gap_at_, hole, count);
        }
        gap_ += count;
        break;
    }
    size_ -= count;
    Settle();
  }

  template <typename Fill>
  void Resize(size_type n, Fill fill) {
    if (n < size_) {
      for (size_type i = n; i < size_; ++i) (*this)[i] = T();
      // A gap among the elements cut off is room behind the rest now.
      if (gap_ != 0 && gap_at_ >= n) gap_ = 0;
      size_ = n;
      Settle();
    } else if (n > size_) {
      Insert(size_, n - size_, fill);
    }
  }

  // Room for `count` elements at `at`: from the gap (taken there, or
  // closed first, and opened from the nearer end's room when short), or
  // from the nearer of the gap and the ends by moving the elements between
  // over, whichever moves least; in a run the gap comes to the run and
  // opens Spare places more.
  template <typename Fill>
  void Insert(size_type at, size_type count, Fill fill) {
    if (count == 0) return;
    const bool run = Run(at);
    const size_type spare = run ? Spare : 0;
    enum { Take, Close_Then_Open, Open_Front, Open_Back, Open_Gap_Side, New_Room } plan = New_Room;
    size_type best = Too_Dear;
    const auto consider = [&](auto which, size_type cost) {
      if (cost < best) best = cost, plan = which;
    };
    const size_type move = Move_Gap_Cost(at);
    Opening take_open, close_open;
    if (move <= Near || gap_ <= Carry) {
      if (gap_ >= count) {
        consider(Take, move);
      } else {
        take_open = Open_Cost(at, gap_, count - gap_ + spare);
        if (take_open.cost != Too_Dear) consider(Take, move + take_open.cost);
      }
    }
    if (gap_ != 0) {
      close_open = Open_Cost(at, 0, count + spare);
      if (close_open.cost != Too_Dear) consider(Close_Then_Open, Close_Gap_Cost() + close_open.cost);
    }
    {
      const size_type to = Place(at);
      size_type front = Too_Dear, back = Too_Dear, gap_side = Too_Dear;
      if (off_ >= count && (gap_ == 0 || gap_at_ >= at)) front = Shift_Cost(off_, off_ + at, count);
      if (Back_Room() >= count && (gap_ == 0 || gap_at_ <= at)) back = Shift_Cost(to, End(), count);
      if (gap_ >= count)
        gap_side = gap_at_ >= at ? Shift_Cost(off_ + at, off_ + gap_at_, count) : Shift_Cost(back_off_ + gap_at_, to, count);
      if (!run || std::min({front, back, gap_side}) <= Cheap) {
        consider(Open_Front, front);
        consider(Open_Back, back);
        consider(Open_Gap_Side, gap_side);
      }
    }
    const size_type to = Place(at);
    switch (plan) {
      case Take:
        Move_Gap(at);
        if (gap_ < count) Open_Gap(count - gap_ + spare, take_open.front);
        break;
      case Close_Then_Open:
        Close_Gap();
        gap_at_ = at;
        close_open = Open_Cost(at, 0, count + spare);
        if (close_open.cost == Too_Dear) {
          Make_Room(at, count + spare);
        } else {
          Open_Gap(count + spare, close_open.front);
        }
        break;
      case Open_Front:
        Shift_Up(off_, off_ + at, count);
        off_ -= count;
        if (gap_ != 0) gap_at_ += count;
        break;
      case Open_Back:
        Shift_Down(to, End(), count);
        break;
      case Open_Gap_Side:
        if (gap_at_ >= at) {
          Shift_Down(off_ + at, off_ + gap_at_, count);
          gap_at_ += count;
        } else {
          Shift_Up(back_off_ + gap_at_, to, count);
        }
        gap_ -= count;
        break;
      case New_Room:
        Make_Room(at, count + spare);
        break;
    }
    if (plan == Take || plan == Close_Then_Open || plan == New_Room) {
      // The new elements take the gap's first places.
      gap_at_ = at + count;
      gap_ -= count;
    }
    size_ += count;
    Settle();
    for (size_type i = at; i < at + count; ++i) fill((*this)[i]);
    Edited(at);
  }

  // All slots anew with the gap before element `at` `gap` places long, the
  // rings turned back. Growth at the end (the grid's rows growing) leaves
  // room behind for more, geometrically as a std::vector's; otherwise both
  // ends get some.
  void Make_Room(size_type at, size_type gap) {
    const bool at_end = at == size_;
    const size_type spare = std::max(Block, size_ / 8);
    const size_type front = at_end ? std::min(off_, spare) : spare;
    const size_type back = at_end ? std::max(spare, size_) : spare;
    const size_type blocks = (front + size_ + gap + back + Block - 1) / Block;
    std::vector<T, Large_Page_Allocator<T>> slots(blocks * Block);
    for (size_type i = 0; i < size_; ++i) slots[front + i + (i < at ? 0 : gap)] = std::move((*this)[i]);
    slots_.swap(slots);
    turn_.assign(blocks, 0);
    turned_ = false;
    off_ = front;
    gap_at_ = at;
    gap_ = gap;
    back_off_ = off_ + gap_;
    plain_ = gap_ == 0;
  }

  std::vector<T, Large_Page_Allocator<T>> slots_;
  std::vector<uint32_t> turn_;  // each block's ring: place b * Block + j at slot (j + turn) % Block
  bool turned_ = false;         // some ring may be turned
  bool plain_ = true;           // no ring turned and no gap
  size_type off_ = 0, size_ = 0;
  // The gap: gap_ free places before element gap_at_ (none when gap_ is 0,
  // gap_at_ then 0); back_off_ is off_ + gap_.
  size_type gap_at_ = 0, gap_ = 0, back_off_ = 0;
  size_type last_at_ = 0;     // where the last insertion or erasure was
  bool near_last_ = false;  // and whether it was near the one before
};

}  // namespace grid_memory
