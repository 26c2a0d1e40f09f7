#pragma once
// Checks of a whole M-Bus network that the editor's OK and the compile share, so
// that neither saves nor sends a network the other would refuse.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "editors/files/nodo.h"
#include "editors/par_gen/byte_budget.h"
#include "shell/rules/m_bus_file_rules.h"

namespace m_bus_checks {

// Two wired nodes that name the same meter: `later` names the meter of `earlier`,
// both positions in the list.
struct Duplicate_ID {
  int earlier = -1;
  int later = -1;
};

// Whether two wired nodes name the same meter: addressed alike, by the same ID;
// addressed differently, by the same secondary ID, since a node of a primary scan
// carries its meter's secondary address beside the primary one (a primary-addressed
// node's secondary ID 0 or 1 is the value of a node without one, and names no
// meter). A primary ID never clashes with a secondary ID of the same number.
bool Same_Meter(const TNodo& a, const TNodo& b);

// The first pair of wired nodes that name the same meter. Wireless nodes of device
// types 4 and 5 have no ID. With `in_use_only`, only the nodes the device reads take
// part: enabled nodes with at least one enabled variable.
std::optional<Duplicate_ID> First_Duplicate_ID(const std::vector<TNodo>& nodes, int device_type, bool in_use_only);

// The editor's text for a duplicate ID (1209), followed by the two nodes' tree labels
// and, for nodes addressed differently, the secondary ID they share.
QString Duplicate_ID_Text(const std::vector<TNodo>& nodes, const Duplicate_ID& duplicate, int device_type);

// The first wired node addressed by a secondary ID that it could not read as a
// number (a scan's non-BCD "50002E5"): the gateway would ask for meter 1 in its
// place. With `in_use_only`, only the nodes the device reads take part.
std::optional<int> First_Unread_Secondary(const std::vector<TNodo>& nodes, int device_type, bool in_use_only);

// The refusal that names that node and what the user can do.
QString Unread_Secondary_Text(const TNodo& node, int device_type);

// What M-Bus Access's OK and the compile will refuse in a network just written
// by another step (a scan's Save Conf.): every wired node addressed by a
// secondary ID that is no number (with the primary address its meter answered
// at, 0..250, when the node holds one), more nodes or meters than the images
// hold and a byte count over the budget; first,
// what that step left out rather than write against the network's rules, each
// with its meter and record. Empty when there is nothing to refuse or name.
QString Network_Refusals(const std::vector<TNodo>& nodes, const Byte_Budget& budget, int device_type,
                         const std::vector<m_bus_file_rules::Left_Out>& left_out = {});

// The values of the file that the rules refuse (TNodo::Refused and
// TVariabile::Refused), each with its node and variable as the tree shows
// them, and what the window does with them; empty when there are none.
QString Refused_Values_Text(const std::vector<TNodo>& nodes, int device_type);

// What the device's images cannot hold: more compiled nodes (enabled, with an
// enabled variable) than a node table counts, more wireless meters than the key
// table holds (device types 4 and 5), more enabled variables in one node than
// its count takes. The refusal, empty when the network fits.
QString Capacity_Refusal(const std::vector<TNodo>& nodes, int device_type);

// A network whose values pass the end of the gateway's process image as the
// compile lays them out (First_Image_Overflow): the refusal naming the image's
// size and the first variable past it as the tree shows it; empty when it fits.
QString Image_Size_Refusal(const std::vector<TNodo>& nodes, const Byte_Budget& budget, int device_type);

// A value of the file that the network cannot hold: the node (from 1), its tree
// label and description, the attribute and the text the file carries.
struct Unheld_Value {
  int node = 0;
  QString description;
  QString attribute;
  QString text;
  QString shown;  // what becomes of it in the editor
};

// The node IDs of M_Bus.xml that the editor cannot use as they stand: an
// ID_Secondary that is no number, such as the secondary address "50002E5" that a
// scan writes for a meter whose identification number is not BCD, where the node
// is addressed by it (the editor keeps the text, but OK refuses the node). Only
// wired nodes. A missing or unreadable file gives none.
std::vector<Unheld_Value> Unheld_IDs(const QString& path, int device_type);

// The warning that names each of them.
QString Unheld_Values_Text(const std::vector<Unheld_Value>& values);

// A variable whose dimension (Dim) is none of the list's entries: the byte count
// and the compile take it as 16 bit (2 bytes), and the editor's box is empty.
struct Unlisted_Dimension {
  int node = -1;  // positions in the list, from 0
  int variable = -1;
  int32_t dim = 0;
};

// Every such variable that takes bytes (enabled, of an enabled node), in network order.
std::vector<Unlisted_Dimension> Unlisted_Dimensions(const std::vector<TNodo>& nodes);

// The text that names them, node and variable, and what becomes of them.
QString Unlisted_Dimensions_Text(const std::vector<TNodo>& nodes, const std::vector<Unlisted_Dimension>& found,
                                 int device_type);

// The question OK asks before saving a network that holds wireless meters of a
// wireless model in a wired-only model (TNodo::Foreign_Wireless): each named,
// kept as it stands, never written as a wired node. Empty when there is none.
QString Kept_Wireless_Meters_Question(const std::vector<TNodo>& nodes, int device_type);

// Why Paste Node adds nothing when the copied node is such a meter, or a
// wireless meter copied in a wireless model and pasted in a wired-only one.
QString Kept_Wireless_Paste_Refusal(const TNodo& copy, int device_type);

}  // namespace m_bus_checks
