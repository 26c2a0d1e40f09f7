// The memo of texts' looks answers only for the very text it kept: never
// another text's look (one of the same length or falling in the same slot),
// and a text too long or empty is never kept.
#include "grid/sort/text_look_memo.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

using namespace grid_sort;

namespace {

struct Look {
  int value = 0;
};

const Look* Find(const Text_Look_Memo<Look>& memo, const std::u16string& text) {
  return memo.Find(text.data(), uint32_t(text.size()));
}

}  // namespace

// Random texts of a few lengths over a small alphabet, far more than the
// memo has slots: every answer is the look kept for that text, or none.
TEST(TextLookMemo, AnswersOnlyForTheTextItKept) {
  std::mt19937 random{7};
  Text_Look_Memo<Look> memo;
  std::map<std::u16string, int> kept;
  int answered = 0;
  for (int step = 0; step < 200000; ++step) {
    std::u16string text(1 + random() % 4, u'0');
    for (char16_t& unit : text) unit = char16_t(u'0' + random() % 5);
    if (random() % 2) {
      const int value = int(random() % 1000) + 1;
      memo.Keep(text.data(), uint32_t(text.size()), Look{value});
      kept[text] = value;
      continue;
    }
    if (const Look* look = Find(memo, text)) {
      ASSERT_TRUE(kept.count(text)) << "step " << step;
      ASSERT_EQ(look->value, kept[text]) << "step " << step;
      ++answered;
    }
  }
  // Far from every answer was "none".
  EXPECT_GT(answered, 1000);
}

TEST(TextLookMemo, KeepsNeitherEmptyNorLongTexts) {
  const struct {
    std::u16string text;
    bool kept;
  } cases[] = {
      {u"", false},
      {u"2026-09-01", true},
      {std::u16string(Text_Look_Memo<Look>::Longest, u'7'), true},
      {std::u16string(Text_Look_Memo<Look>::Longest + 1, u'7'), false},
  };
  for (const auto& c : cases) {
    Text_Look_Memo<Look> memo;
    memo.Keep(c.text.data(), uint32_t(c.text.size()), Look{5});
    EXPECT_EQ(Find(memo, c.text) != nullptr, c.kept) << c.text.size() << " units";
  }
  // A text one unit shorter or longer than one kept is another text.
  Text_Look_Memo<Look> memo;
  const std::u16string date = u"2026-09-01";
  memo.Keep(date.data(), uint32_t(date.size()), Look{3});
  EXPECT_EQ(memo.Find(date.data(), uint32_t(date.size() - 1)), nullptr);
}
