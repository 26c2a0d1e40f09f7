// The secondary search against the gateway simulator when meters of two makers share an
// identification number: no select can single them out, so the search names the number
// (report, progress event, scan report) and goes on to the meters after it; such answers
// are not taken for noise, however many there are and wherever they stand.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "scan/engine/mbus_scan_decode.h"
#include "scan/settled_link.h"
#include "scan/simulator_process.h"
#include "support/temp_dir.h"

namespace {

QString Corpus_Hex(const char* name) {
  QFile file(QStringLiteral(KELVRA_TESTDATA_DIR "/mbus-frames/valid/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return QString::fromLatin1(file.readAll()).simplified();
}

// One meter of the line: its identification number and its maker's telegram.
struct Meter {
  QString id;
  char maker;  // 'A': an Itron meter (ACW), 'G': a GMC meter
};

struct Shared_Outcome {
  int32_t result = -1;
  Scan_End end = Scan_End::None;
  QString error;
  QStringList read;    // identification numbers of the meters read, in search order
  QStringList shared;  // as the engine names them
  std::vector<std::array<int32_t, 4>> reports;
  int32_t noise = -1;
  QByteArray report;  // the scan report
};

// A secondary scan of the meters on the simulator's line, the steps run here: every exchange
// is settled before the step that waits for it, and the time-outs end after a few steps.
Shared_Outcome Secondary_Scan(const std::vector<Meter>& meters) {
  Temp_Dir dir;
  const QString itron = Corpus_Hex("ACW_Itron-BM-plus-m.hex");
  const QString gmc = Corpus_Hex("gmc_emmod206.hex");
  QString script;
  int primary = 1;
  for (const Meter& meter : meters)
    script += QString("%1 %2 %3\n").arg(primary++).arg(meter.id, meter.maker == 'A' ? itron : gmc);
  Simulator_Process sim(QStringLiteral(GATEWAY_SIM), {"--meters", dir.Write("meters.txt", script.toLatin1())});
  TList_Slave_MBus wired;
  TList_Slave_wMBus wireless;
  Scan_Platform platform;
  platform.udp = std::make_unique<Settled_Link>();
  platform.clock = std::make_shared<Stepping_Clock>();
  platform.sleeper = std::make_shared<No_Sleeper>();
  platform.gateway_command_port = sim.Port();
  platform.start_thread = false;
  TMBusScanDecode engine(wired, wireless, std::move(platform));
  engine.Set_SaveXMLFile(dir.File("report.xml"));
  Shared_Outcome outcome;
  EXPECT_TRUE(engine.Start_Scan(saSecondaryAddress, shEthernet, "127.0.0.1", 2400, 1, false, false, 3, false, 0, false,
                                [&](int32_t e, int32_t v, int32_t f, int32_t k) {
                                  outcome.reports.push_back({e, v, f, k});
                                }));
  // Far above the longest search here; a scan still running after it counts as hung.
  for (int steps = 0; engine.InScan() && steps < 1000000; ++steps) engine.Run_Step();
  EXPECT_FALSE(engine.InScan()) << "the search did not end";
  outcome.result = engine.Result();
  outcome.end = engine.End_Reason();
  outcome.error = engine.Error_Text();
  // The decoder keeps no leading zeros; meters print eight digits.
  for (const auto& meter : wired) outcome.read << QString("%1").arg(meter->Secondary_Addresss, 8, QLatin1Char('0'));
  for (const QString& number : engine.Shared_Numbers()) outcome.shared << number;
  outcome.noise = engine.Noise_Count();
  outcome.report = dir.Read("report.xml");
  return outcome;
}

QStringList Numbers(int first, int count, const char* prefix) {
  QStringList numbers;
  for (int i = first; i < first + count; ++i) numbers << QString("%1%2").arg(prefix).arg(i, 2, 10, QLatin1Char('0'));
  return numbers;
}

// Each pair of `ids` as two meters of two makers.
std::vector<Meter> Pairs(const QStringList& ids) {
  std::vector<Meter> meters;
  for (const QString& id : ids) {
    meters.push_back({id, 'A'});
    meters.push_back({id, 'G'});
  }
  return meters;
}

// Every unique meter is read, every shared number named once, in search order, with its
// report (event 5, found 0) and its line in the scan report; the search finishes, and the
// collisions are no noise.
TEST(Scan_Shared_Number, Shared_Numbers_Are_Named_And_The_Search_Goes_On) {
  struct Row {
    const char* name;
    std::vector<Meter> meters;
    QStringList read;
    QStringList shared;
  };
  const QStringList twenty = Numbers(0, 20, "555555");
  const QStringList apart = {"11111111", "22222222", "33333333", "44444444"};
  std::vector<Meter> twenty_line = Pairs(twenty);
  twenty_line.insert(twenty_line.begin(), {"12345678", 'A'});
  twenty_line.push_back({"55555590", 'G'});
  twenty_line.push_back({"99999999", 'A'});
  std::vector<Meter> apart_line = Pairs(apart);
  apart_line.push_back({"99999999", 'G'});
  const Row rows[] = {
      {"one pair beside unique meters",
       {{"12345678", 'A'}, {"55555500", 'A'}, {"55555500", 'G'}, {"99999999", 'G'}},
       {"12345678", "99999999"},
       {"55555500"}},
      {"twenty pairs under one prefix", twenty_line, {"12345678", "55555590", "99999999"}, twenty},
      // Each pair alone under its first digit: 28 collisions on the way down, no meter read between.
      {"four pairs apart, nothing read between them", apart_line, {"99999999"}, apart},
      // The pair's collisions are the first answers to the selects: the gateway's NO_SLAVE to
      // the frames to every meter before them has shown that the line answers.
      {"a pair before the line's first definite answer",
       {{"00000000", 'A'}, {"00000000", 'G'}, {"00000001", 'A'}},
       {"00000001"},
       {"00000000"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Shared_Outcome outcome = Secondary_Scan(row.meters);
    EXPECT_EQ(outcome.result, 1) << outcome.error.toStdString();
    EXPECT_EQ(outcome.end, Scan_End::Finished) << outcome.error.toStdString();
    EXPECT_EQ(outcome.read.join(' ').toStdString(), row.read.join(' ').toStdString());
    EXPECT_EQ(outcome.shared.join(' ').toStdString(), row.shared.join(' ').toStdString());
    EXPECT_EQ(outcome.noise, 0);
    std::vector<std::array<int32_t, 4>> named;
    for (const auto& report : outcome.reports)
      if (report[0] == 5) named.push_back(report);
    std::vector<std::array<int32_t, 4>> expected;
    for (const QString& number : row.shared) expected.push_back({5, int32_t(number.toUInt(nullptr, 16)), 0, 2});
    EXPECT_EQ(named, expected);
    ASSERT_FALSE(outcome.reports.empty());
    EXPECT_EQ(outcome.reports.back(), (std::array<int32_t, 4>{3, 0, 0, 2}));
    for (const QString& number : row.shared)
      EXPECT_TRUE(outcome.report.contains(
          QString("<Not_Read Secondary_Address=\"%1\" Reason=\"Several meters answered\"/>").arg(number).toLatin1()))
          << number.toStdString();
  }
}

}  // namespace
