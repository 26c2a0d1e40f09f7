// Row heights and column widths against a plain record of each row's and
// column's own size, over random sequences of row and column operations,
// zooming among them. Each row names itself in column 0 and each column in
// the fixed row, so that the check needs no model of where rows went: at
// zoom level 0 every shown row must have its own height and every shown
// column its own width, wherever the operations took it. Rows and columns
// that came in (at any zoom level) have the default size. A failing
// sequence is cut down to the shortest one that still fails, and printed.
#include <QtTest>
#include <algorithm>
#include <map>
#include <random>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "support/shortest_failing.h"

namespace {

enum Kind {
  Set_Height,
  Set_Width,
  Zoom_In,
  Zoom_Out,
  Zoom_Back,
  Insert_Rows,
  Add_Row,
  Remove_Rows,
  Move_Row,
  Move_Rows,
  Swap_Rows,
  Sort_Up,
  Sort_Down,
  Hide,
  Hide_Ex,
  Unhide_One,
  Unhide_All,
  Filter_On,
  Filter_Off,
  Node_Contract,
  Node_Expand,
  Group_On,
  Group_Off,
  Cut_Rows,
  Grow_Rows,
  Insert_Col,
  Remove_Col,
  Move_Col,
  Hide_Col,
  Unhide_Cols,
  Footer_Toggle,
  Unsort,
  Remove_Duplicates,
  Kinds
};

const char* const Kind_Names[] = {
    "Set_Height",  "Set_Width",   "Zoom_In",       "Zoom_Out",  "Zoom_Back",        "Insert_Rows",   "Add_Row",
    "Remove_Rows", "Move_Row",    "Move_Rows",     "Swap_Rows", "Sort_Up",          "Sort_Down",     "Hide",
    "Hide_Ex",     "Unhide_One",  "Unhide_All",    "Filter_On", "Filter_Off",       "Node_Contract", "Node_Expand",
    "Group_On",    "Group_Off",   "Cut_Rows",      "Grow_Rows", "Insert_Col",       "Remove_Col",    "Move_Col",
    "Hide_Col",    "Unhide_Cols", "Footer_Toggle", "Unsort",    "Remove_Duplicates"};
static_assert(sizeof(Kind_Names) / sizeof(Kind_Names[0]) == Kinds);

using Step = test_sequences::Step<Kind>;

QString Describe(const std::vector<Step>& steps) {
  return test_sequences::Describe(steps, [](Kind k) { return Kind_Names[k]; });
}

// Columns: 0 the row's name, 1 a key to group on, 2 a value the filter and
// the sorts read; those stay in place. Columns from 3 on come and go.
constexpr int Fixed_Columns = 3;
constexpr int Initial_Rows = 12;
constexpr int Initial_Cols = 6;

class Run {
 public:
  Run() {
    grid.SetColCount(Initial_Cols);
    grid.SetRowCount(Initial_Rows + 1);
    grid.SetFixedCols(0);
    for (int c = 0; c < Initial_Cols; ++c) Name_Column(c, 40 + 3 * c);
    grid.SetRowHeights(0, 30);
    for (int d = 1; d <= Initial_Rows; ++d) Name_Row(d, 14 + 2 * d);
    TFilterData* condition = grid.Filter().Add();
    condition->SetColumn(2);
    condition->SetCondition(QStringLiteral("a*"));
  }

