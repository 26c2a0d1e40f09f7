// Ctrl+V in the three CANopen table windows: the tables keep their fixed rows
// and columns, a paste that runs past them is cut and says what it left out,
// pasted numbers are stored as typed ones are once their edit ends, and OK
// writes every row the user sees. Also the questions whose Yes throws work
// away, which Enter must not answer with Yes.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>

#include "controls/zb_button.h"
#include "editors/canopen/canopen_window_driver.h"
#include "editors/canopen/pdo_access_window.h"
#include "editors/canopen/sdo_client_access_window.h"
#include "editors/canopen/sdo_server_access_window.h"
#include "editors/files/canopen_table_file.h"
#include "grid/columns/zad_column_grid.h"
#include "platform/dialogs.h"
#include "shell/core/globals.h"
#include "shell/core/modal_result.h"
#include "shell/rules/text_rules.h"
#include "support/box_walker.h"
#include "support/temp_dir.h"
#include "support/text_entry.h"

using namespace canopen_driver;

namespace {

// One table window as the tests drive it: its file, a valid row of its shown
// table, and the row's first cell made unique by a number.
struct Table_Case {
  const char* name;
  CANopen_Table_Kind kind;
  QString* path;
  const char* file;
  std::function<QStringList(int)> row;
  std::function<std::unique_ptr<CANopen_Table_Window>()> make;
};

std::vector<Table_Case> Cases() {
  return {
      {"PDO", CANopen_Table_Kind::PDO, &Path_PDO_XML, "PDO_CANopen.xml",
       [](int n) {
         return QStringList{QStringLiteral("0x%1").arg(0x180 + n, 0, 16).toUpper().replace("0X", "0x"),
                            "2",
                            "0",
                            "1",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "100",
                            "N",
                            QStringLiteral("pdo %1").arg(n)};
       },
       [] { return std::make_unique<TFSet_PDO_Access>(); }},
      {"SDO client", CANopen_Table_Kind::SDO_Client, &Path_SDO_Client_XML, "SDO_Client_CANopen.xml",
       [](int n) {
         return QStringList{"5",
                            QStringLiteral("0x%1").arg(0x2000 + n, 0, 16),
                            "0",
                            "1",
                            "0",
                            "N",
                            "20",
                            "",
                            "",
                            "",
                            QStringLiteral("client %1").arg(n)};
       },
       [] { return std::make_unique<TFSet_SDO_Client_Access>(); }},
      {"SDO server", CANopen_Table_Kind::SDO_Server, &Path_SDO_Server_XML, "SDO_Server_CANopen.xml",
       [](int n) {
         return QStringList{QStringLiteral("0x%1").arg(0x2000 + n, 0, 16),
                            "1",
                            "1",
                            "10",
                            "",
                            "",
                            "",
                            QStringLiteral("server %1").arg(n)};
       },
       [] { return std::make_unique<TFSet_SDO_Server_Access>(); }},
  };
}

constexpr int kPdo_Mnemonic = 13;

// The shown table's list in the file: the first list but for the PDO and
// client windows, whose shown table is their second.
int Shown_List(CANopen_Table_Kind kind) { return kind == CANopen_Table_Kind::SDO_Server ? 0 : 1; }

void Paste_At(TZadColumnGrid* grid, int col, int row, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  if (grid->EditorMode()) grid->HideInplaceEdit();
  grid->FocusCell(col, row);
  if (grid->EditorMode()) grid->HideInplaceEdit();
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

using text_entry::Way;

class CanopenPasteTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<dialogs::Scripted_Scope> script;

  CANopen_Table_Window& Open(std::unique_ptr<CANopen_Table_Window>& window) {
    window->hide();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
    return *window;
  }
  std::vector<dialogs::Scripted_Provider::Shown>& Messages() { return (*script)->messages; }

 private Q_SLOTS:
  void initTestCase() { Start_As_CANopen_Device(); }
  void cleanupTestCase() { Override_Device_Type(0); }

  void init() {
    dir = std::make_unique<Temp_Dir>();
    for (const Table_Case& c : Cases()) *c.path = dir->File(c.file);
    script = std::make_unique<dialogs::Scripted_Scope>();
  }
  void cleanup() {
    script.reset();
    for (const Table_Case& c : Cases()) c.path->clear();
  }

  // Three rows pasted at the last row and a wide row at the last column: the
  // rows, columns and row numbers stay, a warning names what was left out, and
  // OK writes every row the table shows, read back whole on the next opening.
  void paste_past_the_table_is_cut_and_said() {
    for (const Table_Case& c : Cases()) {
      const QByteArray name = c.name;
      std::unique_ptr<CANopen_Table_Window> window = c.make();
      CANopen_Table_Window& w = Open(window);
      TZadColumnGrid* grid = w.Active_Grid();
      const int rows = grid->RowCount(), cols = grid->ColCount();
      const int last = rows - 1;
      for (int r = 1; r < last; ++r) Set_Row(grid, r, c.row(r));
      QStringList lines;
      for (int n = last; n < last + 3; ++n) lines << c.row(n).join('\t');
      Paste_At(grid, 1, last, lines.join('\n') + '\n');
      QCOMPARE(grid->RowCount(), rows);
      QCOMPARE(grid->ColCount(), cols);
      QCOMPARE(grid->GetCellEx(1, last), c.row(last)[0]);
      QVERIFY2(Messages().size() == 1, name);
      QCOMPARE(Messages()[0].kind, dialogs::Kind::Warning);
      const QString said = Messages()[0].text;
      QVERIFY2(said.contains(c.row(last + 1).join(' ').trimmed()) && said.contains(c.row(last + 2).join(' ').trimmed()),
               qPrintable(said));
      QVERIFY2(!said.contains(c.row(last).join(' ').trimmed()), qPrintable(said));

      // A row two cells too wide, pasted from the last column.
      Paste_At(grid, cols - 1, 1, "first\textra 1\textra 2");
      QCOMPARE(grid->ColCount(), cols);
      QCOMPARE(grid->GetCellEx(cols - 1, 1), QString("first"));
      QCOMPARE(Messages().size(), size_t(2));
      QVERIFY2(Messages()[1].text.contains("extra 1 extra 2"), qPrintable(Messages()[1].text));
      for (int r = 1; r < rows; ++r) QCOMPARE(grid->GetCellEx(0, r), QString::number(r));

      w.Btn_OK->Click();
      QVERIFY2(w.result() == mrOk, name);
      const CANopen_Tables_Load load = Read_CANopen_Tables(*c.path, c.kind);
      const std::vector<CANopen_Row>& saved = load.tables.lists[Shown_List(c.kind)];
      QCOMPARE(int(saved.size()), last);
      QCOMPARE(saved.back()[0], c.row(last)[0]);
      QVERIFY(load.shortfall.isEmpty());
      // The next opening shows the same rows, and no more.
      Open(window);
      QCOMPARE(grid->RowCount(), rows);
      QCOMPARE(grid->GetCellEx(1, last), c.row(last)[0]);
      QCOMPARE(w.Grid_Rows(Shown_List(c.kind)), saved);
      window.reset();
      Messages().clear();
    }
  }

  // Tab out of a row's last cell opens the next row's first-cell editor at
  // once; Ctrl+V of two copied rows there pastes them as cells, as without the
  // editor, never the whole text into the first cell. After something was
  // typed in an editor, several fields paste as cells from its cell too; a
  // single field is typed into the editor.
  void paste_of_rows_into_an_editor_pastes_cells() {
    for (const Table_Case& c : Cases()) {
      const QByteArray name = c.name;
      std::unique_ptr<CANopen_Table_Window> window = c.make();
      CANopen_Table_Window& w = Open(window);
      TZadColumnGrid* grid = w.Active_Grid();
      const int last_col = grid->ColCount() - 1;
      Set_Row(grid, 1, c.row(1));
      Click(grid, last_col, 1);
      Press(Qt::Key_Tab);
      QVERIFY2(grid->EditorMode(), name);
      QCOMPARE(QPoint(grid->Col(), grid->Row()), QPoint(1, 2));
      QGuiApplication::clipboard()->setText(c.row(2).join('\t') + "\n" + c.row(3).join('\t') + "\n");
      QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
      for (int r = 2; r <= 3; ++r)
        for (int col = 1; col <= last_col; ++col) {
          const QString cell = grid->GetCellEx(col, r);
          QVERIFY2(!cell.contains('\t') && !cell.contains('\n'), qPrintable(name + ": " + cell));
          QCOMPARE(cell, c.row(r)[col - 1]);
        }
      QVERIFY2(Messages().empty(), name);

      // Typed into an editor, then two fields pasted: cells from that cell.
      Click(grid, 1, 5);
      Type("12");
      QVERIFY(grid->EditorMode());
      QGuiApplication::clipboard()->setText(c.row(5)[0] + "\t" + c.row(5)[1]);
      QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(grid->GetCellEx(1, 5), c.row(5)[0]);
      QCOMPARE(grid->GetCellEx(2, 5), c.row(5)[1]);
      // One field is typing: it goes into the editor.
      Click(grid, last_col, 6);
      Type("a");
      QGuiApplication::clipboard()->setText("b\r\n");
      QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
      QVERIFY(grid->EditorMode());
      Press(Qt::Key_Return);
      QCOMPARE(grid->GetCellEx(last_col, 6), QString("ab"));

      grid->SetCellEx(last_col, 6, QString());
      Set_Row(grid, 4, c.row(4));
      Set_Row(grid, 5, c.row(5));
      w.Btn_OK->Click();
      QVERIFY2(w.result() == mrOk, Messages().empty() ? name.constData() : qPrintable(Messages().back().text));
      Messages().clear();
    }
  }

  // F2 in an empty first cell opens its editor; two copied rows entering it
  // by the editor's menu Paste, by the middle button's selection paste or by a
  // drop paste as cells from that cell, as Ctrl+V does, never as one cell's
  // text; one field entering it the same way is typed into the editor. OK
  // then saves the rows.
  void rows_entering_an_open_editor_by_any_way_paste_as_cells_data() {
    QTest::addColumn<Way>("way");
    QTest::newRow("menu Paste") << Way::Menu_Paste;
    QTest::newRow("middle click") << Way::Middle_Click;
    QTest::newRow("drop") << Way::Drop;
  }
  void rows_entering_an_open_editor_by_any_way_paste_as_cells() {
    QFETCH(Way, way);
    if (!text_entry::Available(way))
      QSKIP("this platform has no selection clipboard (X11 has; offscreen has not): no middle-button paste to test");
    for (const Table_Case& c : Cases()) {
      const QByteArray name = c.name;
      std::unique_ptr<CANopen_Table_Window> window = c.make();
      CANopen_Table_Window& w = Open(window);
      TZadColumnGrid* grid = w.Active_Grid();
      const int last_col = grid->ColCount() - 1;
      Set_Row(grid, 1, c.row(1));
      Click(grid, 1, 2);
      Press(Qt::Key_F2);
      QVERIFY2(grid->EditorMode(), name);
      text_entry::Enter(way, Focus(), c.row(2).join('\t') + "\r\n" + c.row(3).join('\t') + "\r\n");
      QVERIFY2(!grid->EditorMode(), name);
      for (int r = 2; r <= 3; ++r)
        for (int col = 1; col <= last_col; ++col) QCOMPARE(grid->GetCellEx(col, r), c.row(r)[col - 1]);
      QVERIFY2(Messages().empty(), name);

      // One field is typing: it goes into the editor, after what was typed.
      Click(grid, 1, 4);
      Press(Qt::Key_F2);
      QVERIFY2(grid->EditorMode(), name);
      text_entry::Enter(way, Focus(), c.row(4)[0]);
      QVERIFY2(grid->EditorMode(), name);
      Press(Qt::Key_Return);
      QCOMPARE(grid->GetCellEx(1, 4), c.row(4)[0]);

      Set_Row(grid, 4, c.row(4));
      Press_Button(w.Btn_OK);
      QVERIFY2(w.result() == mrOk, Messages().empty() ? name.constData() : qPrintable(Messages().back().text));
      const CANopen_Tables_Load load = Read_CANopen_Tables(*c.path, c.kind);
      const std::vector<CANopen_Row>& saved = load.tables.lists[Shown_List(c.kind)];
      QCOMPARE(int(saved.size()), 4);
      QCOMPARE(saved[1][0], c.row(2)[0]);
      QCOMPARE(saved[2][0], c.row(3)[0]);
      Messages().clear();
    }
  }

  // A paste of 5,000 lines at the last row: the warning names the count and the
  // first few lines, not every one of them, so that its box fits the screen.
  void long_paste_warning_names_the_count_and_a_few_lines() {
    std::unique_ptr<CANopen_Table_Window> window = Cases()[0].make();
    CANopen_Table_Window& w = Open(window);
    TZadColumnGrid* grid = w.Active_Grid();
    const int last = grid->RowCount() - 1;
    QStringList lines;
    for (int n = 0; n < 5000; ++n) lines << Cases()[0].row(n).join('\t') + "\tfar " + QString(200, 'x');
    Paste_At(grid, 1, 1, lines.join('\n'));
    QCOMPARE(Messages().size(), size_t(1));
    const QString said = Messages()[0].text;
    QVERIFY2(said.contains(QString("%1 line(s)").arg(5000 - last)), qPrintable(said.left(400)));
    QVERIFY2(said.contains(QString("in %1 row(s)").arg(last)), qPrintable(said.left(400)));
    QVERIFY2(said.contains(QString("and %1 more").arg(5000 - last - 5)), qPrintable(said.left(400)));
    QVERIFY2(said.count('\n') < 20, qPrintable(said.left(400)));
    for (const QString& line : said.split('\n'))
      if (line.startsWith("  ")) QVERIFY2(line.size() <= 90, qPrintable(line));
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: the long paste's real warning box
  // fits the screen with its OK button on it.
  void walk_long_paste_warning() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    script.reset();
    Box_Walker walker(folder + "/long-paste");
    std::unique_ptr<CANopen_Table_Window> window = Cases()[0].make();
    CANopen_Table_Window& w = Open(window);
    QStringList lines;
    for (int n = 0; n < 5000; ++n) lines << Cases()[0].row(n).join('\t');
    Paste_At(w.Active_Grid(), 1, 1, lines.join('\n'));
    QCOMPARE(walker.texts.size(), 1);
    window.reset();
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: the SDO server window, F2 in an
  // empty Index cell, the editor's own menu opened by a right click and its
  // Paste clicked with two rows on the clipboard; photographed before and after.
  void walk_menu_paste_into_an_index_editor() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    script.reset();
    Box_Walker walker(folder + "/menu-paste");
    const Table_Case c = Cases()[2];
    std::unique_ptr<CANopen_Table_Window> window = c.make();
    CANopen_Table_Window& w = Open(window);
    TZadColumnGrid* grid = w.Active_Grid();
    Click(grid, 1, 1);
    Press(Qt::Key_F2);
    QGuiApplication::clipboard()->setText(c.row(1).join('\t') + "\r\n" + c.row(2).join('\t') + "\r\n");
    QWidget* editor = Focus();
    const QPoint at = editor->rect().center();
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, editor->mapToGlobal(at));
    QApplication::sendEvent(editor, &open);
    QTest::qWait(200);
    walker.Shot("menu");
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    for (QAction* action : menu->actions())
      if (action->text().startsWith(QLatin1String("&Paste")))
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTest::qWait(200);
    walker.Shot("after-paste");
    QCOMPARE(grid->GetCellEx(1, 2), c.row(2)[0]);
    window.reset();
  }

