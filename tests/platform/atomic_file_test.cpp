// Saves under faults and hostile folders: a full disk keeps the old file and
// says why; links never carry a save meant for PROJECTS out of it; a
// temporary file left by a killed save goes at the next save, and two saves
// at once never mix.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "platform/file_set.h"
#include "support/small_tmpfs.h"
#include "support/temp_dir.h"

namespace {

bool Link(const QString& target, const QString& link) { return QFile::link(target, link); }

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

std::string Write_Error(const QString& path, const QByteArray& bytes) {
  try {
    atomic_file::Write(path, bytes);
  } catch (const File_Write_Error& e) {
    return e.what();
  }
  return {};
}

// PROJECTS guarded as the program guards it, the rest of the machine beside it.
class Guarded_Projects : public ::testing::Test {
 protected:
  Temp_Dir program;
  Temp_Dir outside;
  QString projects;
  void SetUp() override {
    projects = program.File("PROJECTS");
    ASSERT_TRUE(QDir().mkpath(projects + "/Plant/bin"));
    atomic_file::Guard_Folder(projects);
  }
  void TearDown() override { atomic_file::Guard_Folder(QString()); }
  void Expect_Refused(const QString& path, const char* what) {
    SCOPED_TRACE(what);
    const std::string error = Write_Error(path, "<new/>");
    EXPECT_NE(error.find(path.toStdString()), std::string::npos) << error;
    EXPECT_NE(error.find("outside the folder"), std::string::npos) << error;
  }
};

TEST_F(Guarded_Projects, LinksLeadingOutsideAreRefusedAndNothingIsWritten) {
  outside.Write("old.xml", "old");
  ASSERT_TRUE(Link(outside.Path(), projects + "/Elsewhere"));
  ASSERT_TRUE(Link(outside.File("old.xml"), projects + "/Plant/M_Bus.xml"));
  ASSERT_TRUE(Link(outside.File("new.xml"), projects + "/Plant/ParGen.xml"));  // dangling
  ASSERT_TRUE(QDir().mkpath(projects + "/Other"));
  ASSERT_TRUE(Link(outside.Path(), projects + "/Other/bin"));
  // A link through a second link inside PROJECTS.
  ASSERT_TRUE(Link(projects + "/Plant/M_Bus.xml", projects + "/Plant/Chain.xml"));

  Expect_Refused(projects + "/Elsewhere/M_Bus.xml", "configuration folder is a link");
  Expect_Refused(projects + "/Plant/M_Bus.xml", "the file is a link");
  Expect_Refused(projects + "/Plant/ParGen.xml", "a dangling link");
  Expect_Refused(projects + "/Other/bin/bank1.bin", "bin is a link");
  Expect_Refused(projects + "/Plant/Chain.xml", "a chain of links");
  Expect_Refused(projects + "/Plant/../Elsewhere/x.xml", "a path that climbs");
  EXPECT_EQ(Entries(outside.Path()), QStringList{"old.xml"});
  EXPECT_EQ(outside.Read("old.xml"), "old");
}

TEST_F(Guarded_Projects, LinksThatStayInsideAndALinkedProjectsFolderAreFine) {
  ASSERT_TRUE(Link(projects + "/Plant", projects + "/Alias"));
  atomic_file::Write(projects + "/Alias/M_Bus.xml", "<a/>");
  EXPECT_EQ(program.Read("PROJECTS/Plant/M_Bus.xml"), "<a/>");
  // A file link to another configuration is replaced where it points.
  ASSERT_TRUE(Link(projects + "/Plant/M_Bus.xml", projects + "/Plant/Copy.xml"));
  atomic_file::Write(projects + "/Plant/Copy.xml", "<b/>");
  EXPECT_EQ(program.Read("PROJECTS/Plant/M_Bus.xml"), "<b/>");
  EXPECT_TRUE(QFileInfo(projects + "/Plant/Copy.xml").isSymLink());

  // PROJECTS itself may live elsewhere: its real path is what counts.
  const QString moved = outside.File("projects");
  ASSERT_TRUE(QDir().rename(projects, moved));
  ASSERT_TRUE(Link(moved, projects));
  atomic_file::Write(projects + "/Plant/ParGen.xml", "<c/>");
  EXPECT_EQ(outside.Read("projects/Plant/ParGen.xml"), "<c/>");
  // Writes elsewhere are not the guard's business.
  atomic_file::Write(outside.File("free.txt"), "x");
  EXPECT_EQ(outside.Read("free.txt"), "x");
}

TEST(AtomicFile, LinkLoopAndMissingFolderAreClearErrors) {
  Temp_Dir dir;
  ASSERT_TRUE(Link(dir.File("b"), dir.File("a")));
  ASSERT_TRUE(Link(dir.File("a"), dir.File("b")));
  EXPECT_NE(Write_Error(dir.File("a"), "x").find("symbolic links"), std::string::npos)
      << Write_Error(dir.File("a"), "x");
  EXPECT_NE(Write_Error(dir.File("none/f.xml"), "x").find("No such file or directory"), std::string::npos);
  EXPECT_EQ(Write_Error(dir.Path(), "x"),
            QStringLiteral("File %1 is a folder, not a regular file").arg(dir.Path()).toStdString());
}

// What a killed save left (under this version's names or the fixed name of
// older ones) goes at the next save; a link planted under a temporary name is
// never written through.
TEST(AtomicFile, LeftoverOrPlantedTemporaryFileIsReplaced) {
  Temp_Dir dir, outside;
  const QString path = dir.Write("M_Bus.xml", "old");
  dir.Write("M_Bus.xml.saving", "half a file from a killed save of an older version");
  dir.Write("M_Bus.xml.k3j9x0a7qe.saving", "half a file from a killed save");
  atomic_file::Write(path, "new");
  EXPECT_EQ(dir.Read("M_Bus.xml"), "new");
  EXPECT_EQ(Entries(dir.Path()), QStringList{"M_Bus.xml"});

  outside.Write("victim", "keep");
  ASSERT_TRUE(Link(outside.File("victim"), dir.File("M_Bus.xml.saving")));
  atomic_file::Write(path, "newer");
  EXPECT_EQ(dir.Read("M_Bus.xml"), "newer");
  EXPECT_EQ(outside.Read("victim"), "keep");
}

// A save under way holds its temporary file locked: neither the removal at a
// read nor the one at the opening of a configuration takes it, so the save
// still lands; the dead ones beside it go.
TEST(AtomicFile, ALiveSavesTemporaryFileIsLeftAloneAndDeadOnesGo) {
  Temp_Dir dir;
  const QString path = dir.Write("grid.csv", "old");
  atomic_file::Writer live(path);
  live.Append("new,");
  dir.Write("grid.csv.saving", "older version's leftover");
  dir.Write("grid.csv.0123456789.saving", "killed save's leftover");
  dir.Write("other.csv.abcdefghij.saving", "another file's leftover");
  atomic_file::Remove_Left_Temporary(path);
  QStringList left = Entries(dir.Path());
  EXPECT_EQ(left.size(), 3) << left.join(' ').toStdString();
  EXPECT_TRUE(left.contains("other.csv.abcdefghij.saving"));
  EXPECT_EQ(atomic_file::Remove_Stale_Temporaries(dir.Path()), 1);
  left = Entries(dir.Path());
  ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
  EXPECT_TRUE(left[1].startsWith("grid.csv.") && left[1].endsWith(".saving")) << left[1].toStdString();
  live.Append("still being written");
  live.Commit();
  EXPECT_EQ(dir.Read("grid.csv"), "new,still being written");
  EXPECT_EQ(Entries(dir.Path()), QStringList{"grid.csv"});
}

// Two copies of the program save one file at once, each 100 times, one all
// at once and one in parts, while reads clear what killed saves left as
// loads do: no save fails, and every read and the final file are one of
// the two whole.
TEST(AtomicFile, TwoProcessesSavingOneFileLeaveOneWholeFile) {
  Temp_Dir dir;
  const QByteArray a = QByteArray(300 * 1024, 'a') + "end of a";
  const QByteArray b = QByteArray(200 * 1024, 'b') + "end of b";
  const QString path = dir.Write("settings.ini", a);
  const auto check = [&](const char* who) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s: cannot read: %s\n", who, qPrintable(file.errorString()));
      return false;
    }
    const QByteArray got = file.readAll();
    if (got == a || got == b) return true;
    std::fprintf(stderr, "%s: read %lld bytes that are neither save\n", who, static_cast<long long>(got.size()));
    return false;
  };
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = fork();
    ASSERT_GE(children[child], 0);
    if (children[child] != 0) continue;
    int failures = 0;
    for (int save = 0; save < 100; ++save) {
      try {
        atomic_file::Remove_Left_Temporary(path);
        if (child == 0) {
          atomic_file::Write(path, a);
        } else {
          atomic_file::Writer file(path);
          for (qsizetype at = 0; at < b.size(); at += 16 * 1024)
            file.Append(QByteArrayView(b).sliced(at, std::min<qsizetype>(16 * 1024, b.size() - at)));
          file.Commit();
        }
      } catch (const File_Write_Error& e) {
        std::fprintf(stderr, "save %d of child %d failed: %s\n", save, child, e.what());
        ++failures;
      }
      if (!check(child == 0 ? "child 0" : "child 1")) ++failures;
    }
    _exit(failures == 0 ? 0 : 1);
  }
  int bad_reads = 0;
  int running = 2;
  while (running > 0) {
    if (!check("parent")) ++bad_reads;
    atomic_file::Remove_Stale_Temporaries(dir.Path());
    for (pid_t& child : children) {
      int status = 0;
      if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a child's save or read failed";
        child = 0;
        --running;
      }
    }
  }
  EXPECT_EQ(bad_reads, 0);
  EXPECT_TRUE(check("final"));
  EXPECT_EQ(Entries(dir.Path()), QStringList{"settings.ini"});
}

