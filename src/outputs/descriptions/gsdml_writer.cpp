// The GSDML file: an XML declaration naming iso-8859-1, a comment, and the
// ISO15745Profile element with ProfileHeader and ProfileBody (device
// identity, device access point, one module with one input and one output
// data item, value, category and text lists). Each element, end tag or comment
// stands on its own line, indented by one tab per level; every line ends with
// CR LF. Only three values change: the station name (ImplementationType and
// DNS_CompatibleName of the access point) and the two data item lengths.
#include "outputs/descriptions/gsdml_writer.h"

#include <QFileInfo>
#include <QStringList>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "editors/files/m_bus_network_file.h"
#include "editors/par_gen/process_image_layout.h"
#include "outputs/descriptions/description_file_error.h"
#include "outputs/descriptions/par_gen_guard.h"
#include "platform/atomic_file.h"
#include "platform/config_document.h"
#include "platform/file_resolver.h"
#include "platform/xml_document.h"
#include "shell/core/globals.h"
#include "shell/rules/par_gen_fallbacks.h"
#include "shell/rules/par_gen_rules.h"

namespace {

using Attributes = std::vector<std::pair<const char*, QString>>;

// Works on whole code points, so a character that takes two UTF-16 units becomes one reference,
// not two. What it returns holds no character above U+00FF, which Writer::Bytes relies on when it
// converts to Latin-1. Markup characters become entities, so the result can stand between double
// quotes.
QString Escape(const QString& value) {
  QString out;
  for (char32_t c : value.toUcs4()) {
    switch (c) {
      case '&':
        out += QStringLiteral("&amp;");
        break;
      case '<':
        out += QStringLiteral("&lt;");
        break;
      case '>':
        out += QStringLiteral("&gt;");
        break;
      case '"':
        out += QStringLiteral("&quot;");
        break;
      case '\'':
        out += QStringLiteral("&apos;");
        break;
      // A parser turns these into blanks in an attribute unless they are references.
      case '\t':
      case '\n':
      case '\r':
        // The reference is decimal here: a tab gives "&#9;" and a line feed "&#10;".
        out += QStringLiteral("&#%1;").arg(static_cast<uint32_t>(c));
        break;
      default:
        // Tab, line feed and carriage return have their own cases above, so this refuses the
        // remaining controls below 0x20 and the range 0x7F to 0x9F. The message pads to four hex
        // digits: 0x1F reads U+001f.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
          throw Description_File_Error(
              QStringLiteral("The station name holds the control character U+%1, which the GSDML file cannot carry.")
                  .arg(static_cast<uint32_t>(c), 4, 16, QLatin1Char('0')));
        // iso-8859-1 has no byte for these, and toLatin1 would lose them. U+20AC goes out as
        // "&#x20AC;", while U+00E9 takes the other branch and becomes the single byte 0xE9.
        if (c > 0xFF)
          out += QStringLiteral("&#x%1;").arg(QString::number(static_cast<uint32_t>(c), 16).toUpper());
        else
          out += QChar(static_cast<char16_t>(c));
    }
  }
  return out;
}

// Collects the document line by line and keeps the nesting only as a depth, not as a stack of
// names. The caller therefore has to pair each Open with a Close of the same name, innermost
// first. Attribute values are escaped here; element text and comments are written as given.
class Writer {
 public:
  void Line(const QString& text) { lines_ << QString(depth_, '\t') + text; }
  // The start tag is written before the depth grows, so it stands one tab to the left of its
  // children.
  void Open(const char* name, const Attributes& attributes = {}) {
    Line(QLatin1Char('<') + Tag(name, attributes) + QLatin1Char('>'));
    ++depth_;
  }
  // The depth shrinks first, which puts the end tag in the same column as its start tag.
  void Close(const char* name) {
    --depth_;
    Line(QStringLiteral("</%1>").arg(QLatin1String(name)));
  }
  // The element closes itself: the depth stays as it is and no Close may follow.
  void Empty(const char* name, const Attributes& attributes) {
    Line(QLatin1Char('<') + Tag(name, attributes) + QStringLiteral("/>"));
  }
  // The text is not escaped, so it must hold no "&" or "<". Both values go into one arg call,
  // which fills the two "%1" with the name.
  void Text(const char* name, const char* text) {
    Line(QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), QLatin1String(text)));
  }
  // Nothing is escaped, so a comment can show a whole element as plain text. XML forbids "--"
  // inside a comment, so the text must not contain it.
  void Comment(const QString& text) { Line(QStringLiteral("<!--") + text + QStringLiteral("-->")); }
  // The conversion matches the iso-8859-1 named in the XML declaration; the two have to change
  // together. Characters above U+00FF must already be references by now, which Escape does for
  // attribute values.
  QByteArray Bytes() const {
    QString text;
    for (const QString& line : lines_) text += line + QStringLiteral("\r\n");
    return text.toLatin1();
  }

 private:
  // Keeps the attributes in the order given and escapes the values but not the keys. Key and value
  // are filled in by one arg call, so a "%1" inside a station name stays as typed instead of being
  // replaced.
  static QString Tag(const char* name, const Attributes& attributes) {
    QString tag = QLatin1String(name);
    for (const auto& [key, value] : attributes)
      tag += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(key), Escape(value));
    return tag;
  }

  // Lines without their CR LF, already indented; Bytes adds the line ends.
  QStringList lines_;
  // Number of elements open at the moment, which is also the number of leading tabs. It is back at
  // 0 once the root element is closed.
  int depth_ = 0;
};