  // A paste that fits says nothing.
  void paste_within_the_table_says_nothing() {
    for (const Table_Case& c : Cases()) {
      std::unique_ptr<CANopen_Table_Window> window = c.make();
      CANopen_Table_Window& w = Open(window);
      TZadColumnGrid* grid = w.Active_Grid();
      Paste_At(grid, 1, 1, c.row(1).join('\t') + "\r\n" + c.row(2).join('\t') + "\r\n");
      QCOMPARE(grid->GetCellEx(1, 2), c.row(2)[0]);
      QVERIFY2(Messages().empty(), c.name);
    }
  }

  // Pasted numbers lose the blanks around them as typed ones do when their
  // edit ends (a COB-ID typed in decimal is shown in hexadecimal); the
  // description keeps its text as pasted; OK takes the numbers.
  void pasted_numbers_are_stored_as_typed_ones() {
    for (const Table_Case& c : Cases()) {
      std::unique_ptr<CANopen_Table_Window> window = c.make();
      CANopen_Table_Window& w = Open(window);
      TZadColumnGrid* grid = w.Active_Grid();
      QStringList row = c.row(3);
      QStringList pasted;
      for (const QString& cell : row) pasted << (cell.isEmpty() || cell == "N" ? cell : " " + cell + " ");
      Paste_At(grid, 1, 1, pasted.join('\t'));
      for (int col = 1; col < grid->ColCount() - 1; ++col) QCOMPARE(grid->GetCellEx(col, 1), row[col - 1]);
      QCOMPARE(grid->GetCellEx(grid->ColCount() - 1, 1), " " + row.last() + " ");
      if (c.kind == CANopen_Table_Kind::PDO) {
        Paste_At(grid, 1, 1, " 385 ");
        QCOMPARE(grid->GetCellEx(1, 1), QString("0x181"));
      }
      w.Btn_OK->Click();
      QVERIFY2(w.result() == mrOk, Messages().empty() ? c.name : qPrintable(Messages().back().text));
    }
  }

