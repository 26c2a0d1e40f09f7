#pragma once
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "outputs/serial/comm_error.h"
#include "outputs/serial/comm_event_chars.h"
#include "outputs/serial/comm_event_thread.h"
#include "outputs/serial/comm_input_queue.h"
#include "outputs/serial/comm_types.h"

// One serial port on termios: opened exclusively and non-blocking, configured from the
// properties, with timed block writes and reads that return at once with what is there.
//
// Linux differences kept visible to callers:
// - Settings the terminal layer cannot express (4 data bits, 1.5 stop bits, DSR/DTR
//   flow control, DSR sensitivity) are refused with "Error updating DataControlBlock"
//   and EINVAL, and the property keeps its old value. Error-character replacement and
//   null stripping are done by the input queue's filter on the bytes it takes in;
//   continue-after-XOFF lets Write go on after the input queue sent XOFF, which
//   otherwise holds it until the queue's XON (or the write time-out). Every rate of TBaudrate is set: those without a
//   B-constant (14400, 56000, 128000, 256000) through termios2 (line_speed.h).
// - The terminal layer has no call for the driver's queue sizes. The component keeps an
//   input queue of its own of ReadBufSize bytes (comm_input_queue.h), into which the
//   event thread moves the input as it arrives: that is how it sees the event character
//   (evRxFlag) without taking it from the reader. The output queue is the kernel's;
//   WriteBufSize is only checked to be positive, as ReadBufSize is.
// - The event handlers run in the Qt main thread: the event thread queues each batch of
//   events there and waits until it has run, or until the port closes. Without a
//   QCoreApplication, or when the event thread is the main thread, they run on the event
//   thread. One batch runs at a time; a handler must not close the port.
// - Transfer status: CtsHold is CTS flow control holding bytes in the output queue while
//   CTS is off; XoffHold is output suspended by SetXONState(false) (an XOFF that the
//   device sends stops the line discipline without telling anyone); XOffSent is the XOFF
//   that the input queue sent, with input flow control on, when its free room fell to
//   XoffLim (XON follows when it holds XonLim bytes or fewer). DSR and RLSD flow
//   control do not exist here, so DsrHold and RlsdHold read false.
class Main_Thread_Work;

class TCustomComm {
 public:
  TCustomComm();
  virtual ~TCustomComm();
  TCustomComm(const TCustomComm&) = delete;
  TCustomComm& operator=(const TCustomComm&) = delete;

  bool Enabled() const { return FHandle >= 0; }
  int Handle() const { return FHandle; }

  void Open();
  void Close();

  // Number of bytes written, or -1 when they did not all leave within WriteTimeout.
  int Write(const void* buf, int count);
  // Bytes read (0 when nothing waits), from the input queue and then the line; never
  // waits for more input.
  int Read(void* buf, int count);

  int InQueCount() const;
  int OutQueCount() const;
  void PurgeIn();
  void PurgeOut();

  void SetDTRState(bool state);
  void SetRTSState(bool state);
  void SetBREAKState(bool state);
  void SetXONState(bool state);

  bool CTS() const { return Modem_Bit(0x020); }
  bool DSR() const { return Modem_Bit(0x100); }
  bool RING() const { return Modem_Bit(0x080); }
  bool RLSD() const { return Modem_Bit(0x040); }
  bool CtsHold() const;
  bool DsrHold() const { return false; }
  bool RlsdHold() const { return false; }
  bool XoffHold() const { return Enabled() && output_suspended_.load(); }
  bool XOffSent() const;

  // Replaces the driver's line-error counters for the ports opened afterwards
  // (tests: a pseudo-terminal keeps none).
  void Set_Line_Counter_Reader(Line_Counter_Reader reader) { line_counter_reader_ = std::move(reader); }

