/*
 * Compares the bytes of the M-Bus address map with expected text, and checks what the map export
 * and the network import leave on disk. The helpers build nodes in memory, which go to
 * Address_Map_Text with a default byte budget and device type 6; the result is compared whole or
 * by one of its lines. The export and import tests work in temporary directories and read the
 * target back after the call, because a refused import must leave the old network as it was.
 * Refusals are checked by parts of their text, such as the file name.
 */
#include "editors/m_bus/address_map.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "editors/m_bus/network_import.h"
#include "support/temp_dir.h"

namespace {

// Type_Of_Data, Length and the flags that change a length keep their defaults, so dimension alone
// sets the size unless a test changes them afterwards.
TVariabile Var(const char* description, int dimension, bool scale = false) {
  TVariabile v;
  v.Enable = true;
  v.Description = QString::fromUtf8(description);
  v.Dimension = dimension;
  v.Scale = scale;
  return v;
}

// The ID type is left at its default, which puts the primary ID in the map. A test that wants the
// secondary ID sets Node_ID_Type to 1 on the returned node.
TNodo Node(int primary, const char* description, std::vector<TVariabile> variables, bool state = false,
           bool ident = false) {
  TNodo n;
  n.Enable = true;
  n.Node_ID_Primary = primary;
  n.Description = QString::fromUtf8(description);
  n.Node_State = state ? 1 : 0;
  n.Ident_Num = ident ? 1 : 0;
  n.Var_List = std::move(variables);
  return n;
}

// Lines end in CR LF whatever the platform, and the last field is followed by a semicolon too. The
// expected texts are built on this constant, so a change of the header needs just one edit here.
const char* kHeader = "ID Node; Node Description; Variable Description; Position; Length;\r\n";

TEST(AddressMap, NodeWithStateIdentificationAndScaledVariable) {
  // Positions are running byte offsets: the state byte is at 0, the four bytes of the
  // identification number start at 1, the two-byte value at 1 + 4 = 5 and its scale byte at 5 + 2
  // = 7.
  const QByteArray map = Address_Map_Text({Node(5, "Heat", {Var("E", 1, true)}, true, true)}, Byte_Budget{}, 6);
  EXPECT_EQ(map, QByteArray(kHeader) +
                     "5; Heat; Node State; 0; 1;\r\n"
                     "5; Heat; Identification Number; 1; 4;\r\n"
                     "5; Heat; E; 5; 2;\r\n"
                     "5; Heat; Scale - E; 7; 1;\r\n");
}

TEST(AddressMap, MatchesTheFixtureByteForByte) {
  // The literals are split after \xb0 because C is a hexadecimal digit: written together, the
  // escape would run on and take the letter in.
  TNodo wireless = Node(7,
                        "Radio \xc2\xb0"
                        "C",
                        {Var("T \xc2\xb0"
                             "C",
                             0)});
  // With ID type 1 the map shows 12345678 and not the primary ID 7. Device type 6 also reserves
  // nothing for the wireless values set below: the node's variable still stands at position 0
  // despite RSSI being 1.
  wireless.Node_ID_Type = 1;
  wireless.Node_ID_Secondary = 12345678;
  wireless.RSSI = 1;
  wireless.MBus_Type = 0;
  wireless.wMBus_Add = "0x11223344";
  TNodo off = Node(9, "Off", {Var("X", 3)}, true, true);
  off.Enable = false;
  TVariabile disabled = Var("Skipped", 3);
  disabled.Enable = false;
  TVariabile by_position = Var("TP in 32 bits", 2);
  by_position.TP_Mod_Regs = true;  // only type of data 20 takes six bytes
  TNodo positional = Node(3, "Pos", {disabled, by_position, Var("Count", 6, true)}, false, true);
  positional.Var_List_Type = 1;
  const QByteArray map = Address_Map_Text({wireless, off, positional}, Byte_Budget{}, 6);
  QFile expected(Test_Data("descriptions/address_map.csv"));
  // Stops the test here, since reading a file that is not open gives an empty array and the
  // comparison would then report a wrong map instead of a missing fixture.
  ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
  EXPECT_EQ(map, expected.readAll());
  // Spells out one line of the fixture in the code: the degree sign goes in as the two UTF-8 bytes
  // C2 B0 and comes out as the single byte B0.
  EXPECT_TRUE(
      map.contains("12345678; Radio \xb0"
                   "C; T \xb0"
                   "C; 0; 1;\r\n"))
      << "Windows-1252 bytes, secondary ID";
}

// The ID column: a primary ID in decimal, a secondary ID with the eight digits
// meters print, and a secondary ID the node could not read as the file held it.
TEST(AddressMap, NodeIdColumn) {
  // Seven digits are filled up with a zero in front, 8021382 to 08021382, and so is an unread
  // text, 50002E5 to 050002E5. In the last row that text wins over the number 1 stored beside it.
  // With ID type 0 the secondary ID has no effect.
  const struct {
    int id_type;
    int32_t secondary;
    const char* unread;
    const char* column;
  } rows[] = {{0, 8021382, "", "5"},
              {1, 8021382, "", "08021382"},
              {1, 12345678, "", "12345678"},
              {1, 0, "", "00000000"},
              {1, 1, "50002E5", "050002E5"}};
  for (const auto& row : rows) {
    TNodo node = Node(5, "N", {Var("V", 1)});
    node.Node_ID_Type = static_cast<uint8_t>(row.id_type);
    node.Node_ID_Secondary = row.secondary;
    node.ID_Secondary_Unread = QString::fromLatin1(row.unread);
    const QByteArray map = Address_Map_Text({node}, Byte_Budget{}, 6);
    // The line break in front, here the header's own, ties the match to the start of a line.
    // Without it an expected "5" would also match the end of a longer ID.
    EXPECT_TRUE(map.contains(QByteArray("\r\n") + row.column + "; N; V; 0; 2;\r\n")) << map.toStdString();
  }
}

// Dimension 7 takes the variable's own Length, and -1 counts two bytes. The six-byte time point
// needs type of data 20: type 19 with the same flag stays at 4. Forcing 32 bits lifts dimension 0
// from 1 byte to 4, but the time point goes before it, so both flags together give 6.
TEST(AddressMap, LengthOfEachKindOfVariable) {
  const struct {
    int type;
    int dimension;
    bool time_point_six;
    bool force_32;
    int length;
    int expected;
  } rows[] = {
      {0, 0, false, false, 0, 1}, {0, 1, false, false, 0, 2},  {0, 2, false, false, 0, 4}, {0, 3, false, false, 0, 8},
      {0, 4, false, false, 0, 3}, {0, 5, false, false, 0, 6},  {0, 6, false, false, 0, 4}, {0, 7, false, false, 17, 17},
      {0, 8, false, false, 0, 2}, {0, -1, false, false, 0, 2}, {20, 2, true, false, 0, 6}, {20, 2, false, false, 0, 4},
      {19, 2, true, false, 0, 4}, {0, 0, false, true, 0, 4},   {20, 0, true, true, 0, 6},
  };
  for (const auto& row : rows) {
    TVariabile v = Var("v", row.dimension);
    v.Type_Of_Data = row.type;
    v.TP_Mod_Regs = row.time_point_six;
    v.ForceInteger32 = row.force_32;
    v.Length = row.length;
    const QByteArray map = Address_Map_Text({Node(1, "n", {v})}, Byte_Budget{}, 6);
    EXPECT_TRUE(map.endsWith(QByteArray("; v; 0; ") + QByteArray::number(row.expected) + ";\r\n"))
        << "type " << row.type << " dim " << row.dimension << ": " << map.toStdString();
  }
}

TEST(AddressMap, EmptyNetworkIsTheHeaderAlone) { EXPECT_EQ(Address_Map_Text({}, Byte_Budget{}, 6), kHeader); }

// The extension is looked for anywhere in the name and in either case, so "map.csv.old" and
// "x.Csv2" stay as chosen, while "map.cs" becomes "map.cs.csv".
TEST(AddressMap, FileNameGetsTheExtensionUnlessItHoldsOne) {
  const std::pair<const char*, const char*> rows[] = {
      {"/c/map", "/c/map.csv"},       {"/c/map.CSV", "/c/map.CSV"},
      {"/c/map.csv", "/c/map.csv"},   {"/c/map.csv.old", "/c/map.csv.old"},
      {"/c/map.cs", "/c/map.cs.csv"}, {"/c/x.Csv2", "/c/x.Csv2"},
  };
  for (const auto& [chosen, name] : rows) EXPECT_EQ(Address_Map_File_Name(chosen).toStdString(), name);
}

TEST(AddressMap, ExportReportsTheFileOrWhyItFailed) {
  Temp_Dir dir;
  // The old content shows that an export replaces an existing file, found under the name with the
  // extension although the caller passes just "map".
  dir.Write("map.csv", "old");
  const Address_Map_Result done = Export_Address_Map(dir.File("map"), {Node(1, "n", {Var("v", 0)})}, Byte_Budget{}, 6);
  EXPECT_TRUE(done.Ok()) << done.error.toStdString();
  EXPECT_EQ(done.file, dir.File("map.csv"));
  EXPECT_EQ(dir.Read("map.csv"), QByteArray(kHeader) + "1; n; v; 0; 1;\r\n");

  // The folder "gone" does not exist, so the write must fail. The message has to name the file
  // with its extension, and the folder is not made on the way.
  const Address_Map_Result failed = Export_Address_Map(dir.File("gone/map"), {}, Byte_Budget{}, 6);
  EXPECT_FALSE(failed.Ok());
  EXPECT_TRUE(failed.error.contains("map.csv")) << failed.error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.File("gone/map.csv")));
}

