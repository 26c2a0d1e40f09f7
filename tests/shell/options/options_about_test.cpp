/*
 * Drives the options window, the about window and the update check through a complete Program with
 * its real windows. For each test, init makes a Shell_Globals_Scope with a temporary folder, the
 * test writes its language files there, and Start sets the device type and builds the Program.
 * Questions are answered by a script, modal windows by On_Next_Modal, web requests by a server on
 * the local host, and opened links are collected by Url_Catcher. The moc file is included at the
 * end because classes with Q_OBJECT are defined in this source.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <set>

#include "app/program.h"
#include "controls/page_control.h"
#include "controls/zb_button.h"
#include "outputs/update/boot_window.h"
#include "platform/dialogs.h"
#include "platform/guarded_application.h"
#include "shell/core/lang_default_texts.h"
#include "shell/core/lang_table.h"
#include "shell/options/about_window.h"
#include "shell/options/soft_options.h"
#include "shell/shell_fixture.h"
#include "shell/ui/main_window.h"
#include "shell/version/version_check.h"
#include "support/http_test_server.h"

namespace {

// Runs `answer` on the next modal window that opens.
void On_Next_Modal(std::function<void(QWidget*)> answer) {
  // The timer fires only when an event loop runs, and that is the loop of the modal window itself.
  // So this has to be called before the call that opens the window, which returns only after the
  // window is closed.
  QTimer::singleShot(0, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    // On failure this leaves only the lambda, so answer is never run with a null window.
    QVERIFY(modal);
    answer(modal);
  });
}

// The first top-level window of type T, or null when there is none. The tests call it after Start,
// since the windows come into being with the Program.
template <typename T>
T* Window_Of_Type() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<T*>(window)) return found;
  return nullptr;
}

// Receives what the program hands to the desktop's web browser.
class Url_Catcher : public QObject {
  Q_OBJECT
 public:
  // The handler holds for the whole application and finds the slot by its name, so Open must
  // remain a slot that takes a QUrl. The destructor removes it, or later links would go to a
  // deleted object.
  Url_Catcher() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open"); }
  ~Url_Catcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
  QList<QUrl> opened;
 public Q_SLOTS:
  void Open(const QUrl& url) { opened << url; }
};

void Write_Flag(const Temp_Dir& temp, const QString& name, const QColor& color) {
  QImage flag(48, 48, QImage::Format_RGB32);
  flag.fill(color);
  // Paints the middle third white, leaving the given colour on the left and right. The temporary
  // painter ends with this statement, so the drawing is finished before the image is saved.
  QPainter(&flag).fillRect(16, 0, 16, 48, Qt::white);
  QDir().mkpath(temp.File("LANGUAGE"));
  flag.save(temp.File("LANGUAGE/" + name), "BMP");
}

// Shown when the window is, or when its page of a page control is chosen.
bool Shown_In(QWidget* widget, QWidget* window) {
  // Goes up the parents and stops below the window, so a window that is not open can be examined
  // too; isVisible would be false for everything in it. A hidden TZadTabSheet does not count as
  // hidden, because the user can still choose that page.
  for (QWidget* w = widget; w && w != window; w = w->parentWidget())
    if (w->isHidden() && !qobject_cast<TZadTabSheet*>(w)) return false;
  return true;
}

// Every text a window shows: captions, labels, hints, items, tab captions.
QStringList Shown_Texts(QWidget* window) {
  QStringList texts{window->windowTitle()};
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    if (!Shown_In(widget, window)) continue;
    texts << widget->toolTip();
    // Separate tests and not a chain of else: a widget that fits several types adds a text for
    // each. Empty texts are added as well, so callers must cope with them.
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* button = qobject_cast<TZbButton*>(widget)) texts << button->Caption();
    if (auto* sheet = qobject_cast<TZadTabSheet*>(widget)) texts << sheet->Caption();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  }
  return texts;
}

}  // namespace

// Each test follows the same order: write files, Start, fetch the window, show it, then click and
// compare. The tests reach into public members of the windows, such as L_L and I_L for the six
// language slots, whose index is the place on the current page and not in the whole list.
class OptionsAboutTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Shell_Globals_Scope> scope;
  // Works on the globals that scope sets up, so it has to go first. cleanup resets it before
  // scope, and the order of the two members gives the same order on destruction.
  std::unique_ptr<Program> program;

  TFOrvantoreFirmWare& Main() { return program->Main_Window(); }
  void Start(int device_type) {
    // Set before the Program is built, so that its windows see this type from the start.
    Override_Device_Type(device_type);
    program = std::make_unique<Program>();
  }
  // Dereferences the window found, so it may be called only after Start.
  TFSoftOptions& Options() { return *Window_Of_Type<TFSoftOptions>(); }
  // The content is a filler entry; these files matter for their names, and a test that needs real
  // texts writes its own.
  void Write_Languages(const QStringList& names) {
    for (const QString& name : names) scope->Temp().Write("LANGUAGE/" + name, "STR0 = x\n");
  }

 private Q_SLOTS:
  void init() { scope = std::make_unique<Shell_Globals_Scope>(); }
  // Qt Test runs this after each test function and each data row, also when a check has failed.
  // The server address is therefore cleared at this point and not at the end of the tests that set
  // it.
  void cleanup() {
    program.reset();
    scope.reset();
    Override_Web_Server_Base(QString());
  }

  void sevenLanguagesMakeTwoPages() {
    Write_Languages(
        {"Deutsch.lng", "English.lng", "Español.lng", "Français.lng", "italiano.LNG", "Nederlands.lng", "Polski.lng"});
    Write_Flag(scope->Temp(), "Italiano.bmp", Qt::darkGreen);
    Write_Flag(scope->Temp(), "DefaultFlag.bmp", Qt::gray);
    Start(6);
    TFSoftOptions& w = Options();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(509, 373));
    QCOMPARE(w.PC_Options->ActivePage(), w.TS_Language);
    QCOMPARE(w.L_Sel_Lang->text(), QStringLiteral("Selected Language : English"));
    // Seven names with six slots a page make two pages.
    QCOMPARE(w.L_Page_Lang->text(), QStringLiteral("Page 1 / 2"));
    QVERIFY(!w.Btn_Prev->isVisibleTo(&w));
    QVERIFY(w.Btn_Next->isVisibleTo(&w));
    QStringList names;
    for (int k = 0; k < 6; ++k) {
      QVERIFY(w.L_L[k]->isVisibleTo(&w));
      QVERIFY(w.I_L[k]->isVisibleTo(&w));
      names << w.L_L[k]->text();
    }
    QCOMPARE(names, QStringList({"Deutsch", "English", "Español", "Français", "italiano", "Nederlands"}));
    // Its own flag for Italian, the default one for the others.
    QCOMPARE(w.I_L[4]->pixmap().toImage().pixelColor(2, 2), QColor(Qt::darkGreen));
    QCOMPARE(w.I_L[0]->pixmap().toImage().pixelColor(2, 2), QColor(Qt::gray));
    QTest::qWait(50);
    const QString shots = qEnvironmentVariable("KELVRA_SCREENSHOTS");
    // Pictures are saved only when the environment variable names a folder; the checks do not
    // depend on them.
    if (!shots.isEmpty()) w.grab().save(shots + "/options_language.png");

    w.Btn_Next->Click();
    QCOMPARE(w.L_Page_Lang->text(), QStringLiteral("Page 2 / 2"));
    QVERIFY(w.Btn_Prev->isVisibleTo(&w));
    QVERIFY(!w.Btn_Next->isVisibleTo(&w));
    QCOMPARE(w.L_L[0]->text(), QStringLiteral("Polski"));
    // Page 2 holds 7 - 6 = 1 name, so slots 1 to 5 must lose both the name and the flag they had
    // on page 1.
    for (int k = 1; k < 6; ++k) QVERIFY(!w.L_L[k]->isVisibleTo(&w) && !w.I_L[k]->isVisibleTo(&w));
    w.Btn_Next->Click();  // hidden, and past the last page nothing moves
    // Called directly as well, so that the handler's own limit is checked and not just the hidden
    // button.
    w.Btn_NextClick(w.Btn_Next);
    QCOMPARE(w.Show_Page, 2);
    w.Btn_Prev->Click();
    QCOMPARE(w.L_Page_Lang->text(), QStringLiteral("Page 1 / 2"));
    QVERIFY(!w.Btn_Prev->isVisibleTo(&w));

    // Without any flag picture only the name shows.
    QFile::remove(scope->Temp().File("LANGUAGE/DefaultFlag.bmp"));
    // Showing the window again makes it look for the pictures anew; without this the removed file
    // would still be on the screen.
    w.hide();
    w.show();
    QVERIFY(w.L_L[0]->isVisibleTo(&w));
    QVERIFY(!w.I_L[0]->isVisibleTo(&w));
    // Slot 4 has its own Italiano.bmp, so it does not need the default picture.
    QVERIFY(w.I_L[4]->isVisibleTo(&w));
  }

  // Only the files present are offered, English among them only with its file.
  // Next is hidden on the last page; with no file there is none ("Page 1 / 0"),
  // so it stays.
  void fewLanguagesOnePage_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("page_line");
    QTest::addColumn<bool>("next_shown");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("six with English") << QStringList{"A.lng", "B.lng", "C.lng", "English.lng", "F.lng", "G.lng"}
                                      << "Page 1 / 1" << false << QStringList{"A", "B", "C", "English", "F", "G"};
    QTest::newRow("six without English") << QStringList{"A.lng", "B.lng", "C.lng", "D.lng", "F.lng", "G.lng"}
                                         << "Page 1 / 1" << false << QStringList{"A", "B", "C", "D", "F", "G"};
    QTest::newRow("none") << QStringList{} << "Page 1 / 0" << true << QStringList{};
    // E.lng is made read-only by the test, which leaves six names and so exactly one page.
    QTest::newRow("seven, one read-only") << QStringList{"A.lng", "B.lng", "C.lng", "D.lng", "E.lng", "F.lng", "G.lng"}
                                          << "Page 1 / 1" << false << QStringList{"A", "B", "C", "D", "F", "G"};
  }
  void fewLanguagesOnePage() {
    QFETCH(QStringList, files);
    QFETCH(QString, page_line);
    QFETCH(bool, next_shown);
    QFETCH(QStringList, listed);
    Write_Languages(files);
    // Applies to one data row only: contains compares whole names, so "English.lng" does not count
    // as "E.lng".
    if (files.contains("E.lng"))
      QVERIFY(QFile::setPermissions(scope->Temp().File("LANGUAGE/E.lng"), QFile::ReadOwner | QFile::ReadGroup));
    Start(6);
    TFSoftOptions& w = Options();
    w.show();
    QCOMPARE(w.L_Page_Lang->text(), page_line);
    QVERIFY(!w.Btn_Prev->isVisibleTo(&w));
    QCOMPARE(w.Btn_Next->isVisibleTo(&w), next_shown);
    QStringList names;
    // Only visible slots are collected, so a text left in a hidden slot does not matter.
    for (int k = 0; k < 6; ++k)
      if (w.L_L[k]->isVisibleTo(&w)) names << w.L_L[k]->text();
    QCOMPARE(names, listed);
    for (int k = 0; k < 6; ++k) QCOMPARE(w.I_L[k]->isVisibleTo(&w), false);  // no flag files here
    const QString shots = qEnvironmentVariable("KELVRA_SCREENSHOTS");
    if (!shots.isEmpty()) w.grab().save(shots + "/options_languages_" + QTest::currentDataTag() + ".png");
  }

  // After a language change the page line still counts the list, and English
  // (its file) is there to come back to.
  void languageChangeKeepsThePagesAndTheWayBackToEnglish() {
    Write_Languages({"Dansk.lng", "Deutsch.lng", "English.lng", "Español.lng", "Français.lng", "Italiano.lng",
                     "Polski.lng", "Suomi.lng"});
    // Replaces the filler file written above. The mark \xC2\xB6 on both sides of the text does not
    // appear in the line shown, but the blank before the second one is kept, which gives "Seite 1
    // / 2".
    scope->Temp().Write("LANGUAGE/Deutsch.lng", "STR305 = \xC2\xB6Seite \xC2\xB6\nSTR17 = Aktualisieren\n");
    Start(6);
    // Stands in for the user at message boxes: message_answers holds the replies and messages
    // collects what was asked. The reply must be in place before the click, as the question is
    // answered during it.
    dialogs::Scripted_Scope script;
    TFSoftOptions& w = Options();
    w.show();
    QCOMPARE(w.L_Page_Lang->text(), QStringLiteral("Page 1 / 2"));
    // The eight names are sorted, so Dansk is slot 0, Deutsch slot 1 and English slot 2, with
    // Polski and Suomi on page 2.
    QCOMPARE(w.L_L[1]->text(), QStringLiteral("Deutsch"));
    QCOMPARE(w.L_L[2]->text(), QStringLiteral("English"));

    script->message_answers = {dialogs::Yes};
    QTest::mouseClick(w.L_L[1], Qt::LeftButton);
    QCOMPARE(w.Language_In_Use, QStringLiteral("Deutsch"));
    QCOMPARE(Main().Btn_CreateBin->Caption(), QStringLiteral("Aktualisieren"));
    QCOMPARE(w.L_Page_Lang->text(), QStringLiteral("Seite 1 / 2"));
    QVERIFY(w.Btn_Next->isVisibleTo(&w));

    w.Btn_Next->Click();
    QCOMPARE(w.L_Page_Lang->text(), QStringLiteral("Seite 2 / 2"));
    // Slot 2 is English only on page 1; page 2 fills just slots 0 and 1.
    w.Btn_Prev->Click();
    script->message_answers = {dialogs::Yes};
    QTest::mouseClick(w.L_L[2], Qt::LeftButton);
    // Still in English, because the German file gives only texts 305 and 17 and the others keep
    // their defaults.
    QCOMPARE(script->messages.back().text,
             QStringLiteral("Do you want to change the Language from Deutsch to English?"));
    QCOMPARE(w.Language_In_Use, QStringLiteral("English"));
    QCOMPARE(Main().Btn_CreateBin->Caption(), QStringLiteral("Update Device"));
    w.Btn_OK->Click();
    QCOMPARE(Cur_Language, QStringLiteral("English"));
  }

  void languageChangeReachesEveryWindow() {
    // Italiano.lng gives every text that has an English one.
    QByteArray file;
    // The default texts as they are, blanks at the ends included, since they are compared with
    // what the windows show. Trimming only serves to skip the empty entries.
    std::set<QString> english;
    for (int n = 0; n < Lang_Table_Default_Size; ++n) {
      const QString text = QString::fromUtf8(Default_Lang_Text(n)).trimmed();
      if (text.isEmpty()) continue;
      english.insert(QString::fromUtf8(Default_Lang_Text(n)));
      // Entry 17, for example, becomes "IT17". A text on the screen thus tells which entry it came
      // from, and an English one found later was not replaced.
      file += "STR" + QByteArray::number(n) + " = IT" + QByteArray::number(n) + "\n";
    }
    scope->Temp().Write("LANGUAGE/Italiano.lng", file);
    Write_Languages({"English.lng"});
    Start(6);
    dialogs::Scripted_Scope script;
    TFSoftOptions& w = Options();
    w.show();
    QCOMPARE(w.L_L[1]->text(), QStringLiteral("Italiano"));

    script->message_answers = {dialogs::No};
    QTest::mouseClick(w.L_L[1], Qt::LeftButton);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Confirmation);
    QCOMPARE(script->messages[0].buttons, dialogs::Yes | dialogs::No);
    QCOMPARE(script->messages[0].text, QStringLiteral("Do you want to change the Language from English to Italiano?"));
    // After No the window keeps its English texts.
    QCOMPARE(w.Btn_OK->Caption(), QStringLiteral("OK"));

    script->message_answers = {dialogs::Yes};
    QTest::mouseClick(w.I_L[1], Qt::LeftButton);  // the flag asks the same
    // The list of messages grows through the whole test, so the second question makes two.
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(w.Language_In_Use, QStringLiteral("Italiano"));
    // A confirmed choice changes Language_In_Use and the texts at once, but Cur_Language waits for
    // OK.
    QCOMPARE(Cur_Language, QStringLiteral("English"));
    QCOMPARE(w.L_Sel_Lang->text(), QStringLiteral("IT304Italiano"));
    QCOMPARE(Main().Btn_CreateBin->Caption(), QStringLiteral("IT17"));

    // The update window applies its texts when shown.
    TFBoot* boot = Window_Of_Type<TFBoot>();
    QVERIFY(boot);
    boot->FormShow();
    // Numbers read the same in every language, and the Set Communication
    // window's OK and Cancel are fixed texts of that window.
    const QStringList fixed = {"FParGen: OK", "FParGen: Cancel"};
    QStringList leftovers;
    QStringList translated;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      // The about window stays English in every language, which a test further down checks, and
      // windows whose object name does not start with F are passed over.
      if (qobject_cast<TFAbout*>(window) || !window->objectName().startsWith('F')) continue;
      for (const QString& text : Shown_Texts(window)) {
        if (text.startsWith("IT")) translated << window->objectName() + ": " + text;
        bool number = false;
        text.toInt(&number);
        const QString where = window->objectName() + ": " + text;
        // Only a text equal to a whole default entry is reported; an English part inside a longer
        // text would not be found.
        if (english.count(text) && !number && !fixed.contains(where)) leftovers << where;
      }
    }
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join('\n')));
    // An empty list of leftovers could also mean that no texts were collected. These samples prove
    // that the windows were searched and do show the loaded entries.
    for (const char* seen : {"FOrvantoreFirmWare: IT17", "FBoot: IT620", "FBoot: IT602", "FNew_Project: IT100",
                             "FOpenConf: IT200", "FSoftOptions: IT309", "FSoftOptions: IT302", "FParGen: IT400"})
      QVERIFY2(translated.contains(seen), seen);

    // Cancel keeps the former language for the next start and shows it again
    // in every window, so the screen and the settings never disagree; OK
    // takes the new one.
    w.Btn_Cancel->Click();
    QCOMPARE(Cur_Language, QStringLiteral("English"));
    QCOMPARE(Main().Btn_CreateBin->Caption(), QStringLiteral("Update Device"));
    w.show();
    QCOMPARE(w.L_Sel_Lang->text(), QStringLiteral("Selected Language : English"));
    // Set by hand, without a click and a question, to show that OK takes over whatever
    // Language_In_Use holds.
    w.Language_In_Use = "Italiano";
    w.Btn_OK->Click();
    QCOMPARE(Cur_Language, QStringLiteral("Italiano"));
  }

  // The language and the boxes chosen in one opening survive the window
  // being minimised and restored; OK then stores what the windows show.
  // Escape and the close box cancel a language change as the button does.
  void restoredOptionsWindowKeepsTheChosenLanguage() {
    // Without marks around it, text 304 loses the blank at its end, so the line further down reads
    // "Lingua :Italiano".
    scope->Temp().Write("LANGUAGE/Italiano.lng", "STR17 = Aggiorna\nSTR304 = Lingua : \n");
    Write_Languages({"English.lng"});
    Start(6);
    dialogs::Scripted_Scope script;
    TFSoftOptions& w = Options();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    script->message_answers = {dialogs::Yes};
    QTest::mouseClick(w.L_L[1], Qt::LeftButton);
    // The opposite of the stored setting, so a box that was filled from the setting again would be
    // noticed.
    w.CB_Soft_Set_Jump_Table->setChecked(!Enable_Jump_Field_Tables);
    w.showMinimized();
    // Restoring must not count as a new opening. Otherwise the window would start again from
    // Cur_Language, which is still English, and drop the choice.
    w.showNormal();
    QCOMPARE(w.Language_In_Use, QStringLiteral("Italiano"));
    QCOMPARE(w.L_Sel_Lang->text(), QStringLiteral("Lingua :Italiano"));
    QCOMPARE(w.CB_Soft_Set_Jump_Table->isChecked(), !Enable_Jump_Field_Tables);
    // Remembered before OK, which changes the setting itself; afterwards !Enable_Jump_Field_Tables
    // would give the opposite value.
    const bool jump = w.CB_Soft_Set_Jump_Table->isChecked();
    w.Btn_OK->Click();
    QCOMPARE(Cur_Language, QStringLiteral("Italiano"));
    QCOMPARE(Enable_Jump_Field_Tables, jump);
    QCOMPARE(Main().Btn_CreateBin->Caption(), QStringLiteral("Aggiorna"));

    // Back to English, then Escape: Italiano again, on the screen and for the next start.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    script->message_answers = {dialogs::Yes};
    // With two files English is slot 0 and Italiano slot 1.
    QTest::mouseClick(w.L_L[0], Qt::LeftButton);
    QCOMPARE(Main().Btn_CreateBin->Caption(), QStringLiteral("Update Device"));
    // Only Cur_Language still says Italiano at this moment; cancelling has to load its texts again
    // into windows that already show English.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(Cur_Language, QStringLiteral("Italiano"));
    QCOMPARE(Main().Btn_CreateBin->Caption(), QStringLiteral("Aggiorna"));

    // The close box alike.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    script->message_answers = {dialogs::Yes};
    QTest::mouseClick(w.L_L[0], Qt::LeftButton);
    w.close();
    QCOMPARE(Cur_Language, QStringLiteral("Italiano"));
    QCOMPARE(Main().Btn_CreateBin->Caption(), QStringLiteral("Aggiorna"));
  }

  void updateBoxFollowsTheInternetBox_data() {
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("box_enabled");
    QTest::addColumn<bool>("button_enabled");
    QTest::newRow("both off") << false << false << false << false;
    QTest::newRow("update only") << false << true << false << false;
    // The box needs only the internet option, while the button needs both: with the update option
    // off it stays disabled.
    QTest::newRow("internet only") << true << false << true << false;
    QTest::newRow("both on") << true << true << true << true;
  }
  void updateBoxFollowsTheInternetBox() {
    QFETCH(bool, internet);
    QFETCH(bool, update);
    QFETCH(bool, box_enabled);
    QFETCH(bool, button_enabled);
    Start(6);
    TFSoftOptions& w = Options();
    // Starts from the opposite value, so that the single click below brings the box to the wanted
    // state. Both settings are in place before the window is shown and fills its boxes from them.
    Enable_Internet = !internet;
    Enable_Update = update;
    w.show();
    w.PC_Options->Set_ActivePage(w.TS_Con_Options);
    // Aims at the square near the left edge. The middle of the widget may lie beyond the caption,
    // where a check box does not react to a click.
    QTest::mouseClick(w.CB_En_Con, Qt::LeftButton, {}, QPoint(6, w.CB_En_Con->height() / 2));
    QCOMPARE(w.CB_En_Con->isChecked(), internet);
    QCOMPARE(w.CB_Update->isEnabled(), box_enabled);
    QCOMPARE(w.Btn_Check_Update->isEnabled(), button_enabled);
    QVERIFY(w.LL_Check_Update->isHidden());
  }

  void manualCheckAgainstALocalServer_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("shown");  // the start of the line shown when not newer
    // Type 6 has version 2.003, as the about window shows, so 2.004 is newer and 2.003 is not.
    QTest::newRow("newer") << "VER. 2.004" << true << "";
    QTest::newRow("same") << "VER. 2.003" << false << "No Update Available";
    QTest::newRow("unknown model") << "ver. 0.000" << false << "No Update Available";
    QTest::newRow("two digits") << "12.000" << false << "No Update Available";
    QTest::newRow("empty") << "" << false << "No Update Available";
    // No connection: the check says it failed and why, not that there is nothing new.
    QTest::newRow("refused") << "-" << false << "The check for updates failed: ";
  }
  void manualCheckAgainstALocalServer() {
    QFETCH(QString, answer);
    QFETCH(bool, newer);
    QFETCH(QString, shown);
    Http_Test_Server server;
    server.Set_Answer(200, answer.toStdString());
    Override_Web_Server_Base(QString::fromStdString(server.Base_Url()));
    // This answer is not meant to be sent: it makes the test use an address where no server
    // listens.
    if (answer == "-") {
      int closed_port = 0;
      {
        // The probe takes a port of its own and gives it up at the end of the block, which leaves
        // a port number where a connection is refused.
        Http_Test_Server probe;
        closed_port = probe.Port();
      }
      Override_Web_Server_Base(QStringLiteral("http://127.0.0.1:%1").arg(closed_port));
    }
    Start(6);
    Url_Catcher browser;
    TFSoftOptions& w = Options();
    // Set before the window is shown, since the button is enabled only when both options are on.
    Enable_Internet = Enable_Update = true;
    w.show();
    w.PC_Options->Set_ActivePage(w.TS_Con_Options);
    QVERIFY(w.Btn_Check_Update->isEnabled());
    w.Btn_Check_Update->Click();
    // Looked at directly after the click, so the whole check has to be done within it.
    QVERIFY(w.LL_Check_Update->isVisibleTo(&w));
    const QString shots = qEnvironmentVariable("KELVRA_SCREENSHOTS");
    if (!shots.isEmpty()) w.grab().save(shots + "/options_check_" + QTest::currentDataTag() + ".png");
    if (answer != "-") {
      const std::string request = server.Last_Request();
      // Searching backwards from position 0 can only match at the very start, so this means that
      // the request begins with this line.
      QVERIFY(request.rfind("GET /home/download/GetversionSW.asp?nomesw=SW58221 HTTP/1.0\r\n", 0) == 0);
      QVERIFY(request.find("Cookie") == std::string::npos);
    }
    const QString download = Download_Page_Url(6);
    if (newer) {
      QCOMPARE(w.LL_Check_Update->textFormat(), Qt::RichText);
      QCOMPARE(w.LL_Check_Update->text(),
               "<a href=\"" + download + "\">New Version Available. Click Here for more Details</a>");
      QVERIFY(download.endsWith("/Home/download/download.asp#HD58221"));
      // Emits the signal that a click on the link would cause, without having to know where in the
      // label the link text is drawn.
      Q_EMIT w.LL_Check_Update->linkActivated(download);
      QCOMPARE(browser.opened, QList<QUrl>({QUrl(download)}));
    } else if (answer == "-") {
      // Plain text keeps an error message from being read as markup; only the link needs rich
      // text.
      QCOMPARE(w.LL_Check_Update->textFormat(), Qt::PlainText);
      QVERIFY2(w.LL_Check_Update->text().startsWith(shown), qPrintable(w.LL_Check_Update->text()));
      // The wording after the fixed start depends on the system, so only its presence is checked.
      QVERIFY2(w.LL_Check_Update->text().size() > shown.size(), "the connection's error text follows");
    } else {
      QCOMPARE(w.LL_Check_Update->textFormat(), Qt::PlainText);
      QCOMPARE(w.LL_Check_Update->text(), shown);
    }
    // Each show hides the result again.
    w.hide();
    w.show();
    QVERIFY(w.LL_Check_Update->isHidden());
  }

  // Both options turned on in Options: the timer starts with its first
  // minute; its tick asks the server, shows the link and moves to two hours.
  void optionsOkStartsThePeriodicCheck() {
    Http_Test_Server server;
    server.Set_Answer(200, "VER. 2.004");
    Override_Web_Server_Base(QString::fromStdString(server.Base_Url()));
    Start(6);
    TFOrvantoreFirmWare& main_window = Main();
    // Both options are off at the start, so nothing may run before they are turned on.
    QVERIFY(!main_window.Timer_Update->isActive());
    On_Next_Modal([](QWidget* modal) {
      auto* options = qobject_cast<TFSoftOptions*>(modal);
      QVERIFY(options);
      options->CB_En_Con->setChecked(true);
      options->CB_Update->setChecked(true);
      options->CB_Soft_Set_Jump_Table->setChecked(true);
      options->Btn_OK->Click();
    });
    // Returns only after the lambda queued above has pressed OK in the window, so the settings can
    // be checked on the next line.
    main_window.Btn_Click(main_window.Btn_Opz);
    QVERIFY(Enable_Internet && Enable_Update && Enable_Jump_Field_Tables && !Enable_Double_Click_Auto_Size);
    QVERIFY(main_window.Timer_Update->isActive());
    QCOMPARE(main_window.Timer_Update->interval(), 60000);
    // OK has already written the settings to the file, not only changed them in memory.
    QVERIFY(QString::fromUtf8(scope->Temp().Read("Orvanto.xml")).contains("<enable_update>1</enable_update>"));

    // The tick is called directly instead of waiting the 60000 ms of the first interval.
    main_window.Timer_UpdateTimer();
    const std::string request = server.Last_Request();
    QVERIFY(request.rfind("GET /home/download/GetversionSW.asp?nomesw=SW58221 HTTP/1.0\r\n", 0) == 0);
    QVERIFY(request.find("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8") !=
            std::string::npos);
    QVERIFY(request.find("Cookie") == std::string::npos);
    QVERIFY(Download_Page_Url(6).endsWith("/Home/download/download.asp#HD58221"));
    QVERIFY(!main_window.LL_Update->isHidden());
    QCOMPARE(main_window.LL_Update->text(),
             "<a href=\"" + Download_Page_Url(6) + "\">New Version Available. Click Here for more Details</a>");
    // Two hours: 2 * 60 * 60 * 1000 ms.
    QCOMPARE(main_window.Timer_Update->interval(), 7200000);
    QVERIFY(main_window.Timer_Update->isActive());

    // Cancel changes nothing.
    On_Next_Modal([](QWidget* modal) {
      auto* options = qobject_cast<TFSoftOptions*>(modal);
      // Changes only the box in the window; Cancel must keep this from reaching Enable_Internet or
      // stopping the timer.
      options->CB_En_Con->setChecked(false);
      options->Btn_Cancel->Click();
    });
    main_window.Btn_Click(main_window.Btn_Opz);
    QVERIFY(Enable_Internet);
    QVERIFY(main_window.Timer_Update->isActive());
  }

  void aboutShowsTheDeviceTypeInEnglish_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("document");
    QTest::newRow("type 4") << 4 << "wM-Bus / M-Bus / EtherNet/IP - Converter"
                            << "SW58287"
                            << "1.001"
                            << "MN58287";
    QTest::newRow("type 6") << 6 << "M-Bus / CANopen - Converter"
                            << "SW58221"
                            << "2.003"
                            << "MN58221";
  }
  void aboutShowsTheDeviceTypeInEnglish() {
    QFETCH(int, type);
    QFETCH(QString, description);
    QFETCH(QString, code);
    QFETCH(QString, version);
    QFETCH(QString, document);
    Start(type);
    Url_Catcher browser;
    // The window exists from the start and is only opened later, so it can be compared with the
    // modal window below.
    TFAbout* about = Window_Of_Type<TFAbout>();
    QVERIFY(about);
    // Entry 312 is the text of OK. Changing it and calling Change_Language would alter the button
    // if this window took its texts from the table, yet it must still read "OK".
    Lang_Table[312] = "Conferma";
    Main().Change_Language();
    // Capturing by reference works because Btn_Click below does not return before the window is
    // closed, so the local variables are still there when the lambda runs.
    On_Next_Modal([&](QWidget* modal) {
      QCOMPARE(modal, static_cast<QWidget*>(about));
      QCOMPARE(about->size(), QSize(406, 148));
      QCOMPARE(about->windowTitle(), QStringLiteral("About..."));
      QCOMPARE(about->Label1->text(), QStringLiteral("Software Orvanto "));
      QCOMPARE(about->Label2->text(), description);
      QCOMPARE(about->Label9->text(), code);
      QCOMPARE(about->Label10->text(), version);
      QCOMPARE(about->Label12->text(), document);
      QCOMPARE(about->Label6->text(), QStringLiteral("Software Code : "));
      QCOMPARE(about->ZbButton1->Caption(), QStringLiteral("OK"));
      QCOMPARE(about->Label4->pos(), QPoint(297, 131));
      // The label and the picture each open the product page, which accounts for the two equal
      // addresses expected at the end.
      QTest::mouseClick(about->Label4, Qt::LeftButton);
      QTest::mouseClick(about->Image2, Qt::LeftButton);
      const QString shots = qEnvironmentVariable("KELVRA_SCREENSHOTS");
      if (!shots.isEmpty()) about->grab().save(shots + QStringLiteral("/about_type%1.png").arg(type));
      // Closes the window; without it the call to Btn_Click would not return.
      about->ZbButton1->Click();
    });
    Main().Btn_Click(Main().Btn_Info);
    QVERIFY(!about->isVisible());
    const QUrl product(Product_Page_Url(type));
    QVERIFY(product.toString().endsWith("/HOME/default.asp?frompg=" + code));
    QCOMPARE(browser.opened, QList<QUrl>({product, product}));
  }
};

int main(int argc, char** argv) {
  // Must exist before the tests create any widget. A main written out by hand lets the tests run
  // under Guarded_Application, and the value from qExec becomes the exit code, which is not zero
  // when a test fails.
  Guarded_Application app(argc, argv);
  OptionsAboutTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "options_about_test.moc"
