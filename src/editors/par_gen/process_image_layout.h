#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "editors/files/nodo.h"
#include "editors/par_gen/byte_budget.h"

// Where the compile puts the network's values in the gateway's process image,
// walked as the compile walks it, so that a network whose addresses pass the
// image's two-byte fields (m_bus_rules::Value_Fits_Image) is named before the
// compile. Only compiled nodes take bytes: enabled, with an enabled variable
// (and for device types 4 and 5 wired only with the wired port present).
// Device types 4 and 5 place the wired nodes before the wireless meters; in
// single-slave mode every node starts again at the same address.

// The first variable whose value passes the image. Positions from 0; `end` is
// the address after its value.
struct Image_Overflow {
  int node = -1;
  int variable = -1;
  int64_t end = 0;
};

std::optional<Image_Overflow> First_Image_Overflow(const std::vector<TNodo>& nodes, const Byte_Budget& budget,
                                                   int device_type);
