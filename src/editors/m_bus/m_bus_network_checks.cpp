/*
 * Finds what makes an M-Bus network unfit to save or compile and words it for the user. The checks
 * share a few tests: whether a node is wired on the given device type, whether the device reads it
 * at all, and which of its IDs addresses it. Some functions return positions or records, which a
 * matching text function turns into a message; others return the message itself, with an empty
 * string meaning no objection. Most work on the node list in memory, while the search for IDs that
 * are not numbers reads the XML file again. Lists count from 0, and messages count nodes and
 * variables from 1.
 */
#include "editors/m_bus/m_bus_network_checks.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "editors/m_bus/m_bus_tree_labels.h"
#include "editors/par_gen/process_image_layout.h"
#include "platform/file_resolver.h"
#include "platform/number_entry.h"
#include "platform/xml_document.h"
#include "shell/core/globals.h"
#include "shell/rules/m_bus_file_rules.h"
#include "shell/rules/m_bus_rules.h"

namespace m_bus_checks {

namespace {

// The kept wireless test has to come first. On device types other than 4 and 5 the second test
// passes every node as wired, whatever its MBus_Type, and a kept meter would then be compared by
// IDs it does not use.
bool Is_Wired(const TNodo& node, int device_type) {
  if (node.Is_Kept_Wireless()) return false;
  return !((device_type == 4 || device_type == 5) && node.MBus_Type == 0);
}

// An enabled node whose variables are all disabled, or which has none, is not in use: the device
// has nothing to read from it.
bool In_Use(const TNodo& node) {
  if (!node.Enable) return false;
  for (const TVariabile& v : node.Var_List)
    if (v.Enable) return true;
  return false;
}

bool Primary_Addressed(const TNodo& node) { return node.Node_ID_Type == 0; }

// The result is meaningful only beside the ID of a node addressed the same way, since primary 5
// and secondary 5 are different meters.
int32_t ID_Of(const TNodo& node) { return Primary_Addressed(node) ? node.Node_ID_Primary : node.Node_ID_Secondary; }

// One line for each value the rules refuse, with its node and variable as the tree shows them.
QStringList Refused_Value_Lines(const std::vector<TNodo>& nodes, int device_type) {
  QStringList lines;
  for (size_t n = 0; n < nodes.size(); ++n) {
    const TNodo& node = nodes[n];
    // The label depends on the device type, so the same node may be named differently in another
    // model.
    const QString where = QStringLiteral("node %1 (%2)").arg(n + 1).arg(m_bus_tree_labels::Node(node, device_type));
    for (const m_bus_file_rules::Refusal& r : node.Refused) lines << where + QStringLiteral(": ") + r.Text();
    for (size_t v = 0; v < node.Var_List.size(); ++v)
      for (const m_bus_file_rules::Refusal& r : node.Var_List[v].Refused)
        lines << QStringLiteral("%1, variable %2 (%3): %4")
                     .arg(where)
                     .arg(v + 1)
                     .arg(m_bus_tree_labels::Variable(node.Var_List[v]), r.Text());
  }
  return lines;
}

// A record whose type of data is in no list of the gateway (a manufacturer
// specific one, a reserved VIF) is one the gateway cannot read at all.
QString Left_Out_Record_Text(const m_bus_file_rules::Left_Out& out) {
  const QString why = out.refusal.attribute == QLatin1String("Type")
                          ? QStringLiteral("the gateway cannot read a record of this type.")
                          : out.refusal.Text();
  return QStringLiteral("Meter \"%1\": its record %2, \"%3\", was not saved: %4")
      .arg(out.meter, QString::number(out.variable), out.record, why);
}

}  // namespace

// Two nodes at primary 5 match. A node at primary 5 that carries secondary ID 12345678 also
// matches a node addressed by secondary ID 12345678, though their labels differ. Only the IDs are
// compared here; the caller leaves out wireless nodes.
bool Same_Meter(const TNodo& a, const TNodo& b) {
  if (Primary_Addressed(a) == Primary_Addressed(b)) return ID_Of(a) == ID_Of(b);
  // A node made by hand, or read without one, holds 0 or 1 for the secondary ID it
  // does not use: no meter's address.
  const TNodo& by_primary = Primary_Addressed(a) ? a : b;
  // Without this, every primary-addressed node holding the filler 1 would clash with a node
  // addressed by secondary ID 1.
  if (by_primary.Node_ID_Secondary == 0 || by_primary.Node_ID_Secondary == 1) return false;
  return a.Node_ID_Secondary == b.Node_ID_Secondary;
}

// The pair returned is the one whose later node comes first. If nodes 0 and 3 match and nodes 1
// and 2 match, the result is {1, 2}, because position 2 is examined before position 3. A list of
// fewer than two nodes gives none.
std::optional<Duplicate_ID> First_Duplicate_ID(const std::vector<TNodo>& nodes, int device_type, bool in_use_only) {
  // Applied to both nodes of a pair, so a node that does not take part can neither cause a
  // duplicate nor hide one.
  const auto counts = [&](const TNodo& node) { return Is_Wired(node, device_type) && (!in_use_only || In_Use(node)); };
  for (int later = 1; later < static_cast<int>(nodes.size()); ++later) {
    const TNodo& node = nodes[size_t(later)];
    if (!counts(node)) continue;
    for (int earlier = 0; earlier < later; ++earlier) {
      const TNodo& other = nodes[size_t(earlier)];
      if (counts(other) && Same_Meter(other, node)) return Duplicate_ID{earlier, later};
    }
  }
  return std::nullopt;
}

std::optional<int> First_Unread_Secondary(const std::vector<TNodo>& nodes, int device_type, bool in_use_only) {
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    const TNodo& node = nodes[size_t(i)];
    // Unread secondary text matters only on a node addressed by it; a primary-addressed node may
    // carry such text and still be polled.
    if (!Is_Wired(node, device_type) || Primary_Addressed(node) || node.ID_Secondary_Unread.isEmpty()) continue;
    if (in_use_only && !In_Use(node)) continue;
    return i;
  }
  return std::nullopt;
}

