#pragma once
// fruit.mdb with its table Fruit grown to any number of records, for tables
// larger than any Debian package writes: the data page of Fruit (37
// records) is repeated, the table's page map becomes one that points to a
// bitmap page naming every copy, and the last copy keeps only as many
// records as make the number asked for.
#include <QByteArray>
#include <QtEndian>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "mdb_fixture.h"

namespace mdb_fixture::grown {

constexpr int Page = 4096;

inline quint32 U32(const QByteArray& b, qsizetype at) {
  quint32 v;
  std::memcpy(&v, b.constData() + at, 4);
  return qFromLittleEndian(v);
}
inline quint16 U16(const QByteArray& b, qsizetype at) {
  quint16 v;
  std::memcpy(&v, b.constData() + at, 2);
  return qFromLittleEndian(v);
}
inline void Put32(QByteArray& b, qsizetype at, quint32 v) {
  v = qToLittleEndian(v);
  std::memcpy(b.data() + at, &v, 4);
}
inline void Put16(QByteArray& b, qsizetype at, quint16 v) {
  v = qToLittleEndian(v);
  std::memcpy(b.data() + at, &v, 2);
}

// The Access file `file` with the table whose definition is on page
// `definition` grown to the given number of records, its one data page
// repeated.
inline QByteArray Grown_Table(QByteArray file, qsizetype definition, int records) {
  const auto page = [&](qsizetype n) { return file.mid(n * Page, Page); };
  // The page map is a record whose row and page the definition names.
  QByteArray tdef = page(definition);
  if (tdef[0] != 2) throw std::runtime_error("no table definition on the page given");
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

// fruit.mdb with its table Fruit grown to the given number of records.
inline QByteArray Grown_Fruit(int records) {
  // Fruit's table definition is page 24 (its Id in the table of tables).
  const QByteArray file = Fruit_Bytes();
  if (U32(file.mid(24 * Page, Page), 16) != 37) throw std::runtime_error("fruit.mdb is not the one expected");
  return Grown_Table(file, 24, records);
}

}  // namespace mdb_fixture::grown
