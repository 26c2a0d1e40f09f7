#include "scan/engine/save_conf_xml.h"

#include <algorithm>

#include "platform/xml_document.h"
#include "shell/rules/text_rules.h"

namespace {

QString Num(int64_t value) { return QString::number(value); }

// Meter texts come off the wire: a character the network's own writer would
// refuse (text_rules: control characters, tab and line ends too) or a lone
// half of a surrogate pair becomes '?', so that M-Bus Access saves the file
// again as it stands.
QString Xml_Safe(const QString& text) {
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const char16_t c = out[i].unicode();
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < out.size() && QChar::isLowSurrogate(out[i + 1].unicode());
    const qsizetype length = pair ? 2 : 1;
    const bool lone = !pair && QChar::isSurrogate(c);
    if (lone || text_rules::First_Unwritable_Character(out.mid(i, length)))
      out.replace(i, length, QStringLiteral("?"));
    else
      i += length - 1;
  }
  return out;
}

// Multi-argument arg(): a meter's text that holds "%2" stays as it is.
QString Wired_Meter_Name(const TSlave_MBus& meter) {
  return QStringLiteral("%1, primary address %2, secondary address %3")
      .arg(Xml_Safe(meter.descManufacture), Num(meter.Primary_Addresss), Xml_Safe(meter.Secondary_Address()));
}

QString Wireless_Meter_Name(const TSlave_wMBus& meter) {
  return QStringLiteral("%1, address %2")
      .arg(Xml_Safe(meter.ALA_Manu_str),
           QStringLiteral("%1").arg(static_cast<uint32_t>(meter.ALA_Address), 8, 16, QLatin1Char('0')).toUpper());
}

// Takes `element` out again when the network's rules refuse one of its values
// (the compile would refuse the network, M-Bus Access would not have saved it)
// and tells the caller. True when it stays.
bool Keep(Xml_Node parent, Xml_Node element, const std::optional<m_bus_file_rules::Refusal>& refusal,
          const QString& meter, int variable, std::vector<m_bus_file_rules::Left_Out>* left_out) {
  if (!refusal) return true;
  // A record is named by the description written for it, its text in the tree.
  const QString record = variable > 0 ? element.Find_Attribute(QStringLiteral("Desc")).value_or(QString()) : QString();
  parent.Raw().remove_child(element.Raw());
  if (left_out) left_out->push_back({meter, variable, record, *refusal});
  return false;
}

bool Is_Checked(const Tree_Check_State& checked, void* node) {
  if (node == nullptr || !checked) return true;
  try {
    return checked(node);
  } catch (...) {
    return true;
  }
}

// The register counter runs on 32 bits and wraps rather than overflow.
void Advance(int32_t& counter, int32_t step) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(step));
}

Xml_Node Open_Root(Xml_Document& doc, const TSaveConfXML& data) {
  if (data.Append == 1) {
    doc.Load_File(data.File_Name);
    Xml_Node root = doc.Root();
    if (root.Is_Null() || !root.Is_Element()) throw Xml_Error(data.File_Name.toStdString() + ": no root element");
    return root;
  }
  return doc.Add_Root(QStringLiteral("M-Bus_Network"));
}

bool Skipped(const TSaveConfXML& data, size_t meter) {
  return std::find(data.Skip_Meters.begin(), data.Skip_Meters.end(), meter) != data.Skip_Meters.end();
}

// The count of telegrams as its position in the 1..250 list: 0 or 1 telegram (the
// scan reads one either way) is position 0.
int32_t Cut_After_Position(int32_t count) { return std::clamp(count, 1, 250) - 1; }

int32_t Start_Value(const TSaveConfXML& data, size_t meter) {
  if (data.StartModnode != 1) return data.Mod_Start;
  // Meters beyond the values the window handed over start at 1.
  return meter < data.SMN_Array.size() ? data.SMN_Array[meter] : 1;
}

