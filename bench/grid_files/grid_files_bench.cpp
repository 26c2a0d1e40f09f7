// SaveToCSV of a 10-column meter list of 100,000 and of 1,000,000 rows
// against a plain C++ writer of the same bytes with the same durability, in
// the same run: the texts of a std::vector<std::vector<QString>> quoted
// where they hold a comma or a quote, encoded, fwrite to a temporary file,
// fsync, rename over the old file, fsync of the folder. Both are timed on
// the clock, the disk wait included (the user waits for the fsync as for
// the encoding), less the time the benchmark's thread waited for a
// processor behind other programs (see Unqueued_Clock_Seconds): a build
// beside it would add that at random, more to one side of a pair than the
// other. The saves may take at most Save_Goal_100k and Save_Goal_1M
// times the plain writer (the middle of the rounds' ratios; read 1.13-1.24
// and 0.95-1.10, idle and beside six busy loops). A round times the plain
// writer and SaveToCSV side by side (five pairs at 100,000 rows, each a
// pair of its own), their order turned round from one to the next; each
// write starts after the old file's blocks, which the save gives back on a
// thread, are given back.
// SaveToCSV's growth from 100,000 to 1,000,000 rows over the plain
// writer's (the middle of the 1,000,000-row rounds' ratios over the middle
// of the 100,000-row ones') may be at most Save_Growth_Goal: both meet the
// same disk and caches at both sizes, so the machine's share cancels.
//
// One CSV line of 16,384 fields loaded into a grid holding data against one
// of 2,048, over the growth of a plain reader splitting the same lines into
// their fields: at most Wide_Growth_Goal, the middle of the long line's
// rounds' ratios (load over plain reader) over the middle of the short
// line's. A grid widened a field at a time moves the row at every field,
// which grows with the square of the fields.
//
// Then saves a grid of 5 columns as the grid's own text file at 100,000
// and 1,000,000 rows beside an anchor writing the same bytes the plain way
// with the same durability, both into a folder in memory, in turns going
// first, both from flushed caches; the save's growth is the middle of its
// 1,000,000-row pairs' ratios over the middle of its 100,000-row pairs' (see
// bench_support::Run_Ratio_Check's `paired`), at most Save_File_Growth_Goal,
// on the clock less the waits for a processor.
//
// Last, LoadFromCSV and LoadFromFile of that grid's files at both sizes,
// each beside a plain reader of the same file (lines a block at a time,
// texts that share a repeated column's text, room for every cell made
// first as the loads make their rows first): the user's wait, on the clock
// less the waits for a processor, each timing from flushed caches into
// memory the program has touched before. A round times each size (the
// 100,000-row pair three times, one load of it being over in 50 ms), the
// sizes and the two sides taking turns in going first; the growth (middle
// of the 1,000,000-row pairs' ratios over the 100,000-row ones') may be at
// most Csv_Load_Growth_Goal and File_Load_Growth_Goal. Timed as
// registered benchmarks, in processor time, with the reader's lists grown
// by doubling, some rounds of the reader took fresh pages from the system
// and some did not, and its time swung by half.
//
// KELVRA_BENCH_DEARER makes the measured work dearer (see processor_time.h):
// SaveToCSV at both sizes, the 1,000,000-row and 16,384-field loads and the
// 1,000,000-row text-file save for the growths. Every goal then failed idle
// and beside six busy loops (the CSV load's growth once read 1.16, at its
// goal, with the machine's load above 20), and a sound LoadFromFile's
// growth read 1.23 once beside six busy loops. The program exits with 1
// when a goal is missed; it took 2 minutes idle, nearly 4 beside the busy
// loops and other engineers' builds. "saves", "wide", "save-file" or
// "loads" as its argument runs that part alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/anchored_rounds.h"
#include "support/ratio_check.h"

