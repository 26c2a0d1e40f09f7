// What a user's filter costs: the condition set in the grid's Filter and
// FilterActive := true on a freshly filled grid of 100,000 and of 1,000,000
// rows (reading every row's display text, matching it, hiding the rows that
// fail), against a raw scan of the same cells' texts in the same run: a
// case-insensitive QString::contains for "*abc*", QString::toDouble for the
// numeric range. Each filter may take at most three times its scan, and its
// 1,000,000-row time at most twelve times its 100,000-row time.
//
// The compiled conditions alone are timed too, over a 1,000,000-cell
// column against a case-sensitive contains scan: the matcher's own share.
//
// Every round fills new grids (not timed) and times scan and filter one
// after the other at both sizes, the sizes taking turns at going first; the
// fastest round of each counts. The
// program exits with 1 when a goal is missed.
#include <QApplication>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "controls/format_settings.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/compiled_filter.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rounds = 5;
constexpr int Small = 100000, Large = 1000000;
constexpr int Text_Col = 1, Number_Col = 2;

template <typename F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A meter list: an index column, a name that holds "abc" in one row of
// seven (so six rows of seven are hidden by "*abc*") and a reading of which
// about one in forty lies between 1000 and 2000.
std::unique_ptr<TZadIrururOziz> Filled_Grid(int rows) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(4);
  grid->SetRowCount(rows + 1);
  grid->SetFixedRows(1);
  grid->SetFixedCols(1);
  grid->SetCellEx(Text_Col, 0, QStringLiteral("Name"));
  grid->SetCellEx(Number_Col, 0, QStringLiteral("Reading"));
  for (int r = 1; r <= rows; ++r) {
    grid->SetCellEx(0, r, QString::number(r));
    grid->SetCellEx(Text_Col, r, QStringLiteral("item %1 %2").arg(r).arg(r % 7 ? "xyz" : "abc"));
    grid->SetCellEx(Number_Col, r, QString::number((r * 7919) % 40000));
    grid->SetCellEx(3, r, QStringLiteral("kWh"));
  }
  return grid;
}

// The column's texts as the scan reads them: the grid's own strings, shared.
QStringList Column_Texts(TZadIrururOziz& grid, int col) {
  QStringList texts;
  texts.reserve(grid.RowCount());
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) texts << grid.GetGridCell(col, r);
  return texts;
}

struct Case {
  const char* condition;
  int col;
  const char* baseline;
};

const Case Cases[] = {{"*abc*", Text_Col, "case-insensitive contains"},
                      {">1000 & <2000", Number_Col, "toDouble"}};

int Raw_Scan(const Case& c, const QStringList& texts) {
  int n = 0;
  if (c.col == Text_Col) {
    for (const QString& t : texts) n += t.contains(QLatin1String("abc"), Qt::CaseInsensitive);
  } else {
    for (const QString& t : texts) {
      bool ok = false;
      const double v = t.toDouble(&ok);
      n += ok && v > 1000 && v < 2000;
    }
  }
  return n;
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
  int scan_rows = -1, shown_rows = -1;
};

// The matcher alone over a column of numbers, dates and words.
bool Matcher_Goals() {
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
  const char* conditions[] = {"*abc*", "!x*", ">10 & <20", ">01/06/2012"};
  std::vector<double> best(std::size(conditions), 1e9);
  double scan = 1e9;
  volatile int sink = 0;
  for (int round = 0; round < Rounds; ++round) {
    scan = std::min(scan, Seconds([&] {
                      int n = 0;
                      for (const QString& c : cells) n += c.contains(QLatin1String("abc"));
                      sink = n;
                    }));
    for (size_t k = 0; k < std::size(conditions); ++k) {
      const grid_filter::TCompiledFilter filter(conditions[k], true);
      best[k] = std::min(best[k], Seconds([&] {
                           int n = 0;
                           for (const QString& c : cells) n += filter.Matches(c);
                           sink = n;
                         }));
    }
  }
  bool ok = true;
  for (size_t k = 0; k < std::size(conditions); ++k)
    ok &= bench_support::Report_Goal(std::string("matcher ") + conditions[k] + " over 1M cells vs contains",
                                     best[k], scan, 3.0);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int sizes[] = {Small, Large};
  Figures figures[std::size(Cases)][2];
  // The sizes take turns, the smaller first in one round and the larger
  // first in the next; round -1 warms both and is not counted.
  for (int round = -1; round < Rounds; ++round) {
    for (size_t k = 0; k < std::size(Cases); ++k) {
      for (int i = 0; i < 2; ++i) {
        const int s = round % 2 == 0 ? i : 1 - i;
        Figures& f = figures[k][s];
        // Every size starts from memory given back to the system.
        malloc_trim(0);
        std::unique_ptr<TZadIrururOziz> grid = Filled_Grid(sizes[s]);
        const QStringList texts = Column_Texts(*grid, Cases[k].col);
        int matched = 0, shown = 0;
        const double scan = Seconds([&] { matched = Raw_Scan(Cases[k], texts); });
        const double filter = Seconds([&] { shown = User_Filter(Cases[k], *grid); });
        f.scan_rows = matched;
        f.shown_rows = shown - grid->FixedRows();
        if (round < 0) continue;
        f.times.a.push_back(filter);
        f.times.b.push_back(scan);
      }
    }
  }
  bool ok = true;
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
                                           (s ? "1M" : "100k") + " rows vs " + Cases[k].baseline,
                                       f.times, 3.0);
    }
    const bench_support::Round_Times growth{figures[k][1].times.a, figures[k][0].times.a};
    ok &= bench_support::Report_Goal(std::string("FilterActive ") + Cases[k].condition + ", 1M rows / 100k rows",
                                     growth, 12.0);
  }
  ok &= Matcher_Goals();
  return ok ? 0 : 1;
}
