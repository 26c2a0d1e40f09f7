/*
 * Drives the dialog that asks for the free part of a PROFINET file name, which stands between a
 * fixed beginning and a dated end. A new dialog is built and shown for each test function and data
 * row; the tests type or set the user part, press a button or Return, and check the result, the
 * visibility and Name_File_XML. The default texts are loaded once at the start, so a test that
 * changes the shared text table has to load them again.
 */
#include "outputs/descriptions/profinet_file_name.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "platform/dialogs.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "shell/core/modal_result.h"
#include "shell/ui/title_panel.h"

// Qt Test runs the private slots as tests. A slot ending in _data fills the table of the slot with
// the same name without that ending.
class ProfinetFileNameTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TFProfinetFileName> dialog;

 private Q_SLOTS:
  void initTestCase() {
    Load_Default_Texts();
    SW_Code = "SW58276";
  }

  void init() {
    // The date is passed in, so the end of the name is the same on whichever day the tests run.
    // The dialog is opened with show because exec would block until it is closed.
    dialog = std::make_unique<TFProfinetFileName>(nullptr, QDate(2024, 3, 5));
    dialog->show();
  }

  void cleanup() { dialog.reset(); }

  void Fixed_Parts_And_Texts() {
    QCOMPARE(dialog->L_XML_Fix1->text(), QString("GSDML-V2.31-Kelvra-HD58276"));
    QCOMPARE(dialog->L_XML_Fix2->text(), QString("-20240305.xml"));
    QCOMPARE(dialog->size(), QSize(540, 205));
    QCOMPARE(dialog->windowTitle(), QString("PROFINET XML File Name"));
    QCOMPARE(dialog->Title->L_SW_Code->text(), QString("SW58276"));
    QCOMPARE(dialog->Title->L_SW_Desc->text(), QString("Create the PROFINET XML GSD File"));
    QCOMPARE(dialog->L_Select->text(), QString("Select the PROFINET XML File Name"));
    QCOMPARE(dialog->L_Col_User->text(), QString("User Part"));
    QCOMPARE(dialog->Btn_OK->Caption(), QString("OK"));
    QCOMPARE(dialog->Btn_Cancel->Caption(), QString("Cancel"));
    // Every control lies inside the window.
    for (QWidget* w : {static_cast<QWidget*>(dialog->L_XML_Fix1), static_cast<QWidget*>(dialog->E_XML_User),
                       static_cast<QWidget*>(dialog->L_XML_Fix2), static_cast<QWidget*>(dialog->Btn_Cancel)})
      QVERIFY2(dialog->rect().contains(w->geometry()), qPrintable(w->objectName()));
    // A picture of the dialog is saved only when this variable names a folder; the checks do not
    // depend on it.
    if (!qEnvironmentVariableIsEmpty("KELVRA_SCREENSHOT_DIR"))
      dialog->grab().save(qEnvironmentVariable("KELVRA_SCREENSHOT_DIR") + "/profinet_file_name.png");
  }

  // Shown a second time, the user part keeps the last name, has the focus and
  // is selected: what is typed replaces it, and Return goes on with what is seen.
  void Second_Showing_Selects_The_User_Part() {
    dialogs::Scripted_Scope script;
    // Focus and typed keys need an active window, so the test waits for it after each showing.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QTest::keyClicks(dialog->E_XML_User, "first");
    QTest::keyClick(dialog->E_XML_User, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->Name_File_XML, QString("GSDML-V2.31-Kelvra-HD58276_first-20240305.xml"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(QApplication::focusWidget(), dialog->E_XML_User);
    QCOMPARE(dialog->E_XML_User->selectedText(), QString("first"));
    // The keys go to whatever has the focus, as a user's would. Without the selection the part
    // would become "firstsecond".
    QTest::keyClicks(QApplication::focusWidget(), "second");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->Name_File_XML, QString("GSDML-V2.31-Kelvra-HD58276_second-20240305.xml"));
  }

  void Ok_Composes_The_Name_data() {
    // The column names and types must match the QFETCH lines of the test that reads them.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "abc"
                           << "GSDML-V2.31-Kelvra-HD58276_abc-20240305.xml";
    QTest::newRow("underscore") << "_abc"
                                << "GSDML-V2.31-Kelvra-HD58276_abc-20240305.xml";
    QTest::newRow("blank") << "  "
                           << "GSDML-V2.31-Kelvra-HD58276-20240305.xml";
    QTest::newRow("blank then underscore") << " _a"
                                           << "GSDML-V2.31-Kelvra-HD58276_ _a-20240305.xml";
  }

  void Ok_Composes_The_Name() {
    QFETCH(QString, user);
    QFETCH(QString, name);
    dialogs::Scripted_Scope script;
    dialog->E_XML_User->setText(user);
    dialog->Btn_OK->Click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->Name_File_XML, name);
    QVERIFY(script->messages.empty());
  }

  void Refused_User_Part_Keeps_The_Dialog_Open_data() {
    QTest::addColumn<QString>("user");
    QTest::newRow("separator") << "../x";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("control") << "a\tb";
    QTest::newRow("colon") << "c:x";
  }

  void Refused_User_Part_Keeps_The_Dialog_Open() {
    QFETCH(QString, user);
    dialogs::Scripted_Scope script;
    // A marker value: a refused OK must leave the name as it was, neither emptied nor composed
    // from the bad part.
    dialog->Name_File_XML = "before";
    dialog->E_XML_User->setText(user);
    dialog->Btn_OK->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->Name_File_XML, QString("before"));
  }

  void Cancel_Rejects() {
    dialog->E_XML_User->setText("abc");
    dialog->Btn_Cancel->Click();
    QCOMPARE(dialog->result(), mrCancel);
    QVERIFY(!dialog->isVisible());
  }

  void Language_Change_Reapplies_Texts() {
    // Set_Lang has to read the table again for a dialog that is already built. The table is shared
    // by the whole program, so the defaults are put back at the end.
    Lang_Table[1504] = "Nome del file";
    dialog->Set_Lang();
    QCOMPARE(dialog->L_Select->text(), QString("Nome del file"));
    Load_Default_Texts();
  }
};

// Supplies main with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(ProfinetFileNameTest)
#include "profinet_file_name_test.moc"
