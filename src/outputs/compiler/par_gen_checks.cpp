#include "outputs/compiler/par_gen_checks.h"

#include <QString>

#include "editors/files/par_gen_settings.h"
#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/config_reader.h"

namespace {

const QString kPar_Gen_File = QStringLiteral("ParGen.xml");

// Type 6 reads its elements strictly; types 1 to 5 keep a fallback for a
// missing one, so only a present element is checked there.
void Check(const Xml_Node& root, const QString& name, int32_t lo, int32_t hi, bool required) {
  if (required)
    config_reader::Ranged_Element_Number(root, name, lo, hi, kPar_Gen_File);
  else
    config_reader::Optional_Ranged_Element_Number(root, name, lo, hi, lo, kPar_Gen_File);
}

void Check(const Xml_Node& root, const char* name, int32_t lo, int32_t hi, bool required) {
  Check(root, QString::fromLatin1(name), lo, hi, required);
}

// IP address and subnet mask always, the gateway octets only when the record
// takes them; the flag is read after the address, as the window reads it.
template <typename Gateway_Used>
void Check_Address(const Xml_Node& root, const QString& prefix, Gateway_Used gateway_used, bool required) {
  for (const char* part : {"IP", "SM"})
    for (int i = 1; i <= 4; ++i) Check(root, prefix + QLatin1String(part) + QString::number(i), 0, 255, required);
  const bool used = gateway_used();
  for (int i = 1; i <= 4; ++i) {
    const QString name = prefix + QStringLiteral("GAT%1").arg(i);
    if (used)
      Check(root, name, 0, 255, required);
    else if (required)
      config_reader::Strict_Element_Number(root, name, kPar_Gen_File);
  }
}

// Types 1 to 5 take a gateway whose flag reads as any number but 0.
void Check_Gateway_Address(const Xml_Node& root, const QString& prefix) {
  Check_Address(
      root, prefix, [&] { return config_reader::Element_Number(root, prefix + QStringLiteral("EN_GAT"), 0) != 0; },
      false);
}

// The M-Bus group; type 4 checks its delay and node state value only with an
// M-Bus on the wire, as the window does.
void Check_MBus(const Xml_Node& root, bool delays_checked, bool required) {
  Check(root, "Meter_Baud", 0, 7, true);
  Check(root, "Meter_Par", 0, 2, true);
  if (delays_checked) {
    Check(root, "Meter_Req_Delay", 0, 65535, true);
    Check(root, "Meter_NS_Error_Code", 0, 255, required);
  } else {
    config_reader::Strict_Element_Number(root, QStringLiteral("Meter_Req_Delay"), kPar_Gen_File);
  }
}

void Check_Wireless(const Xml_Node& root) {
  Check(root, "Sel_Dev_MBus_Present", 0, 1, false);
  Check(root, "wMBus_Mode", 0, 4, false);
  Check(root, "wMBus_Radio_Channel", 0, 8, false);
}

void Check_CANopen(const Xml_Node& root) {
  Check_Address(
      root, QStringLiteral("Eth_"),
      [&] { return config_reader::Strict_Element_Number(root, QStringLiteral("Eth_EN_GAT"), kPar_Gen_File) == 1; },
      true);
  Check_MBus(root, true, false);
  using config_reader::Optional_Ranged_Element_Number;
  Optional_Ranged_Element_Number(root, QStringLiteral("CAN_ID_DEV"), 1, 127, 1, kPar_Gen_File);
  Optional_Ranged_Element_Number(root, QStringLiteral("CAN_BAUD"), 0, 8, 8, kPar_Gen_File);
  if (config_reader::Element_Is_One(root, QStringLiteral("CAN_NET_OPE")))
    Optional_Ranged_Element_Number(root, QStringLiteral("CAN_DELAY"), 0, 255, 10, kPar_Gen_File);
  Optional_Ranged_Element_Number(root, QStringLiteral("CAN_SDO_TIMEOUT"), 1, 100000000, 10000, kPar_Gen_File);
}

}  // namespace

void Check_Par_Gen(const Xml_Node& par_gen, int device_type) {
  // A file of another kind is named as the settings window names it, not by
  // the first element it lacks.
  if (device_type >= 1 && device_type <= 6)
    if (const std::optional<QString> other = Par_Gen_Other_Kind(par_gen, device_type, kPar_Gen_File))
      throw Compile_Error(*other);
  const QString ethernet = QStringLiteral("Eth_");
  switch (device_type) {
    case 1:
      Check(par_gen, "DN_ID", 0, 63, true);
      Check(par_gen, "DN_BAUD", 0, 2, true);
      Check(par_gen, "DN_NB_IN", 0, 455, true);
      break;
    case 2:
    case 4:
      Check_Gateway_Address(par_gen, ethernet);
      Check(par_gen, "Eth_NumByte_OUT", 0, 496, false);
      break;
    case 3:
      Check_Gateway_Address(par_gen, ethernet);
      break;
    case 5:
      Check_Gateway_Address(par_gen, QStringLiteral("PROFINET_"));
      if (!config_reader::Element_Is_One(par_gen, QStringLiteral("PROFINET_AUTO_CALC_BYTE")))
        Check(par_gen, "PROFINET_NB_OUT", 1, 1439, false);
      break;
    case 6:
      Check_CANopen(par_gen);
      return;
    default:
      return;
  }
  Check(par_gen, "Working_mode", 0, 1, false);
  if (device_type == 4 || device_type == 5) Check_Wireless(par_gen);
  const bool wire_unchecked =
      device_type == 4 && config_reader::Element_Number(par_gen, QStringLiteral("Sel_Dev_MBus_Present"), 0) == 0;
  Check_MBus(par_gen, !wire_unchecked, false);
}