  // The questions whose Yes throws work away take No on Enter: Cancel after an
  // edit, a file read in part, rows lost after an empty first cell, reserved
  // COB-IDs, a paste over a row that holds text.
  void destructive_questions_default_to_no() {
    auto last_default_no = [&] { return !Messages().empty() && (Messages().back().buttons & dialogs::Default_No); };
    std::unique_ptr<CANopen_Table_Window> window = std::make_unique<TFSet_PDO_Access>();
    CANopen_Table_Window& w = Open(window);
    TZadColumnGrid* grid = w.Active_Grid();
    Set_Row(grid, 1, Cases()[0].row(1));
    w.Btn_Cancel->Click();
    QVERIFY(last_default_no());
    QVERIFY(w.isVisible());
    // A row after an empty row.
    Set_Row(grid, 3, Cases()[0].row(3));
    w.Btn_OK->Click();
    QVERIFY(last_default_no());
    QVERIFY(w.isVisible());
    grid->SetCellEx(1, 3, QString());
    for (int c = 2; c < grid->ColCount(); ++c) grid->SetCellEx(c, 3, QString());
    // The NMT service's COB-ID.
    grid->SetCellEx(1, 1, "0x000");
    w.Btn_OK->Click();
    QVERIFY(last_default_no());
    QVERIFY(w.isVisible());
    // Paste Row over a row with text.
    grid->FocusCell(1, 1);
    w.Btn_CopyRowClick();
    grid->FocusCell(1, 1);
    w.Btn_PasteRowClick();
    QVERIFY(last_default_no());
    window.reset();
    // A file read in part.
    dir->Write("PDO_CANopen.xml", "<DeviceNet_Master_to_PDO><Transmit_PDO/></DeviceNet_Master_to_PDO>");
    window = std::make_unique<TFSet_PDO_Access>();
    Open(window).Btn_OK->Click();
    QVERIFY(last_default_no());
    QVERIFY(window->isVisible());
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: three PDO rows pasted at the last
  // row with the real message boxes, OK, the window opened again; Escape after
  // an edit and Enter on its question. Every box and step is photographed.
  void walk_paste_at_the_last_row() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    script.reset();
    Box_Walker walker(folder + "/pdo");
    std::unique_ptr<CANopen_Table_Window> window = std::make_unique<TFSet_PDO_Access>();
    CANopen_Table_Window& w = Open(window);
    TZadColumnGrid* grid = w.Active_Grid();
    const Table_Case c = Cases()[0];
    const int last = grid->RowCount() - 1;
    for (int r = 1; r < last; ++r) Set_Row(grid, r, c.row(r));
    QStringList lines;
    for (int n = last; n < last + 3; ++n) lines << c.row(n).join('\t');
    Paste_At(grid, 1, last, lines.join('\n') + '\n');
    QCOMPARE(walker.texts.size(), 1);
    walker.Shot("after-paste");
    w.Btn_OK->Click();
    QVERIFY(!w.isVisible());
    QCOMPARE(int(Read_CANopen_Tables(Path_PDO_XML, c.kind).tables.lists[1].size()), last);
    Open(window);
    grid->ScrollInView(1, last);
    walker.Shot("reopened");
    QCOMPARE(grid->RowCount(), last + 1);
    QCOMPARE(grid->GetCellEx(1, last), c.row(last)[0]);
    grid->SetCellEx(kPdo_Mnemonic, 1, "changed");
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(walker.texts.size(), 2);
    QVERIFY(w.isVisible());
    walker.Shot("enter-kept-the-window");
    window.reset();
  }