// Reads each byte as one Latin-1 character, so a literal passed here must not be UTF-8 text beyond
// ASCII: a two-byte character would become two.
QString S(const char* text) { return QString::fromLatin1(text); }

// Takes no parameters, because nothing in the profile header depends on the configuration.
void Add_Header(Writer& w) {
  w.Open("ProfileHeader");
  w.Text("ProfileIdentification", "PROFINET Device Profile");
  w.Text("ProfileRevision", "1.00");
  w.Text("ProfileName", "Device Profile for PROFINET Devices");
  w.Text("ProfileSource", "PROFIBUS Nutzerorganisation e. V. (PNO)");
  w.Text("ProfileClassID", "Device");
  w.Open("ISO15745Reference");
  w.Text("ISO15745Part", "4");
  w.Text("ISO15745Edition", "1");
  w.Text("ProfileTechnology", "GSDML");
  w.Close("ISO15745Reference");
  w.Close("ProfileHeader");
}

// Writes the access point with its subslots, the module it accepts and its interface and port
// submodules. Each TextId used here needs an entry in the Texts table of Add_Lists, and the
// subslot numbers appear twice and must agree.
void Add_Access_Point(Writer& w, const GSDML_Parameters& p) {
  w.Open("DeviceAccessPointList");
  // The station name fills two attributes from the same field, so they cannot differ. Both pass
  // through Escape, so a control character in the name ends the whole rendering with an exception
  // here.
  w.Open("DeviceAccessPointItem", {{"PNIO_Version", S("V2.3")},
                                   {"RequiredSchemaVersion", S("V2.25")},
                                   {"ID", S("IDD_1")},
                                   {"PhysicalSlots", S("0..4")},
                                   {"ModuleIdentNumber", S("0x00000001")},
                                   {"MinDeviceInterval", S("64")},
                                   {"ImplementationType", p.Station_Name},
                                   {"DNS_CompatibleName", p.Station_Name},
                                   {"FixedInSlots", S("0")},
                                   {"ObjectUUID_LocalIndex", S("1")},
                                   {"MultipleWriteSupported", S("true")},
                                   {"MaxSupportedRecordSize", S("8192")},
                                   {"ParameterizationSpeedupSupported", S("true")},
                                   {"PowerOnToCommReady", S("350")},
                                   {"DeviceAccessSupported", S("true")},
                                   {"SharedDeviceSupported", S("true")},
                                   {"CheckDeviceID_Allowed", S("false")},
                                   {"NameOfStationNotTransferable", S("true")}});
  w.Open("ModuleInfo");
  w.Empty("Name", {{"TextId", S("IDT_NAME_DAP1")}});
  w.Empty("InfoText", {{"TextId", S("IDT_INFO_DAP1")}});
  w.Empty("VendorName", {{"Value", S("Kelvra")}});
  w.Empty("OrderNumber", {{"Value", S("HD58276-B2")}});
  w.Close("ModuleInfo");
  w.Open("SubslotList");
  w.Empty("SubslotItem", {{"SubslotNumber", S("1")}, {"TextId", S("IDT_SUBSLOT_1")}});
  // The numbers 32768 to 32770 come back below: the first in InterfaceSubmoduleItem, the other two
  // in the port loop. Changing one place alone would separate a subslot's text from its submodule.
  w.Empty("SubslotItem", {{"SubslotNumber", S("32768")}, {"TextId", S("IDT_SUBSLOT_Interface")}});
  w.Empty("SubslotItem", {{"SubslotNumber", S("32769")}, {"TextId", S("IDT_SUBSLOT_Port1")}});
  w.Empty("SubslotItem", {{"SubslotNumber", S("32770")}, {"TextId", S("IDT_SUBSLOT_Port2")}});
  w.Close("SubslotList");
  // MaxDataLength is the sum of the two directions: 1440 + 1440 = 2880.
  w.Empty("IOConfigData",
          {{"MaxInputLength", S("1440")}, {"MaxOutputLength", S("1440")}, {"MaxDataLength", S("2880")}});
  w.Open("UseableModules");
  // The target is the ID of the ModuleItem that Add_Module writes. The module is fixed in slot 1,
  // which lies within the PhysicalSlots range 0..4 given above.
  w.Empty("ModuleItemRef", {{"ModuleItemTarget", S("IDM_1")}, {"FixedInSlots", S("1")}});
  w.Close("UseableModules");
  w.Open("VirtualSubmoduleList");
  w.Open("VirtualSubmoduleItem", {{"ID", S("IDS_V1")}, {"SubmoduleIdentNumber", S("0x00000000")}});
  w.Empty("IOData", {{"IOPS_Length", S("1")}, {"IOCS_Length", S("1")}});
  w.Open("ModuleInfo");
  w.Empty("Name", {{"TextId", S("IDT_NAME_VS1")}});
  w.Empty("InfoText", {{"TextId", S("IDT_INFO_VS1")}});
  w.Close("ModuleInfo");
  w.Close("VirtualSubmoduleItem");
  w.Close("VirtualSubmoduleList");
  w.Open("SystemDefinedSubmoduleList");
  w.Open("InterfaceSubmoduleItem", {{"ID", S("IDS_I")},
                                    {"SubmoduleIdentNumber", S("0x00000001")},
                                    {"SubslotNumber", S("32768")},
                                    {"TextId", S("IDT_NAME_IS")},
                                    {"SupportedRT_Classes", S("RT_CLASS_1")},
                                    {"SupportedProtocols", S("SNMP;LLDP")},
                                    {"SupportedMibs", S("MIB2")}});
  w.Open("ApplicationRelations", {{"NumberOfAR", S("2")}});
  w.Empty("TimingProperties", {{"SendClock", S("32")}, {"ReductionRatio", S("1 2 4 8 16 32 64 128 256 512")}});
  w.Close("ApplicationRelations");
  w.Close("InterfaceSubmoduleItem");
  // Naming std::tuple in the first entry fixes the element type; the plain brace list after it is
  // converted to that type. The two ports differ in ID, subslot and text and share the remaining
  // attributes.
  for (const auto& [id, slot, text] :
       {std::tuple{"IDS_P1", "32769", "IDT_NAME_PS1"}, {"IDS_P2", "32770", "IDT_NAME_PS2"}})
    w.Empty("PortSubmoduleItem", {{"ID", S(id)},
                                  {"SubmoduleIdentNumber", S("0x00000002")},
                                  {"SubslotNumber", S(slot)},
                                  {"TextId", S(text)},
                                  {"MaxPortRxDelay", S("350")},
                                  {"MaxPortTxDelay", S("160")}});
  w.Close("SystemDefinedSubmoduleList");
  w.Comment(S("This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters)."));
  w.Comment(S("<FieldbusIntegrationSlots MaxSupported=\"127\" Range=\"100..9999\"/>"));
  w.Close("DeviceAccessPointItem");
  w.Close("DeviceAccessPointList");
}

