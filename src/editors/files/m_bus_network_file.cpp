// M_Bus.xml: the M-Bus network of a configuration.
//
// Editor dialect (written here): root `M-Bus_Network`, then the comment
// "SW_VERSION = x.yyy" beside it. Each node is a `Nodo` element with, in this
// order: Enable_Node ("1"/"0") ID_Primary ID_Secondary Descrizione
// Send_SND_NKE Reset_App Node_State Ident_Num BCDtoINT_IN Swap_IN Node_ID_Type
// Var_List_Type Cut_After, and for device types 4 and 5 then MBus_Type
// wMBus_ManID wMBus_Add wMBus_Ver wMBus_DevType wMBus_En_Key
// wMBus_Key_1..wMBus_Key_16 wMBus_RSSI. Each variable is a `Variabile` child
// with: Enable Desc Type Fun_Field Dim Unit Scale StoNumber Tariff VIFE
// BCDtoINT SWAP VIF_ASCII Length TP_Mod_Regs ForceInteger32 Position.
// Numbers are decimal (StoNumber unsigned), flags "1"/"0", texts as stored.
//
// Scan dialect (written by the scan): no comment; nodes carry Node_Enable in
// place of Enable_Node and, for the scan device code 10, a legacy `ID`;
// variables carry ModReg and ModScale, which nobody reads.
//
// Reading: every child of the root, whatever its name or kind, is a node, and
// every child of a node a variable; attributes are found by name. Numbers
// follow the number entry; 8-bit fields keep the low byte of the number read.
// A value the rules refuse, one the node's or variable's kind neither shows nor
// uses, a check box's text other than "0" and "1", and a number spelt
// otherwise than the writer spells it (" 1", "0x1") are written back as the
// file held them (Refused, Unshown, Kept_Texts).
#include "editors/files/m_bus_network_file.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "editors/files/special_config_file.h"
#include "editors/files/writable_text.h"
#include "platform/config_document.h"
#include "platform/number_entry.h"
#include "platform/xml_document.h"
#include "shell/core/device_profile.h"
#include "shell/rules/m_bus_file_rules.h"

namespace {

using config_document::Attribute_Number_Or;

QString Name(const char* text) { return QLatin1String(text); }

uint8_t Low_Byte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }

uint8_t Byte_Or(const Xml_Node& e, const char* name, int32_t fallback) {
  return Low_Byte(Attribute_Number_Or(e, Name(name), fallback));
}

QString Text_Or_Empty(const Xml_Node& e, const char* name) { return e.Find_Attribute(Name(name)).value_or(QString()); }

QString Key_Name(int index) { return QStringLiteral("wMBus_Key_%1").arg(index + 1); }

bool Is_Wireless(int type) { return type == 4 || type == 5; }

// An element's attributes in their written order, each with its text.
using Attributes = std::vector<std::pair<QString, QString>>;

std::optional<QString> Attribute_Of(const Attributes& attributes, const QString& name) {
  for (const auto& [key, text] : attributes)
    if (key == name) return text;
  return std::nullopt;
}

Attributes Node_Attributes(const TNodo& n, int type);

bool Is_Wireless_Node(const TNodo& n, int type) { return Is_Wireless(type) && n.MBus_Type != 1; }

// The attributes the window's page for this kind of node does not show, and
// its enable box, which it shows checked for any text but "0" and writes as
// "0" or "1": the PROFIBUS image compiles a node marked "2", the others do not.
QStringList Unshown_Attributes(const TNodo& n, int type) {
  if (Is_Wireless_Node(n, type))
    return {Name("Enable_Node"),  Name("ID_Primary"), Name("ID_Secondary"), Name("Node_ID_Type"),
            Name("Send_SND_NKE"), Name("Reset_App"),  Name("Cut_After")};
  if (Is_Wireless(type)) return {Name("Enable_Node"), Name("wMBus_En_Key"), Name("wMBus_RSSI")};
  return {Name("Enable_Node")};
}

// A number the file spells otherwise than the writer (" 1", "01", "+1",
// "0x1") for the same value: written back as the file holds it while the field
// keeps that value, so that saving changes no byte the user did not.
bool Spells(const QString& text, const std::optional<QString>& written) {
  int64_t value = 0;
  return written && text != *written && Try_Read_Number64(text, value) && QString::number(value) == *written;
}

