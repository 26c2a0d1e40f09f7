// Every load and clear of cells, taken from the grid's own list of them,
// under a fixed footer and a floating one, each alone and with a hidden
// column, an active filter, an editor open with typed text, or an undo list
// holding an earlier edit: the rows and texts afterwards, the footer rows
// last and counting what the cells hold, the editor gone without writing,
// the filter's rows back, and an Undo that writes nothing into the new cells.
#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/cells_load_gate.h"
#include "grid/undo/zad_grid_undo_redo.h"
#include "mdb_fixture.h"

namespace {

// Both kinds leave the footer as the grid's last row. Fixed marks an ordinary row as a footer, and
// its texts must outlive a load. Floating has a calculated row, whose sum must follow the new
// cells.
enum class Footer { Fixed, Floating };
// One state per table row, set on the target just before the road runs. Both enums pass through
// the QtTest columns as int and are cast back in the test.
enum class Extra { None, Hidden_Column, Filter, Editor, Undo };

// Column 0 is the fixed column, so the loops over data cells start at column 1 and row 1.
constexpr int Cols = 4, Data = 4;  // row 0 titles, rows 1..4 data, row 5 the footer

// Column 1 holds numbers (the footer sums it); the others name their cell.
QString Text(const QString& prefix, int c, int r) {
  // Row 0 is tested before the column, so column 1 gets a title such as "Lh1" and the sum under it
  // meets no number from the title row.
  if (r == 0) return prefix + "h" + QString::number(c);
  // The factor of ten tells the two grids apart in the sums: a source "L" adds up to 10 + 20 + 30
  // + 40 = 100, a target "O" to 1 + 2 + 3 + 4 = 10.
  if (c == 1) return QString::number(prefix == "L" ? 10 * r : r);
  return prefix + QString::number(c) + "r" + QString::number(r);
}

// A grid of known texts with its own undo list. undo is declared before grid because members are
// destroyed in reverse order: the grid was given a pointer to the list and so goes first.
struct Test_Grid {
  TZadGridUndoRedo undo;
  TZadIrururOziz grid;
  Test_Grid(Footer footer, const QString& prefix, int data = Data) {
    grid.SetUndoRedo(&undo);
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetColCount(Cols);
    // One title row and one footer row come on top of the data rows: 4 data rows make 6 rows, with
    // the footer at index data + 1.
    grid.SetRowCount(data + 2);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    for (int r = 0; r <= data; ++r)
      for (int c = 0; c < Cols; ++c) grid.SetCellEx(c, r, Text(prefix, c, r));
    // The footer row is still unwritten here, as the fill above stops at row `data`. A fixed
    // footer gets "F" in each column. A floating one has just column 1 calculated.
    if (footer == Footer::Fixed) {
      grid.SetFixedFooters(1);
      for (int c = 0; c < Cols; ++c) grid.SetCellEx(c, data + 1, "F");
    } else {
      grid.FloatingFooter().SetFooterStyle(fsFixedLastRow);
      grid.FloatingFooter().SetVisible(true);
      grid.FloatingFooter().SetColumnCalc(1, acSUM);
    }
    grid.resize(500, 300);
  }
  // Row after row with hidden columns included, so row r starts at index r * AllColCount(). The
  // comparison after an insert cuts out its rows by that rule.
  QStringList Cells() {
    QStringList all;
    for (int r = 0; r < grid.RowCount(); ++r)
      for (int c = 0; c < grid.AllColCount(); ++c) all << grid.GetGridCell(c, r);
    return all;
  }
  // Matches a whole cell text: "zzz" is not found inside a longer text.
  bool Holds(const QString& text) { return Cells().contains(text); }
};

// How each road is driven: the source grid written by the matching writer
// into `dir`, then read into the target; or the target cleared.
struct Road {
  // Whether the target's data rows afterwards are the source's.
  bool from_source = true;
  // Left empty by the default Road. The tests check it before calling, since calling an empty
  // std::function throws.
  std::function<void(Test_Grid& source, Test_Grid& target, const QString& dir)> run;
};

// Maps a load to the calls that drive it. A new entry in the grid's list needs a case here:
// without one the function ends at the empty Road, and both table tests fail on its missing run.
Road Road_Of(Cells_Load load) {
  switch (load) {
    case Cells_Load::CSV_Replace:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString& dir) {
                s.grid.SaveToCSV(dir + "/a.csv");
                t.grid.LoadFromCSV(dir + "/a.csv");
              }};
    case Cells_Load::CSV_Insert:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString& dir) {
                // The data rows only: they are added after the target's.
                s.grid.SetSaveFixedCells(false);
                s.grid.SaveToCSV(dir + "/a.csv");
                // The target gets the same setting as the source, so that reader and writer agree
                // that the file has no title row and no fixed column.
                t.grid.SetSaveFixedCells(false);
                t.grid.InsertFromCSV(dir + "/a.csv");
              }};
    case Cells_Load::CSV_Stream:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString& dir) {
                s.grid.SaveToCSV(dir + "/a.csv");
                QFile file(dir + "/a.csv");
                // Inside a lambda QVERIFY returns from the lambda alone. The tests therefore ask
                // QTest::currentTestFailed() after each run before they go on.
                QVERIFY(file.open(QIODevice::ReadOnly));
                t.grid.LoadFromCSVStream(file);
              }};
    case Cells_Load::Text_File:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString& dir) {
                s.grid.SaveToFile(dir + "/a.txt");
                t.grid.LoadFromFile(dir + "/a.txt");
              }};
    case Cells_Load::Text_Stream:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString&) {
                QBuffer buffer;
                buffer.open(QIODevice::ReadWrite);
                s.grid.SaveToStream(buffer);
                // Writing leaves the buffer's position at its end, so it must go back to 0 before
                // the same buffer is read.
                buffer.seek(0);
                t.grid.LoadFromStream(buffer);
              }};
    case Cells_Load::XML:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString& dir) {
                s.grid.SaveToXML(dir + "/a.xml", "list", "row", nullptr, true);
                t.grid.LoadFromXML(dir + "/a.xml");
              }};
    case Cells_Load::Fixed_Text:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString& dir) {
                // The list goes into the save empty. What it holds afterwards is taken as the
                // column widths from which the reading positions are built.
                TIntList widths(0, 0);
                s.grid.SaveToFixed(dir + "/a.txt", widths);
                TIntList positions(0, 0);
                int at = 1;
                positions.Add(at);
                // Turns widths into start positions counted from 1, with one more entry that
                // closes the last column. Widths 3 and 4 give 1, 4, 8.
                for (int k = 0; k < widths.Count(); ++k) positions.Add(at += widths.GetInteger(k));
                t.grid.LoadFromFixed(dir + "/a.txt", positions);
              }};
    case Cells_Load::Bin_File:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString& dir) {
                s.grid.SaveToBinFile(dir + "/a.bin");
                t.grid.LoadFromBinFile(dir + "/a.bin");
              }};
    case Cells_Load::Bin_Stream:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString&) {
                QBuffer buffer;
                buffer.open(QIODevice::ReadWrite);
                s.grid.SaveToBinStream(buffer);
                buffer.seek(0);
                t.grid.LoadFromBinStream(buffer);
              }};
    case Cells_Load::Workbook:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString& dir) {
                s.grid.SaveToXLS(dir + "/a.xlsx");
                t.grid.LoadFromXLS(dir + "/a.xlsx");
              }};
    case Cells_Load::Database:
      // The rows come from the database table and not from the source grid, so from_source is
      // false and the comparison with the "L" texts is left out.
      return {false, [](Test_Grid&, Test_Grid& t, const QString&) {
                t.grid.LoadFromMDBTable(mdb_fixture::Fruit_Mdb(), "Fruit");
              }};
    case Cells_Load::Clear:
      return {false, [](Test_Grid&, Test_Grid& t, const QString&) { t.grid.Clear(); }};
    case Cells_Load::Clear_Normal:
      return {false, [](Test_Grid&, Test_Grid& t, const QString&) { t.grid.ClearNormalCells(); }};
    case Cells_Load::Assign:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString&) { t.grid.AssignCells(s.grid); }};
  }
  // Reached for a load without a case above: the Road returned has no run.
  return {};
}

