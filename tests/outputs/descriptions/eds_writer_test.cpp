/*
 * Checks the EDS export at two levels: EDS_Text turns tables held in memory into the file's bytes,
 * and Write_EDS_File reads the PDO and SDO server tables from XML and writes the result to disk.
 * The fixture test compares whole files for the one moment kNow, while the smaller tests cut out
 * single sections and look for exact lines in them. Rows read by Read_EDS_SDO pass through
 * Sort_SDO_Sub_Indexs, which orders and merges them, before EDS_Text describes them. Where a full
 * file is built, Eds_Structure_Faults often serves as a second check that must come back empty.
 * The later tests cover refusals, which must leave the target as it was.
 */
#include "outputs/descriptions/eds_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "outputs/descriptions/canopen_table_files.h"
#include "outputs/descriptions/description_file_error.h"
#include "outputs/descriptions/eds_structure.h"
#include "platform/atomic_file.h"
#include "platform/xml_document.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

namespace {

// The expected fixture files were made for this moment, so changing it means making them all
// again. The hour lies past noon and the day differs from the month, so a 24-hour time or a
// swapped date would show.
const QDateTime kNow(QDate(2024, 3, 5), QTime(13, 5, 42));

// A file that cannot be opened gives empty bytes, so a missing expected.eds shows up as a
// difference from the written file and not as an error of its own.
QByteArray Fixture(const QString& relative) {
  QFile file(Test_Data(QStringLiteral("descriptions/") + relative));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only builds the path and does not look whether the file exists, since a configuration may lack
// either table.
QString Fixture_Path(const QString& folder, const QString& name) {
  return Test_Data(QStringLiteral("descriptions/%1/%2").arg(folder, name));
}

// The values are text, so a test can pass what is no valid number, such as "-1" or "$182". They go
// into the XML unescaped and must not hold quotes or angle brackets.
QString Pdo_Row(const QString& cob_id, const QString& dimension) {
  return QStringLiteral("<row COB-ID=\"%1\" Dimension=\"%2\" Address_B1=\"\" Mnemonic=\"\"/>").arg(cob_id, dimension);
}

QString Sdo_Row(const QString& index, const QString& sub, const QString& size) {
  return QStringLiteral("<row Index=\"%1\" SubIndex=\"%2\" NByte=\"%3\" Mnemonic=\"\"/>").arg(index, sub, size);
}

// The lines of one section, from its header up to the next header.
QStringList Section(const QByteArray& eds, const QString& header) {
  // Splitting at CR LF only means that a line ended by a bare LF stays joined to the next one, and
  // the exact comparisons in the tests then fail.
  const QStringList lines = QString::fromLatin1(eds).split(QStringLiteral("\r\n"));
  QStringList out;
  bool inside = false;
  for (const QString& line : lines) {
    // The whole header is compared with its brackets, so asking for "2000" does not also collect
    // "[2000sub0]".
    if (line.startsWith('[')) inside = line == "[" + header + "]";
    // The header itself is kept as element 0, so at(1) is the first key of the section. Blank
    // lines are dropped. A header that is not there gives an empty list, and one that occurs twice
    // gives the lines of both sections in one list.
    if (inside && !line.isEmpty()) out << line;
  }
  return out;
}

// Each fixture folder holds the configuration's table files (either may be
// missing) and the EDS expected from them at 13:05 on 5 March 2024.
class EdsFixture : public testing::TestWithParam<const char*> {};

TEST_P(EdsFixture, WritesTheExpectedFileByteForByte) {
  const QString folder = QString::fromLatin1(GetParam());
  Temp_Dir out;
  Write_EDS_File(out.File("out.eds"), Fixture_Path(folder, "PDO_CANopen.xml"),
                 Fixture_Path(folder, "SDO_Server_CANopen.xml"), kNow);
  const QByteArray written = out.Read("out.eds");
  const QByteArray expected = Fixture(folder + "/expected.eds");
  // The bytes are compared by hand so that a difference can leave a file behind. Its name carries
  // the fixture folder, so several failing configurations do not overwrite each other's output.
  if (written != expected) {
    // Left for comparison with a text tool.
    const QString actual = QDir::temp().filePath(folder + ".actual.eds");
    atomic_file::Write(actual, written);
    ADD_FAILURE() << "differs from expected.eds; written file: " << actual.toStdString();
  }
  // The faults are joined into one text and compared with an empty one, so a failure prints them
  // all. This runs even when the bytes already differ.
  EXPECT_EQ(Eds_Structure_Faults(written).join('\n').toStdString(), "");
}

// Each value is the name of a folder under descriptions/. A new configuration needs such a folder
// with its expected.eds and an entry here.
INSTANTIATE_TEST_SUITE_P(Configurations, EdsFixture,
                         testing::Values("eds_empty", "eds_transmit_one", "eds_sdo_subs", "eds_mixed", "eds_full",
                                         "eds_bounds"));

TEST(EdsWriter, WithoutTablesHoldsTheFixedPartOnly) {
  const QByteArray eds = EDS_Text({}, {}, kNow);
  const QString text = QString::fromLatin1(eds);
  EXPECT_TRUE(text.contains("NrOfRXPDO=0\r\nNrOfTXPDO=0\r\n"));
  // Eight optional objects are there without any PDO, which is why the first PDO object in the
  // next test is numbered 9.
  EXPECT_EQ(Section(eds, "OptionalObjects").at(1), "SupportedObjects=8");
  EXPECT_EQ(Section(eds, "ManufacturerObjects").at(1), "SupportedObjects=0");
  EXPECT_TRUE(
      text.endsWith("[1280sub3]\r\nParameterName=Node ID of the SDO Server\r\nObjectType=0x07\r\n"
                    "DataType=0x0005\r\nAccessType=rw\r\nPDOMapping=0\r\n\r\n"));
  EXPECT_FALSE(text.contains("\r\n\r\n\r\n"));
  // A blank line ended properly reads CR LF CR LF, with a CR between the two LFs, so two LFs side
  // by side can only come from a line without its CR.
  EXPECT_FALSE(eds.contains("\n\n")) << "every line ends with CR LF";
}

// One transmit PDO adds a communication object at 0x1800, a mapping object at 0x1A00 and a data
// object at 0x7050, which takes the count from 8 to 11.
TEST(EdsWriter, TransmitPdoGetsItsThreeObjects) {
  EDS_PDO_Table pdos;
  pdos.Transmit.push_back({0x181, 2});
  const QByteArray eds = EDS_Text(pdos, {}, kNow);
  const QStringList optional = Section(eds, "OptionalObjects");
  EXPECT_TRUE(optional.contains("9=0x1800"));
  EXPECT_TRUE(optional.contains("10=0x1A00"));
  EXPECT_TRUE(optional.contains("11=0x7050"));
  EXPECT_TRUE(optional.contains("SupportedObjects=11"));
  EXPECT_TRUE(Section(eds, "1800sub1").contains("DefaultValue=0x00000181"));
  // Sub-index 0 plus one entry for each of the two mapped bytes makes 3.
  EXPECT_TRUE(Section(eds, "1A00").contains("SubNumber=3"));
  EXPECT_TRUE(Section(eds, "1A00").contains("ParameterName=Transmit PDO Mapping Parameter 1"));
  // A mapping entry packs the index, the sub-index and the length in bits: 0x7050, 01 and 08 give
  // 0x70500108 for the first byte, and the second byte differs only in its sub-index.
  EXPECT_TRUE(Section(eds, "1A00sub1").contains("DefaultValue=0x70500108"));
  EXPECT_TRUE(Section(eds, "1A00sub2").contains("DefaultValue=0x70500208"));
  EXPECT_TRUE(Section(eds, "7050sub1").contains("ParameterName=l1"));
  EXPECT_TRUE(Section(eds, "7050sub2").contains("ParameterName=l2"));
  EXPECT_TRUE(Section(eds, "7050sub0").contains("AccessType=rw"));
  EXPECT_TRUE(Section(eds, "7050sub1").contains("AccessType=rwr"));
}

// Rows of the read and the write list that share an index end up in one object, so 0x2000 is
// listed once although both lists name it.
TEST(EdsWriter, ManufacturerObjectsFollowTheServerRows) {
  Temp_Dir dir;
  dir.Write("SDO_Server_CANopen.xml",
            Sdo_File(Sdo_Row("0x2000", "1", "2") + Sdo_Row("0x2000", "3", "4") + Sdo_Row("0x2001", "0", "1"),
                     Sdo_Row("0x2000", "10", "1")));
  // There is no PDO table in the folder, which the writer accepts as a table without rows.
  Write_EDS_File(dir.File("a.eds"), dir.File("PDO_CANopen.xml"), dir.File("SDO_Server_CANopen.xml"), kNow);
  const QByteArray eds = dir.Read("a.eds");
  EXPECT_EQ(Section(eds, "ManufacturerObjects"),
            QStringList({"[ManufacturerObjects]", "SupportedObjects=2", "1=0x2000", "2=0x2001"}));
  EXPECT_TRUE(Section(eds, "2000").contains("SubNumber=4"));  // sub 0 and three sub-indexes
  // The value is the largest sub-index, not the number of entries: the row's decimal 10 becomes
  // 0x0A here and "subA" in the section name.
  EXPECT_TRUE(Section(eds, "2000sub0").contains("DefaultValue=0x0A"));
  // The data type follows from the row's byte count: 2 bytes give 0x0006, 4 give 0x0007 and 1
  // gives 0x0005.
  EXPECT_TRUE(Section(eds, "2000sub1").contains("DataType=0x0006"));
  EXPECT_TRUE(Section(eds, "2000sub3").contains("DataType=0x0007"));
  EXPECT_TRUE(Section(eds, "2000subA").contains("DataType=0x0005"));
  EXPECT_TRUE(Section(eds, "2000subA").contains("AccessType=rw"));
  EXPECT_TRUE(Section(eds, "2000sub1").contains("AccessType=ro"));
  // The only row of 0x2001 is sub-index 0 itself, so no section for the largest sub-index is added
  // and the count stays 1.
  EXPECT_TRUE(Section(eds, "2001").contains("SubNumber=1"));
  EXPECT_TRUE(Section(eds, "2001sub0").contains("ParameterName=Application Variable"));
  EXPECT_EQ(Eds_Structure_Faults(eds).join('\n').toStdString(), "");
}

TEST(EdsWriter, ServerRowsWithoutSubIndexZeroGetALargestSubIndexSection) {
  // Each inner entry starts with the sub-index, its size in bytes and whether it is read-only. The
  // object 0x2000 has no entry for sub-index 0, while 0x2001 has one.
  std::vector<SDO_Index> list = {{0x2000, {{1, 2, true, {}, {}}, {3, 4, true, {}, {}}}, {}},
                                 {0x2001, {{0, 1, true, {}, {}}}, {}}};
  const QByteArray eds = EDS_Text({}, list, kNow);
  // The two rows and the added sub-index 0 make 3. The largest sub-index below is also 3, but it
  // comes from the row {3, 4, true} and not from this count.
  EXPECT_TRUE(Section(eds, "2000").contains("SubNumber=3"));
  EXPECT_TRUE(Section(eds, "2000sub0").contains("ParameterName=Largest Sub-Index supported"));
  EXPECT_TRUE(Section(eds, "2000sub0").contains("DefaultValue=0x03"));
  EXPECT_TRUE(Section(eds, "2001").contains("SubNumber=1"));
  EXPECT_EQ(Eds_Structure_Faults(eds).join('\n').toStdString(), "");
}

TEST(EdsWriter, SameSubIndexInBothListsIsOneReadWriteSection) {
  Temp_Dir dir;
  dir.Write("sdo.xml",
            Sdo_File(Sdo_Row("0x2000", "1", "4"), Sdo_Row("0x2000", "1", "4") + Sdo_Row("0x2000", "2", "2")));
  // Reading alone may leave the same sub-index twice, once from each list; the sort that follows
  // merges the pair. Its result is checked here before any text is made from it.
  std::vector<SDO_Index> list = Read_EDS_SDO(dir.File("sdo.xml"));
  Sort_SDO_Sub_Indexs(list);
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(list[0].Sub_Indexs.size(), 2u);
  // The writable row wins over the read-only one, so the merged entry keeps the right to write.
  EXPECT_FALSE(list[0].Sub_Indexs[0].Readonly);
  EXPECT_EQ(list[0].Sub_Indexs[0].Quantity, 4);
  const QByteArray eds = EDS_Text({}, list, kNow);
  // Counted in the whole text because Section would join two sections of the same name without
  // showing it. The closing bracket keeps longer names such as "[2000sub10]" out of the count.
  EXPECT_EQ(QString::fromLatin1(eds).count("[2000sub1]"), 1);
  EXPECT_TRUE(Section(eds, "2000sub1").contains("AccessType=rw"));
  EXPECT_FALSE(Section(eds, "2000sub1").contains("AccessType=ro"));
  EXPECT_TRUE(Section(eds, "2000").contains("SubNumber=3"));
  EXPECT_EQ(Eds_Structure_Faults(eds).join('\n').toStdString(), "");
}

TEST(EdsWriter, SortKeepsFileOrderOfEqualSubIndexesAndFindsIndexes) {
  std::vector<SDO_Index> list = {
      {0x2000, {{5, 1, false, {}, {}}, {2, 2, true, {}, {}}, {5, 1, true, {}, {}}, {0, 1, false, {}, {}}}, {}},
      {0x2100, {}, {}}};
  // The result is a position in the list, so the second object gives 1, and -1 stands for an index
  // that is not there.
  EXPECT_EQ(Find_SDO_Index(list, 0x2100), 1);
  EXPECT_EQ(Find_SDO_Index(list, 0x2200), -1);
  Sort_SDO_Sub_Indexs(list);
  // The four rows 5, 2, 5, 0 become the three entries 0, 2, 5, as the two rows for sub-index 5
  // have the same size and differ only in being writable.
  ASSERT_EQ(list[0].Sub_Indexs.size(), 3u);
  EXPECT_EQ(list[0].Sub_Indexs[0].Sub, 0);
  EXPECT_EQ(list[0].Sub_Indexs[1].Sub, 2);
  EXPECT_EQ(list[0].Sub_Indexs[2].Sub, 5);
  EXPECT_EQ(list[0].Sub_Indexs[2].Quantity, 1);
  EXPECT_FALSE(list[0].Sub_Indexs[2].Readonly) << "one of its rows is writable";
  EXPECT_TRUE(list[0].Sub_Indexs[1].Readonly);

  // Two rows of one list would leave one of them undescribed.
  std::vector<SDO_Index> read_twice = {{0x2000, {{1, 1, true, {}, {}}, {1, 1, true, {}, {}}}, {}}};
  // Both rows are read-only, so they cannot be a read and write pair to merge, and the sort throws
  // instead of dropping one.
  EXPECT_THROW(Sort_SDO_Sub_Indexs(read_twice), Description_File_Error);
}

TEST(EdsWriter, DateAndTwelveHourTime) {
  // The edges of the 12-hour clock: hour 0 and hour 12 are both written as 12, with AM and PM
  // telling them apart. Seconds are cut and not rounded, so 11:59:59 stays 11:59AM.
  const struct {
    QTime time;
    const char* text;
  } rows[] = {
      {QTime(13, 5), "01:05PM"},      {QTime(12, 0), "12:00PM"}, {QTime(12, 30), "12:30PM"},
      {QTime(12, 1), "12:01PM"},      {QTime(0, 15), "12:15AM"}, {QTime(0, 0), "12:00AM"},
      {QTime(11, 59, 59), "11:59AM"}, {QTime(9, 7), "09:07AM"},  {QTime(23, 59), "11:59PM"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(EDS_Time_Text(row.time).toStdString(), row.text) << row.time.toString().toStdString();
  // The month comes first, and both month and day are padded to two digits.
  EXPECT_EQ(EDS_Date_Text(QDate(2024, 3, 5)), "03-05-2024");
  EXPECT_EQ(EDS_Date_Text(QDate(2025, 12, 31)), "12-31-2025");
}

TEST(EdsWriter, ThirtyPdosOfEachKindAreDescribed) {
  QString receive;
  QString transmit;
  for (int i = 0; i < EDS_Max_PDOs; ++i) {
    // The sizes run from 1 to 8 and start again, so the last row, with i = 29, gets 29 % 8 + 1 = 6
    // bytes.
    receive += Pdo_Row(QStringLiteral("0x%1").arg(0x201 + i, 0, 16), QString::number(i % 8 + 1));
    transmit += Pdo_Row(QStringLiteral("0x%1").arg(0x181 + i, 0, 16), "8");
  }
  Temp_Dir dir;
  dir.Write("pdo.xml", Pdo_File(receive, transmit));
  Write_EDS_File(dir.File("a.eds"), dir.File("pdo.xml"), dir.File("none.xml"), kNow);
  const QByteArray eds = dir.Read("a.eds");
  EXPECT_EQ(Eds_Structure_Faults(eds).join('\n').toStdString(), "");
  // The 8 fixed objects and three for each of the 60 PDOs: 8 + 60 * 3 = 188.
  EXPECT_TRUE(Section(eds, "OptionalObjects").contains("SupportedObjects=188"));
  EXPECT_TRUE(Section(eds, "701Dsub2").contains("ParameterName=av2"));
  EXPECT_TRUE(Section(eds, "706Dsub8").contains("ParameterName=cv8"));
  // The last PDO has offset 29, or 0x1D, from the first, so its data object is 0x7050 + 0x1D =
  // 0x706D. Sub-index 8 and a length of 8 bits complete the value.
  EXPECT_TRUE(Section(eds, "1A1Dsub8").contains("DefaultValue=0x706D0808"));
}

// A table the EDS cannot describe stops the export before anything is
// written, and the message names the file and the row.
TEST(EdsWriter, RefusedTablesWriteNothing) {
  // Some expected messages quote the table windows' own texts, so the default texts are loaded
  // before a table is refused.
  Load_Default_Texts();
  QString thirty_one;
  // The condition is <=, so this makes one row more than the limit, and the message must name row
  // 31 as the first that does not fit.
  for (int i = 0; i <= EDS_Max_PDOs; ++i) thirty_one += Pdo_Row("0x181", "1");
  const struct {
    const char* name;
    QByteArray pdo;
    QByteArray sdo;
    // A part of the message that must occur in it, not the whole text.
    const char* message;
  } rows[] = {
      {"31 transmit rows", Pdo_File("", thirty_one), {}, "PDO_CANopen.xml, Transmit_PDO row 31"},
      {"dimension 9", Pdo_File(Pdo_Row("0x201", "9"), ""), {}, "PDO_CANopen.xml, Receive_PDO row 1"},
      {"dimension -1", Pdo_File(Pdo_Row("0x201", "1") + Pdo_Row("0x202", "-1"), ""), {}, "Receive_PDO row 2"},
      {"no COB-ID", Pdo_File("", "<row Dimension=\"1\"/>"), {}, "COB-ID is missing"},
      {"no Dimension", Pdo_File("", "<row COB-ID=\"1\"/>"), {}, "Dimension is missing"},
      {"no transmit list", "<DeviceNet_Master_to_PDO><Receive_PDO/></DeviceNet_Master_to_PDO>", {}, "Transmit_PDO"},
      {"index not a number",
       {},
       Sdo_File(Sdo_Row("0x2000", "1", "1"), Sdo_Row("abc", "1", "1")),
       "SDO_Server_CANopen.xml, SDO_Write row 1: the Index \"abc\" is not a number"},
      {"no NByte", {}, Sdo_File("<row Index=\"0x2000\" SubIndex=\"1\"/>", ""), "NByte is missing"},
      {"no write list",
       {},
       "<DeviceNet_Master_to_SDO_CANopen><SDO_Read/></DeviceNet_Master_to_SDO_CANopen>",
       "SDO_Write"},
      // Values the table windows refuse, in their words, rather than described
      // cut to their field or as an object no master takes.
      {"COB-ID 0x800",
       Pdo_File("", Pdo_Row("0x800", "1")),
       {},
       "PDO_CANopen.xml, Transmit_PDO row 1: the value \"COB-ID\" (\"0x800\") is refused: [Transmit PDO] COB-ID "
       "must be between 0x000 and 0x7FF."},
      {"dimension 9 in the window's words",
       Pdo_File(Pdo_Row("0x201", "9"), ""),
       {},
       "Receive_PDO row 1: the value \"Dimension\" (\"9\") is refused: [Receive PDO] Dimension must be between 1 "
       "and 8."},
      // A table ends at its first empty row: a row of no bytes is no unused row
      // but a PDO that maps nothing.
      {"dimension 0",
       Pdo_File("", Pdo_Row("0x181", "1") + Pdo_Row("$182", "0")),
       {},
       "PDO_CANopen.xml, Transmit_PDO row 2: the value \"Dimension\" (\"0\") is refused: [Transmit PDO] Dimension "
       "must be between 1 and 8."},
      {"dimension 0 received",
       Pdo_File(Pdo_Row("0x201", "0"), ""),
       {},
       "Receive_PDO row 1: the value \"Dimension\" (\"0\")"},
      {"sub-index 300",
       {},
       Sdo_File(Sdo_Row("0x2000", "300", "1"), ""),
       "SDO_Server_CANopen.xml, SDO_Read row 1: the value \"SubIndex\" (\"300\") is refused: [SDO in Read] SubIndex "
       "must be between 0x00 and 0xFF."},
      {"N Byte 3",
       {},
       Sdo_File("", Sdo_Row("0x2000", "1", "3")),
       "SDO_Write row 1: the value \"NByte\" (\"3\") is refused: [SDO in Write] N Byte must be 1 or 2 or 4."},
      {"index beyond 16 bits",
       {},
       Sdo_File(Sdo_Row("0x12000", "1", "1"), ""),
       "SDO_Read row 1: the value \"Index\" (\"0x12000\") is refused: [SDO in Read] Index must be between 0x2000 "
       "and 0x7FFF."},
      {"index of a fixed object",
       {},
       Sdo_File(Sdo_Row("0x1018", "1", "1"), ""),
       "SDO_Read row 1: the value \"Index\" (\"0x1018\") is refused: [SDO in Read] Index must be between 0x2000"},
      {"index of a PDO data object", Pdo_File(Pdo_Row("0x201", "1"), ""),
       Sdo_File(Sdo_Row("0x2000", "1", "1"), Sdo_Row("0x7000", "1", "1")),
       "SDO_Write row 1: the value \"Index\" (\"0x7000\") is refused: [SDO in Write] Index must be different from "
       "0x7000 to 0x701D"},
      // One section per object: a second row of an object is never dropped
      // without a word.
      {"object twice in the read list",
       {},
       Sdo_File(Sdo_Row("0x2000", "1", "2") + Sdo_Row("0x2001", "0", "1") + Sdo_Row("$2000", "1", "2"), ""),
       "SDO_Read row 3: the object 0x2000 sub-index 1 is already in SDO_Server_CANopen.xml, SDO_Read row 1;"},
      {"object twice in the write list",
       {},
       Sdo_File("", Sdo_Row("0x2000", "10", "4") + Sdo_Row("0x2000", "10", "4")),
       "SDO_Write row 2: the object 0x2000 sub-index 10 is already in SDO_Server_CANopen.xml, SDO_Write row 1;"},
      {"read and write with other sizes",
       {},
       Sdo_File(Sdo_Row("0x2000", "1", "1"), Sdo_Row("0x2000", "1", "4")),
       "SDO_Write row 1: the object 0x2000 sub-index 1 is already in SDO_Server_CANopen.xml, SDO_Read row 1 with "
       "1 bytes instead of 4"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Temp_Dir dir;
    // A table left empty in the row is not written at all. A missing table is no error, so the
    // refusal can only come from the other one.
    if (!row.pdo.isEmpty()) dir.Write("PDO_CANopen.xml", row.pdo);
    if (!row.sdo.isEmpty()) dir.Write("SDO_Server_CANopen.xml", row.sdo);
    // The target exists beforehand, so a refusal that came after the file was emptied or replaced
    // would show up below.
    dir.Write("old.eds", "old");
    try {
      Write_EDS_File(dir.File("old.eds"), dir.File("PDO_CANopen.xml"), dir.File("SDO_Server_CANopen.xml"), kNow);
      ADD_FAILURE() << "no error";
    } catch (const Description_File_Error& e) {
      EXPECT_TRUE(QString::fromStdString(e.what()).contains(QLatin1String(row.message))) << e.what();
    }
    EXPECT_EQ(dir.Read("old.eds"), "old");
  }
}

// The PDO data object indexes are the gateway's whether or not a PDO uses
// them: the server table window refuses them all, and so does the EDS.
TEST(EdsWriter, UnusedDataObjectIndexIsRefusedAsTheWindowRefusesIt) {
  Load_Default_Texts();
  Temp_Dir dir;
  // With a single receive PDO only 0x7000 is in use, so 0x7001 would pass if the check looked just
  // at the indexes that are described.
  dir.Write("sdo.xml", Sdo_File(Sdo_Row("0x7001", "1", "1"), ""));
  dir.Write("pdo.xml", Pdo_File(Pdo_Row("0x201", "1"), ""));
  try {
    Write_EDS_File(dir.File("a.eds"), dir.File("pdo.xml"), dir.File("sdo.xml"), kNow);
    ADD_FAILURE() << "no error";
  } catch (const Description_File_Error& e) {
    EXPECT_TRUE(
        QString::fromStdString(e.what()).contains("(\"0x7001\") is refused: [SDO in Read] Index must be "
                                                  "different from 0x7000 to 0x701D"))
        << e.what();
  }
  EXPECT_FALSE(QFileInfo::exists(dir.File("a.eds")));
  // The first index past the transmit objects is free.
  dir.Write("sdo.xml", Sdo_File(Sdo_Row("0x706E", "1", "1"), ""));
  // The transmit data objects run from 0x7050 to 0x7050 + 29 = 0x706D, so 0x706E is accepted, and
  // the same call that threw before now writes the file.
  Write_EDS_File(dir.File("a.eds"), dir.File("pdo.xml"), dir.File("sdo.xml"), kNow);
  EXPECT_EQ(Eds_Structure_Faults(dir.Read("a.eds")).join('\n').toStdString(), "");
}

TEST(EdsWriter, MalformedTableAndUnwritableTargetAreErrors) {
  Temp_Dir dir;
  dir.Write("pdo.xml", "<DeviceNet_Master_to_PDO><Receive_PDO>");
  // Broken XML is reported as Xml_Error and not as Description_File_Error, so a caller has to
  // expect both, and File_Write_Error for the target as well.
  EXPECT_THROW(Write_EDS_File(dir.File("a.eds"), dir.File("pdo.xml"), dir.File("none.xml"), kNow), Xml_Error);
  EXPECT_FALSE(QFileInfo::exists(dir.File("a.eds")));
  // Both tables are missing, which is allowed, so the folder that does not exist is the only thing
  // that can fail here.
  EXPECT_THROW(Write_EDS_File(dir.File("missing/a.eds"), dir.File("none.xml"), dir.File("none.xml"), kNow),
               File_Write_Error);
}

TEST(EdsWriter, TableFilesAreFoundWhateverTheirCase) {
  Temp_Dir dir;
  dir.Write("pdo_canopen.xml", Pdo_File("", Pdo_Row("0x181", "2")));
  Write_EDS_File(dir.File("a.eds"), dir.File("PDO_CANopen.xml"), dir.File("SDO_Server_CANopen.xml"), kNow);
  // If the lower-case file were not found, the export would still succeed with an empty table, so
  // only the count of 1 proves that it was read.
  EXPECT_TRUE(Section(dir.Read("a.eds"), "DeviceInfo").contains("NrOfTXPDO=1"));
}

}  // namespace
