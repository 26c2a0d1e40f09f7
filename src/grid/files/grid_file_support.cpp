// Shared steps of the grid's file services.
#include "grid/files/grid_file_support.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "platform/ansi_codec.h"
#include "platform/atomic_file.h"
#include "platform/oem_codec.h"

namespace grid_files {

void Progress::Report(long long part, long long whole) {
  if (!grid_.OnFileProgress) return;
  const int percent = int(std::lround(100.0 * double(part) / double(std::max(1LL, whole))));
  if (percent == last_) return;
  last_ = percent;
  grid_.OnFileProgress(&grid_, percent);
}

QByteArray Encode_Lines(const QStringList& lines, Encoding encoding) {
  QString text;
  qsizetype size = 0;
  for (const QString& line : lines) size += line.size() + 2;
  text.reserve(size);
  for (const QString& line : lines) {
    text += line;
    text += QLatin1String("\r\n");
  }
  return Encode_Text(text, encoding);
}

namespace {

// Bytes read and decoded, or encoded and written, at a time: large enough
// that a block holds many lines, small enough that its buffers stay below
// the size the C library maps fresh from the system for every request.
constexpr qsizetype Block_Bytes = qsizetype(1) << 20;

// The byte-order marks a text is read by (see Line_Reader::Choose_Codec).
enum class Mark { None, Utf8, Utf16LE, Utf16BE };

Mark Mark_At_Start(QByteArrayView bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return Mark::Utf8;
  if (bytes.startsWith("\xFF\xFE")) return Mark::Utf16LE;
  if (bytes.startsWith("\xFE\xFF")) return Mark::Utf16BE;
  return Mark::None;
}

QByteArray Mark_Of(Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf8_Bom:
      return QByteArray("\xEF\xBB\xBF");
    case Encoding::Utf16_Bom:
      return QByteArray("\xFF\xFE");
    case Encoding::Ansi:
    case Encoding::Oem:
      break;
  }
  return {};
}

// The text's bytes in the encoding, without a byte-order mark.
void Append_Encoded(QByteArray& bytes, const QString& text, Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf8_Bom:
      bytes += text.toUtf8();
      return;
    case Encoding::Utf16_Bom:
      bytes.reserve(bytes.size() + text.size() * 2);
      for (QChar ch : text) {
        bytes.append(char(ch.unicode() & 0xFF));
        bytes.append(char(ch.unicode() >> 8));
      }
      return;
    case Encoding::Ansi: {
      // Written straight into the buffer: ASCII and Latin-1 letters are their
      // own Windows-1252 bytes; only the rest asks the code page's table.
      const qsizetype at = bytes.size(), n = text.size();
      bytes.resize(at + n);
      char* out = bytes.data() + at;
      const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
      // Eight characters at a time when all are ASCII (the loops of fixed
      // length become vector instructions), else one by one.
      constexpr qsizetype Run = 8;
      qsizetype i = 0;
      while (i < n) {
        if (i + Run <= n) {
          char16_t any = 0;
          for (qsizetype k = 0; k < Run; ++k) any |= in[i + k];
          if (any < 0x80) {
            for (qsizetype k = 0; k < Run; ++k) out[i + k] = char(in[i + k]);
            i += Run;
            continue;
          }
        }
        for (const qsizetype end = std::min(n, i + Run); i < end; ++i) {
          const char16_t u = in[i];
          out[i] = u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? char(u) : ansi::Encode(QString(QChar(u))).at(0);
        }
      }
      return;
    }
    case Encoding::Oem:
      bytes += StringToOem(text);
      return;
  }
}

}  // namespace

bool Encodes_Exactly(const QString& text, Encoding encoding) {
  switch (encoding) {
    case Encoding::Ansi:
      return ansi::Decode(ansi::Encode(text)) == text;
    case Encoding::Oem:
      return OemToString(StringToOem(text)) == text;
    case Encoding::Utf8_Bom:
    case Encoding::Utf16_Bom:
      break;
  }
  return true;
}

