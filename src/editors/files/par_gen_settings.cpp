// ParGen.xml: root `Par_Gen`, one child element per setting whose text is the
// value, then the comment "SW_VERSION = x.yyy" after the root. A file holds
// only the elements of the device type that wrote it, in this order:
//   1: DN_ID DN_BAUD DN_NB_IN Working_mode <M-Bus>
//   2: <Ethernet> Eth_PORT Eth_NumByte_OUT Working_mode <M-Bus>
//   3: <Ethernet> PROFI_ID PROFI_NB_IN PROFI_GSD Enable_TX PROFI_NB_OUT
//      Working_mode Hardware_Type <M-Bus>
//   4: <Ethernet> Eth_PORT Eth_NumByte_OUT Working_mode Sel_Dev_MBus_Present
//      wMBus_Mode wMBus_Radio_Channel <M-Bus>
//   5: Sel_Dev_MBus_Present wMBus_Mode wMBus_Radio_Channel <M-Bus>
//      PROFINET_IP1..4 PROFINET_SM1..4 PROFINET_GAT1..4 PROFINET_EN_GAT
//      PROFINET_PORT PROFINET_NAME_STA Working_mode PROFINET_NB_OUT
//      PROFINET_AUTO_CALC_BYTE
//   6: <Ethernet> <M-Bus> CAN_ID_DEV CAN_BAUD CAN_SET_OPE CAN_NET_OPE CAN_DELAY
//      CAN_SDO_TIMEOUT CANopen_Enable_Sync CANopen_Sync_Time
// <Ethernet> = Eth_IP1..4 Eth_SM1..4 Eth_GAT1..4 Eth_EN_GAT
// <M-Bus>    = Meter_Baud Meter_Par Meter_Req_Delay Meter_NS_Error_Code
// Value forms: flags "1"/"0", list positions as 0-based decimals, typed texts
// as entered, the ports as fixed texts. Readers ignore order and unknown
// elements; of two elements with one name the first counts.
#include "editors/files/par_gen_settings.h"

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>

#include "editors/files/par_gen_field_names.h"
#include "editors/files/special_config_file.h"
#include "editors/files/writable_text.h"
#include "platform/config_document.h"
#include "platform/file_resolver.h"
#include "platform/number_entry.h"
#include "platform/whole_file.h"
#include "platform/xml_document.h"
#include "shell/core/device_profile.h"
#include "shell/rules/par_gen_rules.h"

namespace {

QString Numbered(const char* prefix, int index) { return QLatin1String(prefix) + QString::number(index + 1); }

class Element_Reader {
 public:
  explicit Element_Reader(const Xml_Node& root) : root_(root) {}

  void Text(const char* name, QString& field) const {
    if (std::optional<QString> text = config_document::Element_Text(root_, QLatin1String(name))) field = *text;
  }

  void Address(const char* prefix, Par_Gen_Settings::Address& address) const {
    for (int i = 0; i < 4; ++i)
      if (std::optional<QString> text = config_document::Element_Text(root_, Numbered(prefix, i))) address[i] = *text;
  }

  void Flag(const char* name, bool& field) const { field = config_document::Element_Flag(root_, QLatin1String(name)); }

  // `field` holds the list's fallback on entry. A position outside the list is
  // refused here so that the window never meets a list without a selection.
  void Position(const char* name, int& field, int count, std::optional<int> not_a_number = std::nullopt) const {
    const std::optional<QString> text = config_document::Element_Text(root_, QLatin1String(name));
    if (!text) return;
    int32_t value = 0;
    if (!Try_Read_Number(*text, value)) {
      if (not_a_number) field = *not_a_number;
      return;
    }
    if (value >= 0 && value < count) field = value;
  }

 private:
  Xml_Node root_;
};

class Element_Writer {
 public:
  explicit Element_Writer(Xml_Node root) : root_(root) {}

  void Text(const char* name, const QString& value) { root_.Add_Child(QLatin1String(name)).Set_Text(value); }
  void Address(const char* prefix, const Par_Gen_Settings::Address& address) {
    for (int i = 0; i < 4; ++i) root_.Add_Child(Numbered(prefix, i)).Set_Text(address[i]);
  }
  void Flag(const char* name, bool on) { Text(name, on ? QStringLiteral("1") : QStringLiteral("0")); }
  void Position(const char* name, int position) { Text(name, QString::number(position)); }

