// The copy of the process that steps the statement is forked, not started:
// it needs the in-memory database with the tables copied into it, which
// only this process holds. It touches nothing but SQLite and its pipe, and
// ends with _exit, so no object of this process is cleaned up twice. Each
// page of memory the copy writes is copied for it first, and SQLite writes
// beside each page of the database it reads: what that costs a query over
// a large table is why a query that calls no function is stepped here
// instead.
//
// The stream on the pipe, in the machine's byte order: per row, per column
// a kind (Sqlite_Rows::Kind) and for a whole number its 8 bytes, for a text
// or a binary value u32 n and n bytes; after the last row 'E', or instead
// of a row 'X', u32 n and n bytes of what SQLite said.
#include "grid/workbook/sqlite_rows.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <string>

#include "grid/workbook/access_table_child.h"
#include "grid/workbook/child_process_end.h"

namespace grid_database {
namespace {

// The pipe's size asked for, as for the table reader program.
constexpr int Pipe_Bytes = 1 << 20;

// How many steps SQLite takes between looks at the clock: a step may take
// long (a value of many megabytes made), and looked at only every 10,000
// steps, a query ran minutes past its limit.
constexpr int Steps_Between_Clock_Checks = 200;

// How the copy ends when it could not allocate memory.
constexpr int Short_Of_Memory_Status = 4;

// A real number as the driver writes one (16 significant digits, "1e+20"),
// whatever the locale: SQLite's own 15 digits ("1.0e+20") showed a table's
// Double other than the whole table read without SQLite does. Read back,
// the text gives the number it was made of.
struct Real_Text {
  char text[32];
  size_t size;
};
Real_Text Text_Of_Real(double value) {
  Real_Text out{};
  out.size = size_t(std::to_chars(out.text, out.text + sizeof out.text, value, std::chars_format::general, 16).ptr -
                    out.text);
  return out;
}

// The copy's side: rows written in blocks; a reader gone ends the copy.
class Row_Writer {
 public:
  explicit Row_Writer(int fd) : fd_(fd) { bytes_.reserve(Block + 4096); }
  void Byte(char c) { bytes_.push_back(c); }
  void Bytes(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
  void Sized(const void* data, size_t size) {
    const auto n = std::uint32_t(size);
    Bytes(&n, 4);
    Bytes(data, size);
    if (bytes_.size() >= Block) Flush();
  }
  void Flush() {
    Write_All_Or_Exit(fd_, bytes_);
    bytes_.clear();
  }
  bool Full() const { return bytes_.size() >= Block; }

 private:
  static constexpr size_t Block = size_t(256) << 10;
  int fd_;
  std::string bytes_;
};

[[noreturn]] void Send_Rows(sqlite3_stmt* statement, int fd, pid_t parent) noexcept {
  // Ended with the process that asked, which also kills it when the time
  // is up; a parent already gone is not waited for.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(0);
  // The copy holds no other file of this process open: a pipe whose end
  // is waited for elsewhere would stay open while the query runs.
  if (fd != 3 && dup2(fd, 3) == 3) fd = 3;
  if (fd == 3) close_range(4, UINT_MAX, 0);
  try {
    Row_Writer out(fd);
    const int columns = sqlite3_column_count(statement);
    for (;;) {
      const int stepped = sqlite3_step(statement);
      if (stepped == SQLITE_DONE) break;
      if (stepped != SQLITE_ROW) {
        const char* said = sqlite3_errmsg(sqlite3_db_handle(statement));
        out.Byte('X');
        out.Sized(said, std::strlen(said));
        out.Flush();
        _exit(0);
      }
      for (int i = 0; i < columns; ++i) {
        sqlite3_value* value = sqlite3_column_value(statement, i);
        switch (sqlite3_value_type(value)) {
          case SQLITE_NULL:
            out.Byte(char(Sqlite_Rows::Kind::Null));
            break;
          case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_value_int64(value);
            out.Byte(char(Sqlite_Rows::Kind::Whole));
            out.Bytes(&number, sizeof number);
            break;
          }
          case SQLITE_BLOB: {
            const void* data = sqlite3_value_blob(value);
            out.Byte(char(Sqlite_Rows::Kind::Blob));
            out.Sized(data, size_t(sqlite3_value_bytes(value)));
            break;
          }
          case SQLITE_FLOAT: {
            const Real_Text real = Text_Of_Real(sqlite3_value_double(value));
            out.Byte(char(Sqlite_Rows::Kind::Text));
            out.Sized(real.text, real.size);
            break;
          }
          default: {  // a text
            const unsigned char* text = sqlite3_value_text(value);
            if (!text && sqlite3_value_bytes(value) == 0 &&
                sqlite3_errcode(sqlite3_db_handle(statement)) == SQLITE_NOMEM) {
              out.Byte('X');
              out.Sized("out of memory", 13);
              out.Flush();
              _exit(0);
            }
            out.Byte(char(Sqlite_Rows::Kind::Text));
            out.Sized(text, size_t(sqlite3_value_bytes(value)));
            break;
          }
        }
      }
      if (out.Full()) out.Flush();
    }
    out.Byte('E');
    out.Flush();
  } catch (const std::bad_alloc&) {
    _exit(Short_Of_Memory_Status);
  } catch (...) {
    _exit(3);
  }
  _exit(0);
}

}  // namespace

int Sqlite_Rows::Stop_Past_End(void* rows) {
  auto* self = static_cast<Sqlite_Rows*>(rows);
  if (!self->passed_ && std::chrono::steady_clock::now() >= self->end_time_) self->passed_ = true;
  return self->passed_ ? 1 : 0;
}

Sqlite_Rows::Sqlite_Rows(sqlite3_stmt* statement, std::chrono::steady_clock::time_point end, bool apart)
    : statement_(statement), columns_(sqlite3_column_count(statement)), apart_(apart), end_time_(end) {
  offsets_.resize(size_t(std::max(columns_, 0)));
  reals_.resize(size_t(std::max(columns_, 0)));
  if (!apart_) {
    sqlite3_progress_handler(sqlite3_db_handle(statement_), Steps_Between_Clock_Checks, Stop_Past_End, this);
    return;
  }
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0)
    throw Database_Error(std::string("Cannot start the query: ") + std::strerror(errno));
  // A larger pipe wakes the two processes fewer times, as for the reader.
  fcntl(pipe_ends[0], F_SETPIPE_SZ, Pipe_Bytes);
  const pid_t parent = getpid();
  child_ = fork();
  if (child_ == 0) Send_Rows(statement, pipe_ends[1], parent);
  const int forked = errno;
  close(pipe_ends[1]);
  stream_ = pipe_ends[0];
  if (child_ < 0) {
    Stop();
    throw Database_Error(std::string("Cannot start the query: no process to run it in (") + std::strerror(forked) +
                         ")");
  }
  buffer_.resize(qsizetype(2) * Pipe_Bytes);
}

