// SaveToCSV of a 10-column meter list of 100,000 and of 1,000,000 rows
// against a plain C++ writer of the same bytes in the same run: the texts of
// a std::vector<std::vector<QString>> quoted where they hold a comma or a
// quote, encoded, fwrite to a temporary file, fsync, rename. The save's own
// work may take at most 2.7 times the plain writer's at 100,000 rows and 1.8
// times at 1,000,000 (processor time, the middle of the rounds' ratios: it
// reads each text from the grid's store and looks at its kind besides; about
// 2.2 and 1.45 today, so 30 % more fails). The clock time of each writer
// together with the plain write that follows it (work a save leaves to the
// file system counts against the save) is printed beside them; the disk
// wait is the same for both writers and swings with whatever else the
// machine writes, so it holds no goal. SaveToCSV alone at 1,000,000 rows
// may take at most 12 times its 100,000-row time on the clock. Each round
// writes, at both sizes, the plain writer and its next write, then SaveToCSV
// and its next write: both writers come after a plain next write, so
// neither pays for what the other left.
//
// Then loads a grid of 5 columns from CSV and saves and loads it as the
// grid's own text file at both sizes: each 1,000,000-row figure may cost at
// most 12 times its 100,000-row figure: ten times the rows, with a little
// room for the larger working set. Timed in alternating rounds, the loads
// as processor time and the save on the clock (see Clock_Seconds); the
// middle of the rounds' ratios counts. Loads start from the same state at both sizes
// (see Fresh_Target).
//
// One CSV line of 16,384 fields loaded into a grid holding data may cost at
// most 10 times one of 2,048 fields.
//
// The program exits with 1 when a goal is missed.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/ratio_check.h"

namespace {

constexpr int Cols = 5;

QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  return folder;
}

// One filled grid per size, made once: filling a million rows takes longer
// than the saves being measured.
TZadIrururOziz& Filled_Grid(int rows) {
  static std::map<int, std::unique_ptr<TZadIrururOziz>> grids;
  auto& grid = grids[rows];
  if (!grid) {
    grid = std::make_unique<TZadIrururOziz>();
    grid->SetColCount(Cols);
    grid->SetRowCount(rows + 1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    for (int c = 0; c < Cols; ++c) grid->SetCellEx(c, 0, QStringLiteral("Column %1").arg(c));
    for (int r = 1; r <= rows; ++r) {
      grid->SetCellEx(0, r, QString::number(r));
      grid->SetCellEx(1, r, QStringLiteral("meter %1").arg(r % 977));
      grid->SetCellEx(2, r, QString::number(r * 0.25, 'f', 2));
      grid->SetCellEx(3, r, QStringLiteral("kWh"));
      grid->SetCellEx(4, r, QStringLiteral("a, \"quoted\" value"));
    }
  }
  return *grid;
}

// Every load goes into a new grid on memory given back to the system, as a
// program's first load does, at both sizes alike. Reloading one grid would
// let the C library decide: it keeps up to 64 MB of freed heap for reuse,
// so a 100,000-row load would refill warm pages while a 1,000,000-row load
// paid for every page afresh, and the ratio would measure that policy.
void Fresh_Target(benchmark::State& state, std::unique_ptr<TZadIrururOziz>& target) {
  state.PauseTiming();
  target.reset();
  malloc_trim(0);
  target = std::make_unique<TZadIrururOziz>();
  state.ResumeTiming();
}

QString File_For(const char* kind, int rows) {
  return QDir(Folder().path()).filePath(QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(rows));
}

// ---- SaveToCSV against a plain writer

constexpr int Save_Cols = 10;

// A meter list as a user saves it: numbers, names, readings, units (one not
// in ASCII), dates, a value that needs quotes.
std::vector<std::vector<QString>> Meter_Table(int rows) {
  std::vector<std::vector<QString>> table(size_t(rows) + 1);
  for (int c = 0; c < Save_Cols; ++c) table[0].push_back(QStringLiteral("Column %1").arg(c));
  const QString units[] = {QStringLiteral("kWh"), QStringLiteral("m\u00B3"), QStringLiteral("MWh")};
  for (int r = 1; r <= rows; ++r) {
    auto& row = table[size_t(r)];
    row.reserve(Save_Cols);
    row.push_back(QString::number(r));
    row.push_back(QStringLiteral("meter %1").arg(r % 977));
    row.push_back(QString::number(r * 0.25, 'f', 2));
    row.push_back(units[r % 3]);
    row.push_back(QStringLiteral("KAM"));
    row.push_back(QString::number(10000000 + r * 37 % 89999999));
    row.push_back(QStringLiteral("2026-12-%1 10:%2").arg(1 + r % 28, 2, 10, QChar('0')).arg(r % 60, 2, 10, QChar('0')));
    row.push_back(QStringLiteral("a, \"quoted\" value"));
    row.push_back(r % 5 ? QStringLiteral("OK") : QStringLiteral("Error"));
    row.push_back(QString::number(r % 4096));
  }
  return table;
}

std::unique_ptr<TZadIrururOziz> Grid_Of(const std::vector<std::vector<QString>>& table) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(Save_Cols);
  grid->SetRowCount(int(table.size()));
  grid->SetFixedRows(1);
  grid->SetFixedCols(0);
  for (size_t r = 0; r < table.size(); ++r)
    for (int c = 0; c < Save_Cols; ++c) grid->SetCellEx(c, int(r), table[r][size_t(c)]);
  return grid;
}

