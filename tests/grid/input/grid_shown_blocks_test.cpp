// A merged block while columns are hidden shows over its shown columns
// only: it is painted once, from its first shown cell, with its base's text
// and look over exactly those columns; the cells beside it paint as their
// own. A press anywhere in it, the arrow keys and the editor act on it as
// on a block with no hidden column. The store keeps the block by store
// columns throughout.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <map>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"

namespace {

// Records every cell content painted: display column, row, rectangle.
class Recording_Grid : public TZadIrururOziz {
 public:
  struct Content {
    int col, row;
    TRect rect;
    TGridDrawState state;
  };
  std::vector<Content> contents;
  void PaintCellContent(TCanvas& canvas, int c, int r, const TRect& rect, TGridDrawState state) override {
    contents.push_back({c, r, rect, state});
    TZadIrururOziz::PaintCellContent(canvas, c, r, rect, state);
  }
};

// 8 store columns under a fixed row and column, 6 rows: "c<col>r<row>".
void Fill(TZadIrururOziz& grid) {
  grid.SetColCount(8);
  grid.SetRowCount(6);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetDefaultColWidth(48);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 8; ++c) grid.SetGridCell(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
}

struct Case {
  TGridRect block;  // store columns, rows
  std::vector<int> hidden;
};

// The display columns of the block's shown store columns, in order.
std::vector<int> Shown_Of_Block(TZadIrururOziz& grid, const TGridRect& b) {
  std::vector<int> shown;
  for (int c = b.Left; c <= b.Right; ++c)
    if (!grid.IsHiddenColumn(c)) shown.push_back(grid.DisplColIndex(c));
  return shown;
}

QPoint Center(TZadIrururOziz& grid, int c, int r) {
  const TRect rect = grid.UnclippedCellRect(c, r);
  return QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
}

// A point of the cell's background, below its text.
QPoint Lower_Corner(TZadIrururOziz& grid, int c, int r) {
  const TRect rect = grid.UnclippedCellRect(c, r);
  return QPoint(rect.Left + 3, rect.Bottom - 3);
}

}  // namespace

Q_DECLARE_METATYPE(Case)

class Grid_Shown_Blocks_Test : public QObject {
  Q_OBJECT

 private:
  static void Cases() {
    QTest::addColumn<Case>("setup");
    QTest::newRow("a column inside the block hidden") << Case{{2, 2, 4, 3}, {3}};
    QTest::newRow("the base's column hidden") << Case{{2, 2, 4, 3}, {2}};
    QTest::newRow("the last column hidden") << Case{{2, 2, 4, 3}, {4}};
    QTest::newRow("a column left of the block hidden") << Case{{3, 2, 4, 2}, {1}};
    QTest::newRow("all but one of its columns hidden") << Case{{2, 1, 4, 2}, {2, 3}};
    QTest::newRow("one row, base hidden, a column left hidden") << Case{{3, 3, 5, 3}, {1, 3}};
    QTest::newRow("every column of the block hidden") << Case{{2, 2, 3, 3}, {2, 3}};
  }

  static void Set_Up(TZadIrururOziz& grid, const Case& setup) {
    Fill(grid);
    const TGridRect& b = setup.block;
    grid.MergeCells(b.Left, b.Top, b.Right - b.Left + 1, b.Bottom - b.Top + 1);
    for (int c : setup.hidden) grid.HideColumn(c);
  }

  // Set up and on screen.
  static bool Show(TZadIrururOziz& grid, const Case& setup) {
    Set_Up(grid, setup);
    grid.resize(640, 240);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
  }

