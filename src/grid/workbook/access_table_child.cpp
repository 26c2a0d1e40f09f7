// The program that reads one table of an Access file through unixODBC's C
// interface and the MDB Tools driver, and writes it on its standard output
// in the stream Access_Table_Reader reads (the format is described there).
// Qt SQL's ODBC driver cannot serve: it sets a cursor type on every
// statement, which the MDB Tools driver does not offer, so each query fails
// before it runs.
#include "grid/workbook/access_table_child.h"

#include <dlfcn.h>
#include <signal.h>
#include <sql.h>
#include <sqlext.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <new>
#include <string>
#include <vector>

namespace grid_database {
namespace {

// Room for a value in one part: the driver gives the later parts of a
// longer one from its start again, so a value comes in one part whenever
// it can.
constexpr size_t Part_Bytes = size_t(1) << 20;

// The stream to the program that started this one, written in blocks. A
// reader that stopped reading ends this program.
class Stream_Writer {
 public:
  explicit Stream_Writer(int fd) : fd_(fd) { bytes_.reserve(Block + 4096); }
  void Byte(char c) { bytes_.push_back(c); }
  void U32(std::uint32_t v) { bytes_.append(reinterpret_cast<const char*>(&v), 4); }
  void Bytes(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
  void Text(const char* data, size_t size) {
    U32(std::uint32_t(size));
    bytes_.append(data, size);
  }
  // A record starts: it goes out whole or not at all.
  void Record() {
    if (bytes_.size() >= Block) Flush();
    record_ = bytes_.size();
    Byte('R');
  }
  // Drops what was written of the current record.
  void Abandon_Record() {
    if (record_ != std::string::npos) bytes_.resize(record_);
    record_ = std::string::npos;
  }
  void Text(const std::string& text) { Text(text.data(), text.size()); }
  [[noreturn]] void Finish(char last) {
    Byte(last);
    Flush();
    _exit(0);
  }
  void Flush() {
    Write_All_Or_Exit(fd_, bytes_);
    bytes_.clear();
  }
  // From a fault handler: sends the whole records held and the error
  // record `failure` (made whole by the caller), with nothing but write(2).
  void Fail_From_Handler(const char* failure, size_t size) const {
    const size_t whole = record_ == std::string::npos ? bytes_.size() : std::min(record_, bytes_.size());
    Write_Raw(bytes_.data(), whole);
    Write_Raw(failure, size);
  }

 private:
  void Write_Raw(const char* data, size_t size) const {
    for (size_t done = 0; done < size;) {
      const ssize_t wrote = write(fd_, data + done, size - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) return;
      done += size_t(wrote);
    }
  }
  // A quarter of the pipe the reader asks for.
  static constexpr size_t Block = size_t(256) << 10;
  int fd_;
  std::string bytes_;
  size_t record_ = std::string::npos;
};

class Driver_Failed : public std::exception {
 public:
  explicit Driver_Failed(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// The driver could not be had for want of memory.
class Short_Of_Memory : public Driver_Failed {
 public:
  using Driver_Failed::Driver_Failed;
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
    std::string said(reinterpret_cast<const char*>(message));
    while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back()))) said.pop_back();
    said.erase(0, std::min(said.size(), said.find_first_not_of(" \t\r\n")));
    text += "[" + std::string(reinterpret_cast<const char*>(state)) + "] " + said;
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
    const size_t got = result == SQL_SUCCESS && size != SQL_NO_TOTAL
                           ? std::clamp<size_t>(size_t(std::max<SQLLEN>(size, 0)), 0, room)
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
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return Field_Kind::Number;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return Field_Kind::Real;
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

// Reads the table and writes it on the stream. The program ends as soon as
// all is sent (Stream_Writer::Finish): the driver's handles are left to the
// end of the process.
// The text in lower case, letter by letter as the locale's character type
// (UTF-8) knows them: names match without regard to case, as in Access.
std::wstring Folded(const std::string& utf8) {
  std::wstring folded;
  std::mbstate_t state{};
  const char* at = utf8.data();
  const char* const end = at + utf8.size();
  while (at < end) {
    wchar_t letter = 0;
    const size_t used = std::mbrtowc(&letter, at, size_t(end - at), &state);
    if (used == size_t(-1) || used == size_t(-2)) {  // not UTF-8: the byte itself
      letter = wchar_t(static_cast<unsigned char>(*at));
      state = {};
      ++at;
    } else {
      at += std::max<size_t>(used, 1);
    }
    folded += wchar_t(std::towlower(wint_t(letter)));
  }
  return folded;
}

// The page of the table's definition: its Id in the table of tables, by
// which the driver found the table, read through the driver. 0 when the
// table of tables cannot be read or does not name the table once.
std::uint32_t Definition_Page(const Handle& connection, const std::string& table, std::vector<char>& part) {
  try {
    const Handle objects(SQL_HANDLE_STMT, connection.Get());
    std::string query = "SELECT Id, Name, Type FROM [MSysObjects]";
    if (!SQL_SUCCEEDED(SQLExecDirect(objects.Get(), reinterpret_cast<SQLCHAR*>(query.data()), SQL_NTS))) return 0;
    // A stored table is of type 1; the low three bytes of its Id are its
    // definition's page.
    std::uint32_t page = 0;
    std::string id, name, type;
    for (;;) {
      const SQLRETURN fetched = SQLFetch(objects.Get());
      if (fetched == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(fetched)) return 0;
      // The values in the order of their fields, as ODBC drivers need not
      // give them in another.
      const bool named = Value_Bytes(objects, 1, SQL_C_CHAR, part, id) &&
                         Value_Bytes(objects, 2, SQL_C_CHAR, part, name) &&
                         Value_Bytes(objects, 3, SQL_C_CHAR, part, type);
      if (!named || type != "1" || name != table) continue;
      if (page != 0) return 0;
      char* end = nullptr;
      const long long number = std::strtoll(id.c_str(), &end, 10);
      if (id.empty() || *end != '\0') return 0;
      page = std::uint32_t(number) & 0xFFFFFF;
    }
    return page;
  } catch (const Driver_Failed&) {
    return 0;
  }
}

// Why the driver manager could not load the driver's library, thrown. It
// words every library it cannot load as a file not found, also one that is
// there when the memory to load it is not: the library is loaded here
// again to learn why. Nothing when it loads now.
void Driver_Load_Failure(const std::string& driver) {
  errno = 0;
  void* library = dlopen(driver.c_str(), RTLD_NOW | RTLD_LOCAL);
  const int error = errno;
  if (library) {
    dlclose(library);
    return;
  }
  const char* said = dlerror();
  const std::string why = said ? said : "";
  if (error == ENOMEM || why.find(std::strerror(ENOMEM)) != std::string::npos ||
      why.find("failed to map segment") != std::string::npos)
    throw Short_Of_Memory("The database reader program ran short of memory loading the database driver " + driver +
                          ": " + why);
  throw Driver_Failed("The database driver " + driver + " could not be loaded: " + why);
}

void Send_Table(const std::string& driver, const std::string& connect, const std::string& wanted, Stream_Writer& out) {
  const Handle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  environment.Check(
      SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
      "The ODBC driver manager refused ODBC 3");
  const Handle connection(SQL_HANDLE_DBC, environment.Get());
  std::string connect_text = connect;
  SQLSMALLINT connected_length = 0;
  const SQLRETURN connected =
      SQLDriverConnect(connection.Get(), nullptr, reinterpret_cast<SQLCHAR*>(connect_text.data()), SQL_NTS, nullptr, 0,
                       &connected_length, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(connected)) {
    const std::string said =
        Diagnostics(SQL_HANDLE_DBC, connection.Get(), "The database driver could not open the file");
    if (said.find("Can't open lib") != std::string::npos) Driver_Load_Failure(driver);
    throw Driver_Failed(said);
  }
  std::vector<char> part(Part_Bytes);
  std::string value, type;

  const std::wstring wanted_folded = Folded(wanted);
  std::string table;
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
      if (Folded(value) != wanted_folded) continue;
      const bool typed = Value_Bytes(tables, 4, SQL_C_CHAR, part, type);
      table = value;
      stored = typed && type.size() >= 5 && type.compare(type.size() - 5, 5, "TABLE") == 0;
      break;
    }
  }
  if (table.empty()) out.Finish('N');
  if (!stored) out.Finish('Q');
  const std::uint32_t definition_page = Definition_Page(connection, table, part);

