/*
 * Holds the one maker in a function-local static, built on first use, so registration may come at
 * any time.
 */
#include "grid_dropdown_editors/grid_drop_down_maker.h"

namespace {

TZadGridDropDownMaker& Maker() {
  static TZadGridDropDownMaker maker;
  return maker;
}

}  // namespace

void Register_Zad_Grid_Drop_Down(const TZadGridDropDownMaker& Value) { Maker() = Value; }

const TZadGridDropDownMaker& Zad_Grid_Drop_Down_Maker() { return Maker(); }
