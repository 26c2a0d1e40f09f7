#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "editors/files/variabile.h"
#include "shell/rules/m_bus_file_rules.h"

// One meter of the M-Bus network (a `Nodo` element of M_Bus.xml) with the
// variables it owns, in file and tree order. A node created empty has these
// values; every node read from the file or added in the editor then gets
// MBus_Type 1 (wired) unless the device type reads it from the file.
struct TNodo {
  bool Enable = false;            // Enable_Node
  QString Description;            // Descrizione
  int32_t Node_ID_Primary = 0;    // 0..255
  int32_t Node_ID_Secondary = 0;  // 0..99999999
  // The file's ID_Secondary when it is no number, such as the "50002E5" a scan
  // writes for a meter whose identification number is not BCD: the node holds 1
  // in its place and the text is written back as it stands.
  QString ID_Secondary_Unread;
  uint8_t Send_SNK = 0;  // Send_SND_NKE
  uint8_t Reset_App = 0;
  std::vector<TVariabile> Var_List;
  uint8_t Node_State = 0;  // adds the one-byte node state item
  uint8_t Ident_Num = 0;   // adds the four-byte identification number item
  uint8_t BCDtoINT_IN = 0;
  int32_t Swap_Ident = 0;     // Swap_IN: 0 none, 1 type 1
  uint8_t Node_ID_Type = 0;   // 0 by primary ID, 1 by secondary ID
  uint8_t Var_List_Type = 0;  // 0 by type, 1 by position
  uint8_t Cut_After = 0;      // position in the list 1..250: frames minus one
  uint8_t MBus_Type = 0;      // 0 wireless, 1 wired (types 4 and 5 tell them apart)

  // Wireless node (types 4 and 5): the numbers as the user typed them.
  QString wMBus_ManID;
  QString wMBus_Add;
  QString wMBus_Ver;
  QString wMBus_DevType;
  uint8_t wMBus_En_Key = 0;
  std::array<QString, 16> wMBus_Key;  // key byte 1 first
  uint8_t RSSI = 0;                   // wMBus_RSSI: adds the two-byte signal strength item

  // The values of the file that the rules refuse, as the file holds them: the
  // writer puts each text back in place of the field's number until the user
  // changes the field (Keep_Refused_Values), so that opening and saving never
  // rewrites one in silence.
  std::vector<m_bus_file_rules::Refusal> Refused;
  // The file's text of each value this kind of node neither shows nor uses (a
  // wireless meter's wired fields, a wired node's wireless flags) where the
  // field read would write back another text, and of each number spelt
  // otherwise than the writer spells it (Cut_After " 1", "0x1"): put back like
  // Refused while the node keeps its kind and the field its value. Not named,
  // as nothing reads it otherwise.
  std::vector<m_bus_file_rules::Refusal> Unshown;
  // A wireless meter of a wireless model read by a wired-only one: its
  // MBus_Type and wMBus_ attributes in file order, which this model neither
  // shows nor writes of its own. Written back after the node's own attributes,
  // so that saving never makes it a wired node; the node stays this meter
  // through MODIFY and paste.
  std::vector<std::pair<QString, QString>> Foreign_Wireless;

  // Such a meter holds no wired address and no place in this model's data:
  // every count, map and ID test of the wired nodes passes it by.
  bool Is_Kept_Wireless() const { return !Foreign_Wireless.empty(); }

  bool operator==(const TNodo&) const = default;
};
