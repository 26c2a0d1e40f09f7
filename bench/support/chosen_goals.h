#pragma once
// KELVRA_BENCH_ONLY=<names, comma-separated> runs only the goals of those
// names (a program's goal names are in its main); unset, every goal runs.
// Setting one goal's figures takes many runs of it alone.
#include <cstdlib>
#include <sstream>
#include <string>

namespace bench_support {

inline bool Goal_Chosen(const std::string& name) {
  const char* value = std::getenv("KELVRA_BENCH_ONLY");
  if (!value || !*value) return true;
  std::istringstream names(value);
  for (std::string chosen; std::getline(names, chosen, ',');)
    if (chosen == name) return true;
  return false;
}

// `goal()` when the goal named `name` is chosen, else true.
template <typename Goal>
bool Chosen_Goal(const std::string& name, Goal&& goal) {
  return !Goal_Chosen(name) || goal();
}

}  // namespace bench_support
