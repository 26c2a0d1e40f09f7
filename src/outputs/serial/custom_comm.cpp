/*
 * Runs one serial port from opening to closing. Open takes the device, sets up the gate, the work
 * object, the input queue and the event thread, then writes the settings; Close shuts the gate
 * first and then takes these parts down in the order their users allow. Line settings pass through
 * Apply_DCB, which records a new control block once the port has taken it. Event batches travel
 * from the event thread through Hand_Over to Do_Comm_Event, and the gate ties both threads to
 * Close. Write and Read take turns under one lock.
 */
#include "outputs/serial/custom_comm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>

#include "outputs/serial/line_speed.h"
#include "outputs/serial/main_thread_work.h"

namespace {

const QString kAlready_Open = QStringLiteral("Port already assigned (open)");
const QString kNot_Open = QStringLiteral("Port not open, unable to complete operation");
const QString kDCB_Error = QStringLiteral("Error updating DataControlBlock");

// B0 is a marker here, not a rate: Apply_DCB tests for it, leaves the termios speed alone and
// calls Set_Line_Speed instead. br14400, for example, ends there.
speed_t Speed_Of(TBaudrate rate) {
  switch (rate) {
    case TBaudrate::br110:
      return B110;
    case TBaudrate::br300:
      return B300;
    case TBaudrate::br600:
      return B600;
    case TBaudrate::br1200:
      return B1200;
    case TBaudrate::br2400:
      return B2400;
    case TBaudrate::br4800:
      return B4800;
    case TBaudrate::br9600:
      return B9600;
    case TBaudrate::br19200:
      return B19200;
    case TBaudrate::br38400:
      return B38400;
    case TBaudrate::br57600:
      return B57600;
    case TBaudrate::br115200:
      return B115200;
    case TBaudrate::br1500000:
      return B1500000;
    case TBaudrate::br3000000:
      return B3000000;
    default:
      return B0;  // no constant: set through termios2 (line_speed.h)
  }
}

}  // namespace

// The open port's handler calls: `open` is cleared by Close under `dispatch`, so a
// queued call that arrives later runs nothing; `finished` wakes the waiting event thread.
struct TCustomComm::Dispatch_Gate {
  // Recursive because Close locks it too: a Close called from within a handler already holds it on
  // that thread.
  std::recursive_mutex dispatch;
  // Atomic because Close writes it under dispatch while the wait in Hand_Over reads it under
  // wait_lock.
  std::atomic<bool> open{true};
  std::mutex wait_lock;
  std::condition_variable wait;
  uint64_t finished = 0;
};

TCustomComm::TCustomComm() : FEventChars(std::make_unique<TCommEventChars>(this)) {}

TCustomComm::~TCustomComm() { Close(); }

int TCustomComm::CreateHandle() {
  const QByteArray path = FDeviceName.toLocal8Bit();
  // O_NONBLOCK keeps open from waiting for a carrier and makes a full output queue show up in
  // Write as EAGAIN instead of a blocked call.
  const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw ECommError(QStringLiteral("Error accessing specified device"), errno);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
    ::close(fd);
    throw ECommError(QStringLiteral("Invalid device handle, access denied"), -1);
  }
  // Exclusive use: a second opener (also another program) is turned away.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    throw ECommError(QStringLiteral("Error accessing specified device"), error);
  }
  // flock binds only programs that also ask for the lock; TIOCEXCL makes the kernel itself refuse
  // further opens by ordinary users.
  ioctl(fd, TIOCEXCL);
  return fd;
}

void TCustomComm::Open() {
  if (Enabled()) throw ECommError(kAlready_Open, -1);
  FHandle = CreateHandle();
  // A port that cannot be set up is closed again rather than left half-configured.
  try {
    // The gate and the work object come before the event thread, because Hand_Over uses both.
    gate_ = std::make_shared<Dispatch_Gate>();
    main_thread_work_ = std::make_unique<Main_Thread_Work>();
    if (QCoreApplication* app = QCoreApplication::instance()) main_thread_work_->moveToThread(app->thread());
    output_suspended_ = false;
    // The queue gets room for at least one byte even when ReadBufSize is zero or negative; that
    // size is refused further down.
    FInput = std::make_unique<Comm_Input_Queue>(FHandle, std::max(FReadBufSize, 1));
    FEventThread = std::make_unique<TCommEventThread>(
        FHandle, *FInput, FMonitorEvents, [this](uint32_t events, uint32_t errors) { Hand_Over(events, errors); },
        line_counter_reader_);
    Apply_Timeouts();
    Apply_DCB();
    if (FReadBufSize <= 0 || FWriteBufSize <= 0)
      throw ECommError(QStringLiteral("Error initializing Read/Write Buffers"), EINVAL);
  } catch (...) {
    Close();
    throw;
  }
}

