// What a user's filter costs: the condition set in the grid's Filter and
// FilterActive := true on a freshly filled grid of 100,000 and of 1,000,000
// rows (reading every row's display text, matching it, hiding the rows that
// fail), against a raw scan in the same run that does the same over a table
// of the same rows: a case-insensitive QString::contains for "*abc*", a
// value read by hand (Read_Value) on a compiled condition's road for the
// numeric range (Hand_Range_Condition), and each failing
// row moved out to a list of hidden rows. Each filter may take at most Filter_Goal times
// its scan at each size, and its growth from 100,000 to 1,000,000 rows over
// its scan's growth (the scan meets the same caches) at most Growth_Goal.
//
// The compiled conditions alone are timed too, over a 1,000,000-cell
// column, each pass beside a pass of a scan that tests the same cells the
// same way by hand (120 such pairs for the glob "*abc*" and the value
// conditions, 360 for the glob "!x*", a third of them in each of
// three programs, less the rounds that ran on a slowed processor): the
// matcher's own share, the middle of the pairs' ratios held to each case's
// goal. Every goal sits between the middles
// a sound tree read beside builds and those of a tree 30 % dearer (see the
// goals' figures below).
//
// The filters' rounds run in five programs one after another, two in each, and
// the goals hold the middle of the ten, less the rounds that ran slowed
// (see Filter_Goals). Every round
// fills new grids (not timed; the texts are made once per size
// and shared) and times scan and filter one after the other, for each
// filter: nine fills at 100,000 rows and three at 1,000,000 rows a round,
// and of a size's fills the one whose filter over scan is the middle counts
// (Middle_Pair), so that a fill slowed by other programs on one side only
// does not. The fills take their turns in an order that changes from round
// to round (the sizes taking turns at going first), each timing processor
// time; the middle of the rounds' ratios counts. A fill's memory depends on
// the fills before it: in a fixed order one filter at one size was once
// slow in every round, its scan as much as the filter itself, while the
// other three were not. The scan and the filter each start from flushed
// caches (bench_support::Flush_Caches): the small grid's rows, just filled
// and then read by the scan, stayed partly cached for its filter while the
// large grid's never can. KELVRA_BENCH_DEARER makes the filters and the
// matchers dearer (see processor_time.h; the growth takes the 100,000-row
// filter without it), and every goal then fails. The program exits with 1
// when a goal is missed; "filters" or "matchers" as its argument runs that
// part alone.
#include <malloc.h>

#include <QApplication>
#include <QDate>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/format_settings.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/compiled_filter.h"
#include "grid/filter/filter_value.h"
#include "support/cache_state.h"
#include "support/own_program.h"
#include "support/ratio_check.h"

