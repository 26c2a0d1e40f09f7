// A full primary scan (addresses 0 to 250, three meters) against the gateway
// simulator on 127.0.0.1, timed on the clock, as the user waits for it, and
// held to a plain client's scan of the same frames (plain_scan_client.h), in
// pairs of rounds, each side beside a simulator of its own. The protocol's
// pauses (the 500 ms before each frame) are slept for real but 1/kScale as
// long; the engine's loop pacing (how soon the scan thread looks again)
// waits only until the answer of the last frame is in, as the plain client
// does. Each side's part of a scan is its time on the clock less:
//   the protocol's pauses as slept;
//   the simulator's waits: the scanning thread waiting for an answer it sent
//   for, until it runs again (scan_account.h);
//   the scanning thread's waits for a processor outside the pauses
//   (schedstat), which a parallel build beside it adds and the scan does not.
// What is left is the work (frames, decoding, socket, the hand-over of each
// answer between the threads) and any wait it adds: a receive that runs into
// its time-out counts in full. The middle of the kRounds pairs' ratios, the
// engine's part over the plain client's, must stay at or below kGoal, else
// the program exits with 1; so does a scan that finds fewer than its three
// meters, or an engine that sends other frames than the plain client.
// Today, quiet or beside a build on the other processors, the middle reads
// 1.74-2.09 over 61 pairs and 1.79-1.96 over 121; a 30 % dearer engine
// reads 2.53-2.75 over 61 and 2.65-2.68 over 121. kGoal sits between them.
// The single pairs spread widely (0.25 to 9 and more: a pair read while the
// processor ran slowed or a build started), and a third of a run's pairs
// alone reads anywhere from 1.7 to 2.3, so the middle is taken over kRounds
// pairs; pauses 1/200 of their length keep a pair's two scans within about
// a second of each other. A run takes three minutes.
// KELVRA_BENCH_DEARER=0.3 makes the engine's part of the clock 30 % dearer:
// at each of its pauses the scan thread spins that fraction of the engine's
// part since the last, after the wait for an answer, if one is awaited.
// "--overlook <n>" hands the engine nothing of the first n NO_SLAVE answers
// of each scan, as an engine that overlooked them would see it: each of
// those receives runs into its time-out.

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
#include <vector>

#include "scan/engine/gateway_commands.h"
#include "scan/engine/mbus_scan_decode.h"
#include "scan/engine/udp_server.h"
#include "scan_engine/plain_scan_client.h"
#include "scan_engine/primary_scan_frames.h"
#include "scan_engine/scan_account.h"
#include "support/processor_time.h"
#include "support/ratio_check.h"

