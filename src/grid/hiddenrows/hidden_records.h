// The records of hidden rows, kept in blocks as the cell store keeps its
// rows. A record stores its real row less its block's offset (Stored_Row),
// so that a row put in or taken out above a million hidden rows moves the
// later blocks' offsets and walks the records of one block only. Each block
// keeps bounds of its stored rows (widened when a record is written, exact
// after a walk): a block wholly at or past the row moves by its offset, one
// wholly before it stays. The blocks lie in groups of a few dozen with an
// offset and bounds of their own, so that a shift moves the offsets of the
// groups past the row and walks the blocks of the group across it only.
//
// The list reads as a sequence of std::unique_ptr<Record> in its own order
// (not necessarily the rows' order); it is changed only through its own
// members, so that every record always names the block it lies in.
#pragma once

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <vector>

// A hidden row's index as its block stores it: not a real row until the
// block's offset is added.
struct Stored_Row {
  int Index = 0;
};

// A group of blocks: its offset, added to each of its blocks', and the
// bounds of its blocks' rows (a stored row plus its block's offset).
struct Hidden_Block_Group {
  int Offset = 0;
  int Low = INT_MAX;
  int High = INT_MIN;
  void Widen(int Row) {
    Low = std::min(Low, Row);
    High = std::max(High, Row);
  }
};

// The group of records outside every list: a zero offset.
inline Hidden_Block_Group Loose_Hidden_Group{};

// Where a record's stored row is counted from: its block's offset, and the
// bounds of the stored rows in that block.
struct Hidden_Block_Head {
  int Offset = 0;
  int Low = INT_MAX;
  int High = INT_MIN;
  Hidden_Block_Group* Group = &Loose_Hidden_Group;
  void Widen(Stored_Row Row) {
    Low = std::min(Low, Row.Index);
    High = std::max(High, Row.Index);
    if (Group != &Loose_Hidden_Group) Group->Widen(Row.Index + Offset);
  }
};

template <class Record>
class Hidden_Records;

// The base of a hidden row's record: its real row, read and written through
// its block.
class Blocked_Row {
 public:
  Blocked_Row() = default;
  Blocked_Row(const Blocked_Row&) = delete;
  Blocked_Row& operator=(const Blocked_Row&) = delete;
  int Idx() const { return stored_.Index + head_->Offset + head_->Group->Offset; }
  void Set_Idx(int Real) {
    stored_.Index = Real - head_->Offset - head_->Group->Offset;
    if (head_ != &Loose) head_->Widen(stored_);
  }

 private:
  template <class>
  friend class Hidden_Records;
  // Records outside every list count from a zero offset.
  static inline Hidden_Block_Head Loose{};
  Stored_Row stored_{};
  Hidden_Block_Head* head_ = &Loose;
};

template <class Record>
class Hidden_Records {
 public:
  using Pointer = std::unique_ptr<Record>;
  // Blocks are split past this many records; a split leaves halves. A row
  // put in or taken out walks the records of the block across it (records
  // lie apart in memory): small blocks, many of them, in groups.
  static constexpr size_t Max_Block = 128;

  class const_iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = Pointer;
    using difference_type = std::ptrdiff_t;
    using pointer = const Pointer*;
    using reference = const Pointer&;
    const_iterator() = default;
    reference operator*() const { return owner_->blocks_[block_].items[pos_]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      if (++pos_ == owner_->blocks_[block_].items.size()) {
        ++block_;
        pos_ = 0;
      }
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++*this;
      return was;
    }
    const_iterator& operator--() {
      if (pos_ == 0) {
        --block_;
        pos_ = owner_->blocks_[block_].items.size() - 1;
      } else {
        --pos_;
      }
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator was = *this;
      --*this;
      return was;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.block_ == b.block_ && a.pos_ == b.pos_;
    }