 private:
  Xml_Node root_;
};

bool Has_Ethernet(int type) { return type == 2 || type == 3 || type == 4 || type == 6; }
bool Has_Working_Mode(int type) { return type >= 1 && type <= 5; }
bool Is_Wireless(int type) { return type == 4 || type == 5; }

void Write_Ethernet(Element_Writer& w, const Par_Gen_Settings& s) {
  w.Address("Eth_IP", s.Eth_IP);
  w.Address("Eth_SM", s.Eth_SM);
  w.Address("Eth_GAT", s.Eth_GAT);
  w.Flag("Eth_EN_GAT", s.Eth_EN_GAT);
}

void Write_EtherNetIP_Port(Element_Writer& w, const Par_Gen_Settings& s) {
  w.Text("Eth_PORT", kEth_Port);
  w.Text("Eth_NumByte_OUT", s.Eth_NumByte_OUT);
  w.Position("Working_mode", s.Working_mode);
}

void Write_Wireless(Element_Writer& w, const Par_Gen_Settings& s) {
  w.Position("Sel_Dev_MBus_Present", s.Sel_Dev_MBus_Present);
  w.Position("wMBus_Mode", s.wMBus_Mode);
  w.Position("wMBus_Radio_Channel", s.wMBus_Radio_Channel);
}

void Write_MBus(Element_Writer& w, const Par_Gen_Settings& s) {
  w.Position("Meter_Baud", s.Meter_Baud);
  w.Position("Meter_Par", s.Meter_Par);
  w.Text("Meter_Req_Delay", s.Meter_Req_Delay);
  w.Text("Meter_NS_Error_Code", s.Meter_NS_Error_Code);
}

void Write_Elements(Element_Writer& w, const Par_Gen_Settings& s, int type) {
  switch (type) {
    case 1:
      w.Text("DN_ID", s.DN_ID);
      w.Position("DN_BAUD", s.DN_BAUD);
      w.Text("DN_NB_IN", s.DN_NB_IN);
      w.Position("Working_mode", s.Working_mode);
      Write_MBus(w, s);
      break;
    case 2:
      Write_Ethernet(w, s);
      Write_EtherNetIP_Port(w, s);
      Write_MBus(w, s);
      break;
    case 3:
      Write_Ethernet(w, s);
      w.Text("PROFI_ID", s.PROFI_ID);
      w.Text("PROFI_NB_IN", s.PROFI_NB_IN);
      w.Flag("PROFI_GSD", s.PROFI_GSD);
      w.Flag("Enable_TX", s.Enable_TX);
      w.Text("PROFI_NB_OUT", s.PROFI_NB_OUT);
      w.Position("Working_mode", s.Working_mode);
      w.Position("Hardware_Type", s.Hardware_Type);
      Write_MBus(w, s);
      break;
    case 4:
      Write_Ethernet(w, s);
      Write_EtherNetIP_Port(w, s);
      Write_Wireless(w, s);
      Write_MBus(w, s);
      break;
    case 5:
      Write_Wireless(w, s);
      Write_MBus(w, s);
      w.Address("PROFINET_IP", s.PROFINET_IP);
      w.Address("PROFINET_SM", s.PROFINET_SM);
      w.Address("PROFINET_GAT", s.PROFINET_GAT);
      w.Flag("PROFINET_EN_GAT", s.PROFINET_EN_GAT);
      w.Text("PROFINET_PORT", kPROFINET_Port);
      w.Text("PROFINET_NAME_STA", s.PROFINET_NAME_STA);
      w.Position("Working_mode", s.Working_mode);
      w.Text("PROFINET_NB_OUT", s.PROFINET_NB_OUT);
      w.Flag("PROFINET_AUTO_CALC_BYTE", s.PROFINET_AUTO_CALC_BYTE);
      break;
    case 6:
      Write_Ethernet(w, s);
      Write_MBus(w, s);
      w.Text("CAN_ID_DEV", s.CAN_ID_DEV);
      w.Position("CAN_BAUD", s.CAN_BAUD);
      w.Flag("CAN_SET_OPE", s.CAN_SET_OPE);
      w.Flag("CAN_NET_OPE", s.CAN_NET_OPE);
      w.Text("CAN_DELAY", s.CAN_DELAY);
      w.Text("CAN_SDO_TIMEOUT", s.CAN_SDO_TIMEOUT);
      w.Flag("CANopen_Enable_Sync", s.CANopen_Enable_Sync);
      w.Text("CANopen_Sync_Time", s.CANopen_Sync_Time);
      break;
    default:
      break;
  }
}

}  // namespace

