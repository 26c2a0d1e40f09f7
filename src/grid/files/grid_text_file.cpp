// The grid's own text form: a header "C,R", "cw I,W" width lines and
// "I,J,text" cell lines (texts with line breaks packed onto one line), as a
// file with absolute coordinates or as UTF-16 lines in a stream with
// coordinates relative to the save range.
//
// The packing (CR -> #9, LF -> #8, NUL -> #1, undone on reading where the
// line holds a #8) gives some texts back changed: a TAB beside a line break
// comes back as a CR, a lone CR as a TAB, a #8 without a CR as a LF. Such a
// text is written on a line of its own kind, "ce I,J,text", whose text has
// its backslashes doubled and CR, LF and NUL written as backslash and "r",
// "n" and "0". Every other text is written as before, so files and streams
// written before read as they did.
//
// Reading replaces the grid's data cells: a cell the file leaves out (an
// empty one, which the writer skips) reads empty. The file is read and
// checked whole before the grid changes; a damaged one is refused with
// "File contains no data or corrupt file", the old cells kept. Damaged is:
// a last line without CR LF or an odd byte count of UTF-16 (Whole_Text_File),
// a cell line whose place is no two decimal numbers, lies outside the grid
// the header gives or does not come after the line before it (the writer
// goes row by row, column by column). A file is also marked whole: its
// header says "C,R,S" (S the first row saved) and its last line is the cell
// line of the last column and row saved, written even when empty. A marked
// file whose widths are not C lines, whose cells lie before row S, or whose
// last line is not that cell (cut just after a whole line, a header digit
// made larger) is refused. Readers before the mark read the header's R and
// stop at the second comma, and take the closing line as one more empty
// cell. Files without the mark, written before it, load as they did: their
// writer left empty cells out, so one with its last rows blank ends as a
// cut one would. A stream's lines are read
// whole the same way: a number in them that is not one refuses them, the
// stream set back to where the grid's lines start.
#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/cells_load_gate.h"
#include "grid/files/grid_file_support.h"
#include "grid/files/stored_row_texts.h"
#include "grid/store/text_helpers.h"

using namespace grid_files;

