#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "editors/files/nodo.h"
#include "editors/par_gen/byte_budget.h"
#include "shell/rules/image_layout.h"

// The network in memory laid out as the compile lays out its image
// (shell/rules/image_layout.h): the address map, the byte counts and the
// editor's checks read this layout, so none of them places a value where the
// gateway does not.

// The rules of `device_type`'s fieldbus image with the settings `budget` read
// from ParGen.xml (working mode, transmit area, wired port).
image_layout::Rules Image_Rules(const Byte_Budget& budget, int device_type);

// A node as the image reads it. A wireless model's meter kept by a wired-only
// model is never placed: that gateway does not read it.
image_layout::Node Image_Node(const TNodo& node, int device_type);

image_layout::Layout Network_Layout(const std::vector<TNodo>& nodes, const Byte_Budget& budget, int device_type);

// The first variable whose value passes the image's two-byte address fields
// (m_bus_rules::Value_Fits_Image), named before the compile refuses it.
// Positions from 0; `end` is the address after its value.
struct Image_Overflow {
  int node = -1;
  int variable = -1;
  int64_t end = 0;
};

std::optional<Image_Overflow> First_Image_Overflow(const std::vector<TNodo>& nodes, const Byte_Budget& budget,
                                                   int device_type);
