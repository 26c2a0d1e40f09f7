// Saves of one set of files at once, as two copies of the program compiling the same
// configuration make them: they take turns, so the folder always holds the stamp and
// the files of one save, whichever finished last.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/file_set.h"
#include "support/temp_dir.h"

namespace {

constexpr int kWriters = 4;
constexpr int kRounds = 10;

// Writer `k` of `round`: both files carry its tag. The writers pause between their
// renames, each for its own time, so that unguarded saves would cross.
void Save_As_Writer(const QString& folder, int round, int k) {
  const QByteArray tag = QByteArray::number(round) + '-' + QByteArray::number(k);
  int renames = 0;
  file_set::Write(folder, "banks.stamp", {{"bank1.bin", "one " + tag}, {"bank2.bin", "two " + tag}},
                  [&] { usleep(useconds_t(1000 * (++renames == 1 ? kWriters - k : k + 1))); });
}

TEST(FileSet, SavesAtOnceNeverLeaveAMixedSet) {
  Temp_Dir dir;
  file_set::Write(dir.Path(), "banks.stamp", {{"bank1.bin", "one old"}, {"bank2.bin", "two old"}});
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    std::vector<pid_t> writers;
    for (int k = 0; k < kWriters; ++k) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        try {
          Save_As_Writer(dir.Path(), round, k);
        } catch (...) {
          _exit(1);
        }
        _exit(0);
      }
      writers.push_back(pid);
    }
    for (pid_t pid : writers) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    EXPECT_EQ(file_set::Mismatch(dir.Path(), "banks.stamp"), "");
    const QByteArray one = dir.Read("bank1.bin"), two = dir.Read("bank2.bin");
    EXPECT_EQ(one.mid(4), two.mid(4)) << one.constData() << " beside " << two.constData();
  }
}

}  // namespace
