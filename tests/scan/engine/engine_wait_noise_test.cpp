// Noise that comes before a meter's answer within one wait: the gateway passes a spoiled
// frame (or a lone E5) on at once, and the meter's own answer follows later. An answer the
// wait expects replaces the noise; noise settles a wait only at its time-out.
// Noise that answers every select ends the secondary search with an error instead of a
// walk over the whole tree of identifications.
#include <gtest/gtest.h>

#include <string>

#include "engine_fakes.h"
#include "mbus_line.h"
#include "scan/engine/gateway_commands.h"

namespace {

constexpr uint32_t kLine_Ms = 50;  // every answer from the line comes this late, after the step's first look

QByteArray Bytes(std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); }

// A long frame with its checksum spoiled, as line noise leaves it.
QByteArray Spoiled(const QByteArray& frame) {
  QByteArray spoiled = frame;
  spoiled[spoiled.size() - 2] = char(spoiled[spoiled.size() - 2] ^ 0x5A);
  return spoiled;
}

gateway_sim::Scripted_Meter Meter(int primary, const char* id, int delay_ms) {
  const QByteArray telegram = Long_Frame(uint8_t(primary), id, Hex("04 13 39 30 00 00"));
  return {primary, id, delay_ms, {std::vector<uint8_t>(telegram.begin(), telegram.end())}};
}

// Meters 3 and 17 answer at once, meter 42 after 300 ms; 3 and 17 share their first three
// digits, so the secondary search meets a real collision on its way down.
std::vector<gateway_sim::Scripted_Meter> Sample_Meters() {
  return {Meter(3, "12345678", 0), Meter(17, "12399999", 0), Meter(42, "55555555", 300)};
}

// The engine on a scripted gateway whose M-Bus line answers late. `noise`, when set, is
// delivered the moment a frame goes out, before the line's answer; with `answers_lost`
// the line's answers never come, only the noise.
struct Slow_Line_Rig : Engine_Rig {
  gateway_sim::MBus_Line line{Sample_Meters()};
  std::optional<QByteArray> noise;
  bool answers_lost = false;
  int line_answers = 0;
  struct Due {
    uint32_t at;
    QByteArray bytes;
  };
  std::vector<Due> due;

  Slow_Line_Rig(std::optional<QByteArray> noise_, bool lost) : noise(std::move(noise_)), answers_lost(lost) {
    link->respond = Gateway_Answers([this](const QByteArray& in) -> std::optional<QByteArray> {
      const auto answer = line.Handle_Frame(in.toStdString());
      if (noise) link->Deliver(*noise);
      if (!answers_lost) {
        due.push_back({clock->now + kLine_Ms + uint32_t(answer.delay_ms),
                       answer.bytes.empty() ? Bytes(gateway::kNo_Slave) : Bytes(answer.bytes)});
        ++line_answers;
      }
      return std::nullopt;
    });
  }

  // Runs the scan, handing over each answer once its time has come.
  int Run_Slow(int max_steps = 200000) {
    int steps = 0;
    while (engine->InScan() && steps < max_steps) {
      engine->Run_Step();
      ++steps;
      for (auto it = due.begin(); it != due.end();) {
        if (it->at > clock->now) {
          ++it;
          continue;
        }
        const QByteArray bytes = it->bytes;
        it = due.erase(it);
        link->Deliver(bytes);
      }
    }
    return steps;
  }

  int Selects_Sent() const {
    int selects = 0;
    for (const QByteArray& frame : Sent_Frames()) selects += frame.size() == 17 && uint8_t(frame[6]) == 0x52;
    return selects;
  }

  std::vector<std::pair<int, QString>> Meters() const {
    std::vector<std::pair<int, QString>> meters;
    for (const auto& meter : wired) meters.emplace_back(meter->Primary_Addresss, meter->Secondary_Addresss);
    return meters;
  }
};

const QByteArray kSpoiled = Spoiled(Long_Frame(5, "87654321", Hex("04 13 39 30 00 00")));

