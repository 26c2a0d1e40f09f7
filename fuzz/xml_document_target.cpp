#include "platform/xml_document.h"
#include "platform/xml_well_formed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // The strict check the network import runs before pugixml reads the same bytes.
  (void)Xml_Well_Formed_Error(bytes);
  Xml_Document doc;
  try {
    doc.Load_Text(bytes);
  } catch (const Xml_Error&) {
    return 0;
  }
  const Xml_Node root = doc.Root();
  for (Xml_Node child = root.First_Child(); !child.Is_Null(); child = child.Next_Sibling()) {
    (void)child.Single_Text();
    (void)child.Find_Attribute("ID");
  }
  // A document whose declaration names an encoding it cannot be written in is refused.
  try {
    (void)doc.Save_Text();
  } catch (const Xml_Error&) {
  }
  return 0;
}