// Writes the single module, whose input and output items carry the two configured lengths,
// followed by its one parameter record and the menus that lead to it. The ID IDM_1 of the
// ModuleItem is what the access point refers to.
void Add_Module(Writer& w, const GSDML_Parameters& p) {
  w.Open("ModuleList");
  w.Comment(S("The \"normal\" module carrying the FAP."));
  w.Open("ModuleItem", {{"ID", S("IDM_1")}, {"ModuleIdentNumber", S("0x00000002")}});
  w.Open("ModuleInfo");
  w.Empty("Name", {{"TextId", S("IDT_NAME_M1")}});
  w.Empty("InfoText", {{"TextId", S("IDT_INFO_M1")}});
  w.Empty("OrderNumber", {{"Value", S("12345-0040-M")}});
  w.Close("ModuleInfo");
  w.Open("VirtualSubmoduleList");
  w.Open("VirtualSubmoduleItem", {{"ID", S("IDM_1")}, {"SubmoduleIdentNumber", S("0x00000001")}});
  w.Open("IOData", {{"IOPS_Length", S("1")}, {"IOCS_Length", S("1")}});
  w.Open("Input");
  w.Empty("DataItem",
          {{"DataType", S("OctetString")}, {"Length", QString::number(p.Input_Length)}, {"TextId", S("IDT_Input_1")}});
  w.Close("Input");
  w.Open("Output");
  // Read_GSDML_Parameters does not set Output_Length, so a file written through Write_GSDML_File
  // shows the value the structure starts with.
  w.Empty(
      "DataItem",
      {{"DataType", S("OctetString")}, {"Length", QString::number(p.Output_Length)}, {"TextId", S("IDT_Output_1")}});
  w.Close("Output");
  w.Close("IOData");
  w.Open("RecordDataList");
  // The record's length of 2 has to match the number of bytes in the Const element's Data, here
  // 0x00,0x00.
  w.Open("ParameterRecordDataItem", {{"Index", S("128")}, {"Length", S("2")}});
  w.Empty("Name", {{"TextId", S("IDT_NAME_M1_IDT_REF_channel")}});
  w.Empty("Const", {{"ByteOffset", S("0")}, {"Data", S("0x00,0x00")}});
  // Two bits could hold 0 to 3, but AllowedValues stops at 2, because the value list named by
  // ValueItemTarget has assignments for 0, 1 and 2. The default 2 shows as "Continue operation".
  w.Empty("Ref", {{"TextId", S("IDT_REF_reaction_to_cpu_stop")},
                  {"Visible", S("true")},
                  {"DataType", S("BitArea")},
                  {"ByteOffset", S("0")},
                  {"BitOffset", S("0")},
                  {"BitLength", S("2")},
                  {"DefaultValue", S("2")},
                  {"AllowedValues", S("0..2")},
                  {"ValueItemTarget", S("IDV_reaction_to_cpu_stop")},
                  {"ID", S("IDT_REF_reaction_to_cpu_stop")}});
  w.Open("MenuList");
  // The menus are linked by ID: this entry points to the Base Parameters menu, which in turn
  // points to the parameter by the ID of the Ref above.
  w.Open("MenuItem", {{"ID", S("IDT_NAME_M1_IDT_REF_channel")}});
  w.Empty("Name", {{"TextId", S("IDT_NAME_M1_IDT_REF_channel")}});
  w.Empty("MenuRef", {{"MenuTarget", S("IDT_NAME_M1_Base_Parameters")}});
  w.Close("MenuItem");
  w.Open("MenuItem", {{"ID", S("IDT_NAME_M1_Base_Parameters")}});
  w.Empty("Name", {{"TextId", S("IDT_NAME_M1_Base_Parameters")}});
  w.Empty("ParameterRef", {{"ParameterTarget", S("IDT_REF_reaction_to_cpu_stop")}});
  w.Close("MenuItem");
  w.Close("MenuList");
  w.Close("ParameterRecordDataItem");
  w.Close("RecordDataList");
  w.Open("ModuleInfo");
  w.Empty("Name", {{"TextId", S("IDT_NAME_M1")}});
  w.Empty("InfoText", {{"TextId", S("IDT_INFO_M1")}});
  w.Close("ModuleInfo");
  w.Close("VirtualSubmoduleItem");
  w.Close("VirtualSubmoduleList");
  w.Close("ModuleItem");
  w.Close("ModuleList");
}

