// What TZadIrururOziz keeps per real row, beside the cells: the modified
// and disabled flags, the undo list's row keys, the rows' identities, the
// hidden-row records, the cell controls and (under RowSelectPersistent) the
// row selection. Row operations call one of the two Follow_ members, which
// move them all.
#include <QWidget>
#include <algorithm>
#include <type_traits>
#include <unordered_map>

#include "grid/core/row_selection_move.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {

// Entries of the removed real rows go; the others close up.
void Drop_Entries(TIntList& list, const std::vector<int>& Removed) {
  if (list.Count() == 0 || Removed.empty() || Removed.front() >= list.Count()) return;
  std::vector<int> kept;
  kept.reserve(size_t(list.Count()));
  size_t gone = 0;
  for (int real = 0; real < list.Count(); ++real) {
    if (gone < Removed.size() && Removed[gone] == real) {
      ++gone;
      continue;
    }
    kept.push_back(list.GetInteger(real));
  }
  list.Clear();
  for (int value : kept) list.Add(value);
}

// Entry First + i goes to First + New_Real[i] (or goes, -1); the others
// stay. Missing entries read 0.
void Move_Entries(TIntList& list, int First, const std::vector<int>& New_Real) {
  const int end = std::min(list.Count(), First + int(New_Real.size()));
  if (end <= First) return;
  std::vector<int> values(size_t(end - First));
  for (int real = First; real < end; ++real) {
    values[size_t(real - First)] = list.GetInteger(real);
    if (values[size_t(real - First)] != 0) list.SetInteger(real, 0);
  }
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] == 0 || New_Real[i] < 0) continue;
    const int to = First + New_Real[i];
    while (list.Count() <= to) list.Add(0);
    list.SetInteger(to, values[i]);
  }
}

// How many of the ascending removed rows lie below `real`.
int Removed_Below(const std::vector<int>& Removed, int real) {
  return int(std::lower_bound(Removed.begin(), Removed.end(), real) - Removed.begin());
}

}  // namespace

bool TZadIrururOziz::Keeps_Real_Row_State() const {
  return FModifiedRows.Count() > 0 || FEnabledRows.Count() > 0 || FRowKeys.Count() > 0 || FRowIds.Count() > 0 ||
         !FGridItems.empty() || FControlList.Count() > 0 ||
         (FMouseActions->RowSelectPersistent() && (!FRowSelect.empty() || FSelectedRows.Count() > 0));
}

std::vector<int> TZadIrururOziz::Real_Rows_Of(int RowIndex, int Count) const {
  std::vector<int> rows;
  // With nothing kept by real row there is nothing to follow: a removal of
  // a million plain rows lists none of them.
  if (!Keeps_Real_Row_State()) return rows;
  rows.reserve(size_t(std::max(0, Count)));
  for (int i = 0; i < Count; ++i) rows.push_back(RealRowIndex(RowIndex + i));
  return rows;
}

void TZadIrururOziz::Follow_Removed_Real_Rows(const std::vector<int>& Removed, bool With_Controls) {
  if (Removed.empty()) return;
  Drop_Entries(FModifiedRows, Removed);
  Drop_Entries(FEnabledRows, Removed);
  Drop_Entries(FRowKeys, Removed);
  FRowIds.Drop(Removed);
  row_keys_dirty_ = true;
  if (!FGridItems.empty()) Follow_Removed_Hidden(Removed);
  // A removed row's control has no row left to stand in.
  for (int i = With_Controls ? FControlList.Count() - 1 : -1; i >= 0; --i) {
    TControlItem* item = FControlList.GetControl(i);
    const int y = item->Y();
    if (std::binary_search(Removed.begin(), Removed.end(), y)) {
      if (auto* widget = qobject_cast<QWidget*>(item->Control())) widget->hide();
      FControlList.RemoveControl(i);
    } else if (const int below = Removed_Below(Removed, y); below > 0) {
      item->SetY(y - below);
    }
  }
  if (FMouseActions->RowSelectPersistent()) {
    std::vector<bool> marked(size_t(Removed.back()) + 1, false);
    for (int real : Removed) marked[size_t(real)] = true;
    Delete_Row_Select_Marked(marked);
  }
}

