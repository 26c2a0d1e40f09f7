#pragma once
// The time on the clock of work held to one processor (sched_setaffinity)
// whose programs it starts and waits for run there too, less the time that
// processor gave to other programs: what the work and its children ran,
// and what the processor sat idle while they waited for a disk. A build or
// a busy loop that shares the processor would add its own share, and more
// to work that hands over between two processes (each hand-over waits
// behind it) than to work in one.
#include <sched.h>

#include <cstdio>

#include "support/processor_time.h"

namespace bench_support {

// The seconds the processor this thread runs on has been idle or waiting
// for a disk since the machine started (/proc/stat counts in hundredths).
inline double Pinned_Processor_Idle_Seconds() {
  FILE* file = std::fopen("/proc/stat", "r");
  if (!file) return 0;
  const int processor = sched_getcpu();
  char line[512];
  double idle = 0;
  while (std::fgets(line, sizeof line, file)) {
    int number = -1;
    unsigned long long user, nice, system, idle_ticks, disk_ticks;
    if (std::sscanf(line, "cpu%d %llu %llu %llu %llu %llu", &number, &user, &nice, &system, &idle_ticks, &disk_ticks) ==
            6 &&
        number == processor) {
      idle = double(idle_ticks + disk_ticks) / 100;
      break;
    }
  }
  std::fclose(file);
  return idle;
}

// This process's and its waited-for children's processor time, plus the
// pinned processor's idle time.
inline double Pinned_Work_Seconds_Now() { return Process_And_Children_Seconds() + Pinned_Processor_Idle_Seconds(); }

template <typename F>
double Pinned_Work_Seconds(F&& f) {
  return Processor_Time(Pinned_Work_Seconds_Now, f);
}

}  // namespace bench_support
