#pragma once
// Where ParGen.xml keeps the gateway's own address, for the windows that offer it.
#include <QStringList>

class Xml_Node;

// The elements of ParGen.xml that may hold byte `part` (1..4) of the gateway's
// own address for a scan device code (Get_XML_Code_Dev), in the order they are
// looked for: the one the settings window writes first ("Eth_IP1" or
// "PROFINET_IP1"), then, for code 3, the "IP_1" of older files. None for a code
// without an address.
QStringList Gateway_Address_Elements(int xml_code_dev, int part);
// The first of those that `root` holds; a null node when none.
Xml_Node Gateway_Address_Element(const Xml_Node& root, int xml_code_dev, int part);