  const Handle statement(SQL_HANDLE_STMT, connection.Get());
  std::string query = "SELECT * FROM [" + table + "]";
  const std::string reading = "The database driver could not read the table " + table;
  statement.Check(SQLExecDirect(statement.Get(), reinterpret_cast<SQLCHAR*>(query.data()), SQL_NTS), reading);
  SQLSMALLINT columns = 0;
  statement.Check(SQLNumResultCols(statement.Get(), &columns), reading);
  if (columns <= 0) throw Driver_Failed(reading + ": it has no fields");
  out.Byte('F');
  out.Text(table);
  out.U32(definition_page);
  out.U32(std::uint32_t(columns));
  std::vector<Field_Kind> kinds;
  // Fields of whole numbers are read as numbers: the driver then takes them
  // from the record as they are, instead of writing each as text.
  // The C type each is read as (0: as text).
  std::vector<SQLSMALLINT> whole_numbers;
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
    std::string type_text = named ? reinterpret_cast<const char*>(type_name) : "";
    for (char& c : type_text) c = char(std::toupper(static_cast<unsigned char>(c)));
    kinds.push_back(type_text == "BINARY" || type_text == "OLE" ? Field_Kind::Binary : Kind_Of(sql_type));
    whole_numbers.push_back(kinds.back() != Field_Kind::Number ? 0
                            : sql_type == SQL_SMALLINT         ? SQL_C_SSHORT
                            : sql_type == SQL_INTEGER          ? SQL_C_SLONG
                                                               : 0);
    out.Byte(char(kinds.back()));
    out.Text(reinterpret_cast<const char*>(name), std::strlen(reinterpret_cast<const char*>(name)));
  }
  // The table's description goes out before a record is fetched: the
  // program checks the file's records against it meanwhile, and the driver
  // may follow a damaged chain of rows for good in the first fetch.
  out.Flush();
  for (;;) {
    const SQLRETURN fetched = SQLFetch(statement.Get());
    if (fetched == SQL_NO_DATA) break;
    statement.Check(fetched, reading);
    out.Record();
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columns); ++i) {
      if (const SQLSMALLINT c_type = whole_numbers[i - 1]) {
        union {
          SQLINTEGER whole;
          SQLSMALLINT small;
        } read{};
        SQLLEN size = 0;
        // A value the driver will not give as a number is read as text.
        if (SQL_SUCCEEDED(SQLGetData(statement.Get(), i, c_type, &read, sizeof read, &size))) {
          if (size == SQL_NULL_DATA) {
            out.U32(Null_Length);
            continue;
          }
          const std::int64_t number = c_type == SQL_C_SLONG ? std::int64_t(read.whole) : std::int64_t(read.small);
          out.U32(Whole_Length);
          out.Bytes(&number, sizeof number);
          continue;
        }
      }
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

// A fault of the driver when memory ran short (it uses the null pointer an
// allocation gave, or glib aborts) is said as that: the signal alone would
// call the file damaged. The stream and the error record to send are made
// before the driver runs: the handler allocates nothing.
const Stream_Writer* Faulting_Stream = nullptr;
char Short_Of_Memory_Record[1024];
size_t Short_Of_Memory_Size = 0;

// Whether the memory has run out: a few megabytes more cannot be had,
// where a fault of another cause leaves room. The room is mapped and given
// back, never touched.
bool Memory_Ran_Short() {
  constexpr size_t Room = size_t(4) << 20;
  void* room = mmap(nullptr, Room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) return true;
  munmap(room, Room);
  return false;
}

void Driver_Fault(int signal) {
  if (Faulting_Stream && Memory_Ran_Short()) {
    Faulting_Stream->Fail_From_Handler(Short_Of_Memory_Record, Short_Of_Memory_Size);
    _exit(0);
  }
  // Any other fault ends the program by its signal, which the caller reads.
  std::signal(signal, SIG_DFL);
  raise(signal);
}

void Say_Short_Of_Memory_On_Fault(const Stream_Writer& out, const std::string& table) {
  std::string text = "The database reader program ran short of memory reading the table " + table;
  text.resize(std::min(text.size(), sizeof Short_Of_Memory_Record - 5));
  Short_Of_Memory_Record[0] = 'M';
  const auto size = std::uint32_t(text.size());
  std::memcpy(Short_Of_Memory_Record + 1, &size, 4);
  std::memcpy(Short_Of_Memory_Record + 5, text.data(), text.size());
  Short_Of_Memory_Size = 5 + text.size();
  Faulting_Stream = &out;
  for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP}) std::signal(signal, Driver_Fault);
}

}  // namespace