QString Unread_Secondary_Text(const TNodo& node, int device_type) {
  return QStringLiteral(
             "Node \"%1\" is addressed by its secondary ID %2, which is not a decimal number (the meter's "
             "identification number is not BCD): the gateway cannot ask for this meter by it. Type the "
             "meter's secondary ID, address it by its primary ID, or delete the node.")
      .arg(m_bus_tree_labels::Node(node, device_type), m_bus_tree_labels::Secondary_ID(node));
}

// Gathers every problem instead of stopping at the first, so that the user sees them all after one
// save. Each check adds its own paragraph, and a blank line separates them. What was left out
// comes first, since those meters and records are not in the node list and no later check can find
// them.
QString Network_Refusals(const std::vector<TNodo>& nodes, const Byte_Budget& budget, int device_type,
                         const std::vector<m_bus_file_rules::Left_Out>& left_out) {
  QStringList problems;
  // A variable number above 0 means one record of the meter was left out; otherwise the whole
  // meter was.
  for (const m_bus_file_rules::Left_Out& out : left_out)
    problems << (out.variable > 0
                     ? Left_Out_Record_Text(out)
                     : QStringLiteral("Meter \"%1\" was not saved: %2").arg(out.meter, out.refusal.Text()));
  // The values of the network that the rules refuse, the file's before the save among them.
  if (const QStringList refused = Refused_Value_Lines(nodes, device_type); !refused.isEmpty())
    problems << QStringLiteral(
                    "M_Bus.xml holds values M-Bus Access would not have saved; the compile refuses them:\n") +
                    refused.join(QLatin1Char('\n'));
  // Disabled nodes are named too: there is no in-use test here, unlike in First_Unread_Secondary
  // when asked for one.
  for (const TNodo& node : nodes) {
    if (!Is_Wired(node, device_type) || Primary_Addressed(node) || node.ID_Secondary_Unread.isEmpty()) continue;
    QString text = QStringLiteral(
                       "Node \"%1\" is addressed by its secondary ID %2, which is not a decimal number (the "
                       "meter's identification number is not BCD): the gateway cannot ask for this meter by it.")
                       .arg(m_bus_tree_labels::Node(node, device_type), m_bus_tree_labels::Secondary_ID(node));
    // Only a number a meter can have as its primary address is offered as the way out. The single
    // arg call fills both places of %1, so the address answered and the address advised are the
    // same.
    if (node.Node_ID_Primary >= 0 && node.Node_ID_Primary <= 250)
      text += QStringLiteral(
                  " The meter answered at primary address %1: in M-Bus Access, address the node by its "
                  "primary ID %1.")
                  .arg(node.Node_ID_Primary);
    else
      text += QStringLiteral(" In M-Bus Access, address the node by the meter's primary ID or delete it.");
    problems << text;
  }
  if (const QString capacity = Capacity_Refusal(nodes, device_type); !capacity.isEmpty())
    problems << capacity + QStringLiteral(" M-Bus Access and the compile refuse it.");
  if (const QString image = Image_Size_Refusal(nodes, budget, device_type); !image.isEmpty())
    problems << image + QStringLiteral(" M-Bus Access and the compile refuse it.");
  // The count is held against the budget from the settings, while the check above holds the laid
  // out values against the image itself. A network may fail either one alone, so both are asked.
  const int32_t used = Calcola_Byte_Usati(nodes, budget, device_type);
  if (!Budget_Allows(budget, used, device_type))
    problems << QStringLiteral(
                    "The network needs %1 bytes, more than the %2 bytes the gateway's process image holds: "
                    "M-Bus Access and the compile refuse it until variables or nodes are disabled or removed.")
                    .arg(used)
                    .arg(budget.Num_Byte_Par_Gen);
  return problems.join(QStringLiteral("\n\n"));
}

