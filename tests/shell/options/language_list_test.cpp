/*
 * Checks how language files are found, split into pages and matched with a flag picture, and how
 * their texts are loaded. The first tests pass a temporary folder to the routines directly. The
 * last ones use the fixture LanguageTexts, because loading goes by the globals Dir_Language and
 * Cur_Language and fills a text table that all tests share; its TearDown puts these back for the
 * tests that follow.
 */
#include "shell/options/language_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

namespace {

TEST(LanguageFiles, AnyCaseOfTheExtensionSortedWithoutRegardToCase) {
  Temp_Dir dir;
  for (const char* name : {"italiano.lng", "English.lng", "Deutsch.LNG", "Français.Lng", "notes.txt", "lng", "x.lngx"})
    dir.Write(name, "STR0 = x\n");
  // A folder is left out even when its name has the right ending.
  QDir().mkpath(dir.File("Folder.lng"));
  EXPECT_EQ(language_list::Language_Files(dir.Path()),
            QStringList({"Deutsch.LNG", "English.lng", "Français.Lng", "italiano.lng"}));
  EXPECT_TRUE(language_list::Language_Files(dir.File("missing")).isEmpty());
  EXPECT_EQ(language_list::Language_Name("Deutsch.LNG"), "Deutsch");
}

TEST(LanguageFiles, UnreadableFileIsLeftOut) {
  if (geteuid() == 0) GTEST_SKIP() << "every file is readable for root";
  Temp_Dir dir;
  dir.Write("English.lng", "");
  // The owner may write this file but not read it, so being writable alone does not put a file on
  // the list.
  QFile::setPermissions(dir.Write("Locked.lng", ""), QFile::WriteOwner);
  EXPECT_EQ(language_list::Language_Files(dir.Path()), QStringList({"English.lng"}));
}

// The list is the files as they are: English is offered only when its file
// is there, and a read-only file is left out (whoever may write it or not).
TEST(LanguageFiles, OnlyTheWritableFilesPresentAreListed) {
  const struct {
    QStringList files;
    QStringList read_only;
    QStringList listed;
  } rows[] = {
      {{}, {}, {}},
      {{"Deutsch.lng", "Polski.lng"}, {}, {"Deutsch.lng", "Polski.lng"}},
      {{"english.LNG", "Deutsch.lng"}, {}, {"Deutsch.lng", "english.LNG"}},
      {{"ENGLISH2.lng"}, {}, {"ENGLISH2.lng"}},
      {{"A.lng", "B.lng", "C.lng", "D.lng", "F.lng", "G.lng"}, {}, {"A.lng", "B.lng", "C.lng", "D.lng", "F.lng", "G.lng"}},
      {{"Deutsch.lng", "Italiano.lng"}, {"Deutsch.lng"}, {"Italiano.lng"}},
      {{"English.lng"}, {"English.lng"}, {}},
  };
  for (const auto& row : rows) {
    Temp_Dir dir;
    for (const QString& name : row.files) dir.Write(name, "STR0 = x\n");
    // There is no skip for root, who may write the file anyway, so the case holds only if the
    // routine goes by the permission bits.
    for (const QString& name : row.read_only)
      ASSERT_TRUE(QFile::setPermissions(dir.File(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(language_list::Language_Files(dir.Path()), row.listed) << row.files.join(',').toStdString();
  }
  EXPECT_TRUE(language_list::Language_Files("/nonexistent/folder").isEmpty());
}

TEST(LanguagePage, SixSlotsAPage) {
  const struct {
    // Pages count from 1, while first is an index into the list that counts from 0.
    int entries, page;
    int pages, first, shown;
    bool prev, next;
  } rows[] = {
      {7, 1, 2, 0, 6, false, true},  {7, 2, 2, 6, 1, true, false}, {6, 1, 1, 0, 6, false, false},
      {0, 1, 0, 0, 0, false, true},  // "Page 1 / 0": page 1 is not the last page
      {1, 1, 1, 0, 1, false, false}, {13, 2, 3, 6, 6, true, true}, {13, 3, 3, 12, 1, true, false},
  };
  for (const auto& row : rows) {
    // For 13 entries on page 2: 13 / 6 rounded up gives 3 pages, the first entry is (2 - 1) * 6 =
    // 6, and all 6 slots are used. On page 3 the first entry is 12 and 13 - 12 = 1 is shown.
    const language_list::Page page = language_list::Language_Page(row.entries, row.page);
    EXPECT_EQ(page.pages, row.pages) << row.entries << "/" << row.page;
    EXPECT_EQ(page.first, row.first) << row.entries << "/" << row.page;
    EXPECT_EQ(page.shown, row.shown) << row.entries << "/" << row.page;
    EXPECT_EQ(page.show_prev, row.prev) << row.entries << "/" << row.page;
    EXPECT_EQ(page.show_next, row.next) << row.entries << "/" << row.page;
  }
}

TEST(FlagPicture, OwnThenDefaultThenNone) {
  Temp_Dir dir;
  dir.Write("italiano.BMP", "bmp");
  // The name is matched without regard to case, and the path comes back with the spelling of the
  // file on disk.
  EXPECT_EQ(language_list::Flag_Picture(dir.Path(), "Italiano"), dir.File("italiano.BMP"));
  EXPECT_TRUE(language_list::Flag_Picture(dir.Path(), "Deutsch").isEmpty());
  // Written only now, so that the check above finds neither an own flag nor a default one.
  dir.Write("DefaultFlag.bmp", "bmp");
  EXPECT_EQ(language_list::Flag_Picture(dir.Path(), "Deutsch"), dir.File("DefaultFlag.bmp"));
}

class LanguageTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir_Language = dir_.Path();
    Cur_Language = "English";
  }
  void TearDown() override {
    // The path belongs to this test's own folder, so it must not stay in the global after the
    // test.
    Dir_Language.clear();
    Cur_Language = "English";
    Load_Default_Texts();
  }
  Temp_Dir dir_;
};

TEST_F(LanguageTexts, QuestionInTheCurrentLanguage) {
  Load_Default_Texts();
  EXPECT_EQ(language_list::Change_Question("English", "Italiano"),
            "Do you want to change the Language from English to Italiano?");
}

TEST_F(LanguageTexts, LoadingALanguageLeavesTheChosenOneAlone) {
  dir_.Write("Italiano.LNG", "STR312 = Conferma\n");
  language_list::Load_Language_Texts("Italiano");
  EXPECT_EQ(Lang(312), "Conferma");
  // The file gives only text 312, so 313 keeps its English default.
  EXPECT_EQ(Lang(313), "Cancel");
  EXPECT_EQ(Cur_Language, "English");
  // A file gone since the list was made: English texts, the choice untouched.
  Cur_Language = "Italiano";
  language_list::Load_Language_Texts("Klingon");
  // The "Conferma" loaded before has to go: a missing file must not leave the texts of the
  // previous language in the table.
  EXPECT_EQ(Lang(312), "OK");
  EXPECT_EQ(Cur_Language, "Italiano");
  // At the next start the upper-case file is found.
  Load_Language();
  // Load_Language is given no name; it finds Italiano.LNG through Cur_Language, which the failed
  // load left at "Italiano".
  EXPECT_EQ(Lang(312), "Conferma");
  EXPECT_EQ(Cur_Language, "Italiano");
}

}  // namespace
