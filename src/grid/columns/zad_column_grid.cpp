/*
 * Answers the string grid's questions about a cell from the item describing that cell's column,
 * and keeps the list of items parallel to the store columns, hidden ones included. For colours,
 * borders, alignment and size limits the item's value is written first and the base class is
 * called last, so the base can still change it; the check texts go the other way round. When
 * columns are added, removed, moved or swapped, the base changes the grid first and the items are
 * then brought in line under a Column_Guard. Opening an editor takes two steps in a fixed order:
 * DoGetEditorType records the column's settings, then PrepareCellEditor loads them into the
 * editors.
 */
#include "grid/columns/zad_column_grid.h"

#include <QMouseEvent>
#include <QRegularExpression>

#include "controls/format_settings.h"
#include "grid/core/cell_font.h"
#include "grid/draw/progress_paint.h"
#include "grid/edit/edit_link.h"
#include "grid/edit/grid_combo.h"
#include "grid/edit/grid_spin.h"
#include "grid/store/text_helpers.h"

namespace {

// One number by a column's float format: the first conversion takes it, the
// decimal point becomes the process's decimal separator, "%%" is a percent
// sign, and any further conversion is copied as written.
QString Format_Column_Float(const QString& format, double value) {
  // Up to five flags, three width digits and three precision digits are accepted. Anything longer,
  // such as "%1000d", does not match and stays in the text as written.
  static const QRegularExpression conversion(QStringLiteral("%[-+ 0#]{0,5}[0-9]{0,3}(?:\\.[0-9]{1,3})?([diuxXeEfgG])"));
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format[i] != QLatin1Char('%')) continue;
    // Stepping over both signs keeps the second "%" of "%%" from being taken for the start of a
    // conversion: in "%%d" nothing is converted and the result is "%d".
    if (i + 1 < format.size() && format[i + 1] == QLatin1Char('%')) {
      ++i;
      continue;
    }
    // The match is anchored at i, so it must begin at this very percent sign. In "%5 %d" the first
    // sign fails, because a space follows the width, and the loop goes on to "%d".
    const QRegularExpressionMatch m =
        conversion.match(format, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch()) continue;
    const QChar kind = m.captured(1)[0];
    const bool as_integer = QStringLiteral("diuxX").contains(kind);
    QString number = Format_Progress_Value(m.captured(0), value, as_integer);
    // Only the converted number gets the decimal separator; a dot in the text around it stays.
    // With a comma as separator, "approx. %.2f" and 3.5 give "approx. 3,50".
    if (!as_integer) number.replace(QLatin1Char('.'), Process_Format_Settings().Decimal_Separator);
    QString prefix = format.left(i), suffix = format.mid(i + m.capturedLength(0));
    prefix.replace(QStringLiteral("%%"), QStringLiteral("%"));
    suffix.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return prefix + number + suffix;
  }
  // No conversion was found, so the value does not appear at all and the format itself becomes the
  // cell's text.
  QString plain = format;
  return plain.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

}  // namespace

TZadColumnGrid::TZadColumnGrid(QWidget* AOwner) : TZadIrururOziz(AOwner) {
  FColumnCollection = CreateColumns();
  {
    // SynchColumns expects its caller to hold the guard; the inner block releases it as soon as
    // the counts agree.
    Column_Guard guard(*FColumnCollection);
    SynchColumns();
  }
  // Made up front because SavedColumn dereferences it without a check, whether or not the grid is
  // grouped.
  FSaveCol = std::make_unique<TGridColumnItem>();
}

// Raised in the destructor body, so the flag is already set when the members, and with them the
// collection and its items, are destroyed.
TZadColumnGrid::~TZadColumnGrid() { FColumnCollection->NoRecursiveUpdate = true; }

std::unique_ptr<TGridColumnCollection> TZadColumnGrid::CreateColumns() {
  return std::make_unique<TGridColumnCollection>(this);
}