namespace {

// The length of the plain ASCII the bytes start with.
qsizetype Ascii_Prefix(QByteArrayView bytes) {
  const qsizetype n = bytes.size();
  const char* data = bytes.data();
  qsizetype i = 0;
  // Eight bytes at a time over the plain ASCII most files are.
  for (quint64 word; i + 8 <= n; i += 8) {
    std::memcpy(&word, data + i, 8);
    if (word & 0x8080808080808080ULL) break;
  }
  while (i < n && uchar(data[i]) < 0x80) ++i;
  return i;
}

// Whether a decoder fed block by block met no error and ends on a whole
// character: it keeps a character cut by a block's end for the next block,
// and shows no error for one cut by the text's end. An ASCII byte fed after
// the end completes nothing, so it shows one. ("Citt\xE0", Windows-1252,
// would read as UTF-8 "Citt".)
bool Ends_Whole(QStringDecoder& utf8) {
  if (!utf8.hasError()) {
    QChar scratch[2];
    utf8.appendToBuffer(scratch, QByteArrayView("\n", 1));
  }
  return !utf8.hasError();
}

// Whether the bytes, read as UTF-8, are valid and hold a character past
// ASCII: as the readers of unmarked text judge it (Line_Reader).
bool Reads_As_Utf8(QByteArrayView bytes) {
  if (Ascii_Prefix(bytes) == bytes.size()) return false;
  // Stateless: a character cut by the end is an error, not left waiting.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  std::vector<QChar> scratch(size_t(utf8.requiredSpace(bytes.size())));
  utf8.appendToBuffer(scratch.data(), bytes);
  return !utf8.hasError();
}

}  // namespace

bool Starts_Like_A_Mark(const QString& text, Encoding encoding) {
  if (encoding != Encoding::Ansi && encoding != Encoding::Oem) return false;
  QByteArray start;
  Append_Encoded(start, text.left(3), encoding);
  return Mark_At_Start(start) != Mark::None;
}

QByteArray Encode_Text(const QString& text, Encoding encoding) {
  QByteArray bytes = Mark_Of(encoding);
  Append_Encoded(bytes, text, encoding);
  if (encoding == Encoding::Ansi && Reads_As_Utf8(bytes)) return Encode_Text(text, Encoding::Utf8_Bom);
  return bytes;
}

Encoded_Lines::Encoded_Lines(Encoding encoding, atomic_file::Writer& file)
    : encoding_(encoding), bytes_(Mark_Of(encoding)), file_(file) {}

void Encoded_Lines::Hand_On() {
  if (encoding_ == Encoding::Ansi && (past_ascii_ ? bool(utf8_) : Ascii_Prefix(bytes_) < bytes_.size())) {
    // From the first byte past ASCII on, every byte goes through the
    // decoder, which keeps a character cut by a block's end. It goes a
    // piece at a time into a small buffer and stops at the first piece
    // that is no UTF-8, mostly the first line past ASCII: decoded whole,
    // a block took a buffer twice its size, fresh pages every save.
    if (!past_ascii_) utf8_.emplace(QStringDecoder::Utf8);
    past_ascii_ = true;
    constexpr qsizetype Piece = qsizetype(16) << 10;
    if (scratch_.empty()) scratch_.resize(size_t(utf8_->requiredSpace(Piece)) + 4);
    const QByteArrayView all(bytes_);
    for (qsizetype at = 0; at < all.size() && !utf8_->hasError(); at += Piece)
      utf8_->appendToBuffer(scratch_.data(), all.sliced(at, std::min(Piece, all.size() - at)));
    if (utf8_->hasError()) {
      utf8_.reset();
      scratch_ = {};
    }
  }
  if (!bytes_.isEmpty()) file_.Append(bytes_);
  // Emptied, not cleared: the buffer keeps its room for the next block.
  bytes_.resize(0);
}

void Encoded_Lines::Commit() {
  Hand_On();
  // A character the last block leaves cut makes the text no UTF-8.
  if (past_ascii_ && utf8_ && !Ends_Whole(*utf8_)) utf8_.reset();
  if (past_ascii_ && utf8_) {
    // All of it would read as UTF-8: what was written is written again as
    // UTF-8 with a mark. Windows-1252 has one byte per character, so each
    // block decodes on its own.
    file_.Rewrite(Mark_Of(Encoding::Utf8_Bom),
                  [](QByteArrayView block) { return ansi::Decode(block.toByteArray()).toUtf8(); });
  }
  file_.Commit();
}

