// The wireless scan machine against a scripted gateway: the exact dialogues of both
// radio modules, key registration, refusals, stop and failures.
#include "scan/wireless/wireless_scan_machine.h"

#include <gtest/gtest.h>

#include <functional>

#include "scan/engine/gateway_commands.h"
#include "scan/wireless/radio_module_commands.h"

namespace {

// The explicit size keeps zero bytes inside a command, which a plain char pointer would cut short.
QByteArray B(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// A gateway whose answers come from a function of the sent datagram; an empty answer
// means none arrives, so the step waits for its time-out.
class Scripted_Host : public Wireless_Scan_Host {
 public:
  std::function<QByteArray(const QByteArray&)> respond;
  std::vector<QByteArray> sent;
  // Reading does not use the answer up: it stays until the next send, so a second look in the same
  // wait finds it again.
  std::optional<QByteArray> answer;
  // Set by a test to let the current wait run out. Each send resets it, so a test that wants
  // several time-outs in a row must set it again before every step.
  bool expired = false;
  int32_t result = -1;
  bool stop = false;
  bool receiving = false;
  bool serial = false;
  int finished = 0;
  std::vector<int32_t> timeouts;

  // The Answer_Test is ignored, so the reply reaches the machine unfiltered. The old answer and
  // time-out are dropped before the new reply is asked for; otherwise a command could be settled
  // by what belonged to the one before it.
  void Send_Wireless(const QByteArray& bytes, Answer_Test) override {
    sent.push_back(bytes);
    answer.reset();
    expired = false;
    const QByteArray reply = respond ? respond(bytes) : QByteArray();
    if (!reply.isEmpty()) answer = reply;
  }
  // An answer wins over an expired wait. A test may therefore set expired at every step, and only
  // commands that got no reply time out.
  Wait_End Look_At_Wireless_Wait(QByteArray& out) override {
    if (!answer) return expired ? Wait_End::Timed_Out : Wait_End::Waiting;
    out = *answer;
    return Wait_End::Answered;
  }
  void Set_TimeOut(int32_t ms) override { timeouts.push_back(ms); }
  void Set_Result(int32_t r) override { result = r; }
  bool Stop_Requested() override { return stop; }
  void Clear_Stop_Requests() override { stop = false; }
  void Set_Receive_Message(bool r) override { receiving = r; }
  bool Serial() override { return serial; }
  void Finish_Scan() override { ++finished; }
  int silent_end = 0;
  void Gateway_Silent_At_End() override { ++silent_end; }
};

// A gateway that carries a well-behaved module of the given kind.
QByteArray Gateway_Answer(const QByteArray& in, bool radiocrafts) {
  if (in == B(gateway::kEnable_Configuration_Mode)) return B(gateway::kConfiguration_Mode_Enabled);
  if (in == B(gateway::kType_Radio_Module)) return B(radiocrafts ? gateway::kRadio_Radiocrafts : gateway::kRadio_Telit);
  if (in == B(gateway::kDisable_Configuration_Mode)) return B(gateway::kConfiguration_Mode_Disabled);
  // The Telit accepts whatever is not a gateway command, so "+++", each register and "ATO" all get
  // the same OK.
  if (!radiocrafts) return B(radio_module::kTelit_OK);
  // The memory dump is 256 bytes plus the prompt, 257 in all; the short-memory row further down
  // sends 10 instead.
  if (in == QByteArray(1, '0')) return QByteArray(256, '\x55') + '>';
  // "X" leaves the module's configuration without a reply. Run_Until does not expire waits, so
  // reception is reached only if the machine goes on after "X" without an answer.
  if (in == QByteArray(1, 'X')) return {};
  return QByteArray(1, '>');
}

class Wireless_Machine : public ::testing::Test {
 protected:
  // Replacing the host with a fresh Scripted_Host also clears respond, so this has to be called
  // again after such a reset.
  void Use_Module(bool radiocrafts) {
    host.respond = [radiocrafts](const QByteArray& in) { return Gateway_Answer(in, radiocrafts); };
  }
  // Runs steps until the machine rests in `step` (at most `limit` steps).
  bool Run_Until(int32_t step, int limit = 2000) {
    // The step is compared before the machine runs, so a machine already in the wanted step is not
    // moved. A wait that gets no answer stays put here, because expired is left alone, and the
    // limit turns that into a false result.
    for (int i = 0; i < limit; ++i) {
      if (machine.Step_Scan() == step) return true;
      machine.Scan_Decode_Wireless();
    }
    return machine.Step_Scan() == step;
  }
  void Add_Meter() {
    auto meter = std::make_unique<TSlave_wMBus>();
    // Address and manufacturer go to the module low byte first: 0x12345678 becomes 78 56 34 12 and
    // 0x2C2D becomes 2D 2C. Every meter added has the same identity, so tests tell them apart by
    // list index unless they change it.
    meter->ALA_Address = 0x12345678;
    meter->ALA_Manufacturer = 0x2C2D;
    meter->ALA_Version = 1;
    meter->ALA_DeviceType = 7;
    // -1 means that the meter has no position in the Radiocrafts key table yet.
    meter->RadioCrafts_Ind_Tab_Decript = -1;
    list.push_back(std::move(meter));
  }

  // The machine works on these three objects, so they are declared before it: they are built first
  // and destroyed last.
  Scripted_Host host;
  TList_Slave_wMBus list;
  std::mutex lock;
  Wireless_Scan_Machine machine{host, list, lock};
};

TEST_F(Wireless_Machine, Telit_Setup_Commands_By_Mode) {
  // The "@" stands for the mode number and is filled in below, so mode 11 expects "ATS400=11".
  const std::vector<QByteArray> all = {"+++",        "ATR\r",      "ATS400=@\r", "ATS401=0\r", "ATS402=191\r",
                                       "ATS420=3\r", "ATS421=0\r", "ATS422=3\r", "ATS430=5\r", "ATS431=5\r",
                                       "ATS440=0\r", "ATS441=0\r", "ATS442=0\r", "ATS452=0\r", "ATS453=0\r",
                                       "ATS454=0\r", "ATO\r"};
  for (int mode : {1, 5, 11, 15, 17}) {
    SCOPED_TRACE(mode);
    // The assignment replaces the contents in place, so the machine keeps talking to the same host
    // object. The machine itself is reused, which also checks that Start begins afresh after a
    // scan left in reception.
    host = Scripted_Host();
    Use_Module(false);
    machine.Start(mode, 3, 0);
    ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kTelit_Receive));
    EXPECT_TRUE(host.receiving);
    EXPECT_EQ(host.result, 1);
    std::vector<QByteArray> expected;
    // Taken by value because replace changes the array it is called on.
    for (QByteArray c : all) {
      // Modes 15 and 17 leave out three registers, which gives 17 - 3 = 14 commands.
      const bool n_mode = mode == 15 || mode == 17;
      if (n_mode && (c == "ATS421=0\r" || c == "ATS442=0\r" || c == "ATS454=0\r")) continue;
      expected.push_back(c.replace("@", QByteArray::number(mode)));
    }
    EXPECT_EQ(expected.size(), mode == 15 || mode == 17 ? 14u : 17u);
    // Guards the two lookups and the begin() + 2 below against a shorter list.
    ASSERT_GE(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[0], B(gateway::kEnable_Configuration_Mode));
    EXPECT_EQ(host.sent[1], B(gateway::kType_Radio_Module));
    EXPECT_EQ(std::vector<QByteArray>(host.sent.begin() + 2, host.sent.end()), expected);
    // Reception sends nothing.
    for (int i = 0; i < 5; ++i) machine.Scan_Decode_Wireless();
    EXPECT_EQ(host.sent.size(), expected.size() + 2);
  }
}

