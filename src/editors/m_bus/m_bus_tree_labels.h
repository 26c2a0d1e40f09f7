#pragma once
#include <QString>

#include "editors/files/nodo.h"

// The labels of the M-Bus network editor's tree. They are fixed texts, not
// language texts.
namespace m_bus_tree_labels {

QString Root();  // "M-Bus Network"
// "ID <id> - <description>", the ID of the node's ID type in decimal (a
// secondary ID with its eight digits); for a wireless node of device types 4
// and 5 "wM-Bus Node - Address <address> - <description>", the address in the
// scan window's eight hexadecimal digits.
QString Node(const TNodo& node, int device_type);
// The same with a primary ID as the user typed it, as a label made by an edit
// shows it.
QString Node(const TNodo& node, int device_type, const QString& id_text);
QString Variable(const TVariabile& variable);  // "VAR - <description>"

// A secondary ID as meters print it: eight decimal digits, leading zeros
// included ("08021382"); a text the node could not read as a number, to
// eight characters the same way.
QString Secondary_ID(int32_t id);
QString Secondary_ID(const TNodo& node);

// A wireless address as the scan window lists it: eight upper-case
// hexadecimal digits ("12345678"); a text that is no address as it stands.
QString Wireless_Address(const QString& stored);

}  // namespace m_bus_tree_labels
