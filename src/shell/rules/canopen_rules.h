#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "shell/rules/value_range.h"

// What the CANopen table windows accept in a row before they write its file,
// and what the compiler and the EDS writer accept when they read the file: one
// rule per list, applied by both, so that a hand-edited file holding a value a
// window refuses is refused by the outputs in the same words.
namespace canopen_rules {

// The six lists of the three files, each the table of one window page.
enum class List { Server_Read, Server_Write, Client_Read, Client_Write, Receive_PDO, Transmit_PDO };

// Both process-data areas the addresses point into hold 6000 bytes.
inline constexpr int kProcess_Area_Bytes = 6000;

inline constexpr Value_Range kCOB_ID{0, 0x7FF};
inline constexpr Value_Range kDimension{1, 8};
inline constexpr Value_Range kTime{0, 100000000};  // TimeOut, Send_Time, write Poll_Time
inline constexpr Value_Range kRead_Poll_Time{1, 100000000};
inline constexpr Value_Range kDevice_ID{1, 127};
inline constexpr Value_Range kClient_Index{0x1000, 0xFFFF};
inline constexpr Value_Range kServer_Index{0x2000, 0x7FFF};
inline constexpr Value_Range kSubIndex{0, 255};
// The gateway's own PDO data objects, which a server index may not name.
inline constexpr Value_Range kReceive_PDO_Objects{0x7000, 0x701D};
inline constexpr Value_Range kTransmit_PDO_Objects{0x7050, 0x706D};
// An object size ("N Byte") is 1, 2 or 4.
constexpr bool Is_Object_Size(int64_t n_byte) { return n_byte == 1 || n_byte == 2 || n_byte == 4; }

// A refused cell: its grid column (from 1; the file's attribute of that
// column), the language text of the window's refusal, and what follows the
// text (the last address of the area for an address).
struct Refusal {
  int column = 0;
  int text = 0;
  QString limit;
};

// The cell text of a grid column (from 1); missing cells are empty.
using Cell = std::function<QString(int column)>;

// The first cell of a filled row that the window refuses, in the window's
// order: each cell is read by the number entry without trimming, so a text
// that is no number fails its range. Addresses are checked up to the row's
// size only. area_size: the bytes of the area the addresses point into.
std::optional<Refusal> First_Refused_Cell(List list, const Cell& cell, int area_size = kProcess_Area_Bytes);

// The same for the cells that say what the object is, without its addresses
// and times: a PDO's COB-ID and Dimension, a client request's Device ID,
// Index, SubIndex and N Byte, a server object's Index, SubIndex and N Byte.
// What an EDS describes of a row.
std::optional<Refusal> First_Refused_Identity(List list, const Cell& cell);

// The list's tag as its window's texts give it: "[Transmit PDO]".
QString List_Tag(List list);

// A window text without the "!! " that follows "Error row n" in its box.
QString Without_Head(QString text);

// The window's text of a refusal without its "Error row n!! " head:
// "[Transmit PDO] COB-ID must be between 0x000 and 0x7FF".
QString Refusal_Text(const Refusal& refusal);

// The SDO server tables describe one object per index and sub-index: the
// master cannot tell two rows of one object apart, and the EDS can describe
// only one.
class Server_Objects {
 public:
  // The earlier row (from 1) that names the same object, if any; else the row
  // is remembered.
  std::optional<int> Add(int32_t index, int32_t sub_index, int row);

 private:
  std::map<std::pair<int32_t, int32_t>, int> seen_;
};

// The window's text for a repeated server object: "!! [SDO in Read] Index
// 0x2000 SubIndex 0x01 is already in row 1" (the tag from the list's texts).
QString Repeated_Object_Text(List list, int32_t index, int32_t sub_index, int earlier_row);

}  // namespace canopen_rules
