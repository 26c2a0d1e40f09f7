// The "M-Bus Network" window: fields typed over a node or a variable (or for a
// new one) and not applied with the page's button are never dropped without a
// word. Every road that reads the network or leaves the fields (a click or a
// key in the tree that selects another item, OK, Export Add Map, Delete
// Items) asks in the words of what it goes on to do: Yes applies them through
// the button's checks, No goes on without them, Cancel stays on them; a field
// the button refuses stays too. Import Network, which replaces them, asks
// whether to import all the same; Cancel, which leaves them with the network,
// asks only whether to exit without saving changes. Without such fields
// nothing is asked.
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "controls/page_control.h"
#include "controls/tab_sheet.h"
#include "controls/zb_button.h"
#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/address_map.h"
#include "editors/m_bus/meter_bus_folder.h"
#include "editors/m_bus/meter_bus_window.h"
#include "editors/m_bus/unapplied_fields.h"
#include "editors/par_gen/new_id_node.h"
#include "platform/dialogs.h"
#include "shell/core/lang_table.h"
#include "shell/core/modal_result.h"
#include "support/box_walker.h"

namespace {

TNodo Heat(int32_t primary, const QString& description, int variables) {
  TNodo n;
  n.Enable = true;
  n.MBus_Type = 1;
  n.Description = description;
  n.Node_ID_Primary = primary;
  n.Node_ID_Secondary = 1;
  for (int i = 0; i < variables; ++i) {
    TVariabile v;
    v.Enable = true;
    v.Description = QStringLiteral("Energy %1").arg(i + 1);
    v.Dimension = 2;
    v.Position = 1;
    n.Var_List.push_back(v);
  }
  return n;
}

const std::vector<TNodo>& Network() {
  static const std::vector<TNodo> nodes = {Heat(5, "Heat 1", 2), Heat(6, "Heat 2", 1)};
  return nodes;
}

// What was typed and where: the item selected first (node, variable; -1 for
// none), the question the window asks about it, and whether the network holds
// it once applied.
struct Pending {
  const char* name;
  int node;
  int var;
  bool node_page;
  bool modify;
};

const Pending kPending[] = {
    {"node fields", 0, -1, true, true},
    {"variable fields", 0, 0, false, true},
    {"new node fields", -1, -1, true, false},
    {"new variable fields", 1, -1, false, false},
};

// Every way of leaving the fields; the tree roads lead to an item other than
// the one the fields belong to. Delete Items deletes what is selected and
// Import Network reloads the network: both refill the pages.
const char* const kRoads[] = {"tree click on another node",
                              "tree click on the network",
                              "tree click on a variable",
                              "tree key",
                              "tree right click on another node",
                              "Cancel",
                              "OK",
                              "Export Add Map",
                              "Delete Items",
                              "Import Network"};

// The window's road each of them takes; none for Cancel, which asks text 557.
std::optional<Fields_Road> Road_Of(const QString& road) {
  if (road.startsWith("tree")) return Fields_Road::Select;
  if (road == "OK") return Fields_Road::Save;
  if (road == "Export Add Map") return Fields_Road::Export;
  if (road == "Delete Items") return Fields_Road::Delete;
  if (road == "Import Network") return Fields_Road::Import;
  return std::nullopt;
}

const std::vector<TNodo>& Imported_Network() {
  static const std::vector<TNodo> nodes = {Heat(8, "Imported", 1)};
  return nodes;
}

// The network once Delete Items has deleted the selection.
std::vector<TNodo> After_Delete(std::vector<TNodo> nodes, int node, int var) {
  if (node < 0)
    nodes.clear();
  else if (var < 0)
    nodes.erase(nodes.begin() + node);
  else
    nodes[size_t(node)].Var_List.erase(nodes[size_t(node)].Var_List.begin() + var);
  return nodes;
}

}  // namespace

class MeterBusLeavingFieldsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<TFMeter_Bus> window;
  std::unique_ptr<dialogs::Scripted_Scope> script;
  dialogs::Scripted_Provider& Box() { return **script; }

  QTreeWidgetItem* Item(int node, int var) const {
    if (node < 0) return window->NODE_ORIG;
    QTreeWidgetItem* item = window->NODE_ORIG->child(node);
    return var < 0 ? item : item->child(var);
  }

  void Mouse_Select(QTreeWidgetItem* item) {
    if (item->parent() != nullptr) item->parent()->setExpanded(true);
    window->TW->scrollToItem(item);
    QTest::mouseClick(window->TW->viewport(), Qt::LeftButton, {}, window->TW->visualItemRect(item).center());
  }

  static void Type_Over(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }

  void Variables_Tab() {
    QTest::mouseClick(window->PC_MBus, Qt::LeftButton, {}, window->PC_MBus->TabRect(1).To_QRect().center());
  }

  // Types the pending fields; `refused` types one the page's button refuses.
  void Type_Pending(const QString& pending, bool refused) {
    if (pending == "node fields") {
      Type_Over(window->E_Node_Desc, "Heat 1b");
      Type_Over(window->E_ID_Primary, refused ? "300" : "7");
    } else if (pending == "variable fields") {
      Type_Over(window->E_Var_Desc, "Flow 2");
      if (refused) Type_Over(window->E_Var_Sto, "x");
    } else if (pending == "new node fields") {
      Type_Over(window->E_Node_Desc, "Boiler");
      Type_Over(window->E_ID_Primary, refused ? "6" : "9");
    } else {
      Variables_Tab();
      Type_Over(window->E_Var_Desc, "Return");
      if (refused) Type_Over(window->E_Var_Sto, "x");
    }
  }

  // The network holds the typed fields.
  static bool Applied(const QString& pending, const std::vector<TNodo>& nodes) {
    if (nodes.size() < 2) return false;
    if (pending == "node fields") return nodes[0].Description == "Heat 1b" && nodes[0].Node_ID_Primary == 7;
    if (pending == "variable fields") return nodes[0].Var_List.at(0).Description == "Flow 2";
    if (pending == "new node fields")
      return nodes.size() == 3 && nodes[2].Description == "Boiler" && nodes[2].Node_ID_Primary == 9;
    return nodes[1].Var_List.size() == 2 && nodes[1].Var_List.back().Description == "Return";
  }

  std::pair<int, int> Position(QTreeWidgetItem* item) const {
    if (item == window->NODE_ORIG) return {-1, -1};
    if (item->parent() == window->NODE_ORIG) return {window->NODE_ORIG->indexOfChild(item), -1};
    return {window->NODE_ORIG->indexOfChild(item->parent()), item->parent()->indexOfChild(item)};
  }

  QString Typed_Text(const QString& pending) const {
    return pending.contains("variable") ? window->E_Var_Desc->text() : window->E_Node_Desc->text();
  }

 private Q_SLOTS:
  void initTestCase() {
    Load_Default_Texts();
    SW_Code = "SW58221";
  }
  void init() {
    dir = New_Meter_Bus_Folder();
    script = std::make_unique<dialogs::Scripted_Scope>();
  }
  void cleanup() {
    script.reset();
    Close_Meter_Bus(window);
    dir.reset();
  }

  void typed_fields_are_asked_about_when_left_data() {
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("answer");
    for (const Pending& p : kPending)
      for (const char* road : kRoads) {
        // The network is where a new node's fields are typed.
        if (p.node < 0 && QLatin1String(road) == QLatin1String("tree click on the network")) continue;
        for (const char* answer : {"nothing typed", "Yes", "No", "Cancel", "Yes, refused"})
          QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(p.name, road, answer)))
              << QString(p.name) << QString(road) << QString(answer);
      }
  }
  void typed_fields_are_asked_about_when_left() {
    QFETCH(QString, pending);
    QFETCH(QString, road);
    QFETCH(QString, answer);
    Override_Device_Type(6);
    Write_M_Bus_Network(Path_M_Bus_XML, Network(), 6);
    const QByteArray file_before = dir->Read("M_Bus.xml");
    const std::vector<TNodo> original = Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes;
    window = Open_Meter_Bus(6);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const Pending& p = *std::find_if(std::begin(kPending), std::end(kPending),
                                     [&](const Pending& x) { return pending == QLatin1String(x.name); });
    QTreeWidgetItem* source = Item(p.node, p.var);
    Mouse_Select(source);
    QCOMPARE(window->TW->currentItem(), source);
    const bool typed = answer != "nothing typed";
    if (typed) Type_Pending(pending, answer.endsWith("refused"));
    const QString typed_text = Typed_Text(pending);

    const bool on_tree = road.startsWith("tree");
    const std::optional<Fields_Road> fields_road = Road_Of(road);
    const bool asks_apply = fields_road && Applies_Fields(*fields_road);
    QTreeWidgetItem* target = nullptr;
    if (answer.startsWith("Yes")) Box().message_answers = {dialogs::Yes};
    if (answer == "No") Box().message_answers = {dialogs::No};
    if (answer == "Cancel") Box().message_answers = {dialogs::Cancel};
    // Delete Items then asks whether to delete, Import Network whether to
    // overwrite the network: Yes.
    if (road == "Delete Items" || road == "Import Network") Box().message_answers.push_back(dialogs::Yes);
    const QString imported = dir->File("other.xml");
    if (road == "Import Network") {
      Write_M_Bus_Network(imported, Imported_Network(), 6);
      Box().file_answers = {imported};
    }
    if (road == "Export Add Map") Box().file_answers = {dir->File("map.csv")};
    if (road == "tree key") {
      // The item below in the tree (a variable's node is open), or above.
      const bool down = window->TW->itemBelow(source) != nullptr;
      target = down ? window->TW->itemBelow(source) : window->TW->itemAbove(source);
      window->TW->setFocus();
      QTest::keyClick(window->TW, down ? Qt::Key_Down : Qt::Key_Up);
    } else if (road == "tree right click on another node") {
      // The road to the tree's menu.
      target = Item(p.node == 1 ? 0 : 1, -1);
      QTest::mouseClick(window->TW->viewport(), Qt::RightButton, {}, window->TW->visualItemRect(target).center());
    } else if (on_tree) {
      target = road.endsWith("network")    ? Item(-1, -1)
               : road.endsWith("variable") ? Item(0, 1)
                                           : Item(p.node == 1 ? 0 : 1, -1);
      Mouse_Select(target);
    } else if (road == "Delete Items") {
      window->Delete_Items1->trigger();
    } else {
      TZbButton* button = road == "OK"               ? window->ZbButton2
                          : road == "Import Network" ? window->Btn_ImportNet
                          : road == "Export Add Map" ? window->Btn_Export_Map
                                                     : window->ZbButton4;
      QTest::mouseClick(button, Qt::LeftButton);
    }

    // The tree is done with the key or the click once the event loop has run.
    QCoreApplication::processEvents();
    // What was asked, in turn.
    QStringList asked;
    for (const auto& shown : Box().messages) asked << shown.text;
    QStringList expected;
    if (typed) expected << Lang(fields_road ? Unapplied_Fields_Question(*fields_road, p.node_page, p.modify) : 557);
    // Only a road that applies the fields meets the button's refusal.
    const bool refused = answer.endsWith("refused") && asks_apply;
    const bool stays = typed && (answer == "Cancel" || refused || (!asks_apply && answer == "No"));
    if (refused) {
      // The button's own message follows the question.
      QVERIFY2(asked.size() == 2, qPrintable(asked.join(" | ")));
      QCOMPARE(Box().messages[1].kind, dialogs::Kind::Error);
      expected << asked[1];
    }
    if (!stays && road == "Delete Items") expected << Lang(p.node < 0 ? 549 : p.var < 0 ? 550 : 551);
    if (!stays && road == "Import Network") expected << Lang(558);
    QCOMPARE(asked, expected);
    if (typed)
      QCOMPARE(Box().messages[0].buttons, asks_apply ? dialogs::Yes | dialogs::No | dialogs::Cancel
                                                     : dialogs::Yes | dialogs::No | dialogs::Default_No);

    if (stays) {
      // On the item whose fields they are, with the fields as typed; nothing applied.
      QVERIFY(window->isVisible());
      QCOMPARE(window->TW->currentItem(), source);
      QCOMPARE(window->Editor.IND_NODO, p.node);
      QCOMPARE(window->Editor.IND_VAR, p.var);
      QCOMPARE(Typed_Text(pending), typed_text);
      QVERIFY(window->Editor.Nodi_List == original);
      QCOMPARE(dir->Read("M_Bus.xml"), file_before);
      return;
    }
    if (road == "OK") {
      QVERIFY(!window->isVisible());
      QCOMPARE(window->result(), mrOk);
      const std::vector<TNodo> saved = Read_M_Bus_Network(Path_M_Bus_XML, 6).nodes;
      QCOMPARE(Applied(pending, saved), answer == "Yes");
      if (answer != "Yes") QVERIFY(saved == original);
      return;
    }
    if (road == "Cancel") {
      QVERIFY(!window->isVisible());
      QCOMPARE(window->result(), mrCancel);
      QCOMPARE(dir->Read("M_Bus.xml"), file_before);
      return;
    }
    // The map is the network's with the fields applied (Yes), or without them
    // (No), which stay typed on their page.
    if (road == "Export Add Map") {
      QVERIFY(window->isVisible());
      QCOMPARE(Applied(pending, window->Editor.Nodi_List), answer == "Yes");
      if (answer != "Yes") QVERIFY(window->Editor.Nodi_List == original);
      QCOMPARE(dir->Read("map.csv"), Address_Map_Text(window->Editor.Nodi_List, window->Budget, 6));
      if (answer == "No") QCOMPARE(Typed_Text(pending), typed_text);
      QCOMPARE(dir->Read("M_Bus.xml"), file_before);
      return;
    }
    // The operation goes on over the fields applied or dropped: a deleted item
    // takes them along, an imported network replaces them.
    if (road == "Delete Items" || road == "Import Network") {
      QVERIFY(window->isVisible());
      QVERIFY(window->Editor.Nodi_List ==
              (road == "Delete Items" ? After_Delete(original, p.node, p.var) : Read_M_Bus_Network(imported, 6).nodes));
      const std::pair<int, int> selected =
          road == "Delete Items" && p.var >= 0 ? std::pair(p.node, -1) : std::pair(-1, -1);
      QCOMPARE(std::pair(window->Editor.IND_NODO, window->Editor.IND_VAR), selected);
      QCOMPARE(Position(window->TW->currentItem()), selected);
      return;
    }
    QCOMPARE(Applied(pending, window->Editor.Nodi_List), answer == "Yes");
    if (answer != "Yes") QVERIFY(window->Editor.Nodi_List == original);
    // The tree roads go on to their item.
    QCOMPARE(window->TW->currentItem(), target);
    QCOMPARE(std::pair(window->Editor.IND_NODO, window->Editor.IND_VAR), Position(target));
    // Back on the node or variable, the pages show what it holds: the typed
    // fields after Yes, the stored ones after No, asking nothing.
    if (pending == "node fields" || pending == "variable fields") {
      Box().messages.clear();
      Mouse_Select(source);
      QCoreApplication::processEvents();
      QCOMPARE(Box().messages.size(), size_t(0));
      const TNodo& node = window->Editor.Nodi_List[0];
      QCOMPARE(Typed_Text(pending), pending == "node fields" ? node.Description : node.Var_List[0].Description);
      QCOMPARE(Applied(pending, window->Editor.Nodi_List), answer == "Yes");
    }
  }

  // With KELVRA_WALK_DIR set, under xvfb-run with the real message boxes: the
  // description and primary ID of "ID 5 - Heat 1" typed over, then "M-Bus
  // Network" clicked; the question photographed and answered with Escape (the
  // node stays with the typed fields), then the click again answered with
  // Enter (MODIFY NODE applies them).
  void Walk_Tree_Click_With_Fields_Typed() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    script.reset();
    Override_Device_Type(6);
    Write_M_Bus_Network(Path_M_Bus_XML, Network(), 6);
    window = Open_Meter_Bus(6);
    Box_Walker walker(folder + "/mbus-tree-click");
    walker.keys = {Qt::Key_Escape, Qt::Key_Return};
    Mouse_Select(Item(0, -1));
    Type_Over(window->E_Node_Desc, "Heat 1b");
    Type_Over(window->E_ID_Primary, "7");
    walker.Shot("typed");
    Mouse_Select(window->NODE_ORIG);
    QTRY_COMPARE(walker.texts.size(), 1);
    QTRY_COMPARE(window->TW->currentItem(), Item(0, -1));
    QCOMPARE(window->E_Node_Desc->text(), QString("Heat 1b"));
    walker.Shot("stayed");
    Mouse_Select(window->NODE_ORIG);
    QTRY_COMPARE(walker.texts.size(), 2);
    QTRY_COMPARE(window->TW->currentItem(), window->NODE_ORIG);
    QCOMPARE(Item(0, -1)->text(0), QString("ID 7 - Heat 1b"));
    walker.Shot("applied");
  }

  // The copies and pastes of the tree's menu leave the selection and the pages
  // as they are: the typed fields stay, still to be applied, and nothing is
  // asked about them.
  void menu_roads_that_keep_the_fields_data() {
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("road");
    for (const Pending& p : kPending)
      for (const char* road : {"Copy Variable", "Paste Variable", "Copy Node", "Paste Node"})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(p.name, road))) << QString(p.name) << QString(road);
  }
  void menu_roads_that_keep_the_fields() {
    QFETCH(QString, pending);
    QFETCH(QString, road);
    Override_Device_Type(6);
    Write_M_Bus_Network(Path_M_Bus_XML, Network(), 6);
    window = Open_Meter_Bus(6);
    TFNewIDNode new_id;
    window->Set_New_ID_Dialog(&new_id);
    window->Editor.Copy_Var = Network()[1].Var_List[0];
    window->Editor.Copy_Node = Network()[1];
    window->PasteVariable1->setEnabled(true);
    window->PasteNode1->setEnabled(true);
    const Pending& p = *std::find_if(std::begin(kPending), std::end(kPending),
                                     [&](const Pending& x) { return pending == QLatin1String(x.name); });
    QTreeWidgetItem* source = Item(p.node, p.var);
    Mouse_Select(source);
    Type_Pending(pending, false);
    const QString typed_text = Typed_Text(pending);
    if (road == "Paste Node")
      QTimer::singleShot(0, [&new_id] {
        new_id.E_ID_Primary->setText("20");
        new_id.Btn_OK->Click();
      });
    QAction* action = road == "Copy Variable"    ? window->CopyVariable1
                      : road == "Paste Variable" ? window->PasteVariable1
                      : road == "Copy Node"      ? window->CopyNode1
                                                 : window->PasteNode1;
    action->trigger();
    QCoreApplication::processEvents();
    for (const auto& shown : Box().messages)
      for (const Fields_Road r : kFields_Roads)
        QVERIFY2(shown.text != Lang(Unapplied_Fields_Question(r, p.node_page, p.modify)), qPrintable(shown.text));
    QCOMPARE(window->TW->currentItem(), source);
    QCOMPARE(Typed_Text(pending), typed_text);
    if (road == "Paste Node") QCOMPARE(window->Editor.Nodi_List.size(), size_t(3));
    // Applied afterwards with the page's button, as typed.
    Box().messages.clear();
    (pending.contains("variable") ? window->btn_Add_Var : window->btn_Add_Node)->Click();
    QCOMPARE(Box().messages.size(), size_t(0));
    std::vector<TNodo> nodes = window->Editor.Nodi_List;
    if (nodes.size() == 4) nodes.erase(nodes.begin() + 2);  // the pasted node, before the added one
    if (road == "Paste Variable" && pending == "new variable fields")
      nodes[1].Var_List.erase(nodes[1].Var_List.begin() + 1);  // the pasted variable, before the added one
    QVERIFY(Applied(pending, nodes));
  }

  // With KELVRA_WALK_DIR set, under xvfb-run with the real message boxes: a
  // new node "Boiler" typed on the network's page, then Delete Items; the
  // question answered with Escape (nothing deleted, the fields stay), then
  // Delete Items again answered with Enter (ADD NODE adds it) and the delete
  // question with Enter (No: nothing deleted).
  void Walk_Delete_Items_With_A_New_Node_Typed() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    script.reset();
    Override_Device_Type(6);
    Write_M_Bus_Network(Path_M_Bus_XML, Network(), 6);
    window = Open_Meter_Bus(6);
    Box_Walker walker(folder + "/mbus-delete-items");
    walker.keys = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Return};
    Mouse_Select(window->NODE_ORIG);
    Type_Pending("new node fields", false);
    walker.Shot("typed");
    QTimer::singleShot(0, window->Delete_Items1, &QAction::trigger);
    QTRY_COMPARE(walker.texts.size(), 1);
    QTRY_COMPARE(window->E_Node_Desc->text(), QString("Boiler"));
    QCOMPARE(window->NODE_ORIG->childCount(), 2);
    walker.Shot("stayed");
    QTimer::singleShot(0, window->Delete_Items1, &QAction::trigger);
    QTRY_COMPARE(walker.texts.size(), 3);
    QTRY_COMPARE(window->NODE_ORIG->childCount(), 3);
    QCOMPARE(window->NODE_ORIG->child(2)->text(0), QString("ID 9 - Boiler"));
    walker.Shot("added");
  }

  // A click on the item whose fields are typed keeps them and asks nothing.
  void click_on_the_same_item_keeps_the_fields() {
    Override_Device_Type(6);
    Write_M_Bus_Network(Path_M_Bus_XML, Network(), 6);
    window = Open_Meter_Bus(6);
    Mouse_Select(Item(0, -1));
    Type_Pending("node fields", false);
    Mouse_Select(Item(0, -1));
    QCOMPARE(Box().messages.size(), size_t(0));
    QCOMPARE(window->E_Node_Desc->text(), QString("Heat 1b"));
    QCOMPARE(window->E_ID_Primary->text(), QString("7"));
  }
};

QTEST_MAIN(MeterBusLeavingFieldsTest)
#include "meter_bus_leaving_fields_test.moc"
