// Access databases queried in SQLite over tables read through unixODBC and
// the MDB Tools ODBC driver: results as mdb-export prints them, filtered the
// same way; Access's syntax translated or refused; clear errors for files
// that are no databases, damaged ones and bad queries; and what to install
// when a driver is missing.
#include "grid/workbook/access_database.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "grid/workbook/access_record_count.h"
#include "grid/workbook/access_table_reader.h"
#include "mdb_fixed_only.h"
#include "mdb_fixture.h"
#include "mdb_grown_table.h"
#include "support/child_report.h"
#include "support/fifo_swapper.h"
#include "support/hung_limit.h"

using namespace grid_database;

// Texts in failure messages as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVRA_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KELVRA_TEST_ASAN 1
#endif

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

using Records = std::vector<QStringList>;

// The records whose value at field kept passes the check.
Records Where(const Records& records, int field, const std::function<bool(const QString&)>& keep) {
  Records kept;
  for (const QStringList& record : records)
    if (keep(record[field])) kept.push_back(record);
  return kept;
}

// The given fields of each record.
Records Fields(const Records& records, const std::vector<int>& fields) {
  Records picked;
  for (const QStringList& record : records) {
    QStringList values;
    for (int field : fields) values << record[field];
    picked.push_back(values);
  }
  return picked;
}

}  // namespace

