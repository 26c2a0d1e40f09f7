// What the driver reads of each record is what the record holds: a memo
// longer than the driver gives whole is refused naming its length, a
// value the driver read other than its record says is refused, every row
// the driver reads as a record is checked (also one marked as moved there),
// and damage in a record's values of variable length is named with the
// record. Each damaged copy of fruit.mdb is refused through both ways a
// table is read, and the sound copies read as mdb-export reads them.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <random>

#include "grid/workbook/access_database.h"
#include "grid/workbook/access_record_count.h"
#include "grid/workbook/access_stored_text.h"
#include "mdb_fixture.h"
#include "mdb_memo_table.h"

using namespace grid_database;
using mdb_fixture::memo::Compressed;
using mdb_fixture::memo::Long_Text;
using mdb_fixture::memo::Utf16;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

constexpr long long Any_Size = 1'000'000;
using Records = std::vector<QStringList>;

std::string What(const std::function<void()>& call) {
  try {
    call();
  } catch (const Database_Error& e) {
    return e.what();
  }
  return "(no error)";
}

// The two ways a table is read: whole from the driver, and copied into
// SQLite for a query.
QStringList Both_Ways(const QString& table) {
  return {"SELECT * FROM " + Quoted_Table(table), "SELECT * FROM " + Quoted_Table(table) + " WHERE 1"};
}

// The text with every character above U+007F made "#": one byte of UTF-8
// each.
QString Ascii(QString text) {
  for (QChar& c : text)
    if (c.unicode() > 0x7F) c = u'#';
  return text;
}

// The records of Dried as the memo copy holds them: its texts, the given
// rows' values replaced.
Records Dried_With(const std::map<int, QString>& values) {
  Records records = mdb_fixture::Records(mdb_fixture::Fruit_Mdb(), "Dried");
  for (const auto& [row, text] : values) records[size_t(row)][0] = text;
  return records;
}

}  // namespace

