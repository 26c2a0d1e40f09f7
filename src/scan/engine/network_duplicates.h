#pragma once
// Which scanned meters a network file already holds, so that appending a scan to it
// does not put the same meter in twice.
#include <QString>
#include <cstdint>
#include <vector>

#include "scan/decode/slave_mbus.h"
#include "scan/decode/slave_wmbus.h"

namespace network_duplicates {

// The scanned meters (positions in list order) that a network file already holds, and
// those it may hold but that cannot be told from its nodes.
struct Meters_In_File {
  std::vector<size_t> held;       // the same meter is in the file: not added again
  std::vector<size_t> uncertain;  // added, and the window names them
};

// The wired meters that a wired node of `file_name` already holds. A node is at most one
// meter: the meter with the node's identification number at the node's primary address
// (where the file holds one). The same number at another primary address is another
// meter (another maker's) for a node addressed by its primary ID; for a node addressed by
// its number, and for a node without a number (a node typed by its primary ID with an
// ID_Secondary of 0 or 1, or a legacy primary ID alone) at the meter's primary address,
// which meter the node polls cannot be told: that meter is uncertain. A legacy ID stands
// for the address of the node's ID type; beside a primary one, the ID_Secondary that the
// scan of types 1 and 2 writes is the node's number. A secondary address that is no
// number (not BCD) is compared as text. Xml_Error reaches the caller.
Meters_In_File Wired_Meters_In_File(const TList_Slave_MBus& list, const QString& file_name);

// The wireless meters whose identity (manufacturer, address, version and device type) is
// that of a wireless node (MBus_Type 0) of the file, each node one meter, its fields read
// as the compile reads them: a manufacturer as three letters or a number, a field left
// out as 0. A node with a field that is no number names no meter.
Meters_In_File Wireless_Meters_In_File(const TList_Slave_wMBus& list, const QString& file_name);

}  // namespace network_duplicates
