// Line noise from the gateway's own address and port at 3,000 datagrams a second while the
// scan's receive thread cannot run for a while (a busy machine): the system queues what
// comes meanwhile, and the slow meter's telegram behind the noise must still be read.
#include <gtest/gtest.h>

#include <QFile>
#include <atomic>
#include <chrono>
#include <thread>

#include "sample_scan.h"
#include "scan/engine/udp_server.h"
#include "scan/simulator_process.h"

namespace {

using namespace std::chrono_literals;

// The real UDP link whose receive thread stalls once, for `stall`, at the first datagram
// after the REQ_UD2 to the slow meter 42.
class Stalling_Link : public Gateway_Link {
 public:
  explicit Stalling_Link(std::chrono::milliseconds stall) : stall_(stall) {}
  void Activate(const QString& peer, uint16_t port) override { real_.Activate(peer, port); }
  void Deactivate() override { real_.Deactivate(); }
  bool Active() const override { return real_.Active(); }
  void Send(const QByteArray& bytes, uint16_t port) override {
    if (bytes.size() == 5 && (uint8_t(bytes[1]) & 0xDF) == 0x5B && uint8_t(bytes[2]) == 42) armed_ = true;
    real_.Send(bytes, port);
  }
  void Set_Receiver(Receiver receiver) override {
    real_.Set_Receiver([this, receiver](const uint8_t* data, size_t length) {
      if (armed_.exchange(false)) std::this_thread::sleep_for(stall_);
      receiver(data, length);
    });
  }

 private:
  Udp_Server real_;
  const std::chrono::milliseconds stall_;
  std::atomic<bool> armed_{false};
};

// The most a socket's queue may take here, in bytes.
long Queue_Limit() {
  QFile file("/proc/sys/net/core/rmem_max");
  return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLong() : 0;
}

// 600 ms of noise (1,800 datagrams) came in while the receive thread stalled; the system's
// default queue holds about 200, and the telegram of meter 42 that came last was lost.
TEST(Scan_Noise_Rates, Noise_Queued_While_The_Receive_Thread_Stalls_Hides_No_Meter) {
  if (Queue_Limit() < Udp_Server::kSocket_Queue_Bytes / 2)
    GTEST_SKIP() << "this system lets a socket queue at most " << Queue_Limit() << " bytes";
  const Outcome quiet = Sample_Scan(saPrimaryAddress, {});
  ASSERT_EQ(quiet.meters.size(), 3u) << quiet.error.toStdString();
  for (const auto stall : {100ms, 600ms}) {
    SCOPED_TRACE(stall.count());
    Simulator_Process sim(
        QStringLiteral(GATEWAY_SIM),
        {"--meters", QStringLiteral(KELVRA_TESTDATA_DIR "/../../tools/gateway-sim/sample-meters.txt"), "--noise-rate",
         "3000"});
    Scan_Platform platform;
    platform.udp = std::make_unique<Stalling_Link>(stall);
    platform.sleeper = std::make_shared<Fast_Sleeper>();
    platform.gateway_command_port = sim.Port();
    const Outcome noisy = Run_Scan(std::move(platform), saPrimaryAddress);
    EXPECT_EQ(noisy.result, 1) << noisy.error.toStdString();
    EXPECT_EQ(noisy.meters, quiet.meters);
    EXPECT_EQ(noisy.reports, quiet.reports);
  }
}

}  // namespace