Sqlite_Rows::~Sqlite_Rows() {
  if (!apart_) sqlite3_progress_handler(sqlite3_db_handle(statement_), 0, nullptr, nullptr);
  Stop();
}

void Sqlite_Rows::Stop() {
  End_Child_Process(child_);
  if (stream_ >= 0) close(stream_);
  stream_ = -1;
}

void Sqlite_Rows::Check_Time() {
  if (!passed_ && std::chrono::steady_clock::now() < end_time_) return;
  passed_ = true;
  Stop();
  throw Query_Time_Passed("the query's time is up");
}

void Sqlite_Rows::Refill(qsizetype needed) {
  while (end_ - start_ < needed) {
    if (buffer_.size() - start_ < needed) {
      std::memmove(buffer_.data(), buffer_.data() + start_, size_t(end_ - start_));
      end_ -= start_;
      start_ = 0;
      if (buffer_.size() < needed) buffer_.resize(std::max(needed, 2 * buffer_.size()));
    }
    Check_Time();
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_time_ - std::chrono::steady_clock::now());
    pollfd ready{stream_, POLLIN, 0};
    const int polled = poll(&ready, 1, int(std::clamp<long long>(left.count(), 1, INT_MAX)));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) continue;  // the time is checked above
    const ssize_t got = read(stream_, buffer_.data() + end_, size_t(buffer_.size() - end_));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) Copy_Ended();
    end_ += got;
  }
}

quint32 Sqlite_Rows::U32_At(qsizetype at) {
  quint32 n;
  std::memcpy(&n, buffer_.constData() + start_ + at, 4);
  return n;
}

