#pragma once
// Moving a row selection with its rows: the flags by row and the list of
// selected rows, both renumbered by one mapping.
#include <vector>

#include "grid/store/int_list.h"

// `moved(row)` gives a row's new number, or -1 when the row goes with its
// selection.
template <typename Moved>
void Move_Row_Selection(std::vector<bool>& flags, TIntList& rows, Moved moved) {
  std::vector<bool> select(flags.size(), false);
  for (size_t row = 0; row < flags.size(); ++row) {
    if (!flags[row]) continue;
    const int to = moved(int(row));
    if (to < 0) continue;
    if (size_t(to) >= select.size()) select.resize(size_t(to) + 1, false);
    select[size_t(to)] = true;
  }
  flags = std::move(select);
  for (int i = rows.Count() - 1; i >= 0; --i) {
    const int to = moved(rows.GetInteger(i));
    if (to < 0)
      rows.Delete(i);
    else
      rows.SetInteger(i, to);
  }
}
