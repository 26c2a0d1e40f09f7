// Arbitrary bytes as an Access database file whose table definitions give
// the record count and the fields' descriptions a table read is checked
// against: the definition a page number names (the first four bytes of the
// input, the rest the file) and, where it names none, the one definition
// with the given fields. Definitions that run past their pages, chains of
// continuation pages that loop, counts of fields or indexes past the page
// end, records whose counts and starts do not fit them, and memos whose
// chains of rows loop or leave the pages of memos, records whose values of
// variable length, texts or memos are no such thing give no count or a
// damage found, never a read past the bytes or a walk without end. The
// bytes are also read as a stored text, in two parts.
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

#include "grid/workbook/access_record_count.h"
#include "grid/workbook/access_stored_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 1 << 20) return 0;
  {
    // The first byte says where the text's second part starts.
    const char* bytes = reinterpret_cast<const char*>(data) + 4;
    const size_t split = data[0] % (size - 3);
    grid_database::Stored_Text text;
    text.Add(bytes, qint64(split));
    text.Add(bytes + split, qint64(size - 4 - split));
    (void)text.Damage();
  }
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
