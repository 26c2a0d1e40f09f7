/*
 * Checks how typed text becomes a 32-bit or 64-bit number: which prefixes, signs, blanks and
 * ranges are accepted. One table drives the 32-bit reader and direct calls cover the 64-bit one.
 * Both answer -1 for refused text, which is also a number a user can type, so the last test turns
 * to the variant that reports success apart from the value.
 */
#include "platform/number_entry.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* text;
  int64_t expected;
};

class NumberEntry32 : public ::testing::TestWithParam<Case> {};

TEST_P(NumberEntry32, ReadsAsTyped) {
  EXPECT_EQ(Read_Number(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// Blanks may stand before the number but not after it: "\t$1F" gives 31, "\t$1F\t " is refused.
// Hexadecimal may use the sign bit: $80000000 is 2147483648, and less 4294967296 that gives
// -2147483648, while 2147483648 typed in decimal is out of range and refused.
INSTANTIATE_TEST_SUITE_P(Table, NumberEntry32,
                         ::testing::Values(Case{" 12", 12}, Case{"12 ", -1}, Case{"0x2005 ", -1}, Case{"\t$1F", 31},
                                           Case{"\t$1F\t ", -1}, Case{"  -7", -7}, Case{"  -7  ", -1}, Case{" ", -1}, Case{"- 5", -1}, Case{"0x 1F", -1}, Case{"0x1F", 31}, Case{"$1f", 31},
                                           Case{"x1F", 31}, Case{"0X1F", 31}, Case{"X1f", 31}, Case{"-$10", -16},
                                           Case{"+5", 5}, Case{"0", 0}, Case{"007", 7}, Case{"2147483647", 2147483647},
                                           Case{"2147483648", -1}, Case{"-2147483648", -2147483648LL},
                                           Case{"-2147483649", -1}, Case{"$80000000", -2147483648LL},
                                           Case{"$FFFFFFFF", -1}, Case{"$00000000FF", 255}, Case{"$100000000", -1},
                                           Case{"", -1}, Case{"$", -1}, Case{"0x", -1}, Case{"+", -1}, Case{"12a", -1},
                                           Case{"+-5", -1}, Case{"1 2", -1}, Case{"$g", -1},
                                           Case{"\xef\xbc\x91", -1} /* full-width digit one */),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(NumberEntry64, ReadsBeyond32Bits) {
  EXPECT_EQ(Read_Number64("4294967296"), 4294967296LL);
  EXPECT_EQ(Read_Number64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(Read_Number64("9223372036854775808"), -1);
  EXPECT_EQ(Read_Number64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(Read_Number64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(Read_Number64("$10000000000000000"), -1);
  EXPECT_EQ(Read_Number64("$100000000"), 0x100000000LL);
  EXPECT_EQ(Read_Number64(" 4294967296"), 4294967296LL);
  EXPECT_EQ(Read_Number64(" 4294967296 "), -1);
}

TEST(NumberEntry, TellsMinusOneFromNotANumber) {
  int32_t value = 0;
  EXPECT_TRUE(Try_Read_Number("-1", value));
  EXPECT_EQ(value, -1);
  EXPECT_FALSE(Try_Read_Number("abc", value));
}

}  // namespace