// The same bytes as SaveToCSV's defaults write for these texts (comma, ANSI,
// CR LF, the fixed header row included as SaveFixedCells is on by default,
// a value with a comma or a quote quoted with its quotes doubled), written
// the plain way, through a temporary file put in place.
bool Plain_Csv_Writer(const std::vector<std::vector<QString>>& table, const std::string& path) {
  const std::string temporary = path + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  std::string block;
  block.reserve(1 << 20);
  auto put = [&](QChar ch) {
    const char16_t u = ch.unicode();
    block.push_back(u <= 0xFF ? char(u) : '?');
  };
  for (size_t r = 0; r < table.size(); ++r) {
    const auto& row = table[r];
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) block.push_back(',');
      const QString& v = row[c];
      if (v.contains(u',') || v.contains(u'"')) {
        block.push_back('"');
        for (QChar ch : v) {
          if (ch == u'"') block.push_back('"');
          put(ch);
        }
        block.push_back('"');
      } else {
        for (QChar ch : v) put(ch);
      }
    }
    block += "\r\n";
    if (block.size() >= (1 << 20)) {
      std::fwrite(block.data(), 1, block.size(), file);
      block.clear();
    }
  }
  std::fwrite(block.data(), 1, block.size(), file);
  const bool written = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  return std::fclose(file) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

QByteArray Bytes_Of(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The saves' growth is timed on the clock: the user waits for the disk
// (fsync, the blocks of the file replaced), which processor time leaves
// out. Against the plain writer the clock holds no goal: the save takes
// about 2.2 times the plain writer's processor time, which the wait for the
// disk hides on a quiet machine but not beside a parallel build (the clock
// ratio at 100,000 rows read 1.2-1.9 on a sound tree).
template <typename F>
double Clock_Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Save_Goals() {
  constexpr int Rounds = 7;
  const int sizes[] = {100000, 1000000};
  malloc_trim(0);
  std::vector<std::vector<QString>> tables[2] = {Meter_Table(sizes[0]), Meter_Table(sizes[1])};
  const std::unique_ptr<TZadIrururOziz> grids[2] = {Grid_Of(tables[0]), Grid_Of(tables[1])};
  QString grid_files[2], plain_files[2];
  std::string next_files[2];
  for (int s = 0; s < 2; ++s) {
    grid_files[s] = File_For("save_csv_grid", sizes[s]);
    plain_files[s] = File_For("save_csv_plain", sizes[s]);
    next_files[s] = File_For("save_csv_next", sizes[s]).toStdString();
  }
  bool same = true;
  // Per size, a: SaveToCSV and the write after it, b: the plain writer
  // before it and the write after that; saves: SaveToCSV alone. Round -1
  // warms everything and is not counted; the sizes take turns in going first.
  bench_support::Round_Times by_size[2];
  std::vector<double> saves[2];
  // Per size, a: SaveToCSV's processor time, b: the plain writer's.
  bench_support::Round_Times work[2];
  for (int round = -1; round < Rounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      const int s = round % 2 == 0 ? k : 1 - k;
      auto next_time = [&] { return Clock_Seconds([&] { same &= Plain_Csv_Writer(tables[s], next_files[s]); }); };
      double save = 0, save_work = 0, plain_work = 0;
      auto save_and_next = [&] {
        save = Clock_Seconds(
            [&] { save_work = bench_support::Processor_Seconds([&] { grids[s]->SaveToCSV(grid_files[s]); }); });
        return save + next_time();
      };
      auto plain_and_next = [&] {
        return Clock_Seconds([&] {
                 plain_work = bench_support::Processor_Seconds(
                     [&] { same &= Plain_Csv_Writer(tables[s], plain_files[s].toStdString()); });
               }) +
               next_time();
      };
      const double b = plain_and_next();
      const double a = save_and_next();
      if (round < 0) continue;
      by_size[s].a.push_back(a);
      by_size[s].b.push_back(b);
      saves[s].push_back(save);
      work[s].a.push_back(save_work);
      work[s].b.push_back(plain_work);
    }
  }
  for (int s = 0; s < 2; ++s)
    // Both wrote the same file.
    if (Bytes_Of(grid_files[s]) != Bytes_Of(plain_files[s])) {
      std::printf("SaveToCSV and the plain writer wrote different bytes at %d rows\n", sizes[s]);
      same = false;
    }
  bool ok = same;
  // The save's own work against the plain writer's: processor time, the
  // middle of the rounds' ratios. The clock figure (the save and the next
  // write against the plain writer and its) is printed beside it: the disk
  // wait is the same for both and swings with whatever else the machine
  // writes, so a goal on it failed a sound tree beside a build.
  const double work_goal[2] = {2.7, 1.8};
  for (int s = 0; s < 2; ++s) {
    std::printf(
        "SaveToCSV of %s rows x 10 and the next write vs a plain writer (fwrite, fsync, rename) and the next "
        "write, on the clock: %.4g s / %.4g s = %.2f (rounds %s)\n",
        s ? "1M" : "100k", by_size[s].Best_A(), by_size[s].Best_B(), by_size[s].Best_A() / by_size[s].Best_B(),
        by_size[s].Spread().c_str());
    ok &= bench_support::Report_Goal(std::string("SaveToCSV of ") + (s ? "1M" : "100k") +
                                         " rows x 10 vs a plain writer (fwrite, fsync, rename), processor time (s)",
                                     work[s], work_goal[s]);
  }
  const bench_support::Round_Times growth{saves[1], saves[0]};
  ok &= bench_support::Report_Goal("SaveToCSV, 1M rows / 100k rows (s)", growth, 12.0);
  return ok;
}

