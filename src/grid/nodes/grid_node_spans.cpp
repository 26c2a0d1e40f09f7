// Node spans of TZadIrururOziz following the rows. A span is a count of
// real rows from the node row on; a row operation that inserts, removes or
// moves rows would leave the count covering other rows. The group is kept
// as the rows it held instead: after the operation each node spans its
// rows that kept their order with it, and the rows' levels are counted
// again from the spans.
#include <algorithm>

#include "grid/core/zad_irurur_oziz.h"

namespace {

// The first index in the ascending list whose key is not below Key (the
// list's size when none): without branches, a move's look-ups in the 84
// groups cost no mispredicted jump a step.
template <typename List, typename Key_Of>
size_t First_Not_Below(const List& list, int Key, Key_Of key_of) {
  size_t low = 0, count = list.size();
  while (count > 0) {
    const size_t half = count / 2;
    const bool below = key_of(list[low + half]) < Key;
    low = below ? low + half + 1 : low;
    count = below ? count - half - 1 : half;
  }
  return low;
}

const TCellGraphic* Node_Of(const TCellProperties* props) {
  if (!props) return nullptr;
  const auto* graphic = dynamic_cast<const TCellGraphic*>(props->GraphicObject());
  return graphic && graphic->CellType == ctNode ? graphic : nullptr;
}

// How many spans enclose each real row below Total.
template <typename Places>
std::vector<int> Enclosing(const Places& Places_, int Total) {
  std::vector<int> step(size_t(Total) + 1, 0);
  for (const auto& place : Places_) {
    if (place.Real < 0 || place.Real >= Total || place.Span <= 0) continue;
    ++step[size_t(place.Real)];
    --step[size_t(std::min(Total, place.Real + place.Span))];
  }
  std::vector<int> count(size_t(Total), 0);
  int open = 0;
  for (int r = 0; r < Total; ++r) count[size_t(r)] = open += step[size_t(r)];
  return count;
}

// Whether real row Real, past the Map_Rows rows a follow's map knows, is a
// row that was there before: a row past them is new (put in), unless it
// lies past the end now. No operation puts a row in there, so it is a row
// cut before that stayed where it was, and its level counts the groups
// that were around it: counted as new, it took them again on every step.
bool Stayed_Past_Map(int Real, int Map_Rows, int Past_End_Now) { return Real >= Map_Rows && Real >= Past_End_Now; }

}  // namespace

int TZadIrururOziz::Real_Row_Extent() const { return std::max(Store().Row_Extent(), RowCount()) + NumHiddenRows(); }

std::vector<TZadIrururOziz::Node_Place> TZadIrururOziz::Walked_Node_Places() {
  std::vector<Node_Place> places;
  const int extent = std::max(Store().Row_Extent(), RowCount());
  Store().Visit_Properties(0, 0, extent - 1, [&](int r, TCellProperties* props) {
    if (const TCellGraphic* node = Node_Of(props))
      places.push_back(Node_Place{const_cast<TCellGraphic*>(node), RealRowIndex(r), node->CellIndex});
  });
  // A contracted group inside a contracted one keeps its node in its record.
  for (const auto& item : FGridItems) {
    const size_t cell = item->Items.Find(0);
    if (cell == Cell_Store::Detached_Row::npos) continue;
    if (const TCellGraphic* node = Node_Of(item->Items.Props(cell)))
      places.push_back(Node_Place{const_cast<TCellGraphic*>(node), item->Idx(), node->CellIndex});
  }
  std::sort(places.begin(), places.end(), [](const Node_Place& a, const Node_Place& b) { return a.Real < b.Real; });
  return places;
}

TZadIrururOziz::Node_Rows_Stamp TZadIrururOziz::Node_Rows_Now() const {
  return Node_Rows_Stamp{Store().Rows_Generation(), FCellObjectGeneration, FNodeSpanWrites, RowCount(),
                         NumHiddenRows(), Store().Row_Extent()};
}

