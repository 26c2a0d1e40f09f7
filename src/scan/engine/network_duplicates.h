#pragma once
// Which scanned meters a network file already holds, so that appending a scan to it
// does not put the same meter in twice.
#include <QString>
#include <cstdint>
#include <vector>

#include "scan/decode/slave_mbus.h"
#include "scan/decode/slave_wmbus.h"

namespace network_duplicates {

// The positions (in list order) of the wired meters whose address is already the
// address of a wired node of `file_name`. A node holds an address the way the M-Bus
// editor sees it: by its Node_ID_Type (the legacy ID first, then ID_Primary or
// ID_Secondary); a meter is compared by the address of the scan's addressing,
// `node_id_type` (0 primary, 1 secondary). A secondary address that is no number
// (not BCD) is compared as text. Xml_Error reaches the caller.
std::vector<size_t> Wired_Meters_In_File(const TList_Slave_MBus& list, int32_t node_id_type, const QString& file_name);

// The positions of the wireless meters whose manufacturer and address are those of a
// wireless node (MBus_Type 0) of the file.
std::vector<size_t> Wireless_Meters_In_File(const TList_Slave_wMBus& list, const QString& file_name);

}  // namespace network_duplicates
