// The grid's checking runs: the cell checker corrects and marks cell texts,
// cell by cell, earlier error marks removed first.
#include "grid/check/zad_irurur_oziz_check.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/html/html_highlight.h"

namespace {

// Whether the text holds an error mark (the "e" tag, opening or closing, in
// any letter case).
bool Has_Error_Mark(const QString& text) {
  return text.contains(QLatin1String("<e>"), Qt::CaseInsensitive) ||
         text.contains(QLatin1String("</e>"), Qt::CaseInsensitive);
}

// The text an earlier run marked, as it was before. The marking escapes a
// text's brackets only when they are no tags; so "&lt;" and "&gt;" are
// turned back only when the brackets come back as no tags. Ones that would
// come back as tags are the cell's own entities, which stay.
QString Unmarked(const QString& text) {
  QString stripped = text;
  stripped.remove(QLatin1String("<e>"), Qt::CaseInsensitive).remove(QLatin1String("</e>"), Qt::CaseInsensitive);
  if (stripped.contains(QLatin1Char('<')) || stripped.contains(QLatin1Char('>'))) return stripped;
  const QString decoded = UnMarkText(text);
  return Has_Stray_Brackets(decoded) ? decoded : stripped;
}

}  // namespace

TZadIrururOzizCheck* TZadIrururOziz::CellChecker() const { return FCellChecker.data(); }

void TZadIrururOziz::SetCellChecker(TZadIrururOzizCheck* Value) { FCellChecker = Value; }

bool TZadIrururOziz::CheckCell(Real_Col Col, int Row) {
  TZadIrururOzizCheck* checker = FCellChecker.data();
  if (!checker) return true;
  // An editor over the cell ends first: it has stored what was typed, and
  // what the run writes stands (an untouched editor writes nothing later).
  Cell_About_To_Be_Written(Col.Index, Row);
  // The text the cell shows, without the links and group count that would
  // show twice once written back.
  const QString text = Undecorated_Text(Col.Index, Row);
  // Only a text holding an earlier mark is unmarked: a text that never was
  // marked holds its "&lt;" and "&gt;" as its own.
  const QString unmarked = Has_Error_Mark(text) ? Unmarked(text) : text;
  if (checker->GotoCell()) {
    const int display_col = Display_Col_Of(Col);
    if (Is_Col_Shown(Col.Index) && display_col >= 0 && display_col < ColCount() && Row >= 0 && Row < RowCount())
      FocusCell(display_col, Row);
  }
  QString checked = unmarked;
  // Both see the unmarked text: with both on, the marked text is kept.
  if (checker->UseCorrect()) checked = checker->Correct(Col.Index, Row, unmarked);
  if (checker->UseMarkError()) checked = checker->MarkError(Col.Index, Row, unmarked);
  // A cell the run leaves as it was is not written.
  if (checked != text) SetCellEx(Col.Index, Row, checked);
  return checked == unmarked;
}

bool TZadIrururOziz::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow) {
  TZadIrururOzizCheck* checker = FCellChecker.data();
  if (!checker) return true;
  checker->StartCheck();
  const int old_col = Col(), old_row = Row();
  bool passed = true;
  // The block's columns are display columns: the shown ones are checked,
  // each in its store column.
  for (int r = FromRow; r <= ToRow; ++r)
    for (int c = FromCol; c <= ToCol; ++c)
      if (!CheckCell(Real_Col_Of(c), r)) passed = false;
  // A checker that went away while checking is not asked again.
  if (FCellChecker) {
    checker->StopCheck();
    if (checker->GotoCell()) FocusCell(old_col, old_row);
  }
  return passed;
}

bool TZadIrururOziz::CheckCol(bool DoFixed, int Col) {
  if (DoFixed) return CheckCells(Col, 0, Col, RowCount() - 1);
  return CheckCells(Col, FixedRows(), Col, RowCount() - FFixedFooters - 1);
}

bool TZadIrururOziz::CheckRow(bool DoFixed, int Row) {
  if (DoFixed) return CheckCells(0, Row, ColCount() - 1, Row);
  return CheckCells(FixedCols(), Row, ColCount() - FFixedRightCols - 1, Row);
}

bool TZadIrururOziz::CheckGrid(bool DoFixed) {
  const TGridRect block = Fill_Block(DoFixed);
  return CheckCells(block.Left, block.Top, block.Right, block.Bottom);
}