// Writes what the earlier sections refer to by ID: the values of the CPU stop parameter, the
// categories and the texts. A TextId added elsewhere needs its entry here too.
void Add_Lists(Writer& w) {
  w.Open("ValueList");
  w.Open("ValueItem", {{"ID", S("IDV_reaction_to_cpu_stop")}});
  w.Open("Assignments");
  // The Content numbers 0 to 2 are the AllowedValues of the Ref in Add_Module; a further choice
  // has to be added in both places.
  w.Empty("Assign", {{"Content", S("0")}, {"TextId", S("IDT_ASSIGN_do_set_substitude_values")}});
  w.Empty("Assign", {{"Content", S("1")}, {"TextId", S("IDT_ASSIGN_do_values_will_hold")}});
  w.Empty("Assign", {{"Content", S("2")}, {"TextId", S("IDT_ASSIGN_do_continue_counting")}});
  w.Close("Assignments");
  w.Close("ValueItem");
  w.Close("ValueList");

  w.Open("CategoryList");
  for (const auto& [id, text, info] :
       {std::tuple{"IDC_DI", "IDT_CATEGORY_DI", "IDT_INFO_DI"}, {"IDC_DO", "IDT_CATEGORY_DO", "IDT_INFO_DO"}}) {
    w.Open("CategoryItem", {{"ID", S(id)}, {"TextId", S(text)}});
    w.Empty("InfoText", {{"TextId", S(info)}});
    w.Close("CategoryItem");
  }
  w.Close("CategoryList");

  // The order counts: entries are written as listed, and the position decides the attribute order
  // of the final three. A new text belongs before the IDT_ASSIGN entries, or one of them would
  // lose its place among the three.
  static constexpr std::pair<const char*, const char*> Texts[] = {
      {"IDT_INFO_Device", "Kelvra Gateways"},
      {"IDT_NAME_DAP1", "ZOzeriza"},
      {"IDT_INFO_DAP1", "Profinet MBUS master Adapter"},
      {"IDT_SUBSLOT_1", "Subslot 1"},
      {"IDT_SUBSLOT_Interface", "Interface"},
      {"IDT_SUBSLOT_Port1", "Port 1"},
      {"IDT_SUBSLOT_Port2", "Port 2"},
      {"IDT_RECORD_NAME_Head", "Parameters of head module"},
      {"IDT_REF_Power", "Percent power"},
      {"IDT_NAME_VS1", "Submodule V1"},
      {"IDT_INFO_VS1", "Description of submodule V1"},
      {"IDT_NAME_IS", "I"},
      {"IDT_NAME_PS1", "P1"},
      {"IDT_NAME_PS2", "P2"},
      {"IDT_NAME_M1", "Module"},
      {"IDT_INFO_M1", "dispositivo MBUS"},
      {"IDT_NAME_FAP", "FAP for MBUS"},
      {"IDT_INFO_FAP", "Description of FAP for MBUS"},
      {"IDT_RECORD_NAME_SlotCluster", "Parameters of the FAP"},
      {"IDT_REF_SlotClusterBegin", "Beginning of slot cluster"},
      {"IDT_NAME_M_PB1", "MBUS master "},
      {"IDT_INFO_M_PB1", "Description of MBUS master"},
      {"IDT_NAME_S_PB1", "Module of a MBUS master"},
      {"IDT_INFO_S_PB1", "Description of module of a MBUS master"},
      {"IDT_PB_Input", "Digital input MBUS master"},
      {"IDT_PB_InputBit0", "Digital input bit MBUS master"},
      {"IDT_NAME_S1", "Submodule 1"},
      {"IDT_INFO_S1", "Description of submodule 1"},
      {"IDT_Input_1", "Input byte"},
      {"IDT_Output_1", "Output word"},
      {"IDT_CATEGORY_DI", "Digital Input"},
      {"IDT_INFO_DI", "Description of digital input"},
      {"IDT_CATEGORY_DO", "Digital output"},
      {"IDT_INFO_DO", "Description of digital output"},
      {"IDT_NAME_M1_IDT_REF_channel", "Canale x"},
      {"IDT_REF_reaction_to_cpu_stop", "Reaction to CPU STOP"},
      {"IDT_NAME_M1_Base_Parameters", "Base Parameters"},
      {"IDT_ASSIGN_do_set_substitude_values", "Output substitute value"},
      {"IDT_ASSIGN_do_values_will_hold", "Keep last value"},
      {"IDT_ASSIGN_do_continue_counting", "Continue operation"},
  };
  // With the 40 entries above, the indexes 37, 38 and 39 take the swapped order. The test adds 3
  // to the index instead of subtracting it from this unsigned count, so a short table could not
  // wrap around.
  constexpr size_t count = std::size(Texts);
  w.Open("ExternalTextList");
  w.Open("PrimaryLanguage");
  for (size_t i = 0; i < count; ++i) {
    const auto& [id, value] = Texts[i];
    // The last three carry Value first, as the template always had them.
    if (i + 3 >= count)
      w.Empty("Text", {{"Value", S(value)}, {"TextId", S(id)}});
    else
      w.Empty("Text", {{"TextId", S(id)}, {"Value", S(value)}});
  }
  w.Close("PrimaryLanguage");
  w.Close("ExternalTextList");
}

}  // namespace