namespace {

// The filters' rounds run in Filter_Programs programs one after another,
// Rounds in each (see Filter_Goals). Beside a build only one or two of a
// size's rounds may run at full pace: over three programs, a growth goal
// then stood on one round (the "*abc*" filter's read 1.19 so, and the
// range's 1.26 once); over five programs they read 0.86-1.04 there.
constexpr int Rounds = 2, Filter_Programs = 5;
// The pace of a matchers' round's scans past which the round ran slowed,
// over the quickest round's (see bench_support::Full_Pace_Rounds): such a
// stretch made the matchers' scans some 1.6 times slower, where a sound
// round's pace lay within a tenth of the quickest's.
constexpr double Slowed_Pace = 1.3;
// The same for the filters' scans: at full pace a size's scans lay within
// an eighth of the quickest, slowed ones 1.27-1.32 times it (the filters'
// scans once ran up to twice as slow, before they took a compiled
// condition's road, see Hand_Range_Condition).
constexpr double Filter_Slowed_Pace = 1.2;
constexpr int Small = 100000, Large = 1000000;
constexpr int Text_Col = 1, Number_Col = 2;
// Fills per round at 100k and at 1M rows; of a size's fills in a round the
// one whose filter over scan is the middle counts (see Middle_Pair). A
// 100k filter takes some 20 ms: five fills left its rounds' ratios twice as
// far apart as a 30 % regression moves them.
constexpr int Fills_Per_Round[2] = {9, 3};
// Per filter ("*abc*", the numeric range): at 100k rows and at 1M rows.
// Beside other engineers' builds and benchmarks (load 9-20 on 8
// processors, five runs) the filters over their scans read 0.73-1.04 and
// 0.73-1.15 for "*abc*", 1.09-1.36 and 0.74-1.08 for the range; made 30 %
// dearer (five runs) 1.19-1.32, 1.13-1.28, 1.43-1.81 and 1.36-1.67. Each
// goal sits between; the 100k range's two sides nearly meet (1.36, 1.43)
// and the 1M "*abc*" filter's rounds spread the widest (0.4-3 in a run):
// it missed its goal in one loaded run of five.
// Against QString::toDouble (three times the filter's cost) the range read
// 0.33-0.41 and a 30 % dearer filter 0.42: the scan's own swings hid it.
// On a quiet machine the range reads higher than beside load (1.45 at 100k,
// 1.24 at 1M): the hand-made read is processor work that a quiet machine's
// faster clock speeds up, where the filter's moves of rows wait on memory.
// Its goals sit above the quiet figures, so a 30 % dearer filter (about
// 1.9 and 1.6 there) fails them on a quiet machine; beside load it may
// pass at 1M (1.36 once). In one program a quiet machine read the range
// anywhere from 1.15 to 1.52 (a dearer filter 1.48 once); with the rounds
// spread over three programs (see Filter_Goals), quiet: sound 0.88, 0.87,
// 1.15, 1.15; 30 % dearer 1.31, 1.23, 1.82, 1.76. In a later quiet run
// the range read 1.43 and 1.38, its programs run slowed (see the matchers'
// figures): the 1M range's goal sat midway between that and 1.76. A whole
// run made 30 % dearer then read 1.55 and 1.50 and passed both, its rounds
// slowed. With the rounds whose scan ran slowed left out (see
// Filter_Slowed_Pace, then 1.3), quiet: sound 1.23 and 1.25, 30 % dearer 1.54 and 1.54;
// beside a build, sound 1.01-1.18 a round. A later whole quiet run read
// 1.47 sound with no round left out: the scan read values in one call, and
// slowed programs (see Hand_Range_Condition) read 1.42-1.52. Over the
// scan's condition on the compiled condition's road, single programs read
// 1.12-1.19 at full pace and 1.12-1.34 slowed, so a 30 % dearer filter
// reads 1.46 or more; and slowed rounds are left out at 1.2 times the
// quickest scan (Filter_Slowed_Pace).
// The "*abc*" filter at 100k rows read 0.83 in a whole run beside other
// work, where a 30 % dearer one (1.08) would have passed 1.1; on 17
// December 2026 sound 0.88 and 0.87 (load 2-5) and 0.80 (load 7, another
// filter benchmark beside it), 30 % dearer 1.16 twice, each run's rounds
// within 0.78-0.91 and 1.01-1.91. Later that day, beside three builds
// (load 5-7, pinned to one processor), the tree that set these goals,
// rebuilt, read 1.38-1.43 and 1.28-1.33 for "*abc*", 2.45-2.59 and
// 3.13-3.23 for the range, no better than trees after it: probably the
// filter's page faults and allocations for its hidden rows slow more beside
// other work than the scan does.
// On 18 December 2026, the filter reading each cell's stored text in place,
// "*text*" answered by a substring search without a folded copy, one
// condition walking its column through the store and comparisons alone
// compared in one loop, pinned to one processor beside three engineers'
// builds (load 4-11): "*abc*" sound 0.85-0.90 and 0.85-0.88, 30 % dearer
// 1.15 and 1.11; the range sound 1.58-1.69 at both sizes (from 2.0-2.2),
// dearer 2.17-2.18. The range still misses here: of its 1M filter's some
// 100 ms, hiding 975,000 rows (a record each, see Hide_Marked_Rows) takes
// about 42 ms, where the scan's whole pass, moves included, takes 57-62.
constexpr double Filter_Goal[2][2] = {{1.0, 1.04}, {1.4, 1.4}};
// The growths read 0.88-1.29 and 0.62-1.15 beside that load, 1.18-1.35 and
// 1.12-1.33 made 30 % dearer: two sizes' swings join there, and these goals
// separate the two only on a quieter machine. Beside CI's build and tests
// (load 8-13) a sound tree read 1.10 and 1.20 as the middles' ratio (1.05
// and 1.20 round by round); quiet and 30 % dearer, 1.27 and 1.28. Over
// five programs, with slowed rounds left out, quiet: sound 0.95 and 1.00,
// 30 % dearer 1.27-1.29 and 1.28-1.30; beside a build, sound 1.04 and 0.86.
constexpr double Growth_Goal[2] = {1.15, 1.2};

// A meter list: an index column, a name that holds "abc" in one row of
// seven (so six rows of seven are hidden by "*abc*") and a reading of which
// about one in forty lies between 1000 and 2000. The texts are made once
// per size and every fill shares them: making them took most of a fill.
struct Meter_Texts {
  std::vector<QString> index, name, reading;
  explicit Meter_Texts(int rows) {
    for (int r = 1; r <= rows; ++r) {
      index.push_back(QString::number(r));
      name.push_back(QStringLiteral("item %1 %2").arg(r).arg(r % 7 ? "xyz" : "abc"));
      reading.push_back(QString::number((r * 7919) % 40000));
    }
  }
};

std::unique_ptr<TZadIrururOziz> Filled_Grid(const Meter_Texts& texts) {
  const int rows = int(texts.index.size());
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(4);
  grid->SetRowCount(rows + 1);
  grid->SetFixedRows(1);
  grid->SetFixedCols(1);
  grid->SetCellEx(Text_Col, 0, QStringLiteral("Name"));
  grid->SetCellEx(Number_Col, 0, QStringLiteral("Reading"));
  const QString unit = QStringLiteral("kWh");
  for (int r = 1; r <= rows; ++r) {
    grid->SetCellEx(0, r, texts.index[size_t(r - 1)]);
    grid->SetCellEx(Text_Col, r, texts.name[size_t(r - 1)]);
    grid->SetCellEx(Number_Col, r, texts.reading[size_t(r - 1)]);
    grid->SetCellEx(3, r, unit);
  }
  return grid;
}

// The rows as the scan holds them: the grid's own strings, shared, each row
// a block of its own as the grid keeps it, so that moving a row moves one
// pointer.
using Table = std::vector<std::vector<QString>>;
Table Rows_Of(TZadIrururOziz& grid) {
  Table rows;
  rows.reserve(size_t(grid.RowCount()));
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
    rows.push_back({grid.GetGridCell(0, r), grid.GetGridCell(1, r), grid.GetGridCell(2, r), grid.GetGridCell(3, r)});
  return rows;
}

// A cell's value read by hand, without a string or list made for it: a
// plain decimal number (sign, digits, an optional "." and digits), else a
// day/month/year date as its day number from 30 December 1899. The
// baselines read values this way rather than through QString::toDouble and
// a split: those made a scan of many times the filter's cost, whose own
// swings (and a 30 % dearer filter) then moved the ratio little.
bool Read_Value(const QString& cell, double& value) {
  const QChar* c = cell.constData();
  const QChar* const end = c + cell.size();
  const bool negative = c != end && *c == u'-';
  if (c != end && (*c == u'-' || *c == u'+')) ++c;
  double v = 0, scale = 0;
  int digits = 0;
  for (; c != end; ++c) {
    if (c->unicode() >= u'0' && c->unicode() <= u'9') {
      v = v * 10 + (c->unicode() - u'0');
      if (scale > 0) scale *= 10;
      ++digits;
    } else if (*c == u'.' && scale == 0) {
      scale = 1;
    } else {
      break;
    }
  }
  if (c == end && digits > 0) {
    value = (negative ? -v : v) / (scale > 0 ? scale : 1);
    return true;
  }
  // Three fields of digits split by '/'.
  int fields[3] = {0, 0, 0}, field = 0, field_digits = 0;
  for (c = cell.constData(); c != end; ++c) {
    if (c->unicode() >= u'0' && c->unicode() <= u'9') {
      fields[field] = fields[field] * 10 + (c->unicode() - u'0');
      ++field_digits;
    } else if (*c == u'/' && field < 2 && field_digits > 0) {
      ++field;
      field_digits = 0;
    } else {
      return false;
    }
  }
  if (field != 2 || field_digits == 0) return false;
  const QDate date(fields[2], fields[1], fields[0]);
  if (!date.isValid()) return false;
  value = double(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
  return true;
}

struct Case {
  const char* condition;
  int col;
  const char* baseline;
};

const Case Cases[] = {{"*abc*", Text_Col, "case-insensitive contains, rows moved"},
                      {">1000 & <2000", Number_Col, "a value read by hand, rows moved"}};

// A range condition such as ">1000 & <2000" made ready by hand and matched
// on the road a compiled condition takes, a call at each step: the cell's
// case folded into a buffer kept from cell to cell (the filter is case-
// insensitive), its value read, then compared with each bound. Some
// processors of this machine run slowed at times, and then calls cost more
// than the rest: over a scan calling Read_Value inline, the range filter
// ran 1.45 times slower there and the scan 1.25 times, and a sound filter
// read 1.42-1.52 in such programs against 1.15-1.24 at full pace; a whole
// quiet run read 1.47, past its goal.
class Hand_Range_Condition {
 public:
  Hand_Range_Condition(double low, double high) : low_(low), high_(high) {}
  [[gnu::noinline]] bool Matches(const QString& cell) const {
    const qsizetype n = cell.size();
    if (folded_.size() != n) folded_.resize(n);
    QChar* out = folded_.data();
    const QChar* in = cell.constData();
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t u = in[i].unicode();
      out[i] = QChar(u >= 'a' && u <= 'z' ? char16_t(u - 'a' + 'A') : u);
    }
    return Match_Value(folded_);
  }

 private:
  [[gnu::noinline]] bool Match_Value(const QString& cell) const {
    double v = 0;
    if (!Read(cell, v)) return false;
    return Compare(v, low_) > 0 && Compare(v, high_) < 0;
  }
  [[gnu::noinline]] static bool Read(const QString& cell, double& v) { return Read_Value(cell, v); }
  [[gnu::noinline]] static int Compare(double v, double bound) { return v < bound ? -1 : v > bound ? 1 : 0; }

  double low_, high_;
  mutable QString folded_;
};

// Matches every row's cell and hides the rows that fail as the filter does:
// each moves, with its place, out of the table into a list of hidden rows,
// and the shown rows close up. Returns the rows shown.
int Raw_Scan(const Case& c, Table& rows, std::vector<std::pair<int, std::vector<QString>>>& hidden) {
  size_t kept = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const QString& t = rows[i][size_t(c.col)];
    bool match = false;
    if (c.col == Text_Col) {
      match = t.contains(QLatin1String("abc"), Qt::CaseInsensitive);
    } else {
      static const Hand_Range_Condition range(1000, 2000);
      match = range.Matches(t);
    }
    if (match)
      rows[kept++] = std::move(rows[i]);
    else
      hidden.emplace_back(int(i), std::move(rows[i]));
  }
  rows.resize(kept);
  return int(kept);
}

