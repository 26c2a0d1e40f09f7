/*
 * Counts the bytes by reading the network from disk and laying it out, as device type 5 in both
 * steps. The layout runs only once the network has read whole and no enable text is refused;
 * either failure throws with the path in front.
 */
#include "editors/par_gen/auto_byte_count.h"

#include "editors/files/m_bus_network_file.h"
#include "editors/par_gen/process_image_layout.h"
#include "platform/config_document.h"
#include "platform/xml_document.h"

int32_t Calcolate_Byte_Used_in_MBus_Configuration(const QString& m_bus_path, const Byte_Budget& settings) {
  Xml_Document doc;
  if (!config_document::Load(doc, m_bus_path)) return 1;
  const M_Bus_Network_Load network = Read_M_Bus_Network(doc, 5);
  if (!network.Complete()) throw Config_Value_Error((m_bus_path + QStringLiteral(": ") + network.error).toStdString());
  if (const std::optional<QString> refused = Refused_Enable_Text(network.nodes))
    throw Config_Value_Error((m_bus_path + QStringLiteral(", ") + *refused).toStdString());
  return Network_Layout(network.nodes, settings, 5).Bytes_Used();
}
