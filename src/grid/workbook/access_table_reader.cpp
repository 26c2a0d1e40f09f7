// The child reads the table through unixODBC's C interface and writes it on
// a pipe; the parent reads it from there. Qt SQL's ODBC driver cannot serve:
// it sets a cursor type on every statement, which the MDB Tools driver does
// not offer, so each query fails before it runs.
//
// The stream, in the machine's byte order (both ends are one program):
//   'F'  u32 n, the table's name as the file spells it (n bytes of UTF-8),
//        u32 fields, then per field: u8 kind (Field_Kind), u32 n, n bytes of
//        its name
//   'R'  a record: per field u32 n (0xFFFFFFFF for a null value), n bytes
//   'E'  the end: every record was sent
//   'N'  the file holds no table of that name
//   'Q'  the name is a query saved in the database
//   'X'  u32 n, n bytes: why the driver could not read the table
// A stream that stops before 'E' or one of the errors means the driver ended
// the child.
#include "grid/workbook/access_table_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sql.h>
#include <sqlext.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace grid_database {
namespace {

// Longest value a cell takes from a database; a driver that kept on
// announcing more would otherwise be read from without end.
constexpr size_t Max_Value_Bytes = size_t(16) << 20;
// Room for a value in one part: the driver gives the later parts of a
// longer one from its start again, so a value comes in one part whenever
// it can.
constexpr size_t Part_Bytes = size_t(1) << 20;
// How long the driver may go without sending anything before it is taken
// to be caught on a damaged file.
constexpr int Silence_Limit_Ms = 60'000;
constexpr quint32 Null_Length = 0xFFFFFFFF;

// ---- The child: the driver's side -------------------------------------

// The stream to the parent, written in blocks. A parent that stopped
// reading ends the child.
class Stream_Writer {
 public:
  explicit Stream_Writer(int fd) : fd_(fd) { bytes_.reserve(Block + 4096); }
  void Byte(char c) { bytes_.push_back(c); }
  void U32(quint32 v) { bytes_.append(reinterpret_cast<const char*>(&v), 4); }
  void Text(const char* data, size_t size) {
    U32(quint32(size));
    bytes_.append(data, size);
    if (bytes_.size() >= Block) Flush();
  }
  void Text(const std::string& text) { Text(text.data(), text.size()); }
  [[noreturn]] void Finish(char last) {
    Byte(last);
    Flush();
    _exit(0);
  }
  void Flush() {
    for (size_t done = 0; done < bytes_.size();) {
      const ssize_t wrote = write(fd_, bytes_.data() + done, bytes_.size() - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) _exit(0);
      done += size_t(wrote);
    }
    bytes_.clear();
  }

 private:
  static constexpr size_t Block = size_t(64) << 10;
  int fd_;
  std::string bytes_;
};

class Driver_Failed : public std::exception {
 public:
  explicit Driver_Failed(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// What the driver manager and the driver said about the handle's last call,
// each record as "[state] text".
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle, const char* what) {
  std::string text = what;
  for (SQLSMALLINT i = 1; i <= 16; ++i) {
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, i, state, &native, message, sizeof message, &length))) break;
    text += i == 1 ? ": " : "; ";
    text += "[" + std::string(reinterpret_cast<const char*>(state)) + "] " +
            QString::fromUtf8(reinterpret_cast<const char*>(message)).trimmed().toStdString();
  }
  return text;
}

