// The PDO window as the user meets it: typed by keyboard and mouse, its
// buttons clicked, its file read and written in a temporary folder, its
// messages answered by a scripted dialog provider.
//
// With KELVRA_CANOPEN_SHOT set to a file name, the filled window is saved
// there as a picture (run under xvfb-run to look at it on a real X server).
#include "editors/canopen/pdo_access_window.h"

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QtTest>
#include <memory>

#include "controls/page_control.h"
#include "controls/tab_sheet.h"
#include "controls/zb_button.h"
#include "editors/canopen/canopen_window_driver.h"
#include "grid/columns/grid_column_item.h"
#include "grid/columns/zad_column_grid.h"
#include "platform/dialogs.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "shell/core/modal_result.h"
#include "shell/ui/title_panel.h"
#include "support/box_walker.h"
#include "support/temp_dir.h"

using namespace canopen_driver;

namespace {

// Transmit grid columns.
constexpr int kCob = 1, kDim = 2, kB1 = 3, kB2 = 4, kSend = 11, kChange = 12, kMnemo = 13;

QByteArray Test_File(const QString& name) {
  QFile file(Test_Data("config_files/" + name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Pdo_File(const QByteArray& receive_rows, const QByteArray& transmit_rows) {
  return "<DeviceNet_Master_to_PDO><Receive_PDO>" + receive_rows + "</Receive_PDO><Transmit_PDO>" + transmit_rows +
         "</Transmit_PDO></DeviceNet_Master_to_PDO><!--SW_VERSION = 2.003-->";
}

QByteArray Transmit_Row(const QByteArray& cob, const QByteArray& dim, const QByteArray& mnemonic = "") {
  return "<row COB-ID=\"" + cob + "\" Dimension=\"" + dim +
         "\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
         "Address_B7=\"\" Address_B8=\"\" Send_Time=\"100\" On_Change=\"N\" Mnemonic=\"" +
         mnemonic + "\"/>";
}

}  // namespace

class PdoAccessWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<dialogs::Scripted_Scope> script;
  std::unique_ptr<TFSet_PDO_Access> window;

  TFSet_PDO_Access& Open() { return Show_Active(window); }
  QByteArray Pdo_Bytes() const { return dir->Read("PDO_CANopen.xml"); }
  void Write_Pdo(const QByteArray& bytes) { dir->Write("PDO_CANopen.xml", bytes); }
  std::vector<dialogs::Scripted_Provider::Shown>& Messages() { return (*script)->messages; }
  void Escape_Answering(TFSet_PDO_Access& w, int answer) {
    (*script)->message_answers = {answer};
    QTest::keyClick(&w, Qt::Key_Escape);
  }

 private Q_SLOTS:
  void initTestCase() { Start_As_CANopen_Device(); }
  void cleanupTestCase() { Override_Device_Type(0); }

  void init() {
    dir = std::make_unique<Temp_Dir>();
    Path_PDO_XML = dir->File("PDO_CANopen.xml");
    script = std::make_unique<dialogs::Scripted_Scope>();
    Row_Copy_Buffer.clear();
    Enable_Jump_Field_Tables = Enable_Double_Click_Auto_Size = false;
  }
  void cleanup() {
    window.reset();
    script.reset();
    Path_PDO_XML.clear();
    Enable_Jump_Field_Tables = false;
  }

  void window_and_grids_are_laid_out_as_the_form() {
    TFSet_PDO_Access& w = Open();
    QCOMPARE(w.size(), QSize(798, 337));
    QCOMPARE(w.windowTitle(), QString("Set PDO Access"));
    QCOMPARE(w.P_Title->height(), 69);
    QCOMPARE(w.P_Button->geometry(), QRect(0, 297, 798, 40));
    TZbButton* buttons[] = {w.Btn_OK, w.Btn_Cancel, w.Btn_DelRow, w.Btn_InsRow, w.Btn_CopyRow, w.Btn_PasteRow};
    const char* captions[] = {"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"};
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(buttons[i]->geometry(), QRect(16 + 118 * i, 6, 110, 28));
      QCOMPARE(buttons[i]->Caption(), QString(captions[i]));
    }
    // Cancel asks before dropping edited rows, so it ends the window itself
    // (with the result Cancel, tested below) rather than by a modal result.
    QVERIFY(w.Btn_Cancel->Cancel());
    QCOMPARE(w.Btn_Cancel->ModalResult(), mrNone);
    QCOMPARE(w.Btn_OK->ModalResult(), mrNone);
    QCOMPARE(w.Btn_OK->toolTip(), QString("Confirm and save the PDO List"));
    QVERIFY(!w.TS_Receive_PDO->TabVisible());
    QVERIFY(w.TS_Transmit_PDO->TabVisible());
    QCOMPARE(w.PageControl1->ActivePage(), w.TS_Transmit_PDO);
    QCOMPARE(w.TS_Transmit_PDO->Caption(), QString("Transmit PDO"));

    QCOMPARE(w.sga->ColCount(), 13);
    QCOMPARE(w.sgb->ColCount(), 14);
    for (TZadColumnGrid* grid : {w.sga, w.sgb}) {
      QCOMPARE(grid->RowCount(), 31);
      QCOMPARE(grid->ColWidths(0), 40);
      QCOMPARE(grid->RowHeights(5), 21);
      QCOMPARE(grid->GetCellEx(0, 30), QString("30"));
      QVERIFY(grid->Options() & goEditing);
    }
    QCOMPARE(w.sgb->ColWidths(kCob), 65);
    QCOMPARE(w.sgb->ColWidths(kB2), 45);
    QCOMPARE(w.sgb->ColWidths(kChange), 68);
    QCOMPARE(w.sgb->ColWidths(kMnemo), 105);
    QCOMPARE(w.sga->ColWidths(12), 168);
    QCOMPARE(w.sgb->Columns()[kChange]->Editor(), edDataCheckBox);
    QCOMPARE(w.sgb->Columns()[kChange]->Alignment(), taCenter);
    QCOMPARE(w.sgb->Columns()[kCob]->Color(), TColor(0xFEFAE0));
    QCOMPARE(w.sgb->Columns()[kB1]->Color(), TColor(0xF4D6FC));
    QCOMPARE(w.sgb->Columns()[kSend]->Color(), TColor(0xA8FFA8));
    QCOMPARE(w.sgb->Columns()[kMnemo]->Color(), clWhite);
    QCOMPARE(w.sgb->GetCellEx(kCob, 0), QString("CobID"));
    QCOMPARE(w.sgb->GetCellEx(kSend, 0), QString("Send Time"));
    QCOMPARE(w.sga->GetCellEx(11, 0), QString("TimeOut"));
    QCOMPARE(w.Hint_Rece.size(), 12);
    QCOMPARE(w.Hint_Tran.size(), 13);
    QCOMPARE(w.Hint_Tran.value(5), QString("Insert the Index of Byte to use like FOurth byte of Transmit PDO"));
  }

  void header_hints_come_from_the_asking_grids_list() {
    TFSet_PDO_Access& w = Open();
    QString hint = "stale";
    w.sgaGridHint(w.sgb, 0, 1, hint);
    QCOMPARE(hint, QString("Insert the CobID of PDO message"));
    w.sgaGridHint(w.sga, 0, 11, hint);
    QVERIFY(hint.startsWith("Reset of data to zero if the Receive PDO"));
    w.sgaGridHint(w.sgb, 0, 11, hint);
    QCOMPARE(hint, QString("Insert the time in milliseconds between two Transmit PDO (Set value to zero to disable)"));
    for (QPoint cell : {QPoint(0, 0), QPoint(1, 1), QPoint(0, 3)}) {
      hint = "stale";
      w.sgaGridHint(w.sgb, cell.y(), cell.x(), hint);
      QCOMPARE(hint, QString());
    }
    // The grid itself asks the window.
    QVERIFY(w.sgb->OnGridHint);
    w.sgb->OnGridHint(w.sgb, 0, 2, hint);
    QCOMPARE(hint, QString("Insert the Number of Byte of PDO"));
  }

  void typed_row_is_written_as_the_reference_file_and_read_back() {
    TFSet_PDO_Access& w = Open();
    TZadColumnGrid* g = w.sgb;
    Type_Cell(g, kCob, 1, "0x181");
    Type_Cell(g, kDim, 1, "2");
    Type_Cell(g, kB1, 1, "0");
    Type_Cell(g, kB2, 1, "1");
    Type_Cell(g, kSend, 1, "100");
    Click(g, kChange, 1);
    Type_Cell(g, kMnemo, 1, "t");
    QCOMPARE(g->GetCellEx(kChange, 1), QString("Y"));
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(0));
    QCOMPARE(w.result(), mrOk);
    QVERIFY(!w.isVisible());
    QCOMPARE(Pdo_Bytes(), Test_File("pdo_one_transmit_row.xml"));

    Open();
    const QStringList expected{"0x181", "2", "0", "1", "", "", "", "", "", "", "100", "Y", "t"};
    QCOMPARE(w.Grid_Rows(1)[0], expected);
    QCOMPARE(w.sgb->GetCellEx(kCob, 2), QString());
  }

