// Fixed-width text files (fields cut at given widths or start positions)
// and the column-aligned text export of TZadIrururOziz.
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <exception>
#include <optional>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/cells_load_gate.h"
#include "grid/files/grid_file_support.h"
#include "grid/files/wait_cursor.h"
#include "grid/store/text_helpers.h"

using namespace grid_files;

namespace {

// The longest line, in characters, among a column's export texts (split at
// line breaks with Multilinecells).
int Longest_Export_Line(TZadIrururOziz& g, int real_col, bool multi) {
  int longest = 0;
  for (int r = 0; r < g.RowCount(); ++r) {
    QString rest;
    g.DoSaveCell(real_col, r, rest);
    do {
      QString line;
      grid_text::ExtractFirstLine(rest, multi, line);
      longest = std::max(longest, int(line.size()));
    } while (!rest.isEmpty());
  }
  return longest;
}

QString First_Line(const QString& text) {
  const qsizetype end = text.indexOf(QLatin1String("\r\n"));
  return end < 0 ? text : text.left(end);
}

// A centred text grows by a blank on each side until it reaches the width,
// so an odd shortfall leaves it one character wider than its column (and the
// line then adds no separating blank after it).
QString Aligned(QString text, int width, TAlignment alignment) {
  if (text.size() >= width) return text;
  const qsizetype pad = width - text.size();
  if (alignment == taRightJustify) return QString(pad, u' ') + text;
  if (alignment == taCenter) {
    const QString side((pad + 1) / 2, u' ');
    return side + text + side;
  }
  return text;
}

}  // namespace

void TZadIrururOziz::SaveToFixed(const QString& FileName, TIntList& Positions) {
  const int hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
  const int sc = SaveStartCol(), ec = SaveEndCol() + hidden;
  const bool multi = FPaintLook.Multilinecells;
  for (int c = sc; c <= ec; ++c)
    if (Positions.Count() <= c - sc) Positions.Add(Longest_Export_Line(*this, Save_Col(*this, c), multi) + 1);
  QStringList lines;
  ExportNotification(esExportStart, SaveStartRow());
  for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
    ExportNotification(esExportNextRow, r);
    QString line;
    for (int c = sc; c <= ec; ++c) {
      QString text;
      DoSaveCell(Save_Col(*this, c), r, text);
      // Line breaks would split the record; they go out as blanks.
      text.replace(QLatin1String("\r\n"), QLatin1String(" "));
      text.replace(u'\r', u' ');
      text.replace(u'\n', u' ');
      const int w = std::max(0, Positions.GetInteger(c - sc));
      line += text.size() > w ? text.left(w) : text.leftJustified(w, u' ');
    }
    lines.append(line);
  }
  ExportNotification(esExportDone, -1);
  Write_Created_File(FileName, Encode_Lines(lines, Encoding::Ansi));
}

void TZadIrururOziz::LoadFromFixed(const QString& FileName, TIntList& Positions, bool DoTrim, int MaxRows) {
  if (Positions.Count() < 2)
    throw VAzaZeriVader("Fixed-width reading needs at least two positions (n + 1 for n fields)");
  std::vector<int> pos;
  for (int k = 0; k < Positions.Count(); ++k) pos.push_back(Positions.GetInteger(k));
  std::sort(pos.begin(), pos.end());
  if (pos.front() < 1) throw VAzaZeriVader("Fixed-width positions start at 1");
  const long long fields = (long long)pos.size() - 1;
  if (SaveStartCol() + fields > Max_Columns) throw VAzaZeriVader("Too many fixed-width fields");
  atomic_file::Remove_Left_Temporary(FileName);
  const QStringList lines = Split_Lines(Read_Bytes(FileName));
  // The caller's list is left sorted.
  Positions.Clear();
  for (int p : pos) Positions.Add(p);
  // Refused before the gate: a refused file leaves the grid as it was.
  if ((long long)SaveStartRow() + lines.size() > Max_Rows) throw VAzaZeriVader("File has too many lines");
  Cells_Load_Gate gate(*this, Cells_Load::Fixed_Text);
  const Footer_Snapshot footer = Take_Footer_Snapshot(*this);
  // The fields of the hidden columns the writer took are no shown columns.
  const int hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
  SetColCount(std::max<int>(FixedCols() + int(fields), SaveStartCol() + int(fields)) - hidden);
  // The footer rows' lines end a file written with the fixed rows.
  int footer_lines = Footer_Rows_Written(*this);
  if (lines.size() <= footer_lines) footer_lines = 0;
  const auto fields_of = [&](const QString& line) {
    std::vector<QString> fields;
    for (qsizetype k = 1; k < qsizetype(pos.size()); ++k) {
      QString field = line.mid(pos[k - 1] - 1, pos[k] - pos[k - 1]);
      fields.push_back(DoTrim ? field.trimmed() : field);
    }
    return fields;
  };
  if (footer_lines > 0) {
    std::vector<std::vector<QString>> records;
    for (qsizetype i = lines.size() - footer_lines; i < lines.size(); ++i) records.push_back(fields_of(lines[i]));
    if (!Footer_Records_Match(*this, SaveStartCol(), records)) footer_lines = 0;
  }
  const int data_lines = int(lines.size()) - footer_lines;
  int row = SaveStartRow();
  const int count = MaxRows < 0 ? data_lines : std::min<int>(data_lines, std::max(1, MaxRows));
  const auto store_line = [&](const QString& line, int r) {
    std::vector<QString> fields = fields_of(line);
    for (size_t k = 0; k < fields.size(); ++k)
      DoLoadCell(Load_Col(*this, SaveStartCol() + int(k)), r, std::move(fields[k]));
  };
  // A replacing load as the others: the data rows are the file's lines.
  Set_Data_Row_End(std::max(row + count, FixedRows() + 1));
  for (int i = 0; i < count; ++i, ++row) store_line(lines[i], row);
  for (int i = 0; i < footer_lines && Data_Row_End() + i < RowCount(); ++i)
    store_line(lines[data_lines + i], Data_Row_End() + i);
  if (footer_lines > 0) Settle_Footer_Rows(*this, footer);
  gate.Done();
}