  // An empty answer when every row and column kept its own size.
  QString Do(const Step& s) {
    const int n = grid.RowCount() - 1;  // data rows shown
    auto pick = [&](unsigned v) { return n > 0 ? 1 + int(v % unsigned(n)) : 1; };
    const bool node = grid.HasNodes();
    const bool grouped = grid.IsGrouping();
    switch (s.kind) {
      case Set_Height: {
        // Sizes set while zoomed give way to the sizes before the zoom.
        if (grid.ZoomFactor() != 0 || n == 0) break;
        const int d = pick(s.a);
        // Some so low that a zoom step out leaves them as they are.
        const int h = 2 + int(s.b % 40);
        grid.SetRowHeights(d, h);
        // A group's caption row names none.
        if (const QString name = grid.GetCellEx(0, d); heights.count(name)) heights[name] = h;
        break;
      }
      case Set_Width: {
        if (grid.ZoomFactor() != 0) break;
        const int c = int(s.a % unsigned(grid.ColCount()));
        const int w = 20 + int(s.b % 60);
        grid.SetColWidths(c, w);
        widths[grid.GetCellEx(grid.RealColIndex(c), 0)] = w;
        break;
      }
      case Zoom_In:
        grid.Zoom(1 + int(s.a % 4));
        break;
      case Zoom_Out:
        grid.Zoom(-1 - int(s.a % 4));
        break;
      case Zoom_Back:
        grid.Zoom(-grid.ZoomFactor());
        break;
      case Insert_Rows:
      case Add_Row: {
        if (node || grouped) break;
        const int count = s.kind == Add_Row ? 1 : 1 + int(s.b % 3);
        // AddRow keeps a floating footer's row last.
        const bool footer = grid.FloatingFooter().Visible();
        int d = s.kind == Add_Row ? (footer ? n : n + 1) : 1 + int(s.a % unsigned(n + 1));
        if (s.kind == Add_Row) {
          grid.AddRow();
        } else {
          grid.InsertRows(d, count, true);
          // Rows put in at or past the footer rows land before them.
          d = std::min(d, grid.RowCount() - count - grid.FixedFooters());
        }
        for (int i = 0; i < count; ++i) Name_New_Row(d + i);
        break;
      }
      case Remove_Rows: {
        if (n < 3 || node || grouped) break;
        const int d = pick(s.a);
        grid.RemoveRows(d, 1 + int(s.b % unsigned(std::min(2, n + 1 - d))));
        break;
      }
      case Move_Row:
        if (n < 2 || node || grouped) break;
        grid.MoveRow(pick(s.a), pick(s.b));
        break;
      case Move_Rows: {
        if (n < 3 || node || grouped) break;
        const int from = pick(s.a);
        const int count = 1 + int(s.c % unsigned(std::min(3, n + 1 - from)));
        if (count >= n) break;
        grid.MoveRows(from, 1 + int(s.b % unsigned(n + 1)), count);
        break;
      }
      case Swap_Rows:
        if (n < 2 || node || grouped) break;
        grid.SwapRows(pick(s.a), pick(s.b));
        break;
      case Sort_Up:
      case Sort_Down:
        if (node || grouped) break;
        grid.Sort(2, s.kind == Sort_Up ? sdAscending : sdDescending);
        break;
      case Hide:
      case Hide_Ex: {
        if (n < 3 || node || grouped) break;
        const int real = grid.RealRowIndex(pick(s.a));
        if (s.kind == Hide)
          grid.HideRow(real);
        else
          grid.HideRowsEx(real, real);
        break;
      }
      case Unhide_One: {
        if (node || grouped || grid.NumHiddenRows() == 0) break;
        std::vector<int> hidden;
        for (int r = 0; r < grid.TotalRowCount(); ++r)
          if (grid.IsHiddenRow(r)) hidden.push_back(r);
        if (!hidden.empty()) grid.UnHideRow(hidden[s.a % hidden.size()]);
        break;
      }
      case Unhide_All:
        if (node || grouped) break;
        grid.UnHideRowsAll();
        break;
      case Filter_On:
        if (grid.FilterActive() || node || grouped) break;
        grid.SetFilterActive(true);
        break;
      case Filter_Off:
        if (!grid.FilterActive() || node || grouped) break;
        grid.SetFilterActive(false);
        break;
      case Node_Contract: {
        // One group at a time, of shown rows next to each other, with
        // nothing hidden or filtered.
        if (grouped || grid.FilterActive() || (!node && grid.NumHiddenRows() > 0)) break;
        if (!node) {
          if (n < 4) break;
          const int d = 1 + int(s.a % unsigned(n - 2));
          node_real = grid.RealRowIndex(d);
          grid.AddNode(node_real, 2 + int(s.b % unsigned(std::min(3, n - d))));
        }
        grid.ContractNode(node_real);
        break;
      }
      case Node_Expand:
        if (!node || grouped) break;
        grid.ExpandNode(node_real);
        if (s.a % 2 == 0) grid.RemoveNode(node_real);
        break;
      case Group_On:
        if (grouped || node || grid.FloatingFooter().Visible() || grid.FilterActive() || grid.NumHiddenRows() > 0 ||
            n < 2)
          break;
        grid.Group(1);
        break;
      case Group_Off:
        if (!grouped) break;
        grid.UnGroup();
        // The key column comes back at whatever width ungrouping gives it.
        widths.erase(QStringLiteral("c1"));
        break;
      case Cut_Rows: {
        if (n < 4 || node || grouped) break;
        grid.SetRowCount(grid.RowCount() - 1 - int(s.a % 2));
        break;
      }
      case Grow_Rows: {
        if (node || grouped) break;
        const int before = grid.RowCount();
        grid.SetRowCount(before + 1 + int(s.a % 2));
        // Rows a cut took come back with their names; new ones (above a
        // floating footer's row) are named.
        for (int d = 1; d < grid.RowCount(); ++d)
          if (grid.GetCellEx(0, d).isEmpty()) Name_New_Row(d);
        break;
      }
      case Insert_Col: {
        if (grouped) break;
        // Before a shown column (its real index), or after them all.
        const int d = Fixed_Columns + int(s.a % unsigned(grid.ColCount() - Fixed_Columns + 1));
        const int c = d < grid.ColCount() ? grid.RealColIndex(d) : grid.TotalColCount();
        grid.InsertCols(c, 1);
        Name_New_Column(c);
        break;
      }
      case Remove_Col:
        if (grouped || grid.ColCount() <= Fixed_Columns + 1) break;
        grid.RemoveCols(grid.RealColIndex(Fixed_Columns + int(s.a % unsigned(grid.ColCount() - Fixed_Columns))), 1);
        break;
      case Move_Col: {
        if (grouped || grid.ColCount() <= Fixed_Columns + 1) break;
        const unsigned span = unsigned(grid.ColCount() - Fixed_Columns);
        grid.MoveColumn(Fixed_Columns + int(s.a % span), Fixed_Columns + int(s.b % span));
        break;
      }
      case Hide_Col:
        if (grouped || grid.ColCount() <= Fixed_Columns + 1) break;
        grid.HideColumn(grid.RealColIndex(Fixed_Columns + int(s.a % unsigned(grid.ColCount() - Fixed_Columns))));
        break;
      case Unhide_Cols:
        if (grouped) break;
        grid.UnHideColumnsAll();
        break;
      case Footer_Toggle:
        // A floating footer's row is the last shown row; a RowCount cut or
        // growth carries it to the new last row.
        if (node || grouped) break;
        grid.FloatingFooter().SetVisible(!grid.FloatingFooter().Visible());
        break;
      case Unsort:
        if (node || grouped) break;
        grid.QUnSort();
        break;
      case Remove_Duplicates:
        if (node || grouped) break;
        grid.RemoveDuplicates(2, true);
        break;
      case Kinds:
        break;
    }
    return Check();
  }

