#pragma once
// A vector that takes elements out, or puts them in, by moving whichever
// side of the place is shorter: the elements before it move towards the end
// into the room they leave at the front, or those after it move as a
// std::vector's do. A grid keeps a line per row in display order, and a row
// hidden near the top of a million rows took every row below it along; now
// it moves the rows above it. Room left at the front serves later insertions
// near the front (a row shown again there). Indexing costs what a
// std::vector's does: one pointer to the first element.
//
// Elements are kept contiguous (data() is valid as for a std::vector), and
// every slot of the room around them holds a value-initialised or moved-from
// T. Iterators are pointers; any change of size may move the elements.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace grid_memory {

template <typename T>
class Two_Ended_Vector {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;

  Two_Ended_Vector() = default;
  Two_Ended_Vector(const Two_Ended_Vector&) = delete;
  Two_Ended_Vector& operator=(const Two_Ended_Vector&) = delete;

  size_type size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return first_; }
  const T* data() const { return first_; }
  iterator begin() { return first_; }
  iterator end() { return first_ + size_; }
  const_iterator begin() const { return first_; }
  const_iterator end() const { return first_ + size_; }
  T& operator[](size_type i) { return first_[i]; }
  const T& operator[](size_type i) const { return first_[i]; }

  void clear() {
    for (size_type i = 0; i < size_; ++i) first_[i] = T();
    front_ = 0;
    size_ = 0;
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

  iterator erase(const_iterator from, const_iterator to) {
    const size_type at = size_type(from - first_), count = size_type(to - from);
    if (count == 0) return first_ + at;
    if (at < size_ - at - count) {
      // Fewer before than after: those before move up over the gap.
      std::move_backward(first_, first_ + at, first_ + at + count);
      for (size_type i = 0; i < count; ++i) first_[i] = T();
      front_ += count;
      size_ -= count;
      Repoint();
      return first_ + at;
    }
    std::move(first_ + at + count, first_ + size_, first_ + at);
    for (size_type i = size_ - count; i < size_; ++i) first_[i] = T();
    size_ -= count;
    return first_ + at;
  }

  iterator erase(const_iterator at) { return erase(at, at + 1); }

  // Inserts `count` value-initialised elements, or copies of `value`.
  iterator insert(const_iterator where, size_type count) {
    return Insert(where, count, [](T& slot) { slot = T(); });
  }
  iterator insert(const_iterator where, size_type count, const T& value) {
    return Insert(where, count, [&](T& slot) { slot = value; });
  }

 private:
  template <typename Fill>
  void Resize(size_type n, Fill fill) {
    if (n < size_) {
      for (size_type i = n; i < size_; ++i) first_[i] = T();
    } else if (n > size_) {
      Room_Behind(n);
      for (size_type i = size_; i < n; ++i) fill(first_[i]);
    }
    size_ = n;
  }

  template <typename Fill>
  iterator Insert(const_iterator where, size_type count, Fill fill) {
    const size_type at = size_type(where - first_);
    if (count == 0) return first_ + at;
    if (at < size_ - at && count <= front_) {
      // Fewer before than after, and room in front: those before move down.
      std::move(first_, first_ + at, first_ - count);
      front_ -= count;
      size_ += count;
      Repoint();
    } else {
      Room_Behind(size_ + count);
      std::move_backward(first_ + at, first_ + size_, first_ + size_ + count);
      size_ += count;
    }
    for (size_type i = at; i < at + count; ++i) fill(first_[i]);
    return first_ + at;
  }

  // Slots for n elements from the first one.
  void Room_Behind(size_type n) {
    if (front_ + n <= slots_.size()) return;
    // std::vector grows its capacity geometrically.
    slots_.resize(front_ + n);
    Repoint();
  }
  void Repoint() { first_ = slots_.data() + front_; }

  std::vector<T> slots_;
  size_type front_ = 0, size_ = 0;
  T* first_ = nullptr;
};

}  // namespace grid_memory
