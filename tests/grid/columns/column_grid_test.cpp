// Column items, their collection and the column grid built on them.
#include <QtTest>
#include <memory>

#include "controls/format_settings.h"
#include "grid/columns/zad_column_grid.h"

namespace {

// Checks that a column grid and its column items stay in step both ways: a change to an item must
// show in cells, widths and per-cell answers, and a change to the grid's columns must add, drop,
// move or update items. Each test builds its own grid, changes one side and reads the other; only
// the popup test needs a visible window. Items are reached by position through Columns(), so a
// test that needs a certain number of columns sets it first. Row_Texts gives a whole row as one
// list, which shows order and content in a single comparison.
QStringList Row_Texts(TZadColumnGrid& grid, int r) {
  QStringList texts;
  for (int c = 0; c < grid.ColCount(); ++c) texts << grid.GetCellEx(c, r);
  return texts;
}

}  // namespace

class ColumnGridTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void new_grid_has_one_item_per_column() {
    TZadColumnGrid grid;
    QCOMPARE(grid.Columns().Count(), grid.ColCount());
    TGridColumnItem* item = grid.Columns()[1];
    QCOMPARE(item->Index(), 1);
    // The display name depends on the name: "Column 1" without one, "Col 1: speed" with one.
    QCOMPARE(item->DisplayName(), QString("Column 1"));
    item->SetName("speed");
    QCOMPARE(item->DisplayName(), QString("Col 1: speed"));
    QCOMPARE(grid.GetColumnByName("speed"), item);
    // Names are compared with case, and a name that is not found gives null.
    QVERIFY(!grid.GetColumnByName("Speed"));
    QCOMPARE(item->CheckTrue(), QString("Y"));
    QCOMPARE(item->CheckFalse(), QString("N"));
    QCOMPARE(item->DropDownCount(), 8);
    QCOMPARE(item->ColumnPopupType(), cpFixedCellsRClick);
    QCOMPARE(item->PrintBorders(), TCellBorders(cbTop | cbLeft | cbRight | cbBottom));
    // Valid indexes end at ColCount() - 1; one past the last throws instead of giving null.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.Columns().GetItem(grid.ColCount()));
    QCOMPARE(grid.GetVersionString(), QString("1.1.0.0 Dec, 2026"));
  }

  // Each grid answers its own version, also when read as a string grid.
  void version_is_the_class_of_the_object_data() {
    QTest::addColumn<bool>("column_grid");
    QTest::addColumn<uint>("number");
    QTest::addColumn<QString>("text");
    // The number holds one part per byte, highest first: 0x02000100 is 02, 00, 01, 00, so 2.0.1.0.
    QTest::newRow("string grid") << false << uint(0x02000100) << "2.0.1.0";
    QTest::newRow("column grid") << true << uint(0x01010000) << "1.1.0.0";
  }
  void version_is_the_class_of_the_object() {
    QFETCH(bool, column_grid);
    QFETCH(uint, number);
    QFETCH(QString, text);
    // Both kinds are held by a string-grid pointer, so the answers below must follow the class of
    // the object and not the type of the pointer.
    std::unique_ptr<TZadIrururOziz> made(column_grid ? new TZadColumnGrid : new TZadIrururOziz);
    const TZadIrururOziz& grid = *made;
    QCOMPARE(grid.GetVersionNr(), number);
    QCOMPARE(grid.GetVersionString(), text + " Dec, 2026");
    QCOMPARE(grid.Version(), text);
    // Writing the text changes nothing.
    made->SetVersion("9.9.9.9");
    QCOMPARE(grid.Version(), text);
  }

  // An item reads and writes its column's cells as numbers, dates and times
  // through the grid's typed accessors, errors included.
  void items_give_typed_access_to_their_column() {
    TZadColumnGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    TGridColumnItem* item = grid.Columns()[2];
    // The item's accessors take a row only; the column is the item's own position, here 2.
    item->SetInts(1, 42);
    QCOMPARE(grid.GetCellEx(2, 1), QString("42"));
    QCOMPARE(grid.Ints(2, 1), 42);
    QCOMPARE(item->GetInts(1), 42);
    item->SetFloats(2, 2.5);
    QCOMPARE(grid.Floats(2, 2), 2.5);
    QCOMPARE(item->GetFloats(2), 2.5);
    const QDateTime day(QDate(2024, 3, 5), QTime(0, 0));
    item->SetDates(3, day);
    QCOMPARE(item->GetDates(3), grid.Dates(2, 3));
    QCOMPARE(item->GetDates(3).date(), day.date());
    // This overwrites the date written to the same cell, so the date checks have to come before
    // it.
    item->SetTimes(3, QTime(14, 7, 0));
    QCOMPARE(item->GetTimes(3), grid.Times(2, 3));
    QCOMPARE(item->GetTimes(3).hour(), 14);
    QCOMPARE(item->GetTimes(3).minute(), 7);
    // Only column 2 was written.
    for (int r = 0; r < 4; ++r) QVERIFY(grid.GetCellEx(1, r).isEmpty() && grid.GetCellEx(3, r).isEmpty());

    item->SetRows(1, "abc");
    // Gives the text of the exception, or an empty string when nothing was thrown; a non-empty
    // result below therefore proves that the call failed.
    const auto message_of = [](auto&& call) -> QString {
      try {
        call();
      } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
      }
      return QString();
    };
    QCOMPARE(message_of([&] { item->GetInts(1); }), QString("Cell does not contain integer value"));
    QVERIFY(!message_of([&] { item->GetDates(1); }).isEmpty());
    QVERIFY(!message_of([&] { item->GetTimes(1); }).isEmpty());
    // Two decimal points: made of digits, yet not a float, so reading it must throw and not stop
    // at 1.2.
    item->SetRows(1, "1.2.3");
    QCOMPARE(message_of([&] { item->GetFloats(1); }), QString("Cell does not contain a float value"));
  }

  void header_write_reaches_row_zero_and_the_header_list() {
    TZadColumnGrid grid;
    grid.SetColCount(3);
    grid.Columns()[1]->SetHeader("Speed");
    QCOMPARE(grid.GetCellEx(1, 0), QString("Speed"));
    // The list has one entry per column, with an empty text where no header was set.
    QCOMPARE(grid.ColumnHeaders(), QStringList({"", "Speed", ""}));

    // Without a fixed row, row 0 is data: it stays; the list still follows.
    TZadColumnGrid plain;
    plain.SetColCount(3);
    plain.SetFixedRows(0);
    plain.SetCellEx(1, 0, "data");
    plain.Columns()[1]->SetHeader("Speed");
    QCOMPARE(plain.GetCellEx(1, 0), QString("data"));
    QCOMPARE(plain.ColumnHeaders(), QStringList({"", "Speed", ""}));
  }

  void header_list_and_typed_headers_reach_the_items() {
    TZadColumnGrid grid;
    grid.SetColCount(3);
    grid.SetColumnHeaders({"No", "Name", "Value"});
    QCOMPARE(grid.Columns()[2]->Header(), QString("Value"));
    QCOMPARE(grid.GetCellEx(2, 0), QString("Value"));

    TZadColumnGrid typed;
    typed.SetColCount(3);
    typed.SetCellEx(2, 0, "typed");
    // The change is made on column 0 so that item 2 can have its header only from the text typed
    // in row 0, not from a write of its own.
    typed.Columns()[0]->SetColor(clRed);  // any collection change
    QCOMPARE(typed.Columns()[2]->Header(), QString("typed"));
    QCOMPARE(typed.ColumnHeaders().value(2), QString("typed"));
  }

  void growing_copies_the_last_look_and_shrinking_frees() {
    TZadColumnGrid grid;
    grid.SetColCount(3);
    // Differs from the red given to the last column, so the check on the new column can tell which
    // of the two colours it took.
    grid.SetColor(0x00F0F0);
    TGridColumnItem* last = grid.Columns()[2];
    last->SetAlignment(taRightJustify);
    last->SetEditor(edDataCheckBox);
    last->SetCheckTrue("J");
    last->SetColor(clRed);
    last->SetHeader("Flag");
    last->SetDropDownCount(3);
    // The new item takes alignment, editor and check text from the last one. Header, colour and
    // drop-down count are not taken over: it has no header, the grid's colour and the default
    // count of 8.
    grid.SetColCount(4);
    QCOMPARE(grid.Columns().Count(), 4);
    TGridColumnItem* added = grid.Columns()[3];
    QCOMPARE(added->Alignment(), taRightJustify);
    QCOMPARE(added->Editor(), edDataCheckBox);
    QCOMPARE(added->CheckTrue(), QString("J"));
    QCOMPARE(added->Color(), TColor(0x00F0F0));
    QCOMPARE(added->Header(), QString());
    QCOMPARE(added->DropDownCount(), 8);
    // Items 2 and 3 go with their columns, so the pointers last and added must not be used from
    // here on.
    grid.SetColCount(2);
    QCOMPARE(grid.Columns().Count(), 2);
  }

  void collection_changes_resize_the_grid() {
    TZadColumnGrid grid;
    grid.SetColCount(3);
    grid.Columns().Add();
    QCOMPARE(grid.ColCount(), 4);
    // Inside BeginUpdate and EndUpdate the grid does not follow the collection: it stays at 4
    // columns after two additions and goes to 6 in one step at the end.
    grid.Columns().BeginUpdate();
    grid.Columns().Add();
    grid.Columns().Add();
    QCOMPARE(grid.ColCount(), 4);
    grid.Columns().EndUpdate();
    QCOMPARE(grid.ColCount(), 6);
    grid.Columns().Delete(5);
    QCOMPARE(grid.ColCount(), 5);
    // Never down to the fixed columns alone.
    grid.Columns().Clear();
    QCOMPARE(grid.ColCount(), 5);
  }

  void hidden_columns_keep_their_items() {
    TZadColumnGrid grid;
    grid.SetColCount(4);
    grid.Columns()[2]->SetWidth(77);
    grid.HideColumn(2);
    // ColCount counts the shown columns, Columns().Count() the hidden ones too. Code that takes
    // one for the other goes wrong as soon as a column is hidden.
    QCOMPARE(grid.ColCount(), 3);
    QCOMPARE(grid.Columns().Count(), 4);
    QCOMPARE(grid.Columns()[2]->Width(), 77);
    // With no shown column to resize, the item keeps the 90 and hands it over when the column
    // comes back.
    grid.Columns()[2]->SetWidth(90);
    grid.UnHideColumn(2);
    QCOMPARE(grid.ColWidths(2), 90);
  }

  void width_reads_the_live_column() {
    TZadColumnGrid grid;
    grid.Columns()[1]->SetWidth(120);
    QCOMPARE(grid.ColWidths(1), 120);
    grid.SetColWidths(1, 33);  // the user dragged the border
    QCOMPARE(grid.Columns()[1]->Width(), 33);
    // An item outside a grid has no column whose width it could read, so it answers 0.
    TGridColumnItem spare;
    QCOMPARE(spare.Width(), 0);
  }

  void assign_copies_everything_assign_visuals_the_look() {
    TZadColumnGrid grid;
    grid.SetColCount(3);
    TGridColumnItem& a = *grid.Columns()[1];
    a.SetHeader("A");
    a.SetName("a");
    a.SetTag(7);
    a.SetComboItems({"x", "y"});
    a.SetColumnPopupType(cpAllCellsLClick);
    a.SetPrintFontCustom(false);
    a.SetFloatFormat("%.1f");
    a.SetReadOnly(true);
    a.SetBorderPen(TCanvas::Pen_State{clRed, 3});
    TGridColumnItem copy;
    // The copy belongs to no grid, so what it answers must have been copied into it.
    copy.Assign(a);
    QCOMPARE(copy.Header(), QString("A"));
    QCOMPARE(copy.Tag(), 7);
    QCOMPARE(copy.ComboItems(), QStringList({"x", "y"}));
    QCOMPARE(copy.ColumnPopupType(), cpAllCellsLClick);
    QVERIFY(!copy.PrintFontCustom());
    QCOMPARE(copy.BorderPen().Width, 3);

    TGridColumnItem& b = *grid.Columns()[2];
    b.SetHeader("B");
    // Read-only state and float format come along with the look. Header, name, combo items and
    // popup type do not, so b keeps its own header and the defaults for the others.
    b.AssignVisuals(a);
    QCOMPARE(b.Header(), QString("B"));
    QCOMPARE(b.Name(), QString());
    QCOMPARE(b.ComboItems(), QStringList());
    QCOMPARE(b.ColumnPopupType(), cpFixedCellsRClick);
    QVERIFY(b.ReadOnly());
    QCOMPARE(b.FloatFormat(), QString("%.1f"));
    QCOMPARE(b.Color(), grid.Color());
  }

  void reset_organization_restores_the_design_order() {
    TZadColumnGrid grid;
    grid.SetColCount(3);
    // Without fixed columns, column 0 can take part in the reordering.
    grid.SetFixedCols(0);
    const QStringList names{"A", "B", "C"};
    for (int c = 0; c < 3; ++c) {
      grid.Columns()[c]->SetHeader(names[c]);
      grid.SetCellEx(c, 1, names[c].toLower());
    }
    // DefIdx is the position a column should return to: A goes to 2, B to 0 and C to 1, which
    // gives B, C, A.
    grid.Columns()[0]->SetDefIdx(2);
    grid.Columns()[1]->SetDefIdx(0);
    grid.Columns()[2]->SetDefIdx(1);
    grid.Columns().ResetOrganization();
    QCOMPARE(grid.ColumnHeaders(), QStringList({"B", "C", "A"}));
    // The cells must travel with the headers, or the data would end up under the wrong column.
    QCOMPARE(Row_Texts(grid, 1), QStringList({"b", "c", "a"}));
    QCOMPARE(grid.Columns()[0]->Header(), QString("B"));

    // Positions that are no permutation leave the order alone (and return).
    for (int c = 0; c < 3; ++c) grid.Columns()[c]->SetDefIdx(0);
    grid.Columns().ResetOrganization();
    QCOMPARE(Row_Texts(grid, 1), QStringList({"b", "c", "a"}));

    // Makes the present order the design order: each item takes its current position as DefIdx, so
    // a later reset would keep B, C, A.
    grid.Columns().SetOrganization();
    for (int c = 0; c < 3; ++c) QCOMPARE(grid.Columns()[c]->DefIdx(), c);
  }

  void moving_a_column_moves_its_item() {
    TZadColumnGrid grid;
    grid.SetColCount(5);
    // Header, tag and design position all carry the old column number, so each item can be
    // recognised after the move.
    for (int c = 0; c < 5; ++c) {
      grid.Columns()[c]->SetHeader(QString("H%1").arg(c));
      grid.Columns()[c]->SetTag(c);
      grid.Columns()[c]->SetDefIdx(c);
    }
    // AssignVisuals leaves the popup type out, so finding it at the new place shows that the whole
    // item moved and not just its look.
    grid.Columns()[3]->SetColumnPopupType(cpNormalCellsLClick);
    QList<QPair<int, int>> moves;
    grid.OnAfterColumnMoved = [&](TZadColumnGrid*, int from, int to) { moves << qMakePair(from, to); };
    // Column 3 goes to position 1, and columns 1 and 2 each shift one to the right: 0, 3, 1, 2, 4.
    // The event reports the move once, as from and to.
    grid.MoveColumn(3, 1);
    QCOMPARE(moves, (QList<QPair<int, int>>{{3, 1}}));
    QCOMPARE(grid.Columns().Count(), 5);
    QCOMPARE(grid.Columns()[1]->Tag(), 3);
    QCOMPARE(grid.Columns()[1]->DefIdx(), 3);
    QCOMPARE(grid.Columns()[1]->ColumnPopupType(), cpNormalCellsLClick);
    QCOMPARE(grid.Columns()[2]->Tag(), 1);
    QCOMPARE(Row_Texts(grid, 0), QStringList({"H0", "H3", "H1", "H2", "H4"}));
    QCOMPARE(grid.ColumnHeaders(), QStringList({"H0", "H3", "H1", "H2", "H4"}));
    // The flag for a move in progress must be down again once the move is done.
    QVERIFY(!grid.ColumnMoving());
  }

  void insert_and_remove_columns_take_items_along() {
    TZadColumnGrid grid;
    grid.SetColCount(4);
    for (int c = 0; c < 4; ++c) grid.Columns()[c]->SetTag(c);
    // The tags are now 0, 1, 0, 0, 2, 3, with the two fresh items at positions 2 and 3.
    grid.InsertCols(2, 2);
    QCOMPARE(grid.ColCount(), 6);
    QCOMPARE(grid.Columns().Count(), 6);
    QCOMPARE(grid.Columns()[2]->Tag(), 0);  // fresh
    QCOMPARE(grid.Columns()[4]->Tag(), 2);
    // Takes out positions 1 to 3, that is tag 1 and both fresh items, and leaves 0, 2, 3.
    grid.RemoveCols(1, 3);
    QCOMPARE(grid.ColCount(), 3);
    QCOMPARE(grid.Columns().Count(), 3);
    QCOMPARE(grid.Columns()[1]->Tag(), 2);
  }

  void float_format_is_per_column_with_locale_separators() {
    Format_Settings comma;
    comma.Decimal_Separator = ',';
    comma.Thousand_Separator = '.';
    Format_Settings_Scope scope(comma);
    TZadColumnGrid grid;
    grid.Columns()[1]->SetFloatFormat("%.2f");
    struct Case {
      int col;
      QString text, shown;
    };
    // "abc" and the empty text are no numbers and stay as they are, so an empty cell does not turn
    // into 0,00. In "1.234,5" the point is the thousand separator and drops out, giving 1234,50.
    // Column 2 has no format of its own and shows its text as typed.
    const QList<Case> cases{
        {1, "3,14159", "3,14"}, {1, "abc", "abc"}, {1, "", ""}, {1, "1.234,5", "1234,50"}, {2, "3,14159", "3,14159"}};
    for (const Case& c : cases) {
      grid.SetCellEx(c.col, 1, c.text);
      QCOMPARE(grid.GetFormattedCell(c.col, 1), c.shown);
    }
    QString format;
    grid.GetCellFloatFormat(1, 1, format);
    QCOMPARE(format, QString("%.2f"));
    // A column without its own format answers with the grid's.
    grid.GetCellFloatFormat(2, 1, format);
    QCOMPARE(format, grid.FloatFormat());
    // Opening an editor in the column leaves the grid's format alone.
    TEditorType editor = edNormal;
    grid.DoGetEditorType(1, 1, editor);
    QCOMPARE(grid.FloatFormat(), QString("%.2f"));
    // Until now the grid's format was equal to the column's, so the check above could not tell
    // them apart. With %.3f it shows if the column's %.2f were written into the grid.
    grid.SetFloatFormat("%.3f");
    grid.DoGetEditorType(1, 1, editor);
    QCOMPARE(grid.FloatFormat(), QString("%.3f"));
    // The event decides the text is no number.
    grid.OnGetFloatFormat = [](TZadIrururOziz*, int, int, bool& is_float, QString&) { is_float = false; };
    grid.SetCellEx(1, 1, "3,14159");
    QCOMPARE(grid.GetFormattedCell(1, 1), QString("3,14159"));
  }

  void size_limits_of_user_and_auto_sizing() {
    TZadColumnGrid grid;
    TGridColumnItem& item = *grid.Columns()[1];
    item.SetMinSize(40);
    item.SetMaxSize(100);
    item.SetAutoMinSize(60);
    item.SetAutoMaxSize(70);
    // Pairs of wanted and resulting width within 40 to 100: 20 is raised to 40, 150 cut to 100,
    // and 70 passes.
    const QList<QPair<int, int>> user{{20, 40}, {150, 100}, {70, 70}};
    for (auto [in, out] : user) {
      int w = in;
      grid.DoUpdateColumnSize(Real_Col(1), w);
      QCOMPARE(w, out);
    }
    // Automatic sizing has its own range, 60 to 70, so 150 stops at 70 here and not at the user's
    // limit of 100.
    const QList<QPair<int, int>> automatic{{20, 60}, {150, 70}, {65, 65}};
    for (auto [in, out] : automatic) {
      int w = in;
      grid.DoUpdateColumnSizeAuto(Real_Col(1), w);
      QCOMPARE(w, out);
    }
    int w = 500;
    grid.OnUpdateColumnSize = [](TZadIrururOziz*, int, int& width) { width += 1; };
    // The limit cuts 500 to 100, then the handler adds 1. The result of 101 shows that the width
    // is not limited again after the event.
    grid.DoUpdateColumnSize(Real_Col(1), w);
    QCOMPARE(w, 101);  // the event has the last word
  }

  void per_cell_answers_come_from_the_items() {
    TZadColumnGrid grid;
    grid.SetColCount(4);
    // Makes the last row a footer, so the checks can show that the item speaks for normal rows
    // only and not for header or footer.
    grid.SetFixedFooters(1);
    TGridColumnItem& item = *grid.Columns()[2];
    item.SetAlignment(taRightJustify);
    item.SetHeaderAlignment(taCenter);
    item.SetEditor(edDataCheckBox);
    item.SetCheckTrue("J");
    item.SetCheckFalse("-");
    item.SetColor(clRed);
    item.SetPassword(true);
    item.SetBorders(cbLeft | cbBottom);

    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    grid.DoGetAlignment(2, 3, h, v);
    QCOMPARE(h, taRightJustify);
    // The header row follows HeaderAlignment, so the same column answers right in row 3 and centre
    // in row 0.
    grid.DoGetAlignment(2, 0, h, v);
    QCOMPARE(h, taCenter);

    QString text;
    grid.DoGetCheckTrue(2, 3, text);
    QCOMPARE(text, QString("J"));
    grid.OnGetCheckTrue = [](TZadIrururOziz*, int, int, QString& value) { value = "event"; };
    grid.DoGetCheckTrue(2, 3, text);
    QCOMPARE(text, QString("J"));  // the item wins over the event
    grid.DoGetCheckTrue(2, 0, text);
    QCOMPARE(text, QString("event"));  // header row: not the item's
    grid.DoGetCheckFalse(2, 3, text);
    QCOMPARE(text, QString("-"));

    QCOMPARE(grid.GetCellType(2, 3), ctDataCheckBox);
    QCOMPARE(grid.GetCellType(2, 0), ctEmpty);
    QCOMPARE(grid.GetCellType(2, grid.RowCount() - 1), ctEmpty);  // footer
    // The column's box comes as a ctVirtCheckBox graphic, while GetCellType reports it as
    // ctDataCheckBox; code that tests the type must know which of the two calls it used.
    QCOMPARE(grid.GetCellGraphic(2, 3)->CellType, ctVirtCheckBox);
    QVERIFY(!grid.GetCellGraphic(2, 0));
    QVERIFY(!grid.GetCellGraphic(1, 3));
    // The column's shared box is no cell's own object: removing leaves it be.
    QVERIFY(grid.RemoveCellGraphic(2, 3));
    QCOMPARE(grid.GetCellGraphic(2, 3)->CellType, ctVirtCheckBox);

    TCanvas::Brush_State brush;
    QFont font;
    TColor font_colour = clNone;
    grid.DoGetCellColor(2, 3, 0, brush, font, font_colour);
    QCOMPARE(brush.Color, TColor(clRed));
    // A colour set on the cell itself wins over the column's. Row 4 is used so that row 3 still
    // shows the column's red.
    grid.GetCellProperties(2, 4)->SetBrushColor(clBlue);
    grid.DoGetCellColor(2, 4, 0, brush, font, font_colour);
    QCOMPARE(brush.Color, TColor(clBlue));
    // Fixing the column puts the grid's fixed colour in place of the item's red. It is undone
    // below so that the later checks see a normal column again.
    item.SetFixed(true);
    grid.DoGetCellColor(2, 3, 0, brush, font, font_colour);
    QCOMPARE(brush.Color, grid.FixedColor());
    QVERIFY(grid.IsFixed(2, 3));
    item.SetFixed(false);
    QVERIFY(!grid.IsFixed(2, 3));

    bool password = false;
    grid.DoIsPasswordCell(2, 3, password);
    QVERIFY(password);

    TCellBorders borders = 0;
    TColor pen_colour = 0;
    int pen_width = 0;
    grid.DoGetCellBorder(2, 3, borders, pen_colour, pen_width);
    QCOMPARE(borders, TCellBorders(cbLeft | cbBottom));
    // No border colour was set on the item, so this is its default.
    QCOMPARE(pen_colour, TColor(clSilver));

    TGridColumnItem& combo = *grid.Columns()[1];
    combo.SetEditor(edComboList);
    combo.SetComboItems({"a", "b"});
    combo.SetDropDownCount(4);
    QVERIFY(grid.DoHasComboBox(1, 3));
    QVERIFY(!grid.DoHasComboBox(1, 0));
    TEditorType editor = edNormal;
    // Asking for the editor type also fills EditorSettings from the column's item, so this call
    // has to come before the settings are read.
    grid.DoGetEditorType(1, 3, editor);
    QCOMPARE(editor, edComboList);
    QCOMPARE(grid.EditorSettings().ComboItems, QStringList({"a", "b"}));
    QCOMPARE(grid.EditorSettings().DropDownCount, 4);

    // Starts from another style than the item's, so the result cannot be a value left untouched.
    TSortStyle style = ssAutomatic;
    QString prefix, suffix;
    combo.SetSortStyle(ssNumeric);
    combo.SetSortPrefix("$");
    grid.DoGetFormat(1, style, prefix, suffix);
    QCOMPARE(style, ssNumeric);
    QCOMPARE(prefix, QString("$"));
  }

  void editability_from_items_cells_and_event() {
    TZadColumnGrid grid;
    grid.SetColCount(4);
    grid.Columns()[2]->SetReadOnly(true);
    grid.Columns()[3]->SetFixed(true);
    grid.GetCellProperties(1, 5)->SetReadOnly(true);
    struct Case {
      int col, row;
      bool editable;
    };
    // In order: a free cell, a read-only column, a fixed column item, a read-only cell, the grid's
    // own fixed column and its fixed row. A single one of these reasons is enough to refuse.
    const QList<Case> cases{{1, 3, true}, {2, 3, false}, {3, 3, false}, {1, 5, false}, {0, 3, false}, {1, 0, false}};
    for (const Case& c : cases) {
      bool can = true;
      grid.CheckCellEditable(c.col, c.row, can);
      QCOMPARE(can, c.editable);
    }
    // The handler gets the decision by reference and can overturn it: cell (1, 5), refused above
    // as read-only, becomes editable.
    grid.OnCanEditCell = [](TZadIrururOziz*, int, int ACol, bool& can) { can = can || ACol == 1; };
    bool can = false;
    grid.CheckCellEditable(1, 5, can);
    QVERIFY(can);
  }

  void columns_round_trip_through_a_stream() {
    TZadColumnGrid grid;
    grid.SetColCount(4);
    TGridColumnItem& item = *grid.Columns()[2];
    item.SetHeader("Flag");
    item.SetEditor(edDataCheckBox);
    item.SetCheckTrue("J");
    // The second entry holds characters that have a meaning in XML, so it comes back intact only
    // if writing escapes them.
    item.SetComboItems({"a", "b <&>"});
    item.SetBorderPen(TCanvas::Pen_State{clRed, 2});
    item.SetFont(TGridFont{QFont("Serif", 13), clBlue});
    item.SetWidth(91);
    item.SetPrintFontCustom(false);
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    grid.SaveColumnsToStream(saved);

    TZadColumnGrid other;
    // One column more than the stream holds: loading must not shrink the grid to the four saved
    // ones.
    other.SetColCount(5);
    // Reads directly from the bytes held by saved, which therefore has to outlive this buffer.
    QBuffer in(&saved.buffer());
    in.open(QIODevice::ReadOnly);
    other.LoadColumnsFromStream(in);
    QCOMPARE(other.ColCount(), 5);
    QCOMPARE(other.Columns().Count(), 5);
    const TGridColumnItem& read = *other.Columns()[2];
    QCOMPARE(read.Header(), QString("Flag"));
    QCOMPARE(read.Editor(), edDataCheckBox);
    QCOMPARE(read.CheckTrue(), QString("J"));
    QCOMPARE(read.ComboItems(), QStringList({"a", "b <&>"}));
    QCOMPARE(read.BorderPen().Color, TColor(clRed));
    QCOMPARE(read.BorderPen().Width, 2);
    QCOMPARE(read.Font().Font.pointSize(), 13);
    QCOMPARE(read.Font().Color, TColor(clBlue));
    QVERIFY(!read.PrintFontCustom());
    // Width and header are read from the grid and not from the item, to show that loading also
    // reaches the live column and row 0.
    QCOMPARE(other.ColWidths(2), 91);
    QCOMPARE(other.GetCellEx(2, 0), QString("Flag"));

    // A stream that does not read leaves the columns as they were; so does one
    // naming a choice outside its list (alignment, editor, sort style, pen style).
    const QList<QByteArray> bad{"",
                                "<Other/>",
                                "<Columns><Item><Width>wide</Width></Item></Columns>",
                                "<Columns><Item><Font>x</Font></Item></Columns>",
                                "<Columns><Item>",
                                "<Columns><Item><Alignment>4</Alignment></Item></Columns>",
                                "<Columns><Item><HeaderAlignment>-1</HeaderAlignment></Item></Columns>",
                                "<Columns><Item><Editor>999</Editor></Item></Columns>",
                                "<Columns><Item><SortStyle>20</SortStyle></Item></Columns>",
                                "<Columns><Item><ColumnPopupType>6</ColumnPopupType></Item></Columns>",
                                "<Columns><Item><BorderPen>0,1,6</BorderPen></Item></Columns>"};
    for (const QByteArray& bytes : bad) {
      // QBuffer takes a pointer to a modifiable array, so the constant entry is copied; the copy
      // is declared first because it must outlive the buffer.
      QByteArray copy = bytes;
      QBuffer b(&copy);
      b.open(QIODevice::ReadOnly);
      QVERIFY_THROWS_EXCEPTION(std::runtime_error, other.LoadColumnsFromStream(b));
      // Checked after each bad stream, since the same grid is used for the next: a partial load
      // that replaced or dropped items would show here.
      QCOMPARE(other.Columns()[2]->Header(), QString("Flag"));
      QCOMPARE(other.Columns().Count(), 5);
    }
  }

  void loaded_grid_records_the_design_order() {
    TZadColumnGrid grid;
    grid.SetColCount(3);
    // 7 is no position in a grid of three columns, so it can only disappear if Loaded writes the
    // design positions anew.
    grid.Columns()[1]->SetDefIdx(7);
    grid.Loaded();
    for (int c = 0; c < 3; ++c) QCOMPARE(grid.Columns()[c]->DefIdx(), c);
  }

  void column_popup_by_click_kind() {
    TZadColumnGrid grid;
    grid.resize(400, 250);
    grid.show();
    // The clicks below go to positions taken from CellRect, so the grid must be on screen in its
    // final size first.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QMenu menu;
    grid.Columns()[1]->SetColumnPopup(&menu);
    int events = 0, shown = 0;
    // Counts only calls that pass this column's menu, so an event with another menu or none would
    // leave the number unchanged.
    grid.OnColumnPopup = [&](TZadColumnGrid*, int, int, QMenu* m) { events += m == &menu; };
    // Takes the request to show the menu and counts it, so no menu has to open and hold up the
    // test.
    grid.ShowPopup = [&](QMenu*, const QPoint&) { ++shown; };
    const TRect header = grid.CellRect(1, 0), normal = grid.CellRect(1, 2);
    // The default kind is a right click on fixed cells, and the header is one: both the event and
    // the menu follow.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, QPoint(header.Left + 5, header.Top + 5));
    QCOMPARE(events, 1);
    QCOMPARE(shown, 1);
    // A normal cell with the fixed-cells kind: the event, no menu.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, QPoint(normal.Left + 5, normal.Top + 5));
    QCOMPARE(events, 2);
    QCOMPARE(shown, 1);
    // The wrong button for this kind, so neither event nor menu follows, even on the header.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(header.Left + 5, header.Top + 5));
    QCOMPARE(events, 2);
    // With this kind a left click counts on a normal cell too, and the menu is shown a second
    // time.
    grid.Columns()[1]->SetColumnPopupType(cpAllCellsLClick);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(normal.Left + 5, normal.Top + 5));
    QCOMPARE(shown, 2);
    // A destroyed menu is forgotten.
    {
      // The menu dies at the end of this block while the grid lives on, so the item must drop its
      // pointer by itself.
      QMenu gone;
      grid.Columns()[2]->SetColumnPopup(&gone);
    }
    QVERIFY(!grid.Columns()[2]->ColumnPopup());
  }
};

// Creates the QApplication that the grids and menus, being widgets, need before the first test
// runs. The include after it brings in the meta-object code for a Q_OBJECT class declared in a
// source file.
QTEST_MAIN(ColumnGridTest)
#include "column_grid_test.moc"
