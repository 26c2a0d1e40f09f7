#pragma once
// What an Access file's table definition says of its table, which the
// database import checks the driver's read against: the number of records
// (a damaged data page can make the driver read fewer or more without a
// word) and the description of each field (a damaged one makes it read the
// field's bytes as another type, or another field's).
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace grid_database {

struct Table_Definition {
  quint32 Record_Count = 0;
  // Why the fields' descriptions cannot be sound, as the end of a sentence
  // that starts "the definition of its table <name>" ("makes its field
  // Fruit, of type 4 (Long Integer), 116 bytes long instead of 4"); empty
  // when each can.
  QString Damage;
  // Why its records, or the memos and OLE objects they name, cannot be read
  // as the definition describes them, as the end of a sentence that starts
  // "its table <name>" ("has memos or OLE objects on page 22, whose rows 2
  // and 3 lie over each other"); empty when they can, and when Damage is
  // not.
  QString Record_Damage;
  // Why the driver cannot give a value of the records whole, as the end of
  // a sentence that starts "the database driver cannot read its table
  // <name> whole:" ("its record (page 59, row 0) has a memo Notes of
  // 30000 characters, ..."); empty when it can, and when either damage is
  // named.
  QString Unreadable;
  // The memo and OLE object fields, and the length of each of their values
  // as the driver gives it (bytes of UTF-8, or twice the bytes: hexadecimal
  // digits), in the order the driver reads the records (the pages of the
  // table's map, each page's rows in order, those marked deleted left out).
  // Only where neither damage is named.
  struct Value_Length {
    quint32 Record = 0;  // the record's place in that order
    int Field = 0;       // in Long_Value_Fields
    qint64 Bytes = 0;
    qint64 Page = 0;
    int Row = 0;
    bool Memo = false;  // else an OLE object
  };
  QStringList Long_Value_Fields;
  std::vector<Value_Length> Value_Lengths;
};

// The definition of the table whose definition is on page definition_page
// (its Id in the table of tables, MSysObjects). Where that page names no
// definition (0: the table of tables could not say), the one definition
// whose fields are `fields`, in any order; nothing where none or several
// have them: another table with the same fields must not stand in for this
// one. Nothing for a Jet 3 file (another layout) or one that cannot be read.
std::optional<Table_Definition> Defined_Table(const QString& path, quint32 definition_page, const QStringList& fields);

// The record count of that definition.
std::optional<quint32> Defined_Record_Count(const QString& path, quint32 definition_page, const QStringList& fields);

}  // namespace grid_database
