/*
 * Drives the main window's EDS, GSD and GSDML export steps and compares the files and dialogs that
 * result. Each test opens a Shell_Globals_Scope, then Start builds the program for one device
 * type, the input XML is written to the Path_ globals, and a button click or direct call runs the
 * step. All but the last test also hold a dialogs::Scripted_Scope, which takes queued answers and
 * records the file requests and messages; the last one lets real dialogs open and answers them
 * from timers. The program is destroyed before the scopes it was started under, both at the
 * explicit reset and on an early return.
 */
#include "outputs/descriptions/description_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/program.h"
#include "controls/zb_button.h"
#include "outputs/descriptions/profinet_file_name.h"
#include "platform/dialogs.h"
#include "shell/core/globals.h"
#include "shell/shell_fixture.h"
#include "shell/ui/main_window.h"

// The description-file steps of the main window, from the button to the file
// in the configuration folder, through the writers program start wired in.
class DescriptionStepsTest : public QObject {
  Q_OBJECT

  // A started program of the device type with the configuration "Plant" active.
  std::unique_ptr<Program> Start(Shell_Globals_Scope& scope, int device_type) {
    // The type is set before the Program is constructed. The tests pair 3 with the GSD button, 5
    // with the GSDML step and 6 with the EDS button.
    Override_Device_Type(device_type);
    auto program = std::make_unique<Program>();
    // QVERIFY leaves its function with a plain return, which does not compile in a function
    // returning a pointer, hence the void lambda. A failure is recorded, but Start carries on.
    [&] { QVERIFY(scope.Activate_Configuration("Plant")); }();
    program->Main_Window().Set_Files();
    return program;
  }

