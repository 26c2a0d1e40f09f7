// The ways out of a cell editor that each did part of the work only: a
// picker that stored and tabbed without putting itself away, a click that
// skipped validation, a column removal after the store moved, a picker's
// check box kept from another cell, a custom editor rewriting its cell,
// keys kept from a custom editor, a popup left on screen, Tab stopping on
// a refused cell, a cut over the footer and a selection set from code.
#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest>

#include "controls/format_settings.h"
#include "exit_grid.h"
#include "grid/edit/grid_date_picker.h"
#include "grid/edit/grid_date_time_picker.h"
#include "grid/edit/zad_inplace_edit.h"

using namespace exits;

// Drives a real grid window through ten ways of leaving a cell editor and checks the cells, the
// validation count, the undo list and the editor's visibility afterwards. The process-wide date
// and time formats are set once. Then QtTest calls the test method for each data row, and the
// row's number picks a switch case. Each case builds its own grid, fills a few cells, opens an
// editor, changes its value or leaves it alone, and takes one way out. Most cases let events
// settle before comparing, so checks must stay after that step.
class GridEditorExitFaultsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // The cell texts in the picker cases depend on these settings: the slash in the date pattern
    // stands for the date separator, here a dot, and the day comes first. So 4 March 2021 at
    // 5:06:07 reads "04.03.2021 05:06:07".
    Format_Settings s;
    s.Decimal_Separator = QLatin1Char('.');
    s.Date_Separator = QLatin1Char('.');
    s.Time_Separator = QLatin1Char(':');
    s.Short_Date_Format = QStringLiteral("dd/mm/yyyy");
    s.Short_Time_Format = QStringLiteral("hh:nn:ss");
    s.Long_Time_Format = QStringLiteral("hh:nn:ss");
    Set_Process_Format_Settings(s);
  }

  // The number ties a row to its case label in the switch. A new row needs a case with the same
  // number, or it ends in the default branch and fails.
  void faults_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow("Tab in the date-and-time editor writes into the next cell") << 1;
    QTest::newRow("a spin value left by a click is validated and undone") << 2;
    QTest::newRow("RemoveCols with an open editor leaves the next column") << 3;
    QTest::newRow("an unchecked date picker leaves the next cell opened") << 4;
    QTest::newRow("a custom editor closed untouched writes nothing") << 5;
    QTest::newRow("with goTabs the want flags hand keys to a custom editor") << 6;
    QTest::newRow("a popup custom editor left with Tab goes") << 7;
    QTest::newRow("Tab past refused rows runs again from the first row") << 8;
    QTest::newRow("a RowCount cut with a floating footer validates and undoes") << 9;
    QTest::newRow("SetSelectionRect away from an editor validates") << 10;
  }

  void faults() {
    QFETCH(int, fault);
    switch (fault) {
      case 1: {
        Editor_Grid g(edDateTimeEdit);
        // Keys below go to the application's focus widget, which is null until a window is active,
        // so the wait has to come first.
        QVERIFY(QTest::qWaitForWindowActive(&g.grid));
        g.grid.SetOptions(g.grid.Options() | goTabs);
        g.grid.Store().Set_Text(2, 1, QStringLiteral("01.02.2020 10:11:12"));
        g.grid.Store().Set_Text(3, 1, QStringLiteral("keep"));
        g.Open(2, 1);
        TGridDateTimePicker* picker = g.grid.DateAndTimePicker();
        picker->SetDateTime(Encode_Date_Time(QDate(2021, 3, 4), QTime(5, 6, 7)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        QVERIFY(!picker->isVisible());
        // Down goes to the grid itself, after Tab has moved on. Leaving the cell would store
        // anything the picker still held, so the neighbour's "keep" is compared only after this
        // step.
        QTest::keyClick(&g.grid, Qt::Key_Down);
        Settle();
        QCOMPARE(g.Cell(2, 1), QStringLiteral("04.03.2021 05:06:07"));
        QCOMPARE(g.Cell(3, 1), QStringLiteral("keep"));
        break;
      }
      case 2: {
        Exit_Grid g(edSpinEdit);
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        g.grid->Store().Set_Text(2, 2, QStringLiteral("5"));
        g.Open_And_Type(2, 2);
        // Cell (3, 3) differs from the edited (2, 2) in both column and row, so the click has to
        // leave the edited cell.
        const QRect cell = g.grid->CellRect(3, 3).To_QRect();
        QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, cell.center());
        Settle();
        QCOMPARE(g.validations, 1);
        QCOMPARE(g.Cell(2, 2), QStringLiteral("7"));
        g.undo.Undo();
        QCOMPARE(g.Cell(2, 2), QStringLiteral("5"));
        break;
      }
      case 3: {
        Editor_Grid g(edNormal);
        QVERIFY(QTest::qWaitForWindowActive(&g.grid));
        // Each cell's text names its own column and row, so after the removal a text shows which
        // column it came from.
        for (int c = 0; c < 5; ++c)
          for (int r = 0; r < 6; ++r) g.grid.Store().Set_Text(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        g.grid.FocusCell(3, 2);
        g.grid.setFocus();
        QTest::keyClick(&g.grid, Qt::Key_F2);
        QTest::keyClicks(g.grid.NormalEdit(), QStringLiteral("zzz"));
        // Column 1 lies left of the edited column 3, so the edited cell slides to column 2 while
        // its editor is open.
        g.grid.RemoveCols(1, 1);
        Settle();
        // Return goes to whichever widget has the focus after the removal. A store still aimed at
        // the old column index 3 would overwrite "c4r2", which has just moved there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Settle();
        // Column 3 moved to 2 with what was typed, column 4 to 3 as it was.
        QVERIFY2(g.Cell(2, 2).contains(QStringLiteral("zzz")), qPrintable(g.Cell(2, 2)));
        QCOMPARE(g.Cell(3, 2), QStringLiteral("c4r2"));
        break;
      }
      case 4: {
        Editor_Grid g(edDateEdit);
        QVERIFY(QTest::qWaitForWindowActive(&g.grid));
        g.grid.OnGetEditorType = [](TZadIrururOziz*, int, int, TEditorType& AEditor) { AEditor = edDateEdit; };
        g.grid.DateTimePicker()->SetShowCheckbox(true);
        g.grid.Store().Set_Text(2, 1, QStringLiteral("01.02.2020"));
        g.grid.Store().Set_Text(2, 2, QStringLiteral("03.04.2021"));
        g.Open(2, 1);
        // Unchecked means no date, so closing the picker stores an empty text in the cell.
        g.grid.DateTimePicker()->SetChecked(false);
        g.grid.HideInplaceEdit();
        QCOMPARE(g.Cell(2, 1), QString());
        // The check box is this opening's: the next cell opens checked and,
        // left untouched (by Enter or otherwise), keeps its date.
        for (const bool enter : {false, true}) {
          g.Open(2, 2);
          Settle();
          QVERIFY(g.grid.DateTimePicker()->Checked());
          if (enter)
            QTest::keyClick(g.grid.DateTimePicker(), Qt::Key_Return);
          else
            g.grid.HideInplaceEdit();
          Settle();
          QCOMPARE(g.Cell(2, 2), QStringLiteral("03.04.2021"));
        }
        break;
      }
      case 5: {
        Exit_Grid g(edCustom);
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        // The line break is the point of this text: a QPlainTextEdit hands its text back with "\n"
        // alone, so writing it back untouched would turn "\r\n" into "\n" and change the cell.
        g.grid->Store().Set_Text(2, 1, QStringLiteral("one\r\ntwo"));
        g.grid->FocusCell(2, 1);
        g.grid->setFocus();
        g.grid->ShowInplaceEdit();
        Settle();
        g.grid->HideInplaceEdit();
        QCOMPARE(g.Cell(2, 1), QStringLiteral("one\r\ntwo"));
        QCOMPARE(g.validations, 0);
        break;
      }
      case 6: {
        // A fresh grid for each key keeps the cursor move or inserted tab of one round out of the
        // next.
        for (const int key : {int(Qt::Key_Up), int(Qt::Key_Left), int(Qt::Key_Tab)}) {
          Exit_Grid g(edCustom);
          QVERIFY(QTest::qWaitForWindowActive(&g.window));
          g.grid->SetOptions(g.grid->Options() | goTabs);
          g.link.SetWantKeyUpDown(true);
          g.link.SetWantKeyLeftRight(true);
          g.link.SetWantTabs(true);
          g.grid->Store().Set_Text(2, 2, QStringLiteral("ab\ncd"));
          g.grid->FocusCell(2, 2);
          g.grid->setFocus();
          g.grid->ShowInplaceEdit();
          Settle();
          QPlainTextEdit* edit = g.link.edit;
          QVERIFY(edit && edit->hasFocus());
          // The text is five characters long, so the cursor starts at 5. Up takes it to 2, the end
          // of "ab", and Left to 4. Either is below 5, which shows that the editor and not the
          // grid had the key. Tab instead appends a tab character.
          QTextCursor cursor = edit->textCursor();
          cursor.movePosition(QTextCursor::End);
          edit->setTextCursor(cursor);
          QTest::keyClick(edit, Qt::Key(key));
          Settle();
          QVERIFY(g.grid->EditMode());
          if (key == Qt::Key_Tab)
            QCOMPARE(edit->toPlainText(), QStringLiteral("ab\ncd\t"));
          else
            QVERIFY2(edit->textCursor().position() < 5, qPrintable(QString::number(key)));
        }
        break;
      }
      case 7: {
        Exit_Grid g(edCustom, true);
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        g.grid->SetOptions(g.grid->Options() | goTabs);
        g.grid->Navigation().SetTabToNextAtEnd(true);
        g.grid->Store().Set_Text(2, 2, QStringLiteral("old"));
        g.grid->Store().Set_Text(3, 2, QStringLiteral("next"));
        g.grid->FocusCell(2, 2);
        g.grid->setFocus();
        g.grid->ShowInplaceEdit();
        Settle();
        QPlainTextEdit* edit = g.link.edit;
        QVERIFY(edit);
        // Set from code rather than typed, so the Tab that follows is the only key the editor
        // receives. That one key must store the text, validate it once and hide the popup window.
        edit->setPlainText(QStringLiteral("new"));
        QTest::keyClick(edit, Qt::Key_Tab);
        Settle();
        QVERIFY(!g.link.PopupForm()->isVisible());
        QCOMPARE(g.Cell(2, 2), QStringLiteral("new"));
        QCOMPARE(g.Cell(3, 2), QStringLiteral("next"));
        QCOMPARE(g.validations, 1);
        break;
      }
      case 8: {
        Editor_Grid g(edNormal);
        QVERIFY(QTest::qWaitForWindowActive(&g.grid));
        g.grid.SetRowCount(7);
        // Without goEditing no cell editor takes part, and the step tests only where the focus
        // goes.
        g.grid.SetOptions(g.grid.Options() & ~goEditing);
        g.grid.FloatingFooter().SetVisible(true);
        g.grid.OnSelectCell = [](TZadIrururOziz*, int, int ARow, bool& CanSelect) {
          if (ARow >= 3) CanSelect = false;
        };
        // Row 2 is the last row the handler accepts. Stepping on from column 4 leads to rows 3 and
        // beyond, all refused, so the search has to wrap round to column 1 of row 1.
        g.grid.FocusCell(4, 2);
        g.grid.TabAdvance(false);
        QCOMPARE(QPoint(g.grid.Col(), g.grid.Row()), QPoint(1, 1));
        break;
      }
      case 9: {
        Exit_Grid g(edNormal);
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        g.Fill(QStringLiteral("5"));
        g.grid->FocusCell(2, 5);
        g.grid->setFocus();
        QTest::keyClick(g.grid, Qt::Key_F2);
        g.grid->NormalEdit()->setText(QStringLiteral("9"));
        // Six rows leave 5 as the last index, so the row being edited becomes the bottom one,
        // where the footer goes, while its editor is still open.
        g.grid->SetRowCount(6);
        Settle();
        QVERIFY(!g.grid->EditorMode());
        QCOMPARE(g.validations, 1);
        // The single undo entry carries the typed "9", so the value was recorded although the row
        // was taken over.
        QCOMPARE(g.undo.Items().Count(), 1);
        QCOMPARE(g.undo.Items()[0].Value, QStringLiteral("9"));
        break;
      }
      case 10: {
        Exit_Grid g(edNormal);
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        g.grid->Store().Set_Text(2, 2, QStringLiteral("5"));
        g.refuse = true;
        g.grid->FocusCell(2, 2);
        g.grid->setFocus();
        QTest::keyClick(g.grid, Qt::Key_F2);
        g.grid->NormalEdit()->setText(QStringLiteral("9"));
        // The selection is the single cell (3, 3), away from the editor. The refused "9" must
        // reach neither cell: (2, 2) keeps "5", (3, 3) stays empty, and the editor closes all the
        // same.
        g.grid->SetSelectionRect(TGridRect{3, 3, 3, 3});
        Settle();
        QCOMPARE(g.validations, 1);
        QCOMPARE(g.Cell(2, 2), QStringLiteral("5"));
        QCOMPARE(g.Cell(3, 3), QString());
        QVERIFY(!g.grid->EditorMode());
        break;
      }
      default:
        // Reached only when a data row has a number without a case, so such a row fails instead of
        // passing with nothing checked.
        QFAIL("no such case");
    }
  }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it, or its meta-object code would be missing at link time.
QTEST_MAIN(GridEditorExitFaultsTest)
#include "grid_editor_exit_faults_test.moc"