void TCustomComm::Close() {
  if (!Enabled()) return;
  // The gate is closed before the event thread is joined. That thread may be waiting in Hand_Over
  // for the main thread; if Close runs in the main thread, joining first would leave each waiting
  // for the other.
  if (gate_) {
    {
      std::lock_guard running(gate_->dispatch);  // waits for a handler running in the main thread
      gate_->open = false;
    }
    // Taking wait_lock before notifying keeps the wake-up from falling between the waiter's test
    // of open and its going to sleep, where it would be lost.
    std::lock_guard lock(gate_->wait_lock);
    gate_->wait.notify_all();
  }
  FEventThread.reset();  // stops and joins
  // A handler may close the port from inside the work object's own event:
  // it goes once that event is over.
  if (QCoreApplication::instance())
    main_thread_work_.release()->deleteLater();
  else
    main_thread_work_.reset();
  // The event thread holds a reference to the queue, so the queue goes after the join.
  FInput.reset();
  gate_.reset();
  ::close(FHandle);
  FHandle = -1;
}

void TCustomComm::Apply_Timeouts() {
  termios tio{};
  if (tcgetattr(FHandle, &tio) != 0) throw ECommError(QStringLiteral("Error updating CommTimeouts"), errno);
  // Reads return at once with whatever is there.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (tcsetattr(FHandle, TCSANOW, &tio) != 0) throw ECommError(QStringLiteral("Error updating CommTimeouts"), errno);
}

// On a closed port the new value just stays in its field until Open applies it. If Apply_DCB
// throws, Set_Line puts the old value back.
void TCustomComm::Reapply_Settings() {
  if (Enabled()) Apply_DCB();
}