// The column-aligned export: every column as wide as its longest export
// line plus one blank, texts aligned as their cells, further lines of
// multi-line cells on continuation lines below the row's main line.
static void Write_Ascii(TZadIrururOziz& g, const QString& FileName, bool Append, bool Unicode) {
  const Wait_Cursor waiting;
  // An append holds the file from its read to its rename: another append
  // meanwhile would write the old lines with its own rows and lose ours.
  std::optional<atomic_file::Update_Lock> held;
  if (Append) held.emplace(FileName);
  QStringList lines;
  if (Append && QFile::exists(FileName)) lines = Split_Lines(Read_Bytes(FileName));
  // The old lines are not the grid's to change: when one holds a character
  // the ANSI code page has no byte for, the file is written in Unicode.
  Encoding encoding = Unicode ? Encoding::Utf16_Bom : Encoding::Ansi;
  for (const QString& line : lines)
    if (!Encodes_Exactly(line, encoding)) {
      encoding = Encoding::Utf16_Bom;
      break;
    }
  const int hidden = g.SaveHiddenCells() ? g.NumHiddenColumns() : 0;
  const int c0 = g.SaveFixedCells() || g.SaveFixedCols() ? 0 : g.FixedCols();
  const int r0 = g.SaveFixedCells() || g.SaveFixedRows() ? 0 : g.FixedRows();
  const bool multi = g.PaintLook().Multilinecells;
  struct Column {
    int real, width, start;
  };
  std::vector<Column> columns;
  int start = 0;
  for (int c = c0; c < g.ColCount() + hidden; ++c) {
    const int real = Save_Col(g, c);
    const int width = Longest_Export_Line(g, real, multi);
    columns.push_back({real, width, start});
    start += width + 1;
  }
  g.ExportNotification(esExportStart, r0);
  for (int r = r0; r < g.RowCount(); ++r) {
    g.ExportNotification(esExportNextRow, r);
    QString main;
    QStringList more;
    for (const Column& col : columns) {
      QString text;
      g.DoSaveCell(col.real, r, text);
      TAlignment ha = taLeftJustify;
      TVAlignment va = vtaTop;
      g.CellAlignment(col.real, r, ha, va);
      if (multi && text.contains(QLatin1String("\r\n"))) {
        const QStringList parts = text.split(QStringLiteral("\r\n"));
        text = parts[0];
        for (qsizetype k = 1; k < parts.size(); ++k) {
          if (more.size() < k) more.append(QString());
          QString& cont = more[k - 1];
          if (cont.size() < col.start) cont = cont.leftJustified(col.start, u' ');
          cont += Aligned(parts[k], col.width, ha);
        }
      } else {
        text = First_Line(text);
      }
      const QString aligned = Aligned(text, col.width, ha);
      main += aligned;
      if (col.width >= aligned.size()) main += QString(col.width - aligned.size() + 1, u' ');
    }
    lines.append(main);
    lines.append(more);
  }
  g.ExportNotification(esExportDone, -1);
  Write_File(FileName, Encode_Lines(lines, encoding));
}

void TZadIrururOziz::SaveToASCII(const QString& FileName, bool Unicode) {
  Write_Ascii(*this, FileName, false, Unicode);
}

void TZadIrururOziz::AppendToASCII(const QString& FileName, bool Unicode) {
  Write_Ascii(*this, FileName, true, Unicode);
}
