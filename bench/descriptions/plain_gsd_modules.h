#pragma once
// The anchor of the GSD read: the same two files read the plain way.
// ParGen.xml's settings, then every variable of every enabled node of
// M_Bus.xml read for what a module needs (Enable, Type, Dim, Length,
// TP_Mod_Regs, Scale), the items laid out one after another from the head
// of the image, each item's start kept in an ordered map and a module cut
// from each start to the next. The reader does this with the checks that
// refuse a bad value and the texts that name it; loading the files alone
// was a twentieth of it, a yardstick of the machine's pace.
#include <QString>
#include <cstdint>
#include <map>

#include "platform/config_document.h"
#include "platform/xml_document.h"
#include "shell/rules/image_layout.h"
#include "shell/rules/m_bus_rules.h"

namespace bench_support {

// The number of input modules: one per item.
inline int Plain_GSD_Modules(const QString& par_gen_path, const QString& network_path) {
  using config_document::Attribute_Number_Or;
  using config_document::Element_Number_Or;
  Xml_Document settings;
  if (!config_document::Load(settings, par_gen_path)) return 0;
  const Xml_Node par_gen = settings.Root();
  int64_t bytes_in = Element_Number_Or(par_gen, QStringLiteral("PROFI_NB_IN"), 0);
  const int32_t bytes_out = Element_Number_Or(par_gen, QStringLiteral("PROFI_NB_OUT"), 0);
  const int32_t working_mode = Element_Number_Or(par_gen, QStringLiteral("Working_mode"), 0);
  const int32_t transmit = Element_Number_Or(par_gen, QStringLiteral("Enable_TX"), 0);
  if (Element_Number_Or(par_gen, QStringLiteral("PROFI_GSD"), 0) == 0) return int(bytes_in + bytes_out > 0);
  const image_layout::Rules rules = image_layout::Fieldbus_Rules(3, working_mode, transmit, 1);
  Xml_Document network;
  if (!config_document::Load(network, network_path)) return 0;
  std::map<int64_t, int> starts;
  int64_t address = rules.start;
  int items = 0;
  for (Xml_Node node = network.Root().First_Child(); !node.Is_Null(); node = node.Next_Sibling()) {
    if (!node.Is_Element() || node.Find_Attribute(QStringLiteral("Enable_Node")) == QStringLiteral("0")) continue;
    for (Xml_Node v = node.First_Child(); !v.Is_Null(); v = v.Next_Sibling()) {
      if (!v.Is_Element() || v.Find_Attribute(QStringLiteral("Enable")) != QStringLiteral("1")) continue;
      image_layout::Variable variable;
      variable.type_of_data = Attribute_Number_Or(v, QStringLiteral("Type"), 0);
      variable.dim = Attribute_Number_Or(v, QStringLiteral("Dim"), 0);
      if (variable.dim == m_bus_rules::kVariable_Length)
        variable.length = Attribute_Number_Or(v, QStringLiteral("Length"), 0);
      variable.time_point_option = Attribute_Number_Or(v, QStringLiteral("TP_Mod_Regs"), 0) == 1;
      variable.scale = v.Find_Attribute(QStringLiteral("Scale")) == QStringLiteral("1");
      starts.emplace(address, ++items);
      address += image_layout::Value_Bytes(variable, rules) + (variable.scale ? 1 : 0);
    }
  }
  int modules = 0;
  bytes_in = 0;
  for (auto it = starts.begin(); it != starts.end(); ++it, ++modules) {
    const auto next = std::next(it);
    bytes_in += (next == starts.end() ? address : next->first) - it->first;
  }
  return bytes_in > 0 ? modules : 0;
}

}  // namespace bench_support
