// Merged blocks after rows or columns moved. A block lives in its cells'
// properties: the base holds its size, every covered cell its offset from
// the base. The cells move with their lines and the offsets then name
// places that no longer hold the block, so each block is found again by
// its old base (a cell's old place less its offset) and laid out anew over
// the run its lines take (Line_Move::Run): it widens over lines put in
// inside it, narrows when lines leave it, and keeps its remaining cells
// when its base's line leaves, the first of them the new base.
#include <algorithm>
#include <climits>
#include <map>

#include "grid/store/cell_store.h"

// ---- how lines move

int Line_Move::Map(int c) const {
  if (c < 0) return c;
  switch (What) {
    case Insert:
      return c >= First ? c + Count : c;
    case Remove:
      if (c < First) return c;
      return c < First + Count ? -1 : c - Count;
    case Move: {
      if (c >= First && c < First + Count) return Second + (c - First);
      // The others close up over the moved lines, then make room at Second.
      const int closed = c >= First + Count ? c - Count : c;
      return closed >= Second ? closed + Count : closed;
    }
    case Swap:
      return c == First ? Second : c == Second ? First : c;
  }
  return c;
}

int Line_Move::Old(int now) const {
  if (now < 0) return now;
  switch (What) {
    case Insert:
      if (now < First) return now;
      return now < First + Count ? -1 : now - Count;
    case Remove:
      return now >= First ? now + Count : now;
    case Move: {
      if (now >= Second && now < Second + Count) return First + (now - Second);
      const int closed = now >= Second + Count ? now - Count : now;
      return closed >= First ? closed + Count : closed;
    }
    case Swap:
      return now == First ? Second : now == Second ? First : now;
  }
  return now;
}

std::pair<int, int> Line_Move::Run(int first, int last) const {
  switch (What) {
    case Insert:
      // Lines put in at the run's first line stand before it.
      if (First <= first) return {first + Count, last + Count};
      return {first, First <= last ? last + Count : last};
    case Remove: {
      const int gone_first = std::max(first, First), gone_last = std::min(last, First + Count - 1);
      const int gone = std::max(0, gone_last - gone_first + 1);
      const int start = first < First ? first : std::max(First, first - Count);
      return {start, start + (last - first + 1 - gone) - 1};
    }
    case Move: {
      // Lines put back where they stood (a move onto their own place, or
      // past the end and cut back to it): nothing moved.
      if (First == Second) return {first, last};
      const int moved_last = First + Count - 1;
      // Moved whole, or moved within it.
      if (First <= first && last <= moved_last) return {Map(first), Map(last)};
      if (first <= First && moved_last <= last && Second >= first && Second + Count - 1 <= last) return {first, last};
      // Out of it, then in at Second.
      const Line_Move out{Remove, First, 0, Count};
      const auto [a, b] = out.Run(first, last);
      if (a > b) return {a, b};
      return Line_Move{Insert, Second, 0, Count}.Run(a, b);
    }
    case Swap:
      // A run lying wholly in one of the two lines goes with it; one over
      // more lines keeps its place.
      if (first == last) return {Map(first), Map(first)};
      return {first, last};
  }
  return {first, last};
}

// ---- the blocks

namespace {

// A block as its cells tell it before the move: its base, its far corner
// by the base's spans, or, the base gone, by the farthest cell left.
struct Old_Block {
  bool base = false;
  int last_c = -1, last_r = -1;
  int seen_c = -1, seen_r = -1;
  int key = 0;  // held while rows of it are out of the grid
};

}  // namespace

void Cell_Store::Note_Merges(const TCellProperties* props) {
  if (!Block_Part(props)) return;
  may_merge_ = true;
  max_span_ = std::max({max_span_, props->CellSpanX(), props->CellSpanY()});
}

void Cell_Store::Count_Block(const TCellProperties* Props, int Delta) {
  // A held block is counted by its rows out of the grid as well.
  if (!Props || !Props->IsBaseCell() || (Props->CellSpanX() <= 0 && Props->CellSpanY() <= 0)) return;
  if (Props->BlockKey() && held_keys_.count(Props->BlockKey())) return;
  FMergeCount = std::max(0, FMergeCount + Delta);
}

void Cell_Store::Follow_Merges(bool Rows, const Line_Move& M) {
  Rows_Changed();
  if (!may_merge_ || used_slots_ == 0) return;
  // Only a block over the lines the operation touched needs laying out
  // again, and its cells lie within its size of them (in their new
  // places); the others moved whole with their lines.
  const int reach = max_span_ + 1;
  int lo = 0, hi = INT_MAX;
  if (Rows) {
    const int other = M.What == M.Insert || M.What == M.Remove ? M.First : M.Second;
    lo = std::max(0, std::min(M.First, other) - reach - M.Count);
    hi = std::max(M.First, other) + M.Count + reach;
  }
  Follow_Merges_Between(Rows, M, lo, hi);
}

