#pragma once
// fruit.mdb with the one field of its table Dried, a text, made a memo:
// each record keeps its text in itself (the memo's 12 bytes, then the
// text), and the records given a long value keep it in rows of long values
// on pages added at the file's end: one row when it fits, else a chain of
// rows, one to a page, each starting with the place of the next.
#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

#include "mdb_grown_table.h"

namespace mdb_fixture::memo {

using grown::Page;
using grown::Put16;
using grown::Put32;
using grown::U16;
using grown::U32;

constexpr qsizetype Dried_Definition = 57, Dried_Data_Page = 59;
// The bytes of a value a row of a chain holds after the next one's place,
// on a page of one row.
constexpr int Chain_Part = Page - 16 - 4 - 4;

// The text as Access stores it uncompressed: UTF-16, least significant byte
// first.
inline QByteArray Utf16(const QString& text) {
  QByteArray bytes;
  for (const QChar c : text) bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
  return bytes;
}

// The text compressed: FF FE, then a byte a character below U+0100; a
// byte 0 switches to two bytes a character for the others, and back. A
// character whose byte would be 0 (U+0000, U+0100, U+0200, ...) cannot be
// written so.
inline QByteArray Compressed(const QString& text) {
  QByteArray bytes("\xFF\xFE", 2);
  bool wide = false;
  for (const QChar c : text) {
    const bool needs_wide = c.unicode() > 0xFF;
    if ((c.unicode() & 0xFF) == 0) throw std::runtime_error("a character compression cannot hold");
    if (needs_wide != wide) bytes += '\0', wide = needs_wide;
    bytes += char(c.unicode() & 0xFF);
    if (wide) bytes += char(c.unicode() >> 8);
  }
  return bytes;
}

// A text of `characters` characters in which a part cut off, or moved,
// shows: the place of every 50th character written out, letters between,
// and with `wide`, a character of three bytes of UTF-8 (U+20AC) and one of
// two (U+00E4) in each line; without it, only characters below U+0100.
inline QString Long_Text(int characters, bool wide) {
  QString text;
  for (int at = 0; text.size() < characters; ++at) {
    if (at % 50 == 0) text += QStringLiteral("[%1]").arg(text.size());
    text += at % 37 == 5 ? QChar(wide ? 0x20AC : 0xE9) : at % 23 == 7 ? QChar(0xE4) : QChar(u'a' + at % 26);
  }
  text.truncate(characters);
  return text;
}

// A value given to a record of Dried (row `row` of its data page, in the
// order the records read) in the bytes it is stored as.
struct Long_Memo {
  int row = 0;
  QByteArray stored;
};

// fruit.mdb with Dried's field Fruit a memo, the given records' values
// stored as given outside them.
inline QByteArray Dried_Of_Memos(const std::vector<Long_Memo>& long_memos) {
  QByteArray file = Fruit_Bytes();
  const qsizetype block = Field_Block(file, Dried_Definition, 0);
  if (file[block] != 10) throw std::runtime_error("fruit.mdb is not the one expected");
  file[block] = 12;
  Put16(file, block + 23, 0);
  const qsizetype at = Dried_Data_Page * Page;
  const QByteArray old = file.mid(at, Page);
  QByteArray rows = old;
  int end = Page, old_end = Page;
  const int count = U16(old, 12);
  QByteArray added;
  // The page the next added page will be.
  const auto next_page = [&] { return quint32((file.size() + added.size()) / Page); };
  for (int r = 0; r < count; ++r) {
    const int offset = U16(old, 14 + 2 * r), start = offset & 0x1FFF;
    const QByteArray record = old.mid(start, old_end - start);
    old_end = start;
    if (offset & 0xC000) throw std::runtime_error("Dried has a row that is no record");
    // The record: its count of fields, the text, the text's end, its
    // start, the count of values of variable length, the mask of nulls.
    const QByteArray text = record.mid(2, U16(record, record.size() - 7) - 2);
    QByteArray value(12, '\0');
    const Long_Memo* given = nullptr;
    for (const Long_Memo& memo : long_memos)
      if (memo.row == r) given = &memo;
    if (!given) {
      Put32(value, 0, 0x80000000u | quint32(text.size()));
      value += text;
    } else if (given->stored.size() <= Page - 16 - 4) {
      // One row of a page of long values holds it.
      Put32(value, 0, 0x40000000u | quint32(given->stored.size()));
      Put32(value, 4, next_page() << 8);
      QByteArray page(Page, '\0');
      page[0] = 1;
      page[1] = 1;
      page.replace(4, 4, "LVAL");
      Put16(page, 12, 1);
      Put16(page, 14, quint16(Page - given->stored.size()));
      Put16(page, 2, quint16(Page - 16 - given->stored.size()));
      page.replace(Page - given->stored.size(), given->stored.size(), given->stored);
      added += page;
    } else {
      Put32(value, 0, quint32(given->stored.size()));
      Put32(value, 4, next_page() << 8);
      for (qsizetype done = 0; done < given->stored.size(); done += Chain_Part) {
        const QByteArray part = given->stored.mid(done, Chain_Part);
        QByteArray page(Page, '\0');
        page[0] = 1;
        page[1] = 1;
        page.replace(4, 4, "LVAL");
        Put16(page, 12, 1);
        const int row_start = Page - 4 - int(part.size());
        Put16(page, 14, quint16(row_start));
        Put16(page, 2, quint16(row_start - 16));
        const bool last = done + Chain_Part >= given->stored.size();
        Put32(page, row_start, last ? 0 : (next_page() + 1) << 8);
        page.replace(row_start + 4, part.size(), part);
        added += page;
      }
    }
    QByteArray made("\x01\x00", 2);
    made += value;
    const auto two = [](int v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8); };
    made += two(int(made.size())) + two(2) + two(1) + '\x01';
    end -= int(made.size());
    if (end < 14 + 2 * count) throw std::runtime_error("Dried's memos do not fit its page");
    rows.replace(end, made.size(), made);
    Put16(rows, 14 + 2 * r, quint16(end));
  }
  std::fill(rows.begin() + 14 + 2 * count, rows.begin() + end, '\0');
  Put16(rows, 2, quint16(end - 14 - 2 * count));
  file.replace(at, Page, rows);
  return file + added;
}

// Dried as above, its data page (with the memos it names outside its
// records, which each copy names again) repeated to the given number of
// records.
inline QByteArray Grown_Dried_Of_Memos(const std::vector<Long_Memo>& long_memos, int records) {
  return grown::Grown_Table(Dried_Of_Memos(long_memos), Dried_Definition, records);
}

}  // namespace mdb_fixture::memo
