// Highlighted and marked text: the text functions, the cell round trip
// through HTML escaping, and which cells each grid variant visits.
#include <QtTest>
#include <functional>
#include <memory>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/text_helpers.h"

namespace {

// A grid that shows column 1's "c" as "z" through its own DoGetDisplText.
class Overriding_Grid : public TZadIrururOziz {
 protected:
  // The inherited version fills Value first, so the letter swap works on whatever text that call
  // produced. In column 1 "abc" comes out as "abz"; other columns pass through as they are.
  void DoGetDisplText(int ACol, int ARow, QString& Value) override {
    TZadIrururOziz::DoGetDisplText(ACol, ARow, Value);
    if (ACol == 1) Value.replace(QLatin1Char('c'), QLatin1Char('z'));
  }
};

// Each way a grid changes a cell's shown text, by name.
std::unique_ptr<TZadIrururOziz> Grid_Showing(const QString& setup) {
  // The setup is matched by substring, so one string can combine features, as "count override"
  // does. A new keyword must not contain an existing one, or it would switch that feature on as
  // well.
  std::unique_ptr<TZadIrururOziz> grid =
      setup.contains("override") ? std::make_unique<Overriding_Grid>() : std::make_unique<TZadIrururOziz>();
  grid->SetColCount(3);
  grid->SetRowCount(5);
  // Turns 'a' into 'x' in all cells, so a test can search for a letter that is shown but not
  // stored, or the other way round.
  if (setup.contains("event"))
    grid->OnGetDisplText = [](TBaseGrid*, int, int, QString& v) { v.replace(QLatin1Char('a'), QLatin1Char('x')); };
  if (setup.contains("wide"))
    grid->OnGetDisplWideText = [](TBaseGrid*, int, int, QString& v) { v.replace(QLatin1Char('b'), QLatin1Char('y')); };
  if (setup.contains("links")) grid->SetURLShowInText(true);
  if (setup.contains("count")) {
    // The group starts at row 1, which makes the tested cell (1, 1) lie in the node row, where the
    // group count is shown.
    grid->AddNode(1, 3);
    grid->Grouping().SetShowGroupCount(true);
  }
  return grid;
}

// The highlighting and marking roads over cell (1, 1), each with its tag.
struct Tag_Road {
  // Goes into the failure message, since the roads run in a loop and a bare mismatch would not
  // tell which one failed.
  const char* name;
  // The bare tag name without brackets; the test builds the opening and closing forms from it.
  const char* tag;
  std::function<void(TZadIrururOziz&, const QString&)> tag_cells;
  std::function<void(TZadIrururOziz&)> untag_cells;
};
// The cell functions take one leading flag, case sensitivity. The column, row and grid functions
// take two, fixed cells first and case sensitivity second. All are false here, so searches ignore
// case and stay out of fixed cells, and cell (1, 1) is reached by all eight roads.
const Tag_Road Tag_Roads[] = {
    {"HilightInCell", "hi", [](TZadIrururOziz& g, const QString& s) { g.HilightInCell(false, 1, 1, s); },
     [](TZadIrururOziz& g) { g.UnHilightInCell(1, 1); }},
    {"HilightInCol", "hi", [](TZadIrururOziz& g, const QString& s) { g.HilightInCol(false, false, 1, s); },
     [](TZadIrururOziz& g) { g.UnHilightInCol(false, 1); }},
    {"HilightInRow", "hi", [](TZadIrururOziz& g, const QString& s) { g.HilightInRow(false, false, 1, s); },
     [](TZadIrururOziz& g) { g.UnHilightInRow(false, 1); }},
    {"HilightInGrid", "hi", [](TZadIrururOziz& g, const QString& s) { g.HilightInGrid(false, false, s); },
     [](TZadIrururOziz& g) { g.UnHilightInGrid(false); }},
    {"MarkInCell", "e", [](TZadIrururOziz& g, const QString& s) { g.MarkInCell(false, 1, 1, s); },
     [](TZadIrururOziz& g) { g.UnMarkInCell(1, 1); }},
    {"MarkInCol", "e", [](TZadIrururOziz& g, const QString& s) { g.MarkInCol(false, false, 1, s); },
     [](TZadIrururOziz& g) { g.UnMarkInCol(false, 1); }},
    {"MarkInRow", "e", [](TZadIrururOziz& g, const QString& s) { g.MarkInRow(false, false, 1, s); },
     [](TZadIrururOziz& g) { g.UnMarkInRow(false, 1); }},
    {"MarkInGrid", "e", [](TZadIrururOziz& g, const QString& s) { g.MarkInGrid(false, false, s); },
     [](TZadIrururOziz& g) { g.UnMarkInGrid(false); }},
};

// A 5 x 4 grid with one fixed row and column; every cell holds "x" and its
// coordinates, so that a visited cell shows a tag.
void Fill_With_X(TZadIrururOziz& grid) {
  grid.SetColCount(5);
  grid.SetRowCount(4);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  // Loops to TotalColCount, the store's width, rather than the shown width. The text carries
  // column before row: cell (2, 1) holds "x21".
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.TotalColCount(); ++c) grid.SetGridCell(c, r, QStringLiteral("x%1%2").arg(c).arg(r));
}