std::vector<TZadIrururOziz::Node_Place> TZadIrururOziz::Node_Places() {
  // The road through maps walks, as it always did: the kept rows' test
  // holds the kept rows to it.
  if (FNodeSpansByMap) return Walked_Node_Places();
  Keep_Node_Rows_Current();
  std::vector<Node_Place> places;
  places.reserve(FNodeRows.size());
  for (const Node_Row& row : FNodeRows) places.push_back(Node_Place{row.Node, row.Real, row.Span});
  return places;
}

void TZadIrururOziz::Keep_Node_Rows_Current() {
  if (FNodeSpansByMap || Node_Rows_Current()) return;
  ++FNodeRowsWalks;
  FNodeRows.clear();
  FNodeEnds.clear();
  for (const Node_Place& place : Walked_Node_Places())
    FNodeRows.push_back(Node_Row{place.Real, place.Node, place.Span});
  FNodeRowsStamp = Node_Rows_Now();
}

bool TZadIrururOziz::Node_Spans_Stay_In(int First, int End) {
  // The map's road is the one the quick roads are held to: it always runs.
  if (FNodeSpansByMap || First < 0 || End <= First || !Node_Rows_Current()) return false;
  if (const size_t at = First_Not_Below(FNodeRows, First, [](const Node_Row& row) { return row.Real; });
      at < FNodeRows.size() && FNodeRows[at].Real < End)
    return false;
  const std::vector<int>& ends = Node_Ends();
  // A group ending at the rows' last one would let a row moved there go.
  // A group reaching past the shown and hidden rows takes the other roads
  // (held to the map's).
  if (ends.size() > 1 && ends[ends.size() - 2] > RowCount() + NumHiddenRows()) return false;
  return ends[First_Not_Below(ends, First + 1, [](int end) { return end; })] > End;
}

const std::vector<int>& TZadIrururOziz::Node_Ends() {
  if (FNodeEnds.empty()) {
    // Made once for the node rows as they stand: moves and count changes in
    // a row look them up without passing every group.
    FNodeEnds.reserve(FNodeRows.size() + 1);
    for (const Node_Row& row : FNodeRows)
      if (row.Span > 0) FNodeEnds.push_back(row.Real + row.Span);
    std::sort(FNodeEnds.begin(), FNodeEnds.end());
    FNodeEnds.push_back(INT_MAX);
  }
  return FNodeEnds;
}

bool TZadIrururOziz::Follow_Kept_Node_Rows_Cut(int First, int End) {
  if (FNodeSpansByMap || First < 0 || End < First) return false;
  if (FNodeRows.empty() || First == End) return true;
  if (FNodeRows.front().Real < 0) return false;
  // A group's last row among those cut: its end lies in First + 1 .. End.
  // A group reaching past them keeps its span, and a node row cut keeps
  // its group (both as the window's road leaves them).
  const std::vector<int>& ends = Node_Ends();
  if (ends[First_Not_Below(ends, First + 1, [](int end) { return end; })] > End) return true;
  bool changed = false;
  for (Node_Row& row : FNodeRows) {
    if (row.Real >= First) break;
    if (row.Span <= 0 || row.Real + row.Span <= First || row.Real + row.Span > End) continue;
    const int span = First - row.Real;
    Shift_Node_Levels(row.Real + span, row.Span - span, -1);
    row.Span = span;
    row.Node->CellIndex = span;
    changed = true;
  }
  if (changed) FNodeEnds.clear();
  InvalidateGrid();
  return true;
}

