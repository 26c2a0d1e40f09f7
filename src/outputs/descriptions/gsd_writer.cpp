// The GSD file: Windows-1252 text, every line (the last one too) ended by CR LF.
//
//   header box        85 columns of comment: title, vendor block, function, order number
//   #Profibus_DP
//   banners           ";====" comment boxes before each group of keywords
//   Prm-Text-Def-List, Ext-User-Prm-Data-Def-List, General DP Keywords,
//   Supported baudrates, Slave specific values (Max_Module, Max_Input_Len,
//   Max_Output_Len, Max_Data_Len computed), User-Prm-Data, Modulstatus
//   Module-Definition-List
//     Module="DI  (PORTn)    " <identifier bytes>    input modules first,
//     n                                              then the output modules
//     EndModule                                      ("DO  (PORTn)    ")
//   SlotDefinition    Slot(c) = "Slot c" c c, one per module
//
// Identifier bytes. A block of up to 64 bytes uses the special format
// 0x42 (input) or 0x82 (output), then the length minus one, then 0x00 and the
// module number. In per-variable mode an item of up to 16 bytes uses the
// one-byte form 0x10 + length - 1; a longer one the special format.
#include "outputs/descriptions/gsd_writer.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "outputs/descriptions/description_file_error.h"
#include "outputs/descriptions/par_gen_guard.h"
#include "platform/ansi_codec.h"
#include "platform/atomic_file.h"
#include "platform/config_document.h"
#include "platform/file_resolver.h"
#include "platform/number_entry.h"
#include "platform/xml_document.h"
#include "shell/core/globals.h"
#include "shell/rules/error_place.h"
#include "shell/rules/image_layout.h"
#include "shell/rules/m_bus_file_rules.h"
#include "shell/rules/m_bus_rules.h"
#include "shell/rules/par_gen_fallbacks.h"
#include "shell/rules/par_gen_rules.h"

