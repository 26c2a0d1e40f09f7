#include "grid/edit/drop_down_editor_hooks.h"

#include "grid/core/zad_irurur_oziz.h"

namespace {

TGridDropDownEditorHooks& Hooks() {
  static TGridDropDownEditorHooks hooks;
  return hooks;
}

}  // namespace

void Register_Grid_Drop_Down_Editor_Hooks(const TGridDropDownEditorHooks& Value) { Hooks() = Value; }

const TGridDropDownEditorHooks& Grid_Drop_Down_Editor_Hooks() { return Hooks(); }

bool Is_Drop_Down_Editor(TEditorType Type) {
  switch (Type) {
    case edTrackbarDropDown:
    case edMemoDropDown:
    case edCalculatorDropDown:
    case edTimePickerDropDown:
    case edDetailDropDown:
    case edGridDropDown:
    case edColorPickerDropDown:
    case edImagePickerDropDown:
    case edZadGridDropDown:
      return true;
    default:
      return false;
  }
}

std::vector<TEditorType> Drop_Down_Editor_Types() {
  std::vector<TEditorType> types;
  for (int t = edNormal; t <= edLastEditorType; ++t)
    if (Is_Drop_Down_Editor(TEditorType(t))) types.push_back(TEditorType(t));
  return types;
}

void TZadIrururOziz::DoColorSelect() {
  if (Hooks().Color_Select) Hooks().Color_Select(*this);
}

void TZadIrururOziz::DoImageSelect() {
  if (Hooks().Image_Select) Hooks().Image_Select(*this);
}

std::vector<TEditorType> TZadIrururOziz::Editing_Types() {
  std::vector<TEditorType> types;
  // Every type opens an editor but these: none at all, the column grid's
  // data check box (a click toggles it in place), and the drop-downs, which
  // open only once a library above the grid registers them.
  const auto opens_none = [](TEditorType t) { return t == edNone || t == edDataCheckBox || Is_Drop_Down_Editor(t); };
  for (int t = edNormal; t <= edLastEditorType; ++t)
    if (!opens_none(TEditorType(t))) types.push_back(TEditorType(t));
  for (const TEditorType t : Hooks().Types) types.push_back(t);
  return types;
}
