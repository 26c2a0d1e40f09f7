#pragma once
// The grid's way to its drop-down editors (track bar, memo, calculator, time
// picker, detail, multi-column, colour and image pickers, grid drop-down).
// They are drop-down controls, and the drop-downs build on the grid, so the
// grid cannot link them: the library that wraps them with the grid's keys
// (src/grid_dropdown_editors) registers these hooks at program start.
// Without them a cell of those editor types opens no editor.
#include <QString>
#include <functional>
#include <vector>

#include "controls/tcolor.h"
#include "controls/trect.h"
#include "grid/store/grid_types.h"

class TZadIrururOziz;

struct TGridDropDownEditorHooks {
  // The editor types Open lays a drop-down over.
  std::vector<TEditorType> Types;
  // Opens the drop-down editor of Type over the cell (ACol displayed, RCol
  // real) in R, with the cell's colour C and text T.
  std::function<void(TZadIrururOziz& Grid, TEditorType Type, int ACol, int RCol, int ARow, const TRect& R, TColor C,
                     const QString& T)>
      Open;
  // Writes the open drop-down editor's value into the cell and puts the
  // editor away.
  std::function<void(TZadIrururOziz& Grid, int RCol, int ARow)> Store;
  // Whether the open drop-down editor holds a value other than the one it
  // opened with.
  std::function<bool(TZadIrururOziz& Grid)> Changed;
  // OnColorSelect and OnImageSelect with the current cell and the picker's
  // choice (nothing when the picker was never made).
  std::function<void(TZadIrururOziz& Grid)> Color_Select;
  std::function<void(TZadIrururOziz& Grid)> Image_Select;
};

// The editor types the hooks open and store; the grid's own editors never
// handle them.
bool Is_Drop_Down_Editor(TEditorType Type);
std::vector<TEditorType> Drop_Down_Editor_Types();

// Replaces the hooks of every grid.
void Register_Grid_Drop_Down_Editor_Hooks(const TGridDropDownEditorHooks& Hooks);
const TGridDropDownEditorHooks& Grid_Drop_Down_Editor_Hooks();
