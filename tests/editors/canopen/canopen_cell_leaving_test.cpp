// The three CANopen table windows: a number typed into a cell is stored the
// same way whichever road leaves the cell (a key, a click on a data cell or a
// fixed cell, each button, the close box): without the blanks around it, and
// a COB-ID typed in decimal shown back in hexadecimal. A cell opened and left
// without a change keeps its text. After OK refuses a row, the refused cell is
// current and the table has the focus.
#include <QApplication>
#include <QFileInfo>
#include <QtTest>
#include <functional>
#include <memory>

#include "controls/zb_button.h"
#include "editors/canopen/canopen_window_driver.h"
#include "editors/canopen/pdo_access_window.h"
#include "editors/canopen/sdo_client_access_window.h"
#include "editors/canopen/sdo_server_access_window.h"
#include "editors/files/canopen_table_file.h"
#include "platform/dialogs.h"
#include "shell/core/globals.h"
#include "support/box_walker.h"
#include "support/temp_dir.h"

using namespace canopen_driver;

namespace {

// Each window with a sound row for each data row of its shown table, and the
// number cells that typing leaves to be mended.
struct Window_Case {
  const char* name;
  CANopen_Table_Kind kind;
  std::function<std::unique_ptr<CANopen_Table_Window>()> make;
  std::function<QStringList(int row)> sound_row;
};

const std::vector<Window_Case>& Windows() {
  static const std::vector<Window_Case> windows = {
      {"SDO server", CANopen_Table_Kind::SDO_Server, [] { return std::make_unique<TFSet_SDO_Server_Access>(); },
       [](int row) {
         return QStringList{QStringLiteral("0x%1").arg(0x2000 + row, 0, 16), "1", "2", "10", "11", "", "", "in"};
       }},
      {"SDO client", CANopen_Table_Kind::SDO_Client, [] { return std::make_unique<TFSet_SDO_Client_Access>(); },
       [](int row) {
         return QStringList{
             "6", QStringLiteral("0x%1").arg(0x2000 + row, 0, 16), "1", "2", "100", "Y", "30", "31", "", "", "w"};
       }},
      {"PDO", CANopen_Table_Kind::PDO, [] { return std::make_unique<TFSet_PDO_Access>(); },
       [](int row) {
         return QStringList{
             QStringLiteral("0x%1").arg(0x180 + row, 0, 16), "1", "10", "", "", "", "", "", "", "", "100", "N", "tx"};
       }},
  };
  return windows;
}

const Window_Case& Window_Named(const QString& name) {
  for (const Window_Case& w : Windows())
    if (name == QLatin1String(w.name)) return w;
  return Windows().front();
}

// A value typed and the cell as it is stored once left: the column, the
// keys and the text.
struct Typed_Value {
  const char* name;
  const char* window;
  int col;
  const char* typed;
  const char* stored;
};

const Typed_Value kTyped_Values[] = {
    {"index with a trailing blank", "SDO server", 1, "0x2010 ", "0x2010"},
    {"index with a trailing blank", "SDO client", 2, "0x2010 ", "0x2010"},
    {"dimension with a trailing blank", "PDO", 2, "1 ", "1"},
    {"COB-ID in decimal", "PDO", 1, "400", "0x190"},
    {"COB-ID in decimal with blanks", "PDO", 1, " 400 ", "0x190"},
};

// Every road out of a cell the user takes.
const char* const kRoads[] = {"Enter",
                              "Tab",
                              "click on a data cell",
                              "click on the row number",
                              "pointer moved to the row number and pressed",
                              "click on a header",
                              "OK",
                              "Cancel",
                              "Delete Row",
                              "Insert Row",
                              "Copy Row",
                              "Paste Row",
                              "close box"};

constexpr int kRow = 5;

}  // namespace

class CANopenCellLeavingTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<dialogs::Scripted_Scope> script;
  dialogs::Scripted_Provider& Box() { return **script; }

  QString Path(CANopen_Table_Kind kind) const {
    switch (kind) {
      case CANopen_Table_Kind::SDO_Server:
        return Path_SDO_Server_XML;
      case CANopen_Table_Kind::SDO_Client:
        return Path_SDO_Client_XML;
      case CANopen_Table_Kind::PDO:
        break;
    }
    return Path_PDO_XML;
  }

  // The window shown active, its shown table filled with sound rows 1 .. kRow.
  std::unique_ptr<CANopen_Table_Window> Open(const Window_Case& kind) {
    std::unique_ptr<CANopen_Table_Window> window = kind.make();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
    TZadColumnGrid* grid = window->Active_Grid();
    for (int r = 1; r <= kRow; ++r) {
      const QStringList row = kind.sound_row(r);
      if (row.size() != grid->ColCount() - 1) qWarning("a sound row of %s does not fill its table", kind.name);
      Set_Row(grid, r, row);
    }
    return window;
  }

  // Leaves the cell whose editor is open by `road`; answers No to what is asked.
  static void Leave(CANopen_Table_Window& w, const QString& road) {
    TZadColumnGrid* grid = w.Active_Grid();
    if (road == "Enter")
      Press(Qt::Key_Return);
    else if (road == "Tab")
      Press(Qt::Key_Tab);
    else if (road == "click on a data cell")
      Click(grid, 3, kRow + 2);
    else if (road == "click on the row number")
      Click(grid, 0, kRow);
    else if (road == "pointer moved to the row number and pressed") {
      // As a hand on the mouse does it: the pointer crosses the table first.
      for (int c = 3; c >= 0; --c) {
        QTest::mouseMove(grid->viewport(), Center(grid, c, kRow));
        QTest::qWait(20);
      }
      QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, Center(grid, 0, kRow));
      QTest::qWait(80);
      QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, Center(grid, 0, kRow));
    } else if (road == "click on a header")
      Click(grid, 3, 0);
    else if (road == "OK")
      Press_Button(w.Btn_OK);
    else if (road == "Cancel")
      Press_Button(w.Btn_Cancel);
    else if (road == "Delete Row")
      Press_Button(w.Btn_DelRow);
    else if (road == "Insert Row")
      Press_Button(w.Btn_InsRow);
    else if (road == "Copy Row")
      Press_Button(w.Btn_CopyRow);
    else if (road == "Paste Row")
      Press_Button(w.Btn_PasteRow);
    else if (road == "close box")
      Close_Box(w);
    // The end of an edit is handled once the event that ended it is over.
    QCoreApplication::processEvents();
  }

 private Q_SLOTS:
  void initTestCase() { Start_As_CANopen_Device(); }

  void init() {
    dir = std::make_unique<Temp_Dir>();
    Path_PDO_XML = dir->File("PDO_CANopen.xml");
    Path_SDO_Client_XML = dir->File("SDO_Client_CANopen.xml");
    Path_SDO_Server_XML = dir->File("SDO_Server_CANopen.xml");
    script = std::make_unique<dialogs::Scripted_Scope>();
    Row_Copy_Buffer.clear();
    Enable_Jump_Field_Tables = false;
  }
  void cleanup() {
    script.reset();
    dir.reset();
  }

  void typed_number_is_stored_alike_on_every_road_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("opening");
    for (const Typed_Value& value : kTyped_Values)
      for (const char* road : kRoads)
        // The editor opened by the first key typed, by a second click on the
        // current cell, or by F2.
        for (const char* opening : {"typing", "second click", "F2"})
          QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3, %4").arg(value.window, value.name, opening, road)))
              << QString(value.window) << value.col << QString(value.typed) << QString(value.stored) << QString(road)
              << QString(opening);
  }
  void typed_number_is_stored_alike_on_every_road() {
    QFETCH(QString, window);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, road);
    QFETCH(QString, opening);
    const Window_Case& kind = Window_Named(window);
    std::unique_ptr<CANopen_Table_Window> w = Open(kind);
    TZadColumnGrid* grid = w->Active_Grid();
    if (road == "Paste Row") {
      // A row of this table copied first, so that the paste asks before
      // overwriting the typed row (answered No).
      Click(grid, 1, 1);
      Press_Button(w->Btn_CopyRow);
    }
    Click(grid, col, kRow);
    if (opening == "second click") {
      // Not taken for a double click.
      QTest::qWait(QApplication::doubleClickInterval() + 50);
      Click(grid, col, kRow);
    } else if (opening == "F2") {
      Press(Qt::Key_F2);
    }
    if (opening != "typing") {
      QVERIFY(grid->EditorMode());
      QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
    }
    Type(typed);
    QVERIFY(grid->EditorMode());
    Leave(*w, road);
    if (road == "OK") {
      QVERIFY2(!w->isVisible(), qPrintable(Box().messages.empty() ? QString() : Box().messages[0].text));
      const CANopen_Tables_Load saved = Read_CANopen_Tables(Path(kind.kind), kind.kind);
      const std::vector<CANopen_Row>& rows = saved.tables.lists[size_t(w->Layout.shown_page)];
      QVERIFY(rows.size() >= size_t(kRow));
      QCOMPARE(rows[kRow - 1][col - 1], stored);
      return;
    }
    // Tab opens the next cell's editor.
    if (road == "Tab")
      QVERIFY(grid->Col() != col);
    else
      QVERIFY(!grid->EditorMode());
    // Insert Row moves the typed row down by one.
    const int row = road == "Insert Row" ? kRow + 1 : kRow;
    QCOMPARE(grid->GetCellEx(col, row), stored);
    if (road == "Copy Row") QCOMPARE(Row_Copy_Buffer.value(col - 1), stored);
    // The empty row it leaves would end the file.
    if (road == "Insert Row") return;
    // What the window shows is what it saves.
    Box().messages.clear();
    Box().message_answers.clear();
    w->Btn_OK->Click();
    QVERIFY(!w->isVisible());
    const CANopen_Tables_Load saved = Read_CANopen_Tables(Path(kind.kind), kind.kind);
    QCOMPARE(saved.tables.lists[size_t(w->Layout.shown_page)].at(size_t(row - 1)).at(col - 1), stored);
  }

  // A cell whose editor was opened (F2) and left without a change keeps its
  // text as the file gave it, blanks and all, on every road; Escape gives the
  // text from before the edit back.
  void cell_left_unchanged_keeps_its_text_data() {
    QTest::addColumn<QString>("road");
    for (const char* road : {"Enter", "Tab", "click on a data cell", "click on the row number", "Copy Row"})
      QTest::newRow(road) << QString(road);
    QTest::newRow("Escape after typing") << QString("Escape");
  }
  void cell_left_unchanged_keeps_its_text() {
    QFETCH(QString, road);
    const Window_Case& kind = Window_Named("SDO server");
    std::unique_ptr<CANopen_Table_Window> w = Open(kind);
    TZadColumnGrid* grid = w->Active_Grid();
    grid->SetCellEx(1, kRow, "0x2005 ");
    Click(grid, 1, kRow);
    if (road == "Escape") {
      Type("0x2006 ");
      QVERIFY(grid->EditorMode());
      Press(Qt::Key_Escape);
      QCoreApplication::processEvents();
      // Escape in the cell ends the edit only.
      QVERIFY(w->isVisible());
      // A second Escape reaches the window's Cancel, which asks: No.
    } else {
      Press(Qt::Key_F2);
      QVERIFY(grid->EditorMode());
      Leave(*w, road);
    }
    if (road != "Tab") QVERIFY(!grid->EditorMode());
    QCOMPARE(grid->GetCellEx(1, kRow), QString("0x2005 "));
  }

  // OK refuses a row: the refused cell becomes current and the table has the
  // focus, so that the next keys go into that cell. So after a question at OK
  // answered No: the first cell of the empty row that would end the file, or
  // the reserved COB-ID.
  void refused_cell_has_the_focus_after_ok_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("refused_col");
    // SDO server: index, its excluded range, sub-index, N Byte, an address, a
    // repeated object (its sub-index is named), a control character in the mnemonic.
    QTest::newRow("SDO server, index") << "SDO server" << 3 << 1 << "0x1FFF" << 1;
    QTest::newRow("SDO server, reserved index") << "SDO server" << 4 << 1 << "0x7001" << 1;
    QTest::newRow("SDO server, sub-index") << "SDO server" << 2 << 2 << "256" << 2;
    QTest::newRow("SDO server, N Byte") << "SDO server" << 5 << 3 << "3" << 3;
    QTest::newRow("SDO server, address") << "SDO server" << 3 << 4 << "6000" << 4;
    QTest::newRow("SDO server, repeated object") << "SDO server" << 4 << 1 << "0x2002" << 2;
    QTest::newRow("SDO server, control character") << "SDO server" << 2 << 8 << "a\x01" << 8;
    QTest::newRow("SDO client, device ID") << "SDO client" << 3 << 1 << "0" << 1;
    QTest::newRow("SDO client, poll time") << "SDO client" << 4 << 5 << "x" << 5;
    QTest::newRow("SDO client, second address") << "SDO client" << 2 << 8 << "" << 8;
    QTest::newRow("PDO, COB-ID") << "PDO" << 3 << 1 << "0x800" << 1;
    QTest::newRow("PDO, dimension") << "PDO" << 5 << 2 << "9" << 2;
    QTest::newRow("PDO, send time") << "PDO" << 2 << 11 << "-1" << 11;
    // Questions answered No: the row to mend.
    QTest::newRow("PDO, reserved COB-ID") << "PDO" << 4 << 1 << "0x701" << 1;
    QTest::newRow("SDO server, empty row before filled ones") << "SDO server" << 3 << 0 << "" << 1;
  }
  void refused_cell_has_the_focus_after_ok() {
    QFETCH(QString, window);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, value);
    QFETCH(int, refused_col);
    const Window_Case& kind = Window_Named(window);
    std::unique_ptr<CANopen_Table_Window> w = Open(kind);
    TZadColumnGrid* grid = w->Active_Grid();
    // Column 0: the whole row emptied.
    if (col == 0)
      for (int c = 1; c < grid->ColCount(); ++c) grid->SetCellEx(c, row, QString());
    else
      grid->SetCellEx(col, row, value);
    // The user clicks another cell, then OK.
    Click(grid, 3, 1);
    Press_Button(w->Btn_OK);
    QCOMPARE(Box().messages.size(), size_t(1));
    QVERIFY(w->isVisible());
    QVERIFY(!QFileInfo::exists(Path(kind.kind)));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    QCOMPARE(QPoint(grid->Col(), grid->Row()), QPoint(refused_col, row));
    // The next keys go into the refused cell.
    Type("7");
    QVERIFY(grid->EditorMode());
    QCOMPARE(QPoint(grid->Col(), grid->Row()), QPoint(refused_col, row));
  }

  // With KELVRA_WALK_DIR set, under xvfb-run with the real message boxes: SDO
  // server row 5, "0x2004 " typed into Index and the row number clicked; then
  // a sub-index of 256 in row 2 and OK: the refusal photographed, answered
  // with Enter, and the window with the refused cell current.
  void walk_row_number_and_refusal() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    script.reset();
    Box_Walker walker(folder + "/canopen-leaving");
    std::unique_ptr<CANopen_Table_Window> w = Open(Window_Named("SDO server"));
    TZadColumnGrid* grid = w->Active_Grid();
    Click(grid, 1, kRow);
    Type("0x2010 ");
    walker.Shot("typed");
    Click(grid, 0, kRow);
    QCoreApplication::processEvents();
    QCOMPARE(grid->GetCellEx(1, kRow), QString("0x2010"));
    walker.Shot("row-number-clicked");
    grid->SetCellEx(2, 2, "256");
    Click(grid, 3, 1);
    Press_Button(w->Btn_OK);
    QTRY_COMPARE(walker.texts.size(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    QCOMPARE(QPoint(grid->Col(), grid->Row()), QPoint(2, 2));
    walker.Shot("refused-cell-current");
  }
};

QTEST_MAIN(CANopenCellLeavingTest)
#include "canopen_cell_leaving_test.moc"
