// Fills 100,000 rows x 10 columns of the string grid through SetCellEx, reads
// them back, merges and splits 10,000 blocks, and reports time and heap bytes
// per filled cell (the grid's row table included); these have no goal.
// Then fills 1,000,000 x 10 meter-list texts into the string grid, into a
// minimal QAbstractTableModel over one vector<QString> and into a plain
// std::vector<std::vector<QString>>, the grid's fill right beside each
// baseline's in pairs that take turns going first, each fill's processor
// time taken (the work is the processor's and the memory's alone), in
// Store_Programs programs of Store_Rounds rounds, pooled (see
// Against_Plain_Stores). A fill takes a tenth of a second, and on this
// shared machine single pairs read anywhere from 0.8 to 2.5: the rounds of
// three fills in turn left the model's fill a whole fill away from the
// grid's in one round of three, and 31 of them gave middles from 1.24 to
// 1.48 in runs of the same tree.
// Against the model the grid may take Fill_Vs_Model_Goal
// times the time (the middle of the rounds' ratios) and Memory_Vs_Model_Goal
// times the memory (heap and mapped blocks, counted alike), against the
// nested vectors Fill_Vs_Table_Goal and Memory_Vs_Table_Goal. The store
// must also be sparse: a 1,000,000 x 100 grid holding 1,000 texts may take
// at most Sparse_Goal hundredths of what one string slot per cell would.
// KELVRA_BENCH_DEARER makes the grid's fill dearer and makes the grid hold
// that fraction of its bytes more (see processor_time.h); every goal then
// fails. A missed goal makes the program exit with 1.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "grid/core/base_grid.h"
#include "grid/core/zad_irurur_oziz.h"
#include "support/own_program.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rows = 100000;
constexpr int Cols = 10;

// Against the minimal model the grid's fill read 1.23-1.37 times its time
// and 1.12 times its memory, against the nested vectors 1.08-1.10 times the
// time and 0.96 times the memory; the sparse grid took 0.95 hundredths of
// a string slot per cell (middle of the pairs beside builds and benchmarks
// at load 10-23 on 8 processors). A grid 30 % dearer read 1.56 and 1.95
// against the model, 1.36 and 1.41 against the nested vectors (load 14-20).
// In one program, with the slowed rounds kept, the fill against the model
// read 1.21-1.25 quiet, and 1.41-1.44 when the program's memory landed slow.
// Pooled over three programs with the slowed rounds left out, it reads
// 1.22-1.25 sound, quiet or beside a build on the other processors, and
// 1.52-1.69 dearer; the goal sits between.
constexpr double Fill_Vs_Model_Goal = 1.4, Memory_Vs_Model_Goal = 1.3;
constexpr double Fill_Vs_Table_Goal = 1.22, Memory_Vs_Table_Goal = 1.1;
constexpr double Sparse_Goal = 1.1;
constexpr int Store_Programs = 3, Store_Rounds = 21;
constexpr double Slowed_Pace = 1.15;

// Blocks in use, including the large ones malloc maps on their own.
size_t Heap_In_Use() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// With KELVRA_BENCH_DEARER set, makes `buffer` hold that fraction of
// `bytes` more, written through, so that a store's measured memory is that
// much larger (see processor_time.h). Unset, it holds nothing.
void Hold_Dearer_Bytes(std::vector<char>& buffer, size_t bytes) {
  buffer.assign(size_t(double(bytes) * bench_support::Dearer_Fraction()), char(1));
}

// The string grid the program uses, not its base: its row records count.
std::unique_ptr<TBaseGrid> Make_Grid(int rows, int cols) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(cols);
  grid->SetRowCount(rows);
  return grid;
}

void Fill(TBaseGrid& grid) {
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) grid.SetCellEx(c, r, QStringLiteral("cell %1").arg(r));
}

