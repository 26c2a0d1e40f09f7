// Copies of texts stay equal to their originals and in place while more are
// added, across the copies' blocks and for a text longer than a block.
#include "grid/sort/text_copies.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace grid_sort;

TEST(TextCopies, StayEqualToTheirOriginals) {
  for (const size_t expected : {size_t(0), size_t(100), size_t(1) << 22}) {
    std::mt19937 random{unsigned(expected)};
    std::vector<std::u16string> texts;
    for (int i = 0; i < 20000; ++i) texts.emplace_back(random() % 40, char16_t(u'a' + random() % 26));
    texts.emplace_back(size_t(5) << 20, u'x');  // longer than any block
    texts.emplace_back(3, u'\u20ac');
    Text_Copies copies(expected);
    std::vector<const char16_t*> copied;
    for (const std::u16string& t : texts) copied.push_back(copies.Add(t.data(), uint32_t(t.size())));
    bool same = true;
    for (size_t i = 0; i < texts.size() && same; ++i) same = std::u16string(copied[i], texts[i].size()) == texts[i];
    EXPECT_TRUE(same) << expected << " units expected";
  }
}