// A file written in parts: the old file stands until the commit; a writer
// given up (a producer's exception) leaves the old file and no temporary one;
// a path that cannot be written fails at the first part.
TEST(AtomicFile, WriterInPartsReplacesOnlyOnCommit) {
  Temp_Dir dir;
  const QString path = dir.Write("grid.csv", "old");
  {
    atomic_file::Writer file(path);
    file.Append("a,b\r\n");
    file.Append("c,d\r\n");
    EXPECT_EQ(dir.Read("grid.csv"), "old");
    file.Commit();
  }
  EXPECT_EQ(dir.Read("grid.csv"), "a,b\r\nc,d\r\n");
  EXPECT_EQ(Entries(dir.Path()), QStringList{"grid.csv"});

  {
    atomic_file::Writer file(path);
    file.Append("half");
  }
  EXPECT_EQ(dir.Read("grid.csv"), "a,b\r\nc,d\r\n");
  EXPECT_EQ(Entries(dir.Path()), QStringList{"grid.csv"});

  atomic_file::Writer nowhere(dir.File("none/grid.csv"));
  EXPECT_THROW(nowhere.Append("x"), File_Write_Error);
  EXPECT_THROW(nowhere.Commit(), File_Write_Error);

  // Nothing appended still makes an empty file.
  atomic_file::Writer empty(dir.File("empty.csv"));
  empty.Commit();
  EXPECT_TRUE(QFileInfo(dir.File("empty.csv")).exists());
  EXPECT_EQ(QFileInfo(dir.File("empty.csv")).size(), 0);
}