Xml_Node Write_Variable(Xml_Node nodo, const TVariable_MBus& v, int position, bool enabled, bool check_bcd,
                        int32_t register_value) {
  Xml_Node var = nodo.Add_Child(QStringLiteral("Variabile"));
  var.Set_Attribute("Enable", enabled ? "1" : "0");
  var.Set_Attribute("Position", Num(position));
  var.Set_Attribute("Desc", Xml_Safe(v.Desc_Type_Data()) + " (U" + Num(v.device) + "S" + Num(v.storage_number) + "T" +
                                Num(v.tarif) + ")");
  var.Set_Attribute("Type", Num(v.type_data));
  var.Set_Attribute("VIF_ASCII", v.type_data == 21 ? Xml_Safe(v.VIF_ASCII()) : QString());
  var.Set_Attribute("Fun_Field", Num(v.function_fild == 1 ? 2 : v.function_fild == 2 ? 1 : v.function_fild));
  var.Set_Attribute("Length", Num(v.dimension == 13 ? v.nbyte : 0));
  var.Set_Attribute("ModReg", Num(register_value));
  var.Set_Attribute("Dim", Num(Scan_Dim(v.dimension)));
  var.Set_Attribute("Unit", Num(v.device));
  var.Set_Attribute("StoNumber", Num(v.storage_number));
  var.Set_Attribute("Tariff", Num(v.tarif));
  var.Set_Attribute("VIFE", Num(v.Type_Data_Vife));
  var.Set_Attribute("ModScale", "0");
  var.Set_Attribute("BCDtoINT", v.Is_BCD && check_bcd ? "1" : "0");
  var.Set_Attribute("SWAP", "0");
  return var;
}

}  // namespace

int32_t Scan_Dim(uint8_t dimension) {
  switch (dimension) {
    case 1:
    case 9:
      return 0;
    case 2:
    case 10:
      return 1;
    case 3:
    case 11:
      return 4;
    case 4:
    case 12:
      return 2;
    case 5:
      return 6;
    case 6:
    case 14:
      return 5;
    case 7:
      return 3;
    case 13:
      return 7;
    default:
      return 255;
  }
}

int32_t Scan_Register_Step(uint8_t dimension, int32_t nbyte) {
  switch (dimension) {
    case 1:
    case 2:
    case 9:
    case 10:
      return 1;
    case 3:
    case 4:
    case 5:
    case 11:
    case 12:
      return 2;
    case 6:
    case 14:
      return 3;
    case 7:
      return 4;
    case 13: {
      // (nbyte + 1) / 2 rounded to the nearest integer, a tie to the even one.
      const int32_t n = (nbyte < 0 ? 0 : nbyte) + 1;
      const int32_t half = n / 2;
      return n % 2 == 0 || half % 2 == 0 ? half : half + 1;
    }
    default:
      return 0;
  }
}

bool Save_XML_Conf_Wired(const TList_Slave_MBus& list, const TSaveConfXML& DataIn, bool Check_BCD,
                         const Tree_Check_State& checked, std::vector<m_bus_file_rules::Left_Out>* left_out) {
  if (list.size() <= DataIn.Skip_Meters.size()) return false;
  Xml_Document doc;
  Xml_Node root = Open_Root(doc, DataIn);
  int32_t counter = DataIn.Mod_Start;
  for (size_t m = 0; m < list.size(); ++m) {
    if (Skipped(DataIn, m)) continue;
    const TSlave_MBus& meter = *list[m];
    Xml_Node nodo = root.Add_Child(QStringLiteral("Nodo"));
    nodo.Set_Attribute("Node_Enable", Is_Checked(checked, meter.Node) ? "1" : "0");
    // Device types 1 and 2 read ID as the address of the node's addressing kind.
    if (DataIn.XML_Code_Dev == 10)
      nodo.Set_Attribute("ID",
                         DataIn.Node_ID_Type == 0 ? Num(meter.Primary_Addresss) : Xml_Safe(meter.Secondary_Addresss));
    nodo.Set_Attribute("ID_Primary", Num(meter.Primary_Addresss));
    nodo.Set_Attribute("ID_Secondary", Xml_Safe(meter.Secondary_Addresss));
    nodo.Set_Attribute("Node_ID_Type", Num(DataIn.Node_ID_Type));
    nodo.Set_Attribute("Descrizione", Xml_Safe(meter.descManufacture));
    nodo.Set_Attribute("Send_SND_NKE", DataIn.SND_NKE == 1 ? "1" : "0");
    nodo.Set_Attribute("Reset_App", DataIn.Reset_App == 1 ? "1" : "0");
    nodo.Set_Attribute("Cut_After", Num(Cut_After_Position(DataIn.Cut_After)));
    const QString name = Wired_Meter_Name(meter);
    if (!Keep(root, nodo, m_bus_file_rules::Wired_Node_Refusal(nodo), name, 0, left_out)) continue;
    if (DataIn.StartModnode == 1) counter = Start_Value(DataIn, m);
    for (size_t r = 0; r < meter.List_Var.size(); ++r) {
      const TVariable_MBus& v = *meter.List_Var[r];
      const bool enabled = Is_Checked(checked, v.Node);
      const int position = static_cast<int>(r) + 1;
      const Xml_Node var = Write_Variable(nodo, v, position, enabled, Check_BCD, counter);
      // A record left out takes no registers.
      if (!Keep(nodo, var, m_bus_file_rules::Variable_Refusal(var), name, position, left_out)) continue;
      if (DataIn.StartModnode != 1 || enabled) Advance(counter, Scan_Register_Step(v.dimension, v.nbyte));
    }
  }
  doc.Save(DataIn.File_Name);
  return true;
}

