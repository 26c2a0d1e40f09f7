// The controls of the "M-Bus Network" window and the layouts of its pages.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>

#include "controls/page_control.h"
#include "controls/tab_sheet.h"
#include "controls/zb_button.h"
#include "editors/files/m_bus_lists.h"
#include "editors/m_bus/meter_bus_window.h"
#include "editors/m_bus/wide_combo_box.h"
#include "shell/core/device_profile.h"
#include "shell/rules/m_bus_rules.h"
#include "shell/ui/shell_look.h"

namespace {

// Columns and rows of the pages.
constexpr int kLabel_X = 10;
// Labels in the left column end 6 pixels before the fields: 170 - 10 - 6 gives a width of 154.
constexpr int kField_X = 170;
constexpr int kField_Width = 230;
constexpr int kRow_Top = 12;
// Edits are 21 pixels high and lists 22, which leaves a gap of 5 or 4 between rows. The 27 pixel
// buttons are higher than a row and therefore come last on their pages.
constexpr int kRow_Pitch = 26;
// Check boxes have no separate label, so they span both columns, from 10 to 410.
constexpr int kCheck_Width = 400;

// Returns the widget with its own type, so that a control is created, named and sized in one
// expression. The y of 0 is provisional: Place_Rows, Nodes_Move_Elements or the wireless panel's
// own code sets the real one and keeps the x given here.
template <typename T>
T* Named(T* widget, const char* name, int x, int width, int height = 21) {
  // The name is copied into the widget, so the caller's buffer need not outlive the call; the key
  // byte names come from local byte arrays.
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(x, 0, width, height);
  return widget;
}

QLabel* New_Label(QWidget* parent, const char* name, int x = kLabel_X, int width = kField_X - kLabel_X - 6) {
  QLabel* label = Named(new QLabel(parent), name, x, width);
  // Keeps a caption with markup characters from being shown as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QLineEdit* New_Edit(QWidget* parent, const char* name, int x = kField_X, int width = kField_Width) {
  return Named(new QLineEdit(parent), name, x, width);
}

QCheckBox* New_Check(QWidget* parent, const char* name, int x = kLabel_X, int width = kCheck_Width) {
  return Named(new QCheckBox(parent), name, x, width);
}

// The Combo parameter lets the two lists that need Wide_Combo_Box share this code and come back
// with that type.
template <typename Combo = QComboBox>
Combo* New_List(QWidget* parent, const char* name, const QStringList& items, int x = kField_X,
                int width = kField_Width) {
  Combo* list = Named(new Combo(parent), name, x, width, 22);
  list->addItems(items);
  // The constructor connects the change handlers after the pages are built, so filling and
  // selecting here runs none of them.
  list->setCurrentIndex(0);
  return list;
}

// Both ends are included: Numbers(1, 3) gives "1", "2", "3". The list is empty when last is below
// first.
QStringList Numbers(int first, int last) {
  QStringList items;
  for (int i = first; i <= last; ++i) items << QString::number(i);
  return items;
}

// Shared by the wired and the wireless swap list. The pages read the choice as a position, so a
// new order would change the meaning of the values: 0 is "None", 1 is "Type 1".
const QStringList& Swap_Items() {
  static const QStringList items = {QStringLiteral("None"), QStringLiteral("Type 1")};
  return items;
}

// Read by position like the swap list, and shared by both node forms in the same way.
const QStringList& Var_List_Items() {
  static const QStringList items = {QStringLiteral("By Type"), QStringLiteral("By Position")};
  return items;
}

}  // namespace