// The user's steps: the condition, then the filter switched on.
int User_Filter(const Case& c, TZadIrururOziz& grid) {
  TFilterData* item = grid.Filter().Add();
  item->SetColumn(c.col);
  item->SetCondition(QString::fromLatin1(c.condition));
  item->SetCaseSensitive(false);
  grid.SetFilterActive(true);
  return grid.RowCount();
}

struct Figures {
  bench_support::Round_Times times;  // a: the filter, b: the scan
  // a: the filter without KELVRA_BENCH_DEARER's share, b: the scan; the
  // smaller size of the growth goal, which marks the larger size only.
  bench_support::Round_Times unmarked;
  int scan_rows = -1, shown_rows = -1;
};

// What a value condition cannot avoid for one cell: reading its value and
// comparing it, else comparing the text.
struct Value_Scan {
  double low, high;             // the value must lie strictly between them
  QString low_text, high_text;  // texts compare with the bounds' texts (none: no upper bound)
  bool operator()(const QString& cell) const {
    double v = 0;
    if (!Read_Value(cell, v)) return cell > low_text && (high_text.isEmpty() || cell < high_text);
    return v > low && v < high;
  }
};

// The matchers' pairs: each case's passes over the column, four times in
// each of Matcher_Programs programs. One pass of the glob "!x*"
// takes only a few milliseconds: its single pairs swing widely on a busy
// machine, their middle does not.
constexpr int Matcher_Rounds = 4, Matcher_Programs = 3;
// The case whose scan sets a round's pace (see Matcher_Goals).
constexpr size_t Pace_Case = 2;

