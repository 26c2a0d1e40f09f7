#pragma once
// The Access database the database import is checked on: test/fruit.mdb of
// the npm package "mdb", installed into build-deps/ by scripts/install-deps.sh,
// and what mdb-export (MDB Tools) prints of its tables.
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
// record, values unquoted and TAB between them.
inline std::vector<QStringList> Export(const QString& file, const QString& table) {
  QProcess p;
  p.start(QStringLiteral("mdb-export"), {QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("\t"), file, table});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error(("mdb-export " + table + " failed: " + QString::fromUtf8(p.readAllStandardError()))
                                 .toStdString());
  std::vector<QStringList> lines;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
    lines.push_back(line.split(u'\t'));
  return lines;
}

}  // namespace mdb_fixture
