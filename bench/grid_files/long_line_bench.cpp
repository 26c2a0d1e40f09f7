// Loads a CSV file of one line without a line end, 3 MB and 30 MB long: the
// line reader holds the whole line before it can hand it on, so its buffer
// grows while the line lasts. A buffer grown to each block's need and
// copied every time costs the square of the line's length.
//
// The load's growth from 3 MB to 30 MB is held against the growth of a
// plain reader of the same file (its bytes read whole, decoded into the one
// string kept as the field): the middle of the rounds' ratios at 30 MB (the
// load over the plain read) over the middle of the rounds' ratios at 3 MB
// may be at most Goal. Both meet the same caches at both sizes, so the
// machine's share cancels and a load that grows faster than its bytes
// shows. Processor time (the file sits in the system's cache: no disk
// wait), the load and the plain reader in turns, side by side, each from
// flushed caches; at 3 MB ten pairs a round, their sums counting. Freed
// memory stays with the program, so that no timing pays for fresh pages:
// on a virtual machine they cost ten times the read and swung with the
// machine's load. KELVRA_BENCH_DEARER makes the 30 MB load dearer (see
// processor_time.h). The program exits with 1 when the goal is missed.
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/anchored_rounds.h"
#include "support/cache_state.h"
#include "support/processor_time.h"
#include "support/ratio_check.h"

namespace {

// With 21 rounds the middles moved from run to run by a seventh, as much
// as half a 30 % regression.
constexpr int Rounds = 41;
constexpr int Small_Loads = 10;
// On 15 December 2026, idle (beside other engineers' work only) and loaded
// (six busy loops on the 8 processors besides): sound 1.02-1.14 idle,
// 0.81-1.12 loaded; 1.38-1.46 idle, 1.38-1.39 loaded with the 30 MB load
// 30 % dearer. Timed on fresh pages the same tree had read 1.03-1.07, and a
// dearer one 0.99. Whole runs of all the benchmarks a day later, quiet or
// beside a build on the other processors: sound 1.09-1.22, dearer 1.50-1.56.
// A whole run beside other work read 0.93, where a 30 % dearer load (1.21)
// would have passed 1.31. On 17 December 2026 (load 2-8), over 21 rounds:
// sound 1.03 and 1.17, dearer 1.48 and 1.51; over 41 rounds: sound 1.10
// and 1.19, dearer 1.63. Sound runs spread from 0.93 to 1.22, wider than a
// 30 % regression moves one: a dearer load passes where the sound one would
// have read below 0.97.
constexpr double Goal = 1.26;
// The growth alone passes a load 30 % dearer at both sizes: the 30 MB load
// is also held to the plain read beside it (see Report_Large_Goal), which
// read 7.6 (single pairs 6.6-10.5) on 17 December 2026; the goal sits some
// 15 % above.
constexpr double Large_Goal = 8.7;

QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  return folder;
}

// A file of one line of `megabytes` MB: one field, no delimiter, no line end.
QString Long_Line_File(int megabytes) {
  const QString path = QDir(Folder().path()).filePath(QStringLiteral("line_%1").arg(megabytes));
  if (!QFile::exists(path)) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    const QByteArray block = QByteArray("meter value ").repeated((1 << 20) / 12 + 1).left(1 << 20);
    for (int i = 0; i < megabytes; ++i) file.write(block);
  }
  return path;
}

// The processor time of one load of `file` into a new grid; the 30 MB
// load marked dearer (KELVRA_BENCH_DEARER, see processor_time.h).
double Load_Once(const QString& file, bool dearer) {
  auto target = std::make_unique<TZadIrururOziz>();
  target->SetDelimiter(u';');
  // The file's bytes in the system's cache start from memory at both sizes:
  // the 3 MB file would otherwise still sit in the processor's cache from
  // its last load, which the 30 MB one never does.
  bench_support::Flush_Caches();
  int rows = 0;
  const double seconds = bench_support::Processor_Time(bench_support::Process_Seconds, [&] {
    bench_support::Dearer_Work_If(dearer, [&] { target->LoadFromCSV(file); });
    rows = target->RowCount();
  });
  if (rows < 1) std::abort();
  return seconds;
}

// The anchor: the same file read the plain way, its bytes gathered whole,
// then decoded into the one string kept as its field. From the same state
// as Load_Once.
double Plain_Read_Once(const QString& file) {
  bench_support::Flush_Caches();
  qsizetype kept = 0;
  const double seconds = bench_support::Processor_Time(bench_support::Process_Seconds, [&] {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) std::abort();
    auto field = std::make_unique<QString>(QString::fromLatin1(in.readAll()));
    kept = field->size();
  });
  if (kept < 1) std::abort();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Freed memory stays with the program: after the untimed round both
  // sizes refill pages touched before, where fresh pages from the system
  // would cost more than the read itself and vary with what else runs.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  const QString small = Long_Line_File(3);
  const QString large = Long_Line_File(30);
  // Per size, a: the grid's load, b: the plain reader, each turn's pair side
  // by side in time, the sums of a round's turns making its pair: a single
  // 3 MB read is over in a millisecond, less than a time slice of the
  // programs beside it.
  const QString files[] = {small, large};
  const auto by_size = bench_support::Paired_Size_Rounds(
      Rounds, Small_Loads, [&](int s) { return Load_Once(files[s], s == 1); },
      [&](int s) { return Plain_Read_Once(files[s]); });
  const auto slowest = [](const std::vector<double>& t) { return *std::max_element(t.begin(), t.end()); };
  std::printf("one line of 30 MB: %.1f ms (slowest round %.1f ms); of 3 MB: %.2f ms (slowest round %.2f ms)\n",
              by_size[1].Best_A() * 1e3, slowest(by_size[1].a) * 1e3, by_size[0].Best_A() * 1e3,
              slowest(by_size[0].a) * 1e3);
  std::printf("30 MB line / 3 MB line: the load %.2f, the plain reader %.2f (middle of the rounds)\n",
              bench_support::Round_Times{by_size[1].a, by_size[0].a}.Median_Ratio(),
              bench_support::Round_Times{by_size[1].b, by_size[0].b}.Median_Ratio());
  const bool large_ok =
      bench_support::Report_Large_Goal("BM_LoadLongLine, 30 MB line over the plain reader", by_size[1], Large_Goal);
  return bench_support::Report_Paired_Growth("BM_LoadLongLine, growth 3 MB to 30 MB line over the plain reader's",
                                             by_size[0], by_size[1], Goal) &&
                 large_ok
             ? 0
             : 1;
}