// A condition, the scan doing its test by hand, and its goal.
struct Matcher_Case {
  const char* condition;
  const char* baseline;
  // A pass of the scan over the cells: the cells it passes.
  std::function<int(const QStringList&)> scan;
  int passes;
  double goal;
};

// A glob condition such as "!x*" made ready by hand: the pattern without
// its "!", kept, and each cell matched as a compiled condition does, a call
// for the condition, one for the value and one for the library's glob
// (Glob_Match). The matcher's own road around that glob is what this pair
// holds; the glob itself is held by FilterActive "*abc*" against
// QString::contains. The compiled "*abc*" now answers by a substring
// search, folding ASCII letters in place: against the same hand glob it
// read 0.65 and 0.67 sound (rounds 0.58-0.86), 0.87 made 30 % dearer,
// where its goal of 1.25 no longer told the two apart: 0.77 sits between. With a glob of the benchmark's own, the same algorithm
// written out again at another place in the program, each side's passes ran
// at one of two paces some 1.2 times apart, a few rounds at each or a whole
// program at one, and the same tree's "*abc*" read from 0.88 to 1.36 a
// round (1.32 in a whole run on 17 December 2026, against its goal of 1.3);
// over the library's glob, sound, in six programs each idle, beside a busy
// loop on the other processor and 30 % dearer, a round read:
//
//   condition   sound       beside a busy loop   30 % dearer
//   "*abc*"     1.06-1.17   1.00-1.15            1.35-1.52
//   "!x*"       1.00-1.24   1.01-1.29            1.43-1.68
//
// and the whole part, its rounds pooled, read "*abc*" 1.03 and 1.07 sound,
// 1.40 dearer, "!x*" 1.19 and 1.20 sound, 1.57 dearer: the goals, 1.25 and
// 1.35, sit between.
// Earlier figures against the benchmark's own glob, for the record: some
// processors of this machine run slowed at times, for seconds or for a
// whole program, and then calls cost more than the rest: the "!x*" matcher
// ran 1.6 to 1.8 times slower there, where a first character compared in a
// single call ran 1.2 times slower, and the matcher over that read
// 1.43-1.83 sound in such rounds against 1.02-1.25 at full pace.
class Hand_Glob_Condition {
 public:
  // In the body, not the initialiser list: negate_'s own initialiser would
  // run after pattern_'s and undo the "!".
  explicit Hand_Glob_Condition(const QString& condition) { pattern_ = grid_filter::Glob_Pattern(condition, negate_); }
  [[gnu::noinline]] bool Matches(const QString& cell) const { return Match_Value(cell); }

