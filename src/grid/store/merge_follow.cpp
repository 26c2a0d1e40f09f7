// Merged blocks after rows or columns moved. A block lives in its cells'
// properties: the base holds its size, every covered cell its offset from
// the base. The cells move with their lines and the offsets then name
// places that no longer hold the block, so each block is found again by
// its old base (a cell's old place less its offset) and laid out anew over
// the run its lines take (Line_Move::Run): it widens over lines put in
// inside it, narrows when lines leave it, and keeps its remaining cells
// when its base's line leaves, the first of them the new base.
#include <algorithm>
#include <map>

#include "grid/store/cell_store.h"

namespace {

// Part of a merged block: a base with both spans, or a covered cell with its
// offset. A 1 x 1 merge is a block too (it counts as a merge).
bool Block_Part(const TCellProperties* props) { return props && props->CellSpanX() >= 0 && props->CellSpanY() >= 0; }

void Unmerge(TCellProperties* props) {
  props->SetIsBaseCell(true);
  props->SetCellSpanX(-1);
  props->SetCellSpanY(-1);
}

void Place_In_Block(TCellProperties* props, int dx, int dy, int w, int h) {
  const bool base = dx == 0 && dy == 0;
  props->SetIsBaseCell(base);
  props->SetCellSpanX(base ? w - 1 : dx);
  props->SetCellSpanY(base ? h - 1 : dy);
}

// A block as its cells tell it before the move: its base, its far corner
// by the base's spans, or, the base gone, by the farthest cell left.
struct Old_Block {
  bool base = false;
  int last_c = -1, last_r = -1;
  int seen_c = -1, seen_r = -1;
};

}  // namespace

void Cell_Store::Note_Merges(const TCellProperties* props) {
  if (Block_Part(props)) may_merge_ = true;
}

void Cell_Store::Follow_Merges(bool Rows, const Line_Move& M) {
  if (!may_merge_ || used_slots_ == 0) return;
  struct Member {
    int c, r;
    TCellProperties* props;
  };
  std::vector<Member> members;
  const auto collect = [&](int r, const Row& row) {
    if (row.Holds_Texts() || !row.May_Hold_Props()) return;
    for (const Entry& entry : row)
      if (TCellProperties* props = entry.slot ? slots_[entry.slot] : nullptr; Block_Part(props))
        members.push_back(Member{entry.col, r, props});
  };
  for (size_t r = 0; r < rows_.size(); ++r)
    if (!rows_[r].empty()) collect(int(r), rows_[r]);
  for (const auto& [r, row] : far_rows_) collect(r, row);
  if (members.empty()) {
    may_merge_ = false;
    return;
  }

  std::map<std::pair<int, int>, Old_Block> blocks;  // by old base (column, row)
  for (const Member& m : members) {
    const int old_c = Rows ? m.c : M.Old(m.c), old_r = Rows ? M.Old(m.r) : m.r;
    const TCellProperties& p = *m.props;
    if (old_c >= 0 && old_r >= 0) {
      const bool base = p.IsBaseCell();
      const int base_c = base ? old_c : old_c - p.CellSpanX(), base_r = base ? old_r : old_r - p.CellSpanY();
      Old_Block& block = blocks[{base_c, base_r}];
      if (base) {
        block.base = true;
        block.last_c = base_c + p.CellSpanX();
        block.last_r = base_r + p.CellSpanY();
      }
      block.seen_c = std::max(block.seen_c, old_c);
      block.seen_r = std::max(block.seen_r, old_r);
    }
    Unmerge(m.props);
  }

  for (const auto& [base, block] : blocks) {
    const int last_c = block.base ? block.last_c : block.seen_c;
    const int last_r = block.base ? block.last_r : block.seen_r;
    int c0 = base.first, c1 = last_c, r0 = base.second, r1 = last_r;
    const auto run = Rows ? M.Run(r0, r1) : M.Run(c0, c1);
    (Rows ? r0 : c0) = run.first;
    (Rows ? r1 : c1) = run.second;
    // Lines that leave took their cells along (Forget_Blocks_Within).
    if (c0 > c1 || r0 > r1) continue;
    // Rows past the end keep their blocks for growth; a block standing in
    // the grid ends at its edge.
    if (Inside(c0, r0)) {
      c1 = std::min(c1, owner_->TotalColCount() - 1);
      r1 = std::min(r1, owner_->Store_Row_Count() - 1);
    }
    bool taken = false;
    for (int i = c0; i <= c1 && !taken; ++i)
      for (int j = r0; j <= r1 && !taken; ++j) taken = Block_Part(Object(i, j));
    if (taken) {
      // Only a block already out of shape before can meet another: it
      // gives way to the one laid out first.
      --FMergeCount;
      continue;
    }
    for (int i = c0; i <= c1; ++i)
      for (int j = r0; j <= r1; ++j) Place_In_Block(GetCellProperties(i, j), i - c0, j - r0, c1 - c0 + 1, r1 - r0 + 1);
  }
}

