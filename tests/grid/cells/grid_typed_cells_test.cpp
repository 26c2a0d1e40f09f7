// Typed views of the string grid's cells, print metrics, the version text,
// header lists, the merged-columns list, zoom and the grid-level looks.
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include "controls/format_settings.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {

// Builds the number and date conventions that a test puts in force through Format_Settings_Scope.
// The separators are parameters because Floats needs a decimal comma with thousand dots, while
// Dates_And_Times uses them the other way round. The date pattern has no leading zeros, so 5 March
// 2024 is written as 5/3/2024.
Format_Settings Separators(QChar decimal, QChar thousand) {
  Format_Settings settings;
  settings.Decimal_Separator = decimal;
  settings.Thousand_Separator = thousand;
  settings.Short_Date_Format = "d/m/yyyy";
  settings.Date_Separator = '/';
  return settings;
}

// Runs f and hands back the message of a VAzaZeriVader, or an empty string when f returns
// normally, so one comparison can check both outcomes. Exceptions of unrelated types pass through
// to the caller.
QString Error_Of(const std::function<void()>& f) {
  try {
    f();
  } catch (const VAzaZeriVader& e) {
    return QString::fromStdString(e.what());
  }
  return QString();
}

}  // namespace

// Qt Test runs the private slots as test cases, and a slot ending in _data supplies the rows for
// the slot it is named after. The cases build their own grids, so no cell contents or settings
// carry over from one to the next. Most write through a typed setter or SetCellEx and read back
// through the opposite side, which pins both the stored text and its typed value.
class GridTypedCellsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Rows for Ints: tags and surrounding blanks are ignored, an empty cell and a lone minus count
  // as 0, and a stray letter raises even after a digit. In the raising rows the value column is a
  // filler that is not compared.
  void Ints_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("raises");
    QTest::newRow("html") << "<b>42</b>" << 42 << false;
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("minus") << "-" << 0 << false;
    QTest::newRow("blanks") << " 7 " << 7 << false;
    QTest::newRow("negative") << "-12" << -12 << false;
    QTest::newRow("letter") << "7a" << 0 << true;
    QTest::newRow("word") << "abc" << 0 << true;
  }
  void Ints() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, raises);
    TZadIrururOziz grid;
    grid.SetCellEx(1, 1, text);
    // No row expects -999, so a read that never reached the assignment cannot pass as a result.
    int read = -999;
    const QString error = Error_Of([&] { read = grid.Ints(1, 1); });
    if (raises) {
      QCOMPARE(error, QString("Cell does not contain integer value"));
    } else {
      QCOMPARE(error, QString());
      QCOMPARE(read, value);
    }
  }

  // The bold 42 that Ints reads as a number raises here, because AllInts does not strip tags
  // before converting.
  void All_Ints_Keep_The_Tags() {
    TZadIrururOziz grid;
    grid.SetCellEx(1, 2, "<b>42</b>");
    QCOMPARE(Error_Of([&] { grid.AllInts(1, 2); }), QString("Cell does not contain integer value"));
    grid.SetAllInts(2, 3, 17);
    QCOMPARE(grid.GetCellEx(2, 3), QString("17"));
    // With row 3 hidden, index 3 must still reach the same cell for reading (17) and for writing
    // (18).
    grid.HideRow(3);
    QCOMPARE(grid.AllInts(2, 3), 17);
    grid.SetAllInts(2, 3, 18);
    QCOMPARE(grid.AllInts(2, 3), 18);
    grid.SetInts(1, 1, -5);
    QCOMPARE(grid.GetCellEx(1, 1), QString("-5"));
  }

  void Floats() {
    // Kept as a named local so that the comma settings stay in force for all the reads below.
    Format_Settings_Scope scope(Separators(',', '.'));
    TZadIrururOziz grid;
    // Parentheses mean a negative amount: the thousand dot is dropped, the comma becomes the
    // decimal point, and (1.234,50) gives -1234.5.
    grid.SetCellEx(1, 1, "(1.234,50)");
    QCOMPARE(grid.Floats(1, 1), -1234.5);
    grid.SetCellEx(1, 2, "");
    QCOMPARE(grid.Floats(1, 2), 0.0);
    grid.SetCellEx(1, 3, "<i>2,5</i>");
    QCOMPARE(grid.Floats(1, 3), 2.5);
    // Reading stops at the first character that is no part of a number.
    grid.SetCellEx(1, 4, "x");
    QCOMPARE(grid.Floats(1, 4), 0.0);
    // The number ends at the blank before the unit, so -3,25 is read and the rest is ignored
    // without an exception.
    grid.SetCellEx(1, 5, "-3,25 kg");
    QCOMPARE(grid.Floats(1, 5), -3.25);
  }

  void Float_Writers_Use_Their_Formats() {
    TZadIrururOziz grid;
    // Before a format is set, two decimals are written, so 3.14159 is stored as 3.14 and the
    // remaining digits are lost to later reads.
    grid.SetFloats(1, 1, 3.14159);
    QCOMPARE(grid.GetCellEx(1, 1), QString("3.14"));
    grid.SetFloatFormat("%.3f");
    grid.SetAllFloats(1, 2, 2.5);
    QCOMPARE(grid.GetCellEx(1, 2), QString("2.500"));
    QCOMPARE(grid.AllFloats(1, 2), 2.5);
  }

  void Dates_And_Times() {
    Format_Settings_Scope scope(Separators('.', ','));
    TZadIrururOziz grid;
    grid.SetDates(1, 1, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    QCOMPARE(grid.GetCellEx(1, 1), QString("5/3/2024"));
    QCOMPARE(grid.Dates(1, 1).date(), QDate(2024, 3, 5));
    // A null date written with this switch off empties the cell, replacing the date stored above;
    // with it on, the same call writes some text. The test leaves open which text that is.
    grid.SetShowNullDates(false);
    grid.SetDates(1, 1, QDateTime());
    QCOMPARE(grid.GetCellEx(1, 1), QString());
    grid.SetShowNullDates(true);
    grid.SetDates(1, 1, QDateTime());
    QVERIFY(!grid.GetCellEx(1, 1).isEmpty());
    grid.SetCellEx(1, 2, "no date");
    bool raised = false;
    // The exception expected here is std::invalid_argument, which Error_Of does not name in its
    // catch, so it is caught by hand.
    try {
      grid.Dates(1, 2);
    } catch (const std::invalid_argument&) {
      raised = true;
    }
    QVERIFY(raised);
    grid.SetTimes(2, 2, QTime(13, 45, 10));
    // The seconds on the expected side come from the result itself, so this line holds whether or
    // not the cell kept the 10 seconds. Only the hour and minute are pinned.
    QCOMPARE(grid.Times(2, 2), QTime(13, 45, 0).addSecs(grid.Times(2, 2).second()));
    QCOMPARE(grid.Times(2, 2).hour(), 13);
    QCOMPARE(grid.Times(2, 2).minute(), 45);
  }

  void Control_Values_And_Stripped_Cells() {
    TZadIrururOziz grid;
    // The control lives in the cell text as a tag. ControlValues finds it by its ID and returns
    // the VALUE part, or an empty string when no control has that ID.
    grid.SetCellEx(1, 1, "Name <CONTROL TYPE=\"EDIT\" WIDTH=\"60\" VALUE=\"abc\" ID=\"e1\">");
    QCOMPARE(grid.ControlValues(1, 1, "e1"), QString("abc"));
    QCOMPARE(grid.ControlValues(1, 1, "none"), QString());
    grid.SetControlValues(1, 1, "e1", "xyz");
    QCOMPARE(grid.ControlValues(1, 1, "e1"), QString("xyz"));
    // Taken after xyz was stored, so the comparison below shows that a write to an unknown ID
    // changes nothing in the text.
    const QString before = grid.GetCellEx(1, 1);
    grid.SetControlValues(1, 1, "none", "q");
    QCOMPARE(grid.GetCellEx(1, 1), before);
    grid.SetCellEx(2, 2, "<b>bold</b> and <i>more</i>");
    QCOMPARE(grid.StrippedCells(2, 2), QString("bold and more"));
  }

  void Print_Metrics_And_Version() {
    TZadIrururOziz grid;
    // MaxWidths and Indents give access to the stored entries themselves, and PrintColWidth and
    // PrintColOffset read them back. Valid columns run from 0 to 511: an unset one answers 0,
    // while 512 and -1 raise.
    grid.MaxWidths()[3] = 120;
    grid.Indents()[3] = 40;
    QCOMPARE(grid.PrintColWidth(3), 120);
    QCOMPARE(grid.PrintColOffset(3), 40);
    QCOMPARE(grid.PrintColWidth(511), 0);
    QCOMPARE(Error_Of([&] { grid.PrintColWidth(512); }), QString("Columns is not in valid range"));
    QCOMPARE(Error_Of([&] { grid.PrintColOffset(-1); }), QString("Columns is not in valid range"));
    QCOMPARE(grid.Version(), QString("2.0.1.0"));
    // The setter has no effect; the version text stays fixed.
    grid.SetVersion("9.9");
    QCOMPARE(grid.Version(), QString("2.0.1.0"));
  }

  void Column_Headers() {
    TZadIrururOziz grid;
    grid.SetColCount(2);
    grid.SetCellEx(1, 0, "old");
    // Three headers meet two columns, so "c" is dropped and cell (2, 0) stays empty. The empty
    // second entry still overwrites "old". The first holds a backslash followed by the letter n,
    // which is stored as a carriage return.
    grid.SetColumnHeaders({"a\\nb", "", "c"});
    QCOMPARE(grid.GetCellEx(0, 0), QString("a\rb"));
    QCOMPARE(grid.GetCellEx(1, 0), QString());
    QCOMPARE(grid.GetCellEx(2, 0), QString());
    // Hidden columns are still columns of the header list.
    grid.SetColCount(3);
    // Hiding column 1 must not shift the list: "y" still goes to column 1 and "z" to column 2.
    grid.HideColumn(1);
    grid.SetColumnHeaders({"x", "y", "z"});
    QCOMPARE(grid.GetCellEx(1, 0), QString("y"));
    QCOMPARE(grid.GetCellEx(2, 0), QString("z"));
    // Without a fixed row, row 0 holds data, so setting headers must leave it alone.
    grid.SetFixedRows(0);
    grid.SetCellEx(0, 0, "data");
    grid.SetColumnHeaders({"h"});
    QCOMPARE(grid.GetCellEx(0, 0), QString("data"));
  }

  void Row_Headers() {
    TZadIrururOziz grid;
    grid.SetRowCount(3);
    grid.SetCellEx(0, 2, "kept");
    // The list covers rows 0 and 1 only; row 2 lies past its end and keeps its text.
    grid.SetRowHeaders({"", "one\\ntwo"});
    QCOMPARE(grid.GetCellEx(0, 1), QString("one\rtwo"));
    QCOMPARE(grid.GetCellEx(0, 2), QString("kept"));
    grid.ClearRowHeaders();
    QCOMPARE(grid.GetCellEx(0, 1), QString());
    // Loading writes the lists in without clearing what the cells hold.
    grid.SetCellEx(1, 0, "title");
    grid.Loaded();
    QCOMPARE(grid.GetCellEx(1, 0), QString("title"));
  }

  void Lookup_Items_Ignore_Nil() {
    TZadIrururOziz grid;
    const QStringList items{"a", "b"};
    grid.SetLookupItems(&items);
    QCOMPARE(grid.LookupItems(), items);
    // A null pointer is ignored and does not clear the list set before.
    grid.SetLookupItems(nullptr);
    QCOMPARE(grid.LookupItems(), items);
  }

  void Merged_Columns_Merge_Again_On_Change() {
    TZadIrururOziz grid;
    grid.SetColCount(4);
    grid.SetRowCount(5);
    for (int r = 1; r < 5; ++r) grid.SetCellEx(2, r, "same");
    // Changing the list merges at once, with no further call: rows 1 to 4 of column 2 hold equal
    // text and become one block. After Clear and Add(3), column 2 has to be split again.
    grid.MergedColumns().Add(2);
    QVERIFY(grid.IsMergedCell(2, 2));
    grid.MergedColumns().Clear();
    grid.MergedColumns().Add(3);
    QVERIFY(!grid.IsMergedCell(2, 2));
  }

  void Zoom_Is_Kept_Within_Ten() {
    TZadIrururOziz grid;
    grid.SetColCount(3);
    grid.SetColWidths(1, 3);
    grid.SetColWidths(2, 50);
    grid.SetRowHeights(1, 20);
    // Steps add up and change widths and heights by the same number of pixels: 4 + 4 = 8 turns 50
    // into 58 and 20 into 28.
    grid.Zoom(4);
    grid.Zoom(4);
    QCOMPARE(grid.ZoomFactor(), 8);
    QCOMPARE(grid.ColWidths(2), 58);
    QCOMPARE(grid.RowHeights(1), 28);
    // A third step would make 12, beyond ten, so it is refused whole and not shortened to 2.
    grid.Zoom(4);
    QCOMPARE(grid.ZoomFactor(), 8);
    QCOMPARE(grid.ColWidths(2), 58);
    TZadIrururOziz small;
    small.SetColWidths(1, 3);
    // Taking 4 from a width of 3 would give -1, so the column keeps its width although the factor
    // still moves to -4.
    small.Zoom(-4);
    QCOMPARE(small.ColWidths(1), 3);
    QCOMPARE(small.ZoomFactor(), -4);
  }

  void Grid_Level_Looks() {
    TZadIrururOziz grid;
    grid.SetDUDGradientFrom(clRed);
    // A system colour goes in and a plain one must come out, whereas clNone below is returned
    // unchanged.
    grid.SetDUDGradientTo(clBtnFace);
    grid.SetDUDGradientMirrorFrom(clBlue);
    grid.SetDUDGradientMirrorTo(clNone);
    QCOMPARE(grid.DUDGradientFrom(), clRed);
    QVERIFY(!Is_System_Color(grid.DUDGradientTo()));
    QCOMPARE(grid.DUDGradientMirrorFrom(), clBlue);
    QCOMPARE(grid.DUDGradientMirrorTo(), clNone);
    grid.SetCursor(QCursor(Qt::IBeamCursor));
    QCOMPARE(grid.Cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(grid.OldCursor().shape(), Qt::IBeamCursor);
    TFocusHelper helper;
    helper.SetEnabled(true);
    grid.SetFocusHelper(helper);
    QVERIFY(grid.FocusHelper().Enabled());
    QCOMPARE(grid.AllColCount(), grid.ColCount());
  }

  void Integral_Height_Cuts_To_Whole_Rows() {
    TZadIrururOziz grid;
    grid.SetColCount(2);
    grid.SetDefaultRowHeight(22);
    grid.resize(300, 100);
    grid.SetIntegralHeight(true);
    // Two pixels for a border, when the grid draws one.
    const int b = grid.frameWidth() > 0 ? 2 : 0;
    // Cuts the part row: with b = 0, 100 % 22 = 12 leaves 88; with b = 2, 98 % 22 = 10 leaves 92.
    // Switching the property on already cuts the present height, before SetBounds is called.
    QCOMPARE(grid.height(), 100 + b - ((100 - b) % 22));
    grid.SetBounds(0, 0, 300, 150);
    QCOMPARE(grid.height(), 150 + b - ((150 - b) % 22));
    grid.SetIntegralHeight(false);
    grid.SetBounds(0, 0, 300, 150);
    QCOMPARE(grid.height(), 150);
  }

  // resize(), setGeometry() and a layout place the grid without SetBounds: the
  // height is cut all the same, shown or not yet shown.
  void Integral_Height_Holds_Outside_SetBounds() {
    // Expected height for a requested height h, by the same formula as in the previous test; 161
    // becomes 154 without a border and 158 with one.
    const auto cut = [](const TZadIrururOziz& grid, int h) {
      const int b = grid.frameWidth() > 0 ? 2 : 0;
      return h + b - ((h - b) % 22);
    };
    TZadIrururOziz shown;
    shown.SetColCount(2);
    shown.SetDefaultRowHeight(22);
    shown.SetIntegralHeight(true);
    shown.show();
    shown.resize(300, 161);
    // The cut may arrive in a later event, so the check is repeated while events run, until it
    // holds or times out.
    QTRY_COMPARE(shown.height(), cut(shown, 161));
    shown.setGeometry(0, 0, 300, 130);
    QTRY_COMPARE(shown.height(), cut(shown, 130));

    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    // Without margins the layout offers the grid the holder's full height, which the expected
    // values depend on.
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; addWidget makes it a child of holder, which then deletes it.
    auto* laid = new TZadIrururOziz;
    laid->SetColCount(2);
    laid->SetDefaultRowHeight(22);
    laid->SetIntegralHeight(true);
    layout->addWidget(laid);
    holder.resize(300, 161);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QTRY_COMPARE(laid->height(), cut(*laid, 161));
    // Without IntegralHeight the layout's height stands.
    laid->SetIntegralHeight(false);
    // 171 is no whole number of rows, so a grid that was still being cut would show up here.
    holder.resize(300, 171);
    QTRY_COMPARE(laid->height(), 171);
  }

  // A shown grid whose columns do not all fit, cut by its layout: the
  // viewport and the horizontal bar are laid out for the cut height, so
  // both end inside the grid and the viewport shows whole rows.
  void Integral_Height_Keeps_The_Horizontal_Bar_Inside_data() {
    // None of these heights is a multiple of 22, so each one forces a cut: without a border, 199,
    // 233 and 261 become 198, 220 and 242.
    QTest::addColumn<int>("height");
    QTest::newRow("199") << 199;
    QTest::newRow("233") << 233;
    QTest::newRow("261") << 261;
  }
  void Integral_Height_Keeps_The_Horizontal_Bar_Inside() {
    QFETCH(int, height);
    // Twenty columns are meant to overflow a width of 300, so that the horizontal bar appears, and
    // forty rows of 22 pixels exceed every tested height.
    const auto make = [](QWidget* parent) {
      auto* grid = new TZadIrururOziz(parent);
      grid->SetColCount(20);
      grid->SetRowCount(40);
      grid->SetDefaultRowHeight(22);
      grid->SetIntegralHeight(true);
      return grid;
    };
    // Placed by a layout, and by resize() as a child without one.
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    TZadIrururOziz* laid = make(nullptr);
    layout->addWidget(laid);
    QWidget plain;
    TZadIrururOziz* child = make(&plain);
    plain.resize(300, 400);
    child->resize(300, 120);
    for (QWidget* window : {&holder, &plain}) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    holder.resize(300, height);
    child->resize(300, height);
    for (TZadIrururOziz* grid : {laid, child}) {
      // Waits until the cut has happened; the geometry read before that would belong to the uncut
      // height.
      QTRY_VERIFY(grid->height() < height);
      QCoreApplication::processEvents();
      const QScrollBar* bar = grid->horizontalScrollBar();
      QVERIFY(bar->isVisible());
      // The bar need not be a direct child of the grid, so its position is mapped into the grid's
      // coordinates before comparing.
      const QRect bar_rect(bar->mapTo(grid, QPoint(0, 0)), bar->size());
      const QRect view(grid->viewport()->mapTo(grid, QPoint(0, 0)), grid->viewport()->size());
      QVERIFY2(bar_rect.bottom() < grid->height(), qPrintable(QString::number(bar_rect.bottom())));
      // QRect::bottom() is the last row of pixels inside the rectangle, so a strict comparison
      // means that viewport and bar do not overlap.
      QVERIFY(view.bottom() < bar_rect.top());
      QCOMPARE(view.height() % 22, 0);
    }
    // Saved where KELVRA_INTEGRAL_SHOT points (a folder), to be looked at.
    const QString shots = qEnvironmentVariable("KELVRA_INTEGRAL_SHOT");
    // Nothing is written unless the variable is set. The height in the file name keeps the
    // pictures of the three data rows apart.
    if (!shots.isEmpty()) {
      for (int r = 0; r < laid->RowCount(); ++r) laid->SetCellEx(1, r, QString("row %1").arg(r));
      holder.grab().save(QDir(shots).filePath(QString("integral_%1.png").arg(height)));
    }
  }
};

// Supplies main() for this test program. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(GridTypedCellsTest)
#include "grid_typed_cells_test.moc"
