// The grid entered and left as a whole (its editor counts as inside), the
// editor opened on focus with AlwaysEdit, clicks remembering the cell, the
// header editor's change event, the gesture cursors and the active style's
// colours.
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/grid_trans_edit.h"
#include "grid/focus/active_style.h"
#include "grid/focus/grid_cursors.h"
#include "support/hung_limit.h"

namespace {

// Adds a count to each focus hook and still runs the base version, so the grid's own work on
// entering and leaving stays under test. Without the base calls the old cell and the editor checks
// below would test nothing.
class Counting_Grid : public TZadIrururOziz {
 public:
  using TZadIrururOziz::TZadIrururOziz;
  int enters = 0, exits = 0;
  void DoEnter() override {
    ++enters;
    TZadIrururOziz::DoEnter();
  }
  void DoExit() override {
    ++exits;
    TZadIrururOziz::DoExit();
  }
};

// A window holding a line edit above a grid.
struct Focus_Window {
  QWidget window;
  // Both pointers are children of the window, which deletes them when the struct goes.
  QLineEdit* other;
  Counting_Grid* grid;
  // Leaves the focus on the line edit, so a later setFocus() on the grid is a real entry and the
  // counters can be compared with exact numbers.
  Focus_Window() {
    auto* layout = new QVBoxLayout(&window);
    other = new QLineEdit(&window);
    grid = new Counting_Grid(&window);
    layout->addWidget(other);
    layout->addWidget(grid);
    grid->SetColCount(4);
    grid->SetRowCount(5);
    grid->SetOptions(grid->Options() | goEditing);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(other->hasFocus(), test_limits::kHung_Ms);
  }
};

qint64 Cursor_Key(const QCursor& cursor) { return cursor.pixmap().cacheKey(); }

// Pixels are compared because two pixmaps built separately have different cache keys even when
// they look alike. A cursor of a standard shape has no pixmap and gives a null image, which
// differs from the image of a bitmap cursor.
QImage Cursor_Image(const QCursor& cursor) { return cursor.pixmap().toImage(); }

}  // namespace

class GridFocusHooksTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void entering_and_leaving_count_the_editor_inside() {
    Focus_Window w;
    w.grid->FocusCell(2, 3);
    w.grid->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(w.grid->enters, 1, test_limits::kHung_Ms);
    // QPoint only pairs column and row here, so that one comparison covers both.
    QCOMPARE(QPoint(w.grid->OldCol(), w.grid->OldRow()), QPoint(2, 3));
    // The in-place editor is part of the grid.
    QTest::keyClick(w.grid, Qt::Key_F2);
    QVERIFY(w.grid->EditorMode());
    QTRY_VERIFY_WITH_TIMEOUT(w.grid->InplaceEditor()->hasFocus(), test_limits::kHung_Ms);
    // The focus has moved from the grid to its child editor, and that must not count as leaving.
    // Only the move to the line edit below brings the count to 1.
    QCOMPARE(w.grid->exits, 0);
    w.other->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(w.grid->exits, 1, test_limits::kHung_Ms);
    QCOMPARE(w.grid->enters, 1);
    // Blocked, entering does nothing of its own.
    w.grid->SetBlockFocus(true);
    w.grid->FocusCell(1, 1);
    w.grid->setFocus();
    // The hook itself is still called while blocked, so the count reaches 2. What is left out is
    // remembering the cell: the focused cell is now 1,1 but the old one stays 2,3.
    QTRY_COMPARE_WITH_TIMEOUT(w.grid->enters, 2, test_limits::kHung_Ms);
    QCOMPARE(QPoint(w.grid->OldCol(), w.grid->OldRow()), QPoint(2, 3));
  }

  void always_edit_opens_the_editor_on_focus() {
    Focus_Window w;
    w.grid->Navigation().SetAlwaysEdit(true);
    w.grid->FocusCell(1, 2);
    // Moving to a cell is not enough; the editor waits for the grid to get the focus.
    QVERIFY(!w.grid->EditorMode());
    w.grid->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(w.grid->EditorMode(), test_limits::kHung_Ms);
    // Not on a cell that may not be edited.
    w.other->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(w.other->hasFocus(), test_limits::kHung_Ms);
    // An editor still open from the first entry would spoil the last check, which is about the
    // second entry alone.
    w.grid->HideInplaceEdit();
    w.grid->OnCanEditCell = [](TZadIrururOziz*, int, int, bool& CanEdit) { CanEdit = false; };
    w.grid->setFocus();
    // The focus has to arrive before the editor is checked, or the check would pass merely because
    // nothing had happened yet.
    QTRY_VERIFY_WITH_TIMEOUT(w.grid->hasFocus(), test_limits::kHung_Ms);
    QVERIFY(!w.grid->EditorMode());
  }

  void click_remembers_the_current_cell() {
    TZadIrururOziz grid;
    grid.Store().Set_Text(2, 1, QStringLiteral("text"));
    int clicks = 0;
    grid.OnClick = [&](TZadIrururOziz*) { ++clicks; };
    grid.FocusCell(2, 1);
    // Called directly on a grid that is not shown. It stores the cell and its text as old values,
    // but a click is not an entry, so Entered() stays false.
    grid.Click();
    QCOMPARE(clicks, 1);
    QCOMPARE(QPoint(grid.OldCol(), grid.OldRow()), QPoint(2, 1));
    QCOMPARE(grid.OldCellText(), QStringLiteral("text"));
    QVERIFY(!grid.Entered());
  }

  void header_editor_reports_its_changes() {
    TZadIrururOziz grid;
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QStringList seen;
    grid.OnEditChange = [&](TZadIrururOziz*, int ACol, int ARow, const QString& Value) {
      seen << QStringLiteral("%1,%2:%3").arg(ACol).arg(ARow).arg(Value);
    };
    grid.EditFixedCell(2, 0);
    QTest::keyClicks(grid.FixedEdit(), "ab");
    // One event comes for each key, carrying the whole text so far and not just the new letter.
    QCOMPARE(seen, QStringList({QStringLiteral("2,0:a"), QStringLiteral("2,0:ab")}));
  }

  void gesture_cursors_follow_the_mode() {
    TZadIrururOziz grid;
    QWidget* view = grid.viewport();
    // If these two images were alike, the table below could not tell the column mode from the row
    // mode.
    QVERIFY(Cursor_Image(GridResourceCursor(8010)) != Cursor_Image(GridResourceCursor(8011)));
    QCOMPARE(GridResourceCursor(9999).shape(), Qt::ArrowCursor);
    // Two modes share the id 8012, so the table pairs modes with ids instead of expecting one
    // cursor for each.
    const struct {
      TZadIrururOziz::TMouseSelectMode mode;
      int id;
    } table[] = {{TZadIrururOziz::msColumn, 8011},
                 {TZadIrururOziz::msRow, 8010},
                 {TZadIrururOziz::msAll, 8012},
                 {TZadIrururOziz::msResize, 8012}};
    for (const auto& row : table) {
      grid.SetMouseSelectMode(row.mode);
      QCOMPARE(view->cursor().shape(), Qt::BitmapCursor);
      QCOMPARE(Cursor_Image(view->cursor()), Cursor_Image(GridResourceCursor(row.id)));
    }
    grid.SetMouseSelectMode(TZadIrururOziz::msNormal);
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    grid.SetCellSelectorMode(true);
    QCOMPARE(Cursor_Image(view->cursor()), Cursor_Image(GridResourceCursor(8014)));
    // The mode wins over what the grid's own mouse handling sets.
    view->setCursor(Qt::ArrowCursor);
    QCOMPARE(Cursor_Image(view->cursor()), Cursor_Image(GridResourceCursor(8014)));
    // Switched off first, because this mode's cursor wins over others set on the viewport.
    grid.SetCellSelectorMode(false);
    // A cursor of the application's for a cell.
    grid.OnGetCellCursor = [](TZadIrururOziz*, int, int, QCursor& ACursor) { ACursor = Qt::CrossCursor; };
    // Five pixels past the first column and the first row, so the point falls in a cell beyond
    // both.
    grid.UpdateCellCursor(QPoint(grid.ColWidths(0) + 5, grid.RowHeights(0) + 5));
    QCOMPARE(view->cursor().shape(), Qt::CrossCursor);
    (void)Cursor_Key;
  }

  void active_style_colours_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("styled");
    QTest::newRow("off") << false << "Carbon" << false;
    // Being enabled is not enough: this name leaves the grid unstyled too.
    QTest::newRow("windows") << true << "Windows" << false;
    QTest::newRow("another style") << true << "Carbon" << true;
  }
  void active_style_colours() {
    QFETCH(bool, enabled);
    QFETCH(QString, name);
    QFETCH(bool, styled);
    TActiveStyle& style = ActiveApplicationStyle();
    // The style is shared by the whole application, so a copy is kept to put back.
    const TActiveStyle kept = style;
    style.Enabled = enabled;
    style.Name = name;
    // As the checks below show, the three values are the face, the line and the font colour.
    // clNone marks a colour the style does not give.
    style.NormalCell = {0x202020, 0x404040, 0xE0E0E0};
    style.FixedCell = {0x303030, 0x505050, clNone};
    style.SelectedCell = {clNone, clNone, 0x00FFFF};
    TZadIrururOziz grid;
    const TColor fixed_font = grid.FixedFontColor();
    const TColor colour = grid.Color();
    // Put back before the first check, since a failing check returns at once and would leave the
    // changed style to later tests. The grid took its colours when it was built, so they can still
    // be checked afterwards.
    style = kept;
    QCOMPARE(grid.Styled(), styled);
    if (styled) {
      QCOMPARE(grid.Color(), TColor(0x202020));
      QCOMPARE(grid.GridLineColor(), TColor(0x404040));
      QCOMPARE(grid.GridFixedLineColor(), TColor(0x505050));
      QCOMPARE(grid.FontColor(), TColor(0xE0E0E0));
      QCOMPARE(grid.SelectionTextColor(), TColor(0x00FFFF));
      QVERIFY(!(grid.Options() & (goFixedVertLine | goFixedHorzLine)));
    } else {
      QVERIFY(colour != TColor(0x202020));
      QVERIFY(grid.Options() & goFixedVertLine);
    }
    // A colour the style does not give leaves the grid's.
    QCOMPARE(grid.FixedFontColor(), fixed_font);
    // Applied again with the style off, the styled flag goes.
    grid.ApplyActiveStyleColors();
    QVERIFY(!grid.Styled());
  }
};

QTEST_MAIN(GridFocusHooksTest)
#include "grid_focus_hooks_test.moc"
