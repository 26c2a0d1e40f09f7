// In-place editing of the string grid: which cells open the editor, the
// editing option following the current cell, footers and merged cells in
// the cell-selection check, validation, and the text editor's filters,
// paste and look-up as a user meets them.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "controls/format_settings.h"
#include "grid/columns/grid_column_collection.h"
#include "grid/columns/grid_column_item.h"
#include "grid/columns/zad_column_grid.h"
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/zad_inplace_edit.h"
#include "grid/editfilter/edit_line_breaks.h"
#include "support/text_entry.h"

namespace {

// A 6x6 grid with editing on; the editor type of column 2 is given.
struct Edit_Grid {
  TZadIrururOziz grid;
  // The handler touches column 2 alone; other columns keep the type the grid passes in. The grid
  // is not shown here, so tests that need real focus call show() and wait for the window
  // themselves.
  explicit Edit_Grid(TEditorType column2 = edNormal) {
    grid.SetRowCount(6);
    grid.SetColCount(6);
    grid.resize(500, 300);
    grid.SetOptions(grid.Options() | goEditing);
    grid.OnGetEditorType = [column2](TZadIrururOziz*, int ACol, int, TEditorType& AEditor) {
      if (ACol == 2) AEditor = column2;
    };
  }
  // F2 on the current cell; the editor, when one opened.
  TZadInplaceEdit* Open(int c, int r) {
    // The cell has to be current before F2, because the key acts on the current cell. It is sent
    // to the grid itself, which works without a shown window.
    grid.FocusCell(c, r);
    QTest::keyClick(&grid, Qt::Key_F2);
    // The null result is how tests see that nothing opened, as with edNone or edDataCheckBox. The
    // same editor object serves one cell after another, so a pointer from an earlier call stays
    // usable.
    return grid.EditorMode() ? grid.NormalEdit() : nullptr;
  }
};

// The editor's rules hold alike in the line edit (no word wrap) and in the
// multi-line control (word wrap, the grid's default).
void Both_Modes() {
  // Open_In_Mode fetches the column by the name "wrap", so a test that calls it needs a data
  // function with that column, either this one or its own.
  QTest::addColumn<bool>("wrap");
  QTest::newRow("line edit") << false;
  QTest::newRow("multi-line") << true;
}

// Sets the mode of the data row and opens the editor on (c, r).
TZadInplaceEdit* Open_In_Mode(Edit_Grid& g, int c, int r) {
  // QFETCH reads from the data row that is running, which is why callers need not pass the mode or
  // fetch it themselves.
  QFETCH(bool, wrap);
  g.grid.SetGridWordWrap(wrap);
  TZadInplaceEdit* edit = g.Open(c, r);
  // An editor in the wrong mode comes back as null, so the caller's QVERIFY(edit) fails instead of
  // the test running twice in the same mode.
  if (edit && edit->MultiLine() != wrap) return nullptr;
  return edit;
}

// Claims to have tree nodes without holding any, which is enough to bring the grid's node column
// rule into play.
class Tree_Grid : public TZadIrururOziz {
 public:
  bool HasNodes() override { return true; }
};

}  // namespace