void Encoded_Lines::Add(const QString& line) {
  if (bytes_.size() >= Block_Bytes) Hand_On();
  Append_Encoded(bytes_, line, encoding_);
  if (encoding_ == Encoding::Utf16_Bom)
    bytes_.append("\r\0\n\0", 4);
  else
    bytes_.append("\r\n", 2);
}

const QString& Repeated_Texts::Share(int col, QString text) {
  static const QString none;
  if (col < 0 || text.isEmpty()) return none;
  if (size_t(col) >= last_.size()) last_.resize(size_t(col) + 1);
  QString& last = last_[size_t(col)];
  if (last != text) last = std::move(text);
  return last;
}

void Refuse_Special_File(const QString& path) {
  const QString kind = atomic_file::Special_File_Kind(path);
  if (!kind.isEmpty())
    throw VAzaZeriVader(QStringLiteral("File %1 is %2, not a regular file").arg(path, kind).toStdString());
}

std::string With_System_Reason(const QString& words, int error) {
  if (error == ENOENT || error == ENOTDIR) return words.toStdString();
  return (words + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error))).toStdString();
}

std::string Cannot_Open_Words(const QString& path, int error) {
  if (error == ENOENT || error == ENOTDIR) return QStringLiteral("File %1 not found").arg(path).toStdString();
  // There, but not to be read (no permission): not "not found".
  return QStringLiteral("Cannot read file %1: %2")
      .arg(path, QString::fromLocal8Bit(std::strerror(error)))
      .toStdString();
}

namespace {

[[noreturn]] void Not_Found(const QString& path, int error) { throw VAzaZeriVader(Cannot_Open_Words(path, error)); }

}  // namespace

void Refuse_No_Name(const QString& path) {
  if (path.isEmpty()) throw VAzaZeriVader("No file name was given");
}

void Open_Regular_File(const QString& path, QFile& file, const QString& words) {
  Refuse_No_Name(path);
  try {
    whole_file::Open(path, file);
  } catch (const File_Read_Error& e) {
    if (e.Error() != 0)
      throw VAzaZeriVader(words.isEmpty() ? Cannot_Open_Words(path, e.Error()) : With_System_Reason(words, e.Error()));
    throw VAzaZeriVader(e.what());
  }
}

QByteArray Read_Bytes(const QString& path) {
  Refuse_No_Name(path);
  try {
    return whole_file::Read(path, Max_File_Bytes);
  } catch (const File_Read_Error& e) {
    if (e.Error() != 0) Not_Found(path, e.Error());
    throw VAzaZeriVader(e.what());
  }
}

Input_File::Input_File(const QString& path) : file_(path) { Open_Regular_File(path, file_); }

Line_Reader::Line_Reader(QByteArrayView bytes, Unmarked unmarked) : unmarked_(unmarked), all_(bytes), rest_(bytes) {
  Choose_Codec();
}

Line_Reader::Line_Reader(QIODevice& device, Unmarked unmarked)
    : unmarked_(unmarked), device_(&device), device_start_(device.pos()) {
  Choose_Codec();
}

QByteArrayView Line_Reader::Read_Block() {
  if (!device_) {
    const QByteArrayView block = rest_.first(std::min(Block_Bytes, rest_.size()));
    rest_ = rest_.sliced(block.size());
    return block;
  }
  if (device_end_) return {};
  read_buffer_.resize(Block_Bytes);
  const qint64 got = device_->read(read_buffer_.data(), Block_Bytes);
  if (got <= 0) {
    device_end_ = true;
    return {};
  }
  return QByteArrayView(read_buffer_.constData(), got);
}

QByteArrayView Line_Reader::Next_Bytes() {
  if (!pending_.isEmpty()) return std::exchange(pending_, QByteArrayView());
  return Read_Block();
}

