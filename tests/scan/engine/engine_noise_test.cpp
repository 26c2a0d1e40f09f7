// The scan against the gateway simulator with a second socket on 127.0.0.1
// that meddles: after each datagram the scan sends, and after the gateway's
// answer to it, the second socket sends a stray datagram (during set-up) or
// telegrams of meters that were not polled (during the search). The scan's
// result must be exactly that of a quiet run. The same holds when the gateway
// itself sends garbled datagrams after each telegram, or all the time, or before each
// answer of its line, or a lone E5 before the answers to any kind of frame. And the
// simulator itself says when it cuts a datagram and refuses bad options.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "sample_scan.h"
#include "scan/engine/gateway_commands.h"
#include "scan/engine/mbus_scan_decode.h"
#include "scan/engine/udp_server.h"
#include "scan/program_run.h"
#include "scan/settled_link.h"
#include "scan/simulator_process.h"
#include "support/hung_limit.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// A datagram socket of its own on 127.0.0.1: another port of the gateway's host.
class Stray_Socket {
 public:
  Stray_Socket() : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &local.sin_addr);
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) ADD_FAILURE() << "no socket";
  }
  ~Stray_Socket() { close(fd_); }
  void Send(uint16_t port, const QByteArray& bytes) const {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    sendto(fd_, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }

 private:
  int fd_;
};

// A valid RSP_UD telegram of meter `address` with one volume record.
QByteArray Telegram(uint8_t address, uint32_t id_bcd) {
  QByteArray body;
  body.append(char(0x08)).append(char(address)).append(char(0x72));
  for (int i = 0; i < 4; ++i) body.append(char((id_bcd >> (8 * i)) & 0xFF));
  body.append(QByteArray::fromHex("430401070000000004133930000000"));
  uint8_t sum = 0;
  for (char c : body) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
  return QByteArray("\x68") + char(body.size()) + char(body.size()) + '\x68' + body + char(sum) + '\x16';
}

// The real UDP link, with the meddler called after each send.
class Meddled_Link : public Gateway_Link {
 public:
  Udp_Server real;
  std::function<void(const QByteArray&)> after_send;
  void Activate(const QString& peer, uint16_t port) override { real.Activate(peer, port); }
  void Deactivate() override { real.Deactivate(); }
  bool Active() const override { return real.Active(); }
  void Send(const QByteArray& bytes, uint16_t port) override {
    real.Send(bytes, port);
    if (after_send) after_send(bytes);
  }
  void Set_Receiver(Receiver receiver) override { real.Set_Receiver(std::move(receiver)); }
};

Outcome Primary_Scan(uint16_t gateway_port, bool meddle) {
  auto link = std::make_unique<Meddled_Link>();
  Meddled_Link* meddled = link.get();
  Stray_Socket stray;
  if (meddle) {
    meddled->after_send = [&](const QByteArray& sent) {
      std::this_thread::sleep_for(3ms);  // the gateway's own answer first
      const uint16_t scan_port = meddled->real.Local_Port();
      if (sent.startsWith("Kelvra_")) {
        stray.Send(scan_port, "stray datagram");
      } else if (sent.size() == 5 && (uint8_t(sent[1]) & 0xDF) == 0x5B) {
        const auto polled = uint8_t(sent[2]);
        for (uint8_t other : {uint8_t(polled + 1), uint8_t(polled + 100), uint8_t(0)})
          if (other != polled) stray.Send(scan_port, Telegram(other, 0x99000000u + other));
        stray.Send(scan_port, "NO_SLAVE\n\r");
      }
      std::this_thread::sleep_for(3ms);  // and the stray ones before the scan looks
    };
  }
  Scan_Platform platform;
  platform.udp = std::move(link);
  platform.sleeper = std::make_shared<Fast_Sleeper>();
  platform.gateway_command_port = gateway_port;
  return Run_Scan(std::move(platform), saPrimaryAddress);
}

