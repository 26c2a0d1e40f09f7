// Sorts grids with QSort on a numeric column and on text columns, each
// against a baseline in the same run, and at 100,000 and 1,000,000 rows
// against itself. The data are a meter list's: readings with two decimals,
// random 8-letter words, and names that share a long prefix ("Building 7,
// meter 0123456"), so that the first characters tie and whole texts decide.
//
// The numeric baseline does the work a numeric sort cannot avoid: it reads
// the column's texts from the grid, parses them (std::from_chars), runs
// std::stable_sort over (number, row) pairs and puts a table of the rows in
// the new order. The text baselines are std::stable_sort over the same
// strings already in a vector. Against its baseline each sort may take at
// most twice the time, the sort of prefixed names 1.5 times.
//
// Growing the rows tenfold, each sort's growth is held against its
// baseline's growth over the same sizes: per round, the 1,000,000-row sort
// over its baseline, divided by the same at 100,000 rows, and the middle
// of the rounds may be at most Growth_Goal. The 100,000-row data fit the
// processor's caches where the 1,000,000-row data do not, which processor
// time does not take out: the sorts' own growth read 12.97-17.69 on sound
// trees, quiet or loaded, against a goal of 12 that had held on another
// machine. The baselines meet the same caches, so their growth cancels the
// machine's share and leaves the sort's own.
//
// Rounds alternate (the order of sizes and of grid and baseline turned round
// from one round to the next, after a round that warms everything). Every
// timing is processor time, and each goal holds the middle of its rounds'
// ratios, a round's two timings taken side by side. Every grid sort starts
// from an order another column left, which is random for its own keys. The
// caches are flushed before every timed sort, grid and baseline, at both
// sizes, so that the smaller grid does not start from data its last sort
// left cached while the larger one never fits. At 100,000 rows the grid and
// the baselines sort ten times a round and the mean counts: a timing of a
// few milliseconds slips between other programs' work far more often than
// one of half a second. KELVRA_BENCH_DEARER makes the 1,000,000-row sorts
// dearer (see processor_time.h). A missed goal makes the program exit
// with 1.
#include <QApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/cache_state.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rounds = 7;
constexpr int Small_Repeats = 10;
// The sorts' growth over their baselines' read 0.56-1.17 (middle of seven
// rounds, single rounds 0.13-3.37) beside builds at load 28 on 8
// processors. With the 1,000,000-row sorts 30 % dearer it read 0.88-1.13
// there: at that load the goal does not tell such a regression from the
// noise of the 100,000-row rounds; it holds the growth of the sort to that
// of a plain sort of the same data.
constexpr double Growth_Goal = 1.5;
constexpr int Number_Col = 1, Word_Col = 2, Name_Col = 3;

// A plain number reader: the text's characters to bytes, then
// std::from_chars (QString::toDouble would make the baseline slower).
double Parse(const QString& text) {
  char bytes[64];
  const qsizetype n = std::min<qsizetype>(text.size(), sizeof bytes);
  for (qsizetype i = 0; i < n; ++i) bytes[i] = char(text[i].unicode());
  double value = 0;
  std::from_chars(bytes, bytes + n, value);
  return value;
}

struct Sorted_Data {
  std::unique_ptr<TZadIrururOziz> grid;
  std::vector<QString> words, names;
  std::vector<std::vector<QString>> table;  // the rows, for the numeric baseline to move
};

Sorted_Data Make_Data(int rows) {
  QRandomGenerator random(42);
  Sorted_Data d;
  d.grid = std::make_unique<TZadIrururOziz>();
  TZadIrururOziz& grid = *d.grid;
  grid.SetColCount(4);
  grid.SetRowCount(rows + 1);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  d.words.resize(size_t(rows));
  d.names.resize(size_t(rows));
  d.table.resize(size_t(rows));
  for (int i = 0; i < rows; ++i) {
    const QString number = QString::number(double(random.bounded(100000000)) / 100.0, 'f', 2);
    QString word(8, QLatin1Char('a'));
    for (QChar& c : word) c = QLatin1Char(char('a' + random.bounded(26)));
    const QString name = QStringLiteral("Building %1, meter %2")
                             .arg(random.bounded(12))
                             .arg(random.bounded(10000000), 7, 10, QLatin1Char('0'));
    d.words[size_t(i)] = word;
    d.names[size_t(i)] = name;
    d.table[size_t(i)] = {number, word, name};
    grid.SetCellEx(Number_Col, i + 1, number);
    grid.SetCellEx(Word_Col, i + 1, word);
    grid.SetCellEx(Name_Col, i + 1, name);
  }
  return d;
}

// Read, parse, sort the keys, put the rows in their new order.
void Numeric_Baseline(Sorted_Data& d) {
  const int rows = int(d.table.size());
  std::vector<std::pair<double, int>> keys;
  keys.reserve(size_t(rows));
  for (int r = 1; r <= rows; ++r) keys.emplace_back(Parse(d.grid->GetGridCell(Number_Col, r)), r - 1);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::vector<QString>> moved;
  moved.reserve(size_t(rows));
  for (const auto& key : keys) moved.push_back(std::move(d.table[size_t(key.second)]));
  d.table.swap(moved);
}