namespace {

constexpr int Cols = 5;

// The goals (see the top of the file), each about 1.15 times the middle of
// what sound trees gave here beside builds, with what the measured work
// made 30 % dearer (KELVRA_BENCH_DEARER=0.3) gave.
// Sound 1.04-1.29 on the clock; 1.13-1.24 less the waits for a processor,
// idle and loaded; 1.43-1.58 with the save 30 % dearer.
constexpr double Save_Goal_100k = 1.35;
// Sound 0.92-1.28 (0.95-1.10 less the waits for a processor); 1.37-1.61
// dearer, 1.43 with an fsync after every block.
constexpr double Save_Goal_1M = 1.35;
// Sound 0.67-1.01 (0.84-0.98 less the waits for a processor); 1.14-1.59
// with the 1,000,000-row save dearer. As the middles' ratio: sound 0.94
// quiet, 1.04 beside an fsync'd write loop and five busy cores (1.10 beside
// CI's tests as a round-by-round middle); dearer 1.24 and 1.12.
constexpr double Save_Growth_Goal = 1.08;
// The loads' growths over the plain readers', side by side (see the top of
// the file), on 15 December 2026, "idle" beside other engineers' builds
// (load 6-14), "loaded" with six busy loops besides (load 10-24); sound,
// then with the 1,000,000-row load 30 % dearer (KELVRA_BENCH_DEARER=0.3).
// LoadFromCSV: sound 0.96-1.04 idle, 0.95-0.98 loaded; dearer 1.24-1.47
// idle, 1.16-1.63 loaded.
constexpr double Csv_Load_Growth_Goal = 1.16;
// LoadFromFile: sound 0.98-1.12 idle, 0.83-1.08 and once 1.23 loaded;
// dearer 1.29-1.33 idle, 1.38-1.57 loaded. Beside a load above 10 the two
// still overlap: the pairs' ratios at 1,000,000 rows then spread from 0.7
// to 3, and nine of them do not settle the middle.
constexpr double File_Load_Growth_Goal = 1.16;
// SaveToFile, on the clock less the waits for a processor. Written to the
// disk, the disk's waits swung it: sound 0.53-1.17 over the sessions, dearer
// 1.19-1.42. Written to a folder in memory (see Memory_Folder), on 17
// December 2026: sound 0.99, 0.99, 1.05; dearer 1.29, 1.30.
constexpr double Save_File_Growth_Goal = 1.15;
// The text file's saves: one 100,000-row pair disturbed by another
// program's disk writes read 14 where the rest read 2-4; over 9 rounds a
// few such moved the middle.
constexpr int Registered_Rounds = 15;
// Sound 1.15-1.16 idle, 0.99-1.15 loaded; 1.41-1.53 idle, 1.54-1.57 loaded
// with the long line's load dearer. At 1.28 a dearer load of a run that read
// 0.98 sound would have passed. Over 61 rounds on 17 December 2026 (load
// about 2): sound 1.10-1.13 in five runs, dearer 1.41-1.45 in three.
constexpr double Wide_Growth_Goal = 1.24;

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

QString File_In(const QTemporaryDir& folder, const char* kind, int rows) {
  return QDir(folder.path()).filePath(QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(rows));
}

QString File_For(const char* kind, int rows) { return File_In(Folder(), kind, rows); }

// A folder in memory (tmpfs), where a durable write's flush waits for no
// disk. The text file's saves are held there: the disk's waits, the same
// on both sides of a pair, swung their growth from 0.53 to 1.17 on a sound
// tree, where a dearer save reads 1.19-1.42. Where /dev/shm cannot be had,
// the files go to the disk's folder, never to the working folder.
QTemporaryDir& Memory_Folder() {
  static QTemporaryDir folder(QStringLiteral("/dev/shm/kelvra_bench_XXXXXX"));
  return folder;
}

QString Memory_File_For(const char* kind, int rows) {
  return File_In(Memory_Folder().isValid() ? Memory_Folder() : Folder(), kind, rows);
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

// The folder's entry of a renamed file made durable, as the saves do.
void Sync_Folder_Of(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Writes the bytes `fill` gives, a block at a time, the plain way with the
// durability the grid's saves promise: a temporary file, fsync, rename over
// the old file, fsync of the folder. `fill` appends to the block and says
// whether more is to come.
template <typename Fill>
bool Plain_Durable_Write(const std::string& path, Fill&& fill) {
  const std::string temporary = path + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  std::string block;
  block.reserve(2 << 20);
  bool more = true;
  while (more) {
    more = fill(block);
    if (block.size() >= (1 << 20) || !more) {
      std::fwrite(block.data(), 1, block.size(), file);
      block.clear();
    }
  }
  const bool written = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const bool placed = std::fclose(file) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0;
  Sync_Folder_Of(path);
  return placed;
}

// Appends `text` in ANSI (every character here is in Latin-1).
void Put_Ansi(std::string& block, QStringView text) {
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    block.push_back(u <= 0xFF ? char(u) : '?');
  }
}

// The same bytes as SaveToCSV's defaults write for these texts (comma, ANSI,
// CR LF, the fixed header row included as SaveFixedCells is on by default,
// a value with a comma or a quote quoted with its quotes doubled).
bool Plain_Csv_Writer(const std::vector<std::vector<QString>>& table, const std::string& path) {
  size_t r = 0;
  return Plain_Durable_Write(path, [&](std::string& block) {
    const auto& row = table[r];
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) block.push_back(',');
      const QString& v = row[c];
      if (v.contains(u',') || v.contains(u'"')) {
        block.push_back('"');
        for (QChar ch : v) {
          if (ch == u'"') block.push_back('"');
          const char16_t u = ch.unicode();
          block.push_back(u <= 0xFF ? char(u) : '?');
        }
        block.push_back('"');
      } else {
        Put_Ansi(block, v);
      }
    }
    block += "\r\n";
    return ++r < table.size();
  });
}