// The file's text of each unshown value the writer would not write back as it
// stands, and of each number it spells otherwise.
std::vector<m_bus_file_rules::Refusal> Unshown_Texts(const Xml_Node& e, const TNodo& n, int type) {
  const Attributes written = Node_Attributes(n, type);
  std::vector<m_bus_file_rules::Refusal> kept;
  // A legacy ID gives the ID it stands for, and the writer puts its text in that place.
  const bool legacy_id = m_bus_file_rules::Legacy_ID(e).has_value();
  const QString legacy_place = Name(n.Node_ID_Type == 0 ? "ID_Primary" : "ID_Secondary");
  const QStringList unshown = Unshown_Attributes(n, type);
  for (const auto& [name, written_text] : written) {
    const bool in_place = legacy_id && name == legacy_place;
    const std::optional<QString> text = e.Find_Attribute(in_place ? Name("ID") : name);
    if (!text || *text == written_text) continue;
    if (unshown.contains(name) || Spells(*text, written_text)) kept.push_back({name, *text, {}});
  }
  return kept;
}

Attributes Variable_Attributes(const TVariabile& v);

// The attributes the Variables page leaves unused for this kind of variable.
QStringList Unused_Attributes(const TVariabile& v) {
  QStringList unused;
  if (v.Dimension != m_bus_rules::kVariable_Length) unused << Name("Length");
  if (v.Type_Of_Data != m_bus_rules::kVIF_In_ASCII) unused << Name("VIF_ASCII");
  return unused;
}

// The variable's check boxes: the page shows "1" checked and writes "0" or "1".
const QStringList& Box_Attributes() {
  static const QStringList kBoxes{Name("Enable"), Name("Scale"),       Name("BCDtoINT"),
                                  Name("SWAP"),   Name("TP_Mod_Regs"), Name("ForceInteger32")};
  return kBoxes;
}

std::vector<m_bus_file_rules::Refusal> Kept_Texts(const Xml_Node& e, const TVariabile& v) {
  const Attributes written = Variable_Attributes(v);
  const QStringList unused_or_box = Unused_Attributes(v) + Box_Attributes();
  std::vector<m_bus_file_rules::Refusal> kept;
  for (const auto& [name, written_text] : written) {
    const std::optional<QString> text = e.Find_Attribute(name);
    if (!text || *text == written_text) continue;
    if (unused_or_box.contains(name) || Spells(*text, written_text)) kept.push_back({name, *text, {}});
  }
  return kept;
}

