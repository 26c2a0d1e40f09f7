// Fields the "Set Communication" window tests only under a condition (a check
// box, a list position, a group the layout hides): each one emptied and
// spoilt, with its condition on and off, and OK pressed. What the window takes
// the image compile and the description writers take; what it refuses they
// refuse too, for every device type that shares the field.
#include <QDir>
#include <QLineEdit>
#include <QtTest>
#include <exception>
#include <functional>

#include "controls/zb_button.h"
#include "editors/files/par_gen_settings.h"
#include "editors/par_gen/par_gen_window.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/descriptions/gsd_writer.h"
#include "outputs/descriptions/gsdml_writer.h"
#include "platform/dialogs.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

namespace {

using S = Par_Gen_Settings;

// One field: how the window shows it and how the file holds it.
struct Field {
  const char* name;
  std::vector<int> types;
  // Picks the widget out of the window, while store below puts the same value into the settings;
  // both must reach the same element, or a refused case would compile a file that differs from
  // what the window was given.
  std::function<QLineEdit*(TFParGen&)> edit;
  std::function<void(S&, const QString&)> store;
  // Third value tried, after the empty text and "abc": a number past the field's limit. Kept
  // Latin-1, since the loop converts it with fromLatin1.
  const char* out_of_range;
};

// One condition: the file's value that turns it on or off.
struct Condition {
  const char* name;
  std::function<void(S&, bool)> set;
};

// What the compile and the description writers make of the folder: empty
// when they take it, else the first refusal.
QString Refusal(int type, const Temp_Dir& dir) {
  // The bank files go into bin; mkpath also succeeds when the folder exists, so each case can
  // reuse the same directory.
  QDir(dir.Path()).mkpath(QStringLiteral("bin"));
  try {
    // The compile goes first, so when it throws, its text is the result and the description
    // readers are not run.
    Compile_And_Save_Bank_Files(type, dir.Path());
    // Types 3 and 5 have a description to build as well. The results are dropped, since only an
    // exception counts as a refusal.
    if (type == 3) Read_GSD_Modules(Path_ParGen_XML, dir.Path());
    if (type == 5) GSDML_Text(Read_GSDML_Parameters(Path_ParGen_XML));
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

std::vector<std::pair<Field, Condition>> Pairs() {
  const Condition gateway{"GATEWAY", [](S& s, bool on) { s.Eth_EN_GAT = on; }};
  const Condition profinet_gateway{"PROFINET GATEWAY", [](S& s, bool on) { s.PROFINET_EN_GAT = on; }};
  const Condition wire{"M-Bus on Wire Present", [](S& s, bool on) { s.Sel_Dev_MBus_Present = on ? 1 : 0; }};
  // This condition is a list position and not a check box: entry 2 stands for on, entry 0 for off.
  const Condition ethernet_port{"Select Device with Ethernet port",
                                [](S& s, bool on) { s.Hardware_Type = on ? 2 : 0; }};
  const Condition network_start{"Network Start", [](S& s, bool on) { s.CAN_NET_OPE = on; }};
  const Condition sync{"Enable Sync", [](S& s, bool on) { s.CANopen_Enable_Sync = on; }};
  const Condition transmit{"Enable Tx", [](S& s, bool on) { s.Enable_TX = on; }};

  std::vector<std::pair<Field, Condition>> pairs;
  // One entry per address part. The lambdas copy i, because they run after the loop has ended. The
  // two pushes give 4 x 4 + 4 x 1 = 20 field and type combinations.
  for (int i = 0; i < 4; ++i) {
    pairs.push_back({{"Eth_GAT",
                      {2, 3, 4, 6},
                      [i](TFParGen& w) { return w.E_EtherNetIP_GAT[size_t(i)]; },
                      [i](S& s, const QString& v) { s.Eth_GAT[size_t(i)] = v; },
                      "256"},
                     gateway});
    pairs.push_back({{"PROFINET_GAT",
                      {5},
                      [i](TFParGen& w) { return w.E_GAT[size_t(i)]; },
                      [i](S& s, const QString& v) { s.PROFINET_GAT[size_t(i)] = v; },
                      "256"},
                     profinet_gateway});
  }
  const Field delay{"Meter_Req_Delay",
                    {1, 2, 3, 4, 5, 6},
                    [](TFParGen& w) { return w.E_MBus_Delay; },
                    [](S& s, const QString& v) { s.Meter_Req_Delay = v; },
                    "70000"};
  const Field node_state{"Meter_NS_Error_Code",
                         {1, 2, 3, 4, 5, 6},
                         [](TFParGen& w) { return w.E_MBus_NodeState; },
                         [](S& s, const QString& v) { s.Meter_NS_Error_Code = v; },
                         "256"};
  pairs.push_back({delay, wire});
  pairs.push_back({node_state, wire});
  // Element names count from 1 and the arrays from 0, so Eth_IP1 is index 0 and Eth_SM4 below is
  // index 3.
  pairs.push_back({{"Eth_IP1",
                    {3},
                    [](TFParGen& w) { return w.E_EtherNetIP_IP[0]; },
                    [](S& s, const QString& v) { s.Eth_IP[0] = v; },
                    "256"},
                   ethernet_port});
  pairs.push_back({{"Eth_SM4",
                    {3},
                    [](TFParGen& w) { return w.E_EtherNetIP_SM[3]; },
                    [](S& s, const QString& v) { s.Eth_SM[3] = v; },
                    "256"},
                   ethernet_port});
  pairs.push_back({{"Eth_GAT1",
                    {3},
                    [](TFParGen& w) { return w.E_EtherNetIP_GAT[0]; },
                    [](S& s, const QString& v) { s.Eth_GAT[0] = v; },
                    "256"},
                   {"Select Device with Ethernet port, GATEWAY checked", [](S& s, bool on) {
                      s.Hardware_Type = on ? 2 : 0;
                      // Stays checked in both halves, so that only the list position decides
                      // between on and off.
                      s.Eth_EN_GAT = true;
                    }}});
  pairs.push_back({{"CAN_DELAY",
                    {6},
                    [](TFParGen& w) { return w.E_NO_Delay_CANopen; },
                    [](S& s, const QString& v) { s.CAN_DELAY = v; },
                    "5000000"},
                   network_start});
  // The comparison in Window_And_Compile_Agree exempts this field by its name, so the two
  // spellings must stay equal.
  pairs.push_back({{"CANopen_Sync_Time",
                    {6},
                    [](TFParGen& w) { return w.E_CANopen_Sync_Time; },
                    [](S& s, const QString& v) { s.CANopen_Sync_Time = v; },
                    "4000001"},
                   sync});
  pairs.push_back({{"PROFI_NB_OUT",
                    {3},
                    [](TFParGen& w) { return w.E_PROFIBUS_Slave_Byte_OUT; },
                    [](S& s, const QString& v) { s.PROFI_NB_OUT = v; },
                    "245"},
                   transmit});
  return pairs;
}

}  // namespace

class ParGenConditionalFieldsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { Load_Default_Texts(); }

  // Runs each field, type, condition state and value as a case of its own: 38 field and type
  // combinations x 2 states x 3 values = 228. Disagreements are collected, so one run lists them
  // together instead of stopping at the first.
  void Window_And_Compile_Agree() {
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    Path_M_Bus_XML = dir.File("M_Bus.xml");
    Active_Conf_Dir = dir.Path();
    QStringList faults;
    int tried = 0;
    for (const auto& [field, condition] : Pairs())
      for (int type : field.types)
        for (bool on : {true, false})
          for (const QString& value : {QString(), QStringLiteral("abc"), QString::fromLatin1(field.out_of_range)}) {
            const QString row = QStringLiteral("type %1, %2 \"%3\", %4 %5")
                                    .arg(type)
                                    .arg(QLatin1String(field.name), value, QLatin1String(condition.name),
                                         on ? QStringLiteral("on") : QStringLiteral("off"));
            S base;
            condition.set(base, on);
            S spoilt = base;
            field.store(spoilt, value);
            dir.Write("ParGen.xml", Par_Gen_Text(base, type));
            Override_Device_Type(type);
            dialogs::Scripted_Scope script;
            TFParGen window;
            window.show();
            if (!script->messages.empty()) {
              faults << row + QStringLiteral(": the opening said \"%1\"").arg(script->messages[0].text);
              continue;
            }
            // setText bypasses validators and works on a disabled or hidden edit, which typing
            // would not; the cases with the condition off depend on that.
            field.edit(window)->setText(value);
            window.Btn_OK->Click();
            // Visibility is the verdict: OK closes the window when it accepts the values and
            // leaves it open when it refuses, so this must be read before hide().
            const bool taken = !window.isVisible();
            window.hide();
            ++tried;
            // The file as the window wrote it, or as it would have written it.
            if (!taken) dir.Write("ParGen.xml", Par_Gen_Text(spoilt, type));
            // Example: Eth_GAT "256" with GATEWAY on. If the window stays open, the spoilt text
            // with 256 has just been written and the compile has to refuse it; if it closes, the
            // file it saved has to compile.
            const QString refused = Refusal(type, dir);
            if (taken && !refused.isEmpty())
              faults << row + QStringLiteral(": the window took it, the compile refused: ") + refused;
            // The image holds no sync time: the window keeps the file's own
            // rule for it, which nothing after it reads.
            if (!taken && refused.isEmpty() && QLatin1String(field.name) != QLatin1String("CANopen_Sync_Time"))
              faults << row + QStringLiteral(": the window refused it (%1), the compile took it")
                                  .arg(script->messages.empty() ? QString() : script->messages.back().text);
          }
    // Reset before the checks, because a failing QVERIFY returns from the function at once.
    Override_Device_Type(0);
    // Guards against passing with no faults because the table or a loop ran empty; a full run
    // reaches 228.
    QVERIFY(tried > 100);
    for (const QString& fault : faults) qInfo("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(ParGenConditionalFieldsTest)
#include "par_gen_conditional_fields_test.moc"
