// Arbitrary bytes as an Access database file, queried as the grid's database
// import queries it: tables read through the MDB Tools ODBC driver by the
// reader program (access_table_reader), the query run by SQLite, a whole
// table without it. A damaged file gives an error, never a crash here (the
// driver may crash in the reader), and whatever it yields stays within the
// size asked for, a text per field. The seeds hold fruit.mdb and copies of
// it cut short, renamed and with a damaged page map.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "grid/workbook/access_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  static const QTemporaryDir folder;
  if (!folder.isValid()) std::abort();
  // A damaged file may catch the driver in a loop: the reader program is then
  // ended by its silence limit, which here is short enough that four queries
  // over such a file stay well within the fuzzer's time-out.
  grid_database::Settings().Reader_Silence_Ms = 1000;
  grid_database::Settings().Query_Limit_Ms = 1000;
  const QString path = folder.filePath(QStringLiteral("fuzz.mdb"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  constexpr long long max_cells = 10000;
  // A condition on a table of many fields, a join, a table whose name holds
  // a quote and a semicolon, and the table of tables (dates, binary values).
  const QString queries[] = {
      QStringLiteral("SELECT * FROM Fruit WHERE Fiber > 2 ORDER BY Fruit"),
      QStringLiteral("SELECT f.Fruit, Count(*) FROM Fruit AS f JOIN Dried AS d ON d.Fruit = f.Fruit GROUP BY f.Fruit"),
      QStringLiteral("SELECT * FROM ") + grid_database::Quoted_Table(QStringLiteral("Dr;'d")),
      QStringLiteral("SELECT * FROM MSysObjects WHERE DateCreate < #1/1/2030#"),
  };
  for (const QString& sql : queries) {
    try {
      const grid_database::Query_Result result = grid_database::Run_Access_Query(path, sql, max_cells);
      const long long width = std::max<long long>(1, result.Field_Names.size());
      if ((long long)result.Value_Count() > max_cells) std::abort();
      if (result.Date_Fields.size() != size_t(result.Field_Names.size())) std::abort();
      if (result.Value_Count() % size_t(width) != 0) std::abort();
      for (const quint32 text : result.Cells)
        if (text >= size_t(result.Texts.size())) std::abort();
    } catch (const grid_database::Database_Error&) {
    }
  }
  return 0;
}
