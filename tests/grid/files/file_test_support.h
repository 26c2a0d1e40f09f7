#pragma once
// Reading and writing the test files of the grid file tests.
#include <QFile>
#include <QString>

#include "grid/core/zad_irurur_oziz.h"

inline QByteArray File_Bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline void Put_File(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// A grid of cols x rows cells without fixed rows or columns.
inline void Plain(TZadIrururOziz& grid, int cols, int rows) {
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.SetColCount(cols);
  grid.SetRowCount(rows);
}
