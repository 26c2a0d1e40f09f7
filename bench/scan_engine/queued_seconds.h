#pragma once
// A thread's waits for a processor, read cheaply enough to be read around
// every frame of a scan.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace scan_bench {

// How long the calling thread has waited, runnable, for a processor: the
// second figure of its schedstat. Kept open per thread.
inline double Queued_Seconds() {
  struct Stat_File {
    const int fd = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    ~Stat_File() {
      if (fd >= 0) close(fd);
    }
  };
  thread_local const Stat_File file;
  const int fd = file.fd;
  char text[128];
  const ssize_t n = fd < 0 ? -1 : pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  text[n] = 0;
  unsigned long long running = 0, waiting = 0;
  if (std::sscanf(text, "%llu %llu", &running, &waiting) != 2) return 0;
  return double(waiting) / 1e9;
}

}  // namespace scan_bench
