// A CANopen object dictionary printed, to look at: `grid_print_gallery pdf
// FILE` prints it to a PDF file, `grid_print_gallery png FILE [page]` saves a
// preview page as a picture, and without arguments a window shows the preview
// of page 2 (under X). The first rows carry picture cells, held by the cell
// and read from a file.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include "canopen_sample_grid.h"
#include "grid/core/cell_picture.h"
#include "grid/store/file_picture.h"

namespace {

// Draws one preview page of the grid, a white sheet on grey.
class Preview_Sheet : public QWidget {
 public:
  Preview_Sheet(TZadIrururOziz& grid, int page) : grid_(grid), page_(page) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    const QRect sheet(20, 20, width() - 40, height() - 40);
    p.fillRect(sheet, Qt::white);
    grid_.SetPreviewPage(page_);
    grid_.PrintPreview(p, TRect::From_QRect(sheet));
  }

 private:
  TZadIrururOziz& grid_;
  int page_;
};

// A meter's dial: a white face with a red needle on blue.
QImage Meter_Symbol() {
  QImage image(48, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(30, 70, 160));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(0, 0, 48, 32), 6, 6);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(12, 4, 24, 24));
  p.setPen(QPen(Qt::red, 3));
  p.drawLine(QPointF(24, 16), QPointF(32, 9));
  return image;
}

// Pictures stretched into the default column of the first rows: with their
// aspect, filling the room, and read from a file.
void Add_Pictures(TZadIrururOziz& grid, const QString& file) {
  const QImage meter = Meter_Symbol();
  meter.save(file);
  grid.PrintSettings().SetPrintGraphics(true);
  for (int r = 1; r <= 3; ++r) grid.SetRowHeights(r, 44);
  grid.CreatePicture(5, 1, false, StretchWithAspectRatio, 4, haRight, vaTop)->SetGraphic(meter);
  grid.CreatePicture(5, 2, false, Stretch, 4, haRight, vaTop)->SetGraphic(meter);
  grid.CreateFilePicture(5, 3, false, StretchWithAspectRatio, 4, haRight, vaTop)->SetFilename(file);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TZadIrururOziz grid;
  Fill_Canopen_Sample(grid);
  QTemporaryDir dir;
  Add_Pictures(grid, dir.filePath(QStringLiteral("meter.png")));
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == "pdf" && argc > 2) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[2]));
    printer.setPageSize(QPageSize(QPageSize::A4));
    grid.Print(printer);
    return 0;
  }
  if (mode == "png" && argc > 2) {
    // An A4 sheet at 96 pixels per inch.
    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    grid.SetPreviewPage(argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1);
    grid.PrintPreview(p, TRect{0, 0, 794, 1123});
    p.end();
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  }
  Preview_Sheet sheet(grid, 2);
  sheet.setWindowTitle(QStringLiteral("Print preview, page 2"));
  sheet.resize(834, 1000);
  sheet.move(20, 10);
  sheet.show();
  return app.exec();
}
