#pragma once
// Goals of the benchmarks: ratios against a baseline or a smaller size, timed
// as processor time in alternating rounds, the two timings of a round side by
// side; the middle of the rounds' ratios is held to the goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/cache_state.h"
#include "support/processor_time.h"

namespace bench_support {

// The timings of two pieces of work taken in alternating rounds, one entry
// per round each, in seconds.
struct Round_Times {
  std::vector<double> a, b;
  static double Fastest(const std::vector<double>& times) {
    return times.empty() ? std::numeric_limits<double>::infinity() : *std::min_element(times.begin(), times.end());
  }
  double Best_A() const { return Fastest(a); }
  double Best_B() const { return Fastest(b); }
  // The middle of the per-round ratios a / b. Each round's two timings lie
  // side by side in time and share what the machine did then; the fastest
  // round of each side may come from different moments, and one lucky
  // baseline round then moves the whole figure.
  double Median_Ratio() const {
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      if (b[i] > 0) ratios.push_back(a[i] / b[i]);
    if (ratios.empty()) return std::numeric_limits<double>::infinity();
    std::sort(ratios.begin(), ratios.end());
    const size_t mid = ratios.size() / 2;
    return ratios.size() % 2 ? ratios[mid] : (ratios[mid - 1] + ratios[mid]) / 2;
  }
  // How far a single round's a / b may lie from another's: the lowest and
  // highest of the per-round ratios, as "9.8-10.6". A figure taken from one
  // timing of each could have been anything in it.
  std::string Spread() const {
    double low = std::numeric_limits<double>::infinity(), high = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      if (b[i] <= 0) continue;
      low = std::min(low, a[i] / b[i]);
      high = std::max(high, a[i] / b[i]);
    }
    if (high == 0) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f-%.2f", low, high);
    return text;
  }
};

