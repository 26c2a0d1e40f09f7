#include "outputs/compiler/par_gen_checks.h"

#include <QString>

#include "editors/files/par_gen_settings.h"
#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/config_reader.h"
#include "shell/rules/image_text_rules.h"
#include "shell/rules/par_gen_fallbacks.h"
#include "shell/rules/par_gen_rules.h"

namespace {

using namespace par_gen_rules;

const QString kPar_Gen_File = QStringLiteral("ParGen.xml");

// Type 6 reads its elements strictly; types 1 to 5 keep a fallback for a
// missing one, so only a present element is checked there.
void Check(const Xml_Node& root, const QString& name, int32_t lo, int32_t hi, bool required) {
  if (required)
    config_reader::Ranged_Element_Number(root, name, lo, hi, kPar_Gen_File);
  else
    config_reader::Optional_Ranged_Element_Number(root, name, lo, hi, lo, kPar_Gen_File);
}

void Check(const Xml_Node& root, const QString& name, Value_Range range, bool required) {
  Check(root, name, static_cast<int32_t>(range.lo), static_cast<int32_t>(range.hi), required);
}

void Check(const Xml_Node& root, const char* name, Value_Range range, bool required) {
  Check(root, QString::fromLatin1(name), range, required);
}

void Optional(const Xml_Node& root, const char* name, Value_Range range) {
  config_reader::Optional_Ranged_Element_Number(root, QString::fromLatin1(name), static_cast<int32_t>(range.lo),
                                                static_cast<int32_t>(range.hi),
                                                par_gen_rules::Fallback(std::string_view(name)), kPar_Gen_File);
}

// IP address and subnet mask always, the gateway octets only when the record
// takes them; the flag is read after the address, as the window reads it. An
// unused gateway never reaches the images as typed (the records hold
// 255.255.255.255, the settings areas a fallback), so it is read leniently, as
// the window takes it.
template <typename Gateway_Used>
void Check_Address(const Xml_Node& root, const QString& prefix, Gateway_Used gateway_used, bool required) {
  for (const char* part : {"IP", "SM"})
    for (int i = 1; i <= 4; ++i) Check(root, prefix + QLatin1String(part) + QString::number(i), kOctet, required);
  const bool used = gateway_used();
  if (!used) return;
  for (int i = 1; i <= 4; ++i) Check(root, prefix + QStringLiteral("GAT%1").arg(i), kOctet, required);
}

// Types 1 to 5 take a gateway whose flag reads as any number but 0.
void Check_Gateway_Address(const Xml_Node& root, const QString& prefix) {
  Check_Address(
      root, prefix, [&] { return config_reader::Par_Gen_Number(root, prefix + QStringLiteral("EN_GAT")) != 0; }, false);
}

// The M-Bus group. The delay and the node state value go into the images
// with or without an M-Bus on the wire, and the window tests them so.
void Check_MBus(const Xml_Node& root, bool required) {
  Check(root, "Meter_Baud", kMeter_Baud, true);
  Check(root, "Meter_Par", kMeter_Par, true);
  Check(root, "Meter_Req_Delay", kMeter_Req_Delay, true);
  Check(root, "Meter_NS_Error_Code", kMeter_NS_Error_Code, required);
}

void Check_Wireless(const Xml_Node& root) {
  Check(root, "Sel_Dev_MBus_Present", kSel_Dev_MBus_Present, false);
  Check(root, "wMBus_Mode", kwMBus_Mode, false);
  Check(root, "wMBus_Radio_Channel", kwMBus_Radio_Channel, false);
}

void Check_CANopen(const Xml_Node& root) {
  Check_Address(
      root, QStringLiteral("Eth_"),
      [&] { return config_reader::Strict_Element_Number(root, QStringLiteral("Eth_EN_GAT"), kPar_Gen_File) == 1; },
      true);
  Check_MBus(root, false);
  Optional(root, "CAN_ID_DEV", kCAN_ID_DEV);
  Optional(root, "CAN_BAUD", kCAN_BAUD);
  if (config_reader::Element_Is_One(root, QStringLiteral("CAN_NET_OPE"))) Optional(root, "CAN_DELAY", kCAN_DELAY);
  Optional(root, "CAN_SDO_TIMEOUT", kCAN_SDO_TIMEOUT);
}

// The record keeps the name one byte a character in 16 bytes; the settings
// window and the GSDML writer refuse what it cannot hold, and so does the compile.
void Check_Station_Name(const Xml_Node& root) {
  const QString name = QStringLiteral("PROFINET_NAME_STA");
  const std::optional<QString> text = config_reader::Element_Text(root, name);
  if (!text) return;
  if (const QString refusal = image_text_rules::Station_Name_Refusal(name, *text); !refusal.isEmpty())
    throw Compile_Error(kPar_Gen_File + QStringLiteral(": ") + refusal);
}

}  // namespace

void Check_Par_Gen(const Xml_Node& par_gen, int device_type) {
  // A file of another kind is named as the settings window names it, not by
  // the first element it lacks.
  if (device_type >= 1 && device_type <= 6)
    if (const std::optional<QString> other = Par_Gen_Other_Kind(par_gen, device_type, kPar_Gen_File))
      throw Compile_Error(*other);
  // Elements the images take strictly stop the compile when missing, whatever
  // the image that reads them first: the settings window names them at opening.
  for (const par_gen_rules::Element_Fallback* element : par_gen_rules::Elements_Of(device_type)) {
    const QString name = QString::fromLatin1(element->name.data(), static_cast<qsizetype>(element->name.size()));
    if (par_gen_rules::Compile_Needs(name, device_type) && !config_reader::Element_Text(par_gen, name))
      throw Compile_Error(QStringLiteral("%1: the value \"%2\" is missing.").arg(kPar_Gen_File, name));
  }
  const QString ethernet = QStringLiteral("Eth_");
  switch (device_type) {
    case 1:
      Check(par_gen, "DN_ID", kDN_ID, true);
      Check(par_gen, "DN_BAUD", kDN_BAUD, true);
      Check(par_gen, "DN_NB_IN", kDN_NB_IN, true);
      break;
    case 2:
    case 4:
      Check_Gateway_Address(par_gen, ethernet);
      Check(par_gen, "Eth_NumByte_OUT", kEth_NumByte_OUT, false);
      break;
    case 3:
      Check_Gateway_Address(par_gen, ethernet);
      Check(par_gen, "PROFI_ID", kPROFI_ID, false);
      Check(par_gen, "PROFI_NB_IN", kPROFI_NB_IN, false);
      Check(par_gen, "PROFI_NB_OUT", kPROFI_NB_OUT, false);
      Check(par_gen, "Enable_TX", kEnable_TX, false);
      break;
    case 5:
      Check_Gateway_Address(par_gen, QStringLiteral("PROFINET_"));
      // An automatic count is held to the range as a typed one is.
      Check(par_gen, "PROFINET_NB_OUT", kPROFINET_NB_OUT, false);
      Check_Station_Name(par_gen);
      break;
    case 6:
      Check_CANopen(par_gen);
      return;
    default:
      return;
  }
  Check(par_gen, "Working_mode", kWorking_mode, false);
  if (device_type == 4 || device_type == 5) Check_Wireless(par_gen);
  Check_MBus(par_gen, false);
}
