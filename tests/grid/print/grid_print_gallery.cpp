// A CANopen object dictionary printed, to look at: `grid_print_gallery pdf
// FILE` prints it to a PDF file, `grid_print_gallery png FILE [page]` saves a
// preview page as a picture, and without arguments a window shows the preview
// of page 2 (under X). The first rows carry picture cells, held by the cell
// and read from a file. `grid_print_gallery graphics FILE` saves a grid of
// every kind of cell graphic as the screen shows it beside its print preview
// (a sheet at 96 pixels per inch, so both are drawn at the same size).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include "canopen_sample_grid.h"
#include "grid/core/cell_picture.h"
#include "grid/draw/cell_shape.h"
#include "grid/store/file_picture.h"
#include "grid/store/int_list.h"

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

QImage Solid(QColor c) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(c);
  return image;
}

// One cell graphic a row: its name in column 0, the graphic in column 1.
int Graphics_Side_By_Side(const QString& file) {
  static QList<QImage> images{Solid(Qt::red), Solid(Qt::darkGreen), Solid(Qt::blue), Solid(Qt::magenta)};
  static QStringList items{"one", "two", "three"}, across{"A", "B"};
  static QImage bitmap = Meter_Symbol().scaled(24, 16);
  static QImage meter = Meter_Symbol();
  TZadIrururOziz grid;
  grid.SetColCount(3);
  grid.SetRowCount(21);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  grid.SetDefaultColWidth(130);
  grid.SetGridImages(&images);
  grid.ControlLook().SetControlStyle(csClassic);
  const QStringList heads{"Kind", "Graphic", "Text"};
  for (int c = 0; c < 3; ++c) grid.SetCellEx(c, 0, heads[c]);
  int r = 1;
  auto row = [&](const QString& name, const QString& text = QString()) {
    grid.SetCellEx(0, r, name);
    grid.SetCellEx(1, r, text);
    grid.SetCellEx(2, r, QStringLiteral("row %1").arg(r));
    return r++;
  };
  grid.AddProgress(1, row("progress 50", "50"), 0x00C000, clWhite);
  grid.AddProgressPie(1, row("progress pie 60"), 0xC08000, 60);
  grid.AddCheckBox(1, row("check box, text", "on"), true, false);
  const int right = row("check box, right");
  grid.AddCheckBox(1, right, true, false);
  grid.SetAlignments(1, right, taRightJustify);
  grid.AddCheckBox(1, row("tri-state grayed"), cbGrayed);
  const int radio = row("radio group");
  grid.AddRadio(1, radio, 0, 1, &items);
  grid.SetRowHeights(radio, 54);
  grid.AddRadio(1, row("radio across"), 1, 0, &across);
  grid.AddRadioButton(1, row("radio button"), true);
  grid.AddImageIdx(1, row("image list 2"), 2, haLeft, vaTop);
  grid.AddDataImage(1, row("data image, added 3"), 3, haLeft, vaTop);
  const int named = row("data image \"1\"", "1");
  grid.AddDataImage(1, named, 2, haLeft, vaTop);
  const int multi = row("images across");
  grid.AddMultiImage(1, multi, 0, haLeft, vaTop);
  for (int i : {0, 1, 2}) grid.GetCellImages(1, multi)->Add(i);
  grid.AddBitmap(1, row("bitmap", "meter"), &bitmap, false, haLeft, vaTop);
  const int stretched = row("picture stretched");
  grid.SetRowHeights(stretched, 40);
  grid.CreatePicture(1, stretched, false, Stretch, 2, haLeft, vaTop)->SetGraphic(meter);
  const int own = row("picture own size");
  grid.SetRowHeights(own, 40);
  grid.CreatePicture(1, own, false, noStretch, 0, haLeft, vaTop)->SetGraphic(meter);
  grid.AddShape(1, row("shape"), csCircle, 0x00A0FF, clBlack, haLeft, vaTop);
  grid.AddRating(1, row("rating 3.5", "3.5"), 5, 0x00C0FF, 0xC0C0C0);
  grid.AddRangeIndicator(1, row("range -30", "-30"), 100, clRed, 0x00A000, true);
  grid.AddButton(1, row("button"), 60, 20, "Go", haLeft, vaTop);
  grid.AddRotated(1, row("rotated 90"), 90, "turned");
  grid.SetRowHeights(r - 1, 50);

  TPrintSettings& ps = grid.PrintSettings();
  ps.SetPrintGraphics(true);
  ps.SetBorders(pbSingle);
  ps.SetNoAutoSize(true);
  ps.SetNoAutoSizeRow(true);
  ps.SetFitToPage(fpNever);
  ps.SetCentered(false);
  ps.SetLeftSize(0);
  ps.SetFont(grid.font());

  int height = 0;
  for (int i = 0; i < grid.RowCount(); ++i) height += grid.RowHeights(i);
  grid.resize(3 * 130 + 8, height + 8);
  grid.show();
  QApplication::processEvents();
  const QImage screen = grid.grab().toImage();

  // An A4 sheet at 96 pixels per inch: one screen pixel a sheet pixel.
  QImage sheet(794, 1123, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  {
    QPainter p(&sheet);
    grid.SetPreviewPage(1);
    grid.PrintPreview(p, TRect{0, 0, 794, 1123});
  }
  QImage both(screen.width() + 20 + 794, std::max(screen.height(), 1123), QImage::Format_RGB32);
  both.fill(QColor(128, 128, 128));
  QPainter p(&both);
  p.drawImage(0, 0, screen);
  p.drawImage(screen.width() + 20, 0, sheet);
  p.end();
  return both.save(file) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TZadIrururOziz grid;
  Fill_Canopen_Sample(grid);
  QTemporaryDir dir;
  Add_Pictures(grid, dir.filePath(QStringLiteral("meter.png")));
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == "graphics" && argc > 2) return Graphics_Side_By_Side(QString::fromLocal8Bit(argv[2]));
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
