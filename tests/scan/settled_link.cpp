/*
 * Blocks each Send until the exchanges completed on the receive thread catch up with the frames
 * sent.
 */
#include "scan/settled_link.h"

#include "scan/decode/long_frame.h"
#include "support/hung_limit.h"

void Settled_Link::Send(const QByteArray& bytes, uint16_t port) {
  real.Send(bytes, port);
  std::unique_lock lock(lock_);
  ++sent_;
  if (!settled_.wait_for(lock, test_limits::kHung, [&] { return exchanges_ >= sent_; }))
    throw Gateway_Link_Error("the simulator sent no answer to " + bytes.toHex(' ').toStdString());
}

void Settled_Link::Set_Receiver(Receiver receiver) {
  real.Set_Receiver([this, receiver](const uint8_t* data, size_t length) {
    const bool telegram = long_frame::Is_Valid(data, static_cast<int>(length));
    // With noise_per_telegram_ at 2, a telegram and the first noise datagram return early below;
    // the second brings noise_left_ to 0 and completes the exchange.
    if (telegram && noise_left_ == 0) {
      ++telegrams;
      noise_left_ = noise_per_telegram_;
    } else if (noise_left_ > 0) {
      --noise_left_;
    }
    // Runs before the count, so a released Send finds the engine already served.
    receiver(data, length);
    if (noise_left_ > 0) return;
    std::lock_guard lock(lock_);
    ++exchanges_;  // the answer and whatever follows it are in
    settled_.notify_all();
  });
}
