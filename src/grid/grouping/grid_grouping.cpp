// Grouping TZadIrururOziz on one column: each run of equal values of the
// column (after sorting on it) gets a header row in front of it, a node row
// spanning the header and the run, holding the value in column 1; with
// Grouping.Summary a summary row follows each group, outside the node's
// span. The column itself leaves the grid and comes back with UnGroup.
#include <algorithm>
#include <utility>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/windows/search_panel.h"

namespace {

// Ends the update lock and the grouping flag however the rebuild leaves.
class Grouping_Scope {
 public:
  Grouping_Scope(TZadIrururOziz& grid, bool& flag) : grid_(grid), flag_(flag) {
    grid_.BeginUpdate();
    flag_ = true;
  }
  ~Grouping_Scope() {
    flag_ = false;
    grid_.EndUpdate();
  }
  Grouping_Scope(const Grouping_Scope&) = delete;
  Grouping_Scope& operator=(const Grouping_Scope&) = delete;

 private:
  TZadIrururOziz& grid_;
  bool& flag_;
};

}  // namespace

void TZadIrururOziz::Repaint_Search_Panel() {
  if (FSearchFooter->Visible() && FSearchPanel) FSearchPanel->update();
}

void TZadIrururOziz::SetGroupColumn(int Value) {
  if (Value == -1)
    UnGroup();
  else if (Value > 0)
    Group(Value);
}

void TZadIrururOziz::Group(int Colindex) {
  // Column 0 holds the nodes and could not be given back by UnGroup; the
  // group value needs a column to show in once the group column is gone.
  if (Colindex < FixedCols() || Colindex <= 0 || Colindex >= TotalColCount() || TotalColCount() < 3) return;
  Close_Editor_For_Move();
  if (FGroupColumn != -1) UnGroup();
  // A header row an ungrouping took down with the data rows is no data row.
  if (RowCount() - FFixedFooters <= std::max(FixedRows(), FFixedRowsUngrouped)) return;
  // The rebuild sets the spans itself.
  Node_Spans_Kept kept(*this);
  {
    Grouping_Scope scope(*this, FIsGrouping);
    Set_Group_Column(Colindex);
    FGroupWidth = GetAllColWidths(Colindex);
    FGroupCaption = FixedRows() > 0 ? Store().Text(Colindex, 0) : QString();
    FGroupFooter = FFixedFooters > 0 ? Store().Text(Colindex, RowCount() - 1) : QString();
    if (FSortSettings.AutoSortForGrouping) {
      FSortSettings.Column = Colindex;
      QSort();
    }

    // Where every data row goes: each run moves down by the headers (and
    // summaries) in front of it.
    const int first = FixedRows(), end = RowCount() - FFixedFooters;
    const bool summary = FGrouping.Summary();
    std::vector<int> new_row(size_t(end - first));
    std::vector<Group_Run> runs;
    // Room for a run per row, taken but not touched: a grid of distinct
    // values would otherwise copy its runs over and over as they grow.
    runs.reserve(size_t(end - first));
    int next = first;
    // The values are compared where they lie: a run's first is copied.
    static const QString none;
    Store().Visit_Column(Colindex, first, end - 1, [&](int r, const QString* stored, bool) {
      const QString& value = stored ? *stored : none;
      if (runs.empty() || value != runs.back().Value) {
        if (!runs.empty() && summary) ++next;
        runs.push_back(Group_Run{next++, 0, value});
      }
      new_row[size_t(r - first)] = next++;
      ++runs.back().Rows;
    });
    if (summary) ++next;
    std::vector<int> next_shown;
    next_shown.reserve(FGridItems.size());
    for (const auto& record : FGridItems) next_shown.push_back(DisplRowIndex(record->Idx()));
    Relayout_Data_Rows(new_row, next - end);
    const std::vector<int> hidden_in_run = FGridItems.empty()
                                               ? std::vector<int>(runs.size(), 0)
                                               : Place_Hidden_In_Runs(Colindex, runs, new_row, next_shown);

    // The value column is counted before the group column leaves: for group
    // column 1 the value goes into column 2, which then becomes column 1.
    const int value_col = Colindex == 1 ? 2 : 1;
    auto colour_row = [this](int r, TColor color, TColor color_to, TColor text) {
      if (color != clNone) SetRowColor(r, color);
      if (color_to != clNone) SetRowColorTo(r, color_to);
      if (text != clNone) SetRowFontColor(r, text);
    };
    for (size_t j = 0; j < runs.size(); ++j) {
      const Group_Run& run = runs[j];
      Store().Set_Text(value_col, run.Header, run.Value);
      if (!FGrouping.MergeHeader())
        colour_row(run.Header, FGrouping.HeaderColor(), FGrouping.HeaderColorTo(), FGrouping.HeaderTextColor());
      AddNode(RealRowIndex(run.Header), run.Rows + 1 + hidden_in_run[j]);
      // The grouping's own caption, not a node of the caller's.
      if (TCellGraphic* node = Node_At(run.Header)) node->CellVar = Group_Caption_Mark;
      ++FCaptionGeneration;
      if (!summary) continue;
      const int s = run.Header + run.Rows + 1;
      MarkSummaryRow(RealRowIndex(s));
      if (!FGrouping.MergeSummary())
        colour_row(s, FGrouping.SummaryColor(), FGrouping.SummaryColorTo(), FGrouping.SummaryTextColor());
    }

    // The rows a RowCount cut keeps past the end keep their texts of the
    // column by identity: they may come back while grouped, outside the
    // groups, or stay out.
    const int past_end = RowCount();
    std::vector<std::pair<int, QString>> past;
    Store().Visit_Column(Colindex, past_end, Store().Row_Extent() - 1, [&](int r, const QString* stored, bool) {
      // An empty text of a row with cells is its own as well.
      if (stored && !stored->isEmpty())
        past.emplace_back(r, *stored);
      else if (!Store().Row_Cells(r).empty())
        past.emplace_back(r, QString());
    });
    for (auto& [r, text] : past) {
      Group_Kept& kept = Group_Kept_Of(RealRowIndex(r));
      kept.Has_Key = true;
      kept.Key = std::move(text);
    }
    Keep_Hidden_Texts(Colindex, true);
    Keep_Group_Looks(Colindex);
    RemoveCols(Colindex, 1);

    auto merge = [this](int r, TColor color, TColor color_to, TColor text) {
      MergeCells(1, r, ColCount() - 1, 1);
      if (color != clNone) SetColors(1, r, color);
      if (color_to != clNone) SetColorsTo(1, r, color_to);
      if (text != clNone) SetFontColors(1, r, text);
    };
    if (FGrouping.MergeHeader() || (FGrouping.MergeSummary() && summary)) {
      for (const Group_Run& run : runs) {
        if (FGrouping.MergeHeader())
          merge(run.Header, FGrouping.HeaderColor(), FGrouping.HeaderColorTo(), FGrouping.HeaderTextColor());
        if (FGrouping.MergeSummary() && summary)
          merge(run.Header + run.Rows + 1, FGrouping.SummaryColor(), FGrouping.SummaryColorTo(),
                FGrouping.SummaryTextColor());
      }
    }

    if (FCellNode.ExpandOne()) ExpandNode(RealRowIndex(runs.front().Header));
    if (Col() >= ColCount() || Row() >= RowCount()) FocusCell(FixedCols(), FixedRows());
    SetRow(FixedRows());
  }
  Repaint_Search_Panel();
}

