// Merged blocks while rows of them are out of the grid (hidden or filtered)
// and after a sort: each block is found again by its cells, wherever they
// stand, and laid anew over the rows they took.
#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "grid/store/cell_store.h"

bool Cell_Store::Lay_Block(int c0, int r0, int c1, int r1, int key) {
  if (c0 > c1 || r0 > r1) return false;
  for (int i = c0; i <= c1; ++i)
    for (int j = r0; j <= r1; ++j)
      if (Block_Part(Object(i, j))) return false;
  const int w = c1 - c0 + 1, h = r1 - r0 + 1;
  for (int i = c0; i <= c1; ++i)
    for (int j = r0; j <= r1; ++j) GetCellProperties(i, j)->Place_In_Merged_Block(i - c0, j - r0, w, h, key);
  may_merge_ = true;
  max_span_ = std::max(max_span_, std::max(w, h) - 1);
  return true;
}

void Cell_Store::Begin_Hold() {
  holding_ = true;
  held_every_ = touched_ = false;
}

void Cell_Store::Hold_Blocks_Of_Row(int r) {
  const Row* row = Find_Row(r);
  if (!row || row->Holds_Texts() || !row->May_Hold_Props()) return;
  std::vector<std::pair<int, int>> bases;
  for (const Entry& entry : *row) {
    const TCellProperties* p = entry.slot ? slots_[entry.slot] : nullptr;
    if (!Block_Part(p)) continue;
    if (p->BlockKey()) {
      touched_ = true;
      continue;
    }
    bases.emplace_back(p->IsBaseCell() ? entry.col : entry.col - p->CellSpanX(),
                       p->IsBaseCell() ? r : r - p->CellSpanY());
  }
  for (const auto& [c, b] : bases) {
    const TCellProperties* base = Object(c, b);
    if (!Block_Part(base) || !base->IsBaseCell() || base->CellSpanY() <= 0 || base->BlockKey()) continue;
    const int key = ++last_block_key_;
    held_keys_.insert(key);
    touched_ = true;
    for (int i = c; i <= c + base->CellSpanX(); ++i)
      for (int j = b; j <= b + base->CellSpanY(); ++j)
        if (TCellProperties* p = Object(i, j); Block_Part(p)) p->SetBlockKey(key);
  }
}

void Cell_Store::Note_Coming_Back(const Detached_Row& row) {
  if (touched_ || !row.props_) return;
  for (size_t i = 0; i < row.props_.size() && !touched_; ++i)
    if (const TCellProperties* p = row.props_.At(i); p && p->BlockKey()) touched_ = true;
}

void Cell_Store::Hold_Blocks() {
  if (held_every_) return;
  held_every_ = true;
  if (!may_merge_ || used_slots_ == 0) return;
  touched_ = true;
  struct Base {
    int c, r;
    TCellProperties* props;
  };
  std::vector<Base> bases;
  const int rows = owner_->Store_Row_Count();
  for (int r = 0; r < std::min(rows, int(rows_.size())); ++r) {
    const Row& row = rows_[size_t(r)];
    if (row.empty() || row.Holds_Texts() || !row.May_Hold_Props()) continue;
    for (const Entry& entry : row)
      if (TCellProperties* p = entry.slot ? slots_[entry.slot] : nullptr)
        if (Block_Part(p) && p->IsBaseCell() && p->CellSpanY() > 0) bases.push_back(Base{entry.col, r, p});
  }
  for (const Base& base : bases) {
    const int held = base.props->BlockKey();
    const int key = held && held_keys_.count(held) ? held : ++last_block_key_;
    held_keys_.insert(key);
    for (int i = base.c; i <= base.c + base.props->CellSpanX(); ++i)
      for (int j = base.r; j <= base.r + base.props->CellSpanY(); ++j)
        if (TCellProperties* p = Object(i, j); Block_Part(p)) p->SetBlockKey(key);
  }
}

void Cell_Store::Drop_Held_Block(int key) {
  if (key && held_keys_.erase(key)) dropped_keys_.insert(key);
}

