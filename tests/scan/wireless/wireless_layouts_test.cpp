// Every frame layout a wireless meter sends, built in the test from known plain
// records and encrypted with OpenSSL as the meter does: the right key reads each one,
// a wrong key does what each mode allows, plain frames never show as encrypted, and
// each meter is listed under the identity printed on it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scan/wireless/wireless_frame_decoder.h"
#include "scan/wireless/wmbus_frame_builder.h"

namespace {

namespace wb = wmbus_frame_builder;
using Result = Wireless_Frame_Result;

// The meter and, for the long-header rows, a radio module of its own in the link layer.
const wb::Meter kMeter{0x1593, 0x12345678, 0x33, 0x07};  // ELS, water
const wb::Meter kRadio{0x2C2D, 0x04030201, 0x01, 0x37};  // KAM, radio converter
const wb::Key kKey = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6, 0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3C};
const wb::Key kWrong = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6, 0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3D};

// Volume 12345.678 m3 (8-digit BCD, VIF 13) and flow temperature 21 °C (VIF 5B).
const wb::Bytes kRecords = {0x0C, 0x13, 0x78, 0x56, 0x34, 0x12, 0x02, 0x5B, 0x15, 0x00};

enum class Mode { Plain, Five, Seven };

struct Layout {
  const char* name;
  wb::Bytes datagram;
  Mode mode;
  wb::Meter identity;  // the identity the meter is listed under
  wb::Meter link;      // the link layer's, the radio converter's where there is one
};

std::vector<Layout> Layouts() {
  using wb::Ell;
  const wb::Afl_Layout at_10{false, false, false};
  const wb::Afl_Layout at_10_long{false, true, false};
  const wb::Afl_Layout relayed{true, true, false};
  const wb::Afl_Layout moved{true, false, true};
  const wb::Afl_Layout at_10_moved{false, false, true};
  return {
      {"7A mode 5", wb::Short_Mode5(kMeter, kKey, 0x41, kRecords), Mode::Five, kMeter, kMeter},
      {"72 mode 5", wb::Long_Mode5(kRadio, kMeter, kKey, 0x42, kRecords), Mode::Five, kMeter, kRadio},
      {"8C 7A mode 5", wb::Ell_Short_Mode5(kMeter, kKey, 0x43, kRecords), Mode::Five, kMeter, kMeter},
      {"8C 90 7A mode 7", wb::Afl_Mode7(kMeter, kMeter, false, kKey, 0x0B17, 0x44, kRecords), Mode::Seven, kMeter,
       kMeter},
      {"8C 90 72 mode 7", wb::Afl_Mode7(kMeter, kMeter, true, kKey, 0x0B18, 0x45, kRecords), Mode::Seven, kMeter,
       kMeter},
      {"72 mode 0 without idle pair", wb::Long_Plain(kRadio, kMeter, 0x46, kRecords), Mode::Plain, kMeter, kRadio},
      {"78 without header", wb::No_Header(kMeter, kRecords), Mode::Plain, kMeter, kMeter},
      // A meter relayed by a radio converter: the converter in the link layer, the meter in the long header.
      {"8C 72 mode 0 relayed", wb::Relayed_Plain(Ell::Short, kRadio, kMeter, 0x47, kRecords), Mode::Plain, kMeter,
       kRadio},
      {"8C 72 mode 5 relayed", wb::Relayed_Mode5(Ell::Short, kRadio, kMeter, kKey, 0x48, kRecords), Mode::Five, kMeter,
       kRadio},
      {"8D 72 mode 0 relayed", wb::Relayed_Plain(Ell::Long, kRadio, kMeter, 0x49, kRecords), Mode::Plain, kMeter,
       kRadio},
      {"8D 72 mode 5 relayed", wb::Relayed_Mode5(Ell::Long, kRadio, kMeter, kKey, 0x4A, kRecords), Mode::Five, kMeter,
       kRadio},
      {"8C 90 72 mode 7 relayed", wb::Afl_Mode7(kRadio, kMeter, relayed, kKey, 0x0B19, 0x4B, kRecords), Mode::Seven,
       kMeter, kRadio},
      // An AFL right after the link layer, without an extended one.
      {"90 7A mode 7", wb::Afl_Mode7(kMeter, kMeter, at_10, kKey, 0x0B1A, 0x4C, kRecords), Mode::Seven, kMeter, kMeter},
      {"90 72 mode 7 relayed", wb::Afl_Mode7(kRadio, kMeter, at_10_long, kKey, 0x0B1B, 0x4D, kRecords), Mode::Seven,
       kMeter, kRadio},
      // Bit 5 of the configuration word's high byte: the payload four bytes further on.
      {"8C 90 7A mode 7 payload moved", wb::Afl_Mode7(kMeter, kMeter, moved, kKey, 0x0B1C, 0x4E, kRecords), Mode::Seven,
       kMeter, kMeter},
      {"90 7A mode 7 payload moved", wb::Afl_Mode7(kMeter, kMeter, at_10_moved, kKey, 0x0B1D, 0x4F, kRecords),
       Mode::Seven, kMeter, kMeter},
  };
}

