#include "editors/m_bus/meter_bus_window.h"

#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

#include "controls/page_control.h"
#include "controls/tab_sheet.h"
#include "controls/zb_button.h"
#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/wide_combo_box.h"
#include "editors/par_gen/new_id_node.h"
#include "outputs/compiler/image_compiler.h"
#include "platform/dialogs.h"
#include "platform/xml_document.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "shell/core/modal_result.h"
#include "shell/rules/text_rules.h"
#include "support/box_walker.h"
#include "support/temp_dir.h"

namespace {

TNodo Node(int32_t primary, int variables, uint8_t mbus_type = 1) {
  TNodo n;
  n.Enable = true;
  n.MBus_Type = mbus_type;
  n.Description = QStringLiteral("Meter %1").arg(primary);
  n.Node_ID_Primary = primary;
  n.Node_ID_Secondary = 1;
  for (int i = 0; i < variables; ++i) {
    TVariabile v;
    v.Enable = true;
    v.Description = QStringLiteral("V%1").arg(i);
    v.Dimension = 2;
    v.Position = 1;
    n.Var_List.push_back(v);
  }
  return n;
}

TNodo Wireless_Node(int variables) {
  TNodo n = Node(1, variables, 0);
  n.Description = QStringLiteral("Water");
  n.wMBus_ManID = QStringLiteral("0x2C2D");
  n.wMBus_Add = QStringLiteral("0x12345678");
  n.wMBus_Ver = QStringLiteral("1");
  n.wMBus_DevType = QStringLiteral("7");
  n.wMBus_En_Key = 1;
  for (int i = 0; i < 16; ++i) n.wMBus_Key[i] = QStringLiteral("0x%1").arg(i + 0xA0, 0, 16);
  n.RSSI = 1;
  return n;
}

// Runs `answer` on the next modal window that opens (the New Node ID dialog).
void On_Modal(std::function<void(QWidget*)> answer) {
  QTimer::singleShot(0, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    QVERIFY(modal);
    answer(modal);
  });
}

// Answers the program's real message boxes as they come, each in turn by a
// user's key or click, and keeps their texts. A box with no answer left is
// closed with Escape.
class Box_Answers : public QObject {
 public:
  using Answer = std::function<void(QMessageBox*)>;
  std::deque<Answer> answers;
  QStringList texts;

  Box_Answers() {
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start(20);
  }

  static void Enter(QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }
  static void Escape(QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }
  static void Click_No(QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box->property("answered").toBool()) return;
    box->setProperty("answered", true);
    texts << box->text();
    const Answer answer = answers.empty() ? Answer(&Escape) : answers.front();
    if (!answers.empty()) answers.pop_front();
    answer(box);
  }
  QTimer poll_;
};

}  // namespace

class MeterBusWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<TFNewIDNode> new_id;
  std::unique_ptr<TFMeter_Bus> window;

  TFMeter_Bus& Open(int type, const std::vector<TNodo>* nodes = nullptr) {
    Override_Device_Type(type);
    if (nodes) Write_M_Bus_Network(Path_M_Bus_XML, *nodes, type);
    window = std::make_unique<TFMeter_Bus>();
    window->Set_New_ID_Dialog(new_id.get());
    window->show();
    return *window;
  }

  QTreeWidgetItem* Item(int node, int var = -1) const {
    QTreeWidgetItem* item = window->NODE_ORIG->child(node);
    return var < 0 ? item : item->child(var);
  }

  void Click(QTreeWidgetItem* item) {
    window->TW->setCurrentItem(item);
    item->setSelected(true);
  }

  // Types `text` over what the field holds and leaves it with Tab, as a user does.
  void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  }

  void Press(TZbButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void RB_Click(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
  }

  // The tree item clicked with the mouse.
  void Mouse_Select(QTreeWidgetItem* item) {
    if (item->parent() != nullptr) item->parent()->setExpanded(true);
    window->TW->scrollToItem(item);
    QTest::mouseClick(window->TW->viewport(), Qt::LeftButton, {}, window->TW->visualItemRect(item).center());
    QCOMPARE(window->TW->currentItem(), item);
  }

  // A field clicked and its text replaced by typing (Ctrl+A, then the keys),
  // without leaving it.
  void Type_Over(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }

  // The "Nodes" (0) or "Variables" (1) tab clicked.
  void Tab(int index) {
    QTest::mouseClick(window->PC_MBus, Qt::LeftButton, {}, window->PC_MBus->TabRect(index).To_QRect().center());
    QCOMPARE(window->PC_MBus->ActivePage(), index == 0 ? window->TS_Nodes : window->TS_Variables);
  }
  void Variables_Tab() { Tab(1); }

  QString Bytes() const { return window->L_MBus_NumByte->text(); }
  QString Node_Button() const { return window->btn_Add_Node->Caption(); }
  QString Var_Button() const { return window->btn_Add_Var->Caption(); }

  // Every node label and, indented, its variables' labels.
  QStringList Tree() const {
    QStringList lines;
    for (int i = 0; i < window->NODE_ORIG->childCount(); ++i) {
      lines << Item(i)->text(0);
      for (int j = 0; j < Item(i)->childCount(); ++j) lines << "  " + Item(i, j)->text(0);
    }
    return lines;
  }

 private Q_SLOTS:
  void initTestCase() {
    Load_Default_Texts();
    SW_Code = "SW58221";
  }

  void init() {
    dir = std::make_unique<Temp_Dir>();
    Path_ParGen_XML = dir->File("ParGen.xml");
    Path_M_Bus_XML = dir->File("M_Bus.xml");
    Active_Conf_Dir = dir->Path();
    new_id = std::make_unique<TFNewIDNode>();
  }

  void cleanup() {
    window.reset();
    new_id.reset();
    Override_Device_Type(0);
  }

  void Empty_Network_Without_File() {
    dialogs::Scripted_Scope script;
    Open(6);
    QCOMPARE(window->TW->topLevelItemCount(), 1);
    QCOMPARE(window->NODE_ORIG->text(0), QString("M-Bus Network"));
    QCOMPARE(window->NODE_ORIG->childCount(), 0);
    QCOMPARE(Bytes(), QString("Bytes Used : 1"));
    QCOMPARE(Node_Button(), QString("ADD NODE"));
    QCOMPARE(Var_Button(), QString("ADD VARIABLE"));
    QCOMPARE(window->windowTitle(), QString("M-Bus Network"));
    QCOMPARE(window->TS_Nodes->Caption(), QString("Nodes     "));
    QCOMPARE(window->PC_MBus->TabPosition(), tpLeft);
    QVERIFY(!window->PasteNode1->isEnabled());
    QVERIFY(!window->CB_MBus_Type->isVisibleTo(window->TS_Nodes));
    QCOMPARE(script->messages.size(), size_t(0));
  }

  void Selection_Follows_The_Tree() {
    const std::vector<TNodo> nodes = {Node(1, 1), Node(2, 3)};
    Open(6, &nodes);
    QCOMPARE(Tree(),
             QStringList({"ID 1 - Meter 1", "  VAR - V0", "ID 2 - Meter 2", "  VAR - V0", "  VAR - V1", "  VAR - V2"}));
    Click(Item(1, 2));
    QCOMPARE(window->Editor.IND_NODO, 1);
    QCOMPARE(window->Editor.IND_VAR, 2);
    QCOMPARE(Node_Button(), QString("ADD NODE"));
    QCOMPARE(Var_Button(), QString("MODIFY VARIABLE"));
    QCOMPARE(window->PC_MBus->ActivePage(), window->TS_Variables);
    QCOMPARE(window->E_Var_Desc->text(), QString("V2"));
    QCOMPARE(window->E_Node_Desc->text(), QString("Meter 2"));

    Click(Item(1));
    QCOMPARE(window->Editor.IND_NODO, 1);
    QCOMPARE(window->Editor.IND_VAR, -1);
    QCOMPARE(Node_Button(), QString("MODIFY NODE"));
    QCOMPARE(Var_Button(), QString("ADD VARIABLE"));
    QCOMPARE(window->PC_MBus->ActivePage(), window->TS_Nodes);
    QCOMPARE(window->E_Var_Desc->text(), QString());
    QCOMPARE(window->E_Var_Pos->text(), QString("1"));

    Click(window->NODE_ORIG);
    QCOMPARE(window->Editor.IND_NODO, -1);
    QCOMPARE(window->Editor.IND_VAR, -1);
    QCOMPARE(Node_Button(), QString("ADD NODE"));
    QCOMPARE(Var_Button(), QString("ADD VARIABLE"));
    QVERIFY(window->CB_Node_Enable->isChecked());
  }

  void Node_Button_Adds_And_Modifies() {
    dialogs::Scripted_Scope script;
    std::vector<TNodo> nodes = {Node(5, 0), Node(9, 0)};
    nodes[1].Node_ID_Type = 1;
    nodes[1].Node_ID_Secondary = 7;
    Open(6, &nodes);
    window->E_Node_Desc->setText("New");
    window->E_ID_Primary->setText("5");
    window->btn_Add_Node->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QCOMPARE(script->messages[0].text, QString("Error!! ID Node is already used"));
    QCOMPARE(window->NODE_ORIG->childCount(), 2);
    QVERIFY(!window->Editor.Is_Change);

    // Secondary 7 of the other node does not clash with primary 7.
    window->E_ID_Primary->setText("0x07");
    window->btn_Add_Node->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(window->NODE_ORIG->childCount(), 3);
    QCOMPARE(Item(2)->text(0), QString("ID 0x07 - New"));
    QCOMPARE(window->Editor.Nodi_List[2].Node_ID_Primary, 7);
    QVERIFY(window->Editor.Is_Change);

    // Modifying without changing the ID passes the duplicate test.
    Click(Item(0));
    window->E_Node_Desc->setText("Renamed");
    window->btn_Add_Node->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(Item(0)->text(0), QString("ID 5 - Renamed"));
    QCOMPARE(window->NODE_ORIG->childCount(), 3);
  }

  // Every field is checked on the Variables page, shown or hidden by the
  // node's layout; a refusal adds nothing.
  void Variable_Checks_data() {
    QTest::addColumn<int>("list_type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("message");  // 0: added
    QTest::newRow("storage max") << 0 << "E_Var_Sto"
                                 << "4294967295" << 2 << 0;
    QTest::newRow("storage over") << 0 << "E_Var_Sto"
                                  << "4294967296" << 2 << 542;
    QTest::newRow("storage -1") << 0 << "E_Var_Sto"
                                << "-1" << 2 << 542;
    QTest::newRow("storage empty") << 0 << "E_Var_Sto"
                                   << "" << 2 << 542;
    QTest::newRow("storage hidden by position") << 1 << "E_Var_Sto"
                                                << "" << 2 << 542;
    QTest::newRow("tariff max") << 0 << "E_Var_Tariff"
                                << "0xFFFFF" << 2 << 0;
    QTest::newRow("tariff over") << 0 << "E_Var_Tariff"
                                 << "0x100000" << 2 << 543;
    QTest::newRow("length 192") << 0 << "E_Var_Len"
                                << "192" << 7 << 544;
    QTest::newRow("length fixed size") << 0 << "E_Var_Len"
                                       << "192" << 2 << 0;
    QTest::newRow("position 0 hidden") << 0 << "E_Var_Pos"
                                       << "0" << 2 << 545;
    QTest::newRow("position 101") << 1 << "E_Var_Pos"
                                  << "101" << 2 << 545;
    QTest::newRow("position 100") << 1 << "E_Var_Pos"
                                  << "100" << 2 << 0;
  }

  void Variable_Checks() {
    QFETCH(int, list_type);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(int, message);
    dialogs::Scripted_Scope script;
    std::vector<TNodo> nodes = {Node(1, 0)};
    nodes[0].Var_List_Type = static_cast<uint8_t>(list_type);
    Open(6, &nodes);
    Click(Item(0));
    QCOMPARE(window->E_Var_Pos->isVisibleTo(window->TS_Variables), list_type == 1);
    QCOMPARE(window->E_Var_Sto->isVisibleTo(window->TS_Variables), list_type == 0);
    window->CB_Var_Dim->setCurrentIndex(size);
    window->findChild<QLineEdit*>(field)->setText(text);
    window->btn_Add_Var->Click();
    if (message == 0) {
      QCOMPARE(script->messages.size(), size_t(0));
      QCOMPARE(Item(0)->childCount(), 1);
    } else {
      QCOMPARE(script->messages.size(), size_t(1));
      QCOMPARE(script->messages[0].text, Lang(message));
      QCOMPARE(Item(0)->childCount(), 0);
      QVERIFY(window->Editor.Nodi_List[0].Var_List.empty());
    }
  }

  void Variable_Button_Modifies_The_Selected_Variable() {
    const std::vector<TNodo> nodes = {Node(1, 2)};
    Open(6, &nodes);
    Click(Item(0, 1));
    window->E_Var_Desc->setText("Flow");
    window->E_Var_Sto->setText("$10");
    window->btn_Add_Var->Click();
    QCOMPARE(Item(0, 1)->text(0), QString("VAR - Flow"));
    QCOMPARE(window->Editor.Nodi_List[0].Var_List[1].Storage_Number, 16u);
    QCOMPARE(Item(0)->childCount(), 2);
  }

  void Lists_Enable_Their_Fields() {
    Open(6);
    window->CB_Var_ToD->setCurrentIndex(21);
    QVERIFY(window->E_VIF_ASCII->isEnabled());
    window->CB_Var_ToD->setCurrentIndex(20);
    QVERIFY(!window->E_VIF_ASCII->isEnabled());
    window->CB_Var_Dim->setCurrentIndex(7);
    QVERIFY(window->E_Var_Len->isEnabled());
    window->CB_Var_Dim->setCurrentIndex(6);
    QVERIFY(!window->E_Var_Len->isEnabled());
    // The long lists drop wider than their box.
    QVERIFY(window->CB_VIFE->Drop_Width() > window->CB_VIFE->width());
    window->CB_VIFE->showPopup();
    const QRect list = window->CB_VIFE->view()->window()->geometry();
    QCOMPARE(list.right() + 1, window->CB_VIFE->mapToGlobal(QPoint(window->CB_VIFE->width(), 0)).x());
    QVERIFY(list.width() >= window->CB_VIFE->Drop_Width());
    window->CB_VIFE->hidePopup();
  }

  void Copy_Delete_Paste_Twice() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(7, 2)};
    Open(6, &nodes);
    Click(Item(0, 1));
    window->CopyNode1->trigger();
    QVERIFY(window->PasteNode1->isEnabled());
    Click(Item(0));
    script->message_answers = {dialogs::Yes};
    window->Delete_Items1->trigger();
    QCOMPARE(script->messages.back().text, QString("Are you sure to want to cancel this Node?"));
    QCOMPARE(script->messages.back().kind, dialogs::Kind::Confirmation);
    QCOMPARE(window->NODE_ORIG->childCount(), 0);

    for (const char* id : {"8", "9"}) {
      On_Modal([id](QWidget* modal) {
        auto* dialog = qobject_cast<TFNewIDNode*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->E_ID_Primary->text(), QString("7"));
        dialog->E_ID_Primary->setText(id);
        dialog->Btn_OK->Click();
      });
      window->PasteNode1->trigger();
    }
    QCOMPARE(Tree(),
             QStringList({"ID 8 - Meter 7", "  VAR - V0", "  VAR - V1", "ID 9 - Meter 7", "  VAR - V0", "  VAR - V1"}));
    Click(Item(0, 0));
    window->E_Var_Desc->setText("Only here");
    window->btn_Add_Var->Click();
    QCOMPARE(Item(0, 0)->text(0), QString("VAR - Only here"));
    QCOMPARE(window->Editor.Nodi_List[1].Var_List[0].Description, QString("V0"));

    // Cancel in the dialog pastes nothing.
    On_Modal([](QWidget* modal) { qobject_cast<TFNewIDNode*>(modal)->Btn_Cancel->Click(); });
    window->PasteNode1->trigger();
    QCOMPARE(window->NODE_ORIG->childCount(), 2);
  }

  void Paste_Variable_Goes_To_The_End_Of_The_Node() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(1, 1), Node(2, 2)};
    Open(6, &nodes);
    QVERIFY(!window->PasteVariable1->isEnabled());
    window->PasteVariable1Click();
    QCOMPARE(script->messages.back().text, QString("Error! Copy a Variable before"));
    Click(Item(0, 0));
    window->CopyVariable1->trigger();
    Click(Item(1, 0));
    window->PasteVariable1->trigger();
    QCOMPARE(Item(1)->childCount(), 3);
    QCOMPARE(Item(1, 2)->text(0), QString("VAR - V0"));
    QCOMPARE(Bytes(), QString("Bytes Used : 16"));
  }

  void Delete_All_And_Cancel_Question() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(1, 1), Node(2, 2)};
    Open(6, &nodes);
    const QByteArray before = dir->Read("M_Bus.xml");
    // No keeps everything.
    script->message_answers = {dialogs::No};
    window->Delete_Items1->trigger();
    QCOMPARE(script->messages.back().text, QString("Are you sure to want to cancel all Nodes?"));
    QCOMPARE(window->NODE_ORIG->childCount(), 2);
    // Enter would keep them.
    QVERIFY(script->messages.back().buttons & dialogs::Default_No);
    script->message_answers = {dialogs::Yes};
    window->Delete_Items1->trigger();
    QCOMPARE(window->TW->topLevelItemCount(), 1);
    QCOMPARE(window->NODE_ORIG->childCount(), 0);
    QCOMPARE(Bytes(), QString("Bytes Used : 1"));

    // Cancel after a change asks; No stays, Yes leaves the file as it was.
    script->message_answers = {dialogs::No};
    window->ZbButton4->Click();
    QCOMPARE(script->messages.back().text, QString("Do you want to exit without saving changes?"));
    QVERIFY(script->messages.back().buttons & dialogs::Default_No);
    QVERIFY(window->isVisible());
    script->message_answers = {dialogs::Yes};
    window->ZbButton4->Click();
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), mrCancel);
    QCOMPARE(dir->Read("M_Bus.xml"), before);
  }

  // The title-bar close box goes the way of Cancel: after a change it asks,
  // No stays, Yes leaves the file as it was; without one it closes at once.
  void Close_Box_Asks_As_Cancel_Does() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(1, 1), Node(2, 2)};
    Open(6, &nodes);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QByteArray before = dir->Read("M_Bus.xml");
    window->windowHandle()->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(script->messages.size(), size_t(0));

    Open(6, &nodes);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    script->message_answers = {dialogs::Yes};
    window->Delete_Items1->trigger();
    script->message_answers = {dialogs::No};
    window->windowHandle()->close();
    QCOMPARE(script->messages.back().text, QString("Do you want to exit without saving changes?"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->NODE_ORIG->childCount(), 0);
    script->message_answers = {dialogs::Yes};
    window->windowHandle()->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), mrCancel);
    QCOMPARE(dir->Read("M_Bus.xml"), before);
  }

  void Cancel_Without_Changes_Asks_Nothing_And_Clipboard_Lasts() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(1, 1)};
    Open(6, &nodes);
    Click(Item(0));
    window->CopyNode1->trigger();
    window->ZbButton4->Click();
    QVERIFY(!window->isVisible());
    QCOMPARE(script->messages.size(), size_t(0));
    window->show();
    QVERIFY(window->PasteNode1->isEnabled());
    QCOMPARE(window->Editor.IND_NODO, -1);
  }

  void Ok_Checks_The_Budget_Then_Writes() {
    dialogs::Scripted_Scope script;
    // 62 variables of 8 bytes: 496 bytes, the budget of type 6.
    std::vector<TNodo> nodes = {Node(1, 62)};
    for (TVariabile& v : nodes[0].Var_List) v.Dimension = 3;
    Open(6, &nodes);
    QCOMPARE(Bytes(), QString("Bytes Used : 496"));
    Click(Item(0));
    window->CB_Var_Dim->setCurrentIndex(0);
    window->btn_Add_Var->Click();
    QCOMPARE(Bytes(), QString("Bytes Used : 497"));
    const QByteArray before = dir->Read("M_Bus.xml");
    window->ZbButton2->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    QCOMPARE(script->messages[0].text, Lang(560) + " (496)");
    QVERIFY(window->isVisible());
    QCOMPARE(window->NODE_ORIG->child(0)->childCount(), 63);
    QCOMPARE(dir->Read("M_Bus.xml"), before);

    Click(Item(0, 62));
    script->message_answers = {dialogs::Yes};
    window->Delete_Items1->trigger();
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), mrOk);
    const M_Bus_Network_Load saved = Read_M_Bus_Network(Path_M_Bus_XML, 6);
    QVERIFY(saved.Complete());
    QCOMPARE(saved.nodes.size(), size_t(1));
    QCOMPARE(saved.nodes[0].Var_List.size(), size_t(62));
  }

  // Two nodes with one ID (as an appended scan could leave them): OK refuses with
  // the editor's duplicate-ID text naming both, selects the second and writes
  // nothing; a primary ID never clashes with a secondary ID of the same number.
  void Ok_Refuses_Duplicate_IDs() {
    dialogs::Scripted_Scope script;
    Override_Device_Type(6);
    const QByteArray text =
        "<M-Bus_Network><Nodo Node_Enable=\"1\" ID_Primary=\"1\" ID_Secondary=\"12345678\" Node_ID_Type=\"0\" "
        "Descrizione=\"ACW\"/><Nodo Node_Enable=\"1\" ID_Primary=\"5\" ID_Secondary=\"1\" Node_ID_Type=\"1\" "
        "Descrizione=\"SEC\"/><Nodo Node_Enable=\"0\" ID_Primary=\"1\" ID_Secondary=\"12345678\" "
        "Node_ID_Type=\"0\" Descrizione=\"ACW\"/></M-Bus_Network>";
    dir->Write("M_Bus.xml", text);
    window = std::make_unique<TFMeter_Bus>();
    window->show();
    QCOMPARE(script->messages.size(), size_t(0));
    window->ZbButton2->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QCOMPARE(script->messages[0].text, Lang(1209) + "\nID 1 - ACW\nID 1 - ACW");
    QVERIFY(window->isVisible());
    QCOMPARE(window->Editor.IND_NODO, 2);
    QCOMPARE(dir->Read("M_Bus.xml"), text);

    script->message_answers = {dialogs::Yes};
    window->Delete_Items1->trigger();
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    QCOMPARE(Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes.size(), size_t(2));
  }

  // IDs of the file that are no numbers are named with their node when the network
  // is read: a primary ID, which the rules refuse and OK writes back as it stands,
  // and a scan's non-BCD secondary ID ("50002E5") where the node is addressed by
  // it. Where the node does not use it, the secondary ID is kept as it stands and
  // not named.
  void Unheld_IDs_Are_Named() {
    dialogs::Scripted_Scope script;
    Override_Device_Type(6);
    dir->Write("M_Bus.xml",
               "<M-Bus_Network><Nodo Node_Enable=\"1\" ID_Primary=\"2\" ID_Secondary=\"50002E5\" "
               "Node_ID_Type=\"0\" Descrizione=\"PRI\"/><Nodo Node_Enable=\"1\" ID_Primary=\"3\" "
               "ID_Secondary=\"50002E5\" Node_ID_Type=\"1\" Descrizione=\"SEC\"/><Nodo ID_Primary=\"x\" "
               "ID_Secondary=\"4\" Descrizione=\"BAD\"/></M-Bus_Network>");
    window = std::make_unique<TFMeter_Bus>();
    window->show();
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    const QString refused = script->messages[0].text;
    QVERIFY2(refused.contains("node 3 (ID 1 - BAD): the value \"ID_Primary\" (\"x\") is refused: "),
             qPrintable(refused));
    QVERIFY2(!refused.contains("node 1 ") && !refused.contains("node 2 "), qPrintable(refused));
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Warning);
    const QString warning = script->messages[1].text;
    QVERIFY2(!warning.contains("node 1 ") && !warning.contains("node 3 "), qPrintable(warning));
    QVERIFY2(warning.contains("node 2 (SEC): ID_Secondary \"50002E5\" is kept, but the gateway cannot ask for a "
                              "meter by it"),
             qPrintable(warning));
    QCOMPARE(Tree(), QStringList({"ID 2 - PRI", "ID 050002E5 - SEC", "ID 1 - BAD"}));
  }

  // A node of a primary scan and a node of a secondary scan of the same meter (the
  // secondary ID the first carries beside its primary address): OK names both and
  // the secondary ID they share, and writes nothing; so does the compile.
  void Ok_Refuses_Two_Nodes_Of_One_Meter() {
    dialogs::Scripted_Scope script;
    Override_Device_Type(6);
    const QByteArray text =
        "<M-Bus_Network><Nodo Node_Enable=\"1\" ID_Primary=\"3\" ID_Secondary=\"8021382\" Node_ID_Type=\"0\" "
        "Descrizione=\"PRI\"><Variabile Enable=\"1\" Desc=\"V\" Type=\"2\" Fun_Field=\"0\" Dim=\"2\"/></Nodo>"
        "<Nodo Node_Enable=\"1\" ID_Primary=\"9\" ID_Secondary=\"1\" Node_ID_Type=\"0\" Descrizione=\"OTHER\"/>"
        "<Nodo Node_Enable=\"1\" ID_Primary=\"3\" ID_Secondary=\"8021382\" Node_ID_Type=\"1\" "
        "Descrizione=\"SEC\"><Variabile Enable=\"1\" Desc=\"V\" Type=\"2\" Fun_Field=\"0\" Dim=\"2\"/></Nodo>"
        "</M-Bus_Network>";
    dir->Write("M_Bus.xml", text);
    window = std::make_unique<TFMeter_Bus>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(script->messages.size(), size_t(0));
    Press(window->ZbButton2);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QCOMPARE(script->messages[0].text,
             Lang(1209) + "\nID 3 - PRI\nID 08021382 - SEC\nBoth name the meter with secondary ID 08021382.");
    QVERIFY(window->isVisible());
    QCOMPARE(window->Editor.IND_NODO, 2);
    QCOMPARE(dir->Read("M_Bus.xml"), text);
    try {
      Compile_Bank_Files(6, dir->Path());
      QFAIL("the compile took two nodes of one meter");
    } catch (const std::exception& error) {
      QVERIFY2(QString::fromUtf8(error.what()).contains("ID 08021382 - SEC"), error.what());
    }

    // Addressed by its primary ID, the second node is the first one again.
    RB_Click(window->RB_ID_Primary);
    Press(window->btn_Add_Node);
    QCOMPARE(script->messages.back().text, Lang(1209));
    // Given a secondary ID of its own, it is another meter.
    RB_Click(window->RB_ID_Secondary);
    Type(window->E_ID_Secondary, "8021383");
    Press(window->btn_Add_Node);
    Press(window->ZbButton2);
    QVERIFY(!window->isVisible());
    QCOMPARE(Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes[2].Node_ID_Secondary, 8021383);
  }

  // A secondary-addressed node whose scanned ID is not BCD ("50002E5"): the field
  // shows the meter's eight characters, an edit that leaves the field as it is keeps
  // the text in the file, and OK refuses the node by name while the gateway would ask
  // for another meter by it. A node that does not use it keeps it as it stands.
  void Unread_Secondary_ID_Is_Kept_Or_Refused() {
    dialogs::Scripted_Scope script;
    Override_Device_Type(6);
    dir->Write("M_Bus.xml",
               "<M-Bus_Network><Nodo Node_Enable=\"1\" ID_Primary=\"2\" ID_Secondary=\"50002E5\" "
               "Node_ID_Type=\"0\" Descrizione=\"PRI\"/><Nodo Node_Enable=\"1\" ID_Primary=\"3\" "
               "ID_Secondary=\"50002E5\" Node_ID_Type=\"1\" Descrizione=\"SEC\"/></M-Bus_Network>");
    window = std::make_unique<TFMeter_Bus>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(Tree(), QStringList({"ID 2 - PRI", "ID 050002E5 - SEC"}));
    Click(Item(1));
    QCOMPARE(window->E_ID_Secondary->text(), QString("050002E5"));
    // A new description, the ID untouched: still the unread one.
    Type(window->E_Node_Desc, "SEC 2");
    Press(window->btn_Add_Node);
    const size_t before = script->messages.size();
    Press(window->ZbButton2);
    QCOMPARE(script->messages.size(), before + 1);
    QCOMPARE(script->messages.back().kind, dialogs::Kind::Error);
    QVERIFY2(script->messages.back().text.contains("\"ID 050002E5 - SEC 2\""),
             qPrintable(script->messages.back().text));
    QVERIFY(window->isVisible());
    QCOMPARE(window->Editor.IND_NODO, 1);

    Click(Item(0));
    Type(window->E_Node_Desc, "PRI 2");
    Press(window->btn_Add_Node);
    Click(Item(1));
    Type(window->E_ID_Secondary, "8021382");
    Press(window->btn_Add_Node);
    QCOMPARE(Tree(), QStringList({"ID 2 - PRI 2", "ID 08021382 - SEC 2"}));
    Press(window->ZbButton2);
    QVERIFY(!window->isVisible());
    const QString saved = QString::fromUtf8(dir->Read("M_Bus.xml"));
    QVERIFY2(saved.contains("ID_Primary=\"2\" ID_Secondary=\"50002E5\" Descrizione=\"PRI 2\""), qPrintable(saved));
    QVERIFY2(saved.contains("ID_Primary=\"3\" ID_Secondary=\"8021382\" Descrizione=\"SEC 2\""), qPrintable(saved));
  }

  // Secondary IDs keep their eight digits in the tree and the field, also after an edit.
  void Secondary_IDs_Have_Eight_Digits() {
    std::vector<TNodo> nodes = {Node(1, 0), Node(2, 0)};
    nodes[1].Node_ID_Type = 1;
    nodes[1].Node_ID_Secondary = 8021382;
    Open(6, &nodes);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(Tree(), QStringList({"ID 1 - Meter 1", "ID 08021382 - Meter 2"}));
    Click(Item(0));
    QCOMPARE(window->E_ID_Secondary->text(), QString("00000001"));
    Click(Item(1));
    QCOMPARE(window->E_ID_Secondary->text(), QString("08021382"));
    Type(window->E_ID_Secondary, "123");
    QCOMPARE(window->E_ID_Secondary->text(), QString("00000123"));
    Type(window->E_ID_Secondary, "0x10");
    QCOMPARE(window->E_ID_Secondary->text(), QString("00000016"));
    Type(window->E_ID_Secondary, "100000000");
    QCOMPARE(window->E_ID_Secondary->text(), QString("100000000"));
    Type(window->E_ID_Secondary, "123");
    Press(window->btn_Add_Node);
    QCOMPARE(Item(1)->text(0), QString("ID 00000123 - Meter 2"));
    QCOMPARE(window->Editor.Nodi_List[1].Node_ID_Secondary, 123);
  }

  // What a user types in the wireless panel, what the field shows once left (and so
  // the file stores), and the bytes the compile makes of it in the meter's key table
  // entry (bank1.bin from 2048: manufacturer 2 bytes, address 4, version, device
  // type, key bytes 1 to 16, little-endian).
  void Wireless_Field_Typed_Stored_Compiled_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("address as decimal") << "E_wMBus_Add"
                                        << "wMBus_Add"
                                        << "12345679"
                                        << "0x00BC614F" << 2 << QByteArray("\x4F\x61\xBC\x00", 4);
    QTest::newRow("address as printed") << "E_wMBus_Add"
                                        << "wMBus_Add"
                                        << "0x12345679"
                                        << "0x12345679" << 2 << QByteArray("\x79\x56\x34\x12", 4);
    QTest::newRow("address with $") << "E_wMBus_Add"
                                    << "wMBus_Add"
                                    << "$abcdef01"
                                    << "0xABCDEF01" << 2 << QByteArray("\x01\xEF\xCD\xAB", 4);
    QTest::newRow("version as decimal") << "E_wMBus_Ver"
                                        << "wMBus_Ver"
                                        << "33"
                                        << "0x21" << 6 << QByteArray("\x21");
    QTest::newRow("version as printed") << "E_wMBus_Ver"
                                        << "wMBus_Ver"
                                        << "0x33"
                                        << "0x33" << 6 << QByteArray("\x33");
    QTest::newRow("device type") << "E_wMBus_DevType"
                                 << "wMBus_DevType"
                                 << "7"
                                 << "0x07" << 7 << QByteArray("\x07");
    QTest::newRow("manufacturer letters") << "E_wMBus_ManID"
                                          << "wMBus_ManID"
                                          << "kam"
                                          << "0x2C2D" << 0 << QByteArray("\x2D\x2C", 2);
    QTest::newRow("manufacturer number") << "E_wMBus_ManID"
                                         << "wMBus_ManID"
                                         << "5523"
                                         << "0x1593" << 0 << QByteArray("\x93\x15", 2);
    QTest::newRow("key byte 1") << "E_wMBus_Key_1"
                                << "wMBus_Key_1"
                                << "10"
                                << "0x0A" << 8 << QByteArray("\x0A");
    QTest::newRow("key byte 16") << "E_wMBus_Key_16"
                                 << "wMBus_Key_16"
                                 << "0xff"
                                 << "0xFF" << 23 << QByteArray("\xFF");
  }

  void Wireless_Field_Typed_Stored_Compiled() {
    QFETCH(QString, field);
    QFETCH(QString, attribute);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    dialogs::Scripted_Scope script;
    Open(4);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->CB_MBus_Type->setCurrentIndex(0);
    Type(window->E_Node_Desc, "Water");
    for (const char* name : {"E_wMBus_ManID", "E_wMBus_Add", "E_wMBus_Ver", "E_wMBus_DevType"})
      Type(window->findChild<QLineEdit*>(name), "1");
    window->CB_wMBus_En_Key->setChecked(true);
    for (QLineEdit* key : window->E_wMBus_Key) Type(key, "0");
    QLineEdit* edit = window->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    Type(edit, typed);
    QCOMPARE(edit->text(), stored);
    Press(window->btn_Add_Node);
    QCOMPARE(script->messages.size(), size_t(0));
    Click(Item(0));
    QCOMPARE(edit->text(), stored);
    Press(window->btn_Add_Var);
    Press(window->ZbButton2);
    QVERIFY(!window->isVisible());

    Xml_Document saved;
    saved.Load_File(Path_M_Bus_XML);
    QCOMPARE(saved.Root().First_Child().Find_Attribute(attribute).value_or(QString()), stored);
    const QByteArray bank1 = Compile_Bank_Files(4, dir->Path()).Bank_Buffer_C.Bytes();
    QCOMPARE(bank1.mid(2048 + offset, bytes.size()).toHex(' '), bytes.toHex(' '));
  }

  // A node read from the file shows its numbers as the fields show them once left,
  // and the tree lists wireless addresses as the scan window does.
  void Loaded_Wireless_Node_Shows_Like_An_Edited_One() {
    Override_Device_Type(4);
    dir->Write("M_Bus.xml",
               "<M-Bus_Network><Nodo Descrizione=\"Water\" MBus_Type=\"0\" wMBus_ManID=\"11309\" "
               "wMBus_Add=\"305419896\" wMBus_Ver=\"33\" wMBus_DevType=\"7\" wMBus_En_Key=\"1\" wMBus_Key_1=\"13\" "
               "wMBus_Key_2=\"0x0C\" wMBus_Key_3=\"$0d\"/><Nodo Descrizione=\"Gas\" MBus_Type=\"0\" "
               "wMBus_ManID=\"KAM\" wMBus_Add=\"0x00BC614F\"/></M-Bus_Network>");
    window = std::make_unique<TFMeter_Bus>();
    window->show();
    QCOMPARE(Tree(), QStringList({"wM-Bus Node - Address 12345678 - Water", "wM-Bus Node - Address 00BC614F - Gas"}));
    Click(Item(0));
    QCOMPARE(window->E_wMBus_ManID->text(), QString("0x2C2D"));
    QCOMPARE(window->E_wMBus_Add->text(), QString("0x12345678"));
    QCOMPARE(window->E_wMBus_Ver->text(), QString("0x21"));
    QCOMPARE(window->E_wMBus_DevType->text(), QString("0x07"));
    QCOMPARE(window->E_wMBus_Key[0]->text(), QString("0x0D"));
    QCOMPARE(window->E_wMBus_Key[1]->text(), QString("0x0C"));
    QCOMPARE(window->E_wMBus_Key[2]->text(), QString("0x0D"));
    QCOMPARE(window->E_wMBus_Key[3]->text(), QString());
  }

  // With nothing selected the Nodes page offers a new node, not the last one shown:
  // no description, IDs or key of another meter, also after the window was closed
  // and another configuration opened. The M-Bus type and the addressing stay as
  // chosen.
  void Nothing_Selected_Offers_A_New_Node() {
    dialogs::Scripted_Scope script;
    std::vector<TNodo> nodes = {Wireless_Node(1), Node(7, 0)};
    nodes[1].Node_ID_Type = 1;
    nodes[1].Node_ID_Secondary = 8021382;
    nodes[1].Send_SNK = 1;
    nodes[1].Var_List_Type = 1;
    Open(4, &nodes);
    const auto new_wireless_node = [this] {
      QCOMPARE(window->E_Node_Desc->text(), QString());
      for (QLineEdit* field :
           {window->E_wMBus_ManID, window->E_wMBus_Add, window->E_wMBus_Ver, window->E_wMBus_DevType})
        QCOMPARE(field->text(), QString());
      for (QLineEdit* key : window->E_wMBus_Key) QCOMPARE(key->text(), QString());
      QVERIFY(!window->CB_wMBus_En_Key->isChecked());
      QVERIFY(!window->CB_wMBus_RSSI->isChecked());
    };
    Click(Item(0));
    QCOMPARE(window->E_wMBus_Key[0]->text(), QString("0xA0"));
    Click(window->NODE_ORIG);
    QCOMPARE(window->CB_MBus_Type->currentIndex(), 0);
    new_wireless_node();
    QCOMPARE(Node_Button(), QString("ADD NODE"));

    Click(Item(1));
    Click(window->NODE_ORIG);
    QCOMPARE(window->CB_MBus_Type->currentIndex(), 1);
    QCOMPARE(window->E_Node_Desc->text(), QString());
    QCOMPARE(window->E_ID_Primary->text(), QString("1"));
    QCOMPARE(window->E_ID_Secondary->text(), QString("00000001"));
    QVERIFY(window->RB_ID_Secondary->isChecked());
    QVERIFY(!window->CB_Send_SNK->isChecked());
    QCOMPARE(window->CB_Var_List_Type->currentIndex(), 0);

    // Another configuration, opened after a wireless node was shown.
    Click(Item(0));
    Press(window->ZbButton4);
    QVERIFY(!window->isVisible());
    Temp_Dir other;
    Path_M_Bus_XML = other.File("M_Bus.xml");
    window->CB_MBus_Type->setCurrentIndex(0);
    window->show();
    QCOMPARE(window->NODE_ORIG->childCount(), 0);
    new_wireless_node();
    QCOMPARE(script->messages.size(), size_t(0));
  }

  // "Copy Variable" is offered only where there is a variable to copy.
  void Copy_Variable_Only_On_A_Variable() {
    const std::vector<TNodo> nodes = {Node(1, 1)};
    Open(6, &nodes);
    QVERIFY(!window->CopyVariable1->isEnabled());
    Click(Item(0));
    QVERIFY(!window->CopyVariable1->isEnabled());
    QVERIFY(window->CopyNode1->isEnabled());
    Click(Item(0, 0));
    QVERIFY(window->CopyVariable1->isEnabled());
    Click(window->NODE_ORIG);
    QVERIFY(!window->CopyVariable1->isEnabled());
  }

  // ADD NODE refused for an ID field the node does not use names that field as
  // unused rather than by the range of an ID in use.
  void Refusal_Of_An_Unused_ID_Field_Names_It() {
    dialogs::Scripted_Scope script;
    Open(6);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    RB_Click(window->RB_ID_Secondary);
    Type(window->E_ID_Secondary, "12345678");
    window->E_ID_Primary->setFocus();
    window->E_ID_Primary->selectAll();
    QTest::keyClick(window->E_ID_Primary, Qt::Key_Delete);
    Press(window->btn_Add_Node);
    QCOMPARE(script->messages.size(), size_t(1));
    const QString text = script->messages[0].text;
    QVERIFY2(text.contains("Primary ID field") && text.contains("A Secondary ID Node does not use it"),
             qPrintable(text));
    QVERIFY2(!text.contains(Lang(546).trimmed()), qPrintable(text));
    QCOMPARE(window->NODE_ORIG->childCount(), 0);
    // An ID in use out of range keeps its own text.
    Type(window->E_ID_Primary, "1");
    Type(window->E_ID_Secondary, "100000000");
    Press(window->btn_Add_Node);
    QCOMPARE(script->messages.back().text, Lang(547));
    Type(window->E_ID_Secondary, "12345678");
    Press(window->btn_Add_Node);
    QCOMPARE(Tree(), QStringList({"ID 12345678 - "}));
  }

  // A read that stopped early keeps what was read, says at opening that the
  // network shown is partial (or empty) and asks before saving, No by
  // default, saying what the save leaves: the part that was read, or, when
  // no node was read (a file that cannot be parsed, or whose first node is
  // unreadable), an empty network or only the nodes added since.
  void Ok_After_An_Incomplete_Read_Asks_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("add_node");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("said");
    const QByteArray stopped =
        "<M-Bus_Network><Nodo Descrizione=\"A\" ID_Primary=\"3\"/><Nodo ID_Primary=\"4\"/>"
        "<Nodo Descrizione=\"C\"/></M-Bus_Network>";
    const QByteArray dim_no_number =
        "<M-Bus_Network><Nodo Descrizione=\"A\" ID_Primary=\"3\"/>"
        "<Nodo Descrizione=\"B\" ID_Primary=\"4\"><Variabile Desc=\"v1\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\"/>"
        "<Variabile Desc=\"v2\" Type=\"0\" Fun_Field=\"0\" Dim=\"two\"/>"
        "<Variabile Desc=\"v3\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\"/></Nodo>"
        "<Nodo Descrizione=\"C\" ID_Primary=\"5\"/></M-Bus_Network>";
    const QByteArray broken = "<M-Bus_Network><Nodo Descrizione=\"A\" ID_Primary=\"3\"/><Nodo";
    const QByteArray first_unreadable = "<M-Bus_Network><Nodo ID_Primary=\"4\"/></M-Bus_Network>";
    const QString empty = "No node of the file was read: the network shown is empty.";
    QTest::newRow("a node read, then a fault")
        << stopped << false << QStringList{"ID 3 - A"}
        << "The network shown is only the part of the file read before this: 1 node(s) with 0 variable(s). The rest "
           "of the file is not shown."
        << "replaces it with the part that was read";
    QTest::newRow("a Dim that is no number")
        << dim_no_number << false << QStringList{"ID 3 - A", "ID 4 - B", "  VAR - v1"}
        << "\"two\" is not a valid integer value for attribute \"Dim\" on element \"Variabile\""
           "\n\nThe network shown is only the part of the file read before this: 2 node(s) with 1 variable(s)."
        << "replaces it with the part that was read";
    QTest::newRow("not well-formed") << broken << false << QStringList{} << empty
                                     << "replaces it with an empty network";
    QTest::newRow("first node unreadable")
        << first_unreadable << false << QStringList{} << empty << "replaces it with an empty network";
    QTest::newRow("not well-formed, a node added")
        << broken << true << QStringList{"ID 9 - "} << empty << "replaces it with only the nodes added in this window";
  }
  void Ok_After_An_Incomplete_Read_Asks() {
    QFETCH(QByteArray, file);
    QFETCH(bool, add_node);
    QFETCH(QStringList, tree);
    QFETCH(QString, opening);
    QFETCH(QString, said);
    dialogs::Scripted_Scope script;
    Override_Device_Type(6);
    dir->Write("M_Bus.xml", file);
    window = std::make_unique<TFMeter_Bus>();
    window->show();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY2(script->messages[0].text.contains(opening), qPrintable(script->messages[0].text));
    QCOMPARE(window->Editor.IND_NODO, -1);
    if (add_node) {
      Type(window->E_ID_Primary, "9");
      Press(window->btn_Add_Node);
    }
    QCOMPARE(Tree(), tree);
    if (!add_node) {
      // Untouched, OK leaves the file as it stands and asks nothing.
      window->ZbButton2->Click();
      QCOMPARE(script->messages.size(), size_t(1));
      QVERIFY(!window->isVisible());
      QCOMPARE(dir->Read("M_Bus.xml"), file);
      // Opened again and changed (as any edit leaves it), OK asks.
      script->messages.clear();
      window->show();
      QCOMPARE(script->messages.size(), size_t(1));
      window->Editor.Is_Change = true;
    }

    script->message_answers = {dialogs::No};
    window->ZbButton2->Click();
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Confirmation);
    QVERIFY2(script->messages[1].text.contains(said), qPrintable(script->messages[1].text));
    QCOMPARE(script->messages[1].text.contains("the part that was read"), said.contains("the part that was read"));
    QVERIFY(script->messages[1].buttons & dialogs::Default_No);
    QVERIFY(window->isVisible());
    QCOMPARE(dir->Read("M_Bus.xml"), file);
    script->message_answers = {dialogs::Yes};
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    // The tree's node lines; its variable lines are indented.
    const auto nodes =
        std::count_if(tree.begin(), tree.end(), [](const QString& line) { return !line.startsWith(' '); });
    QCOMPARE(Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes.size(), size_t(nodes));
  }

  // A folder or a FIFO in the file's place: named at opening, and OK refuses
  // it at once in the same words, without asking whether to replace it.
  void Special_File_Is_Refused_At_Ok_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("fifo") << "FIFO";
  }
  void Special_File_Is_Refused_At_Ok() {
    QFETCH(QString, kind);
    dialogs::Scripted_Scope script;
    Override_Device_Type(6);
    if (kind == "folder")
      QVERIFY(QDir().mkdir(Path_M_Bus_XML));
    else
      QCOMPARE(mkfifo(QFile::encodeName(Path_M_Bus_XML).constData(), 0600), 0);
    window = std::make_unique<TFMeter_Bus>();
    window->show();
    const QString named = "File " + Path_M_Bus_XML + " is a " + kind + ", not a regular file";
    QCOMPARE(script->messages.size(), size_t(1));
    QVERIFY2(script->messages[0].text.contains(named), qPrintable(script->messages[0].text));
    Type(window->E_ID_Primary, "9");
    Press(window->btn_Add_Node);
    window->ZbButton2->Click();
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Error);
    QVERIFY2(script->messages[1].text.contains(named), qPrintable(script->messages[1].text));
    QVERIFY(window->isVisible());
    QCOMPARE(QFileInfo(Path_M_Bus_XML).isDir(), kind == "folder");
  }

  // A Dim outside the list (a hand-edited 99) is counted and compiled as 16 bit:
  // opening names the node and the variable; OK selects it and asks, No by
  // default, and keeps the file; Yes saves it as it stands.
  void Dimension_Outside_The_List_Is_Named_And_Asked() {
    dialogs::Scripted_Scope script;
    std::vector<TNodo> nodes = {Node(1, 1), Node(2, 2)};
    nodes[1].Var_List[1].Dimension = 99;
    Open(6, &nodes);
    const QByteArray before = dir->Read("M_Bus.xml");
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    const QString said = script->messages[0].text;
    QVERIFY2(said.contains("node 2 (ID 2 - Meter 2), variable 2 (V1): Dim \"99\"") && said.contains("16 bit"),
             qPrintable(said));
    // Untouched, OK leaves the file as it stands and asks nothing.
    window->ZbButton2->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QVERIFY(!window->isVisible());
    QCOMPARE(dir->Read("M_Bus.xml"), before);
    // Opened again and changed (as any edit leaves it), OK asks.
    script->messages.clear();
    window->show();
    QCOMPARE(script->messages.size(), size_t(1));
    window->Editor.Is_Change = true;
    window->ZbButton2->Click();
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Confirmation);
    QVERIFY(script->messages[1].buttons & dialogs::Default_No);
    QVERIFY(window->isVisible());
    QCOMPARE(window->Editor.IND_NODO, 1);
    QCOMPARE(window->Editor.IND_VAR, 1);
    QCOMPARE(window->CB_Var_Dim->currentIndex(), -1);
    QCOMPARE(dir->Read("M_Bus.xml"), before);
    script->message_answers = {dialogs::Yes};
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    QCOMPARE(Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes[1].Var_List[1].Dimension, 99);
  }

  // Deleting a node or a variable and dropping the edits take No on Enter.
  void Destructive_Questions_Default_To_No() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(1, 1), Node(2, 2)};
    Open(6, &nodes);
    for (QTreeWidgetItem* item : {Item(0), Item(1, 0)}) {
      Click(item);
      window->btn_Delete_ItemClick();
      QVERIFY(script->messages.back().buttons & dialogs::Default_No);
    }
    QCOMPARE(Tree(), QStringList({"ID 1 - Meter 1", "  VAR - V0", "ID 2 - Meter 2", "  VAR - V0", "  VAR - V1"}));
    script->message_answers = {dialogs::Yes};
    Click(Item(1, 1));
    window->btn_Delete_ItemClick();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &escape);
    QCOMPARE(script->messages.back().text, QString("Do you want to exit without saving changes?"));
    QVERIFY(script->messages.back().buttons & dialogs::Default_No);
    QVERIFY(window->isVisible());
  }

  // An address, version or device type typed with hexadecimal letters but no
  // prefix, as printed on a meter, is told how to type it.
  void Hex_Letters_In_Wireless_Fields_Are_Explained_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("address") << "E_wMBus_Add"
                             << "1234567A"
                             << "\"1234567A\" is not a number. An address in hexadecimal is typed with 0x: 0x1234567A. "
                                "Error!! Address must be between 0x00000000 and 0xFFFFFFFF";
    QTest::newRow("version") << "E_wMBus_Ver"
                             << "0A"
                             << "\"0A\" is not a number. A version in hexadecimal is typed with 0x: 0x0A. Error!! "
                                "Version must be between 0x00 and 0xFF";
    QTest::newRow("device type") << "E_wMBus_DevType"
                                 << "1b"
                                 << "\"1b\" is not a number. A device type in hexadecimal is typed with 0x: 0x1B. "
                                    "Error!! Device Type must be between 0x00 and 0xFF";
    QTest::newRow("address out of range") << "E_wMBus_Add"
                                          << "0x100000000"
                                          << "Error!! Address must be between 0x00000000 and 0xFFFFFFFF";
    QTest::newRow("address not hex") << "E_wMBus_Add"
                                     << "12G"
                                     << "\"12G\" is not a number. Error!! Address must be between 0x00000000 and "
                                        "0xFFFFFFFF";
  }
  void Hex_Letters_In_Wireless_Fields_Are_Explained() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Wireless_Node(1)};
    Open(4, &nodes);
    Click(Item(0));
    auto* edit = window->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->setText(typed);
    window->btn_Add_Node->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text, message);
  }

  // Over an empty network the Variables page shows no variable of the network
  // shown before, as the Nodes page shows no node.
  void Empty_Network_Clears_The_Variables_Page() {
    dialogs::Scripted_Scope script;
    std::vector<TNodo> nodes = {Node(1, 1)};
    nodes[0].Var_List[0].Description = "Energy";
    nodes[0].Var_List[0].Storage_Number = 3;
    Open(6, &nodes);
    Click(Item(0, 0));
    QCOMPARE(window->E_Var_Desc->text(), QString("Energy"));
    Press(window->ZbButton4);
    QVERIFY(!window->isVisible());
    Temp_Dir other;
    Path_M_Bus_XML = other.File("M_Bus.xml");
    window->show();
    QCOMPARE(window->NODE_ORIG->childCount(), 0);
    QCOMPARE(window->E_Var_Desc->text(), QString());
    QCOMPARE(window->E_Var_Sto->text(), QString("0"));
    QCOMPARE(window->CB_Var_Dim->currentIndex(), 0);
  }

  void Wireless_Node_Of_Type_4() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Wireless_Node(1), Node(3, 0)};
    Open(4, &nodes);
    QCOMPARE(Tree(), QStringList({"wM-Bus Node - Address 12345678 - Water", "  VAR - V0", "ID 3 - Meter 3"}));
    QVERIFY(window->CB_MBus_Type->isVisibleTo(window->TS_Nodes));
    Click(Item(0, 0));
    QCOMPARE(window->CB_MBus_Type->currentIndex(), 0);
    QVERIFY(window->P_wMBus->isVisibleTo(window->TS_Nodes));
    QVERIFY(!window->E_ID_Primary->isVisibleTo(window->TS_Nodes));
    for (int i = 0; i < 16; ++i)
      QCOMPARE(window->E_wMBus_Key[i]->text(), QStringLiteral("0x") + QString::number(i + 0xA0, 16).toUpper());
    QVERIFY(window->CB_wMBus_RSSI->isChecked());
    QCOMPARE(Bytes(), QString("Bytes Used : 6"));

    // The wired node shows the wired rows.
    Click(Item(1));
    QVERIFY(!window->P_wMBus->isVisibleTo(window->TS_Nodes));
    QVERIFY(window->E_ID_Primary->isVisibleTo(window->TS_Nodes));

    // A key byte out of range refuses the change.
    Click(Item(0));
    window->E_wMBus_Key[8]->setText("0x100");
    window->btn_Add_Node->Click();
    QCOMPARE(script->messages.back().text, QString("Error!! Key (Byte 9) must be between 0x00 and 0xFF"));
    QCOMPARE(window->Editor.Nodi_List[0].wMBus_Key[8], QString("0xa8"));
  }

  // Key sheets print hexadecimal while the number entry reads "10" as ten: a
  // key byte shows what was taken as soon as it is left, and so does the
  // manufacturer, which also takes its three letters.
  void Wireless_Fields_Show_What_Was_Taken() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Wireless_Node(1)};
    Open(4, &nodes);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    Click(Item(0));
    const struct {
      QLineEdit* field;
      const char* typed;
      const char* shown;
    } rows[] = {
        {window->E_wMBus_Key[0], "10", "0x0A"},     {window->E_wMBus_Key[1], "0x1f ", "0x1F"},
        {window->E_wMBus_Key[2], "$ff", "0xFF"},    {window->E_wMBus_Key[3], "256", "256"},
        {window->E_wMBus_Key[4], "0A", "0A"},       {window->E_wMBus_ManID, "kam", "0x2C2D"},
        {window->E_wMBus_ManID, "11309", "0x2C2D"}, {window->E_wMBus_ManID, "KA1", "KA1"},
    };
    for (const auto& row : rows) {
      row.field->setFocus();
      row.field->selectAll();
      QTest::keyClicks(row.field, row.typed);
      window->E_wMBus_Ver->setFocus();
      QCOMPARE(row.field->text(), QString(row.shown));
    }
    script->messages.clear();
    window->btn_Add_Node->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text,
             QString("Error!! Manufacturer Id must be between 0x0000 and 0xFFFF, or its three letters (for example "
                     "KAM)"));
    window->E_wMBus_ManID->setText("ELS");
    for (int i : {3, 4}) window->E_wMBus_Key[i]->setText("0x40");
    window->btn_Add_Node->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    const TNodo& stored = window->Editor.Nodi_List[0];
    QCOMPARE(stored.wMBus_Key[0], QString("0x0A"));
    QCOMPARE(stored.wMBus_Key[2], QString("0xFF"));
    // Three letters that were never shown back still reach the file as the number.
    QCOMPARE(stored.wMBus_ManID, QString("0x1593"));
  }

  void Wireless_Paste_Asks_For_An_Address() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Wireless_Node(2)};
    Open(5, &nodes);
    Click(Item(0));
    window->CopyNode1->trigger();
    On_Modal([](QWidget* modal) {
      auto* dialog = qobject_cast<TFNewIDNode*>(modal);
      QCOMPARE(dialog->Form_Type, 2);
      QCOMPARE(dialog->E_wMBus_Add->text(), QString("0x12345678"));
      dialog->E_wMBus_Add->setText("0x0000ABCD");
      dialog->Btn_OK->Click();
    });
    window->PasteNode1->trigger();
    QCOMPARE(Tree(), QStringList({"wM-Bus Node - Address 12345678 - Water", "  VAR - V0", "  VAR - V1",
                                  "wM-Bus Node - Address 0000ABCD - Water", "  VAR - V0", "  VAR - V1"}));
    QCOMPARE(window->Editor.Nodi_List[1].wMBus_Key, window->Editor.Nodi_List[0].wMBus_Key);
  }

  // The map is written from the network in memory, saved or not.
  void Export_Writes_The_Map_Of_The_Unsaved_Network() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(1, 1)};
    Open(6, &nodes);
    Click(Item(0));
    window->E_Node_Desc->setText("Heat");
    window->CB_Node_State->setChecked(true);
    window->btn_Add_Node->Click();
    // A node without an enabled variable has no place in the image, nor in the map.
    Click(window->NODE_ORIG);
    window->E_Node_Desc->setText("Empty");
    window->E_ID_Primary->setText("2");
    window->CB_Node_State->setChecked(true);
    window->btn_Add_Node->Click();
    QCOMPARE(window->NODE_ORIG->childCount(), 2);
    script->file_answers = {dir->File("map")};
    window->Btn_Export_Map->Click();
    QCOMPARE(script->file_requests.size(), size_t(1));
    QCOMPARE(script->file_requests[0].folder, dir->Path());
    // ".csv" is added after the dialog: the window asks about the file it writes.
    QVERIFY(!script->file_requests[0].confirm_overwrite);
    QCOMPARE(dir->Read("map.csv"), QByteArray("ID Node; Node Description; Variable Description; Position; Length;\r\n"
                                              "1; Heat; Node State; 0; 1;\r\n"
                                              "1; Heat; V0; 1; 4;\r\n"));
    QVERIFY(window->Editor.Is_Change);
  }

  void Import_Asks_Then_Reloads() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(1, 1)};
    Open(6, &nodes);
    const std::vector<TNodo> other = {Node(20, 2), Node(21, 0)};
    const QString source = dir->File("other.xml");
    Write_M_Bus_Network(source, other, 6);
    window->E_ID_Primary->setText("2");
    window->btn_Add_Node->Click();  // an unsaved change the reload drops

    script->file_answers = {source};
    script->message_answers = {dialogs::No};
    window->Btn_ImportNet->Click();
    QCOMPARE(script->messages.back().text, QString("Do you really want to overwrite the existing M-Bus Network?"));
    QCOMPARE(window->NODE_ORIG->childCount(), 2);
    QVERIFY(script->messages.back().buttons & dialogs::Default_No);

    script->file_answers = {source};
    script->message_answers = {dialogs::Yes};
    window->Btn_ImportNet->Click();
    QCOMPARE(Tree(), QStringList({"ID 20 - Meter 20", "  VAR - V0", "  VAR - V1", "ID 21 - Meter 21"}));
    QVERIFY(!window->Editor.Is_Change);
    QCOMPARE(window->Editor.IND_NODO, -1);
    QCOMPARE(dir->Read("M_Bus.xml"), dir->Read("other.xml"));
  }

  // A file that is no network is refused after Yes: the error names it, the
  // saved network stays byte for byte and the editor keeps its unsaved edits.
  void Import_Of_A_File_That_Is_No_Network_Keeps_Everything() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(1, 1)};
    Open(6, &nodes);
    const QByteArray saved = dir->Read("M_Bus.xml");
    window->E_ID_Primary->setText("2");
    window->btn_Add_Node->Click();
    const QStringList tree = Tree();

    QByteArray noise(3000, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    const QString sources[] = {dir->Write("noise.xml", noise),
                               dir->Write("settings.xml", "<Par_Gen><Eth_IP1>10</Eth_IP1></Par_Gen>")};
    for (const QString& source : sources) {
      script->file_answers = {source};
      script->message_answers = {dialogs::Yes};
      window->Btn_ImportNet->Click();
      QCOMPARE(script->messages.back().kind, dialogs::Kind::Error);
      QVERIFY2(script->messages.back().text.contains(source), qPrintable(script->messages.back().text));
      QCOMPARE(dir->Read("M_Bus.xml"), saved);
      QCOMPARE(Tree(), tree);
      QVERIFY(window->Editor.Is_Change);
    }
  }

  // Fields typed and not applied, and OK pressed: over the selected node or
  // variable without MODIFY (a description typed, or pasted 5,000 characters
  // long), or a new node (the root selected) or a new variable (its node
  // selected) without ADD. OK asks, naming MODIFY or ADD. Enter takes Yes (the
  // fields go through the button's checks and are saved), a click on No saves
  // the network without them, Escape is Cancel (the window stays with the
  // typed fields and M_Bus.xml is untouched; the next OK asks again).
  void Ok_Asks_About_Fields_Not_Applied_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("answer");
    for (const char* field :
         {"node description", "node description pasted", "variable description", "new node", "new variable"})
      for (const char* answer : {"Yes by Enter", "No by click", "Cancel by Escape"})
        QTest::newRow(qPrintable(QString("%1, %2").arg(field, answer))) << QString(field) << QString(answer);
  }
  void Ok_Asks_About_Fields_Not_Applied() {
    QFETCH(QString, field);
    QFETCH(QString, answer);
    const std::vector<TNodo> nodes = {Node(1, 1), Node(2, 2)};
    Open(6, &nodes);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QByteArray before = dir->Read("M_Bus.xml");
    const std::vector<TNodo> original = Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes;
    const bool variable = field.contains("variable");
    const bool new_item = field.startsWith("new");
    QLineEdit* const typed_field = variable ? window->E_Var_Desc : window->E_Node_Desc;
    QString typed = "Boiler room";
    if (field == "variable description") {
      Mouse_Select(Item(1, 1));
    } else if (field == "new variable") {
      Mouse_Select(Item(1));
      Variables_Tab();
    } else if (field == "new node") {
      Mouse_Select(window->NODE_ORIG);
      Type_Over(window->E_ID_Primary, "5");
    } else {
      Mouse_Select(Item(1));
    }
    if (field.endsWith("pasted")) {
      typed = QString(5000, 'p');
      QGuiApplication::clipboard()->setText(typed);
      QTest::mouseClick(window->E_Node_Desc, Qt::LeftButton);
      QTest::keyClick(window->E_Node_Desc, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(window->E_Node_Desc, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(window->E_Node_Desc->text(), typed);
    } else {
      Type_Over(typed_field, typed);
    }
    Box_Answers boxes;
    boxes.answers = {answer.startsWith("Yes")  ? Box_Answers::Answer(&Box_Answers::Enter)
                     : answer.startsWith("No") ? Box_Answers::Answer(&Box_Answers::Click_No)
                                               : Box_Answers::Answer(&Box_Answers::Escape)};
    Press(window->ZbButton2);
    const int question = new_item ? (variable ? 1213 : 1212) : (variable ? 1211 : 1210);
    QCOMPARE(boxes.texts, QStringList{Lang(question)});
    QCOMPARE(window->PC_MBus->ActivePage(), variable ? window->TS_Variables : window->TS_Nodes);
    // Whether the saved network holds the typed fields.
    auto applied = [&] {
      const std::vector<TNodo> saved = Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes;
      if (field == "new node")
        return saved.size() == 3 && saved.back().Node_ID_Primary == 5 && saved.back().Description == typed;
      const std::vector<TVariabile>& variables = saved.at(1).Var_List;
      if (field == "new variable") return variables.size() == 3 && variables.back().Description == typed;
      return (variable ? variables.at(1).Description : saved.at(1).Description) == typed;
    };
    if (answer.startsWith("Cancel")) {
      QVERIFY(window->isVisible());
      QCOMPARE(dir->Read("M_Bus.xml"), before);
      QCOMPARE(typed_field->text(), typed);
      boxes.answers = {&Box_Answers::Enter};
      Press(window->ZbButton2);
      QCOMPARE(boxes.texts.size(), 2);
      QVERIFY(!window->isVisible());
      QVERIFY(applied());
      return;
    }
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), mrOk);
    QCOMPARE(applied(), answer.startsWith("Yes"));
    // Nothing else of the network changed; without the fields, nothing at all.
    const std::vector<TNodo> saved = Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes;
    QVERIFY(saved.size() >= 2);
    QVERIFY(saved[0] == original[0]);
    QVERIFY(saved[1].Var_List.at(0) == original[1].Var_List[0]);
    if (!applied()) QVERIFY(saved == original);
  }

  // No question when the fields show what is stored: typed back as they were,
  // applied with MODIFY NODE or ADD VARIABLE, or a new node's form typed back
  // to empty with only its addressing switched (nothing of a node is typed). A
  // field that MODIFY refuses keeps the window open after Yes, with the
  // button's message, and the file untouched.
  void Ok_Asks_Only_About_Fields_Not_Applied() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(1, 1), Node(2, 2)};
    Open(6, &nodes);
    const QByteArray before = dir->Read("M_Bus.xml");
    Mouse_Select(Item(1));
    Type_Over(window->E_Node_Desc, "Other");
    Type_Over(window->E_Node_Desc, "Meter 2");
    Mouse_Select(Item(0, 0));
    Type_Over(window->E_Var_Desc, "Flow");
    Press(window->btn_Add_Var);
    Mouse_Select(Item(1));
    Variables_Tab();
    Type_Over(window->E_Var_Desc, "Added");
    Press(window->btn_Add_Var);
    Mouse_Select(window->NODE_ORIG);
    Tab(0);
    Type_Over(window->E_Node_Desc, "Not added");
    QTest::keyClick(window->E_Node_Desc, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->E_Node_Desc, Qt::Key_Backspace);
    QCOMPARE(window->E_Node_Desc->text(), QString());
    RB_Click(window->RB_ID_Secondary);
    QVERIFY(window->RB_ID_Secondary->isChecked());
    Press(window->ZbButton2);
    QCOMPARE(script->messages.size(), size_t(0));
    QVERIFY(!window->isVisible());
    const M_Bus_Network_Load applied = Read_M_Bus_Network(Path_M_Bus_XML, 6);
    QCOMPARE(applied.nodes.size(), size_t(2));
    QCOMPARE(applied.nodes.at(0).Var_List.at(0).Description, QString("Flow"));
    QCOMPARE(applied.nodes.at(1).Var_List.size(), size_t(3));
    QCOMPARE(applied.nodes.at(1).Var_List.at(2).Description, QString("Added"));

    Write_M_Bus_Network(Path_M_Bus_XML, nodes, 6);
    Open(6);
    Mouse_Select(Item(1));
    Type_Over(window->E_ID_Primary, "999");
    script->message_answers = {dialogs::Yes};
    Press(window->ZbButton2);
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[0].text, Lang(1210));
    QCOMPARE(script->messages[0].buttons, dialogs::Yes | dialogs::No | dialogs::Cancel);
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Error);
    QCOMPARE(script->messages[1].text, Lang(546));
    QVERIFY(window->isVisible());
    QCOMPARE(dir->Read("M_Bus.xml"), before);
  }

  // Yes to a new node that ADD NODE refuses (an ID in use, or out of range)
  // keeps the window open with the button's message and the file untouched;
  // once added with the button, OK asks nothing more. Fields of both pages
  // pending are asked about in turn, the node first.
  void Ok_Adds_A_New_Item_Through_The_Buttons_Checks() {
    dialogs::Scripted_Scope script;
    const std::vector<TNodo> nodes = {Node(1, 1), Node(2, 2)};
    Open(6, &nodes);
    const QByteArray before = dir->Read("M_Bus.xml");
    Mouse_Select(window->NODE_ORIG);
    Type_Over(window->E_Node_Desc, "Boiler room");
    const std::pair<const char*, int> refused[] = {{"2", 1209}, {"300", 546}};
    for (const auto& [id, text] : refused) {
      script->messages.clear();
      Type_Over(window->E_ID_Primary, id);
      script->message_answers = {dialogs::Yes};
      Press(window->ZbButton2);
      QCOMPARE(script->messages.size(), size_t(2));
      QCOMPARE(script->messages[0].text, Lang(1212));
      QCOMPARE(script->messages[0].buttons, dialogs::Yes | dialogs::No | dialogs::Cancel);
      QCOMPARE(script->messages[1].kind, dialogs::Kind::Error);
      QVERIFY2(script->messages[1].text.contains(Lang(text)), qPrintable(script->messages[1].text));
      QVERIFY(window->isVisible());
      QCOMPARE(dir->Read("M_Bus.xml"), before);
    }
    Type_Over(window->E_ID_Primary, "7");
    Press(window->btn_Add_Node);
    script->messages.clear();
    Press(window->ZbButton2);
    QCOMPARE(script->messages.size(), size_t(0));
    QVERIFY(!window->isVisible());
    QCOMPARE(Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes.size(), size_t(3));

    // The selected node modified and a new variable typed: two questions.
    Open(6);
    Mouse_Select(Item(0));
    Type_Over(window->E_Node_Desc, "Renamed");
    Variables_Tab();
    Type_Over(window->E_Var_Desc, "Return");
    script->message_answers = {dialogs::Yes, dialogs::Yes};
    Press(window->ZbButton2);
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[0].text, Lang(1210));
    QCOMPARE(script->messages[1].text, Lang(1213));
    QVERIFY(!window->isVisible());
    const std::vector<TNodo> saved = Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes;
    QCOMPARE(saved.at(0).Description, QString("Renamed"));
    QCOMPARE(saved.at(0).Var_List.size(), size_t(2));
    QCOMPARE(saved.at(0).Var_List.back().Description, QString("Return"));
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: a description typed over the
  // selected node, OK clicked; the question photographed and answered with
  // Escape, then OK again and Enter.
  void Walk_Ok_With_Fields_Not_Applied() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    const std::vector<TNodo> nodes = {Node(1, 1), Node(2, 2)};
    Open(6, &nodes);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Box_Walker walker(folder + "/mbus-ok");
    walker.keys = {Qt::Key_Escape, Qt::Key_Return};
    Mouse_Select(Item(1));
    Type_Over(window->E_Node_Desc, "Boiler room");
    walker.Shot("typed");
    Press(window->ZbButton2);
    QVERIFY(window->isVisible());
    Press(window->ZbButton2);
    QCOMPARE(walker.texts.size(), 2);
    QVERIFY(!window->isVisible());
    QCOMPARE(Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes.at(1).Description, QString("Boiler room"));
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: a new node typed into the ADD
  // form with the root selected, OK clicked; the question photographed and
  // answered with Enter, which adds the node through ADD NODE's checks.
  void Walk_Ok_With_A_New_Node_Typed() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    const std::vector<TNodo> nodes = {Node(1, 1), Node(2, 2)};
    Open(6, &nodes);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Box_Walker walker(folder + "/mbus-ok-new-node");
    walker.keys = {Qt::Key_Return};
    Mouse_Select(window->NODE_ORIG);
    Type_Over(window->E_ID_Primary, "5");
    Type_Over(window->E_Node_Desc, "Boiler room");
    walker.Shot("typed");
    Press(window->ZbButton2);
    QCOMPARE(walker.texts.size(), 1);
    QVERIFY(!window->isVisible());
    const std::vector<TNodo> saved = Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes;
    QCOMPARE(saved.size(), size_t(3));
    QCOMPARE(saved.back().Node_ID_Primary, 5);
    QCOMPARE(saved.back().Description, QString("Boiler room"));
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: a file whose third variable has
  // a Dim that is no number; the opening message that says the network shown
  // is partial photographed over the window, then the partial tree.
  void Walk_Partial_Network() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    Box_Walker walker(folder + "/mbus-partial");
    Override_Device_Type(6);
    dir->Write("M_Bus.xml",
               "<M-Bus_Network><Nodo Descrizione=\"Boiler\" ID_Primary=\"3\"><Variabile Enable=\"1\" Desc=\"Energy\" "
               "Type=\"0\" Fun_Field=\"0\" Dim=\"2\"/><Variabile Enable=\"1\" Desc=\"Volume\" Type=\"0\" "
               "Fun_Field=\"0\" Dim=\"two\"/></Nodo><Nodo Descrizione=\"Pump\" ID_Primary=\"4\"/></M-Bus_Network>");
    window = std::make_unique<TFMeter_Bus>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(walker.texts.size(), 1);
    QVERIFY(walker.texts[0].contains("The network shown is only the part of the file read before this"));
    walker.Shot("opened");
  }

  // Not a check: with KELVRA_SHOT_DIR set, pictures of the window to look at.
  void Pictures() {
    const QString folder = qEnvironmentVariable("KELVRA_SHOT_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_SHOT_DIR not set");
    for (const int type : {6, 4}) {
      std::vector<TNodo> nodes = {Node(1, 2), Node(2, 3), Node(17, 1)};
      nodes[1].Node_State = 1;
      nodes[1].Ident_Num = 1;
      if (type == 4) nodes.insert(nodes.begin() + 1, Wireless_Node(2));
      Open(type, &nodes);
      window->Editor.Copy_Node.reset();
      Click(Item(1));
      QTest::qWait(50);
      window->grab().save(QStringLiteral("%1/mbus_type%2_node.png").arg(folder).arg(type));
      Click(Item(type == 4 ? 2 : 1, 1));
      window->CB_Var_ToD->setCurrentIndex(21);
      QTest::qWait(50);
      window->grab().save(QStringLiteral("%1/mbus_type%2_variable.png").arg(folder).arg(type));
      // The widened VIFE list drops to the left of its box.
      window->CB_VIFE->showPopup();
      QTest::qWait(100);
      window->screen()->grabWindow(0).save(QStringLiteral("%1/mbus_type%2_vife.png").arg(folder).arg(type));
      window->CB_VIFE->hidePopup();
    }
  }

  // A control character pasted into a description (or the VIF text) would
  // make M_Bus.xml a file no other XML reader takes: ADD NODE and ADD
  // VARIABLE refuse it and name it, and nothing is added. A file that already
  // holds one still opens; OK then refuses to write it until it is mended.
  void Control_Characters_Are_Refused_Where_Pasted() {
    dialogs::Scripted_Scope script;
    std::vector<TNodo> nodes = {Node(5, 0)};
    Open(6, &nodes);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const auto paste = [](QLineEdit* field, const QString& text) {
      field->setFocus();
      field->selectAll();
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };
    paste(window->E_Node_Desc, QStringLiteral("Meter\x01 A"));
    QCOMPARE(window->E_Node_Desc->text(), QStringLiteral("Meter\x01 A"));
    window->E_ID_Primary->setText("6");
    Press(window->btn_Add_Node);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY2(script->messages[0].text.contains("The description holds the control character U+0001"),
             qPrintable(script->messages[0].text));
    QCOMPARE(window->NODE_ORIG->childCount(), 1);
    QVERIFY(!window->Editor.Is_Change);

    // Typed, a control key adds no character; the node is added.
    window->E_Node_Desc->setFocus();
    window->E_Node_Desc->selectAll();
    QTest::keyClicks(window->E_Node_Desc, "Meter");
    QKeyEvent control_b(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"));
    QApplication::sendEvent(window->E_Node_Desc, &control_b);
    QTest::keyClicks(window->E_Node_Desc, " B");
    Press(window->btn_Add_Node);
    QCOMPARE(window->NODE_ORIG->childCount(), 2);
    QVERIFY(text_rules::First_Unwritable_Character(window->Editor.Nodi_List[1].Description) == std::nullopt);

    // A variable's description and VIF text.
    Click(Item(0));
    paste(window->E_Var_Desc, QStringLiteral("tab\there"));
    Press(window->btn_Add_Var);
    QCOMPARE(script->messages.size(), size_t(2));
    QVERIFY2(script->messages[1].text.contains("The description holds the control character U+0009"),
             qPrintable(script->messages[1].text));
    window->E_Var_Desc->setText("v");
    window->CB_Var_ToD->setCurrentIndex(21);  // "VIF is in ASCII" enables the VIF text
    QVERIFY(window->E_VIF_ASCII->isEnabled());
    paste(window->E_VIF_ASCII, QStringLiteral("\x1F"));
    Press(window->btn_Add_Var);
    QCOMPARE(script->messages.size(), size_t(3));
    QVERIFY2(script->messages[2].text.contains("The VIF text holds the control character U+001F"),
             qPrintable(script->messages[2].text));
    QCOMPARE(Item(0)->childCount(), 0);
  }

  void A_File_Holding_Control_Characters_Opens_But_Is_Not_Rewritten() {
    dialogs::Scripted_Scope script;
    QFile file(Path_M_Bus_XML);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"1\" Descrizione=\"a&#1;b\">"
        "<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/></Nodo></M-Bus_Network>");
    file.close();
    Open(6);
    QCOMPARE(window->NODE_ORIG->childCount(), 1);
    QCOMPARE(window->Editor.Nodi_List[0].Description, QStringLiteral("a\x01"
                                                                     "b"));
    const QByteArray before = [] {
      QFile f(Path_M_Bus_XML);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Untouched, OK leaves the file as it stands.
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    QCOMPARE(script->messages.size(), size_t(0));
    // Opened again and changed (as any edit leaves it), OK names the character and writes nothing.
    window->show();
    window->Editor.Is_Change = true;
    window->ZbButton2->Click();
    QVERIFY(!script->messages.empty());
    QVERIFY2(script->messages.back().text.contains("U+0001"), qPrintable(script->messages.back().text));
    QVERIFY(window->isVisible());
    QFile after(Path_M_Bus_XML);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
  }
};

QTEST_MAIN(MeterBusWindowTest)
#include "meter_bus_window_test.moc"
