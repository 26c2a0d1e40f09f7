/*
 * Holds a settings file to its rules by throwing Description_File_Error at the first breach and
 * returning silently otherwise. The checks cover, from the outside in, where the file lies, its
 * root element, and single values read from that root. They share no state and change nothing, so
 * a writer can run them before it produces output.
 */
#include "outputs/descriptions/par_gen_guard.h"

#include <QFileInfo>

#include "editors/files/par_gen_settings.h"
#include "editors/files/special_config_file.h"
#include "outputs/descriptions/description_file_error.h"
#include "platform/config_document.h"
#include "platform/number_entry.h"
#include "shell/rules/image_text_rules.h"

void Check_Config_File_Place(const QString& path) {
  if (QString special = Special_Config_File_Text(path); !special.isEmpty()) throw Description_File_Error(special);
}

void Check_Par_Gen_Kind(const Xml_Node& root, int device_type, const QString& path) {
  // A settings file, however few of its elements it holds: the writers' fallbacks stand in for the rest.
  if (!root.Is_Null() && root.Is_Element() && root.Name() == QLatin1String("Par_Gen")) return;
  // A null root gets this far too; Par_Gen_Other_Kind then decides, and an empty optional lets the
  // file pass.
  if (const std::optional<QString> wrong_kind = Par_Gen_Other_Kind(root, device_type, path))
    throw Description_File_Error(*wrong_kind);
}

void Check_Par_Gen_Range(const Xml_Node& root, const QString& name, Value_Range range, const QString& path,
                         const QString& note) {
  const std::optional<QString> text = config_document::Element_Text(root, name);
  if (!text) return;
  const QString file = QFileInfo(path).fileName();
  // Read as the compile reads it: a 32-bit number or none.
  int32_t value = 0;
  // The text is kept beside the parsed number so that the message quotes what the file holds.
  if (!Try_Read_Number(*text, value))
    throw Description_File_Error(
        QStringLiteral("%1: the value \"%2\" is not a number (\"%3\").%4").arg(file, name, *text, note));
  if (range.Holds(value)) return;
  throw Description_File_Error(QStringLiteral("%1: the value \"%2\" (\"%3\") is outside %4 to %5.%6")
                                   .arg(file, name, *text)
                                   .arg(range.lo)
                                   .arg(range.hi)
                                   .arg(note));
}

void Check_Station_Name(const Xml_Node& root, const QString& path) {
  const QString name = QStringLiteral("PROFINET_NAME_STA");
  const std::optional<QString> text = config_document::Element_Text(root, name);
  if (!text) return;
  // An empty refusal means the name is acceptable; otherwise the file name goes in front, as in
  // the range messages.
  if (const QString refusal = image_text_rules::Station_Name_Refusal(name, *text); !refusal.isEmpty())
    throw Description_File_Error(QFileInfo(path).fileName() + QStringLiteral(": ") + refusal);
}