QString GSDML_Fixed_First_Part() { return QStringLiteral("GSDML-V2.31-Kelvra-HD58276"); }

// 5 March 2024 gives "-20240305.xml".
QString GSDML_Fixed_Last_Part(const QDate& date) {
  return QStringLiteral("-") + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".xml");
}

// An empty text passes, since GSDML_File_Name simply leaves the middle part out then. That
// function does not call this check, so a caller has to make it before building the name.
bool Is_Valid_GSDML_User_Part(const QString& user_part) {
  // Refused only as the whole text; "a.b" or "..x" passes.
  if (user_part == QLatin1String(".") || user_part == QLatin1String("..")) return false;
  for (QChar c : user_part) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    if (QStringLiteral("/\\<>:\"|?*").contains(c)) return false;
  }
  return true;
}

// Puts the user part between the fixed parts with exactly one added underscore at most: "Plant"
// and "_Plant" both give "_Plant". A part of blanks alone counts as empty, but blanks around other
// text are kept.
QString GSDML_File_Name(const QString& user_part, const QDate& date) {
  QString middle;
  if (!user_part.trimmed().isEmpty())
    middle = user_part.startsWith(QLatin1Char('_')) ? user_part : QStringLiteral("_") + user_part;
  return GSDML_Fixed_First_Part() + middle + GSDML_Fixed_Last_Part(date);
}

