// Clicks made while a scan ran, or while Save Conf. wrote the network, that the
// window gets only afterwards (the program was not scheduled over the end) do
// not act on what the window then shows: New Scan stands where Stop was, Save
// Conf. where Abort was. Clicks made afterwards act as before. Against the
// gateway simulator process on 127.0.0.1.
#include <QApplication>
#include <QFile>
#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "platform/dialogs.h"
#include "platform/guarded_application.h"
#include "platform/input_fence.h"
#include "scan/decode/slave_lists.h"
#include "scan/simulator_process.h"
#include "scan/window/scan_decode_window.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/hung_limit.h"
#include "support/temp_dir.h"
#include "support/window_input.h"

namespace {

using window_input::Fresh;

void Click(QWidget& window, QPoint at, uint32_t stamp) { window_input::Click(window, QPointF(at), stamp); }

// Protocol pauses shortened fifty-fold, so a whole primary scan takes seconds.
class Fast_Sleeper : public Interruptible_Sleeper {
 public:
  void Sleep(int ms) override { Interruptible_Sleeper::Sleep(ms > 0 ? std::max(1, ms / 50) : 0); }
};

QPoint Middle_Of(QWidget& window, QWidget* control) { return control->mapTo(&window, control->rect().center()); }

// Scripted answers that note when the last box came: still within the step that showed it.
struct Stamping_Provider : dialogs::Scripted_Provider {
  uint32_t last_box = 0;
  int Message(QWidget* parent, dialogs::Kind kind, const QString& text, int buttons) override {
    last_box = Input_Fence::Now_Ms();
    return Scripted_Provider::Message(parent, kind, text, buttons);
  }
};

class Stamping_Scope {
 public:
  Stamping_Scope() {
    auto provider = std::make_unique<Stamping_Provider>();
    provider_ = provider.get();
    dialogs::Install(std::move(provider));
  }
  ~Stamping_Scope() { dialogs::Restore_Default(); }
  Stamping_Provider* operator->() { return provider_; }

 private:
  Stamping_Provider* provider_;
};

}  // namespace

class ScanLateInputTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<Simulator_Process> sim;
  std::unique_ptr<TFScanDecode> window;

  // A wired primary scan over the simulator's sample meters, started by a click.
  TFScanDecode& Open_And_Start() {
    sim = std::make_unique<Simulator_Process>(
        QStringLiteral(GATEWAY_SIM),
        QStringList{"--meters", QStringLiteral(KELVRA_SOURCE_DIR "/tools/gateway-sim/sample-meters.txt")});
    Scan_Platform platform;
    platform.sleeper = std::make_shared<Fast_Sleeper>();
    platform.gateway_command_port = sim->Port();
    window = std::make_unique<TFScanDecode>(nullptr, std::move(platform));
    TFScanDecode& w = *window;
    w.XML_Code_Dev = 19;
    w.FileName_MBus = dir->File("M_Bus.xml");
    w.Form_Type = 0;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) qWarning("the window was not shown");
    const char* parts[] = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i) w.E_IP[size_t(i)]->setText(parts[i]);
    Click(w, Middle_Of(w, w.Btn_StartScan), Fresh());
    return w;
  }

 private Q_SLOTS:
  void initTestCase() {
    Load_Default_Texts();
    SW_Code = "SW58221";
  }
  void init() {
    dir = std::make_unique<Temp_Dir>();
    Path_ParGen_XML = dir->File("ParGen.xml");
    Input_Fence::Override_Stamp_Trust(true);
  }
  void cleanup() {
    window.reset();
    sim.reset();
    Clear_Slave_List(List_Slave_MBus);
    Clear_Slave_List(List_Slave_wMBus);
    Input_Fence::Override_Stamp_Trust(std::nullopt);
  }

  // Stop's place is New Scan's once the scan has ended, Abort's is Save Conf.'s.
  void clickDuringTheScanDoesNotActAfterIt_data() {
    QTest::addColumn<bool>("on_stop");
    QTest::newRow("on Stop, New Scan there afterwards") << true;
    QTest::newRow("on Abort, Save Conf. there afterwards") << false;
  }
  void clickDuringTheScanDoesNotActAfterIt() {
    QFETCH(bool, on_stop);
    Stamping_Scope script;
    TFScanDecode& w = Open_And_Start();
    QCOMPARE(w.State(), 2);
    const QPoint at = Middle_Of(w, on_stop ? w.Btn_StopScan : w.Btn_AbortScan);
    const uint32_t during = Input_Fence::Now_Ms();
    QTRY_VERIFY_WITH_TIMEOUT(w.State() != 2, test_limits::kHung_Ms);
    QCOMPARE(w.State(), 3);
    TZbButton* now_there = on_stop ? w.Btn_NewScan : w.Btn_SaveConf;
    QCOMPARE(Middle_Of(w, now_there), at);

    Click(w, at, during);
    QCOMPARE(w.State(), 3);
    QVERIFY(script->messages.empty());
    QVERIFY(!QFile::exists(w.FileName_MBus));

    // Made now: acts.
    Click(w, at, Fresh());
    if (on_stop) {
      QCOMPARE(w.State(), 1);
    } else {
      QCOMPARE(script->messages.size(), size_t(1));
      QVERIFY(script->messages[0].text.startsWith(Lang(730)));
      QVERIFY(QFile::exists(w.FileName_MBus));
    }
  }

  // A second click on Save Conf. made while the first one's save went on.
  void clickDuringTheSaveDoesNotSaveAgain() {
    Stamping_Scope script;
    TFScanDecode& w = Open_And_Start();
    QTRY_VERIFY_WITH_TIMEOUT(w.State() != 2, test_limits::kHung_Ms);
    QCOMPARE(w.State(), 3);
    const QPoint at = Middle_Of(w, w.Btn_SaveConf);
    Click(w, at, Fresh());
    QCOMPARE(script->messages.size(), size_t(1));
    QVERIFY(script->messages[0].text.startsWith(Lang(730)));
    const QByteArray saved = dir->Read("M_Bus.xml");

    Click(w, at, script->last_box);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(dir->Read("M_Bus.xml"), saved);

    // Made now: asks whether to add to the file now there.
    script->message_answers.push_back(dialogs::Cancel);
    Click(w, at, Fresh());
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[1].text, Lang(737));
  }
};

int main(int argc, char** argv) {
  Guarded_Application app(argc, argv);
  ScanLateInputTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "scan_late_input_test.moc"
