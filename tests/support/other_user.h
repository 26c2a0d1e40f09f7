#pragma once
// File permissions as an ordinary user meets them. Root may write and read
// any file, so a test of a read-only or unreadable file run as root would
// prove nothing: its body then runs in a forked child that has become the
// user "nobody". Run by an ordinary user, the body runs as it is.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

inline constexpr uid_t Nobody_Id = 65534;

// Lets the user the body runs as make and replace files in `folder`.
inline bool Open_Folder_To_Others(const QString& folder) {
  return chmod(QFile::encodeName(folder).constData(), 0777) == 0;
}

// What `body` returned, or nullopt with `why_not` when the user could not be
// taken. The body reports through its text alone: in the child nothing else
// reaches the test.
inline std::optional<std::string> Run_As_Ordinary_User(const std::function<std::string()>& body, std::string& why_not) {
  if (geteuid() != 0) return body();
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
    std::string out;
    if (setgroups(0, nullptr) != 0 || setgid(Nobody_Id) != 0 || setuid(Nobody_Id) != 0)
      out = std::string("N") + "cannot become nobody: " + std::strerror(errno);
    else
      out = "M" + body();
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
