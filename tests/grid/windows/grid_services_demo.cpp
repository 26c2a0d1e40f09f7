// A meter list with the grid's services switched on, to drive by hand or
// with xdotool under X: header clicks sort (Shift+click adds a sort index
// with "index"), each header has a filter button whose list ticks values,
// the footer sums the value column, and the value column refuses what is
// not a number with a balloon on the editor.
// `grid_services_demo [index]`
// `grid_services_demo rows [remove|hide|keep]`: rows 2, 4 and 5 ticked in
// the row check boxes (disjunct row selection); the second word removes
// them, hides them, or hides every other row, once the window shows.
// `grid_services_demo groups`: meters grouped by medium with check boxes
// that tick as a group; the heat group is ticked through its node and one
// water meter on its own (its node turns grey).
// `grid_services_demo tree`: meters in nested groups under headers turned
// upright in a large font; two groups start contracted with rows selected
// below them (disjunct row selection), and after a moment every group
// opens (Expand all): the tree lines run whole and the same rows stay
// selected.
// `grid_services_demo looks`: fixed-cell and cell-control looks. Left, the
// XP look: the "Medium" header held down under the mouse with its drop-down
// button, the filter buttons' glyphs ("Value" filters: red, "Choice" green),
// Borland radio groups. Right, colour tones: combo and spin buttons shown
// without editing and a hot cell button under the mouse.
// `grid_services_demo print FILE.pdf`: the meter list as a column grid,
// printed to a PDF file: each column in its item's print colour and print
// font (the "Medium" column, red on screen, prints white in the print
// settings' font), the header row in the print settings' fixed font.
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