  // The checks stop OK with their text; the file stays as it was.
  void failed_checks_show_their_text_and_write_nothing_data() {
    QTest::addColumn<QStringList>("row3");
    QTest::addColumn<QString>("message");
    QTest::newRow("second address") << QStringList{"0x183", "2", "0", "6000", "", "", "", "", "", "", "100"}
                                    << "Error row 3!! [Transmit PDO] Address Byte2 must be between 0 and 5999";
    QTest::newRow("only a COB-ID")
        << QStringList{"0x183"} << "Error row 3!! [Transmit PDO] Dimension must be between 1 and 8\nThe cell is empty.";
    QTest::newRow("no prefix") << QStringList{"7FF", "1", "0", "", "", "", "", "", "", "", "0"}
                               << "Error row 3!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF";
    // A cell that holds a blank after its number (put there without the editor,
    // as a file may give it) fails; a typed one is trimmed when it is committed.
    QTest::newRow("trailing blank") << QStringList{"5 ", "1", "0", "", "", "", "", "", "", "", "0"}
                                    << "Error row 3!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF";
    QTest::newRow("dollar") << QStringList{"$7FF", "1", "0", "", "", "", "", "", "", "", "0"} << "";
    QTest::newRow("0x") << QStringList{"0x7FF", "1", "0", "", "", "", "", "", "", "", "0"} << "";
    QTest::newRow("leading blank") << QStringList{" 5", "1", "0", "", "", "", "", "", "", "", "0"} << "";
    QTest::newRow("unchecked fourth address")
        << QStringList{"0x183", "3", "0", "1", "2", "x", "", "", "", "", "0"} << "";
  }
  void failed_checks_show_their_text_and_write_nothing() {
    QFETCH(QStringList, row3);
    QFETCH(QString, message);
    const QByteArray before = Pdo_File("", Transmit_Row("0x181", "2") + Transmit_Row("0x182", "2"));
    Write_Pdo(before);
    TFSet_PDO_Access& w = Open();
    Set_Row(w.sgb, 3, row3);
    w.Btn_OK->Click();
    if (message.isEmpty()) {
      QCOMPARE(Messages().size(), size_t(0));
      QCOMPARE(w.result(), mrOk);
      QCOMPARE(Pdo_Bytes().count("<row "), 3);
      QVERIFY(Pdo_Bytes().contains("Address_B4=\"" + row3.value(5).toUtf8() + "\""));
      return;
    }
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].kind, dialogs::Kind::Error);
    QCOMPARE(Messages()[0].text, message);
    QVERIFY(w.isVisible());
    QCOMPARE(Pdo_Bytes(), before);
    QCOMPARE(w.sgb->GetCellEx(kCob, 3), row3[0]);  // the user's cells stay
  }

  void insert_and_delete_move_the_rows_of_the_shown_grid() {
    TFSet_PDO_Access& w = Open();
    for (int r = 1; r <= 30; ++r) w.sgb->SetCellEx(kMnemo, r, QString("r%1").arg(r));
    w.sgb->FocusCell(kCob, 1);
    // The filled last row would be lost: asked first, Yes inserts.
    (*script)->message_answers = {dialogs::Yes};
    w.Btn_InsRow->Click();
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 1), QString());
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 2), QString("r1"));
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 30), QString("r29"));
    QCOMPARE(w.sgb->RowCount(), 31);
    QCOMPARE(w.sgb->GetCellEx(0, 2), QString("2"));

    w.sgb->FocusCell(kCob, 30);
    (*script)->message_answers = {dialogs::No, dialogs::Yes};
    w.Btn_DelRow->Click();
    QCOMPARE(Messages().back().text, QString("Are you sure to delete the Row number 30"));
    QCOMPARE(Messages().back().kind, dialogs::Kind::Confirmation);
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 30), QString("r29"));
    w.Btn_DelRow->Click();
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 30), QString());
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 29), QString("r28"));
    QCOMPARE(w.sgb->RowCount(), 31);
    for (int r = 1; r <= 30; ++r) QCOMPARE(w.sga->GetCellEx(12, r), QString());
  }

  void paste_asks_only_over_text_and_only_after_a_copy_of_this_page() {
    TFSet_PDO_Access& w = Open();
    Set_Row(w.sgb, 1, {"0x181", "2", "0", "1", "", "", "", "", "", "", "100", "Y", "t"});
    w.sgb->FocusCell(kCob, 1);
    w.Btn_CopyRow->Click();
    QVERIFY(w.Do_Copy_Transmit);
    QVERIFY(!w.Do_Copy_Receive);
    // A row holding only the check box's "Y": no question.
    w.sgb->SetCellEx(kChange, 2, "Y");
    w.sgb->FocusCell(kCob, 2);
    w.Btn_PasteRow->Click();
    QCOMPARE(Messages().size(), size_t(0));
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 2), QString("t"));
    // Over a Mnemonic: asked, and No changes nothing.
    w.sgb->SetCellEx(kMnemo, 3, "x");
    w.sgb->FocusCell(kCob, 3);
    (*script)->message_answers = {dialogs::No};
    w.Btn_PasteRow->Click();
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].kind, dialogs::Kind::Confirmation);
    QCOMPARE(w.sgb->GetCellEx(kCob, 3), QString());
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 3), QString("x"));

    // Pasted on the receive page (made current here): refused.
    w.PageControl1->Set_ActivePage(w.TS_Receive_PDO);
    QCOMPARE(w.Active_Grid(), w.sga);
    w.sga->FocusCell(1, 1);
    w.Btn_PasteRow->Click();
    QCOMPARE(Messages().size(), size_t(2));
    QCOMPARE(Messages()[1].kind, dialogs::Kind::Error);
    QCOMPARE(w.sga->GetCellEx(1, 1), QString());

    // Reopened: the buffer still holds the row, but it is not pasted.
    Open();
    QVERIFY(!w.Do_Copy_Transmit);
    w.sgb->FocusCell(kCob, 4);
    w.Btn_PasteRow->Click();
    QCOMPARE(Messages().size(), size_t(3));
    QCOMPARE(Messages()[2].kind, dialogs::Kind::Error);
    QCOMPARE(w.sgb->GetCellEx(kCob, 4), QString());
    QCOMPARE(Row_Copy_Buffer.value(0), QString("0x181"));
  }

  // After Insert Row, Paste Row or Delete Row the keys go to the table
  // again: a typed row lands in the inserted row from its first cell, and
  // Enter or a blank never presses the button once more. Enter in the
  // deletion question keeps the row.
  void row_buttons_give_the_keys_back_to_the_table() {
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TZadColumnGrid* g = w.sgb;
    for (int r = 1; r <= 4; ++r) g->SetCellEx(kMnemo, r, QString("r%1").arg(r));
    const auto mnemonics = [g] {
      QStringList texts;
      for (int r = 1; r <= 6; ++r) texts << g->GetCellEx(kMnemo, r);
      return texts;
    };
    Click(g, kMnemo, 2);
    Press_Button(w.Btn_InsRow);
    QCOMPARE(Focus(), static_cast<QWidget*>(g));
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(kCob, 2));
    Type("0x182");
    Press(Qt::Key_Return);
    QCOMPARE(g->GetCellEx(kCob, 2), QString("0x182"));
    QCOMPARE(mnemonics(), (QStringList{"r1", "", "r2", "r3", "r4", ""}));

    // Copy row 1, paste it over the empty row 6: the keys stay in the table.
    Click(g, kMnemo, 1);
    Press_Button(w.Btn_CopyRow);
    Click(g, kMnemo, 6);
    Press_Button(w.Btn_PasteRow);
    QCOMPARE(Focus(), static_cast<QWidget*>(g));
    QCOMPARE(Messages().size(), size_t(0));
    QCOMPARE(mnemonics(), (QStringList{"r1", "", "r2", "r3", "r4", "r1"}));

    // Delete: the question's default is No, so Enter in it keeps the row;
    // then Enter goes to the table, not to the button.
    Click(g, kMnemo, 3);
    Press_Button(w.Btn_DelRow);
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].buttons, dialogs::Yes | dialogs::No | dialogs::Default_No);
    QCOMPARE(mnemonics(), (QStringList{"r1", "", "r2", "r3", "r4", "r1"}));
    QCOMPARE(Focus(), static_cast<QWidget*>(g));
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(mnemonics(), (QStringList{"r1", "", "r2", "r3", "r4", "r1"}));
    Click(g, kMnemo, 3);
    (*script)->message_answers = {dialogs::Yes};
    Press_Button(w.Btn_DelRow);
    QCOMPARE(mnemonics(), (QStringList{"r1", "", "r3", "r4", "r1", ""}));
    QCOMPARE(Focus(), static_cast<QWidget*>(g));
    QCOMPARE(g->Row(), 3);
  }

  // After the real question of Delete Row or Paste Row closes (Enter: No), the
  // keys reach the table again without a click: Space ticks On Change and a
  // COB-ID typed in decimal is shown back in hexadecimal. Keys go where the
  // window system sends them, to the focus window.
  void keys_reach_the_table_after_a_question_data() {
    QTest::addColumn<bool>("paste");
    QTest::newRow("delete row") << false;
    QTest::newRow("paste row") << true;
  }
  void keys_reach_the_table_after_a_question() {
    QFETCH(bool, paste);
    script.reset();
    Temp_Dir shots;
    Box_Walker walker(shots.Path());
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TZadColumnGrid* g = w.sgb;
    Set_Row(g, 1, {"0x181", "1", "0", "", "", "", "", "", "", "", "0", "N", "one"});
    Set_Row(g, 2, {"0x182", "1", "1", "", "", "", "", "", "", "", "0", "N", "two"});
    if (paste) {
      Click(g, kMnemo, 1);
      Press_Button(w.Btn_CopyRow);
    }
    Click(g, kMnemo, 2);
    Press_Button(paste ? w.Btn_PasteRow : w.Btn_DelRow);
    QTRY_COMPARE(walker.texts.size(), 1);
    // The user's next key comes through the event loop, a moment later.
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() != nullptr, 1000);
    QCOMPARE(g->GetCellEx(kMnemo, 2), QString("two"));
    const auto key = [&w](Qt::Key k) {
      QWindow* target = QGuiApplication::focusWindow();
      QVERIFY2(target == w.windowHandle(), target ? qPrintable(target->title()) : "no window has the focus");
      QTest::keyClick(target, k);
    };
    key(Qt::Key_Left);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(kChange, 2));
    key(Qt::Key_Space);
    QCOMPARE(g->GetCellEx(kChange, 2), QString("Y"));
    for (int c = kChange; c > kCob; --c) key(Qt::Key_Left);
    key(Qt::Key_Down);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(kCob, 3));
    for (Qt::Key digit : {Qt::Key_3, Qt::Key_9, Qt::Key_0}) key(digit);
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(g->GetCellEx(kCob, 3), QString("0x186"));
  }

  // With KELVRA_WALK_DIR set, under xvfb-run, with the real message boxes: Tab
  // out of row 1's last cell and Ctrl+V of two rows; Delete Row answered with
  // Enter, then Space and a decimal COB-ID typed without a click; Insert Row
  // over a filled last row. Every box and step is photographed.
  void walk_new_user_steps() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    script.reset();
    Box_Walker walker(folder + "/pdo-new-user");
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TZadColumnGrid* g = w.sgb;
    Set_Row(g, 1, {"0x181", "1", "0", "", "", "", "", "", "", "", "0", "N", "one"});
    Click(g, kMnemo, 1);
    Press(Qt::Key_Tab);
    QGuiApplication::clipboard()->setText(
        "0x182\t1\t1\t\t\t\t\t\t\t\t0\tN\ttwo\n0x183\t1\t2\t\t\t\t\t\t\t\t0\tN\tthree\n");
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    walker.Shot("pasted-after-tab");
    QCOMPARE(g->GetCellEx(kCob, 3), QString("0x183"));
    Click(g, kMnemo, 2);
    Press_Button(w.Btn_DelRow);
    QTRY_VERIFY(QGuiApplication::focusWindow() == w.windowHandle());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Left);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Space);
    QCOMPARE(g->GetCellEx(kChange, 2), QString("Y"));
    g->SetCellEx(kCob, 30, "0x19E");
    Click(g, kMnemo, 4);
    Press_Button(w.Btn_InsRow);
    QCOMPARE(walker.texts.size(), 2);
    QCOMPARE(g->GetCellEx(kCob, 30), QString("0x19E"));
    walker.Shot("after-insert-question");
  }

  // Insert Row with a filled last row asks first, No by default (Enter keeps
  // the table); with an empty last row, or one holding only its On Change
  // box's "N", it inserts without a word.
  void insert_row_asks_before_losing_the_last_row() {
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TZadColumnGrid* g = w.sgb;
    g->SetCellEx(kMnemo, 1, "first");
    g->SetCellEx(kChange, 30, "N");
    Click(g, kMnemo, 1);
    Press_Button(w.Btn_InsRow);
    QCOMPARE(Messages().size(), size_t(0));
    QCOMPARE(g->GetCellEx(kMnemo, 2), QString("first"));
    g->SetCellEx(kCob, 30, "0x1FF");
    g->SetCellEx(kMnemo, 30, "last");
    Click(g, kMnemo, 2);
    Press_Button(w.Btn_InsRow);
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].kind, dialogs::Kind::Confirmation);
    QCOMPARE(Messages()[0].buttons, dialogs::Yes | dialogs::No | dialogs::Default_No);
    QVERIFY2(Messages()[0].text.contains("row 30"), qPrintable(Messages()[0].text));
    QCOMPARE(g->GetCellEx(kMnemo, 30), QString("last"));
    QCOMPARE(g->GetCellEx(kMnemo, 2), QString("first"));
    QCOMPARE(Focus(), static_cast<QWidget*>(g));
    // At the last row itself the insert would only empty it: asked the same.
    Click(g, kMnemo, 30);
    Press_Button(w.Btn_InsRow);
    QCOMPARE(Messages().size(), size_t(2));
    QCOMPARE(g->GetCellEx(kMnemo, 30), QString("last"));
  }

  // Row 1 with an empty first cell and text below: the question says that
  // nothing of the table would be saved, not that the rows before it would.
  void dropped_rows_question_says_when_nothing_would_be_saved() {
    TFSet_PDO_Access& w = Open();
    Set_Row(w.sgb, 3, {"0x183", "1", "0", "", "", "", "", "", "", "", "0", "N", "x"});
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(1));
    QVERIFY2(Messages()[0].text.contains("Nothing of this table would be saved"), qPrintable(Messages()[0].text));
    QVERIFY2(!Messages()[0].text.contains("rows before it"), qPrintable(Messages()[0].text));
    Set_Row(w.sgb, 1, {"0x181", "1", "0", "", "", "", "", "", "", "", "0", "N", "x"});
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(2));
    QVERIFY2(Messages()[1].text.contains("Row 2") && Messages()[1].text.contains("rows before it"),
             qPrintable(Messages()[1].text));
  }

  // The configuration file is a folder or a FIFO: said at opening (the grids
  // empty, the window not kept waiting), and OK refuses it at once, in the
  // same words, without first asking whether to replace it.
  void special_file_is_named_at_opening_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("fifo") << "FIFO";
  }
  void special_file_is_named_at_opening() {
    QFETCH(QString, kind);
    if (kind == "folder")
      QVERIFY(QDir().mkdir(Path_PDO_XML));
    else
      QCOMPARE(mkfifo(QFile::encodeName(Path_PDO_XML).constData(), 0600), 0);
    TFSet_PDO_Access& w = Open();
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].kind, dialogs::Kind::Error);
    QCOMPARE(Messages()[0].text, "File " + Path_PDO_XML + " is a " + kind + ", not a regular file");
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(2));
    QCOMPARE(Messages()[1].kind, dialogs::Kind::Error);
    QVERIFY2(Messages()[1].text.contains("File " + Path_PDO_XML + " is a " + kind + ", not a regular file"),
             qPrintable(Messages()[1].text));
    QVERIFY(w.isVisible());
    QCOMPARE(QFileInfo(Path_PDO_XML).isDir(), kind == "folder");
  }

  // An empty cell that fails its check is said to be empty.
  void empty_cell_is_said_to_be_empty() {
    TFSet_PDO_Access& w = Open();
    Set_Row(w.sgb, 1, {"0x181", "", "0"});
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].text,
             QString("Error row 1!! [Transmit PDO] Dimension must be between 1 and 8\nThe cell is empty."));
    w.sgb->SetCellEx(kDim, 1, "9");
    w.Btn_OK->Click();
    QCOMPARE(Messages()[1].text, QString("Error row 1!! [Transmit PDO] Dimension must be between 1 and 8"));
  }

  // The title-bar close box goes the way of Cancel: it asks once rows were
  // edited, No keeps the window and its rows, Yes leaves the file as it was.
  void close_box_asks_as_cancel_does() {
    Write_Pdo(Pdo_File("", Transmit_Row("0x181", "2", "kept")));
    const QByteArray before = Pdo_Bytes();
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Close_Box(w);
    QVERIFY2(!w.isVisible(), "nothing was edited: the close box closes at once");
    QCOMPARE(w.result(), mrCancel);
    QCOMPARE(Messages().size(), size_t(0));

    Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Type_Cell(w.sgb, kMnemo, 1, "changed");
    (*script)->message_answers = {dialogs::No};
    Close_Box(w);
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].text, QString("Do you want to exit without saving changes?"));
    QVERIFY(w.isVisible());
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 1), QString("changed"));
    (*script)->message_answers = {dialogs::Yes};
    Close_Box(w);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), mrCancel);
    QCOMPARE(Pdo_Bytes(), before);
  }

  // COB-IDs are read in hexadecimal: digits typed without a prefix are a
  // decimal number, shown back in hexadecimal when the cell is left, by Enter
  // or by a click elsewhere. Other texts stay as typed for the check.
  void typed_decimal_cob_id_is_shown_back_in_hexadecimal_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal") << "183"
                             << "0xB7";
    QTest::newRow("zero") << "0"
                          << "0x0";
    QTest::newRow("leading blank") << " 384"
                                   << "0x180";
    QTest::newRow("prefixed") << "0x181"
                              << "0x181";
    QTest::newRow("dollar") << "$1a2"
                            << "$1a2";
    QTest::newRow("hex digits without prefix") << "7FF"
                                               << "7FF";
    // The commit trims what was typed, then the number is shown back.
    QTest::newRow("trailing blank") << "183 "
                                    << "0xB7";
    QTest::newRow("too large") << "99999999999"
                               << "99999999999";
  }
  void typed_decimal_cob_id_is_shown_back_in_hexadecimal() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TZadColumnGrid* g = w.sgb;
    // The end of an edit is handled once the key's own handling is over.
    const auto settled = [] { QCoreApplication::processEvents(); };
    Type_Cell(g, kCob, 2, typed);
    settled();
    QCOMPARE(g->GetCellEx(kCob, 2), shown);
    Click(g, kCob, 3);
    Type(typed);
    Click(g, kMnemo, 5);
    settled();
    QCOMPARE(g->GetCellEx(kCob, 3), shown);
    // Only the COB-ID column.
    Type_Cell(g, kSend, 4, "183");
    settled();
    QCOMPARE(g->GetCellEx(kSend, 4), QString("183"));
  }

  // A COB-ID that the CANopen profile gives to another service passes the
  // checks but is named in a warning: No keeps the window, Yes saves.
  void reserved_cob_ids_are_named_before_the_save() {
    const QByteArray receive =
        "<row COB-ID=\"0x701\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
        "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"m\"/>";
    Write_Pdo(Pdo_File(receive, ""));
    const QByteArray before = Pdo_Bytes();
    TFSet_PDO_Access& w = Open();
    const QStringList free_id{"0x181", "1", "0", "", "", "", "", "", "", "", "0", "N", ""};
    Set_Row(w.sgb, 1, free_id);
    Set_Row(w.sgb, 2, {"0x80", "1", "0", "", "", "", "", "", "", "", "0", "N", ""});
    Set_Row(w.sgb, 3, free_id);
    Set_Row(w.sgb, 4, {"$5FF", "1", "0", "", "", "", "", "", "", "", "0", "N", ""});
    (*script)->message_answers = {dialogs::No};
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].kind, dialogs::Kind::Warning);
    QCOMPARE(Messages()[0].buttons, dialogs::Yes | dialogs::No | dialogs::Default_No);
    const QString text = Messages()[0].text;
    QVERIFY2(text.contains("[Receive PDO] row 1: COB-ID 0x701 (heartbeat)"), qPrintable(text));
    QVERIFY2(text.contains("[Transmit PDO] row 2: COB-ID 0x080 (SYNC)"), qPrintable(text));
    QVERIFY2(text.contains("[Transmit PDO] row 4: COB-ID 0x5FF (SDO)"), qPrintable(text));
    QVERIFY2(!text.contains("row 3"), qPrintable(text));
    QVERIFY(w.isVisible());
    QCOMPARE(Pdo_Bytes(), before);

    (*script)->message_answers = {dialogs::Yes};
    w.Btn_OK->Click();
    QVERIFY(!w.isVisible());
    QVERIFY(Pdo_Bytes().contains("COB-ID=\"0x80\""));

    // Free identifiers ask nothing.
    Write_Pdo(Pdo_File("", ""));
    Open();
    Set_Row(w.sgb, 1, free_id);
    Set_Row(w.sgb, 2, {"0x100", "1", "0", "", "", "", "", "", "", "", "0", "N", ""});
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(2));
    QVERIFY(!w.isVisible());
  }

  // A wrong row on the hidden page can only come from the file: it is told
  // as a warning, and written back as it was.
  void bad_hidden_row_warns_and_is_written_back_as_read() {
    const QByteArray receive =
        "<row COB-ID=\"x\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
        "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"m\"/>";
    const QByteArray file = Pdo_File(receive, Transmit_Row("0x181", "2", "a"));
    Write_Pdo(file);
    TFSet_PDO_Access& w = Open();
    QCOMPARE(Messages().size(), size_t(0));
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].kind, dialogs::Kind::Warning);
    QCOMPARE(Messages()[0].text, QString("Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"));
    QCOMPARE(w.result(), mrOk);
    QCOMPARE(Pdo_Bytes(), file);
  }

  void rows_after_an_empty_first_cell_are_asked_about() {
    Write_Pdo(Pdo_File("", Transmit_Row("0x181", "2")));
    TFSet_PDO_Access& w = Open();
    const QByteArray before = Pdo_Bytes();
    w.sgb->FocusCell(kCob, 1);
    w.Btn_InsRow->Click();  // row 1 empty, the filled row now row 2
    (*script)->message_answers = {dialogs::No};
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].kind, dialogs::Kind::Confirmation);
    QVERIFY(Messages()[0].text.contains("Row 1"));
    QVERIFY(Messages()[0].text.contains("Transmit PDO"));
    QVERIFY(w.isVisible());
    QCOMPARE(Pdo_Bytes(), before);
    // Yes: saved up to the empty row, that is, nothing of this table.
    (*script)->message_answers = {dialogs::Yes};
    w.Btn_OK->Click();
    QCOMPARE(w.result(), mrOk);
    QCOMPARE(Pdo_Bytes(), Pdo_File("", "").replace("<Receive_PDO></Receive_PDO><Transmit_PDO></Transmit_PDO>",
                                                   "<Receive_PDO/><Transmit_PDO/>"));
  }

  void unfinished_read_is_reported_and_ok_asks_before_replacing() {
    // The first row lacks Dimension.
    const QByteArray file = Pdo_File(
        "",
        "<row COB-ID=\"0x181\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" "
        "Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"100\" On_Change=\"N\" Mnemonic=\"\"/>");
    Write_Pdo(file);
    TFSet_PDO_Access& w = Open();
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].kind, dialogs::Kind::Error);
    QVERIFY(Messages()[0].text.contains("Dimension"));
    QCOMPARE(w.sgb->GetCellEx(kCob, 1), QString("0x181"));
    // The user mends the row; OK asks before replacing the file, No keeps it.
    w.sgb->SetCellEx(kDim, 1, "2");
    (*script)->message_answers = {dialogs::No};
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(2));
    QCOMPARE(Messages()[1].kind, dialogs::Kind::Confirmation);
    QVERIFY(w.isVisible());
    QCOMPARE(Pdo_Bytes(), file);
    (*script)->message_answers = {dialogs::Yes};
    w.Btn_OK->Click();
    QCOMPARE(w.result(), mrOk);
    QCOMPARE(Pdo_Bytes(),
             Pdo_File("", Transmit_Row("0x181", "2")).replace("<Receive_PDO></Receive_PDO>", "<Receive_PDO/>"));
    // A file that cannot be parsed: reported, the grids empty, copy flags clear.
    Write_Pdo("<DeviceNet_Master_to_PDO><Receive_PDO>");
    w.Do_Copy_Transmit = true;
    Open();
    QCOMPARE(Messages().size(), size_t(4));
    QCOMPARE(Messages()[3].kind, dialogs::Kind::Error);
    QCOMPARE(w.sgb->GetCellEx(kCob, 1), QString());
    QVERIFY(!w.Do_Copy_Transmit);
  }

  void ok_on_empty_grids_writes_two_empty_lists() {
    TFSet_PDO_Access& w = Open();
    w.Btn_OK->Click();
    QCOMPARE(w.result(), mrOk);
    QCOMPARE(Pdo_Bytes(), QByteArray("<DeviceNet_Master_to_PDO><Receive_PDO/><Transmit_PDO/></DeviceNet_Master_to_PDO>"
                                     "<!--SW_VERSION = 2.003-->"));
  }

  // A save that fails is told with the file's name; the window stays open
  // with the user's cells.
  void failed_save_is_reported_and_the_window_stays() {
    Path_PDO_XML = dir->File("no such folder/PDO_CANopen.xml");
    TFSet_PDO_Access& w = Open();
    Set_Row(w.sgb, 1, {"0x181", "2", "0", "1", "", "", "", "", "", "", "100", "Y", "kept"});
    w.Btn_OK->Click();
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].kind, dialogs::Kind::Error);
    QVERIFY2(Messages()[0].text.contains("PDO_CANopen.xml"), qPrintable(Messages()[0].text));
    QVERIFY(w.isVisible());
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 1), QString("kept"));
    QVERIFY(!QFile::exists(Path_PDO_XML));
  }

  void cancel_leaves_the_file_and_the_next_opening_reloads() {
    Write_Pdo(Pdo_File("", Transmit_Row("0x181", "2", "kept")));
    const QByteArray before = Pdo_Bytes();
    TFSet_PDO_Access& w = Open();
    w.sgb->SetCellEx(kMnemo, 1, "changed");
    (*script)->message_answers = {dialogs::Yes};
    w.Btn_Cancel->Click();
    QCOMPARE(w.result(), mrCancel);
    Open();
    QCOMPARE(w.sgb->GetCellEx(kMnemo, 1), QString("kept"));
    QCOMPARE(Pdo_Bytes(), before);
    // The rows were edited: Cancel asked first (the script answers Yes).
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].text, QString("Do you want to exit without saving changes?"));
  }

  // The window opens ready for typing: the focus is in the first data cell of
  // the shown grid, so typed text lands there and a typed blank closes nothing.
  void opens_with_the_focus_in_the_first_cell() {
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.sgb));
    QCOMPARE(QPoint(w.sgb->Col(), w.sgb->Row()), QPoint(1, 1));
    Type(" 0x181");
    Press(Qt::Key_Return);
    QVERIFY(w.isVisible());
    QCOMPARE(w.sgb->GetCellEx(1, 1).trimmed(), QString("0x181"));
    // Every opening starts there again, wherever the user left the cursor.
    Click(w.sgb, kMnemo, 7);
    Escape_Answering(w, dialogs::Yes);
    Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.sgb));
    QCOMPARE(QPoint(w.sgb->Col(), w.sgb->Row()), QPoint(1, 1));
  }

  // Escape and Cancel ask, as the other editors do, once rows were edited;
  // No keeps the window and its rows, Yes leaves the file as it was.
  void escape_and_cancel_ask_after_typing() {
    Write_Pdo(Pdo_File("", Transmit_Row("0x181", "2", "kept")));
    const QByteArray before = Pdo_Bytes();
    TFSet_PDO_Access& w = Open();
    Press(Qt::Key_Escape);
    QVERIFY2(!w.isVisible(), "nothing was edited: Escape closes at once");
    QCOMPARE(w.result(), mrCancel);
    QCOMPARE(Messages().size(), size_t(0));

    Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Type_Cell(w.sgb, kCob, 2, "0x182");
    QCOMPARE(w.sgb->GetCellEx(kCob, 2), QString("0x182"));
    Escape_Answering(w, dialogs::No);
    QCOMPARE(Messages().size(), size_t(1));
    QCOMPARE(Messages()[0].kind, dialogs::Kind::Confirmation);
    // Enter keeps the window and its rows.
    QCOMPARE(Messages()[0].buttons, dialogs::Yes | dialogs::No | dialogs::Default_No);
    QCOMPARE(Messages()[0].text, QString("Do you want to exit without saving changes?"));
    QVERIFY(w.isVisible());
    QCOMPARE(w.sgb->GetCellEx(kCob, 2), QString("0x182"));

    (*script)->message_answers = {dialogs::Yes};
    w.Btn_Cancel->Click();
    QCOMPARE(Messages().size(), size_t(2));
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), mrCancel);
    QCOMPARE(Pdo_Bytes(), before);

    // Text still in the cell's editor counts as typed.
    Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Click(w.sgb, kMnemo, 1);
    Type("z");
    QVERIFY(w.sgb->EditorMode());
    (*script)->message_answers = {dialogs::No};
    w.Btn_Cancel->Click();
    QCOMPARE(Messages().size(), size_t(3));
    QVERIFY(w.isVisible());
  }

  // Keys typed faster than the window handles them (a barcode reader, a paste
  // tool) all arrive: here none is handled before the last is typed, so the end
  // of each edit (the trim and the COB-ID show-back) comes after all of them.
  // "\r" is Return, "\t" Tab, "\n" the Linefeed key a paste tool types for a
  // line break on X11, which ends the cell as Return does.
  void keys_typed_without_a_pause_all_arrive_data() {
    QTest::addColumn<bool>("jump");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("row");
    QTest::newRow("enter stays, the next number replaces") << false << "183\r200\r" << QStringList{"0xC8"};
    QTest::newRow("editor open again before the show-back") << false << "183\r200" << QStringList{"200"};
    QTest::newRow("enter jumps") << true << "183\r2\r0\r1\r" << QStringList{"0xB7", "2", "0", "1"};
    QTest::newRow("enter jumps from a cell not edited") << true << "\r2\r0\r1\r" << QStringList{"", "2", "0", "1"};
    QTest::newRow("a whole row") << true << "0x181\r2\r10\r11\r\r\r\r\r\r\r100\r\rt\r"
                                 << QStringList{"0x181", "2", "10", "11", "", "", "", "", "", "", "100", "", "t"};
    QTest::newRow("tab") << false << "183\t2\t0\t1\t" << QStringList{"0xB7", "2", "0", "1"};
    QTest::newRow("line feed stays") << false << "183\n4567\n" << QStringList{"0x11D7"};
    QTest::newRow("line feed jumps") << true << "183\n2\n0\n" << QStringList{"0xB7", "2", "0"};
  }
  void keys_typed_without_a_pause_all_arrive() {
    QFETCH(bool, jump);
    QFETCH(QString, keys);
    QFETCH(QStringList, row);
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TZadColumnGrid* g = w.sgb;
    Enable_Jump_Field_Tables = jump;
    Click(g, kCob, 2);
    QCoreApplication::processEvents();
    for (QChar key : keys) {
      if (key == QLatin1Char('\r'))
        Press(Qt::Key_Return);
      else if (key == QLatin1Char('\t'))
        Press(Qt::Key_Tab);
      else if (key == QLatin1Char('\n'))
        Line_Feed();
      else
        Type(key);
    }
    QCoreApplication::processEvents();
    QStringList cells;
    for (int c = kCob; c < kCob + row.size(); ++c) cells << g->GetCellEx(c, 2);
    QCOMPARE(cells, row);
  }

  // With the option, Enter walks the cells, from the last cell of row 30 to
  // (1, 1), one cell per Enter whether or not an editor is open; without it
  // the grid's own Enter stores the text and stays.
  void enter_walks_the_cells_with_the_option_data() {
    QTest::addColumn<bool>("editor");
    QTest::newRow("no editor") << false;
    QTest::newRow("open editor") << true;
  }
  void enter_walks_the_cells_with_the_option() {
    QFETCH(bool, editor);
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TZadColumnGrid* g = w.sgb;
    Enable_Jump_Field_Tables = true;
    Click(g, kMnemo, 30);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(kMnemo, 30));
    if (editor) Type("z");
    QCOMPARE(g->EditorMode(), editor);
    Press(Qt::Key_Return);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(1, 1));
    QCOMPARE(g->GetCellEx(kMnemo, 30), QString(editor ? "z" : ""));
    if (editor) Type("7");
    Press(Qt::Key_Return);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(2, 1));
    QCOMPARE(g->GetCellEx(1, 1), QString(editor ? "7" : ""));

    Enable_Jump_Field_Tables = false;
    Click(g, kB1, 4);
    Type("9");
    Press(Qt::Key_Return);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(kB1, 4));
    QCOMPARE(g->GetCellEx(kB1, 4), QString("9"));
    QVERIFY(!g->EditorMode());
  }

  // Tab moves to the next cell as Enter does and never leaves the table for
  // a focus stop the user cannot see; Ctrl+C and Ctrl+V copy and paste the
  // selected cells.
  void tab_walks_the_cells_and_the_clipboard_keys_work() {
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TZadColumnGrid* g = w.sgb;
    Click(g, kCob, 1);
    Type("0x181");
    Press(Qt::Key_Tab);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(kDim, 1));
    Type("2");
    Press(Qt::Key_Tab);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(kB1, 1));
    QVERIFY(Focus() == g || g->isAncestorOf(Focus()));
    QCOMPARE(g->GetCellEx(kCob, 1), QString("0x181"));
    QCOMPARE(g->GetCellEx(kDim, 1), QString("2"));
    // From the last column Tab goes on to the first cell of the next row.
    Click(g, kMnemo, 1);
    Press(Qt::Key_Tab);
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(kCob, 2));
    QVERIFY(Focus() == g || g->isAncestorOf(Focus()));

    // Copy the two first cells of row 1, paste them at the start of row 5.
    Press(Qt::Key_Escape);
    Click(g, kCob, 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, Center(g, kDim, 1));
    if (g->EditorMode()) Press(Qt::Key_Escape);
    QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), QString("0x181\t2"));
    Click(g, kCob, 5);
    if (g->EditorMode()) Press(Qt::Key_Escape);
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g->GetCellEx(kCob, 5), QString("0x181"));
    QCOMPARE(g->GetCellEx(kDim, 5), QString("2"));
  }

  void header_double_click_sizes_the_column_with_the_option() {
    TFSet_PDO_Access& w = Open();
    w.sgb->SetCellEx(kMnemo, 2, "a description far wider than the column");
    w.sgaDblClickCell(w.sgb, 0, kMnemo);
    QCOMPARE(w.sgb->ColWidths(kMnemo), 105);
    Enable_Double_Click_Auto_Size = true;
    QVERIFY(w.sgb->OnDblClickCell);
    w.sgb->OnDblClickCell(w.sgb, 0, kMnemo);
    QVERIFY(w.sgb->ColWidths(kMnemo) > 105);
  }

  void set_lang_applies_a_changed_language() {
    TFSet_PDO_Access& w = Open();
    const QStringList saved = Lang_Table;
    for (int n : {1800, 1801, 1806, 1809, 1824, 1843, 1855}) Lang_Table[n] = QString("IT%1").arg(n);
    w.Set_Lang();
    QCOMPARE(w.windowTitle(), QString("IT1800"));
    QCOMPARE(w.P_Title->L_SW_Desc->text(), QString("IT1801"));
    QCOMPARE(w.Btn_CopyRow->Caption(), QString("IT1806"));
    QCOMPARE(w.TS_Transmit_PDO->Caption(), QString("IT1809"));
    QCOMPARE(w.sgb->Columns()[1]->Header(), QString("IT1824"));
    QCOMPARE(w.sgb->GetCellEx(1, 0), QString("IT1824"));
    QCOMPARE(w.Hint_Rece.value(0), QString("IT1843"));
    QCOMPARE(w.Hint_Tran.value(0), QString("IT1855"));
    Lang_Table = saved;
  }

  void a_filled_window_can_be_looked_at() {
    const QString shot = qEnvironmentVariable("KELVRA_CANOPEN_SHOT");
    if (shot.isEmpty()) QSKIP("KELVRA_CANOPEN_SHOT not set");
    Write_Pdo(Pdo_File("", Transmit_Row("0x181", "2", "first") + Transmit_Row("$182", "2", "second")));
    TFSet_PDO_Access& w = Open();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Type_Cell(w.sgb, kCob, 3, "0x183");
    Type_Cell(w.sgb, kDim, 3, "1");
    Click(w.sgb, kChange, 3);
    Click(w.sgb, kMnemo, 4);
    Type("typing");
    QVERIFY(w.grab().save(shot));
  }
};

QTEST_MAIN(PdoAccessWindowTest)
#include "pdo_access_window_test.moc"