// ---- one wide line into a grid holding data

// A line of 16,384 fields against one of 2,048, each loaded into a new grid
// of 1,000 rows x 10 columns of data: eight times the fields may cost at
// most 10 times the time. A grid widened a field at a time moves the row
// at every field, which grows with the square of the fields.
bool Wide_Row_Goal() {
  constexpr int Rounds = 5;
  const int fields[] = {2048, 16384};
  QString files[2];
  for (int s = 0; s < 2; ++s) {
    QByteArray line;
    for (int f = 0; f < fields[s]; ++f) line += (f ? ",m" : "m") + QByteArray::number(f % 977) + "=2026-12-01";
    files[s] = File_For("wide_line", fields[s]);
    QFile file(files[s]);
    if (!file.open(QIODevice::WriteOnly) || file.write(line + "\r\n") != line.size() + 2) return false;
  }
  std::unique_ptr<TZadIrururOziz> grid;
  bool loaded = true;
  auto load = [&](int s) {
    grid = std::make_unique<TZadIrururOziz>();
    grid->SetColCount(10);
    grid->SetRowCount(1000);
    for (int r = 0; r < 1000; ++r)
      for (int c = 0; c < 10; ++c) grid->SetCellEx(c, r, QStringLiteral("meter %1").arg(r * 10 + c));
    grid->SetLoadFirstRow(true);
    grid->SetDelimiter(u',');
    const double seconds = bench_support::Processor_Seconds([&] { grid->LoadFromCSV(files[s]); });
    loaded &= grid->ColCount() >= fields[s];
    return seconds;
  };
  const bench_support::Round_Times times =
      bench_support::Alternating_Rounds([&] { return load(1); }, [&] { return load(0); }, Rounds);
  if (!loaded) std::printf("a wide line did not load into its columns\n");
  return bench_support::Report_Goal("LoadFromCSV of a line of 16,384 fields / 2,048 fields, grid holding data (s)",
                                    times, 10.0) &&
         loaded;
}

// ---- loads and the text file, against their own growth

void BM_LoadFromCSV(benchmark::State& state) {
  const int rows = int(state.range(0));
  const QString file = File_For("load_csv", rows);
  Filled_Grid(rows).SaveToCSV(file);
  std::unique_ptr<TZadIrururOziz> target;
  for (auto _ : state) {
    Fresh_Target(state, target);
    target->LoadFromCSV(file);
    benchmark::DoNotOptimize(target->RowCount());
  }
}

void BM_SaveToFile(benchmark::State& state) {
  const int rows = int(state.range(0));
  TZadIrururOziz& grid = Filled_Grid(rows);
  const QString file = File_For("save_file", rows);
  for (auto _ : state) grid.SaveToFile(file);
}

void BM_LoadFromFile(benchmark::State& state) {
  const int rows = int(state.range(0));
  const QString file = File_For("load_file", rows);
  Filled_Grid(rows).SaveToFile(file);
  std::unique_ptr<TZadIrururOziz> target;
  for (auto _ : state) {
    Fresh_Target(state, target);
    target->LoadFromFile(file);
    benchmark::DoNotOptimize(target->RowCount());
  }
}

#define SIZES Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)
BENCHMARK(BM_LoadFromCSV)->SIZES;
// On the clock, as the CSV saves (see Clock_Seconds).
BENCHMARK(BM_SaveToFile)->SIZES->UseRealTime();
BENCHMARK(BM_LoadFromFile)->SIZES;

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // First, while no other grid takes memory.
  const bool save_ok = Save_Goals();
  const bool wide_ok = Wide_Row_Goal();
  const int code =
      bench_support::Run_Interleaved_Ratio_Check(argc, argv, "100000", "1000000", "1M rows / 100k rows", 12.0);
  return code == 0 && save_ok && wide_ok ? 0 : 1;
}
