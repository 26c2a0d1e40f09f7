#pragma once
// How a cell's properties tell its part in a merged block: a base holds the
// block's spans, every covered cell its offset from the base; a block held
// while rows of it are out of the grid also marks each of its cells with
// its key. Shared by the store's merge files only.
#include "grid/store/cell_properties.h"

namespace merge_parts {

// Part of a merged block: a base with both spans, or a covered cell with its
// offset. A 1 x 1 merge is a block too (it counts as a merge).
inline bool Block_Part(const TCellProperties* props) {
  return props && props->CellSpanX() >= 0 && props->CellSpanY() >= 0;
}

inline void Unmerge(TCellProperties* props) {
  props->SetIsBaseCell(true);
  props->SetCellSpanX(-1);
  props->SetCellSpanY(-1);
  props->SetBlockKey(0);
}

inline void Place_In_Block(TCellProperties* props, int dx, int dy, int w, int h, int key) {
  const bool base = dx == 0 && dy == 0;
  props->SetIsBaseCell(base);
  props->SetCellSpanX(base ? w - 1 : dx);
  props->SetCellSpanY(base ? h - 1 : dy);
  props->SetBlockKey(key);
}

}  // namespace merge_parts
