#pragma once
// An Access database file (.mdb) queried through ODBC: the unixODBC driver
// manager with the MDB Tools ODBC driver named by its library in the
// connection string, so no data source or driver needs registering. The
// whole result is read before it is returned: a query that fails half way
// hands back nothing.
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace grid_database {

// What the drivers said, or what to install when one is missing.
class Database_Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Query_Result {
  QStringList Field_Names;
  // Each record's values as text; a null or empty value is an empty text.
  std::vector<QStringList> Records;
};

// The folders searched for the MDB Tools ODBC driver's library.
QStringList Access_Driver_Folders();
// The driver's library in the first folder that holds one, else an empty
// text.
QString Find_Access_Driver(const QStringList& folders);

// Runs the SQL on the database file. More than max_cells values in the
// result is an error, found before they are all held.
Query_Result Run_Access_Query(const QString& file_name, const QString& sql, long long max_cells,
                              const QStringList& driver_folders = Access_Driver_Folders());

}  // namespace grid_database
