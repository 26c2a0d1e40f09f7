// SaveToCSV of a 10-column meter list of 100,000 and of 1,000,000 rows
// against a plain C++ writer of the same bytes in the same run: the texts of
// a std::vector<std::vector<QString>> quoted where they hold a comma or a
// quote, encoded, fwrite to a temporary file, fsync, rename. SaveToCSV may
// take at most twice the plain writer at each size, and its 1,000,000-row
// time at most 12 times its 100,000-row time. The two writers take turns,
// round by round, at both sizes; the fastest round of each counts.
//
// Then loads a grid of 5 columns from CSV and saves and loads it as the
// grid's own text file at both sizes: each 1,000,000-row figure may cost at
// most 12 times its 100,000-row figure: ten times the rows, with a little
// room for the larger working set. Timed in random interleaving (the
// fastest repetition counts). Loads start from the same state at both sizes
// (see Fresh_Target).
//
// The program exits with 1 when a goal is missed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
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
// CR LF, no fixed rows, a value with a comma or a quote quoted with its
// quotes doubled),
// written the plain way, through a temporary file put in place.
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
  // Row 0 is the grid's fixed header row, which SaveToCSV leaves out.
  for (size_t r = 1; r < table.size(); ++r) {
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

bool Save_Goals() {
  constexpr int Rounds = 5;
  const int sizes[] = {100000, 1000000};
  double grid_best[2] = {1e9, 1e9}, plain_best[2] = {1e9, 1e9};
  bool same = true;
  for (int s = 0; s < 2; ++s) {
    malloc_trim(0);
    const auto table = Meter_Table(sizes[s]);
    const auto grid = Grid_Of(table);
    const QString grid_file = File_For("save_csv_grid", sizes[s]);
    const QString plain_file = File_For("save_csv_plain", sizes[s]);
    for (int round = 0; round < Rounds; ++round) {
      auto time = [](auto&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      };
      auto save = [&] { grid_best[s] = std::min(grid_best[s], time([&] { grid->SaveToCSV(grid_file); })); };
      auto plain = [&] {
        plain_best[s] = std::min(plain_best[s], time([&] {
                                   same &= Plain_Csv_Writer(table, plain_file.toStdString());
                                 }));
      };
      if (round % 2 == 0) {
        save();
        plain();
      } else {
        plain();
        save();
      }
    }
    // Both wrote the same file.
    if (Bytes_Of(grid_file) != Bytes_Of(plain_file)) {
      std::printf("SaveToCSV and the plain writer wrote different bytes at %d rows\n", sizes[s]);
      same = false;
    }
  }
  bool ok = same;
  for (int s = 0; s < 2; ++s)
    ok &= bench_support::Report_Goal(std::string("SaveToCSV of ") + (s ? "1M" : "100k") +
                                         " rows x 10 vs a plain writer (fwrite, fsync, rename) (s)",
                                     grid_best[s], plain_best[s], 2.0);
  ok &= bench_support::Report_Goal("SaveToCSV, 1M rows / 100k rows (s)", grid_best[1], grid_best[0], 12.0);
  return ok;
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

#define SIZES Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1)
BENCHMARK(BM_LoadFromCSV)->SIZES;
BENCHMARK(BM_SaveToFile)->SIZES;
BENCHMARK(BM_LoadFromFile)->SIZES;

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // First, while no other grid takes memory.
  const bool save_ok = Save_Goals();
  const int code =
      bench_support::Run_Interleaved_Ratio_Check(argc, argv, "100000", "1000000", "1M rows / 100k rows", 12.0);
  return code == 0 && save_ok ? 0 : 1;
}
