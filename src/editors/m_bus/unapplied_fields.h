#pragma once
#include <array>

// The roads of the "M-Bus Network" window that read the network or leave or
// refill its pages while fields typed on them are not applied, and the
// question each asks about those fields, in the words of what it goes on to do.
enum class Fields_Road {
  Save,    // OK: the network is written
  Export,  // Export Add Map: the network is read into the map
  Select,  // another item of the tree: a click, a key, a right click
  Delete,  // Delete Items: the selection is deleted
  Import,  // Import Network: the imported network replaces the fields
};

inline constexpr std::array<Fields_Road, 5> kFields_Roads = {
    Fields_Road::Save, Fields_Road::Export, Fields_Road::Select, Fields_Road::Delete, Fields_Road::Import};

// The language text of the question about the node page's fields
// (`node_page`) or the variable page's, typed over a node or variable
// (`modify`) or for a new one. Save, Export, Select and Delete ask Yes (apply
// them first), No (go on without them), Cancel (back to them); Import asks Yes
// (import all the same) or No.
int Unapplied_Fields_Question(Fields_Road road, bool node_page, bool modify);

// Whether the road can apply the fields before it goes on.
inline bool Applies_Fields(Fields_Road road) { return road != Fields_Road::Import; }
