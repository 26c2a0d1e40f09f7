/*
 * Gives a test body a size-limited tmpfs that only a forked child sees. The setup step enters new
 * namespaces and mounts, answering empty text for success or the step that failed; it is handed to
 * Report_From_Child together with the body.
 */
#include "support/small_tmpfs.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "support/child_report.h"

namespace {

bool Write_Proc(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// In the child: a private mount namespace with the tmpfs on `folder`; empty when done.
std::string Mount(const std::string& folder, int kilobytes) {
  // Read before unshare: inside a new user namespace the ids show as the overflow id until they
  // are mapped.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid == 0) {
    if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
  } else {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    // The kernel refuses an unprivileged gid_map until setgroups is denied.
    Write_Proc("/proc/self/setgroups", "deny");
    // User 1000, for example, writes "0 1000 1": root inside stands for that one user outside.
    if (!Write_Proc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !Write_Proc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return "cannot map the user";
  }
  // Where / is a shared mount, the tmpfs would otherwise spread to the parent's namespace.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("private mounts: ") + std::strerror(errno);
  const std::string options = "size=" + std::to_string(kilobytes) + "k";
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return std::string("mount tmpfs: ") + std::strerror(errno);
  return {};
}

}  // namespace

std::optional<std::string> Run_On_Small_Tmpfs(const QString& folder, int kilobytes,
                                              const std::function<std::string()>& body, std::string& why_not) {
  const std::string native = QFile::encodeName(folder).toStdString();
  return Report_From_Child([&] { return Mount(native, kilobytes); }, body, why_not);
}
