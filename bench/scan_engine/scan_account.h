#pragma once
// What one scan's pauses and answers took of its clock, and what is left to
// the scanning side: the engine, or the plain client that is its baseline.
// Both sides account alike, so that their parts can be held one over the
// other.
#include <QByteArray>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "support/processor_time.h"

namespace scan_bench {

// What the simulator and the pauses took of one scan, on the clock.
struct Scan_Account {
  std::mutex lock;
  std::condition_variable answered;
  bool awaiting = false;         // a frame went out and nothing came back yet
  double arrived_at = 0;         // the last datagram from the simulator
  double handed_at = 0;          // the receiver done with it
  double simulator_s = 0;        // the scan thread waiting for an answer
  double paused_s = 0;           // the scan thread inside the protocol's pauses
  double queued_s = 0;           // the scan thread waiting for a processor, out of the pauses
  int64_t protocol_ms = 0;       // the pauses requested, at full length
  bool began = false;            // the scan thread has seen the scan running
  double ended_at = 0;           // its first pause after the scan ended
  int overlook = 0;              // NO_SLAVE answers still to keep from the engine
  std::vector<QByteArray> sent;  // every datagram sent, in order
  // Where the engine's stretch of work now going on began: the clock, and
  // what of the clock was taken out of the engine's part by then.
  double mark_clock = 0, mark_taken = 0;
};

// Waits, on the scanning thread, for the answer of the last frame if one is
// awaited, at most `most_s` seconds, and takes the wait out of the scanning
// side's part: until the answer came, and from its hand-over (the receiver
// done with it) until the scanning thread runs again. How soon a sleeping
// processor wakes for it is the machine's (an idle one takes longest), not
// the scanning side's.
inline void Wait_For_Answer(Scan_Account& account, double most_s) {
  std::unique_lock lock(account.lock);
  if (!account.awaiting) return;
  const double start = bench_support::Clock_Seconds_Now();
  const double queued_before = bench_support::Run_Queue_Seconds();
  account.answered.wait_for(lock, std::chrono::duration<double>(most_s), [&] { return !account.awaiting; });
  const double queued_in_wait = bench_support::Run_Queue_Seconds() - queued_before;
  const double now = bench_support::Clock_Seconds_Now();
  const double waited = !account.awaiting
                            ? std::max(0.0, account.arrived_at - start) + std::max(0.0, now - account.handed_at)
                            : now - start;
  // A woken thread's wait for a processor is in that span, and the
  // schedstat figure of the stretches has it as well: taken out twice, a
  // loaded machine's scan read below nothing.
  account.simulator_s += std::max(0.0, waited - queued_in_wait);
}

}  // namespace scan_bench
