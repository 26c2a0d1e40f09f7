// The scan's writers of the network file and of the scan report.
#include "scan/engine/save_conf_xml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <string>

#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/m_bus_network_checks.h"
#include "outputs/compiler/compiler_fixture.h"
#include "outputs/compiler/image_compiler.h"
#include "platform/xml_document.h"
#include "scan/decode/telegram_decoder.h"
#include "scan/engine/engine_fakes.h"
#include "scan/engine/network_duplicates.h"
#include "scan/engine/scan_report.h"
#include "scan/wireless/wireless_frame_decoder.h"
#include "scan/wireless/wmbus_frame_builder.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

namespace {

std::unique_ptr<TVariable_MBus> Record(uint8_t dimension, int32_t nbyte = 0) {
  auto v = std::make_unique<TVariable_MBus>();
  v->dimension = dimension;
  v->nbyte = nbyte;
  v->type_data = 2;
  v->Set_Texts("Volume m3", QString());
  return v;
}

std::unique_ptr<TSlave_MBus> Meter(uint16_t primary, const char* secondary, int records = 0, uint8_t dimension = 2) {
  auto m = std::make_unique<TSlave_MBus>();
  m->Primary_Addresss = primary;
  m->Secondary_Addresss = secondary;
  m->descManufacture = "ABC";
  for (int i = 0; i < records; ++i) m->List_Var.push_back(Record(dimension));
  return m;
}

TSaveConfXML Conf(const QString& file) {
  TSaveConfXML conf;
  conf.XML_Code_Dev = 19;
  conf.Mod_Start = 1;
  conf.Cut_After = 3;
  conf.File_Name = file;
  return conf;
}

QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// ModReg of every Variabile, meter after meter.
std::vector<int> ModRegs(const QString& path) {
  Xml_Document doc;
  doc.Load_File(path);
  std::vector<int> out;
  const Xml_Node root = doc.Root();
  for (Xml_Node nodo = root.First_Child(); !nodo.Is_Null(); nodo = nodo.Next_Sibling())
    for (Xml_Node v = nodo.First_Child(); !v.Is_Null(); v = v.Next_Sibling())
      out.push_back(v.Attribute("ModReg").toInt());
  return out;
}

TEST(Scan_Network_File, Decoded_Meter_Written_Exactly) {
  TList_Slave_MBus list;
  Telegram_Decoder decoder;
  const QByteArray telegram = Long_Frame(5, "12345678", Hex("04 13 39 30 00 00"));
  uint8_t last = 0;
  decoder.Add_Slave_From_Answer(reinterpret_cast<const uint8_t*>(telegram.constData()), int(telegram.size()), -1, list,
                                last);
  ASSERT_EQ(list.size(), 1u);
  Temp_Dir dir;
  TSaveConfXML conf = Conf(dir.File("M_Bus.xml"));
  conf.SND_NKE = 1;
  ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, false));
  EXPECT_EQ(Read(conf.File_Name),
            "<M-Bus_Network><Nodo Node_Enable=\"1\" ID_Primary=\"5\" ID_Secondary=\"12345678\" Node_ID_Type=\"0\" "
            "Descrizione=\"ABC\" Send_SND_NKE=\"1\" Reset_App=\"0\" Cut_After=\"2\"><Variabile Enable=\"1\" "
            "Position=\"1\" Desc=\"Volume m3 (U0S0T0)\" Type=\"2\" VIF_ASCII=\"\" Fun_Field=\"0\" Length=\"0\" "
            "ModReg=\"1\" Dim=\"2\" Unit=\"0\" StoNumber=\"0\" Tariff=\"0\" VIFE=\"0\" ModScale=\"0\" BCDtoINT=\"0\" "
            "SWAP=\"0\"/></Nodo></M-Bus_Network>");
}

// A meter's plain-text unit comes off the wire as it is, control bytes and all.
// The user typed none of it, so the save is not refused: a character XML 1.0
// cannot carry becomes '?', and the file is well-formed and opens in the editor.
TEST(Scan_Network_File, Control_Bytes_Of_A_Telegram_Text_Are_Written_As_Question_Marks) {
  struct Row {
    const char* name;
    const char* unit;  // the unit's bytes as the telegram stores them, last character first
    QString written;   // VIF_ASCII as written
    QString read;      // the VIF text the editor reads back
  };
  const Row rows[] = {
      {"SOH", "68 01 57 6B", "kW?h", "kW?h"},
      {"unit separator and NUL", "00 1F 41", "A??", "A??"},
      {"escape last", "1B 6D", "m?", "m?"},
      // The network's own writer refuses them in an attribute: M-Bus Access could not save the file again.
      {"tab and line ends", "0D 0A 09 78", "x???", "x???"},
      {"DEL and Latin-1 kept", "FF 7F 61", QString::fromUtf8("a\x7F\xC3\xBF"), QString::fromUtf8("a\x7F\xC3\xBF")},
  };
  const QString xmllint = QStandardPaths::findExecutable("xmllint");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QByteArray unit = Hex(row.unit);
    // DIF 04 (32-bit integer), VIF 7C (plain-text unit), its length and bytes, the value.
    const QByteArray records = Hex("04 7C") + char(unit.size()) + unit + Hex("39 30 00 00");
    const QByteArray telegram = Long_Frame(5, "12345678", records);
    TList_Slave_MBus list;
    Telegram_Decoder decoder;
    uint8_t last = 0;
    decoder.Add_Slave_From_Answer(reinterpret_cast<const uint8_t*>(telegram.constData()), int(telegram.size()), -1,
                                  list, last);
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0]->List_Var.size(), 1u);
    ASSERT_EQ(list[0]->List_Var[0]->type_data, 21);
    Temp_Dir dir;
    const TSaveConfXML conf = Conf(dir.File("M_Bus.xml"));
    ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, false));
    const QString text = Read(conf.File_Name);
    EXPECT_TRUE(text.contains(" VIF_ASCII=\"" + row.written + "\" ")) << text.toStdString();
    for (const QChar c : text)
      EXPECT_FALSE(c.unicode() < 0x20) << "character " << int(c.unicode()) << " written as it is";

    const M_Bus_Network_Load load = Read_M_Bus_Network(conf.File_Name, 6);
    ASSERT_TRUE(load.Complete()) << load.error.toStdString();
    ASSERT_EQ(load.nodes.size(), 1u);
    ASSERT_EQ(load.nodes[0].Var_List.size(), 1u);
    EXPECT_EQ(load.nodes[0].Var_List[0].VIF_ASCII, row.read);
    // M-Bus Access saves what it read as it stands.
    EXPECT_NO_THROW(Write_M_Bus_Network(dir.File("again.xml"), load.nodes, 6));

    if (xmllint.isEmpty()) continue;
    QProcess lint;
    lint.start(xmllint, {"--noout", conf.File_Name});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
  }
  if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint is not installed";
}

