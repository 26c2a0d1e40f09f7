#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <stdexcept>

// A write that failed, with the file's name and the system's reason in what().
class File_Write_Error : public std::runtime_error {
 public:
  File_Write_Error(const QString& path, const QString& reason);
  // An existing target that is no regular file ("a FIFO", "a device", "a
  // socket"), in the readers' words: "File <path> is a FIFO, not a regular
  // file"; Reason() is then "a FIFO, not a regular file".
  static File_Write_Error Not_Regular(const QString& path, const QString& kind);
  // The same for a link that leads to such a target: "File <path> is a link to
  // "<target>", which is a folder, not a regular file".
  static File_Write_Error Not_Regular_Link(const QString& path, const QString& target, const QString& kind);
  const QString& Path() const { return path_; }
  // The system's reason alone, for messages that name the file their own way.
  const QString& Reason() const { return reason_; }
  // Whether the target was refused for its kind: messages that put Reason()
  // after words of their own should give what() whole instead.
  bool Special_File() const { return special_; }

 private:
  File_Write_Error(const QString& path, const QString& message, const QString& reason);
  QString path_;
  QString reason_;
  bool special_ = false;
};

namespace atomic_file {

// Writes `bytes` to a temporary file beside the real target of `path` (see
// Real_Target) and renames it over the target, so a crash or a full disk
// never leaves a half-written file behind. Throws File_Write_Error naming
// `path` with the system's reason; the old file then stays as it was. Each
// save writes a temporary file of its own, so two saves of one file at once
// (two copies of the program) leave one of them whole, never a mixture. An
// existing target the caller may not write (a file made read-only) is not
// replaced: the error gives the system's reason ("Permission denied"). Nor
// is an existing target that is not a regular file (a FIFO, a device, a
// socket, found through the links) or a folder: a rename would put a plain
// file in its place; the error is File_Write_Error::Not_Regular ("File <path>
// is a folder, not a regular file").
void Write(const QString& path, const QByteArray& bytes);

// Throws the File_Write_Error that a Write to `path` would give before it
// writes anything (a path that cannot be resolved, a target that is no
// regular file, a file or folder the caller may not write), for saves that
// make other files first and must not leave them behind a refused one.
void Check_Target(const QString& path);

// Writes meant for this folder (the configurations' PROJECTS folder) must
// land inside its real path: a symbolic link of a configuration folder, of a
// sub-folder or of the file itself (dangling or not) that leads elsewhere
// makes the write fail. An empty text guards no folder.
void Guard_Folder(const QString& folder);

// The file that a write to `path` replaces: the file's own symbolic links
// followed to their end (a dangling one to the file it would create) in a
// folder given by its real path. Throws File_Write_Error when the links do
// not end, when the folder does not exist, or when `path` names a file in the
// guarded folder and the target lies outside its real path.
QString Real_Target(const QString& path);

// A temporary file of one save, named `<target>.<random>.saving` (the
// target's name cut short where that would pass 255 bytes) and created
// afresh, held locked while it is written so that the removal of files left by
// killed saves passes it by. Destroyed before Rename_Temporary, it removes the
// file.
class Temporary {
 public:
  Temporary() = default;
  Temporary(Temporary&& other) noexcept;
  Temporary& operator=(Temporary&& other) noexcept;
  ~Temporary();
  // Creates and locks a new temporary file for `target` with the old file's
  // permissions; errors name `path`. Refuses a target the caller may not
  // write and one that is not a regular file.
  static Temporary Create(const QString& path, const QString& target);
  int Descriptor() const { return fd_; }
  const QString& Name() const { return name_; }
  // Removes the file (when it is still there) and lets it go.
  void Remove();

 private:
  friend void Rename_Temporary(const QString& path, Temporary& temporary, const QString& target);
  QString name_;
  int fd_ = -1;
};

// A file written in parts and put in place as a whole: the parts go to the
// temporary file beside the real target as they come, so a large file is
// never held in memory. Commit puts it over the target; a writer destroyed
// before that (an error, an exception from whoever produces the parts)
// removes the temporary file and leaves the old file as it was. The target
// is resolved and the temporary file opened on the first part, so the
// errors of an unwritable path come where Write would give them.
class Writer {
 public:
  explicit Writer(const QString& path);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  void Append(QByteArrayView bytes);
  // Writes the file again from what was appended so far: `head`, then each
  // block of it as `convert` gives it back. The new text goes to a second
  // temporary file first and then takes the first one's place, so a failure
  // on the way leaves no file half converted.
  void Rewrite(QByteArrayView head, const std::function<QByteArray(QByteArrayView)>& convert);
  void Commit();

 private:
  // Opens the temporary file on the first part (a no-op once open).
  void Open();
  void Fail(int error);
  QString path_;
  QString target_;
  Temporary temporary_;
  bool committed_ = false;
};

// Held by a change that reads a file before writing it again (an append, a
// sheet added to a workbook) from the read to the rename of the new
// content: a second change of the same file, in this program or another,
// waits for it and then reads the first one's result, so neither is lost.
// An existing file is locked itself, and taken again when a rename by the
// holder before put a new one in its place; a missing one by its folder,
// until the file appears. A path that cannot be resolved, a file that
// cannot be opened or is no regular file takes no lock: the read that
// follows reports it. Throws File_Write_Error when the lock is not free
// within `wait_ms`.
class Update_Lock {
 public:
  explicit Update_Lock(const QString& path, int wait_ms = 60000);
  ~Update_Lock();
  Update_Lock(const Update_Lock&) = delete;
  Update_Lock& operator=(const Update_Lock&) = delete;

 private:
  int fd_ = -1;
};

// Removes the temporary files that saves killed before their rename left in
// `folder`: plain files whose names end in ".saving" (Temporary's names and
// the fixed `<target>.saving` of older versions) that no live save holds
// locked. A link or folder of that name stays, and a folder that is itself a
// link is not looked in. Returns how many went.
int Remove_Stale_Temporaries(const QString& folder);

// Removes the temporary files that saves of `path` killed before their rename
// left beside the file's real target: plain files no live save holds, as
// Remove_Stale_Temporaries. Meant for the start of a read of `path`; a path
// that cannot be resolved has none and is left to the read to report.
void Remove_Left_Temporary(const QString& path);

// What `path` names when that is not a regular file ("a FIFO", "a device",
// "a folder", "a socket", "a special file"), following its links; an empty text for a regular
// file or none. Readers refuse such a file before opening it: opening a FIFO
// waits for a writer, and a device may never end.
QString Special_File_Kind(const QString& path);
// The same for a file's mode as stat gives it (an empty text for a regular file).
QString Kind_Of(unsigned mode);

// The steps of Write, for files replaced together (platform/file_set.h).
// `target` is a Real_Target; errors name `path`. Write_Temporary gives back
// the written, synced file still locked; Rename_Temporary puts it over
// `target`, or removes it and throws. A target that is there is
// exchanged with the new file (renameat2) and what came out of its place
// checked: one that is no regular file, put there after the checks before,
// goes back and the save is refused with its kind.
Temporary Write_Temporary(const QString& path, const QString& target, const QByteArray& bytes);
void Rename_Temporary(const QString& path, Temporary& temporary, const QString& target);

}  // namespace atomic_file
