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
// most twice the time, the sort of prefixed names 1.5 times; each sort's
// 1,000,000-row time may be at most 12 times its 100,000-row time.
//
// Rounds alternate (the order of sizes and of grid and baseline turned round
// from one round to the next, after a round that warms everything). Every
// timing is processor time, and each goal holds the middle of its rounds'
// ratios, a round's two timings taken side by side: beside a parallel build
// the fastest rounds on the clock came from different moments, and the
// growth of the prefixed names' sort read 10.2-17.8 from round to round
// (14.2 over the fastest) on a sound tree. As processor time, the middle of
// seven rounds held 9.9-10.5 for it on a quiet machine and 9.7-11.0 (every
// growth 8.9-11.5) beside other builds at up to seven times as many
// runnable programs as processors; with the 1,000,000-row sort 30 % dearer
// it read 12.4-15.7, quiet or loaded (11.2 once, at the heaviest load).
// Every grid sort starts from an order another column left, which is random
// for its own keys. The caches are flushed before every timed sort, grid and
// baseline, at both sizes, so that the smaller grid does not start from data
// its last sort left cached while the larger one never fits. The 100,000-row grid sorts ten times a
// round and the mean counts: a timing of a few milliseconds slips between
// other programs' work far more often than one of half a second. A missed
// goal makes the program exit with 1.
#include <QApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/cache_state.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rounds = 7;
constexpr int Small_Repeats = 10;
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
        for (int k = 0; k < repeats; ++k) {
          bench_support::Flush_Caches();
          t[0] += bench_support::Processor_Seconds([&] { d.grid->Sort(Number_Col, sdAscending); }) / repeats;
          bench_support::Flush_Caches();
          t[1] += bench_support::Processor_Seconds([&] { d.grid->Sort(Word_Col, sdAscending); }) / repeats;
          bench_support::Flush_Caches();
          t[2] += bench_support::Processor_Seconds([&] { d.grid->Sort(Name_Col, sdAscending); }) / repeats;
        }
      };
      auto baselines = [&] {
        bench_support::Flush_Caches();
        t[3] = bench_support::Processor_Seconds([&] { Numeric_Baseline(d); });
        t[4] = Time_Copy_Sort(d.words, [](auto& v) { std::stable_sort(v.begin(), v.end()); });
        t[5] = Time_Copy_Sort(d.names, [](auto& v) { std::stable_sort(v.begin(), v.end()); });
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
  auto growth = [](const bench_support::Round_Times* by_size) {
    return bench_support::Round_Times{by_size[1].a, by_size[0].a};
  };
  ok &= bench_support::Report_Goal("QSort, numeric, 1M rows / 100k rows", growth(number), 12.0);
  ok &= bench_support::Report_Goal("QSort, random words, 1M rows / 100k rows", growth(word), 12.0);
  ok &= bench_support::Report_Goal("QSort, names sharing a prefix, 1M rows / 100k rows", growth(name), 12.0);
  return ok ? 0 : 1;
}
