/*
 * Runs one wired scan to its end, against a simulator process started for it, and copies the
 * results into a plain Outcome that outlives both engine and simulator.
 */
#include "sample_scan.h"

#include <gtest/gtest.h>

#include <mutex>

#include "scan/simulator_process.h"
#include "support/hung_limit.h"

Outcome Run_Scan(Scan_Platform platform, TScanType type, bool reset_and_nke) {
  // Declared before the engine and so destroyed after it: the engine is handed both lists, and its
  // callback writes to outcome under lock.
  TList_Slave_MBus wired;
  TList_Slave_wMBus wireless;
  Outcome outcome;
  std::mutex lock;
  TMBusScanDecode engine(wired, wireless, std::move(platform));
  engine.Event_Run().Set();
  EXPECT_TRUE(engine.Start_Scan(type, shEthernet, "127.0.0.1", 2400, 1, reset_and_nke, reset_and_nke, 3, false, 0,
                                false, [&](int32_t e, int32_t v, int32_t f, int32_t k) {
                                  std::lock_guard guard(lock);
                                  outcome.reports.push_back({e, v, f, k});
                                }));
  // A failed wait only marks the test as failed; the results below are still collected.
  EXPECT_TRUE(test_limits::Wait_Until([&] { return !engine.InScan(); })) << "the scan did not end";
  outcome.result = engine.Result();
  outcome.error = engine.Error_Text();
  outcome.noise = engine.Noise_Count();
  outcome.end = engine.End_Reason();
  std::lock_guard guard(engine.List_Lock());
  for (const auto& meter : wired)
    outcome.meters.emplace_back(meter->Primary_Addresss, meter->Secondary_Addresss, meter->List_Var.size());
  return outcome;
}

Outcome Sample_Scan(TScanType type, const QStringList& noise, bool reset_and_nke) {
  // Stays in scope until Run_Scan has returned, so it outlasts the engine that uses its port.
  Simulator_Process sim(
      QStringLiteral(GATEWAY_SIM),
      QStringList{"--meters", QStringLiteral(KELVRA_TESTDATA_DIR "/../../tools/gateway-sim/sample-meters.txt")} +
          noise);
  Scan_Platform platform;
  // A 300 ms pause becomes 6 ms; 20 ms gives 20 / 50 = 0, raised to 1.
  platform.sleeper = std::make_shared<Fast_Sleeper>();
  platform.gateway_command_port = sim.Port();
  return Run_Scan(std::move(platform), type, reset_and_nke);
}