QByteArray Bytes_Of(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A save of a file of 8 MB or more leaves the old file's blocks to be given
// back on a thread of its own; the next timing starts after that.
void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

// The saves are timed on the clock, the disk wait included: the user waits
// for the fsync and the rename as for the encoding. SaveToCSV against a
// plain writer of the same bytes with the same durability, at both sizes;
// KELVRA_BENCH_DEARER makes SaveToCSV dearer. The growth from 100,000 to
// 1,000,000 rows is the save's growth over the plain writer's: both meet
// the same disk and caches at both sizes. It takes the 100,000-row save
// without the dearer mark (timed inside it) and the 1,000,000-row one with it.
bool Save_Goals() {
  constexpr int Rounds = 21;
  // The 100,000-row writers take turns this many times a round, each turn a
  // pair of its own: one write of 10 MB is over in tens of milliseconds,
  // and a burst of other programs' writes (a build's objects beside it) can
  // last a whole round. As the mean of a round's turns, one such burst
  // moved the round; as single pairs, it moves only the pairs it lasted.
  constexpr int Small_Repeats = 5;
  const int sizes[] = {100000, 1000000};
  std::vector<std::vector<QString>> tables[2] = {Meter_Table(sizes[0]), Meter_Table(sizes[1])};
  const std::unique_ptr<TZadIrururOziz> grids[2] = {Grid_Of(tables[0]), Grid_Of(tables[1])};
  QString grid_files[2];
  std::string plain_files[2];
  for (int s = 0; s < 2; ++s) {
    grid_files[s] = File_For("save_csv_grid", sizes[s]);
    plain_files[s] = File_For("save_csv_plain", sizes[s]).toStdString();
  }
  bool same = true;
  // Per size, a: SaveToCSV (marked dearer), b: the plain writer; the
  // unmarked SaveToCSV of 100,000 rows for the growth.
  bench_support::Round_Times by_size[2];
  std::vector<double> small_unmarked;
  // Round -1 warms everything (and puts an old file in every place) and is
  // not counted; the sizes, and the writers, take turns in going first.
  for (int round = -1; round < Rounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      const int s = round % 2 == 0 ? k : 1 - k;
      const int repeats = s == 0 ? Small_Repeats : 1;
      for (int i = 0; i < repeats; ++i) {
        double save = 0, unmarked = 0, plain = 0;
        const auto time_save = [&] {
          save = bench_support::Unqueued_Clock_Seconds([&] {
            bench_support::Dearer_Work([&] {
              unmarked = bench_support::Unqueued_Clock_Seconds([&] { grids[s]->SaveToCSV(grid_files[s]); });
            });
          });
          Settle();
        };
        const auto time_plain = [&] {
          plain = bench_support::Unqueued_Clock_Seconds([&] { same &= Plain_Csv_Writer(tables[s], plain_files[s]); });
          Settle();
        };
        if ((round + i) % 2 == 0) {
          time_plain();
          time_save();
        } else {
          time_save();
          time_plain();
        }
        if (round < 0) continue;
        by_size[s].a.push_back(save);
        by_size[s].b.push_back(plain);
        if (s == 0) small_unmarked.push_back(unmarked);
      }
    }
  }
  for (int s = 0; s < 2; ++s)
    // Both wrote the same file.
    if (Bytes_Of(grid_files[s]) != Bytes_Of(QString::fromStdString(plain_files[s]))) {
      std::printf("SaveToCSV and the plain writer wrote different bytes at %d rows\n", sizes[s]);
      same = false;
    }
  bool ok = same;
  const double save_goal[2] = {Save_Goal_100k, Save_Goal_1M};
  for (int s = 0; s < 2; ++s)
    ok &= bench_support::Report_Goal(std::string("SaveToCSV of ") + (s ? "1M" : "100k") +
                                         " rows x 10 vs a plain writer (fwrite, fsync, rename), on the clock (s)",
                                     by_size[s], save_goal[s]);
  const bench_support::Round_Times small{small_unmarked, by_size[0].b};
  using bench_support::Middle;
  std::printf("SaveToCSV, 1M rows / 100k rows on the clock: %.2f, the plain writer's %.2f (middles of the pairs)\n",
              Middle(by_size[1].a) / Middle(small_unmarked), Middle(by_size[1].b) / Middle(by_size[0].b));
  // The middle of the 1M pairs' ratios over the middle of the 100k ones':
  // a growth taken round by round joins four timings, and beside other
  // programs' disk writes one slow fsync among them moved a round's growth
  // from 0.54 to 3.69 and the middle of the rounds past the goal.
  ok &= bench_support::Report_Growth_Goal("SaveToCSV, growth 100k to 1M rows over the plain writer's, on the clock",
                                          small, by_size[1], Save_Growth_Goal);
  return ok;
}

