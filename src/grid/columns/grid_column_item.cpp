/*
 * Keeps the settings of one grid column and passes changes on to the grid that owns the item's
 * collection. An item stores no column number: it looks up its place in the collection, so cell
 * access follows it when the items are reordered. Setters store the value first and then either
 * just repaint or notify the collection, which can adjust the column count and rebuilds the
 * headers. Without a grid the settings are still stored, while cell reads give empty or zero
 * values and cell writes do nothing.
 */
#include "grid/columns/grid_column_item.h"

#include "grid/columns/grid_column_collection.h"
#include "grid/columns/zad_column_grid.h"

// The fonts and the colour start as copies of the grid's, so a later change of the grid's own font
// does not reach them through this item.
TGridColumnItem::TGridColumnItem(TGridColumnCollection* Collection) : FCollection(Collection) {
  if (TZadColumnGrid* grid = Grid()) {
    const TGridFont font{grid->GridFont(), grid->FontColor()};
    FFont = FHeaderFont = FPrintFont = font;
    FColor = grid->Color();
  }
}

TZadColumnGrid* TGridColumnItem::Grid() const { return FCollection ? FCollection->Owner() : nullptr; }

// Searches the collection on each call, so the answer is right after a move but costs a pass over
// the items. It is -1 without a collection, and also while an item is made, before the collection
// holds it.
int TGridColumnItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

QString TGridColumnItem::DisplayName() const {
  return FName.isEmpty() ? QStringLiteral("Column %1").arg(Index())
                         : QStringLiteral("Col %1: %2").arg(Index()).arg(FName);
}

// The collection drops this notice inside an update bracket or while NoRecursiveUpdate is set; the
// end of the outermost bracket then sends one for all. Repaint goes straight to the grid and is
// not held back.
void TGridColumnItem::Changed() {
  if (FCollection) FCollection->Update(this);
}

void TGridColumnItem::Repaint() {
  if (TZadColumnGrid* grid = Grid()) grid->InvalidateGrid();
}

// The column passed is the item's place among all columns, hidden ones included, and idx is the
// row. The typed accessors below work the same way.
QString TGridColumnItem::GetRows(int idx) const {
  TZadColumnGrid* grid = Grid();
  return grid ? grid->GetCellEx(Index(), idx) : QString();
}

void TGridColumnItem::SetRows(int idx, const QString& Value) {
  if (TZadColumnGrid* grid = Grid()) grid->SetCellEx(Index(), idx, Value);
}

int TGridColumnItem::GetInts(int idx) const {
  TZadColumnGrid* grid = Grid();
  return grid ? grid->Ints(Index(), idx) : 0;
}

void TGridColumnItem::SetInts(int idx, int Value) {
  if (TZadColumnGrid* grid = Grid()) grid->SetInts(Index(), idx, Value);
}

double TGridColumnItem::GetFloats(int idx) const {
  TZadColumnGrid* grid = Grid();
  return grid ? grid->Floats(Index(), idx) : 0.0;
}

void TGridColumnItem::SetFloats(int idx, double Value) {
  if (TZadColumnGrid* grid = Grid()) grid->SetFloats(Index(), idx, Value);
}

QDateTime TGridColumnItem::GetDates(int idx) const {
  TZadColumnGrid* grid = Grid();
  return grid ? grid->Dates(Index(), idx) : QDateTime();
}

void TGridColumnItem::SetDates(int idx, const QDateTime& Value) {
  if (TZadColumnGrid* grid = Grid()) grid->SetDates(Index(), idx, Value);
}

QTime TGridColumnItem::GetTimes(int idx) const {
  TZadColumnGrid* grid = Grid();
  return grid ? grid->Times(Index(), idx) : QTime();
}

void TGridColumnItem::SetTimes(int idx, const QTime& Value) {
  if (TZadColumnGrid* grid = Grid()) grid->SetTimes(Index(), idx, Value);
}

// ---- properties with effects beyond storing

