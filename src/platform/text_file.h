#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace text_file {

// Decodes a text file's bytes: a UTF-8, UTF-16LE or UTF-16BE byte-order mark
// decides the encoding; without one the text is UTF-8 when it is valid UTF-8,
// otherwise Windows-1252 (the code page the Windows tools wrote).
QString Decode(const QByteArray& bytes);

// The largest file Read_Lines reads.
inline constexpr qint64 Max_Bytes = 64LL << 20;

// Whole file as lines (CR LF or LF ends); nullopt when it cannot be read,
// with the reason in `why_not` when given: what is not a regular file is
// refused before it is opened ("File <path> is a FIFO, not a regular file"),
// a file over Max_Bytes is not read.
std::optional<QStringList> Read_Lines(const QString& path, QString* why_not = nullptr);

}  // namespace text_file
