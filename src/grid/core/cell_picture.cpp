#include "grid/core/cell_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "platform/whole_file.h"

void TPicture::Draw(QPainter& Painter, const QRect& R) const {
  if (FImage.isNull() || R.isEmpty()) return;
  Painter.drawImage(R, FImage);
}

bool TPicture::LoadFromFile(const QString& FileName) {
  // Only a regular file is opened, and without waiting: a FIFO of the name
  // would wait for a writer for good.
  QFile file(FileName);
  QImage image;
  try {
    // A resource (":/name") is no file of the system and cannot be a FIFO.
    if (!FileName.startsWith(QLatin1Char(':')) || !file.open(QIODevice::ReadOnly)) whole_file::Open(FileName, file);
  } catch (const File_Read_Error&) {
    FImage = QImage();
    return false;
  }
  QImageReader reader(&file, QFileInfo(FileName).suffix().toLower().toLatin1());
  if (!reader.read(&image)) {
    FImage = QImage();
    return false;
  }
  FImage = image;
  return true;
}
