// How long a test waits for an event before it counts as hung. A wait ends as soon
// as its event comes, so the limit costs nothing when all is well; it stands far
// above any real duration, even under ThreadSanitizer on a loaded two-core machine,
// and is there only to end a test that would otherwise never stop.
#pragma once

#include <chrono>
#include <thread>

namespace test_limits {

inline constexpr int kHung_Ms = 120000;
inline constexpr std::chrono::milliseconds kHung{kHung_Ms};

// Polls `ready` until it holds or `limit` has passed; true when it held.
template <typename Predicate>
bool Wait_Until(Predicate ready, std::chrono::milliseconds limit = kHung) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return ready();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace test_limits