void Cell_Store::Settle_Held_Blocks(const std::vector<Detached_Row*>& Records) {
  Rows_Changed();
  if (held_keys_.empty() && dropped_keys_.empty()) return;
  struct Held {
    int c0 = INT_MAX, r0 = INT_MAX, c1 = -1, r1 = -1;
    bool out = false;  // cells of it in rows out of the grid
    std::vector<TCellProperties*> shown;
    std::vector<int> rows;  // the rows of its shown cells
  };
  std::map<int, Held> found;
  const auto visit = [&](int r, const Row& row) {
    if (row.Holds_Texts() || !row.May_Hold_Props()) return;
    for (const Entry& entry : row) {
      TCellProperties* p = entry.slot ? slots_[entry.slot] : nullptr;
      if (!p || !p->BlockKey()) continue;
      // Back from a record after its block was split.
      if (!held_keys_.count(p->BlockKey())) {
        p->Leave_Merged_Block();
        continue;
      }
      Held& held = found[p->BlockKey()];
      held.c0 = std::min(held.c0, entry.col);
      held.c1 = std::max(held.c1, entry.col);
      held.r0 = std::min(held.r0, r);
      held.r1 = std::max(held.r1, r);
      held.shown.push_back(p);
      if (held.rows.empty() || held.rows.back() != r) held.rows.push_back(r);
    }
  };
  for (size_t r = 0; r < rows_.size(); ++r)
    if (!rows_[r].empty()) visit(int(r), rows_[r]);
  for (const auto& [r, row] : far_rows_) visit(r, row);
  // Cells of a block split meanwhile leave it as they come back: the
  // key is remembered as long as a record holds such a cell.
  std::set<int> still_out;
  for (Detached_Row* record : Records)
    for (size_t i = 0; i < record->size(); ++i) {
      const TCellProperties* p = record->Props(i);
      if (!p || !p->BlockKey()) continue;
      if (held_keys_.count(p->BlockKey()))
        found[p->BlockKey()].out = true;
      else
        still_out.insert(p->BlockKey());
    }
  dropped_keys_.swap(still_out);

  const std::vector<int> keys(held_keys_.begin(), held_keys_.end());
  for (const int key : keys) {
    const auto it = found.find(key);
    if (it == found.end()) {
      // Every cell of it went.
      --FMergeCount;
      held_keys_.erase(key);
      continue;
    }
    Held& held = it->second;
    if (!held.shown.empty()) {
      for (TCellProperties* p : held.shown) p->Leave_Merged_Block();
      // Its rows apart from each other, other rows between them (its shown
      // rows moved away while another was out, or a row not its own came
      // back among them): torn apart, as by a sort, it is split rather than
      // stretched over other rows' cells. A row put in among its rows
      // meanwhile joined it and holds its mark.
      std::sort(held.rows.begin(), held.rows.end());
      held.rows.erase(std::unique(held.rows.begin(), held.rows.end()), held.rows.end());
      if (int(held.rows.size()) != held.r1 - held.r0 + 1) {
        --FMergeCount;
        Drop_Held_Block(key);
        continue;
      }
      if (Inside(held.c0, held.r0)) {
        held.c1 = std::min(held.c1, owner_->TotalColCount() - 1);
        held.r1 = std::min(held.r1, owner_->Store_Row_Count() - 1);
      }
      // Every cell of it back and one left: no block (its rows left it
      // meanwhile).
      const bool rest = !held.out && held.c0 == held.c1 && held.r0 == held.r1;
      if (rest || !Lay_Block(held.c0, held.r0, held.c1, held.r1, held.out ? key : 0)) {
        --FMergeCount;
        Drop_Held_Block(key);
        continue;
      }
    }
    if (!held.out) held_keys_.erase(key);
  }
}

