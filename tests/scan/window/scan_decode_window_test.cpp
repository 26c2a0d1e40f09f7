// The Scan & Decode window over its real engine, against the gateway simulator
// started as its own process on 127.0.0.1.
#include "scan/window/scan_decode_window.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>

#include "controls/zb_button.h"
#include "grid/columns/zad_column_grid.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/cell_properties.h"
#include "platform/dialogs.h"
#include "scan/decode/slave_lists.h"
#include "scan/settled_link.h"
#include "scan/simulator_process.h"
#include "scan/window/scan_dialogs.h"
#include "scan/window/scan_tree_model.h"
#include "scan/window/wireless_row.h"
#include "scan/wireless/wmbus_frame_builder.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "shell/core/modal_result.h"
#include "shell/ui/title_panel.h"
#include "support/box_walker.h"
#include "support/hung_limit.h"
#include "support/temp_dir.h"

namespace {

// Protocol pauses shortened fifty-fold, so a whole primary scan takes seconds.
class Fast_Sleeper : public Interruptible_Sleeper {
 public:
  void Sleep(int ms) override { Interruptible_Sleeper::Sleep(ms > 0 ? std::max(1, ms / 50) : 0); }
};

QStringList thread_warnings;
QtMessageHandler previous_handler = nullptr;

// Qt's complaints about objects used from the wrong thread fail the test.
void Watch_Messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtDebugMsg && text.contains(QStringLiteral("thread"), Qt::CaseInsensitive)) thread_warnings << text;
  if (previous_handler) previous_handler(type, context, text);
}

bool Wait_For(const std::function<bool()>& ready, int limit_ms = test_limits::kHung_Ms) {
  QElapsedTimer clock;
  clock.start();
  while (!ready()) {
    if (clock.elapsed() > limit_ms) return false;
    QTest::qWait(10);
  }
  return true;
}

uint16_t Free_Udp_Port() {
  const int sock = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  close(sock);
  return ntohs(address.sin_port);
}

// SCAN_SCREEN_PICTURES=<folder> keeps a picture of the whole screen (under a real X
// server: what the user sees, message boxes included) for a look at it.
void Keep_Screen(const QString& name) {
  const QString folder = qEnvironmentVariable("SCAN_SCREEN_PICTURES");
  if (folder.isEmpty()) return;
  QTest::qWait(300);
  if (QScreen* screen = QGuiApplication::primaryScreen()) screen->grabWindow(0).save(folder + '/' + name + ".png");
}

// The project's files, by the folder the build was made from: the test runs from any folder.
QString Source_File(const char* relative) { return QStringLiteral(KELVRA_SOURCE_DIR "/") + relative; }

// The datagrams of the simulator's sample file of wireless frames, comments left out.
QList<QByteArray> Sample_Wireless_Frames() {
  QFile sample(Source_File("tools/gateway-sim/sample-wmbus-frames.txt"));
  QList<QByteArray> frames;
  if (!sample.open(QIODevice::ReadOnly)) return frames;
  for (const QByteArray& line : sample.readAll().split('\n'))
    if (!line.startsWith('#') && !line.trimmed().isEmpty()) frames << line.trimmed();
  return frames;
}

// The first meter's line of the simulator's sample file: its address, its
// identification number and its telegram.
QByteArray Sample_Meter_Line() {
  QFile sample(Source_File("tools/gateway-sim/sample-meters.txt"));
  if (!sample.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> rows = sample.readAll().split('\n');
  return rows.size() > 2 ? rows[2] : QByteArray();
}

QByteArray Sample_Telegram() {
  const QByteArray line = Sample_Meter_Line();
  return line.isEmpty() ? line : line.mid(line.indexOf("68"));
}

QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

// How many pixels of the item's rectangle have the colour (red or blue text).
int Count_Pixels(QListWidget* list, int row, bool red) {
  QListWidgetItem* item = list->item(row);
  list->scrollToItem(item, QAbstractItemView::PositionAtTop);
  const QRect rect = list->visualItemRect(item);
  const QImage image = list->viewport()->grab().toImage();
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const bool is_red = c.red() > 180 && c.green() < 90 && c.blue() < 90;
      const bool is_blue = c.blue() > 180 && c.red() < 90 && c.green() < 90;
      if (red ? is_red : is_blue) ++count;
    }
  return count;
}

// Pixels of a list row within a few steps of `colour`.
int Count_Colour(QListWidget* list, int row, const QColor& colour) {
  QListWidgetItem* item = list->item(row);
  list->scrollToItem(item, QAbstractItemView::PositionAtTop);
  const QRect rect = list->visualItemRect(item);
  const QImage image = list->viewport()->grab().toImage();
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24 &&
          std::abs(c.blue() - colour.blue()) < 24)
        ++count;
    }
  return count;
}

// A user away from the screen: a question stays open, the events running, until
// the window dismisses it or a minute has passed; then it is answered Yes.
class Away_Provider : public dialogs::Scripted_Provider {
 public:
  std::function<void()> on_question;
  bool asking = false;
  bool dismissed_while_asked = false;

  int Message(QWidget* parent, dialogs::Kind kind, const QString& text, int buttons) override {
    if (kind != dialogs::Kind::Confirmation) return Scripted_Provider::Message(parent, kind, text, buttons);
    messages.push_back({kind, text, buttons});
    asking = true;
    dismissed_while_asked = false;
    if (on_question) on_question();
    QElapsedTimer waited;
    waited.start();
    while (!dismissed_while_asked && waited.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    asking = false;
    return dismissed_while_asked ? dialogs::No : dialogs::Yes;
  }
  void Dismiss(QWidget* parent) override {
    Scripted_Provider::Dismiss(parent);
    if (asking) dismissed_while_asked = true;
  }
};

}  // namespace

class ScanDecodeWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<TFScanDecode> window;
  std::unique_ptr<Simulator_Process> sim;

  TFScanDecode& Open(int form_type, uint16_t command_port = 10000, uint16_t wireless_port = 0) {
    Scan_Platform platform;
    platform.sleeper = std::make_shared<Fast_Sleeper>();
    platform.gateway_command_port = command_port;
    platform.gateway_wireless_port = wireless_port;
    window = std::make_unique<TFScanDecode>(nullptr, std::move(platform));
    window->XML_Code_Dev = form_type == 1 ? 16 : 19;
    window->FileName_MBus = dir->File("M_Bus.xml");
    window->Form_Type = form_type;
    window->show();
    return *window;
  }

  // The window over an engine whose link to the simulator settles each exchange before
  // the scan looks at it, and whose clock moves with the scan's steps: a search whose
  // collisions would each wait out the real time-out runs at the speed of the loopback.
  TFScanDecode& Open_Settled(uint16_t command_port) {
    Scan_Platform platform;
    platform.udp = std::make_unique<Settled_Link>();
    platform.clock = std::make_shared<Stepping_Clock>();
    platform.sleeper = std::make_shared<Fast_Sleeper>();
    platform.gateway_command_port = command_port;
    window = std::make_unique<TFScanDecode>(nullptr, std::move(platform));
    window->XML_Code_Dev = 19;
    window->FileName_MBus = dir->File("M_Bus.xml");
    window->Form_Type = 0;
    window->show();
    return *window;
  }

  // False, with the reason, when the simulator did not start (a missing sample file
  // among them): the test fails on its own, the others still run.
  bool Start_Simulator(const QStringList& args, const QString& log = QString()) {
    try {
      sim = std::make_unique<Simulator_Process>(QStringLiteral(GATEWAY_SIM), args, log);
    } catch (const std::exception& e) {
      qWarning("%s (arguments: %s)", e.what(), qPrintable(args.join(' ')));
      return false;
    }
    return true;
  }

  // The address of the simulator in the address edits.
  static void Loopback(TFScanDecode& w) {
    const char* parts[] = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i) w.E_IP[size_t(i)]->setText(parts[i]);
  }

  // The fastest M-Bus rate the list offers: a wait in silence then lasts about
  // half a second instead of nearly two, which the lost-gateway tests wait out
  // five times in a row. (The test that counts the addresses tried between the
  // report and a stop keeps the default rate, which leaves it time to click.)
  static void Fastest_Baud(TFScanDecode& w) { w.CB_MBus_Baud->setCurrentIndex(w.CB_MBus_Baud->count() - 1); }

  // A wired scan from Start Scan to its end state.
  void Run_Wired_Scan(TFScanDecode& w, int by) {
    Loopback(w);
    w.CB_ScanBy->setCurrentIndex(by);
    w.Btn_StartScan->Click();
    QCOMPARE(w.State(), 2);
    QVERIFY(w.T_InScan->isActive());
    QVERIFY2(Wait_For([&] { return w.State() != 2; }), "the scan did not end");
  }

  // A wireless scan over the three sample frames, sent through the named radio
  // module, until each meter has its row; row_of maps meter id to row. The two
  // encrypted samples come from one meter, so the mode-7 one is given an
  // identification number of its own (it stays unreadable without a key). A
  // log file makes the simulator say what it receives.
  void Run_Wireless_Scan(const QString& radio, const QString& log, QMap<QString, int>& row_of) {
    QList<QByteArray> frames = Sample_Wireless_Frames().mid(0, 3);
    QCOMPARE(frames.size(), 3);
    frames[2].replace("78 56 34 12", "21 43 65 87");
    // A Radiocrafts module passes L + 1 bytes, the last the signal strength.
    if (radio == "radiocrafts")
      for (QByteArray& frame : frames) frame = frame.left(frame.size() - 8) + "A0";
    const QString frames_file = dir->Write("frames.txt", frames.join('\n') + '\n');
    QStringList args{"--radio", radio, "--wmbus-frames", frames_file, "--frame-interval", "30"};
    if (!log.isEmpty()) args << "--verbose";
    QVERIFY(Start_Simulator(args, log));
    TFScanDecode& w = Open(1, 10000, sim->Port());
    Loopback(w);
    w.CB_ScanMethod->setCurrentIndex(1);
    w.E_Port->setText(QString::number(Free_Udp_Port()));
    w.Btn_StartScan->Click();
    QCOMPARE(w.State(), 4);
    TZadIrururOziz& grid = *w.ZSG_Wireless;
    QVERIFY2(Wait_For([&] { return grid.RowCount() == 4 && !grid.GetCellEx(8, 3).isEmpty(); }),
             qPrintable(w.TR_ScanDecode().Error_Text()));
    for (int r = 1; r <= 3; ++r) row_of[grid.GetCellEx(8, r)] = r;
  }

 private Q_SLOTS:
  void initTestCase() {
    previous_handler = qInstallMessageHandler(Watch_Messages);
    Load_Default_Texts();
    SW_Code = "SW58221";
  }

  void init() {
    dir = std::make_unique<Temp_Dir>();
    Path_ParGen_XML = dir->File("ParGen.xml");
    thread_warnings.clear();
  }

  void cleanup() {
    window.reset();
    sim.reset();
    {
      Clear_Slave_List(List_Slave_MBus);
      Clear_Slave_List(List_Slave_wMBus);
    }
    QVERIFY2(thread_warnings.isEmpty(), qPrintable(thread_warnings.join('\n')));
  }

  // The address comes from ParGen.xml by device code, each part on its own;
  // the rows follow the device and the method.
  void Show_Address_And_Rows_data() {
    QTest::addColumn<int>("form_type");
    QTest::addColumn<int>("method");
    QTest::addColumn<QByteArray>("par_gen");  // empty: no file
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    const QStringList wired_rows{"L_ScanBy",         "CB_ScanBy",       "L_MBus_Baud",
                                 "CB_Opt_App_Reset", "E_Opt_Cut_After", "CB_Opt_Use_Fix_C_Field_Value"};
    const QStringList wireless_rows{"L_Port", "E_Port", "L_wMBus_Mode", "CB_wMBus_Radio_Channel"};
    QTest::newRow("type 6") << 0 << 0
                            << QByteArray(
                                   "<Par_Gen><Eth_IP1>10</Eth_IP1><Eth_IP2>1</Eth_IP2><Eth_IP3>2</Eth_IP3>"
                                   "<Eth_IP4>3</Eth_IP4></Par_Gen>")
                            << "10/1/2/3" << 523 << wired_rows << (wireless_rows + QStringList{"L_ScanMethod"});
    QTest::newRow("type 6 no ParGen") << 0 << 0 << QByteArray() << "192/168/2/205" << 523 << wired_rows
                                      << (wireless_rows + QStringList{"CB_ScanMethod", "L_ComPort"});
    QTest::newRow("type 6 one part") << 0 << 0 << QByteArray("<Par_Gen><Eth_IP3>7</Eth_IP3></Par_Gen>")
                                     << "192/168/7/205" << 523 << wired_rows << wireless_rows;
    QTest::newRow("wireless device, wired method") << 1 << 0 << QByteArray() << "192/168/2/205" << 571
                                                   << (wired_rows + QStringList{"L_ScanMethod"}) << wireless_rows;
    QTest::newRow("wireless method") << 1 << 1 << QByteArray() << "192/168/2/205" << 571
                                     << (wireless_rows + QStringList{"CB_ScanMethod", "CB_Opt_Check_BCD_to_Int"})
                                     << QStringList{"L_ScanBy", "CB_ScanBy", "L_MBus_Baud", "CB_Opt_App_Reset"};
  }

  void Show_Address_And_Rows() {
    QFETCH(int, form_type);
    QFETCH(int, method);
    QFETCH(QByteArray, par_gen);
    QFETCH(QString, address);
    QFETCH(int, height);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    if (!par_gen.isEmpty()) dir->Write("ParGen.xml", par_gen);
    TFScanDecode& w = Open(form_type);
    if (method == 1) w.CB_ScanMethod->setCurrentIndex(1);
    QCOMPARE(w.State(), 1);
    QCOMPARE(w.height(), height);
    QStringList parts;
    for (QLineEdit* edit : w.E_IP) parts << edit->text();
    QCOMPARE(parts.join('/'), address);
    for (const QString& name : shown) QVERIFY2(w.findChild<QWidget*>(name)->isVisible(), qPrintable(name));
    for (const QString& name : hidden) QVERIFY2(!w.findChild<QWidget*>(name)->isVisible(), qPrintable(name));
    QVERIFY(!w.CB_HardwareType->isEnabled());
    QCOMPARE(w.CB_HardwareType->currentIndex(), 0);
    QVERIFY(w.TR_ScanDecode().Event_Run().Is_Set());
  }

  // Type 6: blocks 32 pixels apart, rows 24; the address edits and their dots.
  void Rows_Stand_In_Their_Places() {
    TFScanDecode& w = Open(0);
    const std::pair<QWidget*, int> rows[] = {
        {w.CB_ScanBy, 16},        {w.CB_HardwareType, 48},         {w.E_IP[0], 72},
        {w.L_MBus_ParGen, 106},   {w.CB_MBus_Baud, 128},           {w.CB_MBus_Parity, 152},
        {w.L_Option_Scan, 186},   {w.CB_Opt_App_Reset, 208},       {w.CB_Opt_SND_NKE, 232},
        {w.E_Opt_Cut_After, 256}, {w.CB_Opt_Use_Fix_C_Field, 280}, {w.CB_Opt_Enable_Remote_Scan, 328}};
    for (const auto& [control, y] : rows) QCOMPARE(control->y(), y);
    QCOMPARE(w.L_ScanBy->x(), 32);
    QCOMPARE(w.L_MBus_ParGen->x(), 16);
    QCOMPARE(w.CB_ScanBy->x(), 176);
    QCOMPARE(w.CB_Opt_Use_Fix_C_Field_Value->x(), 176);
    const int ip_x[] = {176, 242, 308, 374};
    const int dot_x[] = {237, 303, 369};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(w.E_IP[size_t(i)]->x(), ip_x[i]);
      QCOMPARE(w.E_IP[size_t(i)]->width(), 60);
    }
    for (int i = 0; i < 3; ++i) QCOMPARE(w.L_IP_Dot[size_t(i)]->x(), dot_x[i]);
    // A list change lays the rows out again: the wireless method of a wireless device.
    w.Form_Type = 1;
    w.CB_ScanMethod->setCurrentIndex(1);
    QCOMPARE(w.CB_ScanMethod->y(), 16);
    QCOMPARE(w.CB_HardwareType->y(), 48);
    QCOMPARE(w.E_Port->y(), 96);
    QCOMPARE(w.CB_wMBus_Mode->y(), 152);
  }

  // Buttons and panels of the five states.
  void States() {
    TFScanDecode& w = Open(1);
    const int start_x = w.Btn_StartScan->x();
    const int right_of_stop = start_x + w.Btn_StopScan->width() + 8;
    for (int state = 1; state <= 5; ++state) {
      w.CB_HardwareType->setCurrentIndex(1);
      w.Form_Style(state);
      QCOMPARE(w.CB_HardwareType->currentIndex(), 0);
      QCOMPARE(w.P_Main->isVisible(), state == 1);
      QCOMPARE(w.P_TreeView->isVisible(), state == 2 || state == 3);
      QCOMPARE(w.P_View_Wireless->isVisible(), state == 4 || state == 5);
      QCOMPARE(w.Btn_StartScan->isVisible(), state == 1);
      QCOMPARE(w.Btn_StopScan->isVisible(), state == 2 || state == 4);
      QCOMPARE(w.Btn_AbortScan->isVisible(), state == 2 || state == 4);
      QCOMPARE(w.Btn_NewScan->isVisible(), state == 3 || state == 5);
      QCOMPARE(w.Btn_SaveConf->isVisible(), state == 3 || state == 5);
      QCOMPARE(w.Btn_SaveConfManual->isVisible(), state == 3 || state == 5);
    }
    w.Form_Style(2);
    QCOMPARE(w.Btn_StopScan->pos(), w.Btn_StartScan->pos());
    QCOMPARE(w.Btn_AbortScan->x(), right_of_stop);
    QCOMPARE(w.L_ScanProgress->text(), QStringLiteral("Scan in Progress"));
    QVERIFY(w.LB_AvailableDevice->isVisible());
    QVERIFY(!w.VST->isVisible());
    w.Form_Style(3);
    QCOMPARE(w.Btn_NewScan->x(), start_x);
    QCOMPARE(w.Btn_SaveConf->x(), right_of_stop);
    QCOMPARE(w.Btn_SaveConfManual->x(), right_of_stop + w.Btn_SaveConf->width() + 8);
    QCOMPARE(w.Btn_SaveConfManual->y(), w.Btn_SaveConf->y());
    QCOMPARE(w.L_ScanProgress->text(), QStringLiteral("Number of Slaves"));
    QVERIFY(!w.LB_AvailableDevice->isVisible());
    QVERIFY(w.VST->isVisible() && w.L_Num_Slave->isVisible());
  }

  void Port_Refused_data() {
    QTest::addColumn<QString>("port");
    QTest::newRow("too large") << "70000";
    QTest::newRow("letters") << "abc";
    QTest::newRow("zero") << "0";
  }

  void Port_Refused() {
    QFETCH(QString, port);
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(1);
    w.CB_ScanMethod->setCurrentIndex(1);
    w.E_Port->setText(port);
    w.Btn_StartScan->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text, QStringLiteral("Port must be between 1 and 65535"));
    QCOMPARE(w.State(), 1);
    QVERIFY(!w.TR_ScanDecode().InScan());
    QVERIFY(!w.T_InScan->isActive());
  }

  // The Cut After field takes no pasted control character and no text longer
  // than a 32-bit number: it keeps what it showed, so the scan never reads 3
  // telegrams for a text the user could not see. A number pasted is taken.
  void Cut_After_Refuses_What_It_Cannot_Show_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a number") << "12"
                              << "12";
    QTest::newRow("the longest number") << "-2147483648"
                                        << "-2147483648";
    QTest::newRow("a tab after a number") << "5\t"
                                          << "3";
    QTest::newRow("a line feed after a number") << "5\n"
                                                << "3";
    QTest::newRow("a C1 control") << QString("5") + QChar(0x85) << "3";
    QTest::newRow("5000 digits") << QString(5000, '7') << "3";
    QTest::newRow("12 digits") << "123456789012"
                               << "3";
  }
  void Cut_After_Refuses_What_It_Cannot_Show() {
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0);
    QCOMPARE(w.E_Opt_Cut_After->text(), QStringLiteral("3"));
    w.E_Opt_Cut_After->setFocus();
    w.E_Opt_Cut_After->selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(w.E_Opt_Cut_After, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.E_Opt_Cut_After->text(), shown);
    QVERIFY(script->messages.empty());
  }

  // A port that cannot be bound: the system's reason, the settings stay; the next
  // wired scan still binds as before.
  void Port_In_Use() {
    const int busy = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    QCOMPARE(bind(busy, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(busy, reinterpret_cast<sockaddr*>(&address), &length);

    QVERIFY(Start_Simulator({"--meters", Source_File("tools/gateway-sim/sample-meters.txt")}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(1, sim->Port());
    Loopback(w);
    w.CB_ScanMethod->setCurrentIndex(1);
    w.E_Port->setText(QString::number(ntohs(address.sin_port)));
    w.Btn_StartScan->Click();
    close(busy);
    QCOMPARE(script->messages.size(), size_t(1));
    QVERIFY2(script->messages[0].text.contains("Address already in use"), qPrintable(script->messages[0].text));
    QCOMPARE(w.State(), 1);
    QVERIFY(!w.T_InScan->isActive());

    w.CB_ScanMethod->setCurrentIndex(0);
    w.Btn_StartScan->Click();
    QCOMPARE(w.State(), 2);
    QVERIFY(Wait_For([&] { return w.LB_AvailableDevice->count() > 0; }));
    w.Btn_AbortScan->Click();
    QVERIFY(Wait_For([&] { return w.State() != 2; }));
    QCOMPARE(script->messages.size(), size_t(1));
  }

  // The sample meters by primary address: every address a line, red when
  // nobody answered, blue for a meter; a second start meanwhile is refused.
  void Primary_Scan() {
    QVERIFY(Start_Simulator({"--meters", Source_File("tools/gateway-sim/sample-meters.txt")}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0, sim->Port());
    Loopback(w);
    w.Btn_StartScan->Click();
    QCOMPARE(w.State(), 2);
    w.Select_Scan();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text, Lang(726));
    QCOMPARE(w.State(), 2);
    // While the scan runs, the newest line is the top one.
    QVERIFY(Wait_For([&] { return w.LB_AvailableDevice->count() >= 30; }));
    QVERIFY(w.LB_AvailableDevice->indexAt(QPoint(5, 2)).row() > 0);

    QVERIFY(Wait_For([&] { return w.State() != 2; }));
    QCOMPARE(w.State(), 3);
    QCOMPARE(script->messages.size(), size_t(1));
    const QStringList lines = Lines(w.LB_AvailableDevice);
    // Every address a line, then why the scan ended.
    QCOMPARE(lines.size(), 252);
    QCOMPARE(lines.last(), QStringLiteral("Scan finished."));
    QCOMPARE(lines[0], QStringLiteral("ID = 0\t[NOT FOUND]"));
    QCOMPARE(lines[3], QStringLiteral("ID = 3\t"));
    QCOMPARE(lines[17], QStringLiteral("ID = 17\t"));
    QCOMPARE(lines[42], QStringLiteral("ID = 42\t"));
    QCOMPARE(lines.filter("[NOT FOUND]").size(), 248);
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("3"));
    // The list is hidden with the result: the panel keeps why the scan ended.
    QVERIFY(w.L_Scan_End->isVisible());
    QCOMPARE(w.L_Scan_End->text(), QStringLiteral("Scan finished."));
    for (TZbButton* button : {w.Btn_NewScan, w.Btn_SaveConf, w.Btn_SaveConfManual}) QVERIFY(button->isVisible());

    w.LB_AvailableDevice->show();
    QVERIFY(Count_Pixels(w.LB_AvailableDevice, 0, true) > 10);
    QCOMPARE(Count_Pixels(w.LB_AvailableDevice, 0, false), 0);
    QVERIFY(Count_Pixels(w.LB_AvailableDevice, 3, false) > 10);
    QCOMPARE(Count_Pixels(w.LB_AvailableDevice, 3, true), 0);

    // New Scan: back to the settings, the results gone.
    w.Btn_NewScan->Click();
    QCOMPARE(w.State(), 1);
    QVERIFY(List_Slave_MBus.empty());
  }

  // The wired tree after a primary scan; unchecked entries are saved disabled,
  // and the question about an existing file decides append, overwrite or nothing.
  void Wired_Tree_And_Save() {
    QVERIFY(Start_Simulator({"--meters", Source_File("tools/gateway-sim/sample-meters.txt")}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0, sim->Port());
    Run_Wired_Scan(w, 0);
    QCOMPARE(w.State(), 3);
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("3"));
    Scan_Tree_Model& tree = w.Wired_Tree();
    QCOMPARE(tree.rowCount(), 3);
    const QModelIndex first = tree.index(0, 0);
    QCOMPARE(first.data().toString(), QStringLiteral("Primary Address = 3 - Secondary Address = 12345678 - "
                                                     "Manufacturer = ACW(1143) - Version = 14 - Type = 22"));
    QCOMPARE(tree.rowCount(first), int(List_Slave_MBus[0]->List_Var.size()));
    const QModelIndex record = tree.index(1, 0, first);
    QCOMPARE(record.data().toString(), QStringLiteral("Value = 54.321 - Type = Volume m3 (U0S0T0)"));
    QCOMPARE(tree.rowCount(record), 12);
    QVERIFY(tree.index(8, 0, record).data().toString().startsWith("VIF = $"));
    QCOMPARE(record.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!tree.index(0, 0, record).data(Qt::CheckStateRole).isValid());

    // Meter 17 unchecked, record 2 of meter 3 unchecked: independent of each other.
    QModelIndex meter17;
    for (int m = 0; m < 3; ++m)
      if (tree.index(m, 0).data().toString().startsWith("Primary Address = 17 ")) meter17 = tree.index(m, 0);
    QVERIFY(meter17.isValid());
    QVERIFY(tree.setData(meter17, Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(tree.setData(record, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    w.Btn_SaveConf->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text, Lang(730));
    const QString xml = QString::fromUtf8(dir->Read("M_Bus.xml"));
    QCOMPARE(xml.count("<Nodo "), 3);
    QVERIFY(xml.contains(QRegularExpression("<Nodo Node_Enable=\"0\" ID_Primary=\"17\"")));
    QVERIFY(xml.contains(QRegularExpression("Enable=\"0\" Position=\"2\"")));

    // Cancel: nothing written.
    const QByteArray before = dir->Read("M_Bus.xml");
    script->message_answers.push_back(dialogs::Cancel);
    w.Btn_SaveConf->Click();
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[1].text, Lang(737));
    QCOMPARE(dir->Read("M_Bus.xml"), before);
    // No: written anew; Yes: appended, but no meter the file holds is added again.
    script->message_answers.push_back(dialogs::No);
    w.Btn_SaveConf->Click();
    QCOMPARE(QString(dir->Read("M_Bus.xml")).count("<Nodo "), 3);
    const QByteArray written = dir->Read("M_Bus.xml");
    script->message_answers.push_back(dialogs::Yes);
    w.Btn_SaveConf->Click();
    QCOMPARE(dir->Read("M_Bus.xml"), written);
    QCOMPARE(script->messages.back().kind, dialogs::Kind::Warning);
    QVERIFY2(script->messages.back().text.contains("Primary Address = 17 - "),
             qPrintable(script->messages.back().text));
    // A file that holds a node typed in the editor at 17, without a number: which meter
    // it polls cannot be told, so meter 17 is added too, and the window says so.
    dir->Write("M_Bus.xml",
               "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"17\" ID_Secondary=\"0\" Descrizione=\"X\" "
               "Node_ID_Type=\"0\"/></M-Bus_Network><!--SW_VERSION = 2.003-->");
    script->message_answers.push_back(dialogs::Yes);
    w.Btn_SaveConf->Click();
    const QString appended = QString::fromUtf8(dir->Read("M_Bus.xml"));
    QCOMPARE(appended.count("<Nodo "), 4);
    QCOMPARE(appended.count("ID_Primary=\"17\""), 2);
    QVERIFY(script->messages.back().text.startsWith(Lang(730)));
    QVERIFY(script->messages.back().text.contains("may already hold them"));
    QVERIFY(script->messages.back().text.contains("Primary Address = 17 - "));
    // A file whose node at 17 names another meter (a replaced one): meter 17 is another
    // meter and is added beside it, with the two others.
    dir->Write("M_Bus.xml",
               "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"17\" ID_Secondary=\"11111111\" "
               "Descrizione=\"X\" Node_ID_Type=\"0\"/></M-Bus_Network><!--SW_VERSION = 2.003-->");
    script->message_answers.push_back(dialogs::Yes);
    w.Btn_SaveConf->Click();
    const QString beside = QString::fromUtf8(dir->Read("M_Bus.xml"));
    QCOMPARE(beside.count("<Nodo "), 4);
    QCOMPARE(beside.count("ID_Primary=\"17\""), 2);
    QVERIFY(script->messages.back().text.startsWith(Lang(730)));
    QVERIFY(!script->messages.back().text.contains("already in M_Bus.xml"));
    // Yes on a file that is not XML: its error, the file as it was, no 730.
    dir->Write("M_Bus.xml", "not xml");
    const size_t shown = script->messages.size();
    script->message_answers.push_back(dialogs::Yes);
    w.Btn_SaveConf->Click();
    QCOMPARE(script->messages.size(), shown + 2);
    QCOMPARE(script->messages.back().kind, dialogs::Kind::Error);
    QVERIFY(script->messages.back().text.contains("M_Bus.xml"));
    QCOMPARE(dir->Read("M_Bus.xml"), QByteArray("not xml"));
    QCOMPARE(w.State(), 3);
  }

  // A secondary scan saved after a primary scan of the same bus: Yes to the append
  // adds no meter a second time, since the primary scan's nodes carry the meters'
  // secondary addresses; the network keeps one node per meter.
  void Secondary_Scan_Appended_To_A_Primary_Scan() {
    Temp_Dir meters;
    // The first meter's telegram under two identification numbers, one with a leading zero.
    const QByteArray telegram = Sample_Telegram();
    QVERIFY(!telegram.isEmpty());
    QVERIFY(Start_Simulator(
        {"--meters", meters.Write("meters.txt", "1 08021382 " + telegram + "\n2 12399999 " + telegram)}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0, sim->Port());
    Run_Wired_Scan(w, 0);
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("2"));
    w.Btn_SaveConf->Click();
    QCOMPARE(script->messages.back().text, Lang(730));
    const QByteArray primary = dir->Read("M_Bus.xml");
    QCOMPARE(QString(primary).count("<Nodo "), 2);

    w.Btn_NewScan->Click();
    Run_Wired_Scan(w, 1);
    QCOMPARE(w.State(), 3);
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("2"));
    // The meters' secondary addresses with the eight digits meters print.
    QVERIFY2(w.Wired_Tree().index(0, 0).data().toString().contains("Secondary Address = 08021382 - "),
             qPrintable(w.Wired_Tree().index(0, 0).data().toString()));
    script->message_answers.push_back(dialogs::Yes);
    w.Btn_SaveConf->Click();
    QCOMPARE(script->messages.back().kind, dialogs::Kind::Warning);
    QVERIFY2(script->messages.back().text.contains("Secondary Address = 12399999"),
             qPrintable(script->messages.back().text));
    QVERIFY2(script->messages.back().text.contains("Secondary Address = 08021382"),
             qPrintable(script->messages.back().text));
    QCOMPARE(dir->Read("M_Bus.xml"), primary);
  }

  // Device code 0 asks the start register before an append and fills the
  // per-node dialog with one row per meter before a node-address save.
  void Save_Asks_Start_Addresses_For_Code_0() {
    QVERIFY(Start_Simulator({"--meters", Source_File("tools/gateway-sim/sample-meters.txt")}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0, sim->Port());
    Run_Wired_Scan(w, 0);
    QCOMPARE(w.State(), 3);
    w.XML_Code_Dev = 0;
    // No file yet: no append, so no start-register question.
    bool start_asked = false;
    QTimer::singleShot(0, this, [&] {
      start_asked = w.Start_Dialog().isVisible();
      w.Start_Dialog().reject();
    });
    w.Btn_SaveConf->Click();
    QTest::qWait(20);
    QVERIFY(!start_asked);
    QCOMPARE(script->messages.back().text, Lang(730));

    // Append to a file of three other meters: the start register is asked; 0 is
    // refused first. (The scan's own meters would not be added a second time.)
    QByteArray others = "<M-Bus_Network>";
    for (int id : {97, 98, 99})
      others += "<Nodo Node_Enable=\"1\" ID_Primary=\"" + QByteArray::number(id) +
                "\" ID_Secondary=\"1\" Node_ID_Type=\"0\" Descrizione=\"X\"/>";
    dir->Write("M_Bus.xml", others + "</M-Bus_Network>");
    script->message_answers.push_back(dialogs::Yes);
    QTimer::singleShot(0, this, [&] {
      TFScanModbusStart& d = w.Start_Dialog();
      start_asked = d.isVisible();
      d.E_StartModAdd->setText("0");
      d.Btn_OK->Click();
      d.E_StartModAdd->setText("100");
      d.Btn_OK->Click();
    });
    w.Btn_SaveConf->Click();
    QVERIFY(start_asked);
    QCOMPARE(script->messages[script->messages.size() - 3].text, Lang(737));
    QCOMPARE(script->messages[script->messages.size() - 2].text, Lang(806));
    QCOMPARE(script->messages.back().text, Lang(730));
    QCOMPARE(w.Start_Dialog().StartModAdd, 100);
    // The appended nodes are the last three; their first register is the one given.
    const QString whole = QString::fromUtf8(dir->Read("M_Bus.xml"));
    int fourth = -1;
    for (int i = 0; i < 4; ++i) fourth = whole.indexOf("<Nodo ", fourth + 1);
    QVERIFY(fourth > 0);
    const QString appended = whole.mid(fourth);
    const QRegularExpressionMatch mod_reg = QRegularExpression("ModReg=\"(\\d+)\"").match(appended);
    QVERIFY(mod_reg.hasMatch());
    QCOMPARE(mod_reg.captured(1), QStringLiteral("100"));
    QCOMPARE(QString(dir->Read("M_Bus.xml")).count("<Nodo "), 6);

    // Cancel in the start-register dialog writes nothing.
    dir->Write("M_Bus.xml", others + "</M-Bus_Network>");
    const QByteArray before = dir->Read("M_Bus.xml");
    script->message_answers.push_back(dialogs::Yes);
    QTimer::singleShot(0, this, [&] { w.Start_Dialog().Btn_Cancel->Click(); });
    w.Btn_SaveConf->Click();
    QCOMPARE(dir->Read("M_Bus.xml"), before);

    // Node addresses, overwriting: the per-node grid, one row per meter, all "1".
    QStringList rows;
    script->message_answers.push_back(dialogs::No);
    QTimer::singleShot(0, this, [&] {
      TFModbusStartAdd_SD& d = w.Per_Node_Dialog();
      for (int r = 1; r < d.sga->RowCount(); ++r) rows << d.sga->GetCellEx(0, r) + '|' + d.sga->GetCellEx(1, r);
      d.sga->SetCellEx(1, 2, "");
      d.Btn_OK->Click();
      d.sga->SetCellEx(1, 2, "60000");
      d.Btn_OK->Click();
      d.sga->SetCellEx(1, 2, "500");
      d.Btn_OK->Click();
    });
    w.Btn_SaveConfManual->Click();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], QStringLiteral("3 - 12345678|1"));
    QVERIFY(rows[1].startsWith("17 - ") && rows[1].endsWith("|1"));
    QVERIFY(rows[2].startsWith("42 - ") && rows[2].endsWith("|1"));
    QCOMPARE(script->messages[script->messages.size() - 3].text,
             QStringLiteral("Error row 2!! Modbus Start Address cannot be empty"));
    QVERIFY(script->messages[script->messages.size() - 2].text.contains(Lang(1010)));
    QCOMPARE(script->messages.back().text, Lang(730));
    const QString xml = QString::fromUtf8(dir->Read("M_Bus.xml"));
    QCOMPARE(xml.count("<Nodo "), 3);
    QVERIFY(xml.contains("\"500\""));
  }

  // The key dialog on an encrypted meter's row: the key reaches the radio
  // module, and the meter heard again is read in clear. A refused key warns.
  void Wireless_Tree_And_Key() {
    dialogs::Scripted_Scope script;
    const QString log = dir->File("sim.log");
    QMap<QString, int> row_of;
    Run_Wireless_Scan("telit", log, row_of);
    if (QTest::currentTestFailed()) return;
    TFScanDecode& w = *window;
    TZadIrururOziz& grid = *w.ZSG_Wireless;
    const int plain = row_of["11223344"], mode5 = row_of["12345678"], mode7 = row_of["87654321"];
    Scan_Tree_Model& tree = w.Wireless_Tree();

    // Each header and cell, wrapped within its column, fits the height of its row.
    for (int r = 0; r <= 3; ++r)
      for (int c = 0; c < grid.ColCount(); ++c) {
        const QFont font = r == 0 ? grid.FixedFont() : grid.font();
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, grid.ColWidths(c) - 6, 1000), Qt::TextWordWrap,
                                                             grid.GetCellEx(c, r));
        QVERIFY2(needed.height() + 2 <= grid.RowHeights(r),
                 qPrintable(QStringLiteral("row %1 column %2 \"%3\": %4 of %5 pixels")
                                .arg(r)
                                .arg(c)
                                .arg(grid.GetCellEx(c, r))
                                .arg(needed.height())
                                .arg(grid.RowHeights(r))));
      }

    // A click shows that meter's tree, checked as it is enabled.
    w.ZSG_WirelessClickCell(plain, 1);
    QCOMPARE(w.Shown_Wireless_Meter(), plain - 1);
    QCOMPARE(tree.rowCount(), 1);
    QVERIFY(!tree.index(0, 0).data().toString().contains("CRIPTED"));
    QVERIFY(tree.rowCount(tree.index(0, 0)) > 0);
    QCOMPARE(tree.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    w.ZSG_WirelessClickCell(mode5, 1);
    QVERIFY(tree.index(0, 0).data().toString().contains("CRIPTED!!"));
    // Outside the meter rows: the tree stays.
    w.ZSG_WirelessClickCell(0, 1);
    w.ZSG_WirelessClickCell(4, 1);
    QCOMPARE(w.Shown_Wireless_Meter(), mode5 - 1);

    // A double click on a plain row opens nothing.
    bool opened = false;
    QTimer::singleShot(0, this, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = true;
        modal->close();
      }
    });
    w.ZSG_WirelessDblClickCell(plain, 1);
    QTest::qWait(20);
    QVERIFY(!opened);

    // On the mode-5 row, while the tree shows another meter: the dialog inside the
    // window, letters typed in upper case.
    w.ZSG_WirelessClickCell(plain, 1);
    QRect at;
    QString typed;
    QTimer::singleShot(0, this, [&] {
      TFInsertKeyWireless& d = w.Key_Dialog();
      at = d.frameGeometry();
      d.E_Key->setFocus();
      QTest::keyClicks(d.E_Key, "0102030405060708090a0b0c0d0e0f1");
      d.Btn_OK->Click();  // 31 characters
      QTest::keyClicks(d.E_Key, "1");
      typed = d.E_Key->text();
      d.Btn_OK->Click();
    });
    w.ZSG_WirelessDblClickCell(mode5, 1);
    QCOMPARE(typed, QStringLiteral("0102030405060708090A0B0C0D0E0F11"));
    QVERIFY(QRect(w.mapToGlobal(QPoint(0, 0)), w.size()).contains(at.topLeft()));
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text, Lang(904));
    // The module learns the key (its last byte in register 485) and the meter is read.
    const QByteArray last_key_byte = "41 54 53 34 38 35 3D 31 37 0D";  // ATS485=17
    QVERIFY(Wait_For([&] {
      QFile f(log);
      return f.open(QIODevice::ReadOnly) && f.readAll().contains(last_key_byte);
    }));
    QVERIFY(Wait_For([&] { return grid.GetCellProperties(3, mode5)->BrushColor() == wireless_row::kClear_Color; }));
    // The key's meter heard again: the tree, which follows it since the key was
    // accepted, is rebuilt in clear with its records.
    QCOMPARE(w.Shown_Wireless_Meter(), mode5 - 1);
    QVERIFY(Wait_For([&] { return !tree.index(0, 0).data().toString().contains("CRIPTED"); }));
    QVERIFY(tree.index(0, 0).data().toString().contains("Address = 12345678"));
    QVERIFY(tree.rowCount(tree.index(0, 0)) > 0);
    QCOMPARE(grid.GetCellProperties(3, mode7)->BrushColor(), wireless_row::kEncrypted_Color);
    // Lines opened by the user stay open when the meter is heard again.
    w.VST_Wireless->expand(tree.index(0, 0));
    w.VST_Wireless->expand(tree.index(0, 0, tree.index(0, 0)));
    QSignalSpy rebuilt(&tree, &QAbstractItemModel::modelReset);
    QVERIFY(Wait_For([&] { return rebuilt.count() > 0; }));
    QVERIFY(w.VST_Wireless->isExpanded(tree.index(0, 0)));
    QVERIFY(w.VST_Wireless->isExpanded(tree.index(0, 0, tree.index(0, 0))));

    // Reception stopped (Stop is taken from one second after Start on): the key is
    // kept in the edit, and the engine refuses it.
    QTest::qWait(1000);
    w.Btn_StopScan->Click();
    QVERIFY(Wait_For([&] { return w.State() != 4; }));
    QString kept;
    QTimer::singleShot(0, this, [&] {
      TFInsertKeyWireless& d = w.Key_Dialog();
      kept = d.E_Key->text();
      d.Btn_OK->Click();
    });
    w.ZSG_WirelessDblClickCell(mode7, 1);
    QCOMPARE(kept, QStringLiteral("0102030405060708090A0B0C0D0E0F11"));
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Warning);
    // Cancel: no message.
    QTimer::singleShot(0, this, [&] { w.Key_Dialog().Btn_Cancel->Click(); });
    w.ZSG_WirelessDblClickCell(mode7, 1);
    QCOMPARE(script->messages.size(), size_t(2));

    // The plain meter unchecked in its tree; the save ignores the wired settings.
    w.ZSG_WirelessClickCell(plain, 1);
    QVERIFY(tree.setData(tree.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    w.CB_Opt_SND_NKE->setChecked(true);
    w.CB_Opt_App_Reset->setChecked(true);
    w.E_Opt_Cut_After->setText("7");
    w.Btn_SaveConf->Click();
    // Saved; the check after the save names each wireless meter, which a gateway
    // of a wired-only type (the tests' default) cannot read.
    QVERIFY2(script->messages.back().text.startsWith(Lang(730)) &&
                 script->messages.back().text.contains("makes the node a wireless meter") ==
                     (Device_Type() != 4 && Device_Type() != 5),
             qPrintable(script->messages.back().text));
    const QString xml = QString::fromUtf8(dir->Read("M_Bus.xml"));
    QCOMPARE(xml.count("<Nodo "), 3);
    // Three telegrams, as the list position the editor shows as "3".
    QCOMPARE(xml.count("Cut_After=\"2\""), 3);
    QCOMPARE(xml.count("Send_SND_NKE=\"0\""), 3);
    QCOMPARE(xml.count("Reset_App=\"0\""), 3);
    QCOMPARE(xml.count("Node_Enable=\"0\""), 1);
  }

  // A meter in mode 5 behind a short header at byte 10 (CI 7A), as most mode-5 meters
  // send: encrypted until its key is typed in the key dialog, then read with its records.
  void Wireless_Mode5_Short_Header_Meter() {
    namespace wb = wmbus_frame_builder;
    const QList<QByteArray> sample = Sample_Wireless_Frames();
    QCOMPARE(sample.size(), 6);
    // The sample is the frame builder's, with the key of the file's comment.
    const wb::Key key = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6,
                         0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3C};
    const wb::Bytes records = {0x0C, 0x13, 0x78, 0x56, 0x34, 0x12, 0x02, 0x5B, 0x15, 0x00};
    QCOMPARE(sample[3], wb::Hex_Line(wb::Short_Mode5({0x2C2D, 0x23456789, 0x1B, 0x16}, key, 0x5E, records)));
    dialogs::Scripted_Scope script;
    Start_Simulator(
        {"--radio", "telit", "--wmbus-frames", dir->Write("frames.txt", sample[3] + '\n'), "--frame-interval", "30"});
    TFScanDecode& w = Open(1, 10000, sim->Port());
    Loopback(w);
    w.CB_ScanMethod->setCurrentIndex(1);
    w.E_Port->setText(QString::number(Free_Udp_Port()));
    w.Btn_StartScan->Click();
    QCOMPARE(w.State(), 4);
    TZadIrururOziz& grid = *w.ZSG_Wireless;
    QVERIFY2(Wait_For([&] { return grid.RowCount() == 2 && grid.GetCellEx(8, 1) == "23456789"; }),
             qPrintable(w.TR_ScanDecode().Error_Text()));
    QCOMPARE(grid.GetCellProperties(3, 1)->BrushColor(), wireless_row::kEncrypted_Color);
    Scan_Tree_Model& tree = w.Wireless_Tree();
    w.ZSG_WirelessClickCell(1, 1);
    QVERIFY(tree.index(0, 0).data().toString().contains("CRIPTED!!"));
    QCOMPARE(tree.rowCount(tree.index(0, 0)), 0);

    QTimer::singleShot(0, this, [&] {
      TFInsertKeyWireless& d = w.Key_Dialog();
      d.E_Key->clear();
      QTest::keyClicks(d.E_Key, "2b7e151628aed2a6abf7158809cf4f3c");
      d.Btn_OK->Click();
    });
    w.ZSG_WirelessDblClickCell(1, 1);
    QVERIFY(script->messages.empty());
    QVERIFY(Wait_For([&] { return grid.GetCellProperties(3, 1)->BrushColor() == wireless_row::kClear_Color; }));
    QVERIFY(Wait_For([&] { return !tree.index(0, 0).data().toString().contains("CRIPTED"); }));
    // The idle pair that opens the plain text, the two records, the idle bytes that fill the block.
    const QModelIndex meter = tree.index(0, 0);
    QCOMPARE(tree.rowCount(meter), 8);
    const QString volume = tree.index(2, 0, meter).data().toString();
    const QString temperature = tree.index(3, 0, meter).data().toString();
    QVERIFY2(volume.contains("12345") && volume.contains("678") && volume.contains("Volume m3"), qPrintable(volume));
    QVERIFY2(temperature.startsWith("Value = 21 ") && temperature.contains("Flow Temperature"),
             qPrintable(temperature));
    w.VST_Wireless->expand(meter);
    Keep_Screen("wireless-mode5-short-header");
    QTest::qWait(1000);  // Stop is taken from one second after Start on
    w.Btn_StopScan->Click();
    QVERIFY(Wait_For([&] { return w.State() != 4; }));
    QVERIFY(script->messages.empty());
  }

  // Two meters relayed by one radio converter: each is a row of its own under its own
  // identity, with the converter in the link-layer columns, and Save Conf. writes one
  // node per meter with the meter's address.
  void Wireless_Converter_Meters_Are_Rows_And_Nodes_Of_Their_Own() {
    namespace wb = wmbus_frame_builder;
    const QList<QByteArray> sample = Sample_Wireless_Frames();
    QCOMPARE(sample.size(), 6);
    const wb::Meter converter{0x2C2D, 0x55667788, 0x01, 0x37};
    const wb::Meter first{0x1593, 0x87654321, 0x33, 0x07};
    const wb::Meter second{0x1593, 0x87654399, 0x33, 0x07};
    QCOMPARE(sample[4], wb::Hex_Line(wb::Relayed_Plain(wb::Ell::Short, converter, first, 0x61,
                                                       {0x0C, 0x13, 0x78, 0x56, 0x34, 0x12, 0x02, 0x5B, 0x15, 0x00})));
    QCOMPARE(sample[5], wb::Hex_Line(wb::Relayed_Plain(wb::Ell::Short, converter, second, 0x62,
                                                       {0x0C, 0x13, 0x21, 0x43, 0x00, 0x00, 0x02, 0x5B, 0x2A, 0x00})));
    dialogs::Scripted_Scope script;
    // Each frame twice: a meter heard again keeps its row and its own values.
    const QByteArray frames = sample[4] + '\n' + sample[5] + '\n' + sample[4] + '\n' + sample[5] + '\n';
    Start_Simulator({"--radio", "telit", "--wmbus-frames", dir->Write("frames.txt", frames), "--frame-interval", "30"});
    TFScanDecode& w = Open(1, 10000, sim->Port());
    Loopback(w);
    w.CB_ScanMethod->setCurrentIndex(1);
    w.E_Port->setText(QString::number(Free_Udp_Port()));
    w.Btn_StartScan->Click();
    QCOMPARE(w.State(), 4);
    TZadIrururOziz& grid = *w.ZSG_Wireless;
    QVERIFY2(Wait_For([&] { return grid.RowCount() == 3 && !grid.GetCellEx(8, 2).isEmpty(); }),
             qPrintable(w.TR_ScanDecode().Error_Text()));
    QTest::qWait(300);  // the frames heard again
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.GetCellEx(8, 1), QStringLiteral("87654321"));
    QCOMPARE(grid.GetCellEx(8, 2), QStringLiteral("87654399"));
    for (int r = 1; r <= 2; ++r) {
      QCOMPARE(grid.GetCellEx(4, r), QStringLiteral("55667788"));
      QCOMPARE(grid.GetCellEx(3, r), QStringLiteral("KAM(2C2D)"));
      QCOMPARE(grid.GetCellEx(7, r), QStringLiteral("ELS(1593)"));
      QCOMPARE(grid.GetCellProperties(3, r)->BrushColor(), wireless_row::kClear_Color);
    }
    Scan_Tree_Model& tree = w.Wireless_Tree();
    const auto first_value = [&] {
      const QModelIndex meter = tree.index(0, 0);
      for (int i = 0; i < tree.rowCount(meter); ++i) {
        const QString line = tree.index(i, 0, meter).data().toString();
        if (line.contains("Volume")) return line;
      }
      return QString();
    };
    w.ZSG_WirelessClickCell(1, 1);
    QVERIFY2(first_value().contains("12345"), qPrintable(first_value()));
    w.ZSG_WirelessClickCell(2, 1);
    QVERIFY2(first_value().startsWith("Value = 4") && first_value().contains("321"), qPrintable(first_value()));
    Keep_Screen("wireless-converter-meters");

    QTest::qWait(1000);  // Stop is taken from one second after Start on
    w.Btn_StopScan->Click();
    QVERIFY(Wait_For([&] { return w.State() != 4; }));
    w.Btn_SaveConf->Click();
    // Saved; the check after the save names each wireless meter, which a gateway
    // of a wired-only type (the tests' default) cannot read.
    QVERIFY2(script->messages.back().text.startsWith(Lang(730)) &&
                 script->messages.back().text.contains("makes the node a wireless meter") ==
                     (Device_Type() != 4 && Device_Type() != 5),
             qPrintable(script->messages.back().text));
    const QString xml = QString::fromUtf8(dir->Read("M_Bus.xml"));
    QCOMPARE(xml.count("<Nodo "), 2);
    QCOMPARE(xml.count("wMBus_Add=\"2271560481\""), 1);  // 87654321
    QCOMPARE(xml.count("wMBus_Add=\"2271560601\""), 1);  // 87654399
    QCOMPARE(xml.count("wMBus_ManID=\"5523\""), 2);      // ELS, not the converter's KAM
    QCOMPARE(xml.count("wMBus_DevType=\"7\""), 2);
    QVERIFY(!xml.contains("1432778632"));  // the converter's 55667788
  }

  // Enter in the key edit is OK; a key pasted from a key sheet, its bytes
  // apart, loses the blanks and is taken whole.
  void Key_Dialog_Takes_Enter_And_A_Pasted_Key_With_Blanks() {
    dialogs::Scripted_Scope script;
    TFInsertKeyWireless key;
    key.show();
    QVERIFY(QTest::qWaitForWindowExposed(&key));
    key.E_Key->setFocus();
    QGuiApplication::clipboard()->setText("01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 11\n");
    QTest::keySequence(key.E_Key, QKeySequence::Paste);
    QCOMPARE(key.E_Key->text(), QStringLiteral("0102030405060708090A0B0C0D0E0F11"));
    QTest::keyClick(key.E_Key, Qt::Key_Return);
    QCOMPARE(script->messages.size(), size_t(0));
    QVERIFY(!key.isVisible());
    QCOMPARE(key.result(), int(mrOk));

    // A refused key keeps the dialog open after Enter, with its reason.
    key.show();
    key.E_Key->setFocus();
    key.E_Key->clear();
    QTest::keyClicks(key.E_Key, "01 02");
    QCOMPARE(key.E_Key->text(), QStringLiteral("0102"));
    QTest::keyClick(key.E_Key, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages.back().text, Lang(904));
    QVERIFY(key.isVisible());
  }

  // The dialogs' own checks on OK: a box with the reason and the dialog stays;
  // a good entry closes it with OK.
  void Dialog_Checks() {
    dialogs::Scripted_Scope script;
    TFInsertKeyWireless key;
    key.show();
    QCOMPARE(key.size(), QSize(481, 47));
    QTest::keyClicks(key.E_Key, "0102030405060708090a0b0c0d0e0f1g");
    QCOMPARE(key.E_Key->text(), QStringLiteral("0102030405060708090A0B0C0D0E0F1G"));
    key.Btn_OK->Click();
    QCOMPARE(script->messages.back().text, Lang(903));
    QVERIFY(key.isVisible());
    key.E_Key->clear();
    QTest::keyClicks(key.E_Key, "0102030405060708090A0B0C0D0E0F11F");  // the edit keeps 32
    QCOMPARE(key.E_Key->text().size(), 32);
    key.Btn_OK->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(key.result(), int(mrOk));

    TFScanModbusStart start;
    start.show();
    QCOMPARE(start.size(), QSize(331, 162));
    for (const char* refused : {"0", "65536", "abc"}) {
      start.E_StartModAdd->setText(refused);
      start.Btn_OK->Click();
      QCOMPARE(script->messages.back().text, Lang(806));
      QVERIFY(start.isVisible());
    }
    start.E_StartModAdd->setText("65535");
    start.Btn_OK->Click();
    QCOMPARE(start.result(), int(mrOk));
    QCOMPARE(start.StartModAdd, 65535);

    TFModbusStartAdd_SD per_node;
    per_node.show();
    QCOMPARE(per_node.size(), QSize(511, 336));
    QCOMPARE(per_node.sga->RowCount(), 31);
    per_node.sga->SetRowCount(4);
    per_node.sga->SetCellEx(1, 1, "1");
    per_node.sga->SetCellEx(1, 2, "59999");
    per_node.Btn_OK->Click();
    QCOMPARE(script->messages.back().text, QStringLiteral("Error row 3!! Modbus Start Address cannot be empty"));
    QVERIFY(per_node.isVisible());
    per_node.sga->SetCellEx(1, 3, "2");
    per_node.Btn_OK->Click();
    QCOMPARE(per_node.result(), int(mrOk));
    QCOMPARE(per_node.Starts(), (QStringList{"1", "59999", "2"}));
  }

  void Secondary_Scan() {
    Temp_Dir meters;
    // The first meter's telegram under the two identification numbers.
    const QByteArray telegram = Sample_Telegram();
    QVERIFY(!telegram.isEmpty());
    QVERIFY(Start_Simulator(
        {"--meters", meters.Write("meters.txt", "1 12345678 " + telegram + "\n2 12399999 " + telegram)}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0, sim->Port());
    Run_Wired_Scan(w, 1);
    QCOMPARE(w.State(), 3);
    QCOMPARE(Lines(w.LB_AvailableDevice), (QStringList{"Secondary scan started", "ID = 12345678", "ID = 12399999",
                                                       "Secondary scan ended", "Scan finished."}));
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("2"));
    QVERIFY(script->messages.empty());
  }

  // Two makers' meters that share an identification number cannot be selected one at a
  // time: the number is named, in red, in the progress list as the search meets it, the end
  // says how many were not read and a box which, and the meter beside them is read.
  void Shared_Number_Is_Named() {
    Temp_Dir meters;
    const QByteArray telegram = Sample_Telegram();
    QFile gmc(Source_File("tests/data/mbus-frames/valid/gmc_emmod206.hex"));
    QVERIFY(!telegram.isEmpty() && gmc.open(QIODevice::ReadOnly));
    const QByteArray other = gmc.readAll().simplified();
    QVERIFY(Start_Simulator({"--meters", meters.Write("meters.txt", "1 12345678 " + telegram + "\n2 55555500 " +
                                                                        telegram + "\n3 55555500 " + other + "\n")}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open_Settled(sim->Port());
    Run_Wired_Scan(w, 1);
    QCOMPARE(w.State(), 3);
    QCOMPARE(Lines(w.LB_AvailableDevice),
             (QStringList{"Secondary scan started", "ID = 12345678", "ID = 55555500\t[SEVERAL METERS, NOT READ]",
                          "Secondary scan ended", "Not read: 1 identification number answered as several meters.",
                          "Scan finished."}));
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("1"));
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    QVERIFY2(script->messages[0].text.contains("were not read: 55555500."), qPrintable(script->messages[0].text));
    w.LB_AvailableDevice->show();
    QVERIFY(Count_Pixels(w.LB_AvailableDevice, 2, true) > 10);
    QCOMPARE(Count_Pixels(w.LB_AvailableDevice, 2, false), 0);
    Keep_Screen("shared-number");
  }

  // Two meters on one primary address answer a primary scan together: the address is named
  // as unread, in red as a missing address but apart from one, the end says how many and a
  // box which, and the meters at the other addresses are read.
  void Shared_Primary_Address_Is_Named() {
    Temp_Dir meters;
    const QByteArray telegram = Sample_Telegram();
    QVERIFY(!telegram.isEmpty());
    QVERIFY(
        Start_Simulator({"--meters", meters.Write("meters.txt", "0 22222222 " + telegram + "\n0 33333333 " + telegram +
                                                                    "\n1 44444444 " + telegram + "\n")}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open_Settled(sim->Port());
    Run_Wired_Scan(w, 0);
    QCOMPARE(w.State(), 3);
    const QStringList lines = Lines(w.LB_AvailableDevice);
    QCOMPARE(lines.size(), 253);
    QCOMPARE(lines[0], QStringLiteral("ID = 0\t[SEVERAL METERS, NOT READ]"));
    QCOMPARE(lines[1], QStringLiteral("ID = 1\t"));
    QCOMPARE(lines[2], QStringLiteral("ID = 2\t[NOT FOUND]"));
    QCOMPARE(lines.filter("[NOT FOUND]").size(), 249);
    QCOMPARE(lines.mid(251),
             (QStringList{"Not read: several meters answered at 1 primary address.", "Scan finished."}));
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("1"));
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    QVERIFY2(script->messages[0].text.contains("none of them was read: 0."), qPrintable(script->messages[0].text));
    w.LB_AvailableDevice->show();
    QVERIFY(Count_Pixels(w.LB_AvailableDevice, 0, true) > 10);
    QCOMPARE(Count_Pixels(w.LB_AvailableDevice, 0, false), 0);
    // Over the result, as the list stands while the scan runs.
    w.LB_AvailableDevice->raise();
    w.LB_AvailableDevice->scrollToTop();
    Keep_Screen("shared-primary-address");
    w.LB_AvailableDevice->scrollToBottom();
    Keep_Screen("shared-primary-address-end");
    w.LB_AvailableDevice->hide();
  }

  // New meters left at the factory address 0, found by a secondary scan and saved into a
  // file that holds another meter at 0 (from an earlier primary scan): both are added.
  void Meters_At_An_Address_Of_The_File_Are_Added() {
    Temp_Dir meters;
    const QByteArray telegram = Sample_Telegram();
    QVERIFY(!telegram.isEmpty());
    QVERIFY(Start_Simulator(
        {"--meters", meters.Write("meters.txt", "0 22222222 " + telegram + "\n0 33333333 " + telegram + "\n")}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open_Settled(sim->Port());
    Run_Wired_Scan(w, 1);
    QCOMPARE(w.State(), 3);
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("2"));
    dir->Write("M_Bus.xml",
               "<M-Bus_Network><Nodo Node_Enable=\"1\" ID_Primary=\"0\" ID_Secondary=\"11111111\" Node_ID_Type=\"0\" "
               "Descrizione=\"ABC\"/></M-Bus_Network>");
    script->message_answers.push_back(dialogs::Yes);
    w.Btn_SaveConf->Click();
    const QString appended = QString::fromUtf8(dir->Read("M_Bus.xml"));
    QCOMPARE(appended.count("<Nodo "), 3);
    for (const char* number : {"11111111", "22222222", "33333333"})
      QVERIFY2(appended.contains(QStringLiteral("ID_Secondary=\"%1\"").arg(number)), number);
    QVERIFY2(script->messages.back().text.startsWith(Lang(730)), qPrintable(script->messages.back().text));
    // Saved again: both are now in the file.
    script->message_answers.push_back(dialogs::Yes);
    w.Btn_SaveConf->Click();
    QCOMPARE(dir->Read("M_Bus.xml"), appended.toUtf8());
    QVERIFY(script->messages.back().text.startsWith("Nothing was added"));
  }

  // A meter answering in the fixed data structure is listed as not readable, without records.
  void Fixed_Data_Structure_Meter() {
    Temp_Dir meters;
    QFile fixed(Source_File("tests/data/mbus-frames/valid/sen_pollusonic_2.hex"));
    QVERIFY(fixed.open(QIODevice::ReadOnly));
    const QByteArray telegram = fixed.readAll().trimmed();
    const QByteArray readable = Sample_Meter_Line();
    QVERIFY(!readable.isEmpty());
    QVERIFY(Start_Simulator({"--meters", meters.Write("meters.txt", readable + "\n5 90919293 " + telegram + "\n")}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0, sim->Port());
    Run_Wired_Scan(w, 0);
    QCOMPARE(w.State(), 3);
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("2"));
    Scan_Tree_Model& tree = w.Wired_Tree();
    QCOMPARE(tree.index(0, 0).data().toString(), QStringLiteral("Primary Address = 3 - Secondary Address = 12345678 - "
                                                                "Manufacturer = ACW(1143) - Version = 14 - Type = 22"));
    const QModelIndex fixed_meter = tree.index(1, 0);
    QCOMPARE(fixed_meter.data().toString(),
             QStringLiteral("Primary Address = 5 - Secondary Address = 90919293 - Manufacturer = ???"
                            "(0) - "
                            "Version = 0 - Type = 0 - not readable (fixed data structure)"));
    QCOMPARE(tree.rowCount(fixed_meter), 0);
    QVERIFY(tree.rowCount(tree.index(0, 0)) > 0);
    // SCAN_WINDOW_PICTURE=<file.png> keeps a picture of the window for a look at it.
    const QString picture = qEnvironmentVariable("SCAN_WINDOW_PICTURE");
    if (!picture.isEmpty()) {
      w.VST->expand(tree.index(0, 0));
      QTest::qWait(200);
      QVERIFY(w.grab().save(picture));
    }
  }

  void Analyzer_Refused() {
    QVERIFY(Start_Simulator({"--analyzer-answer", "x"}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0, sim->Port());
    Run_Wired_Scan(w, 0);
    QCOMPARE(w.State(), 1);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    // Text 729 first, then the engine's reason: what the gateway said instead.
    const QStringList text = script->messages[0].text.split('\n');
    QCOMPARE(text.size(), 2);
    QCOMPARE(text[0], QStringLiteral("Error! Device Analyzer not found"));
    QVERIFY2(text[1].contains(QStringLiteral("\"x\"")), qPrintable(text[1]));
    QVERIFY(!w.T_InScan->isActive());
  }

  // Closing aborts the scan, which still tells the gateway to leave its analyzer
  // mode; then the engine sleeps. Reopened, the window shows its settings.
  // Escape closes the same way.
  void Close_Mid_Scan_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("close") << false;
    QTest::newRow("escape") << true;
  }

  void Close_Mid_Scan() {
    QFETCH(bool, escape);
    const QString log = dir->File("sim.log");
    QVERIFY(Start_Simulator({"--meters", Source_File("tools/gateway-sim/sample-meters.txt"), "--verbose"}, log));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0, sim->Port());
    Loopback(w);
    w.Btn_StartScan->Click();
    QVERIFY(Wait_For([&] { return w.LB_AvailableDevice->count() >= 2; }));
    if (escape)
      QTest::keyClick(&w, Qt::Key_Escape);
    else
      w.close();
    QVERIFY(!w.isVisible());
    QVERIFY(!w.T_InScan->isActive());
    QVERIFY(Wait_For([&] { return !w.TR_ScanDecode().InScan(); }));
    QVERIFY(Wait_For([&] { return !w.TR_ScanDecode().Event_Run().Is_Set(); }));
    const QByteArray disable = QByteArray("Kelvra_Disable_Analyzer_Mode").toHex(' ').toUpper();
    QVERIFY(Wait_For([&] { return dir->Read("sim.log").contains(disable); }));
    QVERIFY(script->messages.empty());

    w.show();
    QCOMPARE(w.State(), 1);
    QVERIFY(w.TR_ScanDecode().Event_Run().Is_Set());
    QVERIFY(w.P_Main->isVisible());
  }

  // Wireless reception with each radio module: one row per meter, red with the
  // closed lock for the encrypted ones, green for the plain one; a meter heard
  // again keeps its row.
  void Wireless_Reception_data() {
    QTest::addColumn<QString>("radio");
    QTest::newRow("telit") << "telit";
    QTest::newRow("radiocrafts") << "radiocrafts";
  }

  void Wireless_Reception() {
    QFETCH(QString, radio);
    dialogs::Scripted_Scope script;
    QMap<QString, int> row_of;
    Run_Wireless_Scan(radio, QString(), row_of);
    if (QTest::currentTestFailed()) return;
    TFScanDecode& w = *window;
    TZadIrururOziz& grid = *w.ZSG_Wireless;
    // Heard again, several times over: still one row each.
    {
      std::lock_guard lock(w.TR_ScanDecode().List_Lock());
      QCOMPARE(List_Slave_wMBus.size(), size_t(3));
    }
    QVERIFY(Wait_For([&] { return grid.RowCount() == 4; }));
    QTest::qWait(400);  // the repeats still on their way are applied: no row more
    QCOMPARE(grid.RowCount(), 4);
    for (int r = 1; r <= 3; ++r) {
      QCOMPARE(grid.GetCellEx(0, r), QString::number(r));
      QCOMPARE(row_of.value(grid.GetCellEx(8, r)), r);
    }
    QCOMPARE(row_of.keys(), (QStringList{"11223344", "12345678", "87654321"}));
    for (const auto& [address, encrypted] :
         std::initializer_list<std::pair<QString, bool>>{{"11223344", false}, {"12345678", true}, {"87654321", true}}) {
      const int r = row_of[address];
      const TColor color = encrypted ? wireless_row::kEncrypted_Color : wireless_row::kClear_Color;
      for (int c = 1; c <= 12; ++c) QCOMPARE(grid.GetCellProperties(c, r)->BrushColor(), color);
      int picture = -1;
      QVERIFY(grid.GetImageIdx(12, r, picture));
      QCOMPARE(picture, encrypted ? 0 : 1);
      QCOMPARE(grid.GetCellEx(7, r), QStringLiteral("ELS(1593)"));
    }

    // Stop is taken from one second after Start on.
    QTest::qWait(1000);
    w.Btn_StopScan->Click();
    QVERIFY(Wait_For([&] { return w.State() != 4; }));
    QCOMPARE(w.State(), 5);
    QVERIFY(script->messages.empty());
    // The table stays in view, and above it why the reception ended.
    QVERIFY(w.L_Wireless_End->isVisible());
    QCOMPARE(w.L_Wireless_End->text(), QStringLiteral("Scan stopped by the user."));
    QVERIFY(w.L_Wireless_End->geometry().bottom() < w.Splitter_Wireless->geometry().top());
    // New reception: the table starts empty again.
    w.Btn_NewScan->Click();
    w.Btn_StartScan->Click();
    QCOMPARE(w.State(), 4);
    QVERIFY(!w.L_Wireless_End->isVisible());
    QCOMPARE(grid.RowCount(), 2);
    QVERIFY(grid.GetCellEx(0, 1).isEmpty());
    QCOMPARE(grid.GetCellProperties(3, 1)->BrushColor(), clWhite);
    w.Btn_AbortScan->Click();
    QVERIFY(Wait_For([&] { return w.State() != 4; }));
  }

  // Language texts: "&&" shows one ampersand, the three lists are refilled and
  // reset; blank title texts give the software code and the window's name.
  void Texts() {
    TFScanDecode& w = Open(1);
    QCOMPARE(w.Title->L_SW_Code->text(), SW_Code);
    QCOMPARE(w.Title->L_SW_Desc->text(), QStringLiteral("Scan & Decode"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Scan & Decode"));
    w.CB_ScanBy->setCurrentIndex(1);
    const QStringList saved = Lang_Table;
    Lang_Table[700] = "Scansione && Decodifica";
    Lang_Table[701] = "CODE";
    Lang_Table[704] = "Primario";
    Lang_Table[709] = "Indirizzo IP && porta";
    w.Set_Lang();
    Lang_Table = saved;
    QCOMPARE(w.windowTitle(), QStringLiteral("Scansione & Decodifica"));
    QCOMPARE(w.Title->L_SW_Code->text(), QStringLiteral("CODE"));
    QCOMPARE(w.L_IP->text(), QStringLiteral("Indirizzo IP & porta"));
    QCOMPARE(w.CB_ScanBy->currentIndex(), 0);
    QCOMPARE(w.CB_ScanBy->itemText(0), QStringLiteral("Primario"));
    QCOMPARE(w.CB_ScanMethod->count(), 2);
    QCOMPARE(w.Btn_StartScan->Caption(), QStringLiteral("Start Scan"));
    QCOMPARE(w.CB_Opt_Check_BCD_to_Int->text(), QStringLiteral("Check BCD to int if Variable is BCD"));
  }

  // "." moves on to the next address edit and is never typed; Escape closes as Close does.
  void Keys() {
    TFScanDecode& w = Open(0);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.E_IP[0]->setFocus();
    w.E_IP[0]->clear();
    QTest::keyClicks(w.E_IP[0], "10.");
    QCOMPARE(w.E_IP[0]->text(), QStringLiteral("10"));
    QVERIFY(w.E_IP[1]->hasFocus());
    w.E_IP[3]->setFocus();
    w.E_IP[3]->clear();
    QTest::keyClicks(w.E_IP[3], "4.");
    QCOMPARE(w.E_IP[3]->text(), QStringLiteral("4"));
    QVERIFY(w.E_IP[3]->hasFocus());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.TR_ScanDecode().Event_Run().Is_Set());
  }
  // The gateway ends when the scan asks for address 6, whatever the pace of
  // the scan and of the window: the meters at 17 and 42 are never heard.
  bool Start_Simulator_Lost_At_6() {
    return Start_Simulator(
        {"--meters", Source_File("tools/gateway-sim/sample-meters.txt"), "--exit-at", QStringLiteral("6")});
  }

  // Every line after the last address that answered is an address tried
  // after it, in order, said missing, or the two lines of the silence
  // (reported once) and of the end; the addresses run from 6 on.
  static void Check_Lines_After_The_Loss(const QStringList& lines, const QString& silent, const QString& ended) {
    const qsizetype first = lines.indexOf(QStringLiteral("ID = 5\t[NOT FOUND]"));
    QVERIFY2(first >= 0, qPrintable(lines.join('\n')));
    int next = 6;
    for (qsizetype i = first + 1; i < lines.size(); ++i) {
      if (lines[i] == silent || (i == lines.size() - 1 && lines[i] == ended)) continue;
      QCOMPARE(lines[i], QStringLiteral("ID = %1\t[NOT FOUND]").arg(next++));
    }
    QCOMPARE(lines.count(silent), 1);
    QVERIFY2(next <= 250, "the scan ran through the range");
  }

  // The gateway switched off mid-scan: the progress list says it stopped
  // answering, in a colour of its own, and offers to stop; answered No, the scan
  // goes on until the user stops it, and Stop says it is stopping until the scan
  // has ended. The end gives that reason with a warning, on the result panel too,
  // and the meters found before it are the result.
  void Lost_Gateway_Is_Reported() {
    QVERIFY(Start_Simulator_Lost_At_6());
    dialogs::Scripted_Scope script;
    script->message_answers.push_back(dialogs::No);
    TFScanDecode& w = Open(0, sim->Port());
    Loopback(w);
    w.Btn_StartScan->Click();
    const QString silent = QStringLiteral("The gateway stopped answering: the result may be incomplete.");
    QVERIFY(Wait_For([&] { return Lines(w.LB_AvailableDevice).contains(silent); }));
    QVERIFY(Wait_For([&] { return !script->messages.empty(); }));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Confirmation);
    QVERIFY2(script->messages[0].text.contains("Stop the scan now?"), qPrintable(script->messages[0].text));
    // Neither the blue of a meter found nor the red of an address missing.
    const int silent_row = int(Lines(w.LB_AvailableDevice).indexOf(silent));
    QCOMPARE(Count_Pixels(w.LB_AvailableDevice, silent_row, true), 0);
    QCOMPARE(Count_Pixels(w.LB_AvailableDevice, silent_row, false), 0);
    QVERIFY(Count_Colour(w.LB_AvailableDevice, silent_row, QColor(0xC8, 0x64, 0x00)) > 10);
    // Said once, while the later addresses are still tried; the user stops the scan.
    QCOMPARE(Lines(w.LB_AvailableDevice).count(silent), 1);
    QCOMPARE(w.State(), 2);
    Keep_Screen("lost-gateway-progress");
    w.Btn_StopScan->Click();
    if (w.State() == 2) {
      QVERIFY(!w.Btn_StopScan->isEnabled());
      QCOMPARE(w.Btn_StopScan->Caption(), QStringLiteral("Stopping the scan..."));
      QCOMPARE(w.L_ScanProgress->text(), QStringLiteral("Stopping the scan..."));
    }
    QVERIFY2(Wait_For([&] { return w.State() != 2; }), "the scan did not end");
    QCOMPARE(w.State(), 3);
    const QStringList lines = Lines(w.LB_AvailableDevice);
    // Said once; the addresses after it were still tried until the stop.
    const QString ended = QStringLiteral("Scan ended: the gateway stopped answering. The result may be incomplete.");
    Check_Lines_After_The_Loss(lines, silent, ended);
    QCOMPARE(lines.last(), ended);
    QCOMPARE(w.L_Scan_End->text(), ended);
    // Whole on the panel, above the tree.
    const QRect needed = QFontMetrics(w.L_Scan_End->font())
                             .boundingRect(w.L_Scan_End->contentsRect(), Qt::TextWordWrap | Qt::AlignRight, ended);
    QVERIFY2(w.L_Scan_End->contentsRect().contains(needed), qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                                                           .arg(needed.width())
                                                                           .arg(needed.height())
                                                                           .arg(w.L_Scan_End->width())
                                                                           .arg(w.L_Scan_End->height())));
    QVERIFY(w.L_Scan_End->geometry().bottom() < w.VST->geometry().top());
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Warning);
    QVERIFY(script->messages[1].text.contains("stopped answering"));
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("1"));
    QVERIFY(w.Btn_StopScan->isEnabled());
    QCOMPARE(w.Btn_StopScan->Caption(), Lang(722));
    Keep_Screen("lost-gateway-result");
  }

  // Yes to the offer stops the scan at once: the rest of the range is not waited out.
  void Lost_Gateway_Offer_Stops_The_Scan() {
    QVERIFY(Start_Simulator_Lost_At_6());
    dialogs::Scripted_Scope script;
    script->message_answers.push_back(dialogs::Yes);
    TFScanDecode& w = Open(0, sim->Port());
    Loopback(w);
    Fastest_Baud(w);
    w.Btn_StartScan->Click();
    QVERIFY2(Wait_For([&] { return w.State() != 2; }), "the scan did not end");
    QCOMPARE(w.State(), 3);
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Confirmation);
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Warning);
    const QStringList lines = Lines(w.LB_AvailableDevice);
    const QString ended = QStringLiteral("Scan ended: the gateway stopped answering. The result may be incomplete.");
    Check_Lines_After_The_Loss(lines, QStringLiteral("The gateway stopped answering: the result may be incomplete."),
                               ended);
    QCOMPARE(lines.last(), ended);
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("1"));
  }

  // The offer to stop goes with the scan: a scan that ends while it is on the
  // screen (here stopped with the Stop button, as it may end by itself) closes it
  // before its end box, and its Yes, given after the end, has nothing to stop.
  void Lost_Gateway_Offer_Closes_With_The_Scan() {
    QVERIFY(Start_Simulator_Lost_At_6());
    auto provider = std::make_unique<Away_Provider>();
    Away_Provider& away = *provider;
    dialogs::Install(std::move(provider));
    struct Restore {
      ~Restore() { dialogs::Restore_Default(); }
    } restore;
    TFScanDecode& w = Open(0, sim->Port());
    // Stop is taken from one second after Start on.
    away.on_question = [&] {
      auto* stopper = new QTimer(&w);
      connect(stopper, &QTimer::timeout, &w, [&w, stopper] {
        if (w.State() == 2 && w.Btn_StopScan->isEnabled())
          w.Btn_StopScan->Click();
        else
          stopper->stop();
      });
      stopper->start(100);
    };
    Loopback(w);
    Fastest_Baud(w);
    w.Btn_StartScan->Click();
    QVERIFY2(Wait_For([&] { return w.State() != 2 && !away.asking; }), "the scan did not end");
    QCOMPARE(w.State(), 3);
    QCOMPARE(away.messages.size(), size_t(2));
    QCOMPARE(away.messages[0].kind, dialogs::Kind::Confirmation);
    QVERIFY(away.messages[0].text.contains("every address from here on"));
    QVERIFY2(away.dismissed_while_asked, "the question outlived the scan");
    QCOMPARE(away.messages[1].kind, dialogs::Kind::Warning);
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: the lost-gateway question with the
  // real message boxes, left open while the scan is stopped and ends; the end box
  // comes alone, the question gone. Every box and step is photographed.
  void Walk_Lost_Gateway_Question() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    QVERIFY(Start_Simulator_Lost_At_6());
    Box_Walker walker(folder + "/scan");
    walker.keys = {Qt::Key_unknown};
    TFScanDecode& w = Open(0, sim->Port());
    QTimer stopper;
    connect(&stopper, &QTimer::timeout, &w, [&] {
      if (walker.texts.size() == 1 && w.State() == 2 && w.Btn_StopScan->isEnabled()) w.Btn_StopScan->Click();
    });
    stopper.start(100);
    Loopback(w);
    Fastest_Baud(w);
    w.Btn_StartScan->Click();
    QVERIFY2(Wait_For([&] { return w.State() != 2 && walker.texts.size() == 2; }), "the scan did not end");
    walker.Shot("result");
    QVERIFY(walker.texts[0].contains("Stop the scan now?"));
    QVERIFY(walker.texts[1].contains("stopped answering"));
    QCOMPARE(walker.others_shown[1], 0);
    for (QWidget* top : QApplication::topLevelWidgets())
      QVERIFY(!(qobject_cast<QMessageBox*>(top) && top->isVisible()));
  }

  // Noise that wins every select where the line passes nothing else on (an E5 for each frame)
  // ends the secondary search after its bound of collisions: the meters read so far are the
  // result, the last line and the result panel say why, and an error box names the noise.
  void Noise_Ends_The_Secondary_Search_With_Its_Error() {
    // A broken line: the gateway passes on an E5 for every frame and nothing the meters say.
    QVERIFY(Start_Simulator({"--meters", Source_File("tools/gateway-sim/sample-meters.txt"), "--noise-kind", "e5",
                             "--noise-before-answer", "--line-unanswered"}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0, sim->Port());
    Fastest_Baud(w);
    Run_Wired_Scan(w, 1);
    QCOMPARE(w.State(), 3);
    const QString ended =
        QStringLiteral("Scan ended: noise on the M-Bus line answered the selects. The result may be incomplete.");
    QCOMPARE(Lines(w.LB_AvailableDevice).last(), ended);
    QCOMPARE(w.L_Scan_End->text(), ended);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY2(script->messages[0].text.contains("collisions with no meter read between them: noise on the M-Bus line"),
             qPrintable(script->messages[0].text));
    Keep_Screen("noise-result");
  }

  // Save Conf. says what M-Bus Access and the compile will refuse in the network
  // it saved: a node addressed by a secondary ID that is no number (a secondary
  // scan of a meter whose identification number is not BCD), named with the
  // primary address its meter answered at, and a network over the byte budget;
  // and what it left out rather than write against the network's rules.
  void Save_Names_What_The_Network_Will_Be_Refused_For() {
    Start_Simulator({"--meters", Source_File("tools/gateway-sim/sample-seven-meters.txt")});
    dialogs::Scripted_Scope script;
    Override_Device_Type(4);
    struct Restore {
      ~Restore() { Override_Device_Type(0); }
    } restore;
    TFScanDecode& w = Open(0, sim->Port());
    Run_Wired_Scan(w, 1);
    QCOMPARE(w.State(), 3);
    w.Btn_SaveConf->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    const QString said = script->messages[0].text;
    QVERIFY2(said.startsWith(Lang(730)), qPrintable(said));
    QVERIFY2(said.contains("secondary ID 050002E5, which is not a decimal number"), qPrintable(said));
    QVERIFY2(said.contains(QRegularExpression("answered at primary address \\d+")), qPrintable(said));
    QVERIFY2(!said.contains("process image"), qPrintable(said));
    // Meter 4's manufacturer-specific records have no type of data in the list: left out and named.
    // Named as the tree shows the record, with the meter's eight-digit secondary address.
    QVERIFY2(said.contains("primary address 4, secondary address 050002E5\": its record 17, \"Manufacturer Specific") &&
                 said.contains("\", was not saved: the gateway cannot read a record of this type."),
             qPrintable(said));
    // A budget of 20 bytes: the same network is too big for it.
    // (The wired port present: without it the image reads no wired meter.)
    dir->Write(
        "ParGen.xml",
        "<Par_Gen><Eth_NumByte_OUT>20</Eth_NumByte_OUT><Sel_Dev_MBus_Present>1</Sel_Dev_MBus_Present></Par_Gen>");
    script->message_answers.push_back(dialogs::No);
    w.Btn_SaveConf->Click();
    QCOMPARE(script->messages.back().kind, dialogs::Kind::Warning);
    QVERIFY2(script->messages.back().text.contains("more than the 20 bytes"), qPrintable(script->messages.back().text));
  }

  // A wireless reception whose gateway goes silent: nothing is asked of the gateway
  // while it receives, so the stop is where it shows. Stop says it is stopping while
  // the end commands wait out their time, and the end warns that the gateway stopped
  // answering; the meters heard before are kept.
  void Silent_Gateway_Of_A_Wireless_Reception_Is_Said() {
    dialogs::Scripted_Scope script;
    QMap<QString, int> row_of;
    Run_Wireless_Scan("telit", QString(), row_of);
    if (QTest::currentTestFailed()) return;
    TFScanDecode& w = *window;
    sim->Kill();
    // Stop is taken from one second after Start on.
    QVERIFY(Wait_For([&] {
      w.Btn_StopScan->Click();
      return !w.Btn_StopScan->isEnabled();
    }));
    QCOMPARE(w.State(), 4);
    QCOMPARE(w.Btn_StopScan->Caption(), QStringLiteral("Stopping the scan..."));
    QVERIFY(Wait_For([&] { return w.State() != 4; }));
    QCOMPARE(w.State(), 5);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    QVERIFY2(script->messages[0].text.contains("did not answer"), qPrintable(script->messages[0].text));
    QCOMPARE(w.ZSG_Wireless->RowCount(), 4);
    QVERIFY(w.L_Wireless_End->isVisible());
    QVERIFY2(w.L_Wireless_End->text().contains("stopped answering"), qPrintable(w.L_Wireless_End->text()));
  }

  // A double click on Start Scan: the second click lands on Stop Scan, which
  // takes Start's place, and is ignored for a second; after that Stop stops.
  // Saving a scan that found nothing says so.
  void Double_Click_On_Start() {
    QVERIFY(Start_Simulator({"--meters", Source_File("tools/gateway-sim/sample-meters.txt"), "--delay", "20"}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(0, sim->Port());
    Loopback(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QPoint at = w.Btn_StartScan->rect().center();
    QTest::mouseClick(w.Btn_StartScan, Qt::LeftButton, {}, at);
    QCOMPARE(w.State(), 2);
    QVERIFY(w.Btn_StopScan->isVisible());
    QCOMPARE(w.Btn_StopScan->geometry(), w.Btn_StartScan->geometry());
    QTest::mouseDClick(w.Btn_StopScan, Qt::LeftButton, {}, at);
    QTest::mouseClick(w.Btn_StopScan, Qt::LeftButton, {}, at);
    QTest::qWait(1300);
    QCOMPARE(w.State(), 2);
    QVERIFY(!w.TR_ScanDecode().StopScan());
    QTest::mouseClick(w.Btn_StopScan, Qt::LeftButton, {}, at);
    QVERIFY(w.TR_ScanDecode().StopScan());
    QVERIFY(Wait_For([&] { return w.State() != 2; }));
    QCOMPARE(Lines(w.LB_AvailableDevice).last(), QStringLiteral("Scan stopped by the user."));
    QVERIFY(script->messages.empty());

    // Aborted at once: nothing found, and Save Conf. says there is nothing to save.
    w.Btn_NewScan->Click();
    w.Btn_StartScan->Click();
    w.Btn_AbortScan->Click();
    QVERIFY(Wait_For([&] { return w.State() != 2; }));
    QCOMPARE(w.State(), 3);
    QCOMPARE(Lines(w.LB_AvailableDevice).last(), QStringLiteral("Scan aborted."));
    QCOMPARE(w.L_Num_Slave->text(), QStringLiteral("0"));
    dir->Write("M_Bus.xml", "<M-Bus_Network/>");
    w.Btn_SaveConf->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    QCOMPARE(script->messages[0].text, QStringLiteral("Nothing to save: the scan found no meter."));
    QCOMPARE(dir->Read("M_Bus.xml"), QByteArray("<M-Bus_Network/>"));
  }

  // The radio path on one machine, as a user tries it by hand: the simulator on
  // 127.0.0.2 owns the typed port there, the program binds it on 127.0.0.1 (the
  // address that routes to the gateway). No test seam: the window's own address and
  // port. The encrypted meter's key, entered through the key dialog, decrypts it.
  void Wireless_Scan_On_Loopback() {
    // The mode-7 frame under an identification number of its own, so that the
    // mode-5 meter is the only one heard as 12345678.
    QList<QByteArray> frames = Sample_Wireless_Frames().mid(0, 3);
    QCOMPARE(frames.size(), 3);
    frames[2].replace("78 56 34 12", "21 43 65 87");
    const QString frames_file = dir->Write("frames.txt", frames.join('\n') + '\n');
    QVERIFY(Start_Simulator({"--bind", "127.0.0.2", "--wmbus-frames", frames_file, "--frame-interval", "30"}));
    dialogs::Scripted_Scope script;
    TFScanDecode& w = Open(1);
    const char* parts[] = {"127", "0", "0", "2"};
    for (int i = 0; i < 4; ++i) w.E_IP[size_t(i)]->setText(parts[i]);
    w.CB_ScanMethod->setCurrentIndex(1);
    w.E_Port->setText(QString::number(sim->Port()));
    w.Btn_StartScan->Click();
    QCOMPARE(w.State(), 4);
    QVERIFY(script->messages.empty());
    TZadIrururOziz& grid = *w.ZSG_Wireless;
    int encrypted = -1;
    QVERIFY2(Wait_For([&] {
               for (int r = 1; r < grid.RowCount(); ++r)
                 if (grid.GetCellEx(8, r) == "12345678") encrypted = r;
               return encrypted > 0;
             }),
             qPrintable(w.TR_ScanDecode().Error_Text()));
    QCOMPARE(grid.GetCellProperties(3, encrypted)->BrushColor(), wireless_row::kEncrypted_Color);
    w.ZSG_WirelessClickCell(encrypted, 1);
    QVERIFY(w.Wireless_Tree().index(0, 0).data().toString().contains("CRIPTED!!"));
    // The mode-5 key of the sample file's comment, typed into the key dialog.
    QTimer::singleShot(0, this, [&] {
      TFInsertKeyWireless& d = w.Key_Dialog();
      d.E_Key->clear();
      QTest::keyClicks(d.E_Key, "0102030405060708090a0b0c0d0e0f11");
      Keep_Screen("wireless-key-dialog");
      d.Btn_OK->Click();
    });
    w.ZSG_WirelessDblClickCell(encrypted, 1);
    QVERIFY(script->messages.empty());
    QVERIFY(Wait_For([&] { return grid.GetCellProperties(3, encrypted)->BrushColor() == wireless_row::kClear_Color; }));
    QVERIFY(Wait_For([&] { return !w.Wireless_Tree().index(0, 0).data().toString().contains("CRIPTED"); }));
    QVERIFY(w.Wireless_Tree().rowCount(w.Wireless_Tree().index(0, 0)) > 0);
    w.VST_Wireless->expand(w.Wireless_Tree().index(0, 0));
    Keep_Screen("wireless-decrypted");
    QTest::qWait(1000);  // Stop is taken from one second after Start on
    w.Btn_StopScan->Click();
    QVERIFY(Wait_For([&] { return w.State() != 4; }));
    QCOMPARE(w.State(), 5);
    QVERIFY(script->messages.empty());
  }
};

QTEST_MAIN(ScanDecodeWindowTest)
#include "scan_decode_window_test.moc"
