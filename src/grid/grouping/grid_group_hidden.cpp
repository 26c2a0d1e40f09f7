// Rows of TZadIrururOziz hidden by hand or filtered out when a grouping is
// made: they are out of the store, so the relayout of the data rows into
// their runs passes them by. Each is moved into the run of its own value,
// so that it shows inside its group once shown again.
#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "grid/core/zad_irurur_oziz.h"

std::vector<int> TZadIrururOziz::Place_Hidden_In_Runs(int Col, const std::vector<Group_Run>& Runs,
                                                      const std::vector<int>& NewRow,
                                                      const std::vector<int>& Next_Shown) {
  std::vector<int> taken(Runs.size(), 0);
  if (FGridItems.empty() || Runs.empty()) return taken;
  const int first = FixedRows();
  // The display row each data row had before the relayout, by its new one.
  std::vector<int> old_of(NewRow.size() + size_t(std::max(0, Runs.back().Header + Runs.back().Rows + 2 - first)), -1);
  for (size_t i = 0; i < NewRow.size(); ++i)
    if (NewRow[i] >= first && size_t(NewRow[i] - first) < old_of.size())
      old_of[size_t(NewRow[i] - first)] = first + int(i);
  std::unordered_map<QString, size_t> run_of;
  for (size_t j = 0; j < Runs.size(); ++j) run_of.emplace(Runs[j].Value, j);
  const Group_Run& last = Runs.back();
  const int after_groups = last.Header + last.Rows + 1 + (FGrouping.Summary() ? 1 : 0);

  // The display row each hidden row goes in front of.
  const size_t count = FGridItems.size();
  std::vector<int> target(count, after_groups);
  for (size_t i = 0; i < count; ++i) {
    // A row waiting behind a row a cut took stays with it, after the
    // groups, and comes back behind it.
    if (FGridItems[i]->Behind_Cut != 0) continue;
    const Cell_Store::Detached_Row& cells = FGridItems[i]->Items;
    const size_t cell = cells.Find(Col);
    const auto run = run_of.find(cell == Cell_Store::Detached_Row::npos ? QString() : cells.Text(cell));
    if (run == run_of.end()) continue;
    const Group_Run& into = Runs[run->second];
    ++taken[run->second];
    target[i] = into.Header + into.Rows + 1;
    for (int d = into.Header + 1; d <= into.Header + into.Rows; ++d)
      if (old_of[size_t(d - first)] >= Next_Shown[i]) {
        target[i] = d;
        break;
      }
  }

  Put_Hidden_In_Front(target);
  return taken;
}

void TZadIrururOziz::Put_Hidden_In_Front(const std::vector<int>& target) {
  // The real order after: every shown row (past the end too) in its order,
  // each hidden row in front of its target.
  const size_t count = FGridItems.size();
  std::vector<size_t> hidden(count);
  std::iota(hidden.begin(), hidden.end(), size_t(0));
  std::stable_sort(hidden.begin(), hidden.end(), [&](size_t a, size_t b) {
    return target[a] != target[b] ? target[a] < target[b] : FGridItems[a]->Idx() < FGridItems[b]->Idx();
  });
  const int total = Real_Row_Extent();
  std::vector<int> new_real(size_t(total), -1);
  int now = 0;
  size_t next = 0;
  for (int r = 0; r < total; ++r) {
    if (IsHiddenRow(r)) continue;
    const int d = DisplRowIndex(r);
    for (; next < count && target[hidden[next]] <= d; ++next) new_real[size_t(FGridItems[hidden[next]]->Idx())] = now++;
    new_real[size_t(r)] = now++;
  }
  for (; next < count; ++next) new_real[size_t(FGridItems[hidden[next]]->Idx())] = now++;
  // A hidden row laid out in front of a shown row is in the groups now, no
  // longer behind the cut row it followed; one left after every shown row
  // still waits for that row to come back.
  std::vector<TGridItem*> voided;
  if (FCutNotes)
    for (size_t i = 0; i < count; ++i)
      if (target[i] < RowCount()) voided.push_back(FGridItems[i].get());
  Follow_Moved_Real_Rows(new_real, true);
  for (TGridItem* item : voided) item->Behind_Cut = 0;
  FGridItems.Sort_By_Idx();
  Hidden_Changed();
}
