#pragma once
// Where ParGen.xml keeps the gateway's own address, for the windows that offer it.
#include <QStringList>
#include <array>

#include "platform/xml_document.h"

// The elements of ParGen.xml that may hold byte `part` (1..4) of the gateway's
// own address for a scan device code (Get_XML_Code_Dev), in the order they are
// looked for: the one the settings window writes first ("Eth_IP1" or
// "PROFINET_IP1"), then, for code 3, the "IP_1" of older files. None for a code
// without an address.
QStringList Gateway_Address_Elements(int xml_code_dev, int part);
// The four elements of one kind that `root` holds for bytes 1..4: the first
// kind of which it holds all four, else the first of which it holds any (the
// others null). Never two kinds mixed, which would give an address that
// neither holds.
std::array<Xml_Node, 4> Gateway_Address_Nodes(const Xml_Node& root, int xml_code_dev);
