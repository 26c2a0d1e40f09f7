#pragma once
// The frame of a grid benchmark that holds a work to a baseline at
// 100,000 and at 1,000,000 rows: a goal on the ratio at each size, and one
// on its growth from the smaller size to the larger.
#include <QApplication>
#include <string>

#include "support/ratio_check.h"

namespace bench_support {

constexpr int Small_Rows = 100000, Large_Rows = 1000000;

// A work's rounds at one size, a the work and b its baseline: `marked` with
// the work as KELVRA_BENCH_DEARER makes it; `plain` with the same work timed
// again unmarked beside the same baseline timings, for the growth goal,
// which marks its larger size only (so only the smaller size needs it).
struct Marked_Rounds {
  Round_Times marked, plain;
  void Add(double marked_work, double plain_work, double baseline) {
    marked.a.push_back(marked_work);
    marked.b.push_back(baseline);
    plain.a.push_back(plain_work);
    plain.b.push_back(baseline);
  }
};

// The goals of one work: its ratio over its baseline at most goals[0] at
// Small_Rows and goals[1] at Large_Rows, and its growth from the one to the
// other at most `growth_goal`. `measure` names the work and its baseline.
inline bool Report_Sized_Goals(const std::string& measure, const Marked_Rounds& small, const Marked_Rounds& large,
                               const double (&goals)[2], double growth_goal) {
  bool ok = Report_Goal(measure + ", 100k rows", small.marked, goals[0]);
  ok &= Report_Goal(measure + ", 1M rows", large.marked, goals[1]);
  ok &= Report_Growth_Goal(measure + ", growth 100k to 1M rows", small.plain, large.marked, growth_goal);
  return ok;
}

// In an offscreen application, `measure(rows, plain_too)` at Small_Rows
// (with the plain rounds) and then at Large_Rows (without), and
// `report(small, large)` of the two, which says whether every goal holds.
// Returns the program's exit code: 1 when a goal is missed.
template <typename Measure, typename Report>
int Run_Sized_Goals(int argc, char** argv, Measure&& measure, Report&& report) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const auto small = measure(Small_Rows, true);
  const auto large = measure(Large_Rows, false);
  return report(small, large) ? 0 : 1;
}

}  // namespace bench_support
