// The tables are read through unixODBC's C interface. Qt SQL's ODBC driver
// cannot serve here: it sets a cursor type on every statement, which the
// MDB Tools driver does not offer, so each query fails before it runs. The
// driver's own SQL is not used beyond reading a whole table: its conditions
// are checked against the wrong column on tables of several columns.
#include "grid/workbook/access_database.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>

namespace grid_database {
namespace {

// Debian's package names, for the message that says what to install.
const char* const No_Access_Driver =
    "The MDB Tools ODBC driver for Access databases is not installed: install the packages odbc-mdbtools and "
    "unixodbc";

// The MDB Tools driver tells why it cannot open a file (and more about a
// query it cannot run) only on the standard error stream, not as an ODBC
// diagnostic: what it writes there while the capture stands is kept for the
// error and does not reach the terminal.
class Driver_Output {
 public:
  Driver_Output() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (file_) saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0 && dup2(fileno(file_), STDERR_FILENO) < 0) {
      close(saved_);
      saved_ = -1;
    }
  }
  ~Driver_Output() {
    Restore();
    if (file_) std::fclose(file_);
  }
  Driver_Output(const Driver_Output&) = delete;
  Driver_Output& operator=(const Driver_Output&) = delete;

  // Its lines so far, "; " between them; the stream is the terminal's again.
  std::string Lines() {
    Restore();
    if (!file_) return {};
    std::rewind(file_);
    QByteArray bytes;
    char block[4096];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file_)) > 0 && bytes.size() < (1 << 16);)
      bytes.append(block, qsizetype(got));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n'))
      if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return lines.join(QStringLiteral("; ")).toStdString();
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

// What the driver manager and the driver said about the handle's last call,
// each record as "[state] text", then the driver's own output.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle, const char* fallback, Driver_Output* output) {
  std::string text;
  for (SQLSMALLINT i = 1; i <= 16; ++i) {
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, i, state, &native, message, sizeof message, &length))) break;
    if (!text.empty()) text += "; ";
    text += "[" + std::string(reinterpret_cast<const char*>(state)) + "] " +
            QString::fromUtf8(reinterpret_cast<const char*>(message)).trimmed().toStdString();
  }
  if (const std::string lines = output ? output->Lines() : std::string(); !lines.empty())
    text += (text.empty() ? "" : "; ") + lines;
  return text.empty() ? fallback : std::string(fallback) + ": " + text;
}