   private:
    friend class Hidden_Records;
    const_iterator(const Hidden_Records* owner, size_t block, size_t pos) : owner_(owner), block_(block), pos_(pos) {}
    const Hidden_Records* owner_ = nullptr;
    size_t block_ = 0, pos_ = 0;
  };
  using iterator = const_iterator;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  // A group holds 1 << Group_Shift blocks (the tests make groups small to
  // reach them).
  static constexpr unsigned Group_Shift = 6;

  explicit Hidden_Records(unsigned Shift = Group_Shift) : group_shift_(Shift) {}
  Hidden_Records(const Hidden_Records&) = delete;
  Hidden_Records& operator=(const Hidden_Records&) = delete;
  ~Hidden_Records() { clear(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const_iterator begin() const { return const_iterator(this, 0, 0); }
  const_iterator end() const { return const_iterator(this, blocks_.size(), 0); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  const Pointer& back() const { return blocks_.back().items.back(); }
  const Pointer& operator[](size_t i) const {
    const auto [block, pos] = Locate(i);
    return blocks_[block].items[pos];
  }
  void reserve(size_t) {}
  // Record i's place, for a walk from there.
  const_iterator Iterator_At(size_t i) const {
    if (i >= size_) return end();
    const auto [b, pos] = Locate(i);
    return const_iterator(this, b, pos);
  }

  void push_back(Pointer Item) {
    Append(1, [&] { return std::move(Item); });
  }

  // Count records go to the end, each made by make() in their order, into
  // blocks filled to the full size: a filter hides most of a million rows
  // at once, and a record taken so is placed without a call of its own.
  template <class Make>
  void Append(size_t Count, Make make) {
    while (Count > 0) {
      if (blocks_.empty() || blocks_.back().items.size() >= Max_Block) Open_Block();
      const size_t b = blocks_.size() - 1;
      Block& block = blocks_[b];
      const size_t n = std::min(Count, Max_Block - block.items.size());
      for (size_t k = 0; k < n; ++k) {
        Pointer item = make();
        Adopt(*item, block);
        block.items.push_back(std::move(item));
        // Counted as each goes in: make() may throw.
        ++size_;
      }
      Count -= n;
      Sizes_Changed(b);
    }
  }

  // The records go in, in their order, in front of record At (or last).
  void Insert(size_t At, std::vector<Pointer> Items) {
    if (Items.empty()) return;
    if (At >= size_) {
      for (Pointer& item : Items) push_back(std::move(item));
      return;
    }
    const auto [b, pos] = Locate(At);
    Block& block = blocks_[b];
    for (Pointer& item : Items) Adopt(*item, block);
    const size_t added = Items.size();
    block.items.insert(block.items.begin() + std::ptrdiff_t(pos), std::make_move_iterator(Items.begin()),
                       std::make_move_iterator(Items.end()));
    size_ += added;
    Sizes_Changed(b);
    if (block.items.size() > Max_Block) Split(b);
  }

  // Record At leaves the list and is handed back.
  Pointer Take(size_t At) {
    const auto [b, pos] = Locate(At);
    Block& block = blocks_[b];
    Pointer item = std::move(block.items[pos]);
    block.items.erase(block.items.begin() + std::ptrdiff_t(pos));
    Release(*item);
    --size_;
    if (block.items.empty()) {
      Flatten();
      free_heads_.push_back(block.head);
      blocks_.erase(blocks_.begin() + std::ptrdiff_t(b));
      Regroup();
    } else {
      Sizes_Changed(b);
    }
    return item;
  }

  // The records Pred names leave the list, in their order; the others stay
  // in theirs.
  template <class Pred>
  std::vector<Pointer> Take_If(Pred pred) {
    constexpr size_t Take_Ahead = 16;
    std::vector<Pointer> taken;
    for (Block& block : blocks_) {
      size_t kept = 0;
      const size_t count = block.items.size();
      for (size_t i = 0; i < count; ++i) {
        Pointer& item = block.items[i];
        // The records lie apart from their list: each is asked for a few
        // steps before the predicate reads it.
        if (i + Take_Ahead < count) __builtin_prefetch(block.items[i + Take_Ahead].get());
        if (pred(*item)) {
          Release(*item);
          taken.push_back(std::move(item));
        } else {
          if (&block.items[kept] != &item) block.items[kept] = std::move(item);
          ++kept;
        }
      }
      block.items.resize(kept);
    }
    if (!taken.empty()) {
      size_ -= taken.size();
      Drop_Empty_Blocks();
    }
    return taken;
  }

  template <class Pred>
  void Erase_If(Pred pred) {
    Take_If(pred);
  }

  void clear() {
    for (Block& block : blocks_)
      for (Pointer& item : block.items) Release(*item);
    Forget_Blocks();
  }

  // Every record, in order, leaves the list.
  std::vector<Pointer> Take_All() {
    std::vector<Pointer> all;
    all.reserve(size_);
    for (Block& block : blocks_)
      for (Pointer& item : block.items) {
        Release(*item);
        all.push_back(std::move(item));
      }
    Forget_Blocks();
    return all;
  }

  // Records in ascending rows, those of one row in their order.
  void Sort_By_Idx() { Sort_Range_By_Idx(0, size_); }

  void Sort_Range_By_Idx(size_t At, size_t Count) {
    if (Count < 2) return;
    // Mostly sorted already (a move keeps the hidden rows' order).
    auto it = Iterator_At(At);
    bool sorted = true;
    int last = (*it)->Idx();
    for (size_t i = 1; i < Count && sorted; ++i) {
      const int idx = (*++it)->Idx();
      sorted = last <= idx;
      last = idx;
    }
    if (sorted) return;
    // Out of their slots (each still counts from its block), sorted, and
    // back into the slots in that order.
    std::vector<Pointer> items;
    items.reserve(Count);
    std::vector<std::pair<size_t, size_t>> slots;
    slots.reserve(Count);
    it = Iterator_At(At);
    for (size_t i = 0; i < Count; ++i, ++it) {
      slots.emplace_back(it.block_, it.pos_);
      Pointer& slot = blocks_[it.block_].items[it.pos_];
      Release(*slot);
      items.push_back(std::move(slot));
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Pointer& a, const Pointer& b) { return a->Idx() < b->Idx(); });
    for (size_t i = 0; i < Count; ++i) {
      Block& block = blocks_[slots[i].first];
      Adopt(*items[i], block);
      block.items[slots[i].second] = std::move(items[i]);
    }
  }

  // Records At to At + Count - 1 take the real rows Map gives for theirs,
  // block by block with each block's offset read once: a move carries a
  // few dozen hidden rows past shown ones. False, and nothing changed,
  // unless every one of them lies in [Low, End). Sorted again only when
  // the new rows fall out of order.
  template <class Map>
  bool Map_Range(size_t At, size_t Count, int Low, int End, Map map) {
    if (Count == 0) return true;
    const std::pair<size_t, size_t> start = Locate(At);
    const auto each_slice = [&](auto&& visit) {
      size_t pos = start.second;
      for (size_t b = start.first, left = Count; left > 0; ++b, pos = 0) {
        const size_t n = std::min(left, blocks_[b].items.size() - pos);
        if (!visit(blocks_[b], pos, pos + n)) return false;
        left -= n;
      }
      return true;
    };
    const bool inside = each_slice([&](const Block& block, size_t from, size_t to) {
      const int offset = block.head->Offset + block.head->Group->Offset;
      for (size_t k = from; k < to; ++k)
        if (const int real = block.items[k]->stored_.Index + offset; real < Low || real >= End) return false;
      return true;
    });
    if (!inside) return false;
    bool ordered = true;
    int last = INT_MIN;
    each_slice([&](Block& block, size_t from, size_t to) {
      Hidden_Block_Head& head = *block.head;
      const int offset = head.Offset + head.Group->Offset;
      Bounds bounds;
      for (size_t k = from; k < to; ++k) {
        int& stored = block.items[k]->stored_.Index;
        const int real = map(stored + offset);
        ordered &= last <= real;
        last = real;
        stored = real - offset;
        bounds.Widen(stored);
      }
      head.Widen(Stored_Row{bounds.low});
      head.Widen(Stored_Row{bounds.high});
      return true;
    });
    if (!ordered) Sort_Range_By_Idx(At, Count);
    return true;
  }

  // Records At to At + Count - 1 move by Delta rows, in one walk: a move
  // of shown rows that stood together carries the hidden rows between its
  // places one way, keeping their order. False, and nothing changed,
  // unless every one of them lies in [Low, End).
  bool Shift_Range(size_t At, size_t Count, int Low, int End, int Delta) {
    if (Count == 0) return true;
    const std::pair<size_t, size_t> start = Locate(At);
    size_t pos = start.second, b = start.first;
    for (size_t left = Count; left > 0; ++b, pos = 0) {
      Block& block = blocks_[b];
      Hidden_Block_Head& head = *block.head;
      const int offset = head.Offset + head.Group->Offset;
      const size_t to = std::min(block.items.size(), pos + left);
      // The slice moves in one pass without a branch per record; its bounds
      // as they stood tell afterwards whether every record lay inside.
      Bounds bounds;
      for (size_t k = pos; k < to; ++k) {
        int& stored = block.items[k]->stored_.Index;
        bounds.Widen(stored);
        stored += Delta;
      }
      left -= to - pos;
      if (bounds.low < Low - offset || bounds.high >= End - offset) {
        // Back out what was written, in this block and the ones before.
        Unshift(start, Count - left, Delta);
        return false;
      }
      // Stored rows (not offsets) moved: the block's bounds widen.
      head.Widen(Stored_Row{bounds.low + Delta});
      head.Widen(Stored_Row{bounds.high + Delta});
    }
    return true;
  }

  // Every record at or past real row From moves by Delta rows.
  void Shift_From(int From, int Delta) {
    if (Delta == 0) return;
    size_t g = 0;
    for (auto it = groups_.begin(); it != groups_.end(); ++it, ++g) {
      Hidden_Block_Group& group = *it;
      if (group.Low > group.High || group.High + group.Offset < From) continue;
      if (group.Low + group.Offset >= From) {
        group.Offset += Delta;
        continue;
      }
      const size_t end = Group_End(g);
      for (size_t b = g << group_shift_; b < end; ++b) {
        Block& block = blocks_[b];
        Hidden_Block_Head& head = *block.head;
        if (head.Low + head.Offset + group.Offset >= From) {
          head.Offset += Delta;
        } else if (head.High + head.Offset + group.Offset >= From) {
          const int stored_from = From - head.Offset - group.Offset;
          Bounds bounds;
          for (Pointer& item : block.items) {
            int& stored = item->stored_.Index;
            if (stored >= stored_from) stored += Delta;
            bounds.Widen(stored);
          }
          bounds.Set(block);
        }
      }
      Group_Bounds(g);
    }
  }

  // Every record moves up by the removed real rows (ascending) below it.
  void Follow_Removed(const std::vector<int>& Removed) {
    if (Removed.empty()) return;
    const auto below = [&](int real) {
      return int(std::lower_bound(Removed.begin(), Removed.end(), real) - Removed.begin());
    };
    size_t g = 0;
    for (auto it = groups_.begin(); it != groups_.end(); ++it, ++g) {
      Hidden_Block_Group& group = *it;
      if (group.Low > group.High || group.High + group.Offset < Removed.front()) continue;
      if (group.Low + group.Offset > Removed.back()) {
        group.Offset -= int(Removed.size());
        continue;
      }
      const size_t end = Group_End(g);
      for (size_t b = g << group_shift_; b < end; ++b) {
        Block& block = blocks_[b];
        Hidden_Block_Head& head = *block.head;
        if (head.High + head.Offset + group.Offset < Removed.front()) continue;
        if (head.Low + head.Offset + group.Offset > Removed.back()) {
          head.Offset -= int(Removed.size());
          continue;
        }
        const int offset = head.Offset + group.Offset;
        Bounds bounds;
        for (Pointer& item : block.items) {
          int& stored = item->stored_.Index;
          stored -= below(stored + offset);
          bounds.Widen(stored);
        }
        bounds.Set(block);
      }
      Group_Bounds(g);
    }
  }

  // The blocks as a fresh look finds them: each record names its block and
  // lies within its bounds, no block is empty or over full, and the counts
  // add up.
  bool Consistent() const {
    size_t count = 0;
    if (groups_.size() != Groups_For(blocks_.size())) return false;
    for (size_t b = 0; b < blocks_.size(); ++b) {
      const Block& block = blocks_[b];
      if (block.items.empty() || block.items.size() > Max_Block) return false;
      const Hidden_Block_Group& group = groups_[b >> group_shift_];
      if (block.head->Group != &group) return false;
      if (block.head->Low + block.head->Offset < group.Low || block.head->High + block.head->Offset > group.High)
        return false;
      for (const Pointer& item : block.items) {
        if (item->head_ != block.head) return false;
        if (item->stored_.Index < block.head->Low || item->stored_.Index > block.head->High) return false;
      }
      count += block.items.size();
    }
    if (count != size_) return false;
    if (starts_valid_)
      for (size_t b = 0; b < blocks_.size(); ++b)
        if (Start_Of(b + 1) - Start_Of(b) != blocks_[b].items.size()) return false;
    return true;
  }

 private:
  // The heads lie together (a shift walks them all), apart from the
  // blocks' records; their places never move while records name them.
  struct Block {
    Hidden_Block_Head* head;
    std::vector<Pointer> items;
  };

  // After every record has left: no blocks, heads or groups.
  void Forget_Blocks() {
    blocks_.clear();
    heads_.clear();
    free_heads_.clear();
    groups_.clear();
    size_ = 0;
    starts_valid_ = false;
  }

  static size_t Groups_For(size_t Blocks, unsigned Shift) { return (Blocks + (size_t(1) << Shift) - 1) >> Shift; }
  size_t Groups_For(size_t Blocks) const { return Groups_For(Blocks, group_shift_); }
  size_t Group_End(size_t g) const { return std::min(blocks_.size(), (g + 1) << group_shift_); }

  // The group's bounds, exact, from its blocks'.
  void Group_Bounds(size_t g) {
    Hidden_Block_Group& group = groups_[g];
    group.Low = INT_MAX;
    group.High = INT_MIN;
    for (size_t b = g << group_shift_, end = Group_End(g); b < end; ++b) {
      const Hidden_Block_Head& head = *blocks_[b].head;
      if (head.Low > head.High) continue;
      group.Widen(head.Low + head.Offset);
      group.Widen(head.High + head.Offset);
    }
  }

  // Before blocks come or go in the middle: the groups' offsets go into
  // their blocks'; and after: the blocks are grouped by place again.
  void Flatten() {
    for (Block& block : blocks_) block.head->Offset += block.head->Group->Offset;
    for (Hidden_Block_Group& group : groups_) group.Offset = 0;
  }
  void Regroup() {
    groups_.resize(Groups_For(blocks_.size()));
    for (size_t b = 0; b < blocks_.size(); ++b) blocks_[b].head->Group = &groups_[b >> group_shift_];
    for (size_t g = 0; g < groups_.size(); ++g) Group_Bounds(g);
    starts_valid_ = false;
  }

  Hidden_Block_Head* New_Head(int Offset) {
    Hidden_Block_Head* head;
    if (!free_heads_.empty()) {
      head = free_heads_.back();
      free_heads_.pop_back();
    } else {
      head = &heads_.emplace_back();
    }
    *head = Hidden_Block_Head{};
    head->Offset = Offset;
    return head;
  }

  // A filter appends every record it hides: a block filled one by one
  // would otherwise be copied as it grows.
  void Open_Block() {
    blocks_.push_back(Block{New_Head(0), {}});
    blocks_.back().items.reserve(Max_Block);
    if (groups_.size() < Groups_For(blocks_.size())) groups_.emplace_back();
    blocks_.back().head->Group = &groups_.back();
    starts_valid_ = false;
  }

  static void Adopt(Record& Item, Block& To) {
    const int real = Item.Idx();
    Item.head_ = To.head;
    Item.stored_.Index = real - To.head->Offset - To.head->Group->Offset;
    To.head->Widen(Item.stored_);
  }

  static void Release(Record& Item) {
    Item.stored_.Index = Item.Idx();
    Item.head_ = &Blocked_Row::Loose;
  }

  // A block's stored rows' bounds, gathered on a walk.
  struct Bounds {
    int low = INT_MAX, high = INT_MIN;
    void Widen(int Stored) {
      low = std::min(low, Stored);
      high = std::max(high, Stored);
    }
    void Set(Block& block) const {
      block.head->Low = INT_MAX;
      block.head->High = INT_MIN;
      if (low > high) return;
      block.head->Widen(Stored_Row{low});
      block.head->Widen(Stored_Row{high});
    }
  };

  static void Tighten(Block& block) {
    Bounds bounds;
    for (const Pointer& item : block.items) bounds.Widen(item->stored_.Index);
    bounds.Set(block);
  }

  // The first Done records from Start move back by Delta.
  void Unshift(std::pair<size_t, size_t> Start, size_t Done, int Delta) {
    size_t pos = Start.second;
    for (size_t b = Start.first; Done > 0; ++b, pos = 0) {
      Block& block = blocks_[b];
      const size_t to = std::min(block.items.size(), pos + Done);
      for (size_t k = pos; k < to; ++k) block.items[k]->stored_.Index -= Delta;
      Done -= to - pos;
    }
  }

  // The records before block b (b may be the end).
  size_t Start_Of(size_t b) const {
    return b == blocks_.size() ? size_ : group_starts_[b >> group_shift_] + starts_[b];
  }

  void Sizes_Changed(size_t Block_Index) {
    if (!starts_valid_) return;
    // The block's group is counted again, the later groups move by the
    // difference.
    const size_t g = Block_Index >> group_shift_;
    size_t count = 0;
    for (size_t b = g << group_shift_, end = Group_End(g); b < end; ++b) {
      starts_[b] = count;
      count += blocks_[b].items.size();
    }
    const size_t was = group_starts_[g + 1] - group_starts_[g];
    for (size_t later = g + 1; later < group_starts_.size(); ++later) group_starts_[later] += count - was;
  }

  void Split(size_t b) {
    // The tail goes into new blocks of half the size; their offset is the
    // block's, so the records' stored rows stand.
    const size_t half = Max_Block / 2;
    Flatten();
    std::vector<Block> parts;
    {
      Block& block = blocks_[b];
      for (size_t from = half; from < block.items.size(); from += half) {
        Block part{New_Head(block.head->Offset), {}};
        const size_t to = std::min(block.items.size(), from + half);
        for (size_t i = from; i < to; ++i) {
          block.items[i]->head_ = part.head;
          part.items.push_back(std::move(block.items[i]));
        }
        Tighten(part);
        parts.push_back(std::move(part));
      }
      block.items.resize(half);
      Tighten(block);
    }
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(b) + 1, std::make_move_iterator(parts.begin()),
                   std::make_move_iterator(parts.end()));
    Regroup();
  }

  void Drop_Empty_Blocks() {
    Flatten();
    std::erase_if(blocks_, [&](const Block& block) {
      if (!block.items.empty()) return false;
      free_heads_.push_back(block.head);
      return true;
    });
    for (Block& block : blocks_) Tighten(block);
    Regroup();
  }

  void Make_Starts() const {
    starts_.resize(blocks_.size());
    group_starts_.assign(groups_.size() + 1, 0);
    size_t count = 0;
    for (size_t b = 0; b < blocks_.size(); ++b) {
      const size_t g = b >> group_shift_;
      if ((b & ((size_t(1) << group_shift_) - 1)) == 0) group_starts_[g] = count;
      starts_[b] = count - group_starts_[g];
      count += blocks_[b].items.size();
    }
    group_starts_.back() = count;
    starts_valid_ = true;
    hint_ = 0;
  }

  // The block of record i and its place there; walks in order find the
  // block of the last answer or the next one.
  std::pair<size_t, size_t> Locate(size_t i) const {
    assert(i < size_);
    if (!starts_valid_) Make_Starts();
    size_t b = hint_;
    const auto in = [&](size_t at) {
      const size_t start = Start_Of(at);
      return i >= start && i - start < blocks_[at].items.size();
    };
    if (b >= blocks_.size() || !in(b)) {
      // Blocks a filter filled hold Max_Block records each: until a block
      // before it splits or empties, record i lies in block i / Max_Block.
      if (const size_t full = i / Max_Block; full < blocks_.size() && in(full)) {
        b = full;
      } else if (b + 1 < blocks_.size() && in(b + 1)) {
        ++b;
      } else {
        const size_t g =
            size_t(std::upper_bound(group_starts_.begin(), group_starts_.end() - 1, i) - group_starts_.begin()) - 1;
        const auto first = starts_.begin() + std::ptrdiff_t(g << group_shift_);
        const auto end = starts_.begin() + std::ptrdiff_t(Group_End(g));
        b = size_t(std::upper_bound(first, end, i - group_starts_[g]) - starts_.begin()) - 1;
      }
      hint_ = b;
    }
    return {b, i - Start_Of(b)};
  }

  unsigned group_shift_;
  std::vector<Block> blocks_;
  // Group g holds blocks g << group_shift_ on; its place never moves while
  // heads name it.
  std::deque<Hidden_Block_Group> groups_;
  std::deque<Hidden_Block_Head> heads_;
  std::vector<Hidden_Block_Head*> free_heads_;  // of blocks gone
  size_t size_ = 0;
  // Where each block starts in its group, and each group in the sequence
  // (one more than the groups).
  mutable std::vector<size_t> starts_, group_starts_;
  mutable bool starts_valid_ = false;
  mutable size_t hint_ = 0;
};