// An ODBC handle, freed with its scope.
class Handle {
 public:
  Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) {
      handle_ = SQL_NULL_HANDLE;
      throw Driver_Failed("The ODBC driver manager could not allocate a handle");
    }
  }
  ~Handle() { SQLFreeHandle(type_, handle_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  SQLHANDLE Get() const { return handle_; }
  void Check(SQLRETURN result, const std::string& what) const {
    if (!SQL_SUCCEEDED(result)) throw Driver_Failed(Diagnostics(type_, handle_, what.c_str()));
  }

 private:
  SQLSMALLINT type_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// One value of the current record into bytes, the driver's bytes; false
// for a null value. part is the room it is read into; both keep their room
// from value to value.
bool Value_Bytes(const Handle& statement, SQLUSMALLINT column, SQLSMALLINT c_type, std::vector<char>& part,
                 std::string& bytes) {
  bytes.clear();
  // A text part ends in its terminating zero, a binary one does not.
  const size_t room = c_type == SQL_C_CHAR ? part.size() - 1 : part.size();
  for (;;) {
    if (bytes.size() >= Max_Value_Bytes) throw Driver_Failed("A value of the database is longer than 16 MB");
    SQLLEN size = 0;
    const SQLRETURN result = SQLGetData(statement.Get(), column, c_type, part.data(), SQLLEN(part.size()), &size);
    if (result == SQL_NO_DATA) break;
    statement.Check(result, "The database driver could not read a value");
    if (size == SQL_NULL_DATA) return false;
    // Without SQL_SUCCESS_WITH_INFO the part was the last.
    const size_t got =
        result == SQL_SUCCESS && size != SQL_NO_TOTAL ? std::clamp<size_t>(size_t(std::max<SQLLEN>(size, 0)), 0, room)
                                                      : room;
    bytes.append(part.data(), got);
    if (result == SQL_SUCCESS) break;
  }
  return true;
}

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

void Hex_In_Place(std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  const size_t n = bytes.size();
  bytes.resize(2 * n);
  for (size_t i = n; i-- > 0;) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    bytes[2 * i] = digits[b >> 4];
    bytes[2 * i + 1] = digits[b & 15];
  }
}

// Reads the table and writes it on the stream. The child ends as soon as
// all is sent (Stream_Writer::Finish): the driver's handles are left to the
// end of the process.
void Send_Table(const QByteArray& connect, const QString& wanted, Stream_Writer& out) {
  const Handle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  environment.Check(
      SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
      "The ODBC driver manager refused ODBC 3");
  const Handle connection(SQL_HANDLE_DBC, environment.Get());
  QByteArray connect_text = connect;
  SQLSMALLINT connected_length = 0;
  connection.Check(SQLDriverConnect(connection.Get(), nullptr, reinterpret_cast<SQLCHAR*>(connect_text.data()), SQL_NTS,
                                    nullptr, 0, &connected_length, SQL_DRIVER_NOPROMPT),
                   "The database driver could not open the file");
  std::vector<char> part(Part_Bytes);
  std::string value, type;

  QString table;
  bool stored = false;
  {
    const Handle tables(SQL_HANDLE_STMT, connection.Get());
    const std::string listing = "The database driver could not list the tables";
    tables.Check(SQLTables(tables.Get(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), listing);
    for (;;) {
      const SQLRETURN fetched = SQLFetch(tables.Get());
      if (fetched == SQL_NO_DATA) break;
      tables.Check(fetched, listing);
      if (!Value_Bytes(tables, 3, SQL_C_CHAR, part, value) || value.empty()) continue;
      const QString name = QString::fromUtf8(value.data(), qsizetype(value.size()));
      if (name.compare(wanted, Qt::CaseInsensitive) != 0) continue;
      const bool typed = Value_Bytes(tables, 4, SQL_C_CHAR, part, type);
      table = name;
      stored = typed && type.size() >= 5 && type.compare(type.size() - 5, 5, "TABLE") == 0;
      break;
    }
  }
  if (table.isEmpty()) out.Finish('N');
  if (!stored) out.Finish('Q');

  const Handle statement(SQL_HANDLE_STMT, connection.Get());
  QByteArray query = ("SELECT * FROM [" + table + "]").toUtf8();
  const std::string reading = ("The database driver could not read the table " + table).toStdString();
  statement.Check(SQLExecDirect(statement.Get(), reinterpret_cast<SQLCHAR*>(query.data()), SQL_NTS), reading);
  SQLSMALLINT columns = 0;
  statement.Check(SQLNumResultCols(statement.Get(), &columns), reading);
  if (columns <= 0) throw Driver_Failed(reading + ": it has no fields");
  out.Byte('F');
  const QByteArray table_bytes = table.toUtf8();
  out.Text(table_bytes.constData(), size_t(table_bytes.size()));
  out.U32(quint32(columns));
  std::vector<Field_Kind> kinds;
  for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columns); ++i) {
    SQLCHAR name[512] = {};
    SQLSMALLINT name_length = 0, sql_type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    statement.Check(
        SQLDescribeCol(statement.Get(), i, name, sizeof name, &name_length, &sql_type, &size, &digits, &nullable),
        "The database driver could not name a field");
    // The driver gives its binary fields the type of long texts; its type
    // name tells them apart.
    SQLCHAR type_name[64] = {};
    SQLSMALLINT type_name_length = 0;
    const bool named = SQL_SUCCEEDED(SQLColAttribute(statement.Get(), i, SQL_DESC_TYPE_NAME, type_name,
                                                     sizeof type_name, &type_name_length, nullptr));
    const QByteArray type_text = named ? QByteArray(reinterpret_cast<const char*>(type_name)).toUpper() : QByteArray();
    kinds.push_back(type_text == "BINARY" || type_text == "OLE" ? Field_Kind::Binary : Kind_Of(sql_type));
    out.Byte(char(kinds.back()));
    out.Text(reinterpret_cast<const char*>(name), std::strlen(reinterpret_cast<const char*>(name)));
  }
  for (;;) {
    const SQLRETURN fetched = SQLFetch(statement.Get());
    if (fetched == SQL_NO_DATA) break;
    statement.Check(fetched, reading);
    out.Byte('R');
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columns); ++i) {
      const bool binary = kinds[i - 1] == Field_Kind::Binary;
      if (!Value_Bytes(statement, i, binary ? SQL_C_BINARY : SQL_C_CHAR, part, value)) {
        out.U32(Null_Length);
        continue;
      }
      if (binary) Hex_In_Place(value);
      out.Text(value);
    }
  }
  out.Finish('E');
}

