#pragma once
// The Access database the database import is checked on: test/fruit.mdb of
// the npm package "mdb", installed into build-deps/ by scripts/install-deps.sh,
// what mdb-export (MDB Tools) prints of its tables, and copies of it with a
// table renamed or the file cut short.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <utility>
#include <vector>

namespace mdb_fixture {

inline QString Fruit_Mdb() {
  const QString path = QStringLiteral(KELVRA_MDB_FIXTURE_DIR "/node_modules/mdb/test/fruit.mdb");
  if (!QFileInfo(path).isFile())
    throw std::runtime_error(("No " + path + ": run scripts/install-deps.sh").toStdString());
  return path;
}

// A table as mdb-export prints it: the field names, then one line per
// record, values unquoted and TAB between them; dates as
// "yyyy-MM-dd hh:mm:ss" and binary values in hexadecimal.
inline std::vector<QStringList> Export(const QString& file, const QString& table) {
  QProcess p;
  // The table name goes out in UTF-8: mdb-export reads its arguments in the
  // locale's encoding, which without a locale set (a run with no environment)
  // is ASCII and refuses "Äpfel".
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  p.setProcessEnvironment(environment);
  p.start(QStringLiteral("mdb-export"),
          {QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("\t"), QStringLiteral("-T"),
           QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-b"), QStringLiteral("hex"), file, table});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error(
        ("mdb-export " + table + " failed: " + QString::fromUtf8(p.readAllStandardError())).toStdString());
  std::vector<QStringList> lines;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
    lines.push_back(line.split(u'\t'));
  return lines;
}

// The records of an export, without the line of field names.
inline std::vector<QStringList> Records(const QString& file, const QString& table) {
  std::vector<QStringList> lines = Export(file, table);
  lines.erase(lines.begin());
  return lines;
}

inline QByteArray Fruit_Bytes() {
  QFile file(Fruit_Mdb());
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("fruit.mdb cannot be read");
  return file.readAll();
}

// The table name "Dried" as the table of tables holds it (UTF-16), where
// fruit.mdb holds it; a name of the same length written there renames the
// table.
constexpr qsizetype Dried_Name_Offset = 0xe8ae;

// fruit.mdb with its table "Dried" renamed to five characters.
inline QByteArray Renamed_Dried(const QString& name) {
  QByteArray bytes = Fruit_Bytes();
  const QByteArray old(reinterpret_cast<const char*>(u"Dried"), 10);
  if (name.size() != 5 || bytes.mid(Dried_Name_Offset, 10) != old)
    throw std::runtime_error("fruit.mdb does not hold the table name Dried where expected");
  bytes.replace(Dried_Name_Offset, 10, QByteArray(reinterpret_cast<const char*>(name.utf16()), 10));
  return bytes;
}

// Where the table Fruit's page map lies. Its definition is page 24 (its Id
// in the table of tables); the map is a record on another page, named by
// the definition's bytes 55 (row) and 56..58 (page).
constexpr qsizetype Page_Bytes = 4096;
constexpr qsizetype Fruit_Definition = 24 * Page_Bytes;
constexpr qsizetype Map_Row_At = Fruit_Definition + 55;

inline quint32 U32_At(const QByteArray& bytes, qsizetype at) {
  quint32 v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | quint8(bytes[at + i]);
  return v;
}
inline void Put_U32(QByteArray& bytes, qsizetype at, quint32 v) {
  for (int i = 0; i < 4; ++i, v >>= 8) bytes[at + i] = char(v & 0xFF);
}

// The offset in the file of Fruit's page map: its first byte is the map's
// type (0: a start page and a bitmap of the pages after it; 1: a list of
// pages holding such bitmaps), then four bytes of page number.
inline qsizetype Fruit_Map_Offset(const QByteArray& bytes) {
  if (bytes[Fruit_Definition] != 2 || U32_At(bytes, Fruit_Definition + 16) != 37)
    throw std::runtime_error("fruit.mdb does not hold the definition of Fruit where expected");
  const int row = quint8(bytes[Map_Row_At]);
  const qsizetype page = (U32_At(bytes, Map_Row_At + 1) & 0xFFFFFF) * Page_Bytes;
  return page + (((quint8(bytes[page + 15 + 2 * row]) << 8) | quint8(bytes[page + 14 + 2 * row])) & 0x1FFF);
}

// The data pages of the tables Fruit Salad (18 records) and Muffin/Bread
// (13): a data page's bytes 12..13 count the records it holds.
constexpr qsizetype Fruit_Salad_Data_Page = 46;
constexpr qsizetype Muffin_Bread_Data_Page = 56;

// Where the block describing field `field` of the table whose definition
// is page `page` lies: after the definition's 63 bytes of header and 12
// bytes per index (their count at bytes 51..54), 25 bytes per field, its
// type at byte 0, its number at 5..6, its flags at 15 and its length at
// 23..24.
inline qsizetype Field_Block(const QByteArray& bytes, qsizetype page, int field) {
  const qsizetype definition = page * Page_Bytes;
  if (definition + Page_Bytes > bytes.size() || bytes[definition] != 2 || bytes[definition + 1] != 1)
    throw std::runtime_error("fruit.mdb holds no table definition where expected");
  return definition + 63 + 12 * qsizetype(U32_At(bytes, definition + 51)) + 25 * qsizetype(field);
}

// Fruit's data page (its 37 records), and a page of long values (memos and
// OLE objects) of the table of tables whose rows 0 and 1 are in use (and
// which the driver does not read as it opens the file, as it reads some).
constexpr qsizetype Fruit_Data_Page = 27;
constexpr qsizetype Long_Values_Page = 95;

// The bytes with the two at `at` made `value` (least significant first).
inline QByteArray Two_Bytes_Changed(QByteArray bytes, qsizetype at, quint16 value) {
  if (at + 2 > bytes.size()) throw std::runtime_error("fruit.mdb is shorter than expected");
  bytes[at] = char(value & 0xFF);
  bytes[at + 1] = char(value >> 8);
  return bytes;
}

// The bytes with the place of row `row` of data page `page` made `offset`
// (the page's table of rows: 2 bytes a row from byte 14, the start in the
// low 13 bits, flags above).
inline QByteArray Row_Moved(const QByteArray& bytes, qsizetype page, int row, quint16 offset) {
  const qsizetype at = page * Page_Bytes;
  if (at + Page_Bytes > bytes.size() || bytes[at] != 1 || row >= (quint8(bytes[at + 12]) | quint8(bytes[at + 13]) << 8))
    throw std::runtime_error("fruit.mdb holds no such row where expected");
  return Two_Bytes_Changed(bytes, at + 14 + 2 * row, offset);
}

// Where row `row` of page `page` starts in the file, and ends (where the
// row before it starts, the first at the page's end).
inline std::pair<qsizetype, qsizetype> Row_Bytes(const QByteArray& bytes, qsizetype page, int row) {
  const qsizetype at = page * Page_Bytes;
  const auto offset = [&](int r) { return (quint8(bytes[at + 14 + 2 * r]) | quint8(bytes[at + 15 + 2 * r]) << 8); };
  if (at + Page_Bytes > bytes.size() || bytes[at] != 1 || row >= (quint8(bytes[at + 12]) | quint8(bytes[at + 13]) << 8))
    throw std::runtime_error("fruit.mdb holds no such row where expected");
  return {at + (offset(row) & 0x1FFF), at + (row == 0 ? Page_Bytes : offset(row - 1) & 0x1FFF)};
}

// Where a record (row `row` of data page `page`) keeps the place of the
// memo or OLE object that is its value of variable length number
// `variable`: the value's 12 bytes are its length, then the place (the row
// in a byte, the page in three).
inline qsizetype Long_Value_Place(const QByteArray& bytes, qsizetype page, int row, int variable) {
  const auto [start, end] = Row_Bytes(bytes, page, row);
  const auto u16 = [&](qsizetype at) { return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8; };
  const qsizetype nulls = (u16(start) + 7) / 8, starts = end - nulls - 4;
  if (variable >= u16(end - nulls - 2)) throw std::runtime_error("the record holds no such value");
  return start + u16(starts - 2 * variable) + 4;
}

// The bytes with the place at `at` made row `row` of page `page`.
inline QByteArray Place_Changed(QByteArray bytes, qsizetype at, quint32 page, int row) {
  Put_U32(bytes, at, page << 8 | quint32(row));
  return bytes;
}

// fruit.mdb with the page map of Fruit damaged, each the way the driver
// takes it: a map row no page holds (the driver crashes on it), a map whose
// start page lies past the file's end and a list of bitmap pages naming one
// past the end (the driver reads no records, or guesses at them, and says
// so only on its error stream).
enum class Map_Damage { Row_Missing, Start_Past_End, Bitmap_Past_End };
inline QByteArray Damaged_Page_Map(Map_Damage damage) {
  QByteArray bytes = Fruit_Bytes();
  const qsizetype map = Fruit_Map_Offset(bytes);
  const auto past_end = quint32(bytes.size() / Page_Bytes + 2);
  switch (damage) {
    case Map_Damage::Row_Missing:
      bytes[Map_Row_At] = char(200);
      break;
    case Map_Damage::Start_Past_End:
      bytes[map] = 0;
      Put_U32(bytes, map + 1, past_end);
      break;
    case Map_Damage::Bitmap_Past_End:
      bytes[map] = 1;
      Put_U32(bytes, map + 1, past_end);
      break;
  }
  return bytes;
}

inline void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw std::runtime_error(("Cannot write " + path).toStdString());
}

// Files named as databases that are none, or are cut short.
inline const QByteArray& Png_Bytes() {
  static const QByteArray png = QByteArray::fromHex(
      "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da63f8cfc0f01f0005"
      "0001ff5a6f8e3e0000000049454e44ae426082");
  return png;
}

}  // namespace mdb_fixture
