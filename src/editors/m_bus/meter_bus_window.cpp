#include "editors/m_bus/meter_bus_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

#include "controls/page_control.h"
#include "controls/tab_sheet.h"
#include "controls/zb_button.h"
#include "editors/files/m_bus_network_file.h"
#include "editors/files/special_config_file.h"
#include "editors/m_bus/address_map.h"
#include "editors/m_bus/m_bus_network_checks.h"
#include "editors/m_bus/m_bus_text_check.h"
#include "editors/m_bus/m_bus_tree_labels.h"
#include "editors/m_bus/network_import.h"
#include "editors/m_bus/unapplied_fields.h"
#include "editors/m_bus/wide_combo_box.h"
#include "editors/m_bus/wireless_field_text.h"
#include "editors/par_gen/new_id_node.h"
#include "platform/dialogs.h"
#include "platform/guarded_application.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/modal_result.h"
#include "shell/rules/m_bus_rules.h"
#include "shell/ui/shell_look.h"
#include "shell/ui/title_panel.h"

namespace {

constexpr int kVIF_In_ASCII = 21;  // type of data "VIF is in ASCII"

// Shown on OK after a read of M_Bus.xml that stopped early. No numbered text
// covers this case, so it is a fixed text like the tree's labels. When the read
// kept no node (the file could not be parsed, or its first node was unreadable)
// there is no part that was read to speak of.
QString Incomplete_Save_Question(bool kept_nothing, bool network_empty) {
  if (!kept_nothing)
    return QStringLiteral(
        "The M-Bus network file could not be read completely. Saving now replaces it with the part that was read and "
        "loses the rest. Save anyway?");
  if (network_empty)
    return QStringLiteral(
        "The M-Bus network file could not be read: no node of it was read. Saving now replaces it with an empty "
        "network and loses everything it holds. Save anyway?");
  return QStringLiteral(
      "The M-Bus network file could not be read: no node of it was read. Saving now replaces it with only the nodes "
      "added in this window and loses everything it holds. Save anyway?");
}

bool Is_Wireless_Type() { return Device_Type() == 4 || Device_Type() == 5; }

// The opening message of a read that stopped: the reader's reason, then what
// the tree holds of the file, so that a partial network is not taken for the whole.
QString Stopped_Read_Text(const M_Bus_Network_Load& load) {
  if (load.nodes.empty())
    return load.error + QStringLiteral("\n\nNo node of the file was read: the network shown is empty.");
  size_t variables = 0;
  for (const TNodo& node : load.nodes) variables += node.Var_List.size();
  return load.error + QStringLiteral(
                          "\n\nThe network shown is only the part of the file read before this: %1 node(s) with %2 "
                          "variable(s). The rest of the file is not shown.")
                          .arg(load.nodes.size())
                          .arg(variables);
}

}  // namespace

TFMeter_Bus::TFMeter_Bus(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FMeter_Bus"));
  setFont(shell_look::Window_Font());
  shell_look::Set_Background(this, shell_look::kBackground);

  Title = new Title_Panel(this);
  Title->setGeometry(0, 0, 780, 62);
  L_MBus_NumByte = new QLabel(Title);
  L_MBus_NumByte->setTextFormat(Qt::PlainText);
  L_MBus_NumByte->setObjectName(QStringLiteral("L_MBus_NumByte"));
  L_MBus_NumByte->setFont(shell_look::Bold_Font());
  L_MBus_NumByte->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  L_MBus_NumByte->setGeometry(460, 36, 308, 18);

  Create_Tree();

  PC_MBus = new TZadPageControl(this);
  PC_MBus->setObjectName(QStringLiteral("PC_MBus"));
  PC_MBus->setGeometry(316, 70, 456, 542);
  PC_MBus->Set_TabPosition(tpLeft);
  PC_MBus->Set_TabStyle(tsDotNet);
  PC_MBus->TabMargin().Set_TopMargin(10);
  PC_MBus->TabMargin().Set_RightMargin(20);
  PC_MBus->Set_ActiveColor(0x00FF00);
  PC_MBus->Set_TabBackGroundColor(shell_look::kBackground);
  PC_MBus->Set_DefaultTabColor(0xE0E0E0);
  PC_MBus->Set_ActiveFont(shell_look::Bold_Font());
  TS_Nodes = new TZadTabSheet(PC_MBus);
  TS_Nodes->setObjectName(QStringLiteral("TS_Nodes"));
  TS_Variables = new TZadTabSheet(PC_MBus);
  TS_Variables->setObjectName(QStringLiteral("TS_Variables"));
  PC_MBus->Set_ActivePage(TS_Nodes);

  Create_Nodes_Page();
  Create_Variables_Page();
  Create_Buttons();

  // FormCreate
  CB_Var_ToD->Select_Width_ComboBox();
  CB_VIFE->Select_Width_ComboBox();
  connect(CB_Var_ToD, &QComboBox::currentIndexChanged, this, &TFMeter_Bus::CB_Var_ToDChange);
  connect(CB_Var_Dim, &QComboBox::currentIndexChanged, this, &TFMeter_Bus::CB_Var_DimChange);
  connect(CB_MBus_Type, &QComboBox::currentIndexChanged, this, &TFMeter_Bus::CB_MBus_TypeChange);
  // A number of the wireless panel shows what the number entry took once the field is
  // left: meters and the scan print them in hexadecimal, the entry reads digits alone
  // as decimal.
  for (QLineEdit* byte : E_wMBus_Key)
    connect(byte, &QLineEdit::editingFinished, this,
            [byte] { byte->setText(wireless_field_text::Key_Byte_Shown(byte->text())); });
  for (QLineEdit* byte : {E_wMBus_Ver, E_wMBus_DevType})
    connect(byte, &QLineEdit::editingFinished, this,
            [byte] { byte->setText(wireless_field_text::Key_Byte_Shown(byte->text())); });
  connect(E_wMBus_Add, &QLineEdit::editingFinished, this,
          [this] { E_wMBus_Add->setText(wireless_field_text::Address_Shown(E_wMBus_Add->text())); });
  // A secondary ID keeps the eight digits meters print.
  connect(E_ID_Secondary, &QLineEdit::editingFinished, this,
          [this] { E_ID_Secondary->setText(Secondary_ID_Shown(E_ID_Secondary->text())); });
  connect(E_wMBus_ManID, &QLineEdit::editingFinished, this,
          [this] { E_wMBus_ManID->setText(wireless_field_text::Manufacturer_Shown(E_wMBus_ManID->text())); });
  setFixedSize(780, 662);
  Sposta_Oggetti_Var(0);
  Nodes_Move_Elements();
  Set_Lang();
}

