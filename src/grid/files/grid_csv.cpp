// CSV files of TZadIrururOziz: the save range written as delimited lines
// (quoted where a value needs it, line breaks kept on the line as 0x0B or,
// for Java-style files, "~"), and read back replacing rows from the first
// data row or added after the last one.
//
// A Java-style file reads every "~" as a line break and a value that is
// only "^" as an empty cell, so a text holding "~" or made of "^" alone has
// no form in it: writing such a cell fails with the cell named, before the
// file changes. Every line break reads back as CR LF, so a cell holding a
// lone CR or LF is refused the same way.
#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <vector>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/cells_load_gate.h"
#include "grid/files/grid_file_support.h"
#include "grid/files/stored_row_texts.h"
#include "grid/store/text_helpers.h"

using namespace grid_files;

namespace {

constexpr QChar Quote = u'"';
constexpr QChar Line_Mark = QChar(0x0B);

// A value's form in the file: the caller's value coded so that it stays one
// field on one line.
QString Csv_Value(QString v, QChar d, bool always_quotes, bool quote_empty, bool java) {
  v = grid_text::QuoteDoubling(v);
  bool quoted = false;
  if (always_quotes || (!v.contains(d) && v.contains(Quote))) {
    v = Quote + v + Quote;
    quoted = true;
  }
  if (v.isEmpty()) {
    if (java)
      v = QStringLiteral("^");
    else if (quote_empty)
      v = QStringLiteral("\"\"");
  }
  const bool multi_line = v.contains(u'\r') || v.contains(u'\n');
  if (v.contains(d) || multi_line) {
    if (java) {
      v = grid_text::LineBreaksToTilde(v);
      // A delimiter inside a Java-style value would split it on reading.
      if (!quoted && v.contains(d)) v = Quote + v + Quote;
    } else if (quoted) {
      // Inside quotes the line breaks take 0x0B too, so the record stays on
      // one line for the line-based reader.
      v.replace(QLatin1String("\r\n"), QString(Line_Mark));
    } else {
      v = grid_text::QuoteMultiLineText(v);
    }
  }
  // A lone CR or LF would still break the line.
  v.replace(u'\r', Line_Mark);
  v.replace(u'\n', Line_Mark);
  return v;
}

// Whether the value needs Csv_Value's coding: it holds the delimiter, a
// double quote or a line break. Most values hold none and are written as
// they stand.
bool Needs_Coding(const QString& v, QChar d) {
  for (const QChar ch : v)
    if (ch == d || ch == Quote || ch == u'\r' || ch == u'\n') return true;
  return false;
}

// The line with its first value (up to the first delimiter; the line does
// not start with a quote) quoted as Csv_Value quotes every value.
QString Quoted_First_Value(const QString& line, QChar d, bool java) {
  const qsizetype end = line.indexOf(d);
  const qsizetype n = end < 0 ? line.size() : end;
  return Csv_Value(line.left(n), d, true, false, java) + line.mid(n);
}

// Writes the value as Csv_Value codes it outside Java-style files at `out`,
// which has room for 2 * size + 2 characters, in one pass and without a copy
// of the value: quoted, its quotes doubled and each CR LF as 0x0B, when it
// holds the delimiter, a quote or a line break, or when every value is
// quoted; an empty value as "" when empty cells are quoted. The delimiter is
// not a quote. Returns the end of what it wrote, or null for a value holding
// a lone CR or LF (see Has_Lone_Line_Break): the same pass finds it, so a
// save looks through each value once.
QChar* Write_Csv_Value(QChar* out, const QString& v, QChar d, bool always_quotes, bool quote_empty) {
  const QChar* in = v.constData();
  const qsizetype n = v.size();
  qsizetype i = 0;
  // Most values hold nothing to code: copied while they are looked through.
  if (!always_quotes) {
    for (; i < n; ++i) {
      const QChar ch = in[i];
      if (ch == d || ch == Quote || ch == u'\r' || ch == u'\n') break;
      out[i] = ch;
    }
    if (i == n) {
      if (n > 0 || !quote_empty) return out + n;
      *out++ = Quote;
      *out++ = Quote;
      return out;
    }
  }
  *out++ = Quote;
  for (i = 0; i < n; ++i) {
    const QChar ch = in[i];
    if (ch == Quote) {
      *out++ = Quote;
      *out++ = Quote;
    } else if (ch == u'\r' || ch == u'\n') {
      if (ch == u'\n' || i + 1 == n || in[i + 1] != u'\n') return nullptr;
      *out++ = Line_Mark;
      ++i;
    } else {
      *out++ = ch;
    }
  }
  *out++ = Quote;
  return out;
}

// Whether the text holds a CR without its LF or an LF without its CR: the
// reader gives every line break back as CR LF, so such a text would come
// back changed.
bool Has_Lone_Line_Break(const QString& v) {
  if (!v.contains(u'\n') && !v.contains(u'\r')) return false;
  for (qsizetype i = 0; i < v.size(); ++i) {
    if (v[i] == u'\r') {
      if (i + 1 >= v.size() || v[i + 1] != u'\n') return true;
      ++i;
    } else if (v[i] == u'\n') {
      return true;
    }
  }
  return false;
}

QString Decode_Field(const QString& field, bool java) {
  return java ? grid_text::TildeToLineBreaks(field) : grid_text::RestoreMultiLineText(field);
}

// Blanks before a field go, though never its last character.
void Drop_Leading_Blanks(QStringView& line) {
  qsizetype n = 0;
  while (line.size() - n >= 2 && line[n] == u' ') ++n;
  line = line.sliced(n);
}

// The 1-based position of the last of the first odd run of `ch` that some
// other character follows; else the text's size when it ends in `ch`; else 0.
qsizetype Find_Unpaired(QChar ch, QStringView text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    if (text[i] != ch) {
      ++i;
      continue;
    }
    qsizetype run_end = i;
    while (run_end < n && text[run_end] == ch) ++run_end;
    if ((run_end - i) % 2 == 1 && run_end < n) return run_end;
    i = run_end;
  }
  return n > 0 && text[n - 1] == ch ? n : 0;
}