Par_Gen_Settings Read_Par_Gen(const Xml_Node& root, int type) {
  Par_Gen_Settings s;
  const Element_Reader r(root);
  if (type == 1) {
    r.Text("DN_ID", s.DN_ID);
    r.Position("DN_BAUD", s.DN_BAUD, 3);
    r.Text("DN_NB_IN", s.DN_NB_IN);
  }
  if (Has_Working_Mode(type)) r.Position("Working_mode", s.Working_mode, 2);
  if (Has_Ethernet(type)) {
    r.Address("Eth_IP", s.Eth_IP);
    r.Address("Eth_SM", s.Eth_SM);
    r.Address("Eth_GAT", s.Eth_GAT);
    r.Flag("Eth_EN_GAT", s.Eth_EN_GAT);
  }
  if (type == 2 || type == 4) r.Text("Eth_NumByte_OUT", s.Eth_NumByte_OUT);
  if (type == 3) {
    r.Text("PROFI_ID", s.PROFI_ID);
    r.Text("PROFI_NB_IN", s.PROFI_NB_IN);
    r.Flag("PROFI_GSD", s.PROFI_GSD);
    r.Flag("Enable_TX", s.Enable_TX);
    r.Text("PROFI_NB_OUT", s.PROFI_NB_OUT);
    // Not a number selects the first hardware, a missing element the last.
    r.Position("Hardware_Type", s.Hardware_Type, 3, 0);
  }
  if (Is_Wireless(type)) {
    r.Position("Sel_Dev_MBus_Present", s.Sel_Dev_MBus_Present, 2);
    r.Position("wMBus_Mode", s.wMBus_Mode, 5);
    r.Position("wMBus_Radio_Channel", s.wMBus_Radio_Channel, 9);
  }
  if (type >= 1 && type <= 6) {
    r.Position("Meter_Baud", s.Meter_Baud, 8);
    r.Position("Meter_Par", s.Meter_Par, 3);
    r.Text("Meter_Req_Delay", s.Meter_Req_Delay);
    r.Text("Meter_NS_Error_Code", s.Meter_NS_Error_Code);
  }
  if (type == 5) {
    r.Address("PROFINET_IP", s.PROFINET_IP);
    r.Address("PROFINET_SM", s.PROFINET_SM);
    r.Address("PROFINET_GAT", s.PROFINET_GAT);
    r.Flag("PROFINET_EN_GAT", s.PROFINET_EN_GAT);
    r.Text("PROFINET_NAME_STA", s.PROFINET_NAME_STA);
    r.Text("PROFINET_NB_OUT", s.PROFINET_NB_OUT);
    r.Flag("PROFINET_AUTO_CALC_BYTE", s.PROFINET_AUTO_CALC_BYTE);
  }
  if (type == 6) {
    r.Text("CAN_ID_DEV", s.CAN_ID_DEV);
    r.Position("CAN_BAUD", s.CAN_BAUD, 9);
    r.Flag("CAN_SET_OPE", s.CAN_SET_OPE);
    r.Flag("CAN_NET_OPE", s.CAN_NET_OPE);
    r.Text("CAN_DELAY", s.CAN_DELAY);
    r.Text("CAN_SDO_TIMEOUT", s.CAN_SDO_TIMEOUT);
    r.Flag("CANopen_Enable_Sync", s.CANopen_Enable_Sync);
    r.Text("CANopen_Sync_Time", s.CANopen_Sync_Time);
  }
  return s;
}

Par_Gen_Settings Read_Par_Gen(const QString& path, int type) {
  Xml_Document doc;
  if (!config_document::Load(doc, path)) return {};
  return Read_Par_Gen(doc.Root(), type);
}