// ---- loads and the text file, against their own growth

constexpr int Large_Rows = 1000000;

// The texts of Filled_Grid's cells, row after row.
const std::vector<QString>& Filled_Texts(int rows) {
  static std::map<int, std::vector<QString>> tables;
  auto& texts = tables[rows];
  if (texts.empty()) {
    TZadIrururOziz& grid = Filled_Grid(rows);
    texts.reserve(size_t(rows + 1) * Cols);
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c < Cols; ++c) texts.push_back(grid.GetCellEx(c, r));
  }
  return texts;
}

// The file each load reads, saved once.
QString Saved_File(const char* kind, int rows, void (TZadIrururOziz::*save)(const QString&, bool)) {
  const QString file = File_For(kind, rows);
  if (!QFile::exists(file)) (Filled_Grid(rows).*save)(file, false);
  return file;
}

QString Csv_File(int rows) { return Saved_File("load_csv", rows, &TZadIrururOziz::SaveToCSV); }
QString Text_File(int rows) { return Saved_File("load_file", rows, &TZadIrururOziz::SaveToFile); }

// Reads `path` a block at a time and hands on its lines (without CR LF) as
// views of the decoded text: what a plain reader of these ASCII files does.
template <typename Line>
void Plain_Lines(const QString& path, Line&& line) {
  FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
  if (!file) std::abort();
  std::vector<char> block(1 << 20);
  std::string bytes;
  QString text;
  size_t got;
  while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
    bytes.append(block.data(), got);
    const size_t last = bytes.rfind('\n');
    if (last == std::string::npos) continue;
    text = QString::fromLatin1(bytes.data(), qsizetype(last + 1));
    bytes.erase(0, last + 1);
    QStringView rest(text);
    for (qsizetype end; (end = rest.indexOf(u'\n')) >= 0; rest = rest.sliced(end + 1))
      line(rest.first(end > 0 && rest[end - 1] == u'\r' ? end - 1 : end));
  }
  std::fclose(file);
}

