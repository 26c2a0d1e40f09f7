#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "editors/files/canopen_table_file.h"
#include "shell/rules/canopen_rules.h"

// The checks of the CANopen tables before their file is written. A grid's
// rows are checked from row 1 up to the first whose column-1 cell is blank
// after trimming; each row's cells in a fixed order, each number read by the
// number entry without trimming (so "5 " is no number), and the first
// failure ends the check with its language text. In the SDO server tables a
// row that names the index and sub-index of an earlier row fails too.

struct CANopen_Check_Failure {
  int row;       // 1-based grid row
  QString text;  // "Error row " + row + the check's text (+ the area limit)
  int column;    // the grid column (from 1) of the refused cell
};

// The list of the shared rules that grid 0 or 1 of the table kind holds.
canopen_rules::List CANopen_Rules_List(CANopen_Table_Kind kind, int grid);

// rows: cells of grid columns 1 .. of the data rows 1 .., grid 0 or 1 of the
// table kind; area_size: the process-data area the addresses point into
// (NByte_IN for the first grid, NByte_OUT for the second).
std::optional<CANopen_Check_Failure> Check_CANopen_Grid(CANopen_Table_Kind kind, int grid,
                                                        const std::vector<CANopen_Row>& rows, int area_size);

// The first cell of a row the file will hold (up to the first blank
// column-1 cell) with a character the file cannot keep (a control character
// pasted into a Mnemonic): "Error row 2!! [Receive PDO] Mnemonic holds the
// control character U+0001, ...". The file would be XML that no other reader takes; it is
// refused on either page, since the writer would carry it on.
std::optional<CANopen_Check_Failure> Check_CANopen_Texts(CANopen_Table_Kind kind, int grid,
                                                         const std::vector<CANopen_Row>& rows);

// The first row whose column-1 cell is blank, when a later row, or that row
// itself, still holds text outside the check-box column: the file would end
// there and lose them. check_column is the grid column of the check box (0
// for none).
std::optional<int> CANopen_Dropped_Rows(const std::vector<CANopen_Row>& rows, int check_column);

// A COB-ID cell as it is shown once the user leaves it: digits without a
// prefix are a decimal number and come back in hexadecimal ("183" gives
// "0xB7"), since COB-IDs are written in hexadecimal; any other text stays.
QString COB_ID_Shown(const QString& typed);

// The service the CANopen profile gives a COB-ID to (NMT, SYNC, EMCY, SDO,
// heartbeat), empty when the identifier is free for a PDO.
QString Reserved_COB_ID_Use(int32_t cob_id);
// One line per filled row of a PDO grid whose COB-ID is reserved: "[Transmit
// PDO] row 2: COB-ID 0x080 (SYNC)". tag is the grid's "[...]" name.
QStringList Reserved_COB_ID_Rows(const std::vector<CANopen_Row>& rows, const QString& tag);
// The first of those rows (from 1), nullopt when none.
std::optional<int> First_Reserved_COB_ID_Row(const std::vector<CANopen_Row>& rows);
