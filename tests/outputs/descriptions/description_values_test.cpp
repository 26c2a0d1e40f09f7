// The three description writers read every value they describe as the
// windows and the compile read it: a value the window refuses (a text that is
// no number, a number outside its rule) stops the writer in the window's or
// the compile's words and leaves the old file as it was, instead of being
// described from a fallback or by its low bits.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "outputs/descriptions/canopen_table_files.h"
#include "outputs/descriptions/description_file_error.h"
#include "outputs/descriptions/eds_writer.h"
#include "outputs/descriptions/gsd_writer.h"
#include "outputs/descriptions/gsdml_writer.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(13, 5, 42));

enum class Writer { EDS, GSD, GSDML };

// Writes the description of the folder's files over "old" in the folder.
void Write(Writer writer, const Temp_Dir& dir) {
  const QString target = dir.File("old");
  switch (writer) {
    case Writer::EDS:
      Write_EDS_File(target, dir.File("PDO_CANopen.xml"), dir.File("SDO_Server_CANopen.xml"), kNow);
      return;
    case Writer::GSD: {
      const std::optional<GSD_Modules> modules = Read_GSD_Modules(dir.File("ParGen.xml"), dir.Path());
      if (modules) Write_GSD_File(target, *modules);
      return;
    }
    case Writer::GSDML:
      Write_GSDML_File(target, dir.File("ParGen.xml"));
      return;
  }
}

QString Pdo_Row(const QString& cob_id, const QString& dimension) {
  return QStringLiteral("<row COB-ID=\"%1\" Dimension=\"%2\" Mnemonic=\"\"/>").arg(cob_id, dimension);
}

QString Sdo_Row(const QString& index) {
  return QStringLiteral("<row Index=\"%1\" SubIndex=\"1\" NByte=\"2\" Mnemonic=\"\"/>").arg(index);
}

QByteArray Par_Gen(const QString& elements) { return ("<Par_Gen>" + elements + "</Par_Gen>").toUtf8(); }

// A network of one node with the attributes given, holding one variable with
// the attributes given.
QByteArray Network(const QString& node, const QString& variable) {
  return QStringLiteral(
             "<M-Bus_Network><Nodo Enable_Node=\"1\" Descrizione=\"n\" %1><Variabile Enable=\"1\" Desc=\"v\" "
             "%2/></Nodo></M-Bus_Network>")
      .arg(node, variable)
      .toUtf8();
}

const QString kPer_Variable = QStringLiteral("<PROFI_GSD>1</PROFI_GSD>");

struct Refused {
  const char* name;
  Writer writer;
  std::vector<std::pair<const char*, QByteArray>> files;
  const char* message;
};