// Whether the text from `current` (the block in hand) to the end decodes as
// UTF-8 without error. Bytes in memory are looked at in place; a device is
// read on to its end and set back to where it stood.
bool Line_Reader::Valid_Utf8(QByteArrayView current) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  std::unique_ptr<QChar[]> scratch;
  qsizetype scratch_size = 0;
  const auto check = [&](QByteArrayView bytes) {
    const qsizetype need = utf8.requiredSpace(bytes.size());
    if (need > scratch_size) scratch.reset(new QChar[size_t(scratch_size = need)]);
    utf8.appendToBuffer(scratch.get(), bytes);
  };
  check(current);
  if (!device_) {
    for (qsizetype at = 0; at < rest_.size() && !utf8.hasError(); at += Block_Bytes)
      check(rest_.sliced(at, std::min(Block_Bytes, rest_.size() - at)));
    return Ends_Whole(utf8);
  }
  const qint64 resume = device_->pos();
  bool read_more = false;
  // The error is asked before each read: a block read past it and not put
  // back would be missing from the text.
  while (!utf8.hasError()) {
    const QByteArrayView bytes = Read_Block();
    if (bytes.isEmpty()) break;
    read_more = true;
    check(bytes);
  }
  if (read_more) device_end_ = !device_->seek(resume);
  return Ends_Whole(utf8);
}

// The encoding is chosen as text_file::Decode chooses it: a byte-order mark,
// else UTF-8 when the whole text is valid UTF-8, else Windows-1252. Without
// a mark the choice waits for the first byte that is not ASCII: the plain
// ASCII before it reads the same either way, and a file of ASCII alone is
// so never read twice.
void Line_Reader::Choose_Codec() {
  pending_ = Read_Block();
  // A mark cut by a short first read is completed.
  while (device_ && pending_.size() < 3) {
    const QByteArray before = pending_.toByteArray();
    const QByteArrayView more = Read_Block();
    if (more.isEmpty()) break;
    held_ = before + more.toByteArray();
    pending_ = QByteArrayView(held_);
  }
  switch (Mark_At_Start(pending_)) {
    case Mark::Utf8:
      codec_ = Codec::Utf8;
      mark_size_ = 3;
      break;
    case Mark::Utf16LE:
      codec_ = Codec::Utf16LE;
      mark_size_ = 2;
      break;
    case Mark::Utf16BE:
      codec_ = Codec::Utf16BE;
      mark_size_ = 2;
      break;
    case Mark::None:
      // OEM text is taken as such: its bytes would often pass for UTF-8 or
      // Windows-1252 too.
      codec_ = unmarked_ == Unmarked::Oem ? Codec::Oem : Codec::Ascii_So_Far;
      break;
  }
  Make_Decoder();
  pending_ = pending_.sliced(mark_size_);
}

// The mark is skipped before decoding: a U+FEFF the decoder then meets
// first is the text's own (a cell that starts with it), not a mark to drop.
void Line_Reader::Make_Decoder() {
  constexpr auto keep = QStringDecoder::Flag::ConvertInitialBom;
  switch (codec_) {
    case Codec::Utf8:
      decoder_.emplace(QStringDecoder::Utf8, keep);
      break;
    case Codec::Utf16LE:
      decoder_.emplace(QStringDecoder::Utf16LE, keep);
      break;
    case Codec::Utf16BE:
      decoder_.emplace(QStringDecoder::Utf16BE, keep);
      break;
    case Codec::Ascii_So_Far:
    case Codec::Ansi:
    case Codec::Oem:
      break;
  }
}

bool Line_Reader::Rewind() {
  if (device_) {
    device_end_ = !device_->seek(device_start_ + mark_size_);
    if (device_end_) return false;
  } else {
    rest_ = all_.sliced(mark_size_);
  }
  if (decoder_) decoder_->resetState();
  pending_ = QByteArrayView();
  exhausted_ = false;
  size_ = pos_ = 0;
  return true;
}

