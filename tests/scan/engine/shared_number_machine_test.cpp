// The secondary search on a scripted line, for the ways meters that share an identification
// number can answer, and for noise that looks like them: the numbers are named and the
// search goes on; answers no line of meters can give still end it, with its error.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <string>

#include "engine_fakes.h"
#include "mbus_line.h"
#include "scan/engine/gateway_commands.h"

namespace {

QByteArray Bytes(std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); }

gateway_sim::Scripted_Meter Meter(int primary, const char* id) {
  const QByteArray telegram = Long_Frame(uint8_t(primary), id, Hex("04 13 39 30 00 00"));
  return {primary, id, 0, {std::vector<uint8_t>(telegram.begin(), telegram.end())}};
}

bool Is_Select(const QByteArray& frame) { return frame.size() == 17 && uint8_t(frame[6]) == 0x52; }

// All eight digits of a select given (no wildcard nibble).
bool Names_A_Number(const QByteArray& frame) {
  for (int i = 7; i < 11; ++i)
    if ((uint8_t(frame[i]) & 0x0F) == 0x0F || (uint8_t(frame[i]) >> 4) == 0x0F) return false;
  return true;
}

struct Line_Rig : Engine_Rig {
  gateway_sim::MBus_Line line;
  explicit Line_Rig(std::vector<gateway_sim::Scripted_Meter> meters) : line(std::move(meters)) {}

  std::string Read() const {
    QStringList ids;
    for (const auto& meter : wired) ids << meter->Secondary_Addresss;
    return ids.join(' ').toStdString();
  }
  std::string Shared() const {
    QStringList numbers;
    for (const QString& number : engine->Shared_Numbers()) numbers << number;
    return numbers.join(' ').toStdString();
  }
  int Selects_Sent() const {
    int selects = 0;
    for (const QByteArray& frame : Sent_Frames()) selects += Is_Select(frame);
    return selects;
  }
};

// Identical single characters sent at once can reach the gateway as one clean E5: the select
// of the shared number then seems to find one meter, and the REQ_UD2 to the selected meter
// meets the collision of their telegrams. At the last digit that names the number too, and
// is no noise either: the meters after it are read.
TEST(Scan_Shared_Number_Machine, Collision_Hidden_Behind_One_E5_Is_Named) {
  Line_Rig rig({Meter(1, "12345678"), Meter(2, "55555500"), Meter(3, "55555500"), Meter(4, "99999999")});
  rig.link->respond = Gateway_Answers([&](const QByteArray& in) -> std::optional<QByteArray> {
    const auto answer = rig.line.Handle_Frame(in.toStdString());
    if (answer.bytes.empty()) return Bytes(gateway::kNo_Slave);
    if (Is_Select(in) && Names_A_Number(in) && answer.bytes == gateway_sim::MBus_Line::Collision_Bytes())
      return QByteArray("\xE5");
    return Bytes(answer.bytes);
  });
  ASSERT_TRUE(rig.Start(saSecondaryAddress));
  rig.Run();
  ASSERT_FALSE(rig.engine->InScan());
  EXPECT_EQ(rig.engine->End_Reason(), Scan_End::Finished) << rig.engine->Error_Text().toStdString();
  EXPECT_EQ(rig.Read(), "12345678 99999999");
  EXPECT_EQ(rig.Shared(), "55555500");
  const Engine_Rig::Report named{5, 0x55555500, 0, 2};
  EXPECT_EQ(std::count(rig.reports.begin(), rig.reports.end(), named), 1);
}

// A line that gives definite answers (the first digit 0 meets NO_SLAVE) but collides at every
// other select, down to every number: more shared numbers than one line of meters can hold.
// The search ends as too noisy, saying why, instead of walking the whole tree.
TEST(Scan_Shared_Number_Machine, More_Shared_Numbers_Than_A_Line_Holds_End_The_Search) {
  Line_Rig rig({});
  rig.link->respond = Gateway_Answers([&](const QByteArray& in) -> std::optional<QByteArray> {
    if (!Is_Select(in) || uint8_t(in[10]) == 0x0F) return Bytes(gateway::kNo_Slave);
    return Bytes(gateway_sim::MBus_Line::Collision_Bytes());
  });
  ASSERT_TRUE(rig.Start(saSecondaryAddress));
  rig.Run();
  ASSERT_FALSE(rig.engine->InScan());
  EXPECT_EQ(rig.engine->Result(), 1);
  EXPECT_EQ(rig.engine->End_Reason(), Scan_End::Too_Noisy);
  const std::string error = rig.engine->Error_Text().toStdString();
  EXPECT_NE(error.find("more than one M-Bus line can carry"), std::string::npos) << error;
  EXPECT_EQ(rig.engine->Shared_Numbers().size(), TMBusScanDecode::kMost_Shared_Numbers + 1);
  // The ten numbers of each last-but-one digit, the selects on the way down, and no more.
  EXPECT_LE(rig.Selects_Sent(), 1 + 7 + 13 * 11);
  EXPECT_TRUE(rig.link->sent.back().startsWith("Kelvra_Disable_Analyzer_Mode"));
}

}  // namespace
