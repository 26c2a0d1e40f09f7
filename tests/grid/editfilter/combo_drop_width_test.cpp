// The combo editor's drop-down width for its items.
#include "grid/editfilter/combo_drop_width.h"

#include <gtest/gtest.h>

using edit_filter::Combo_Drop_Down_Width;

namespace {

// One row of the table: the combo's own width, the widths of its items, whether the list scrolls,
// and the drop-down width expected.
struct Width_Case {
  const char* name;
  int combo;
  std::vector<int> items;
  bool scrolls;
  int expected;
};

class DropWidth : public testing::TestWithParam<Width_Case> {};

TEST_P(DropWidth, fits_the_widest_item) {
  const Width_Case& c = GetParam();
  EXPECT_EQ(Combo_Drop_Down_Width(c.combo, c.items, c.scrolls), c.expected);
}

// An item that is too wide gives its width plus 8: 120 gives 128 and 96 gives 104, while 95 still
// fits into 100. The widest item decides, so 120 and 150 give 158. A scrolling list adds 25
// instead: 80 gives 105, but 70 fits. The result does not fall below the combo's width, even
// without items.
INSTANTIATE_TEST_SUITE_P(Items, DropWidth,
                         testing::Values(Width_Case{"wide_item_no_scroll", 100, {40, 120, 60}, false, 128},
                                         Width_Case{"items_fit", 100, {40, 90, 95}, false, 100},
                                         // Within five pixels of the edge counts as too wide.
                                         Width_Case{"near_the_edge", 100, {96}, false, 104},
                                         Width_Case{"scrolling_list_keeps_bar_room", 100, {80}, true, 105},
                                         Width_Case{"scrolling_fits", 100, {70}, true, 100},
                                         Width_Case{"later_wider_item", 100, {120, 150}, false, 158},
                                         Width_Case{"no_items", 100, {}, false, 100}),
                         [](const testing::TestParamInfo<Width_Case>& info) { return std::string(info.param.name); });

}  // namespace