void TZadIrururOziz::Rows_Come_In_Take_Groups(int First, int End) {
  if (First >= End || !Follows_Node_Spans()) return;
  // The groups as starts and ends, each ascending: a row lies in as many
  // groups as start at or before it less those ending at or before it.
  std::vector<int> starts, ends_made;
  const std::vector<int>* ends = &ends_made;
  if (FNodeSpansByMap) {
    for (const Node_Place& place : Walked_Node_Places())
      if (place.Span > 0) {
        starts.push_back(place.Real);
        ends_made.push_back(place.Real + place.Span);
      }
    std::sort(ends_made.begin(), ends_made.end());
  } else {
    Keep_Node_Rows_Current();
    ends = &Node_Ends();
  }
  const std::vector<int>& group_ends = *ends;
  // No group reaching the rows come in (the last end is INT_MAX on the
  // kept road): nothing to read, as in most growths.
  const size_t last = FNodeSpansByMap ? group_ends.size() : group_ends.size() - 1;
  if (last == 0 || group_ends[last - 1] <= RealRowIndex(First)) return;
  if (!FNodeSpansByMap)
    for (const Node_Row& row : FNodeRows)
      if (row.Span > 0) starts.push_back(row.Real);
  for (int d = First; d < End; ++d) {
    const int real = RealRowIndex(d);
    const int groups =
        int(std::upper_bound(starts.begin(), starts.end(), real) - starts.begin()) -
        int(std::upper_bound(group_ends.begin(), group_ends.begin() + long(last), real) - group_ends.begin());
    const TCellProperties* props = Store().Object(0, d);
    if ((props ? props->NodeLevel() : 0) != groups) GetCellProperties(0, d)->SetNodeLevel(std::max(0, groups));
  }
  InvalidateGrid();
}

std::vector<TZadIrururOziz::Node_Row_Look> TZadIrururOziz::Kept_Node_Rows() {
  if (FNodeSpansByMap) return Walked_Node_Rows();
  std::vector<Node_Row_Look> rows;
  Keep_Node_Rows_Current();
  for (const Node_Row& row : FNodeRows) rows.push_back({row.Real, row.Node, row.Span});
  return rows;
}

std::vector<TZadIrururOziz::Node_Row_Look> TZadIrururOziz::Walked_Node_Rows() {
  std::vector<Node_Row_Look> rows;
  for (const Node_Place& place : Walked_Node_Places()) rows.push_back({place.Real, place.Node, place.Span});
  return rows;
}

std::vector<int> TZadIrururOziz::Inserted_Real_Map(int Total, int Real, int Count) {
  std::vector<int> map(size_t(std::max(0, Total)));
  for (int r = 0; r < Total; ++r) map[size_t(r)] = r >= Real ? r + Count : r;
  return map;
}

std::vector<int> TZadIrururOziz::Removed_Real_Map(int Total, const std::vector<int>& Removed) {
  std::vector<int> map(size_t(std::max(0, Total)));
  size_t gone = 0;
  for (int r = 0; r < Total; ++r) {
    if (gone < Removed.size() && Removed[gone] == r) {
      map[size_t(r)] = -1;
      ++gone;
      continue;
    }
    map[size_t(r)] = r - int(gone);
  }
  return map;
}

