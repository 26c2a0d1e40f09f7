/*
 * Leads the user from a save dialog through a replace question to the GSD or GSDML writer;
 * cancelling either one returns before the writer is called.
 */
#include "outputs/descriptions/description_steps.h"

#include <QFileInfo>

#include "outputs/descriptions/gsd_writer.h"
#include "outputs/descriptions/gsdml_writer.h"
#include "platform/dialogs.h"
#include "shell/core/globals.h"

void Create_GSD_File(QWidget* parent) {
  // Read before the save dialog, so a failed read ends here without asking for a file; the same
  // modules are written below.
  const std::optional<GSD_Modules> modules = Read_GSD_Modules(Path_ParGen_XML, Active_Conf_Dir);
  if (!modules) {
    dialogs::Error(parent, Lang(1301));
    return;
  }
  // The dialog asks nothing itself: the question below names the file really written.
  const QString chosen = dialogs::Current().Save_File(
      parent, {Lang(30), Active_Conf_Dir, QStringLiteral("Generic Station Description (*.gsd)"), QString(), false});
  if (chosen.isEmpty()) return;
  QString path = GSD_File_Name(chosen);
  if (!dialogs::Confirm_Replace(parent, path, Lang(1300))) return;
  Write_GSD_File(path, *modules);
}

void Save_GSDML_File(QWidget* parent, const QString& name) {
  const QString chosen = dialogs::Current().Save_File(
      parent, {Lang(32), Active_Conf_Dir, QStringLiteral("PROFINET XML (%1)").arg(name), name, false});
  if (chosen.isEmpty()) return;
  // Only the folder of the choice survives: "/out/a.xml" with name "b.xml" gives "/out/b.xml", so
  // the replace question must follow this line.
  QString path = QFileInfo(chosen).absolutePath() + QLatin1Char('/') + name;
  if (!dialogs::Confirm_Replace(parent, path, Lang(1511))) return;
  Write_GSDML_File(path);
}