TEST_F(Wireless_Machine, Radiocrafts_Setup_Writes_The_Mode_And_Erases_The_Key_Table) {
  Use_Module(true);
  machine.Start(11, 0, 0);
  ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kRadiocrafts_Receive));
  EXPECT_EQ(machine.RadioModule(), rmRadioCrafts);
  EXPECT_TRUE(host.receiving);
  const auto& s = host.sent;
  ASSERT_GE(s.size(), 7u);
  // A single zero byte, which is not the same as an empty array.
  EXPECT_EQ(s[2], QByteArray(1, '\0'));
  EXPECT_EQ(s[3], QByteArray("0"));
  EXPECT_EQ(s[4], QByteArray("M"));
  // The second byte, 0A, is the one that depends on the mode; the next test lists its value for
  // other modes.
  EXPECT_EQ(s[5], QByteArray::fromHex("030A04000501120116173A013D023701"));
  EXPECT_EQ(s[6], QByteArray(1, '\xFF'));
  // Then "B", the position, eight zero bytes for each of positions 1..63, and "X".
  std::vector<int> erased;
  size_t i = 7;
  // Each round takes three datagrams, and the bound keeps s[i + 2] inside the list. With 63
  // positions, i ends at 7 + 3 * 63 = 196, the index of the closing "X".
  for (; i + 2 < s.size() && s[i] == "B"; i += 3) {
    ASSERT_EQ(s[i + 1].size(), 1);
    // The cast avoids a negative position where char is signed.
    erased.push_back(static_cast<uint8_t>(s[i + 1][0]));
    EXPECT_EQ(s[i + 2], QByteArray(8, '\0'));
  }
  ASSERT_EQ(erased.size(), 63u);
  for (int p = 0; p < 63; ++p) EXPECT_EQ(erased[static_cast<size_t>(p)], p + 1);
  // Nothing may follow the "X".
  ASSERT_EQ(i + 1, s.size());
  EXPECT_EQ(s[i], QByteArray("X"));
}

