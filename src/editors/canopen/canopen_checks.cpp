/*
 * Validates the rows of the two grids of a CANopen table window before they are written, and finds
 * reserved COB-IDs. A grid ends at its first row with a blank first cell, and the loops here share
 * that test, so checks, warnings and the dropped-rows question agree on which rows count. Range
 * limits come from the shared rules in canopen_rules. No state is kept between calls; row and
 * column results count from 1, while the vectors count from 0.
 */
#include "editors/canopen/canopen_checks.h"

#include "editors/canopen/canopen_window_layout.h"
#include "platform/number_entry.h"
#include "shell/core/globals.h"
#include "shell/logic/text_trim.h"
#include "shell/rules/text_rules.h"

namespace {

// The emptiness test must come first: it keeps cells[0] from being read in a row without cells.
bool Blank_First_Cell(const CANopen_Row& cells) { return cells.isEmpty() || Trim_Blanks(cells[0]).isEmpty(); }

}  // namespace

canopen_rules::List CANopen_Rules_List(CANopen_Table_Kind kind, int grid) {
  using canopen_rules::List;
  // No default here: the server kind leaves the switch and takes the final return. Any grid other
  // than 0 counts as the second one.
  switch (kind) {
    case CANopen_Table_Kind::PDO:
      return grid == 0 ? List::Receive_PDO : List::Transmit_PDO;
    case CANopen_Table_Kind::SDO_Client:
      return grid == 0 ? List::Client_Read : List::Client_Write;
    case CANopen_Table_Kind::SDO_Server:
      break;
  }
  return grid == 0 ? List::Server_Read : List::Server_Write;
}

std::optional<CANopen_Check_Failure> Check_CANopen_Grid(CANopen_Table_Kind kind, int grid,
                                                        const std::vector<CANopen_Row>& rows, int area_size) {
  const int prefix = CANopen_Window(kind).error_prefix;
  const canopen_rules::List list = CANopen_Rules_List(kind, grid);
  // Declared outside the loop because it has to remember the objects of all earlier rows; it is
  // filled for the server tables alone.
  canopen_rules::Server_Objects server_objects;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (Blank_First_Cell(rows[r])) break;
    const CANopen_Row& cells = rows[r];
    const int row = static_cast<int>(r) + 1;
    // Takes a column counted from 1. A row shorter than the table reads as empty cells there
    // instead of past its end.
    const auto cell = [&cells](int col) { return col - 1 < cells.size() ? cells[col - 1] : QString(); };
    const auto fail = [&](const QString& text, int column) {
      return CANopen_Check_Failure{row, Lang(prefix) + QString::number(row) + text, column};
    };
    if (const auto refused = canopen_rules::First_Refused_Cell(list, cell, area_size)) {
      // An empty cell is said to be empty, which its range alone does not tell.
      const bool empty = Trim_Blanks(cell(refused->column)).isEmpty();
      return fail(Lang(refused->text) + refused->limit + (empty ? QStringLiteral("\nThe cell is empty.") : QString()),
                  refused->column);
    }
    if (kind != CANopen_Table_Kind::SDO_Server) continue;
    // Reached only when the range rules accepted the whole row, so a row with a refused cell is
    // never compared for repetition.
    const int32_t index = Read_Number(cell(1)), sub_index = Read_Number(cell(2));
    // The sub-index is named: rows of one object share their index.
    if (const auto earlier = server_objects.Add(index, sub_index, row))
      return fail(canopen_rules::Repeated_Object_Text(list, index, sub_index, *earlier), 2);
  }
  return std::nullopt;
}

