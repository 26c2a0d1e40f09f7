// Table definitions of Jet 4 and later files (pages of 4 KB). A definition
// page starts with its type, 2, and 1; bytes 4..7 name the page it goes on
// on (0: none), whose first 8 bytes are its own header. In the definition
// joined up: the record count (bytes 16..19), the number of fields
// (45..46) and of indexes (51..54), a block of 12 bytes per index and of 25
// per field, then the fields' names, each a length (2 bytes) and UTF-16.
#include "grid/workbook/access_record_count.h"

#include <QFile>
#include <vector>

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
  explicit Definitions(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly)) return;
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

// The definition's field names, sorted; empty when they do not read.
QStringList Sorted_Field_Names(const QByteArray& definition) {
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
  names.sort();
  return names;
}

}  // namespace

std::optional<quint32> Defined_Record_Count(const QString& path, quint32 definition_page, const QStringList& fields) {
  Definitions definitions(path);
  if (!definitions.Readable()) return std::nullopt;
  // The driver finds the table by the same Id: that page is the table's
  // own definition.
  if (const QByteArray own = definitions.At(definition_page); !own.isEmpty()) return U32_At(own, 16);
  QStringList wanted = fields;
  wanted.sort();
  std::optional<quint32> count;
  for (qint64 n = 1; n < definitions.Pages(); ++n) {
    const QByteArray definition = definitions.At(n);
    if (definition.isEmpty() || U16_At(definition, 45) != wanted.size() || Sorted_Field_Names(definition) != wanted)
      continue;
    if (count) return std::nullopt;
    count = U32_At(definition, 16);
  }
  return count;
}

}  // namespace grid_database
