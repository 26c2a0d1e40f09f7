// A whole wireless scan with the engine's real thread and UDP socket against the gateway
// simulator process on 127.0.0.1: Telit set-up, reception of a plain and an encrypted
// meter, the key entered during reception, and the end of the scan; then both modules'
// set-up and key registration with noise around each of the module's answers.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "scan/engine/mbus_scan_decode.h"
#include "scan/simulator_process.h"
#include "scan/wireless/wireless_sim_support.h"
#include "scan/wireless/wmbus_test_frames.h"
#include "support/hung_limit.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

using test_limits::Wait_Until;

TEST(Wireless_Scan_Simulator, Plain_And_Encrypted_Meter_Key_Entered_While_Receiving) {
  const auto frames = Load_Wmbus_Frames();
  ASSERT_EQ(frames.size(), 3u);
  // A second meter: the plain frame under the identification number 11223344.
  std::vector<uint8_t> plain = frames.at("plain-7a").datagram;
  plain[4] = 0x44;
  plain[5] = 0x33;
  plain[6] = 0x22;
  plain[7] = 0x11;
  const Wmbus_Test_Frame& encrypted = frames.at("ell-mode5");

  Temp_Dir dir;
  const QString script = dir.Path() + QStringLiteral("/frames.txt");
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("# plain meter, then the mode-5 meter\n" + Hex_Line(plain) + Hex_Line(encrypted.datagram)).toLatin1());
  }
  Simulator_Process simulator(QStringLiteral(GATEWAY_SIM), {QStringLiteral("--wmbus-frames"), script,
                                                            QStringLiteral("--frame-interval"), QStringLiteral("30")});

  TList_Slave_MBus wired;
  TList_Slave_wMBus wireless;
  std::atomic<int> reports{0};
  std::atomic<bool> null_meter{false};
  Scan_Platform platform;
  platform.gateway_wireless_port = simulator.Port();
  auto engine = std::make_unique<TMBusScanDecode>(wired, wireless, std::move(platform));
  engine->Event_Run().Set();
  const auto meter_state = [&](int32_t address, bool& found, bool& cripted, size_t& records) {
    std::lock_guard lock(engine->List_Lock());
    found = false;
    for (const auto& m : wireless) {
      if (m->ALA_Address != address) continue;
      found = true;
      cripted = m->Cripted;
      records = m->List_Var.size();
    }
  };

  ASSERT_TRUE(engine->Start_Scan_Wireless(
      shEthernet, QStringLiteral("127.0.0.1"), Free_Udp_Port(), 5, 0, false,
      [&](int32_t, TSlave_wMBus* slave) {
        if (slave == nullptr) null_meter = true;
        ++reports;
      },
      false));

  // Both meters heard: the plain one readable, the encrypted one not.
  ASSERT_TRUE(Wait_Until([&] {
    std::lock_guard lock(engine->List_Lock());
    return wireless.size() == 2;
  })) << "step "
      << engine->Step_Scan() << ", result " << engine->Result() << " " << engine->Error_Text().toStdString();
  bool found = false, cripted = false;
  size_t records = 0;
  meter_state(0x11223344, found, cripted, records);
  EXPECT_TRUE(found);
  EXPECT_FALSE(cripted);
  EXPECT_GT(records, 0u);
  meter_state(0x12345678, found, cripted, records);
  EXPECT_TRUE(found);
  EXPECT_TRUE(cripted);
  EXPECT_EQ(records, 0u);

  int index = -1;
  {
    std::lock_guard lock(engine->List_Lock());
    for (size_t i = 0; i < wireless.size(); ++i)
      if (wireless[i]->ALA_Address == 0x12345678) index = static_cast<int>(i);
  }
  ASSERT_TRUE(engine->Insert_Wireless_Key(index, *encrypted.key));

  // The registration runs through the module and reception resumes; the meter reads.
  ASSERT_TRUE(Wait_Until([&] {
    bool f = false, c = true;
    size_t r = 0;
    meter_state(0x12345678, f, c, r);
    return f && !c && r > 0 && engine->Step_Scan() == Wireless_Scan_Machine::kTelit_Receive;
  })) << "step "
      << engine->Step_Scan() << ", result " << engine->Result() << " " << engine->Error_Text().toStdString();
  {
    std::lock_guard lock(engine->List_Lock());
    ASSERT_EQ(wireless.size(), 2u);
    EXPECT_EQ(wireless[static_cast<size_t>(index)]->ALA_Address, 0x12345678) << "same list position";
  }

  engine->Stop_Scan();
  ASSERT_TRUE(Wait_Until([&] { return !engine->InScan(); }));
  EXPECT_EQ(engine->Result(), 1);
  EXPECT_GT(reports.load(), 2);
  EXPECT_FALSE(null_meter.load());
  std::lock_guard lock(engine->List_Lock());
  EXPECT_EQ(wireless.size(), 2u);
}

}  // namespace

