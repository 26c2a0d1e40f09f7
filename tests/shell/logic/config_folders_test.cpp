/*
 * Runs the configuration folder functions on a real temporary program folder and checks both the
 * disk and the globals they set. Each test starts with the program folders made, the file paths
 * set and no configuration active. Creating or opening a configuration sets the active name and
 * folder, and the XML paths follow from that folder. A refused creation must leave the disk and
 * the active configuration as they were, and its enum result tells the cause.
 */
#include "shell/logic/config_folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "shell/core/globals.h"
#include "shell/shell_fixture.h"

namespace {

using config_folders::Create_Result;

class ConfigFolders : public ::testing::Test {
 protected:
  // As a member it is built before SetUp runs, so its temporary folder already stands in for the
  // program folder when Set_Program_Folders makes PROJECTS, MASTER and LANGUAGE.
  Shell_Globals_Scope scope;
  void SetUp() override {
    config_folders::Set_Program_Folders();
    config_folders::Set_Files();
  }
  // Lists files and hidden entries as well as folders, so that comparing the list before and after
  // a refused call shows whatever was left behind.
  QStringList Projects() const {
    return QDir(Dir_Projects).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }
};

TEST_F(ConfigFolders, ProgramFoldersAreCreatedBesideTheProgram) {
  const QString base = scope.Temp().Path();
  EXPECT_EQ(Dir_Program, base);
  EXPECT_EQ(Dir_Projects, base + "/PROJECTS");
  EXPECT_EQ(Dir_Master, base + "/MASTER");
  EXPECT_EQ(Dir_Language, base + "/LANGUAGE");
  for (const QString& folder : {Dir_Projects, Dir_Master, Dir_Language}) EXPECT_TRUE(QFileInfo(folder).isDir());
  // Existing folders are left as they are.
  scope.Temp().Write("PROJECTS/Keep/x.xml", "<x/>");
  // An empty answer means that no folder failed.
  EXPECT_EQ(config_folders::Set_Program_Folders(), "");
  EXPECT_TRUE(QFileInfo::exists(Dir_Projects + "/Keep/x.xml"));
}

// A program folder that cannot be written is said at start, with the folder
// and the system's reason; New then names the real cause, not the name.
TEST_F(ConfigFolders, UnwritableProgramFolderIsReportedWithTheReason) {
  // SetUp has already made the three folders. They must go first, or there would be nothing left
  // to create and so nothing to fail.
  for (const QString& folder : {Dir_Projects, Dir_Master, Dir_Language}) ASSERT_TRUE(QDir(folder).removeRecursively());
  const QString base = scope.Temp().Path();
  ASSERT_TRUE(QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // A privileged user such as root can write despite the permission bits, and then the failure
  // cannot be provoked. The probe finds this out, and the write permission is put back before the
  // test is skipped.
  if (QDir(base).mkdir("probe")) {
    QDir(base).rmdir("probe");
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    GTEST_SKIP() << "running with the privilege to write anywhere";
  }
  const QString problem = config_folders::Set_Program_Folders();
  EXPECT_TRUE(problem.contains(base + "/PROJECTS")) << problem.toStdString();
  EXPECT_TRUE(problem.contains(base + "/MASTER")) << problem.toStdString();
  EXPECT_TRUE(problem.contains("Permission denied")) << problem.toStdString();

  QString reason;
  // PROJECTS itself could not be made, so the system's reason here is the missing parent folder
  // and no longer the denied permission.
  EXPECT_EQ(config_folders::Create_Configuration("Demo", &reason), Create_Result::Cannot_Create);
  EXPECT_TRUE(reason.contains(base + "/PROJECTS/Demo")) << reason.toStdString();
  EXPECT_TRUE(reason.contains("No such file or directory")) << reason.toStdString();
  // Gives the owner the write permission back, without which entries of the folder cannot be
  // deleted.
  QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The same for anyone, however privileged: a file where PROJECTS should be.
TEST_F(ConfigFolders, AFileInTheWayOfTheProjectsFolderIsReported) {
  ASSERT_TRUE(QDir(Dir_Projects).removeRecursively());
  scope.Temp().Write("PROJECTS", "not a folder");
  // The whole text is compared, so it also shows that MASTER and LANGUAGE, which still exist from
  // SetUp, add nothing to the report.
  EXPECT_EQ(config_folders::Set_Program_Folders(), "Cannot create the folder \"" + Dir_Projects + "\": File exists");
  QString reason;
  EXPECT_EQ(config_folders::Create_Configuration("Demo", &reason), Create_Result::Cannot_Create);
  // The folder and the system's reason only: the window puts its own text before them.
  EXPECT_EQ(reason, "\"" + Dir_Projects + "/Demo\": Not a directory");
  EXPECT_TRUE(Active_Conf_Name.isEmpty());
}

// Each path is the active folder, a slash and the file name. With an empty folder the slash
// remains, hence "/ParGen.xml".
TEST_F(ConfigFolders, NoActiveConfigurationGivesBareFileNames) {
  EXPECT_TRUE(Active_Conf_Dir.isEmpty());
  EXPECT_EQ(Path_ParGen_XML, "/ParGen.xml");
  EXPECT_EQ(Path_M_Bus_XML, "/M_Bus.xml");
  EXPECT_EQ(Path_SDO_Server_XML, "/SDO_Server_CANopen.xml");
  EXPECT_EQ(Path_SDO_Client_XML, "/SDO_Client_CANopen.xml");
  EXPECT_EQ(Path_PDO_XML, "/PDO_CANopen.xml");
}

TEST_F(ConfigFolders, NewConfigurationBecomesActiveWithItsBinFolder) {
  ASSERT_EQ(config_folders::Create_Configuration("Demo"), Create_Result::Created);
  EXPECT_TRUE(QFileInfo(Dir_Projects + "/Demo/bin").isDir());
  EXPECT_EQ(Active_Conf_Name, "Demo");
  EXPECT_EQ(Active_Conf_Dir, Dir_Projects + "/Demo");
  EXPECT_TRUE(Path_PDO_XML.endsWith("/PROJECTS/Demo/PDO_CANopen.xml"));
  EXPECT_EQ(Path_ParGen_XML, Dir_Projects + "/Demo/ParGen.xml");
  EXPECT_EQ(config_folders::Active_Name_From_Dir(), "Demo");
  // The name is taken as typed, blanks inside included.
  EXPECT_EQ(config_folders::Create_Configuration("Plant  2"), Create_Result::Created);
  EXPECT_TRUE(QFileInfo(Dir_Projects + "/Plant  2/bin").isDir());
}

TEST_F(ConfigFolders, RefusedNamesCreateNothingAndKeepTheActiveOne) {
  ASSERT_EQ(config_folders::Create_Configuration("Demo"), Create_Result::Created);
  const QStringList before = Projects();
  // "DEMO" collides with the existing "Demo" because letter case is ignored. Separators, dot names
  // and control characters are refused, as is a name of blanks alone, although blanks around other
  // text are accepted further down.
  const struct {
    QString name;
    Create_Result result;
  } rows[] = {
      {"", Create_Result::Empty_Name},         {"Demo", Create_Result::Already_Exists},
      {"DEMO", Create_Result::Already_Exists}, {"../evil", Create_Result::Not_Valid},
      {"a/b", Create_Result::Not_Valid},       {"a\\b", Create_Result::Not_Valid},
      {".", Create_Result::Not_Valid},         {"..", Create_Result::Not_Valid},
      {"tab\tname", Create_Result::Not_Valid}, {QString("line\nbreak"), Create_Result::Not_Valid},
      {"   ", Create_Result::Not_Valid},       {"\tx", Create_Result::Not_Valid},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(config_folders::Create_Configuration(row.name), row.result) << row.name.toStdString();
    EXPECT_EQ(Active_Conf_Name, "Demo");
    EXPECT_EQ(Active_Conf_Dir, Dir_Projects + "/Demo");
  }
  EXPECT_EQ(Projects(), before);
  // This is where PROJECTS/../evil would have ended up, outside the folder that the list above
  // covers.
  EXPECT_FALSE(QFileInfo::exists(Dir_Program + "/evil"));
}

// A file (not a folder) of the name, in any letter case, is said to be a file;
// a folder of the name to be one. Nothing is created, the file is untouched.
TEST_F(ConfigFolders, ExistingFileOfTheNameIsNamedAsAFile) {
  scope.Temp().Write("PROJECTS/Notes", "mine");
  ASSERT_TRUE(QDir(Dir_Projects).mkdir("Plant"));
  // Taken after the file and the folder are in place, so the later comparison covers just the
  // three refused calls.
  const QStringList before = Projects();
  EXPECT_EQ(config_folders::Create_Configuration("Notes"), Create_Result::File_Exists);
  EXPECT_EQ(config_folders::Create_Configuration("NOTES"), Create_Result::File_Exists);
  EXPECT_EQ(config_folders::Create_Configuration("plant"), Create_Result::Already_Exists);
  EXPECT_EQ(Projects(), before);
  EXPECT_EQ(scope.Temp().Read("PROJECTS/Notes"), QByteArray("mine"));
  EXPECT_TRUE(Active_Conf_Dir.isEmpty());
}

// Blanks at either end are part of the name: the folder is made with them,
// beside a folder of the same name without them.
TEST_F(ConfigFolders, BlanksAtTheEndsAreKeptInTheFolderName) {
  ASSERT_EQ(config_folders::Create_Configuration("Demo"), Create_Result::Created);
  // " Demo" and "Demo " are accepted although "Demo" exists, so blanks count when names are
  // compared, unlike letter case.
  for (const QString name : {" x", "x ", " Demo", "Demo ", "  Plant 2  "}) {
    ASSERT_EQ(config_folders::Create_Configuration(name), Create_Result::Created) << name.toStdString();
    EXPECT_EQ(Active_Conf_Name, name);
    EXPECT_EQ(Active_Conf_Dir, Dir_Projects + "/" + name);
    EXPECT_TRUE(QFileInfo(Dir_Projects + "/" + name + "/bin").isDir()) << name.toStdString();
  }
  QStringList made = Projects();
  // Sorts by character code to give a fixed order: a blank comes before letters, capitals come
  // before small letters, and "Demo" comes before the longer "Demo ".
  made.sort(Qt::CaseSensitive);
  EXPECT_EQ(made, QStringList({"  Plant 2  ", " Demo", " x", "Demo", "Demo ", "x "}));
  // Typed again, each is the folder that now exists.
  EXPECT_EQ(config_folders::Create_Configuration("demo "), Create_Result::Already_Exists);
  EXPECT_EQ(config_folders::Create_Configuration(" x"), Create_Result::Already_Exists);
}

TEST_F(ConfigFolders, CreationFailsWhenProjectsFolderIsGone) {
  // The missing parent folder is not made again on the way: creation fails and no configuration
  // becomes active.
  ASSERT_TRUE(QDir(Dir_Projects).removeRecursively());
  QString reason;
  EXPECT_EQ(config_folders::Create_Configuration("Demo", &reason), Create_Result::Cannot_Create);
  EXPECT_EQ(reason, "\"" + Dir_Projects + "/Demo\": No such file or directory");
  EXPECT_TRUE(Active_Conf_Name.isEmpty());
}

TEST_F(ConfigFolders, ListHoldsFoldersOnly) {
  for (const char* name : {"B", "a", "C"}) QDir(Dir_Projects).mkdir(name);
  scope.Temp().Write("PROJECTS/file.xml", "<x/>");
  QStringList names = config_folders::Load_Existing_Configuration();
  // The order of the returned list is not part of the check. Sorting by character code puts "a"
  // after "B" and "C".
  names.sort();
  EXPECT_EQ(names, QStringList({"B", "C", "a"}));
  QDir(Dir_Projects).removeRecursively();
  EXPECT_TRUE(config_folders::Load_Existing_Configuration().isEmpty());
}

// The result is the index in the list, or -1 for no match. "ALPHA" finds entry 0, but "ärger" does
// not find "Ärger", since letters beyond ASCII must match exactly. An empty name matches nothing.
TEST_F(ConfigFolders, SearchIgnoresTheCaseOfPlainLettersOnly) {
  const QStringList names = {"Alpha", "beta", "Ärger", "x_1"};
  EXPECT_EQ(config_folders::Search_Open_Conf(names, "ALPHA"), 0);
  EXPECT_EQ(config_folders::Search_Open_Conf(names, "Beta"), 1);
  EXPECT_EQ(config_folders::Search_Open_Conf(names, "X_1"), 3);
  EXPECT_EQ(config_folders::Search_Open_Conf(names, "ärger"), -1);
  EXPECT_EQ(config_folders::Search_Open_Conf(names, ""), -1);
  EXPECT_EQ(config_folders::Search_Open_Conf({}, "Alpha"), -1);
}

TEST_F(ConfigFolders, OpenSetsOrClearsTheActiveConfiguration) {
  // No folder "Site" was made in this test: opening sets the name and the paths without asking for
  // the folder to exist.
  config_folders::Open_Configuration("Site");
  EXPECT_EQ(Active_Conf_Name, "Site");
  EXPECT_EQ(Active_Conf_Dir, Dir_Projects + "/Site");
  EXPECT_EQ(Path_M_Bus_XML, Dir_Projects + "/Site/M_Bus.xml");
  config_folders::Open_Configuration("");
  EXPECT_TRUE(Active_Conf_Dir.isEmpty());
  EXPECT_EQ(Path_M_Bus_XML, "/M_Bus.xml");
  EXPECT_TRUE(config_folders::Active_Name_From_Dir().isEmpty());
}

// Temporary files that killed saves left go when a configuration is opened
// or restored at start: plain files of the writer's own naming, in the
// configuration's folder and its "bin" folder. A link of that name (and
// what it leads to), a folder of that name, other files and a "bin" that is
// a link leading elsewhere are left alone.
TEST_F(ConfigFolders, OpeningRemovesTheTemporaryFilesOfKilledSaves) {
  const Temp_Dir outside;
  const QString elsewhere = outside.Write("target.xml.saving", "not ours");
  outside.Write("bin/x.bin.saving", "not ours either");
  // The first pass goes through Open_Configuration, the second through
  // Restore_Active_Configuration, which takes the name from Active_Conf_Name. Both must clean up
  // alike.
  for (const bool restore : {false, true}) {
    const QString site = Dir_Projects + (restore ? "/Restored" : "/Site");
    const Temp_Dir& temp = scope.Temp();
    // Temp_Dir writes to paths relative to itself, so its own path and the slash after it are cut
    // off. With "/tmp/t" as its path, mid(7) turns "/tmp/t/PROJECTS/Site" into "PROJECTS/Site".
    const QString base = site.mid(temp.Path().size() + 1);
    for (const char* name : {"M_Bus.xml.saving", "ParGen.xml.saving", "bin/image.bin.saving", "M_Bus.xml",
                             "notes.saving.txt", ".saving", "folder.saving/inside.xml"})
      temp.Write(base + "/" + name, "x");
    ASSERT_TRUE(QFile::link(elsewhere, site + "/link.xml.saving"));
    if (restore) {
      // The real "bin" must be removed before a link can take its name. The link then leads to the
      // outside folder, which holds a file with the temporary suffix.
      ASSERT_TRUE(QDir(site + "/bin").removeRecursively());
      ASSERT_TRUE(QFile::link(outside.Path() + "/bin", site + "/bin"));
      Active_Conf_Name = "Restored";
      ASSERT_TRUE(config_folders::Restore_Active_Configuration());
    } else {
      config_folders::Open_Configuration("Site");
    }
    // Hidden is needed to see ".saving", and System keeps a link in the list even if its target
    // has been deleted.
    const QStringList left = QDir(site).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                  QDir::Name);
    // M_Bus.xml.saving and ParGen.xml.saving are gone. A bare ".saving", with no file name before
    // the suffix, does not count as a temporary file.
    EXPECT_EQ(left, QStringList({".saving", "M_Bus.xml", "bin", "folder.saving", "link.xml.saving", "notes.saving.txt"}))
        << left.join(',').toStdString();
    // In the first pass image.bin.saving has been removed from the real "bin". In the second the
    // listing follows the link, and the outside file must still be there.
    EXPECT_EQ(QDir(site + "/bin").entryList(QDir::Files | QDir::Hidden),
              restore ? QStringList{"x.bin.saving"} : QStringList{});
    EXPECT_TRUE(QFileInfo::exists(site + "/folder.saving/inside.xml"));
    EXPECT_EQ(outside.Read("target.xml.saving"), "not ours");
  }
}

TEST_F(ConfigFolders, RestoreKeepsTheNameOfAFolderThatIsGone) {
  QDir(Dir_Projects).mkdir("Here");
  // "", ".", ".." and "../PROJECTS" all lead to folders that exist, so existence alone is not
  // enough to restore a name. "Here" comes first, so the "Gone" row also shows that the folder set
  // before it is cleared while the remembered name stays.
  const struct {
    QString remembered;
    bool active;
  } rows[] = {{"Here", true}, {"Gone", false}, {"", false}, {"..", false}, {"../PROJECTS", false}, {".", false}};
  for (const auto& row : rows) {
    Active_Conf_Name = row.remembered;
    EXPECT_EQ(config_folders::Restore_Active_Configuration(), row.active) << row.remembered.toStdString();
    EXPECT_EQ(Active_Conf_Name, row.remembered);
    EXPECT_EQ(Active_Conf_Dir, row.active ? Dir_Projects + "/" + row.remembered : QString());
  }
}

}  // namespace
