// What stays tied to a row or a cell while rows and columns move under it:
// an open editor (its text goes to the row it was opened on, and it does not
// stay open over another row), the footer rows (never a paste, load or move
// target, never current: the grid grows in front of them), a cell's look
// (a write repaints where the cell shows now) and Delete on a node row
// (nothing deleted, nothing asked, nothing modified).
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/zad_inplace_edit.h"
#include "grid/filter/filter_collection.h"
#include "grid/store/cell_properties.h"

namespace {

void Settle() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// Rows 1..5 under the fixed row 0: column 0 names the row ("R1".."R5"),
// column 1 reads e, d, c, b, a, column 2 the key "k<r % 2>".
void Fill_Rows(TZadIrururOziz& grid) {
  grid.SetColCount(3);
  grid.SetRowCount(6);
  grid.SetFixedCols(0);
  grid.resize(400, 300);
  const QString letters = QStringLiteral("edcba");
  for (int r = 1; r <= 5; ++r) {
    grid.SetGridCell(0, r, QStringLiteral("R%1").arg(r));
    grid.SetGridCell(1, r, letters.mid(r - 1, 1));
    grid.SetGridCell(2, r, QStringLiteral("k%1").arg(r % 2));
  }
  grid.SetOptions(grid.Options() | goEditing);
  grid.show();
  grid.activateWindow();
  Settle();
}

struct Rows_Grid {
  TZadIrururOziz grid;
  Rows_Grid() { Fill_Rows(grid); }
  // Column 1 of the row named `id`, wherever it shows; "-" when it does not.
  QString Letter_Of(const QString& id) {
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.GetGridCell(0, r) == id) return grid.GetGridCell(1, r);
    return QStringLiteral("-");
  }
  // Every shown row as "id=letter", in order.
  QString Rows() {
    QStringList all;
    for (int r = 1; r < grid.RowCount(); ++r) all << grid.GetGridCell(0, r) + '=' + grid.GetGridCell(1, r);
    return all.join(' ');
  }
};

// Opens the editor on (1, 2), which holds "d", and types "zzz" over it.
QString Open_And_Type(Rows_Grid& g) {
  g.grid.FocusCell(1, 2);
  g.grid.setFocus();
  QTest::keyClick(&g.grid, Qt::Key_F2);
  TZadInplaceEdit* edit = g.grid.NormalEdit();
  if (!g.grid.EditorMode() || !edit) return QStringLiteral("F2 opened no editor");
  edit->selectAll();
  QTest::keyClicks(edit, "zzz");
  return {};
}

using Grid_Step = std::function<void(Rows_Grid&)>;

// Rows 1..4 under the fixed row 0, columns 0..2, column 1 reading 1, 2, 3,
// 4; under them a footer row: the floating footer's (column 1 summed) or
// a fixed one reading "F" in every column.
struct Footer_Grid {
  TZadIrururOziz grid;
  bool floating;
  explicit Footer_Grid(bool Floating) : floating(Floating) {
    grid.SetColCount(3);
    grid.SetRowCount(6);
    grid.SetFixedCols(0);
    grid.resize(400, 300);
    for (int r = 1; r <= 4; ++r) grid.SetGridCell(1, r, QString::number(r));
    if (floating) {
      grid.FloatingFooter().SetFooterStyle(fsFixedLastRow);
      grid.FloatingFooter().SetVisible(true);
      grid.FloatingFooter().SetColumnCalc(1, acSUM);
    } else {
      grid.SetFixedFooters(1);
      for (int c = 0; c < 3; ++c) grid.SetGridCell(c, 5, QStringLiteral("F"));
    }
    grid.SetOptions(grid.Options() | goEditing);
    grid.show();
    Settle();
  }
  int Footer_Row() const { return grid.RowCount() - 1; }
  // The footer row is last, it is no data row, and it holds what a footer
  // row holds: the sum of the data rows, or its own texts.
  QString Footer_Fault() {
    if (grid.FixedFooters() != 1) return QStringLiteral("%1 footer rows").arg(grid.FixedFooters());
    const int f = Footer_Row();
    if (grid.Row() >= f) return QStringLiteral("the footer row %1 is current").arg(f);
    if (floating) {
      double sum = 0;
      for (int r = 1; r < f; ++r) sum += grid.GetGridCell(1, r).toDouble();
      if (grid.GetGridCell(1, f).toDouble() != sum)
        return QStringLiteral("the footer reads %1, the rows sum to %2").arg(grid.GetGridCell(1, f)).arg(sum);
      for (int c : {0, 2})
        if (!grid.GetGridCell(c, f).isEmpty())
          return QStringLiteral("footer cell %1 took \"%2\"").arg(c).arg(grid.GetGridCell(c, f));
    } else {
      for (int c = 0; c < 3; ++c)
        if (grid.GetGridCell(c, f) != QLatin1String("F"))
          return QStringLiteral("footer cell %1 reads \"%2\"").arg(c).arg(grid.GetGridCell(c, f));
    }
    return {};
  }
  QString Column(int c) {
    QStringList all;
    for (int r = 1; r < grid.RowCount(); ++r) all << grid.GetGridCell(c, r);
    return all.join(',');
  }
};

