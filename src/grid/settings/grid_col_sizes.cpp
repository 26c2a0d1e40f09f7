// Column widths ("Col"i) and the column order list ("Pos"i) saved in the
// store that ColumnSize names (column_size_store.h).
#include <algorithm>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/settings/column_size_store.h"
#include "grid/settings/column_states.h"

namespace {

QString Name(const char* prefix, int i) { return QLatin1String(prefix) + QString::number(i); }

}  // namespace

// Does nothing in the designer or while the key or section is empty. The other three methods here
// start with the same test.
void TZadIrururOziz::SaveColSizes() {
  if (FColumnSize.Key().isEmpty() || FColumnSize.Section().isEmpty() || IsDesigning()) return;
  Column_Size_Store store(FColumnSize.Location(), FColumnSize.Key(), FColumnSize.Section(),
                          Column_Size_Store::Use::Save);
  for (int i = 0; i < ColCount(); ++i) store.Write(Name("Col", i), ColWidths(i));
  store.Flush();
}

void TZadIrururOziz::LoadColSizes() {
  if (FColumnSize.Key().isEmpty() || FColumnSize.Section().isEmpty() || IsDesigning()) return;
  // Loading writes nothing back: the store stays as it was.
  const Column_Size_Store store(FColumnSize.Location(), FColumnSize.Key(), FColumnSize.Section(),
                                Column_Size_Store::Use::Load);
  for (int i = 0; i < ColCount(); ++i) {
    const std::optional<int> width = store.Read(Name("Col", i));
    // A missing, unreadable or out-of-range width leaves the column as it is, and an equal one is
    // not set again.
    if (width && *width >= 0 && *width <= 32767 && *width != ColWidths(i)) SetColWidths(i, *width);
  }
}

void TZadIrururOziz::SaveColPositions() {
  if (FColumnSize.Key().isEmpty() || FColumnSize.Section().isEmpty() || IsDesigning()) return;
  // Without an order list nothing is written, so entries from an earlier save stay in the store.
  if (FColumnOrder.Count() == 0) return;
  Column_Size_Store store(FColumnSize.Location(), FColumnSize.Key(), FColumnSize.Section(),
                          Column_Size_Store::Use::Save);
  for (int i = 0; i < FColumnOrder.Count(); ++i) store.Write(Name("Pos", i), FColumnOrder.GetInteger(i));
  store.Flush();
}

void TZadIrururOziz::LoadColPositions() {
  if (FColumnSize.Key().isEmpty() || FColumnSize.Section().isEmpty() || IsDesigning()) return;
  const Column_Size_Store store(FColumnSize.Location(), FColumnSize.Key(), FColumnSize.Section(),
                                Column_Size_Store::Use::Load);
  // -1 stands for a missing or unreadable entry. Without a first entry no order counts as saved;
  // later gaps make the list too short for the size test below.
  if (store.Read(Name("Pos", 0)).value_or(-1) == -1) return;
  std::vector<int> order;
  for (int i = 0; i < AllColCount(); ++i)
    if (const int entry = store.Read(Name("Pos", i)).value_or(-1); entry != -1) order.push_back(entry);
  // An order for other columns, or a damaged one, changes nothing.
  if (int(order.size()) != AllColCount() || !Is_Permutation(order)) return;
  // Noted now because UnHideColumnsAll below clears the hidden state.
  std::vector<int> hidden;
  for (int c = 0; c < AllColCount(); ++c)
    if (IsHiddenColumn(c)) hidden.push_back(c);
  FColumnOrder.Clear();
  // ResetColumnOrder moves the column at i to the position its entry names, so it needs targets,
  // while the saved list names sources. Saved 2,0,1 puts column 2 first; its inverse 1,2,0 sends
  // column 0 to 1, column 1 to 2 and column 2 to 0.
  for (int q : Inverse_Order(order)) FColumnOrder.Add(q);
  UnHideColumnsAll();
  ResetColumnOrder();
  for (int c : hidden) HideColumn(c);
  // The moves have changed the list along with the columns, so the saved order is put back to tell
  // again which initial column stands where.
  FColumnOrder.Clear();
  for (int p : order) FColumnOrder.Add(p);
}
