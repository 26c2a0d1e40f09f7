#pragma once
// Processor time, user and system, rather than the time on the clock: on a
// machine shared with other work a program waits for a processor for as long
// again as it runs, and that wait says nothing of the code.
#include <sys/resource.h>
#include <time.h>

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

}  // namespace bench_support
