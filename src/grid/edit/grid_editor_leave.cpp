// Leaving a cell editor of TZadIrururOziz. Every road out of an editor
// (its own keys, a click, a focus loss, a programmatic move of the current
// cell, a row or column operation) comes here, so that the value is
// validated once as the user leaving the cell, lands in the cell the editor
// was opened on and nowhere else, and the editor is put away.
#include <QScopedValueRollback>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/grid_trans_edit.h"
#include "grid/edit/zad_inplace_edit.h"
#include "grid/editfilter/edit_char_filter.h"
#include "grid/store/text_helpers.h"

void TZadIrururOziz::Editor_Opened() {
  FEditCell = QPoint(RealColIndex(Col()), Row());
  FEditValidText = Raw_Current_Text();
  FEditValidated = false;
  const QPoint base = BaseCell(FEditCell.x(), FEditCell.y());
  FEditCellText = Store().Text(base.x(), base.y());
  Editors_Listen();
}

bool TZadIrururOziz::Leave_Editor(Editor_Exit How) {
  // An opening not yet left counts as open whatever cleared the edit mode
  // meanwhile (its control may still be shown).
  if (!FEditMode && !EditorMode() && FEditCell.x() < 0) {
    FEditCell = QPoint(-1, -1);
    return true;
  }
  if (FLeavingEditor || Destroying()) return true;
  FLeavingEditor = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{FLeavingEditor};

  // The cell the editor belongs to, still where it was: a road that moves
  // or takes lines comes here before it does.
  // An editor opened past PrepareCellEditor (a descendant's own) left no
  // record: the cell is the current one, its text as validation knows it.
  if (FEditCell.x() < 0) {
    FEditValidText = FOldCellText;
    FEditValidated = false;
  }
  const QPoint cell = FEditCell.x() >= 0 ? FEditCell : QPoint(RealColIndex(Col()), Row());
  const int rc = cell.x(), r = cell.y();
  const bool gone = How == Editor_Exit::Drop || rc >= TotalColCount() || r >= RowCount();
  const bool may_stay = How == Editor_Exit::May_Stay;
  const int dc = gone ? Col() : DisplColIndex(rc);
  bool valid = true;

  // Validated as the user leaving that cell, against what it held when the
  // editor opened (or as last validated in this edit).
  auto validate = [&](const QString& Value) {
    if (gone || FEscaped) return true;
    if (Value == FEditValidText && (FEditValidated || !FAlwaysValidate)) return true;
    // The editor's own key validated this value already; the write-back
    // gave it the cell's form (a float format, a date format).
    if (FEditValidated && !FAlwaysValidate) {
      RecalcFooterColumn(rc, r);
      return true;
    }
    FOldCol = dc;
    FOldRow = r;
    FOldCellText = FEditValidText;
    FEditing = true;
    FLeaveCloses = !may_stay;
    const bool ok = ValidateCell(Value);
    FLeaveCloses = false;
    FEditValidated = true;
    // A refused value the editor cannot stay with: the cell has its old
    // text again, and the footer follows it.
    if (!ok && !may_stay) RecalcFooterColumn(rc, r);
    return ok;
  };

  if (EditorMode()) {
    TZadInplaceEdit* edit = NormalEdit();
    if (edit && edit_filter::Is_Text_Editor(EditControl)) {
      valid = validate(edit->text());
      if (!valid && may_stay) {
        edit->setText(FNewCellText);
        edit->selectAll();
        return false;
      }
      if (!gone) {
        // The cell holds what was accepted, or what it held (text typed
        // into it on the way and put back with Escape included).
        const QPoint base = BaseCell(rc, r);
        if (valid && GetGridCell(base.x(), base.y()) != FEditValidText) {
          SetCellEx(rc, r, FEditValidText);
          if (base != QPoint(rc, r)) SetCellEx(base.x(), base.y(), FEditValidText);
          RecalcFooterColumn(rc, r);
        }
        edit->setText(GetGridCell(base.x(), base.y()));
      }
    }
    HideEditor();
  }
  if ((FEditMode || FEditCell.x() >= 0) && !edit_filter::Is_Text_Editor(EditControl)) {
    // The special editor writes its value into its own cell (nothing when
    // it holds its opening value or the cell went) and is put away.
    if (gone) FEscaped = true;
    StoreCellEditorValue(dc, r);
    FEditMode = false;
    if (!gone) {
      const QPoint base = BaseCell(rc, r);
      valid = validate(GetGridCell(base.x(), base.y()));
      if (!valid && may_stay) {
        // The editor opens again on its cell, which kept its old text.
        FEditCell = QPoint(-1, -1);
        FLastValidation = true;
        setFocus();
        ShowInplaceEdit();
        return false;
      }
    }
  }
  FEditMode = false;
  FEditing = false;
  FEscaped = false;
  FEditCell = QPoint(-1, -1);
  FEditValidated = false;
  return valid || !may_stay;
}

