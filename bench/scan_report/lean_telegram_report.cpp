/*
 * Turns one wired M-Bus telegram into a Meter and prints that Meter as an XML Node. Decode reads
 * the fixed header, then walks the records one after another, keeping raw fields and pointers into
 * the frame instead of copies, so the frame must outlive the Meter until Write is done with it.
 * Write looks up what a record's VIF means, formats the value with that meaning's exponent and
 * kind, and appends everything to the caller's string. The caller puts Open_Root before the first
 * Write and Close_Root after the last; none of them clears the string.
 */
#include "lean_telegram_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lean_report {
namespace {

// Data bytes per data-field code (DIF bits 0..3); 13 is LVAR, 15 the rest of the telegram.
constexpr int kData_Length[16] = {0, 1, 2, 3, 4, 4, 6, 8, 0, 1, 2, 3, 4, -1, 6, -2};

// Indexed by the same four DIF bits as kData_Length, so the two tables must keep the same order.
const char* const kData_Field[16] = {"No Data",        "8 Bit Integer",   "16 Bit Integer", "24 Bit Integer",
                                     "32 Bit Integer", "32 Bit Real",     "48 Bit Integer", "64 Bit Integer",
                                     "Selection",      "2 Digit BCD",     "4 Digit BCD",    "6 Digit BCD",
                                     "8 Digit BCD",    "Variable Length", "12 Digit BCD",   "Special Functions"};

// Indexed by Record::function, which Decode masks to two bits or sets to 0, so four entries are
// enough.
const char* const kFunction[4] = {"Istantaneous value", "Maximum value", "Minimum value", "Value during error state"};

// The quantity, unit and decimal exponent that a primary VIF names.
struct Meaning {
  const char* quantity;
  // Empty, not null, for a quantity without a unit: Append_Quantity reads its first character.
  const char* unit;
  // The shown value is the raw number times ten to this power: raw 12565 with exponent -3 reads
  // 12.565.
  int exponent;
  char kind;  // 'n' number, 'd' date (type G), 't' date and time (type F), 'r' raw bytes
};

// The tests form a ladder: each upper bound relies on the lines above having taken the lower
// codes, so their order matters. Bit 7 only announces a VIFE and is masked off. VIF 0x13, for
// example, has n = 3 and falls below 0x18, which gives Volume in m3 with exponent 3 - 6 = -3.
Meaning Primary(uint8_t vif) {
  const int v = vif & 0x7F;
  const int n = v & 7;
  if (v < 0x08) return {"Energy", "Wh", n - 3, 'n'};
  if (v < 0x10) return {"Energy", "J", n, 'n'};
  if (v < 0x18) return {"Volume", "m3", n - 6, 'n'};
  if (v < 0x20) return {"Mass", "kg", n - 3, 'n'};
  static const char* const kDuration[4] = {"s", "min", "h", "days"};
  if (v < 0x24) return {"On Time", kDuration[v & 3], 0, 'n'};
  if (v < 0x28) return {"Operating Time", kDuration[v & 3], 0, 'n'};
  if (v < 0x30) return {"Power", "W", n - 3, 'n'};
  if (v < 0x38) return {"Power", "J/h", n, 'n'};
  if (v < 0x40) return {"Volume Flow", "m3/h", n - 6, 'n'};
  if (v < 0x48) return {"Volume Flow ext.", "m3/min", n - 7, 'n'};
  if (v < 0x50) return {"Volume Flow ext.", "m3/s", n - 9, 'n'};
  if (v < 0x58) return {"Mass flow", "kg/h", n - 3, 'n'};
  // From here to Pressure a quantity has four codes instead of eight, so only the two low bits
  // choose the exponent, -3 to 0.
  if (v < 0x5C) return {"Flow Temperature", "C", (v & 3) - 3, 'n'};
  if (v < 0x60) return {"Return Temperature", "C", (v & 3) - 3, 'n'};
  if (v < 0x64) return {"Temperature Difference", "K", (v & 3) - 3, 'n'};
  if (v < 0x68) return {"External Temperature", "C", (v & 3) - 3, 'n'};
  if (v < 0x6C) return {"Pressure", "bar", (v & 3) - 3, 'n'};
  if (v == 0x6C) return {"Time Point Date (Type G)", "", 0, 'd'};
  if (v == 0x6D) return {"Time Point Date and Time (Type F)", "", 0, 't'};
  if (v == 0x6E) return {"Units for H.C.A.", "", 0, 'n'};
  // Only 0x6F gets this far, as 0x6C to 0x6E have returned above.
  if (v < 0x70) return {"Reserved", "", 0, 'r'};
  if (v < 0x74) return {"Averaging Duration", kDuration[v & 3], 0, 'n'};
  if (v < 0x78) return {"Actuality Duration", kDuration[v & 3], 0, 'n'};
  if (v == 0x78) return {"Fabrication No", "", 0, 'n'};
  if (v == 0x79) return {"Enhanced Identification", "", 0, 'n'};
  if (v == 0x7A) return {"Bus Address", "", 0, 'n'};
  if (v == 0x7C) return {"Plain Text", "", 0, 'n'};
  return {"Manufacturer Specific", "", 0, 'r'};
}

// The main extension table (VIF FD) in outline, the rest (VIF FB) by its first entries.
Meaning Extension(uint8_t table, uint8_t code) {
  // As with the VIF, bit 7 says that another VIFE follows and is no part of the code.
  const int c = code & 0x7F;
  if (table == 0xFB) {
    // The low bit chooses between two neighbouring powers: code 0x00 counts in 0.1 MWh, code 0x01
    // in whole MWh.
    if (c < 0x02) return {"Energy", "MWh", (c & 1) - 1, 'n'};
    if (c >= 0x08 && c < 0x0A) return {"Energy", "GJ", (c & 1) - 1, 'n'};
    if (c >= 0x10 && c < 0x12) return {"Volume", "m3", (c & 1) + 2, 'n'};
    if (c >= 0x18 && c < 0x1A) return {"Mass", "t", (c & 1) + 2, 'n'};
    return {"Reserved", "", 0, 'r'};
  }
  // A table byte other than 0xFB lands here; Write passes 0xFD or 0xFB and nothing else.
  if (c < 0x04) return {"Credit", "currency units", (c & 3) - 3, 'n'};
  if (c < 0x08) return {"Debit", "currency units", (c & 3) - 3, 'n'};
  if (c == 0x08) return {"Access Number (transmission count)", "", 0, 'n'};
  if (c == 0x09) return {"Medium", "", 0, 'n'};
  if (c == 0x0A) return {"Manufacturer", "", 0, 'n'};
  if (c == 0x0B) return {"Parameter set identification", "", 0, 'n'};
  if (c == 0x0C) return {"Model / Version", "", 0, 'n'};
  if (c == 0x0D) return {"Hardware version #", "", 0, 'n'};
  if (c == 0x0E) return {"Firmware version #", "", 0, 'n'};
  if (c == 0x0F) return {"Software version #", "", 0, 'n'};
  if (c == 0x16) return {"Password", "", 0, 'n'};
  if (c == 0x17) return {"Error Flag (Binary)", "", 0, 'n'};
  if (c == 0x18) return {"Error mask", "", 0, 'n'};
  if (c == 0x1A) return {"Digital Output (binary)", "", 0, 'n'};
  if (c == 0x1B) return {"Digital Input (binary)", "", 0, 'n'};
  if (c == 0x1C) return {"Baud rate", "Baud", 0, 'n'};
  // Code 0x48 gives exponent 8 - 9 = -1, so a raw 2305 reads 230.5 V.
  if (c >= 0x40 && c < 0x50) return {"Volts", "V", (c & 15) - 9, 'n'};
  if (c >= 0x50 && c < 0x60) return {"Ampere", "A", (c & 15) - 12, 'n'};
  if (c == 0x60) return {"Reset counter", "", 0, 'n'};
  if (c == 0x61) return {"Cumulation counter", "", 0, 'n'};
  return {"Reserved", "", 0, 'r'};
}

void Append_Decimal(std::string& out, int64_t value) {
  // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room.
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
}

void Append_Hex_Byte(std::string& out, uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 15]);
}

