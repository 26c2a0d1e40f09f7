#include "editors/par_gen/par_gen_checks.h"

#include <cstdint>

#include "platform/number_entry.h"
#include "shell/core/globals.h"
#include "shell/rules/image_text_rules.h"
#include "shell/rules/par_gen_rules.h"

namespace {

using namespace par_gen_rules;

bool In_Range(const QString& text, Value_Range range) { return range.Holds(Read_Number(text)); }

// The four bytes of an address, 0..255 each, with one text per byte.
std::optional<int> Check_Address(const Par_Gen_Settings::Address& address, const int (&texts)[4]) {
  for (int i = 0; i < 4; ++i)
    if (!In_Range(address[i], kOctet)) return texts[i];
  return std::nullopt;
}

std::optional<int> Check_Ethernet(const Par_Gen_Settings& s, int type) {
  // Types 2 and 4 speak of EtherNet/IP, types 3 and 6 of Ethernet.
  const bool ethernet_ip = type == 2 || type == 4;
  static const int kIP_EtherNetIP[4] = {452, 453, 454, 455};
  static const int kSM_EtherNetIP[4] = {456, 457, 458, 459};
  static const int kGAT_EtherNetIP[4] = {460, 461, 462, 463};
  static const int kIP_Ethernet[4] = {490, 491, 492, 493};
  static const int kSM_Ethernet[4] = {494, 495, 496, 497};
  static const int kGAT_Ethernet[4] = {498, 499, 1400, 1401};
  if (auto failed = Check_Address(s.Eth_IP, ethernet_ip ? kIP_EtherNetIP : kIP_Ethernet)) return failed;
  if (auto failed = Check_Address(s.Eth_SM, ethernet_ip ? kSM_EtherNetIP : kSM_Ethernet)) return failed;
  if (s.Eth_EN_GAT)
    if (auto failed = Check_Address(s.Eth_GAT, ethernet_ip ? kGAT_EtherNetIP : kGAT_Ethernet)) return failed;
  if (ethernet_ip && !In_Range(s.Eth_NumByte_OUT, kEth_NumByte_OUT)) return 464;
  return std::nullopt;
}

std::optional<int> Check_MBus(const Par_Gen_Settings& s) {
  if (!In_Range(s.Meter_Req_Delay, kMeter_Req_Delay)) return 465;
  if (!In_Range(s.Meter_NS_Error_Code, kMeter_NS_Error_Code)) return 466;
  return std::nullopt;
}

std::optional<int> Check_PROFINET(const Par_Gen_Settings& s) {
  static const int kIP[4] = {1416, 1417, 1418, 1419};
  static const int kSM[4] = {1420, 1421, 1422, 1423};
  static const int kGAT[4] = {1424, 1425, 1426, 1427};
  if (auto failed = Check_Address(s.PROFINET_IP, kIP)) return failed;
  if (auto failed = Check_Address(s.PROFINET_SM, kSM)) return failed;
  if (s.PROFINET_EN_GAT)
    if (auto failed = Check_Address(s.PROFINET_GAT, kGAT)) return failed;
  // An automatic count is held to the same range: it goes into the file and
  // the images as a typed one would.
  if (!In_Range(s.PROFINET_NB_OUT, kPROFINET_NB_OUT)) return 1428;
  return std::nullopt;
}

std::optional<int> Check_CANopen(const Par_Gen_Settings& s) {
  if (!In_Range(s.CAN_ID_DEV, kCAN_ID_DEV)) return 1444;
  if (s.CAN_NET_OPE && !In_Range(s.CAN_DELAY, kCAN_DELAY)) return 1445;
  if (!In_Range(s.CAN_SDO_TIMEOUT, kCAN_SDO_TIMEOUT)) return 1446;
  // The sync row is hidden by the layout, but a file can turn sync on: a time
  // the device cannot use must not reach the image.
  if (s.CANopen_Enable_Sync && !In_Range(s.CANopen_Sync_Time, kCANopen_Sync_Time)) return 1447;
  return std::nullopt;
}

}  // namespace

std::optional<int> Check_Par_Gen(const Par_Gen_Settings& s, int type) {
  if (type == 1) {
    if (!In_Range(s.DN_ID, kDN_ID)) return 450;
    if (!In_Range(s.DN_NB_IN, kDN_NB_IN)) return 451;
  }
  if (type == 2 || type == 3 || type == 4 || type == 6)
    if (auto failed = Check_Ethernet(s, type)) return failed;
  // The station address and the byte counts each go into one byte of the
  // images: a value beyond the bus's own limits would reach them cut. The
  // output count is written whether or not transmission is on.
  if (type == 3) {
    if (!In_Range(s.PROFI_ID, kPROFI_ID)) return 1448;
    if (!In_Range(s.PROFI_NB_IN, kPROFI_NB_IN)) return 1449;
    if (!In_Range(s.PROFI_NB_OUT, kPROFI_NB_OUT)) return 1450;
  }
  // The delay and the node state value go into the image whether or not the
  // wired port is present: types 4 and 5 test them while their group is hidden.
  if (type >= 1 && type <= 6)
    if (auto failed = Check_MBus(s)) return failed;
  if (type == 5)
    if (auto failed = Check_PROFINET(s)) return failed;
  if (type == 6)
    if (auto failed = Check_CANopen(s)) return failed;
  return std::nullopt;
}

QString Par_Gen_Refusal_Text(const Par_Gen_Settings& s, int failed, int type) {
  QString text = Lang(failed);
  // A field of a group the layout hides: say how to show it.
  const bool mbus_field = failed == 465 || failed == 466;
  const bool ethernet_field = (failed >= 490 && failed <= 499) || failed == 1400 || failed == 1401;
  if (mbus_field && (type == 4 || type == 5) && s.Sel_Dev_MBus_Present == 0)
    text += QStringLiteral(
                "\nThe field is in the group \"%1\", shown while \"%2\" is \"%3\"; the image takes it all the "
                "same.")
                .arg(Lang(418).trimmed(), Lang(483).trimmed(), Lang(485).trimmed());
  if (ethernet_field && type == 3 && s.Hardware_Type != 2)
    text += QStringLiteral(
                "\nThe field is in the group \"%1\", shown while \"%2\" is \"%3\"; the image takes it all the "
                "same.")
                .arg(Lang(489).trimmed(), Lang(478).trimmed(), Lang(481).trimmed());
  if (failed == 1428 && s.PROFINET_AUTO_CALC_BYTE)
    text += QStringLiteral(
                "\nThe number is the automatic byte count of the M-Bus network: %1. Change the network "
                "or clear \"%2\".")
                .arg(s.PROFINET_NB_OUT, Lang(1409));
  return text;
}

QString Station_Name_Refusal(const Par_Gen_Settings& s, int type) {
  if (type != 5) return {};
  const QString field = QStringLiteral("\"%1\"").arg(Lang(1407).trimmed());
  const QString refusal = image_text_rules::Station_Name_Refusal(field, s.PROFINET_NAME_STA);
  return refusal.isEmpty() ? refusal : QStringLiteral("Error PROFINET!! ") + refusal;
}