namespace {

// The text before the first comma, cut off with the comma; empty (and the
// text untouched) when there is none.
QString Cut_Field(QString& text) { return grid_text::CutAtSeparator(text, QStringLiteral(",")); }

// Cut_Field on a view: no string is made for the part cut off.
QStringView Cut_Field(QStringView& text) {
  const qsizetype pos = text.indexOf(u',');
  if (pos < 0) return QStringView();
  const QStringView head = text.first(pos);
  text = text.sliced(pos + 1);
  return head;
}

int Strict_Number(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok) throw VAzaZeriVader(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
  return value;
}

constexpr QStringView Escaped_Mark = u"ce ";

// The text of a cell line: packed where the packing keeps it on the line
// and gives it back, else escaped (the line then starts with Escaped_Mark).
bool Packs_Back(const QString& text, const QString& packed) {
  return !packed.contains(u'\r') && !packed.contains(u'\n') && grid_text::UnpackLineBreaks(packed, true) == text;
}

QString Escaped(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (const QChar ch : text) {
    switch (ch.unicode()) {
      case u'\\':
        out += QLatin1String("\\\\");
        break;
      case u'\r':
        out += QLatin1String("\\r");
        break;
      case u'\n':
        out += QLatin1String("\\n");
        break;
      case 0:
        out += QLatin1String("\\0");
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// An escaped text read back; with Multi off only its first line, as packed
// texts are read.
QString Unescaped(QStringView text, bool Multi) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch == u'\\' && i + 1 < text.size()) {
      const char16_t next = text[i + 1].unicode();
      const QChar decoded = next == u'\\'  ? QChar(u'\\')
                            : next == u'r' ? QChar(u'\r')
                            : next == u'n' ? QChar(u'\n')
                            : next == u'0' ? QChar(0)
                                           : QChar();
      if (next == u'0' || !decoded.isNull()) {
        out += decoded;
        ++i;
        continue;
      }
    }
    out += ch;
  }
  if (!Multi && out.contains(u'\r')) out.truncate(out.indexOf(u'\r'));
  return out;
}

void Write_Stream_Line(QIODevice& stream, const QString& line) {
  QByteArray bytes;
  bytes.reserve((line.size() + 2) * 2);
  for (QChar ch : line) {
    bytes.append(char(ch.unicode() & 0xFF));
    bytes.append(char(ch.unicode() >> 8));
  }
  bytes.append("\r\0\n\0", 4);
  if (stream.write(bytes) != bytes.size())
    throw VAzaZeriVader(QStringLiteral("Stream write error: %1").arg(stream.errorString()).toStdString());
}

// One UTF-16 line up to a CR (the unit after it dropped) or the end.
QString Read_Stream_Line(QIODevice& stream) {
  QString line;
  char unit[2];
  while (stream.read(unit, 2) == 2) {
    const char16_t u = char16_t(uchar(unit[0]) | (uchar(unit[1]) << 8));
    if (u == u'\r') {
      stream.read(unit, 2);
      break;
    }
    line.append(QChar(u));
  }
  return line;
}

// Whether a file of the grid's text format ends whole: the writer ends every
// line with CR LF, which a file cut short inside a line lacks, and writes
// UTF-16 in whole units, which a byte lost or added breaks. (The lines
// before are checked as they are read.)
bool Whole_Text_File(const QString& path) {
  QFile file(path);
  // The read proper reports a file it cannot open.
  if (!file.open(QIODevice::ReadOnly)) return true;
  const qint64 size = file.size();
  const bool utf16 = file.peek(2) == QByteArray("\xFF\xFE", 2);
  if (utf16 && size % 2) return false;
  // One line in all (the header) ends as it may.
  const qint64 tail = utf16 ? 4 : 2;
  if (size - (utf16 ? 2 : 0) < tail || !file.seek(size - tail)) return true;
  const QByteArray end = file.read(tail);
  return end == (utf16 ? QByteArray("\r\0\n\0", 4) : QByteArray("\r\n"));
}

// A cell line's column or row as the writer writes it: decimal digits, no
// more than fit; -1 for anything else.
long long Place_Number(QStringView field) {
  if (field.isEmpty() || field.size() > 9) return -1;
  long long value = 0;
  for (QChar ch : field) {
    if (ch < u'0' || ch > u'9') return -1;
    value = value * 10 + (ch.unicode() - u'0');
  }
  return value;
}

// A cell line read and checked, its text made; the grid takes it once the
// whole file is read.
struct Read_Cell {
  int col;
  int row;
  QString text;
};

// The cell lines of a file, in blocks: a million-row file is never moved
// to a larger array as it grows.
class Read_Cells {
 public:
  void Add(int col, int row, const QString& text) {
    if (blocks_.empty() || blocks_.back().size() == Block) {
      blocks_.emplace_back();
      blocks_.back().reserve(Block);
    }
    blocks_.back().push_back(Read_Cell{col, row, text});
  }
  // Hands each cell on in the file's order, each block freed once done.
  template <typename Take>
  void Take_All(Take take) {
    for (auto& block : blocks_) {
      for (Read_Cell& cell : block) take(cell);
      std::vector<Read_Cell>().swap(block);
    }
    blocks_.clear();
  }

 private:
  static constexpr size_t Block = 1 << 14;
  std::vector<std::vector<Read_Cell>> blocks_;
};

}  // namespace