TEST(AtomicFile, KeepsThePermissionsOfTheReplacedFile) {
  Temp_Dir dir;
  const QString path = dir.Write("bank1.bin", "old");
  const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(path, mode));
  atomic_file::Write(path, "new");
  EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther |
                                        QFile::WriteGroup | QFile::WriteOther),
            mode);
}

// Saves `saves` times (all at once and in parts by turns) while a forked
// helper exchanges the target with a FIFO beside it over and over, so the
// FIFO comes and goes between any two steps of a save. Every save must land
// or refuse the FIFO, and the FIFO must be there at the end under one of
// the two names: a save that renamed over it would have removed it. Gives
// what went wrong, empty when nothing did.
std::string Save_Under_A_Swap_Loop(const QString& folder, int saves) {
  const QString target = folder + "/M_Bus.xml";
  const QByteArray side = QFile::encodeName(folder + "/side.fifo");
  const QByteArray native = QFile::encodeName(target);
  {
    QFile old(target);
    if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3) return "cannot write the old file";
  }
  if (mkfifo(side.constData(), 0600) != 0) return "cannot make the FIFO";
  const pid_t swapper = fork();
  if (swapper < 0) return "cannot fork";
  if (swapper == 0)
    for (;;) renameat2(AT_FDCWD, side.constData(), AT_FDCWD, native.constData(), RENAME_EXCHANGE);
  std::string wrong;
  const std::string refusal = QStringLiteral("File %1 is a FIFO, not a regular file").arg(target).toStdString();
  for (int save = 0; save < saves; ++save) {
    try {
      if (save % 2 == 0) {
        atomic_file::Write(target, "new");
      } else {
        atomic_file::Writer file(target);
        file.Append("new");
        file.Commit();
      }
    } catch (const File_Write_Error& e) {
      if (e.what() != refusal) wrong += std::string("save ") + std::to_string(save) + ": " + e.what() + "\n";
    }
  }
  kill(swapper, SIGKILL);
  waitpid(swapper, nullptr, 0);
  int fifos = 0;
  for (const QByteArray& name : {native, side}) {
    struct stat status {};
    if (lstat(name.constData(), &status) != 0) {
      wrong += name.toStdString() + " is gone\n";
    } else if (S_ISFIFO(status.st_mode)) {
      ++fifos;
    } else {
      QFile file(QFile::decodeName(name));
      const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
      if (bytes != "old" && bytes != "new") wrong += name.toStdString() + " holds " + bytes.toStdString() + "\n";
    }
  }
  if (fifos != 1) wrong += std::to_string(fifos) + " FIFOs at the end\n";
  if (Entries(folder) != QStringList({"M_Bus.xml", "side.fifo"}))
    wrong += "left " + Entries(folder).join(' ').toStdString() + "\n";
  return wrong;
}

