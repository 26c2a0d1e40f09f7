// Feeds arbitrary bytes to the M_Bus.xml reader. The first byte picks the
// device type, so the wireless attributes are read as well. Whatever was read
// must survive a write and a read unchanged, and so must the file written: the
// values the rules refuse are written back as the file held them (a legacy ID
// among them, in the place of the ID it stands for, where the rules then name
// it by that place or not at all).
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
  const M_Bus_Network_Load reread = Read_M_Bus_Network(again, type);
  if (!reread.Complete() || Without_Refusals(reread.nodes) != Without_Refusals(load.nodes)) std::abort();
  if (M_Bus_Network_Text(reread.nodes, type) != M_Bus_Network_Text(load.nodes, type)) std::abort();
  return 0;
}
