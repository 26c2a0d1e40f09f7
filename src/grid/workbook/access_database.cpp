// The query runs through unixODBC's C interface. Qt SQL's ODBC driver cannot
// serve here: it sets a cursor type on every statement, which the MDB Tools
// driver does not offer, so each query fails before it runs.
#include "grid/workbook/access_database.h"

#include <sql.h>
#include <sqlext.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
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

// One value of the current record as text (the driver's UTF-8); a null
// value is an empty text. A long value comes in parts.
QString Value_Text(const Handle& statement, SQLUSMALLINT column, Driver_Output& output) {
  QByteArray bytes;
  char part[4096];
  for (;;) {
    if (bytes.size() >= Max_Value_Bytes) throw Database_Error("A value of the database is longer than 16 MB");
    SQLLEN size = 0;
    const SQLRETURN result = SQLGetData(statement.Get(), column, SQL_C_CHAR, part, sizeof part, &size);
    if (result == SQL_NO_DATA) break;
    statement.Check(result, "The database driver could not read a value", &output);
    if (size == SQL_NULL_DATA) return {};
    // Without SQL_SUCCESS_WITH_INFO the part was the last; a full part ends
    // in its terminating zero.
    const qsizetype got =
        result == SQL_SUCCESS && size != SQL_NO_TOTAL ? std::min<qsizetype>(size, sizeof part - 1) : sizeof part - 1;
    bytes.append(part, got);
    if (result == SQL_SUCCESS) break;
  }
  return QString::fromUtf8(bytes);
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

Query_Result Run_Access_Query(const QString& file_name, const QString& sql, long long max_cells,
                              const QStringList& driver_folders) {
  const QString driver = Find_Access_Driver(driver_folders);
  if (driver.isEmpty()) throw Database_Error(No_Access_Driver);
  const Database_Path path(file_name);

  const Handle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  environment.Check(SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                    "The ODBC driver manager refused ODBC 3");
  const Handle connection(SQL_HANDLE_DBC, environment.Get());
  Driver_Output output;
  QByteArray connect = QStringLiteral("DRIVER=%1;DBQ=%2").arg(driver, path.Path()).toUtf8();
  SQLSMALLINT connected_length = 0;
  connection.Check(SQLDriverConnect(connection.Get(), nullptr, reinterpret_cast<SQLCHAR*>(connect.data()), SQL_NTS,
                                    nullptr, 0, &connected_length, SQL_DRIVER_NOPROMPT),
                   "The database driver could not open the file", &output);
  struct Disconnect {
    SQLHANDLE connection;
    ~Disconnect() { SQLDisconnect(connection); }
  } disconnect{connection.Get()};

  const Handle statement(SQL_HANDLE_STMT, connection.Get());
  QByteArray query = sql.toUtf8();
  statement.Check(SQLExecDirect(statement.Get(), reinterpret_cast<SQLCHAR*>(query.data()), SQL_NTS),
                  "The database driver could not run the query", &output);
  SQLSMALLINT columns = 0;
  statement.Check(SQLNumResultCols(statement.Get(), &columns), "The database driver gave no fields", &output);
  Query_Result result;
  for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(std::max<SQLSMALLINT>(columns, 0)); ++i) {
    SQLCHAR name[512] = {};
    SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    statement.Check(SQLDescribeCol(statement.Get(), i, name, sizeof name, &name_length, &type, &size, &digits, &nullable),
                    "The database driver could not name a field", &output);
    result.Field_Names.append(QString::fromUtf8(reinterpret_cast<const char*>(name)));
  }
  const long long width = std::max<long long>(1, columns);
  for (;;) {
    const SQLRETURN fetched = SQLFetch(statement.Get());
    if (fetched == SQL_NO_DATA) break;
    statement.Check(fetched, "The database driver could not read a record", &output);
    if (((long long)result.Records.size() + 1) * width > max_cells)
      throw Database_Error(
          QStringLiteral("The query gives more than the %1 values a grid takes").arg(max_cells).toStdString());
    QStringList record;
    record.reserve(columns);
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(std::max<SQLSMALLINT>(columns, 0)); ++i)
      record.append(Value_Text(statement, i, output));
    result.Records.push_back(std::move(record));
  }
  return result;
}

}  // namespace grid_database
