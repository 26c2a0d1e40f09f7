// A scan thread held up by a busy machine, against the gateway simulator on loopback. The
// simulator answers every frame at once, but the scan thread reads the clock only long
// after every time-out has run out: an answer that came in time is the meter's all the
// same, and a meter that answered is read, not reported as missing.
#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "scan/engine/mbus_scan_decode.h"
#include "scan/held_link.h"
#include "scan/settled_link.h"
#include "scan/simulator_process.h"
#include "support/temp_dir.h"

namespace {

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
