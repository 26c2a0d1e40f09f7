#pragma once
#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <mutex>

// What happens to the line's bytes on their way into the input queue, as the
// control block says. With error-character replacement the line discipline marks
// (PARMRK) a byte received with a parity or framing error, and a break, as FF 00 x,
// and doubles a real FF: the filter gives the error character for a mark and one FF
// for a doubled one. With null stripping a received NUL byte is dropped (the error
// character stands, whatever it is). A mark cut at the end of one read waits in
// the filter for the next.
class Comm_Byte_Filter {
 public:
  void Set(bool error_char_replace, char error_char, bool null_strip);
  // Appends to `out` what the `count` bytes of `in` give.
  void Pass(const char* in, int count, QByteArray& out);
  // Bytes of an unfinished mark held back (0 to 2).
  int Pending() const { return static_cast<int>(pending_.size()); }
  void Reset() { pending_.clear(); }

 private:
  void Data(char byte, QByteArray& out) const;

  bool replace_ = false;
  char error_char_ = 0;
  bool strip_ = false;
  QByteArray pending_;
};

// The port's own input queue. The event thread moves what the line brings into
// it as it arrives, so that every byte is seen once on its way (the event
// character among them) and none is lost to the reader; Read takes from it, and
// what a Read pulls from the line itself passes the same way. It holds at most
// its capacity (ReadBufSize, the driver's input buffer); beyond that the bytes
// wait in the kernel, whose own flow control then holds the sender.
//
// With input flow control on, the queue sends XOFF when its free room falls to
// the XOFF limit and XON when the bytes in it fall to the XON limit, as the
// platform's driver does with its buffer; unless transmission is to continue
// after XOFF, the port's own writes wait meanwhile (Wait_For_Transmit).
class Comm_Input_Queue {
 public:
  Comm_Input_Queue(int comm_handle, int capacity);

  // What the line brought since the last call: the number of bytes and whether
  // the event character was among them.
  struct Arrivals {
    int count = 0;
    bool event_char = false;
  };

  // Event-thread side: moves the bytes waiting in the kernel into the queue
  // (as many as it has room for) and takes the arrivals counted so far.
  Arrivals Fill_And_Take_Arrivals();
  // No room left: the kernel keeps what comes.
  bool Full() const;

  // Reader side: up to `count` bytes, oldest first, without waiting; the
  // negated errno when the line fails before any byte was taken.
  int Read(char* buf, int count);
  // Bytes waiting: in the queue and in the kernel.
  int Count() const;
  // Drops every waiting byte, in the queue and in the kernel.
  void Purge();

  // From the control block as it is written.
  void Set_Event_Char(char value);
  void Set_Flow_Limits(bool input_flow, int xon_limit, int xoff_limit, bool tx_continue_on_xoff);
  void Set_Filter(bool error_char_replace, char error_char, bool null_strip);
  bool Xoff_Sent() const;
  // Writer side: false when the queue's XOFF still holds transmission at `deadline`.
  bool Wait_For_Transmit(std::chrono::steady_clock::time_point deadline);

 private:
  int Fill_Locked();  // 0, or the errno of a failing line
  void Send_Xon_If_Drained_Locked();

  const int fd_;
  const int capacity_;
  mutable std::mutex lock_;
  std::condition_variable xon_sent_;
  Comm_Byte_Filter filter_;
  QByteArray bytes_;
  Arrivals arrivals_;
  char event_char_ = 0;
  bool input_flow_ = false;
  int xon_limit_ = 0;
  int xoff_limit_ = 0;
  bool xoff_sent_ = false;
  bool tx_continue_on_xoff_ = false;
};
