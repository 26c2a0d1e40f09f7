/*
 * Pins down the rules for rows of the CANopen tables: which cells are checked, the exact refusal
 * text, where a list of rows ends, how COB-IDs are shown and which ones are reserved. Many cases
 * take a good row, replace a few cells with With, and pass the result through Make_Row, which
 * turns grid columns into the cells of a file row. The parameterised cases share one test body, in
 * which an empty expected text means that the row passes. Refusals are worded from a text table,
 * so the tests that compare them load it before they call a check.
 */
#include "editors/canopen/canopen_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editors/canopen/canopen_window_layout.h"
#include "shell/core/lang_table.h"

namespace {

using Kind = CANopen_Table_Kind;
using Cells = std::map<int, QString>;  // grid column -> text

// Builds a full-width row for one table; columns that are not named stay empty. Grid columns count
// from 1 and row cells from 0, so column 4 lands in row[3]. A column of 0 must not be passed, as
// it would index before the row.
CANopen_Row Make_Row(Kind kind, int grid, const Cells& cells) {
  CANopen_Row row(CANopen_Layout(kind).lists[grid].columns.size());
  for (const auto& [col, text] : cells) {
    // A column beyond the table fails the test here, and the guard below then skips the write so
    // that it does not run past the row. An ASSERT cannot be used, because the function returns a
    // value.
    EXPECT_LE(col, row.size());
    if (col <= row.size()) row[col - 1] = text;
  }
  return row;
}

// Good rows of each table, changed by a case.
Cells Good_Transmit() { return {{1, "0x181"}, {2, "2"}, {3, "0"}, {4, "1"}, {11, "100"}, {12, "Y"}, {13, "t"}}; }
// Dimension 1 in column 2 means that only the first address, column 3, is needed. The transmit row
// above has dimension 2 and so fills columns 3 and 4. Column 11 is the timeout here and the send
// time there, and 0 is allowed.
Cells Good_Receive() { return {{1, "0x201"}, {2, "1"}, {3, "0"}, {11, "0"}, {12, "m"}}; }
// N Byte 1 in column 4 asks for a single address, in column 7. Cases that raise it to 2 or 4 have
// to fill columns 8 to 10 as well, or the first empty one is refused.
Cells Good_Client_Write() { return {{1, "5"}, {2, "0x2001"}, {3, "0"}, {4, "1"}, {5, "0"}, {6, "Y"}, {7, "20"}}; }
// This table has no on-change column, so its addresses start at column 6, one earlier than in the
// write table. Column 5 is the poll time, which must be at least 1.
Cells Good_Client_Read() { return {{1, "5"}, {2, "0x2001"}, {3, "0"}, {4, "1"}, {5, "1"}, {6, "20"}}; }
// N Byte 2 in column 3 makes both addresses, columns 4 and 5, count. The row serves both pages of
// the server table.
Cells Good_Server() { return {{1, "0x2000"}, {2, "1"}, {3, "2"}, {4, "10"}, {5, "11"}}; }

// Works on its own copy, so the good row is not changed. A change overwrites a cell or adds one;
// to empty a cell, give it an empty text.
Cells With(Cells cells, const Cells& changes) {
  for (const auto& [col, text] : changes) cells[col] = text;
  return cells;
}

struct Check_Case {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique within its instantiation.
  std::string name;
  Kind kind;
  int grid;
  // Counts from 1, as the row number in the refusal text does.
  int row;  // the row under check; the rows before it are good
  Cells cells;
  std::string expected;  // empty: passes
};

// GoogleTest finds this overload by argument type and prints the case's name in failure reports in
// place of the raw bytes of the struct.
void PrintTo(const Check_Case& c, std::ostream* os) { *os << c.name; }
std::string Case_Name(const testing::TestParamInfo<Check_Case>& info) { return info.param.name; }

class CANopenChecks : public testing::TestWithParam<Check_Case> {
 protected:
  // The expected strings are compared word for word, so the default texts must be in place before
  // the first case runs.
  static void SetUpTestSuite() { Load_Default_Texts(); }
};

// Grid 0 is the receive or read page and grid 1 the transmit or write page. The server kind leaves
// the switch and takes the return below, which also gives every path a value.
Cells Good_Row(Kind kind, int grid) {
  switch (kind) {
    case Kind::PDO:
      return grid == 0 ? Good_Receive() : Good_Transmit();
    case Kind::SDO_Client:
      return grid == 0 ? Good_Client_Read() : Good_Client_Write();
    case Kind::SDO_Server:
      break;
  }
  return Good_Server();
}

// Puts c.row - 1 good rows before the row under check, so that a failure in row 3 also proves that
// rows 1 and 2 were accepted. For the SDO server c.row can be at most 2: two identical good rows
// would already be refused as a repeated object in row 2. PDO rows may repeat, as the case in row
// 3 shows.
TEST_P(CANopenChecks, FirstFailureGivesItsText) {
  const Check_Case& c = GetParam();
  std::vector<CANopen_Row> rows;
  for (int r = 1; r < c.row; ++r) rows.push_back(Make_Row(c.kind, c.grid, Good_Row(c.kind, c.grid)));
  rows.push_back(Make_Row(c.kind, c.grid, c.cells));
  // The area size of 6000 is what makes 5999 the highest address in the expected texts.
  const std::optional<CANopen_Check_Failure> failure = Check_CANopen_Grid(c.kind, c.grid, rows, 6000);
  // A pass is turned into an empty string, so passing and failing cases go through the same
  // comparison.
  EXPECT_EQ(failure ? failure->text.toStdString() : std::string(), c.expected);
  if (failure) {
    EXPECT_EQ(failure->row, c.row);
  }
}

// Stands between "Error row N" and the message. The tag has to match the grid: grid 1 is the
// transmit page, grid 0 the receive page.
const std::string kTx = "!! [Transmit PDO] ";
const std::string kRx = "!! [Receive PDO] ";

// Dimension n makes the n address columns from column 3 on count. With 3, columns 3 to 5 are
// checked, so the "x" in columns 6 and 10 passes, but an empty column 5 is refused as Byte3. With
// 8 the check reaches column 10, where "-1" fails. Hexadecimal needs the prefix $ or 0x, so "7FF"
// fails while "$7FF" passes. A blank is accepted before a number but not after or inside it. An
// empty cell adds a second line to the range text.
INSTANTIATE_TEST_SUITE_P(
    Pdo, CANopenChecks,
    testing::Values(Check_Case{"transmit_good", Kind::PDO, 1, 1, Good_Transmit(), ""},
                    Check_Case{"transmit_row3_address2", Kind::PDO, 1, 3, With(Good_Transmit(), {{4, "6000"}}),
                               "Error row 3" + kTx + "Address Byte2 must be between 0 and 5999"},
                    Check_Case{"transmit_only_cob_id",
                               Kind::PDO,
                               1,
                               1,
                               {{1, "0x181"}},
                               "Error row 1" + kTx + "Dimension must be between 1 and 8\nThe cell is empty."},
                    Check_Case{"cob_id_without_prefix", Kind::PDO, 1, 1, With(Good_Transmit(), {{1, "7FF"}}),
                               "Error row 1" + kTx + "COB-ID must be between 0x000 and 0x7FF"},
                    Check_Case{"cob_id_dollar", Kind::PDO, 1, 1, With(Good_Transmit(), {{1, "$7FF"}}), ""},
                    Check_Case{"cob_id_0x", Kind::PDO, 1, 1, With(Good_Transmit(), {{1, "0x7FF"}}), ""},
                    Check_Case{"cob_id_0x800", Kind::PDO, 1, 1, With(Good_Transmit(), {{1, "0x800"}}),
                               "Error row 1" + kTx + "COB-ID must be between 0x000 and 0x7FF"},
                    Check_Case{"leading_blank", Kind::PDO, 1, 1, With(Good_Transmit(), {{1, " 5"}}), ""},
                    // A cell holding a blank after its number (as a file may give it) fails.
                    Check_Case{"trailing_blank", Kind::PDO, 1, 1, With(Good_Transmit(), {{1, "5 "}}),
                               "Error row 1" + kTx + "COB-ID must be between 0x000 and 0x7FF"},
                    Check_Case{"blank_between_digits", Kind::PDO, 1, 1, With(Good_Transmit(), {{1, "1 5"}}),
                               "Error row 1" + kTx + "COB-ID must be between 0x000 and 0x7FF"},
                    Check_Case{"dimension_3_checks_three", Kind::PDO, 1, 1,
                               With(Good_Transmit(), {{2, "3"}, {5, "2"}, {6, "x"}, {10, "x"}}), ""},
                    Check_Case{"dimension_3_third_missing", Kind::PDO, 1, 1, With(Good_Transmit(), {{2, "3"}}),
                               "Error row 1" + kTx + "Address Byte3 must be between 0 and 5999\nThe cell is empty."},
                    Check_Case{
                        "dimension_8_eighth", Kind::PDO, 1, 1,
                        With(Good_Transmit(), {{2, "8"}, {5, "2"}, {6, "3"}, {7, "4"}, {8, "5"}, {9, "6"}, {10, "-1"}}),
                        "Error row 1" + kTx + "Address Byte8 must be between 0 and 5999"},
                    Check_Case{"dimension_9", Kind::PDO, 1, 1, With(Good_Transmit(), {{2, "9"}}),
                               "Error row 1" + kTx + "Dimension must be between 1 and 8"},
                    Check_Case{"send_time_above", Kind::PDO, 1, 1, With(Good_Transmit(), {{11, "100000001"}}),
                               "Error row 1" + kTx + "Send Time must be between 0 and 100000000"},
                    Check_Case{"on_change_unchecked", Kind::PDO, 1, 1, With(Good_Transmit(), {{12, "whatever"}}), ""},
                    Check_Case{"receive_cob_id",
                               Kind::PDO,
                               0,
                               1,
                               {{1, "x"}},
                               "Error row 1" + kRx + "COB-ID must be between 0x000 and 0x7FF"},
                    Check_Case{"receive_address1",
                               Kind::PDO,
                               0,
                               2,
                               {{1, "0x201"}, {2, "1"}, {3, "6000"}, {11, "0"}},
                               "Error row 2" + kRx + "Address Byte1 must be between 0 and 5999"},
                    Check_Case{"receive_timeout",
                               Kind::PDO,
                               0,
                               1,
                               {{1, "0x201"}, {2, "1"}, {3, "0"}, {11, ""}},
                               "Error row 1" + kRx + "TimeOut must be between 0 and 100000000\nThe cell is empty."}),
    Case_Name);

const std::string kWr = "!! [SDO Write] ";
const std::string kRd = "!! [SDO Read] ";
const std::string kIn = "!! [SDO in Read] ";
const std::string kInW = "!! [SDO in Write] ";
// Both ends of each range are excluded. The cases try 0x7000, 0x705A and 0x706D as refused, and
// the neighbours 0x701E and 0x704F, which lie in the gap between the ranges, as accepted.
const std::string kExcluded = "Index must be different from 0x7000 to 0x701D and from 0x7050 to 0x706D";

// N Byte sets how many addresses count. In the client write table 1 checks column 7, 2 checks
// columns 7 and 8, and 4 checks columns 7 to 10, so an "x" in column 8 passes with 1 and fails
// with 2. A server object is repeated when index and sub-index are equal as numbers: "$2000" with
// "0x1" matches "0x2000" with "1", and a different N Byte does not make it another object.
// Changing either the index or the sub-index does.
INSTANTIATE_TEST_SUITE_P(
    Sdo, CANopenChecks,
    testing::Values(
        Check_Case{"client_write_good", Kind::SDO_Client, 1, 1, Good_Client_Write(), ""},
        Check_Case{"client_write_nbyte_3", Kind::SDO_Client, 1, 1, With(Good_Client_Write(), {{4, "3"}}),
                   "Error row 1" + kWr + "N Byte must be 1 or 2 or 4"},
        Check_Case{"client_write_nbyte_1_only_byte1", Kind::SDO_Client, 1, 1, With(Good_Client_Write(), {{8, "x"}}),
                   ""},
        Check_Case{"client_write_nbyte_2_byte2", Kind::SDO_Client, 1, 1,
                   With(Good_Client_Write(), {{4, "2"}, {8, "x"}}),
                   "Error row 1" + kWr + "Address Byte2 must be between 0 and 5999"},
        Check_Case{"client_write_nbyte_2_not_byte3", Kind::SDO_Client, 1, 1,
                   With(Good_Client_Write(), {{4, "2"}, {8, "21"}, {9, "x"}}), ""},
        Check_Case{"client_write_nbyte_4_byte4", Kind::SDO_Client, 1, 1,
                   With(Good_Client_Write(), {{4, "4"}, {8, "21"}, {9, "22"}, {10, "6000"}}),
                   "Error row 1" + kWr + "Address Byte4 must be between 0 and 5999"},
        Check_Case{"client_write_device_0", Kind::SDO_Client, 1, 1, With(Good_Client_Write(), {{1, "0"}}),
                   "Error row 1" + kWr + "Device ID must be between 1 and 127"},
        Check_Case{"client_write_device_128", Kind::SDO_Client, 1, 1, With(Good_Client_Write(), {{1, "128"}}),
                   "Error row 1" + kWr + "Device ID must be between 1 and 127"},
        Check_Case{"client_write_index_low", Kind::SDO_Client, 1, 1, With(Good_Client_Write(), {{2, "0xFFF"}}),
                   "Error row 1" + kWr + "Index must be between 0x1000 and 0xFFFF"},
        Check_Case{"client_write_subindex", Kind::SDO_Client, 1, 1, With(Good_Client_Write(), {{3, "256"}}),
                   "Error row 1" + kWr + "SubIndex must be between 0x00 and 0xFF"},
        Check_Case{"client_write_on_change_unchecked", Kind::SDO_Client, 1, 1, With(Good_Client_Write(), {{6, "?"}}),
                   ""},
        Check_Case{"client_read_poll_0", Kind::SDO_Client, 0, 1, With(Good_Client_Read(), {{5, "0"}}),
                   "Error row 1" + kRd + "Poll Time must be between 1 and 100000000"},
        Check_Case{"client_read_good", Kind::SDO_Client, 0, 1, Good_Client_Read(), ""},
        Check_Case{"client_read_byte1", Kind::SDO_Client, 0, 2, With(Good_Client_Read(), {{6, "6000"}}),
                   "Error row 2" + kRd + "Address Byte1 must be between 0 and 5999"},
        Check_Case{"server_good", Kind::SDO_Server, 0, 1, Good_Server(), ""},
        Check_Case{"server_7000", Kind::SDO_Server, 0, 1, With(Good_Server(), {{1, "0x7000"}}),
                   "Error row 1" + kIn + kExcluded},
        Check_Case{"server_706D", Kind::SDO_Server, 0, 1, With(Good_Server(), {{1, "0x706D"}}),
                   "Error row 1" + kIn + kExcluded},
        Check_Case{"server_701E", Kind::SDO_Server, 0, 1, With(Good_Server(), {{1, "0x701E"}}), ""},
        Check_Case{"server_index_trailing_blank", Kind::SDO_Server, 0, 1, With(Good_Server(), {{1, "0x2005 "}}),
                   "Error row 1" + kIn + "Index must be between 0x2000 and 0x7FFF"},
        Check_Case{"server_leading_blanks", Kind::SDO_Server, 0, 1, With(Good_Server(), {{1, " 0x2005"}, {3, "\t2"}}),
                   ""},
        Check_Case{"server_704F", Kind::SDO_Server, 0, 1, With(Good_Server(), {{1, "0x704F"}}), ""},
        Check_Case{"server_1FFF", Kind::SDO_Server, 0, 1, With(Good_Server(), {{1, "0x1FFF"}}),
                   "Error row 1" + kIn + "Index must be between 0x2000 and 0x7FFF"},
        Check_Case{"server_8000", Kind::SDO_Server, 0, 1, With(Good_Server(), {{1, "0x8000"}}),
                   "Error row 1" + kIn + "Index must be between 0x2000 and 0x7FFF"},
        Check_Case{"server_nbyte_2_byte2", Kind::SDO_Server, 0, 1, With(Good_Server(), {{5, "6000"}}),
                   "Error row 1" + kIn + "Address Byte2 must be between 0 and 5999"},
        Check_Case{"server_write_705A", Kind::SDO_Server, 1, 2, With(Good_Server(), {{1, "$705A"}}),
                   "Error row 2" + kInW + kExcluded},
        Check_Case{"server_write_subindex", Kind::SDO_Server, 1, 1, With(Good_Server(), {{2, "-1"}}),
                   "Error row 1" + kInW + "SubIndex must be between 0x00 and 0xFF"},
        // The master knows an object by index and sub-index, however they are written.
        Check_Case{"server_repeated_object", Kind::SDO_Server, 0, 2, With(Good_Server(), {{3, "1"}}),
                   "Error row 2" + kIn + "Index 0x2000 SubIndex 0x01 is already in row 1"},
        Check_Case{"server_repeated_object_other_notation", Kind::SDO_Server, 0, 2,
                   With(Good_Server(), {{1, "$2000"}, {2, "0x1"}}),
                   "Error row 2" + kIn + "Index 0x2000 SubIndex 0x01 is already in row 1"},
        Check_Case{"server_write_repeated_object", Kind::SDO_Server, 1, 2, Good_Server(),
                   "Error row 2" + kInW + "Index 0x2000 SubIndex 0x01 is already in row 1"},
        Check_Case{"server_same_index_other_subindex", Kind::SDO_Server, 0, 2, With(Good_Server(), {{2, "2"}}), ""},
        Check_Case{"server_same_subindex_other_index", Kind::SDO_Server, 0, 2, With(Good_Server(), {{1, "0x2001"}}),
                   ""}),
    Case_Name);

TEST(CANopenChecksRows, CheckingEndsAtTheFirstBlankFirstCell) {
  Load_Default_Texts();
  const std::vector<CANopen_Row> rows = {Make_Row(Kind::PDO, 1, Good_Transmit()), Make_Row(Kind::PDO, 1, {{1, " "}}),
                                         Make_Row(Kind::PDO, 1, {{1, "bad"}})};
  // Row 2 holds only a blank in its first cell and ends the check, so the "bad" COB-ID in row 3 is
  // not reported.
  EXPECT_FALSE(Check_CANopen_Grid(Kind::PDO, 1, rows, 6000));
  // The area sizes are the window's: a smaller one moves the limit.
  const std::optional<CANopen_Check_Failure> small =
      Check_CANopen_Grid(Kind::PDO, 1, {Make_Row(Kind::PDO, 1, With(Good_Transmit(), {{4, "100"}}))}, 100);
  // Stops the test if there is no failure, since the next line reads through the optional.
  ASSERT_TRUE(small);
  EXPECT_EQ(small->text, "Error row 1" + QString::fromStdString(kTx) + "Address Byte2 must be between 0 and 99");
}

TEST(CANopenChecksRows, RowsAfterABlankFirstCellAreFound) {
  struct Case {
    const char* name;
    std::vector<Cells> rows;
    // The 1-based number of the row whose blank first cell ends the list while content would still
    // be lost, or nothing if no content is. That row's own cells count too: in the mnemonic case
    // row 2 is both the end and the loss.
    std::optional<int> dropped;
  };
  const Case cases[] = {
      {"all filled", {Good_Transmit(), Good_Transmit()}, std::nullopt},
      {"empty after", {Good_Transmit(), {}, {}}, std::nullopt},
      {"row 2 after an empty row 1", {{}, Good_Transmit()}, 1},
      {"blank first cell with a mnemonic", {Good_Transmit(), {{1, " "}, {13, "m"}}}, 2},
      {"only the check box after", {Good_Transmit(), {}, {{12, "N"}}}, std::nullopt},
      {"only blanks after", {{}, {{3, "  "}}}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<CANopen_Row> rows;
    for (const Cells& cells : c.rows) rows.push_back(Make_Row(Kind::PDO, 1, cells));
    // 12 is the grid column of the check box, whose text does not count as content. A row with
    // nothing but "N" there is therefore treated as empty, as is one that holds only blanks.
    EXPECT_EQ(CANopen_Dropped_Rows(rows, 12), c.dropped) << c.name;
  }
}

// Only a text that reads wholly as a non-negative decimal number is rewritten: 183 is 11 * 16 + 7,
// so it becomes 0xB7. Leading blanks are dropped in doing so, but a trailing blank leaves the text
// untouched. Anything with a prefix, a sign or hexadecimal letters comes back as typed, as does a
// number too large for 32 signed bits. The COB-ID limit of 0x7FF plays no part here: 2147483647 is
// still converted, and refusing it is left to the grid check.
TEST(CANopenCobIds, DecimalDigitsAreShownBackInHexadecimal) {
  const struct {
    const char* typed;
    const char* shown;
  } rows[] = {
      {"183", "0xB7"},
      {"0", "0x0"},
      {"2047", "0x7FF"},
      {"  384", "0x180"},
      {"0x181", "0x181"},
      {"$1a2", "$1a2"},
      {"7FF", "7FF"},
      {"183 ", "183 "},
      {"", ""},
      {"  ", "  "},
      {"-5", "-5"},
      {"99999999999", "99999999999"},
      {"2147483647", "0x7FFFFFFF"},
  };
  for (const auto& row : rows) EXPECT_EQ(COB_ID_Shown(row.typed).toStdString(), row.shown) << row.typed;
}

// The values sit on both sides of the range edges, such as 0x07F and 0x080, 0x580 and 0x581, 0x67F
// and 0x680, or 0x77F and 0x780. An empty use means that the identifier is free for a PDO, and -1
// shows that a negative number is accepted and has no use.
TEST(CANopenCobIds, IdentifiersOfOtherServicesAreNamed) {
  const struct {
    int32_t cob_id;
    const char* use;
  } rows[] = {
      {0x000, "NMT"},       {0x001, ""},    {0x07F, ""}, {0x080, "SYNC"}, {0x081, "EMCY"},
      {0x0FF, "EMCY"},      {0x100, ""},    {0x181, ""}, {0x580, ""},     {0x581, "SDO"},
      {0x600, "SDO"},       {0x67F, "SDO"}, {0x680, ""}, {0x700, ""},     {0x701, "heartbeat"},
      {0x77F, "heartbeat"}, {0x780, ""},    {0x7FF, ""}, {-1, ""},
  };
  for (const auto& row : rows) EXPECT_EQ(Reserved_COB_ID_Use(row.cob_id).toStdString(), row.use) << row.cob_id;

  // Only the filled rows before the first blank COB-ID count.
  const std::vector<CANopen_Row> grid = {
      Make_Row(Kind::PDO, 1, With(Good_Transmit(), {{1, "$80"}})), Make_Row(Kind::PDO, 1, Good_Transmit()),
      Make_Row(Kind::PDO, 1, With(Good_Transmit(), {{1, "1793"}})), Make_Row(Kind::PDO, 1, {}),
      Make_Row(Kind::PDO, 1, With(Good_Transmit(), {{1, "0"}}))};
  // Row 1 is "$80", shown with three digits as 0x080. Row 3 is decimal 1793 = 7 * 256 + 1, that is
  // 0x701. Row 2 with 0x181 is not reserved and is left out, yet it still counts in the numbering.
  // The "0" in row 5 would be NMT but lies behind the empty row 4, so it is not reported.
  EXPECT_EQ(
      Reserved_COB_ID_Rows(grid, "[Transmit PDO]"),
      (QStringList{"[Transmit PDO] row 1: COB-ID 0x080 (SYNC)", "[Transmit PDO] row 3: COB-ID 0x701 (heartbeat)"}));
}

// The window layouts and the file layouts are separate tables that are joined only by position. A
// column added to one and not the other would shift each later cell, and this test is meant to
// catch that.
TEST(CANopenWindowLayout, GridsMatchTheirFilesAndTexts) {
  for (Kind kind : {Kind::PDO, Kind::SDO_Client, Kind::SDO_Server}) {
    const CANopen_Window_Layout& window = CANopen_Window(kind);
    const CANopen_File_Layout& file = CANopen_Layout(kind);
    for (int g = 0; g < 2; ++g) {
      const CANopen_Grid_Layout& grid = window.grids[g];
      // The grid has one column more than the file, its column 0, which is why grid column n
      // belongs to file column n - 1.
      EXPECT_EQ(grid.Columns(), file.lists[g].columns.size() + 1) << file.file_name.toStdString() << g;
      // Groups and widths are parallel lists with one entry for each grid column.
      EXPECT_EQ(grid.groups.size(), grid.widths.size());
      // The extra row is the header, row 0, so the grid can show as many data rows as the file may
      // hold.
      EXPECT_EQ(grid.rows, file.max_rows + 1);
      // 0 means that the grid has no check box. Otherwise the number is a grid column and has to
      // point at the file's On_Change column, hence the minus one.
      if (grid.check_column != 0) {
        EXPECT_EQ(file.lists[g].columns[grid.check_column - 1], "On_Change");
      }
    }
  }
  EXPECT_EQ(CANopen_Group_Color(CANopen_Column_Group::Identity), TColor(0xFEFAE0));
  EXPECT_EQ(CANopen_Group_Color(CANopen_Column_Group::Address), TColor(0xF4D6FC));
  EXPECT_EQ(CANopen_Group_Color(CANopen_Column_Group::Time), TColor(0xA8FFA8));
}

}  // namespace

namespace {

// A character the file cannot keep is refused on either page of each window
// with the table's tag, as the range refusals name their table: the page
// that holds it may be the hidden one. A lone surrogate half is refused as a
// control character is; a whole pair is a character like any other.
TEST(CANopenChecksTexts, RefusalNamesTheTableAndTheCharacter) {
  Load_Default_Texts();
  // The halves are added as single QChar values so that one can stand alone. D800 has no low half
  // after it, whereas D83D followed by DE00 on the next line forms one valid character.
  const QString lone_high = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
  const QString pair = QStringLiteral("a") + QChar(0xD83D) + QChar(0xDE00);
  // The text with U+0001 is written as two literals because a hexadecimal escape takes in every
  // hex digit that follows, and the "b" would become part of it. Number columns are tried as well
  // as mnemonics: the tab after "1" is refused as a control character, while the pair in an
  // address column passes, because this check looks at characters and not at ranges.
  const struct {
    Kind kind;
    int grid;
    Cells good;
    int text_column;
    QString text;
    const char* message;  // empty: passes
  } rows[] = {
      {Kind::PDO, 0, Good_Receive(), 12,
       "a\x01"
       "b",
       "Error row 1!! [Receive PDO] Mnemonic holds the control character U+0001"},
      {Kind::PDO, 1, Good_Transmit(), 13, lone_high,
       "Error row 1!! [Transmit PDO] Mnemonic holds the unpaired surrogate U+D800"},
      {Kind::SDO_Client, 1, Good_Client_Write(), 1, QString(QChar(0xDC00)),
       "[SDO Write] ID Device holds the unpaired surrogate U+DC00"},
      {Kind::SDO_Server, 0, Good_Server(), 2, QStringLiteral("1\t"), "[SDO in Read] SubIndex holds the control"},
      {Kind::SDO_Server, 1, Good_Server(), 5, pair, ""},
  };
  for (const auto& row : rows) {
    // Names the table row by its message in failure reports, as the loop runs all rows inside one
    // test.
    SCOPED_TRACE(row.message);
    const std::vector<CANopen_Row> rows_of_grid = {
        Make_Row(row.kind, row.grid, With(row.good, {{row.text_column, row.text}}))};
    const std::optional<CANopen_Check_Failure> failure = Check_CANopen_Texts(row.kind, row.grid, rows_of_grid);
    if (QByteArray(row.message).isEmpty()) {
      // The text is read only when the expectation fails, which is just when the optional holds a
      // value.
      EXPECT_FALSE(failure.has_value()) << failure->text.toStdString();
      continue;
    }
    ASSERT_TRUE(failure.has_value());
    // Looks for a part of the text, so a row may leave out the "Error row 1" prefix or the end of
    // the message.
    EXPECT_TRUE(failure->text.contains(QString::fromUtf8(row.message))) << failure->text.toStdString();
  }
}

}  // namespace