// A grid that notes each rectangle it is asked to repaint.
class Noting_Grid : public TZadIrururOziz {
 public:
  std::vector<TRect> invalidated;
  void InvalidateRect(const TRect& r) override {
    invalidated.push_back(r);
    TZadIrururOziz::InvalidateRect(r);
  }
};

using Footer_Step = std::function<void(Footer_Grid&)>;
using Plain_Step = std::function<void(TZadIrururOziz&)>;

}  // namespace

Q_DECLARE_METATYPE(Grid_Step)
Q_DECLARE_METATYPE(Footer_Step)
Q_DECLARE_METATYPE(Plain_Step)

class GridRowTargetsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Every road that reorders, hides or moves rows while the editor is open:
  // afterwards no editor stands over a row, the typed text is in the row it
  // was typed for, and Return writes nowhere.
  void open_editor_over_rows_that_move_data() {
    QTest::addColumn<Grid_Step>("step");
    QTest::addColumn<Grid_Step>("back");
    const Grid_Step nothing = [](Rows_Grid&) {};
    QTest::newRow("header click sort") << Grid_Step([](Rows_Grid& g) {
      g.grid.SortSettings().Show = true;
      const TRect header = g.grid.CellRect(1, 0);
      QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {},
                        QPoint((header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2));
    }) << nothing;
    QTest::newRow("QSort") << Grid_Step([](Rows_Grid& g) {
      g.grid.SortSettings().Column = 1;
      g.grid.QSort();
    }) << nothing;
    QTest::newRow("QSortIndexed") << Grid_Step([](Rows_Grid& g) {
      g.grid.SortIndexes().Clear();
      g.grid.SortIndexes().AddIndex(1, true);
      g.grid.QSortIndexed();
    }) << nothing;
    QTest::newRow("Sort") << Grid_Step([](Rows_Grid& g) { g.grid.Sort(1, sdAscending); }) << nothing;
    QTest::newRow("filter on") << Grid_Step([](Rows_Grid& g) {
      TFilterData* condition = g.grid.Filter().Add();
      condition->SetColumn(2);
      condition->SetCondition(QStringLiteral("!k1"));
      g.grid.SetFilterActive(true);
    }) << Grid_Step([](Rows_Grid& g) { g.grid.SetFilterActive(false); });
    QTest::newRow("narrow down") << Grid_Step([](Rows_Grid& g) { g.grid.NarrowDown(QStringLiteral("k0"), 2); })
                                 << Grid_Step([](Rows_Grid& g) { g.grid.NarrowDown(QString(), 2); });
    QTest::newRow("grouping") << Grid_Step([](Rows_Grid& g) { g.grid.Group(2); })
                              << Grid_Step([](Rows_Grid& g) { g.grid.UnGroup(); });
    QTest::newRow("hide a row above") << Grid_Step([](Rows_Grid& g) { g.grid.HideRow(1); })
                                      << Grid_Step([](Rows_Grid& g) { g.grid.UnHideRowsAll(); });
    QTest::newRow("remove a row above") << Grid_Step([](Rows_Grid& g) { g.grid.RemoveRows(1, 1); }) << nothing;
    QTest::newRow("insert a row above") << Grid_Step([](Rows_Grid& g) { g.grid.InsertRows(1, 1); }) << nothing;
    QTest::newRow("move the row") << Grid_Step([](Rows_Grid& g) { g.grid.MoveRow(2, 4); }) << nothing;
    QTest::newRow("swap the row") << Grid_Step([](Rows_Grid& g) { g.grid.SwapRows(2, 5); }) << nothing;
    QTest::newRow("row count cut") << Grid_Step([](Rows_Grid& g) { g.grid.SetRowCount(2); })
                                   << Grid_Step([](Rows_Grid& g) { g.grid.SetRowCount(6); });
  }
  void open_editor_over_rows_that_move() {
    QFETCH(Grid_Step, step);
    QFETCH(Grid_Step, back);
    Rows_Grid g;
    const QString opened = Open_And_Type(g);
    QVERIFY2(opened.isEmpty(), qPrintable(opened));
    step(g);
    Settle();
    QVERIFY2(!g.grid.EditorMode(), qPrintable(QStringLiteral("the editor stayed open over ") + g.Rows()));
    // Return now (in the editor, were it open) writes nothing anywhere.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &g.grid;
    QTest::keyClick(focus, Qt::Key_Return);
    Settle();
    back(g);
    for (const auto& [id, letter] : std::initializer_list<std::pair<const char*, const char*>>{
             {"R1", "e"}, {"R2", "zzz"}, {"R3", "c"}, {"R4", "b"}, {"R5", "a"}}) {
      const QString now = g.Letter_Of(QLatin1String(id));
      // A row cut off or removed is no more; the others read as written.
      if (now == QLatin1String("-") && QLatin1String(id) != QLatin1String("R2")) continue;
      QVERIFY2(now == QLatin1String(letter),
               qPrintable(QStringLiteral("%1 reads \"%2\" in %3").arg(id, now, g.Rows())));
    }
    // No cell without a row name took a text (a row put in stays empty).
    for (int r = 1; r < g.grid.RowCount(); ++r)
      if (g.grid.GetGridCell(0, r).isEmpty()) QCOMPARE(g.grid.GetGridCell(1, r), QString());
  }

  // A footer row, floating or fixed, is no target: pastes, loads and row
  // moves stay above it and the grid grows in front of it.
  void footer_row_is_no_target_data() {
    QTest::addColumn<bool>("floating");
    QTest::addColumn<Footer_Step>("step");
    QTest::addColumn<QString>("column");  // column 1 of every row after
    auto cells_paste = [](bool grow) {
      return Footer_Step([grow](Footer_Grid& g) {
        g.grid.Navigation().SetAllowFmtClipboard(true);
        g.grid.Navigation().SetAllowClipboardRowGrow(grow);
        g.grid.SetGridCell(1, 1, QStringLiteral("5"));
        g.grid.SetGridCell(1, 2, QStringLiteral("20"));
        g.grid.SetGridCell(2, 2, QStringLiteral("x"));
        g.grid.SetSelectionRect(TGridRect{1, 1, 2, 2});
        g.grid.CopySelectionToClipboard();
        g.grid.FocusCell(1, 4);
        g.grid.SetSelectionRect(TGridRect{1, 4, 1, 4});
        g.grid.PasteSelectionFromClipboard();
      });
    };
    auto text_paste = [](bool grow) {
      return Footer_Step([grow](Footer_Grid& g) {
        g.grid.Navigation().SetAllowClipboardRowGrow(grow);
        QGuiApplication::clipboard()->setText(QStringLiteral("7\ty\r\n8\tz\r\n"));
        g.grid.FocusCell(1, 4);
        g.grid.SetSelectionRect(TGridRect{1, 4, 1, 4});
        g.grid.PasteSelectionFromClipboard();
      });
    };
    for (const bool floating : {true, false}) {
      const char* kind = floating ? "floating" : "fixed";
      QTest::addRow("%s: cell block paste at the last data row", kind)
          << floating << cells_paste(true) << (floating ? "5,20,3,5,20," : "5,20,3,5,20,F");
      QTest::addRow("%s: cell block paste, no growth", kind)
          << floating << cells_paste(false) << (floating ? "5,20,3,5," : "5,20,3,5,F");
      QTest::addRow("%s: text paste at the last data row", kind)
          << floating << text_paste(true) << (floating ? "1,2,3,7,8," : "1,2,3,7,8,F");
      QTest::addRow("%s: text paste, no growth", kind)
          << floating << text_paste(false) << (floating ? "1,2,3,7," : "1,2,3,7,F");
      QTest::addRow("%s: selection written as text", kind) << floating << Footer_Step([](Footer_Grid& g) {
        g.grid.SetSelectionRect(TGridRect{1, 4, 1, 4});
        g.grid.SetSelectionAsText(QStringLiteral("7\ty\r\n8\tz"));
      }) << (floating ? "1,2,3,7,8," : "1,2,3,7,8,F");
      QTest::addRow("%s: XML load of six records", kind) << floating << Footer_Step([](Footer_Grid& g) {
        QTemporaryDir dir;
        TZadIrururOziz source;
        source.SetColCount(2);
        source.SetRowCount(7);
        source.SetFixedCols(0);
        for (int r = 1; r <= 6; ++r) {
          source.SetGridCell(0, r, QStringLiteral("n%1").arg(r));
          source.SetGridCell(1, r, QString::number(10 * r));
        }
        const QString file = dir.filePath(QStringLiteral("six.xml"));
        source.SaveToXML(file, QStringLiteral("list"), QStringLiteral("record"), nullptr, true);
        g.grid.LoadFromXML(file);
      }) << (floating ? "10,20,30,40,50,60," : "10,20,30,40,50,60,F");
      QTest::addRow("%s: the footer row focused", kind) << floating << Footer_Step([](Footer_Grid& g) {
        g.grid.FocusCell(1, 4);
        g.grid.FocusCell(1, g.Footer_Row());
      }) << (floating ? "1,2,3,4," : "1,2,3,4,F");
      QTest::addRow("%s: the current row filtered away", kind) << floating << Footer_Step([](Footer_Grid& g) {
        g.grid.FloatingFooter().SetCalculateHiddenRows(false);
        g.grid.FocusCell(1, 4);
        for (int r = 1; r <= 4; ++r) g.grid.SetGridCell(2, r, r % 2 ? QStringLiteral("odd") : QString());
        TFilterData* condition = g.grid.Filter().Add();
        condition->SetColumn(2);
        condition->SetCondition(QStringLiteral("odd"));
        g.grid.SetFilterActive(true);
      }) << (floating ? "1,3," : "1,3,F");
      QTest::addRow("%s: Down on the last data row", kind) << floating << Footer_Step([](Footer_Grid& g) {
        g.grid.FocusCell(1, 4);
        g.grid.setFocus();
        QTest::keyClick(&g.grid, Qt::Key_Down);
      }) << (floating ? "1,2,3,4," : "1,2,3,4,F");
      QTest::addRow("%s: Ctrl+Down on the last data row", kind) << floating << Footer_Step([](Footer_Grid& g) {
        g.grid.Navigation().SetCursorMoveRows(true);
        g.grid.FocusCell(1, 4);
        g.grid.setFocus();
        QTest::keyClick(&g.grid, Qt::Key_Down, Qt::ControlModifier);
      }) << (floating ? "1,2,3,4," : "1,2,3,4,F");
    }
  }
  void footer_row_is_no_target() {
    QFETCH(bool, floating);
    QFETCH(Footer_Step, step);
    QFETCH(QString, column);
    Footer_Grid g(floating);
    step(g);
    Settle();
    const QString fault = g.Footer_Fault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(" (column 1: ") + g.Column(1) + ')'));
    // The footer's own cell of column 1 is left out: its sum is checked above.
    QString got = g.Column(1);
    if (floating) got = got.left(got.lastIndexOf(',') + 1);
    QCOMPARE(got, column);
  }

  // The footer counts the rows hidden with the shown ones, never itself:
  // with one row hidden, the real rows end at the footer row's index.
  void footer_counts_hidden_rows_not_itself() {
    Footer_Grid g(true);
    g.grid.HideRow(2);
    g.grid.RecalcFooter();
    QCOMPARE(g.grid.GetGridCell(1, g.Footer_Row()).toDouble(), 10.0);
    g.grid.UnHideRowsAll();
    g.grid.HideRows(2, 3);
    g.grid.RecalcFooter();
    QCOMPARE(g.grid.GetGridCell(1, g.Footer_Row()).toDouble(), 10.0);
  }

  // A cell's look written after its row or column moved repaints the
  // place where the cell shows now, and only that.
  void cell_look_repaints_where_the_cell_is_data() {
    QTest::addColumn<Plain_Step>("step");
    QTest::addColumn<QPoint>("now");  // display column, row of the cell made at (1, 2)
    QTest::newRow("rows put in above") << Plain_Step([](TZadIrururOziz& g) { g.InsertRows(1, 2); }) << QPoint(1, 4);
    QTest::newRow("sorted") << Plain_Step([](TZadIrururOziz& g) { g.Sort(1, sdAscending); }) << QPoint(1, 4);
    QTest::newRow("row moved") << Plain_Step([](TZadIrururOziz& g) { g.MoveRow(2, 5); }) << QPoint(1, 5);
    QTest::newRow("rows swapped") << Plain_Step([](TZadIrururOziz& g) { g.SwapRows(2, 3); }) << QPoint(1, 3);
    QTest::newRow("column moved") << Plain_Step([](TZadIrururOziz& g) { g.MoveColumn(1, 2); }) << QPoint(2, 2);
    QTest::newRow("columns swapped") << Plain_Step([](TZadIrururOziz& g) { g.SwapColumns(0, 1); }) << QPoint(0, 2);
    QTest::newRow("column put in left") << Plain_Step([](TZadIrururOziz& g) { g.InsertCols(0, 1); }) << QPoint(2, 2);
    QTest::newRow("row above hidden") << Plain_Step([](TZadIrururOziz& g) { g.HideRow(1); }) << QPoint(1, 1);
  }
  void cell_look_repaints_where_the_cell_is() {
    QFETCH(Plain_Step, step);
    QFETCH(QPoint, now);
    Noting_Grid grid;
    Fill_Rows(grid);
    TCellProperties* props = grid.GetCellProperties(1, 2);
    step(grid);
    Settle();
    QCOMPARE(grid.GetCellProperties(grid.RealColIndex(now.x()), now.y()), props);
    grid.invalidated.clear();
    props->SetBrushColor(clRed);
    const TRect want = grid.CellRect(now.x(), now.y());
    QVERIFY2(grid.invalidated.size() == 1 && grid.invalidated[0] == want,
             qPrintable(QStringLiteral("%1 repaints, the first at %2,%3 (the cell is at %4,%5)")
                            .arg(grid.invalidated.size())
                            .arg(grid.invalidated.empty() ? -1 : grid.invalidated[0].Left)
                            .arg(grid.invalidated.empty() ? -1 : grid.invalidated[0].Top)
                            .arg(want.Left)
                            .arg(want.Top)));
  }

  // Delete on a node row deletes nothing: nothing is asked, nothing is
  // marked modified.
  void delete_on_a_node_row_changes_nothing() {
    Rows_Grid g;
    g.grid.Navigation().SetAllowDeleteRow(true);
    g.grid.AddNode(1, 3);
    int asked = 0;
    g.grid.OnCanDeleteRow = [&](TZadIrururOziz*, int, bool&) { ++asked; };
    g.grid.SetModified(false);
    g.grid.FocusCell(1, 1);
    QCOMPARE(g.grid.Row(), 1);
    QVERIFY(g.grid.IsNode(1));
    const QString before = g.Rows();
    g.grid.setFocus();
    QTest::keyClick(&g.grid, Qt::Key_Delete);
    QCOMPARE(asked, 0);
    QVERIFY(!g.grid.Modified());
    QCOMPARE(g.Rows(), before);
    // A row under the node is deleted as before.
    g.grid.FocusCell(1, 2);
    QTest::keyClick(&g.grid, Qt::Key_Delete);
    QCOMPARE(asked, 1);
    QVERIFY(g.grid.Modified());
  }
};

QTEST_MAIN(GridRowTargetsTest)
#include "grid_row_targets_test.moc"
