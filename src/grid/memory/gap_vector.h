#pragma once
// A vector with its spare room kept as one gap wherever the last insertion
// or erasure was. A grid keeps a line per row in display order, and a row
// hidden in the middle of a million rows took half of them along; now an
// insertion or erasure moves only the elements between the gap and its
// place: hiding rows one after another down the grid costs the rows between
// them, not the grid's size, and showing them again refills the gap.
//
// Element i lies before the gap (i < gap position) or that many slots
// behind it: indexing costs one comparison more than a std::vector's. The
// elements are not one block: Contiguous() makes a range of them one
// (moving the gap out of it) for work that needs a pointer. Every slot of
// the gap holds a value-initialised or moved-from T.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace grid_memory {

template <typename T>
class Gap_Vector {
 public:
  using value_type = T;
  using size_type = std::size_t;

  // Walks the elements in order, stepping over the gap.
  template <typename V>
  class Walker {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<V>;
    using difference_type = std::ptrdiff_t;
    using pointer = V*;
    using reference = V&;
    Walker() = default;
    Walker(V* at, V* gap_begin, V* gap_end)
        : at_(at == gap_begin ? gap_end : at), gap_begin_(gap_begin), gap_end_(gap_end) {}
    V& operator*() const { return *at_; }
    V* operator->() const { return at_; }
    Walker& operator++() {
      if (++at_ == gap_begin_) at_ = gap_end_;
      return *this;
    }
    Walker operator++(int) {
      Walker before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Walker& other) const { return at_ == other.at_; }

   private:
    V* at_ = nullptr;
    V* gap_begin_ = nullptr;
    V* gap_end_ = nullptr;
  };
  using iterator = Walker<T>;
  using const_iterator = Walker<const T>;

  Gap_Vector() = default;
  Gap_Vector(const Gap_Vector&) = delete;
  Gap_Vector& operator=(const Gap_Vector&) = delete;

  size_type size() const { return slots_.size() - gap_; }
  bool empty() const { return size() == 0; }
  T& operator[](size_type i) { return (i < gap_at_ ? before_ : after_)[i]; }
  const T& operator[](size_type i) const { return (i < gap_at_ ? before_ : after_)[i]; }

  iterator begin() { return iterator(before_, before_ + gap_at_, after_ + gap_at_); }
  iterator end() { return iterator(before_ + slots_.size(), before_ + gap_at_, after_ + gap_at_); }
  const_iterator begin() const { return const_iterator(before_, before_ + gap_at_, after_ + gap_at_); }
  const_iterator end() const { return const_iterator(before_ + slots_.size(), before_ + gap_at_, after_ + gap_at_); }

  // Elements from..from + count - 1 as one block, valid until the next
  // change of size or the next Contiguous call. Moves the gap out of the
  // range to its nearer end when it lies within.
  T* Contiguous(size_type from, size_type count) {
    if (gap_ != 0 && gap_at_ > from && gap_at_ < from + count)
      Move_Gap_To(gap_at_ - from <= from + count - gap_at_ ? from : from + count);
    return count == 0 ? nullptr : &(*this)[from];
  }

  // The element at `from` goes to `to`; those between move up or down by
  // one (a row moved in the grid).
  void Move_One(size_type from, size_type to) {
    const size_type low = std::min(from, to), span = (from < to ? to - from : from - to) + 1;
    T* const first = Contiguous(low, span);
    if (from < to)
      std::rotate(first, first + 1, first + span);
    else
      std::rotate(first, first + span - 1, first + span);
  }

  void clear() {
    for (T& slot : slots_) slot = T();
    gap_at_ = 0;
    gap_ = slots_.size();
    Repoint();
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
    Move_Gap_To(at);
    for (size_type i = 0; i < count; ++i) after_[at + i] = T();
    gap_ += count;
    Repoint();
  }

  // Puts in `count` value-initialised elements, or copies of `value`, at `at`.
  void insert(size_type at, size_type count) {
    Insert(at, count, [](T& slot) { slot = T(); });
  }
  void insert(size_type at, size_type count, const T& value) {
    Insert(at, count, [&](T& slot) { slot = value; });
  }

 private:
  // The gap now begins before element `at`.
  void Move_Gap_To(size_type at) {
    if (at == gap_at_ || gap_ == 0) {
      gap_at_ = at;
      return;
    }
    T* const slots = slots_.data();
    if (at < gap_at_)
      std::move_backward(slots + at, slots + gap_at_, slots + gap_at_ + gap_);
    else
      std::move(slots + gap_at_ + gap_, slots + at + gap_, slots + gap_at_);
    gap_at_ = at;
  }

  template <typename Fill>
  void Resize(size_type n, Fill fill) {
    if (n < size())
      erase(n, size() - n);
    else if (n > size())
      Insert(size(), n - size(), fill);
  }

  template <typename Fill>
  void Insert(size_type at, size_type count, Fill fill) {
    if (count == 0) return;
    if (gap_ < count) Make_Room(at, count);
    Move_Gap_To(at);
    for (size_type i = 0; i < count; ++i) fill(before_[at + i]);
    gap_at_ += count;
    gap_ -= count;
    Repoint();
  }

  // A gap of at least `count` slots. The slots grow at the end, as a
  // std::vector's do (geometric capacity, untouched until used); an
  // insertion within the elements leaves some room over for the next.
  void Make_Room(size_type at, size_type count) {
    const size_type n = size();
    Move_Gap_To(n);
    const size_type over = at == n ? 0 : std::min<size_type>(n / 8, Most_Room_Over);
    slots_.resize(n + count + over);
    gap_ = count + over;
    Repoint();
  }

  void Repoint() {
    before_ = slots_.data();
    after_ = before_ + gap_;
  }

  static constexpr size_type Most_Room_Over = 1 << 16;

  std::vector<T> slots_;
  size_type gap_at_ = 0, gap_ = 0;
  T* before_ = nullptr;  // element i before the gap: before_[i]
  T* after_ = nullptr;   // element i behind it: after_[i]
};

}  // namespace grid_memory