namespace {

constexpr int kBlock = 64;  // bytes of one block module
constexpr int kMax_Compact = 16;

using config_document::Attribute_Number;
using config_document::Attribute_Number_Or;

QString Hex2(int32_t value) {
  return QString::number(static_cast<uint32_t>(value), 16).toUpper().rightJustified(2, '0');
}

int32_t Blocks(int32_t length) { return length > 0 ? (length + kBlock - 1) / kBlock : 0; }

// A node counts as the PROFIBUS image reads it: unless its Enable_Node (a
// scan-written node without one: its Node_Enable) is "0".
bool Node_Counts(const Xml_Node& nodo) {
  std::optional<QString> enable = nodo.Find_Attribute(QStringLiteral("Enable_Node"));
  if (!enable) enable = nodo.Find_Attribute(QStringLiteral("Node_Enable"));
  return enable != QStringLiteral("0");
}

// An M_Bus.xml value the GSD reads, held to the rule the network window and
// the compile hold it to and refused in the compile's words (m_bus_file_rules).
void Refuse(const std::optional<m_bus_file_rules::Refusal>& refusal, const Error_Place& where) {
  if (refusal) throw Description_File_Error(where.Text() + QStringLiteral(": ") + refusal->Text());
}

// As the image reads it: an Enable of exactly "1".
bool Variable_Counts(const Xml_Node& variabile) {
  return variabile.Find_Attribute(QStringLiteral("Enable")) == QStringLiteral("1");
}

// The values of a variable the GSD reads, held to the rules the network window
// and the compile hold them to.
void Check_Variable(const Xml_Node& v, const Error_Place& where) {
  Refuse(m_bus_file_rules::List_Refusal(v, "Type", m_bus_rules::kType_Of_Data_Count), where);
  if (!Attribute_Number(v, QStringLiteral("Dim")))
    throw Description_File_Error(where.Text() + QStringLiteral(": the Dim is missing or not a number."));
  if (Attribute_Number_Or(v, QStringLiteral("Dim"), 0) == m_bus_rules::kVariable_Length)
    Refuse(m_bus_file_rules::Field_Refusal(v, QStringLiteral("Length"), m_bus_rules::kLength), where);
}

// The network as the PROFIBUS image reads it, its values checked as the
// network window and the compile check them.
std::vector<image_layout::Node> Read_Network(const Xml_Node& root) {
  std::vector<image_layout::Node> nodes;
  // Element children only, each list walked once: a comment is no node or variable.
  int n = 0;
  for (Xml_Node nodo = root.First_Child(); !nodo.Is_Null(); nodo = nodo.Next_Sibling()) {
    if (!nodo.Is_Element()) continue;
    ++n;
    image_layout::Node node;
    node.enabled = Node_Counts(nodo);
    const QString where = QStringLiteral("M_Bus.xml, node %1").arg(n);
    Refuse(m_bus_file_rules::Enable_Refusal(nodo), where);
    if (node.enabled)
      for (const char* flag : {"Node_State", "Ident_Num"}) Refuse(m_bus_file_rules::List_Refusal(nodo, flag, 2), where);
    node.node_state = Attribute_Number_Or(nodo, QStringLiteral("Node_State"), 0) == 1;
    node.ident_num = Attribute_Number_Or(nodo, QStringLiteral("Ident_Num"), 0) == 1;
    int v = 0;
    for (Xml_Node variable = nodo.First_Child(); !variable.Is_Null(); variable = variable.Next_Sibling()) {
      if (!variable.Is_Element()) continue;
      ++v;
      image_layout::Variable var;
      var.enabled = node.enabled && Variable_Counts(variable);
      if (var.enabled) {
        // A wireless meter of a wireless model is refused as the image compile
        // refuses it: the gateway would take it for a wired node.
        Refuse(m_bus_file_rules::Kind_Refusal(nodo, 3), where);
        Check_Variable(variable, [&] { return where + QStringLiteral(", variable %1").arg(v); });
      }
      var.type_of_data = Attribute_Number_Or(variable, QStringLiteral("Type"), 0);
      var.dim = Attribute_Number_Or(variable, QStringLiteral("Dim"), 0);
      var.length =
          var.dim == m_bus_rules::kVariable_Length ? Attribute_Number_Or(variable, QStringLiteral("Length"), 0) : 0;
      var.time_point_option = Attribute_Number_Or(variable, QStringLiteral("TP_Mod_Regs"), 0) == 1;
      var.scale = variable.Find_Attribute(QStringLiteral("Scale")) == QStringLiteral("1");
      node.vars.push_back(var);
    }
    nodes.push_back(std::move(node));
  }
  return nodes;
}

// Where a module starts: the item there, a node's own (state, identification
// number) when `variable` is -1.
struct Module_Start {
  int64_t address;
  int node;
  int variable;
};

bool Starts_Before(const Module_Start& a, const Module_Start& b) { return a.address < b.address; }

QString Item_Name(const Module_Start& start) {
  const QString node = QStringLiteral("M_Bus.xml, node %1").arg(start.node + 1);
  return start.variable < 0 ? node : node + QStringLiteral(", variable %1").arg(start.variable + 1);
}

// Modules that cover the PROFIBUS image's bytes in order, so that a master
// mapping them one after another reads each item at its place: the head
// before the first node (the 2-byte transmit handshake first, then the rest
// of the head, the single-slave area, in a module of its own), then one module
// from each item's first byte to the next item's: the node state, the
// identification number, each value with its scale byte. In single-slave
// mode every node starts again at the same address; the modules then cut the
// shared bytes wherever an item of any node starts, so every value starts a
// module, and end with the longest node.
void Add_Network_Modules(const QString& m_bus_path, const image_layout::Rules& rules, GSD_Modules& m) {
  // `where` names the item, put into words only for an item refused.
  auto add = [&m](int64_t size, const Error_Place& where) {
    // One module carries 1 to 64 bytes; anything else has no identifier.
    if (size < 1 || size > kBlock)
      throw Description_File_Error(
          where.Text() +
          QStringLiteral(": an item of %1 bytes does not fit one module (1 to %2 bytes).").arg(size).arg(kBlock));
    m.Input_Modules += 1;
    m.Input_Sizes.push_back(static_cast<int32_t>(size));
    m.Input_Length += static_cast<int32_t>(size);
  };
  const auto head = [] { return QStringLiteral("the head of the image"); };
  if (rules.start > 0) {
    const int64_t handshake = std::min<int64_t>(2, rules.start);
    add(handshake, head);
    if (rules.start > handshake) add(rules.start - handshake, head);
  }
  Check_Config_File_Place(m_bus_path);
  Xml_Document doc;
  if (!config_document::Load(doc, m_bus_path)) return;
  const Xml_Node root = doc.Root();
  if (!root.Is_Element()) return;
  const image_layout::Layout layout = image_layout::Place(Read_Network(root), rules);
  // Where each module starts, with the item named by the first module that starts there.
  std::vector<Module_Start> starts;
  for (const image_layout::Placed_Node& node : layout.nodes) {
    if (node.node_state) starts.push_back({node.state_address, node.node, -1});
    if (node.ident_num) starts.push_back({node.ident_address, node.node, -1});
    for (const image_layout::Placed_Variable& v : node.vars) {
      const Module_Start variable{v.value_address, node.node, v.variable};
      // An item of no bytes starts no module and would hide in the next one.
      if (v.value_bytes + (v.scale ? 1 : 0) < 1) add(v.value_bytes, [&] { return Item_Name(variable); });
      starts.push_back(variable);
    }
  }
  // Items mostly come in address order; a stable sort keeps the first named at a start first.
  if (!std::is_sorted(starts.begin(), starts.end(), Starts_Before))
    std::stable_sort(starts.begin(), starts.end(), Starts_Before);
  starts.erase(std::unique(starts.begin(), starts.end(),
                           [](const Module_Start& a, const Module_Start& b) { return a.address == b.address; }),
               starts.end());
  for (auto it = starts.begin(); it != starts.end(); ++it) {
    const auto next = std::next(it);
    add((next == starts.end() ? layout.end : next->address) - it->address, [&] { return Item_Name(*it); });
  }
}

// --- the text ---

class Lines {
 public:
  void Add(const QString& line) { lines_.push_back(line); }
  void Add(std::initializer_list<const char*> lines) {
    for (const char* line : lines) lines_.push_back(QString::fromLatin1(line));
  }
  void Empty(int count = 1) {
    for (int i = 0; i < count; ++i) lines_.push_back(QString());
  }
  void Banner(const QString& title, int width) {
    const QString rule = QStringLiteral(";") + QString(width - 1, '=');
    const QString middle = QStringLiteral(";==== ") + title + QLatin1Char(' ');
    lines_ << rule << middle + QString(std::max<qsizetype>(0, width - middle.size()), '=') << rule;
  }
  // ";* <text>" padded with blanks to 84 columns and closed by "*".
  void Box(const QString& text) {
    QString line = QStringLiteral(";*") + text;
    lines_.push_back(line.leftJustified(84, ' ') + QLatin1Char('*'));
  }
  QByteArray Bytes() const {
    QString text;
    for (const QString& line : lines_) text += line + QStringLiteral("\r\n");
    return ansi::Encode(text);
  }

