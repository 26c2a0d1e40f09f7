#pragma once
#include "shell/rules/value_range.h"

// Ranges of the ParGen.xml values: the "Set Communication" window refuses a
// value outside them, and so do the compiler and the description writers.
namespace par_gen_rules {

inline constexpr Value_Range kOctet{0, 255};  // IP address, mask and gateway bytes

inline constexpr Value_Range kDN_ID{0, 63};
inline constexpr Value_Range kDN_BAUD{0, 2};
inline constexpr Value_Range kDN_NB_IN{0, 455};

inline constexpr Value_Range kEth_NumByte_OUT{0, 496};

// PROFIBUS station addresses of a slave end at 125 (126 is the address of a
// station not yet given one, 127 the broadcast); a DP slave exchanges at most
// 244 input and 244 output bytes. All three go into one byte of the images.
inline constexpr Value_Range kPROFI_ID{0, 125};
inline constexpr Value_Range kPROFI_NB_IN{0, 244};
inline constexpr Value_Range kPROFI_NB_OUT{0, 244};

inline constexpr Value_Range kPROFINET_NB_OUT{1, 1439};
// "Auto Calculation of Bytes Used": the PROFINET byte count is the one of the
// network's image, not the stored PROFINET_NB_OUT. Single slave counts nothing
// automatically (the working mode is read as its low byte, as the compile does).
inline constexpr bool Automatic_Profinet_Count(bool auto_calc_byte, int32_t working_mode) {
  return auto_calc_byte && (working_mode & 0xFF) != 1;
}
// Characters of the station name's field: the 16 the device's record keeps.
inline constexpr int kPROFINET_Name_Length = 16;
// Characters any other typed field of the window holds.
inline constexpr int kTyped_Field_Length = 32767;

inline constexpr Value_Range kMeter_Baud{0, 7};  // list "300" .. "38400"
inline constexpr Value_Range kMeter_Par{0, 2};   // list "NONE", "EVEN", "ODD"
inline constexpr Value_Range kMeter_Req_Delay{0, 65535};
inline constexpr Value_Range kMeter_NS_Error_Code{0, 255};

inline constexpr Value_Range kWorking_mode{0, 1};
inline constexpr Value_Range kEnable_TX{0, 1};  // check box: the PROFIBUS layout starts 2 bytes in with it
inline constexpr Value_Range kSel_Dev_MBus_Present{0, 1};
inline constexpr Value_Range kwMBus_Mode{0, 4};
inline constexpr Value_Range kwMBus_Radio_Channel{0, 8};

inline constexpr Value_Range kCAN_ID_DEV{1, 127};
inline constexpr Value_Range kCAN_BAUD{0, 8};     // list "10K" .. "1000K"
inline constexpr Value_Range kCAN_DELAY{0, 255};  // seconds
inline constexpr Value_Range kCAN_SDO_TIMEOUT{1, 100000000};
inline constexpr Value_Range kCANopen_Sync_Time{0, 4000000};

}  // namespace par_gen_rules
