// Update counting, the grid timer, the posted editing-done notification and
// the edit text of the string grid.
#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"
#include "support/hung_limit.h"

namespace {
// A shown grid that counts its paints.
struct Painted_Grid {
  // Declared before the handler is set and destroyed with the struct, so the grid never outlives
  // the counter its paint handler writes to.
  TZadIrururOziz grid;
  int paints = 0;
  Painted_Grid() {
    // The handler holds a pointer to this object, so a Painted_Grid has to stay where it was
    // built. It is set before show(), which lets the very first paint count too.
    grid.OnPainted = [this](TZadIrururOziz*) { ++paints; };
    grid.show();
  }
  // Asks for a repaint and lets it happen; whether the grid painted.
  bool Repaints() {
    // Paints from before the call are dropped; a paint that happens during the two passes below
    // counts, whoever asked for it.
    paints = 0;
    // update() only schedules a paint, so nothing is drawn until the event loop runs. The second
    // pass gives events posted during the first one their turn.
    grid.viewport()->update();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return paints > 0;
  }
};
}  // namespace

// Qt Test runs the private slots one by one, and a slot named like a test plus _data supplies the
// rows for it. Each test builds its own grid, so no test depends on what another left behind.
class GridMessagesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void nested_updates_paint_after_the_last_end() {
    Painted_Grid p;
    // A window that is not yet exposed does not paint, and then the negative checks below would
    // pass for the wrong reason. The Repaints() that follows proves painting works before it is
    // held back.
    QVERIFY(QTest::qWaitForWindowExposed(&p.grid));
    QVERIFY(p.Repaints());
    p.grid.BeginUpdate();
    p.grid.BeginUpdate();
    QVERIFY(p.grid.LockUpdate());
    QVERIFY(!p.Repaints());
    // The count goes from 2 to 1 here, which still holds painting; the next call brings it to 0
    // and painting resumes.
    p.grid.EndUpdate();
    QVERIFY(!p.Repaints());
    p.grid.EndUpdate();
    QCOMPARE(p.grid.UpdateCount(), 0);
    QVERIFY(p.Repaints());
    p.grid.EndUpdate();  // one too many changes nothing
    QCOMPARE(p.grid.UpdateCount(), 0);
    // The lock shares the counter with BeginUpdate: setting it takes the count from 0 to 1, and
    // clearing it lets the grid paint again.
    p.grid.SetLockUpdate(true);
    QCOMPARE(p.grid.UpdateCount(), 1);
    p.grid.SetLockUpdate(false);
    QVERIFY(p.Repaints());
  }

  void a_grid_hidden_inside_the_bracket_paints_again() {
    Painted_Grid p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.grid));
    p.grid.BeginUpdate();
    p.grid.hide();
    p.grid.EndUpdate();
    QCOMPARE(p.grid.UpdateCount(), 0);
    // Zeroed after the bracket is closed and before show(), so a count above 0 can only come from
    // the grid being shown again.
    p.paints = 0;
    p.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.grid));
    QTRY_VERIFY_WITH_TIMEOUT(p.paints > 0, test_limits::kHung_Ms);
  }

  void start_update_holds_painting_until_reset() {
    Painted_Grid p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.grid));
    p.grid.StartUpdate();
    QVERIFY(!p.Repaints());
    p.grid.ResetUpdate();
    QVERIFY(p.Repaints());
    // A reset inside a BeginUpdate bracket does not leave redraw off.
    p.grid.BeginUpdate();
    // The bracket opened above is not closed first: the reset alone has to bring painting back.
    p.grid.ResetUpdate();
    QVERIFY(p.Repaints());
  }

  void timer_ticks_count_and_blink() {
    TZadIrururOziz grid;
    grid.SetEnableBlink(true);
    const bool phase = grid.GridBlink();
    // Ticks are called directly and no events are processed in this test, so a running timer
    // cannot add to the count of 1 expected below.
    grid.GridTimerTick();
    QCOMPARE(grid.TimerTicks(), 1);
    QCOMPARE(grid.GridBlink(), !phase);
    grid.GridTimerTick();
    QCOMPARE(grid.GridBlink(), phase);
    // Without incremental search the typed text does not age.
    grid.SetIncrSearchText("ab");
    // Five ticks are more than the four that clear the text once incremental search is on, so the
    // text surviving them shows that its age is not counted yet.
    for (int i = 0; i < 5; ++i) grid.GridTimerTick();
    QCOMPARE(grid.IncrSearchText(), QString("ab"));
    grid.Navigation().SetAutoGotoIncremental(true);
    // The earlier five ticks do not count towards the age: after switching on, three ticks leave
    // "ab" in place and the fourth empties it.
    for (int i = 0; i < 3; ++i) grid.GridTimerTick();
    QCOMPARE(grid.IncrSearchText(), QString("ab"));
    grid.GridTimerTick();
    QCOMPARE(grid.IncrSearchText(), QString());
  }

  void edit_done_is_handled_after_the_current_event() {
    TZadIrururOziz grid;
    // No cell has these coordinates, so the value still being there after PostEditDone shows that
    // the handler has not run inside the call.
    QPoint done(-1, -1);
    grid.OnEditCellDone = [&](TZadIrururOziz*, int ACol, int ARow) { done = QPoint(ACol, ARow); };
    grid.PostEditDone(2, 3);
    QCOMPARE(done, QPoint(-1, -1));
    QCoreApplication::processEvents();
    QCOMPARE(done, QPoint(2, 3));

    // Editing on double click only: the editor closes and editing is off.
    grid.MouseActions().SetEditOnDblClickOnly(true);
    // Editing is switched on first, so that its absence after the notification is a real change.
    grid.SetOptions(grid.Options() | goEditing);
    grid.PostEditDone(1, 1);
    QCoreApplication::processEvents();
    QVERIFY(!(grid.Options() & goEditing));

    // A grid gone before the notification arrives is left alone.
    auto* gone = new TZadIrururOziz;
    bool called = false;
    gone->OnEditCellDone = [&](TZadIrururOziz*, int, int) { called = true; };
    gone->PostEditDone(1, 1);
    delete gone;
    QCoreApplication::processEvents();
    QVERIFY(!called);
  }

  void edit_text_goes_through_the_base_cell() {
    TZadIrururOziz grid;
    grid.SetColCount(5);
    // The merge covers (1,1) and (2,1) with (1,1) as the base cell, so reading or writing the edit
    // text at (2,1) has to reach the text stored at (1,1).
    grid.MergeCells(1, 1, 2, 1);
    grid.SetCellEx(1, 1, "base");
    QCOMPARE(grid.GetEditText(2, 1), QString("base"));
    grid.SetEditText(2, 1, "typed");
    QCOMPARE(grid.GetCellEx(1, 1), QString("typed"));

    // Hidden columns: the display column maps to the real one.
    grid.SetCellEx(4, 2, "four");
    // With column 3 hidden, display column 3 stands for real column 4. The edit text functions
    // take the display column, while GetCellEx below is still asked for the real one.
    grid.HideColumn(3);
    QCOMPARE(grid.GetEditText(3, 2), QString("four"));
    grid.SetEditText(3, 2, "4");
    QCOMPARE(grid.GetCellEx(4, 2), QString("4"));
  }

  void edit_text_without_tags() {
    TZadIrururOziz grid;
    grid.SetCellEx(1, 1, "<b>bold</b> text");
    QCOMPARE(grid.GetEditText(1, 1), QString("bold text"));
    grid.SetEditWithTags(true);
    QCOMPARE(grid.GetEditText(1, 1), QString("<b>bold</b> text"));
    // A lone "<" opens no tag, so removing tags has to leave this text whole.
    grid.SetCellEx(1, 2, "a < b");
    grid.SetEditWithTags(false);
    QCOMPARE(grid.GetEditText(1, 2), QString("a < b"));
  }

  void wheel_moves_or_scrolls_data() {
    QTest::addColumn<int>("increment");
    // The action travels as an int and is cast back to TWheelAction in the test, which spares
    // registering the enum with Qt's meta-type system.
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("down_events");
    // Read from the system because it is a user setting. An increment of 0 makes the grid use it:
    // with 3 lines, the row goes from 5 to 8.
    const int lines = QApplication::wheelScrollLines();
    QTest::newRow("system lines towards the user") << 0 << int(waMoveSelection) << -120 << 5 + lines << 1 << 0;
    // One notch is 120 units, negative towards the user. From row 5 an increment of 2 gives row 7,
    // or row 3 in the other direction, where the wheel-down handler must stay silent.
    QTest::newRow("own step towards the user") << 2 << int(waMoveSelection) << -120 << 7 << 1 << 1;
    QTest::newRow("own step away from the user") << 2 << int(waMoveSelection) << 120 << 3 << 1 << 0;
    // Scrolling moves the view and not the selection: the top row goes from 1 to 1 + 4 = 5 while
    // row 5 stays current.
    QTest::newRow("scrolling keeps the row") << 4 << int(waScroll) << -120 << 5 << 5 << 1;
  }

  void wheel_moves_or_scrolls() {
    QFETCH(int, increment);
    QFETCH(int, action);
    QFETCH(int, delta);
    QFETCH(int, row);
    QFETCH(int, top);
    QFETCH(int, down_events);
    TZadIrururOziz grid;
    grid.SetRowCount(100);
    grid.resize(400, 11 * 22 + 2);
    grid.MouseActions().SetWheelIncrement(increment);
    grid.MouseActions().SetWheelAction(TWheelAction(action));
    int downs = 0;
    grid.OnMouseWheelDown = [&](TZadIrururOziz*, Qt::KeyboardModifiers, QPoint, bool&) { ++downs; };
    // Row 5 is the starting point for the expected rows in the data table.
    grid.FocusCell(1, 5);
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
    QCOMPARE(grid.Row(), row);
    QCOMPARE(grid.TopRow(), top);
    QCOMPARE(downs, down_events);

    // The same event is sent again, and with the wheel disabled the row must stay where the first
    // turn left it.
    grid.SetEnableWheel(false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
    QCOMPARE(grid.Row(), row);
  }

  // A descendant's hooks hear every wheel turn and every key going down in the
  // in-place editor, before the grid's own handling.
  void scroll_and_editor_hooks_are_called() {
    struct Hooked_Grid : TZadIrururOziz {
      QList<int> deltas;
      QList<int> keys;
      // Delta arrives as the raw wheel angle, -120 for one notch towards the user, and not as a
      // number of lines.
      void ScrollHook(int Delta, bool&) override { deltas << Delta; }
      void EditorMessage(QEvent* Message) override {
        // keyClick sends a press and a release; keeping presses only gives one entry per click.
        // The type check also makes the cast to QKeyEvent valid.
        if (Message->type() == QEvent::KeyPress) keys << static_cast<QKeyEvent*>(Message)->key();
      }
    } grid;
    grid.SetRowCount(100);
    grid.SetOptions(grid.Options() | goEditing);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
    QCOMPARE(grid.deltas, QList<int>{-120});
    grid.FocusCell(1, 1);
    grid.ShowEditor();
    auto* editor = qobject_cast<QLineEdit*>(grid.InplaceEditor());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(grid.keys, (QList<int>{Qt::Key_A, Qt::Key_Escape}));
  }

  void ctrl_wheel_zooms_and_back() {
    TZadIrururOziz grid;
    grid.SetRowCount(100);
    grid.resize(400, 11 * 22 + 2);
    // With this action a plain wheel turn would move the row, so row 5 staying current shows that
    // Ctrl diverted the turn to the zoom.
    grid.MouseActions().SetWheelAction(waMoveSelection);
    grid.FocusCell(1, 5);
    grid.SetCellEx(1, 5, "a text wider than the column is");
    QVERIFY(grid.IntelliZoom());
    // One notch changes the zoom by the system's scroll lines, for example to level 3 with 3
    // lines, and by at least 1 where the system reports 0.
    const int lines = std::max(1, QApplication::wheelScrollLines());
    const int width = grid.ColWidths(1);
    auto wheel = [&](int delta, Qt::KeyboardModifiers keys) {
      QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(grid.viewport(), &event);
    };
    wheel(-120, Qt::ControlModifier);  // towards the user: larger
    QCOMPARE(grid.ZoomFactor(), lines);
    QCOMPARE(grid.Row(), 5);             // no scrolling
    QVERIFY(grid.ColWidths(1) > width);  // the cells were sized to the zoomed text
    wheel(120, Qt::ControlModifier);
    QCOMPARE(grid.ZoomFactor(), 0);
    QCOMPARE(grid.Row(), 5);

    grid.SetIntelliZoom(false);
    wheel(-120, Qt::ControlModifier);
    QCOMPARE(grid.ZoomFactor(), 0);
    QVERIFY(grid.Row() > 5);  // scrolls as without Ctrl
  }

  // Zooming in and back to level 0 gives the grid its own layout again
  // (widths and heights as they were set, not as the zoom's auto-size left
  // them), and no zoom's auto-size leaves a column narrower than its text.
  void ctrl_wheel_back_to_level_zero_restores_the_layout() {
    TZadIrururOziz grid;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);  // as the tables' grids: the zoom does not scale it
    grid.setFont(font);
    grid.SetColCount(4);
    grid.SetRowCount(6);
    grid.resize(400, 200);
    grid.SetDefaultRowHeight(21);
    const QList<int> widths{40, 65, 45, 168};
    for (int c = 0; c < 4; ++c) grid.SetColWidths(c, widths[c]);
    grid.SetCellEx(1, 0, "Index");
    grid.SetCellEx(2, 0, "Add Byte1");
    for (int r = 1; r < 6; ++r) {
      grid.SetCellEx(0, r, QString::number(r));
      grid.SetCellEx(1, r, "0x2000");
      grid.SetCellEx(3, r, "m");
    }
    QList<int> heights;
    // Taken from the grid after the cells are filled, as the baseline that the layout must return
    // to; the widths are compared with the list set above.
    for (int r = 0; r < 6; ++r) heights << grid.RowHeights(r);
    auto wheel = [&](int delta) {
      QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(grid.viewport(), &event);
    };
    // The second round starts from the layout the first one restored, so a width or height left
    // slightly off would carry over and show. Each round turns back exactly as many notches as it
    // turned in.
    for (int turns : {1, 3}) {
      for (int i = 0; i < turns; ++i) wheel(-120);
      QVERIFY(grid.ZoomFactor() > 0);
      // Whatever the auto-size made of a column, its text fits: fitting the
      // column to its widest cell would not need to grow it.
      for (int c = 0; c < 4; ++c) {
        const int before = grid.ColWidths(c);
        grid.FitColumnWidth(c, true);
        QCOMPARE(grid.ColWidths(c), before);
      }
      for (int i = 0; i < turns; ++i) wheel(120);
      QCOMPARE(grid.ZoomFactor(), 0);
      for (int c = 0; c < 4; ++c) QCOMPARE(grid.ColWidths(c), widths[c]);
      for (int r = 0; r < 6; ++r) QCOMPARE(grid.RowHeights(r), heights[r]);
    }
    // Zoomed out and back the same.
    wheel(120);
    QVERIFY(grid.ZoomFactor() < 0);
    wheel(-120);
    for (int c = 0; c < 4; ++c) QCOMPARE(grid.ColWidths(c), widths[c]);
    for (int r = 0; r < 6; ++r) QCOMPARE(grid.RowHeights(r), heights[r]);
  }

  void columns_follow_the_grid_width_data() {
    QTest::addColumn<bool>("normal_only");
    QTest::newRow("every column") << false;
    QTest::newRow("normal cells only") << true;
  }

  void columns_follow_the_grid_width() {
    QFETCH(bool, normal_only);
    TZadIrururOziz grid;
    grid.SetColCount(4);
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QList<int> widths{30, 50, 70, 90};
    for (int c = 0; c < 4; ++c) grid.SetColWidths(c, widths[c]);
    // Records the current widths together with the grid width of 400 as the basis for later
    // scaling.
    grid.InitOrigColSizes();
    grid.ColumnSize().SetSynchNormalCellsOnly(normal_only);
    grid.resize(600, 200);
    QCOMPARE(grid.ColWidths(1), 50);  // not asked for: unchanged
    grid.ColumnSize().SetSynchWithGrid(true);
    grid.resize(800, 200);  // twice the recorded width
    // 800 / 400 doubles the recorded widths: 50 becomes 100 and 90 becomes 180. Column 0 is not
    // made of normal cells, so it keeps its 30 when only those follow and becomes 60 otherwise.
    QCOMPARE(grid.ColWidths(0), normal_only ? 30 : 60);
    QCOMPARE(grid.ColWidths(1), 100);
    QCOMPARE(grid.ColWidths(3), 180);
    grid.resize(300, 200);  // always against the recorded widths
    // 50 * 300 / 400 is 37.5, and the fraction is dropped.
    QCOMPARE(grid.ColWidths(1), 37);
  }

  void middle_button_pans_until_the_next_press_or_key() {
    TZadIrururOziz grid;
    grid.SetRowCount(100);
    grid.SetColCount(30);
    grid.resize(400, 11 * 22 + 2);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(2, 5);
    QTest::mouseClick(grid.viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(!grid.Panning());  // off by default
    grid.SetIntelliPan(TZadIrururOziz::ipBoth);
    // A press without a release: panning goes on by itself until something ends it.
    QTest::mousePress(grid.viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(grid.Panning());
    // The position is passed in, so the test does not depend on the real mouse pointer. Six pixels
    // is just past the neutral zone; x is unchanged, so only the row moves, from 5 to 6.
    grid.PanTick(QPoint(100, 106));  // 6 pixels below the press point
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 6));
    QCOMPARE(grid.PanCursor(), 8001);
    grid.PanTick(QPoint(103, 97));  // within 5 pixels: neutral
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 6));
    QCOMPARE(grid.PanCursor(), 8000);
    // Ten pixels off both ways moves both axes in one tick: column 2 to 1 and row 6 to 5.
    grid.PanTick(QPoint(90, 90));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(1, 5));
    QCOMPARE(grid.PanCursor(), 8006);
    // A left press ends panning and selects nothing.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    QVERIFY(!grid.Panning());
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(1, 5));

    // Scrolling panning, vertical only; a key ends it.
    grid.MouseActions().SetWheelAction(waScroll);
    grid.SetIntelliPan(TZadIrururOziz::ipVertical);
    QTest::mousePress(grid.viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    const int top = grid.TopRow();
    // The 60 pixels to the right are ignored in vertical mode, so the cursor is the same as for
    // panning straight down. Forty pixels down still move one row per tick, as six did.
    grid.PanTick(QPoint(160, 140));
    QCOMPARE(grid.TopRow(), top + 1);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(1, 5));
    QCOMPARE(grid.PanCursor(), 8001);
    // A modifier key on its own is enough to end panning.
    QTest::keyClick(&grid, Qt::Key_Shift);
    QVERIFY(!grid.Panning());
  }

  void the_grid_follows_its_window() {
    QWidget form;
    auto* grid = new TZadIrururOziz(&form);
    form.resize(400, 300);
    grid->setGeometry(10, 10, 200, 100);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(420, 310);  // not yet following
    // The window system may apply a resize later, so the size is waited for; only then does an
    // unchanged grid mean that it did not follow.
    QTRY_COMPARE_WITH_TIMEOUT(form.size(), QSize(420, 310), test_limits::kHung_Ms);
    QCOMPARE(grid->size(), QSize(200, 100));
    grid->SetSizeWithForm(true);
    // The form grows from 420x310 by 50 and 30, and the grid takes the same difference: 200x100
    // becomes 250x130.
    form.resize(470, 340);
    QTRY_COMPARE_WITH_TIMEOUT(grid->size(), QSize(250, 130), test_limits::kHung_Ms);
    // The form shrinks by 270 and 140, which would leave the grid at -20 by -10. Its size must not
    // change, so the wait below is on the form.
    form.resize(200, 200);  // the grid would vanish: it stays
    QTRY_COMPARE_WITH_TIMEOUT(form.size(), QSize(200, 200), test_limits::kHung_Ms);
    QCOMPARE(grid->size(), QSize(250, 130));
  }

  void hovering_makes_the_cell_under_the_mouse_current() {
    TZadIrururOziz grid;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetHovering(true);
    const TRect data = grid.CellRect(2, 3);
    QCursor::setPos(grid.viewport()->mapToGlobal(QPoint(data.Left + 5, data.Top + 5)));
    // Some platforms ignore setPos, and another window may cover the grid; hovering cannot be
    // tested then.
    if (QApplication::widgetAt(QCursor::pos()) != grid.viewport()) QSKIP("no pointer position on this platform");
    // The tick is what looks at the pointer, so it is called directly instead of waiting for the
    // timer.
    grid.GridTimerTick();
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 3));
    // Column 0 is fixed: pointing at it must leave the cell chosen before current.
    const TRect fixed = grid.CellRect(0, 4);
    QCursor::setPos(grid.viewport()->mapToGlobal(QPoint(fixed.Left + 5, fixed.Top + 5)));
    grid.GridTimerTick();
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 3));
  }

  void typed_text_is_in_the_cell_and_escape_takes_it_back() {
    TZadIrururOziz grid;
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetCellEx(1, 1, "old");
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(1, 1);
    grid.ShowEditor();
    auto* editor = qobject_cast<QLineEdit*>(grid.InplaceEditor());
    QVERIFY(editor);
    QCOMPARE(grid.GetCellEx(1, 1), QString("old"));  // opening is no edit
    // Selecting everything makes the typed text replace "old" instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, "ab");
    // The editor is still open here: each keystroke goes straight to the cell, which is why Escape
    // has something to undo.
    QCOMPARE(grid.GetCellEx(1, 1), QString("ab"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!grid.EditorMode());
    QCOMPARE(grid.GetCellEx(1, 1), QString("old"));

    // A mini-HTML cell gets its tags back too.
    grid.SetCellEx(1, 1, "<b>old</b>");
    grid.ShowEditor();
    // The pointer from the first ShowEditor is used again, so this relies on the grid keeping one
    // editor object. The editor shows the text without tags, and Escape must bring back the stored
    // markup, not this shown text.
    QCOMPARE(editor->text(), QString("old"));
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(grid.GetCellEx(1, 1), QString("<b>old</b>"));
  }
};

// Creates the QApplication that widgets need and runs the tests. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(GridMessagesTest)
#include "grid_messages_test.moc"