 private:
  QStringList lines_;
};

void Add_Header(Lines& out) {
  const QString rule = QStringLiteral(";* ") + QString(80, '=') + QStringLiteral(" *");
  out.Add(QStringLiteral(";"));
  out.Add(QStringLiteral(";*********************** Gateway M-BUS to PROFIBUS Slave ****************************"));
  out.Add(rule);
  out.Box(QString());
  // The vendor block.
  out.Box(QStringLiteral(" Vendor:   Kelvra"));
  const QString indent(11, ' ');
  out.Box(indent + QStringLiteral("Street address"));
  out.Box(indent + QStringLiteral("Postal code and town"));
  out.Box(indent + QStringLiteral("Province and country"));
  out.Box(indent + QStringLiteral("Tel. : telephone number"));
  out.Box(indent + QStringLiteral("FAX. : fax number"));
  out.Box(indent + QStringLiteral("eMail: support address"));
  out.Box(QString());
  out.Add(rule);
  out.Box(QString());
  out.Box(QStringLiteral(" Function:       Gateway M-Bus to ProfiBus Slave"));
  out.Box(QString());
  out.Box(QString());
  out.Box(QStringLiteral(" Order Number : HD58232"));
  out.Box(QString());
  out.Box(QString());
  out.Add(QStringLiteral(";") + QString(84, '*'));
}

void Add_Fixed_Definitions(Lines& out) {
  out.Empty(2);
  out.Add({"#Profibus_DP"});
  out.Empty(2);

  out.Banner(QStringLiteral("Prm-Text-Def-List"), 85);
  out.Add({"",
           "PrmText=1",
           "Text(0)=\"disable\"",
           "Text(1)=\"enable\"",
           "EndPrmText",
           "",
           "PrmText  = 2",
           "Text(0)  = \"clock up\"",
           "Text(1)  = \"clock down\"",
           "EndPrmText",
           "",
           "PrmText  = 3",
           "Text(1)  = \"10\"",
           "Text(2)  = \"20\"",
           "Text(3)  = \"30\"",
           "Text(4)  = \"40\"",
           "Text(5)  = \"50\"",
           "EndPrmText",
           "",
           ""});

  out.Banner(QStringLiteral("Ext-User-Prm-Data-Def-List"), 86);
  out.Add({"",
           "ExtUserPrmData=1 \"[SlotNumber]\"",
           "Unsigned8 0 0-32",
           "EndExtUserPrmData",
           "",
           "ExtUserPrmData=2 \"Diagnostic Alarm\"",
           "Bit(0) 0 0-1",
           "Prm_Text_Ref=1",
           "EndExtUserPrmData",
           "",
           "ExtUserPrmData=3 \"Process Alarm\"",
           "Bit(1) 0 0-1",
           "Prm_Text_Ref=1",
           "EndExtUserPrmData",
           "",
           "ExtUserPrmData=4 \"Counter mode\"",
           "Unsigned8 0 0-1",
           "Prm_Text_Ref=2",
           "EndExtUserPrmData",
           "",
           "ExtUserPrmData=5 \"Counter timebase (ms)\"",
           "Unsigned8 1 1-5",
           "Prm_Text_Ref=3",
           "EndExtUserPrmData",
           "",
           "ExtUserPrmData=6 \"Counter high-limit\"",
           "Unsigned16 65535 0-65535",
           "EndExtUserPrmData",
           "",
           "ExtUserPrmData=7 \"Counter low-limit\"",
           "Unsigned16 0 0-65535",
           "EndExtUserPrmData",
           "",
           ""});

  out.Banner(QStringLiteral("General DP Keywords"), 86);
  out.Add({"", "GSD_Revision = 5", "Vendor_Name = \"Kelvra\"", "Model_Name = \"HD58232\"", "Revision = \"1.00\"",
           "Ident_Number = 0xC7D5", "Protocol_Ident = 0", "Station_Type = 0", "FMS_supp = 0",
           "Hardware_Release = \"V1.00\"", "Software_Release = \"V1.00\"", "Redundancy = 0", "Repeater_Ctrl_Sig = 2",
           "24V_Pins = 0", "", ""});

  out.Banner(QStringLiteral("Supported baudrates"), 79);
  out.Add({"",
           "9.6_supp = 1",
           "19.2_supp = 1",
           "45.45_supp = 1",
           "93.75_supp = 1",
           "187.5_supp = 1",
           "500_supp = 1",
           "1.5M_supp = 1",
           "3M_supp = 1",
           "6M_supp = 1",
           "12M_supp = 1",
           "",
           "MaxTsdr_9.6=15",
           "MaxTsdr_19.2=15",
           "MaxTsdr_45.45=15",
           "MaxTsdr_93.75=15",
           "MaxTsdr_187.5=15",
           "MaxTsdr_500=15",
           "MaxTsdr_1.5M=20",
           "MaxTsdr_3M=35",
           "MaxTsdr_6M=50",
           "MaxTsdr_12M=95",
           "",
           ""});
}

void Add_Slave_Values(Lines& out, const GSD_Modules& m) {
  out.Banner(QStringLiteral("Slave specific values"), 79);
  out.Add({"", "OrderNumber=\"HD58232\"", "Slave_Family = 9@Kelvra@HD58232", "Implementation_Type = \"VPC3+\"",
           "Info_Text=\"Kelvra: Gateway M-Bus to PROFIBUS Slave\"", "Bitmap_Device = \"DPV0_1N\"",
           "Bitmap_SF=\"DPV0_1S\"", "", "Freeze_Mode_supp=1", "Sync_Mode_supp=1", "Fail_Safe=1", "Auto_Baud_supp=1",
           "Set_Slave_Add_supp=0", "", "Min_Slave_Intervall=6", "", "Modular_Station=1"});
  out.Add(QStringLiteral("Max_Module=%1").arg(m.Input_Modules + m.Output_Modules));
  out.Add({"Modul_Offset=1"});
  out.Add(QStringLiteral("Max_Input_Len=%1").arg(m.Input_Length));
  out.Add(QStringLiteral("Max_Output_Len=%1").arg(m.Output_Length));
  out.Add(QStringLiteral("Max_Data_Len=%1").arg(m.Input_Length + m.Output_Length));
  out.Add({"Max_Diag_Data_Len=18", "", "WD_Base_1ms_supp = 1", "Publisher_supp = 1", ""});

  out.Banner(QStringLiteral("User-Prm-Data"), 79);
  out.Add({"", "Max_User_Prm_Data_Len = 12", "Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00", ""});

  out.Banner(QStringLiteral("Modulstatus"), 79);
  out.Add({"", "Unit_Diag_Area = 24 - 25", "Value(1)= \"Slot 1: Module error\"", "Value(2)= \"Slot 1: Wrong module\"",
           "Value(3)= \"Slot 1: No module\"", "Unit_Diag_Area_End", "Unit_Diag_Area = 26 - 27",
           "Value(1)= \"Slot 2: Module error\"", "Value(2)= \"Slot 2: Wrong module\"",
           "Value(3)= \"Slot 2: No module\"", "Unit_Diag_Area_End", "", ""});
}

void Add_Module(Lines& out, const char* kind, int number, const QString& identifier) {
  out.Add(QStringLiteral("Module=\"%1  (PORT%2)    \" %3").arg(QLatin1String(kind)).arg(number).arg(identifier));
  out.Add(QString::number(number));
  out.Add(QStringLiteral("EndModule"));
}

// The special format: head byte, length minus one, no manufacturer data but
// the module number.
QString Block_Identifier(const char* head, int32_t bytes, int number) {
  return QStringLiteral("0x%1,0x%2,0x00,0x%3").arg(QLatin1String(head), Hex2(bytes - 1), Hex2(number));
}

// Full blocks of 64 bytes and a last one with the rest.
int Add_Block_Modules(Lines& out, const char* kind, const char* head, int32_t length, int32_t modules, int number) {
  int32_t rest = length;
  for (int32_t i = 0; i < modules; ++i, ++number) {
    const int32_t bytes = i + 1 < modules ? kBlock : rest;
    Add_Module(out, kind, number, Block_Identifier(head, bytes, number));
    rest -= kBlock;
  }
  return number;
}

}  // namespace