// --- noise from the radio module's line ---

namespace {

class Fast_Sleeper : public Interruptible_Sleeper {
 public:
  void Sleep(int ms) override { Interruptible_Sleeper::Sleep(ms > 0 ? std::max(1, ms / 50) : 0); }
};

// One wireless scan against a simulator that passes noise of `kind` on `when` (before or after
// each answer of its `radio` module, or at a rate): the set-up reaches reception, a key
// registration of the meter heard returns to it, and a stop ends the scan, all without a
// failed command.
void Scan_With_Module_Noise(const QString& script, const char* radio, const char* kind, const QStringList& when,
                            const std::array<uint8_t, 16>& key) {
  // Every answer 10 ms late, so that the steps look between the noise and the answer.
  Simulator_Process simulator(QStringLiteral(GATEWAY_SIM),
                              QStringList{"--radio", radio, "--wmbus-frames", script, "--frame-interval", "30",
                                          "--delay", "10", "--noise-kind", kind, "--noise-on", "radio"} +
                                  when);
  TList_Slave_MBus wired;
  TList_Slave_wMBus wireless;
  Scan_Platform platform;
  platform.gateway_wireless_port = simulator.Port();
  platform.sleeper = std::make_shared<Fast_Sleeper>();
  TMBusScanDecode engine(wired, wireless, std::move(platform));
  engine.Event_Run().Set();
  const int32_t receive = std::string(radio) == "telit" ? Wireless_Scan_Machine::kTelit_Receive
                                                        : Wireless_Scan_Machine::kRadiocrafts_Receive;
  const auto state = [&] {
    return "step " + std::to_string(engine.Step_Scan()) + ", result " + std::to_string(engine.Result()) + " " +
           engine.Error_Text().toStdString();
  };
  ASSERT_TRUE(engine.Start_Scan_Wireless(shEthernet, QStringLiteral("127.0.0.1"), Free_Udp_Port(), 5, 0, false, nullptr,
                                         false));
  ASSERT_TRUE(Wait_Until([&] {
    std::lock_guard lock(engine.List_Lock());
    return !wireless.empty() || !engine.InScan();
  }));
  ASSERT_TRUE(engine.InScan()) << state();
  ASSERT_EQ(engine.Step_Scan(), receive) << state();

  ASSERT_TRUE(engine.Insert_Wireless_Key(0, key));
  ASSERT_TRUE(Wait_Until([&] { return engine.Step_Scan() != receive || !engine.InScan(); }));
  ASSERT_TRUE(Wait_Until([&] { return engine.Step_Scan() == receive || !engine.InScan(); }));
  EXPECT_TRUE(engine.InScan()) << state();
  EXPECT_EQ(engine.Result(), 1) << state();

  engine.Stop_Scan();
  ASSERT_TRUE(Wait_Until([&] { return !engine.InScan(); }));
  EXPECT_EQ(engine.Result(), 1) << state();
  EXPECT_EQ(engine.End_Reason(), Scan_End::Stopped);
}

// A gateway that passes noise on with its radio module's answers, right before or right after
// each: every wait of the set-up and of a key registration takes the answer it expects, so the
// scan reaches reception, registers a key, receives again and ends as on a quiet line.
TEST(Wireless_Scan_Simulator, Noise_Around_The_Module_Answers_Fails_No_Command) {
  const auto frames = Load_Wmbus_Frames();
  ASSERT_FALSE(frames.empty());
  // The mode-5 meter as each module passes it on (Radiocrafts: L + 1 bytes, the last the
  // signal strength).
  const std::vector<uint8_t> telit = frames.at("ell-mode5").datagram;
  std::vector<uint8_t> radiocrafts(telit.begin(), telit.end() - 2);
  radiocrafts.back() = 0xA0;
  Temp_Dir dir;
  for (const auto& [name, datagram] : {std::pair{"telit", telit}, std::pair{"radiocrafts", radiocrafts}}) {
    QFile file(dir.Path() + QStringLiteral("/%1.txt").arg(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Hex_Line(datagram).toLatin1());
  }
  for (const char* radio : {"telit", "radiocrafts"}) {
    const QString script = dir.Path() + QStringLiteral("/%1.txt").arg(radio);
    for (const char* kind : {"garbled", "e5", "other-meter", "cut-no-slave"}) {
      for (const QStringList& when : std::vector<QStringList>{
               {"--noise-before-answer"}, {"--noise-after-answer"}, {"--noise-rate", "20"}, {"--noise-rate", "3000"}}) {
        SCOPED_TRACE(std::string(radio) + ", " + kind + ", " + when.join(' ').toStdString());
        Scan_With_Module_Noise(script, radio, kind, when, *frames.at("ell-mode5").key);
      }
    }
  }
}

}  // namespace
