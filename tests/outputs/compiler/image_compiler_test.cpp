#include "outputs/compiler/image_compiler.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <optional>

#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/compiler_fixture.h"
#include "platform/atomic_file.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/late_fifo_writer.h"
#include "support/temp_dir.h"

namespace {

// bank1.bin of a folder without configuration files, put together from the
// documented defaults: the record (sum 5054) and 1792 cleared table entries.
QByteArray Expected_Empty_Bank1() {
  QByteArray record(2048, '\0');
  auto put = [&](int offset, const char* hex) {
    const QByteArray bytes = From_Hex(hex);
    record.replace(offset, bytes.size(), bytes);
  };
  put(0x000, "90 D0 03 00 90 D0 03 00 80 25 00 00");  // CAN 250000 twice, 9600
  put(0x028, "C0 A8 00 05 FF FF FF 00 FF FF FF FF 10 27");
  put(0x03B, "01 80 25 00 00");
  put(0x048, "C0 A8 00 0A");
  put(0x1D8, "00 88 06 00 00 C8 06 00 00 08 07 00 00 28 07 00 00 48 07 00 00 58 07 00");
  put(0x1F8, "00 4B 00 00");
  put(0x20E, "01 00 01 01 00 00 08 00 08 08");
  put(0x23A, "BF");
  put(0x248, "03 05 05 00 00 00 01");
  put(0x254, "00 88 06 00 C0 D4 01 00");
  put(0x7FC, "BE 13 00 00");
  const QByteArray cleared =
      From_Hex("00000000 0000 00 00 00000000 FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF 00 00 0000");
  QByteArray image = record;
  for (int i = 0; i < 1792; ++i) image += cleared;
  return image;
}

TEST(Image_Compiler, EmptyFolderGivesDefaultImagesAndLeavesBankBinAlone) {
  Config_Folder folder;
  folder.Write(QStringLiteral("bin/bank.bin"), "older image");

  Compile_And_Save_Bank_Files(6, folder.Path());

  const QByteArray bank1 = folder.Bank1();
  ASSERT_EQ(bank1.size(), 59392);
  EXPECT_EQ(Hex_At(bank1, 0x7FC, 4), "BE 13 00 00");
  EXPECT_TRUE(bank1 == Expected_Empty_Bank1());
  EXPECT_EQ(Hex_At(folder.Bank2(), 0, folder.Bank2().size()), "80 0D 00 00 00 0D 00 00 00 00 00 00 00");
  EXPECT_EQ(folder.Read(QStringLiteral("bin/bank.bin")), QByteArray("older image"));
}

TEST(Image_Compiler, CompilingTwiceGivesIdenticalFiles) {
  Config_Folder folder(QStringLiteral("network"));
  for (const char* name : {"SDO_Server_CANopen.xml", "SDO_Client_CANopen.xml", "PDO_CANopen.xml"})
    folder.Write(QString::fromLatin1(name), Expected_File(QStringLiteral("sdo_pdo/") + QString::fromLatin1(name)));
  Compile_And_Save_Bank_Files(6, folder.Path());
  const QByteArray bank1 = folder.Bank1(), bank2 = folder.Bank2();
  Compile_And_Save_Bank_Files(6, folder.Path());
  EXPECT_TRUE(folder.Bank1() == bank1);
  EXPECT_TRUE(folder.Bank2() == bank2);
}

QByteArray Rows(const char* row, int count) {
  QByteArray rows;
  for (int i = 0; i < count; ++i) rows += row;
  return rows;
}

QByteArray One_Node(const QByteArray& variables) {
  return "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"1\" Descrizione=\"n\">" + variables +
         "</Nodo></M-Bus_Network>";
}

// An enabled 32-bit variable with every value the editor's reader asks for.
const char* const kVariable = "<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\"/>";

struct Failure_Case {
  const char* name;
  const char* file;
  QByteArray text;
  const char* message;  // a part of the error text
};

std::vector<Failure_Case> Failure_Cases() {
  Load_Default_Texts();
  const QByteArray par_gen = Expected_File(QStringLiteral("pargen_can/ParGen.xml"));
  QByteArray baud_abc = par_gen, baud_blank = par_gen, no_ip3 = par_gen;
  baud_abc.replace("<Meter_Baud>5</Meter_Baud>", "<Meter_Baud>abc</Meter_Baud>");
  baud_blank.replace("<Meter_Baud>5</Meter_Baud>", "<Meter_Baud>5 </Meter_Baud>");
  no_ip3.replace("<Eth_IP3>0</Eth_IP3>", "");
  // One element of the valid file given another text.
  const auto with = [&par_gen](const QByteArray& name, const QByteArray& text) {
    QByteArray changed = par_gen;
    const qsizetype start = changed.indexOf("<" + name + ">");
    const qsizetype end = changed.indexOf("</" + name + ">") + name.size() + 3;
    return changed.replace(start, end - start, "<" + name + ">" + text + "</" + name + ">");
  };
  QByteArray net_start = with("CAN_NET_OPE", "1");
  net_start.replace("<CAN_DELAY>2</CAN_DELAY>", "<CAN_DELAY>256</CAN_DELAY>");
  // The longest value the window takes (191 bytes): 344 of them pass 65535.
  const QByteArray many_vars_191 =
      Rows("<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"7\" Length=\"191\"/>", 344);
  QByteArray many_nodes = "<M-Bus_Network>";
  for (int i = 0; i < 256; ++i)
    many_nodes += "<Nodo ID_Primary=\"1\"><Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/></Nodo>";
  many_nodes += "</M-Bus_Network>";
  const QByteArray server_head = "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>";
  const QByteArray server_tail = "</SDO_Read><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>";
  const char* server_row = "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"1\"/>";
  const char* pdo_row = "<row COB-ID=\"0x181\" Dimension=\"1\" Address_B1=\"1\" Send_Time=\"0\" On_Change=\"N\"/>";
  return {
      {"meter baud not a number", "ParGen.xml", baud_abc,
       "ParGen.xml: the value \"Meter_Baud\" is not a number (\"abc\")"},
      // A blank after a stored number makes it no number, as it always has.
      {"meter baud with a blank after it", "ParGen.xml", baud_blank,
       "ParGen.xml: the value \"Meter_Baud\" is not a number (\"5 \")"},
      {"server index with a blank after it", "SDO_Server_CANopen.xml",
       server_head + "<row Index=\"0x2005 \" SubIndex=\"1\" NByte=\"1\" Address_B1=\"1\"/>" + server_tail,
       "SDO_Server_CANopen.xml, SDO_Read row 1: the value \"Index\" is not a number (\"0x2005 \")"},
      {"ethernet octet missing", "ParGen.xml", no_ip3, "ParGen.xml: the value \"Eth_IP3\" is missing"},
      // Values the settings window refuses: the image would hold another value
      // than the file (999 as 231, a multicast address; abc as node 1).
      {"ip octet 999", "ParGen.xml", with("Eth_IP1", "999"),
       "ParGen.xml: the value \"Eth_IP1\" (\"999\") is outside 0 to 255."},
      {"mask octet -1", "ParGen.xml", with("Eth_SM4", "-1"), "\"Eth_SM4\" (\"-1\") is outside 0 to 255"},
      {"used gateway octet 256", "ParGen.xml", with("Eth_GAT4", "256"), "\"Eth_GAT4\" (\"256\") is outside 0 to 255"},
      {"node ID abc", "ParGen.xml", with("CAN_ID_DEV", "abc"),
       "ParGen.xml: the value \"CAN_ID_DEV\" is not a number (\"abc\")"},
      {"node ID 0", "ParGen.xml", with("CAN_ID_DEV", "0"), "\"CAN_ID_DEV\" (\"0\") is outside 1 to 127"},
      {"node ID empty", "ParGen.xml", with("CAN_ID_DEV", ""), "\"CAN_ID_DEV\" is not a number (\"\")"},
      {"meter baud 99", "ParGen.xml", with("Meter_Baud", "99"), "\"Meter_Baud\" (\"99\") is outside 0 to 7"},
      {"meter parity 3", "ParGen.xml", with("Meter_Par", "3"), "\"Meter_Par\" (\"3\") is outside 0 to 2"},
      {"can rate 42", "ParGen.xml", with("CAN_BAUD", "42"), "\"CAN_BAUD\" (\"42\") is outside 0 to 8"},
      {"can rate abc", "ParGen.xml", with("CAN_BAUD", "abc"), "\"CAN_BAUD\" is not a number (\"abc\")"},
      {"meter parity 258", "ParGen.xml", with("Meter_Par", "258"), "\"Meter_Par\" (\"258\") is outside 0 to 2"},
      {"request delay 65536", "ParGen.xml", with("Meter_Req_Delay", "65536"),
       "\"Meter_Req_Delay\" (\"65536\") is outside 0 to 65535"},
      {"node state 0x100", "ParGen.xml", with("Meter_NS_Error_Code", "0x100"),
       "\"Meter_NS_Error_Code\" (\"0x100\") is outside 0 to 255"},
      {"sdo time-out 0", "ParGen.xml", with("CAN_SDO_TIMEOUT", "0"), "\"CAN_SDO_TIMEOUT\" (\"0\") is outside 1 to"},
      {"network start delay 256", "ParGen.xml", net_start, "\"CAN_DELAY\" (\"256\") is outside 0 to 255"},
      {"par gen not well formed", "ParGen.xml", "<Par_Gen><Eth_IP1>1</Par_Gen>", "ParGen.xml cannot be read"},
      {"par gen root is a comment", "ParGen.xml", "<!--x--><Par_Gen><Meter_Baud>5</Meter_Baud></Par_Gen>",
       "\"Eth_IP1\" is missing"},
      // A file of another kind is named as the settings window names it, not
      // by the first element it lacks.
      {"par gen a copy of M_Bus.xml", "ParGen.xml", "<M-Bus_Network><Nodo ID_Primary=\"5\"/></M-Bus_Network>",
       "ParGen.xml is not a communication settings file: its root element is \"M-Bus_Network\", not \"Par_Gen\"."},
      {"par gen of none of the device's settings", "ParGen.xml", "<!--x--><Par_Gen><Colour>red</Colour></Par_Gen>",
       "ParGen.xml holds none of the communication settings of this device."},
      {"server list missing", "SDO_Server_CANopen.xml",
       "<DeviceNet_Master_to_SDO_CANopen><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>",
       "SDO_Server_CANopen.xml: the list \"SDO_Read\" is missing"},
      {"server index missing", "SDO_Server_CANopen.xml",
       server_head + "<row SubIndex=\"1\" NByte=\"1\" Address_B1=\"1\"/>" + server_tail,
       "SDO_Server_CANopen.xml, SDO_Read row 1: the value \"Index\" is missing"},
      {"server fourth address empty", "SDO_Server_CANopen.xml",
       server_head + server_row +
           "<row Index=\"0x2001\" SubIndex=\"1\" NByte=\"4\" Address_B1=\"1\" Address_B2=\"2\" Address_B3=\"3\" "
           "Address_B4=\"\"/>" +
           server_tail,
       "SDO_Read row 2: the value \"Address_B4\" is not a number"},
      {"server rows beyond the table", "SDO_Server_CANopen.xml", server_head + Rows(server_row, 513) + server_tail,
       "holds 513 rows; the device takes at most 512"},
      {"client poll time with a blank", "SDO_Client_CANopen.xml",
       "<r><SDO_Read/><SDO_Write><row Device_ID=\"1\" Index=\"0x1000\" SubIndex=\"1\" Poll_Time=\"1 000\" NByte=\"1\" "
       "Address_B1=\"1\"/></SDO_Write></r>",
       "SDO_Write row 1: the value \"Poll_Time\" is not a number (\"1 000\")"},
      {"pdo second address empty", "PDO_CANopen.xml",
       "<r><Receive_PDO/><Transmit_PDO><row COB-ID=\"1\" Dimension=\"2\" Send_Time=\"0\" Address_B1=\"1\" "
       "Address_B2=\"\"/></Transmit_PDO></r>",
       "Transmit_PDO row 1: the value \"Address_B2\" is not a number"},
      {"pdo rows beyond the table", "PDO_CANopen.xml",
       "<r><Receive_PDO/><Transmit_PDO>" + Rows(pdo_row, 129) + "</Transmit_PDO></r>",
       "holds 129 rows; the device takes at most 128"},
      {"variable dim missing", "M_Bus.xml", One_Node("<Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\"/>"),
       "M_Bus.xml, node 1, variable 1: the value \"Dim\" is missing"},
      {"variable type not a number", "M_Bus.xml",
       One_Node("<Variabile Enable=\"0\" Dim=\"x\"/><Variabile Enable=\"1\" Type=\"abc\" Fun_Field=\"0\" Dim=\"0\"/>"),
       "M_Bus.xml, node 1, variable 2: the value \"Type\" is not a number (\"abc\")"},
      {"more than 255 nodes", "M_Bus.xml", many_nodes, "more than 255 nodes"},
      // Messages count nodes and variables as they stand in the file, compiled or not.
      {"addresses beyond 65535", "M_Bus.xml",
       "<M-Bus_Network><Nodo><Variabile Enable=\"0\"/></Nodo><Nodo><Variabile Enable=\"0\"/>" + many_vars_191 +
           "</Nodo></M-Bus_Network>",
       "M_Bus.xml, node 2, variable 345: the process image would need more than 65536 bytes"},
      {"node image beyond its buffer", "M_Bus.xml",
       One_Node(Rows("<Variabile Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/>", 7700)),
       "The node image (bank2.bin) would need 200268 bytes; the device takes at most 200000"},
      // The M-Bus editor's own refusals, with its texts: two nodes the device reads
      // with one ID (a disabled third one does not count), and more bytes than the budget.
      {"duplicate primary ID", "M_Bus.xml",
       "<M-Bus_Network><Nodo ID_Primary=\"1\" Descrizione=\"a\">" + Rows(kVariable, 1) +
           "</Nodo><Nodo Node_ID_Type=\"1\" ID_Secondary=\"1\" Descrizione=\"s\">" + Rows(kVariable, 1) +
           "</Nodo><Nodo Enable_Node=\"0\" ID_Primary=\"5\" Descrizione=\"off\">" + Rows(kVariable, 1) +
           "</Nodo><Nodo ID_Primary=\"5\" Descrizione=\"c\">" + Rows(kVariable, 1) +
           "</Nodo><Nodo ID_Primary=\"0x1\" Descrizione=\"b\">" + Rows(kVariable, 1) + "</Nodo></M-Bus_Network>",
       "M_Bus.xml: Error!! ID Node is already used\nID 1 - a\nID 1 - b"},
      // A meter named by a node of a primary scan and by one of a secondary scan.
      {"one meter by both addressings", "M_Bus.xml",
       "<M-Bus_Network><Nodo ID_Primary=\"3\" ID_Secondary=\"8021382\" Descrizione=\"p\">" + Rows(kVariable, 1) +
           "</Nodo><Nodo Node_ID_Type=\"1\" ID_Primary=\"3\" ID_Secondary=\"8021382\" Descrizione=\"s\">" +
           Rows(kVariable, 1) + "</Nodo></M-Bus_Network>",
       "M_Bus.xml: Error!! ID Node is already used\nID 3 - p\nID 08021382 - s\nBoth name the meter with secondary "
       "ID 08021382."},
      // The gateway would ask for meter 1 in place of a secondary ID that is no number.
      {"secondary ID not a number", "M_Bus.xml",
       "<M-Bus_Network><Nodo Node_ID_Type=\"1\" ID_Secondary=\"50002E5\" Descrizione=\"s\">" + Rows(kVariable, 1) +
           "</Nodo></M-Bus_Network>",
       "M_Bus.xml: Node \"ID 050002E5 - s\" is addressed by its secondary ID 050002E5"},
      {"over the byte budget", "M_Bus.xml", One_Node(Rows(kVariable, 125)),
       "M_Bus.xml: Warning!! Bytes Used for the configuration are major of the Bytes set in the Set Communication "
       "Section (496)"},
      {"vif text too long", "M_Bus.xml",
       One_Node("<Variabile Enable=\"1\" Type=\"21\" Fun_Field=\"0\" Dim=\"0\" VIF_ASCII=\"" + QByteArray(256, 'a') +
                "\"/>"),
       "is refused: The VIF text is longer than 255 characters."},
  };
}

// A failed compile saves nothing: the images of the last good compile stay byte for byte.
TEST(Image_Compiler, FailedCompileNamesTheCauseAndKeepsTheSavedImages) {
  for (const Failure_Case& row : Failure_Cases()) {
    SCOPED_TRACE(row.name);
    Config_Folder folder(QStringLiteral("pargen_can"));
    Compile_And_Save_Bank_Files(6, folder.Path());
    const QByteArray bank1 = folder.Bank1(), bank2 = folder.Bank2();

    folder.Write(QString::fromLatin1(row.file), row.text);
    try {
      Compile_And_Save_Bank_Files(6, folder.Path());
      ADD_FAILURE() << "the compile did not stop";
    } catch (const Compile_Error& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(folder.Bank1() == bank1);
    EXPECT_TRUE(folder.Bank2() == bank2);
  }
}

// One cell of a hand-edited file and the refusal that must name it.
struct Refusal_Row {
  const char* attribute;
  const char* value;
  const char* message;  // a part of the error text: file, row, attribute, value and rule
};

// A valid row of a list with one attribute given another text (or added).
QByteArray With_Attribute(QByteArray row, const char* attribute, const char* value) {
  const QByteArray key = QByteArray(" ") + attribute + "=\"";
  const qsizetype start = row.indexOf(key);
  if (start < 0) return row.replace("/>", key + value + "\"/>");
  const qsizetype end = row.indexOf('"', start + key.size());
  return row.replace(start + key.size(), end - start - key.size(), value);
}

// Compiles the pargen_can folder with `name` holding `text`: the compile must
// stop with `message`, and the images of the last good compile stay.
void Expect_Refusal(const char* name, const QByteArray& text, const char* message) {
  Config_Folder folder(QStringLiteral("pargen_can"));
  Compile_And_Save_Bank_Files(6, folder.Path());
  const QByteArray bank1 = folder.Bank1(), bank2 = folder.Bank2();
  folder.Write(QString::fromLatin1(name), text);
  try {
    Compile_And_Save_Bank_Files(6, folder.Path());
    ADD_FAILURE() << "the compile did not stop";
  } catch (const Compile_Error& e) {
    EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
  }
  EXPECT_TRUE(folder.Bank1() == bank1);
  EXPECT_TRUE(folder.Bank2() == bank2);
}

void Expect_Compiles(const char* name, const QByteArray& text) {
  Config_Folder folder(QStringLiteral("pargen_can"));
  folder.Write(QString::fromLatin1(name), text);
  EXPECT_NO_THROW(Compile_And_Save_Bank_Files(6, folder.Path()));
}

const QByteArray kTransmit_Row =
    "<row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" Address_B2=\"5999\" Address_B3=\"\" Address_B4=\"\" "
    "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"100\" On_Change=\"N\" "
    "Mnemonic=\"m\"/>";
QByteArray PDO_File(const QByteArray& second_row) {
  return "<DeviceNet_Master_to_PDO><Receive_PDO/><Transmit_PDO>" + kTransmit_Row + second_row +
         "</Transmit_PDO></DeviceNet_Master_to_PDO>";
}

const QByteArray kServer_Row =
    "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" "
    "Address_B4=\"\" Mnemonic=\"m\"/>";
QByteArray Server_File(const QByteArray& second_row) {
  return "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>" + kServer_Row + second_row +
         "</SDO_Read><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>";
}

const QByteArray kClient_Row =
    "<row Device_ID=\"5\" Index=\"0x1000\" SubIndex=\"0\" NByte=\"4\" Poll_Time=\"0\" On_Change=\"Y\" "
    "Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"5999\" Mnemonic=\"m\"/>";
QByteArray Client_File(const QByteArray& second_row) {
  return "<DeviceNet_Master_to_SDO_CANopen><SDO_Read/><SDO_Write>" + kClient_Row + second_row +
         "</SDO_Write></DeviceNet_Master_to_SDO_CANopen>";
}

// Values the CANopen table windows refuse before they save are refused by the
// compile in the window's words, naming file, list, row, attribute and value:
// the entry would otherwise hold them cut (a sub-index 300 as 44) or as a
// value the device cannot use (a COB-ID 0x800). Row 2 of each list is the
// changed one; row 1 holds the edge values the windows take.
TEST(Image_Compiler, CANopenValuesTheWindowsRefuseStopTheCompile) {
  Load_Default_Texts();
  const Refusal_Row pdo[] = {
      {"COB-ID", "0x800",
       "PDO_CANopen.xml, Transmit_PDO row 2: the value \"COB-ID\" (\"0x800\") is refused: [Transmit PDO] COB-ID must "
       "be between 0x000 and 0x7FF."},
      {"COB-ID", "-1", "the value \"COB-ID\" (\"-1\") is refused"},
      {"Dimension", "9",
       "row 2: the value \"Dimension\" (\"9\") is refused: [Transmit PDO] Dimension must be between 1 "
       "and 8."},
      {"Dimension", "0", "the value \"Dimension\" (\"0\") is refused"},
      {"Address_B1", "6000",
       "row 2: the value \"Address_B1\" (\"6000\") is refused: [Transmit PDO] Address Byte1 must be between 0 and "
       "5999."},
      {"Address_B2", "0x10000", "the value \"Address_B2\" (\"0x10000\") is refused: [Transmit PDO] Address Byte2"},
      {"Send_Time", "100000001",
       "the value \"Send_Time\" (\"100000001\") is refused: [Transmit PDO] Send Time must be between 0 and 100000000."},
  };
  for (const Refusal_Row& row : pdo) {
    SCOPED_TRACE(std::string("PDO ") + row.attribute + " " + row.value);
    Expect_Refusal("PDO_CANopen.xml", PDO_File(With_Attribute(kTransmit_Row, row.attribute, row.value)), row.message);
  }
  const Refusal_Row server[] = {
      {"Index", "0x7000",
       "SDO_Server_CANopen.xml, SDO_Read row 2: the value \"Index\" (\"0x7000\") is refused: [SDO in Read] Index must "
       "be different from 0x7000 to 0x701D and from 0x7050 to 0x706D."},
      {"Index", "0x1FFF", "the value \"Index\" (\"0x1FFF\") is refused: [SDO in Read] Index must be between 0x2000"},
      {"Index", "0x12000", "the value \"Index\" (\"0x12000\") is refused"},
      {"SubIndex", "300",
       "SDO_Read row 2: the value \"SubIndex\" (\"300\") is refused: [SDO in Read] SubIndex must be between 0x00 and "
       "0xFF."},
      {"NByte", "3", "the value \"NByte\" (\"3\") is refused: [SDO in Read] N Byte must be 1 or 2 or 4."},
      {"Address_B2", "6000",
       "the value \"Address_B2\" (\"6000\") is refused: [SDO in Read] Address Byte2 must be "
       "between 0 and 5999."},
      // The second row of one object: the master cannot tell the two apart.
      {"Address_B1", "7", "SDO_Read row 2: [SDO in Read] Index 0x2000 SubIndex 0x01 is already in row 1."},
  };
  for (const Refusal_Row& row : server) {
    SCOPED_TRACE(std::string("server ") + row.attribute + " " + row.value);
    Expect_Refusal("SDO_Server_CANopen.xml", Server_File(With_Attribute(kServer_Row, row.attribute, row.value)),
                   row.message);
  }
  const Refusal_Row client[] = {
      {"Device_ID", "200",
       "SDO_Client_CANopen.xml, SDO_Write row 2: the value \"Device_ID\" (\"200\") is refused: [SDO Write] Device ID "
       "must be between 1 and 127."},
      {"Device_ID", "0", "the value \"Device_ID\" (\"0\") is refused"},
      {"Index", "0xFFF",
       "the value \"Index\" (\"0xFFF\") is refused: [SDO Write] Index must be between 0x1000 and "
       "0xFFFF."},
      {"SubIndex", "300", "the value \"SubIndex\" (\"300\") is refused: [SDO Write] SubIndex must be between 0x00"},
      {"NByte", "3", "the value \"NByte\" (\"3\") is refused: [SDO Write] N Byte must be 1 or 2 or 4."},
      {"Poll_Time", "100000001", "the value \"Poll_Time\" (\"100000001\") is refused"},
      {"Address_B4", "6000", "the value \"Address_B4\" (\"6000\") is refused: [SDO Write] Address Byte4"},
  };
  for (const Refusal_Row& row : client) {
    SCOPED_TRACE(std::string("client ") + row.attribute + " " + row.value);
    Expect_Refusal("SDO_Client_CANopen.xml", Client_File(With_Attribute(kClient_Row, row.attribute, row.value)),
                   row.message);
  }
}

// The edges the windows take compile, and the cells they do not check stay
// unchecked: addresses beyond the size, the hidden lists.
TEST(Image_Compiler, CANopenValuesTheWindowsTakeStillCompile) {
  Load_Default_Texts();
  Expect_Compiles("PDO_CANopen.xml",
                  PDO_File(With_Attribute(With_Attribute(kTransmit_Row, "COB-ID", "0x7FF"), "Address_B3", "99999")));
  Expect_Compiles("SDO_Server_CANopen.xml",
                  Server_File(With_Attribute(With_Attribute(kServer_Row, "Index", "0x701E"), "NByte", "1")));
  Expect_Compiles("SDO_Server_CANopen.xml", "<r><SDO_Read/><SDO_Write><row Index=\"1\"/></SDO_Write></r>");
  Expect_Compiles("SDO_Client_CANopen.xml",
                  Client_File(With_Attribute(With_Attribute(kClient_Row, "Index", "0xFFFF"), "Device_ID", "127")));
  Expect_Compiles("PDO_CANopen.xml", "<r><Receive_PDO><row COB-ID=\"0x900\"/></Receive_PDO><Transmit_PDO/></r>");
}

QByteArray Wired_Node(const QByteArray& node_attributes, const QByteArray& variable) {
  return "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"2\" Descrizione=\"first\">" + QByteArray(kVariable) +
         "</Nodo><Nodo Enable_Node=\"1\" Descrizione=\"n\"" + node_attributes + ">" + variable +
         "</Nodo></M-Bus_Network>";
}

// Values of M_Bus.xml the M-Bus Network window would never have saved stop the
// compile beside its duplicate IDs, naming node, variable, attribute and value,
// instead of reaching the image as another value (a primary ID 300 as
// 00 00 01 2C, a position 300 as 44).
TEST(Image_Compiler, MBusValuesTheWindowRefusesStopTheCompile) {
  Load_Default_Texts();
  struct Row {
    QByteArray node;
    QByteArray variable;
    const char* message;
  };
  const QByteArray v = kVariable;
  const auto var = [](const char* attributes) {
    return "<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" " + QByteArray(attributes) + "/>";
  };
  const Row rows[] = {
      {" ID_Primary=\"300\"", v,
       "M_Bus.xml, node 2: the value \"ID_Primary\" (\"300\") is refused: Error!! Primary ID Node M-Bus must be "
       "between "
       "0 and 255"},
      {" Node_ID_Type=\"1\" ID_Secondary=\"100000000\"", v,
       "M_Bus.xml, node 2: the value \"ID_Secondary\" (\"100000000\") is refused: Error!! Secondary ID Node M-Bus must "
       "be between 0 and 99999999"},
      {" ID=\"300\" ID_Primary=\"4\"", v, "node 2: the value \"ID\" (\"300\") is refused"},
      {" ID_Primary=\"-1\"", v, "node 2: the value \"ID_Primary\" (\"-1\") is refused"},
      {" ID_Primary=\"3\" Cut_After=\"250\"", v, "node 2: the value \"Cut_After\" (\"250\") is outside 0 to 249."},
      {" ID_Primary=\"3\" Swap_IN=\"2\"", v, "node 2: the value \"Swap_IN\" (\"2\") is outside 0 to 1."},
      {" ID_Primary=\"3\" Node_State=\"256\"", v, "node 2: the value \"Node_State\" (\"256\") is outside 0 to 1."},
      {" ID_Primary=\"3\" Var_List_Type=\"2\"", v, "the value \"Var_List_Type\" (\"2\") is outside 0 to 1."},
      {" ID_Primary=\"3\"", var("Dim=\"7\" Length=\"200\""),
       "M_Bus.xml, node 2, variable 1: the value \"Length\" (\"200\") is refused: Error!! Length (Variable Len) must "
       "be between 0 and 191"},
      {" ID_Primary=\"3\"", var("Dim=\"2\" Tariff=\"0x100000\""),
       "node 2, variable 1: the value \"Tariff\" (\"0x100000\") is refused: Error!! Tariff must be between 0x00000 "
       "and 0xFFFFF"},
      {" ID_Primary=\"3\"", var("Dim=\"2\" StoNumber=\"4294967296\""),
       "the value \"StoNumber\" (\"4294967296\") is refused: Error!! Storage Number must be between"},
      {" ID_Primary=\"3\"", var("Dim=\"2\" Unit=\"11\""),
       "M_Bus.xml, node 2, variable 1: the value \"Unit\" (\"11\") is outside 0 to 10."},
      {" ID_Primary=\"3\"", var("Dim=\"2\" Position=\"300\""),
       "node 2, variable 1: the value \"Position\" (\"300\") is refused: Error!! Variable position must be between 1 "
       "and 100"},
      {" ID_Primary=\"3\"", var("Dim=\"2\" Position=\"0\""), "the value \"Position\" (\"0\") is refused"},
      {" ID_Primary=\"3\"", var("Dim=\"2\" VIFE=\"152\""), "the value \"VIFE\" (\"152\") is outside 0 to 151."},
      {" ID_Primary=\"3\"", "<Variabile Enable=\"1\" Desc=\"v\" Type=\"26\" Fun_Field=\"0\" Dim=\"2\"/>",
       "the value \"Type\" (\"26\") is outside 0 to 25."},
      {" ID_Primary=\"3\"", "<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"4\" Dim=\"2\"/>",
       "the value \"Fun_Field\" (\"4\") is outside 0 to 3."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    Expect_Refusal("M_Bus.xml", Wired_Node(row.node, row.variable), row.message);
  }
  // What the window keeps without effect, or never reads, is not refused: a
  // length of another size, the unused ID, disabled variables and nodes.
  Expect_Compiles("M_Bus.xml", Wired_Node(" ID_Primary=\"3\" ID_Secondary=\"100000000\"",
                                          var("Dim=\"2\" Length=\"200\" Unit=\"10\" Position=\"100\"")));
  Expect_Compiles("M_Bus.xml", Wired_Node(" ID_Primary=\"3\"", v + "<Variabile Enable=\"0\" Type=\"0\" Fun_Field=\"0\" "
                                                                   "Dim=\"0\" Unit=\"11\" Position=\"300\"/>"));
  Expect_Compiles("M_Bus.xml", "<M-Bus_Network><Nodo Enable_Node=\"0\" ID_Primary=\"300\" Descrizione=\"off\">" + v +
                                   "</Nodo></M-Bus_Network>");
}

// Gateway octets, and a network start delay, that the settings window does not
// check while their check box is off are not refused either: such a file
// compiles as before (the gateway bytes are 255 whatever they hold).
TEST(Image_Compiler, UncheckedGatewayAndDelayAreNotRefused) {
  Config_Folder folder(QStringLiteral("pargen_can"));
  QByteArray par_gen = folder.Read(QStringLiteral("ParGen.xml"));
  par_gen.replace("<Eth_EN_GAT>1</Eth_EN_GAT>", "<Eth_EN_GAT>0</Eth_EN_GAT>");
  par_gen.replace("<Eth_GAT1>10</Eth_GAT1>", "<Eth_GAT1>999</Eth_GAT1>");
  par_gen.replace("<CAN_DELAY>2</CAN_DELAY>", "<CAN_DELAY>4000</CAN_DELAY>");
  folder.Write(QStringLiteral("ParGen.xml"), par_gen);
  Compile_And_Save_Bank_Files(6, folder.Path());
  EXPECT_EQ(Hex_At(folder.Bank1(), 0x030, 4), "FF FF FF FF");
  EXPECT_EQ(U32_At(folder.Bank1(), 0x19C), 4000000u);
}

// While the network start is off the window keeps any delay; one whose
// milliseconds do not fit the 32-bit field is written as no delay, not as
// their low 32 bits (5000000 s as 705032704 ms). One that fits is kept.
TEST(Image_Compiler, UnusedDelayBeyondItsFieldIsWrittenAsNone) {
  const struct {
    const char* delay;
    uint32_t milliseconds;
  } rows[] = {{"5000000", 0u}, {"4294967", 4294967000u}, {"4294968", 0u}, {"-1", 0u}, {"2", 2000u}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.delay);
    Config_Folder folder(QStringLiteral("pargen_can"));
    QByteArray par_gen = folder.Read(QStringLiteral("ParGen.xml"));
    par_gen.replace("<CAN_DELAY>2</CAN_DELAY>", QByteArray("<CAN_DELAY>") + row.delay + "</CAN_DELAY>");
    folder.Write(QStringLiteral("ParGen.xml"), par_gen);
    Compile_And_Save_Bank_Files(6, folder.Path());
    EXPECT_EQ(U32_At(folder.Bank1(), 0x19C), row.milliseconds);
  }
}

// A hand-edited ParGen.xml with a declaration, a comment and an instruction
// before the root compiles as the same file without them.
TEST(Image_Compiler, CommentBeforeTheParGenRootReadsTheValues) {
  Config_Folder folder(QStringLiteral("pargen_can"));
  Compile_And_Save_Bank_Files(6, folder.Path());
  const QByteArray bank1 = folder.Bank1();
  folder.Write(QStringLiteral("ParGen.xml"), "<?xml version=\"1.0\"?>\n<!-- edited by hand -->\n<?note x?>\n" +
                                                 folder.Read(QStringLiteral("ParGen.xml")));
  Compile_And_Save_Bank_Files(6, folder.Path());
  EXPECT_TRUE(folder.Bank1() == bank1);
}

TEST(Image_Compiler, UnreadableVariableOfAScanUncheckedNodeDoesNotStopTheCompile) {
  Config_Folder folder;
  folder.Write(QStringLiteral("M_Bus.xml"),
               "<M-Bus_Network><Nodo Node_Enable=\"0\"><Variabile Enable=\"1\" Type=\"abc\"/></Nodo></M-Bus_Network>");
  Compile_And_Save_Bank_Files(6, folder.Path());
  EXPECT_EQ(folder.Bank2().size(), 13);
}

TEST(Image_Compiler, MissingBinFolderIsReportedAndNothingIsWritten) {
  Config_Folder folder;
  QDir(folder.Path()).rmdir(QStringLiteral("bin"));
  try {
    Compile_And_Save_Bank_Files(6, folder.Path());
    ADD_FAILURE() << "the save did not fail";
  } catch (const File_Write_Error& e) {
    EXPECT_NE(std::string(e.what()).find("bank1.bin"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(folder.Exists(QStringLiteral("bin")));
}

// A configuration folder replaced by a file was compiled as a configuration
// without files and refused only at the save, as a folder that does not exist.
// Every device type names it at once; the file stays as it was.
TEST(Image_Compiler, ConfigurationFolderThatIsAFileIsNamed) {
  Temp_Dir dir;
  const QString conf = dir.Write("Plant", "kept");
  for (int type = 1; type <= 6; ++type) {
    std::string said = "no error";
    try {
      Compile_And_Save_Bank_Files(type, conf);
    } catch (const std::exception& e) {
      said = e.what();
    }
    EXPECT_EQ(said, QStringLiteral("Folder %1 is a regular file, not a folder").arg(conf).toStdString()) << type;
  }
  EXPECT_EQ(dir.Read("Plant"), "kept");
}

// When the second file cannot be written, the first goes back to what it was,
// so the device never gets a new bank1.bin with an old bank2.bin.
TEST(Image_Compiler, FailedSecondFilePutsTheFirstBack) {
  for (bool first_existed : {true, false}) {
    SCOPED_TRACE(first_existed ? "bank1.bin existed" : "no bank1.bin before");
    Config_Folder folder;
    if (first_existed) folder.Write(QStringLiteral("bin/bank1.bin"), "old bank1");
    QDir(folder.Path()).mkpath(QStringLiteral("bin/bank2.bin"));  // a folder cannot be replaced by a file
    try {
      Compile_And_Save_Bank_Files(6, folder.Path());
      ADD_FAILURE() << "the save did not fail";
    } catch (const File_Write_Error& e) {
      EXPECT_NE(std::string(e.what()).find("bank2.bin"), std::string::npos) << e.what();
    }
    if (first_existed)
      EXPECT_EQ(folder.Bank1(), QByteArray("old bank1"));
    else
      EXPECT_FALSE(folder.Exists(QStringLiteral("bin/bank1.bin")));
  }
}

TEST(Image_Compiler, FilesWrittenPerDeviceType) {
  struct Row {
    int type;
    std::vector<std::pair<QString, Bank_Buffer Bank_Buffers::*>> files;
  };
  const Row rows[] = {
      {0, {}},
      {1, {{"bank.bin", &Bank_Buffers::Bank_Buffer_A}}},
      {2,
       {{"bank.bin", &Bank_Buffers::Bank_Buffer_A},
        {"bank1.bin", &Bank_Buffers::Bank_Buffer_B},
        {"bank2.bin", &Bank_Buffers::Bank_Buffer_C}}},
      {3,
       {{"bank.bin", &Bank_Buffers::Bank_Buffer_A},
        {"bank1.bin", &Bank_Buffers::Bank_Buffer_B},
        {"bank2.bin", &Bank_Buffers::Bank_Buffer_C}}},
      {4, {{"bank1.bin", &Bank_Buffers::Bank_Buffer_C}, {"bank2.bin", &Bank_Buffers::Bank_Buffer_A}}},
      {5, {{"bank1.bin", &Bank_Buffers::Bank_Buffer_C}, {"bank2.bin", &Bank_Buffers::Bank_Buffer_A}}},
      {6, {{"bank1.bin", &Bank_Buffers::Bank_Buffer_C}, {"bank2.bin", &Bank_Buffers::Bank_Buffer_A}}},
      {7, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    const std::vector<Bank_File> files = Bank_Files(row.type);
    ASSERT_EQ(files.size(), row.files.size());
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(files[i].name, row.files[i].first);
      EXPECT_TRUE(files[i].buffer == row.files[i].second);
    }
  }
}

TEST(Image_Compiler, UnknownDeviceTypesSaveNothing) {
  Config_Folder folder;
  for (int type : {0, 7}) {
    SCOPED_TRACE(type);
    Compile_And_Save_Bank_Files(type, folder.Path());
    EXPECT_TRUE(QDir(folder.Path() + QStringLiteral("/bin")).isEmpty());
  }
}

}  // namespace

// A configuration file that is a FIFO or a link to /dev/zero: the compile
// waited on the FIFO for a writer for good and read /dev/zero until memory
// ran out. It now stops at once, naming the file and what it is, and saves
// nothing. A process opens the FIFO for writing after five seconds, so a
// compile that opened it fails the test instead of hanging it.
TEST(Image_Compiler, SpecialConfigurationFilesStopTheCompileAtOnce) {
  for (const char* name : {"M_Bus.xml", "ParGen.xml", "PDO_CANopen.xml", "SDO_Server_CANopen.xml"}) {
    for (const bool fifo : {true, false}) {
      Config_Folder folder;
      const QString path = folder.Path() + QLatin1Char('/') + QString::fromLatin1(name);
      std::optional<Late_Fifo_Writer> writer;
      if (fifo) {
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        writer.emplace(path);
      } else {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
      }
      QElapsedTimer clock;
      clock.start();
      std::string said = "no error";
      try {
        Compile_And_Save_Bank_Files(6, folder.Path());
      } catch (const Compile_Error& e) {
        said = e.what();
      }
      writer.reset();
      const QString kind = fifo ? QStringLiteral("a FIFO") : QStringLiteral("a device");
      EXPECT_NE(said.find((path + " is " + kind + ", not a regular file").toStdString()), std::string::npos)
          << name << ": " << said;
      EXPECT_LT(clock.elapsed(), 4000) << name;
      EXPECT_FALSE(folder.Exists(QStringLiteral("bin/bank1.bin"))) << name;
    }
  }
}