class Layouts_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    decoder.Set_Clock([this] { return now; });
  }
  Result Decode(const wb::Bytes& datagram) {
    return decoder.Decode_Wireless_Frame(datagram.data(), static_cast<int>(datagram.size()), rmTelit);
  }
  // As the key dialog leaves the meter for the decoder.
  void Register_Key(const wb::Key& key) {
    list.at(0)->Enable_Key = true;
    list.at(0)->Key = key;
  }

  TList_Slave_wMBus list;
  std::mutex lock;
  Wireless_Frame_Decoder decoder{list, lock};
  QDateTime now = QDateTime(QDate(2026, 12, 10), QTime(13, 0), Qt::UTC);
};

std::string Value(const TVariable_MBus& record) { return QString(record.ValueStr()).replace(',', '.').toStdString(); }

void Expect_Known_Records(const TSlave_wMBus& meter) {
  std::vector<const TVariable_MBus*> real;
  for (const auto& v : meter.List_Var)
    if (v->Real_Wireless_Var) real.push_back(v.get());
  ASSERT_EQ(real.size(), 2u);
  EXPECT_EQ(real[0]->totdati(), QStringLiteral("78563412"));
  EXPECT_EQ(Value(*real[0]), "12345.678");
  EXPECT_EQ(real[0]->type_data, 2);  // volume
  EXPECT_EQ(Value(*real[1]), "21");
  EXPECT_EQ(real[1]->type_data, 12);  // flow temperature
}

void Expect_Identity(const TSlave_wMBus& meter, const wb::Meter& m) {
  EXPECT_EQ(meter.ALA_Manufacturer, m.manufacturer);
  EXPECT_EQ(static_cast<uint32_t>(meter.ALA_Address), m.id);
  EXPECT_EQ(meter.ALA_Version, m.version);
  EXPECT_EQ(meter.ALA_DeviceType, m.device_type);
}

void Expect_Link(const TSlave_wMBus& meter, const wb::Meter& m) {
  EXPECT_EQ(meter.LLA_Manufacturer, m.manufacturer);
  EXPECT_EQ(static_cast<uint32_t>(meter.LLA_Address), m.id);
  EXPECT_EQ(meter.LLA_Version, m.version);
  EXPECT_EQ(meter.LLA_DeviceType, m.device_type);
}

TEST_F(Layouts_Test, The_Right_Key_Reads_Every_Layout_And_Plain_Frames_Read_At_Once) {
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    list.clear();
    const Result first = Decode(layout.datagram);
    ASSERT_EQ(list.size(), 1u);
    if (layout.mode == Mode::Plain) {
      EXPECT_EQ(first, Result::Readable);
    } else {
      // Heard before its key is known: encrypted, nothing to show.
      EXPECT_EQ(first, Result::Not_Readable);
      EXPECT_TRUE(list[0]->Cripted);
      EXPECT_TRUE(list[0]->List_Var.empty());
      Register_Key(kKey);
      EXPECT_EQ(Decode(layout.datagram), Result::Readable);
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0]->Cripted);
    Expect_Known_Records(*list[0]);
    Expect_Identity(*list[0], layout.identity);
    Expect_Link(*list[0], layout.link);
  }
}

TEST_F(Layouts_Test, A_Wrong_Key_Never_Shows_Records) {
  for (const Layout& layout : Layouts()) {
    if (layout.mode == Mode::Plain) continue;
    SCOPED_TRACE(layout.name);
    list.clear();
    now = QDateTime(QDate(2026, 12, 10), QTime(13, 0), Qt::UTC);
    Decode(layout.datagram);
    if (layout.mode == Mode::Five) {
      // Mode 5: the frame is not readable, and the meter shows no records.
      Register_Key(kWrong);
      EXPECT_EQ(Decode(layout.datagram), Result::Not_Readable);
      EXPECT_TRUE(list[0]->Cripted);
      EXPECT_TRUE(list[0]->List_Var.empty());
    } else {
      // Mode 7: the meter keeps what the right key showed, arrival time included.
      Register_Key(kKey);
      ASSERT_EQ(Decode(layout.datagram), Result::Readable);
      const QDateTime read_at = now;
      now = now.addSecs(60);
      Register_Key(kWrong);
      EXPECT_EQ(Decode(layout.datagram), Result::Key_Refused);
      EXPECT_FALSE(list[0]->Cripted);
      EXPECT_EQ(list[0]->DateTime, read_at);
      Expect_Known_Records(*list[0]);
    }
    ASSERT_EQ(list.size(), 1u);
  }
}