  const QString& DeviceName() const { return FDeviceName; }
  void SetDeviceName(const QString& value);
  int ReadTimeout() const { return FReadTimeout; }
  void SetReadTimeout(int value) { FReadTimeout = value; }
  int WriteTimeout() const { return FWriteTimeout; }
  void SetWriteTimeout(int value) { FWriteTimeout = value; }
  int ReadBufSize() const { return FReadBufSize; }
  void SetReadBufSize(int value);
  int WriteBufSize() const { return FWriteBufSize; }
  void SetWriteBufSize(int value);
  TCommEventTypes MonitorEvents() const { return FMonitorEvents; }
  void SetMonitorEvents(TCommEventTypes value);
  TBaudrate BaudRate() const { return FBaudRate; }
  void SetBaudRate(TBaudrate value) { Set_Line(FBaudRate, value); }
  TParity Parity() const { return FParity; }
  void SetParity(TParity value) { Set_Line(FParity, value); }
  TStopbits Stopbits() const { return FStopbits; }
  void SetStopbits(TStopbits value) { Set_Line(FStopbits, value); }
  TDatabits Databits() const { return FDatabits; }
  void SetDatabits(TDatabits value) { Set_Line(FDatabits, value); }
  TCommOptions Options() const { return FOptions; }
  void SetOptions(TCommOptions value) { Set_Line(FOptions, value); }
  TFlowControl FlowControl() const { return FFlowControl; }
  void SetFlowControl(TFlowControl value) { Set_Line(FFlowControl, value); }
  TCommEventChars& EventChars() { return *FEventChars; }
  // The control block last written to the port.
  const TDCB& DCB() const { return FDCB; }

  TNotifyEvent OnBreak, OnCts, OnDsr, OnRing, OnRlsd, OnRxFlag, OnTxEmpty;
  TCommErrorEvent OnError;
  TCommRxCharEvent OnRxChar;

  // Applies the line settings again when open; used by TCommEventChars.
  void Reapply_Settings();

 protected:
  // Opens the device; the one operation a descendant may replace.
  virtual int CreateHandle();

 private:
  void Apply_DCB();
  void Apply_Timeouts();
  void Check_Closed_For_Change() const;
  struct Dispatch_Gate;
  void Hand_Over(uint32_t events, uint32_t line_errors);
  bool Has_Handler_For(uint32_t events) const;
  void Do_Comm_Event(uint32_t events, uint32_t line_errors);
  bool Modem_Bit(int bit) const;
  void Escape(unsigned long request, int bits);

  template <typename T>
  void Set_Line(T& field, T value) {
    if (field == value) return;
    const T old = field;
    field = value;
    try {
      Reapply_Settings();
    } catch (...) {
      field = old;
      throw;
    }
  }

  int FHandle = -1;
  TDCB FDCB;
  QString FDeviceName = QStringLiteral("Com2");
  std::mutex FCriticalSection;  // serialises Read and Write
  // Shared with the queued handler calls of the open port; closed by Close.
  std::shared_ptr<Dispatch_Gate> gate_;
  // Runs the handler calls in the main thread; made by Open, gone after the event thread.
  std::unique_ptr<Main_Thread_Work> main_thread_work_;
  std::atomic<bool> output_suspended_{false};
  Line_Counter_Reader line_counter_reader_ = Read_Driver_Line_Counters;
  int FReadTimeout = 1000;
  int FWriteTimeout = 1000;
  int FReadBufSize = 4096;
  int FWriteBufSize = 2048;
  TCommEventTypes FMonitorEvents = kAll_Comm_Events;
  TBaudrate FBaudRate = TBaudrate::br9600;
  TParity FParity = TParity::paNone;
  TStopbits FStopbits = TStopbits::sb10;
  TDatabits FDatabits = TDatabits::da8;
  std::unique_ptr<Comm_Input_Queue> FInput;  // while open
  std::unique_ptr<TCommEventThread> FEventThread;
  std::unique_ptr<TCommEventChars> FEventChars;
  TCommOptions FOptions;
  TFlowControl FFlowControl = TFlowControl::fcDefault;
};
