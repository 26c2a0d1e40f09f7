#pragma once
// The real UDP link to the gateway simulator, settled: a send returns only once every
// datagram the simulator sends in reply has been handed to the engine (the answer and,
// after a telegram, the noise asked for). Each wait then sees the whole exchange, however
// the threads are scheduled, so a clock that moves with the steps (Stepping_Clock) can end
// the time-outs at once without ever ending one before its answer: the scan runs at the
// speed of the loopback, and its result does not hang on the machine's load.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "scan/engine/gateway_link.h"
#include "scan/engine/scan_clock.h"
#include "scan/engine/udp_server.h"

class Settled_Link : public Gateway_Link {
 public:
  // `noise_per_telegram`: datagrams the simulator sends after each telegram
  // (--noise-after-telegram), which belong to the same exchange.
  explicit Settled_Link(int noise_per_telegram = 0) : noise_per_telegram_(noise_per_telegram) {}
  Udp_Server real;
  std::atomic<int> telegrams{0};

  void Activate(const QString& peer, uint16_t port) override { real.Activate(peer, port); }
  void Deactivate() override { real.Deactivate(); }
  bool Active() const override { return real.Active(); }
  // Throws Gateway_Link_Error (the scan then fails, naming the frame) when no answer came.
  void Send(const QByteArray& bytes, uint16_t port) override;
  void Set_Receiver(Receiver receiver) override;

 private:
  const int noise_per_telegram_;
  int noise_left_ = 0;  // receive thread
  std::mutex lock_;
  std::condition_variable settled_;
  int sent_ = 0;
  int exchanges_ = 0;
};

// Each reading moves the clock on by `step` milliseconds: a wait looked at a few times
// has timed out.
class Stepping_Clock : public Tick_Source {
 public:
  explicit Stepping_Clock(uint32_t step = 100) : step_(step) {}
  uint32_t Ticks() override { return now_.fetch_add(step_); }

 private:
  const uint32_t step_;
  std::atomic<uint32_t> now_{1000};
};

// No pauses at all.
class No_Sleeper : public Sleeper {
 public:
  void Sleep(int) override {}
};
