/*
 * Drives the program's main window as a user would and checks what it shows, which dialogs come
 * up, which steps it hands on and what it writes to Orvanto.xml. A test puts files into a
 * temporary program folder and calls Start, which sets the device type, builds the Program and
 * puts logging functions in place of its steps. Files that the start reads have to exist before
 * that call. Message boxes and file choices are answered by a scripted provider, while New and
 * Open are real modal dialogs, handled by a callback queued before the click. The active
 * configuration, paths, language and options are globals, so the program is destroyed before they
 * are reset.
 */
#include "shell/ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "app/program.h"
#include "controls/zb_button.h"
#include "platform/dialogs.h"
#include "platform/guarded_application.h"
#include "platform/input_fence.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "shell/logic/config_folders.h"
#include "shell/shell_fixture.h"
#include "shell/ui/new_project.h"
#include "shell/ui/open_conf.h"
#include "support/box_walker.h"
#include "support/window_input.h"

namespace {

// The refusal of a configuration step clicked while no configuration is active.
const QString kNot_Valid = QStringLiteral("Error! Project not Valid");

// Runs `answer` on the next modal window that opens.
void On_Next_Modal(std::function<void(QWidget*)> answer) {
  // A modal dialog blocks the click that opens it, so the answer is queued first and the zero
  // timer fires inside the dialog's own event loop. Queue it directly before the click: if events
  // were processed in between, it would run with no modal window up and fail. The answer has to
  // close the dialog, or the click does not return. A failed QVERIFY in here leaves only the
  // callback, not the test.
  QTimer::singleShot(0, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    QVERIFY(modal);
    answer(modal);
  });
}

// Counts every step the main window hands to another subsystem.
struct Step_Log {
  // The steps in the order they were called; the EDS and scan entries carry arguments in their
  // text.
  QStringList calls;
  // Stays -1 until the update window is asked for; the tests expect 0 or 1 afterwards.
  int boot_form_type = -1;
  // Kept apart from the entry in `calls`, so the expected texts need no temporary path.
  QString scan_file;
  // The result of the logged options step. The test of an accepted options window puts in its own
  // function instead of setting this.
  bool options_ok = false;

  // The functions keep a pointer to this log, so it has to stay at its address for as long as the
  // window can call them. check_version and download_page are not replaced here; the timer test
  // sets them itself.
  void Install(Program_Windows& w) {
    // Only the pointer to the name is captured, which holds because the names passed are string
    // literals and live as long as the program.
    auto note = [this](const char* name) { return [this, name] { calls << name; }; };
    w.show_par_gen = note("par_gen");
    w.show_meter_bus = note("meter_bus");
    w.create_gsd_file = note("gsd");
    w.profinet_xml = note("gsdml");
    w.show_sdo_server = note("sdo_server");
    w.show_sdo_client = note("sdo_client");
    w.show_pdo = note("pdo");
    w.write_eds_file = [this](const QString& file) { calls << "eds " + file; };
    w.compile_and_save_images = [this](Xml_Document&) { calls << "compile"; };
    w.show_boot = [this](int form_type) {
      calls << "boot";
      boot_form_type = form_type;
    };
    w.show_scan_decode = [this](int code, const QString& file, int form_type) {
      // The code comes first and the form type second: "scan 19 0" is code 19 with form type 0.
      calls << QStringLiteral("scan %1 %2").arg(code).arg(form_type);
      scan_file = file;
    };
    w.show_about = note("about");
    w.show_options = [this] {
      calls << "options";
      return options_ok;
    };
  }
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Shell_Globals_Scope> scope;
  // Declared after `scope`, so that even without cleanup() the reverse order of destruction takes
  // the program down before the globals and the temporary folder.
  std::unique_ptr<Program> program;
  Step_Log log;

  TFOrvantoreFirmWare& Main() { return program->Main_Window(); }
  // The type is set first because the window is laid out for it during construction. The log is
  // emptied and installed once the window exists, so nothing called during construction is in it.
  // A test that expects a message from the start itself needs its Scripted_Scope before this call.
  void Start(int device_type) {
    Override_Device_Type(device_type);
    program = std::make_unique<Program>();
    log = Step_Log();
    log.Install(Main().Windows());
  }
  // Gives the file as it is at this moment, so a test calls it after something has written it:
  // closing the window or accepting the options.
  QString Settings() const { return QString::fromUtf8(scope->Temp().Read("Orvanto.xml")); }
  // QVERIFY in a helper returns from the helper only: a folder that cannot be made is recorded as
  // a failure, but the test that called it goes on.
  void Make_Project(const QString& name) { QVERIFY(QDir().mkpath(scope->Temp().File("PROJECTS/" + name + "/bin"))); }

 private Q_SLOTS:
  // Qt Test calls init() and cleanup() around each data row as well, so every row gets a fresh
  // folder and fresh globals.
  void init() { scope = std::make_unique<Shell_Globals_Scope>(); }
  void cleanup() {
    // The program goes first, while the folder and globals its windows work with are still there.
    program.reset();
    scope.reset();
  }

