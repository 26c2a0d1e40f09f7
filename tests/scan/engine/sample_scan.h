#pragma once
// A wired scan of the gateway simulator's sample meters (3 and 17 answer at once, 42 after
// 300 ms) in real time, on the engine's own thread, with the protocol's pauses shortened.
#include <QString>
#include <QStringList>
#include <array>
#include <tuple>
#include <vector>

#include "scan/engine/mbus_scan_decode.h"

class Fast_Sleeper : public Interruptible_Sleeper {
 public:
  void Sleep(int ms) override { Interruptible_Sleeper::Sleep(ms > 0 ? std::max(1, ms / 50) : 0); }
};

struct Outcome {
  int32_t result = -1;
  QString error;
  std::vector<std::array<int32_t, 4>> reports;
  std::vector<std::tuple<int, QString, size_t>> meters;  // primary, secondary, records
  int32_t noise = 0;
  Scan_End end = Scan_End::None;
};

// One wired scan on the engine's own thread, from its start to its end; with `reset_and_nke`
// each meter gets the application reset and SND_NKE before its REQ_UD2.
Outcome Run_Scan(Scan_Platform platform, TScanType type, bool reset_and_nke = false);

// The sample meters scanned; `noise` are the simulator's noise options.
Outcome Sample_Scan(TScanType type, const QStringList& noise, bool reset_and_nke = false);