 private:
  [[gnu::noinline]] bool Match_Value(const QString& cell) const {
    return grid_filter::Glob_Match(pattern_.constData(), int(pattern_.size()), cell.constData(), int(cell.size())) !=
           negate_;
  }

  QString pattern_;
  bool negate_ = false;
};

// Timed a round of ten (thirty) passes each side, the substring and
// first-character tests read up to 1.22 and 1.58 sound beside load and
// down to 1.16 and 1.65 made 30 % dearer: a round took in other
// programs' load on one side more than on the other. Paired pass by pass
// they read (substring, first character, number range, date): at load
// 8-9 0.93, 1.28, 1.98, 1.65; beside three other runs of this program and
// a build (load 12-13) 0.93-0.94, 1.27-1.29, 1.98-2.02, 1.67; at load 36
// 0.89, 1.18, 2.14, 1.74. Made 30 % dearer: at load 12-13 1.22-1.23,
// 1.54-1.72, 2.67, 2.18-2.22; at load 36 1.20, 1.86, 2.82, 2.23 (the
// first character then against QString::startsWith). Against
// QString::toDouble and a split date (ten times the matcher's cost) a 30 %
// dearer matcher moved the ratio less than the scan's own swings did.
// In a slowed stretch (see Hand_Glob_Condition) the scans ran a quarter to
// 1.6 times slower. The rounds that ran so are left out (see
// Matcher_Goals); of the others, pooled from three programs, quiet, with
// each scan's test called directly in its loop (see Pass_Of): sound
// 0.98-1.08, 1.11-1.19, 2.15-2.18 and 1.81-1.84; made 30 % dearer 1.31,
// 1.48, 2.94 and 2.47 (single programs 1.31-1.53, 1.45-2.11, 2.84-2.95,
// 2.40-2.54). The goals sit between.
// The substring case was then held over QString::contains in one call,
// and beside a build, its rounds all slowed alike, it read 1.29 against
// 1.15. Over the glob condition made ready by hand, the matcher's road as
// for "!x*", it read 1.09-1.12 quiet and 1.09-1.10 beside a build, made
// 30 % dearer 1.45-1.49 and 1.44.
// With comparisons alone compared in one loop (18 December 2026, pinned,
// load 10-12, four runs) the number range read 1.97-2.08 sound and
// 2.56-2.58 dearer, the date 1.71-1.74 and 2.24-2.26: their goals, 2.5 and
// 2.1, sat within a tenth of the dearer figures and moved to 2.3 and 2.0.
// A pass testing every cell with `test`, called directly in the loop as
// the matcher is: through a std::function a cell at a time, the glob
// condition's pass ran at one of two paces (3.1 or 3.7 ms) from round to
// round, and the "!x*" matcher over it read 0.93 or 1.10 sound, 1.22 or
// 1.50 made 30 % dearer.
template <typename Test>
std::function<int(const QStringList&)> Pass_Of(Test test) {
  return [test](const QStringList& cells) mutable {
    int n = 0;
    for (const QString& cell : cells) n += test(cell);
    return n;
  };
}

// A pass matching every cell with a glob condition made ready by hand. One
// loop serves both glob cases: with a loop of its own for "*abc*", the
// program's code moved and the "!x*" scan ran a tenth quicker (2.7 ms
// against 3.1), and its matcher read 1.32-1.50 sound against 1.17-1.22.
std::function<int(const QStringList&)> Glob_Pass(const QString& condition) {
  const Hand_Glob_Condition glob(condition);
  return Pass_Of([glob](const QString& c) { return glob.Matches(c); });
}

std::vector<Matcher_Case> Matcher_Cases() {
  const Value_Scan numbers{10, 20, QStringLiteral("10"), QStringLiteral("20")};
  const Value_Scan dates{double(QDate(1899, 12, 30).daysTo(QDate(2012, 6, 1))), 1e300, QStringLiteral("01/06/2012"),
                         QString()};
  return {
      {"*abc*", "a glob condition by hand", Glob_Pass(QStringLiteral("*abc*")), 10, 0.77},
      {"!x*", "a glob condition by hand", Glob_Pass(QStringLiteral("!x*")), 30, 1.35},
      {">10 & <20", "a value read by hand, compared", Pass_Of(numbers), 10, 2.3},
      {">01/06/2012", "a value read by hand, compared", Pass_Of(dates), 10, 2.0},
  };
}

