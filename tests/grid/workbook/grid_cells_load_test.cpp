// Every load and clear of cells, taken from the grid's own list of them,
// under a fixed footer and a floating one, each alone and with a hidden
// column, an active filter, an editor open with typed text, or an undo list
// holding an earlier edit: the rows and texts afterwards, the footer rows
// last and counting what the cells hold, the editor gone without writing,
// the filter's rows back, and an Undo that writes nothing into the new cells.
#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/cells_load_gate.h"
#include "grid/undo/zad_grid_undo_redo.h"
#include "mdb_fixture.h"

namespace {

enum class Footer { Fixed, Floating };
enum class Extra { None, Hidden_Column, Filter, Editor, Undo };

constexpr int Cols = 4, Data = 4;  // row 0 titles, rows 1..4 data, row 5 the footer

// Column 1 holds numbers (the footer sums it); the others name their cell.
QString Text(const QString& prefix, int c, int r) {
  if (r == 0) return prefix + "h" + QString::number(c);
  if (c == 1) return QString::number(prefix == "L" ? 10 * r : r);
  return prefix + QString::number(c) + "r" + QString::number(r);
}

struct Test_Grid {
  TZadGridUndoRedo undo;
  TZadIrururOziz grid;
  Test_Grid(Footer footer, const QString& prefix) {
    grid.SetUndoRedo(&undo);
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetColCount(Cols);
    grid.SetRowCount(Data + 2);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    for (int r = 0; r <= Data; ++r)
      for (int c = 0; c < Cols; ++c) grid.SetCellEx(c, r, Text(prefix, c, r));
    if (footer == Footer::Fixed) {
      grid.SetFixedFooters(1);
      for (int c = 0; c < Cols; ++c) grid.SetCellEx(c, Data + 1, "F");
    } else {
      grid.FloatingFooter().SetFooterStyle(fsFixedLastRow);
      grid.FloatingFooter().SetVisible(true);
      grid.FloatingFooter().SetColumnCalc(1, acSUM);
    }
    grid.resize(500, 300);
  }
  QStringList Cells() {
    QStringList all;
    for (int r = 0; r < grid.RowCount(); ++r)
      for (int c = 0; c < grid.AllColCount(); ++c) all << grid.GetGridCell(c, r);
    return all;
  }
  bool Holds(const QString& text) { return Cells().contains(text); }
};

// How each road is driven: the source grid written by the matching writer
// into `dir`, then read into the target; or the target cleared.
struct Road {
  // Whether the target's data rows afterwards are the source's.
  bool from_source = true;
  std::function<void(Test_Grid& source, Test_Grid& target, const QString& dir)> run;
};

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
                t.grid.SetSaveFixedCells(false);
                t.grid.InsertFromCSV(dir + "/a.csv");
              }};
    case Cells_Load::CSV_Stream:
      return {true, [](Test_Grid& s, Test_Grid& t, const QString& dir) {
                s.grid.SaveToCSV(dir + "/a.csv");
                QFile file(dir + "/a.csv");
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
                TIntList widths(0, 0);
                s.grid.SaveToFixed(dir + "/a.txt", widths);
                TIntList positions(0, 0);
                int at = 1;
                positions.Add(at);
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
      return {false, [](Test_Grid&, Test_Grid& t, const QString&) {
                t.grid.LoadFromMDBTable(mdb_fixture::Fruit_Mdb(), "Fruit");
              }};
    case Cells_Load::Clear:
      return {false, [](Test_Grid&, Test_Grid& t, const QString&) { t.grid.Clear(); }};
    case Cells_Load::Clear_Normal:
      return {false, [](Test_Grid&, Test_Grid& t, const QString&) { t.grid.ClearNormalCells(); }};
  }
  return {};
}

// Opens the editor on (1, 2) and types over its text, leaving it open.
void Type_Into_Editor(TZadIrururOziz& grid, const QString& text, bool commit) {
  grid.FocusCell(1, 2);
  QTest::keyClick(&grid, Qt::Key_F2);
  QVERIFY(grid.EditorMode());
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, text);
  if (commit) QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

class GridCellsLoadTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void every_load_passes_the_gate_data() {
    QTest::addColumn<int>("load");
    QTest::addColumn<int>("footer");
    QTest::addColumn<int>("extra");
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
  void every_load_passes_the_gate() {
    QFETCH(int, load);
    QFETCH(int, footer);
    QFETCH(int, extra);
    const Cells_Load road_load = Cells_Load(load);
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
    Test_Grid target(Footer(footer), "O");
    TZadIrururOziz& g = target.grid;
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QString hidden_old = g.GetGridCell(2, 1);
    const int old_rows = g.RowCount();
    const bool typed = Extra(extra) == Extra::Editor || Extra(extra) == Extra::Undo;
    switch (Extra(extra)) {
      case Extra::None:
        break;
      case Extra::Hidden_Column:
        source.grid.HideColumn(2);
        g.HideColumn(2);
        break;
      case Extra::Filter:
        g.OnCustomFilter = [](TZadIrururOziz*, int ARow, bool& Accept) { Accept = ARow % 2 == 0; };
        g.Filter().Add()->SetColumn(1);
        g.SetFilterActive(true);
        QCOMPARE(g.NumHiddenRows(), 2);
        break;
      case Extra::Editor:
        Type_Into_Editor(g, "zzz", false);
        if (QTest::currentTestFailed()) return;
        break;
      case Extra::Undo:
        Type_Into_Editor(g, "zzz", true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(g.GetGridCell(1, 2), QString("zzz"));
        QVERIFY(target.undo.CanUndo());
        break;
    }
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
      const QString shown = g.GetGridCell(1, last);
      g.RecalcFooter();
      QCOMPARE(shown, g.GetGridCell(1, last));
    }
    // The rows and texts.
    const int first_new = inserts ? old_rows - 1 : 1;
    if (road.from_source) {
      QCOMPARE(g.RowCount(), inserts ? old_rows + Data : Data + 2);
      for (int r = 1; r <= Data; ++r)
        for (int c = 1; c < Cols; ++c) {
          if (c == 2 && Extra(extra) == Extra::Hidden_Column) continue;
          QCOMPARE(g.GetGridCell(c, first_new + r - 1), Text("L", c, r));
        }
      if (!inserts && Footer(footer) == Footer::Floating) QCOMPARE(g.GetGridCell(1, last), QString("100.00"));
      // Typed over an old number, the text is no number the sum counts.
      if (inserts && Footer(footer) == Footer::Floating)
        QCOMPARE(g.GetGridCell(1, last), typed ? QString("108.00") : QString("110.00"));
    } else if (road_load == Cells_Load::Clear || road_load == Cells_Load::Clear_Normal) {
      QCOMPARE(g.RowCount(), old_rows);
      for (int r = 1; r <= Data; ++r)
        for (int c = 1; c < g.AllColCount(); ++c) QCOMPARE(g.GetGridCell(c, r), QString());
    }
    // A hidden column takes no other column's text.
    if (Extra(extra) == Extra::Hidden_Column && road.from_source && !inserts) {
      const QString hidden_now = g.GetGridCell(2, 1);
      QVERIFY2(hidden_now == hidden_old || hidden_now == Text("L", 2, 1) || hidden_now.isEmpty(),
               qPrintable(hidden_now));
    }
    // The typed text went into the cell it was typed in, before the load:
    // only an insert, which leaves the old rows, still shows it.
    if (typed) {
      if (inserts)
        QCOMPARE(g.GetGridCell(1, 2), QString("zzz"));
      else
        QVERIFY(!target.Holds("zzz"));
    }
    // Return writes nothing, and an Undo writes no old text into the new
    // cells.
    const QStringList after = target.Cells();
    QTest::keyClick(&g, Qt::Key_Return);
    QCOMPARE(target.Cells(), after);
    target.undo.Undo();
    if (inserts) {
      const QStringList now = target.Cells();
      const int from = first_new * g.AllColCount(), count = Data * g.AllColCount();
      QCOMPARE(now.mid(from, count), after.mid(from, count));
    } else {
      QCOMPARE(target.Cells(), after);
    }
  }
};

QTEST_MAIN(GridCellsLoadTest)
#include "grid_cells_load_test.moc"