QString Duplicate_ID_Text(const std::vector<TNodo>& nodes, const Duplicate_ID& duplicate, int device_type) {
  // The pair must come from this same list, as its positions are used unchecked. Where the two are
  // addressed differently, Same_Meter has already found their secondary IDs equal, so the later
  // node's ID speaks for both.
  const TNodo& earlier = nodes[size_t(duplicate.earlier)];
  const TNodo& later = nodes[size_t(duplicate.later)];
  QString text = Lang(1209).trimmed() + QLatin1Char('\n') + m_bus_tree_labels::Node(earlier, device_type) +
                 QLatin1Char('\n') + m_bus_tree_labels::Node(later, device_type);
  // Addressed differently, the two labels do not show what they share.
  if (Primary_Addressed(earlier) != Primary_Addressed(later))
    text += QStringLiteral("\nBoth name the meter with secondary ID %1.")
                .arg(m_bus_tree_labels::Secondary_ID(later.Node_ID_Secondary));
  return text;
}

// Works on the file's own text, because a number field in the node list could not show what the
// file spelt. A node is reported when it is wired, has no legacy ID, is addressed by its secondary
// ID, and that ID is present but does not read as a number.
std::vector<Unheld_Value> Unheld_IDs(const QString& path, int device_type) {
  std::vector<Unheld_Value> found;
  const QString file = file_resolver::Resolve_Path(path);
  if (!QFileInfo::exists(file)) return found;
  Xml_Document doc;
  try {
    doc.Load_File(file);
  } catch (const std::exception&) {
    return found;  // the reader says what is wrong with the file
  }
  const Xml_Node root = doc.Root();
  if (root.Is_Null()) return found;
  int number = 0;
  for (Xml_Node n = root.First_Child(); !n.Is_Null(); n = n.Next_Sibling()) {
    ++number;
    if (!n.Is_Element()) continue;
    int32_t mbus_type = 1;
    // Only the low byte counts, so 256 is taken as 0 and the node is skipped as wireless. When
    // MBus_Type does not read as a number the node is treated as wired and checked further.
    if ((device_type == 4 || device_type == 5) &&
        Try_Read_Number(n.Find_Attribute(QStringLiteral("MBus_Type")).value_or(QString()), mbus_type) &&
        (mbus_type & 0xFF) == 0)
      continue;
    // Only receives the parsed ID; whether the parse succeeds is what decides.
    int32_t value = 0;
    // A legacy ID gives the node's ID.
    if (m_bus_file_rules::Legacy_ID(n)) continue;
    int32_t id_type = 0;
    // Again the low byte decides: 257 gives 1 and means secondary, 256 gives 0 and means primary.
    // An ID type that does not read as a number also leaves the node primary-addressed, and so
    // unreported.
    const bool secondary_addressed =
        Try_Read_Number(n.Find_Attribute(QStringLiteral("Node_ID_Type")).value_or(QString()), id_type) &&
        (id_type & 0xFF) != 0;
    // An unused secondary ID is kept as it stands; a primary ID that is no
    // number is one of the values the rules refuse (Refused_Values_Text).
    if (!secondary_addressed) continue;
    const QString name = QStringLiteral("ID_Secondary");
    const auto text = n.Find_Attribute(name);
    if (!text || Try_Read_Number(*text, value)) continue;  // no ID at all is the file's own default
    Unheld_Value unheld;
    unheld.node = number;
    unheld.description = n.Find_Attribute(QStringLiteral("Descrizione")).value_or(QString());
    unheld.attribute = name;
    unheld.text = *text;
    // Finishes the sentence that Unheld_Values_Text begins with the attribute and its text, so it
    // starts with a verb and has no full stop.
    unheld.shown = QStringLiteral(
        "is kept, but the gateway cannot ask for a meter by it: OK refuses the node until it has a number or is "
        "addressed by its primary ID");
    found.push_back(unheld);
  }
  return found;
}