// One letter per cell, row by row: 'T' a tagged cell, '.' an untouched one,
// over the store's columns.
QString Tagged_Cells(TZadIrururOziz& grid, const QString& tag) {
  // Rows are joined by '|' with none in front, so a 4-row grid of 5 columns gives strings like
  // ".....|..T..|..T..|.....". A hidden column still has its letter, at its store position.
  QString map;
  for (int r = 0; r < grid.RowCount(); ++r) {
    if (r) map += QLatin1Char('|');
    for (int c = 0; c < grid.TotalColCount(); ++c)
      map += grid.GetGridCell(c, r).contains(QLatin1Char('<') + tag + QLatin1Char('>')) ? QLatin1Char('T')
                                                                                        : QLatin1Char('.');
  }
  return map;
}

}  // namespace

// Qt Test runs the private slots as tests and feeds a slot from the table in its "_data" twin. The
// tests build their own grids, so no cell text carries over from one to another.
class GridHighlightTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void text_functions_data() {
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("doCase");
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // A search that ignores case keeps the letters as written: "b" finds the 'B' and tags it as
    // 'B', not as the search text.
    QTest::newRow("any case") << false << false << "aBcb"
                              << "b"
                              << "a<hi>B</hi>c<hi>b</hi>";
    QTest::newRow("case") << false << true << "aBcb"
                          << "b"
                          << "aBc<hi>b</hi>";
    QTest::newRow("absent") << false << false << "aBcb"
                            << "z"
                            << "aBcb";
    // Markup already in the text is stepped over. The search "b" could match inside "<b>" and
    // "</b>", but the tag goes around the one 'b' that is text.
    QTest::newRow("inside tags") << false << false << "<b>ab</b>c"
                                 << "b"
                                 << "<b>a<hi>b</hi></b>c";
    QTest::newRow("mark any case") << true << false << "Err err"
                                   << "ERR"
                                   << "<e>Err</e> <e>err</e>";
    QTest::newRow("mark case") << true << true << "Err err"
                               << "err"
                               << "Err <e>err</e>";
  }
  void text_functions() {
    QFETCH(bool, mark);
    QFETCH(bool, doCase);
    QFETCH(QString, s);
    QFETCH(QString, text);
    QFETCH(QString, result);
    const QString tagged = mark ? MarkText(doCase, s, text) : HilightText(doCase, s, text);
    QCOMPARE(tagged, result);
    // Removing the tags must give back the input exactly, including foreign markup such as the
    // "<b>" in the "inside tags" row. This holds because no input carries a tag of the tested
    // family beforehand.
    QCOMPARE(mark ? UnMarkText(tagged) : UnHilightText(tagged), s);
    // Each family removes only its own tag.
    QCOMPARE(mark ? UnHilightText(tagged) : UnMarkText(tagged), tagged);
  }

  void cell_round_trip_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("stored");
    // The cell is plain text until the first hit. Adding a tag turns it into HTML, so the '&' has
    // to become an entity at the same moment or it could be read as the start of one.
    QTest::newRow("ampersand") << "a&b"
                               << "b"
                               << "a&amp;<hi>b</hi>";
    // A typed "<b>" was text to the user, so it is escaped and stays visible as characters beside
    // the real highlight tag.
    QTest::newRow("tags kept as text") << "<b>42</b>"
                                       << "42"
                                       << "&lt;b&gt;<hi>42</hi>&lt;/b&gt;";
    // The search text has to match in escaped form too: "R&D" is found as "R&amp;D", and the tag
    // encloses the whole entity instead of splitting it.
    QTest::newRow("search with ampersand") << "R&D, R&D"
                                           << "R&D"
                                           << "<hi>R&amp;D</hi>, <hi>R&amp;D</hi>";
    // Quotes are escaped as well, and the search "hi" tags the word in the text, not the letters
    // of the tag it has just added.
    QTest::newRow("quote") << "say \"hi\""
                           << "hi"
                           << "say &quot;<hi>hi</hi>&quot;";
    // Without a hit nothing is escaped, so the stored text still has its bare '<'.
    QTest::newRow("no hit") << "a<b"
                            << "z"
                            << "a<b";
  }
  void cell_round_trip() {
    QFETCH(QString, cell);
    QFETCH(QString, search);
    QFETCH(QString, stored);
    TZadIrururOziz grid;
    grid.SetCellEx(2, 2, cell);
    grid.HilightInCell(false, 2, 2, search);
    QCOMPARE(grid.GetCellEx(2, 2), stored);
    grid.UnHilightInCell(2, 2);
    // With the last tag gone the entities are turned back, so "a&amp;b" is stored as "a&b" again.
    QCOMPARE(grid.GetCellEx(2, 2), cell);
  }

  // Highlights and marks in one cell: the text is escaped once, both stay
  // tags, each family comes out alone, the entities only with the last tag.
  void highlight_and_mark_in_one_cell() {
    TZadIrururOziz grid;
    grid.SetCellEx(1, 1, "1O kWh & <b>");
    grid.HilightInCell(false, 1, 1, "kwh");
    // This call meets a cell that is already HTML. Escaping it a second time would turn "&amp;"
    // into "&amp;amp;" and the "<hi>" tags into visible text.
    grid.MarkInCell(true, 1, 1, "O");
    grid.HilightInCell(false, 1, 1, "1");
    QCOMPARE(grid.GetCellEx(1, 1), QString("<hi>1</hi><e>O</e> <hi>kWh</hi> &amp; &lt;b&gt;"));
    grid.UnHilightInCell(1, 1);
    // The mark is still there, so the cell is still HTML and its entities must stay. Decoding them
    // now would turn the typed "<b>" into real markup.
    QCOMPARE(grid.GetCellEx(1, 1), QString("1<e>O</e> kWh &amp; &lt;b&gt;"));
    grid.UnMarkInCell(1, 1);
    QCOMPARE(grid.GetCellEx(1, 1), QString("1O kWh & <b>"));
  }

  // Without a hit, or without tags to remove, the cell is not touched: an
  // HTML cell keeps its markup and a typed entity stays as typed.
  void cells_without_hits_stay() {
    TZadIrururOziz grid;
    // The cell mixes markup with a typed entity, so either mistake would show: escaping it without
    // a hit would alter "<b>", and decoding it without a tag would alter "&lt;".
    grid.SetCellEx(1, 1, "<b>42</b> &lt;");
    grid.HilightInGrid(false, false, "z");
    QCOMPARE(grid.GetCellEx(1, 1), QString("<b>42</b> &lt;"));
    grid.UnHilightInGrid(false);
    grid.UnMarkInGrid(true);
    QCOMPARE(grid.GetCellEx(1, 1), QString("<b>42</b> &lt;"));
  }

  void merged_block_rewrites_its_base_cell_only() {
    TZadIrururOziz grid;
    Fill_With_X(grid);
    // The block covers columns 1 to 2 and rows 1 to 2, with (1, 1) as its base. The map below
    // therefore has dots at (2, 1), (1, 2) and (2, 2), while the other cells outside the fixed row
    // and column are tagged.
    grid.MergeCells(1, 1, 2, 2);
    grid.HilightInGrid(false, false, "x");
    QCOMPARE(Tagged_Cells(grid, "hi"), QString(".....|.T.TT|...TT|.TTTT"));
    // The covered cell keeps its own text in the store, so the grid-wide call has to skip it
    // rather than find it empty.
    QCOMPARE(grid.GetGridCell(2, 1), QString("x21"));
    grid.UnHilightInGrid(false);
    QCOMPARE(grid.GetGridCell(1, 1), QString("x11"));
  }

  // Rows and columns each variant visits: fixed cells only with DoFixed,
  // footers and right fixed columns left out without it.
  void visited_cells_data() {
    // The number selects the call in the switches of visited_cells; 2, 4 and 6 are the versions of
    // 1, 3 and 5 that include fixed cells.
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("map");
    QTest::newRow("cell") << 0 << ".....|.....|...T.|.....";
    // Of the four rows, row 0 is fixed and row 3 is the footer, which leaves rows 1 and 2 for
    // column 2.
    QTest::newRow("column") << 1 << ".....|..T..|..T..|.....";
    QTest::newRow("column fixed") << 2 << "..T..|..T..|..T..|..T..";
    QTest::newRow("row") << 3 << ".....|.TTT.|.....|.....";
    QTest::newRow("row fixed") << 4 << ".....|TTTTT|.....|.....";
    QTest::newRow("grid") << 5 << ".....|.TTT.|.TTT.|.....";
    QTest::newRow("grid fixed") << 6 << "TTTTT|TTTTT|TTTTT|TTTTT";
  }
  void visited_cells() {
    QFETCH(int, variant);
    QFETCH(QString, map);
    for (const bool mark : {false, true}) {
      TZadIrururOziz grid;
      Fill_With_X(grid);
      // Set after filling, so the last row and the last column already hold an "x" and would show
      // a tag if a call wrongly reached them.
      grid.SetFixedFooters(1);
      grid.SetFixedRightCols(1);
      const QString tag = mark ? "e" : "hi";
      // These wrappers choose the family by the outer flag, so highlighting and marking are held
      // to the same map. Case-sensitive search makes no difference here, as both the cells and the
      // search have a small "x".
      auto in_cell = [&](int c, int r) {
        mark ? grid.MarkInCell(true, c, r, "x") : grid.HilightInCell(true, c, r, "x");
      };
      auto in_col = [&](bool f, int c) { mark ? grid.MarkInCol(f, true, c, "x") : grid.HilightInCol(f, true, c, "x"); };
      auto in_row = [&](bool f, int r) { mark ? grid.MarkInRow(f, true, r, "x") : grid.HilightInRow(f, true, r, "x"); };
      auto in_grid = [&](bool f) { mark ? grid.MarkInGrid(f, true, "x") : grid.HilightInGrid(f, true, "x"); };
      switch (variant) {
        case 0:
          in_cell(3, 2);
          break;
        case 1:
          in_col(false, 2);
          break;
        case 2:
          in_col(true, 2);
          break;
        case 3:
          in_row(false, 1);
          break;
        case 4:
          in_row(true, 1);
          break;
        case 5:
          in_grid(false);
          break;
        default:
          in_grid(true);
          break;
      }
      // The tag must be the one of the current family, since Tagged_Cells looks for that opening
      // tag alone.
      QCOMPARE(Tagged_Cells(grid, tag), map);
      // Removing runs over the same cells (the un-variants of row and grid
      // reach further, which a grid without hidden columns does not show).
      switch (variant) {
        case 0:
          mark ? grid.UnMarkInCell(3, 2) : grid.UnHilightInCell(3, 2);
          break;
        case 1:
        case 2:
          // The comparison supplies the fixed-cells flag: true for variant 2, false for variant 1.
          // Rows and the grid use 4 and 6 in the same way, so tags put on fixed cells are also
          // taken off them.
          mark ? grid.UnMarkInCol(variant == 2, 2) : grid.UnHilightInCol(variant == 2, 2);
          break;
        case 3:
        case 4:
          mark ? grid.UnMarkInRow(variant == 4, 1) : grid.UnHilightInRow(variant == 4, 1);
          break;
        default:
          mark ? grid.UnMarkInGrid(variant == 6) : grid.UnHilightInGrid(variant == 6);
          break;
      }
      QCOMPARE(Tagged_Cells(grid, tag), QString(".....|.....|.....|....."));
    }
  }

  // A hidden column's cells lie beyond ColCount in the store: removing tags
  // reaches them, adding them (except HilightInGrid) does not.
  void hidden_columns() {
    TZadIrururOziz grid;
    Fill_With_X(grid);
    // Column 4 is the last one, so hiding it lowers ColCount from 5 to 4 while the store and the
    // map keep five columns.
    grid.HideColumn(4);
    QCOMPARE(grid.ColCount(), 4);
    // Seeds a tag in the hidden cell by hand. The 'T' in the fifth place of the next map comes
    // from this line, not from HilightInRow, and the unchanged text confirms that the call did not
    // go there.
    grid.SetGridCell(4, 1, "<hi>x</hi>41");
    grid.HilightInRow(false, false, 1, "x");
    QCOMPARE(Tagged_Cells(grid, "hi"), QString(".....|.TTTT|.....|....."));
    QCOMPARE(grid.GetGridCell(4, 1), QString("<hi>x</hi>41"));
    // Clears the seeded tag as well, so a column hidden after highlighting does not come back with
    // old tags.
    grid.UnHilightInRow(false, 1);
    QCOMPARE(Tagged_Cells(grid, "hi"), QString(".....|.....|.....|....."));

    grid.HilightInGrid(false, false, "x");
    // This is the exception among the adding calls: the fifth letter is 'T' in rows 1 to 3,
    // whereas MarkInGrid just below leaves it a dot.
    QCOMPARE(Tagged_Cells(grid, "hi"), QString(".....|.TTTT|.TTTT|.TTTT"));
    grid.MarkInGrid(false, false, "x");
    QCOMPARE(Tagged_Cells(grid, "e"), QString(".....|.TTT.|.TTT.|.TTT."));
    grid.UnMarkInGrid(false);
    grid.UnHilightInGrid(false);
    // The two maps are joined without a separator, which is why the empty map is simply repeated
    // twice.
    QCOMPARE(Tagged_Cells(grid, "hi") + Tagged_Cells(grid, "e"), QString(".....|.....|.....|.....").repeated(2));
  }

  // With OnGetDisplText the shown text is what gets tagged and stored.
  void display_text_event() {
    TZadIrururOziz grid;
    grid.SetCellEx(1, 1, "7");
    // The check for "kWh" keeps the handler idempotent. The text it produces is stored, so when
    // the stored text is shown again a plain append would give "7 kWh kWh".
    grid.OnGetDisplText = [](TBaseGrid*, int, int, QString& value) {
      if (!value.contains(QLatin1String("kWh"))) value += QLatin1String(" kWh");
    };
    grid.HilightInCell(false, 1, 1, "kwh");
    QCOMPARE(grid.GetGridCell(1, 1), QString("7 <hi>kWh</hi>"));
    grid.UnHilightInCell(1, 1);
    // Removing the tag does not bring back the original "7"; the unit added for display is now
    // part of the cell.
    QCOMPARE(grid.GetGridCell(1, 1), QString("7 kWh"));
  }

  // The hits are those of the text the user sees, whatever changes it on
  // the way; what goes back into the cell is that text without the links
  // and the group count, which the grid puts on again at every showing.
  // Every highlighting and marking road is run ("<hi>" stands for its tag).
  void tags_the_shown_text_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("tagged");
    QTest::addColumn<QString>("untagged");
    QTest::newRow("display event") << "event"
                                   << "abc"
                                   << "x"
                                   << "<hi>x</hi>bc"
                                   << "xbc";
    QTest::newRow("wide display event") << "wide"
                                        << "abc"
                                        << "y"
                                        << "a<hi>y</hi>c"
                                        << "ayc";
    // The stored "abc" contains the 'b', but the user sees "ayc". No hit means no write, so the
    // cell even keeps its 'b' instead of taking the shown 'y'.
    QTest::newRow("wide display event, no hit in the stored text") << "wide"
                                                                   << "abc"
                                                                   << "b"
                                                                   << "abc"
                                                                   << "abc";
    QTest::newRow("DoGetDisplText override") << "override"
                                             << "abc"
                                             << "z"
                                             << "ab<hi>z</hi>"
                                             << "abz";
    QTest::newRow("override, no hit in the stored text") << "override"
                                                         << "abc"
                                                         << "c"
                                                         << "abc"
                                                         << "abc";
    QTest::newRow("links shown") << "links"
                                 << "go www.abc.com"
                                 << "go"
                                 << "<hi>go</hi> www.abc.com"
                                 << "go www.abc.com";
    // The handler swaps 'a' for 'x', and this address has no 'a', so the visible text is the same
    // with and without the event.
    QTest::newRow("links shown, display event") << "links event"
                                                << "go www.bc.com"
                                                << "go"
                                                << "<hi>go</hi> www.bc.com"
                                                << "go www.bc.com";
    // "href" belongs to the anchor markup around a shown link, not to what the user reads, so it
    // must not count as a hit.
    QTest::newRow("links shown, no hit in the anchor") << "links event"
                                                       << "go www.bc.com"
                                                       << "href"
                                                       << "go www.bc.com"
                                                       << "go www.bc.com";
    // The count shown after the node's text must not be stored, or it would be shown twice at the
    // next drawing.
    QTest::newRow("group count") << "count"
                                 << "Node"
                                 << "Node"
                                 << "<hi>Node</hi>"
                                 << "Node";
    QTest::newRow("group count, display event") << "count event"
                                                << "Node"
                                                << "Node"
                                                << "<hi>Node</hi>"
                                                << "Node";
    QTest::newRow("group count, override") << "count override"
                                           << "Node"
                                           << "Node"
                                           << "<hi>Node</hi>"
                                           << "Node";
  }
  void tags_the_shown_text() {
    QFETCH(QString, setup);
    QFETCH(QString, cell);
    QFETCH(QString, search);
    QFETCH(QString, tagged);
    QFETCH(QString, untagged);
    for (const Tag_Road& road : Tag_Roads) {
      // A new grid for each road, because tagging writes the shown text into the cell and the next
      // road would start from changed text.
      std::unique_ptr<TZadIrururOziz> grid = Grid_Showing(setup);
      grid->SetGridCell(1, 1, cell);
      const QString open = QLatin1Char('<') + QLatin1String(road.tag) + QLatin1Char('>');
      const QString close = QLatin1String("</") + QLatin1String(road.tag) + QLatin1Char('>');
      QString expected = tagged;
      // The table is written with "<hi>"; for the marking roads "<hi>x</hi>bc" becomes
      // "<e>x</e>bc".
      expected.replace("<hi>", open).replace("</hi>", close);
      road.tag_cells(*grid, search);
      QVERIFY2(grid->GetGridCell(1, 1) == expected,
               qPrintable(QStringLiteral("%1: %2").arg(road.name, grid->GetGridCell(1, 1))));
      road.untag_cells(*grid);
      // Compared with its own column rather than the original cell: with the event, "abc" ends as
      // "xbc" because the shown text stays stored.
      QVERIFY2(grid->GetGridCell(1, 1) == untagged,
               qPrintable(QStringLiteral("%1, removed: %2").arg(road.name, grid->GetGridCell(1, 1))));
    }
  }

  // The renderer draws highlighted hits on the highlight colour and marked
  // errors with a red zigzag. GRID_MARKS_SHOT saves the picture.
  void painted() {
    TZadIrururOziz grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetColWidths(1, 160);
    grid.SetColWidths(2, 160);
    grid.SetCellEx(1, 1, "meter 12 kWh");
    grid.SetCellEx(1, 2, "flow kwh/h");
    grid.SetCellEx(2, 1, "1O.5 kWh");
    grid.SetCellEx(2, 2, "no hit");
    // The colour value has blue in the high byte and red in the low one, so 0x00FFFF is red plus
    // green.
    grid.SetHighlightColor(0x00FFFF);  // yellow
    grid.HilightInGrid(false, false, "kWh");
    grid.MarkInCell(true, 2, 1, "O");
    grid.resize(400, 140);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage shot = grid.grab().toImage();
    // An unset variable gives an empty string, and then no file is written.
    const QString file = qEnvironmentVariable("GRID_MARKS_SHOT");
    if (!file.isEmpty()) QVERIFY(shot.save(file));
    // Counts pixels of exactly this colour, so blended edge pixels do not count. Cell rectangles
    // are relative to the viewport while the picture covers the whole widget, hence the shift by
    // the viewport's origin. Right and Bottom are exclusive.
    auto count = [&](int c, int r, QColor colour) {
      const TRect rect = grid.CellRect(c, r);
      const QPoint origin = grid.viewport()->mapTo(&grid, QPoint(0, 0));
      int n = 0;
      for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
          if (shot.pixelColor(origin + QPoint(x, y)) == colour) ++n;
      return n;
    };
    const QColor yellow(255, 255, 0), red(255, 0, 0);
    // A lower bound is used because the number of background pixels left around the letters
    // depends on the font. The cells without a hit or a mark are compared with exactly zero.
    QVERIFY(count(1, 1, yellow) > 20);
    QVERIFY(count(1, 2, yellow) > 20);
    QCOMPARE(count(2, 2, yellow), 0);
    QVERIFY(count(2, 1, red) > 3);
    QCOMPARE(count(1, 1, red), 0);
    grid.SetHighlightColor(clHighlight);
  }
};

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it for the test to link.
QTEST_MAIN(GridHighlightTest)
#include "grid_highlight_test.moc"
