// What column 0 holds for its row (the node or summary object and the node
// level) belongs to the row, not to the cell: a column operation that moves
// column 0's cells away, or brings another column's cells there, leaves it
// in column 0. It is taken out before the cells move (Take_Row_Marks, from
// Follow_Columns; a move's once its cells stand where they go) and put back
// afterwards (Put_Row_Marks, from Place_Captions), for the shown rows and the
// hidden rows' records alike.
#include "grid/core/zad_irurur_oziz.h"

namespace {

bool Is_Row_Mark(const TCellObjectBase* object) {
  const auto* graphic = dynamic_cast<const TCellGraphic*>(object);
  return graphic && (graphic->CellType == ctNode || graphic->CellType == ctSummary);
}

// Takes the mark out of the properties; answers whether there was one.
bool Take_Mark(TCellProperties* props, TCellObjectBase*& object, int& level) {
  if (!props) return false;
  object = Is_Row_Mark(props->GraphicObject()) ? props->GraphicObject() : nullptr;
  level = props->NodeLevel();
  if (!object && level == 0) return false;
  if (object) props->SetGraphicObject(nullptr);
  props->SetNodeLevel(0);
  return true;
}

// The mark wins over a cell object of the column that came to column 0.
void Put_Mark(TCellProperties& props, TCellObjectBase* object, int level) {
  if (object) {
    if (TCellObjectBase* own = props.GraphicObject(); own && own != object && own->Owned_By_Grid()) delete own;
    props.SetGraphicObject(object);
  }
  props.SetNodeLevel(level);
}

}  // namespace

void TZadIrururOziz::Take_Row_Marks(const Column_Move& M) {
  FRowMarks.clear();
  FRowMarksTaken = false;
  FRowMarksFrom = -1;
  if (M.Map(0) == 0 || !FRowMarksMayExist) return;
  // A move has moved the shown rows' cells already, but by display column
  // when columns are hidden (its real move comes after): its marks are taken
  // where the cells finally stand, once Follow_Columns has mapped the
  // records too.
  if (M.What == Column_Move::Move) {
    FRowMarksFrom = M.Map(0);
    FRowMarksTaken = FRowMarksFrom >= 0;
    return;
  }
  Take_Row_Marks_From(0);
  FRowMarksTaken = true;
}

void TZadIrururOziz::Take_Row_Marks_From(int Col) {
  const int extent = std::max(Store().Row_Extent(), RowCount());
  Store().Visit_Properties(Col, 0, extent - 1, [&](int r, TCellProperties* props) {
    TCellObjectBase* object = nullptr;
    int level = 0;
    if (Take_Mark(props, object, level)) FRowMarks.push_back(Row_Mark{r, nullptr, object, level});
  });
  for (auto& item : FGridItems) {
    const size_t cell = item->Items.Find(Col);
    if (cell == Cell_Store::Detached_Row::npos) continue;
    TCellObjectBase* object = nullptr;
    int level = 0;
    if (Take_Mark(item->Items.Props(cell), object, level)) FRowMarks.push_back(Row_Mark{-1, item.get(), object, level});
  }
}

void TZadIrururOziz::Put_Row_Marks() {
  if (!FRowMarksTaken) return;
  FRowMarksTaken = false;
  if (FRowMarksFrom >= 0) Take_Row_Marks_From(FRowMarksFrom);
  FRowMarksFrom = -1;
  const std::vector<Row_Mark> marks = std::move(FRowMarks);
  FRowMarks.clear();
  for (const Row_Mark& mark : marks) {
    if (!mark.record) {
      Put_Mark(*GetCellProperties(0, mark.row), mark.object, mark.level);
      continue;
    }
    size_t cell = mark.record->Items.Find(0);
    if (cell == Cell_Store::Detached_Row::npos) cell = mark.record->Items.Add(0);
    TCellProperties* props = mark.record->Items.Props(cell);
    if (!props) {
      props = new TCellProperties(this, 0, mark.record->Idx());
      Initial_Cell_Look(0, mark.record->Idx(), *props);
      mark.record->Items.Set_Props(cell, props);
    }
    Put_Mark(*props, mark.object, mark.level);
  }
  RepaintCol(0);
}
