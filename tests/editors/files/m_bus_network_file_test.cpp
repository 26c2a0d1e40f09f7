/*
 * Checks how an M-Bus network is read from XML into nodes and variables and written back, for
 * device types 1 to 6. Snippets go through Read_Text, which stores them in a temporary file and
 * loads that file as one type. The result carries both the nodes and an error text, so a read that
 * stops half way still hands over what it had. Rule tables pair a small piece of XML with a
 * predicate or with expected values, and a loop runs each row. Other tests write nodes and compare
 * the bytes with stored files, or read the written text again, so that reader and writer have to
 * agree.
 */
#include "editors/files/m_bus_network_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "platform/xml_document.h"
#include "support/temp_dir.h"

// Readable failures: a node shows as its file text.
void PrintTo(const TNodo& node, std::ostream* out) { *out << M_Bus_Network_Text({node}, 4).constData(); }

namespace {

// Uses EXPECT and not ASSERT because a fatal assertion can only stand in a function returning
// void. If the file can't be opened the failure is recorded and the caller goes on with an empty
// array.
QByteArray Test_File(const QString& name) {
  QFile file(Test_Data("config_files/" + name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

// The text takes the way through a real file called M_Bus.xml because load errors name the file,
// which RequiredValuesStopTheReadThere looks for. The read has finished by the time the temporary
// directory is destroyed.
M_Bus_Network_Load Read_Text(const QByteArray& text, int type) {
  Temp_Dir dir;
  return Read_M_Bus_Network(dir.Write("M_Bus.xml", text), type);
}

// The same node and variable in every test that writes whole files.
TNodo Heat_Meter() {
  TNodo node;
  node.Enable = true;
  node.Node_ID_Primary = 5;
  node.Description = "Heat 1";
  node.Cut_After = 3;
  // Kind 1 is a wired node. Types that don't store the kind read every node as wired, so this
  // value comes back unchanged from them too.
  node.MBus_Type = 1;
  TVariabile variable;
  variable.Enable = true;
  variable.Description = "E";
  variable.Dimension = 2;
  variable.Unita = 3;
  variable.Scale = true;
  // The largest 32-bit unsigned value: a detour through a signed 32-bit number on the way out or
  // in would show as -1 or as a refused number.
  variable.Storage_Number = 4294967295u;
  variable.Position = 1;
  node.Var_List.push_back(variable);
  return node;
}

// Starts from the wired meter, so the two differ only in the kind and the wireless fields. Tests
// use it for types 4 and 5 alone, because the other types don't keep these fields.
TNodo Wireless_Heat_Meter() {
  TNodo node = Heat_Meter();
  node.MBus_Type = 0;
  node.wMBus_ManID = "0x2C2D";
  node.wMBus_Add = "12345678";
  node.wMBus_Ver = "1";
  node.wMBus_DevType = "7";
  node.wMBus_En_Key = 1;
  // Each of the 16 key parts gets its own text, "1" to "16", so two parts swapped or shifted by
  // one would be noticed.
  for (int i = 0; i < 16; ++i) node.wMBus_Key[i] = QString::number(i + 1);
  node.RSSI = 1;
  return node;
}

TEST(MBusNetworkFile, WritesAttributesInTheirFixedOrder) {
  Temp_Dir dir;
  // Both writes go to the same path, so the second must replace the first file completely. The
  // comparison is byte for byte: attribute order, quoting and spacing all count, and a deliberate
  // change of the format needs new stored files as well.
  Write_M_Bus_Network(dir.File("M_Bus.xml"), {Heat_Meter()}, 6);
  EXPECT_EQ(dir.Read("M_Bus.xml"), Test_File("m_bus_type6_node.xml"));
  Write_M_Bus_Network(dir.File("M_Bus.xml"), {Wireless_Heat_Meter()}, 4);
  EXPECT_EQ(dir.Read("M_Bus.xml"), Test_File("m_bus_type4_node.xml"));
}

TEST(MBusNetworkFile, EveryTypeReadsBackWhatItWrote) {
  TNodo second;
  second.Enable = false;
  // Holds all five characters that XML gives a special meaning, so the description only survives
  // if the writer escapes them and the reader decodes them.
  second.Description = "a&b <c> \"d\" 'e'";
  second.Node_ID_Primary = 255;
  second.Node_ID_Secondary = 99999999;
  second.Send_SNK = second.Reset_App = second.Node_State = second.Ident_Num = second.BCDtoINT_IN = 1;
  second.Swap_Ident = 1;
  second.Node_ID_Type = 1;
  second.Var_List_Type = 1;
  second.Cut_After = 249;
  second.MBus_Type = 1;
  TVariabile v;
  v.Description = "V&<\"";
  v.Type_Of_Data = 21;
  v.Function_Field = 3;
  v.Dimension = 7;
  v.Unita = 10;
  // The top bit alone is set, the smallest value that no longer fits a signed 32-bit number.
  v.Storage_Number = 0x80000000u;
  v.Tariff = 0xFFFFF;
  v.VIFE = 151;
  v.BCDtoINT = true;
  v.SWAP = 1;
  v.Length = 191;
  v.VIF_ASCII = "kWh";
  v.TP_Mod_Regs = true;
  v.Position = 100;
  v.ForceInteger32 = true;
  // Two variables that differ only in Enable, which is set on the second one below. A reader that
  // mixed up their order or handed one's flag to the other would fail the comparison.
  second.Var_List = {v, v};
  second.Var_List[1].Enable = true;
  for (int type = 1; type <= 6; ++type) {
    SCOPED_TRACE(type);
    const bool wireless = type == 4 || type == 5;
    const std::vector<TNodo> nodes = {wireless ? Wireless_Heat_Meter() : Heat_Meter(), second, TNodo{}};
    // What is expected equals what was written, except for the one correction below. The whole
    // nodes are compared, so a field added to the node's comparison must also be stored by every
    // type or be corrected here.
    std::vector<TNodo> expected = nodes;
    // Only the wireless types store the node's kind; the others read every node as wired.
    if (!wireless) expected[2].MBus_Type = 1;
    const M_Bus_Network_Load load = Read_Text(M_Bus_Network_Text(nodes, type), type);
    EXPECT_TRUE(load.Complete()) << load.error.toStdString();
    EXPECT_EQ(load.nodes, expected);
  }
}

// One row of the node table. The predicate gets the single node read from the element, and the
// generic lambdas fit because their auto& binds to a const TNodo.
struct Node_Case {
  const char* name;
  int type;
  const char* nodo;  // one Nodo element
  std::function<bool(const TNodo&)> holds;
};

TEST(MBusNetworkFile, NodeAttributesFollowTheirRules) {
  // Worked values: "$10" is hexadecimal and gives 16. In an 8-bit field 300 becomes 44 (300 - 256)
  // and 257 becomes 1, while Swap_IN is wider and keeps 300. A text that is no number gives the
  // field's default, 249 for Cut_After and 0 for Node_State. An ID that can't be read, or that is
  // missing, gives 1.
  const Node_Case cases[] = {
      {"legacy ID by secondary", 6, R"(<Nodo ID="7" Node_ID_Type="1" Descrizione="x"/>)",
       [](auto& n) { return n.Node_ID_Primary == 1 && n.Node_ID_Secondary == 7 && n.Node_ID_Type == 1; }},
      {"legacy ID by primary", 2, R"(<Nodo ID="$10" Descrizione="x"/>)",
       [](auto& n) { return n.Node_ID_Primary == 16 && n.Node_ID_Secondary == 1; }},
      // The other ID is its own attribute's.
      {"legacy ID by secondary beside a primary ID", 2,
       R"(<Nodo ID="7" Node_ID_Type="1" ID_Primary="3" Descrizione="x"/>)",
       [](auto& n) { return n.Node_ID_Primary == 3 && n.Node_ID_Secondary == 7; }},
      {"legacy ID by primary beside a secondary ID", 2, R"(<Nodo ID="$10" ID_Secondary="9" Descrizione="x"/>)",
       [](auto& n) { return n.Node_ID_Primary == 16 && n.Node_ID_Secondary == 9; }},
      // The scan of types 1 and 2 writes it beside both IDs, which then give the node's IDs.
      {"legacy ID beside both IDs", 6,
       R"(<Nodo ID="7" Node_ID_Type="1" ID_Primary="3" ID_Secondary="9" Descrizione="x"/>)",
       [](auto& n) { return n.Node_ID_Primary == 3 && n.Node_ID_Secondary == 9 && n.Node_ID_Type == 1; }},
      {"legacy ID by primary beside both IDs", 2, R"(<Nodo ID="$10" ID_Primary="3" ID_Secondary="9" Descrizione="x"/>)",
       [](auto& n) { return n.Node_ID_Primary == 3 && n.Node_ID_Secondary == 9; }},
      {"legacy ID not a number", 6, R"(<Nodo ID="a" ID_Primary="3" ID_Secondary="9" Descrizione="x"/>)",
       [](auto& n) { return n.Node_ID_Primary == 3 && n.Node_ID_Secondary == 9; }},
      {"no IDs at all", 6, R"(<Nodo ID="a" Descrizione="x"/>)",
       [](auto& n) { return n.Node_ID_Primary == 1 && n.Node_ID_Secondary == 1; }},
      {"missing Enable_Node enables", 6, R"(<Nodo Descrizione="x"/>)", [](auto& n) { return n.Enable; }},
      {"any Enable_Node but 0 enables", 6, R"(<Nodo Enable_Node="no" Descrizione="x"/>)",
       [](auto& n) { return n.Enable; }},
      {"Enable_Node 0 disables", 6, R"(<Nodo Enable_Node="0" Descrizione="x"/>)", [](auto& n) { return !n.Enable; }},
      {"scan's Node_Enable 0 disables", 6, R"(<Nodo Node_Enable="0" Descrizione="x"/>)",
       [](auto& n) { return !n.Enable; }},
      {"Enable_Node wins over Node_Enable", 6, R"(<Nodo Enable_Node="1" Node_Enable="0" Descrizione="x"/>)",
       [](auto& n) { return n.Enable; }},
      {"8-bit fields keep the low byte", 6,
       R"(<Nodo Cut_After="300" Send_SND_NKE="257" Swap_IN="300" Descrizione="x"/>)",
       [](auto& n) { return n.Cut_After == 44 && n.Send_SNK == 1 && n.Swap_Ident == 300; }},
      {"numbers that are not numbers", 6, R"(<Nodo Cut_After="3 x" Node_State="" Descrizione="x"/>)",
       [](auto& n) { return n.Cut_After == 249 && n.Node_State == 0; }},
      // A blank before a stored number is skipped; one after it makes it no number.
      {"blanks around a number", 6, R"(<Nodo Cut_After="3 " Node_State=" 2" Descrizione="x"/>)",
       [](auto& n) { return n.Cut_After == 249 && n.Node_State == 2; }},
      {"wireless attributes ignored for type 6", 6,
       R"(<Nodo MBus_Type="0" wMBus_ManID="5" wMBus_Key_1="9" wMBus_RSSI="1" Descrizione="x"/>)",
       [](auto& n) { return n.MBus_Type == 1 && n.wMBus_ManID.isEmpty() && n.wMBus_Key[0].isEmpty() && n.RSSI == 0; }},
      // ... but kept, in file order, to be written back: the node stays the wireless meter it is.
      {"a wireless meter kept by type 3", 3,
       R"(<Nodo MBus_Type="0" wMBus_ManID="5" wMBus_Key_1="9" wMBus_RSSI="1" Descrizione="x"/>)",
       [](auto& n) {
         // The comparison includes the order of the pairs, since they go back into the file in
         // that order. The node also carries exactly one refused value, its MBus_Type, because
         // type 3 has no wireless meters.
         return n.Foreign_Wireless ==
                    std::vector<std::pair<QString, QString>>{
                        {"MBus_Type", "0"}, {"wMBus_ManID", "5"}, {"wMBus_Key_1", "9"}, {"wMBus_RSSI", "1"}} &&
                n.Refused.size() == 1 && n.Refused[0].attribute == "MBus_Type";
       }},
      {"a wired node of a wireless model is no foreign meter", 6,
       R"(<Nodo MBus_Type="1" wMBus_ManID="" Descrizione="x"/>)",
       [](auto& n) { return n.Foreign_Wireless.empty() && n.Refused.empty(); }},
      {"type 4 node without MBus_Type is wired", 4, R"(<Nodo Descrizione="x"/>)",
       [](auto& n) { return n.MBus_Type == 1; }},
      {"type 5 wireless texts kept as stored", 5,
       R"(<Nodo MBus_Type="0" wMBus_ManID=" 0x2C2D" wMBus_Add="abc" wMBus_Key_16="$FF" wMBus_En_Key="x" Descrizione="x"/>)",
       [](auto& n) {
         // Attribute names count the key parts from 1 and the array from 0, so wMBus_Key_16 lands
         // in index 15. ID, address and key are texts and keep blanks and odd spellings;
         // wMBus_En_Key is a number, so "x" falls back to 0.
         return n.MBus_Type == 0 && n.wMBus_ManID == " 0x2C2D" && n.wMBus_Add == "abc" && n.wMBus_Key[15] == "$FF" &&
                n.wMBus_En_Key == 0;
       }},
  };
  for (const Node_Case& c : cases) {
    // The first literal is wrapped in QByteArray because two plain character pointers can't be
    // joined with +.
    const M_Bus_Network_Load load = Read_Text(QByteArray("<M-Bus_Network>") + c.nodo + "</M-Bus_Network>", c.type);
    ASSERT_TRUE(load.Complete()) << c.name << ": " << load.error.toStdString();
    // Fatal, since the next line indexes the first node. It ends the whole test, so rows after a
    // failing one here are not run.
    ASSERT_EQ(load.nodes.size(), 1u) << c.name;
    EXPECT_TRUE(c.holds(load.nodes[0])) << c.name;
  }
}

struct Variable_Case {
  const char* name;
  const char* attributes;  // beyond Desc Type Fun_Field Dim
  std::function<bool(const TVariabile&)> holds;
};

TEST(MBusNetworkFile, VariableAttributesFollowTheirRules) {
  // Worked values: 4294967297 is 2^32 + 1, so 32 bits keep 1; position 300 keeps 300 - 256 = 44.
  // Flags are compared as text with "1", so " 1" is off although a number may have a blank in
  // front. A missing position is 1, while the other optional numbers fall back to 0.
  const Variable_Case cases[] = {
      {"missing Enable disables", "", [](auto& v) { return !v.Enable; }},
      {"Enable other than 1 disables", R"(Enable="yes")", [](auto& v) { return !v.Enable; }},
      {"hexadecimal storage number", R"(StoNumber="0x10")", [](auto& v) { return v.Storage_Number == 16; }},
      {"largest storage number", R"(StoNumber="4294967295")", [](auto& v) { return v.Storage_Number == 4294967295u; }},
      {"storage number keeps 32 bits", R"(StoNumber="4294967297")", [](auto& v) { return v.Storage_Number == 1; }},
      {"storage number not a number", R"(StoNumber="1e3")", [](auto& v) { return v.Storage_Number == 0; }},
      {"position keeps the low byte", R"(Position="300")", [](auto& v) { return v.Position == 44; }},
      {"position missing is the first record", "", [](auto& v) { return v.Position == 1; }},
      {"flags only for exactly 1", R"(Scale="1" BCDtoINT="true" TP_Mod_Regs=" 1" ForceInteger32="1")",
       [](auto& v) { return v.Scale && !v.BCDtoINT && !v.TP_Mod_Regs && v.ForceInteger32; }},
      {"defaults of the optional numbers", R"(Unit="x" Tariff="" VIFE="-" SWAP="y")",
       [](auto& v) { return v.Unita == 0 && v.Tariff == 0 && v.VIFE == 0 && v.SWAP == 0 && v.Length == 0; }},
      {"scan-only attributes are not read", R"(ModReg="1" ModScale="1")", [](auto& v) { return !v.Scale; }},
  };
  for (const Variable_Case& c : cases) {
    // Desc, Type, Fun_Field and Dim are always supplied because a variable lacking one of them
    // stops the read. A row therefore must not name any of these four again: a repeated attribute
    // is not well-formed XML.
    const QByteArray text =
        QByteArray(R"(<M-Bus_Network><Nodo Descrizione="n"><Variabile Desc="d" Type="1" Fun_Field="0" Dim="2" )") +
        c.attributes + "/></Nodo></M-Bus_Network>";
    const M_Bus_Network_Load load = Read_Text(text, 6);
    ASSERT_TRUE(load.Complete()) << c.name << ": " << load.error.toStdString();
    ASSERT_EQ(load.nodes.at(0).Var_List.size(), 1u) << c.name;
    EXPECT_TRUE(c.holds(load.nodes[0].Var_List[0])) << c.name;
  }
}

// One row of the stop table. Both counts include the good node put in front of the body: a node is
// kept once its Descrizione has been read, a variable only when all its required values have been.
// So "variable without Desc" gives two nodes, the last with the one variable before the fault; the
// variable after it is not reached.
struct Stop_Case {
  const char* name;
  const char* body;  // inside the root
  size_t nodes_read;
  size_t variables_of_last;
  const char* message;
};

// A required value stops the read where it fails; what came before is kept.
TEST(MBusNetworkFile, RequiredValuesStopTheReadThere) {
  // Goes in front of each body, so that there is something to keep. When the failing node itself
  // is dropped, this one is the last and shows its one variable.
  const char* good = R"(<Nodo Descrizione="a"><Variabile Desc="v" Type="1" Fun_Field="0" Dim="2"/></Nodo>)";
  const Stop_Case cases[] = {
      {"node without Descrizione", R"(<Nodo ID_Primary="3"/><Nodo Descrizione="z"/>)", 1, 1, "\"Descrizione\""},
      {"variable without Desc",
       R"(<Nodo Descrizione="b"><Variabile Desc="v" Type="1" Fun_Field="0" Dim="2"/><Variabile Type="1" Fun_Field="0" Dim="2"/><Variabile Desc="w" Type="1" Fun_Field="0" Dim="2"/></Nodo>)",
       2, 1, "\"Desc\""},
      {"Type not a number", R"(<Nodo Descrizione="b"><Variabile Desc="v" Type="x" Fun_Field="0" Dim="2"/></Nodo>)", 2,
       0, "\"Type\""},
      {"Fun_Field missing", R"(<Nodo Descrizione="b"><Variabile Desc="v" Type="1" Dim="2"/></Nodo>)", 2, 0,
       "\"Fun_Field\""},
      {"Dim empty", R"(<Nodo Descrizione="b"><Variabile Desc="v" Type="1" Fun_Field="0" Dim=""/></Nodo>)", 2, 0,
       "\"Dim\""},
      {"a comment inside the root is taken for a node", "<!-- meters --><Nodo Descrizione=\"z\"/>", 1, 1,
       "\"Descrizione\""},
      {"stray text inside a node is taken for a variable", "<Nodo Descrizione=\"b\">text</Nodo>", 2, 0, "\"Desc\""},
  };
  for (const Stop_Case& c : cases) {
    const M_Bus_Network_Load load = Read_Text(QByteArray("<M-Bus_Network>") + good + c.body + "</M-Bus_Network>", 6);
    EXPECT_TRUE(load.error.contains(c.message)) << c.name << ": " << load.error.toStdString();
    EXPECT_TRUE(load.error.contains("M_Bus.xml")) << c.name;
    // Must hold before back() is called below, which is undefined on an empty vector.
    ASSERT_EQ(load.nodes.size(), c.nodes_read) << c.name;
    EXPECT_EQ(load.nodes.back().Var_List.size(), c.variables_of_last) << c.name;
  }
}

TEST(MBusNetworkFile, UnreadableFilesGiveAnErrorAndNoNodes) {
  // An existing file of zero bytes is an error here, whereas a file that does not exist reads as
  // an empty network in NoFileOrAnEmptyRootIsAnEmptyNetwork.
  const char* texts[] = {
      "<M-Bus_Network><Nodo Descrizione=\"a\"></M-Bus_Network>",  // not well-formed
      "",                                                         // empty
      "<!--c-->",                                                 // no root element
  };
  for (const char* text : texts) {
    const M_Bus_Network_Load load = Read_Text(text, 6);
    EXPECT_FALSE(load.Complete()) << text;
    EXPECT_TRUE(load.nodes.empty()) << text;
  }
}

// Only what stands before the root is skipped. Inside the root a comment is taken for a node and
// stops the read, as the stop table shows.
TEST(MBusNetworkFile, CommentsAndInstructionsBeforeTheRootAreSkipped) {
  const M_Bus_Network_Load load =
      Read_Text("<?xml version=\"1.0\"?><!--c--><?pi x?><M-Bus_Network><Nodo Descrizione=\"a\"/></M-Bus_Network>", 6);
  EXPECT_TRUE(load.Complete()) << load.error.toStdString();
  ASSERT_EQ(load.nodes.size(), 1u);
  EXPECT_EQ(load.nodes[0].Description, "a");
}

TEST(MBusNetworkFile, NoFileOrAnEmptyRootIsAnEmptyNetwork) {
  Temp_Dir dir;
  // Nothing was written to this directory, so the path names no file; that counts as a complete
  // read without an error.
  M_Bus_Network_Load load = Read_M_Bus_Network(dir.File("M_Bus.xml"), 6);
  EXPECT_TRUE(load.Complete());
  EXPECT_TRUE(load.nodes.empty());
  // The root element's name is not checked: any root without children is an empty network.
  load = Read_Text("<?xml version=\"1.0\"?><Anything/>", 6);
  EXPECT_TRUE(load.Complete());
  EXPECT_TRUE(load.nodes.empty());
  // The text has no XML declaration, and the version comment follows the root element. Reading it
  // again still works because the comment lies outside the list of nodes.
  EXPECT_EQ(M_Bus_Network_Text({}, 6), QByteArray("<M-Bus_Network/><!--SW_VERSION = 2.003-->"));
  // The line break inside an empty list of a hand-edited file is no node and
  // no variable.
  load = Read_Text("<M-Bus_Network>\n  </M-Bus_Network>", 6);
  EXPECT_TRUE(load.Complete()) << load.error.toStdString();
  EXPECT_TRUE(load.nodes.empty());
  load = Read_Text("<M-Bus_Network>\n<Nodo Descrizione=\"a\">\n</Nodo>\n</M-Bus_Network>", 6);
  EXPECT_TRUE(load.Complete()) << load.error.toStdString();
  ASSERT_EQ(load.nodes.size(), 1u);
  EXPECT_TRUE(load.nodes[0].Var_List.empty());
}

// A scan's file saved by the editor: both IDs stay, the legacy ID goes,
// the unchecked meter stays off, the scan-only attributes go and the comment
// is written.
TEST(MBusNetworkFile, AScanFileIsRewrittenInTheEditorDialect) {
  Temp_Dir dir;
  // The file is stored as m_bus.XML but opened and written as M_Bus.xml, so both calls have to
  // find it regardless of letter case. Reading it under the stored name at the end shows that the
  // save replaced this file and did not leave a second one beside it.
  const QString path = dir.Write("m_bus.XML", Test_File("m_bus_scan_type2.xml"));
  const M_Bus_Network_Load load = Read_M_Bus_Network(dir.File("M_Bus.xml"), 2);
  ASSERT_TRUE(load.Complete()) << load.error.toStdString();
  Write_M_Bus_Network(dir.File("M_Bus.xml"), load.nodes, 2);
  EXPECT_EQ(dir.Read("m_bus.XML"), Test_File("m_bus_scan_type2_saved.xml"));
}

TEST(MBusNetworkFile, TheLegacyIdIsNeverWrittenBack) {
  // In the first row the legacy ID 7 becomes the secondary ID, because Node_ID_Type is 1, and the
  // primary ID takes its default 1. In the second row the two newer attributes win and the 7 is
  // lost on saving.
  const struct {
    const char* nodo;
    const char* written;
  } rows[] = {
      {R"(<Nodo ID="7" Node_ID_Type="1" Descrizione="x"/>)", R"(ID_Primary="1" ID_Secondary="7" Descrizione="x")"},
      {R"(<Nodo ID="7" Node_ID_Type="1" ID_Primary="3" ID_Secondary="9" Descrizione="x"/>)",
       R"(ID_Primary="3" ID_Secondary="9" Descrizione="x")"},
  };
  for (const auto& row : rows) {
    const M_Bus_Network_Load load = Read_Text(QByteArray("<M-Bus_Network>") + row.nodo + "</M-Bus_Network>", 6);
    ASSERT_TRUE(load.Complete());
    const QByteArray text = M_Bus_Network_Text(load.nodes, 6);
    EXPECT_TRUE(text.startsWith(QByteArray(R"(<M-Bus_Network><Nodo Enable_Node="1" )") + row.written))
        << text.constData();
    // The blank in front limits the match to an attribute called exactly ID; Node_ID_Type and the
    // like don't count.
    EXPECT_FALSE(text.contains(" ID=")) << text.constData();
  }
}

// A refused enable stands in the written file as the file held it, under the
// name it was read by, so the file read again names the same value alike
// (a scan's Node_Enable="5" was once written as Enable_Node="1").
TEST(MBusNetworkFile, ARefusedEnableIsWrittenBackUnderItsOwnName) {
  // A value other than exactly "0" or "1" is refused, even "00". When both names are present the
  // one that is read, Enable_Node, is the one written.
  const struct {
    const char* nodo;
    const char* written;
  } rows[] = {
      {R"(<Nodo Node_Enable="5" Descrizione="x"/>)", R"(<Nodo Node_Enable="5" )"},
      {R"(<Nodo Enable_Node="00" Descrizione="x"/>)", R"(<Nodo Enable_Node="00" )"},
      {R"(<Nodo Enable_Node="7" Node_Enable="5" Descrizione="x"/>)", R"(<Nodo Enable_Node="7" )"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.nodo);
    for (int type = 1; type <= 6; ++type) {
      const M_Bus_Network_Load load = Read_Text(QByteArray("<M-Bus_Network>") + row.nodo + "</M-Bus_Network>", type);
      ASSERT_TRUE(load.Complete());
      const std::optional<QString> named = Refused_Enable_Text(load.nodes);
      ASSERT_TRUE(named.has_value());
      const QByteArray text = M_Bus_Network_Text(load.nodes, type);
      EXPECT_TRUE(text.contains(row.written)) << text.constData();
      const M_Bus_Network_Load again = Read_Text(text, type);
      ASSERT_TRUE(again.Complete());
      EXPECT_EQ(Refused_Enable_Text(again.nodes), named);
      // Writing what was just read must give the same bytes, so repeated saving can't drift.
      EXPECT_EQ(M_Bus_Network_Text(again.nodes, type), text);
    }
  }
}

// A secondary ID that is no number (a scan's non-BCD "50002E5") is held as 1 and
// written back as the file held it; a number, or a legacy ID, leaves nothing unread.
TEST(MBusNetworkFile, AnUnreadSecondaryIdIsWrittenBackAsItStood) {
  // The unread text is filled only when the attribute holds something that is no number; empty and
  // missing both give plain 1. In the last row the legacy ID supplies the secondary ID, so the "x"
  // beside it is dropped and 7 is written.
  const struct {
    const char* attributes;
    int32_t secondary;
    const char* unread;
    const char* written;
  } rows[] = {{R"(ID_Primary="2" ID_Secondary="50002E5" Node_ID_Type="1")", 1, "50002E5", "50002E5"},
              {R"(ID_Primary="2" ID_Secondary="50002e5" Node_ID_Type="0")", 1, "50002e5", "50002e5"},
              // A number spelt with a leading zero keeps its spelling, as any number does.
              {R"(ID_Primary="2" ID_Secondary="08021382" Node_ID_Type="1")", 8021382, "", "08021382"},
              {R"(ID_Primary="2" ID_Secondary="" Node_ID_Type="1")", 1, "", "1"},
              {R"(ID_Primary="2" Node_ID_Type="1")", 1, "", "1"},
              {R"(ID="7" ID_Secondary="x" Node_ID_Type="1")", 7, "", "7"}};
  for (const auto& row : rows) {
    const QByteArray text =
        QByteArray("<M-Bus_Network><Nodo ") + row.attributes + R"( Descrizione="x"/></M-Bus_Network>)";
    const M_Bus_Network_Load load = Read_Text(text, 6);
    ASSERT_TRUE(load.Complete()) << row.attributes;
    EXPECT_EQ(load.nodes[0].Node_ID_Secondary, row.secondary) << row.attributes;
    EXPECT_EQ(load.nodes[0].ID_Secondary_Unread, QString(row.unread)) << row.attributes;
    const QByteArray written = M_Bus_Network_Text(load.nodes, 6);
    // The blank and quotes around the value make this a match of the whole attribute, so an
    // expected "1" is not found inside a longer number.
    EXPECT_TRUE(written.contains(QByteArray(" ID_Secondary=\"") + row.written + "\" ")) << written.constData();
  }
}

TEST(MBusNetworkFile, NodeEnabledRuleForEveryReader) {
  Xml_Document doc;
  doc.Load_Text(
      R"(<R><N/><N Enable_Node="0"/><N Node_Enable="0"/><N Node_Enable="1"/><N Enable_Node="x" Node_Enable="0"/></R>)");
  // In the order of the elements: no attribute means on, "0" under either name means off, and in
  // the last one Enable_Node="x" is not 0 and overrides Node_Enable="0".
  const bool expected[] = {true, false, false, true, true};
  int i = 0;
  for (Xml_Node node = doc.Root().First_Child(); !node.Is_Null(); node = node.Next_Sibling(), ++i)
    EXPECT_EQ(Is_Node_Enabled(node), expected[i]) << i;
  // Without this count a document with no children would pass, since the loop would compare
  // nothing.
  EXPECT_EQ(i, 5);
}

}  // namespace
