#pragma once
// The anchor of RealRowIndex: the real row of a display row asked one row
// at a time of a plain sorted list of the hidden rows, each call an
// out-of-line call that starts from where the last one stopped and walks
// on. The grid's call does the same with its checks around it. A walk
// inlined into the caller's loop read a fifth of the grid's time, and that
// fifth moved from 5.1 to 6.6 between runs of one program as the machine
// ran calls and tight loops at different paces; with a call and a kept
// place per row on both sides, such a change falls on both.
#include <cstddef>
#include <utility>
#include <vector>

namespace bench_support {

class Plain_Real_Row_Index {
 public:
  // `hidden`: the hidden real rows, ascending.
  explicit Plain_Real_Row_Index(std::vector<int> hidden) : hidden_(std::move(hidden)) {}

  [[gnu::noinline]] int Real_Row(int display) {
    // A row above the last one asked starts again from the top.
    if (display < last_) below_ = 0;
    while (below_ < hidden_.size() && hidden_[below_] - int(below_) <= display) ++below_;
    last_ = display;
    return display + int(below_);
  }

 private:
  std::vector<int> hidden_;
  size_t below_ = 0;  // hidden rows below the last display row asked
  int last_ = -1;
};

}  // namespace bench_support
