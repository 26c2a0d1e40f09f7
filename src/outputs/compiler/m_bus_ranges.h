#pragma once
#include <QString>

#include "platform/xml_document.h"

// The values of M_Bus.xml that the "M-Bus Network" window would never have
// saved stop the compile, as its duplicate IDs do, instead of going into the
// image as another value (a primary ID 300 as 00 00 01 2C, a position 300 as
// 44, a unit outside its list, a wireless version 256 as 0). The rules are
// those of m_bus_file_rules.h, which the network import reads as well. Only
// values the image takes are checked: those of a compiled node and its enabled
// variables. Absent values and texts that are no number keep their fallbacks
// or their strict reads; a number outside its rule throws Compile_Error naming
// the place, the attribute and its text.
namespace m_bus_ranges {

// Every node, compiled or not: its enable, which the images must read alike.
void Check_Node_Enable(const Xml_Node& node, const QString& where);

// A node compiled as wired: its kind first (a wireless meter of a wireless
// model is never written as a wired address), then its ID by the ID type (a
// legacy "ID" in place of both), its check boxes and its lists. where:
// "M_Bus.xml, node 2".
void Check_Wired_Node(const Xml_Node& node, const QString& where, int device_type);

// A wireless meter of device types 4 and 5: its MBus_Type, identity, key bytes
// (with the key enabled), check boxes and lists.
void Check_Wireless_Node(const Xml_Node& node, const QString& where);

// An enabled variable: its list positions, storage number, tariff, length (of
// a variable-length value) and position. where: "M_Bus.xml, node 2, variable 1".
void Check_Variable(const Xml_Node& variable, const QString& where);

}  // namespace m_bus_ranges