// The driver makes a memo's text in a buffer of 16 KB and cut a longer one
// to 16,383 bytes of UTF-8 without a word: the table read as sound, the
// value cut. A memo the driver gives whole reads whole, over one row or a
// chain of rows, compressed or not; a longer one is refused, naming the
// record, the field and its length, before a record is read.
TEST(AccessRecordValues, LongMemosReadWholeOrAreRefused) {
  QTemporaryDir dir;
  const QString fruit_mdb = mdb_fixture::Fruit_Mdb();
  const Records fruit = mdb_fixture::Records(fruit_mdb, "Fruit");
  const QString chain = Long_Text(15000, false), wide = Long_Text(6000, true), one_row = Long_Text(1500, false),
                compressed_wide = Long_Text(12000, true);
  const QString at_most = Ascii(Long_Text(16383, false)), one_more = Ascii(Long_Text(16384, false));
  ASSERT_LE(chain.toUtf8().size(), 16383);
  ASSERT_LE(wide.toUtf8().size(), 16383);
  ASSERT_LE(compressed_wide.toUtf8().size(), 16383);
  // Sound: fifteen thousand characters over four pages, compressed; six
  // thousand over three pages, of two and three bytes of UTF-8 among them;
  // 1,500 in one row; twelve thousand compressed, switching to two bytes a
  // character and back; as many as the driver gives.
  const struct {
    const char* name;
    std::vector<mdb_fixture::memo::Long_Memo> memos;
    std::map<int, QString> values;
  } sound[] = {
      {"memos_sound.mdb",
       {{0, Compressed(chain)}, {4, Utf16(wide)}, {7, Compressed(one_row)}},
       {{0, chain}, {4, wide}, {7, one_row}}},
      {"memo_compressed_wide.mdb", {{2, Compressed(compressed_wide)}}, {{2, compressed_wide}}},
      {"memo_at_most.mdb", {{11, Compressed(at_most)}}, {{11, at_most}}},
      {"memo_at_most_utf16.mdb", {{3, Utf16(at_most)}}, {{3, at_most}}},
  };
  for (const auto& c : sound) {
    SCOPED_TRACE(c.name);
    const QString file = dir.filePath(c.name);
    mdb_fixture::Write(file, mdb_fixture::memo::Dried_Of_Memos(c.memos));
    const Records expected = Dried_With(c.values);
    ASSERT_EQ(mdb_fixture::Records(file, "Dried"), expected);
    for (const QString& sql : Both_Ways("Dried")) {
      std::optional<Records> records;
      const std::string what = What([&] { records = Run_Access_Query(file, sql, Any_Size).Records(); });
      ASSERT_TRUE(records) << sql.toStdString() << ": " << what;
      EXPECT_EQ(*records, expected) << sql.toStdString();
    }
  }
  const QString memo =
      ": the database driver cannot read its table Dried whole: its record (page 59, row 0) has a "
      "memo Fruit";
  const auto words = [&](int characters, qsizetype bytes) {
    return memo + QStringLiteral(
                      " of %1 characters, %2 bytes as UTF-8, and the driver gives no more than 16383 bytes "
                      "of a memo")
                      .arg(characters)
                      .arg(bytes);
  };
  const struct {
    const char* name;
    QByteArray stored;
    QString words;
  } refused[] = {
      {"memo_17227.mdb", Compressed(Long_Text(17227, false)), words(17227, Long_Text(17227, false).toUtf8().size())},
      {"memo_19800_utf16.mdb", Utf16(Long_Text(19800, true)), words(19800, Long_Text(19800, true).toUtf8().size())},
      {"memo_30000.mdb", Compressed(Long_Text(30000, false)), words(30000, Long_Text(30000, false).toUtf8().size())},
      {"memo_30000_utf16.mdb", Utf16(Long_Text(30000, false)), words(30000, Long_Text(30000, false).toUtf8().size())},
      {"memo_one_more.mdb", Compressed(one_more), words(16384, 16384)},
      // Fewer characters than the driver's bytes: each is two bytes of UTF-8.
      {"memo_8192_umlauts.mdb", Utf16(QString(8192, QChar(0xE4))), words(8192, 16384)},
      // The driver ends its text at a character 0, and gives each half of a
      // pair of surrogates as "?".
      {"memo_zero.mdb", Utf16(QStringLiteral("before") + QChar(0) + QStringLiteral("after")),
       memo + " that holds the character 0, where the driver ends a text"},
      {"memo_past_ffff.mdb", Utf16(QStringLiteral("smile ") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(".")),
       memo + " that holds a character past U+FFFF (a pair of surrogates), which the driver gives as \"??\""},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const QString file = dir.filePath(c.name);
    mdb_fixture::Write(file, mdb_fixture::memo::Dried_Of_Memos({{0, c.stored}}));
    for (const QString& sql : Both_Ways("Dried")) {
      const std::string what = What([&] { Run_Access_Query(file, sql, Any_Size); });
      EXPECT_NE(what.find((QFile::encodeName(file) + c.words.toUtf8()).toStdString()), std::string::npos)
          << sql.toStdString() << ": " << what;
    }
    EXPECT_EQ(Run_Access_Query(file, "SELECT * FROM Fruit", Any_Size).Records(), fruit);
  }
}

namespace {

// The stream the reader program sends (access_table_reader.cpp) for Dried
// of the memo copy, its one field a text, holding the given records.
QByteArray Dried_Stream(const Records& records) {
  const auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
  const auto text = [&](const QByteArray& bytes) { return u32(quint32(bytes.size())) + bytes; };
  QByteArray stream = 'F' + text("Dried") + u32(mdb_fixture::memo::Dried_Definition) + u32(1);
  stream += char(0) + text("Fruit");
  for (const QStringList& record : records) stream += 'R' + text(record[0].toUtf8());
  return stream + 'E';
}

struct Settings_Scope {
  Query_Settings saved = Settings();
  ~Settings_Scope() { Settings() = saved; }
};

}  // namespace