void Cell_Store::Clip_Merges() { Follow_Merges_Between(false, Line_Move{Line_Move::Swap, -1, -1, 1}, 0, INT_MAX); }

void Cell_Store::Clip_Merges_Coming_Back(int First, int Last) {
  Rows_Changed();
  if (!may_merge_ || First > Last) return;
  // Their cells past the end lie within a block's size of them.
  Follow_Merges_Between(true, Line_Move{Line_Move::Swap, -1, -1, 1}, First, Last + max_span_ + 1);
}

void Cell_Store::Follow_Merges_Between(bool Rows, const Line_Move& M, int lo, int hi) {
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
  const bool every_row = !Rows || (lo == 0 && hi == INT_MAX);
  if (every_row) {
    for (size_t r = 0; r < rows_.size(); ++r)
      if (!rows_[r].empty()) collect(int(r), rows_[r]);
    for (const auto& [r, row] : far_rows_) collect(r, row);
  } else {
    const int dense_end = int(std::min<long long>(hi + 1LL, (long long)rows_.size()));
    for (int r = lo; r < dense_end; ++r)
      if (!rows_[size_t(r)].empty()) collect(r, rows_[size_t(r)]);
    for (auto it = far_rows_.lower_bound(lo); it != far_rows_.end() && it->first <= hi; ++it)
      collect(it->first, it->second);
  }
  if (members.empty()) {
    if (every_row) may_merge_ = false;
    return;
  }

  std::map<std::pair<int, int>, Old_Block> blocks;  // by old base (column, row)
  std::vector<std::pair<int, int>> member_block(members.size(), {INT_MIN, INT_MIN});
  for (size_t k = 0; k < members.size(); ++k) {
    const Member& m = members[k];
    const int old_c = Rows ? m.c : M.Old(m.c), old_r = Rows ? M.Old(m.r) : m.r;
    if (old_c < 0 || old_r < 0) continue;
    const TCellProperties& p = *m.props;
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
    if (p.BlockKey()) block.key = p.BlockKey();
    member_block[k] = {base_c, base_r};
  }

  // Each block's place afterwards; those that only moved with their lines
  // keep their cells as they are.
  struct Laid {
    int c0, r0, c1, r1;
    int key = 0;
    bool wide = false;  // more than one cell before
  };
  std::map<std::pair<int, int>, Laid> laid;
  for (const auto& [base, block] : blocks) {
    const Laid was{base.first, base.second, block.base ? block.last_c : block.seen_c,
                   block.base ? block.last_r : block.seen_r};
    const int first = Rows ? was.r0 : was.c0, last = Rows ? was.r1 : was.c1;
    // A block whose base lies outside the rows looked at was not touched.
    if (!block.base && Rows && M.Map(first) >= 0 && (M.Map(first) < lo || M.Map(first) > hi)) continue;
    Laid to = was;
    to.key = block.key;
    to.wide = was.c1 > was.c0 || was.r1 > was.r0;
    // A block with rows out of the grid spans more rows than its cells
    // here show: a swap of its shown row leaves it where it is.
    const bool held = block.key && held_keys_.count(block.key);
    const auto run = Rows && held && M.What == M.Swap ? std::pair{first, last} : M.Run(first, last);
    (Rows ? to.r0 : to.c0) = run.first;
    (Rows ? to.r1 : to.c1) = run.second;
    // Rows past the end keep their blocks for growth; a block standing in
    // the grid ends at its edge.
    if (to.c0 <= to.c1 && to.r0 <= to.r1 && Inside(to.c0, to.r0)) {
      to.c1 = std::min(to.c1, owner_->TotalColCount() - 1);
      to.r1 = std::min(to.r1, owner_->Store_Row_Count() - 1);
    }
    // Moved whole with its lines: its cells hold it as they are.
    bool whole = block.base && run.second - run.first == last - first && run.first == M.Map(first);
    for (int l = first + 1; whole && l <= last; ++l) whole = M.Map(l) == run.first + (l - first);
    whole = whole && to.c1 - to.c0 == was.c1 - was.c0 && to.r1 - to.r0 == was.r1 - was.r0;
    if (!whole) laid[base] = to;
  }
  if (laid.empty()) return;
  for (size_t k = 0; k < members.size(); ++k)
    if (member_block[k].first == INT_MIN || laid.count(member_block[k])) members[k].props->Leave_Merged_Block();

  for (const auto& [base, to] : laid) {
    // Lines that leave took their cells along (Forget_Blocks_Within).
    if (to.c0 > to.c1 || to.r0 > to.r1) continue;
    bool taken = false;
    for (int i = to.c0; i <= to.c1 && !taken; ++i)
      for (int j = to.r0; j <= to.r1 && !taken; ++j) taken = Block_Part(Object(i, j));
    if (taken) {
      // Only a block already out of shape before, or one staying over a
      // swapped line that a block in the other line alone came into, can
      // meet another: it gives way to the one there first.
      --FMergeCount;
      Drop_Held_Block(to.key);
      continue;
    }
    const int w = to.c1 - to.c0 + 1, h = to.r1 - to.r0 + 1;
    // One cell left is no block: kept as a rest it would still count, and
    // a row carrying it into another block would meet that block. A held
    // block shows one cell while its other rows are out of the grid.
    if (w == 1 && h == 1 && to.wide && !(to.key && held_keys_.count(to.key))) {
      --FMergeCount;
      Drop_Held_Block(to.key);
      continue;
    }
    for (int i = to.c0; i <= to.c1; ++i)
      for (int j = to.r0; j <= to.r1; ++j)
        GetCellProperties(i, j)->Place_In_Merged_Block(i - to.c0, j - to.r0, w, h, to.key);
    max_span_ = std::max(max_span_, std::max(w, h) - 1);
  }
}