// Opens the editor on (1, 2) and types over its text, leaving it open.
void Type_Into_Editor(TZadIrururOziz& grid, const QString& text, bool commit) {
  // The grid must be shown first, because the keys go to whichever widget has the focus. The
  // QVERIFYs here leave just this helper, so callers check currentTestFailed() themselves.
  grid.FocusCell(1, 2);
  QTest::keyClick(&grid, Qt::Key_F2);
  QVERIFY(grid.EditorMode());
  // F2 opened the editor and gave it the focus, which is how the test gets hold of it without
  // asking the grid.
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor);
  // Ctrl+A selects the old text, so that the typed keys replace it instead of being added to it.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, text);
  if (commit) QTest::keyClick(editor, Qt::Key_Return);
}

// The target of the state table holds more data rows than the source, so
// that a load shortens it.
constexpr int Old_Data = 6;

// Whether a text is one the target held before the road (or typed into it).
bool Old_Text(const QString& text) {
  // Matches data texts such as "O2r1". Titles such as "Oh2" and the bare numbers of column 1 do
  // not match, so this test alone does not find those left behind.
  static const QRegularExpression old(QStringLiteral("^O[0-9]r[0-9]+$"));
  return text == QLatin1String("zzz") || old.match(text).hasMatch();
}

// Sets one state of the gate's list on the target; the control it placed,
// when it placed one.
QWidget* Set_State(TZadIrururOziz& g, Content_State state) {
  // Returns a widget for Cell_Controls and nullptr for the other states. A helper that fails
  // inside it does not stop the caller, which has to check currentTestFailed().
  switch (state) {
    case Content_State::Editor:
      Type_Into_Editor(g, "zzz", false);
      break;
    case Content_State::Filter:
      // Accepts the even rows: of data rows 1 to 6 it keeps 2, 4 and 6. The handler stays set
      // after the load, until the test takes it off.
      g.OnCustomFilter = [](TZadIrururOziz*, int ARow, bool& Accept) { Accept = ARow % 2 == 0; };
      // This is the second condition, after the one the test adds for column 0. The test counts
      // the conditions after this function has run, so that both are expected to stay.
      g.Filter().Add()->SetColumn(1);
      g.SetFilterActive(true);
      break;
    case Content_State::Narrowing:
      // Rows 2.. hidden; the last text "O2r1".
      g.NarrowDown("O2r1", 2);
      break;
    case Content_State::Groups:
      g.Group(2);
      break;
    case Content_State::Nodes:
      g.AddNode(2, 3);
      g.ContractNode(2);
      break;
    case Content_State::Hidden_Rows:
      g.HideRow(3);
      break;
    case Content_State::Sort_Memory:
      // Set before QSort, so that the sort has an earlier order to remember. That memory is what
      // the load must drop.
      g.SortSettings().UndoSort = true;
      g.SortSettings().Column = 2;
      g.SortSettings().Direction = sdDescending;
      g.QSort();
      break;
    case Content_State::Cell_Controls: {
      // Created without a parent and handed back, because the test must still reach it once the
      // grid has let go of it.
      auto* control = new QLineEdit;
      g.SetCellControls(2, 3, control);
      return control;
    }
    case Content_State::Data_Cells:
      // The block covers columns 2 and 3 of rows 2 and 3, and the colour lies below it in row 4.
      // Four loaded data rows still reach row 4, so a red left there shows up in the colour
      // comparison.
      g.MergeCells(2, 2, 2, 2);
      g.SetColors(3, 4, clRed);
      break;
    case Content_State::Rows_Past_End:
      // A cut takes a fixed footer row with the rest; the new last row is
      // made the footer again.
      g.SetRowCount(g.RowCount() - 2);
      if (!g.FloatingFooter().Visible())
        for (int c = 0; c < Cols; ++c) g.SetCellEx(c, g.RowCount() - 1, "F");
      break;
    case Content_State::Cols_Past_End:
      // Two columns past any road's, filled, then cut.
      g.SetColCount(Cols + 2);
      // Starts at row 0, so the title cells "Oh4" and "Oh5" are cut off along with the data. A
      // later growth of the columns must bring back neither. The footer row is left out.
      for (int r = 0; r < g.Data_Row_End(); ++r)
        for (int c = Cols; c < Cols + 2; ++c) g.SetCellEx(c, r, Text("O", c, r));
      g.SetColCount(Cols);
      break;
    case Content_State::Undo:
      // Committed with Return, so the edit stands in the undo list when the load comes.
      Type_Into_Editor(g, "zzz", true);
      break;
  }
  return nullptr;
}

}  // namespace