TEST_F(Wireless_Machine, Radiocrafts_Config_Block_Per_Mode) {
  // Mode 99 is not one of the other rows' modes and gets the same byte as mode 1.
  const std::pair<int, uint8_t> rows[] = {{5, 0x01}, {11, 0x0A}, {15, 0x11}, {17, 0x10}, {1, 0x03}, {99, 0x03}};
  for (const auto& [mode, byte] : rows) {
    EXPECT_EQ(radio_module::Radiocrafts_Config_Block(mode)[1], byte) << mode;
  }
}

TEST_F(Wireless_Machine, Telit_Key_Registration) {
  Use_Module(false);
  Add_Meter();
  std::array<uint8_t, 16> key{};
  // Key bytes 200 to 215 have the top bit set, so a byte printed as signed would show up as -56
  // instead of 200.
  for (int i = 0; i < 16; ++i) key[static_cast<size_t>(i)] = static_cast<uint8_t>(200 + i);

  machine.Start(5, 0, 0);
  // One step is enough to be inside the set-up, where a key must be refused and the meter left as
  // it was.
  machine.Scan_Decode_Wireless();
  EXPECT_FALSE(machine.Insert_Wireless_Key(0, key)) << "refused during the set-up";
  EXPECT_FALSE(list[0]->Enable_Key);
  ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kTelit_Receive));
  EXPECT_FALSE(machine.Insert_Wireless_Key(1, key)) << "no such meter";
  const size_t before = host.sent.size();
  ASSERT_TRUE(machine.Insert_Wireless_Key(0, key));
  EXPECT_TRUE(list[0]->Enable_Key);
  EXPECT_EQ(list[0]->Key, key);
  // Insert_Wireless_Key only stores the key and leaves a request. The next step moves to 200, the
  // one after still receives, and the third switches reception off.
  EXPECT_EQ(machine.Step_Scan(), Wireless_Scan_Machine::kTelit_Receive) << "the scan thread moves the step";
  machine.Scan_Decode_Wireless();
  EXPECT_EQ(machine.Step_Scan(), 200);
  machine.Scan_Decode_Wireless();
  EXPECT_TRUE(host.receiving) << "frames on their way still decode until the module confirms";
  machine.Scan_Decode_Wireless();
  EXPECT_FALSE(host.receiving);
  ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kTelit_Receive));
  EXPECT_TRUE(host.receiving);

  // Registers 461 and 462 take the manufacturer low byte first (0x2D = 45, 0x2C = 44), 463 to 466
  // the address (0x78 = 120 down to 0x12 = 18), then version and device type. The key follows in
  // 470 to 485, one register per byte.
  std::vector<QByteArray> expected = {"+++",         "ATS461=45\r", "ATS462=44\r", "ATS463=120\r", "ATS464=86\r",
                                      "ATS465=52\r", "ATS466=18\r", "ATS467=1\r",  "ATS468=7\r"};
  for (int i = 0; i < 16; ++i)
    expected.push_back("ATS" + QByteArray::number(470 + i) + "=" + QByteArray::number(200 + i) + "\r");
  expected.push_back("ATS460=5\r");
  expected.push_back("ATO\r");
  EXPECT_EQ(std::vector<QByteArray>(host.sent.begin() + static_cast<long>(before), host.sent.end()), expected);
}

