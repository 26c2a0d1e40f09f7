#pragma once
// The table reader program's side of the stream Access_Table_Reader reads
// (its format is described in access_table_reader.cpp).
// The program links no Qt: starting it costs little more than starting
// the driver.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

namespace grid_database {

// Longest value a cell takes from a database; a driver that kept on
// announcing more would otherwise be read from without end. Binary values
// travel as twice as many hexadecimal digits.
constexpr size_t Max_Value_Bytes = size_t(16) << 20;
// The length that stands for a null value.
constexpr std::uint32_t Null_Length = 0xFFFFFFFF;
// The length that stands for a whole number, in the 8 bytes that follow.
constexpr std::uint32_t Whole_Length = 0xFFFFFFFE;

// A field's values as they are read: how they compare and show. Real: a
// Single or Double, kept a real number even where its value is whole.
enum class Field_Kind : unsigned char { Text, Number, Date, Binary, Real };

// Writes `bytes` whole to the stream `fd` of a helper process (the reader
// program, a query's copy); a reader that went away ends the process, which
// has nobody left to send to.
inline void Write_All_Or_Exit(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) _exit(0);
    done += size_t(wrote);
  }
}

// The reader program: arguments the ODBC driver's library, the Access file
// and the table's name; writes the stream on its standard output and what
// the driver says on its standard error. Returns the exit code.
int Send_Access_Table(int argc, char** argv);

}  // namespace grid_database