void TZadIrururOziz::Current_About_To_Move() {
  // A move that passed no cell-selection check (a Tab step, a selection
  // set from code) still leaves the editor through the one road.
  if (FLeavingEditor || FValidating) return;
  if (FEditMode || EditorMode() || FEditCell.x() >= 0) HideInplaceEdit();
}

void TZadIrururOziz::Editing_About_To_End() {
  // The grid's own switching of the option has left the editor already.
  if (FLeavingEditor || FValidating || Destroying()) return;
  if (Editor_Open(Editor_Kind::Cell_Editor)) HideInplaceEdit();
}

void TZadIrururOziz::Close_Editor_Over(bool Rows, int First, int Count) {
  // A form-control editor on a line that goes drops its value; one past
  // them writes it while its cell is where it was.
  if (FCtrlEditing && (Rows ? FCtrlXY.y() : FCtrlXY.x()) >= First) {
    if ((Rows ? FCtrlXY.y() : FCtrlXY.x()) < First + Count) FCtrlXY = QPoint(-1, -1);
    HtmlControlEditDone();
  }
  if (!FEditMode && !EditorMode() && FEditCell.x() < 0) return;
  const QPoint cell = FEditCell.x() >= 0 ? FEditCell : QPoint(RealColIndex(Col()), Row());
  const int at = Rows ? cell.y() : cell.x();
  if (at < First) return;
  const bool closing = FClosingForMove;
  FClosingForMove = true;
  if (at < First + Count) {
    Leave_Editor(Editor_Exit::Drop);
    FEditMode = false;
  } else {
    HideInplaceEdit();
  }
  FClosingForMove = closing;
}

// ---- every editor the grid opens

std::vector<TZadIrururOziz::Grid_Editor> TZadIrururOziz::Editor_Kinds() {
  std::vector<Grid_Editor> kinds;
  for (const TEditorType type : Editing_Types()) kinds.push_back(Grid_Editor{Editor_Kind::Cell_Editor, type});
  for (const Editor_Kind kind : {Editor_Kind::Header_Edit, Editor_Kind::Header_Combo, Editor_Kind::Form_Edit,
                                 Editor_Kind::Form_Combo, Editor_Kind::Cell_Control})
    kinds.push_back(Grid_Editor{kind});
  return kinds;
}

bool TZadIrururOziz::Editor_Open(Editor_Kind Kind) const {
  switch (Kind) {
    case Editor_Kind::Cell_Editor:
      return FEditMode || EditorMode() || FEditCell.x() >= 0;
    case Editor_Kind::Header_Edit:
      return FFixedEdit && !FFixedEdit->isHidden();
    case Editor_Kind::Header_Combo:
      return FFixedCombo && !FFixedCombo->isHidden();
    case Editor_Kind::Form_Edit:
    case Editor_Kind::Form_Combo:
      return FCtrlEditing && (Kind == Editor_Kind::Form_Combo) == (FCtrlType == QLatin1String("COMBO"));
    case Editor_Kind::Cell_Control:
      return false;
  }
  return false;
}

QRect TZadIrururOziz::Open_Editor_Block() {
  if (!Editor_Open(Editor_Kind::Cell_Editor)) return {};
  const QPoint cell = FEditCell.x() >= 0 ? FEditCell : QPoint(RealColIndex(Col()), Row());
  const QPoint base = BaseCell(cell.x(), cell.y());
  const QPoint span = CellSpan(cell.x(), cell.y());
  return QRect(base, QSize(span.x() + 1, span.y() + 1)).united(QRect(cell, QSize(1, 1)));
}

void TZadIrururOziz::Close_Editor_For_Move() { Leave_Editors_Over(Editor_Area{}); }