void TZadIrururOziz::SaveToFile(const QString& FileName, bool Unicode) {
  const int hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
  const int first_col = SaveStartCol(), last_col = SaveEndCol() + hidden;
  // The lines are encoded one at a time and go to the file a block at a time.
  atomic_file::Writer file(FileName);
  Encoded_Lines out(Unicode ? Encoding::Utf16_Bom : Encoding::Ansi, file);
  // The third number marks the file whole: see the reader.
  out.Add(QStringLiteral("%1,%2,%3").arg(SaveColCount() + hidden).arg(SaveRowCount()).arg(SaveStartRow()));
  for (int c = first_col; c <= last_col; ++c)
    out.Add(QStringLiteral("cw %1,%2").arg(c).arg(c < ColCount() ? ColWidths(c) : GetAllColWidths(c)));
  Progress progress(*this);
  // The storage column of every save column and its "I," found once.
  std::vector<int> cols;
  std::vector<QString> col_fields;
  for (int c = first_col; c <= last_col; ++c) {
    cols.push_back(Save_Col(*this, c));
    col_fields.push_back(QString::number(c) + u',');
  }
  // Where DoSaveCell would hand out the stored texts as they are, a row's
  // texts are read from the store in place: no copy, no lookup per cell.
  Stored_Row_Texts stored(*this, cols);
  QString value, row_field, line;
  ExportNotification(esExportStart, SaveStartRow());
  for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
    ExportNotification(esExportNextRow, r);
    stored.Read(r);
    row_field = QString::number(r);
    row_field += u',';
    const bool last_row = r == SaveEndRow();
    for (size_t i = 0; i < cols.size(); ++i) {
      const QString& text = stored.Text(i, value);
      // The last cell closes the file even when empty: a file cut after a
      // whole line lacks it.
      if (text.isEmpty() && !(last_row && i + 1 == cols.size())) continue;
      // Emptied, not cleared: the line keeps its room for the next.
      line.resize(0);
      const QString packed = grid_text::PackLineBreaks(text);
      const bool packs_back = Packs_Back(text, packed);
      if (!packs_back) line += Escaped_Mark;
      line += col_fields[i];
      line += row_field;
      line += packs_back ? packed : Escaped(text);
      out.Add(line);
    }
    progress.Report(r - SaveStartRow(), SaveRowCount() - 1);
  }
  ExportNotification(esExportDone, -1);
  out.Commit();
}