bool Line_Reader::Fill() {
  QByteArrayView bytes = Next_Bytes();
  const bool ascii = codec_ == Codec::Ascii_So_Far && Ascii_Prefix(bytes) == bytes.size();
  if (codec_ == Codec::Ascii_So_Far && !ascii) {
    // The block is kept while the rest of the text is looked at.
    held_ = bytes.toByteArray();
    bytes = QByteArrayView(held_);
    codec_ = Valid_Utf8(bytes) ? Codec::Utf8 : Codec::Ansi;
    Make_Decoder();
  }
  // What is left of the text moves to the front; the block is decoded
  // after it into the same buffer.
  const qsizetype left = size_ - pos_;
  const qsizetype need = left + (decoder_ ? decoder_->requiredSpace(bytes.size()) : bytes.size());
  if (need > capacity_) {
    // The buffer at least doubles: a line longer than a block grows it a
    // few times, not once per block with the whole line copied each time.
    // What is left goes to the front first; realloc then keeps it.
    const qsizetype capacity = std::max(need, capacity_ * 2);
    if (pos_ > 0 && left > 0) std::memmove(text_.get(), text_.get() + pos_, size_t(left) * sizeof(char16_t));
    void* bigger = std::realloc(text_.get(), size_t(capacity) * sizeof(char16_t));
    if (!bigger) throw std::bad_alloc();
    (void)text_.release();
    text_.reset(static_cast<char16_t*>(bigger));
    capacity_ = capacity;
  } else if (pos_ > 0 && left > 0) {
    std::copy_n(text_.get() + pos_, left, text_.get());
  }
  pos_ = 0;
  size_ = left;
  if (bytes.isEmpty()) return false;
  char16_t* const out = text_.get() + size_;
  if (ascii) {
    const char* in = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = char16_t(uchar(in[i]));
    size_ += bytes.size();
  } else if (decoder_) {
    // One decoder for all blocks: a character cut by a block's end is
    // completed by the next block.
    QChar* const start = reinterpret_cast<QChar*>(text_.get());
    size_ = decoder_->appendToBuffer(reinterpret_cast<QChar*>(out), bytes) - start;
  } else {
    const QByteArray raw = QByteArray::fromRawData(bytes.data(), bytes.size());
    const QString decoded = codec_ == Codec::Oem ? OemToString(raw) : ansi::Decode(raw);
    std::copy_n(decoded.utf16(), decoded.size(), out);
    size_ += decoded.size();
  }
  return true;
}

bool Line_Reader::Next(QStringView& line) {
  qsizetype i = pos_;
  for (;;) {
    const char16_t* text = text_.get();
    const qsizetype n = size_;
    while (i < n && text[i] != u'\r' && text[i] != u'\n') ++i;
    // A CR ending the text may be the first half of a CR LF.
    const bool open_end = i == n || (text[i] == u'\r' && i + 1 == n);
    if (open_end && !exhausted_) {
      const qsizetype scanned = i - pos_;
      exhausted_ = !Fill();
      i = scanned;
      continue;
    }
    if (i == n) {
      if (pos_ >= n) return false;
      line = QStringView(text + pos_, n - pos_);
      pos_ = n;
      return true;
    }
    line = QStringView(text + pos_, i - pos_);
    if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    pos_ = i + 1;
    return true;
  }
}

QStringList Split_Lines(const QByteArray& bytes, Line_Reader::Unmarked unmarked) {
  QStringList lines;
  Line_Reader reader(bytes, unmarked);
  for (QStringView line; reader.Next(line);) lines.append(line.toString());
  return lines;
}

void Write_File(const QString& path, const QByteArray& bytes) { atomic_file::Write(path, bytes); }

void Write_Created_File(const QString& path, const QByteArray& bytes) {
  try {
    atomic_file::Write(path, bytes);
  } catch (const File_Write_Error& e) {
    // A FIFO or device in the way is named in the readers' words.
    if (e.Special_File()) throw VAzaZeriVader(e.what());
    // The words stay the export's own; the reason (a full disk, a file made
    // read-only) follows them.
    throw VAzaZeriVader(
        (QStringLiteral("Cannot Create file ") + path + QStringLiteral(": ") + e.Reason()).toStdString());
  }
}

