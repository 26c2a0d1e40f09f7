/*
 * Opens the path first and then checks the type through the descriptor, so the file judged is the
 * very one the caller goes on to read.
 */
#include "grid/workbook/access_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace grid_database {

int Open_Regular_File(const QString& path, QString& kind) {
  kind.clear();
  const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  // Zeroed so that when fstat fails the mode stays 0, no type below matches, and `kind` stays
  // empty with errno telling why.
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    // Kept because close() may overwrite errno.
    const int error = errno;
    if (S_ISFIFO(status.st_mode))
      kind = QStringLiteral("a FIFO");
    else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
      kind = QStringLiteral("a device");
    else if (S_ISDIR(status.st_mode))
      kind = QStringLiteral("a folder");
    else if (S_ISSOCK(status.st_mode))
      kind = QStringLiteral("a socket");
    else if (status.st_mode != 0)
      kind = QStringLiteral("a special file");
    close(fd);
    errno = error;
    return -1;
  }
  // Clears only this flag, which was needed just for the open, and keeps the others.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace grid_database