// Noise before each answer of the line, a spoiled frame or a lone E5: every meter is found
// and reported as on a quiet line, the slow one too. After a REQ_UD2 neither is an answer; after
// a select the line's answer replaces a spoiled frame, each noise counting once, while an E5 wins
// as a lone meter: the REQ_UD2 that follows meets NO_SLAVE (no meter was selected) and the
// search goes on at the same level.
TEST(Scan_Wait_Noise, Noise_Before_Each_Answer_Hides_No_Meter) {
  for (const QByteArray& noise : {kSpoiled, QByteArray("\xE5")}) {
    for (TScanType type : {saPrimaryAddress, saSecondaryAddress}) {
      SCOPED_TRACE(std::string(type == saPrimaryAddress ? "primary, " : "secondary, ") +
                   (noise == kSpoiled ? "spoiled frame" : "E5"));
      Slow_Line_Rig quiet(std::nullopt, false);
      ASSERT_TRUE(quiet.Start(type));
      quiet.Run_Slow();
      ASSERT_FALSE(quiet.engine->InScan());
      ASSERT_EQ(quiet.engine->Result(), 1) << quiet.engine->Error_Text().toStdString();
      ASSERT_EQ(quiet.wired.size(), 3u);

      Slow_Line_Rig noisy(noise, false);
      ASSERT_TRUE(noisy.Start(type));
      noisy.Run_Slow();
      ASSERT_FALSE(noisy.engine->InScan()) << "the search did not end";
      EXPECT_EQ(noisy.engine->Result(), 1) << noisy.engine->Error_Text().toStdString();
      EXPECT_EQ(noisy.engine->End_Reason(), Scan_End::Finished) << noisy.engine->Error_Text().toStdString();
      EXPECT_EQ(noisy.Meters(), quiet.Meters());
      EXPECT_EQ(noisy.reports, quiet.reports);
      if (noise == kSpoiled || type == saPrimaryAddress) {
        EXPECT_EQ(noisy.Sent_Frames(), quiet.Sent_Frames());
        EXPECT_EQ(noisy.engine->Noise_Count(), noisy.line_answers);
      }
    }
  }
}

// A meter's whole telegram is no answer to a select (E5 is): one that comes alone into the
// select's wait, a slow meter's late answer to an earlier REQ_UD2, is noise, not a collision.
// Each select then ends at its time-out as with no meter (the gateway counts as silent), so
// the search tries the ten first digits and ends.
TEST(Scan_Wait_Noise, A_Telegram_In_A_Select_Wait_Is_No_Collision) {
  const QByteArray late = Long_Frame(3, "12345678", Hex("04 13 39 30 00 00"));
  Slow_Line_Rig rig(std::nullopt, true);
  rig.link->respond = Gateway_Answers([&](const QByteArray& frame) -> std::optional<QByteArray> {
    if (frame.size() == 17) return late;
    return Bytes(gateway::kNo_Slave);
  });
  ASSERT_TRUE(rig.Start(saSecondaryAddress));
  rig.Run();
  ASSERT_FALSE(rig.engine->InScan());
  EXPECT_NE(rig.engine->End_Reason(), Scan_End::Too_Noisy) << rig.engine->Error_Text().toStdString();
  EXPECT_EQ(rig.Selects_Sent(), 10);
  EXPECT_EQ(rig.engine->Noise_Count(), 10);
  EXPECT_TRUE(rig.wired.empty());
}

// Noise that answers every select of the secondary search where no answer of the line comes
// at all ends the search after a bounded run of collisions, with an error that names the
// noise, instead of walking the whole tree.
TEST(Scan_Wait_Noise, Noise_Answering_Every_Select_Ends_The_Search_With_Its_Error) {
  struct Row {
    const char* name;
    QByteArray noise;
    bool answers_lost;
  };
  const Row rows[] = {{"E5, no answer", "\xE5", true}, {"garbled, no answer", kSpoiled, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Slow_Line_Rig rig(row.noise, row.answers_lost);
    ASSERT_TRUE(rig.Start(saSecondaryAddress));
    rig.Run_Slow();
    ASSERT_FALSE(rig.engine->InScan()) << "still searching after " << rig.Selects_Sent() << " selects";
    // The meters read so far stay for the user to see, with the reason beside them.
    EXPECT_EQ(rig.engine->Result(), 1);
    EXPECT_EQ(rig.engine->End_Reason(), Scan_End::Too_Noisy);
    const std::string error = rig.engine->Error_Text().toStdString();
    EXPECT_NE(error.find("collisions with no meter read between them"), std::string::npos) << error;
    EXPECT_NE(error.find("noise on the M-Bus line"), std::string::npos) << error;
    EXPECT_LE(rig.Selects_Sent(), TMBusScanDecode::kMost_Collisions_In_A_Row + 1);
    // Collisions down to every digit on a line that never answered are noise, not shared numbers.
    EXPECT_TRUE(rig.engine->Shared_Numbers().empty());
    // The gateway still leaves its analyzer mode, and no end event claims a finished search.
    EXPECT_TRUE(rig.link->sent.back().startsWith("Kelvra_Disable_Analyzer_Mode"));
    for (const auto& report : rig.reports) EXPECT_NE(report.event, 3);
  }
}

}  // namespace
