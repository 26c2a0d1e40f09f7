#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/file_descriptor.h"

File_Read_Error::File_Read_Error(const QString& path, const QString& message, const QString& reason, int error,
                                 Kind kind)
    : std::runtime_error(message.toStdString()), path_(path), reason_(reason), error_(error), kind_(kind) {}

bool File_Read_Error::Missing() const { return error_ == ENOENT || error_ == ENOTDIR; }

namespace whole_file {
namespace {

[[noreturn]] void Fail(const QString& path, int error) {
  const QString reason = QString::fromLocal8Bit(std::strerror(error));
  throw File_Read_Error(path, QStringLiteral("Cannot read file %1: %2").arg(path, reason), reason, error);
}

[[noreturn]] void Refuse(const QString& path, const QString& kind) {
  const QString reason = QStringLiteral("%1, not a regular file").arg(kind);
  throw File_Read_Error(path, QStringLiteral("File %1 is %2").arg(path, reason), reason, 0,
                        File_Read_Error::Kind::Special_File);
}

}  // namespace

QString Special_File_Refusal(const QString& path) {
  const QString kind = atomic_file::Special_File_Kind(path);
  return kind.isEmpty() ? QString() : QStringLiteral("File %1 is %2, not a regular file").arg(path, kind);
}

QString Not_A_Folder_Refusal(const QString& path) {
  struct stat status {};
  if (path.isEmpty() || stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISDIR(status.st_mode)) return {};
  const QString kind =
      S_ISREG(status.st_mode) ? QStringLiteral("a regular file") : atomic_file::Kind_Of(status.st_mode);
  return QStringLiteral("Folder %1 is %2, not a folder").arg(path, kind);
}

namespace {

// The descriptor of the regular file `path`, opened for reading: refused by
// its name's kind first (opening a device may do something), then opened
// without waiting and checked again on the opened file, so that a FIFO put
// in the file's place since the check is refused instead of waited on.
int Open_Regular(const QString& path, struct stat& status) {
  if (const QString kind = atomic_file::Special_File_Kind(path); !kind.isEmpty()) Refuse(path, kind);
  const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail(path, errno);
  File_Descriptor guard(fd);
  if (fstat(fd, &status) != 0) Fail(path, errno);
  if (!S_ISREG(status.st_mode)) Refuse(path, atomic_file::Kind_Of(status.st_mode));
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return guard.Release();
}

QByteArray Read_Bounded(const QString& path, qint64 max_bytes, bool cut) {
  struct stat status {};
  const File_Descriptor file(Open_Regular(path, status));
  QByteArray bytes;
  // The size told is a first guess only: a file may grow while it is read,
  // and files of /proc tell none.
  bytes.reserve(qsizetype(std::min<qint64>(std::max<qint64>(status.st_size, 0), max_bytes) + 1));
  char block[64 * 1024];
  for (;;) {
    const ssize_t got = read(file.Get(), block, sizeof block);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(path, errno);
    }
    if (got == 0) break;
    if (bytes.size() + got > max_bytes && cut) {
      bytes.append(block, qsizetype(max_bytes - bytes.size()));
      break;
    }
    if (bytes.size() + got > max_bytes) {
      const QString reason = QStringLiteral("larger than %1 bytes").arg(max_bytes);
      throw File_Read_Error(path, QStringLiteral("File %1 is %2").arg(path, reason), reason, 0,
                            File_Read_Error::Kind::Too_Large);
    }
    bytes.append(block, got);
  }
  return bytes;
}

}  // namespace

void Open(const QString& path, QFile& file) {
  file.close();
  file.setFileName(path);
  struct stat status {};
  File_Descriptor fd(Open_Regular(path, status));
  if (!file.open(fd.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) Fail(path, EBADF);
  fd.Release();
}

QByteArray Read(const QString& path, qint64 max_bytes) { return Read_Bounded(path, max_bytes, false); }

QByteArray Read_Start(const QString& path, qint64 max_bytes) { return Read_Bounded(path, max_bytes, true); }

}  // namespace whole_file
