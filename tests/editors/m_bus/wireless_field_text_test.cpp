#include "editors/m_bus/wireless_field_text.h"

#include <gtest/gtest.h>

namespace {

using namespace wireless_field_text;

struct Shown_Row {
  const char* typed;
  const char* shown;
};

// A key byte is read by the number entry and shown back in hexadecimal; a
// text the entry does not take, or one out of the byte's range, stays for the
// check to name.
TEST(WirelessFieldText, KeyByteShowsWhatTheNumberEntryTook) {
  const Shown_Row rows[] = {{"10", "0x0A"},  {"0x0a", "0x0A"}, {"$FF", "0xFF"}, {" 7 ", "0x07"}, {"0", "0x00"},
                            {"255", "0xFF"}, {"256", "256"},   {"-1", "-1"},    {"0A", "0A"},   {"", ""}};
  for (const Shown_Row& row : rows) EXPECT_EQ(Key_Byte_Shown(row.typed), row.shown) << row.typed;
}

// A key byte that holds no number is said to be none, with the 0x form of what was
// most likely meant; a number out of range keeps the range text.
TEST(WirelessFieldText, KeyByteErrorSaysWhatIsNoNumber) {
  const QString range = QStringLiteral("Error!! Key (Byte 1) must be between 0x00 and 0xFF");
  const Shown_Row rows[] = {
      {"0A", "\"0A\" is not a number. A key byte in hexadecimal is typed with 0x: 0x0A. "},
      {"ff", "\"ff\" is not a number. A key byte in hexadecimal is typed with 0x: 0xFF. "},
      {"1G", "\"1G\" is not a number. "},
      {"", "\"\" is not a number. "},
      {"100", ""},
      {"256", ""},
  };
  for (const Shown_Row& row : rows)
    EXPECT_EQ(Key_Byte_Error(row.typed, range), QString::fromUtf8(row.shown) + range) << row.typed;
}

// An address is shown back with its eight hexadecimal digits, as meters print it
// and the scan lists it, so that "12345679" typed as printed is seen to be taken
// as a decimal number.
TEST(WirelessFieldText, AddressShowsWhatTheNumberEntryTook) {
  const Shown_Row rows[] = {{"12345679", "0x00BC614F"},
                            {"0x12345679", "0x12345679"},
                            {"$abcdef01", "0xABCDEF01"},
                            {"0", "0x00000000"},
                            {"4294967295", "0xFFFFFFFF"},
                            {"4294967296", "4294967296"},
                            {"-1", "-1"},
                            {"1234567G", "1234567G"},
                            {"", ""}};
  for (const Shown_Row& row : rows) EXPECT_EQ(Address_Shown(row.typed), row.shown) << row.typed;
}

// Three letters are the manufacturer code of the meters' headers, five bits a
// letter; numbers are taken as the number entry reads them.
TEST(WirelessFieldText, ManufacturerTakesNumbersAndThreeLetters) {
  EXPECT_EQ(Manufacturer_From_Letters("KAM"), 0x2C2D);
  EXPECT_EQ(Manufacturer_From_Letters(" els"), 0x1593);
  EXPECT_EQ(Manufacturer_From_Letters("AAA"), 0x0421);
  EXPECT_EQ(Manufacturer_From_Letters("ZZZ"), 0x6B5A);
  for (const char* refused : {"KA", "KAMS", "KA1", "K M", "", "0x2C2D"})
    EXPECT_EQ(Manufacturer_From_Letters(refused), -1) << refused;

  const struct {
    const char* typed;
    const char* shown;
    bool accepted;
  } rows[] = {{"kam", "0x2C2D", true}, {"11309", "0x2C2D", true},  {"0x2c2d", "0x2C2D", true},
              // Trimmed as the field is left; the check sees what is shown then.
              {"0x2c2d ", "0x2C2D", false},
              {"0", "0x0000", true},   {"65535", "0xFFFF", true},  {"65536", "65536", false},
              {"KA1", "KA1", false},   {"", "", false}};
  for (const auto& row : rows) {
    EXPECT_EQ(Manufacturer_Shown(row.typed), row.shown) << row.typed;
    EXPECT_EQ(Manufacturer_Accepted(row.typed), row.accepted) << row.typed;
  }
  EXPECT_EQ(Manufacturer_Error("Range."), "Range., or its three letters (for example KAM)");
}

}  // namespace
