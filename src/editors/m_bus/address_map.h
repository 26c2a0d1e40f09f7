#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

#include "editors/files/nodo.h"
#include "editors/par_gen/byte_budget.h"

// The CSV address map of the M-Bus network: where each data item lies in the
// gateway's process image, for the fieldbus side's configuration. The items
// and their places are those of the image's layout (process_image_layout.h),
// so the map holds what the compiled image holds. Windows-1252 text, one line
// per item, CR LF after every line, fields separated by "; " and each line
// closed by ";":
//
//   ID Node; Node Description; Variable Description; Position; Length;
//   <id>; <node>; Node State; <p>; 1;                when Node_State is 1
//   <id>; <node>; Identification Number; <p>; 4;    when Ident_Num is 1
//   <id>; <node>; RSSI; <p>; 2;                      a wireless meter with RSSI
//   <id>; <node>; <variable>; <p>; <length>;         each enabled variable
//   <id>; <node>; Scale - <variable>; <p>; 1;        after it, when Scale is set
//
// Lines follow the image's order (the wireless models: wired nodes first).
// <id> is a wireless meter's wireless address as the network window shows it,
// else the secondary ID when the node is addressed by it, else the primary ID.
// <p> is the item's address in the image: in single-slave mode every node
// starts again 4 bytes in, and the PROFIBUS image's transmit area moves them
// 2 bytes on.

QByteArray Address_Map_Text(const std::vector<TNodo>& nodes, const Byte_Budget& settings, int device_type);
// The same lines before they are encoded.
QString Address_Map_Lines(const std::vector<TNodo>& nodes, const Byte_Budget& settings, int device_type);

// The chosen name with ".csv" appended unless it holds ".csv" in any case.
QString Address_Map_File_Name(const QString& chosen);

struct Address_Map_Result {
  QString file;   // the file written (the chosen name with its extension)
  QString error;  // empty on success; else names the file and the reason
  // After a write: the characters Windows-1252 has no place for, written as
  // "?", each named; empty when there were none.
  QString warning;

  bool Ok() const { return error.isEmpty(); }
};

// "Export Add Map": writes the map of `nodes` (the network as the editor holds
// it, saved or not) with the settings `settings` read from ParGen.xml to the
// chosen name with its extension, replacing any file there (the window asks
// first about that name). A failed write leaves no partial file and reports why.
Address_Map_Result Export_Address_Map(const QString& chosen_name, const std::vector<TNodo>& nodes,
                                      const Byte_Budget& settings, int device_type);
