// access_table_reader <ODBC driver library> <Access file> <table> [<parent process>]:
// writes the table on standard output for the database import (Access_Table_Reader),
// and ends when the parent process does. The import gives the file as
// /proc/self/fd/3, the file it opened and checked.
#include "grid/workbook/access_table_child.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVRA_READER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KELVRA_READER_ASAN 1
#endif

#ifdef KELVRA_READER_ASAN
// In the checking build the driver's faults still end the reader by their
// signal, as they do in the program: the caller tells a damaged file by it.
extern "C" const char* __asan_default_options() {
  return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
}
#endif

int main(int argc, char** argv) { return grid_database::Send_Access_Table(argc, argv); }
