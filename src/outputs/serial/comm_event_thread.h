#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "outputs/serial/comm_types.h"

class Comm_Input_Queue;

// The driver's line-error counters (TIOCGICOUNT); false when the device keeps none
// (a pseudo-terminal). Replaceable so that tests can play a line with errors.
struct Line_Counters {
  uint64_t frame = 0, overrun = 0, parity = 0, buf_overrun = 0, brk = 0;
};
using Line_Counter_Reader = std::function<bool(int comm_handle, Line_Counters& counters)>;
bool Read_Driver_Line_Counters(int comm_handle, Line_Counters& counters);

// Line-error bits as the port reports them (the values of the platform's CE_ flags).
enum Comm_Line_Error : uint32_t {
  CE_RXOVER = 0x0001,    // input buffer overflow
  CE_OVERRUN = 0x0002,   // character-buffer overrun
  CE_RXPARITY = 0x0004,  // parity error
  CE_FRAME = 0x0008,     // framing error
};

// Watches one open port for the monitored events and hands each batch of event bits
// (TCommEventTypes bits) to its handler. Linux has no "wait for comm event" call, so
// the thread waits for input, moves it into the port's input queue (which tells it
// the bytes that arrived and whether the event character was among them: evRxChar,
// evRxFlag), and samples the modem lines, the line error counters and the output
// queue a few dozen times a second; it wakes at once when asked to end. Each batch
// carries the CE_ bits of the line errors counted since the batch before, as the
// platform's error query reports and clears them.
class TCommEventThread {
 public:
  TCommEventThread(int comm_handle, Comm_Input_Queue& input, TCommEventTypes event_mask,
                   std::function<void(uint32_t events, uint32_t line_errors)> on_signal,
                   Line_Counter_Reader read_counters = Read_Driver_Line_Counters);
  // Ends and joins the thread.
  ~TCommEventThread();
  TCommEventThread(const TCommEventThread&) = delete;
  TCommEventThread& operator=(const TCommEventThread&) = delete;

  void Stop();

 private:
  void Execute();
  uint32_t Sample_Events();

  int FCommHandle;
  Comm_Input_Queue& input_;
  int FEvent;  // eventfd that wakes the thread to end
  TCommEventTypes FEventMask;
  std::function<void(uint32_t, uint32_t)> FOnSignal;
  Line_Counter_Reader read_counters_;
  std::atomic<bool> stop_{false};
  uint32_t line_errors_ = 0;  // CE_ bits not yet handed over

  // Last sampled state, to turn levels into change events.
  int last_out_queue_ = 0;
  int last_modem_ = -1;
  Line_Counters last_counters_;
  bool counters_known_ = false;

  std::thread thread_;
};
