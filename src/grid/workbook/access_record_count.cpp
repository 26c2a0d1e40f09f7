// Table definitions of Jet 4 and later files (pages of 4 KB). A definition
// page starts with its type, 2, and 1; bytes 4..7 name the page it goes on
// on (0: none), whose first 8 bytes are its own header. In the definition
// joined up: the record count (bytes 16..19), the number of fields a record
// may hold, deleted ones counted (41..42), of fields of variable length
// (43..44) and of fields (45..46), of indexes (51..54), a block of 12 bytes
// per index and of 25 per field, then the fields' names, each a length
// (2 bytes) and UTF-16. A field's block: its type (byte 0), its number in
// the records (5..6), its place among the fields of variable length (7..8),
// its flags (15; 1: of fixed length) and its length in bytes (23..24).
#include "grid/workbook/access_record_count.h"

#include <QFile>
#include <map>
#include <vector>

#include "platform/whole_file.h"

namespace grid_database {
namespace {

constexpr qint64 Page = 4096;

quint32 U32_At(const QByteArray& bytes, qsizetype at) {
  quint32 v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | quint8(bytes[at + i]);
  return v;
}
quint16 U16_At(const QByteArray& bytes, qsizetype at) {
  return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}

class Definitions {
 public:
  explicit Definitions(const QString& path) {
    // The file may have been put in another's place since it was checked.
    try {
      whole_file::Open(path, file_);
    } catch (const File_Read_Error&) {
      return;
    }
    const QByteArray head = file_.read(0x15);
    if (head.size() < 0x15 || quint8(head[0x14]) == 0) return;
    pages_ = file_.size() / Page;
  }
  bool Readable() const { return pages_ > 0; }
  qint64 Pages() const { return pages_; }

  // The definition starting on page n joined with its continuations; empty
  // when page n starts none.
  QByteArray At(qint64 n) {
    QByteArray definition = Read(n);
    if (definition.isEmpty() || definition[0] != 2 || definition[1] != 1) return {};
    for (quint32 next = U32_At(definition, 4), hops = 0; next != 0 && hops < 64; ++hops) {
      const QByteArray more = Read(next);
      if (more.isEmpty() || more[0] != 2) break;
      definition += more.mid(8);
      next = U32_At(more, 4);
    }
    return definition;
  }

