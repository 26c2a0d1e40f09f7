// A price list scrolled to its last rows, whose notes then grow to three
// lines and shrink back to one: the thumb must stand where the view is,
// and after the shrink no blank stretch lie under the last row. `grown_rows_gallery DIR` saves the screen after each
// step as DIR/grown_rows_<n>.png, prints the top row against the bar and
// quits; without DIR it stays open.
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>

#include "grid/core/zad_irurur_oziz.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget form;
  form.setWindowTitle(QStringLiteral("Price list"));
  form.resize(420, 300);
  form.move(40, 40);
  auto* grid = new TZadIrururOziz(&form);
  grid->setGeometry(10, 10, 400, 280);
  grid->SetColCount(3);
  grid->SetRowCount(31);
  grid->SetColWidths(0, 30);
  grid->SetColWidths(1, 120);
  grid->SetColWidths(2, 220);
  grid->SetCellEx(1, 0, QStringLiteral("Article"));
  grid->SetCellEx(2, 0, QStringLiteral("Note"));
  for (int r = 1; r < 31; ++r) {
    grid->SetCellEx(0, r, QString::number(r));
    grid->SetCellEx(1, r, QStringLiteral("Article %1").arg(r));
    grid->SetCellEx(2, r, QStringLiteral("in stock"));
  }
  form.show();

  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  int shot = 0;
  auto report = [&](const char* when) {
    std::printf("%s: top row %d, bar %d of [%d, %d]\n", when, grid->TopRow(), grid->verticalScrollBar()->value(),
                grid->verticalScrollBar()->minimum(), grid->verticalScrollBar()->maximum());
    std::fflush(stdout);
    if (!dir.isEmpty())
      QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/grown_rows_%1.png").arg(++shot));
  };
  QTimer::singleShot(500, &form, [&] {
    grid->SetTopRow(grid->RowCount() - 1);
    report("scrolled to the end");
  });
  QTimer::singleShot(1100, &form, [&] {
    for (int r = 26; r < 31; ++r) {
      grid->SetCellEx(2, r, QStringLiteral("in stock\nreordered\nnext delivery Monday"));
      grid->SetRowHeights(r, 52);
    }
  });
  QTimer::singleShot(1700, &form, [&] {
    report("the last rows grown");
    for (int r = 26; r < 31; ++r) {
      grid->SetCellEx(2, r, QStringLiteral("in stock"));
      grid->SetRowHeights(r, 14);
    }
  });
  QTimer::singleShot(2300, &form, [&] {
    report("the last rows shrunk");
    if (!dir.isEmpty()) app.quit();
  });
  return app.exec();
}
