// Table definitions of Jet 4 and later files (pages of 4 KB). A definition
// page starts with its type, 2, and 1; bytes 4..7 name the page it goes on
// on (0: none), whose first 8 bytes are its own header. In the definition
// joined up: the record count (bytes 16..19), the number of fields a record
// may hold, deleted ones counted (41..42), of fields of variable length
// (43..44) and of fields (45..46), of indexes (51..54), the row (55) and
// page (56..58) of the map of the table's pages, a block of 12 bytes per
// index and of 25 per field, then the fields' names, each a length (2
// bytes) and UTF-16. A field's block: its type (byte 0), its number in the
// records (5..6), its place among the fields of variable length (7..8),
// its flags (15; 1: of fixed length), its place in the fixed-length part
// of a record (21..22) and its length in bytes (23..24).
//
// A data page: type 1 (byte 0), the definition page that owns it (4..7;
// "LVAL" on a page of long values, the parts of memos and OLE objects),
// its number of rows (12..13), then one offset of 2 bytes per row. A row
// ends where the row before it starts (the first at the page's end); the
// offset's top bits are flags (0x4000: deleted, or moved to another row,
// whose place its first four bytes keep; 0x8000: a record moved here from
// another row, read as any other), its low 13 bits the start. A record:
// its number of fields (2 bytes), the fixed-length part, the values of
// variable length; from its end backwards a bit per field (set: not null)
// and, only where the table has fields of variable length, the number of
// values of variable length, their starts in reverse order and before
// them the end of the last, where the starts begin. A text's bytes are as
// access_stored_text.h describes them. A memo or OLE value is 12 bytes:
// its length (its top bits 0x80: the value follows; 0x40: it is one row
// of long values; 0: a chain of rows, each starting with the next one's
// place), and the row (1 byte) and page (3 bytes) where it lies.
#include "grid/workbook/access_record_count.h"