[[noreturn]] void Run_Child(int stream, int driver_log, const QByteArray& connect, const QString& table) {
  // What the driver writes on its standard error stream goes to the log the
  // parent reads when the read fails.
  dup2(driver_log, STDERR_FILENO);
  Stream_Writer out(stream);
  try {
    Send_Table(connect, table, out);
  } catch (const std::exception& e) {
    out.Byte('X');
    out.Text(std::string(e.what()));
  } catch (...) {
    out.Byte('X');
    out.Text(std::string("The database driver failed"));
  }
  out.Flush();
  _exit(0);
}

// The driver's lines in the log, "; " between them.
std::string Log_Lines(std::FILE* log) {
  if (!log) return {};
  std::rewind(log);
  QByteArray bytes;
  char block[4096];
  for (size_t got; (got = std::fread(block, 1, sizeof block, log)) > 0 && bytes.size() < (1 << 16);)
    bytes.append(block, qsizetype(got));
  QStringList lines;
  for (const QString& line : QString::fromUtf8(bytes).split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  return lines.join(QStringLiteral("; ")).toStdString();
}

}  // namespace

// ---- The parent ---------------------------------------------------------

Access_Table_Reader::Access_Table_Reader(const QString& driver, const QString& file_name, const QString& path,
                                         const QString& table)
    : file_name_(file_name) {
  const QByteArray connect = QStringLiteral("DRIVER=%1;DBQ=%2").arg(driver, path).toUtf8();
  int pipe_ends[2];
  driver_log_ = std::tmpfile();
  if (!driver_log_ || pipe2(pipe_ends, O_CLOEXEC) != 0) {
    if (driver_log_) std::fclose(driver_log_);
    throw Database_Error("Cannot start reading the database " + file_name.toStdString() + ": " + std::strerror(errno));
  }
  // Output waiting in the parent's buffers would otherwise be written twice
  // should the driver end the child through exit.
  std::fflush(nullptr);
  child_ = fork();
  if (child_ == 0) {
    close(pipe_ends[0]);
    Run_Child(pipe_ends[1], fileno(driver_log_), connect, table);
  }
  close(pipe_ends[1]);
  stream_ = pipe_ends[0];
  if (child_ < 0) {
    const int error = errno;
    close(stream_);
    std::fclose(driver_log_);
    throw Database_Error("Cannot start reading the database " + file_name.toStdString() + ": " + std::strerror(error));
  }
  buffer_.resize(size_t(1) << 20);
  try {
    Refill(1);
    const char kind = buffer_[size_t(start_++)];
    if (kind == 'N' || kind == 'Q' || kind == 'F') Check_Driver_Quiet();
    if (kind == 'N') throw No_Such_Table("no such table: " + table.toStdString());
    if (kind == 'Q')
      throw Database_Error(("\"" + table + "\" is a query saved in the database, which cannot be run: query its tables")
                               .toStdString());
    if (kind == 'X') {
      qsizetype at = 0;
      Failed(QString::fromUtf8(Text_At(at)));
    }
    if (kind != 'F') Failed(QStringLiteral("the database driver sent what is not a table"));
    qsizetype at = 0;
    table_name_ = QString::fromUtf8(Text_At(at));
    Refill(at + 4);
    quint32 count;
    std::memcpy(&count, buffer_.data() + start_ + at, 4);
    at += 4;
    if (count == 0 || count > 0xFFFF) Failed(QStringLiteral("the database driver sent what is not a table"));
    for (quint32 i = 0; i < count; ++i) {
      Refill(at + 1);
      const auto kind_byte = static_cast<unsigned char>(buffer_[size_t(start_ + at++)]);
      if (kind_byte > static_cast<unsigned char>(Field_Kind::Binary))
        Failed(QStringLiteral("the database driver sent what is not a table"));
      const QString name = QString::fromUtf8(Text_At(at));
      fields_.push_back({name, Field_Kind(kind_byte)});
    }
    start_ += at;
  } catch (...) {
    Stop();
    throw;
  }
}

Access_Table_Reader::~Access_Table_Reader() { Stop(); }