void Cell_Store::Forget_Blocks_Within(bool Rows, int First, int Count) {
  if (!may_merge_ || used_slots_ == 0 || Count <= 0) return;
  const int last = First + Count - 1;
  const auto within = [&](int c, int r, const TCellProperties* props) {
    if (!Block_Part(props) || !props->IsBaseCell()) return false;
    const int from = Rows ? r : c, to = from + (Rows ? props->CellSpanY() : props->CellSpanX());
    return from >= First && to <= last;
  };
  const auto walk = [&](int r, const Row& row) {
    if (row.Holds_Texts() || !row.May_Hold_Props()) return;
    for (const Entry& entry : row)
      if (entry.slot && within(entry.col, r, slots_[entry.slot])) --FMergeCount;
  };
  if (Rows) {
    for (int r = std::max(First, 0); r <= last; ++r)
      if (const Row* row = Find_Row(r)) walk(r, *row);
    return;
  }
  for (size_t r = 0; r < rows_.size(); ++r)
    if (!rows_[r].empty()) walk(int(r), rows_[r]);
  for (const auto& [r, row] : far_rows_) walk(r, row);
}

void Cell_Store::Clip_Merges() { Follow_Merges(false, Line_Move{Line_Move::Swap, -1, -1, 1}); }

void Cell_Store::Follow_Merges(Detached_Row& row, int r, const Line_Move& M) {
  if (!may_merge_) return;
  // Only blocks within the row: a block over other rows as well was cut
  // when the row was taken out of the grid.
  std::map<int, Old_Block> blocks;  // by old base column
  for (size_t i = 0; i < row.size(); ++i) {
    TCellProperties* p = row.Props(i);
    if (!Block_Part(p) || p->CellSpanY() != 0) continue;
    if (const int old_c = M.Old(row.Col(i)); old_c >= 0) {
      const int base_c = p->IsBaseCell() ? old_c : old_c - p->CellSpanX();
      Old_Block& block = blocks[base_c];
      if (p->IsBaseCell()) {
        block.base = true;
        block.last_c = base_c + p->CellSpanX();
      }
      block.seen_c = std::max(block.seen_c, old_c);
    }
    Unmerge(p);
  }
  for (const auto& [base, block] : blocks) {
    const auto [c0, c1] = M.Run(base, block.base ? block.last_c : block.seen_c);
    if (c0 > c1) continue;
    Merge_Row_Cells(row, r, c0, c1 - c0 + 1);
  }
}

void Cell_Store::Merge_Row_Cells(Detached_Row& row, int r, int c, int spanx) {
  spanx = std::min(spanx, owner_->TotalColCount() - c);
  for (int i = c; i < c + spanx; ++i) {
    size_t at = row.Find(i);
    if (at == Detached_Row::npos) at = row.Add(i);
    TCellProperties* props = row.Props(at);
    if (!props) {
      props = new TCellProperties(owner_, i, r);
      owner_->Initial_Cell_Look(i, r, *props);
      row.Set_Props(at, props);
      FHasCellProps = true;
    }
    Place_In_Block(props, i - c, 0, spanx, 1);
  }
  may_merge_ = true;
}
