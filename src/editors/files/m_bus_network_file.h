#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "editors/files/nodo.h"

class Xml_Document;
class Xml_Node;

// What a read of M_Bus.xml gave: the nodes read (a node keeps the variables
// read before a failure) and, when the read stopped early, why.
struct M_Bus_Network_Load {
  std::vector<TNodo> nodes;
  QString error;  // empty when the whole file was read

  bool Complete() const { return error.isEmpty(); }
};

// Reads the network in either dialect (editor or scan). A missing file is an
// empty network without error. A file that cannot be parsed gives no nodes; a
// node without Descrizione, or a variable without Desc or with a missing or
// non-numeric Type, Fun_Field or Dim, stops the read there. Every other value
// takes its fallback; a value the rules refuse is kept as the file's text in
// the node's or variable's Refused, which the writer puts back. The wireless attributes are read for device
// types 4 and 5 only.
M_Bus_Network_Load Read_M_Bus_Network(const QString& path, int device_type);
M_Bus_Network_Load Read_M_Bus_Network(const Xml_Document& doc, int device_type);

// The first node whose enable the rules refuse (m_bus_file_rules::Enable_Refusal),
// named "node 2: the value ...": the readers of the model that place values
// (the address map, the automatic byte counts) refuse it as the compile does.
std::optional<QString> Refused_Enable_Text(const std::vector<TNodo>& nodes);

// Whether a `Nodo` element is in use: `Enable_Node` "0" disables it; without
// `Enable_Node`, the scan's `Node_Enable` "0" does. Every reader of the file's
// nodes uses this rule, so a meter left unchecked in a scan stays off.
bool Is_Node_Enabled(const Xml_Node& nodo);

// After the user applied a page (MODIFY, a paste) over a node or variable that
// holds `refused` and that the page showed as `shown`: `after` keeps the file's
// text of each refused value chosen from a list or a check box that the page
// left as it showed it. A typed field holds what the user typed. The node's
// Unshown texts stay while it keeps its kind and each field its value; the
// variable's Kept_Texts while each field keeps its value (an unused one unused).
void Keep_Refused_Values(const TNodo& shown, const std::vector<m_bus_file_rules::Refusal>& refused, TNodo& after,
                         int device_type);
void Keep_Refused_Values(const TVariabile& shown, const std::vector<m_bus_file_rules::Refusal>& refused,
                         TVariabile& after);

// The file's text of `attribute` among the refused values; nullopt when it is
// not one of them.
std::optional<QString> Refused_Text(const std::vector<m_bus_file_rules::Refusal>& refused, const QString& attribute);

// The editor dialect: root `M-Bus_Network`, the version comment, one `Nodo` per
// node with its `Variabile` children, attributes in their fixed order.
QByteArray M_Bus_Network_Text(const std::vector<TNodo>& nodes, int device_type);
// Replaces the file with that text; throws File_Write_Error.
void Write_M_Bus_Network(const QString& path, const std::vector<TNodo>& nodes, int device_type);
