#pragma once
// An Access database file (.mdb) queried with SQLite's SQL. The MDB Tools
// ODBC driver (through the unixODBC driver manager, named by its library in
// the connection string, so no data source or driver needs registering)
// only reads whole tables, which it does correctly, in a program of its own
// (Access_Table_Reader); the query itself runs in an in-memory SQLite
// database holding copies of the tables it names, and a query that is one
// whole table takes the driver's records as they are. The whole result is
// read before it is returned: a query that fails half way hands back
// nothing.
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace grid_database {

// What the drivers or SQLite said, or what to install when one is missing.
class Database_Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Query_Result {
  QStringList Field_Names;
  // Per field: whether it is a date field of a table, given as said below.
  std::vector<bool> Date_Fields;
  // The records' values as text, one record after another, as many to a
  // record as there are field names; a null value is an empty text.
  // Numbers as the driver writes them, binary values as hexadecimal
  // digits, dates as "yyyy-MM-dd hh:mm:ss". Each value is an entry of
  // Texts, which values that repeat in their field share (Texts[0] is the
  // empty text).
  QStringList Texts{QString()};
  std::vector<quint32> Cells;

  size_t Value_Count() const { return Cells.size(); }
  const QString& Value(size_t i) const { return Texts[qsizetype(Cells[i])]; }
  size_t Record_Count() const { return Field_Names.isEmpty() ? 0 : Cells.size() / size_t(Field_Names.size()); }
  // The records one list each.
  std::vector<QStringList> Records() const;
};

// The bounds of a query, which tests shorten: how long SQLite may run it once
// its tables are copied (a recursive query may never end), how long the
// reader program may send nothing (or live on after closing its output)
// before it is taken to be caught on a damaged file, how many bytes of
// values SQLite's result may hold (a query can repeat a value of 16 MB
// without end), and the folders the reader program is looked for in (none:
// Access_Reader_Folders, access_table_reader.h).
struct Query_Settings {
  int Query_Limit_Ms = 60'000;
  int Reader_Silence_Ms = 60'000;
  long long Max_Result_Bytes = 1LL << 30;
  QStringList Reader_Folders;
};
Query_Settings& Settings();

// The folders searched for the MDB Tools ODBC driver's library.
QStringList Access_Driver_Folders();
// The driver's library in the first folder that holds one, else an empty
// text.
QString Find_Access_Driver(const QStringList& folders);

// The query in SQLite's SQL, from what users of Access type: texts in
// double quotes become texts, names in brackets (a "]" in them doubled)
// names, and date literals #...# (ISO order or Access's month/day/year,
// with or without a time) the date texts the tables hold. Access's "&" is
// refused: neither SQLite's "&" nor "||" gives what Access gives.
QString Sqlite_Query(const QString& access_sql);

// A table's name quoted for a query: never read as SQL.
QString Quoted_Table(const QString& table);

// Runs the SQL on the database file. More than max_cells values in the
// result is an error, found before they are all held, and so are a query
// that runs longer than Settings().Query_Limit_Ms and a value SQLite makes
// longer than 16 MB.
Query_Result Run_Access_Query(const QString& file_name, const QString& sql, long long max_cells,
                              const QStringList& driver_folders = Access_Driver_Folders());

}  // namespace grid_database
