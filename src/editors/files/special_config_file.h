#pragma once
#include <QString>

// "File <path> is a FIFO, not a regular file" (or a folder, a device, a socket)
// when the configuration file at `path`, found whatever its letter case, is
// there but is no regular file, or "Folder <folder> is a regular file, not a
// folder" when its folder is there but is none; empty otherwise. The editors say it at
// opening instead of showing their defaults as for a missing file, and never
// open it: a FIFO would wait for a writer.
QString Special_Config_File_Text(const QString& path);
