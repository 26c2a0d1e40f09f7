// The configuration files' readers and writers as the editors call them,
// given what an ordinary user may leave in a configuration folder: a FIFO,
// a link to /dev/zero or a folder in a file's place is refused at once with
// a reason the editor can show (it read as a missing file, or hung), and a
// file made read-only is not replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <optional>

#include "editors/files/canopen_table_file.h"
#include "editors/files/m_bus_network_file.h"
#include "editors/files/par_gen_settings.h"
#include "platform/atomic_file.h"
#include "support/late_fifo_writer.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace {

// What a reader reports for `path`: its error, empty when it read the file
// (or took it for a missing one) without a word.
using Reader = std::function<QString(const QString& path)>;

const std::pair<const char*, Reader> kReaders[] = {
    {"Read_M_Bus_Network", [](const QString& p) { return Read_M_Bus_Network(p, 6).error; }},
    {"Read_Par_Gen_Salvaged", [](const QString& p) { return Read_Par_Gen_Salvaged(p, 6).error; }},
    {"Read_CANopen_Tables", [](const QString& p) { return Read_CANopen_Tables(p, CANopen_Table_Kind::PDO).error; }},
};

}  // namespace

// A process opens the FIFO for writing after five seconds, so a reader that
// opened it fails the test (with an empty file) instead of hanging it.
TEST(ConfigFileGuards, ReadersRefuseSpecialFilesWithTheirKind) {
  Temp_Dir dir;
  const QString fifo = dir.File("M_Bus.xml");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString zero = dir.File("ParGen.xml");
  ASSERT_TRUE(QFile::link("/dev/zero", zero));
  const QString folder = dir.File("PDO_CANopen.xml");
  ASSERT_TRUE(QDir().mkdir(folder));
  const Late_Fifo_Writer writer(fifo);
  ASSERT_TRUE(writer.Started());
  const std::pair<QString, const char*> files[] = {{fifo, "a FIFO"}, {zero, "a device"}, {folder, "a folder"}};
  QElapsedTimer clock;
  clock.start();
  for (const auto& [name, read] : kReaders)
    for (const auto& [path, kind] : files) {
      const QString error = read(path);
      EXPECT_TRUE(error.contains(QStringLiteral("File %1 is %2, not a regular file").arg(path, kind)))
          << name << " on " << kind << ": \"" << error.toStdString() << "\"";
    }
  EXPECT_LT(clock.elapsed(), 4000) << "a reader waited on the FIFO";
}

// A configuration folder replaced by a file, or by a FIFO: each reader read it
// as a missing file and the editor opened with its defaults without a word.
// Each names the folder now, in its case as found, and never opens it.
TEST(ConfigFileGuards, ReadersNameAFolderThatIsNone) {
  Temp_Dir dir;
  const QString file = dir.Write("Plant", "not a configuration");
  const QString fifo = dir.File("Pump");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const std::pair<QString, const char*> folders[] = {{file, "a regular file"}, {fifo, "a FIFO"}};
  for (const auto& [name, read] : kReaders)
    for (const auto& [folder, kind] : folders)
      for (const char* file_name : {"M_Bus.xml", "ParGen.xml", "PDO_CANopen.xml"}) {
        const QString error = read(folder + "/" + file_name);
        EXPECT_EQ(error, QStringLiteral("Folder %1 is %2, not a folder").arg(folder, kind))
            << name << " in " << kind << " " << file_name;
      }
  // A folder that is there, and one that is not, are no matter of this check.
  for (const auto& [name, read] : kReaders) {
    EXPECT_EQ(read(dir.File("ParGen.xml")), QString()) << name;
    EXPECT_EQ(read(dir.File("Gone/ParGen.xml")), QString()) << name;
  }
}