void TZadIrururOziz::Follow_Moved_Real_Rows(const Real_Row_Move& Move, bool Keeps_Cut_Notes) {
  const int first = Move.First, end = first + int(Move.New_Real.size());
  const auto moved = [&](int real) {
    if (real < first || real >= end) return real;
    const int to = Move.New_Real[size_t(real - first)];
    return to < 0 ? -1 : first + to;
  };
  Move_Entries(FModifiedRows, first, Move.New_Real);
  Move_Entries(FEnabledRows, first, Move.New_Real);
  Move_Entries(FRowKeys, first, Move.New_Real);
  if (Move.Others_Shift != 0 && Move.Moved_First >= 0) {
    // The moved rows stood together: the window turns around their edge.
    const int shift = Move.Others_Shift;
    FRowIds.Rotate(first, shift > 0 ? Move.Moved_First : Move.Moved_First - shift, end);
  } else {
    FRowIds.Move(first, Move.New_Real);
  }
  row_keys_dirty_ = true;
  if (!FGridItems.empty() && !(Keeps_Cut_Notes && Follow_Hidden_In_Window(Move))) {
    for (auto& item : FGridItems) {
      item->Set_Idx(moved(item->Idx()));
      if (!Keeps_Cut_Notes) item->Behind_Cut = 0;
    }
    if (!Keeps_Cut_Notes) FCutNotes = 0;
    // The hidden rows are kept in their real order (showing them again puts
    // each back in turn): a move may have passed one by another.
    FGridItems.Sort_By_Idx();
    Hidden_Changed();
  }
  // A row that goes (NewReal -1) takes its control along.
  for (int i = FControlList.Count() - 1; i >= 0; --i) {
    TControlItem* item = FControlList.GetControl(i);
    const int to = moved(item->Y());
    if (to >= 0) {
      item->SetY(to);
      continue;
    }
    if (auto* widget = qobject_cast<QWidget*>(item->Control())) widget->hide();
    FControlList.RemoveControl(i);
  }
  if (FMouseActions->RowSelectPersistent())
    Move_Row_Selection_Window(FRowSelect, FSelectedRows, first, Move.New_Real, moved);
}

bool TZadIrururOziz::Follow_Hidden_In_Window(const Real_Row_Move& Move) {
  // Needs the hidden rows' sorted index and a move that keeps every row of
  // its window (no row goes).
  if (hidden_dirty_ || Move.New_Real.empty()) return false;
  const int first = Move.First, end = first + int(Move.New_Real.size());
  if (Move.Others_Shift != 0 && Move.Moved_First >= 0) {
    // The moved rows stood together and are shown: every hidden row of the
    // window moves one way by the same rows, the sorted rows and records
    // by one walk each.
    Hidden_Row_Index::Window window;
    if (!hidden_index_.Shift_Window(first, end, Move.Others_Shift, &window)) return false;
    if (window.Inside == 0) return true;
    flat_dirty_ = true;
    if (size_t(window.Below) + size_t(window.Inside) <= FGridItems.size() &&
        FGridItems.Shift_Range(size_t(window.Below), size_t(window.Inside), first, end, Move.Others_Shift))
      return true;
    // Records out of place: the caller's walk sets them all; the sorted
    // rows are built again from them.
    Hidden_Changed();
    return false;
  }
  if (std::any_of(Move.New_Real.begin(), Move.New_Real.end(), [](int to) { return to < 0; })) return false;
  // The sorted rows follow in their window alone: a move carries shown rows
  // past hidden ones, never one hidden row past another. The same walk
  // tells where the window's records stand.
  Hidden_Row_Index::Window window;
  const bool index_followed = hidden_index_.Move_Window(first, Move.New_Real, &window);
  const int at = window.Below, inside = window.Inside;
  if (inside == 0) return true;
  flat_dirty_ = true;
  // Records kept in real order stand where their indexes stand in the
  // sorted rows: the road is taken only when that range holds records of
  // the window alone, and so all of them. Else the caller's walk sets every
  // record and builds the sorted rows again from them.
  if (size_t(at) + size_t(inside) > FGridItems.size()) return false;
  const auto moved = [&](int real) { return first + Move.New_Real[size_t(real - first)]; };
  if (!FGridItems.Map_Range(size_t(at), size_t(inside), first, end, moved)) return false;
  if (index_followed) return true;
  // The sorted rows would fall out of order: the rows the records left are
  // taken out of them one by one, and their new rows put in.
  std::vector<int> was(Move.New_Real.size(), -1);
  for (size_t i = 0; i < Move.New_Real.size(); ++i)
    if (const int to = Move.New_Real[i]; to < int(was.size())) was[size_t(to)] = int(i);
  for (int i = at; i < at + inside; ++i) {
    const int before = was[size_t(FGridItems[size_t(i)]->Idx() - first)];
    if (before < 0 || !hidden_index_.Remove(first + before)) {
      Hidden_Changed();
      return true;
    }
  }
  for (int i = at; i < at + inside; ++i) hidden_index_.Add(FGridItems[size_t(i)]->Idx());
  return true;
}

