#include "editors/files/special_config_file.h"

#include "platform/atomic_file.h"
#include "platform/file_resolver.h"

QString Special_Config_File_Text(const QString& path) {
  const QString resolved = file_resolver::Resolve_Path(path);
  const QString kind = atomic_file::Special_File_Kind(resolved);
  if (kind.isEmpty()) return {};
  return QStringLiteral("%1 is %2, not a regular file").arg(resolved, kind);
}