void Cell_Store::Forget_Held_Blocks_Gone(const std::vector<Detached_Row*>& Records) {
  Rows_Changed();
  if (held_keys_.empty()) return;
  std::set<int> left;
  const auto visit = [&](const Row& row) {
    if (row.Holds_Texts() || !row.May_Hold_Props()) return;
    for (const Entry& entry : row)
      if (const TCellProperties* p = entry.slot ? slots_[entry.slot] : nullptr; p && p->BlockKey()) left.insert(p->BlockKey());
  };
  for (const Row& row : rows_)
    if (!row.empty()) visit(row);
  for (const auto& [r, row] : far_rows_) visit(row);
  for (const Detached_Row* record : Records)
    for (size_t i = 0; i < record->size(); ++i)
      if (const TCellProperties* p = record->Props(i); p && p->BlockKey()) left.insert(p->BlockKey());
  for (auto it = held_keys_.begin(); it != held_keys_.end();)
    if (left.count(*it)) {
      ++it;
    } else {
      --FMergeCount;
      it = held_keys_.erase(it);
    }
}

void Cell_Store::Follow_Held_Cells(Detached_Row& row, int r, const Line_Move& M) {
  if (held_keys_.empty()) return;
  // By key: the old columns, and the row's place in the block (the offset
  // of its cells from the base's row, and the block's height).
  struct Part {
    int first, last;
    int dy, h;
  };
  std::map<int, Part> parts;
  for (size_t i = 0; i < row.size(); ++i) {
    const TCellProperties* p = row.Props(i);
    if (!p || !p->BlockKey()) continue;
    const int old_c = M.Old(row.Col(i));
    if (old_c < 0) continue;
    auto [it, fresh] = parts.try_emplace(p->BlockKey(), Part{old_c, old_c, 0, 0});
    it->second.first = std::min(it->second.first, old_c);
    it->second.last = std::max(it->second.last, old_c);
    if (p->IsBaseCell()) {
      it->second.h = p->CellSpanY() + 1;
    } else {
      it->second.dy = p->CellSpanY();
    }
  }
  for (size_t i = 0; i < row.size(); ++i) {
    TCellProperties* p = row.Props(i);
    if (!p || !p->BlockKey()) continue;
    const auto it = parts.find(p->BlockKey());
    if (it == parts.end()) continue;
    const auto [first, last] = M.Run(it->second.first, it->second.last);
    if (row.Col(i) < first || row.Col(i) > last) p->Leave_Merged_Block();
  }
  // A cell that takes the place of one of the block's cells in this row (a
  // swap with a column outside it, a column put in inside it) joins it, as
  // its shown rows' cells do, so the row comes back inside the block.
  for (const auto& [key, part] : parts) {
    const auto [first, last] = M.Run(part.first, part.last);
    for (int c = first; c <= std::min(last, owner_->TotalColCount() - 1); ++c) {
      const size_t at = row.Find(c);
      const TCellProperties* own = at == Detached_Row::npos ? nullptr : row.Props(at);
      if (own && own->BlockKey() == key) continue;
      // A cell of another block keeps it: the two meet when the row comes
      // back, and this one gives way there.
      if (Block_Part(own)) continue;
      TCellProperties* props = Record_Props(row, r, c);
      // Laid anew by the settle that brings the row back.
      props->Place_In_Merged_Block(c - first, part.dy, last - first + 1, std::max(part.h, part.dy + 1), key);
    }
  }
}

void Cell_Store::Follow_Permuted_Rows(int first, const std::vector<int>& order) {
  Rows_Changed();
  if (!may_merge_ || used_slots_ == 0 || order.empty()) return;
  std::vector<int> new_of(order.size());
  for (size_t k = 0; k < order.size(); ++k) new_of[size_t(order[k] - first)] = first + int(k);
  Follow_Rows_Moved(first, new_of);
}