std::vector<int> TZadIrururOziz::Follow_Row_Count(int OldCount, bool Footer_Moved) {
  const int count = RowCount();
  const bool shrunk = count < OldCount;
  // Only a footer row that moved, or a cut with hidden rows among or after
  // the cut rows, changes a real row: otherwise the cut rows keep their real
  // rows past the end, and the rows coming in are the next ones.
  if (count > OldCount && !Footer_Moved && Any_Behind_Cut()) return Growth_Behind_Cut(OldCount, false);
  if (!Footer_Moved && !(shrunk && !FGridItems.empty())) return {};
  // The map of every real row is for the node spans alone.
  if (shrunk && !Footer_Moved && !Follows_Node_Spans() && Follow_Cut_In_Window(OldCount)) return {};
  const int hidden = NumHiddenRows();
  const int shown_before = std::max(OldCount, count);
  // Display row d (beyond the end too) is real row RealRowIndex(d); every
  // real row below shown_before + hidden is either a display row or hidden.
  std::vector<int> real_of(static_cast<size_t>(shown_before));
  for (int d = 0; d < shown_before; ++d) real_of[size_t(d)] = RealRowIndex(d);
  const int total = shown_before + hidden;
  // The display rows, by their place before, that are cut (they go past the
  // end, in their order), and the footer row's place before.
  std::vector<bool> cut(size_t(shown_before), false);
  const int footer = Footer_Moved ? OldCount - 1 : -1;
  if (shrunk) {
    const int first_cut = Footer_Moved ? count - 1 : count;
    for (int d = first_cut; d < first_cut + (OldCount - count); ++d) cut[size_t(d)] = true;
  }
  std::vector<bool> is_shown(size_t(total), false);
  std::vector<int> display_of(size_t(total), -1);
  for (int d = 0; d < shown_before; ++d)
    if (real_of[size_t(d)] < total) {
      is_shown[size_t(real_of[size_t(d)])] = true;
      display_of[size_t(real_of[size_t(d)])] = d;
    }
  // The real order after: every row that stays, hidden ones included, in its
  // order; then the rows that came in from past the end (growth); then the
  // footer row; then the cut rows.
  std::vector<int> order;
  order.reserve(size_t(total));
  for (int r = 0; r < total; ++r) {
    const int d = display_of[size_t(r)];
    if (!is_shown[size_t(r)]) {
      order.push_back(r);
      continue;
    }
    if (d == footer || cut[size_t(d)] || d >= OldCount) continue;
    order.push_back(r);
  }
  for (int d = OldCount; d < count; ++d) order.push_back(real_of[size_t(d)]);
  if (footer >= 0) order.push_back(real_of[size_t(footer)]);
  for (int d = 0; d < shown_before; ++d)
    if (cut[size_t(d)]) order.push_back(real_of[size_t(d)]);
  // The hidden rows after cut rows note the last one they followed (one
  // that followed a row cut before keeps that one: it stands behind it).
  if (shrunk) {
    std::vector<TGridItem*> item_at(size_t(total), nullptr);
    for (auto& item : FGridItems)
      if (item->Idx() >= 0 && item->Idx() < total) item_at[size_t(item->Idx())] = item.get();
    int last_cut = -1;
    for (int r = 0; r < total; ++r) {
      if (is_shown[size_t(r)]) {
        if (cut[size_t(display_of[size_t(r)])]) last_cut = r;
        continue;
      }
      TGridItem* item = item_at[size_t(r)];
      if (last_cut >= 0 && item && item->Behind_Cut == 0) {
        item->Behind_Cut = Row_Id(last_cut);
        ++FCutNotes;
      }
    }
  }
  std::vector<int> new_real(size_t(total), -1);
  for (size_t now = 0; now < order.size(); ++now) new_real[size_t(order[now])] = int(now);
  Follow_Moved_Real_Rows(new_real, true);
  // The rows came in behind the footer's row, which went last: the hidden
  // rows noted behind them go back behind them as without a footer.
  if (count > OldCount && Any_Behind_Cut()) {
    const std::vector<int> behind = Growth_Behind_Cut(OldCount, true);
    for (int& to : new_real)
      if (to >= 0 && to < int(behind.size())) to = behind[size_t(to)];
  }
  return new_real;
}