constexpr char kNetwork[] = "<M-Bus_Network><Nodo Descrizione=\"a\"/></M-Bus_Network>";
// The comment behind the root element would be lost if the import wrote out the network it had
// read; comparing the target with this text shows that the bytes are copied.
constexpr char kOtherNetwork[] = "<M-Bus_Network><Nodo Descrizione=\"b\"/></M-Bus_Network><!--SW_VERSION = 2.003-->";

TEST(NetworkImport, CopiesTheChosenFileOverTheNetwork) {
  Temp_Dir conf;
  Temp_Dir elsewhere;
  const QString m_bus = conf.File("M_Bus.xml");
  // The question before an import depends on a network being there already: no before the first
  // import, yes after it.
  EXPECT_FALSE(Network_Import_Asks(m_bus));
  const QString source = elsewhere.Write("net.xml", kNetwork);
  EXPECT_TRUE(Import_M_Bus_Network(source, m_bus, 6).Ok());
  EXPECT_EQ(conf.Read("M_Bus.xml"), elsewhere.Read("net.xml"));
  EXPECT_TRUE(Network_Import_Asks(m_bus));
  EXPECT_TRUE(QFileInfo::exists(source)) << "the source stays";
}

// An empty network, or one after a declaration and a comment, is a network.
TEST(NetworkImport, AnyNetworkTheReaderTakesIsImported) {
  for (const char* text : {"<M-Bus_Network/>",
                           "<?xml version=\"1.0\"?><!--x--><M-Bus_Network><Nodo Descrizione=\"a\"/>"
                           "</M-Bus_Network>"}) {
    Temp_Dir conf;
    conf.Write("M_Bus.xml", kNetwork);
    Temp_Dir elsewhere;
    const Network_Import_Result result =
        Import_M_Bus_Network(elsewhere.Write("n.xml", text), conf.File("M_Bus.xml"), 6);
    EXPECT_TRUE(result.Ok()) << text << ": " << result.error.toStdString();
    EXPECT_EQ(conf.Read("M_Bus.xml"), text);
  }
}

