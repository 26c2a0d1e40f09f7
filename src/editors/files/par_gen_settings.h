#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string_view>

#include "shell/rules/par_gen_fallbacks.h"

// The fields' starting values, read from the fallbacks of the rules.
namespace par_gen_defaults {
inline QString Text(const char* name) { return par_gen_rules::Fallback_Text(QLatin1String(name)); }
inline int Number(const char* name) { return par_gen_rules::Fallback(std::string_view(name)); }
inline bool Flag(const char* name) { return Number(name) != 0; }
inline std::array<QString, 4> Address(const char* prefix) {
  std::array<QString, 4> address;
  for (int i = 0; i < 4; ++i) address[i] = par_gen_rules::Fallback_Text(QLatin1String(prefix) + QString::number(i + 1));
  return address;
}
}  // namespace par_gen_defaults

// The communication settings of one configuration, as the "Set Communication"
// window shows them and ParGen.xml stores them. Field names are the element
// names. Typed texts stay as the user typed them; list positions are 0-based;
// flags are on/off. Every field starts at the value a missing element reads as,
// which the compile and the description writers take as well (par_gen_rules).
struct Par_Gen_Settings {
  using Address = std::array<QString, 4>;  // the four bytes of an IPv4 address, as typed

  // DeviceNet (type 1)
  QString DN_ID = par_gen_defaults::Text("DN_ID");
  int DN_BAUD = par_gen_defaults::Number("DN_BAUD");  // 125K, 250K, 500K
  QString DN_NB_IN = par_gen_defaults::Text("DN_NB_IN");

  int Working_mode = par_gen_defaults::Number("Working_mode");  // Normal, Single Slave (types 1 to 5)

  // Ethernet (types 2, 3, 4, 6)
  Address Eth_IP = par_gen_defaults::Address("Eth_IP");
  Address Eth_SM = par_gen_defaults::Address("Eth_SM");
  Address Eth_GAT = par_gen_defaults::Address("Eth_GAT");
  bool Eth_EN_GAT = par_gen_defaults::Flag("Eth_EN_GAT");
  QString Eth_NumByte_OUT = par_gen_defaults::Text("Eth_NumByte_OUT");  // types 2, 4

  // PROFIBUS (type 3)
  QString PROFI_ID = par_gen_defaults::Text("PROFI_ID");
  QString PROFI_NB_IN = par_gen_defaults::Text("PROFI_NB_IN");
  bool PROFI_GSD = par_gen_defaults::Flag("PROFI_GSD");
  bool Enable_TX = par_gen_defaults::Flag("Enable_TX");
  QString PROFI_NB_OUT = par_gen_defaults::Text("PROFI_NB_OUT");
  int Hardware_Type = par_gen_defaults::Number("Hardware_Type");  // DA58232D, HD58232-B2 without / with Ethernet port

  // Wireless M-Bus (types 4, 5)
  int Sel_Dev_MBus_Present =
      par_gen_defaults::Number("Sel_Dev_MBus_Present");                       // wired M-Bus port: Not Present, Present
  int wMBus_Mode = par_gen_defaults::Number("wMBus_Mode");                    // S, T, N1, N2, C
  int wMBus_Radio_Channel = par_gen_defaults::Number("wMBus_Radio_Channel");  // nine channels

  // M-Bus line (every type)
  int Meter_Baud = par_gen_defaults::Number("Meter_Baud");  // 300 .. 38400
  int Meter_Par = par_gen_defaults::Number("Meter_Par");    // NONE, EVEN, ODD
  QString Meter_Req_Delay = par_gen_defaults::Text("Meter_Req_Delay");
  QString Meter_NS_Error_Code = par_gen_defaults::Text("Meter_NS_Error_Code");

  // PROFINET (type 5)
  Address PROFINET_IP = par_gen_defaults::Address("PROFINET_IP");
  Address PROFINET_SM = par_gen_defaults::Address("PROFINET_SM");
  Address PROFINET_GAT = par_gen_defaults::Address("PROFINET_GAT");
  bool PROFINET_EN_GAT = par_gen_defaults::Flag("PROFINET_EN_GAT");
  QString PROFINET_NAME_STA = par_gen_defaults::Text("PROFINET_NAME_STA");
  QString PROFINET_NB_OUT = par_gen_defaults::Text("PROFINET_NB_OUT");
  bool PROFINET_AUTO_CALC_BYTE = par_gen_defaults::Flag("PROFINET_AUTO_CALC_BYTE");