void TZadIrururOziz::Follow_Node_Spans(const std::vector<Node_Place>& Before, const std::vector<int>& NewReal,
                                       const std::vector<char>& Moved, int Past_End_Before) {
  if (Before.empty()) return;
  const int old_total = int(NewReal.size());
  const auto now = [&](int r) { return r < old_total ? NewReal[size_t(r)] : r; };
  const auto moved = [&](int r) { return r < int(Moved.size()) && Moved[size_t(r)]; };
  // The count before the spans change, for the levels.
  int extent_before = old_total;
  for (const Node_Place& place : Before) extent_before = std::max(extent_before, place.Real + std::max(1, place.Span));
  const std::vector<int> enclosing_before = Enclosing(Before, extent_before);
  int gone = 0;
  const int past_end_now = TotalRowCount();
  for (const Node_Place& place : Before) {
    const int node_row = now(place.Real);
    if (node_row < 0) {
      ++gone;
      continue;
    }
    // A span of 0 reaches the next node row whatever moves.
    if (place.Span <= 0) continue;
    if (place.Real >= Past_End_Before || node_row >= past_end_now) continue;
    const bool node_moved = moved(place.Real);
    int last = node_row;
    for (int m = place.Real + 1; m < place.Real + place.Span; ++m) {
      const int to = now(m);
      if (to >= 0 && moved(m) == node_moved) last = std::max(last, to);
    }
    place.Node->CellIndex = last - node_row + 1;
  }
  FNumNodes = std::max(0, FNumNodes - gone);

  // Each row's level moves by the change of the spans around it; a row put
  // in had none.
  const std::vector<Node_Place> after = Walked_Node_Places();
  int extent_after = Real_Row_Extent();
  if (!after.empty()) extent_after = std::max(extent_after, after.back().Real + 1);
  const std::vector<int> enclosing_after = Enclosing(after, extent_after);
  std::vector<int> delta(size_t(extent_after), 0);
  std::vector<char> known(size_t(extent_after), 0);
  for (int r = 0; r < old_total; ++r) {
    const int to = now(r);
    if (to < 0 || to >= extent_after) continue;
    known[size_t(to)] = 1;
    delta[size_t(to)] = enclosing_after[size_t(to)] - (r < extent_before ? enclosing_before[size_t(r)] : 0);
  }
  for (int r = 0; r < extent_after; ++r) {
    if (!known[size_t(r)])
      delta[size_t(r)] =
          enclosing_after[size_t(r)] -
          (Stayed_Past_Map(r, old_total, past_end_now) && r < extent_before ? enclosing_before[size_t(r)] : 0);
    Shift_Node_Levels(r, 1, delta[size_t(r)]);
  }
  InvalidateGrid();
}

void TZadIrururOziz::Follow_Moved_Nodes(const std::vector<int>& NewReal, int Moved_Real) {
  // The nodes stand where the move put them: their places before, by the
  // map turned round.
  std::vector<int> old_of(NewReal.size());
  for (size_t r = 0; r < NewReal.size(); ++r) old_of[r] = int(r);
  for (size_t r = 0; r < NewReal.size(); ++r)
    if (const int to = NewReal[r]; to >= 0 && to < int(old_of.size())) old_of[size_t(to)] = int(r);
  std::vector<Node_Place> before = Walked_Node_Places();
  for (Node_Place& place : before)
    if (place.Real >= 0 && place.Real < int(old_of.size())) place.Real = old_of[size_t(place.Real)];
  std::sort(before.begin(), before.end(), [](const Node_Place& a, const Node_Place& b) { return a.Real < b.Real; });
  std::vector<char> moved(NewReal.size(), 0);
  if (Moved_Real >= 0 && Moved_Real < int(moved.size())) moved[size_t(Moved_Real)] = 1;
  Follow_Node_Spans(before, NewReal, moved);
}

void TZadIrururOziz::Shift_Node_Levels(int First, int Count, int Delta) {
  if (Count <= 0 || Delta == 0) return;
  const int past_end = TotalRowCount(), end = First + Count;
  if (First < past_end) Add_Node_Level(First, std::min(end, past_end) - First, Delta);
  // A row past the end keeps its level in its properties.
  for (int r = std::max(First, past_end); r < end; ++r)
    if (TCellProperties* props = Store().Object(0, r - NumHiddenRows()))
      props->SetNodeLevel(std::max(0, props->NodeLevel() + Delta));
}

// The quick roads below do what Follow_Node_Spans does with the map of a
// run put in or of rows taken out, touching the nodes and the rows whose
// level changes only: a row that stays keeps the groups around it (a span
// around it grows or shrinks with its rows), unless a node row around it
// went; a row put in takes the spans around it. They hold while every node
// lies inside the map and the real rows grew or shrank by the rows moved,
// and no node past the end (which keeps its span) would have had its span
// changed by the map: otherwise the map's road runs.

