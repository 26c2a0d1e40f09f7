#include "grid/edit/drop_down_editor_hooks.h"

#include "grid/core/zad_irurur_oziz.h"
#include "grid/editfilter/edit_char_filter.h"

namespace {

TGridDropDownEditorHooks& Hooks() {
  static TGridDropDownEditorHooks hooks;
  return hooks;
}

}  // namespace

void Register_Grid_Drop_Down_Editor_Hooks(const TGridDropDownEditorHooks& Value) { Hooks() = Value; }

const TGridDropDownEditorHooks& Grid_Drop_Down_Editor_Hooks() { return Hooks(); }

void TZadIrururOziz::DoColorSelect() {
  if (Hooks().Color_Select) Hooks().Color_Select(*this);
}

void TZadIrururOziz::DoImageSelect() {
  if (Hooks().Image_Select) Hooks().Image_Select(*this);
}

std::vector<TEditorType> TZadIrururOziz::Editing_Types() {
  std::vector<TEditorType> types;
  // The text editor's types, then the controls the grid lays over a cell
  // itself, then those registered from above the grid.
  for (int t = edNormal; t <= edMaskEditBtn; ++t)
    if (edit_filter::Is_Text_Editor(TEditorType(t))) types.push_back(TEditorType(t));
  for (const TEditorType t :
       {edSpinEdit,       edFloatSpinEdit,  edTimeSpinEdit, edDateSpinEdit, edComboEdit,          edComboList,
        edEditBtn,        edNumericEditBtn, edFloatEditBtn, edMaskEditBtn,  edCheckBox,           edDateEdit,
        edDateEditUpDown, edTimeEdit,       edButton,       edUnitEditBtn,  edNumericUnitEditBtn, edFloatUnitEditBtn,
        edCustom,         edRichEdit,       edDateTimeEdit})
    types.push_back(t);
  for (const TEditorType t : Hooks().Types) types.push_back(t);
  return types;
}
