#pragma once
// The anchor of MoveRows: the same rows moved the plain way, in a table of
// a 16-byte header and a height per row with room at both ends, as the
// grid's row table keeps them: the rows in front of the block close up
// over it from the front, and the rows after its new place open for it
// into the room at the back (each side the nearer end); beside it, what a
// move by display row needs of the rows between the two places: the moved
// rows' real rows listed, each row of the window given its new place, the
// moved ones marked. A move touches the rows between its two places and no
// other (once it noted every row's key, built the new order of every row
// and renumbered the selection by it: an anchor doing that passed a grid
// 30 % dearer than it should be). A rotation of the whole window instead
// streamed four times the memory the grid writes, and the ratio moved with
// the machine's load (0.42 quiet, 0.57 beside builds).
#include <algorithm>
#include <cstring>
#include <vector>

namespace bench_support {

class Plain_Row_Move {
 public:
  explicit Plain_Row_Move(int rows)
      : rows_(rows), headers_(size_t(rows) + 2 * Room), heights_(size_t(rows) + 2 * Room, 20) {
    for (int r = 0; r < rows; ++r) headers_[Room + size_t(r)].key = r;
  }

  // Moves rows from..from + count - 1 to stand before row `to` (counted
  // before the move, to > from + count); returns what was read.
  long long Move(int from, int to, int count) {
    if (front_ + size_t(rows_) + size_t(count) > headers_.size()) Recentre();
    // The moved rows' real rows, and the window's new places.
    std::vector<int> block;
    for (int i = 0; i < count; ++i) block.push_back(headers_[front_ + size_t(from + i)].key);
    const int width = to - from;
    std::vector<int> new_place(size_t(width), 0);
    std::vector<char> in_block(size_t(width), 0);
    for (int i = 0; i < count; ++i) in_block[size_t(i)] = 1;
    int now = 0;
    for (int r = 0; r < width; ++r)
      if (!in_block[size_t(r)]) new_place[size_t(r)] = now++;
    for (int i = 0; i < count; ++i) new_place[size_t(i)] = now++;
    for (int& place : new_place) place += from;
    Move_Block(headers_, from, to, count);
    Move_Block(heights_, from, to, count);
    front_ += size_t(count);
    return heights_[front_ + size_t(from)] + new_place[size_t(width / 2)] + block.back();
  }

 private:
  struct Header {
    const void* block = nullptr;
    int key = 0;
  };
  static constexpr size_t Room = 1 << 16;

  template <typename T>
  void Move_Block(std::vector<T>& table, int from, int to, int count) {
    T* const base = table.data() + front_;
    std::vector<T> moving(base + from, base + from + count);
    // The rows in front close up over the block; the table starts `count`
    // later. The rows from the new place on move into the room at the back.
    std::memmove(static_cast<void*>(base + count), base, size_t(from) * sizeof(T));
    T* const moved = base + count;
    const int at = to - count;
    std::memmove(static_cast<void*>(moved + at + count), moved + at, size_t(rows_ - at - count) * sizeof(T));
    std::copy(moving.begin(), moving.end(), moved + at);
  }

  void Recentre() {
    std::memmove(static_cast<void*>(headers_.data() + Room), headers_.data() + front_, size_t(rows_) * sizeof(Header));
    std::memmove(heights_.data() + Room, heights_.data() + front_, size_t(rows_) * sizeof(int));
    front_ = Room;
  }

  int rows_;
  std::vector<Header> headers_;
  std::vector<int> heights_;
  size_t front_ = Room;
};

}  // namespace bench_support
