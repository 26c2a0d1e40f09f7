// The serial component against a pseudo-terminal pair: the component opens the
// terminal side, the test plays the device on the controlling side.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <cstdlib>
#include <thread>

#include "line_speed_probe.h"
#include "outputs/serial/comm.h"
#include "support/temp_dir.h"
#include "support/hung_limit.h"

namespace {

class Pty_Pair {
 public:
  Pty_Pair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
    path_ = QString::fromLocal8Bit(ptsname(master_));
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~Pty_Pair() { close(master_); }
  const QString& Path() const { return path_; }
  // Reads what the component sent, waiting up to a second for `count` bytes.
  QByteArray Read(int count) {
    QByteArray out;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (out.size() < count && std::chrono::steady_clock::now() < end) {
      pollfd fd{master_, POLLIN, 0};
      poll(&fd, 1, 50);
      char buf[256];
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n > 0) out.append(buf, n);
    }
    return out;
  }
  void Write(const QByteArray& bytes) { ASSERT_EQ(write(master_, bytes.constData(), bytes.size()), bytes.size()); }

 private:
  int master_ = -1;
  QString path_;
};

std::string Error_Text(const std::function<void()>& action) {
  try {
    action();
  } catch (const ECommError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(Serial_Port, Defaults_And_Closed_State) {
  TComm comm;
  EXPECT_EQ(comm.DeviceName(), "Com2");
  EXPECT_EQ(comm.ReadTimeout(), 1000);
  EXPECT_EQ(comm.WriteTimeout(), 1000);
  EXPECT_EQ(comm.ReadBufSize(), 4096);
  EXPECT_EQ(comm.WriteBufSize(), 2048);
  EXPECT_EQ(comm.BaudRate(), TBaudrate::br9600);
  EXPECT_EQ(comm.FlowControl(), TFlowControl::fcDefault);
  EXPECT_TRUE(comm.MonitorEvents() == kAll_Comm_Events);
  EXPECT_EQ(comm.EventChars().XonChar(), 17);
  EXPECT_EQ(comm.EventChars().XoffChar(), 19);
  EXPECT_FALSE(comm.Enabled());
  EXPECT_EQ(comm.InQueCount(), -1);
  EXPECT_EQ(comm.OutQueCount(), -1);
  EXPECT_FALSE(comm.CTS());
  EXPECT_FALSE(comm.RLSD());
  EXPECT_EQ(Error_Text([&] { comm.SetDTRState(true); }), "Port not open, unable to complete operation (Error: -1) ");
  comm.Close();  // closing a closed port does nothing
  comm.PurgeIn();
}

TEST(Serial_Port, Open_Errors) {
  TComm comm;
  comm.SetDeviceName("/nonexistent/ttyS99");
  EXPECT_EQ(Error_Text([&] { comm.Open(); }), "Error accessing specified device (Error: 2) ");
  EXPECT_FALSE(comm.Enabled());

  Temp_Dir dir;
  comm.SetDeviceName(dir.Write("plain.txt", "x"));
  EXPECT_EQ(Error_Text([&] { comm.Open(); }), "Invalid device handle, access denied (Error: -1) ");
  EXPECT_FALSE(comm.Enabled());
}

TEST(Serial_Port, Write_And_Read_Through_Pty) {
  Pty_Pair pty;
  TComm comm;
  comm.SetDeviceName(pty.Path());
  comm.SetBaudRate(TBaudrate::br115200);
  comm.SetFlowControl(TFlowControl::fcNone);  // XON/XOFF bytes must pass as data
  comm.Open();
  ASSERT_TRUE(comm.Enabled());
  EXPECT_EQ(Error_Text([&] { comm.Open(); }), "Port already assigned (open) (Error: -1) ");

  EXPECT_EQ(comm.Write("ABC", 3), 3);
  EXPECT_EQ(pty.Read(3), QByteArray("ABC"));

  char buf[16];
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(comm.Read(buf, sizeof buf), 0);
  // A read that waited would take the whole read time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(comm.ReadTimeout()));

  // Bytes that would be translated in a cooked terminal come through unchanged.
  const QByteArray binary("\x0d\x0a\x03\x11\x13\x00\xff", 7);
  pty.Write(binary);
  QByteArray got;
  test_limits::Wait_Until([&] {
    got.append(buf, comm.Read(buf, sizeof buf));
    return got.size() >= binary.size();
  });
  EXPECT_EQ(got.toHex(), binary.toHex());
  comm.Close();
  EXPECT_FALSE(comm.Enabled());
  EXPECT_EQ(Error_Text([&] { comm.Write("A", 1); }), "Write error (Error: 9) ");
}

TEST(Serial_Port, Port_Is_Exclusive) {
  Pty_Pair pty;
  TComm first;
  first.SetDeviceName(pty.Path());
  first.Open();
  TComm second;
  second.SetDeviceName(pty.Path());
  EXPECT_NE(Error_Text([&] { second.Open(); }).find("Error accessing specified device"), std::string::npos);
  first.Close();
  second.Open();
  EXPECT_TRUE(second.Enabled());
}

TEST(Serial_Port, Driver_Settings_Change_Only_While_Closed) {
  Pty_Pair pty;
  TComm comm;
  comm.SetDeviceName(pty.Path());
  comm.Open();
  comm.SetDeviceName(pty.Path());  // the same name: nothing to change
  EXPECT_EQ(Error_Text([&] { comm.SetDeviceName("/dev/ttyS7"); }), "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(Error_Text([&] { comm.SetReadBufSize(100); }), "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(Error_Text([&] { comm.SetMonitorEvents({TCommEventType::evRxChar}); }),
            "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(comm.DeviceName(), pty.Path());
  EXPECT_EQ(comm.ReadBufSize(), 4096);
  comm.Close();
  comm.SetReadBufSize(100);
  EXPECT_EQ(comm.ReadBufSize(), 100);
}

TEST(Serial_Port, Control_Block_Follows_Properties) {
  Pty_Pair pty;
  TComm comm;
  comm.SetDeviceName(pty.Path());
  comm.Open();
  EXPECT_EQ(comm.DCB().XonLim, 1024);
  EXPECT_EQ(comm.DCB().XoffLim, 1024);
  EXPECT_EQ(comm.DCB().BaudRate, 9600);

  comm.SetBaudRate(TBaudrate::br2400);
  // Parity and data bits are left out: some kernels refuse them on pseudo-terminals.
  comm.SetStopbits(TStopbits::sb20);
  comm.SetFlowControl(TFlowControl::fcSoftware);
  comm.EventChars().SetXonChar(0x21);
  EXPECT_EQ(comm.DCB().BaudRate, 2400);
  EXPECT_EQ(comm.DCB().Stopbits, TStopbits::sb20);
  EXPECT_EQ(comm.DCB().ByteSize, 8);
  EXPECT_TRUE(comm.DCB().OutX && comm.DCB().InX);
  EXPECT_EQ(comm.DCB().XonChar, 0x21);
  comm.SetFlowControl(TFlowControl::fcNone);
  EXPECT_FALSE(comm.DCB().OutX || comm.DCB().InX || comm.DCB().OutxCtsFlow);
}

TEST(Serial_Port, Settings_Linux_Cannot_Express_Are_Refused) {
  struct Row {
    const char* name;
    std::function<void(TComm&)> set;
  };
  const Row rows[] = {
      {"4 data bits", [](TComm& c) { c.SetDatabits(TDatabits::da4); }},
      {"1.5 stop bits", [](TComm& c) { c.SetStopbits(TStopbits::sb15); }},
      {"DTR flow", [](TComm& c) { c.SetFlowControl(TFlowControl::fcDTR); }},
      {"DSR sensitivity", [](TComm& c) { c.SetOptions({TCommOption::coDsrSensitivity}); }},
  };
  Pty_Pair pty;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TComm comm;
    comm.SetDeviceName(pty.Path());
    comm.Open();
    EXPECT_EQ(Error_Text([&] { row.set(comm); }), "Error updating DataControlBlock (Error: 22) ");
    EXPECT_EQ(comm.DCB().BaudRate, 9600);
    EXPECT_TRUE(comm.Enabled());
    comm.Close();
    // Stored while closed, refused at open, and the port is not left half-open.
    row.set(comm);
    EXPECT_EQ(Error_Text([&] { comm.Open(); }), "Error updating DataControlBlock (Error: 22) ");
    EXPECT_FALSE(comm.Enabled());
  }
}

// Every rate of the list reaches the line in both directions, as the kernel
// reads it back: those without a B-constant too, and a constant's rate after
// one of those leaves no other input rate behind.
TEST(Serial_Port, Every_Rate_Reaches_The_Line) {
  const std::pair<TBaudrate, unsigned> rates[] = {
      {TBaudrate::br110, 110},          {TBaudrate::br300, 300},         {TBaudrate::br600, 600},
      {TBaudrate::br1200, 1200},        {TBaudrate::br2400, 2400},       {TBaudrate::br4800, 4800},
      {TBaudrate::br9600, 9600},        {TBaudrate::br14400, 14400},     {TBaudrate::br19200, 19200},
      {TBaudrate::br38400, 38400},      {TBaudrate::br56000, 56000},     {TBaudrate::br57600, 57600},
      {TBaudrate::br115200, 115200},    {TBaudrate::br128000, 128000},   {TBaudrate::br256000, 256000},
      {TBaudrate::br1500000, 1500000},  {TBaudrate::br3000000, 3000000}, {TBaudrate::br9600, 9600},
      {TBaudrate::br256000, 256000},    {TBaudrate::br110, 110},
  };
  Pty_Pair pty;
  TComm comm;
  comm.SetDeviceName(pty.Path());
  comm.Open();
  const auto line = [&comm] {
    unsigned in = 0, out = 0;
    EXPECT_TRUE(Read_Line_Speed(comm.Handle(), in, out));
    return std::pair{in, out};
  };
  for (const auto& [rate, value] : rates) {
    SCOPED_TRACE(value);
    comm.SetBaudRate(rate);
    EXPECT_EQ(comm.DCB().BaudRate, static_cast<int>(value));
    EXPECT_EQ(line(), std::pair(value, value));
  }
  // Set while closed, applied at open; another setting changed later keeps it.
  comm.Close();
  comm.SetBaudRate(TBaudrate::br56000);
  comm.Open();
  EXPECT_EQ(line(), std::pair(56000u, 56000u));
  comm.SetStopbits(TStopbits::sb20);
  EXPECT_EQ(line(), std::pair(56000u, 56000u));
  EXPECT_EQ(comm.DCB().Stopbits, TStopbits::sb20);
}

TEST(Serial_Port, Rx_Char_Event_Reports_Waiting_Bytes) {
  Pty_Pair pty;
  TComm comm;
  std::atomic<int> reported{0};
  comm.OnRxChar = [&](TCustomComm* sender, int32_t count) {
    EXPECT_EQ(sender, &comm);
    reported = count;
  };
  comm.SetDeviceName(pty.Path());
  comm.Open();
  pty.Write("hello");
  EXPECT_TRUE(test_limits::Wait_Until([&] { return reported != 0; }));
  EXPECT_EQ(reported.load(), 5);
  EXPECT_EQ(comm.InQueCount(), 5);
  comm.PurgeIn();
  EXPECT_EQ(comm.InQueCount(), 0);
}

}  // namespace

namespace {

// A driver's line-error counters played by the test: a pseudo-terminal keeps none
// (TIOCGICOUNT fails on it) and cannot carry a parity or framing error, so the counts
// the event thread reads come from here while the bytes still cross the pty.
struct Scripted_Counters {
  std::atomic<uint64_t> frame{0}, overrun{0}, parity{0};
  Line_Counter_Reader Reader() {
    return [this](int, Line_Counters& counters) {
      counters.frame = frame.load();
      counters.overrun = overrun.load();
      counters.parity = parity.load();
      return true;
    };
  }
};

template <typename Done>
bool Wait_For(Done done, bool pump_events = false) {
  return test_limits::Wait_Until([&] {
    if (pump_events) QCoreApplication::processEvents();
    return done();
  });
}

// Runs the main thread's events for a while: what was queued for it has run after this.
void Pump_Events(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

TEST(Serial_Port, A_Pty_Keeps_No_Line_Error_Counters) {
  Pty_Pair pty;
  TComm comm;
  comm.SetDeviceName(pty.Path());
  comm.Open();
  Line_Counters counters;
  EXPECT_FALSE(Read_Driver_Line_Counters(comm.Handle(), counters));
}

TEST(Serial_Port, Error_Event_Carries_The_Counted_Line_Errors) {
  struct Row {
    const char* name;
    void (*inject)(Scripted_Counters&);
    int32_t errors;
  };
  const Row rows[] = {
      {"parity", [](Scripted_Counters& c) { ++c.parity; }, CE_RXPARITY},
      {"frame", [](Scripted_Counters& c) { ++c.frame; }, CE_FRAME},
      {"overrun", [](Scripted_Counters& c) { ++c.overrun; }, CE_OVERRUN},
      {"parity and frame", [](Scripted_Counters& c) { c.parity += 3, ++c.frame; }, CE_RXPARITY | CE_FRAME},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Pty_Pair pty;
    Scripted_Counters line;
    TComm comm;
    std::atomic<int32_t> reported{0};
    std::atomic<int> calls{0};
    comm.OnError = [&](TCustomComm*, int32_t errors) {
      reported = errors;
      ++calls;
    };
    comm.Set_Line_Counter_Reader(line.Reader());
    comm.SetDeviceName(pty.Path());
    comm.Open();
    pty.Write("x");  // traffic on the line as the errors arrive
    row.inject(line);
    ASSERT_TRUE(Wait_For([&] { return calls.load() > 0; }));
    EXPECT_EQ(reported.load(), row.errors);
    // Taken once: the next error reports only its own kind.
    ++line.overrun;
    ASSERT_TRUE(Wait_For([&] { return calls.load() > 1; }));
    EXPECT_EQ(reported.load(), CE_OVERRUN);
  }
}

// evRxFlag comes when the event character arrives, and only then; the bytes stay
// for the reader in their order, the event character among them. A Read that
// takes bytes from the line before the event thread looks sees them the same way.
TEST(Serial_Port, Rx_Flag_Event_When_The_Event_Character_Arrives) {
  Pty_Pair pty;
  TComm comm;
  std::atomic<int> flags{0}, arrivals{0};
  comm.OnRxFlag = [&](TCustomComm* sender) {
    EXPECT_EQ(sender, &comm);
    ++flags;
  };
  comm.OnRxChar = [&](TCustomComm*, int32_t) { ++arrivals; };
  comm.SetDeviceName(pty.Path());
  comm.SetFlowControl(TFlowControl::fcNone);
  comm.EventChars().SetEvtChar('\n');
  comm.Open();
  QByteArray got;
  const auto read_all = [&](int count) {
    char buf[64];
    return Wait_For([&] {
      const int n = comm.Read(buf, sizeof buf);
      if (n > 0) got.append(buf, n);
      return got.size() >= count;
    });
  };

  pty.Write("abc");
  ASSERT_TRUE(Wait_For([&] { return arrivals.load() > 0; }));
  EXPECT_EQ(flags.load(), 0);
  pty.Write("de\nf");
  ASSERT_TRUE(Wait_For([&] { return flags.load() > 0; }));
  EXPECT_EQ(comm.InQueCount(), 7);
  ASSERT_TRUE(read_all(7));
  EXPECT_EQ(got, QByteArray("abcde\nf"));
  EXPECT_EQ(flags.load(), 1);

  // Changed while open: the new character counts, the old one no longer.
  comm.EventChars().SetEvtChar('Z');
  const int seen = arrivals.load();
  pty.Write("\n");
  ASSERT_TRUE(Wait_For([&] { return arrivals.load() > seen; }));
  EXPECT_EQ(flags.load(), 1);
  pty.Write("xZy");
  ASSERT_TRUE(read_all(11));  // read at once, perhaps before the event thread
  EXPECT_EQ(got, QByteArray("abcde\nf\nxZy"));
  EXPECT_TRUE(Wait_For([&] { return flags.load() == 2; })) << flags.load();
  EXPECT_EQ(comm.InQueCount(), 0);
}

TEST(Serial_Port, Handlers_Run_In_The_Main_Thread) {
  int argc = 1;
  char name[] = "serial_port_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  Pty_Pair pty;
  TComm comm;
  QThread* ran_in = nullptr;
  int reported = 0;
  comm.OnRxChar = [&](TCustomComm*, int32_t count) {
    ran_in = QThread::currentThread();
    reported = count;
  };
  comm.SetDeviceName(pty.Path());
  comm.Open();
  pty.Write("abc");
  ASSERT_TRUE(Wait_For([&] { return reported != 0; }, true));
  EXPECT_EQ(ran_in, app.thread());
  EXPECT_EQ(reported, 3);

  // A batch still waiting for the main thread when the port closes is dropped, and
  // closing does not wait for the main thread to take it.
  comm.PurgeIn();
  reported = 0;
  pty.Write("de");
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // queued, not yet run
  comm.Close();
  Pump_Events(std::chrono::milliseconds(2000));
  EXPECT_EQ(reported, 0);
}

TEST(Serial_Port, Transfer_Status_Follows_The_Line) {
  Pty_Pair pty;
  TComm comm;
  EXPECT_FALSE(comm.XoffHold());
  comm.SetDeviceName(pty.Path());
  comm.SetWriteTimeout(100);
  comm.Open();
  EXPECT_FALSE(comm.XoffHold());
  comm.SetXONState(false);  // as if the device had sent XOFF
  EXPECT_TRUE(comm.XoffHold());
  EXPECT_EQ(comm.Write("held", 4), -1);
  comm.SetXONState(true);
  EXPECT_FALSE(comm.XoffHold());
  EXPECT_EQ(comm.Write("go", 2), 2);
  // Without CTS flow control nothing holds output for CTS.
  EXPECT_FALSE(comm.CtsHold());

  // Input flow control: once the input queue reaches the level where the line
  // discipline throttles, XOFF has gone out.
  comm.SetFlowControl(TFlowControl::fcSoftware);
  EXPECT_FALSE(comm.XOffSent());
  pty.Write(QByteArray(4000, 'a'));
  EXPECT_TRUE(Wait_For([&] { return comm.XOffSent(); })) << comm.InQueCount();
  comm.Close();
  EXPECT_FALSE(comm.XoffHold());
  EXPECT_FALSE(comm.XOffSent());
}

namespace {

constexpr char kFF = static_cast<char>(0xFF);
QByteArray Bytes(std::initializer_list<char> bytes) { return QByteArray(bytes.begin(), qsizetype(bytes.size())); }

}  // namespace

// The input queue's filter: with error-character replacement a byte marked as
// received with an error (FF 00 x) becomes the error character and a doubled FF one
// FF, also when a mark is cut between reads; null stripping drops received NULs only.
TEST(Serial_Port, Byte_Filter_Replaces_Marked_Bytes_And_Strips_Nulls) {
  const struct {
    const char* name;
    bool replace;
    bool strip;
    QByteArrayList chunks;
    QByteArray out;
  } rows[] = {
      {"mark", true, false, {Bytes({'a', kFF, 0, 'b', 'c'})}, "a?c"},
      {"mark cut", true, false, {Bytes({'a', kFF}), Bytes({0}), "bc"}, "a?c"},
      {"doubled FF", true, false, {Bytes({kFF, kFF, 'd'})}, Bytes({kFF, 'd'})},
      {"doubled FF cut", true, false, {Bytes({kFF}), Bytes({kFF})}, Bytes({kFF})},
      {"no replacement", false, false, {Bytes({kFF, 0, 'b'})}, Bytes({kFF, 0, 'b'})},
      {"strip", false, true, {Bytes({0, 'a', 0, 0, 'b', 0})}, "ab"},
      {"strip and mark", true, true, {Bytes({0, kFF, 0, 0, 'e'})}, "?e"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Comm_Byte_Filter filter;
    filter.Set(row.replace, '?', row.strip);
    QByteArray out;
    for (const QByteArray& chunk : row.chunks) filter.Pass(chunk.constData(), static_cast<int>(chunk.size()), out);
    EXPECT_EQ(out, row.out);
    EXPECT_EQ(filter.Pending(), 0);
  }
  // A mark not yet complete waits, and a NUL error character stands.
  Comm_Byte_Filter filter;
  filter.Set(true, '\0', true);
  QByteArray out;
  filter.Pass(Bytes({kFF}).constData(), 1, out);
  EXPECT_EQ(filter.Pending(), 1);
  filter.Pass(Bytes({0, 'z'}).constData(), 2, out);
  EXPECT_EQ(out, QByteArray(1, '\0'));
}

// Null stripping and error-character replacement on a real line: the NULs never
// reach the reader, and with the line discipline marking bytes (it doubles a real
// FF) an FF still comes through as one FF.
TEST(Serial_Port, Input_Options_Pass_Through_The_Queue) {
  Pty_Pair pty;
  TComm comm;
  comm.SetDeviceName(pty.Path());
  comm.SetFlowControl(TFlowControl::fcNone);
  comm.SetOptions({TCommOption::coNullStrip});
  comm.Open();
  EXPECT_TRUE(comm.DCB().Null);
  const auto read_all = [&](int want) {
    QByteArray got;
    char buf[64];
    Wait_For([&] {
      got.append(buf, comm.Read(buf, sizeof buf));
      return got.size() >= want;
    });
    return got;
  };
  pty.Write(Bytes({0, 'a', 0, 'b', 0, 0, 'c'}));
  EXPECT_EQ(read_all(3), QByteArray("abc"));

  comm.EventChars().SetErrorChar('?');
  comm.SetOptions({TCommOption::coErrorChar});
  EXPECT_TRUE(comm.DCB().ErrorCharReplace);
  EXPECT_FALSE(comm.DCB().Null);
  pty.Write(Bytes({'x', kFF, 0, 'y'}));
  EXPECT_EQ(read_all(4), Bytes({'x', kFF, 0, 'y'}));
}

// After the input queue sent XOFF a write waits for its XON (and gives -1 when the
// time-out comes first), unless transmission is to go on after XOFF.
TEST(Serial_Port, Write_After_The_Queue_Sent_Xoff) {
  for (const bool ignore_xoff : {false, true}) {
    SCOPED_TRACE(ignore_xoff ? "coIgnoreXOff" : "held");
    Pty_Pair pty;
    TComm comm;
    comm.SetDeviceName(pty.Path());
    comm.SetWriteTimeout(100);
    comm.SetFlowControl(TFlowControl::fcSoftware);
    if (ignore_xoff) comm.SetOptions({TCommOption::coIgnoreXOff});
    comm.Open();
    EXPECT_EQ(comm.DCB().TXContinueOnXoff, ignore_xoff);
    pty.Write(QByteArray(4000, 'a'));
    ASSERT_TRUE(Wait_For([&] { return comm.XOffSent(); })) << comm.InQueCount();
    EXPECT_EQ(pty.Read(1), QByteArray(1, '\x13'));  // the queue's XOFF
    EXPECT_EQ(comm.Write("go", 2), ignore_xoff ? 2 : -1);
    EXPECT_EQ(pty.Read(2), ignore_xoff ? QByteArray("go") : QByteArray());
    // Emptied, the queue sends XON, and the write goes.
    comm.PurgeIn();
    EXPECT_FALSE(comm.XOffSent());
    EXPECT_EQ(comm.Write("on", 2), 2);
    EXPECT_TRUE(pty.Read(3).endsWith("on"));
  }
}
