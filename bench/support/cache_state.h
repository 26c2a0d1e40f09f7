#pragma once
// Puts the processor's caches in one state before a timing, so that a small
// size (whose data would stay cached from its last round) and a large one
// (whose data never fits) start alike: both from memory.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench_support {

// Reads and writes a buffer twice the size of the last-level cache (at
// least 64 MB, at most 1 GB), one byte per cache line: whatever the timed
// work left cached is pushed out.
inline void Flush_Caches() {
  static std::vector<unsigned char> buffer = [] {
    long last_level = sysconf(_SC_LEVEL3_CACHE_SIZE);
    if (last_level <= 0) last_level = sysconf(_SC_LEVEL2_CACHE_SIZE);
    const size_t size = std::clamp<size_t>(size_t(std::max(0L, last_level)) * 2, size_t(64) << 20, size_t(1) << 30);
    return std::vector<unsigned char>(size, 1);
  }();
  static volatile unsigned sink = 0;
  unsigned sum = 0;
  for (size_t i = 0; i < buffer.size(); i += 64) {
    sum += buffer[i];
    buffer[i] = static_cast<unsigned char>(sum);
  }
  sink = sink + sum;
}

}  // namespace bench_support