// The matcher alone over a column of numbers, dates and words, each
// condition against a scan doing the same test by hand: a glob condition
// made ready by hand, and reading each cell's value and comparing it.
// Writes each pair to `out` as a line: the case's place, matcher, scan.
void Matcher_Rounds_To(FILE* out) {
  Format_Settings settings;
  settings.Short_Date_Format = "dd/mm/yyyy";
  Format_Settings_Scope scope(settings);
  QStringList cells;
  cells.reserve(Large);
  for (int i = 0; i < Large; ++i) {
    switch (i % 3) {
      case 0:
        cells << QString::number(i % 40);
        break;
      case 1:
        cells << QStringLiteral("%1/%2/20%3").arg(1 + i % 28).arg(1 + i % 12).arg(10 + i % 5);
        break;
      default:
        cells << QStringLiteral("item %1 %2").arg(i).arg(i % 7 ? "xyz" : "abc");
        break;
    }
  }
  const std::vector<Matcher_Case> cases = Matcher_Cases();
  volatile int sink = 0;
  std::vector<grid_filter::TCompiledFilter> filters;
  for (const Matcher_Case& c : cases) filters.emplace_back(c.condition, true);
  // Every round times each case in turn: a stretch in which the machine ran
  // slowed falls on the rounds it lasted, all cases alike, and the pace of
  // the round's value scan tells it (see Matcher_Goals).
  for (int round = 0; round < Matcher_Rounds; ++round) {
    for (size_t k = 0; k < cases.size(); ++k) {
      const Matcher_Case& c = cases[k];
      const grid_filter::TCompiledFilter& filter = filters[k];
      // Each pass is a pair of its own, matcher and scan in turns going
      // first: a pair spans a few milliseconds, over which other programs'
      // load falls on both alike, where a round of ten passes each took in
      // more of it on one side than on the other.
      const bench_support::Round_Times times = bench_support::Alternating(
          [&] {
            // KELVRA_BENCH_DEARER makes the matcher dearer (see processor_time.h).
            bench_support::Dearer_Work([&] {
              int n = 0;
              for (const QString& cell : cells) n += filter.Matches(cell);
              sink = n;
            });
          },
          [&] { sink = c.scan(cells); },
          c.passes);
      for (size_t i = 0; i < std::min(times.a.size(), times.b.size()); ++i)
        std::fprintf(out, "%zu %d %a %a\n", k, round, times.a[i], times.b[i]);
    }
  }
  std::fflush(out);
}

// Runs Matcher_Rounds_To in Matcher_Programs programs of their own (this
// one, given "matcher-rounds" and a pipe), one after another, and holds
// each case's goal to the middle of the pairs of all their rounds that ran
// at full pace.
bool Matcher_Goals(const char* self) {
  const std::vector<Matcher_Case> cases = Matcher_Cases();
  // Per program and round, each case's pairs.
  std::vector<std::vector<std::vector<bench_support::Round_Times>>> rounds(
      Matcher_Programs, std::vector<std::vector<bench_support::Round_Times>>(
                            Matcher_Rounds, std::vector<bench_support::Round_Times>(cases.size())));
  bool ok = true;
  for (int p = 0; p < Matcher_Programs; ++p) {
    const bool finished = bench_support::Run_Own_Program(self, "matcher-rounds", true, [&](const char* line) {
      size_t k = 0;
      int round = 0;
      double matcher = 0, scan = 0;
      if (std::sscanf(line, "%zu %d %la %la", &k, &round, &matcher, &scan) != 4 || k >= cases.size() || round < 0 ||
          round >= Matcher_Rounds)
        return;
      rounds[size_t(p)][size_t(round)][k].a.push_back(matcher);
      rounds[size_t(p)][size_t(round)][k].b.push_back(scan);
    });
    if (!finished) {
      std::printf("the matchers' program %d did not finish\n", p + 1);
      ok = false;
    }
  }
  // A round's pace: the middle of its value scans' times. The scan is the
  // same work in every round of every program and a matcher made dearer
  // leaves it as it was, so a round whose scans ran Slowed_Pace times the
  // quickest round's or slower ran on a slowed processor, and is left out.
  std::vector<double> paces;
  for (const auto& program : rounds)
    for (const auto& round : program) paces.push_back(bench_support::Middle(round[Pace_Case].b));
  const std::vector<size_t> full_pace = bench_support::Full_Pace_Rounds(paces, Slowed_Pace);
  const int kept = int(full_pace.size());
  std::vector<bench_support::Round_Times> times(cases.size());
  for (size_t i : full_pace) {
    const auto& round = rounds[i / Matcher_Rounds][i % Matcher_Rounds];
    for (size_t k = 0; k < cases.size(); ++k) {
      times[k].a.insert(times[k].a.end(), round[k].a.begin(), round[k].a.end());
      times[k].b.insert(times[k].b.end(), round[k].b.begin(), round[k].b.end());
    }
  }
  const std::string rounds_kept =
      " (" + std::to_string(kept) + " of " + std::to_string(paces.size()) + " rounds at full pace)";
  for (size_t k = 0; k < cases.size(); ++k) {
    const size_t expected = size_t(kept * cases[k].passes);
    if (times[k].a.size() != expected || kept == 0) {
      std::printf("matcher %s: %zu pairs came back of %zu\n", cases[k].condition, times[k].a.size(), expected);
      ok = false;
    }
    ok &= bench_support::Report_Goal(std::string("matcher ") + cases[k].condition + " over 1M cells vs " +
                                         cases[k].baseline + rounds_kept,
                                     times[k], cases[k].goal);
  }
  return ok;
}