namespace {

// With "Auto Calculation of Bytes Used" the input is what the compiled image
// places (the compile writes that count into the device's record too); a
// stored count is only as fresh as the last click on the box.
std::optional<int32_t> Automatic_Count(const Xml_Node& root, const QString& par_gen_path) {
  // An empty result means that the stored count stays in force; a network that cannot be counted
  // throws instead, so the caller does not fall back to the stored number in that case.
  Byte_Budget settings;
  settings.Working_Mode = config_document::Element_Number_Or(root, QStringLiteral("Working_mode"), 0);
  if (!par_gen_rules::Automatic_Profinet_Count(
          config_document::Element_Flag(root, QStringLiteral("PROFINET_AUTO_CALC_BYTE")), settings.Working_Mode))
    return std::nullopt;
  // Only the low byte counts: 1 and 257 (0x101) both mean present, 256 (0x100) does not.
  settings.Wired_Port =
      (config_document::Element_Number_Or(root, QStringLiteral("Sel_Dev_MBus_Present"), 0) & 0xFF) == 1;
  // The network file is looked for in the folder of the given ParGen.xml, so the two belong to the
  // same configuration.
  const QString m_bus_path =
      file_resolver::Resolve(QFileInfo(par_gen_path).absolutePath(), QStringLiteral("M_Bus.xml"));
  Check_Config_File_Place(m_bus_path);
  // The 5 is the same number that goes to Network_Layout below and to Check_Par_Gen_Kind in
  // Read_GSDML_Parameters; the three have to agree.
  const M_Bus_Network_Load network = Read_M_Bus_Network(m_bus_path, 5);
  // A network read only in part would give a count that is too small, so the error is raised
  // before anything is laid out.
  if (!network.Complete()) throw Description_File_Error(m_bus_path + QStringLiteral(": ") + network.error);
  if (const std::optional<QString> refused = Refused_Enable_Text(network.nodes))
    throw Description_File_Error(m_bus_path + QStringLiteral(", ") + *refused);
  const int32_t count = Network_Layout(network.nodes, settings, 5).Bytes_Used();
  // The range check in Read_GSDML_Parameters sees the stored number, not this one, so the computed
  // count is held against the same limits here.
  if (!par_gen_rules::kPROFINET_NB_OUT.Holds(count))
    throw Description_File_Error(QStringLiteral("%1: the network's image needs %2 bytes; PROFINET carries %3 to %4 "
                                                "(\"%5\").")
                                     .arg(m_bus_path)
                                     .arg(count)
                                     .arg(par_gen_rules::kPROFINET_NB_OUT.lo)
                                     .arg(par_gen_rules::kPROFINET_NB_OUT.hi)
                                     .arg(Lang(1409)));
  return count;
}

}  // namespace

