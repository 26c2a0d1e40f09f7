// The query runs in an in-memory SQLite database. The tables it names are
// copied there from the Access file, each read whole by the MDB Tools
// driver (Access_Table_Reader); the driver's own SQL is not used: its
// conditions are checked against the wrong column on tables of several
// columns. A query that is a whole table and nothing else is answered from
// the driver's records alone, without SQLite.
#include "grid/workbook/access_database.h"

#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "grid/workbook/access_table_reader.h"
#include "grid/workbook/sqlite_rows.h"
#include "platform/whole_file.h"

namespace grid_database {
namespace {

// The longest value SQLite may make or take, the longest the driver gives
// a text: without it "zeroblob(400000000)" makes a value of 400 MB.
constexpr int Longest_Sqlite_Value = int(Max_Value_Bytes);

// Debian's package names, for the message that says what to install.
const char* const No_Access_Driver =
    "The MDB Tools ODBC driver for Access databases is not installed: install the packages odbc-mdbtools and "
    "unixodbc";

// Most values copied from the database's tables for one query: they are all
// held in memory.
constexpr long long Max_Copied_Values = 50'000'000;

// The declared type of a copied field. Numbers take NUMERIC: the driver's
// text "10" or "2.5" is stored as the number it writes, so conditions and
// sorting compare numbers. Singles and Doubles take REAL, which keeps them
// real numbers where their values are whole: NUMERIC made the driver's
// "1e+16" the whole number 10000000000000000. Texts compare without case,
// as in Access. The date fields are known again by their declared type in
// the result.
const char* const Date_Type = "DATETIME";
const char* Declared_Type(Field_Kind kind) {
  switch (kind) {
    case Field_Kind::Number:
      return "NUMERIC";
    case Field_Kind::Real:
      return "REAL";
    case Field_Kind::Date:
      return Date_Type;
    case Field_Kind::Binary:
      return "TEXT";
    case Field_Kind::Text:
      break;
  }
  return "TEXT COLLATE NOCASE";
}

// A name quoted for SQLite.
QByteArray Sqlite_Name(const QString& name) {
  return ('"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + '"').toUtf8();
}

// Refuses what is not an Access database, or is cut short, before the
// driver reads it: the driver opens any file, and reads blank records from
// a file cut inside a page. The file stays open in `file`: the reader
// program and the definitions' check read that file, not whatever has the
// name by then.
void Check_Access_File(const QString& file_name, QFile& file) {
  // Opening a FIFO would wait for a writer for good (and a socket is not
  // opened at all); one put in the file's place after a look at its name is
  // found by the opened file's kind.
  try {
    whole_file::Open(file_name, file);
  } catch (const File_Read_Error& error) {
    if (error.What() == File_Read_Error::Kind::Special_File)
      throw Database_Error(("Cannot open the database " + file_name + ": it is " + error.Reason()).toStdString());
    if (error.Missing()) throw Database_Error(("Unable to locate database " + file_name).toStdString());
    throw Database_Error(("Cannot open the database " + file_name + ": " + error.Reason()).toStdString());
  }
  const QString not_access = file_name + " is not an Access database";
  // The first page starts with the format's signature and its version:
  // 0 for Jet 3 (pages of 2 KB), 1 for Jet 4 and later ones for the ACE
  // formats (pages of 4 KB).
  const QByteArray head = file.isSequential() ? QByteArray() : file.read(0x15);
  static const QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
  static const QByteArray ace("\x00\x01\x00\x00Standard ACE DB\x00", 20);
  if (head.size() < 0x15 || (!head.startsWith(jet) && !head.startsWith(ace)))
    throw Database_Error(not_access.toStdString());
  const int version = quint8(head[0x14]);
  if (version > 6)
    throw Database_Error((not_access + QStringLiteral(" (unknown version %1)").arg(version)).toStdString());
  const qint64 page = version == 0 ? 2048 : 4096;
  // The table of tables starts on the third page.
  if (file.size() % page != 0 || file.size() < 3 * page)
    throw Database_Error((file_name + QStringLiteral(" is a damaged Access database: its size, %1 bytes, is not a "
                                                     "whole number of its pages of %2 bytes")
                                          .arg(file.size())
                                          .arg(page))
                             .toStdString());
}

// A date literal's text "#...#" as the tables hold dates, "yyyy-MM-dd
// hh:mm:ss": ISO order or Access's month/day/year (two-digit years 30..99
// in the 1900s), and a time with or without AM / PM. A time alone is on
// Access's day zero, 30 December 1899.
std::optional<QString> Date_Literal(const QString& literal) {
  QStringList parts = literal.simplified().split(u' ', Qt::SkipEmptyParts);
  if (parts.isEmpty() || parts.size() > 3) return std::nullopt;
  QDate date(1899, 12, 30);
  QTime time(0, 0);
  if (!parts.front().contains(u':')) {
    const QString text = parts.takeFirst();
    const QStringList iso = text.split(u'-'), us = text.split(u'/');
    bool ok[3] = {};
    if (iso.size() == 3 && iso[0].size() == 4) {
      date = QDate(iso[0].toInt(&ok[0]), iso[1].toInt(&ok[1]), iso[2].toInt(&ok[2]));
    } else if (us.size() == 3 && (us[2].size() == 2 || us[2].size() == 4)) {
      int year = us[2].toInt(&ok[2]);
      if (us[2].size() == 2) year += year < 30 ? 2000 : 1900;
      date = QDate(year, us[0].toInt(&ok[0]), us[1].toInt(&ok[1]));
    }
    if (!ok[0] || !ok[1] || !ok[2] || !date.isValid()) return std::nullopt;
  }
  if (!parts.isEmpty()) {
    QString half;
    if (parts.size() == 2) half = parts.takeLast().toUpper();
    if (parts.size() != 1) return std::nullopt;
    QString clock = parts.front().toUpper();
    for (const char* suffix : {"AM", "PM"})
      if (half.isEmpty() && clock.endsWith(QLatin1String(suffix))) {
        half = QLatin1String(suffix);
        clock.chop(2);
      }
    const QStringList fields = clock.split(u':');
    if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
    bool ok[3] = {true, true, true};
    int hour = fields[0].toInt(&ok[0]);
    const int minute = fields[1].toInt(&ok[1]);
    const int second = fields.size() == 3 ? fields[2].toInt(&ok[2]) : 0;
    if (!ok[0] || !ok[1] || !ok[2]) return std::nullopt;
    if (!half.isEmpty()) {
      if ((half != QLatin1String("AM") && half != QLatin1String("PM")) || hour < 1 || hour > 12) return std::nullopt;
      hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    time = QTime(hour, minute, second);
    if (!time.isValid()) return std::nullopt;
  }
  return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("hh:mm:ss"));
}

// The texts last given for each field, a few to a field. A value equal to
// one of them takes that text instead of a copy of its own: units, kinds,
// flags and small counts repeat down a table, as in the grid's text files,
// and a million such cells then hold a handful of texts.
class Field_Texts {
 public:
  Field_Texts(size_t fields, QStringList& texts) : slots_(fields * Slots), numbers_(fields * Slots), texts_(texts) {}
  // A whole number's entry, as its digits' would be, without writing them
  // while it repeats.
  quint32 Number(size_t field, long long value) {
    // The top four bits of the value, mixed, pick one of the 16 slots.
    static_assert(Slots == 16);
    Number_Slot& slot = numbers_[field * Slots + ((quint64(value) * 0x9E3779B97F4A7C15ull) >> 60)];
    if (!slot.used || slot.value != value) {
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      slot = {true, value, Text(field, digits, end - digits)};
    }
    return slot.text;
  }
  // The value's entry in the texts.
  quint32 Text(size_t field, const char* data, qsizetype size) {
    // Longer values seldom repeat: they are not kept.
    if (size > Longest_Kept) return Add(data, size);
    quint32 hash = 2166136261u;
    for (qsizetype i = 0; i < size; ++i) hash = (hash ^ quint8(data[i])) * 16777619u;
    Slot& slot = slots_[field * Slots + (hash & (Slots - 1))];
    if (slot.size != size || std::memcmp(slot.bytes, data, size_t(size)) != 0) {
      slot.size = size;
      std::memcpy(slot.bytes, data, size_t(size));
      slot.text = Add(data, size);
    }
    return slot.text;
  }

 private:
  quint32 Add(const char* data, qsizetype size) {
    texts_.append(QString::fromUtf8(data, size));
    return quint32(texts_.size() - 1);
  }
  static constexpr size_t Slots = 16;
  static constexpr qsizetype Longest_Kept = 32;
  struct Slot {
    qsizetype size = -1;
    char bytes[Longest_Kept];
    quint32 text = 0;
  };
  struct Number_Slot {
    bool used = false;
    long long value = 0;
    quint32 text = 0;
  };
  std::vector<Slot> slots_;
  std::vector<Number_Slot> numbers_;
  QStringList& texts_;
};

// The values a result makes room for at once.
constexpr long long Reserved_Cells = 1 << 22;

[[noreturn]] void Too_Many_Values(long long max_cells) {
  throw Database_Error(
      QStringLiteral("The query gives more than the %1 values a grid takes").arg(max_cells).toStdString());
}

void Execute(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    throw Database_Error(std::string("SQLite could not copy a table: ") + sqlite3_errmsg(db));
}

// Whether the text is a whole number as SQLite writes one (no sign but
// "-", no leading zero): stored as that number it is what SQLite makes of
// the text in a numeric field, without SQLite reading it again.
bool Whole_Number(const char* text, qsizetype size, long long& number) {
  if (size == 0 || size > 19) return false;
  const auto [end, error] = std::from_chars(text, text + size, number);
  if (error != std::errc() || end != text + size) return false;
  char again[24];
  const auto written = std::to_chars(again, again + sizeof again, number).ptr;
  return written - again == size && std::memcmp(again, text, size_t(size)) == 0;
}

// Records stored by one step of the insert: each step runs the statement's
// program from its start and halts it, which costs about as much as
// storing a record of a few fields.
constexpr int Records_Per_Insert = 32;

// The values of the records waiting for the next step of the insert, as
// SQLite is to store them; the reader's bytes last only until its next
// record.
class Pending_Records {
 public:
  void Add_Null() { values_.push_back({Kind::Null, 0, 0, 0}); }
  void Add_Whole(long long number) { values_.push_back({Kind::Whole, number, 0, 0}); }
  void Add_Text(const char* data, qsizetype size) {
    values_.push_back({Kind::Text, 0, bytes_.size(), size_t(size)});
    bytes_.append(data, size_t(size));
  }
  // Binds every value held, in order, from the statement's first parameter;
  // false when SQLite refuses one (it would store a null in its place).
  bool Bind(sqlite3_stmt* statement) const {
    for (size_t i = 0; i < values_.size(); ++i) {
      const Value& value = values_[i];
      const int at = int(i + 1);
      int bound;
      if (value.kind == Kind::Whole)
        bound = sqlite3_bind_int64(statement, at, value.number);
      else if (value.kind == Kind::Null)
        bound = sqlite3_bind_null(statement, at);
      else
        bound = sqlite3_bind_text(statement, at, bytes_.data() + value.offset, int(value.size), SQLITE_STATIC);
      if (bound != SQLITE_OK) return false;
    }
    return true;
  }
  void Clear() {
    values_.clear();
    bytes_.clear();
  }

 private:
  enum class Kind : unsigned char { Null, Whole, Text };
  struct Value {
    Kind kind;
    long long number;
    size_t offset, size;
  };
  std::vector<Value> values_;
  std::string bytes_;
};

// Copies the table into the SQLite database under the given name, each
// field declared as its kind; budget is what may still be copied.
void Copy_Table(Access_Table_Reader& reader, sqlite3* db, const QString& sqlite_table, long long& budget) {
  const std::vector<Access_Table_Reader::Field>& fields = reader.Fields();
  const int width = int(fields.size());
  QByteArray create = "CREATE TABLE " + Sqlite_Name(sqlite_table) + " (";
  QByteArray row = "(";
  for (int i = 0; i < width; ++i) {
    create += (i > 0 ? ", " : "") + Sqlite_Name(fields[size_t(i)].Name) + ' ' + Declared_Type(fields[size_t(i)].Kind);
    row += i > 0 ? ", ?" : "?";
  }
  row += ')';
  const auto refused = [&] {
    return Database_Error("SQLite could not take the table " + reader.Table_Name().toStdString() + ": " +
                          sqlite3_errmsg(db));
  };
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
  const auto prepare = [&](int records) {
    QByteArray insert = "INSERT INTO " + Sqlite_Name(sqlite_table) + " VALUES ";
    for (int r = 0; r < records; ++r) insert += (r > 0 ? ", " : "") + row;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, insert.constData(), int(insert.size()), &raw, nullptr) != SQLITE_OK) throw refused();
    return Statement(raw, &sqlite3_finalize);
  };
  const auto store = [&](sqlite3_stmt* statement, const Pending_Records& records) {
    if (!records.Bind(statement) || sqlite3_step(statement) != SQLITE_DONE) throw refused();
    sqlite3_reset(statement);
  };
  Execute(db, (create + ')').constData());
  // A wide table takes fewer records to a step: a statement takes at most
  // 32,766 values.
  const int per_step = std::clamp(32'000 / std::max(width, 1), 1, Records_Per_Insert);
  const Statement full = prepare(per_step);
  Execute(db, "BEGIN");
  std::vector<Access_Table_Reader::Value> values;
  std::vector<bool> numbers;
  for (const Access_Table_Reader::Field& field : fields)
    numbers.push_back(field.Kind == Field_Kind::Number || field.Kind == Field_Kind::Real);
  Pending_Records pending;
  int waiting = 0;
  while (reader.Next(values)) {
    if ((budget -= width) < 0)
      throw Database_Error(
          QStringLiteral("The tables the query names hold more than %1 values").arg(Max_Copied_Values).toStdString());
    for (size_t i = 0; i < values.size(); ++i) {
      long long whole = values[i].Number;
      if (values[i].Whole)
        pending.Add_Whole(whole);
      else if (!values[i].Data)
        pending.Add_Null();
      else if (numbers[i] && Whole_Number(values[i].Data, values[i].Size, whole))
        pending.Add_Whole(whole);
      else if (values[i].Size > Longest_Sqlite_Value)
        throw Database_Error(QStringLiteral("A value of the field %1 of the table %2 is longer than the %3 MB a "
                                            "value may take in a query (binary values count twice, as hexadecimal "
                                            "digits); the whole table, without a condition, reads it")
                                 .arg(fields[i].Name, reader.Table_Name())
                                 .arg(Longest_Sqlite_Value >> 20)
                                 .toStdString());
      else
        pending.Add_Text(values[i].Data, values[i].Size);
    }
    if (++waiting == per_step) {
      store(full.get(), pending);
      pending.Clear();
      waiting = 0;
    }
  }
  if (waiting > 0) store(prepare(waiting).get(), pending);
  Execute(db, "COMMIT");
}

// The whole table as the result, as the driver gives it.
Query_Result Whole_Table(Access_Table_Reader& reader, long long max_cells) {
  const std::vector<Access_Table_Reader::Field>& fields = reader.Fields();
  Query_Result result;
  for (const Access_Table_Reader::Field& field : fields) {
    result.Field_Names.append(field.Name);
    result.Date_Fields.push_back(field.Kind == Field_Kind::Date);
  }
  Field_Texts texts(fields.size(), result.Texts);
  // Room that is never written costs no memory: the list does not move as
  // it grows to that size.
  result.Cells.reserve(size_t(std::min<long long>(max_cells, Reserved_Cells)));
  std::vector<Access_Table_Reader::Value> values;
  while (reader.Next(values)) {
    if ((long long)(result.Cells.size() + values.size()) > max_cells) Too_Many_Values(max_cells);
    for (size_t i = 0; i < values.size(); ++i)
      result.Cells.push_back(values[i].Whole  ? texts.Number(i, values[i].Number)
                             : values[i].Data ? texts.Text(i, values[i].Data, values[i].Size)
                                              : 0);
  }
  return result;
}

// The table a query names when it is "SELECT * FROM <table>" and nothing
// else, in SQLite's SQL; else nothing.
std::optional<QString> Whole_Table_Name(const QString& query) {
  static const QRegularExpression whole(
      QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*)\s*;?\s*$)"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = whole.match(query);
  if (!match.hasMatch()) return std::nullopt;
  QString name = match.captured(1);
  if (name.startsWith(u'"')) name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return name;
}

// What the query asks of SQLite, learnt as it is prepared. It may only
// read: no writing, no attaching of files.
struct Query_Actions {
  bool denied = false;
  bool calls_function = false;
};
int Authorize_Reading(void* actions, int action, const char*, const char*, const char*, const char*) {
  auto* asked = static_cast<Query_Actions*>(actions);
  switch (action) {
    case SQLITE_FUNCTION:
      asked->calls_function = true;
      return SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      asked->denied = true;
      return SQLITE_DENY;
  }
}

// SQLite's format() is printf(); Access's Format (value, pattern) typed
// into it would give a wrong text without a word.
void Refuse_Format(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_error(context, "Access's Format is not available: use printf (SQLite's SQL)", -1);
}

struct Sqlite_Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// The value as text. bytes grows by the value's bytes.
quint32 Value_Text(size_t field, const Sqlite_Rows::Value& value, Field_Texts& texts, long long& bytes) {
  switch (value.kind) {
    case Sqlite_Rows::Kind::Null:
      return 0;
    case Sqlite_Rows::Kind::Whole:  // without making a text of it first
      return texts.Number(field, value.number);
    case Sqlite_Rows::Kind::Blob: {
      const QByteArray hex = QByteArray::fromRawData(value.data, value.size).toHex().toUpper();
      bytes += hex.size();
      return texts.Text(field, hex.constData(), hex.size());
    }
    case Sqlite_Rows::Kind::Text:
      break;
  }
  bytes += value.size;
  return texts.Text(field, value.data, value.size);
}

}  // namespace

