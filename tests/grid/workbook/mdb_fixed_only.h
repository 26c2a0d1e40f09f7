#pragma once
// fruit.mdb with a table whose one text field is made a Long Integer after
// its other fixed-length fields, holding each record's index: a table with
// no field of variable length, whose records keep neither the number of
// such values nor their starts (Dried holding 0 to 11 in its one field,
// Fruit 0 to 36 in the last of its eleven).
#include <QByteArray>
#include <stdexcept>
#include <vector>

#include "mdb_grown_table.h"

namespace mdb_fixture::fixed_only {

using grown::Put16;
using grown::Put32;
using grown::U16;
using grown::U32;

// The table whose definition is page `definition`, its field `field` (a
// text, its only field of variable length) made a Long Integer.
inline QByteArray Text_Made_Long(qsizetype definition, int field) {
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
      QByteArray made = record.left(fixed_end) + QByteArray(4, '\0') + record.right(nulls);
      Put32(made, fixed_end, quint32(index++));
      end -= int(made.size());
      freed += int(record.size() - made.size());
      rows.replace(end, made.size(), made);
      Put16(rows, 14 + 2 * r, quint16(end));
    }
    // The bytes the records no longer take are free.
    std::fill(rows.begin() + 14 + 2 * U16(old, 12), rows.begin() + end, '\0');
    Put16(rows, 2, quint16(U16(old, 2) + freed));
    file.replace(page, Page_Bytes, rows);
  }
  if (fixed_part < 0) throw std::runtime_error("the table has no records");
  Put16(file, at + 43, 0);
  file[block] = 4;
  file[block + 15] = char(file[block + 15] | 1);
  Put16(file, block + 21, quint16(fixed_part));
  Put16(file, block + 23, 4);
  return file;
}

// Dried, its field Fruit a Long Integer holding 0 to 11.
inline QByteArray Dried_Of_Longs() { return Text_Made_Long(57, 0); }
// Fruit, its field Fruit a Long Integer after Vit E holding 0 to 36.
inline QByteArray Fruit_Of_Longs() { return Text_Made_Long(24, 0); }

}  // namespace mdb_fixture::fixed_only
