/*
 * Starts external programs and follows them until they end. Running_Program owns the child process
 * and polls it without blocking; the waiting start is a loop of such polls against a clock the
 * caller supplies. A child still running when its owner goes is handed to a detached thread, so
 * that it is reaped in any case.
 */
#include "shell/logic/program_starter.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Reaps a child that outlived the wait, so it never lingers as a zombie.
void Reap_Later(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

pid_t Spawn(const QString& program, const QString& parameter) {
  const QByteArray file = QFile::encodeName(program);
  if (file.isEmpty()) return -1;
  std::vector<QByteArray> words{file};
  for (const QString& argument : QProcess::splitCommand(parameter)) words.push_back(argument.toLocal8Bit());
  std::vector<char*> argv;
  // The pointers lead into the arrays held by `words`, which must not change or go before the
  // spawn call.
  for (QByteArray& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  // posix_spawnp searches PATH for a bare name and takes a path with "/" as it is.
  if (::posix_spawnp(&pid, file.constData(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

}  // namespace

Wait_Clock Steady_Wait_Clock() {
  return {[] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
          },
          [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

Running_Program::Running_Program(const QString& program, const QString& parameter)
    : pid_(Spawn(program, parameter)) {}

Running_Program::~Running_Program() {
  if (Started() && !ended_) Reap_Later(static_cast<pid_t>(pid_));
}

bool Running_Program::Ended() {
  // Once the child is reaped its number may be given to another process, so it is not waited for
  // again.
  if (!Started() || ended_) return ended_;
  int status = 0;
  const pid_t done = ::waitpid(static_cast<pid_t>(pid_), &status, WNOHANG);
  if (done == 0 || (done < 0 && errno == EINTR)) return false;
  // Any error other than an interruption also counts as ended, with the exit code left at -1.
  ended_ = true;
  if (done == pid_ && WIFEXITED(status)) exit_code_ = WEXITSTATUS(status);
  // A program ended by SIGKILL (9) gives 137.
  if (done == pid_ && WIFSIGNALED(status)) exit_code_ = 128 + WTERMSIG(status);
  return true;
}

Start_Result Start_Program_Waiting(const QString& program, const QString& parameter, const Wait_Clock& clock) {
  Start_Result result;
  Running_Program run(program, parameter);
  if (!run.Started()) return result;
  result.started = true;
  result.pid = run.Pid();
  const int64_t start = clock.now_ms();
  while (!run.Ended()) {
    // Returning here destroys `run`, which passes the child to the background reaper; `ended`
    // stays false.
    if (clock.now_ms() - start >= kStart_Program_Limit_Ms) return result;
    clock.pause(10);
  }
  result.ended = true;
  result.exit_code = run.Exit_Code();
  return result;
}

void Start_Program(const QString& program, const QString& parameter, int tipo) {
  (void)tipo;
  Start_Program_Waiting(program, parameter, Steady_Wait_Clock());
}