  void layoutPerDeviceType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("create_bin_top");
    QTest::addColumn<int>("labels");
    QTest::addColumn<QString>("own_steps");
    // Each step of a device type's own adds one row of 44 pixels above Create. Type 3 has one: the
    // height goes from 396 to 440, Create from 244 to 288 and the labels from 4 to 5. Type 6 has
    // four, which adds 176: 572, 420 and 8 labels.
    QTest::newRow("type 1") << 1 << 396 << 244 << 4 << "";
    QTest::newRow("type 2") << 2 << 396 << 244 << 4 << "";
    QTest::newRow("type 3") << 3 << 440 << 288 << 5 << "Btn_PROFIBUS_GSD";
    QTest::newRow("type 4") << 4 << 396 << 244 << 4 << "";
    QTest::newRow("type 5") << 5 << 440 << 288 << 5 << "Btn_PROFINET_XML";
    QTest::newRow("type 6") << 6 << 572 << 420 << 8
                            << "Btn_SDO_Server_CANopen Btn_SDO_Client_CANopen Btn_PDO_CANopen Btn_CANopen_EDS";
  }
  void layoutPerDeviceType() {
    QFETCH(int, type);
    QFETCH(int, height);
    QFETCH(int, create_bin_top);
    QFETCH(int, labels);
    QFETCH(QString, own_steps);
    Start(type);
    TFOrvantoreFirmWare& w = Main();
    QCOMPARE(w.size(), QSize(694, height));
    QCOMPARE(w.Btn_CreateBin->geometry(), QRect(80, create_bin_top, 170, 36));
    QCOMPARE(w.Shape1->y(), create_bin_top + 51);
    QCOMPARE(w.L_Kelvra->y(), create_bin_top + 16);
    // The labels count from 1 and the array from 0. Hidden labels are checked for their place too;
    // label 8 belongs at 128 + 44 * 7 = 436.
    for (int n = 1; n <= 8; ++n) {
      QCOMPARE(!w.L_Step[n - 1]->isHidden(), n <= labels);
      QCOMPARE(w.L_Step[n - 1]->pos(), QPoint(16, 128 + 44 * (n - 1)));
    }
    QCOMPARE(w.L_Step[labels - 1]->text(), QStringLiteral("Step %1").arg(labels));
    QCOMPARE(w.Btn_ScanDecode->isHidden(), type == 1);
    QCOMPARE(w.Btn_MBus->geometry(), QRect(80, 200, 170, 36));
    // Without SkipEmptyParts an empty cell of the table would give a list with one empty name
    // instead of an empty list.
    const QStringList shown = own_steps.split(' ', Qt::SkipEmptyParts);
    // The buttons are looked up by object name, so the names in the table have to match these
    // exactly; findChild returns null for an unknown name.
    for (const char* name : {"Btn_PROFIBUS_GSD", "Btn_PROFINET_XML", "Btn_SDO_Server_CANopen", "Btn_SDO_Client_CANopen",
                             "Btn_PDO_CANopen", "Btn_CANopen_EDS"})
      QCOMPARE(!w.findChild<TZbButton*>(name)->isHidden(), shown.contains(name));
    if (type == 6) {
      QCOMPARE(w.L_Step[7]->pos(), QPoint(16, 436));
      // One row of 44 above Create, which is at 420 for type 6.
      QCOMPARE(w.Btn_CANopen_EDS->pos(), QPoint(80, 376));
    }
    QCOMPARE(w.windowTitle(), QString::fromLatin1(Device_Model_Table(type).title));
    QCOMPARE(w.L_SW_Code->text(), QString::fromLatin1(Device_Model_Table(type).sw_code));
    QCOMPARE(w.Btn_ScanDecode->Caption(), QStringLiteral("Scan && Decode"));
    // The fixture only names these three folders and does not create them, so finding them shows
    // that the start made them.
    QVERIFY(QFileInfo(scope->Temp().File("PROJECTS")).isDir());
    QVERIFY(QFileInfo(scope->Temp().File("MASTER")).isDir());
    QVERIFY(QFileInfo(scope->Temp().File("LANGUAGE")).isDir());
  }

  void stepsNeedAConfiguration() {
    Start(6);
    dialogs::Scripted_Scope script;
    TFOrvantoreFirmWare& w = Main();
    QCOMPARE(w.L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
    // Btn_Click is called directly, so the steps hidden on type 6, such as the PROFIBUS and
    // PROFINET ones, are checked as well.
    for (TZbButton* button :
         {w.Btn_Prm_Gen, w.Btn_MBus, w.Btn_SDO_Server_CANopen, w.Btn_SDO_Client_CANopen, w.Btn_PDO_CANopen,
          w.Btn_CANopen_EDS, w.Btn_CreateBin, w.Btn_ScanDecode, w.Btn_PROFIBUS_GSD, w.Btn_PROFINET_XML}) {
      script->messages.clear();
      w.Btn_Click(button);
      QCOMPARE(script->messages.size(), size_t(1));
      QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
      QCOMPARE(script->messages[0].text, kNot_Valid);
    }
    QVERIFY(log.calls.isEmpty());
    // The EDS step has to refuse before it asks for a file, not after the user has chosen one.
    QVERIFY(script->file_requests.empty());

    script->messages.clear();
    // From here on come the buttons that work without a configuration: none of them may show the
    // error.
    w.Btn_Click(w.Btn_Info);
    w.Btn_Click(w.Btn_Opz);
    QCOMPARE(log.calls, QStringList({"about", "options"}));
    QVERIFY(script->messages.empty());
    On_Next_Modal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    w.Btn_Click(w.Btn_New);
    On_Next_Modal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    w.Btn_Click(w.Btn_Open);
    QVERIFY(Active_Conf_Dir.isEmpty());
    w.show();
    w.Btn_Click(w.Btn_Close);
    QVERIFY(!w.isVisible());
    // Closing writes the settings even when no configuration was opened. The text checked stops
    // before the closing bracket, so an empty element passes in either of its spellings.
    QVERIFY(Settings().startsWith("<Conf_Settings><lastproj><projectname"));
  }

  void newConfigurationThroughTheDialog() {
    Start(6);
    dialogs::Scripted_Scope script;
    TFOrvantoreFirmWare& w = Main();
    On_Next_Modal([](QWidget* modal) {
      auto* dialog = qobject_cast<TFNew_Project*>(modal);
      QVERIFY(dialog);
      QVERIFY(dialog->E_New_Proj->text().isEmpty());
      // Each refused name shows an error and leaves the dialog open for another try. "../evil"
      // would lead out of PROJECTS into the program folder, which is where the check further down
      // looks for it.
      for (const char* refused : {"", "../evil"}) {
        dialog->E_New_Proj->setText(refused);
        dialog->Btn_OK->Click();
        QVERIFY(dialog->isVisible());
      }
      dialog->E_New_Proj->setText("Demo");
      QTest::keyClick(dialog->E_New_Proj, Qt::Key_Return);  // Enter acts as OK
    });
    w.Btn_Click(w.Btn_New);
    // One message for each of the two refused names and none for "Demo". The two texts differ only
    // in the capital P.
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[0].text, QStringLiteral("Error! Name Project is not valid"));
    QCOMPARE(script->messages[1].text, QStringLiteral("Error! Name project is not valid"));
    QVERIFY(!QFileInfo::exists(scope->Temp().File("evil")));
    QVERIFY(QFileInfo(scope->Temp().File("PROJECTS/Demo/bin")).isDir());
    QCOMPARE(w.L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
    QCOMPARE(w.L_Name_Conf_L2->text(), QStringLiteral("Demo"));
    QVERIFY(Path_PDO_XML.endsWith("/PROJECTS/Demo/PDO_CANopen.xml"));

    script->messages.clear();
    // A name already taken leaves the dialog open, so Cancel has to follow OK; otherwise the click
    // on New would not return.
    On_Next_Modal([](QWidget* modal) {
      auto* dialog = qobject_cast<TFNew_Project*>(modal);
      dialog->E_New_Proj->setText("Demo");
      dialog->Btn_OK->Click();
      dialog->Btn_Cancel->Click();
    });
    w.Btn_Click(w.Btn_New);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text,
             QStringLiteral("Error! Name project is not valid because directory already exists"));

    // A file of the name is named as a file, the name typed and Enter pressed.
    scope->Temp().Write("PROJECTS/Notes.txt", "mine");
    script->messages.clear();
    On_Next_Modal([](QWidget* modal) {
      auto* dialog = qobject_cast<TFNew_Project*>(modal);
      // The file is Notes.txt and the name typed is notes.TXT: the clash has to be found without
      // regard to letter case, even where the file system tells the two apart.
      QTest::keyClicks(dialog->E_New_Proj, "notes.TXT");
      QTest::keyClick(dialog->E_New_Proj, Qt::Key_Return);
      QVERIFY(dialog->isVisible());
      QTest::mouseClick(dialog->Btn_Cancel, Qt::LeftButton);
    });
    w.Btn_Click(w.Btn_New);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QCOMPARE(script->messages[0].text,
             QStringLiteral("Error! Name project is not valid because a file with this name already exists"));
    // The refusal must not touch the file in the way, and Demo stays the active configuration.
    QCOMPARE(scope->Temp().Read("PROJECTS/Notes.txt"), QByteArray("mine"));
    QCOMPARE(w.L_Name_Conf_L2->text(), QStringLiteral("Demo"));

    // The steps act now.
    w.Btn_Click(w.Btn_Prm_Gen);
    QCOMPARE(log.calls, QStringList({"par_gen"}));

    w.close();
    // The whole file is compared, so a change in the order or spelling of an element shows up
    // here. Only the name comes from this test, the rest are values of a fresh start: the fixture
    // leaves the last address empty, and the file gets 192.168.2.205.
    QCOMPARE(Settings(),
             QStringLiteral("<Conf_Settings><lastproj><projectname>Demo</projectname></lastproj><lastipadd><ipaddress>"
                            "192.168.2.205</ipaddress><from_update>0</from_update></lastipadd><lastlang><language>English</language></lastlang>"
                            "<lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update>"
                            "<enable_jump_field_tables>0</enable_jump_field_tables><Double_Click_Auto_Size>0"
                            "</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: New Configuration with the name
  // of a file in PROJECTS typed; its error box photographed and answered with
  // Enter, the dialog photographed and cancelled.
  void walkNewConfigurationOverAFile() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    // Ordinary test runs skip this walk, since it serves to produce pictures.
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    Start(6);
    scope->Temp().Write("PROJECTS/Notes", "mine");
    // No Scripted_Scope is set up in this test, because a scripted answer would leave no error box
    // to photograph. The walker has to exist before the click that leads to the box.
    Box_Walker walker(folder + "/new-configuration");
    On_Next_Modal([&walker](QWidget* modal) {
      auto* dialog = qobject_cast<TFNew_Project*>(modal);
      QTest::keyClicks(dialog->E_New_Proj, "Notes");
      QTest::keyClick(dialog->E_New_Proj, Qt::Key_Return);
      walker.Shot("after-the-box");
      QTest::mouseClick(dialog->Btn_Cancel, Qt::LeftButton);
    });
    Main().Btn_Click(Main().Btn_New);
    // Exactly one box came up: the refusal of the name.
    QCOMPARE(walker.texts.size(), 1);
  }

  void rememberedConfigurationWhoseFolderIsGone() {
    scope->Temp().Write("Orvanto.xml",
                        "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj>"
                        "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd></Conf_Settings>");
    Start(6);
    dialogs::Scripted_Scope script;
    TFOrvantoreFirmWare& w = Main();
    QCOMPARE(w.L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
    // The second line tells the user what to do instead of naming the configuration that could not
    // be opened.
    QCOMPARE(w.L_Name_Conf_L2->text(), QStringLiteral("Use Step1 to open or create new configuration"));
    w.Btn_Click(w.Btn_MBus);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text, kNot_Valid);
    w.close();
    // A configuration that is not found is not made active, but its name and the stored address go
    // back into the file at close instead of being emptied.
    QVERIFY(
        Settings().startsWith("<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj>"
                              "<lastipadd><ipaddress>10.0.0.7</ipaddress>"));
  }

  void rememberedConfigurationIsRestored() {
    // The folder has to exist before Start, which looks the remembered name up; otherwise this
    // would be the case of the missing folder above.
    Make_Project("Plant");
    scope->Temp().Write("Orvanto.xml",
                        "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                        "</Conf_Settings>");
    Start(6);
    QCOMPARE(Main().L_Name_Conf_L2->text(), QStringLiteral("Plant"));
    QCOMPARE(Active_Conf_Dir, scope->Temp().File("PROJECTS/Plant"));
    QCOMPARE(Path_ParGen_XML, scope->Temp().File("PROJECTS/Plant/ParGen.xml"));
  }

  // A name is shown as typed, never as markup, and cut to its box with the
  // whole name in the tool tip when it is too long for it.
  void configurationNameIsShownAsTypedInItsBox_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cut");
    QTest::newRow("markup") << "a<b>c" << false;
    QTest::newRow("entity") << "x &amp; <i>y" << false;
    // The text has 24 characters, so eleven copies give 264, cut to 250. That is far too wide for
    // the label but still within the 255 bytes that common file systems allow for a folder name.
    QTest::newRow("250 characters") << QString("Long configuration name ").repeated(11).left(250) << true;
  }
  void configurationNameIsShownAsTypedInItsBox() {
    QFETCH(QString, name);
    QFETCH(bool, cut);
    Make_Project(name);
    // The name is escaped for the XML file, so that reading it gives the same characters back:
    // "a<b>c" is stored as "a&lt;b&gt;c".
    scope->Temp().Write("Orvanto.xml", "<Conf_Settings><lastproj><projectname>" + name.toHtmlEscaped().toUtf8() +
                                           "</projectname></lastproj></Conf_Settings>");
    Start(6);
    TFOrvantoreFirmWare& w = Main();
    QCOMPARE(Active_Conf_Name, name);
    QCOMPARE(w.L_Name_Conf_L2->textFormat(), Qt::PlainText);
    // The label has to end inside the frame drawn around it, also for the long name.
    QVERIFY(w.L_Name_Conf_L2->geometry().right() < w.Shape2->geometry().right());
    if (!cut) {
      QCOMPARE(w.L_Name_Conf_L2->text(), name);
      QVERIFY(w.L_Name_Conf_L2->toolTip().isEmpty());
      return;
    }
    const QString shown = w.L_Name_Conf_L2->text();
    // The cut text ends in the ellipsis character U+2026; without that one character it has to be
    // an unchanged beginning of the name.
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(name.startsWith(shown.chopped(1)));
    // The tool tip is compared by the text it displays, not by its source: the document resolves
    // the markup and escapes in it.
    QTextDocument tip;
    tip.setHtml(w.L_Name_Conf_L2->toolTip());
    QCOMPARE(tip.toPlainText(), name);
  }

  void mainWindowHasTheProgramIcon() {
    Start(6);
    const QIcon icon = Main().windowIcon();
    QVERIFY(!icon.isNull());
    const QImage small = icon.pixmap(16, 16).toImage();
    QCOMPARE(small.size(), QSize(16, 16));
    QCOMPARE(small.pixelColor(8, 3).alpha(), 255);  // the tile, not a blank picture
  }

  // A program folder where the configurations' folder cannot be made is said
  // at start, and New names the folder and the system's reason instead of
  // blaming the name. A read-only folder stops only an unprivileged user; a
  // file in the way of PROJECTS stops anyone.
  void unwritableProgramFolderIsSaidAtStart_data() {
    QTest::addColumn<bool>("read_only");
    QTest::addColumn<QString>("start_reason");
    QTest::addColumn<QString>("new_reason");
    // In a read-only folder PROJECTS cannot be made (permission denied), so making PROJECTS/Demo
    // later finds no parent folder. With a file of that name, making PROJECTS fails because it
    // exists, and Demo fails because its parent is not a folder. The start and New therefore
    // report different reasons for the same obstacle.
    QTest::newRow("read-only folder") << true << "Permission denied"
                                      << "No such file or directory";
    QTest::newRow("a file named PROJECTS") << false << "File exists"
                                           << "Not a directory";
  }
  void unwritableProgramFolderIsSaidAtStart() {
    QFETCH(bool, read_only);
    QFETCH(QString, start_reason);
    QFETCH(QString, new_reason);
    const QString base = scope->Temp().Path();
    // Makes the folder writable again on every way out, a skip or a failed check included, so that
    // the temporary folder can be removed afterwards.
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); });
    if (read_only) {
      QVERIFY(QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
      // A privileged user can write despite the permissions. If the probe folder can be made, the
      // obstacle does not exist and the row would prove nothing.
      if (QDir(base).mkdir("probe")) QSKIP("running with the privilege to write anywhere");
    } else {
      scope->Temp().Write("PROJECTS", "not a folder");
    }
    // Set up before Start, because the message comes while the program is being built.
    dialogs::Scripted_Scope script;
    Start(6);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY2(script->messages[0].text.contains("\"" + base + "/PROJECTS\": " + start_reason),
             qPrintable(script->messages[0].text));

    script->messages.clear();
    On_Next_Modal([](QWidget* modal) {
      auto* dialog = qobject_cast<TFNew_Project*>(modal);
      dialog->E_New_Proj->setText("Demo");
      dialog->Btn_OK->Click();
      dialog->Btn_Cancel->Click();
    });
    Main().Btn_Click(Main().Btn_New);
    QCOMPARE(script->messages.size(), size_t(1));
    // Text 105 (in the user's language), then the folder and the system's reason.
    QCOMPARE(script->messages[0].text,
             "Error! Name project is not valid\n\"" + base + "/PROJECTS/Demo\": " + new_reason);
    // A configuration whose folder could not be made must not become the active one.
    QVERIFY(Active_Conf_Name.isEmpty());
  }

  void openPreselectsTheActiveConfiguration() {
    for (const char* name : {"Alpha", "Demo", "Zeta"}) Make_Project(name);
    // A plain file in PROJECTS, which the list of configurations has to leave out.
    scope->Temp().Write("PROJECTS/readme.txt", "not a configuration");
    Start(6);
    TFOrvantoreFirmWare& w = Main();
    // Set directly, without opening anything. The dialog has to find "Demo" for "DEMO", and OK
    // then makes the folder's own spelling the active name.
    Active_Conf_Dir = Dir_Projects + "/DEMO";  // letter case differs from the folder
    QString chosen;
    QStringList listed;
    // The callback fills `listed` and `chosen` by reference. That works because the click below
    // returns only after the dialog has closed.
    On_Next_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<TFOpenConf*>(modal);
      QVERIFY(dialog);
      for (int i = 0; i < dialog->ListBox1->count(); ++i) listed << dialog->ListBox1->item(i)->text();
      // Read before OK is clicked, so this is the name selected by the dialog itself.
      chosen = dialog->Name_Conf;
      dialog->Btn_OK->Click();
    });
    w.Btn_Click(w.Btn_Open);
    // Sorted here, so the test asks for the right names and not for an order in the list.
    listed.sort();
    QCOMPARE(listed, QStringList({"Alpha", "Demo", "Zeta"}));
    QCOMPARE(chosen, QStringLiteral("Demo"));
    QCOMPARE(Active_Conf_Name, QStringLiteral("Demo"));
    QCOMPARE(w.L_Name_Conf_L2->text(), QStringLiteral("Demo"));

    // A click picks another; Cancel leaves the active one alone.
    On_Next_Modal([](QWidget* modal) {
      auto* dialog = qobject_cast<TFOpenConf*>(modal);
      dialog->ListBox1->setCurrentRow(dialog->SL.indexOf("Zeta"));
      // The chosen name follows the selected row at once; only OK makes it the active
      // configuration.
      QCOMPARE(dialog->Name_Conf, QStringLiteral("Zeta"));
      dialog->Btn_Cancel->Click();
    });
    w.Btn_Click(w.Btn_Open);
    QCOMPARE(Active_Conf_Name, QStringLiteral("Demo"));

    // An empty PROJECTS folder: OK leaves no configuration active.
    QDir(Dir_Projects).removeRecursively();
    QDir().mkpath(Dir_Projects);
    On_Next_Modal([](QWidget* modal) {
      auto* dialog = qobject_cast<TFOpenConf*>(modal);
      QCOMPARE(dialog->ListBox1->count(), 0);
      QVERIFY(dialog->Name_Conf.isEmpty());
      dialog->Btn_OK->Click();
    });
    w.Btn_Click(w.Btn_Open);
    QVERIFY(Active_Conf_Dir.isEmpty());
    // The paths are set again even with nothing active: an empty folder plus "/M_Bus.xml". Such a
    // path is not one to work with, so a step has to check for a configuration before it uses one.
    QCOMPARE(Path_M_Bus_XML, QStringLiteral("/M_Bus.xml"));
    QCOMPARE(w.L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
  }

  // Enter in the list and a double click on a name open the configuration,
  // as OK does.
  void openTakesEnterAndADoubleClick() {
    for (const char* name : {"Alpha", "Demo", "Zeta"}) Make_Project(name);
    Start(6);
    TFOrvantoreFirmWare& w = Main();
    On_Next_Modal([](QWidget* modal) {
      auto* dialog = qobject_cast<TFOpenConf*>(modal);
      QVERIFY(dialog);
      dialog->ListBox1->setFocus();
      dialog->ListBox1->setCurrentRow(dialog->SL.indexOf("Zeta"));
      QTest::keyClick(dialog->ListBox1, Qt::Key_Return);
      // If Enter did not open the configuration, this closes the dialog, and the test fails at the
      // comparison below instead of hanging.
      if (dialog->isVisible()) dialog->Btn_Cancel->Click();
    });
    w.Btn_Click(w.Btn_Open);
    QCOMPARE(Active_Conf_Name, QStringLiteral("Zeta"));

    On_Next_Modal([](QWidget* modal) {
      auto* dialog = qobject_cast<TFOpenConf*>(modal);
      QListWidget* list = dialog->ListBox1;
      // The rectangle of an item is given in coordinates of the viewport, so the mouse events go
      // to the viewport and not to the list itself.
      const QRect place = list->visualItemRect(list->item(dialog->SL.indexOf("Alpha")));
      // A single click comes first, as with a real mouse, so the row is already selected when the
      // double click arrives.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
      if (dialog->isVisible()) dialog->Btn_Cancel->Click();
    });
    w.Btn_Click(w.Btn_Open);
    QCOMPARE(Active_Conf_Name, QStringLiteral("Alpha"));
  }

  // New and Open set themselves up once per opening: a window minimised and
  // restored while open keeps what the user typed or picked.
  void restoredDialogsKeepTheUsersEntries() {
    for (const char* name : {"Alpha", "Demo", "Zeta"}) Make_Project(name);
    Start(6);
    dialogs::Scripted_Scope script;
    TFOrvantoreFirmWare& w = Main();
    QString typed_after_restore;
    On_Next_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<TFNew_Project*>(modal);
      QVERIFY(dialog);
      QTest::keyClicks(dialog->E_New_Proj, "Plant");
      // Minimising and restoring shows the window a second time while it is still open. A set-up
      // repeated on each showing would empty the field, so the text is read between the restore
      // and OK.
      dialog->showMinimized();
      dialog->showNormal();
      typed_after_restore = dialog->E_New_Proj->text();
      dialog->Btn_OK->Click();
      if (dialog->isVisible()) dialog->Btn_Cancel->Click();  // a refused name leaves the dialog open
    });
    w.Btn_Click(w.Btn_New);
    QCOMPARE(typed_after_restore, QStringLiteral("Plant"));
    QCOMPARE(Active_Conf_Name, QStringLiteral("Plant"));
    QVERIFY(script->messages.empty());

    QString picked_after_restore;
    On_Next_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<TFOpenConf*>(modal);
      QVERIFY(dialog);
      dialog->ListBox1->setCurrentRow(dialog->SL.indexOf("Zeta"));
      dialog->showMinimized();
      dialog->showNormal();
      // Taken after the restore and before OK: a repeated set-up would have gone back to
      // preselecting Plant, the active configuration.
      picked_after_restore = dialog->Name_Conf;
      dialog->Btn_OK->Click();
    });
    w.Btn_Click(w.Btn_Open);
    QCOMPARE(picked_after_restore, QStringLiteral("Zeta"));
    QCOMPARE(Active_Conf_Name, QStringLiteral("Zeta"));

    // The next opening starts afresh.
    On_Next_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<TFNew_Project*>(modal);
      // The variable still holds "Plant" from the first opening, so the check below also fails if
      // this callback never runs.
      typed_after_restore = dialog->E_New_Proj->text();
      dialog->Btn_Cancel->Click();
    });
    w.Btn_Click(w.Btn_New);
    QVERIFY(typed_after_restore.isEmpty());
  }

  void scanDecodeAsksBeforeReplacingTheNetwork_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("type 6 wired") << 6 << "scan 19 0";
    // The form type is 1 for the wireless type 4 and 0 for the other two rows; the code differs
    // for each type.
    QTest::newRow("type 4 wireless") << 4 << "scan 16 1";
    QTest::newRow("type 2") << 2 << "scan 10 0";
  }
  void scanDecodeAsksBeforeReplacingTheNetwork() {
    QFETCH(int, type);
    QFETCH(QString, expected);
    Make_Project("Demo");
    Start(type);
    dialogs::Scripted_Scope script;
    TFOrvantoreFirmWare& w = Main();
    // Opens the configuration without the dialog. It comes after Start, so the window is already
    // there.
    config_folders::Open_Configuration("Demo");
    w.Btn_Click(w.Btn_ScanDecode);  // no M_Bus.xml yet: no question
    QVERIFY(script->messages.empty());
    QCOMPARE(log.calls, QStringList({expected}));
    QCOMPARE(log.scan_file, Path_M_Bus_XML);

    // The file is written as m_bus.xml although the path says M_Bus.xml: existing data has to be
    // found, and asked about, whatever its letter case.
    scope->Temp().Write("PROJECTS/Demo/m_bus.xml", "<M-Bus_Network/>");
    log.calls.clear();
    // No has to leave the log empty; the second click, answered Yes, runs the step with the same
    // code and form type as without a file.
    script->message_answers = {dialogs::No, dialogs::Yes};
    w.Btn_Click(w.Btn_ScanDecode);
    QVERIFY(log.calls.isEmpty());
    w.Btn_Click(w.Btn_ScanDecode);
    QCOMPARE(log.calls, QStringList({expected}));
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    QCOMPARE(script->messages[0].buttons, dialogs::Yes | dialogs::No);
    QVERIFY(script->messages[0].text.startsWith("M_Bus network configuration already exists"));
  }

  void updateDeviceChoosesTheUpdater_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("par_gen");  // "-" for no file
    QTest::addColumn<int>("form_type");
    // Form type 0 is the serial updater and 1 the ethernet one. Types 1 and 6 are shown without a
    // ParGen.xml, and type 2 gets 1 even with a Hardware_Type of 0. For type 3 the element
    // decides: 2 gives 1, while 0, an empty element and "abc" give 0. An element or file that is
    // not there gives 1, so absent is not the same as empty.
    QTest::newRow("type 1 serial") << 1 << "-" << 0;
    QTest::newRow("type 6 ethernet") << 6 << "-" << 1;
    QTest::newRow("type 2 ethernet") << 2 << "<Par_Gen><Hardware_Type>0</Hardware_Type></Par_Gen>" << 1;
    QTest::newRow("type 3 hw 2") << 3 << "<Par_Gen><Hardware_Type>2</Hardware_Type></Par_Gen>" << 1;
    QTest::newRow("type 3 hw 0") << 3 << "<Par_Gen><Hardware_Type>0</Hardware_Type></Par_Gen>" << 0;
    QTest::newRow("type 3 hw empty") << 3 << "<Par_Gen><Hardware_Type/></Par_Gen>" << 0;
    QTest::newRow("type 3 hw abc") << 3 << "<Par_Gen><Hardware_Type>abc</Hardware_Type></Par_Gen>" << 0;
    QTest::newRow("type 3 no element") << 3 << "<Par_Gen/>" << 1;
    QTest::newRow("type 3 no file") << 3 << "-" << 1;
  }
  void updateDeviceChoosesTheUpdater() {
    QFETCH(int, type);
    QFETCH(QString, par_gen);
    QFETCH(int, form_type);
    Make_Project("Demo");
    // The "-" rows leave the file out altogether, which is a different case from a file without
    // the element.
    if (par_gen != "-") scope->Temp().Write("PROJECTS/Demo/ParGen.xml", par_gen.toUtf8());
    Start(type);
    config_folders::Open_Configuration("Demo");
    Main().Btn_Click(Main().Btn_CreateBin);
    // The order counts: the images are compiled before the update window opens, so the window does
    // not start with old ones.
    QCOMPARE(log.calls, QStringList({"compile", "boot"}));
    QCOMPARE(log.boot_form_type, form_type);
  }

  void failedCompileKeepsTheUpdateWindowClosed() {
    Make_Project("Demo");
    Start(6);
    config_folders::Open_Configuration("Demo");
    // Put in after Start, which installed the logging version. This one logs nothing and fails as
    // a compile with incomplete data would.
    Main().Windows().compile_and_save_images = [](Xml_Document&) {
      throw std::runtime_error("Element \"Baud_Rate\" is missing");
    };
    dialogs::Scripted_Scope script;
    Main().show();
    // The click below is a real mouse event, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    // Through the event loop, as a user's click: the error box shows the text.
    QTest::mouseClick(Main().Btn_CreateBin, Qt::LeftButton);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QCOMPARE(script->messages[0].text, QStringLiteral("Element \"Baud_Rate\" is missing"));
    // The exception ends the step between the compile and the update window, so the update window
    // is never asked for.
    QVERIFY(!log.calls.contains("boot"));
  }

  void edsStepAsksForTheFileInTheConfigurationFolder() {
    Make_Project("Demo");
    Start(6);
    config_folders::Open_Configuration("Demo");
    dialogs::Scripted_Scope script;
    // The export refuses at once a place it could not write (a missing folder among them).
    QVERIFY(QDir().mkpath(scope->Temp().File("out")));
    // The empty answer stands for a cancelled file choice and writes nothing. "gateway" gets the
    // ending .eds added, while "x.EDS" already has it in capitals and stays as it is. Three clicks
    // therefore give three requests but only two files.
    script->file_answers = {"", scope->Temp().File("out/gateway"), scope->Temp().File("out/x.EDS")};
    for (int i = 0; i < 3; ++i) Main().Btn_Click(Main().Btn_CANopen_EDS);
    QCOMPARE(script->file_requests.size(), size_t(3));
    QCOMPARE(script->file_requests[0].folder, Active_Conf_Dir);
    QVERIFY(script->file_requests[0].filter.contains("*.eds"));
    QCOMPARE(log.calls,
             QStringList({"eds " + scope->Temp().File("out/gateway.eds"), "eds " + scope->Temp().File("out/x.EDS")}));
  }

  void missingStepsSayTheyAreNotAvailable() {
    Make_Project("Demo");
    Start(5);
    // Replaces all the logging functions with unset ones, so this has to come after Start. The
    // window has to notice an unset step and say so instead of calling it.
    Main().Windows() = Program_Windows();
    config_folders::Open_Configuration("Demo");
    dialogs::Scripted_Scope script;
    for (TZbButton* button : {Main().Btn_Prm_Gen, Main().Btn_PROFINET_XML, Main().Btn_CreateBin, Main().Btn_ScanDecode,
                              Main().Btn_Info, Main().Btn_Opz}) {
      script->messages.clear();
      Main().Btn_Click(button);
      QCOMPARE(script->messages.size(), size_t(1));
      // Information and not Error: the configuration is valid, only the step is not there.
      QCOMPARE(script->messages[0].kind, dialogs::Kind::Information);
    }
  }

  void optionsOkWritesTheSettingsAndSetsTheTimer() {
    Start(6);
    TFOrvantoreFirmWare& w = Main();
    QVERIFY(!w.Timer_Update->isActive());
    // The first check is due one minute after the timer starts; after a check the interval becomes
    // two hours (7200000 ms).
    QCOMPARE(w.Timer_Update->interval(), 60000);
    // Stands in for the options window: it sets the globals as the user's choices would and
    // returns true for OK.
    w.Windows().show_options = [] {
      Enable_Internet = Enable_Update = true;
      Cur_Language = "Deutsch";
      return true;
    };
    w.Btn_Click(w.Btn_Opz);
    QVERIFY(w.Timer_Update->isActive());
    QVERIFY(Settings().contains("<language>Deutsch</language>"));
    QVERIFY(Settings().contains("<enable_internet>1</enable_internet><enable_update>1</enable_update>"));

    bool newer = true;
    // `newer` is captured by reference, so changing it below changes the answer to the next check.
    w.Windows().check_version = [&newer] { return newer; };
    w.Windows().download_page = [] { return QStringLiteral("http://example.invalid/dl#HD58221"); };
    // Called directly, as waiting for the timer would take a minute.
    w.Timer_UpdateTimer();
    // isHidden() is asked because the main window itself is never shown in this test, and
    // isVisible() would be false for every widget in it.
    QVERIFY(!w.LL_Update->isHidden());
    QVERIFY(w.LL_Update->text().contains("http://example.invalid/dl#HD58221"));
    QVERIFY(w.LL_Update->text().contains("New Version Available. Click Here for more Details"));
    QCOMPARE(w.Timer_Update->interval(), 7200000);
    QVERIFY(w.Timer_Update->isActive());
    newer = false;
    w.Timer_UpdateTimer();
    // A later check that finds nothing newer takes the link away again.
    QVERIFY(w.LL_Update->isHidden());

    w.Windows().show_options = [] {
      // Enable_Internet stays true, so switching off the update option alone has to stop the
      // timer.
      Enable_Update = false;
      return true;
    };
    w.Btn_Click(w.Btn_Opz);
    QVERIFY(!w.Timer_Update->isActive());
  }

  void settingsWithBothInternetOptionsStartTheTimer() {
    // Written before Start: here the timer has to run from the settings alone, without the options
    // window being opened.
    scope->Temp().Write("Orvanto.xml",
                        "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                        "<enable_update>1</enable_update></lastinternet></Conf_Settings>");
    Start(6);
    QVERIFY(Main().Timer_Update->isActive());
    QCOMPARE(Main().Timer_Update->interval(), 60000);
  }

  void languageChangeReachesEveryWindow() {
    // The language file and the settings that name it both have to be there before Start, which
    // loads the language while building the windows.
    scope->Temp().Write("LANGUAGE/Deutsch.lng",
                        "STR15 = Neue Konfiguration\nSTR100 = Neu anlegen\n"
                        "STR200 = Öffnen\nSTR9 = Keine Konfiguration\n");
    scope->Temp().Write("Orvanto.xml",
                        "<Conf_Settings><lastlang><language>Deutsch</language></lastlang>"
                        "</Conf_Settings>");
    Start(6);
    TFOrvantoreFirmWare& w = Main();
    QCOMPARE(w.Btn_New->Caption(), QStringLiteral("Neue Konfiguration"));
    QCOMPARE(w.L_Name_Conf->text(), QStringLiteral("Keine Konfiguration"));
    // The pointer is used after the dialog has closed, which relies on the main window keeping one
    // dialog object between openings.
    TFNew_Project* new_project = nullptr;
    On_Next_Modal([&new_project](QWidget* modal) {
      new_project = qobject_cast<TFNew_Project*>(modal);
      static_cast<QDialog*>(modal)->reject();
    });
    w.Btn_Click(w.Btn_New);
    QVERIFY(new_project);
    QCOMPARE(new_project->windowTitle(), QStringLiteral("Neu anlegen"));

    Cur_Language = "English";
    // Loads the texts for the new Cur_Language first, so that Change_Language has them to hand
    // out. It has to reach the closed New dialog as well as the main window.
    Load_Language();
    w.Change_Language();
    QCOMPARE(w.Btn_New->Caption(), QStringLiteral("New Configuration"));
    QCOMPARE(new_project->windowTitle(), QStringLiteral("Create New Configuration"));
  }

  void failedSettingsWriteAtCloseIsReported() {
    Start(6);
    // Made after Start, so only the write at close meets it. The folder has something in it, so a
    // file cannot simply be renamed over it.
    QVERIFY(QDir().mkpath(scope->Temp().File("Orvanto.xml/blocked")));  // a folder where the file goes
    dialogs::Scripted_Scope script;
    Main().show();
    Main().close();
    // The failed write is reported but does not keep the window open.
    QVERIFY(!Main().isVisible());
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY(script->messages[0].text.contains("Orvanto.xml"));
  }

  void missingLanguageFallsBackToEnglish() {
    scope->Temp().Write("Orvanto.xml",
                        "<Conf_Settings><lastlang><language>Klingon</language></lastlang>"
                        "</Conf_Settings>");
    Start(6);
    // The fallback changes the language setting itself, so the close below replaces the unknown
    // name in the file with English.
    QCOMPARE(Cur_Language, QStringLiteral("English"));
    Main().close();
    QVERIFY(Settings().contains("<language>English</language>"));
  }

  // A click made while a step blocked the window (the compile, a description
  // file written), that the window gets only after the step, does not run it
  // again; one made afterwards does.
  void clickDuringAStepDoesNotRunItAgain_data() {
    // The first column is the object name of the button, the second the exact entry that its step
    // leaves in the log.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("step");
    QTest::newRow("compile") << QStringLiteral("Btn_CreateBin") << QStringLiteral("compile");
    QTest::newRow("EDS file") << QStringLiteral("Btn_CANopen_EDS") << QStringLiteral("eds");
  }
  void clickDuringAStepDoesNotRunItAgain() {
    QFETCH(QString, button);
    QFETCH(QString, step);
    Make_Project("Demo");
    Start(6);
    config_folders::Open_Configuration("Demo");
    // This setting is static and would carry over into later tests, so the guard sets it back on
    // every way out.
    Input_Fence::Override_Stamp_Trust(true);
    const auto trust_back = qScopeGuard([] { Input_Fence::Override_Stamp_Trust(std::nullopt); });
    dialogs::Scripted_Scope script;
    // One answer for each run of the EDS step that is expected; the click made during the step
    // must not reach the file choice.
    script->file_answers = {scope->Temp().File("a.eds"), scope->Temp().File("b.eds")};
    uint32_t during = 0;
    Program_Windows& windows = Main().Windows();
    // Replaces the logging version to note the time while the step is running. A click stamped
    // with that time is one the user made while the window was blocked.
    windows.compile_and_save_images = [&](Xml_Document&) {
      log.calls << "compile";
      during = Input_Fence::Now_Ms();
    };
    windows.write_eds_file = [&](const QString&) {
      // Logged without the file name, because the count below takes only entries equal to "eds".
      log.calls << "eds";
      during = Input_Fence::Now_Ms();
    };
    Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    auto* target = Main().findChild<TZbButton*>(button);
    QVERIFY(target && target->isVisible());
    const auto click = [&](uint32_t stamp) { window_input::Click_On(Main(), target, stamp); };

    click(window_input::Fresh());
    QCOMPARE(log.calls.count(step), 1);
    // Delivered after the step has ended but stamped with a time from inside it, so the count has
    // to stay at 1.
    click(during);
    QCOMPARE(log.calls.count(step), 1);
    // A new stamp from after the step: the button has to work again and not stay blocked.
    click(window_input::Fresh());
    QCOMPARE(log.calls.count(step), 2);
  }
};

int main(int argc, char** argv) {
  // Written out instead of QTEST_MAIN, which would create a plain QApplication. The failed compile
  // test needs an exception thrown during a click to end up as an error box instead of leaving the
  // event loop.
  Guarded_Application app(argc, argv);
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