 private:
  QByteArray Read(qint64 n) {
    QByteArray bytes;
    if (n > 0 && n < pages_ && file_.seek(n * Page)) bytes = file_.read(Page);
    return bytes.size() == Page ? bytes : QByteArray();
  }
  QFile file_;
  qint64 pages_ = 0;
};

// The definition's field names in the order of their blocks; empty when
// they do not read.
QStringList Field_Names(const QByteArray& definition) {
  const int columns = U16_At(definition, 45);
  const quint32 indexes = U32_At(definition, 51);
  if (indexes > 1000) return {};
  qsizetype at = 63 + 12 * qsizetype(indexes) + 25 * qsizetype(columns);
  QStringList names;
  for (int i = 0; i < columns; ++i) {
    if (at + 2 > definition.size()) return {};
    const int length = U16_At(definition, at);
    at += 2;
    if (length % 2 != 0 || at + length > definition.size()) return {};
    QString name(length / 2, Qt::Uninitialized);
    for (int c = 0; c < length / 2; ++c) name[c] = QChar(U16_At(definition, at + 2 * c));
    names << name;
    at += length;
  }
  return names;
}

QStringList Sorted_Field_Names(const QByteArray& definition) {
  QStringList names = Field_Names(definition);
  names.sort();
  return names;
}

// A field type's name as Access gives it, and the length of its values
// (0: of variable length). Types not named here (those of later versions)
// are not checked.
struct Field_Type {
  const char* name;
  int length;
};
std::optional<Field_Type> Type_Of(int type) {
  switch (type) {
    case 1:
      return Field_Type{"Yes/No", 1};
    case 2:
      return Field_Type{"Byte", 1};
    case 3:
      return Field_Type{"Integer", 2};
    case 4:
      return Field_Type{"Long Integer", 4};
    case 5:
      return Field_Type{"Currency", 8};
    case 6:
      return Field_Type{"Single", 4};
    case 7:
      return Field_Type{"Double", 8};
    case 8:
      return Field_Type{"Date/Time", 8};
    case 9:
      return Field_Type{"Binary", 0};
    case 10:
      return Field_Type{"Text", 0};
    case 11:
      return Field_Type{"OLE Object", 0};
    case 12:
      return Field_Type{"Memo", 0};
    case 15:
      return Field_Type{"Replication ID", 16};
    case 16:
      return Field_Type{"Decimal", 17};
    default:
      return std::nullopt;
  }
}

// Why the fields' blocks cannot describe the table's records; empty when
// they can. A damaged block makes the driver read a field's bytes as
// another type (a text as numbers), or as another field's, without a word.
// A field of a type of fixed length may be kept among those of variable
// length (Access keeps the Long Integers of its own navigation tables so),
// but never at another length.
QString Field_Damage(const QByteArray& definition) {
  const int columns = U16_At(definition, 45);
  const int numbers = U16_At(definition, 41);
  const int variable = U16_At(definition, 43);
  if (columns == 0) return QStringLiteral("describes no field");
  if (columns > numbers)
    return QStringLiteral("describes %1 fields, more than the %2 its records may hold").arg(columns).arg(numbers);
  const qsizetype first = 63 + 12 * qsizetype(U32_At(definition, 51));
  if (first + 25 * qsizetype(columns) > definition.size())
    return QStringLiteral("ends inside the descriptions of its %1 fields").arg(columns);
  const QStringList names = Field_Names(definition);
  const auto name = [&](int i) {
    return names.size() == columns ? names[i] : QStringLiteral("no. %1 (its name cannot be read)").arg(i + 1);
  };
  std::map<int, int> by_number, by_place;
  int variable_described = 0;
  for (int i = 0; i < columns; ++i) {
    const qsizetype at = first + 25 * qsizetype(i);
    const int type = quint8(definition[at]);
    const int number = U16_At(definition, at + 5);
    const int place = U16_At(definition, at + 7);
    const bool fixed = (quint8(definition[at + 15]) & 1) != 0;
    const int length = U16_At(definition, at + 23);
    if (number >= numbers)
      return QStringLiteral("numbers its field %1 %2, past the %3 fields its records may hold (numbered from 0)")
          .arg(name(i))
          .arg(number)
          .arg(numbers);
    if (const auto [same, added] = by_number.emplace(number, i); !added)
      return QStringLiteral("gives its fields %1 and %2 the same number, %3")
          .arg(name(same->second), name(i))
          .arg(number);
    if (const std::optional<Field_Type> known = Type_Of(type)) {
      const QString field = QStringLiteral("its field %1, of type %2 (%3),").arg(name(i)).arg(type).arg(known->name);
      if (known->length == 0 && fixed) return QStringLiteral("marks %1 as of fixed length").arg(field);
      if (known->length != 0 && length != known->length)
        return QStringLiteral("makes %1 %2 bytes long instead of %3").arg(field).arg(length).arg(known->length);
      // Texts and binary values have a length of their own, the longer
      // ones (OLE objects, memos) none.
      if ((type == 9 || type == 10) && length == 0) return QStringLiteral("makes %1 0 bytes long").arg(field);
    }
    if (fixed) continue;
    ++variable_described;
    if (place >= variable)
      return QStringLiteral("places its field %1 at %2 among its fields of variable length, of which it counts %3")
          .arg(name(i))
          .arg(place)
          .arg(variable);
    if (const auto [same, added] = by_place.emplace(place, i); !added)
      return QStringLiteral("gives its fields %1 and %2 the same place, %3, among its fields of variable length")
          .arg(name(same->second), name(i))
          .arg(place);
  }
  if (variable_described != variable)
    return QStringLiteral("counts %1 fields of variable length but describes %2").arg(variable).arg(variable_described);
  return {};
}

Table_Definition Definition_Of(const QByteArray& definition) {
  return {U32_At(definition, 16), Field_Damage(definition)};
}

}  // namespace

std::optional<Table_Definition> Defined_Table(const QString& path, quint32 definition_page, const QStringList& fields) {
  Definitions definitions(path);
  if (!definitions.Readable()) return std::nullopt;
  // The driver finds the table by the same Id: that page is the table's
  // own definition.
  if (const QByteArray own = definitions.At(definition_page); !own.isEmpty()) return Definition_Of(own);
  QStringList wanted = fields;
  wanted.sort();
  std::optional<Table_Definition> found;
  for (qint64 n = 1; n < definitions.Pages(); ++n) {
    const QByteArray definition = definitions.At(n);
    if (definition.isEmpty() || U16_At(definition, 45) != wanted.size() || Sorted_Field_Names(definition) != wanted)
      continue;
    if (found) return std::nullopt;
    found = Definition_Of(definition);
  }
  return found;
}

std::optional<quint32> Defined_Record_Count(const QString& path, quint32 definition_page, const QStringList& fields) {
  const std::optional<Table_Definition> definition = Defined_Table(path, definition_page, fields);
  if (!definition) return std::nullopt;
  return definition->Record_Count;
}

}  // namespace grid_database