TEST_F(Wireless_Machine, Radiocrafts_Key_Registration_And_The_65th_Key) {
  Use_Module(true);
  machine.Start(5, 0, 0);
  ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kRadiocrafts_Receive));
  Add_Meter();
  std::array<uint8_t, 16> key{};
  key.fill(0xA5);
  const size_t before = host.sent.size();
  ASSERT_TRUE(machine.Insert_Wireless_Key(0, key));
  // The table position is given at once by the insertion, before any command goes out.
  EXPECT_EQ(list[0]->RadioCrafts_Ind_Tab_Decript, 1);
  // This step takes the machine out of reception; without it Run_Until would return immediately
  // and nothing would have been sent.
  machine.Scan_Decode_Wireless();
  ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kRadiocrafts_Receive));
  // The position precedes each of the three writes: the meter's eight identity bytes after "B",
  // the key after "K" and two more bytes after "A". Those two are built with an explicit length
  // because the first is zero.
  const std::vector<QByteArray> expected = {QByteArray(1, '\0'),
                                            "B",
                                            QByteArray(1, '\x01'),
                                            QByteArray::fromHex("785634122D2C0107"),
                                            "K",
                                            QByteArray(1, '\x01'),
                                            QByteArray(16, '\xA5'),
                                            "A",
                                            QByteArray(1, '\x01'),
                                            QByteArray("\x00\x40", 2),
                                            "X"};
  EXPECT_EQ(std::vector<QByteArray>(host.sent.begin() + static_cast<long>(before), host.sent.end()), expected);

  // The same meter keeps its position; positions run out after 64 meters.
  ASSERT_TRUE(machine.Insert_Wireless_Key(0, key));
  EXPECT_EQ(list[0]->RadioCrafts_Ind_Tab_Decript, 1);
  machine.Scan_Decode_Wireless();
  // Adds 64 meters to the one already registered, 65 in the list.
  for (int i = 1; i < 65; ++i) Add_Meter();
  int accepted = 0;
  for (int i = 1; i < 65; ++i) {
    ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kRadiocrafts_Receive));
    if (machine.Insert_Wireless_Key(i, key)) ++accepted;
    machine.Scan_Decode_Wireless();
  }
  // The first meter holds position 1, so indices 1 to 63 take positions 2 to 64 and index 64 is
  // refused.
  EXPECT_EQ(accepted, 63);
  EXPECT_EQ(list[64]->RadioCrafts_Ind_Tab_Decript, -1);
  EXPECT_FALSE(list[64]->Enable_Key);
}

TEST_F(Wireless_Machine, Stop_During_Setup_Ends_Without_Finishing_It) {
  Use_Module(false);
  machine.Start(5, 0, 0);
  // Eight steps stop in the middle of the Telit set-up, before "ATO" has been sent.
  for (int i = 0; i < 8; ++i) machine.Scan_Decode_Wireless();
  const size_t before = host.sent.size();
  host.stop = true;
  ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kFinished));
  // Reaching kFinished does not yet report the end; one more step calls Finish_Scan.
  machine.Scan_Decode_Wireless();
  EXPECT_EQ(host.finished, 1);
  EXPECT_FALSE(host.stop);
  // The remaining set-up commands are dropped, and only the gateway's configuration mode is
  // closed.
  EXPECT_EQ(std::vector<QByteArray>(host.sent.begin() + static_cast<long>(before), host.sent.end()),
            std::vector<QByteArray>{B(gateway::kDisable_Configuration_Mode)});
  // A stop is not a failure, so the result stays 1.
  EXPECT_EQ(host.result, 1);
  EXPECT_EQ(host.silent_end, 0);
}

