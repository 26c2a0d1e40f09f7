// The "Set Communication" window opened on a ParGen.xml whose value of one
// element it cannot show as it is, then OK pressed untouched: every element
// of every device type, each with values past its list, its range or its
// field, texts that are no number, empty, blank-padded or spelt otherwise.
// The file keeps that value as it holds it, or the window named the element
// at opening and OK asked before replacing it (answered No, the default).
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "editors/files/par_gen_field_names.h"
#include "editors/files/par_gen_settings.h"
#include "editors/par_gen/par_gen_window.h"
#include "platform/dialogs.h"
#include "platform/xml_document.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

namespace {

// The element names of a file of `type` as its writer puts them, without the
// fixed ports, which the window does not read.
QStringList Read_Elements(int type) {
  Xml_Document doc;
  doc.Load_Text(Par_Gen_Text(Par_Gen_Settings{}, type));
  QStringList names;
  for (int i = 0; i < doc.Root().Child_Count(); ++i) {
    const QString name = doc.Root().Child_At(i).Name();
    if (name != QLatin1String("Eth_PORT") && name != QLatin1String("PROFINET_PORT")) names << name;
  }
  return names;
}

// `bytes` with the text of `name` replaced.
QByteArray With_Value(QByteArray bytes, const QString& name, const QString& value) {
  const QByteArray open = "<" + name.toUtf8() + ">", close = "</" + name.toUtf8() + ">";
  const qsizetype start = bytes.indexOf(open) + open.size();
  bytes.replace(start, bytes.indexOf(close, start) - start, value.toUtf8());
  return bytes;
}

// The texts of every element `name`, in file order; one holding more than a
// text as "(more than a text)".
QStringList Values_In(const QByteArray& bytes, const QString& name) {
  Xml_Document doc;
  doc.Load_Text(bytes);
  QStringList values;
  for (Xml_Node child = doc.Root().First_Child(); !child.Is_Null(); child = child.Next_Sibling())
    if (child.Is_Element() && child.Name() == name) values << child.Single_Text().value_or("(more than a text)");
  return values;
}

// Element contents that no field, list or box shows as the file holds them,
// or that the window's own checks refuse.
const QStringList& Odd_Values() {
  static const QStringList values = {
      QStringLiteral("-1"),
      QStringLiteral("1"),
      QStringLiteral("2"),
      QStringLiteral("9"),
      QStringLiteral("300"),
      QStringLiteral("4294967296"),
      QStringLiteral("abc"),
      QString(),
      QStringLiteral(" 1"),
      QStringLiteral("1 "),
      QStringLiteral("0x1"),
      QStringLiteral("01"),
      QStringLiteral("+1"),
      QStringLiteral("1\t2"),
      QStringLiteral("devicename123456"),
      QString(40000, QLatin1Char('7')),
      // Written as they stand: an element holding more than a text (and, for
      // each element, a second element of its name).
      QStringLiteral("1<!--c-->2"),
      QStringLiteral("<b>1</b>"),
  };
  return values;
}

// The ParGen.xml that each device type is tried on: the defaults (the check
// boxes off, so the fields they gate go untested), single slave, and every
// gate open.
std::vector<QByteArray> Bases(int type) {
  Par_Gen_Settings single_slave;
  single_slave.Working_mode = 1;
  std::vector<QByteArray> bases = {Par_Gen_Text(Par_Gen_Settings{}, type), Par_Gen_Text(single_slave, type)};
  Par_Gen_Settings open;
  open.Eth_EN_GAT = open.PROFINET_EN_GAT = open.CAN_NET_OPE = open.CANopen_Enable_Sync = true;
  open.Enable_TX = open.PROFI_GSD = open.CAN_SET_OPE = true;
  open.Sel_Dev_MBus_Present = 1;
  open.Hardware_Type = 0;
  bases.push_back(Par_Gen_Text(open, type));
  return bases;
}

}  // namespace

class ParGenUntouchedOkTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { Load_Default_Texts(); }

  void Ok_Never_Changes_A_Value_In_Silence() {
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    Path_M_Bus_XML = dir.File("M_Bus.xml");
    Active_Conf_Dir = dir.Path();
    QStringList faults;
    for (int type = 1; type <= 6; ++type) {
      Override_Device_Type(type);
      TFParGen window;
      for (const QByteArray& base : Bases(type))
        for (const QString& name : Read_Elements(type))
          for (const QString& value : Odd_Values() + QStringList{QStringLiteral("1</%1><%1>2").arg(name)}) {
            const QByteArray bytes = With_Value(base, name, value);
            const QStringList held = Values_In(bytes, name);
            dir.Write("ParGen.xml", bytes);
            dialogs::Scripted_Scope script;
            window.show();
            const size_t at_opening = script->messages.size();
            bool named = false;
            for (size_t m = 0; m < at_opening; ++m)
              named = named || script->messages[m].text.contains(Par_Gen_Field_Name(name, type));
            window.Btn_OK->Click();
            bool asked = false;
            for (size_t m = at_opening; m < script->messages.size(); ++m)
              asked = asked || script->messages[m].kind == dialogs::Kind::Confirmation;
            const QStringList kept = Values_In(dir.Read("ParGen.xml"), name);
            const QString row = QStringLiteral("type %1, %2 \"%3\"").arg(type).arg(name, value.left(20));
            if (kept != held)
              faults
                  << row + QStringLiteral(": saved as \"%1\" without a word").arg(kept.join(QLatin1Char('|')).left(20));
            else if (asked && !named)
              faults << row + QStringLiteral(": OK asked, but the opening named it not");
            window.hide();
          }
      Override_Device_Type(0);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  // The opening's message says what the list shows in place of the file's text.
  void Messages_Say_What_Is_Shown() {
    const struct {
      int type;
      const char* element;
      const char* value;
      const char* said;
    } rows[] = {
        {3, "Hardware_Type", "abc",
         "Select Device, \"Select Device\" is \"abc\", which is no entry of its list (0 to 2); the list shows its "
         "entry 0"},
        {3, "Hardware_Type", "9", "the list shows its entry 2"},
        {6, "Meter_Par", "-1", "the list shows its entry 1"},
        {1, "DN_BAUD", " 2",
         "DeviceNet Slave, \"Baudrate\" is \" 2\", which the list shows as its entry 2; saving writes it as \"2\""},
        {6, "CAN_ID_DEV", "5</CAN_ID_DEV><CAN_ID_DEV>6", "CANopen, \"ID Device\" occurs 2 times"},
        {6, "CAN_DELAY", "1<!--c-->2",
         "CANopen, \"Network Start at Start-up. Delay (s)\" delay holds more than a text"},
    };
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    for (const auto& row : rows) {
      Override_Device_Type(row.type);
      dir.Write("ParGen.xml", With_Value(Par_Gen_Text(Par_Gen_Settings{}, row.type), QLatin1String(row.element),
                                         QString::fromUtf8(row.value)));
      dialogs::Scripted_Scope script;
      TFParGen window;
      window.show();
      QCOMPARE(script->messages.size(), size_t(1));
      QVERIFY2(script->messages[0].text.contains(QString::fromUtf8(row.said)), qPrintable(script->messages[0].text));
    }
    Override_Device_Type(0);
  }

  // Pictures of the screen at each box the window shows over a file it
  // names: the opening's message and OK's question.
  void Screenshots() {
    const QString folder = qEnvironmentVariable("KELVRA_SCREENSHOTS");
    if (folder.isEmpty()) QSKIP("set KELVRA_SCREENSHOTS to a folder (under xvfb-run) to save pictures of the boxes");
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    Path_M_Bus_XML = dir.File("M_Bus.xml");
    Override_Device_Type(5);
    Par_Gen_Settings single_slave;
    single_slave.Working_mode = 1;
    single_slave.PROFINET_AUTO_CALC_BYTE = true;
    QByteArray bytes = With_Value(Par_Gen_Text(single_slave, 5), QStringLiteral("wMBus_Mode"), QStringLiteral(" 1"));
    bytes = With_Value(bytes, QStringLiteral("PROFINET_GAT1"), QString(40000, QLatin1Char('7')));
    dir.Write("ParGen.xml", bytes);
    TFParGen window;
    int shots = 0;
    QTimer boxes;
    connect(&boxes, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr || box == &window) return;
      box->screen()->grabWindow(0).save(QStringLiteral("%1/par_gen_named_%2.png").arg(folder).arg(++shots));
      box->close();
    });
    boxes.start(500);
    window.show();
    window.Btn_OK->Click();
    QCOMPARE(shots, 2);
    QCOMPARE(dir.Read("ParGen.xml"), bytes);
    Override_Device_Type(0);
  }
};

QTEST_MAIN(ParGenUntouchedOkTest)
#include "par_gen_untouched_ok_test.moc"
