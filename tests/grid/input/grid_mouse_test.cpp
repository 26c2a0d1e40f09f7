// Mouse clicks on the string grid and the column grid, sent as real mouse
// events to the grid's viewport.
#include <QMenu>
#include <QtTest>

#include "grid/columns/zad_column_grid.h"
#include "grid/core/zad_irurur_oziz.h"
#include "support/hung_limit.h"

namespace {

// Records the header clicks that passed the sort decision.
class Sorting_Grid : public TZadIrururOziz {
 public:
  using TZadIrururOziz::TZadIrururOziz;
  QList<int> sorted;
  // The override stores the column and does not call the base class, so rows stay where they are
  // and a test sees the decision to sort, not a sort.
  void DoHeaderSort(int ACol) override { sorted << ACol; }
};

// Counts the clipboard services the selection resizer uses.
class Clipboard_Grid : public TZadIrururOziz {
 public:
  using TZadIrururOziz::TZadIrururOziz;
  // Both overrides replace the base services without calling them, so these counters are the only
  // trace a copy or paste leaves in a test.
  int copies = 0, pastes = 0;
  void CopySelectionToClipboard() override { ++copies; }
  void PasteSelectionFromClipboard() override { ++pastes; }
};

// Records the cells its cell selector was given.
class Selector_Grid : public TZadIrururOziz {
 public:
  using TZadIrururOziz::TZadIrururOziz;
  QList<QPoint> picked;
  // Cells are kept as QPoint(column, row) here and in the tests below, so x is the column and y
  // the row.
  void CellSelectorClick(int ACol, int ARow) override { picked << QPoint(ACol, ARow); }
};

// Turns a cell into a viewport point: the top left corner of its rectangle plus dx and dy. The
// rectangle is read at the call, so a point kept across a change of widths or heights may no
// longer lie in the same cell. Columns count as they show: once column 1 is hidden, column 2 here
// is the real column 3.
QPoint At(TZadIrururOziz& grid, int c, int r, int dx = 5, int dy = 5) {
  const TRect rect = grid.CellRect(c, r);
  return QPoint(rect.Left + dx, rect.Top + dy);
}

// Press and release land on the same point with the same modifiers, and no mouse move is sent. A
// test that depends on hovering or dragging has to send its own moves.
void Click(TZadIrururOziz& grid, QPoint p, Qt::KeyboardModifiers mods = {}) {
  QTest::mousePress(grid.viewport(), Qt::LeftButton, mods, p);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, mods, p);
}

// What a user's double click delivers: press, release, double click, release.
void Double_Click(TZadIrururOziz& grid, QPoint p) {
  // The complete first click reaches the grid before the double click does, so whatever a single
  // click does, such as moving the current cell, has already happened by then.
  Click(grid, p);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, p);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, p);
}

void Show(QWidget& grid) {
  grid.resize(640, 300);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  grid.grab();  // paints once: cell buttons remember where they were drawn
}

// Gives the usual grid of 5 columns by 6 rows with editing on, then shows and paints it. It sets
// the row count and the editing option itself, so a test that wants other values must set them
// after this call. A test whose cell button must be there for the first paint builds its grid by
// hand instead.
void Setup(TZadIrururOziz& grid) {
  grid.SetColCount(5);
  grid.SetRowCount(6);
  grid.SetOptions(grid.Options() | goEditing);
  Show(grid);
}

}  // namespace

