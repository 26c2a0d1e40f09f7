// HTML export of TZadIrururOziz (layout at the head of grid_html_export.h).
#include "grid/files/grid_html_export.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <optional>
#include <stdexcept>

#include "controls/tcolor.h"
#include "grid/core/cell_picture.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/grid_file_support.h"
#include "grid/html/html_colors.h"
#include "grid/html/html_entities.h"
#include "grid/store/text_helpers.h"
#include "platform/number_entry.h"

namespace {

// Turns the grid into an HTML or XHTML table and writes it, with its cell pictures, to disk. A
// save or append reads the old lines if appending, then has Html_Writer build the text and puts
// the header and footer files around it. Run walks the rows and passes each cell to Add_Cell,
// which takes its look from Style, its class number from Style_Index and its pictures from
// Content. The class list is complete only after the last cell, so the style block is put in front
// at the end. The opener kept here is called last, after the file is written.
THTMLOpener& Opener() {
  static THTMLOpener opener = [](const QString& FileName) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath()));
  };
  return opener;
}

const QString CRLF = QStringLiteral("\r\n");

QString Quoted(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

// RRGGBB of a colour, system colours resolved.
QString Html_Hex(TColor color) {
  const QColor c = To_QColor(color);
  // Packed with red in the lowest byte: red 255, green 128, blue 0 becomes 0x0080FF before the hex
  // text is made.
  return ColorToHtmlHex(TColor(uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16));
}

// Serves one export: Run adds to lines_, styles_ and images_ and does not reset them, so a second
// export needs a new object for its classes and pictures to count from 0.
class Html_Writer {
 public:
  Html_Writer(TZadIrururOziz& grid, const QString& dir)
      : grid_(grid), settings_(grid.HTMLSettings()), dir_(dir), x_(settings_.XHTML()) {}

  QString Run();

 private:
  // XML names are case-sensitive and XHTML defines them in lower case; plain HTML takes either.
  QString Tag(const char* upper) const {
    return x_ ? QString::fromLatin1(upper).toLower() : QString::fromLatin1(upper);
  }
  // XML itself knows no "nbsp" entity, so XHTML gets the numeric form, which needs no DTD to be
  // read.
  QString Nbsp() const { return x_ ? QStringLiteral("&#160;") : QStringLiteral("&nbsp;"); }
  // Has to run on text that is already escaped, or the tags it puts in would be escaped too.
  QString Line_Breaks(const QString& text) const {
    QString out = grid_text::LineBreaksToHtml(text);
    if (x_) out.replace(QLatin1String("<br>"), QLatin1String("<br />"));
    return out;
  }
  QString Link(const QString& text) const;
  QString Style(int col, int row, bool header);
  int Style_Index(const QString& style);
  QString Image(const QImage& image);
  QString Content(int real, int row, const QString& text);
  void Add_Cell(int col, int row, QString text, bool header, int width);

  TZadIrururOziz& grid_;
  THTMLSettings& settings_;
  QString dir_;
  // Set from settings_ in the initialiser list, so it must stay declared after settings_.
  bool x_;
  QStringList styles_;
  QStringList lines_;
  int images_ = 0;
  bool wrap_ = false;  // the last styled cell wraps its words
};

QString Html_Writer::Link(const QString& text) const {
  // A text holding a closing tag is taken as markup already and gets no link around it.
  if (!grid_.URLShow() || text.contains(QLatin1String("</"))) return text;
  QString result = text;
  auto wrap = [&](const QString& marker) {
    const qsizetype at = text.indexOf(marker);
    if (at < 0) return;
    // Without URLFull the label starts after the marker and holds at most 255 characters:
    // "mailto:info" shows as "info", while the href keeps the whole text.
    const QString label = grid_.URLFull() ? text : text.mid(at + marker.size(), 255);
    result = QStringLiteral("<a href=") + Quoted(text) + QLatin1Char('>') + label + QStringLiteral("</a>");
  };
  wrap(QStringLiteral("://"));
  wrap(QStringLiteral("mailto:"));  // looks at the unconverted text: the last word
  return result;
}

// The position in styles_ is the N of class "cN". Equal looks share one entry, and entries are
// only appended, so numbers already written into cells stay valid.
int Html_Writer::Style_Index(const QString& style) {
  qsizetype at = styles_.indexOf(style);
  if (at < 0) {
    styles_.append(style);
    at = styles_.size() - 1;
  }
  return int(at);
}

// What the canvas holds before a cell's look is taken: a colour still equal
// to it afterwards was never set.
constexpr TColor No_Colour = TColor(0x7FFFFFFF);

// Starts from the grid's own font and word wrap, lets GetVisualProperties change them for this
// cell, and turns the result into CSS declarations. It also leaves the cell's wrapping in wrap_,
// which Add_Cell reads afterwards.
QString Html_Writer::Style(int col, int row, bool header) {
  TGridDrawState state{};
  TCanvas::Brush_State brush;
  brush.Color = No_Colour;
  TColor color_to = clNone, mirror = clNone, mirror_to = clNone, font_color = No_Colour;
  QFont font = grid_.GridFont();
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  bool ww = grid_.WordWrap();
  TCellGradientDirection gd = GradientVertical;
  static_cast<TBaseGrid&>(grid_).GetVisualProperties(col, row, state, true, false, true, brush, color_to, mirror,
                                                     mirror_to, font, font_color, ha, va, ww, gd);
  wrap_ = ww;
  auto is_set = [](TColor color) { return color != No_Colour && color != clNone; };
  // The grid's own colour is a colour like any other: a browser's default
  // page colour need not be the grid's.
  TColor background = brush.Color;
  // The header row and fixed cells take the grid's fixed colour, whatever the brush was given.
  if (header || static_cast<TBaseGrid&>(grid_).IsFixed(col, row)) background = grid_.FixedColor();
  QStringList css;
  if (settings_.SaveColor() && is_set(background)) css << QStringLiteral("background-color: #") + Html_Hex(background);
  if (settings_.SaveColor() && is_set(font_color)) css << QStringLiteral("color: #") + Html_Hex(font_color);
  int size = font.pointSize();
  // A font set in pixels reports no point size (-1). At 96 pixels to 72 points, 16 pixels become
  // 12pt.
  if (size <= 0) size = qRound(font.pixelSize() * 72.0 / 96.0);
  css << QStringLiteral("font-size:%1pt").arg(size);
  if (font.italic()) css << QStringLiteral("font-style: italic");
  if (font.bold()) css << QStringLiteral("font-weight: bold");
  css << QStringLiteral("font-family: ") + font.family();
  if (ha == taRightJustify) css << QStringLiteral("text-align: right");
  if (ha == taCenter) css << QStringLiteral("text-align: center");
  static const char* const vertical[] = {"top", "middle", "bottom"};
  // The enum value is the index, so the words must stand in the order of TVAlignment.
  css << QStringLiteral("vertical-align: ") + QLatin1String(vertical[va]);
  // The joined text is both the key Style_Index compares and the body of the class, so the
  // declarations need a fixed order for equal looks to match.
  return css.join(QLatin1Char(';'));
}

// Writes one picture and returns its tag. With dir_ "out/" the first goes to
// "out/images/img0.jpg"; the folder is made only once a picture needs it. Each call writes a new
// file, even for an image already exported. Any failure throws and so ends the export.
QString Html_Writer::Image(const QImage& image) {
  const QString folder = dir_ + QStringLiteral("images");
  if (!QDir().mkpath(folder.isEmpty() ? QStringLiteral(".") : folder))
    throw std::runtime_error(("Cannot create " + folder).toStdString());
  const QString path = folder + QStringLiteral("/img%1.jpg").arg(images_++);
  // JPEG has no alpha channel, so the image is brought to a format without one first.
  QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  // Through the shared writer: a FIFO or device of the name is refused, not
  // opened (a FIFO would wait for a reader for good) nor replaced.
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  // Encoded in memory first, so a failed encoding leaves no partial file.
  if (!buffer.open(QIODevice::WriteOnly) || !rgb.save(&buffer, "JPG"))
    throw std::runtime_error(("Cannot write " + path).toStdString());
  try {
    atomic_file::Write(path, jpeg);
  } catch (const File_Write_Error& e) {
    throw std::runtime_error(e.Special_File() ? e.what() : ("Cannot write " + path + ": " + e.Reason()).toStdString());
  }
  const QString src = Quoted(QStringLiteral("file://") + path);
  // XHTML Strict requires an alt attribute on every image; it is left empty here.
  return x_ ? QStringLiteral("<img src=") + src + QStringLiteral(" alt=\"\" />")
            : QStringLiteral("<img src= ") + src + QLatin1Char('>');
}

// Joins the cell's finished text with its pictures, chosen by the graphic's type. Image list
// pictures stand before the text, bitmaps and pictures after it. A graphic that has nothing to
// show leaves the text alone, except for ctDataImage.
QString Html_Writer::Content(int real, int row, const QString& text) {
  if (!settings_.ExportImages()) return text;
  TCellGraphic* graphic = grid_.GetCellGraphic(real, row);
  if (!graphic) return text;
  const QList<QImage>* list = grid_.GridImages();
  // Indexes come from cell data and may lie outside the list, or the grid may have no list; such
  // pictures are left out.
  auto in_list = [&](int i) { return list && i >= 0 && i < list->size(); };
  switch (graphic->CellType) {
    case ctImageList:
      return in_list(graphic->CellIndex) ? Image(list->at(graphic->CellIndex)) + text : text;
    case ctDataImage: {
      // The image the cell shows: its shown text names it, read as the
      // painter reads it.
      int32_t index = -1;
      const bool ok = Try_Read_Number(grid_.GetCellEx(real, row).trimmed(), index);
      // The text is only the image's number, so it is not written: a number outside the list, or a
      // text that is no number, gives empty content.
      return ok && in_list(index) ? Image(list->at(index)) : QString();
    }
    case ctBitmap: {
      // CellBitmap is read as a QImage here and as a TCellPicture under ctPicture, so CellType
      // must agree with what the pointer holds.
      const auto* bitmap = static_cast<const QImage*>(graphic->CellBitmap);
      return bitmap && !bitmap->isNull() ? text + Image(*bitmap) : text;
    }
    case ctPicture: {
      // The pointer must be cast to the base class first; the dynamic cast then gives null for any
      // other kind of cell picture, and only the text is written.
      const auto* picture = dynamic_cast<const TPicture*>(static_cast<const TCellPicture*>(graphic->CellBitmap));
      return picture && !picture->Empty() ? text + Image(picture->Graphic()) : text;
    }
    case ctNode:
      return QLatin1Char('+') + text;
    case ctImages: {
      QString out;
      // An index listed twice writes its picture twice, each time to a file of its own.
      if (const TIntList* indexes = grid_.GetCellImages(real, row); indexes && list)
        for (int i = 0; i < indexes->Count(); ++i)
          if (in_list(indexes->GetInteger(i))) out += Image(list->at(indexes->GetInteger(i)));
      return out + text;
    }
    default:
      return text;
  }
}

// Takes a shown column, while spans and graphics are looked up by the real one. The text must
// arrive escaped and linked, as it goes out unchanged; a width of 0 writes no width.
void Html_Writer::Add_Cell(int col, int row, QString text, bool header, int width) {
  const int real = grid_.RealColIndex(col);
  // Must come before the nowrap test below, because Style sets wrap_ for this cell.
  const QString style = Style(col, row, header);
  // A body cell of blanks alone counts as empty, a header cell only when it has no characters at
  // all.
  if (header ? text.isEmpty() : text.trimmed().isEmpty()) text = Nbsp();
  QString td =
      QLatin1Char('<') + Tag("TD") + QStringLiteral(" class=") + Quoted(QStringLiteral("c%1").arg(Style_Index(style)));
  const QPoint span = grid_.CellSpan(real, row);
  // CellSpan counts the cells beyond the first: a span of 2 is written as COLSPAN="3".
  if (span.x() > 0) td += QLatin1Char(' ') + Tag("COLSPAN") + QLatin1Char('=') + Quoted(QString::number(span.x() + 1));
  if (span.y() > 0) td += QLatin1Char(' ') + Tag("ROWSPAN") + QLatin1Char('=') + Quoted(QString::number(span.y() + 1));
  // XML allows no attribute without a value, hence the doubled word.
  if (!wrap_) td += x_ ? QStringLiteral(" nowrap=\"nowrap\"") : QStringLiteral(" nowrap");
  if (width > 0) {
    const QString value = QString::number(width);
    td += x_ ? QStringLiteral(" width=") + Quoted(value)
             : (header ? QStringLiteral(" WIDTH=") : QStringLiteral(" width=")) + value;
  }
  // The closing tag is lower case in both forms, which HTML accepts and XHTML needs.
  lines_ << td + QLatin1Char('>') + Content(real, row, text) + QStringLiteral("</td>");
}

// Collects the table in lines_ first, because Add_Cell fills styles_ on the way, then returns
// prologue, style block and table in that order.
QString Html_Writer::Run() {
  const bool all = grid_.SaveFixedCells();
  const int c0 = all || grid_.SaveFixedCols() ? 0 : grid_.FixedCols();
  int r0 = all || grid_.SaveFixedRows() ? 0 : grid_.FixedRows();
  QString prologue;
  if (x_) {
    prologue = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + CRLF +
               QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"") + CRLF +
               QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">") + CRLF +
               QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">") + CRLF;
  }
  if (!settings_.PrefixTag().isEmpty()) prologue += settings_.PrefixTag();
  QString table = QLatin1Char('<') + Tag("TABLE") + QLatin1Char(' ') + Tag("BORDER") + QLatin1Char('=') +
                  Quoted(QString::number(settings_.BorderSize())) + QLatin1Char(' ') + Tag("CELLSPACING") +
                  QLatin1Char('=') + Quoted(QString::number(settings_.CellSpacing())) + QLatin1Char(' ') +
                  Tag("CELLPADDING") + QLatin1Char('=') + Quoted(QString::number(settings_.CellPadding())) +
                  QLatin1Char(' ');
  if (!settings_.Summary().isEmpty()) {
    const QString summary = x_ ? EscapeHtmlChars(settings_.Summary(), false) : settings_.Summary();
    table += Tag("SUMMARY") + QLatin1Char('=') + Quoted(summary) + QLatin1Char(' ');
  }
  if (!settings_.TableStyle().isEmpty()) table += QLatin1Char(' ') + settings_.TableStyle() + QLatin1Char(' ');
  table += QLatin1Char(' ') + Tag("WIDTH") + QLatin1Char('=') +
           Quoted(QString::number(settings_.Width()) + QLatin1Char('%')) + QLatin1Char('>');
  lines_ << table;
  const TIntList& widths = settings_.ColWidths();
  // Only row 0 becomes the header row. With two saved fixed rows, row 1 goes through the body loop
  // like a data row.
  const bool header = grid_.FixedRows() > 0 && (all || grid_.SaveFixedRows());
  // Only the base cell of a merged block is written. Its COLSPAN and ROWSPAN cover the others, and
  // a cell written for one of those would push the rest of the row to the right.
  auto own_base = [&](int c, int r) {
    const int real = grid_.RealColIndex(c);
    return !grid_.IsMergedCell(real, r) || grid_.IsBaseCell(real, r);
  };
  if (header) {
    lines_ << QLatin1Char('<') + Tag("TR") + QLatin1Char('>');
    for (int c = c0; c < grid_.ColCount(); ++c) {
      if (!own_base(c, 0)) continue;
      QString text;
      grid_.DoSaveCell(grid_.RealColIndex(c), 0, text);
      // Header texts are escaped for XHTML only; ConvertSpecialChars applies to the body rows.
      if (x_) text = EscapeHtmlChars(text, false);
      text = Link(Line_Breaks(text));
      Add_Cell(c, 0, text, true, c < widths.Count() ? widths.GetInteger(c) : 0);
    }
    lines_ << QStringLiteral("</") + Tag("TR") + QLatin1Char('>');
    // Row 0 is already written, so the body loop must not repeat it.
    r0 = 1;
  }
  grid_.ExportNotification(esExportStart, r0);
  for (int r = r0; r < grid_.RowCount(); ++r) {
    grid_.ExportNotification(esExportNextRow, r);
    lines_ << QLatin1Char('<') + Tag("TR") + QLatin1Char('>');
    for (int c = c0; c < grid_.ColCount(); ++c) {
      if (!own_base(c, r)) continue;
      QString text;
      grid_.DoSaveCell(grid_.RealColIndex(c), r, text);
      // XHTML takes every cell text as text: markup in it would not be
      // well-formed XML.
      if (settings_.ConvertSpecialChars() || x_) text = EscapeHtmlChars(text, !x_);
      // Comes after the escaping, which would turn the entity's ampersand into text, and before
      // Link, whose tag holds a blank that must stay one.
      if (settings_.NonBreakingText()) text = x_ ? text.replace(QLatin1Char(' '), Nbsp()) : SpacesToNbsp(text);
      text = Link(Line_Breaks(text));
      const int i = c - c0;
      // Column widths go on the header row if there is one, otherwise on each body row.
      Add_Cell(c, r, text, false, !header && i < widths.Count() ? widths.GetInteger(i) : 0);
    }
    lines_ << QStringLiteral("</") + Tag("TR") + QLatin1Char('>');
  }
  grid_.ExportNotification(esExportDone, -1);
  lines_ << QStringLiteral("</") + Tag("TABLE") + QLatin1Char('>');
  if (!settings_.SuffixTag().isEmpty()) lines_ << settings_.SuffixTag();
  // Only the XHTML prologue opens an html element, so only then is one closed.
  if (x_) lines_ << QStringLiteral("</html>");
  QString style = QStringLiteral("<style>") + CRLF;
  // Counts through styles_ in order, so each rule gets the number Style_Index gave to the cells.
  for (qsizetype i = 0; i < styles_.size(); ++i)
    style += QStringLiteral(".c%1 {").arg(i) + styles_[i] + QLatin1Char('}') + CRLF;
  style += QStringLiteral("</style>") + CRLF;
  return prologue + style + lines_.join(CRLF) + CRLF;
}

