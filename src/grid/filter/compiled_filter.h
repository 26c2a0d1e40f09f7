#pragma once
// An expression of the filter condition language read once and then asked
// for many values: the same answers as MatchFilterExpression, without
// re-reading the expression, its operators and operands for every cell.
#include <QString>
#include <vector>

#include "grid/filter/filter_value.h"

namespace grid_filter {

class TCompiledFilter {
 public:
  TCompiledFilter() : TCompiledFilter(QString(), true) {}
  TCompiledFilter(const QString& expression, bool caseSensitive);

  // Not for two threads at once: the case-insensitive match keeps a buffer.
  bool Matches(QStringView value) const;
  bool Matches(const QString& value) const { return Matches(QStringView(value)); }

 private:
  struct Condition {
    bool has_gt = false, has_lt = false, has_not = false, has_caret = false, has_amp = false;
    bool gt_inclusive = false, lt_inclusive = false;
    Filter_Value gt_operand, lt_operand;
    QString glob;  // without quotes and "!"
    bool negate = false;
    // The glob holds a character a wildcard does not stand for that is no
    // digit: no text of digits alone matches it.
    bool glob_needs_non_digit = false;
  };
  // One operand joined to the result so far: '\0' (it is the result), '&' or
  // '|'. Operands after "(" that do not count are left out.
  struct Step {
    char join = 0;
    int condition = -1;  // else a group
    int group = -1;
  };
  using Sequence = std::vector<Step>;

  // A cell's side of the comparisons, read once per cell: the common
  // shapes (digits only, digits between two date separators, a text that
  // cannot start a number) straight from the cell, any other through
  // Read_Filter_Value.
  struct Cell_Value {
    bool read = false;
    Filter_Value::Kind kind = Filter_Value::Text;
    double number = 0;
    QStringView text;
    // The text is digits alone (read so by the short cut).
    bool digits = false;
    Filter_Value full;
  };
  // The process conventions the short cuts depend on, taken when the filter
  // is read; while others are in force every cell takes the full reading.
  struct Conventions {
    QChar decimal, thousand, date_sep;
    QString date_format;
    int day = -1, month = -1, year = -1;  // field positions 0..2
    bool short_cuts = false;
  };

  int Compile(const QString& expression, int depth);
  int Add_Condition(const QString& text);
  bool Match_Value(QStringView value) const;
  // A lone pattern against an ASCII value read as upper case, without
  // folding it first.
  bool Match_Lone_Folded(QStringView value) const;
  bool Match_Sequence(int index, QStringView value, Cell_Value& cell) const;
  bool Match_Bounds(QStringView value) const;
  // A condition's answer once its comparisons failed: its glob.
  static bool Glob_Tail(const Condition& c, QStringView value, const Cell_Value& cell);
  bool Match_Condition(const Condition& c, QStringView value, Cell_Value& cell) const;
  void Read_Cell(QStringView value, Cell_Value& cell) const;
  bool Read_Short_Cut(QStringView value, Cell_Value& cell) const;
  static int Compare(const Cell_Value& cell, const Filter_Value& operand);

  bool case_sensitive_ = true;
  // A case-insensitive filter's upper-case copy of the cell being matched,
  // kept between calls (so one filter serves one thread at a time).
  mutable QString folded_;
  std::vector<Sequence> sequences_;  // 0 is the whole expression
  std::vector<Condition> conditions_;
  // The condition that is the whole expression when it is a bare pattern
  // ("abc*", "!x*"), else -1: such a filter needs no reading of the cell.
  int lone_pattern_ = -1;
  // The lone pattern's text between a leading and a trailing "*" when it is
  // "*text*" with no other wildcard: a substring search answers it.
  QString lone_inner_;
  // The whole expression as comparisons alone (">1000 & <2000"): each
  // condition one comparison, without "!", "^" or "&" of its own, no group.
  // Such a filter reads the cell once and compares in one loop.
  struct Bound {
    char join = 0;
    int condition = -1;
    bool greater = false, inclusive = false;
  };
  std::vector<Bound> bounds_;
  Conventions conventions_;
};

}  // namespace grid_filter
