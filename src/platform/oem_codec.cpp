/*
 * Converts between QString and single-byte OEM text through lookup tables. The first use of a code
 * page asks iconv about each of its 256 bytes and keeps the answers in both directions; later
 * conversions only read them. The current code page is an atomic that serves as the default
 * argument, so changing it affects later calls and not one already running.
 */
#include "platform/oem_codec.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <unordered_map>

namespace oem {
namespace {

std::atomic<Code_Page> current{Code_Page::Cp850};

const char* Iconv_Name(Code_Page code_page) { return code_page == Code_Page::Cp437 ? "CP437" : "CP850"; }

// Both directions of a single-byte code page. Every byte is asked of iconv
// alone, so the conversions need no iconv state and no lock afterwards.
struct Table {
  std::array<char16_t, 256> to_unicode{};
  std::unordered_map<char16_t, unsigned char> from_unicode;
};

Table Build(Code_Page code_page) {
  iconv_t cd = iconv_open("UTF-16LE", Iconv_Name(code_page));
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw Unavailable(std::string("The OEM code page ") + Iconv_Name(code_page) +
                      " is not available: the C library's iconv modules (gconv) are missing");
  Table table;
  for (int byte = 0; byte < 256; ++byte) {
    char in = char(byte);
    unsigned char out[4] = {};
    char* in_ptr = &in;
    char* out_ptr = reinterpret_cast<char*>(out);
    size_t in_left = 1, out_left = sizeof out;
    // Resets the conversion state, so a byte that failed before cannot influence this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A byte the code page leaves undefined reads as the replacement character.
    char16_t unit = u'\uFFFD';
    // Exactly two of the four output bytes must be used, which means one UTF-16 unit. In code page
    // 850, byte 0x80 gives C7 00, low byte first, hence U+00C7.
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != size_t(-1) && out_left == 2)
      unit = char16_t(out[0] | (out[1] << 8));
    table.to_unicode[size_t(byte)] = unit;
    // Undefined bytes get no reverse entry, so U+FFFD encodes as '?' and such a byte does not
    // survive a round trip.
    if (unit != u'\uFFFD') table.from_unicode.emplace(unit, static_cast<unsigned char>(byte));
  }
  iconv_close(cd);
  return table;
}

// Each static is built when its branch first runs, and C++ makes concurrent first callers wait for
// it. If Build throws, the static stays uninitialised and the next call tries again.
const Table& Table_Of(Code_Page code_page) {
  if (code_page == Code_Page::Cp437) {
    static const Table cp437 = Build(Code_Page::Cp437);
    return cp437;
  }
  static const Table cp850 = Build(Code_Page::Cp850);
  return cp850;
}

}  // namespace

Code_Page Current() { return current.load(); }

void Set_Current(Code_Page code_page) { current.store(code_page); }

QString Decode(const QByteArray& bytes, Code_Page code_page) {
  const Table& table = Table_Of(code_page);
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = QChar(table.to_unicode[uchar(bytes[i])]);
  return text;
}

QByteArray Encode(const QString& text, Code_Page code_page) {
  const Table& table = Table_Of(code_page);
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    // Skipping the second half gives one '?' per pair. A lone surrogate falls through to the
    // lookup, and finds no entry there either.
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      bytes.append('?');
      ++i;
      continue;
    }
    const auto found = table.from_unicode.find(u);
    bytes.append(found != table.from_unicode.end() ? char(found->second) : '?');
  }
  return bytes;
}

}  // namespace oem

QByteArray StringToOem(const QString& text) { return oem::Encode(text); }

QString OemToString(const QByteArray& bytes) { return oem::Decode(bytes); }
