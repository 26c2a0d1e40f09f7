#pragma once
#include <QString>

// Before the images are built: the M-Bus network of `conf_dir` must be one the
// M-Bus editor would save. Throws Compile_Error with the editor's own text when a
// node the device reads is addressed by a secondary ID that is no number, when two
// of them name the same meter, or when the network needs more bytes
// than the communication settings allow. Of a file the network reader cannot read
// completely, the part read is checked; the compile's strict reads report the rest.
void Check_M_Bus_Network(int device_type, const QString& conf_dir);
