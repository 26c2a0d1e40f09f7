#pragma once
// Runs this benchmark again as a program of its own, for work whose figures
// depend on where a program's memory lands: the figures come back through a
// pipe, a line each, and the caller pools the lines of several programs.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace bench_support {

// Starts `self` with `word` and the number of a pipe's writing end, its
// standard output shared with this one, and hands every line it writes to
// the pipe to `line`, after which it waits for it. With `piped` false it
// passes "-" for the pipe and gets no lines. Returns whether the program
// exited with 0.
template <typename Line>
bool Run_Own_Program(const char* self, const std::string& word, bool piped, Line&& line) {
  int ends[2] = {-1, -1};
  if (piped && pipe(ends) != 0) return false;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const std::string out = piped ? std::to_string(ends[1]) : "-";
    if (piped) close(ends[0]);
    execl(self, self, word.c_str(), out.c_str(), static_cast<char*>(nullptr));
    std::perror(self);
    _exit(127);
  }
  if (piped) {
    close(ends[1]);
    if (FILE* in = child > 0 ? fdopen(ends[0], "r") : nullptr) {
      char text[512];
      while (std::fgets(text, sizeof text, in)) line(static_cast<const char*>(text));
      std::fclose(in);
    } else {
      close(ends[0]);
    }
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench_support