// Builds the tree without items. Clear_Tree makes the root item later, when the network is loaded,
// and the nodes are added below it.
void TFMeter_Bus::Create_Tree() {
  TW = new QTreeWidget(this);
  TW->setObjectName(QStringLiteral("TW"));
  TW->setGeometry(8, 70, 300, 542);
  TW->setHeaderHidden(true);
  TW->setColumnCount(1);
  TW->header()->setStretchLastSection(true);
  // Labels are derived from the nodes and variables, so an edit made in the tree itself would not
  // reach them.
  TW->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The editor holds one selected node and variable index, and Selected_Item takes the first
  // selected item; more than one selection would have no counterpart there.
  TW->setSelectionMode(QAbstractItemView::SingleSelection);
  TW->setSelectionBehavior(QAbstractItemView::SelectRows);
  TW->setAllColumnsShowFocus(true);
  // The selection stays as visible as with the focus when the user works on
  // the pages.
  QPalette look = TW->palette();
  look.setColor(QPalette::Inactive, QPalette::Highlight, look.color(QPalette::Active, QPalette::Highlight));
  look.setColor(QPalette::Inactive, QPalette::HighlightedText, look.color(QPalette::Active, QPalette::HighlightedText));
  TW->setPalette(look);

  PM_Tree = new QMenu(this);
  PM_Tree->setObjectName(QStringLiteral("PM_Tree"));
  CopyVariable1 = PM_Tree->addAction(QStringLiteral("Copy Variable"), this, &TFMeter_Bus::CopyVariable1Click);
  PasteVariable1 = PM_Tree->addAction(QStringLiteral("Paste Variable"), this, &TFMeter_Bus::PasteVariable1Click);
  PM_Tree->addSeparator();
  CopyNode1 = PM_Tree->addAction(QStringLiteral("Copy Node"), this, &TFMeter_Bus::CopyNode1Click);
  PasteNode1 = PM_Tree->addAction(QStringLiteral("Paste Node"), this, &TFMeter_Bus::PasteNode1Click);
  PM_Tree->addSeparator();
  // Acts on the selection: a variable, a node with its variables, or every node when the root is
  // selected.
  Delete_Items1 = PM_Tree->addAction(QStringLiteral("Delete Items"), this, &TFMeter_Bus::btn_Delete_ItemClick);
  // Pasting needs something copied first. The copy handlers enable these entries, and FormShow
  // does so too when the editor still holds a copy.
  PasteVariable1->setEnabled(false);
  PasteNode1->setEnabled(false);
  TW->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position of the request is relative to the viewport, not to the tree's frame, so it is
  // mapped from there.
  connect(TW, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PM_Tree->popup(TW->viewport()->mapToGlobal(at)); });
  connect(TW, &QTreeWidget::itemSelectionChanged, this, &TFMeter_Bus::TW_Selection_Changed);
  // A click on the item already selected changes no selection and would otherwise go unnoticed.
  // After a click on another item the handler may run twice; the second run finds that item
  // already shown and does not ask about the fields again.
  connect(TW, &QTreeWidget::itemClicked, this, &TFMeter_Bus::TW_Selection_Changed);
}