// Text from the telegram: markup characters escaped, control characters as '?'.
void Append_Escaped(std::string& out, const char* text, size_t length, bool attribute) {
  // A '>' may stand as it is in an attribute and a '"' in element text, so the flag decides which
  // of the two is replaced.
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == '<')
      out.append("&lt;");
    else if (c == '&')
      out.append("&amp;");
    else if (c == '>' && !attribute)
      out.append("&gt;");
    else if (c == '"' && attribute)
      out.append("&quot;");
    else if (static_cast<unsigned char>(c) < 0x20)
      out.push_back('?');
    else
      out.push_back(c);
  }
}

void Append_Escaped(std::string& out, const std::string& text, bool attribute) {
  Append_Escaped(out, text.data(), text.size(), attribute);
}

// The last byte is the highest, so the loop runs backwards. With n = 0 the result is 0, which is
// what data fields without data bytes show.
int64_t Little_Endian(const uint8_t* bytes, int n, bool is_signed) {
  uint64_t value = 0;
  for (int i = n - 1; i >= 0; --i) value = value << 8 | bytes[i];
  // Fills the bits above the top byte with its sign: FE FF reads as 0xFFFE and becomes -2. Eight
  // bytes already fill the value, and a shift by 64 would be undefined, hence n < 8.
  if (is_signed && n > 0 && n < 8 && (bytes[n - 1] & 0x80)) value |= ~uint64_t{0} << (8 * n);
  return static_cast<int64_t>(value);
}

