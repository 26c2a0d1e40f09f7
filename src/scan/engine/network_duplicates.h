#pragma once
// Which scanned meters a network file already holds, so that appending a scan to it
// does not put the same meter in twice.
#include <QString>
#include <cstdint>
#include <vector>

#include "scan/decode/slave_mbus.h"
#include "scan/decode/slave_wmbus.h"

namespace network_duplicates {

// The positions (in list order) of the wired meters that a wired node of `file_name`
// already names, whichever addressing the scan or the node used. A meter is known by its
// identification number: a node names the meter whose number is its ID_Secondary, and
// meters with other numbers are other meters, at whatever primary address (meters left
// at the factory address share one). Only a node that carries no number, addressed by its
// primary ID, names the meter at that ID (the legacy ID first, as the M-Bus editor reads
// it); there an ID_Secondary of 0 or 1 is a node's value without a number. A secondary
// address that is no number (not BCD) is compared as text. Xml_Error reaches the caller.
std::vector<size_t> Wired_Meters_In_File(const TList_Slave_MBus& list, const QString& file_name);

// The positions of the wireless meters whose identity (manufacturer, address, version and
// device type) is that of a wireless node (MBus_Type 0) of the file, its fields read as the
// compile reads them: a manufacturer as three letters or a number, a field left out as 0.
// A node with a field that is no number names no meter.
std::vector<size_t> Wireless_Meters_In_File(const TList_Slave_wMBus& list, const QString& file_name);

}  // namespace network_duplicates
