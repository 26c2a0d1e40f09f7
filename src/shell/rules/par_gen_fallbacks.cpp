/*
 * Holds one table of ParGen.xml elements and answers from it what a missing element is worth,
 * which device types have it and which compiles insist on it. The number, text and device type
 * lookups go through Find_Element, an exact match by name, while Elements_Of walks the table
 * itself. Device types are kept as bit masks, built by Types at compile time and tested by
 * Of_Type. The station name is the exception: its value is a text, kept outside the table and
 * handled in Fallback_Text and Station_Name.
 */
#include "shell/rules/par_gen_fallbacks.h"

#include <algorithm>
#include <iterator>

namespace par_gen_rules {

namespace {

// Bit n stands for device type n, so bit 0 stays unused: Types({2, 4}) is 4 + 16 = 20.
constexpr unsigned Types(std::initializer_list<int> types) {
  unsigned bits = 0;
  for (int type : types) bits |= 1u << type;
  return bits;
}

constexpr unsigned kNone = 0;
constexpr unsigned kEthernet = Types({2, 3, 4, 6});
constexpr unsigned kEtherNetIP = Types({2, 4});
constexpr unsigned kWorking_Mode = Types({1, 2, 3, 4, 5});
constexpr unsigned kWireless = Types({4, 5});
constexpr unsigned kEvery_Type = Types({1, 2, 3, 4, 5, 6});

// Where the window and the compile had each their own fallback, the window's
// value stands: the EtherNet/IP and PROFINET byte counts (the compile took 20),
// the PROFIBUS output count (the PROFIBUS image took 0) and the node state
// value (the PROFIBUS image took 255).
constexpr Element_Fallback kElements[] = {
    {"DN_ID", 10, Types({1}), Types({1})},
    {"DN_BAUD", 1, Types({1}), Types({1})},
    {"DN_NB_IN", 455, Types({1}), Types({1})},
    {"Working_mode", 0, kWorking_Mode, kNone},

    {"Eth_IP1", 192, kEthernet, Types({6})},
    {"Eth_IP2", 168, kEthernet, Types({6})},
    {"Eth_IP3", 0, kEthernet, Types({6})},
    {"Eth_IP4", 5, kEthernet, Types({6})},
    {"Eth_SM1", 255, kEthernet, Types({6})},
    {"Eth_SM2", 255, kEthernet, Types({6})},
    {"Eth_SM3", 255, kEthernet, Types({6})},
    {"Eth_SM4", 0, kEthernet, Types({6})},
    {"Eth_GAT1", 192, kEthernet, Types({6})},
    {"Eth_GAT2", 168, kEthernet, Types({6})},
    {"Eth_GAT3", 0, kEthernet, Types({6})},
    {"Eth_GAT4", 1, kEthernet, Types({6})},
    {"Eth_EN_GAT", 0, kEthernet, Types({6})},
    {"Eth_PORT", 44818, kEtherNetIP, kNone},
    {"Eth_NumByte_OUT", 496, kEtherNetIP, kNone},

    {"PROFI_ID", 10, Types({3}), Types({3})},
    {"PROFI_NB_IN", 244, Types({3}), Types({3})},
    {"PROFI_GSD", 0, Types({3}), Types({3})},
    {"Enable_TX", 0, Types({3}), kNone},
    {"PROFI_NB_OUT", 244, Types({3}), kNone},
    {"Hardware_Type", 2, Types({3}), kNone},

    {"Sel_Dev_MBus_Present", 0, kWireless, kNone},
    {"wMBus_Mode", 0, kWireless, kNone},
    {"wMBus_Radio_Channel", 0, kWireless, kNone},

    {"Meter_Baud", 0, kEvery_Type, kEvery_Type},
    {"Meter_Par", 1, kEvery_Type, kEvery_Type},
    {"Meter_Req_Delay", 100, kEvery_Type, kEvery_Type},
    {"Meter_NS_Error_Code", 0, kEvery_Type, kNone},

    {"PROFINET_IP1", 192, Types({5}), kNone},
    {"PROFINET_IP2", 168, Types({5}), kNone},
    {"PROFINET_IP3", 0, Types({5}), kNone},
    {"PROFINET_IP4", 5, Types({5}), kNone},
    {"PROFINET_SM1", 255, Types({5}), kNone},
    {"PROFINET_SM2", 255, Types({5}), kNone},
    {"PROFINET_SM3", 255, Types({5}), kNone},
    {"PROFINET_SM4", 0, Types({5}), kNone},
    {"PROFINET_GAT1", 192, Types({5}), kNone},
    {"PROFINET_GAT2", 168, Types({5}), kNone},
    {"PROFINET_GAT3", 0, Types({5}), kNone},
    {"PROFINET_GAT4", 1, Types({5}), kNone},
    {"PROFINET_EN_GAT", 0, Types({5}), kNone},
    {"PROFINET_PORT", 34964, Types({5}), kNone},
    {"PROFINET_NAME_STA", 0, Types({5}), kNone},
    {"PROFINET_NB_OUT", 1439, Types({5}), kNone},
    {"PROFINET_AUTO_CALC_BYTE", 0, Types({5}), kNone},

    {"CAN_ID_DEV", 1, Types({6}), kNone},
    {"CAN_BAUD", 8, Types({6}), kNone},
    {"CAN_SET_OPE", 0, Types({6}), kNone},
    {"CAN_NET_OPE", 0, Types({6}), kNone},
    {"CAN_DELAY", 10, Types({6}), kNone},
    {"CAN_SDO_TIMEOUT", 10000, Types({6}), kNone},
    {"CANopen_Enable_Sync", 0, Types({6}), kNone},
    {"CANopen_Sync_Time", 1000, Types({6}), kNone},
};

// The range is tested before the shift, because shifting by a negative or too large count is
// undefined in C++. A device type such as 0 or 7 therefore has no elements and needs none.
bool Of_Type(unsigned bits, int device_type) {
  return device_type >= 1 && device_type <= 6 && (bits & (1u << device_type)) != 0;
}

}  // namespace

// The match is case-sensitive and scans the table in order. The pointer leads into the constant
// table, so it stays valid and nobody frees it.
const Element_Fallback* Find_Element(std::string_view name) {
  const auto it = std::find_if(std::begin(kElements), std::end(kElements),
                               [name](const Element_Fallback& e) { return e.name == name; });
  return it == std::end(kElements) ? nullptr : &*it;
}

const Element_Fallback* Find_Element(const QString& name) {
  // Every name is Latin-1: another character names no element.
  const QByteArray latin = name.toLatin1();
  // toLatin1 puts a substitute for a character it cannot hold, so only a name that survives the
  // way back may be looked up; otherwise a changed name could be matched.
  if (QString::fromLatin1(latin) != name) return nullptr;
  // The view borrows the bytes of `latin` for this call only; the result points into the table,
  // not into them.
  return Find_Element(std::string_view(latin.constData(), static_cast<size_t>(latin.size())));
}

// A 0 does not tell an unknown name from an element whose fallback is 0, such as Working_mode. A
// caller that must know the difference asks Find_Element.
int32_t Fallback(std::string_view name) {
  const Element_Fallback* element = Find_Element(name);
  return element ? element->value : 0;
}

int32_t Fallback(const QString& name) {
  const Element_Fallback* element = Find_Element(name);
  return element ? element->value : 0;
}

QString Fallback_Text(const QString& name) {
  // This test has to come before the lookup: the table's row for the station name holds 0, which
  // would be shown as the text "0".
  if (name == QLatin1String("PROFINET_NAME_STA"))
    return QString::fromLatin1(kPROFINET_NAME_STA_Fallback.data(),
                               static_cast<qsizetype>(kPROFINET_NAME_STA_Fallback.size()));
  const Element_Fallback* element = Find_Element(name);
  // An unknown name gives a null string, not "0".
  return element ? QString::number(element->value) : QString();
}

bool Has_Element(const QString& name, int device_type) {
  const Element_Fallback* element = Find_Element(name);
  return element && Of_Type(element->types, device_type);
}

bool Compile_Needs(const QString& name, int device_type) {
  const Element_Fallback* element = Find_Element(name);
  return element && Of_Type(element->compile_needs, device_type);
}

// The pointers lead into the constant table and outlive the vector. A device type outside 1 to 6
// gives an empty vector.
std::vector<const Element_Fallback*> Elements_Of(int device_type) {
  std::vector<const Element_Fallback*> elements;
  for (const Element_Fallback& e : kElements)
    if (Of_Type(e.types, device_type)) elements.push_back(&e);
  return elements;
}

// A missing element gives "devicename1", one that is present but blank gives "devicename9".
// Trimming serves only the test: a name with blanks around it is returned with them.
QString Station_Name(const std::optional<QString>& stored) {
  const QString name = stored.value_or(Fallback_Text(QStringLiteral("PROFINET_NAME_STA")));
  return name.trimmed().isEmpty() ? QStringLiteral("devicename9") : name;
}

}  // namespace par_gen_rules
