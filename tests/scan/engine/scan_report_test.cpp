// The scan report compared whole, byte for byte, with expected files: every
// telegram of the wired corpus in one report, the wireless test frames in
// another, and meters whose texts need escaping. A field check would miss a
// changed order, an escaping or a line-end fault.
#include "scan/engine/scan_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <mutex>

#include "controls/format_settings.h"
#include "scan/decode/long_frame.h"
#include "scan/decode/telegram_decoder.h"
#include "scan/decode/telegram_report.h"
#include "scan/wireless/wireless_frame_decoder.h"
#include "scan/wireless/wmbus_test_frames.h"
#include "support/temp_dir.h"

namespace {

QByteArray Read_Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each valid wired telegram decoded as the wired scan does, one meter each, in file-name order.
TList_Slave_MBus Wired_Corpus() {
  TList_Slave_MBus list;
  Telegram_Decoder decoder;
  const QDir dir(Test_Data(QStringLiteral("mbus-frames/valid")));
  for (const QString& name : dir.entryList({QStringLiteral("*.hex")}, QDir::Files, QDir::Name)) {
    std::vector<uint8_t> frame;
    QString error;
    EXPECT_TRUE(telegram_report::Parse_Hex(QString::fromLatin1(Read_Bytes(dir.filePath(name))), frame, error))
        << name.toStdString();
    const int length = static_cast<int>(frame.size());
    EXPECT_TRUE(long_frame::Is_Valid(frame.data(), length)) << name.toStdString();
    uint8_t last = 1;
    decoder.Add_Slave_From_Answer(frame.data(), length, -1, list, last);
  }
  return list;
}

// Compares the written report with the expected file; on a difference, says
// where the first one is.
void Expect_Report(const QString& written, const QString& expected_name) {
  const QByteArray actual = Read_Bytes(written);
  const QByteArray expected = Read_Bytes(Test_Data(QStringLiteral("scan-report/") + expected_name));
  ASSERT_FALSE(expected.isEmpty()) << expected_name.toStdString();
  if (actual == expected) return;
  qsizetype at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  ADD_FAILURE() << expected_name.toStdString() << ": first difference at byte " << at
                << "\nexpected: " << expected.mid(std::max<qsizetype>(0, at - 80), 160).toStdString()
                << "\nwritten:  " << actual.mid(std::max<qsizetype>(0, at - 80), 160).toStdString();
}

TEST(Scan_Report_Whole, Wired_Corpus_In_One_Report) {
  const Format_Settings_Scope settings{Format_Settings{}};
  const TList_Slave_MBus list = Wired_Corpus();
  ASSERT_GE(list.size(), 20u);
  Temp_Dir dir;
  Save_XML_File_DLL(list, dir.File("report.xml"));
  Expect_Report(dir.File("report.xml"), "wired-corpus.xml");
}

TEST(Scan_Report_Whole, Wireless_Frames_Readable_And_Encrypted) {
  const Format_Settings_Scope settings{Format_Settings{}};
  const auto frames = Load_Wmbus_Frames();
  ASSERT_FALSE(frames.empty());
  TList_Slave_wMBus list;
  std::mutex lock;
  Wireless_Frame_Decoder decoder{list, lock};
  // The same meter heard encrypted without a key, then in the clear: readable.
  for (const char* name : {"ell-mode5", "afl-mode7", "plain-7a"}) {
    std::vector<uint8_t> datagram = frames.at(name).datagram;
    decoder.Decode_Wireless_Frame(datagram.data(), static_cast<int>(datagram.size()), rmTelit);
  }
  // A meter of another maker heard encrypted only: shown encrypted, without records.
  std::vector<uint8_t> other = frames.at("ell-mode5").datagram;
  other[2] = 0x2D;
  other[3] = 0x2C;
  decoder.Decode_Wireless_Frame(other.data(), static_cast<int>(other.size()), rmTelit);
  ASSERT_EQ(list.size(), 2u);
  Temp_Dir dir;
  Save_Wireless_XML_File_DLL(list, dir.File("report.xml"));
  Expect_Report(dir.File("report.xml"), "wireless.xml");
}

// Texts from outside (a maker's name, a plain-text unit) may hold anything:
// control characters become '?', markup characters are escaped, a CR stays a
// CR when read back, and non-ASCII text is written as UTF-8.
TEST(Scan_Report_Whole, Texts_That_Need_Escaping) {
  const Format_Settings_Scope settings{Format_Settings{}};
  // With surrogates that make no pair (a high one alone, a low one alone, two
  // high ones before a low one, a high one last): each written as '?'.
  const char16_t odd_units[] =
      u"a<b>&c\"d'e\tf\ng\rh\x01i\x1Fj\x7F\u00E9\u00B0\U0001F600k\uFFFEl\uFFFFm"
      u"\xD800n\xDC00o\xD800\xD800\xDC00p\0q\xDBFF";
  const QString odd = QString::fromUtf16(odd_units, std::size(odd_units) - 1);
  TList_Slave_MBus wired;
  auto meter = std::make_unique<TSlave_MBus>();
  meter->Primary_Addresss = 250;
  meter->Secondary_Addresss = odd;
  meter->descManufacture = odd;
  meter->Manufacture = 0x7FFF;
  meter->Version = 255;
  meter->Medium = 7;
  for (const QString& text : {odd, QString(), QStringLiteral(" "), QStringLiteral("\r\n")}) {
    auto record = std::make_unique<TVariable_MBus>();
    const uint8_t dife[] = {0x10, 0x8F, 0x00};
    const uint8_t vife[] = {0xFF, 0x3C};
    const uint8_t data[] = {0x01, 0xAB, 0xFF};
    record->Set_Bytes(0x83, dife, 3, vife, 2, nullptr, 0, 0, data, 3);
    record->VIF = 0xFD;
    record->storage_number = 8589934591;
    record->tarif = 65535;
    record->device = 1023;
    record->function_fild = 3;
    record->dimension = 3;
    record->Set_Texts(text, text);
    meter->List_Var.push_back(std::move(record));
  }
  // Records not read from a telegram show no bytes, whatever their counts say:
  // one made by hand, and an idle filler.
  auto by_hand = std::make_unique<TVariable_MBus>();
  by_hand->nbyte = 4;
  by_hand->numvife = 1;
  by_hand->numdife = 2;
  by_hand->storage_number = -1;
  meter->List_Var.push_back(std::move(by_hand));
  auto filler = std::make_unique<TVariable_MBus>();
  filler->Set_Filler();
  filler->nbyte = 2;
  meter->List_Var.push_back(std::move(filler));
  wired.push_back(std::move(meter));
  wired.push_back(std::make_unique<TSlave_MBus>());  // a meter without records or texts

  TList_Slave_wMBus wireless;
  auto radio = std::make_unique<TSlave_wMBus>();
  radio->ALA_Manu_str = odd;
  radio->ALA_Address = -1;
  radio->ALA_Version = 0xFE;
  radio->ALA_DeviceType = 0x37;
  radio->Cripted = true;
  wireless.push_back(std::move(radio));

  Temp_Dir dir;
  Save_XML_File_DLL(wired, dir.File("wired.xml"));
  Expect_Report(dir.File("wired.xml"), "escaped-wired.xml");
  Save_Wireless_XML_File_DLL(wireless, dir.File("wireless.xml"));
  Expect_Report(dir.File("wireless.xml"), "escaped-wireless.xml");
}

// Identification numbers that several meters answered to follow the nodes, in the order
// given, with or without meters read; a reader walking the Node elements meets none of them.
TEST(Scan_Report_Whole, Shared_Numbers_Follow_The_Nodes) {
  TList_Slave_MBus wired;
  auto meter = std::make_unique<TSlave_MBus>();
  meter->Primary_Addresss = 3;
  meter->Secondary_Addresss = QStringLiteral("12345678");
  meter->descManufacture = QStringLiteral("ACW");
  meter->Manufacture = 1111;
  wired.push_back(std::move(meter));
  Temp_Dir dir;
  Save_XML_File_DLL(wired, dir.File("wired.xml"), {QStringLiteral("55555500"), QStringLiteral("00000001")});
  EXPECT_EQ(Read_Bytes(dir.File("wired.xml")),
            QByteArray("<SCAN_M-Bus_Wired><Node Primary_Address=\"3\" Secondary_Address=\"12345678\" "
                       "Manufacturer=\"ACW (1111)\" Version=\"0\" Type=\"0\"/>"
                       "<Not_Read Secondary_Address=\"55555500\" Reason=\"Several meters answered\"/>"
                       "<Not_Read Secondary_Address=\"00000001\" Reason=\"Several meters answered\"/>"
                       "</SCAN_M-Bus_Wired>"));
  Save_XML_File_DLL({}, dir.File("none-read.xml"), {QStringLiteral("99999999")});
  EXPECT_EQ(Read_Bytes(dir.File("none-read.xml")),
            QByteArray("<SCAN_M-Bus_Wired><Not_Read Secondary_Address=\"99999999\" Reason=\"Several meters "
                       "answered\"/></SCAN_M-Bus_Wired>"));
}

TEST(Scan_Report_Whole, Empty_Lists_Write_An_Empty_Root) {
  Temp_Dir dir;
  Save_XML_File_DLL({}, dir.File("wired.xml"));
  EXPECT_EQ(Read_Bytes(dir.File("wired.xml")), QByteArray("<SCAN_M-Bus_Wired/>"));
  Save_Wireless_XML_File_DLL({}, dir.File("wireless.xml"));
  EXPECT_EQ(Read_Bytes(dir.File("wireless.xml")), QByteArray("<SCAN_M-Bus_Wireless/>"));
}

}  // namespace
