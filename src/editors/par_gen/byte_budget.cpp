#include "editors/par_gen/byte_budget.h"

#include <exception>

#include "editors/par_gen/process_image_layout.h"
#include "platform/config_document.h"
#include "platform/xml_document.h"
#include "shell/core/globals.h"
#include "shell/rules/par_gen_fallbacks.h"
#include "shell/rules/par_gen_rules.h"

namespace {

// The element of ParGen.xml that holds the budget; null for types without one.
const char* Budget_Element(int device_type) {
  switch (device_type) {
    case 1:
      return "DN_NB_IN";
    case 2:
    case 4:
      return "Eth_NumByte_OUT";
    case 3:
      return "PROFI_NB_IN";
    case 5:
      return "PROFINET_NB_OUT";
    default:
      return nullptr;
  }
}

}  // namespace

int32_t Default_Byte_Budget(int device_type) {
  switch (device_type) {
    case 1:
      return 455;
    case 3:
      return 244;
    default:
      return 496;
  }
}

Byte_Budget Read_Byte_Budget(const QString& par_gen_path, int device_type) {
  Byte_Budget budget;
  budget.Num_Byte_Par_Gen = Default_Byte_Budget(device_type);
  const char* element = Budget_Element(device_type);
  if (element == nullptr) return budget;
  try {
    Xml_Document doc;
    if (!config_document::Load(doc, par_gen_path)) return budget;
    const Xml_Node root = doc.Root();
    budget.Working_Mode = config_document::Element_Number_Or(root, QStringLiteral("Working_mode"), 0);
    if (device_type == 5)
      budget.Auto_Calc_Num_Byte = config_document::Element_Flag(root, QStringLiteral("PROFINET_AUTO_CALC_BYTE"));
    // The compile reads these flags as bytes.
    const auto flag_byte = [&root](const char* name) {
      return config_document::Element_Number_Or(root, QLatin1String(name), 0) & 0xFF;
    };
    if (device_type == 3) budget.Transmit_Area = flag_byte("Enable_TX") != 0;
    if (device_type == 4 || device_type == 5) budget.Wired_Port = flag_byte("Sel_Dev_MBus_Present") == 1;
    // A file without the element means the count the settings window shows
    // for it, which the compile takes too (PROFINET: 1439, not the 496 of a
    // configuration without the file).
    budget.Num_Byte_Par_Gen = config_document::Element_Number_Or(root, QLatin1String(element),
                                                                 par_gen_rules::Fallback(std::string_view(element)));
    // The automatic count is the image's own (the compile writes it): the network may
    // take what PROFINET carries, whatever count the box stored when it was last ticked.
    if (device_type == 5 && par_gen_rules::Automatic_Profinet_Count(budget.Auto_Calc_Num_Byte, budget.Working_Mode))
      budget.Num_Byte_Par_Gen = static_cast<int32_t>(par_gen_rules::kPROFINET_NB_OUT.hi);
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    budget = Byte_Budget{};
    budget.Num_Byte_Par_Gen = Default_Byte_Budget(device_type);
    budget.read_error = text;
  }
  return budget;
}

int32_t Calcola_Byte_Usati(const std::vector<TNodo>& nodes, const Byte_Budget& budget, int device_type) {
  return Network_Layout(nodes, budget, device_type).Bytes_Used();
}

bool Budget_Applies(const Byte_Budget& budget, int device_type) {
  switch (device_type) {
    case 5:
      return budget.Working_Mode == 1 || budget.Working_Mode == 0;
    case 3:
      return budget.Working_Mode == 0;
    default:
      return true;
  }
}

bool Budget_Allows(const Byte_Budget& budget, int32_t count, int device_type) {
  return !Budget_Applies(budget, device_type) || count <= budget.Num_Byte_Par_Gen;
}

QString Bytes_Used_Text(int32_t count) { return Lang(559) + QString::number(count); }

QString Budget_Warning_Text(const Byte_Budget& budget) {
  return Lang(560) + QStringLiteral(" (") + QString::number(budget.Num_Byte_Par_Gen) + QStringLiteral(")");
}

int64_t Dimension_Bytes(int32_t dimension, int64_t length) { return image_layout::Dimension_Bytes(dimension, length); }