void TZadIrururOziz::Follow_Node_Spans_Inserted(const std::vector<Node_Place>& Before, int Total, int Real, int Count) {
  if (Before.empty()) return;
  const auto map_road = [&] { Follow_Node_Spans(Before, Inserted_Real_Map(Total, Real, Count), {}); };
  if (FNodeSpansByMap || Count <= 0 || Real < 0 || Real > Total || Before.front().Real < 0 ||
      Before.back().Real >= Total || Real_Row_Extent() != Total + Count)
    return map_road();
  const auto now = [&](int r) { return r < Total && r >= Real ? r + Count : r; };
  const int past_end_now = TotalRowCount();
  // Each node's span as the map would make it (last row it reaches).
  std::vector<int> spans(Before.size());
  for (size_t i = 0; i < Before.size(); ++i) {
    const Node_Place& place = Before[i];
    spans[i] = place.Span;
    if (place.Span <= 0) continue;
    const int node_row = now(place.Real), end = place.Real + place.Span - 1;
    int last = node_row;
    if (const int hi = std::min(end, Total - 1); hi > place.Real) last = std::max(last, now(hi));
    if (end >= Total && end > place.Real) last = std::max(last, end);
    const int span = last - node_row + 1;
    if (node_row >= past_end_now && span != place.Span) return map_road();
    if (node_row < past_end_now) spans[i] = span;
  }
  for (size_t i = 0; i < Before.size(); ++i) Before[i].Node->CellIndex = spans[i];
  // The rows put in take the spans now around them.
  std::vector<int> step(size_t(Count) + 1, 0);
  for (size_t i = 0; i < Before.size(); ++i) {
    const int node_row = now(Before[i].Real), span = Before[i].Node->CellIndex;
    if (span <= 0) continue;
    const int from = std::max(node_row, Real), to = std::min(node_row + span, Real + Count);
    if (from >= to) continue;
    ++step[size_t(from - Real)];
    --step[size_t(to - Real)];
  }
  int level = 0;
  for (int k = 0; k < Count;) {
    level += step[size_t(k)];
    int run = 1;
    while (k + run < Count && step[size_t(k + run)] == 0) ++run;
    Shift_Node_Levels(Real + k, run, level);
    k += run;
  }
  InvalidateGrid();
}

void TZadIrururOziz::Follow_Node_Spans_Removed(const std::vector<Node_Place>& Before, int Total,
                                               const std::vector<int>& Removed) {
  if (Before.empty()) return;
  const auto map_road = [&] { Follow_Node_Spans(Before, Removed_Real_Map(Total, Removed), {}); };
  const int gone_rows = int(Removed.size());
  bool plain = !FNodeSpansByMap && !Removed.empty() && Removed.front() >= 0 && Removed.back() < Total &&
               Before.front().Real >= 0 && Before.back().Real < Total && Real_Row_Extent() == Total - gone_rows;
  for (size_t i = 1; plain && i < Removed.size(); ++i) plain = Removed[i - 1] < Removed[i];
  if (!plain) return map_road();
  // How many rows below r went.
  const auto below = [&](int r) { return int(std::lower_bound(Removed.begin(), Removed.end(), r) - Removed.begin()); };
  const auto went = [&](int r) { return std::binary_search(Removed.begin(), Removed.end(), r); };
  const auto now = [&](int r) { return r < Total ? (went(r) ? -1 : r - below(r)) : r; };
  const int past_end_now = TotalRowCount();
  std::vector<int> spans(Before.size());
  for (size_t i = 0; i < Before.size(); ++i) {
    const Node_Place& place = Before[i];
    spans[i] = place.Span;
    const int node_row = now(place.Real);
    if (node_row < 0 || place.Span <= 0) continue;
    const int end = place.Real + place.Span - 1;
    int last = node_row;
    // The last row of the span that stays.
    int hi = std::min(end, Total - 1);
    for (auto at = std::upper_bound(Removed.begin(), Removed.end(), hi);
         hi > place.Real && at != Removed.begin() && *(at - 1) == hi; --at)
      --hi;
    if (hi > place.Real) last = std::max(last, hi - below(hi));
    if (end >= Total && end > place.Real) last = std::max(last, end);
    const int span = last - node_row + 1;
    if (node_row >= past_end_now && span != place.Span) return map_road();
    if (node_row < past_end_now) spans[i] = span;
  }
  int gone = 0;
  for (size_t i = 0; i < Before.size(); ++i) {
    const Node_Place& place = Before[i];
    if (now(place.Real) >= 0) {
      place.Node->CellIndex = spans[i];
      continue;
    }
    ++gone;
    // The rows of a group whose node row went are one group less deep.
    if (place.Span <= 0) continue;
    const int hi = std::min(place.Real + place.Span - 1, Total - 1);
    const int first = place.Real + 1 - below(place.Real + 1), last = hi + 1 - below(hi + 1);
    Shift_Node_Levels(first, last - first, -1);
  }
  FNumNodes = std::max(0, FNumNodes - gone);
  InvalidateGrid();
}

