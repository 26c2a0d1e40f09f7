#pragma once
// The anchor of MoveRows: the same rows moved the plain way, in a table of
// a 16-byte header and a height per row, with the passes over every row a
// move by display row makes beside it: each row's old key noted, the rows'
// new order built, the selection flags copied and each moved row's key
// renumbered. A rotation of the table alone was a few milliseconds of
// streaming beside the grid's tens: load on the machine's memory moved it
// apart from the grid's timings, and the growth with it.
#include <algorithm>
#include <utility>
#include <vector>

namespace bench_support {

class Plain_Row_Move {
 public:
  explicit Plain_Row_Move(int rows) : headers_(size_t(rows)), heights_(size_t(rows), 20), selected_(size_t(rows)) {
    for (int r = 0; r < rows; ++r) headers_[size_t(r)].key = r;
  }

  // Moves rows from..from + count - 1 to stand before row `to` (counted
  // before the move, to > from + count); returns what was read.
  long long Move(int from, int to, int count) {
    const int rows = int(headers_.size());
    std::vector<int> old_keys;
    for (int r = 0; r < rows; ++r) old_keys.push_back(headers_[size_t(r)].key);
    const std::vector<bool> saved = selected_;
    std::rotate(headers_.begin() + from, headers_.begin() + from + count, headers_.begin() + to);
    std::rotate(heights_.begin() + from, heights_.begin() + from + count, heights_.begin() + to);
    std::vector<int> order;
    for (int r = 0; r < rows; ++r)
      if (r < from || r >= from + count) order.push_back(r);
    std::vector<int> block;
    for (int i = 0; i < count; ++i) block.push_back(from + i);
    order.insert(order.begin() + (to - count), block.begin(), block.end());
    std::vector<std::pair<int, int>> renumbered;
    for (int r = 0; r < rows; ++r) {
      if (order[size_t(r)] == r) continue;
      const int old_key = old_keys[size_t(order[size_t(r)])], new_key = headers_[size_t(r)].key;
      selected_[size_t(new_key)] = saved[size_t(old_key)];
      renumbered.emplace_back(old_key, new_key);
    }
    return heights_[size_t(from)] + (long long)(renumbered.size());
  }

 private:
  struct Header {
    const void* block = nullptr;
    int key = 0;
  };
  std::vector<Header> headers_;
  std::vector<int> heights_;
  std::vector<bool> selected_;
};

}  // namespace bench_support