// As an ordinary user (root becomes "nobody" in a child), a configuration
// file of mode 0444 was replaced by every save; each writer now refuses with
// the system's reason and the file stays.
TEST(ConfigFileGuards, WritersLeaveReadOnlyFilesAlone) {
  Temp_Dir dir;
  ASSERT_TRUE(Open_Folder_To_Others(dir.Path()));
  const std::pair<const char*, std::function<void(const QString&)>> writers[] = {
      {"Write_M_Bus_Network", [](const QString& p) { Write_M_Bus_Network(p, {}, 6); }},
      {"Write_Par_Gen", [](const QString& p) { Write_Par_Gen(p, Par_Gen_Settings{}, 6); }},
      {"Write_CANopen_Tables",
       [](const QString& p) { Write_CANopen_Tables(p, CANopen_Tables{}, CANopen_Table_Kind::PDO, 6); }},
  };
  for (const auto& [name, write] : writers) {
    const QString path = dir.Write(QString::fromLatin1(name) + ".xml", "<kept/>");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  }
  std::string why_not;
  const std::optional<std::string> said = Run_As_Ordinary_User(
      [&] {
        std::string out;
        for (const auto& [name, write] : writers) {
          try {
            write(dir.File(QString::fromLatin1(name) + ".xml"));
            out += std::string(name) + ": replaced the file\n";
          } catch (const File_Write_Error& e) {
            if (!std::string(e.what()).ends_with(": Permission denied"))
              out += std::string(name) + ": " + e.what() + "\n";
          }
        }
        return out;
      },
      why_not);
  if (!said) GTEST_SKIP() << why_not;
  EXPECT_EQ(*said, "");
  for (const auto& [name, write] : writers) EXPECT_EQ(dir.Read(QString::fromLatin1(name) + ".xml"), "<kept/>") << name;
}

// The editors' writers given a FIFO, and a link to a device node the test
// made, as their file: each renamed a new file over it and reported
// success. Each now refuses in the readers' words at once, and the FIFO,
// the link and the node stay.
TEST(ConfigFileGuards, WritersLeaveSpecialFilesAlone) {
  Temp_Dir dir;
  const QString node = dir.File("node");
  // The null device's numbers; a node of the test's own, in its own folder.
  const bool devices = mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::pair<const char*, std::function<void(const QString&)>> writers[] = {
      {"Write_M_Bus_Network", [](const QString& p) { Write_M_Bus_Network(p, {}, 6); }},
      {"Write_Par_Gen", [](const QString& p) { Write_Par_Gen(p, Par_Gen_Settings{}, 6); }},
      {"Write_CANopen_Tables",
       [](const QString& p) { Write_CANopen_Tables(p, CANopen_Tables{}, CANopen_Table_Kind::PDO, 6); }},
  };
  for (const auto& [name, write] : writers)
    for (const QString kind : {"a FIFO", "a device"}) {
      if (kind == "a device" && !devices) continue;
      const QString path = dir.File(QString::fromLatin1(name) + (kind == "a FIFO" ? "_fifo.xml" : "_device.xml"));
      const QByteArray native = QFile::encodeName(path);
      if (kind == "a FIFO")
        ASSERT_EQ(mkfifo(native.constData(), 0600), 0);
      else
        ASSERT_TRUE(QFile::link(node, path));
      std::optional<Late_Fifo_Writer> late;
      if (kind == "a FIFO") late.emplace(path);
      QElapsedTimer clock;
      clock.start();
      std::string said = "written";
      try {
        write(path);
      } catch (const std::exception& e) {
        said = e.what();
      }
      // The link to the node is named as the link it is, with what it leads to.
      const QString expected =
          kind == "a FIFO"
              ? QStringLiteral("File %1 is %2, not a regular file").arg(path, kind)
              : QStringLiteral("File %1 is a link to \"%2\", which is %3, not a regular file").arg(path, node, kind);
      EXPECT_EQ(said, expected.toStdString()) << name << " on " << kind.toStdString();
      EXPECT_LT(clock.elapsed(), 4000) << name << " waited on " << kind.toStdString();
      struct stat status {};
      if (kind == "a FIFO")
        EXPECT_TRUE(lstat(native.constData(), &status) == 0 && S_ISFIFO(status.st_mode)) << name;
      else
        EXPECT_TRUE(QFile::symLinkTarget(path) == node && stat(native.constData(), &status) == 0 &&
                    S_ISCHR(status.st_mode))
            << name;
    }
  if (!devices) GTEST_SKIP() << "no device node could be made (not root): the FIFO cases ran";
}