  // A failed open ends only this helper; the calling test records the failure and goes on. The
  // file is closed on return, so the step that follows reads the complete bytes.
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A file that cannot be opened reads as empty, so a missing file fails the startsWith and
  // contains checks without a separate existence check.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // What the real dialogs asked while a step ran: the save dialog is given
  // `name` and accepted, each question box that follows is recorded and
  // answered with `answer`. Whatever is still open after ten seconds is closed.
  struct Real_Dialogs {
    bool file_dialog_seen = false;
    QStringList questions;
    // Destroying the struct stops both timers and drops their connections, so the reference to it
    // held by the watch handler cannot outlive it.
    QTimer watch;
    QTimer give_up;
  };
  // Has to be called before the click: the step blocks inside the modal dialog, and the timers
  // fire from that dialog's own event loop.
  static void Answer_Real_Dialogs(Real_Dialogs& seen, const QString& name, QMessageBox::StandardButton answer) {
    QObject::connect(&seen.watch, &QTimer::timeout, [&seen, name, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      // The question box is looked for first because, once open over the file dialog, it is the
      // active modal widget. If it lacks the wanted button it stays open and is recorded again at
      // each tick, so the comparison of the questions fails.
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.questions << box->text();
        if (QAbstractButton* button = box->button(answer)) button->click();
        return;
      }
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      // The file dialog may still be the active one at later ticks; the flag keeps it from being
      // accepted twice.
      if (dialog == nullptr || seen.file_dialog_seen) return;
      seen.file_dialog_seen = true;
      dialog->selectFile(name);
      // Accepting may open the dialog's own question, answered in a later round.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    // The timer repeats, so nested dialogs are closed one per round, the innermost first.
    QObject::connect(&seen.give_up, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    seen.watch.start(5);
    seen.give_up.start(10000);
  }

  // The rows are identical and Receive_PDO stays empty, so the number of transmit rows is the only
  // thing that varies between callers.
  static QByteArray Pdo_Rows(int transmit_rows) {
    QByteArray rows;
    for (int i = 0; i < transmit_rows; ++i) rows += "<row COB-ID=\"0x181\" Dimension=\"2\"/>";
    return "<DeviceNet_Master_to_PDO><Receive_PDO/><Transmit_PDO>" + rows + "</Transmit_PDO></DeviceNet_Master_to_PDO>";
  }

 private Q_SLOTS:
  void Eds_Step_Writes_The_Chosen_File() {
    Shell_Globals_Scope scope;
    dialogs::Scripted_Scope script;
    auto program = Start(scope, 6);
    TFOrvantoreFirmWare& main_window = program->Main_Window();
    Write(Path_PDO_XML, Pdo_Rows(1));
    // The answer has no extension; the file is expected as Gateway.eds.
    script->file_answers.push_back(Active_Conf_Dir + "/Gateway");
    main_window.Btn_Click(main_window.Btn_CANopen_EDS);
    QCOMPARE(script->file_requests.size(), size_t(1));
    QCOMPARE(script->file_requests[0].folder, Active_Conf_Dir);
    QCOMPARE(script->messages.size(), size_t(0));
    const QByteArray eds = Read(Active_Conf_Dir + "/Gateway.eds");
    // The FileName entry inside the EDS does not follow the name chosen in the dialog.
    QVERIFY(eds.startsWith("[FileInfo]\r\nFileName=MBus_CANopen.eds\r\n"));
    QVERIFY(eds.contains("NrOfTXPDO=1\r\n"));
    // The row's Dimension of 2 gives two mapping entries of one byte each. In 0x70500208 the upper
    // half is index 0x7050, the next byte is sub-index 2 and the last byte is the length, 8 bits.
    QVERIFY(
        eds.contains("[1A00sub2]\r\nParameterName=Mapping Entry 2\r\nObjectType=0x07\r\nDataType=0x0007\r\n"
                     "AccessType=ro\r\nDefaultValue=0x70500208\r\n"));
    program.reset();
  }

  void Eds_Step_Refusal_Reaches_The_Error_Box() {
    Shell_Globals_Scope scope;
    dialogs::Scripted_Scope script;
    auto program = Start(scope, 6);
    TFOrvantoreFirmWare& main_window = program->Main_Window();
    Write(Path_PDO_XML, Pdo_Rows(31));
    script->file_answers.push_back(Active_Conf_Dir + "/Gateway.eds");
    // As a click does: through the handler boundary that shows errors.
    main_window.Btn_CANopen_EDS->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY2(script->messages[0].text.contains("Transmit_PDO row 31"), qPrintable(script->messages[0].text));
    // The refusal must leave no partial file behind.
    QVERIFY(!QFile::exists(Active_Conf_Dir + "/Gateway.eds"));
    program.reset();
  }

  void Gsd_Step_Writes_The_File() {
    Shell_Globals_Scope scope;
    dialogs::Scripted_Scope script;
    auto program = Start(scope, 3);
    TFOrvantoreFirmWare& main_window = program->Main_Window();
    Write(Path_ParGen_XML, "<Par_Gen><PROFI_NB_IN>244</PROFI_NB_IN></Par_Gen>");
    script->file_answers.push_back(Active_Conf_Dir + "/Device.GSD");
    main_window.Btn_PROFIBUS_GSD->Click();
    QCOMPARE(script->messages.size(), size_t(0));
    QVERIFY(Read(Active_Conf_Dir + "/Device.GSD").contains("Slot(4) = \"Slot 4\" 4 4\r\n"));
    program.reset();
  }

  void Profinet_Step_Names_The_File_In_The_Chosen_Folder() {
    Shell_Globals_Scope scope;
    dialogs::Scripted_Scope script;
    auto program = Start(scope, 5);
    TFOrvantoreFirmWare& main_window = program->Main_Window();
    Write(Path_ParGen_XML, "<Par_Gen><PROFINET_NB_OUT>32</PROFINET_NB_OUT></Par_Gen>");
    // A new folder apart from the configuration folder, so the listing below holds nothing but
    // what the step wrote.
    const QString folder = scope.Temp().File("export");
    QVERIFY(QDir().mkpath(folder));
    script->file_answers.push_back(folder + "/whatever.xml");
    bool shown = false;
    // Queued before the click because the click does not return while the name dialog is open. A
    // failed QVERIFY in here leaves only the lambda, so the test body checks the flag as well.
    QTimer::singleShot(0, [&shown] {
      auto* dialog = qobject_cast<TFProfinetFileName*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      shown = true;
      dialog->E_XML_User->setText("abc");
      dialog->Btn_OK->Click();
    });
    main_window.Btn_PROFINET_XML->Click();
    QVERIFY(shown);
    QCOMPARE(script->messages.size(), size_t(0));
    const QString name = "GSDML-V2.31-Kelvra-HD58276_abc-" + QDate::currentDate().toString("yyyyMMdd") + ".xml";
    // Comparing the whole listing also proves that whatever.xml was not created: the save dialog's
    // answer supplies the folder only.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{name});
    QVERIFY(Read(folder + "/" + name)
                .contains("<DataItem DataType=\"OctetString\" Length=\"32\" TextId=\"IDT_Input_1\"/>"));
    program.reset();
  }
  // The GSD, GSDML and EDS steps ask their own question about the file they
  // write, so their save dialogs ask none.
  void Save_Requests_Carry_The_Dialog_Question_Setting() {
    const struct {
      int device_type;
      bool confirm_overwrite;
    } rows[] = {{3, false}, {5, false}, {6, false}};
    for (const auto& row : rows) {
      // Scopes and program are built anew for each row, so the single recorded request belongs to
      // that row.
      Shell_Globals_Scope scope;
      dialogs::Scripted_Scope script;
      auto program = Start(scope, row.device_type);
      TFOrvantoreFirmWare& main_window = program->Main_Window();
      Write(Path_ParGen_XML, "<Par_Gen/>");
      if (row.device_type == 3) main_window.Btn_PROFIBUS_GSD->Click();
      // Called directly because the PROFINET button first opens the modal name dialog, which would
      // need an answer of its own.
      if (row.device_type == 5) Save_GSDML_File(&main_window, QStringLiteral("GSDML-x.xml"));
      if (row.device_type == 6) main_window.Btn_CANopen_EDS->Click();
      QCOMPARE(script->file_requests.size(), size_t(1));
      QCOMPARE(script->file_requests[0].confirm_overwrite, row.confirm_overwrite);
      program.reset();
    }
  }

  // Plant.gsd present: picking it, or "Plant", asks text 1300 once; No keeps
  // the file byte for byte, Yes rewrites it.
  void Gsd_Step_Asks_Once_Before_Replacing() {
    Shell_Globals_Scope scope;
    dialogs::Scripted_Scope script;
    auto program = Start(scope, 3);
    TFOrvantoreFirmWare& main_window = program->Main_Window();
    Write(Path_ParGen_XML, "<Par_Gen><PROFI_NB_IN>244</PROFI_NB_IN></Par_Gen>");
    const QString plant = Active_Conf_Dir + "/Plant.gsd";
    Write(plant, "old file\r\n");
    const struct {
      const char* chosen;
      int answer;
      // The Yes row must stay last: it replaces the old bytes that the No rows are compared with.
      bool rewritten;
    } rows[] = {{"Plant.gsd", dialogs::No, false}, {"Plant", dialogs::No, false}, {"Plant", dialogs::Yes, true}};
    for (const auto& row : rows) {
      script->messages.clear();
      script->file_answers.push_back(Active_Conf_Dir + "/" + row.chosen);
      script->message_answers.push_back(row.answer);
      main_window.Btn_PROFIBUS_GSD->Click();
      QCOMPARE(script->messages.size(), size_t(1));
      QCOMPARE(script->messages[0].kind, dialogs::Kind::Confirmation);
      QCOMPARE(script->messages[0].text, Lang(1300));
      QCOMPARE(Read(plant) != "old file\r\n", row.rewritten);
    }
    // The loop shows only that the bytes changed; this shows that a real GSD replaced them.
    QVERIFY(Read(plant).contains("Slot(4) = \"Slot 4\" 4 4\r\n"));
    // The name filter ignores case, so a second file such as Plant.GSD would be listed too.
    QCOMPARE(QDir(Active_Conf_Dir).entryList({"*.gsd"}, QDir::Files), QStringList{"Plant.gsd"});
    program.reset();
  }

  // The composed GSDML name present in the chosen folder: text 1511 once, No keeps it.
  void Gsdml_Step_Asks_Once_Before_Replacing() {
    Shell_Globals_Scope scope;
    dialogs::Scripted_Scope script;
    auto program = Start(scope, 5);
    Write(Path_ParGen_XML, "<Par_Gen><PROFINET_NB_OUT>32</PROFINET_NB_OUT></Par_Gen>");
    // The name is passed in complete, so its date is fixed and does not depend on the day of the
    // run.
    const QString name = QStringLiteral("GSDML-V2.31-Kelvra-HD58276_abc-20260101.xml");
    Write(Active_Conf_Dir + "/" + name, "<old/>");
    for (int answer : {dialogs::No, dialogs::Yes}) {
      script->messages.clear();
      script->file_answers.push_back(Active_Conf_Dir + "/other.xml");
      script->message_answers.push_back(answer);
      Save_GSDML_File(&program->Main_Window(), name);
      QCOMPARE(script->messages.size(), size_t(1));
      QCOMPARE(script->messages[0].kind, dialogs::Kind::Confirmation);
      QCOMPARE(script->messages[0].text, Lang(1511));
      // Checks both directions: after No the old bytes must remain, after Yes they must be gone.
      // No therefore has to come first.
      QCOMPARE(Read(Active_Conf_Dir + "/" + name) == "<old/>", answer == dialogs::No);
    }
    QVERIFY(!QFile::exists(Active_Conf_Dir + "/other.xml"));
    program.reset();
  }

  // With the real file dialog: picking an existing .gsd brings one question,
  // the step's own, and the file is written after Yes.
  void Real_Dialog_Asks_One_Question_For_An_Existing_Gsd() {
    Shell_Globals_Scope scope;
    auto program = Start(scope, 3);
    TFOrvantoreFirmWare& main_window = program->Main_Window();
    main_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_window));
    Write(Path_ParGen_XML, "<Par_Gen><PROFI_NB_IN>244</PROFI_NB_IN></Par_Gen>");
    Write(Active_Conf_Dir + "/Plant.gsd", "old");
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      // A new struct for each pass clears the flag and the recorded questions and stops the
      // previous pass's timers.
      Real_Dialogs seen;
      Answer_Real_Dialogs(seen, QStringLiteral("Plant.gsd"), answer);
      main_window.Btn_PROFIBUS_GSD->Click();
      QVERIFY(seen.file_dialog_seen);
      // An overwrite question from the file dialog itself would be recorded as a second entry and
      // fail this comparison.
      QCOMPARE(seen.questions, QStringList{Lang(1300)});
      QCOMPARE(Read(Active_Conf_Dir + "/Plant.gsd") == "old", answer == QMessageBox::No);
    }
    program.reset();
  }
};

// Supplies main with a QApplication. The moc file is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(DescriptionStepsTest)
#include "description_steps_test.moc"