void TZadIrururOziz::LoadFromFile(const QString& FileName) {
  // A save of this file killed before its rename left its temporary file.
  atomic_file::Remove_Left_Temporary(FileName);
  // The lines are read as views a block at a time: only the cells' own texts
  // are made as strings.
  Input_File file(FileName);
  Line_Reader reader(file.Device());
  QStringView line;
  const bool has_header = reader.Next(line);
  const auto corrupt = [&] {
    return VAzaZeriVader(QStringLiteral("File contains no data or corrupt file %1").arg(FileName).toStdString());
  };
  const int fixed_cols = FSaveFixedCells || FSaveFixedCols ? 0 : FixedCols();
  const int fixed_rows = FSaveFixedCells || FSaveFixedRows ? 0 : FixedRows();
  const long long hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
  // The grid the file gives: its shown columns, and the columns and rows
  // its cell lines may name.
  long long shown_cols = ColCount(), col_end = ColCount() + hidden, row_end = RowCount();
  const bool sized = has_header && !line.isEmpty();
  // A marked file's header "C,R,S": what its widths and its closing cell
  // line must agree with.
  struct Whole_Mark {
    long long cols, rows, first_row;
  };
  std::optional<Whole_Mark> mark;
  if (sized) {
    QString header = line.toString();
    const QString first = Cut_Field(header);
    long long cols = Lenient_Number(first.isNull() ? QString() : first);
    long long rows = Lenient_Number(first.isNull() ? QString() : header);
    if (QString rest = header; !first.isNull() && rest.contains(u',')) {
      // Written with the mark: its numbers as the writer writes them.
      cols = Place_Number(first);
      rows = Place_Number(Cut_Field(rest));
      mark = Whole_Mark{cols, rows, Place_Number(rest)};
      if (mark->first_row < 0) throw corrupt();
    }
    if (first.isNull() || cols <= 0 || rows <= 0 || fixed_cols + cols > Max_Columns || fixed_rows + rows > Max_Rows)
      throw corrupt();
    // The file counts the hidden columns it holds, and the footer rows when
    // the save range takes them: they are no shown columns and no data rows.
    shown_cols = std::max(fixed_cols + cols - hidden, 1LL);
    col_end = shown_cols + hidden;
    row_end = fixed_rows + rows;
  } else if (ColCount() == 0 || RowCount() == 0) {
    throw corrupt();
  }
  if (!Whole_Text_File(FileName)) throw corrupt();

  // The whole file is read and checked before anything of the grid changes:
  // a damaged one leaves the old cells as they were.
  const bool multi = FPaintLook.Multilinecells;
  Repeated_Texts repeated;
  Read_Cells cells;
  std::vector<std::pair<int, int>> widths;
  long long last_col = -1, last_row = -1;
  long long width_lines = 0, last_width_index = -1;
  bool last_line_is_cell = false;
  while (reader.Next(line)) {
    if (line.startsWith(u"cw")) {
      QString rest = line.toString().mid(3);
      const long long index = Lenient_Number(Cut_Field(rest));
      const long long width = Lenient_Number(rest);
      ++width_lines;
      last_width_index = index;
      last_line_is_cell = false;
      if (index >= 0 && index < shown_cols && width >= 0 && width <= 1'000'000)
        widths.emplace_back(int(index), int(width));
      continue;
    }
    const bool escaped = line.startsWith(Escaped_Mark);
    if (escaped) line = line.sliced(Escaped_Mark.size());
    // Cut_Field leaves a line without a comma whole: such a line is no cell.
    if (!line.contains(u',')) throw corrupt();
    const long long col = Place_Number(Cut_Field(line));
    if (!line.contains(u',')) throw corrupt();
    const long long row = Place_Number(Cut_Field(line));
    if (col < 0 || col >= col_end || row < 0 || row >= row_end) throw corrupt();
    if (row < last_row || (row == last_row && col <= last_col)) throw corrupt();
    if (mark && row < mark->first_row) throw corrupt();
    last_col = col;
    last_row = row;
    last_line_is_cell = true;
    cells.Add(int(col), int(row),
              escaped ? Unescaped(line, multi)
                      : repeated.Share(int(col), grid_text::UnpackLineBreaks(line.toString(), multi)));
  }

  // A marked file ends with the cell of its last column and row.
  if (mark && (width_lines != mark->cols || !last_line_is_cell || last_col != last_width_index ||
               last_row != mark->first_row + mark->rows - 1))
    throw corrupt();

  Cells_Load_Gate gate(*this, Cells_Load::Text_File);
  Footer_Snapshot footer;
  if (sized) {
    footer = Take_Footer_Snapshot(*this);
    SetColCount(int(shown_cols));
    Set_Data_Row_End(int(row_end - Footer_Rows_Written(*this)));
  }
  for (const auto& [index, width] : widths)
    if (index < ColCount()) SetColWidths(index, width);
  Progress progress(*this);
  cells.Take_All([&](Read_Cell& cell) {
    if (cell.col >= ColCount() + (SaveHiddenCells() ? NumHiddenColumns() : 0) || cell.row >= RowCount()) return;
    // An empty text writes nothing: the cell reads empty as every cell the
    // file leaves out.
    if (!cell.text.isEmpty()) DoLoadCell(Load_Col(*this, cell.col), cell.row, cell.text);
    progress.Report(cell.row, RowCount() - 1);
  });
  if (!footer.rows.empty() && Footer_Rows_Written(*this) > 0) Settle_Footer_Rows(*this, footer);
  gate.Done();
}

void TZadIrururOziz::SaveToStream(QIODevice& Stream) {
  Write_Stream_Line(Stream, QStringLiteral("%1,%2").arg(SaveColCount()).arg(SaveRowCount()));
  for (int c = 0; c < ColCount(); ++c) Write_Stream_Line(Stream, QStringLiteral("cw %1,%2").arg(c).arg(ColWidths(c)));
  const int sc = SaveStartCol(), sr = SaveStartRow();
  ExportNotification(esExportStart, sr);
  for (int r = sr; r <= SaveEndRow(); ++r) {
    ExportNotification(esExportNextRow, r);
    for (int c = sc; c <= SaveEndCol(); ++c) {
      QString value;
      DoSaveCell(RealColIndex(c), r, value);
      if (value.isEmpty()) continue;
      const QString packed = grid_text::PackLineBreaks(value);
      const QString place = QString::number(c - sc) + u',' + QString::number(r - sr) + u',';
      if (Packs_Back(value, packed))
        Write_Stream_Line(Stream, place + packed);
      else
        Write_Stream_Line(Stream, Escaped_Mark.toString() + place + Escaped(value));
    }
  }
  ExportNotification(esExportDone, -1);
}