void Access_Table_Reader::Stop() {
  // The child has sent all it had, or is not wanted any longer, or is caught
  // on a damaged file: it is ended either way.
  if (child_ > 0) {
    kill(child_, SIGKILL);
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }
  if (stream_ >= 0) close(stream_);
  stream_ = -1;
  if (driver_log_) std::fclose(driver_log_);
  driver_log_ = nullptr;
}

void Access_Table_Reader::Refill(qsizetype needed) {
  while (end_ - start_ < needed) {
    if (qsizetype(buffer_.size()) - start_ < needed) {
      std::memmove(buffer_.data(), buffer_.data() + start_, size_t(end_ - start_));
      end_ -= start_;
      start_ = 0;
      if (qsizetype(buffer_.size()) < needed) buffer_.resize(size_t(std::max(needed, 2 * qsizetype(buffer_.size()))));
    }
    pollfd ready{stream_, POLLIN, 0};
    const int polled = poll(&ready, 1, Silence_Limit_Ms);
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) Failed(QStringLiteral("the database driver stopped answering while reading it"));
    const ssize_t got = read(stream_, buffer_.data() + end_, buffer_.size() - size_t(end_));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) Child_Ended();
    end_ += got;
  }
}

QByteArray Access_Table_Reader::Text_At(qsizetype& at) {
  Refill(at + 4);
  quint32 size;
  std::memcpy(&size, buffer_.data() + start_ + at, 4);
  if (size > 2 * Max_Value_Bytes) Failed(QStringLiteral("the database driver sent a value longer than 16 MB"));
  Refill(at + 4 + qsizetype(size));
  QByteArray text(buffer_.data() + start_ + at + 4, qsizetype(size));
  at += 4 + qsizetype(size);
  return text;
}

bool Access_Table_Reader::Next(std::vector<Value>& values) {
  if (finished_) return false;
  // Offsets from the record's start: refilling moves the bytes.
  if (start_ > qsizetype(buffer_.size()) / 2) {
    std::memmove(buffer_.data(), buffer_.data() + start_, size_t(end_ - start_));
    end_ -= start_;
    start_ = 0;
  }
  Refill(1);
  const char kind = buffer_[size_t(start_)];
  if (kind == 'E') {
    Check_Driver_Quiet();
    finished_ = true;
    return false;
  }
  if (kind == 'X') {
    qsizetype at = 1;
    Failed(QString::fromUtf8(Text_At(at)));
  }
  if (kind != 'R') Failed(QStringLiteral("the database driver sent what is not a record"));
  const size_t count = fields_.size();
  offsets_.resize(2 * count);
  qsizetype at = 1;
  for (size_t i = 0; i < count; ++i) {
    Refill(at + 4);
    quint32 size;
    std::memcpy(&size, buffer_.data() + start_ + at, 4);
    at += 4;
    if (size == Null_Length) {
      offsets_[2 * i] = -1;
      continue;
    }
    if (size > 2 * Max_Value_Bytes) Failed(QStringLiteral("the database driver sent a value longer than 16 MB"));
    Refill(at + qsizetype(size));
    offsets_[2 * i] = at;
    offsets_[2 * i + 1] = qsizetype(size);
    at += qsizetype(size);
  }
  values.resize(count);
  const char* record = buffer_.data() + start_;
  for (size_t i = 0; i < count; ++i)
    values[i] = offsets_[2 * i] < 0 ? Value{nullptr, 0} : Value{record + offsets_[2 * i], offsets_[2 * i + 1]};
  start_ += at;
  return true;
}

void Access_Table_Reader::Failed(const QString& reason) {
  const std::string lines = Log_Lines(driver_log_);
  throw Database_Error(reason.toStdString() + (lines.empty() ? "" : "; " + lines));
}

void Access_Table_Reader::Check_Driver_Quiet() {
  // The driver reads on past pages it cannot read, giving fewer records or
  // none, and says so only on its error stream: a read that made it say
  // anything is not trusted.
  struct stat log {};
  if (fstat(fileno(driver_log_), &log) == 0 && log.st_size > 0)
    Failed(file_name_ + QStringLiteral(" is a damaged Access database: the database driver could not read it whole"));
}

void Access_Table_Reader::Child_Ended() {
  int status = 0;
  pid_t reaped;
  while ((reaped = waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
  }
  if (reaped == child_) child_ = -1;
  const QString how = WIFSIGNALED(status) ? QStringLiteral("signal %1").arg(WTERMSIG(status))
                                          : QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
  Failed(file_name_ + QStringLiteral(" is a damaged Access database: the database driver ended on it (%1)").arg(how));
}

}  // namespace grid_database