// Checks come before the values they guard: the file's place, its kind, the range, then the name.
// When Load returns false, the length keeps the structure's initial value and only the station
// name is filled in, from the fallback.
GSDML_Parameters Read_GSDML_Parameters(const QString& par_gen_path) {
  GSDML_Parameters p;
  Check_Config_File_Place(par_gen_path);
  Xml_Document doc;
  if (config_document::Load(doc, par_gen_path)) {
    const Xml_Node root = doc.Root();
    Check_Par_Gen_Kind(root, 5, par_gen_path);
    // With "Auto Calculation of Bytes Used" the number is no typed one: the
    // refusal says where it comes from.
    const QString counted =
        config_document::Element_Flag(root, QStringLiteral("PROFINET_AUTO_CALC_BYTE"))
            ? QStringLiteral(" It is the automatic byte count of the M-Bus network (\"%1\").").arg(Lang(1409))
            : QString();
    // Runs on the stored number even when the automatic count replaces it a few lines further
    // down, which is why the message may need the extra sentence.
    Check_Par_Gen_Range(root, QStringLiteral("PROFINET_NB_OUT"), par_gen_rules::kPROFINET_NB_OUT, par_gen_path,
                        counted);
    // A missing element stands for the value the settings window shows for it.
    const QString length = QStringLiteral("PROFINET_NB_OUT"), name = QStringLiteral("PROFINET_NAME_STA");
    // The stored or fallback length goes in first; the next statement overwrites it when the
    // automatic count applies.
    p.Input_Length = config_document::Element_Number_Or(root, length, par_gen_rules::Fallback(length));
    if (const std::optional<int32_t> image = Automatic_Count(root, par_gen_path)) p.Input_Length = *image;
    // Declared as the device's record holds it, or not at all.
    Check_Station_Name(root, par_gen_path);
    p.Station_Name = par_gen_rules::Station_Name(config_document::Element_Text(root, name));
  }
  // Without ParGen.xml there is no name at all; the device's record holds none either.
  if (p.Station_Name.trimmed().isEmpty()) p.Station_Name = par_gen_rules::Station_Name(QString());
  return p;
}

// Builds the whole document in memory from the parameters alone and touches no file. The order of
// calls is the order of the elements, and the calls in between have to leave the depth as they
// found it. Throws Description_File_Error when Escape refuses the station name.
QByteArray GSDML_Text(const GSDML_Parameters& p) {
  Writer w;
  // Written with Line because a declaration has no end tag and must not indent what follows. XML
  // requires it at the very start of the document.
  w.Line(S("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
  w.Comment(S("A fieldbus integration example."));
  // Used twice: as the default namespace and as the first half of schemaLocation, which pairs a
  // namespace with a schema path, separated by a blank.
  const QString ns = QStringLiteral("http://www.profibus.com/GSDML/2003/11/DeviceProfile");
  w.Open("ISO15745Profile", {{"xmlns", ns},
                             {"xmlns:xsi", S("http://www.w3.org/2001/XMLSchema-instance")},
                             {"xsi:schemaLocation", ns + QStringLiteral(" ..\\xsd\\GSDML-DeviceProfile-v2.31.xsd")}});
  Add_Header(w);
  w.Open("ProfileBody");
  w.Open("DeviceIdentity", {{"VendorID", S("0x3A2C")}, {"DeviceID", S("0x00E4")}});
  w.Empty("InfoText", {{"TextId", S("IDT_INFO_Device")}});
  w.Empty("VendorName", {{"Value", S("Kelvra")}});
  w.Close("DeviceIdentity");
  w.Open("DeviceFunction");
  w.Empty("Family", {{"MainFamily", S("Gateway")}, {"ProductFamily", S("HD58276")}});
  w.Close("DeviceFunction");
  w.Open("ApplicationProcess");
  Add_Access_Point(w, p);
  Add_Module(w, p);
  Add_Lists(w);
  w.Close("ApplicationProcess");
  w.Close("ProfileBody");
  w.Close("ISO15745Profile");
  return w.Bytes();
}

// The parameters are read and the text is finished before atomic_file::Write is entered, so an
// exception from either step leaves an existing file at the path untouched.
void Write_GSDML_File(const QString& path, const QString& par_gen_path) {
  atomic_file::Write(path, GSDML_Text(Read_GSDML_Parameters(par_gen_path)));
}

// Takes the ParGen.xml of the global path.
void Write_GSDML_File(const QString& path) { Write_GSDML_File(path, Path_ParGen_XML); }