bool Sqlite_Rows::Next_Here(std::vector<Value>& values) {
  const int stepped = sqlite3_step(statement_);
  if (stepped == SQLITE_DONE) {
    finished_ = true;
    return false;
  }
  if (passed_) throw Query_Time_Passed("the query's time is up");
  if (stepped != SQLITE_ROW) throw Database_Error(sqlite3_errmsg(sqlite3_db_handle(statement_)));
  values.resize(size_t(columns_));
  for (int i = 0; i < columns_; ++i) {
    // The value is read once: each sqlite3_column_ call finds it again. No
    // other thread uses the database, where the value need not be
    // protected.
    sqlite3_value* value = sqlite3_column_value(statement_, i);
    Value& out = values[size_t(i)];
    out = Value{};
    switch (sqlite3_value_type(value)) {
      case SQLITE_NULL:
        break;
      case SQLITE_INTEGER:
        out.kind = Kind::Whole;
        out.number = sqlite3_value_int64(value);
        break;
      case SQLITE_BLOB:
        out.kind = Kind::Blob;
        out.data = static_cast<const char*>(sqlite3_value_blob(value));
        out.size = sqlite3_value_bytes(value);
        break;
      case SQLITE_FLOAT: {
        const Real_Text real = Text_Of_Real(sqlite3_value_double(value));
        std::string& kept = reals_[size_t(i)];
        kept.assign(real.text, real.size);
        out.kind = Kind::Text;
        out.data = kept.data();
        out.size = qsizetype(kept.size());
        break;
      }
      default:
        out.kind = Kind::Text;
        out.data = reinterpret_cast<const char*>(sqlite3_value_text(value));
        out.size = sqlite3_value_bytes(value);
        break;
    }
  }
  return true;
}

bool Sqlite_Rows::Next(std::vector<Value>& values) {
  if (finished_) return false;
  if (!apart_) return Next_Here(values);
  // The row is read at offsets from its start: refilling moves the bytes.
  if (start_ > buffer_.size() / 2) {
    std::memmove(buffer_.data(), buffer_.data() + start_, size_t(end_ - start_));
    end_ -= start_;
    start_ = 0;
  }
  Refill(1);
  const char first = buffer_[start_];
  if (first == 'E') {
    finished_ = true;
    Stop();
    return false;
  }
  if (first == 'X') Said(1);
  values.resize(size_t(columns_));
  qsizetype at = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    Refill(at + 1);
    Value& value = values[i];
    value = Value{};
    offsets_[i] = -1;
    value.kind = Kind(buffer_[start_ + at++]);
    switch (value.kind) {
      case Kind::Null:
        break;
      case Kind::Whole:
        Refill(at + 8);
        std::memcpy(&value.number, buffer_.constData() + start_ + at, 8);
        at += 8;
        break;
      case Kind::Text:
      case Kind::Blob: {
        Refill(at + 4);
        value.size = qsizetype(U32_At(at));
        at += 4;
        if (value.size > qsizetype(Max_Value_Bytes)) {
          Stop();
          throw Database_Error("the process running the query sent a value longer than 16 MB");
        }
        Refill(at + value.size);
        offsets_[i] = at;
        at += value.size;
        break;
      }
      default:
        // SQLite's words may come in the middle of a row (it ran short of
        // memory making a value's text).
        if (char(value.kind) == 'X') Said(at);
        Stop();
        throw Database_Error("the process running the query sent what is not a row");
    }
  }
  const char* row = buffer_.constData() + start_;
  for (size_t i = 0; i < values.size(); ++i)
    if (offsets_[i] >= 0) values[i].data = row + offsets_[i];
  start_ += at;
  return true;
}

void Sqlite_Rows::Said(qsizetype at) {
  Refill(at + 4);
  const qsizetype size = std::min(qsizetype(U32_At(at)), qsizetype(1) << 16);
  Refill(at + 4 + size);
  const QByteArray said(buffer_.constData() + start_ + at + 4, size);
  Stop();
  throw Database_Error(said.toStdString());
}

void Sqlite_Rows::Copy_Ended() {
  // The copy closes its end of the pipe only as it ends.
  int status = 0;
  pid_t reaped;
  while ((reaped = waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
  }
  child_ = -1;
  Stop();
  if (reaped > 0 && WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    throw Database_Error(QStringLiteral("the process running the query ended by signal %1, %2, before the query did")
                             .arg(signal)
                             .arg(QString::fromLocal8Bit(strsignal(signal)))
                             .toStdString());
  }
  if (reaped > 0 && WIFEXITED(status) && WEXITSTATUS(status) == Short_Of_Memory_Status)
    throw Database_Error("the process running the query ran short of memory");
  throw Database_Error(QStringLiteral("the process running the query ended (exit status %1) before the query did")
                           .arg(reaped > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1)
                           .toStdString());
}

}  // namespace grid_database
