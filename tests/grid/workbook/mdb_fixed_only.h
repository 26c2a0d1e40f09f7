#pragma once
// fruit.mdb with a table whose one text field is made a field of fixed
// length after its other fixed-length fields, holding a value made from each
// record's index: a table with no field of variable length, whose records
// keep neither the number of such values nor their starts (Dried holding 0
// to 11 in its one field, Fruit 0 to 36 in the last of its eleven).
#include <QByteArray>
#include <functional>
#include <stdexcept>
#include <vector>

#include "mdb_grown_table.h"

namespace mdb_fixture::fixed_only {

using grown::Put16;
using grown::Put32;
using grown::U16;
using grown::U32;

// A field of fixed length: its type, its length and the bytes of the value
// of the record with the given index (`length` bytes, least significant
// first).
struct Fixed_Field {
  int type = 4;
  int length = 4;
  std::function<QByteArray(int)> value;
};

// The value as `length` bytes, least significant first.
inline QByteArray Little_Endian(qint64 value, int length) {
  QByteArray bytes(length, '\0');
  for (int i = 0; i < length; ++i, value >>= 8) bytes[i] = char(value & 0xFF);
  return bytes;
}

// The table whose definition is page `definition`, its field `field` (a
// text, its only field of variable length) made `made`.
inline QByteArray Text_Made_Fixed(qsizetype definition, int field, const Fixed_Field& made) {
  QByteArray file = Fruit_Bytes();
  const qsizetype at = definition * Page_Bytes;
  if (file[at] != 2 || U16(file, at + 43) != 1) throw std::runtime_error("fruit.mdb is not the one expected");
  const qsizetype block = Field_Block(file, definition, field);
  if (file[block] != 10) throw std::runtime_error("the field is no text");
  int fixed_part = -1;
  // Each record: its count of fields, its fixed-length part, the index
  // after it, its mask of nulls (the text was never null).
  for (qsizetype n = 0; n < file.size() / Page_Bytes; ++n) {
    const qsizetype page = n * Page_Bytes;
    if (file[page] != 1 || U32(file, page + 4) != quint32(definition)) continue;
    const QByteArray old = file.mid(page, Page_Bytes);
    QByteArray rows = old;
    int end = Page_Bytes, old_end = Page_Bytes, index = 0, freed = 0;
    for (int r = 0; r < U16(old, 12); ++r) {
      const int offset = U16(old, 14 + 2 * r), start = offset & 0x1FFF, flags = offset & 0xC000;
      const QByteArray record = old.mid(start, old_end - start);
      old_end = start;
      if (flags != 0) {
        Put16(rows, 14 + 2 * r, quint16(flags | end));
        continue;
      }
      const int nulls = (U16(record, 0) + 7) / 8;
      if (U16(record, record.size() - nulls - 2) != 1) throw std::runtime_error("a record holds no one text");
      const int fixed_end = U16(record, record.size() - nulls - 4);
      if (fixed_part >= 0 && fixed_part != fixed_end - 2) throw std::runtime_error("records of two layouts");
      fixed_part = fixed_end - 2;
      const QByteArray value = made.value(index++);
      if (value.size() != made.length) throw std::runtime_error("a value of another length");
      const QByteArray record_made = record.left(fixed_end) + value + record.right(nulls);
      end -= int(record_made.size());
      freed += int(record.size() - record_made.size());
      rows.replace(end, record_made.size(), record_made);
      Put16(rows, 14 + 2 * r, quint16(end));
    }
    // The bytes the records no longer take are free.
    std::fill(rows.begin() + 14 + 2 * U16(old, 12), rows.begin() + end, '\0');
    Put16(rows, 2, quint16(U16(old, 2) + freed));
    file.replace(page, Page_Bytes, rows);
  }
  if (fixed_part < 0) throw std::runtime_error("the table has no records");
  Put16(file, at + 43, 0);
  file[block] = char(made.type);
  file[block + 15] = char(file[block + 15] | 1);
  Put16(file, block + 21, quint16(fixed_part));
  Put16(file, block + 23, quint16(made.length));
  return file;
}

inline QByteArray Text_Made_Long(qsizetype definition, int field) {
  return Text_Made_Fixed(definition, field, {4, 4, [](int index) { return Little_Endian(index, 4); }});
}

// Dried, its field Fruit a Long Integer holding 0 to 11.
inline QByteArray Dried_Of_Longs() { return Text_Made_Long(57, 0); }
// Fruit, its field Fruit a Long Integer after Vit E holding 0 to 36.
inline QByteArray Fruit_Of_Longs() { return Text_Made_Long(24, 0); }

}  // namespace mdb_fixture::fixed_only