// A mode-5 payload whose cipher text happens to begin with 2F is still decrypted.
TEST_F(Layouts_Test, Cipher_Text_That_Begins_Like_Plain_Text_Is_Still_Decrypted) {
  std::optional<wb::Bytes> datagram;
  for (int n = 0; n < 4096 && !datagram; ++n) {
    wb::Meter meter = kMeter;
    meter.id += static_cast<uint32_t>(n >> 8);
    wb::Bytes candidate = wb::Short_Mode5(meter, kKey, static_cast<uint8_t>(n), kRecords);
    if (candidate[15] == 0x2F || candidate[16] == 0x2F) datagram = candidate;
  }
  ASSERT_TRUE(datagram) << "no access number gives cipher text beginning with 2F";
  Decode(*datagram);
  Register_Key(kKey);
  EXPECT_EQ(Decode(*datagram), Result::Readable);
  Expect_Known_Records(*list[0]);
}

// Plain text whose configuration word still says mode 5 (a module that decrypted it)
// is read as it came, the meter's key notwithstanding.
TEST_F(Layouts_Test, Plain_Text_Under_Mode5_Is_Read_As_It_Came) {
  wb::Bytes datagram = wb::Short_Mode5(kMeter, kKey, 0x41, kRecords);
  const wb::Bytes plain = wb::Plain_Blocks(kRecords);
  std::copy(plain.begin(), plain.end(), datagram.begin() + 15);
  Decode(datagram);
  EXPECT_FALSE(list[0]->Cripted);
  Register_Key(kKey);
  EXPECT_EQ(Decode(datagram), Result::Readable);
  Expect_Known_Records(*list[0]);
}

// A meter behind its own radio module: listed under the long header's identity, with the
// radio's in the link-layer fields; a bare-78 meter under its link layer's.
TEST_F(Layouts_Test, Identity_Is_The_One_On_The_Meter) {
  Decode(wb::Long_Plain(kRadio, kMeter, 0x46, kRecords));
  Decode(wb::No_Header(kRadio, kRecords));
  ASSERT_EQ(list.size(), 2u);
  Expect_Identity(*list[0], kMeter);
  EXPECT_EQ(list[0]->ALA_Manu_str, QStringLiteral("ELS"));
  EXPECT_EQ(static_cast<uint32_t>(list[0]->LLA_Address), kRadio.id);
  EXPECT_EQ(list[0]->LLA_Manu_str, QStringLiteral("KAM"));
  Expect_Identity(*list[1], kRadio);
  EXPECT_EQ(list[1]->ALA_Manu_str, QStringLiteral("KAM"));
  EXPECT_FALSE(list[1]->Cripted);
  // Its records are read from byte 11, not taken for a header.
  Expect_Known_Records(*list[1]);
}

// Two meters behind one radio converter, which puts its own identity in the link layer
// of both frames.
const wb::Meter kConverter{0x2C2D, 0x11223344, 0x01, 0x37};
const wb::Meter kFirst{0x1593, 0x87654321, 0x33, 0x07};
const wb::Meter kSecond{0x1593, 0x87654399, 0x33, 0x07};
const wb::Bytes kFirst_Records = {0x0C, 0x13, 0x78, 0x56, 0x34, 0x12};  // 12345.678 m3
const wb::Bytes kSecond_Records = {0x02, 0x5B, 0x15, 0x00};             // 21 °C
const wb::Key kSecond_Key = {0x10, 0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x09,
                             0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};

std::vector<std::string> Values(const TSlave_wMBus& meter) {
  std::vector<std::string> values;
  for (const auto& v : meter.List_Var)
    if (v->Real_Wireless_Var) values.push_back(Value(*v));
  return values;
}

using Values_List = std::vector<std::string>;

