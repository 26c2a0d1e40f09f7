// A meter list exported as HTML with Unicode, to open in a browser:
// `grid_html_gallery FILE [xhtml]` writes FILE (UTF-16 LE with a byte-order
// mark), the XHTML form when asked.
#include <QApplication>
#include <cstdio>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/grid_html_export.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: grid_html_gallery FILE [xhtml]\n");
    return 2;
  }
  // clang-format off
  const QStringList rows[] = {
      {"Zähler", "Medium", "Stand", "Einheit"},
      {"Wärmezähler Süd", "Wärme", "1 234,5", "kWh"},
      {"Zählerstand €→Ω", "Strom", "98,7", "€"},
      {"Débitmètre façade", "Eau", "12,0", "m³"},
      {"Θερμιδομετρητής", "Θερμότητα", "7", "GJ"},
      {"Счётчик воды 😀", "Вода", "3,25", "m³"},
  };
  // clang-format on
  TZadIrururOziz grid;
  grid.SetColCount(4);
  grid.SetRowCount(6);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  grid.SetSaveFixedRows(true);
  grid.SetColor(TColor(0x00FFFFFF));
  grid.SetFixedColor(TColor(0x00E0C8B0));
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) grid.SetCellEx(c, r, rows[r][c]);
  grid.SetColors(2, 2, TColor(0x00C0FFC0));
  grid.SetFontColors(0, 2, TColor(0x000000C0));
  grid.SetAlignments(2, 1, taRightJustify);
  grid.HTMLSettings().SetXHTML(argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("xhtml"));
  SaveToHTML(grid, QString::fromLocal8Bit(argv[1]), false, true);
  return 0;
}