// Fills the node's own fields; throws Config_Value_Error without Descrizione.
TNodo Read_Node(const Xml_Node& e, int type) {
  TNodo n;
  n.Enable = Is_Node_Enabled(e);
  n.Description = config_document::Required_Attribute(e, Name("Descrizione"));
  n.Node_ID_Type = Byte_Or(e, "Node_ID_Type", 0);
  n.Node_ID_Primary = Attribute_Number_Or(e, Name("ID_Primary"), 1);
  n.Node_ID_Secondary = Attribute_Number_Or(e, Name("ID_Secondary"), 1);
  const std::optional<QString> secondary = e.Find_Attribute(Name("ID_Secondary"));
  if (secondary && !config_document::Attribute_Number(e, Name("ID_Secondary"))) n.ID_Secondary_Unread = *secondary;
  // Older files hold one `ID` whose meaning follows the node's ID type: it
  // gives the ID the node is addressed by; the other ID is its own
  // attribute's, 1 when the file has none. Beside both IDs it is not read.
  if (const std::optional<int32_t> id = m_bus_file_rules::Legacy_ID(e)) {
    if (n.Node_ID_Type == 0) {
      n.Node_ID_Primary = *id;
    } else {
      n.Node_ID_Secondary = *id;
      n.ID_Secondary_Unread.clear();
    }
  }
  n.Send_SNK = Byte_Or(e, "Send_SND_NKE", 0);
  n.Reset_App = Byte_Or(e, "Reset_App", 0);
  n.Node_State = Byte_Or(e, "Node_State", 0);
  n.Ident_Num = Byte_Or(e, "Ident_Num", 0);
  n.BCDtoINT_IN = Byte_Or(e, "BCDtoINT_IN", 0);
  n.Swap_Ident = Attribute_Number_Or(e, Name("Swap_IN"), 0);
  n.Var_List_Type = Byte_Or(e, "Var_List_Type", 0);
  // Without a frame count the gateway reads all 250 frames (the compile's
  // fallback): the list shows its last entry, and OK keeps that meaning.
  n.Cut_After = Byte_Or(e, "Cut_After", m_bus_rules::kCut_After_Count - 1);
  n.MBus_Type = 1;
  if (Is_Wireless(type)) {
    n.MBus_Type = Byte_Or(e, "MBus_Type", 1);
    n.wMBus_ManID = Text_Or_Empty(e, "wMBus_ManID");
    n.wMBus_Add = Text_Or_Empty(e, "wMBus_Add");
    n.wMBus_Ver = Text_Or_Empty(e, "wMBus_Ver");
    n.wMBus_DevType = Text_Or_Empty(e, "wMBus_DevType");
    n.wMBus_En_Key = Byte_Or(e, "wMBus_En_Key", 0);
    for (int i = 0; i < 16; ++i) n.wMBus_Key[i] = e.Find_Attribute(Key_Name(i)).value_or(QString());
    n.RSSI = Byte_Or(e, "wMBus_RSSI", 0);
  }
  n.Refused = m_bus_file_rules::Is_Wireless(e, type) ? m_bus_file_rules::Wireless_Node_Refusals(e)
                                                     : m_bus_file_rules::Wired_Node_Refusals(e);
  // A node whose kind this model cannot take is named with the refused values
  // and keeps the file's text: its MBus_Type, and in a wired-only model every
  // wireless attribute.
  if (const std::optional<m_bus_file_rules::Refusal> kind = m_bus_file_rules::Kind_Refusal(e, type)) {
    n.Refused.insert(n.Refused.begin(), *kind);
    if (!Is_Wireless(type))
      for (pugi::xml_attribute a = e.Raw().first_attribute(); a; a = a.next_attribute()) {
        const QString name = QString::fromUtf8(a.name());
        // An attribute given twice counts once, as the readers take it: the first.
        const bool kept = std::any_of(n.Foreign_Wireless.begin(), n.Foreign_Wireless.end(),
                                      [&name](const auto& attribute) { return attribute.first == name; });
        if (!kept && (name == QLatin1String("MBus_Type") || name.startsWith(QLatin1String("wMBus_"))))
          n.Foreign_Wireless.emplace_back(name, QString::fromUtf8(a.value()));
      }
  }
  // The writer puts a legacy ID in the place of the ID it stands for.
  for (m_bus_file_rules::Refusal& r : n.Refused)
    if (r.attribute == Name("ID")) r.attribute = Name(n.Node_ID_Type == 0 ? "ID_Primary" : "ID_Secondary");
  n.Unshown = Unshown_Texts(e, n, type);
  return n;
}

// Throws Config_Value_Error without Desc, or when Type, Fun_Field or Dim is
// missing or not a number.
TVariabile Read_Variable(const Xml_Node& e) {
  TVariabile v;
  v.Enable = config_document::Attribute_Flag(e, Name("Enable"));
  v.Description = config_document::Required_Attribute(e, Name("Desc"));
  v.Type_Of_Data = config_document::Required_Attribute_Number(e, Name("Type"));
  v.Function_Field = config_document::Required_Attribute_Number(e, Name("Fun_Field"));
  v.Dimension = config_document::Required_Attribute_Number(e, Name("Dim"));
  v.Unita = Attribute_Number_Or(e, Name("Unit"), 0);
  v.Scale = config_document::Attribute_Flag(e, Name("Scale"));
  int64_t storage = 0;
  if (const std::optional<QString> text = e.Find_Attribute(Name("StoNumber"));
      text && Try_Read_Number64(*text, storage))
    v.Storage_Number = static_cast<uint32_t>(static_cast<uint64_t>(storage) & 0xFFFFFFFFu);
  v.Tariff = Attribute_Number_Or(e, Name("Tariff"), 0);
  v.VIFE = Byte_Or(e, "VIFE", 0);
  v.BCDtoINT = config_document::Attribute_Flag(e, Name("BCDtoINT"));
  v.SWAP = Byte_Or(e, "SWAP", 0);
  v.Length = Attribute_Number_Or(e, Name("Length"), 0);
  v.VIF_ASCII = Text_Or_Empty(e, "VIF_ASCII");
  v.TP_Mod_Regs = config_document::Attribute_Flag(e, Name("TP_Mod_Regs"));
  v.Position = Byte_Or(e, "Position", 1);
  v.ForceInteger32 = config_document::Attribute_Flag(e, Name("ForceInteger32"));
  v.Refused = m_bus_file_rules::Variable_Refusals(e);
  v.Kept_Texts = Kept_Texts(e, v);
  return v;
}

