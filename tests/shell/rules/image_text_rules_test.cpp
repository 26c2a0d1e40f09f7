#include "shell/rules/image_text_rules.h"

#include <gtest/gtest.h>

namespace {

// The images keep a VIF text and a station name one byte a character: the
// first character beyond U+00FF is named by its code point (a surrogate pair
// as the one character it stands for); the station name refuses control
// characters too, and more than 16 characters.
TEST(ImageTextRules, FirstCharacterTheImageCannotHold) {
  const struct {
    const char* name;
    QString text;
    int vif;           // the code point refused in a VIF text, -1 for none
    int station_name;  // the same in a station name
  } rows[] = {
      {"plain", QStringLiteral("kWh"), -1, -1},
      {"empty", QString(), -1, -1},
      {"Latin-1 to its end", QStringLiteral("m\u00B3 \u00E7\u00FF"), -1, -1},
      {"U+0100", QStringLiteral("a\u0100"), 0x100, 0x100},
      {"line separator", QStringLiteral("a\u2028b"), 0x2028, 0x2028},
      {"euro sign", QStringLiteral("\u20AC"), 0x20AC, 0x20AC},
      {"beyond U+FFFF", QString::fromUtf8("x\xF0\x9F\x98\x80"), 0x1F600, 0x1F600},
      {"lone surrogate", QString(QChar(0xD800)), 0xD800, 0xD800},
      {"tab", QStringLiteral("a\tb"), -1, 0x09},
      {"line feed", QStringLiteral("a\nb"), -1, 0x0A},
      {"carriage return", QStringLiteral("a\rb"), -1, 0x0D},
      {"delete", QStringLiteral("a\u007F"), -1, 0x7F},
      {"C1 control", QStringLiteral("a\u0085"), -1, 0x85},
      {"no-break space", QStringLiteral("a\u00A0b"), -1, -1},
      {"control before a character beyond", QStringLiteral("\t\u2028"), 0x2028, 0x09},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto vif = image_text_rules::First_Unheld_VIF_Character(row.text);
    EXPECT_EQ(vif ? int(*vif) : -1, row.vif);
    const auto station = image_text_rules::First_Unheld_Station_Name_Character(row.text);
    EXPECT_EQ(station ? int(*station) : -1, row.station_name);
  }
}

TEST(ImageTextRules, RefusalsNameTheCharacterAndTheLength) {
  using image_text_rules::Refusal_Text, image_text_rules::Station_Name_Refusal;
  EXPECT_EQ(Refusal_Text("The VIF text", 0x2028),
            "The VIF text holds the character U+2028, which the device keeps in one byte: only U+0000 to U+00FF fit. "
            "Remove it.");
  EXPECT_TRUE(Refusal_Text("The VIF text", 0x1F600).startsWith("The VIF text holds the character U+1F600, which"));
  EXPECT_TRUE(Refusal_Text("Name", 0xDC00).startsWith("Name holds the unpaired surrogate U+DC00"));
  EXPECT_EQ(Refusal_Text("Name", 0x09),
            "Name holds the control character U+0009, which a station name cannot hold. "
            "Remove it.");
  EXPECT_EQ(Station_Name_Refusal("Name", QString(16, 'a')), QString());
  EXPECT_EQ(Station_Name_Refusal("Name", QString(17, 'a')), "Name holds 17 characters; the device keeps 16.");
  // The character first: a name of 17 with a tab is refused for the tab.
  EXPECT_TRUE(Station_Name_Refusal("Name", QString(16, 'a') + "\t").contains("U+0009"));
}

}  // namespace