void TCustomComm::Apply_DCB() {
  if (!Enabled()) return;
  termios tio{};
  if (tcgetattr(FHandle, &tio) != 0) throw ECommError(kDCB_Error, errno);
  const termios before = tio;

  // Starts from the last block because the flow flags carry over: fcNone clears them, the other
  // choices only add theirs, and fcDefault leaves them alone.
  TDCB dcb = FDCB;
  dcb.BaudRate = Baudrate_Value(FBaudRate);
  dcb.Parity = FParity;
  dcb.Stopbits = FStopbits;
  // The enumerators start at four bits, so da8, with value 4, gives 8.
  dcb.ByteSize = 4 + static_cast<int>(FDatabits);
  dcb.XonChar = FEventChars->XonChar();
  dcb.XoffChar = FEventChars->XoffChar();
  dcb.ErrorChar = FEventChars->ErrorChar();
  dcb.EofChar = FEventChars->EofChar();
  dcb.EvtChar = FEventChars->EvtChar();
  // With the default 4096 bytes both limits are 1024: XOFF goes out when free room falls to 1024,
  // XON when 1024 or fewer bytes are held.
  dcb.XonLim = FReadBufSize / 4;
  dcb.XoffLim = FReadBufSize / 4;
  switch (FFlowControl) {
    case TFlowControl::fcNone:
      dcb.OutxCtsFlow = dcb.RtsHandshake = dcb.OutxDsrFlow = dcb.DtrHandshake = dcb.OutX = dcb.InX = false;
      break;
    case TFlowControl::fcCTS:
      dcb.OutxCtsFlow = dcb.RtsHandshake = true;
      break;
    case TFlowControl::fcDTR:
      dcb.OutxDsrFlow = dcb.DtrHandshake = true;
      break;
    case TFlowControl::fcSoftware:
      dcb.OutX = dcb.InX = true;
      break;
    case TFlowControl::fcDefault:
      break;
  }
  dcb.ParityCheck = FOptions.Has(TCommOption::coParityCheck);
  dcb.DsrSensitivity = FOptions.Has(TCommOption::coDsrSensitivity);
  dcb.TXContinueOnXoff = FOptions.Has(TCommOption::coIgnoreXOff);
  dcb.ErrorCharReplace = FOptions.Has(TCommOption::coErrorChar);
  dcb.Null = FOptions.Has(TCommOption::coNullStrip);

  const speed_t speed = Speed_Of(FBaudRate);
  // Refused before anything is written, so the port and FDCB still hold the former settings.
  if (FDatabits == TDatabits::da4 || FStopbits == TStopbits::sb15 || dcb.OutxDsrFlow || dcb.DtrHandshake ||
      dcb.DsrSensitivity)
    throw ECommError(kDCB_Error, EINVAL);

  // Binary mode, always: no line editing, no echo, no character translation.
  tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | INPCK | IXANY);
  // Error-character replacement: the line discipline marks the bytes that came with
  // an error, and the input queue's filter puts the error character in their place.
  if (dcb.ErrorCharReplace) {
    // PARMRK delivers a bad byte as 0xFF 0x00 and the byte, and doubles a genuine 0xFF, so the
    // queue's filter must be switched on together with it. IGNPAR would drop the bad bytes before
    // they could be replaced.
    tio.c_iflag |= PARMRK;
    tio.c_iflag &= ~IGNPAR;
  }
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  tio.c_cflag |= CLOCAL | CREAD;
  // B0 must not reach the port as an output speed: to termios it means hang up.
  if (speed != B0) {
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
  }

  // CMSPAR makes the parity bit constant, and PARODD then chooses its value: set for mark, clear
  // for space.
  tio.c_cflag &= ~(PARENB | PARODD | CMSPAR);
  switch (dcb.Parity) {
    case TParity::paNone:
      break;
    case TParity::paOdd:
      tio.c_cflag |= PARENB | PARODD;
      break;
    case TParity::paEven:
      tio.c_cflag |= PARENB;
      break;
    case TParity::paMark:
      tio.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case TParity::paSpace:
      tio.c_cflag |= PARENB | CMSPAR;
      break;
  }
  if (dcb.Stopbits == TStopbits::sb20)
    tio.c_cflag |= CSTOPB;
  else
    tio.c_cflag &= ~CSTOPB;
  tio.c_cflag &= ~CSIZE;
  // The first entry only keeps the index aligned, as da4 was refused above.
  static constexpr tcflag_t kSizes[] = {CS5, CS5, CS6, CS7, CS8};
  tio.c_cflag |= kSizes[static_cast<int>(FDatabits)];

  tio.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
  tio.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);

  // Under fcDefault the port keeps the flow control bits that tcgetattr found.
  if (FFlowControl != TFlowControl::fcDefault) {
    if (dcb.OutxCtsFlow)
      tio.c_cflag |= CRTSCTS;
    else
      tio.c_cflag &= ~CRTSCTS;
    if (dcb.OutX)
      tio.c_iflag |= IXON;
    else
      tio.c_iflag &= ~IXON;
    if (dcb.InX)
      tio.c_iflag |= IXOFF;
    else
      tio.c_iflag &= ~IXOFF;
  }
  // Separate from the parity bit itself: with paEven but no coParityCheck, PARENB still adds the
  // bit, but the terminal layer does not check it on input.
  if (dcb.ParityCheck) tio.c_iflag |= INPCK;

  if (tcsetattr(FHandle, TCSANOW, &tio) != 0) throw ECommError(kDCB_Error, errno);
  // Comes after tcsetattr because Set_Line_Speed reads the port's settings back and changes the
  // speed alone, so the parity and size just written stay.
  if (speed == B0) {
    if (const int error = Set_Line_Speed(FHandle, dcb.BaudRate); error != 0) {
      tcsetattr(FHandle, TCSANOW, &before);  // the port keeps its former settings
      throw ECommError(kDCB_Error, error);
    }
  }
  FDCB = dcb;
  FInput->Set_Event_Char(dcb.EvtChar);
  // Asks the written flags rather than dcb.InX, since under fcDefault IXOFF may have been on
  // already.
  FInput->Set_Flow_Limits((tio.c_iflag & IXOFF) != 0, dcb.XonLim, dcb.XoffLim, dcb.TXContinueOnXoff);
  FInput->Set_Filter(dcb.ErrorCharReplace, dcb.ErrorChar, dcb.Null);
}

// Setters compare first, so assigning the current value to an open port is not an error.
void TCustomComm::Check_Closed_For_Change() const {
  if (Enabled()) throw ECommError(kAlready_Open, -1);
}