// Fills, filters and scans Rounds rounds (after one that warms) in this
// program and writes each counted fill's figures to `out`, a line per
// filter, size and round: filter, scan, unmarked filter, scan, the rows the
// scan found and the rows the filter showed.
void Filter_Rounds(FILE* out) {
  const Meter_Texts texts[] = {Meter_Texts(Small), Meter_Texts(Large)};
  // The four fills (filter k, size s) in the order of the round: turned one
  // place every second round and run backwards in the odd ones: each
  // filter's sizes go first in half the rounds, and no fill always follows
  // the same one. Round -1 warms them all and is not counted.
  constexpr int Fills = int(std::size(Cases)) * 2;
  for (int round = -1; round < Rounds; ++round) {
    for (int step = 0; step < Fills; ++step) {
      const int turned = (step + (round + 2) / 2) % Fills;
      const int fill = round % 2 == 0 ? turned : Fills - 1 - turned;
      const size_t k = size_t(fill / 2);
      const int s = fill % 2;
      // Per fill: (filter, scan) and (filter without KELVRA_BENCH_DEARER's
      // share, scan).
      std::vector<std::pair<double, double>> marked, plain;
      int scan_rows = -1, shown_rows = -1;
      // The warming round fills once at each size.
      for (int repeat = 0; repeat < (round < 0 ? 1 : Fills_Per_Round[s]); ++repeat) {
        // Every fill starts from memory given back to the system.
        malloc_trim(0);
        std::unique_ptr<TZadIrururOziz> grid = Filled_Grid(texts[s]);
        Table rows = Rows_Of(*grid);
        std::vector<std::pair<int, std::vector<QString>>> hidden;
        hidden.reserve(rows.size());
        int matched = 0, shown = 0;
        bench_support::Flush_Caches();
        const double scan = bench_support::Processor_Seconds([&] { matched = Raw_Scan(Cases[k], rows, hidden); });
        bench_support::Flush_Caches();
        // KELVRA_BENCH_DEARER makes the filter dearer (see processor_time.h);
        // the growth goal takes the smaller size's filter without it.
        double unmarked = 0;
        const double filter = bench_support::Processor_Seconds([&] {
          bench_support::Dearer_Work(
              [&] { unmarked = bench_support::Processor_Seconds([&] { shown = User_Filter(Cases[k], *grid); }); });
        });
        scan_rows = matched;
        shown_rows = shown - grid->FixedRows();
        marked.emplace_back(filter, scan);
        plain.emplace_back(unmarked, scan);
      }
      if (round < 0) continue;
      const auto [filter, scan] = bench_support::Middle_Pair(marked);
      const auto [unmarked, unmarked_scan] = bench_support::Middle_Pair(plain);
      std::fprintf(out, "%zu %d %a %a %a %a %d %d\n", k, s, filter, scan, unmarked, unmarked_scan, scan_rows,
                   shown_rows);
    }
  }
  std::fflush(out);
}