bool TZadIrururOziz::Follow_Cut_In_Window(int OldCount) {
  const Hidden_Row_Index& index = Hidden_Index();
  const int count = RowCount(), total = OldCount + NumHiddenRows();
  if (index.Empty() || index.Unique_Size() != index.Size() || index.First_Row() < 0 || index.Last_Row() >= total)
    return false;
  // The cut rows are the shown ones from the first cut real row on; the
  // rows between them are hidden.
  const int first = RealRowIndex(count);
  if (first < 0 || first >= total) return false;
  // The hidden rows from there on, and the records standing where they
  // stand in the sorted rows.
  const size_t at = size_t(index.Count_Below(first));
  const std::vector<int> tail = index.Sorted_From(first);
  for (size_t i = 0; i < tail.size(); ++i)
    if (FGridItems[at + i]->Idx() != tail[i]) return false;
  // The hidden rows stay in their order, the cut rows go behind them; a
  // hidden row after a cut row notes the last one it followed.
  std::vector<int> new_real(size_t(total - first));
  const int hidden_in = int(tail.size());
  int next_hidden = 0, next_cut = hidden_in, last_cut = -1;
  size_t h = 0;
  for (int r = first; r < total; ++r) {
    if (h < tail.size() && tail[h] == r) {
      TGridItem& item = *FGridItems[at + h++];
      if (last_cut >= 0 && item.Behind_Cut == 0) {
        item.Behind_Cut = Row_Id(last_cut);
        ++FCutNotes;
      }
      new_real[size_t(r - first)] = next_hidden++;
      continue;
    }
    last_cut = r;
    new_real[size_t(r - first)] = next_cut++;
  }
  Follow_Moved_Real_Rows(Real_Row_Move{first, std::move(new_real)}, true);
  return true;
}

bool TZadIrururOziz::Any_Behind_Cut() const {
  // Every growth asks. Cut rows stand behind every hidden row, so the
  // records noted behind them are mostly the last ones: the walk goes from
  // there and ends at the first note; one that finds none clears the count.
  if (FCutNotes <= 0) return false;
  if (std::any_of(FGridItems.rbegin(), FGridItems.rend(), [](const auto& item) { return item->Behind_Cut != 0; }))
    return true;
  FCutNotes = 0;
  return false;
}