void TZadColumnGrid::Loaded() {
  TZadIrururOziz::Loaded();
  {
    Column_Guard guard(*FColumnCollection);
    SynchColumns();
  }
  // Runs after the counts agree, so every column has its item, and after the inner block has
  // released the guard.
  FColumnCollection->SetOrganization();
}

QString TZadColumnGrid::GetVersionString() const { return Version_Text(Version_Number) + QStringLiteral(" Dec, 2026"); }

// ---- columns and items

void TZadColumnGrid::SetColCount(int Value) {
  // The base goes first because SynchColumns reads ColCount to learn how many items are wanted.
  TZadIrururOziz::SetColCount(Value);
  if (!FColumnCollection) return;  // still being made
  Column_Guard guard(*FColumnCollection);
  SynchColumns();
}

void TZadColumnGrid::SynchColumns() {
  // Items exist for hidden columns too: 5 shown and 2 hidden columns need 7 items. The difference
  // is added or dropped at the end of the list, so a change in the middle has to be matched by
  // InsertCols or RemoveCols, or later items would describe the wrong columns.
  const int wanted = ColCount() + NumHiddenColumns();
  while (FColumnCollection->Count() < wanted) FColumnCollection->Add();
  while (FColumnCollection->Count() > wanted) FColumnCollection->Delete(FColumnCollection->Count() - 1);
}

void TZadColumnGrid::UpdateColumnHeaders() {
  // Without a fixed row, row 0 holds data and not headers, so neither the items nor the header
  // list may be filled from it.
  if (FixedRows() <= 0) return;
  QStringList headers;
  for (int i = 0; i < FColumnCollection->Count(); ++i) {
    TGridColumnItem* item = FColumnCollection->GetItem(i);
    // An item's own header wins over the cell; the text in row 0 is taken only where the item has
    // none.
    if (item->Header().isEmpty()) {
      const QString typed = GetCellEx(i, 0);
      if (!typed.isEmpty()) item->StoreHeader(typed);
    }
    // An empty header is added as well, so that entry i of the list stays the header of item i.
    headers << item->Header();
  }
  SetColumnHeaders(headers);
}

void TZadColumnGrid::ColumnHeadersChanging() {
  if (!FColumnCollection) return;
  const QStringList& headers = ColumnHeaders();
  // The lists may differ in length: surplus headers are ignored, and items beyond the end of the
  // list keep the header they have.
  for (int i = 0; i < FColumnCollection->Count() && i < headers.size(); ++i)
    FColumnCollection->GetItem(i)->StoreHeader(headers[i]);
}

void TZadColumnGrid::InsertCols(int ColIndex, int CCount) {
  const int before = TotalColCount();
  // Held over the grid's insertion too: the footer recalculation it runs
  // must leave the item count to this function.
  Column_Guard guard(*FColumnCollection);
  TZadIrururOziz::InsertCols(ColIndex, CCount);
  // Counted from the grid itself rather than taken from CCount, so the items follow what the base
  // really did: 5 columns before and 7 after mean two new items.
  const int added = TotalColCount() - before;
  // The bound includes Count, which lets new items be appended behind the last one. Each insertion
  // at the same index pushes the earlier ones to the right.
  for (int k = 0; k < added && ColIndex <= FColumnCollection->Count(); ++k) FColumnCollection->Insert(ColIndex);
}

void TZadColumnGrid::RemoveCols(int ColIndex, int CCount) {
  const int before = TotalColCount();
  Column_Guard guard(*FColumnCollection);
  TZadIrururOziz::RemoveCols(ColIndex, CCount);
  // Only the columns the grid really removed take their items along.
  const int removed = before - TotalColCount();
  // The index stays put because each deletion moves the next item into its place: removing two at
  // 1 from A B C D deletes B, then C, and leaves A D.
  for (int k = 0; k < removed && ColIndex < FColumnCollection->Count(); ++k) FColumnCollection->Delete(ColIndex);
}