QString Unheld_Values_Text(const std::vector<Unheld_Value>& values) {
  // The heading is written even for an empty list, so callers should ask for this text only when
  // something was found.
  QString text = QStringLiteral("M_Bus.xml holds IDs that are not numbers:");
  for (const Unheld_Value& v : values)
    text += QStringLiteral("\nnode %1 (%2): %3 \"%4\" %5").arg(v.node).arg(v.description, v.attribute, v.text, v.shown);
  return text;
}

QString Refused_Values_Text(const std::vector<TNodo>& nodes, int device_type) {
  const QStringList lines = Refused_Value_Lines(nodes, device_type);
  if (lines.isEmpty()) return {};
  return QStringLiteral(
             "M_Bus.xml holds values the M-Bus Network window would not have saved; the compile refuses them. "
             "OK writes each back as the file holds it until you change its field and apply the page:\n") +
         lines.join(QLatin1Char('\n'));
}

// The limit on variables is tested node by node, so the first node over it is reported before any
// total. Only nodes in use are counted, which is why disabling nodes is enough to make a network
// fit.
QString Capacity_Refusal(const std::vector<TNodo>& nodes, int device_type) {
  using namespace m_bus_rules;
  int wired = 0;
  int wireless = 0;
  for (size_t n = 0; n < nodes.size(); ++n) {
    const TNodo& node = nodes[n];
    // A kept meter of a wireless model takes no entry: the compile refuses it while it is in use.
    if (!In_Use(node) || node.Is_Kept_Wireless()) continue;
    const auto variables =
        std::count_if(node.Var_List.begin(), node.Var_List.end(), [](const TVariabile& v) { return v.Enable; });
    // Exactly the maximum is still accepted, here and in the two totals below.
    if (variables > kMax_Node_Variables)
      return QStringLiteral("Node %1 (%2) has %3 enabled variables; the device takes at most %4 in one node.")
          .arg(n + 1)
          .arg(m_bus_tree_labels::Node(node, device_type))
          .arg(variables)
          .arg(kMax_Node_Variables);
    // The conditional picks one of the two counters itself, not its value, and the increment
    // applies to that counter.
    ++(Is_Wired(node, device_type) ? wired : wireless);
  }
  // Device types 4 and 5 keep the wireless meters in a table of their own;
  // the others count every node in one.
  const bool own_tables = device_type == 4 || device_type == 5;
  // With 10 wired and 20 wireless meters on device type 4, 10 is held against the node limit and
  // 20 against the key table. On the other types each node that reaches the count is wired, so the
  // sum is the whole network.
  const int counted = own_tables ? wired : wired + wireless;
  if (counted > kMax_Nodes)
    return QStringLiteral(
               "The network has %1 %2 with enabled variables; the device takes at most %3. Disable or delete "
               "nodes until it fits.")
        .arg(counted)
        .arg(own_tables ? QStringLiteral("wired nodes") : QStringLiteral("nodes"))
        .arg(kMax_Nodes);
  if (own_tables && wireless > kWireless_Key_Entries)
    return QStringLiteral(
               "The network has %1 wireless meters with enabled variables; the device's key table holds at most %2. "
               "Disable or delete meters until it fits.")
        .arg(wireless)
        .arg(kWireless_Key_Entries);
  return {};
}

// The overflow holds positions from 0, raised by one for the text. The end it reports is one past
// the value's last byte as the message counts it: an end of 100 is shown as byte 99.
QString Image_Size_Refusal(const std::vector<TNodo>& nodes, const Byte_Budget& budget, int device_type) {
  const std::optional<Image_Overflow> overflow = First_Image_Overflow(nodes, budget, device_type);
  if (!overflow) return {};
  const TNodo& node = nodes[size_t(overflow->node)];
  return QStringLiteral(
             "The network does not fit in the %1 bytes of the gateway's process image: the value of node %2 (%3), "
             "variable %4 (%5) would end at byte %6, and the byte after each value must still be one of them. "
             "Disable or delete variables or nodes until it fits.")
      .arg(m_bus_rules::kProcess_Image_Bytes)
      .arg(overflow->node + 1)
      .arg(m_bus_tree_labels::Node(node, device_type))
      .arg(overflow->variable + 1)
      .arg(m_bus_tree_labels::Variable(node.Var_List[size_t(overflow->variable)]))
      .arg(overflow->end - 1);
}