std::optional<GSD_Modules> Read_GSD_Modules(const QString& par_gen_path, const QString& conf_dir) {
  Check_Config_File_Place(par_gen_path);
  Xml_Document doc;
  if (!config_document::Load(doc, par_gen_path)) return std::nullopt;
  const Xml_Node root = doc.Root();
  Check_Par_Gen_Kind(root, 3, par_gen_path);
  Check_Par_Gen_Range(root, QStringLiteral("PROFI_NB_IN"), par_gen_rules::kPROFI_NB_IN, par_gen_path);
  Check_Par_Gen_Range(root, QStringLiteral("PROFI_NB_OUT"), par_gen_rules::kPROFI_NB_OUT, par_gen_path);
  Check_Par_Gen_Range(root, QStringLiteral("Working_mode"), par_gen_rules::kWorking_mode, par_gen_path);
  Check_Par_Gen_Range(root, QStringLiteral("Enable_TX"), par_gen_rules::kEnable_TX, par_gen_path);
  // A missing element stands for the value the settings window shows for it.
  const auto number = [&root](const char* name) {
    const QString element = QLatin1String(name);
    return config_document::Element_Number_Or(root, element, par_gen_rules::Fallback(element));
  };
  GSD_Modules m;
  // A length below zero has no modules and counts as none.
  m.Input_Length = std::max(0, number("PROFI_NB_IN"));
  m.Enable_TX = static_cast<uint8_t>(number("Enable_TX"));
  m.Working_Mode = static_cast<uint8_t>(number("Working_mode"));
  const bool outputs = m.Enable_TX == 1 || m.Working_Mode == 1;
  if (outputs) m.Output_Length = static_cast<uint8_t>(number("PROFI_NB_OUT"));
  m.Per_Variable = number("PROFI_GSD");

  if (m.Per_Variable == 0) {
    m.Input_Modules = Blocks(m.Input_Length);
  } else {
    m.Input_Length = 0;
    // The settings the compile lays the PROFIBUS image out with.
    Add_Network_Modules(file_resolver::Resolve(conf_dir, QStringLiteral("M_Bus.xml")),
                        image_layout::Fieldbus_Rules(3, m.Working_Mode, m.Enable_TX, 1), m);
  }
  // Output modules follow the output length in both modes, with or without M_Bus.xml.
  m.Output_Modules = outputs ? Blocks(m.Output_Length) : 0;
  return m;
}

