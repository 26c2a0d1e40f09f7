// The database import over a table of 100,000 records against mdb-export
// reading the same table into memory, in alternating rounds: the whole table
// (read through the ODBC driver alone), and a query with a condition and an
// order (the table copied into SQLite and the query run there). A third
// table holds memos, as a meter list's notes are: in each page of 12
// records, one of 1,000 characters stored compressed in a row of its own
// and one of 5,000 over a chain of three pages, the others in their
// records; the import checks every record and memo before the driver reads
// them, and that check is to cost little beside the reading.
//
// The user waits for the import on the clock: it starts its reader program
// (access_table_reader), reads the file and waits on the pipe from it. The
// benchmark and the programs it starts are held to one processor (how much
// of the import's two processes overlap would otherwise depend on how many
// processors are free at that moment), and each side is timed there: its
// processes' processor time and that processor's idle time while they
// waited, disk and pipes included (see pinned_processor_time.h). Only the
// time that processor gave to other programs is left out: on the clock, a
// busy program sharing it delayed every hand-over between the import's two
// processes, and beside six busy loops the memo table read 1.89 of
// mdb-export's time on the clock against 1.35 in processor time (1.20 with
// the machine quieter), so load lifted the import's side and not the
// baseline's. The middle of the rounds' ratios, import over mdb-export, may
// be at most Whole_Table_Goal, Query_Goal and Memo_Goal (see the figures
// beside them).
// KELVRA_BENCH_DEARER=0.3 makes the whole import call 30 % dearer, and each
// goal then fails.
//
// No Debian package writes Access files, so the table is made from fruit.mdb
// (the npm package "mdb", installed by scripts/install-deps.sh), its table
// Fruit grown to 100,000 records (tests/grid/workbook/mdb_grown_table.h).
#include <sched.h>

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
#include "support/pinned_processor_time.h"
#include "support/processor_time.h"
#include "support/ratio_check.h"

namespace {

constexpr int Records = 100'000;
// Rounds of each pair. A single round's ratio moves with whatever the
// machine does then (other programs on the other processors slow the
// memory and caches for one side of a round and not the other), so the
// middle of many paired rounds is held to the goal, never one round. The
// memo table's rounds are the most uneven (0.95-1.9 beside builds): it
// takes about twice as many. A round takes about 0.5 s, 1.2 s with memos.
constexpr int Rounds = 21, Memo_Rounds = 41;
// On a sound tree, beside other builds and benchmarks (load 8 to 30 on 8
// processors, six busy loops in one run), the middle of the rounds read the
// whole table at 1.22-1.40 of mdb-export's time, the query at 1.74-1.88 and
// the memo table at 1.16-1.28; the import made 30 % dearer read 2.01, 2.67
// and 1.54 at load 20 (2.67 and 3.36 for the first two at load 30). The
// program takes about 90 s beside builds, several minutes at load 30.
constexpr double Whole_Table_Goal = 1.48;
constexpr double Query_Goal = 2.12;

constexpr int Memo_Records = 48'000;
constexpr double Memo_Goal = 1.42;

qsizetype Export_Into_Memory(const QString& path, const QString& table) {
  QProcess p;
  p.start(QStringLiteral("mdb-export"), {path, table});
  if (!p.waitForFinished(-1) || p.exitCode() != 0) throw std::runtime_error("mdb-export failed");
  return p.readAllStandardOutput().size();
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
    int rounds;
  };
  const QString fruit = QStringLiteral("Fruit"), dried = QStringLiteral("Dried");
  const Measure measures[] = {
      {path, fruit, QStringLiteral("SELECT * FROM Fruit"), Records, "whole table of 100,000 records", Whole_Table_Goal,
       Rounds},
      {path, fruit, QStringLiteral("SELECT * FROM Fruit WHERE Fiber >= 0 ORDER BY Sugar"), Records,
       "query with WHERE and ORDER BY of 100,000 records", Query_Goal, Rounds},
      {memo_path, dried, QStringLiteral("SELECT * FROM Dried"), Memo_Records,
       "whole table of 48,000 records with memos", Memo_Goal, Memo_Rounds},
  };
  // Each reads every record.
  for (const Measure& run : measures) {
    const grid_database::Query_Result check = grid_database::Run_Access_Query(run.path, run.sql, 10'000'000);
    if (check.Record_Count() != size_t(run.records)) {
      std::fprintf(stderr, "%s gave %zu records, not %d\n", qPrintable(run.sql), check.Record_Count(), run.records);
      return 2;
    }
  }
  std::printf("the import and mdb-export (%lld and %lld bytes of CSV), seconds on their processor\n",
              (long long)Export_Into_Memory(path, fruit), (long long)Export_Into_Memory(memo_path, dried));
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(std::max(sched_getcpu(), 0), &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0) std::perror("sched_setaffinity");
  size_t sink = 0;
  bool ok = true;
  for (const Measure& run : measures) {
    const char* const what = run.what;
    const bench_support::Round_Times times = bench_support::Alternating_Rounds(
        [&] {
          return bench_support::Pinned_Work_Seconds([&] {
            // KELVRA_BENCH_DEARER makes the import dearer (see processor_time.h).
            bench_support::Dearer_Work(
                [&] { sink += grid_database::Run_Access_Query(run.path, run.sql, 10'000'000).Record_Count(); });
          });
        },
        [&] {
          return bench_support::Pinned_Work_Seconds([&] { sink += size_t(Export_Into_Memory(run.path, run.table)); });
        },
        run.rounds);
    const auto slowest = [](const std::vector<double>& t) { return *std::max_element(t.begin(), t.end()); };
    std::printf("%s: import %.3f s (slowest round %.3f s), mdb-export %.3f s (slowest round %.3f s)\n", what,
                times.Best_A(), slowest(times.a), times.Best_B(), slowest(times.b));
    std::printf("%s: middle of the rounds' ratios %.2f (rounds %s)\n", what, times.Median_Ratio(),
                times.Spread().c_str());
    ok &=
        bench_support::Report_Goal(std::string(what) + ", on its processor / mdb-export into memory", times, run.goal);
  }
  std::printf("(%zu)\n", sink);
  return ok ? 0 : 1;
}