// Each memo the driver reads is held against the length its record gives
// it: a driver that cut a memo at another length, or gave a record
// another's, is refused, naming the record; one that reads what the file
// holds is not.
TEST(AccessRecordValues, MemoReadOtherThanItsRecordIsRefused) {
  Settings_Scope scope;
  QTemporaryDir dir, programs;
  Settings().Reader_Folders = {programs.path()};
  const QString text = Long_Text(12000, true);
  const QString file = dir.filePath("memos.mdb");
  mdb_fixture::Write(file, mdb_fixture::memo::Dried_Of_Memos({{0, Utf16(text)}}));
  const Records sound = Dried_With({{0, text}});
  Records cut = sound, swapped = sound;
  cut[0][0].truncate(11000);
  std::swap(swapped[1], swapped[2]);
  const QString stream = dir.filePath("stream");
  const QString reader = programs.filePath("access_table_reader");
  mdb_fixture::Write(reader, ("#!/bin/sh\nexec cat '" + stream + "'\n").toUtf8());
  QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString said = QFile::decodeName(QFile::encodeName(file)) +
                       ": the database driver read the memo Fruit of the "
                       "record of its table Dried on page 59, ";
  const struct {
    const char* name;
    Records sent;
    QString words;  // empty: read as sent
  } cases[] = {
      {"as the file holds it", sound, {}},
      {"cut", cut,
       said + QStringLiteral("row 0, as %1 bytes (as UTF-8), where the record's value makes %2")
                  .arg(cut[0][0].toUtf8().size())
                  .arg(text.toUtf8().size())},
      {"swapped", swapped, said + "row 1, as 6 bytes (as UTF-8), where the record's value makes 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mdb_fixture::Write(stream, Dried_Stream(c.sent));
    for (const QString& sql : Both_Ways("Dried")) {
      std::optional<Records> records;
      const std::string what = What([&] { records = Run_Access_Query(file, sql, Any_Size).Records(); });
      if (c.words.isEmpty()) {
        ASSERT_TRUE(records) << sql.toStdString() << ": " << what;
        EXPECT_EQ(*records, sound);
        continue;
      }
      EXPECT_NE(what.find(c.words.toStdString()), std::string::npos) << sql.toStdString() << ": " << what;
    }
  }
}

namespace {

// The offset of row `row` of page `page` (its start and flags).
quint16 Row_Offset(const QByteArray& bytes, qsizetype page, int row) {
  const qsizetype at = page * mdb_fixture::Page_Bytes + 14 + 2 * row;
  return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

}  // namespace

// The driver leaves out only rows marked deleted (0x4000); it reads a row
// marked 0x8000 (a record moved there from another row) as a record, from
// its own bytes. Such a row whose first four bytes were made the place of
// another row (a page of long values, one past the file, the table's
// definition, itself, row 200, another table's page, the file's header)
// read as a blank record or a changed one without a word, where the same
// bytes without the mark were refused: both are refused alike. The sound
// file's moved record (MSysNavPaneGroupCategories, page 87) still reads as
// mdb-export reads it, and so does each table of it.
TEST(AccessRecordValues, RowsMarkedAsMovedAreCheckedAsRecords) {
  QTemporaryDir dir;
  const QString sound = mdb_fixture::Fruit_Mdb();
  const QByteArray sound_bytes = mdb_fixture::Fruit_Bytes();
  for (const QString& table : {"MSysNavPaneGroupCategories", "MSysObjects", "MSysACEs", "MSysQueries",
                               "MSysRelationships", "MSysNavPaneGroups", "MSysNavPaneGroupToObjects", "Fruit",
                               "Fruit Salad", "Veggie Salad", "Muffin/Bread", "Dried"}) {
    SCOPED_TRACE(table.toStdString());
    const Records exported = mdb_fixture::Records(sound, table);
    for (const QString& sql : Both_Ways(table)) {
      std::optional<Records> records;
      const std::string what = What([&] { records = Run_Access_Query(sound, sql, Any_Size).Records(); });
      ASSERT_TRUE(records) << sql.toStdString() << ": " << what;
      EXPECT_EQ(*records, exported) << sql.toStdString();
    }
  }
  const Records fruit = mdb_fixture::Records(sound, "Fruit");
  const qsizetype blueberry = mdb_fixture::Row_Bytes(sound_bytes, 59, 3).first;
  const QString record = ": its table Dried has a record (page 59, row 3)";
  const struct {
    const char* name;
    quint32 page;
    int row;
    QString words;
  } cases[] = {
      {"long_values", quint32(mdb_fixture::Long_Values_Page), 0,
       " that counts 24320 fields, where its table's records hold 1 to 1"},
      {"past_end", 200, 0, " that counts 51200 fields, where its table's records hold 1 to 1"},
      {"definition", 57, 0, " that counts 14592 fields, where its table's records hold 1 to 1"},
      {"itself", 59, 3, " that counts 15107 fields, where its table's records hold 1 to 1"},
      {"row_200", 59, 200, " that counts 15304 fields, where its table's records hold 1 to 1"},
      {"fruit_page", quint32(mdb_fixture::Fruit_Data_Page), 0,
       " that counts 6912 fields, where its table's records hold 1 to 1"},
      // One field counted: the rest of the record reads as a text of 11
      // bytes.
      {"header", 0, 1,
       " whose field Fruit holds a text of 11 bytes, an odd number, without the mark of compression (FF FE) at its "
       "start"},
  };
  for (const auto& c : cases)
    for (const quint16 mark : {quint16(0x8000), quint16(0)}) {
      const QString name = QStringLiteral("%1_%2.mdb").arg(c.name).arg(mark, 0, 16);
      SCOPED_TRACE(name.toStdString());
      const QString file = dir.filePath(name);
      QByteArray bytes = mdb_fixture::Place_Changed(sound_bytes, blueberry, c.page, c.row);
      bytes = mdb_fixture::Row_Moved(bytes, 59, 3, quint16(Row_Offset(bytes, 59, 3) | mark));
      mdb_fixture::Write(file, bytes);
      for (const QString& sql : Both_Ways("Dried")) {
        const std::string what = What([&] { Run_Access_Query(file, sql, Any_Size); });
        EXPECT_NE(
            what.find((QFile::encodeName(file) + " is a damaged Access database" + record.toUtf8() + c.words.toUtf8())
                          .toStdString()),
            std::string::npos)
            << sql.toStdString() << ": " << what;
      }
      EXPECT_EQ(Run_Access_Query(file, "SELECT * FROM Fruit", Any_Size).Records(), fruit);
    }
}

// Damage in a record's values of variable length read as sound, with
// changed or empty values: a start past the end of the values, that end
// inside the starts, a count of values of 0 (the field's value lost) or
// 5 where the table has one field of variable length, a text cut to a
// lone FF, cut inside a character of two bytes, or of an odd length
// without the mark of compression. Each is named with its record, and the
// copy's other table still reads; so is a text the driver would give
// other than it is.
TEST(AccessRecordValues, DamagedVariablePartsAreNamed) {
  QTemporaryDir dir;
  const QString sound = mdb_fixture::Fruit_Mdb();
  const QByteArray sound_bytes = mdb_fixture::Fruit_Bytes();
  // Dried's records: the count of fields, the text (FF FE and a byte a
  // letter), its end, its start, the count of values of variable length
  // (1) and the mask of nulls. Apple (row 0) is 16 bytes, its text ends at
  // byte 9; Strawberry is row 10. Fruit's (11 fields) keep 44 bytes of
  // numbers before the text and two bytes of nulls; Blackberry is row 8.
  const auto [apple, apple_end] = mdb_fixture::Row_Bytes(sound_bytes, 59, 0);
  ASSERT_EQ(apple_end - apple, 16);
  ASSERT_EQ(sound_bytes.mid(apple, 16), QByteArray::fromHex("0100fffe4170706c65090002000100"
                                                            "01"));
  const qsizetype strawberry = mdb_fixture::Row_Bytes(sound_bytes, 59, 10).second;
  const auto [fruit, fruit_end] = mdb_fixture::Row_Bytes(sound_bytes, mdb_fixture::Fruit_Data_Page, 8);
  // Where Fruit's record keeps its text's end, as a start, and the end of its
  // values.
  const int fruit_size = int(fruit_end - fruit), fruit_values_end = fruit_size - 2 - 2 - 2 - 2;
  const QString damaged = " is a damaged Access database: its table ";
  const QString dried = damaged + "Dried has a record (page 59, row 0)";
  const QString fruit_row = damaged + "Fruit has a record (page 27, row 8)";
  const auto text = [&](const char* damage) { return dried + " whose field Fruit holds a text " + damage; };
  // Changes of two bytes each (least significant first): where, and the
  // value.
  using Changes = std::vector<std::pair<qsizetype, quint16>>;
  const struct {
    const char* name;
    Changes changes;
    QString table, words;  // words: what follows the file's name
  } cases[] = {
      {"dried_start_past_values",
       {{apple_end - 5, 10}},
       "Dried",
       dried + " whose value of variable length no. 1 starts at byte 10, past the end of its values (byte 9)"},
      {"dried_end_inside_starts",
       {{apple_end - 7, 11}},
       "Dried",
       dried + " whose values of variable length end at byte 11, inside the starts of its values (bytes 9 to 14)"},
      {"dried_no_values",
       {{apple_end - 3, 0}},
       "Dried",
       dried + " whose mask of nulls gives its field Fruit a value, which is none of its 0 values of variable length"},
      {"dried_five_values",
       {{strawberry - 3, 5}},
       "Dried",
       damaged + "Dried has a record (page 59, row 10) that counts 5 values of variable length, more than its count "
                 "of fields, 1"},
      {"dried_lone_ff",
       {{apple_end - 7, 3}},
       "Dried",
       text("of 1 byte, an odd number, without the mark of compression (FF FE) at its start")},
      // "A" and a byte 0, that switches to two bytes a character: "pp",
      // then "e" alone.
      {"dried_cut_in_character",
       {{apple + 4, 0x0041}},
       "Dried",
       text("of 7 bytes, compressed, that ends inside a character of two bytes")},
      {"dried_odd_unmarked",
       {{apple + 2, 0xFE41}},
       "Dried",
       text("of 7 bytes, an odd number, without the mark of compression (FF FE) at its start")},
      {"fruit_no_values",
       {{fruit_end - 4, 0}},
       "Fruit",
       fruit_row +
           " whose mask of nulls gives its field Fruit a value, which is none of its 0 values of variable length"},
      {"fruit_five_values",
       {{fruit_end - 4, 5}},
       "Fruit",
       fruit_row + QStringLiteral(" whose value of variable length no. 2 starts at byte %1, past the end of its values "
                                  "(byte %2)")
                       .arg(fruit_values_end)
                       .arg(fruit_values_end - 8)},
      {"fruit_start_past_values",
       {{fruit_end - 6, quint16(fruit_values_end + 1)}},
       "Fruit",
       fruit_row + QStringLiteral(" whose value of variable length no. 1 starts at byte %1, past the end of its values "
                                  "(byte %2)")
                       .arg(fruit_values_end + 1)
                       .arg(fruit_values_end)},
      // Sound bytes the driver does not give as they are: a text "A", a
      // character 0 (UTF-16), where the driver's text ends; and one whose
      // two characters are the halves of U+1F600.
      {"dried_text_zero",
       {{apple + 2, 0x0041}, {apple + 4, 0}, {apple_end - 7, 6}},
       "Dried",
       ": the database driver cannot read its table Dried whole: its record (page 59, row 0) has a text Fruit that "
       "holds the character 0, where the driver ends a text"},
      {"dried_text_past_ffff",
       {{apple + 2, 0xD83D}, {apple + 4, 0xDE00}, {apple_end - 7, 6}},
       "Dried",
       ": the database driver cannot read its table Dried whole: its record (page 59, row 0) has a text Fruit that "
       "holds a character past U+FFFF (a pair of surrogates), which the driver gives as \"??\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = sound_bytes;
    for (const auto& [at, value] : c.changes) bytes = mdb_fixture::Two_Bytes_Changed(bytes, at, value);
    const QString file = dir.filePath(QStringLiteral("%1.mdb").arg(c.name));
    mdb_fixture::Write(file, bytes);
    for (const QString& sql : Both_Ways(c.table)) {
      const std::string what = What([&] { Run_Access_Query(file, sql, Any_Size); });
      EXPECT_NE(what.find((QFile::encodeName(file) + c.words.toUtf8()).toStdString()), std::string::npos)
          << sql.toStdString() << ": " << what;
    }
    const QString other = c.table == "Dried" ? "Fruit" : "Dried";
    EXPECT_EQ(Run_Access_Query(file, "SELECT * FROM " + other, Any_Size).Records(), mdb_fixture::Records(sound, other));
  }
}

namespace {

// What a stored text gives, read a byte at a time in the plainest way.
struct Read_Text {
  qint64 characters = 0, driver_bytes = 0;
  bool zero = false, surrogate = false, damaged = false;
};

Read_Text Byte_By_Byte(const QByteArray& bytes) {
  Read_Text read;
  const auto character = [&](unsigned unit) {
    ++read.characters;
    const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
    read.zero |= unit == 0;
    read.surrogate |= surrogate;
    read.driver_bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : surrogate ? 1 : 3;
  };
  const bool compressed = bytes.size() >= 2 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xFE;
  bool wide = !compressed;
  int low = -1;
  for (qsizetype i = compressed ? 2 : 0; i < bytes.size(); ++i) {
    const unsigned byte = quint8(bytes[i]);
    if (compressed && low < 0 && byte == 0)
      wide = !wide;
    else if (!wide)
      character(byte);
    else if (low < 0)
      low = int(byte);
    else
      character(unsigned(low) | byte << 8), low = -1;
  }
  read.damaged = low >= 0;
  return read;
}

}  // namespace

// A memo's rows are read in parts of any size: the text read in bulk gives
// the count of characters, of the driver's bytes, the zero, the surrogate
// and the damage that reading each byte on its own gives, wherever the
// parts end (inside a character, inside the mark of compression, on a
// switch of width).
TEST(AccessRecordValues, StoredTextsReadInPartsAsByteByByte) {
  const QString mixed = QStringLiteral("ab\u00e9\u20ac") + QChar(0xD83D) + QChar(0xDE00) + QStringLiteral("x") +
                        QChar(0) + QStringLiteral("\u07ff\u0800\u00ff\u0080\u007f");
  const std::vector<std::pair<const char*, QByteArray>> cases = {
      {"empty", {}},
      {"one byte", QByteArray("a", 1)},
      {"the mark alone", QByteArray("\xFF\xFE", 2)},
      {"FF then no mark", QByteArray("\xFF\x00\x41", 3)},
      {"UTF-16 of every width", Utf16(mixed)},
      {"UTF-16, odd", Utf16(mixed) + 'x'},
      {"compressed, narrow", Compressed(Long_Text(1000, false))},
      {"compressed, switching", Compressed(Long_Text(5000, true))},
      {"compressed, ends inside a wide character", Compressed(QStringLiteral("a\u20ac")).chopped(1)},
      {"compressed, ends on a switch", Compressed(QStringLiteral("a\u20ac")) + '\0'},
      {"long UTF-16", Utf16(Long_Text(5000, true))},
  };
  std::mt19937 random(156);
  std::vector<std::pair<std::string, QByteArray>> all(cases.begin(), cases.end());
  // Bytes of any kind, with many zeros, behind either form's start.
  for (int k = 0; k < 40; ++k) {
    QByteArray bytes = k % 2 ? QByteArray("\xFF\xFE", 2) : QByteArray();
    const int n = int(random() % 300);
    for (int i = 0; i < n; ++i) bytes += char(random() % 3 == 0 ? 0 : random() % 256);
    all.emplace_back("random " + std::to_string(k), bytes);
  }
  // UTF-16 of characters of every width, zeros and halves of surrogates
  // among them, longer than the runs it is counted in (32,767 characters).
  for (int k = 0; k < 4; ++k) {
    QByteArray bytes;
    const int n = 30'000 + int(random() % 40'000);
    static constexpr quint16 starts[] = {0x0000, 0x0001, 0x0080, 0x0800, 0xD800, 0xE000};
    for (int i = 0; i < n; ++i) {
      const quint16 unit =
          k == 0 && i < n - 1 ? quint16(0x41) : quint16(starts[random() % 6] + random() % (k == 1 ? 1 : 0x80));
      bytes += char(unit & 0xFF), bytes += char(unit >> 8);
    }
    all.emplace_back("long UTF-16 " + std::to_string(k), bytes);
  }
  for (const auto& [name, bytes] : all) {
    const Read_Text want = Byte_By_Byte(bytes);
    for (int split = 0; split < 6; ++split) {
      SCOPED_TRACE(name + ", parts " + std::to_string(split));
      Stored_Text text;
      // Split 0: whole; 1: a byte at a time; then parts of random sizes.
      for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype part = split == 0   ? bytes.size()
                               : split == 1 ? 1
                                            : qsizetype(1 + random() % (split == 2 ? 3 : 700));
        const qsizetype n = std::min(part, bytes.size() - at);
        text.Add(bytes.constData() + at, n);
        at += n;
      }
      EXPECT_EQ(text.Characters(), want.characters);
      EXPECT_EQ(text.Driver_Bytes(), want.driver_bytes);
      EXPECT_EQ(text.Holds_Zero(), want.zero);
      EXPECT_EQ(text.Holds_Surrogate(), want.surrogate);
      EXPECT_EQ(!text.Damage().isEmpty(), want.damaged);
    }
  }
}

// A chain of rows that comes back on itself is named wherever it comes
// back to, also past the rows a short chain is checked among (the first
// 64): the driver would follow it for good. One that ends where it should
// reads as sound.
TEST(AccessRecordValues, LongChainsThatComeBackAreNamed) {
  using mdb_fixture::memo::Chain_Part;
  constexpr int Links = 70;
  const QByteArray sound = mdb_fixture::memo::Dried_Of_Memos({{0, Utf16(Long_Text(Links * Chain_Part / 2, false))}});
  // The chain's rows are row 0 of the pages added at the end, in order.
  const qsizetype first = sound.size() / mdb_fixture::grown::Page - Links;
  const qsizetype last_link = mdb_fixture::Row_Bytes(sound, first + Links - 1, 0).first;
  ASSERT_EQ(mdb_fixture::U32_At(sound, last_link), 0u);
  ASSERT_EQ(mdb_fixture::U32_At(sound, mdb_fixture::Row_Bytes(sound, first, 0).first), quint32(first + 1) << 8);
  QTemporaryDir dir;
  const QString file = dir.filePath("chain.mdb");
  mdb_fixture::Write(file, sound);
  const std::optional<Table_Definition> whole = Defined_Table(file, 57, {"Fruit"});
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Record_Damage, QString());
  for (const int back_to : {0, 1, 62, 63, 64, 65, Links - 2, Links - 1}) {
    SCOPED_TRACE(back_to);
    mdb_fixture::Write(file, mdb_fixture::Place_Changed(sound, last_link, quint32(first + back_to), 0));
    const std::optional<Table_Definition> read = Defined_Table(file, 57, {"Fruit"});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Record_Damage,
              QStringLiteral("has a record (page 59, row 0) whose memo or OLE object is a chain of rows that comes "
                             "back to row 0 of page %1: it never ends")
                  .arg(first + back_to));
  }
}