TEST(DescriptionValues, ValuesTheWindowsRefuseWriteNothing) {
  Load_Default_Texts();
  const Refused rows[] = {
      // EDS: a PDO value that is no number was described as COB-ID 0 or 8 bytes.
      {"COB-ID abc",
       Writer::EDS,
       {{"PDO_CANopen.xml", Pdo_File(Pdo_Row("abc", "1"), "")}},
       "PDO_CANopen.xml, Receive_PDO row 1: the value \"COB-ID\" (\"abc\") is refused: [Receive PDO] COB-ID must be "
       "between 0x000 and 0x7FF."},
      {"COB-ID with a trailing blank",
       Writer::EDS,
       {{"PDO_CANopen.xml", Pdo_File("", Pdo_Row("0x181 ", "2"))}},
       "Transmit_PDO row 1: the value \"COB-ID\" (\"0x181 \") is refused: [Transmit PDO] COB-ID"},
      {"COB-ID beyond 32 bits",
       Writer::EDS,
       {{"PDO_CANopen.xml", Pdo_File(Pdo_Row("0x181", "1") + Pdo_Row("0x100000181", "1"), "")}},
       "Receive_PDO row 2: the value \"COB-ID\" (\"0x100000181\") is refused: [Receive PDO] COB-ID"},
      {"Dimension abc",
       Writer::EDS,
       {{"PDO_CANopen.xml", Pdo_File("", Pdo_Row("0x181", "abc"))}},
       "Transmit_PDO row 1: the value \"Dimension\" (\"abc\") is refused: [Transmit PDO] Dimension must be between 1 "
       "and 8."},
      {"Dimension beyond 32 bits",
       Writer::EDS,
       {{"PDO_CANopen.xml", Pdo_File(Pdo_Row("0x201", "0x100000002"), "")}},
       "Receive_PDO row 1: the value \"Dimension\" (\"0x100000002\") is refused: [Receive PDO] Dimension"},
      // EDS: server indexes the window refuses got sections of their own.
      {"server index 0x1FFF",
       Writer::EDS,
       {{"SDO_Server_CANopen.xml", Sdo_File(Sdo_Row("0x1FFF"), "")}},
       "SDO_Server_CANopen.xml, SDO_Read row 1: the value \"Index\" (\"0x1FFF\") is refused: [SDO in Read] Index must "
       "be between 0x2000 and 0x7FFF."},
      {"server index 0x8000 to write",
       Writer::EDS,
       {{"SDO_Server_CANopen.xml", Sdo_File(Sdo_Row("0x2000"), Sdo_Row("0x8000"))}},
       "SDO_Write row 1: the value \"Index\" (\"0x8000\") is refused: [SDO in Write] Index must be between 0x2000 and "
       "0x7FFF."},
      {"server index 0x701D",
       Writer::EDS,
       {{"SDO_Server_CANopen.xml", Sdo_File(Sdo_Row("0x701D"), "")}},
       "SDO_Read row 1: the value \"Index\" (\"0x701D\") is refused: [SDO in Read] Index must be different from "
       "0x7000 to 0x701D and from 0x7050 to 0x706D."},
      {"server index 0x7050 to write beside a receive PDO",
       Writer::EDS,
       {{"PDO_CANopen.xml", Pdo_File(Pdo_Row("0x201", "1"), "")},
        {"SDO_Server_CANopen.xml", Sdo_File("", Sdo_Row("0x7050"))}},
       "SDO_Write row 1: the value \"Index\" (\"0x7050\") is refused: [SDO in Write] Index must be different"},
      // GSD: settings that are no number were read as 0, a length by its low byte.
      {"PROFI_NB_IN abc",
       Writer::GSD,
       {{"ParGen.xml", Par_Gen("<PROFI_NB_IN>abc</PROFI_NB_IN>")}},
       "ParGen.xml: the value \"PROFI_NB_IN\" is not a number (\"abc\")."},
      {"PROFI_NB_OUT abc",
       Writer::GSD,
       {{"ParGen.xml",
         Par_Gen("<PROFI_NB_IN>8</PROFI_NB_IN><Enable_TX>1</Enable_TX><PROFI_NB_OUT>abc</PROFI_NB_OUT>")}},
       "ParGen.xml: the value \"PROFI_NB_OUT\" is not a number (\"abc\")."},
      {"Working_mode 257",
       Writer::GSD,
       {{"ParGen.xml", Par_Gen("<PROFI_NB_IN>8</PROFI_NB_IN><Working_mode>257</Working_mode>")}},
       "ParGen.xml: the value \"Working_mode\" (\"257\") is outside 0 to 1."},
      {"Length 300",
       Writer::GSD,
       {{"ParGen.xml", Par_Gen(kPer_Variable)}, {"M_Bus.xml", Network("", "Dim=\"7\" Length=\"300\"")}},
       "M_Bus.xml, node 1, variable 1: the value \"Length\" (\"300\") is refused: Error!! Length (Variable Len) must "
       "be between 0 and 191"},
      {"Type 99",
       Writer::GSD,
       {{"ParGen.xml", Par_Gen(kPer_Variable)}, {"M_Bus.xml", Network("", "Type=\"99\" Dim=\"0\"")}},
       "M_Bus.xml, node 1, variable 1: the value \"Type\" (\"99\") is outside 0 to 25."},
      {"Node_State 2",
       Writer::GSD,
       {{"ParGen.xml", Par_Gen(kPer_Variable)}, {"M_Bus.xml", Network("Node_State=\"2\"", "Dim=\"0\"")}},
       "M_Bus.xml, node 1: the value \"Node_State\" (\"2\") is outside 0 to 1."},
      {"Ident_Num 0x100000001",
       Writer::GSD,
       {{"ParGen.xml", Par_Gen(kPer_Variable)}, {"M_Bus.xml", Network("Ident_Num=\"0x100000001\"", "Dim=\"0\"")}},
       "M_Bus.xml, node 1: the value \"Ident_Num\" (\"0x100000001\") is outside 0 to 1."},
      // GSDML: a length that is no number was written as 1439; a counted one
      // is named as counted.
      {"PROFINET_NB_OUT abc",
       Writer::GSDML,
       {{"ParGen.xml", Par_Gen("<PROFINET_NB_OUT>abc</PROFINET_NB_OUT>")}},
       "ParGen.xml: the value \"PROFINET_NB_OUT\" is not a number (\"abc\")."},
      {"counted PROFINET_NB_OUT 5000",
       Writer::GSDML,
       {{"ParGen.xml",
         Par_Gen("<PROFINET_NB_OUT>5000</PROFINET_NB_OUT><PROFINET_AUTO_CALC_BYTE>1</PROFINET_AUTO_CALC_BYTE>")}},
       "ParGen.xml: the value \"PROFINET_NB_OUT\" (\"5000\") is outside 1 to 1439. It is the automatic byte count of "
       "the M-Bus network (\"Auto Calculation of Bytes Used\")."},
      {"counted PROFINET_NB_OUT 0",
       Writer::GSDML,
       {{"ParGen.xml",
         Par_Gen("<PROFINET_NB_OUT>0</PROFINET_NB_OUT><PROFINET_AUTO_CALC_BYTE>1</PROFINET_AUTO_CALC_BYTE>")}},
       "(\"0\") is outside 1 to 1439. It is the automatic byte count"},
  };
  for (const Refused& row : rows) {
    SCOPED_TRACE(row.name);
    Temp_Dir dir;
    for (const auto& [name, text] : row.files) dir.Write(QString::fromLatin1(name), text);
    dir.Write("old", "old");
    try {
      Write(row.writer, dir);
      ADD_FAILURE() << "no error";
    } catch (const Description_File_Error& e) {
      EXPECT_TRUE(QString::fromStdString(e.what()).contains(QString::fromUtf8(row.message))) << e.what();
    }
    EXPECT_EQ(dir.Read("old"), "old");
  }
}

