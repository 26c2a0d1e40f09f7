/*
 * Turns a scan device code into the element names of the gateway's address bytes and picks the
 * matching nodes under a root. The order of the names is the search priority.
 */
#include "shell/core/gateway_address_elements.h"

#include "platform/xml_document.h"

QStringList Gateway_Address_Elements(int xml_code_dev, int part) {
  const QString n = QString::number(part);
  switch (xml_code_dev) {
    case 10:
    case 16:
    case 19:
      return {QStringLiteral("Eth_IP") + n};
    case 17:
      return {QStringLiteral("PROFINET_IP") + n};
    case 3:
      return {QStringLiteral("Eth_IP") + n, QStringLiteral("IP_") + n};
    default:
      return {};
  }
}

std::array<Xml_Node, 4> Gateway_Address_Nodes(const Xml_Node& root, int xml_code_dev) {
  // Each part yields equally many names, so part 1 can stand for all. An unlisted code gives 0 and
  // four null nodes.
  const qsizetype kinds = Gateway_Address_Elements(xml_code_dev, 1).size();
  std::array<Xml_Node, 4> first_partial{};
  bool partial_found = false;
  for (qsizetype kind = 0; kind < kinds; ++kind) {
    std::array<Xml_Node, 4> nodes{};
    int held = 0;
    for (int part = 1; part <= 4; ++part) {
      nodes[size_t(part - 1)] = root.Child(Gateway_Address_Elements(xml_code_dev, part)[kind]);
      if (!nodes[size_t(part - 1)].Is_Null()) ++held;
    }
    // With Eth_IP1 to Eth_IP3 and IP_1 to IP_4 present under code 3, the first kind holds 3 and is
    // only remembered; the second holds 4 and wins.
    if (held == 4) return nodes;
    if (held > 0 && !partial_found) {
      first_partial = nodes;
      partial_found = true;
    }
  }
  return first_partial;
}
