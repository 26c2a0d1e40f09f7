// The files a user copies into the fieldbus master, made as a new user makes
// them: the program started, a configuration created, the settings and the
// M-Bus network typed into their windows with keys and clicks, the map or the
// PROFINET description written through the program's own file dialogs, the
// image compiled with Update Device. The bank files are then read back: the
// transmit PDOs typed from the address map carry the bytes the image places,
// and the GSDML declares the bytes the image places. Message boxes and file
// dialogs are the real ones, answered with keys. With KELVRA_SCREENSHOTS set
// (under xvfb-run) each step is photographed into that folder.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/program.h"
#include "controls/page_control.h"
#include "controls/tab_sheet.h"
#include "controls/zb_button.h"
#include "editors/canopen/canopen_window_driver.h"
#include "editors/canopen/pdo_access_window.h"
#include "editors/files/m_bus_lists.h"
#include "editors/m_bus/meter_bus_window.h"
#include "editors/m_bus/wide_combo_box.h"
#include "editors/par_gen/par_gen_window.h"
#include "grid/columns/zad_column_grid.h"
#include "grid/theme/qstyle_theme_backend.h"
#include "grid_dropdown_editors/register_drop_down_editors.h"
#include "outputs/descriptions/profinet_file_name.h"
#include "outputs/update/boot_window.h"
#include "platform/guarded_application.h"
#include "platform/input_fence.h"
#include "shell/core/globals.h"
#include "shell/shell_fixture.h"
#include "shell/ui/main_window.h"
#include "shell/ui/new_project.h"
#include "support/window_input.h"

