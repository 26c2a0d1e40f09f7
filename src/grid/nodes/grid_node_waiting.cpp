// Rows waiting behind a cut row, and the groups past the end that count
// them. A RowCount cut takes shown rows past the end, behind every hidden
// row; a hidden row that followed a cut row notes it (TGridItem::
// Behind_Cut) and the growth puts it back right behind that row. Until
// then the spans of the groups past the end go on counting it: a group cut
// with its node row keeps its span, which is the count of its rows in the
// order the growth brings back.
//
// A waiting row shown before the growth shows where it stands, in front of
// the rows past the end and so outside those groups: it leaves them (their
// spans lose it), as a row moved out of a group does. Left counted, the
// group came back over rows that are not its own.
#include <algorithm>
#include <unordered_map>

#include "grid/core/zad_irurur_oziz.h"

TZadIrururOziz::Waiting_Rows TZadIrururOziz::Rows_Waiting_In_Groups() {
  Waiting_Rows waiting;
  if (FCutNotes <= 0 || FGridItems.empty()) return waiting;
  const int past_end = TotalRowCount();
  // The noted records, from the last back (the notes stand mostly last).
  struct Noted {
    int Anchor, Real;
  };
  std::vector<Noted> noted;
  for (auto it = FGridItems.rbegin(); it != FGridItems.rend() && int(noted.size()) < FCutNotes; ++it)
    if ((*it)->Behind_Cut != 0) noted.push_back({(*it)->Behind_Cut, (*it)->Idx()});
  if (noted.empty()) return waiting;
  // The real rows of the cut rows they name, past the end (a note naming
  // a row shown again or gone no longer puts its row anywhere).
  std::unordered_map<int, int> real_of_id;
  for (const Noted& note : noted) real_of_id.emplace(note.Anchor, -1);
  size_t unknown = real_of_id.size();
  for (int r = FRowIds.Count() - 1; r >= std::max(FRowIds.First(), past_end) && unknown > 0; --r)
    if (const int id = FRowIds.GetInteger(r); id != 0)
      if (const auto found = real_of_id.find(id); found != real_of_id.end() && found->second < 0) {
        found->second = r;
        --unknown;
      }
  std::vector<Noted> rows;
  rows.reserve(noted.size());
  for (const Noted& note : noted)
    if (const int anchor = real_of_id[note.Anchor]; anchor >= past_end && note.Real < past_end)
      rows.push_back({anchor, note.Real});
  if (rows.empty()) return waiting;
  std::sort(rows.begin(), rows.end(), [](const Noted& a, const Noted& b) {
    return a.Anchor != b.Anchor ? a.Anchor < b.Anchor : a.Real < b.Real;
  });
  // The growth's order: row x past the end at x - past_end plus the rows
  // waiting behind the rows before it; the i-th waiting row right behind
  // its cut row and the rows waiting there before it.
  const auto waiting_before = [&](int real) {
    return int(std::lower_bound(rows.begin(), rows.end(), real, [](const Noted& a, int r) { return a.Anchor < r; }) -
               rows.begin());
  };
  for (size_t i = 0; i < rows.size(); ++i)
    waiting.Rows.push_back({rows[i].Real, rows[i].Anchor - past_end + int(i) + 1});
  for (const Node_Place& place : Node_Places()) {
    if (place.Real < past_end || place.Span <= 1) continue;
    const int first = place.Real - past_end + waiting_before(place.Real);
    waiting.Groups.push_back({place.Node, place.Real, first, first + place.Span});
  }
  if (waiting.Groups.empty()) waiting.Rows.clear();
  return waiting;
}

void TZadIrururOziz::Leave_Cut_Groups(const Waiting_Rows& Waiting) {
  // The places of the rows shown now.
  std::vector<int> places;
  for (const Waiting_Rows::Row& row : Waiting.Rows)
    if (!IsHiddenRow(row.Real)) places.push_back(row.Place);
  if (places.empty()) return;
  bool changed = false;
  for (const Waiting_Rows::Group& group : Waiting.Groups) {
    const int lost = int(std::lower_bound(places.begin(), places.end(), group.End) -
                         std::lower_bound(places.begin(), places.end(), group.First));
    if (lost == 0) continue;
    const int span = group.Node->CellIndex - lost;
    group.Node->CellIndex = span;
    // The node rows kept carry the span too: the show renumbers no row.
    for (Node_Row& kept : FNodeRows)
      if (kept.Node == group.Node) kept.Span = span;
    // A level counts the spans over the row's real place: the rows past
    // the end the shorter span no longer reaches lose its level (the rows
    // shown never had it: they stood in front of the group).
    Shift_Node_Levels(group.Real + span, lost, -1);
    changed = true;
  }
  if (!changed) return;
  FNodeEnds.clear();
  InvalidateGrid();
}
