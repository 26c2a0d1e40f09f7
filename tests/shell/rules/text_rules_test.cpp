#include "shell/rules/text_rules.h"

#include <gtest/gtest.h>

namespace {

QString Units(std::initializer_list<char16_t> units) {
  QString text;
  for (char16_t unit : units) text += QChar(unit);
  return text;
}

// The first character a configuration file cannot keep: control characters,
// the two non-characters, and half a surrogate pair (which UTF-8 cannot hold:
// it was written as "?"). A whole pair is one character beyond U+FFFF.
TEST(TextRules, FirstUnwritableCharacter) {
  const struct {
    const char* name;
    QString text;
    int expected;  // the code unit refused, -1 for none
  } rows[] = {
      {"plain", QStringLiteral("Meter 1 \u00E9"), -1},
      {"empty", QString(), -1},
      {"control",
       QStringLiteral("a\x01"
                      "b"),
       0x01},
      {"tab", QStringLiteral("a\tb"), 0x09},
      {"non-character", Units({u'a', 0xFFFE}), 0xFFFE},
      {"pair", Units({u'a', 0xD83D, 0xDE00, u'b'}), -1},
      {"two pairs", Units({0xD83D, 0xDE00, 0xD83D, 0xDE01}), -1},
      {"high alone", Units({u'a', 0xD800, u'b'}), 0xD800},
      {"high at the end", Units({u'a', 0xDBFF}), 0xDBFF},
      {"low alone", Units({0xDC00}), 0xDC00},
      {"low before high", Units({0xDE00, 0xD83D}), 0xDE00},
      {"high before high", Units({0xD83D, 0xD83D, 0xDE00}), 0xD83D},
      {"pair then control", Units({0xD83D, 0xDE00, 0x1F}), 0x1F},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<QChar> bad = text_rules::First_Unwritable_Character(row.text);
    EXPECT_EQ(bad ? int(bad->unicode()) : -1, row.expected);
  }
}

TEST(TextRules, RefusalNamesTheCharacter) {
  EXPECT_EQ(text_rules::Refusal_Text(QStringLiteral("The description"), QChar(0x01)),
            "The description holds the control character U+0001, which the file cannot keep: remove it.");
  EXPECT_EQ(text_rules::Refusal_Text(QStringLiteral("Mnemonic"), QChar(0xD800)),
            "Mnemonic holds the unpaired surrogate U+D800, which the file cannot keep: remove it.");
}

}  // namespace