void TFMeter_Bus::Set_Lang() {
  setWindowTitle(Lang(500));
  Title->L_SW_Code->setText(SW_Code);
  Title->L_SW_Desc->setText(Lang(501));
  ZbButton2->Set_Caption(Lang(502));
  ZbButton4->Set_Caption(Lang(503));
  Btn_ImportNet->Set_Caption(Lang(504));
  Btn_Export_Map->Set_Caption(Lang(505));
  TS_Nodes->Set_Caption(Lang(506));
  TS_Variables->Set_Caption(Lang(507));

  CB_Node_Enable->setText(Lang(508));
  L_Node_Desc->setText(Lang(509));
  RB_ID_Primary->setText(Lang(510));
  RB_ID_Secondary->setText(Lang(511));
  CB_Node_State->setText(Lang(512));
  CB_Ident_Num->setText(Lang(513));
  L_Swap_Ident->setText(Lang(514));
  CB_BCD_IN->setText(Lang(515));
  CB_Send_SNK->setText(Lang(516));
  CB_Reset_App->setText(Lang(517));
  L_Var_List_Type->setText(Lang(518));
  L_Cut_After->setText(Lang(519));
  L_Frames->setText(Lang(520));
  btn_Add_Node->Set_Caption(Lang(Editor.Node_Button_Text()));

  CB_Var_Enable->setText(Lang(523));
  L_Var_Desc->setText(Lang(524));
  L_Var_ToD->setText(Lang(525));
  L_VIF_ASCII->setText(Lang(526));
  L_Var_Fun->setText(Lang(527));
  L_Var_Dim->setText(Lang(528));
  L_Var_Len->setText(Lang(529));
  L_Var_Unit->setText(Lang(530));
  CB_Var_Scale->setText(Lang(531));
  L_Var_Sto->setText(Lang(532));
  L_Var_Tariff->setText(Lang(533));
  L_VIFE->setText(Lang(534));
  CB_Var_BCD->setText(Lang(535));
  CB_Var_Swap->setText(Lang(536));
  CB_Var_TP->setText(Lang(537));
  L_Var_Pos->setText(Lang(538));
  CB_Var_Force32->setText(Lang(541));
  btn_Add_Var->Set_Caption(Lang(Editor.Var_Button_Text()));

  L_MBus_Type->setText(Lang(588));
  L_wMBus_ManID->setText(Lang(561));
  L_wMBus_Add->setText(Lang(562));
  L_wMBus_Ver->setText(Lang(563));
  L_wMBus_DevType->setText(Lang(564));
  CB_wMBus_En_Key->setText(Lang(565));
  for (int i = 0; i < 16; ++i) L_wMBus_Key[i]->setText(Lang(566 + i));
  CB_wMBus_Node_State->setText(Lang(582));
  CB_wMBus_Ident_Num->setText(Lang(583));
  CB_wMBus_RSSI->setText(Lang(584));
  CB_wMBus_BCD_IN->setText(Lang(585));
  L_wMBus_Swap_Ident->setText(Lang(586));
  L_wMBus_Var_List_Type->setText(Lang(587));
  Aggiorna_Label_Num_Byte();
}

// --- showing ---

void TFMeter_Bus::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TFMeter_Bus::FormShow() {
  CB_Cut_After->setCurrentIndex(0);
  Load_Network();
  PasteVariable1->setEnabled(Editor.Copy_Var.has_value());
  PasteNode1->setEnabled(Editor.Copy_Node.has_value());
  CB_MBus_TypeChange();
  Editor.Is_Change = false;
  Aggiorna_Label_Num_Byte();
  TW->setFocus();
  Select_Item(NODE_ORIG);
}

