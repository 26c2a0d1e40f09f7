#pragma once
#include <QString>

#include "platform/xml_document.h"
#include "shell/rules/value_range.h"

// What the GSD and GSDML writers read of ParGen.xml is held to the rules of
// the "Set Communication" window and of the compile, and refused in their
// words (Description_File_Error), rather than described from fallbacks or as
// a module of a length the device does not take.

// A configuration file that is there but is no regular file (a FIFO), or
// whose folder is a regular file, in the editors' words: read, it would be no
// file at all and the writer would describe its fallbacks.
void Check_Config_File_Place(const QString& path);

// A file that is no settings file at all (no root element, or another root: a
// copy of M_Bus.xml, say), in the settings window's words. A Par_Gen root
// holding few or none of the device's elements keeps the writer's fallbacks.
void Check_Par_Gen_Kind(const Xml_Node& root, int device_type, const QString& path);

// An element present as a number outside `range`, or as a text that is no
// number, in the compile's words: "ParGen.xml: the value "PROFINET_NB_OUT"
// ("5000") is outside 1 to 1439.", "ParGen.xml: the value "PROFI_NB_IN" is not
// a number ("abc")." note, when given, follows as a sentence of its own
// (" It is the automatic byte count ..."). Only an absent
// element keeps the writer's fallback.
void Check_Par_Gen_Range(const Xml_Node& root, const QString& name, Value_Range range, const QString& path,
                         const QString& note = QString());

// The PROFINET station name present and holding what the device's record
// cannot (image_text_rules.h), in the compile's words: "ParGen.xml:
// PROFINET_NAME_STA holds the control character U+0009, ...".
void Check_Station_Name(const Xml_Node& root, const QString& path);
