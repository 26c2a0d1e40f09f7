#pragma once
// A process that opens a FIFO for writing after five seconds and closes it a
// second later: a reader that opened the FIFO gets an empty file then, and
// the test its wrong answer, instead of hanging for good.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>

class Late_Fifo_Writer {
 public:
  explicit Late_Fifo_Writer(const QString& fifo) {
    const QByteArray native = QFile::encodeName(fifo);
    pid_ = fork();
    if (pid_ == 0) {
      sleep(5);
      const int fd = open(native.constData(), O_RDWR | O_NONBLOCK);
      sleep(1);
      if (fd >= 0) close(fd);
      _exit(0);
    }
  }
  ~Late_Fifo_Writer() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Late_Fifo_Writer(const Late_Fifo_Writer&) = delete;
  Late_Fifo_Writer& operator=(const Late_Fifo_Writer&) = delete;

  bool Started() const { return pid_ >= 0; }

 private:
  pid_t pid_ = -1;
};