  // CANopen (type 6)
  QString CAN_ID_DEV = par_gen_defaults::Text("CAN_ID_DEV");
  int CAN_BAUD = par_gen_defaults::Number("CAN_BAUD");  // 10K .. 1000K
  bool CAN_SET_OPE = par_gen_defaults::Flag("CAN_SET_OPE");
  bool CAN_NET_OPE = par_gen_defaults::Flag("CAN_NET_OPE");
  QString CAN_DELAY = par_gen_defaults::Text("CAN_DELAY");
  QString CAN_SDO_TIMEOUT = par_gen_defaults::Text("CAN_SDO_TIMEOUT");
  bool CANopen_Enable_Sync = par_gen_defaults::Flag("CANopen_Enable_Sync");
  QString CANopen_Sync_Time = par_gen_defaults::Text("CANopen_Sync_Time");

  bool operator==(const Par_Gen_Settings&) const = default;
};

// The ports are fixed: the window shows these whatever the file holds, and the
// writer always stores them.
inline const QString kEth_Port = QStringLiteral("44818");
inline const QString kPROFINET_Port = QStringLiteral("34964");

class Xml_Node;

// Reads the elements of `device_type` from ParGen.xml, each with its own
// fallback; a missing file gives the defaults. A list position that is not a
// number or lies outside its list reads as that list's fallback. Throws
// Xml_Error when the file exists but is not well-formed: no value is applied.
Par_Gen_Settings Read_Par_Gen(const QString& path, int device_type);
Par_Gen_Settings Read_Par_Gen(const Xml_Node& root, int device_type);

// A reading of ParGen.xml that never gives up: `error` says why the file
// could not be read whole (empty when it was). From a file that is not
// well-formed, the elements complete before the fault are read, each other
// value takes its fallback.
struct Par_Gen_Load {
  Par_Gen_Settings settings;
  QString error;
  // The file was read whole, but is not what it should be (another root, none
  // of the device type's elements, list positions outside their lists):
  // `error` names it, and the window asks before replacing the file.
  bool misfit = false;
  // Of those, one whose only fault is that it lacks elements (Par_Gen_Missing).
  bool lacks_only = false;
  // Of those, one of another kind (Par_Gen_Other_Kind): not a settings file of
  // this device at all.
  bool other_kind = false;
  // Not one value came from the file (it could not be opened, its folder is
  // a file, it broke off before its first element): all are the defaults.
  bool nothing_read = false;
  bool Complete() const { return error.isEmpty(); }
};
Par_Gen_Load Read_Par_Gen_Salvaged(const QString& path, int device_type);

// What is wrong with a well-formed ParGen.xml of `device_type`, one line each,
// each naming `path`: a root other than Par_Gen, none of the device type's
// elements, an element that occurs twice or holds more than a text, a list
// position (present) that is no entry of its list or is spelt otherwise than
// its decimal (" 1", "01"), a check box (present) that is neither "0" nor
// "1", a text longer than its field, the automatic PROFINET byte count in
// single-slave mode: each would be saved changed. Empty for a sound file.
QStringList Par_Gen_Misfits(const Xml_Node& root, int device_type, const QString& path);

// The elements of `device_type` that a ParGen.xml lacks, after a line naming
// `path`: one line each with the value the window shows for it, which the
// compile and the description writers take as well (par_gen_rules), and
// whether the compile refuses the file without it. Empty when none is missing.
QStringList Par_Gen_Missing(const Xml_Node& root, int device_type, const QString& path);

// The first line of Par_Gen_Misfits when the file is of another kind (no
// root, another root, none of the device type's elements); nullopt for a
// ParGen.xml of the device type. The settings window, the image compile and
// the description writers name such a file with this text.
std::optional<QString> Par_Gen_Other_Kind(const Xml_Node& root, int device_type, const QString& path);

// The document text of `device_type`: its elements in its order, then the
// version comment. Write_Par_Gen replaces the file with it (File_Write_Error).
QByteArray Par_Gen_Text(const Par_Gen_Settings& settings, int device_type);
void Write_Par_Gen(const QString& path, const Par_Gen_Settings& settings, int device_type);
