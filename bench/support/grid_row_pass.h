#pragma once
// The anchor of the grid's growth goals: a plain pass reading rows' cells
// in display order, each text's first character touched, as the grid's row
// operations read their rows. It does the same per row at any size: what a
// million rows cost it beyond ten times a hundred thousand is the machine's
// (caches and page tables missed), which the work timed beside it meets too.
#include <QString>

#include "grid/store/cell_store.h"

namespace bench_support {

// Reads the rows first..end - 1 of `store`; the sum keeps the reads.
inline long long Read_Rows(const Cell_Store& store, int first, int end) {
  long long sum = 0;
  for (int r = first; r < end; ++r)
    store.Visit_Row(r, [&](int, const QString& text, bool) {
      sum += text.size() + (text.isEmpty() ? 0 : text.front().unicode());
    });
  return sum;
}

}  // namespace bench_support
