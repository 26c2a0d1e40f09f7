// Testing rows against the grid's filter conditions and hiding the rows that
// fail them.
#include <cmath>
#include <typeinfo>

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

// Whether one condition passes a cell's text (as Filter_View reads it),
// through the run's compiled form when there is one. Text takes a decoded
// copy when one is needed.
bool Item_Outcome(const TFilterData& item, const Row_Filter_Condition* compiled, QStringView view, QString& text) {
  view = Trimmed_Filter_Text(view);
  // Only a text that starts with the wide mark is decoded. Asked of two
  // characters in place: a library call for each of a million rows cost
  // more than the test.
  if (Starts_With_Wide_Mark(view)) {
    text = grid_text::DecodeWideCellText(view.toString());
    view = text;
  }
  if (item.Data() == fcRow) return Ascii_Upper(view).contains(Ascii_Upper(item.Condition()));
  if (!item.Prefix().isEmpty() && view.startsWith(item.Prefix())) view = view.mid(item.Prefix().size());
  if (!item.Suffix().isEmpty()) {
    const qsizetype at = view.indexOf(item.Suffix());
    if (at >= 0 && at + item.Suffix().size() == view.size()) view.truncate(at);
  }
  if (item.Condition().isEmpty()) return true;
  if (item.Method() == fmLiteral) return QStringView(item.Condition()) == view;
  if (compiled) return compiled->compiled.Matches(view);
  return grid_filter::MatchFilterExpression(item.Condition(), view.toString(), item.CaseSensitive());
}

// The result so far joined with one condition's outcome.
bool Joined(TFilterOperation operation, bool result, bool outcome) {
  switch (operation) {
    case foSHORT:
    case foNONE:
      return outcome;
    case foAND:
      return result && outcome;
    case foXOR:
      return result != outcome;
    case foOR:
      return result || outcome;
  }
  return result;
}

// Whether the grid's class runs TZadIrururOziz's own MatchFilter. GCC names
// the function a virtual call on the object would run; elsewhere only the
// string grid's own class counts.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#endif
bool Keeps_Own_Match_Filter(TZadIrururOziz& grid) {
#if defined(__GNUC__) && !defined(__clang__)
  using Match_Fn = bool (*)(TZadIrururOziz*, int);
  return (Match_Fn)(grid.*(&TZadIrururOziz::MatchFilter)) == (Match_Fn)(&TZadIrururOziz::MatchFilter);
#else
  return typeid(grid) == typeid(TZadIrururOziz);
#endif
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
        outcome = Item_Outcome(item, compiled, view, text);
      }
    } catch (...) {
      outcome = false;
    }
    result = Joined(item.Operation(), result, outcome);
    // A short-cut condition that fails ends the test.
    if (item.Operation() == foSHORT && !outcome) break;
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
  // Node and summary rows are passed over; one question asks for both. The
  // string grid's own GetCellType finds neither in a cell without
  // properties, which most rows are: such a row is not asked.
  const bool own_cell_types = typeid(*this) == typeid(TZadIrururOziz);
  auto passed_over = [&](int r) {
    if (!FFilterNormalCellsOnly || (own_cell_types && !HasCellProperties(0, r))) return false;
    const TCellType kind = GetCellType(0, r);
    return kind == ctNode || kind == ctSummary;
  };
  // One condition read in place (the usual filter) takes the store's own
  // walk down its column, which asks for the rows ahead, in place of a
  // MatchFilter call per row. Another class's MatchFilter, several
  // conditions and the events (application code, which might change the
  // grid under the walk) take the road row by row.
  if (count == 1 && compiled[0].reads_stored && !OnCustomFilter && !OnFilterProgress && Keeps_Own_Match_Filter(*this)) {
    const TFilterData& item = *FFilter->Items(0);
    if (first <= last) Catch_Up_Row(last);
    QString text;
    Store().Visit_Column(item.Column(), first, last, [&](int r, const QString* stored, bool has_props) {
      if (passed_over(r)) return;
      bool pass = false;
      // A cell with properties may be covered by a merged block: MatchFilter
      // reads it through its base cell.
      if (has_props && item.Data() != fcNormal) {
        pass = MatchFilter(r);
      } else {
        bool outcome = false;
        try {
          outcome = Item_Outcome(item, &compiled[0], stored ? QStringView(*stored) : QStringView(), text);
        } catch (...) {
        }
        pass = Joined(item.Operation(), true, outcome);
      }
      if (!pass) failing[size_t(r)] = true;
      ++tested;
    });
  } else {
    for (int r = first; r <= last; ++r) {
      if (passed_over(r)) continue;
      if (!MatchFilter(r)) failing[size_t(r)] = true;
      ++tested;
      progress(tested);
    }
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