// Two decimal digits per byte, the last byte highest: 78 56 34 12 becomes 12345678.
int64_t Bcd(const uint8_t* bytes, int n) {
  int64_t value = 0;
  for (int i = n - 1; i >= 0; --i) value = value * 100 + (bytes[i] >> 4) * 10 + (bytes[i] & 15);
  return value;
}

// mantissa * 10^exponent in fixed notation, without trailing zeros.
void Append_Scaled(std::string& out, int64_t mantissa, int exponent) {
  if (exponent >= 0) {
    // Multiplying stops once the magnitude reaches 10^17, so the product stays within int64_t.
    for (int i = 0; i < exponent && std::llabs(mantissa) < 100000000000000000; ++i) mantissa *= 10;
    Append_Decimal(out, mantissa);
    return;
  }
  if (mantissa < 0) out.push_back('-');
  char digits[24];
  // Negated as unsigned, because the most negative int64_t has no positive counterpart of its own
  // type.
  const uint64_t magnitude = mantissa < 0 ? 0 - static_cast<uint64_t>(mantissa) : static_cast<uint64_t>(mantissa);
  const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
  const int decimals = -exponent;
  // Digits before the point, then the fraction padded with leading zeros.
  char text[64];
  // The smallest exponent in the tables is -12 and a magnitude has at most 20 digits, so 64
  // characters hold any result. A table entry with a far smaller exponent would need a larger
  // buffer.
  int length = 0;
  if (count <= decimals) {
    text[length++] = '0';
  } else {
    std::memcpy(text, digits, static_cast<size_t>(count - decimals));
    length = count - decimals;
  }
  const int integer_length = length;
  text[length++] = '.';
  // Mantissa 5 with exponent -3 has one digit for three decimals: two zeros are put in here, then
  // the digit, which gives 0.005.
  for (int i = count; i < decimals; ++i) text[length++] = '0';
  for (int i = std::max(0, count - decimals); i < count; ++i) text[length++] = digits[i];
  while (length > integer_length + 1 && text[length - 1] == '0') --length;
  // If the trimming left no decimals the point goes too: 1200 with exponent -2 is built as 12.00,
  // cut to "12." and ends as 12.
  if (length == integer_length + 1) --length;
  out.append(text, static_cast<size_t>(length));
}

