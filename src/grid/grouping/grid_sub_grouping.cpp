// The second grouping level of TZadIrururOziz: inside the groups, each run
// of equal values of another column gets a header row holding the value in
// the column right of it; the run's own cells of that column are emptied
// and SubUnGroup writes the value back. A sub-group's node remembers its
// column in the node object (CellVar).
#include <algorithm>

#include "grid/core/zad_irurur_oziz.h"

namespace {

class Update_Lock {
 public:
  explicit Update_Lock(TZadIrururOziz& grid) : grid_(grid) { grid_.BeginUpdate(); }
  ~Update_Lock() { grid_.EndUpdate(); }
  Update_Lock(const Update_Lock&) = delete;
  Update_Lock& operator=(const Update_Lock&) = delete;

 private:
  TZadIrururOziz& grid_;
};

struct Sub_Run {
  int First;   // first data row, before the headers come in
  int Rows;    // data rows of the run
  int Parent;  // the enclosing group's node row then, -1 outside groups
  QString Value;
};

}  // namespace

void TZadIrururOziz::SubGroup(int Colindex) {
  if (FixedCols() > Colindex || Colindex < 0 || Colindex + 1 >= TotalColCount()) return;
  Close_Editor_For_Move();
  Update_Lock lock(*this);
  Node_Spans_Kept kept(*this);
  // Rows of contracted groups would otherwise stay out of the walk, and
  // the hidden rows could not follow the rows moving below them.
  ExpandAll();
  const int first = FixedRows(), end = RowCount() - FFixedFooters;
  if (end - first < 2) return;
  // Row FixedRows is the first group's header. Only the grouping's own
  // rows part the runs: a node the caller added is a data row, in its run.
  const auto caption = [this](int r) { return Caption_Kind(Node_At(r)) != Group_Kept::Not_A_Caption; };
  const auto data_row = [&](int r) { return !caption(r) && !IsSummary(r); };
  std::vector<Sub_Run> runs;
  bool open = false;
  int parent = caption(first) ? first : -1;
  QString previous;
  for (int r = first + 1; r < end; ++r) {
    if (!data_row(r)) {
      open = false;
      if (caption(r)) parent = r;
      continue;
    }
    const QString value = GetCellEx(Colindex, r);
    if (!open || value != previous) {
      runs.push_back(Sub_Run{r, 0, parent, value});
      open = true;
      previous = value;
    }
    ++runs.back().Rows;
    // A cell a merged block covers shows the block's text: its own text
    // waits by the row's identity and comes back at SubUnGroup.
    if (IsMergedNonBaseCell(Colindex, r)) {
      Group_Kept& kept = Group_Kept_Of(RealRowIndex(r));
      std::erase_if(kept.Subs, [Colindex](const auto& sub) { return sub.first == Colindex; });
      kept.Subs.emplace_back(Colindex, Store().Text(Colindex, r));
    }
  }
  if (runs.empty()) return;
  // The value stays only in the sub-group's header. Emptied after the walk:
  // a merged block's later rows read its base's text.
  for (int r = first + 1; r < end; ++r)
    if (data_row(r)) Store().Set_Text(Colindex, r, QString());
  // The rows a RowCount cut keeps past the end keep their texts of the
  // column by identity: one coming back while sub-grouped is in no
  // sub-group, and its text is its own.
  {
    std::vector<std::pair<int, QString>> past;
    Store().Visit_Column(Colindex, RowCount(), Store().Row_Extent() - 1, [&](int r, const QString* stored, bool) {
      // An empty text of a row with cells is its own as well.
      if (stored && !stored->isEmpty())
        past.emplace_back(r, *stored);
      else if (!Store().Row_Cells(r).empty())
        past.emplace_back(r, QString());
    });
    for (auto& [r, text] : past) {
      Group_Kept& kept = Group_Kept_Of(RealRowIndex(r));
      std::erase_if(kept.Subs, [Colindex](const auto& sub) { return sub.first == Colindex; });
      kept.Subs.emplace_back(Colindex, std::move(text));
    }
  }
  Keep_Hidden_Texts(Colindex, false);

  // Each run moves down by the headers in front of it and its own.
  std::vector<int> new_row(size_t(end - first));
  size_t k = 0;
  for (int r = first; r < end; ++r) {
    while (k < runs.size() && runs[k].First <= r) ++k;
    new_row[size_t(r - first)] = r + int(k);
  }
  // The enclosing groups grow by the headers they take in.
  for (const Sub_Run& run : runs) {
    if (run.Parent < 0) continue;
    UpdateNodeSpan(run.Parent, 1);
    UpdateSubNodeCount(run.Parent, 1);
  }
  const int parent_level = runs.front().Parent >= 0 ? GetNodeLevel(runs.front().Parent) : 0;
  Relayout_Data_Rows(new_row, int(runs.size()));

  for (size_t i = 0; i < runs.size(); ++i) {
    const Sub_Run& run = runs[i];
    const int header = new_row[size_t(run.First - first)] - 1;
    if (run.Parent >= 0) GetCellProperties(0, header)->SetNodeLevel(parent_level);
    Store().Set_Text(Colindex + 1, header, run.Value);
    // The span counts the rows hidden among the run's rows as well.
    AddNode(RealRowIndex(header), RealRowIndex(header + run.Rows) - RealRowIndex(header) + 1);
    if (TCellGraphic* node = Node_At(header)) node->CellVar = Colindex;
    ++FCaptionGeneration;
    if (FGrouping.MergeHeader()) {
      MergeCells(Colindex + 1, header, ColCount() - Colindex - 1, 1);
      if (FGrouping.HeaderColor() != clNone) SetColors(Colindex + 1, header, FGrouping.HeaderColor());
      if (FGrouping.HeaderColorTo() != clNone) SetColorsTo(Colindex + 1, header, FGrouping.HeaderColorTo());
      if (FGrouping.HeaderTextColor() != clNone) SetFontColors(Colindex + 1, header, FGrouping.HeaderTextColor());
    } else {
      if (FGrouping.HeaderColor() != clNone) SetRowColor(header, FGrouping.HeaderColor());
      if (FGrouping.HeaderColorTo() != clNone) SetRowColorTo(header, FGrouping.HeaderColorTo());
      if (FGrouping.HeaderTextColor() != clNone) SetRowFontColor(header, FGrouping.HeaderTextColor());
    }
  }
  SetRow(FixedRows());
}

