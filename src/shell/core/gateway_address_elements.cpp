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

Xml_Node Gateway_Address_Element(const Xml_Node& root, int xml_code_dev, int part) {
  for (const QString& name : Gateway_Address_Elements(xml_code_dev, part))
    if (Xml_Node element = root.Child(name); !element.Is_Null()) return element;
  return {};
}
