// What becomes of the file a save replaces: its name goes with the save, a
// reader that has it open reads it whole to its end, and its room comes back
// to the disk, so saves one after the other on a nearly full disk all land.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/atomic_file.h"
#include "support/small_tmpfs.h"
#include "support/temp_dir.h"

namespace {

constexpr int kMegabyte = 1 << 20;

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Reads what is left of `fd` from where it stands.
QByteArray Read_Rest(int fd) {
  QByteArray out;
  char block[65536];
  for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;) out.append(block, got);
  return out;
}

TEST(ReplacedFile, ItsNameGoesAndAReaderKeepsItWhole) {
  // Small and large old files, on both sides of where their room is given
  // back apart from the save.
  for (const int megabytes : {1, 24}) {
    SCOPED_TRACE(megabytes);
    Temp_Dir dir;
    const QString path = dir.File("meters.csv");
    const QByteArray old_bytes(megabytes * kMegabyte, 'o');
    atomic_file::Write(path, old_bytes);
    const int reader = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    atomic_file::Write(path, "new");
    EXPECT_EQ(Entries(dir.Path()), QStringList{"meters.csv"});
    EXPECT_EQ(dir.Read("meters.csv"), "new");
    struct stat status {};
    ASSERT_EQ(fstat(reader, &status), 0);
    EXPECT_EQ(status.st_nlink, 0u);
    EXPECT_EQ(Read_Rest(reader), old_bytes);
    close(reader);
  }
}

// A disk with room for two large files and a little more: each save needs
// the room of the file the one before replaced.
TEST(ReplacedFile, ItsRoomComesBackForTheNextSave) {
  Temp_Dir dir;
  std::string why_not;
  const QString mount = dir.Path();
  const std::optional<std::string> result = Run_On_Small_Tmpfs(
      mount, 52 * 1024,
      [&]() -> std::string {
        const QString path = mount + "/meters.csv";
        try {
          for (char fill = 'a'; fill <= 'h'; ++fill) atomic_file::Write(path, QByteArray(24 * kMegabyte, fill));
        } catch (const File_Write_Error& e) {
          return e.what();
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return "cannot read the file back";
        const QByteArray bytes = file.readAll();
        return bytes == QByteArray(24 * kMegabyte, 'h') ? Entries(mount).join(',').toStdString() : "wrong contents";
      },
      why_not);
  if (!result) GTEST_SKIP() << "no tmpfs can be mounted here: " << why_not;
  EXPECT_EQ(*result, "meters.csv");
}

}  // namespace