// The ends of each rule, and the forms of a number the number entry reads
// (leading blanks, "$", decimal), are described as before.
TEST(DescriptionValues, ValuesTheWindowsTakeAreDescribed) {
  Load_Default_Texts();
  const struct {
    const char* name;
    Writer writer;
    std::vector<std::pair<const char*, QByteArray>> files;
    const char* written;  // a line the description holds
  } rows[] = {
      {"COB-ID 0x7FF of 8 bytes",
       Writer::EDS,
       {{"PDO_CANopen.xml", Pdo_File(Pdo_Row("0x7FF", "8"), "")}},
       "DefaultValue=0x000007FF"},
      {"COB-ID after blanks",
       Writer::EDS,
       {{"PDO_CANopen.xml", Pdo_File("", Pdo_Row("  $181", " 2"))}},
       "DefaultValue=0x70500208"},
      {"server indexes at the ends",
       Writer::EDS,
       {{"SDO_Server_CANopen.xml",
         Sdo_File(Sdo_Row("0x2000"), Sdo_Row("0x7FFF") + Sdo_Row("0x706E") + Sdo_Row("0x6FFF"))}},
       "4=0x6FFF"},
      {"Length 64",
       Writer::GSD,
       {{"ParGen.xml", Par_Gen(kPer_Variable)},
        {"M_Bus.xml", Network("Node_State=\"1\"", "Type=\"25\" Dim=\"7\" Length=\"64\"")}},
       "Max_Input_Len=65"},
      {"output bytes 244",
       Writer::GSD,
       {{"ParGen.xml",
         Par_Gen("<PROFI_NB_IN>244</PROFI_NB_IN><Working_mode>1</Working_mode><PROFI_NB_OUT>244</PROFI_NB_OUT>")}},
       "Max_Data_Len=488"},
      {"typed PROFINET_NB_OUT 1439",
       Writer::GSDML,
       {{"ParGen.xml", Par_Gen("<PROFINET_NB_OUT>1439</PROFINET_NB_OUT>")}},
       "Length=\"1439\""},
      // Counted, the length is the image's own, not the count the box stored.
      {"counted PROFINET_NB_OUT, a stale 1439",
       Writer::GSDML,
       {{"ParGen.xml",
         Par_Gen("<PROFINET_NB_OUT>1439</PROFINET_NB_OUT><PROFINET_AUTO_CALC_BYTE>1</PROFINET_AUTO_CALC_BYTE>"
                 "<Sel_Dev_MBus_Present>1</Sel_Dev_MBus_Present>")},
        {"M_Bus.xml", Network("Node_State=\"1\"", "Type=\"25\" Fun_Field=\"0\" Dim=\"7\" Length=\"64\"")}},
       "Length=\"65\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Temp_Dir dir;
    for (const auto& [name, text] : row.files) dir.Write(QString::fromLatin1(name), text);
    Write(row.writer, dir);
    EXPECT_TRUE(dir.Read("old").contains(row.written)) << dir.Read("old").toStdString();
  }
}

}  // namespace