// The budget, then the network: a fresh model and tree, nothing selected. A
// read that stops early keeps what was read and says why.
void TFMeter_Bus::Load_Network() {
  Clear_Tree();
  Budget = Read_Byte_Budget(Path_ParGen_XML, Device_Type());
  if (!Budget.read_error.isEmpty()) dialogs::Error(this, Budget.read_error);
  M_Bus_Network_Load load = Read_M_Bus_Network(Path_M_Bus_XML, Device_Type());
  Load_Incomplete = !load.Complete();
  Load_Kept_Nothing = Load_Incomplete && load.nodes.empty();
  const QString stopped = Load_Incomplete ? Stopped_Read_Text(load) : QString();
  Editor.Start(std::move(load.nodes), Device_Type());
  for (const TNodo& node : Editor.Nodi_List) {
    QTreeWidgetItem* item = Add_Node_Item(m_bus_tree_labels::Node(node, Device_Type()));
    for (const TVariabile& variable : node.Var_List) Add_Variable_Item(item, variable);
  }
  NODE_ORIG->setExpanded(true);
  Sposta_Oggetti_Var(0);
  if (Load_Incomplete) dialogs::Error(this, stopped);
  // Values the rules refuse are named; OK writes them back as they stand.
  if (const QString refused = m_bus_checks::Refused_Values_Text(Editor.Nodi_List, Device_Type()); !refused.isEmpty())
    dialogs::Warning(this, refused);
  // Values the network cannot hold are named, not replaced in silence.
  const std::vector<m_bus_checks::Unheld_Value> unheld = m_bus_checks::Unheld_IDs(Path_M_Bus_XML, Device_Type());
  if (!unheld.empty()) dialogs::Warning(this, m_bus_checks::Unheld_Values_Text(unheld));
  // So are dimensions outside the list, which the empty box would hide.
  const std::vector<m_bus_checks::Unlisted_Dimension> unlisted = m_bus_checks::Unlisted_Dimensions(Editor.Nodi_List);
  if (!unlisted.empty())
    dialogs::Warning(this, m_bus_checks::Unlisted_Dimensions_Text(Editor.Nodi_List, unlisted, Device_Type()));
}

void TFMeter_Bus::Clear_Tree() {
  const QSignalBlocker quiet(TW);
  TW->clear();
  NODE_ORIG = new QTreeWidgetItem(TW, QStringList{m_bus_tree_labels::Root()});
}

QTreeWidgetItem* TFMeter_Bus::Add_Node_Item(const QString& label) {
  const QSignalBlocker quiet(TW);
  return new QTreeWidgetItem(NODE_ORIG, QStringList{label});
}

void TFMeter_Bus::Add_Variable_Item(QTreeWidgetItem* node_item, const TVariabile& variable) {
  const QSignalBlocker quiet(TW);
  new QTreeWidgetItem(node_item, QStringList{m_bus_tree_labels::Variable(variable)});
}

QTreeWidgetItem* TFMeter_Bus::Node_Item(int index) const {
  if (index < 0 || index >= NODE_ORIG->childCount()) return nullptr;
  return NODE_ORIG->child(index);
}

void TFMeter_Bus::Select_Item(QTreeWidgetItem* item) {
  {
    const QSignalBlocker quiet(TW);
    TW->setCurrentItem(item);
    if (item != nullptr) item->setSelected(true);
  }
  TWClick();
}

// --- selection ---

