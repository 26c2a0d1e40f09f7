#pragma once
// A scan thread held up by a busy machine, played deterministically against the real
// simulator on loopback. Held_Link holds each answer back from the engine until the
// scan thread reads its clock; Held_Up_Clock then plays the thread held up far longer
// than any time-out: the answer comes in while it is held up, a moment after the send
// and long before its time-out ends. Whether the thread looked for it just before being
// held up is the engine's business.
#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "scan/engine/gateway_link.h"
#include "scan/engine/scan_clock.h"
#include "scan/engine/udp_server.h"

// The real UDP link to the simulator, holding each answer back until Hand_Over gives it
// to the engine on the caller's thread: the moment it comes in is the test's to choose.
class Held_Link : public Gateway_Link {
 public:
  using Datagram_Test = std::function<bool(const QByteArray&)>;
  // `passes`: datagrams that are not answers (radio frames while the module receives),
  // handed on at once on the receive thread. `unanswered`: sent datagrams the simulator
  // answers with nothing.
  explicit Held_Link(Datagram_Test passes = {}, Datagram_Test unanswered = {})
      : passes_(std::move(passes)), unanswered_(std::move(unanswered)) {}

  void Activate(const QString& peer, uint16_t port) override { real_.Activate(peer, port); }
  void Deactivate() override { real_.Deactivate(); }
  bool Active() const override { return real_.Active(); }
  void Send(const QByteArray& bytes, uint16_t port) override;
  void Set_Receiver(Receiver receiver) override;

  // True once after each send.
  bool Take_Just_Sent();
  // Hands the answers to every datagram sent so far to the engine (the simulator answers
  // each with one datagram).
  void Hand_Over();

 private:
  const Datagram_Test passes_;
  const Datagram_Test unanswered_;
  Udp_Server real_;
  Receiver engine_;
  std::mutex lock_;
  std::condition_variable arrived_;
  std::vector<QByteArray> held_;
  int answers_due_ = 0;
  int received_ = 0;
  bool just_sent_ = false;
};

// The clock of a scan thread that is held up before every reading but the one at a send,
// each time for far longer than any time-out.
class Held_Up_Clock : public Tick_Source {
 public:
  explicit Held_Up_Clock(Held_Link& link) : link_(link) {}
  uint32_t Ticks() override;

 private:
  Held_Link& link_;
  uint32_t now_ = 1000;
};