long long Lenient_Number(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  if (i < n && text[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  long long value = 0;
  for (; i < n; ++i) {
    const char16_t u = text[i].unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9')
      d = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
      d = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
      d = u - u'A' + 10;
    if (d < 0) break;
    // Beyond any count the grid takes; stop growing rather than overflow.
    if (value < (1LL << 40)) value = value * base + d;
  }
  return negative ? -value : value;
}

int Save_Col(TZadIrururOziz& grid, int c) { return grid.SaveHiddenCells() ? c : grid.RealColIndex(c); }

int Footer_Rows_Written(TZadIrururOziz& grid) {
  return grid.SaveEndRow() >= grid.Data_Row_End() ? grid.FixedFooters() : 0;
}

bool Footer_Cell_Matches(TZadIrururOziz& grid, int col, int row, const QString& text) {
  // A floating footer's calculated cell was written as the writer's grid
  // counted it: any count matches, a text with letters is a record's.
  if (grid.FloatingFooter().Visible() && col < grid.AllColCount() && grid.FloatingFooter().GetColumnCalc(col) != acNONE)
    return std::none_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetter(); });
  return (col < grid.AllColCount() ? grid.GetGridCell(col, row) : QString()) == text;
}

bool Footer_Records_Match(TZadIrururOziz& grid, int sc, const std::vector<std::vector<QString>>& records) {
  for (size_t i = 0; i < records.size(); ++i) {
    const int row = grid.Data_Row_End() + int(i);
    if (row >= grid.RowCount()) return false;
    for (size_t k = 0; k < records[i].size(); ++k)
      if (!Footer_Cell_Matches(grid, Load_Col(grid, sc + int(k)), row, records[i][k])) return false;
  }
  return true;
}

namespace {

bool Calculated_Footer_Cell(TZadIrururOziz& grid, int col) {
  return grid.FloatingFooter().Visible() && col < grid.AllColCount() &&
         grid.FloatingFooter().GetColumnCalc(col) != acNONE;
}

}  // namespace

Footer_Snapshot Take_Footer_Snapshot(TZadIrururOziz& grid) {
  Footer_Snapshot shot;
  shot.cols = grid.AllColCount();
  for (int r = grid.Data_Row_End(); r < grid.RowCount(); ++r) {
    shot.rows.emplace_back();
    for (int c = 0; c < shot.cols; ++c) shot.rows.back().push_back(grid.GetGridCell(c, r));
  }
  return shot;
}

void Settle_Footer_Rows(TZadIrururOziz& grid, const Footer_Snapshot& before) {
  const int end = grid.Data_Row_End();
  const int n = grid.RowCount() - end;
  if (n <= 0 || size_t(n) != before.rows.size()) return;
  const int cols = std::max(before.cols, grid.AllColCount());
  std::vector<std::vector<QString>> now(static_cast<size_t>(n));
  bool own = true, calculated = false;
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < cols; ++c) {
      // From the store: a read through the grid would first bring the
      // footer's calculations up to date over what the file put there.
      now[size_t(i)].push_back(grid.Store().Text(c, end + i));
      const QString was = c < before.cols ? before.rows[size_t(i)][size_t(c)] : QString();
      if (Calculated_Footer_Cell(grid, c))
        calculated = true;
      else if (now[size_t(i)].back() != was)
        own = false;
    }
  if (own && calculated) {
    grid.RecalcFooter();
    for (int i = 0; i < n && own; ++i)
      for (int c = 0; c < cols && own; ++c)
        if (Calculated_Footer_Cell(grid, c) && grid.GetGridCell(c, end + i) != now[size_t(i)][size_t(c)]) own = false;
  }
  if (own) return;
  grid.Set_Data_Row_End(end + n);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < cols; ++c) grid.SetGridCell(c, end + i, now[size_t(i)][size_t(c)]);
  const int footer = grid.Data_Row_End();
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < cols; ++c)
      if (!Calculated_Footer_Cell(grid, c))
        grid.SetGridCell(c, footer + i, c < before.cols ? before.rows[size_t(i)][size_t(c)] : QString());
}

int Load_Col(TZadIrururOziz& grid, int c) {
  if (grid.SaveHiddenCells()) return c;
  return c < grid.ColCount() ? grid.RealColIndex(c) : c + grid.NumHiddenColumns();
}

}  // namespace grid_files