int TGridColumnItem::Width() const {
  // The grid's width is the valid one, since a column can be resized without this item being told.
  // FWidth answers only when the collection has no grid.
  if (!FCollection) return 0;
  TZadColumnGrid* grid = Grid();
  return grid ? grid->GetAllColWidths(Index()) : FWidth;
}

// FWidth keeps the value as given, while the grid may limit what it applies; Width() then reports
// the grid's figure.
void TGridColumnItem::SetWidth(int Value) {
  FWidth = Value;
  if (TZadColumnGrid* grid = Grid()) grid->SetAllColWidths(Index(), Value);
}

void TGridColumnItem::SetHeader(const QString& Value) {
  FHeader = Value;
  TZadColumnGrid* grid = Grid();
  if (!grid) return;
  // During a column move the cells of row 0 travel with their column; the
  // header list is rebuilt once the move is over.
  if (grid->ColumnMoving()) return;
  // With a header row the title is also the text of the cell in row 0, so that cell is written
  // before the notice makes the grid rebuild its headers.
  if (grid->FixedRows() > 0) {
    grid->SetCellEx(Index(), 0, Value);
    Changed();
  }
  // The list is gathered from all the items, hidden columns included, so its entries line up with
  // real columns and not with shown ones.
  QStringList headers;
  for (int i = 0; i < FCollection->Count(); ++i) headers << FCollection->GetItem(i)->Header();
  grid->SetColumnHeaders(headers);
}

void TGridColumnItem::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Repaint();
}

void TGridColumnItem::SetFloatFormat(const QString& Value) {
  FFloatFormat = Value;
  Repaint();
}

void TGridColumnItem::SetHeaderAlignment(TAlignment Value) {
  FHeaderAlignment = Value;
  Repaint();
}

void TGridColumnItem::SetHeaderFont(const TGridFont& Value) {
  // Compared before the new font is stored, or the two would be equal every time. An equal font
  // still repaints but spares the header rebuild.
  const bool changed = !(FHeaderFont == Value);
  FHeaderFont = Value;
  Repaint();
  if (changed) Changed();
}

void TGridColumnItem::SetFont(const TGridFont& Value) {
  FFont = Value;
  Changed();
}

void TGridColumnItem::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}

void TGridColumnItem::SetShowBands(bool Value) {
  FShowBands = Value;
  Changed();
}

void TGridColumnItem::SetFixed(bool Value) {
  FFixed = Value;
  Changed();
}

void TGridColumnItem::SetPassword(bool Value) {
  FPassword = Value;
  Changed();
}

void TGridColumnItem::SetBorders(TCellBorders Value) {
  FBorders = Value;
  Changed();
}

void TGridColumnItem::SetBorderPen(const TCanvas::Pen_State& Value) {
  FBorderPen = Value;
  Changed();
}

void TGridColumnItem::SetFilter(const QStringList& Value) {
  FFilter = Value;
  Repaint();
}

void TGridColumnItem::SetEditor(TEditorType Value) {
  if (FEditor == Value) return;
  // Both the old and the new editor count, so the test has to come before FEditor is overwritten.
  // Other changes of editor need no repaint.
  const bool check_box = FEditor == edDataCheckBox || Value == edDataCheckBox;
  FEditor = Value;
  if (check_box) Repaint();
}

// ---- copying