// The buttons get no captions here; Set_Lang fills them in once all controls exist.
void TFMeter_Bus::Create_Buttons() {
  const auto button = [this](const char* name, const QRect& geometry) {
    auto* b = new TZbButton(this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    return b;
  };
  Btn_ImportNet = button("Btn_ImportNet", QRect(8, 626, 130, 27));
  Btn_ImportNet->OnClick = [this] { Btn_ImportNetClick(); };
  Btn_Export_Map = button("Btn_Export_Map", QRect(146, 626, 130, 27));
  Btn_Export_Map->OnClick = [this] { Btn_Export_MapClick(); };
  // OK closes only after a successful save and Cancel may ask first, so
  // neither carries a modal result of its own.
  ZbButton2 = button("ZbButton2", QRect(590, 626, 88, 27));
  ZbButton2->OnClick = [this] { ZbButton2Click(); };
  ZbButton4 = button("ZbButton4", QRect(684, 626, 88, 27));
  ZbButton4->Set_Cancel(true);
  ZbButton4->OnClick = [this] { ZbButton4Click(); };
}

// Creates the controls without their rows. Nodes_Move_Elements must run afterwards, as the
// constructor does, because until then the controls lie on top of each other at y 0.
void TFMeter_Bus::Create_Nodes_Page() {
  QWidget* p = TS_Nodes;
  CB_Node_Enable = New_Check(p, "CB_Node_Enable");
  L_Node_Desc = New_Label(p, "L_Node_Desc");
  E_Node_Desc = New_Edit(p, "E_Node_Desc");
  L_MBus_Type = New_Label(p, "L_MBus_Type");
  // The order is fixed: position 0 means wireless in Nodes_Move_Elements, and Node_Page reports 1
  // for models that have no such choice.
  CB_MBus_Type = New_List(p, "CB_MBus_Type", {QStringLiteral("wM-Bus"), QStringLiteral("M-Bus on wires")});
  RB_ID_Primary = Named(new QRadioButton(p), "RB_ID_Primary", kLabel_X, kField_X - kLabel_X - 6);
  // Radio buttons with the same parent exclude each other, and one is checked from the start.
  // Node_Page can therefore take "primary not checked" as "secondary selected".
  RB_ID_Primary->setChecked(true);
  E_ID_Primary = New_Edit(p, "E_ID_Primary", kField_X, 110);
  E_ID_Primary->setText(QStringLiteral("1"));
  RB_ID_Secondary = Named(new QRadioButton(p), "RB_ID_Secondary", kLabel_X, kField_X - kLabel_X - 6);
  E_ID_Secondary = New_Edit(p, "E_ID_Secondary", kField_X, 110);
  E_ID_Secondary->setText(QStringLiteral("1"));
  CB_Node_State = New_Check(p, "CB_Node_State");
  CB_Ident_Num = New_Check(p, "CB_Ident_Num");
  L_Swap_Ident = New_Label(p, "L_Swap_Ident");
  CB_Swap_Ident = New_List(p, "CB_Swap_Ident", Swap_Items(), kField_X, 110);
  CB_BCD_IN = New_Check(p, "CB_BCD_IN");
  CB_Send_SNK = New_Check(p, "CB_Send_SNK");
  CB_Reset_App = New_Check(p, "CB_Reset_App");
  L_Var_List_Type = New_Label(p, "L_Var_List_Type");
  CB_Var_List_Type = New_List(p, "CB_Var_List_Type", Var_List_Items(), kField_X, 110);
  L_Cut_After = New_Label(p, "L_Cut_After");
  // The list starts at "1" while positions start at 0, so the item "3" is position 2. Node_Page
  // passes on the position, not the number shown.
  CB_Cut_After = New_List(p, "CB_Cut_After", Numbers(1, m_bus_rules::kCut_After_Count), kField_X, 60);
  // Stands behind the list in the same row: the list ends at 170 + 60 = 230 and this label starts
  // at 236.
  L_Frames = New_Label(p, "L_Frames", kField_X + 66, 80);
  btn_Add_Node = Named(new TZbButton(p), "btn_Add_Node", kField_X, 150, 27);
  btn_Add_Node->OnClick = [this] { btn_Add_NodeClick(); };
  Create_Wireless_Panel();
}

// Positions inside the panel count from its own top edge, so Nodes_Move_Elements can move, show or
// hide the whole group as one widget.
void TFMeter_Bus::Create_Wireless_Panel() {
  P_wMBus = new QWidget(TS_Nodes);
  P_wMBus->setObjectName(QStringLiteral("P_wMBus"));
  // The height is provisional and is replaced below, once the last row is known.
  P_wMBus->setGeometry(0, 0, 420, 372);
  QWidget* p = P_wMBus;
  // Sets only the y and returns the widget with its own type, so it can wrap the creating call.
  const auto at = [](auto* w, int y) {
    w->move(w->x(), y);
    return w;
  };
  L_wMBus_ManID = New_Label(p, "L_wMBus_ManID");
  E_wMBus_ManID = New_Edit(p, "E_wMBus_ManID", kField_X, 120);
  L_wMBus_Add = New_Label(p, "L_wMBus_Add");
  E_wMBus_Add = New_Edit(p, "E_wMBus_Add", kField_X, 120);
  L_wMBus_Ver = New_Label(p, "L_wMBus_Ver");
  E_wMBus_Ver = New_Edit(p, "E_wMBus_Ver", kField_X, 120);
  L_wMBus_DevType = New_Label(p, "L_wMBus_DevType");
  E_wMBus_DevType = New_Edit(p, "E_wMBus_DevType", kField_X, 120);
  const std::pair<QWidget*, QWidget*> identity[] = {{L_wMBus_ManID, E_wMBus_ManID},
                                                    {L_wMBus_Add, E_wMBus_Add},
                                                    {L_wMBus_Ver, E_wMBus_Ver},
                                                    {L_wMBus_DevType, E_wMBus_DevType}};
  for (int i = 0; i < 4; ++i) {
    at(identity[i].first, i * kRow_Pitch);
    at(identity[i].second, i * kRow_Pitch);
  }
  CB_wMBus_En_Key = at(New_Check(p, "CB_wMBus_En_Key"), 4 * kRow_Pitch);
  // The sixteen key bytes in two rows of eight, byte 1 at the top left.
  for (int i = 0; i < 16; ++i) {
    // Byte 10 has i = 9, so column 1 and row 1: x is 10 + 50 = 60, y is 130 + 42 = 172, and its
    // edit starts at 188.
    const int x = kLabel_X + (i % 8) * 50;
    const int y = 5 * kRow_Pitch + (i / 8) * 42;
    // Object names count from 1, while the arrays and the language texts in Set_Lang count from
    // index 0.
    const QByteArray label_name = "L_wMBus_Key_" + QByteArray::number(i + 1);
    const QByteArray edit_name = "E_wMBus_Key_" + QByteArray::number(i + 1);
    L_wMBus_Key[i] = at(New_Label(p, label_name.constData(), x, 44), y);
    L_wMBus_Key[i]->setAlignment(Qt::AlignCenter);
    // Lowered from 21 to 16 pixels so that the label ends where its edit begins. Label and edit
    // take 16 + 21 = 37 of the 42 pixels of a key row.
    L_wMBus_Key[i]->resize(44, 16);
    E_wMBus_Key[i] = at(New_Edit(p, edit_name.constData(), x, 44), y + 16);
  }
  // Five rows and two key rows with a gap of 6: 130 + 84 + 6 = 220.
  const int checks_top = 5 * kRow_Pitch + 2 * 42 + 6;
  CB_wMBus_Node_State = at(New_Check(p, "CB_wMBus_Node_State"), checks_top);
  CB_wMBus_Ident_Num = at(New_Check(p, "CB_wMBus_Ident_Num"), checks_top + kRow_Pitch);
  CB_wMBus_RSSI = at(New_Check(p, "CB_wMBus_RSSI"), checks_top + 2 * kRow_Pitch);
  CB_wMBus_BCD_IN = at(New_Check(p, "CB_wMBus_BCD_IN"), checks_top + 3 * kRow_Pitch);
  L_wMBus_Swap_Ident = at(New_Label(p, "L_wMBus_Swap_Ident"), checks_top + 4 * kRow_Pitch);
  CB_wMBus_Swap_Ident =
      at(New_List(p, "CB_wMBus_Swap_Ident", Swap_Items(), kField_X, 110), checks_top + 4 * kRow_Pitch);
  L_wMBus_Var_List_Type = at(New_Label(p, "L_wMBus_Var_List_Type"), checks_top + 5 * kRow_Pitch);
  CB_wMBus_Var_List_Type =
      at(New_List(p, "CB_wMBus_Var_List_Type", Var_List_Items(), kField_X, 110), checks_top + 5 * kRow_Pitch);
  // Six rows follow the keys, so the height is 220 + 156 = 376. The node button is placed by this
  // height; a row added to the panel must be counted here or the button would cover it.
  P_wMBus->resize(P_wMBus->width(), checks_top + 6 * kRow_Pitch);
  P_wMBus->hide();
}

// Creates the controls of both layouts at once; Sposta_Oggetti_Var then chooses which rows are
// visible and where.
void TFMeter_Bus::Create_Variables_Page() {
  QWidget* p = TS_Variables;
  CB_Var_Enable = New_Check(p, "CB_Var_Enable");
  L_Var_Desc = New_Label(p, "L_Var_Desc");
  E_Var_Desc = New_Edit(p, "E_Var_Desc");
  L_Var_ToD = New_Label(p, "L_Var_ToD");
  // The position in this list is the stored type of data, and CB_Var_ToDChange compares it with
  // the number of "VIF is in ASCII". The order of the items must therefore stay as it is.
  CB_Var_ToD = New_List<Wide_Combo_Box>(p, "CB_Var_ToD", m_bus_lists::Type_Of_Data());
  L_VIF_ASCII = New_Label(p, "L_VIF_ASCII");
  E_VIF_ASCII = New_Edit(p, "E_VIF_ASCII");
  L_Var_Fun = New_Label(p, "L_Var_Fun");
  CB_Var_Fun = New_List(p, "CB_Var_Fun", m_bus_lists::Function_Field());
  L_Var_Dim = New_Label(p, "L_Var_Dim");
  CB_Var_Dim = New_List(p, "CB_Var_Dim", m_bus_lists::Dimension(), kField_X, 130);
  L_Var_Len = New_Label(p, "L_Var_Len");
  E_Var_Len = New_Edit(p, "E_Var_Len", kField_X, 80);
  L_Var_Unit = New_Label(p, "L_Var_Unit");
  // Starting at 0 makes the position equal to the unit shown.
  CB_Var_Unit = New_List(p, "CB_Var_Unit", Numbers(0, m_bus_rules::kUnit_Count - 1), kField_X, 80);
  CB_Var_Scale = New_Check(p, "CB_Var_Scale");
  L_Var_Sto = New_Label(p, "L_Var_Sto");
  E_Var_Sto = New_Edit(p, "E_Var_Sto", kField_X, 130);
  L_Var_Tariff = New_Label(p, "L_Var_Tariff");
  E_Var_Tariff = New_Edit(p, "E_Var_Tariff", kField_X, 130);
  L_VIFE = New_Label(p, "L_VIFE");
  CB_VIFE = New_List<Wide_Combo_Box>(p, "CB_VIFE", m_bus_lists::VIFE());
  CB_Var_BCD = New_Check(p, "CB_Var_BCD");
  CB_Var_Swap = New_Check(p, "CB_Var_Swap");
  CB_Var_TP = New_Check(p, "CB_Var_TP");
  CB_Var_Force32 = New_Check(p, "CB_Var_Force32");
  L_Var_Pos = New_Label(p, "L_Var_Pos");
  E_Var_Pos = New_Edit(p, "E_Var_Pos", kField_X, 80);
  btn_Add_Var = Named(new TZbButton(p), "btn_Add_Var", kField_X, 150, 27);
  btn_Add_Var->OnClick = [this] { btn_Add_VarClick(); };
}

// Stacks the rows from `top` down, one pitch apart, and hides the others.
void TFMeter_Bus::Place_Rows(const std::vector<Row>& rows, const std::vector<Row>& hidden, int top) {
  for (const Row& row : hidden)
    for (QWidget* w : row) w->hide();
  // Only visible rows advance y, so hidden ones leave no gap: the third visible row is at 12 + 2 *
  // 26 = 64, whichever it is.
  int y = top;
  for (const Row& row : rows) {
    for (QWidget* w : row) {
      // The x from the creation is kept, which holds label and field of a row in their columns.
      w->move(w->x(), y);
      w->show();
    }
    y += kRow_Pitch;
  }
}

// Takes the node's Var_List_Type. With 1 the fields that describe the data give way to the
// position; any other value does the reverse. A new row has to be in one list of each call, or it
// would keep the place and visibility it had before. Hidden fields keep their contents, and
// Variable_Page still reads them.
void TFMeter_Bus::Sposta_Oggetti_Var(int var_type) {
  const Row enable{CB_Var_Enable}, desc{L_Var_Desc, E_Var_Desc}, tod{L_Var_ToD, CB_Var_ToD},
      vif{L_VIF_ASCII, E_VIF_ASCII}, fun{L_Var_Fun, CB_Var_Fun}, dim{L_Var_Dim, CB_Var_Dim}, len{L_Var_Len, E_Var_Len},
      unit{L_Var_Unit, CB_Var_Unit}, scale{CB_Var_Scale}, sto{L_Var_Sto, E_Var_Sto}, tariff{L_Var_Tariff, E_Var_Tariff},
      vife{L_VIFE, CB_VIFE}, bcd{CB_Var_BCD}, swap{CB_Var_Swap}, tp{CB_Var_TP}, force{CB_Var_Force32},
      pos{L_Var_Pos, E_Var_Pos}, button{btn_Add_Var};
  if (var_type == 1)
    Place_Rows({enable, desc, dim, len, scale, bcd, swap, tp, force, pos, button},
               {tod, vif, fun, unit, sto, tariff, vife}, kRow_Top);
  else
    Place_Rows({enable, desc, tod, vif, fun, dim, len, unit, scale, sto, tariff, vife, bcd, swap, tp, force, button},
               {pos}, kRow_Top);
}

// Lays out the Nodes page for the device type and the chosen M-Bus type. Runs again at each change
// of that type on models that offer it.
void TFMeter_Bus::Nodes_Move_Elements() {
  const bool wireless_types = Device_Type() == 4 || Device_Type() == 5;
  const Row enable{CB_Node_Enable}, desc{L_Node_Desc, E_Node_Desc}, type{L_MBus_Type, CB_MBus_Type};
  const std::vector<Row> wired = {{RB_ID_Primary, E_ID_Primary},
                                  {RB_ID_Secondary, E_ID_Secondary},
                                  {CB_Node_State},
                                  {CB_Ident_Num},
                                  {L_Swap_Ident, CB_Swap_Ident},
                                  {CB_BCD_IN},
                                  {CB_Send_SNK},
                                  {CB_Reset_App},
                                  {L_Var_List_Type, CB_Var_List_Type},
                                  {L_Cut_After, CB_Cut_After, L_Frames}};
  std::vector<Row> rows = {enable, desc};
  std::vector<Row> hidden;
  // The wireless panel takes the place of the wired rows (types 4 and 5 with
  // "wM-Bus"), right below the M-Bus type row.
  const bool panel = wireless_types && CB_MBus_Type->currentIndex() == 0;
  if (wireless_types)
    rows.push_back(type);
  else
    hidden.push_back(type);
  // The wired rows go into one list or the other as a block, so a switch in either direction hides
  // or restores them together.
  if (panel) {
    hidden.insert(hidden.end(), wired.begin(), wired.end());
  } else {
    rows.insert(rows.end(), wired.begin(), wired.end());
  }
  Place_Rows(rows, hidden, kRow_Top);
  // The first free y under the rows. With the panel there are three rows, so 12 + 78 = 90; with
  // the wired rows and the type row there are thirteen, so 350.
  const int below = kRow_Top + static_cast<int>(rows.size()) * kRow_Pitch;
  if (panel) {
    // The panel is higher than a row and so is placed outside Place_Rows. At y 90 and 376 high it
    // puts the button at 470.
    P_wMBus->move(0, below);
    P_wMBus->show();
    btn_Add_Node->move(btn_Add_Node->x(), below + P_wMBus->height() + 4);
  } else {
    P_wMBus->hide();
    btn_Add_Node->move(btn_Add_Node->x(), below + 4);
  }
}
