#pragma once
// Opening an Access file to read its pages: the database import's own
// check of the file and the table definitions it reads.
#include <QString>

namespace grid_database {

// The file opened for reading without waiting, and kept only when the
// opened file is a regular one: a FIFO put in the file's place after a
// check by its name would otherwise wait for a writer for good. Returns the
// descriptor (blocking again, closed on exec); else -1, with `kind` saying
// what the file is instead ("a FIFO", "a device", "a folder", "a socket",
// "a special file"), or `kind` empty and errno the reason it did not open.
int Open_Regular_File(const QString& path, QString& kind);

}  // namespace grid_database
