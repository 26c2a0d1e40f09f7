// The controls of the Scan & Decode window and their texts. Places of the
// settings rows are set by Move_Object_Type_Form, of the buttons by Form_Style.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>
#include <QValidator>

#include "controls/zb_button.h"
#include "grid/core/zad_irurur_oziz.h"
#include "scan/window/device_list_delegate.h"
#include "scan/window/scan_decode_geometry.h"
#include "scan/window/scan_decode_window.h"
#include "scan/window/scan_settings.h"
#include "scan/window/wireless_row.h"
#include "shell/core/globals.h"
#include "shell/ui/ip_part_validator.h"
#include "shell/ui/shell_look.h"
#include "shell/ui/title_panel.h"

namespace {

// Keeps the Cut After field to what scan_settings::Could_Be_Cut_After lets
// stand there: a paste beyond it is not taken, the field keeps what it showed.
class Cut_After_Validator : public QValidator {
 public:
  using QValidator::QValidator;
  // Invalid makes the line edit refuse the change. Intermediate is not used, so any text that may
  // stand while typing also counts as finished input.
  State validate(QString& input, int&) const override {
    return scan_settings::Could_Be_Cut_After(input) ? Acceptable : Invalid;
  }
};

using namespace scan_geometry;

// Plain text format keeps characters such as "<" in a language text from being read as markup. The
// height of 18 is 4 less than a settings row, which is why the layout sets labels 2 pixels lower
// than their controls.
QLabel* New_Label(QWidget* parent, const char* name, int width = kLabel_Width) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setObjectName(QLatin1String(name));
  label->resize(width, 18);
  return label;
}

QComboBox* New_List(QWidget* parent, const char* name, const QStringList& items = {}, int width = kList_Width) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  list->resize(width, kRow_Height);
  list->addItems(items);
  return list;
}

// The name is a QString here, unlike in the other helpers, so that numbered names such as E_IP1
// can be built at run time.
QLineEdit* New_Edit(QWidget* parent, const QString& name, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->resize(width, kRow_Height);
  return edit;
}

QCheckBox* New_Check(QWidget* parent, const char* name, int width = kCheck_Width) {
  auto* check = new QCheckBox(parent);
  check->setObjectName(QLatin1String(name));
  check->resize(width, kRow_Height);
  return check;
}

QFrame* New_Panel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  return panel;
}

// Gives the common button size; the caller sets OnClick, the caption and, where needed, another
// size.
TZbButton* New_Button(QWidget* parent, const char* name) {
  auto* button = new TZbButton(parent);
  button->setObjectName(QLatin1String(name));
  button->resize(kButton_Width, kButton_Height);
  return button;
}

// Fills a list whose items are language texts; its position goes back to 0.
void Refill(QComboBox* list, std::initializer_list<int> texts) {
  // Clearing and adding items changes the current index. Unblocked, the lists connected in
  // Create_Settings would run the whole layout while only half filled, so whoever refills them
  // must lay out the window afterwards, as Set_Lang does.
  const QSignalBlocker quiet(list);
  list->clear();
  for (int text : texts) list->addItem(Lang(text));
  list->setCurrentIndex(0);
}

// Labels show a doubled "&" as one; check boxes and buttons do that themselves.
QString Plain(int text) { return Lang(text).replace(QLatin1String("&&"), QLatin1String("&")); }

