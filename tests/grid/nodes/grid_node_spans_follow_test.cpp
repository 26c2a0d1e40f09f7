// Rows put in and taken out of a grid with node rows follow the groups by a
// quick road that touches the nodes and the rows whose level changes; the
// spans and levels it leaves must be those the road through a map of every
// real row leaves. Two grids alike, one held to the map's road, go through
// the same random row operations (fixed seeds) among groups and sub-groups,
// hand-made nodes, hidden rows, contracted groups, rows past the end and a
// floating footer; after each step every shown row, and at the end every
// row brought back, must read the same in both.
#include <QtTest>
#include <random>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/cell_properties.h"
#include "support/shown_level_fault.h"
#include "support/snapshot.h"

namespace {

constexpr int Cols = 5, Rows = 70, Steps = 160;

// One row as the groups leave it: its text, whether a node (span, state),
// its level.
QString Row_Look(TZadIrururOziz& grid, int r) {
  const int level = grid.HasCellProperties(0, r) ? grid.GetCellProperties(0, r)->NodeLevel() : 0;
  QString look = grid.GetCellEx(1, r) + QStringLiteral(" L%1").arg(level);
  if (grid.IsNode(r))
    look += QStringLiteral(" node span %1 %2").arg(grid.GetNodeSpan(r)).arg(grid.GetNodeState(r) ? "closed" : "open");
  return look;
}

QStringList Look(TZadIrururOziz& grid) {
  QStringList rows{
      QStringLiteral("rows %1 hidden %2 nodes %3").arg(grid.RowCount()).arg(grid.NumHiddenRows()).arg(grid.NumNodes())};
  for (int r = 0; r < grid.RowCount(); ++r) rows << Row_Look(grid, r);
  return rows;
}

void Fill(TZadIrururOziz& grid, int Seed, bool Sub_Groups, bool Footer) {
  grid.SetColCount(Cols);
  grid.SetRowCount(Rows);
  grid.SetFixedRows(1);
  std::mt19937 dice{unsigned(Seed)};
  for (int r = 1; r < Rows; ++r) {
    grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
    grid.SetCellEx(2, r, QStringLiteral("k%1").arg(dice() % 6));
    grid.SetCellEx(3, r, QStringLiteral("s%1").arg(dice() % 3));
  }
  grid.Group(2);
  if (Sub_Groups) grid.SubGroup(3);
  if (Footer) grid.FloatingFooter().SetVisible(true);
}

// Each row's level (shown, and past the end, where a row keeps its level
// in its properties) against the groups a fresh walk finds around it:
// empty when all agree. Past the end this holds while no group cut there
// left hidden rows behind it (its span then counts rows not its own).
QString Level_Fault(TZadIrururOziz& grid) {
  const auto nodes = grid.Walked_Node_Rows();
  const auto around = [&](int real) {
    int count = 0;
    for (const auto& node : nodes) count += node.Span > 0 && node.Real <= real && real < node.Real + node.Span;
    return count;
  };
  const int extent = std::max(grid.RowCount(), grid.Store().Row_Extent());
  for (int r = 0; r < extent; ++r) {
    const TCellProperties* props = grid.Store().Object(0, r);
    const int level = props ? props->NodeLevel() : 0, real = grid.RealRowIndex(r);
    if (level != around(real))
      return QStringLiteral("%1 row %2 (real %3) has level %4, %5 groups around it")
          .arg(r < grid.RowCount() ? "shown" : "past the end")
          .arg(r)
          .arg(real)
          .arg(level)
          .arg(around(real));
  }
  return {};
}

enum Kind {
  Insert,
  Remove,
  Add,
  Grow,
  Cut,
  Hide,
  Show_All,
  Contract,
  Expand,
  Add_Node,
  Move_One,
  Move_Block,
  Swap,
  Kinds
};

// One random step done alike on both grids; its text for the failure.
QString Step(TZadIrururOziz& a, TZadIrururOziz& b, std::mt19937& random) {
  const auto pick = [&](int n) { return n > 0 ? int(random() % unsigned(n)) : 0; };
  const Kind kind = Kind(pick(Kinds));
  const int rows = a.RowCount(), at = 1 + pick(std::max(1, rows - 1)), n = 1 + pick(3);
  const auto both = [&](auto&& work) {
    work(a);
    work(b);
  };
  switch (kind) {
    case Insert:
      both([&](TZadIrururOziz& g) { g.InsertRows(std::min(at, g.RowCount()), n); });
      return QStringLiteral("InsertRows(%1, %2)").arg(at).arg(n);
    case Remove:
      both([&](TZadIrururOziz& g) { g.RemoveRows(at, n); });
      return QStringLiteral("RemoveRows(%1, %2)").arg(at).arg(n);
    case Add:
      both([](TZadIrururOziz& g) { g.AddRow(); });
      return QStringLiteral("AddRow");
    case Grow:
      both([&](TZadIrururOziz& g) { g.SetRowCount(rows + n); });
      return QStringLiteral("RowCount = %1").arg(rows + n);
    case Cut:
      if (rows - n < 3) return QStringLiteral("-");
      both([&](TZadIrururOziz& g) { g.SetRowCount(rows - n); });
      return QStringLiteral("RowCount = %1").arg(rows - n);
    case Hide:
      if (a.IsNode(at)) return QStringLiteral("-");
      both([&](TZadIrururOziz& g) { g.HideRow(at); });
      return QStringLiteral("HideRow(%1)").arg(at);
    case Show_All:
      both([](TZadIrururOziz& g) { g.UnHideRowsAll(); });
      return QStringLiteral("UnHideRowsAll");
    case Contract:
    case Expand: {
      int node = at;
      while (node < rows && !a.IsNode(node)) ++node;
      if (node >= rows) return QStringLiteral("-");
      const int real = a.RealRowIndex(node);
      if (kind == Contract)
        both([&](TZadIrururOziz& g) { g.ContractNode(real); });
      else
        both([&](TZadIrururOziz& g) { g.ExpandNode(real); });
      return QStringLiteral("%1(%2)").arg(kind == Contract ? "ContractNode" : "ExpandNode").arg(real);
    }
    case Add_Node: {
      if (a.IsNode(at) || a.NumHiddenRows() > 0) return QStringLiteral("-");
      const int real = a.RealRowIndex(at);
      both([&](TZadIrururOziz& g) { g.AddNode(real, n + 1); });
      return QStringLiteral("AddNode(%1, %2)").arg(real).arg(n + 1);
    }
    case Move_One: {
      const int to = 1 + pick(std::max(1, rows - 1));
      both([&](TZadIrururOziz& g) { g.MoveRow(at, to); });
      return QStringLiteral("MoveRow(%1, %2)").arg(at).arg(to);
    }
    case Move_Block: {
      const int to = 1 + pick(rows);
      both([&](TZadIrururOziz& g) { g.MoveRows(at, to, n); });
      return QStringLiteral("MoveRows(%1, %2, %3)").arg(at).arg(to).arg(n);
    }
    case Swap: {
      const int to = 1 + pick(std::max(1, rows - 1));
      both([&](TZadIrururOziz& g) { g.SwapRows(at, to); });
      return QStringLiteral("SwapRows(%1, %2)").arg(at).arg(to);
    }
    case Kinds:
      break;
  }
  return QStringLiteral("-");
}

// A random step, or ContractAll or ExpandAll now and then: the quick grid
// finds the node rows shown from those it keeps by real row, the map's
// grid by a walk of column 0.
QString Step_Or_All(TZadIrururOziz& a, TZadIrururOziz& b, std::mt19937& random) {
  switch (random() % 6) {
    case 0:
      a.ContractAll();
      b.ContractAll();
      return QStringLiteral("ContractAll");
    case 1:
      a.ExpandAll();
      b.ExpandAll();
      return QStringLiteral("ExpandAll");
    default:
      return Step(a, b, random);
  }
}

}  // namespace

class GridNodeSpansFollowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Rows put in, taken out, moved, hidden and cut, groups closed and opened
  // one by one (and, in the second half of the rows, all at once with
  // ContractAll and ExpandAll): the grid that keeps its node rows by real
  // row shows what the map's grid shows, and the kept rows stay where a
  // walk of column 0 finds them.
  void rows_in_and_out_follow_the_groups_as_the_map_does_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<bool>("sub_groups");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("all_at_once");
    for (int seed = 1; seed <= 12; ++seed)
      QTest::addRow("seed %d", seed) << seed << (seed % 2 == 0) << (seed % 3 == 0) << false;
    for (int seed = 1; seed <= 12; ++seed)
      QTest::addRow("seed %d, all at once", seed) << seed << (seed % 2 == 1) << (seed % 4 == 0) << true;
  }
  void rows_in_and_out_follow_the_groups_as_the_map_does() {
    QFETCH(int, seed);
    QFETCH(bool, sub_groups);
    QFETCH(bool, footer);
    QFETCH(bool, all_at_once);
    TZadIrururOziz quick, by_map;
    by_map.SetNodeSpansByMap(true);
    Fill(quick, seed, sub_groups, footer);
    Fill(by_map, seed, sub_groups, footer);
    QVERIFY(quick.NumNodes() > 0);
    QCOMPARE(Look(quick), Look(by_map));
    std::mt19937 random(unsigned(seed) * (all_at_once ? 104729u : 7919u));
    QStringList steps;
    for (int s = 0; s < Steps; ++s) {
      steps << (all_at_once ? Step_Or_All(quick, by_map, random) : Step(quick, by_map, random));
      const QStringList a = Look(quick), b = Look(by_map);
      if (a != b) qWarning("after %s", qPrintable(steps.join(QStringLiteral(", "))));
      QCOMPARE(a, b);
      QCOMPARE(quick.NumHiddenRows(), by_map.NumHiddenRows());
      // The node rows kept by real row are where a walk finds them.
      QCOMPARE(quick.Kept_Node_Rows(), quick.Walked_Node_Rows());
      // And each shown row's level counts the groups a fresh walk finds
      // around it: the indent a user sees.
      for (TZadIrururOziz* grid : {&quick, &by_map}) {
        const QString fault = Shown_Level_Fault(*grid);
        if (!fault.isEmpty()) qWarning("after step %d: %s", s, qPrintable(steps.join(QStringLiteral(", "))));
        QCOMPARE(fault, QString());
      }
    }
    if (all_at_once)
      QVERIFY(steps.contains(QStringLiteral("ContractAll")) && steps.contains(QStringLiteral("ExpandAll")));
    // The rows hidden, in contracted groups and past the end come back and
    // show the levels they kept.
    for (TZadIrururOziz* grid : {&quick, &by_map}) {
      grid->UnHideRowsAll();
      grid->ExpandAll();
      grid->SetRowCount(grid->RowCount() + 40);
    }
    QCOMPARE(Look(quick), Look(by_map));
  }

  // A closed group with one of its rows shown again: ExpandAll brings back
  // its hidden rows up to that row (the next row shown), found from the
  // kept node rows as a walk finds them, and leaves those after it.
  void a_closed_group_with_a_row_shown_opens_up_to_it_data() {
    QTest::addColumn<int>("shown");  // the real row of the group shown again
    QTest::addColumn<int>("hidden_after");
    QTest::newRow("its second row") << 3 << 2;
    QTest::newRow("its last row") << 5 << 0;
    QTest::newRow("its first row") << 2 << 3;
  }
  void a_closed_group_with_a_row_shown_opens_up_to_it() {
    QFETCH(int, shown);
    QFETCH(int, hidden_after);
    QStringList looks;
    for (const bool by_map : {false, true}) {
      TZadIrururOziz grid;
      grid.SetNodeSpansByMap(by_map);
      grid.SetColCount(3);
      grid.SetRowCount(14);
      grid.SetFixedRows(1);
      for (int r = 1; r < 14; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      // Groups at 1 (rows 1-5), 6 (rows 6-8) and 9 (rows 9-12).
      grid.AddNode(1, 5);
      grid.AddNode(6, 3);
      grid.AddNode(9, 4);
      grid.ContractNode(1);
      grid.ContractNode(6);
      grid.UnHideRow(shown);
      grid.ExpandAll();
      QCOMPARE(grid.NumHiddenRows(), hidden_after);
      looks << Look(grid).join(QLatin1Char('|'));
    }
    QCOMPARE(looks[0], looks[1]);
  }

  // Closing and opening every group of a grouped grid keeps the node rows
  // current: after the first walk neither walks column 0 again.
  void all_groups_closed_and_opened_keep_the_node_rows() {
    TZadIrururOziz grid;
    Fill(grid, 3, true, false);
    QVERIFY(grid.NumNodes() > 0);
    grid.ContractAll();
    const int walks = grid.Node_Rows_Walks();
    for (int i = 0; i < 3; ++i) {
      grid.ExpandAll();
      grid.ContractAll();
    }
    QCOMPARE(grid.Node_Rows_Walks(), walks);
    QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
  }

  // A one-row action in a grouped grid puts the node rows it keeps where
  // its rows went: the next action finds them without a walk of column 0.
  // Starting from node rows not current (just grouped, nothing read them
  // yet), the first action makes them current with one walk and the next
  // one finds them kept: a follow that started stale left them stale, and
  // each one-row action of a grouped grid walked column 0 again.
  void one_row_actions_keep_the_node_rows_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("kept_first");
    for (const bool kept_first : {true, false})
      for (const char* action :
           {"InsertRows", "RemoveRows", "RowCount", "RowCount by one, again", "RowCount across groups", "MoveRow",
            "MoveRows", "SwapRows", "HideRow", "ContractNode"})
        QTest::addRow("%s%s", action, kept_first ? "" : ", stale before") << QString::fromLatin1(action) << kept_first;
  }
  void one_row_actions_keep_the_node_rows() {
    QFETCH(QString, action);
    QFETCH(bool, kept_first);
    TZadIrururOziz grid, by_map;
    by_map.SetNodeSpansByMap(true);
    Fill(grid, 5, true, false);
    Fill(by_map, 5, true, false);
    QVERIFY(grid.NumNodes() > 0);
    if (kept_first) grid.Kept_Node_Rows();
    int node = 20;
    while (!grid.IsNode(node)) ++node;
    const auto act = [&](TZadIrururOziz* g) {
      if (action == QLatin1String("InsertRows")) {
        g->InsertRows(10, 1);
        g->InsertRows(node + 1, 1);
      } else if (action == QLatin1String("RemoveRows")) {
        g->RemoveRows(10, 1);
        g->RemoveRows(node + 1, 1);
      } else if (action == QLatin1String("RowCount")) {
        g->SetRowCount(g->RowCount() - 1);
        g->SetRowCount(g->RowCount() + 2);
      } else if (action == QLatin1String("RowCount by one, again")) {
        // The last row leaves its group, and comes back outside it.
        for (int i = 0; i < 3; ++i) {
          g->SetRowCount(g->RowCount() - 1);
          g->SetRowCount(g->RowCount() + 1);
        }
      } else if (action == QLatin1String("RowCount across groups")) {
        // Node rows go past the end with their groups, and a group before
        // them loses its last rows.
        g->SetRowCount(node - 2);
        g->SetRowCount(g->RowCount() + 5);
      } else if (action == QLatin1String("MoveRow")) {
        g->MoveRow(10, 15);
        g->MoveRow(node, node + 3);
      } else if (action == QLatin1String("MoveRows")) {
        g->MoveRows(10, 20, 2);
        g->MoveRows(node, 3, 1);
      } else if (action == QLatin1String("SwapRows")) {
        g->SwapRows(10, 15);
      } else if (action == QLatin1String("HideRow")) {
        const int real = g->RealRowIndex(12);
        g->HideRow(real);
        g->UnHideRow(real);
        g->HideRow(real);
      } else if (action == QLatin1String("ContractNode")) {
        g->ContractNode(g->RealRowIndex(node));
        g->ExpandNode(g->RealRowIndex(node));
        g->ContractNode(g->RealRowIndex(node));
      }
    };
    // Stale before, the first action may walk once (a hide needs no walk).
    const int walks = grid.Node_Rows_Walks() + (kept_first ? 0 : 1);
    act(&grid);
    act(&by_map);
    QVERIFY(grid.Node_Rows_Walks() <= walks);
    const int after_first = grid.Node_Rows_Walks();
    if (!kept_first && action != QLatin1String("HideRow") && action != QLatin1String("ContractNode")) {
      // Once more: the rows the first action left are kept.
      act(&grid);
      act(&by_map);
      QCOMPARE(grid.Node_Rows_Walks(), after_first);
    }
    QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
    if (kept_first) QCOMPARE(grid.Node_Rows_Walks(), walks);
    QCOMPARE(Look(grid), Look(by_map));
  }

  // A caption swapped with another row goes alone, as a caption moved
  // alone does: it keeps a group of itself, the rows it leaves lose its
  // group, and every row shows the groups around its new place. The swap
  // once took the node object along with its span count and left every
  // level as it was.
  void a_caption_swapped_goes_alone_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("before");  // "contract", "cut" or nothing
    // Groups: 2 (span 6) holding 4 (span 3); 9 (span 3); row 1 in none.
    QTest::newRow("with a row of its own group") << 2 << 5 << "";
    QTest::newRow("with a row of no group") << 9 << 1 << "";
    QTest::newRow("with a row of another group") << 9 << 3 << "";
    QTest::newRow("a sub-group's with its parent's row") << 4 << 7 << "";
    QTest::newRow("a row with a caption below it") << 7 << 9 << "";
    QTest::newRow("two captions") << 4 << 9 << "";
    QTest::newRow("a contracted caption") << 9 << 2 << "contract";
    QTest::newRow("a caption whose group goes past the end") << 9 << 3 << "cut";
  }
  void a_caption_swapped_goes_alone() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, before);
    QStringList looks;
    for (const bool by_map : {false, true}) {
      TZadIrururOziz grid;
      grid.SetNodeSpansByMap(by_map);
      grid.SetColCount(3);
      grid.SetRowCount(13);
      grid.SetFixedRows(1);
      for (int r = 1; r < 13; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      grid.AddNode(2, 6);
      grid.AddNode(4, 3);
      grid.AddNode(9, 3);
      if (before == QLatin1String("contract")) grid.ContractNode(9);
      if (before == QLatin1String("cut")) grid.SetRowCount(11);
      const QString caption = grid.GetCellEx(1, grid.IsNode(a) ? a : b);
      grid.SwapRows(a, b);
      QCOMPARE(Level_Fault(grid), QString());
      QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
      int at = 1;
      while (at < grid.RowCount() && grid.GetCellEx(1, at) != caption) ++at;
      QVERIFY(grid.IsNode(at));
      QCOMPARE(grid.GetNodeSpan(at), 1);
      // Every row is reachable and comes back with the groups around it.
      grid.UnHideRowsAll();
      grid.SetRowCount(grid.RowCount() + 3);
      QCOMPARE(Level_Fault(grid), QString());
      looks << Look(grid).join('\n');
    }
    QCOMPARE(looks.front(), looks.back());
  }

  // A row put in at the end of a grid whose last group holds the last row
  // (the footer's with a footer, or rows cut past the end) joins the group
  // and shows its level: the clearing that empties the new row once took
  // the level the insertion gave it.
  void a_row_put_in_at_the_end_shows_its_groups_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("footer");  // -1: none, else its style
    QTest::addColumn<bool>("cut");    // the group's last rows cut past the end
    for (const int footer : {-1, int(fsFixedLastRow), int(fsColumnPreview)})
      for (const bool cut : {false, true})
        for (const char* action : {"AddRow", "Down on the last row", "InsertRows at the end", "RowCount"})
          QTest::addRow("%s, footer %d%s", action, footer, cut ? ", cut" : "")
              << QString::fromLatin1(action) << footer << cut;
  }
  void a_row_put_in_at_the_end_shows_its_groups() {
    QFETCH(QString, action);
    QFETCH(int, footer);
    QFETCH(bool, cut);
    for (const bool by_map : {false, true}) {
      TZadIrururOziz grid;
      grid.SetNodeSpansByMap(by_map);
      grid.SetColCount(3);
      grid.SetRowCount(12);
      grid.SetFixedRows(1);
      for (int r = 1; r < 12; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      // A group and a sub-group reaching the last row.
      grid.AddNode(2, 10);
      grid.AddNode(6, 6);
      if (cut) grid.SetRowCount(10);
      if (footer >= 0) {
        grid.FloatingFooter().SetFooterStyle(TFooterStyle(footer));
        grid.FloatingFooter().SetVisible(true);
      }
      QCOMPARE(Level_Fault(grid), QString());
      if (action == QLatin1String("AddRow")) {
        grid.AddRow();
      } else if (action == QLatin1String("Down on the last row")) {
        grid.Navigation().SetAppendOnArrowDown(true);
        grid.FocusCell(1, grid.RowCount() - 1 - grid.FixedFooters());
        QTest::keyClick(&grid, Qt::Key_Down);
      } else if (action == QLatin1String("InsertRows at the end")) {
        grid.InsertRows(grid.RowCount(), 1);
      } else {
        grid.SetRowCount(grid.RowCount() + 1);
      }
      QCOMPARE(Level_Fault(grid), QString());
      // And the rows past the end come back with their levels.
      grid.SetRowCount(grid.RowCount() + 3);
      QCOMPARE(Level_Fault(grid), QString());
    }
  }

  // A row moved onto the row a fixed footer shows goes back where it was:
  // its groups stay as they were. The move back once followed the groups
  // from the rows half moved, and the group before the footer's took the
  // next caption in.
  void a_row_moved_onto_the_footer_leaves_the_groups_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("a group's last row") << 6;
    QTest::newRow("a caption") << 7;
    QTest::newRow("a row of the footer's group") << 9;
    QTest::newRow("a row of no group") << 1;
  }
  void a_row_moved_onto_the_footer_leaves_the_groups() {
    QFETCH(int, row);
    for (const bool by_map : {false, true}) {
      TZadIrururOziz grid;
      grid.SetNodeSpansByMap(by_map);
      grid.SetColCount(3);
      grid.SetRowCount(12);
      grid.SetFixedRows(1);
      for (int r = 1; r < 12; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      // Two groups, the second holding the footer's row.
      grid.AddNode(2, 5);
      grid.AddNode(7, 5);
      grid.FloatingFooter().SetVisible(true);
      const QStringList before = Look(grid);
      grid.MoveRow(row, grid.RowCount() - 1);
      QCOMPARE(Look(grid), before);
      QCOMPARE(Level_Fault(grid), QString());
      QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
    }
  }

  // A contracted caption cut past the end under a floating footer comes
  // back, when the rows grow, over the rows it hid, as it does without a
  // footer. The footer's road once carried the footer's row to the new
  // last row and left the hidden rows in front of their caption: they
  // showed outside its group.
  void a_contracted_caption_cut_under_a_footer_comes_back_over_its_rows_data() {
    QTest::addColumn<int>("cut");
    QTest::addColumn<QList<int>>("growths");
    QTest::newRow("cut alone, back by one") << 1 << QList<int>{1, 4};
    QTest::newRow("cut alone, back with more rows") << 1 << QList<int>{5};
    QTest::newRow("cut with the row above, back one at a time") << 2 << QList<int>{1, 1, 3};
    QTest::newRow("cut with the row above, back at once") << 2 << QList<int>{2, 3};
    QTest::newRow("cut with two rows above, back by one then two") << 3 << QList<int>{1, 2, 2};
  }
  void a_contracted_caption_cut_under_a_footer_comes_back_over_its_rows() {
    QFETCH(int, cut);
    QFETCH(QList<int>, growths);
    for (const bool by_map : {false, true}) {
      TZadIrururOziz grid;
      grid.SetNodeSpansByMap(by_map);
      grid.SetColCount(3);
      grid.SetRowCount(12);
      grid.SetFixedRows(1);
      for (int r = 1; r < 12; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      grid.AddNode(2, 4);
      grid.AddNode(7, 4);
      grid.FloatingFooter().SetVisible(true);
      grid.ContractNode(7);
      grid.SetRowCount(grid.RowCount() - cut);
      for (const int n : growths) {
        grid.SetRowCount(grid.RowCount() + n);
        QCOMPARE(Shown_Level_Fault(grid), QString());
      }
      QCOMPARE(grid.GetNodeSpan(7), 4);
      grid.UnHideRowsAll();
      QCOMPARE(Shown_Level_Fault(grid), QString());
      // Every row back in its place, the footer's last.
      QStringList texts;
      for (int r = 1; r < 11; ++r) texts << grid.GetCellEx(1, r);
      QCOMPARE(texts.join(' '), QStringLiteral("r1 r2 r3 r4 r5 r6 r7 r8 r9 r10"));
      QCOMPARE(grid.GetCellEx(1, grid.RowCount() - 1), QStringLiteral("r11"));
    }
  }

  // Rows waiting hidden behind a row a cut took past the end (a contracted
  // caption's rows, a row hidden in a group cut with its caption), shown
  // again before the rows grow back, show where they stand: in front of the
  // rows past the end, outside the groups there, whose spans lose them. The
  // spans once went on counting them, and the groups came back over rows
  // not their own (a row coming in inside showed no level). Every road that
  // shows rows; cut by RowCount (past the end) or taken by RemoveRows; with
  // and without a footer.
  void rows_shown_while_their_cut_row_waits_leave_its_groups_data() {
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<int>("footer");  // -1: none, else its style
    for (const Show_Road road : All_Show_Roads)
      for (const char* state :
           {"contracted caption", "contracted caption and sub-caption", "row hidden behind a plain row",
            "row hidden behind a sub-caption", "row hidden behind a sub-caption, its caption kept"})
        for (const char* cut : {"RowCount", "RemoveRows"})
          for (const int footer : {-1, int(fsFixedLastRow), int(fsColumnPreview)})
            QTest::addRow("road %d, %s, %s, footer %d", int(road), state, cut, footer)
                << int(road) << QString::fromLatin1(state) << QString::fromLatin1(cut) << footer;
  }
  void rows_shown_while_their_cut_row_waits_leave_its_groups() {
    QFETCH(int, road);
    QFETCH(QString, state);
    QFETCH(QString, cut);
    QFETCH(int, footer);
    QStringList looks;
    for (const bool by_map : {false, true}) {
      TZadIrururOziz grid;
      grid.SetNodeSpansByMap(by_map);
      grid.SetColCount(3);
      grid.SetRowCount(14);
      grid.SetFixedRows(1);
      const bool by_filter = Show_Road(road) == Show_Road::Filter_Level;
      // Row 12 (no group) waits behind the cut caption too, outside its
      // group, when a filter takes it.
      const int hidden_row = state.startsWith(QLatin1String("row hidden behind a plain")) ? 11
                             : state.startsWith(QLatin1String("row hidden behind a sub")) ? 10
                                                                                          : -1;
      // The sub-caption and the rows after it go, its caption's first rows
      // stay: the rows waiting behind it lie in both groups.
      const bool caption_kept = state.endsWith(QLatin1String("its caption kept"));
      for (int r = 1; r < 14; ++r) {
        grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
        grid.SetCellEx(2, r, by_filter && (r == hidden_row || r == 12) ? QStringLiteral("x") : QStringLiteral("k"));
      }
      // Groups: 2 (rows 2-5), 7 (rows 7-11) holding 9 (rows 9-10).
      grid.AddNode(2, 4);
      grid.AddNode(7, 5);
      grid.AddNode(9, 2);
      if (footer >= 0) {
        grid.FloatingFooter().SetFooterStyle(TFooterStyle(footer));
        grid.FloatingFooter().SetVisible(true);
      }
      if (state == QLatin1String("contracted caption and sub-caption")) grid.ContractNode(9);
      if (state.startsWith(QLatin1String("contracted"))) grid.ContractNode(7);
      if (by_filter) {
        grid.Filter().Clear();
        TFilterData* condition = grid.Filter().Add();
        condition->SetColumn(2);
        condition->SetCondition(QStringLiteral("!x"));
        grid.SetFilterActive(true);
      } else if (hidden_row >= 0) {
        grid.HideRow(hidden_row);
      }
      QCOMPARE(Shown_Level_Fault(grid), QString());
      // The caption and every shown row after it (the footer's kept) go.
      const int first = grid.DisplRowIndex(caption_kept ? 9 : 7),
                gone = grid.RowCount() - first - (footer >= 0 ? 1 : 0);
      if (cut == QLatin1String("RowCount"))
        grid.SetRowCount(grid.RowCount() - gone);
      else
        grid.RemoveRows(first, gone);
      QCOMPARE(Shown_Level_Fault(grid), QString());
      switch (Show_Road(road)) {
        case Show_Road::Un_Hide_Row:
          for (int real = grid.TotalRowCount() - 1; real >= 0; --real)
            if (grid.IsHiddenRow(real)) grid.UnHideRow(real);
          break;
        case Show_Road::Un_Hide_Rows:
          grid.UnHideRowsAll();
          break;
        case Show_Road::Expand_Records:
          // A caption kept shows its rows again as it opens, the waiting
          // one among them.
          if (caption_kept) grid.ContractNode(7);
          grid.ExpandAll();
          break;
        case Show_Road::Filter_Level:
          grid.SetFilterActive(false);
          break;
      }
      QCOMPARE(Shown_Level_Fault(grid), QString());
      QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
      // The rows grow back: the groups past the end come back over their
      // own rows, those still waiting behind them.
      grid.SetRowCount(grid.RowCount() + gone + 2);
      grid.resize(320, 420);
      if (!by_map) Snapshot(grid, QStringLiteral("waiting rows shown, grown back - ") + QTest::currentDataTag());
      QCOMPARE(Shown_Level_Fault(grid), QString());
      QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
      grid.UnHideRowsAll();
      grid.ExpandAll();
      QCOMPARE(Level_Fault(grid), QString());
      looks << Look(grid).join('\n');
    }
    QCOMPARE(looks.front(), looks.back());
  }

  // A group whose span reaches past the last row (a node added so, or a
  // group whose rows past the end went) takes the rows a growth brings in
  // over its place, as rows put in there do: they once came in with no
  // level, outside the group their places lie in (the random follow
  // test's seeds 34, 51, 76 and a score more of 400).
  void rows_grown_into_a_span_take_its_group_data() {
    QTest::addColumn<int>("footer");  // -1: none, else its style
    QTest::addColumn<int>("growth");
    for (const int footer : {-1, int(fsFixedLastRow), int(fsColumnPreview)})
      for (const int growth : {1, 2, 5}) QTest::addRow("footer %d, %d rows", footer, growth) << footer << growth;
  }
  void rows_grown_into_a_span_take_its_group() {
    QFETCH(int, footer);
    QFETCH(int, growth);
    QStringList looks;
    for (const bool by_map : {false, true}) {
      TZadIrururOziz grid;
      grid.SetNodeSpansByMap(by_map);
      grid.SetColCount(3);
      grid.SetRowCount(10);
      grid.SetFixedRows(1);
      for (int r = 1; r < 10; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      if (footer >= 0) {
        grid.FloatingFooter().SetFooterStyle(TFooterStyle(footer));
        grid.FloatingFooter().SetVisible(true);
      }
      // A group from row 2 and one inside it from row 7, both reaching
      // three rows past the last.
      grid.AddNode(2, 11);
      grid.AddNode(7, 6);
      QCOMPARE(Shown_Level_Fault(grid), QString());
      grid.SetRowCount(grid.RowCount() + growth);
      QCOMPARE(Shown_Level_Fault(grid), QString());
      QCOMPARE(grid.Kept_Node_Rows(), grid.Walked_Node_Rows());
      // Cut and grown back: the rows come as they went.
      grid.SetRowCount(grid.RowCount() - 4);
      grid.SetRowCount(grid.RowCount() + 6);
      QCOMPARE(Shown_Level_Fault(grid), QString());
      looks << Look(grid).join('\n');
    }
    QCOMPARE(looks.front(), looks.back());
  }

  // A group whose rows reach past the shown and hidden rows (its node row
  // and its rows cut past the end while a row was hidden before them)
  // keeps every row's level through each row operation, done again and
  // again: the roads once counted the groups around the rows past the end
  // anew on every operation, so their levels crept up one a step and
  // showed when the rows came back.
  void levels_past_the_end_stay_through_repeated_operations_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("by_map");
    for (const bool by_map : {false, true})
      for (const char* action :
           {"MoveRow", "MoveRows", "SwapRows", "RowCount", "InsertRows", "RemoveRows", "HideRow", "ContractNode"})
        QTest::addRow("%s%s", action, by_map ? ", by map" : "") << QString::fromLatin1(action) << by_map;
  }
  void levels_past_the_end_stay_through_repeated_operations() {
    QFETCH(QString, action);
    QFETCH(bool, by_map);
    TZadIrururOziz grid;
    grid.SetNodeSpansByMap(by_map);
    grid.SetColCount(3);
    grid.SetRowCount(24);
    grid.SetFixedRows(1);
    for (int r = 1; r < 24; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
    // Groups of 5 rows from row 2; the last one, of rows 22 and 23, goes
    // past the end with a row hidden before it.
    for (int r = 2; r < 24; r += 5) grid.AddNode(r, std::min(5, 24 - r));
    grid.AddNode(23, 1);
    grid.HideRow(4);
    grid.SetRowCount(grid.RowCount() - 2);
    QVERIFY(grid.Store().Row_Extent() > grid.RowCount());
    QCOMPARE(Level_Fault(grid), QString());
    for (int step = 0; step < 4; ++step) {
      if (action == QLatin1String("MoveRow")) {
        grid.MoveRow(8, 9);
      } else if (action == QLatin1String("MoveRows")) {
        grid.MoveRows(8, 3, 2);
      } else if (action == QLatin1String("SwapRows")) {
        grid.SwapRows(9, 10);
      } else if (action == QLatin1String("RowCount")) {
        grid.SetRowCount(grid.RowCount() - 1);
        grid.SetRowCount(grid.RowCount() + 1);
      } else if (action == QLatin1String("InsertRows")) {
        grid.InsertRows(9, 1);
      } else if (action == QLatin1String("RemoveRows")) {
        grid.RemoveRows(9, 1);
      } else if (action == QLatin1String("HideRow")) {
        const int real = grid.RealRowIndex(9);
        grid.HideRow(real);
        grid.UnHideRow(real);
      } else if (action == QLatin1String("ContractNode")) {
        grid.ContractNode(grid.RealRowIndex(12));
        grid.ExpandNode(grid.RealRowIndex(12));
      }
      const QString fault = Level_Fault(grid);
      if (!fault.isEmpty()) qWarning("after %s number %d", qPrintable(action), step + 1);
      QCOMPARE(fault, QString());
    }
    // The rows past the end come back with the levels they kept.
    grid.UnHideRowsAll();
    grid.SetRowCount(grid.RowCount() + 4);
    QCOMPARE(Level_Fault(grid), QString());
  }
};

QTEST_MAIN(GridNodeSpansFollowTest)
#include "grid_node_spans_follow_test.moc"
