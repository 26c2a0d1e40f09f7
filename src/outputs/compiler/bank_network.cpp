/*
 * Reads M-Bus nodes and variables from XML into records, gives them process-image addresses and
 * appends their binary entries to a buffer. Data passes through in that order: the readers fill
 * TBank_Nodo and its variables, Place_Nodes hands a reduced copy to the shared layout and writes
 * the resulting addresses back, and the Append functions serialize the records. An entry appended
 * before placement would carry zero addresses. The offsets Add and Address_VIF_ASCII are not set
 * here, so the caller has to fill them before appending.
 */
#include "outputs/compiler/bank_network.h"

#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/config_reader.h"
#include "outputs/compiler/m_bus_ranges.h"
#include "platform/number_entry.h"
#include "shell/rules/m_bus_file_rules.h"

namespace bank_network {

namespace {

constexpr int32_t kVIF_In_ASCII = 21;
constexpr int32_t kVariable_Length = 7;

constexpr uint8_t kOption_BCD_To_Int = 0x01;
constexpr uint8_t kOption_Swap = 0x02;
constexpr uint8_t kOption_Six_Byte_Time_Point = 0x04;
constexpr uint8_t kOption_Force_Int32 = 0x08;

}  // namespace

// Maps the list position through a table, for example 4 to 3 and 6 to 5; the range test keeps a
// bad position from indexing past its eight entries.
uint8_t Data_Field_Code(int32_t dim) {
  static constexpr uint8_t kCodes[] = {1, 2, 4, 7, 3, 6, 5, 13};
  return dim >= 0 && dim < 8 ? kCodes[dim] : 2;
}

TBank_Variabile Read_Bank_Variable(const Xml_Node& variable, const QString& where) {
  using namespace config_reader;
  TBank_Variabile var;
  const int32_t type = Strict_Attribute_Number(variable, QStringLiteral("Type"), where);
  int32_t function = Strict_Attribute_Number(variable, QStringLiteral("Fun_Field"), where);
  const int32_t dim = Strict_Attribute_Number(variable, QStringLiteral("Dim"), where);
  // Runs on the XML attributes themselves, before the casts below narrow the values to a byte.
  m_bus_ranges::Check_Variable(variable, where);
  // The editor lists minimum before maximum; the meter's function field has them the other way round.
  if (function == 1)
    function = 2;
  else if (function == 2)
    function = 1;
  var.Type_Of_Data = static_cast<uint8_t>(type);
  var.Function_Field = static_cast<uint8_t>(function);
  var.Dimension = Data_Field_Code(dim);
  var.Scale = Attribute_Is_One(variable, QStringLiteral("Scale")) ? 1 : 0;
  var.Unita = static_cast<uint8_t>(Attribute_Number(variable, QStringLiteral("Unit"), 0));
  var.Storage_Num = static_cast<uint32_t>(Attribute_Number64(variable, QStringLiteral("StoNumber"), 0));
  var.Tarif = static_cast<uint32_t>(Attribute_Number64(variable, QStringLiteral("Tariff"), 0));
  var.VIFE = static_cast<uint8_t>(Attribute_Number(variable, QStringLiteral("VIFE"), 0));
  if (Attribute_Is_One(variable, QStringLiteral("BCDtoINT"))) var.Options |= kOption_BCD_To_Int;
  if (Attribute_Is_One(variable, QStringLiteral("SWAP"))) var.Options |= kOption_Swap;
  if (Attribute_Is_One(variable, QStringLiteral("TP_Mod_Regs"))) var.Options |= kOption_Six_Byte_Time_Point;
  if (Attribute_Is_One(variable, QStringLiteral("ForceInteger32"))) var.Options |= kOption_Force_Int32;
  if (var.Type_Of_Data == kVIF_In_ASCII)
    var.VIF_ASCII = Attribute_Text(variable, QStringLiteral("VIF_ASCII")).value_or(QString());
  var.Length =
      dim == kVariable_Length ? static_cast<uint8_t>(Attribute_Number(variable, QStringLiteral("Length"), 0)) : 0;
  var.Position = static_cast<uint8_t>(Attribute_Number(variable, QStringLiteral("Position"), 1));

  // The raw list position is kept beside the mapped Dimension because the layout works with
  // positions, not codes. Value_Size stays 0 until Place_Nodes fills it in.
  var.Size_Dim = dim;
  return var;
}

}  // namespace bank_network

