#include "platform/text_file.h"

#include <QStringDecoder>

#include "platform/ansi_codec.h"
#include "platform/whole_file.h"

namespace text_file {
namespace {

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark) {
  if (bytes.size() < static_cast<qsizetype>(mark.size())) return false;
  qsizetype i = 0;
  for (unsigned char b : mark)
    if (static_cast<unsigned char>(bytes[i++]) != b) return false;
  return true;
}

// The byte-order mark is cut off by the caller: a U+FEFF after it is the
// text's own first character, which the decoder would otherwise drop. A
// marked text reads as the grid's block-wise reader reads it: bytes cut by
// the end make no character.
QString DecodeWith(QStringDecoder::Encoding encoding, const QByteArray& bytes) {
  QStringDecoder decoder(encoding, QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

}  // namespace

QString Decode(const QByteArray& bytes) {
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return DecodeWith(QStringDecoder::Utf8, bytes.mid(3));
  if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeWith(QStringDecoder::Utf16LE, bytes.mid(2));
  if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeWith(QStringDecoder::Utf16BE, bytes.mid(2));
  // Stateless, so that a character cut by the end of the text is an error:
  // a Windows-1252 text whose last character is its only one past ASCII
  // ("Citt\xE0") is no UTF-8.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return ansi::Decode(bytes);
}

std::optional<QStringList> Read_Lines(const QString& path, QString* why_not) {
  QByteArray bytes;
  try {
    bytes = whole_file::Read(path, Max_Bytes);
  } catch (const File_Read_Error& e) {
    if (why_not) *why_not = QString::fromStdString(e.what());
    return std::nullopt;
  }
  const QString text = Decode(bytes);
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return lines;
}

}  // namespace text_file
