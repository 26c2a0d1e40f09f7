// Not a test: a second program appending to one file, run twice at once by
// grid_file_guards_tests. `grid_append_helper KIND FILE TAG COUNT` appends
// COUNT one-row grids whose first cell is TAG and the number of the append
// (KIND: csv, ascii, html, sheet, doc; a sheet is named by that text too).
// KIND colsizes and print save the column widths or the print settings to
// the INI file FILE COUNT times, each in a section of its own named TAG and
// the number of the save; KIND registry writes a value of that name to the
// per-user key whose file is FILE (a key "Grid" under FILE's folder).
#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/grid_html_export.h"
#include "grid/theme/registry_ini.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 5) {
    std::fprintf(stderr, "usage: grid_append_helper KIND FILE TAG COUNT\n");
    return 2;
  }
  const QString kind = argv[1], file = QString::fromLocal8Bit(argv[2]), tag = argv[3];
  const int count = QString(argv[4]).toInt();
  try {
    for (int i = 0; i < count; ++i) {
      TZadIrururOziz grid;
      grid.SetFixedCols(0);
      grid.SetFixedRows(0);
      grid.SetColCount(2);
      grid.SetRowCount(1);
      const QString text = tag + QString::number(i);
      grid.SetCellEx(0, 0, text);
      grid.SetCellEx(1, 0, "x");
      if (kind == "colsizes") {
        grid.ColumnSize().SetLocation(clIniFile);
        grid.ColumnSize().SetKey(file);
        grid.ColumnSize().SetSection(text);
        grid.SaveColSizes();
      } else if (kind == "registry") {
        registry_ini::Override_Root(QFileInfo(file).absolutePath());
        registry_ini::Write_Values(QFileInfo(file).completeBaseName(), {{text, QStringLiteral("1")}});
      } else if (kind == "print")
        grid.SavePrintSettings(file, text);
      else if (kind == "csv")
        grid.AppendToCSV(file, false);
      else if (kind == "ascii")
        grid.AppendToASCII(file, false);
      else if (kind == "html")
        AppendToHTML(grid, file, false, false);
      else if (kind == "sheet")
        grid.SaveToXLSSheet(file, text);
      else if (kind == "doc")
        grid.AppendToDoc(file, QString());
      else
        return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
