#pragma once
// Ending a helper process of the database import that is no longer wanted.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>

namespace grid_database {

// Kills `child` (when there is one) and reaps it, so that no zombie stays;
// `child` is -1 after.
inline void End_Child_Process(pid_t& child) {
  if (child <= 0) return;
  kill(child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  child = -1;
}

}  // namespace grid_database
