/*
 * Turns the levels of a serial port into change events. Sample_Events compares the output queue,
 * modem lines and error counters with the sample before and takes new arrivals from the input
 * queue; Execute calls it after a wait in poll and hands the bits to the handler on this thread.
 * The constructor takes the first sample itself, before the thread starts, so the last-sample
 * fields need no lock. Stop only asks the thread to end; the destructor also waits for it.
 */
#include "outputs/serial/comm_event_thread.h"

#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <utility>

#include "outputs/serial/comm_input_queue.h"

namespace {

constexpr int kSample_Interval_Ms = 20;

uint32_t Bit(TCommEventType type) { return TCommEventTypes::Bit(type); }

}  // namespace

bool Read_Driver_Line_Counters(int comm_handle, Line_Counters& counters) {
  serial_icounter_struct driver{};
  if (ioctl(comm_handle, TIOCGICOUNT, &driver) != 0) return false;
  counters.frame = static_cast<uint64_t>(driver.frame);
  counters.overrun = static_cast<uint64_t>(driver.overrun);
  counters.parity = static_cast<uint64_t>(driver.parity);
  counters.buf_overrun = static_cast<uint64_t>(driver.buf_overrun);
  counters.brk = static_cast<uint64_t>(driver.brk);
  return true;
}

TCommEventThread::TCommEventThread(int comm_handle, Comm_Input_Queue& input, TCommEventTypes event_mask,
                                   std::function<void(uint32_t, uint32_t)> on_signal, Line_Counter_Reader read_counters)
    : FCommHandle(comm_handle),
      input_(input),
      FEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      FEventMask(event_mask),
      FOnSignal(std::move(on_signal)),
      read_counters_(std::move(read_counters)) {
  // Take the starting levels before the thread runs, so nothing present at open counts as an event.
  Sample_Events();
  // Started last, when every member that Execute uses is initialized.
  thread_ = std::thread([this] { Execute(); });
}

TCommEventThread::~TCommEventThread() {
  Stop();
  if (thread_.joinable()) thread_.join();
  // Closed only after the join, because the thread polls this descriptor.
  if (FEvent >= 0) close(FEvent);
}

void TCommEventThread::Stop() {
  // The flag is set before the wake-up, so the woken thread finds it. Nothing reads the eventfd,
  // so it stays ready and later polls return at once too.
  stop_.store(true);
  if (FEvent >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] auto written = write(FEvent, &one, sizeof one);
  }
}

uint32_t TCommEventThread::Sample_Events() {
  uint32_t bits = 0;
  const Comm_Input_Queue::Arrivals arrived = input_.Fill_And_Take_Arrivals();
  if (arrived.count > 0) bits |= Bit(TCommEventType::evRxChar);
  if (arrived.event_char) bits |= Bit(TCommEventType::evRxFlag);
  int out_queue = 0;
  if (ioctl(FCommHandle, TIOCOUTQ, &out_queue) == 0) {
    // Only the fall to zero counts: samples of 12, 0 and 0 give one evTxEmpty.
    if (out_queue == 0 && last_out_queue_ > 0) bits |= Bit(TCommEventType::evTxEmpty);
    last_out_queue_ = out_queue;
  }
  int modem = 0;
  if (ioctl(FCommHandle, TIOCMGET, &modem) == 0) {
    // -1 means no sample yet, so the first one only sets the reference.
    if (last_modem_ >= 0) {
      const int changed = modem ^ last_modem_;
      if (changed & TIOCM_CTS) bits |= Bit(TCommEventType::evCts);
      if (changed & TIOCM_DSR) bits |= Bit(TCommEventType::evDsr);
      // Ring is reported when the signal drops, not when it rises.
      if ((changed & TIOCM_RNG) && !(modem & TIOCM_RNG)) bits |= Bit(TCommEventType::evRing);
      if (changed & TIOCM_CD) bits |= Bit(TCommEventType::evRlsd);
    }
    last_modem_ = modem;
  }
  Line_Counters counters;
  if (read_counters_ && read_counters_(FCommHandle, counters)) {
    if (counters_known_) {
      uint32_t errors = 0;
      // Tested for difference, not growth, so a counter that wraps still counts as changed.
      if (counters.frame != last_counters_.frame) errors |= CE_FRAME;
      if (counters.overrun != last_counters_.overrun) errors |= CE_OVERRUN;
      if (counters.parity != last_counters_.parity) errors |= CE_RXPARITY;
      if (counters.buf_overrun != last_counters_.buf_overrun) errors |= CE_RXOVER;
      if (counters.brk != last_counters_.brk) bits |= Bit(TCommEventType::evBreak);
      if (errors != 0) {
        // Kept even if the mask drops evError; the bits then go out with the next batch of any
        // kind.
        line_errors_ |= errors;
        bits |= Bit(TCommEventType::evError);
      }
    }
    last_counters_ = counters;
    counters_known_ = true;
  }
  return bits & FEventMask.Bits();
}

void TCommEventThread::Execute() {
  while (!stop_.load()) {
    pollfd fds[2] = {{FEvent, POLLIN, 0}, {FCommHandle, POLLIN, 0}};
    // With the input queue full the kernel keeps the input, and polling the port
    // would return at once; sample instead.
    const nfds_t count = input_.Full() ? 1 : 2;
    const int ready = poll(fds, count, kSample_Interval_Ms);
    if (stop_.load()) break;
    // Poll was interrupted or failed; the loop tests the stop flag again.
    if (ready < 0) continue;
    if (count == 2 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[1].revents & POLLIN)) {
      // A hung-up peer keeps the descriptor "ready"; do not spin on it.
      pollfd wait_stop{FEvent, POLLIN, 0};
      poll(&wait_stop, 1, kSample_Interval_Ms);
    }
    const uint32_t bits = Sample_Events();
    if (bits != 0 && FOnSignal) {
      const uint32_t errors = std::exchange(line_errors_, 0);
      FOnSignal(bits, errors);
    }
  }
  // Like the platform's event thread, leave nothing pending behind.
  tcflush(FCommHandle, TCIOFLUSH);
}
