// What stands on a cell beside its text (its check box, its control, its
// look, its place in a block) stays on that cell through a grouping cycle,
// a cut of rows under a floating footer, a cell-format read and a cut
// across a hidden column; a smart paste is one undo step; the sort glyph's
// room goes to the sort column; a second checking run keeps a cell's own
// entities.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>
#include <set>

#include "grid/check/zad_irurur_oziz_check.h"
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

// Every merged cell names a base whose block covers it, blocks never
// overlap, and MergeCount counts them; empty when so.
QString Blocks_Fault(TZadIrururOziz& grid) {
  std::set<std::pair<int, int>> bases;
  std::map<std::pair<int, int>, std::pair<int, int>> owner;
  for (int c = 0; c < grid.TotalColCount(); ++c)
    for (int r = 0; r < grid.RowCount(); ++r) {
      if (!grid.IsMergedCell(c, r)) continue;
      const QPoint base = grid.BaseCell(c, r), span = grid.CellSpan(base.x(), base.y());
      if (!grid.IsBaseCell(base.x(), base.y()) || c > base.x() + span.x() || r > base.y() + span.y())
        return QStringLiteral("cell (%1, %2) names base (%3, %4), whose block does not cover it")
            .arg(c)
            .arg(r)
            .arg(base.x())
            .arg(base.y());
      bases.insert({base.x(), base.y()});
    }
  for (const auto& [x, y] : bases) {
    const QPoint span = grid.CellSpan(x, y);
    for (int c = x; c <= x + span.x(); ++c)
      for (int r = y; r <= y + span.y(); ++r) {
        if (grid.BaseCell(c, r) != QPoint(x, y))
          return QStringLiteral("the block at (%1, %2) covers (%3, %4), which names another base")
              .arg(x)
              .arg(y)
              .arg(c)
              .arg(r);
        if (const auto [it, fresh] = owner.emplace(std::pair{c, r}, std::pair{x, y}); !fresh)
          return QStringLiteral("blocks at (%1, %2) and (%3, %4) overlap").arg(it->second.first).arg(x).arg(y);
      }
  }
  if (grid.MergeCount() != int(bases.size()))
    return QStringLiteral("MergeCount %1, the blocks %2").arg(grid.MergeCount()).arg(bases.size());
  return {};
}

// The display row whose column `c` reads `text`; -1 when none.
int Row_Reading(TZadIrururOziz& grid, int c, const QString& text) {
  for (int r = 0; r < grid.RowCount(); ++r)
    if (grid.GetGridCell(c, r) == text) return r;
  return -1;
}

// A control stands on its cell, one pixel larger on the left and top.
bool On_Cell(TZadIrururOziz& grid, QWidget* control, int c, int r) {
  const TRect cell = grid.CellRect(c, r);
  return !control->isHidden() &&
         control->geometry() == QRect(cell.Left - 1, cell.Top - 1, cell.Width() + 1, cell.Height() + 1);
}

// Digits are errors.
class Digit_Marker : public TZadIrururOzizCheck {
 public:
  QString MarkError(int, int, const QString& s) override {
    QString out = s;
    for (const char digit : QByteArray("0123456789")) out = MarkText(true, out, QString(QChar(digit)));
    return out;
  }
};

}  // namespace

class GridCellRecordsFollowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Check boxes of the group column and of the value column, and a control
  // in the group column, come back on their own cells with their states.
  void group_cycle_keeps_check_boxes_and_controls_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("hide");
    QTest::newRow("grouped on the check boxes' column") << 1 << false;
    QTest::newRow("grouped on another column") << 3 << false;
    QTest::newRow("the control's row hidden meanwhile") << 1 << true;
  }
  void group_cycle_keeps_check_boxes_and_controls() {
    QFETCH(int, group);
    QFETCH(bool, hide);
    TZadIrururOziz grid;
    grid.resize(600, 400);
    grid.SetColCount(5);
    grid.SetRowCount(7);
    for (int r = 1; r <= 6; ++r) {
      const QString key = QString(QChar('a' + (r - 1) / 2));
      grid.SetGridCell(1, r, key);
      grid.SetGridCell(3, r, key);
      grid.SetGridCell(4, r, QStringLiteral("id%1").arg(r));
      for (int c : {1, 2}) grid.AddCheckBox(c, r, r % 3 == 0, false);
    }
    auto* edit = new QLineEdit;
    grid.SetCellControls(group, 3, edit);
    if (hide) grid.HideRow(3);
    grid.Group(group);
    QVERIFY(edit->isHidden());
    grid.UnGroup();
    if (hide) {
      QVERIFY2(edit->isHidden(), "the control of a hidden row shows");
      grid.UnHideRowsAll();
    }
    QCOMPARE(grid.ColCount(), 5);
    for (int id = 1; id <= 6; ++id) {
      const int r = Row_Reading(grid, 4, QStringLiteral("id%1").arg(id));
      QVERIFY2(r > 0, qPrintable(QStringLiteral("row id%1 is gone").arg(id)));
      for (int c : {1, 2}) {
        bool state = false;
        QVERIFY2(grid.HasCheckBox(c, r), qPrintable(QStringLiteral("id%1 lost its check box in %2").arg(id).arg(c)));
        QVERIFY(grid.GetCheckBoxState(c, r, state));
        QCOMPARE(state, id % 3 == 0);
      }
    }
    const int r = Row_Reading(grid, 4, QStringLiteral("id3"));
    QCOMPARE(grid.CellControls(group, r), static_cast<QObject*>(edit));
    QVERIFY2(On_Cell(grid, edit, group, r), "the control is not on its cell");
  }

  // A control on a row moved to the last data row goes past the end with
  // the row a cut takes; a control on a row that stays keeps its cell.
  void cut_under_a_footer_hides_the_control_of_a_row_cut_data() {
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("swap");
    QTest::newRow("moved, floating footer") << true << false;
    QTest::newRow("swapped, floating footer") << true << true;
    QTest::newRow("moved, no footer") << false << false;
  }
  void cut_under_a_footer_hides_the_control_of_a_row_cut() {
    QFETCH(bool, footer);
    QFETCH(bool, swap);
    TZadIrururOziz grid;
    grid.resize(600, 400);
    grid.SetColCount(4);
    grid.SetRowCount(footer ? 8 : 7);
    if (footer) {
      grid.FloatingFooter().SetFooterStyle(fsFixedLastRow);
      grid.FloatingFooter().SetVisible(true);
    }
    for (int r = 1; r <= 6; ++r) grid.SetGridCell(0, r, QStringLiteral("R%1").arg(r));
    auto* moving = new QLineEdit;
    auto* staying = new QLineEdit;
    grid.SetCellControls(2, 2, moving);
    grid.SetCellControls(3, 1, staying);
    if (swap)
      grid.SwapRows(2, 6);
    else
      grid.MoveRow(2, 6);
    QCOMPARE(grid.GetGridCell(0, 6), QStringLiteral("R2"));
    grid.SetRowCount(grid.RowCount() - 1);
    QVERIFY2(moving->isHidden(), "the control of the row cut shows");
    QVERIFY2(On_Cell(grid, staying, 3, 1), "the control of a row that stayed left its cell");
  }

  // A control list built anew while a cut keeps a control's row past the
  // end keeps the control: it shows on its cell when a growth brings the
  // row back.
  void relisted_control_of_a_row_cut_comes_back_with_it() {
    TZadIrururOziz grid;
    grid.resize(600, 400);
    grid.SetColCount(4);
    grid.SetRowCount(7);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto* control = new QLineEdit;
    grid.SetCellControls(2, 5, control);
    grid.SetRowCount(5);
    QVERIFY(control->isHidden());
    grid.CellControlsUpdate(true);
    grid.SetRowCount(7);
    QVERIFY2(On_Cell(grid, control, 2, 5), "the control of the row back stays hidden");
  }

  // A control put on a cell scrolled out of view waits hidden, and shows on
  // its cell when a scroll brings the cell back.
  void control_put_on_a_cell_out_of_view_waits_hidden() {
    TZadIrururOziz grid;
    grid.resize(400, 200);
    grid.SetColCount(4);
    grid.SetRowCount(40);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetTopRow(30);
    auto* control = new QLineEdit;
    grid.SetCellControls(1, 2, control);
    QVERIFY2(control->isHidden(), "the control shows over no cell of its own");
    grid.SetTopRow(1);
    grid.CellControlsUpdate(false);
    QVERIFY2(On_Cell(grid, control, 1, 2), "the control is not on its cell once in view");
  }

  // A block read by the cell format over a block already there replaces
  // it: no overlap, MergeCount counts the blocks.
  void cell_format_read_over_a_block_replaces_it_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("over the block's base") << QPoint(2, 2) << false;
    QTest::newRow("over the block's far corner") << QPoint(1, 1) << false;
    QTest::newRow("beside a hidden column") << QPoint(1, 1) << true;
  }
  void cell_format_read_over_a_block_replaces_it() {
    QFETCH(QPoint, at);
    QFETCH(bool, hidden);
    TZadIrururOziz source;
    source.SetColCount(6);
    source.SetRowCount(6);
    source.MergeCells(1, 1, 2, 2);
    QByteArray bytes;
    source.SaveRectToBinStream(TGridRect{1, 1, 2, 2}, bytes);
    TZadIrururOziz grid;
    grid.SetColCount(7);
    grid.SetRowCount(7);
    grid.MergeCells(2, 2, 2, 2);
    if (hidden) grid.HideColumn(4);
    grid.LoadAtPointFromBinStream(at, bytes);
    if (hidden) grid.UnHideColumnsAll();
    const QString fault = Blocks_Fault(grid);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(grid.MergeCount(), 1);
    QVERIFY(grid.IsMergedCell(at.x(), at.y()));
  }

  // A cell-format cut frees the cut cells' properties only, by real
  // column: a hidden column between them keeps its looks and objects; a
  // block the cut dissolves no longer counts.
  void cell_format_cut_beside_a_hidden_column_data() {
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("block");
    QTest::newRow("looks, a hidden column between") << true << false;
    QTest::newRow("a block") << false << true;
    QTest::newRow("a block, a hidden column between") << true << true;
  }
  void cell_format_cut_beside_a_hidden_column() {
    QFETCH(bool, hidden);
    QFETCH(bool, block);
    TZadIrururOziz grid;
    grid.SetColCount(6);
    grid.SetRowCount(5);
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation().SetAllowFmtClipboard(true);
    const TColor look = 0x336699;
    for (int c = 1; c <= 3; ++c)
      for (int r = 1; r <= 2; ++r) {
        grid.SetGridCell(c, r, QStringLiteral("t%1%2").arg(c).arg(r));
        grid.SetColors(c, r, look);
      }
    grid.AddCheckBox(2, 1, true, false);
    auto* edit = new QLineEdit;
    grid.SetCellControls(3, 2, edit);
    if (block) grid.MergeCells(1, 1, 3, 2);
    if (hidden) grid.HideColumn(2);
    // Display columns 1 .. 2: real 1 and 3 with column 2 hidden.
    grid.SelectCells(1, 1, hidden ? 2 : 3, 2);
    grid.CutSelectionToClipboard();
    if (hidden) {
      QCOMPARE(grid.Colors(2, 2), look);
      QVERIFY2(grid.HasCheckBox(2, 1), "the hidden column's check box went");
      grid.UnHideColumnsAll();
    }
    QVERIFY(!grid.HasCellProperties(1, 1));
    QVERIFY(!grid.HasCellProperties(3, 2));
    // A control of a cut cell stands on no cell any more.
    QVERIFY(edit->isHidden());
    grid.CellControlsUpdate(false);
    QVERIFY(edit->isHidden());
    // Every cut cell is empty, a covered one of a block too.
    for (int c : {1, 3})
      for (int r = 1; r <= 2; ++r) QCOMPARE(grid.GetGridCell(c, r), QString());
    const QString fault = Blocks_Fault(grid);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(grid.MergeCount(), 0);
  }

  // A smart paste is one user action: one Undo takes all of it back, one
  // Redo brings all of it again.
  void smart_paste_is_one_undo_step_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QStringList>("pasted");
    QTest::newRow("one value filled") << "7" << QStringList{"7", "7", "7", "7", "7"};
    QTest::newRow("a series") << "1\r\n3\r\n" << QStringList{"1", "3", "5", "7", "9"};
  }
  void smart_paste_is_one_undo_step() {
    QFETCH(QString, clip);
    QFETCH(QStringList, pasted);
    TZadIrururOziz grid;
    TZadGridUndoRedo undo;
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetColCount(3);
    grid.SetRowCount(8);
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation().SetAllowSmartClipboard(true);
    grid.SetUndoRedo(&undo);
    QStringList before;
    for (int r = 0; r < 5; ++r) {
      before << QStringLiteral("o%1").arg(r);
      grid.SetGridCell(1, r, before.back());
    }
    const auto column = [&] {
      QStringList texts;
      for (int r = 0; r < 5; ++r) texts << grid.GetCellEx(1, r);
      return texts;
    };
    QGuiApplication::clipboard()->setText(clip);
    grid.SelectCells(1, 0, 1, 4);
    grid.PasteSelectionFromClipboard();
    QCOMPARE(column(), pasted);
    undo.Undo();
    QCOMPARE(column(), before);
    QVERIFY(!undo.CanUndo());
    undo.Redo();
    QCOMPARE(column(), pasted);
    grid.SetUndoRedo(nullptr);
  }

  // The sort glyph's room goes to the sort column, named by its store
  // column, whichever column left of it is hidden.
  void auto_size_gives_the_sort_glyph_room_to_the_sort_column_data() {
    QTest::addColumn<int>("hidden");
    QTest::newRow("no column hidden") << -1;
    QTest::newRow("a column left of it hidden") << 1;
  }
  void auto_size_gives_the_sort_glyph_room_to_the_sort_column() {
    QFETCH(int, hidden);
    TZadIrururOziz grid;
    grid.SetColCount(5);
    grid.SetRowCount(4);
    for (int c = 0; c < 5; ++c) grid.SetGridCell(c, 0, QStringLiteral("head"));
    grid.SortSettings().Row = 0;
    grid.SortSettings().SetShow(true);
    if (hidden >= 0) grid.HideColumn(hidden);
    // Store columns 2 and 3 as display columns.
    const int two = hidden == 1 ? 1 : 2, three = hidden == 1 ? 2 : 3;
    grid.AutoSizeCol(two, 0);
    grid.AutoSizeCol(three, 0);
    const int plain = grid.ColWidths(three);
    QCOMPARE(grid.ColWidths(two), plain);
    grid.SortSettings().Column = 3;
    grid.AutoSizeCol(two, 0);
    grid.AutoSizeCol(three, 0);
    QCOMPARE(grid.ColWidths(three), plain + 10);
    QCOMPARE(grid.ColWidths(two), plain);
  }

  // A node of the caller's, contracted and then hidden by hand while
  // grouped: ungrouping expands every node, that one too, so its group's
  // rows come back; the node row stays hidden until it is shown again. A
  // filter then hides the rows it fails, no other.
  void ungroup_expands_a_node_hidden_by_hand() {
    TZadIrururOziz grid;
    grid.SetColCount(7);
    grid.SetRowCount(13);
    for (int r = 1; r <= 12; ++r) {
      for (int c = 0; c < 6; ++c) grid.SetGridCell(c, r, QStringLiteral("K%1i%2").arg(c).arg(r));
      grid.SetGridCell(6, r, QStringLiteral("k%1").arg(r % 3));
    }
    grid.Group(6);
    // The group k2 holds rows 2, 5, 8 and 11 on display rows 12 .. 15.
    QCOMPARE(grid.GetGridCell(0, 14), QStringLiteral("K0i8"));
    grid.AddNode(14, 2);
    grid.ContractNode(14);
    grid.RemoveCols(1, 1);
    grid.HideRow(14);
    grid.InsertCols(3, 1);
    grid.UnGroup();
    const auto shown = [&] {
      QStringList ids;
      for (int r = 1; r < grid.RowCount(); ++r) ids << grid.GetGridCell(0, r).mid(3);
      std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
      return ids.join(',');
    };
    QCOMPARE(shown(), QStringLiteral("1,2,3,4,5,6,7,9,10,11,12"));
    TFilterData* condition = grid.Filter().Add();
    condition->SetColumn(6);
    condition->SetCondition(QStringLiteral("!k0"));
    grid.SetFilterActive(true);
    QCOMPARE(shown(), QStringLiteral("1,2,4,5,7,10,11"));
    grid.SetFilterActive(false);
    QCOMPARE(shown(), QStringLiteral("1,2,3,4,5,6,7,9,10,11,12"));
    grid.UnHideRowsAll();
    QCOMPARE(shown(), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
  }

  // A cell's own entities stay entities through any number of checking
  // runs; brackets the marking escaped come back as they were.
  void checking_runs_keep_a_cells_own_entities_data() {
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("marked");
    QTest::newRow("escaped brackets of its own") << "a &lt;b&gt; 1"
                                                 << "a &lt;b&gt; <e>1</e>";
    QTest::newRow("a bracket that is no tag") << "if a < 1"
                                              << "if a &lt; <e>1</e>";
    QTest::newRow("a tag of its own") << "<b>x</b> 1"
                                      << "<b>x</b> <e>1</e>";
  }
  void checking_runs_keep_a_cells_own_entities() {
    QFETCH(QString, own);
    QFETCH(QString, marked);
    TZadIrururOziz grid;
    Digit_Marker checker;
    checker.SetUseMarkError(true);
    grid.SetCellChecker(&checker);
    grid.SetCellEx(1, 1, own);
    for (int run = 1; run <= 3; ++run) {
      grid.CheckCell(Real_Col(1), 1);
      QCOMPARE(grid.GetCellEx(1, 1), marked);
    }
    grid.SetCellChecker(nullptr);
  }
};

QTEST_MAIN(GridCellRecordsFollowTest)
#include "grid_cell_records_follow_test.moc"