void TZadIrururOziz::Node_Spans_Followed_In_Place(const std::vector<Node_Place>& After, Node_Rows_Follow& Node_Rows) {
  if (After.size() != FNodeRows.size()) return;
  bool changed = false;
  for (size_t i = 0; i < After.size(); ++i) {
    Node_Row& row = FNodeRows[i];
    if (row.Node != After[i].Node || row.Real != After[i].Real) return;
    changed |= row.Span != After[i].Span;
    row.Span = After[i].Span;
  }
  if (changed) FNodeEnds.clear();
  Node_Rows.Followed_In_Place();
}

bool TZadIrururOziz::Follow_Kept_Node_Rows_Inserted(int Total, int Real, int Count) {
  if (FNodeSpansByMap || Count <= 0 || Real < 0 || Real > Total || Real_Row_Extent() != Total + Count) return false;
  if (FNodeRows.empty()) return true;
  if (FNodeRows.front().Real < 0 || FNodeRows.back().Real >= Total) return false;
  // The node rows at or after Real move down; a group before it whose
  // rows reach it takes the rows in.
  const size_t after = First_Not_Below(FNodeRows, Real, [](const Node_Row& row) { return row.Real; });
  const auto takes_in = [&](const Node_Row& row) { return row.Span > 0 && row.Real + row.Span > Real; };
  const int past_end_now = TotalRowCount();
  int level = 0;
  for (size_t i = 0; i < FNodeRows.size(); ++i) {
    const Node_Row& row = FNodeRows[i];
    if (row.Span > 0 && row.Real + row.Span > Total) return false;
    if (i >= after || !takes_in(row)) continue;
    // A node past the end keeps its span: the maps' road knows how.
    if (row.Real >= past_end_now) return false;
    ++level;
  }
  for (size_t i = 0; i < after; ++i)
    if (Node_Row& row = FNodeRows[i]; takes_in(row)) {
      row.Span += Count;
      row.Node->CellIndex = row.Span;
    }
  for (size_t i = after; i < FNodeRows.size(); ++i) FNodeRows[i].Real += Count;
  for (int& end : FNodeEnds)
    if (end != INT_MAX && end > Real) end += Count;
  // The rows put in lie in every group that took them in.
  Shift_Node_Levels(Real, Count, level);
  InvalidateGrid();
  return true;
}

