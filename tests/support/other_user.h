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

#include "support/child_report.h"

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
  const auto become_nobody = []() -> std::string {
    if (setgroups(0, nullptr) != 0 || setgid(Nobody_Id) != 0 || setuid(Nobody_Id) != 0)
      return std::string("cannot become nobody: ") + std::strerror(errno);
    return {};
  };
  return Report_From_Child(become_nobody, body, why_not);
}
