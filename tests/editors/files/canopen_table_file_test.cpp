/*
 * Checks that CANopen tables survive the trip to XML and back, and that the writers of three kinds
 * of configuration file refuse text XML cannot carry. Tables go out through Write_CANopen_Tables
 * or CANopen_Tables_Text and come back as a CANopen_Tables_Load, whose error, shortfall and tables
 * are judged separately. A set of tables holds two lists; for PDO files index 0 is Receive_PDO and
 * index 1 is Transmit_PDO. Column names and row limits mostly come from CANopen_Layout, so the
 * loops over the kinds follow a changed layout, while the literal XML pins the names themselves.
 */
#include "editors/files/canopen_table_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "editors/files/m_bus_network_file.h"
#include "editors/files/par_gen_settings.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace {

// A fixture that cannot be opened fails the test here without stopping it; the caller then
// compares against an empty array.
QByteArray Test_File(const QString& name) {
  QFile file(Test_Data("config_files/" + name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

// The fixed name matters: DamagedFilesAreReported looks for "table.xml" in the error of a file
// that does not parse.
CANopen_Tables_Load Read_Text(const QByteArray& text, CANopen_Table_Kind kind) {
  Temp_Dir dir;
  return Read_CANopen_Tables(dir.Write("table.xml", text), kind);
}

// A row of the layout's width whose cells name their column, so that a cell in
// the wrong attribute shows.
CANopen_Row Numbered_Row(const CANopen_List_Layout& list, int row) {
  CANopen_Row cells;
  // Columns count from 1, so the first cell of row 2 is "r2c1". No cell is blank, so such a row
  // does not end a list when written.
  for (int c = 0; c < list.columns.size(); ++c) cells << QStringLiteral("r%1c%2").arg(row).arg(c + 1);
  return cells;
}

TEST(CANopenTableFile, PdoRowIsWrittenWithEveryAttributeInOrder) {
  CANopen_Tables tables;
  // Thirteen cells in the order of the transmit columns: COB-ID, Dimension, eight addresses,
  // Send_Time "100", On_Change "Y" and Mnemonic "t".
  tables.lists[1].push_back({"0x181", "2", "0", "1", "", "", "", "", "", "", "100", "Y", "t"});
  Temp_Dir dir;
  Write_CANopen_Tables(dir.File("PDO_CANopen.xml"), tables, CANopen_Table_Kind::PDO, 6);
  EXPECT_EQ(dir.Read("PDO_CANopen.xml"), Test_File("pdo_one_transmit_row.xml"));
  // The name differs in case from the one written, so the reader has to find the file whatever its
  // case. A missing file also loads as complete, which is why the tables are compared as well.
  const CANopen_Tables_Load load = Read_CANopen_Tables(dir.File("pdo_canopen.xml"), CANopen_Table_Kind::PDO);
  EXPECT_TRUE(load.Complete()) << load.error.toStdString();
  EXPECT_EQ(load.tables, tables);
}

TEST(CANopenTableFile, EveryFileRoundTripsBothListsCellForCell) {
  for (CANopen_Table_Kind kind :
       {CANopen_Table_Kind::SDO_Server, CANopen_Table_Kind::SDO_Client, CANopen_Table_Kind::PDO}) {
    const CANopen_File_Layout& layout = CANopen_Layout(kind);
    SCOPED_TRACE(layout.file_name.toStdString());
    CANopen_Tables tables;
    // The first list gets rows 1 to 3 and the second rows 11 to 13, so lists swapped on the way
    // would show.
    for (int list = 0; list < 2; ++list)
      for (int r = 1; r <= 3; ++r) tables.lists[list].push_back(Numbered_Row(layout.lists[list], r + 10 * list));
    // Cells as typed: blanks, hexadecimal forms and markup characters stay.
    tables.lists[1][0][0] = " 5";
    // The first cells may be odd but not blank, since a blank first cell ends the list when
    // written. The cells of blanks alone therefore go into the second column.
    tables.lists[1][1][0] = "$2000";
    tables.lists[1][2].back() = "a&b <c> \"d\"";
    // Cells of blanks alone stay too.
    tables.lists[0][0][1] = " ";
    tables.lists[0][1][1] = "\t";
    // An XML parser turns a bare tab or line end inside an attribute into a space, so these cells
    // come back intact only if they were written as character references.
    tables.lists[0][2][1] = "\n";
    const QByteArray text = CANopen_Tables_Text(tables, kind, 6);
    // The text opens with the root element itself, with no XML declaration before it; the version
    // comment follows the closing root tag.
    EXPECT_TRUE(text.startsWith("<" + layout.root.toUtf8() + "><" + layout.lists[0].name.toUtf8() + "><row "));
    EXPECT_TRUE(text.endsWith("</" + layout.root.toUtf8() + "><!--SW_VERSION = 2.003-->"));
    const CANopen_Tables_Load load = Read_Text(text, kind);
    EXPECT_TRUE(load.Complete()) << load.error.toStdString();
    EXPECT_EQ(load.tables, tables);
  }
}

TEST(CANopenTableFile, ServerWriteListSurvivesARewriteUnchanged) {
  const QByteArray file =
      "<DeviceNet_Master_to_SDO_CANopen><SDO_Read><row Index=\"$2000\" SubIndex=\" 5\" NByte=\"1\" Address_B1=\"0\" "
      "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/></SDO_Read><SDO_Write><row Index=\"0x2001\" "
      "SubIndex=\"0\" NByte=\"4\" Address_B1=\"10\" Address_B2=\"11\" Address_B3=\"12\" Address_B4=\"13\" "
      "Mnemonic=\"w\"/></SDO_Write></DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 2.003-->";
  Temp_Dir dir;
  const QString path = dir.Write("SDO_Server_CANopen.xml", file);
  const CANopen_Tables_Load load = Read_CANopen_Tables(path, CANopen_Table_Kind::SDO_Server);
  ASSERT_TRUE(load.Complete()) << load.error.toStdString();
  EXPECT_EQ(load.tables.lists[0][0][0], "$2000");
  EXPECT_EQ(load.tables.lists[0][0][1], " 5");
  // Saving over the file just read must give the same bytes, so attribute order, empty attributes
  // and the trailing comment all count, not just the cell values.
  Write_CANopen_Tables(path, load.tables, CANopen_Table_Kind::SDO_Server, 6);
  EXPECT_EQ(dir.Read("SDO_Server_CANopen.xml"), file);
}

TEST(CANopenTableFile, WrittenRowsEndAtTheFirstBlankFirstCell) {
  const CANopen_List_Layout& list = CANopen_Layout(CANopen_Table_Kind::SDO_Client).lists[1];
  CANopen_Tables tables;
  // The very first row has a blank first cell, so the whole list is written empty although its
  // second cell is filled and a full row follows.
  tables.lists[0] = {{" ", "x"}, Numbered_Row(CANopen_Layout(CANopen_Table_Kind::SDO_Client).lists[0], 2)};
  // Two rows are kept: the full one and the short {"7"}. The tab in the third row counts as blank
  // and ends the list, so row 4 is dropped.
  tables.lists[1] = {Numbered_Row(list, 1), {"7"}, {"\t"}, Numbered_Row(list, 4)};
  const CANopen_Tables_Load load =
      Read_Text(CANopen_Tables_Text(tables, CANopen_Table_Kind::SDO_Client, 6), CANopen_Table_Kind::SDO_Client);
  ASSERT_TRUE(load.Complete());
  EXPECT_TRUE(load.tables.lists[0].empty());
  ASSERT_EQ(load.tables.lists[1].size(), 2u);
  EXPECT_EQ(load.tables.lists[1][0], Numbered_Row(list, 1));
  // These cells are null strings, which Qt compares as equal to the empty ones read back.
  CANopen_Row short_row(list.columns.size());  // the missing cells were written empty
  short_row[0] = "7";
  EXPECT_EQ(load.tables.lists[1][1], short_row);
}

TEST(CANopenTableFile, ListsHoldAtMostTheGridsDataRows) {
  for (CANopen_Table_Kind kind :
       {CANopen_Table_Kind::SDO_Server, CANopen_Table_Kind::SDO_Client, CANopen_Table_Kind::PDO}) {
    const CANopen_File_Layout& layout = CANopen_Layout(kind);
    CANopen_Tables tables;
    // Five rows too many, each with a filled first cell, so the limit alone can cut the list: for
    // PDO 35 go in and 30 come out.
    for (int r = 0; r < layout.max_rows + 5; ++r) tables.lists[0].push_back(Numbered_Row(layout.lists[0], r));
    const QByteArray text = CANopen_Tables_Text(tables, kind, 6);
    // The second list is empty, so each "<row " in the text belongs to the first.
    EXPECT_EQ(text.count("<row "), layout.max_rows) << layout.file_name.toStdString();
    // A hand-made file with more rows shows only as many.
    QByteArray rows;
    // Rows without attributes still count when read: the stop at a blank first cell belongs to the
    // writer, not the reader.
    for (int r = 0; r < layout.max_rows + 5; ++r) rows += "<row/>";
    const CANopen_Tables_Load load =
        Read_Text("<R><" + layout.lists[0].name.toUtf8() + ">" + rows + "</" + layout.lists[0].name.toUtf8() + "><" +
                      layout.lists[1].name.toUtf8() + "/></R>",
                  kind);
    EXPECT_EQ(load.tables.lists[0].size(), static_cast<size_t>(layout.max_rows));
  }
  EXPECT_EQ(CANopen_Layout(CANopen_Table_Kind::PDO).max_rows, 30);
}

TEST(CANopenTableFile, MissingAttributesReadAsEmptyCellsAndOnlyElementsAreRows) {
  // The root's name is not checked, and the comment and loose text between the rows make no rows.
  // The second row has no COB-ID and is read all the same.
  const CANopen_Tables_Load load = Read_Text(
      "<Any><Receive_PDO><!-- c --><row COB-ID=\"0x201\" Mnemonic=\"m\"/>text<row Dimension=\"1\"/></Receive_PDO>"
      "<Transmit_PDO/></Any>",
      CANopen_Table_Kind::PDO);
  ASSERT_TRUE(load.Complete()) << load.error.toStdString();
  ASSERT_EQ(load.tables.lists[0].size(), 2u);
  const CANopen_Row& first = load.tables.lists[0][0];
  // A receive row has 12 cells, one fewer than a transmit row, so Mnemonic sits at index 11.
  EXPECT_EQ(first.size(), 12);
  EXPECT_EQ(first[0], "0x201");
  EXPECT_EQ(first[11], "m");
  EXPECT_EQ(first[1], "");
  EXPECT_EQ(load.tables.lists[0][1][1], "1");
}

TEST(CANopenTableFile, DamagedFilesAreReported) {
  struct Case {
    const char* text;
    const char* message;
    // What is still read beside the error. XML that breaks off yields no rows, even those before
    // the break, while a missing second list leaves the first list's row in place.
    size_t first_list_rows;
  };
  const Case cases[] = {
      {"<DeviceNet_Master_to_PDO><Receive_PDO><row COB-ID=\"1\"/></DeviceNet_Master_to_PDO>", "table.xml", 0},
      {"<DeviceNet_Master_to_PDO><Receive_PDO><row COB-ID=\"1\"/></Receive_PDO></DeviceNet_Master_to_PDO>",
       "\"Transmit_PDO\" is missing", 1},
      {"<DeviceNet_Master_to_SDO_CANopen><SDO_Read/><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>",
       "\"Receive_PDO\", \"Transmit_PDO\" are missing", 0},
      // A comment before the root does not hide the lists.
      {"<!--c--><DeviceNet_Master_to_PDO><Receive_PDO><row COB-ID=\"1\"/></Receive_PDO></DeviceNet_Master_to_PDO>",
       "\"Transmit_PDO\" is missing", 1},
  };
  for (const Case& c : cases) {
    const CANopen_Tables_Load load = Read_Text(c.text, CANopen_Table_Kind::PDO);
    EXPECT_TRUE(load.error.contains(c.message)) << c.text << " -> " << load.error.toStdString();
    EXPECT_EQ(load.tables.lists[0].size(), c.first_list_rows) << c.text;
  }
  Temp_Dir dir;
  // No file at all is not an error: the load is complete and its tables are empty.
  const CANopen_Tables_Load none = Read_CANopen_Tables(dir.File("PDO_CANopen.xml"), CANopen_Table_Kind::PDO);
  EXPECT_TRUE(none.Complete());
  EXPECT_EQ(none.tables, CANopen_Tables{});
}

// A readable file whose rows the tables cannot hold as they are: the rows are
// still read, and the shortfall says what the next save would change.
TEST(CANopenTableFile, RowsTheTablesCannotHoldAreToldApart) {
  const CANopen_File_Layout& pdo = CANopen_Layout(CANopen_Table_Kind::PDO);
  QByteArray many;
  // One row over the limit, each with COB-ID alone, so the last case must report both the missing
  // attributes and the surplus.
  for (int r = 0; r < pdo.max_rows + 1; ++r) many += "<row COB-ID=\"1\"/>";
  struct Case {
    QByteArray text;
    QStringList told;  // parts of the shortfall, empty when there is none
    size_t second_list_rows;
  };
  // Empty attributes are present ones, so this row causes no shortfall; leaving an attribute out
  // does.
  const QByteArray full_row =
      "<row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
      "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"0\" On_Change=\"\" "
      "Mnemonic=\"\"/>";
  const Case cases[] = {
      {"<R><Receive_PDO/><Transmit_PDO>" + full_row + full_row + "</Transmit_PDO></R>", {}, 2},
      {"<R><Receive_PDO/><Transmit_PDO>" + full_row + "<row COB-ID=\"2\"/></Transmit_PDO></R>",
       {"Row 2 of \"Transmit_PDO\" has no \"Dimension\""},
       2},
      {"<R><Receive_PDO/><Transmit_PDO>" + many + "</Transmit_PDO></R>",
       {"Row 1 of \"Transmit_PDO\"", "\"Transmit_PDO\" holds more than 30 rows"},
       30},
  };
  for (const Case& c : cases) {
    const CANopen_Tables_Load load = Read_Text(c.text, CANopen_Table_Kind::PDO);
    // A shortfall does not make the load incomplete, so a caller has to look at it separately from
    // the error.
    EXPECT_TRUE(load.Complete()) << load.error.toStdString();
    EXPECT_EQ(load.tables.lists[1].size(), c.second_list_rows);
    // Also fails when a shortfall is reported for a case that expects none, which the loop over
    // the parts would miss.
    EXPECT_EQ(load.shortfall.isEmpty(), c.told.isEmpty()) << load.shortfall.toStdString();
    for (const QString& part : c.told) EXPECT_TRUE(load.shortfall.contains(part)) << load.shortfall.toStdString();
  }
}

}  // namespace

namespace {

// The last guard of the three kinds of configuration file: a control character
// that reached the data (read from a file holding one, or set by a caller) is
// never written, since no other XML reader would take the file; the writer
// names where it is and which it is, and the old file stays.
TEST(ConfigFileWriters, ControlCharactersAreNeverWritten) {
  Temp_Dir dir;
  CANopen_Tables tables;
  tables.lists[1].push_back({"0x181", "1", "0", "", "", "", "", "", "", "", "100", "N", "pdo\x01"});
  std::vector<TNodo> nodes(1);
  nodes[0].Enable = true;
  nodes[0].Description = QStringLiteral("meter\x1B");
  // A variable is named with its node.
  std::vector<TNodo> with_variable(1);
  with_variable[0].Var_List.resize(2);
  // The second of two variables in the first node; places count from 1, hence "Nodo 1, Variabile
  // 2" in the message.
  with_variable[0].Var_List[1].Description = QStringLiteral("v\x07");
  Par_Gen_Settings settings;
  settings.PROFINET_NAME_STA = QStringLiteral("gw\x02");
  const struct {
    const char* name;
    // The lambdas capture the test's locals by reference, so the rows must not outlive them.
    std::function<void(const QString&)> write;
    const char* place;
    const char* character;
  } rows[] = {
      {"PDO_CANopen.xml", [&](const QString& p) { Write_CANopen_Tables(p, tables, CANopen_Table_Kind::PDO, 6); },
       "row 1, Mnemonic", "U+0001"},
      {"M_Bus.xml", [&](const QString& p) { Write_M_Bus_Network(p, nodes, 6); }, "Nodo 1, Descrizione", "U+001B"},
      {"M_Bus.xml", [&](const QString& p) { Write_M_Bus_Network(p, with_variable, 6); }, "Nodo 1, Variabile 2, Desc",
       "U+0007"},
      {"ParGen.xml", [&](const QString& p) { Write_Par_Gen(p, settings, 5); }, "PROFINET_NAME_STA", "U+0002"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each round puts "old" back, so a case cannot pass on what an earlier one left; M_Bus.xml is
    // used twice.
    const QString path = dir.Write(row.name, "old");
    try {
      row.write(path);
      // Reached only if the writer did not throw. An exception of another type is not caught below
      // and fails the test too.
      ADD_FAILURE() << "written";
    } catch (const File_Write_Error& e) {
      const QString text = QString::fromStdString(e.what());
      EXPECT_TRUE(text.contains(QLatin1String(row.place)) && text.contains(QLatin1String(row.character))) << e.what();
    }
    EXPECT_EQ(dir.Read(row.name), QByteArray("old"));
  }
  // Half a surrogate pair has no UTF-8 form: it was written as "?".
  Par_Gen_Settings lone;
  // U+D800 is the first half of a pair, and nothing follows it.
  lone.PROFINET_NAME_STA = QStringLiteral("gw") + QChar(0xD800);
  dir.Write("ParGen.xml", "old");
  try {
    Write_Par_Gen(dir.File("ParGen.xml"), lone, 5);
    ADD_FAILURE() << "written";
  } catch (const File_Write_Error& e) {
    EXPECT_TRUE(QString::fromStdString(e.what()).contains("PROFINET_NAME_STA holds the unpaired surrogate U+D800"))
        << e.what();
  }
  EXPECT_EQ(dir.Read("ParGen.xml"), QByteArray("old"));
  // Both halves together encode U+1F600, so the check must look at pairs and not refuse each
  // surrogate by itself.
  lone.PROFINET_NAME_STA = QStringLiteral("gw") + QChar(0xD83D) + QChar(0xDE00);
  EXPECT_NO_THROW(Write_Par_Gen(dir.File("ParGen.xml"), lone, 5));
  // Tab and line ends in an element's text are XML all the same.
  settings.PROFINET_NAME_STA = QStringLiteral("gw\tone");
  EXPECT_NO_THROW(Write_Par_Gen(dir.File("ParGen.xml"), settings, 5));
}

}  // namespace