bool TZadIrururOziz::Follow_Kept_Node_Rows_Removed(int Total, const std::vector<int>& Removed) {
  if (FNodeSpansByMap || Removed.empty() || Removed.front() < 0 || Removed.back() >= Total ||
      Real_Row_Extent() != Total - int(Removed.size()))
    return false;
  for (size_t i = 1; i < Removed.size(); ++i)
    if (Removed[i - 1] >= Removed[i]) return false;
  if (FNodeRows.empty()) return true;
  if (FNodeRows.front().Real < 0 || FNodeRows.back().Real >= Total) return false;
  // How many rows below r went.
  const auto below = [&](int r) { return int(std::lower_bound(Removed.begin(), Removed.end(), r) - Removed.begin()); };
  // The rows a group loses: its own that went (its node row stays).
  const auto cut = [&](const Node_Row& row) {
    return row.Span > 0 ? below(row.Real + row.Span) - below(row.Real + 1) : 0;
  };
  const int past_end_now = TotalRowCount(), gone = int(Removed.size());
  const auto real_of = [](const Node_Row& row) { return row.Real; };
  // A node row going takes the maps' road.
  for (const int r : Removed)
    if (const size_t at = First_Not_Below(FNodeRows, r, real_of); at < FNodeRows.size() && FNodeRows[at].Real == r)
      return false;
  // The node rows after the last row gone move up by them all, their
  // groups whole; a group ending before the first one stays as it is.
  const size_t after = First_Not_Below(FNodeRows, Removed.back() + 1, real_of);
  const auto untouched = [&](const Node_Row& row) { return row.Real + std::max(row.Span, 1) <= Removed.front(); };
  for (size_t i = 0; i < FNodeRows.size(); ++i) {
    const Node_Row& row = FNodeRows[i];
    if (row.Span > 0 && row.Real + row.Span > Total) return false;
    if (i >= after || untouched(row)) continue;
    if (cut(row) != 0 && row.Real - below(row.Real) >= past_end_now) return false;
  }
  for (size_t i = 0; i < after; ++i) {
    Node_Row& row = FNodeRows[i];
    if (untouched(row)) continue;
    if (const int lost = cut(row); lost != 0) {
      row.Span -= lost;
      row.Node->CellIndex = row.Span;
    }
    row.Real -= below(row.Real);
  }
  for (size_t i = after; i < FNodeRows.size(); ++i) FNodeRows[i].Real -= gone;
  for (int& end : FNodeEnds)
    if (end != INT_MAX) end -= below(end);
  InvalidateGrid();
  return true;
}