// Runs Filter_Rounds in Filter_Programs programs of their own (this one,
// given "filter-rounds" and a pipe), one after another, and holds the goals
// to the middle of all their rounds. A program's memory sets its own pace:
// in one program of five rounds the range filter over its scan read 1.15 in
// one run and 1.52 in the next on a quiet machine, its rounds each time
// within a few hundredths, and a 30 % dearer filter read 1.48 in one.
bool Filter_Goals(const char* self) {
  Figures figures[std::size(Cases)][2];
  bool ran = true;
  for (int p = 0; p < Filter_Programs; ++p) {
    const bool finished = bench_support::Run_Own_Program(self, "filter-rounds", true, [&](const char* line) {
      size_t k = 0;
      int s = 0, scan_rows = 0, shown_rows = 0;
      double filter = 0, scan = 0, unmarked = 0, unmarked_scan = 0;
      if (std::sscanf(line, "%zu %d %la %la %la %la %d %d", &k, &s, &filter, &scan, &unmarked, &unmarked_scan,
                      &scan_rows, &shown_rows) != 8 ||
          k >= std::size(Cases) || s < 0 || s > 1)
        return;
      Figures& f = figures[k][s];
      f.times.a.push_back(filter);
      f.times.b.push_back(scan);
      f.unmarked.a.push_back(unmarked);
      f.unmarked.b.push_back(unmarked_scan);
      // A program whose filter showed other rows than its scan found keeps
      // the mismatch in the figures.
      if (f.scan_rows == f.shown_rows) {
        f.scan_rows = scan_rows;
        f.shown_rows = shown_rows;
      }
    });
    if (!finished) {
      std::printf("the filters' program %d did not finish\n", p + 1);
      ran = false;
    }
  }
  const int sizes[] = {Small, Large};
  bool ok = ran;
  // The rounds whose scan ran slowed are left out (see Filter_Slowed_Pace): the
  // scan is the same work in every round, and a filter made dearer leaves
  // it as it was.
  std::string rounds_kept[std::size(Cases)][2];
  for (size_t k = 0; k < std::size(Cases); ++k) {
    for (int s = 0; s < 2; ++s) {
      Figures& f = figures[k][s];
      if (f.times.a.size() != size_t(Rounds * Filter_Programs)) {
        std::printf("filter %s at %d rows: %zu rounds came back of %d\n", Cases[k].condition, sizes[s],
                    f.times.a.size(), Rounds * Filter_Programs);
        ok = false;
      }
      const std::vector<size_t> full_pace = bench_support::Full_Pace_Rounds(f.times.b, Filter_Slowed_Pace);
      rounds_kept[k][s] = " (" + std::to_string(full_pace.size()) + " of " + std::to_string(f.times.b.size()) +
                          " rounds at full pace)";
      f.times = bench_support::Only_Rounds(f.times, full_pace);
      f.unmarked = bench_support::Only_Rounds(f.unmarked, full_pace);
    }
  }
  for (size_t k = 0; k < std::size(Cases); ++k) {
    for (int s = 0; s < 2; ++s) {
      const Figures& f = figures[k][s];
      // The filter must keep exactly the rows the scan finds.
      if (f.scan_rows != f.shown_rows) {
        std::printf("filter %s at %d rows shows %d rows, the scan finds %d\n", Cases[k].condition, sizes[s],
                    f.shown_rows, f.scan_rows);
        ok = false;
      }
      ok &= bench_support::Report_Goal(std::string("FilterActive ") + Cases[k].condition + " on " +
                                           (s ? "1M" : "100k") + " rows vs " + Cases[k].baseline +
                                           rounds_kept[k][s],
                                       f.times, Filter_Goal[k][s]);
    }
    // The filter's growth from 100k to 1M rows over its scan's growth.
    const bench_support::Round_Times plain{figures[k][1].times.a, figures[k][0].unmarked.a};
    std::printf("FilterActive %s, 1M rows / 100k rows: %.2f (middle of the rounds, single rounds %s)\n",
                Cases[k].condition, plain.Median_Ratio(), plain.Spread().c_str());
    // The middle of the 1M rounds' ratios over the middle of the 100k
    // ones': a growth taken round by round joins four timings, and beside
    // a build one disturbed timing moved a round's growth from 0.70 to 1.55.
    ok &= bench_support::Report_Growth_Goal(
        std::string("FilterActive ") + Cases[k].condition + ", growth 100k to 1M rows over its scan's",
        figures[k][0].unmarked, figures[k][1].times, Growth_Goal[k]);
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string part = argc > 1 ? argv[1] : "";
  const char* const self = "/proc/self/exe";
  // "matchers" or "filters" runs that part alone; by default both run, and
  // the program fails when either missed a goal.
  if (part == "filters") return Filter_Goals(self) ? 0 : 1;
  if (part == "matchers") return Matcher_Goals(self) ? 0 : 1;
  if (part != "filter-rounds" && part != "matcher-rounds") {
    const bool filters_ok = Filter_Goals(self);
    return Matcher_Goals(self) && filters_ok ? 0 : 1;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  FILE* out = argc > 2 ? fdopen(std::atoi(argv[2]), "w") : nullptr;
  if (!out) return 1;
  if (part == "filter-rounds")
    Filter_Rounds(out);
  else
    Matcher_Rounds_To(out);
  std::fclose(out);
  return 0;
}
