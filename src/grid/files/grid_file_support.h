#pragma once
// Shared steps of the grid's file services: the progress event, reading and
// writing whole files, line splitting and encodings, the lenient number
// reading of the text file, and the end of every read.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/whole_file.h"

class TZadIrururOziz;

namespace grid_files {

// Fires the grid's OnFileProgress when the rounded percentage changes.
class Progress {
 public:
  explicit Progress(TZadIrururOziz& grid) : grid_(grid) {}
  // part of whole, 100 × part ÷ max(1, whole) rounded.
  void Report(long long part, long long whole);

 private:
  TZadIrururOziz& grid_;
  int last_ = -1;
};

// Oem: the OEM code page (platform/oem_codec.h), no byte-order mark.
enum class Encoding { Ansi, Utf8_Bom, Utf16_Bom, Oem };

// Every line followed by CR LF, in the encoding given.
QByteArray Encode_Lines(const QStringList& lines, Encoding encoding);
// Text whose lines already end in CR LF.
//
// ANSI text whose bytes are also valid UTF-8 with a byte past ASCII (as
// "cafÃ©" or a first value "ï»¿x" are) would be read back as UTF-8, which
// a text without a byte-order mark is when it is valid UTF-8, and so come
// back changed: such text is written as UTF-8 with a byte-order mark.
QByteArray Encode_Text(const QString& text, Encoding encoding);

// Whether every character of the text has a byte in the encoding (always
// true for the Unicode ones): a text that has not would lose it as '?'.
bool Encodes_Exactly(const QString& text, Encoding encoding);

// Whether a file in an encoding without a byte-order mark (ANSI, OEM) that
// starts with this text would begin with the bytes of one (UTF-8, UTF-16 LE
// or BE), and so be read back by that mark instead of its own code page.
bool Starts_Like_A_Mark(const QString& text, Encoding encoding);

// A file written line by line, each line encoded as it comes and followed
// by CR LF: the same bytes as Encode_Lines (ANSI that would read as UTF-8
// included), without a string per line or one text for the whole file. The bytes go on to `file` a block at a time, so
// a large file is never held whole; Commit hands over the rest and puts the file in place.
class Encoded_Lines {
 public:
  Encoded_Lines(Encoding encoding, atomic_file::Writer& file);
  void Add(const QString& line);
  void Commit();

 private:
  // Hands the bytes gathered to the file, watching ANSI bytes for whether
  // they all still read as UTF-8.
  void Hand_On();

  Encoding encoding_;
  QByteArray bytes_;
  atomic_file::Writer& file_;
  // Of ANSI bytes: set once one past ASCII was written; the decoder of them
  // until one shows that they are no UTF-8.
  bool past_ascii_ = false;
  std::optional<QStringDecoder> utf8_;
  std::vector<QChar> scratch_;
};
// Throws VAzaZeriVader "File <name> is a FIFO, not a regular file" (or a
// device, a folder...) when `path` names no regular file: readers call it
// before opening, since opening a FIFO waits for a writer for good.
void Refuse_Special_File(const QString& path);

// A reader's words for a file it cannot open ("Cannot open file <name>"),
// alone when the file is not there, else followed by ": " and the system's
// reason for `error`, so an unreadable file is not taken for a missing one.
std::string With_System_Reason(const QString& words, int error);

// A reader's words for a file it cannot open: "File <name> not found" when
// it is not there; one that is there and cannot be read (no permission) is
// "Cannot read file <name>: " and the system's reason.
std::string Cannot_Open_Words(const QString& path, int error);

// Throws VAzaZeriVader "No file name was given" for an empty name, which
// would otherwise read as a missing file or name the current folder.
void Refuse_No_Name(const QString& path);

// Opens the regular file `path` in `file` to be read (whole_file::Open: a
// FIFO swapped in for the file after a check is refused, never waited on).
// Throws VAzaZeriVader: a special file as Refuse_Special_File, a file that
// cannot be opened with `words` as With_System_Reason gives them (without
// words, as Cannot_Open_Words), an empty name as Refuse_No_Name.
void Open_Regular_File(const QString& path, QFile& file, const QString& words = QString());

// The largest file Read_Bytes reads whole.
inline constexpr qint64 Max_File_Bytes = 4LL << 30;

// A file's bytes; throws VAzaZeriVader as Cannot_Open_Words when it cannot
// be opened or read, and refuses what is not a regular file as
// Refuse_Special_File and an empty name as Refuse_No_Name.
QByteArray Read_Bytes(const QString& path);

// The text last read into each column. A cell equal to the one above it
// (units, media, manufacturers repeat down a meter list) takes that cell's
// text instead of a copy of its own, so a million such cells hold one text.
class Repeated_Texts {
 public:
  const QString& Share(int col, QString text);

 private:
  std::vector<QString> last_;
};

// The lines Split_Lines gives, one at a time: the bytes are read and decoded
// a block at a time, so a large file is never held as one text, nor as a
// string per line, nor (read from a file) as one byte array.
class Line_Reader {
 public:
  // How a text without a byte-order mark is read: as UTF-8 when it is valid
  // UTF-8, else as Windows-1252; or in the OEM code page.
  enum class Unmarked { Detect, Oem };
  // The bytes must outlive the reader.
  explicit Line_Reader(QByteArrayView bytes, Unmarked unmarked = Unmarked::Detect);
  // Reads the device from where it stands to its end; a device that can
  // seek is read twice when its text has other characters than ASCII (once
  // to judge the encoding).
  explicit Line_Reader(QIODevice& device, Unmarked unmarked = Unmarked::Detect);
  Line_Reader(const Line_Reader&) = delete;
  Line_Reader& operator=(const Line_Reader&) = delete;
  // The next line, valid until the next call; false when none is left.
  bool Next(QStringView& line);
  // Back to the first line, the encoding kept; false when the device cannot
  // seek back.
  bool Rewind();