// Stopped after the gateway went silent during reception: none of the commands that
// end it is answered, each waits out its time, and the host is told so once.
TEST_F(Wireless_Machine, Silent_Gateway_At_The_End_Of_Reception_Is_Told) {
  Use_Module(false);
  machine.Start(5, 0, 0);
  ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kTelit_Receive));
  const size_t before = host.sent.size();
  // With no function set, every send from here on goes unanswered.
  host.respond = nullptr;
  host.stop = true;
  for (int i = 0; i < 200 && machine.Step_Scan() != Wireless_Scan_Machine::kFinished; ++i) {
    // Set before each step because each retry clears it when it is sent.
    host.expired = true;
    machine.Scan_Decode_Wireless();
  }
  ASSERT_EQ(machine.Step_Scan(), Wireless_Scan_Machine::kFinished);
  EXPECT_EQ(host.silent_end, 1);
  EXPECT_EQ(host.sent.size() - before, 3u);  // the end command, tried three times
  machine.Scan_Decode_Wireless();
  EXPECT_EQ(host.finished, 1);
}

TEST_F(Wireless_Machine, Failures_End_The_Scan_With_Result_2) {
  struct Row {
    const char* what;
    std::function<QByteArray(const QByteArray&)> respond;
    size_t disable_tries;
  };
  // Only the first gateway refuses the closing command as well, so it is tried three times. The
  // others fail earlier commands but confirm the closing one, which is then sent once.
  const Row rows[] = {
      {"configuration mode refused", [](const QByteArray&) { return QByteArray("NO"); }, 3},
      {"unknown module",
       [](const QByteArray& in) {
         return in == B(gateway::kType_Radio_Module) ? QByteArray("\n\rOTHER\n\r") : Gateway_Answer(in, false);
       },
       1},
      {"Telit refuses a register",
       [](const QByteArray& in) { return in == "ATS402=191\r" ? QByteArray("ERROR\r") : Gateway_Answer(in, false); },
       1},
      {"Telit silent", [](const QByteArray& in) { return in == "ATR\r" ? QByteArray() : Gateway_Answer(in, false); },
       1},
      {"Radiocrafts short memory",
       [](const QByteArray& in) { return in == "0" ? QByteArray(10, '>') : Gateway_Answer(in, true); }, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    host = Scripted_Host();
    host.respond = row.respond;
    machine.Start(5, 0, 0);
    for (int i = 0; i < 100 && machine.Step_Scan() != Wireless_Scan_Machine::kFinished; ++i) {
      machine.Scan_Decode_Wireless();
      host.expired = true;  // whatever waits, waits in vain
    }
    machine.Scan_Decode_Wireless();
    EXPECT_EQ(host.result, 2);
    EXPECT_EQ(host.finished, 1);
    size_t tries = 0;
    // The comparison yields 0 or 1, so the sum counts the closing commands sent.
    for (const QByteArray& s : host.sent) tries += s == B(gateway::kDisable_Configuration_Mode);
    EXPECT_EQ(tries, row.disable_tries);
  }
}

TEST_F(Wireless_Machine, Refused_Key_Registration_Ends_The_Scan_And_Keeps_The_Meters) {
  // Matched by prefix because the value after "=" depends on the meter. The set-up does not use
  // this register, so reception is reached first and only the key registration fails.
  host.respond = [](const QByteArray& in) {
    return in.startsWith("ATS461=") ? QByteArray("ERROR\r") : Gateway_Answer(in, false);
  };
  machine.Start(5, 0, 0);
  ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kTelit_Receive));
  Add_Meter();
  Add_Meter();
  list[1]->ALA_Address = 0x11111111;
  std::array<uint8_t, 16> key{};
  ASSERT_TRUE(machine.Insert_Wireless_Key(0, key));
  ASSERT_TRUE(Run_Until(Wireless_Scan_Machine::kFinished));
  machine.Scan_Decode_Wireless();
  EXPECT_EQ(host.result, 2);
  EXPECT_EQ(host.finished, 1);
  EXPECT_FALSE(host.receiving);
  ASSERT_EQ(list.size(), 2u);
  // The flag was set by the insertion and stays set although the module refused the key.
  EXPECT_TRUE(list[0]->Enable_Key);
}

TEST_F(Wireless_Machine, Serial_Sends_Nothing) {
  host.serial = true;
  machine.Start(5, 0, 0);
  for (int i = 0; i < 10; ++i) machine.Scan_Decode_Wireless();
  EXPECT_TRUE(host.sent.empty());
  // On a serial connection ten steps leave the machine at step 0, so no set-up is begun.
  EXPECT_EQ(machine.Step_Scan(), 0);
}

}  // namespace