// QtTest pairs a slot with the slot of the same name ending in _data and runs it once per row
// added there. The first pair tests loads against visible states, the second against remembered
// content, the third runs the separate cases.
class GridCellsLoadTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void every_load_passes_the_gate_data() {
    QTest::addColumn<int>("load");
    QTest::addColumn<int>("footer");
    QTest::addColumn<int>("extra");
    // Ten rows per load result: two footers times these five extras. The words become part of the
    // row's name, by which a single row can be picked on the command line.
    const std::pair<Extra, const char*> extras[] = {{Extra::None, "alone"},
                                                    {Extra::Hidden_Column, "hidden column"},
                                                    {Extra::Filter, "active filter"},
                                                    {Extra::Editor, "open editor"},
                                                    {Extra::Undo, "earlier edit in the undo list"}};
    for (Cells_Load load : All_Cells_Loads)
      for (Footer footer : {Footer::Fixed, Footer::Floating})
        for (const auto& [extra, name] : extras)
          QTest::addRow("%s, %s footer, %s", Cells_Load_Name(load), footer == Footer::Fixed ? "fixed" : "floating",
                        name)
              << int(load) << int(footer) << int(extra);
  }
  void every_road_leaves_nothing_of_the_content_data();
  void every_road_leaves_nothing_of_the_content();
  void faults_data();
  void faults();
  // Prepares a source "L" and a target "O" of the same size, sets the extra state, runs the road,
  // and then checks editor, filter, footer, rows and undo in turn. Later checks rely on earlier
  // ones, since the first failure ends the row.
  void every_load_passes_the_gate() {
    QFETCH(int, load);
    QFETCH(int, footer);
    QFETCH(int, extra);
    const Cells_Load road_load = Cells_Load(load);
    const Road road = Road_Of(road_load);
    QVERIFY2(road.run, "a load of the grid's list has no case here");
    // The fixture is tried here first, so that its exception becomes a test failure with its
    // message instead of leaving the road as an uncaught one.
    if (road_load == Cells_Load::Database) {
      try {
        mdb_fixture::Fruit_Mdb();
      } catch (const std::runtime_error& e) {
        QFAIL(e.what());
      }
    }
    QTemporaryDir dir;
    Test_Grid source(Footer(footer), "L");
    Test_Grid target(Footer(footer), "O");
    TZadIrururOziz& g = target.grid;
    g.show();
    // The window must be on screen before keys are sent, as the editor is found through the
    // keyboard focus.
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // Taken before the column is hidden and the road is run: "O2r1", one of the values the hidden
    // column may show afterwards.
    const QString hidden_old = g.GetGridCell(2, 1);
    const int old_rows = g.RowCount();
    // Both of these extras type "zzz" over the number 2 in cell (1, 2). They differ in whether
    // Return has committed it when the road starts.
    const bool typed = Extra(extra) == Extra::Editor || Extra(extra) == Extra::Undo;
    switch (Extra(extra)) {
      case Extra::None:
        break;
      case Extra::Hidden_Column:
        // Hidden in both grids, so a writer may leave column 2 out while the reader has a hidden
        // column in the same place. A reader that ignored this would put texts one column off.
        source.grid.HideColumn(2);
        g.HideColumn(2);
        break;
      case Extra::Filter:
        g.OnCustomFilter = [](TZadIrururOziz*, int ARow, bool& Accept) { Accept = ARow % 2 == 0; };
        g.Filter().Add()->SetColumn(1);
        g.SetFilterActive(true);
        // The handler accepts even rows, so of data rows 1 to 4 it hides 1 and 3. The count proves
        // that the filter was on before the road ran.
        QCOMPARE(g.NumHiddenRows(), 2);
        break;
      case Extra::Editor:
        Type_Into_Editor(g, "zzz", false);
        if (QTest::currentTestFailed()) return;
        break;
      case Extra::Undo:
        Type_Into_Editor(g, "zzz", true);
        if (QTest::currentTestFailed()) return;
        // These two checks make sure that there is an edit to undo. Without them the Undo at the
        // end could pass by doing nothing.
        QCOMPARE(g.GetGridCell(1, 2), QString("zzz"));
        QVERIFY(target.undo.CanUndo());
        break;
    }
    // An insert keeps the old rows and adds to them, so row counts, sums, the typed text and the
    // reach of an Undo are judged differently from here on.
    const bool inserts = !Replaces_Cells(road_load);
    road.run(source, target, dir.path());
    if (QTest::currentTestFailed()) return;

    // The editor ended as when its cell was left; nothing of it is open.
    QVERIFY(!g.EditorMode());
    // The filter's rows came back, the filter off.
    QCOMPARE(g.NumHiddenRows(), 0);
    QVERIFY(!g.FilterActive());
    // The footer row is the last one and keeps its texts or calculation,
    // and counts what the cells hold.
    QCOMPARE(g.FixedFooters(), 1);
    const int last = g.RowCount() - 1;
    if (Footer(footer) == Footer::Fixed) {
      // (A load may add columns, whose footer cells are empty.)
      for (int c = 0; c < Cols; ++c) QCOMPARE(g.GetGridCell(c, last), QString("F"));
    } else {
      QCOMPARE(g.FloatingFooter().GetColumnCalc(1), acSUM);
      // Read before RecalcFooter, so that the comparison shows whether the road itself had brought
      // the sum up to date.
      const QString shown = g.GetGridCell(1, last);
      g.RecalcFooter();
      QCOMPARE(shown, g.GetGridCell(1, last));
    }
    // The rows and texts.
    const int first_new = inserts ? old_rows - 1 : 1;
    // The inserted rows begin where the footer stood: with 6 old rows first_new is 5, the new rows
    // are 5 to 8 and the footer moves to 9. A replacing road starts at row 1, below the titles.
    if (road.from_source) {
      // An insert gives 6 + 4 = 10 rows, a replacement 4 + 2 = 6.
      QCOMPARE(g.RowCount(), inserts ? old_rows + Data : Data + 2);
      for (int r = 1; r <= Data; ++r)
        for (int c = 1; c < Cols; ++c) {
          // What the hidden column may hold depends on the road, and a check further down allows
          // for that.
          if (c == 2 && Extra(extra) == Extra::Hidden_Column) continue;
          QCOMPARE(g.GetGridCell(c, first_new + r - 1), Text("L", c, r));
        }
      // A replacement shows the source's 100. An insert adds the old 1 + 2 + 3 + 4 for 110, or 108
      // once "zzz" has taken the place of the 2.
      if (!inserts && Footer(footer) == Footer::Floating) QCOMPARE(g.GetGridCell(1, last), QString("100.00"));
      // Typed over an old number, the text is no number the sum counts.
      if (inserts && Footer(footer) == Footer::Floating)
        QCOMPARE(g.GetGridCell(1, last), typed ? QString("108.00") : QString("110.00"));
    } else if (road_load == Cells_Load::Clear || road_load == Cells_Load::Clear_Normal) {
      // Both clears keep the number of rows and empty the data cells. The titles are not compared
      // here.
      QCOMPARE(g.RowCount(), old_rows);
      for (int r = 1; r <= Data; ++r)
        for (int c = 1; c < g.AllColCount(); ++c) QCOMPARE(g.GetGridCell(c, r), QString());
    }
    // A hidden column takes no other column's text.
    if (Extra(extra) == Extra::Hidden_Column && road.from_source && !inserts) {
      // The column may keep its old text, take its own loaded one or be empty. A text such as
      // "L3r1" would mean that the columns had shifted by one.
      const QString hidden_now = g.GetGridCell(2, 1);
      QVERIFY2(hidden_now == hidden_old || hidden_now == Text("L", 2, 1) || hidden_now.isEmpty(),
               qPrintable(hidden_now));
    }
    // The typed text went into the cell it was typed in, before the load:
    // only an insert, which leaves the old rows, still shows it.
    if (typed) {
      // After a replacement the whole grid is searched, so "zzz" is found even if it was written
      // into another cell.
      if (inserts)
        QCOMPARE(g.GetGridCell(1, 2), QString("zzz"));
      else
        QVERIFY(!target.Holds("zzz"));
    }
    // Return writes nothing, and an Undo writes no old text into the new
    // cells.
    const QStringList after = target.Cells();
    // Return would commit an editor that was still at work behind the closed editor mode, so an
    // unchanged grid shows that none is.
    QTest::keyClick(&g, Qt::Key_Return);
    QCOMPARE(target.Cells(), after);
    // The result of Undo is not asked for: there may be no step left, and what counts is that the
    // new cells stay as they are.
    target.undo.Undo();
    if (inserts) {
      const QStringList now = target.Cells();
      // After an insert an Undo may rightly put back the old cell (1, 2), so just the inserted
      // rows are compared. With 4 columns that is 16 cells from index 5 * 4 = 20.
      const int from = first_new * g.AllColCount(), count = Data * g.AllColCount();
      QCOMPARE(now.mid(from, count), after.mid(from, count));
    } else {
      QCOMPARE(target.Cells(), after);
    }
  }
};

void GridCellsLoadTest::every_road_leaves_nothing_of_the_content_data() {
  QTest::addColumn<int>("load");
  QTest::addColumn<int>("footer");
  QTest::addColumn<int>("state");
  // Resets, from the gate, says which states a load clears, and just those pairs become rows. The
  // open editor is added for each load whatever Resets says of it.
  for (Cells_Load load : All_Cells_Loads)
    for (Footer footer : {Footer::Fixed, Footer::Floating})
      for (Content_State state : All_Content_States)
        if (Resets(load, state) || state == Content_State::Editor)
          QTest::addRow("%s, %s footer, %s", Cells_Load_Name(load), footer == Footer::Fixed ? "fixed" : "floating",
                        Content_State_Name(state))
              << int(load) << int(footer) << int(state);
}