namespace {

// The root and those of its child elements that hold text and end before the
// first fault of `bytes`, copied into `doc`.
void Copy_Complete_Elements(const QByteArray& bytes, Xml_Document& doc) {
  QXmlStreamReader reader(bytes);
  Xml_Node root;
  int depth = 0;
  QString name, text;
  bool only_text = true;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (reader.hasError()) break;
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (depth == 1) {
        root = doc.Add_Root(reader.name().toString());
      } else if (depth == 2) {
        name = reader.name().toString();
        text.clear();
        only_text = true;
      } else {
        only_text = false;
      }
    } else if (token == QXmlStreamReader::Characters && depth == 2) {
      text += reader.text();
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == 2 && only_text) root.Add_Child(name).Set_Text(text);
      --depth;
    }
  }
}

}  // namespace

Par_Gen_Load Read_Par_Gen_Salvaged(const QString& path, int type) {
  Par_Gen_Load load;
  // A FIFO would keep the window from opening, a folder would read as no file.
  load.error = Special_Config_File_Text(path);
  load.nothing_read = !load.error.isEmpty();
  if (load.nothing_read) return load;
  const QString resolved = file_resolver::Resolve_Path(path);
  try {
    Xml_Document doc;
    if (!config_document::Load(doc, path)) return load;
    load.settings = Read_Par_Gen(doc.Root(), type);
    const QStringList misfits = Par_Gen_Misfits(doc.Root(), type, resolved);
    // A file of another kind is named as such, not by every element it lacks.
    load.other_kind = Par_Gen_Other_Kind(doc.Root(), type, resolved).has_value();
    const QStringList missing = load.other_kind ? QStringList() : Par_Gen_Missing(doc.Root(), type, resolved);
    load.misfit = !misfits.isEmpty() || !missing.isEmpty();
    load.lacks_only = misfits.isEmpty() && !missing.isEmpty();
    load.error = (misfits + missing).join(QLatin1Char('\n'));
    return load;
  } catch (const Xml_Error& e) {
    load.error = QString::fromStdString(e.what());
  }
  // What the reader refused whole is read again for its sound part only when
  // it is a regular file: a FIFO would wait here for a writer for good.
  QByteArray bytes;
  try {
    bytes = whole_file::Read(path, Xml_Document::Max_File_Bytes);
  } catch (const File_Read_Error&) {
    load.nothing_read = true;
    return load;
  }
  Xml_Document doc;
  Copy_Complete_Elements(bytes, doc);
  load.nothing_read = doc.Root().Is_Null() || doc.Root().First_Child().Is_Null();
  if (!load.nothing_read) load.settings = Read_Par_Gen(doc.Root(), type);
  return load;
}

namespace {

struct List_Element {
  const char* name;
  int count;
  bool (*of_type)(int type);
  int Par_Gen_Settings::*position = nullptr;  // what the list shows; lists only
};

// The list positions of ParGen.xml with the number of entries of their lists.
constexpr List_Element kLists[] = {
    {"DN_BAUD", 3, [](int type) { return type == 1; }, &Par_Gen_Settings::DN_BAUD},
    {"Working_mode", 2, [](int type) { return Has_Working_Mode(type); }, &Par_Gen_Settings::Working_mode},
    {"Hardware_Type", 3, [](int type) { return type == 3; }, &Par_Gen_Settings::Hardware_Type},
    {"Sel_Dev_MBus_Present", 2, [](int type) { return Is_Wireless(type); }, &Par_Gen_Settings::Sel_Dev_MBus_Present},
    {"wMBus_Mode", 5, [](int type) { return Is_Wireless(type); }, &Par_Gen_Settings::wMBus_Mode},
    {"wMBus_Radio_Channel", 9, [](int type) { return Is_Wireless(type); }, &Par_Gen_Settings::wMBus_Radio_Channel},
    {"Meter_Baud", 8, [](int type) { return type >= 1 && type <= 6; }, &Par_Gen_Settings::Meter_Baud},
    {"Meter_Par", 3, [](int type) { return type >= 1 && type <= 6; }, &Par_Gen_Settings::Meter_Par},
    {"CAN_BAUD", 9, [](int type) { return type == 6; }, &Par_Gen_Settings::CAN_BAUD},
};

// The check boxes: on only as "1", so any text but "0" and "1" changes when saved.
constexpr List_Element kFlags[] = {
    {"Eth_EN_GAT", 2, [](int type) { return Has_Ethernet(type); }},
    {"PROFI_GSD", 2, [](int type) { return type == 3; }},
    {"Enable_TX", 2, [](int type) { return type == 3; }},
    {"PROFINET_EN_GAT", 2, [](int type) { return type == 5; }},
    {"PROFINET_AUTO_CALC_BYTE", 2, [](int type) { return type == 5; }},
    {"CAN_SET_OPE", 2, [](int type) { return type == 6; }},
    {"CAN_NET_OPE", 2, [](int type) { return type == 6; }},
    {"CANopen_Enable_Sync", 2, [](int type) { return type == 6; }},
};

void Build(Xml_Document& doc, const Par_Gen_Settings& settings, int type);

}  // namespace

