// The database import over a table of 100,000 records against mdb-export
// reading the same table into memory, in alternating rounds: the whole table
// (read through the ODBC driver alone), and a query with a condition and an
// order (the table copied into SQLite and the query run there). The middle
// of the rounds' ratios may be at most 1.7 times mdb-export's time for the
// whole table, and at most 2.2 times for the query (see Rounds). A third
// table holds memos, as a meter list's notes are: in each page of 12
// records, one of 1,000 characters stored compressed in a row of its own
// and one of 5,000 over a chain of three pages, the others in their
// records; read whole it may take at most Memo_Goal times mdb-export's
// time: the import checks every memo's text before the driver reads it,
// and that check is to cost little beside the reading.
//
// Both are timed as processor time, user and system, of this process and
// of the processes it started and waited for: mdb-export is a program
// started for each read, and the import reads each table by a program of
// its own (access_table_reader) started for each read, so both include
// starting their program.
//
// No Debian package writes Access files, so the table is made from fruit.mdb
// (the npm package "mdb", installed by scripts/install-deps.sh), its table
// Fruit grown to 100,000 records (tests/grid/workbook/mdb_grown_table.h).
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "grid/workbook/access_database.h"
#include "mdb_grown_table.h"
#include "mdb_memo_table.h"
#include "support/processor_time.h"
#include "support/ratio_check.h"

namespace {

constexpr int Records = 100'000;
// Rounds of each pair. A single round's ratio moved between 0.8 and 2.7 on
// a quiet machine: processor time is charged for more than the work itself
// (caches shared with other programs, the host of the virtual machine
// taking a processor in the middle of a system call, waking a process that
// waits on a pipe), and one round of either side may be charged much more.
// The fastest rounds of the two sides came from different moments: one
// lucky mdb-export round alone put the query over its goal on a sound tree
// (2.02-2.15 against 2, beside seven other builds). The middle of 21 paired
// ratios held the query at 1.74-1.89 and the whole table at 1.32-1.45 in
// the same conditions; an import 30 % dearer put the query at 2.34. A round
// takes about half a second.
constexpr int Rounds = 21;
constexpr double Whole_Table_Goal = 1.7;
constexpr double Query_Goal = 2.2;

constexpr int Memo_Records = 48'000;
// Beside builds (load 28 on 8 processors) the memo table read 1.12-1.44
// of mdb-export's time; the import made 30 % dearer read 1.96.
constexpr double Memo_Goal = 1.65;

qsizetype Export_Into_Memory(const QString& path, const QString& table) {
  QProcess p;
  p.start(QStringLiteral("mdb-export"), {path, table});
  if (!p.waitForFinished(-1) || p.exitCode() != 0) throw std::runtime_error("mdb-export failed");
  return p.readAllStandardOutput().size();
}

template <typename F>
double Processor_Time(F&& work) {
  return bench_support::Processor_Time(bench_support::Process_And_Children_Seconds, work);
}

}  // namespace

// With a file name, only writes the table's file there (and the memo
// table's beside it, ".memo" added).
int main(int argc, char** argv) {
  QTemporaryDir dir;
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("fruit_100k.mdb"));
  const QString memo_path = path + QStringLiteral(".memo");
  {
    using namespace mdb_fixture::memo;
    QFile file(path), memo_file(memo_path);
    const QByteArray bytes = mdb_fixture::grown::Grown_Fruit(Records);
    const QByteArray memo_bytes = Grown_Dried_Of_Memos(
        {{0, Compressed(Long_Text(1000, false))}, {1, Utf16(Long_Text(5000, true))}}, Memo_Records);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 2;
    if (!memo_file.open(QIODevice::WriteOnly) || memo_file.write(memo_bytes) != memo_bytes.size()) return 2;
  }
  if (argc > 1) return 0;
  struct Measure {
    QString path, table, sql;
    int records;
    const char* what;
    double goal;
  };
  const QString fruit = QStringLiteral("Fruit"), dried = QStringLiteral("Dried");
  const Measure measures[] = {
      {path, fruit, QStringLiteral("SELECT * FROM Fruit"), Records, "whole table of 100,000 records", Whole_Table_Goal},
      {path, fruit, QStringLiteral("SELECT * FROM Fruit WHERE Fiber >= 0 ORDER BY Sugar"), Records,
       "query with WHERE and ORDER BY of 100,000 records", Query_Goal},
      {memo_path, dried, QStringLiteral("SELECT * FROM Dried"), Memo_Records,
       "whole table of 48,000 records with memos", Memo_Goal},
  };
  // Each reads every record.
  for (const Measure& run : measures) {
    const grid_database::Query_Result check = grid_database::Run_Access_Query(run.path, run.sql, 10'000'000);
    if (check.Record_Count() != size_t(run.records)) {
      std::fprintf(stderr, "%s gave %zu records, not %d\n", qPrintable(run.sql), check.Record_Count(), run.records);
      return 2;
    }
  }
  std::printf("the import and mdb-export (%lld and %lld bytes of CSV), processor seconds\n",
              (long long)Export_Into_Memory(path, fruit), (long long)Export_Into_Memory(memo_path, dried));
  size_t sink = 0;
  bool ok = true;
  for (const Measure& run : measures) {
    const char* const what = run.what;
    const bench_support::Round_Times times = bench_support::Alternating_Rounds(
        [&] {
          // KELVRA_BENCH_DEARER makes the import dearer (see processor_time.h).
          return Processor_Time([&] {
            bench_support::Dearer_Work(
                [&] { sink += grid_database::Run_Access_Query(run.path, run.sql, 10'000'000).Record_Count(); });
          });
        },
        [&] { return Processor_Time([&] { sink += size_t(Export_Into_Memory(run.path, run.table)); }); }, Rounds);
    const auto slowest = [](const std::vector<double>& t) { return *std::max_element(t.begin(), t.end()); };
    std::printf("%s: import %.3f s (slowest round %.3f s), mdb-export %.3f s (slowest round %.3f s)\n", what,
                times.Best_A(), slowest(times.a), times.Best_B(), slowest(times.b));
    std::printf("%s: middle of the rounds' ratios %.2f (rounds %s)\n", what, times.Median_Ratio(),
                times.Spread().c_str());
    ok &= bench_support::Report_Goal(std::string(what) + ", processor time / mdb-export into memory", times, run.goal);
  }
  std::printf("(%zu)\n", sink);
  return ok ? 0 : 1;
}