// Each road after each state of the gate's list: the grid holds the road's
// rows and nothing else of the content before, its growth brings empty
// rows, UndoSort and NarrowDown act on the new rows, and the caller's
// filter conditions stay.
void GridCellsLoadTest::every_road_leaves_nothing_of_the_content() {
  // The checks run from what holds for inserts too to what holds for replacing roads. After those
  // the grid is sorted, filtered and grown, because content left behind may not show until then.
  QFETCH(int, load);
  QFETCH(int, footer);
  QFETCH(int, state);
  const Cells_Load road_load = Cells_Load(load);
  const Content_State set = Content_State(state);
  const Road road = Road_Of(road_load);
  QVERIFY2(road.run, "a load of the grid's list has no case here");
  if (road_load == Cells_Load::Database) {
    try {
      mdb_fixture::Fruit_Mdb();
    } catch (const std::runtime_error& e) {
      QFAIL(e.what());
    }
  }
  QTemporaryDir dir;
  Test_Grid source(Footer(footer), "L");
  // Six data rows make 8 rows against the source's 6, so two old rows are in danger of surviving
  // out of sight below the new ones.
  Test_Grid target(Footer(footer), "O", Old_Data);
  TZadIrururOziz& g = target.grid;
  g.show();
  QVERIFY(QTest::qWaitForWindowExposed(&g));
  // A condition of the caller's, not applied.
  g.Filter().Add()->SetColumn(0);
  QWidget* control = Set_State(g, set);
  if (QTest::currentTestFailed()) return;
  // Counted after the state is set: 2 conditions for Filter, which adds its own, and otherwise the
  // one added above plus whatever the state brings.
  const int conditions = g.Filter().Count();
  const bool inserts = !Replaces_Cells(road_load);
  road.run(source, target, dir.path());
  if (QTest::currentTestFailed()) return;
  // The handler belongs to the caller and is no content of the grid. It is taken off here so that
  // it cannot take part in the filtering by NarrowDown further down.
  g.OnCustomFilter = nullptr;

  QVERIFY(!g.EditorMode());
  QVERIFY(!g.FilterActive());
  QVERIFY(g.LastFilter().isEmpty());
  // ClearNormalCells keeps the fixed node column's groups.
  if (road_load == Cells_Load::Clear_Normal && set == Content_State::Nodes) {
    // The checks below demand a grid without nodes, so this pair ends here, after making sure that
    // the nodes and the conditions are still there.
    QVERIFY(g.HasNodes());
    QCOMPARE(g.Filter().Count(), conditions);
    return;
  }
  QCOMPARE(g.NumHiddenRows(), 0);
  // The load switches the filter off but does not delete its conditions.
  QCOMPARE(g.Filter().Count(), conditions);
  // Return and Undo write nothing into the new cells.
  const QStringList after = target.Cells();
  QTest::keyClick(&g, Qt::Key_Return);
  QCOMPARE(target.Cells(), after);
  // Undo is left out after an insert, because the old rows are still there and a step on them may
  // rightly be undone.
  if (!inserts) {
    target.undo.Undo();
    QCOMPARE(target.Cells(), after);
  }
  // The remaining checks demand that the old content is gone, which an insert does not promise.
  if (inserts) return;

  QCOMPARE(g.GroupColumn(), -1);
  QVERIFY(!g.HasNodes());
  QCOMPARE(g.MergeCount(), 0);
  QCOMPARE(g.CellControlCount(), 0);
  // Set for Cell_Controls alone. The load hides the control and drops it from the grid without
  // destroying it, so the test still may look at it and then has to delete it.
  if (control) {
    QVERIFY(control->isHidden());
    delete control;
  }
  QCOMPARE(g.SortSettings().Column, -1);
  // A road may bring more columns than the grid had, such as a wider table, so this is a lower
  // bound.
  QVERIFY(g.AllColCount() >= Cols);
  QCOMPARE(g.FixedFooters(), 1);
  if (road.from_source) {
    QCOMPARE(g.RowCount(), Data + 2);
    for (int r = 1; r <= Data; ++r)
      for (int c = 1; c < Cols; ++c) QCOMPARE(g.GetGridCell(c, r), Text("L", c, r));
  }
  // No data cell holds an old text, nor a look of the old cells.
  for (int r = g.FixedRows(); r < g.Data_Row_End(); ++r)
    for (int c = g.FixedCols(); c < g.AllColCount(); ++c) {
      QVERIFY2(!Old_Text(g.GetGridCell(c, r)),
               qPrintable(QStringLiteral("(%1, %2) holds %3").arg(c).arg(r).arg(g.GetGridCell(c, r))));
      // The cells of a column must look like its first data row. A red left on (3, 4) would differ
      // from (3, 1).
      QCOMPARE(g.Colors(c, r), g.Colors(c, g.FixedRows()));
    }

  // UndoSort goes back to the loaded order.
  QStringList loaded;
  // Column 2 stands for the order of the rows. The footer is left out, as Data_Row_End stops
  // before it.
  for (int r = g.FixedRows(); r < g.Data_Row_End(); ++r) loaded << g.GetGridCell(2, r);
  g.SortSettings().UndoSort = true;
  g.SortSettings().Column = 2;
  g.SortSettings().Direction = sdDescending;
  // The sort must store the order of the new rows and QUnSort must return to it. An order
  // remembered from before the load would put the rows elsewhere.
  g.QSort();
  g.QUnSort();
  QStringList unsorted;
  for (int r = g.FixedRows(); r < g.Data_Row_End(); ++r) unsorted << g.GetGridCell(2, r);
  QCOMPARE(unsorted, loaded);
  // Takes the test's own sort away again before the filter and growth checks.
  g.SortSettings().Remove();

  // NarrowDown filters the new rows, whatever text it had before.
  g.NarrowDown("O2r", 2);
  // "O2r" is the beginning of the old texts in column 2 and fits no new one, so no data row may be
  // shown. It is also one character shorter than the "O2r1" of the Narrowing state, the case in
  // which a remembered text would matter.
  QCOMPARE(g.Data_Row_End(), g.FixedRows());
  // An empty text ends the narrowing and brings the rows back, which the growth below needs.
  g.NarrowDown("", 2);
  QCOMPARE(g.NumHiddenRows(), 0);

  // A growth brings empty rows.
  const int n = g.RowCount();
  g.SetRowCount(n + 3);
  // A floating footer stays last, so the new rows push in before it; after a fixed one they follow
  // the old rows. With n = 6 that is rows 5 to 7 with the footer at 8, or rows 6 to 8.
  const bool floating = Footer(footer) == Footer::Floating;
  for (int r = floating ? n - 1 : n; r < (floating ? n + 2 : n + 3); ++r)
    for (int c = 0; c < g.AllColCount(); ++c)
      QVERIFY2(g.GetGridCell(c, r).isEmpty(),
               qPrintable(QStringLiteral("grown row %1 holds %2 in column %3").arg(r).arg(g.GetGridCell(c, r)).arg(c)));
  QCOMPARE(g.MergeCount(), 0);

  // A growth brings empty columns, the footer rows aside (their cells carry
  // the footer's calculations); ClearNormalCells keeps the fixed rows.
  const int cols = g.ColCount();
  g.SetColCount(cols + 2);
  // After ClearNormalCells the loop skips the title row, whose cut cells may come back with their
  // texts, such as "Oh4".
  for (int r = road_load == Cells_Load::Clear_Normal ? g.FixedRows() : 0; r < g.Data_Row_End(); ++r)
    for (int c = cols; c < cols + 2; ++c)
      QVERIFY2(g.GetGridCell(c, r).isEmpty(),
               qPrintable(QStringLiteral("grown column %1 holds %2 in row %3").arg(c).arg(g.GetGridCell(c, r)).arg(r)));
}

