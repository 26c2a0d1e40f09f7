/*
 * Edits a list of M-Bus nodes and their variables through one selection, the index pair IND_NODO
 * and IND_VAR. That pair decides whether a button adds or modifies and what a copy or delete acts
 * on. A button press runs a check that yields a language text number, then a conversion into a
 * TNodo or TVariabile, and only then touches the list and sets Is_Change. Start comes first, since
 * it sets the device type that node checks and conversions depend on. The copied node and variable
 * live outside the list, so Start leaves them in place.
 */
#include "editors/m_bus/m_bus_network_editor.h"

#include <utility>

#include "editors/files/m_bus_network_file.h"
#include "editors/par_gen/byte_budget.h"
#include "platform/number_entry.h"
#include "shell/rules/m_bus_rules.h"

namespace {

bool Is_Number(const QString& text) {
  int32_t value = 0;
  return Try_Read_Number(text, value);
}

}  // namespace

void M_Bus_Network_Editor::Start(std::vector<TNodo> nodes, int type) {
  device_type = type;
  Nodi_List = std::move(nodes);
  IND_NODO = -1;
  IND_VAR = -1;
  Is_Change = false;
}

void M_Bus_Network_Editor::Select(int node, int var) {
  // Clearing both indices first makes every early exit a valid state. With three nodes, Select(3,
  // 0) selects nothing; Select(2, 9) on a node with two variables selects the node itself.
  IND_NODO = -1;
  IND_VAR = -1;
  if (node < 0 || node >= static_cast<int>(Nodi_List.size())) return;
  IND_NODO = node;
  if (var >= 0 && var < static_cast<int>(Nodi_List[node].Var_List.size())) IND_VAR = var;
}

// With a variable selected, Node_Selected is false, so the node button adds a new node rather than
// changing the variable's parent.
Edit_Mode M_Bus_Network_Editor::Node_Button_Mode() const {
  return Node_Selected() ? Edit_Mode::Modify : Edit_Mode::Add;
}

Edit_Mode M_Bus_Network_Editor::Var_Button_Mode() const {
  return Variable_Selected() ? Edit_Mode::Modify : Edit_Mode::Add;
}

int M_Bus_Network_Editor::Node_Button_Text() const { return Node_Button_Mode() == Edit_Mode::Add ? 521 : 522; }

int M_Bus_Network_Editor::Var_Button_Text() const { return Var_Button_Mode() == Edit_Mode::Add ? 539 : 540; }

bool M_Bus_Network_Editor::Check_Node_ID(int32_t id, int type_id) const {
  // A node being modified would otherwise clash with its own unchanged ID. When the button adds,
  // nothing is skipped, because -1 matches no position.
  const int skipped = Node_Selected() ? IND_NODO : -1;
  const bool wireless_types = device_type == 4 || device_type == 5;
  for (int i = 0; i < static_cast<int>(Nodi_List.size()); ++i) {
    const TNodo& node = Nodi_List[i];
    if (i == skipped) continue;
    if ((wireless_types && node.MBus_Type == 0) || node.Is_Kept_Wireless()) continue;
    if (Node_Holds_ID(node, id, type_id)) return false;
  }
  return true;
}

bool M_Bus_Network_Editor::Check_Node_ID2(int32_t id, int type_id) const {
  return ::Check_Node_ID2(Nodi_List, id, type_id);
}

std::optional<int> M_Bus_Network_Editor::Controllo_Dati_New_Nodo(const Node_Entry& entry) const {
  if (const std::optional<int> failed = Node_Entry_Error(entry, device_type)) return failed;
  // A wireless entry ends here: the duplicate test compares primary and secondary IDs, which such
  // a node stores but does not use as its identity.
  if (Is_Wireless_Entry(entry, device_type)) return std::nullopt;
  if (!Check_Node_ID(Entry_Node_ID(entry), Entry_Node_ID_Type(entry))) return 1209;
  return std::nullopt;
}

std::optional<int> M_Bus_Network_Editor::Controllo_Dati_New_Var(const Variable_Entry& entry) const {
  return Variable_Entry_Error(entry);
}

Edit_Result M_Bus_Network_Editor::Node_Button(const Node_Entry& typed) {
  const bool modify = Node_Button_Mode() == Edit_Mode::Modify;
  // This must precede the check: an unread secondary ID text still in the field would fail the
  // number test, so an untouched field is swapped for the number the node holds.
  const Node_Entry entry = modify ? Keeping_Unread_Secondary(typed, Nodi_List[IND_NODO]) : typed;
  if (const std::optional<int> failed = Controllo_Dati_New_Nodo(entry)) return Edit_Result::Refused(*failed);
  if (modify) {
    TNodo& node = Nodi_List[IND_NODO];
    TNodo modified = Node_From_Entry(entry, device_type, &node);
    // The node as its page showed it: what the user left as it was.
    const TNodo shown = Node_From_Entry(Entry_Of_Node(node, device_type), device_type, &node);
    Keep_Refused_Values(shown, node.Refused, modified, device_type);
    // The old node is replaced last, since the conversion, the page image in shown and the refused
    // values are all read from it.
    node = std::move(modified);
  } else {
    Nodi_List.push_back(Node_From_Entry(entry, device_type, nullptr));
  }
  Is_Change = true;
  return Edit_Result::Done();
}