void Append_Two_Digits(std::string& out, int n) {
  // Keeps the last two digits only, so a year field of 127 prints as 27.
  out.push_back(static_cast<char>('0' + n / 10 % 10));
  out.push_back(static_cast<char>('0' + n % 10));
}

// The record's value as the report shows it.
void Append_Value(std::string& out, const Record& r, const Meaning& meaning) {
  const int code = r.dif & 0x0F;
  const uint8_t* d = r.data;
  // The date kinds come before the data-field code, so a date is not printed as a plain integer.
  // Data too short for its date type falls through to the rules below.
  if (meaning.kind == 'd' && r.data_length >= 2) {
    Append_Two_Digits(out, d[0] & 0x1F);
    out.push_back('/');
    Append_Two_Digits(out, d[1] & 0x0F);
    out.push_back('/');
    // The seven year bits are split over both bytes, the upper four in d[1] and the lower three in
    // d[0]. Bytes 7F 1C give day 31, month 12 and year 8 + 3 = 11, shown as 31/12/11.
    Append_Two_Digits(out, ((d[1] & 0xF0) >> 1) | ((d[0] & 0xE0) >> 5));
    return;
  }
  if (meaning.kind == 't' && r.data_length >= 4) {
    Append_Two_Digits(out, d[2] & 0x1F);
    out.push_back('/');
    Append_Two_Digits(out, d[3] & 0x0F);
    out.push_back('/');
    Append_Two_Digits(out, ((d[3] & 0xF0) >> 1) | ((d[2] & 0xE0) >> 5));
    out.push_back(' ');
    Append_Two_Digits(out, d[1] & 0x1F);
    out.push_back(':');
    Append_Two_Digits(out, d[0] & 0x3F);
    return;
  }
  if (code == 5 && r.data_length == 4) {
    float f;
    // Copied because the data may lie at any address in the frame. The bytes are taken in the
    // machine's own order, so this relies on a little-endian processor.
    std::memcpy(&f, d, 4);
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(f) * std::pow(10.0, meaning.exponent),
                                   std::chars_format::general, 15)
                         .ptr;
    out.append(text, end);
    return;
  }
  if (code == 13) {
    // LVAR: text (read last byte first) or a BCD number of lvar - C0 bytes.
    if (r.lvar < 0xC0) {
      for (int i = r.data_length - 1; i >= 0; --i) {
        const char c = static_cast<char>(d[i]);
        Append_Escaped(out, &c, 1, false);
      }
    } else {
      // Nine bytes are 18 decimal digits, the most whole bytes whose number fits an int64_t.
      Append_Scaled(out, Bcd(d, std::min(r.data_length, 9)), meaning.exponent);
    }
    return;
  }
  if (meaning.kind == 'r' || code == 15 || r.data_length > 8) {
    // Highest byte first, as a number is written; the DATA element in Write keeps the telegram's
    // order. Bytes 01 02 read 0201 here and $0102 there.
    for (int i = r.data_length - 1; i >= 0; --i) Append_Hex_Byte(out, d[i]);
    return;
  }
  // Codes 13 and 15 have returned above, so from 9 on only the BCD fields are left.
  const int64_t raw = code >= 9 ? Bcd(d, r.data_length) : Little_Endian(d, r.data_length, true);
  Append_Scaled(out, raw, meaning.exponent);
}

// "Volume m3", "Fabrication No", or the telegram's own unit text.
void Append_Quantity(std::string& out, const Record& r, const Meaning& meaning, bool attribute) {
  if (r.unit_length > 0) {
    out.append("Plain Text ");
    Append_Escaped(out, reinterpret_cast<const char*>(r.unit_text), static_cast<size_t>(r.unit_length), attribute);
    return;
  }
  out.append(meaning.quantity);
  if (*meaning.unit) {
    out.push_back(' ');
    out.append(meaning.unit);
  }
}

