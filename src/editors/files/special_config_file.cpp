#include "editors/files/special_config_file.h"

#include <QFileInfo>

#include "platform/atomic_file.h"
#include "platform/file_resolver.h"
#include "platform/whole_file.h"

QString Special_Config_File_Text(const QString& path) {
  // The platform readers' own words, so that the editors and the compiler
  // name such a file alike. A configuration folder that became a file would
  // read as no file at all: it is named instead.
  const QString resolved = file_resolver::Resolve_Path(path);
  if (QString folder = whole_file::Not_A_Folder_Refusal(QFileInfo(resolved).path()); !folder.isEmpty()) return folder;
  return whole_file::Special_File_Refusal(resolved);
}

QString Config_File_Target_Refusal(const QString& path) {
  // In the words of the opening message, where it named the place.
  if (QString special = Special_Config_File_Text(path); !special.isEmpty()) return special;
  try {
    atomic_file::Check_Target(file_resolver::Resolve_Path(path));
  } catch (const File_Write_Error& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}
