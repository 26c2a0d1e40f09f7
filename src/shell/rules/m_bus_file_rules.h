#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/xml_document.h"
#include "shell/rules/m_bus_rules.h"

// The values of an M_Bus.xml element that the "M-Bus Network" window would
// never have saved, read from the file as the compiler reads it: a number
// outside its rule (m_bus_rules.h), a text present that is no number (the
// empty one too), a VIF text the image cannot take. Absent values are not
// refused: the readers keep their fallbacks for them. The compiler refuses
// such a value in a node it compiles, the network import refuses a file
// holding one anywhere, the window names them when it opens the file and
// writes them back as they stand until the user changes them.
namespace m_bus_file_rules {

struct Refusal {
  QString attribute;
  QString text;    // as the file holds it
  QString reason;  // "is outside 0 to 25." or "is refused: " and the window's text

  // "the value "Type" ("99") is outside 0 to 25."
  QString Text() const;

  bool operator==(const Refusal&) const = default;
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

// A node whose kind the device type cannot take as the file means it: for
// device types 4 and 5 an MBus_Type that is no number (read as a wired node,
// where the file may mean a wireless meter); for the wired-only types an
// MBus_Type that is a number other than 1, a wireless meter of a wireless
// model, which they would read as a wired node at its primary ID. Such a node
// is named at opening, kept as the file holds it, and refused by the compile.
std::optional<Refusal> Kind_Refusal(const Xml_Node& node, int device_type);

// A wired node: its ID by the ID type (a legacy "ID" that is a number in place
// of both; a primary ID that is no number whatever the type, as the window
// takes none), its check boxes and its lists. A secondary ID that is no number
// is not refused here: the window keeps it and its OK names the node.
// The first refusal, and every refusal in the order the window shows them.
std::optional<Refusal> Wired_Node_Refusal(const Xml_Node& node);
std::vector<Refusal> Wired_Node_Refusals(const Xml_Node& node);

// The node's Enable_Node (without one, the scan's Node_Enable): "0", or a text
// that reads as 1 or as no number; another number is refused, and every reader
// of the network, whatever the node's kind and whether it compiles it, refuses
// it so. The first of the refusals of both kinds of node.
std::optional<Refusal> Enable_Refusal(const Xml_Node& node);

// The legacy `ID` of a node when it counts: a 32-bit number that gives the ID
// the node is addressed by (Node_ID_Type), the other ID being its own
// attribute's. A node that holds both ID_Primary and ID_Secondary beside it
// (the scan of device types 1 and 2 writes all three) is read by those two,
// so that no reader loses the meter's second identity. Every reader of the
// network takes the IDs by this rule.
std::optional<int32_t> Legacy_ID(const Xml_Node& node);

// A wireless meter: MBus_Type, manufacturer (a number or three letters),
// address, version, device type, with wMBus_En_Key 1 its sixteen key bytes,
// and the check boxes and lists of its panel.
std::optional<Refusal> Wireless_Node_Refusal(const Xml_Node& node);
std::vector<Refusal> Wireless_Node_Refusals(const Xml_Node& node);

// A variable: its list positions, storage number, tariff, length (of a
// variable-length value), position, and its VIF text: a character the file
// cannot keep, and with type of data "VIF is in ASCII" a character or more
// characters than the image takes.
std::optional<Refusal> Variable_Refusal(const Xml_Node& variable);
std::vector<Refusal> Variable_Refusals(const Xml_Node& variable);

// One value held to its rule, for a reader that takes only some of them: a
// position in a list of `count` entries or a check box (count 2), a typed field.
std::optional<Refusal> List_Refusal(const Xml_Node& node, const char* attribute, int count);
std::optional<Refusal> Field_Refusal(const Xml_Node& node, const QString& attribute,
                                     const m_bus_rules::Field_Rule& rule);

// The manufacturer code the node's wMBus_ManID stands for: three letters or a
// number; nullopt for any other text or none.
std::optional<int64_t> Manufacturer(const Xml_Node& node);

}  // namespace m_bus_file_rules