// The text with each pair of `ch` made one.
QString Un_Double(QChar ch, QStringView text) {
  if (!text.contains(ch)) return text.toString();
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == ch && i + 1 < text.size() && text[i + 1] == ch) ++i;
  }
  return result;
}

// Hands each field of the line to store, its quotes taken off; d null: no
// candidate occurred, the line is one field. Without Texts every field is
// handed on empty: the fields are only counted, and a long line is not
// copied for that.
template <bool Texts = true, typename Store>
void Split_Fields(QStringView line, QChar d, Store&& store) {
  qsizetype p = d.isNull() ? -1 : line.indexOf(d);
  while (p >= 0) {
    Drop_Leading_Blanks(line);
    QString field;
    if (line.startsWith(Quote)) {
      line = line.sliced(1);
      if (const qsizetype q = Find_Unpaired(Quote, line); q > 0) {
        if constexpr (Texts) field = Un_Double(Quote, line.first(q - 1));
        line = line.sliced(q);
      }
      p = line.indexOf(d);
      if (p < 0) {
        // The closing quote ended the line: the field was its last.
        store(field);
        return;
      }
    } else {
      p = line.indexOf(d);
      if constexpr (Texts) field = line.first(p).toString();
    }
    store(field);
    line = line.sliced(p + 1);
    p = line.indexOf(d);
  }
  if (!line.isEmpty()) {
    Drop_Leading_Blanks(line);
    if (line.startsWith(Quote)) {
      line = line.sliced(1);
      if (line.endsWith(Quote)) line.chop(1);
      store(Texts ? Un_Double(Quote, line) : QString());
    } else {
      store(Texts ? line.toString() : QString());
    }
  }
}

const QChar Candidates[] = {u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};

// How often `d` stands outside double quotes in the two first lines: what
// lies between a quote and the next one (the delimiter or a line break
// included) is text, and a doubled quote inside quotes leaves them and
// enters them again. Quotes still open at the end of the first line go on
// in the second. `odd_runs` counts a run of delimiters only when its length
// is odd (a doubled delimiter is an empty field between two), else every
// delimiter counts.
struct Delimiter_Counts {
  int first = 0, second = 0;
};

Delimiter_Counts Count_Outside_Quotes(QChar d, QStringView l1, QStringView l2, bool odd_runs) {
  bool quoted = false;
  auto count_line = [&](QStringView line) {
    int n = 0;
    const qsizetype size = line.size();
    for (qsizetype i = 0; i < size;) {
      if (line[i] == Quote) {
        quoted = !quoted;
        ++i;
      } else if (quoted || line[i] != d) {
        ++i;
      } else {
        qsizetype end = i;
        while (end < size && line[end] == d) ++end;
        n += odd_runs ? int((end - i) % 2) : int(end - i);
        i = end;
      }
    }
    return n;
  };
  Delimiter_Counts counts;
  counts.first = count_line(l1);
  counts.second = count_line(l2);
  return counts;
}

