// A ParGen.xml lacking one element, every element of every device type in
// turn: the "Set Communication" window names the element at opening, OK asks
// before writing it (No, the default, leaves the file as it was), and the value
// the window shows is the one the image compile, the description writers and
// the M-Bus editor's byte budget take for the file as it stands: what they make
// of the file is the same before and after OK wrote the value shown. Where the
// compile refuses a file without the element, the opening says so.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QtTest>
#include <exception>

#include "controls/zb_button.h"
#include "editors/files/par_gen_field_names.h"
#include "editors/files/par_gen_settings.h"
#include "editors/par_gen/byte_budget.h"
#include "editors/par_gen/par_gen_window.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/descriptions/gsd_writer.h"
#include "outputs/descriptions/gsdml_writer.h"
#include "platform/dialogs.h"
#include "platform/xml_document.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "shell/rules/par_gen_fallbacks.h"
#include "support/temp_dir.h"

namespace {

// The element names of a file of `type`, in the order its writer puts them.
QStringList Elements(int type) {
  Xml_Document doc;
  doc.Load_Text(Par_Gen_Text(Par_Gen_Settings{}, type));
  QStringList names;
  for (int i = 0; i < doc.Root().Child_Count(); ++i) names << doc.Root().Child_At(i).Name();
  return names;
}

// `bytes` without the element `name`.
QByteArray Without(QByteArray bytes, const QString& name) {
  const QByteArray open = "<" + name.toUtf8() + ">", close = "</" + name.toUtf8() + ">";
  const qsizetype start = bytes.indexOf(open);
  bytes.remove(start, bytes.indexOf(close, start) + close.size() - start);
  return bytes;
}

// What every reader but the window makes of the folder as it stands: the bank
// files or the compile's refusal, the GSD or GSDML text or its refusal, and
// the byte budget.
QByteArray Readings(int type, const Temp_Dir& dir) {
  QByteArray out;
  QDir(dir.Path()).mkpath(QStringLiteral("bin"));
  try {
    Compile_And_Save_Bank_Files(type, dir.Path());
    out += "images: " + (dir.Read("bin/bank.bin") + dir.Read("bin/bank1.bin") + dir.Read("bin/bank2.bin")).toHex();
  } catch (const std::exception& e) {
    out += QByteArray("compile refused: ") + e.what();
  }
  try {
    if (type == 3)
      if (const std::optional<GSD_Modules> modules = Read_GSD_Modules(Path_ParGen_XML, dir.Path()))
        out += "\ngsd: " + GSD_Text(*modules);
    if (type == 5) out += "\ngsdml: " + GSDML_Text(Read_GSDML_Parameters(Path_ParGen_XML));
  } catch (const std::exception& e) {
    out += QByteArray("\ndescription refused: ") + e.what();
  }
  const Byte_Budget budget = Read_Byte_Budget(Path_ParGen_XML, type);
  out += QStringLiteral("\nbudget: %1 %2 %3 %4 %5")
             .arg(budget.Num_Byte_Par_Gen)
             .arg(budget.Working_Mode)
             .arg(budget.Auto_Calc_Num_Byte)
             .arg(budget.Transmit_Area)
             .arg(budget.Wired_Port)
             .toUtf8();
  return out;
}

// The files each device type is tried on: the defaults, and every check box
// and gate on (the wired M-Bus present, PROFIBUS outputs and one module per
// variable, the CANopen network start).
std::vector<QByteArray> Bases(int type) {
  Par_Gen_Settings open;
  open.Eth_EN_GAT = open.PROFINET_EN_GAT = open.CAN_NET_OPE = open.CAN_SET_OPE = true;
  open.Enable_TX = open.PROFI_GSD = true;
  open.Sel_Dev_MBus_Present = 1;
  open.Hardware_Type = 0;
  open.PROFI_NB_OUT = QStringLiteral("16");
  open.Meter_NS_Error_Code = QStringLiteral("0xEE");
  return {Par_Gen_Text(Par_Gen_Settings{}, type), Par_Gen_Text(open, type)};
}

}  // namespace

class ParGenMissingElementTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { Load_Default_Texts(); }

  // The fallbacks' table holds the elements the writer of each type writes.
  void Every_Written_Element_Has_Its_Fallback() {
    for (int type = 1; type <= 6; ++type) {
      QStringList table;
      for (const par_gen_rules::Element_Fallback* element : par_gen_rules::Elements_Of(type))
        table << QString::fromLatin1(element->name.data(), qsizetype(element->name.size()));
      QStringList written = Elements(type);
      written.sort();
      table.sort();
      QCOMPARE(table, written);
    }
  }

  void Missing_Element_Is_Named_And_Read_Alike() {
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    Path_M_Bus_XML = dir.File("M_Bus.xml");
    Active_Conf_Dir = dir.Path();
    QFile network(Test_Data(QStringLiteral("par_gen_window/m_bus_one_node.xml")));
    QVERIFY(network.open(QIODevice::ReadOnly));
    dir.Write("M_Bus.xml", network.readAll());
    QStringList faults;
    for (int type = 1; type <= 6; ++type) {
      Override_Device_Type(type);
      TFParGen window;
      for (const QByteArray& base : Bases(type))
        for (const QString& name : Elements(type)) {
          const QString row = QStringLiteral("type %1 without \"%2\"").arg(type).arg(name);
          const QByteArray bytes = Without(base, name);
          dir.Write("ParGen.xml", bytes);
          const QByteArray before = Readings(type, dir);
          const bool compile_needs = par_gen_rules::Compile_Needs(name, type);
          if (before.startsWith("compile refused") != compile_needs)
            faults << row + QStringLiteral(": the compile gave \"%1\"").arg(QString::fromUtf8(before.left(80)));

          dialogs::Scripted_Scope script;
          window.show();
          const size_t at_opening = script->messages.size();
          QString opening;
          for (size_t m = 0; m < at_opening; ++m) opening += script->messages[m].text + QLatin1Char('\n');
          const QString line =
              QStringLiteral("%1: \"%2\"").arg(Par_Gen_Field_Name(name, type), par_gen_rules::Fallback_Text(name));
          if (!opening.contains(line))
            faults << row + QStringLiteral(": the opening did not name it with its value (%1)").arg(opening.left(200));
          else if (compile_needs != opening.section(line, 1).section(QLatin1Char('\n'), 0, 0).contains("compile"))
            faults << row + QStringLiteral(": the opening did not tell whether the compile takes the file");

          window.Btn_OK->Click();
          bool asked = false;
          for (size_t m = at_opening; m < script->messages.size(); ++m)
            asked = asked || script->messages[m].kind == dialogs::Kind::Confirmation;
          if (!asked || dir.Read("ParGen.xml") != bytes)
            faults << row + QStringLiteral(": OK wrote the file without asking");
          script->message_answers.push_back(dialogs::Yes);
          window.Btn_OK->Click();
          if (window.isVisible()) {
            faults << row + QStringLiteral(": OK answered Yes did not save");
            window.hide();
            continue;
          }
          const QByteArray after = Readings(type, dir);
          if (compile_needs) {
            if (after.startsWith("compile refused"))
              faults << row + QStringLiteral(": still refused after OK: %1").arg(QString::fromUtf8(after.left(120)));
            // The description writers and the budget read the element as the window showed it.
            if (before.mid(before.indexOf('\n')) != after.mid(after.indexOf('\n')))
              faults << row + QStringLiteral(": the description files or the budget changed with OK");
          } else if (before != after) {
            const qsizetype at =
                std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first - before.begin();
            faults << row + QStringLiteral(": OK changed what the file gives: \"%1\" became \"%2\"")
                                .arg(QString::fromUtf8(before.mid(std::max<qsizetype>(0, at - 20), 60)),
                                     QString::fromUtf8(after.mid(std::max<qsizetype>(0, at - 20), 60)));
          }
        }
      Override_Device_Type(0);
    }
    // Every fault on a line of its own: the failure message is cut short.
    for (const QString& fault : faults) qInfo("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  // Files of another device type: each element this type lacks is named, and
  // those the compile needs are said to keep the image from being compiled.
  void File_Of_Another_Type_Names_What_It_Lacks_data() {
    QTest::addColumn<int>("written_as");
    QTest::addColumn<int>("opened_as");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("type 5 file opened as type 6")
        << 5 << 6 << QStringList{"Eth_IP1", "Eth_IP2",  "Eth_IP3",  "Eth_IP4",  "Eth_SM1",  "Eth_SM2",   "Eth_SM3",
                                 "Eth_SM4", "Eth_GAT1", "Eth_GAT2", "Eth_GAT3", "Eth_GAT4", "Eth_EN_GAT"};
    QTest::newRow("type 6 file opened as type 3") << 6 << 3 << QStringList{"PROFI_ID", "PROFI_NB_IN", "PROFI_GSD"};
  }

  void File_Of_Another_Type_Names_What_It_Lacks() {
    QFETCH(int, written_as);
    QFETCH(int, opened_as);
    QFETCH(QStringList, refused);
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    Path_M_Bus_XML = dir.File("M_Bus.xml");
    Active_Conf_Dir = dir.Path();
    const QByteArray bytes = Par_Gen_Text(Par_Gen_Settings{}, written_as);
    dir.Write("ParGen.xml", bytes);
    QDir(dir.Path()).mkpath(QStringLiteral("bin"));
    try {
      Compile_And_Save_Bank_Files(opened_as, dir.Path());
      QFAIL("the compile took the file");
    } catch (const std::exception& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("\"%1\" is missing").arg(refused.front())),
               e.what());
    }
    Override_Device_Type(opened_as);
    dialogs::Scripted_Scope script;
    TFParGen window;
    window.show();
    QCOMPARE(script->messages.size(), size_t(1));
    const QString opening = script->messages[0].text;
    for (const QString& name : Elements(opened_as)) {
      const bool missing = !bytes.contains(("<" + name + ">").toUtf8());
      const QString line =
          QStringLiteral("%1: \"%2\"").arg(Par_Gen_Field_Name(name, opened_as), par_gen_rules::Fallback_Text(name));
      QVERIFY2(opening.contains(line) == missing, qPrintable(name + QLatin1Char('\n') + opening));
      if (missing)
        QCOMPARE(opening.section(line, 1).section(QLatin1Char('\n'), 0, 0).contains("compile"), refused.contains(name));
    }
    window.Btn_OK->Click();
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Confirmation);
    QCOMPARE(dir.Read("ParGen.xml"), bytes);
    Override_Device_Type(0);
  }

  // Pictures of the screen at the opening's message and OK's question, for a
  // type-5 file opened as type 6.
  void Screenshots() {
    const QString folder = qEnvironmentVariable("KELVRA_SCREENSHOTS");
    if (folder.isEmpty()) QSKIP("set KELVRA_SCREENSHOTS to a folder (under xvfb-run) to save pictures of the boxes");
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    Path_M_Bus_XML = dir.File("M_Bus.xml");
    const QByteArray bytes = Par_Gen_Text(Par_Gen_Settings{}, 5);
    dir.Write("ParGen.xml", bytes);
    Override_Device_Type(6);
    TFParGen window;
    int shots = 0;
    QTimer boxes;
    connect(&boxes, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr || box == &window) return;
      box->grab().save(QStringLiteral("%1/par_gen_missing_%2.png").arg(folder).arg(++shots));
      box->close();
    });
    boxes.start(500);
    window.show();
    window.grab().save(QStringLiteral("%1/par_gen_missing_window.png").arg(folder));
    window.Btn_OK->Click();
    QCOMPARE(shots, 2);
    QCOMPARE(dir.Read("ParGen.xml"), bytes);
    Override_Device_Type(0);
  }
};

QTEST_MAIN(ParGenMissingElementTest)
#include "par_gen_missing_element_test.moc"
