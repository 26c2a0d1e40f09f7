/*
 * Turns UTF-16 texts and integers into escaped UTF-8 at the end of a growing buffer. Worst-case
 * room is reserved first; the escaping then writes through a bare pointer without checking bounds,
 * and its caller moves cursor_ to the end it returns. Growing may move the storage, so a pointer
 * from an earlier Reserve must not be used after a later one. Where SSE2 exists, eight plain
 * characters are copied at once; the rest go singly through two tables.
 */
#include "platform/xml_text_writer.h"

#include <algorithm>
#include <array>
#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// What an ASCII character becomes in each context: an empty text when it goes as it is.
using Escapes = std::array<std::string_view, 128>;

constexpr Escapes Make_Escapes(bool attribute) {
  Escapes escapes{};
  // Must run first: the lines below replace the '?' of the controls XML can hold.
  for (int c = 0; c < 0x20; ++c) escapes[c] = "?";
  escapes['&'] = "&amp;";
  escapes['<'] = "&lt;";
  escapes['\r'] = "&#13;";
  if (attribute) {
    escapes['"'] = "&quot;";
    escapes['\t'] = "&#09;";
    escapes['\n'] = "&#10;";
  } else {
    escapes['>'] = "&gt;";
    escapes['\t'] = {};
    escapes['\n'] = {};
  }
  return escapes;
}

constexpr Escapes kAttribute_Escapes = Make_Escapes(true);
constexpr Escapes kText_Escapes = Make_Escapes(false);

#if defined(__SSE2__)
// Whether the eight units at `in` are ASCII that goes as it is (no control
// character, no & or <, and no " in an attribute or > in a text): most of a
// report's texts are, and then they are narrowed eight at a time.
bool Eight_Plain(const char16_t* in, bool attribute) {
  const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i zero = _mm_setzero_si128();
  // Any bit above the low seven rules a unit out: 0x00E9 & 0xFF80 leaves 0x0080, not zero.
  const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80))), zero);
  // The comparison is signed, so units from 0x8000 up also count as special; they have failed the
  // ASCII test anyway.
  __m128i special = _mm_cmplt_epi16(units, _mm_set1_epi16(0x20));
  special = _mm_or_si128(special, _mm_cmpeq_epi16(units, _mm_set1_epi16('&')));
  special = _mm_or_si128(special, _mm_cmpeq_epi16(units, _mm_set1_epi16('<')));
  special = _mm_or_si128(special, _mm_cmpeq_epi16(units, _mm_set1_epi16(attribute ? '"' : '>')));
  return _mm_movemask_epi8(_mm_andnot_si128(special, ascii)) == 0xFFFF;
}

void Narrow_Eight(const char16_t* in, char* out) {
  const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // Packing saturates, so it is exact only for units that Eight_Plain has passed.
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
}
#endif

}  // namespace

Xml_Text_Writer::Xml_Text_Writer(qsizetype expected_size) {
  buffer_.resize(std::max<qsizetype>(expected_size, 64));
  cursor_ = buffer_.data();
  end_ = cursor_ + buffer_.size();
}

void Xml_Text_Writer::Grow(qsizetype bytes) {
  // Taken as an offset before the resize, which may move the bytes; after Take the cursor is null
  // and nothing is used.
  const qsizetype used = cursor_ != nullptr ? cursor_ - buffer_.data() : 0;
  // Doubling may not suffice: with 60 of 64 bytes used and 100 wanted, 160 wins over 128.
  buffer_.resize(std::max(buffer_.size() * 2, used + bytes));
  cursor_ = buffer_.data() + used;
  end_ = buffer_.data() + buffer_.size();
}

void Xml_Text_Writer::Number(int64_t value) {
  Close_Start_Tag();
  // The longest value, -9223372036854775808, has exactly 20 characters.
  char* out = Reserve(20);
  cursor_ = std::to_chars(out, out + 20, value).ptr;
}

char* Xml_Text_Writer::Put_Escaped(char* out, QStringView text, bool attribute) {
  const Escapes& escapes = attribute ? kAttribute_Escapes : kText_Escapes;
  const char16_t* in = text.utf16();
  const char16_t* const stop = in + text.size();
  while (in < stop) {
#if defined(__SSE2__)
    if (stop - in >= 8 && Eight_Plain(in, attribute)) {
      Narrow_Eight(in, out);
      in += 8;
      out += 8;
      continue;
    }
#endif
    const char16_t c = *in++;
    if (c < 0x80) {
      const std::string_view escape = escapes[c];
      if (escape.empty()) {
        *out++ = static_cast<char>(c);
      } else {
        std::memcpy(out, escape.data(), escape.size());
        out += escape.size();
      }
    } else if (c < 0x800) {
      *out++ = static_cast<char>(0xC0 | c >> 6);
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A high surrogate with its low one is one character; anything else XML cannot hold.
      if (c <= 0xDBFF && in < stop && *in >= 0xDC00 && *in <= 0xDFFF) {
        // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*in++) - 0xDC00);
        *out++ = static_cast<char>(0xF0 | u >> 18);
        *out++ = static_cast<char>(0x80 | (u >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (u >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
      } else {
        *out++ = '?';
      }
    } else if (c >= 0xFFFE) {
      *out++ = '?';
    } else {
      *out++ = static_cast<char>(0xE0 | c >> 12);
      *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

QByteArray Xml_Text_Writer::Take() {
  buffer_.truncate(cursor_ != nullptr ? cursor_ - buffer_.data() : 0);
  QByteArray text = std::move(buffer_);
  buffer_ = QByteArray();
  // Null pointers leave no room, so the next write goes through Grow.
  cursor_ = end_ = nullptr;
  start_open_ = in_attribute_ = false;
  return text;
}
