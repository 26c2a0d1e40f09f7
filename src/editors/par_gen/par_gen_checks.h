#pragma once
#include <optional>

#include "editors/files/par_gen_settings.h"

// The range checks of the "Set Communication" window, in their fixed order:
// the number of the language text of the first field that fails, or nullopt
// when every field of `device_type` passes. Typed fields are read by the
// number entry, so a text that is not a number fails its range. Fields of
// groups the window keeps hidden are checked all the same (the M-Bus fields of
// types 4 and 5 while their wired port is "Not Present", the Ethernet group of
// type 3 without its port): the image takes them all the same. Lists and
// check boxes are not checked; the PROFINET byte count is checked also when
// "Auto Calculation of Bytes Used" fills it in, and the CANopen sync time,
// whose row the window never shows, only when a file turns sync on.
std::optional<int> Check_Par_Gen(const Par_Gen_Settings& settings, int device_type);

// The window's text of the failed check `failed`: its language text, for an
// automatic PROFINET byte count the count and what to change, and for a field
// of a group the layout hides, the choice that shows it.
QString Par_Gen_Refusal_Text(const Par_Gen_Settings& settings, int failed, int device_type);

// The PROFINET station name of type 5 as the device's image holds it (see
// image_text_rules.h): the window's refusal naming the field by its label,
// empty when the name passes or the type has none. Checked after the ranges.
QString Station_Name_Refusal(const Par_Gen_Settings& settings, int device_type);
