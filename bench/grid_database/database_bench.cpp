// The database import over a table of 100,000 records against mdb-export
// reading the same table into memory, in alternating rounds, each at most
// twice mdb-export's time: the whole table (read through the ODBC driver
// alone), and a query with a condition and an order (the table copied into
// SQLite and the query run there).
//
// Both are timed as processor time, user and system, of this process and
// of the processes it started and waited for: mdb-export is a program
// started for each read, and the import reads the table in a process of
// its own, forked for each read, so both include starting their process.
//
// No Debian package writes Access files, so the table is made from fruit.mdb
// (the npm package "mdb", installed by scripts/install-deps.sh): the data
// page of its table Fruit (37 records) is repeated, the table's page map
// becomes one that points to a bitmap page naming every copy, and the last
// copy keeps only as many records as make 100,000.
#include <sys/resource.h>

#include <QFile>
#include <QtEndian>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "grid/workbook/access_database.h"
#include "support/ratio_check.h"

namespace {

constexpr int Page = 4096;
constexpr int Records = 100'000;

quint32 U32(const QByteArray& b, qsizetype at) {
  quint32 v;
  std::memcpy(&v, b.constData() + at, 4);
  return qFromLittleEndian(v);
}
quint16 U16(const QByteArray& b, qsizetype at) {
  quint16 v;
  std::memcpy(&v, b.constData() + at, 2);
  return qFromLittleEndian(v);
}
void Put32(QByteArray& b, qsizetype at, quint32 v) {
  v = qToLittleEndian(v);
  std::memcpy(b.data() + at, &v, 4);
}
void Put16(QByteArray& b, qsizetype at, quint16 v) {
  v = qToLittleEndian(v);
  std::memcpy(b.data() + at, &v, 2);
}

// fruit.mdb with its table Fruit grown to the given number of records.
QByteArray Large_Fruit(int records) {
  QFile source(QStringLiteral(KELVRA_MDB_FIXTURE_DIR "/node_modules/mdb/test/fruit.mdb"));
  if (!source.open(QIODevice::ReadOnly)) throw std::runtime_error("No fruit.mdb: run scripts/install-deps.sh");
  QByteArray file = source.readAll();
  const auto page = [&](qsizetype n) { return file.mid(n * Page, Page); };
  // Fruit's table definition is page 24 (its Id in the table of tables);
  // its page map is a record whose row and page the definition names.
  const qsizetype definition = 24;
  QByteArray tdef = page(definition);
  if (tdef[0] != 2 || U32(tdef, 16) != 37) throw std::runtime_error("fruit.mdb is not the one expected");
  const qsizetype map_page = U32(tdef, 56) & 0xFFFFFF;
  const int map_row = quint8(tdef[55]);
  QByteArray maps = page(map_page);
  const int map_start = U16(maps, 14 + 2 * map_row) & 0x1FFF;
  const int map_end = map_row == 0 ? Page : U16(maps, 14 + 2 * (map_row - 1)) & 0x1FFF;
  // The data page: the one data page the definition owns.
  qsizetype data = -1;
  for (qsizetype n = 0; n < file.size() / Page; ++n)
    if (file[n * Page] == 1 && U32(page(n), 4) == definition) data = n;
  const QByteArray records_page = page(data);
  const int rows = U16(records_page, 12);
  std::vector<int> live;
  for (int r = 0; r < rows; ++r)
    if (!(U16(records_page, 14 + 2 * r) & 0xC000)) live.push_back(r);

  // The copies, then the bitmap page that names them (type 5).
  const qsizetype first = file.size() / Page;
  const int copies = (records + int(live.size()) - 1) / int(live.size());
  for (int i = 0; i < copies; ++i) {
    QByteArray copy = records_page;
    if (i == copies - 1)  // the last copy drops the records past the count
      for (int k = records - i * int(live.size()); k < int(live.size()); ++k)
        Put16(copy, 14 + 2 * live[k], U16(copy, 14 + 2 * live[k]) | 0x4000);
    file += copy;
  }
  QByteArray bitmap(Page, '\0');
  bitmap[0] = 5;
  bitmap[1] = 1;
  const auto mark = [&](qsizetype n) { bitmap[4 + n / 8] = char(bitmap[4 + n / 8] | (1 << (n % 8))); };
  for (qsizetype n = first; n < first + copies; ++n) mark(n);
  const qsizetype bitmap_page = file.size() / Page;
  file += bitmap;
  // The page map becomes a reference map (type 1): its first entry is the
  // bitmap page, which covers the first (4096 - 4) * 8 pages.
  if (map_end - map_start < 5 || bitmap_page >= (Page - 4) * 8) throw std::runtime_error("no room for the page map");
  QByteArray map(map_end - map_start, '\0');
  map[0] = 1;
  Put32(map, 1, quint32(bitmap_page));
  maps.replace(map_start, map.size(), map);
  file.replace(map_page * Page, Page, maps);
  Put32(tdef, 16, quint32(records));
  file.replace(definition * Page, Page, tdef);
  return file;
}

qsizetype Export_Into_Memory(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("mdb-export"), {path, QStringLiteral("Fruit")});
  if (!p.waitForFinished(-1) || p.exitCode() != 0) throw std::runtime_error("mdb-export failed");
  return p.readAllStandardOutput().size();
}

// Processor time so far of this process and its waited-for children.
double Processor_Seconds() {
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) + seconds(children.ru_stime);
}

template <typename F>
double Processor_Time(F&& work) {
  const double start = Processor_Seconds();
  work();
  return Processor_Seconds() - start;
}

}  // namespace

// With a file name, only writes the table's file there.
int main(int argc, char** argv) {
  QTemporaryDir dir;
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("fruit_100k.mdb"));
  {
    QFile file(path);
    const QByteArray bytes = Large_Fruit(Records);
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
  for (const auto& run : {std::pair{whole, "whole table"}, std::pair{query, "query with WHERE and ORDER BY"}}) {
    const QString& sql = run.first;
    const char* const what = run.second;
    const bench_support::Round_Times times = bench_support::Alternating_Rounds(
        [&] {
          return Processor_Time(
              [&] { sink += grid_database::Run_Access_Query(path, sql, 10'000'000).Record_Count(); });
        },
        [&] { return Processor_Time([&] { sink += size_t(Export_Into_Memory(path)); }); }, 5);
    std::printf("%s: import %.3f s, mdb-export %.3f s\n", what, times.Best_A(), times.Best_B());
    ok &= bench_support::Report_Goal(std::string(what) + " of 100,000 records, processor time / mdb-export into memory",
                                     times, 2.0);
  }
  std::printf("(%zu)\n", sink);
  return ok ? 0 : 1;
}