// Compares names exactly, case included, and returns the first match in item order, or null when
// no item has the name.
TGridColumnItem* TZadColumnGrid::GetColumnByName(const QString& AValue) const {
  for (int i = 0; i < FColumnCollection->Count(); ++i)
    if (FColumnCollection->GetItem(i)->Name() == AValue) return FColumnCollection->GetItem(i);
  return nullptr;
}

void TZadColumnGrid::ColumnMoved(int from, int to) {
  // The items stand by real column: both ends are read before the core's
  // move shifts the hidden columns' flags, after which `from` may show
  // another column when a hidden one stood next to the moved one.
  const Real_Col item_from = Real_Col_Of(from), item_to = Real_Col_Of(to);
  TZadIrururOziz::ColumnMoved(from, to);
  TGridColumnCollection& columns = *FColumnCollection;
  const int real_from = item_from.Index, real_to = item_to.Index;
  {
    Column_Guard guard(columns);
    const int top = TopRow();
    // An end without an item, or a move that ends on the same store column, leaves the items
    // alone; the headers and the event below are still handled.
    if (real_from >= 0 && real_to >= 0 && real_from < columns.Count() && real_to < columns.Count() &&
        real_from != real_to) {
      BeginUpdate();
      FColMoving = true;
      // The source is deleted before its new place is made, so its properties wait in a copy at
      // the end. Moving 0 to 2 in A B C D gives A B C D A, then B C D A, then B C A D A, and
      // dropping the copy leaves B C A D.
      TGridColumnItem* copy = columns.Add();
      copy->Assign(*columns.GetItem(real_from));
      columns.Delete(real_from);
      TGridColumnItem* moved = columns.Insert(real_to);
      // The copy is still the last item here: real_to is below the original count, so the
      // insertion lands in front of the copy even when the column moves to the last place.
      moved->Assign(*columns.GetItem(columns.Count() - 1));
      columns.Delete(columns.Count() - 1);
      // Puts back the scroll position read before the items were rearranged.
      SetTopRow(top);
      FColMoving = false;
      EndUpdate();
    }
    // Row 0 moved with its column; the header list follows the new order.
    if (FixedRows() > 0) {
      UpdateColumnHeaders();
    } else {
      // UpdateColumnHeaders returns at once without a fixed row, so the list is built from the
      // reordered items directly.
      QStringList headers;
      for (int i = 0; i < columns.Count(); ++i) headers << columns.GetItem(i)->Header();
      SetColumnHeaders(headers);
    }
  }
  // Called after the guard is released, with store columns rather than the display columns this
  // method was given.
  if (OnAfterColumnMoved) OnAfterColumnMoved(this, real_from, real_to);
}

void TZadColumnGrid::SwapColumns(int ACol1, int ACol2) {
  TZadIrururOziz::SwapColumns(ACol1, ACol2);
  TGridColumnCollection& columns = *FColumnCollection;
  // The base has already had its swap by now; the check only keeps the item exchange within the
  // list.
  if (ACol1 == ACol2 || ACol1 < 0 || ACol2 < 0 || ACol1 >= columns.Count() || ACol2 >= columns.Count()) return;
  {
    Column_Guard guard(columns);
    columns.Exchange(ACol1, ACol2);
  }
  // Row 0 swapped with the columns; the header list follows.
  if (FixedRows() > 0) UpdateColumnHeaders();
}

// ---- column popup

void TZadColumnGrid::mousePressEvent(QMouseEvent* event) {
  TZadIrururOziz::mousePressEvent(event);
  const QPoint pos = event->position().toPoint();
  const TGridCoord cell = MouseCoord(pos.x(), pos.y());
  // A negative coordinate means the press hit no cell, so there is no column whose menu could
  // open.
  if (cell.X < 0 || cell.Y < 0) return;
  Column_Popup(cell.X, cell.Y, event->button());
}

