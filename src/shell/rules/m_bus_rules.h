#pragma once
#include <QString>
#include <cstdint>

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
inline constexpr int kMBus_Type_Count = 2;      // "wM-Bus", "M-Bus on wires" (device types 4 and 5)

inline constexpr Value_Range List(int count) { return {0, count - 1}; }

inline constexpr int kVariable_Length = 7;  // the size whose length is typed
inline constexpr int kVIF_In_ASCII = 21;    // the type of data whose VIF text the image takes

// The image gives the VIF text's length one byte.
inline constexpr int kVIF_Text_Length = 255;
inline bool VIF_Text_Fits(const QString& text) { return text.size() <= kVIF_Text_Length; }
// "The VIF text is longer than 255 characters." No numbered text covers it.
QString VIF_Text_Too_Long_Text();

// What the device's images hold: the node tables count their nodes in one
// byte, a node's variables in 16 bits, and the wireless meter key table has
// 32 entries. Only nodes the image takes count: enabled, with an enabled variable.
inline constexpr int kMax_Nodes = 255;
inline constexpr int kMax_Node_Variables = 65535;
inline constexpr int kWireless_Key_Entries = 32;

// The process image's addresses are two bytes wide, and so is the address
// after each value, where its scale byte goes: a value ends at byte 65534 at
// the latest, a scale byte at 65535. `end` is the address after the value.
inline constexpr int64_t kProcess_Image_Bytes = 65536;
inline constexpr bool Value_Fits_Image(int64_t end) { return end < kProcess_Image_Bytes; }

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

// The wireless panel of device types 4 and 5. Addresses are 32 bits wide
// although text 590 says 24.
inline constexpr Field_Rule kManufacturer{{0, 0xFFFF}, 589};
inline constexpr Field_Rule kAddress{{0, 0xFFFFFFFF}, 590};
inline constexpr Field_Rule kVersion{{0, 255}, 591};
inline constexpr Field_Rule kDevice_Type{{0, 255}, 592};
inline constexpr int kKey_Bytes = 16;
// Key byte `index` (0 for byte 1): texts 593 .. 599, then 1200 .. 1208.
constexpr Field_Rule Key_Byte(int index) { return {{0, 255}, index < 7 ? 593 + index : 1200 + (index - 7)}; }

// The "New Node ID" dialog asks for the same IDs and address in its own texts.
inline constexpr Field_Rule kNew_Primary_ID{kPrimary_ID.range, 1108};
inline constexpr Field_Rule kNew_Secondary_ID{kSecondary_ID.range, 1109};
inline constexpr Field_Rule kNew_Address{kAddress.range, 1110};

// Three letters A..Z (either case, blanks around them allowed) give the
// manufacturer code of EN 13757-3 (five bits a letter, "KAM" is 0x2C2D); -1
// for any other text. The window takes the letters, so the compiler reads them too.
int32_t Manufacturer_From_Letters(const QString& typed);

}  // namespace m_bus_rules