// An ODBC handle, freed with its scope.
class Handle {
 public:
  Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) {
      handle_ = SQL_NULL_HANDLE;
      throw Database_Error("The ODBC driver manager could not allocate a handle");
    }
  }
  ~Handle() { SQLFreeHandle(type_, handle_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  SQLHANDLE Get() const { return handle_; }
  void Check(SQLRETURN result, const char* what, Driver_Output* output = nullptr) const {
    if (!SQL_SUCCEEDED(result)) throw Database_Error(Diagnostics(type_, handle_, what, output));
  }

 private:
  SQLSMALLINT type_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// The path the driver is given for the file. The driver takes DBQ up to the
// next ';' and knows no braces around it: a path with either is given as a
// link without them.
class Database_Path {
 public:
  explicit Database_Path(const QString& file_name) : path_(QFileInfo(file_name).absoluteFilePath()) {
    if (!path_.contains(u';') && !path_.contains(u'{') && !path_.contains(u'}')) return;
    link_folder_.emplace();
    const QString link = link_folder_->filePath(QStringLiteral("database.mdb"));
    if (!link_folder_->isValid() || !QFile::link(path_, link))
      throw Database_Error(("Cannot open the database " + file_name + ": no temporary link to it").toStdString());
    path_ = link;
  }
  const QString& Path() const { return path_; }

 private:
  QString path_;
  std::optional<QTemporaryDir> link_folder_;
};

// Longest value a cell takes from a database; a driver that kept on
// announcing more would otherwise be read from without end.
constexpr qsizetype Max_Value_Bytes = qsizetype(16) << 20;
// Most values copied from the database's tables for one query: they are all
// held in memory.
constexpr long long Max_Copied_Values = 50'000'000;

// Room for a value in one part: the driver gives the later parts of a
// longer one from its start again, so a value comes in one part whenever
// it can.
constexpr qsizetype Part_Bytes = qsizetype(1) << 20;

// One value of the current record into bytes, the driver's bytes (UTF-8
// for a text); false for a null value. part is the room it is read into;
// both keep their room from value to value.
bool Value_Bytes(const Handle& statement, SQLUSMALLINT column, SQLSMALLINT c_type, Driver_Output& output,
                 std::vector<char>& part, QByteArray& bytes) {
  bytes.resize(0);
  part.resize(Part_Bytes);
  // A text part ends in its terminating zero, a binary one does not.
  const qsizetype room = c_type == SQL_C_CHAR ? qsizetype(part.size()) - 1 : qsizetype(part.size());
  for (;;) {
    if (bytes.size() >= Max_Value_Bytes) throw Database_Error("A value of the database is longer than 16 MB");
    SQLLEN size = 0;
    const SQLRETURN result = SQLGetData(statement.Get(), column, c_type, part.data(), SQLLEN(part.size()), &size);
    if (result == SQL_NO_DATA) break;
    statement.Check(result, "The database driver could not read a value", &output);
    if (size == SQL_NULL_DATA) return false;
    // Without SQL_SUCCESS_WITH_INFO the part was the last.
    const qsizetype got = result == SQL_SUCCESS && size != SQL_NO_TOTAL ? std::clamp<qsizetype>(size, 0, room) : room;
    bytes.append(part.data(), got);
    if (result == SQL_SUCCESS) break;
  }
  return true;
}

// A table's field as it is copied: its values' SQLite type, and how they
// are read from the driver.
enum class Field_Kind { Text, Number, Date, Binary };

Field_Kind Kind_Of(SQLSMALLINT sql_type) {
  switch (sql_type) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_BIT:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return Field_Kind::Number;
    case SQL_DATETIME:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
      return Field_Kind::Date;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return Field_Kind::Binary;
    default:
      return Field_Kind::Text;
  }
}

// The declared type of a copied field. Numbers take NUMERIC: the driver's
// text "10" or "2.5" is stored as the number it writes, so conditions and
// sorting compare numbers. Texts compare without case, as in Access. The
// date fields are known again by their declared type in the result.
const char* const Date_Type = "DATETIME";
const char* Declared_Type(Field_Kind kind) {
  switch (kind) {
    case Field_Kind::Number:
      return "NUMERIC";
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
// a file cut inside a page.
void Check_Access_File(const QString& file_name) {
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly)) {
    if (!QFileInfo::exists(file_name))
      throw Database_Error(("Unable to locate database " + file_name).toStdString());
    throw Database_Error(("Cannot open the database " + file_name + ": " + file.errorString()).toStdString());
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
  if (version > 6) throw Database_Error((not_access + QStringLiteral(" (unknown version %1)").arg(version)).toStdString());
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

// The driver's Access file, open while a query copies tables from it.
class Access_File {
 public:
  Access_File(const QString& driver, const QString& file_name)
      : path_(file_name),
        environment_(SQL_HANDLE_ENV, SQL_NULL_HANDLE),
        connection_(Connect(driver, environment_, path_, output_)) {}
  ~Access_File() { SQLDisconnect(connection_->Get()); }
  Access_File(const Access_File&) = delete;
  Access_File& operator=(const Access_File&) = delete;

  struct Table {
    QString Name;
    bool Stored;  // a table, not a query saved in the database
  };
  const std::vector<Table>& Tables() {
    if (tables_) return *tables_;
    const Handle statement(SQL_HANDLE_STMT, connection_->Get());
    statement.Check(SQLTables(statement.Get(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0),
                    "The database driver could not list the tables", &output_);
    tables_.emplace();
    for (;;) {
      const SQLRETURN fetched = SQLFetch(statement.Get());
      if (fetched == SQL_NO_DATA) break;
      statement.Check(fetched, "The database driver could not list the tables", &output_);
      QByteArray name, type;
      if (!Value_Bytes(statement, 3, SQL_C_CHAR, output_, part_, name) || name.isEmpty()) continue;
      const bool typed = Value_Bytes(statement, 4, SQL_C_CHAR, output_, part_, type);
      tables_->push_back({QString::fromUtf8(name), typed && type.endsWith("TABLE")});
    }
    return *tables_;
  }

  // Copies the table into the SQLite database under the given name, each
  // value bound as its field's kind; budget is what may still be copied.
  void Copy(const QString& table, sqlite3* db, const QString& sqlite_table, long long& budget) {
    const Handle statement(SQL_HANDLE_STMT, connection_->Get());
    QByteArray query = ("SELECT * FROM [" + table + "]").toUtf8();
    const std::string reading = ("The database driver could not read the table " + table).toStdString();
    statement.Check(SQLExecDirect(statement.Get(), reinterpret_cast<SQLCHAR*>(query.data()), SQL_NTS), reading.c_str(),
                    &output_);
    SQLSMALLINT columns = 0;
    statement.Check(SQLNumResultCols(statement.Get(), &columns), reading.c_str(), &output_);
    if (columns <= 0) throw Database_Error(reading + ": it has no fields");
    std::vector<Field_Kind> kinds;
    QByteArray create = "CREATE TABLE " + Sqlite_Name(sqlite_table) + " (";
    QByteArray insert = "INSERT INTO " + Sqlite_Name(sqlite_table) + " VALUES (";
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columns); ++i) {
      SQLCHAR name[512] = {};
      SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
      SQLULEN size = 0;
      statement.Check(SQLDescribeCol(statement.Get(), i, name, sizeof name, &name_length, &type, &size, &digits, &nullable),
                      "The database driver could not name a field", &output_);
      // The driver gives its binary fields the type of long texts; its
      // type name tells them apart.
      SQLCHAR type_name[64] = {};
      SQLSMALLINT type_name_length = 0;
      const bool named = SQL_SUCCEEDED(SQLColAttribute(statement.Get(), i, SQL_DESC_TYPE_NAME, type_name,
                                                       sizeof type_name, &type_name_length, nullptr));
      const QByteArray type_text = named ? QByteArray(reinterpret_cast<const char*>(type_name)).toUpper() : QByteArray();
      kinds.push_back(type_text == "BINARY" || type_text == "OLE" ? Field_Kind::Binary : Kind_Of(type));
      create += (i > 1 ? ", " : "") + Sqlite_Name(QString::fromUtf8(reinterpret_cast<const char*>(name))) + ' ' +
                Declared_Type(kinds.back());
      insert += i > 1 ? ", ?" : "?";
    }
    Execute(db, create + ')');
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, (insert + ')').constData(), -1, &raw, nullptr) != SQLITE_OK)
      throw Database_Error(std::string("SQLite could not take the table ") + table.toStdString() + ": " +
                           sqlite3_errmsg(db));
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> insert_statement(raw, &sqlite3_finalize);
    Execute(db, "BEGIN");
    for (;;) {
      const SQLRETURN fetched = SQLFetch(statement.Get());
      if (fetched == SQL_NO_DATA) break;
      statement.Check(fetched, reading.c_str(), &output_);
      if ((budget -= columns) < 0)
        throw Database_Error(
            QStringLiteral("The tables the query names hold more than %1 values").arg(Max_Copied_Values).toStdString());
      for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columns); ++i) {
        const Field_Kind kind = kinds[i - 1];
        if (!Value_Bytes(statement, i, kind == Field_Kind::Binary ? SQL_C_BINARY : SQL_C_CHAR, output_, part_,
                         value_)) {
          sqlite3_bind_null(insert_statement.get(), i);
          continue;
        }
        const QByteArray& text = kind == Field_Kind::Binary ? (value_ = value_.toHex().toUpper()) : value_;
        sqlite3_bind_text(insert_statement.get(), i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(insert_statement.get()) != SQLITE_DONE)
        throw Database_Error(std::string("SQLite could not take the table ") + table.toStdString() + ": " +
                             sqlite3_errmsg(db));
      sqlite3_reset(insert_statement.get());
    }
    Execute(db, "COMMIT");
  }

  static void Execute(sqlite3* db, const QByteArray& sql) {
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw Database_Error(std::string("SQLite could not copy a table: ") + sqlite3_errmsg(db));
  }

 private:
  static std::unique_ptr<Handle> Connect(const QString& driver, const Handle& environment, const Database_Path& path,
                                         Driver_Output& output) {
    environment.Check(
        SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
        "The ODBC driver manager refused ODBC 3");
    auto connection = std::make_unique<Handle>(SQL_HANDLE_DBC, environment.Get());
    QByteArray connect = QStringLiteral("DRIVER=%1;DBQ=%2").arg(driver, path.Path()).toUtf8();
    SQLSMALLINT connected_length = 0;
    connection->Check(SQLDriverConnect(connection->Get(), nullptr, reinterpret_cast<SQLCHAR*>(connect.data()), SQL_NTS,
                                       nullptr, 0, &connected_length, SQL_DRIVER_NOPROMPT),
                      "The database driver could not open the file", &output);
    return connection;
  }

  Database_Path path_;
  Driver_Output output_;
  Handle environment_;
  std::unique_ptr<Handle> connection_;
  std::optional<std::vector<Table>> tables_;
  std::vector<char> part_;
  QByteArray value_;
};

