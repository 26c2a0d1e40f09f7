// Sorts a 1,000,000-row grid with QSort on a numeric column and on a text
// column, each against a baseline in the same run. The numeric baseline does
// the work a numeric sort cannot avoid: it reads the column's texts from the
// grid, parses them (std::from_chars) and runs std::stable_sort over
// (number, row) pairs. The text baseline is std::stable_sort over the same strings already in a
// vector. Rounds are interleaved and the fastest of each counts; each grid
// sort may take at most twice its baseline, else the program exits with 1.
// Every grid sort starts from an order the other column left, which is
// random for its own keys.
#include <QApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rows = 1000000;
constexpr int Rounds = 3;

template <typename F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QRandomGenerator random(42);
  std::vector<QString> texts(Rows);
  TZadIrururOziz grid;
  grid.SetColCount(3);
  grid.SetRowCount(Rows + 1);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  for (int i = 0; i < Rows; ++i) {
    const double v = double(random.bounded(100000000)) / 100.0;
    QString word(8, QLatin1Char('a'));
    for (QChar& c : word) c = QLatin1Char(char('a' + random.bounded(26)));
    texts[size_t(i)] = word;
    grid.SetCellEx(1, i + 1, QString::number(v, 'f', 2));
    grid.SetCellEx(2, i + 1, word);
  }

  double grid_number = 1e9, grid_text = 1e9, read_number = 1e9, typed_text = 1e9;
  for (int round = 0; round < Rounds; ++round) {
    std::vector<std::pair<double, int>> keys;
    read_number = std::min(read_number, Seconds([&] {
                             keys.reserve(Rows);
                             for (int r = 1; r <= Rows; ++r) keys.emplace_back(Parse(grid.GetGridCell(1, r)), r);
                             std::stable_sort(keys.begin(), keys.end(),
                                              [](const auto& a, const auto& b) { return a.first < b.first; });
                           }));
    grid_number = std::min(grid_number, Seconds([&] { grid.Sort(1, sdAscending); }));
    std::vector<QString> t = texts;
    typed_text = std::min(typed_text, Seconds([&] { std::stable_sort(t.begin(), t.end()); }));
    grid_text = std::min(grid_text, Seconds([&] { grid.Sort(2, sdAscending); }));
    std::printf("round %d: numeric %.3f s (read, parse, sort %.3f s), text %.3f s (typed %.3f s)\n", round,
                grid_number, read_number, grid_text, typed_text);
  }
  // The sorts must have sorted.
  bool sorted = true;
  for (int r = 2; r <= Rows; ++r) sorted &= grid.GetCellEx(2, r - 1) <= grid.GetCellEx(2, r);
  if (!sorted) std::printf("the text column is not sorted\n");
  bool ok = sorted;
  ok &= bench_support::Report_Goal("QSort of 1M numeric cells vs read, from_chars and stable_sort", grid_number,
                                   read_number, 2.0);
  ok &= bench_support::Report_Goal("QSort of 1M text cells vs stable_sort of strings", grid_text, typed_text, 2.0);
  return ok ? 0 : 1;
}
