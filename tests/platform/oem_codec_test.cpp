// The OEM code pages through the C library's iconv: every byte read and
// written back, the letters the two pages place differently, characters
// they lack, and the current page the program's conversions use.
#include "platform/oem_codec.h"

#include <gtest/gtest.h>

namespace {

struct Page_Case {
  oem::Code_Page page;
  const char* name;
};

// The page's number names the case in test listings.
void PrintTo(const Page_Case& c, std::ostream* os) { *os << "CP" << c.name; }

class OemCodec : public testing::TestWithParam<Page_Case> {};

TEST_P(OemCodec, EveryByteComesBack) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = oem::Decode(all, GetParam().page);
  ASSERT_EQ(text.size(), 256);
  EXPECT_FALSE(text.contains(QChar(0xFFFD)));
  EXPECT_EQ(oem::Encode(text, GetParam().page), all);
  // The lower half is ASCII in both.
  EXPECT_EQ(text.left(128), QString::fromLatin1(all.left(128)));
}

INSTANTIATE_TEST_SUITE_P(Pages, OemCodec,
                         testing::Values(Page_Case{oem::Code_Page::Cp437, "437"},
                                         Page_Case{oem::Code_Page::Cp850, "850"}),
                         [](const testing::TestParamInfo<Page_Case>& info) { return std::string(info.param.name); });

TEST(OemCodecPages, LettersWhereEachPagePutsThem) {
  const struct {
    oem::Code_Page page;
    const char* utf8;
    QByteArray oem;
  } cases[] = {
      // ä ö ü ß: the same in both pages.
      {oem::Code_Page::Cp437, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\x84\x94\x81\xE1"},
      {oem::Code_Page::Cp850, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\x84\x94\x81\xE1"},
      // Ω is 0xEA in 437 only; Ø is 0x9D in 850 only; € is in neither.
      {oem::Code_Page::Cp437, "\xCE\xA9\xC3\x98\xE2\x82\xAC", "\xEA??"},
      {oem::Code_Page::Cp850, "\xCE\xA9\xC3\x98\xE2\x82\xAC", "?\x9D?"},
      // A character beyond the 16-bit range is one '?', not two.
      {oem::Code_Page::Cp850, "a\xF0\x9F\x98\x80" "b", "a?b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(oem::Encode(QString::fromUtf8(c.utf8), c.page), c.oem) << c.utf8;
    if (!c.oem.contains('?')) EXPECT_EQ(oem::Decode(c.oem, c.page), QString::fromUtf8(c.utf8));
  }
}

TEST(OemCodecPages, CurrentPageServesTheNamedConversions) {
  EXPECT_EQ(oem::Current(), oem::Code_Page::Cp850);
  const QString omega = QString::fromUtf8("\xCE\xA9");
  EXPECT_EQ(StringToOem(omega), QByteArray("?"));
  oem::Set_Current(oem::Code_Page::Cp437);
  EXPECT_EQ(StringToOem(omega), QByteArray("\xEA"));
  EXPECT_EQ(OemToString("\xEA"), omega);
  oem::Set_Current(oem::Code_Page::Cp850);
  EXPECT_EQ(OemToString("\x9D"), QString::fromUtf8("\xC3\x98"));
}

}  // namespace