void TZadColumnGrid::Column_Popup(int ACol, int ARow, Qt::MouseButton Button) {
  // ACol is a display column, so it has to be translated before the item is looked up; with hidden
  // columns the two numbers differ.
  TGridColumnItem* item = Item_Of(Real_Col_Of(ACol));
  if (!item || !item->ColumnPopup()) return;
  const TColumnPopupType type = item->ColumnPopupType();
  const bool left_type = type == cpFixedCellsLClick || type == cpNormalCellsLClick || type == cpAllCellsLClick;
  // The left button needs one of the left-click types and the right button one of the others; any
  // other button ends here. A column set to cpAllCellsRClick therefore ignores a left click.
  if (Button == Qt::LeftButton ? !left_type : Button == Qt::RightButton ? left_type : true) return;
  QMenu* menu = item->ColumnPopup();
  // The handler runs before the menu is shown and can still adjust its entries. It also runs
  // before the area test below, so a call does not mean that the menu will open.
  if (OnColumnPopup) OnColumnPopup(this, ACol, ARow, menu);
  // Only the row decides between fixed and normal here; a cell in a fixed column below the header
  // rows counts as normal.
  const bool header = ARow < FixedRows();
  const bool fixed_type = type == cpFixedCellsLClick || type == cpFixedCellsRClick;
  const bool normal_type = type == cpNormalCellsLClick || type == cpNormalCellsRClick;
  const bool all_type = type == cpAllCellsLClick || type == cpAllCellsRClick;
  if (!(all_type || (header && fixed_type) || (!header && normal_type))) return;
  const TRect r = CellRect(ACol, ARow);
  // The menu opens at the cell's lower left corner, turned from viewport into screen coordinates.
  const QPoint at = viewport()->mapToGlobal(QPoint(r.Left, r.Bottom));
  if (ShowPopup)
    ShowPopup(menu, at);
  else
    menu->popup(at);
}

// ---- per-cell answers

TGridColumnItem* TZadColumnGrid::Item_Of(Real_Col ACol) const {
  // Callers take null as "no column answer" and leave the grid's own value in place. The first
  // test covers calls made before the collection exists.
  if (!FColumnCollection || ACol.Index < 0 || ACol.Index >= FColumnCollection->Count()) return nullptr;
  return FColumnCollection->GetItem(ACol.Index);
}

bool TZadColumnGrid::Is_Normal_Cell(int ACol, int ARow) const {
  // ACol is a store column, so the right limit counts the hidden columns: 5 shown, 2 hidden and 1
  // fixed on the right make 6 the first column outside.
  return ACol >= FixedCols() && ARow >= FixedRows() && ACol < ColCount() + NumHiddenColumns() - FixedRightCols() &&
         ARow < RowCount() - FixedFooters();
}

void TZadColumnGrid::GetInitialCellProps(int ACol, int ARow, QFont& AFont, TColor& AFontColor, TColor& ABrushColor,
                                         TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                         TVAlignment& VA, bool& WW, TCellGradientDirection& GD) {
  TGridColumnItem* item = Item_Of(Real_Col(ACol));
  if (!item) {
    TZadIrururOziz::GetInitialCellProps(ACol, ARow, AFont, AFontColor, ABrushColor, AColorTo, AMirrorColor,
                                        AMirrorColorTo, HA, VA, WW, GD);
    return;
  }
  AFont = item->Font().Font;
  AFontColor = item->Font().Color;
  ABrushColor = item->Color();
  // A column has one plain colour, so the gradient and mirror colours are cleared.
  AColorTo = AMirrorColor = AMirrorColorTo = clNone;
  HA = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
  VA = VAlignment();
  WW = GridWordWrap();
  GD = GradientVertical;
  // Fixed cells and banded columns give no background of their own here. IsFixed expects a display
  // column, hence the conversion.
  if (IsFixed(DisplColIndex(ACol), ARow) || (Bands().Active() && item->ShowBands())) ABrushColor = AColorTo = clNone;
}

