// Zooming of TZadIrururOziz: every column and row grows by the step, and
// back at level 0 each gets the size it had before the zoom. The auto-size
// after each step changes sizes in ways the reverse step cannot undo, so
// the sizes at level 0 are kept while zoomed: the heights by row identity
// (rows inserted, removed, moved, sorted, hidden, filtered, grouped or cut
// past the end meanwhile get their own back), the widths by real column
// (they follow column operations and hiding).
#include <algorithm>
#include <climits>

#include "grid/core/zad_irurur_oziz.h"

void TZadIrururOziz::Keep_Unzoomed_Sizes() {
  FUnzoomedWidths.assign(size_t(TotalColCount()), -1);
  for (int c = 0; c < TotalColCount(); ++c)
    FUnzoomedWidths[size_t(c)] = IsHiddenColumn(c) ? FAllColWidths[size_t(c)] : ColWidths(DisplColIndex(c));
  FUnzoomedHeights.clear();
  const auto keep = [this](int id, int height) {
    if (size_t(id) >= FUnzoomedHeights.size())
      FUnzoomedHeights.resize(std::max(size_t(id) + 1, size_t(FLastRowId) + 1), INT_MIN);
    FUnzoomedHeights[size_t(id)] = height;
  };
  for (int d = 0; d < RowCount(); ++d) keep(Row_Id(RealRowIndex(d)), RowHeights(d));
  for (const auto& item : FGridItems) keep(Row_Id(item->Idx()), item->Height);
  for (int s = RowCount(); s < Past_End_Rows_Kept(); ++s) keep(Row_Id(RealRowIndex(s)), Past_End_Height(s));
}

void TZadIrururOziz::Restore_Unzoomed_Sizes() {
  for (int c = 0; c < TotalColCount(); ++c) {
    // A column put in while zoomed goes back to the default width.
    const int kept = c < int(FUnzoomedWidths.size()) ? FUnzoomedWidths[size_t(c)] : -1;
    const int w = kept >= 0 ? kept : DefaultColWidth();
    if (IsHiddenColumn(c))
      FAllColWidths[size_t(c)] = int16_t(w);
    else
      SetColWidths(DisplColIndex(c), w);
  }
  // A row that came in while zoomed goes back to the default height, as
  // it would have come in at level 0.
  const auto height_of = [this](int real) {
    const int id = real < FRowIds.Count() ? FRowIds.GetInteger(real) : 0;
    const int kept = id > 0 && size_t(id) < FUnzoomedHeights.size() ? FUnzoomedHeights[size_t(id)] : INT_MIN;
    return kept != INT_MIN ? kept : DefaultRowHeight();
  };
  for (int d = 0; d < RowCount(); ++d) SetRowHeights(d, height_of(RealRowIndex(d)));
  for (const auto& item : FGridItems) item->Height = height_of(item->Idx());
  for (int s = RowCount(); s < Past_End_Rows_Kept(); ++s) Set_Past_End_Height(s, height_of(RealRowIndex(s)));
  FUnzoomedWidths.clear();
  FUnzoomedHeights.clear();
  Drop_Unused_Row_Ids();
}

void TZadIrururOziz::Follow_Zoom_Columns(const Column_Move& M) {
  if (FUnzoomedWidths.empty()) return;
  std::vector<int> moved(FUnzoomedWidths.size(), -1);
  for (size_t c = 0; c < FUnzoomedWidths.size(); ++c) {
    const int to = M.Map(int(c));
    if (to < 0) continue;
    if (size_t(to) >= moved.size()) moved.resize(size_t(to) + 1, -1);
    moved[size_t(to)] = FUnzoomedWidths[c];
  }
  FUnzoomedWidths = std::move(moved);
}

void TZadIrururOziz::Zoom(int x) {
  const int n = FPaintLook.ZoomFactor + x;
  if (n > 10 || n < -10) return;
  const bool locked = FScrollLock;
  FScrollLock = true;
  // A step walks every row's height, and a step back every row's identity
  // too: rows that single hides left in turned rings would cost a lookup
  // each.
  Straighten_Rows();
  if (FPaintLook.ZoomFactor == 0 && n != 0) Keep_Unzoomed_Sizes();
  const bool back = FPaintLook.ZoomFactor != 0 && n == 0;
  FPaintLook.ZoomFactor = n;
  if (back) {
    Restore_Unzoomed_Sizes();
  } else {
    // A column or row that would vanish keeps its size, so zooming back
    // does not grow it from nothing.
    for (int c = 0; c < ColCount(); ++c) {
      const int w = ColWidths(c);
      if (w > 0 && w + x > 0) SetColWidths(c, w + x);
    }
    for (int r = 0; r < RowCount(); ++r) {
      const int h = RowHeights(r);
      if (h > 0 && h + x > 0) SetRowHeights(r, h + x);
    }
    // Hidden rows and columns too, so that they come back zoomed as the
    // rest.
    for (const auto& item : FGridItems)
      if (item->Height > 0 && item->Height + x > 0) item->Height += x;
    for (int c = 0; c < TotalColCount() && c < Column_Flags; ++c)
      if (const int w = FAllColWidths[size_t(c)]; IsHiddenColumn(c) && w > 0 && w + x > 0)
        FAllColWidths[size_t(c)] = int16_t(w + x);
  }
  FScrollLock = locked;
  if (FScrollProportional) {
    UpdateProportionalScrollV();
    UpdateProportionalScrollH();
  }
  RepaintAll();
}