std::vector<int> TZadIrururOziz::Growth_Behind_Cut(int OldCount, bool Footer) {
  // The rows coming in are the first past the end, behind every hidden row;
  // a footer's row stands last, behind them, and counts with neither the
  // rows shown before nor those coming in.
  const int count = RowCount(), hidden = NumHiddenRows(), total = count + hidden;
  const int shown_before = OldCount - int(Footer), shown_now = count - int(Footer);
  // The noted records, from the last back until as many as were counted
  // are found.
  std::vector<TGridItem*> noted;
  size_t walked = 0;
  for (auto it = FGridItems.rbegin(); it != FGridItems.rend() && int(noted.size()) < FCutNotes; ++it, ++walked)
    if ((*it)->Behind_Cut != 0) noted.push_back(it->get());
  if (walked == FGridItems.size()) FCutNotes = int(noted.size());
  // The real rows of the cut rows they name (each identity is handed out
  // once): sought from the last identity back, past the end first.
  std::unordered_map<int, int> real_of_id;
  for (const TGridItem* item : noted) real_of_id.emplace(item->Behind_Cut, -1);
  size_t unknown = real_of_id.size();
  for (int r = FRowIds.Count() - 1; r >= FRowIds.First() && unknown > 0; --r)
    if (const int id = FRowIds.GetInteger(r); id != 0)
      if (const auto found = real_of_id.find(id); found != real_of_id.end() && found->second < 0) {
        found->second = r;
        --unknown;
      }
  const int last_in = RealRowIndex(shown_now - 1);
  // A hidden row whose cut row comes in goes right behind it and is done;
  // one whose row stays past the end goes behind the last row coming in
  // (they all stood in front of it) and waits; one whose row is gone, shown
  // before or now in front of it is done with.
  std::unordered_map<int, std::vector<int>> behind;  // real row -> hidden rows going behind it
  std::unordered_map<int, char> moving;
  int low = total, high = 0;
  for (TGridItem* item : noted) {
    const int self = item->Idx();
    const int anchor = real_of_id[item->Behind_Cut];
    const int shown_at = anchor < 0 || IsHiddenRow(anchor) ? -1 : DisplRowIndex(anchor);
    if (anchor < self || shown_at < shown_before) {
      item->Behind_Cut = 0;
      --FCutNotes;
      continue;
    }
    const bool came_in = shown_at < shown_now;
    const int target = came_in ? anchor : last_in;
    if (came_in) {
      item->Behind_Cut = 0;
      --FCutNotes;
    }
    if (target <= self || self < 0 || self >= total) continue;
    behind[target].push_back(self);
    moving[self] = 1;
    low = std::min(low, self);
    high = std::max(high, target + 1);
  }
  FCutNotes = std::max(FCutNotes, 0);
  if (behind.empty()) {
    Drop_Unused_Row_Ids();
    return {};
  }
  // Only the rows from the first that moves to the last it goes behind
  // change places.
  Real_Row_Move move{low, {}};
  move.New_Real.assign(size_t(high - low), -1);
  int now = 0;
  for (int r = low; r < high; ++r) {
    if (moving.count(r)) continue;
    move.New_Real[size_t(r - low)] = now++;
    if (const auto b = behind.find(r); b != behind.end()) {
      std::sort(b->second.begin(), b->second.end());
      for (const int self : b->second) move.New_Real[size_t(self - low)] = now++;
    }
  }
  // The footer's road answers its own map of every row, which this one's
  // follows.
  std::vector<int> new_real = Follows_Node_Spans() || Footer ? move.Whole(total) : std::vector<int>{};
  Follow_Moved_Real_Rows(move, true);
  Drop_Unused_Row_Ids();
  return new_real;
}

namespace {

std::vector<int> Entries(const TIntList& list) {
  std::vector<int> values(size_t(list.Count()));
  for (int i = 0; i < list.Count(); ++i) values[size_t(i)] = list.GetInteger(i);
  return values;
}

void Set_Entries(TIntList& list, const std::vector<int>& values) {
  list.Clear();
  for (int value : values) list.Add(value);
}

}  // namespace

TZadIrururOziz::Real_Row_State TZadIrururOziz::Save_Real_Row_State() const {
  Real_Row_State state;
  state.modified = Entries(FModifiedRows);
  state.enabled = Entries(FEnabledRows);
  state.keys = Entries(FRowKeys);
  state.ids = FRowIds;
  for (const auto& item : FGridItems) state.hidden.push_back({item.get(), item->Idx(), item->Behind_Cut});
  for (int i = 0; i < FControlList.Count(); ++i) state.controls.push_back(FControlList.GetControl(i)->Y());
  if (FMouseActions->RowSelectPersistent()) {
    state.select = FRowSelect;
    state.selected = Entries(FSelectedRows);
  }
  return state;
}