// Each test makes its own grid, but the clipboard belongs to the whole application. Tests that
// paste through Ctrl+V therefore set it right before the key.
class GridEditingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Tries the four ways to start an edit: F2, a typed character, the direct call and a double
  // click. The cell text is compared at the end because a typed character could change it without
  // an editor showing.
  void edNone_opens_nothing() {
    Edit_Grid g(edNone);
    g.grid.Store().Set_Text(2, 1, QStringLiteral("keep"));
    QVERIFY(!g.Open(2, 1));
    QTest::keyClick(&g.grid, Qt::Key_X);
    QVERIFY(!g.grid.EditorMode());
    g.grid.ShowInplaceEdit();
    QVERIFY(!g.grid.EditorMode());
    QTest::mouseDClick(g.grid.viewport(), Qt::LeftButton, {}, g.grid.PlatformCellRect(2, 1).To_QRect().center());
    QVERIFY(!g.grid.EditorMode());
    QVERIFY(!g.grid.EditMode());
    QCOMPARE(g.grid.Store().Text(2, 1), QStringLiteral("keep"));
    // The neighbour column opens the text editor as usual.
    QVERIFY(g.Open(1, 1));
    QCOMPARE(g.grid.CurrentEditor(), edNormal);
  }

  void typing_starts_the_editor_with_the_character() {
    Edit_Grid g(edNumeric);
    g.grid.Store().Set_Text(2, 1, QStringLiteral("99"));
    g.grid.FocusCell(2, 1);
    // The typed character replaces the old text instead of being added to it: "99" becomes "7",
    // not "997".
    QTest::keyClick(&g.grid, Qt::Key_7);
    QVERIFY(g.grid.EditorMode());
    QCOMPARE(g.grid.NormalEdit()->text(), QStringLiteral("7"));
    // The start character is used up once the editor has it; if it stayed, the next opening would
    // put it in again.
    QVERIFY(g.grid.StartEditChar().isNull());
    // Hiding the editor stores its text, which is why the next opening below finds "7" and no
    // longer "99".
    g.grid.HideInplaceEdit();
    // A refused first character opens the editor on the unchanged text.
    QTest::keyClick(&g.grid, Qt::Key_A);
    QVERIFY(g.grid.EditorMode());
    QCOMPARE(g.grid.NormalEdit()->text(), QStringLiteral("7"));
  }

  void read_only_cell_switches_editing_off_and_back() {
    Edit_Grid g;
    // This event passes the row before the column, while OnGetEditorType passes the column first.
    // Both are plain ints, so a swapped pair would compile and test the wrong cell.
    g.grid.OnCanEditCell = [](TZadIrururOziz*, int ARow, int ACol, bool& CanEdit) {
      if (ACol == 2 && ARow == 1) CanEdit = false;
    };
    g.grid.FocusCell(1, 1);
    QVERIFY(g.grid.Options() & goEditing);
    g.grid.FocusCell(2, 1);
    QCOMPARE(QPoint(g.grid.Col(), g.grid.Row()), QPoint(2, 1));
    // The grid takes goEditing out of its own options while a read-only cell is current, and
    // EditDisable tells that it did so. Moving to column 3 puts the option back and clears the
    // mark.
    QVERIFY(!(g.grid.Options() & goEditing));
    QVERIFY(g.grid.EditDisable());
    QTest::keyClick(&g.grid, Qt::Key_F2);
    QVERIFY(!g.grid.EditorMode());
    g.grid.FocusCell(3, 1);
    QVERIFY(g.grid.Options() & goEditing);
    QVERIFY(!g.grid.EditDisable());
    QVERIFY(g.Open(3, 1));
  }

  // Columns after a hidden one are asked whether they are fixed by the
  // index they show at.
  void fixed_cell_question_after_a_hidden_column() {
    Edit_Grid g;
    g.grid.OnIsFixedCell = [](TZadIrururOziz*, int, int ACol, bool& IsFixed) { IsFixed = ACol == 3; };
    // With column 1 hidden, the column shown at 2 is the one that stood at 3. Were the handler
    // asked with 3 for it, the first check would find the cell fixed; it is asked with 2, and the
    // column shown at 3 is the fixed one.
    g.grid.HideColumn(1);
    QVERIFY(g.grid.IsEditable(2, 1));
    QVERIFY(!g.grid.IsEditable(3, 1));
  }

  void range_over_a_read_only_cell_keeps_its_anchor() {
    Edit_Grid g;
    g.grid.OnCanEditCell = [](TZadIrururOziz*, int, int ACol, bool& CanEdit) { CanEdit = ACol != 3; };
    g.grid.FocusCell(1, 1);
    g.grid.FocusCell(2, 1, true);
    // The third argument extends the selection instead of starting a new one. Reaching column 3
    // switches editing off, and that change of options must not collapse the range: it still runs
    // from column 1 to column 3 in row 1.
    g.grid.FocusCell(3, 1, true);
    QVERIFY(!(g.grid.Options() & goEditing));
    QCOMPARE(g.grid.Selection(), (TGridRect{1, 1, 3, 1}));
  }

  void editing_off_stays_off() {
    Edit_Grid g;
    // Here the caller cleared the option, not the grid. Moving between cells may give back only
    // what the grid itself took away, so editing has to stay off.
    g.grid.SetOptions(g.grid.Options() & ~goEditing);
    g.grid.FocusCell(2, 2);
    g.grid.FocusCell(3, 3);
    QVERIFY(!(g.grid.Options() & goEditing));
    QVERIFY(!g.grid.IsEditable(3, 3));
  }

  void moving_away_writes_the_edited_text() {
    Edit_Grid g;
    TZadInplaceEdit* edit = g.Open(1, 1);
    QVERIFY(edit);
    QTest::keyClicks(edit, "abc");
    // No Return is sent: the move to another row alone has to store the text and close the editor
    // before the new cell becomes current.
    g.grid.FocusCell(1, 2);
    QVERIFY(!g.grid.EditorMode());
    QVERIFY(!g.grid.EditMode());
    QCOMPARE(g.grid.Store().Text(1, 1), QStringLiteral("abc"));
  }

  void footer_last_row_never_becomes_current() {
    Edit_Grid g;
    // With six rows the indexes run from 0 to 5, and the visible footer takes row 5 as a fixed
    // one. Row 4 is then the last that can be current, whether by FocusCell or by the Down key.
    g.grid.FloatingFooter().SetVisible(true);
    QCOMPARE(g.grid.FixedFooters(), 1);
    QVERIFY(g.grid.IsFixed(1, 5));
    g.grid.FocusCell(1, 4);
    g.grid.FocusCell(1, 5);
    QCOMPARE(g.grid.Row(), 4);
    QTest::keyClick(&g.grid, Qt::Key_Down);
    QCOMPARE(g.grid.Row(), 4);
    // In this style the footer takes no grid row, so the count of fixed footers falls to 0 and row
    // 5 can be current again.
    g.grid.FloatingFooter().SetFooterStyle(fsColumnPreview);
    QCOMPARE(g.grid.FixedFooters(), 0);
    g.grid.FocusCell(1, 5);
    QCOMPARE(g.grid.Row(), 5);
  }

  // The test sets two footer rows and one right column on a 6x6 grid, so rows 4 and 5 and column 5
  // are fixed, next to column 0 on the left. Cell (4, 3) is the last free one in both directions
  // and catches a limit that is off by one.
  void is_fixed_covers_footers_and_right_columns_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("data cell") << 2 << 2 << false;
    QTest::newRow("first footer row") << 2 << 4 << true;
    QTest::newRow("last row") << 2 << 5 << true;
    QTest::newRow("right fixed column") << 5 << 2 << true;
    QTest::newRow("fixed column") << 0 << 2 << true;
    QTest::newRow("last data column") << 4 << 3 << false;
  }

  void is_fixed_covers_footers_and_right_columns() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, fixed);
    Edit_Grid g;
    g.grid.SetFixedFooters(2);
    g.grid.SetFixedRightCols(1);
    QCOMPARE(g.grid.IsFixed(col, row), fixed);
  }

  void covered_cell_moves_to_its_base_without_range_select() {
    Edit_Grid g;
    g.grid.SetOptions(g.grid.Options() & ~goRangeSelect);
    // The merge starts at (2, 2) and spans two columns and two rows, so (3, 3) lies under it and
    // focusing it has to land on (2, 2).
    g.grid.MergeCells(2, 2, 2, 2);
    g.grid.FocusCell(1, 1);
    g.grid.FocusCell(3, 3);
    QCOMPARE(QPoint(g.grid.Col(), g.grid.Row()), QPoint(2, 2));
  }

  void node_column_is_refused_without_row_select() {
    Tree_Grid grid;
    // Column 0 must not be a fixed column here, or the refusal below would come from that and not
    // from the nodes.
    grid.SetFixedCols(0);
    grid.FocusCell(1, 1);
    grid.FocusCell(0, 1);
    QCOMPARE(grid.Col(), 1);
    // With whole rows selected the node column may be current, so the same kind of move that was
    // refused above now succeeds.
    grid.SetOptions(grid.Options() | goRowSelect);
    grid.FocusCell(0, 2);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(0, 2));
  }

  void data_check_box_opens_nothing_but_reports_done() {
    Edit_Grid g(edDataCheckBox);
    int done = 0;
    g.grid.OnEditingDone = [&](TZadIrururOziz*) { ++done; };
    // EditorMode and EditMode part ways here: no text editor opens, so Open gives null, yet an
    // edit is under way. Ending it through HideInplaceEdit has to report done once, as with a real
    // editor.
    QVERIFY(!g.Open(2, 1));
    QVERIFY(g.grid.EditMode());
    g.grid.HideInplaceEdit();
    QCOMPARE(done, 1);
    QVERIFY(!g.grid.EditMode());
  }

  void typed_characters_by_editor_type_data() {
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Builds each case twice, once for the line edit and once for the multi-line control, with the
    // mode in the row name so that a failure tells which of the two broke.
    for (const bool wrap : {false, true}) {
      const char* mode = wrap ? " (multi-line)" : " (line edit)";
      // A minus is taken at the start of the text and dropped elsewhere: "-12-3" keeps the first
      // and loses the second, which leaves "-123".
      QTest::newRow(qPrintable(QStringLiteral("numeric minus only first") + QLatin1String(mode)))
          << wrap << int(edNumeric) << 0 << "-12-3"
          << "-123";
      QTest::newRow(qPrintable(QStringLiteral("numeric minus at 2") + QLatin1String(mode)))
          << wrap << int(edNumeric) << 0 << "12-"
          << "12";
      // With the comma as decimal separator, "3.1,4,1" loses the dot and the second comma: 3, 1,
      // comma, 4, 1 remain, which reads "31,41".
      QTest::newRow(qPrintable(QStringLiteral("float comma decimal") + QLatin1String(mode)))
          << wrap << int(edFloat) << 0 << "3.1,4,1"
          << "31,41";
      QTest::newRow(qPrintable(QStringLiteral("positive float no minus") + QLatin1String(mode)))
          << wrap << int(edPositiveFloat) << 0 << "-2,5"
          << "2,5";
      // Of six digits the sixth is refused. The other rows use 0, which sets no limit.
      QTest::newRow(qPrintable(QStringLiteral("limit 5") + QLatin1String(mode)))
          << wrap << int(edNormal) << 5 << "123456"
          << "12345";
      QTest::newRow(qPrintable(QStringLiteral("capital") + QLatin1String(mode))) << wrap << int(edCapital) << 0 << "abc"
                                                                                 << "ABC";
      QTest::newRow(qPrintable(QStringLiteral("lower") + QLatin1String(mode))) << wrap << int(edLowerCase) << 0 << "AbC"
                                                                               << "abc";
      QTest::newRow(qPrintable(QStringLiteral("mixed case") + QLatin1String(mode)))
          << wrap << int(edMixedCase) << 0 << "big meter"
          << "Big Meter";
    }
  }

  void typed_characters_by_editor_type() {
    QFETCH(int, editor);
    QFETCH(int, limit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Format_Settings seps;
    seps.Decimal_Separator = QLatin1Char(',');
    seps.Thousand_Separator = QLatin1Char('.');
    // The scope is a named local and so lives until the test returns. The float rows need the
    // comma both while typing and when Return stores the text.
    Format_Settings_Scope scope(seps);
    // The braces matter: with parentheses this line would declare a function named g that takes a
    // TEditorType, not a grid.
    Edit_Grid g{TEditorType(editor)};
    g.grid.SetMaxEditLength(limit);
    TZadInplaceEdit* edit = Open_In_Mode(g, 2, 1);
    QVERIFY(edit);
    // In multi-line mode the user types into the inner text control, so the keys go there. The
    // cast gives both branches one pointer type.
    QTest::keyClicks(edit->MultiLine() ? static_cast<QWidget*>(edit->LinesControl()) : edit, typed);
    QCOMPARE(edit->text(), shown);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(g.grid.Store().Text(2, 1), shown);
  }

  void password_cell_shows_the_password_character() {
    Edit_Grid g(edPassword);
    g.grid.SetPasswordChar(QLatin1Char('#'));
    TZadInplaceEdit* edit = g.Open(2, 1);
    QVERIFY(edit);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), int('#'));
    // The same editor object moves on to a normal cell, so the password display has to be taken
    // back there or plain text would show as dots.
    QVERIFY(g.Open(1, 1));
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
  }

  void paste_is_filtered_data() { Both_Modes(); }

  void paste_is_filtered() {
    Edit_Grid g(edNumeric);
    int after = 0, changes = 0;
    g.grid.OnClipboardAfterPasteCell = [&](TZadIrururOziz*, int, int, const QString&) { ++after; };
    g.grid.Store().Set_Text(2, 1, QStringLiteral("7"));
    TZadInplaceEdit* edit = Open_In_Mode(g, 2, 1);
    QVERIFY(edit);
    // Hooked after the editor has opened, so loading the cell's text into it is not counted as a
    // change.
    g.grid.OnEditChange = [&](TZadIrururOziz*, int, int, const QString&) { ++changes; };
    QApplication::clipboard()->setText(QStringLiteral("123\r\n"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The paste replaces the "7" that the editor opened with, and the line break at the end of the
    // clipboard text is dropped before the numeric filter could refuse it.
    QCOMPARE(edit->text(), QStringLiteral("123"));
    // The pasted text is in the cell while the editor is still open; no Return was sent.
    QCOMPARE(g.grid.Store().Text(2, 1), QStringLiteral("123"));
    QCOMPARE(after, 1);
    after = changes = 0;
    edit->selectAll();
    // One bad character refuses the whole paste. "12a" does not become "12", the selected "123"
    // survives, and neither the after-paste nor the change event fires.
    edit->PasteText(QStringLiteral("12a"));
    QCOMPARE(edit->text(), QStringLiteral("123"));
    QCOMPARE(g.grid.Store().Text(2, 1), QStringLiteral("123"));
    QCOMPARE(after, 0);
    QCOMPARE(changes, 0);
  }

  // The editor's menu Paste, the middle button's selection paste and a drop
  // reach the editor as a paste does: through the grid's paste event with
  // the text they bring and through the editor type's paste filter, in the
  // line edit and in the multi-line control alike.
  void every_way_in_is_a_filtered_paste_data() {
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<text_entry::Way>("way");
    for (const bool wrap : {false, true})
      for (const text_entry::Way way :
           {text_entry::Way::Menu_Paste, text_entry::Way::Middle_Click, text_entry::Way::Drop})
        QTest::newRow(
            qPrintable(QStringLiteral("%1, %2").arg(wrap ? "multi-line" : "line edit", text_entry::Name(way))))
            << wrap << way;
  }
  void every_way_in_is_a_filtered_paste() {
    QFETCH(text_entry::Way, way);
    // Asked before the grid is built, so a platform that lacks this way skips the row instead of
    // failing it.
    if (!text_entry::Available(way)) QSKIP("no selection clipboard on this platform (X11 has one; offscreen has not)");
    Edit_Grid g(edNumeric);
    QStringList seen;
    // Records the text as it arrives, ahead of the filter. That is why "12a" is in the list
    // although none of it reaches the editor.
    g.grid.OnClipboardBeforePasteCell = [&](TZadIrururOziz*, int, int, QString& Value, bool&) { seen << Value; };
    g.grid.show();
    TZadInplaceEdit* edit = Open_In_Mode(g, 2, 1);
    QVERIFY(edit);
    // A QPlainTextEdit gets its mouse and drop events at the viewport, not at the widget itself,
    // so the target differs between the modes.
    QWidget* target = edit->MultiLine() ? edit->LinesControl()->viewport() : static_cast<QWidget*>(edit);
    text_entry::Enter(way, target, QStringLiteral("12a"));
    QCOMPARE(edit->text(), QString());
    text_entry::Enter(way, target, QStringLiteral("45"));
    QCOMPARE(edit->text(), QStringLiteral("45"));
    QCOMPARE(seen, QStringList({"12a", "45"}));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(g.grid.Store().Text(2, 1), QStringLiteral("45"));
  }

  void paste_can_be_refused_by_the_grid() {
    Edit_Grid g;
    // The grid-wide event refuses the paste before the text itself matters; "x" would be fine for
    // a normal cell.
    g.grid.OnClipboardPaste = [](TZadIrururOziz*, bool& Allow) { Allow = false; };
    TZadInplaceEdit* edit = g.Open(1, 1);
    QVERIFY(edit);
    edit->PasteText(QStringLiteral("x"));
    QCOMPARE(edit->text(), QString());
  }

  void lookup_completes_typed_text_data() { Both_Modes(); }

  void lookup_completes_typed_text() {
    Edit_Grid g;
    g.grid.SetLookup(true);
    g.grid.LookupItems() << QStringLiteral("apple") << QStringLiteral("apricot");
    TZadInplaceEdit* edit = Open_In_Mode(g, 1, 1);
    QVERIFY(edit);
    // "ap" fits both items and the first one wins. The completed part "ple" stays selected, so
    // that the next key types over it.
    QTest::keyClicks(edit, "ap");
    QCOMPARE(edit->text(), QStringLiteral("apple"));
    QCOMPARE(edit->selectedText(), QStringLiteral("ple"));
    // The r replaces the selected "ple", which gives "apr"; now "apricot" is the match.
    QTest::keyClick(edit, Qt::Key_R);
    QCOMPARE(edit->text(), QStringLiteral("apricot"));
    // Backspace removes the selected "icot" and must not complete again. Otherwise the tail would
    // come straight back and could not be deleted.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("apr"));
  }

  void escape_restores_the_text_data() { Both_Modes(); }

  void escape_restores_the_text() {
    Edit_Grid g;
    g.grid.Store().Set_Text(1, 1, QStringLiteral("old"));
    TZadInplaceEdit* edit = Open_In_Mode(g, 1, 1);
    QVERIFY(edit);
    QTest::keyClicks(edit, "new");
    // The cell is compared after the editor has closed, since an Escape that stored "new" on its
    // way out would look the same from EditorMode alone.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!g.grid.EditorMode());
    QCOMPARE(g.grid.Store().Text(1, 1), QStringLiteral("old"));
  }

  void validation_refuses_and_keeps_the_editor_data() { Both_Modes(); }

  void validation_refuses_and_keeps_the_editor() {
    Edit_Grid g;
    g.grid.Store().Set_Text(1, 1, QStringLiteral("ok"));
    // The handler gets the value by reference and may change it as well as refuse it. The trimmed
    // text is what ends up in the cell: " good " is stored as "good".
    g.grid.OnCellValidate = [](TZadIrururOziz*, int, int, QString& Value, bool& Valid) {
      if (Value == QStringLiteral("bad")) Valid = false;
      Value = Value.trimmed();
    };
    TZadInplaceEdit* edit = Open_In_Mode(g, 1, 1);
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "bad");
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(g.grid.EditorMode());
    QCOMPARE(edit->text(), QStringLiteral("bad"));
    // The refused text is selected again, so typing replaces it. The test relies on this further
    // down, where " good " is typed without clearing "bad" first.
    QCOMPARE(edit->selectedText(), QStringLiteral("bad"));
    QCOMPARE(g.grid.Store().Text(1, 1), QStringLiteral("ok"));
    // Leaving the cell with a refused value is refused as well.
    g.grid.FocusCell(1, 2);
    QCOMPARE(g.grid.Row(), 1);
    QTest::keyClicks(edit, " good ");
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!g.grid.EditorMode());
    QCOMPARE(g.grid.Store().Text(1, 1), QStringLiteral("good"));
  }

  void cursor_walk_leaves_at_the_text_edges_data() { Both_Modes(); }

  void cursor_walk_leaves_at_the_text_edges() {
    Edit_Grid g;
    g.grid.Navigation().SetCursorWalkEditor(true);
    TZadInplaceEdit* edit = Open_In_Mode(g, 2, 1);
    QVERIFY(edit);
    QTest::keyClicks(edit, "ab");
    // The caret stands at 2, after "ab". Left takes it to 1 and the first Right back to 2, both
    // inside the text. The second Right finds it at the end and goes on to column 3.
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(g.grid.Col(), 2);
    QTest::keyClick(edit, Qt::Key_Right);
    QCOMPARE(g.grid.Col(), 2);
    QTest::keyClick(edit, Qt::Key_Right);
    QCOMPARE(QPoint(g.grid.Col(), g.grid.Row()), QPoint(3, 1));
    QCOMPARE(g.grid.Store().Text(2, 1), QStringLiteral("ab"));
    // Walking out stores the text and opens the editor on the next cell, so the keys that follow
    // still have an editor to go to.
    QVERIFY(g.grid.EditorMode());
    QTest::keyClick(edit, Qt::Key_Home);
    // At the start of the text Left walks back to column 2, the mirror of leaving at the end.
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(g.grid.Col(), 2);
    // Without walking, the arrows stay inside the text.
    g.grid.Navigation().SetCursorWalkEditor(false);
    g.grid.ShowInplaceEdit();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Right);
    QCOMPARE(g.grid.Col(), 2);
  }

  void column_items_reach_the_editor() {
    // This grid has column items, so the editor type, the length and the password come from the
    // column and no event handler is needed.
    TZadColumnGrid grid;
    grid.SetRowCount(5);
    grid.SetColCount(4);
    grid.SetOptions(grid.Options() | goEditing);
    grid.Columns()[2]->SetEditor(edPositiveNumeric);
    grid.Columns()[2]->SetEditLength(3);
    grid.Columns()[3]->SetPassword(true);
    grid.FocusCell(2, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    TZadInplaceEdit* edit = grid.NormalEdit();
    QVERIFY(edit && grid.EditorMode());
    QCOMPARE(edit->LengthLimit(), 3);
    // The minus and the letter are dropped by the positive numeric type and do not use up the
    // limit of 3. The digits 1, 2 and 3 fill it, so 4 is refused.
    QTest::keyClicks(edit, "-12a34");
    QCOMPARE(edit->text(), QStringLiteral("123"));
    // Moving on also stores the edited number, which the last line of the test checks in column 2.
    grid.FocusCell(3, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(grid.EditorMode());
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(grid.Store().Text(2, 1), QStringLiteral("123"));
  }

  void column_edit_mask_shapes_the_text() {
    TZadColumnGrid grid;
    grid.SetRowCount(3);
    grid.SetColCount(3);
    grid.SetOptions(grid.Options() | goEditing);
    // The mask puts the colon in by itself: typing "12a34" drops the letter and shows "12:34". The
    // colon is stored in the cell along with the digits.
    grid.Columns()[1]->SetEditMask(QStringLiteral("00:00;1;_"));
    Format_Settings seps;
    seps.Time_Separator = QLatin1Char(':');
    // The time separator is set before the editor opens, so the expected colon does not depend on
    // the locale of the machine.
    Format_Settings_Scope scope(seps);
    grid.FocusCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    TZadInplaceEdit* edit = grid.NormalEdit();
    QVERIFY(edit && grid.EditorMode());
    QTest::keyClicks(edit, "12a34");
    QCOMPARE(edit->text(), QStringLiteral("12:34"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(grid.Store().Text(1, 1), QStringLiteral("12:34"));
    // A column without a mask edits freely.
    grid.FocusCell(2, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClicks(edit, "free");
    QCOMPARE(edit->text(), QStringLiteral("free"));
  }

  void focus_to_another_control_ends_the_edit() {
    // Both controls are children of the window, which deletes them when the test returns.
    QWidget window;
    auto* grid = new TZadIrururOziz(&window);
    auto* other = new QLineEdit(&window);
    grid->setGeometry(0, 0, 400, 200);
    other->setGeometry(0, 210, 100, 20);
    grid->SetOptions(grid->Options() | goEditing);
    int done = 0;
    grid->OnEditingDone = [&](TZadIrururOziz*) { ++done; };
    // The handler changes the value, so finding "ABC" in the cell shows that losing the focus goes
    // through validation and does not store the raw text.
    grid->OnCellValidate = [](TZadIrururOziz*, int, int, QString& Value, bool&) { Value = Value.toUpper(); };
    window.show();
    window.activateWindow();
    // Without an active window setFocus would not give the focus at once, and the focus change
    // that ends the edit would not happen.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    grid->FocusCell(1, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(grid->EditorMode());
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    // No events are processed between this and the checks, so the edit has to end within the focus
    // change itself.
    other->setFocus();
    QVERIFY(!grid->EditorMode());
    QVERIFY(!grid->EditMode());
    QCOMPARE(grid->Store().Text(1, 1), QStringLiteral("ABC"));
    QCOMPARE(done, 1);
  }

  void grid_destroyed_while_editing() {
    auto* grid = new TZadIrururOziz;
    grid->SetOptions(grid->Options() | goEditing);
    grid->show();
    grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid));
    grid->FocusCell(1, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(grid->EditorMode());
    QTest::keyClicks(QApplication::focusWidget(), "x");
    // There is no check after this line: the test passes when the grid and its open editor, with
    // unsaved text in it, go away without a crash.
    delete grid;
  }

  // Multi-line editing in column 2, row 2 (AllowCtrlEnter is on). Keys:
  // plain text is typed; <ce> Ctrl+Enter, <enter>, <up>, <down>, <home>,
  // <esc>, <tab>, and <paste>X pastes X through Ctrl+V. "result" is the
  // editor's text while it stays open on the cell, else the cell's (Tab
  // opens the editor again on the next cell).
  void multi_line_editing_data() {
    // The columns multi, open, row and result hold the state after the last key: the editor's
    // mode, whether it is open, the current row, and the text.
    QTest::addColumn<int>("editor");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("line_feed");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("result");
    const int normal = int(edNormal);
    using L = QStringList;
    QTest::newRow("wrap on: multi-line") << normal << true << false << 0 << "" << L{"abc"} << true << true << 2
                                         << "abc";
    // The caret starts at the end of the text, so "d" is added to "abc" instead of replacing it.
    QTest::newRow("wrap off, one line: line edit")
        << normal << false << false << 0 << "abc" << L{"d"} << false << true << 2 << "abcd";
    // Word wrap alone does not decide the mode: a text that already holds a line break needs the
    // multi-line control even without wrap.
    QTest::newRow("wrap off, text with breaks: multi-line")
        << normal << false << false << 0 << "a\r\nb" << L{"c"} << true << true << 2 << "a\r\nbc";
    QTest::newRow("ctrl+enter breaks the line")
        << normal << true << false << 0 << "" << L{"ab", "<ce>", "cd"} << true << true << 2 << "ab\r\ncd";
    QTest::newRow("ctrl+enter kept through enter")
        << normal << true << false << 0 << "" << L{"ab", "<ce>", "cd", "<enter>"} << true << false << 2 << "ab\r\ncd";
    QTest::newRow("ctrl+enter swallowed without wrap")
        << normal << false << false << 0 << "" << L{"ab", "<ce>", "cd"} << false << true << 2 << "abcd";
    QTest::newRow("line feed on enter turns a one-line cell multi-line")
        << normal << false << true << 0 << "" << L{"ab", "<enter>", "cd"} << true << true << 2 << "ab\r\ncd";
    // A password stays on one line even with wrap and line feed on. Both Enter keys are swallowed,
    // so "cd" follows "ab" directly.
    QTest::newRow("password stays single-line") << int(edPassword) << true << true << 0 << ""
                                                << L{"ab", "<enter>", "<ce>", "cd"} << false << true << 2 << "abcd";
    QTest::newRow("numeric refuses ctrl+enter")
        << int(edNumeric) << true << false << 0 << "" << L{"12", "<ce>", "3"} << true << true << 2 << "123";
    QTest::newRow("lower case over lines")
        << int(edLowerCase) << true << false << 0 << "" << L{"AB", "<ce>", "C"} << true << true << 2 << "ab\r\nc";
    // "ab" takes 2, the break 2 more and "c" the fifth place, so "d" is refused.
    QTest::newRow("limit counts a break as two")
        << normal << true << false << 5 << "" << L{"ab", "<ce>", "cd"} << true << true << 2 << "ab\r\nc";
    // After "abcd" one place is left and a break needs two, so it is refused whole. The single "e"
    // still fits.
    QTest::newRow("limit refuses a break that does not fit")
        << normal << true << false << 5 << "" << L{"abcd", "<ce>", "e"} << true << true << 2 << "abcde";
    QTest::newRow("paste keeps breaks") << normal << true << false << 0 << "x" << L{"<paste>1\r\n2"} << true << true
                                        << 2 << "x1\r\n2";
    QTest::newRow("paste with breaks turns a one-line cell multi-line")
        << normal << false << false << 0 << "" << L{"<paste>1\r\n2"} << true << true << 2 << "1\r\n2";
    QTest::newRow("paste trailing break dropped")
        << int(edNumeric) << true << false << 0 << "" << L{"<paste>42\r\n"} << true << true << 2 << "42";
    QTest::newRow("paste into password takes the first line")
        << int(edPassword) << true << false << 0 << "" << L{"<paste>pw\r\nx"} << false << true << 2 << "pw";
    // "ab", a break and "cd" come to 6, one over the limit. The paste is refused as a whole, not
    // cut to fit, and the editor stays empty.
    QTest::newRow("paste over limit refused")
        << normal << true << false << 5 << "" << L{"<paste>ab\r\ncd"} << true << true << 2 << "";
    // The caret starts after "b" and Up takes it to the same column in the first line, after "a",
    // so "x" gives "ax".
    QTest::newRow("up moves inside the text")
        << normal << true << false << 0 << "a\r\nb" << L{"<up>", "x"} << true << true << 2 << "ax\r\nb";
    // The first Up reaches the first line. The second has no line above it and so leaves for row 1
    // of the grid.
    QTest::newRow("up on the first line leaves")
        << normal << true << false << 0 << "a\r\nb" << L{"<up>", "<up>"} << true << false << 1 << "a\r\nb";
    // Home has to go to the start of the whole text here. From there Down reaches the start of the
    // second line, which gives "xb"; from the last line Down would have left the cell.
    QTest::newRow("down moves inside the text")
        << normal << true << false << 0 << "a\r\nb" << L{"<home>", "<down>", "x"} << true << true << 2 << "a\r\nxb";
    QTest::newRow("down on the last line leaves")
        << normal << true << false << 0 << "a\r\nb" << L{"x", "<down>"} << true << false << 3 << "a\r\nbx";
    QTest::newRow("enter leaves a multi-line cell")
        << normal << true << false << 0 << "a\r\nb" << L{"c", "<enter>"} << true << false << 2 << "a\r\nbc";
    // Tab stores "ab" and opens the editor on the next column, so open is true and the row
    // unchanged while the result is read from the cell.
    QTest::newRow("tab leaves a one-line cell")
        << normal << false << false << 0 << "a" << L{"b", "<tab>"} << false << true << 2 << "ab";
    // The next cell is empty, but word wrap is on, so the editor there is multi-line as well.
    QTest::newRow("tab leaves a multi-line cell")
        << normal << true << false << 0 << "a\r\nb" << L{"c", "<tab>"} << true << true << 2 << "a\r\nbc";
    QTest::newRow("escape restores a multi-line cell")
        << normal << true << false << 0 << "a\r\nb" << L{"<ce>", "c", "<esc>"} << true << false << 2 << "a\r\nb";
  }

  void multi_line_editing() {
    QFETCH(int, editor);
    QFETCH(bool, wrap);
    QFETCH(bool, line_feed);
    QFETCH(int, limit);
    QFETCH(QString, start);
    QFETCH(QStringList, keys);
    QFETCH(bool, multi);
    QFETCH(bool, open);
    QFETCH(int, row);
    QFETCH(QString, result);
    Edit_Grid g{TEditorType(editor)};
    g.grid.SetGridWordWrap(wrap);
    g.grid.Navigation().SetLineFeedOnEnter(line_feed);
    // The caret starts at the end of the text.
    g.grid.Navigation().SetEditSelectAll(false);
    g.grid.SetMaxEditLength(limit);
    // The text goes in before the editor opens, because a line break in it decides between the
    // line edit and the multi-line control.
    g.grid.Store().Set_Text(2, 2, start);
    TZadInplaceEdit* edit = g.Open(2, 2);
    QVERIFY(edit);
    // The target is looked up again for every key, since a line break typed or pasted in
    // mid-sequence can move the typing from the line edit into the multi-line control.
    for (const QString& key : keys) {
      // Keys reach the control the user types into.
      QWidget* to = edit->MultiLine() ? static_cast<QWidget*>(edit->LinesControl()) : edit;
      // The two special names are tested before the general "<" branch, which would otherwise take
      // them and not find them in its table.
      if (key == QLatin1String("<ce>")) {
        QTest::keyClick(to, Qt::Key_Return, Qt::ControlModifier);
      } else if (key.startsWith(QLatin1String("<paste>"))) {
        // The prefix "<paste>" is 7 characters long, so "<paste>42" puts "42" on the clipboard.
        QApplication::clipboard()->setText(key.mid(7));
        QTest::keyClick(to, Qt::Key_V, Qt::ControlModifier);
      } else if (key.startsWith(QLatin1Char('<'))) {
        const QHash<QString, Qt::Key> named{{"<enter>", Qt::Key_Return}, {"<up>", Qt::Key_Up},
                                            {"<down>", Qt::Key_Down},    {"<home>", Qt::Key_Home},
                                            {"<esc>", Qt::Key_Escape},   {"<tab>", Qt::Key_Tab}};
        // value() gives a zero key for a name that is not in the table, not an error, so a new key
        // name in the data needs an entry above.
        QTest::keyClick(to, named.value(key));
      } else {
        QTest::keyClicks(to, key);
      }
    }
    QCOMPARE(edit->MultiLine(), multi);
    QCOMPARE(g.grid.EditorMode(), open);
    QCOMPARE(g.grid.Row(), row);
    // An open editor may already belong to another cell, as after Tab. Its text is used only while
    // column 2 is still current; otherwise the cell itself is read.
    QCOMPARE(open && g.grid.Col() == 2 ? edit->text() : g.grid.Store().Text(2, 2), result);
    if (multi) {
      // The control shows the same text and wraps only a wrapping cell.
      QCOMPARE(edit->LinesControl()->toPlainText(), edit_filter::To_Control_Lines(edit->text()));
      QCOMPARE(edit->LinesControl()->lineWrapMode(), wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }
  }

  void multi_line_selection_counts_breaks_as_two() {
    Edit_Grid g;
    g.grid.Store().Set_Text(1, 1, QStringLiteral("ab\r\ncd"));
    TZadInplaceEdit* edit = g.Open(1, 1);
    QVERIFY(edit && edit->MultiLine());
    // The editor counts "ab\r\ncd" as 6 positions, while its text control holds a single "\n" and
    // has 5. The positions have to be converted on the way in and out.
    QCOMPARE(edit->cursorPosition(), 6);
    // Start 1 and length 4 cover "b", both characters of the break, and "c".
    edit->setSelection(1, 4);
    QCOMPARE(edit->selectedText(), QStringLiteral("b\r\nc"));
    QCOMPARE(edit->State(), (edit_filter::Edit_State{QStringLiteral("ab\r\ncd"), 1, 4}));
    edit->SetState({QStringLiteral("ab\r\ncd"), 4, 0});
    // Position 4 is just after the two-character break. In the control the break is one character,
    // so the same place is 3 there.
    QCOMPARE(edit->LinesControl()->textCursor().position(), 3);
    // A text set from outside (as the grid does) reaches the control.
    edit->setText(QStringLiteral("x\r\ny\r\nz"));
    QCOMPARE(edit->LinesControl()->toPlainText(), QStringLiteral("x\ny\nz"));
    // A password cell afterwards is a line edit again.
    g.grid.OnGetEditorType = [](TZadIrururOziz*, int ACol, int, TEditorType& AEditor) {
      if (ACol == 3) AEditor = edPassword;
    };
    // The handler is replaced after the grid was built and still counts, because the editor type
    // is asked for when the cell's editor opens.
    QVERIFY(g.Open(3, 1));
    QVERIFY(!edit->MultiLine());
    QVERIFY(edit->LinesControl()->isHidden());
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
  }

  // A long text in a tall word-wrapping cell is edited over several lines
  // inside the cell; with EDITING_SHOT set the grid is saved as a picture.
  void wrapped_cell_is_edited_inside_the_cell() {
    Edit_Grid g;
    // The narrow column forces the long sentence to wrap, and the tall row leaves room for several
    // lines, so the editor has no need to grow beyond the cell.
    g.grid.SetColWidths(1, 150);
    g.grid.SetRowHeights(1, 80);
    g.grid.Store().Set_Text(1, 1, QStringLiteral("The gateway reads every meter once in fifteen minutes"));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("next"));
    g.grid.Navigation().SetEditSelectAll(false);
    g.grid.show();
    g.grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    TZadInplaceEdit* edit = g.Open(1, 1);
    QVERIFY(edit && edit->MultiLine());
    QVERIFY(edit->LinesControl()->isVisible());
    QVERIFY(edit->hasFocus());
    // The caret is at the end because select-all is off, so the break and "ok" are added after the
    // sentence.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "ok");
    QCOMPARE(edit->text(), QStringLiteral("The gateway reads every meter once in fifteen minutes\r\nok"));
    // The first paragraph wraps over several lines within the cell's width.
    const QTextBlock first = edit->LinesControl()->document()->firstBlock();
    // The paragraph holds no break of its own, so more than one layout line can come only from
    // wrapping at the editor's width.
    QVERIFY(first.layout()->lineCount() > 1);
    QVERIFY(edit->geometry().width() <= g.grid.PlatformCellRect(1, 1).To_QRect().width());
    if (qEnvironmentVariableIsSet("EDITING_SHOT"))
      g.grid.grab().save(qEnvironmentVariable("EDITING_SHOT") + QStringLiteral("_wrapped.png"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g.grid.Store().Text(1, 1), QStringLiteral("The gateway reads every meter once in fifteen minutes\r\nok"));
  }

  // A line break typed into a one-line cell moves the typing into the
  // multi-line control without ending the edit.
  void line_break_keeps_the_edit_going() {
    Edit_Grid g;
    g.grid.SetGridWordWrap(false);
    g.grid.Navigation().SetLineFeedOnEnter(true);
    int done = 0;
    g.grid.OnEditingDone = [&](TZadIrururOziz*) { ++done; };
    g.grid.show();
    g.grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.FocusCell(1, 2);
    // The focus is asked for anew for each key: "a" goes to the grid and opens the editor, which
    // then holds the focus for "b". A single keyClicks call with both would send them to the grid.
    for (const char* key : {"a", "b"}) QTest::keyClicks(QApplication::focusWidget(), key);
    TZadInplaceEdit* edit = g.grid.NormalEdit();
    QVERIFY(edit && g.grid.EditorMode() && !edit->MultiLine());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(edit->MultiLine());
    // The focus moves from the line edit to the control inside the same editor. That must not
    // count as leaving, or the edit would end here; the count of 0 below shows that it does not.
    QCOMPARE(QApplication::focusWidget(), edit->LinesControl());
    QVERIFY(g.grid.EditorMode());
    QCOMPARE(done, 0);
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    // The caret is after "ab" in the second line. Up keeps that column, so "x" lands after the
    // first "ab".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QCOMPARE(edit->text(), QStringLiteral("abx\r\nab"));
    // This Down goes from the first line to the second and stays in the cell. The next one starts
    // on the last line, so it ends the edit and moves to row 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(g.grid.Row(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(g.grid.Row(), 3);
    QVERIFY(!g.grid.EditorMode());
    QCOMPARE(g.grid.Store().Text(1, 2), QStringLiteral("abx\r\nab"));
    QCOMPARE(done, 1);
    // Once the editor is closed the grid needs the focus back, or further keys would not reach it.
    QCOMPARE(QApplication::focusWidget(), &g.grid);
  }

  // Clicking into a cell, typing and Enter, as a spreadsheet user would;
  // with EDITING_SHOT set the grid is saved there as a picture.
  void click_type_enter() {
    Edit_Grid g;
    g.grid.Navigation().SetAdvanceOnEnter(true);
    g.grid.show();
    g.grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    const QPoint cell = g.grid.PlatformCellRect(2, 2).To_QRect().center();
    // The click makes the cell current; the first typed digit is what opens the editor.
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(QPoint(g.grid.Col(), g.grid.Row()), QPoint(2, 2));
    // Keys go wherever the focus is, as the user's would.
    for (const char* key : {"4", "2", "5"}) QTest::keyClicks(QApplication::focusWidget(), key);
    QVERIFY(g.grid.EditorMode());
    // The editor holds the focus (through its multi-line text control in a
    // word-wrapping cell).
    QVERIFY(g.grid.NormalEdit()->hasFocus());
    if (qEnvironmentVariableIsSet("EDITING_SHOT"))
      g.grid.grab().save(qEnvironmentVariable("EDITING_SHOT") + QStringLiteral("_typing.png"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g.grid.Store().Text(2, 2), QStringLiteral("425"));
    // The Enter advance goes on to the right (the default direction).
    QCOMPARE(QPoint(g.grid.Col(), g.grid.Row()), QPoint(3, 2));
    if (qEnvironmentVariableIsSet("EDITING_SHOT"))
      g.grid.grab().save(qEnvironmentVariable("EDITING_SHOT") + QStringLiteral("_after.png"));
  }

  // A paste tool types a line break as X11's Linefeed key (key 0x0A, text
  // "\n"), which Qt's own editors drop: the cell stayed open and the keys
  // after it ran on into it. It does what Return does, in both editor modes,
  // in the open editor and on the grid, with the advance off and on.
  void line_feed_key_does_what_return_does_data() {
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("advance");
    QTest::newRow("line edit") << false << false;
    QTest::newRow("multi-line") << true << false;
    QTest::newRow("line edit, advance on") << false << true;
    QTest::newRow("multi-line, advance on") << true << true;
  }
  void line_feed_key_does_what_return_does() {
    QFETCH(bool, wrap);
    QFETCH(bool, advance);
    // What one run leaves behind: the texts of the typed row, the current cell, and whether an
    // editor is still open.
    struct Outcome {
      QStringList row;
      QPoint cell;
      bool editing;
      bool operator==(const Outcome&) const = default;
    };
    // Types the same keys into a fresh grid for each kind of line end, so that neither run sees
    // what the other left.
    const auto typed = [&](bool line_feed) {
      Edit_Grid g;
      g.grid.SetGridWordWrap(wrap);
      g.grid.Navigation().SetAdvanceOnEnter(advance);
      g.grid.show();
      g.grid.activateWindow();
      if (!QTest::qWaitForWindowActive(&g.grid)) qWarning("the grid did not become active");
      g.grid.FocusCell(1, 2);
      const auto end_of_line = [line_feed] {
        QWidget* to = QApplication::focusWidget();
        if (!line_feed) return QTest::keyClick(to, Qt::Key_Return);
        // QTest offers no click for this key, so the press and the release are built by hand with
        // the text "\n".
        QKeyEvent press(QEvent::KeyPress, 0x0A, Qt::NoModifier, QStringLiteral("\n"));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, 0x0A, Qt::NoModifier, QStringLiteral("\n"));
        // The press may close the editor or move it, so the release goes to whatever has the focus
        // afterwards and not to the earlier target.
        QApplication::sendEvent(QApplication::focusWidget(), &release);
      };
      // The doubled line end covers an Enter with nothing typed since the last one, besides those
      // that follow typed digits.
      for (const char* keys : {"183", "\n", "45", "\n", "\n", "6", "\n"}) {
        if (keys[0] == '\n')
          end_of_line();
        else
          // Each key goes wherever the focus is by then, as the user's would.
          for (const char* key = keys; *key; ++key) QTest::keyClick(QApplication::focusWidget(), *key);
      }
      Outcome outcome{{}, QPoint(g.grid.Col(), g.grid.Row()), g.grid.EditorMode()};
      // Starts at 1, because column 0 is the fixed column and takes no typing.
      for (int c = 1; c < g.grid.ColCount(); ++c) outcome.row << g.grid.Store().Text(c, 2);
      return outcome;
    };
    const Outcome by_return = typed(false);
    // Return itself ends the edit: the numbers never run on into one cell.
    QVERIFY(!by_return.row.contains(QStringLiteral("183456")));
    // The line feed run is measured against the Return run, not against fixed values, so the test
    // holds for both advance settings. The three parts are compared one by one, so a failure names
    // the part that differs.
    const Outcome by_line_feed = typed(true);
    QCOMPARE(by_line_feed.row, by_return.row);
    QCOMPARE(by_line_feed.cell, by_return.cell);
    QCOMPARE(by_line_feed.editing, by_return.editing);
  }

  // Enter typed in the open editor reaches the grid's key-press event once,
  // after the text is in the cell, in both editor modes and with the advance
  // off or on; a handler that moves the current cell is obeyed.
  void enter_in_the_editor_reaches_the_key_press_event_data() {
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("advance");
    // The expected cell is the one the handler moves to. It is the same with the advance on, so an
    // advance that still ran after the handler would show.
    QTest::addColumn<QPoint>("after");
    QTest::newRow("line edit") << false << false << QPoint(4, 3);
    QTest::newRow("multi-line") << true << false << QPoint(4, 3);
    QTest::newRow("line edit, advance on") << false << true << QPoint(4, 3);
  }
  void enter_in_the_editor_reaches_the_key_press_event() {
    QFETCH(bool, wrap);
    QFETCH(bool, advance);
    QFETCH(QPoint, after);
    Edit_Grid g;
    g.grid.SetGridWordWrap(wrap);
    g.grid.Navigation().SetAdvanceOnEnter(advance);
    g.grid.Navigation().SetAdvanceAutoEdit(false);
    g.grid.show();
    g.grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    QStringList heard;
    g.grid.OnKeyPress = [&heard](TZadIrururOziz* Sender, QChar& Key) {
      // Typed digits pass through this event too; leaving them alone lets them reach the editor
      // and keeps them out of the list.
      if (Key != QChar::CarriageReturn) return;
      // The cell is read inside the event, so "17" shows that the text was stored before the call.
      // One entry in the list shows that the event came once.
      heard << Sender->GetCellEx(2, 2);
      Sender->FocusCell(4, 3);
      // Clearing the key tells the grid that the Enter is used up, so that it does nothing more
      // with it after the handler's own move.
      Key = QChar();
    };
    g.grid.FocusCell(2, 2);
    // The first key opens the editor, which takes the next.
    for (const char* key : {"1", "7"}) QTest::keyClicks(QApplication::focusWidget(), key);
    QVERIFY(g.grid.EditorMode());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(heard, QStringList{"17"});
    QVERIFY(!g.grid.EditorMode());
    QCOMPARE(g.grid.Store().Text(2, 2), QStringLiteral("17"));
    QCOMPARE(QPoint(g.grid.Col(), g.grid.Row()), after);
    // Without a handler the Enter stays the grid's own: the text is stored
    // and the editor closes where it was.
    g.grid.OnKeyPress = nullptr;
    g.grid.Navigation().SetAdvanceOnEnter(false);
    g.grid.FocusCell(3, 3);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g.grid.Store().Text(3, 3), QStringLiteral("5"));
    QCOMPARE(QPoint(g.grid.Col(), g.grid.Row()), QPoint(3, 3));
  }

  // SizeWhileTyping: the column widens with the typed text, the wrapping
  // row grows, each only when asked for.
  void size_while_typing_data() {
    QTest::addColumn<bool>("width");
    QTest::addColumn<bool>("height");
    QTest::newRow("width") << true << false;
    QTest::newRow("height") << false << true;
    QTest::newRow("neither") << false << false;
  }
  void size_while_typing() {
    QFETCH(bool, width);
    QFETCH(bool, height);
    Edit_Grid g;
    // A row grows with the text only where the text wraps, so wrap goes along with the height
    // case. In the other two cases the text stays on one line.
    g.grid.SetGridWordWrap(height);
    g.grid.SizeWhileTyping().SetWidth(width);
    g.grid.SizeWhileTyping().SetHeight(height);
    QList<int> row_sized;
    g.grid.OnEndRowSize = [&](TZadIrururOziz*, int r) { row_sized << r; };
    g.grid.show();
    g.grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    // Taken after the window is shown and before the first key, so a difference later comes from
    // the typing alone.
    const int col_width = g.grid.ColWidths(1), row_height = g.grid.RowHeights(2);
    g.grid.FocusCell(1, 2);
    // One key at a time: the first opens the editor, which takes the rest.
    for (QChar ch : QStringLiteral("a long text typed into the cell"))
      QTest::keyClicks(QApplication::focusWidget(), ch);
    QVERIFY(g.grid.EditorMode());
    // The editor is still open at this point: the cell already holds the typed text without a
    // Return.
    QCOMPARE(g.grid.Store().Text(1, 2), QStringLiteral("a long text typed into the cell"));
    // The comparison is itself compared with the setting, so a column that grows unasked fails
    // just like one that does not grow when asked.
    QCOMPARE(g.grid.ColWidths(1) > col_width, width);
    QCOMPARE(g.grid.RowHeights(2) > row_height, height);
    QCOMPARE(!row_sized.isEmpty(), height);
    // last() needs a non-empty list. The check above guarantees it, since a failed QCOMPARE leaves
    // the test.
    if (height) QCOMPARE(row_sized.last(), 2);
  }

  // Ctrl+Enter in a multi-line cell makes room for the line it starts.
  void ctrl_enter_fits_the_row_to_one_more_line() {
    Edit_Grid g;
    g.grid.SetGridWordWrap(false);
    // Word wrap is off, so this setting is what allows several lines in the cell.
    g.grid.PaintLook().Multilinecells = true;
    g.grid.Navigation().SetAllowCtrlEnter(true);
    g.grid.SizeWhileTyping().SetHeight(true);
    QList<int> row_sized;
    g.grid.OnEndRowSize = [&](TZadIrururOziz*, int r) { row_sized << r; };
    g.grid.show();
    g.grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    const int one_line = g.grid.RowHeights(3);
    g.grid.FocusCell(1, 3);
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(g.grid.EditorMode());
    // One entry means that the Ctrl+Enter sized the row and the "x" before it did not, as it still
    // fitted on the line.
    QCOMPARE(row_sized, QList<int>{3});
    QVERIFY(g.grid.RowHeights(3) > one_line);
    const int two_lines = g.grid.RowHeights(3);
    QTest::keyClicks(QApplication::focusWidget(), "y");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    // The second break is measured against the height after the first, so a row that grew just
    // once would fail.
    QVERIFY(g.grid.RowHeights(3) > two_lines);
  }

  // A row grown under the editor that pushes rows out of view opens the
  // editor again, the caret after the text.
  void grown_row_shows_the_editor_again() {
    Edit_Grid g;
    g.grid.SizeWhileTyping().SetHeight(true);
    // Sized from the default row height so that all six rows fit at first; the check after showing
    // the grid confirms it. Without that, growing a row might push nothing out of view and the
    // test would prove nothing.
    g.grid.resize(500, 6 * g.grid.DefaultRowHeight() + 40);
    g.grid.show();
    g.grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    QCOMPARE(g.grid.VisibleRowCount() + g.grid.FixedRows(), g.grid.RowCount());
    TZadInplaceEdit* edit = g.Open(1, 4);
    QVERIFY(edit);
    g.grid.SetCellEx(1, 4, QStringLiteral("one\r\ntwo\r\nthree\r\nfour\r\nfive"));
    // The cell and the editor get the same text, so storing the editor's text while it is shown
    // again cannot bring back the earlier one.
    edit->setText(g.grid.GetCellEx(1, 4));
    // The caret goes to the start on purpose: finding it after the text at the end shows that the
    // editor was opened again and not just left standing.
    edit->setCursorPosition(0);
    g.grid.FitRowHeight(4, false, 0);
    QVERIFY(g.grid.VisibleRowCount() + g.grid.FixedRows() < g.grid.RowCount());
    QVERIFY(g.grid.EditorMode());
    QCOMPARE(edit->cursorPosition(), int(edit->text().size()));
  }
};

QTEST_MAIN(GridEditingTest)
#include "grid_editing_test.moc"