void Cell_Store::Follow_Rows_Moved(int first, const std::vector<int>& new_of) {
  Rows_Changed();
  if (!may_merge_ || used_slots_ == 0 || new_of.empty()) return;
  const int n = int(new_of.size()), last = first + n - 1;
  int lo = first, hi = last;
  for (const int to : new_of) {
    if (to < 0) continue;
    lo = std::min(lo, to);
    hi = std::max(hi, to);
  }
  // Where each row now in lo..hi stood: -1 for a row that came in (or one
  // left empty by a row that went).
  std::vector<int> old_at(size_t(hi - lo + 1), -1);
  for (int r = lo; r <= hi; ++r)
    if (r < first || r > last) old_at[size_t(r - lo)] = r;
  for (int k = 0; k < n; ++k)
    if (new_of[size_t(k)] >= 0) old_at[size_t(new_of[size_t(k)] - lo)] = first + k;
  const auto moved = [&](int old) { return old < first || old > last ? old : new_of[size_t(old - first)]; };
  const auto old_of = [&](int now) { return now < lo || now > hi ? now : old_at[size_t(now - lo)]; };

  struct Member {
    TCellProperties* props;
    std::pair<int, int> base;  // old (column, row)
  };
  struct Block {
    bool base = false;
    int last_c = -1, last_r = -1, seen_c = -1, seen_r = -1, key = 0;
  };
  std::vector<Member> members;
  std::map<std::pair<int, int>, Block> blocks;
  const auto visit = [&](int r, const Row& row) {
    if (row.Holds_Texts() || !row.May_Hold_Props()) return;
    const int old_r = old_of(r);
    if (old_r < 0) return;
    for (const Entry& entry : row) {
      TCellProperties* p = entry.slot ? slots_[entry.slot] : nullptr;
      if (!Block_Part(p)) continue;
      const bool base = p->IsBaseCell();
      const std::pair<int, int> at{base ? entry.col : entry.col - p->CellSpanX(),
                                   base ? old_r : old_r - p->CellSpanY()};
      Block& block = blocks[at];
      if (base) {
        block.base = true;
        block.last_c = entry.col + p->CellSpanX();
        block.last_r = old_r + p->CellSpanY();
      }
      block.seen_c = std::max(block.seen_c, entry.col);
      block.seen_r = std::max(block.seen_r, old_r);
      if (p->BlockKey()) block.key = p->BlockKey();
      members.push_back(Member{p, at});
    }
  };
  const int from = std::max(0, lo - max_span_), to = hi + max_span_;
  for (int r = from; r < std::min(to + 1, int(rows_.size())); ++r)
    if (!rows_[size_t(r)].empty()) visit(r, rows_[size_t(r)]);
  for (auto it = far_rows_.lower_bound(from); it != far_rows_.end() && it->first <= to; ++it)
    visit(it->first, it->second);

  // A block whose rows kept their order, all of them, moved whole: its
  // cells hold it. One whose rows stay together is laid over them; one
  // torn apart is split.
  struct Laid {
    int c0, r0, c1, r1, key;
    bool split;
    bool rest;  // one cell left of a wider block, none of it out of the grid
  };
  std::map<std::pair<int, int>, Laid> laid;
  for (const auto& [at, block] : blocks) {
    const int r0 = at.second, r1 = block.base ? block.last_r : block.seen_r;
    const int c1 = block.base ? block.last_c : block.seen_c;
    if (r1 < first || r0 > last) continue;
    int top = INT_MAX, bottom = -1, previous = 0, kept = 0;
    bool in_order = true;
    for (int l = r0; l <= r1; ++l) {
      const int m = moved(l);
      in_order = in_order && m >= 0 && (l == r0 || m == previous + 1);
      if (m < 0) continue;
      previous = m;
      ++kept;
      top = std::min(top, m);
      bottom = std::max(bottom, m);
    }
    if (in_order) continue;
    const bool wide = c1 > at.first || r1 > r0;
    const bool rest = wide && c1 == at.first && top == bottom && !(block.key && held_keys_.count(block.key));
    laid[at] = Laid{at.first, top, c1, bottom, block.key, kept == 0 || bottom - top + 1 != kept, rest};
  }
  if (laid.empty()) return;
  for (const Member& m : members)
    if (laid.count(m.base)) m.props->Leave_Merged_Block();
  for (const auto& [at, block] : laid) {
    if (!block.split && !block.rest && Lay_Block(block.c0, block.r0, block.c1, block.r1, block.key)) continue;
    // Torn apart (or met another, or all its rows went): split, also its
    // cells out of the grid.
    --FMergeCount;
    Drop_Held_Block(block.key);
  }
}