namespace {

uint32_t U16_At(const QByteArray& bytes, qsizetype at) {
  return uint8_t(bytes.at(at)) | uint32_t(uint8_t(bytes.at(at + 1))) << 8;
}
uint32_t U32_At(const QByteArray& bytes, qsizetype at) { return U16_At(bytes, at) | U16_At(bytes, at + 2) << 16; }
uint32_t U8_At(const QByteArray& bytes, qsizetype at) { return uint8_t(bytes.at(at)); }
uint32_t Id_At(const QByteArray& bank, qsizetype at) {
  uint32_t id = 0;
  for (int i = 0; i < 4; ++i) id = (id << 8) | U8_At(bank, at + i);
  return id;
}

// One item the image places, or the map lists.
struct Item {
  uint32_t id = 0;
  QString kind;  // state, ident, rssi, value, scale
  uint32_t address = 0;
  uint32_t bytes = 0;
  QString name;  // the map's item name (empty for the image's)
  bool Same_Place(const Item& o) const {
    return id == o.id && kind == o.kind && address == o.address && bytes == o.bytes;
  }
  QString Text() const {
    return QStringLiteral("{%1 %2 @%3 x%4 %5}").arg(id).arg(kind).arg(address).arg(bytes).arg(name);
  }
};

QString Texts(const std::vector<Item>& items) {
  QStringList out;
  for (const Item& i : items) out << i.Text();
  return out.join(' ');
}

// Where a model's node image keeps its entries: the node table after the
// header, node entries, variable entries; CANopen keeps its node flags in one
// byte; the wireless models add the signal strength.
struct Bank_Layout {
  int head;
  int node_entry;
  int var_entry;
  bool canopen;
  bool rssi;
};
constexpr Bank_Layout kCANopen_Image{13, 29, 26, true, false};
constexpr Bank_Layout kWireless_Image{13, 26, 26, false, true};
constexpr Bank_Layout kPROFIBUS_Image{8, 23, 28, false, false};

// The node image read back: every item at its place.
std::vector<Item> Image_Items(const QByteArray& bank, const Bank_Layout& layout) {
  std::vector<Item> items;
  if (bank.size() < layout.head + layout.node_entry) return items;
  const int count = int((U32_At(bank, layout.head + 7) - uint32_t(layout.head)) / uint32_t(layout.node_entry));
  for (int n = 0; n < count; ++n) {
    const qsizetype at = layout.head + qsizetype(n) * layout.node_entry;
    const uint32_t id = Id_At(bank, at + 1);
    bool state = false, ident = false, rssi = false;
    uint32_t add_ns = 0, add_in = 0;
    if (layout.canopen) {
      state = U8_At(bank, at + 13) & 1;
      ident = U8_At(bank, at + 13) & 2;
      add_ns = U16_At(bank, at + 14);
      add_in = U16_At(bank, at + 16);
    } else {
      state = U8_At(bank, at + 13) == 1;
      add_ns = U16_At(bank, at + 14);
      ident = U8_At(bank, at + 16) == 1;
      add_in = U16_At(bank, at + 17);
      rssi = layout.rssi && U8_At(bank, at + 23) == 1;
    }
    if (state) items.push_back({id, "state", add_ns, 1, {}});
    if (ident) items.push_back({id, "ident", add_in, 4, {}});
    if (rssi) items.push_back({id, "rssi", U16_At(bank, at + 24), 2, {}});
    const uint32_t vars = U16_At(bank, at + 5), first = U32_At(bank, at + 7);
    for (uint32_t v = 0; v < vars; ++v) {
      const qsizetype var = first + qsizetype(v) * layout.var_entry;
      const uint32_t value = U16_At(bank, var + 3), scale = U16_At(bank, var + 6);
      items.push_back({id, "value", value, scale - value, {}});
      if (U8_At(bank, var + 5)) items.push_back({id, "scale", scale, 1, {}});
    }
  }
  return items;
}

// The address map's lines ("ID; Node; Item; Address; Bytes;") as items; a
// wireless meter's ID is its address in hexadecimal.
std::vector<Item> Map_Items(const QString& map, bool wireless_hex_ids) {
  std::vector<Item> items;
  QStringList lines = map.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  if (!lines.isEmpty()) lines.removeFirst();
  for (const QString& line : lines) {
    const QStringList f = line.split(QStringLiteral("; "));
    if (f.size() < 5) continue;
    Item item;
    item.id = f[0].toUInt(nullptr, wireless_hex_ids && f[0].size() == 8 ? 16 : 10);
    item.name = f[2];
    item.kind = f[2] == QLatin1String("Node State")              ? QStringLiteral("state")
                : f[2] == QLatin1String("Identification Number") ? QStringLiteral("ident")
                : f[2] == QLatin1String("RSSI")                  ? QStringLiteral("rssi")
                : f[2].startsWith(QLatin1String("Scale - "))     ? QStringLiteral("scale")
                                                                 : QStringLiteral("value");
    item.address = f[3].toUInt();
    item.bytes = f[4].chopped(1).toUInt();
    items.push_back(item);
  }
  return items;
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the program's message boxes and file dialogs as a user at the screen
// does, and photographs the screen at each step when asked to.
class Walker : public QObject {
 public:
  Walker() : folder_(qEnvironmentVariable("KELVRA_SCREENSHOTS")) {
    if (!folder_.isEmpty()) QDir().mkpath(folder_);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start(100);
  }
  // The names typed into the next file dialogs, in turn (a name in the folder
  // the dialog opens on).
  QStringList file_names;
  // Every box's text, in the order they came.
  QStringList boxes;

  void Shot(const QString& name, QWidget* window = nullptr) {
    if (folder_.isEmpty()) return;
    QApplication::processEvents();
    QPixmap picture;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
      picture = QGuiApplication::primaryScreen()->grabWindow(0);
    else if (window != nullptr)
      picture = window->grab();
    picture.save(QStringLiteral("%1/%2-%3.png").arg(folder_).arg(++shots_, 2, 10, QLatin1Char('0')).arg(name));
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || modal->property("walked").toBool()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->setProperty("walked", true);
      boxes << box->text();
      Shot(QStringLiteral("box"), box);
      QTest::keyClick(box, Qt::Key_Return);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      files->setProperty("walked", true);
      auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      const QString typed = file_names.isEmpty() ? QString() : file_names.takeFirst();
      if (name == nullptr || typed.isEmpty()) {
        files->reject();
        return;
      }
      QTest::keyClicks(name, typed);
      // The name is whole: the completion list the typing opened goes, or
      // Return would pick from it.
      if (QCompleter* completer = name->completer(); completer != nullptr && completer->popup()->isVisible())
        completer->popup()->hide();
      Shot(QStringLiteral("file-dialog"), files);
      QTest::keyClick(name, Qt::Key_Return);
      // A dialog that did not take the name is named, not waited on.
      QTimer::singleShot(3000, files, [this, files, typed] {
        if (!files->isVisible()) return;
        boxes << QStringLiteral("the file dialog did not take \"%1\"").arg(typed);
        files->reject();
      });
    }
  }

  QString folder_;
  QTimer poll_;
  int shots_ = 0;
};

// --- input as the user makes it ---

void Click(QWidget* widget, QPoint at = {}) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}
void Tick(QCheckBox* box, bool on) {
  if (box->isChecked() != on) Click(box, QPoint(5, box->height() / 2));
}
void Type_Into(QLineEdit* field, const QString& text) {
  Click(field);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, text);
}
// The entry chosen with the keys, as from a closed list: Home, then Down.
void Choose(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
  QCOMPARE(box->currentIndex(), index);
}
void Click_Item(QTreeWidget* tree, QTreeWidgetItem* item) {
  tree->scrollToItem(item);
  Click(tree->viewport(), tree->visualItemRect(item).center());
}
void Show_Page(TZadPageControl* pages, int index) { Click(pages, pages->TabRect(index).To_QRect().center()); }

