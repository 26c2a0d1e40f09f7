#pragma once
// The one gate every load and clear of the grid's cells passes.
//
// A road that replaces the content (every load but an insert, Clear,
// ClearNormalCells, AssignCells) leaves nothing of the content before it:
// the gate resets each state of Content_State below, in that order, before
// the cells change, and the rows and columns a cut keeps past the end once
// more after (the load may have cut rows or columns). The footer rows keep
// their cells past the end too: the footer's calculations are the caller's. What belongs to the caller stays: the
// filter's conditions, the columns' settings (widths, hidden columns,
// editors), the footer's calculations, the save range and the options. A
// hidden column keeps its cells unless the files carry hidden columns
// (SaveHiddenCells): a load cannot give back what its file does not hold.
//
// An insert (InsertFromCSV) keeps the rows it adds to: it ends the open
// editor, takes the filter off and removes the narrowing levels (rows they
// hid would otherwise stand between the inserted ones when shown), and
// keeps the undo list, which can write only into the old rows.
//
// ClearNormalCells keeps the fixed cells (the fixed rows' cells past the
// end among them): with fixed columns the node column's groups stay, and
// the rows their contracted nodes hide.
//
// After every road: the cell the next edit starts from is remembered anew,
// and the cells-changed hook fires once, which recalculates the footer.
//
// The footer rows are no target of a load's data: the loads fill the rows
// up to Data_Row_End and move the end with Set_Data_Row_End, which keeps
// the footer rows last with their texts and column calculations.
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
  Assign,        // AssignCells
};

inline constexpr std::array All_Cells_Loads{Cells_Load::CSV_Replace,  Cells_Load::CSV_Insert,  Cells_Load::CSV_Stream,
                                            Cells_Load::Text_File,    Cells_Load::Text_Stream, Cells_Load::XML,
                                            Cells_Load::Fixed_Text,   Cells_Load::Bin_File,    Cells_Load::Bin_Stream,
                                            Cells_Load::Workbook,     Cells_Load::Database,    Cells_Load::Clear,
                                            Cells_Load::Clear_Normal, Cells_Load::Assign};

const char* Cells_Load_Name(Cells_Load load);

// Whether the road replaces what the data cells held (all but an insert,
// which adds rows after the last data row).
constexpr bool Replaces_Cells(Cells_Load load) { return load != Cells_Load::CSV_Insert; }

// Whether the road empties the cells itself (a clear, or a copy that
// starts from empty cells): the gate then leaves the data cells to it.
constexpr bool Clears_Cells_Itself(Cells_Load load) {
  return load == Cells_Load::Clear || load == Cells_Load::Clear_Normal || load == Cells_Load::Assign;
}

// Every state that belongs to the content rather than to the caller, in the
// order a replacing road resets it. The gate walks this list; the load
// tests set each state before every road of All_Cells_Loads.
enum class Content_State {
  Editor,         // any open editor: ended as when its cell is left
  Filter,         // an active filter: its rows back, the filter off
  Narrowing,      // the narrowing levels and NarrowDown's last text
  Groups,         // a grouping: ungrouped (its column comes back)
  Nodes,          // node rows (a contracted node's rows come back)
  Hidden_Rows,    // rows hidden by hand, with their cut notes: shown again
  Sort_Memory,    // the order UndoSort goes back to, the sort glyph
  Cell_Controls,  // controls placed in cells: taken out of the grid
  Data_Cells,     // texts, looks and blocks of the data cells: emptied
  Rows_Past_End,  // rows a RowCount cut keeps for growth: dropped
  Cols_Past_End,  // cells a ColCount cut keeps for growth: dropped
  Undo,           // the undo list (after the road)
};

inline constexpr std::array All_Content_States{
    Content_State::Editor,     Content_State::Filter,        Content_State::Narrowing,     Content_State::Groups,
    Content_State::Nodes,      Content_State::Hidden_Rows,   Content_State::Sort_Memory,   Content_State::Cell_Controls,
    Content_State::Data_Cells, Content_State::Rows_Past_End, Content_State::Cols_Past_End, Content_State::Undo};

const char* Content_State_Name(Content_State state);

// Whether the road resets the state: a replacing road every one (the data
// cells left to a road that clears them itself), an insert only the editor,
// the filter and the narrowing.
constexpr bool Resets(Cells_Load load, Content_State state) {
  if (!Replaces_Cells(load))
    return state == Content_State::Editor || state == Content_State::Filter || state == Content_State::Narrowing;
  if (state == Content_State::Data_Cells) return !Clears_Cells_Itself(load);
  return true;
}

class Cells_Load_Gate {
 public:
  // Writes_Data false: the road writes no data cell after all (a query
  // without records writes its title row alone); the data rows are then
  // kept, as by an insert.
  Cells_Load_Gate(TZadIrururOziz& grid, Cells_Load load, bool Writes_Data = true);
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
  void Reset(Content_State state);

  TZadIrururOziz& grid_;
  // The road as far as the gate is concerned (an insert for one that
  // writes no data cell).
  Cells_Load acts_as_;
  // A gate opened inside another of the same grid (a full-grid binary read
  // clears the grid first) leaves the work to the outer one.
  bool outer_ = false;
  bool ended_ = false;
  // The column count the road started from: a road that cut columns leaves
  // cells past the end that the start did not see.
  int start_cols_ = 0;
};