  // A control character pasted into a Mnemonic would make the file XML that
  // no other reader takes (xmllint, Python's parser): OK refuses it, naming the
  // row, the column and the character, and writes nothing. A control key typed
  // adds none. A file that holds one still opens.
  void control_characters_are_refused_where_pasted() {
    for (const Table_Case& c : Cases()) {
      const QByteArray name = c.name;
      std::unique_ptr<CANopen_Table_Window> window = c.make();
      CANopen_Table_Window& w = Open(window);
      TZadColumnGrid* grid = w.Active_Grid();
      const int mnemonic = grid->ColCount() - 1;
      Set_Row(grid, 1, c.row(1));
      Set_Row(grid, 2, c.row(2));
      Paste_At(grid, mnemonic, 2, QStringLiteral("bad\x01name"));
      QCOMPARE(grid->GetCellEx(mnemonic, 2), QStringLiteral("bad\x01name"));
      w.Btn_OK->Click();
      QVERIFY2(w.result() != mrOk, name);
      QVERIFY2(Messages().size() == 1, name);
      QCOMPARE(Messages()[0].kind, dialogs::Kind::Error);
      // The table is named, as the range refusals name it.
      QVERIFY2(Messages()[0].text.contains(
                   QRegularExpression(R"(row 2!! \[[A-Za-z ]+\] Mnemonic holds the control character U\+0001)")),
               qPrintable(Messages()[0].text));
      QVERIFY2(!QFile::exists(*c.path), name);

      // Typed: the control key adds no character, and OK writes the row.
      Click(grid, mnemonic, 2);
      Press(Qt::Key_F2);
      if (!grid->EditorMode()) Type("x");
      QKeyEvent control_b(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"));
      QApplication::sendEvent(Focus(), &control_b);
      Press(Qt::Key_Return);
      if (text_rules::First_Unwritable_Character(grid->GetCellEx(mnemonic, 2))) {
        // Kept in the cell: OK still refuses it.
        w.Btn_OK->Click();
        QVERIFY2(w.result() != mrOk, name);
        Set_Row(grid, 2, c.row(2));
      }
      Messages().clear();
      w.Btn_OK->Click();
      QVERIFY2(w.result() == mrOk, name);
      QVERIFY2(Messages().empty(), name);

      // A file holding one opens, and shows it.
      QFile file(*c.path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QByteArray text = file.readAll();
      file.close();
      const QByteArray kept = "Mnemonic=\"" + c.row(1).last().toUtf8() + "\"";
      QVERIFY2(text.contains(kept), text.constData());
      text.replace(kept, "Mnemonic=\"a&#1;b\"");
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(text);
      file.close();
      Open(window);
      QCOMPARE(grid->GetCellEx(mnemonic, 1), QStringLiteral("a\x01"
                                                            "b"));
      window.reset();
      Messages().clear();
    }
  }
};

QTEST_MAIN(CanopenPasteTest)
#include "canopen_paste_test.moc"
