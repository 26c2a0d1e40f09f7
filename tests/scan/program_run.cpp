/*
 * Runs a child with its two output streams on pipes, collects both until they close or the time is
 * up, then reaps it. One poll watches both pipes, so a child that fills one of them is not left
 * blocked while the parent waits on the other.
 */
#include "scan/program_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "scan/exec_arguments.h"

namespace {

// Moves whatever one pipe holds into `text`; false once the pipe is at its end.
bool Drain(int fd, QByteArray& text) {
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) text.append(buffer, n);
  return n > 0;
}

}  // namespace

Program_Run Run_Program(const QString& program, const QStringList& args, int timeout_ms) {
  Exec_Arguments arguments(program, args);

  Program_Run run;
  int out[2], err[2];
  if (pipe(out) != 0) return run;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return run;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    close(err[0]);
    close(err[1]);
    execv(arguments.Argv()[0], arguments.Argv());
    // Reached only when execv fails: the caller then sees exit_code 127.
    _exit(127);
  }
  // While the parent held a write end, read would never report the end of the pipe and the loop
  // would last until the time-out.
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    close(out[0]);
    close(err[0]);
    return run;
  }

  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  bool out_open = true, err_open = true;
  while (out_open || err_open) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    // poll skips a negative descriptor, so a pipe already at its end is no longer watched.
    pollfd fds[2] = {{out_open ? out[0] : -1, POLLIN, 0}, {err_open ? err[0] : -1, POLLIN, 0}};
    if (poll(fds, 2, int(left.count())) <= 0) continue;
    // Tests for any event, since a closed pipe may report POLLHUP without POLLIN.
    if (fds[0].revents != 0) out_open = Drain(out[0], run.out);
    if (fds[1].revents != 0) err_open = Drain(err[0], run.err);
  }
  close(out[0]);
  close(err[0]);

  run.finished = !out_open && !err_open;
  if (!run.finished) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  run.normal_exit = run.finished && WIFEXITED(status);
  if (run.normal_exit) run.exit_code = WEXITSTATUS(status);
  return run;
}