void TZadIrururOziz::UnGroup() {
  if (FGroupColumn <= 0) return;
  Close_Editor_For_Move();
  Node_Spans_Kept kept(*this);
  const int group_col = FGroupColumn;
  const int fixed_rows = FixedRows();
  const bool expand_one = FCellNode.ExpandOne();
  FCellNode.SetExpandOne(false);
  ExpandAll();
  if (!FGridItems.empty()) {
    // Every node, that is: a contracted node hidden by hand is out of
    // ExpandAll's reach. Its group's rows come back; its own row stays
    // hidden by hand.
    std::vector<std::pair<int, int>> ranges;
    for (const auto& record : FGridItems) {
      const size_t i = record->Items.Find(0);
      TCellProperties* props = i == Cell_Store::Detached_Row::npos ? nullptr : record->Items.Props(i);
      auto* node = props ? dynamic_cast<TCellGraphic*>(props->GraphicObject()) : nullptr;
      if (!node || node->CellType != ctNode || !node->CellBoolean) continue;
      node->CellBoolean = false;
      if (node->CellIndex > 1) ranges.emplace_back(record->Idx() + 1, record->Idx() + node->CellIndex - 1);
    }
    Unhide_Records(std::move(ranges));
  }
  Open_Captions_Past_End(All_Captions);
  // Sub-groups go first, the deepest first: their headers hold values of
  // other columns and must not be taken for group headers.
  // What each row from FixedRows() on is, as the last walk found it:
  // finding column 0's object is a search of the row's cells and two reads
  // far apart in memory, and the walks below would each ask it of every row.
  // A node the caller added is a data row here: ctNode marks captions only.
  std::vector<TCellType> type;
  auto read_types = [&] {
    type.resize(size_t(std::max(0, RowCount() - FixedRows())));
    for (int r = FixedRows(); r < RowCount(); ++r) {
      Store().Prefetch_Ahead(0, r);
      const TCellGraphic* graphic = GetCellGraphic(0, r);
      TCellType t = graphic ? graphic->CellType : ctEmpty;
      if (t == ctNode && Caption_Kind(graphic) == Group_Kept::Not_A_Caption) t = ctEmpty;
      type[size_t(r - FixedRows())] = t;
    }
  };
  for (;;) {
    read_types();
    int deepest = -1, level = 0;
    for (int r = FixedRows(); r < RowCount(); ++r) {
      if (type[size_t(r - FixedRows())] != ctNode) continue;
      const TCellGraphic* node = Node_At(r);
      if (node->CellVar.isValid() && node->CellVar.toInt() >= 0 && GetNodeLevel(r) > level) {
        deepest = node->CellVar.toInt();
        level = GetNodeLevel(r);
      }
    }
    if (deepest < 0) break;
    const int nodes = NumNodes();
    SubUnGroup(deepest);
    if (NumNodes() == nodes) {
      read_types();
      break;
    }
  }
  {
    Grouping_Scope scope(*this, FIsGrouping);
    const bool summary = FGrouping.Summary();
    const int first = FixedRows(), end = RowCount() - FFixedFooters;
    auto is = [&](int r, TCellType t) { return r >= first && r < end && type[size_t(r - first)] == t; };
    // Merges go before the column comes back inside them; header and
    // summary rows lose their cells with the row.
    for (int r = first; r < end; ++r) {
      if (!(is(r, ctNode) || (summary && is(r, ctSummary))) || !IsMergedCell(1, r)) continue;
      const QPoint base = BaseCell(1, r);
      SplitCells(base.x(), base.y());
    }
    InsertCols(group_col, 1);
    SetAllColWidths(group_col, FGroupWidth);
    if (FixedRows() > 0) Store().Set_Text(group_col, 0, FGroupCaption);
    if (FFixedFooters > 0) Store().Set_Text(group_col, RowCount() - 1, FGroupFooter);

    const int value_col = group_col == 1 ? 2 : 1;
    std::vector<char> dropped(size_t(end - first), 0);
    // The group in force at each row, for the rows hidden below it.
    std::vector<std::optional<QString>> in_force(NumHiddenRows() > 0 ? dropped.size() : 0);
    QString value;
    for (int r = first; r < end; ++r) {
      Store().Prefetch_Ahead(0, r);
      if (!in_force.empty() && is(r, ctNode)) in_force[size_t(r - first)] = Store().Text(value_col, r);
      if (!in_force.empty() && r > first && !in_force[size_t(r - first)])
        in_force[size_t(r - first)] = in_force[size_t(r - first - 1)];
      if (dropped[size_t(r - first)]) continue;
      if (!is(r, ctNode)) {
        // A row that came in outside the groups keeps its own texts.
        const Group_Kept* kept = Find_Group_Kept(RealRowIndex(r));
        Store().Set_Text(group_col, r, kept && kept->Has_Key ? kept->Key : value);
        if (kept)
          for (const auto& [sub, text] : kept->Subs) Store().Set_Text(sub >= group_col ? sub + 1 : sub, r, text);
        continue;
      }
      const int span = GetNodeSpan(r);
      if (summary && span > 0 && r + span < end && is(r + span, ctSummary)) {
        dropped[size_t(r + span - first)] = 1;
      }
      value = Store().Text(value_col, r);
      RemoveNode(RealRowIndex(r));
      dropped[size_t(r - first)] = 1;
    }
    Give_Back_Hidden(group_col, true, in_force);
    std::vector<int> new_row(dropped.size(), -1);
    int next = first;
    for (size_t i = 0; i < dropped.size(); ++i)
      if (!dropped[i]) new_row[i] = next++;
    Relayout_Data_Rows(new_row, next - end);
    Give_Back_Past_End(-1, group_col, true);
    Give_Back_Group_Looks(group_col);
    Forget_Group_Kept(-1);
    Set_Group_Column(-1);
    if (FixedRows() < fixed_rows) FFixedRowsUngrouped = fixed_rows;
  }
  FCellNode.SetExpandOne(expand_one);
  // Controls of the group column came back with it.
  Cells_Laid_Out();
  InvalidateGrid();
}
