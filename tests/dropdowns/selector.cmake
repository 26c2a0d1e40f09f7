# The item selector (mirrors src/dropdowns/selector): its model without a display,
# the control and its panel under the offscreen platform.
kelvra_gtest(dropdown_selector_model_tests
  SOURCES selector/selector_model_test.cpp
  LIBS dropdown_selector_model)
kelvra_qtest(dropdown_selector_tests
  SOURCES selector/item_selector_test.cpp
  LIBS dropdown_selector)
