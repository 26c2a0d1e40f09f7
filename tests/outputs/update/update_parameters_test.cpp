/*
 * Checks what an update run hands to the updaters and how it decides that a device answers. The
 * Ethernet tests turn one request into XML, either written to a temporary folder and compared as
 * text or built in memory and walked operation by operation. The serial tests compare program
 * paths and command lines, and the hardware type read from ParGen.xml that selects between them.
 * The ping tests replace the network and the time with a scripted peer whose clock moves only when
 * an echo is sent, so a five second silence costs no real time. The last test uses real ICMP on
 * the loopback address.
 */
#include "outputs/update/update_parameters.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <deque>

#include "outputs/update/device_ping.h"
#include "platform/atomic_file.h"
#include "platform/xml_document.h"
#include "support/temp_dir.h"

namespace {

// The folders are plain strings that no test creates, so the expected paths can be written out in
// full on any machine.
Update_Request Request(int type, int option, bool read_back) {
  Update_Request r;
  r.device_type = type;
  r.ip_address = "192.168.2.205";
  r.option = option;
  r.read_back = read_back;
  r.dir_master = "/p/MASTER";
  r.active_conf_dir = "/p/PROJECTS/Plant";
  return r;
}

QString Text(const Xml_Node& node, const char* name) { return node.Child(name).Single_Text().value_or("<none>"); }

// Option 0 gives firmware, bank2.bin, bank1.bin in that order, and only the last one has
// Ope_GoToApp_After 1. The operations are not uniform: the one for bank2.bin has no Ope_WID
// elements, the firmware has an empty Ope_WID_Data, and bank1.bin carries four bytes there.
TEST(EthernetUpdate, Type6FirmwareAndConfigurationWholeFile) {
  Temp_Dir dir;
  Compile_XML_Parameter(dir.Path(), Request(6, 0, true));
  // Adjacent literals join without a gap, so the expected file is one line with no white space
  // between elements; indenting the output or reordering elements fails the test.
  const QByteArray expected =
      "<Ethernet_Update><Version>1000</Version><Title>Kelvra - SW58221 Ethernet Update</Title>"
      "<IP_Address_Dev>192.168.2.205</IP_Address_Dev><Application_Port>10000</Application_Port>"
      "<Boot_Port>2008</Boot_Port><Boot_Port_Sec>2007</Boot_Port_Sec><Address_Protection>0x78000</Address_Protection>"
      "<Protections><Protection>0x1DF</Protection></Protections><Operations>"
      "<Operation><Ope_Protection_Enabled/><Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>"
      "<Ope_GoToApp_Before>0</Ope_GoToApp_Before><Ope_IP_Address/><Ope_Port>2008</Ope_Port>"
      "<Ope_Port_Sec>2007</Ope_Port_Sec><Ope_Erase_Memory>0</Ope_Erase_Memory>"
      "<Ope_FileName>/p/MASTER/Sim58221.sim</Ope_FileName><Ope_Start_Address>0x8000</Ope_Start_Address>"
      "<Ope_Memory_Type>0</Ope_Memory_Type><Ope_Bank_Type>1</Ope_Bank_Type><Ope_Read_Back>1</Ope_Read_Back>"
      "<Ope_Write_CSS>1</Ope_Write_CSS><Ope_Address_CSS>0x78100</Ope_Address_CSS><Ope_Command_CSS>0x0B</"
      "Ope_Command_CSS>"
      "<Ope_Write_Internal_Data>0</Ope_Write_Internal_Data><Ope_WID_Address>0x78200</Ope_WID_Address>"
      "<Ope_WID_Command>0x0B</Ope_WID_Command><Ope_WID_Data/><Ope_GoToApp_After>0</Ope_GoToApp_After></Operation>"
      "<Operation><Ope_Protection_Enabled/><Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>"
      "<Ope_GoToApp_Before>0</Ope_GoToApp_Before><Ope_IP_Address/><Ope_Port>2008</Ope_Port>"
      "<Ope_Port_Sec>2007</Ope_Port_Sec><Ope_Erase_Memory>0</Ope_Erase_Memory>"
      "<Ope_FileName>/p/PROJECTS/Plant/bin/bank2.bin</Ope_FileName><Ope_Start_Address>0x50800</Ope_Start_Address>"
      "<Ope_Memory_Type>0</Ope_Memory_Type><Ope_Bank_Type>2</Ope_Bank_Type><Ope_Read_Back>1</Ope_Read_Back>"
      "<Ope_Write_CSS>0</Ope_Write_CSS><Ope_Address_CSS>0x50100</Ope_Address_CSS><Ope_Command_CSS>0x0B</"
      "Ope_Command_CSS>"
      "<Ope_GoToApp_After>0</Ope_GoToApp_After></Operation>"
      "<Operation><Ope_Protection_Enabled/><Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>"
      "<Ope_GoToApp_Before>0</Ope_GoToApp_Before><Ope_IP_Address/><Ope_Port>2008</Ope_Port>"
      "<Ope_Port_Sec>2007</Ope_Port_Sec><Ope_Erase_Memory>0</Ope_Erase_Memory>"
      "<Ope_FileName>/p/PROJECTS/Plant/bin/bank1.bin</Ope_FileName><Ope_Start_Address>0x68000</Ope_Start_Address>"
      "<Ope_Memory_Type>0</Ope_Memory_Type><Ope_Bank_Type>2</Ope_Bank_Type><Ope_Read_Back>1</Ope_Read_Back>"
      "<Ope_Write_CSS>0</Ope_Write_CSS><Ope_Address_CSS>0x50100</Ope_Address_CSS><Ope_Command_CSS>0x0B</"
      "Ope_Command_CSS>"
      "<Ope_Write_Internal_Data>0</Ope_Write_Internal_Data><Ope_WID_Address>0x78200</Ope_WID_Address>"
      "<Ope_WID_Command>0x0B</Ope_WID_Command><Ope_WID_Data>0x00, 0x00, 0x00, 0x01</Ope_WID_Data>"
      "<Ope_GoToApp_After>1</Ope_GoToApp_After></Operation></Operations></Ethernet_Update>";
  EXPECT_EQ(dir.Read("Ethernet_Update.xml").toStdString(), expected.toStdString());
}

// The file names carry the folders' names, which may hold a character XML 1.0
// cannot: the updater could read no such file, and would not find the folder
// either, so nothing is written and the error names the element.
TEST(EthernetUpdate, FolderNamesXmlCannotHoldWriteNothing) {
  // The first two rows hold control characters and the third U+FFFF, all outside the XML 1.0
  // character range. The escape \x1B ends before the T because T is no hex digit; a folder name
  // going on with A to F would be swallowed into the escape.
  const struct {
    const char* name;
    QString conf_dir;
    QString master_dir;
    const char* element;
  } rows[] = {
      {"configuration folder", QStringLiteral("/p/Plant\x01"), QStringLiteral("/p/MASTER"), "Ope_FileName"},
      {"firmware folder", QStringLiteral("/p/Plant"), QStringLiteral("/p/MAS\x1BTER"), "Ope_FileName"},
      {"not a character", QStringLiteral("/p/Plant") + QChar(0xFFFF), QStringLiteral("/p/MASTER"), "Ope_FileName"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new folder for each row, so a file written by an earlier row cannot be mistaken for this
    // one's.
    Temp_Dir dir;
    Update_Request r = Request(6, 0, true);
    r.active_conf_dir = row.conf_dir;
    r.dir_master = row.master_dir;
    try {
      Compile_XML_Parameter(dir.Path(), r);
      ADD_FAILURE() << "written";
    } catch (const File_Write_Error& e) {
      EXPECT_NE(std::string(e.what()).find(row.element), std::string::npos) << e.what();
    }
    // Stands after the try block so that it runs whether or not the error was thrown.
    EXPECT_FALSE(QFileInfo::exists(dir.File("Ethernet_Update.xml")));
  }
  // A tab is a character the file keeps.
  Temp_Dir dir;
  Update_Request r = Request(6, 0, true);
  r.active_conf_dir = QStringLiteral("/p/Pl\tant");
  Compile_XML_Parameter(dir.Path(), r);
  EXPECT_TRUE(QFileInfo::exists(dir.File("Ethernet_Update.xml")));
}

// Option 1 sends the firmware alone, option 2 the configuration alone, option 0 both, firmware
// first. Types 6 and 4 send bank2.bin before bank1.bin, while types 2 and 1 send bank.bin,
// bank1.bin, bank2.bin. The last operation of each row has Ope_GoToApp_After 1; types 2 and 1 set
// it after bank.bin as well.
TEST(EthernetUpdate, OperationsPerTypeAndOption) {
  const struct {
    int type, option;
    std::vector<const char*> files;
    std::vector<const char*> go_to_app;
  } rows[] = {
      {6, 1, {"Sim58221.sim"}, {"1"}},
      {6, 2, {"bank2.bin", "bank1.bin"}, {"0", "1"}},
      {4, 0, {"Sim58287.sim", "bank2.bin", "bank1.bin"}, {"0", "0", "1"}},
      {3, 1, {"Sim58232K.sim"}, {"1"}},
      {2, 0, {"Sim58254.sim", "Sim58254_B209.sim", "bank.bin", "bank1.bin", "bank2.bin"}, {"0", "0", "1", "0", "1"}},
      {1, 2, {"bank.bin", "bank1.bin", "bank2.bin"}, {"1", "0", "1"}},
  };
  for (const auto& row : rows) {
    Xml_Document doc;
    Build_Ethernet_Update(doc, Request(row.type, row.option, false));
    const Xml_Node ops = doc.Root().Child("Operations");
    // Stops the test on a wrong count. In the rows, files and go_to_app must have equal lengths,
    // since the loop indexes both with i but checks it only against files.
    ASSERT_EQ(ops.Child_Count(), static_cast<int>(row.files.size())) << row.type << "/" << row.option;
    size_t i = 0;
    for (Xml_Node op = ops.First_Child(); !op.Is_Null() && i < row.files.size(); op = op.Next_Sibling(), ++i) {
      EXPECT_TRUE(Text(op, "Ope_FileName").endsWith(row.files[i])) << row.type << " op " << i;
      EXPECT_EQ(Text(op, "Ope_GoToApp_After"), row.go_to_app[i]) << row.type << " op " << i;
      EXPECT_EQ(Text(op, "Ope_Read_Back"), "0");
    }
  }
}

TEST(EthernetUpdate, Type4DiffersInTitleProtectionsAndInternalData) {
  Xml_Document doc;
  Build_Ethernet_Update(doc, Request(4, 0, true));
  EXPECT_EQ(Text(doc.Root(), "Title"), "Kelvra - SW58287 Ethernet Update");
  const Xml_Node protections = doc.Root().Child("Protections");
  ASSERT_EQ(protections.Child_Count(), 2);
  EXPECT_EQ(protections.Child_At(1).Single_Text(), QString("0x1A3"));
  // Child_At counts from 0, so this is the third operation, bank1.bin; type 6 has 0 at the same
  // place.
  EXPECT_EQ(Text(doc.Root().Child("Operations").Child_At(2), "Ope_Write_Internal_Data"), "1");
}

// The options are four fixed places, with NO for whatever is left out: the first pair belongs to
// the firmware, the second to the configuration, and the second word of a pair needs read-back.
// Option 2 without read-back thus gives "NO NO PW NO". For type 3, hardware 1 selects the USB
// program and hardware 0 the serial one; type 6 has no serial command.
TEST(SerialUpdate, CommandLinesPerTypeAndHardware) {
  const auto type1 = Build_Serial_Update_Command(Request(1, 2, false), "/p", "COM3", 0);
  ASSERT_TRUE(type1);
  EXPECT_EQ(type1->program, "/p/Ser_58243_Update.exe");
  EXPECT_EQ(type1->command_line, "\\\\.\\COM3 NO NO PW NO \"/p/MASTER/sim58243.sim\" \"/p/PROJECTS/Plant/bin/\"");
  const auto usb = Build_Serial_Update_Command(Request(3, 0, true), "/p", "COM1", 1);
  EXPECT_EQ(usb->program, "/p/USB_58232_Update.exe");
  EXPECT_TRUE(usb->command_line.contains("FW FR PW PR \"/p/MASTER/sim58232-B2.sim\""));
  EXPECT_EQ(Build_Serial_Update_Command(Request(3, 1, true), "/p", "COM1", 0)->program, "/p/Ser_58232_Update.exe");
  EXPECT_FALSE(Build_Serial_Update_Command(Request(6, 0, true), "/p", "COM1", 0));
  EXPECT_EQ(Update_Options(1, true), "FW FR NO NO ");
}

// Only a readable 1 counts as 1. Another number, a text, broken XML, a missing element and a
// missing file all fall back to 0.
TEST(SerialUpdate, HardwareTypeFromParGen) {
  Temp_Dir dir;
  const struct {
    const char* content;
    int expected;
  } rows[] = {{"<Par_Gen><Hardware_Type>1</Hardware_Type></Par_Gen>", 1},
              {"<Par_Gen><Hardware_Type>2</Hardware_Type></Par_Gen>", 0},
              {"<Par_Gen><Hardware_Type>x</Hardware_Type></Par_Gen>", 0},
              {"<Par_Gen>", 0},
              {"<Par_Gen/>", 0}};
  for (const auto& row : rows) EXPECT_EQ(Select_Hard_Type_232(dir.Write("ParGen.xml", row.content)), row.expected);
  EXPECT_EQ(Select_Hard_Type_232(dir.File("missing.xml")), 0);
}

// An echo peer that answers from a script and moves a simulated clock.
class Scripted_Echo : public Echo_Client {
 public:
  std::deque<Echo_Outcome> answers;
  // Simulated milliseconds, advanced by Echo alone.
  int64_t now = 0;
  int sent = 0;
  // A reply with data costs 5 ms; every other outcome, a failure included, uses up the whole
  // timeout. Once the script is empty the peer stays silent, answering without data.
  Echo_Outcome Echo(const QString&, const QByteArray&, int timeout_ms) override {
    ++sent;
    const Echo_Outcome answer = answers.empty() ? Echo_Outcome::Reply_Without_Data : answers.front();
    if (!answers.empty()) answers.pop_front();
    now += answer == Echo_Outcome::Reply_With_Data ? 5 : timeout_ms;
    return answer;
  }
  // The second function does nothing, so it adds no time. The first reads this object's counter,
  // so the peer must outlive the clock.
  Ping_Clock Clock() {
    return {[this] { return now; }, [] {}};
  }
};

// The reply without data in the middle neither counts nor resets the count: three echoes are sent
// for two replies.
TEST(DevicePing, TwoRepliesEndThePing) {
  Scripted_Echo peer;
  peer.answers = {Echo_Outcome::Reply_With_Data, Echo_Outcome::Reply_Without_Data, Echo_Outcome::Reply_With_Data};
  const Ping_Outcome outcome = Send_Ping(peer, "10.0.0.1", peer.Clock());
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.ping_res, 1);
  EXPECT_EQ(peer.sent, 3);
}

// The upper bound of 5400 leaves room for an echo still under way when the five seconds run out. A
// ping_res of 2 tells silence from an echo that could not be sent, which gives 0.
TEST(DevicePing, SilentDeviceGivesUpAfterFiveSeconds) {
  Scripted_Echo peer;
  const Ping_Outcome outcome = Send_Ping(peer, "10.0.0.1", peer.Clock());
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.ping_res, 2);
  EXPECT_GT(peer.now, 5000);
  EXPECT_LE(peer.now, 5400);
}

TEST(DevicePing, EchoThatCannotBeSentFailsWithoutReply) {
  Scripted_Echo peer;
  // Just one failure is scripted: a ping that carried on would meet silence and not end with 0.
  peer.answers = {Echo_Outcome::Failed};
  const Ping_Outcome outcome = Send_Ping(peer, "a.b.c.d", peer.Clock());
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.ping_res, 0);
}

// Needs an ICMP socket, which the system may deny to the user, so a first echo decides whether to
// skip. The malformed address at the end must give 0, as the scripted failure does.
TEST(DevicePing, LoopbackAnswersTwice) {
  Icmp_Echo_Client client;
  if (client.Echo("127.0.0.1", "probe", 400) == Echo_Outcome::Failed) GTEST_SKIP() << "no ICMP socket allowed here";
  EXPECT_TRUE(Send_Ping(client, "127.0.0.1").success);
  EXPECT_EQ(Send_Ping(client, "127.0.0.x").ping_res, 0);
}

}  // namespace
