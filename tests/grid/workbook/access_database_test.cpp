// Access databases through unixODBC and the MDB Tools ODBC driver: results
// as mdb-export prints them, the drivers' own words on
// errors, and what to install when a driver is missing.
#include "grid/workbook/access_database.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "mdb_fixture.h"

using namespace grid_database;

namespace {

constexpr long long Any_Size = 1'000'000;

std::string What(const std::function<void()>& call) {
  try {
    call();
  } catch (const Database_Error& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(AccessDatabase, TablesAndQueriesAsMdbExportPrintsThem) {
  const QString file = mdb_fixture::Fruit_Mdb();
  const std::vector<QStringList> fruit = mdb_fixture::Export(file, "Fruit");
  const Query_Result all = Run_Access_Query(file, "SELECT * FROM Fruit", Any_Size);
  EXPECT_EQ(all.Field_Names, fruit.front());
  ASSERT_EQ(all.Records.size() + 1, fruit.size());
  for (size_t i = 0; i < all.Records.size(); ++i) EXPECT_EQ(all.Records[i], fruit[i + 1]) << "record " << i;

  // A table whose name holds a blank, narrowed by a condition.
  const std::vector<QStringList> salad = mdb_fixture::Export(file, "Fruit Salad");
  const Query_Result some = Run_Access_Query(file, "SELECT * FROM [Fruit Salad] WHERE Fruit LIKE 'B%'", Any_Size);
  std::vector<QStringList> expected;
  for (size_t i = 1; i < salad.size(); ++i)
    if (salad[i][0].startsWith(u'B')) expected.push_back(salad[i]);
  EXPECT_EQ(some.Field_Names, salad.front());
  EXPECT_EQ(some.Records, expected);
  EXPECT_EQ(expected.size(), 3u);
}

TEST(AccessDatabase, FileNameWithSemicolon) {
  // The driver cuts DBQ at a ';' and knows no braces around it.
  QTemporaryDir dir;
  const QString folder = dir.filePath("a;b {c}");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString copy = folder + "/fruit.mdb";
  ASSERT_TRUE(QFile::copy(mdb_fixture::Fruit_Mdb(), copy));
  EXPECT_EQ(Run_Access_Query(copy, "SELECT * FROM Dried", Any_Size).Records.size(), 12u);
}

TEST(AccessDatabase, DriverErrorsCarryTheDriversText) {
  QTemporaryDir dir;
  const QString text_file = dir.filePath("notes.mdb");
  QFile f(text_file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database\n");
  f.close();
  const QString file = mdb_fixture::Fruit_Mdb();
  const struct {
    QString file, sql;
    std::string words;
  } cases[] = {
      {dir.filePath("missing.mdb"), "SELECT * FROM Fruit", "Unable to locate database"},
      {text_file, "SELECT * FROM Fruit", "Unable to"},
      {file, "SELECT * FROM Nothing", "Couldn't parse SQL"},
      {file, "SELEC nonsense", "Couldn't parse SQL"},
  };
  for (const auto& c : cases) {
    const std::string what = What([&] { Run_Access_Query(c.file, c.sql, Any_Size); });
    EXPECT_NE(what.find(c.words), std::string::npos) << c.sql.toStdString() << ": " << what;
  }
  EXPECT_NE(What([&] { Run_Access_Query(file, "SELECT * FROM Fruit", 10); }).find("more than the 10 values"),
            std::string::npos);
}

TEST(AccessDatabase, MissingDriverNamesWhatToInstall) {
  QTemporaryDir empty;
  const std::string what =
      What([&] { Run_Access_Query(mdb_fixture::Fruit_Mdb(), "SELECT * FROM Fruit", Any_Size, {empty.path()}); });
  EXPECT_NE(what.find("install the packages odbc-mdbtools and unixodbc"), std::string::npos) << what;
  EXPECT_TRUE(Find_Access_Driver({empty.path()}).isEmpty());
}

TEST(AccessDatabase, DriverFoundInTheFirstFolderThatHoldsIt) {
  QTemporaryDir wide_only, both, plain;
  for (const QString& path : {wide_only.filePath("libmdbodbcW.so"), both.filePath("libmdbodbcW.so"),
                              both.filePath("libmdbodbc.so"), plain.filePath("libmdbodbc.so")}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The build for 8-bit calls only: its texts are UTF-8.
  EXPECT_EQ(Find_Access_Driver({wide_only.path(), both.path(), plain.path()}), both.filePath("libmdbodbc.so"));
  EXPECT_EQ(Find_Access_Driver({plain.path(), both.path()}), plain.filePath("libmdbodbc.so"));
  EXPECT_TRUE(Find_Access_Driver({wide_only.path()}).isEmpty());
}