QTreeWidgetItem* TFMeter_Bus::Selected_Item() const {
  const QList<QTreeWidgetItem*> selected = TW->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

std::pair<int, int> TFMeter_Bus::Tree_Position(QTreeWidgetItem* item) const {
  if (item != nullptr && item->parent() == NODE_ORIG) return {NODE_ORIG->indexOfChild(item), -1};
  if (item != nullptr && item->parent() != nullptr && item->parent()->parent() == NODE_ORIG)
    return {NODE_ORIG->indexOfChild(item->parent()), item->parent()->indexOfChild(item)};
  return {-1, -1};
}

void TFMeter_Bus::TW_Selection_Changed() {
  if (Selection_Going_Back) return;
  const std::pair<int, int> shown{Editor.IND_NODO, Editor.IND_VAR};
  if (Tree_Position(Selected_Item()) == shown) {
    // A click on the item whose fields are typed keeps them.
    if (Node_Page_Pending() || Variable_Page_Pending()) return;
    TWClick();
    return;
  }
  if (Settle_Unapplied_Fields(Fields_Road::Select)) {
    TWClick();
    return;
  }
  // Back once the tree has done with the key or the click, which may go on
  // moving its selection; until then it changes nothing.
  Selection_Going_Back = true;
  QTimer::singleShot(0, this, [this, shown] {
    Selection_Going_Back = false;
    QTreeWidgetItem* node_item = Node_Item(shown.first);
    QTreeWidgetItem* back = node_item == nullptr ? NODE_ORIG
                            : shown.second < 0   ? node_item
                                                 : node_item->child(shown.second);
    if (back == nullptr) back = NODE_ORIG;
    const QSignalBlocker quiet(TW);
    TW->setCurrentItem(back);
    back->setSelected(true);
  });
}

void TFMeter_Bus::TWClick() {
  const auto [node, var] = Tree_Position(Selected_Item());
  Editor.Select(node, var);
  // Only a variable can be copied as one.
  CopyVariable1->setEnabled(Editor.IND_VAR >= 0);
  Aggiorna_Label();
  CB_Var_ToDChange();
  CB_Var_DimChange();
  if (Editor.IND_VAR >= 0)
    PC_MBus->Set_ActivePage(TS_Variables);
  else if (Editor.IND_NODO >= 0)
    PC_MBus->Set_ActivePage(TS_Nodes);
}

void TFMeter_Bus::Aggiorna_Label() {
  btn_Add_Node->Set_Caption(Lang(Editor.Node_Button_Text()));
  btn_Add_Var->Set_Caption(Lang(Editor.Var_Button_Text()));
  if (Editor.IND_NODO < 0) {
    Show_New_Node();
    // Nor does the Variables page keep the last variable shown.
    Show_Variable(Variable_Entry{});
  } else {
    const TNodo& node = Editor.Nodi_List[Editor.IND_NODO];
    Show_Node(node);
    if (Editor.IND_VAR < 0)
      Show_Variable(Variable_Entry{});
    else
      Show_Variable(Entry_Of_Variable(node.Var_List[Editor.IND_VAR]));
    Sposta_Oggetti_Var(node.Var_List_Type);
  }
  CB_MBus_TypeChange();
  Shown_Node = Node_Page();
  Shown_Variable = Variable_Page();
}

// Nothing selected: the Nodes page offers a new node rather than the last one
// shown (of this network or of the configuration opened before), so that a new
// meter never takes another's IDs or key unnoticed. The M-Bus type and the
// addressing stay as chosen: they say how, not which meter.
void TFMeter_Bus::Show_New_Node() {
  TNodo fresh;
  fresh.Enable = true;
  fresh.Node_ID_Primary = 1;
  fresh.Node_ID_Secondary = 1;
  fresh.Node_ID_Type = RB_ID_Secondary->isChecked() ? 1 : 0;
  fresh.MBus_Type = Is_Wireless_Type() ? static_cast<uint8_t>(std::max(0, CB_MBus_Type->currentIndex())) : 1;
  Show_Node(fresh);
}

void TFMeter_Bus::Show_Node(const TNodo& node) {
  const Node_Entry e = Entry_Of_Node(node, Device_Type());
  CB_Node_Enable->setChecked(e.enable);
  E_Node_Desc->setText(e.description);
  E_ID_Primary->setText(e.primary_id);
  E_ID_Secondary->setText(e.secondary_id);
  CB_Send_SNK->setChecked(e.send_snk);
  CB_Reset_App->setChecked(e.reset_app);
  CB_Node_State->setChecked(e.node_state);
  CB_Ident_Num->setChecked(e.ident_num);
  CB_BCD_IN->setChecked(e.bcd);
  CB_Swap_Ident->setCurrentIndex(e.swap);
  (e.secondary_selected ? RB_ID_Secondary : RB_ID_Primary)->setChecked(true);
  CB_Var_List_Type->setCurrentIndex(e.var_list);
  CB_Cut_After->setCurrentIndex(e.cut_after);
  if (!Is_Wireless_Type()) return;
  {
    // The switch runs once, after the whole page is filled.
    const QSignalBlocker quiet(CB_MBus_Type);
    CB_MBus_Type->setCurrentIndex(e.mbus_type);
  }
  E_wMBus_ManID->setText(e.manufacturer_id);
  E_wMBus_Add->setText(e.address);
  E_wMBus_Ver->setText(e.version);
  E_wMBus_DevType->setText(e.device_type);
  for (int i = 0; i < 16; ++i) E_wMBus_Key[i]->setText(e.key[i]);
  CB_wMBus_En_Key->setChecked(e.key_enable);
  CB_wMBus_Node_State->setChecked(e.w_node_state);
  CB_wMBus_Ident_Num->setChecked(e.w_ident_num);
  CB_wMBus_RSSI->setChecked(e.w_rssi);
  CB_wMBus_BCD_IN->setChecked(e.w_bcd);
  CB_wMBus_Swap_Ident->setCurrentIndex(e.w_swap);
  CB_wMBus_Var_List_Type->setCurrentIndex(e.w_var_list);
}

void TFMeter_Bus::Show_Variable(const Variable_Entry& e) {
  CB_Var_Enable->setChecked(e.enable);
  E_Var_Desc->setText(e.description);
  CB_Var_ToD->setCurrentIndex(e.type_of_data);
  CB_Var_Fun->setCurrentIndex(e.function_field);
  CB_Var_Dim->setCurrentIndex(e.dimension);
  CB_Var_Unit->setCurrentIndex(e.unit);
  CB_Var_Scale->setChecked(e.scale);
  E_Var_Sto->setText(e.storage_number);
  E_Var_Tariff->setText(e.tariff);
  CB_VIFE->setCurrentIndex(e.vife);
  CB_Var_BCD->setChecked(e.bcd);
  CB_Var_Swap->setChecked(e.swap);
  E_VIF_ASCII->setText(e.vif_ascii);
  E_Var_Len->setText(e.length);
  CB_Var_TP->setChecked(e.time_point);
  E_Var_Pos->setText(e.position);
  CB_Var_Force32->setChecked(e.force_integer32);
}

void TFMeter_Bus::CB_Var_ToDChange() { E_VIF_ASCII->setEnabled(CB_Var_ToD->currentIndex() == kVIF_In_ASCII); }

void TFMeter_Bus::CB_Var_DimChange() { E_Var_Len->setEnabled(CB_Var_Dim->currentIndex() == kVariable_Length); }

void TFMeter_Bus::CB_MBus_TypeChange() {
  if (!Is_Wireless_Type()) {
    L_MBus_Type->hide();
    CB_MBus_Type->hide();
    P_wMBus->hide();
    return;
  }
  Nodes_Move_Elements();
}

// --- the pages as entries ---

Node_Entry TFMeter_Bus::Node_Page() const {
  Node_Entry e;
  e.enable = CB_Node_Enable->isChecked();
  e.description = E_Node_Desc->text();
  e.secondary_selected = !RB_ID_Primary->isChecked();
  e.primary_id = E_ID_Primary->text();
  e.secondary_id = E_ID_Secondary->text();
  e.node_state = CB_Node_State->isChecked();
  e.ident_num = CB_Ident_Num->isChecked();
  e.swap = CB_Swap_Ident->currentIndex();
  e.bcd = CB_BCD_IN->isChecked();
  e.send_snk = CB_Send_SNK->isChecked();
  e.reset_app = CB_Reset_App->isChecked();
  e.var_list = CB_Var_List_Type->currentIndex();
  e.cut_after = CB_Cut_After->currentIndex();
  e.mbus_type = Is_Wireless_Type() ? CB_MBus_Type->currentIndex() : 1;
  e.manufacturer_id = E_wMBus_ManID->text();
  e.address = E_wMBus_Add->text();
  e.version = E_wMBus_Ver->text();
  e.device_type = E_wMBus_DevType->text();
  e.key_enable = CB_wMBus_En_Key->isChecked();
  for (int i = 0; i < 16; ++i) e.key[i] = E_wMBus_Key[i]->text();
  e.w_node_state = CB_wMBus_Node_State->isChecked();
  e.w_ident_num = CB_wMBus_Ident_Num->isChecked();
  e.w_rssi = CB_wMBus_RSSI->isChecked();
  e.w_bcd = CB_wMBus_BCD_IN->isChecked();
  e.w_swap = CB_wMBus_Swap_Ident->currentIndex();
  e.w_var_list = CB_wMBus_Var_List_Type->currentIndex();
  return e;
}

Variable_Entry TFMeter_Bus::Variable_Page() const {
  Variable_Entry e;
  e.enable = CB_Var_Enable->isChecked();
  e.description = E_Var_Desc->text();
  e.type_of_data = CB_Var_ToD->currentIndex();
  e.function_field = CB_Var_Fun->currentIndex();
  e.dimension = CB_Var_Dim->currentIndex();
  e.unit = CB_Var_Unit->currentIndex();
  e.scale = CB_Var_Scale->isChecked();
  e.storage_number = E_Var_Sto->text();
  e.tariff = E_Var_Tariff->text();
  e.vife = CB_VIFE->currentIndex();
  e.bcd = CB_Var_BCD->isChecked();
  e.swap = CB_Var_Swap->isChecked();
  e.vif_ascii = E_VIF_ASCII->text();
  e.length = E_Var_Len->text();
  e.time_point = CB_Var_TP->isChecked();
  e.position = E_Var_Pos->text();
  e.force_integer32 = CB_Var_Force32->isChecked();
  return e;
}

// --- editing ---

void TFMeter_Bus::Show_Error(int text) {
  int key_byte = -1;
  for (int i = 0; i < m_bus_rules::kKey_Bytes; ++i)
    if (m_bus_rules::Key_Byte(i).text == text) key_byte = i;
  if (key_byte >= 0) {
    dialogs::Error(this, wireless_field_text::Key_Byte_Error(E_wMBus_Key[size_t(key_byte)]->text(), Lang(text)));
    return;
  }
  // The address, the version and the device type are printed in hexadecimal too.
  switch (text) {
    case m_bus_rules::kManufacturer.text:
      return dialogs::Error(this, wireless_field_text::Manufacturer_Error(Lang(text)));
    case m_bus_rules::kAddress.text:
      return dialogs::Error(
          this, wireless_field_text::Hex_Field_Error(E_wMBus_Add->text(), Lang(text), QStringLiteral("An address"), 8,
                                                     m_bus_rules::kAddress.range.hi));
    case m_bus_rules::kVersion.text:
      return dialogs::Error(
          this, wireless_field_text::Hex_Field_Error(E_wMBus_Ver->text(), Lang(text), QStringLiteral("A version"), 2,
                                                     m_bus_rules::kVersion.range.hi));
    case m_bus_rules::kDevice_Type.text:
      return dialogs::Error(this, wireless_field_text::Hex_Field_Error(E_wMBus_DevType->text(), Lang(text),
                                                                       QStringLiteral("A device type"), 2,
                                                                       m_bus_rules::kDevice_Type.range.hi));
    default:
      dialogs::Error(this, Lang(text));
  }
}

void TFMeter_Bus::Changed() {
  TW->viewport()->update();
  Aggiorna_Label_Num_Byte();
}

void TFMeter_Bus::btn_Add_NodeClick() { Apply_Node_Page(); }

bool TFMeter_Bus::Apply_Node_Page() {
  const Node_Entry entry = Node_Page();
  if (const QString refusal = Node_Entry_Text_Refusal(entry, Device_Type()); !refusal.isEmpty()) {
    dialogs::Error(this, refusal);
    return false;
  }
  const bool modify = Editor.Node_Button_Mode() == Edit_Mode::Modify;
  const Edit_Result result = Editor.Node_Button(entry);
  if (result.error_text != 0) {
    const QString unused = Unused_ID_Refusal(entry, Device_Type(), result.error_text);
    if (!unused.isEmpty())
      dialogs::Error(this, unused);
    else
      Show_Error(result.error_text);
    return false;
  }
  if (!result.done) return false;
  // A label made by an edit shows the ID as the user typed it.
  const QString id_text = entry.secondary_selected ? entry.secondary_id : entry.primary_id;
  if (modify) {
    Node_Item(Editor.IND_NODO)
        ->setText(0, m_bus_tree_labels::Node(Editor.Nodi_List[Editor.IND_NODO], Device_Type(), id_text));
  } else {
    Add_Node_Item(m_bus_tree_labels::Node(Editor.Nodi_List.back(), Device_Type(), id_text));
  }
  // The page now shows what the node holds, or what was added.
  Shown_Node = entry;
  NODE_ORIG->setExpanded(true);
  Changed();
  return true;
}

void TFMeter_Bus::btn_Add_VarClick() { Apply_Variable_Page(); }

bool TFMeter_Bus::Apply_Variable_Page() {
  const Variable_Entry entry = Variable_Page();
  if (const QString refusal = Variable_Entry_Text_Refusal(entry); !refusal.isEmpty()) {
    dialogs::Error(this, refusal);
    return false;
  }
  const bool modify = Editor.Var_Button_Mode() == Edit_Mode::Modify;
  const Edit_Result result = Editor.Var_Button(entry);
  if (result.error_text != 0) {
    Show_Error(result.error_text);
    return false;
  }
  if (!result.done) return false;
  QTreeWidgetItem* node_item = Node_Item(Editor.IND_NODO);
  const std::vector<TVariabile>& variables = Editor.Nodi_List[Editor.IND_NODO].Var_List;
  if (modify)
    node_item->child(Editor.IND_VAR)->setText(0, m_bus_tree_labels::Variable(variables[Editor.IND_VAR]));
  else
    Add_Variable_Item(node_item, variables.back());
  Shown_Variable = entry;
  NODE_ORIG->setExpanded(true);
  Changed();
  return true;
}

void TFMeter_Bus::btn_Delete_ItemClick() {
  // The deletion refills the pages from what is selected after it.
  if (!Settle_Unapplied_Fields(Fields_Road::Delete)) return;
  const int node = Editor.IND_NODO;
  const int var = Editor.IND_VAR;
  if (dialogs::Ask_Yes_No_Default_No(this, Lang(Editor.Delete_Question())) && Editor.Delete_Selected().done) {
    const QSignalBlocker quiet(TW);
    if (node >= 0 && var >= 0) {
      QTreeWidgetItem* node_item = Node_Item(node);
      delete node_item->takeChild(var);
      Select_Item(node_item);
    } else if (node >= 0) {
      delete NODE_ORIG->takeChild(node);
      Select_Item(NODE_ORIG);
    } else {
      qDeleteAll(NODE_ORIG->takeChildren());
      Select_Item(NODE_ORIG);
    }
  }
  Changed();
}

void TFMeter_Bus::CopyVariable1Click() {
  if (const int failed = Editor.Copy_Variable()) return Show_Error(failed);
  PasteVariable1->setEnabled(true);
}

void TFMeter_Bus::PasteVariable1Click() {
  const Edit_Result result = Editor.Paste_Variable();
  if (result.error_text != 0) return Show_Error(result.error_text);
  if (!result.done) return;
  Add_Variable_Item(Node_Item(Editor.IND_NODO), Editor.Nodi_List[Editor.IND_NODO].Var_List.back());
  Changed();
}

void TFMeter_Bus::CopyNode1Click() {
  if (const int failed = Editor.Copy_Selected_Node()) return Show_Error(failed);
  PasteNode1->setEnabled(true);
}

void TFMeter_Bus::PasteNode1Click() {
  if (!Editor.Copy_Node || New_ID_Dialog == nullptr) return;
  const TNodo& copy = *Editor.Copy_Node;
  if (Editor.Paste_Is_Kept_Wireless())
    return dialogs::Warning(this, m_bus_checks::Kept_Wireless_Paste_Refusal(copy, Device_Type()));
  if (Editor.Paste_Is_Wireless())
    New_ID_Dialog->Prepare_Wireless(copy.wMBus_Add);
  else
    New_ID_Dialog->Prepare_Wired(copy.Node_ID_Type, copy.Node_ID_Primary, copy.Node_ID_Secondary);
  New_ID_Dialog->Node_ID_Free = [this](int32_t id, int type_id) { return Editor.Check_Node_ID2(id, type_id); };
  const int answer = New_ID_Dialog->exec();
  New_ID_Dialog->Node_ID_Free = nullptr;
  if (answer != mrOk) return;
  const New_Node_ID_Entry identity = New_ID_Dialog->Entry();
  const Edit_Result result = Editor.Paste_Node(identity);
  if (result.error_text != 0) return Show_Error(result.error_text);
  if (!result.done) return;
  const TNodo& node = Editor.Nodi_List.back();
  const QString id_text = identity.secondary_selected ? identity.secondary_id : identity.primary_id;
  QTreeWidgetItem* item = Add_Node_Item(m_bus_tree_labels::Node(node, Device_Type(), id_text));
  for (const TVariabile& variable : node.Var_List) Add_Variable_Item(item, variable);
  Changed();
}

void TFMeter_Bus::Aggiorna_Label_Num_Byte() { L_MBus_NumByte->setText(Bytes_Used_Text(Editor.Bytes_Used(Budget))); }

// --- closing ---

// Fields are applied only by the page buttons, so a description typed over
// the selected node, or a new node typed in full, and OK, Cancel or another
// item of the tree clicked at once would go without a word. The user says
// what becomes of them, page by page: Yes goes through the page's button and
// its checks.
bool TFMeter_Bus::Settle_Unapplied_Fields(Fields_Road road) {
  if (Node_Page_Pending()) {
    const bool modify = Editor.Node_Button_Mode() == Edit_Mode::Modify;
    const int question = Unapplied_Fields_Question(road, true, modify);
    if (!Applies_Fields(road)) return Go_On_Without_Fields(TS_Nodes, question);
    if (!Settle_Page(TS_Nodes, question, &TFMeter_Bus::Apply_Node_Page)) return false;
  }
  if (Variable_Page_Pending()) {
    const bool modify = Editor.Var_Button_Mode() == Edit_Mode::Modify;
    const int question = Unapplied_Fields_Question(road, false, modify);
    if (!Applies_Fields(road)) return Go_On_Without_Fields(TS_Variables, question);
    if (!Settle_Page(TS_Variables, question, &TFMeter_Bus::Apply_Variable_Page)) return false;
  }
  return true;
}

bool TFMeter_Bus::Go_On_Without_Fields(TZadTabSheet* page, int question) {
  PC_MBus->Set_ActivePage(page);
  return dialogs::Ask_Yes_No_Default_No(this, Lang(question));
}

// The radio buttons and the M-Bus type say how a node is addressed, not
// which: changed alone on the form of a new node they add nothing to ask about.
bool TFMeter_Bus::Node_Page_Pending() const {
  if (!Shown_Node) return false;
  const Node_Entry page = Node_Page();
  if (Editor.Node_Button_Mode() == Edit_Mode::Modify) return page != *Shown_Node;
  Node_Entry shown = *Shown_Node;
  shown.secondary_selected = page.secondary_selected;
  shown.mbus_type = page.mbus_type;
  return page != shown;
}

// With nothing selected ADD VARIABLE has no node to add to: nothing to ask.
bool TFMeter_Bus::Variable_Page_Pending() const {
  return Shown_Variable && Editor.IND_NODO >= 0 && Variable_Page() != *Shown_Variable;
}

bool TFMeter_Bus::Settle_Page(TZadTabSheet* page, int question, bool (TFMeter_Bus::*apply)()) {
  PC_MBus->Set_ActivePage(page);
  const int answer =
      dialogs::Message(this, dialogs::Kind::Confirmation, Lang(question), dialogs::Yes | dialogs::No | dialogs::Cancel);
  if (answer == dialogs::Cancel) return false;
  if (answer != dialogs::Yes) return true;
  // A field the button refuses keeps the window open with the button's message.
  return (this->*apply)();
}

void TFMeter_Bus::ZbButton2Click() {
  if (!Settle_Unapplied_Fields(Fields_Road::Save)) return;
  if (const auto unread = m_bus_checks::First_Unread_Secondary(Editor.Nodi_List, Device_Type(), false)) {
    Select_Item(Node_Item(*unread));
    dialogs::Error(this, m_bus_checks::Unread_Secondary_Text(Editor.Nodi_List[size_t(*unread)], Device_Type()));
    return;
  }
  if (const auto duplicate = m_bus_checks::First_Duplicate_ID(Editor.Nodi_List, Device_Type(), false)) {
    Select_Item(Node_Item(duplicate->later));
    dialogs::Error(this, m_bus_checks::Duplicate_ID_Text(Editor.Nodi_List, *duplicate, Device_Type()));
    return;
  }
  // An untouched network is the file as it stands: a scan's file keeps its
  // dialect, its legacy IDs and its every byte.
  const bool untouched = !Editor.Is_Change && QFileInfo::exists(Path_M_Bus_XML);
  // A dimension outside the list is kept when the user says so: files rely on
  // its meaning of 16 bit.
  if (const auto unlisted = m_bus_checks::Unlisted_Dimensions(Editor.Nodi_List); !untouched && !unlisted.empty()) {
    if (QTreeWidgetItem* node_item = Node_Item(unlisted.front().node))
      if (QTreeWidgetItem* variable_item = node_item->child(unlisted.front().variable)) Select_Item(variable_item);
    const QString text = m_bus_checks::Unlisted_Dimensions_Text(Editor.Nodi_List, unlisted, Device_Type()) +
                         QStringLiteral("\n\nSave them as 16 bit all the same?");
    if (!dialogs::Ask_Yes_No_Default_No(this, text)) return;
  }
  if (const QString capacity = m_bus_checks::Capacity_Refusal(Editor.Nodi_List, Device_Type()); !capacity.isEmpty()) {
    dialogs::Warning(this, capacity);
    return;
  }
  if (!Budget_Allows(Budget, Editor.Bytes_Used(Budget), Device_Type())) {
    dialogs::Warning(this, Budget_Warning_Text(Budget));
    return;
  }
  if (const QString image = m_bus_checks::Image_Size_Refusal(Editor.Nodi_List, Budget, Device_Type());
      !image.isEmpty()) {
    dialogs::Warning(this, image);
    return;
  }
  if (untouched) {
    Clear_Tree();
    Editor.Start({}, Device_Type());
    done(mrOk);
    return;
  }
  // Nothing to ask about when the file cannot be replaced at all.
  if (const QString refused = Config_File_Target_Refusal(Path_M_Bus_XML); !refused.isEmpty()) {
    dialogs::Error(this, refused);
    return;
  }
  if (Load_Incomplete &&
      !dialogs::Ask_Yes_No_Default_No(this, Incomplete_Save_Question(Load_Kept_Nothing, Editor.Nodi_List.empty())))
    return;
  // A wireless meter of a wireless model is kept as the file holds it, but the
  // rest of its node and the file are written as this model writes them.
  if (const QString kept = m_bus_checks::Kept_Wireless_Meters_Question(Editor.Nodi_List, Device_Type());
      !kept.isEmpty() && !dialogs::Ask_Yes_No_Default_No(this, kept))
    return;
  // Named here as the tree shows it: the writer's last guard knows only the file's elements.
  if (const auto unwritable = First_Unwritable_Network_Text(Editor.Nodi_List, Device_Type())) {
    if (QTreeWidgetItem* node_item = Node_Item(unwritable->node)) {
      QTreeWidgetItem* variable_item = unwritable->variable < 0 ? nullptr : node_item->child(unwritable->variable);
      Select_Item(variable_item != nullptr ? variable_item : node_item);
    }
    dialogs::Error(this, unwritable->text);
    return;
  }
  try {
    Write_M_Bus_Network(Path_M_Bus_XML, Editor.Nodi_List, Device_Type());
  } catch (const std::exception& error) {
    Show_Exception(error);
    return;
  }
  Clear_Tree();
  Editor.Start({}, Device_Type());
  done(mrOk);
}

// Leaving drops the network in memory and the typed fields alike: one
// question for both.
void TFMeter_Bus::ZbButton4Click() {
  const bool changed = Editor.Is_Change || Node_Page_Pending() || Variable_Page_Pending();
  if (changed && !dialogs::Ask_Yes_No_Default_No(this, Lang(557))) return;
  done(mrCancel);
}

// Escape goes through Cancel and its question.
void TFMeter_Bus::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    ZbButton4Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// So does the title-bar close box: it would otherwise drop the edits without
// a word.
void TFMeter_Bus::closeEvent(QCloseEvent* event) {
  if (isVisible()) {
    event->ignore();
    ZbButton4Click();
    return;
  }
  QDialog::closeEvent(event);
}

// --- exchange with other files ---

void TFMeter_Bus::Btn_Export_MapClick() {
  // The map is read from the network: fields typed and not applied are asked about first.
  if (!Settle_Unapplied_Fields(Fields_Road::Export)) return;
  // The dialog asks nothing itself: ".csv" may be added to the name it asked about.
  const QString chosen = dialogs::Current().Save_File(
      this, {QString(), Active_Conf_Dir, QStringLiteral("comma-separated value (*.csv)"), QString(), false});
  if (chosen.isEmpty()) return;
  QString file = Address_Map_File_Name(chosen);
  if (!dialogs::Confirm_Replace(this, file)) return;
  const Address_Map_Result result = Export_Address_Map(file, Editor.Nodi_List, Budget, Device_Type());
  if (!result.Ok())
    dialogs::Error(this, result.error);
  else if (!result.warning.isEmpty())
    dialogs::Warning(this, result.warning);
}

void TFMeter_Bus::Btn_ImportNetClick() {
  const QString chosen =
      dialogs::Current().Open_File(this, {QString(), Active_Conf_Dir, QStringLiteral("XML File (*.xml)"), QString()});
  if (chosen.isEmpty()) return;
  // The reload replaces the typed fields; No here leaves the file as it was.
  if (!Settle_Unapplied_Fields(Fields_Road::Import)) return;
  if (Network_Import_Asks(Path_M_Bus_XML) && !dialogs::Ask_Yes_No_Default_No(this, Lang(558))) return;
  const Network_Import_Result result = Import_M_Bus_Network(chosen, Path_M_Bus_XML, Device_Type());
  // A refused file changed nothing: the editor keeps its network and its unsaved edits.
  if (!result.Ok()) {
    dialogs::Error(this, result.error);
    return;
  }
  FormShow();
}
