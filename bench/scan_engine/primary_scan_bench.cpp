// A full primary scan (addresses 0 to 250, three meters) against the gateway
// simulator on 127.0.0.1, timed on the clock, as the user waits for it. The
// protocol's pauses (the 500 ms before each frame) are slept for real but
// 1/kScale as long; the loop's pacing (how soon the scan thread looks again)
// waits only until the answer of the last frame is in. The engine's part of a
// scan is its time on the clock less:
//   the protocol's pauses as slept;
//   the simulator's waits: the scan thread waiting for an answer it sent for,
//   until it runs again (the bench's wait stands in for the engine's pacing);
//   the scan thread's waits for a processor outside the pauses (schedstat),
//   which a parallel build beside it adds and the engine does not.
// What is left is the engine's work (frames, decoding, socket, the hand-over
// of each answer between its threads) and any wait it adds: a receive that
// runs into its time-out counts in full. Each round is one scan, its engine's
// part over its protocol's time at full length (the pauses requested), in
// microseconds per second; the middle of kRounds rounds must stay at or below
// kGoal, else the program exits with 1; so does a scan that finds fewer than
// its three meters. Each scan has a simulator of its own.
// Today's middle reads about 170-235 on an otherwise idle machine and about
// 110-210 beside eight busy loops and others' builds (a woken thread finds
// its processor awake), so kGoal sits above the idle figure: a 30 % dearer
// engine reads about 265-270 idle and fails it, but beside a load it reads
// 160-225 and passes. A run takes about a minute.
// KELVRA_BENCH_DEARER=0.3 makes the engine's part of the clock 30 % dearer:
// at each of its pauses the scan thread spins that fraction of the engine's
// part since the last, after the wait for an answer, if one is awaited.
// "--overlook <n>" hands the engine nothing of the first n NO_SLAVE answers
// of each scan, as an engine that overlooked them would see it: each of
// those receives runs into its time-out.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "scan/engine/gateway_commands.h"
#include "scan/engine/mbus_scan_decode.h"
#include "scan/engine/udp_server.h"
#include "support/processor_time.h"
#include "support/ratio_check.h"

namespace {

constexpr int kScale = 50;
constexpr int kRounds = 21;
// The engine's part of a sound scan, in microseconds per second of the
// protocol's time: at most this much.
constexpr double kGoal = 250;

// How long the calling thread has waited, runnable, for a processor: the
// second figure of its schedstat. Kept open per thread.
double Queued_Seconds() {
  struct Stat_File {
    const int fd = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    ~Stat_File() {
      if (fd >= 0) close(fd);
    }
  };
  thread_local const Stat_File file;
  const int fd = file.fd;
  char text[128];
  const ssize_t n = fd < 0 ? -1 : pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  text[n] = 0;
  unsigned long long running = 0, waiting = 0;
  if (std::sscanf(text, "%llu %llu", &running, &waiting) != 2) return 0;
  return double(waiting) / 1e9;
}

// What the simulator and the pauses took of one scan, on the clock.
struct Scan_Account {
  std::mutex lock;
  std::condition_variable answered;
  bool awaiting = false;    // a frame went out and nothing came back yet
  double arrived_at = 0;    // the last datagram from the simulator
  double handed_at = 0;     // the engine's receiver done with it
  double simulator_s = 0;   // the scan thread waiting for an answer
  double paused_s = 0;      // the scan thread inside the protocol's pauses
  double queued_s = 0;      // the scan thread waiting for a processor, out of the pauses
  int64_t protocol_ms = 0;  // the pauses requested, at full length
  bool began = false;       // the scan thread has seen the scan running
  double ended_at = 0;      // its first pause after the scan ended
  int overlook = 0;         // NO_SLAVE answers still to keep from the engine
  // Where the engine's stretch of work now going on began: the clock, and
  // what of the clock was taken out of the engine's part by then.
  double mark_clock = 0, mark_taken = 0;
};

// The engine's UDP link, noting when a frame is out and when its answer
// came in.
class Timed_Link : public Gateway_Link {
 public:
  explicit Timed_Link(Scan_Account& account) : account_(account) {}
  void Activate(const QString& peer, uint16_t local_port) override { link_.Activate(peer, local_port); }
  void Deactivate() override { link_.Deactivate(); }
  bool Active() const override { return link_.Active(); }
  void Send(const QByteArray& bytes, uint16_t remote_port) override {
    {
      std::lock_guard lock(account_.lock);
      account_.awaiting = true;
    }
    link_.Send(bytes, remote_port);
  }
  void Set_Receiver(Receiver receiver) override {
    engine_receiver_ = std::move(receiver);
    link_.Set_Receiver([this](const uint8_t* data, size_t length) { Take(data, length); });
  }

 private:
  void Take(const uint8_t* data, size_t length) {
    const double now = bench_support::Clock_Seconds_Now();
    bool overlooked = false;
    {
      std::lock_guard lock(account_.lock);
      account_.arrived_at = now;
      const std::string_view text(reinterpret_cast<const char*>(data), length);
      if (text == gateway::kNo_Slave && account_.overlook > 0) {
        --account_.overlook;
        overlooked = true;
      }
    }
    if (!overlooked) engine_receiver_(data, length);
    {
      std::lock_guard lock(account_.lock);
      account_.awaiting = false;
      account_.handed_at = bench_support::Clock_Seconds_Now();
    }
    account_.answered.notify_all();
  }