namespace bank_network {

namespace {

const QString kM_Bus_File = QStringLiteral("M_Bus.xml");

}  // namespace

// Enable_Node wins whenever it is present, even if its text is no number; Node_Enable is consulted
// only when it is absent. The mask means 257 counts as enabled, while 0 and 2 do not.
bool Node_Is_Compiled(const Xml_Node& node) {
  std::optional<QString> enable = config_reader::Attribute_Text(node, QStringLiteral("Enable_Node"));
  if (!enable) enable = config_reader::Attribute_Text(node, QStringLiteral("Node_Enable"));
  int32_t value = 1;
  if (!enable || !Try_Read_Number(*enable, value)) value = 1;
  return (value & 0xFF) == 1;
}

uint32_t Read_Node_ID(const Xml_Node& node, uint8_t id_type) {
  using namespace config_reader;
  // A legacy ID takes precedence over the ID type. The cast keeps the bit pattern, so a negative
  // number such as -1 becomes 0xFFFFFFFF.
  if (const std::optional<int32_t> id = m_bus_file_rules::Legacy_ID(node)) return static_cast<uint32_t>(*id);
  return static_cast<uint32_t>(
      Attribute_Number(node, id_type == 0 ? QStringLiteral("ID_Primary") : QStringLiteral("ID_Secondary"), 1));
}

TBank_Nodo Read_Node_Values(const Xml_Node& node) {
  using namespace config_reader;
  TBank_Nodo nodo;
  auto byte = [&](const char* name, int32_t fallback) {
    return static_cast<uint8_t>(Attribute_Number(node, QString::fromLatin1(name), fallback));
  };
  nodo.ID_Type = byte("Node_ID_Type", 0);
  // Needs ID_Type from the line above, since that selects between the primary and the secondary
  // attribute.
  nodo.ID = Read_Node_ID(node, nodo.ID_Type);
  nodo.SND_NKE = byte("Send_SND_NKE", 0);
  nodo.Reset_App = byte("Reset_App", 0);
  nodo.Node_State = byte("Node_State", 0);
  nodo.Ident_Num = byte("Ident_Num", 0);
  nodo.BCDtoINT_IN = byte("BCDtoINT_IN", 0);
  nodo.Swap_IN = byte("Swap_IN", 0);
  nodo.Var_Type = byte("Var_List_Type", 0);
  // The stored position 0..249 means 1..250 frames; without it the gateway reads them all.
  const std::optional<QString> cut_text = Attribute_Text(node, QStringLiteral("Cut_After"));
  int32_t cut = 0;
  // Text that is not a number is treated like an absent attribute. A stored 0 becomes 1, and 249
  // becomes 250, the same value as the default.
  nodo.Cut_After = cut_text && Try_Read_Number(*cut_text, cut) ? static_cast<uint8_t>(cut + 1) : 250;
  return nodo;
}

std::vector<TBank_Variabile> Read_Compiled_Variables(const Xml_Node& node, int node_number,
                                                     const Variable_Rule& adjust) {
  std::vector<TBank_Variabile> vars;
  int variable_number = 0;
  for (const Xml_Node& variable : config_reader::Children(node)) {
    // Counts disabled variables too, so the number in messages and in Source_Index matches the
    // place in the XML file and not the index in the returned vector.
    ++variable_number;
    if (!config_reader::Attribute_Is_One(variable, QStringLiteral("Enable"))) continue;
    const QString where =
        QStringLiteral("%1, node %2, variable %3").arg(kM_Bus_File).arg(node_number).arg(variable_number);
    // Tested before the variable is added, so exactly kMax_Node_Variables enabled ones are
    // accepted and the next one throws. Disabled variables do not use up the limit.
    if (static_cast<int>(vars.size()) == kMax_Node_Variables)
      throw Compile_Error(
          QStringLiteral("%1: more than %2 enabled variables in one node.").arg(where).arg(kMax_Node_Variables));
    TBank_Variabile var = Read_Bank_Variable(variable, where);
    // The image's own rule runs before the text length is taken, so a rule that changes VIF_ASCII
    // still leaves a matching Len_VIF_ASCII.
    if (adjust) adjust(var, variable, where);
    var.Len_VIF_ASCII = static_cast<uint8_t>(var.VIF_ASCII.size());
    var.Source_Index = variable_number;
    vars.push_back(std::move(var));
  }
  return vars;
}

// A variable number of 0 means the address belongs to the node itself, and the message then names
// the node alone.
void Check_Address(uint32_t address, int node_number, int variable_number) {
  if (m_bus_rules::Value_Fits_Image(address)) return;
  const QString item = variable_number > 0
                           ? QStringLiteral("node %1, variable %2").arg(node_number).arg(variable_number)
                           : QStringLiteral("node %1").arg(node_number);
  throw Compile_Error(QStringLiteral("%1, %2: the process image would need more than %3 bytes.")
                          .arg(kM_Bus_File, item)
                          .arg(m_bus_rules::kProcess_Image_Bytes));
}

// Copies only what the layout needs and keeps the order of the variables, because Place_Nodes uses
// the returned positions to index nodo.Vars. The node flags count as set only when they are
// exactly 1.
image_layout::Node Layout_Node(const TBank_Nodo& nodo, bool wireless, bool profibus) {
  image_layout::Node node;
  node.enabled = true;
  node.wireless = wireless;
  node.node_state = nodo.Node_State == 1;
  node.ident_num = nodo.Ident_Num == 1;
  node.rssi = nodo.RSSI == 1;
  for (const TBank_Variabile& var : nodo.Vars) {
    image_layout::Variable v;
    v.enabled = true;
    v.type_of_data = var.Type_Of_Data;
    // Takes the list position, not the data field code in Dimension; the two differ, for example
    // position 3 against code 7.
    v.dim = var.Size_Dim;
    v.length = var.Length;
    v.time_point_option = profibus ? var.TP_Mod_Regs == 1 : (var.Options & kOption_Six_Byte_Time_Point) != 0;
    v.force_int32 = (var.Options & kOption_Force_Int32) != 0;
    v.scale = var.Scale != 0;
    node.vars.push_back(v);
  }
  return node;
}

// Works straight from the XML, before any record exists, and fills in just the enable flags and
// the node kind. Disabled variables are passed on as well, marked as such, and the layout rules
// decide.
bool Is_Placed(const Xml_Node& node, bool compiled, bool wireless, const image_layout::Rules& rules) {
  image_layout::Node candidate;
  candidate.enabled = compiled;
  candidate.wireless = wireless;
  for (const Xml_Node& variable : config_reader::Children(node)) {
    image_layout::Variable v;
    v.enabled = config_reader::Attribute_Is_One(variable, QStringLiteral("Enable"));
    candidate.vars.push_back(v);
  }
  return image_layout::Is_Placed(candidate, rules);
}

// The vectors nodes and adds run in parallel: adds needs an entry for each node, and the pointers
// must be valid because the results are written through them. The list wireless may be shorter or
// empty; nodes beyond its end count as wired.
int32_t Place_Nodes(const std::vector<TBank_Nodo*>& nodes, const std::vector<TAdd_Nodo*>& adds, bool profibus,
                    const image_layout::Rules& rules, const std::vector<bool>& wireless) {
  std::vector<image_layout::Node> input;
  input.reserve(nodes.size());
  for (size_t n = 0; n < nodes.size(); ++n)
    input.push_back(Layout_Node(*nodes[n], n < wireless.size() && wireless[n], profibus));
  const image_layout::Layout layout = image_layout::Place(input, rules);
  // Checked in image order, so the first address past the fields is the one named.
  for (const image_layout::Placed_Node& placed : layout.nodes) {
    // The layout may order nodes differently from the input, so placed.node is used to find the
    // matching record and its address entry.
    TBank_Nodo& nodo = *nodes[size_t(placed.node)];
    TAdd_Nodo& add = *adds[size_t(placed.node)];
    add.Add_NS = static_cast<uint32_t>(placed.state_address);
    add.Add_IN = static_cast<uint32_t>(placed.ident_address);
    // Only the wireless models' node entry has a signal-strength address; the CANopen one holds 0.
    if (rules.wireless_after_wired) add.Add_RSSI = static_cast<uint32_t>(placed.rssi_address);
    add.Add_Start_Var = static_cast<uint32_t>(placed.variables_address);
    // Both fields start out with the same address, that of the node's first variable.
    add.Add_MSD = add.Add_Start_Var;
    Check_Address(add.Add_Start_Var, nodo.Source_Index, 0);
    for (const image_layout::Placed_Variable& pv : placed.vars) {
      TBank_Variabile& var = nodo.Vars[size_t(pv.variable)];
      var.Value_Size = static_cast<uint32_t>(pv.value_bytes);
      var.Value_Address = static_cast<uint32_t>(pv.value_address);
      var.Scale_Address = static_cast<uint32_t>(pv.scale_address);
      Check_Address(var.Scale_Address, nodo.Source_Index, var.Source_Index);
    }
  }
  return layout.Bytes_Used();
}

// Byte order is the reverse of Append_U32: 0x12345678 is written as 12 34 56 78, where Append_U32
// would write 78 56 34 12.
void Append_Node_ID(Bank_Buffer& buffer, uint32_t id) {
  const char bytes[4] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
                         static_cast<char>(id)};
  buffer.Append(bytes, 4);
}