QString TZadColumnGrid::GetFormattedCell(int ACol, int ARow) {
  TGridColumnItem* item = Item_Of(Real_Col(ACol));
  if (!item) return TZadIrururOziz::GetFormattedCell(ACol, ARow);
  // Starts from the item's format alone; the handler below may replace it and may also overrule
  // whether the text counts as a number.
  QString format = item->FloatFormat();
  const QString text = GetCellEx(ACol, ARow);
  const int kind = grid_text::ClassifyNumberText(text);
  bool is_float = kind == 0 || kind == 1;
  if (OnGetFloatFormat) OnGetFloatFormat(this, ACol, ARow, is_float, format);
  if (format.isEmpty() || !is_float) return text;
  bool ok = false;
  const double value = grid_text::ToConversionNumberText(text.trimmed()).toDouble(&ok);
  // The event may call a text a number that is none: it stays as it is.
  if (!ok || !std::isfinite(value)) return text;
  return Format_Column_Float(format, value);
}

void TZadColumnGrid::GetCellFloatFormat(int ACol, int ARow, QString& Format) {
  // The base answers first, and a column's format replaces that answer only when it is not empty.
  TZadIrururOziz::GetCellFloatFormat(ACol, ARow, Format);
  if (TGridColumnItem* item = Item_Of(Real_Col(ACol)); item && !item->FloatFormat().isEmpty())
    Format = item->FloatFormat();
}

TCellType TZadColumnGrid::GetCellType(int ACol, int ARow) {
  const TCellType kind = TZadIrururOziz::GetCellType(ACol, ARow);
  // A cell with a graphic of its own keeps its type; the column's check box fills in only for
  // empty normal cells.
  if (kind != ctEmpty || !Is_Normal_Cell(ACol, ARow)) return kind;
  TGridColumnItem* item = Item_Of(Real_Col(ACol));
  return item && item->Editor() == edDataCheckBox ? ctDataCheckBox : kind;
}

TCellGraphic* TZadColumnGrid::GetCellGraphic(int ACol, int ARow) {
  TCellGraphic* graphic = TZadIrururOziz::GetCellGraphic(ACol, ARow);
  // The cell's own graphic wins. During destruction the items are not consulted any more.
  if (graphic || Destroying() || !Is_Normal_Cell(ACol, ARow)) return graphic;
  TGridColumnItem* item = Item_Of(Real_Col(ACol));
  if (!item || item->Editor() != edDataCheckBox) return nullptr;
  // One member serves all cells of such columns and is filled again on each call, so the pointer
  // stays the grid's and its contents last only until the next call. The type here is
  // ctVirtCheckBox, while GetCellType reports ctDataCheckBox for the same cell.
  FCellGraphic.CellType = ctVirtCheckBox;
  FCellGraphic.CellTransparent = ControlLook().ControlStyle() == csFlat;
  // Placed as the grid places the check boxes it adds.
  FCellGraphic.CellHAlign = haBeforeText;
  FCellGraphic.CellVAlign = VAlignment() == vtaCenter ? vaCenter : VAlignment() == vtaBottom ? vaBottom : vaTop;
  return &FCellGraphic;
}

void TZadColumnGrid::DoUpdateColumnSize(Real_Col ACol, int& AWidth) {
  if (TGridColumnItem* item = Item_Of(ACol)) {
    // A limit of 0 or less is no limit. The maximum is applied second and wins a conflict: with
    // minimum 80 and maximum 50, a width of 60 becomes 80 and then 50.
    if (item->MinSize() > 0 && AWidth < item->MinSize()) AWidth = item->MinSize();
    if (item->MaxSize() > 0 && AWidth > item->MaxSize()) AWidth = item->MaxSize();
  }
  TZadIrururOziz::DoUpdateColumnSize(ACol, AWidth);
}