TEST(NetworkImport, ReplacesTheFileWhateverItsCase) {
  Temp_Dir conf;
  // The existing file keeps its own spelling and receives the new content. Where the file system
  // tells case apart, writing to the spelling passed in would leave two networks side by side.
  conf.Write("m_bus.XML", "old");
  EXPECT_TRUE(Network_Import_Asks(conf.File("M_Bus.xml")));
  Temp_Dir elsewhere;
  EXPECT_TRUE(Import_M_Bus_Network(elsewhere.Write("n.xml", kOtherNetwork), conf.File("M_Bus.xml"), 6).Ok());
  EXPECT_EQ(conf.Read("m_bus.XML"), kOtherNetwork);
  EXPECT_FALSE(QFileInfo::exists(conf.File("M_Bus.xml")));
}

TEST(NetworkImport, UnreadableSourceKeepsTheOldNetwork) {
  Temp_Dir conf;
  conf.Write("M_Bus.xml", "old network");
  Temp_Dir elsewhere;
  const QString locked = elsewhere.Write("locked.xml", "x");
  QFile::setPermissions(locked, QFileDevice::Permissions());
  // Three ways for a source to be unreadable: it is missing, it is a directory, or its permissions
  // are taken away. In each the message must name the source, not the target.
  const QString sources[] = {elsewhere.File("missing.xml"), elsewhere.Path(), locked};
  for (const QString& source : sources) {
    if (source == locked && QFile(locked).open(QIODevice::ReadOnly)) continue;  // root reads it anyway
    const Network_Import_Result result = Import_M_Bus_Network(source, conf.File("M_Bus.xml"), 6);
    EXPECT_FALSE(result.Ok()) << source.toStdString();
    EXPECT_TRUE(result.error.contains(source)) << result.error.toStdString();
    EXPECT_EQ(conf.Read("M_Bus.xml"), "old network");
  }
}

