#pragma once
// The rows of a prepared SQLite statement, made within the time a query
// may take. SQLite looks at the clock only between the steps of a
// statement's program, and one call of a function is one step: instr or
// replace over texts of megabytes, trim with a set of many characters and
// printf with a huge precision each ran for minutes past any limit. A
// statement that calls a function is therefore stepped in a copy of this
// process that is killed when the time is up. One that calls none is
// stepped here: each of its steps is bounded by the 16 MB a value may
// hold, and the copy would cost more than such a query: each page of the
// database it reads is copied for it.
#include <sqlite3.h>
#include <sys/types.h>

#include <QByteArray>
#include <chrono>
#include <string>
#include <vector>

#include "grid/workbook/access_database.h"

namespace grid_database {

// The query ran until its time was up and was stopped.
class Query_Time_Passed : public Database_Error {
 public:
  using Database_Error::Database_Error;
};

class Sqlite_Rows {
 public:
  enum class Kind : char { Null = 'N', Whole = 'I', Text = 'T', Blob = 'B' };
  // One value of the current row: a whole number, else bytes (UTF-8 for a
  // text and a real number, written as the driver writes one); valid until
  // the next call of Next.
  struct Value {
    Kind kind = Kind::Null;
    long long number = 0;
    const char* data = nullptr;
    qsizetype size = 0;
  };

  // Starts stepping the statement, whose database no one else uses while
  // the rows come: in a copy of this process when `apart`, else here, with
  // SQLite asking the clock every few hundred steps. Throws Database_Error
  // when no copy can be started.
  Sqlite_Rows(sqlite3_stmt* statement, std::chrono::steady_clock::time_point end, bool apart);
  ~Sqlite_Rows();
  Sqlite_Rows(const Sqlite_Rows&) = delete;
  Sqlite_Rows& operator=(const Sqlite_Rows&) = delete;

  // The next row's values, one per column of the statement; false after the
  // last. Throws Query_Time_Passed once the end has passed (the copy is
  // then killed), Database_Error with SQLite's words or the way the copy
  // ended.
  bool Next(std::vector<Value>& values);
  // Throws Query_Time_Passed when the end has passed; for the caller's own
  // long work between rows.
  void Check_Time();

 private:
  void Refill(qsizetype needed);
  void Stop();
  [[noreturn]] void Copy_Ended();
  // Throws what SQLite said, whose length is at `at` from the row's start.
  [[noreturn]] void Said(qsizetype at);
  quint32 U32_At(qsizetype at);
  bool Next_Here(std::vector<Value>& values);
  static int Stop_Past_End(void* rows);

  sqlite3_stmt* statement_;
  int columns_;
  bool apart_;
  bool passed_ = false;
  std::chrono::steady_clock::time_point end_time_;
  pid_t child_ = -1;
  int stream_ = -1;
  QByteArray buffer_;
  qsizetype start_ = 0, end_ = 0;
  std::vector<qsizetype> offsets_;
  std::vector<std::string> reals_;  // the current row's real numbers as texts
  bool finished_ = false;
};

}  // namespace grid_database
