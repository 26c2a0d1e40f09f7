#pragma once
#include <QString>

// "File <path> is a FIFO, not a regular file" (or a folder, a device, a socket)
// when the configuration file at `path`, found whatever its letter case, is
// there but is no regular file, or "Folder <folder> is a regular file, not a
// folder" when its folder is there but is none; empty otherwise. The editors say it at
// opening instead of showing their defaults as for a missing file, and never
// open it: a FIFO would wait for a writer.
QString Special_Config_File_Text(const QString& path);

// What a save of the configuration file at `path` would refuse before it
// writes anything (a folder or a FIFO in the file's place, a file or folder
// the user may not write), in the writer's words; empty when it can be
// written. The editors' OK says it at once instead of asking first whether to
// replace the file.
QString Config_File_Target_Refusal(const QString& path);