// The pictures of the wireless table's last column: 0 encrypted, 1 clear.
QImage Lock_Picture(bool closed) {
  // The background has to be cleared by hand, since a new QImage holds undefined pixels.
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor metal = closed ? QColor(176, 0, 0) : QColor(0, 128, 0);
  p.setPen(QPen(metal, 2));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, so 180 * 16 draws the upper half circle. The
  // open shackle sits 3 pixels further right and 1 higher than the closed one.
  if (closed)
    p.drawArc(QRectF(4, 1, 8, 9), 0, 180 * 16);
  else
    p.drawArc(QRectF(7, 0, 8, 9), 0, 180 * 16);
  // The left leg is drawn in both pictures, the right one only when closed, so the open shackle
  // hangs free on that side. The closed arc starts at y 1 and is 9 high, so its ends lie at 5.5,
  // where the legs take over down to the body at y 7.
  p.drawLine(QPointF(closed ? 4 : 7, 5.5), QPointF(closed ? 4 : 7, 7));
  if (closed) p.drawLine(QPointF(12, 5.5), QPointF(12, 7));
  p.setPen(Qt::NoPen);
  p.setBrush(metal);
  p.drawRoundedRect(QRectF(2, 7, 12, 8), 1.5, 1.5);
  return picture;
}

}  // namespace

