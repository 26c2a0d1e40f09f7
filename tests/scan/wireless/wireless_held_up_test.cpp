// A wireless scan whose thread is held up by a busy machine, against the gateway simulator
// on loopback. Every answer of the gateway and of its radio module comes at once, but the
// scan thread reads the clock only long after every time-out has run out: a command answered
// in time is taken as answered, so the set-up reaches reception, a key registration returns
// to it and the end of the scan finds the gateway there.
#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "scan/engine/mbus_scan_decode.h"
#include "scan/held_link.h"
#include "scan/settled_link.h"
#include "scan/simulator_process.h"
#include "scan/wireless/radio_module_commands.h"
#include "scan/wireless/wireless_sim_support.h"
#include "scan/wireless/wmbus_test_frames.h"
#include "support/hung_limit.h"
#include "support/temp_dir.h"

namespace {

// Runs steps on the test's thread until `done` holds, or the scan has ended, or it counts as hung.
template <typename Predicate>
bool Run_Until(TMBusScanDecode& engine, Predicate done) {
  const auto hung = std::chrono::steady_clock::now() + test_limits::kHung;
  while (!done()) {
    if (!engine.InScan() || std::chrono::steady_clock::now() > hung) return done();
    engine.Run_Step();
    std::this_thread::yield();  // reception waits for the simulator's next frame
  }
  return true;
}

struct Module_Row {
  const char* radio;
  std::vector<uint8_t> frame;  // the meter's datagram as the module passes it on
  int32_t receive;
};

// A whole scan through the module of `row`: set-up, the meter's key registered, stop.
void Held_Up_Scan(const Module_Row& row, const std::array<uint8_t, 16>& key) {
  Temp_Dir dir;
  const QString script = dir.Path() + QStringLiteral("/frames.txt");
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Hex_Line(row.frame).toLatin1());
  }
  Simulator_Process simulator(QStringLiteral(GATEWAY_SIM),
                              {"--radio", row.radio, "--wmbus-frames", script, "--frame-interval", "30"});
  const QByteArray frame(reinterpret_cast<const char*>(row.frame.data()), static_cast<qsizetype>(row.frame.size()));
  auto link = std::make_unique<Held_Link>(
      [frame](const QByteArray& datagram) { return datagram == frame; },
      // Radiocrafts: "X" starts reception without an answer.
      [](const QByteArray& sent) { return sent == QByteArray(1, char(radio_module::kRadiocrafts_Receive)); });
  TList_Slave_MBus wired;
  TList_Slave_wMBus wireless;
  Scan_Platform platform;
  platform.clock = std::make_shared<Held_Up_Clock>(*link);
  platform.udp = std::move(link);
  platform.sleeper = std::make_shared<No_Sleeper>();
  platform.start_thread = false;
  platform.gateway_wireless_port = simulator.Port();
  TMBusScanDecode engine(wired, wireless, std::move(platform));
  engine.Event_Run().Set();
  const auto state = [&] {
    return "step " + std::to_string(engine.Step_Scan()) + ", result " + std::to_string(engine.Result()) + " " +
           engine.Error_Text().toStdString();
  };
  ASSERT_TRUE(engine.Start_Scan_Wireless(shEthernet, QStringLiteral("127.0.0.1"), Free_Udp_Port(), 5, 0, false, nullptr,
                                         false));

  // The set-up reaches reception, and the meter is heard (reception may begin a step
  // before the module's last answer is taken).
  ASSERT_TRUE(Run_Until(engine, [&] {
    std::lock_guard lock(engine.List_Lock());
    return engine.Step_Scan() == row.receive && !wireless.empty();
  })) << state();
  EXPECT_EQ(engine.Result(), 1) << state();

  // Its key goes through the module's registration dialogue back to reception.
  ASSERT_TRUE(engine.Insert_Wireless_Key(0, key));
  ASSERT_TRUE(Run_Until(engine, [&] { return engine.Step_Scan() != row.receive; })) << state();
  ASSERT_TRUE(Run_Until(engine, [&] { return engine.Step_Scan() == row.receive; })) << state();
  EXPECT_EQ(engine.Result(), 1) << state();

  // The gateway confirms the end of the configuration mode: it is not taken for lost.
  engine.Stop_Scan();
  ASSERT_TRUE(Run_Until(engine, [&] { return !engine.InScan(); }));
  EXPECT_EQ(engine.Result(), 1) << state();
  EXPECT_EQ(engine.End_Reason(), Scan_End::Stopped) << state();
}

TEST(Wireless_Scan_Held_Up, Every_Command_Answered_In_Time_Is_Taken_However_Late_The_Scan_Thread_Looks) {
  const auto frames = Load_Wmbus_Frames();
  ASSERT_TRUE(frames.count("ell-mode5"));
  const Wmbus_Test_Frame& meter = frames.at("ell-mode5");
  // The mode-5 meter as each module passes it on (Radiocrafts: L + 1 bytes, the last the
  // signal strength).
  std::vector<uint8_t> radiocrafts(meter.datagram.begin(), meter.datagram.end() - 2);
  radiocrafts.back() = 0xA0;
  for (const Module_Row& row : {Module_Row{"telit", meter.datagram, Wireless_Scan_Machine::kTelit_Receive},
                                Module_Row{"radiocrafts", radiocrafts, Wireless_Scan_Machine::kRadiocrafts_Receive}}) {
    SCOPED_TRACE(row.radio);
    Held_Up_Scan(row, *meter.key);
  }
}

}  // namespace