// A FIFO put in the target's place after a save's last check and before its
// rename was replaced by the new file. The save now exchanges the new file
// with what is there and puts back what is no regular file. Run on a tmpfs
// where one can be mounted: with no disk to wait for, the saves come fast.
TEST(AtomicFile, AFifoSwappedInAtTheLastMomentIsNeverReplaced) {
  Temp_Dir dir;
  std::string why_not;
  const QString mount = dir.Path();
  std::optional<std::string> said = Run_On_Small_Tmpfs(
      mount, 4096, [&] { return Save_Under_A_Swap_Loop(mount, 3000); }, why_not);
  if (!said) said = Save_Under_A_Swap_Loop(mount, 600);
  EXPECT_EQ(*said, "");
}

// A small tmpfs that the new contents do not fit: the message is the system's
// reason with the file's name, the old file stays, no temporary file is left.
TEST(AtomicFile, FullDiskSaysNoSpaceAndKeepsTheOldFile) {
  Temp_Dir dir;
  std::string why_not;
  const QString mount = dir.Path();
  const std::optional<std::string> result = Run_On_Small_Tmpfs(
      mount, 64,
      [&]() -> std::string {
        const QString path = mount + "/PROJECTS/M_Bus.xml";
        QDir().mkpath(mount + "/PROJECTS");
        QFile old(path);
        if (!old.open(QIODevice::WriteOnly) || old.write("old network") != 11) return "cannot write the old file";
        old.close();
        std::string out = Write_Error(path, QByteArray(256 * 1024, 'x'));
        QFile again(path);
        again.open(QIODevice::ReadOnly);
        out += "|" + again.readAll().toStdString() + "|" + Entries(mount + "/PROJECTS").join(',').toStdString();
        // A set of files meets the same end: nothing of the new set is left.
        try {
          file_set::Write(mount + "/PROJECTS", "set.stamp",
                          {{"a.bin", "new a"}, {"b.bin", QByteArray(256 * 1024, 'b')}});
          out += "|set written";
        } catch (const File_Write_Error& e) {
          out += std::string("|") + e.what() + "|" + Entries(mount + "/PROJECTS").join(',').toStdString();
        }
        return out;
      },
      why_not);
  if (!result) GTEST_SKIP() << "no tmpfs can be mounted here: " << why_not;
  const QStringList parts = QString::fromStdString(*result).split('|');
  ASSERT_EQ(parts.size(), 5) << *result;
  EXPECT_TRUE(parts[0].contains("No space left on device")) << parts[0].toStdString();
  EXPECT_TRUE(parts[0].contains(mount + "/PROJECTS/M_Bus.xml")) << parts[0].toStdString();
  EXPECT_EQ(parts[1], "old network");
  EXPECT_EQ(parts[2], "M_Bus.xml");
  EXPECT_TRUE(parts[3].contains("No space left on device")) << parts[3].toStdString();
  EXPECT_TRUE(parts[3].contains("b.bin")) << parts[3].toStdString();
  EXPECT_EQ(parts[4], "M_Bus.xml");
}

}  // namespace