  Scan_Account& account_;
  Udp_Server link_;
  Receiver engine_receiver_;
};

// The scan thread's pauses. The protocol's are slept 1/kScale of their
// length and accounted; the loop's pacing waits for the answer of the last
// frame, if one is awaited, and no longer. Between two calls the scan thread
// does the engine's work: KELVRA_BENCH_DEARER makes the engine's part of the
// clock since the last call that much dearer, the answer's hand-over
// included (a busy spin: as much processor time again).
class Accounting_Sleeper : public Interruptible_Sleeper {
 public:
  Accounting_Sleeper(Scan_Account& account, const std::atomic<TMBusScanDecode*>& engine)
      : account_(account), engine_(engine) {}

  void Sleep(int ms) override {
    TMBusScanDecode* engine = engine_.load();
    const bool scanning = engine != nullptr && engine->InScan();
    bool ending = false;
    {
      std::lock_guard lock(account_.lock);
      ending = !scanning && account_.began && account_.ended_at == 0;
    }
    const bool pacing = ms == TMBusScanDecode::kLoop_Step_Ms || ms == TMBusScanDecode::kLoop_Idle_Ms;
    if (scanning && pacing) {
      // The wait for the answer first: a dearer stretch must not hide it.
      std::unique_lock lock(account_.lock);
      if (account_.awaiting) {
        const double start = bench_support::Clock_Seconds_Now();
        const double queued_before = Queued_Seconds();
        // Only a simulator gone quiet would leave an answer out this long.
        account_.answered.wait_for(lock, std::chrono::seconds(5), [&] { return !account_.awaiting; });
        const double queued_in_wait = Queued_Seconds() - queued_before;
        // Until the answer came, and from its hand-over (the engine's
        // receiver done with it) until the scan thread runs again: this wait
        // stands in for the engine's own pacing, and how soon a sleeping
        // processor wakes for it is the machine's (an idle one takes
        // longest), not the engine's.
        const double now = bench_support::Clock_Seconds_Now();
        const double waited = !account_.awaiting ? std::max(0.0, account_.arrived_at - start) +
                                                       std::max(0.0, now - account_.handed_at)
                                                 : now - start;
        // A woken thread's wait for a processor is in that span, and the
        // schedstat figure that Account_Stretch takes out has it as well:
        // taken out twice, a loaded machine's scan read below nothing.
        account_.simulator_s += std::max(0.0, waited - queued_in_wait);
      }
    }
    if (scanning || ending) Account_Stretch();
    {
      std::lock_guard lock(account_.lock);
      if (scanning)
        account_.began = true;
      else if (ending)
        account_.ended_at = bench_support::Clock_Seconds_Now();
    }
    if (!scanning) {
      Interruptible_Sleeper::Sleep(ms > 0 ? std::max(1, ms / kScale) : 0);
      queued_mark_ = Queued_Seconds();
    } else if (!pacing) {
      const double start = bench_support::Clock_Seconds_Now();
      Interruptible_Sleeper::Sleep(ms > 0 ? std::max(1, ms / kScale) : 0);
      // The wait for a processor after the pause is the pause's, not the engine's.
      const double queued = Queued_Seconds();
      std::lock_guard lock(account_.lock);
      account_.paused_s += bench_support::Clock_Seconds_Now() - start;
      account_.protocol_ms += ms;
      queued_mark_ = queued;
    }
  }

 private:
  // Takes the scan thread's waits for a processor since the last call out of
  // the engine's part, and makes the engine's part since then dearer.
  void Account_Stretch() {
    const double queued = Queued_Seconds();
    double engine_s = 0;
    {
      std::lock_guard lock(account_.lock);
      if (queued_mark_ >= 0) account_.queued_s += queued - queued_mark_;
      queued_mark_ = queued;
      const double now = bench_support::Clock_Seconds_Now();
      const double taken = account_.paused_s + account_.simulator_s + account_.queued_s;
      engine_s = (now - account_.mark_clock) - (taken - account_.mark_taken);
    }
    const double fraction = bench_support::Dearer_Fraction();
    if (fraction > 0 && engine_s > 0) {
      // Busy until the clock, less what the spin itself waited for a
      // processor, has gone on by that fraction: as much processor time.
      const double clock_start = bench_support::Clock_Seconds_Now();
      double queued_now = queued;
      volatile unsigned spin = 0;
      for (;;) {
        while (bench_support::Clock_Seconds_Now() < clock_start + fraction * engine_s + (queued_now - queued))
          for (int i = 0; i < 100; ++i) spin = spin + 1;
        const double queued_after = Queued_Seconds();
        if (queued_after == queued_now) break;
        queued_now = queued_after;
      }
      std::lock_guard lock(account_.lock);
      account_.queued_s += queued_now - queued_mark_;
      queued_mark_ = queued_now;
    }
    std::lock_guard lock(account_.lock);
    account_.mark_clock = bench_support::Clock_Seconds_Now();
    account_.mark_taken = account_.paused_s + account_.simulator_s + account_.queued_s;
  }

