#include "grid/store/file_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <stdexcept>

#include "platform/whole_file.h"

namespace {
QImage Load(const QString& name) {
  // Only a regular file is opened, and without waiting: a FIFO of the name
  // would wait for a writer for good.
  QFile file(name);
  try {
    // A resource (":/name") is no file of the system and cannot be a FIFO.
    if (!name.startsWith(QLatin1Char(':')) || !file.open(QIODevice::ReadOnly)) whole_file::Open(name, file);
  } catch (const File_Read_Error& e) {
    throw std::runtime_error(("Cannot load picture \"" + name + "\": " + e.Reason()).toStdString());
  }
  QImageReader reader(&file, QFileInfo(name).suffix().toLower().toLatin1());
  QImage image;
  if (!reader.read(&image)) throw std::runtime_error(("Cannot load picture \"" + name + "\"").toStdString());
  return image;
}
}  // namespace

void TFilePicture::SetFilename(const QString& name) {
  FFilename = name;
  const QImage image = Load(name);
  FWidth = image.width();
  FHeight = image.height();
}

void TFilePicture::Assign(const TFilePicture& Source) {
  FFilename = Source.FFilename;
  FWidth = Source.FWidth;
  FHeight = Source.FHeight;
}

void TFilePicture::DrawPicture(QPainter& Canvas, const TRect& r) const {
  if (FFilename.isEmpty()) return;
  Canvas.drawImage(r.To_QRect(), Load(FFilename));
}