void BM_Fill(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const size_t before = Heap_In_Use();
    auto grid = Make_Grid(Rows, Cols);
    state.ResumeTiming();
    Fill(*grid);
    state.PauseTiming();
    state.counters["bytes_per_cell"] = double(Heap_In_Use() - before) / (Rows * Cols);
    grid.reset();
    state.ResumeTiming();
  }
  state.counters["ns_per_cell"] = benchmark::Counter(double(Rows) * Cols * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Read(benchmark::State& state) {
  auto grid = Make_Grid(Rows, Cols);
  Fill(*grid);
  for (auto _ : state) {
    qsizetype total = 0;
    for (int r = 0; r < Rows; ++r)
      for (int c = 0; c < Cols; ++c) total += grid->GetCellEx(c, r).size();
    benchmark::DoNotOptimize(total);
  }
  state.counters["ns_per_cell"] = benchmark::Counter(double(Rows) * Cols * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MergeSplit(benchmark::State& state) {
  auto grid = Make_Grid(Rows, Cols);
  Fill(*grid);
  for (auto _ : state) {
    for (int b = 0; b < 10000; ++b) grid->MergeCells(1 + (b % 3) * 3, 1 + (b / 3) * 2, 3, 2);
    for (int b = 0; b < 10000; ++b) grid->SplitCells(1 + (b % 3) * 3, 1 + (b / 3) * 2);
  }
  state.counters["ns_per_block"] =
      benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeSplit)->Unit(benchmark::kMillisecond);

// Memory must follow the filled cells, not rows x columns.
bool Sparse_Check() {
  const int rows = 1000000, cols = 100, filled = 1000;
  const size_t before = Heap_In_Use();
  auto grid = Make_Grid(rows, cols);
  for (int i = 0; i < filled; ++i) grid->SetCellEx(i % cols, i * 997 % rows, QStringLiteral("x"));
  grid->SetCellEx(1, 10000000, QStringLiteral("far"));
  std::vector<char> dearer;
  Hold_Dearer_Bytes(dearer, Heap_In_Use() - before);
  const size_t used = Heap_In_Use() - before;
  const double dense = double(rows) * cols * sizeof(QString);
  std::printf("sparse grid %dx%d with %d texts: %.1f MB (one string slot per cell: %.1f MB)\n", rows, cols, filled,
              used / 1e6, dense / 1e6);
  // Against a hundredth of the string slots, so that the ratio reads in
  // whole hundredths.
  return bench_support::Report_Goal(
      "grid store: memory of a sparse 1,000,000 x 100 grid vs a hundredth of a string slot per cell (MB)", used / 1e6,
      dense / 1e8, Sparse_Goal);
}

// The least a Qt table model over one vector of texts does: a flat
// vector<QString> of rows x columns. Its owner fills it directly between
// the reset signals, as a model loaded in one go is filled (setData through
// a QVariant per cell would make the baseline three times slower).
class Minimal_Model : public QAbstractTableModel {
 public:
  Minimal_Model(int rows, int cols) : rows_(rows), cols_(cols), cells_(size_t(rows) * size_t(cols)) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return cells_[size_t(index.row()) * size_t(cols_) + size_t(index.column())];
  }
  void Begin_Fill() { beginResetModel(); }
  void Set_Text(int r, int c, const QString& text) { cells_[size_t(r) * size_t(cols_) + size_t(c)] = text; }
  void End_Fill() { endResetModel(); }

 private:
  int rows_, cols_;
  std::vector<QString> cells_;
};

// A meter list as a user loads it, column by column: numbers, names,
// readings, units, makers, serials, dates, a remark, a state, a code. Equal
// texts down a column are one shared text, as the file readers leave them.
std::vector<QString> Meter_Texts(int rows, int cols) {
  std::vector<QString> texts(size_t(rows) * size_t(cols));
  const QString units[] = {QStringLiteral("kWh"), QStringLiteral("m\u00B3"), QStringLiteral("MWh")};
  const QString makers[] = {QStringLiteral("KAM"), QStringLiteral("ELS"), QStringLiteral("SEN"), QStringLiteral("ITW")};
  const QString states[] = {QStringLiteral("OK"), QStringLiteral("Error"), QStringLiteral("No reply")};
  std::vector<QString> names(977), dates(365);
  for (int i = 0; i < 977; ++i) names[size_t(i)] = QStringLiteral("meter %1").arg(i);
  for (int i = 0; i < 365; ++i) dates[size_t(i)] = QDate(2026, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
  for (int r = 0; r < rows; ++r) {
    QString* row = &texts[size_t(r) * size_t(cols)];
    for (int c = 0; c < cols; ++c) {
      switch (c % 10) {
        case 0:
          row[c] = QString::number(r + 1);
          break;
        case 1:
          row[c] = names[size_t(r % 977)];
          break;
        case 2:
          row[c] = QString::number((r * 7919 % 1000000) * 0.25, 'f', 2);
          break;
        case 3:
          row[c] = units[r % 3];
          break;
        case 4:
          row[c] = makers[r % 4];
          break;
        case 5:
          row[c] = QString::number(10000000 + r * 37 % 89999999);
          break;
        case 6:
          row[c] = dates[size_t(r / 2740 % 365)];
          break;
        case 7:
          row[c] = r % 50 ? QString() : QStringLiteral("checked on site");
          break;
        case 8:
          row[c] = states[r % 97 ? 0 : 1 + r % 2];
          break;
        default:
          row[c] = QString::number(r % 4096);
          break;
      }
    }
  }
  return texts;
}

// The sizes of one round's stores, heap and mapped blocks counted alike:
// all each store takes from making it on, the texts (made before) in none.
struct Store_Bytes {
  size_t grid = 0, model = 0, table = 0;
};

// 1,000,000 x 10 meter-list texts filled into the string grid (made, then
// SetCellEx for each cell), into the minimal table model (made, then each
// cell's text set) and into a std::vector<std::vector<QString>>; each fill
// includes making and freeing its store. Runs Store_Rounds rounds after one
// that warms, and writes a line per round to `out`: the grid's fill beside
// the model's, the grid's fill beside the table's (processor seconds, each
// pair's two right beside each other, the grid first in every other
// round), then the three stores' bytes.
void Store_Rounds_To(FILE* out) {
  constexpr int kRows = 1000000, kCols = 10;
  const std::vector<QString> texts = Meter_Texts(kRows, kCols);
  const auto text = [&](int r, int c) -> const QString& { return texts[size_t(r) * kCols + size_t(c)]; };
  Store_Bytes bytes;
  auto fill_grid = [&] {
    const size_t before = Heap_In_Use();
    std::unique_ptr<TZadIrururOziz> grid;
    std::vector<char> dearer;
    // KELVRA_BENCH_DEARER makes the grid's fill dearer and its store
    // hold that much more (see processor_time.h).
    bench_support::Dearer_Work([&] {
      grid = std::make_unique<TZadIrururOziz>();
      grid->SetColCount(kCols);
      grid->SetRowCount(kRows);
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) grid->SetCellEx(c, r, text(r, c));
      Hold_Dearer_Bytes(dearer, Heap_In_Use() - before);
    });
    bytes.grid = Heap_In_Use() - before;
  };
  auto fill_model = [&] {
    const size_t before = Heap_In_Use();
    auto model = std::make_unique<Minimal_Model>(kRows, kCols);
    model->Begin_Fill();
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) model->Set_Text(r, c, text(r, c));
    model->End_Fill();
    bytes.model = Heap_In_Use() - before;
  };
  auto fill_table = [&] {
    const size_t before = Heap_In_Use();
    std::vector<std::vector<QString>> table(kRows);
    for (int r = 0; r < kRows; ++r) {
      table[size_t(r)].resize(kCols);
      for (int c = 0; c < kCols; ++c) table[size_t(r)][size_t(c)] = text(r, c);
    }
    bytes.table = Heap_In_Use() - before;
  };
  const auto pair = [](bool grid_first, auto& grid, auto& baseline) {
    double g = 0, b = 0;
    if (grid_first) {
      g = bench_support::Processor_Seconds(grid);
      b = bench_support::Processor_Seconds(baseline);
    } else {
      b = bench_support::Processor_Seconds(baseline);
      g = bench_support::Processor_Seconds(grid);
    }
    return std::pair{g, b};
  };
  fill_grid();
  fill_model();
  fill_table();
  for (int round = 0; round < Store_Rounds; ++round) {
    const auto [grid_m, model] = pair(round % 2 == 0, fill_grid, fill_model);
    const auto [grid_t, table] = pair(round % 2 != 0, fill_grid, fill_table);
    std::fprintf(out, "%a %a %a %a %zu %zu %zu\n", grid_m, model, grid_t, table, bytes.grid, bytes.model,
                 bytes.table);
  }
  std::fflush(out);
}

// Runs Store_Rounds_To in Store_Programs programs of their own (this one,
// given "store-rounds" and a pipe), one after another, and holds the fill
// goals to the middle of the pairs of all their rounds that ran at full
// pace. A program's memory lands fast or slow: in one of three or four the
// grid's fill and the nested vectors' ran 1.3 times as long and the model's
// 1.15, which moved the grid over the model from 1.22 to 1.44. The nested
// vectors' fill is the same work in every round and a dearer grid leaves it
// as it was, so a round whose table fill took Slowed_Pace times the
// quickest round's or longer ran slowed and is left out.
bool Against_Plain_Stores(const char* self) {
  std::vector<std::array<double, 4>> rounds;
  Store_Bytes bytes;
  bool ok = true;
  for (int p = 0; p < Store_Programs; ++p) {
    int lines = 0;
    const bool finished = bench_support::Run_Own_Program(self, "store-rounds", true, [&](const char* line) {
      std::array<double, 4> t{};
      Store_Bytes b;
      if (std::sscanf(line, "%la %la %la %la %zu %zu %zu", &t[0], &t[1], &t[2], &t[3], &b.grid, &b.model,
                      &b.table) != 7)
        return;
      rounds.push_back(t);
      bytes = b;
      ++lines;
    });
    if (!finished || lines != Store_Rounds) {
      std::printf("the stores' program %d did not finish its %d rounds\n", p + 1, Store_Rounds);
      ok = false;
    }
  }
  std::vector<double> paces;
  for (const auto& t : rounds) paces.push_back(t[3]);
  bench_support::Round_Times against_model, against_table;
  for (size_t i : bench_support::Full_Pace_Rounds(paces, Slowed_Pace)) {
    const auto& t = rounds[i];
    against_model.a.push_back(t[0]);
    against_model.b.push_back(t[1]);
    against_table.a.push_back(t[2]);
    against_table.b.push_back(t[3]);
  }
  std::printf("grid store: %zu of %zu rounds at full pace\n", against_model.a.size(), rounds.size());
  if (against_model.a.empty()) ok = false;
  ok &= bench_support::Report_Goal("grid store: fill 1,000,000 x 10 texts vs a minimal QAbstractTableModel (s)",
                                   against_model, Fill_Vs_Model_Goal);
  ok &= bench_support::Report_Goal("grid store: memory of 1,000,000 x 10 texts vs a minimal QAbstractTableModel (MB)",
                                   bytes.grid / 1e6, bytes.model / 1e6, Memory_Vs_Model_Goal);
  ok &= bench_support::Report_Goal("grid store: fill 1,000,000 x 10 texts vs vector<vector<QString>> (s)",
                                   against_table, Fill_Vs_Table_Goal);
  ok &= bench_support::Report_Goal("grid store: memory of 1,000,000 x 10 texts vs vector<vector<QString>> (MB)",
                                   bytes.grid / 1e6, bytes.table / 1e6, Memory_Vs_Table_Goal);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const char* const self = "/proc/self/exe";
  const bool rounds_only = argc > 1 && std::strcmp(argv[1], "store-rounds") == 0;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Freed memory stays with the program, so that every round after the
  // first refills warm pages: first touches of fresh pages cost more than
  // the fill on a virtual machine, and vary with its load. The heap counts
  // come from the same bookkeeping either way.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  if (rounds_only) {
    FILE* out = argc > 2 ? fdopen(std::atoi(argv[2]), "w") : nullptr;
    if (!out) return 1;
    Store_Rounds_To(out);
    std::fclose(out);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const bool plain_ok = Against_Plain_Stores(self);
  const bool sparse_ok = Sparse_Check();
  return plain_ok && sparse_ok ? 0 : 1;
}
