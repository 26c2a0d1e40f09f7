// The floating footer under a grid: its settings and the grid flags they
// switch, the footer row that follows the row count, the template of the
// custom preview, and the panel's painting, hints and clicks.
#include "grid/core/floating_footer.h"

#include <QImage>
#include <QtTest>
#include <map>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_drop_lists.h"
#include "grid/footer/footer_panel.h"
#include "grid/footer/footer_template.h"
#include "support/hung_limit.h"

namespace {

// A 6 x 8 grid with a fixed row and column, columns 50 pixels wide.
struct Footer_Grid {
  TZadIrururOziz grid;
  // Equal widths make positions easy to work out: column c starts at 50 * c while nothing is
  // scrolled. All six take 300 pixels.
  Footer_Grid() {
    grid.SetColCount(6);
    grid.SetRowCount(8);
    grid.SetDefaultColWidth(50);
    for (int c = 0; c < 6; ++c) grid.SetColWidths(c, 50);
    grid.resize(220, 260);
  }
  TFloatingFooter& footer() { return grid.FloatingFooter(); }
  TFooterPanel& panel() { return *grid.FooterPanel(); }
  // The style is set while the footer is still off, so it appears in its final style.
  void Show(TFooterStyle style) {
    footer().SetFooterStyle(style);
    footer().SetVisible(true);
  }
  // grab() paints the panel during the call, so paint handlers have run by the time it returns.
  // Some tests call it for that effect as much as for the image.
  QImage Picture() { return panel().grab().toImage(); }
};

}  // namespace