// The query may only read: no writing, no attaching of files.
int Authorize_Reading(void* denied, int action, const char*, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      *static_cast<bool*>(denied) = true;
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

QString Column_Text(sqlite3_stmt* statement, int i) {
  switch (sqlite3_column_type(statement, i)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:  // without SQLite making a text of it first
      return QString::number(sqlite3_column_int64(statement, i));
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, i));
      return QString::fromLatin1(QByteArray(data, sqlite3_column_bytes(statement, i)).toHex().toUpper());
    }
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
      return QString::fromUtf8(text, sqlite3_column_bytes(statement, i));
    }
  }
}

}  // namespace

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
        throw Database_Error((QStringLiteral("The query has an unclosed ") + ch + QStringLiteral(": ") + sql).toStdString());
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
                              "optional, in the query: " + sql)
                                 .toStdString());
      out += u'\'' + *date + u'\'';
      i = end + 1;
    } else if (ch == u'&') {
      throw Database_Error(("Access's & is not available: join texts with || (SQLite's SQL), with ifnull (value, '') "
                            "around a value that may be empty, in the query: " + sql)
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

Query_Result Run_Access_Query(const QString& file_name, const QString& sql, long long max_cells,
                              const QStringList& driver_folders) {
  const QString driver = Find_Access_Driver(driver_folders);
  if (driver.isEmpty()) throw Database_Error(No_Access_Driver);
  Check_Access_File(file_name);
  const QString query = Sqlite_Query(sql);
  const QByteArray query_bytes = query.toUtf8();
  const auto failed = [&](const char* what) { return Database_Error(std::string(what) + ", in the query: " + sql.toStdString()); };

  sqlite3* raw_db = nullptr;
  const int opened = sqlite3_open_v2(":memory:", &raw_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const std::unique_ptr<sqlite3, Sqlite_Closer> db(raw_db);
  if (opened != SQLITE_OK) throw Database_Error("SQLite could not open a database in memory");
  sqlite3_create_function(db.get(), "format", -1, SQLITE_UTF8, nullptr, Refuse_Format, nullptr, nullptr);

  // The query is prepared again after each table it names is copied.
  std::optional<Access_File> access;
  long long budget = Max_Copied_Values;
  QStringList copied;
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  for (;;) {
    bool denied = false;
    sqlite3_set_authorizer(db.get(), Authorize_Reading, &denied);
    const int prepared = sqlite3_prepare_v2(db.get(), query_bytes.constData(), int(query_bytes.size()), &raw, &tail);
    sqlite3_set_authorizer(db.get(), nullptr, nullptr);
    if (prepared == SQLITE_OK) break;
    if (denied) throw failed("Only a query that reads (SELECT) runs on an Access database");
    const QString message = QString::fromUtf8(sqlite3_errmsg(db.get()));
    static const QString no_table = QStringLiteral("no such table: ");
    if (!message.startsWith(no_table)) throw failed(sqlite3_errmsg(db.get()));
    QString name = message.mid(no_table.size());
    if (name.startsWith(QLatin1String("main."))) name.remove(0, 5);
    if (!access) access.emplace(driver, file_name);
    const std::vector<Access_File::Table>& tables = access->Tables();
    const auto found = std::find_if(tables.begin(), tables.end(), [&](const Access_File::Table& table) {
      return table.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == tables.end()) throw failed(sqlite3_errmsg(db.get()));
    if (!found->Stored)
      throw failed(("\"" + found->Name + "\" is a query saved in the database, which cannot be run: query its tables")
                       .toUtf8()
                       .constData());
    // A name copied once and asked for again is not one SQLite finds.
    if (copied.contains(name)) throw failed(sqlite3_errmsg(db.get()));
    copied << name;
    access->Copy(found->Name, db.get(), name, budget);
  }
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
  if (!statement) throw failed("The query is empty");
  for (const char* rest = tail; rest && *rest; ++rest)
    if (!std::isspace(static_cast<unsigned char>(*rest)) && *rest != ';')
      throw failed("Only one query runs at a time");
  if (sqlite3_bind_parameter_count(statement.get()) > 0)
    throw failed("The query asks for a parameter, which has no value here");

  Query_Result result;
  const int columns = sqlite3_column_count(statement.get());
  for (int i = 0; i < columns; ++i) {
    result.Field_Names.append(QString::fromUtf8(sqlite3_column_name(statement.get(), i)));
    const char* type = sqlite3_column_decltype(statement.get(), i);
    result.Date_Fields.push_back(type && qstrcmp(type, Date_Type) == 0);
  }
  const long long width = std::max(1, columns);
  for (;;) {
    const int stepped = sqlite3_step(statement.get());
    if (stepped == SQLITE_DONE) break;
    if (stepped != SQLITE_ROW) throw failed(sqlite3_errmsg(db.get()));
    if (((long long)result.Records.size() + 1) * width > max_cells)
      throw Database_Error(
          QStringLiteral("The query gives more than the %1 values a grid takes").arg(max_cells).toStdString());
    QStringList record;
    record.reserve(columns);
    for (int i = 0; i < columns; ++i) record.append(Column_Text(statement.get(), i));
    result.Records.push_back(std::move(record));
  }
  return result;
}

}  // namespace grid_database
