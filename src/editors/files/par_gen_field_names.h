#pragma once
#include <QString>

// How the "Set Communication" window shows the field of a ParGen.xml element
// to device type `device_type`: its group's caption and its label, from the
// language table ("M-Bus, \"Delay for Cyclic (s)\"", "Ethernet, \"IP ADDRESS\"
// byte 2"). The window's messages about a file name its fields so; an element
// no window field shows keeps its own name.
QString Par_Gen_Field_Name(const QString& element, int device_type);
