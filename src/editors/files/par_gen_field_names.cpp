/*
 * Turns the name of a general parameter element and a device type into the words the window shows
 * for that field: the group caption, then the label in quotes, both looked up by text number
 * through Lang. Par_Gen_Field_Name tries the address byte pattern first, then a fixed table, then
 * the few names whose text has to be composed. The device type matters only where the same field
 * sits in a different group from one model to another.
 */
#include "editors/files/par_gen_field_names.h"

#include <QRegularExpression>

#include "shell/core/globals.h"

namespace {

// A caption or label as the window shows it, without the blanks around it.
QString Text(int number) { return Lang(number).trimmed(); }

// Both texts go in through one arg call, so a "%2" inside a caption is not taken for a place
// marker, as it would be with chained calls.
QString Field(int group, const QString& label) { return QStringLiteral("%1, \"%2\"").arg(Text(group), label); }

QString Field(int group, int label) { return Field(group, Text(label)); }

// The group of the Ethernet addresses and of the working mode by device type.
int Ethernet_Group(int type) { return type == 3 || type == 6 ? 489 : 402; }

int Working_Mode_Group(int type) {
  switch (type) {
    case 1:
      return 411;
    case 3:
      return 468;
    case 5:
      return 1402;
    default:
      return 402;
  }
}

}  // namespace

QString Par_Gen_Field_Name(const QString& element, int type) {
  // The four bytes of an address: "IP ADDRESS" byte 1 .. 4.
  static const QRegularExpression address(QStringLiteral("^(Eth|PROFINET)_(IP|SM|GAT)([1-4])$"));
  if (const QRegularExpressionMatch m = address.match(element); m.hasMatch()) {
    const bool profinet = m.captured(1) == QLatin1String("PROFINET");
    const int base = profinet ? 1403 : 403;
    // The three address labels are numbered in a row from the base: PROFINET_SM3 gives 1403 + 1 =
    // 1404 in group 1402, then " byte 3".
    const int label = base + (m.captured(2) == QLatin1String("IP") ? 0 : m.captured(2) == QLatin1String("SM") ? 1 : 2);
    return Field(profinet ? 1402 : Ethernet_Group(type), label) + QStringLiteral(" byte ") + m.captured(3);
  }
  struct Known {
    const char* element;
    int group;  // 0: by device type
    int label;
    // Eth_EN_GAT shares label 405 with the Eth_GAT address bytes (403 + 2), so only the ending "
    // box" or " byte 1" tells them apart.
    bool box = false;  // a check box, told from the field beside it
  };
  static constexpr Known kKnown[] = {
      {"DN_ID", 411, 412},
      {"DN_BAUD", 411, 413},
      {"DN_NB_IN", 411, 414},
      {"Eth_EN_GAT", 0, 405, true},
      {"Eth_PORT", 0, 406},
      {"Eth_NumByte_OUT", 0, 407},
      {"PROFI_ID", 468, 469},
      {"PROFI_NB_IN", 468, 471},
      {"PROFI_GSD", 468, 472, true},
      {"Enable_TX", 468, 473, true},
      {"Hardware_Type", 478, 478},
      {"Sel_Dev_MBus_Present", 482, 483},
      {"wMBus_Mode", 486, 487},
      {"wMBus_Radio_Channel", 486, 488},
      {"Meter_Baud", 418, 419},
      {"Meter_Par", 418, 420},
      {"Meter_Req_Delay", 418, 421},
      {"PROFINET_EN_GAT", 1402, 1405, true},
      {"PROFINET_PORT", 1402, 1406},
      {"PROFINET_NAME_STA", 1402, 1407},
      {"PROFINET_NB_OUT", 1402, 1410},
      {"PROFINET_AUTO_CALC_BYTE", 1402, 1409, true},
      {"CAN_ID_DEV", 1429, 1430},
      {"CAN_BAUD", 1429, 1432},
      {"CAN_SET_OPE", 1429, 1434, true},
      {"CAN_NET_OPE", 1429, 1436, true},
      {"CAN_SDO_TIMEOUT", 1429, 1439},
      {"CANopen_Enable_Sync", 1429, 1441, true},
  };
  for (const Known& known : kKnown)
    if (element == QLatin1String(known.element))
      return Field(known.group != 0 ? known.group : Ethernet_Group(type), known.label) +
             (known.box ? QStringLiteral(" box") : QString());
  // Not in the table, because group 0 there means Ethernet_Group: for type 3 that is 489, while
  // the working mode is in 468.
  if (element == QLatin1String("Working_mode")) return Field(Working_Mode_Group(type), 408);
  if (element == QLatin1String("Meter_NS_Error_Code")) return Field(418, Text(422) + QLatin1Char(' ') + Text(423));
  // The fields beside a check box are named by it.
  if (element == QLatin1String("PROFI_NB_OUT")) return Field(468, Text(473)) + QStringLiteral(" byte count");
  if (element == QLatin1String("CAN_DELAY")) return Field(1429, Text(1436)) + QStringLiteral(" delay");
  if (element == QLatin1String("CANopen_Sync_Time")) return Field(1429, Text(1441)) + QStringLiteral(" time");
  // An unlisted element keeps its own name in quotes, without a group.
  return QStringLiteral("\"%1\"").arg(element);
}