// The order and width of these calls are the binary format, so swapping or resizing one shifts
// each field after it. Add_NS and Add_IN must already have been set by Place_Nodes.
void Append_Flag_Node_Entry(Bank_Buffer& buffer, const TBank_Nodo& nodo, const TAdd_Nodo& add) {
  buffer.Append_U8(nodo.ID_Type);
  Append_Node_ID(buffer, nodo.ID);
  buffer.Append_U16(static_cast<uint32_t>(nodo.Vars.size()));
  buffer.Append_U32(nodo.Add);
  buffer.Append_U8(nodo.SND_NKE);
  buffer.Append_U8(nodo.Reset_App);
  buffer.Append_U8(nodo.Node_State);
  buffer.Append_U16(add.Add_NS);
  buffer.Append_U8(nodo.Ident_Num);
  buffer.Append_U16(add.Add_IN);
  buffer.Append_U8(nodo.BCDtoINT_IN);
  buffer.Append_U8(nodo.Swap_IN);
  buffer.Append_U8(nodo.Var_Type);
  buffer.Append_U8(nodo.Cut_After);
}

// Append_U16 keeps the low 16 bits of an address without complaint, so an address that is too
// large has to be stopped earlier, during placement. The text itself is not part of the entry,
// which holds its length and offset.
void Append_Variable_Entry(Bank_Buffer& buffer, const TBank_Variabile& var) {
  buffer.Append_U8(var.Type_Of_Data);
  buffer.Append_U8(var.Function_Field);
  buffer.Append_U8(var.Dimension);
  buffer.Append_U16(var.Value_Address);
  buffer.Append_U8(var.Scale);
  buffer.Append_U16(var.Scale_Address);
  buffer.Append_U8(var.Unita);
  buffer.Append_U32(var.Storage_Num);
  buffer.Append_U32(var.Tarif);
  buffer.Append_U8(var.VIFE);
  buffer.Append_U8(var.Options);
  buffer.Append_U8(var.Length);
  buffer.Append_U8(var.Len_VIF_ASCII);
  buffer.Append_U32(var.Address_VIF_ASCII);
  buffer.Append_U8(var.Position);
}

void Append_VIF_Text(Bank_Buffer& buffer, const TBank_Variabile& var) {
  // The text "ABC" goes out as C, B, A. The index is signed, so an empty text starts at -1 and
  // writes nothing; of each character only the low byte is kept.
  for (qsizetype i = var.VIF_ASCII.size() - 1; i >= 0; --i) buffer.Append_U8(var.VIF_ASCII[i].unicode() & 0xFF);
}

}  // namespace bank_network
