#pragma once
// Runs a piece of a test in a forked child and brings back what it said.
// Used where the child must change something the test process must keep
// (its user, its mounts): the child reports through its text alone.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

// In the child, `prepare` returns an empty text when it is done, or why it
// could not be; then `body` runs. Returns what `body` returned, or nullopt
// with `why_not` when the child could not be started or prepared.
inline std::optional<std::string> Report_From_Child(const std::function<std::string()>& prepare,
                                                    const std::function<std::string()>& body,
                                                    std::string& why_not) {
  int fds[2];
  if (pipe(fds) != 0) {
    why_not = std::strerror(errno);
    return std::nullopt;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    why_not = std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    close(fds[0]);
    const std::string problem = prepare();
    const std::string out = problem.empty() ? "M" + body() : "N" + problem;
    [[maybe_unused]] auto written = write(fds[1], out.data(), out.size());
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (out.empty()) {
    why_not = "the child ended without a word";
    return std::nullopt;
  }
  if (out[0] == 'N') {
    why_not = out.substr(1);
    return std::nullopt;
  }
  return out.substr(1);
}
