// Sorts grids with QSort on a numeric column and on text columns, each
// against a baseline in the same run, and at 100,000 and 1,000,000 rows
// against itself. The data are a meter list's: readings with two decimals,
// random 8-letter words, and names that share a long prefix ("Building 7,
// meter 0123456"), so that the first characters tie and whole texts decide.
//
// Each sort at 1,000,000 rows is held to the plain key sort of the same
// column's texts timed right beside it (Key_Sort, below): at most
// Number_Goal, Word_Goal and Name_Goal times it. Against std::stable_sort
// over the same strings, the baseline's own time swung from 0.72 to 1.49 s
// from one run to the next, and a 30 % dearer sort read within a sound
// one's range; against reading, parsing, a stable_sort of (number, row)
// pairs and moving a table's rows, the numeric sort read 0.15-0.27 sound
// and 0.25-0.33 made 30 % dearer.
//
// Growing the rows tenfold, each sort's growth is held against the growth
// of a plain key sort of the same column's texts (Key_Sort: a key per
// text, a radix sort, ties keyed again): per round, the 1,000,000-row sort
// over its key sort, divided by the same at 100,000 rows, and the middle of
// the rounds may be at most Growth_Goal. The 100,000-row data fit the
// processor's caches where the 1,000,000-row data do not; the key sort
// meets the same caches, so its growth cancels the machine's share and
// leaves the sort's own. The stable_sort baselines, whose comparisons walk
// all of memory, grew 18 to 28 times and made a poor anchor.
//
// Every timing is processor time. Each sort is timed right after its key
// sort, so that a pair meets the same load; at 100,000 rows nine such
// pairs are taken a round, at 1,000,000 rows three, and the pair whose
// ratio is the middle counts (Middle_Pair):
// a sort of a few milliseconds slips between other programs' work far more
// often than one of a tenth of a second. The order of the sizes turns round
// from one round to the next, after a round that warms everything. Every
// grid sort starts from an order another column left, which is random for
// its own keys. The caches are flushed before every timed sort, so that
// the smaller grid does not start from data its last sort left cached while
// the larger one never fits. KELVRA_BENCH_DEARER makes the 1,000,000-row
// grid sorts dearer (see processor_time.h); every goal then fails. A missed
// goal makes the program exit with 1.
#include <malloc.h>

#include <QApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/cache_state.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rounds = 5;
// Sorts per size and round, the middle one counting (see Middle_Pair):
// a 100,000-row sort of a few milliseconds slips between other programs'
// work far more often than one of a tenth of a second.
constexpr int Repeats[2] = {9, 3};
// With freed memory kept by the program (see main), quiet, the 1,000,000-row
// sorts over their key sorts read 1.79-1.90 (numeric), 2.37-2.44 (words)
// and 0.38-0.41 (names), the growths over the key sorts' 0.92-0.98, 0.81-0.97
// and 0.74-0.76; with the 1,000,000-row sorts 30 % dearer 2.34, 3.02,
// 0.49, 1.17, 1.19 and 1.04. Each goal sits between. (Timed beside a
// numeric baseline that parsed, stable-sorted and moved a table of the
// rows, whose freed memory the key sorts then took up, the text sorts over
// their key sorts read 2.05-2.33 and 0.37-0.44 in four runs, three quiet,
// one beside CI, and the growths 0.82-1.01, 0.89-0.96 and 0.77-0.82 beside
// builds.)
constexpr double Number_Goal = 2.08, Word_Goal = 2.7, Name_Goal = 0.45;
constexpr double Growth_Goal[3] = {1.06, 1.07, 0.9};
constexpr int Number_Col = 1, Word_Col = 2, Name_Col = 3;