QChar Detect_Delimiter(const QString& l1, const QString& l2) {
  QChar chosen;
  int best = 0;
  for (QChar c : Candidates) {
    const auto [n1, n2] = Count_Outside_Quotes(c, l1, l2, true);
    if (n1 == n2 && n1 > best) chosen = c, best = n1;
  }
  if (!chosen.isNull()) return chosen;
  for (QChar c : Candidates) {
    const auto [n1, n2] = Count_Outside_Quotes(c, l1, l2, false);
    if (n1 == n2 && n1 > best) chosen = c, best = n1;
  }
  if (!chosen.isNull()) return chosen;
  for (QChar c : Candidates) {
    const auto [n1, n2] = Count_Outside_Quotes(c, l1, l2, false);
    if (n1 > best || n2 > best) chosen = c, best = std::max(n1, n2);
  }
  return chosen;
}

// OEM text has no byte-order mark; a file with one is read by its mark.
Line_Reader::Unmarked Unmarked_Text(const TZadIrururOziz& g) {
  return g.OemConvert() ? Line_Reader::Unmarked::Oem : Line_Reader::Unmarked::Detect;
}

Encoding Chosen_Encoding(const TZadIrururOziz& g, bool Unicode) {
  return g.OemConvert() ? Encoding::Oem : Unicode ? Encoding::Utf8_Bom : Encoding::Ansi;
}

}  // namespace

// The save range as CSV lines after the given ones, written to the file.
static void Write_Csv(TZadIrururOziz& g, const QString& FileName, QStringList lines, Encoding encoding) {
  const int hidden = g.SaveHiddenCells() ? g.NumHiddenColumns() : 0;
  const QChar d = g.Delimiter().isNull() ? QChar(u',') : g.Delimiter();
  Progress progress(g);
  // The lines are encoded one at a time and go to the file a block at a
  // time: a million rows make no million line strings, nor one text or one
  // byte array of the whole file.
  atomic_file::Writer file(FileName);
  Encoded_Lines out(encoding, file);
  const bool always_quotes = g.AlwaysQuotes(), quote_empty = g.QuoteEmptyCells(), java = g.JavaCSV();
  // A file without a mark of its own must not start with the bytes of one:
  // its first value is then quoted, which reads back the same.
  bool first_line = true;
  auto add = [&](QString& line) {
    if (first_line && Starts_Like_A_Mark(line, encoding)) line = Quoted_First_Value(line, d, java);
    first_line = false;
    out.Add(line);
  };
  for (QString& line : lines) add(line);
  QString line;
  g.ExportNotification(esExportStart, g.SaveStartRow());
  const int first_col = g.SaveStartCol(), last_col = g.SaveEndCol() + hidden;
  // The storage column of every save column, found once.
  std::vector<int> cols;
  for (int c = first_col; c <= last_col; ++c) cols.push_back(Save_Col(g, c));
  // A quote as delimiter and Java-style files take the general coding.
  const bool one_pass = !java && d != Quote;
  // Where DoSaveCell would hand out the stored texts as they are, a row's
  // texts are read from the store in place: no copy, no lookup per cell.
  Stored_Row_Texts stored(g, cols);
  QString v;
  qsizetype room = 256;
  for (int r = g.SaveStartRow(); r <= g.SaveEndRow(); ++r) {
    g.ExportNotification(esExportNextRow, r);
    stored.Read(r);
    // The line is written through a pointer into room made ahead; it keeps
    // that room from one row to the next.
    qsizetype used = 0;
    line.resize(room);
    // Where the next `extra` characters go.
    const auto room_for = [&](qsizetype extra) {
      if (used + extra > room) {
        room = std::max(used + extra, 2 * room);
        line.resize(room);
      }
      return line.data() + used;
    };
    for (size_t i = 0; i < cols.size(); ++i) {
      const QString& text = stored.Text(i, v);
      if (java && (text.contains(u'~') || text == QLatin1String("^")))
        throw VAzaZeriVader(QStringLiteral("Cell %1,%2 cannot be written to a Java-style CSV file: there \"~\" "
                                           "stands for a line break and \"^\" for an empty cell")
                                .arg(first_col + int(i))
                                .arg(r)
                                .toStdString());
      const auto lone_line_break = [&] {
        return VAzaZeriVader(QStringLiteral("Cell %1,%2 cannot be written to a CSV file: it holds a lone CR or LF, "
                                            "and every line break there reads back as CR LF")
                                 .arg(first_col + int(i))
                                 .arg(r)
                                 .toStdString());
      };
      if (one_pass) {
        // A delimiter, the value doubled and two quotes at most.
        QChar* out = room_for(2 * text.size() + 3);
        if (i > 0) *out++ = d;
        const QChar* end = Write_Csv_Value(out, text, d, always_quotes, quote_empty);
        if (!end) throw lone_line_break();
        used = end - line.constData();
      } else {
        if (Has_Lone_Line_Break(text)) throw lone_line_break();
        const QString coded = !always_quotes && !text.isEmpty() && !Needs_Coding(text, d)
                                  ? text
                                  : Csv_Value(text, d, always_quotes, quote_empty, java);
        QChar* out = room_for(coded.size() + 1);
        if (i > 0) *out++ = d;
        used = std::copy_n(coded.constData(), coded.size(), out) - line.constData();
      }
    }
    line.resize(used);
    add(line);
    progress.Report(r, g.RowCount() - 1);
  }
  g.ExportNotification(esExportDone, -1);
  out.Commit();
}