// Makes the settings controls as direct children of P_Main, which matters because
// Move_Object_Type_Form hides and places exactly those. Texts that depend on the language are left
// empty until Set_Lang. Both of these also use the result panels and the buttons, so all three
// Create methods must have run before either is called.
void TFScanDecode::Create_Settings() {
  P_Main = New_Panel(this, "P_Main");
  L_ScanMethod = New_Label(P_Main, "L_ScanMethod");
  CB_ScanMethod = New_List(P_Main, "CB_ScanMethod");
  L_ScanBy = New_Label(P_Main, "L_ScanBy");
  CB_ScanBy = New_List(P_Main, "CB_ScanBy");
  L_HardwareType = New_Label(P_Main, "L_HardwareType");
  CB_HardwareType = New_List(P_Main, "CB_HardwareType");
  L_IP = New_Label(P_Main, "L_IP");
  const std::array<const char*, 4> ip_defaults{"192", "168", "2", "205"};
  for (int i = 0; i < 4; ++i) {
    E_IP[size_t(i)] = New_Edit(P_Main, QStringLiteral("E_IP%1").arg(i + 1), kIP_Width);
    E_IP[size_t(i)]->setText(QLatin1String(ip_defaults[size_t(i)]));
    // The window gets each event of the edit before the edit itself does.
    E_IP[size_t(i)]->installEventFilter(this);
    // The edit is the validator's parent and deletes it, because setValidator takes no ownership.
    E_IP[size_t(i)]->setValidator(new IP_Part_Validator(E_IP[size_t(i)]));
  }
  for (int i = 0; i < 3; ++i) {
    // The width of 5 fills the gap between two edits: the first ends at 176 + 60 = 236, the dot
    // starts at 237 and the next edit at 242.
    L_IP_Dot[size_t(i)] = New_Label(P_Main, "L_IP_Dot", 5);
    // Replaces the shared name just given, so that each dot can be found by its own.
    L_IP_Dot[size_t(i)]->setObjectName(QStringLiteral("L_IP_Dot%1").arg(i + 1));
    L_IP_Dot[size_t(i)]->setText(QStringLiteral("."));
  }
  L_ComPort = New_Label(P_Main, "L_ComPort");
  CB_ComPort = New_List(P_Main, "CB_ComPort");
  Btn_COM_List = New_Button(P_Main, "Btn_COM_List");
  // Replaces the usual button size with a square as high as the row.
  Btn_COM_List->resize(kRow_Height, kRow_Height);
  Btn_COM_List->OnClick = [this] { Update_List_of_COM_Port(); };
  // The serial choice cannot be made, so its row is never shown.
  for (QWidget* serial : std::initializer_list<QWidget*>{L_ComPort, CB_ComPort, Btn_COM_List}) serial->hide();
  L_Port = New_Label(P_Main, "L_Port");
  E_Port = New_Edit(P_Main, QStringLiteral("E_Port"), kIP_Width);
  E_Port->setText(QStringLiteral("502"));

  L_MBus_ParGen = New_Label(P_Main, "L_MBus_ParGen", kHeading_Width);
  L_MBus_ParGen->setFont(shell_look::Bold_Font());
  L_MBus_Baud = New_Label(P_Main, "L_MBus_Baud");
  CB_MBus_Baud = New_List(P_Main, "CB_MBus_Baud", {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"});
  // Position 3 is 2400 baud, and position 1 in the parity list below is EVEN. Inserting items
  // before them would change these defaults. Set_Lang does not refill these two lists, so a choice
  // made here outlives a change of language.
  CB_MBus_Baud->setCurrentIndex(3);
  L_MBus_Parity = New_Label(P_Main, "L_MBus_Parity");
  CB_MBus_Parity = New_List(P_Main, "CB_MBus_Parity", {"NONE", "EVEN", "ODD"});
  CB_MBus_Parity->setCurrentIndex(1);
  L_wMBus_Mode = New_Label(P_Main, "L_wMBus_Mode");
  CB_wMBus_Mode = New_List(P_Main, "CB_wMBus_Mode", {"S", "T", "N1", "N2", "C"});
  L_wMBus_Radio_Channel = New_Label(P_Main, "L_wMBus_Radio_Channel");
  CB_wMBus_Radio_Channel =
      New_List(P_Main, "CB_wMBus_Radio_Channel",
               {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps", "2b @ 2400 bps", "3a @ 4800 bps", "3b @ 4800 bps",
                "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"});

  L_Option_Scan = New_Label(P_Main, "L_Option_Scan", kHeading_Width);
  L_Option_Scan->setFont(shell_look::Bold_Font());
  CB_Opt_App_Reset = New_Check(P_Main, "CB_Opt_App_Reset");
  CB_Opt_SND_NKE = New_Check(P_Main, "CB_Opt_SND_NKE");
  L_Opt_Cut_After = New_Label(P_Main, "L_Opt_Cut_After");
  E_Opt_Cut_After = New_Edit(P_Main, QStringLiteral("E_Opt_Cut_After"), kIP_Width);
  E_Opt_Cut_After->setText(QStringLiteral("3"));
  E_Opt_Cut_After->setValidator(new Cut_After_Validator(E_Opt_Cut_After));
  // Only as wide as a label, 176 - 32 - 4 = 140 pixels, because its value list stands beside it at
  // x 176. The other check boxes have the row to themselves and use the wider default.
  CB_Opt_Use_Fix_C_Field = New_Check(P_Main, "CB_Opt_Use_Fix_C_Field", kLabel_Width);
  CB_Opt_Use_Fix_C_Field_Value = New_List(P_Main, "CB_Opt_Use_Fix_C_Field_Value", {"0x5X", "0x7X"}, 80);
  CB_Opt_Check_BCD_to_Int = New_Check(P_Main, "CB_Opt_Check_BCD_to_Int");
  CB_Opt_Enable_Remote_Scan = New_Check(P_Main, "CB_Opt_Enable_Remote_Scan");

  // A change in these lists lays the settings out again.
  for (QComboBox* list : {CB_HardwareType, CB_MBus_Baud, CB_MBus_Parity, CB_ScanBy, CB_ScanMethod})
    connect(list, &QComboBox::currentIndexChanged, this, [this] { Move_Object_Type_Form(); });
}

// Makes the two result panels, which are laid out in different ways. The children of P_TreeView
// have fixed places, most of them set by Move_Object_Type_Form, while P_View_Wireless arranges its
// own through Qt layouts and needs only its outer rectangle. Which children show in which state is
// up to Form_Style.
void TFScanDecode::Create_Result_Panels() {
  P_TreeView = New_Panel(this, "P_TreeView");
  L_ScanProgress = New_Label(P_TreeView, "L_ScanProgress", kHeading_Width);
  L_ScanProgress->setFont(shell_look::Bold_Font());
  L_ScanProgress->move(kHeading_X, 8);
  L_Num_Slave = New_Label(P_TreeView, "L_Num_Slave", 80);
  L_Num_Slave->setFont(shell_look::Bold_Font());
  L_Num_Slave->move(kControl_X, 8);
  L_Scan_End = New_Label(P_TreeView, "L_Scan_End", kHeading_Width);
  L_Scan_End->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The text may run over two lines; the layout gives the label a height of 30 for that.
  L_Scan_End->setWordWrap(true);
  L_AvailableDevice = New_Label(P_TreeView, "L_AvailableDevice", kHeading_Width);
  L_AvailableDevice->move(kHeading_X, 32);
  LB_AvailableDevice = new QListWidget(P_TreeView);
  LB_AvailableDevice->setObjectName(QStringLiteral("LB_AvailableDevice"));
  // A view does not own its delegate, so the list is made its parent to have it deleted.
  LB_AvailableDevice->setItemDelegate(new Device_List_Delegate(LB_AvailableDevice));
  // Lets the view measure one line for all of them, which holds only while every line has the same
  // height.
  LB_AvailableDevice->setUniformItemSizes(true);
  VST = new QTreeView(P_TreeView);
  VST->setObjectName(QStringLiteral("VST"));
  VST->setHeaderHidden(true);

  P_View_Wireless = New_Panel(this, "P_View_Wireless");
  auto* wireless_layout = new QVBoxLayout(P_View_Wireless);
  wireless_layout->setContentsMargins(8, 8, 8, 8);
  Splitter_Wireless = new QSplitter(Qt::Vertical, P_View_Wireless);
  Splitter_Wireless->setObjectName(QStringLiteral("Splitter_Wireless"));
  // Keeps the user from dragging either part down to nothing.
  Splitter_Wireless->setChildrenCollapsible(false);
  L_Wireless_End = New_Label(P_View_Wireless, "L_Wireless_End", kHeading_Width);
  L_Wireless_End->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  L_Wireless_End->setWordWrap(true);
  // A hidden widget takes no room in the layout, so the splitter fills the panel until Form_Style
  // shows this label in state 5.
  L_Wireless_End->hide();
  wireless_layout->addWidget(L_Wireless_End);
  wireless_layout->addWidget(Splitter_Wireless);
  // A widget made with the splitter as parent becomes its next part, so the order of creation puts
  // the table above the tree.
  P_W_Table = New_Panel(Splitter_Wireless, "P_W_Table");
  auto* table_layout = new QVBoxLayout(P_W_Table);
  table_layout->setContentsMargins(0, 0, 0, 0);
  ZSG_Wireless = new TZadIrururOziz(P_W_Table);
  ZSG_Wireless->setObjectName(QStringLiteral("ZSG_Wireless"));
  table_layout->addWidget(ZSG_Wireless);
  P_W_Tree = New_Panel(Splitter_Wireless, "P_W_Tree");
  auto* tree_layout = new QVBoxLayout(P_W_Tree);
  tree_layout->setContentsMargins(0, 0, 0, 0);
  VST_Wireless = new QTreeView(P_W_Tree);
  VST_Wireless->setObjectName(QStringLiteral("VST_Wireless"));
  VST_Wireless->setHeaderHidden(true);
  tree_layout->addWidget(VST_Wireless);
  // Qt scales these sizes to the space there is. Both are 200, so table and tree start out equal.
  Splitter_Wireless->setSizes({kWireless_Table_Height, 200});

  // The order is the picture number: 0 closed, 1 open. The grid is given the address of this
  // member below, not a temporary, so the pictures have to stay in the window object.
  wireless_pictures_ = {Lock_Picture(true), Lock_Picture(false)};
  ZSG_Wireless->SetColCount(wireless_row::kColumns);
  // One fixed heading row and one ordinary row.
  ZSG_Wireless->SetRowCount(2);
  ZSG_Wireless->SetFixedRows(1);
  ZSG_Wireless->SetFixedCols(1);
  ZSG_Wireless->SetColumnHeaders(wireless_row::Headers());
  ZSG_Wireless->SetGridImages(&wireless_pictures_);
  // Adds row selection to the options already set instead of replacing them.
  ZSG_Wireless->SetOptions(ZSG_Wireless->Options() | goRowSelect);
  ZSG_Wireless->Loaded();
}

// Makes the buttons without places or captions: Form_Style places them and decides which show,
// Set_Lang names them.
void TFScanDecode::Create_Buttons() {
  Btn_StartScan = New_Button(this, "Btn_StartScan");
  Btn_StopScan = New_Button(this, "Btn_StopScan");
  Btn_AbortScan = New_Button(this, "Btn_AbortScan");
  Btn_NewScan = New_Button(this, "Btn_NewScan");
  Btn_SaveConf = New_Button(this, "Btn_SaveConf");
  Btn_SaveConfManual = New_Button(this, "Btn_SaveConfManual");
  // The button is captured by value, because the loop variable is gone by the time of a click. All
  // six share BtnClick, which tells them apart by the pointer.
  for (TZbButton* button : {Btn_StartScan, Btn_StopScan, Btn_AbortScan, Btn_NewScan, Btn_SaveConf, Btn_SaveConfManual})
    button->OnClick = [this, button] { BtnClick(button); };
}

// Sets the texts again for the current language and can run in any state once all controls exist.
// Refilling puts the scan method, scan-by and hardware lists back to their first item, so a choice
// made in them does not survive the call.
void TFScanDecode::Set_Lang() {
  setWindowTitle(Plain(700));
  // The two title texts have no English text: the title then shows the software
  // code and the window's name.
  const QString code = Plain(701);
  const QString desc = Plain(702);
  // Trimmed for the test only: a text of nothing but spaces counts as missing, while a real one is
  // shown as it stands.
  Title->L_SW_Code->setText(code.trimmed().isEmpty() ? SW_Code : code);
  Title->L_SW_Desc->setText(desc.trimmed().isEmpty() ? Plain(700) : desc);

  L_ScanBy->setText(Plain(703));
  Refill(CB_ScanBy, {704, 705});
  L_HardwareType->setText(Plain(706));
  Refill(CB_HardwareType, {707, 708});
  L_IP->setText(Plain(709));
  L_ComPort->setText(Plain(710));
  L_MBus_ParGen->setText(Plain(711));
  L_MBus_Baud->setText(Plain(712));
  L_MBus_Parity->setText(Plain(713));
  L_Option_Scan->setText(Plain(714));
  CB_Opt_App_Reset->setText(Lang(715));
  CB_Opt_SND_NKE->setText(Lang(716));
  L_Opt_Cut_After->setText(Plain(717));
  // States 3 and 5 are the ended ones. Form_Style makes the same choice again for states 2 and 3.
  L_ScanProgress->setText(Plain(state_ == 3 || state_ == 5 ? 719 : 718));
  L_AvailableDevice->setText(Plain(720));
  Btn_StartScan->Set_Caption(Lang(721));
  Btn_StopScan->Set_Caption(Lang(722));
  Btn_AbortScan->Set_Caption(Lang(723));
  Btn_NewScan->Set_Caption(Lang(724));
  Btn_SaveConf->Set_Caption(Lang(725));
  Btn_SaveConfManual->Set_Caption(Lang(739));
  L_ScanMethod->setText(Plain(731));
  Refill(CB_ScanMethod, {732, 733});
  L_wMBus_Mode->setText(Plain(734));
  L_wMBus_Radio_Channel->setText(Plain(735));
  L_Port->setText(Plain(736));
  CB_Opt_Use_Fix_C_Field->setText(Lang(740));
  CB_Opt_Check_BCD_to_Int->setText(Lang(741));
  CB_Opt_Enable_Remote_Scan->setText(Lang(742));
  // The refills above were silent, so the layout is run by hand. It also has to follow the method
  // list back to its first item.
  Move_Object_Type_Form();
}
