#pragma once
// Processor time, user and system, rather than the time on the clock: on a
// machine shared with other work a program waits for a processor for as long
// again as it runs, and that wait says nothing of the code.
#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bench_support {

// Of this process alone, to the nanosecond.
inline double Process_Seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Of this process and the children it started and waited for.
inline double Process_And_Children_Seconds() {
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) + seconds(children.ru_stime);
}

// The processor time `work` takes, read on `clock`.
template <typename Clock, typename F>
double Processor_Time(Clock&& clock, F&& work) {
  const double start = clock();
  work();
  return clock() - start;
}

// The option KELVRA_BENCH_DEARER=<fraction> (0.3 for 30 %) makes the work
// a benchmark marks with Dearer_Work that much dearer: after the work the
// processor is kept busy for that fraction of the work's own time, on the
// clock (with and without the waits for a processor) and in processor time
// alike, inside whatever times it. It stands in
// for a regression of the work the user waits for, to show that a goal
// fails one; a growth goal marks its larger size only. Unset, it costs
// nothing.
inline double Dearer_Fraction() {
  static const double fraction = [] {
    const char* value = std::getenv("KELVRA_BENCH_DEARER");
    return value ? std::atof(value) : 0.0;
  }();
  return fraction;
}

// With KELVRA_BENCH_DEARER_EVERY_SIZE=1 beside it, a growth goal's work is
// made dearer at every size, not the larger alone: a regression the same at
// both sizes leaves the growth as it was, and only a goal against a
// baseline beside the work sees it (see Dearer_Work_If).
inline bool Dearer_Every_Size() {
  static const bool every = [] {
    const char* value = std::getenv("KELVRA_BENCH_DEARER_EVERY_SIZE");
    return value && std::atoi(value) != 0;
  }();
  return every;
}

inline double Clock_Seconds_Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The seconds the calling thread has waited, runnable, for a processor:
// the second figure of the scheduler's schedstat, 0 where the system keeps
// none. The file stays open per thread, so that it is cheap enough to read
// around every frame of a scan.
inline double Run_Queue_Seconds() {
  struct Stat_File {
    const int fd = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    ~Stat_File() {
      if (fd >= 0) close(fd);
    }
  };
  thread_local const Stat_File file;
  char text[128];
  const ssize_t n = file.fd < 0 ? -1 : pread(file.fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  text[n] = 0;
  unsigned long long running = 0, waiting = 0;
  if (std::sscanf(text, "%llu %llu", &running, &waiting) != 2) return 0;
  return double(waiting) / 1e9;
}

// The time on the clock less this thread's waits for a processor: what the
// user of a machine free of other work waits for, a disk's wait kept. A
// build beside a benchmark would add its own share at random.
inline double Unqueued_Clock_Seconds_Now() { return Clock_Seconds_Now() - Run_Queue_Seconds(); }

template <typename F>
void Dearer_Work(F&& work) {
  const double fraction = Dearer_Fraction();
  if (fraction <= 0) {
    work();
    return;
  }
  const double clock_start = Clock_Seconds_Now(), processor_start = Process_Seconds();
  const double unqueued_start = Unqueued_Clock_Seconds_Now();
  work();
  const double clock_until = Clock_Seconds_Now() + fraction * (Clock_Seconds_Now() - clock_start);
  const double processor_until = Process_Seconds() + fraction * (Process_Seconds() - processor_start);
  const double unqueued_until =
      Unqueued_Clock_Seconds_Now() + fraction * (Unqueued_Clock_Seconds_Now() - unqueued_start);
  volatile unsigned spin = 0;
  while (Clock_Seconds_Now() < clock_until || Process_Seconds() < processor_until ||
         Unqueued_Clock_Seconds_Now() < unqueued_until)
    for (int i = 0; i < 1000; ++i) spin = spin + 1;
}

}  // namespace bench_support