QString Corpus_Hex(const char* name) {
  QFile file(QStringLiteral(KELVRA_TESTDATA_DIR "/mbus-frames/valid/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return QString::fromLatin1(file.readAll()).simplified();
}

TEST(Scan_Noise, Stray_And_Forged_Datagrams_Leave_The_Result_As_It_Was) {
  Temp_Dir dir;
  const QString meters =
      dir.Write("meters.txt", QString("3 11111111 %1\n17 22222222 %2\n")
                                  .arg(Corpus_Hex("ACW_Itron-BM-plus-m.hex"), Corpus_Hex("gmc_emmod206.hex"))
                                  .toLatin1());
  Simulator_Process sim(QStringLiteral(GATEWAY_SIM), {"--meters", meters});
  const Outcome quiet = Primary_Scan(sim.Port(), false);
  ASSERT_EQ(quiet.result, 1) << quiet.error.toStdString();
  ASSERT_EQ(quiet.meters.size(), 2u);

  const Outcome meddled = Primary_Scan(sim.Port(), true);
  EXPECT_EQ(meddled.result, 1) << meddled.error.toStdString();
  EXPECT_EQ(meddled.reports, quiet.reports);
  EXPECT_EQ(meddled.meters, quiet.meters);
  EXPECT_EQ(meddled.noise, 0) << "the port alone keeps the stray ones out";
}

// --- a gateway that passes line noise on after each telegram ---

struct Noisy_Outcome {
  int32_t result = -1;
  QString error;
  std::vector<std::array<int32_t, 4>> reports;
  std::vector<std::tuple<int, QString, size_t>> meters;
  int32_t noise = 0;
  int telegrams = 0;
};

Noisy_Outcome Noisy_Scan(const QString& meters_file, TScanType type, const QString& noise_kinds) {
  const int kinds = noise_kinds.isEmpty() ? 0 : int(noise_kinds.count(',')) + 1;
  QStringList args{"--meters", meters_file};
  if (kinds > 0) args << "--noise-after-telegram" << noise_kinds;
  Simulator_Process sim(QStringLiteral(GATEWAY_SIM), args);
  TList_Slave_MBus wired;
  TList_Slave_wMBus wireless;
  auto link = std::make_unique<Settled_Link>(kinds);
  Settled_Link* settled = link.get();
  Scan_Platform platform;
  platform.udp = std::move(link);
  platform.sleeper = std::make_shared<No_Sleeper>();
  platform.gateway_command_port = sim.Port();
  platform.start_thread = false;
  Noisy_Outcome outcome;
  TMBusScanDecode engine(wired, wireless, std::move(platform));
  EXPECT_TRUE(engine.Start_Scan(type, shEthernet, "127.0.0.1", 2400, 1, false, false, 3, false, 0, false,
                                [&](int32_t e, int32_t v, int32_t f, int32_t k) {
                                  outcome.reports.push_back({e, v, f, k});
                                }));
  while (engine.InScan()) engine.Run_Step();
  outcome.result = engine.Result();
  outcome.error = engine.Error_Text();
  outcome.noise = engine.Noise_Count();
  outcome.telegrams = settled->telegrams.load();
  for (const auto& meter : wired)
    outcome.meters.emplace_back(meter->Primary_Addresss, meter->Secondary_Addresss, meter->List_Var.size());
  return outcome;
}

// Whatever the gateway sends after the polled meter's telegram (a copy with a spoiled
// checksum, an empty datagram, a cut frame) is noise: every meter is found as on a
// quiet line, and each of those datagrams is counted.
TEST(Scan_Noise, Garbled_Datagrams_After_A_Telegram_Hide_No_Meter) {
  Temp_Dir dir;
  const QString primary_meters = dir.Write(
      "primary.txt", QString("3 11111111 %1\n17 22222222 %2\n250 33333333 %3\n")
                         .arg(Corpus_Hex("ACW_Itron-BM-plus-m.hex"), Corpus_Hex("EFE_Engelmann-Elster-SensoStar-2.hex"),
                              Corpus_Hex("gmc_emmod206.hex"))
                         .toLatin1());
  // Two meters whose identifications collide on the first three digits.
  const QString secondary_meters =
      dir.Write("secondary.txt", QString("1 12345678 %1\n2 12399999 %2\n")
                                     .arg(Corpus_Hex("ACW_Itron-BM-plus-m.hex"), Corpus_Hex("gmc_emmod206.hex"))
                                     .toLatin1());
  struct Row {
    TScanType type;
    const char* noise;
  };
  const Row rows[] = {
      {saPrimaryAddress, "spoiled"},           {saPrimaryAddress, "empty"},     {saPrimaryAddress, "cut"},
      {saPrimaryAddress, "spoiled,empty,cut"}, {saSecondaryAddress, "spoiled"}, {saSecondaryAddress, "empty,cut"},
  };
  const Noisy_Outcome quiet_primary = Noisy_Scan(primary_meters, saPrimaryAddress, {});
  const Noisy_Outcome quiet_secondary = Noisy_Scan(secondary_meters, saSecondaryAddress, {});
  ASSERT_EQ(quiet_primary.meters.size(), 3u) << quiet_primary.error.toStdString();
  ASSERT_EQ(quiet_secondary.meters.size(), 2u) << quiet_secondary.error.toStdString();
  for (const Row& row : rows) {
    const bool primary = row.type == saPrimaryAddress;
    SCOPED_TRACE(std::string(primary ? "primary, " : "secondary, ") + row.noise);
    const Noisy_Outcome& quiet = primary ? quiet_primary : quiet_secondary;
    const Noisy_Outcome noisy = Noisy_Scan(primary ? primary_meters : secondary_meters, row.type, row.noise);
    EXPECT_EQ(noisy.result, 1) << noisy.error.toStdString();
    EXPECT_EQ(noisy.meters, quiet.meters);
    EXPECT_EQ(noisy.reports, quiet.reports);
    EXPECT_EQ(noisy.telegrams, quiet.telegrams);
    EXPECT_EQ(noisy.noise, noisy.telegrams * (int(QString(row.noise).count(',')) + 1));
  }
}

// --- a gateway that passes line noise on all the time ---

// Garbled long frames from the gateway's own address and port (at 2 and at 3,000 a second
// in the primary search, at 20 in the secondary), or one before every answer of the line,
// ahead of the slow meter's: every meter is found as on a quiet line.
TEST(Scan_Noise, Garbled_Frames_From_The_Gateway_Hide_No_Meter) {
  const std::vector<QStringList> primary_rows = {
      {"--noise-rate", "2"}, {"--noise-rate", "3000"}, {"--noise-before-answer"}};
  const std::vector<QStringList> secondary_rows = {{"--noise-rate", "20"}, {"--noise-before-answer"}};
  for (TScanType type : {saPrimaryAddress, saSecondaryAddress}) {
    const bool primary = type == saPrimaryAddress;
    const Outcome quiet = Sample_Scan(type, {});
    ASSERT_EQ(quiet.result, 1) << quiet.error.toStdString();
    // Meter 42 keeps its telegram's identification, which is meter 3's: the secondary search
    // cannot split the two at the last digit and finds meter 17 alone.
    ASSERT_EQ(quiet.meters.size(), primary ? 3u : 1u);
    for (const QStringList& row : primary ? primary_rows : secondary_rows) {
      SCOPED_TRACE((primary ? "primary " : "secondary ") + row.join(' ').toStdString());
      const Outcome noisy = Sample_Scan(type, row);
      EXPECT_EQ(noisy.result, 1) << noisy.error.toStdString();
      EXPECT_EQ(noisy.meters, quiet.meters);
      EXPECT_EQ(noisy.reports, quiet.reports);
      EXPECT_GT(noisy.noise, 0);
    }
  }
}

// Stray E5s must not send the secondary search over the whole tree of identifications:
// it ends as on a quiet line, or, when the noise won too many selects, with the error
// that names it. (An E5 before every answer of the line: Scan_Noise.E5_Noise_In_Any_Wait_Hides_No_Meter.)
TEST(Scan_Noise, Stray_E5_Keeps_The_Secondary_Search_From_No_End) {
  const Outcome quiet = Sample_Scan(saSecondaryAddress, {});
  // At the shortened pauses' pace: stray E5s win a good part of the selects.
  const auto start = std::chrono::steady_clock::now();
  const Outcome noisy = Sample_Scan(saSecondaryAddress, {"--noise-kind", "e5", "--noise-rate", "800"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
  EXPECT_EQ(noisy.result, 1) << noisy.error.toStdString();
  if (noisy.end == Scan_End::Finished)
    EXPECT_EQ(noisy.meters, quiet.meters);
  else
    EXPECT_EQ(noisy.end, Scan_End::Too_Noisy);
}

// --- E5 from the gateway in each wait ---

// An E5 that the gateway passes on before the line's answer. After a REQ_UD2 it is no answer:
// the meter's telegram, however slow, still reads. After SND_NKE or the application reset it
// settles the wait, and the slow meter's own E5 then comes into the next wait, the REQ_UD2's
// last. After a select it wins as a lone meter; the REQ_UD2 that follows meets the gateway's
// NO_SLAVE (no meter was selected) and the search goes on at the same level. Every meter is
// found, and reported, as on a quiet line.
TEST(Scan_Noise, E5_Noise_In_Any_Wait_Hides_No_Meter) {
  struct Row {
    TScanType type;
    const char* waits;  // the frames whose answers the E5 comes before
    bool reset_and_nke;
    // Every answer this late: the E5 is alone in the wait for a while even where the meter
    // answers at once (the secondary search reads only the quick meter 17).
    const char* delay_ms = "0";
  };
  const Row rows[] = {
      {saPrimaryAddress, "req-ud2", false},
      {saPrimaryAddress, "snd-nke", true},
      {saPrimaryAddress, "reset", true},
      {saSecondaryAddress, "req-ud2", false, "20"},
      {saSecondaryAddress, "select", false},
      {saSecondaryAddress, "snd-nke,reset,select,req-ud2", false},
      {saSecondaryAddress, "snd-nke,reset,select,req-ud2", true},
  };
  std::map<std::pair<TScanType, bool>, Outcome> quiet;
  for (const Row& row : rows) {
    const bool primary = row.type == saPrimaryAddress;
    SCOPED_TRACE(std::string(primary ? "primary, " : "secondary, ") + row.waits +
                 (row.reset_and_nke ? ", reset and SND_NKE" : ""));
    const auto key = std::pair{row.type, row.reset_and_nke};
    if (quiet.count(key) == 0) quiet[key] = Sample_Scan(row.type, {}, row.reset_and_nke);
    const Outcome& calm = quiet[key];
    ASSERT_EQ(calm.result, 1) << calm.error.toStdString();
    ASSERT_EQ(calm.meters.size(), primary ? 3u : 1u);
    const Outcome noisy = Sample_Scan(
        row.type, {"--noise-kind", "e5", "--noise-before-answer", "--noise-on", row.waits, "--delay", row.delay_ms},
        row.reset_and_nke);
    EXPECT_EQ(noisy.result, 1) << noisy.error.toStdString();
    EXPECT_EQ(noisy.end, Scan_End::Finished) << noisy.error.toStdString();
    EXPECT_EQ(noisy.meters, calm.meters);
    EXPECT_EQ(noisy.reports, calm.reports);
  }
}

// --- the simulator's own input ---

struct Sim_Run {
  int exit_code = -1;
  QByteArray error;
};

Sim_Run Run_Sim(const QStringList& args) {
  const Program_Run sim = Run_Program(QStringLiteral(GATEWAY_SIM), args);
  EXPECT_TRUE(sim.finished);
  return {sim.exit_code, sim.err};
}

TEST(Gateway_Sim, Refuses_Negative_Delays) {
  Temp_Dir dir;
  const QString meters = dir.Write("meters.txt", "3 11111111 delay=-5 68 03 03 68 08 03 72 7D 16\n");
  const Sim_Run option = Run_Sim({"--port", "0", "--delay", "-1"});
  EXPECT_EQ(option.exit_code, 2);
  EXPECT_TRUE(option.error.contains("--delay must not be negative")) << option.error.constData();
  const Sim_Run script = Run_Sim({"--port", "0", "--meters", meters});
  EXPECT_EQ(script.exit_code, 2);
  EXPECT_TRUE(script.error.contains("delay must not be negative")) << script.error.constData();
}

TEST(Gateway_Sim, Refuses_Bad_Noise_Options) {
  const struct {
    QStringList args;
    const char* error;
  } rows[] = {
      {{"--noise-kind", "loud"}, "--noise-kind takes garbled, e5, other-meter or cut-no-slave"},
      {{"--noise-on", "req-ud2,loud"}, "--noise-on takes a list of snd-nke, reset, select, req-ud2 and radio"},
      {{"--noise-on", ""}, "--noise-on takes a list of snd-nke, reset, select, req-ud2 and radio"},
      {{"--noise-rate", "0"}, "--noise-rate takes a number of datagrams a second"},
      {{"--noise-rate", "-3"}, "--noise-rate takes a number of datagrams a second"},
      {{"--noise-rate", "many"}, "bad number for --noise-rate"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args.join(' ').toStdString());
    const Sim_Run run = Run_Sim(QStringList{"--port", "0"} + row.args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.error.contains(row.error)) << run.error.constData();
  }
}

TEST(Gateway_Sim, Refuses_Unknown_Noise_Kinds) {
  for (const char* kinds : {"spoiled,loud", "", ","}) {
    SCOPED_TRACE(kinds);
    const Sim_Run run = Run_Sim({"--port", "0", "--noise-after-telegram", kinds});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.error.contains("--noise-after-telegram takes a list of spoiled, empty and cut"))
        << run.error.constData();
  }
}

TEST(Gateway_Sim, Says_When_It_Cuts_A_Datagram) {
  Temp_Dir dir;
  const QString log = dir.File("sim.log");
  Simulator_Process sim(QStringLiteral(GATEWAY_SIM), {}, log);
  Stray_Socket client;
  client.Send(sim.Port(), QByteArray(9000, 'x'));
  QByteArray error;
  test_limits::Wait_Until([&] {
    QFile file(log);
    if (file.open(QIODevice::ReadOnly)) error = file.readAll();
    return error.contains('\n');
  });
  sim.Kill();
  EXPECT_TRUE(error.contains("a datagram of 9000 bytes was cut to its first 8192 bytes")) << error.constData();
}

}  // namespace