void TZadIrururOziz::LoadFromStream(QIODevice& Stream) {
  // The grid's lines are read whole before anything of the grid changes: a
  // malformed number refuses them with the stream back where it stood and
  // the old cells kept.
  const qint64 start = Stream.pos();
  const auto refuse = [&] { Stream.seek(start); };
  bool sized = false;
  long long new_cols = 0, new_rows = 0;
  if (!Stream.atEnd()) {
    QString header = Read_Stream_Line(Stream);
    if (!header.isEmpty()) {
      int cols = 0, rows = 0;
      try {
        const QString first = Cut_Field(header);
        cols = Strict_Number(first);
        rows = Strict_Number(header);
      } catch (...) {
        refuse();
        throw;
      }
      new_cols = (long long)cols + SaveStartCol();
      new_rows = (long long)rows + SaveStartRow();
      // No grid has no data column or row: such a size would take the
      // fixed ones away, as the file reader also refuses it.
      if (cols <= 0 || rows <= 0 || new_cols > Max_Columns || new_rows > Max_Rows) {
        refuse();
        throw VAzaZeriVader(QStringLiteral("Invalid grid size %1,%2 in stream").arg(cols).arg(rows).toStdString());
      }
      sized = true;
    }
  }
  const bool multi = FPaintLook.Multilinecells;
  const long long sc = SaveStartCol(), sr = SaveStartRow();
  Repeated_Texts repeated;
  Read_Cells cells;
  std::vector<std::pair<int, int>> widths;
  // A place no grid has is skipped as one outside the grid.
  const auto inside = [](long long col, long long row) {
    return col >= 0 && col < Max_Columns && row >= 0 && row < Max_Rows;
  };
  try {
    while (!Stream.atEnd()) {
      const qint64 mark = Stream.pos();
      QString line = Read_Stream_Line(Stream);
      if (line.startsWith(Escaped_Mark)) {
        QString rest = line.mid(Escaped_Mark.size());
        const long long col = (long long)Strict_Number(Cut_Field(rest)) + sc;
        const long long row = (long long)Strict_Number(Cut_Field(rest)) + sr;
        if (inside(col, row)) cells.Add(int(col), int(row), Unescaped(rest, multi));
        continue;
      }
      if (line.startsWith(QLatin1String("cw"))) {
        QString rest = line.mid(3);
        const int index = Strict_Number(Cut_Field(rest));
        const int width = Strict_Number(rest);
        if (index >= 0 && width >= 0) widths.emplace_back(index, width);
        continue;
      }
      const QString col_field = Cut_Field(line);
      if (col_field.isEmpty()) {
        Stream.seek(mark);
        break;
      }
      const QString row_field = Cut_Field(line);
      if (row_field.isEmpty()) {
        Stream.seek(mark);
        break;
      }
      const long long col = (long long)Strict_Number(col_field) + sc;
      const long long row = (long long)Strict_Number(row_field) + sr;
      if (inside(col, row))
        cells.Add(int(col), int(row), repeated.Share(int(col), grid_text::UnpackLineBreaks(line, multi)));
    }
  } catch (...) {
    refuse();
    throw;
  }

  Cells_Load_Gate gate(*this, Cells_Load::Text_Stream);
  Footer_Snapshot footer;
  if (sized) {
    footer = Take_Footer_Snapshot(*this);
    SetColCount(int(new_cols));
    Set_Data_Row_End(int(new_rows - Footer_Rows_Written(*this)));
  }
  // Widths of columns this grid does not have are skipped.
  for (const auto& [index, width] : widths)
    if (index < ColCount()) SetColWidths(index, width);
  // The stream's columns are the shown ones, each written from its real
  // column.
  cells.Take_All([&](Read_Cell& cell) {
    if (cell.col < ColCount() && cell.row < RowCount()) DoLoadCell(RealColIndex(cell.col), cell.row, cell.text);
  });
  if (!footer.rows.empty() && Footer_Rows_Written(*this) > 0) Settle_Footer_Rows(*this, footer);
  gate.Done();
}