 private Q_SLOTS:
  void block_paints_over_its_shown_columns_data() { Cases(); }
  void block_paints_over_its_shown_columns() {
    QFETCH(Case, setup);
    Recording_Grid grid;
    QVERIFY(Show(grid, setup));
    // The base's look paints the block, whichever cell stands for it.
    const TColor green = 0x00C000;
    grid.GetCellProperties(setup.block.Left, setup.block.Top)->SetBrushColor(green);
    grid.contents.clear();
    const QImage image = grid.viewport()->grab().toImage();
    // SHOWN_BLOCKS_SHOT=<prefix> keeps each picture for a look.
    if (qEnvironmentVariableIsSet("SHOWN_BLOCKS_SHOT"))
      image.save(qEnvironmentVariable("SHOWN_BLOCKS_SHOT") + QString::fromLatin1(QTest::currentDataTag()) + ".png");

    const TGridRect& b = setup.block;
    const std::vector<int> shown = Shown_Of_Block(grid, b);
    std::map<std::pair<int, int>, int> painted;
    for (const auto& content : grid.contents) {
      const int real = grid.RealColIndex(content.col);
      const QString at = QStringLiteral("display (%1,%2)").arg(content.col).arg(content.row);
      ++painted[std::make_pair(content.col, content.row)];
      const bool in_block = real >= b.Left && real <= b.Right && content.row >= b.Top && content.row <= b.Bottom;
      if (!in_block) {
        // A cell beside the block paints its own text in its own column.
        QVERIFY2(grid.GetCellEx(real, content.row) == QStringLiteral("c%1r%2").arg(real).arg(content.row),
                 qPrintable(at));
        const TRect own = grid.UnclippedCellRect(content.col, content.row);
        QVERIFY2(content.rect.Left >= own.Left && content.rect.Right <= own.Right, qPrintable(at + " wider"));
        continue;
      }
      QVERIFY2(!shown.empty(), qPrintable(at + ": a block with no shown column painted"));
      QCOMPARE(content.col, shown.front());
      QCOMPARE(content.row, b.Top);
      QCOMPARE(grid.GetCellEx(real, content.row), QStringLiteral("c%1r%2").arg(b.Left).arg(b.Top));
      // Over exactly its shown columns and its rows.
      const TRect first = grid.UnclippedCellRect(shown.front(), b.Top);
      const TRect last = grid.UnclippedCellRect(shown.back(), b.Bottom);
      QVERIFY2(content.rect.Left >= first.Left && content.rect.Left < first.Left + 4, qPrintable(at));
      QVERIFY2(content.rect.Right <= last.Right && content.rect.Right > last.Right - 4, qPrintable(at));
      QVERIFY2(content.rect.Top >= first.Top && content.rect.Bottom <= last.Bottom &&
                   content.rect.Bottom > last.Bottom - 4,
               qPrintable(at));
    }
    // Every shown cell is painted: the block from its first shown cell, each
    // other cell once.
    for (int r = 0; r < grid.RowCount(); ++r)
      for (int c = 0; c < grid.ColCount(); ++c) {
        const int real = grid.RealColIndex(c);
        const bool in_block = real >= b.Left && real <= b.Right && r >= b.Top && r <= b.Bottom;
        const int times = painted[std::make_pair(c, r)];
        // The base may be painted twice in a pass: by itself and once more
        // through its first covered cell.
        const bool right = !in_block ? times == 1 : (c == shown.front() && r == b.Top ? times >= 1 : times == 0);
        QVERIFY2(right,
                 qPrintable(QStringLiteral("display (%1,%2) painted %3 times").arg(c).arg(r).arg(times)));
      }
    // The geometry queries agree with the picture.
    if (!shown.empty()) {
      for (int d : shown) {
        const QPoint at = Lower_Corner(grid, d, b.Bottom);
        QCOMPARE(QColor(image.pixel(at)), QColor(0, 0xC0, 0));
      }
      const TGridRect expected = TGridRect{shown.front(), b.Top, shown.back(), b.Bottom};
      for (int d : shown)
        for (int r = b.Top; r <= b.Bottom; ++r) {
          QVERIFY(grid.Shown_Block(d, r) == expected);
          int bc = -1, br = -1;
          QCOMPARE(grid.Find_Shown_Base(d, r, bc, br), d == shown.front() && r == b.Top);
          QCOMPARE(QPoint(bc, br), QPoint(shown.front(), b.Top));
        }
    }
  }

