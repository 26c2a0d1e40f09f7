#include "editors/files/special_config_file.h"

#include "platform/file_resolver.h"
#include "platform/whole_file.h"

QString Special_Config_File_Text(const QString& path) {
  // The platform readers' own words, so that the editors and the compiler
  // name such a file alike.
  return whole_file::Special_File_Refusal(file_resolver::Resolve_Path(path));
}
