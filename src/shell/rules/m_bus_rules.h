#pragma once
#include "shell/rules/value_range.h"

// Ranges and list sizes of the M_Bus.xml values: the "M-Bus Network" window
// takes a value only inside them (its typed fields refuse the rest, its lists
// hold no other entry), and the compiler refuses a file holding another.
namespace m_bus_rules {

// Lists of the Variables and Nodes pages: a stored value is a position in them.
inline constexpr int kType_Of_Data_Count = 26;
inline constexpr int kFunction_Count = 4;
inline constexpr int kUnit_Count = 11;
inline constexpr int kVIFE_Count = 152;
inline constexpr int kSwap_Count = 2;           // "None", "Type 1"
inline constexpr int kVar_List_Type_Count = 2;  // "By Type", "By Position"
inline constexpr int kCut_After_Count = 250;    // "1" .. "250"

inline constexpr Value_Range List(int count) { return {0, count - 1}; }

inline constexpr int kVariable_Length = 7;  // the size whose length is typed

// Typed fields, with the language text of the window's refusal.
struct Field_Rule {
  Value_Range range;
  int text;
};
inline constexpr Field_Rule kPrimary_ID{{0, 255}, 546};
inline constexpr Field_Rule kSecondary_ID{{0, 99999999}, 547};
inline constexpr Field_Rule kStorage_Number{{0, 0xFFFFFFFF}, 542};
inline constexpr Field_Rule kTariff{{0, 0xFFFFF}, 543};
inline constexpr Field_Rule kLength{{0, 191}, 544};  // only with the size kVariable_Length
inline constexpr Field_Rule kPosition{{1, 100}, 545};

}  // namespace m_bus_rules