void TZadColumnGrid::DoUpdateColumnSizeAuto(Real_Col ACol, int& AWidth) {
  if (TGridColumnItem* item = Item_Of(ACol)) {
    // Automatic sizing has its own pair of limits, independent of MinSize and MaxSize: AutoMinSize
    // 40 with AutoMaxSize 0 turns 25 into 40 and leaves 500 as it is.
    if (item->AutoMinSize() > 0 && AWidth < item->AutoMinSize()) AWidth = item->AutoMinSize();
    if (item->AutoMaxSize() > 0 && AWidth > item->AutoMaxSize()) AWidth = item->AutoMaxSize();
  }
  TZadIrururOziz::DoUpdateColumnSizeAuto(ACol, AWidth);
}

void TZadColumnGrid::DoGetCellColor(int ACol, int ARow, TGridDrawState AState, TCanvas::Brush_State& ABrush,
                                    QFont& AFont, TColor& AFontColor) {
  TGridColumnItem* item = Item_Of(Real_Col(ACol));
  // Header rows are let through on purpose, since they take the item's header font; fixed columns
  // and footers keep the values passed in.
  if (item && ACol >= FixedCols() && ACol < ColCount() + NumHiddenColumns() - FixedRightCols() &&
      ARow < RowCount() - FixedFooters()) {
    const bool header = ARow < FixedRows();
    // A fixed column takes the fixed colour in its header rows too. Otherwise header rows and
    // active bands keep the brush they came with.
    if (item->Fixed())
      ABrush.Color = FixedColor();
    else if (!header && !(item->ShowBands() && Bands().Active()))
      ABrush.Color = item->Color();
    const TGridFont& font = header ? item->HeaderFont() : item->Font();
    AFont = font.Font;
    AFontColor = font.Color;
    if (HasCellProperties(ACol, ARow)) {
      const TCellProperties* props = GetGridObject(ACol, ARow);
      // The cell's own colours overlay the column's; clNone means that the cell sets none.
      if (props->BrushColor() != clNone) ABrush.Color = props->BrushColor();
      if (props->FontColor() != clNone) AFontColor = props->FontColor();
    }
  }
  TZadIrururOziz::DoGetCellColor(ACol, ARow, AState, ABrush, AFont, AFontColor);
}

void TZadColumnGrid::DoGetCellBorder(int ACol, int ARow, TCellBorders& Borders, TColor& PenColor, int& PenWidth) {
  if (TGridColumnItem* item = Item_Of(Real_Col(ACol)); item && ACol >= FixedCols() && ARow >= FixedRows()) {
    Borders = item->Borders();
    PenColor = item->BorderPen().Color;
    PenWidth = item->BorderPen().Width;
  }
  TZadIrururOziz::DoGetCellBorder(ACol, ARow, Borders, PenColor, PenWidth);
}

void TZadColumnGrid::DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TCanvas::Brush_State& ABrush,
                                         QFont& AFont, TColor& AFontColor) {
  if (TGridColumnItem* item = Item_Of(Real_Col(ACol))) {
    const bool fixed_part = ACol < FixedCols() || ARow < FixedRows() ||
                            ACol >= ColCount() + NumHiddenColumns() - FixedRightCols() ||
                            ARow >= RowCount() - FixedFooters();
    // Fixed parts on all four sides take only the font from the print settings; their brush and
    // font colour stay as passed in.
    if (fixed_part) {
      AFont = PrintSettings().FixedFont();
    } else {
      const TCellProperties* props = HasCellProperties(ACol, ARow) ? GetGridObject(ACol, ARow) : nullptr;
      if (item->Fixed()) {
        // For a fixed column the cell's own brush colour is not looked at, unlike in the branch
        // below.
        ABrush.Color = FixedColor();
      } else if (!(item->ShowBands() && Bands().Active() && Bands().Print())) {
        ABrush.Color = item->PrintColor();
        if (props && props->BrushColor() != clNone) ABrush.Color = props->BrushColor();
      }
      // The cell's font settings are applied only on top of a custom print font; without one the
      // print settings' font and colour are used unchanged.
      if (item->PrintFontCustom()) {
        AFont = item->PrintFont().Font;
        AFontColor = item->PrintFont().Color;
        if (props) Apply_Cell_Font(*props, AFont, AFontColor);
      } else {
        AFont = PrintSettings().Font();
        AFontColor = PrintSettings().FontColor();
      }
    }
  }
  TZadIrururOziz::DoGetCellPrintColor(ACol, ARow, AState, ABrush, AFont, AFontColor);
}

