#pragma once
#include <unistd.h>

#include <utility>

// Owns an open descriptor and closes it when it goes; -1 holds none.
class File_Descriptor {
 public:
  explicit File_Descriptor(int fd) : fd_(fd) {}
  ~File_Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  File_Descriptor(const File_Descriptor&) = delete;
  File_Descriptor& operator=(const File_Descriptor&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};
