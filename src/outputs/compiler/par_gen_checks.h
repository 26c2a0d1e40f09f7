#pragma once
#include "platform/xml_document.h"

// The ParGen.xml values the settings window of `device_type` (1 to 6) refuses
// stop the compile with a Compile_Error naming the element and its text,
// instead of going into the images as another value (an octet's lowest byte,
// another list entry, the low bits of a delay). Elements the compile reads
// with a fallback may still be absent; checks the window makes only under a
// check box or a list position are made under the same element here.
void Check_Par_Gen(const Xml_Node& par_gen, int device_type);