Edit_Result M_Bus_Network_Editor::Var_Button(const Variable_Entry& entry) {
  // IND_NODO is the parent for both cases, so without it there is no list to add to. A selected
  // variable also implies a valid IND_NODO, as Select never sets IND_VAR alone.
  if (IND_NODO < 0) return Edit_Result::Nothing();
  if (const std::optional<int> failed = Controllo_Dati_New_Var(entry)) return Edit_Result::Refused(*failed);
  std::vector<TVariabile>& variables = Nodi_List[IND_NODO].Var_List;
  if (Var_Button_Mode() == Edit_Mode::Modify) {
    TVariabile modified = Variable_From_Entry(entry);
    const TVariabile& before = variables[IND_VAR];
    // The variable as its page showed it, with the texts it keeps as the file held them.
    TVariabile shown = Variable_From_Entry(Entry_Of_Variable(before));
    shown.Kept_Texts = before.Kept_Texts;
    Keep_Refused_Values(shown, before.Refused, modified);
    variables[IND_VAR] = std::move(modified);
  } else {
    variables.push_back(Variable_From_Entry(entry));
  }
  Is_Change = true;
  return Edit_Result::Done();
}

int M_Bus_Network_Editor::Delete_Question() const {
  if (Variable_Selected()) return 551;
  if (Node_Selected()) return 550;
  return 549;
}

Edit_Result M_Bus_Network_Editor::Delete_Selected() {
  // The narrowest selection wins, matching Delete_Question: a variable, then a node, then the
  // whole network. Select runs after each erase because the old index may lie past the end:
  // deleting the last of three variables would leave IND_VAR at 2 in a list of two.
  if (Variable_Selected()) {
    std::vector<TVariabile>& variables = Nodi_List[IND_NODO].Var_List;
    variables.erase(variables.begin() + IND_VAR);
    Select(IND_NODO, -1);
  } else if (Node_Selected()) {
    Nodi_List.erase(Nodi_List.begin() + IND_NODO);
    Select(-1, -1);
  } else {
    // Deleting from an empty network changes nothing, so Is_Change keeps its value.
    if (Nodi_List.empty()) return Edit_Result::Nothing();
    Nodi_List.clear();
    Select(-1, -1);
  }
  Is_Change = true;
  return Edit_Result::Done();
}

int M_Bus_Network_Editor::Copy_Variable() {
  // The upper bound is tested as well because the indices and the list are public members and can
  // be changed without Select.
  if (IND_NODO < 0 || IND_NODO >= static_cast<int>(Nodi_List.size())) return 553;
  const std::vector<TVariabile>& variables = Nodi_List[IND_NODO].Var_List;
  if (IND_VAR < 0 || IND_VAR >= static_cast<int>(variables.size())) return 552;
  Copy_Var = variables[IND_VAR];
  return 0;
}

Edit_Result M_Bus_Network_Editor::Paste_Variable() {
  if (!Copy_Var) return Edit_Result::Refused(555);
  if (IND_NODO < 0) return Edit_Result::Refused(556);
  // The clipboard keeps its copy, so the same variable can be pasted repeatedly. The selection
  // does not move to the new one.
  Nodi_List[IND_NODO].Var_List.push_back(*Copy_Var);
  Is_Change = true;
  return Edit_Result::Done();
}

int M_Bus_Network_Editor::Copy_Selected_Node() {
  if (IND_NODO < 0 || IND_NODO >= static_cast<int>(Nodi_List.size())) return 554;
  Copy_Node = Nodi_List[IND_NODO];
  return 0;
}

bool M_Bus_Network_Editor::Paste_Is_Wireless() const {
  return Copy_Node && (device_type == 4 || device_type == 5) && Copy_Node->MBus_Type == 0;
}

bool M_Bus_Network_Editor::Paste_Is_Kept_Wireless() const {
  if (!Copy_Node) return false;
  // A wired-only model reads and adds every node with MBus_Type 1.
  const bool wired_only = device_type != 4 && device_type != 5;
  return Copy_Node->Is_Kept_Wireless() || (wired_only && Copy_Node->MBus_Type == 0);
}

Edit_Result M_Bus_Network_Editor::Paste_Node(const New_Node_ID_Entry& identity) {
  // The window names the refusal before it asks for an ID.
  if (!Copy_Node || Paste_Is_Kept_Wireless()) return Edit_Result::Nothing();
  if (const std::optional<int> failed = New_Node_ID_Range_Error(identity)) return Edit_Result::Refused(*failed);
  // Both ID fields become the node's IDs, also the hidden or unselected one.
  if (!Is_Number(identity.primary_id)) return Edit_Result::Refused(m_bus_rules::kNew_Primary_ID.text);
  if (!Is_Number(identity.secondary_id)) return Edit_Result::Refused(m_bus_rules::kNew_Secondary_ID.text);
  // The duplicate test covers the whole list, including the copied node if it is still there, so
  // pasting with an unchanged ID in the same network is refused. When New_Node_ID_Of yields no ID,
  // the test is skipped.
  if (const std::optional<Node_ID> id = New_Node_ID_Of(identity); id && !Check_Node_ID2(id->id, id->type_id))
    return Edit_Result::Refused(548);
  // Whatever the dialog does not ask for, including the variables, comes from the copied node.
  TNodo node = *Copy_Node;
  node.Node_ID_Primary = Read_Number(identity.primary_id);
  node.Node_ID_Secondary = Read_Number(identity.secondary_id);
  // The unread text belonged to the old secondary ID; left in place, it would stand beside a
  // number it has nothing to do with.
  node.ID_Secondary_Unread.clear();
  node.Node_ID_Type = identity.secondary_selected ? 1 : 0;
  if (Paste_Is_Wireless()) node.wMBus_Add = identity.wmbus_address;
  Keep_Refused_Values(*Copy_Node, Copy_Node->Refused, node, device_type);
  Nodi_List.push_back(std::move(node));
  Is_Change = true;
  return Edit_Result::Done();
}

int32_t M_Bus_Network_Editor::Bytes_Used(const Byte_Budget& budget) const {
  return Calcola_Byte_Usati(Nodi_List, budget, device_type);
}