QByteArray Repeated(const QByteArray& bytes, int count) {
  QByteArray all;
  for (int i = 0; i < count; ++i) all += bytes;
  return all;
}

// What Save Conf. writes, M-Bus Access keeps and the compile takes: a record
// holding a value outside the network's rules is left out, and the check run
// after the save names it with its meter. The meter answers two telegrams,
// 101 records in all: the first with device unit 11, the second with storage
// number 2^32, and the last has position 101.
TEST(Scan_Network_File, Records_Beyond_The_Rules_Are_Left_Out_And_Named) {
  Load_Default_Texts();
  // DIF 81 with DIFEs whose unit bits give 1 + 2 + 8; then eight DIFEs whose
  // last sets storage bit 32. Every record is an 8-bit volume (VIF 13).
  const QByteArray unit_11 = Hex("81 C0 C0 80 40 13 05");
  const QByteArray storage_2_32 = Hex("81 80 80 80 80 80 80 80 08 13 05");
  const QByteArray plain = Hex("01 13 05");
  const QByteArray first = Long_Frame(5, "12345678", unit_11 + storage_2_32 + Repeated(plain, 70));
  const QByteArray second = Long_Frame(5, "12345678", Repeated(plain, 29));
  TList_Slave_MBus list;
  Telegram_Decoder decoder;
  uint8_t last = 0;
  ASSERT_EQ(decoder.Add_Slave_From_Answer(reinterpret_cast<const uint8_t*>(first.constData()), int(first.size()), -1,
                                          list, last),
            0);
  decoder.Add_Slave_From_Answer(reinterpret_cast<const uint8_t*>(second.constData()), int(second.size()), 0, list,
                                last);
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(list[0]->List_Var.size(), 101u);
  ASSERT_EQ(list[0]->List_Var[0]->device, 11);
  ASSERT_EQ(list[0]->List_Var[1]->storage_number, int64_t{1} << 32);

  Temp_Dir dir;
  const TSaveConfXML conf = Conf(dir.File("M_Bus.xml"));
  std::vector<m_bus_file_rules::Left_Out> left_out;
  ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, false, {}, &left_out));
  const struct {
    int record;
    const char* attribute;
    const char* value;
  } expected[] = {{1, "Unit", "11"}, {2, "StoNumber", "4294967296"}, {101, "Position", "101"}};
  ASSERT_EQ(left_out.size(), std::size(expected));
  for (size_t i = 0; i < left_out.size(); ++i) {
    EXPECT_EQ(left_out[i].variable, expected[i].record);
    EXPECT_EQ(left_out[i].refusal.attribute, QLatin1String(expected[i].attribute));
    EXPECT_EQ(left_out[i].refusal.text, QLatin1String(expected[i].value));
    EXPECT_TRUE(left_out[i].meter.contains("12345678")) << left_out[i].meter.toStdString();
  }

  // Records 3 to 100 are written, the register counter running from the first of them.
  const M_Bus_Network_Load load = Read_M_Bus_Network(conf.File_Name, 6);
  ASSERT_TRUE(load.Complete()) << load.error.toStdString();
  ASSERT_EQ(load.nodes.size(), 1u);
  ASSERT_EQ(load.nodes[0].Var_List.size(), 98u);
  EXPECT_EQ(load.nodes[0].Var_List.front().Position, 3);
  EXPECT_EQ(load.nodes[0].Var_List.back().Position, 100);
  EXPECT_EQ(ModRegs(conf.File_Name).front(), 1);
  EXPECT_NO_THROW(Write_M_Bus_Network(dir.File("again.xml"), load.nodes, 6));

  Config_Folder folder(QStringLiteral("pargen_can"));
  folder.Write(QStringLiteral("M_Bus.xml"), dir.Read("M_Bus.xml"));
  EXPECT_NO_THROW(Compile_And_Save_Bank_Files(6, folder.Path()));

  // The check after the save names each with its meter.
  Byte_Budget budget;
  budget.Num_Byte_Par_Gen = 100000;
  const QString refusals = m_bus_checks::Network_Refusals(load.nodes, budget, 6, left_out);
  for (const auto& row : expected)
    EXPECT_TRUE(refusals.contains(QStringLiteral("its record %1, \"").arg(row.record)) &&
                refusals.contains(QStringLiteral("\", was not saved: the value \"%1\" (\"%2\")")
                                      .arg(QLatin1String(row.attribute), QLatin1String(row.value))))
        << refusals.toStdString();
  EXPECT_TRUE(refusals.contains(QStringLiteral("Meter \"ABC, primary address 5, secondary address 12345678\"")))
      << refusals.toStdString();
}

