// Loads a CSV file of one line without a line end, 3 MB and 30 MB long: the
// line reader holds the whole line before it can hand it on, so its buffer
// grows while the line lasts. The 30 MB figure may cost at most 12 times
// the 3 MB one: ten times the bytes, with a little room for the larger
// working set. A buffer grown to each block's need and copied every time
// costs the square of the line's length. Timed in alternating rounds (the
// fastest round counts); the program exits with 1 when the ratio is
// missed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <malloc.h>
#include <memory>

#include "grid/core/zad_irurur_oziz.h"
#include "support/cache_state.h"
#include "support/ratio_check.h"

namespace {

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

void BM_LoadLongLine(benchmark::State& state) {
  const QString file = Long_Line_File(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    // Memory given back first, at both sizes alike: the C library would
    // otherwise serve the 3 MB load from warm freed heap and the 30 MB one
    // from fresh pages (see grid_files_bench's Fresh_Target).
    malloc_trim(0);
    auto target = std::make_unique<TZadIrururOziz>();
    target->SetDelimiter(u';');
    // The file's bytes in the system's cache start from memory at both sizes:
    // the 3 MB file would otherwise still sit in the processor's cache from
    // its last round, which the 30 MB one never does.
    bench_support::Flush_Caches();
    state.ResumeTiming();
    target->LoadFromCSV(file);
    benchmark::DoNotOptimize(target->RowCount());
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_LoadLongLine)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench_support::Run_Interleaved_Ratio_Check(argc, argv, "3", "30", "30 MB line / 3 MB line", 12.0);
}
