/*
 * Compiles configurations for device types 1 to 5 and checks the files saved in bin/, the refusals
 * and the accepted limits. A test fills a Config_Folder from a fixture or by hand, calls
 * Compile_And_Save_Bank_Files and reads the images back at fixed offsets or as whole blocks.
 * Offsets form a chain: the head gives the node table, a node entry gives its first variable
 * entry, and that gives process addresses. Expected blocks start from the default ones and get
 * their fields by Put; their byte sum comes last, because it counts those fields.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <cstring>
#include <map>

#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/compiler/images_fixture.h"

namespace {

// Relative to the configuration folder. EmptyFolderPerDeviceType cuts the four characters of
// "bin/" off these names to compare them with Bin_Files, so the prefix and that cut belong
// together.
const QString kBank = QStringLiteral("bin/bank.bin");
const QString kBank1 = QStringLiteral("bin/bank1.bin");
const QString kBank2 = QStringLiteral("bin/bank2.bin");

// The names come without the bin/ prefix, so a caller puts it back before Read(). Sorting gives
// two lists of the same files the same order, which the comparisons before and after a compile
// rely on.
QStringList Bin_Files(const Config_Folder& folder) {
  QStringList names = QDir(folder.Path() + QStringLiteral("/bin")).entryList(QDir::Files);
  names.sort();
  return names;
}

// Takes the whole array, where Hex_At takes a range, so a failed comparison of two blocks prints
// both in full.
std::string Hex(const QByteArray& bytes) { return bytes.toHex(' ').toUpper().toStdString(); }

TEST(Gateway_Images, EmptyFolderPerDeviceType) {
  const QByteArray gateway = Default_Gateway_Block();
  // A head with nothing behind it: its offsets point to its own end. After the leading 0x80 come
  // the offset of the node table at 1 and that of the settings area at 5, both 9 here, the size of
  // this head.
  const QByteArray mbus_head = From_Hex("80 09 00 00 00 09 00 00 00");
  // This head has no leading byte: the node table's offset is at 0 and the second offset at 4,
  // both 8.
  const QByteArray plain_head = From_Hex("08 00 00 00 08 00 00 00");
  // A third offset, at 9, gives the wireless table, so this head is 13 (0x0D) bytes long.
  const QByteArray wireless_head = From_Hex("80 0D 00 00 00 0D 00 00 00 0D 00 00 00");
  // The second pass lies behind the 2048-byte Ethernet block and counts its offsets from the start
  // of the file: 0x0809 is 2048 + 9.
  const QByteArray ethernet_image = Default_Ethernet_Block() + From_Hex("80 09 08 00 00 09 08 00 00");
  // Behind the gateway block lies room for 32 key entries of 32 bytes, 1024 in all, which stay
  // zero without wireless meters.
  const QByteArray wireless_bank1 = gateway + QByteArray(1024, '\0');
  // The full set of image files for each type, since the names are compared too. Type 1 has a
  // single file, type 2 and type 3 have three, and types 4 and 5 have two and no bank.bin.
  const std::map<int, std::map<QString, QByteArray>> rows = {
      {1, {{kBank, plain_head}}},
      {2, {{kBank, ethernet_image}, {kBank1, gateway}, {kBank2, mbus_head}}},
      {3, {{kBank, plain_head}, {kBank1, gateway}, {kBank2, mbus_head}}},
      {4, {{kBank1, wireless_bank1}, {kBank2, wireless_head}}},
      {5, {{kBank1, wireless_bank1}, {kBank2, wireless_head}}},
  };
  for (const auto& [type, files] : rows) {
    SCOPED_TRACE(type);
    // Empty but for bin/: without ParGen.xml and M_Bus.xml the compile still saves images, made
    // from defaults.
    Config_Folder folder;
    Compile_And_Save_Bank_Files(type, folder.Path());
    QStringList names;
    for (const auto& [name, bytes] : files) {
      names << name.mid(4);
      const QByteArray saved = folder.Read(name);
      EXPECT_EQ(saved.size(), bytes.size()) << name.toStdString();
      EXPECT_TRUE(saved == bytes) << name.toStdString() << ": " << Hex(saved.left(16));
    }
    // Several files are one set: the stamp that ties them together lies beside them.
    if (files.size() > 1) names << kBank_Stamp_File;
    // The stamp's name was appended behind the map's names, so the list has to be sorted to match
    // the order of Bin_Files.
    names.sort();
    EXPECT_EQ(Bin_Files(folder), names);
  }
  // The block sums the documented defaults give.
  EXPECT_EQ(Hex_At(gateway, 2044, 4), "94 11 00 00");
  // 0x09E9 is 2537. Offset 2044 still lies in the Ethernet block, which keeps its sum in its last
  // four bytes just as the gateway block does (0x1194, 4500).
  EXPECT_EQ(Hex_At(ethernet_image, 2044, 4), "E9 09 00 00");
}

// One saved file against one expected dump. A fixture with two images to compare takes two rows
// and is compiled once for each.
struct Whole_Image {
  int type;
  const char* fixture;
  const char* file;
  const char* expected;
};

TEST(Gateway_Images, WholeImagesByteForByte) {
  const Whole_Image rows[] = {
      {1, "devicenet", "bin/bank.bin", "devicenet/expected_bank.hex"},
      {2, "ethernetip", "bin/bank2.bin", "ethernetip/expected_bank2.hex"},
      {3, "profibus", "bin/bank.bin", "profibus/expected_bank.hex"},
      {3, "profibus", "bin/bank2.bin", "profibus/expected_bank2.hex"},
      {4, "wireless", "bin/bank2.bin", "wireless/expected_bank2.hex"},
  };
  for (const Whole_Image& row : rows) {
    SCOPED_TRACE(row.expected);
    Config_Folder folder;
    Fill_From(folder, QString::fromLatin1(row.fixture));
    Compile_And_Save_Bank_Files(row.type, folder.Path());
    const QByteArray expected = Hex_File(QString::fromLatin1(row.expected));
    const QByteArray saved = folder.Read(QString::fromLatin1(row.file));
    // An empty dump ends the test here, since the loop below would then compare nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(saved.size(), expected.size());
    // Runs over the shorter length, so an image that is too short or too long still reports where
    // its bytes first differ. The size check above catches a difference in length alone.
    for (qsizetype i = 0; i < std::min(saved.size(), expected.size()); ++i)
      if (saved[i] != expected[i]) {
        // Reporting stops at the first difference, because one inserted byte shifts everything
        // behind it. Within the last three bytes of a file Hex_At gives "<outside the file>"
        // instead of four bytes.
        ADD_FAILURE() << "first difference at offset " << i << ": " << Hex_At(saved, i, 4) << " instead of "
                      << Hex_At(expected, i, 4);
        break;
      }
  }
}

// Type 2: bank.bin is the Ethernet block followed by the second pass, whose
// offsets all lie 2048 bytes further on than those of bank2.bin.
TEST(Gateway_Images, EtherNetIPImagesAndBlocks) {
  Config_Folder folder;
  Fill_From(folder, QStringLiteral("ethernetip"));
  Compile_And_Save_Bank_Files(2, folder.Path());

  QByteArray ethernet_block = Hex_File(QStringLiteral("ethernetip/expected_ethernet_record.hex"));
  // The padding below counts on these 132 bytes to bring the block to 2048.
  ASSERT_EQ(ethernet_block.size(), 132);
  ethernet_block += QByteArray(2048 - 132, '\0');
  // 0x0981 is 2433. A sum added up by hand checks the compiler's sum without sharing code with it.
  Put(ethernet_block, 2044, "81 09 00 00");  // the sum added up by hand: 2433
  // The dump of bank2.bin serves as the model for the second pass. Its absolute offsets need 2048
  // added, which the three Put calls below do; the other bytes are the same.
  QByteArray image = Hex_File(QStringLiteral("ethernetip/expected_bank2.hex"));
  // In bank2.bin these offsets are 9 and 58: 9 + 2048 is 0x0809, and 58 + 2048 is 0x083A.
  Put(image, 1, "09 08 00 00 3A 08 00 00");  // node table at 2057, settings at 2106
  // The node entry starts at 9 and keeps the offset of its first variable entry at +7. One node
  // entry of 23 bytes puts the variables at 9 + 23 = 32, which is 2080 in this file.
  Put(image, 9 + 7, "20 08 00 00");          // the node's first variable entry at 2080
  // The variable entry at 32 is 26 bytes long, so its text would start at 58. The settings area
  // starts there as well, because the text is empty.
  Put(image, 32 + 21, "3A 08 00 00");        // the variable's (empty) text at 2106
  const QByteArray bank = folder.Read(kBank);
  EXPECT_EQ(Hex(bank.left(2048)), Hex(ethernet_block));
  EXPECT_EQ(Hex(bank.mid(2048)), Hex(image));

  QByteArray gateway = Default_Gateway_Block();
  Put(gateway, 0x028, "0A 00 00 07 FF FF 00 00 FF FF FF FF");  // gateway off: 255.255.255.255
  Put(gateway, 0x036, "12 AF 12 AF");                          // port 44818
  Put(gateway, 0x168, "64 00 00 00");                          // Eth_NumByte_OUT
  Put(gateway, 0x1FC, "60 09 00 00");                          // Meter_Baud 3: 2400
  Put(gateway, 0x20B, "03");                                   // Meter_Par 2 (ODD): 3
  // The terms come from the bytes changed above: 0x12 + 0xAF is 193, counted twice for the two
  // copies of the port, 0x64 is 100, and 0x60 + 0x09 is 105. The result, 4491, is 0x118B.
  Put(gateway, 0x7FC, "8B 11 00 00");                          // 4500 - 348 - 255 + 193 + 193 + 100 + 105 + 3
  EXPECT_EQ(Hex(folder.Bank1()), Hex(gateway));
}

TEST(Gateway_Images, ProfibusGatewayBlock) {
  Config_Folder folder;
  Fill_From(folder, QStringLiteral("profibus"));
  Compile_And_Save_Bank_Files(3, folder.Path());
  QByteArray gateway = Default_Gateway_Block();
  Put(gateway, 0x030, "FF FF FF FF");
  Put(gateway, 0x036, "11 27 11 27");              // port 10001
  // Two little-endian 32-bit fields: 0xF4 is 244 input bytes and 0x32 is 50 output bytes.
  Put(gateway, 0x168, "F4 00 00 00 32 00 00 00");  // PROFI_NB_IN and PROFI_NB_OUT, full values
  Put(gateway, 0x1FC, "80 25 00 00");              // 9600
  Put(gateway, 0x20B, "02");                       // EVEN
  Put(gateway, 0x2DC, "07 01 01 00");              // PROFI_ID, PROFI_GSD, Enable_TX, Working_mode
  // Has to follow the Put calls, as the sum counts the bytes they set.
  Put_Block_Sum(gateway);
  EXPECT_EQ(Hex(folder.Bank1()), Hex(gateway));
}

// Type 3 compiles the same nodes into two images with different layouts, so each point is looked
// up in both. Node entries are 23 bytes long in either, but the table starts at 8 in bank.bin and
// at 9 in bank2.bin.
TEST(Gateway_Images, ProfibusImageAgainstTheFirstPass) {
  Config_Folder folder;
  Fill_From(folder, QStringLiteral("profibus"));
  Compile_And_Save_Bank_Files(3, folder.Path());
  const QByteArray bank = folder.Read(kBank), bank2 = folder.Bank2();
  // Both nodes in both images (an Enable_Node of another number is refused).
  EXPECT_EQ(Hex_At(bank, 8 + 1, 4), "00 00 00 03");
  // The four bytes at +1 of a node entry hold the address, most significant byte first, so 3 reads
  // 00 00 00 03.
  EXPECT_EQ(Hex_At(bank2, 9 + 1, 4), "00 00 00 03");
  // The legacy ID 0x100000009 is no 32-bit number: ID_Primary 4 in both
  // images, as the window shows it (its low 32 bits, 9, named another meter).
  EXPECT_EQ(Hex_At(bank, 8 + 23 + 1, 4), "00 00 00 04");
  // Adding 23 steps to the entry of the second node.
  EXPECT_EQ(Hex_At(bank2, 9 + 23 + 1, 4), "00 00 00 04");
  // M-Bus transmit on: values start at 2 in bank.bin, at 0 in bank2.bin.
  EXPECT_EQ(U16_At(bank, 54 + 3), 2u);
  // The variable entries follow the two node entries: 8 + 2 * 23 = 54 in bank.bin and 9 + 2 * 23 =
  // 55 in bank2.bin. At +3 an entry holds the address where its value starts.
  EXPECT_EQ(U16_At(bank2, 55 + 3), 0u);
  // The time point with TP_Mod_Regs: 5 bytes against 6.
  EXPECT_EQ(U16_At(bank, 82 + 6) - U16_At(bank, 82 + 3), 5u);
  // At +6 stands the address just behind the value, so the difference is the value's size. The
  // entry lies at 82 in one image and 81 in the other because variable entries take 28 bytes in
  // bank.bin and 26 in bank2.bin. The subtraction is unsigned: an end below the start would give a
  // huge number and fail.
  EXPECT_EQ(U16_At(bank2, 81 + 6) - U16_At(bank2, 81 + 3), 6u);
  // Meter_NS_Error_Code missing: 0 in both, the value the settings window shows for it.
  EXPECT_EQ(U8_At(bank, bank.size() - 1), 0u);
  // The error code is the last byte of the file, so it is found from the end, however long the
  // tables are.
  EXPECT_EQ(U8_At(bank2, bank2.size() - 1), 0u);
}

// The block expected for the wireless fixture on type 4: the defaults with the changes that
// ParGen.xml and the number of wireless meters bring. Numbers are little-endian, so 00 4B 00 00 is
// 0x4B00, 19200, and C8 00 00 00 is 200.
QByteArray Wireless_Gateway_Block() {
  QByteArray gateway = Default_Gateway_Block();
  Put(gateway, 0x028, "0A 00 00 07 FF FF FF 00 0A 00 00 01");  // gateway on: as typed
  Put(gateway, 0x036, "12 AF 12 AF");
  Put(gateway, 0x168, "C8 00 00 00");
  Put(gateway, 0x1F8, "00 4B 00 00 60 09 00 00");  // 19200, then Meter_Baud 3: 2400
  Put(gateway, 0x20A, "00 00");                    // fixed 0, parity NONE
  Put(gateway, 0x210, "01");
  Put(gateway, 0x216, "08");
  Put(gateway, 0x234, "02");  // two wireless meters
  Put(gateway, 0x238, "11");  // wMBus_Mode 3 (N2): 17
  Put(gateway, 0x246, "04");  // radio channel
  Put(gateway, 0x248, "03 05 05");
  Put_Block_Sum(gateway);
  return gateway;
}

TEST(Gateway_Images, WirelessGatewayBlockAndKeyTable) {
  Config_Folder folder;
  Fill_From(folder, QStringLiteral("wireless"));
  Compile_And_Save_Bank_Files(4, folder.Path());
  const QByteArray bank1 = folder.Bank1();
  // 2048 bytes of gateway block and 1024 of key table; the two slices below rely on that size.
  ASSERT_EQ(bank1.size(), 3072);
  EXPECT_EQ(Hex(bank1.left(2048)), Hex(Wireless_Gateway_Block()));
  QByteArray keys = Hex_File(QStringLiteral("wireless/expected_key_table.hex"));
  // Two meters with 32 bytes each. The padding below brings the table to its full 1024 bytes.
  ASSERT_EQ(keys.size(), 64);
  keys += QByteArray(1024 - 64, '\0');
  EXPECT_EQ(Hex(bank1.mid(2048)), Hex(keys));
  EXPECT_FALSE(folder.Exists(kBank));
}

TEST(Gateway_Images, WiredPortNotPresentLeavesWiredNodesOut) {
  Config_Folder folder;
  Fill_From(folder, QStringLiteral("wireless"));
  const QByteArray par_gen = folder.Read(QStringLiteral("ParGen.xml"));
  folder.Write(QStringLiteral("ParGen.xml"), With_Element(par_gen, "Sel_Dev_MBus_Present", "0"));
  // A wired node that is not taken is not read, so its unreadable variable stops nothing.
  QByteArray m_bus = folder.Read(QStringLiteral("M_Bus.xml"));
  // The searched text has to stay spelled as in the fixture's M_Bus.xml: without a match replace()
  // changes nothing, and the wired node would remain readable.
  m_bus.replace("Desc=\"Flow\" Type=\"4\"", "Desc=\"Flow\" Type=\"abc\"");
  folder.Write(QStringLiteral("M_Bus.xml"), m_bus);
  Compile_And_Save_Bank_Files(4, folder.Path());
  const QByteArray bank2 = folder.Bank2();
  // 13 is the size of the head. With the wired port present, the fixture's one wired entry of 26
  // bytes comes first and the wireless table lies at 39, where WirelessMeterIdentity reads it.
  EXPECT_EQ(U32_At(bank2, 9), 13u);  // the wireless table moves up
  EXPECT_EQ(Hex_At(bank2, 13 + 1, 4), "00 00 01 02");
  EXPECT_EQ(U16_At(bank2, 13 + 14), 0u);          // addresses start over without the wired node
  EXPECT_EQ(U8_At(bank2, bank2.size() - 3), 0u);  // wired node count in the settings area
  // Leaving the wired node out does not touch the count of wireless meters in bank1.bin.
  EXPECT_EQ(U8_At(folder.Bank1(), 0x234), 2u);
}

TEST(Gateway_Images, NodesWithoutMBusTypeAreWired) {
  Config_Folder folder;
  // There is no ParGen.xml here, and both wired nodes are still expected in the image: a missing
  // Sel_Dev_MBus_Present does not leave them out.
  folder.Write(QStringLiteral("M_Bus.xml"), Images_File(QStringLiteral("devicenet/M_Bus.xml")));
  Compile_And_Save_Bank_Files(4, folder.Path());
  const QByteArray bank2 = folder.Bank2();
  // With 26 bytes per entry, 13 + 52 = 65 is where a wireless table would start; the offset is
  // written although that table is empty.
  EXPECT_EQ(U32_At(bank2, 9), 13u + 2 * 26);  // two wired entries, no wireless meter
  EXPECT_EQ(U8_At(folder.Bank1(), 0x234), 0u);
  // Nothing is reserved for a wired node's signal strength: its address is that of the first value.
  EXPECT_EQ(U16_At(bank2, 13 + 24), U16_At(bank2, U32_At(bank2, 13 + 7) + 3));
}

TEST(Gateway_Images, ProfinetSettingsAndRecord) {
  Config_Folder folder;
  Fill_From(folder, QStringLiteral("profinet"));
  // Puts the wireless fixture's network beside the profinet settings, so the addresses below are
  // those of its meters.
  folder.Write(QStringLiteral("M_Bus.xml"), Images_File(QStringLiteral("wireless/M_Bus.xml")));
  Compile_And_Save_Bank_Files(5, folder.Path());
  const QByteArray bank1 = folder.Bank1(), bank2 = folder.Bank2();
  ASSERT_EQ(bank1.size(), 3072);
  // No wired port: the wireless table at 13; the first meter's values from 7 (1 + 4 + 2 reserved).
  EXPECT_EQ(U32_At(bank2, 9), 13u);
  // The meter's own data come before its values: one byte at address 0 (+14), four bytes at 1
  // (+17) and two bytes for the signal strength at 5 (+24). The first value therefore starts at 7.
  EXPECT_EQ(Hex_At(bank2, 13 + 14, 2), "00 00");
  EXPECT_EQ(Hex_At(bank2, 13 + 17, 2), "01 00");
  EXPECT_EQ(Hex_At(bank2, 13 + 24, 2), "05 00");
  // A node entry keeps the offset of its first variable entry at +7, counted from the start of the
  // file.
  const uint32_t first_variable = U32_At(bank2, 13 + 7);
  EXPECT_EQ(U16_At(bank2, first_variable + 3), 7u);
  // The settings area, found through the head's offset at 5. It carries the gateway octets C0 A8
  // 00 01, while the block in bank1.bin below holds FF FF FF FF at 0x030. The bytes 94 88 and 9F
  // 05 (1439) appear in both.
  EXPECT_EQ(Hex_At(bank2, U32_At(bank2, 5), 26),
            "C0 A8 01 14 FF FF FF 00 C0 A8 00 01 00 94 88 9F 05 04 01 64 00 00 00 00 00 FF");

  QByteArray gateway = Default_Gateway_Block();
  Put(gateway, 0x028, "C0 A8 01 14 FF FF FF 00 FF FF FF FF");
  Put(gateway, 0x036, "94 88 94 88");                                      // port 34964
  Put(gateway, 0x158, "67 61 74 65 77 61 79 2D 6E 6F 72 74 68 2D 31 00");  // "gateway-north-1", 0x167 stays 0
  Put(gateway, 0x168, "9F 05 00 00");
  // 0x4B00 is 19200 and 0x12C0 is 4800, each stored in four bytes.
  Put(gateway, 0x1F8, "00 4B 00 00 C0 12 00 00");  // 19200, Meter_Baud 4: 4800
  Put(gateway, 0x20B, "02");
  Put(gateway, 0x210, "01");
  Put(gateway, 0x216, "08");
  Put(gateway, 0x234, "02");
  Put(gateway, 0x238, "01");  // wMBus_Mode missing: S
  Put(gateway, 0x246, "08");
  Put(gateway, 0x248, "03 05 05");
  Put_Block_Sum(gateway);
  EXPECT_EQ(Hex(bank1.left(2048)), Hex(gateway));
}

// The record holds the station name in 16 bytes: a name of 16 characters fills
// them; a longer one is refused, since the GSDML would name another station.
TEST(Gateway_Images, StationNameBeyondSixteenCharactersIsRefused) {
  // 16 and 17 characters, the two sides of the limit.
  for (const char* name : {"abcdefghijklmnop", "abcdefghijklmnopq"}) {
    SCOPED_TRACE(name);
    Config_Folder folder;
    folder.Write(QStringLiteral("ParGen.xml"), Par_Gen({{"Meter_Baud", "0"},
                                                        {"Meter_Par", "0"},
                                                        {"Meter_Req_Delay", "0"},
                                                        {"PROFINET_NAME_STA", name},
                                                        {"PROFINET_NB_OUT", "1"}}));
    if (std::strlen(name) > 16) {
      // A refused name leaves no new image to look at, so the loop goes on to the next one.
      EXPECT_THROW(Compile_And_Save_Bank_Files(5, folder.Path()), Compile_Error);
      continue;
    }
    Compile_And_Save_Bank_Files(5, folder.Path());
    const QByteArray bank1 = folder.Bank1();
    // The name takes all 16 bytes, with no closing zero. 0x158 + 16 is 0x168, where the byte count
    // starts, so the next check also shows that the name did not run over into it.
    EXPECT_EQ(bank1.mid(0x158, 16), QByteArray(name));
    EXPECT_EQ(Hex_At(bank1, 0x168, 4), "01 00 00 00");
  }
}

// Single-slave working mode: every node's data start at 4 and the nodes share
// the same addresses. Each image is walked through its documented offsets.
TEST(Gateway_Images, SingleSlaveNodesShareAddresses) {
  // Each node has one enabled variable with Dim 2, a value of four bytes.
  const QByteArray two_nodes =
      "<M-Bus_Network>"
      "<Nodo ID_Primary=\"1\"><Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\" Scale=\"1\"/></Nodo>"
      "<Nodo ID_Primary=\"2\"><Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\" Scale=\"1\"/></Nodo>"
      "</M-Bus_Network>";
  struct Row {
    int type;
    QString file;
    qsizetype node_table_field;  // where the image's head gives the node table
    int node_entry_size;
  };
  // bank.bin of types 1 and 3 starts with the node table's offset, while bank2.bin has one byte
  // before it. Type 2's bank.bin carries such a head behind the Ethernet block, so its field is at
  // 2048 + 1. Node entries are 26 bytes long for types 4 and 5 and 23 for the others.
  const Row rows[] = {
      {1, kBank, 0, 23}, {2, kBank, 2049, 23}, {2, kBank2, 1, 23}, {3, kBank2, 1, 23},
      {3, kBank, 0, 23}, {4, kBank2, 1, 26},   {5, kBank2, 1, 26},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.type) + " " + row.file.toStdString());
    Config_Folder folder;
    folder.Write(QStringLiteral("M_Bus.xml"), two_nodes);
    // One set of settings serves all five types, with the elements of several fieldbuses side by
    // side. Working_mode 1 is the mode under test, and Sel_Dev_MBus_Present 1 keeps the wired
    // nodes in the images of types 4 and 5.
    folder.Write(QStringLiteral("ParGen.xml"), Par_Gen({{"DN_ID", "1"},
                                                        {"DN_BAUD", "0"},
                                                        {"DN_NB_IN", "8"},
                                                        {"PROFI_ID", "1"},
                                                        {"PROFI_NB_IN", "8"},
                                                        {"PROFI_GSD", "0"},
                                                        {"Working_mode", "1"},
                                                        {"Sel_Dev_MBus_Present", "1"},
                                                        {"Meter_Baud", "0"},
                                                        {"Meter_Par", "0"},
                                                        {"Meter_Req_Delay", "0"}}));
    Compile_And_Save_Bank_Files(row.type, folder.Path());
    const QByteArray image = folder.Read(row.file);
    // Offsets count from the start of the file, in type 2's bank.bin too, so they are used below
    // without a correction.
    const uint32_t nodes = U32_At(image, row.node_table_field);
    for (int n = 0; n < 2; ++n) {
      // For the second node in type 4's bank2.bin the entry is at 13 + 26 = 39, so its offset is
      // read at 46.
      const uint32_t variable = U32_At(image, nodes + n * row.node_entry_size + 7);
      // The value starts at 4 and, being four bytes long, ends before 8. The second node has to
      // show the same pair as the first, where addresses that ran on would give it higher ones.
      EXPECT_EQ(U16_At(image, variable + 3), 4u) << "node " << n + 1;
      EXPECT_EQ(U16_At(image, variable + 6), 8u) << "node " << n + 1;
    }
  }
}

// The wireless address is most significant byte first in the node entry and
// little-endian in the key table; a key not enabled writes no key bytes.
TEST(Gateway_Images, WirelessMeterIdentity) {
  Config_Folder folder;
  Fill_From(folder, QStringLiteral("wireless"));
  Compile_And_Save_Bank_Files(4, folder.Path());
  const QByteArray bank1 = folder.Bank1(), bank2 = folder.Bank2();
  // The wired entry fills bytes 13 to 38, so the first wireless entry is at 39.
  EXPECT_EQ(Hex_At(bank2, 39 + 1, 4), "00 00 01 02");
  // The key table starts at 2048, and an entry keeps the address at +2: the same four bytes as
  // above in reverse order.
  EXPECT_EQ(Hex_At(bank1, 2048 + 2, 4), "02 01 00 00");
  // The second meter's entry lies 32 bytes further on. Its key is not enabled, so the 17 bytes
  // from +8 stay zero.
  EXPECT_EQ(Hex_At(bank1, 2048 + 32 + 8, 17), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

// One compile that has to stop. The text replaces the whole file, whose name must be spelled as in
// the fixture (pargen.xml, PARGEN.XML): on a case-sensitive file system another spelling would add
// a second file and leave the good one in place.
struct Failure_Case {
  const char* name;
  int type;
  const char* fixture;
  const char* file;
  QByteArray text;
  const char* message;  // a part of the error text
};

// Numbers the meters from 1 to count. Each gets an enabled variable, because the limit of 32
// applies to wireless meters with enabled variables: 33 of them stop the compile, and 32 fill the
// key table.
QByteArray Wireless_Meters(int count) {
  QByteArray nodes = "<M-Bus_Network>";
  for (int i = 0; i < count; ++i)
    nodes += "<Nodo MBus_Type=\"0\" wMBus_Add=\"" + QByteArray::number(i + 1) +
             "\"><Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/></Nodo>";
  return nodes + "</M-Bus_Network>";
}

QByteArray Repeat(const QByteArray& text, int count) {
  QByteArray all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// Builds the rows from the fixtures' own files or from small networks made for one case.
// With_Element replaces an element's text, or takes the element out when it gets nullptr.
std::vector<Failure_Case> Failure_Cases() {
  const QByteArray devicenet = Images_File(QStringLiteral("devicenet/ParGen.xml"));
  const QByteArray ethernetip = Images_File(QStringLiteral("ethernetip/pargen.xml"));
  const QByteArray profibus = Images_File(QStringLiteral("profibus/PARGEN.XML"));
  const QByteArray wireless = Images_File(QStringLiteral("wireless/ParGen.xml"));
  const QByteArray profinet = Images_File(QStringLiteral("profinet/ParGen.xml"));
  QByteArray bad_wired_variable = Images_File(QStringLiteral("wireless/M_Bus.xml"));
  bad_wired_variable.replace("Desc=\"Flow\" Type=\"4\"", "Desc=\"Flow\"");
  QByteArray profibus_only_node = Images_File(QStringLiteral("profibus/M_Bus.xml"));
  // Takes Dim out together with Fun_Field; the refusal expected for this row names Fun_Field.
  profibus_only_node.replace("Desc=\"Energy\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\"", "Desc=\"Energy\" Type=\"0\"");
  const QByteArray node_head = "<Nodo ID_Primary=\"1\">";
  const QByteArray byte_variable = "<Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/>";
  // Several ranges are tried one past their end, such as 64 for a limit of 63. The size cases are
  // calculated: 343 values of 191 bytes take 65513 addresses and fit, while the 344th brings them
  // to 65704, so the message names variable 344. The 7700 variable entries of 26 bytes take 200200
  // bytes, beyond the 200000 allowed even before the head, the node and the settings are added.
  return {
      {"DN_ID missing", 1, "devicenet", "ParGen.xml", With_Element(devicenet, "DN_ID", nullptr),
       "ParGen.xml: the value \"DN_ID\" is missing"},
      {"DN_NB_IN not a number", 1, "devicenet", "ParGen.xml", With_Element(devicenet, "DN_NB_IN", "many"),
       "ParGen.xml: the value \"DN_NB_IN\" is not a number (\"many\")"},
      {"Meter_Baud not a number", 2, "ethernetip", "pargen.xml", With_Element(ethernetip, "Meter_Baud", "abc"),
       "\"Meter_Baud\" is not a number (\"abc\")"},
      // The station address and the input byte count go into one byte of the
      // PROFIBUS image: beyond the bus's limits they were cut to their low byte.
      {"PROFIBUS station address 999", 3, "profibus", "PARGEN.XML", With_Element(profibus, "PROFI_ID", "999"),
       "ParGen.xml: the value \"PROFI_ID\" (\"999\") is outside 0 to 125."},
      {"PROFIBUS station address 126", 3, "profibus", "PARGEN.XML", With_Element(profibus, "PROFI_ID", "126"),
       "\"PROFI_ID\" (\"126\") is outside 0 to 125"},
      {"PROFIBUS input bytes 9999", 3, "profibus", "PARGEN.XML", With_Element(profibus, "PROFI_NB_IN", "9999"),
       "ParGen.xml: the value \"PROFI_NB_IN\" (\"9999\") is outside 0 to 244."},
      {"PROFIBUS input bytes 245", 3, "profibus", "PARGEN.XML", With_Element(profibus, "PROFI_NB_IN", "245"),
       "\"PROFI_NB_IN\" (\"245\") is outside 0 to 244"},
      {"PROFIBUS output bytes 999", 3, "profibus", "PARGEN.XML", With_Element(profibus, "PROFI_NB_OUT", "999"),
       "ParGen.xml: the value \"PROFI_NB_OUT\" (\"999\") is outside 0 to 244."},
      // The image holds the count whether or not transmission is on.
      {"PROFIBUS output bytes 300 with transmission off", 3, "profibus", "PARGEN.XML",
       With_Element(With_Element(profibus, "Enable_TX", "0"), "PROFI_NB_OUT", "300"),
       "\"PROFI_NB_OUT\" (\"300\") is outside 0 to 244"},
      {"PROFIBUS output bytes -1", 3, "profibus", "PARGEN.XML", With_Element(profibus, "PROFI_NB_OUT", "-1"),
       "\"PROFI_NB_OUT\" (\"-1\") is outside 0 to 244"},
      {"PROFI_GSD read strictly by the PROFIBUS image", 3, "profibus", "PARGEN.XML",
       With_Element(profibus, "PROFI_GSD", "yes"), "\"PROFI_GSD\" is not a number (\"yes\")"},
      {"Meter_Req_Delay missing", 3, "profibus", "PARGEN.XML", With_Element(profibus, "Meter_Req_Delay", nullptr),
       "\"Meter_Req_Delay\" is missing"},
      {"Fun_Field missing in a node only the PROFIBUS image takes", 3, "profibus", "M_Bus.xml", profibus_only_node,
       "M_Bus.xml, node 1, variable 1: the value \"Fun_Field\" is missing"},
      {"Type missing in a wired node", 4, "wireless", "M_Bus.xml", bad_wired_variable,
       "M_Bus.xml, node 2, variable 1: the value \"Type\" is missing"},
      {"Meter_Par missing", 5, "profinet", "ParGen.xml", With_Element(profinet, "Meter_Par", nullptr),
       "\"Meter_Par\" is missing"},
      // Values the settings window refuses, which went into the images as other
      // values (an octet's or a delay's low bits, another list entry, a fallback).
      {"DN_ID 64", 1, "devicenet", "ParGen.xml", With_Element(devicenet, "DN_ID", "64"),
       "ParGen.xml: the value \"DN_ID\" (\"64\") is outside 0 to 63."},
      {"DN_BAUD 3", 1, "devicenet", "ParGen.xml", With_Element(devicenet, "DN_BAUD", "3"),
       "\"DN_BAUD\" (\"3\") is outside 0 to 2"},
      {"DN_NB_IN 456", 1, "devicenet", "ParGen.xml", With_Element(devicenet, "DN_NB_IN", "456"),
       "\"DN_NB_IN\" (\"456\") is outside 0 to 455"},
      {"Meter_Req_Delay 70000 in two bytes", 1, "devicenet", "ParGen.xml",
       With_Element(devicenet, "Meter_Req_Delay", "70000"), "\"Meter_Req_Delay\" (\"70000\") is outside 0 to 65535"},
      {"Meter_NS_Error_Code 0x100", 1, "devicenet", "ParGen.xml",
       With_Element(devicenet, "Meter_NS_Error_Code", "0x100"),
       "\"Meter_NS_Error_Code\" (\"0x100\") is outside 0 to 255"},
      {"Eth_IP1 999", 2, "ethernetip", "pargen.xml", With_Element(ethernetip, "Eth_IP1", "999"),
       "ParGen.xml: the value \"Eth_IP1\" (\"999\") is outside 0 to 255."},
      {"Eth_SM4 not a number", 2, "ethernetip", "pargen.xml", With_Element(ethernetip, "Eth_SM4", "abc"),
       "\"Eth_SM4\" is not a number (\"abc\")"},
      {"Eth_NumByte_OUT 497", 2, "ethernetip", "pargen.xml", With_Element(ethernetip, "Eth_NumByte_OUT", "497"),
       "\"Eth_NumByte_OUT\" (\"497\") is outside 0 to 496"},
      {"Meter_Baud 9 outside its list", 2, "ethernetip", "pargen.xml", With_Element(ethernetip, "Meter_Baud", "9"),
       "\"Meter_Baud\" (\"9\") is outside 0 to 7"},
      {"Meter_Req_Delay 70000 in four bytes", 2, "ethernetip", "pargen.xml",
       With_Element(ethernetip, "Meter_Req_Delay", "70000"), "\"Meter_Req_Delay\" (\"70000\") is outside 0 to 65535"},
      {"Working_mode 2", 2, "ethernetip", "pargen.xml", With_Element(ethernetip, "Working_mode", "2"),
       "\"Working_mode\" (\"2\") is outside 0 to 1"},
      {"Eth_IP4 256 of a hidden Ethernet group", 3, "profibus", "PARGEN.XML",
       With_Element(With_Element(profibus, "Hardware_Type", "0"), "Eth_IP4", "256"),
       "\"Eth_IP4\" (\"256\") is outside 0 to 255"},
      {"Meter_Par 3", 3, "profibus", "PARGEN.XML", With_Element(profibus, "Meter_Par", "3"),
       "\"Meter_Par\" (\"3\") is outside 0 to 2"},
      {"Meter_Req_Delay 70000 of the PROFIBUS image", 3, "profibus", "PARGEN.XML",
       With_Element(profibus, "Meter_Req_Delay", "70000"), "\"Meter_Req_Delay\" (\"70000\") is outside 0 to 65535"},
      {"Eth_GAT2 300 with the gateway on", 4, "wireless", "ParGen.xml", With_Element(wireless, "Eth_GAT2", "300"),
       "\"Eth_GAT2\" (\"300\") is outside 0 to 255"},
      {"wMBus_Mode 5", 4, "wireless", "ParGen.xml", With_Element(wireless, "wMBus_Mode", "5"),
       "\"wMBus_Mode\" (\"5\") is outside 0 to 4"},
      {"wMBus_Radio_Channel 9", 4, "wireless", "ParGen.xml", With_Element(wireless, "wMBus_Radio_Channel", "9"),
       "\"wMBus_Radio_Channel\" (\"9\") is outside 0 to 8"},
      {"Sel_Dev_MBus_Present 2", 4, "wireless", "ParGen.xml", With_Element(wireless, "Sel_Dev_MBus_Present", "2"),
       "\"Sel_Dev_MBus_Present\" (\"2\") is outside 0 to 1"},
      {"Meter_NS_Error_Code 300 with the wire present", 4, "wireless", "ParGen.xml",
       With_Element(wireless, "Meter_NS_Error_Code", "300"), "\"Meter_NS_Error_Code\" (\"300\") is outside 0 to 255"},
      {"PROFINET_IP1 999", 5, "profinet", "ParGen.xml", With_Element(profinet, "PROFINET_IP1", "999"),
       "\"PROFINET_IP1\" (\"999\") is outside 0 to 255"},
      {"PROFINET_NB_OUT 0 typed", 5, "profinet", "ParGen.xml", With_Element(profinet, "PROFINET_NB_OUT", "0"),
       "\"PROFINET_NB_OUT\" (\"0\") is outside 1 to 1439"},
      {"PROFINET_NB_OUT 1440 typed", 5, "profinet", "ParGen.xml", With_Element(profinet, "PROFINET_NB_OUT", "1440"),
       "\"PROFINET_NB_OUT\" (\"1440\") is outside 1 to 1439"},
      // The settings window checks an automatic count as it checks a typed one.
      {"PROFINET_NB_OUT 0 counted", 5, "profinet", "ParGen.xml",
       With_Element(With_Element(profinet, "PROFINET_AUTO_CALC_BYTE", "1"), "PROFINET_NB_OUT", "0"),
       "\"PROFINET_NB_OUT\" (\"0\") is outside 1 to 1439"},
      {"PROFINET_NB_OUT 5000 counted", 5, "profinet", "ParGen.xml",
       With_Element(With_Element(profinet, "PROFINET_AUTO_CALC_BYTE", "1"), "PROFINET_NB_OUT", "5000"),
       "\"PROFINET_NB_OUT\" (\"5000\") is outside 1 to 1439"},
      {"Meter_Req_Delay -1 without the wire", 5, "profinet", "ParGen.xml",
       With_Element(profinet, "Meter_Req_Delay", "-1"), "\"Meter_Req_Delay\" (\"-1\") is outside 0 to 65535"},
      // The settings area takes the delay and the node state value with or
      // without the wire: the window tests them while their group is hidden.
      {"Meter_Req_Delay 70000 without the wire", 4, "wireless", "ParGen.xml",
       With_Element(With_Element(wireless, "Sel_Dev_MBus_Present", "0"), "Meter_Req_Delay", "70000"),
       "\"Meter_Req_Delay\" (\"70000\") is outside 0 to 65535"},
      {"Meter_NS_Error_Code 300 without the wire", 4, "wireless", "ParGen.xml",
       With_Element(With_Element(wireless, "Sel_Dev_MBus_Present", "0"), "Meter_NS_Error_Code", "300"),
       "\"Meter_NS_Error_Code\" (\"300\") is outside 0 to 255"},
      {"33 wireless meters", 4, "wireless", "M_Bus.xml", Wireless_Meters(33),
       "M_Bus.xml, node 33: more than 32 wireless meters with enabled variables"},
      {"more than 255 nodes", 2, "ethernetip", "M_Bus.xml",
       "<M-Bus_Network>" + Repeat(node_head + byte_variable + "</Nodo>", 256) + "</M-Bus_Network>",
       "more than 255 nodes"},
      {"addresses beyond 65535", 1, "devicenet", "M_Bus.xml",
       "<M-Bus_Network>" + node_head +
           // The longest value the window takes (191 bytes): 344 of them pass 65535.
           Repeat("<Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"7\" Length=\"191\"/>", 344) +
           "</Nodo></M-Bus_Network>",
       "M_Bus.xml, node 1, variable 344: the process image would need more than 65536 bytes"},
      {"image beyond its buffer", 3, "profibus", "M_Bus.xml",
       "<M-Bus_Network>" + node_head + Repeat(byte_variable, 7700) + "</Nodo></M-Bus_Network>",
       "would need 200254 bytes; the device takes at most 200000"},
      {"VIF text too long", 4, "wireless", "M_Bus.xml",
       "<M-Bus_Network>" + node_head + "<Variabile Enable=\"1\" Type=\"21\" Fun_Field=\"0\" Dim=\"0\" VIF_ASCII=\"" +
           QByteArray(256, 'v') + "\"/></Nodo></M-Bus_Network>",
       "is refused: The VIF text is longer than 255 characters."},
  };
}

// A failed compile saves nothing: the images of the last good compile stay byte for byte.
TEST(Gateway_Images, FailedCompileNamesTheCauseAndKeepsTheSavedImages) {
  for (const Failure_Case& row : Failure_Cases()) {
    SCOPED_TRACE(row.name);
    Config_Folder folder;
    Fill_From(folder, QString::fromLatin1(row.fixture));
    // The good compile has to come first: it leaves the images that the failing one must not
    // touch.
    Compile_And_Save_Bank_Files(row.type, folder.Path());
    const QStringList names = Bin_Files(folder);
    std::vector<QByteArray> before;
    // Filled in the order of names, so before[i] belongs to names[i]. Where a stamp was saved, it
    // is compared as well.
    for (const QString& name : names) before.push_back(folder.Read(QStringLiteral("bin/") + name));

    folder.Write(QString::fromLatin1(row.file), row.text);
    try {
      Compile_And_Save_Bank_Files(row.type, folder.Path());
      // Records a failure without leaving the test, so the file checks below still run if the
      // compile went through.
      ADD_FAILURE() << "the compile did not stop";
    } catch (const Compile_Error& e) {
      // Searches for a part of the text, which lets a row leave out the file name or the closing
      // words.
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
    // The failed compile may neither add a file to bin/ nor remove one.
    ASSERT_EQ(Bin_Files(folder), names);
    for (int i = 0; i < names.size(); ++i)
      EXPECT_TRUE(folder.Read(QStringLiteral("bin/") + names[i]) == before[i]) << names[i].toStdString();
  }
}

// What the window lets through still compiles: fields it tests only under a
// check box or a list position, fields it never tests, and the range ends.
TEST(Gateway_Images, ValuesTheWindowPassesStillCompile) {
  // The accepted side of the limits in Failure_Cases: 63 passes where 64 is refused, and likewise
  // 455 and 456, 244 and 245, 1439 and 1440. Eth_GAT1 999 passes because the fixture's gateway is
  // off, while Eth_IP1 999 is refused.
  const QByteArray devicenet = Images_File(QStringLiteral("devicenet/ParGen.xml"));
  const QByteArray ethernetip = Images_File(QStringLiteral("ethernetip/pargen.xml"));
  const QByteArray profibus = Images_File(QStringLiteral("profibus/PARGEN.XML"));
  const QByteArray wireless = Images_File(QStringLiteral("wireless/ParGen.xml"));
  const QByteArray profinet = Images_File(QStringLiteral("profinet/ParGen.xml"));
  const struct {
    const char* name;
    int type;
    const char* fixture;
    const char* file;
    QByteArray text;
  } rows[] = {
      {"range ends", 1, "devicenet", "ParGen.xml",
       With_Element(With_Element(With_Element(devicenet, "DN_ID", "63"), "DN_NB_IN", "455"), "Meter_Req_Delay",
                    "65535")},
      {"gateway octets with the gateway off", 2, "ethernetip", "pargen.xml",
       With_Element(ethernetip, "Eth_GAT1", "999")},
      {"octets missing keep their fallbacks", 2, "ethernetip", "pargen.xml",
       With_Element(With_Element(ethernetip, "Eth_IP1", nullptr), "Eth_NumByte_OUT", nullptr)},
      {"PROFIBUS output bytes missing keep their fallback", 3, "profibus", "PARGEN.XML",
       With_Element(profibus, "PROFI_NB_OUT", nullptr)},
      {"PROFIBUS range ends", 3, "profibus", "PARGEN.XML",
       With_Element(With_Element(With_Element(profibus, "PROFI_ID", "125"), "PROFI_NB_IN", "244"), "PROFI_NB_OUT",
                    "244")},
      {"PROFIBUS output bytes 0", 3, "profibus", "PARGEN.XML", With_Element(profibus, "PROFI_NB_OUT", "0")},
      {"PROFIBUS station address 0", 3, "profibus", "PARGEN.XML", With_Element(profibus, "PROFI_ID", "0")},
      {"byte count 1439 under auto calculation", 5, "profinet", "ParGen.xml",
       With_Element(With_Element(profinet, "PROFINET_AUTO_CALC_BYTE", "1"), "PROFINET_NB_OUT", "1439")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Config_Folder folder;
    Fill_From(folder, QString::fromLatin1(row.fixture));
    folder.Write(QString::fromLatin1(row.file), row.text);
    // Looks for a refusal and nothing more; the bytes of these images are not compared here.
    EXPECT_NO_THROW(Compile_And_Save_Bank_Files(row.type, folder.Path()));
  }
}

TEST(Gateway_Images, ThirtyTwoWirelessMetersFillTheKeyTable) {
  Config_Folder folder;
  // The largest network the key table can hold, compiled without a ParGen.xml.
  folder.Write(QStringLiteral("M_Bus.xml"), Wireless_Meters(32));
  Compile_And_Save_Bank_Files(5, folder.Path());
  const QByteArray bank1 = folder.Bank1();
  ASSERT_EQ(bank1.size(), 3072);
  EXPECT_EQ(U8_At(bank1, 0x234), 32u);
  // Entry 31 starts at 2048 + 31 * 32 = 3040 and ends with the file at 3072. Its address, at +2,
  // is 32 because Wireless_Meters numbers from 1.
  EXPECT_EQ(U32_At(bank1, 2048 + 31 * 32 + 2), 32u);  // the last entry holds the last meter
}

}  // namespace

// A gateway the flag turns off is not checked by the settings window, nor by
// the compile; an octet of it beyond a byte is written as an unused gateway
// (255.255.255.255, as the records carry it), not as its low byte (999 as
// 231). Octets that fit keep their bytes, as before.
TEST(Gateway_Images, UnusedGatewayBeyondAByteIsWrittenUnused) {
  const QByteArray ethernetip = Images_File(QStringLiteral("ethernetip/pargen.xml"));
  // Compiles in a fresh folder and joins the files of bin/ in sorted order, the stamp included, so
  // that one comparison covers the whole set.
  const auto compile = [](const QByteArray& par_gen) {
    Config_Folder folder;
    Fill_From(folder, QStringLiteral("ethernetip"));
    folder.Write(QStringLiteral("pargen.xml"), par_gen);
    Compile_And_Save_Bank_Files(2, folder.Path());
    QByteArray all;
    for (const QString& name : Bin_Files(folder)) all += folder.Read(QStringLiteral("bin/") + name);
    return all;
  };
  // The four octets are replaced one after the other, each on top of the last change.
  QByteArray unused = ethernetip;
  for (const char* octet : {"Eth_GAT1", "Eth_GAT2", "Eth_GAT3", "Eth_GAT4"})
    unused = With_Element(unused, octet, "255");
  const QByteArray wide = compile(With_Element(ethernetip, "Eth_GAT1", "999"));
  // In the first settings Eth_GAT2 to Eth_GAT4 keep the fixture's values, yet the result equals
  // that of four octets of 255: one octet beyond a byte turns the whole address into the unused
  // one.
  EXPECT_TRUE(wide == compile(unused));
  // Gives the check above its weight: the fixture's own octets lead to other bytes, so the images
  // do depend on them even while the gateway is off.
  EXPECT_FALSE(wide == compile(ethernetip));
}
