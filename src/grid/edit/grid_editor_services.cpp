// What the string grid offers its editor controls: the ellipsis answer, the
// editor-property event, the combo editor's item list and its list opening
// and closing.
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/grid_combo.h"

void TZadIrururOziz::DoEllipsClick(const QString& S, QString& Result) {
  // Without a handler the text comes back unchanged. The handler works on a copy, and Result takes
  // it only once the handler has returned.
  Result = S;
  if (!OnEllipsClick) return;
  QString value = S;
  OnEllipsClick(this, RealColIndex(Col()), Row(), value);
  Result = value;
}

void TZadIrururOziz::DoGetEditorProp(int ACol, int ARow, TEditLink* AEditLink) {
  // Both events fire when both are assigned; the first takes column then row, the second row then
  // column.
  if (OnGetEditorProp) OnGetEditorProp(this, ACol, ARow, AEditLink);
  if (OnGetEditorPropInt) OnGetEditorPropInt(this, ARow, ACol);
}

TGridCombo* TZadIrururOziz::Combobox() {
  // The items live in this one control, so strings added before an opening are still there when
  // the editor shows.
  if (!FCombobox) FCombobox = new TGridCombo(this);
  return FCombobox;
}

void TZadIrururOziz::ClearComboString() { Combobox()->Items().Clear(); }

void TZadIrururOziz::AddComboString(const QString& S) { Combobox()->Items().Add(S); }

void TZadIrururOziz::AddComboStringObject(const QString& S, const QVariant& AObject) {
  Combobox()->Items().AddObject(S, AObject);
}

bool TZadIrururOziz::RemoveComboString(const QString& S) {
  TComboItems& items = Combobox()->Items();
  const int index = items.IndexOf(S);
  if (index < 0) return false;
  items.Delete(index);
  return true;
}

bool TZadIrururOziz::SetComboSelectionString(const QString& S) {
  // Only the position is kept, so S must already be in the list, and later inserts or deletions
  // don't move FComboIdx along.
  const int index = Combobox()->Items().IndexOf(S);
  if (index < 0) return false;
  FComboIdx = index;
  return true;
}

int TZadIrururOziz::GetComboCount() { return Combobox()->Items().Count(); }

void TZadIrururOziz::SetComboIndex(int ACol, int ARow, int Value) {
  // The application may fill the list for that cell first.
  DoGetEditorProp(ACol, ARow, nullptr);
  const TComboItems& items = Combobox()->Items();
  // An index outside the list leaves the cell as it is.
  if (Value < 0 || Value >= items.Count()) return;
  SetCellEx(ACol, ARow, items.Strings(Value));
}

int TZadIrururOziz::GetComboIndex(int ACol, int ARow) {
  DoGetEditorProp(ACol, ARow, nullptr);
  // Gives -1 when the cell's text is not in the list.
  return Combobox()->Items().IndexOf(GetCellEx(ACol, ARow));
}