// Mind the order of the arguments: store calls and the calculation events take the column first,
// while OnClickCell and OnGridHint hand over the row first.
class FloatingFooterTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fixed_last_row_makes_a_footer_row_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("footers");
    QTest::newRow("fixed last row") << int(fsFixedLastRow) << 1;
    QTest::newRow("column preview") << int(fsColumnPreview) << 0;
    QTest::newRow("custom preview") << int(fsCustomPreview) << 0;
    QTest::newRow("custom paint") << int(fsCustomPaint) << 0;
  }
  void fixed_last_row_makes_a_footer_row() {
    QFETCH(int, style);
    QFETCH(int, footers);
    Footer_Grid g;
    g.Show(TFooterStyle(style));
    QCOMPARE(g.grid.FixedFooters(), footers);
    // The last row is hidden among the cells exactly when it serves as the footer row.
    QCOMPARE(g.grid.HideLastRow(), footers == 1);
    // The grid itself is not shown in this test, so isVisible() would be false. isVisibleTo() asks
    // whether the panel would appear together with the grid.
    QVERIFY(g.panel().isVisibleTo(&g.grid));
    // The panel is one pixel lower than the set height, so a height of 30 gives a panel of 29.
    QCOMPARE(g.panel().height(), g.footer().Height() - 1);
    // The panel lies along the bottom of the cell area.
    QCOMPARE(g.panel().geometry().bottom(), g.grid.viewport()->geometry().bottom());
    g.footer().SetVisible(false);
    QCOMPARE(g.grid.FixedFooters(), 0);
    QVERIFY(!g.grid.HideLastRow());
    QVERIFY(!g.panel().isVisibleTo(&g.grid));
  }

  void height_follows_the_default_row_height() {
    Footer_Grid g;
    // Holds before the footer is shown or given a height of its own.
    QCOMPARE(g.footer().Height(), g.grid.DefaultRowHeight());
    g.Show(fsFixedLastRow);
    g.grid.SetGridDefaultRowHeight(30);
    QCOMPARE(g.footer().Height(), 30);
    QCOMPARE(g.panel().height(), 29);
  }

  void column_calc_lives_in_the_last_row() {
    Footer_Grid g;
    g.Show(fsFixedLastRow);
    g.footer().SetColumnCalc(2, acSUM);
    QCOMPARE(g.footer().GetColumnCalc(2), acSUM);
    QCOMPARE(g.footer().GetColumnCalc(3), acNONE);
    // A column out of range answers acNONE, just like a column without a calculation.
    QCOMPARE(g.footer().GetColumnCalc(-1), acNONE);
    // The row count moves the footer row, its calculations and texts with it.
    g.grid.Store().Set_Text(4, 7, QStringLiteral("T"));
    // The footer row goes from 7 to 11, and the row it leaves becomes an empty data row.
    g.grid.SetRowCount(12);
    QCOMPARE(g.footer().GetColumnCalc(2), acSUM);
    QCOMPARE(g.grid.Store().Text(4, 11), QStringLiteral("T"));
    QCOMPARE(g.grid.Store().Text(4, 7), QString());
    // Shrinking must not cut the footer off: row 11 lies beyond the new count, so its content
    // moves up to row 4.
    g.grid.SetRowCount(5);
    QCOMPARE(g.footer().GetColumnCalc(2), acSUM);
    QCOMPARE(g.grid.Store().Text(4, 4), QStringLiteral("T"));
    // Without a footer the last row stays where it is.
    g.footer().SetVisible(false);
    // The text stays in row 4 while the last row is now 6. That row has no calculation, hence
    // acNONE for column 2.
    g.grid.SetRowCount(7);
    QCOMPARE(g.grid.Store().Text(4, 4), QStringLiteral("T"));
    QCOMPARE(g.footer().GetColumnCalc(2), acNONE);
  }

  void count_and_custom_columns_are_calculated() {
    Footer_Grid g;
    g.Show(fsFixedLastRow);
    int asked = -1;
    g.footer().OnCalcFooter = [&](TZadIrururOziz*, int ACol, int, QString& Value) {
      asked = ACol;
      Value = QStringLiteral("footer");
    };
    // Setting a calculation also runs it, so the results below are there without a call to
    // RecalcFooter().
    g.footer().SetColumnCalc(1, acCOUNT);
    g.footer().SetColumnCalc(3, acCUSTOM);
    // Rows 1 .. 6 are data rows: the fixed row and the footer row are not.
    QCOMPARE(g.grid.Store().Text(1, 7), QStringLiteral("6"));
    QCOMPARE(asked, 3);
    QCOMPARE(g.grid.Store().Text(3, 7), QStringLiteral("footer"));
    // The grid's own event comes first.
    g.grid.OnFooterCalc = [](TZadIrururOziz*, int, int, QString& Value) { Value = QStringLiteral("grid"); };
    g.grid.RecalcFooter();
    QCOMPARE(g.grid.Store().Text(3, 7), QStringLiteral("grid"));
    // Switched off, nothing is written.
    g.footer().SetEnableCalculation(false);
    // The old result only moves along with the footer row, from 7 to 9. A new count would have
    // given 8, for data rows 1 to 8.
    g.grid.SetRowCount(10);
    QCOMPARE(g.grid.Store().Text(1, 9), QStringLiteral("6"));
  }

  void column_calculations_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sum") << int(acSUM) << "12.00";
    // Texts that are not numbers count as zero but stay in the divisor: 1 + 2 + 4 + 5 is 12, and
    // 12 / 6 is 2.00. For the same reason the minimum is 0.00 and not 1.00.
    QTest::newRow("average over six rows") << int(acAVG) << "2.00";
    QTest::newRow("minimum") << int(acMIN) << "0.00";
    QTest::newRow("maximum") << int(acMAX) << "5.00";
    QTest::newRow("spread is not calculated") << int(acSPREAD) << "";
    // The six texts all differ, with the empty one and the x among them. The count does not go
    // through the float format, so it has no decimals.
    QTest::newRow("distinct texts, the empty one too") << int(acDISTINCT) << "6";
  }
  void column_calculations() {
    QFETCH(int, kind);
    QFETCH(QString, expected);
    Footer_Grid g;
    g.grid.SetFloatFormat(QStringLiteral("%.2f"));
    const char* values[] = {"1", "2", "4", "5", "", "x"};
    // Data starts in row 1 below the fixed row, so row r takes value r - 1.
    for (int r = 1; r <= 6; ++r) g.grid.Store().Set_Text(2, r, QString::fromLatin1(values[r - 1]));
    g.Show(fsFixedLastRow);
    g.footer().SetColumnCalc(2, TColumnCalcType(kind));
    QCOMPARE(g.grid.Store().Text(2, 7), expected);
  }

  // A custom column is asked with the footer row, which counts the hidden
  // rows while they are calculated; a spread column's footer cell keeps the
  // application's text.
  void custom_footer_row_and_spread_left_alone_data() {
    QTest::addColumn<bool>("hiddenToo");
    QTest::addColumn<int>("row");
    // With ten rows the footer row is 9. Hiding rows 2 and 3 leaves eight shown, which makes it
    // row 7 when only shown rows are calculated.
    QTest::newRow("hidden rows calculated") << true << 9;
    QTest::newRow("shown rows only") << false << 7;
  }
  void custom_footer_row_and_spread_left_alone() {
    QFETCH(bool, hiddenToo);
    QFETCH(int, row);
    // A fresh grid for each source of the event: first the grid's own handler, then the footer's.
    for (const bool grid_event : {true, false}) {
      Footer_Grid g;
      g.grid.SetRowCount(10);
      // Numbers above the footer give a spread something to work with, so an untouched footer cell
      // means it was left alone on purpose.
      for (int r = 1; r < 9; ++r) g.grid.Store().Set_Text(2, r, QString::number(r * 10));
      g.Show(fsFixedLastRow);
      g.footer().SetCalculateHiddenRows(hiddenToo);
      g.grid.HideRows(2, 3);
      int asked_col = -1, asked_row = -1;
      auto ask = [&](TZadIrururOziz*, int ACol, int ARow, QString& Value) {
        asked_col = ACol;
        asked_row = ARow;
        Value = QStringLiteral("custom");
      };
      if (grid_event)
        g.grid.OnFooterCalc = ask;
      else
        g.footer().OnCalcFooter = ask;
      g.footer().SetColumnCalc(1, acCUSTOM);
      QCOMPARE(asked_col, 1);
      QCOMPARE(asked_row, row);
      // Whatever row the handler was told, the value ends up in the last row as counted after the
      // hiding.
      QCOMPARE(g.grid.Store().Text(1, g.grid.RowCount() - 1), QStringLiteral("custom"));
      const int last = g.grid.RowCount() - 1;
      // Written before the column becomes a spread column, so both setting the calculation and
      // recalculating get a chance to overwrite it.
      g.grid.Store().Set_Text(2, last, QStringLiteral("given"));
      g.footer().SetColumnCalc(2, acSPREAD);
      g.grid.RecalcFooter();
      QCOMPARE(g.grid.Store().Text(2, last), QStringLiteral("given"));
    }
  }

  void sum_follows_edits_and_rows() {
    Footer_Grid g;
    g.grid.SetFloatFormat(QStringLiteral("%.0f"));
    g.Show(fsFixedLastRow);
    g.footer().SetColumnCalc(3, acSUM);
    // A column without numbers sums to 0, not to an empty text.
    QCOMPARE(g.grid.Store().Text(3, 7), QStringLiteral("0"));
    g.grid.SetOptions(g.grid.Options() | goEditing);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    g.grid.FocusCell(3, 2);
    QTest::keyClick(&g.grid, Qt::Key_F2);
    QVERIFY(g.grid.EditorMode());
    QTest::keyClicks(g.grid.InplaceEditor(), "40");
    // Return stores the text and brings the sum up to date by itself; no recalculation is asked
    // for here.
    QTest::keyClick(g.grid.InplaceEditor(), Qt::Key_Return);
    QCOMPARE(g.grid.Store().Text(3, 7), QStringLiteral("40"));
    // A new row from the row count keeps the footer at the bottom.
    g.grid.SetRowCount(9);
    // Row 7 was the footer row and is a data row now that the footer is in row 8. With the edited
    // 40 in row 2 the sum becomes 42.
    g.grid.Store().Set_Text(3, 7, QStringLiteral("2"));
    g.grid.RecalcFooter();
    QCOMPARE(g.grid.Store().Text(3, 8), QStringLiteral("42"));
    // Hidden rows count while CalculateHiddenRows is on.
    g.grid.HideRows(1, 2);
    g.grid.RecalcFooter();
    QCOMPARE(g.grid.Store().Text(3, g.grid.RowCount() - 1), QStringLiteral("42"));
    // The 40 is in row 2, which is hidden. Without hidden rows only the 2 is left.
    g.footer().SetCalculateHiddenRows(false);
    g.grid.RecalcFooter();
    QCOMPARE(g.grid.Store().Text(3, g.grid.RowCount() - 1), QStringLiteral("2"));
  }

  void template_expansion_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("column value") << "Total: <#3>"
                                  << "Total: 42";
    QTest::newRow("two tags") << "<#3>/<#1>"
                              << "42/one";
    QTest::newRow("tag of letters dropped") << "a<#x>b"
                                            << "ab";
    QTest::newRow("empty tag dropped") << "a<#>b"
                                       << "ab";
    // A tag without its closing sign is plain text, whereas a closed tag that holds no number is
    // dropped.
    QTest::newRow("unclosed tag kept") << "A<#3"
                                       << "A<#3";
    QTest::newRow("after a closed one") << "<#3> and <#1"
                                        << "42 and <#1";
    QTest::newRow("beyond the columns") << "[<#99>]"
                                        << "[]";
    // A number too large for an int must come out as an empty text, like a column that does not
    // exist, and must not wrap round to a real column.
    QTest::newRow("huge number") << "[<#99999999999999999999>]"
                                 << "[]";
    QTest::newRow("no tags") << "plain"
                             << "plain";
  }
  void template_expansion() {
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    Footer_Grid g;
    g.grid.Store().Set_Text(3, 2, QStringLiteral("42"));
    g.grid.Store().Set_Text(1, 2, QStringLiteral("one"));
    // The callback is given the number in a tag and looks that column up in row 2, so <#3> becomes
    // 42 and <#1> becomes one.
    const QString text = ExpandFooterTemplate(pattern, [&g](int n) { return g.grid.FooterCellText(n, 2); });
    QCOMPARE(text, expected);
  }

  void custom_preview_paints_the_current_row() {
    Footer_Grid g;
    g.grid.SetColWidths(3, 120);
    g.grid.Store().Set_Text(3, 2, QStringLiteral("<b>42</b>"));
    // The focused cell decides the row from which the template takes its values.
    g.grid.FocusCell(3, 2);
    g.footer().SetCustomTemplate(QStringLiteral("<#3>"));
    g.Show(fsCustomPreview);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    const QImage picture = g.Picture();
    // Dark text pixels on the footer's face, right of the frame.
    int dark = 0;
    for (int y = 2; y < picture.height() - 2; ++y)
      for (int x = 2; x < 60; ++x)
        if (qGray(picture.pixel(x, y)) < 80) ++dark;
    // A low bound and not an exact number, since the pixels of a text depend on the font.
    QVERIFY(dark > 5);
  }

  void footer_cells_scroll_with_the_columns() {
    Footer_Grid g;
    g.Show(fsFixedLastRow);
    // Row 7 is the footer row. TColor holds red in its lowest byte, the reverse of the usual web
    // notation.
    g.grid.SetColors(4, 7, 0x0000FF);  // red
    g.grid.resize(270, 260);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    // Finds where the red cell begins along the middle line of the panel, or gives -1 when no red
    // is in sight.
    auto red_from = [&g] {
      const QImage picture = g.Picture();
      const int y = picture.height() / 2;
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixelColor(x, y) == QColor(255, 0, 0)) return x;
      return -1;
    };
    QCOMPARE(g.panel().ColumnAt(5), 0);
    QCOMPARE(g.panel().ColumnAt(55), 1);
    const int before = red_from();
    // Column 4 starts at 4 * 50 = 200; two pixels either way allow for lines and frame.
    QVERIFY(before >= 200 - 2 && before <= 200 + 2);
    // Column 2 now follows the fixed column directly. Column 1 has gone out of sight, so the red
    // cell moves 50 pixels to the left, from about 200 to 150.
    g.grid.SetLeftCol(2);
    QCOMPARE(g.panel().ColumnAt(5), 0);  // the fixed column stays
    QCOMPARE(g.panel().ColumnAt(55), 2);
    QTRY_COMPARE_WITH_TIMEOUT(red_from(), before - 50, test_limits::kHung_Ms);
  }

  void right_to_left_puts_the_footer_at_the_right() {
    Footer_Grid g;
    g.grid.setLayoutDirection(Qt::RightToLeft);
    g.Show(fsFixedLastRow);
    g.grid.resize(500, 260);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    const TRect area = g.panel().FooterArea();
    QCOMPARE(area.Right, g.panel().width());
    // Six columns of 50. The panel is wider than that, and the space left over is on the left.
    QCOMPARE(area.Width(), 300);
    QCOMPARE(g.panel().ColumnAt(g.panel().width() - 1), 0);
    // Columns are counted from the right edge: 60 pixels in is past column 0 and within column 1.
    QCOMPARE(g.panel().ColumnAt(g.panel().width() - 60), 1);
    // Left of the footer cells there is no column, which is reported as -1.
    QCOMPARE(g.panel().ColumnAt(10), -1);
  }

  void click_reports_the_footer_cell() {
    Footer_Grid g;
    g.Show(fsFixedLastRow);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    QStringList calls;
    g.grid.OnClick = [&](TZadIrururOziz*) { calls << QStringLiteral("click"); };
    g.grid.OnClickCell = [&](TZadIrururOziz*, int ARow, int ACol) {
      calls << QStringLiteral("cell %1,%2").arg(ARow).arg(ACol);
    };
    // At 125 pixels the click falls in column 2, which runs from 100 to 149. The general click
    // event comes before the one for the cell.
    QTest::mouseClick(&g.panel(), Qt::LeftButton, {}, QPoint(125, 5));
    QCOMPARE(calls, QStringList({QStringLiteral("click"), QStringLiteral("cell 7,2")}));
  }

  // A header filter list open over the cells closes at a click on the
  // footer as at a click on the cells.
  void footer_click_closes_an_open_filter_list() {
    Footer_Grid g;
    g.Show(fsFixedLastRow);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    // The casts give both lists one common type, which the braces need for the loop.
    for (QListWidget* list :
         {static_cast<QListWidget*>(g.grid.FilterDropCheckList()), static_cast<QListWidget*>(g.grid.FilterDropList())}) {
      list->setGeometry(10, 10, 80, 60);
      list->show();
      // The list holds the focus as an open one would, and the click on the panel must still close
      // it.
      list->setFocus();
      QTest::mouseClick(&g.panel(), Qt::LeftButton, {}, QPoint(125, 5));
      QVERIFY(!list->isVisible());
    }
  }

  void hints_ask_for_the_footer_cell() {
    Footer_Grid g;
    g.Show(fsFixedLastRow);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    QPoint asked(-1, -1);
    g.grid.OnGridHint = [&](TZadIrururOziz*, int ARow, int ACol, QString& hint) {
      asked = QPoint(ACol, ARow);
      hint = QStringLiteral("sum");
    };
    // sendEvent() delivers the tooltip event at once, so the handler has run when the helper
    // returns.
    auto hint_at = [&g](int x) {
      QHelpEvent help(QEvent::ToolTip, QPoint(x, 3), g.panel().mapToGlobal(QPoint(x, 3)));
      QApplication::sendEvent(&g.panel(), &help);
    };
    hint_at(75);
    // The application is asked for the text even while hints are off; only the remembered column
    // stays at -1.
    QCOMPARE(asked, QPoint(1, 7));
    QCOMPARE(g.panel().LastHintX(), -1);  // hints are off
    g.footer().SetShowHint(true);
    hint_at(175);
    QCOMPARE(asked, QPoint(3, 7));
    QCOMPARE(g.panel().LastHintX(), 3);
    // Moving to another column forgets the hint's column; leaving resets it.
    QTest::mouseMove(&g.panel(), QPoint(25, 3));
    // The pointer at 25 is over column 0, and that column takes the place of column 3.
    QCOMPARE(g.panel().LastHintX(), 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&g.panel(), &leave);
    QCOMPARE(g.panel().LastHintX(), -1);
  }

  void border_and_custom_paint() {
    Footer_Grid g;
    g.footer().SetBorderColor(0x00FF00);
    int column = -1;
    // The column set here is the one the paint event is given.
    g.footer().SetColumn(4);
    g.grid.OnFooterPaint = [&](QWidget*, int AColumn, TCanvas& Canvas, const TRect& R) {
      column = AColumn;
      Canvas.Brush.Color = 0xFF0000;  // blue
      // Two pixels stay free at the top and bottom, so the fill does not cover the border checked
      // below.
      Canvas.Fill_Rect(R.Inflate(0, -2));
    };
    g.Show(fsCustomPaint);
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    // The handler sets the column while the picture is taken, so this must come before the check
    // of the column.
    const QImage picture = g.Picture();
    QCOMPARE(column, 4);
    QCOMPARE(picture.pixelColor(picture.width() - 1, 0), QColor(0, 255, 0));
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0, 0, 255));
  }

  void assign_copies_the_settings() {
    // Belongs to no grid, so its settings are only stored until they are assigned to a footer that
    // has one.
    TFloatingFooter source;
    source.SetColor(0x123456);
    source.SetColumn(3);
    source.SetCustomTemplate(QStringLiteral("<#1>"));
    source.SetFooterStyle(fsCustomPreview);
    source.SetVisible(true);
    source.SetShowHint(true);
    // The setting is on by default, as the sums over hidden rows rely on, so only the value off
    // proves that it was copied.
    source.SetCalculateHiddenRows(false);
    Footer_Grid g;
    g.footer().Assign(source);
    QCOMPARE(g.footer().Color(), TColor(0x123456));
    QCOMPARE(g.footer().Column(), 3);
    QCOMPARE(g.footer().CustomTemplate(), QStringLiteral("<#1>"));
    QCOMPARE(g.footer().FooterStyle(), fsCustomPreview);
    QVERIFY(g.footer().Visible() && g.footer().ShowHint() && !g.footer().CalculateHiddenRows());
    // Assigning also acts on the grid: the panel appears as if the visible setting had been
    // switched there.
    QVERIFY(g.panel().isVisibleTo(&g.grid));
    QCOMPARE(g.grid.FixedFooters(), 0);
  }

  void merged_footer_cells_span_their_shown_columns() {
    // A block over store columns 2-4 of the footer row, column 3 hidden: it
    // shows over display columns 2 and 3 (store 2 and 4); store 5 follows.
    Footer_Grid g;
    g.grid.SetFixedCols(0);
    // Wide enough for all five shown columns of 50 pixels, so no cell is cut off or scrolled away.
    g.grid.resize(400, 260);
    g.Show(fsFixedLastRow);
    const int footer_row = g.grid.RowCount() - 1;
    g.grid.MergeCells(2, footer_row, 3, 1);
    g.grid.HideColumn(3);
    // Keyed by the display column the event reports. A column covered by the block gets no event
    // of its own and so no entry.
    std::map<int, TRect> painted;
    g.grid.OnFooterPaint = [&](QWidget*, int c, TCanvas&, const TRect& r) { painted[c] = r; };
    g.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    // The picture is not looked at; taking it makes the panel paint and fills the map.
    g.Picture();
    QVERIFY(painted.count(2) && !painted.count(3) && painted.count(4));
    // Right edges: the block two columns on from column 1, store 5 one more.
    QCOMPARE(painted[2].Right - painted[1].Right, 100);
    QCOMPARE(painted[4].Right - painted[2].Right, 50);
  }
};

QTEST_MAIN(FloatingFooterTest)
#include "floating_footer_test.moc"