std::vector<Unlisted_Dimension> Unlisted_Dimensions(const std::vector<TNodo>& nodes) {
  // 8, 16, 32, 64, 24, 48, 32 real and variable length.
  constexpr int32_t kDimensions = 8;
  // Must agree with the number of entries in the editor's dimension list. Positions 0 to 7 are
  // listed, so 8 or -1 is reported; a list grown without this constant would have its new entries
  // reported as unknown.
  std::vector<Unlisted_Dimension> found;
  // Only what takes bytes: a disabled node or variable moves no address.
  for (size_t n = 0; n < nodes.size(); ++n) {
    if (!nodes[n].Enable) continue;
    for (size_t v = 0; v < nodes[n].Var_List.size(); ++v) {
      const TVariabile& variable = nodes[n].Var_List[v];
      if (variable.Enable && (variable.Dimension < 0 || variable.Dimension >= kDimensions))
        found.push_back({int(n), int(v), variable.Dimension});
    }
  }
  return found;
}

QString Unlisted_Dimensions_Text(const std::vector<TNodo>& nodes, const std::vector<Unlisted_Dimension>& found,
                                 int device_type) {
  // The heading and the closing advice are written whatever the list holds, so an empty one should
  // be tested for beforehand. The positions must belong to the node list passed with them.
  QString text = QStringLiteral(
      "These variables have a dimension that is not in the list; they are counted and compiled as 16 bit (2 "
      "bytes), which moves the addresses of every value after them:");
  for (const Unlisted_Dimension& u : found) {
    const TNodo& node = nodes[size_t(u.node)];
    text += QStringLiteral("\nnode %1 (%2), variable %3 (%4): Dim \"%5\"")
                .arg(u.node + 1)
                .arg(m_bus_tree_labels::Node(node, device_type))
                .arg(u.variable + 1)
                .arg(node.Var_List[size_t(u.variable)].Description)
                .arg(u.dim);
  }
  text += QStringLiteral("\nChoose a \"Dimension (bit)\" for each of them.");
  return text;
}

// Disabled meters are named as well, since saving keeps them too. An empty result tells the caller
// that there is nothing to ask.
QString Kept_Wireless_Meters_Question(const std::vector<TNodo>& nodes, int device_type) {
  QStringList meters;
  for (size_t n = 0; n < nodes.size(); ++n)
    if (!nodes[n].Foreign_Wireless.empty())
      meters << QStringLiteral("node %1 (%2)").arg(n + 1).arg(m_bus_tree_labels::Node(nodes[n], device_type));
  if (meters.isEmpty()) return {};
  return QStringLiteral(
             "The network holds wireless meters of a wireless gateway, which this gateway cannot read:\n%1\n\n"
             "Saving keeps each as a wireless meter with its wireless settings as the file holds them; the rest of "
             "M_Bus.xml is written as this gateway writes it. The image compile refuses them while they are "
             "enabled.\n\nSave the network?")
      .arg(meters.join(QLatin1Char('\n')));
}

// Gives the reason only: it returns a text for whatever node it is handed, so the caller must
// already have decided that the paste is refused.
QString Kept_Wireless_Paste_Refusal(const TNodo& copy, int device_type) {
  const QString advice = QStringLiteral(
      "\n\nTo read its values on the wire, add a wired node with the meter's primary or secondary ID and copy "
      "its variables into it.");
  // A kept meter is labelled for the current device type. The other case is a node copied from a
  // model that reads wireless meters, which the current type would label as a wired one.
  if (copy.Is_Kept_Wireless())
    return QStringLiteral(
               "The copied node (%1) is a wireless meter kept as the wireless gateway's file holds it: it is not "
               "pasted. A copy would be a second meter at the same wireless address, or a wired node at an ID the "
               "meter never had.")
               .arg(m_bus_tree_labels::Node(copy, device_type)) +
           advice;
  // Copied in a wireless model: named as that model names it.
  constexpr int kWireless_Model = 4;
  return QStringLiteral(
             "The copied node (%1) is a wireless meter, which this gateway cannot read: it is not pasted. As a "
             "wired node it would poll an ID the meter never had.")
             .arg(m_bus_tree_labels::Node(copy, kWireless_Model)) +
         advice;
}

}  // namespace m_bus_checks