#include "grid/columns/zad_column_grid.h"
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {

// Meters under one node row per medium; column 1 ticks them.
int Groups_Demo() {
  TZadIrururOziz grid;
  grid.setWindowTitle("Grid groups");
  const QStringList groups[] = {{"Heat", "M-017", "M-090", "M-140"}, {"Water", "M-104", "M-233", "M-045"}};
  grid.SetColCount(3);
  grid.SetRowCount(1 + 8);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  grid.SetDefaultRowHeight(24);
  grid.SetCellEx(1, 0, "Use");
  grid.SetCellEx(2, 0, "Meter");
  int row = 1;
  for (const QStringList& group : groups)
    for (const QString& text : group) grid.SetCellEx(2, row++, text);
  grid.AddNode(1, 4);
  grid.AddNode(5, 4);
  grid.Grouping().SetAutoCheckGroup(true);
  grid.AddCheckBoxColumn(1, false, false);
  grid.SetColWidths(0, 24);
  grid.SetColWidths(1, 40);
  grid.SetColWidths(2, 120);
  grid.SetOptions(grid.Options() | goEditing);
  QTimer::singleShot(300, &grid, [&grid] {
    grid.ToggleCheckBox(1, 1);  // the heat node: its meters follow
    grid.ToggleCheckBox(1, 7);  // one water meter: its node turns grey
  });
  grid.resize(260, 280);
  grid.show();
  return qApp->exec();
}

int Tree_Demo() {
  TZadIrururOziz grid;
  grid.setWindowTitle("Grid tree");
  const QStringList headers = {"", "Meter", "Medium", "Temperature"};
  const QStringList meters[] = {{"Heat", "M-017", "M-090", "M-140"},
                                {"North", "M-201", "M-202"},
                                {"Water", "M-104", "M-233", "M-045"},
                                {"Gas", "M-311", "M-312"}};
  grid.SetColCount(headers.size());
  grid.SetRowCount(1 + 4 + 3 + 4 + 3);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  grid.SetDefaultRowHeight(24);
  QFont header_font = grid.FixedFont();
  header_font.setPointSize(18);
  grid.SetFixedFont(header_font);
  for (int c = 1; c < headers.size(); ++c) grid.AddRotated(c, 0, 90, headers[c]);
  grid.SetRowHeights(0, 190);
  int row = 1;
  for (const QStringList& group : meters) {
    grid.SetCellEx(1, row++, group[0]);
    for (int i = 1; i < group.size(); ++i) {
      grid.SetCellEx(1, row, group[i]);
      grid.SetCellEx(2, row, group[0]);
      grid.SetCellEx(3, row, QString::number(40 + 7 * row) + " C");
      ++row;
    }
  }
  // Heat 1..7 holding North 5..7; Water 8..11; Gas 12..14.
  grid.AddNode(1, 7);
  grid.AddNode(5, 3);
  grid.AddNode(8, 4);
  grid.AddNode(12, 3);
  grid.SetColWidths(0, 40);
  grid.SetColWidths(1, 90);
  grid.SetColWidths(2, 80);
  grid.SetColWidths(3, 90);
  grid.MouseActions().SetDisjunctRowSelect(true);
  grid.ContractNode(5);
  grid.ContractNode(8);
  // Shown now: real rows 1-5, 8 and 12-14; M-312 (real row 14) shows as
  // display row 9.
  grid.ClearRowSelect();
  grid.SetRowSelect(4, true);  // M-140
  grid.SetRowSelect(9, true);  // M-312
  QTimer::singleShot(1500, &grid, [&grid] { grid.ExpandAll(); });
  grid.resize(340, 580);
  grid.show();
  return qApp->exec();
}

void Send_Mouse(TZadIrururOziz& grid, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(p), grid.viewport()->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(grid.viewport(), &event);
}

QImage Filled_Glyph(QColor colour) {
  QImage glyph(16, 16, QImage::Format_RGB32);
  glyph.fill(Qt::white);  // the first pixel's colour is the see-through one
  for (int y = 3; y < 13; ++y)
    for (int x = 3 + (y - 3) / 2; x < 13 - (y - 3) / 2; ++x) glyph.setPixelColor(x, y, colour);
  return glyph;
}

int Looks_Demo() {
  QWidget window;
  window.setWindowTitle("Grid looks");
  auto* layout = new QHBoxLayout(&window);
  const QStringList headers = {"", "Meter", "Medium", "Value", "Choice"};
  static QStringList choices{"on", "off", "auto"};
  auto fill = [&](TZadIrururOziz& grid) {
    grid.SetColCount(headers.size());
    grid.SetRowCount(7);
    grid.SetDefaultRowHeight(24);
    grid.SetColumnHeaders(headers);
    for (int r = 1; r < 7; ++r) {
      grid.SetCellEx(1, r, QString("M-%1").arg(100 + r * 17));
      grid.SetCellEx(2, r, r % 2 ? "Water" : "Heat");
      grid.SetCellEx(3, r, QString::number(r * 12.5));
    }
    grid.SetColWidths(0, 24);
    grid.SetColWidths(4, 150);
    grid.SetOptions(grid.Options() | goEditing);
  };

  auto* xp = new TZadIrururOziz(&window);
  fill(*xp);
  xp->PaintLook().HoverFixedCells = hfAll;
  xp->ControlLook().SetFixedDropDownButton(true);
  // The drop-down button on "Medium" only, filter buttons on "Value" and
  // "Choice" only: both would take the same place.
  xp->OnCanShowFixedDropDown = [](TZadIrururOziz*, int ACol, bool& CanShow) { CanShow = ACol == 2; };
  xp->OnGetColumnFilter = [](TZadIrururOziz*, int Column, QStringList& Filter) {
    if (Column == 3 || Column == 4) Filter = QStringList{"(All)"};
  };
  xp->SetAutoFilterUpdate(false);
  xp->FilterDropDown().SetGlyph(Filled_Glyph(QColor(40, 120, 40)));
  xp->FilterDropDown().SetGlyphActive(Filled_Glyph(QColor(210, 30, 30)));
  TFilterData* filter = xp->Filter().Add();
  filter->SetColumn(3);
  filter->SetCondition(">20");
  xp->ControlLook().SetControlStyle(csBorland);
  xp->ControlLook().SetColor(0x0000C0);
  for (int r = 1; r < 7; ++r) xp->AddRadio(4, r, 1, r % 3, &choices);
  layout->addWidget(xp);

  auto* toned = new TZadIrururOziz(&window);
  fill(*toned);
  TColorTones tones;
  tones.Background = {0xFFFFFF, 0xC8C8C8, 0x202020};
  tones.Foreground = {0xF0E6DC, 0xB4A08C, 0x202020};
  tones.Selected = {0xE8C8A0, 0xC89650, 0x000000};
  tones.Hover = {0x80E0FF, 0x3CA0E6, 0x000000};
  tones.Disabled = {0xE0E0E0, 0xC0C0C0, 0x909090};
  toned->SetColorTones(tones);
  toned->ControlLook().SetDropDownAlwaysVisible(true);
  toned->OnHasComboBox = [](TZadIrururOziz*, int ACol, int ARow, bool& Has) { Has = ACol == 2 && ARow > 0; };
  toned->OnHasSpinEdit = [](TZadIrururOziz*, int ACol, int ARow, bool& Has) { Has = ACol == 3 && ARow > 0; };
  for (int r = 1; r < 7; ++r) toned->AddButton(4, r, 70, 20, "Read", haLeft, vaCenter);
  layout->addWidget(toned);

  window.resize(1040, 260);
  window.show();
  QTimer::singleShot(400, &window, [xp, toned] {
    const TRect header = xp->CellRect(2, 0);
    const QPoint at(header.Left + 10, header.Top + 10);
    Send_Mouse(*xp, QEvent::MouseMove, at, Qt::NoButton);
    Send_Mouse(*xp, QEvent::MouseButtonPress, at, Qt::LeftButton);  // held down
    const TRect button = toned->GetButtonRect(4, 3);
    Send_Mouse(*toned, QEvent::MouseMove, QPoint(button.Left + 5, button.Top + 5), Qt::NoButton);
  });
  return qApp->exec();
}

// The meter list as a column grid printed to a PDF file.
int Print_Demo(const QString& file) {
  TZadColumnGrid grid;
  const QStringList rows[] = {
      {"M-104", "Water", "12.5", "m3"},  {"M-017", "Heat", "340", "kWh"},     {"M-233", "Water", "7.25", "m3"},
      {"M-002", "Gas", "1204", "m3"},    {"M-090", "Heat", "88", "kWh"},      {"M-311", "Gas", "41.75", "m3"},
      {"M-045", "Water", "3", "m3"},     {"M-128", "Electricity", "560.5", "kWh"},
  };
  const int count = int(std::size(rows));
  grid.SetColCount(5);
  grid.SetRowCount(count + 1);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  const QStringList headers = {"No", "Meter", "Medium", "Value", "Unit"};
  for (int c = 0; c < 5; ++c) grid.Columns()[c]->SetHeader(headers[c]);
  for (int r = 0; r < count; ++r) {
    grid.SetCellEx(0, r + 1, QString::number(r + 1));
    for (int c = 0; c < 4; ++c) grid.SetCellEx(c + 1, r + 1, rows[r][c]);
  }
  grid.PrintSettings().SetFont(QFont(QStringLiteral("DejaVu Sans Mono"), 11));
  grid.PrintSettings().SetFixedFont(QFont(QStringLiteral("DejaVu Serif"), 12, QFont::Bold));
  grid.PrintSettings().SetUseDisplayFont(false);
  grid.PrintSettings().SetTitle(ppTopCenter);
  grid.PrintSettings().SetTitleText(QStringLiteral("Meters: print colours and fonts of the column items"));
  TGridColumnItem* meter = grid.Columns()[1];
  meter->SetPrintColor(TColor(0xCCFFFF));  // light yellow
  TGridFont meter_font;
  meter_font.Font = QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold);
  meter_font.Color = TColor(0x800000);  // navy
  meter->SetPrintFont(meter_font);
  TGridColumnItem* medium = grid.Columns()[2];
  medium->SetColor(TColor(0x0000FF));  // red on screen
  medium->SetPrintColor(clWhite);
  medium->SetPrintFontCustom(false);
  TGridColumnItem* value = grid.Columns()[3];
  value->SetPrintColor(TColor(0xCCFFCC));  // light green
  TGridFont value_font;
  value_font.Font = QFont(QStringLiteral("DejaVu Sans"), 11);
  value_font.Font.setItalic(true);
  value_font.Color = TColor(0x0000C0);  // dark red
  value->SetPrintFont(value_font);
  value->SetAlignment(taRightJustify);
  grid.SetColors(3, 4, TColor(0x80C0FF));  // one cell of its own: orange
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  grid.Print(printer);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString mode = argc > 1 ? QString(argv[1]) : QString();
  const QString action = argc > 2 ? QString(argv[2]) : QString();
  const bool index = mode == "index";
  if (mode == "groups") return Groups_Demo();
  if (mode == "looks") return Looks_Demo();
  if (mode == "tree") return Tree_Demo();
  if (mode == "print") return Print_Demo(action.isEmpty() ? QStringLiteral("grid_services_demo.pdf") : action);
  TZadIrururOziz grid;
  grid.setWindowTitle("Grid services");
  const QStringList headers = {"", "Meter", "Medium", "Value", "Unit"};
  const QStringList rows[] = {
      {"M-104", "Water", "12.5", "m3"},    {"M-017", "Heat", "340", "kWh"},  {"M-233", "Water", "7.25", "m3"},
      {"M-002", "Electricity", "1204", "kWh"}, {"M-090", "Heat", "88", "kWh"},   {"M-311", "Gas", "41.75", "m3"},
      {"M-045", "Water", "3", "m3"},       {"M-128", "Electricity", "560.5", "kWh"},
  };
  const int count = int(std::size(rows));
  grid.SetColCount(headers.size());
  grid.SetRowCount(count + 2);  // header, data, footer
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetDefaultRowHeight(24);
  for (int c = 0; c < headers.size(); ++c) grid.SetCellEx(c, 0, headers[c]);
  for (int r = 0; r < count; ++r) {
    grid.SetCellEx(0, r + 1, QString::number(r + 1));
    for (int c = 0; c < 4; ++c) grid.SetCellEx(c + 1, r + 1, rows[r][c]);
  }
  grid.SetColWidths(0, 28);
  grid.SetColWidths(1, 80);
  grid.SetColWidths(2, 110);
  grid.SetColWidths(3, 90);
  grid.SetColWidths(4, 60);

  grid.SortSettings().Show = true;
  grid.SortSettings().UndoSort = true;
  grid.SortSettings().IndexShow = index;
  grid.SetFilterDropDownAuto(true);
  grid.SetFilterDropDownCheck(true);
  grid.SetAutoFilterUpdate(true);  // every tick filters at once

  grid.FloatingFooter().SetVisible(true);
  grid.FloatingFooter().SetColumnCalc(3, acSUM);
  grid.SetFixedFooters(1);
  grid.CalcFooter(-1);

  grid.SetOptions(grid.Options() | goEditing);
  grid.SetInvalidEntryTitle("Invalid value");
  grid.SetInvalidEntryText("Enter a number, such as 12.5");
  grid.SetInvalidEntryIcon(TZadIrururOziz::ieWarning);
  grid.OnCellValidate = [](TZadIrururOziz*, int ACol, int, QString& Value, bool& Valid) {
    if (ACol == 3) Valid = QRegularExpression(QStringLiteral("^-?\\d+(\\.\\d+)?$")).match(Value).hasMatch();
  };

  if (mode == "rows") {
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.MouseActions().SetHotmailRowSelect(true);
    for (int r : {2, 4, 5}) grid.SetRowSelect(r, true);
    QTimer::singleShot(300, &grid, [&grid, action] {
      if (action == "remove") grid.RemoveSelectedRows();
      if (action == "hide") grid.HideSelectedRows();
      if (action == "keep") grid.HideUnSelectedRows();
    });
  }

  grid.resize(400, 320);
  grid.show();
  return app.exec();
}