// A plain number reader: the text's characters to bytes, then
// std::from_chars (QString::toDouble would make the key sort slower).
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
  std::vector<QString> numbers, words, names;  // the columns' texts in the order filled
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
  d.numbers.resize(size_t(rows));
  d.words.resize(size_t(rows));
  d.names.resize(size_t(rows));
  for (int i = 0; i < rows; ++i) {
    const QString number = QString::number(double(random.bounded(100000000)) / 100.0, 'f', 2);
    QString word(8, QLatin1Char('a'));
    for (QChar& c : word) c = QLatin1Char(char('a' + random.bounded(26)));
    const QString name = QStringLiteral("Building %1, meter %2")
                             .arg(random.bounded(12))
                             .arg(random.bounded(10000000), 7, 10, QLatin1Char('0'));
    d.numbers[size_t(i)] = number;
    d.words[size_t(i)] = word;
    d.names[size_t(i)] = name;
    grid.SetCellEx(Number_Col, i + 1, number);
    grid.SetCellEx(Word_Col, i + 1, word);
    grid.SetCellEx(Name_Col, i + 1, name);
  }
  return d;
}

// The anchor of a sort's growth: a sort on 64-bit keys over the same
// column's texts, written plainly. The texts are the grid's own, shared, in
// the order they were made (the grid reads its column in memory order too).
// Each text is read once into a key (a number's bits ordered as unsigned,
// else a text's first eight characters), the keys are sorted by radix, and
// runs of texts tied on their key are keyed again on the next eight
// characters and sorted again.
// It meets the caches as the grid's sort does at both sizes, which a
// stable_sort of the strings (comparisons all over memory) does not.
struct Key_Item {
  uint64_t key;
  uint32_t row;
};

