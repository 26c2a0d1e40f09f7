// access_table_reader <ODBC driver library> <Access file> <table> [<parent process>]:
// writes the table on standard output for the database import (Access_Table_Reader),
// and ends when the parent process does.
#include "grid/workbook/access_table_child.h"

int main(int argc, char** argv) { return grid_database::Send_Access_Table(argc, argv); }
