#pragma once
#include <QString>
#include <cstdint>

#include "editors/par_gen/byte_budget.h"

// The communication settings window's automatic PROFINET byte count: the
// bytes the compiled image of the M-Bus network in M_Bus.xml places
// (process_image_layout.h) with the window's settings `settings` (working
// mode and wired port), the count the compile and the GSDML writer take
// while the box is ticked.
//
// Returns 1 when the file does not exist or nothing is placed. Throws
// Xml_Error when the file is not well-formed and Config_Value_Error when the
// network cannot be read whole (a node or variable the reader stops at).
int32_t Calcolate_Byte_Used_in_MBus_Configuration(const QString& m_bus_path, const Byte_Budget& settings);