// A wireless meter's records are held to the same rules.
TEST(Scan_Network_File, Wireless_Records_Beyond_The_Rules_Are_Left_Out) {
  Load_Default_Texts();
  TList_Slave_wMBus list;
  auto meter = std::make_unique<TSlave_wMBus>();
  meter->ALA_Manu_str = "KAM";
  meter->ALA_Address = 0x12345678;
  for (int i = 0; i < 3; ++i) {
    auto v = Record(1);
    v->Real_Wireless_Var = true;
    meter->List_Var.push_back(std::move(v));
  }
  meter->List_Var[1]->device = 11;
  list.push_back(std::move(meter));
  Temp_Dir dir;
  std::vector<m_bus_file_rules::Left_Out> left_out;
  ASSERT_TRUE(Save_XML_Conf_Wireless(list, Conf(dir.File("w.xml")), false, &left_out));
  ASSERT_EQ(left_out.size(), 1u);
  EXPECT_EQ(left_out[0].variable, 2);
  EXPECT_EQ(left_out[0].refusal.attribute, QLatin1String("Unit"));
  EXPECT_EQ(left_out[0].meter, QLatin1String("KAM, address 12345678"));
  const M_Bus_Network_Load load = Read_M_Bus_Network(dir.File("w.xml"), 4);
  ASSERT_TRUE(load.Complete());
  ASSERT_EQ(load.nodes[0].Var_List.size(), 2u);
  EXPECT_EQ(load.nodes[0].Var_List[1].Position, 3);
}

TEST(Scan_Network_File, Dim_And_Register_Steps) {
  struct Row {
    uint8_t dimension;
    int32_t nbyte, dim, step;
  };
  const Row rows[] = {{1, 1, 0, 1},   {2, 2, 1, 1},   {3, 3, 4, 2},   {4, 4, 2, 2},  {5, 4, 6, 2},  {6, 6, 5, 3},
                      {7, 8, 3, 4},   {9, 1, 0, 1},   {10, 2, 1, 1},  {11, 3, 4, 2}, {12, 4, 2, 2}, {14, 6, 5, 3},
                      {13, 2, 7, 2},  {13, 4, 7, 2},  {13, 6, 7, 4},  {13, 1, 7, 1}, {13, 0, 7, 0}, {13, -4, 7, 0},
                      {0, 0, 255, 0}, {8, 0, 255, 0}, {15, 0, 255, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(Scan_Dim(r.dimension), r.dim) << int(r.dimension);
    EXPECT_EQ(Scan_Register_Step(r.dimension, r.nbyte), r.step) << int(r.dimension) << "/" << r.nbyte;
  }
}

TEST(Scan_Network_File, Register_Counter) {
  Temp_Dir dir;
  {
    TList_Slave_MBus list;
    list.push_back(Meter(1, "11111111", 4));
    list.push_back(Meter(2, "22222222", 4));
    ASSERT_TRUE(Save_XML_Conf_Wired(list, Conf(dir.File("a.xml")), false));
    EXPECT_EQ(ModRegs(dir.File("a.xml")), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  }
  {
    // Per meter: the second meter starts at its own value; an unchecked record does not count;
    // a meter beyond the values handed over starts at 1.
    TList_Slave_MBus list;
    list.push_back(Meter(1, "11111111", 3, 4));
    list.push_back(Meter(2, "22222222", 2));
    list.push_back(Meter(3, "33333333", 2));
    int unchecked_entry = 0;
    list[0]->List_Var[1]->Node = &unchecked_entry;
    TSaveConfXML conf = Conf(dir.File("b.xml"));
    conf.StartModnode = 1;
    conf.SMN_Array = {100, 200};
    ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, false, [&](void* node) { return node != &unchecked_entry; }));
    EXPECT_EQ(ModRegs(conf.File_Name), (std::vector<int>{100, 102, 102, 200, 201, 1, 2}));
    EXPECT_TRUE(Read(conf.File_Name).contains("<Variabile Enable=\"0\" Position=\"2\""));
  }
}

TEST(Scan_Network_File, Node_Attributes) {
  Temp_Dir dir;
  TList_Slave_MBus list;
  list.push_back(Meter(7, "00123456", 1));
  list.push_back(Meter(8, "99", 0));
  list[0]->descManufacture = QString("A\x01") + QChar(0xFFFF);
  list[0]->List_Var[0]->type_data = 21;
  const uint8_t unit[] = {'k', 'W', 0x02, 'h'};
  list[0]->List_Var[0]->Set_Bytes(0x02, nullptr, 0, nullptr, 0, unit, 4, 0, nullptr, 0);
  list[0]->List_Var[0]->Set_Texts("Volume m3", QString());
  list[0]->List_Var[0]->function_fild = 1;
  list[0]->List_Var[0]->Is_BCD = true;
  int gone = 0;
  list[1]->Node = &gone;
  struct Row {
    int code, id_type;
    const char* id;
  };
  const Row rows[] = {{10, 0, " ID=\"7\""}, {10, 1, " ID=\"00123456\""}, {19, 0, nullptr}, {3, 1, nullptr}};
  for (const Row& row : rows) {
    TSaveConfXML conf = Conf(dir.File("n.xml"));
    conf.XML_Code_Dev = row.code;
    conf.Node_ID_Type = row.id_type;
    conf.Reset_App = 1;
    // A tree entry that can no longer be read counts as checked.
    ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, true, [](void*) -> bool { throw std::runtime_error("gone"); }));
    const QString text = Read(conf.File_Name);
    if (row.id)
      EXPECT_TRUE(text.contains(QString("<Nodo Node_Enable=\"1\"") + row.id + " ID_Primary=\"7\""))
          << text.toStdString();
    else
      EXPECT_FALSE(text.contains(" ID=\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("Node_ID_Type=\"" + QString::number(row.id_type) +
                              "\" Descrizione=\"A??\" Send_SND_NKE=\"0\" Reset_App=\"1\""));
    EXPECT_TRUE(text.contains("VIF_ASCII=\"kW?h\" Fun_Field=\"2\""));
    EXPECT_TRUE(text.contains("BCDtoINT=\"1\""));
    Xml_Document doc;
    EXPECT_NO_THROW(doc.Load_File(conf.File_Name));
  }
}

