#pragma once
// Whole-file reads for the readers of configuration, settings and grid
// files. What is not a regular file is refused before it is opened (opening
// a FIFO waits for a writer for good, a device such as /dev/zero never
// ends), and a file is read no further than the caller's bound.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdexcept>

// A read that failed. what() is the reader's whole message; Reason() the
// system's reason alone ("Permission denied", "a FIFO, not a regular file"),
// for callers that put it after a text of their own.
class File_Read_Error : public std::runtime_error {
 public:
  enum class Kind { System, Special_File, Too_Large };
  File_Read_Error(const QString& path, const QString& message, const QString& reason, int error,
                  Kind kind = Kind::System);
  const QString& Path() const { return path_; }
  const QString& Reason() const { return reason_; }
  // The system's error number; 0 for a special file or a file over the bound.
  int Error() const { return error_; }
  bool Missing() const;
  Kind What() const { return kind_; }

 private:
  QString path_;
  QString reason_;
  int error_;
  Kind kind_;
};

namespace whole_file {

inline constexpr qint64 Default_Max_Bytes = 256LL << 20;

// "File <path> is a FIFO, not a regular file" (a device, a folder, a
// socket, a special file) when `path`, its links followed, names something
// other than a regular file; an empty text for a regular file or none.
QString Special_File_Refusal(const QString& path);

// "Folder <path> is a regular file, not a folder" (a FIFO, a device, ...) when
// `path`, its links followed, is there but is no folder; an empty text for a
// folder or nothing.
QString Not_A_Folder_Refusal(const QString& path);

// The bytes of the regular file `path`, at most `max_bytes` of them. Throws
// File_Read_Error: a special file with Special_File_Refusal's text, a file
// that cannot be opened or read with "Cannot read file <path>: <reason>", a
// longer one with "File <path> is larger than <n> bytes".
QByteArray Read(const QString& path, qint64 max_bytes = Default_Max_Bytes);

// Opens the regular file `path` in `file` to be read, for readers that read
// a file their own way (a stream, a picture). The kind is checked before
// the open and again on the opened file, which is opened without waiting:
// a FIFO put in the file's place between a check of the name and the open
// is refused, not waited on for good. Throws File_Read_Error as Read.
void Open(const QString& path, QFile& file);

// The first `max_bytes` bytes of the regular file `path` (all of a shorter
// one), for readers that look at a file's start; errors as Read.
QByteArray Read_Start(const QString& path, qint64 max_bytes);

}  // namespace whole_file
