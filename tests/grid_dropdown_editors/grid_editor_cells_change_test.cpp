// An editor open while the program changes the cells under it: a column
// put in before it, a block merged over it, a load or Clear under a header
// editor, rows removed, sorted or loaded under a form-control editor, and a
// checking run correcting its cell. Each editor ends before the cells move,
// so what was typed lands in the cell it was opened on (or nowhere), and
// what the program wrote stands.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "exit_grid.h"
#include "grid/check/zad_irurur_oziz_check.h"
#include "grid/columns/zad_column_grid.h"
#include "grid/core/control_editors.h"
#include "grid/edit/grid_trans_edit.h"
#include "grid/edit/zad_inplace_edit.h"
#include "grid/html/html_controls.h"
#include "grid/store/grid_options.h"

using namespace exits;

namespace {

// Every cell of the grid as (c, r) texts, for "nothing else changed".
void Fill(TZadIrururOziz& grid) {
  // Column 2, row 3 becomes "c2r3", so a text found in the wrong place names the cell it came
  // from.
  for (int c = 0; c < grid.TotalColCount(); ++c)
    for (int r = 0; r < grid.RowCount(); ++r) grid.Store().Set_Text(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
}

// Types into whatever editor has the focus.
void Type(const QString& Text) {
  // The target is looked up at call time, so an editor must already hold the focus. A failed
  // QVERIFY returns from this helper only; the calling case runs on.
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor);
  QTest::keyClicks(editor, Text);
  Settle();
}

// Kept apart from Type because Return and Escape may end the editor. The focus widget is looked up
// afresh on each call.
void Press(Qt::Key Key) {
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor);
  QTest::keyClick(editor, Key);
  Settle();
}

// Turns "abc" into "ABC", a change plain enough to tell a corrected cell from one holding the
// editor's old text.
class Upper_Case_Check : public TZadIrururOzizCheck {
 public:
  QString Correct(int, int, const QString& s) override { return s.toUpper(); }
};

// Reads the current value of the control with ID "n" out of the cell's HTML. The result of the
// lookup is not checked, and value starts out empty.
QString Control_Value(TZadIrururOziz& grid, int c, int r) {
  QString value;
  GetHtmlControlValue(grid.Store().Text(c, r), QStringLiteral("n"), value);
  return value;
}

// Opens the form-control edit box of (1, r).
TControlEdit* Open_Form_Edit(TZadIrururOziz& grid, int r) {
  // The control is found by its ID, and the centre of the rectangle handed back in hit is where
  // the mouse goes. The click is sent to the viewport, and null comes back if it started no
  // control editing, so callers must check.
  THtmlDrawResult hit;
  grid.HtmlCellHit(1, r, QPoint(-1, -1), hit, QStringLiteral("n"));
  const QPoint p = hit.ControlRect.To_QRect().center();
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, p);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, p);
  Settle();
  return grid.HtmlControlEditing() ? grid.HtmlEditControl() : nullptr;
}

}  // namespace