// The texts and places a plain reader keeps: every load fills a new one,
// on the program's kept memory (see Load_Goal).
struct Plain_Cells {
  std::vector<QString> texts;
  std::vector<std::pair<int, int>> places;
};

// A text equal to the one before it in its column shares that one's
// characters, as the grid's loads keep repeated texts.
struct Shared_Columns {
  std::vector<QString> last;
  QString Share(size_t col, QStringView text) {
    if (col >= last.size()) last.resize(col + 1);
    if (last[col] != text) last[col] = text.toString();
    return last[col];
  }
};

// The fields of a CSV line, a quoted one with its quotes doubled.
void Split_Csv(QStringView line, std::vector<QString>& out, Shared_Columns& shared) {
  qsizetype i = 0;
  for (size_t col = 0;; ++col) {
    if (i < line.size() && line[i] == u'"') {
      QString field;
      for (++i; i < line.size(); ++i) {
        if (line[i] == u'"') {
          if (i + 1 < line.size() && line[i + 1] == u'"')
            ++i;
          else
            break;
        }
        field += line[i];
      }
      out.push_back(shared.Share(col, field));
      i = line.indexOf(u',', i);
    } else {
      const qsizetype comma = line.indexOf(u',', i);
      out.push_back(shared.Share(col, comma < 0 ? line.sliced(i) : line.sliced(i, comma - i)));
      i = comma;
    }
    if (i < 0) return;
    ++i;
  }
}

void BM_SaveToFile(benchmark::State& state) {
  const int rows = int(state.range(0));
  TZadIrururOziz& grid = Filled_Grid(rows);
  const QString file = Memory_File_For("save_file", rows);
  for (auto _ : state) {
    state.SetIterationTime(bench_support::Unqueued_Clock_Seconds(
        [&] { bench_support::Dearer_Work_If(rows == Large_Rows, [&] { grid.SaveToFile(file); }); }));
    state.PauseTiming();
    Settle();
    state.ResumeTiming();
  }
}

// BM_SaveToFile's anchor: the same bytes from a table of the same texts,
// written the plain way with the same durability.
void BM_SaveToFile_Plain(benchmark::State& state) {
  const int rows = int(state.range(0));
  TZadIrururOziz& grid = Filled_Grid(rows);
  const std::vector<QString>& texts = Filled_Texts(rows);
  const std::string file = Memory_File_For("save_file_plain", rows).toStdString();
  std::string head = QStringLiteral("%1,%2,%3\r\n")
                         .arg(grid.SaveColCount())
                         .arg(grid.SaveRowCount())
                         .arg(grid.SaveStartRow())
                         .toStdString();
  for (int c = grid.SaveStartCol(); c <= grid.SaveEndCol(); ++c)
    head += QStringLiteral("cw %1,%2\r\n").arg(c).arg(grid.ColWidths(c)).toStdString();
  for (auto _ : state) {
    size_t i = 0;
    bool written = false;
    state.SetIterationTime(bench_support::Unqueued_Clock_Seconds([&] {
      written = Plain_Durable_Write(file, [&](std::string& block) {
        if (i == 0) block += head;
        const int r = int(i / Cols), c = int(i % Cols);
        // The last cell closes the file even when empty.
        if (!texts[i].isEmpty() || i + 1 == texts.size()) {
          block += std::to_string(c);
          block.push_back(',');
          block += std::to_string(r);
          block.push_back(',');
          Put_Ansi(block, texts[i]);
          block += "\r\n";
        }
        return ++i < texts.size();
      });
    }));
    if (!written) state.SkipWithError("the plain writer could not write its file");
    state.PauseTiming();
    Settle();
    state.ResumeTiming();
  }
}

