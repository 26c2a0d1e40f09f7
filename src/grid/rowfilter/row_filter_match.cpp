// Testing rows against the grid's filter conditions and hiding the rows that
// fail them.
#include <cmath>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_matcher.h"
#include "grid/rowfilter/row_filter_condition.h"
#include "grid/store/text_helpers.h"

namespace {

bool Is_Blank_Or_Control(QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7f; }

// Without leading and trailing blanks and control characters.
QStringView Trimmed_Filter_Text(QStringView view) {
  qsizetype from = 0, to = view.size();
  while (from < to && Is_Blank_Or_Control(view[from])) ++from;
  while (to > from && Is_Blank_Or_Control(view[to - 1])) --to;
  return view.mid(from, to - from);
}

bool Starts_With_Wide_Mark(QStringView view) { return view.size() >= 2 && view[0] == u'|' && view[1] == u'\\'; }

QString Ascii_Upper(QStringView text) {
  QString result = text.toString();
  for (QChar& c : result)
    if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 'a' + 'A');
  return result;
}

}  // namespace

bool TZadIrururOziz::Filter_Text(const TFilterData& Item, int ARow, QString& Text) {
  if (Item.Data() == fcRow) {
    Text.clear();
    for (int c = 0; c < AllColCount(); ++c) Text += GetCellEx(c, ARow) + '\n';
    return true;
  }
  const int col = Item.Column();
  if (col < 0 || col >= AllColCount()) return false;
  switch (Item.Data()) {
    case fcNormal:
      Text = GetGridCell(col, ARow);
      break;
    case fcStripHTML:
      Text = StrippedCells(col, ARow);
      break;
    case fcCalculated:
      CalcCellText(col, ARow, Text);
      break;
    default:
      Text = GetCellEx(col, ARow);
  }
  return true;
}

bool TZadIrururOziz::Filter_Reads_Stored(const TFilterData& Item) {
  const int col = Item.Column();
  if (col < 0 || col >= AllColCount()) return false;
  if (Item.Data() == fcNormal) return true;
  return Item.Data() == fcVirtual && col < TotalColCount() && Shown_Text_Is_Stored(col);
}

bool TZadIrururOziz::Filter_View(const TFilterData& Item, int ARow, bool Stored, QString& Text, QStringView& View) {
  if (Stored && ARow >= 0 && ARow < RowCount()) {
    Catch_Up_Row(ARow);
    bool has_props = false;
    const QString* stored = Store().Stored_Text(Item.Column(), ARow, has_props);
    // A cell with properties may be covered by a merged block, whose base
    // cell's text GetCellEx gives.
    if (!has_props || Item.Data() == fcNormal) {
      View = stored ? QStringView(*stored) : QStringView();
      return true;
    }
  }
  if (!Filter_Text(Item, ARow, Text)) return false;
  View = Text;
  return true;
}

bool TZadIrururOziz::MatchFilter(int ARow) {
  bool result = true;
  const int count = FFilter ? FFilter->Count() : 0;
  QString text;
  for (int i = 0; i < count; ++i) {
    const TFilterData& item = *FFilter->Items(i);
    const Row_Filter_Condition* compiled =
        FFilterCompiled && i < int(FFilterCompiled->size()) ? &(*FFilterCompiled)[size_t(i)] : nullptr;
    bool outcome = false;
    // A condition that cannot be tested fails; filtering goes on.
    try {
      // The stored text is read in place when nothing changes it on the
      // way; it stays valid while the row is matched, as nothing here
      // writes to the grid.
      QStringView view;
      if (Filter_View(item, ARow, compiled ? compiled->reads_stored : Filter_Reads_Stored(item), text, view)) {
        view = Trimmed_Filter_Text(view);
        // Only a text that starts with the wide mark is decoded. Asked of
        // two characters in place: a library call for each of a million
        // rows cost more than the test.
        if (Starts_With_Wide_Mark(view)) {
          text = grid_text::DecodeWideCellText(view.toString());
          view = text;
        }
        if (item.Data() == fcRow) {
          outcome = Ascii_Upper(view).contains(Ascii_Upper(item.Condition()));
        } else {
          if (!item.Prefix().isEmpty() && view.startsWith(item.Prefix())) view = view.mid(item.Prefix().size());
          if (!item.Suffix().isEmpty()) {
            const qsizetype at = view.indexOf(item.Suffix());
            if (at >= 0 && at + item.Suffix().size() == view.size()) view.truncate(at);
          }
          if (item.Condition().isEmpty())
            outcome = true;
          else if (item.Method() == fmLiteral)
            outcome = QStringView(item.Condition()) == view;
          else if (compiled)
            outcome = compiled->compiled.Matches(view);
          else
            outcome = grid_filter::MatchFilterExpression(item.Condition(), view.toString(), item.CaseSensitive());
        }
      }
    } catch (...) {
      outcome = false;
    }
    switch (item.Operation()) {
      case foSHORT:
        result = outcome;
        if (!outcome) i = count;
        break;
      case foNONE:
        result = outcome;
        break;
      case foAND:
        result = result && outcome;
        break;
      case foXOR:
        result = result != outcome;
        break;
      case foOR:
        result = result || outcome;
        break;
    }
  }
  if (OnCustomFilter) OnCustomFilter(this, ARow, result);
  return result;
}

void TZadIrururOziz::FilterRow(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return;
  Close_Editor_For_Move();
  if (!MatchFilter(ARow)) HideRow(RealRowIndex(ARow));
}

void TZadIrururOziz::ApplyFilter() {
  Close_Editor_For_Move();
  FFilterFixedRows = GetFixedRows();
  const int first = FixedRows(), last = RowCount() - FFixedFooters - 1;
  const int total = RowCount() - FFixedFooters - FixedRows();
  // Every expression is read once for the whole run.
  std::vector<Row_Filter_Condition> compiled;
  const int count = FFilter ? FFilter->Count() : 0;
  compiled.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const TFilterData& item = *FFilter->Items(i);
    compiled.emplace_back(item.Condition(), item.CaseSensitive());
    compiled.back().reads_stored = Filter_Reads_Stored(item);
  }
  struct Reset {
    const std::vector<Row_Filter_Condition>*& p;
    ~Reset() { p = nullptr; }
  } reset{FFilterCompiled};
  FFilterCompiled = &compiled;

  auto progress = [&](int tested) {
    if (OnFilterProgress && total > 0) OnFilterProgress(this, int(std::nearbyint(double(tested) / total * 100.0)));
  };
  // A flag per row, not a list of the failing ones: most rows may fail.
  std::vector<bool> failing(size_t(std::max(0, RowCount())), false);
  int tested = 0;
  for (int r = first; r <= last; ++r) {
    // Node and summary rows are passed over; one question asks for both.
    if (FFilterNormalCellsOnly) {
      const TCellType kind = GetCellType(0, r);
      if (kind == ctNode || kind == ctSummary) continue;
    }
    if (!MatchFilter(r)) failing[size_t(r)] = true;
    ++tested;
    progress(tested);
  }
  if (FFilterBase < 0) {
    // The first level. Rows hidden otherwise (HideRow) sit in level 0 by
    // real index; the filter's levels start at 1 then, so that removing them
    // never touches those rows, and the level goes back to 0 after.
    FFilterKeptHidden.clear();
    if (FFilterLevel == 0 && !FGridItems.empty()) {
      FFilterLevel = 1;
      FFilterKeptHidden.push_back(1);
    }
    FFilterBase = FFilterLevel;
  }
  Hide_Marked_Rows(std::move(failing));
  progress(tested);
}