TEST_F(Layouts_Test, Two_Meters_Behind_One_Converter_Are_Two_Rows_With_Their_Own_Records) {
  for (const wb::Ell ell : {wb::Ell::Short, wb::Ell::Long}) {
    SCOPED_TRACE(ell == wb::Ell::Short ? "8C" : "8D");
    list.clear();
    EXPECT_EQ(Decode(wb::Relayed_Plain(ell, kConverter, kFirst, 0x01, kFirst_Records)), Result::Readable);
    EXPECT_EQ(Decode(wb::Relayed_Plain(ell, kConverter, kSecond, 0x02, kSecond_Records)), Result::Readable);
    // The first heard again: its own row again, and the second's values stay the second's.
    EXPECT_EQ(Decode(wb::Relayed_Plain(ell, kConverter, kFirst, 0x03, kFirst_Records)), Result::Readable);
    ASSERT_EQ(list.size(), 2u);
    Expect_Identity(*list[0], kFirst);
    Expect_Identity(*list[1], kSecond);
    Expect_Link(*list[0], kConverter);
    Expect_Link(*list[1], kConverter);
    EXPECT_EQ(Values(*list[0]), Values_List{"12345.678"});
    EXPECT_EQ(Values(*list[1]), Values_List{"21"});
    EXPECT_EQ(list[0]->RSSI, -82);
  }
}

// The key dialog leaves the key on the meter's row: only that meter is read with it,
// and the meter is found again by its own identity when it is heard without the converter.
TEST_F(Layouts_Test, A_Key_For_One_Meter_Behind_A_Converter_Unlocks_Only_That_One) {
  for (const wb::Ell ell : {wb::Ell::Short, wb::Ell::Long}) {
    SCOPED_TRACE(ell == wb::Ell::Short ? "8C" : "8D");
    list.clear();
    const wb::Bytes first = wb::Relayed_Mode5(ell, kConverter, kFirst, kKey, 0x51, kFirst_Records);
    const wb::Bytes second = wb::Relayed_Mode5(ell, kConverter, kSecond, kSecond_Key, 0x52, kSecond_Records);
    EXPECT_EQ(Decode(first), Result::Not_Readable);
    EXPECT_EQ(Decode(second), Result::Not_Readable);
    ASSERT_EQ(list.size(), 2u);
    Register_Key(kKey);
    EXPECT_EQ(Decode(first), Result::Readable);
    EXPECT_EQ(Decode(second), Result::Not_Readable);
    EXPECT_FALSE(list[0]->Cripted);
    EXPECT_TRUE(list[1]->Cripted);
    EXPECT_EQ(Values(*list[0]), Values_List{"12345.678"});
    EXPECT_TRUE(list[1]->List_Var.empty());

    // Heard directly, under its own link layer: the same row and the same key.
    EXPECT_EQ(Decode(wb::Short_Mode5(kFirst, kKey, 0x53, kFirst_Records)), Result::Readable);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Values(*list[0]), Values_List{"12345.678"});

    list[1]->Enable_Key = true;
    list[1]->Key = kSecond_Key;
    EXPECT_EQ(Decode(second), Result::Readable);
    EXPECT_EQ(Values(*list[1]), Values_List{"21"});
    ASSERT_EQ(list.size(), 2u);
  }
}

// A record with a manufacturer-specific VIFE keeps its standard value, and a closing
// "any VIF" record (VIF 7E) takes none of the records before it away.
TEST_F(Layouts_Test, Manufacturer_Vife_And_Closing_Any_Vif_Record) {
  const wb::Bytes records = {0x04, 0x93, 0xFF, 0x7D, 0xE8, 0x03, 0x00, 0x00,  // 1 m3, then a manufacturer's VIFE
                             0x04, 0x93, 0xFF, 0x74, 0xE8, 0x03, 0x00, 0x00,  // the same with another
                             0x02, 0x5B, 0x15, 0x00,                          // 21 °C
                             0x01, 0x7E, 0x00};                               // any VIF
  EXPECT_EQ(Decode(wb::Datagram(wb::Join({wb::Link(kMeter), {0x7A, 0x01, 0x00, 0x00, 0x00}, records}))),
            Result::Readable);
  ASSERT_EQ(list[0]->List_Var.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    const TVariable_MBus& r = *list[0]->List_Var[static_cast<size_t>(i)];
    EXPECT_EQ(Value(r), "1") << i;
    EXPECT_EQ(r.Type_Data_Vife, 107) << i;
    EXPECT_EQ(r.Desc_Type_Data(),
              QStringLiteral("Volume m3 - Next VIFEs and Data of This Block Are Manufacturer Specific"));
  }
  EXPECT_EQ(Value(*list[0]->List_Var[2]), "21");
}

}  // namespace