 private:
  enum class Codec { Ascii_So_Far, Utf8, Utf16LE, Utf16BE, Ansi, Oem };
  void Choose_Codec();
  void Make_Decoder();
  bool Valid_Utf8(QByteArrayView current);
  // The next block as read or sliced, and the next not yet decoded (the
  // first block waits while the codec is chosen); empty at the end.
  QByteArrayView Read_Block();
  QByteArrayView Next_Bytes();
  // Decodes the next block after what is left of the text; false at the end.
  bool Fill();

  Unmarked unmarked_ = Unmarked::Detect;
  Codec codec_ = Codec::Ascii_So_Far;
  std::optional<QStringDecoder> decoder_;
  QIODevice* device_ = nullptr;
  qint64 device_start_ = 0;
  bool device_end_ = false;
  QByteArray read_buffer_;
  QByteArray held_;
  QByteArrayView all_;       // bytes in memory
  QByteArrayView rest_;      // of them, those not read yet
  qsizetype mark_size_ = 0;  // the byte-order mark's
  QByteArrayView pending_;
  bool exhausted_ = false;
  // Grown with realloc: a large buffer moves its pages to the bigger place
  // instead of being copied into fresh memory.
  struct Free_Text {
    void operator()(char16_t* p) const { std::free(p); }
  };
  std::unique_ptr<char16_t, Free_Text> text_;
  qsizetype capacity_ = 0;
  qsizetype size_ = 0;
  qsizetype pos_ = 0;  // where the next line starts in text_
};

// The text (UTF-8 or UTF-16 by byte-order mark, else UTF-8 when valid, else
// Windows-1252, or the OEM code page when asked) split at CR LF, LF or CR; a
// last empty line is dropped.
QStringList Split_Lines(const QByteArray& bytes, Line_Reader::Unmarked unmarked = Line_Reader::Unmarked::Detect);

// A file opened to be read through a Line_Reader. Throws VAzaZeriVader as
// Read_Bytes when it cannot be opened, and refuses what
// is not a regular file as Refuse_Special_File.
class Input_File {
 public:
  explicit Input_File(const QString& path);
  QIODevice& Device() { return *device_; }
  // Whether the file holds no byte (asked before reading any).
  bool Empty() { return device_->peek(1).isEmpty(); }

 private:
  QFile file_;
  QIODevice* device_ = &file_;
};

// Replaces the file through a temporary file beside it: a failed write
// leaves the old file (or none) as it was.
void Write_File(const QString& path, const QByteArray& bytes);
// The same write for the exports that report a file they cannot make as
// VAzaZeriVader "Cannot Create file " and the name, then ": " and the
// system's reason.
void Write_Created_File(const QString& path, const QByteArray& bytes);

// Leading blanks, a sign, a "$" or "0x" hexadecimal prefix, then digits up
// to the first other character; an empty text reads as 0.
long long Lenient_Number(QStringView text);

// The storage column of save-range column c: itself with SaveHiddenCells
// (hidden columns are counted on past the visible ones), else the real
// column of the display column.
int Save_Col(TZadIrururOziz& grid, int c);

// The storage column a reader puts save-range column c into: the one the
// writer took it from (Save_Col); a column past the shown ones lies past the
// hidden ones too.
int Load_Col(TZadIrururOziz& grid, int c);

// The footer rows that end the save range (it takes them with the fixed
// rows): a reader puts the last rows it reads back into the footer rows.
int Footer_Rows_Written(TZadIrururOziz& grid);

// Whether the last records a reader met are the footer rows as the grid holds
// them now: records[i][k] is the field of save-range column sc + k in the
// i-th of them. Only then do they go back into the footer rows; a file the
// grid did not write ends in records of its own, and those load as data rows
// rather than being lost under the footer.
bool Footer_Records_Match(TZadIrururOziz& grid, int sc, const std::vector<std::vector<QString>>& records);

// Whether a file's text stands for footer cell (col, row) as the grid holds it.
bool Footer_Cell_Matches(TZadIrururOziz& grid, int col, int row, const QString& text);

// The footer rows' texts before a load writes into them.
struct Footer_Snapshot {
  int cols = 0;
  std::vector<std::vector<QString>> rows;
};
Footer_Snapshot Take_Footer_Snapshot(TZadIrururOziz& grid);

// After a load put a file's last records into the footer rows: they stay
// there only where they are the footer the grid wrote, which the file shows
// by holding the footer's own texts and, in its calculated cells, the values
// the calculations give over the data rows loaded. Otherwise they are
// records of the file's own: they become data rows after the loaded ones,
// and the footer rows get their texts back.
void Settle_Footer_Rows(TZadIrururOziz& grid, const Footer_Snapshot& before);

// Largest counts a file may set.
inline constexpr long long Max_Columns = 65536;
inline constexpr long long Max_Rows = 50'000'000;

}  // namespace grid_files
