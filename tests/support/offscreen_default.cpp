// A test program started by hand with no display named (from an empty
// environment, say) draws offscreen, as ctest runs it; a display or platform
// the caller names is kept. Compiled into each test program, so it runs
// before main makes the application.
#include <cstdlib>

namespace {

const bool offscreen_default = [] {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return true;
}();

}  // namespace