// Each test builds its own grid on the stack, so no state passes from one to the next. Mouse
// events are delivered before the QTest call returns, which lets the checks follow directly. A
// slot ending in _data fills the table for the slot of the same name without the suffix, so rename
// the two together. Mind the handler arguments: OnClickCell, OnDblClickCell and OnRightClickCell
// pass the row first, while OnButtonClick and the check box events pass the column first.
class GridMouseTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // In cell-selector mode a click hands its cell to the selector and leaves
  // the current cell where it was; out of it a click only moves the cell.
  void cell_selector_mode_hands_the_clicked_cell_on() {
    Selector_Grid grid;
    Setup(grid);
    // Starts from a known cell that differs from the clicked one, so that "did not move" can be
    // told from "moved".
    grid.FocusCell(1, 1);
    grid.SetCellSelectorMode(true);
    Click(grid, At(grid, 3, 4));
    QCOMPARE(grid.picked, (QList<QPoint>{QPoint(3, 4)}));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(1, 1));
    grid.SetCellSelectorMode(false);
    Click(grid, At(grid, 2, 3));
    // Still one entry, the one from the first click: with the mode off the selector is not called
    // again.
    QCOMPARE(grid.picked.size(), 1);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 3));
  }

  void rating_click_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("expected");
    // This row and the next stand on either side of the edge where the fifth half mark begins. One
    // pixel changes the result from 2.00 to 2.50, so a shift in the hit test shows at once.
    QTest::newRow("45 px: five half marks") << 45 << true << "2.50";
    QTest::newRow("44 px: four half marks") << 44 << true << "2.00";
    QTest::newRow("first pixels: nothing") << 3 << true << "0.00";
    // 200 px still lies inside the column, which rating_click widens to 250, so this checks the
    // cap at the scale of 5 and not a click that missed the cell.
    QTest::newRow("past the last mark: the scale") << 200 << true << "5.00";
    QTest::newRow("not editable: unchanged") << 45 << false << "";
  }

  void rating_click() {
    QFETCH(int, offset);
    QFETCH(bool, editing);
    QFETCH(QString, expected);
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetColWidths(2, 250);
    // Has to follow Setup, which switches editing on.
    if (!editing) grid.SetOptions(grid.Options() & ~goEditing);
    TCellGraphic* rating = grid.CreateCellGraphic(2, 2);
    rating->CellType = ctRating;
    // For a rating cell CellAngle holds the top of the scale, here 5. The expand cells further
    // down use the same field for the height of the opened row.
    rating->CellAngle = 5;
    Click(grid, At(grid, 2, 2, offset, 5));
    QCOMPARE(grid.GetCellEx(2, 2), expected);
  }

  void rating_change_event_changes_or_refuses() {
    TZadIrururOziz grid;
    Setup(grid);
    TCellGraphic* rating = grid.CreateCellGraphic(2, 2);
    rating->CellType = ctRating;
    rating->CellAngle = 5;
    bool allow = false;
    // The handler sets the value to 1 on both clicks, but only the second is allowed. The refused
    // click must leave the cell empty in spite of the changed value, and the allowed one must
    // store the handler's 1.00, not the 2.50 that 45 px would give.
    grid.OnRatingChange = [&](TZadIrururOziz*, int, int, double& value, bool& Allow) {
      Allow = allow;
      value = 1;
    };
    Click(grid, At(grid, 2, 2, 45, 5));
    QCOMPARE(grid.GetCellEx(2, 2), QString());
    allow = true;
    Click(grid, At(grid, 2, 2, 45, 5));
    QCOMPARE(grid.GetCellEx(2, 2), QString("1.00"));
  }

  void rating_after_a_hidden_column_is_reported_at_its_display_column() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.HideColumn(1);
    // With column 1 hidden, the real column 3 shows as column 2. The graphic and the cell text are
    // addressed by 3, while the click and the event use 2.
    TCellGraphic* rating = grid.CreateCellGraphic(3, 2);
    rating->CellType = ctRating;
    rating->CellAngle = 5;
    QList<int> columns;
    grid.OnRatingChange = [&](TZadIrururOziz*, int ACol, int, double&, bool&) { columns << ACol; };
    Click(grid, At(grid, 2, 2, 45, 5));
    QCOMPARE(columns, QList<int>{2});
    QCOMPARE(grid.GetCellEx(3, 2), QString("2.50"));
  }

  void cell_button_clicks_only_when_released_inside() {
    TZadIrururOziz grid;
    grid.SetColCount(5);
    grid.SetRowCount(6);
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetColWidths(2, 120);
    // The button goes in before Show, because the paint in Show is what records where it was
    // drawn, and GetButtonRect is asked for that place below.
    grid.AddButton(2, 2, 40, 16, "Go", haLeft, vaTop);
    Show(grid);
    QStringList log;
    grid.OnClickCell = [&](TZadIrururOziz*, int r, int c) { log << QString("click %1,%2").arg(c).arg(r); };
    grid.OnButtonClick = [&](TZadIrururOziz*, int c, int r) { log << QString("button %1,%2").arg(c).arg(r); };
    const TRect button = grid.GetButtonRect(2, 2);
    QVERIFY(!button.Is_Empty());
    const QPoint inside(button.Left + 5, button.Top + 5);
    // Taken before the press, so the check after it does not depend on which cell a new grid
    // starts on.
    const int col = grid.Col(), row = grid.Row();

    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, inside);
    // The cell click is reported on the press already; the button click has to wait for the
    // release.
    QCOMPARE(log, QStringList{"click 2,2"});
    QCOMPARE(grid.PushedCellButton(), QPoint(2, 2));
    // The press works the button, it does not select the cell.
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(col, row));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, inside);
    QCOMPARE(log, (QStringList{"click 2,2", "button 2,2"}));
    // (-1, -1) means that no cell button is held down.
    QCOMPARE(grid.PushedCellButton(), QPoint(-1, -1));

    // Moved off the button before the release: no click.
    log.clear();
    // The button is 40 px wide at the left of a 120 px column, so 30 px past its right edge is
    // still the same cell. What decides is leaving the button, not leaving the cell.
    const QPoint outside(button.Right + 30, button.Top + 5);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, inside);
    QTest::mouseMove(grid.viewport(), outside);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, outside);
    QCOMPARE(log, QStringList{"click 2,2"});
    QCOMPARE(grid.PushedCellButton(), QPoint(-1, -1));
  }

  void header_double_click_on_border_auto_sizes_without_sorting() {
    Sorting_Grid grid;
    Setup(grid);
    grid.SetOptions(grid.Options() | goColSizing);
    // Sorting must be possible here, or the empty list below would prove nothing: with Show off a
    // header click does not sort, as the "sort glyphs off" row further down checks.
    grid.SortSettings().Show = true;
    grid.SetColWidths(2, 30);
    grid.SetCellEx(2, 3, "a much longer text than thirty pixels");
    QList<int> ended;
    grid.OnEndColumnSize = [&](TZadIrururOziz*, int c) { ended << c; };
    const TRect header = grid.CellRect(2, 0);
    // One pixel inside the right border is where the column is sized. Double_Click sends a plain
    // click there first, so the empty sort list covers that click as well as the double click.
    Double_Click(grid, QPoint(header.Right - 1, header.Top + 5));
    // The fitted width depends on the font, so only a lower bound well above the starting 30 px is
    // checked, and the actual width is printed on failure.
    QVERIFY2(grid.ColWidths(2) > 100, qPrintable(QString::number(grid.ColWidths(2))));
    QCOMPARE(ended, QList<int>{2});
    QVERIFY(grid.sorted.isEmpty());
    // The double click state must be cleared once the last release is done, so that the next click
    // counts as a plain one.
    QVERIFY(!grid.DblClk());
    // The next plain click on the header sorts.
    Click(grid, At(grid, 2, 0, grid.ColWidths(2) / 2, 5));
    QCOMPARE(grid.sorted, QList<int>{2});
  }

  void header_double_click_refused_by_column_size() {
    Sorting_Grid grid;
    Setup(grid);
    grid.SetOptions(grid.Options() | goColSizing);
    grid.SetColWidths(2, 30);
    grid.SetCellEx(2, 3, "a much longer text than thirty pixels");
    // The same text and starting width as in the test before, where the column grows past 100 px.
    // Here the handler's refusal must keep it at exactly 30.
    grid.OnColumnSize = [](TZadIrururOziz*, int, bool& allow) { allow = false; };
    const TRect header = grid.CellRect(2, 0);
    Double_Click(grid, QPoint(header.Right - 1, header.Top + 5));
    QCOMPARE(grid.ColWidths(2), 30);
  }

  void header_sort_decision_data() {
    // The number selects the set-up in header_sort_decision, where each row needs its matching
    // branch. Rows 0 and 9 expect a sort, the others a refusal.
    QTest::addColumn<int>("case_");
    QTest::addColumn<bool>("sorts");
    QTest::newRow("middle of the header") << 0 << true;
    QTest::newRow("3 px from the right border with column sizing") << 1 << false;
    QTest::newRow("OnCanSort refuses") << 2 << false;
    QTest::newRow("ignored column") << 3 << false;
    QTest::newRow("two rows only") << 4 << false;
    QTest::newRow("sort glyphs off") << 5 << false;
    QTest::newRow("press on a data row, release on the header") << 6 << false;
    QTest::newRow("column filter button") << 7 << false;
    QTest::newRow("header drop-down arrow") << 8 << false;
    QTest::newRow("header drop-down arrow not shown for the column") << 9 << true;
  }

  void header_sort_decision() {
    QFETCH(int, case_);
    QFETCH(bool, sorts);
    Sorting_Grid grid;
    Setup(grid);
    grid.SortSettings().Show = case_ != 5;
    if (case_ == 1) grid.SetOptions(grid.Options() | goColSizing);
    if (case_ == 2) grid.OnCanSort = [](TZadIrururOziz*, int, bool& sort) { sort = false; };
    if (case_ == 3) grid.IgnoreColumns().Add(2);
    // Leaves the header and a single data row, so there is nothing to put in order.
    if (case_ == 4) grid.SetRowCount(2);
    if (case_ == 7) grid.OnGetColumnFilter = [](TZadIrururOziz*, int, QStringList& f) { f << "x"; };
    if (case_ == 8 || case_ == 9) grid.ControlLook().SetFixedDropDownButton(true);
    if (case_ == 9) grid.OnCanShowFixedDropDown = [](TZadIrururOziz*, int, bool& show) { show = false; };
    const TRect header = grid.CellRect(2, 0);
    QPoint at(header.Left + header.Width() / 2, header.Top + 5);
    if (case_ == 1) at.setX(header.Right - 3);
    // Cases 7 to 9 click the same spot, 8 px from the right border, where the filter button or the
    // arrow sits. Case 9 hides the arrow for the column, so that spot is ordinary header again and
    // sorts.
    if (case_ >= 7) at.setX(header.Right - 8);
    // The release is on the header but the press was not, so this shows that the release alone
    // does not start a sort.
    if (case_ == 6) {
      QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, At(grid, 2, 2));
      QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
    } else {
      Click(grid, at);
    }
    // Comparing the whole list also catches a click that sorts twice.
    QCOMPARE(grid.sorted, sorts ? QList<int>{2} : QList<int>{});
  }

  // The arrow of a hovered header opens its menu under the cell; the
  // application may hand another menu and hears the column.
  void header_drop_down_arrow_opens_its_menu() {
    Sorting_Grid grid;
    Setup(grid);
    // The arrow belongs to the hovered header, so hovering of fixed cells has to be on, and the
    // mouse has to be moved there before the click.
    grid.PaintLook().HoverFixedCells = hfAll;
    grid.ControlLook().SetFixedDropDownButton(true);
    QMenu menu;
    QAction* pick = menu.addAction("Pick");
    QMenu other;
    other.addAction("Other");
    QList<QPoint> asked;
    grid.OnFixedDropDownClick = [&](TZadIrururOziz*, int ACol, int ARow, QMenu*& AMenu, bool& keep) {
      asked << QPoint(ACol, ARow);
      QCOMPARE(AMenu, &menu);
      // The menu comes in by reference, so the handler can put another in its place. It does so
      // for column 3 only, which the second half of the test uses.
      if (ACol == 3) AMenu = &other;
      keep = false;
    };
    grid.SetFixedDropDownMenu(&menu);
    QString picked;
    // The grid leaves the column in the menu's "Tag" property. It is read when the action fires,
    // which is how an application with one menu for several columns can tell them apart.
    QObject::connect(pick, &QAction::triggered, [&] { picked = menu.property("Tag").toString(); });
    const TRect header = grid.CellRect(2, 0);
    const QPoint arrow(header.Right - 8, header.Top + 5);
    QTest::mouseMove(grid.viewport(), arrow);
    QCOMPARE(grid.HoverFixedCell(), QPoint(2, 0));
    Click(grid, arrow);
    QCOMPARE(asked, QList<QPoint>{QPoint(2, 0)});
    // Click has already returned while the menu is still open, so opening it does not block the
    // mouse handler.
    QVERIFY(menu.isVisible());
    QCOMPARE(grid.OpenFixedDropDownMenu(), &menu);
    QVERIFY(grid.NoMouseLeave());
    QVERIFY(grid.sorted.isEmpty());
    // The menu hangs from the bottom of the header, 16 px left of its right border. Menu positions
    // are global, hence the mapping from the viewport.
    const QPoint below = grid.viewport()->mapToGlobal(QPoint(header.Right - 16, header.Bottom));
    QCOMPARE(menu.pos(), below);
    pick->trigger();
    // Triggering an action from code does not close its menu, so it is hidden by hand. The grid
    // may learn of the closing only once events are processed, so the next check waits instead of
    // looking at once.
    menu.hide();
    QTRY_VERIFY_WITH_TIMEOUT(!grid.OpenFixedDropDownMenu(), test_limits::kHung_Ms);
    QCOMPARE(picked, QString("2"));
    QVERIFY(!grid.NoMouseLeave());
    QVERIFY(!grid.FixedDropDownPressed());

    const TRect next = grid.CellRect(3, 0);
    QTest::mouseMove(grid.viewport(), QPoint(next.Right - 8, next.Top + 5));
    Click(grid, QPoint(next.Right - 8, next.Top + 5));
    QVERIFY(other.isVisible());
    QVERIFY(!menu.isVisible());
    other.hide();
    QTRY_VERIFY_WITH_TIMEOUT(!grid.OpenFixedDropDownMenu(), test_limits::kHung_Ms);
  }

  void fixed_cells_as_buttons_click() {
    TZadIrururOziz grid;
    Setup(grid);
    QList<QPoint> clicked;
    grid.OnButtonClick = [&](TZadIrururOziz*, int ACol, int ARow) { clicked << QPoint(ACol, ARow); };
    const QPoint header = At(grid, 2, 0);
    Click(grid, header);
    // While fixed cells are not buttons, a header click raises no button event.
    QVERIFY(clicked.isEmpty());
    grid.SetFixedAsButtons(true);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, header);
    QVERIFY(grid.FixedCellPushed());
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, header);
    QVERIFY(!grid.FixedCellPushed());
    // Column 0 is fixed as well, so a row header works as a button just like a column header.
    Click(grid, At(grid, 0, 3));
    QCOMPARE(clicked, (QList<QPoint>{QPoint(2, 0), QPoint(0, 3)}));
    // A flat grid has no raised fixed cells to press.
    grid.SetFlat(true);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, header);
    QVERIFY(!grid.FixedCellPushed());
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, header);
    // Still the two clicks from before: the full press and release on the flat grid added none.
    QCOMPARE(clicked.size(), 2);
  }

  void click_on_an_open_group_selects_it_data() {
    QTest::addColumn<bool>("disjunct");
    QTest::newRow("selection rectangle") << false;
    QTest::newRow("disjunct rows") << true;
  }

  void click_on_an_open_group_selects_it() {
    QFETCH(bool, disjunct);
    TZadIrururOziz grid;
    grid.SetRowCount(8);
    Setup(grid);
    // Setup has just set the count to 6, so 8 is set again. Row 5 must exist below the group of
    // rows 2 to 4 to show that the selection stops at its end.
    grid.SetRowCount(8);
    grid.AddNode(2, 3);  // rows 2 to 4
    grid.Grouping().SetAutoSelectGroup(true);
    grid.MouseActions().SetDisjunctRowSelect(disjunct);
    Click(grid, At(grid, 2, 2));
    if (disjunct) {
      QVERIFY(grid.RowSelect(3) && grid.RowSelect(4));
      QVERIFY(!grid.RowSelect(5));
    } else {
      // The rectangle is left, top, right, bottom: columns 1 to 4 without the fixed column 0, and
      // rows 2 to 4 of the node.
      QCOMPARE(grid.Selection(), (TGridRect{1, 2, 4, 4}));
    }
    // A closed group stays unselected.
    grid.ContractNode(2);
    // Drops the rows chosen by the first click, which could otherwise pass for a selection made by
    // the second.
    grid.ClearRowSelect();
    Click(grid, At(grid, 2, 2));
    if (disjunct)
      QVERIFY(!grid.RowSelect(3));
    else
      QCOMPARE(grid.Selection(), (TGridRect{2, 2, 2, 2}));
    grid.Grouping().SetAutoSelectGroup(false);
  }

  void plain_click_event_order() {
    TZadIrururOziz grid;
    Setup(grid);
    QStringList log;
    grid.OnCanClickCell = [&](TZadIrururOziz*, int, int, bool&) { log << "CanClickCell"; };
    grid.OnMouseDown = [&](TZadIrururOziz*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { log << "MouseDown"; };
    grid.OnClickCell = [&](TZadIrururOziz*, int, int) { log << "ClickCell"; };
    grid.OnSelectionChanged = [&](TZadIrururOziz*, int l, int t, int, int) {
      log << QString("SelectionChanged %1,%2").arg(l).arg(t);
    };
    grid.OnMouseUp = [&](TZadIrururOziz*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { log << "MouseUp"; };
    Click(grid, At(grid, 3, 2));
    // The question whether the cell may be clicked comes before the application hears of the
    // press, and the new selection is reported before the release.
    QCOMPARE(log, (QStringList{"CanClickCell", "MouseDown", "ClickCell", "SelectionChanged 3,2", "MouseUp"}));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(3, 2));
    // A click that leaves the selection as it was reports no change.
    log.clear();
    Click(grid, At(grid, 3, 2));
    // Only the missing report is checked. The rest of the log is left open, since a second click
    // on the current cell may also open the editor.
    QVERIFY(!log.join(',').contains("SelectionChanged"));
  }

  // A direct-edit click asks the changing events once, and a refusal keeps
  // the cell and opens no editor.
  void direct_edit_click_asks_the_changing_events_once() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.MouseActions().SetDirectEdit(true);
    int rows = 0, cols = 0, cells = 0;
    bool allow = true;
    grid.OnRowChanging = [&](TZadIrururOziz*, int, int, bool&) { ++rows; };
    grid.OnColChanging = [&](TZadIrururOziz*, int, int, bool&) { ++cols; };
    grid.OnCellChanging = [&](TZadIrururOziz*, int, int, int, int, bool& a) {
      ++cells;
      a = allow;
    };
    // One click has to both move and open the editor here. Without direct edit the first click
    // only moves, as a later test checks.
    Click(grid, At(grid, 3, 3, 20, 5));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(3, 3));
    QVERIFY(grid.EditorMode());
    QCOMPARE(rows, 1);
    QCOMPARE(cols, 1);
    QCOMPARE(cells, 1);

    grid.HideInplaceEdit();
    allow = false;
    cells = 0;
    Click(grid, At(grid, 2, 4, 20, 5));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(3, 3));
    QVERIFY(!grid.EditorMode());
    // After a refusal only "asked at all" is required; the count of exactly one is checked for the
    // allowed click above.
    QVERIFY(cells >= 1);
  }

  void refused_click_neither_moves_nor_fires() {
    TZadIrururOziz grid;
    Setup(grid);
    int clicks = 0;
    grid.OnCanClickCell = [](TZadIrururOziz*, int, int, bool& allow) { allow = false; };
    grid.OnClickCell = [&](TZadIrururOziz*, int, int) { ++clicks; };
    // Kept from before the click, and the clicked cell is a different one, so an unwanted move
    // would show.
    const QPoint before(grid.Col(), grid.Row());
    Click(grid, At(grid, 3, 3));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), before);
    QCOMPARE(clicks, 0);
  }

  void click_on_the_current_cell_opens_the_editor_where_the_cell_allows() {
    TZadIrururOziz grid;
    Setup(grid);
    bool none = false;
    grid.OnGetEditorType = [&](TZadIrururOziz*, int, int, TEditorType& editor) {
      // With none false the handler leaves the editor type as the grid passed it in, so the same
      // handler serves both halves of the test.
      if (none) editor = edNone;
    };
    // The first click makes the cell current and the second opens its editor. The pair on (3, 3)
    // below repeats this with the editor type set to edNone, where neither the second click nor a
    // double click may open one.
    Click(grid, At(grid, 2, 2));
    QVERIFY(!grid.EditorMode());
    Click(grid, At(grid, 2, 2));
    QVERIFY(grid.EditorMode());
    grid.HideInplaceEdit();

    none = true;
    Click(grid, At(grid, 3, 3));
    Click(grid, At(grid, 3, 3));
    QVERIFY(!grid.EditorMode());
    Double_Click(grid, At(grid, 3, 3));
    QVERIFY(!grid.EditorMode());
  }

  // The drop-down question is asked by the real column, as the painter asks
  // it: a press on an always-shown drop-down after a hidden column opens
  // the editor at once.
  void drop_down_cell_after_a_hidden_column_edits_on_the_first_press() {
    TZadIrururOziz grid;
    grid.ControlLook().SetDropDownAlwaysVisible(true);
    // Answers yes for the real column 3 only. With column 1 hidden that is the cell clicked at
    // display column 2, so a question asked with 2 would get a no and the editor would stay
    // closed.
    grid.OnHasComboBox = [](TZadIrururOziz*, int ACol, int, bool& has) { has = ACol == 3; };
    Setup(grid);
    grid.HideColumn(1);
    Click(grid, At(grid, 2, 2, 20, 5));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 2));
    QVERIFY(grid.EditorMode());
  }

  void double_click_opens_the_editor_and_fires_in_order() {
    TZadIrururOziz grid;
    Setup(grid);
    QStringList log;
    grid.OnDblClick = [&](TZadIrururOziz*) { log << "DblClick"; };
    grid.OnDblClickCell = [&](TZadIrururOziz*, int r, int c) { log << QString("DblClickCell %1,%2").arg(c).arg(r); };
    Double_Click(grid, At(grid, 2, 3));
    // The event for the grid comes before the one for the cell, and each fires once although the
    // whole sequence holds two presses.
    QCOMPARE(log, (QStringList{"DblClick", "DblClickCell 2,3"}));
    QVERIFY(grid.EditorMode());
  }

  void data_check_box_column_toggles_by_click() {
    TZadColumnGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(5);
    grid.SetOptions(grid.Options() | goEditing);
    // Set before Show, so the column is painted with its boxes from the start.
    grid.Columns()[2]->SetEditor(edDataCheckBox);
    Show(grid);
    QStringList log;
    grid.OnCheckBoxClick = [&](TZadIrururOziz*, int c, int r, bool s) {
      log << QString("click %1,%2 %3").arg(c).arg(r).arg(s);
    };
    grid.OnCheckBoxMouseUp = [&](TZadIrururOziz*, int c, int r, bool s) {
      log << QString("up %1,%2 %3").arg(c).arg(r).arg(s);
    };
    grid.OnMouseDown = [&](TZadIrururOziz*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { log << "MouseDown"; };
    grid.OnClick = [&](TZadIrururOziz*) { log << "Click"; };
    QCOMPARE(grid.GetCellEx(2, 2), QString());
    Click(grid, At(grid, 2, 2));
    QCOMPARE(grid.GetCellEx(2, 2), QString("Y"));
    // The box changes and reports its new state before the application's MouseDown, and the "up"
    // event carries the same state at the end. An empty cell counts as unchecked, so the text goes
    // from empty to "Y" and then to "N".
    QCOMPARE(log, (QStringList{"click 2,2 1", "MouseDown", "Click", "up 2,2 1"}));
    log.clear();
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 2));
    Click(grid, At(grid, 2, 2));
    QCOMPARE(grid.GetCellEx(2, 2), QString("N"));
    QCOMPARE(log, (QStringList{"click 2,2 0", "MouseDown", "Click", "up 2,2 0"}));
    // A read-only column keeps its boxes as they are.
    grid.Columns()[2]->SetReadOnly(true);
    Click(grid, At(grid, 2, 2));
    QCOMPARE(grid.GetCellEx(2, 2), QString("N"));
  }

  void radio_group_click_chooses_the_item_under_the_mouse() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetColWidths(2, 200);
    // The grid hands out its own list of captions, which is filled after the call. The test does
    // not delete it.
    QStringList* items = grid.CreateRadio(2, 2, 1, 0);
    *items << "Alpha"
           << "Beta"
           << "Gamma";
    // Starts at -2, so that "not called" differs from an item index and from the -1 used for the
    // index below.
    int clicked = -2;
    grid.OnRadioClick = [&](TZadIrururOziz*, int, int, int index) { clicked = index; };
    const QFontMetrics metrics(grid.GridFont());
    // The items lie side by side, and the first takes its text width plus 16 px. Measuring with
    // the grid's own font keeps the edge exact whatever font is in use: a click on it chooses
    // nothing, and 3 px further is item 1, "Beta".
    const int first = metrics.horizontalAdvance("Alpha") + 16;
    const TRect cell = grid.CellRect(2, 2);
    // Exactly on the line between two items: nothing is chosen.
    Click(grid, QPoint(cell.Left + first, cell.Top + 5));
    QCOMPARE(clicked, -2);
    Click(grid, QPoint(cell.Left + first + 3, cell.Top + 5));
    QCOMPARE(clicked, 1);
    int index = -1;
    QVERIFY(grid.GetRadioIdx(2, 2, index));
    QCOMPARE(index, 1);
  }

  void dragging_a_header_moves_the_column_with_its_item() {
    TZadColumnGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(4);
    grid.SetOptions(grid.Options() | goColMoving);
    for (int c = 0; c < 5; ++c) grid.Columns()[c]->SetHeader(QString("H%1").arg(c));
    Show(grid);
    QList<QPoint> moved;
    grid.OnAfterColumnMoved = [&](TZadColumnGrid*, int from, int to) { moved << QPoint(from, to); };
    TGridColumnItem* third = grid.Columns()[3];
    const QString header = third->Header();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, At(grid, 3, 0, 20));
    // The drag passes over column 2 on its way from 3 to 1. Only one move, from 3 to 1, may be
    // reported, not one for each column crossed.
    QTest::mouseMove(grid.viewport(), At(grid, 2, 0, 20));
    QTest::mouseMove(grid.viewport(), At(grid, 1, 0, 20));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, At(grid, 1, 0, 20));
    QCOMPARE(moved, QList<QPoint>{QPoint(3, 1)});
    // The text was read from the item at index 3 before the drag, so finding it at index 1 shows
    // that the column item moved along with its cells.
    QCOMPARE(grid.Columns()[1]->Header(), header);
  }

  void user_column_sizing_keeps_the_column_limits_data() {
    QTest::addColumn<int>("drag_to_width");
    QTest::addColumn<int>("expected");
    // The limits set below are 40 and 100, so a drag to 20 ends at 40, one to 70 stays 70, and one
    // to 150 stops at 100.
    QTest::newRow("below the minimum") << 20 << 40;
    QTest::newRow("inside the limits") << 70 << 70;
    QTest::newRow("above the maximum") << 150 << 100;
  }

  void user_column_sizing_keeps_the_column_limits() {
    QFETCH(int, drag_to_width);
    QFETCH(int, expected);
    TZadColumnGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.SetOptions(grid.Options() | goColSizing);
    grid.Columns()[1]->SetMinSize(40);
    grid.Columns()[1]->SetMaxSize(100);
    Show(grid);
    const TRect header = grid.CellRect(1, 0);
    // Takes the border one pixel inside the header. The width is then measured from the left edge
    // to the mouse, so Left + 70 gives exactly 70.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(header.Right - 1, 5));
    QTest::mouseMove(grid.viewport(), QPoint(header.Left + drag_to_width, 5));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(header.Left + drag_to_width, 5));
    QCOMPARE(grid.ColWidths(1), expected);
  }

  void right_click_selects_the_cell_first_when_asked() {
    TZadIrururOziz grid;
    Setup(grid);
    QList<QPoint> right;
    grid.OnRightClickCell = [&](TZadIrururOziz*, int r, int c) { right << QPoint(c, r); };
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, At(grid, 3, 4));
    QCOMPARE(right, QList<QPoint>{QPoint(3, 4)});
    // By default a right click is reported with its cell, but the current cell stays at (1, 1).
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(1, 1));
    grid.MouseActions().SetSelectOnRightClick(true);
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, At(grid, 3, 4));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(3, 4));
    QCOMPARE(right.size(), 2);
  }

  void range_select_and_edit_switches_editing_by_click() {
    TZadIrururOziz grid;
    Setup(grid);
    // Setup switched editing on. It must be off at the start, because this mode turns goEditing
    // itself on and off with the clicks.
    grid.SetOptions(grid.Options() & ~goEditing);
    grid.MouseActions().SetRangeSelectAndEdit(true);
    Click(grid, At(grid, 2, 2));
    QVERIFY(!(grid.Options() & goEditing));
    QVERIFY(!grid.EditorMode());
    // A second click on the current cell starts editing it.
    Click(grid, At(grid, 2, 2));
    QVERIFY(grid.Options() & goEditing);
    QVERIFY(grid.EditorMode());
    // Shift+click elsewhere selects a range instead.
    Click(grid, At(grid, 3, 4), Qt::ShiftModifier);
    QVERIFY(!(grid.Options() & goEditing));
    QVERIFY(!grid.EditorMode());
    // The range runs from the cell that was being edited, (2, 2), to the one clicked with Shift,
    // (3, 4).
    QCOMPARE(grid.Selection(), (TGridRect{2, 2, 3, 4}));
  }

  void right_click_with_selection_reports_the_change_once() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.MouseActions().SetSelectOnRightClick(true);
    int reports = 0;
    grid.OnSelectionChanged = [&](TZadIrururOziz*, int, int, int, int) { ++reports; };
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, At(grid, 3, 3));
    QCOMPARE(reports, 1);
  }

  void ctrl_clicks_build_a_disjunct_row_selection() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.MouseActions().SetDisjunctRowSelect(true);
    Click(grid, At(grid, 2, 2));
    Click(grid, At(grid, 2, 4), Qt::ControlModifier);
    QVERIFY(grid.RowSelect(2));
    QVERIFY(grid.RowSelect(4));
    QCOMPARE(grid.RowSelectCount(), 2);
    // Ctrl on a row that is already chosen takes it out again and leaves the other row alone.
    Click(grid, At(grid, 2, 2), Qt::ControlModifier);
    QVERIFY(!grid.RowSelect(2));
    QVERIFY(grid.RowSelect(4));
    // A plain click starts over.
    Click(grid, At(grid, 2, 3));
    QCOMPARE(grid.RowSelectCount(), 1);
    QVERIFY(grid.RowSelect(3));
  }

  void expand_toggle_grows_and_shrinks_its_row() {
    TZadIrururOziz grid;
    Setup(grid);
    TCellGraphic* expand = grid.CreateCellGraphic(2, 2);
    expand->CellType = ctExpand;
    // For an expand cell CellIndex is the closed row height and CellAngle the open one. Taking the
    // present height as CellIndex makes the second click restore the row as it was.
    expand->CellIndex = grid.RowHeights(2);
    expand->CellAngle = 60;
    QList<bool> states;
    grid.OnExpandClick = [&](TZadIrururOziz*, int, int, bool expanded) { states << expanded; };
    const TRect toggle = grid.GetExpandButtonRect(2, 2);
    QVERIFY(!toggle.Is_Empty());
    const QPoint on(toggle.Left + 3, toggle.Top + 3);
    Click(grid, on);
    QCOMPARE(grid.RowHeights(2), 60);
    Click(grid, on);
    QCOMPARE(grid.RowHeights(2), expand->CellIndex);
    QCOMPARE(states, (QList<bool>{true, false}));
  }

  // Cell objects live with the real column; the click and its event name
  // the column as it shows.
  void expand_toggle_after_a_hidden_column_sizes_its_row() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.HideColumn(1);
    TCellGraphic* expand = grid.CreateCellGraphic(3, 2);
    expand->CellType = ctExpand;
    expand->CellIndex = grid.RowHeights(2);
    expand->CellAngle = 60;
    QList<int> columns;
    grid.OnExpandClick = [&](TZadIrururOziz*, int ACol, int, bool) { columns << ACol; };
    // The toggle's rectangle is asked for by the display column 2, although its graphic was
    // created at the real column 3.
    const TRect toggle = grid.GetExpandButtonRect(2, 2);
    QVERIFY(!toggle.Is_Empty());
    Click(grid, QPoint(toggle.Left + 3, toggle.Top + 3));
    QCOMPARE(grid.RowHeights(2), 60);
    QCOMPARE(columns, QList<int>{2});
  }

  void header_check_box_checks_the_whole_column() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.MouseActions().SetCheckAllCheck(true);
    grid.AddCheckBoxColumn(2, false, false);
    QVERIFY(grid.HasCheckBox(2, 0));
    Click(grid, At(grid, 2, 0));
    // The loop starts at row 0, so the header's own box has to follow the click together with the
    // data rows.
    for (int r = 0; r < grid.RowCount(); ++r) QVERIFY2(grid.IsChecked(2, r), qPrintable(QString::number(r)));
    Click(grid, At(grid, 2, 0));
    for (int r = 0; r < grid.RowCount(); ++r) QVERIFY(!grid.IsChecked(2, r));
  }

  void a_clicked_grid_can_be_looked_at() {
    TZadIrururOziz grid;
    grid.SetColCount(5);
    grid.SetRowCount(6);
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetColWidths(1, 110);
    grid.SetColWidths(2, 110);
    grid.SetColWidths(3, 150);
    TCellGraphic* rating = grid.CreateCellGraphic(1, 1);
    rating->CellType = ctRating;
    rating->CellAngle = 5;
    rating->CellIndex = int(clRed);
    grid.AddCheckBox(2, 1, false, true);
    grid.AddButton(2, 2, 60, 18, "Press", haLeft, vaTop);
    QStringList* items = grid.CreateRadio(3, 1, 1, -1);
    *items << "Off"
           << "On"
           << "Auto";
    Show(grid);
    Click(grid, At(grid, 1, 1, 45, 5));
    Click(grid, At(grid, 2, 1));
    const QFontMetrics metrics(grid.GridFont());
    // The edge after "Off" lies at its text width plus 16, so plus 20 is 4 px into the next item,
    // "On", which has index 1.
    Click(grid, At(grid, 3, 1, metrics.horizontalAdvance("Off") + 20, 5));
    const TRect button = grid.GetButtonRect(2, 2);
    // The button is held down while the picture is taken, so it shows pressed. The release comes
    // only afterwards.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(button.Left + 4, button.Top + 4));
    // The picture is saved only when this variable names a file; without it the clicks and the
    // checks below run just the same.
    const QString shot = qEnvironmentVariable("KELVRA_GRID_MOUSE_SHOT");
    if (!shot.isEmpty()) QVERIFY(grid.grab().save(shot));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(button.Left + 4, button.Top + 4));
    QCOMPARE(grid.GetCellEx(1, 1), QString("2.50"));
    QCOMPARE(grid.GetCellEx(2, 1), grid.CheckTrue());
    int index = -1;
    QVERIFY(grid.GetRadioIdx(3, 1, index));
    QCOMPARE(index, 1);
  }

  void selection_resizer_copies_and_pastes_into_the_new_block() {
    Clipboard_Grid grid;
    Setup(grid);
    grid.PaintLook().SelectionResizer = true;
    grid.PaintLook().SelectionRectangle = true;
    grid.SetSelectionRect(TGridRect{2, 2, 3, 3});
    QList<TGridRect> resized;
    grid.OnSelectionResize = [&](TZadIrururOziz*, const TGridRect& from, const TGridRect& to) {
      resized << from << to;
    };
    const TRect corner = grid.CellRect(3, 3);
    // The resizer's handle is in the bottom right corner of the last selected cell. The copy is
    // made on the press, while the old block is still selected, and the paste on the release.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(corner.Right - 2, corner.Bottom - 2));
    QCOMPARE(grid.copies, 1);
    QTest::mouseMove(grid.viewport(), At(grid, 4, 4));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, At(grid, 4, 4));
    QCOMPARE(grid.pastes, 1);
    // The handler adds two rectangles for each resize, so this is one event: the old block, then
    // the new one.
    QCOMPARE(resized, (QList<TGridRect>{TGridRect{2, 2, 3, 3}, TGridRect{2, 2, 4, 4}}));
    // Elsewhere in the last cell a press is a plain click.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, At(grid, 4, 4));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, At(grid, 4, 4));
    QCOMPARE(grid.copies, 1);
  }

  void row_header_press_selects_the_row_in_row_select_mode() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.MouseActions().SetRowSelect(true);
    grid.SetMouseSelectMode(TZadIrururOziz::msRow);
    Click(grid, At(grid, 0, 3));
    QCOMPARE(grid.Selection(), (TGridRect{1, 3, 4, 3}));
    // The mode holds for one press and falls back to normal, so a caller has to set it again for
    // the next row.
    QCOMPARE(grid.MouseSelectMode(), TZadIrururOziz::msNormal);
    // Without the mode the row header leaves the selection alone.
    grid.SetSelectionRect(TGridRect{2, 2, 2, 2});
    Click(grid, At(grid, 0, 4));
    QCOMPARE(grid.Selection(), (TGridRect{2, 2, 2, 2}));
  }

  void ctrl_clicks_toggle_disjunct_cells() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.MouseActions().SetDisjunctCellSelect(true);
    Click(grid, At(grid, 2, 2));
    Click(grid, At(grid, 3, 3), Qt::ControlModifier);
    QCOMPARE(grid.SelectedCellsCount(), 2);
    QVERIFY(grid.SelectedCells(2, 2));
    QVERIFY(grid.SelectedCells(3, 3));
    Click(grid, At(grid, 3, 3), Qt::ControlModifier);
    QCOMPARE(grid.SelectedCellsCount(), 1);
    Click(grid, At(grid, 4, 4));
    // The count alone would also be 1 if the click had been ignored, so the check for the cell (4,
    // 4) is what shows that the selection started over.
    QCOMPARE(grid.SelectedCellsCount(), 1);
    QVERIFY(grid.SelectedCells(4, 4));
  }
};

// Supplies main with an application object, which widgets need, and runs the slots. The .moc file
// has to be included after it because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(GridMouseTest)
#include "grid_mouse_test.moc"