void Cell_Store::Forget_Blocks_Within(bool Rows, int First, int Count) {
  Rows_Changed();
  if (!may_merge_ || used_slots_ == 0 || Count <= 0) return;
  const int last = First + Count - 1;
  const auto within = [&](int c, int r, const TCellProperties* props) {
    if (!Block_Part(props) || !props->IsBaseCell()) return false;
    // A held block lives on in the rows out of the grid.
    if (held_keys_.count(props->BlockKey())) return false;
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

void Cell_Store::Follow_Merges(Detached_Row& row, int r, const Line_Move& M) {
  Rows_Changed();
  // Not may_merge_: it speaks for the store's rows, and a block may live
  // in rows out of the grid alone (the store then forgets merging).
  if (!row.props_) return;
  // Blocks within the row; a block over other rows as well is held
  // (Hold_Blocks), its cells here leave it as their columns leave its run.
  std::map<int, Old_Block> blocks;  // by old base column
  Follow_Held_Cells(row, r, M);
  for (size_t i = 0; i < row.size(); ++i) {
    TCellProperties* p = row.Props(i);
    if (!Block_Part(p) || p->CellSpanY() != 0 || p->BlockKey()) continue;
    if (const int old_c = M.Old(row.Col(i)); old_c >= 0) {
      const int base_c = p->IsBaseCell() ? old_c : old_c - p->CellSpanX();
      Old_Block& block = blocks[base_c];
      if (p->IsBaseCell()) {
        block.base = true;
        block.last_c = base_c + p->CellSpanX();
      }
      block.seen_c = std::max(block.seen_c, old_c);
    }
    p->Leave_Merged_Block();
  }
  for (const auto& [base, block] : blocks) {
    const auto [c0, c1] = M.Run(base, block.base ? block.last_c : block.seen_c);
    if (c0 > c1) continue;
    // Narrowed to one cell: the block ends, as in the grid's rows.
    if (c0 == c1 && (block.base ? block.last_c : block.seen_c) > base) {
      --FMergeCount;
      continue;
    }
    Merge_Row_Cells(row, r, c0, c1 - c0 + 1);
  }
}

TCellProperties* Cell_Store::Record_Props(Detached_Row& row, int r, int c) {
  size_t at = row.Find(c);
  if (at == Detached_Row::npos) at = row.Add(c);
  TCellProperties* props = row.Props(at);
  if (!props) {
    props = new TCellProperties(owner_, c, r);
    owner_->Initial_Cell_Look(c, r, *props);
    row.Set_Props(at, props);
    FHasCellProps = true;
  }
  return props;
}

void Cell_Store::Merge_Row_Cells(Detached_Row& row, int r, int c, int spanx) {
  Rows_Changed();
  spanx = std::min(spanx, owner_->TotalColCount() - c);
  for (int i = c; i < c + spanx; ++i) Record_Props(row, r, i)->Place_In_Merged_Block(i - c, 0, spanx, 1, 0);
  may_merge_ = true;
  max_span_ = std::max(max_span_, spanx - 1);
}