TEST(Scan_Network_File, Append_Keeps_Editor_File_And_Reads_Back) {
  Temp_Dir dir;
  const QString path = dir.Write("M_Bus.xml",
                                 "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"1\" ID_Secondary=\"1\" "
                                 "Descrizione=\"Editor\"/></M-Bus_Network><!--SW_VERSION = 2.003-->");
  TList_Slave_MBus list;
  list.push_back(Meter(9, "12345678", 1));
  TSaveConfXML conf = Conf(path);
  conf.Append = 1;
  ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, false));
  const QString text = Read(path);
  EXPECT_TRUE(
      text.startsWith("<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"1\" ID_Secondary=\"1\" "
                      "Descrizione=\"Editor\"/><Nodo Node_Enable=\"1\" ID_Primary=\"9\""));
  EXPECT_TRUE(text.endsWith("</M-Bus_Network><!--SW_VERSION = 2.003-->"));

  const M_Bus_Network_Load load = Read_M_Bus_Network(path, 6);
  ASSERT_TRUE(load.Complete()) << load.error.toStdString();
  ASSERT_EQ(load.nodes.size(), 2u);
  EXPECT_EQ(load.nodes[1].Node_ID_Primary, 9);
  EXPECT_EQ(load.nodes[1].Node_ID_Secondary, 12345678);
  EXPECT_EQ(load.nodes[1].Var_List.size(), 1u);
}

// A Save Conf. that appends to a file made by another tool keeps the text of
// its nodes in the encoding its declaration names (the scan's meters too), or,
// when that encoding cannot hold them, refuses naming it and changes nothing.
TEST(Scan_Network_File, Append_Keeps_The_Files_Declared_Encoding) {
  const QByteArray latin1_old = QByteArray("<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"9\" Descrizione=\"Z") +
                                char(0xE4) + "hler\"/></M-Bus_Network>";
  const QByteArray utf8_old =
      "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"9\" Descrizione=\"Z\xC3\xA4hler\"/>"
      "</M-Bus_Network>";
  const struct {
    const char* name;
    QByteArray file;
    const char* meter;          // the scanned meter's manufacturer text
    const char* refusal;        // empty when saved
    QByteArray old_text_bytes;  // the old node's description as the file must hold it afterwards
  } rows[] = {
      {"no declaration", utf8_old, "W\xC3\xA4rme", "", "Z\xC3\xA4hler"},
      {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8_old, "W\xC3\xA4rme", "", "Z\xC3\xA4hler"},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + latin1_old, "W\xC3\xA4rme", "",
       QByteArray("Z") + char(0xE4) + "hler"},
      {"ISO-8859-1, a meter text it cannot hold", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + latin1_old,
       "W\xE2\x82\xACrme", "declares the encoding \"ISO-8859-1\", which has no place for the character", ""},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + latin1_old, "Meter",
       "declares the encoding \"windows-1252\"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Temp_Dir dir;
    dir.Write("M_Bus.xml", row.file);
    TList_Slave_MBus list;
    list.push_back(Meter(5, "12345678", 1));
    list[0]->descManufacture = QString::fromUtf8(row.meter);
    TSaveConfXML conf = Conf(dir.File("M_Bus.xml"));
    conf.Append = 1;
    if (*row.refusal) {
      try {
        Save_XML_Conf_Wired(list, conf, false);
        ADD_FAILURE() << "saved";
      } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QLatin1String(row.refusal))) << e.what();
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(dir.File("M_Bus.xml"))) << e.what();
      }
      EXPECT_EQ(dir.Read("M_Bus.xml"), row.file);
      continue;
    }
    ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, false));
    const QByteArray saved = dir.Read("M_Bus.xml");
    EXPECT_TRUE(saved.contains("Descrizione=\"" + row.old_text_bytes + "\"")) << saved.toStdString();
    // The project's reader and any other XML reader read both texts back.
    const M_Bus_Network_Load load = Read_M_Bus_Network(dir.File("M_Bus.xml"), 2);
    ASSERT_EQ(load.nodes.size(), 2u) << load.error.toStdString();
    EXPECT_EQ(load.nodes[0].Description, QString::fromUtf8("Z\xC3\xA4hler"));
    EXPECT_EQ(load.nodes[1].Description, QString::fromUtf8(row.meter));
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) continue;
    QProcess parser;
    parser.start(python, {QStringLiteral("-c"),
                          QStringLiteral("import sys,xml.dom.minidom as m;d=m.parse(sys.argv[1]);"
                                         "sys.stdout.buffer.write('|'.join(n.getAttribute('Descrizione') for n in "
                                         "d.getElementsByTagName('Nodo')).encode('utf-8'))"),
                          dir.File("M_Bus.xml")});
    ASSERT_TRUE(parser.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(parser.readAllStandardOutput()),
              QString::fromUtf8("Z\xC3\xA4hler|") + QString::fromUtf8(row.meter))
        << parser.readAllStandardError().toStdString();
  }
}

TEST(Scan_Network_File, Nothing_Written_On_Empty_List_Or_Missing_File) {
  Temp_Dir dir;
  TList_Slave_MBus empty;
  TSaveConfXML conf = Conf(dir.File("M_Bus.xml"));
  EXPECT_FALSE(Save_XML_Conf_Wired(empty, conf, false));
  EXPECT_FALSE(QFile::exists(conf.File_Name));
  TList_Slave_wMBus empty_wireless;
  EXPECT_FALSE(Save_XML_Conf_Wireless(empty_wireless, conf, false));

  TList_Slave_MBus list;
  list.push_back(Meter(1, "1", 1));
  conf.Append = 1;
  EXPECT_THROW(Save_XML_Conf_Wired(list, conf, false), Xml_Error);
  EXPECT_FALSE(QFile::exists(conf.File_Name));

  // A file that cannot be parsed stays as it was.
  const QString broken = dir.Write("broken.xml", "<M-Bus_Network><Nodo");
  conf.File_Name = broken;
  EXPECT_THROW(Save_XML_Conf_Wired(list, conf, false), Xml_Error);
  EXPECT_EQ(Read(broken), "<M-Bus_Network><Nodo");
}

