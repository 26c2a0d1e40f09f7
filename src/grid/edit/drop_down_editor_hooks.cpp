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

void TZadIrururOziz::DoColorSelect() {
  if (Hooks().Color_Select) Hooks().Color_Select(*this);
}

void TZadIrururOziz::DoImageSelect() {
  if (Hooks().Image_Select) Hooks().Image_Select(*this);
}