void Append_Bytes(std::string& out, const uint8_t* bytes, int n) {
  for (int i = 0; i < n; ++i) {
    out.push_back('$');
    Append_Hex_Byte(out, bytes[i]);
    out.push_back(' ');
  }
}

void Element(std::string& out, const char* name, int64_t value) {
  out.push_back('<');
  out.append(name);
  out.push_back('>');
  Append_Decimal(out, value);
  out.append("</");
  out.append(name);
  out.push_back('>');
}

// The text goes out unescaped, so pass fixed texts only, as Write does with its two name tables.
void Element(std::string& out, const char* name, const char* text) {
  out.push_back('<');
  out.append(name);
  out.push_back('>');
  out.append(text);
  out.append("</");
  out.append(name);
  out.push_back('>');
}

}  // namespace

// The header is read before any length is checked, so the caller must have verified the frame
// first. On false the header fields and the records read before the bad one stay in the meter.
bool Decode(const uint8_t* frame, int length, Meter& meter) {
  meter.primary = frame[5];
  meter.id = static_cast<uint32_t>(frame[7] | frame[8] << 8 | frame[9] << 16 | frame[10] << 24);
  meter.manufacturer = frame[11] | frame[12] << 8;
  meter.version = frame[13];
  meter.medium = frame[14];
  meter.records.clear();
  const int end = length - 2;  // checksum and stop byte
  // The header fills bytes 7 to 18, and the first record follows it.
  int at = 19;
  while (at < end) {
    Record r;
    r.dif = frame[at++];
    // Must come before the test for code 15: 0x2F has those low bits too, and a filler would
    // otherwise swallow the rest of the telegram as manufacturer data.
    if (r.dif == 0x2F) continue;  // idle filler
    const int code = r.dif & 0x0F;
    if (code == 0x0F) {
      // Manufacturer-specific data to the end of the telegram.
      r.data = frame + at;
      r.data_length = end - at;
      r.function = 0;
      meter.records.push_back(r);
      break;
    }
    r.function = (r.dif >> 4) & 3;
    // The lowest bit of the storage number; the DIFEs add their bits above it, hence the shift
    // starting at 1.
    r.storage = (r.dif >> 6) & 1;
    bool more = r.dif & 0x80;
    int shift = 1;
    int tariff_shift = 0, subunit_shift = 0;
    while (more) {
      // Checked before the byte is read and stored, so neither the frame nor the ten places of
      // dife are overrun.
      if (at >= end || r.dife_count == 10) return false;
      const uint8_t dife = frame[at++];
      r.dife[r.dife_count++] = dife;
      // DIF C4 with DIFE 11 gives storage 1 | 1 << 1 = 3, tariff 1 and subunit 0. Ten DIFEs make
      // 41 storage bits, so the widening must come before the shift.
      r.storage |= static_cast<int64_t>(dife & 0x0F) << shift;
      shift += 4;
      r.tariff |= ((dife >> 4) & 3) << tariff_shift;
      tariff_shift += 2;
      r.subunit |= ((dife >> 6) & 1) << subunit_shift;
      ++subunit_shift;
      more = dife & 0x80;
    }
    if (at >= end) return false;
    r.vif = frame[at++];
    // The telegram brings its own unit text, a length byte and the characters, expected between
    // the VIF and its VIFEs. Bit 7 is masked so that 0xFC counts as well.
    if ((r.vif & 0x7F) == 0x7C) {
      if (at >= end) return false;
      r.unit_length = frame[at++];
      if (at + r.unit_length > end) return false;
      r.unit_text = frame + at;
      at += r.unit_length;
    }
    more = r.vif & 0x80;
    while (more) {
      if (at >= end || r.vife_count == 10) return false;
      const uint8_t vife = frame[at++];
      r.vife[r.vife_count++] = vife;
      more = vife & 0x80;
    }
    int n = kData_Length[code];
    if (n == -1) {
      if (at >= end) return false;
      r.lvar = frame[at++];
      // An LVAR of 0x05 means five characters, one of 0xC4 four bytes of BCD.
      n = r.lvar < 0xC0 ? r.lvar : r.lvar < 0xE0 ? (r.lvar & 0x0F) : 0;
    }
    // Equality is allowed: the last record may end right at the checksum.
    if (at + n > end) return false;
    r.data = frame + at;
    r.data_length = n;
    at += n;
    meter.records.push_back(r);
  }
  return true;
}

