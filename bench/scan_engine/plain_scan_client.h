#pragma once
// The least a primary scan by a client that listens on a thread of its own
// (as the engine must, so that the window stays responsive) can cost on this
// machine: one plain UDP socket and no engine. Its receive thread hands each
// datagram to the scanning thread, which sends the engine's frames
// (primary_scan_frames.h) to a gateway simulator with the same pauses and
// waits for each answer with the same time-out. The benchmark's baseline:
// it wakes the same threads as often as the engine does, so that how fast a
// woken processor runs (an idle machine's slowest) falls on both alike.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <string_view>
#include <thread>
#include <vector>

#include "scan/engine/mbus_frames.h"
#include "scan/engine/scan_clock.h"
#include "scan_engine/primary_scan_frames.h"
#include "scan_engine/scan_account.h"
#include "support/processor_time.h"

namespace scan_bench {

struct Plain_Scan_Result {
  double clock_s = 0;      // socket opened to receive thread ended
  double paused_s = 0;     // inside the protocol's pauses, as slept
  double simulator_s = 0;  // waiting for the answers (see Wait_For_Answer)
  double queued_s = 0;     // the scanning thread waiting for a processor, out of the pauses
  size_t telegrams = 0;    // valid long frames answered
  // The client's own part of the clock, taken as the engine's is.
  double Own_Seconds() const { return clock_s - paused_s - simulator_s - queued_s; }
};

// Plays `frames` to the simulator on 127.0.0.1:`port`, each pause slept
// 1/`scale` as long on the engine's own sleeper.
inline Plain_Scan_Result Plain_Scan(const std::vector<Scan_Frame>& frames, uint16_t port, int scale) {
  Plain_Scan_Result result;
  Scan_Account account;
  Interruptible_Sleeper sleeper;
  QByteArray answer;
  const double start = bench_support::Clock_Seconds_Now();
  double queued_mark = bench_support::Run_Queue_Seconds();
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const int wake = eventfd(0, EFD_CLOEXEC);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Connected, the socket takes datagrams from the simulator's port only, as
  // the engine's link does.
  if (fd < 0 || wake < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
    if (fd >= 0) close(fd);
    if (wake >= 0) close(wake);
    return result;
  }
  std::thread receiver([&] {
    char data[8192];
    for (;;) {
      pollfd waits[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
      if (poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN)) return;
      const ssize_t n = recv(fd, data, sizeof data, 0);
      if (n < 0) continue;
      {
        std::lock_guard lock(account.lock);
        account.arrived_at = bench_support::Clock_Seconds_Now();
        answer = QByteArray(data, qsizetype(n));
        account.awaiting = false;
        account.handed_at = bench_support::Clock_Seconds_Now();
      }
      account.answered.notify_all();
    }
  });
  for (const Scan_Frame& frame : frames) {
    if (frame.pause_ms > 0) {
      result.queued_s += bench_support::Run_Queue_Seconds() - queued_mark;
      const double pause_start = bench_support::Clock_Seconds_Now();
      sleeper.Sleep(std::max(1, frame.pause_ms / scale));
      // The wait for a processor after the pause is the pause's.
      queued_mark = bench_support::Run_Queue_Seconds();
      result.paused_s += bench_support::Clock_Seconds_Now() - pause_start;
    }
    {
      std::lock_guard lock(account.lock);
      account.awaiting = true;
      answer.clear();
    }
    if (send(fd, frame.bytes.constData(), size_t(frame.bytes.size()), 0) < 0) break;
    Wait_For_Answer(account, frame.timeout_ms / 1000.0);
    std::lock_guard lock(account.lock);
    const std::string_view text(answer.constData(), size_t(answer.size()));
    if (!frame.confirmation.empty() && text != frame.confirmation) break;
    if (mbus_frame::Is_Valid_Long_Frame(answer)) ++result.telegrams;
  }
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t woken = write(wake, &one, sizeof one);
  receiver.join();
  close(fd);
  close(wake);
  result.queued_s += bench_support::Run_Queue_Seconds() - queued_mark;
  result.clock_s = bench_support::Clock_Seconds_Now() - start;
  result.simulator_s = account.simulator_s;
  return result;
}

}  // namespace scan_bench
