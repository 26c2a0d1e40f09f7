/*
 * Gives the grid one function that makes the grid drop-down and one that opens it on a cell's
 * text.
 */
#include "grid_dropdown_editors/grid_drop_down_editor.h"

#include "grid_dropdown_editors/grid_drop_down_maker.h"

void Register_Grid_Drop_Down_Editor() {
  TZadGridDropDownMaker maker;
  maker.Create = [](TZadIrururOziz* Grid) -> TZadCustomDropDown* {
    return Create_Drop_Down<TGridZadGridDropDown>(Grid);
  };
  maker.Open = [](TZadCustomDropDown* Control, const QString& Text) {
    auto* editor = static_cast<TGridZadGridDropDown*>(Control);
    if (editor->InnerGrid()) editor->InnerGrid()->SetFixedRowAlways(true);
    editor->BeginUpdate();
    editor->EndUpdate();
    // The row of the cell's text (the first row for an empty cell).
    int index = 0;
    if (!Text.isEmpty()) {
      QString match;
      int row = -1;
      // Text that matches no row keeps -1 here, so it does not fall back to the first row.
      index = -1;
      if (editor->FindLookupMatch(Text, match, row)) index = editor->Item_Of_Match(row);
    }
    editor->SetItemIndex(index);
    // Set after the index, so the edit ends up with the cell's own text.
    editor->SetText(Text);
  };
  Register_Zad_Grid_Drop_Down(maker);
}
