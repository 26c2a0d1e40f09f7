/*
 * Fills one hook record with static grid functions and two captureless lambdas, passes it to the
 * grid, and then registers the drop-down editor itself.
 */
#include "grid_dropdown_editors/register_drop_down_editors.h"

#include "grid/edit/drop_down_editor_hooks.h"
#include "grid/edit/grid_edit_access.h"
#include "grid_dropdown_editors/grid_drop_down_editor.h"
#include "grid_dropdown_editors/grid_drop_down_wrappers.h"

void Register_Grid_Drop_Down_Editors() {
  TGridDropDownEditorHooks hooks;
  hooks.Types = Drop_Down_Editor_Types();
  hooks.Open = &Grid_Edit_Access::Open_Drop_Down;
  hooks.Store = &Grid_Edit_Access::Store_Drop_Down;
  hooks.Changed = &Grid_Edit_Access::Drop_Down_Changed;
  hooks.Color_Select = [](TZadIrururOziz& Grid) {
    // The handler and the picker can each be missing, and either gap ends the report silently. The
    // picker has to be tested before its selection is read for the handler's arguments.
    TGridColorDropDown* picker = Grid_Edit_Access::Color_Picker(Grid);
    if (!Grid.OnColorSelect || !picker) return;
    Grid.OnColorSelect(&Grid, Grid.Col(), Grid.Row(), picker->SelectedColor(), picker->SelectedColorText());
  };
  hooks.Image_Select = [](TZadIrururOziz& Grid) {
    TGridImageDropDown* picker = Grid_Edit_Access::Image_Picker(Grid);
    if (!Grid.OnImageSelect || !picker) return;
    Grid.OnImageSelect(&Grid, Grid.Col(), Grid.Row(), picker->ItemIndex());
  };
  Register_Grid_Drop_Down_Editor_Hooks(hooks);
  Register_Grid_Drop_Down_Editor();
}
