// The platform's readers and writers against files an ordinary user meets:
// a FIFO or a device where a configuration file should be is refused at
// once with what it is, a file made read-only is not replaced, and a file
// name of up to 255 bytes is saved and its left temporary files found.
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

#include "platform/atomic_file.h"
#include "platform/config_document.h"
#include "platform/file_set.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"
#include "platform/xml_document.h"
#include "support/late_fifo_writer.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace {

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// What a reader says of `path`: its error text, or "read" when it read it.
using Reader = std::function<std::string(const QString& path)>;

std::string Xml_Load(const QString& path) {
  Xml_Document doc;
  try {
    doc.Load_File(path);
  } catch (const Xml_Error& e) {
    return e.what();
  }
  return "read";
}

std::string Config_Load(const QString& path) {
  Xml_Document doc;
  try {
    return config_document::Load(doc, path) ? "read" : "missing";
  } catch (const Xml_Error& e) {
    return e.what();
  }
}

std::string Lines_Read(const QString& path) {
  QString why_not;
  return text_file::Read_Lines(path, &why_not) ? "read" : why_not.toStdString();
}

std::string Whole_Read(const QString& path) {
  try {
    whole_file::Read(path);
  } catch (const File_Read_Error& e) {
    return e.what();
  }
  return "read";
}

// The stamp check of a bank folder whose stamp is `path`.
std::string Stamp_Check(const QString& path) {
  return file_set::Mismatch(QFileInfo(path).path(), QFileInfo(path).fileName()).toStdString();
}

}  // namespace

// Each reader of configuration files given a FIFO, a link to /dev/zero and a
// folder: opening the FIFO waited for a writer for good, /dev/zero was read
// until memory ran out, a folder read as a missing file. Each now refuses
// the file before opening it, within the five seconds before the FIFO's
// writer comes, with the words of the grid's readers.
TEST(FileGuards, ReadersRefuseSpecialFilesAtOnce) {
  Temp_Dir dir;
  const QString fifo = dir.File("M_Bus.xml");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString zero = dir.File("ParGen.xml");
  ASSERT_TRUE(QFile::link("/dev/zero", zero));
  const QString folder = dir.File("CANopen_PDO.xml");
  ASSERT_TRUE(QDir().mkdir(folder));
  const Late_Fifo_Writer writer(fifo);

  const std::pair<const char*, Reader> readers[] = {
      {"Xml_Document::Load_File", Xml_Load}, {"config_document::Load", Config_Load},
      {"text_file::Read_Lines", Lines_Read}, {"whole_file::Read", Whole_Read},
      {"the bank stamp check", Stamp_Check},
  };
  const std::pair<QString, const char*> files[] = {{fifo, "a FIFO"}, {zero, "a device"}, {folder, "a folder"}};
  QElapsedTimer clock;
  clock.start();
  for (const auto& [name, read] : readers)
    for (const auto& [path, kind] : files) {
      const std::string said = read(path);
      EXPECT_NE(said.find(QStringLiteral("%1 is %2, not a regular file").arg(path, kind).toStdString()),
                std::string::npos)
          << name << " on " << kind << ": " << said;
    }
  EXPECT_LT(clock.elapsed(), 4000) << "a reader waited on the FIFO";
}

