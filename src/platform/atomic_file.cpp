#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

File_Write_Error::File_Write_Error(const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("Cannot write \"%1\": %2").arg(path, reason).toStdString()),
      path_(path),
      reason_(reason) {}

File_Write_Error::File_Write_Error(const QString& path, const QString& message, const QString& reason)
    : std::runtime_error(message.toStdString()), path_(path), reason_(reason), special_(true) {}

File_Write_Error File_Write_Error::Not_Regular_Link(const QString& path, const QString& target, const QString& kind) {
  const QString reason = QStringLiteral("a link to \"%1\", which is %2, not a regular file").arg(target, kind);
  return File_Write_Error(path, QStringLiteral("File %1 is %2").arg(path, reason), reason);
}

File_Write_Error File_Write_Error::Not_Regular(const QString& path, const QString& kind) {
  const QString reason = QStringLiteral("%1, not a regular file").arg(kind);
  return File_Write_Error(path, QStringLiteral("File %1 is %2").arg(path, reason), reason);
}

namespace atomic_file {
namespace {

QString& Guarded() {
  static QString folder;
  return folder;
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString From_Native(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string Folder_Of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The real path of an existing folder; empty when it cannot be resolved.
std::string Real_Folder(const std::string& folder, int& error) {
  char* real = realpath(folder.c_str(), nullptr);
  if (real == nullptr) {
    error = errno;
    return {};
  }
  std::string out(real);
  std::free(real);
  return out;
}

bool Is_Inside(const QString& path, const QString& folder) {
  return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// Lets the system finish writing the folder's entry; a failure changes nothing the caller can mend.
void Sync_Folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void Guard_Folder(const QString& folder) { Guarded() = folder.isEmpty() ? QString() : QDir::cleanPath(folder); }

QString Real_Target(const QString& path) {
  // An empty name would resolve to the folder it is given in.
  if (path.isEmpty()) throw File_Write_Error(path, QStringLiteral("no file name was given"));
  const QString given = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  std::string target = Native(given);
  // The save replaces what the file's links point to, as far as they go.
  for (int links = 0;; ++links) {
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
    if (links == 40) throw File_Write_Error(path, Reason(ELOOP));
    char buffer[PATH_MAX];
    const ssize_t length = readlink(target.c_str(), buffer, sizeof buffer);
    if (length < 0) throw File_Write_Error(path, Reason(errno));
    const std::string link(buffer, static_cast<size_t>(length));
    target = link.starts_with('/') ? link : Folder_Of(target) + "/" + link;
  }
  int error = 0;
  const std::string folder = Real_Folder(Folder_Of(target), error);
  if (folder.empty()) throw File_Write_Error(path, Reason(error));
  const size_t slash = target.rfind('/');
  const QString real = From_Native((folder == "/" ? std::string() : folder) + target.substr(slash));

  const QString guarded = Guarded();
  if (!guarded.isEmpty() && Is_Inside(given, guarded)) {
    std::string real_guarded = Real_Folder(Native(guarded), error);
    const QString projects = real_guarded.empty() ? guarded : From_Native(real_guarded);
    if (!Is_Inside(real, projects) || real == projects)
      throw File_Write_Error(path,
                             QStringLiteral("a symbolic link leads the file to \"%1\", outside the folder \"%2\"; "
                                            "nothing was written")
                                 .arg(real, guarded));
  }
  return real;
}

namespace {

constexpr char Temporary_Suffix[] = ".saving";
constexpr int Random_Letters = 10;

std::string Random_Name_Part() {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string out(Random_Letters, 'x');
  for (char& c : out) c = letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
  return out;
}

// The longest name a folder entry takes on Linux file systems.
constexpr size_t Name_Max = 255;

// The start of the temporary files' names of `target_name`: the name
// itself, cut short (at a character's start, so the name stays valid
// UTF-8) where the letters and the suffix would pass the longest name a
// folder entry takes. A valid name of 238 to 255 bytes can so be saved.
std::string Temporary_Stem(const std::string& target_name) {
  const size_t room = Name_Max - (1 + Random_Letters + sizeof Temporary_Suffix - 1);
  if (target_name.size() <= room) return target_name;
  size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(target_name[cut]) & 0xC0) == 0x80) --cut;
  return target_name.substr(0, cut);
}

// Whether `name` in the folder of `target_name` is a temporary file of that
// target: the fixed name of older versions or `<stem>.<random>.saving`.
bool Is_Temporary_Of(const std::string& name, const std::string& target_name) {
  const std::string suffix = Temporary_Suffix;
  if (name == target_name + suffix) return true;
  const std::string stem = Temporary_Stem(target_name);
  return name.size() == stem.size() + 1 + Random_Letters + suffix.size() && name.starts_with(stem + ".") &&
         name.ends_with(suffix);
}

// Removes `name` in the folder when it is a plain file that no save holds
// locked. The lock is taken before the removal, so a save that has just
// created the file and not yet locked it finds its file gone (and makes
// another) rather than writing one that is no longer there.
bool Remove_If_Stale(int folder_fd, const char* name) {
  struct stat status {};
  if (fstatat(folder_fd, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) return false;
  int fd = openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = openat(folder_fd, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat held {};
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 &&
      fstatat(folder_fd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == status.st_dev &&
      held.st_ino == status.st_ino && S_ISREG(status.st_mode))
    removed = unlinkat(folder_fd, name, 0) == 0;
  close(fd);
  return removed;
}

// Calls `visit` with each name in `folder`; false when the folder cannot be read.
template <typename Visit>
bool For_Each_Name(const std::string& folder, Visit visit) {
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder_fd < 0) return false;
  DIR* listing = fdopendir(folder_fd);
  if (listing == nullptr) {
    close(folder_fd);
    return false;
  }
  while (const dirent* entry = readdir(listing)) visit(folder_fd, std::string(entry->d_name));
  closedir(listing);  // closes folder_fd too
  return true;
}

void Remove_Temporaries_Of(const std::string& target) {
  const std::string target_name = target.substr(target.rfind('/') + 1);
  For_Each_Name(Folder_Of(target), [&](int folder_fd, const std::string& name) {
    if (Is_Temporary_Of(name, target_name)) Remove_If_Stale(folder_fd, name.c_str());
  });
}

}  // namespace

int Remove_Stale_Temporaries(const QString& folder) {
  const std::string suffix = Temporary_Suffix;
  int removed = 0;
  For_Each_Name(Native(folder), [&](int folder_fd, const std::string& name) {
    if (name.size() > suffix.size() && name.ends_with(suffix) && Remove_If_Stale(folder_fd, name.c_str())) ++removed;
  });
  return removed;
}

void Remove_Left_Temporary(const QString& path) {
  QString target;
  try {
    target = Real_Target(path);
  } catch (const File_Write_Error&) {
    return;
  }
  Remove_Temporaries_Of(Native(target));
}

QString Kind_Of(unsigned mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("a special file");
}

QString Special_File_Kind(const QString& path) {
  struct stat status {};
  if (stat(Native(path).c_str(), &status) != 0) return {};
  return Kind_Of(status.st_mode);
}

Temporary::Temporary(Temporary&& other) noexcept : name_(std::move(other.name_)), fd_(std::exchange(other.fd_, -1)) {
  other.name_.clear();
}

Temporary& Temporary::operator=(Temporary&& other) noexcept {
  if (this != &other) {
    Remove();
    name_ = std::move(other.name_);
    other.name_.clear();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Temporary::~Temporary() { Remove(); }

void Temporary::Remove() {
  if (!name_.isEmpty()) unlink(Native(name_).c_str());
  if (fd_ >= 0) close(fd_);
  name_.clear();
  fd_ = -1;
}

namespace {

// A rename over a FIFO, a device or a socket would put a plain file in its
// place and call that a save: such a target is refused with its kind, and
// left as it is; a folder likewise. Nothing there is fine.
[[noreturn]] void Refuse_Kind(const QString& path, unsigned mode) {
  throw File_Write_Error::Not_Regular(path, Kind_Of(mode));
}

void Refuse_Special_Target(const QString& path, const QString& target) {
  struct stat status {};
  if (stat(Native(target).c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
  // The name chosen is a link: it is no folder itself, what it leads to is.
  struct stat own {};
  if (lstat(Native(path).c_str(), &own) == 0 && S_ISLNK(own.st_mode))
    throw File_Write_Error::Not_Regular_Link(path, target, Kind_Of(status.st_mode));
  Refuse_Kind(path, status.st_mode);
}

// A file the caller may not write is not replaced, though the folder
// would let a rename put a new one in its place: a file made read-only is
// one its owner protects.
void Refuse_Read_Only_Target(const QString& path, const QString& target) {
  if (faccessat(AT_FDCWD, Native(target).c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
    throw File_Write_Error(path, Reason(errno));
}

}  // namespace

void Check_Target(const QString& path) {
  const QString target = Real_Target(path);
  Refuse_Special_Target(path, target);
  Refuse_Read_Only_Target(path, target);
  // The new file is made in the target's folder.
  if (faccessat(AT_FDCWD, Folder_Of(Native(target)).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    throw File_Write_Error(path, Reason(errno));
}

Temporary Temporary::Create(const QString& path, const QString& target) {
  Refuse_Special_Target(path, target);
  // What killed saves of this file left goes first.
  Remove_Temporaries_Of(Native(target));
  Refuse_Read_Only_Target(path, target);
  const std::string native_target = Native(target);
  const size_t slash = native_target.rfind('/');
  const std::string stem = native_target.substr(0, slash + 1) + Temporary_Stem(native_target.substr(slash + 1)) + ".";
  Temporary temporary;
  for (int attempt = 0;; ++attempt) {
    const std::string name = stem + Random_Name_Part() + Temporary_Suffix;
    // A new name each time: nothing already there (a link planted in the
    // way included) is opened or followed.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST && attempt < 100) continue;
      throw File_Write_Error(path, Reason(errno));
    }
    temporary.name_ = From_Native(name);
    temporary.fd_ = fd;
    // A file system without locks still takes the save; the removal of left
    // files then cannot lock the file either and leaves it alone.
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // A removal of left files may have taken it between its creation and the lock.
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) == 0 && lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      break;
    close(fd);
    temporary.fd_ = -1;
    temporary.name_.clear();
    if (attempt >= 100) throw File_Write_Error(path, Reason(EAGAIN));
  }
  struct stat old {};
  if (stat(Native(target).c_str(), &old) == 0) {
    // Put there while the temporary file was made.
    if (!S_ISREG(old.st_mode)) {
      temporary.Remove();
      Refuse_Kind(path, old.st_mode);
    }
    fchmod(temporary.fd_, old.st_mode & 07777);
  }
  return temporary;
}

namespace {

// Old files whose blocks threads of their own are giving back. A write that
// finds the disk full waits for them and tries again, so a save is never
// refused for room that an earlier save was still freeing.
class Freeing_Files {
 public:
  // Kept to the end: a thread may still be closing when the program ends.
  static Freeing_Files& Get() {
    static Freeing_Files* const files = new Freeing_Files;
    return *files;
  }
  Freeing_Files() {
    // A child of fork has none of the threads: it waits for nothing of
    // theirs, and a lock one of them held stays held for ever there.
    pthread_atfork(nullptr, nullptr, [] {
      Freeing_Files& files = Get();
      new (&files.mutex_) std::mutex;
      new (&files.closed_) std::condition_variable;
      files.pending_ = 0;
    });
  }
  // Closes `fd` on a thread of its own; false (nothing done) when no thread
  // can be had.
  bool Hand_Over(int fd) {
    Count(+1);
    try {
      std::thread([this, fd] {
        close(fd);
        Count(-1);
      }).detach();
      return true;
    } catch (const std::system_error&) {
      Count(-1);
      return false;
    }
  }
  // Waits until every file handed over is closed; whether any was pending.
  bool Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (pending_ == 0) return false;
    closed_.wait(lock, [this] { return pending_ == 0; });
    return true;
  }

 private:
  void Count(int step) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ += step;
    if (pending_ == 0) closed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable closed_;
  int pending_ = 0;
};

// Writes every byte; the system's error number when it cannot, else 0.
int Write_All(int fd, QByteArrayView bytes) {
  const char* data = bytes.data();
  size_t left = static_cast<size_t>(bytes.size());
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      if ((errno == ENOSPC || errno == EDQUOT) && Freeing_Files::Get().Wait()) continue;
      return errno;
    }
    if (written == 0) {
      if (Freeing_Files::Get().Wait()) continue;
      return ENOSPC;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return 0;
}

// The error number when the data did not reach the disk, else 0. A full disk
// may only show when the data reach it.
int Sync(int fd) { return fsync(fd) != 0 ? errno : 0; }

}  // namespace

Temporary Write_Temporary(const QString& path, const QString& target, const QByteArray& bytes) {
  Temporary temporary = Temporary::Create(path, target);
  int error = Write_All(temporary.Descriptor(), bytes);
  if (!error) error = Sync(temporary.Descriptor());
  if (error) throw File_Write_Error(path, Reason(error));  // the temporary file goes with it
  return temporary;
}

Writer::Writer(const QString& path) : path_(path) {}

Writer::~Writer() = default;  // an uncommitted temporary file goes with temporary_

void Writer::Open() {
  if (temporary_.Descriptor() >= 0) return;
  // A part that failed took the temporary file with it: the file would
  // miss that part, so nothing more is written.
  if (!target_.isEmpty()) throw File_Write_Error(path_, Reason(EBADF));
  target_ = Real_Target(path_);
  temporary_ = Temporary::Create(path_, target_);
}

void Writer::Fail(int error) {
  temporary_.Remove();
  throw File_Write_Error(path_, Reason(error));
}

void Writer::Append(QByteArrayView bytes) {
  Open();
  if (const int error = Write_All(temporary_.Descriptor(), bytes)) Fail(error);
}

void Writer::Rewrite(QByteArrayView head, const std::function<QByteArray(QByteArrayView)>& convert) {
  Open();
  const std::string first = Native(temporary_.Name());
  const int in = open(first.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) Fail(errno);
  Temporary second;
  try {
    second = Temporary::Create(path_, target_);
  } catch (const File_Write_Error&) {
    // The first temporary file goes with the writer.
    close(in);
    throw;
  }
  const int out = second.Descriptor();
  int error = Write_All(out, head);
  QByteArray block(1 << 20, Qt::Uninitialized);
  while (!error) {
    const ssize_t got = read(in, block.data(), size_t(block.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
    } else if (got == 0) {
      break;
    } else {
      error = Write_All(out, convert(QByteArrayView(block.constData(), got)));
    }
  }
  close(in);
  if (error) {
    second.Remove();
    Fail(error);
  }
  // The converted file takes the first one's place; the first goes.
  temporary_ = std::move(second);
}

void Writer::Commit() {
  if (committed_) return;
  Open();
  if (const int error = Sync(temporary_.Descriptor())) Fail(error);
  committed_ = true;
  Rename_Temporary(path_, temporary_, target_);
}

namespace {

// How a new file was put in its target's place.
struct Placing {
  int error = 0;                // the system's, when it could not be
  unsigned refused_mode = 0;    // the kind found in the target's place and left there
  bool temporary_gone = false;  // the temporary file's name no longer names the new file
};

// Below this size an old file's blocks are given back where its name goes.
constexpr off_t Freed_Aside_From = off_t(8) << 20;

// Takes away the name of the file that came out of the target's place.
// Giving back a large file's blocks costs about as long as writing a tenth
// of them (tens of milliseconds for 100 MB), so the name goes at once and
// its blocks go when its last descriptor closes, on a thread of its own
// (Freeing_Files). The file is gone from the folder all the same: should the
// program end before, the system gives its blocks back with the program's
// descriptors, or at the next mount.
void Remove_Old_File(const std::string& name) {
  const int fd = open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  unlink(name.c_str());
  if (fd < 0) return;
  struct stat status {};
  if (fstat(fd, &status) == 0 && status.st_nlink == 0 && status.st_size >= Freed_Aside_From &&
      Freeing_Files::Get().Hand_Over(fd))
    return;
  close(fd);
}

// The old way, where the file system knows no exchange: the last check
// and the rename leave a moment between them.
Placing Rename_Over(const std::string& temporary, const std::string& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return {0, status.st_mode, false};
  if (rename(temporary.c_str(), target.c_str()) != 0) return {errno, 0, false};
  return {0, 0, true};
}

// Puts the temporary file at `target`. A target that is there is exchanged
// with the new file rather than renamed over, and what came out of its
// place is looked at afterwards: a FIFO, a device, a socket or a folder put
// there after every earlier check goes back, so it is never replaced. A
// link there is judged by what it leads to, as the checks before judge it.
Placing Put_In_Place(const std::string& temporary, const std::string& target) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return {0, 0, true};
    if (errno == EINVAL || errno == ENOSYS) return Rename_Over(temporary, target);
    if (errno != EEXIST) return {errno, 0, false};
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile: placed as a new file next time round
      if (errno == EINVAL || errno == ENOSYS) return Rename_Over(temporary, target);
      return {errno, 0, false};
    }
    // The temporary file's name now holds what was in the target's place.
    struct stat old {};
    if (stat(temporary.c_str(), &old) != 0 || S_ISREG(old.st_mode)) {
      Remove_Old_File(temporary);
      return {0, 0, true};
    }
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
      return {0, old.st_mode, false};
    // The new file goes where the other one comes back; failing that, the
    // other one stays under the temporary name, which must then not be removed.
    if (rename(temporary.c_str(), target.c_str()) == 0) return {0, old.st_mode, true};
    return {errno, old.st_mode, true};
  }
  return {EAGAIN, 0, false};
}

}  // namespace

void Rename_Temporary(const QString& path, Temporary& temporary, const QString& target) {
  const std::string final_name = Native(target);
  // A special file put in the target's place while the new file was
  // written is not replaced either.
  try {
    Refuse_Special_Target(path, target);
  } catch (const File_Write_Error&) {
    temporary.Remove();
    throw;
  }
  const Placing placing =
      temporary.name_.isEmpty() ? Placing{EBADF, 0, false} : Put_In_Place(Native(temporary.name_), final_name);
  // Renamed, or no longer ours to remove: the lock goes with the descriptor.
  if (placing.temporary_gone) temporary.name_.clear();
  temporary.Remove();
  if (placing.refused_mode != 0) Refuse_Kind(path, placing.refused_mode);
  if (placing.error != 0) throw File_Write_Error(path, Reason(placing.error));
  Sync_Folder(Folder_Of(final_name));
}

namespace {

enum class Locking { Held, Not_Supported, Timed_Out };

// Takes the lock on `fd`, waiting at most `wait_ms`.
Locking Lock_Within(int fd, int wait_ms) {
  for (int waited = 0;; waited += 5) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Locking::Held;
    if (errno == EINTR) continue;
    // A file system without locks still takes the change, unguarded.
    if (errno != EWOULDBLOCK) return Locking::Not_Supported;
    if (waited >= wait_ms) return Locking::Timed_Out;
    usleep(5000);
  }
}

bool Same_File(int fd, const std::string& name) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && stat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

Update_Lock::Update_Lock(const QString& path, int wait_ms) {
  std::string target;
  try {
    target = Native(Real_Target(path));
  } catch (const File_Write_Error&) {
    return;
  }
  const auto give_up = [&](int fd, Locking locking) {
    close(fd);
    if (locking == Locking::Timed_Out)
      throw File_Write_Error(path,
                             QStringLiteral("another change of the file did not end within %1 s").arg(wait_ms / 1000));
  };
  for (;;) {
    const int fd = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      struct stat status {};
      if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        give_up(fd, Locking::Not_Supported);
        return;
      }
      if (const Locking locking = Lock_Within(fd, wait_ms); locking != Locking::Held) {
        give_up(fd, locking);
        return;
      }
      // A change that held the lock before has put a new file in place of
      // the one locked: that one is read next, so it is the one to lock.
      if (Same_File(fd, target)) {
        fd_ = fd;
        return;
      }
      close(fd);
      continue;
    }
    if (errno != ENOENT) return;
    const int folder = open(Folder_Of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    if (const Locking locking = Lock_Within(folder, wait_ms); locking != Locking::Held) {
      give_up(folder, locking);
      return;
    }
    struct stat status {};
    if (stat(target.c_str(), &status) != 0 && errno == ENOENT) {
      fd_ = folder;
      return;
    }
    // Made by the change that held the folder: its file is locked instead.
    close(folder);
  }
}

Update_Lock::~Update_Lock() {
  if (fd_ >= 0) close(fd_);
}

void Write(const QString& path, const QByteArray& bytes) {
  const QString target = Real_Target(path);
  Temporary temporary = Write_Temporary(path, target, bytes);
  Rename_Temporary(path, temporary, target);
}

}  // namespace atomic_file