void TZadIrururOziz::SubUnGroup(int Colindex) {
  if (Colindex < 0 || Colindex + 1 >= TotalColCount()) return;
  // No sub-group on the column: its cells are the rows' own.
  const std::vector<int> subs = Sub_Group_Columns();
  if (std::find(subs.begin(), subs.end(), Colindex) == subs.end()) return;
  Close_Editor_For_Move();
  Sub_Un_Group(Colindex, Colindex + 1);
}

void TZadIrururOziz::Sub_Un_Group(int Colindex, int ValueCol) {
  if (Colindex < 0 || ValueCol < 0 || ValueCol >= TotalColCount()) return;
  Update_Lock lock(*this);
  Node_Spans_Kept kept(*this);
  ExpandAll();
  Open_Captions_Past_End(Colindex);
  const int first = FixedRows(), end = RowCount() - FFixedFooters;
  std::vector<char> dropped(size_t(std::max(0, end - first)), 0);
  int parent = -1, parent_end = -1;
  QString value;
  // The sub-group in force at each row (none at a group's own rows), for
  // the rows hidden below it.
  std::vector<std::optional<QString>> in_force(NumHiddenRows() > 0 ? dropped.size() : 0);
  bool in_sub = false;
  for (int r = first; r < end; ++r) {
    // A node the caller added is a data row here: it takes the value too.
    const TCellGraphic* node = Node_At(r);
    if (Caption_Kind(node) == Group_Kept::Not_A_Caption) node = nullptr;
    const bool sub = node && node->CellVar.isValid() && node->CellVar.toInt() == Colindex;
    if (sub) {
      in_sub = true;
      value = Store().Text(ValueCol, r);
    } else if (node || IsSummary(r)) {
      in_sub = false;
    }
    if (!in_force.empty() && in_sub) in_force[size_t(r - first)] = value;
    if (node && !sub) {
      parent = r;
      parent_end = r + node->CellIndex;
      continue;
    }
    if (!node) {
      // Summary rows hold group values, not the column's; a row that came
      // in outside the sub-groups keeps its own.
      if (IsSummary(r)) continue;
      const QString* own = nullptr;
      if (const Group_Kept* kept = Find_Group_Kept(RealRowIndex(r)))
        for (const auto& [sub, text] : kept->Subs)
          if (sub == Colindex) own = &text;
      Store().Set_Text(Colindex, r, own ? *own : value);
      continue;
    }
    if (IsMergedCell(ValueCol, r)) {
      const QPoint base = BaseCell(ValueCol, r);
      SplitCells(base.x(), base.y());
    }
    RemoveNode(RealRowIndex(r));
    if (parent >= 0 && r < parent_end) {
      UpdateNodeSpan(parent, -1);
      UpdateSubNodeCount(parent, -1);
    }
    dropped[size_t(r - first)] = 1;
  }
  Give_Back_Hidden(Colindex, false, in_force);
  std::vector<int> new_row(dropped.size(), -1);
  int next = first;
  for (size_t i = 0; i < dropped.size(); ++i)
    if (!dropped[i]) new_row[i] = next++;
  if (next != end) Relayout_Data_Rows(new_row, next - end);
  Give_Back_Past_End(Colindex, Colindex, false);
  Forget_Group_Kept(Colindex);
}
