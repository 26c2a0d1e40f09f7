/*
 * Drives a grid drop-down by keys, mouse, wheel and direct calls, and checks the edit's text, its
 * ItemIndex and the rows of the inner grid. Fixture shows one control in a window and sends it
 * events; City_List adds three columns with rows that come from items or from cells. The test
 * slots keep their controls in local variables, so a test does not depend on the one before it.
 * Grid row 0 is the header, so in a grid that is neither sorted nor filtered the item with index 2
 * stands in row 3.
 */
#include "dropdowns/griddropdown/zad_grid_drop_down.h"

#include <QImage>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "dropdowns/edit/drop_down_form.h"
#include "grid_dropdown_editors/grid_drop_down_editor.h"
#include "grid_dropdown_editors/register_drop_down_editors.h"
#include "support/hung_limit.h"

using grid_drop_down::TDropDownItems;
using grid_drop_down::TZadColGrid;

namespace {

// By default two items with two texts each. Rows and Columns are independent: a row may have fewer
// texts than there are columns, and City_List starts with none of either.
struct Fixture {
  explicit Fixture(const QList<QStringList>& Rows = {{"ABC", "first"}, {"XYZ", "second"}}, int Columns = 2) {
    window.setGeometry(0, 0, 500, 400);
    edit.reset(Create_Drop_Down<TZadGridDropDown>(&window));
    // A fixed work area keeps the popup's placement independent of the screen the test runs on.
    edit->WorkAreaAt = [](const QPoint&) { return QRect(0, 0, 1000, 1000); };
    // Counts the choices reported to the application, so a test can tell a row that was merely
    // reached from one that was taken.
    edit->OnSelect = [this](TCustomZadGridDropDown*) { ++selects; };
    edit->setGeometry(20, 20, 160, 22);
    for (int i = 0; i < Columns; ++i) edit->Columns().Add().Header = QStringLiteral("Col %1").arg(i);
    for (const QStringList& r : Rows) edit->Items().Add().Text = r;
    edit->EndUpdate();
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    edit->setFocus();
  }
  // Sends the events straight to W, whether or not it has the focus, and returns after they were
  // handled. The release matters as much as the press, because a completion is taken on key
  // release. Shift stands for any modifiers, such as Alt.
  void Type(QWidget* W, int Key, const QString& Text = QString(), Qt::KeyboardModifiers Shift = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, Key, Shift, Text);
    QCoreApplication::sendEvent(W, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Shift, Text);
    QCoreApplication::sendEvent(W, &release);
  }
  // Works for letters alone: 'k' gives Key_A + 10, which is Key_K, while the text stays the small
  // letter as typed.
  void Letter(QWidget* W, char C) { Type(W, Qt::Key_A + (QChar(C).toUpper().unicode() - 'A'), QString(QChar(C))); }
  void Open() {
    edit->ShowDropDown();
    // A failing check here returns from Open, not from the calling test, which carries on but is
    // marked as failed.
    QVERIFY(edit->DroppedDown());
  }
  TZadColGrid* Grid() { return edit->InnerGrid(); }
  // The point is in the coordinates of the grid's viewport, which is where Mouse and Wheel send
  // their events.
  QPoint Cell_Center(int Col, int Row) { return Grid()->PlatformCellRect(Col, Row).To_QRect().center(); }
  void Mouse(QEvent::Type Type, QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
    QWidget* w = Grid()->viewport();
    // Qt's set of held buttons leaves out the one just let go, hence NoButton on a release.
    QMouseEvent e(Type, QPointF(At), w->mapToGlobal(QPointF(At)), Button,
                  Type == QEvent::MouseButtonRelease ? Qt::NoButton : Button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
  void Click(int Col, int Row, Qt::MouseButton Button = Qt::LeftButton) {
    const QPoint at = Cell_Center(Col, Row);
    Mouse(QEvent::MouseButtonPress, at, Button);
    Mouse(QEvent::MouseButtonRelease, at, Button);
  }
  void Wheel(int Delta) {
    QWidget* w = Grid()->viewport();
    // The pointer rests on the first data row, so the grid needs at least one. A Delta of -120 is
    // one notch downwards.
    const QPointF at = Cell_Center(0, 1);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
  }

  QWidget window;
  // Declared after window so that it is destroyed first. The edit is a child of the window, and
  // the other order would delete it twice.
  std::unique_ptr<TZadGridDropDown> edit;
  int selects = 0;
};

// The cities of the scenarios, with the columns ID, Name (the lookup
// column) and Code, each definition with a width, colour and alignment of
// its own; from items or written into the inner grid by the application.
struct City_List {
  // The fixture starts without rows and columns, and its columns are defined here. The widths 30,
  // 120 and 60 differ so that a definition applied to the wrong column shows up.
  City_List(bool UseItems, const QStringList& Names) : f({}, 0), items(UseItems) {
    const QStringList headers{"ID", "Name", "Code"};
    const int widths[] = {30, 120, 60};
    const TColor colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    const TAlignment alignments[] = {taRightJustify, taLeftJustify, taCenter};
    for (int c = 0; c < 3; ++c) {
      auto& column = f.edit->Columns().Add();
      column.Header = headers[c];
      column.Width = widths[c];
      column.Color = colours[c];
      column.Alignment = alignments[c];
    }
    f.edit->SetLookupColumn(1);
    f.edit->SetAutoSizeColumns(false);
    // A row is its number, the name and the name's first two letters in capitals, for example 1,
    // Berlin, BE.
    for (int r = 0; r < Names.size(); ++r) rows.append({QString::number(r + 1), Names[r], Names[r].left(2).toUpper()});
    TZadColGrid* g = f.Grid();
    if (items) {
      for (const QStringList& row : rows) f.edit->Items().Add().Text = row;
    } else {
      // Without items the grid has to be given its size before its cells are written. Row 0 takes
      // the headers, so data row r goes to grid row r + 1.
      f.edit->SetUseItems(false);
      g->SetColCount(3);
      g->SetRowCount(1 + int(rows.size()));
      for (int c = 0; c < 3; ++c) g->SetCellEx(c, 0, headers[c]);
      for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c) g->SetCellEx(c, r + 1, rows[r][c]);
    }
    f.edit->EndUpdate();
  }
  TZadColGrid* Grid() { return f.Grid(); }
  // Where a header stands in the store now (moves and hidden columns
  // included), read from the grid itself.
  int Store_Col(const QString& Header) {
    // Counts through the hidden columns too. The result is -1 while the grid has no such header
    // yet, which the "hide" step uses to find out whether the list was opened before.
    for (int c = 0; c < Grid()->AllColCount(); ++c)
      if (Grid()->AllCells(c, 0) == Header) return c;
    return -1;
  }
  // The lit row's lookup text.
  QString Lit() { return Grid()->GetCellEx(Store_Col("Name"), Grid()->Row()); }
  // The item (with items) or the store data row (without) whose name is
  // Text; -1 when none is.
  int Item_Named(const QString& Text) {
    // An item keeps its index however the grid is sorted, so the answer comes from the list the
    // test wrote.
    if (items) {
      for (int i = 0; i < rows.size(); ++i)
        if (rows[i][1] == Text) return i;
      return -1;
    }
    // Without items a sort moves the data itself, so the index is read from the store as it
    // stands, hidden rows included and the header rows subtracted.
    for (int r = Grid()->FixedRows(); r < Grid()->AllRowCount(); ++r)
      if (Grid()->AllCells(Store_Col("Name"), r) == Text) return r - Grid()->FixedRows();
    return -1;
  }

  Fixture f;
  bool items;
  QList<QStringList> rows;
};

// Two digits with a leading zero, as in "item 07", keep the texts equally long, so no text is the
// beginning of another.
QList<QStringList> Letters(int Count) {
  QList<QStringList> rows;
  for (int i = 0; i < Count; ++i) rows.append({QStringLiteral("item %1").arg(i, 2, 10, QLatin1Char('0'))});
  return rows;
}

}  // namespace