std::optional<QString> Par_Gen_Other_Kind(const Xml_Node& root, int type, const QString& path) {
  if (root.Is_Null() || !root.Is_Element())
    return QStringLiteral("%1 holds no communication settings: it has no root element.").arg(path);
  if (root.Name() != QLatin1String("Par_Gen"))
    return QStringLiteral("%1 is not a communication settings file: its root element is \"%2\", not \"Par_Gen\".")
        .arg(path, root.Name());
  // The device type's element names, as its writer puts them.
  Xml_Document written;
  Build(written, Par_Gen_Settings{}, type);
  bool any_known = false;
  for (int i = 0; !any_known && i < written.Root().Child_Count(); ++i)
    any_known = !root.Child(written.Root().Child_At(i).Name()).Is_Null();
  if (!any_known) return QStringLiteral("%1 holds none of the communication settings of this device.").arg(path);
  return std::nullopt;
}

namespace {

// An element of a field the user types in: no list position, no check box.
bool Is_Typed(const QString& name) {
  const auto named = [&name](const List_Element& element) { return name == QLatin1String(element.name); };
  return std::none_of(std::begin(kLists), std::end(kLists), named) &&
         std::none_of(std::begin(kFlags), std::end(kFlags), named);
}

// A list position stored as anything but the decimal of an entry: no entry,
// or an entry spelt otherwise (" 1", "01", "0x1"), which saving writes plainly.
std::optional<QString> List_Misfit(const QString& path, const List_Element& list, const QString& text,
                                   const Par_Gen_Settings& shown, int type) {
  const QString field = Par_Gen_Field_Name(QLatin1String(list.name), type);
  int32_t value = 0;
  if (!Try_Read_Number(text, value) || value < 0 || value >= list.count)
    return QStringLiteral(
               "%1: %2 is \"%3\", which is no entry of its list (0 to %4); the list shows its entry %5 "
               "instead.")
        .arg(path, field, text)
        .arg(list.count - 1)
        .arg(shown.*list.position);
  if (text == QString::number(value)) return std::nullopt;
  return QStringLiteral("%1: %2 is \"%3\", which the list shows as its entry %4; saving writes it as \"%4\".")
      .arg(path, field, text)
      .arg(value);
}

}  // namespace

