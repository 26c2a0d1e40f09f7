// A scan thread held up by a busy machine, against the gateway simulator on loopback. The
// simulator answers every frame at once, but the scan thread reads the clock only long
// after every time-out has run out: an answer that came in time is the meter's all the
// same, and a meter that answered is read, not reported as missing.
#include <gtest/gtest.h>

#include <QFile>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "scan/engine/mbus_scan_decode.h"
#include "scan/engine/udp_server.h"
#include "scan/settled_link.h"
#include "scan/simulator_process.h"
#include "support/hung_limit.h"
#include "support/temp_dir.h"

namespace {

// The real UDP link to the simulator, holding each datagram back from the engine until
// Hand_Over gives it to the engine on the caller's thread: the moment it comes in is
// the test's to choose.
class Held_Link : public Gateway_Link {
 public:
  void Activate(const QString& peer, uint16_t port) override { real_.Activate(peer, port); }
  void Deactivate() override { real_.Deactivate(); }
  bool Active() const override { return real_.Active(); }
  void Send(const QByteArray& bytes, uint16_t port) override {
    {
      std::lock_guard lock(lock_);
      ++sent_;
      just_sent_ = true;
    }
    real_.Send(bytes, port);
  }
  void Set_Receiver(Receiver receiver) override {
    engine_ = std::move(receiver);
    real_.Set_Receiver([this](const uint8_t* data, size_t length) {
      std::lock_guard lock(lock_);
      held_.emplace_back(data, data + length);
      ++received_;
      arrived_.notify_all();
    });
  }

  // True once after each send.
  bool Take_Just_Sent() {
    std::lock_guard lock(lock_);
    return std::exchange(just_sent_, false);
  }

  // Hands the answers to every frame sent so far to the engine (the simulator answers
  // each with one datagram).
  void Hand_Over() {
    std::vector<std::vector<uint8_t>> ready;
    {
      std::unique_lock lock(lock_);
      arrived_.wait_for(lock, test_limits::kHung, [&] { return received_ >= sent_; });
      ready.swap(held_);
    }
    for (const auto& datagram : ready) engine_(datagram.data(), datagram.size());
  }

 private:
  Udp_Server real_;
  Receiver engine_;
  std::mutex lock_;
  std::condition_variable arrived_;
  std::vector<std::vector<uint8_t>> held_;
  int sent_ = 0;
  int received_ = 0;
  bool just_sent_ = false;
};

// The clock of a scan thread that is held up before every reading but the one at a send,
// and for far longer than any time-out. The answer comes in while it is held up, a moment
// after the send and long before its time-out ends; whether the thread looked for it just
// before being held up is the engine's business.
class Held_Up_Clock : public Tick_Source {
 public:
  explicit Held_Up_Clock(Held_Link& link) : link_(link) {}
  uint32_t Ticks() override {
    if (link_.Take_Just_Sent()) return now_;  // the time-out starts
    link_.Hand_Over();
    now_ += 20000;
    return now_;
  }

 private:
  Held_Link& link_;
  uint32_t now_ = 1000;
};

struct Held_Up_Outcome {
  Scan_End end = Scan_End::None;
  std::vector<int> read_primary;
  QStringList read_numbers;
};

Held_Up_Outcome Held_Up_Scan(TScanType type) {
  QFile corpus(QStringLiteral(KELVRA_TESTDATA_DIR "/mbus-frames/valid/ACW_Itron-BM-plus-m.hex"));
  EXPECT_TRUE(corpus.open(QIODevice::ReadOnly));
  const QByteArray hex = corpus.readAll().simplified();
  Temp_Dir dir;
  Simulator_Process sim(
      QStringLiteral(GATEWAY_SIM),
      {"--meters", dir.Write("meters.txt", "3 12345678 " + hex + "\n100 23456789 " + hex + "\n200 34567890 " + hex)});
  TList_Slave_MBus wired;
  TList_Slave_wMBus wireless;
  Scan_Platform platform;
  auto link = std::make_unique<Held_Link>();
  platform.clock = std::make_shared<Held_Up_Clock>(*link);
  platform.udp = std::move(link);
  platform.sleeper = std::make_shared<No_Sleeper>();
  platform.start_thread = false;
  platform.gateway_command_port = sim.Port();
  TMBusScanDecode engine(wired, wireless, std::move(platform));
  engine.Event_Run().Set();
  EXPECT_TRUE(engine.Start_Scan(type, shEthernet, "127.0.0.1", 2400, 1, false, false, 3, false, 0, false, nullptr));
  // Far above the longest scan here; a scan still running after it counts as hung.
  for (int steps = 0; engine.InScan() && steps < 1000000; ++steps) engine.Run_Step();
  EXPECT_FALSE(engine.InScan()) << "the scan did not end";
  Held_Up_Outcome outcome;
  outcome.end = engine.End_Reason();
  std::lock_guard guard(engine.List_Lock());
  for (const auto& meter : wired) {
    outcome.read_primary.push_back(meter->Primary_Addresss);
    outcome.read_numbers << QString("%1").arg(meter->Secondary_Addresss, 8, QLatin1Char('0'));
  }
  return outcome;
}

TEST(Scan_Held_Up, Every_Meter_That_Answered_In_Time_Is_Read_However_Late_The_Scan_Thread_Looks) {
  struct Row {
    const char* name;
    TScanType type;
  };
  for (const Row row : {Row{"primary", saPrimaryAddress}, Row{"secondary", saSecondaryAddress}}) {
    SCOPED_TRACE(row.name);
    const Held_Up_Outcome outcome = Held_Up_Scan(row.type);
    EXPECT_EQ(outcome.end, Scan_End::Finished);
    EXPECT_EQ(outcome.read_primary, (std::vector<int>{3, 100, 200}));
    EXPECT_EQ(outcome.read_numbers, (QStringList{"12345678", "23456789", "34567890"}));
  }
}

}  // namespace