QString Flag_Text(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

Attributes Node_Attributes(const TNodo& n, int type) {
  Attributes a{
      {Name("Enable_Node"), Flag_Text(n.Enable)},
      {Name("ID_Primary"), QString::number(n.Node_ID_Primary)},
      {Name("ID_Secondary"),
       n.ID_Secondary_Unread.isEmpty() ? QString::number(n.Node_ID_Secondary) : n.ID_Secondary_Unread},
      {Name("Descrizione"), n.Description},
      {Name("Send_SND_NKE"), QString::number(n.Send_SNK)},
      {Name("Reset_App"), QString::number(n.Reset_App)},
      {Name("Node_State"), QString::number(n.Node_State)},
      {Name("Ident_Num"), QString::number(n.Ident_Num)},
      {Name("BCDtoINT_IN"), QString::number(n.BCDtoINT_IN)},
      {Name("Swap_IN"), QString::number(n.Swap_Ident)},
      {Name("Node_ID_Type"), QString::number(n.Node_ID_Type)},
      {Name("Var_List_Type"), QString::number(n.Var_List_Type)},
      {Name("Cut_After"), QString::number(n.Cut_After)},
  };
  if (Is_Wireless(type)) {
    a.emplace_back(Name("MBus_Type"), QString::number(n.MBus_Type));
    a.emplace_back(Name("wMBus_ManID"), n.wMBus_ManID);
    a.emplace_back(Name("wMBus_Add"), n.wMBus_Add);
    a.emplace_back(Name("wMBus_Ver"), n.wMBus_Ver);
    a.emplace_back(Name("wMBus_DevType"), n.wMBus_DevType);
    a.emplace_back(Name("wMBus_En_Key"), QString::number(n.wMBus_En_Key));
    for (int i = 0; i < 16; ++i) a.emplace_back(Key_Name(i), n.wMBus_Key[i]);
    a.emplace_back(Name("wMBus_RSSI"), QString::number(n.RSSI));
  }
  return a;
}

Attributes Variable_Attributes(const TVariabile& v) {
  return {
      {Name("Enable"), Flag_Text(v.Enable)},
      {Name("Desc"), v.Description},
      {Name("Type"), QString::number(v.Type_Of_Data)},
      {Name("Fun_Field"), QString::number(v.Function_Field)},
      {Name("Dim"), QString::number(v.Dimension)},
      {Name("Unit"), QString::number(v.Unita)},
      {Name("Scale"), Flag_Text(v.Scale)},
      {Name("StoNumber"), QString::number(v.Storage_Number)},
      {Name("Tariff"), QString::number(v.Tariff)},
      {Name("VIFE"), QString::number(v.VIFE)},
      {Name("BCDtoINT"), Flag_Text(v.BCDtoINT)},
      {Name("SWAP"), QString::number(v.SWAP)},
      {Name("VIF_ASCII"), v.VIF_ASCII},
      {Name("Length"), QString::number(v.Length)},
      {Name("TP_Mod_Regs"), Flag_Text(v.TP_Mod_Regs)},
      {Name("ForceInteger32"), Flag_Text(v.ForceInteger32)},
      {Name("Position"), QString::number(v.Position)},
  };
}

bool Is_Refused(const std::vector<m_bus_file_rules::Refusal>& refused, const QString& attribute) {
  return std::any_of(refused.begin(), refused.end(),
                     [&](const m_bus_file_rules::Refusal& r) { return r.attribute == attribute; });
}

// A wireless meter's identity or key byte that is empty and not refused was
// absent from the file (the window takes no empty one): it stays absent, since
// the rules refuse an empty text but leave an absent one its fallback.
void Drop_Absent_Wireless_Texts(Attributes& attributes, const std::vector<m_bus_file_rules::Refusal>& refused) {
  int32_t mbus_type = 1;
  if (!Try_Read_Number(Attribute_Of(attributes, Name("MBus_Type")).value_or(QString()), mbus_type) || mbus_type == 1)
    return;
  std::erase_if(attributes, [&](const std::pair<QString, QString>& a) {
    const bool identity = a.first.startsWith(QLatin1String("wMBus_")) && a.first != QLatin1String("wMBus_En_Key") &&
                          a.first != QLatin1String("wMBus_RSSI");
    return identity && a.second.isEmpty() && !Is_Refused(refused, a.first);
  });
}

// The file's own text of each refused value in place of the field's number.
void Write_Attributes(Xml_Node e, Attributes attributes, const std::vector<m_bus_file_rules::Refusal>& refused) {
  for (const m_bus_file_rules::Refusal& r : refused)
    for (auto& [name, text] : attributes) {
      // The scan's Node_Enable, refused, goes back under its own name in the
      // place of Enable_Node: read again, it is the same value in the same words.
      if (r.attribute == Name("Node_Enable") && name == Name("Enable_Node")) name = r.attribute;
      if (name == r.attribute) text = r.text;
    }
  Drop_Absent_Wireless_Texts(attributes, refused);
  for (const auto& [name, text] : attributes) e.Set_Attribute(name, text);
}

// The attributes chosen from a list or a check box. The typed fields show the
// file's text itself (Entry_Of_Node, Entry_Of_Variable), which the page's
// button refuses: once applied they hold what the user typed.
bool Is_Chosen(const QString& attribute) {
  static const QStringList kChosen{
      QStringLiteral("Send_SND_NKE"), QStringLiteral("Reset_App"),     QStringLiteral("Node_State"),
      QStringLiteral("Ident_Num"),    QStringLiteral("BCDtoINT_IN"),   QStringLiteral("Swap_IN"),
      QStringLiteral("Node_ID_Type"), QStringLiteral("Var_List_Type"), QStringLiteral("Cut_After"),
      QStringLiteral("MBus_Type"),    QStringLiteral("wMBus_En_Key"),  QStringLiteral("wMBus_RSSI"),
      QStringLiteral("Type"),         QStringLiteral("Fun_Field"),     QStringLiteral("Dim"),
      QStringLiteral("Unit"),         QStringLiteral("VIFE"),          QStringLiteral("SWAP")};
  return kChosen.contains(attribute);
}

std::vector<m_bus_file_rules::Refusal> Unchanged(const std::vector<m_bus_file_rules::Refusal>& refused,
                                                 const Attributes& before, const Attributes& after) {
  std::vector<m_bus_file_rules::Refusal> kept;
  for (const m_bus_file_rules::Refusal& r : refused)
    if (Is_Chosen(r.attribute) && Attribute_Of(before, r.attribute) == Attribute_Of(after, r.attribute))
      kept.push_back(r);
  return kept;
}

void Build(Xml_Document& doc, const std::vector<TNodo>& nodes, int type) {
  Xml_Node root = config_document::Begin(doc, QStringLiteral("M-Bus_Network"), SW_Version_Comment(type));
  for (const TNodo& node : nodes) {
    Xml_Node e = root.Add_Child(QStringLiteral("Nodo"));
    std::vector<m_bus_file_rules::Refusal> kept = node.Refused;
    kept.insert(kept.end(), node.Unshown.begin(), node.Unshown.end());
    Write_Attributes(e, Node_Attributes(node, type), kept);
    for (const auto& [name, text] : node.Foreign_Wireless)
      if (!e.Find_Attribute(name)) e.Set_Attribute(name, text);
    for (const TVariabile& variable : node.Var_List) {
      std::vector<m_bus_file_rules::Refusal> kept_variable = variable.Refused;
      kept_variable.insert(kept_variable.end(), variable.Kept_Texts.begin(), variable.Kept_Texts.end());
      Write_Attributes(e.Add_Child(QStringLiteral("Variabile")), Variable_Attributes(variable), kept_variable);
    }
  }
}

}  // namespace

