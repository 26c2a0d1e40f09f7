// Validation of an edited value as a user meets it: a refused value keeps
// the cell, reopens the editor and shows the balloon; an accepted one is
// stored (into a merged block's base cell), registered for undo, reported
// once and summed by the footer. The wide variant and re-entry as well.
#include <QtTest>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/zad_inplace_edit.h"
#include "grid/undo/zad_grid_undo_redo.h"
#include "grid/windows/balloon_window.h"

namespace {

// A shown 6 by 5 grid with undo attached and "old" in cell (2, 2). It records what the grid
// reports: changed collects the rectangles of OnCellsChanged, and validations counts the handler
// calls of the tests that increment it.
struct Validate_Grid {
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  QList<TGridRect> changed;
  int validations = 0;
  Validate_Grid() {
    grid.SetRowCount(6);
    grid.SetColCount(5);
    grid.resize(500, 300);
    grid.SetOptions(grid.Options() | goEditing);
    // The link is made from both sides: the grid gets the undo list to register in, and the undo
    // list gets the grid it works on.
    grid.SetUndoRedo(&undo);
    undo.SetGrid(&grid);
    grid.Store().Set_Text(2, 2, QStringLiteral("old"));
    // Set after the cell was filled, so changed starts out empty. The lambda holds this, so the
    // struct must stay where it was built; the tests keep it as a local.
    grid.OnCellsChanged = [this](TZadIrururOziz*, const TGridRect& R) { changed << R; };
    grid.show();
  }
  // The user edits (c, r) to Text and presses Return; the editor.
  TZadInplaceEdit* Edit(int c, int r, const QString& Text) {
    grid.setFocus();
    grid.FocusCell(c, r);
    QTest::keyClick(&grid, Qt::Key_F2);
    TZadInplaceEdit* edit = grid.NormalEdit();
    // Null tells the caller that F2 opened no text editor, which is why the tests wrap the call in
    // QVERIFY.
    if (!edit || !grid.EditorMode()) return nullptr;
    // Selecting everything first makes the typed text replace the old one instead of being added
    // to it.
    edit->selectAll();
    if (Text.isEmpty())
      QTest::keyClick(edit, Qt::Key_Delete);
    else
      QTest::keyClicks(edit, Text);
    // Return ends the edit and with it runs the validation, so the handlers have been called by
    // the time Edit returns.
    QTest::keyClick(edit, Qt::Key_Return);
    return edit;
  }
  // Refuses every value; Replace, when set, is put in its place.
  void Refuse(const QString& Replace = QString()) {
    // Replace is captured by value because the handler outlives this call. An empty Replace means
    // that the typed value is left alone.
    grid.OnCellValidate = [this, Replace](TZadIrururOziz*, int, int, QString& Value, bool& Valid) {
      ++validations;
      Valid = false;
      if (!Replace.isEmpty()) Value = Replace;
    };
  }
};

// True when R is exactly the one cell (c, r). The edges are inclusive, so a single cell has Left
// equal to Right and Top equal to Bottom.
bool Row_Cell_Pair(const TGridRect& R, int c, int r) {
  return R.Left == c && R.Right == c && R.Top == r && R.Bottom == r;
}

}  // namespace

class GridValidationTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void unchanged_value_is_validated_only_when_asked_data() {
    QTest::addColumn<bool>("always");
    QTest::newRow("plain") << false;
    QTest::newRow("always validate") << true;
  }
  void unchanged_value_is_validated_only_when_asked() {
    QFETCH(bool, always);
    Validate_Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    g.grid.SetAlwaysValidate(always);
    g.grid.OnCellValidate = [&g](TZadIrururOziz*, int, int, QString&, bool&) { ++g.validations; };
    // The same text is typed over itself, so the editor was used but the value is unchanged on
    // Return. Even when the handler is asked, there is no report, no undo entry and no modified
    // flag.
    QVERIFY(g.Edit(2, 2, QStringLiteral("old")));
    QCOMPARE(g.validations, always ? 1 : 0);
    QVERIFY(g.changed.isEmpty());
    QCOMPARE(g.undo.Items().Count(), 0);
    QVERIFY(!g.grid.Modified());
  }

  void refused_value_keeps_the_cell_and_the_editor() {
    Validate_Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    g.grid.SetInvalidEntryTitle(QStringLiteral("Invalid"));
    g.grid.SetInvalidEntryText(QStringLiteral("Enter a number"));
    g.grid.SetInvalidEntryIcon(TZadIrururOziz::ieWarning);
    g.Refuse();
    TZadInplaceEdit* edit = g.Edit(2, 2, QStringLiteral("bad"));
    QVERIFY(edit);
    // One Return, one question: reopening the editor after the refusal does not validate again.
    QCOMPARE(g.validations, 1);
    QCOMPARE(g.grid.Store().Text(2, 2), QStringLiteral("old"));
    QVERIFY(g.grid.EditorMode());
    QCOMPARE(QPoint(g.grid.Col(), g.grid.Row()), QPoint(2, 2));
    QVERIFY(!g.grid.LastValidation());
    // Neither the grid nor the row counts as modified.
    QVERIFY(!g.grid.Modified());
    QVERIFY(!g.grid.RowModified(2));
    QVERIFY(g.changed.isEmpty());
    QCOMPARE(g.undo.Items().Count(), 0);
    // The balloon points at the editor with the configured texts.
    TBalloonWindow* balloon = g.grid.InvalidEntryBalloon();
    QVERIFY(balloon);
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->Text(), QStringLiteral("Enter a number"));
    // The balloon keeps its icon as a number, and ieWarning arrives there as 2.
    QCOMPARE(balloon->Icon(), 2);
    // The balloon's geometry is in screen coordinates, so the editor's corner is mapped to them as
    // well. Screen y grows downwards: the balloon may not start above the editor's top edge.
    QVERIFY(balloon->geometry().top() >= edit->mapToGlobal(QPoint(0, 0)).y());
  }

  void refused_value_with_a_replacement_stores_it() {
    Validate_Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    g.Refuse(QStringLiteral("fixed"));
    TZadInplaceEdit* edit = g.Edit(2, 2, QStringLiteral("bad"));
    QVERIFY(edit);
    // Refusing and replacing at once stores the replacement instead of restoring "old", but the
    // editor still stays open, now showing the stored text.
    QCOMPARE(g.grid.Store().Text(2, 2), QStringLiteral("fixed"));
    QCOMPARE(edit->text(), QStringLiteral("fixed"));
    QVERIFY(g.grid.EditorMode());
    // No texts, no balloon.
    QVERIFY(!g.grid.InvalidEntryBalloon() || !g.grid.InvalidEntryBalloon()->isVisible());
  }

  void modified_flag_comes_back_after_a_refusal() {
    Validate_Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    // Set beforehand, the flag has to be true again afterwards. Together with the refusal test
    // above, where it stays false, this shows that a refusal restores the earlier state instead of
    // clearing it.
    g.grid.SetModified(true);
    g.Refuse();
    QVERIFY(g.Edit(2, 2, QStringLiteral("bad")));
    QVERIFY(g.grid.Modified());
  }

  void accepted_value_is_stored_registered_and_reported() {
    Validate_Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    g.grid.SetFixedCols(1);
    g.grid.FloatingFooter().SetVisible(true);
    g.grid.FloatingFooter().SetColumnCalc(2, acCUSTOM);
    // The footer shows what column 2 of row 2 holds when it is calculated.
    g.grid.OnFooterCalc = [](TZadIrururOziz* Sender, int, int, QString& Value) { Value = Sender->Store().Text(2, 2); };
    // The handler rewrites the value and leaves Valid as it came, which accepts it. From here on X
    // counts, not the typed text: in the cell, in the undo entry and in the footer.
    g.grid.OnCellValidate = [&g](TZadIrururOziz*, int, int, QString& Value, bool&) {
      ++g.validations;
      Value = QStringLiteral("X");
    };
    QVERIFY(g.Edit(2, 2, QStringLiteral("typed")));
    QCOMPARE(g.validations, 1);
    QCOMPARE(g.grid.Store().Text(2, 2), QStringLiteral("X"));
    QVERIFY(!g.grid.EditorMode());
    QCOMPARE(g.undo.Items().Count(), 1);
    QCOMPARE(g.undo.Items()[0].OrigValue, QStringLiteral("old"));
    QCOMPARE(g.undo.Items()[0].Value, QStringLiteral("X"));
    QCOMPARE(g.changed.size(), 1);
    QVERIFY(Row_Cell_Pair(g.changed[0], 2, 2));
    // The visible footer takes the last row. Its handler copies cell (2, 2), so X here proves that
    // the footer is calculated after the value is stored; calculated earlier, it would show "old".
    QCOMPARE(g.grid.Store().Text(2, g.grid.RowCount() - 1), QStringLiteral("X"));
    QVERIFY(g.grid.Modified());
    QVERIFY(g.grid.RowModified(2));
  }

  void merged_block_stores_in_its_base_cell() {
    Validate_Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    g.grid.Store().Set_Text(1, 1, QStringLiteral("base"));
    // The block covers columns 1 to 2 and rows 1 to 2, so the cell (2, 2) edited below is its far
    // corner and (1, 1) its base.
    g.grid.MergeCells(1, 1, 2, 2);
    g.grid.OnCellValidate = [&g](TZadIrururOziz*, int, int, QString&, bool&) { ++g.validations; };
    QVERIFY(g.Edit(2, 2, QStringLiteral("merged")));
    QCOMPARE(g.validations, 1);
    QCOMPARE(g.grid.Store().Text(1, 1), QStringLiteral("merged"));
  }

  void wide_validation_refuses_and_accepts() {
    Validate_Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    g.grid.SetInvalidEntryText(QStringLiteral("no balloon here"));
    bool accept = false;
    g.grid.OnCellValidateWide = [&](TZadIrururOziz*, int ACol, int ARow, QString& Value, bool& Valid) {
      QCOMPARE(QPoint(ACol, ARow), QPoint(2, 2));
      // accept is captured by reference, so changing it further down turns the same handler from
      // refusing to accepting.
      Valid = accept;
      if (accept) Value += QStringLiteral("\u00e9");
    };
    g.grid.FocusCell(2, 2);
    QTest::keyClick(&g.grid, Qt::Key_F2);
    QVERIFY(g.grid.Editing());
    QCOMPARE(g.grid.OldCellTextWide(), QStringLiteral("old"));
    QVERIFY(!g.grid.ValidateCellWide(QStringLiteral("new")));
    QCOMPARE(g.grid.Store().Text(2, 2), QStringLiteral("old"));
    QVERIFY(g.grid.Editing());
    // The wide path shows no balloon, although an entry text is set.
    QVERIFY(!g.grid.InvalidEntryBalloon());
    accept = true;
    QVERIFY(g.grid.ValidateCellWide(QStringLiteral("new")));
    QCOMPARE(g.grid.Store().Text(2, 2), QStringLiteral("new\u00e9"));
    QCOMPARE(g.changed.size(), 1);
    // The accepted wide value is reported once, but it is not registered for undo, unlike a value
    // accepted through the plain handler.
    QCOMPARE(g.undo.Items().Count(), 0);
  }

  // A grid that validates wants Tab in its editors, the wide handler as
  // much as the plain one: Tab stays with the editor instead of moving the
  // focus on.
  void tab_is_wanted_by_either_validation_data() {
    QTest::addColumn<int>("validation");
    QTest::addColumn<bool>("wanted");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("plain handler") << 1 << true;
    QTest::newRow("wide handler") << 2 << true;
  }
  void tab_is_wanted_by_either_validation() {
    QFETCH(int, validation);
    QFETCH(bool, wanted);
    Validate_Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    QStringList heard;
    if (validation == 1)
      g.grid.OnCellValidate = [&](TZadIrururOziz*, int, int, QString& Value, bool& Valid) {
        heard << Value;
        Valid = false;
      };
    if (validation == 2)
      g.grid.OnCellValidateWide = [&](TZadIrururOziz*, int, int, QString& Value, bool& Valid) {
        heard << Value;
        Valid = false;
      };
    // The answer follows from a handler being assigned; at this point no editor has been opened
    // yet.
    QCOMPARE(g.grid.WantsTabKey(), wanted);
    // The editors validate Tab through the plain handler; the wide one is
    // the application's own call (ValidateCellWide).
    if (validation != 1) return;
    g.grid.FocusCell(2, 2);
    QTest::keyClick(&g.grid, Qt::Key_F2);
    TZadInplaceEdit* edit = g.grid.NormalEdit();
    QVERIFY(edit && g.grid.EditorMode());
    edit->selectAll();
    QTest::keyClicks(edit, "tabbed");
    QTest::keyClick(edit, Qt::Key_Tab);
    // Tab validates the typed text once.
    QCOMPARE(heard, QStringList{"tabbed"});
    QVERIFY(g.grid.EditorMode());  // refused: the editor stays
    QCOMPARE(g.grid.Store().Text(2, 2), QStringLiteral("old"));
  }

  void validation_started_inside_a_validation_passes() {
    Validate_Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    bool inner = false;
    // The handler validates again while its own validation is running. The inner call returns true
    // without calling the handler a second time; otherwise the two would call each other without
    // end.
    g.grid.OnCellValidate = [&](TZadIrururOziz* Sender, int, int, QString&, bool& Valid) {
      inner = Sender->ValidateCell(QStringLiteral("inner"));
      Valid = false;
    };
    QVERIFY(g.Edit(2, 2, QStringLiteral("outer")));
    QVERIFY(inner);
    // The outer value is refused by the handler's last line, and the inner one, though passed, is
    // not stored either.
    QCOMPARE(g.grid.Store().Text(2, 2), QStringLiteral("old"));
  }
};

QTEST_MAIN(GridValidationTest)
#include "grid_validation_test.moc"
