#include "grid/workbook/access_stored_text.h"

#include <algorithm>
#include <cstring>

namespace grid_database {

namespace {

// The bytes of UTF-8 the driver gives of a character: a half of a pair of
// surrogates is its "?".
inline int Driver_Bytes_Of(unsigned unit) {
  const bool surrogate = unit - 0xD800u < 0x800u;
  return 1 + int(unit >= 0x80) + int(unit >= 0x800) - 2 * int(surrogate);
}

}  // namespace

void Stored_Text::Character(unsigned unit) {
  ++characters_;
  holds_zero_ |= unit == 0;
  holds_surrogate_ |= unit - 0xD800u < 0x800u;
  driver_bytes_ += Driver_Bytes_Of(unit);
}

void Stored_Text::Byte(unsigned byte) {
  const qint64 at = size_++;
  // The mark of compression is the text's first two bytes; a text that
  // starts otherwise is UTF-16 throughout.
  if (at == 0 && byte == 0xFF) {
    first_ff_ = true;
    low_ = int(byte);
    return;
  }
  if (at == 1 && first_ff_ && byte == 0xFE) {
    compressed_ = true;
    wide_ = false;
    low_ = -1;
    return;
  }
  if (compressed_ && low_ < 0 && byte == 0) {
    wide_ = !wide_;
    return;
  }
  if (compressed_ && !wide_) {
    Character(byte);
    return;
  }
  if (low_ < 0) {
    low_ = int(byte);
    return;
  }
  Character(unsigned(low_) | byte << 8);
  low_ = -1;
}

// Memos run to thousands of characters and every one of a table is read:
// the runs are counted in bulk, in loops the compiler can widen, rather
// than a byte at a time through the state above.
void Stored_Text::Add(const char* data, qint64 size) {
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  const auto* const end = p + std::max<qint64>(size, 0);
  // The first two bytes decide the form.
  while (p < end && size_ < 2) Byte(*p++);
  size_ += end - p;
  if (compressed_)
    Compressed_Run(p, end);
  else
    Utf16_Run(p, end);
}

void Stored_Text::Utf16_Run(const unsigned char* p, const unsigned char* end) {
  if (p < end && low_ >= 0) {
    Character(unsigned(low_) | unsigned(*p++) << 8);
    low_ = -1;
  }
  const qint64 units = (end - p) / 2;
  // Counted in blocks small enough for 16-bit counters, the form the
  // compiler widens best: a unit of U+0080 and up adds a byte of UTF-8, of
  // U+0800 and up another, and a surrogate's "?" is 2 bytes fewer than its
  // 3.
  constexpr qint64 Block = 0x7FFF;
  qint64 wider = 0, surrogates = 0;
  unsigned zero = 0;
  for (qint64 done = 0; done < units; done += Block) {
    const qint64 block = std::min(Block, units - done);
    const unsigned char* const q = p + 2 * done;
    quint16 two = 0, three = 0, half = 0, zeros = 0;
    for (qint64 i = 0; i < block; ++i) {
      const quint16 unit = quint16(q[2 * i] | q[2 * i + 1] << 8);
      two += quint16(unit >= 0x80);
      three += quint16(unit >= 0x800);
      half += quint16(quint16(unit - 0xD800) < 0x800);
      zeros += quint16(unit == 0);
    }
    wider += qint64(two) + qint64(three);
    surrogates += half;
    zero |= zeros;
  }
  characters_ += units;
  driver_bytes_ += units + wider - 2 * surrogates;
  holds_zero_ |= zero != 0;
  holds_surrogate_ |= surrogates != 0;
  p += 2 * units;
  if (p < end) low_ = int(*p);
}

void Stored_Text::Compressed_Run(const unsigned char* p, const unsigned char* end) {
  while (p < end) {
    if (!wide_) {
      // A byte a character up to the byte 0 that switches: none of them
      // is 0, and each of U+0080 to U+00FF takes two bytes of UTF-8.
      const auto* zero = static_cast<const unsigned char*>(std::memchr(p, 0, size_t(end - p)));
      const auto* const run_end = zero ? zero : end;
      qint64 high = 0;
      for (const unsigned char* q = p; q < run_end; ++q) high += *q >> 7;
      characters_ += run_end - p;
      driver_bytes_ += (run_end - p) + high;
      p = run_end;
      if (zero) {
        wide_ = true;
        ++p;
      }
      continue;
    }
    // Two bytes a character; a byte 0 where one would start switches back.
    if (low_ >= 0) {
      Character(unsigned(low_) | unsigned(*p++) << 8);
      low_ = -1;
    } else if (*p == 0) {
      wide_ = false;
      ++p;
    } else if (end - p >= 2) {
      Character(unsigned(p[0]) | unsigned(p[1]) << 8);
      p += 2;
    } else {
      low_ = int(*p++);
    }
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