 private:
  // Every shown row and column at level 0 has its own size. Group captions
  // name no row and are passed by.
  QString Check() {
    if (grid.ZoomFactor() != 0) return {};
    for (int d = 0; d < grid.RowCount(); ++d) {
      const QString name = grid.GetCellEx(0, d);
      const auto it = heights.find(name);
      if (it == heights.end()) continue;
      if (grid.RowHeights(d) != it->second)
        return QStringLiteral("row %1 (%2) is %3 high, not %4")
            .arg(d)
            .arg(name)
            .arg(grid.RowHeights(d))
            .arg(it->second);
    }
    for (int c = 0; c < grid.ColCount(); ++c) {
      const QString name = grid.GetCellEx(grid.RealColIndex(c), 0);
      const auto it = widths.find(name);
      if (it == widths.end()) continue;
      if (grid.ColWidths(c) != it->second)
        return QStringLiteral("column %1 (%2) is %3 wide, not %4")
            .arg(c)
            .arg(name)
            .arg(grid.ColWidths(c))
            .arg(it->second);
    }
    return {};
  }

  void Name_Row(int d, int height) {
    const int id = next_row++;
    const QString name = QStringLiteral("r%1").arg(id, 3, 10, QChar('0'));
    grid.SetCellEx(0, d, name);
    grid.SetCellEx(1, d, QStringLiteral("k%1").arg(id % 3));
    grid.SetCellEx(2, d,
                   (id * 7) % 5 < 3 ? QStringLiteral("a%1").arg((id * 7) % 11) : QStringLiteral("b%1").arg(id % 7));
    grid.SetRowHeights(d, height);
    heights[name] = height;
  }
  void Name_New_Row(int d) { Name_Row(d, grid.ZoomFactor() == 0 ? grid.RowHeights(d) : grid.DefaultRowHeight()); }

  // Column c by its real index.
  void Name_Column(int c, int width) {
    const QString name = QStringLiteral("c%1").arg(next_col++);
    grid.SetCellEx(c, 0, name);
    grid.SetColWidths(grid.DisplColIndex(c), width);
    widths[name] = width;
  }
  void Name_New_Column(int c) {
    Name_Column(c, grid.ZoomFactor() == 0 ? grid.ColWidths(grid.DisplColIndex(c)) : grid.DefaultColWidth());
  }

 public:
  TZadIrururOziz grid;