QStringList Par_Gen_Misfits(const Xml_Node& root, int type, const QString& path) {
  if (const std::optional<QString> other = Par_Gen_Other_Kind(root, type, path)) return {*other};
  QStringList misfits;
  const Par_Gen_Settings read = Read_Par_Gen(root, type);
  Xml_Document written;
  Build(written, Par_Gen_Settings{}, type);
  for (int i = 0; i < written.Root().Child_Count(); ++i) {
    const QString name = written.Root().Child_At(i).Name();
    const Xml_Node element = root.Child(name);
    // The ports are fixed: nobody reads them.
    if (element.Is_Null() || name == QLatin1String("Eth_PORT") || name == QLatin1String("PROFINET_PORT")) continue;
    // Of two elements with one name the first counts; saving keeps only it.
    int count = 0;
    for (Xml_Node child = element; !child.Is_Null(); child = child.Next_Sibling())
      count += child.Is_Element() && child.Name() == name ? 1 : 0;
    if (count > 1)
      misfits << QStringLiteral("%1: %2 occurs %3 times; the window shows the first, and saving keeps only it.")
                     .arg(path, Par_Gen_Field_Name(name, type))
                     .arg(count);
    const std::optional<QString> text = element.Single_Text();
    // An element holding more than one text (an element or a comment inside)
    // reads as missing.
    if (!text) {
      misfits << QStringLiteral(
                     "%1: %2 holds more than a text (an element or a comment inside it); its field shows the "
                     "default instead.")
                     .arg(path, Par_Gen_Field_Name(name, type));
      continue;
    }
    const int field = name == QLatin1String("PROFINET_NAME_STA") ? par_gen_rules::kPROFINET_Name_Length
                                                                 : par_gen_rules::kTyped_Field_Length;
    if (Is_Typed(name) && text->size() > field)
      misfits << QStringLiteral(
                     "%1: %2 is \"%3\", longer than the %4 characters of its field; the field shows its "
                     "first %4.")
                     .arg(path, Par_Gen_Field_Name(name, type),
                          text->size() > 40 ? text->left(37) + QStringLiteral("...") : *text)
                     .arg(field);
  }
  for (const List_Element& list : kLists) {
    if (!list.of_type(type)) continue;
    if (const std::optional<QString> text = config_document::Element_Text(root, QLatin1String(list.name)))
      if (const std::optional<QString> misfit = List_Misfit(path, list, *text, read, type)) misfits << *misfit;
  }
  for (const List_Element& flag : kFlags) {
    if (!flag.of_type(type)) continue;
    const std::optional<QString> text = config_document::Element_Text(root, QLatin1String(flag.name));
    if (!text || *text == QLatin1String("0") || *text == QLatin1String("1")) continue;
    misfits << QStringLiteral("%1: %2 is \"%3\", which is neither 1 (on) nor 0 (off); the box shows it off.")
                   .arg(path, Par_Gen_Field_Name(QLatin1String(flag.name), type), *text);
  }
  // The automatic byte count is no choice in single-slave mode: the box
  // shows it off.
  if (type == 5 && read.PROFINET_AUTO_CALC_BYTE && read.Working_mode == 1)
    misfits << QStringLiteral(
                   "%1: %2 is on with %3 \"Single Slave\", which counts no bytes automatically; the box shows it "
                   "off.")
                   .arg(path, Par_Gen_Field_Name(QStringLiteral("PROFINET_AUTO_CALC_BYTE"), type),
                        Par_Gen_Field_Name(QStringLiteral("Working_mode"), type));
  return misfits;
}

QStringList Par_Gen_Missing(const Xml_Node& root, int type, const QString& path) {
  Xml_Document written;
  Build(written, Par_Gen_Settings{}, type);
  QStringList lines;
  for (int i = 0; i < written.Root().Child_Count(); ++i) {
    const QString name = written.Root().Child_At(i).Name();
    if (!root.Child(name).Is_Null()) continue;
    QString line = QStringLiteral("%1: \"%2\"").arg(Par_Gen_Field_Name(name, type), par_gen_rules::Fallback_Text(name));
    if (par_gen_rules::Compile_Needs(name, type)) line += QStringLiteral(" (needed to compile the image)");
    lines << line;
  }
  if (lines.isEmpty()) return lines;
  lines.prepend(
      QStringLiteral("%1 lacks these settings; the window shows each as the value a missing one stands for, which the "
                     "image compile and the description files take as well, and saving writes it:")
          .arg(path));
  return lines;
}

namespace {

void Build(Xml_Document& doc, const Par_Gen_Settings& settings, int type) {
  Element_Writer writer(config_document::Begin(doc, QStringLiteral("Par_Gen"), SW_Version_Comment(type)));
  Write_Elements(writer, settings, type);
}

}  // namespace

QByteArray Par_Gen_Text(const Par_Gen_Settings& settings, int type) {
  Xml_Document doc;
  Build(doc, settings, type);
  return doc.Save_Text();
}

void Write_Par_Gen(const QString& path, const Par_Gen_Settings& settings, int type) {
  // The one free text of the window; the others are numbers, checked as such.
  if (type == 5) Check_Writable_Element_Text(QStringLiteral("PROFINET_NAME_STA"), settings.PROFINET_NAME_STA, path);
  Xml_Document doc;
  Build(doc, settings, type);
  Check_Writable_Text(doc, path);
  config_document::Save(doc, path);
}
