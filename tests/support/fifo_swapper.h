#pragma once
// A process that puts a FIFO in a file's place and the file back, over and
// over, while the test reads the file: a reader that checks the kind of the
// name and then opens it meets the FIFO between the two now and then. A
// reader that opened a FIFO and waits on it for a writer is let go five
// seconds after the swapping ends (the process opens each FIFO it made for writing
// and closes it), so the test sees a read that took that long, or an empty
// file, instead of hanging for good.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <string>

class Fifo_Swapper {
 public:
  // Swaps for `swap_ms` at most, `max_swaps` times at most, each time
  // writing `bytes` as the file; the file is left in place at the end.
  Fifo_Swapper(const QString& path, const QByteArray& bytes, int swap_ms, int max_swaps = 20000) {
    const std::string target = QFile::encodeName(path).toStdString();
    const std::string file_temporary = target + ".file.swap";
    const std::string master = target + ".master";
    const std::string fifo_temporary = target + ".fifo.swap";
    const std::string fifo_stem = target + ".fifo";
    const std::string content = bytes.toStdString();
    pid_ = fork();
    if (pid_ != 0) return;
    const auto now_ms = [] {
      timespec t{};
      clock_gettime(CLOCK_MONOTONIC, &t);
      return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    // The file is a link of one written once: the FIFO and the file take
    // their turns about as long each.
    const int fd = open(master.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      [[maybe_unused]] const ssize_t written = write(fd, content.data(), content.size());
      close(fd);
    }
    const auto put_file = [&] {
      if (link(master.c_str(), file_temporary.c_str()) == 0) rename(file_temporary.c_str(), target.c_str());
    };
    char name[4096];
    const long long end = now_ms() + swap_ms;
    int made = 0;
    for (; made < max_swaps && now_ms() < end; ++made) {
      put_file();
      // Each FIFO keeps a name of its own, to be opened for writing at the end.
      std::snprintf(name, sizeof name, "%s%d", fifo_stem.c_str(), made);
      if (mkfifo(name, 0600) != 0 || link(name, fifo_temporary.c_str()) != 0) break;
      rename(fifo_temporary.c_str(), target.c_str());
    }
    put_file();
    sleep(5);
    for (;;) {
      for (int i = 0; i < made; ++i) {
        std::snprintf(name, sizeof name, "%s%d", fifo_stem.c_str(), i);
        const int fd = open(name, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) close(fd);
      }
      usleep(20000);
    }
  }
  ~Fifo_Swapper() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Fifo_Swapper(const Fifo_Swapper&) = delete;
  Fifo_Swapper& operator=(const Fifo_Swapper&) = delete;

  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};
