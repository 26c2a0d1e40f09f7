#pragma once
// One table of an Access file, read whole through the MDB Tools ODBC driver
// by a program of its own (access_table_reader). The driver crashes on some
// damaged files (a page map row that no page holds) and may stop answering
// on others: that ends the read with an error and never this program, which
// never loads the driver itself.
#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <vector>

#include "grid/workbook/access_database.h"
#include "grid/workbook/access_record_count.h"
#include "grid/workbook/access_table_child.h"

namespace grid_database {

// The table the query names is none of the file's.
class No_Such_Table : public Database_Error {
 public:
  using Database_Error::Database_Error;
};

// The folders searched for the reader program: the running program's, then
// the one the build put it in.
QStringList Access_Reader_Folders();
// The reader program in the first of the folders that holds it, else an
// empty text.
QString Access_Reader_Program(const QStringList& folders = Access_Reader_Folders());

class Access_Table_Reader {
 public:
  struct Field {
    QString Name;
    Field_Kind Kind;
  };
  // One value of the current record: a whole number (Whole), else the
  // driver's bytes (UTF-8 for a text, upper-case hexadecimal digits for a
  // binary value), Data null for a null value. Valid until the next call of
  // Next.
  struct Value {
    const char* Data = nullptr;
    qsizetype Size = 0;
    bool Whole = false;
    long long Number = 0;
  };

  // Starts reading the table, its name matched without regard to case, of
  // the file open as `file` (file_name is the name errors give): the driver
  // is given that open file (/proc/self/fd/3 of the reader program), never
  // the name, which may name a FIFO by then. Throws No_Such_Table, or
  // Database_Error for a saved query, a driver that fails, or crashes ("the
  // file may be damaged").
  Access_Table_Reader(const QString& driver, const QString& file_name, int file, const QString& table);
  ~Access_Table_Reader();
  Access_Table_Reader(const Access_Table_Reader&) = delete;
  Access_Table_Reader& operator=(const Access_Table_Reader&) = delete;

  // The table's name as the file spells it, and its fields.
  const QString& Table_Name() const { return table_name_; }
  const std::vector<Field>& Fields() const { return fields_; }
  // The next record's values, one per field; false after the last.
  bool Next(std::vector<Value>& values);

 private:
  void Stop();
  void Refill(qsizetype needed);
  [[noreturn]] void Failed(const QString& reason);
  [[noreturn]] void Child_Ended();
  [[noreturn]] void Error_Record(char kind, const QString& said);
  bool Driver_Spoke() const;
  void Check_Driver_Quiet();
  void Check_Definition();
  void Check_Record_Count();
  void Check_Value_Lengths(const std::vector<Value>& values);
  QByteArray Text_At(qsizetype& at);

  QString file_name_;
  // The open file by a name of this process's.
  QString path_;
  QString table_name_;
  quint32 definition_page_ = 0;
  // The count of records of the table's definition, where it was found.
  std::optional<quint32> defined_records_;
  // The lengths the file gives the memos and OLE objects of the records,
  // which each record read is held against, the next one's place among
  // them, and the field each of the definition's memo and OLE object
  // fields is among Fields() (-1: none).
  std::vector<Table_Definition::Value_Length> value_lengths_;
  size_t next_length_ = 0;
  QStringList long_value_fields_;
  std::vector<int> long_value_columns_;
  std::vector<Field> fields_;
  pid_t child_ = -1;
  int stream_ = -1;
  std::FILE* driver_log_ = nullptr;
  // Bytes received, from start_ to end_.
  QByteArray buffer_;
  qsizetype start_ = 0, end_ = 0;
  std::vector<qsizetype> offsets_;
  quint32 records_ = 0;
  bool finished_ = false;
};

}  // namespace grid_database
