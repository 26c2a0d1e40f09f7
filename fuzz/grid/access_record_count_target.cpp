// Arbitrary bytes as an Access database file whose table definitions give
// the record count and the fields' descriptions a table read is checked
// against: the definition a page number names (the first four bytes of the
// input, the rest the file) and, where it names none, the one definition
// with the given fields. Definitions that run past their pages, chains of
// continuation pages that loop, counts of fields or indexes past the page
// end, records whose counts and starts do not fit them, and memos whose
// chains of rows loop or leave the pages of memos give no count or a
// damage found, never a read past the bytes or a walk without end.
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

#include "grid/workbook/access_record_count.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 1 << 20) return 0;
  static const QTemporaryDir folder;
  if (!folder.isValid()) std::abort();
  const QString path = folder.filePath(QStringLiteral("fuzz.mdb"));
  quint32 page;
  std::memcpy(&page, data, 4);
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data + 4), qint64(size - 4));
  }
  const QStringList field_lists[] = {
      {QStringLiteral("Fruit")},
      {QStringLiteral("Fruit"), QStringLiteral("Fiber"), QStringLiteral("Fat")},
      {},
  };
  for (const QStringList& fields : field_lists) {
    (void)grid_database::Defined_Record_Count(path, page, fields);
    (void)grid_database::Defined_Table(path, page % 64, fields);
  }
  return 0;
}