namespace {

constexpr int kScale = 200;
constexpr int kRounds = 121;
// The engine's part of a scan over the plain client's: at most this much.
constexpr double kGoal = 2.3;

// The engine's UDP link, noting when a frame is out and when its answer
// came in.
class Timed_Link : public Gateway_Link {
 public:
  explicit Timed_Link(scan_bench::Scan_Account& account) : account_(account) {}
  void Activate(const QString& peer, uint16_t local_port) override { link_.Activate(peer, local_port); }
  void Deactivate() override { link_.Deactivate(); }
  bool Active() const override { return link_.Active(); }
  void Send(const QByteArray& bytes, uint16_t remote_port) override {
    {
      std::lock_guard lock(account_.lock);
      account_.awaiting = true;
      account_.sent.push_back(bytes);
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

  scan_bench::Scan_Account& account_;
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
  Accounting_Sleeper(scan_bench::Scan_Account& account, const std::atomic<TMBusScanDecode*>& engine)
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
      // Only a simulator gone quiet would leave an answer out this long; the
      // wait stands in for the engine's own pacing.
      scan_bench::Wait_For_Answer(account_, 5.0);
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
      queued_mark_ = bench_support::Run_Queue_Seconds();
    } else if (!pacing) {
      const double start = bench_support::Clock_Seconds_Now();
      Interruptible_Sleeper::Sleep(ms > 0 ? std::max(1, ms / kScale) : 0);
      // The wait for a processor after the pause is the pause's, not the engine's.
      const double queued = bench_support::Run_Queue_Seconds();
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
    const double queued = bench_support::Run_Queue_Seconds();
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
        const double queued_after = bench_support::Run_Queue_Seconds();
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

  scan_bench::Scan_Account& account_;
  const std::atomic<TMBusScanDecode*>& engine_;
  double queued_mark_ = -1;  // none yet on the scan thread
};

constexpr size_t kMeters = 3;

struct Scan_Result {
  size_t meters = 0;         // found; a sound scan finds all kMeters
  bool same_frames = false;  // sent exactly the baseline's frames
  double engine_s = 0;       // the engine's part on the clock
  double protocol_s = 0;
  double clock_s = 0, paused_s = 0, simulator_s = 0, queued_s = 0;
};

Scan_Result Scan(uint16_t port, int overlook, const std::vector<scan_bench::Scan_Frame>& frames) {
  scan_bench::Scan_Account account;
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
  engine.Start_Scan(saPrimaryAddress, shEthernet, "127.0.0.1", scan_bench::kBaudrate, scan_bench::kParity_Index, false,
                    false, 3, false, 0, false, nullptr);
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
  result.same_frames = account.sent.size() == frames.size();
  for (size_t i = 0; result.same_frames && i < frames.size(); ++i)
    result.same_frames = account.sent[i] == frames[i].bytes;
  return result;
}

// Runs `scan` (taking the port) beside a simulator of its own, started and
// ended outside its timing.
template <typename F>
auto With_Simulator(const QString& meters_file, F&& scan) {
  QProcess sim;
  sim.start(QStringLiteral(GATEWAY_SIM), {"--port", "0", "--meters", meters_file});
  sim.waitForStarted();
  while (!sim.canReadLine() && sim.waitForReadyRead(5000)) {
  }
  const auto port = static_cast<uint16_t>(sim.readLine().trimmed().mid(5).toUInt());
  const auto result = scan(port);
  sim.kill();
  sim.waitForFinished();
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
  const std::vector<scan_bench::Scan_Frame> frames = scan_bench::Primary_Scan_Frames();

  // A simulator of its own for each scan, the baseline's as the engine's:
  // where the system puts it, beside the scanning threads or away from them,
  // changes what a send costs, and the middle of the pairs takes that out as
  // it takes out the load.
  bool sound = true;
  int engine_round = 0, plain_round = 0;
  const auto engine_scan = [&] {
    const Scan_Result r =
        With_Simulator(meters.fileName(), [&](uint16_t port) { return Scan(port, overlook, frames); });
    std::printf(
        "engine scan %d: %.3f s on the clock: %.3f s paused, %.2f ms the simulator's, %.2f ms waiting for a "
        "processor, %.2f ms the engine's; protocol %.1f s; %zu of %zu meters\n",
        engine_round++, r.clock_s, r.paused_s, r.simulator_s * 1e3, r.queued_s * 1e3, r.engine_s * 1e3, r.protocol_s,
        r.meters, kMeters);
    if (r.meters != kMeters) sound = false;
    if (!r.same_frames) {
      std::printf("the engine sent other frames than its baseline\n");
      sound = false;
    }
    return r.engine_s;
  };
  const auto plain_scan = [&] {
    const scan_bench::Plain_Scan_Result r =
        With_Simulator(meters.fileName(), [&](uint16_t port) { return scan_bench::Plain_Scan(frames, port, kScale); });
    std::printf(
        "plain scan %d: %.3f s on the clock: %.3f s paused, %.2f ms the simulator's, %.2f ms waiting for a "
        "processor, %.2f ms the client's; %zu telegrams\n",
        plain_round++, r.clock_s, r.paused_s, r.simulator_s * 1e3, r.queued_s * 1e3, r.Own_Seconds() * 1e3,
        r.telegrams);
    if (r.telegrams != kMeters) {
      std::printf("the plain scan missed a telegram\n");
      sound = false;
    }
    return r.Own_Seconds();
  };
  // Round 0 of each warms code, heap and the simulator alike.
  const bench_support::Round_Times rounds = bench_support::Alternating_Rounds(engine_scan, plain_scan, kRounds);
  const char* measure = "scan engine: its part of a primary scan on the clock over a plain UDP client's (ms)";
  if (!sound) {
    std::printf("goal | %s | a scan missed a meter or sent other frames | - | - | %g | FAIL | -\n", measure, kGoal);
    return 1;
  }
  return bench_support::Report_Goal(measure, rounds, kGoal, 1e3) ? 0 : 1;
}
