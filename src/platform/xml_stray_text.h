#pragma once
#include <pugixml.hpp>

// Whether the node is text that is not blanks alone (character data or a
// CDATA section) standing between the elements of a list: no element, so no
// entry of the list, yet more than a line break. Readers of a list name it
// rather than count it or pass over it in silence.
bool Is_Stray_Text(const pugi::xml_node& node);