#define SIZES Arg(100000)->Arg(Large_Rows)->Unit(benchmark::kMillisecond)->Iterations(1)
// The writes on the clock less the waits for a processor, as the CSV saves.
BENCHMARK(BM_SaveToFile)->SIZES->UseManualTime();
BENCHMARK(BM_SaveToFile_Plain)->SIZES->UseManualTime();

// ---- the loads against plain readers

// The plain way of reading the grid's own text file: its "column,row,text"
// lines into texts and places.
void Plain_Text_File(const QString& path, Plain_Cells& cells) {
  Shared_Columns shared;
  bool header = true;
  Plain_Lines(path, [&](QStringView line) {
    // The header "C,R,S" has two commas too.
    if (std::exchange(header, false)) return;
    const qsizetype first = line.indexOf(u','), second = first < 0 ? -1 : line.indexOf(u',', first + 1);
    if (second < 0 || line.startsWith(u"cw ")) return;
    cells.places.emplace_back(line.first(first).toInt(), line.sliced(first + 1, second - first - 1).toInt());
    cells.texts.push_back(shared.Share(size_t(cells.places.back().first), line.sliced(second + 1)));
  });
}

void Plain_Csv_File(const QString& path, Plain_Cells& cells) {
  Shared_Columns shared;
  Plain_Lines(path, [&](QStringView line) { Split_Csv(line, cells.texts, shared); });
}

// One load's goals: LoadFromCSV or LoadFromFile at 100,000 and 1,000,000
// rows, each beside a plain reader of the same file (see the top of the
// file). Per round the sizes take turns in going first, and so do the load
// and the reader within a size; every timing starts from flushed caches,
// into memory the program has touched before, and is on the clock less the
// waits for a processor. KELVRA_BENCH_DEARER makes the 1,000,000-row load
// dearer.
struct Load_Kind {
  const char* name;
  QString (*file)(int rows);
  void (*load)(TZadIrururOziz& grid, const QString& file);
  void (*plain)(const QString&, Plain_Cells&);
  double growth_goal;
};

