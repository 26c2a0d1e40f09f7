#include "editors/par_gen/process_image_layout.h"

#include <algorithm>

#include "shell/rules/m_bus_rules.h"

namespace {

constexpr int32_t kTime_Point = 20;
constexpr int64_t kSingle_Slave_Start = 4;
constexpr int64_t kTransmit_Area = 2;

bool Is_Wireless_Meter(const TNodo& node, int device_type) {
  return (device_type == 4 || device_type == 5) && node.MBus_Type == 0;
}

// Device types 4 and 5 read no wired node without their wired port.
bool Compiled(const TNodo& node, const Byte_Budget& budget, int device_type) {
  if (node.Is_Kept_Wireless()) return false;
  if (!budget.Wired_Port && (device_type == 4 || device_type == 5) && !Is_Wireless_Meter(node, device_type))
    return false;
  return node.Enable &&
         std::any_of(node.Var_List.begin(), node.Var_List.end(), [](const TVariabile& v) { return v.Enable; });
}

// The PROFIBUS image sends a time point as Modbus registers in five bytes and
// knows no forced 32-bit integer; the others take six and four.
int64_t Value_Bytes(const TVariabile& v, int device_type) {
  const bool time_point = v.Type_Of_Data == kTime_Point && v.TP_Mod_Regs;
  if (device_type == 3) return time_point ? 5 : Dimension_Bytes(v.Dimension, v.Length);
  if (time_point) return 6;
  if (v.ForceInteger32) return 4;
  return Dimension_Bytes(v.Dimension, v.Length);
}

int64_t Start_Address(const Byte_Budget& budget, int device_type, bool single_slave) {
  const int64_t transmit = device_type == 3 && budget.Transmit_Area ? kTransmit_Area : 0;
  return transmit + (single_slave ? kSingle_Slave_Start : 0);
}

}  // namespace

std::optional<Image_Overflow> First_Image_Overflow(const std::vector<TNodo>& nodes, const Byte_Budget& budget,
                                                   int device_type) {
  // The compile reads the working mode as a byte; the CANopen image has none.
  const bool single_slave = device_type != 6 && (budget.Working_Mode & 0xFF) == 1;
  const int64_t start = Start_Address(budget, device_type, single_slave);
  int64_t address = start;
  std::optional<Image_Overflow> found;
  const auto place = [&](int n) {
    const TNodo& node = nodes[size_t(n)];
    if (single_slave) address = start;
    if (node.Node_State == 1) address += 1;
    if (node.Ident_Num == 1) address += 4;
    if (Is_Wireless_Meter(node, device_type) && node.RSSI == 1) address += 2;
    for (size_t v = 0; v < node.Var_List.size() && !found; ++v) {
      const TVariabile& variable = node.Var_List[v];
      if (!variable.Enable) continue;
      address += Value_Bytes(variable, device_type);
      if (!m_bus_rules::Value_Fits_Image(address)) found = Image_Overflow{n, int(v), address};
      if (variable.Scale) address += 1;
    }
  };
  const int count = static_cast<int>(nodes.size());
  // Wired nodes first, then the wireless meters (only device types 4 and 5 have them).
  for (const bool wireless : {false, true})
    for (int n = 0; n < count && !found; ++n)
      if (Compiled(nodes[size_t(n)], budget, device_type) &&
          Is_Wireless_Meter(nodes[size_t(n)], device_type) == wireless)
        place(n);
  return found;
}
