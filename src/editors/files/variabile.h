#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "shell/rules/m_bus_file_rules.h"

// One value that the gateway takes from a meter's telegrams and presents on
// the fieldbus (a `Variabile` element of M_Bus.xml). The list fields hold
// positions in the editor's lists, not raw M-Bus field values. A variable
// created empty has every field zero, false or empty.
struct TVariabile {
  bool Enable = false;
  QString Description;          // Desc
  int32_t Type_Of_Data = 0;     // Type: 0..25
  int32_t Function_Field = 0;   // Fun_Field: instantaneous, minimum, maximum, during error
  int32_t Dimension = 0;        // Dim: 8, 16, 32, 64, 24, 48, 32 real, variable length (bits)
  int32_t Unita = 0;            // Unit: 0..10
  bool Scale = false;           // a one-byte scale item follows the value
  uint32_t Storage_Number = 0;  // StoNumber
  int32_t Tariff = 0;
  uint8_t VIFE = 0;  // 0..151, 0 "Not Selected"
  bool BCDtoINT = false;
  uint8_t SWAP = 0;
  int32_t Length = 0;        // byte length of a variable-length value
  QString VIF_ASCII;         // the VIF text when Type_Of_Data is 21
  bool TP_Mod_Regs = false;  // time point in six bytes
  uint8_t Position = 0;      // 1..100 among the telegram's data records
  bool ForceInteger32 = false;

  // The file's values that the rules refuse, written back as they stand (as
  // TNodo::Refused).
  std::vector<m_bus_file_rules::Refusal> Refused;
  // The file's text of each value that no rule refuses and that the writer
  // would write back otherwise: a value this kind of variable neither shows nor
  // uses (the length of a fixed size, the VIF text of another type of data),
  // a check box holding a text other than "0" and "1" (the PROFIBUS image takes
  // SWAP, BCDtoINT and TP_Mod_Regs as bytes), a number spelt otherwise than the
  // writer spells it (StoNumber "0x1", " 1"). Put back like Refused while the
  // field keeps its value, and an unused one stays unused.
  std::vector<m_bus_file_rules::Refusal> Kept_Texts;

  bool operator==(const TVariabile&) const = default;
};
