// The editor a press or double click opens over a fixed (header) cell: an
// edit box or a combo box laid on the cell, made on first use. It writes
// back by itself when it is left (grid_trans_edit.cpp).
#include <algorithm>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/grid_trans_edit.h"

TGridTransEdit* TZadIrururOziz::FixedEdit() {
  if (!FFixedEdit) FFixedEdit = new TGridTransEdit(this);
  return FFixedEdit;
}

TGridTransCombo* TZadIrururOziz::FixedCombo() {
  if (!FFixedCombo) FFixedCombo = new TGridTransCombo(this);
  return FFixedCombo;
}

void TZadIrururOziz::EditFixedCell(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return;
  // An open header editor finishes first; a refused value keeps it open.
  if (FFixedEdit && FFixedEdit->isVisible() && !FFixedEdit->StopEdit()) return;
  if (FFixedCombo && FFixedCombo->isVisible() && !FFixedCombo->StopEdit()) return;
  bool can_edit = true;
  if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, can_edit);
  if (!can_edit) return;
  FFixedColEdit = ACol;
  FFixedRowEdit = ARow;
  TGridFixedCellEditor kind = ACol == 0 ? FMouseActions->FixedColsEditor() : FMouseActions->FixedRowsEditor();
  QStringList values = FMouseActions->FixedComboValues();
  DoFixedEdit(ACol, ARow, kind, values);
  const Real_Col real = Real_Col_Of(ACol);
  const QString text = GetCellEx(real.Index, ARow);
  if (kind == fceEdit) {
    TGridTransEdit* edit = FixedEdit();
    edit->setGeometry(Fixed_Editor_Rect(ACol, ARow, false));
    edit->setText(text);
    edit->FOpenText = edit->text();
    edit->SetCol(real);
    edit->SetRow(ARow);
    Editors_Listen();
    edit->show();
    edit->setFocus();
    return;
  }
  TGridTransCombo* combo = FixedCombo();
  combo->SetStyle(kind == fceComboList ? csDropDownList : csDropDown);
  combo->Items().Assign(values);
  combo->setGeometry(Fixed_Editor_Rect(ACol, ARow, true));
  combo->SetText(text);
  combo->FOpenText = combo->Text();
  combo->SetCol(real);
  combo->SetRow(ARow);
  Editors_Listen();
  combo->show();
  combo->setFocus();
}

QRect TZadIrururOziz::Fixed_Editor_Rect(int ACol, int ARow, bool Combo) const {
  const TRect r = CellRect(ACol, ARow).Inflate(-1, -1);
  return Combo ? QRect(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height()) : r.To_QRect();
}

namespace {

// An open header editor, the edit box or the combo.
template <typename Editor>
bool Is_Open(const Editor* e) {
  return e && !e->isHidden();
}

}  // namespace

void TZadIrururOziz::Follow_Fixed_Editors(const Line_Move& M) {
  // The header's text lives in the editor's store column: the editor goes
  // where that column goes. When the column leaves, so does its header,
  // and the editor closes without writing.
  const auto follow = [&M](auto* editor) {
    if (!Is_Open(editor)) return;
    if (const int to = M.Map(editor->Col().Index); to >= 0)
      editor->SetCol(Real_Col(to));
    else
      editor->hide();
  };
  follow(FFixedEdit);
  follow(FFixedCombo);
}

void TZadIrururOziz::Place_Fixed_Editors() {
  const auto place = [this](auto* editor, bool combo) {
    if (!Is_Open(editor)) return;
    const Real_Col col = editor->Col();
    if (!Is_Col_Shown(col.Index) || col.Index >= TotalColCount()) {
      // Its header is out of view (hidden, or cut and kept for growth): the
      // edit ends as a leave would end it; a refused value goes with the
      // editor.
      if (!editor->StopEdit()) editor->hide();
      return;
    }
    FFixedColEdit = Display_Col_Of(col);
    editor->setGeometry(Fixed_Editor_Rect(FFixedColEdit, editor->Row(), combo));
  };
  place(FFixedEdit, false);
  place(FFixedCombo, true);
}