void TCustomComm::SetDeviceName(const QString& value) {
  if (value == FDeviceName) return;
  Check_Closed_For_Change();
  FDeviceName = value;
}

void TCustomComm::SetReadBufSize(int value) {
  if (value == FReadBufSize) return;
  Check_Closed_For_Change();
  FReadBufSize = value;
}

void TCustomComm::SetWriteBufSize(int value) {
  if (value == FWriteBufSize) return;
  Check_Closed_For_Change();
  FWriteBufSize = value;
}

void TCustomComm::SetMonitorEvents(TCommEventTypes value) {
  if (value == FMonitorEvents) return;
  Check_Closed_For_Change();
  FMonitorEvents = value;
}

int TCustomComm::Write(const void* buf, int count) {
  // Held for the whole write, so a Read on another thread may wait as long as the write time-out.
  std::lock_guard lock(FCriticalSection);
  if (!Enabled()) throw ECommError(QStringLiteral("Write error"), EBADF);
  if (count <= 0) return 0;
  // One deadline covers the whole block; partial writes do not extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FWriteTimeout);
  const auto* bytes = static_cast<const char*>(buf);
  int done = 0;
  while (done < count) {
    // After the input queue sent XOFF, transmission waits for its XON unless it is to go on.
    if (!FInput->Wait_For_Transmit(deadline)) return -1;
    const ssize_t n = ::write(FHandle, bytes + done, static_cast<size_t>(count - done));
    if (n > 0) {
      done += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) throw ECommError(QStringLiteral("Write error"), errno);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // Less than a millisecond left rounds down to 0 and counts as timed out. Bytes already counted
    // in done have been handed to the kernel, but the caller sees only -1.
    if (left <= 0) return -1;
    pollfd out{FHandle, POLLOUT, 0};
    poll(&out, 1, static_cast<int>(left));
  }
  return done;
}

int TCustomComm::Read(void* buf, int count) {
  std::lock_guard lock(FCriticalSection);
  if (!Enabled()) throw ECommError(QStringLiteral("Read error"), EBADF);
  if (count <= 0) return 0;
  const int n = FInput->Read(static_cast<char*>(buf), count);
  if (n < 0) throw ECommError(QStringLiteral("Read error"), -n);
  return n;
}

int TCustomComm::InQueCount() const { return Enabled() ? FInput->Count() : -1; }

int TCustomComm::OutQueCount() const {
  int count = 0;
  if (!Enabled() || ioctl(FHandle, TIOCOUTQ, &count) != 0) return -1;
  return count;
}

void TCustomComm::PurgeIn() {
  if (Enabled()) FInput->Purge();
}

void TCustomComm::PurgeOut() {
  if (Enabled()) tcflush(FHandle, TCOFLUSH);
}

void TCustomComm::Escape(unsigned long request, int bits) {
  if (!Enabled()) throw ECommError(kNot_Open, -1);
  // The modem-line requests take a pointer to the bits, the break requests take no argument; zero
  // bits selects the second form.
  const int result = bits != 0 ? ioctl(FHandle, request, &bits) : ioctl(FHandle, request, 0);
  if (result != 0) throw ECommError(QStringLiteral("EscapeCommFunction failure"), errno);
}

void TCustomComm::SetDTRState(bool state) { Escape(state ? TIOCMBIS : TIOCMBIC, TIOCM_DTR); }

void TCustomComm::SetRTSState(bool state) { Escape(state ? TIOCMBIS : TIOCMBIC, TIOCM_RTS); }

void TCustomComm::SetBREAKState(bool state) {
  Escape(state ? TIOCSBRK : TIOCCBRK, 0);
  // Both directions are emptied when a break starts and again when it ends. Escape has thrown by
  // now if the port is closed, so FInput exists.
  FInput->Purge();
  tcflush(FHandle, TCOFLUSH);
}

void TCustomComm::SetXONState(bool state) {
  if (!Enabled()) throw ECommError(kNot_Open, -1);
  if (tcflow(FHandle, state ? TCOON : TCOOFF) != 0)
    throw ECommError(QStringLiteral("EscapeCommFunction failure"), errno);
  // Recorded only after tcflow succeeded, because XoffHold reports this flag and does not ask the
  // port.
  output_suspended_ = !state;
}

