// Each table is read by a program of its own (access_table_reader, whose
// main is Send_Access_Table), started for the read and ended after it: the
// MDB Tools driver may crash or stop answering on a damaged file, which
// then ends that program and never this one. The program is started, not
// forked: a fork would share this process's memory copy-on-write, and every
// page written while the driver reads would be copied. It is given the
// Access file this process opened and checked, on its descriptor 3, and
// reads it as /proc/self/fd/3.
//
// The stream on its standard output, in the machine's byte order (both
// ends are built together):
//   'F'  u32 n, the table's name as the file spells it (n bytes of UTF-8),
//        u32 the page of its definition (its Id in the table of tables; 0
//        when that table does not name it once), u32 fields, then per
//        field: u8 kind (Field_Kind), u32 n, n bytes of its name
//   'R'  a record: per field u32 n, n bytes; or Null_Length for a null value;
//        or Whole_Length and a whole number in 8 bytes
//   'E'  the end: every record was sent
//   'N'  the file holds no table of that name
//   'Q'  the name is a query saved in the database
//   'X'  u32 n, n bytes: why the driver could not read the table
//   'M'  u32 n, n bytes: the reader program ran short of memory
// A stream that stops before 'E' or one of the errors means the driver ended
// the program. What the driver says on its standard error goes to a
// temporary file.
#include "grid/workbook/access_table_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "grid/workbook/access_record_count.h"
#include "grid/workbook/access_table_child.h"
#include "grid/workbook/child_process_end.h"
#include "platform/program_folder.h"

extern char** environ;

namespace grid_database {
namespace {

const char* const Reader_Program = "access_table_reader";
// The descriptor the reader program finds the Access file open on.
constexpr int Reader_File = 3;
// The pipe's size asked for: the most a user may ask for by default.
constexpr int Pipe_Bytes = 1 << 20;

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

// Whether the dynamic loader's words say it could not load a library for
// want of memory: it cannot map its segments, or allocate.
bool Loader_Short_Of_Memory(const std::string& said) {
  if (said.find("error while loading shared libraries") == std::string::npos) return false;
  for (const char* words : {"failed to map segment from shared object", "Cannot allocate memory", "cannot allocate",
                            "out of memory", "cannot map zero-fill pages"})
    if (said.find(words) != std::string::npos) return true;
  return false;
}

}  // namespace

QString Access_Reader_Program(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QFileInfo program(QDir(folder).filePath(QLatin1String(Reader_Program)));
    if (program.isFile() && program.isExecutable()) return program.absoluteFilePath();
  }
  return {};
}

QStringList Access_Reader_Folders() {
  // The running program's folder, then where the build put the reader.
  QStringList folders{program_folder::Path()};
#ifdef KELVRA_ACCESS_READER_DIR
  folders << QStringLiteral(KELVRA_ACCESS_READER_DIR);
#endif
  return folders;
}