void TZadIrururOziz::Leave_Editors_Over(const Editor_Area& Area) {
  using A = Editor_Area;
  // A store cell (column, row) the area holds.
  const auto holds = [&](int RCol, int ARow, bool Header) {
    switch (Area.What) {
      case A::Everywhere:
        return true;
      case A::Rows_From:
        // Header rows never move with the data rows.
        return ARow >= Area.First && !(Header && ARow < FixedRows());
      case A::Cols_From:
        // A header editor keeps to its column wherever it goes.
        return !Header && Is_Col_Shown(RCol) && DisplColIndex(RCol) >= Area.First;
      case A::Cells:
        return Area.Block.contains(RCol, ARow);
    }
    return false;
  };

  // The cell editor: validated and stored as the user leaving the cell.
  if (!FClosingForMove && Editor_Open(Editor_Kind::Cell_Editor)) {
    const QPoint cell = FEditCell.x() >= 0 ? FEditCell : QPoint(RealColIndex(Col()), Row());
    bool over = false;
    if (Area.What == A::Cells)
      over = Area.Block.intersects(Open_Editor_Block());
    else if (Area.What == A::Cols_From)
      // (A column hidden meanwhile still stands at its display place.)
      over = DisplColIndex(cell.x()) >= Area.First;
    else
      over = holds(cell.x(), cell.y(), false);
    if (over) {
      FClosingForMove = true;
      HideInplaceEdit();
      FClosingForMove = false;
    }
  }
  // The header editors: their value written back as a leave writes it; a
  // refused one goes with the editor.
  const auto end_header = [&](auto* editor) {
    if (!editor || editor->isHidden() || !holds(editor->Col().Index, editor->Row(), true)) return;
    if (!editor->StopEdit()) editor->hide();
  };
  end_header(FFixedEdit);
  end_header(FFixedCombo);
  // The form-control editor writes its control's value into its own cell.
  if (FCtrlEditing && holds(FCtrlXY.x(), FCtrlXY.y(), false)) HtmlControlEditDone();
}

// ---- the program writing the cell under an open editor

void TZadIrururOziz::Editor_Cell_Written(int RCol, int ARow) {
  // Rows moved, blocks laid or split and hidden rows' records: the roads
  // that move cells under an editor leave it first (Leave_Editors_Over).
  if (RCol < 0 || ARow < 0 || FFooter_Calculating) return;
  if (FEditCell.x() >= 0 && Editor_Open(Editor_Kind::Cell_Editor)) {
    const QPoint base = BaseCell(FEditCell.x(), FEditCell.y());
    if (base == QPoint(RCol, ARow)) {
      const QString now = Store().Text(RCol, ARow);
      // The editor's own writes, a validation's and a leave's are what the
      // cell holds as the editor knows it; a notice of the cell's
      // properties finds the same text.
      if (FEditor_Writing || FEditor_Following || FLeavingEditor || FValidating || FClosingForMove)
        FEditCellText = now;
      else if (now != FEditCellText)
        Cell_Editor_Follows(now);
    }
  }
  const auto header = [&](auto* editor) {
    if (editor && !editor->isHidden() && editor->Col().Index == RCol && editor->Row() == ARow)
      editor->Follow_Cell(GetCellEx(RCol, ARow));
  };
  header(FFixedEdit);
  header(FFixedCombo);
  if (FCtrlEditing && FCtrlXY.x() >= 0 && BaseCell(FCtrlXY.x(), FCtrlXY.y()) == QPoint(RCol, ARow))
    Form_Control_Follows();
}

void TZadIrururOziz::Cell_Editor_Follows(const QString& Now) {
  const QPoint cell = FEditCell, base = BaseCell(cell.x(), cell.y());
  // The program's text is the one the edit started from: Escape and an
  // untouched leave come back to it, validation and the undo compare with
  // it, what was typed is left as it stands.
  FEditCellText = Now;
  FCellCache = Now;
  FEditValidText = Now;
  FEditValidated = false;
  FEditStartText = GetCellEx(cell.x(), cell.y());
  if (FOldCol >= 0 && FOldRow >= 0 && FOldCol < ColCount() && FOldRow < RowCount() &&
      BaseCell(RealColIndex(FOldCol), FOldRow) == base) {
    FOldCellText = Now;
    FOldCellTextWide = grid_text::DecodeWideCellText(Now);
  }
  const QScopedValueRollback<bool> following(FEditor_Following, true);
  if (edit_filter::Is_Text_Editor(EditControl)) {
    TZadInplaceEdit* edit = NormalEdit();
    if (!EditorMode() || !edit || edit->text() != FEditFilledText) return;
    // Nothing typed: the editor shows the new text.
    const QScopedValueRollback<bool> quiet(FNoEditChange, true);
    edit->setText(GetEditText(DisplColIndex(cell.x()), cell.y()));
    FEditFilledText = edit->text();
    return;
  }
  // A special editor holding its opening value is filled anew from the cell.
  if (!FEditMode || Special_Editor_Changed()) return;
  const QScopedValueRollback<bool> up(FSpinUpClick, false), down(FSpinDnClick, false);
  const QChar start = FStartEditChar;
  FStartEditChar = QChar();
  PrepareCellEditor(DisplColIndex(cell.x()), cell.y());
  FStartEditChar = start;
}