// Only a file that reads as a network replaces M_Bus.xml; anything else is
// refused with the file's name and the old network stays byte for byte.
TEST(NetworkImport, AFileThatIsNoNetworkKeepsTheOldOne) {
  QByteArray random_bytes;
  // A fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
  // arithmetic wraps at 32 bits, and the top byte is used because the low bits of such a generator
  // repeat after short periods.
  uint32_t state = 12345;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1103515245u + 12345u;
    random_bytes += static_cast<char>(state >> 24);
  }
  struct Case {
    const char* name;
    QByteArray text;
    const char* reason;
  };
  // Two reasons are kept apart: text that does not parse, and well-formed XML that is something
  // else. The last row has the right root element and is still refused, so looking at the root's
  // name is not enough.
  const Case cases[] = {
      {"random bytes", random_bytes, "not well-formed XML"},
      {"empty file", "", "not well-formed XML"},
      {"not well-formed", "<M-Bus_Network><Nodo Descrizione=\"a\"></M-Bus_Network>", "not well-formed XML"},
      {"communication settings", "<Par_Gen><Eth_IP1>192</Eth_IP1></Par_Gen>", "not an M-Bus network"},
      {"CANopen table", "<DeviceNet_Master_to_PDO><Receive_PDO/></DeviceNet_Master_to_PDO>", "not an M-Bus network"},
      {"empty root of another kind", "<Par_Gen/>", "not an M-Bus network"},
      {"comment only in another root", "<?xml version=\"1.0\"?><Other><!--x--></Other>", "not an M-Bus network"},
      {"variable without type", "<M-Bus_Network><Nodo Descrizione=\"a\"><Variabile Desc=\"v\"/></Nodo></M-Bus_Network>",
       "not an M-Bus network"},
  };
  for (const Case& c : cases) {
    Temp_Dir conf;
    conf.Write("M_Bus.xml", kNetwork);
    Temp_Dir elsewhere;
    const QString source = elsewhere.Write("other.xml", c.text);
    const Network_Import_Result result = Import_M_Bus_Network(source, conf.File("M_Bus.xml"), 6);
    EXPECT_FALSE(result.Ok()) << c.name;
    EXPECT_TRUE(result.error.contains(source)) << c.name << ": " << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(c.reason)) << c.name << ": " << result.error.toStdString();
    EXPECT_EQ(conf.Read("M_Bus.xml"), kNetwork) << c.name;
    // A temporary file left in the folder by a refused import would show up in this listing.
    EXPECT_EQ(QDir(conf.Path()).entryList(QDir::Files), QStringList{"M_Bus.xml"}) << c.name << ": no leftovers";
  }
}

TEST(NetworkImport, FailedWriteKeepsTheOldNetwork) {
  Temp_Dir elsewhere;
  // The source is a valid network, so the failure can come just from the target's missing folder,
  // and the message names the target this time.
  const Network_Import_Result result =
      Import_M_Bus_Network(elsewhere.Write("n.xml", kNetwork), elsewhere.File("gone/M_Bus.xml"), 6);
  EXPECT_FALSE(result.Ok());
  EXPECT_TRUE(result.error.contains("M_Bus.xml")) << result.error.toStdString();
}

TEST(NetworkImport, ImportingTheNetworkOntoItselfKeepsIt) {
  Temp_Dir conf;
  // This text is no network, yet the import succeeds: a source that is the target itself is
  // accepted without its content being judged. The second call shows that "./" and another case
  // still name the same file.
  conf.Write("M_Bus.xml", "the network");
  EXPECT_TRUE(Import_M_Bus_Network(conf.File("M_Bus.xml"), conf.File("M_Bus.xml"), 6).Ok());
  EXPECT_TRUE(Import_M_Bus_Network(conf.File("./M_Bus.xml"), conf.File("m_bus.xml"), 6).Ok());
  EXPECT_EQ(conf.Read("M_Bus.xml"), "the network");
}

}  // namespace