// QtTest runs faults once for each row of faults_data. Every case builds its own grid, so no state
// passes from one row to the next.
class GridEditorCellsChangeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:

  // The number picks the case in faults, so a new row needs a matching label there. Some titles
  // tell the misbehaviour guarded against and others the wanted result; the checks in the case
  // decide which is expected.
  void faults_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow("InsertCols with the text editor open writes two cells") << 1;
    QTest::newRow("the column grid's InsertCols alike") << 2;
    QTest::newRow("MergeCells over an open editor writes the block's base") << 3;
    QTest::newRow("an edit begun on a covered cell is stored in the base") << 4;
    QTest::newRow("the form-control box over RemoveRows writes the next row") << 5;
    QTest::newRow("the form-control box over a sort writes another row") << 6;
    QTest::newRow("a checking run's correction under an untouched editor stands") << 7;
    QTest::newRow("the same left with Escape") << 8;
    QTest::newRow("a header editor over a load writes over the new header") << 9;
    QTest::newRow("a header editor over Clear writes over the cleared header") << 10;
    QTest::newRow("the header combo over a load alike") << 11;
    QTest::newRow("the form-control box over a load writes the new row") << 12;
    QTest::newRow("MoveRows over a spin editor loses its value") << 13;
    QTest::newRow("editing switched off from code over a refused value leaves the typed text") << 14;
    QTest::newRow("a Shift pressed in the text editor on a covered cell ends the edit") << 15;
    QTest::newRow("the same in a number editor") << 16;
    QTest::newRow("the same in a spin editor") << 17;
    QTest::newRow("a caller's SetCellEx under an untouched text editor stands, Escape") << 18;
    QTest::newRow("a caller's SetGridCell under an untouched text editor stands, Return") << 19;
    QTest::newRow("a caller's SetCellEx under an untouched spin editor stands, Return") << 20;
    QTest::newRow("a caller's SetCellEx under a typed text editor: Return stores the typing") << 21;
  }

  void faults() {
    QFETCH(int, fault);
    switch (fault) {
      case 1:
      case 2: {
        // One body serves both grid classes, held through the base type, so case 2 puts the
        // derived grid through the same steps.
        std::unique_ptr<TZadIrururOziz> own(fault == 1 ? new TZadIrururOziz : new TZadColumnGrid);
        TZadIrururOziz& grid = *own;
        grid.SetRowCount(6);
        grid.SetColCount(5);
        grid.SetOptions(grid.Options() | goEditing);
        TZadGridUndoRedo undo;
        // Grid and undo list are tied together in both directions. The list is declared after the
        // grid and so dies first, which is why it is detached at the end of the case.
        grid.SetUndoRedo(&undo);
        undo.SetGrid(&grid);
        grid.resize(520, 260);
        grid.show();
        grid.activateWindow();
        // The helpers find the editor through the application's focus widget, which needs an
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        Fill(grid);
        grid.FocusCell(1, 2);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F2);
        Type(QStringLiteral("zzz"));
        // The new column 0 pushes the edited cell from column 1 to column 2 while "zzz" is still
        // only in the editor.
        grid.InsertCols(0, 1);
        Settle();
        // An editor that outlived the insertion is made to store now, so the checks below also
        // catch a late write to the old column number.
        if (grid.EditorMode()) Press(Qt::Key_Return);
        QCOMPARE(grid.Store().Text(0, 2), QString());
        QCOMPARE(grid.Store().Text(1, 2), QStringLiteral("c0r2"));
        // Only containment is checked, since the typed text may stand beside the old text or
        // replace it.
        QVERIFY2(grid.Store().Text(2, 2).contains(QStringLiteral("zzz")), qPrintable(grid.Store().Text(2, 2)));
        QCOMPARE(grid.Store().Text(3, 2), QStringLiteral("c2r2"));
        // Undo puts the text back into the cell it was typed into.
        undo.Undo();
        QCOMPARE(grid.Store().Text(2, 2), QStringLiteral("c1r2"));
        QCOMPARE(grid.Store().Text(1, 2), QStringLiteral("c0r2"));
        grid.SetUndoRedo(nullptr);
        break;
      }
      case 3: {
        Editor_Grid g(edNormal);
        QVERIFY(QTest::qWaitForWindowActive(&g.grid));
        Fill(g.grid);
        g.grid.FocusCell(2, 3);
        g.grid.setFocus();
        QTest::keyClick(&g.grid, Qt::Key_F2);
        Type(QStringLiteral("zzz"));
        // The block starts at (1, 2) and spans two columns and two rows, so the edited cell (2, 3)
        // becomes its covered far corner.
        g.grid.MergeCells(1, 2, 2, 2);
        Settle();
        if (g.grid.EditorMode()) Press(Qt::Key_Return);
        // The edit began before the merge, so its text belongs to (2, 3) even though that cell is
        // now covered, and the base keeps its own text.
        QCOMPARE(g.Cell(1, 2), QStringLiteral("c1r2"));
        QVERIFY2(g.Cell(2, 3).contains(QStringLiteral("zzz")), qPrintable(g.Cell(2, 3)));
        break;
      }
      case 4: {
        Editor_Grid g(edNormal);
        QVERIFY(QTest::qWaitForWindowActive(&g.grid));
        Fill(g.grid);
        // Here the merge comes before the edit, the reverse of case 3, so (1, 3) is already
        // covered when F2 is pressed and the text belongs to the base (1, 2).
        g.grid.MergeCells(1, 2, 1, 2);
        g.grid.SetOptions(g.grid.Options() | goRangeSelect);
        g.grid.FocusCell(1, 3);
        g.grid.setFocus();
        QTest::keyClick(&g.grid, Qt::Key_F2);
        if (g.grid.EditorMode()) {
          // Selecting everything lets the typing replace the old text, so the base can be compared
          // with exactly "100".
          g.grid.NormalEdit()->selectAll();
          Type(QStringLiteral("100"));
          Press(Qt::Key_Return);
        }
        // Stored in the block's base, the covered cell's own text kept.
        QCOMPARE(g.Cell(1, 2), QStringLiteral("100"));
        QCOMPARE(g.Cell(1, 3), QStringLiteral("c1r3"));
        break;
      }
      case 5:
      case 6:
      case 12: {
        TZadIrururOziz grid;
        grid.SetColCount(3);
        grid.SetRowCount(5);
        grid.SetColWidths(1, 200);
        for (int r = 1; r < 5; ++r) {
          grid.SetRowHeights(r, 36);
          // Column 0 serves as a key that travels with its row: rows 1 to 4 get 4, 3, 2, 1, so the
          // edited row 2 carries key 3.
          grid.SetCellEx(0, r, QStringLiteral("%1").arg(5 - r));
          grid.SetCellEx(1, r, QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"n\" VALUE=\"n%1\" WIDTH=\"80\">").arg(r));
        }
        grid.SetOptions(grid.Options() | goEditing);
        grid.resize(400, 300);
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        TControlEdit* edit = Open_Form_Edit(grid, 2);
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QTemporaryDir dir;
        if (fault == 5) {
          // With row 1 gone the edited row moves up to 1, and index 2 now belongs to the row with
          // key 2.
          grid.RemoveRows(1, 1);
        } else if (fault == 6) {
          grid.SortByColumn(0);
        } else {
          const QString name = dir.filePath(QStringLiteral("n.csv"));
          QFile file(name);
          QVERIFY(file.open(QIODevice::WriteOnly));
          // One header and four rows, so row 2 still exists after the load but holds "x2" and "y2"
          // instead of the form control.
          file.write("h,h\nx1,y1\nx2,y2\nx3,y3\nx4,y4\n");
          file.close();
          grid.LoadFromCSV(name);
        }
        Settle();
        // Moving the focus to the grid gives a box that is still open the chance to write before
        // the rows are searched.
        grid.setFocus();
        Settle();
        QVERIFY(!grid.HtmlControlEditing());
        // The value went into the row it was typed in, wherever that row is
        // now; no other row took it.
        for (int r = 0; r < grid.RowCount(); ++r) {
          // Rows are told apart by key, not by index, because removal and sorting change the
          // index. After a load the edited row no longer exists, so there no row may hold "typed".
          const QString key = grid.Store().Text(0, r);
          const QString value = Control_Value(grid, 1, r);
          if (fault != 12 && key == QStringLiteral("3"))
            QCOMPARE(value, QStringLiteral("typed"));
          else
            QVERIFY2(value != QStringLiteral("typed"), qPrintable(QStringLiteral("row %1").arg(r)));
        }
        if (fault == 12) QCOMPARE(grid.Store().Text(1, 2), QStringLiteral("y2"));
        break;
      }
      case 7:
      case 8: {
        Exit_Grid g(edNormal);
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        g.grid->Store().Set_Text(2, 2, QStringLiteral("abc"));
        Upper_Case_Check check;
        check.SetUseCorrect(true);
        g.grid->SetCellChecker(&check);
        g.grid->FocusCell(2, 2);
        g.grid->setFocus();
        QTest::keyClick(g.grid, Qt::Key_F2);
        Settle();
        // Nothing was typed, so the open editor still shows "abc" while the run writes "ABC" into
        // the cell beneath it.
        g.grid->CheckGrid(false);
        Settle();
        QCOMPARE(g.Cell(2, 2), QStringLiteral("ABC"));
        // Neither way of leaving may put the old "abc" back over the correction.
        if (g.grid->EditorMode()) Press(fault == 7 ? Qt::Key_Return : Qt::Key_Escape);
        QCOMPARE(g.Cell(2, 2), QStringLiteral("ABC"));
        // The checker is a local that is destroyed before the grid, so the grid must let go of it
        // first.
        g.grid->SetCellChecker(nullptr);
        break;
      }
      case 9:
      case 10:
      case 11: {
        Editor_Grid g(edNormal);
        QVERIFY(QTest::qWaitForWindowActive(&g.grid));
        // Row 0 becomes a header row, which is what makes (2, 0) open in a header editor.
        g.grid.SetFixedRows(1);
        Fill(g.grid);
        g.grid.MouseActions().SetFixedRowsEditor(fault == 11 ? fceComboEdit : fceEdit);
        g.grid.EditFixedCell(2, 0);
        Settle();
        // The cast gives both branches one pointer type, so the visibility checks work for the
        // combo and the edit alike.
        QWidget* editor = fault == 11 ? static_cast<QWidget*>(g.grid.FixedCombo()) : g.grid.FixedEdit();
        QVERIFY(editor->isVisible());
        if (fault == 11)
          g.grid.FixedCombo()->SetText(QStringLiteral("NEWH"));
        else
          g.grid.FixedEdit()->setText(QStringLiteral("NEWH"));
        QTemporaryDir dir;
        if (fault == 10) {
          g.grid.Clear();
        } else {
          const QString name = dir.filePath(QStringLiteral("h.csv"));
          QFile file(name);
          QVERIFY(file.open(QIODevice::WriteOnly));
          file.write("H0,H1,H2,H3,H4\na,b,c,d,e\n");
          file.close();
          g.grid.LoadFromCSV(name);
        }
        Settle();
        // Leaving whatever is left open.
        g.grid.setFocus();
        Settle();
        // An editor still showing is stopped by hand, so that any text it would store lands before
        // the cell is compared.
        if (editor->isVisible()) {
          if (fault == 11)
            g.grid.FixedCombo()->StopEdit();
          else
            g.grid.FixedEdit()->StopEdit();
        }
        // "NEWH" must be gone in every case: Clear leaves the header empty, and the load leaves
        // the file's third heading, "H2".
        QCOMPARE(g.Cell(2, 0), fault == 10 ? QString() : QStringLiteral("H2"));
        break;
      }
      case 13: {
        Exit_Grid g(edSpinEdit);
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        g.Fill(QStringLiteral("5"));
        g.Open_And_Type(2, 2);
        // Two rows starting at 2 move to 1, so the edited row goes up by one and the old row 1
        // ends below them.
        g.grid->MoveRows(2, 1, 2);
        Settle();
        // Closing after the move shows whether an editor would still write to (2, 2), which now
        // holds the "23" of the old row 3.
        g.grid->HideInplaceEdit();
        // Rows 2 and 3 stand at 1 and 2 now, row 1 at 3.
        QVERIFY2(g.Cell(2, 1).contains(QLatin1Char('7')), qPrintable(g.Cell(2, 1)));
        QCOMPARE(g.Cell(2, 2), QStringLiteral("23"));
        QCOMPARE(g.Cell(2, 3), QStringLiteral("21"));
        break;
      }
      case 14: {
        Exit_Grid g(edNormal);
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        g.Fill(QStringLiteral("5"));
        // Set before the typing, so the typed value is one that gets refused when the edit ends.
        g.refuse = true;
        g.Open_And_Type(2, 2);
        // Only these two flags are cleared. Editing ends from code here, with no key pressed, so
        // the editor must close and the cell go back to "5".
        g.grid->SetOptions(g.grid->Options() & ~(goEditing | goRowSelect));
        Settle();
        QVERIFY(!g.grid->EditorMode());
        QCOMPARE(g.Cell(2, 2), QStringLiteral("5"));
        break;
      }
      case 18:
      case 19:
      case 20:
      case 21: {
        Exit_Grid g(fault == 20 ? edSpinEdit : edNormal);
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        g.grid->Store().Set_Text(2, 2, QStringLiteral("5"));
        g.grid->FocusCell(2, 2);
        g.grid->setFocus();
        QTest::keyClick(g.grid, Qt::Key_F2);
        Settle();
        if (fault == 21) Type(QStringLiteral("7"));
        // Taken before the program's write, so the comparison below shows that neither that write
        // nor leaving an untouched editor adds an undo item.
        const int items = g.undo.Items().Count();
        if (fault == 19)
          g.grid->SetGridCell(2, 2, QStringLiteral("9"));
        else
          g.grid->SetCellEx(2, 2, QStringLiteral("9"));
        Settle();
        // With KELVRA_WALK_DIR set, under xvfb-run: the editor after the
        // program's write, photographed.
        if (const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR"); !folder.isEmpty())
          g.window.grab().save(QStringLiteral("%1/editor-after-program-write-%2.png").arg(folder).arg(fault));
        Press(fault == 18 ? Qt::Key_Escape : Qt::Key_Return);
        // Closes an editor that stayed open after the key, so the cell is compared only once no
        // edit is pending.
        if (g.grid->EditorMode()) g.grid->HideInplaceEdit();
        if (fault == 21) {
          QVERIFY2(g.Cell(2, 2).contains(QLatin1Char('7')) && g.Cell(2, 2) != QStringLiteral("9"),
                   qPrintable(g.Cell(2, 2)));
          // The undo goes back to the program's text.
          g.undo.Undo();
          // The step back leads to "9", not the "5" the editor was opened on: the undo must record
          // what the cell held when the typing was stored.
          QCOMPARE(g.Cell(2, 2), QStringLiteral("9"));
        } else {
          QCOMPARE(g.Cell(2, 2), QStringLiteral("9"));
          QCOMPARE(g.undo.Items().Count(), items);
        }
        break;
      }
      case 15:
      case 16:
      case 17: {
        // Code makes a covered cell current; the user types 1, presses
        // Shift (reaching for a capital, a Ctrl+A, a digit of another
        // keyboard), types 00 and Return: the block's base holds 100.
        Editor_Grid g(fault == 15 ? edNormal : fault == 16 ? edNumeric : edSpinEdit);
        QVERIFY(QTest::qWaitForWindowActive(&g.grid));
        Fill(g.grid);
        g.grid.MergeCells(2, 2, 1, 2);
        g.grid.FocusCell(2, 3);
        g.grid.setFocus();
        QTest::keyClick(&g.grid, Qt::Key_F2);
        Settle();
        if (fault == 17) {
          QWidget* spin = QApplication::focusWidget();
          QVERIFY(spin && spin != &g.grid);
          // Ctrl+A selects what the spin editor already holds, so the "1" replaces it instead of
          // joining it.
          QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
          Settle();
        }
        Type(QStringLiteral("1"));
        // The focus widget is asked for again at the release, as the press itself may have moved
        // the focus. Had Shift ended the edit, the "00" would no longer follow the "1" in the same
        // editor.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
        Settle();
        Type(QStringLiteral("00"));
        Press(Qt::Key_Return);
        QCOMPARE(g.Cell(2, 2), QStringLiteral("100"));
        QCOMPARE(g.Cell(2, 3), QStringLiteral("c2r3"));
        break;
      }
      // Reached when a row in faults_data has a number without a case, so the omission fails
      // instead of passing silently.
      default:
        QFAIL("no such case");
    }
  }
};

// Supplies main with a QApplication, which widgets need. The moc include below it is required
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(GridEditorCellsChangeTest)
#include "grid_editor_cells_change_test.moc"