void Open_Root(std::string& xml) { xml.append("<SCAN_M-Bus_Wired>"); }
void Close_Root(std::string& xml) { xml.append("</SCAN_M-Bus_Wired>"); }

void Write(const Meter& meter, std::string& xml) {
  xml.append("<Node Primary_Address=\"");
  Append_Decimal(xml, meter.primary);
  xml.append("\" Secondary_Address=\"");
  // The identification is BCD, so its hex digits from the top byte down are the printed number: 78
  // 56 34 12 in the telegram reads 12345678.
  for (int i = 3; i >= 0; --i) Append_Hex_Byte(xml, static_cast<uint8_t>(meter.id >> (8 * i)));
  xml.append("\" Manufacturer=\"");
  for (int shift : {10, 5, 0}) {
    // Three letters of five bits, 1 for A: 0x0443 holds 1, 2 and 3 and reads ABC.
    const int letter = (meter.manufacturer >> shift) & 31;
    xml.push_back(letter >= 1 && letter <= 26 ? static_cast<char>('@' + letter) : '?');
  }
  xml.append(" (");
  Append_Decimal(xml, meter.manufacturer);
  xml.append(")\" Version=\"");
  Append_Decimal(xml, meter.version);
  xml.append("\" Type=\"");
  Append_Decimal(xml, meter.medium);
  xml.append("\">");
  // Formatted once per record and used for both the attribute and the Value element; clearing it
  // keeps its buffer for the next record.
  std::string value;
  for (const Record& r : meter.records) {
    Meaning meaning = Primary(r.vif);
    // For these two VIFs the first VIFE carries the real code, so the meaning from Primary is
    // replaced.
    if ((r.vif == 0xFD || r.vif == 0xFB) && r.vife_count > 0) meaning = Extension(r.vif, r.vife[0]);
    value.clear();
    Append_Value(value, r, meaning);
    xml.append("<Variable Value=\"");
    Append_Escaped(xml, value, true);
    xml.append("\" Type=\"");
    Append_Quantity(xml, r, meaning, true);
    xml.append("\" UST=\"(U");
    Append_Decimal(xml, r.subunit);
    xml.push_back('S');
    Append_Decimal(xml, r.storage);
    xml.push_back('T');
    Append_Decimal(xml, r.tariff);
    xml.append(")\">");
    Element(xml, "Storage_Number", r.storage);
    Element(xml, "Tariff", r.tariff);
    Element(xml, "Unit", r.subunit);
    Element(xml, "Data_Field", kData_Field[r.dif & 0x0F]);
    Element(xml, "Function_Field", kFunction[r.function]);
    xml.append("<Type>");
    Append_Quantity(xml, r, meaning, false);
    xml.append("</Type><Value>");
    Append_Escaped(xml, value, false);
    xml.append("</Value><DIF>$");
    Append_Hex_Byte(xml, r.dif);
    xml.append("</DIF><VIF>$");
    Append_Hex_Byte(xml, r.vif);
    xml.append("</VIF>");
    if (r.dife_count == 0) {
      xml.append("<DIFE/>");
    } else {
      xml.append("<DIFE>");
      Append_Bytes(xml, r.dife, r.dife_count);
      xml.append("</DIFE>");
    }
    if (r.vife_count == 0) {
      xml.append("<VIFE/>");
    } else {
      xml.append("<VIFE>");
      Append_Bytes(xml, r.vife, r.vife_count);
      xml.append("</VIFE>");
    }
    xml.append("<DATA>$");
    for (int i = 0; i < r.data_length; ++i) Append_Hex_Byte(xml, r.data[i]);
    xml.append("</DATA></Variable>");
  }
  xml.append("</Node>");
}

}  // namespace lean_report