bool TZadIrururOziz::Follow_Node_Spans_Window(std::vector<Node_Place>& Before, int Total, int First,
                                              const std::vector<int>& New_Real, const std::vector<char>& Moved,
                                              int Past_End_Before) {
  if (Before.empty()) return true;
  const int width = int(New_Real.size()), end = First + width;
  const auto map_road = [&] {
    std::vector<int> whole(size_t(std::max(Total, end)));
    std::vector<char> moved(whole.size(), 0);
    for (size_t r = 0; r < whole.size(); ++r) whole[r] = int(r);
    for (int i = 0; i < width; ++i) {
      whole[size_t(First + i)] = New_Real[size_t(i)];
      moved[size_t(First + i)] = i < int(Moved.size()) && Moved[size_t(i)];
    }
    Follow_Node_Spans(Before, whole, moved, Past_End_Before);
    return false;
  };
  if (FNodeSpansByMap || First < 0 || end > Total || Before.front().Real < 0 || Before.back().Real >= Total)
    return map_road();
  // The window's rows change places among themselves only.
  std::vector<int> old_of(size_t(width), -1);
  for (int i = 0; i < width; ++i) {
    const int to = New_Real[size_t(i)];
    if (to < First || to >= end || old_of[size_t(to - First)] >= 0) return map_road();
    old_of[size_t(to - First)] = First + i;
  }
  const auto in_window = [&](int r) { return r >= First && r < end; };
  const auto now = [&](int r) { return in_window(r) ? New_Real[size_t(r - First)] : r; };
  const auto moved = [&](int r) { return in_window(r) && r - First < int(Moved.size()) && Moved[size_t(r - First)]; };
  const auto old = [&](int r) { return in_window(r) ? old_of[size_t(r - First)] : r; };
  int extent_before = Total;
  for (const Node_Place& place : Before) extent_before = std::max(extent_before, place.Real + std::max(1, place.Span));
  const int past_end_now = TotalRowCount();
  const size_t n = Before.size();
  // Each node's rows before (old real rows) and after (new ones).
  std::vector<std::pair<int, int>> was(n), is(n);
  for (size_t i = 0; i < n; ++i) {
    Node_Place& place = Before[i];
    was[i] = place.Span > 0 ? std::pair{place.Real, std::min(extent_before, place.Real + place.Span)} : std::pair{0, 0};
    if (place.Span <= 0) continue;
    const int node_row = now(place.Real);
    if (place.Real >= Past_End_Before || node_row >= past_end_now) continue;
    const bool node_moved = moved(place.Real);
    int last = node_row;
    // A row outside the window stays where it was, and in its group when
    // the node row stayed too: the group's last such row.
    if (const int hi = place.Real + place.Span - 1; !node_moved && hi > place.Real) {
      if (!in_window(hi))
        last = std::max(last, hi);
      else if (First - 1 > place.Real)
        last = std::max(last, First - 1);
    }
    for (int m = std::max(First, place.Real + 1); m < std::min(end, place.Real + place.Span); ++m)
      if (moved(m) == node_moved) last = std::max(last, now(m));
    // A node whose span stays is not written: 84 groups lie far apart in
    // a million rows' heap.
    if (const int span = last - node_row + 1; span != place.Span) {
      place.Span = span;
      place.Node->CellIndex = span;
    }
  }
  int extent_after = Real_Row_Extent(), last_node = -1;
  for (const Node_Place& place : Before) last_node = std::max(last_node, now(place.Real));
  extent_after = std::max(extent_after, last_node + 1);
  for (size_t i = 0; i < n; ++i) {
    const int at = now(Before[i].Real), span = Before[i].Span;
    is[i] = span > 0 ? std::pair{at, std::min(extent_after, at + span)} : std::pair{0, 0};
  }
  // The rows whose level may change: the window's, those past the rows
  // known before (new ones, or rows past the end that stayed), and those a
  // group took in or let go.
  std::vector<std::pair<int, int>> ranges{{First, end}, {Total, extent_after}};
  const auto add = [&](int a, int b) { ranges.emplace_back(std::min(a, b), std::max(a, b)); };
  for (size_t i = 0; i < n; ++i) {
    if (was[i] == is[i]) continue;
    const bool had = was[i].first < was[i].second, has = is[i].first < is[i].second;
    if (had && has) {
      add(was[i].first, is[i].first);
      add(was[i].second, is[i].second);
    } else {
      add(had ? was[i].first : is[i].first, had ? was[i].second : is[i].second);
    }
  }
  for (auto& range : ranges) range = {std::max(0, range.first), std::min(extent_after, range.second)};
  std::erase_if(ranges, [](const auto& range) { return range.first >= range.second; });
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& range : ranges) {
    if (!merged.empty() && range.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, range.second);
    else
      merged.push_back(range);
  }
  // How many of the groups enclose each row of a range.
  const auto enclosing = [&](const std::vector<std::pair<int, int>>& groups, int lo, int hi) {
    std::vector<int> count(size_t(hi - lo) + 1, 0);
    for (const auto& [from, to] : groups) {
      const int a = std::max(from, lo), b = std::min(to, hi);
      if (a >= b) continue;
      ++count[size_t(a - lo)];
      --count[size_t(b - lo)];
    }
    for (size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
    return count;
  };
  for (const auto& range : merged) {
    const int lo = range.first, hi = range.second;
    // The window maps onto itself, so a range holds the old places of its
    // rows too.
    const std::vector<int> after = enclosing(is, lo, hi), before = enclosing(was, lo, hi);
    for (int r = lo; r < hi;) {
      const auto delta_of = [&](int row) {
        const int o = old(row);
        const bool known = row < Total || Stayed_Past_Map(row, Total, past_end_now);
        const int had = known && o < extent_before ? before[size_t(o - lo)] : 0;
        return after[size_t(row - lo)] - had;
      };
      const int delta = delta_of(r);
      int run = 1;
      while (r + run < hi && delta_of(r + run) == delta) ++run;
      Shift_Node_Levels(r, run, delta);
      r += run;
    }
  }
  InvalidateGrid();
  return true;
}
