#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "editors/files/nodo.h"

// A text of the network that M_Bus.xml cannot keep (a control character read
// from a file that held it as "&#1;"), found before OK writes the file: the
// node and variable (-1 for the node's own fields) to select, and the refusal
// in the window's words, the node and variable named as its tree shows them
// ("Node "ID 2 - Meter", variable "VAR - Energy": The description holds ...").
struct Unwritable_Network_Text {
  int node = 0;
  int variable = -1;
  QString text;
};

std::optional<Unwritable_Network_Text> First_Unwritable_Network_Text(const std::vector<TNodo>& nodes, int device_type);