// 7-bit text with every other character as a numeric reference.
QByteArray Ascii_Bytes(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  // Taken as whole code points, not UTF-16 units: U+1F600 becomes the one reference "&#128512;",
  // where its two surrogates would give two invalid ones.
  for (uint code : text.toUcs4()) {
    if (code < 128)
      out += char(code);
    else
      out += "&#" + QByteArray::number(code) + ';';
  }
  return out;
}

// UTF-16 little-endian behind its byte-order mark, which every browser and
// XML reader takes before any other sign of the encoding.
QByteArray Unicode_Bytes(const QString& text) {
  // The length is given so that exactly the two mark bytes are taken.
  QByteArray out("\xFF\xFE", 2);
  out.reserve(2 + 2 * text.size());
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    // Low byte first by shifting, so the result does not depend on the machine's byte order: "A"
    // gives 41 00. Surrogate pairs pass through as their two units.
    out += char(u & 0xFF);
    out += char(u >> 8);
  }
  return out;
}

// Builds the whole file in memory and writes it once. Appending therefore rewrites the old lines
// too, in the encoding chosen for this call.
void Write_HTML_File(TZadIrururOziz& grid, const QString& FileName, bool Append, bool Unicode, bool Show) {
  // An append holds the file from its read to its rename: another append
  // meanwhile would write the old text with its own table and lose ours.
  std::optional<atomic_file::Update_Lock> held;
  if (Append) held.emplace(FileName);
  QStringList items;
  if (Append) {
    // Only a missing file is started afresh: one that is there and cannot be
    // read (no permission, a FIFO) would be lost to the new one, so the
    // append is refused with the reason, as the other appends refuse it.
    grid_files::Refuse_No_Name(FileName);
    try {
      items = grid_files::Split_Lines(whole_file::Read(FileName, grid_files::Max_File_Bytes));
    } catch (const File_Read_Error& e) {
      if (!e.Missing()) {
        // An error number of 0 carries no system reason, so the exception's own words are used
        // instead.
        if (e.Error() != 0) throw VAzaZeriVader(grid_files::Cannot_Open_Words(FileName, e.Error()));
        throw VAzaZeriVader(e.what());
      }
    }
  }
  THTMLSettings& settings = grid.HTMLSettings();
  if (!settings.HeaderFile().isEmpty()) items << grid_files::Split_Lines(grid_files::Read_Bytes(settings.HeaderFile()));
  QString dir = QFileInfo(FileName).path().replace(QLatin1Char('\\'), QLatin1Char('/'));
  // QFileInfo gives "." both for "a.html" and for "./a.html"; the first gets an empty dir, the
  // second "./". "out/a.html" gives "out/".
  dir = dir == QLatin1String(".") && !FileName.startsWith(QLatin1String("./")) ? QString() : dir + QLatin1Char('/');
  // The cell pictures go beside the file: a target the save will refuse
  // (a FIFO, a file made read-only) is refused before they are made. A
  // folder not there yet holds nothing to refuse; the pictures make it.
  if (FileName.isEmpty() || QFileInfo(QFileInfo(FileName).absolutePath()).isDir()) atomic_file::Check_Target(FileName);
  QString html = SaveToHTMLString(grid, dir);
  // A UTF-16 document says so in its XML declaration as well.
  static const QString utf8_declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  // Matches the declaration Run writes, character for character. If the two literals differ, a
  // UTF-16 file would still say "utf-8".
  if (Unicode && settings.XHTML() && html.startsWith(utf8_declaration))
    html.replace(0, utf8_declaration.size(), QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-16\"?>"));
  items << html;
  if (!settings.FooterFile().isEmpty()) items << grid_files::Split_Lines(grid_files::Read_Bytes(settings.FooterFile()));
  const QString text = items.join(CRLF) + CRLF;
  grid_files::Write_File(FileName, Unicode ? Unicode_Bytes(text) : Ascii_Bytes(text));
  // The lock is released once the file is written, so the opener runs without it.
  held.reset();
  // Calling an empty std::function throws, so an empty opener means that nothing is opened.
  if ((Show || settings.AutoPreview()) && Opener()) Opener()(FileName);
}

}  // namespace

// Returns text but also writes the cell pictures below Dir when ExportImages is on, and throws if
// one cannot be written.
QString SaveToHTMLString(TZadIrururOziz& Grid, const QString& Dir) { return Html_Writer(Grid, Dir).Run(); }

void SaveToHTML(TZadIrururOziz& Grid, const QString& FileName, bool Show, bool Unicode) {
  Write_HTML_File(Grid, FileName, false, Unicode, Show);
}

void AppendToHTML(TZadIrururOziz& Grid, const QString& FileName, bool Show, bool Unicode) {
  Write_HTML_File(Grid, FileName, true, Unicode, Show);
}

// Holds for all later exports of the process, as the opener is one shared static.
void SetHTMLOpener(THTMLOpener Opener_) { Opener() = std::move(Opener_); }
