#include "outputs/serial/comm_input_queue.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

Comm_Input_Queue::Comm_Input_Queue(int comm_handle, int capacity) : fd_(comm_handle), capacity_(capacity) {}

int Comm_Input_Queue::Fill_Locked() {
  char chunk[1024];
  while (bytes_.size() < capacity_) {
    const int room = std::min<int>(static_cast<int>(sizeof chunk), capacity_ - static_cast<int>(bytes_.size()));
    const ssize_t n = ::read(fd_, chunk, static_cast<size_t>(room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    if (n < 0) return errno;
    if (n == 0) break;
    bytes_.append(chunk, n);
    arrivals_.count += static_cast<int>(n);
    if (std::memchr(chunk, static_cast<unsigned char>(event_char_), static_cast<size_t>(n)) != nullptr)
      arrivals_.event_char = true;
  }
  if (input_flow_ && !xoff_sent_ && capacity_ - bytes_.size() <= xoff_limit_)
    xoff_sent_ = tcflow(fd_, TCIOFF) == 0;
  return 0;
}

void Comm_Input_Queue::Send_Xon_If_Drained_Locked() {
  if (xoff_sent_ && bytes_.size() <= xon_limit_ && tcflow(fd_, TCION) == 0) xoff_sent_ = false;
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
  return static_cast<int>(bytes_.size()) + in_kernel;
}

void Comm_Input_Queue::Purge() {
  std::lock_guard guard(lock_);
  bytes_.clear();
  tcflush(fd_, TCIFLUSH);
  Send_Xon_If_Drained_Locked();
}

void Comm_Input_Queue::Set_Event_Char(char value) {
  std::lock_guard guard(lock_);
  event_char_ = value;
}

void Comm_Input_Queue::Set_Flow_Limits(bool input_flow, int xon_limit, int xoff_limit) {
  std::lock_guard guard(lock_);
  input_flow_ = input_flow;
  xon_limit_ = xon_limit;
  xoff_limit_ = xoff_limit;
  // Flow control turned off lets a held sender go.
  if (!input_flow_ && xoff_sent_ && tcflow(fd_, TCION) == 0) xoff_sent_ = false;
}

bool Comm_Input_Queue::Xoff_Sent() const {
  std::lock_guard guard(lock_);
  return input_flow_ && xoff_sent_;
}