// A node typed on the Nodes page and added; the root is chosen first, so the
// page offers a new node.
struct Node_Typed {
  QString name;
  int primary = 1;
  bool state = false;
  bool ident = false;
};
void Add_Wired_Node(TFMeter_Bus& w, const Node_Typed& node) {
  Click_Item(w.TW, w.NODE_ORIG);
  Show_Page(w.PC_MBus, 0);
  if (w.CB_MBus_Type->isVisible()) Choose(w.CB_MBus_Type, QStringLiteral("M-Bus on wires"));
  Type_Into(w.E_Node_Desc, node.name);
  Click(w.RB_ID_Primary, QPoint(5, w.RB_ID_Primary->height() / 2));
  Type_Into(w.E_ID_Primary, QString::number(node.primary));
  Tick(w.CB_Node_State, node.state);
  Tick(w.CB_Ident_Num, node.ident);
  Click(w.btn_Add_Node);
}

struct Variable_Typed {
  QString name;
  QString dimension = QStringLiteral("32");
  bool enable = true;
  bool scale = false;
  QString type_of_data;  // empty: as offered
  bool time_point = false;
  bool force32 = false;
};
// Added to the node at `node` of the tree.
void Add_Variable(TFMeter_Bus& w, int node, const Variable_Typed& v) {
  Click_Item(w.TW, w.NODE_ORIG->child(node));
  Show_Page(w.PC_MBus, 1);
  Tick(w.CB_Var_Enable, v.enable);
  Type_Into(w.E_Var_Desc, v.name);
  if (!v.type_of_data.isEmpty()) Choose(w.CB_Var_ToD, v.type_of_data);
  Choose(w.CB_Var_Dim, v.dimension);
  Tick(w.CB_Var_Scale, v.scale);
  if (w.CB_Var_TP->isEnabled()) Tick(w.CB_Var_TP, v.time_point);
  if (w.CB_Var_Force32->isEnabled()) Tick(w.CB_Var_Force32, v.force32);
  Click(w.btn_Add_Var);
}

}  // namespace

class FieldbusFilesWalkTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Shell_Globals_Scope> scope;
  std::unique_ptr<Program> program;
  std::unique_ptr<Walker> walker;

  TFOrvantoreFirmWare& Main() { return program->Main_Window(); }

  void Start(int device_type) {
    scope = std::make_unique<Shell_Globals_Scope>();
    Override_Device_Type(device_type);
    program = std::make_unique<Program>();
    walker = std::make_unique<Walker>();
    Main().show();
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
  }

  // Clicks a step button of the main window; `act` runs on the window it opens,
  // which is closed afterwards if `act` left it open (a failed check).
  void Step(TZbButton* button, const std::function<void(QWidget*)>& act) {
    bool acted = false;
    QTimer::singleShot(0, this, [&acted, act] {
      QWidget* modal = QApplication::activeModalWidget();
      acted = modal != nullptr;
      if (modal == nullptr) return;
      modal->activateWindow();
      if (!QTest::qWaitForWindowActive(modal)) qWarning("the window did not become active");
      act(modal);
      if (modal->isVisible())
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
    });
    window_input::Click_On(Main(), button, window_input::Fresh());
    QVERIFY2(acted, qPrintable(button->objectName()));
  }

  void New_Configuration(const QString& name) {
    Step(Main().Btn_New, [this, name](QWidget* modal) {
      auto* dialog = qobject_cast<TFNew_Project*>(modal);
      QVERIFY(dialog);
      QTest::keyClicks(dialog->E_New_Proj, name);
      walker->Shot("new-configuration", dialog);
      QTest::keyClick(dialog->E_New_Proj, Qt::Key_Return);
    });
    QCOMPARE(Active_Conf_Name, name);
  }

  // Update Device: the compile, then the update window it opens, closed.
  void Compile() {
    Step(Main().Btn_CreateBin, [this](QWidget* modal) {
      auto* boot = qobject_cast<TFBoot*>(modal);
      QVERIFY2(boot, modal->metaObject()->className());
      walker->Shot("update-device", boot);
      Click(boot->Btn_Cancel);
    });
  }

 private Q_SLOTS:
  void initTestCase() {
    // The file dialogs are Qt's own, typed into as the user types.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Input_Fence::Override_Stamp_Trust(true);
    QStyle_Theme_Backend::Install_And_Load();
    Register_Grid_Drop_Down_Editors();
  }
  void cleanupTestCase() { Input_Fence::Override_Stamp_Trust(std::nullopt); }
  void cleanup() {
    walker.reset();
    program.reset();
    Override_Device_Type(0);
    scope.reset();
  }

  // Device type 6: the address map's entries typed into transmit PDOs.
  void canopenPdosTypedFromTheMapCarryTheImagesBytes() {
    Start(6);
    New_Configuration("Canopen");
    walker->Shot("main-window", &Main());

    Step(Main().Btn_Prm_Gen, [this](QWidget* modal) {
      auto* w = qobject_cast<TFParGen*>(modal);
      QVERIFY(w);
      walker->Shot("set-communication", w);
      Click(w->Btn_OK);
    });
    QVERIFY(QFile::exists(Path_ParGen_XML));

    walker->file_names << QStringLiteral("canopen-map.csv");
    QString bytes_used;
    Step(Main().Btn_MBus, [this, &bytes_used](QWidget* modal) {
      auto* w = qobject_cast<TFMeter_Bus*>(modal);
      QVERIFY(w);
      walker->Shot("m-bus-empty", w);
      Add_Wired_Node(*w, {"Meter A", 1, true, true});
      Add_Variable(*w, 0, {.name = "Off A", .dimension = "16", .enable = false});
      Add_Wired_Node(*w, {"Meter B", 2, false, false});
      Add_Variable(*w, 1, {.name = "Energy B"});
      walker->Shot("m-bus-meter-b", w);
      Add_Wired_Node(*w, {"Meter C", 3, true, false});
      Add_Variable(*w, 2, {.name = "Volume C", .dimension = "16", .scale = true});
      // A node without any variable, between placed ones.
      Add_Wired_Node(*w, {"Meter D", 4, true, true});
      Add_Wired_Node(*w, {"Meter E", 5, false, true});
      Add_Variable(*w, 4, {.name = "Power E", .dimension = "8"});
      walker->Shot("m-bus-meter-e", w);
      QCOMPARE(w->NODE_ORIG->childCount(), 5);
      bytes_used = w->L_MBus_NumByte->text();
      Click(w->Btn_Export_Map);
      walker->Shot("m-bus-after-map", w);
      Click(w->ZbButton2);
    });
    QVERIFY2(walker->boxes.isEmpty(), qPrintable(walker->boxes.join('\n')));
    const QString map = QString::fromLatin1(Read(Active_Conf_Dir + "/canopen-map.csv"));
    QVERIFY2(!map.isEmpty(), "no address map written");
    qInfo().noquote() << "address map:\n" << map;
    const std::vector<Item> mapped = Map_Items(map, false);

    // One transmit PDO per node of the map, its bytes the map's addresses in turn.
    struct Pdo {
      uint32_t id;
      QStringList addresses;
    };
    std::vector<Pdo> pdos;
    for (const Item& item : mapped) {
      if (pdos.empty() || pdos.back().id != item.id) pdos.push_back({item.id, {}});
      for (uint32_t b = 0; b < item.bytes; ++b) pdos.back().addresses << QString::number(item.address + b);
    }
    QVERIFY(!pdos.empty());
    Step(Main().Btn_PDO_CANopen, [this, &pdos](QWidget* modal) {
      auto* w = qobject_cast<TFSet_PDO_Access*>(modal);
      QVERIFY(w);
      TZadColumnGrid* grid = w->Active_Grid();
      for (size_t p = 0; p < pdos.size(); ++p) {
        const int row = int(p) + 1;
        QVERIFY(pdos[p].addresses.size() <= 8);
        canopen_driver::Type_Cell(grid, 1, row, QStringLiteral("0x%1").arg(0x181 + p, 0, 16));
        canopen_driver::Type_Cell(grid, 2, row, QString::number(pdos[p].addresses.size()));
        for (int b = 0; b < pdos[p].addresses.size(); ++b)
          canopen_driver::Type_Cell(grid, 3 + b, row, pdos[p].addresses[b]);
        canopen_driver::Type_Cell(grid, 11, row, QStringLiteral("100"));
        canopen_driver::Type_Cell(grid, 13, row, QStringLiteral("Node %1").arg(pdos[p].id));
      }
      walker->Shot("transmit-pdos", w);
      Click(w->Btn_OK);
    });
    QVERIFY2(walker->boxes.isEmpty(), qPrintable(walker->boxes.join('\n')));

    Compile();
    QVERIFY2(walker->boxes.isEmpty(), qPrintable(walker->boxes.join('\n')));
    const QByteArray bank1 = Read(Active_Conf_Dir + "/bin/bank1.bin");
    const QByteArray bank2 = Read(Active_Conf_Dir + "/bin/bank2.bin");
    QCOMPARE(bank1.size(), 59392);
    const std::vector<Item> image = Image_Items(bank2, kCANopen_Image);
    qInfo().noquote() << "image:" << Texts(image);
    qInfo().noquote() << "map:  " << Texts(mapped);

    // The image leaves out Meter A (no enabled variable): Energy B at 0.
    QVERIFY(!image.empty());
    QCOMPARE(image.front().id, 2u);
    QCOMPARE(image.front().address, 0u);
    QCOMPARE(image.size(), mapped.size());
    for (size_t i = 0; i < image.size(); ++i)
      QVERIFY2(image[i].Same_Place(mapped[i]), qPrintable(image[i].Text() + " / " + mapped[i].Text()));
    // The M-Bus window's count is the image's.
    QVERIFY2(bytes_used.endsWith(QStringLiteral(": 13")), qPrintable(bytes_used));

    // The compiled PDOs send, byte for byte, the bytes the image places for each node.
    QCOMPARE(U32_At(bank1, 0x1B8), uint32_t(pdos.size()));
    for (size_t p = 0; p < pdos.size(); ++p) {
      const qsizetype entry = 0xD800 + qsizetype(p) * 32;
      QStringList placed;
      for (const Item& item : image)
        if (item.id == pdos[p].id)
          for (uint32_t b = 0; b < item.bytes; ++b) placed << QString::number(item.address + b);
      QStringList sent;
      const int dimension = int(U8_At(bank1, entry + 28));
      for (int b = 0; b < dimension; ++b) sent << QString::number(U16_At(bank1, entry + 12 + 2 * b));
      qInfo().noquote() << "PDO" << p + 1 << "COB-ID" << Qt::hex << U32_At(bank1, entry) << Qt::dec << "sends"
                        << sent.join(',') << "; the image places node" << pdos[p].id << "at" << placed.join(',');
      QCOMPARE(sent, placed);
    }
  }

  // Device type 5: the automatic count ticked before the network exists; the
  // GSDML written after the compile declares the bytes the image places.
  void profinetCountTickedFirstDeclaresTheImagesBytes() {
    Start(5);
    New_Configuration("Profinet");

    Step(Main().Btn_Prm_Gen, [this](QWidget* modal) {
      auto* w = qobject_cast<TFParGen*>(modal);
      QVERIFY(w);
      Choose(w->Cmb_MBus_On_Wire, w->Cmb_MBus_On_Wire->itemText(1));
      Tick(w->CB_Auto_Calc_Byte, true);
      walker->Shot("set-communication-auto-count", w);
      qInfo().noquote() << "count shown before the network:" << w->E_NB_OUT_PROFINET->text();
      Click(w->Btn_OK);
    });
    QVERIFY(QFile::exists(Path_ParGen_XML));

    // The wireless meter first in the list: the image places the wired nodes first.
    walker->file_names << QStringLiteral("profinet-map.csv");
    QString bytes_used;
    Step(Main().Btn_MBus, [this, &bytes_used](QWidget* modal) {
      auto* w = qobject_cast<TFMeter_Bus*>(modal);
      QVERIFY(w);
      Click_Item(w->TW, w->NODE_ORIG);
      Show_Page(w->PC_MBus, 0);
      Choose(w->CB_MBus_Type, QStringLiteral("wM-Bus"));
      Type_Into(w->E_Node_Desc, QStringLiteral("Radio 1"));
      Type_Into(w->E_wMBus_ManID, QStringLiteral("KAM"));
      Type_Into(w->E_wMBus_Add, QStringLiteral("12345678"));
      Type_Into(w->E_wMBus_Ver, QStringLiteral("1"));
      Type_Into(w->E_wMBus_DevType, QStringLiteral("4"));
      Tick(w->CB_wMBus_Node_State, true);
      Tick(w->CB_wMBus_RSSI, true);
      walker->Shot("m-bus-wireless-node", w);
      Click(w->btn_Add_Node);
      Add_Variable(*w, 0, {.name = "Flow", .dimension = "16"});
      Add_Wired_Node(*w, {"Meter W", 5, true, true});
      Add_Variable(*w, 1, {.name = "Energy", .scale = true});
      Add_Variable(*w, 1, {.name = "Stamp", .dimension = "32", .type_of_data = "Time Point", .time_point = true});
      Add_Variable(*w, 1, {.name = "Forced", .dimension = "16", .force32 = true});
      walker->Shot("m-bus-network", w);
      QCOMPARE(w->NODE_ORIG->childCount(), 2);
      bytes_used = w->L_MBus_NumByte->text();
      Click(w->Btn_Export_Map);
      Click(w->ZbButton2);
    });
    QVERIFY2(walker->boxes.isEmpty(), qPrintable(walker->boxes.join('\n')));
    const QString map = QString::fromLatin1(Read(Active_Conf_Dir + "/profinet-map.csv"));
    qInfo().noquote() << "address map:\n" << map;

    Compile();
    QVERIFY2(walker->boxes.isEmpty(), qPrintable(walker->boxes.join('\n')));
    const QByteArray bank1 = Read(Active_Conf_Dir + "/bin/bank1.bin");
    const std::vector<Item> image = Image_Items(Read(Active_Conf_Dir + "/bin/bank2.bin"), kWireless_Image);
    qInfo().noquote() << "image:" << Texts(image);
    uint32_t end = 0;
    for (const Item& item : image) end = std::max(end, item.address + item.bytes);
    // Node state 1, ident 4, energy 4 + scale 1, time point 6, forced 4; then
    // the wireless meter: state 1, RSSI 2, flow 2.
    QCOMPARE(end, 25u);
    QCOMPARE(U32_At(bank1, 0x168), end);
    QVERIFY2(bytes_used.endsWith(QStringLiteral(": 25")), qPrintable(bytes_used));
    const std::vector<Item> mapped = Map_Items(map, true);
    qInfo().noquote() << "map:  " << Texts(mapped);
    QCOMPARE(mapped.size(), image.size());
    for (size_t i = 0; i < image.size(); ++i)
      QVERIFY2(image[i].Same_Place(mapped[i]), qPrintable(image[i].Text() + " / " + mapped[i].Text()));

    // The GSDML goes into the configuration's folder, where the dialog opens.
    walker->file_names << QStringLiteral("x.xml");
    Step(Main().Btn_PROFINET_XML, [this](QWidget* modal) {
      auto* w = qobject_cast<TFProfinetFileName*>(modal);
      QVERIFY(w);
      QTest::keyClicks(w->E_XML_User, QStringLiteral("Plant"));
      walker->Shot("profinet-file-name", w);
      Click(w->Btn_OK);
    });
    QVERIFY2(walker->boxes.isEmpty(), qPrintable(walker->boxes.join('\n')));
    const QStringList written = QDir(Active_Conf_Dir).entryList({QStringLiteral("GSDML-*.xml")}, QDir::Files);
    QCOMPARE(written.size(), 1);
    const QString gsdml = QString::fromLatin1(Read(Active_Conf_Dir + "/" + written[0]));
    const QRegularExpressionMatch input =
        QRegularExpression(QStringLiteral("<Input>\\s*<DataItem [^>]*Length=\"(\\d+)\"")).match(gsdml);
    QVERIFY(input.hasMatch());
    qInfo().noquote() << written[0] << "input length" << input.captured(1) << "; the image places" << end << "bytes";
    QCOMPARE(input.captured(1).toUInt(), end);

    // Set Communication opened again shows the same count.
    Step(Main().Btn_Prm_Gen, [this, end](QWidget* modal) {
      auto* w = qobject_cast<TFParGen*>(modal);
      QVERIFY(w);
      walker->Shot("set-communication-after", w);
      QCOMPARE(w->E_NB_OUT_PROFINET->text(), QString::number(end));
      // Single Slave counts nothing automatically: the box goes, named, and
      // the field is the user's again.
      Choose(w->Cmb_PROFINET_WM, w->Cmb_PROFINET_WM->itemText(1));
      QTRY_COMPARE(walker->boxes.size(), 1);
      QVERIFY(!w->CB_Auto_Calc_Byte->isChecked());
      QVERIFY(w->E_NB_OUT_PROFINET->isEnabled());
      walker->Shot("set-communication-single-slave", w);
      Click(w->Btn_OK);
    });
    QVERIFY2(walker->boxes.size() == 1 && walker->boxes[0].contains(QStringLiteral("Single Slave")),
             qPrintable(walker->boxes.join('\n')));
    QVERIFY(!QString::fromLatin1(Read(Path_ParGen_XML)).contains(QStringLiteral("<PROFINET_AUTO_CALC_BYTE>1")));
  }

  // Device type 3: a GSD with a module per variable and the transmit area, over
  // a node whose only variable is off; the modules against the image read back.
  void profibusModulesAreTheImagesItems() {
    Start(3);
    New_Configuration("Profibus");
    Step(Main().Btn_Prm_Gen, [this](QWidget* modal) {
      auto* w = qobject_cast<TFParGen*>(modal);
      QVERIFY(w);
      Tick(w->CB_PROFIBUS_Slave_GSD, true);
      Tick(w->CB_PROFIBUS_Slave_Enable_TX, true);
      walker->Shot("set-communication-gsd", w);
      Click(w->Btn_OK);
    });
    QVERIFY(QFile::exists(Path_ParGen_XML));

    Step(Main().Btn_MBus, [this](QWidget* modal) {
      auto* w = qobject_cast<TFMeter_Bus*>(modal);
      QVERIFY(w);
      Add_Wired_Node(*w, {"Meter 1", 1, true, false});
      Add_Variable(*w, 0, {.name = "Energy 1", .scale = true});
      Add_Variable(*w, 0, {.name = "Stamp 1", .dimension = "32", .type_of_data = "Time Point", .time_point = true});
      Add_Variable(*w, 0, {.name = "Forced 1", .dimension = "16", .force32 = true});
      Add_Wired_Node(*w, {"Meter 2", 2, true, true});
      Add_Variable(*w, 1, {.name = "Off 2", .enable = false});
      walker->Shot("m-bus-network", w);
      Click(w->ZbButton2);
    });
    QVERIFY2(walker->boxes.isEmpty(), qPrintable(walker->boxes.join('\n')));

    Compile();
    QVERIFY2(walker->boxes.isEmpty(), qPrintable(walker->boxes.join('\n')));
    const std::vector<Item> image = Image_Items(Read(Active_Conf_Dir + "/bin/bank.bin"), kPROFIBUS_Image);
    qInfo().noquote() << "image:" << Texts(image);

    walker->file_names << QStringLiteral("walk.gsd");
    // The step opens only the file dialog, which the walker answers.
    window_input::Click_On(Main(), Main().Btn_PROFIBUS_GSD, window_input::Fresh());
    QVERIFY2(walker->boxes.isEmpty(), qPrintable(walker->boxes.join('\n')));
    const QString gsd = QString::fromLatin1(Read(Active_Conf_Dir + "/walk.gsd"));
    QVERIFY2(!gsd.isEmpty(), "no GSD written");
    QList<int> modules;
    const QRegularExpression module(QStringLiteral("Module=\"DI  \\(PORT\\d+\\)    \" 0x([0-9A-Fa-f]{2})\\s*$"),
                                    QRegularExpression::MultilineOption);
    for (auto it = module.globalMatch(gsd); it.hasNext();) modules << it.next().captured(1).toInt(nullptr, 16) - 15;
    // The transmit handshake's two bytes, then one module per item, a value with its scale byte.
    QList<int> expected{2};
    uint32_t at = 2;
    for (const Item& item : image) {
      if (item.kind == QLatin1String("scale")) {
        expected.back() += 1;
        at += 1;
        continue;
      }
      QCOMPARE(item.address, at);
      expected << int(item.bytes);
      at += item.bytes;
    }
    qInfo() << "GSD input modules" << modules << "; the image's items" << expected;
    QCOMPARE(modules, expected);
  }
};

int main(int argc, char** argv) {
  Guarded_Application app(argc, argv);
  FieldbusFilesWalkTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "fieldbus_files_walk_test.moc"