void TZadIrururOziz::Restore_Real_Row_State(const Real_Row_State& State) {
  Set_Entries(FModifiedRows, State.modified);
  Set_Entries(FEnabledRows, State.enabled);
  Set_Entries(FRowKeys, State.keys);
  FRowIds = State.ids;
  row_keys_dirty_ = true;
  if (!FGridItems.empty()) {
    std::unordered_map<const TGridItem*, const Real_Row_State::Hidden_Place*> saved;
    for (const Real_Row_State::Hidden_Place& place : State.hidden) saved.emplace(place.item, &place);
    for (auto& item : FGridItems)
      if (const auto found = saved.find(item.get()); found != saved.end()) {
        item->Set_Idx(found->second->idx);
        if (item->Behind_Cut == 0 && found->second->behind_cut != 0) ++FCutNotes;
        item->Behind_Cut = found->second->behind_cut;
      }
    FGridItems.Sort_By_Idx();
    Hidden_Changed();
  }
  for (int i = 0; i < FControlList.Count() && i < int(State.controls.size()); ++i)
    FControlList.GetControl(i)->SetY(State.controls[size_t(i)]);
  if (FMouseActions->RowSelectPersistent()) {
    FRowSelect = State.select;
    Set_Entries(FSelectedRows, State.selected);
  }
}

void TZadIrururOziz::Swap_Real_Row_State(int Real1, int Real2) {
  if (Real1 < 0 || Real2 < 0 || Real1 == Real2) return;
  // The lists kept by real row, named once: a sort calls this per exchange,
  // and with no control and none of them kept there is nothing to exchange.
  const auto each_list = [&](auto&& visit) {
    visit(FModifiedRows);
    visit(FEnabledRows);
    visit(FRowKeys);
    visit(FRowIds);
  };
  bool kept = FControlList.Count() != 0;
  each_list([&](const auto& list) { kept |= list.Count() != 0; });
  if (!kept) return;
  // Controls are listed under their real rows.
  for (int i = 0; i < FControlList.Count(); ++i) {
    TControlItem* item = FControlList.GetControl(i);
    if (item->Y() == Real1)
      item->SetY(Real2);
    else if (item->Y() == Real2)
      item->SetY(Real1);
  }
  bool changed = false;
  each_list([&](auto& list) {
    const int value1 = Real1 < list.Count() ? list.GetInteger(Real1) : 0;
    const int value2 = Real2 < list.Count() ? list.GetInteger(Real2) : 0;
    if (value1 == value2) return;
    if constexpr (std::is_same_v<std::decay_t<decltype(list)>, TIntList>)
      while (list.Count() <= std::max(Real1, Real2)) list.Add(0);
    list.SetInteger(Real1, value2);
    list.SetInteger(Real2, value1);
    changed = true;
  });
  if (!changed) return;
  row_keys_dirty_ = true;
  for (int real : {Real1, Real2})
    if (!IsHiddenRow(real)) RepaintRow(DisplRowIndex(real));
}

// ---- the undo list's row keys

int TZadIrururOziz::Row_Key(int ARow) {
  const int real = RealRowIndex(ARow);
  if (real < 0) return -1;
  while (FRowKeys.Count() <= real) FRowKeys.Add(0);
  if (FRowKeys.GetInteger(real) == 0) {
    FRowKeys.SetInteger(real, ++FLastRowKey);
    if (!row_keys_dirty_) {
      row_key_places_.resize(size_t(FLastRowKey) + 1, -1);
      row_key_places_[size_t(FLastRowKey)] = real;
    }
  }
  return FRowKeys.GetInteger(real);
}

TBaseGrid::Keyed_Row TZadIrururOziz::Row_Of_Key(int Key) const {
  // The places are found again after a row operation: an undo of a long
  // sequence reads them once.
  if (row_keys_dirty_) {
    row_key_places_.assign(size_t(FLastRowKey) + 1, -1);
    for (int real = 0; real < FRowKeys.Count(); ++real)
      if (const int key = FRowKeys.GetInteger(real); key > 0 && key <= FLastRowKey) row_key_places_[size_t(key)] = real;
    row_keys_dirty_ = false;
  }
  if (Key <= 0 || Key >= int(row_key_places_.size())) return Keyed_Row{};
  const int real = row_key_places_[size_t(Key)];
  if (real < 0) return Keyed_Row{};
  if (real >= RowCount() + NumHiddenRows()) {
    // Cut past the end, the row waits there with its cells for the growth.
    const int stored = real - NumHiddenRows();
    return stored < Store().Row_Extent() ? Keyed_Row{stored, false, false, true} : Keyed_Row{};
  }
  if (IsHiddenRow(real)) return Keyed_Row{real, true};
  return Keyed_Row{DisplRowIndex(real), false};
}

