#include "platform/file_set.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/file_descriptor.h"
#include "platform/whole_file.h"

namespace file_set {
namespace {

const QByteArray kFirst_Line = "file-set 1";
constexpr qint64 kMax_Stamp_Bytes = 64 * 1024;

QByteArray Digest(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray Stamp_Text(const std::vector<Member>& members) {
  QByteArray text = kFirst_Line + '\n';
  for (const Member& member : members)
    text += member.name.toUtf8() + ' ' + QByteArray::number(member.bytes.size()) + ' ' + Digest(member.bytes) + '\n';
  return text;
}

struct Target {
  QString path;                   // as named to the user
  QString real;                   // where the bytes go
  std::optional<QByteArray> old;  // nullopt: there was no file
};

std::optional<QByteArray> Read_Old(const QString& real) {
  try {
    return whole_file::Read(real);
  } catch (const File_Read_Error&) {
    return std::nullopt;
  }
}

// Best effort: the failure that led here is what the user hears about.
void Put_Back(const std::vector<Target>& renamed) {
  for (const Target& target : renamed) {
    try {
      if (target.old)
        atomic_file::Write(target.path, *target.old);
      else
        QFile::remove(target.real);
    } catch (const File_Write_Error&) {
    }
  }
}

}  // namespace

void Write(const QString& folder, const QString& stamp_name, const std::vector<Member>& members,
           const std::function<void()>& between_renames) {
  if (members.empty()) return;
  // Two saves of one set at once (two copies of the program) take turns: each holds the
  // stamp from before it reads the old files until its last rename, so the folder never
  // keeps one save's stamp or first file with another's second. The new stamp is held
  // as well from before its rename: a save that comes in between finds it locked.
  const atomic_file::Update_Lock turn(folder + QLatin1Char('/') + stamp_name);
  std::vector<Target> targets;
  std::vector<QByteArray> contents;
  // The stamp first: from its rename on, any mix of old and new files fails the check.
  const auto add = [&](const QString& name, const QByteArray& bytes) {
    const QString path = folder + QLatin1Char('/') + name;
    targets.push_back({path, atomic_file::Real_Target(path), std::nullopt});
    contents.push_back(bytes);
  };
  add(stamp_name, Stamp_Text(members));
  for (const Member& member : members) add(member.name, member.bytes);

  // A temporary file not renamed goes with its Temporary; Create removes those of killed saves.
  std::vector<atomic_file::Temporary> temporaries(targets.size());
  // The members' temporary files first and the stamp's last: a folder that
  // cannot be written is reported with a file the user knows, not with the
  // stamp. The renames below still begin with the stamp.
  for (size_t n = 0; n < targets.size(); ++n) {
    const size_t i = (n + 1) % targets.size();
    temporaries[i] = atomic_file::Write_Temporary(targets[i].path, targets[i].real, contents[i]);
  }

  for (Target& target : targets) target.old = Read_Old(target.real);
  // The lock goes with the open file, not with the descriptor the rename closes.
  const File_Descriptor new_stamp(dup(temporaries[0].Descriptor()));
  std::vector<Target> renamed;
  for (size_t i = 0; i < targets.size(); ++i) {
    try {
      atomic_file::Rename_Temporary(targets[i].path, temporaries[i], targets[i].real);
    } catch (const File_Write_Error&) {
      for (size_t j = i + 1; j < targets.size(); ++j) temporaries[j].Remove();
      Put_Back(renamed);
      throw;
    }
    renamed.push_back(targets[i]);
    if (between_renames && i + 1 < targets.size()) between_renames();
  }
}

QString Mismatch(const QString& folder, const QString& stamp_name) {
  const QString stamp_path = folder + QLatin1Char('/') + stamp_name;
  if (!QFileInfo::exists(stamp_path)) return {};
  const auto unreadable = [&](const QString& why) {
    return QStringLiteral("The stamp file \"%1\" cannot be read%2. Compile the configuration again.")
        .arg(stamp_path, why);
  };
  const QString broken = unreadable(QString());
  // Neither the stamp nor a member is opened when it is not a regular file
  // (a FIFO would wait for a writer, /dev/zero never end): the stamp is then
  // unreadable, the member changed.
  QByteArray stamp;
  try {
    stamp = whole_file::Read(stamp_path, kMax_Stamp_Bytes);
  } catch (const File_Read_Error& e) {
    return unreadable(QStringLiteral(" (%1)").arg(QString::fromStdString(e.what())));
  }
  const QList<QByteArray> lines = stamp.split('\n');
  if (lines.isEmpty() || lines.front() != kFirst_Line) return broken;
  QStringList names;
  QStringList changed;
  // A member that is no regular file is named with its kind, as the stamp is.
  QStringList special;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;
    const QList<QByteArray> fields = lines[i].split(' ');
    if (fields.size() != 3) return broken;
    const QString name = QString::fromUtf8(fields[0]);
    if (name.contains(QLatin1Char('/')) || name == QLatin1String("..")) return broken;
    names << name;
    bool ok = false;
    const qint64 size = fields[1].toLongLong(&ok);
    bool same = false;
    if (ok && size >= 0) {
      try {
        // One byte past the size told is enough to see a longer file.
        const QByteArray member = whole_file::Read(folder + QLatin1Char('/') + name, size + 1);
        same = member.size() == size && Digest(member) == fields[2];
      } catch (const File_Read_Error& e) {
        if (e.What() == File_Read_Error::Kind::Special_File) {
          special << QStringLiteral("%1 is %2").arg(name, e.Reason());
          continue;
        }
      }
    }
    if (!same) changed << name;
  }
  if (names.isEmpty()) return broken;
  if (changed.isEmpty() && special.isEmpty()) return {};
  QStringList why;
  if (!changed.isEmpty())
    why << QStringLiteral("%1 %2 from the last save, which was cut short or changed afterwards")
               .arg(changed.join(QStringLiteral(", ")),
                    changed.size() == 1 ? QStringLiteral("differs") : QStringLiteral("differ"));
  why << special;
  return QStringLiteral("The files %1 in \"%2\" do not belong together: %3. Compile the configuration again.")
      .arg(names.join(QStringLiteral(", ")), folder, why.join(QStringLiteral("; ")));
}

}  // namespace file_set