Access_Table_Reader::Access_Table_Reader(const QString& driver, const QString& file_name, int file,
                                         const QString& table)
    : file_name_(file_name), path_(QStringLiteral("/proc/self/fd/%1").arg(file)) {
  const QStringList& folders = Settings().Reader_Folders;
  const QString program = Access_Reader_Program(folders.isEmpty() ? Access_Reader_Folders() : folders);
  if (program.isEmpty())
    throw Database_Error(std::string("The database reader program ") + Reader_Program +
                         " is missing: it belongs beside the program");
  int pipe_ends[2];
  driver_log_ = std::tmpfile();
  if (!driver_log_ || pipe2(pipe_ends, O_CLOEXEC) != 0) {
    if (driver_log_) std::fclose(driver_log_);
    driver_log_ = nullptr;
    throw Database_Error("Cannot start reading the database " + file_name.toStdString() + ": " + std::strerror(errno));
  }
  stream_ = pipe_ends[0];
  // A larger pipe wakes this process and the reader program fewer times for
  // a table (about 100 instead of 700 for 100,000 records of eleven fields):
  // each wait on the other costs processor time. The default size
  // serves where the system refuses.
  fcntl(stream_, F_SETPIPE_SZ, Pipe_Bytes);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(driver_log_), STDERR_FILENO);
  // The file as it was checked: opening it again by its name could open a
  // FIFO put in its place since, on which the driver would wait for good.
  posix_spawn_file_actions_adddup2(&actions, file, Reader_File);
  const QByteArray program_bytes = QFile::encodeName(program), driver_bytes = QFile::encodeName(driver),
                   path_bytes = "/proc/self/fd/" + QByteArray::number(Reader_File), table_bytes = table.toUtf8(),
                   parent_bytes = QByteArray::number(getpid());
  // The reader ends itself when this program dies (it is told this process).
  char* arguments[] = {const_cast<char*>(program_bytes.constData()), const_cast<char*>(driver_bytes.constData()),
                       const_cast<char*>(path_bytes.constData()),    const_cast<char*>(table_bytes.constData()),
                       const_cast<char*>(parent_bytes.constData()),  nullptr};
  const int started = posix_spawn(&child_, program_bytes.constData(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (started != 0) {
    child_ = -1;
    Stop();
    throw Database_Error("Cannot start the database reader program " + program.toStdString() + ": " +
                         std::strerror(started));
  }
  // Room for what the pipe holds, twice over.
  buffer_.resize(qsizetype(2) * Pipe_Bytes);
  try {
    Refill(1);
    const char kind = buffer_[start_++];
    if (kind == 'N' || kind == 'Q') Check_Driver_Quiet();
    if (kind == 'N') throw No_Such_Table("no such table: " + table.toStdString());
    if (kind == 'Q')
      throw Database_Error(
          ("\"" + table + "\" is a query saved in the database, which cannot be run: query its tables").toStdString());
    if (kind == 'X' || kind == 'M') {
      qsizetype at = 0;
      Error_Record(kind, QString::fromUtf8(Text_At(at)));
    }
    if (kind != 'F') Failed(QStringLiteral("the database driver sent what is not a table"));
    qsizetype at = 0;
    table_name_ = QString::fromUtf8(Text_At(at));
    Refill(at + 8);
    std::memcpy(&definition_page_, buffer_.data() + start_ + at, 4);
    quint32 count;
    std::memcpy(&count, buffer_.data() + start_ + at + 4, 4);
    at += 8;
    if (count == 0 || count > 0xFFFF) Failed(QStringLiteral("the database driver sent what is not a table"));
    for (quint32 i = 0; i < count; ++i) {
      Refill(at + 1);
      const auto kind_byte = static_cast<unsigned char>(buffer_[start_ + at++]);
      if (kind_byte > static_cast<unsigned char>(Field_Kind::Real))
        Failed(QStringLiteral("the database driver sent what is not a table"));
      const QString name = QString::fromUtf8(Text_At(at));
      fields_.push_back({name, Field_Kind(kind_byte)});
    }
    start_ += at;
    // The file's own damage is named before the driver's words on it.
    Check_Definition();
    Check_Driver_Quiet();
  } catch (...) {
    Stop();
    throw;
  }
}

Access_Table_Reader::~Access_Table_Reader() { Stop(); }

void Access_Table_Reader::Stop() {
  // The reader has sent all it had, or is not wanted any longer, or is
  // caught on a damaged file: it is ended either way.
  End_Child_Process(child_);
  if (stream_ >= 0) close(stream_);
  stream_ = -1;
  if (driver_log_) std::fclose(driver_log_);
  driver_log_ = nullptr;
}

void Access_Table_Reader::Refill(qsizetype needed) {
  while (end_ - start_ < needed) {
    if (buffer_.size() - start_ < needed) {
      std::memmove(buffer_.data(), buffer_.data() + start_, size_t(end_ - start_));
      end_ -= start_;
      start_ = 0;
      if (buffer_.size() < needed) buffer_.resize(std::max(needed, 2 * buffer_.size()));
    }
    pollfd ready{stream_, POLLIN, 0};
    const int silence_ms = Settings().Reader_Silence_Ms;
    const int polled = poll(&ready, 1, silence_ms);
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0)
      Failed(QStringLiteral("the database driver stopped answering while reading %1: it sent nothing for %2 s and "
                            "was stopped")
                 .arg(file_name_)
                 .arg(silence_ms / 1000.0));
    const ssize_t got = read(stream_, buffer_.data() + end_, size_t(buffer_.size() - end_));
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
  if (start_ > buffer_.size() / 2) {
    std::memmove(buffer_.data(), buffer_.data() + start_, size_t(end_ - start_));
    end_ -= start_;
    start_ = 0;
  }
  Refill(1);
  const char kind = buffer_[start_];
  if (kind == 'E') {
    Check_Driver_Quiet();
    Check_Record_Count();
    finished_ = true;
    return false;
  }
  if (kind == 'X' || kind == 'M') {
    qsizetype at = 1;
    Error_Record(kind, QString::fromUtf8(Text_At(at)));
  }
  if (kind != 'R') Failed(QStringLiteral("the database driver sent what is not a record"));
  const size_t count = fields_.size();
  values.resize(count);
  // Offsets from the record's start until it is whole: refilling moves it.
  offsets_.resize(count);
  qsizetype at = 1;
  for (size_t i = 0; i < count; ++i) {
    Refill(at + 4);
    quint32 size;
    std::memcpy(&size, buffer_.data() + start_ + at, 4);
    at += 4;
    values[i] = Value{};
    offsets_[i] = -1;
    if (size == Null_Length) continue;
    if (size == Whole_Length) {
      Refill(at + 8);
      values[i].Whole = true;
      std::memcpy(&values[i].Number, buffer_.data() + start_ + at, 8);
      at += 8;
      continue;
    }
    if (size > 2 * Max_Value_Bytes) Failed(QStringLiteral("the database driver sent a value longer than 16 MB"));
    Refill(at + qsizetype(size));
    offsets_[i] = at;
    values[i].Size = qsizetype(size);
    at += qsizetype(size);
  }
  const char* record = buffer_.data() + start_;
  for (size_t i = 0; i < count; ++i)
    if (offsets_[i] >= 0) values[i].Data = record + offsets_[i];
  start_ += at;
  Check_Value_Lengths(values);
  ++records_;
  return true;
}

void Access_Table_Reader::Check_Definition() {
  // A damaged description of a field makes the driver read its bytes as
  // another type or as another field's without a word: the table is
  // refused before a record is read.
  QStringList names;
  for (const Field& field : fields_) names << field.Name;
  std::optional<Table_Definition> definition = Defined_Table(path_, definition_page_, names);
  if (!definition) return;
  if (!definition->Damage.isEmpty())
    Failed(file_name_ + QStringLiteral(" is a damaged Access database: the definition of its table %1 %2")
                            .arg(table_name_, definition->Damage));
  if (!definition->Record_Damage.isEmpty())
    Failed(
        file_name_ +
        QStringLiteral(" is a damaged Access database: its table %1 %2").arg(table_name_, definition->Record_Damage));
  if (!definition->Unreadable.isEmpty())
    Failed(file_name_ + QStringLiteral(": the database driver cannot read its table %1 whole: %2")
                            .arg(table_name_, definition->Unreadable));
  defined_records_ = definition->Record_Count;
  value_lengths_ = std::move(definition->Value_Lengths);
  long_value_fields_ = definition->Long_Value_Fields;
  for (const QString& name : long_value_fields_) {
    const auto named = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.Name == name; });
    long_value_columns_.push_back(named == fields_.end() ? -1 : int(named - fields_.begin()));
  }
}