QString TZadIrururOziz::Keyed_Cell(int ACol, const Keyed_Row& Place) {
  if (Place.Past_End) return Store().Text(ACol, Place.Row);
  if (!Place.Hidden) return TBaseGrid::Keyed_Cell(ACol, Place);
  const TGridItem* item = FindHiddenRowItems(Place.Row);
  if (!item) return {};
  const size_t i = item->Items.Find(ACol);
  return i == Cell_Store::Detached_Row::npos ? QString() : item->Items.Text(i);
}

int TZadIrururOziz::Keyed_Real_Row(const Keyed_Row& Place) const {
  if (Place.Past_End) return Place.Row + NumHiddenRows();
  return Place.Hidden ? Place.Row : RealRowIndex(Place.Row);
}

bool TZadIrururOziz::Set_Keyed_Cell_Out(int Col_Key, const Keyed_Row& Place, const QString& Value) {
  // The group column: its text comes back with the column at UnGroup.
  if (!FParkedColumn || FParkedColumn->Col_Key != Col_Key) return false;
  Group_Kept& kept = Group_Kept_Of(Keyed_Real_Row(Place));
  kept.Has_Key = true;
  kept.Key = Value;
  return true;
}

void TZadIrururOziz::Set_Keyed_Cell(int ACol, const Keyed_Row& Place, const QString& Value) {
  if (FGroupColumn > 0 && ACol > 0) {
    // A sub-group column's cells stand emptied under their captions and
    // are written back at SubUnGroup: the text waits with the row.
    const std::vector<int>& subs = Keyed_Sub_Group_Columns();
    if (std::find(subs.begin(), subs.end(), ACol) != subs.end()) {
      Group_Kept& kept = Group_Kept_Of(Keyed_Real_Row(Place));
      std::erase_if(kept.Subs, [ACol](const auto& sub) { return sub.first == ACol; });
      kept.Subs.emplace_back(ACol, Value);
      if (Keyed_Cell(ACol, Place).isEmpty()) return;
    }
  }
  if (Place.Past_End) {
    Store().Set_Text(ACol, Place.Row, Value);
    return;
  }
  if (!Place.Hidden) {
    TBaseGrid::Set_Keyed_Cell(ACol, Place, Value);
    return;
  }
  // A hidden row is written where it lies and stays hidden.
  if (TGridItem* item = FindHiddenRowItems(Place.Row)) {
    item->Items.Set_Col_Text(ACol, Value);
    Store().Record_Written(ACol);
  }
}

const std::vector<int>& TZadIrururOziz::Keyed_Sub_Group_Columns() {
  const Sub_Groups_Seen marks{{}, FCaptionGeneration, FNumNodes, FGroupColumn, TotalColCount()};
  const auto same = [&](const Sub_Groups_Seen& seen) {
    return seen.Generation == marks.Generation && seen.Nodes == marks.Nodes &&
           seen.Group_Column == marks.Group_Column && seen.Total_Cols == marks.Total_Cols;
  };
  if (!FSubGroupsSeen || !same(*FSubGroupsSeen)) {
    FSubGroupsSeen = marks;
    FSubGroupsSeen->Cols = Sub_Group_Columns();
  }
  return FSubGroupsSeen->Cols;
}

// ---- the rows' identities

int TZadIrururOziz::Row_Id(int Real) {
  if (Real < 0) return 0;
  if (const int id = Real < FRowIds.Count() ? FRowIds.GetInteger(Real) : 0; id != 0) return id;
  FRowIds.SetInteger(Real, ++FLastRowId);
  return FLastRowId;
}

void TZadIrururOziz::Drop_Unused_Row_Ids() {
  if (FGroupKept.empty() && FGroupLooks.empty() && FUnzoomedHeights.empty() && FSearchRowId == 0 && !Any_Behind_Cut())
    FRowIds.Clear();
}