TEST(Scan_Network_File, Wireless_Meters) {
  Temp_Dir dir;
  TList_Slave_wMBus list;
  auto meter = std::make_unique<TSlave_wMBus>();
  meter->ALA_Manufacturer = 0x2C2D;
  meter->ALA_Manu_str = "KAM";
  meter->ALA_Address = int32_t(0x87654321);
  meter->ALA_Version = 0x1B;
  meter->ALA_DeviceType = 0x16;
  meter->Enable = false;
  meter->Enable_Key = true;
  for (int k = 0; k < 16; ++k) meter->Key[size_t(k)] = uint8_t(k * 17);
  for (int i = 0; i < 3; ++i) {
    auto v = Record(4);
    v->Real_Wireless_Var = i != 1;  // a filler between two ordinary records
    v->Enable = i != 2;
    meter->List_Var.push_back(std::move(v));
  }
  list.push_back(std::move(meter));
  TSaveConfXML conf = Conf(dir.File("w.xml"));
  conf.XML_Code_Dev = 10;
  ASSERT_TRUE(Save_XML_Conf_Wireless(list, conf, false));
  const QString text = Read(conf.File_Name);
  EXPECT_TRUE(text.startsWith(
      "<M-Bus_Network><Nodo Node_Enable=\"0\" ID=\"1\" ID_Primary=\"1\" ID_Secondary=\"1\" Node_ID_Type=\"0\" "
      "Descrizione=\"KAM\" Send_SND_NKE=\"0\" Reset_App=\"0\" Cut_After=\"2\" MBus_Type=\"0\" wMBus_ManID=\"11309\" "
      "wMBus_Add=\"2271560481\" wMBus_Ver=\"27\" wMBus_DevType=\"22\" wMBus_En_Key=\"1\" wMBus_Key_1=\"0\" "
      "wMBus_Key_2=\"17\""))
      << text.toStdString();
  EXPECT_TRUE(text.contains("wMBus_Key_16=\"255\">"));
  EXPECT_TRUE(text.contains("<Variabile Enable=\"1\" Position=\"1\""));
  EXPECT_TRUE(text.contains("<Variabile Enable=\"0\" Position=\"3\""));
  EXPECT_FALSE(text.contains("Position=\"2\""));
  EXPECT_EQ(ModRegs(conf.File_Name), (std::vector<int>{1, 3}));
}

// The telegram count the scan used is written as the editor's and the device's list
// position, so the editor shows the same count and the device reads that many.
TEST(Scan_Network_File, Cut_After_Is_The_Lists_Position) {
  const std::pair<int32_t, const char*> rows[] = {{3, "2"}, {1, "0"}, {0, "0"}, {-5, "0"}, {250, "249"}, {400, "249"}};
  Temp_Dir dir;
  for (const auto& [count, written] : rows) {
    TList_Slave_MBus list;
    list.push_back(Meter(1, "11111111", 1));
    TSaveConfXML conf = Conf(dir.File("c.xml"));
    conf.Cut_After = count;
    ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, false));
    const M_Bus_Network_Load read = Read_M_Bus_Network(conf.File_Name, 6);
    ASSERT_EQ(read.nodes.size(), 1u);
    EXPECT_TRUE(Read(conf.File_Name).contains(QStringLiteral("Cut_After=\"%1\"").arg(written))) << count;
    EXPECT_EQ(read.nodes[0].Cut_After + 1, std::clamp(count, 1, 250)) << count;
  }
}

// Meters a file already holds, whichever addressing made its nodes (a legacy ID stands
// for the address of the node's ID type): a node holds the meter of its number at its
// primary address; a node without a number holds no meter for sure.
TEST(Scan_Network_File, Meters_Already_In_The_File) {
  Temp_Dir dir;
  const QString file = dir.Write(
      "M_Bus.xml",
      "<M-Bus_Network>"
      "<Nodo Enable_Node=\"1\" ID_Primary=\"3\" ID_Secondary=\"1\" Descrizione=\"A\" Node_ID_Type=\"0\"/>"
      "<Nodo Enable_Node=\"1\" ID_Primary=\"1\" ID_Secondary=\"12345678\" Descrizione=\"B\" Node_ID_Type=\"1\"/>"
      "<Nodo Node_Enable=\"1\" ID_Primary=\"9\" ID_Secondary=\"50002e5\" Descrizione=\"C\" Node_ID_Type=\"1\"/>"
      "<Nodo ID=\"0x11\" ID_Primary=\"40\" Descrizione=\"D\" Node_ID_Type=\"0\"/>"
      "<Nodo Node_Enable=\"1\" ID_Primary=\"12\" ID_Secondary=\"8021382\" Descrizione=\"E\" Node_ID_Type=\"0\"/>"
      "<Nodo ID=\"33\" ID_Primary=\"50\" ID_Secondary=\"4444\" Descrizione=\"F\" Node_ID_Type=\"1\"/>"
      "</M-Bus_Network><!--SW_VERSION = 2.003-->");
  const struct {
    uint16_t primary;
    const char* secondary;
    bool known;
    const char* why;
  } rows[] = {
      {3, "87654321", false, "primary 3 of a node without a number: which meter it polls cannot be told"},
      {1, "12345678", true, "number and primary address of a secondary-addressed node"},
      {9, "50002E5", true, "the non-BCD address, as text"},
      {17, "11111111", false, "primary 17 through the legacy ID, which carries no number"},
      {40, "40404040", false, "ID_Primary 40 is shadowed by the legacy ID"},
      {99, "08021382", false, "a primary-scan node's number at another primary address: another meter"},
      {12, "08021382", true, "a primary-scan node's number at its primary address"},
      {12, "99999999", false, "primary 12 of a primary-scan node that names another meter"},
      {9, "9999", false, "primary 9 of a secondary-addressed node names no meter"},
      {50, "33", false, "a legacy ID beside both IDs is not read"},
      {50, "4444", true, "both IDs beside a legacy ID give the meter"},
  };
  TList_Slave_MBus list;
  std::vector<size_t> expected;
  for (const auto& row : rows) {
    if (row.known) expected.push_back(list.size());
    list.push_back(Meter(row.primary, row.secondary));
  }
  const std::vector<size_t> found = network_duplicates::Wired_Meters_In_File(list, file).held;
  EXPECT_EQ(found, expected);
  for (size_t m = 0; m < list.size(); ++m)
    EXPECT_EQ(std::count(found.begin(), found.end(), m) == 1, rows[m].known) << rows[m].why;

  // Appending skips them: the file keeps one node per meter.
  TSaveConfXML conf = Conf(file);
  conf.Append = 1;
  conf.Skip_Meters = found;
  ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, false));
  const QString text = Read(file);
  EXPECT_EQ(text.count("<Nodo "), int(6 + list.size() - found.size()));
  // The node without a number and the meter at its address, which it may or may not poll.
  EXPECT_EQ(text.count("ID_Primary=\"3\""), 2);
  EXPECT_TRUE(text.contains("SW_VERSION"));
  // Every meter skipped: nothing written.
  conf.Skip_Meters.clear();
  for (size_t m = 0; m < list.size(); ++m) conf.Skip_Meters.push_back(m);
  EXPECT_FALSE(Save_XML_Conf_Wired(list, conf, false));
  EXPECT_EQ(Read(file), text);
}