void Access_Table_Reader::Check_Value_Lengths(const std::vector<Value>& values) {
  // The driver cuts a long memo short without a word (it makes its text in
  // a buffer of 16 KB), or could read another record's memo: each memo and
  // OLE object read is as long as its record says.
  for (; next_length_ < value_lengths_.size() && value_lengths_[next_length_].Record <= records_; ++next_length_) {
    const Table_Definition::Value_Length& stated = value_lengths_[next_length_];
    const int column = long_value_columns_[size_t(stated.Field)];
    if (stated.Record != records_ || column < 0) continue;
    const qint64 read = values[size_t(column)].Size;
    if (read == stated.Bytes) continue;
    Failed(
        file_name_ +
        QStringLiteral(": the database driver read the %1 %2 of the record of its table %3 on page %4, row %5, as %6 "
                       "bytes (%7), where the record's value makes %8: it is not the record's value")
            .arg(stated.Memo ? QStringLiteral("memo") : QStringLiteral("OLE object"), long_value_fields_[stated.Field],
                 table_name_)
            .arg(stated.Page)
            .arg(stated.Row)
            .arg(read)
            .arg(stated.Memo ? QStringLiteral("as UTF-8") : QStringLiteral("as hexadecimal digits"))
            .arg(stated.Bytes));
  }
}

