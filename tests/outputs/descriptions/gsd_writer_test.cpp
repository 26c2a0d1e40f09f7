/*
 * Checks how the settings in ParGen.xml, with the nodes and variables of M_Bus.xml, become a
 * PROFIBUS GSD file. Small helpers build both files as XML text in a temporary folder;
 * Read_GSD_Modules turns the folder into a GSD_Modules value, GSD_Text turns that value into text,
 * and the tests compare the module lines cut out of it. Refused input is expected as a
 * Description_File_Error whose text names the faulty value or variable. The last group runs the
 * whole user step, Create_GSD_File, which finds its paths in globals that have to be set first and
 * gets its answers from scripted dialogs.
 */
#include "outputs/descriptions/gsd_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "outputs/descriptions/description_file_error.h"
#include "outputs/descriptions/description_steps.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

namespace {

// A fixture that cannot be opened comes back as empty bytes, so a missing expected.gsd shows up as
// a difference from the written file.
QByteArray Fixture(const QString& relative) {
  QFile file(Test_Data(QStringLiteral("descriptions/") + relative));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The caller gives what stands inside the root element. A setting left out of elements is a
// missing setting to the reader, which is how the tests reach the fallback values.
QByteArray Par_Gen(const QString& elements) {
  return QStringLiteral("<Par_Gen>%1</Par_Gen><!--SW_VERSION = 3.007-->").arg(elements).toUtf8();
}

QString Variable(const QString& attributes) {
  return QStringLiteral("<Variabile Desc=\"v\" Fun_Field=\"0\" %1/>").arg(attributes);
}

QByteArray Network(const QString& nodes) { return ("<M-Bus_Network>" + nodes + "</M-Bus_Network>").toUtf8(); }

QString Node(const QString& attributes, const QString& variables) {
  return QStringLiteral("<Nodo Descrizione=\"n\" %1>%2</Nodo>").arg(attributes, variables);
}

// For input that must be accepted. A missing result fails the test but still yields default
// modules, so the caller's checks run on; an exception is not caught here and ends the test.
GSD_Modules Read(const Temp_Dir& dir) {
  const std::optional<GSD_Modules> m = Read_GSD_Modules(dir.File("ParGen.xml"), dir.Path());
  EXPECT_TRUE(m.has_value());
  return m.value_or(GSD_Modules{});
}

QStringList Lines_Of(const QByteArray& gsd) { return QString::fromLatin1(gsd).split(QStringLiteral("\r\n")); }

// Keeps the totals, modules and slots in file order and drops the rest of the GSD text, so that a
// test can compare short lists.
QStringList Module_Lines(const QByteArray& gsd) {
  QStringList out;
  for (const QString& line : Lines_Of(gsd))
    if (line.contains(QRegularExpression("^(Module=|Slot\\(|Max_(Module|Input_Len|Output_Len|Data_Len)=)")))
      out << line;
  return out;
}

// Each fixture folder holds ParGen.xml (and M_Bus.xml) and the GSD expected from them.
class GsdFixture : public testing::TestWithParam<const char*> {};

TEST_P(GsdFixture, WritesTheExpectedFileByteForByte) {
  const QString folder = Test_Data(QStringLiteral("descriptions/") + GetParam());
  const std::optional<GSD_Modules> m = Read_GSD_Modules(folder + "/ParGen.xml", folder);
  ASSERT_TRUE(m.has_value());
  Temp_Dir out;
  Write_GSD_File(out.File("a.gsd"), *m);
  const QByteArray written = out.Read("a.gsd");
  if (written != Fixture(QStringLiteral("%1/expected.gsd").arg(GetParam()))) {
    // The written bytes are kept in the system's temporary folder, outside the Temp_Dir, so they
    // can still be compared with expected.gsd after the test has ended.
    const QString actual = QDir::temp().filePath(QStringLiteral("%1.actual.gsd").arg(GetParam()));
    atomic_file::Write(actual, written);
    ADD_FAILURE() << "differs from expected.gsd; written file: " << actual.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Configurations, GsdFixture,
                         testing::Values("gsd_block_244", "gsd_per_variable", "gsd_bounds"));

// The length byte holds the size minus one, so a full module of 64 bytes has 0x3F there. 244 bytes
// are cut into 64 + 64 + 64 + 52, and the last module has 0x33 = 51. The fourth byte is the
// module's number, and each module gets a slot of its own.
TEST(GsdWriter, BlockModeOf244InputBytes) {
  Temp_Dir dir;
  dir.Write("ParGen.xml",
            Par_Gen("<PROFI_NB_IN>244</PROFI_NB_IN><Enable_TX>0</Enable_TX><Working_mode>0</Working_mode>"));
  const QByteArray gsd = GSD_Text(Read(dir));
  EXPECT_EQ(
      Module_Lines(gsd),
      QStringList({"Max_Module=4", "Max_Input_Len=244", "Max_Output_Len=0", "Max_Data_Len=244",
                   "Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01", "Module=\"DI  (PORT2)    \" 0x42,0x3F,0x00,0x02",
                   "Module=\"DI  (PORT3)    \" 0x42,0x3F,0x00,0x03", "Module=\"DI  (PORT4)    \" 0x42,0x33,0x00,0x04",
                   "Slot(1) = \"Slot 1\" 1 1", "Slot(2) = \"Slot 2\" 2 2", "Slot(3) = \"Slot 3\" 3 3",
                   "Slot(4) = \"Slot 4\" 4 4"}));
  EXPECT_TRUE(gsd.endsWith("EndSlotDefinition\r\n\r\n\r\n\r\n\r\n"));
  EXPECT_EQ(gsd.count("\n"), gsd.count("\r\n")) << "every line ends with CR LF";
}

// Blocks are cut at 64 bytes, inputs first: 100 input bytes give 64 + 36 (0x23 + 1), 44 output
// bytes give one module (0x2B + 1), and the numbering runs on from inputs to outputs. A missing
// count stands for 244, so 8 input bytes with no output count make 1 + 4 = 5 modules. With neither
// Enable_TX nor Working_mode set, the 128 of PROFI_NB_OUT still give an output length of 0.
TEST(GsdWriter, ModuleListsOfTheModes) {
  // The short input codes are 0x10 plus the size minus one; an item of 20 bytes takes the long
  // form 0x42,0x13. In the enable rules the first, third and fifth nodes are placed. Node_State
  // puts 1 byte before a node's variables and Ident_Num puts 4, so the sizes are 1, 1, 4, 1, 1 and
  // 1: six modules, 9 bytes. The item sizes add up as 5 + 1 + 2 + 8 + 3 + 6 + 5 + 20 + 2 = 52.
  const struct {
    const char* name;
    const char* par_gen;
    QByteArray network;  // empty: no M_Bus.xml
    QStringList modules;
  } rows[] = {
      {"one full block",
       "<PROFI_NB_IN>64</PROFI_NB_IN>",
       {},
       {"Max_Module=1", "Max_Input_Len=64", "0x42,0x3F,0x00,0x01"}},
      {"outputs of 44 bytes",
       "<PROFI_NB_IN>100</PROFI_NB_IN><Enable_TX>1</Enable_TX><PROFI_NB_OUT>44</PROFI_NB_OUT>",
       {},
       {"Max_Module=3", "Max_Input_Len=100", "Max_Output_Len=44", "Max_Data_Len=144", "0x42,0x3F,0x00,0x01",
        "0x42,0x23,0x00,0x02", "DO  (PORT3)    \" 0x82,0x2B,0x00,0x03"}},
      {"outputs only in single slave mode",
       "<PROFI_NB_IN>1</PROFI_NB_IN><PROFI_NB_OUT>128</PROFI_NB_OUT>",
       {},
       {"Max_Module=1", "Max_Output_Len=0"}},
      {"no input bytes", "<PROFI_NB_IN>0</PROFI_NB_IN>", {}, {"Max_Module=0", "Max_Input_Len=0", "Max_Data_Len=0"}},
      // The 244 bytes the settings window shows for a missing count.
      {"input length missing", "<PROFI_GSD>0</PROFI_GSD>", {}, {"Max_Module=4", "Max_Input_Len=244"}},
      {"output length missing",
       "<PROFI_NB_IN>8</PROFI_NB_IN><Enable_TX>1</Enable_TX>",
       {},
       {"Max_Module=5", "Max_Output_Len=244"}},
      // The head of the single-slave image: the handshake's 2 bytes, then the other 2.
      {"per variable without M_Bus.xml keeps its outputs",
       "<PROFI_GSD>1</PROFI_GSD><Working_mode>1</Working_mode><PROFI_NB_OUT>10</PROFI_NB_OUT>",
       {},
       {"Max_Module=3", "Max_Input_Len=4", "Max_Output_Len=10", "DI  (PORT1)    \" 0x11", "DI  (PORT2)    \" 0x11",
        "DO  (PORT3)    \" 0x82,0x09,0x00,0x03"}},
      // The nodes and variables the PROFIBUS image places: a node unless it is marked
      // "0" (any number but 0 and 1 is refused), with an enabled variable (Enable
      // exactly "1"); a node without one has no module.
      {"per variable: enable rules",
       "<PROFI_GSD>1</PROFI_GSD>",
       Network(Node("Enable_Node=\"1\" Node_State=\"1\"",
                    Variable("Enable=\"0\" Dim=\"3\"") + Variable("Enable=\"1\" Dim=\"0\"")) +
               Node("Enable_Node=\"0\" Node_State=\"1\"", Variable("Enable=\"1\" Dim=\"3\"")) +
               Node("Enable_Node=\"on\" Ident_Num=\"1\"", Variable("Enable=\"1\" Dim=\"0\"")) +
               Node("Node_Enable=\"0\" Node_State=\"1\"", Variable("Enable=\"1\" Dim=\"0\"")) +
               Node("Node_Enable=\"1\" Node_State=\"1\"", Variable("Enable=\"1\" Dim=\"0\"")) +
               Node("Enable_Node=\"1\" Node_State=\"1\"", Variable("Enable=\"0\" Dim=\"2\"") + Variable("Dim=\"2\""))),
       {"Max_Module=6", "Max_Input_Len=9", "DI  (PORT1)    \" 0x10", "DI  (PORT2)    \" 0x10", "DI  (PORT3)    \" 0x13",
        "DI  (PORT4)    \" 0x10", "DI  (PORT5)    \" 0x10", "DI  (PORT6)    \" 0x10"}},
      // The PROFIBUS image's sizes: a time point in 5 bytes, no forced 32-bit integer.
      {"per variable: item sizes",
       "<PROFI_GSD>1</PROFI_GSD>",
       Network(Node("", Variable("Enable=\"1\" Dim=\"2\" Type=\"20\" TP_Mod_Regs=\"1\"") +
                            Variable("Enable=\"1\" Dim=\"0\" ForceInteger32=\"1\"") +
                            Variable("Enable=\"1\" Dim=\"1\"") + Variable("Enable=\"1\" Dim=\"3\"") +
                            Variable("Enable=\"1\" Dim=\"4\"") + Variable("Enable=\"1\" Dim=\"5\"") +
                            Variable("Enable=\"1\" Dim=\"6\" Scale=\"1\"") +
                            Variable("Enable=\"1\" Dim=\"7\" Length=\"20\"") + Variable("Enable=\"1\" Dim=\"9\""))),
       {"Max_Input_Len=52", "(PORT1)    \" 0x14", "(PORT2)    \" 0x10", "0x11", "0x17", "0x12", "0x15", "0x14",
        "DI  (PORT8)    \" 0x42,0x13,0x00,0x08", "DI  (PORT9)    \" 0x11"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Temp_Dir dir;
    dir.Write("ParGen.xml", Par_Gen(QLatin1String(row.par_gen)));
    // The name is in lower case here and M_Bus.xml elsewhere. On a file system that tells case
    // apart, the rows with a network pass only if the lookup ignores it.
    if (!row.network.isEmpty()) dir.Write("m_bus.xml", row.network);
    // The lines are joined so that a row can name fragments, such as one module's code. Only their
    // presence is checked, not their order or what else is there.
    const QString modules = Module_Lines(GSD_Text(Read(dir))).join('\n');
    for (const QString& expected : row.modules)
      EXPECT_TRUE(modules.contains(expected)) << expected.toStdString() << "\nin\n" << modules.toStdString();
  }
}

// In single-slave mode every node starts again at the head, so the items'
// starts come out of order and meet: a module runs from each start to the
// next of any node, one start shared by items is cut once, and the last
// module ends with the longest node.
TEST(GsdWriter, SingleSlaveNodesShareTheirModules) {
  Temp_Dir dir;
  dir.Write("ParGen.xml", Par_Gen("<PROFI_GSD>1</PROFI_GSD><Working_mode>1</Working_mode><Enable_TX>0</Enable_TX>"));
  // Items start behind the 4-byte head. Node 1 has its state at 4, an 8-byte variable at 5 and a
  // 1-byte one at 13. Node 2 has Ident_Num at 4 and variables at 8, 9 and 12; Dim 1 takes 2 bytes
  // and its Scale 1 more, and the last item ends at 12 + 20 = 32. Node 3 starts at 4 too. The
  // starts 0, 2, 4, 5, 8, 9, 12 and 13 with the end 32 give modules of 2, 2, 1, 3, 1, 3, 1 and 19
  // bytes.
  dir.Write("M_Bus.xml",
            Network(Node("Enable_Node=\"1\" Node_State=\"1\"",
                         Variable("Enable=\"1\" Dim=\"3\"") + Variable("Enable=\"1\" Dim=\"0\"")) +
                    Node("Enable_Node=\"1\" Ident_Num=\"1\"", Variable("Enable=\"1\" Dim=\"0\"") +
                                                                  Variable("Enable=\"1\" Dim=\"1\" Scale=\"1\"") +
                                                                  Variable("Enable=\"1\" Dim=\"7\" Length=\"20\"")) +
                    Node("Enable_Node=\"1\"", Variable("Enable=\"1\" Dim=\"2\""))));
  QStringList inputs;
  for (const QString& line : Module_Lines(GSD_Text(Read(dir))))
    if (line.startsWith(QLatin1String("Max_Input_Len=")) || line.startsWith(QLatin1String("Module=\"DI")))
      inputs << line;
  // The head's 2 + 2 bytes, then a module from each start of any node to the
  // next; the longest node's last item (20 bytes) ends the image.
  EXPECT_EQ(inputs,
            QStringList({"Max_Input_Len=32", "Module=\"DI  (PORT1)    \" 0x11", "Module=\"DI  (PORT2)    \" 0x11",
                         "Module=\"DI  (PORT3)    \" 0x10", "Module=\"DI  (PORT4)    \" 0x12",
                         "Module=\"DI  (PORT5)    \" 0x10", "Module=\"DI  (PORT6)    \" 0x12",
                         "Module=\"DI  (PORT7)    \" 0x10", "Module=\"DI  (PORT8)    \" 0x42,0x12,0x00,0x08"}))
      << inputs.join('\n').toStdString();

  // A start shared by two nodes' items is named by the first node's.
  dir.Write("M_Bus.xml",
            Network(Node("Enable_Node=\"1\" Node_State=\"1\"", Variable("Enable=\"1\" Dim=\"7\" Length=\"70\"")) +
                    Node("Enable_Node=\"1\" Node_State=\"1\"", Variable("Enable=\"1\" Dim=\"7\" Length=\"70\""))));
  // Both long items start at byte 5, behind the head and the state byte. 70 bytes are more than
  // the 64 of one module, and the message must name node 1, not node 2.
  try {
    Read_GSD_Modules(dir.File("ParGen.xml"), dir.Path());
    ADD_FAILURE() << "no error for an item of 70 bytes";
  } catch (const Description_File_Error& e) {
    EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(
        QLatin1String("M_Bus.xml, node 1, variable 1: an item of 70 bytes does not fit one module")))
        << e.what();
  }
}

// What the settings window and the compile refuse is refused here in their
// words, rather than described as modules of a length the slave does not
// send, or from the fallbacks of a file that holds no settings at all.
TEST(GsdWriter, SettingsTheWindowRefusesWriteNothing) {
  // The message is matched as a part of the error text. PROFI_NB_OUT is checked even with
  // transmission off, when no outputs would be described. A well-formed file with another root is
  // refused for that root, not read as a list of missing settings.
  const struct {
    const char* name;
    QByteArray par_gen;
    const char* message;
  } rows[] = {
      {"input bytes 9999", Par_Gen("<PROFI_NB_IN>9999</PROFI_NB_IN>"),
       "ParGen.xml: the value \"PROFI_NB_IN\" (\"9999\") is outside 0 to 244."},
      {"negative input bytes", Par_Gen("<PROFI_NB_IN>-5</PROFI_NB_IN>"),
       "ParGen.xml: the value \"PROFI_NB_IN\" (\"-5\") is outside 0 to 244."},
      {"output bytes 300", Par_Gen("<Enable_TX>1</Enable_TX><PROFI_NB_OUT>300</PROFI_NB_OUT>"),
       "ParGen.xml: the value \"PROFI_NB_OUT\" (\"300\") is outside 0 to 244."},
      {"output bytes 300 with transmission off", Par_Gen("<Enable_TX>0</Enable_TX><PROFI_NB_OUT>300</PROFI_NB_OUT>"),
       "\"PROFI_NB_OUT\" (\"300\") is outside 0 to 244"},
      {"transmit 2", Par_Gen("<Enable_TX>2</Enable_TX>"),
       "ParGen.xml: the value \"Enable_TX\" (\"2\") is outside 0 to 1."},
      {"a copy of M_Bus.xml",
       "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"1\" Descrizione=\"n\"/></M-Bus_Network>",
       "ParGen.xml is not a communication settings file: its root element is \"M-Bus_Network\", not \"Par_Gen\"."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Temp_Dir dir;
    dir.Write("ParGen.xml", row.par_gen);
    try {
      Read_GSD_Modules(dir.File("ParGen.xml"), dir.Path());
      ADD_FAILURE() << "no error";
    } catch (const Description_File_Error& e) {
      EXPECT_TRUE(QString::fromStdString(e.what()).contains(QLatin1String(row.message))) << e.what();
    }
  }
}

TEST(GsdWriter, VariablesNoModuleCanCarryAreRefused) {
  // 65 is the first length past the 64 bytes of one module, and 0 would leave a module with
  // nothing to carry. A missing Dim and one that is not a number share a message, since neither
  // gives a size.
  const struct {
    QString variable;
    const char* message;
  } rows[] = {
      {Variable("Enable=\"1\" Dim=\"x\""), "M_Bus.xml, node 1, variable 2: the Dim is missing or not a number"},
      {Variable("Enable=\"1\""), "node 1, variable 2: the Dim"},
      {Variable("Enable=\"1\" Dim=\"7\" Length=\"65\""), "node 1, variable 2: an item of 65 bytes"},
      {Variable("Enable=\"1\" Dim=\"7\" Length=\"0\""), "an item of 0 bytes"},
  };
  for (const auto& row : rows) {
    Temp_Dir dir;
    dir.Write("ParGen.xml", Par_Gen("<PROFI_GSD>1</PROFI_GSD>"));
    // The leading variable has no Enable, so it is not placed, but it still counts: the faulty one
    // behind it is reported as variable 2, its position in the node.
    dir.Write("M_Bus.xml", Network(Node("", Variable("Dim=\"0\"") + row.variable)));
    try {
      Read_GSD_Modules(dir.File("ParGen.xml"), dir.Path());
      ADD_FAILURE() << "no error for " << row.variable.toStdString();
    } catch (const Description_File_Error& e) {
      EXPECT_TRUE(QString::fromStdString(e.what()).contains(QLatin1String(row.message))) << e.what();
    }
  }
  // A disabled variable is not looked at.
  Temp_Dir dir;
  dir.Write("ParGen.xml", Par_Gen("<PROFI_GSD>1</PROFI_GSD>"));
  dir.Write("M_Bus.xml", Network(Node("", Variable("Enable=\"0\" Dim=\"x\""))));
  // The Dim that is refused above gives no error once Enable is 0, and nothing is left to place.
  EXPECT_EQ(Read(dir).Input_Modules, 0);
}

TEST(GsdWriter, HeaderBoxIs85ColumnsWide) {
  const QStringList lines = Lines_Of(GSD_Text(GSD_Modules{}));
  EXPECT_EQ(lines[0], ";");
  // The lone semicolon is left out of the box. The number of lines is checked as well, because a
  // box cut short would still pass the width check.
  int box = 0;
  for (int i = 1; i < lines.size() && lines[i].startsWith(';'); ++i, ++box)
    EXPECT_EQ(lines[i].size(), 85) << lines[i].toStdString();
  EXPECT_EQ(box, 20);
  // The text before the equals signs is 24 characters long, so 61 of them fill the banner to 85.
  EXPECT_TRUE(lines.contains(";==== Prm-Text-Def-List " + QString(85 - 24, '=')));
  EXPECT_TRUE(lines.contains(";" + QString(85, '=')));  // width 86 banners
}

TEST(GsdWriter, FileNameGetsItsExtensionOnce) {
  // Device.GSD keeps its name because the case of the extension is ignored. In a.gsd.old and
  // a.gsdx the name does not end in .gsd, so one is added.
  const std::pair<const char*, const char*> rows[] = {
      {"/c/Device.GSD", "/c/Device.GSD"}, {"/c/device", "/c/device.gsd"}, {"/c/a.gsd.old", "/c/a.gsd.old.gsd"},
      {"/c/a.gsd", "/c/a.gsd"},           {"/c/a.gsdx", "/c/a.gsdx.gsd"}, {"/c/.gsd.gsd", "/c/.gsd.gsd.gsd"},
  };
  for (const auto& [chosen, name] : rows) EXPECT_EQ(GSD_File_Name(chosen).toStdString(), name);
}

class GsdStep : public testing::Test {
 protected:
  // The step finds its input through these two globals, so both must point into dir_ before it
  // runs. The texts are loaded because the expected messages come from Lang.
  void SetUp() override {
    Load_Default_Texts();
    Active_Conf_Dir = dir_.Path();
    Path_ParGen_XML = dir_.File("ParGen.xml");
    dir_.Write("ParGen.xml", Par_Gen("<PROFI_NB_IN>10</PROFI_NB_IN>"));
  }
  // The globals outlive the fixture; left set, they would lead the next test to this one's folder.
  void TearDown() override {
    Active_Conf_Dir.clear();
    Path_ParGen_XML.clear();
  }
  Temp_Dir dir_;
  dialogs::Scripted_Scope script_;
};

TEST_F(GsdStep, WithoutParGenOnlyTellsTheUser) {
  QFile::remove(dir_.File("ParGen.xml"));
  Create_GSD_File(nullptr);
  ASSERT_EQ(script_->messages.size(), 1u);
  EXPECT_EQ(script_->messages[0].kind, dialogs::Kind::Error);
  EXPECT_EQ(script_->messages[0].text, Lang(1301));
  // No request was recorded: the missing file is noticed before the user is asked for a name.
  EXPECT_TRUE(script_->file_requests.empty());
}

TEST_F(GsdStep, AsksInTheConfigurationFolderAndAddsTheExtension) {
  // The extension is added after the dialog has answered. The empty message list below also shows
  // that a successful write is silent.
  script_->file_answers.push_back(dir_.File("a.gsd.old"));
  Create_GSD_File(nullptr);
  ASSERT_EQ(script_->file_requests.size(), 1u);
  EXPECT_EQ(script_->file_requests[0].folder, dir_.Path());
  EXPECT_EQ(script_->file_requests[0].filter, "Generic Station Description (*.gsd)");
  EXPECT_TRUE(script_->messages.empty());
  EXPECT_TRUE(dir_.Read("a.gsd.old.gsd").contains("Max_Input_Len=10\r\n"));
}

TEST_F(GsdStep, ReplacingAFileNeedsYes) {
  dir_.Write("Device.gsd", "old");
  // Both answers differ from Device.gsd in case alone. The first call takes DEVICE.GSD and No and
  // must leave the old content; the second takes device.GSD and Yes.
  script_->file_answers = {dir_.File("DEVICE.GSD"), dir_.File("device.GSD")};
  script_->message_answers = {dialogs::No, dialogs::Yes};
  Create_GSD_File(nullptr);
  EXPECT_EQ(dir_.Read("Device.gsd"), "old");
  Create_GSD_File(nullptr);
  ASSERT_EQ(script_->messages.size(), 2u);
  EXPECT_EQ(script_->messages[1].kind, dialogs::Kind::Confirmation);
  EXPECT_EQ(script_->messages[1].text, Lang(1300));
  EXPECT_TRUE(dir_.Read("Device.gsd").startsWith(";\r\n"));
  EXPECT_EQ(QDir(dir_.Path()).entryList({"*.gsd", "*.GSD"}, QDir::Files).size(), 1)
      << "the file of another case is replaced";
}

TEST_F(GsdStep, CancelWritesNothing) {
  // No file answer is queued, so the request ends as if the user had cancelled it.
  Create_GSD_File(nullptr);
  EXPECT_EQ(QDir(dir_.Path()).entryList({"*.gsd"}, QDir::Files).size(), 0);
}

}  // namespace
