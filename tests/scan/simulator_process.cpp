/*
 * Starts the simulator as a child and learns its port from the first line it prints, so a
 * constructed object has a port ready to use. The child then runs until Kill, which the destructor
 * also calls.
 */
#include "scan/simulator_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "scan/exec_arguments.h"

Simulator_Process::Simulator_Process(const QString& program, const QStringList& args, const QString& log_file) {
  Exec_Arguments arguments(program, QStringList{"--port", "0"} + args);

  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  const std::string log = log_file.toStdString();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    if (!log.empty()) {
      const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (err >= 0) dup2(err, STDERR_FILENO);
    }
    close(out[0]);
    close(out[1]);
    execv(arguments.Argv()[0], arguments.Argv());
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c = 0;
  // A newline, a closed pipe, five seconds without a byte or 64 characters end the reading.
  while (line.size() < 64) {
    pollfd fd{out[0], POLLIN, 0};
    if (poll(&fd, 1, 5000) <= 0 || read(out[0], &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  close(out[0]);
  if (line.rfind("port ", 0) != 0) {
    // The destructor does not run when a constructor throws, so the child is ended and reaped
    // here.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("gateway-sim did not report its port: \"" + line + "\"");
  }
  // "port 40123" gives 40123.
  port_ = static_cast<uint16_t>(std::stoi(line.substr(5)));
}

Simulator_Process::~Simulator_Process() { Kill(); }

void Simulator_Process::Kill() {
  // Makes a second call harmless, such as the destructor after an explicit Kill; kill with -1
  // would signal every process it may reach.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}