namespace {

// Replaces a file of the same name and writes the bytes unchanged, so the cases spell out "\r\n"
// themselves. A failed open ends this helper and marks the test failed, but the caller runs on.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A grid of `rows` rows and `cols` columns without fixed ones; cell (c, r)
// reads prefix + r (column 0) or prefix + r + "c" + c.
void Plain(TZadIrururOziz& g, int cols, int rows, const QString& prefix) {
  // The numbers in the texts start at 1 while the indexes start at 0: with prefix "r", cell (0, 0)
  // reads "r1" and cell (1, 5) reads "r6c1". The expected texts of the cases below depend on this.
  g.SetColCount(cols);
  g.SetRowCount(rows);
  g.SetFixedRows(0);
  g.SetFixedCols(0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      g.SetGridCell(c, r, prefix + QString::number(r + 1) + (c ? "c" + QString::number(c) : QString()));
}

// Joins one column from top to bottom, title and footer rows included. Empty cells stay visible as
// empty places: "n1,," is one text and two empty cells. Under a filter it lists the rows shown.
QString Column(TZadIrururOziz& g, int c) {
  QStringList texts;
  for (int r = 0; r < g.RowCount(); ++r) texts << g.GetGridCell(c, r);
  return texts.join(',');
}

// Each fault a replacing road left behind, as it was met: the test gives
// what the grid shows against what it must show.
using Fault = std::function<void(const QString& dir)>;

// Built once, on the first call. faults_data passes the index of an entry and faults runs the
// entry at that index, so both see the same order. Each case builds its own grids and depends on
// no other.
const std::vector<std::pair<const char*, Fault>>& Faults() {
  static const std::vector<std::pair<const char*, Fault>> faults = {
      {"a load that shortens the grid keeps no rows for a growth",
       [](const QString& dir) {
         TZadIrururOziz g;
         Plain(g, 2, 6, "r");
         Write(dir + "/n.csv", "n1,a\r\nn2,b\r\nn3,c\r\n");
         g.LoadFromCSV(dir + "/n.csv");
         // The grid shrank from 6 rows to 3. Rows 4 and 5 of the new count must come up empty and
         // not as "r4" and "r5".
         g.SetRowCount(g.RowCount() + 2);
         QCOMPARE(Column(g, 0), QString("n1,n2,n3,,"));
       }},
      {"a text file loaded under a floating footer keeps no rows for a growth",
       [](const QString& dir) {
         TZadIrururOziz s;
         Plain(s, 2, 3, "n");
         s.SaveToFile(dir + "/n.txt");
         TZadIrururOziz g;
         // The sixth row becomes the footer row, so its "r6" is expected to stay last while the
         // rows above it are replaced.
         Plain(g, 2, 6, "r");
         g.FloatingFooter().SetFooterStyle(fsFixedLastRow);
         g.FloatingFooter().SetVisible(true);
         g.show();
         QVERIFY(QTest::qWaitForWindowExposed(&g));
         QCOMPARE(g.FixedFooters(), 1);
         g.LoadFromFile(dir + "/n.txt");
         // Grows from 4 rows to 6. The two new rows go in before the footer and must not show "r4"
         // or "r5".
         g.SetRowCount(g.RowCount() + 2);
         // The footer row keeps its own texts, last.
         QCOMPARE(Column(g, 0), QString("n1,n2,n3,,,r6"));
       }},
      {"a load leaves MergeCount no block of the rows it dropped",
       [](const QString& dir) {
         TZadIrururOziz g;
         Plain(g, 3, 6, "r");
         // The block lies in rows 4 and 5, both beyond the two records of the file, so nothing of
         // it can remain in the loaded grid.
         g.MergeCells(0, 4, 2, 2);
         Write(dir + "/n.csv", "n1,a\r\nn2,b\r\n");
         g.LoadFromCSV(dir + "/n.csv");
         QCOMPARE(g.MergeCount(), 0);
       }},
      {"a row hidden by hand does not survive a load",
       [](const QString& dir) {
         TZadIrururOziz g;
         Plain(g, 2, 5, "r");
         g.HideRow(1);
         Write(dir + "/n.csv", "n1,a\r\nn2,b\r\nn3,c\r\n");
         g.LoadFromCSV(dir + "/n.csv");
         // Showing hidden rows again must find none: a "r2" still kept from before the load would
         // turn up among the three records here.
         g.UnHideRowsAll();
         QCOMPARE(Column(g, 0), QString("n1,n2,n3"));
       }},
      {"a load while grouped keeps every record in its columns",
       [](const QString& dir) {
         TZadIrururOziz g;
         Plain(g, 4, 6, "R");
         // Even rows hold X and odd rows Y, so grouping on column 1 gathers three rows under each
         // text.
         for (int r = 0; r < 6; ++r) g.SetGridCell(1, r, r % 2 ? "Y" : "X");
         g.Group(1);
         // The file has three columns against the grid's four, and its second one is the grouped
         // column. A load that still thought itself grouped could misplace records or shift
         // columns on UnGroup.
         Write(dir + "/n.csv", "n1,X,Y\r\nn2,X,Y\r\nn3,X,X\r\nn4,X,Y\r\n");
         g.LoadFromCSV(dir + "/n.csv");
         g.UnGroup();
         QCOMPARE(Column(g, 0), QString("n1,n2,n3,n4"));
         QCOMPARE(Column(g, 1), QString("X,X,X,X"));
         QCOMPARE(Column(g, 2), QString("Y,Y,X,Y"));
         // Four empty cells: the fourth column, which the file does not have, lost its old texts.
         QCOMPARE(Column(g, 3), QString(",,,"));
       }},
      {"UndoSort after a load of as many rows gives the file's order, no glyph",
       [](const QString& dir) {
         TZadIrururOziz g;
         Plain(g, 1, 5, "");
         g.SetFixedRows(1);
         const QStringList old{"h", "d", "c", "b", "a"};
         for (int r = 0; r < 5; ++r) g.SetGridCell(0, r, old[r]);
         g.SortSettings().UndoSort = true;
         g.SortSettings().Column = 0;
         g.QSort();
         // The title stays in row 0 and the data is sorted. What the grid now remembers is the
         // order d, c, b, a.
         QCOMPARE(Column(g, 0), QString("h,a,b,c,d"));
         // As many rows as before, so the remembered order would still fit by its size and could
         // be applied to the new rows unnoticed.
         Write(dir + "/n.csv", "h\r\nw\r\nz\r\nx\r\ny\r\n");
         g.LoadFromCSV(dir + "/n.csv");
         QCOMPARE(g.SortSettings().Column, -1);
         // The column has to be chosen anew after the load. The sort gives w, x, y, z and QUnSort
         // must return to the file's w, z, x, y.
         g.SortSettings().Column = 0;
         g.QSort();
         g.QUnSort();
         QCOMPARE(Column(g, 0), QString("h,w,z,x,y"));
       }},
      {"NarrowDown after a load filters on a text one shorter",
       [](const QString& dir) {
         TZadIrururOziz g;
         Plain(g, 2, 4, "r");
         // The sole text in column 1 that "ab" finds, so the first NarrowDown leaves one row.
         g.SetGridCell(1, 0, "abc");
         g.NarrowDown("ab", 1);
         Write(dir + "/n.csv", "n1,ax\r\nn2,b\r\nn3,ay\r\n");
         g.LoadFromCSV(dir + "/n.csv");
         // "a" is the former "ab" less one character. It must be applied to the new rows, where
         // "ax" and "ay" fit and "b" does not.
         g.NarrowDown("a", 1);
         QCOMPARE(Column(g, 0), QString("n1,n3"));
       }},
      {"NarrowDown after RemoveAllFilters filters on a text one shorter",
       [](const QString&) {
         TZadIrururOziz g;
         Plain(g, 2, 4, "r");
         g.SetGridCell(1, 0, "abc");
         // "ab" finds the first row alone, while "a" finds the first and the third. The result
         // "r1,r3" shows that the second search began from the full grid.
         g.SetGridCell(1, 2, "a");
         g.NarrowDown("ab", 1);
         g.RemoveAllFilters();
         g.NarrowDown("a", 1);
         QCOMPARE(Column(g, 0), QString("r1,r3"));
       }},
      {"a load keeps the caller's conditions beside a row hidden by hand",
       [](const QString& dir) {
         TZadIrururOziz g;
         Plain(g, 2, 6, "r");
         g.Filter().Add()->SetColumn(0);
         // Hiding by hand and the caller's condition are two different things: the load brings
         // back the row but has to leave the condition.
         g.HideRow(4);
         Write(dir + "/n.csv", "n1,a\r\n");
         g.LoadFromCSV(dir + "/n.csv");
         QCOMPARE(g.Filter().Count(), 1);
       }},
      {"AssignCells ends an open editor before it copies",
       [](const QString&) {
         Test_Grid source(Footer::Fixed, "L");
         Test_Grid target(Footer::Fixed, "O");
         target.grid.show();
         QVERIFY(QTest::qWaitForWindowExposed(&target.grid));
         Type_Into_Editor(target.grid, "zzz", false);
         if (QTest::currentTestFailed()) return;
         // Kept from before the copy, so that Return can still be sent to it if no widget has the
         // focus afterwards.
         QWidget* editor = QApplication::focusWidget();
         QVERIFY(editor);
         target.grid.AssignCells(source.grid);
         // Return where the user typed: into the editor when it is still there.
         QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : editor, Qt::Key_Return);
         // The copied text is "20", the source's number for row 2. "zzz" here would mean that the
         // editor wrote over the copy.
         QCOMPARE(target.grid.GetGridCell(1, 2), Text("L", 1, 2));
       }},
      {"AssignCells leaves no undo step to write over the copy",
       [](const QString&) {
         Test_Grid source(Footer::Fixed, "L");
         Test_Grid target(Footer::Fixed, "O");
         target.grid.show();
         QVERIFY(QTest::qWaitForWindowExposed(&target.grid));
         Type_Into_Editor(target.grid, "zzz", true);
         if (QTest::currentTestFailed()) return;
         target.grid.AssignCells(source.grid);
         // The committed edit of cell (1, 2) was made on content that is gone. Undoing it must not
         // bring the old "2" into the copy.
         target.undo.Undo();
         QCOMPARE(target.grid.GetGridCell(1, 2), Text("L", 1, 2));
       }},
      {"a CSV file's last record is no footer the grid did not write",
       [](const QString& dir) {
         TZadIrururOziz g;
         g.SetColCount(2);
         g.SetRowCount(3);
         g.SetFixedCols(0);
         g.SetFixedRows(1);
         g.FloatingFooter().SetFooterStyle(fsFixedLastRow);
         g.FloatingFooter().SetVisible(true);
         g.FloatingFooter().SetColumnCalc(0, acSUM);
         g.FloatingFooter().SetColumnCalc(1, acSUM);
         g.show();
         QVERIFY(QTest::qWaitForWindowExposed(&g));
         QCOMPARE(g.FixedFooters(), 1);
         // A title and three records. Taking the last one for the footer would lose the record 5,6
         // behind the grid's own sums.
         Write(dir + "/n.csv", "a,b\r\n1,2\r\n3,4\r\n5,6\r\n");
         g.LoadFromCSV(dir + "/n.csv");
         // The four lines of the file and the grid's own footer row.
         QCOMPARE(g.RowCount(), 5);
         // Compares the first four rows and leaves out the fifth, which holds the footer's
         // calculation.
         QCOMPARE(Column(g, 0).section(',', 0, 3), QString("a,1,3,5"));
         QCOMPARE(Column(g, 1).section(',', 0, 3), QString("b,2,4,6"));
       }},
      {"a workbook's last row is no footer the grid did not write",
       [](const QString& dir) {
         TZadIrururOziz s;
         s.SetColCount(2);
         s.SetRowCount(4);
         s.SetFixedCols(0);
         const QStringList texts{"a", "b", "1", "2", "3", "4", "5", "6"};
         // Fills the two columns row by row: index 0 goes to (0, 0), index 1 to (1, 0), and index
         // 7, the "6", to (1, 3).
         for (int i = 0; i < 8; ++i) s.SetGridCell(i % 2, i / 2, texts[i]);
         s.SaveToXLS(dir + "/s.xlsx");
         TZadIrururOziz g;
         g.SetColCount(2);
         g.SetRowCount(3);
         g.SetFixedCols(0);
         g.FloatingFooter().SetFooterStyle(fsFixedLastRow);
         g.FloatingFooter().SetVisible(true);
         g.FloatingFooter().SetColumnCalc(0, acSUM);
         g.FloatingFooter().SetColumnCalc(1, acSUM);
         g.show();
         QVERIFY(QTest::qWaitForWindowExposed(&g));
         g.LoadFromXLS(dir + "/s.xlsx");
         QCOMPARE(g.RowCount(), 5);
         QCOMPARE(Column(g, 0).section(',', 0, 3), QString("a,1,3,5"));
       }},
      {"an own text file saved without a footer loads no record into one",
       [](const QString& dir) {
         TZadIrururOziz s;
         s.SetColCount(2);
         s.SetRowCount(5);
         s.SetFixedCols(0);
         for (int r = 0; r < 5; ++r) s.SetGridCell(0, r, "r" + QString::number(r));
         s.SaveToFile(dir + "/s.txt");
         TZadIrururOziz g;
         g.SetColCount(2);
         g.SetRowCount(3);
         g.SetFixedCols(0);
         g.FloatingFooter().SetFooterStyle(fsFixedLastRow);
         g.FloatingFooter().SetVisible(true);
         g.FloatingFooter().SetColumnCalc(1, acSUM);
         g.show();
         QVERIFY(QTest::qWaitForWindowExposed(&g));
         QCOMPARE(g.FixedFooters(), 1);
         g.LoadFromFile(dir + "/s.txt");
         // The five saved rows stand above the footer, which accounts for the sixth row of the
         // count below.
         QCOMPARE(Column(g, 0).section(',', 0, 4), QString("r0,r1,r2,r3,r4"));
         QCOMPARE(g.RowCount(), 6);
       }},
      {"an own text file's blank cell loads empty over a full grid",
       [](const QString& dir) {
         TZadIrururOziz s;
         Plain(s, 4, 5, "n");
         // A blank cell carries no text to write over "OLD4c2", so the load has to empty the cell
         // by itself. The neighbour "n4c1" shows that the rest of the row was loaded.
         s.SetGridCell(2, 3, QString());
         s.SaveToFile(dir + "/s.txt");
         TZadIrururOziz g;
         Plain(g, 4, 5, "OLD");
         g.LoadFromFile(dir + "/s.txt");
         QCOMPARE(g.GetGridCell(2, 3), QString());
         QCOMPARE(g.GetGridCell(1, 3), QString("n4c1"));
       }},
      {"an own stream's blank cell loads empty over a full grid",
       [](const QString&) {
         TZadIrururOziz s;
         Plain(s, 4, 5, "n");
         s.SetGridCell(2, 3, QString());
         QBuffer buffer;
         buffer.open(QIODevice::ReadWrite);
         s.SaveToStream(buffer);
         buffer.seek(0);
         TZadIrururOziz g;
         Plain(g, 4, 5, "OLD");
         g.LoadFromStream(buffer);
         QCOMPARE(g.GetGridCell(2, 3), QString());
       }},
      {"a damaged own text file is refused, the old cells kept",
       [](const QString& dir) {
         TZadIrururOziz s;
         Plain(s, 4, 40, "n");
         s.SaveToFile(dir + "/s.txt");
         QFile file(dir + "/s.txt");
         QVERIFY(file.open(QIODevice::ReadOnly));
         const QByteArray whole = file.readAll();
         file.close();
         for (double part : {0.25, 0.5, 0.9}) {
           // The cut is made by bytes and may fall anywhere in a line.
           Write(dir + "/cut.txt", whole.left(qsizetype(whole.size() * part)));
           TZadIrururOziz g;
           Plain(g, 4, 40, "OLD");
           QVERIFY_THROWS_EXCEPTION(std::exception, g.LoadFromFile(dir + "/cut.txt"));
           // A text in the last row still standing shows that the refused load had neither emptied
           // nor shortened the grid before it threw.
           QCOMPARE(g.GetGridCell(2, 39), QString("OLD40c2"));
         }
         // A header digit spoilt: the cells lie outside the grid it names.
         QByteArray spoilt = whole;
         // Replaces the characters before the first comma, the column count, turning 4 into 2. The
         // cells of the third and fourth column are then outside the grid the header names.
         spoilt.replace(0, whole.indexOf(','), "2");
         Write(dir + "/spoilt.txt", spoilt);
         TZadIrururOziz g;
         Plain(g, 4, 40, "OLD");
         QVERIFY_THROWS_EXCEPTION(std::exception, g.LoadFromFile(dir + "/spoilt.txt"));
         QCOMPARE(g.GetGridCell(3, 39), QString("OLD40c3"));
         // Shifted by one byte of a UTF-16 file.
         s.SaveToFile(dir + "/u.txt", true);
         QFile wide(dir + "/u.txt");
         QVERIFY(wide.open(QIODevice::ReadOnly));
         const QByteArray unicode = wide.readAll();
         // The first two bytes, where UTF-16 text has its byte order mark, stay in place. The byte
         // put in after them pairs each following byte with the wrong neighbour.
         Write(dir + "/shifted.txt", unicode.left(2) + "x" + unicode.mid(2));
         QVERIFY_THROWS_EXCEPTION(std::exception, g.LoadFromFile(dir + "/shifted.txt"));
         QCOMPARE(g.GetGridCell(3, 39), QString("OLD40c3"));
       }},
      {"an own text file cut inside a line or spoilt in a line between is refused, the old cells kept",
       [](const QString& dir) {
         TZadIrururOziz s;
         Plain(s, 4, 40, "n");
         s.SaveToFile(dir + "/s.txt");
         QFile file(dir + "/s.txt");
         QVERIFY(file.open(QIODevice::ReadOnly));
         const QByteArray whole = file.readAll();
         file.close();
         // Start of the first line after the half of the file; `next` is the start of the line
         // following it. The piece between them includes its "\r\n", so replacing it leaves the
         // other lines intact.
         const qsizetype middle = whole.indexOf("\r\n", whole.size() / 2) + 2;
         const qsizetype next = whole.indexOf("\r\n", middle) + 2;
         const QByteArray line = whole.mid(middle, next - middle);
         const auto spoilt = [&](const QByteArray& with) { return whole.left(middle) + with + whole.mid(next); };
         // The two replacements work on a copy, because QByteArray::replace changes the array it
         // is called on and `line` is needed whole again.
         const std::pair<const char*, QByteArray> damaged[] = {
             {"cut inside a line", whole.left(middle + 3)},
             {"a letter in the place", spoilt(QByteArray(line).replace(',', "x,"))},
             {"a row outside the grid", spoilt("1,97,x\r\n")},
             {"a row out of its place", spoilt("1,2,x\r\n")},
             {"a line lost its commas", spoilt(QByteArray(line).replace(',', ""))},
             {"a blank line", spoilt("\r\n")},
         };
         for (const auto& [name, bytes] : damaged) {
           Write(dir + "/d.txt", bytes);
           TZadIrururOziz g;
           Plain(g, 4, 40, "OLD");
           // Makes sure that the old text is there beforehand, since otherwise its presence
           // afterwards would prove nothing.
           QVERIFY2(g.GetGridCell(2, 39) == "OLD40c2", name);
           // Caught by hand instead of with QVERIFY_THROWS_EXCEPTION, so that a failure names the
           // kind of damage.
           bool refused = false;
           try {
             g.LoadFromFile(dir + "/d.txt");
           } catch (const std::exception&) {
             refused = true;
           }
           QVERIFY2(refused, name);
           QVERIFY2(g.GetGridCell(2, 39) == "OLD40c2", name);
           QVERIFY2(g.GetGridCell(1, 2) == "OLD3c1", name);
         }
       }},
      {"an own text file cut just after a whole line or with a header number made larger is refused",
       [](const QString& dir) {
         TZadIrururOziz s;
         Plain(s, 4, 40, "n");
         // Its last rows blank, as the files that used to end like cut ones.
         for (int r = 36; r < 40; ++r)
           for (int c = 0; c < 4; ++c) s.SetGridCell(c, r, QString());
         s.SaveToFile(dir + "/s.txt");
         QFile file(dir + "/s.txt");
         QVERIFY(file.open(QIODevice::ReadOnly));
         const QByteArray whole = file.readAll();
         file.close();
         const qsizetype header_end = whole.indexOf("\r\n") + 2;
         const QByteArray header = whole.left(header_end - 2);
         // Pins the header down, since the damaged variants below are written as changes to one of
         // its three numbers and would mean something else if it changed.
         QCOMPARE(header, QByteArray("4,40,0"));
         const auto with_header = [&](const QByteArray& h) { return h + "\r\n" + whole.mid(header_end); };
         // The line ends at a quarter, a half, nine tenths, and before the last line.
         std::vector<std::pair<QByteArray, QByteArray>> damaged;
         // Cuts at the first line end after the given part, with the "\r\n" kept. Such a file ends
         // as cleanly as a whole one, so its last line alone does not give the cut away.
         for (double part : {0.25, 0.5, 0.9})
           damaged.emplace_back("cut after a whole line",
                                whole.left(whole.indexOf("\r\n", qsizetype(whole.size() * part)) + 2));
         // The search starts before the final "\r\n", at the third byte from the end, and so finds
         // the end of the line before the last. Keeping two more bytes drops exactly the last
         // line.
         damaged.emplace_back("the last line lost", whole.left(whole.lastIndexOf("\r\n", whole.size() - 3) + 2));
         damaged.emplace_back("the header alone", whole.left(header_end));
         damaged.emplace_back("rows made larger", with_header("4,41,0"));
         damaged.emplace_back("rows made larger by a digit", with_header("4,90,0"));
         damaged.emplace_back("columns made larger", with_header("5,40,0"));
         damaged.emplace_back("first row moved", with_header("4,40,1"));
         damaged.emplace_back("a mark that is no number", with_header("4,40,x"));
         for (const auto& [name, bytes] : damaged) {
           Write(dir + "/d.txt", bytes);
           TZadIrururOziz g;
           Plain(g, 4, 40, "OLD");
           bool refused = false;
           try {
             g.LoadFromFile(dir + "/d.txt");
           } catch (const std::exception&) {
             refused = true;
           }
           QVERIFY2(refused, name.constData());
           QVERIFY2(g.GetGridCell(2, 39) == "OLD40c2", name.constData());
           QVERIFY2(g.GetGridCell(1, 2) == "OLD3c1", name.constData());
         }
         // Whole, it reads back; so does a file written before the mark, its
         // last rows blank (the same file without the third number and the
         // closing line), and one of the lenient headers other tools write.
         const QByteArray unmarked = "4,40" + whole.mid(header_end - 2, whole.lastIndexOf("\r\n", whole.size() - 3) -
                                                                           header_end + 4);
         // `unmarked` runs from the "\r\n" after the header up to the end of the last line but
         // one. The third file replaces its first four characters, "4,40", by a header with a
         // leading blank and a trailing letter.
         for (const QByteArray& bytes : {whole, unmarked, " 4,40x" + unmarked.mid(4)}) {
           Write(dir + "/w.txt", bytes);
           TZadIrururOziz g;
           Plain(g, 4, 40, "OLD");
           g.LoadFromFile(dir + "/w.txt");
           QCOMPARE(g.RowCount(), 40);
           // Row 35 is the last one with texts, row 39 one of the blank ones: the first must be
           // loaded and the second must lose its "OLD40c3".
           QCOMPARE(g.GetGridCell(3, 35), QString("n36c3"));
           QCOMPARE(g.GetGridCell(3, 39), QString());
         }
       }},
      {"an own text file keeps its mark through every save range",
       [](const QString& dir) {
         // Fixed cells saved or not, a hidden column saved, a fixed footer.
         struct Range {
           const char* name;
           // Applied to the saving and to the loading grid alike, since both must agree on which
           // cells the file covers.
           std::function<void(TZadIrururOziz&)> set;
         };
         const Range ranges[] = {
             {"fixed cells left out",
              [](TZadIrururOziz& g) {
                g.SetFixedRows(2);
                g.SetFixedCols(1);
              }},
             {"fixed cells saved",
              [](TZadIrururOziz& g) {
                g.SetFixedRows(1);
                g.SetSaveFixedCells(true);
              }},
             {"a hidden column saved",
              [](TZadIrururOziz& g) {
                g.SetSaveHiddenCells(true);
                g.HideColumn(3);
              }},
             {"a fixed footer",
              [](TZadIrururOziz& g) {
                g.SetFixedRows(1);
                g.SetFixedFooters(1);
              }},
         };
         for (const Range& range : ranges) {
           TZadIrururOziz s;
           Plain(s, 5, 12, "n");
           range.set(s);
           s.SaveToFile(dir + "/r.txt");
           TZadIrururOziz g;
           Plain(g, 5, 12, "OLD");
           range.set(g);
           try {
             g.LoadFromFile(dir + "/r.txt");
           } catch (const std::exception& e) {
             // Turns the exception into a failure that names the range, which the name of the test
             // row does not tell.
             QFAIL(qPrintable(QStringLiteral("%1: %2").arg(range.name, e.what())));
           }
           // Cell (2, 5) is an ordinary cell in each range: outside the fixed rows and columns,
           // not in the hidden column 3 and not in the footer row 11.
           QVERIFY2(g.GetGridCell(2, 5) == s.GetGridCell(2, 5), range.name);
         }
       }},
      {"an own stream with a spoilt number is refused, the old cells and the stream's place kept",
       [](const QString&) {
         TZadIrururOziz s;
         Plain(s, 4, 10, "n");
         QBuffer saved;
         saved.open(QIODevice::ReadWrite);
         s.SaveToStream(saved);
         QByteArray bytes = saved.data();
         // "1,5," in two-byte characters, low byte first. The length is given because the text
         // contains zero bytes, and the literal is split because "\05" would be read as a single
         // octal escape.
         const QByteArray place(
             "1\0,\0"
             "5\0,\0",
             8);
         const qsizetype at = bytes.indexOf(place);
         QVERIFY(at > 0);
         // Byte 4 of the place is the low byte of the "5", so the number becomes the letter x
         // while the length and the commas stay.
         bytes[at + 4] = 'x';
         QBuffer spoilt(&bytes);
         spoilt.open(QIODevice::ReadOnly);
         TZadIrururOziz g;
         Plain(g, 4, 10, "OLD");
         QVERIFY_THROWS_EXCEPTION(std::exception, g.LoadFromStream(spoilt));
         // The refused load puts the stream back where it stood before the call, here at its
         // start.
         QCOMPARE(spoilt.pos(), 0);
         QCOMPARE(g.GetGridCell(2, 9), QString("OLD10c2"));
         QCOMPARE(g.GetGridCell(1, 1), QString("OLD2c1"));
       }},
      {"an own text file whose last rows and columns are blank loads whole",
       [](const QString& dir) {
         // From 0 the whole grid is blank, from 2 and from 5 its lower part. The blank cell (3, 1)
         // adds a row whose last column is empty, except where the row is blank already.
         for (const int blank_from : {0, 2, 5}) {
           TZadIrururOziz s;
           Plain(s, 4, 8, "n");
           for (int r = blank_from; r < 8; ++r)
             for (int c = 0; c < 4; ++c) s.SetGridCell(c, r, QString());
           s.SetGridCell(3, 1, QString());
           s.SaveToFile(dir + "/s.txt");
           TZadIrururOziz g;
           Plain(g, 4, 8, "OLD");
           g.LoadFromFile(dir + "/s.txt");
           for (int r = 0; r < 8; ++r)
             for (int c = 0; c < 4; ++c) QCOMPARE(g.GetGridCell(c, r), s.GetGridCell(c, r));
         }
       }},
      {"a fixed-width load of fewer lines replaces the rows below",
       [](const QString& dir) {
         TZadIrururOziz g;
         Plain(g, 2, 6, "r");
         Write(dir + "/n.txt", "n1a\r\nn2b\r\n");
         TIntList positions(0, 0);
         // Columns start at characters 1 and 3, and 4 closes the second: "n1a" splits into "n1"
         // and "a".
         for (int p : {1, 3, 4}) positions.Add(p);
         g.LoadFromFixed(dir + "/n.txt", positions);
         // One more row than the two loaded ones must come up empty rather than show the old "r3".
         g.SetRowCount(g.RowCount() + 1);
         QCOMPARE(Column(g, 0), QString("n1,n2,"));
       }},
      {"a refused binary load leaves the filter on",
       [](const QString& dir) {
         TZadIrururOziz g;
         Plain(g, 2, 6, "r");
         g.SetFixedRows(1);
         g.OnCustomFilter = [](TZadIrururOziz*, int ARow, bool& Accept) { Accept = ARow % 2 == 0; };
         g.Filter().Add()->SetColumn(1);
         g.SetFilterActive(true);
         // Taken with the filter on, so the same number after the refused load shows that no
         // hidden row was brought back.
         const int shown = g.RowCount();
         Write(dir + "/bad.bin", "not a cell stream");
         QVERIFY_THROWS_EXCEPTION(std::exception, g.LoadFromBinFile(dir + "/bad.bin"));
         QVERIFY(g.FilterActive());
         QCOMPARE(g.RowCount(), shown);
       }},
      {"AssignCells leaves the source's control in the source",
       [](const QString&) {
         TZadIrururOziz a, b;
         Plain(a, 5, 6, "a");
         Plain(b, 5, 6, "b");
         a.resize(400, 300);
         b.resize(400, 300);
         auto* control = new QLineEdit;
         a.SetCellControls(3, 3, control);
         // Place and parent are noted before the copy and compared at the end.
         const QRect placed = control->geometry();
         QWidget* parent = control->parentWidget();
         b.AssignCells(a);
         // Updating the controls and inserting rows above row 3 would move the control if the copy
         // had taken it over from the source.
         b.CellControlsUpdate(true);
         b.InsertRows(1, 2);
         // isHidden tells of a widget that was hidden itself. isVisible would be of no use, as
         // neither grid is shown in this case.
         QVERIFY(!control->isHidden());
         QCOMPARE(control->parentWidget(), parent);
         QCOMPARE(control->geometry(), placed);
       }},
      {"Clear leaves no cell past the column count for a growth",
       [](const QString&) {
         TZadIrururOziz g;
         Plain(g, 4, 3, "r");
         // Cuts columns 2 and 3 without clearing them, which puts their texts where Clear has to
         // reach them although they are past the count.
         g.SetColCount(2);
         g.Clear();
         g.SetColCount(4);
         QCOMPARE(Column(g, 2), QString(",,"));
         QCOMPARE(Column(g, 3), QString(",,"));
       }},
      {"ClearNormalCells leaves no data cell past the column count, the header kept",
       [](const QString&) {
         TZadIrururOziz g;
         Plain(g, 4, 3, "r");
         g.SetFixedRows(1);
         g.SetColCount(2);
         g.ClearNormalCells();
         g.SetColCount(4);
         // The title row is fixed and keeps its cut cell, so "r1c2" comes back with the column
         // while the two data cells are empty.
         QCOMPARE(Column(g, 2), QString("r1c2,,"));
         QCOMPARE(Column(g, 3), QString("r1c3,,"));
       }},
      {"a load that cut columns brings back no old header text on a growth",
       [](const QString& dir) {
         TZadIrururOziz s;
         Plain(s, 2, 2, "n");
         s.SaveToFile(dir + "/n.txt");
         TZadIrururOziz g;
         Plain(g, 4, 3, "r");
         g.SetFixedRows(1);
         g.LoadFromFile(dir + "/n.txt");
         QCOMPARE(g.ColCount(), 2);
         g.SetColCount(4);
         // Two rows, both empty. Unlike ClearNormalCells, a load replaces the title row too, so
         // the old "r1c2" must not return.
         QCOMPARE(Column(g, 2), QString(","));
         QCOMPARE(Column(g, 3), QString(","));
       }},
      {"AssignCells of a narrower grid leaves no old cell past its columns",
       [](const QString&) {
         TZadIrururOziz a, b;
         Plain(a, 2, 3, "a");
         Plain(b, 4, 3, "b");
         b.AssignCells(a);
         // The copy takes over the column count of the source, so the old cells of columns 2 and 3
         // are out of sight until the growth below.
         QCOMPARE(b.ColCount(), 2);
         b.SetColCount(4);
         QCOMPARE(Column(b, 2), QString(",,"));
         QCOMPARE(Column(b, 3), QString(",,"));
       }},
      {"Clear leaves no control shown over no cell",
       [](const QString&) {
         TZadIrururOziz g;
         Plain(g, 5, 6, "a");
         g.resize(400, 300);
         g.show();
         QVERIFY(QTest::qWaitForWindowExposed(&g));
         auto* control = new QLineEdit;
         g.SetCellControls(3, 3, control);
         QVERIFY(control->isVisible());
         g.Clear();
         // A later update of the controls must not show it again over the emptied cells.
         g.CellControlsUpdate(false);
         QVERIFY(control->isHidden());
         QCOMPARE(g.CellControlCount(), 0);
         // The grid no longer counts the control as its own, so the case deletes it.
         delete control;
       }},
  };
  return faults;
}

}  // namespace

void GridCellsLoadTest::faults_data() {
  QTest::addColumn<int>("fault");
  // The title is passed as an argument of "%s", because addRow reads its first argument as a
  // printf format.
  for (size_t i = 0; i < Faults().size(); ++i) QTest::addRow("%s", Faults()[i].first) << int(i);
}

void GridCellsLoadTest::faults() {
  QFETCH(int, fault);
  // A new folder for each case, so that files of the same name, such as n.csv, do not meet.
  QTemporaryDir dir;
  Faults()[size_t(fault)].second(dir.path());
}

// Supplies main with the QApplication that the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(GridCellsLoadTest)
#include "grid_cells_load_test.moc"
