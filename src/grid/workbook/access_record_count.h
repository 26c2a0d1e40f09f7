#pragma once
// The number of records an Access file's table definition counts, which
// the database import checks the records the driver read against: a damaged
// data page can make the driver read fewer or more without a word.
#include <QString>
#include <QStringList>
#include <optional>

namespace grid_database {

// The count of the table whose definition is on page definition_page (its
// Id in the table of tables, MSysObjects). Where that page names no
// definition (0: the table of tables could not say), the count of the one
// definition whose fields are `fields`, in any order; nothing where none or
// several have them: another table with the same fields must not stand in
// for this one. Nothing for a Jet 3 file (another layout) or one that cannot
// be read.
std::optional<quint32> Defined_Record_Count(const QString& path, quint32 definition_page, const QStringList& fields);

}  // namespace grid_database
