// Several meters that answer one frame together, against the gateway simulator, quiet and
// under the noise the simulator can pass on. A primary address shared by several meters
// (new meters all come on address 0) is named apart from an empty one: progress event,
// list of addresses, scan report. Identification numbers shared from the very first selects
// on (no empty number before them in search order) are named as any others are, and the
// meters after them are read: such collisions are no noise.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <mutex>

#include "sample_scan.h"
#include "scan/engine/mbus_scan_decode.h"
#include "scan/settled_link.h"
#include "scan/simulator_process.h"
#include "support/hung_limit.h"
#include "support/temp_dir.h"

namespace {

QString Corpus_Hex(const char* name) {
  QFile file(QStringLiteral(KELVRA_TESTDATA_DIR "/mbus-frames/valid/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return QString::fromLatin1(file.readAll()).simplified();
}

struct Several_Outcome {
  int32_t result = -1;
  Scan_End end = Scan_End::None;
  QString error;
  std::vector<int> read_primary;  // primary addresses of the meters read
  QStringList read_numbers;       // identification numbers of the meters read
  std::vector<int32_t> shared_addresses;
  QStringList shared_numbers;
  std::vector<std::array<int32_t, 4>> reports;
  QByteArray report;  // the scan report
};

// One wired scan of `script` (the simulator's meters file) with the simulator's `noise`
// options. Quiet, the exchanges are settled and the clock moves with the steps, so the
// time-outs of the collisions cost nothing; under noise, the scan runs in real time (only
// the pauses shortened), as noise that comes before or after the answers needs.
Several_Outcome Scan(TScanType type, const QString& script, const QStringList& noise) {
  Temp_Dir dir;
  Simulator_Process sim(QStringLiteral(GATEWAY_SIM),
                        QStringList{"--meters", dir.Write("meters.txt", script.toLatin1())} + noise);
  TList_Slave_MBus wired;
  TList_Slave_wMBus wireless;
  Scan_Platform platform;
  const bool settled = noise.isEmpty();
  if (settled) {
    platform.udp = std::make_unique<Settled_Link>();
    platform.clock = std::make_shared<Stepping_Clock>();
    platform.sleeper = std::make_shared<No_Sleeper>();
    platform.start_thread = false;
  } else {
    platform.sleeper = std::make_shared<Fast_Sleeper>();
  }
  platform.gateway_command_port = sim.Port();
  TMBusScanDecode engine(wired, wireless, std::move(platform));
  engine.Set_SaveXMLFile(dir.File("report.xml"));
  Several_Outcome outcome;
  std::mutex lock;
  engine.Event_Run().Set();
  // The fastest M-Bus rate: each collision waits out a shorter time-out.
  EXPECT_TRUE(engine.Start_Scan(type, shEthernet, "127.0.0.1", 38400, 1, false, false, 3, false, 0, false,
                                [&](int32_t e, int32_t v, int32_t f, int32_t k) {
                                  std::lock_guard guard(lock);
                                  outcome.reports.push_back({e, v, f, k});
                                }));
  if (settled) {
    // Far above the longest scan here; a scan still running after it counts as hung.
    for (int steps = 0; engine.InScan() && steps < 1000000; ++steps) engine.Run_Step();
  } else {
    EXPECT_TRUE(test_limits::Wait_Until([&] { return !engine.InScan(); }));
  }
  EXPECT_FALSE(engine.InScan()) << "the scan did not end";
  outcome.result = engine.Result();
  outcome.end = engine.End_Reason();
  outcome.error = engine.Error_Text();
  {
    std::lock_guard guard(engine.List_Lock());
    for (const auto& meter : wired) {
      outcome.read_primary.push_back(meter->Primary_Addresss);
      outcome.read_numbers << QString("%1").arg(meter->Secondary_Addresss, 8, QLatin1Char('0'));
    }
  }
  outcome.shared_addresses = engine.Shared_Addresses();
  for (const QString& number : engine.Shared_Numbers()) outcome.shared_numbers << number;
  outcome.report = dir.Read("report.xml");
  return outcome;
}

// The noise of each row: none, garbled frames or single E5s before every answer of the line
// (after the answers to every kind of frame), garbled frames after every answer, and
// garbled frames all the time.
struct Noise_Row {
  const char* name;
  QStringList options;
};
const Noise_Row kNoise[] = {
    {"quiet", {}},
    {"garbled before every answer", {"--noise-before-answer"}},
    {"E5 before every answer", {"--noise-before-answer", "--noise-kind", "e5"}},
    {"garbled after every answer", {"--noise-after-answer"}},
    {"garbled all the time", {"--noise-rate", "100"}},
};

// Thirty meters at 0..29, a second meter at 5 and two more at 12: 5 and 12 are named, each
// once, in place of a result, and never reported as empty; every other meter is read, and
// every other address is reported as before.
TEST(Scan_Several_Meters, Primary_Address_Of_Several_Meters_Is_Named_Apart_From_An_Empty_One) {
  const QString telegram = Corpus_Hex("ACW_Itron-BM-plus-m.hex");
  QString script;
  for (int a = 0; a < 30; ++a) script += QString("%1 %2 %3\n").arg(a).arg(10000000 + a).arg(telegram);
  script += QString("5 20000005 %1\n12 20000012 %1\n12 30000012 %1\n").arg(telegram);
  for (const Noise_Row& noise : kNoise) {
    SCOPED_TRACE(noise.name);
    const Several_Outcome outcome = Scan(saPrimaryAddress, script, noise.options);
    EXPECT_EQ(outcome.result, 1) << outcome.error.toStdString();
    EXPECT_EQ(outcome.end, Scan_End::Finished) << outcome.error.toStdString();
    std::vector<int> read;
    for (int a = 0; a < 30; ++a)
      if (a != 5 && a != 12) read.push_back(a);
    EXPECT_EQ(outcome.read_primary, read);
    EXPECT_EQ(outcome.shared_addresses, (std::vector<int32_t>{5, 12}));
    // One report a address, in order: found, empty or several meters.
    std::vector<std::array<int32_t, 4>> results;
    for (const auto& report : outcome.reports)
      if (report[0] == 2 || report[0] == 5) results.push_back(report);
    ASSERT_EQ(results.size(), 251u);
    for (int a = 0; a <= 250; ++a) {
      const std::array<int32_t, 4> expected = a == 5 || a == 12 ? std::array<int32_t, 4>{5, a, 0, 1}
                                              : a < 30          ? std::array<int32_t, 4>{2, a, 1, 1}
                                                                : std::array<int32_t, 4>{2, a, 0, 1};
      EXPECT_EQ(results[size_t(a)], expected) << "address " << a;
    }
    EXPECT_EQ(outcome.reports.back(), (std::array<int32_t, 4>{3, 0, 0, 1}));
    for (const char* address : {"5", "12"})
      EXPECT_TRUE(outcome.report.contains(
          QString("<Not_Read Primary_Address=\"%1\" Reason=\"Several meters answered\"/>").arg(address).toLatin1()))
          << address;
    EXPECT_EQ(outcome.report.count("<Not_Read "), 2);
  }
}

// `count` pairs of meters of two makers sharing 000000NN (NN from 00), first in search order
// with no empty number before them, then two meters of their own.
QString Pairs_First(int count) {
  const QString itron = Corpus_Hex("ACW_Itron-BM-plus-m.hex");
  const QString gmc = Corpus_Hex("gmc_emmod206.hex");
  QString script;
  int primary = 1;
  for (int n = 0; n < count; ++n) {
    const QString number = QString("%1").arg(n, 8, 10, QLatin1Char('0'));
    script += QString("%1 %2 %3\n").arg(primary++).arg(number, itron);
    script += QString("%1 %2 %3\n").arg(primary++).arg(number, gmc);
  }
  script += QString("%1 12345678 %2\n%3 99999999 %4\n").arg(primary).arg(itron).arg(primary + 1).arg(gmc);
  return script;
}

// However many numbers are shared before the line's first empty number, each is named, in
// search order, and the two meters after them are read; the search finishes.
TEST(Scan_Several_Meters, Numbers_Shared_Before_Any_Empty_Number_Are_Named_Not_Taken_For_Noise) {
  struct Row {
    int pairs;
    const Noise_Row* noise;
  };
  const Row rows[] = {{17, &kNoise[0]}, {30, &kNoise[0]}, {17, &kNoise[1]}, {17, &kNoise[2]}, {17, &kNoise[4]}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.pairs << " pairs, " << row.noise->name);
    const Several_Outcome outcome = Scan(saSecondaryAddress, Pairs_First(row.pairs), row.noise->options);
    EXPECT_EQ(outcome.result, 1) << outcome.error.toStdString();
    EXPECT_EQ(outcome.end, Scan_End::Finished) << outcome.error.toStdString();
    EXPECT_EQ(outcome.read_numbers.join(' ').toStdString(), "12345678 99999999");
    QStringList shared;
    for (int n = 0; n < row.pairs; ++n) shared << QString("%1").arg(n, 8, 10, QLatin1Char('0'));
    EXPECT_EQ(outcome.shared_numbers.join(' ').toStdString(), shared.join(' ').toStdString());
    std::vector<std::array<int32_t, 4>> named, expected;
    for (const auto& report : outcome.reports)
      if (report[0] == 5) named.push_back(report);
    for (const QString& number : shared) expected.push_back({5, int32_t(number.toUInt(nullptr, 16)), 0, 2});
    EXPECT_EQ(named, expected);
    ASSERT_FALSE(outcome.reports.empty());
    EXPECT_EQ(outcome.reports.back(), (std::array<int32_t, 4>{3, 0, 0, 2}));
    EXPECT_EQ(outcome.report.count("<Not_Read Secondary_Address="), row.pairs);
  }
}

}  // namespace