void Access_Table_Reader::Check_Record_Count() {
  // A damaged page the driver reads on past can give a record more or
  // fewer (an invented blank one) without a word: the table's definition
  // counts its records.
  if (!defined_records_ || *defined_records_ == records_) return;
  Failed(file_name_ + QStringLiteral(" is a damaged Access database: the database driver read %1 records of its "
                                     "table %2, whose definition counts %3")
                          .arg(records_)
                          .arg(table_name_)
                          .arg(*defined_records_));
}

void Access_Table_Reader::Failed(const QString& reason) {
  const std::string lines = Log_Lines(driver_log_);
  throw Database_Error(reason.toStdString() + (lines.empty() ? "" : "; " + lines));
}

void Access_Table_Reader::Error_Record(char kind, const QString& said) {
  // A driver that said on its error stream that it could not follow the
  // file and then failed (a file cut at a page's end: "Couldn't parse SQL"
  // for some tables) failed on a damaged file, whatever it failed with.
  if (kind == 'X' && Driver_Spoke())
    Failed(file_name_ +
           QStringLiteral(" is a damaged Access database: the database driver could not read it whole (%1)").arg(said));
  Failed(said);
}

bool Access_Table_Reader::Driver_Spoke() const {
  struct stat log {};
  return fstat(fileno(driver_log_), &log) == 0 && log.st_size > 0;
}

void Access_Table_Reader::Check_Driver_Quiet() {
  // The driver reads on past pages it cannot read, giving fewer records or
  // none, and says so only on its error stream: a read that made it say
  // anything is not trusted.
  if (Driver_Spoke())
    Failed(file_name_ + QStringLiteral(" is a damaged Access database: the database driver could not read it whole"));
}

void Access_Table_Reader::Child_Ended() {
  // The output ended: the reader has ended, or closed it and lives on,
  // which it is not waited for past the silence limit.
  const int silence_ms = Settings().Reader_Silence_Ms;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(silence_ms);
  int status = 0;
  pid_t reaped;
  for (auto pause = std::chrono::microseconds(200);; pause = std::min(2 * pause, std::chrono::microseconds(50'000))) {
    reaped = waitpid(child_, &status, WNOHANG);
    if (reaped != 0 && !(reaped < 0 && errno == EINTR)) break;
    if (std::chrono::steady_clock::now() >= give_up) {
      kill(child_, SIGKILL);
      while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
      }
      child_ = -1;
      Failed(QStringLiteral("the database reader program closed its output while reading %1 but did not end: it was "
                            "stopped after %2 s")
                 .arg(file_name_)
                 .arg(silence_ms / 1000.0));
    }
    std::this_thread::sleep_for(pause);
  }
  if (reaped != child_)
    Failed(QStringLiteral("the database reader program's output ended while reading %1").arg(file_name_));
  child_ = -1;
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    const QString how = QStringLiteral("signal %1, %2").arg(signal).arg(QString::fromLocal8Bit(strsignal(signal)));
    // A fault is the driver's: on a file it could not make sense of, or
    // short of memory (it aborts, or uses the null pointer it was given),
    // which the signal does not tell apart. Any other signal came from
    // outside (a user, the system's memory killer).
    if (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL || signal == SIGABRT)
      Failed(
          QStringLiteral("the database driver crashed reading %1 (%2): the file may be damaged").arg(file_name_, how));
    Failed(QStringLiteral("the database reader program was stopped (%1) while reading %2").arg(how, file_name_));
  }
  const int code = WEXITSTATUS(status);
  // The loader's words when it cannot map a library for want of memory
  // (127 alone is what a missing library gives too).
  if (code == 127 && Loader_Short_Of_Memory(Log_Lines(driver_log_)))
    Failed(QStringLiteral("The database reader program ran short of memory loading its libraries while reading %1 "
                          "(exit status 127)")
               .arg(file_name_));
  if (code != 0)
    Failed(QStringLiteral("the database reader program failed (exit status %1) while reading %2")
               .arg(code)
               .arg(file_name_));
  Failed(QStringLiteral("the database reader program ended (exit status 0) before it sent the whole table of %1: its "
                        "output was cut short")
             .arg(file_name_));
}

}  // namespace grid_database
