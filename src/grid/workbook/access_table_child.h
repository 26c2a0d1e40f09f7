#pragma once
// The table reader program's side of the stream Access_Table_Reader reads
// (its format is described in access_table_reader.cpp).
// The program links no Qt: starting it costs little more than starting
// the driver.
#include <cstddef>
#include <cstdint>

namespace grid_database {

// Longest value a cell takes from a database; a driver that kept on
// announcing more would otherwise be read from without end. Binary values
// travel as twice as many hexadecimal digits.
constexpr size_t Max_Value_Bytes = size_t(16) << 20;
// The length that stands for a null value.
constexpr std::uint32_t Null_Length = 0xFFFFFFFF;
// The length that stands for a whole number, in the 8 bytes that follow.
constexpr std::uint32_t Whole_Length = 0xFFFFFFFE;

// A field's values as they are read: how they compare and show.
enum class Field_Kind : unsigned char { Text, Number, Date, Binary };

// The reader program: arguments the ODBC driver's library, the Access file
// and the table's name; writes the stream on its standard output and what
// the driver says on its standard error. Returns the exit code.
int Send_Access_Table(int argc, char** argv);

}  // namespace grid_database
