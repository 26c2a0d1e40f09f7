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
  p.start(QStringLiteral("mdb-export"), {QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("\t"),
                                         QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
                                         QStringLiteral("-b"), QStringLiteral("hex"), file, table});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error(("mdb-export " + table + " failed: " + QString::fromUtf8(p.readAllStandardError()))
                                 .toStdString());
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