bool Load_Goal(const Load_Kind& kind) {
  constexpr int Rounds = 11;
  // The 100,000-row pair is timed this many times a round (the sums
  // count): one load of it is over in 50 milliseconds.
  constexpr int Small_Repeats = 3;
  const int sizes[] = {100000, Large_Rows};
  const QString files[] = {kind.file(sizes[0]), kind.file(sizes[1])};
  bool loaded = true;
  std::unique_ptr<TZadIrururOziz> grid;
  std::unique_ptr<Plain_Cells> cells;
  const auto load = [&](int s) {
    grid.reset();
    grid = std::make_unique<TZadIrururOziz>();
    bench_support::Flush_Caches();
    const double seconds = bench_support::Unqueued_Clock_Seconds(
        [&] { bench_support::Dearer_Work_If(s == 1, [&] { kind.load(*grid, files[s]); }); });
    loaded &= grid->RowCount() >= sizes[s];
    return seconds;
  };
  const auto plain = [&](int s) {
    cells.reset();
    cells = std::make_unique<Plain_Cells>();
    bench_support::Flush_Caches();
    // Room for every cell at once, as the loads make the grid's rows before
    // filling them: grown by doubling, the lists took fresh pages from the
    // system in some rounds and not others, and the reader's time swung by
    // half.
    const double seconds = bench_support::Unqueued_Clock_Seconds([&] {
      cells->texts.reserve(size_t(sizes[s] + 1) * Cols);
      cells->places.reserve(size_t(sizes[s] + 1) * Cols);
      kind.plain(files[s], *cells);
    });
    loaded &= cells->texts.size() == size_t(sizes[s] + 1) * Cols;
    return seconds;
  };
  // Per size, a: the load, b: the plain reader.
  const auto by_size = bench_support::Paired_Size_Rounds(Rounds, Small_Repeats, load, plain);
  grid.reset();
  cells.reset();
  if (!loaded) std::printf("%s or its plain reader lost rows\n", kind.name);
  std::printf("%s, 1M rows / 100k rows x %d: %.2f, the plain reader's %.2f; over the plain reader %.2f at 1M rows, "
              "%.2f at 100k (middles of the rounds)\n",
              kind.name, Small_Repeats, bench_support::Round_Times{by_size[1].a, by_size[0].a}.Median_Ratio(),
              bench_support::Round_Times{by_size[1].b, by_size[0].b}.Median_Ratio(), by_size[1].Median_Ratio(),
              by_size[0].Median_Ratio());
  return bench_support::Report_Paired_Growth(
             std::string(kind.name) + ", growth 100k to 1M rows over the plain reader's, side by side, on the clock",
             by_size[0], by_size[1], kind.growth_goal) &&
         loaded;
}

bool Load_Goals() {
  for (const int rows : {100000, Large_Rows}) {
    Csv_File(rows);
    Text_File(rows);
  }
  bool ok = Load_Goal({"LoadFromCSV", &Csv_File,
                       [](TZadIrururOziz& grid, const QString& file) { grid.LoadFromCSV(file); }, &Plain_Csv_File,
                       Csv_Load_Growth_Goal});
  ok &= Load_Goal({"LoadFromFile", &Text_File,
                   [](TZadIrururOziz& grid, const QString& file) { grid.LoadFromFile(file); }, &Plain_Text_File,
                   File_Load_Growth_Goal});
  return ok;
}

// ---- one wide line into a grid holding data