void TZadColumnGrid::DoGetCellPrintBorder(int ACol, int ARow, TCellBorders& Borders, TCanvas::Pen_State& APen) {
  TGridColumnItem* item = Item_Of(Real_Col(ACol));
  // Without custom print borders the borders and pen passed in go on to the base untouched.
  if (item && item->PrintBorderCustom() && ACol >= FixedCols() && ARow >= FixedRows()) {
    Borders = item->PrintBorders();
    APen = item->PrintBorderPen();
  }
  TZadIrururOziz::DoGetCellPrintBorder(ACol, ARow, Borders, APen);
}

void TZadColumnGrid::DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) {
  if (TGridColumnItem* item = Item_Of(Real_Col(ACol))) {
    HAlign = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
    // A cell with properties overrides the column's alignment, in header rows as well.
    if (HasCellProperties(ACol, ARow)) HAlign = GetGridObject(ACol, ARow)->Alignment();
  }
  TZadIrururOziz::DoGetAlignment(ACol, ARow, HAlign, VAlign);
}

void TZadColumnGrid::DoGetFormat(int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix) {
  if (TGridColumnItem* item = Item_Of(Real_Col(ACol))) {
    AStyle = item->SortStyle();
    aPrefix = item->SortPrefix();
    aSuffix = item->SortSuffix();
  }
  TZadIrururOziz::DoGetFormat(ACol, AStyle, aPrefix, aSuffix);
}

void TZadColumnGrid::DoGetEditorType(int ACol, int ARow, TEditorType& AEditor) {
  // Cleared first, so that a query no item answers cannot leave the previous column's settings for
  // PrepareCellEditor to load.
  FEditorSettingsSet = false;
  if (TGridColumnItem* item = Item_Of(Real_Col(ACol)); item && ACol >= FixedCols() && ARow >= FixedRows()) {
    AEditor = item->Editor();
    FEditorSettings = TColumnEditorSettings{item->ComboItems(), item->DropDownCount(), item->SpinMin(),
                                            item->SpinMax(),    item->SpinStep(),      item->EditLink()};
    FEditorSettingsSet = true;
  }
  // A column's float format stays with that column (GetCellFloatFormat);
  // opening an editor does not make it the grid's.
  TZadIrururOziz::DoGetEditorType(ACol, ARow, AEditor);
}

void TZadColumnGrid::DoIsFixedCell(int ACol, int ARow, bool& IsFixedCell) {
  if (TGridColumnItem* item = Item_Of(Real_Col_Of(ACol)); item && ACol >= FixedCols() && ARow >= FixedRows())
    IsFixedCell = item->Fixed();
  TZadIrururOziz::DoIsFixedCell(ACol, ARow, IsFixedCell);
}

void TZadColumnGrid::CheckCellEditable(int ACol, int ARow, bool& CanEdit) {
  // Fixed cells and columns without an item start as not editable; DoCanEditCell below receives
  // that answer and may change it.
  CanEdit = false;
  if (TGridColumnItem* item = Item_Of(Real_Col(ACol)); item && ACol >= FixedCols() && ARow >= FixedRows()) {
    CanEdit = !(item->ReadOnly() || item->Fixed());
    // The cell is asked only when the column allows editing, so its properties can lock a cell but
    // not unlock one in a read-only or fixed column.
    if (CanEdit && HasCellProperties(ACol, ARow)) CanEdit = !GetGridObject(ACol, ARow)->ReadOnly();
  }
  const QPoint base = BaseCell(ACol, ARow);
  DoCanEditCell(base.x(), base.y(), CanEdit);
}

