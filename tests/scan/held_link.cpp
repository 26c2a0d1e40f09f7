/*
 * Queues the simulator's answers on the receive thread and hands them to the engine only when the
 * scan thread reads its clock. Send counts the answers due and Hand_Over waits for that many to
 * arrive.
 */
#include "scan/held_link.h"

#include <utility>

#include "support/hung_limit.h"

void Held_Link::Send(const QByteArray& bytes, uint16_t port) {
  {
    std::lock_guard lock(lock_);
    if (!unanswered_ || !unanswered_(bytes)) ++answers_due_;
    just_sent_ = true;
  }
  real_.Send(bytes, port);
}

void Held_Link::Set_Receiver(Receiver receiver) {
  engine_ = std::move(receiver);
  real_.Set_Receiver([this](const uint8_t* data, size_t length) {
    QByteArray datagram(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    if (passes_ && passes_(datagram)) {
      engine_(data, length);
      return;
    }
    std::lock_guard lock(lock_);
    held_.push_back(std::move(datagram));
    ++received_;
    arrived_.notify_all();
  });
}

bool Held_Link::Take_Just_Sent() {
  std::lock_guard lock(lock_);
  return std::exchange(just_sent_, false);
}

void Held_Link::Hand_Over() {
  std::vector<QByteArray> ready;
  {
    std::unique_lock lock(lock_);
    // Both counts are running totals, so with nothing outstanding this returns at once.
    arrived_.wait_for(lock, test_limits::kHung, [&] { return received_ >= answers_due_; });
    ready.swap(held_);
  }
  // Delivered after lock_ is released, because an engine that sends from its receiver takes lock_
  // again in Send.
  for (const QByteArray& datagram : ready)
    engine_(reinterpret_cast<const uint8_t*>(datagram.constData()), static_cast<size_t>(datagram.size()));
}

uint32_t Held_Up_Clock::Ticks() {
  // After a send this may return 1000; the next reading returns 21000.
  if (link_.Take_Just_Sent()) return now_;  // the time-out starts
  link_.Hand_Over();
  now_ += 20000;
  return now_;
}
