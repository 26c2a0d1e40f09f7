// The grid's side of the floating footer: its settings object and panel,
// the footer row that follows the row count, and the footer calculations
// that fill the last row from each column's calculation type.
#include <QScopedValueRollback>

#include "controls/canvas.h"
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/footer/footer_panel.h"

// ---- the settings

TColumnCalcType TFloatingFooter::GetColumnCalc(int c) const {
  if (!FOwner || c < 0) return acNONE;
  const int r = FOwner->RowCount() - 1;
  if (!FOwner->HasCellProperties(c, r)) return acNONE;
  return FOwner->Store().Object(c, r)->CalcType();
}

void TFloatingFooter::SetColumnCalc(int c, TColumnCalcType Value) {
  if (!FOwner || c < 0) return;
  const int r = FOwner->RowCount() - 1;
  FOwner->GetCellProperties(c, r)->SetCalcType(Value);
  FOwner->RecalcFooterColumn(c, r);
}

void TFloatingFooter::Assign(const TFloatingFooter& Source) {
  if (&Source == this) return;
  FCalculateHiddenRows = Source.FCalculateHiddenRows;
  FColor = Source.FColor;
  FColumn = Source.FColumn;
  FCustomTemplate = Source.FCustomTemplate;
  FFooterStyle = Source.FFooterStyle;
  SetVisible(Source.FVisible);
  SetShowHint(Source.FShowHint);
  // The style was stored without a notice: the grid follows it now.
  if (OnChange) OnChange();
}

// ---- the grid's members

TFloatingFooter& TZadIrururOziz::FloatingFooter() {
  if (!FFloatingFooter) {
    FFloatingFooter = std::make_shared<TFloatingFooter>(this);
    FFloatingFooter->OnChange = [this] { Floating_Footer_Changed(); };
    FFloatingFooter->OnHeight = [this] {
      if (FFooterPanel && FFloatingFooter->Visible() && FFloatingFooter->Height() > 0) FFooterPanel->Place();
    };
    FFloatingFooter->OnShowHint = [this] {
      if (FFooterPanel) FFooterPanel->setAttribute(Qt::WA_AlwaysShowToolTips, FFloatingFooter->ShowHint());
    };
    FFloatingFooter->OnInvalidate = [this] {
      if (FFooterPanel) FFooterPanel->update();
    };
  }
  return *FFloatingFooter;
}

void TZadIrururOziz::Create_Footer_Panel() {
  FloatingFooter();
  FFooterPanel = new TFooterPanel(this);
  FFooterPanel->Place();
  if (OnCreatedFloatingFooter) OnCreatedFloatingFooter(this);
}

void TZadIrururOziz::Floating_Footer_Changed() {
  const bool visible = FFloatingFooter->Visible();
  const bool footer_row = visible && FFloatingFooter->FooterStyle() == fsFixedLastRow;
  FFooter_Watch = footer_row;
  Store().Watch_Changes(footer_row || Any_Editor_Open());
  SetFixedFooters(footer_row ? 1 : 0);
  SetHideLastRow(footer_row);
  if (FFooterPanel) {
    FFooterPanel->setVisible(visible);
    FFooterPanel->Place();
    FFooterPanel->update();
  }
  InvalidateGrid();
}

void TZadIrururOziz::HiddenRowChanged() {
  TBaseGrid::HiddenRowChanged();
  if (FFooterPanel) FFooterPanel->update();
}

int TZadIrururOziz::Bottom_Reserve() const {
  int reserve = SearchPanelHeight();
  // The last row of fsFixedLastRow lies under the panel; any other footer
  // takes its own room.
  if (FFloatingFooter && FFloatingFooter->Visible() && FFloatingFooter->FooterStyle() != fsFixedLastRow)
    reserve += FFloatingFooter->Height();
  return reserve;
}

QString TZadIrururOziz::FooterCellText(int ACol, int ARow) {
  if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount()) return QString();
  return GetCellEx(RealColIndex(ACol), ARow);
}

void TZadIrururOziz::PaintFooterCell(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  PaintCellContent(ACanvas, ACol, ARow, ARect, AState);
}

bool TZadIrururOziz::Carry_Footer_Row(int OldCount) {
  if (!FFloatingFooter || !FFloatingFooter->Visible() || OldCount == RowCount() || OldCount < 1) return false;
  // The last row left may be a header row an ungrouping took down with the
  // data rows: it is no footer's and stays first.
  if (OldCount <= FFixedRowsUngrouped) return false;
  // The footer row moves with its texts and cell properties (the column
  // calculations live there); the rows between shift by one.
  Store().Move_Row(OldCount - 1, RowCount() - 1);
  Move_Row_Height(OldCount - 1, RowCount() - 1);
  InvalidateGrid();
  if (FFooterPanel) FFooterPanel->update();
  return true;
}

// ---- calculations

void TZadIrururOziz::Store_Changed(int ACol, int ARow) {
  if (Any_Editor_Open())
    Editor_Cell_Written(ACol, ARow);
  else if (!FFooter_Watch)
    // The last editor closed: writes pay their one test again.
    Store().Watch_Changes(false);
  if (!FFooter_Watch || FFooter_Calculating) return;
  // Texts of the fixed rows and of the footer rows are not counted; a
  // hidden row's record (ARow -1) may be.
  if (ACol >= 0 && ARow >= 0 && (ARow < FixedRows() || ARow >= RowCount() - FFixedFooters)) return;
  if (ACol < 0 || FFooter_All_Dirty) {
    FFooter_All_Dirty = true;
  } else if (size_t(ACol) >= FFooter_Dirty.size() || !FFooter_Dirty[size_t(ACol)]) {
    if (size_t(ACol) >= FFooter_Dirty.size()) FFooter_Dirty.resize(size_t(ACol) + 1, 0);
    FFooter_Dirty[size_t(ACol)] = 1;
    FFooter_Dirty_Cols.push_back(ACol);
  }
  FFooter_Stale = true;
  // Whatever else changes before control returns is gathered into one
  // recalculation.
  if (!FFooter_Posted) {
    FFooter_Posted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          FFooter_Posted = false;
          Footer_Catch_Up();
        },
        Qt::QueuedConnection);
  }
}