  Scan_Account& account_;
  const std::atomic<TMBusScanDecode*>& engine_;
  double queued_mark_ = -1;  // none yet on the scan thread
};

constexpr size_t kMeters = 3;

struct Scan_Result {
  size_t meters = 0;     // found; a sound scan finds all kMeters
  double engine_s = 0;   // the engine's part on the clock
  double protocol_s = 0;
  double clock_s = 0, paused_s = 0, simulator_s = 0, queued_s = 0;
};

Scan_Result Scan(uint16_t port, int overlook) {
  Scan_Account account;
  account.overlook = overlook;
  std::atomic<TMBusScanDecode*> engine_seen{nullptr};
  TList_Slave_MBus wired;
  TList_Slave_wMBus wireless;
  Scan_Platform platform;
  platform.sleeper = std::make_shared<Accounting_Sleeper>(account, engine_seen);
  platform.udp = std::make_unique<Timed_Link>(account);
  platform.gateway_command_port = port;
  TMBusScanDecode engine(wired, wireless, std::move(platform));
  engine_seen.store(&engine);
  engine.Event_Run().Set();
  const double start = bench_support::Clock_Seconds_Now();
  {
    std::lock_guard lock(account.lock);
    account.mark_clock = start;
  }
  engine.Start_Scan(saPrimaryAddress, shEthernet, "127.0.0.1", 2400, 1, false, false, 3, false, 0, false, nullptr);
  while (engine.InScan()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  // The scan thread's next pause marks the end, whenever this thread saw it.
  for (;;) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::lock_guard lock(account.lock);
    if (account.ended_at != 0) break;
  }
  Scan_Result result;
  std::lock_guard lock(account.lock);
  result.clock_s = account.ended_at - start;
  result.paused_s = account.paused_s;
  result.simulator_s = account.simulator_s;
  result.queued_s = account.queued_s;
  result.protocol_s = double(account.protocol_ms) / 1000.0;
  result.meters = wired.size();
  result.engine_s = result.clock_s - result.paused_s - result.simulator_s - result.queued_s;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  int overlook = 0;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--overlook") == 0) overlook = std::atoi(argv[i + 1]);

  QTemporaryDir dir;
  QFile corpus(QStringLiteral(KELVRA_TESTDATA_DIR "/mbus-frames/valid/ACW_Itron-BM-plus-m.hex"));
  corpus.open(QIODevice::ReadOnly);
  const QByteArray hex = corpus.readAll().simplified();
  QFile meters(dir.filePath("meters.txt"));
  meters.open(QIODevice::WriteOnly);
  meters.write("3 12345678 " + hex + "\n100 23456789 " + hex + "\n200 34567890 " + hex + "\n");
  meters.close();

  // A simulator of its own for each scan: where the system puts it, beside
  // the engine's threads or away from them, changes what a send costs, and
  // the middle of the rounds takes that out as it takes out the load.
  const auto scan = [&] {
    QProcess sim;
    sim.start(QStringLiteral(GATEWAY_SIM), {"--port", "0", "--meters", meters.fileName()});
    sim.waitForStarted();
    while (!sim.canReadLine() && sim.waitForReadyRead(5000)) {
    }
    const auto port = static_cast<uint16_t>(sim.readLine().trimmed().mid(5).toUInt());
    const Scan_Result result = Scan(port, overlook);
    sim.kill();
    sim.waitForFinished();
    return result;
  };

  // One scan before the rounds warms code, heap and the simulator alike.
  scan();
  bench_support::Round_Times shares;
  bool sound = true;
  for (int i = 0; i < kRounds; ++i) {
    const Scan_Result r = scan();
    std::printf(
        "scan %d: %.3f s on the clock: %.3f s paused, %.2f ms the simulator's, %.2f ms waiting for a processor, "
        "%.2f ms the engine's; protocol %.1f s; %zu of %zu meters\n",
        i + 1, r.clock_s, r.paused_s, r.simulator_s * 1e3, r.queued_s * 1e3, r.engine_s * 1e3, r.protocol_s, r.meters,
        kMeters);
    if (r.meters != kMeters) sound = false;
    shares.a.push_back(r.engine_s * 1e6);
    shares.b.push_back(r.protocol_s);
  }
  if (!sound) {
    std::printf(
        "goal | scan engine: its part of a primary scan on the clock (us per second of the protocol's time) | a "
        "scan missed a meter | - | - | %g | FAIL | -\n",
        kGoal);
    return 1;
  }
  // The figure is the engine's part of the fastest round in microseconds, the
  // baseline the protocol's time in seconds: the ratio is the engine's
  // microseconds per second of the protocol.
  return bench_support::Report_Goal(
             "scan engine: its part of a primary scan on the clock (us per second of the protocol's time)", shares,
             kGoal)
             ? 0
             : 1;
}