 private:
  std::map<QString, int> heights, widths;
  int next_row = 0, next_col = 0, node_real = -1;
};

QString Play(const std::vector<Step>& steps) {
  Run run;
  for (size_t i = 0; i < steps.size(); ++i)
    if (QString fault = run.Do(steps[i]); !fault.isEmpty())
      return QStringLiteral("after step %1 (%2): %3").arg(i + 1).arg(Kind_Names[steps[i].kind], fault);
  return {};
}

// Zoom steps come often, so that most operations run while zoomed and are
// checked once the zoom is back at 0.
std::vector<Step> Sequence(unsigned seed, int length) {
  std::mt19937 random(seed);
  std::vector<Step> steps;
  for (int i = 0; i < length; ++i) {
    Kind kind = Kind(random() % Kinds);
    if (random() % 4 == 0) kind = random() % 2 ? Zoom_In : Zoom_Back;
    steps.push_back(Step{kind, unsigned(random() % 1000), unsigned(random() % 1000), unsigned(random() % 1000)});
  }
  steps.push_back(Step{Zoom_Back, 0, 0, 0});
  steps.push_back(Step{Unhide_All, 0, 0, 0});
  return steps;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class GridRowSizesModelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // One member of the family each: a size kept by row or column while an
  // operation moves rows or columns, checked once back at level 0.
  void each_operation_keeps_sizes_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    auto row = [](const char* name, std::vector<Step> steps) { QTest::newRow(name) << steps; };
    row("rows put in while zoomed", {{Zoom_In, 1, 0, 0}, {Insert_Rows, 0, 1, 0}, {Zoom_Back, 0, 0, 0}});
    // A row 2 pixels high keeps its height through a step of -4: only the
    // height kept for it gives it back.
    row("rows removed while zoomed",
        {{Set_Height, 0, 0, 0}, {Zoom_Out, 3, 0, 0}, {Remove_Rows, 4, 1, 0}, {Zoom_Back, 0, 0, 0}});
    row("a row moved while zoomed", {{Zoom_In, 1, 0, 0}, {Move_Row, 0, 6, 0}, {Zoom_Back, 0, 0, 0}});
    row("rows sorted while zoomed", {{Zoom_In, 1, 0, 0}, {Sort_Down, 0, 0, 0}, {Zoom_Back, 0, 0, 0}});
    row("a row hidden while zoomed",
        {{Zoom_In, 1, 0, 0}, {Hide, 2, 0, 0}, {Zoom_Back, 0, 0, 0}, {Unhide_All, 0, 0, 0}});
    row("a hidden row shown while zoomed",
        {{Hide, 2, 0, 0}, {Zoom_In, 1, 0, 0}, {Unhide_All, 0, 0, 0}, {Zoom_Back, 0, 0, 0}});
    row("rows filtered while zoomed",
        {{Zoom_In, 1, 0, 0}, {Filter_On, 0, 0, 0}, {Zoom_Back, 0, 0, 0}, {Filter_Off, 0, 0, 0}});
    row("a group contracted while zoomed",
        {{Zoom_In, 1, 0, 0}, {Node_Contract, 2, 2, 0}, {Zoom_Back, 0, 0, 0}, {Node_Expand, 0, 0, 0}});
    row("grouped while zoomed",
        {{Set_Height, 0, 0, 0}, {Zoom_Out, 3, 0, 0}, {Group_On, 0, 0, 0}, {Zoom_Back, 0, 0, 0}, {Group_Off, 0, 0, 0}});
    row("rows cut while zoomed", {{Zoom_In, 1, 0, 0}, {Cut_Rows, 1, 0, 0}, {Zoom_Back, 0, 0, 0}, {Grow_Rows, 1, 0, 0}});
    row("rows moved as a block", {{Move_Rows, 1, 8, 1}});
    row("rows cut and grown back", {{Cut_Rows, 1, 0, 0}, {Grow_Rows, 1, 0, 0}});
    row("a floating footer's row carried by a growth", {{Footer_Toggle, 0, 0, 0}, {Grow_Rows, 0, 0, 0}});
    row("a column hidden while zoomed",
        {{Zoom_In, 1, 0, 0}, {Hide_Col, 1, 0, 0}, {Zoom_Back, 0, 0, 0}, {Unhide_Cols, 0, 0, 0}});
    row("a hidden column shown while zoomed",
        {{Hide_Col, 1, 0, 0}, {Zoom_In, 1, 0, 0}, {Unhide_Cols, 0, 0, 0}, {Zoom_Back, 0, 0, 0}});
  }
  void each_operation_keeps_sizes() {
    QFETCH(std::vector<Step>, steps);
    const QString fault = Play(steps);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void sizes_follow_their_rows_and_columns() {
    const QString failure = test_sequences::First_Failure(
        2000, [](unsigned seed) { return Sequence(seed, 40); }, Play, Describe);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
};

QTEST_MAIN(GridRowSizesModelTest)
#include "grid_row_sizes_model_test.moc"