#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "grid/workbook/access_stored_text.h"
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

  // Page n whole; empty when the file has no such page. One call to the
  // system a page, at its place: the memos' chains read pages anywhere in
  // the file, and a seek and a buffered read cost three calls and read
  // ahead four pages, copied twice, for each. The last pages read are
  // kept, by their number: the memos of records one after another lie in
  // rows of the same few pages, read again for each memo.
  QByteArray Read(qint64 n) {
    if (n <= 0 || n >= pages_) return {};
    Kept_Page& kept = kept_[size_t(n % Kept_Pages)];
    if (kept.n == n) return kept.bytes;
    kept.n = 0;
    // The bytes of the page it held are written over unless a caller still
    // holds them.
    if (!kept.bytes.isDetached() || kept.bytes.size() != Page) kept.bytes = QByteArray(Page, Qt::Uninitialized);
    for (qint64 done = 0; done < Page;) {
      const ssize_t got =
          ::pread(file_.handle(), kept.bytes.data() + done, size_t(Page - done), off_t(n * Page + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return {};
      done += got;
    }
    kept.n = n;
    return kept.bytes;
  }

 private:
  static constexpr qint64 Kept_Pages = 8;
  struct Kept_Page {
    qint64 n = 0;  // none: page 0 is never read
    QByteArray bytes;
  };
  QFile file_;
  qint64 pages_ = 0;
  std::array<Kept_Page, Kept_Pages> kept_;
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

// Two fixed-length fields that share bytes of a record, each from its start
// up to (without) its end.
QString Fixed_Overlap(const QString& first, int first_start, int first_end, const QString& second, int second_start,
                      int second_end) {
  return QStringLiteral(
             "places its fields %1 (bytes %2 to %3 of a record's fixed-length part) and %4 (bytes %5 to %6) "
             "over each other")
      .arg(first)
      .arg(first_start)
      .arg(first_end - 1)
      .arg(second)
      .arg(second_start)
      .arg(second_end - 1);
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
  // The fixed-length fields' bytes in a record, by start: (end, field).
  std::map<int, std::pair<int, int>> fixed_bytes;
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
    // A Yes/No field is only its bit among the nulls: it takes no bytes.
    if (fixed && type != 1 && length > 0) {
      const int start = U16_At(definition, at + 21);
      const auto [placed, added] = fixed_bytes.emplace(start, std::pair{start + length, i});
      if (!added)
        return Fixed_Overlap(name(placed->second.second), start, placed->second.first, name(i), start, start + length);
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
  // Each fixed-length field ends before the next one starts: fields over
  // each other read each other's bytes.
  for (auto at = fixed_bytes.begin(), next = at; at != fixed_bytes.end() && ++next != fixed_bytes.end(); at = next)
    if (at->second.first > next->first)
      return Fixed_Overlap(name(at->second.second), at->first, at->second.first, name(next->second.second), next->first,
                           next->second.first);
  return {};
}

// A row's bytes in its page: from its start up to the start of the row
// before it.
struct Row {
  int start = 0, end = 0;
  quint16 flags = 0;
};
constexpr quint16 Row_Flags = 0xC000;
// A row the driver leaves out: deleted, or moved to another row.
constexpr quint16 Deleted_Row = 0x4000;

// The rows of a data page; nothing when the page is none.
std::vector<Row> Rows_Of(const QByteArray& page) {
  std::vector<Row> rows;
  if (page.size() != Page || page[0] != 1) return rows;
  const int count = std::min<int>(U16_At(page, 12), (Page - 14) / 2);
  int end = Page;
  for (int r = 0; r < count; ++r) {
    const quint16 offset = U16_At(page, 14 + 2 * r);
    rows.push_back({offset & 0x1FFF, end, quint16(offset & Row_Flags)});
    end = rows.back().start;
  }
  return rows;
}

// Why the rows of the page cannot each be bytes of their own: one that
// starts past the row before it (it would end before it starts, or the row
// before reads on into it), a row in use of no bytes (one that starts where
// the next starts), one outside the room for rows. Empty when they can.
QString Rows_Damage(const std::vector<Row>& rows) {
  const int room = 14 + 2 * int(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    const bool read = !(row.flags & Deleted_Row);
    if (row.start > Page || (read && row.start < room))
      return QStringLiteral("row %1 lies outside the page's room for rows").arg(r);
    if (row.start > row.end || (read && row.start == row.end && r > 0))
      return QStringLiteral("rows %1 and %2 lie over each other").arg(r - 1).arg(r);
    if (read && row.start == row.end) return QStringLiteral("row %1 holds no bytes").arg(r);
  }
  return {};
}

// The pages the table's map names, in order; empty when the map cannot be
// read (the driver then finds no pages either, or says so).
std::vector<qint64> Mapped_Pages(Definitions& file, const QByteArray& definition) {
  std::vector<qint64> pages;
  const QByteArray map_page = file.Read(qint64(U32_At(definition, 56) & 0xFFFFFF));
  const std::vector<Row> rows = Rows_Of(map_page);
  const size_t row = quint8(definition[55]);
  if (row >= rows.size() || rows[row].start >= rows[row].end || rows[row].end > Page) return pages;
  const QByteArray map = map_page.mid(rows[row].start, rows[row].end - rows[row].start);
  std::vector<bool> named(size_t(file.Pages()), false);
  const auto bitmap = [&](qint64 first, const QByteArray& bits, qsizetype from) {
    for (qsizetype i = from; i < bits.size(); ++i)
      for (int bit = 0; bit < 8; ++bit)
        if (quint8(bits[i]) & (1 << bit)) {
          const qint64 n = first + 8 * (i - from) + bit;
          if (n >= 0 && n < file.Pages() && !named[size_t(n)]) {
            named[size_t(n)] = true;
            pages.push_back(n);
          }
        }
  };
  if (map.size() < 5) return pages;
  if (map[0] == 0) {
    bitmap(qint64(U32_At(map, 1)), map, 5);
  } else if (map[0] == 1) {
    // A list of pages, each a bitmap (from its byte 4) of (4096 - 4) * 8 pages.
    for (qsizetype k = 0; 1 + 4 * k + 4 <= map.size(); ++k)
      if (const quint32 bits = U32_At(map, 1 + 4 * k); bits != 0)
        if (const QByteArray page = file.Read(bits); !page.isEmpty()) bitmap(k * (Page - 4) * 8, page, 4);
  }
  return pages;
}

// What a record needs of a field's block.
struct Field_Place {
  QString name;
  int number = 0, variable = 0, start = 0, length = 0;
  bool fixed = false, long_value = false;
  // A text or memo: its bytes are a stored text (access_stored_text.h).
  bool text = false, memo = false;
  // Its place among the table's memo and OLE object fields; -1: none.
  int long_value_field = -1;
};

std::vector<Field_Place> Field_Places(const QByteArray& definition) {
  const int columns = U16_At(definition, 45);
  const qsizetype first = 63 + 12 * qsizetype(U32_At(definition, 51));
  const QStringList names = Field_Names(definition);
  std::vector<Field_Place> places;
  for (int i = 0; i < columns && first + 25 * qsizetype(i + 1) <= definition.size(); ++i) {
    const qsizetype at = first + 25 * qsizetype(i);
    const int type = quint8(definition[at]);
    Field_Place place;
    place.name = names.size() == columns ? names[i] : QStringLiteral("no. %1").arg(i + 1);
    place.number = U16_At(definition, at + 5);
    place.variable = U16_At(definition, at + 7);
    place.fixed = (quint8(definition[at + 15]) & 1) != 0;
    place.start = U16_At(definition, at + 21);
    // A Yes/No field is its bit among the nulls alone.
    place.length = type == 1 ? 0 : U16_At(definition, at + 23);
    place.long_value = !place.fixed && (type == 11 || type == 12);
    place.text = !place.fixed && type == 10;
    place.memo = place.long_value && type == 12;
    places.push_back(place);
  }
  return places;
}

// A memo or OLE object a record names outside itself: the row (low byte)
// and page of its first part, whether it goes on in a chain of rows, its
// length in bytes, the record's page and row, its field and the record's
// place in the order the driver reads them.
struct Long_Value {
  quint32 place = 0;
  bool chain = false;
  quint32 length = 0;
  qint64 page = 0;
  size_t row = 0;
  const Field_Place* field = nullptr;
  quint32 record = 0;
};

// What a record's layout needs of its table's definition.
struct Record_Layout {
  std::vector<Field_Place> fields;
  int fields_held_at_most = 0;
  // A table without fields of variable length keeps neither their number
  // nor their starts in its records: its last fixed-length value ends
  // where the mask of nulls starts.
  bool variable_fields = false;
  QStringList long_value_fields;
};

Record_Layout Layout_Of(const QByteArray& definition) {
  Record_Layout layout;
  layout.fields = Field_Places(definition);
  layout.fields_held_at_most = U16_At(definition, 41);
  layout.variable_fields = U16_At(definition, 43) > 0;
  for (Field_Place& field : layout.fields)
    if (field.long_value) {
      field.long_value_field = int(layout.long_value_fields.size());
      layout.long_value_fields << field.name;
    }
  return layout;
}

// What the walk over a table's records learns besides their damage: the
// memos and OLE objects they name outside themselves, the length the
// driver gives each memo and OLE object, and the first value it cannot
// give whole (as Table_Definition::Unreadable).
struct Record_Walk {
  std::vector<Long_Value> long_values;
  std::vector<Table_Definition::Value_Length> lengths;
  QString unreadable;
};

// Notes what the driver gives of a text or memo of the record (page n, row
// r, the driver's record `record`), or that it cannot give it whole.
void Note_Text(const Stored_Text& text, const Field_Place& field, qint64 n, size_t r, quint32 record,
               Record_Walk& walk) {
  // Made only for a value named: every text of a table passes here.
  const auto value = [&] {
    return QStringLiteral("its record (page %1, row %2) has a %3 %4")
        .arg(n)
        .arg(r)
        .arg(field.memo ? QStringLiteral("memo") : QStringLiteral("text"), field.name);
  };
  if (walk.unreadable.isEmpty() && text.Holds_Zero())
    walk.unreadable = value() + QStringLiteral(" that holds the character 0, where the driver ends a text");
  if (walk.unreadable.isEmpty() && text.Holds_Surrogate())
    walk.unreadable = value() + QStringLiteral(
                                    " that holds a character past U+FFFF (a pair of surrogates), which the driver "
                                    "gives as \"??\"");
  if (walk.unreadable.isEmpty() && field.memo && text.Driver_Bytes() > Driver_Memo_Bytes)
    walk.unreadable = value() + QStringLiteral(
                                    " of %1 characters, %2 bytes as UTF-8, and the driver gives no more than %3 "
                                    "bytes of a memo")
                                    .arg(text.Characters())
                                    .arg(text.Driver_Bytes())
                                    .arg(Driver_Memo_Bytes);
  if (field.long_value_field >= 0)
    walk.lengths.push_back({record, field.long_value_field, text.Driver_Bytes(), n, int(r), true});
}

// Why the values of variable length of a record (`size` bytes from
// `record`; `starts` the place of the first one's start, `variable` their
// count, `nulls` the bytes of its mask of nulls, at its end) cannot be
// read as its fields' values, as for Record_Layout_Damage. The driver
// reads each from its start up to the next one's, the last up to the end
// kept before the starts: a start past that end, or before the one before
// it, gives it bytes of the starts or none; a count larger than the
// record's gives starts read from its values, and a count that leaves out
// a field's value gives it none.
QString Variable_Part_Damage(const char* record, int size, const Record_Layout& layout, int fields_held, int starts,
                             int variable, int nulls, qint64 n, size_t r, quint32 index, Record_Walk& walk) {
  const auto u16 = [&](int at) { return int(quint8(record[at]) | (quint8(record[at + 1]) << 8)); };
  const auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
  if (variable > fields_held)
    return QStringLiteral(" that counts %1 values of variable length, more than its count of fields, %2")
        .arg(variable)
        .arg(fields_held);
  const auto variable_start = [&](int v) { return u16(starts - 2 * v); };
  // The end of the last value is kept just before the starts.
  const int values_end = starts - 2 * variable;
  for (int v = 0, before = 2; v <= variable; ++v) {
    const int start = variable_start(v);
    if (v == variable && start > values_end)
      return QStringLiteral(
                 " whose values of variable length end at byte %1, inside the starts of its values "
                 "(bytes %2 to %3)")
          .arg(start)
          .arg(values_end)
          .arg(size - nulls - 1);
    if (start > values_end)
      return QStringLiteral(
                 " whose value of variable length no. %1 starts at byte %2, past the end of its "
                 "values (byte %3)")
          .arg(v + 1)
          .arg(start)
          .arg(values_end);
    if (start < before && v == 0)
      return QStringLiteral(" whose values of variable length start at byte %1, inside its count of fields").arg(start);
    if (start < before && v == variable)
      return QStringLiteral(
                 " whose values of variable length end at byte %1, before the last of them starts "
                 "(byte %2)")
          .arg(start)
          .arg(before);
    if (start < before)
      return QStringLiteral(
                 " whose value of variable length no. %1 starts at byte %2, before the one before it "
                 "(byte %3)")
          .arg(v + 1)
          .arg(start)
          .arg(before);
    before = start;
  }
  for (const Field_Place& field : layout.fields) {
    if (field.fixed || field.number >= fields_held) continue;
    // A null value (its bit clear) has no bytes, whatever its start says.
    if (!(quint8(record[size - nulls + field.number / 8]) & (1 << (field.number % 8)))) continue;
    if (field.variable >= variable)
      return QStringLiteral(
                 " whose mask of nulls gives its field %1 a value, which is none of its %2 values "
                 "of variable length")
          .arg(field.name)
          .arg(variable);
    const int from = variable_start(field.variable), to = variable_start(field.variable + 1);
    if (field.text) {
      Stored_Text text;
      text.Add(record + from, to - from);
      if (const QString damage = text.Damage(); !damage.isEmpty())
        return QStringLiteral(" whose field %1 holds a text %2").arg(field.name, damage);
      Note_Text(text, field, n, r, index, walk);
      continue;
    }
    if (!field.long_value || to == from) continue;
    const auto value = [&] {
      return QStringLiteral(" whose %1 %2")
          .arg(field.memo ? QStringLiteral("memo") : QStringLiteral("OLE object"), field.name);
    };
    if (to - from < 12)
      return value() + QStringLiteral(" is %1 bytes, fewer than the 12 that say where its value lies").arg(to - from);
    const quint32 length = u32(from);
    const quint32 bytes = length & 0x3FFFFFFFu;
    if (length & 0x80000000u) {  // the value follows
      if (qint64(bytes) > to - from - 12)
        return value() +
               QStringLiteral(" kept in the record holds %1 bytes, of %2 said").arg(to - from - 12).arg(bytes);
      if (!field.memo) {
        walk.lengths.push_back({index, field.long_value_field, 2 * qint64(bytes), n, int(r), false});
        continue;
      }
      Stored_Text text;
      text.Add(record + from + 12, bytes);
      if (const QString damage = text.Damage(); !damage.isEmpty())
        return value() + QStringLiteral(" holds a text ") + damage;
      Note_Text(text, field, n, r, index, walk);
      continue;
    }
    if (bytes == 0) {
      walk.lengths.push_back({index, field.long_value_field, 0, n, int(r), field.memo});
      continue;
    }
    walk.long_values.push_back({u32(from + 4), (length & 0x40000000u) == 0, bytes, n, r, &field, index});
  }
  return {};
}

// Why the record (row r of page n, `size` bytes from `record`, the
// driver's record `index`) cannot be read as the layout describes it, as
// the end of a sentence that starts "its table <name> has a record (page
// n, row r)"; empty when it can. What else it tells goes to `walk`.
QString Record_Layout_Damage(const char* record, int size, const Record_Layout& layout, qint64 n, size_t r,
                             quint32 index, Record_Walk& walk) {
  const auto u16 = [&](int at) { return int(quint8(record[at]) | (quint8(record[at + 1]) << 8)); };
  if (size < 2) return QStringLiteral(" of %1 byte, which cannot hold its count of fields").arg(size);
  // A start moved into the free space before the row reads a byte of it
  // as the count (1 field counted as 256).
  const int fields_held = u16(0);
  if (fields_held == 0 || fields_held > layout.fields_held_at_most)
    return QStringLiteral(" that counts %1 fields, where its table's records hold 1 to %2")
        .arg(fields_held)
        .arg(layout.fields_held_at_most);
  const int nulls = (fields_held + 7) / 8;
  const int counts_end = size - nulls - (layout.variable_fields ? 2 : 0);
  if (counts_end < 2)
    return QStringLiteral(" of %1 bytes, which cannot hold the mask of nulls of its %2 fields%3")
        .arg(size)
        .arg(fields_held)
        .arg(layout.variable_fields ? QStringLiteral(" and the count of its values of variable length") : QString());
  // The values of variable length start where the starts say, the first's
  // last; the end of the last (start number `variable`) is before them.
  const int variable = layout.variable_fields ? u16(counts_end) : 0;
  const int starts = counts_end - 2;
  if (layout.variable_fields && starts - 2 * variable < 2)
    return QStringLiteral(" of %1 bytes, which cannot hold the starts of its %2 values of variable length")
        .arg(size)
        .arg(variable);
  const auto variable_start = [&](int v) { return u16(starts - 2 * v); };
  // The fixed-length part ends where the first value of variable length
  // (or the end of none) starts, or at the mask of nulls.
  const int fixed_end = layout.variable_fields ? variable_start(0) : counts_end;
  if (fixed_end > size)
    return QStringLiteral(" whose values of variable length start at byte %1, past its %2 bytes")
        .arg(fixed_end)
        .arg(size);
  for (const Field_Place& field : layout.fields) {
    if (!field.fixed || field.length == 0 || field.number >= fields_held) continue;
    if (2 + field.start + field.length > fixed_end)
      return QStringLiteral(" whose fixed-length part, %1 bytes, ends before its field %2 (bytes %3 to %4) does")
          .arg(std::max(fixed_end - 2, 0))
          .arg(field.name)
          .arg(field.start)
          .arg(field.start + field.length - 1);
  }
  if (!layout.variable_fields) return {};
  return Variable_Part_Damage(record, size, layout, fields_held, starts, variable, nulls, n, r, index, walk);
}

// Why the memos and OLE objects the records name cannot be read, as the
// end of a sentence that starts "its table <name>": one in a row past its
// page's rows or on a page that holds none (the driver reads another
// page's bytes as it), on a page whose rows lie over each other, in a
// chain of rows that goes on to such a place or comes back on itself (the
// driver follows it for good), in one that ends before it holds the
// value's bytes (the driver gives the value cut short), or a memo whose
// bytes are no text. Empty when each can; the length the driver gives
// each, and a memo it cannot give whole, go to `walk`.
QString Long_Value_Damage(Definitions& file, Record_Walk& walk) {
  // Each page of long values is looked at once.
  std::vector<bool> looked_at(size_t(file.Pages()), false);
  // The rows a chain has passed: a short chain's in a list kept from value
  // to value, a long one's in a set as well.
  std::vector<quint32> passed;
  std::set<quint32> passed_many;
  constexpr size_t Listed = 64;
  const auto first_pass = [&](quint32 place) {
    if (std::find(passed.begin(), passed.end(), place) != passed.end()) return false;
    if (passed.size() < Listed) {
      passed.push_back(place);
      return true;
    }
    return passed_many.insert(place).second;
  };
  for (const Long_Value& value : walk.long_values) {
    // The texts are made only for a value that is named: every memo of a
    // table passes here.
    const auto record = [&] {
      return QStringLiteral("has a record (page %1, row %2) whose memo or OLE object").arg(value.page).arg(value.row);
    };
    // The row before, in a chain (-1: none yet).
    qint64 before_n = -1;
    size_t before_row = 0;
    const auto lies = [&] {
      return before_n < 0
                 ? record() + QStringLiteral(" lies in")
                 : record() + QStringLiteral(" goes on from row %1 of page %2 in").arg(before_row).arg(before_n);
    };
    passed.clear();
    passed_many.clear();
    quint32 place = value.place;
    quint64 held = 0;  // the value's bytes in the chain's rows so far
    Stored_Text text;
    // The bytes of the value in a row of `size` bytes from `data`.
    const auto take = [&](const char* data, qint64 size) {
      const qint64 wanted = std::min<qint64>(size, qint64(value.length) - qint64(held));
      if (wanted > 0 && value.field->memo) text.Add(data, wanted);
      held += quint64(std::max<qint64>(size, 0));
    };
    do {
      const qint64 n = place >> 8;
      const size_t row = place & 0xFF;
      const QByteArray page = file.Read(n);
      if (page.isEmpty() || page[0] != 1 || std::memcmp(page.constData() + 4, "LVAL", 4) != 0)
        return lies() + QStringLiteral(" row %1 of page %2, %3")
                            .arg(row)
                            .arg(n)
                            .arg(n == 0              ? QStringLiteral("the file's header")
                                 : n >= file.Pages() ? QStringLiteral("past the file's end")
                                                     : QStringLiteral("which holds no memos or OLE objects"));
      const std::vector<Row> rows = Rows_Of(page);
      if (!looked_at[size_t(n)]) {
        looked_at[size_t(n)] = true;
        if (const QString damage = Rows_Damage(rows); !damage.isEmpty())
          return QStringLiteral("has memos or OLE objects on page %1, whose %2").arg(n).arg(damage);
      }
      if (row >= rows.size())
        return lies() +
               QStringLiteral(" row %1 of page %2, which holds %3")
                   .arg(row)
                   .arg(n)
                   .arg(rows.empty() ? QStringLiteral("no rows") : QStringLiteral("rows 0 to %1").arg(rows.size() - 1));
      if (!value.chain) {
        // One row holds the whole value.
        take(page.constData() + rows[row].start, rows[row].end - rows[row].start);
        if (held < value.length)
          return record() + QStringLiteral(" lies in row %1 of page %2, of %3 bytes, fewer than its %4")
                                .arg(row)
                                .arg(n)
                                .arg(held)
                                .arg(value.length);
        break;
      }
      if (!first_pass(place))
        return record() + QStringLiteral(" is a chain of rows that comes back to row %1 of page %2: it never ends")
                              .arg(row)
                              .arg(n);
      if (rows[row].flags != 0 || rows[row].end - rows[row].start < 4)
        return record() +
               QStringLiteral(" goes on in row %1 of page %2, which cannot name the row after it").arg(row).arg(n);
      place = U32_At(page, rows[row].start);
      take(page.constData() + rows[row].start + 4, rows[row].end - rows[row].start - 4);
      if (place == 0 && held < value.length)
        return record() + QStringLiteral(" is a chain of rows that ends in row %1 of page %2 after %3 of its %4 bytes")
                              .arg(row)
                              .arg(n)
                              .arg(held)
                              .arg(value.length);
      before_n = n;
      before_row = row;
    } while (place != 0);
    if (!value.field->memo) {
      walk.lengths.push_back(
          {value.record, value.field->long_value_field, 2 * qint64(value.length), value.page, int(value.row), false});
      continue;
    }
    if (const QString damage = text.Damage(); !damage.isEmpty())
      return QStringLiteral("has a record (page %1, row %2) whose memo %3 holds a text %4")
          .arg(value.page)
          .arg(value.row)
          .arg(value.field->name, damage);
    Note_Text(text, *value.field, value.page, value.row, value.record, walk);
  }
  return {};
}

// Why the table's records, or the rows of long values they name, cannot
// be read as its definition describes them, as the end of a sentence that
// starts "its table <name>"; empty when they can. Only what the driver
// would read without a word (or follow for good) is looked for: records
// whose count of fields, mask of nulls or starts of values do not fit in
// them or the definition, fixed-length fields past the fixed-length part
// of a record (they read the values of variable length or the end of the
// record as theirs), texts whose bytes are none, rows of a page over each
// other (a record or a memo reads another's bytes), and memos and OLE
// objects out of their places. Every row the driver reads as a record is
// looked at: it leaves out only those marked deleted (0x4000), and reads
// one marked 0x8000 (a record moved there from another row) as any other.
QString Record_Damage(Definitions& file, qint64 own_page, const QByteArray& definition, Table_Definition& table) {
  const Record_Layout layout = Layout_Of(definition);
  Record_Walk walk;
  // A length a record and memo field: room for the count of records the
  // definition gives, up to a bound (a damaged count may be anything).
  walk.lengths.reserve(size_t(std::min<quint32>(U32_At(definition, 16), 1u << 20)) *
                       size_t(layout.long_value_fields.size()));
  quint32 index = 0;
  for (const qint64 n : Mapped_Pages(file, definition)) {
    const QByteArray page = file.Read(n);
    if (page.isEmpty() || page[0] != 1 || U32_At(page, 4) != quint32(own_page)) continue;
    const std::vector<Row> rows = Rows_Of(page);
    if (const QString damage = Rows_Damage(rows); !damage.isEmpty())
      return QStringLiteral("has records on page %1, whose %2").arg(n).arg(damage);
    for (size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].flags & Deleted_Row) continue;
      const QString damage = Record_Layout_Damage(page.constData() + rows[r].start, rows[r].end - rows[r].start, layout,
                                                  n, r, index++, walk);
      if (!damage.isEmpty()) return QStringLiteral("has a record (page %1, row %2)").arg(n).arg(r) + damage;
    }
  }
  // The values kept in their records come in the driver's order, and so
  // do those kept outside them after them: the two runs are merged.
  const auto in_records = std::ptrdiff_t(walk.lengths.size());
  if (QString damage = Long_Value_Damage(file, walk); !damage.isEmpty()) return damage;
  const auto before = [](const auto& a, const auto& b) {
    return a.Record != b.Record ? a.Record < b.Record : a.Field < b.Field;
  };
  std::inplace_merge(walk.lengths.begin(), walk.lengths.begin() + in_records, walk.lengths.end(), before);
  // A file whose rows come in another order still gets every length in
  // its place.
  if (!std::is_sorted(walk.lengths.begin(), walk.lengths.end(), before))
    std::sort(walk.lengths.begin(), walk.lengths.end(), before);
  table.Unreadable = walk.unreadable;
  table.Long_Value_Fields = layout.long_value_fields;
  table.Value_Lengths = std::move(walk.lengths);
  return {};
}

Table_Definition Definition_Of(Definitions& file, qint64 page, const QByteArray& definition) {
  Table_Definition table{U32_At(definition, 16), Field_Damage(definition), {}, {}, {}, {}};
  if (table.Damage.isEmpty()) table.Record_Damage = Record_Damage(file, page, definition, table);
  return table;
}

}  // namespace

std::optional<Table_Definition> Defined_Table(const QString& path, quint32 definition_page, const QStringList& fields) {
  Definitions definitions(path);
  if (!definitions.Readable()) return std::nullopt;
  // The driver finds the table by the same Id: that page is the table's
  // own definition.
  if (const QByteArray own = definitions.At(definition_page); !own.isEmpty())
    return Definition_Of(definitions, definition_page, own);
  QStringList wanted = fields;
  wanted.sort();
  std::optional<Table_Definition> found;
  for (qint64 n = 1; n < definitions.Pages(); ++n) {
    const QByteArray definition = definitions.At(n);
    if (definition.isEmpty() || U16_At(definition, 45) != wanted.size() || Sorted_Field_Names(definition) != wanted)
      continue;
    if (found) return std::nullopt;
    found = Definition_Of(definitions, n, definition);
  }
  return found;
}

std::optional<quint32> Defined_Record_Count(const QString& path, quint32 definition_page, const QStringList& fields) {
  const std::optional<Table_Definition> definition = Defined_Table(path, definition_page, fields);
  if (!definition) return std::nullopt;
  return definition->Record_Count;
}

}  // namespace grid_database
