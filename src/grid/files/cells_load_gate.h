#pragma once
// The one gate every load and clear of the grid's cells passes. Before the
// cells change: the open editor ends as when the user leaves the cell (its
// typed text goes into the cell it was opened on, not into what is loaded),
// and every row a filter or a narrowing hid comes back, the filter off (the
// rows it hid would otherwise stand between the loaded ones when shown).
// After: an undo list that could write old texts into the new cells is
// emptied (an insert, which writes only new rows, keeps it), the cell the
// next edit starts from is remembered anew, and the cells-changed hook fires,
// which recalculates the footer.
//
// The footer rows are no target of any load: the loads fill the rows up to
// Data_Row_End and move the end with Set_Data_Row_End, which keeps the
// footer rows last with their texts and column calculations.
#include <array>

class TZadIrururOziz;

// Every road that loads cells into the grid or clears them.
enum class Cells_Load {
  CSV_Replace,   // LoadFromCSV (and a dropped .csv file)
  CSV_Insert,    // InsertFromCSV
  CSV_Stream,    // LoadFromCSVStream
  Text_File,     // LoadFromFile
  Text_Stream,   // LoadFromStream
  XML,           // LoadFromXML
  Fixed_Text,    // LoadFromFixed
  Bin_File,      // LoadFromBinFile
  Bin_Stream,    // LoadFromBinStream
  Workbook,      // LoadFromXLS, LoadFromXLSSheet (and a dropped workbook)
  Database,      // LoadFromMDBTable, LoadFromMDBSQL
  Clear,         // Clear
  Clear_Normal,  // ClearNormalCells
};

inline constexpr std::array All_Cells_Loads{Cells_Load::CSV_Replace, Cells_Load::CSV_Insert,  Cells_Load::CSV_Stream,
                                            Cells_Load::Text_File,   Cells_Load::Text_Stream, Cells_Load::XML,
                                            Cells_Load::Fixed_Text,  Cells_Load::Bin_File,    Cells_Load::Bin_Stream,
                                            Cells_Load::Workbook,    Cells_Load::Database,    Cells_Load::Clear,
                                            Cells_Load::Clear_Normal};

const char* Cells_Load_Name(Cells_Load load);

// Whether the road replaces what the data cells held (all but an insert,
// which adds rows after the last data row).
constexpr bool Replaces_Cells(Cells_Load load) { return load != Cells_Load::CSV_Insert; }

class Cells_Load_Gate {
 public:
  Cells_Load_Gate(TZadIrururOziz& grid, Cells_Load load);
  // A load that failed half-way ends here too: the cells stored up to the
  // error are the grid's, and no old undo text may be written over them.
  ~Cells_Load_Gate();
  Cells_Load_Gate(const Cells_Load_Gate&) = delete;
  Cells_Load_Gate& operator=(const Cells_Load_Gate&) = delete;
  // The end of a load that went through.
  void Done();
  // The cells-changed hook after cells were written outside any load (a
  // block read at a point); inside one, the gate's end fires it.
  static void Cells_Changed(TZadIrururOziz& grid);

 private:
  void End();

  TZadIrururOziz& grid_;
  Cells_Load load_;
  // A gate opened inside another of the same grid (a full-grid binary read
  // clears the grid first) leaves the work to the outer one.
  bool outer_ = false;
  bool ended_ = false;
};