// A member of a bank set that became a FIFO or a link to /dev/zero since the
// save is not opened, and is named with its kind as an unreadable stamp is
// (it was said to differ from the last save, as a changed file is).
TEST(FileGuards, BankStampCheckDoesNotOpenSpecialMembers) {
  Temp_Dir dir;
  file_set::Write(dir.Path(), "banks.stamp", {{"bank1.bin", "one"}, {"bank2.bin", "two"}});
  ASSERT_TRUE(QFile::remove(dir.File("bank1.bin")));
  ASSERT_EQ(mkfifo(QFile::encodeName(dir.File("bank1.bin")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::remove(dir.File("bank2.bin")));
  ASSERT_TRUE(QFile::link("/dev/zero", dir.File("bank2.bin")));
  const Late_Fifo_Writer writer(dir.File("bank1.bin"));
  QElapsedTimer clock;
  clock.start();
  const QString mismatch = file_set::Mismatch(dir.Path(), "banks.stamp");
  EXPECT_LT(clock.elapsed(), 4000);
  EXPECT_TRUE(
      mismatch.contains("do not belong together: bank1.bin is a FIFO, not a regular file; "
                        "bank2.bin is a device, not a regular file. Compile"))
      << mismatch.toStdString();
  EXPECT_FALSE(mismatch.contains("differ")) << mismatch.toStdString();
}

// A file the user made read-only (0444) in a folder the user may write: a
// rename needs only the folder's permission, so every save replaced it and
// said nothing. Each writer now refuses with the system's reason and leaves
// the file and the folder as they were. As root every file is writable: the
// writers then run as the user "nobody".
TEST(FileGuards, WritersLeaveReadOnlyFilesAlone) {
  Temp_Dir dir;
  ASSERT_TRUE(Open_Folder_To_Others(dir.Path()));
  const QString path = dir.Write("M_Bus.xml", "<kept/>");
  file_set::Write(dir.Path(), "banks.stamp", {{"bank1.bin", "one"}});
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  ASSERT_TRUE(QFile::setPermissions(dir.File("bank1.bin"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  const QStringList before = Entries(dir.Path());

  const std::pair<const char*, std::function<void()>> writers[] = {
      {"atomic_file::Write", [&] { atomic_file::Write(path, "new"); }},
      {"atomic_file::Writer",
       [&] {
         atomic_file::Writer file(path);
         file.Append("new");
         file.Commit();
       }},
      {"Xml_Document::Save",
       [&] {
         Xml_Document doc;
         doc.Add_Root("new");
         doc.Save(path);
       }},
      {"config_document::Save",
       [&] {
         Xml_Document doc;
         config_document::Begin(doc, "M_Bus", "SW_VERSION = 1");
         config_document::Save(doc, dir.File("m_bus.XML"));
       }},
      {"file_set::Write",
       [&] {
         file_set::Write(dir.Path(), "banks.stamp", {{"bank1.bin", "new"}});
       }},
  };
  std::string why_not;
  const std::optional<std::string> said = Run_As_Ordinary_User(
      [&] {
        std::string out;
        for (const auto& [name, write] : writers) {
          try {
            write();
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
  EXPECT_EQ(dir.Read("M_Bus.xml"), "<kept/>");
  EXPECT_EQ(dir.Read("bank1.bin"), "one");
  EXPECT_EQ(Entries(dir.Path()), before);
}

// Each writer given a FIFO, and a link to a device node the test made, in
// its file's place: the write renamed a new file over it and reported
// success, so a save through a link to a system device, run as root,
// replaced the device. Each now refuses in the readers' words at once and
// leaves the FIFO, the link and the node as they were. A folder in the
// file's place is said in the same words by every writer (it was "Is a
// directory" from one, "a folder of that name is in the way" from another).
TEST(FileGuards, WritersLeaveSpecialFilesAlone) {
  Temp_Dir dir;
  const QString node = dir.File("node");
  // The null device's numbers; a node of the test's own, in its own folder.
  const bool devices = mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::pair<const char*, std::function<void(const QString&)>> writers[] = {
      {"atomic_file::Write", [](const QString& p) { atomic_file::Write(p, "new"); }},
      {"atomic_file::Writer",
       [](const QString& p) {
         atomic_file::Writer file(p);
         file.Append("new");
         file.Commit();
       }},
      {"Xml_Document::Save",
       [](const QString& p) {
         Xml_Document doc;
         doc.Add_Root("new");
         doc.Save(p);
       }},
      {"config_document::Save",
       [](const QString& p) {
         Xml_Document doc;
         config_document::Begin(doc, "M_Bus", "SW_VERSION = 1");
         config_document::Save(doc, p);
       }},
      {"file_set::Write",
       [](const QString& p) {
         file_set::Write(QFileInfo(p).path(), "banks.stamp", {{QFileInfo(p).fileName(), "new"}});
       }},
  };
  for (const auto& [name, write] : writers)
    for (const QString kind : {"a FIFO", "a device", "a folder"}) {
      if (kind == "a device" && !devices) continue;
      Temp_Dir own;
      const QString path = own.File("M_Bus.xml");
      const QByteArray native = QFile::encodeName(path);
      if (kind == "a FIFO")
        ASSERT_EQ(mkfifo(native.constData(), 0600), 0);
      else if (kind == "a folder")
        ASSERT_TRUE(QDir().mkdir(path));
      else
        ASSERT_TRUE(QFile::link(node, path));
      const QStringList before = Entries(own.Path());
      std::optional<Late_Fifo_Writer> late;
      if (kind == "a FIFO") late.emplace(path);
      QElapsedTimer clock;
      clock.start();
      std::string said = "written";
      try {
        write(path);
      } catch (const File_Write_Error& e) {
        said = e.what();
      }
      // The link to the node is named as the link it is, with what it leads to.
      const QString expected =
          kind != "a device"
              ? QStringLiteral("File %1 is %2, not a regular file").arg(path, kind)
              : QStringLiteral("File %1 is a link to \"%2\", which is %3, not a regular file").arg(path, node, kind);
      EXPECT_EQ(said, expected.toStdString()) << name << " on " << kind.toStdString();
      EXPECT_LT(clock.elapsed(), 4000) << name << " waited on " << kind.toStdString();
      struct stat status {};
      if (kind == "a FIFO")
        EXPECT_TRUE(lstat(native.constData(), &status) == 0 && S_ISFIFO(status.st_mode)) << name;
      else if (kind == "a folder")
        EXPECT_TRUE(lstat(native.constData(), &status) == 0 && S_ISDIR(status.st_mode)) << name;
      else
        EXPECT_TRUE(QFile::symLinkTarget(path) == node && stat(native.constData(), &status) == 0 &&
                    S_ISCHR(status.st_mode))
            << name;
      EXPECT_EQ(Entries(own.Path()), before) << name << " on " << kind.toStdString();
    }
  if (!devices) GTEST_SKIP() << "no device node could be made (not root): the FIFO cases ran";
}

// A write given an empty name failed with the C++ library's own text
// ("basic_string::substr: ..."): it names the fault now.
TEST(FileGuards, AnEmptyNameIsNamed) {
  try {
    atomic_file::Write(QString(), "new");
    ADD_FAILURE() << "written";
  } catch (const File_Write_Error& e) {
    EXPECT_STREQ(e.what(), "Cannot write \"\": no file name was given");
  }
}

// File names of 238 to 255 bytes are valid, but the temporary file's ten
// letters and ".saving" took the name past 255 and no save could make it.
// The temporary's name now starts with the name cut short (at a character's
// start), and the removal of left temporary files knows that form.
TEST(FileGuards, LongestFileNamesAreSaved) {
  const std::pair<const char*, QString> names[] = {
      {"237 bytes", QString(233, 'a') + ".csv"},
      {"238 bytes", QString(234, 'b') + ".csv"},
      {"250 bytes", QString(246, 'c') + ".xml"},
      {"255 bytes", QString(251, 'd') + ".bin"},
      // 125 two-byte characters: a cut at byte 237 would split one.
      {"250 bytes of two-byte characters", QString(125, QChar(0xE9))},
  };
  for (const auto& [what, name] : names) {
    Temp_Dir dir;
    ASSERT_LE(QFile::encodeName(name).size(), 255) << what;
    const QString path = dir.File(name);
    try {
      atomic_file::Write(path, "first");
      atomic_file::Write(path, "second");
    } catch (const File_Write_Error& e) {
      ADD_FAILURE() << what << ": " << e.what();
      continue;
    }
    EXPECT_EQ(dir.Read(name), "second") << what;
    EXPECT_EQ(Entries(dir.Path()), QStringList{name}) << what;

    // A temporary file a killed save left, in the form the save makes.
    const QByteArray bytes = QFile::encodeName(name);
    qsizetype cut = std::min<qsizetype>(bytes.size(), 255 - 18);
    while (cut < bytes.size() && (uchar(bytes[cut]) & 0xC0) == 0x80) --cut;
    const QByteArray stem = bytes.left(cut);
    const QString left = dir.File(QFile::decodeName(stem + ".abcdefghij.saving"));
    ASSERT_LE(QFile::encodeName(QFileInfo(left).fileName()).size(), 255) << what;
    dir.Write(QFileInfo(left).fileName(), "half");
    atomic_file::Remove_Left_Temporary(path);
    EXPECT_EQ(Entries(dir.Path()), QStringList{name}) << what;
  }
}