bool Save_XML_Conf_Wireless(const TList_Slave_wMBus& list, const TSaveConfXML& DataIn, bool Check_BCD,
                            std::vector<m_bus_file_rules::Left_Out>* left_out) {
  if (list.size() <= DataIn.Skip_Meters.size()) return false;
  Xml_Document doc;
  Xml_Node root = Open_Root(doc, DataIn);
  int32_t counter = DataIn.Mod_Start;
  for (size_t m = 0; m < list.size(); ++m) {
    if (Skipped(DataIn, m)) continue;
    const TSlave_wMBus& meter = *list[m];
    Xml_Node nodo = root.Add_Child(QStringLiteral("Nodo"));
    nodo.Set_Attribute("Node_Enable", meter.Enable ? "1" : "0");
    if (DataIn.XML_Code_Dev == 10) nodo.Set_Attribute("ID", "1");
    nodo.Set_Attribute("ID_Primary", "1");
    nodo.Set_Attribute("ID_Secondary", "1");
    nodo.Set_Attribute("Node_ID_Type", "0");
    nodo.Set_Attribute("Descrizione", Xml_Safe(meter.ALA_Manu_str));
    nodo.Set_Attribute("Send_SND_NKE", "0");
    nodo.Set_Attribute("Reset_App", "0");
    nodo.Set_Attribute("Cut_After", Num(Cut_After_Position(3)));
    nodo.Set_Attribute("MBus_Type", "0");
    nodo.Set_Attribute("wMBus_ManID", Num(meter.ALA_Manufacturer));
    // The editor reads the address as 0..0xFFFFFFFF: write it unsigned.
    nodo.Set_Attribute("wMBus_Add", Num(static_cast<uint32_t>(meter.ALA_Address)));
    nodo.Set_Attribute("wMBus_Ver", Num(meter.ALA_Version));
    nodo.Set_Attribute("wMBus_DevType", Num(meter.ALA_DeviceType));
    nodo.Set_Attribute("wMBus_En_Key", meter.Enable_Key ? "1" : "0");
    for (size_t k = 0; k < meter.Key.size(); ++k)
      nodo.Set_Attribute(QStringLiteral("wMBus_Key_%1").arg(k + 1), Num(meter.Key[k]));
    const QString name = Wireless_Meter_Name(meter);
    if (!Keep(root, nodo, m_bus_file_rules::Wireless_Node_Refusal(nodo), name, 0, left_out)) continue;
    if (DataIn.StartModnode == 1) counter = Start_Value(DataIn, m);
    for (size_t r = 0; r < meter.List_Var.size(); ++r) {
      const TVariable_MBus& v = *meter.List_Var[r];
      if (!v.Real_Wireless_Var) continue;  // fillers keep their place in the numbering
      const int position = static_cast<int>(r) + 1;
      const Xml_Node var = Write_Variable(nodo, v, position, v.Enable, Check_BCD, counter);
      if (!Keep(nodo, var, m_bus_file_rules::Variable_Refusal(var), name, position, left_out)) continue;
      if (DataIn.StartModnode != 1 || v.Enable) Advance(counter, Scan_Register_Step(v.dimension, v.nbyte));
    }
  }
  doc.Save(DataIn.File_Name);
  return true;
}
