// Arbitrary bytes as a CSV stream; the first byte picks the delimiter (or
// detection), Java-style values and text in the OEM code page. The grid reads them without
// harm, and what it holds, written as CSV (in UTF-8, and in ANSI when the code page holds
// every cell) and read again, comes back.
#include <QBuffer>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "grid/core/zad_irurur_oziz.h"
#include "grid_files_fuzz.h"
#include "platform/ansi_codec.h"

namespace {

QStringList Cells(TZadIrururOziz& grid) {
  QStringList cells;
  for (int r = grid.SaveStartRow(); r <= grid.SaveEndRow(); ++r)
    for (int c = grid.SaveStartCol(); c <= grid.SaveEndCol(); ++c) cells.append(grid.GetGridCell(c, r));
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 20000) return 0;
  Ensure_Fuzz_Application("fuzz_grid_csv");
  static const QChar delimiters[] = {QChar(), u',', u';', u'\t'};
  TZadIrururOziz grid;
  grid.SetDelimiter(delimiters[data[0] % 4]);
  grid.SetJavaCSV(data[0] & 4);
  const bool oem = data[0] & 8;
  grid.SetOemConvert(oem);
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  try {
    grid.LoadFromCSVStream(in);
  } catch (const VAzaZeriVader&) {
    return 0;
  }
  if (data[0] & 4) return 0;  // Java-style values do not all come back
  // A file with a byte-order mark is read by its mark and may hold
  // characters the OEM code page lacks.
  if (oem && (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")))
    return 0;
  const QStringList cells = Cells(grid);
  // Leading blanks are dropped on reading and a lone line break comes back
  // as CR LF; a UTF-16 file can hold a lone surrogate, which no UTF-8 file
  // can. Such cells are left out of the comparison.
  for (const QString& cell : cells)
    if (!cell.isValidUtf16() || cell.startsWith(u' ') || cell.contains(u'\r') || cell.contains(u'\n') ||
        cell.contains(QChar(0x0B)) || cell.contains(QChar(0)))
      return 0;
  const QString path = Fuzz_Folder() + QStringLiteral("/grid_csv.csv");
  grid.SetDelimiter(u';');
  grid.SaveToCSV(path, true);
  TZadIrururOziz back;
  back.SetDelimiter(u';');
  back.SetOemConvert(oem);
  back.SetColCount(grid.ColCount());
  back.LoadFromCSV(path);
  if (Cells(back) != cells) std::abort();
  // Saved in the ANSI code page, cells that it holds come back as well,
  // also those whose bytes would pass for UTF-8.
  if (!oem && std::all_of(cells.begin(), cells.end(),
                          [](const QString& cell) { return ansi::Decode(ansi::Encode(cell)) == cell; })) {
    grid.SaveToCSV(path, false);
    TZadIrururOziz ansi_back;
    ansi_back.SetDelimiter(u';');
    ansi_back.SetColCount(grid.ColCount());
    ansi_back.LoadFromCSV(path);
    if (Cells(ansi_back) != cells) std::abort();
  }
  QFile::remove(path);
  return 0;
}