uint64_t Number_Bits(double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  return (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
}

uint64_t Text_Bits(const QString& text, qsizetype offset) {
  uint64_t key = 0;
  for (qsizetype i = offset; i < offset + 8; ++i) key = key << 8 | (i < text.size() ? uint8_t(text[i].unicode()) : 0);
  return key;
}

void Radix_Sort(std::vector<Key_Item>& items, std::vector<Key_Item>& spare) {
  spare.resize(items.size());
  for (int shift = 0; shift < 64; shift += 8) {
    size_t count[257] = {};
    for (const Key_Item& item : items) ++count[((item.key >> shift) & 255) + 1];
    for (int i = 0; i < 256; ++i) count[i + 1] += count[i];
    for (const Key_Item& item : items) spare[count[(item.key >> shift) & 255]++] = item;
    items.swap(spare);
  }
}

// Items that share their characters before `offset`.
void Order_Tied(Key_Item* begin, Key_Item* end, const std::vector<QString>& texts, qsizetype offset) {
  bool longer = false;
  for (Key_Item* item = begin; item != end; ++item) {
    item->key = Text_Bits(texts[item->row], offset);
    longer |= texts[item->row].size() > offset + 8;
  }
  std::sort(begin, end,
            [](const Key_Item& a, const Key_Item& b) { return a.key < b.key || (a.key == b.key && a.row < b.row); });
  if (!longer) return;
  for (Key_Item* run = begin; run != end;) {
    Key_Item* run_end = run + 1;
    while (run_end != end && run_end->key == run->key) ++run_end;
    if (run_end - run > 1) Order_Tied(run, run_end, texts, offset + 8);
    run = run_end;
  }
}

uint32_t Key_Sort(const std::vector<QString>& texts, bool numeric) {
  std::vector<Key_Item> items(texts.size()), spare;
  for (size_t r = 0; r < texts.size(); ++r)
    items[r] = {numeric ? Number_Bits(Parse(texts[r])) : Text_Bits(texts[r], 0), uint32_t(r)};
  Radix_Sort(items, spare);
  if (!numeric)
    for (size_t run = 0; run < items.size();) {
      size_t run_end = run + 1;
      while (run_end < items.size() && items[run_end].key == items[run].key) ++run_end;
      if (run_end - run > 1) Order_Tied(&items[run], &items[run_end], texts, 8);
      run = run_end;
    }
  return items.front().row;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Freed memory stays with the program, so that the key sort's arrays
  // (16 MB at 1M rows) refill pages touched before, as the grid's sort
  // does: mapped afresh for every sort, their page faults more than
  // doubled the key sort's time.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  Sorted_Data data[2] = {Make_Data(100000), Make_Data(1000000)};
  const char* size_names[] = {"100k", "1M"};
  const int cols[3] = {Number_Col, Word_Col, Name_Col};
  // Per column and size: a the grid sort, b its anchor (Key_Sort).
  bench_support::Round_Times anchored[3][2];
  // Per column, per round: the 1M sort over its anchor, and the middle of
  // the 100k sorts' ratios over theirs in the same round.
  bench_support::Round_Times growth[3];
  volatile uint32_t sink = 0;
  for (int round = -1; round < Rounds; ++round) {
    double ratio[2][3] = {};
    for (int k = 0; k < 2; ++k) {
      const int s = round % 2 == 0 ? k : 1 - k;
      Sorted_Data& d = data[s];
      const std::vector<QString>* texts[3] = {&d.numbers, &d.words, &d.names};
      // Per column, per repeat: (grid, anchor).
      std::vector<std::pair<double, double>> to_anchor[3];
      // The warming round sorts once at each size.
      for (int r = 0; r < (round < 0 ? 1 : Repeats[s]); ++r)
        for (int c = 0; c < 3; ++c) {
          // The grid sorts right after its anchor, so that both meet the
          // same load.
          bench_support::Flush_Caches();
          const double anchor = bench_support::Processor_Seconds([&] { sink = Key_Sort(*texts[c], c == 0); });
          bench_support::Flush_Caches();
          // KELVRA_BENCH_DEARER makes the larger sorts dearer (see
          // processor_time.h).
          const double grid = bench_support::Processor_Seconds(
              [&] { bench_support::Dearer_Work_If(s == 1, [&] { d.grid->Sort(cols[c], sdAscending); }); });
          to_anchor[c].emplace_back(grid, anchor);
        }
      double t[3][2];  // per column: the grid's seconds, the anchor's
      for (int c = 0; c < 3; ++c) {
        const auto [grid, anchor] = bench_support::Middle_Pair(to_anchor[c]);
        ratio[s][c] = grid / anchor;
        t[c][0] = grid;
        t[c][1] = anchor;
        if (round >= 0) {
          anchored[c][s].a.push_back(grid);
          anchored[c][s].b.push_back(anchor);
        }
      }
      if (round < 0) continue;
      std::printf(
          "round %d, %s rows: numeric %.4f s (anchor %.4f s), words %.4f s (anchor %.4f s), "
          "names %.4f s (anchor %.4f s)\n",
          round, size_names[s], t[0][0], t[0][1], t[1][0], t[1][1], t[2][0], t[2][1]);
    }
    if (round < 0) continue;
    for (int c = 0; c < 3; ++c) {
      growth[c].a.push_back(ratio[1][c]);
      growth[c].b.push_back(ratio[0][c]);
    }
  }
  // The last sort must have sorted.
  bool sorted = true;
  TZadIrururOziz& large_grid = *data[1].grid;
  for (int r = 2; r < large_grid.RowCount(); ++r)
    sorted &= large_grid.GetCellEx(Name_Col, r - 1) <= large_grid.GetCellEx(Name_Col, r);
  if (!sorted) std::printf("the name column is not sorted\n");
  bool ok = sorted;
  ok &= bench_support::Report_Goal("QSort of 1M numeric cells vs a key sort of the same texts", anchored[0][1],
                                   Number_Goal);
  ok &= bench_support::Report_Goal("QSort of 1M random words vs a key sort of the same texts", anchored[1][1],
                                   Word_Goal);
  ok &= bench_support::Report_Goal("QSort of 1M names sharing a prefix vs a key sort of the same texts", anchored[2][1],
                                   Name_Goal);
  // The growth from 100k to 1M rows, each size's sort over its baseline at
  // that size: the baselines grow with the machine's caches as the sorts do.
  const char* whats[] = {"numeric", "random words", "names sharing a prefix"};
  for (int c = 0; c < 3; ++c) {
    const bench_support::Round_Times plain{anchored[c][1].a, anchored[c][0].a},
        anchor{anchored[c][1].b, anchored[c][0].b};
    std::printf("QSort, %s, 1M rows / 100k rows: %.2f, anchor %.2f (middle of the rounds)\n", whats[c],
                plain.Median_Ratio(), anchor.Median_Ratio());
    ok &= bench_support::Report_Goal(std::string("QSort, ") + whats[c] + ", growth 100k to 1M rows over a key sort's",
                                     growth[c], Growth_Goal[c]);
  }
  return ok ? 0 : 1;
}