int Send_Access_Table(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "Usage: %s <ODBC driver library> <Access file> <table> [<parent process>]\n",
                 argc > 0 ? argv[0] : "reader");
    return 2;
  }
  // Ended with the program that asked: a driver caught on a damaged file
  // would otherwise run on after it. A parent already gone is not waited for.
  if (argc == 5) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != static_cast<pid_t>(std::atol(argv[4]))) return 2;
  }
  const std::string connect = std::string("DRIVER=") + argv[1] + ";DBQ=" + argv[2];
  const std::string table = argv[3];
  std::setlocale(LC_CTYPE, "C.UTF-8");
  // The stream keeps standard output's pipe to itself: whatever the driver
  // prints there goes with its other words to standard error.
  const int stream = dup(STDOUT_FILENO);
  if (stream < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 2;
  Stream_Writer out(stream);
  try {
    Say_Short_Of_Memory_On_Fault(out, table);
    Send_Table(argv[1], connect, table, out);
  } catch (const std::bad_alloc&) {
    out.Abandon_Record();
    out.Byte('M');
    out.Text("The database reader program ran short of memory reading the table " + table);
  } catch (const Short_Of_Memory& e) {
    out.Abandon_Record();
    out.Byte('M');
    out.Text(std::string(e.what()));
  } catch (const std::exception& e) {
    out.Abandon_Record();
    out.Byte('X');
    out.Text(std::string(e.what()));
  } catch (...) {
    out.Abandon_Record();
    out.Byte('X');
    out.Text(std::string("The database driver failed"));
  }
  out.Flush();
  // Without the driver's clean-up at exit, as after Finish.
  _exit(0);
}

}  // namespace grid_database