// A line of 16,384 fields against one of 2,048, each loaded into a new grid
// of 1,000 rows x 10 columns of data, over the growth of a plain reader
// splitting the same line into its fields (see the top of the file). A grid
// widened a field at a time moves the row at every field, which grows with
// the square of the fields.
bool Wide_Row_Goal() {
  // The whole goal takes a few seconds: with 15 rounds its middles moved
  // from run to run by a tenth (sound 1.07-1.18), as much as a third of a
  // 30 % regression.
  constexpr int Rounds = 61;
  // The short line loads this many times a round (the means count): one
  // load of it is over in half a millisecond.
  constexpr int Small_Repeats = 16;
  const int fields[] = {2048, 16384};
  QString files[2];
  for (int s = 0; s < 2; ++s) {
    QByteArray line;
    for (int f = 0; f < fields[s]; ++f) line += (f ? ",m" : "m") + QByteArray::number(f % 977) + "=2026-12-01";
    files[s] = File_For("wide_line", fields[s]);
    QFile file(files[s]);
    if (!file.open(QIODevice::WriteOnly) || file.write(line + "\r\n") != line.size() + 2) return false;
  }
  bool loaded = true;
  // KELVRA_BENCH_DEARER makes the long line's load dearer.
  auto load = [&](int s) {
    auto grid = std::make_unique<TZadIrururOziz>();
    grid->SetColCount(10);
    grid->SetRowCount(1000);
    for (int r = 0; r < 1000; ++r)
      for (int c = 0; c < 10; ++c) grid->SetCellEx(c, r, QStringLiteral("meter %1").arg(r * 10 + c));
    grid->SetLoadFirstRow(true);
    grid->SetDelimiter(u',');
    const double seconds = bench_support::Processor_Seconds(
        [&] { bench_support::Dearer_Work_If(s == 1, [&] { grid->LoadFromCSV(files[s]); }); });
    loaded &= grid->ColCount() >= fields[s];
    return seconds;
  };
  auto plain = [&](int s) {
    std::vector<QString> split;
    const double seconds = bench_support::Processor_Seconds([&] {
      Shared_Columns shared;
      Plain_Lines(files[s], [&](QStringView line) { Split_Csv(line, split, shared); });
    });
    loaded &= split.size() == size_t(fields[s]);
    return seconds;
  };
  // Per size, a: the grid's load, b: the plain reader. Both lines fit in the
  // processor's caches: a flush would cost the short line's load more than
  // its work.
  const auto by_size = bench_support::Paired_Size_Rounds(Rounds, Small_Repeats, load, plain);
  if (!loaded) std::printf("a wide line did not load into its columns\n");
  std::printf(
      "LoadFromCSV, a line of 16,384 fields / 2,048 fields: %.2f, the plain reader's %.2f (middle of the rounds)\n",
      bench_support::Round_Times{by_size[1].a, by_size[0].a}.Median_Ratio(),
      bench_support::Round_Times{by_size[1].b, by_size[0].b}.Median_Ratio());
  return bench_support::Report_Paired_Growth(
             "LoadFromCSV of a line of 2,048 to 16,384 fields, grid holding data, growth over the plain reader's",
             by_size[0], by_size[1], Wide_Growth_Goal) &&
         loaded;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Freed memory stays with the program: after the untimed rounds every
  // timing refills pages it has touched before (see Load_Goal).
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  // Without its temporary folder every file would land in the working folder.
  if (!Folder().isValid()) {
    std::printf("no temporary folder for the files: %s\n", qPrintable(Folder().errorString()));
    return 1;
  }
  // "saves", "wide", "save-file" or "loads" as the first argument runs that
  // part alone; by default all run, and the program fails when any missed a
  // goal.
  const std::string part = argc > 1 ? argv[1] : "";
  const bool all = part != "saves" && part != "wide" && part != "save-file" && part != "loads";
  const auto runs = [&](const char* name) { return all || part == name; };
  // First, while no other grid takes memory.
  const double start = bench_support::Clock_Seconds_Now();
  bool ok = true;
  if (runs("saves")) {
    ok &= Save_Goals();
    std::printf("the saves' goals took %.0f s\n", bench_support::Clock_Seconds_Now() - start);
  }
  if (runs("wide")) ok &= Wide_Row_Goal();
  if (runs("save-file")) {
    // What the registered benchmarks keep (the filled grids, their texts
    // and files) is made before any of them is timed, its place in the heap
    // taken once: made on the way, it would fall among memory the timed
    // loads free.
    for (const int rows : {100000, Large_Rows}) {
      Filled_Texts(rows);
      Csv_File(rows);
      Text_File(rows);
    }
    // The part's name is not the benchmark library's.
    int registered_argc = all ? argc : 1;
    ok &= bench_support::Run_Ratio_Check(&registered_argc, argv, "100000", "1000000", "1M rows / 100k rows",
                                         Save_File_Growth_Goal, Registered_Rounds, {},
                                         {{"BM_SaveToFile", "BM_SaveToFile_Plain"}}, true) == 0;
    // The text file's anchor wrote what the save wrote.
    for (const int rows : {100000, Large_Rows})
      if (Bytes_Of(Memory_File_For("save_file", rows)) != Bytes_Of(Memory_File_For("save_file_plain", rows))) {
        std::printf("SaveToFile and the plain writer wrote different bytes at %d rows\n", rows);
        ok = false;
      }
  }
  if (runs("loads")) ok &= Load_Goals();
  std::printf("the whole program took %.0f s\n", bench_support::Clock_Seconds_Now() - start);
  return ok ? 0 : 1;
}
