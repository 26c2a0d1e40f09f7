// Tables whose every field is of fixed length, their last value of each
// type and size: their records keep no count of values of variable length
// and no starts, so nothing of the last value may be read as such. Each
// reads as mdb-export (MDB Tools, the format's own reader) reads the same
// copy, through both ways a table is read.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>

#include "grid/workbook/access_database.h"
#include "mdb_fixed_only.h"
#include "mdb_fixture.h"

using namespace grid_database;
using mdb_fixture::fixed_only::Fixed_Field;
using mdb_fixture::fixed_only::Little_Endian;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

constexpr long long Any_Size = 1'000'000;
constexpr qsizetype Dried_Definition = 57, Fruit_Definition = 24;

QByteArray Double_Bytes(double value) {
  quint64 bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return Little_Endian(qint64(bits), 8);
}

Fixed_Field Field(int type, int length, std::function<qint64(int)> value) {
  return {type, length, [length, value](int index) { return Little_Endian(value(index), length); }};
}

Fixed_Field Real(int type, std::function<double(int)> value) {
  return {type, 8, [value](int index) { return Double_Bytes(value(index)); }};
}

}  // namespace

TEST(AccessFixedFields, TablesOfFixedFieldsReadAsMdbExportReadsThem) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    Fixed_Field field;  // of type 2 Byte, 3 Integer, 4 Long Integer, 7 Double, 8 Date/Time
  } rows[] = {
      {"byte_index", Field(2, 1, [](int i) { return i; })},
      {"byte_high", Field(2, 1, [](int i) { return 255 - i; })},
      {"integer_small", Field(3, 2, [](int i) { return i % 3; })},
      {"integer_negative", Field(3, 2, [](int i) { return -1 - i; })},
      {"long_negative", Field(4, 4, [](int i) { return -i; })},
      {"long_255", Field(4, 4, [](int i) { return 255 - (i % 2); })},
      // Small doubles end in their exponent; the smallest ones in zeros.
      {"double_small", Real(7, [](int i) { return i / 4.0; })},
      // (Not -0: SQLite keeps no negative zero.)
      {"double_negative", Real(7, [](int i) { return -0.5 * (i + 1); })},
      {"double_tiny", Field(7, 8, [](int i) { return i; })},
      {"double_fractions", Real(7, [](int i) {
         const double values[] = {1.0 / 3, 2.0 / 3, 0.1, 0.1 + 0.2, 1e20, 1.5e-7, 123456.789, -1.0 / 3, 1e300, 5e-324, 1e16, 12345678901234567.0, 0.5, 100, 7e-5, 2.5e15};
         return values[i % 16];
       })},
      {"single_fractions", Fixed_Field{6, 4, [](int i) {
         const float values[] = {1.0f / 3, 2.0f / 3, 0.1f, 1e20f, 1.5e-7f, 123456.789f, -1.0f / 3, 1e30f, 0.5f, 100.0f, 7e-5f, 16777217.0f};
         quint32 bits = 0;
         std::memcpy(&bits, &values[i % 12], 4);
         return Little_Endian(bits, 4);
       }}},
      {"date_early", Real(8, [](int i) { return double(i); })},
      {"date_before_1900", Real(8, [](int i) { return -1.0 - i; })},
  };
  for (const auto& row : rows) {
    for (const auto& [table, definition] : {std::pair{"Dried", Dried_Definition}, {"Fruit", Fruit_Definition}}) {
      const QString name = QStringLiteral("%1_%2.mdb").arg(table, row.name);
      SCOPED_TRACE(name.toStdString());
      const QString file = dir.filePath(name);
      mdb_fixture::Write(file, mdb_fixture::fixed_only::Text_Made_Fixed(definition, 0, row.field));
      const std::vector<QStringList> exported = mdb_fixture::Records(file, table);
      ASSERT_FALSE(exported.empty());
      for (const QString& sql : {QStringLiteral("SELECT * FROM %1").arg(table),
                                 QStringLiteral("SELECT * FROM %1 WHERE 1").arg(table)}) {
        std::vector<QStringList> records;
        try {
          records = Run_Access_Query(file, sql, Any_Size).Records();
        } catch (const Database_Error& e) {
          ADD_FAILURE() << sql.toStdString() << ": " << e.what();
          continue;
        }
        EXPECT_EQ(records, exported) << sql.toStdString();
      }
    }
  }
}
