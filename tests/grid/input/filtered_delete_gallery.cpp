// A meter list filtered to water and gas meters, with rows selected by
// Ctrl+click, deleted, and the filter cleared again: a scripted user works
// it, and the rows gone are exactly the two clicked. `filtered_delete_gallery
// DIR` saves the screen after each step as DIR/filtered_delete_<n>.png, prints
// the rows left and quits; without DIR it stays open.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"

namespace {

int Shown_Row(TZadIrururOziz& grid, const QString& address) {
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
    if (grid.GetCellEx(1, r) == address) return r;
  return -1;
}

QPoint Cell_Point(TZadIrururOziz& grid, int c, int r) {
  const TRect cell = grid.CellRect(c, r);
  return QPoint(cell.Left + 10, cell.Top + cell.Height() / 2);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget form;
  form.setWindowTitle(QStringLiteral("Water and gas meters"));
  form.resize(520, 420);
  form.move(40, 40);
  auto* grid = new TZadIrururOziz(&form);
  grid->setGeometry(10, 10, 500, 400);
  grid->SetColCount(4);
  grid->SetRowCount(13);
  grid->SetDefaultColWidth(140);
  grid->SetColWidths(0, 24);
  const QStringList heads = {"", "Address", "Medium", "Consumption"};
  for (int c = 0; c < 4; ++c) grid->SetCellEx(c, 0, heads[c]);
  const QStringList media = {"Heat", "Water", "Gas"};
  for (int r = 1; r < 13; ++r) {
    grid->SetCellEx(1, r, QString::number(r + 4));
    grid->SetCellEx(2, r, media[r % 3]);
    grid->SetCellEx(3, r, QString::number(r * 12.5, 'f', 1));
  }
  grid->MouseActions().SetDisjunctRowSelect(true);
  grid->MouseActions().SetRowSelectPersistent(true);
  grid->Filter().GetColFilter(2)->SetCondition(QStringLiteral("!Heat"));
  grid->SetFilterActive(true);
  form.show();

  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  int shot = 0;
  auto save = [&] {
    if (!dir.isEmpty())
      QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/filtered_delete_%1.png").arg(++shot));
  };
  auto ctrl_click = [grid](const QString& address) {
    const int row = Shown_Row(*grid, address);
    if (row >= 0) QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, Cell_Point(*grid, 2, row));
  };
  const QList<std::function<void()>> steps = {
      [] {},
      [&] { ctrl_click("11"); },
      [&] { ctrl_click("15"); },
      [&] { grid->RemoveSelectedRows(); },
      [&] {
        grid->SetFilterActive(false);
        QStringList left;
        for (int r = grid->FixedRows(); r < grid->RowCount(); ++r) left << grid->GetCellEx(1, r);
        std::printf("rows left: %s\n", qPrintable(left.join(' ')));
        std::fflush(stdout);
      },
  };
  for (int i = 0; i < steps.size(); ++i) {
    QTimer::singleShot(600 + 700 * i, &form, steps[i]);
    QTimer::singleShot(950 + 700 * i, &form, save);
  }
  if (!dir.isEmpty()) QTimer::singleShot(1200 + 700 * steps.size(), &app, &QApplication::quit);
  return app.exec();
}
