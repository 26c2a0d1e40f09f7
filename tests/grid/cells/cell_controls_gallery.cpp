// A grid with a line edit in one cell, sorted, with columns hidden, cut by
// RowCount and grown back, to look at under X: `cell_controls_gallery
// [dir]` saves one picture per step (controls_<n>_<step>.png) and quits.
#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include "grid/core/zad_irurur_oziz.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  TZadIrururOziz grid;
  grid.SetColCount(6);
  grid.SetRowCount(9);
  grid.SetDefaultColWidth(70);
  grid.resize(460, 260);
  const QStringList heads = {"", "Key", "Two", "Three", "Four", "Five"};
  for (int c = 0; c < 6; ++c) grid.SetGridCell(c, 0, heads[c]);
  for (int r = 1; r <= 8; ++r) {
    grid.SetGridCell(0, r, QStringLiteral("R%1").arg(r));
    if (r <= 7) grid.SetGridCell(1, r, QString(QChar('h' - r)));
    for (int c = 2; c < 6; ++c) grid.SetGridCell(c, r, QStringLiteral("%1.%2").arg(r).arg(c));
  }
  auto* edit = new QLineEdit(QStringLiteral("R3's edit"));
  grid.show();
  grid.SetCellControls(3, 3, edit);
  grid.CellControlsUpdate(true);
  int n = 0;
  const auto save = [&](const char* step) {
    QApplication::processEvents();
    grid.grab().save(QDir(dir).filePath(QStringLiteral("controls_%1_%2.png").arg(++n).arg(QLatin1String(step))));
  };
  save("placed");
  grid.SortSettings().Column = 1;
  grid.QSort();
  save("sorted");
  grid.HideColumn(2);
  save("column_left_hidden");
  grid.HideColumn(3);
  save("own_column_hidden");
  grid.UnHideColumnsAll();
  save("columns_back");
  grid.SetRowCount(4);
  save("cut");
  grid.SetRowCount(9);
  save("grown");
  return 0;
}
