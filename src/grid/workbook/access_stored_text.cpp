#include "grid/workbook/access_stored_text.h"

namespace grid_database {

void Stored_Text::Character(unsigned unit) {
  ++characters_;
  const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
  holds_zero_ |= unit == 0;
  holds_surrogate_ |= surrogate;
  driver_bytes_ += unit < 0x80 ? 1 : unit < 0x800 ? 2 : surrogate ? 1 : 3;
}

void Stored_Text::Add(const char* data, qint64 size) {
  for (qint64 i = 0; i < size; ++i) {
    const auto byte = unsigned(static_cast<unsigned char>(data[i]));
    const qint64 at = size_++;
    // The mark of compression is the text's first two bytes; a text that
    // starts otherwise is UTF-16 throughout.
    if (at == 0 && byte == 0xFF) {
      first_ff_ = true;
      low_ = int(byte);
      continue;
    }
    if (at == 1 && first_ff_ && byte == 0xFE) {
      compressed_ = true;
      wide_ = false;
      low_ = -1;
      continue;
    }
    if (compressed_ && low_ < 0 && byte == 0) {
      wide_ = !wide_;
      continue;
    }
    if (compressed_ && !wide_) {
      Character(byte);
      continue;
    }
    if (low_ < 0) {
      low_ = int(byte);
      continue;
    }
    Character(unsigned(low_) | byte << 8);
    low_ = -1;
  }
}

QString Stored_Text::Damage() const {
  if (low_ < 0) return {};
  if (compressed_)
    return QStringLiteral("of %1 bytes, compressed, that ends inside a character of two bytes").arg(size_);
  return QStringLiteral("of %1 %2, an odd number, without the mark of compression (FF FE) at its start")
      .arg(size_)
      .arg(size_ == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
}

}  // namespace grid_database