  void current_cell_on_a_covered_cell_shows_on_its_block() {
    // Store columns 2-3 merged on row 2, the base current; hiding column 1
    // keeps Col by display index, so Col stands on the covered store 3.
    Recording_Grid grid;
    QVERIFY(Show(grid, Case{{2, 2, 3, 2}, {}}));
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    QVERIFY(grid.hasFocus());
    grid.FocusCell(2, 2);
    grid.HideColumn(1);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 2));
    QVERIFY(grid.IsMergedNonBaseCell(grid.RealColIndex(grid.Col()), grid.Row()));
    grid.contents.clear();
    const QImage image = grid.viewport()->grab().toImage();
    if (qEnvironmentVariableIsSet("SHOWN_BLOCKS_SHOT"))
      image.save(qEnvironmentVariable("SHOWN_BLOCKS_SHOT") + QStringLiteral("current on a covered cell.png"));
    bool shown_focused = false;
    for (const auto& content : grid.contents)
      if (content.col == 1 && content.row == 2) shown_focused = shown_focused || (content.state & gdFocused);
    QVERIFY(shown_focused);
    // A merge over the current cell does the same without a hidden column.
    grid.UnHideColumnsAll();
    grid.SplitCells(2, 2);
    grid.FocusCell(4, 3);
    grid.MergeCells(3, 3, 2, 1);
    grid.contents.clear();
    grid.viewport()->grab();
    shown_focused = false;
    for (const auto& content : grid.contents)
      if (content.col == 3 && content.row == 3) shown_focused = shown_focused || (content.state & gdFocused);
    QVERIFY(shown_focused);
  }

  void press_and_keys_act_on_the_shown_block_data() { Cases(); }
  void press_and_keys_act_on_the_shown_block() {
    QFETCH(Case, setup);
    TZadIrururOziz grid;
    QVERIFY(Show(grid, setup));
    const TGridRect& b = setup.block;
    const std::vector<int> shown = Shown_Of_Block(grid, b);
    if (shown.empty()) return;
    const int first = shown.front(), last = shown.back();

    // A press on any shown cell of the block makes its first shown cell
    // current.
    for (int d : shown)
      for (int r = b.Top; r <= b.Bottom; ++r) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Center(grid, d, r));
        QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(first, b.Top));
      }
    // Right leaves the block past its last shown column; Left comes back to
    // its first shown cell.
    if (last + 1 < grid.ColCount()) {
      QTest::keyClick(&grid, Qt::Key_Right);
      QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(last + 1, b.Top));
      QTest::keyClick(&grid, Qt::Key_Left);
      QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(first, b.Top));
    }
    // Down leaves it past its last row.
    if (b.Bottom + 1 < grid.RowCount()) {
      QTest::keyClick(&grid, Qt::Key_Down);
      QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(first, b.Bottom + 1));
      QTest::keyClick(&grid, Qt::Key_Up);
      QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(first, b.Top));
    }
    // The cell right of the block is its own and a press there reaches it.
    if (last + 1 < grid.ColCount()) {
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Center(grid, last + 1, b.Bottom));
      QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(last + 1, b.Bottom));
    }
    // Typing in the block writes the base, in the store.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Center(grid, last, b.Bottom));
    grid.SetOptions(grid.Options() | goEditing);
    QTest::keyClick(&grid, Qt::Key_X);
    QTest::keyClick(grid.focusWidget(), Qt::Key_Return);
    QCOMPARE(grid.GetCellEx(b.Left, b.Top), QStringLiteral("x"));
    for (int c = 0; c < grid.TotalColCount(); ++c)
      for (int r = 0; r < grid.RowCount(); ++r) {
        const bool in_block = c >= b.Left && c <= b.Right && r >= b.Top && r <= b.Bottom;
        if (!in_block) QCOMPARE(grid.GetGridCell(c, r), QStringLiteral("c%1r%2").arg(c).arg(r));
      }
  }

  void selection_and_tab_take_the_shown_block_data() { Cases(); }
  void selection_and_tab_take_the_shown_block() {
    QFETCH(Case, setup);
    TZadIrururOziz grid;
    QVERIFY(Show(grid, setup));
    const TGridRect& b = setup.block;
    const std::vector<int> shown = Shown_Of_Block(grid, b);
    if (shown.empty()) return;
    const int first = shown.front(), last = shown.back();
    const TGridRect whole{first, b.Top, last, b.Bottom};

    // The selection counts the block's shown columns and rows.
    grid.SetSelectionRect(TGridRect{first, b.Top, first, b.Top});
    QCOMPARE(grid.SelectedColCount(), last - first + 1);
    QCOMPARE(grid.SelectedRowCount(), b.Bottom - b.Top + 1);
    // A copy starting or ending inside the block takes the whole block.
    grid.SetSelectionRect(TGridRect{last, b.Bottom, last, b.Bottom});
    grid.ExtendSelectionToMergedCells();
    QVERIFY(grid.Selection() == whole);

    // Tab steps onto the block's first shown cell and then past its last
    // shown column.
    grid.SetOptions(grid.Options() | goTabs);
    if (first - 1 >= grid.FixedCols()) {
      grid.FocusCell(first - 1, b.Top);
      QTest::keyClick(&grid, Qt::Key_Tab);
      QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(first, b.Top));
    } else {
      grid.FocusCell(first, b.Top);
    }
    if (last + 1 < grid.ColCount()) {
      QTest::keyClick(&grid, Qt::Key_Tab);
      QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(last + 1, b.Top));
    }
  }

  void print_takes_the_shown_block_data() { Cases(); }
  void print_takes_the_shown_block() {
    QFETCH(Case, setup);
    TZadIrururOziz grid;
    Set_Up(grid, setup);
    const TGridRect& b = setup.block;
    const std::vector<int> shown = Shown_Of_Block(grid, b);
    // Each printed cell's text place, by store column and row.
    std::map<std::pair<int, int>, std::vector<TRect>> printed;
    grid.OnCustomCellDraw = [&](TZadIrururOziz*, TCanvas&, int c, int r, TGridDrawState, TRect rect, bool printing) {
      if (printing) printed[std::make_pair(c, r)].push_back(rect);
    };
    QImage page(800, 1100, QImage::Format_RGB32);
    {
      QPainter painter(&page);
      grid.PrintPreview(painter, TRect{0, 0, 800, 1100});
    }
    auto at = [&](int c, int r) { return QStringLiteral("store (%1,%2)").arg(c).arg(r); };
    for (int r = 1; r < grid.RowCount(); ++r)
      for (int d = 1; d < grid.ColCount(); ++d) {
        const int c = grid.RealColIndex(d);
        const bool in_block = c >= b.Left && c <= b.Right && r >= b.Top && r <= b.Bottom;
        const size_t expected = !in_block || (d == shown.front() && r == b.Top) ? 1 : 0;
        QVERIFY2(printed[std::make_pair(c, r)].size() == expected, qPrintable(at(c, r)));
      }
    if (shown.empty()) return;
    // The block's text place runs from its first to its last shown column:
    // the edges of those columns' cells in a row below it.
    const int below = b.Bottom + 1;
    const TRect block = printed[std::make_pair(grid.RealColIndex(shown.front()), b.Top)].front();
    const TRect left = printed[std::make_pair(grid.RealColIndex(shown.front()), below)].front();
    const TRect right = printed[std::make_pair(grid.RealColIndex(shown.back()), below)].front();
    QCOMPARE(block.Left, left.Left);
    QCOMPARE(block.Right, right.Right);
  }
};

QTEST_MAIN(Grid_Shown_Blocks_Test)
#include "grid_shown_blocks_test.moc"