void TZadColumnGrid::DoIsPasswordCell(int ACol, int ARow, bool& IsPassword) {
  if (TGridColumnItem* item = Item_Of(Real_Col(ACol))) IsPassword = item->Password();
  TZadIrururOziz::DoIsPasswordCell(ACol, ARow, IsPassword);
}

bool TZadColumnGrid::DoHasComboBox(int ACol, int ARow) {
  TGridColumnItem* item = Item_Of(Real_Col(ACol));
  bool result = item && ACol >= FixedCols() && ARow >= FixedRows() &&
                (item->Editor() == edComboEdit || item->Editor() == edComboList);
  // The handler sees the column's answer and may turn it either way, for fixed cells too.
  if (OnHasComboBox) OnHasComboBox(this, ACol, ARow, result);
  return result;
}

void TZadColumnGrid::DoGetCheckTrue(int ACol, int ARow, QString& Value) {
  TZadIrururOziz::DoGetCheckTrue(ACol, ARow, Value);
  // The item is applied after the base here, so on normal cells the column's text is the final
  // one.
  if (TGridColumnItem* item = Item_Of(Real_Col(ACol)); item && Is_Normal_Cell(ACol, ARow)) Value = item->CheckTrue();
}

void TZadColumnGrid::DoGetCheckFalse(int ACol, int ARow, QString& Value) {
  TZadIrururOziz::DoGetCheckFalse(ACol, ARow, Value);
  if (TGridColumnItem* item = Item_Of(Real_Col(ACol)); item && Is_Normal_Cell(ACol, ARow)) Value = item->CheckFalse();
}

int TZadColumnGrid::QueryEditLimit() {
  int limit = TZadIrururOziz::QueryEditLimit();
  if (Col() >= FixedCols())
    if (TGridColumnItem* item = Item_Of(Real_Col_Of(Col()))) limit = item->EditLength();
  return limit;
}

QString TZadColumnGrid::QueryEditMask(int ACol, int ARow) {
  QString mask;
  if (TGridColumnItem* item = Item_Of(Real_Col_Of(ACol)); item && ACol >= FixedCols()) mask = item->EditMask();
  const QString grid_mask = TZadIrururOziz::QueryEditMask(ACol, ARow);
  // The grid's mask takes precedence; the column's is used only when the grid has none.
  return grid_mask.isEmpty() ? mask : grid_mask;
}

void TZadColumnGrid::PrepareCellEditor(int ACol, int ARow) {
  // The editor query just made for this cell recorded its column's
  // settings.
  if (FEditorSettingsSet) {
    const TColumnEditorSettings& settings = FEditorSettings;
    TGridCombo* combo = Combobox();
    // The same combo serves every column, so the previous column's entries must go before this
    // one's are added.
    combo->Items().Clear();
    for (const QString& item : settings.ComboItems) combo->Items().Add(item);
    combo->SetDropDownCount(settings.DropDownCount);
    TGridSpin* spin = SpinEdit();
    spin->SetMinValue(settings.SpinMin);
    spin->SetMaxValue(settings.SpinMax);
    spin->SetIncrement(settings.SpinStep);
    // The cast gives null when the column has no link or the object is not a TEditLink, so a link
    // from an earlier column does not stay set.
    SetEditLink(qobject_cast<TEditLink*>(settings.EditLink));
    ControlLook().SetDropDownCount(settings.DropDownCount);
  }
  // Comes last, so the base prepares editors that already hold this column's settings.
  TZadIrururOziz::PrepareCellEditor(ACol, ARow);
}
