# What the drop-downs are handed and their callers delete: hosted control,
# bars, grip source and image lists, under the offscreen platform.
kelvra_qtest(dropdown_reference_tests
  SOURCES references/drop_down_references_test.cpp
  LIBS dropdown_edit dropdown_buttons dropdown_selector dropdown_calculator dropdown_multicolumn
       dropdown_imagepicker dropdown_griddropdown)
