// Growth of highlighting and of the undo list with their size, each at 10
// times its baseline size, timed as processor time in 11 alternating rounds
// so that load on the machine hits both alike (the middle of the rounds'
// ratios counts):
// - HighlightInHtml on a text with 10,000 hits over the same on a text with
//   1,000 hits, held against the growth of a plain case-insensitive replace
//   of the same hits in the same texts (BM_ReplaceHits): hits are found and
//   tagged in one pass, and what the caches add at the larger text cancels.
//   The growth over the replace's read 0.96-0.98; it may be at most
//   Highlight_Goal.
// - 10,000,000 RegisterChange calls on a list limited to 10,000 items may
//   cost at most 12 times 1,000,000 calls: dropping the oldest item is cheap.
//   The list is as large at both sizes, so no anchor is needed; the growth
//   read 10.04-10.22. At 100,000 calls an iteration took a few
//   milliseconds, much of it making, filling and freeing the list, and the
//   ratio was unsteady when not pinned.
// KELVRA_BENCH_DEARER makes the larger size of each dearer (see
// processor_time.h), which then misses its goal. The program exits with 1
// when a ratio is missed.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "grid/html/html_highlight.h"
#include "grid/undo/zad_grid_undo_redo.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rounds = 11;
constexpr double Highlight_Goal = 1.13;

// Words with markup, one hit ("kWh") in each.
QString Text_With_Hits(int hits) {
  QString text;
  for (int i = 0; i < hits; ++i)
    text += (i % 4 == 0) ? QStringLiteral("<b>flow</b> 12 kWh, ") : QStringLiteral("meter kWh ");
  return text;
}

void BM_HighlightInHtml(benchmark::State& state) {
  const QString text = Text_With_Hits(int(state.range(0)) * 1000);
  // KELVRA_BENCH_DEARER makes the larger size dearer (see processor_time.h).
  for (auto _ : state)
    bench_support::Dearer_Work_If(state.range(0) == 10, [&] {
      benchmark::DoNotOptimize(HighlightInHtml(text, QStringLiteral("kwh"), QStringLiteral("hi"), false));
    });
}

// The anchor of the highlight's growth: the same hits found and tagged by
// a plain replace over the same text.
void BM_ReplaceHits(benchmark::State& state) {
  const QString text = Text_With_Hits(int(state.range(0)) * 1000);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        QString(text).replace(QStringLiteral("kwh"), QStringLiteral("<hi>kWh</hi>"), Qt::CaseInsensitive));
}

void BM_RegisterChange(benchmark::State& state) {
  const int calls = int(state.range(0)) * 1000000;
  const QString old_text = QStringLiteral("12.5"), new_text = QStringLiteral("13.0");
  for (auto _ : state) {
    bench_support::Dearer_Work_If(state.range(0) == 10, [&] {
      TZadGridUndoRedo undo;
      undo.SetMaxLevel(10000);
      for (int i = 0; i < calls; ++i) undo.RegisterChange(i % 7, i % 1000, old_text, new_text);
      benchmark::DoNotOptimize(undo.Level());
    });
  }
}

BENCHMARK(BM_HighlightInHtml)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceHits)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterChange)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench_support::Run_Interleaved_Ratio_Check(argc, argv, "1", "10", "10x size / 1x size", 12.0,
                                                    {{"BM_HighlightInHtml", Highlight_Goal}},
                                                    {{"BM_HighlightInHtml", "BM_ReplaceHits"}}, Rounds);
}