void TGridColumnItem::Assign(const TGridColumnItem& Source) {
  if (&Source == this) return;
  // The live width of the source's column, stored without resizing a column.
  FWidth = Source.Width();
  FAlignment = Source.FAlignment;
  // Goes through the setter, unlike the other fields, so that the cell in row 0 and the grid's
  // header list take the new title.
  SetHeader(Source.FHeader);
  FSortStyle = Source.FSortStyle;
  FSortPrefix = Source.FSortPrefix;
  FSortSuffix = Source.FSortSuffix;
  FEditMask = Source.FEditMask;
  FEditLength = Source.FEditLength;
  FEditLink = Source.FEditLink;
  FFont = Source.FFont;
  FColor = Source.FColor;
  FEditor = Source.FEditor;
  FFixed = Source.FFixed;
  FReadOnly = Source.FReadOnly;
  FComboItems = Source.FComboItems;
  FDropDownCount = Source.FDropDownCount;
  FSpinMin = Source.FSpinMin;
  FSpinMax = Source.FSpinMax;
  FSpinStep = Source.FSpinStep;
  FPassword = Source.FPassword;
  FPrintFont = Source.FPrintFont;
  FPrintColor = Source.FPrintColor;
  FBorders = Source.FBorders;
  FBorderPen = Source.FBorderPen;
  FPrintBorders = Source.FPrintBorders;
  FPrintBorderPen = Source.FPrintBorderPen;
  FTag = Source.FTag;
  // The design position travels with the copy. An item saved while its column is grouped and
  // assigned back later thus returns with the DefIdx it had.
  FDefIdx = Source.FDefIdx;
  FName = Source.FName;
  FCheckFalse = Source.FCheckFalse;
  FCheckTrue = Source.FCheckTrue;
  FShowBands = Source.FShowBands;
  FFilter = Source.FFilter;
  FMaxSize = Source.FMaxSize;
  FMinSize = Source.FMinSize;
  FAutoMinSize = Source.FAutoMinSize;
  FAutoMaxSize = Source.FAutoMaxSize;
  FColumnPopupType = Source.FColumnPopupType;
  FColumnPopup = Source.FColumnPopup;
  FFilterCaseSensitive = Source.FFilterCaseSensitive;
  FFloatFormat = Source.FFloatFormat;
  FHeaderAlignment = Source.FHeaderAlignment;
  FHeaderFont = Source.FHeaderFont;
  FPrintBorderCustom = Source.FPrintBorderCustom;
  FPrintFontCustom = Source.FPrintFontCustom;
  Changed();
}

// Gives a new item the look and editing rules of its neighbour, as Add does. Header, name, tag,
// combo items and header font are left alone, since they belong to the single column.
void TGridColumnItem::AssignVisuals(const TGridColumnItem& Source) {
  if (&Source == this) return;
  FAlignment = Source.FAlignment;
  FHeaderAlignment = Source.FHeaderAlignment;
  FBorderPen = Source.FBorderPen;
  FBorders = Source.FBorders;
  FCheckFalse = Source.FCheckFalse;
  FCheckTrue = Source.FCheckTrue;
  FEditLength = Source.FEditLength;
  FEditLink = Source.FEditLink;
  FEditMask = Source.FEditMask;
  FEditor = Source.FEditor;
  FFixed = Source.FFixed;
  FPassword = Source.FPassword;
  FPrintBorderPen = Source.FPrintBorderPen;
  FPrintBorders = Source.FPrintBorders;
  FPrintColor = Source.FPrintColor;
  FPrintFont = Source.FPrintFont;
  FReadOnly = Source.FReadOnly;
  FSortPrefix = Source.FSortPrefix;
  FSortStyle = Source.FSortStyle;
  FSortSuffix = Source.FSortSuffix;
  FSpinMax = Source.FSpinMax;
  FSpinMin = Source.FSpinMin;
  FSpinStep = Source.FSpinStep;
  FColumnPopup = Source.FColumnPopup;
  // Only the stored figure is set; the grid column of this item keeps its width.
  FWidth = Source.Width();
  FShowBands = Source.FShowBands;
  FMinSize = Source.FMinSize;
  FMaxSize = Source.FMaxSize;
  FAutoMinSize = Source.FAutoMinSize;
  FAutoMaxSize = Source.FAutoMaxSize;
  FFilter = Source.FFilter;
  FFilterCaseSensitive = Source.FFilterCaseSensitive;
  FDefIdx = Source.FDefIdx;
  FFloatFormat = Source.FFloatFormat;
  // Colour and font come from the grid and not from Source, so a neighbour's special colouring
  // does not spread to new columns. Without a grid both stay as they were.
  if (TZadColumnGrid* grid = Grid()) {
    FColor = grid->Color();
    FFont = TGridFont{grid->GridFont(), grid->FontColor()};
  }
  Changed();
}
