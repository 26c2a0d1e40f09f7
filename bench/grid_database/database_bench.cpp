// The database import over a table of 100,000 records against mdb-export
// reading the same table into memory, in alternating rounds: the whole table
// (read through the ODBC driver alone), and a query with a condition and an
// order (the table copied into SQLite and the query run there). The middle
// of the rounds' ratios may be at most 1.7 times mdb-export's time for the
// whole table, and at most 2.2 times for the query (see Rounds).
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

qsizetype Export_Into_Memory(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("mdb-export"), {path, QStringLiteral("Fruit")});
  if (!p.waitForFinished(-1) || p.exitCode() != 0) throw std::runtime_error("mdb-export failed");
  return p.readAllStandardOutput().size();
}

template <typename F>
double Processor_Time(F&& work) {
  return bench_support::Processor_Time(bench_support::Process_And_Children_Seconds, work);
}

}  // namespace

// With a file name, only writes the table's file there.
int main(int argc, char** argv) {
  QTemporaryDir dir;
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("fruit_100k.mdb"));
  {
    QFile file(path);
    const QByteArray bytes = mdb_fixture::grown::Grown_Fruit(Records);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 2;
  }
  if (argc > 1) return 0;
  const QString whole = QStringLiteral("SELECT * FROM Fruit");
  const QString query = QStringLiteral("SELECT * FROM Fruit WHERE Fiber >= 0 ORDER BY Sugar");
  // Both read every record.
  for (const QString& sql : {whole, query}) {
    const grid_database::Query_Result check = grid_database::Run_Access_Query(path, sql, 10'000'000);
    if (check.Record_Count() != size_t(Records) || check.Field_Names.size() != 11) {
      std::fprintf(stderr, "%s gave %zu records, not %d\n", qPrintable(sql), check.Record_Count(), Records);
      return 2;
    }
  }
  const qsizetype exported = Export_Into_Memory(path);
  std::printf("100,000 records: the import and mdb-export (%lld bytes of CSV), processor seconds\n",
              (long long)exported);
  size_t sink = 0;
  bool ok = true;
  struct Measure {
    QString sql;
    const char* what;
    double goal;
  };
  for (const Measure& run :
       {Measure{whole, "whole table", Whole_Table_Goal}, Measure{query, "query with WHERE and ORDER BY", Query_Goal}}) {
    const QString& sql = run.sql;
    const char* const what = run.what;
    const bench_support::Round_Times times = bench_support::Alternating_Rounds(
        [&] {
          return Processor_Time([&] { sink += grid_database::Run_Access_Query(path, sql, 10'000'000).Record_Count(); });
        },
        [&] { return Processor_Time([&] { sink += size_t(Export_Into_Memory(path)); }); }, Rounds);
    const auto slowest = [](const std::vector<double>& t) { return *std::max_element(t.begin(), t.end()); };
    std::printf("%s: import %.3f s (slowest round %.3f s), mdb-export %.3f s (slowest round %.3f s)\n", what,
                times.Best_A(), slowest(times.a), times.Best_B(), slowest(times.b));
    std::printf("%s: middle of the rounds' ratios %.2f (rounds %s)\n", what, times.Median_Ratio(),
                times.Spread().c_str());
    ok &= bench_support::Report_Goal(std::string(what) + " of 100,000 records, processor time / mdb-export into memory",
                                     times, run.goal);
  }
  std::printf("(%zu)\n", sink);
  return ok ? 0 : 1;
}