class Grid_Drop_Down_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void items_fill_the_inner_grid() {
    // The first item has one text for two columns, so its second cell must come out empty rather
    // than shift anything.
    Fixture f({{"a"}, {"b", "c"}});
    f.edit->Bands().SetActive(true);
    f.Open();
    TZadColGrid* g = f.Grid();
    QCOMPARE(g->RowCount(), 3);
    QCOMPARE(g->ColCount(), 2);
    QCOMPARE(g->GetCellEx(0, 0), QStringLiteral("Col 0"));
    QCOMPARE(g->GetCellEx(1, 1), QString());
    QCOMPARE(g->GetCellEx(1, 2), QStringLiteral("c"));
    QCOMPARE(f.edit->ItemOfRow(1), 0);
    QCOMPARE(f.edit->ItemOfRow(2), 1);
    QCOMPARE(f.edit->ItemOfRow(0), -1);
    // The header row carries -1 as its object, in line with ItemOfRow(0), so it can't be taken for
    // item 0.
    QCOMPARE(int(qintptr(g->AllObjects(1, Real_Row(0)))), -1);
    QCOMPARE(f.edit->RowOfItem(1), 2);
    // The drop-down's settings went to the inner grid.
    QVERIFY(g->Bands().Active());
    QCOMPARE(g->Navigation().HomeEndKey(), heFirstLastRow);
  }

  void wrapped_rows_are_at_least_24_high_and_follow_their_text() {
    // The short text shows the lower limit of 24, the long one that a row grows beyond it. The
    // header keeps its own height of 25.
    Fixture f({{"x"}, {"a long text that has to wrap over several lines in a narrow column"}}, 1);
    f.edit->Columns().Items(0).Wordwrap = true;
    f.edit->Columns().Items(0).Width = 60;
    f.edit->SetAutoSizeColumns(false);
    f.Open();
    TZadColGrid* g = f.Grid();
    QCOMPARE(g->RowHeights(1), 24);
    QVERIFY(g->RowHeights(2) > 24);
    QCOMPARE(g->RowHeights(0), 25);
  }

  // A wrapped column is measured in its own width, also beside a hidden
  // column (not in the width of the column that stands at its index).
  void wrapped_rows_beside_a_hidden_column() {
    Fixture f({{"1", "a long text that has to wrap over several lines", "x"}}, 3);
    f.edit->Columns().Items(1).Wordwrap = true;
    f.edit->Columns().Items(1).Width = 60;
    f.edit->Columns().Items(2).Width = 600;
    f.edit->SetAutoSizeColumns(false);
    // Keeps the widths of 60 and 600 as defined instead of stretching them over the popup.
    f.edit->SetColumnSizeWithDropDown(false);
    f.Open();
    // The grid takes its columns from the definitions at the first opening, so a column can be
    // hidden only after that.
    f.edit->HideDropDown(true);
    f.Grid()->HideColumn(0);
    f.Open();
    // With column 0 hidden, shown column 0 is definition 1. Measured at 60 the text needs several
    // lines; measured at 600 it would fit on one and the row would stay low.
    QCOMPARE(f.Grid()->ColWidths(0), 60);
    QCOMPARE(f.Grid()->ColWidths(1), 600);
    QVERIFY2(f.Grid()->RowHeights(1) > 40, qPrintable(QString::number(f.Grid()->RowHeights(1))));
  }

  void assigned_items_keep_their_texts() {
    TDropDownItems a, b;
    auto& item = a.Add();
    item.Text = QStringList{"one", "two"};
    item.ImageIndex = 3;
    b.Assign(a);
    QCOMPARE(b.Count(), 1);
    QCOMPARE(b.Items(0).Text, (QStringList{"one", "two"}));
    QCOMPARE(b.Items(0).ImageIndex, 3);
  }

  void popup_height_and_version() {
    Fixture f;
    f.edit->SetDropDownRowHeight(22);
    // The height is passed by reference and rounded down to whole rows: 25 + 2 + 7 * 22 + 4 = 185,
    // while an eighth row would need 207.
    int h = 200;
    f.edit->AdjustDropDownHeight(h);
    QCOMPARE(h, 185);
    // 16777984 is 0x01000300, one byte for each part of 1.0.3.0.
    QCOMPARE(f.edit->GetVersionNr(), 16777984u);
    QCOMPARE(f.edit->Version(), QStringLiteral("1.0.3.0"));
  }

  void columns_stretch_over_the_popup() {
    Fixture f;
    f.edit->SetAutoSizeColumns(false);
    f.Open();
    TZadColGrid* g = f.Grid();
    // Together the columns fill the grid's inside.
    QVERIFY(g->ColWidths(0) + g->ColWidths(1) <= g->viewport()->width() + 1);
    QVERIFY(g->ColWidths(0) + g->ColWidths(1) >= g->viewport()->width() - 2);
  }

  void item_index_writes_the_lookup_text() {
    // The middle item has no texts at all, so it has no lookup text either.
    Fixture f({{"ABC"}, {}, {"XYZ"}});
    f.edit->SetItemIndex(2);
    QCOMPARE(f.edit->text(), QStringLiteral("XYZ"));
    // Past the items: ignored.
    f.edit->SetItemIndex(3);
    QCOMPARE(f.edit->ItemIndex(), 2);
    // An item without a lookup text, and none.
    f.edit->SetItemIndex(1);
    QCOMPARE(f.edit->text(), QString());
    // Item 0 comes first to put "ABC" into the edit; otherwise the text would be empty already and
    // the step to -1 would prove nothing.
    f.edit->SetItemIndex(0);
    f.edit->SetItemIndex(-1);
    QCOMPARE(f.edit->text(), QString());
  }

  void keys_and_wheel_step_with_the_popup_closed() {
    // Starting with no item, Down goes to 0, a page is ten items, so PageDown reaches 10, End goes
    // to 24 and PageUp back to 14.
    Fixture f(Letters(25), 1);
    f.edit->SetStyle(dsDropDownList);
    f.edit->setFocus();
    f.Type(f.edit.get(), Qt::Key_Down);
    QCOMPARE(f.edit->ItemIndex(), 0);
    f.Type(f.edit.get(), Qt::Key_PageDown);
    QCOMPARE(f.edit->ItemIndex(), 10);
    f.Type(f.edit.get(), Qt::Key_End);
    QCOMPARE(f.edit->ItemIndex(), 24);
    f.Type(f.edit.get(), Qt::Key_PageUp);
    QCOMPARE(f.edit->ItemIndex(), 14);
    f.Type(f.edit.get(), Qt::Key_Home);
    QCOMPARE(f.edit->ItemIndex(), 0);
    QCOMPARE(f.edit->text(), QStringLiteral("item 00"));
    QWheelEvent down(QPointF(5, 5), f.edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // One notch downwards moves to the next item, from 0 to 1.
    QCoreApplication::sendEvent(f.edit.get(), &down);
    QCOMPARE(f.edit->ItemIndex(), 1);
    // Home and End move the caret in a free-typing edit.
    f.edit->SetStyle(dsDropDown);
    // The item must stay at 1 here, while the same key in the list style above jumped to item 0.
    f.Type(f.edit.get(), Qt::Key_Home);
    QCOMPARE(f.edit->ItemIndex(), 1);
    QCOMPARE(f.edit->cursorPosition(), 0);
  }

  void the_wheel_only_previews_and_enter_takes_the_row() {
    // Covers the difference between wheel and keys in the open list: the wheel moves the lit row
    // and leaves the edit alone, the keys write each row they reach.
    Fixture f(Letters(6), 1);
    f.edit->SetItemIndex(0);
    f.Open();
    f.Wheel(-120);
    f.Wheel(-120);
    QVERIFY(f.Grid()->Row() > 1);
    QCOMPARE(f.edit->ItemIndex(), 0);
    QCOMPARE(f.edit->text(), QStringLiteral("item 00"));
    // A click outside closes without taking the previewed row.
    f.edit->DropDownForm()->DeActivated(&f.window);
    QVERIFY(!f.edit->DroppedDown());
    QCOMPARE(f.edit->ItemIndex(), 0);
    QCOMPARE(f.edit->text(), QStringLiteral("item 00"));
    QCOMPARE(f.selects, 0);
    // Enter takes the row the keys reached.
    f.Open();
    f.Type(f.Grid(), Qt::Key_Down);
    f.Type(f.Grid(), Qt::Key_Down);
    // Two steps from item 0 have already set the index, yet OnSelect is counted only once Enter
    // confirms the row.
    QCOMPARE(f.edit->ItemIndex(), 2);
    f.Type(f.Grid(), Qt::Key_Return);
    QVERIFY(!f.edit->DroppedDown());
    QCOMPARE(f.edit->ItemIndex(), 2);
    QCOMPARE(f.edit->text(), QStringLiteral("item 02"));
    QCOMPARE(f.selects, 1);
  }

  void escape_after_moves_restores_the_row_and_text() {
    // Moving from item 1 by two rows writes "item 03" at once. Escape must undo that, and it
    // reports no choice.
    Fixture f(Letters(6), 1);
    f.edit->SetItemIndex(1);
    f.Open();
    f.Type(f.Grid(), Qt::Key_Down);
    f.Type(f.Grid(), Qt::Key_Down);
    QCOMPARE(f.edit->text(), QStringLiteral("item 03"));
    f.Type(f.Grid(), Qt::Key_Escape);
    QVERIFY(!f.edit->DroppedDown());
    QCOMPARE(f.edit->ItemIndex(), 1);
    QCOMPARE(f.edit->text(), QStringLiteral("item 01"));
    QCOMPARE(f.selects, 0);
  }

  void a_click_selects_and_closes_unless_the_grid_is_editable() {
    Fixture f(Letters(4), 1);
    f.Open();
    // Grid row 3 is item 2, because the header takes row 0.
    f.Click(0, 3);
    QVERIFY(!f.edit->DroppedDown());
    QCOMPARE(f.edit->ItemIndex(), 2);
    QCOMPARE(f.selects, 1);
    // The header and the right button select nothing.
    f.Open();
    f.Click(0, 0);
    f.Click(0, 2, Qt::RightButton);
    QVERIFY(f.edit->DroppedDown());
    QCOMPARE(f.selects, 1);
    f.edit->HideDropDown(true);
    f.edit->SetGridEditable(true);
    f.Open();
    f.Click(0, 2);
    // In an editable grid a click still selects and is still counted, but the popup has to stay
    // open for the cell to be edited.
    QVERIFY(f.edit->DroppedDown());
    QCOMPARE(f.edit->ItemIndex(), 1);
    QCOMPARE(f.selects, 2);
  }

  void typing_looks_up_and_completes() {
    // After 'a' the edit holds a completed "ABC" with the added part selected, so 'b' replaces
    // that part and the prefix becomes "ab". Case is ignored, and the text takes the item's
    // spelling.
    Fixture f;
    // Free typing: the typed part stays, the rest of the match is selected.
    f.Letter(f.edit.get(), 'a');
    f.Letter(f.edit.get(), 'b');
    QCOMPARE(f.edit->text(), QStringLiteral("ABC"));
    QCOMPARE(f.edit->selectedText(), QStringLiteral("C"));
    QCOMPARE(f.edit->ItemIndex(), 0);
    // A typed prefix of no item cuts off what followed the caret.
    f.edit->SetText(QString());
    // No item begins with q, so nothing is completed and the typed letter stands alone.
    f.Letter(f.edit.get(), 'q');
    QCOMPARE(f.edit->text(), QStringLiteral("q"));
  }

  // Where the grid drop-down parts from the multi-column drop-down: the
  // caret after a completion taken on key release, a step that stays on the
  // item, and a selection colour style's selection colour.
  void its_own_caret_steps_and_selection_colour() {
    Fixture f;
    f.Letter(f.edit.get(), 'x');
    QCOMPARE(f.edit->text(), QStringLiteral("XYZ"));
    QCOMPARE(f.edit->selectedText(), QStringLiteral("YZ"));
    // The caret stands before the selected part, at the end of what was typed, and not behind the
    // whole text.
    QCOMPARE(f.edit->cursorPosition(), 1);
    // No step that stays on the item writes its text.
    f.edit->SetItemIndex(0);
    // Puts in a text that differs from the item's without touching the index, so that any
    // rewriting by the steps below would be seen.
    f.edit->SetRawText(QStringLiteral("typed"));
    f.edit->SelectPreviousRow();
    f.edit->SelectFirstRow();
    f.edit->SelectPreviousPage();
    QCOMPARE(f.edit->text(), QStringLiteral("typed"));
    QCOMPARE(f.edit->ItemIndex(), 0);
    // The selection colour style sets a selection colour of its own (the
    // edit's own for the style is 0xFCEBDC).
    f.edit->SetSelectionColorStyle(scWindows7);
    QCOMPARE(f.edit->SelectionColor(), TColor(0xEACAB6));
  }

  void typing_in_a_list_selects_by_the_entry_or_its_last_letter() {
    // After 'a', the letter 'x' makes the entry "ax", which no item begins with. The last letter
    // alone is then tried, finds item 1 and becomes the new entry.
    Fixture f;
    f.edit->SetStyle(dsDropDownList);
    f.Letter(f.edit.get(), 'a');
    QCOMPARE(f.edit->ItemIndex(), 0);
    f.Letter(f.edit.get(), 'x');
    QCOMPARE(f.edit->ItemIndex(), 1);
    QCOMPARE(f.edit->text(), QStringLiteral("XYZ"));
    QCOMPARE(f.edit->LookupEntry(), QStringLiteral("x"));
    // Nothing matches: the entry is forgotten, the row stays.
    f.Letter(f.edit.get(), 'q');
    QCOMPARE(f.edit->ItemIndex(), 1);
    QCOMPARE(f.edit->LookupEntry(), QString());
  }

  void typing_into_the_edit_moves_the_open_grid() {
    // The letter goes to the edit and not to the grid, yet the lit row must follow: KLM is item 1
    // and therefore row 2.
    Fixture f({{"ABC"}, {"KLM"}, {"XYZ"}}, 1);
    f.Open();
    f.Letter(f.edit.get(), 'k');
    QCOMPARE(f.Grid()->Row(), 2);
    QCOMPARE(f.edit->text(), QStringLiteral("KLM"));
    QCOMPARE(f.edit->selectedText(), QStringLiteral("LM"));
  }

  void without_a_lookup_method_typing_never_moves() {
    // Checks both ways in, a typed letter and a direct call, since either could move the
    // selection.
    Fixture f;
    f.edit->SetStyle(dsDropDownList);
    f.edit->SetLookupMethod(lmNone);
    f.Letter(f.edit.get(), 'x');
    QCOMPARE(f.edit->ItemIndex(), -1);
    QCOMPARE(f.edit->TypeAheadLookup(QLatin1Char('a')), -1);
    QCOMPARE(f.edit->ItemIndex(), -1);
  }

  void escape_reselects_by_the_text() {
    // Here the popup is closed, so there is no opening to cancel. Escape looks for the item that
    // belongs to the text and, if there is none, clears the index and keeps the text.
    Fixture f;
    f.edit->SetText(QStringLiteral("XYZ"));
    f.Type(f.edit.get(), Qt::Key_Escape);
    QCOMPARE(f.edit->ItemIndex(), 1);
    f.edit->SetText(QStringLiteral("Q"));
    f.Type(f.edit.get(), Qt::Key_Escape);
    QCOMPARE(f.edit->ItemIndex(), -1);
    QCOMPARE(f.edit->text(), QStringLiteral("Q"));
  }

  void enter_with_return_is_tab_moves_the_focus() {
    Fixture f;
    // A second widget that can take the focus, without which a tab would have nowhere to go.
    QLineEdit next(&f.window);
    next.setGeometry(20, 60, 100, 22);
    next.show();
    f.edit->SetReturnIsTab(true);
    f.edit->setFocus();
    f.edit->SetText(QStringLiteral("xyz"));
    QTest::keyClick(f.edit.get(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(next.hasFocus(), test_limits::kHung_Ms);
    QCOMPARE(f.edit->ItemIndex(), 1);
    // Leaving by Enter also matches the typed "xyz" with its item and takes over that item's
    // spelling.
    QCOMPARE(f.edit->text(), QStringLiteral("XYZ"));
  }

  void narrowing_down_in_the_grid() {
    // Narrowing looks for the entry anywhere in the text: 'b' keeps "abc" and "cbd", which with
    // the header makes three rows.
    Fixture f({{"abc"}, {"xyz"}, {"cbd"}, {"qqq"}}, 1);
    f.edit->SetLookupMethod(lmNarrowDown);
    f.Open();
    f.Letter(f.Grid(), 'b');
    TZadColGrid* g = f.Grid();
    QCOMPARE(g->RowCount(), 3);
    QCOMPARE(g->GetCellEx(0, 1), QStringLiteral("abc"));
    QCOMPARE(g->GetCellEx(0, 2), QStringLiteral("cbd"));
    QCOMPARE(g->Row(), 1);
    // Backspace takes the completed part away first, then the entry; an
    // empty entry removes the filter.
    f.Type(f.Grid(), Qt::Key_Backspace, QStringLiteral("\b"));
    QCOMPARE(f.edit->text(), QStringLiteral("a"));
    QCOMPARE(f.edit->LookupEntry(), QStringLiteral("b"));
    f.Type(f.Grid(), Qt::Key_Backspace, QStringLiteral("\b"));
    QCOMPARE(f.edit->LookupEntry(), QString());
    // The tab character adds nothing to the entry but runs the look-up again, now with an empty
    // entry. All four items return, five rows with the header.
    f.edit->TypeAheadLookup(QLatin1Char('\t'));
    QCOMPARE(g->RowCount(), 5);
  }

  void a_lookup_in_a_sorted_grid_makes_the_items_row_current() {
    Fixture f({{"ABC"}, {"KLM"}, {"XYZ"}}, 1);
    f.edit->SetSorting(gsSingleColumn);
    // The first opening fills the grid, then the sort is set while the popup is closed, and the
    // second opening shows the rows in that order.
    f.Open();
    f.edit->HideDropDown(true);
    f.Grid()->SortSettings().Column = 0;
    f.Grid()->SortSettings().Direction = sdDescending;
    f.Open();
    TZadColGrid* g = f.Grid();
    QCOMPARE(g->GetCellEx(0, 1), QStringLiteral("XYZ"));
    f.Letter(g, 'a');
    // Descending order puts "ABC" last, in row 3, although it is item 0. A look-up that took the
    // item's index for its row would light row 1.
    QCOMPARE(g->Row(), 3);
    QCOMPARE(f.edit->ItemOfRow(g->Row()), 0);
    QCOMPARE(f.edit->text(), QStringLiteral("ABC"));
  }

  // Whatever the inner grid does to its rows and columns (narrowing, a
  // sort, a filter, a column move), the row Enter takes is the item the
  // row shows, each row a different item, and reopening shows it again.
  void the_row_shown_is_the_item_taken_data() {
    // The column "rows" lists the lookup texts expected from top to bottom. Narrowing by 'b' keeps
    // "bqq", while the filter "?b*" wants b as the second letter and drops it.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("items");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("plain") << "plain" << true << QStringList{"abc", "xyz", "cbd", "bqq"};
    QTest::newRow("narrowed down") << "narrow" << true << QStringList{"abc", "cbd", "bqq"};
    QTest::newRow("sorted descending") << "sort" << true << QStringList{"xyz", "cbd", "bqq", "abc"};
    QTest::newRow("narrowed in a sorted grid") << "sort narrow" << true << QStringList{"cbd", "bqq", "abc"};
    QTest::newRow("filtered") << "filter" << true << QStringList{"abc", "cbd"};
    QTest::newRow("column moved") << "move" << true << QStringList{"abc", "xyz", "cbd", "bqq"};
    QTest::newRow("column moved, no items") << "move" << false << QStringList{"abc", "xyz", "cbd", "bqq"};
  }
  void the_row_shown_is_the_item_taken() {
    QFETCH(QString, setup);
    QFETCH(bool, items);
    QFETCH(QStringList, rows);
    const QList<QStringList> all{{"abc", "A1"}, {"xyz", "X2"}, {"cbd", "C3"}, {"bqq", "B4"}};
    // Collects the items taken over all passes. Each pass builds a new control and takes row k, so
    // an index that appears twice means that two rows lead to the same item.
    QSet<int> taken;
    for (int k = 0; k < rows.size(); ++k) {
      Fixture f(items ? all : QList<QStringList>{}, 2);
      TZadColGrid* g = f.Grid();
      // The same four rows written as cells, for the case in which the grid is the only place that
      // holds the data.
      if (!items) {
        f.edit->SetUseItems(false);
        g->SetColCount(2);
        g->SetRowCount(1 + int(all.size()));
        g->SetCellEx(0, 0, QStringLiteral("Col 0"));
        g->SetCellEx(1, 0, QStringLiteral("Col 1"));
        for (int r = 0; r < all.size(); ++r)
          for (int c = 0; c < 2; ++c) g->SetCellEx(c, r + 1, all[r][c]);
      }
      // The grid is opened once before the sort is set, so that it has its rows and columns by
      // then.
      if (setup.contains(QLatin1String("sort"))) {
        f.edit->SetSorting(gsSingleColumn);
        f.Open();
        f.edit->HideDropDown(true);
        g->SortSettings().Column = 0;
        g->SortSettings().Direction = sdDescending;
      }
      if (setup == QLatin1String("move")) f.edit->SetColumnMoving(true);
      f.Open();
      if (setup.contains(QLatin1String("narrow"))) {
        f.edit->SetLookupMethod(lmNarrowDown);
        f.Letter(g, 'b');
      }
      if (setup == QLatin1String("filter")) {
        g->Filter().GetColFilter(0)->SetCondition(QStringLiteral("?b*"));
        g->SetFilterActive(true);
      }
      if (setup == QLatin1String("move")) g->MoveColumn(0, 1);
      // The column that shows the lookup texts, by its header.
      const int lookup = g->GetCellEx(0, 0) == QLatin1String("Col 0") ? 0 : 1;
      QCOMPARE(g->RowCount(), g->FixedRows() + int(rows.size()));
      for (int r = 0; r < rows.size(); ++r) QCOMPARE(g->GetCellEx(lookup, g->FixedRows() + r), rows[r]);
      // Home gives a known start on the first data row, from which k steps down reach row k of the
      // expected list.
      f.Type(g, Qt::Key_Home);
      for (int i = 0; i < k; ++i) f.Type(g, Qt::Key_Down);
      QCOMPARE(g->Row(), g->FixedRows() + k);
      f.Type(g, Qt::Key_Return);
      QVERIFY(!f.edit->DroppedDown());
      const QString wanted = rows[k];
      QCOMPARE(f.edit->text(), wanted);
      const int item = f.edit->ItemIndex();
      QVERIFY(item >= 0);
      // ItemIndex is the item (or, without items, the data row) that shows
      // the text.
      if (items) QCOMPARE(all[item][0], wanted);
      QVERIFY2(!taken.contains(item), qPrintable(QStringLiteral("item %1 taken twice").arg(item)));
      taken.insert(item);
      // A narrowed or filtered list is not opened again here; the remaining set-ups must light the
      // taken row at the next opening.
      if (setup.contains(QLatin1String("narrow")) || setup == QLatin1String("filter")) continue;
      f.Open();
      const int shown = g->GetCellEx(0, 0) == QLatin1String("Col 0") ? 0 : 1;
      QCOMPARE(g->GetCellEx(shown, g->Row()), wanted);
      f.edit->HideDropDown(true);
      QCOMPARE(f.edit->text(), wanted);
    }
  }

  // The grid drop-down with and without items through a user's steps in
  // several orders: after each the edit's text, ItemIndex naming the item
  // the text shows, the lit row, the columns and their widths, colours and
  // alignments. One row per fault met by a window holding the control; the
  // others mix narrowing, sorting, hidden and moved columns.
  void a_users_steps_keep_the_chosen_row_data() {
    QTest::addColumn<bool>("items");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("steps");
    // The letters in order stand for the cities as they are first listed, so "RBP" starts with
    // Rome and a sort has to move it. The steps are words separated by blanks that the test
    // carries out from left to right.
    struct Scenario {
      const char* name;
      const char* order;
      const char* steps;
    };
    const Scenario scenarios[] = {
        // A row chosen in a narrowed list is the row it is, also once the
        // narrowing went.
        {"narrowed choice", "BPR", "narrow enter leave open escape"},
        // A header sort lights the chosen row.
        {"header sort", "RBP", "rome enter open sort enter open escape"},
        // A cancelled opening after free typing gives the typed text back.
        {"cancel after typing", "BPR", "rome enter type open escape leave open escape"},
        // A hidden inner column adds no column at the next openings.
        {"hidden column", "BPR", "hide open escape open escape"},
        // Widths, colours and alignments beside a hidden column and after a
        // move (checked at every opening).
        {"widths beside a hidden column", "BPR", "hide open rome enter"},
        {"widths after a column move", "BPR", "move escape open rome enter open escape"},
        // Mixed orders.
        {"hide, narrow, leave", "BPR", "hide narrow enter leave open escape"},
        {"narrow, sort", "RBP", "narrow sort enter leave open sort escape"},
        {"sort, type, cancel", "RBP", "open sort rome enter type open escape"},
        {"hide, sort, narrow", "RBP", "hide open sort escape narrow enter leave open escape"},
        {"move, narrow, sort", "RBP", "move narrow enter open sort enter leave open escape"},
        {"narrow, cancel, reopen", "BPR", "narrow escape open rome escape open rome enter"},
    };
    // Each scenario runs twice, once with items and once with cells, which makes 24 rows with
    // names such as "cells: header sort".
    for (bool items : {true, false})
      for (const Scenario& s : scenarios)
        QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(items ? "items" : "cells", s.name)))
            << items << QString::fromLatin1(s.order) << QString::fromLatin1(s.steps);
  }
  void a_users_steps_keep_the_chosen_row() {
    QFETCH(bool, items);
    QFETCH(QString, order);
    QFETCH(QString, steps);
    QStringList names;
    for (QChar c : order)
      names << (c == u'B' ? QStringLiteral("Berlin") : c == u'P' ? QStringLiteral("Paris") : QStringLiteral("Rome"));
    City_List list(items, names);
    Fixture& f = list.f;
    TZadIrururOziz* g = list.Grid();
    QLineEdit other(&f.window);
    other.setGeometry(20, 300, 100, 22);
    other.show();
    // The modes are set once before the first step, and only where the scenario needs them, so
    // they hold for all openings.
    if (steps.contains(QLatin1String("narrow"))) f.edit->SetLookupMethod(lmNarrowDown);
    if (steps.contains(QLatin1String("sort"))) f.edit->SetSorting(gsSingleColumn);
    // The text at the last real opening, which is what Escape must bring back.
    QString opened;
    // ItemIndex names the item the edit shows, or none.
    const auto check_item = [&](const QString& Step) {
      QVERIFY2(f.edit->ItemIndex() == list.Item_Named(f.edit->text()),
               qPrintable(QStringLiteral("after %1: ItemIndex %2 for \"%3\"")
                              .arg(Step)
                              .arg(f.edit->ItemIndex())
                              .arg(f.edit->text())));
    };
    // The open list: the row the edit names lit, three columns, each
    // shown one in its own definition's share of the width, colour and
    // alignment.
    const auto check_open = [&]() {
      QVERIFY(f.edit->DroppedDown());
      // A freely typed text such as "zz" names no row, so in that case nothing is said about the
      // lit one.
      if (list.Item_Named(f.edit->text()) >= 0) QCOMPARE(list.Lit(), f.edit->text());
      QCOMPARE(g->AllColCount(), 3);
      QCOMPARE(g->ColCount(), 3 - g->NumHiddenColumns());
      const QMap<QString, int> width{{"ID", 30}, {"Name", 120}, {"Code", 60}};
      const QMap<QString, TColor> colour{{"ID", 0x0000FF}, {"Name", 0x00FF00}, {"Code", 0xFF0000}};
      const QMap<QString, TAlignment> alignment{{"ID", taRightJustify}, {"Name", taLeftJustify}, {"Code", taCenter}};
      int total = 0, shares = 0;
      for (int c = 0; c < g->ColCount(); ++c) {
        // Shown and stored positions differ once a column is hidden. With ID hidden, shown column
        // 0 is a later column of the store, and its header tells which definition applies.
        const int store = g->RealColIndex(c);
        const QString header = g->GetCellEx(store, 0);
        QVERIFY2(width.contains(header), qPrintable(QStringLiteral("column %1 shows \"%2\"").arg(c).arg(header)));
        total += g->ColWidths(c);
        shares += width[header];
        TCanvas::Brush_State brush;
        QFont font;
        TColor font_colour = clBlack;
        // Calls the handler directly, for data row 1, instead of reading painted pixels.
        g->OnGetCellColor(g, 1, store, 0, brush, font, font_colour);
        QCOMPARE(brush.Color, colour[header]);
        TAlignment h = taLeftJustify;
        TVAlignment v = vtaTop;
        // ID starts out centred and must come back right-aligned, so the definition has to win
        // over a value that is already set.
        if (header == QLatin1String("ID")) h = taCenter;
        g->OnGetAlignment(g, 1, store, h, v);
        QCOMPARE(h, alignment[header]);
      }
      // The shown columns share the grid's inside by their definitions.
      QVERIFY2(std::abs(total - g->viewport()->width()) <= 2, qPrintable(QString::number(total)));
      for (int c = 0; c < g->ColCount(); ++c) {
        const QString header = g->GetCellEx(g->RealColIndex(c), 0);
        // With ID hidden the shares add up to 120 + 60 = 180, so Name should take two thirds of
        // the width and Code one third.
        const double wanted = double(total) * width[header] / shares;
        QVERIFY2(std::abs(g->ColWidths(c) - wanted) <= 2,
                 qPrintable(QStringLiteral("%1 is %2 wide, not %3").arg(header).arg(g->ColWidths(c)).arg(wanted)));
      }
    };
    const auto open = [&]() {
      // A step may ask for the list while it is open. Returning here keeps the text saved at the
      // real opening.
      if (f.edit->DroppedDown()) return;
      opened = f.edit->text();
      // Alt+Down opens the popup by key, as a user would, instead of calling ShowDropDown.
      f.Type(f.edit.get(), Qt::Key_Down, QString(), Qt::AltModifier);
      check_open();
    };
    for (const QString& step : steps.split(QLatin1Char(' '))) {
      if (step == QLatin1String("hide")) {
        // With items the grid takes its columns at the first opening.
        if (list.Store_Col("ID") < 0) {
          open();
          f.Type(g, Qt::Key_Escape);
        }
        g->HideColumn(list.Store_Col("ID"));
        QCOMPARE(g->NumHiddenColumns(), 1);
      } else if (step == QLatin1String("move")) {
        // Code before Name, as a drag of its header does.
        f.edit->SetColumnMoving(true);
        open();
        // MoveColumn takes shown positions, so the store positions found by header are converted
        // first.
        g->MoveColumn(g->DisplColIndex(list.Store_Col("Code")), g->DisplColIndex(list.Store_Col("Name")));
        // The move changes the store as well: Code now stands directly before Name there.
        QCOMPARE(list.Store_Col("Code") + 1, list.Store_Col("Name"));
      } else if (step == QLatin1String("open")) {
        open();
      } else if (step == QLatin1String("narrow")) {
        open();
        // "r" keeps every city, "ro" only Rome, which comes to the row the
        // grid stands on (the current row does not move).
        for (char c : {'r', 'o', 'm'}) {
          // The edit and the lit row have to agree after each letter, not just once the list is
          // down to one city.
          f.Letter(g, c);
          QCOMPARE(f.edit->text(), list.Lit());
          check_item(step);
        }
        // The header and Rome.
        QCOMPARE(g->RowCount(), 2);
        QCOMPARE(list.Lit(), QStringLiteral("Rome"));
        QCOMPARE(f.edit->text(), QStringLiteral("Rome"));
        check_item(step);
      } else if (step == QLatin1String("rome")) {
        open();
        // End first, so that Home moves (a row reached is written).
        f.Type(g, Qt::Key_End);
        f.Type(g, Qt::Key_Home);
        // Three steps are enough for three cities. The limit makes a missing Rome fail in the
        // check below instead of looping for ever.
        for (int i = 0; i < 3 && list.Lit() != QLatin1String("Rome"); ++i) f.Type(g, Qt::Key_Down);
        QCOMPARE(list.Lit(), QStringLiteral("Rome"));
        QCOMPARE(f.edit->text(), QStringLiteral("Rome"));
        check_item(step);
      } else if (step == QLatin1String("sort")) {
        open();
        const QString before = f.edit->text();
        const int before_item = f.edit->ItemIndex();
        // Notes whether text and index agreed before the sort; only then can they be expected to
        // agree after it.
        const bool named = list.Item_Named(before) == before_item;
        f.Click(g->DisplColIndex(list.Store_Col("Name")), 0);
        QVERIFY(f.edit->DroppedDown());
        QCOMPARE(f.edit->text(), before);
        // Sorted by name, the chosen row still lit and named.
        QStringList shown;
        for (int r = g->FixedRows(); r < g->RowCount(); ++r) shown << g->GetCellEx(list.Store_Col("Name"), r);
        QStringList sorted = shown;
        // Compares the shown names with a sorted copy of themselves, so the check also fits a list
        // that is narrowed to fewer rows.
        sorted.sort();
        QCOMPARE(shown, sorted);
        if (named) {
          check_item(step);
          if (before_item >= 0) QCOMPARE(list.Lit(), before);
        }
      } else if (step == QLatin1String("enter")) {
        QVERIFY(f.edit->DroppedDown());
        // Read before Enter, since the row is to be compared as it was lit while the list was
        // open.
        const QString lit = list.Lit();
        f.Type(g, Qt::Key_Return);
        QVERIFY(!f.edit->DroppedDown());
        QCOMPARE(f.edit->text(), lit);
        check_item(step);
      } else if (step == QLatin1String("escape")) {
        QVERIFY(f.edit->DroppedDown());
        f.Type(g, Qt::Key_Escape);
        QVERIFY(!f.edit->DroppedDown());
        QCOMPARE(f.edit->text(), opened);
        check_item(step);
      } else if (step == QLatin1String("leave")) {
        QVERIFY(!f.edit->DroppedDown());
        const QString text = f.edit->text();
        const int item = f.edit->ItemIndex();
        // Going away and coming back removes the filters, and the rows may shift with that. The
        // chosen text and index must not.
        other.setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(other.hasFocus(), test_limits::kHung_Ms);
        f.edit->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(f.edit->hasFocus(), test_limits::kHung_Ms);
        QCOMPARE(f.edit->text(), text);
        QCOMPARE(f.edit->ItemIndex(), item);
      } else if (step == QLatin1String("type")) {
        QVERIFY(!f.edit->DroppedDown());
        // Selecting everything makes the first z replace the old text. No city begins with z, so
        // no completion gets in the way.
        f.edit->selectAll();
        f.Letter(f.edit.get(), 'z');
        f.Letter(f.edit.get(), 'z');
        QCOMPARE(f.edit->text(), QStringLiteral("zz"));
      } else {
        // A misspelt step fails the test instead of being passed over.
        QFAIL(qPrintable(QStringLiteral("no step ") + step));
      }
      // Stops at the first step that failed, as later ones would start from a wrong state, and
      // names it in the output.
      if (QTest::currentTestFailed()) {
        qWarning("failed at step %s", qPrintable(step));
        return;
      }
    }
  }

  void entering_removes_the_filters() {
    Fixture f({{"abc"}, {"xyz"}}, 1);
    f.edit->SetLookupMethod(lmNarrowDown);
    f.Open();
    f.Letter(f.Grid(), 'x');
    // The header and "xyz". Closing the popup does not have to bring the other row back; entering
    // the edit again does.
    QCOMPARE(f.Grid()->RowCount(), 2);
    f.edit->HideDropDown(true);
    QLineEdit other(&f.window);
    // The focus must really leave the edit, so that the next setFocus counts as entering it.
    other.show();
    other.setFocus();
    f.edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(f.edit->hasFocus(), test_limits::kHung_Ms);
    QCOMPARE(f.Grid()->RowCount(), 3);
    QCOMPARE(f.edit->LookupEntry(), QString());
  }

  void a_grid_without_items() {
    Fixture f({}, 1);
    f.edit->SetUseItems(false);
    TZadColGrid* g = f.Grid();
    // One header row and three data rows, written straight into the grid's cells.
    g->SetRowCount(4);
    g->SetCellEx(0, 1, QStringLiteral("one"));
    g->SetCellEx(0, 2, QStringLiteral("two"));
    g->SetCellEx(0, 3, QStringLiteral("three"));
    QString match;
    int row = -1;
    QVERIFY(f.edit->FindLookupMatch(QStringLiteral("TW"), match, row));
    // FindLookupMatch answers with a grid row, so "two" is row 2, while ItemIndex further down
    // counts data rows and gives 1 for the same text.
    QCOMPARE(row, 2);
    QCOMPARE(match, QStringLiteral("two"));
    f.edit->SetText(QStringLiteral("th"));
    f.Open();
    // The text "th" is enough to light "three" at the opening, and Up then goes to "two".
    QCOMPARE(g->Row(), 3);
    f.Type(g, Qt::Key_Up);
    f.Type(g, Qt::Key_Return);
    QCOMPARE(f.edit->ItemIndex(), 1);
    QCOMPARE(f.edit->text(), QStringLiteral("two"));
  }

  void styles_set_the_colours() {
    Fixture f;
    f.edit->SetComponentStyle(tsOffice2003Blue);
    QCOMPARE(f.edit->HeaderColor(), TColor(0xD68759));
    QCOMPARE(f.edit->LineColor(), TColor(0x962D00));
    QCOMPARE(f.edit->SelectionColorStyle(), scOffice2007);
    f.edit->SetComponentStyle(tsOffice2010Blue);
    // This style brings no colours of its own, so the header keeps the one from the style before.
    QCOMPARE(f.edit->HeaderColor(), TColor(0xD68759));
    f.edit->SetSelectionColorStyle(scWindows7);
    // The selection colour style also sets the line colours and thereby replaces those of the
    // component style.
    QCOMPARE(f.edit->LineColor(), TColor(0xECECF0));
    QCOMPARE(f.edit->FixedLineColor(), TColor(0xD4D2D1));
  }

  void the_grids_editor_opens_on_the_row_of_the_cell_text() {
    Register_Grid_Drop_Down_Editors();
    TZadIrururOziz grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.resize(400, 200);
    grid.SetOptions(grid.Options() | goEditing);
    // Column 1 alone uses the drop-down as its editor.
    grid.OnGetEditorType = [](TZadIrururOziz*, int ACol, int, TEditorType& AEditor) {
      if (ACol == 1) AEditor = edZadGridDropDown;
    };
    auto* editor = static_cast<TGridZadGridDropDown*>(grid.ZadGridDropDown());
    QVERIFY(editor);
    editor->Columns().Add();
    for (const char* text : {"ABC", "XYZ"}) editor->Items().Add().Text = QStringList{QString::fromLatin1(text)};
    grid.Store().Set_Text(1, 1, QStringLiteral("xy"));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(1, 1);
    grid.ShowInplaceEdit();
    QCOMPARE(grid.EditCtrl(), static_cast<QWidget*>(editor));
    QCOMPARE(editor->ItemIndex(), 1);
    // The cell's "xy" finds item 1 by its beginning, but the editor shows the cell's own text.
    // Merely opening it must not turn "xy" into "XYZ".
    QCOMPARE(editor->Text(), QStringLiteral("xy"));
    QVERIFY(editor->InnerGrid()->FixedRowAlways());
    grid.HideInplaceEdit();
    // An empty cell opens on the first row; a text of no row on none.
    grid.FocusCell(1, 2);
    grid.ShowInplaceEdit();
    QCOMPARE(editor->ItemIndex(), 0);
    QCOMPARE(editor->Text(), QString());
    grid.HideInplaceEdit();
    grid.Store().Set_Text(1, 3, QStringLiteral("Q"));
    grid.FocusCell(1, 3);
    grid.ShowInplaceEdit();
    QCOMPARE(editor->ItemIndex(), -1);
    QCOMPARE(editor->Text(), QStringLiteral("Q"));
    grid.HideInplaceEdit();
    // Closing the editor without a choice leaves the text in the cell, even though no item matches
    // it.
    QCOMPARE(grid.Store().Text(1, 3), QStringLiteral("Q"));
  }

  void forwarded_events() {
    Fixture f(Letters(30), 2);
    // TColor keeps red in the lowest byte, so 0x00FFFF is full red and green, the yellow that is
    // compared below.
    f.edit->Columns().Items(1).Color = 0x00FFFF;
    QObject* mouse_sender = nullptr;
    QObject* top_left_sender = nullptr;
    QObject* key_sender = nullptr;
    f.edit->OnGridMouseDown = [&](TZadIrururOziz* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
      mouse_sender = Sender;
    };
    f.edit->OnGridTopLeftChanged = [&](TCustomZadGridDropDown* Sender) { top_left_sender = Sender; };
    f.edit->OnGridKeyDown = [&](TCustomZadGridDropDown* Sender, int&, Qt::KeyboardModifiers) { key_sender = Sender; };
    f.Open();
    TZadColGrid* g = f.Grid();
    // Without OnGridGetCellColor a column paints in its own colour.
    const QImage shot = g->grab().toImage();
    const QRect cell = g->PlatformCellRect(1, 3).To_QRect();
    // A spot three pixels inside the upper right corner keeps clear of the text. It is mapped to
    // the grid because the picture covers the whole grid and not just its viewport.
    const QPoint inside = g->viewport()->mapTo(g, QPoint(cell.right() - 3, cell.top() + 3));
    QCOMPARE(shot.pixelColor(inside), QColor(0xFF, 0xFF, 0x00));
    f.Mouse(QEvent::MouseButtonPress, f.Cell_Center(0, 2), Qt::RightButton);
    // The mouse event names the inner grid as its sender, while the two events below name the
    // drop-down.
    QCOMPARE(mouse_sender, static_cast<QObject*>(g));
    g->SetTopRow(5);
    QCOMPARE(top_left_sender, static_cast<QObject*>(f.edit.get()));
    f.Type(g, Qt::Key_Down);
    QCOMPARE(key_sender, static_cast<QObject*>(f.edit.get()));
  }

  void the_popup_grid_asks_before_a_row_or_column_is_sized() {
    Fixture f;
    int asked_row = -1;
    f.edit->OnGridRowSize = [&](TZadIrururOziz*, int ARow, bool& Allow) {
      asked_row = ARow;
      Allow = false;
    };
    f.edit->OnGridColumnSize = [&](TZadIrururOziz*, int, bool& Allow) { Allow = false; };
    f.Open();
    QVERIFY(f.Grid()->OnRowSize && f.Grid()->OnColumnSize);
    bool allow = true;
    // Calls the handler that the drop-down put on the inner grid. The application's refusal has to
    // come back through the reference.
    f.Grid()->OnRowSize(f.Grid(), 2, allow);
    QCOMPARE(asked_row, 2);
    QVERIFY(!allow);
    allow = true;
    f.Grid()->OnColumnSize(f.Grid(), 1, allow);
    QVERIFY(!allow);
  }

  void a_window_opened_by_an_anchor_click_leaves_the_popup_open() {
    // Both handlers tell the popup that another window became active while they are still running.
    // Normally that closes it; during these two events it must stay open.
    Fixture f;
    QWidget other;
    f.edit->OnGridAnchorClick = [&](TZadIrururOziz*, int, int, const QString&, bool&) {
      // Another window takes the activation while the handler runs.
      f.edit->DropDownForm()->DeActivated(&other);
    };
    f.edit->OnGridEllipsClick = [&](TZadIrururOziz*, int, int, QString&) {
      f.edit->DropDownForm()->DeActivated(&other);
    };
    f.Open();
    bool handle = true;
    f.Grid()->OnAnchorClick(f.Grid(), 1, 0, QStringLiteral("x"), handle);
    QVERIFY(f.edit->DroppedDown());
    QString s;
    f.Grid()->OnEllipsClick(f.Grid(), 0, 1, s);
    QVERIFY(f.edit->DroppedDown());
    // The block has to be gone once the handlers returned, or it would outlast the click it was
    // meant for.
    QVERIFY(!f.edit->DropDownForm()->BlockActivate());
  }

  void presets_of_alignment_and_float_format() {
    Fixture f;
    f.edit->Columns().Items(1).Alignment = taRightJustify;
    f.Open();
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    f.Grid()->OnGetAlignment(f.Grid(), 1, 1, h, v);
    QCOMPARE(h, taRightJustify);
    // There is no definition for column 5, so the value passed in must come back unchanged;
    // centred is used because it differs from the right alignment of column 1.
    h = taCenter;
    f.Grid()->OnGetAlignment(f.Grid(), 1, 5, h, v);
    QCOMPARE(h, taCenter);
    bool is_float = true;
    QString format = QStringLiteral("%.2f");
    f.Grid()->OnGetFloatFormat(f.Grid(), 0, 1, is_float, format);
    // The preset format is cleared, so "%.2f" must not survive the call.
    QCOMPARE(format, QString());
  }
};

QTEST_MAIN(Grid_Drop_Down_Test)
#include "zad_grid_drop_down_test.moc"