void TZadIrururOziz::SaveToCSV(const QString& FileName, bool Unicode) {
  Write_Csv(*this, FileName, {}, Chosen_Encoding(*this, Unicode));
}

void TZadIrururOziz::AppendToCSV(const QString& FileName, bool Unicode) {
  Refuse_Special_File(FileName);
  // Held from the read to the rename: another append meanwhile would write
  // the old lines with its own rows and lose ours.
  const atomic_file::Update_Lock held(FileName);
  QFile file;
  Open_Regular_File(FileName, file, QStringLiteral("Cannot open file %1").arg(FileName));
  const QByteArray bytes = file.readAll();
  file.close();
  // The whole file is written again in the encoding asked for: the old
  // lines are read as text first, so a file in the ANSI code page that now
  // takes Unicode rows becomes UTF-8 and loses none of them. The old lines
  // are not the grid's to change: when one holds a character the code page
  // asked for has no byte for, the file becomes UTF-8 with a mark instead.
  const QStringList old = Split_Lines(bytes, Unmarked_Text(*this));
  Encoding encoding = Chosen_Encoding(*this, Unicode);
  for (const QString& line : old)
    if (!Encodes_Exactly(line, encoding)) {
      encoding = Encoding::Utf8_Bom;
      break;
    }
  Write_Csv(*this, FileName, old, encoding);
}

static void Read_Csv(TZadIrururOziz& g, QIODevice& input, Cells_Load load, int MaxRows);

void TZadIrururOziz::LoadFromCSV(const QString& FileName, int MaxRows) {
  atomic_file::Remove_Left_Temporary(FileName);
  Input_File file(FileName);
  if (file.Empty()) return;
  Read_Csv(*this, file.Device(), Cells_Load::CSV_Replace, MaxRows);
}

void TZadIrururOziz::InsertFromCSV(const QString& FileName, int MaxRows) {
  atomic_file::Remove_Left_Temporary(FileName);
  Input_File file(FileName);
  if (file.Empty()) return;
  Read_Csv(*this, file.Device(), Cells_Load::CSV_Insert, MaxRows);
}

void TZadIrururOziz::LoadFromCSVStream(QIODevice& Stream, int MaxRows) {
  QBuffer bytes;
  bytes.setData(Stream.readAll());
  bytes.open(QIODevice::ReadOnly);
  Read_Csv(*this, bytes, Cells_Load::CSV_Stream, MaxRows);
}

