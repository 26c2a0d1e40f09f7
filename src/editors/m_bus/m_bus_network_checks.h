#pragma once
// Checks of a whole M-Bus network that the editor's OK and the compile share, so
// that neither saves nor sends a network the other would refuse.
#include <QString>
#include <optional>
#include <vector>

#include "editors/files/nodo.h"

namespace m_bus_checks {

// Two wired nodes that hold the same ID of the same ID type (the editor's rule of
// Node_Holds_ID): `later` repeats the ID of `earlier`, both positions in the list.
struct Duplicate_ID {
  int earlier = -1;
  int later = -1;
};

// The first pair of wired nodes with the same ID. Wireless nodes of device types 4
// and 5 have no ID. With `in_use_only`, only the nodes the device reads take part:
// enabled nodes with at least one enabled variable.
std::optional<Duplicate_ID> First_Duplicate_ID(const std::vector<TNodo>& nodes, int device_type, bool in_use_only);

// The editor's text for a duplicate ID (1209), followed by the two nodes' tree labels.
QString Duplicate_ID_Text(const std::vector<TNodo>& nodes, const Duplicate_ID& duplicate, int device_type);

// A value of the file that the network cannot hold: the node (from 1), its tree
// label and description, the attribute and the text the file carries.
struct Unheld_Value {
  int node = 0;
  QString description;
  QString attribute;
  QString text;
  QString shown;  // what the editor shows and would write instead
};

// The node IDs of M_Bus.xml that the editor cannot hold as they stand: an ID_Primary
// or ID_Secondary that is no number, which the reader replaces by 1, such as the
// secondary address "50002E5" that a scan writes for a meter whose identification
// number is not BCD. Either ID, used by the node's ID type or not, since the next
// OK writes both; only wired nodes. A missing or unreadable file gives none.
std::vector<Unheld_Value> Unheld_IDs(const QString& path, int device_type);

// The warning that names each of them.
QString Unheld_Values_Text(const std::vector<Unheld_Value>& values);

}  // namespace m_bus_checks