void Keep_Refused_Values(const TNodo& shown, const std::vector<m_bus_file_rules::Refusal>& refused, TNodo& after,
                         int type) {
  const Attributes before = Node_Attributes(shown, type);
  const Attributes now = Node_Attributes(after, type);
  after.Refused = Unchanged(refused, before, now);
  after.Unshown.clear();
  if (Is_Wireless_Node(shown, type) != Is_Wireless_Node(after, type)) return;
  for (const m_bus_file_rules::Refusal& r : shown.Unshown)
    if (Attribute_Of(before, r.attribute) == Attribute_Of(now, r.attribute)) after.Unshown.push_back(r);
}

void Keep_Refused_Values(const TVariabile& shown, const std::vector<m_bus_file_rules::Refusal>& refused,
                         TVariabile& after) {
  const Attributes before = Variable_Attributes(shown);
  const Attributes now = Variable_Attributes(after);
  after.Refused = Unchanged(refused, before, now);
  after.Kept_Texts.clear();
  const QStringList kept = Unused_Attributes(after) + Box_Attributes();
  for (const m_bus_file_rules::Refusal& r : shown.Kept_Texts) {
    const std::optional<QString> was = Attribute_Of(before, r.attribute);
    if ((kept.contains(r.attribute) || Spells(r.text, was)) && was == Attribute_Of(now, r.attribute))
      after.Kept_Texts.push_back(r);
  }
}