// The middle of `values` (of an even count, the upper of the two middle
// ones), 0 for none: a figure that one stray timing does not move.
inline double Middle(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Of rounds, the places of those that ran at full pace. `paces` holds each
// round's time of a piece of work that is the same in every round and that
// the measured work, made dearer, leaves as it was (a baseline). For
// stretches of some seconds a processor of this machine runs slowed, and
// then such a baseline slowed more, or less, than the work beside it: a
// round whose pace took `slowed` times the quickest round's or longer is
// left out, and a regression is not, since it leaves the pace as it was.
inline std::vector<size_t> Full_Pace_Rounds(const std::vector<double>& paces, double slowed) {
  std::vector<size_t> kept;
  double quickest = std::numeric_limits<double>::infinity();
  for (double pace : paces)
    if (pace > 0) quickest = std::min(quickest, pace);
  for (size_t i = 0; i < paces.size(); ++i)
    if (paces[i] > 0 && paces[i] < slowed * quickest) kept.push_back(i);
  return kept;
}

// The rounds of `times` at the places `kept`.
inline Round_Times Only_Rounds(const Round_Times& times, const std::vector<size_t>& kept) {
  Round_Times only;
  for (size_t i : kept) {
    if (i >= times.a.size() || i >= times.b.size()) continue;
    only.a.push_back(times.a[i]);
    only.b.push_back(times.b[i]);
  }
  return only;
}

// Of an odd number of timings (work, its baseline) taken side by side, the
// one whose ratio is the middle: a timing that other programs' work slowed
// on one side only does not count.
inline std::pair<double, double> Middle_Pair(std::vector<std::pair<double, double>> pairs) {
  std::sort(pairs.begin(), pairs.end(),
            [](const auto& x, const auto& y) { return x.first / x.second < y.first / y.second; });
  return pairs[pairs.size() / 2];
}

// The growth of a piece of work from a small size to a large one against
// the growth of its anchor, doing the same kind of work on the same data,
// over the same sizes, per round: a is each round's large ratio (work over
// anchor at the large size), b the small one. The middle of a / b is the
// work's growth over the anchor's: what the machine's caches and memory add
// at the larger size falls on both and cancels, and what the work itself
// adds at the larger size (a step that grows faster than its rows) stays.
inline Round_Times Anchored_Growth(const Round_Times& small, const Round_Times& large) {
  Round_Times growth;
  for (size_t i = 0; i < std::min(small.a.size(), large.a.size()); ++i) {
    if (small.b[i] <= 0 || large.b[i] <= 0) continue;
    growth.a.push_back(large.a[i] / large.b[i]);
    growth.b.push_back(small.a[i] / small.b[i]);
  }
  return growth;
}

// The growth of a work over its anchor from a small size to a large one,
// from pairs timed side by side at each size (a: the work, b: its anchor,
// one entry per pair): the middle of the large size's pair ratios over the
// middle of the small size's. Each middle is taken over pairs that shared
// what the machine did then, and a pair the load hit unevenly at one size
// is not multiplied into a round of the other.
inline double Paired_Growth(const Round_Times& small, const Round_Times& large) {
  return large.Median_Ratio() / small.Median_Ratio();
}

// Prints one row of the goal table that scripts/bench.sh gathers:
// "goal | measure | figure | baseline | ratio | goal | pass | spread". The
// ratio is figure / baseline and must stay at or below the goal; the spread
// (see Round_Times) says how steady it is. Returns whether it holds.
inline bool Report_Goal(const std::string& measure, double figure, double baseline, double goal,
                        const std::string& spread = "-") {
  const double ratio = baseline > 0 ? figure / baseline : std::numeric_limits<double>::infinity();
  const bool pass = ratio <= goal;
  std::printf("goal | %s | %.4g | %.4g | %.2f | %g | %s | %s\n", measure.c_str(), figure, baseline, ratio, goal,
              pass ? "pass" : "FAIL", spread.c_str());
  std::fflush(stdout);
  return pass;
}

// The goal of a paired growth (see Paired_Growth): figure and baseline are
// the middles of the large and the small size's pair ratios; the spread is
// that of single pairs' ratios, the small size's then the large size's.
inline bool Report_Paired_Growth(const std::string& measure, const Round_Times& small, const Round_Times& large,
                                 double goal) {
  return Report_Goal(measure, large.Median_Ratio(), small.Median_Ratio(), goal,
                     small.Spread() + " / " + large.Spread());
}

// The goal of `rounds`, a over b, on the middle of the per-round ratios
// (see Median_Ratio). Figure and baseline are the fastest rounds times
// `unit` (seconds by default), for scale only.
inline bool Report_Goal(const std::string& measure, const Round_Times& rounds, double goal, double unit = 1) {
  const double ratio = rounds.Median_Ratio();
  const bool pass = ratio <= goal;
  std::printf("goal | %s | %.4g | %.4g | %.2f | %g | %s | %s\n", measure.c_str(), rounds.Best_A() * unit,
              rounds.Best_B() * unit, ratio, goal, pass ? "pass" : "FAIL", rounds.Spread().c_str());
  std::fflush(stdout);
  return pass;
}

// The growth goal of a work over its anchor from a small size to a large
// one (a the work, b the anchor, a round each at both sizes): the middle of
// the large size's per-round ratios over the middle of the small size's. A
// ratio's two timings lie side by side, same size, same cache state, same
// load; a growth taken per round would join four timings of two moments,
// and one of them disturbed moves the round. The figure and baseline
// printed are the two sizes' middles; the spread is of the per-round
// growths.
inline bool Report_Growth_Goal(const std::string& measure, const Round_Times& small, const Round_Times& large,
                               double goal) {
  return Report_Goal(measure, large.Median_Ratio(), small.Median_Ratio(), goal, Anchored_Growth(small, large).Spread());
}

// Runs `a` and `b`, each of which times its own work and returns the
// seconds (so that setting up is left out), in alternating rounds: a first
// in one round, b first in the next, so that load on the machine falls on
// both alike. One round before the timed ones warms both alike (code, heap
// and caches), so that neither pays for coming first.
template <typename A, typename B>
Round_Times Alternating_Rounds(A&& a, B&& b, int rounds) {
  a();
  b();
  Round_Times times;
  for (int i = 0; i < rounds; ++i) {
    if (i % 2 == 0) {
      times.a.push_back(a());
      times.b.push_back(b());
    } else {
      times.b.push_back(b());
      times.a.push_back(a());
    }
  }
  return times;
}

// The processor time `f` takes, in seconds, of every thread of this
// process (see processor_time.h): a parallel build beside the benchmark
// makes it wait for a processor, which the clock would count.
template <typename F>
double Processor_Seconds(F&& f) {
  return Processor_Time(Process_Seconds, f);
}

// Times `a` and `b` in alternating rounds (see Alternating_Rounds), the
// whole of each call timed.
template <typename A, typename B>
Round_Times Alternating(A&& a, B&& b, int rounds) {
  return Alternating_Rounds([&] { return Processor_Seconds(a); }, [&] { return Processor_Seconds(b); }, rounds);
}

// Keeps every run's processor time per benchmark and argument, one entry
// per run (Google Benchmark's processor time is the benchmark thread's: the
// work of these benchmarks runs on it); a benchmark registered with
// UseRealTime or UseManualTime, work that waits for a disk, keeps its time
// on the clock (or what the benchmark set, see Unqueued_Clock_Seconds).
class Round_Reporter : public benchmark::ConsoleReporter {
 public:
  bool ReportContext(const Context& context) override {
    if (context_done_) return true;
    context_done_ = true;
    return ConsoleReporter::ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        times[run.run_name.function_name][run.run_name.args].push_back(run.run_name.time_type == "real_time" ||
                                                                               run.run_name.time_type == "manual_time"
                                                                           ? run.GetAdjustedRealTime()
                                                                           : run.GetAdjustedCPUTime());
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::map<std::string, std::vector<double>>> times;

 private:
  bool context_done_ = false;
};

// Runs the registered benchmarks at their two sizes in rounds, each
// benchmark's two sizes one right after the other (the smaller first in one
// round, the larger first in the next), so that a round's two timings share
// what the machine did then; one untimed round of everything goes first (so
// that both sizes meet warm code and heap). The middle of a benchmark's
// per-round ratios, large over small, must stay within `limit`, or within
// the benchmark's own entry of `own_limits` (by function name): a benchmark
// doing the same work at both sizes is held close to 1.
// The benchmarks are registered without repetitions: a round is one run.
// `what` names the two sizes in the printed line, e.g. "1M rows / 100k
// rows". Returns the exit code: 0 when every ratio holds, else 1.
//
// `anchors` names, for a benchmark, another registered benchmark doing the
// same kind of work on the same data at both sizes (a plain pass over the
// same rows): the goal is then the benchmark's growth over its anchor's
// growth (see Anchored_Growth), and the anchor itself has no goal of its own.
// What the machine's caches add at the larger size falls on both and
// cancels, so the goal can sit close to today's figure on any machine.
//
// With `paired`, a benchmark and its anchor run right beside each other at
// each size (in turns going first), each from caches flushed (see
// Flush_Caches), and the growth is the ratio of the sizes' middle pair
// ratios (see Paired_Growth). Without it, every benchmark's two sizes run
// in turn and the anchor's come after, moments later.
//
// A growth goal compares a size with another of the same code: a regression
// the same at both sizes passes it. `large_anchors` names, for a benchmark,
// a baseline doing the same work (the same benchmark's anchor, or one of
// its own) and a goal on the benchmark's time over the baseline's at the
// larger size, the middle of the rounds' ratios; such a baseline has no
// goal of its own either.
using Large_Anchors = std::map<std::string, std::pair<std::string, double>>;
inline int Run_Ratio_Check(int* argc, char** argv, const std::string& small_arg, const std::string& large_arg,
                           const char* what, double limit, int rounds = 7,
                           const std::map<std::string, double>& own_limits = {},
                           const std::map<std::string, std::string>& anchors = {}, bool paired = false,
                           const Large_Anchors& large_anchors = {}) {
  benchmark::Initialize(argc, argv);
  Round_Reporter reporter;
  const auto only = [](const std::string& name, const std::string& arg) { return name + "/" + arg + "(/|$)"; };
  // The untimed round, which also names the benchmarks.
  benchmark::RunSpecifiedBenchmarks(&reporter, only("", small_arg));
  benchmark::RunSpecifiedBenchmarks(&reporter, only("", large_arg));
  std::set<std::string> names;
  for (auto& [name, by_arg] : reporter.times) {
    names.insert(name);
    for (auto& [arg, times] : by_arg) times.clear();
  }
  std::set<std::string> anchor_names;
  for (const auto& [work, anchor] : anchors) anchor_names.insert(anchor);
  for (const auto& [work, anchor] : large_anchors) anchor_names.insert(anchor.first);
  bool every_run = true;
  // One run, from flushed caches; a run that recorded nothing (an error)
  // is kept as an endless time, so that pairs stay pairs and the goal fails.
  const auto run_once = [&](const std::string& name, const std::string& arg) {
    Flush_Caches();
    auto& times = reporter.times[name][arg];
    const size_t before = times.size();
    benchmark::RunSpecifiedBenchmarks(&reporter, only("^" + name, arg));
    if (times.size() == before) {
      times.push_back(std::numeric_limits<double>::infinity());
      every_run = false;
    }
  };
  for (int i = 0; i < rounds; ++i)
    for (const std::string& name : names) {
      const bool small_first = i % 2 == 0;
      const auto anchor = anchors.find(name);
      if (!paired || anchor == anchors.end()) {
        if (paired && anchor_names.count(name)) continue;
        benchmark::RunSpecifiedBenchmarks(&reporter, only("^" + name, small_first ? small_arg : large_arg));
        benchmark::RunSpecifiedBenchmarks(&reporter, only("^" + name, small_first ? large_arg : small_arg));
        continue;
      }
      for (int k = 0; k < 2; ++k) {
        const std::string& arg = (k == 0) == small_first ? small_arg : large_arg;
        const bool work_first = (i + k) % 2 == 0;
        run_once(work_first ? name : anchor->second, arg);
        run_once(work_first ? anchor->second : name, arg);
      }
    }
  benchmark::Shutdown();
  bool ok = every_run;
  if (!every_run) std::printf("a paired run recorded no time\n");
  for (const auto& [name, anchor] : large_anchors) {
    auto& work_times = reporter.times[name][large_arg];
    auto& anchor_times = reporter.times[anchor.first][large_arg];
    const Round_Times large{work_times, anchor_times};
    const std::string measure = name + ", at " + large_arg + " over " + anchor.first + " beside it";
    std::printf("%s: middle of the rounds %.2f (at most %g; single rounds %s)\n", measure.c_str(), large.Median_Ratio(),
                anchor.second, large.Spread().c_str());
    ok &= Report_Goal(measure, large, anchor.second);
  }
  for (auto& [name, by_arg] : reporter.times) {
    if (!by_arg.count(small_arg) || !by_arg.count(large_arg) || anchor_names.count(name)) continue;
    Round_Times times{by_arg[large_arg], by_arg[small_arg]};
    const auto own = own_limits.find(name);
    const double goal = own != own_limits.end() ? own->second : limit;
    if (const auto anchor = anchors.find(name); anchor != anchors.end()) {
      auto& anchor_times = reporter.times[anchor->second];
      if (paired) {
        const Round_Times small{by_arg[small_arg], anchor_times[small_arg]};
        const Round_Times large{by_arg[large_arg], anchor_times[large_arg]};
        const std::string measure = name + ", " + what + ", growth over " + anchor->second + "'s, side by side";
        std::printf("%s: %.2f (at most %g; pair ratios %.2f at %s, %.2f at %s)\n", measure.c_str(),
                    Paired_Growth(small, large), goal, large.Median_Ratio(), large_arg.c_str(), small.Median_Ratio(),
                    small_arg.c_str());
        ok &= Report_Paired_Growth(measure, small, large, goal);
        continue;
      }
      times = Anchored_Growth(Round_Times{by_arg[small_arg], anchor_times[small_arg]},
                              Round_Times{by_arg[large_arg], anchor_times[large_arg]});
      const std::string measure = name + ", " + what + ", growth over " + anchor->second + "'s";
      std::printf("%s: middle of the rounds %.2f (at most %g; single rounds %s)\n", measure.c_str(),
                  times.Median_Ratio(), goal, times.Spread().c_str());
      ok &= Report_Goal(measure, times, goal);
      continue;
    }
    std::printf("%s: %s, middle of the rounds %.2f (at most %g; single rounds %s)\n", name.c_str(), what,
                times.Median_Ratio(), goal, times.Spread().c_str());
    ok &= Report_Goal(name + ", " + what, times, goal);
  }
  return ok ? 0 : 1;
}

// The same check taking main's own arguments.
inline int Run_Interleaved_Ratio_Check(int argc, char** argv, const std::string& small_arg,
                                       const std::string& large_arg, const char* what, double limit,
                                       const std::map<std::string, double>& own_limits = {},
                                       const std::map<std::string, std::string>& anchors = {}, int rounds = 7,
                                       bool paired = false, const Large_Anchors& large_anchors = {}) {
  return Run_Ratio_Check(&argc, argv, small_arg, large_arg, what, limit, rounds, own_limits, anchors, paired,
                         large_anchors);
}

// The time on the clock `f` takes, in seconds: for work whose wait the user
// has beside its processor time (a write that waits for the disk, a scan
// that waits for its answers).
template <typename F>
double Clock_Seconds(F&& f) {
  return Processor_Time(Clock_Seconds_Now, f);
}

// The time on the clock `f` takes, less this thread's waits for a
// processor (see Unqueued_Clock_Seconds_Now): work whose wait for a disk is
// the user's, timed beside other programs that would add waits of their own.
template <typename F>
double Unqueued_Clock_Seconds(F&& f) {
  return Processor_Time(Unqueued_Clock_Seconds_Now, f);
}

// Times `a` and `b` on the clock in alternating rounds (see
// Alternating_Rounds). A loaded machine delays both sides of a round alike;
// the middle of the rounds' ratios takes out the rounds it delayed unevenly.
template <typename A, typename B>
Round_Times Alternating_On_Clock(A&& a, B&& b, int rounds) {
  return Alternating_Rounds([&] { return Clock_Seconds(a); }, [&] { return Clock_Seconds(b); }, rounds);
}

// Runs `work`, made dearer by KELVRA_BENCH_DEARER when `dearer` holds: a
// growth goal marks its larger size only (see Dearer_Work), or every size
// with KELVRA_BENCH_DEARER_EVERY_SIZE (see Dearer_Every_Size).
template <typename F>
void Dearer_Work_If(bool dearer, F&& work) {
  if (dearer || Dearer_Every_Size())
    Dearer_Work(work);
  else
    work();
}

}  // namespace bench_support
