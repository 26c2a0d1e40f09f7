// Arbitrary bytes as an Access database file, queried through the MDB Tools
// ODBC driver as the grid's database import queries it: a damaged file gives
// an error with the driver's words, never a crash, and whatever it yields
// stays within the size asked for.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "grid/workbook/access_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  static const QTemporaryDir folder;
  if (!folder.isValid()) std::abort();
  const QString path = folder.filePath(QStringLiteral("fuzz.mdb"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  constexpr long long max_cells = 10000;
  for (const char* sql : {"SELECT * FROM Fruit", "SELECT * FROM Dried WHERE Fruit LIKE 'B%'"}) {
    try {
      const grid_database::Query_Result result = grid_database::Run_Access_Query(path, QString::fromLatin1(sql), max_cells);
      const long long width = std::max<long long>(1, result.Field_Names.size());
      if ((long long)result.Records.size() * width > max_cells) std::abort();
      for (const QStringList& record : result.Records)
        if (record.size() != result.Field_Names.size()) std::abort();
    } catch (const grid_database::Database_Error&) {
    }
  }
  return 0;
}