// Reads CRTSCTS from the port, not from the property, so flow control inherited under fcDefault
// counts too. With CTS off, 12 queued bytes give true and an empty queue false.
bool TCustomComm::CtsHold() const {
  termios tio{};
  if (!Enabled() || tcgetattr(FHandle, &tio) != 0 || !(tio.c_cflag & CRTSCTS)) return false;
  return !CTS() && OutQueCount() > 0;
}

bool TCustomComm::XOffSent() const { return Enabled() && FInput->Xoff_Sent(); }

// A closed port, or a device that cannot report modem lines, reads as off instead of throwing.
bool TCustomComm::Modem_Bit(int bit) const {
  int status = 0;
  if (!Enabled() || ioctl(FHandle, TIOCMGET, &status) != 0) return false;
  return (status & bit) != 0;
}

// Spares the event thread a wait for the main thread when nobody listens. It reads the handlers
// without a lock, so assign them while the port is closed.
bool TCustomComm::Has_Handler_For(uint32_t events) const {
  const auto wanted = [events](TCommEventType type, bool handler) {
    return handler && (events & TCommEventTypes::Bit(type)) != 0;
  };
  return wanted(TCommEventType::evBreak, bool(OnBreak)) || wanted(TCommEventType::evCts, bool(OnCts)) ||
         wanted(TCommEventType::evDsr, bool(OnDsr)) || wanted(TCommEventType::evError, bool(OnError)) ||
         wanted(TCommEventType::evRing, bool(OnRing)) || wanted(TCommEventType::evRlsd, bool(OnRlsd)) ||
         wanted(TCommEventType::evRxChar, bool(OnRxChar)) || wanted(TCommEventType::evRxFlag, bool(OnRxFlag)) ||
         wanted(TCommEventType::evTxEmpty, bool(OnTxEmpty));
}

// Runs on the event thread: hands the batch to the main thread and waits for it there.
void TCustomComm::Hand_Over(uint32_t events, uint32_t line_errors) {
  if (!Has_Handler_For(events)) return;
  // The queued call keeps its own share of the gate, so it can still find open cleared after Close
  // has reset gate_, and then leaves `this` untouched.
  const std::shared_ptr<Dispatch_Gate> gate = gate_;
  const auto run = [this, gate, events, line_errors] {
    std::lock_guard running(gate->dispatch);
    if (gate->open) Do_Comm_Event(events, line_errors);
  };
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() == app->thread()) {
    run();
    return;
  }
  // With finished at 4 the ticket is 5, and the posted call raises finished to 5 even if the gate
  // was closed meanwhile. One number is enough because the event thread waits out each batch
  // before handing over the next.
  uint64_t ticket;
  {
    std::lock_guard lock(gate->wait_lock);
    ticket = gate->finished + 1;
  }
  main_thread_work_->Post([run, gate] {
    run();
    std::lock_guard lock(gate->wait_lock);
    ++gate->finished;
    gate->wait.notify_all();
  });
  std::unique_lock lock(gate->wait_lock);
  gate->wait.wait(lock, [&] { return gate->finished >= ticket || !gate->open; });
}

// Runs in the main thread, under the gate's dispatch lock while the port is open.
void TCustomComm::Do_Comm_Event(uint32_t events, uint32_t line_errors) {
  const auto has = [events](TCommEventType type) { return (events & TCommEventTypes::Bit(type)) != 0; };
  // Taken before any handler runs, so OnRxChar is told what waited at the start of the batch. It
  // is not called for 0, as when a Read has already emptied the queue.
  const int waiting = FInput->Count();
  if (has(TCommEventType::evBreak) && OnBreak) OnBreak(this);
  if (has(TCommEventType::evCts) && OnCts) OnCts(this);
  if (has(TCommEventType::evDsr) && OnDsr) OnDsr(this);
  if (has(TCommEventType::evError) && OnError) OnError(this, static_cast<int32_t>(line_errors));
  if (has(TCommEventType::evRing) && OnRing) OnRing(this);
  if (has(TCommEventType::evRlsd) && OnRlsd) OnRlsd(this);
  if (has(TCommEventType::evRxChar) && OnRxChar && waiting > 0) OnRxChar(this, waiting);
  if (has(TCommEventType::evRxFlag) && OnRxFlag) OnRxFlag(this);
  if (has(TCommEventType::evTxEmpty) && OnTxEmpty) OnTxEmpty(this);
}