std::optional<QString> Refused_Text(const std::vector<m_bus_file_rules::Refusal>& refused, const QString& attribute) {
  for (const m_bus_file_rules::Refusal& r : refused)
    if (r.attribute == attribute) return r.text;
  return std::nullopt;
}

std::optional<QString> Refused_Enable_Text(const std::vector<TNodo>& nodes) {
  for (size_t n = 0; n < nodes.size(); ++n)
    for (const m_bus_file_rules::Refusal& r : nodes[n].Refused)
      if (r.attribute == Name("Enable_Node") || r.attribute == Name("Node_Enable"))
        return QStringLiteral("node %1: %2").arg(n + 1).arg(r.Text());
  return std::nullopt;
}

bool Is_Node_Enabled(const Xml_Node& nodo) {
  if (const std::optional<QString> enable = nodo.Find_Attribute(QStringLiteral("Enable_Node")))
    return *enable != QLatin1String("0");
  return nodo.Find_Attribute(QStringLiteral("Node_Enable")) != QStringLiteral("0");
}

M_Bus_Network_Load Read_M_Bus_Network(const Xml_Document& doc, int type) {
  M_Bus_Network_Load load;
  const Xml_Node root = doc.Root();
  if (root.Is_Null()) return load;
  try {
    for (pugi::xml_node raw_node = root.Raw().first_child(); raw_node; raw_node = raw_node.next_sibling()) {
      if (Is_Blank_Text(raw_node)) continue;
      const Xml_Node node_element(raw_node);
      load.nodes.push_back(Read_Node(node_element, type));
      std::vector<TVariabile>& variables = load.nodes.back().Var_List;
      for (pugi::xml_node raw_variable = raw_node.first_child(); raw_variable;
           raw_variable = raw_variable.next_sibling())
        if (!Is_Blank_Text(raw_variable)) variables.push_back(Read_Variable(Xml_Node(raw_variable)));
    }
  } catch (const Config_Value_Error& e) {
    load.error = QString::fromStdString(e.what());
  }
  return load;
}

M_Bus_Network_Load Read_M_Bus_Network(const QString& path, int type) {
  if (QString special = Special_Config_File_Text(path); !special.isEmpty()) return {{}, special};
  Xml_Document doc;
  try {
    if (!config_document::Load(doc, path)) return {};
  } catch (const Xml_Error& e) {
    return {{}, QString::fromStdString(e.what())};
  }
  M_Bus_Network_Load load = Read_M_Bus_Network(doc, type);
  if (!load.Complete()) load.error = path + QStringLiteral(": ") + load.error;
  return load;
}

QByteArray M_Bus_Network_Text(const std::vector<TNodo>& nodes, int type) {
  Xml_Document doc;
  Build(doc, nodes, type);
  return doc.Save_Text();
}

void Write_M_Bus_Network(const QString& path, const std::vector<TNodo>& nodes, int type) {
  Xml_Document doc;
  Build(doc, nodes, type);
  Check_Writable_Text(doc, path);
  config_document::Save(doc, path);
}