// Every query gives the records mdb-export prints of its tables, filtered,
// ordered, joined or summed the same way here. Conditions on the table of
// eleven fields went to the wrong field when the driver ran them.
TEST(AccessDatabase, QueriesGiveWhatMdbExportGives) {
  const QString file = mdb_fixture::Fruit_Mdb();
  const Records fruit = mdb_fixture::Records(file, "Fruit");
  const Records salad = mdb_fixture::Records(file, "Fruit Salad");
  const Records dried = mdb_fixture::Records(file, "Dried");
  const Records objects = mdb_fixture::Records(file, "MSysObjects");
  ASSERT_EQ(fruit.size(), 37u);
  const auto number = [](const QString& text) { return text.toLongLong(); };
  const auto by_number = [&](int field, bool descending) {
    Records sorted = fruit;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QStringList& a, const QStringList& b) {
      return descending ? number(a[field]) > number(b[field]) : number(a[field]) < number(b[field]);
    });
    return sorted;
  };
  const auto joined = [&] {
    Records rows;
    for (const QStringList& f : fruit)
      for (const QStringList& d : dried)
        if (f[0] == d[0]) rows.push_back({f[0], f[4]});
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  const auto totals = [&] {
    long long fat = 0, vit_c = 0;
    for (const QStringList& f : fruit) {
      fat += number(f[2]);
      vit_c = std::max(vit_c, number(f[6]));
    }
    return Records{{QString::number(fruit.size()), QString::number(fat), QString::number(vit_c)}};
  };
  const auto iif = [&] {
    Records rows;
    for (const QStringList& f : fruit) rows.push_back({f[0], number(f[1]) > 2 ? "high" : "low"});
    return rows;
  };
  const struct {
    const char* sql;
    Records expected;
  } cases[] = {
      {"SELECT * FROM Fruit", fruit},
      {"SELECT * FROM Fruit WHERE Fruit = 'Apple'", Where(fruit, 0, [](const QString& v) { return v == "Apple"; })},
      {"SELECT * FROM Fruit WHERE Fiber = 2", Where(fruit, 1, [&](const QString& v) { return number(v) == 2; })},
      {"SELECT Fruit, Fiber FROM Fruit WHERE Fiber > 2",
       Fields(Where(fruit, 1, [&](const QString& v) { return number(v) > 2; }), {0, 1})},
      {"SELECT Fruit, [Vit A] FROM Fruit WHERE [Vit A] >= 100 AND Fat = 0",
       Fields(Where(Where(fruit, 5, [&](const QString& v) { return number(v) >= 100; }), 2,
                    [&](const QString& v) { return number(v) == 0; }),
              {0, 5})},
      // Texts compare without case, as in Access; a text in double quotes.
      {"SELECT * FROM Fruit WHERE Fruit = \"avocado\"",
       Where(fruit, 0, [](const QString& v) { return v == "Avocado"; })},
      {"SELECT * FROM [Fruit Salad] WHERE Fruit LIKE 'b%'",
       Where(salad, 0, [](const QString& v) { return v.startsWith('B'); })},
      {"SELECT * FROM Fruit ORDER BY Sugar DESC", by_number(4, true)},
      {"SELECT * FROM Fruit ORDER BY [Vit C]", by_number(6, false)},
      {"SELECT f.Fruit, f.Sugar FROM Fruit AS f INNER JOIN Dried AS d ON d.Fruit = f.Fruit ORDER BY f.Fruit", joined()},
      {"SELECT Count(*), Sum(Fat), Max([Vit C]) FROM Fruit", totals()},
      {"SELECT Fruit, IIf(Fiber > 2, 'high', 'low') FROM Fruit", iif()},
      // Dates and binary values of the table of tables.
      {"SELECT * FROM MSysObjects WHERE DateCreate >= #4/27/2006 3:03:41 PM#",
       Where(objects, 4, [](const QString& v) { return v >= "2006-04-27 15:03:41"; })},
      {"SELECT * FROM MSysObjects WHERE DateUpdate > #2006-04-28#",
       Where(objects, 5, [](const QString& v) { return v > "2006-04-28"; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    const Query_Result result = Run_Access_Query(file, c.sql, Any_Size);
    EXPECT_FALSE(c.expected.empty());
    ASSERT_EQ(result.Record_Count(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(result.Records()[i], c.expected[i]) << "record " << i;
  }
}

// A query that is one whole table is answered from the driver's records
// without SQLite: it gives what the same table gives through SQLite, texts,
// numbers, dates, binary values and empty values alike.
TEST(AccessDatabase, WholeTableGivesWhatSqliteGives) {
  const QString file = mdb_fixture::Fruit_Mdb();
  for (const char* table : {"Fruit", "Fruit Salad", "Dried", "MSysObjects"}) {
    SCOPED_TRACE(table);
    const QString whole = "SELECT * FROM " + Quoted_Table(table);
    const Query_Result direct = Run_Access_Query(file, whole, Any_Size);
    const Query_Result through_sqlite = Run_Access_Query(file, whole + " WHERE 1", Any_Size);
    EXPECT_GT(direct.Record_Count(), 0u);
    EXPECT_EQ(direct.Field_Names, through_sqlite.Field_Names);
    EXPECT_EQ(direct.Date_Fields, through_sqlite.Date_Fields);
    EXPECT_EQ(direct.Records(), through_sqlite.Records());
  }
}

// A table of many records comes through whole, as mdb-export prints it:
// its records cross the reader's blocks, and values repeat down every field.
TEST(AccessDatabase, LargeTableAsMdbExportPrintsIt) {
  QTemporaryDir dir;
  const QString file = dir.filePath("grown.mdb");
  mdb_fixture::Write(file, mdb_fixture::grown::Grown_Fruit(20'000));
  const Records exported = mdb_fixture::Records(file, "Fruit");
  ASSERT_EQ(exported.size(), 20'000u);
  for (const char* sql : {"SELECT * FROM Fruit", "SELECT * FROM Fruit WHERE Fat >= 0"}) {
    SCOPED_TRACE(sql);
    const Query_Result result = Run_Access_Query(file, sql, Any_Size * 1000);
    ASSERT_EQ(result.Record_Count(), exported.size());
    const Records records = result.Records();
    for (size_t i = 0; i < records.size(); ++i) ASSERT_EQ(records[i], exported[i]) << "record " << i;
    // Values that repeat share their texts.
    EXPECT_LT(result.Texts.size(), qsizetype(result.Value_Count() / 2));
  }
}

TEST(AccessDatabase, FieldNamesAndDateFields) {
  const QString file = mdb_fixture::Fruit_Mdb();
  const Query_Result fruit = Run_Access_Query(file, "SELECT * FROM Fruit", Any_Size);
  EXPECT_EQ(fruit.Field_Names, mdb_fixture::Export(file, "Fruit").front());
  EXPECT_EQ(fruit.Date_Fields, std::vector<bool>(11, false));
  const Query_Result objects = Run_Access_Query(file, "SELECT Name, DateCreate, Owner FROM MSysObjects", Any_Size);
  EXPECT_EQ(objects.Field_Names, QStringList({"Name", "DateCreate", "Owner"}));
  EXPECT_EQ(objects.Date_Fields, std::vector<bool>({false, true, false}));
}

// Every table by its name quoted, whatever it holds: a blank, "/", a quote
// or a semicolon; and a name is never read as SQL.
TEST(AccessDatabase, TablesByTheirQuotedNames) {
  QTemporaryDir dir;
  const QString renamed = dir.filePath("renamed.mdb");
  mdb_fixture::Write(renamed, mdb_fixture::Renamed_Dried("Dr;'d"));
  const QString umlaut = dir.filePath("umlaut.mdb");
  mdb_fixture::Write(umlaut, mdb_fixture::Renamed_Dried(QString::fromUtf8("Äpfel")));
  const QString fruit = mdb_fixture::Fruit_Mdb();
  const struct {
    QString file, table;
    QString exported;  // the table mdb-export prints
  } cases[] = {
      {fruit, "Fruit", "Fruit"},
      {fruit, "Fruit Salad", "Fruit Salad"},
      {fruit, "Veggie Salad", "Veggie Salad"},
      {fruit, "Muffin/Bread", "Muffin/Bread"},
      {fruit, "[Muffin/Bread]", "Muffin/Bread"},
      {renamed, "Dr;'d", "Dr;'d"},
      // Names match without regard to case beyond ASCII too, as in Access.
      {umlaut, QString::fromUtf8("äPFEL"), QString::fromUtf8("Äpfel")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table.toStdString());
    const Query_Result result = Run_Access_Query(c.file, "SELECT * FROM " + Quoted_Table(c.table), Any_Size);
    const std::vector<QStringList> lines = mdb_fixture::Export(c.file, c.exported);
    EXPECT_EQ(result.Field_Names, lines.front());
    EXPECT_EQ(result.Records(), Records(lines.begin() + 1, lines.end()));
  }
  EXPECT_EQ(What([&] { Run_Access_Query(fruit, "SELECT * FROM " + Quoted_Table("Fruit WHERE Fiber > 2"), Any_Size); }),
            "no such table: Fruit WHERE Fiber > 2, in the query: SELECT * FROM [Fruit WHERE Fiber > 2]");
}

TEST(AccessDatabase, AccessSyntaxTranslatedOrRefused) {
  const struct {
    QString access, sqlite;
  } translated[] = {
      {"SELECT * FROM [Fruit Salad]", "SELECT * FROM \"Fruit Salad\""},
      {"SELECT [a]]b], [c\"d] FROM t", "SELECT \"a]b\", \"c\"\"d\" FROM t"},
      {"WHERE a = \"it's\" OR b = \"say \"\"hi\"\"\"", "WHERE a = 'it''s' OR b = 'say \"hi\"'"},
      {"WHERE a = '#&[x]\"'", "WHERE a = '#&[x]\"'"},
      {"WHERE d = #2006-04-27#", "WHERE d = '2006-04-27 00:00:00'"},
      {"WHERE d = #4/7/2006 3:03 pm#", "WHERE d = '2006-04-07 15:03:00'"},
      {"WHERE d = #12/31/99 12:00:01 AM#", "WHERE d = '1999-12-31 00:00:01'"},
      {"WHERE d < #1/2/29#", "WHERE d < '2029-01-02 00:00:00'"},
      {"WHERE d = #2006-04-27 15:03:41#", "WHERE d = '2006-04-27 15:03:41'"},
      {"WHERE t = #15:03#", "WHERE t = '1899-12-30 15:03:00'"},
      {"SELECT 1 -- # & [\nFROM t", "SELECT 1 -- # & [\nFROM t"},
      {"SELECT `a&b` /* & # */", "SELECT `a&b` /* & # */"},
  };
  for (const auto& c : translated) EXPECT_EQ(Sqlite_Query(c.access), c.sqlite) << c.access.toStdString();

  const QString file = mdb_fixture::Fruit_Mdb();
  const struct {
    const char* sql;
    std::string words;
  } refused[] = {
      {"SELECT Fruit & 'x' FROM Fruit", "Access's & is not available: join texts with ||"},
      {"SELECT * FROM MSysObjects WHERE DateCreate > #2006-13-01#", "The date #2006-13-01# cannot be read"},
      {"SELECT * FROM MSysObjects WHERE DateCreate > #27.4.2006#", "The date #27.4.2006# cannot be read"},
      {"SELECT * FROM MSysObjects WHERE DateCreate > #4/27/2006", "The date #4/27/2006 cannot be read"},
      {"SELECT * FROM [Fruit", "The query has an unclosed ["},
      {"SELECT Format(Fat, '0.00') FROM Fruit", "Access's Format is not available"},
  };
  for (const auto& c : refused) {
    const std::string what = What([&] { Run_Access_Query(file, c.sql, Any_Size); });
    EXPECT_NE(what.find(c.words), std::string::npos) << c.sql << ": " << what;
  }
}

TEST(AccessDatabase, FileNameWithSemicolon) {
  // The driver cuts DBQ at a ';' and knows no braces around it.
  QTemporaryDir dir;
  const QString folder = dir.filePath("a;b {c}");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString copy = folder + "/fruit.mdb";
  ASSERT_TRUE(QFile::copy(mdb_fixture::Fruit_Mdb(), copy));
  EXPECT_EQ(Run_Access_Query(copy, "SELECT * FROM Dried", Any_Size).Record_Count(), 12u);
}

TEST(AccessDatabase, ErrorsSayWhatIsWrong) {
  QTemporaryDir dir;
  const QByteArray fruit_bytes = mdb_fixture::Fruit_Bytes();
  const struct {
    const char* name;
    QByteArray bytes;
  } files[] = {
      {"notes.mdb", "not a database\n"},     {"picture.mdb", mdb_fixture::Png_Bytes()}, {"empty.mdb", ""},
      {"cut.mdb", fruit_bytes.left(111000)}, {"header.mdb", fruit_bytes.left(4096)},
  };
  for (const auto& f : files) mdb_fixture::Write(dir.filePath(f.name), f.bytes);
  const QString file = mdb_fixture::Fruit_Mdb();
  const struct {
    QString file, sql;
    std::string words;
  } cases[] = {
      {dir.filePath("missing.mdb"), "SELECT * FROM Fruit", "Unable to locate database"},
      {dir.filePath("notes.mdb"), "SELECT * FROM Fruit", "notes.mdb is not an Access database"},
      {dir.filePath("picture.mdb"), "SELECT * FROM Fruit", "picture.mdb is not an Access database"},
      {dir.filePath("empty.mdb"), "SELECT * FROM Fruit", "empty.mdb is not an Access database"},
      {dir.filePath("cut.mdb"), "SELECT * FROM Fruit",
       "cut.mdb is a damaged Access database: its size, 111000 bytes, is not a whole number of its pages of 4096 "
       "bytes"},
      {dir.filePath("header.mdb"), "SELECT * FROM Fruit", "header.mdb is a damaged Access database"},
      {file, "SELECT * FROM Vegetables", "no such table: Vegetables, in the query: SELECT * FROM Vegetables"},
      {file, "SELECT * FROM Fruit JOIN Nowhere", "no such table: Nowhere"},
      {file, "SELEC nonsense", "near \"SELEC\": syntax error, in the query: SELEC nonsense"},
      {file, "SELECT * FROM Fruit WHERE", "incomplete input, in the query: SELECT * FROM Fruit WHERE"},
      {file, "SELECT * FROM Fruit WHERE Colour = 'red'", "no such column: Colour"},
      {file, "SELECT * FROM [In Dried]", "\"In Dried\" is a query saved in the database"},
      {file, "DELETE FROM Fruit", "Only a query that reads (SELECT) runs on an Access database"},
      {file, "ATTACH DATABASE 'x.db' AS x", "Only a query that reads (SELECT) runs"},
      {file, "SELECT * FROM Fruit; SELECT * FROM Dried", "Only one query runs at a time"},
      {file, "SELECT * FROM Fruit WHERE Fat = ?", "The query asks for a parameter"},
      {file, "  ", "The query is empty"},
  };
  for (const auto& c : cases) {
    const std::string what = What([&] { Run_Access_Query(c.file, c.sql, Any_Size); });
    EXPECT_NE(what.find(c.words), std::string::npos) << c.sql.toStdString() << ": " << what;
  }
  EXPECT_NE(What([&] { Run_Access_Query(file, "SELECT * FROM Fruit", 10); }).find("more than the 10 values"),
            std::string::npos);
  // A query that fails writes no file anywhere: the folder holds what it held.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

// A FIFO put in the database file's place between the look at its kind and
// its opening made the opening wait for a writer for good. Here the file
// (cut short, so refused before the driver reads it) and a FIFO swap places
// again and again while the file is checked: each check refuses the one or
// the other, and none opens the FIFO. (A writer opening the FIFO now and
// then frees an opening that waits on it, whose empty read then said "not
// an Access database".)
TEST(AccessDatabase, FileSwappedForAFifoIsNeverOpenedAsOne) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("swapped.mdb")), spare = QFile::encodeName(dir.filePath("x"));
  mdb_fixture::Write(QFile::decodeName(path), mdb_fixture::Fruit_Bytes().left(5000));
  ASSERT_EQ(mkfifo(spare.constData(), 0600), 0);
  if (renameat2(AT_FDCWD, path.constData(), AT_FDCWD, spare.constData(), RENAME_EXCHANGE) != 0)
    GTEST_SKIP() << "the file system cannot swap two names: " << std::strerror(errno);
  // The swapping is a process of its own, ended after the checks.
  const pid_t swapper = fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (;;) {
      renameat2(AT_FDCWD, path.constData(), AT_FDCWD, spare.constData(), RENAME_EXCHANGE);
      for (const QByteArray& name : {path, spare})
        if (const int fd = open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) close(fd);
    }
  }
  int fifo_refused = 0, cut_refused = 0;
  std::string other;
  for (int i = 0; i < 20000 && other.empty(); ++i) {
    const std::string what = What([&] { Run_Access_Query(QFile::decodeName(path), "SELECT 1", Any_Size); });
    if (what.find("swapped.mdb: it is a FIFO, not a regular file") != std::string::npos)
      ++fifo_refused;
    else if (what.find("swapped.mdb is a damaged Access database: its size, 5000 bytes") != std::string::npos)
      ++cut_refused;
    else
      other = what;
  }
  kill(swapper, SIGKILL);
  waitpid(swapper, nullptr, 0);
  EXPECT_EQ(other, "");
  EXPECT_GT(fifo_refused, 0);
  EXPECT_GT(cut_refused, 0);
}

// A damaged page map made the driver crash (the driver crashed: the file
// may be damaged), or read no records (or guess at them) saying so only on
// its error stream (a damaged database), and the program goes on. Files
// cut short are refused before the driver reads them (above).
TEST(AccessDatabase, DamagedPageMapsAreDamagedDatabases) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    mdb_fixture::Map_Damage damage;
    std::string words;
  } cases[] = {
      {"row_missing.mdb", mdb_fixture::Map_Damage::Row_Missing,
       "row_missing.mdb (signal 11, Segmentation fault): the file may be damaged"},
      {"start_past_end.mdb", mdb_fixture::Map_Damage::Start_Past_End,
       "start_past_end.mdb is a damaged Access database: the database driver could not read it whole"},
      {"bitmap_past_end.mdb", mdb_fixture::Map_Damage::Bitmap_Past_End,
       "bitmap_past_end.mdb is a damaged Access database: the database driver could not read it whole"},
  };
  for (const auto& c : cases) {
    const QString file = dir.filePath(c.name);
    mdb_fixture::Write(file, mdb_fixture::Damaged_Page_Map(c.damage));
    for (const char* sql : {"SELECT * FROM Fruit", "SELECT Fruit FROM Fruit WHERE Fat > 1"}) {
      const std::string what = What([&] { Run_Access_Query(file, sql, Any_Size); });
      EXPECT_NE(what.find(c.words), std::string::npos) << what;
    }
  }
  // The other tables' maps are whole: they read as before.
  const QString file = dir.filePath("start_past_end.mdb");
  EXPECT_EQ(Run_Access_Query(file, "SELECT * FROM Dried", Any_Size).Records(),
            mdb_fixture::Records(mdb_fixture::Fruit_Mdb(), "Dried"));
}

// A damaged page can make the driver read a record more or fewer without a
// word: the number of records read is checked against the count of the
// table's own definition, the page its Id in the table of tables names,
// through both ways a table is read. Tables with the same fields ("Fruit":
// Fruit Salad, 18 records, and Dried, 12; "fruit": Veggie Salad, 4, and
// Muffin/Bread, 13) do not stand in for each other. Each damage is two
// bytes: a definition's count made another, or a data page's number of
// records cut (the driver then reads only those). The other tables of each
// copy still read whole.
TEST(AccessDatabase, RecordCountUnlikeTheTablesOwnDefinitionIsADamagedDatabase) {
  QTemporaryDir dir;
  const QString sound = mdb_fixture::Fruit_Mdb();
  const QByteArray sound_bytes = mdb_fixture::Fruit_Bytes();
  const QStringList tables = {"Fruit", "Fruit Salad", "Veggie Salad", "Muffin/Bread", "Dried"};
  std::map<QString, Records> exported;
  for (const QString& table : tables) exported[table] = mdb_fixture::Records(sound, table);
  // Every table of the sound file reads whole.
  for (const QString& table : tables)
    EXPECT_EQ(Run_Access_Query(sound, "SELECT * FROM " + Quoted_Table(table), Any_Size).Records(), exported[table])
        << table.toStdString();
  const struct {
    const char* name;
    qsizetype page;
    qsizetype offset;  // in the page
    quint16 value;     // the two bytes written there
    QString table;
    std::string words;
  } cases[] = {
      {"fruit_38.mdb", 24, 16, 38, "Fruit",
       "fruit_38.mdb is a damaged Access database: the database driver read 37 records of its table Fruit, whose "
       "definition counts 38"},
      {"dried_13.mdb", 57, 16, 13, "Dried",
       "dried_13.mdb is a damaged Access database: the database driver read 12 records of its table Dried, whose "
       "definition counts 13"},
      {"salad_cut.mdb", mdb_fixture::Fruit_Salad_Data_Page, 12, 12, "Fruit Salad",
       "salad_cut.mdb is a damaged Access database: the database driver read 12 records of its table Fruit Salad, "
       "whose definition counts 18"},
      {"muffin_cut.mdb", mdb_fixture::Muffin_Bread_Data_Page, 12, 4, "Muffin/Bread",
       "muffin_cut.mdb is a damaged Access database: the database driver read 4 records of its table Muffin/Bread, "
       "whose definition counts 13"},
  };
  for (const qsizetype page : {mdb_fixture::Fruit_Salad_Data_Page, mdb_fixture::Muffin_Bread_Data_Page})
    ASSERT_EQ(sound_bytes[page * mdb_fixture::Page_Bytes], 1) << "page " << page << " is no data page";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = dir.filePath(c.name);
    mdb_fixture::Write(
        file, mdb_fixture::Two_Bytes_Changed(sound_bytes, c.page * mdb_fixture::Page_Bytes + c.offset, c.value));
    for (const QString& sql :
         {"SELECT * FROM " + Quoted_Table(c.table), "SELECT * FROM " + Quoted_Table(c.table) + " WHERE Fruit <> ''"}) {
      const std::string what = What([&] { Run_Access_Query(file, sql, Any_Size); });
      EXPECT_NE(what.find(c.words), std::string::npos) << sql.toStdString() << ": " << what;
    }
    for (const QString& table : tables)
      if (table != c.table)
        EXPECT_EQ(Run_Access_Query(file, "SELECT * FROM " + Quoted_Table(table), Any_Size).Records(), exported[table])
            << table.toStdString();
  }
}

// Two changed bytes in the block describing a field made the driver read
// the field's bytes as another type (Fruit's names as numbers such as
// 1883373311) or shift the last fields, without a word. Each block is
// checked against its type and the others before a record is read, through
// both ways a table is read: a type of fixed length at its own length,
// texts not of length 0 and not marked as of fixed length, numbers once
// each and below the count of fields a record may hold, fixed-length fields
// on bytes of their own inside each record's fixed-length part (a Yes/No
// field takes none: MSysACEs keeps one where another field starts; Fruit
// keeps the bytes of a deleted field before Fiber). Another table of
// each copy, and every table of the sound file, Access's own included
// (which keep Long Integers among their fields of variable length), still
// read as mdb-export prints them (but MSysAccessObjects, whose field of
// type 17 the driver does not know).
TEST(AccessDatabase, DamagedFieldDescriptionIsADamagedDatabase) {
  QTemporaryDir dir;
  const QString sound = mdb_fixture::Fruit_Mdb();
  const QByteArray sound_bytes = mdb_fixture::Fruit_Bytes();
  std::map<QString, Records> exported;
  for (const char* table : {"Fruit", "Dried"}) exported[table] = mdb_fixture::Records(sound, table);
  for (const char* table : {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships", "MSysNavPaneGroupCategories",
                            "MSysNavPaneGroups", "MSysNavPaneGroupToObjects", "MSysNavPaneObjectIDs", "MSysAccessXML",
                            "Fruit", "Fruit Salad", "Veggie Salad", "Muffin/Bread", "Dried"})
    EXPECT_EQ(Run_Access_Query(sound, "SELECT * FROM " + Quoted_Table(table), Any_Size).Records(),
              mdb_fixture::Records(sound, table))
        << table;
  // Text (10) made Long Integer (4), its length 100 made 116.
  const std::vector<std::pair<int, quint8>> text_as_long = {{0, 4}, {23, 116}};
  const struct {
    const char* name;
    qsizetype page;                             // of the table's definition
    int field;                                  // whose block is changed
    std::vector<std::pair<int, quint8>> bytes;  // offset in the block, its new value
    QString table;
    std::string words;
  } cases[] = {
      {"fruit_long.mdb", 24, 0, text_as_long, "Fruit",
       "fruit_long.mdb is a damaged Access database: the definition of its table Fruit makes its field Fruit, of type "
       "4 (Long Integer), 116 bytes long instead of 4"},
      {"salad_long.mdb", 31, 0, text_as_long, "Fruit Salad",
       "the definition of its table Fruit Salad makes its field Fruit, of type 4 (Long Integer), 116 bytes long "
       "instead of 4"},
      {"veggie_long.mdb", 47, 0, text_as_long, "Veggie Salad",
       "the definition of its table Veggie Salad makes its field fruit, of type 4 (Long Integer), 116 bytes long "
       "instead of 4"},
      {"muffin_long.mdb", 53, 0, text_as_long, "Muffin/Bread",
       "the definition of its table Muffin/Bread makes its field fruit, of type 4 (Long Integer), 116 bytes long "
       "instead of 4"},
      {"dried_long.mdb", 57, 0, text_as_long, "Dried",
       "the definition of its table Dried makes its field Fruit, of type 4 (Long Integer), 116 bytes long instead of "
       "4"},
      // Vit B6 numbered 11 as Vit E is, and Vit E numbered 12.
      {"fruit_same_number.mdb",
       24,
       9,
       {{5, 11}, {6, 0}},
       "Fruit",
       "fruit_same_number.mdb is a damaged Access database: the definition of its table Fruit gives its fields Vit B6 "
       "and Vit E the same number, 11"},
      {"fruit_number_past.mdb",
       24,
       10,
       {{5, 12}, {6, 0}},
       "Fruit",
       "the definition of its table Fruit numbers its field Vit E 12, past the 12 fields its records may hold"},
      {"fruit_text_0.mdb",
       24,
       0,
       {{23, 0}, {24, 0}},
       "Fruit",
       "the definition of its table Fruit makes its field Fruit, of type 10 (Text), 0 bytes long"},
      {"fruit_long_0.mdb",
       24,
       1,
       {{23, 0}, {24, 0}},
       "Fruit",
       "the definition of its table Fruit makes its field Fiber, of type 4 (Long Integer), 0 bytes long instead of 4"},
      {"dried_fixed_text.mdb",
       57,
       0,
       {{15, 3}},
       "Dried",
       "the definition of its table Dried marks its field Fruit, of type 10 (Text), as of fixed length"},
      // Fiber's place in the fixed-length part moved onto Fat, or one byte
      // into it, or Fiber made a Double of 8 bytes: every Fiber read as
      // Fat's value (or bytes of both), as if the table were sound.
      {"fruit_fiber_on_fat.mdb",
       24,
       1,
       {{21, 8}},
       "Fruit",
       "fruit_fiber_on_fat.mdb is a damaged Access database: the definition of its table Fruit places its fields Fiber "
       "(bytes 8 to 11 of a record's fixed-length part) and Fat (bytes 8 to 11) over each other"},
      {"fruit_fiber_into_fat.mdb",
       24,
       1,
       {{21, 5}},
       "Fruit",
       "the definition of its table Fruit places its fields Fiber (bytes 5 to 8 of a record's fixed-length part) and "
       "Fat (bytes 8 to 11) over each other"},
      {"fruit_fiber_double.mdb",
       24,
       1,
       {{0, 7}, {23, 8}},
       "Fruit",
       "the definition of its table Fruit places its fields Fiber (bytes 4 to 11 of a record's fixed-length part) and "
       "Fat (bytes 8 to 11) over each other"},
      {"objects_dates_over.mdb",
       2,
       3,
       {{21, 10}},
       "MSysObjects",
       "the definition of its table MSysObjects places its fields DateCreate (bytes 10 to 17 of a record's "
       "fixed-length part) and DateUpdate (bytes 10 to 17) over each other"},
      // A fixed-length field past the fixed-length part reads the values of
      // variable length (Fiber read "Apple" as 1883373311).
      {"fruit_fiber_past.mdb",
       24,
       1,
       {{21, 44}},
       "Fruit",
       "fruit_fiber_past.mdb is a damaged Access database: its table Fruit has a record (page 27, row 4) whose "
       "fixed-length part, 44 bytes, ends before its field Fiber (bytes 44 to 47) does"},
      {"fruit_vit_e_past.mdb",
       24,
       10,
       {{21, 42}},
       "Fruit",
       "its table Fruit has a record (page 27, row 4) whose fixed-length part, 44 bytes, ends before its field Vit E "
       "(bytes 42 to 45) does"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = sound_bytes;
    const qsizetype block = mdb_fixture::Field_Block(bytes, c.page, c.field);
    for (const auto& [offset, value] : c.bytes) bytes[block + offset] = char(value);
    const QString file = dir.filePath(c.name);
    mdb_fixture::Write(file, bytes);
    for (const QString& sql :
         {"SELECT * FROM " + Quoted_Table(c.table), "SELECT * FROM " + Quoted_Table(c.table) + " WHERE 1"}) {
      const std::string what = What([&] { Run_Access_Query(file, sql, Any_Size); });
      EXPECT_NE(what.find(c.words), std::string::npos) << sql.toStdString() << ": " << what;
    }
    // Another table of the copy still reads whole.
    const QString other = c.table == "Dried" ? "Fruit" : "Dried";
    EXPECT_EQ(Run_Access_Query(file, "SELECT * FROM " + Quoted_Table(other), Any_Size).Records(), exported[other]);
  }
}

// A row's place on a page changed (two bytes of the page's table of rows)
// made rows lie over each other: a memo or OLE object of the table of
// tables read another's bytes, or lost its own, and a record of Fruit
// another's, without a word. Each page a table's records lie on, and each
// page of long values they name, is checked before a record is read,
// through both ways a table is read; another table of each copy still
// reads whole.
TEST(AccessDatabase, RowsOverEachOtherAreADamagedDatabase) {
  QTemporaryDir dir;
  const QByteArray sound_bytes = mdb_fixture::Fruit_Bytes();
  const Records dried = mdb_fixture::Records(mdb_fixture::Fruit_Mdb(), "Dried");
  const struct {
    const char* name;
    qsizetype page;
    int row;
    quint16 offset;  // the row's new place, flags in the top bits
    QString table;
    std::string words;
  } cases[] = {
      // Row 0 of long values starts where row 1 does: it reads row 1's
      // bytes before its own, and row 1 none.
      {"objects_long_values_over.mdb", mdb_fixture::Long_Values_Page, 0, 0x0152, "MSysObjects",
       "objects_long_values_over.mdb is a damaged Access database: its table MSysObjects has memos or OLE objects on "
       "page 95, whose rows 0 and 1 lie over each other"},
      // A row that starts inside the row before it reads nothing.
      {"objects_long_values_inside.mdb", mdb_fixture::Long_Values_Page, 1, 0x0924, "MSysObjects",
       "its table MSysObjects has memos or OLE objects on page 95, whose rows 0 and 1 lie over each other"},
      {"fruit_records_over.mdb", mdb_fixture::Fruit_Data_Page, 5, 0x0fc3, "Fruit",
       "fruit_records_over.mdb is a damaged Access database: its table Fruit has records on page 27, whose rows 4 and "
       "5 lie over each other"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = dir.filePath(c.name);
    mdb_fixture::Write(file, mdb_fixture::Row_Moved(sound_bytes, c.page, c.row, c.offset));
    for (const QString& sql :
         {"SELECT * FROM " + Quoted_Table(c.table), "SELECT * FROM " + Quoted_Table(c.table) + " WHERE 1"}) {
      const std::string what = What([&] { Run_Access_Query(file, sql, Any_Size); });
      EXPECT_NE(what.find(c.words), std::string::npos) << sql.toStdString() << ": " << what;
    }
    EXPECT_EQ(Run_Access_Query(file, "SELECT * FROM Dried", Any_Size).Records(), dried);
  }
}

// A table without fields of variable length keeps neither their number
// nor their starts in its records: they were read from its last
// fixed-length value's bytes, and a table whose last value was small was
// refused as damaged (Dried holding 0 at row 0, Fruit at row 4). Each
// reads as the sound file's table does, its text made the record's index,
// through both ways a table is read; the copy's other tables still read.
TEST(AccessDatabase, TableWithoutVariableLengthFieldsReads) {
  QTemporaryDir dir;
  const QString sound = mdb_fixture::Fruit_Mdb();
  const Records fruit = mdb_fixture::Records(sound, "Fruit"), dried = mdb_fixture::Records(sound, "Dried");
  const auto indexed = [](Records records) {
    for (size_t i = 0; i < records.size(); ++i) records[i][0] = QString::number(i);
    return records;
  };
  const struct {
    const char* name;
    QByteArray bytes;
    QString table;
    Records expected;
    QString other;
    Records other_expected;
  } cases[] = {
      {"dried_longs.mdb", mdb_fixture::fixed_only::Dried_Of_Longs(), "Dried", indexed(dried), "Fruit", fruit},
      {"fruit_longs.mdb", mdb_fixture::fixed_only::Fruit_Of_Longs(), "Fruit", indexed(fruit), "Dried", dried},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = dir.filePath(c.name);
    mdb_fixture::Write(file, c.bytes);
    for (const QString& sql : {"SELECT * FROM " + c.table, "SELECT * FROM " + c.table + " WHERE 1"})
      EXPECT_EQ(Run_Access_Query(file, sql, Any_Size).Records(), c.expected) << sql.toStdString();
    EXPECT_EQ(Run_Access_Query(file, "SELECT * FROM " + c.other, Any_Size).Records(), c.other_expected);
  }
}

// A memo or OLE object of the table of tables placed on the file's header
// or a data page, or a link of its chain aimed at a data page, read
// another page's bytes as the value; a chain that comes back on itself
// made the driver follow it until the reader's silence limit (60 s) and
// then "stopped answering"; a chain that ends before it holds the value's
// bytes read as the value cut short; a row's start moved one byte into the
// free space before it read as a record of empty fields (1 field counted
// as 256). Each is named at once, through both ways a table is read, and
// another table of each copy still reads whole; so is a fixed-length field
// past the fixed-length part of a table without fields of variable length.
TEST(AccessDatabase, LongValuesOutOfPlaceAndMovedRecordsAreADamagedDatabase) {
  QTemporaryDir dir;
  const QString sound = mdb_fixture::Fruit_Mdb();
  const QByteArray sound_bytes = mdb_fixture::Fruit_Bytes();
  // MSysObjects: page 14, row 41 names its LvExtra (its value of variable
  // length 10) in row 1 of page 95; row 39 its Lv (7) in a chain of rows
  // 0 of pages 77, 80 and 83. The driver reads neither as it opens the
  // file (it reads some of the others then, and refuses the file).
  const qsizetype extra = mdb_fixture::Long_Value_Place(sound_bytes, 14, 41, 10);
  const qsizetype first_link = mdb_fixture::Row_Bytes(sound_bytes, 77, 0).first;
  const qsizetype last_link = mdb_fixture::Row_Bytes(sound_bytes, 83, 0).first;
  ASSERT_EQ(mdb_fixture::U32_At(sound_bytes, extra), 95u << 8 | 1);
  ASSERT_EQ(mdb_fixture::U32_At(sound_bytes, mdb_fixture::Long_Value_Place(sound_bytes, 14, 39, 7)), 77u << 8);
  ASSERT_EQ(mdb_fixture::U32_At(sound_bytes, first_link), 80u << 8);
  ASSERT_EQ(mdb_fixture::U32_At(sound_bytes, last_link), 0u);
  QByteArray dried_field_past = mdb_fixture::fixed_only::Dried_Of_Longs();
  dried_field_past[mdb_fixture::Field_Block(dried_field_past, 57, 0) + 21] = 1;
  const QString objects = "its table MSysObjects has a record (page 14, row 41) whose memo or OLE object lies in ";
  const QString chain = "its table MSysObjects has a record (page 14, row 39) whose memo or OLE object ";
  const struct {
    const char* name;
    QByteArray bytes;
    QString table;
    QString words;
  } cases[] = {
      {"objects_on_header.mdb", mdb_fixture::Place_Changed(sound_bytes, extra, 0, 2), "MSysObjects",
       objects + "row 2 of page 0, the file's header"},
      {"objects_on_dried.mdb", mdb_fixture::Place_Changed(sound_bytes, extra, 59, 2), "MSysObjects",
       objects + "row 2 of page 59, which holds no memos or OLE objects"},
      {"objects_on_data.mdb", mdb_fixture::Place_Changed(sound_bytes, extra, 147, 2), "MSysObjects",
       objects + "row 2 of page 147, which holds no memos or OLE objects"},
      {"objects_row_past.mdb", mdb_fixture::Place_Changed(sound_bytes, extra, 95, 2), "MSysObjects",
       objects + "row 2 of page 95, which holds rows 0 to 1"},
      {"objects_past_end.mdb", mdb_fixture::Place_Changed(sound_bytes, extra, 200, 2), "MSysObjects",
       objects + "row 2 of page 200, past the file's end"},
      {"objects_link_on_dried.mdb", mdb_fixture::Place_Changed(sound_bytes, first_link, 59, 0), "MSysObjects",
       chain + "goes on from row 0 of page 77 in row 0 of page 59, which holds no memos or OLE objects"},
      {"objects_link_row_past.mdb", mdb_fixture::Place_Changed(sound_bytes, first_link, 80, 1), "MSysObjects",
       chain + "goes on from row 0 of page 77 in row 1 of page 80, which holds rows 0 to 0"},
      {"objects_chain_loop.mdb", mdb_fixture::Place_Changed(sound_bytes, last_link, 77, 0), "MSysObjects",
       chain + "is a chain of rows that comes back to row 0 of page 77: it never ends"},
      // The first link made the chain's end: the value read as its first 4072 bytes.
      {"objects_chain_cut.mdb", mdb_fixture::Place_Changed(sound_bytes, first_link, 0, 0), "MSysObjects",
       chain + "is a chain of rows that ends in row 0 of page 77 after 4072 of its 11689 bytes"},
      {"dried_row_into_free.mdb", mdb_fixture::Row_Moved(sound_bytes, 59, 11, 0x0f2f), "Dried",
       "its table Dried has a record (page 59, row 11) that counts 256 fields, where its table's records hold 1 to 1"},
      {"fruit_row_into_free.mdb", mdb_fixture::Row_Moved(sound_bytes, mdb_fixture::Fruit_Data_Page, 40, 0x06c0),
       "Fruit",
       "its table Fruit has a record (page 27, row 40) that counts 3072 fields, where its table's records hold 1 to "
       "12"},
      {"dried_longs_field_past.mdb", dried_field_past, "Dried",
       "its table Dried has a record (page 59, row 0) whose fixed-length part, 4 bytes, ends before its field Fruit "
       "(bytes 1 to 4) does"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = dir.filePath(c.name);
    mdb_fixture::Write(file, c.bytes);
    for (const QString& sql :
         {"SELECT * FROM " + Quoted_Table(c.table), "SELECT * FROM " + Quoted_Table(c.table) + " WHERE 1"}) {
      const auto start = std::chrono::steady_clock::now();
      const std::string what = What([&] { Run_Access_Query(file, sql, Any_Size); });
      EXPECT_NE(
          what.find((QFile::encodeName(file) + " is a damaged Access database: " + c.words.toUtf8()).toStdString()),
          std::string::npos)
          << sql.toStdString() << ": " << what;
      // Far below the reader's silence limit, with room for the checking build.
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << sql.toStdString();
    }
    const QString other = c.table == "Dried" ? "Fruit" : "Dried";
    EXPECT_EQ(Run_Access_Query(file, "SELECT * FROM " + other, Any_Size).Records(), mdb_fixture::Records(sound, other));
  }
}

// A file cut at the end of a page (its size a whole number of pages) reads
// each table whole as the sound file does, or says for every table alike
// that it is a damaged database: the driver's "Couldn't parse SQL" for
// Dried, after it had said it read past the file's end, was passed on as
// if the query were at fault.
TEST(AccessDatabase, FileCutAtAPageEndIsADamagedDatabaseForEveryTable) {
  QTemporaryDir dir;
  const QString sound = mdb_fixture::Fruit_Mdb();
  const QByteArray sound_bytes = mdb_fixture::Fruit_Bytes();
  const QStringList tables = {"Fruit", "Fruit Salad", "Veggie Salad", "Muffin/Bread", "Dried", "MSysObjects"};
  std::map<QString, Records> exported;
  for (const QString& table : tables) exported[table] = mdb_fixture::Records(sound, table);
  int refused = 0;
  for (const int pages : {24, 40, 50, 52, 58, 70, 100, 130}) {
    SCOPED_TRACE(pages);
    const QString file = dir.filePath(QStringLiteral("cut_%1.mdb").arg(pages));
    mdb_fixture::Write(file, sound_bytes.left(pages * mdb_fixture::Page_Bytes));
    for (const QString& table : tables)
      for (const QString& sql :
           {"SELECT * FROM " + Quoted_Table(table), "SELECT * FROM " + Quoted_Table(table) + " WHERE 1"}) {
        SCOPED_TRACE(sql.toStdString());
        std::optional<Records> records;
        const std::string what = What([&] { records = Run_Access_Query(file, sql, Any_Size).Records(); });
        if (records) {
          EXPECT_EQ(*records, exported[table]);
          continue;
        }
        ++refused;
        EXPECT_NE(what.find(QFile::encodeName(file).toStdString() + " is a damaged Access database"), std::string::npos)
            << what;
      }
  }
  EXPECT_GT(refused, 0);
}

// The count a table is checked against: its own definition's where the
// table of tables names its page; else, by its fields, only where exactly
// one definition has them.
TEST(AccessDatabase, DefinedRecordCountOfTheTablesOwnDefinition) {
  QTemporaryDir dir;
  const QString fruit = mdb_fixture::Fruit_Mdb();
  const QString jet3 = dir.filePath("jet3.mdb");
  QByteArray jet3_bytes = mdb_fixture::Fruit_Bytes();
  jet3_bytes[0x14] = 0;
  mdb_fixture::Write(jet3, jet3_bytes);
  const QStringList fruit_fields = {"Vit E", "Fruit", "Fiber",  "Fat",    "Protien", "Sugar",
                                    "Vit A", "Vit C", "Vit B1", "Vit B2", "Vit B6"};
  const qsizetype past_end = mdb_fixture::Fruit_Bytes().size() / mdb_fixture::Page_Bytes + 5;
  const struct {
    const char* what;
    QString file;
    quint32 page;
    QStringList fields;
    std::optional<quint32> count;
  } cases[] = {
      {"Fruit Salad's own page", fruit, 31, {"Fruit"}, 18},
      {"Dried's own page", fruit, 57, {"Fruit"}, 12},
      {"Muffin/Bread's own page", fruit, 53, {"fruit"}, 13},
      {"the table of tables' own page", fruit, 2, {}, 41},
      {"no page, two tables of the field Fruit", fruit, 0, {"Fruit"}, std::nullopt},
      {"no page, two tables of the field fruit", fruit, 0, {"fruit"}, std::nullopt},
      {"no page, one table of Fruit's fields", fruit, 0, fruit_fields, 37},
      {"a data page, one table of Fruit's fields", fruit, quint32(mdb_fixture::Fruit_Salad_Data_Page), fruit_fields,
       37},
      {"a data page, two tables of the field Fruit",
       fruit,
       quint32(mdb_fixture::Fruit_Salad_Data_Page),
       {"Fruit"},
       std::nullopt},
      {"a page past the end, one table", fruit, quint32(past_end), fruit_fields, 37},
      {"no page, no table of those fields", fruit, 0, {"Colour"}, std::nullopt},
      {"a Jet 3 file", jet3, 31, {"Fruit"}, std::nullopt},
      {"no file", dir.filePath("missing.mdb"), 31, {"Fruit"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Defined_Record_Count(c.file, c.page, c.fields), c.count) << c.what;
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

namespace {

// Settings changed for one test, put back after it.
struct Settings_Scope {
  Query_Settings saved = Settings();
  ~Settings_Scope() { Settings() = saved; }
};

}  // namespace

// The reader program opened the database by its name, after the file had
// been checked: a FIFO put in the file's place between the two stalled it
// until its silence limit (5 of 20 reads). Here a sound file and FIFOs swap
// places again and again (in a process of their own) while a table is
// read: each read gives the table whole, or refuses the FIFO it found at
// the check, and none waits on a FIFO.
TEST(AccessDatabase, FifoSwappedInAfterTheCheckIsNeverRead) {
  Settings_Scope scope;
  // Far beyond a read of Dried; a read stalled on a FIFO ends with it.
  Settings().Reader_Silence_Ms = 20'000;
  QTemporaryDir dir;
  const QString path = dir.filePath("swapped.mdb");
  const Records dried = mdb_fixture::Records(mdb_fixture::Fruit_Mdb(), "Dried");
  Fifo_Swapper swapper(path, mdb_fixture::Fruit_Bytes(), 600'000, 1 << 30);
  ASSERT_TRUE(swapper.Started());
  ASSERT_TRUE(test_limits::Wait_Until([&] { return QFileInfo::exists(path); }));
  // Most checks meet the FIFO at one of their two looks: the reads go on
  // until 20 have found the file.
  int whole = 0;
  for (int i = 0; i < 20000 && whole < 20; ++i) {
    SCOPED_TRACE(i);
    std::optional<Records> records;
    const std::string what = What([&] { records = Run_Access_Query(path, "SELECT * FROM Dried", Any_Size).Records(); });
    if (records) {
      EXPECT_EQ(*records, dried);
      ++whole;
    } else {
      EXPECT_NE(what.find("swapped.mdb: it is a FIFO, not a regular file"), std::string::npos) << what;
    }
  }
  EXPECT_EQ(whole, 20);
}

// A query that never ends (a recursive one without a bound) or runs for
// hours (a cross join of six tables) is stopped after the time limit, here
// 1 s, and says so; the next query runs as before.
TEST(AccessDatabase, QueryPastTheTimeLimitIsStopped) {
  Settings_Scope scope;
  Settings().Query_Limit_Ms = 1000;
  const QString file = mdb_fixture::Fruit_Mdb();
  // The last calls no function: it runs here, not apart.
  for (const char* sql :
       {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c",
        "SELECT count(*) FROM Fruit a, Fruit b, Fruit c, Fruit d, Fruit e, Fruit f",
        "SELECT a.Fruit FROM Fruit a, Fruit b, Fruit c, Fruit d, Fruit e, Fruit f WHERE a.Fat + f.Fat > 100000"}) {
    const std::string what = What([&] { Run_Access_Query(file, sql, Any_Size); });
    EXPECT_NE(what.find("The query ran longer than the 1 s a query may take and was stopped, in the query: "),
              std::string::npos)
        << what;
  }
  EXPECT_EQ(Run_Access_Query(file, "SELECT count(*) FROM Fruit", Any_Size).Records(),
            (Records{{QStringLiteral("37")}}));
}

// Values SQLite makes are held to 16 MB, and the clock is asked often
// enough that steps making values of many megabytes end close to the limit
// (1 s): a 400 MB value came after 22 s, and a recursive query making
// 200 MB a step ran 228 s against a limit of 10 s. Results copied past the
// most a grid takes are refused. Each query ends within seconds.
TEST(AccessDatabase, RunawayValuesAndStepsEndWithinSeconds) {
  Settings_Scope scope;
  Settings().Max_Result_Bytes = 10 << 20;
  const QString file = mdb_fixture::Fruit_Mdb();
  const char* const recursive = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) ";
  const struct {
    std::string sql;
    std::string words;
    int limit_ms = 1000;
  } cases[] = {
      {"SELECT zeroblob(400000000)", "string or blob too big"},
      {std::string(recursive) + "SELECT length(hex(zeroblob(1e8))) FROM c", "string or blob too big"},
      {"SELECT length(Fruit || zeroblob(20000000)) FROM Fruit", "string or blob too big"},
      // Under the cap: each record makes 32 MB of digits (values of its
      // own: one of constants alone would be made once).
      {std::string(recursive) +
           "SELECT max(length(hex(zeroblob(8000000 + x % 2))) + length(hex(zeroblob(8000000 + x % 3)))) FROM c",
       "The query ran longer than the 1 s a query may take and was stopped"},
      // Here the bound of the result alone ends the query.
      {std::string(recursive) + "SELECT hex(zeroblob(1000000)) FROM c",
       "The query gives more than the 10 MB of values a grid takes", 600'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    Settings().Query_Limit_Ms = c.limit_ms;
    const auto start = std::chrono::steady_clock::now();
    const std::string what = What([&] { Run_Access_Query(file, QString::fromStdString(c.sql), Any_Size); });
    // Far below what the limit was outrun by (22 s, 98 s), with room for a
    // loaded machine and the checking build.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_NE(what.find(c.words), std::string::npos) << what;
  }
  // A value of 16 MB is still made.
  EXPECT_EQ(Run_Access_Query(file, "SELECT length(zeroblob(16000000))", Any_Size).Records(),
            (Records{{QStringLiteral("16000000")}}));
}

// One call of a built-in function is one step of SQLite's program, between
// which alone it looks at the clock: under a limit of 1 s, instr and replace
// over texts of megabytes ran 275 s and 301 s, printf with a precision of
// two billion 160 s and trim with a set of 200,000 characters more than
// 400 s. Each now ends within seconds, saying so; the next query runs as
// before.
TEST(AccessDatabase, LongFunctionCallEndsAtTheTimeLimit) {
  Settings_Scope scope;
  Settings().Query_Limit_Ms = 1000;
  const QString file = mdb_fixture::Fruit_Mdb();
  const char* const queries[] = {
      "SELECT instr(printf('%.*c', 4000000, 'a'), printf('%.*c', 1000000, 'a') || 'b')",
      "SELECT replace(printf('%.*c', 4000000, 'a'), printf('%.*c', 1000000, 'a') || 'b', 'c')",
      "SELECT printf('%.*c', 2000000000, 'x'), printf('%.*c', 2000000000, 'x'), printf('%.*c', 2000000000, 'x')",
      // Every 'a' is trimmed, each found at the set's end.
      "SELECT length(trim(printf('%.*c', 4000000, 'a'), printf('%.*c', 199999, 'b') || 'a'))",
  };
  for (const char* sql : queries) {
    SCOPED_TRACE(sql);
    const auto start = std::chrono::steady_clock::now();
    const std::string what = What([&] { Run_Access_Query(file, sql, Any_Size); });
    // Room for a loaded machine and the checking build.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(what,
              std::string("The query ran longer than the 1 s a query may take and was stopped, in the query: ") + sql);
  }
  EXPECT_EQ(Run_Access_Query(file, "SELECT instr('abc', 'c'), length(trim('xxaxx', 'x'))", Any_Size).Records(),
            (Records{{QStringLiteral("3"), QStringLiteral("1")}}));
}

// Stand-in reader programs in a folder of their own: each way the reader
// can end is named by what happened, and none is called a damaged
// database. A fault signal is the driver's crash, on a file that may be
// damaged or short of memory (below); a reader killed, one that cannot
// start (exit status 127 with the loader's words: a library missing, or
// no memory to map one) or one whose stream stops short is named as such. A reader that
// sends nothing, or closes its output and lives on, is stopped after its
// silence limit (here 1 s), and a missing one is named.
TEST(AccessDatabase, ReaderEndsAreNamedByTheirReason) {
  Settings_Scope scope;
  QTemporaryDir programs, empty;
  Settings().Reader_Folders = {programs.path()};
  Settings().Reader_Silence_Ms = 1000;
  const QString file = mdb_fixture::Fruit_Mdb();
  const struct {
    QByteArray script;
    std::vector<std::string> words;
  } cases[] = {
      {"kill -KILL $$", {"the database reader program was stopped (signal 9"}},
      {"kill -TERM $$", {"the database reader program was stopped (signal 15"}},
      {"kill -SEGV $$",
       {"the database driver crashed reading " + file.toStdString() + " (signal 11", "may be damaged"}},
      {"kill -ABRT $$", {"the database driver crashed reading " + file.toStdString() + " (signal 6", "may be damaged"}},
      {"echo 'access_table_reader: error while loading shared libraries: libodbc.so.2: cannot open shared object "
       "file' >&2; exit 127",
       {"the database reader program failed (exit status 127) while reading",
        "access_table_reader: error while loading shared libraries: libodbc.so.2: cannot open shared object file"}},
      // The loader short of memory mapping a library: no library is missing.
      {"echo 'access_table_reader: error while loading shared libraries: libc.so.6: failed to map segment from "
       "shared object' >&2; exit 127",
       {"The database reader program ran short of memory loading its libraries while reading " + file.toStdString() +
            " (exit status 127)",
        "libc.so.6: failed to map segment from shared object"}},
      {"printf F; exit 0", {"the database reader program ended (exit status 0) before it sent the whole table"}},
      {"exec sleep 30", {"it sent nothing for 1 s and was stopped"}},
      {"exec >&-; exec sleep 30",
       {"the database reader program closed its output while reading " + file.toStdString() +
        " but did not end: it was stopped after 1 s"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script.toStdString());
    mdb_fixture::Write(programs.filePath("access_table_reader"), "#!/bin/sh\n" + c.script + "\n");
    QFile::setPermissions(programs.filePath("access_table_reader"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto start = std::chrono::steady_clock::now();
    const std::string what = What([&] { Run_Access_Query(file, "SELECT * FROM Fruit", Any_Size); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    for (const std::string& words : c.words) EXPECT_NE(what.find(words), std::string::npos) << what;
    EXPECT_EQ(what.find("is a damaged Access database"), std::string::npos) << what;
  }
  Settings().Reader_Folders = {empty.path()};
  const std::string what = What([&] { Run_Access_Query(file, "SELECT * FROM Fruit", Any_Size); });
  EXPECT_NE(what.find("The database reader program access_table_reader is missing"), std::string::npos) << what;
}

#ifndef KELVRA_TEST_ASAN
// The real reader program short of memory, under address-space limits
// from too little to start to enough: where it runs short (its own
// allocation failing, the driver using the null pointer it was given or
// glib aborting, the driver's library not loading, which the driver
// manager words as "Can't open lib ... : file not found", or the loader
// not mapping the program's own libraries) it is said, and
// no sound file is called a damaged database or a crash on one. Where the limit falls between those depends
// on the libraries' sizes, so a range is walked. (The checking build's
// reader cannot start under such limits.)
TEST(AccessDatabase, ReaderShortOfMemoryIsNoDamagedDatabase) {
  Settings_Scope scope;
  QTemporaryDir programs;
  const QString real_reader = Access_Reader_Program();
  ASSERT_FALSE(real_reader.isEmpty());
  Settings().Reader_Folders = {programs.path()};
  const QString file = mdb_fixture::Fruit_Mdb();
  int short_of_memory = 0, short_loading = 0, short_starting = 0;
  for (int kb = 2000; kb <= 30000; kb += 500) {
    SCOPED_TRACE(kb);
    mdb_fixture::Write(
        programs.filePath("access_table_reader"),
        "#!/bin/sh\nulimit -v " + QByteArray::number(kb) + "; exec '" + QFile::encodeName(real_reader) + "' \"$@\"\n");
    QFile::setPermissions(programs.filePath("access_table_reader"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::string what = What([&] { Run_Access_Query(file, "SELECT * FROM Fruit", Any_Size); });
    EXPECT_EQ(what.find("is a damaged Access database"), std::string::npos) << what;
    EXPECT_EQ(what.find("std::bad_alloc"), std::string::npos) << what;
    // The driver crashing for want of memory (at 12,000 KB) was called a
    // crash on a file that may be damaged.
    EXPECT_EQ(what.find("the database driver crashed"), std::string::npos) << what;
    const bool said =
        what.find("The database reader program ran short of memory reading the table Fruit") != std::string::npos;
    const bool loading =
        what.find("The database reader program ran short of memory loading the database driver " +
                  Find_Access_Driver(Access_Driver_Folders()).toStdString() + ": ") != std::string::npos;
    // Too little to start: it was called a failure, which the exit status
    // alone (127) gives for a missing library too.
    const bool starting =
        what.find("The database reader program ran short of memory loading its libraries") != std::string::npos;
    EXPECT_TRUE(said || loading || starting || what == "(no error)") << what;
    EXPECT_EQ(what.find("file not found"), std::string::npos) << what;
    short_of_memory += said;
    short_loading += loading;
    short_starting += starting;
  }
  EXPECT_GT(short_of_memory, 0) << "no limit made the reader run short of memory";
  EXPECT_GT(short_loading, 0) << "no limit made the reader run short of memory loading the driver";
  EXPECT_GT(short_starting, 0) << "no limit made the reader run short of memory loading its libraries";
}
#endif

#ifndef KELVRA_TEST_ASAN
// The program itself under address-space limits from a little above what
// it holds to enough (in a forked copy of the test): a query that fails
// for want of memory says so, in its own words or SQLite's or the
// system's, and never as the library's bare "std::bad_alloc". Both ways a
// table is read, and a query run in a copy of the program (a function
// called), are walked. (The checking build cannot run under such limits.)
TEST(AccessDatabase, ProgramShortOfMemorySaysSo) {
  const QString file = mdb_fixture::Fruit_Mdb();
  const auto held = [] {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return 0LL;
    return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
  };
  int short_of_memory = 0;
  for (const char* sql : {"SELECT * FROM Fruit", "SELECT * FROM Fruit WHERE Fat >= 0 ORDER BY Sugar",
                          "SELECT count(*), max(length(Fruit)) FROM Fruit"}) {
    for (const long long more_kb : {0, 256, 1024, 2048, 4096, 8192, 16384, 32768, 65536}) {
      SCOPED_TRACE(std::string(sql) + ", " + std::to_string(more_kb) + " KB more");
      std::string why_not;
      const std::optional<std::string> said = Report_From_Child(
          [&]() -> std::string {
            const rlimit limit{rlim_t(held() + more_kb * 1024), rlim_t(held() + more_kb * 1024)};
            return setrlimit(RLIMIT_AS, &limit) == 0 ? "" : std::strerror(errno);
          },
          [&]() -> std::string {
            try {
              Run_Access_Query(file, sql, Any_Size);
              return "(no error)";
            } catch (const std::exception& e) {
              return e.what();
            }
          },
          why_not);
      ASSERT_TRUE(said) << why_not;
      EXPECT_EQ(said->find("bad_alloc"), std::string::npos) << *said;
      const bool memory = said->find("ran short of memory") != std::string::npos ||
                          said->find("out of memory") != std::string::npos ||
                          said->find(std::strerror(ENOMEM)) != std::string::npos;
      EXPECT_TRUE(memory || *said == "(no error)") << *said;
      short_of_memory += memory;
    }
  }
  EXPECT_GT(short_of_memory, 0) << "no limit made the program run short of memory";
}
#endif

namespace {

// The processes whose parent is `parent`.
std::vector<pid_t> Children_Of(pid_t parent) {
  std::vector<pid_t> found;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool number = false;
    const pid_t pid = entry.toInt(&number);
    if (!number) continue;
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // After the name in parentheses: the state, then the parent.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> after = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (after.size() > 1 && after[1].toInt() == parent) found.push_back(pid);
  }
  return found;
}

// Whether the process has ended (gone, or a zombie no one has reaped yet).
bool Ended(pid_t pid) {
  QFile stat("/proc/" + QString::number(pid) + "/stat");
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close < 0 || text.mid(close + 2, 1) == "Z";
}

}  // namespace

// The real reader program, caught in the driver (on a FIFO no one writes,
// which the driver opens and waits on), ends when the program that started
// it is killed, instead of running on.
TEST(AccessDatabase, ReaderEndsWithTheProgram) {
  const QString driver = Find_Access_Driver(Access_Driver_Folders());
  ASSERT_FALSE(driver.isEmpty());
  QTemporaryDir dir;
  const QString fifo = dir.filePath("caught.mdb");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    try {
      // Opened without waiting: the reader opens it again, and waits.
      const int fd = open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      Access_Table_Reader reader(driver, fifo, fd, "Fruit");
    } catch (...) {
    }
    _exit(0);
  }
  std::vector<pid_t> readers;
  test_limits::Wait_Until([&] {
    readers = Children_Of(program);
    return !readers.empty();
  });
  ASSERT_EQ(readers.size(), 1u) << "the reader did not start";
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
  const bool ended = test_limits::Wait_Until([&] { return Ended(readers.front()); });
  EXPECT_TRUE(ended) << "the reader runs on after the program";
  if (!ended) kill(readers.front(), SIGKILL);
}