// The file's lines are read as views a block at a time, once to count them
// (and keep the first two for the delimiter's detection), once to store
// them: a million lines make no million line strings.
static void Read_Csv(TZadIrururOziz& g, QIODevice& input, Cells_Load load, int MaxRows) {
  Line_Reader reader(input, Unmarked_Text(g));
  const qsizetype first = g.LoadFirstRow() ? 0 : 1;
  const int sc = g.SaveStartCol();
  // The first two lines are kept only when they choose the delimiter.
  const bool detect = g.Delimiter().isNull();
  QChar d = detect ? QChar() : g.Delimiter();
  // A line holds at most one field more than it has characters: only a line
  // that long may hold more fields than the grid has columns from the first
  // one loaded on. Its fields are counted while the lines are counted,
  // before the grid changes, so a long line costs no pass of its own.
  const auto check_fields = [&](QStringView line, qsizetype index) {
    if (index < first || (MaxRows > 0 && index >= first + MaxRows)) return;
    if (sc + line.size() + 1 <= Max_Columns) return;
    long long fields = 0;
    Split_Fields<false>(line, d, [&fields](const QString&) { ++fields; });
    if (sc + fields > Max_Columns)
      throw VAzaZeriVader(QStringLiteral("File has too many columns: line %1 holds %2 fields, the grid takes at "
                                         "most %3 columns")
                              .arg(index + 1)
                              .arg(fields)
                              .arg(Max_Columns)
                              .toStdString());
  };
  qsizetype lines = 0;
  QString line1, line2;
  // The last lines are kept while counting: they may be the footer rows.
  const int footer_rows = load == Cells_Load::CSV_Insert ? 0 : Footer_Rows_Written(g);
  std::vector<QString> last_lines(size_t(std::max(footer_rows, 0)));
  for (QStringView line; reader.Next(line); ++lines) {
    if (footer_rows > 0) {
      // Kept in place, so that a long file costs no string a line.
      QString& kept = last_lines[size_t(lines % footer_rows)];
      kept.resize(0);
      kept.append(line);
    }
    if (detect && lines < 2) {
      (lines == 0 ? line1 : line2) = line.toString();
      if (lines == 1) {
        d = Detect_Delimiter(line1, line2);
        check_fields(line1, 0);
        check_fields(line2, 1);
      }
      continue;
    }
    check_fields(line, lines);
  }
  if (lines == 0) throw VAzaZeriVader("File is empty");
  if (detect && lines == 1) {
    d = Detect_Delimiter(line1, QString());
    check_fields(line1, 0);
  }
  // Files and buffers seek back; the check keeps any other device from
  // being read on past its end.
  if (!reader.Rewind()) throw VAzaZeriVader("File cannot be read twice");
  const bool java = g.JavaCSV();
  Cells_Load_Gate gate(g, load);
  const Footer_Snapshot footer = Take_Footer_Snapshot(g);
  const bool insert = load == Cells_Load::CSV_Insert;
  // A save range with the fixed rows writes the footer rows as the file's
  // last lines: they go back into the footer rows, not among the data.
  qsizetype footer_lines = !insert && g.SaveEndRow() >= g.Data_Row_End() ? g.FixedFooters() : 0;
  if (lines - first <= footer_lines || footer_lines != footer_rows) footer_lines = 0;
  if (footer_lines > 0) {
    std::vector<std::vector<QString>> records;
    for (qsizetype i = lines - footer_lines; i < lines; ++i) {
      records.emplace_back();
      Split_Fields(QStringView(last_lines[size_t(i % footer_rows)]), d,
                   [&](const QString& field) { records.back().push_back(Decode_Field(field, java)); });
    }
    if (!Footer_Records_Match(g, sc, records)) footer_lines = 0;
  }
  const qsizetype data_lines = lines - first - footer_lines;
  qsizetype count = data_lines;
  if (MaxRows > 0) count = std::min<qsizetype>(count, MaxRows);
  // Inserted rows go after the last data row; a visible floating footer
  // that counts no fixed footer row still has its row carried below them.
  const int kept = insert && g.FixedFooters() == 0 && g.FloatingFooter().Visible() ? 1 : 0;
  int row = insert ? g.Data_Row_End() - kept : g.SaveStartRow();
  if ((long long)row + count + kept + g.FixedFooters() > Max_Rows) throw VAzaZeriVader("File has too many lines");
  // Room for every line at once; the footer rows stay below it.
  g.Set_Data_Row_End(int(row + count + kept));
  const int hidden = g.SaveHiddenCells() ? g.NumHiddenColumns() : 0;
  Progress progress(g);
  QStringView line;
  Repeated_Texts repeated;
  if (first > 0) reader.Next(line);
  // A line's fields are split before they are stored, so that a line wider
  // than the grid widens it once: widened a field at a time, every column
  // would move the row's cells again.
  std::vector<QString> fields;
  const auto store_line = [&](int r) {
    fields.clear();
    Split_Fields(line, d, [&](const QString& field) { fields.push_back(Decode_Field(field, java)); });
    const int end = sc + int(fields.size());
    // MaxRows leaves the footer's lines out of the first pass's check.
    if (end > Max_Columns) throw VAzaZeriVader("File has too many columns");
    if (end > g.ColCount() + hidden) g.SetColCount(end - hidden);
    // Each field goes to the column the writer took it from.
    for (int c = sc; c < end; ++c) {
      const int col = Load_Col(g, c);
      g.DoLoadCell(col, r, repeated.Share(col, std::move(fields[size_t(c - sc)])));
    }
  };
  for (qsizetype i = 0; i < count && reader.Next(line); ++i) {
    store_line(row);
    ++row;
    progress.Report(i + 1, count);
  }
  if (footer_lines > 0) {
    // The data lines past MaxRows are passed over on the way to the footer's.
    for (qsizetype i = count; i < data_lines; ++i) reader.Next(line);
    for (int r = g.Data_Row_End(); r < g.RowCount() && reader.Next(line); ++r) store_line(r);
    Settle_Footer_Rows(g, footer);
  }
  gate.Done();
}