void TZadIrururOziz::Footer_Catch_Up() {
  if (!FFooter_Stale) return;
  FFooter_Stale = false;
  const bool all = FFooter_All_Dirty;
  std::vector<int> cols;
  cols.swap(FFooter_Dirty_Cols);
  for (int c : cols) FFooter_Dirty[size_t(c)] = 0;
  FFooter_All_Dirty = false;
  if (all) {
    CalcFooter(-1);
    return;
  }
  for (int c : cols)
    if (c < AllColCount()) CalcFooter(c);
}

void TZadIrururOziz::RecalcFooter() { CalcFooter(-1); }

void TZadIrururOziz::RecalcFooterColumn(int ACol, int ARow) {
  (void)ARow;
  CalcFooter(ACol);
}

void TZadIrururOziz::CalcFooter(int ACol) {
  if (!FFloatingFooter || !FFloatingFooter->Visible() || FFloatingFooter->FooterStyle() != fsFixedLastRow ||
      !FFloatingFooter->EnableCalculation())
    return;
  const QScopedValueRollback<bool> own_writes(FFooter_Calculating, true);
  // Every column counted afresh: nothing waits any more.
  if (ACol < 0 && FFooter_Stale) {
    FFooter_Stale = false;
    FFooter_All_Dirty = false;
    for (int c : FFooter_Dirty_Cols) FFooter_Dirty[size_t(c)] = 0;
    FFooter_Dirty_Cols.clear();
  }
  // An open editor writes what is typed into its cell as it goes; the
  // footer counts what the cell held when the edit began until the value is
  // accepted (an Escape or a refusal would leave a count of text never
  // stored).
  struct Committed_Text {
    Cell_Store& store;
    int c = -1, r = -1;
    QString live;
    ~Committed_Text() {
      if (c >= 0) store.Set_Text(c, r, live);
    }
  } committed{Store(), -1, -1, QString()};
  if (FEditing && EditorMode() && FOldRow >= 0 && FOldRow < RowCount() && FOldCol >= 0 && FOldCol < ColCount()) {
    const QPoint base = BaseCell(RealColIndex(FOldCol), FOldRow);
    if (base.y() < RowCount() - FFixedFooters && Store().Text(base.x(), base.y()) != FOldCellText) {
      committed.c = base.x();
      committed.r = base.y();
      committed.live = Store().Text(base.x(), base.y());
      Store().Set_Text(base.x(), base.y(), FOldCellText);
    }
  }
  if (ACol >= 0) {
    Calc_Footer_Column(ACol);
  } else {
    for (int c = 0; c < AllColCount(); ++c) Calc_Footer_Column(c);
  }
  if (FFooterPanel) FFooterPanel->update();
}

void TZadIrururOziz::Calc_Footer_Column(int ACol) {
  const int r = RowCount() - 1;
  if (ACol < 0 || !HasCellProperties(ACol, r)) return;
  const TColumnCalcType kind = Store().Object(ACol, r)->CalcType();
  if (kind == acNONE) return;
  // The data rows as shown, or as real rows with the hidden ones.
  int from = FixedRows();
  int to = RowCount() - FFixedFooters - 1;
  const bool real = FFloatingFooter->CalculateHiddenRows() && NumHiddenRows() > 0;
  if (real) to = AllRowCount() - FFixedFooters - 1;
  // With as many rows hidden as there are footer rows the real range ends
  // at the index of the footer row: it is still a range of real rows, or
  // the footer would count itself.
  const QScopedValueRollback<bool> real_range(FCalcRealRows, real);
  // A spread column has no calculation of its own: its footer cell keeps
  // whatever the application put there.
  if (kind == acSPREAD) return;
  if (kind == acCUSTOM) {
    QString text;
    const int extra = FFloatingFooter->CalculateHiddenRows() ? NumHiddenRows() : 0;
    if (OnFooterCalc)
      OnFooterCalc(this, ACol, r + extra, text);
    else if (FFloatingFooter->OnCalcFooter)
      FFloatingFooter->OnCalcFooter(this, ACol, r + extra, text);
    SetCellEx(ACol, r, text);
    return;
  }
  if (kind == acCOUNT || kind == acDISTINCT) {
    const int count = kind == acCOUNT ? std::max(0, to - from + 1) : int(ColumnDistinct(ACol, from, to));
    SetCellEx(ACol, r, QString::number(count));
    return;
  }
  try {
    double value = 0;
    switch (kind) {
      case acSUM:
        value = ColumnSum(ACol, from, to);
        break;
      case acAVG:
        value = ColumnAvg(ACol, from, to);
        break;
      case acMIN:
        value = ColumnMin(ACol, from, to);
        break;
      case acMAX:
        value = ColumnMax(ACol, from, to);
        break;
      case acSTDDEV:
        value = ColumnStdDev(ACol, from, to);
        break;
      default:
        return;
    }
    SetFloats(ACol, r, value);
  } catch (const VAzaZeriVader&) {
    // A column whose first value (or any, for the deviation) is no number
    // has no result: the footer stays empty rather than failing the edit.
    SetCellEx(ACol, r, QString());
  }
}
