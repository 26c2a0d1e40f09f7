#pragma once
// A filter condition read once for a whole ApplyFilter run.
#include "grid/filter/compiled_filter.h"

class Row_Filter_Condition {
 public:
  Row_Filter_Condition(const QString& condition, bool case_sensitive) : compiled(condition, case_sensitive) {}
  grid_filter::TCompiledFilter compiled;
  // Whether the item's text is the stored text, read in place (see
  // TZadIrururOziz::Filter_Reads_Stored).
  bool reads_stored = false;
};