// A secondary scan appended to the network of a primary scan of the same meters
// adds none of them again, and the other way round.
TEST(Scan_Network_File, A_Second_Scan_Of_The_Same_Meters_Adds_Nothing) {
  for (const int first : {0, 1}) {
    Temp_Dir dir;
    TList_Slave_MBus list;
    for (uint16_t a = 1; a <= 10; ++a) list.push_back(Meter(a, std::to_string(8021380 + a).c_str(), 1));
    list.push_back(Meter(11, "0800"));
    TSaveConfXML conf = Conf(dir.File("M_Bus.xml"));
    conf.Node_ID_Type = first;
    ASSERT_TRUE(Save_XML_Conf_Wired(list, conf, false));
    EXPECT_EQ(network_duplicates::Wired_Meters_In_File(list, conf.File_Name).held.size(), list.size()) << first;
    // One new meter on the bus: only it is new.
    list.push_back(Meter(12, "12121212"));
    const std::vector<size_t> found = network_duplicates::Wired_Meters_In_File(list, conf.File_Name).held;
    EXPECT_EQ(found.size(), list.size() - 1) << first;
    EXPECT_EQ(std::count(found.begin(), found.end(), list.size() - 1), 0) << first;
  }
}

// A wired meter is in the file only when a node names that meter: by its identification
// number, or, for a node that carries none, by the primary address it is polled at. Meters
// with other numbers at a node's primary address (new meters left at the factory address
// 0) are other meters, and an append adds them.
TEST(Scan_Network_File, A_Wired_Meter_Is_In_The_File_Only_When_It_Is_The_Same_Meter) {
  struct Row {
    const char* why;
    const char* node;
    std::vector<std::pair<uint16_t, const char*>> meters;  // primary, identification number
    std::vector<size_t> known;
    std::vector<size_t> uncertain = {};
  };
  const Row rows[] = {
      {"two new meters at the primary address of a primary-scan node",
       R"(ID_Primary="0" ID_Secondary="11111111" Node_ID_Type="0")",
       {{0, "22222222"}, {0, "33333333"}},
       {}},
      {"the same meters at one primary address, by secondary address",
       R"(ID_Primary="0" ID_Secondary="22222222" Node_ID_Type="1")",
       {{0, "22222222"}, {0, "33333333"}},
       {0}},
      {"a primary-scan node's own meter, and another at its address",
       R"(ID_Primary="0" ID_Secondary="11111111" Node_ID_Type="0")",
       {{0, "33333333"}, {0, "11111111"}},
       {1}},
      {"the node's number at another primary address: another maker's meter, or one the node does not poll",
       R"(ID_Primary="4" ID_Secondary="11111111" Node_ID_Type="0")",
       {{9, "11111111"}},
       {}},
      {"the leading zeros of a number", R"(ID_Primary="4" ID_Secondary="00000042" Node_ID_Type="1")", {{4, "42"}}, {0}},
      {"a typed node without a number cannot tell the meter at its address",
       R"(ID_Primary="0" ID_Secondary="0" Node_ID_Type="0")",
       {{0, "22222222"}, {1, "33333333"}},
       {},
       {0}},
      {"a node typed without a number, two meters at its address: each added",
       R"(ID_Primary="0" ID_Secondary="1" Node_ID_Type="0")",
       {{0, "22222222"}, {0, "33333333"}},
       {},
       {0, 1}},
      {"a legacy primary ID, which carries no number",
       R"(ID="0" Node_ID_Type="0")",
       {{0, "22222222"}, {1, "33333333"}},
       {},
       {0}},
      {"the node of a type 1 or 2 primary scan: its legacy ID beside its number",
       R"(ID="0" ID_Primary="0" ID_Secondary="11111111" Node_ID_Type="0")",
       {{0, "22222222"}, {0, "11111111"}},
       {1}},
      {"one node is one meter, even for two scanned with its number and address",
       R"(ID_Primary="5" ID_Secondary="11111111" Node_ID_Type="0")",
       {{5, "11111111"}, {5, "11111111"}},
       {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Temp_Dir dir;
    const QString file =
        dir.Write("M_Bus.xml", QStringLiteral("<M-Bus_Network><Nodo Node_Enable=\"1\" %1 Descrizione=\"A\"/>"
                                              "</M-Bus_Network><!--SW_VERSION = 2.003-->")
                                   .arg(QString::fromLatin1(row.node))
                                   .toUtf8());
    TList_Slave_MBus list;
    for (const auto& [primary, number] : row.meters) list.push_back(Meter(primary, number, 1));
    const network_duplicates::Meters_In_File in_file = network_duplicates::Wired_Meters_In_File(list, file);
    const std::vector<size_t>& found = in_file.held;
    EXPECT_EQ(found, row.known);
    EXPECT_EQ(in_file.uncertain, row.uncertain);
    // Appended, every other meter gets its node.
    TSaveConfXML conf = Conf(file);
    conf.Append = 1;
    conf.Node_ID_Type = 1;
    conf.Skip_Meters = found;
    if (found.size() == list.size()) continue;
    EXPECT_TRUE(Save_XML_Conf_Wired(list, conf, false));
    EXPECT_EQ(Read(file).count("<Nodo "), int(1 + list.size() - found.size()));
  }
}

// Every model's own Save Conf. makes the file; a later scan finds the same meters, a new
// meter at the factory address 0 and another maker's meter with a number the file holds,
// at another primary address: each meter is in the file once, none is left out.
TEST(Scan_Network_File, Every_Model_Appends_Each_New_Meter_Once) {
  const struct {
    int device_type;
    int32_t code;
  } models[] = {{1, 10}, {2, 10}, {3, 3}, {4, 16}, {5, 17}, {6, 19}};
  for (const auto& model : models)
    for (const uint8_t addressing : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "device type " << model.device_type << ", ID type " << int(addressing));
      Temp_Dir dir;
      TSaveConfXML conf = Conf(dir.File("M_Bus.xml"));
      conf.XML_Code_Dev = model.code;
      conf.Node_ID_Type = addressing;
      TList_Slave_MBus first;
      first.push_back(Meter(0, "11111111", 1));
      first.push_back(Meter(3, "44444444", 1));
      ASSERT_TRUE(Save_XML_Conf_Wired(first, conf, false));

      TList_Slave_MBus later;
      later.push_back(Meter(0, "11111111", 1));   // the same meter
      later.push_back(Meter(0, "22222222", 1));   // a new meter at the factory address
      later.push_back(Meter(42, "44444444", 1));  // another maker's meter sharing a number
      later.push_back(Meter(3, "44444444", 1));   // the same meter
      const network_duplicates::Meters_In_File in_file =
          network_duplicates::Wired_Meters_In_File(later, conf.File_Name);
      EXPECT_EQ(in_file.held, (std::vector<size_t>{0, 3}));
      // A node polling the number by secondary address cannot tell the two meters apart.
      EXPECT_EQ(in_file.uncertain, addressing == 1 ? std::vector<size_t>{2} : std::vector<size_t>{});

      conf.Append = 1;
      conf.Skip_Meters = in_file.held;
      ASSERT_TRUE(Save_XML_Conf_Wired(later, conf, false));
      EXPECT_EQ(Read(conf.File_Name).count("<Nodo "), 4);
      // Scanned again, every meter is in the file, each in a node of its own.
      EXPECT_EQ(network_duplicates::Wired_Meters_In_File(later, conf.File_Name).held,
                (std::vector<size_t>{0, 1, 2, 3}));
    }
}

// A wireless meter is in the file only when a wireless node has all four fields of its
// identity: maker, address, version and device type, read as the compile reads them (a
// maker as three letters or a number).
TEST(Scan_Network_File, A_Wireless_Meter_Is_In_The_File_Only_When_Its_Identity_Is) {
  struct Meter_Identity {
    uint16_t maker;
    uint32_t address;
    uint8_t version;
    uint8_t device_type;
  };
  const Meter_Identity kamstrup{0x2C2D, 0x87654321u, 0x1B, 0x16};
  struct Row {
    const char* why;
    const char* node;
    Meter_Identity meter;
    bool known;
  };
  const Row rows[] = {
      {"the same meter", R"(wMBus_ManID="11309" wMBus_Add="2271560481" wMBus_Ver="27" wMBus_DevType="22")", kamstrup,
       true},
      {"another device type", R"(wMBus_ManID="11309" wMBus_Add="2271560481" wMBus_Ver="27" wMBus_DevType="7")",
       kamstrup, false},
      {"another version", R"(wMBus_ManID="11309" wMBus_Add="2271560481" wMBus_Ver="28" wMBus_DevType="22")", kamstrup,
       false},
      {"another address", R"(wMBus_ManID="11309" wMBus_Add="2271560482" wMBus_Ver="27" wMBus_DevType="22")", kamstrup,
       false},
      {"another maker", R"(wMBus_ManID="11310" wMBus_Add="2271560481" wMBus_Ver="27" wMBus_DevType="22")", kamstrup,
       false},
      {"the maker as three letters", R"(wMBus_ManID="KAM" wMBus_Add="2271560481" wMBus_Ver="27" wMBus_DevType="22")",
       kamstrup, true},
      {"the maker's letters in lower case",
       R"(wMBus_ManID="kam" wMBus_Add="0x87654321" wMBus_Ver="0x1B" wMBus_DevType="$16")", kamstrup, true},
      {"other letters", R"(wMBus_ManID="KAN" wMBus_Add="2271560481" wMBus_Ver="27" wMBus_DevType="22")", kamstrup,
       false},
      {"a maker that is neither letters nor a number",
       R"(wMBus_ManID="K4M" wMBus_Add="2271560481" wMBus_Ver="27" wMBus_DevType="22")", kamstrup, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Temp_Dir dir;
    const QString file =
        dir.Write("M_Bus.xml",
                  QStringLiteral(
                      "<M-Bus_Network><Nodo Node_Enable=\"1\" Descrizione=\"KAM\" MBus_Type=\"0\" %1/></M-Bus_Network>")
                      .arg(QString::fromLatin1(row.node))
                      .toUtf8());
    TList_Slave_wMBus list;
    auto meter = std::make_unique<TSlave_wMBus>();
    meter->ALA_Manufacturer = row.meter.maker;
    meter->ALA_Manu_str = "KAM";
    meter->ALA_Address = static_cast<int32_t>(row.meter.address);
    meter->ALA_Version = row.meter.version;
    meter->ALA_DeviceType = row.meter.device_type;
    list.push_back(std::move(meter));
    const std::vector<size_t> found = network_duplicates::Wireless_Meters_In_File(list, file).held;
    EXPECT_EQ(found, row.known ? std::vector<size_t>{0} : std::vector<size_t>{});
    if (row.known) continue;
    // Appended, the other meter gets its node beside the one in the file.
    TSaveConfXML conf = Conf(file);
    conf.Append = 1;
    conf.Skip_Meters = found;
    EXPECT_TRUE(Save_XML_Conf_Wireless(list, conf, false));
    EXPECT_EQ(Read(file).count("<Nodo "), 2);
  }
}

TEST(Scan_Network_File, Wireless_Meters_Already_In_The_File) {
  Temp_Dir dir;
  const QString file = dir.Write("M_Bus.xml",
                                 "<M-Bus_Network><Nodo Descrizione=\"A\" MBus_Type=\"0\" wMBus_ManID=\"0x2C2D\" "
                                 "wMBus_Add=\"2271560481\"/><Nodo Descrizione=\"B\" MBus_Type=\"1\" "
                                 "wMBus_ManID=\"11309\" wMBus_Add=\"1\"/></M-Bus_Network>");
  TList_Slave_wMBus list;
  for (uint32_t address : {0x87654321u, 1u}) {
    auto meter = std::make_unique<TSlave_wMBus>();
    meter->ALA_Manufacturer = 0x2C2D;
    meter->ALA_Address = static_cast<int32_t>(address);
    list.push_back(std::move(meter));
  }
  EXPECT_EQ(network_duplicates::Wireless_Meters_In_File(list, file).held, (std::vector<size_t>{0}));
}

// Two meters relayed by one radio converter are saved as two nodes under the meters'
// own identities, and a second scan finds both in the file. A file saved before, with
// one node under the converter's identity, still reads as that one node and names
// neither meter.
TEST(Scan_Network_File, Meters_Behind_A_Converter_Are_Nodes_Of_Their_Own) {
  namespace wb = wmbus_frame_builder;
  const wb::Meter converter{0x2C2D, 0x55667788, 0x01, 0x37};
  const wb::Meter meters[] = {{0x1593, 0x87654321, 0x33, 0x07}, {0x1593, 0x87654399, 0x33, 0x07}};
  TList_Slave_wMBus list;
  std::mutex lock;
  Wireless_Frame_Decoder decoder(list, lock);
  for (const wb::Meter& m : meters) {
    const wb::Bytes datagram = wb::Relayed_Plain(wb::Ell::Short, converter, m, 0x61, {0x02, 0x5B, 0x15, 0x00});
    decoder.Decode_Wireless_Frame(datagram.data(), static_cast<int>(datagram.size()), rmTelit);
  }
  ASSERT_EQ(list.size(), 2u);
  Temp_Dir dir;
  TSaveConfXML conf = Conf(dir.File("M_Bus.xml"));
  ASSERT_TRUE(Save_XML_Conf_Wireless(list, conf, false));
  const M_Bus_Network_Load read = Read_M_Bus_Network(conf.File_Name, 4);
  ASSERT_EQ(read.nodes.size(), 2u);
  EXPECT_EQ(read.nodes[0].wMBus_Add, QStringLiteral("2271560481"));
  EXPECT_EQ(read.nodes[1].wMBus_Add, QStringLiteral("2271560601"));
  for (const TNodo& node : read.nodes) {
    EXPECT_EQ(node.wMBus_ManID, QStringLiteral("5523"));
    EXPECT_EQ(node.Description, QStringLiteral("ELS"));
  }
  EXPECT_EQ(network_duplicates::Wireless_Meters_In_File(list, conf.File_Name).held, (std::vector<size_t>{0, 1}));

  const QString before = dir.Write("Before.xml",
                                   "<M-Bus_Network><Nodo Node_Enable=\"1\" Descrizione=\"KAM\" MBus_Type=\"0\" "
                                   "wMBus_ManID=\"11309\" wMBus_Add=\"1432778632\" wMBus_Ver=\"1\" "
                                   "wMBus_DevType=\"55\"/></M-Bus_Network>");
  const M_Bus_Network_Load old = Read_M_Bus_Network(before, 4);
  ASSERT_EQ(old.nodes.size(), 1u);
  EXPECT_EQ(old.nodes[0].wMBus_Add, QStringLiteral("1432778632"));
  EXPECT_EQ(old.nodes[0].wMBus_ManID, QStringLiteral("11309"));
  EXPECT_TRUE(network_duplicates::Wireless_Meters_In_File(list, before).held.empty());
}

TEST(Scan_Report, Wired_Report) {
  Temp_Dir dir;
  TList_Slave_MBus list;
  list.push_back(Meter(5, "12345678", 1));
  list[0]->Manufacture = 0x0443;
  list[0]->List_Var[0]->VIF = 0x13;
  const uint8_t data[] = {0x39, 0x30, 0x00, 0x00};
  list[0]->List_Var[0]->Set_Bytes(0x04, nullptr, 0, nullptr, 0, nullptr, 0, 0, data, 4);
  list[0]->List_Var[0]->Set_Texts("Volume m3", "12.345");
  Save_XML_File_DLL(list, dir.File("report.xml"));
  const QString text = Read(dir.File("report.xml"));
  EXPECT_TRUE(
      text.startsWith("<SCAN_M-Bus_Wired><Node Primary_Address=\"5\" Secondary_Address=\"12345678\" "
                      "Manufacturer=\"ABC (1091)\" Version=\"0\" Type=\"0\"><Variable Value=\"12.345\" "
                      "Type=\"Volume m3\" UST=\"(U0S0T0)\"><Storage_Number>0</Storage_Number>"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("<DIF>$04</DIF><VIF>$13</VIF><DIFE></DIFE><VIFE></VIFE><DATA>$39300000</DATA>") ||
              text.contains("<DIF>$04</DIF><VIF>$13</VIF><DIFE/><VIFE/><DATA>$39300000</DATA>"))
      << text.toStdString();
}

}  // namespace