QString GSD_File_Name(const QString& chosen) {
  const qsizetype at = chosen.toLower().indexOf(QStringLiteral(".gsd"));
  if (at >= 0 && at + 4 == chosen.size()) return chosen;
  return chosen + QStringLiteral(".gsd");
}

QByteArray GSD_Text(const GSD_Modules& m) {
  Lines out;
  Add_Header(out);
  Add_Fixed_Definitions(out);
  Add_Slave_Values(out, m);

  out.Banner(QStringLiteral("Module-Definition-List"), 79);
  out.Empty();
  int number = 1;
  if (m.Per_Variable != 0) {
    for (int32_t size : m.Input_Sizes) {
      const QString identifier =
          size <= kMax_Compact ? QStringLiteral("0x") + Hex2(size + 15) : Block_Identifier("42", size, number);
      Add_Module(out, "DI", number++, identifier);
    }
  } else {
    number = Add_Block_Modules(out, "DI", "42", m.Input_Length, m.Input_Modules, number);
  }
  Add_Block_Modules(out, "DO", "82", m.Output_Length, m.Output_Modules, number);

  out.Empty(3);
  out.Add(QStringLiteral("SlotDefinition"));
  const int32_t slots = m.Input_Modules + m.Output_Modules;
  for (int32_t c = 1; c <= slots; ++c) out.Add(QStringLiteral("Slot(%1) = \"Slot %1\" %1 %1").arg(c));
  out.Add(QStringLiteral("EndSlotDefinition"));
  out.Empty(4);
  return out.Bytes();
}

void Write_GSD_File(const QString& path, const GSD_Modules& modules) { atomic_file::Write(path, GSD_Text(modules)); }