std::optional<CANopen_Check_Failure> Check_CANopen_Texts(CANopen_Table_Kind kind, int grid,
                                                         const std::vector<CANopen_Row>& rows) {
  const CANopen_Window_Layout& layout = CANopen_Window(kind);
  for (size_t r = 0; r < rows.size() && !Blank_First_Cell(rows[r]); ++r)
    for (int c = 0; c < rows[r].size(); ++c)
      if (const std::optional<QChar> bad = text_rules::First_Unwritable_Character(rows[r][c])) {
        const int row = static_cast<int>(r) + 1;
        // The table is named as the range refusals name it: the page may be hidden.
        const QString tag = canopen_rules::List_Tag(CANopen_Rules_List(kind, grid));
        // first_header is the text of column 0, the row number, so the cell at c = 0 needs
        // first_header + 1.
        const QString column = Lang(layout.grids[size_t(grid)].first_header + c + 1);
        return CANopen_Check_Failure{row,
                                     Lang(layout.error_prefix) + QString::number(row) + QStringLiteral("!! ") +
                                         (tag.isEmpty() ? QString() : tag + QLatin1Char(' ')) +
                                         text_rules::Refusal_Text(column, *bad),
                                     c + 1};
      }
  return std::nullopt;
}

std::optional<int> CANopen_Dropped_Rows(const std::vector<CANopen_Row>& rows, int check_column) {
  // Ends as the number of rows that would be saved; without a blank row it equals rows.size() and
  // the search below does not run.
  size_t first_blank = 0;
  while (first_blank < rows.size() && !Blank_First_Cell(rows[first_blank])) ++first_blank;
  // With rows 1 and 2 filled, row 3 blank in its first cell and text in row 5, the result is 3,
  // not 5. The check-box column is skipped, as its value alone is no text worth keeping.
  for (size_t r = first_blank; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c)
      if (c + 1 != check_column && !Trim_Blanks(rows[r][c]).isEmpty()) return static_cast<int>(first_blank) + 1;
  return std::nullopt;
}

QString COB_ID_Shown(const QString& typed) {
  // Leading blanks are no part of a number; a trailing one makes it none.
  qsizetype start = 0;
  while (start < typed.size() && typed[start] == QLatin1Char(' ')) ++start;
  const QString digits = typed.mid(start);
  if (digits.isEmpty()) return typed;
  // The x of a prefix stops the conversion, so "0xB7" comes back unchanged and a second pass over
  // a cell does no harm. A sign stops it too.
  for (const QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return typed;
  const int32_t value = Read_Number(digits);
  if (value < 0) return typed;
  return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

// Bounds are inclusive: 183 is 0xB7 and gives EMCY, while 0x100, 0x580 and 0x700 give an empty
// text. So does a negative number.
QString Reserved_COB_ID_Use(int32_t cob_id) {
  if (cob_id == 0) return QStringLiteral("NMT");
  if (cob_id == 0x80) return QStringLiteral("SYNC");
  if (cob_id >= 0x81 && cob_id <= 0xFF) return QStringLiteral("EMCY");
  if (cob_id >= 0x581 && cob_id <= 0x67F) return QStringLiteral("SDO");
  if (cob_id >= 0x701 && cob_id <= 0x77F) return QStringLiteral("heartbeat");
  return {};
}

QStringList Reserved_COB_ID_Rows(const std::vector<CANopen_Row>& rows, const QString& tag) {
  QStringList lines;
  for (size_t r = 0; r < rows.size() && !Blank_First_Cell(rows[r]); ++r) {
    const int32_t cob_id = Read_Number(rows[r][0]);
    const QString use = Reserved_COB_ID_Use(cob_id);
    if (use.isEmpty()) continue;
    // Padding to three digits turns 0x80 into 080; the reserved identifiers reach 0x77F at most,
    // so three are enough.
    lines << QStringLiteral("%1 row %2: COB-ID 0x%3 (%4)")
                 .arg(tag)
                 .arg(r + 1)
                 .arg(QString::number(cob_id, 16).toUpper().rightJustified(3, QLatin1Char('0')), use);
  }
  return lines;
}

// Stops at the same blank row as Reserved_COB_ID_Rows, so it finds the row of that list's first
// line.
std::optional<int> First_Reserved_COB_ID_Row(const std::vector<CANopen_Row>& rows) {
  for (size_t r = 0; r < rows.size() && !Blank_First_Cell(rows[r]); ++r)
    if (!Reserved_COB_ID_Use(Read_Number(rows[r][0])).isEmpty()) return static_cast<int>(r) + 1;
  return std::nullopt;
}
