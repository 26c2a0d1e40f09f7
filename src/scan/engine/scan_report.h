#pragma once
// The scan report written at the end of a scan when a report path is set:
//
//   <SCAN_M-Bus_Wired>
//     <Node Primary_Address Secondary_Address Manufacturer="ABC (1234)" Version Type>
//       <Variable Value Type UST="(U0S0T0)">
//         <Storage_Number/> <Tariff/> <Unit/> <Data_Field/> <Function_Field/> <Type/>
//         <Value/> <DIF/> <VIF>$hh</VIF> <DIFE/> <VIFE/> <DATA>$hex</DATA>
//     <Not_Read Secondary_Address="55555500" Reason="Several meters answered"/>
//     <Not_Read Primary_Address="5" Reason="Several meters answered"/>
//
// A Not_Read element after the nodes names each identification number that several
// meters answered to in a secondary search, and each primary address at which several
// meters answered in a primary scan: none of those meters was read.
//
// and <SCAN_M-Bus_Wireless> with Node Manufacturer, Address (8 hexadecimal digits),
// Version, Device_Type, Cripted ("True"/"False") and the same Variable elements.
// Every record is listed. The file is written atomically; errors reach the caller.
#include <QByteArray>
#include <QString>
#include <vector>

#include "scan/decode/slave_mbus.h"
#include "scan/decode/slave_wmbus.h"

// The report's text, as the two writers below save it.
QByteArray Scan_Report_Text(const TList_Slave_MBus& list, const std::vector<QString>& shared_numbers = {},
                            const std::vector<int32_t>& shared_addresses = {});
QByteArray Wireless_Scan_Report_Text(const TList_Slave_wMBus& list);

void Save_XML_File_DLL(const TList_Slave_MBus& list, const QString& path,
                       const std::vector<QString>& shared_numbers = {},
                       const std::vector<int32_t>& shared_addresses = {});
void Save_Wireless_XML_File_DLL(const TList_Slave_wMBus& list, const QString& path);