std::vector<QStringList> Query_Result::Records() const {
  std::vector<QStringList> records;
  const size_t width = size_t(Field_Names.size());
  for (size_t at = 0; width > 0 && at + width <= Cells.size(); at += width) {
    QStringList record;
    for (size_t i = at; i < at + width; ++i) record.append(Value(i));
    records.push_back(record);
  }
  return records;
}

Query_Settings& Settings() {
  static Query_Settings settings;
  return settings;
}

QStringList Access_Driver_Folders() {
  QStringList folders;
#ifdef KELVRA_LIBRARY_ARCHITECTURE
  folders << QStringLiteral("/usr/lib/" KELVRA_LIBRARY_ARCHITECTURE "/odbc");
#endif
  folders << QStringLiteral("/usr/lib/odbc") << QStringLiteral("/usr/local/lib/odbc");
  return folders;
}

QString Find_Access_Driver(const QStringList& folders) {
  // The build for 8-bit calls, whose texts are UTF-8, is the one asked for.
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(QStringLiteral("libmdbodbc.so"));
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

QString Sqlite_Query(const QString& sql) {
  QString out;
  out.reserve(sql.size() + 16);
  const qsizetype n = sql.size();
  // The end of a part closed by the character close, a doubled one inside
  // standing for itself; n when it is not closed.
  const auto closing = [&](qsizetype from, QChar close) {
    for (qsizetype j = from; j < n; ++j)
      if (sql[j] == close) {
        if (j + 1 < n && sql[j + 1] == close) {
          ++j;
          continue;
        }
        return j;
      }
    return n;
  };
  for (qsizetype i = 0; i < n;) {
    const QChar ch = sql[i];
    const QChar next = i + 1 < n ? sql[i + 1] : QChar();
    if (ch == u'\'' || ch == u'`') {
      const qsizetype end = std::min(closing(i + 1, ch) + 1, n);
      out += sql.mid(i, end - i);
      i = end;
    } else if (ch == u'"' || ch == u'[') {
      // Access's texts in double quotes, and names in brackets.
      const QChar close = ch == u'"' ? u'"' : u']';
      const qsizetype end = closing(i + 1, close);
      if (end == n)
        throw Database_Error(
            (QStringLiteral("The query has an unclosed ") + ch + QStringLiteral(": ") + sql).toStdString());
      QString inner = sql.mid(i + 1, end - i - 1).replace(QString(2, close), QString(close));
      out += ch == u'"' ? u'\'' + inner.replace(u'\'', QStringLiteral("''")) + u'\''
                        : u'"' + inner.replace(u'"', QStringLiteral("\"\"")) + u'"';
      i = end + 1;
    } else if (ch == u'-' && next == u'-') {
      const qsizetype end = sql.indexOf(u'\n', i);
      out += sql.mid(i, end < 0 ? n - i : end - i);
      i = end < 0 ? n : end;
    } else if (ch == u'/' && next == u'*') {
      const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
      out += sql.mid(i, end < 0 ? n - i : end + 2 - i);
      i = end < 0 ? n : end + 2;
    } else if (ch == u'#') {
      const qsizetype end = sql.indexOf(u'#', i + 1);
      const std::optional<QString> date = end < 0 ? std::nullopt : Date_Literal(sql.mid(i + 1, end - i - 1));
      if (!date)
        throw Database_Error(("The date " + sql.mid(i, end < 0 ? n - i : end + 1 - i) +
                              " cannot be read: write it as #yyyy-mm-dd hh:mm:ss# or #mm/dd/yyyy hh:mm:ss#, the time "
                              "optional, in the query: " +
                              sql)
                                 .toStdString());
      out += u'\'' + *date + u'\'';
      i = end + 1;
    } else if (ch == u'&') {
      throw Database_Error(("Access's & is not available: join texts with || (SQLite's SQL), with ifnull (value, '') "
                            "around a value that may be empty, in the query: " +
                            sql)
                               .toStdString());
    } else {
      out += ch;
      ++i;
    }
  }
  return out;
}

QString Quoted_Table(const QString& table) {
  QString name = table;
  // Access names hold no brackets: a name in brackets is quoted already.
  if (name.size() >= 2 && name.startsWith(u'[') && name.endsWith(u']'))
    name = name.mid(1, name.size() - 2).replace(QStringLiteral("]]"), QStringLiteral("]"));
  return u'[' + name.replace(u']', QStringLiteral("]]")) + u']';
}

namespace {

Query_Result Run_Query(const QString& file_name, const QString& sql, long long max_cells,
                       const QStringList& driver_folders) {
  const QString driver = Find_Access_Driver(driver_folders);
  if (driver.isEmpty()) throw Database_Error(No_Access_Driver);
  QFile database;
  Check_Access_File(file_name, database);
  const QString query = Sqlite_Query(sql);
  const QByteArray query_bytes = query.toUtf8();
  const auto failed = [&](const char* what) {
    return Database_Error(std::string(what) + ", in the query: " + sql.toStdString());
  };

  sqlite3* raw_db = nullptr;
  // One thread uses the database: SQLite need not lock it.
  const int opened =
      sqlite3_open_v2(":memory:", &raw_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  const std::unique_ptr<sqlite3, Sqlite_Closer> db(raw_db);
  if (opened != SQLITE_OK) throw Database_Error("SQLite could not open a database in memory");
  sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH, Longest_Sqlite_Value);
  // Nothing of the copies needs undoing or keeping safe.
  Execute(db.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA temp_store = MEMORY");
  sqlite3_create_function(db.get(), "format", -1, SQLITE_UTF8, nullptr, Refuse_Format, nullptr, nullptr);

  // The query is prepared again after each table it names is copied.
  long long budget = Max_Copied_Values;
  QStringList copied;
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  Query_Actions asked;
  for (;;) {
    asked = {};
    sqlite3_set_authorizer(db.get(), Authorize_Reading, &asked);
    const int prepared = sqlite3_prepare_v2(db.get(), query_bytes.constData(), int(query_bytes.size()), &raw, &tail);
    sqlite3_set_authorizer(db.get(), nullptr, nullptr);
    if (prepared == SQLITE_OK) break;
    if (asked.denied) throw failed("Only a query that reads (SELECT) runs on an Access database");
    const std::string message = sqlite3_errmsg(db.get());
    static const std::string no_table = "no such table: ";
    if (message.compare(0, no_table.size(), no_table) != 0) throw failed(message.c_str());
    QString name = QString::fromUtf8(message.substr(no_table.size()));
    if (name.startsWith(QLatin1String("main."))) name.remove(0, 5);
    // A name copied once and asked for again is not one SQLite finds.
    if (copied.contains(name)) throw failed(message.c_str());
    try {
      Access_Table_Reader reader(driver, file_name, database.handle(), name);
      // The first table of a query that is that table and nothing else.
      if (copied.isEmpty() && Whole_Table_Name(query) == name) return Whole_Table(reader, max_cells);
      Copy_Table(reader, db.get(), name, budget);
    } catch (const No_Such_Table&) {
      throw failed(message.c_str());
    } catch (const Database_Error& e) {
      throw failed(e.what());
    }
    copied << name;
  }
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
  if (!statement) throw failed("The query is empty");
  for (const char* rest = tail; rest && *rest; ++rest)
    if (!std::isspace(static_cast<unsigned char>(*rest)) && *rest != ';') throw failed("Only one query runs at a time");
  if (sqlite3_bind_parameter_count(statement.get()) > 0)
    throw failed("The query asks for a parameter, which has no value here");

  Query_Result result;
  const int columns = sqlite3_column_count(statement.get());
  for (int i = 0; i < columns; ++i) {
    result.Field_Names.append(QString::fromUtf8(sqlite3_column_name(statement.get(), i)));
    const char* type = sqlite3_column_decltype(statement.get(), i);
    result.Date_Fields.push_back(type && qstrcmp(type, Date_Type) == 0);
  }
  Field_Texts texts(size_t(std::max(0, columns)), result.Texts);
  result.Cells.reserve(size_t(std::min(max_cells, Reserved_Cells)));
  // A query may never end (a recursive one without a bound), take hours (a
  // cross join of several tables) or spend minutes in one call of a
  // function (which then runs apart): it is stopped after the time limit.
  const int limit_ms = Settings().Query_Limit_Ms;
  const auto past_limit = [&] {
    return failed(QStringLiteral("The query ran longer than the %1 s a query may take and was stopped")
                      .arg(limit_ms / 1000.0)
                      .toUtf8()
                      .constData());
  };
  // The rows' own errors are SQLite's words, or how the run ended.
  const auto named = [&](auto&& call) {
    try {
      return call();
    } catch (const Query_Time_Passed&) {
      throw past_limit();
    } catch (const Database_Error& e) {
      throw failed(e.what());
    }
  };
  auto rows = named([&] {
    return std::make_unique<Sqlite_Rows>(
        statement.get(), std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms), asked.calls_function);
  });
  std::vector<Sqlite_Rows::Value> values;
  long long bytes = 0, bytes_at_check = 0;
  for (long long row = 0; named([&] { return rows->Next(values); }); ++row) {
    if ((long long)result.Cells.size() + columns > max_cells) Too_Many_Values(max_cells);
    for (size_t i = 0; i < values.size(); ++i) result.Cells.push_back(Value_Text(i, values[i], texts, bytes));
    // The longest values repeated would fill the memory before the time
    // limit.
    if (bytes > Settings().Max_Result_Bytes)
      throw failed(QStringLiteral("The query gives more than the %1 MB of values a grid takes")
                       .arg(Settings().Max_Result_Bytes >> 20)
                       .toUtf8()
                       .constData());
    // Copying long values takes time of its own, while the rows wait in the
    // pipe.
    if (row % 64 == 0 || bytes - bytes_at_check > (1 << 20)) {
      bytes_at_check = bytes;
      named([&] { rows->Check_Time(); });
    }
  }
  return result;
}

}  // namespace

Query_Result Run_Access_Query(const QString& file_name, const QString& sql, long long max_cells,
                              const QStringList& driver_folders) {
  try {
    return Run_Query(file_name, sql, max_cells, driver_folders);
  } catch (const std::bad_alloc&) {
    // Under a memory limit any step may fail to allocate; "std::bad_alloc"
    // tells a user nothing.
    throw Database_Error("The program ran short of memory reading the database " + file_name.toStdString() +
                         ", in the query: " + sql.toStdString());
  }
}

}  // namespace grid_database
