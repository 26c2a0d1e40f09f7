#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/xml_document.h"

// The values of an M_Bus.xml element that the "M-Bus Network" window would
// never have saved, read from the file as the compiler reads it: a number
// outside its rule (m_bus_rules.h). Absent values and texts that are no
// number are not refused here: the readers keep their fallbacks for them.
// The compiler refuses such a value in a node it compiles, the network import
// refuses a file holding one anywhere.
namespace m_bus_file_rules {

struct Refusal {
  QString attribute;
  QString text;    // as the file holds it
  QString reason;  // "is outside 0 to 25." or "is refused: " and the window's text

  // "the value "Type" ("99") is outside 0 to 25."
  QString Text() const;
};

// A node or variable that a writer of the network (the scan's Save Conf.) left
// out rather than write a value against its rule, so that the check after the
// save can name it with its meter.
struct Left_Out {
  QString meter;     // how the scan names the meter
  int variable = 0;  // its record's position (from 1); 0 for the whole node
  QString record;    // the record as the scan's tree names it ("Volume m3 (U0S0T0)")
  Refusal refusal;
};

// Whether the node is a wireless meter: device types 4 and 5 with an MBus_Type
// other than 1 (the compiler's reading; Wireless_Node_Refusal refuses any but 0).
bool Is_Wireless(const Xml_Node& node, int device_type);

// A wired node: its ID by the ID type (a legacy "ID" that is a number in place
// of both), its check boxes and its lists.
std::optional<Refusal> Wired_Node_Refusal(const Xml_Node& node);

// A wireless meter: MBus_Type, manufacturer (a number or three letters),
// address, version, device type, with wMBus_En_Key 1 its sixteen key bytes,
// and the check boxes and lists of its panel.
std::optional<Refusal> Wireless_Node_Refusal(const Xml_Node& node);

// A variable: its list positions, storage number, tariff, length (of a
// variable-length value) and position.
std::optional<Refusal> Variable_Refusal(const Xml_Node& variable);

// The manufacturer code the node's wMBus_ManID stands for: three letters or a
// number; nullopt for any other text or none.
std::optional<int64_t> Manufacturer(const Xml_Node& node);

}  // namespace m_bus_file_rules
