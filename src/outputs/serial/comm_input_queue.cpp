/*
 * Moves bytes from the port through the filter into a bounded queue, from which Read serves them.
 * The event thread and the reader both fill it through Fill_Locked, so a byte is filtered and
 * counted once, whichever comes first. lock_ guards the bytes, filter, arrivals and flow state;
 * functions ending in _Locked expect it to be held. Filling may send XOFF; Read and Purge, which
 * take bytes out, may send XON and wake a writer in Wait_For_Transmit.
 */
#include "outputs/serial/comm_input_queue.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

void Comm_Byte_Filter::Set(bool error_char_replace, char error_char, bool null_strip) {
  replace_ = error_char_replace;
  error_char_ = error_char;
  strip_ = null_strip;
}

void Comm_Byte_Filter::Data(char byte, QByteArray& out) const {
  if (!(strip_ && byte == 0)) out.append(byte);
}

// With replacement on, pending_ is the state: empty, FF, or FF 00. The bytes FF 00 41 give one
// error character, FF FF gives one FF, and FF 41 gives both bytes back.
void Comm_Byte_Filter::Pass(const char* in, int count, QByteArray& out) {
  constexpr char kMark = static_cast<char>(0xFF);
  if (!replace_ && !pending_.isEmpty()) {
    // Replacement was switched off inside a mark: its bytes go on as they came.
    for (char held : std::exchange(pending_, QByteArray())) Data(held, out);
  }
  for (int i = 0; i < count; ++i) {
    const char byte = in[i];
    if (!replace_) {
      Data(byte, out);
    } else if (pending_.isEmpty()) {
      if (byte == kMark)
        pending_.append(byte);
      else
        Data(byte, out);
    } else if (pending_.size() == 2) {
      out.append(error_char_);  // FF 00 x: x came with an error
      pending_.clear();
    } else if (byte == 0) {
      pending_.append(byte);
    } else {
      pending_.clear();
      out.append(kMark);  // FF FF is one FF; a lone FF stays FF
      if (byte != kMark) Data(byte, out);
    }
  }
}

Comm_Input_Queue::Comm_Input_Queue(int comm_handle, int capacity) : fd_(comm_handle), capacity_(capacity) {}

int Comm_Input_Queue::Fill_Locked() {
  char chunk[1024];
  QByteArray passed;
  while (bytes_.size() < capacity_) {
    // A read gives at most one byte more than it takes, when it ends a held mark.
    const int room =
        std::min<int>(static_cast<int>(sizeof chunk), capacity_ - static_cast<int>(bytes_.size()) - filter_.Pending());
    // With a capacity of 4096, 4090 bytes queued and a lone FF held, room is 5: ABCDE then gives
    // FF and five letters, which fills the queue exactly.
    if (room <= 0) break;
    const ssize_t n = ::read(fd_, chunk, static_cast<size_t>(room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    if (n < 0) return errno;
    if (n == 0) break;
    passed.clear();
    filter_.Pass(chunk, static_cast<int>(n), passed);
    bytes_.append(passed);
    arrivals_.count += static_cast<int>(passed.size());
    // Searched after the filter, so a stripped NUL is not seen as the event character.
    if (passed.contains(event_char_)) arrivals_.event_char = true;
  }
  // With a capacity of 4096 and a limit of 1024, XOFF goes out at 3072 queued bytes. A failed
  // tcflow leaves the flag clear, so a later fill can try again.
  if (input_flow_ && !xoff_sent_ && capacity_ - bytes_.size() <= xoff_limit_)
    xoff_sent_ = tcflow(fd_, TCIOFF) == 0;
  return 0;
}

void Comm_Input_Queue::Send_Xon_If_Drained_Locked() {
  if (xoff_sent_ && bytes_.size() <= xon_limit_ && tcflow(fd_, TCION) == 0) {
    xoff_sent_ = false;
    xon_sent_.notify_all();
  }
}

Comm_Input_Queue::Arrivals Comm_Input_Queue::Fill_And_Take_Arrivals() {
  std::lock_guard guard(lock_);
  Fill_Locked();  // a failing line is told to the reader by its next Read
  return std::exchange(arrivals_, Arrivals{});
}

bool Comm_Input_Queue::Full() const {
  std::lock_guard guard(lock_);
  return bytes_.size() >= capacity_;
}

int Comm_Input_Queue::Read(char* buf, int count) {
  std::lock_guard guard(lock_);
  int done = 0;
  while (done < count) {
    if (bytes_.isEmpty()) {
      const qsizetype before = bytes_.size();
      if (const int error = Fill_Locked(); error != 0) {
        // Bytes already copied are returned first; if the failure lasts, the next Read reports it.
        if (done > 0) break;
        return -error;
      }
      if (bytes_.size() == before) break;  // nothing more on the line
    }
    const int n = std::min<int>(count - done, static_cast<int>(bytes_.size()));
    std::memcpy(buf + done, bytes_.constData(), static_cast<size_t>(n));
    bytes_.remove(0, n);
    done += n;
  }
  Send_Xon_If_Drained_Locked();
  return done;
}

int Comm_Input_Queue::Count() const {
  std::lock_guard guard(lock_);
  int in_kernel = 0;
  if (ioctl(fd_, FIONREAD, &in_kernel) != 0) in_kernel = 0;
  // The kernel's bytes are counted unfiltered, so a three-byte mark counts as three.
  return static_cast<int>(bytes_.size()) + in_kernel;
}

void Comm_Input_Queue::Purge() {
  std::lock_guard guard(lock_);
  bytes_.clear();
  // Otherwise half a mark from before the purge would join the first bytes after it.
  filter_.Reset();
  tcflush(fd_, TCIFLUSH);
  Send_Xon_If_Drained_Locked();
}

void Comm_Input_Queue::Set_Event_Char(char value) {
  std::lock_guard guard(lock_);
  event_char_ = value;
}

void Comm_Input_Queue::Set_Flow_Limits(bool input_flow, int xon_limit, int xoff_limit, bool tx_continue_on_xoff) {
  std::lock_guard guard(lock_);
  input_flow_ = input_flow;
  xon_limit_ = xon_limit;
  xoff_limit_ = xoff_limit;
  tx_continue_on_xoff_ = tx_continue_on_xoff;
  // Flow control turned off lets a held sender go.
  if (!input_flow_ && xoff_sent_ && tcflow(fd_, TCION) == 0) xoff_sent_ = false;
  // Woken in any case, since either flag may have changed what a waiting writer tests.
  xon_sent_.notify_all();
}

void Comm_Input_Queue::Set_Filter(bool error_char_replace, char error_char, bool null_strip) {
  std::lock_guard guard(lock_);
  filter_.Set(error_char_replace, error_char, null_strip);
}

bool Comm_Input_Queue::Wait_For_Transmit(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock guard(lock_);
  // The wait releases lock_, so a Read can drain the queue meanwhile.
  return xon_sent_.wait_until(guard, deadline, [this] { return tx_continue_on_xoff_ || !(input_flow_ && xoff_sent_); });
}

bool Comm_Input_Queue::Xoff_Sent() const {
  std::lock_guard guard(lock_);
  return input_flow_ && xoff_sent_;
}