template <typename F>
double Time_Copy_Sort(const std::vector<QString>& texts, F&& sort) {
  std::vector<QString> copy = texts;
  bench_support::Flush_Caches();
  return bench_support::Processor_Seconds([&] { sort(copy); });
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Sorted_Data data[2] = {Make_Data(100000), Make_Data(1000000)};
  const char* size_names[] = {"100k", "1M"};
  // Per size: a the grid, b the baseline.
  bench_support::Round_Times number[2], word[2], name[2];
  for (int round = -1; round < Rounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      const int s = round % 2 == 0 ? k : 1 - k;
      Sorted_Data& d = data[s];
      const bool grid_first = round % 2 != 0;
      double t[6];
      auto grid_sorts = [&] {
        // The smaller grid sorts ten times a round (the mean counts), so
        // that both sizes' timings span alike much of the machine's load.
        const int repeats = s == 0 ? Small_Repeats : 1;
        t[0] = t[1] = t[2] = 0;
        // KELVRA_BENCH_DEARER makes the larger sorts dearer (see
        // processor_time.h).
        const auto sort = [&](int col) {
          return bench_support::Processor_Seconds([&] {
            if (s == 1)
              bench_support::Dearer_Work([&] { d.grid->Sort(col, sdAscending); });
            else
              d.grid->Sort(col, sdAscending);
          });
        };
        for (int k = 0; k < repeats; ++k) {
          bench_support::Flush_Caches();
          t[0] += sort(Number_Col) / repeats;
          bench_support::Flush_Caches();
          t[1] += sort(Word_Col) / repeats;
          bench_support::Flush_Caches();
          t[2] += sort(Name_Col) / repeats;
        }
      };
      auto baselines = [&] {
        // As many times as the grid sorts, the mean counting: the anchors
        // of the growth goals.
        const int repeats = s == 0 ? Small_Repeats : 1;
        t[3] = t[4] = t[5] = 0;
        for (int k = 0; k < repeats; ++k) {
          bench_support::Flush_Caches();
          t[3] += bench_support::Processor_Seconds([&] { Numeric_Baseline(d); }) / repeats;
          t[4] += Time_Copy_Sort(d.words, [](auto& v) { std::stable_sort(v.begin(), v.end()); }) / repeats;
          t[5] += Time_Copy_Sort(d.names, [](auto& v) { std::stable_sort(v.begin(), v.end()); }) / repeats;
        }
      };
      if (grid_first) {
        grid_sorts();
        baselines();
      } else {
        baselines();
        grid_sorts();
      }
      if (round < 0) continue;
      number[s].a.push_back(t[0]);
      number[s].b.push_back(t[3]);
      word[s].a.push_back(t[1]);
      word[s].b.push_back(t[4]);
      name[s].a.push_back(t[2]);
      name[s].b.push_back(t[5]);
      std::printf("round %d, %s rows: numeric %.3f s (baseline %.3f s), words %.3f s (%.3f s), names %.3f s (%.3f s)\n",
                  round, size_names[s], t[0], t[3], t[1], t[4], t[2], t[5]);
    }
  }
  // The last sort must have sorted.
  bool sorted = true;
  TZadIrururOziz& large = *data[1].grid;
  for (int r = 2; r < large.RowCount(); ++r) sorted &= large.GetCellEx(Name_Col, r - 1) <= large.GetCellEx(Name_Col, r);
  if (!sorted) std::printf("the name column is not sorted\n");
  bool ok = sorted;
  ok &= bench_support::Report_Goal("QSort of 1M numeric cells vs read, from_chars, stable_sort and moving the rows",
                                   number[1], 2.0);
  ok &= bench_support::Report_Goal("QSort of 1M random words vs stable_sort of strings", word[1], 2.0);
  ok &= bench_support::Report_Goal("QSort of 1M names sharing a prefix vs stable_sort of strings", name[1], 1.5);
  // The growth from 100k to 1M rows, each size's sort over its baseline at
  // that size: the baselines grow with the machine's caches as the sorts do.
  const struct {
    const char* what;
    const bench_support::Round_Times* by_size;
  } growths[] = {{"numeric", number}, {"random words", word}, {"names sharing a prefix", name}};
  for (const auto& g : growths) {
    const bench_support::Round_Times plain{g.by_size[1].a, g.by_size[0].a};
    std::printf("QSort, %s, 1M rows / 100k rows: %.2f, baseline %.2f (middle of the rounds)\n", g.what,
                plain.Median_Ratio(), bench_support::Round_Times{g.by_size[1].b, g.by_size[0].b}.Median_Ratio());
    ok &= bench_support::Report_Goal(std::string("QSort, ") + g.what + ", growth 100k to 1M rows over its baseline's",
                                     bench_support::Anchored_Growth(g.by_size[0], g.by_size[1]), Growth_Goal);
  }
  return ok ? 0 : 1;
}
