// Feeds arbitrary bytes to the M_Bus.xml reader. The first byte picks the
// device type, so the wireless attributes are read as well. Whatever was read
// must survive a write and a read unchanged, and so must the file written: the
// values the rules refuse are written back as the file held them (a legacy ID
// among them, in the place of the ID it stands for, where the rules then name
// it by that place or not at all), and so is every text kept as read (the
// values a node's or variable's kind leaves unused, a secondary ID that is no
// number, a check box's other text), each where the reader found it.
#include <cstdlib>
#include <vector>

#include "editors/files/m_bus_network_file.h"
#include "platform/xml_document.h"

namespace {

std::vector<TNodo> Without_Refusals(std::vector<TNodo> nodes) {
  for (TNodo& node : nodes) {
    node.Refused.clear();
    for (TVariabile& variable : node.Var_List) variable.Refused.clear();
  }
  return nodes;
}

void Check_Kept(const Xml_Node& written, const std::vector<m_bus_file_rules::Refusal>& kept) {
  for (const m_bus_file_rules::Refusal& r : kept)
    if (written.Find_Attribute(r.attribute) != r.text) std::abort();
}

// Each text kept as read stands in the written file where the reader found it.
void Check_Kept_Texts(const std::vector<TNodo>& nodes, const Xml_Document& written) {
  Xml_Node element = written.Root().First_Child();
  for (const TNodo& node : nodes) {
    if (element.Is_Null()) std::abort();
    Check_Kept(element, node.Refused);
    Check_Kept(element, node.Unshown);
    if (!node.ID_Secondary_Unread.isEmpty() &&
        element.Find_Attribute(QStringLiteral("ID_Secondary")) != node.ID_Secondary_Unread)
      std::abort();
    Xml_Node child = element.First_Child();
    for (const TVariabile& variable : node.Var_List) {
      if (child.Is_Null()) std::abort();
      Check_Kept(child, variable.Refused);
      Check_Kept(child, variable.Kept_Texts);
      child = child.Next_Sibling();
    }
    element = element.Next_Sibling();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int type = 1 + data[0] % 6;
  Xml_Document doc;
  try {
    doc.Load_Text(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
  } catch (const Xml_Error&) {
    return 0;
  }
  const M_Bus_Network_Load load = Read_M_Bus_Network(doc, type);
  Xml_Document again;
  again.Load_Text(M_Bus_Network_Text(load.nodes, type));
  Check_Kept_Texts(load.nodes, again);
  const M_Bus_Network_Load reread = Read_M_Bus_Network(again, type);
  if (!reread.Complete() || Without_Refusals(reread.nodes) != Without_Refusals(load.nodes)) std::abort();
  if (M_Bus_Network_Text(reread.nodes, type) != M_Bus_Network_Text(load.nodes, type)) std::abort();
  return 0;
}
