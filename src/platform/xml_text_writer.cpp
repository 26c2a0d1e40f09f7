#include "platform/xml_text_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

// What an ASCII character becomes in each context: null when it goes as it is.
using Escapes = std::array<const char*, 128>;

constexpr Escapes Make_Escapes(bool attribute) {
  Escapes escapes{};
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
    escapes['\t'] = nullptr;
    escapes['\n'] = nullptr;
  }
  return escapes;
}

constexpr Escapes kAttribute_Escapes = Make_Escapes(true);
constexpr Escapes kText_Escapes = Make_Escapes(false);

// The longest a UTF-16 unit becomes: "&quot;".
constexpr qsizetype kMost_Bytes_Per_Unit = 6;

}  // namespace

Xml_Text_Writer::Xml_Text_Writer(qsizetype expected_size) {
  buffer_.resize(std::max<qsizetype>(expected_size, 64));
  cursor_ = buffer_.data();
  end_ = cursor_ + buffer_.size();
}

void Xml_Text_Writer::Grow(qsizetype bytes) {
  const qsizetype used = cursor_ != nullptr ? cursor_ - buffer_.data() : 0;
  buffer_.resize(std::max(buffer_.size() * 2, used + bytes));
  cursor_ = buffer_.data() + used;
  end_ = buffer_.data() + buffer_.size();
}

void Xml_Text_Writer::Put(std::string_view bytes) {
  char* out = Reserve(static_cast<qsizetype>(bytes.size()));
  std::memcpy(out, bytes.data(), bytes.size());
  cursor_ = out + bytes.size();
}

void Xml_Text_Writer::Text(QStringView text) {
  if (text.isEmpty()) return;
  Close_Start_Tag();
  const Escapes& escapes = in_attribute_ ? kAttribute_Escapes : kText_Escapes;
  const char16_t* in = text.utf16();
  const char16_t* const stop = in + text.size();
  char* out = Reserve(text.size() * kMost_Bytes_Per_Unit);
  while (in < stop) {
    const char16_t c = *in++;
    if (c < 0x80) {
      if (const char* escape = escapes[c]) {
        const size_t length = std::strlen(escape);
        std::memcpy(out, escape, length);
        out += length;
      } else {
        *out++ = static_cast<char>(c);
      }
    } else if (c < 0x800) {
      *out++ = static_cast<char>(0xC0 | c >> 6);
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A high surrogate with its low one is one character; anything else XML cannot hold.
      if (c <= 0xDBFF && in < stop && *in >= 0xDC00 && *in <= 0xDFFF) {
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
  cursor_ = out;
}

void Xml_Text_Writer::Close_Start_Tag() {
  if (!start_open_ || in_attribute_) return;
  *Reserve(1) = '>';
  ++cursor_;
  start_open_ = false;
}

void Xml_Text_Writer::Text_Ascii(std::string_view text) {
  if (text.empty()) return;
  Close_Start_Tag();
  Put(text);
}

void Xml_Text_Writer::Number(int64_t value) {
  Close_Start_Tag();
  char* out = Reserve(20);
  cursor_ = std::to_chars(out, out + 20, value).ptr;
}

void Xml_Text_Writer::Start_Element(std::string_view name) {
  Close_Start_Tag();
  char* out = Reserve(static_cast<qsizetype>(name.size()) + 1);
  *out++ = '<';
  std::memcpy(out, name.data(), name.size());
  cursor_ = out + name.size();
  start_open_ = true;
}

void Xml_Text_Writer::End_Element(std::string_view name) {
  if (start_open_) {
    Put("/>");
    start_open_ = false;
    return;
  }
  char* out = Reserve(static_cast<qsizetype>(name.size()) + 3);
  *out++ = '<';
  *out++ = '/';
  std::memcpy(out, name.data(), name.size());
  out += name.size();
  *out++ = '>';
  cursor_ = out;
}

void Xml_Text_Writer::Start_Attribute(std::string_view name) {
  char* out = Reserve(static_cast<qsizetype>(name.size()) + 3);
  *out++ = ' ';
  std::memcpy(out, name.data(), name.size());
  out += name.size();
  *out++ = '=';
  *out++ = '"';
  cursor_ = out;
  in_attribute_ = true;
}

void Xml_Text_Writer::End_Attribute() {
  *Reserve(1) = '"';
  ++cursor_;
  in_attribute_ = false;
}

void Xml_Text_Writer::Attribute(std::string_view name, QStringView value) {
  Start_Attribute(name);
  Text(value);
  End_Attribute();
}

void Xml_Text_Writer::Attribute(std::string_view name, int64_t value) {
  Start_Attribute(name);
  Number(value);
  End_Attribute();
}

void Xml_Text_Writer::Attribute_Ascii(std::string_view name, std::string_view value) {
  Start_Attribute(name);
  Put(value);
  End_Attribute();
}

void Xml_Text_Writer::Text_Element(std::string_view name, QStringView text) {
  Start_Element(name);
  Text(text);
  End_Element(name);
}

void Xml_Text_Writer::Text_Element(std::string_view name, int64_t value) {
  Start_Element(name);
  Number(value);
  End_Element(name);
}

void Xml_Text_Writer::Text_Element_Ascii(std::string_view name, std::string_view text) {
  Start_Element(name);
  Text_Ascii(text);
  End_Element(name);
}

QByteArray Xml_Text_Writer::Take() {
  buffer_.truncate(cursor_ - buffer_.data());
  QByteArray text = std::move(buffer_);
  buffer_ = QByteArray();
  cursor_ = end_ = nullptr;
  start_open_ = in_attribute_ = false;
  return text;
}
