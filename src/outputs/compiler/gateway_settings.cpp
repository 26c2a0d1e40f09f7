/*
 * Turns ParGen.xml into the settings bytes of a node image and, for networked gateways, fills the
 * matching parameter records from the same readings. Each public builder appends its fields to a
 * growing byte area, so the order of the calls is the layout. Meter baud, parity and request delay
 * are read strictly and stop the compile when unusable, while the network address and working mode
 * fall back. Network_Settings serves several device types and branches where their fields differ;
 * a null record pointer just skips that record.
 */
#include "outputs/compiler/gateway_settings.h"

#include <QString>

#include "outputs/compiler/canopen_param_record.h"
#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/config_reader.h"
#include "shell/rules/par_gen_fallbacks.h"
#include "shell/rules/par_gen_rules.h"

namespace gateway_settings {

namespace {

const QString kPar_Gen_File = QStringLiteral("ParGen.xml");

constexpr uint32_t kEtherNetIP_Port = 44818;
// Goes into the gateway record only: the settings bytes of type 3 still carry 44818.
constexpr uint32_t kProfibus_Record_Port = 10001;
constexpr uint32_t kProfinet_Port = 34964;

// Packs fields low byte first with no padding. Fields have no offsets of their own, so adding,
// removing or resizing one shifts everything behind it.
class Area {
 public:
  // The mask drops the higher bits, which lets the wider writers pass shifted values on as they
  // are.
  void U8(uint32_t value) { bytes_.append(static_cast<char>(value & 0xFF)); }
  // 44818 is 0xAF12 and is appended as 12 AF.
  void U16(uint32_t value) {
    U8(value);
    U8(value >> 8);
  }
  void U32(uint32_t value) {
    U16(value);
    U16(value >> 16);
  }
  const QByteArray& Bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// Returns the full signed number; narrowing to the field's width is left to the caller.
int32_t Strict(const Xml_Node& par_gen, const char* name) {
  return config_reader::Strict_Element_Number(par_gen, QString::fromLatin1(name), kPar_Gen_File);
}

// Absent or not a number gives the element's fallback, the value the settings window shows for it.
int32_t Lenient(const Xml_Node& par_gen, const QString& name) { return config_reader::Par_Gen_Number(par_gen, name); }

struct Network_Address {
  uint8_t ip[4];
  uint8_t mask[4];
  uint8_t gateway[4];
  // 0 means the gateway is not used.
  uint8_t gateway_enable;
};

// The prefix selects the element family: "Eth_" reads Eth_IP1 to Eth_IP4, then the SM and GAT
// elements in the same way, and Eth_EN_GAT.
Network_Address Read_Network_Address(const Xml_Node& par_gen, const QString& prefix) {
  Network_Address address{};
  for (int i = 0; i < 4; ++i)
    address.ip[i] = static_cast<uint8_t>(Lenient(par_gen, prefix + QStringLiteral("IP%1").arg(i + 1)));
  for (int i = 0; i < 4; ++i)
    address.mask[i] = static_cast<uint8_t>(Lenient(par_gen, prefix + QStringLiteral("SM%1").arg(i + 1)));
  bool gateway_fits = true;
  for (int i = 0; i < 4; ++i) {
    const int32_t octet = Lenient(par_gen, prefix + QStringLiteral("GAT%1").arg(i + 1));
    // Has to be noted before the cast, which hides the excess: 300 would be stored as 44. One bad
    // octet marks the whole address.
    gateway_fits = gateway_fits && par_gen_rules::kOctet.Holds(octet);
    address.gateway[i] = static_cast<uint8_t>(octet);
  }
  address.gateway_enable = static_cast<uint8_t>(Lenient(par_gen, prefix + QStringLiteral("EN_GAT")));
  // An unused gateway is not checked by the settings window (nor by the compile),
  // so it may hold an octet beyond a byte: the image then carries the gateway
  // as unused, as the records do, rather than the octet's low byte.
  if (address.gateway_enable == 0 && !gateway_fits)
    address.gateway[0] = address.gateway[1] = address.gateway[2] = address.gateway[3] = 255;
  return address;
}

// The records carry "no gateway" as 255.255.255.255; the image keeps the bytes as read.
template <typename Record>
void Set_Network_Address(Record& record, int ip, int mask, int gateway, const Network_Address& address) {
  // Both record types share this code, so the offsets come from the caller.
  for (int i = 0; i < 4; ++i) {
    record.Set_U8(ip + i, address.ip[i]);
    record.Set_U8(mask + i, address.mask[i]);
    record.Set_U8(gateway + i, address.gateway_enable == 0 ? 255 : address.gateway[i]);
  }
}

// A name shorter than the field leaves the remaining bytes as they were, which is 0 after
// Init_Gateway_Parameters.
void Set_Station_Name(const Xml_Node& par_gen, Gateway_Param_Record& record) {
  const QString element = QStringLiteral("PROFINET_NAME_STA");
  const QString name = par_gen_rules::Station_Name(config_reader::Element_Text(par_gen, element));
  // The field holds 16 bytes; characters beyond them are dropped rather than spill into the next field.
  for (qsizetype i = 0; i < name.size() && i < Gateway_Param_Record::kStation_Name_Size; ++i)
    record.Set_U8(Gateway_Param_Record::kStation_Name + static_cast<int>(i), name[i].unicode() & 0xFF);
}

}  // namespace

// Keeps the low byte of the number, so 300 gives 44; an absent element gives the low byte of its
// fallback.
uint8_t Element_Byte(const Xml_Node& par_gen, const char* name) {
  return static_cast<uint8_t>(Lenient(par_gen, QString::fromLatin1(name)));
}

// Yields 11 bytes, with the node count at offset 8. The first seven values are strict, so one
// missing element among them ends the compile before any bytes are returned.
QByteArray DeviceNet_Settings(const Xml_Node& par_gen, uint32_t node_count) {
  Area area;
  area.U8(Strict(par_gen, "DN_ID"));
  area.U8(Strict(par_gen, "DN_BAUD"));
  area.U16(Strict(par_gen, "DN_NB_IN"));
  area.U8(Strict(par_gen, "Meter_Baud"));
  area.U8(Strict(par_gen, "Meter_Par"));
  area.U16(Strict(par_gen, "Meter_Req_Delay"));
  area.U8(node_count);
  area.U8(Element_Byte(par_gen, "Working_mode"));
  area.U8(Element_Byte(par_gen, "Meter_NS_Error_Code"));
  return area.Bytes();
}

// Yields 26 bytes for types 2, 4 and 5. Type 3 yields 22, as it has no byte count field and its
// request delay takes two bytes instead of four.
QByteArray Network_Settings(int device_type, const Xml_Node& par_gen, uint32_t node_count, const Records& records,
                            int32_t image_bytes) {
  const bool profinet = device_type == 5;
  const bool profibus = device_type == 3;
  const bool wireless = device_type == 4 || device_type == 5;
  // Only type 5 has its own address elements; the others, PROFIBUS included, read the Eth_ ones.
  const Network_Address address =
      Read_Network_Address(par_gen, profinet ? QStringLiteral("PROFINET_") : QStringLiteral("Eth_"));

  Area area;
  for (uint8_t byte : address.ip) area.U8(byte);
  for (uint8_t byte : address.mask) area.U8(byte);
  for (uint8_t byte : address.gateway) area.U8(byte);
  area.U8(address.gateway_enable);
  area.U16(profinet ? kProfinet_Port : kEtherNetIP_Port);

  uint32_t fieldbus_bytes = 0;
  if (!profibus) {
    const QString count_name = profinet ? QStringLiteral("PROFINET_NB_OUT") : QStringLiteral("Eth_NumByte_OUT");
    // Cut to 16 bits here so that the settings field and the wider record field agree: 70000
    // becomes 4464 in both.
    fieldbus_bytes = static_cast<uint32_t>(Lenient(par_gen, count_name)) & 0xFFFF;
    // A stored automatic count is only as fresh as the last click on its box: the image's own holds.
    if (profinet && par_gen_rules::Automatic_Profinet_Count(
                        config_reader::Element_Is_One(par_gen, QStringLiteral("PROFINET_AUTO_CALC_BYTE")),
                        Element_Byte(par_gen, "Working_mode"))) {
      // Tested while still signed and at full width, before the cast below. image_bytes matters
      // only in this automatic case; otherwise the stored count is used.
      if (!par_gen_rules::kPROFINET_NB_OUT.Holds(image_bytes))
        throw Compile_Error(QStringLiteral("M_Bus.xml: the network's image needs %1 bytes; PROFINET carries %2 to %3 "
                                           "(\"Auto Calculation of Bytes Used\").")
                                .arg(image_bytes)
                                .arg(par_gen_rules::kPROFINET_NB_OUT.lo)
                                .arg(par_gen_rules::kPROFINET_NB_OUT.hi));
      // Replaces the stored count ahead of both uses, the settings field and the records.
      fieldbus_bytes = static_cast<uint32_t>(image_bytes);
    }
    area.U16(fieldbus_bytes);
  }
  Gateway_Param_Record* gateway = records.gateway;
  if (gateway && profinet) Set_Station_Name(par_gen, *gateway);
  // PROFIBUS byte counts go to the record alone, not to the area. fieldbus_bytes is set here
  // because the common block further down writes it to the record.
  if (gateway && profibus) {
    gateway->Set_U8(Gateway_Param_Record::kProfibus_ID, Element_Byte(par_gen, "PROFI_ID"));
    fieldbus_bytes = static_cast<uint32_t>(Lenient(par_gen, QStringLiteral("PROFI_NB_IN")));
    gateway->Set_U32(Gateway_Param_Record::kProfibus_Bytes_Out,
                     static_cast<uint32_t>(Lenient(par_gen, QStringLiteral("PROFI_NB_OUT"))));
    gateway->Set_U8(Gateway_Param_Record::kProfibus_GSD, Element_Byte(par_gen, "PROFI_GSD"));
    gateway->Set_U8(Gateway_Param_Record::kProfibus_Enable_TX, Element_Byte(par_gen, "Enable_TX"));
  }

  // Narrowed before the lookup below, so the position in the image and the rate in the record come
  // from the same byte: 256 becomes position 0 in the image and 300 bit/s in the record.
  const uint8_t baud_position = static_cast<uint8_t>(Strict(par_gen, "Meter_Baud"));
  const uint8_t parity_position = static_cast<uint8_t>(Strict(par_gen, "Meter_Par"));
  const uint32_t request_delay = static_cast<uint32_t>(Strict(par_gen, "Meter_Req_Delay"));
  area.U8(baud_position);
  area.U8(parity_position);
  // The width differs by type, which moves the node count and the bytes after it by two.
  if (profibus)
    area.U16(request_delay);
  else
    area.U32(request_delay);
  area.U8(node_count);
  const uint8_t working_mode = Element_Byte(par_gen, "Working_mode");
  area.U8(working_mode);
  area.U8(Element_Byte(par_gen, "Meter_NS_Error_Code"));

  // The area holds list positions while the records hold their meaning: baud position 3 becomes
  // 2400.
  const uint32_t baud_rate = MBus_Baud_Rate(baud_position);
  // Position 2 (ODD) gives 3 here but 1 in MBus_Parity_Code, so the two functions cannot be
  // exchanged.
  const uint8_t parity = Gateway_Parity_Code(parity_position);
  if (gateway) {
    Set_Network_Address(*gateway, Gateway_Param_Record::kIP_Address, Gateway_Param_Record::kSubnet_Mask,
                        Gateway_Param_Record::kGateway, address);
    // Type 5 gets 34964, type 3 gets 10001, and types 2 and 4 get 44818.
    const uint32_t port = profinet ? kProfinet_Port : profibus ? kProfibus_Record_Port : kEtherNetIP_Port;
    gateway->Set_U16(Gateway_Param_Record::kPort_A, port);
    gateway->Set_U16(Gateway_Param_Record::kPort_B, port);
    gateway->Set_U32(Gateway_Param_Record::kFieldbus_Bytes, fieldbus_bytes);
    gateway->Set_U32(Gateway_Param_Record::kMBus_Baud_Rate, baud_rate);
    gateway->Set_U8(Gateway_Param_Record::kMBus_Parity, parity);
    if (profibus) gateway->Set_U8(Gateway_Param_Record::kProfibus_Working_Mode, working_mode);
    // Wired types skip this block and keep the record's initial values, for example 0 at 0x1F8.
    if (wireless) {
      // Passes the whole number, not its low byte: 257 lies outside the mode table and gives 1,
      // whereas its low byte would select 5.
      gateway->Set_U8(Gateway_Param_Record::kWireless_Mode,
                      wMBus_Mode_Code(Lenient(par_gen, QStringLiteral("wMBus_Mode"))));
      gateway->Set_U8(Gateway_Param_Record::kRadio_Channel, Element_Byte(par_gen, "wMBus_Radio_Channel"));
      gateway->Set_U32(Gateway_Param_Record::kWireless_Fixed_1F8, 19200);
      gateway->Set_U8(Gateway_Param_Record::kWireless_Fixed_20A, 0);
      gateway->Set_U8(Gateway_Param_Record::kWireless_Fixed_210, 1);
      gateway->Set_U8(Gateway_Param_Record::kWireless_Fixed_216, 8);
      gateway->Set_U8(Gateway_Param_Record::kWireless_Fixed_248, 3);
      gateway->Set_U8(Gateway_Param_Record::kWireless_Fixed_248 + 1, 5);
      gateway->Set_U8(Gateway_Param_Record::kWireless_Fixed_248 + 2, 5);
      gateway->Set_U32(Gateway_Param_Record::kTable_Load_Address, Gateway_Param_Record::kTable_Load_Address_Value);
    }
  }
  // This record keeps parity in both forms: for ODD, list position 2 at 0x12 and code 3 at 0x42.
  if (Ethernet_Param_Record* ethernet = records.ethernet) {
    Set_Network_Address(*ethernet, Ethernet_Param_Record::kIP_Address, Ethernet_Param_Record::kSubnet_Mask,
                        Ethernet_Param_Record::kGateway, address);
    ethernet->Set_U16(Ethernet_Param_Record::kPort_A, kEtherNetIP_Port);
    ethernet->Set_U16(Ethernet_Param_Record::kPort_B, kEtherNetIP_Port);
    ethernet->Set_U32(Ethernet_Param_Record::kMBus_Baud_Rate, baud_rate);
    ethernet->Set_U32(Ethernet_Param_Record::kMBus_Baud_Rate_Copy, baud_rate);
    ethernet->Set_U16(Ethernet_Param_Record::kMBus_Parity_Position, parity_position);
    ethernet->Set_U16(Ethernet_Param_Record::kMBus_Parity, parity);
    ethernet->Set_U32(Ethernet_Param_Record::kEtherNetIP_Bytes, fieldbus_bytes);
  }
  return area.Bytes();
}

// Yields 12 bytes, with the two-byte request delay at offset 5 and the node count at 7.
QByteArray Profibus_Settings(const Xml_Node& par_gen, uint32_t node_count) {
  Area area;
  area.U8(Strict(par_gen, "PROFI_ID"));
  area.U8(Strict(par_gen, "PROFI_NB_IN"));
  area.U8(Strict(par_gen, "PROFI_GSD"));
  area.U8(Strict(par_gen, "Meter_Baud"));
  area.U8(Strict(par_gen, "Meter_Par"));
  area.U16(Strict(par_gen, "Meter_Req_Delay"));
  area.U8(node_count);
  area.U8(Element_Byte(par_gen, "Enable_TX"));
  // Unlike PROFI_NB_IN above, a missing output count falls back instead of stopping the compile.
  area.U8(Element_Byte(par_gen, "PROFI_NB_OUT"));
  area.U8(Element_Byte(par_gen, "Working_mode"));
  area.U8(Element_Byte(par_gen, "Meter_NS_Error_Code"));
  return area.Bytes();
}

}  // namespace gateway_settings
