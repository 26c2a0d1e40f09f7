// Cell objects and the per-cell question dispatchers of TZadIrururOziz.
// Column arguments here are storage (real) columns, rows display rows.
#include <QFontMetrics>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "grid/core/cell_font.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/html/html_auto_link.h"
#include "grid/store/checked_format.h"
#include "grid/store/text_helpers.h"

// ---- cell objects

TCellGraphic* TZadIrururOziz::GetCellGraphic(int ACol, int ARow) {
  if (MouseActions().HotmailRowSelect() && ACol == 0) {
    // The shared row check box answers for every row of column 0: the
    // header's box for all data rows (grey while only some are selected),
    // every other row's box for its own selection.
    FCellGraphic.CellType = ctRowCheckBox;
    FCellGraphic.CellTransparent = FControlLook.ControlStyle() == csFlat;
    if (ARow == 0) {
      const int selected = SelectedRowCount(), rows = RowCount() - FixedRows();
      FCellGraphic.CellAngle = selected > 0 && selected < rows ? 1 : 0;
      FCellGraphic.CellBoolean = selected >= rows;
    } else {
      FCellGraphic.CellAngle = 0;
      FCellGraphic.CellBoolean = ARow > 0 && ARow < TotalRowCount() && RowSelect(Row_Select_Key(ARow));
    }
    return &FCellGraphic;
  }
  return dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(ACol, ARow));
}

TCellType TZadIrururOziz::GetCellType(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return ctEmpty;
  if (MouseActions().HotmailRowSelect() && ACol == 0) return ctRowCheckBox;
  const TCellGraphic* graphic = dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(ACol, ARow));
  return graphic ? graphic->CellType : ctEmpty;
}

TIntList* TZadIrururOziz::GetCellImages(int ACol, int ARow) {
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  return graphic && graphic->CellType == ctImages ? static_cast<TIntList*>(graphic->CellBitmap) : nullptr;
}

TCellGraphic* TZadIrururOziz::CreateCellGraphic(int ACol, int ARow) {
  auto* graphic = new TCellGraphic();
  // SetGraphicObjectEx frees the cell's own earlier object; a shared one is
  // never stored in a cell, so it is never touched.
  SetGraphicObjectEx(ACol, ARow, graphic);
  return graphic;
}

bool TZadIrururOziz::RemoveCellGraphic(int ACol, int ARow) {
  const Objects_Leave leave(*this, ACol, ARow, ACol, ARow);
  return Remove_Cell_Graphic(ACol, ARow);
}

bool TZadIrururOziz::Remove_Cell_Graphic(int ACol, int ARow) {
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic) return false;
  // A shared object (the row check box, a column's check box) is not the
  // cell's own: nothing to remove.
  if (graphic == &FCellGraphic || graphic != GetGraphicObjectEx(ACol, ARow)) return true;
  GetCellProperties(ACol, ARow)->SetGraphicObject(nullptr);
  delete graphic;
  if (!Destroying()) Repaint_Store_Cell(ACol, ARow);
  return true;
}

bool TZadIrururOziz::RemoveCellGraphicOfType(int ACol, int ARow, TCellType Kind) {
  return GetCellType(ACol, ARow) == Kind && RemoveCellGraphic(ACol, ARow);
}

bool TZadIrururOziz::HasCellType(int ACol, int ARow, std::initializer_list<TCellType> Kinds) {
  if (ACol < 0 || ARow < 0) return false;
  const QPoint base = BaseCell(ACol, ARow);
  const TCellGraphic* graphic = GetCellGraphic(base.x(), base.y());
  return graphic && std::find(Kinds.begin(), Kinds.end(), graphic->CellType) != Kinds.end();
}

bool TZadIrururOziz::HasCellControl(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return false;
  const QPoint base = BaseCell(ACol, ARow);
  switch (GetCellType(base.x(), base.y())) {
    case ctCheckBox:
    case ctDataCheckBox:
    case ctRadio:
    case ctButton:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctRadioButton:
    case ctTriStateCheckBox:
      return true;
    default:
      return false;
  }
}

bool TZadIrururOziz::IsDataCellObject(int ACol, int ARow) {
  const QPoint base = BaseCell(ACol, ARow);
  const TCellType kind = GetCellType(base.x(), base.y());
  return kind == ctDataCheckBox || kind == ctDataImage || kind == ctVirtCheckBox || kind == ctRowCheckBox;
}

void TZadIrururOziz::AddCheckBox(int ACol, int ARow, bool State, bool Data) {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= TotalRowCount())
    throw std::runtime_error("Invalid cell");
  const TCellVAlign val = FVAlignment == vtaCenter ? vaCenter : FVAlignment == vtaBottom ? vaBottom : vaTop;
  CreateCellGraphic(ACol, ARow)->SetCheckBox(State, Data, true, haBeforeText, val);
  // A data check box keeps a text that already is one of the two.
  if (Data && GetCellEx(ACol, ARow) != FCheckTrue && GetCellEx(ACol, ARow) != FCheckFalse)
    SetCellEx(ACol, ARow, State ? FCheckTrue : FCheckFalse);
}

void TZadIrururOziz::AddButton(int ACol, int ARow, int bw, int bh, const QString& Caption, TCellHAlign hal,
                               TCellVAlign val) {
  CreateCellGraphic(ACol, ARow)->SetButton(bw, bh, Caption, hal, val);
}

void TZadIrururOziz::SetAngle(int ACol, int ARow, int AAngle) { CreateCellGraphic(ACol, ARow)->SetAngle(AAngle); }

QList<QImage>* TZadIrururOziz::CellImageList(int, int) { return FGridImages ? &*FGridImages : nullptr; }

void TZadIrururOziz::DoComboCloseUp(int ARow, int ACol) {
  if (OnComboCloseUp) OnComboCloseUp(this, ARow, ACol);
}

void TZadIrururOziz::DoComboDropDown(int ARow, int ACol) {
  if (OnComboDropDown) OnComboDropDown(this, ARow, ACol);
}

qintptr TZadIrururOziz::CellImageKey(int ACol, int ARow) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic) return -1;
  switch (graphic->CellType) {
    case ctBitmap:
      return reinterpret_cast<qintptr>(graphic->CellBitmap);
    case ctIcon:
      // Icons are kept in the bitmap slot like bitmaps.
      return reinterpret_cast<qintptr>(graphic->CellBitmap ? graphic->CellBitmap : graphic->CellIcon);
    case ctImageList:
      return graphic->CellIndex;
    default:
      return -1;
  }
}

namespace {

QSize Image_Size(const void* slot) {
  const auto* image = static_cast<const QImage*>(slot);
  return image ? image->size() : QSize(0, 0);
}

// The size of one image of the list (its images share one size); 0 x 0
// without a list.
QSize List_Image_Size(const QList<QImage>* list) {
  return list && !list->isEmpty() ? list->front().size() : QSize(0, 0);
}

// A radio group: its items side by side (horizontal) or one above the
// other, each with 12 pixels for its circle.
QPoint Radio_Group_Size(const TCellGraphic& graphic, const QFontMetrics& metrics, int MinItemHeight) {
  const auto* items = static_cast<const QStringList*>(graphic.CellBitmap);
  const int count = items ? int(items->size()) : 0;
  const int text_height = metrics.boundingRect(QStringLiteral("gh")).height();
  if (graphic.CellBoolean) {
    int width = 0;
    for (int i = 0; i < count; ++i) width += metrics.horizontalAdvance((*items)[i]) + 12;
    return QPoint(width, text_height);
  }
  int width = 12;
  for (int i = 0; i < count; ++i) width = std::max(width, metrics.horizontalAdvance((*items)[i]) + 12);
  return QPoint(width, count * std::max(MinItemHeight, text_height));
}

}  // namespace

QPoint TZadIrururOziz::CalcCellGraphicSize(int ACol, int ARow, int Reserve) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic) return QPoint(0, 0);
  const bool has_text = !GetCellEx(ACol, ARow).isEmpty();
  const bool beside = graphic->CellHAlign == haBeforeText || graphic->CellHAlign == haAfterText;
  const bool over = graphic->CellVAlign == vaUnderText || graphic->CellVAlign == vaAboveText;
  // A picture next to text takes width only, one above or under it height.
  const auto sized = [&](QSize image, bool full_height) {
    return QPoint(beside || !has_text ? image.width() : 0, full_height || over || !has_text ? image.height() : 0);
  };
  const QFontMetrics metrics(GridFont());
  const QPoint cell = CellSize(DisplColIndex(ACol), ARow);
  const int margin_x = FPaintLook.XYOffsetTopLeftOnly ? FXYOffset.x() : 2 * FXYOffset.x();
  const int margin_y = FPaintLook.XYOffsetTopLeftOnly ? FXYOffset.y() : 2 * FXYOffset.y();
  QPoint size(0, 0);
  switch (graphic->CellType) {
    case ctBitmap:
      size = sized(Image_Size(graphic->CellBitmap), false);
      break;
    case ctIcon:
      size = sized(Image_Size(graphic->CellBitmap ? graphic->CellBitmap : graphic->CellIcon), true);
      break;
    case ctImageList:
    case ctDataImage:
      size = sized(List_Image_Size(CellImageList(ACol, ARow)), false);
      break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
      size = QPoint(FControlLook.CheckSize(), FControlLook.CheckSize());
      break;
    case ctRadioButton:
      size = QPoint(FControlLook.RadioSize(), FControlLook.RadioSize());
      break;
    case ctRadio:
      size = Radio_Group_Size(*graphic, metrics, 16);
      break;
    case ctPicture:
    case ctFilePicture:
      size = graphic->GetPictureSize(cell.x() - margin_x - 1, cell.y() - margin_y - Reserve - 1, has_text);
      break;
    case ctImages: {
      const auto* list = static_cast<const TIntList*>(graphic->CellBitmap);
      const int count = list ? list->Count() : 0;
      const QSize image = List_Image_Size(CellImageList(ACol, ARow));
      size = graphic->CellBoolean ? QPoint(count * image.width(), image.height())
                                  : QPoint(image.width(), count * image.height());
      break;
    }
    case ctButton:
    case ctBitButton: {
      const int bw = graphic->CellIndex & 0xFFFF, bh = (uint32_t(graphic->CellIndex) >> 16) & 0xFFFF;
      if (has_text) {
        size.setX(graphic->CellHAlign == haCenter || over ? 0
                  : graphic->CellHAlign == haFull       ? metrics.horizontalAdvance(graphic->CellText) + 4
                                                        : bw);
        size.setY(over ? bh : 0);
      } else {
        size = QPoint(graphic->CellHAlign == haFull ? metrics.horizontalAdvance(graphic->CellText) + 4 : bw, bh);
      }
      break;
    }
    case ctProgressPie:
      size = QPoint(20, 20);
      break;
    case ctInterface: {
      // The cell's size stands in for a missing interface or a zero side.
      TCellInterface* face = Cell_Interface(*graphic);
      const int w = face ? face->GetWidth() : 0, h = face ? face->GetHeight() : 0;
      size = w == 0 || h == 0 ? cell : QPoint(w, h);
      break;
    }
    case ctRating:
      size = QPoint(graphic->CellAngle * 18, 16);
      break;
    default:
      break;
  }
  const bool keeps_width =
      graphic->CellType == ctRating || (graphic->CellType == ctButton && !has_text && !graphic->CellText.isEmpty());
  if (graphic->CellVAlign == vaFull) size.setY(cell.y());
  if (graphic->CellHAlign == haFull && !keeps_width) size.setX(cell.x());
  return size;
}

QPoint TZadIrururOziz::CalcPrintGraphicSize(int ACol, int ARow, int AWidth, int AHeight, double Scale) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic) return QPoint(0, 0);
  const bool has_text = !GetCellEx(ACol, ARow).isEmpty();
  const bool beside = graphic->CellHAlign == haBeforeText || graphic->CellHAlign == haAfterText;
  const QFontMetrics metrics(GridFont());
  const int display = DisplColIndex(ACol);
  switch (graphic->CellType) {
    case ctBitmap:
    case ctIcon: {
      const QSize image = Image_Size(graphic->CellBitmap ? graphic->CellBitmap : graphic->CellIcon);
      return QPoint(image.width(), image.height());
    }
    case ctImageList: {
      const QSize image = List_Image_Size(CellImageList(ACol, ARow));
      return QPoint(beside || !has_text ? image.width() : 0, image.height());
    }
    case ctDataImage: {
      const QSize image = List_Image_Size(CellImageList(ACol, ARow));
      return QPoint(image.width(), image.height());
    }
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
      return QPoint(FControlLook.CheckSize(), FControlLook.CheckSize());
    case ctRadioButton:
      return QPoint(FControlLook.RadioSize(), FControlLook.RadioSize());
    case ctRadio:
      return Radio_Group_Size(*graphic, metrics, 0);
    case ctImages: {
      const auto* list = static_cast<const TIntList*>(graphic->CellBitmap);
      const int count = list ? list->Count() : 0;
      const QSize image = List_Image_Size(CellImageList(ACol, ARow));
      return graphic->CellBoolean ? QPoint(count * image.width(), image.height())
                                  : QPoint(image.width(), count * image.height());
    }
    case ctPicture:
    case ctFilePicture: {
      // The room is the page's, in print units: it is taken back to screen
      // pixels first, so that a picture that keeps its own size is as large
      // as the other graphics once the caller scales the result.
      if (Scale <= 0) return graphic->GetPictureSize(AWidth, AHeight, has_text);
      return graphic->GetPictureSize(int(std::lround(AWidth / Scale)), int(std::lround(AHeight / Scale)), has_text);
    }
    case ctProgress:
    case ctXPProgress:
      return QPoint(ColWidths(display), RowHeights(ARow));
    case ctButton:
    case ctBitButton:
      return QPoint(graphic->CellIndex & 0xFFFF, (uint32_t(graphic->CellIndex) >> 16) & 0xFFFF);
    case ctProgressPie:
      return QPoint(20, 20);
    case ctInterface: {
      TCellInterface* face = Cell_Interface(*graphic);
      const QPoint cell = CellSize(display, ARow);
      const int w = face ? face->GetWidth() : 0, h = face ? face->GetHeight() : 0;
      return QPoint(w == 0 ? cell.x() : w, h == 0 ? cell.y() : h);
    }
    case ctShape: {
      const int side = RowHeights(ARow) - 2 * FXYOffset.y();
      return QPoint(side, side);
    }
    default:
      return QPoint(0, 0);
  }
}

// ---- per-cell questions

void TZadIrururOziz::DoGetDisplText(int ACol, int ARow, QString& Value) {
  TBaseGrid::DoGetDisplText(ACol, ARow, Value);
  // The first prefix found, in this order, makes its URL a link.
  if (FURLShowInText) {
    QString linked;
    for (const char* prefix : kAutoLinkPrefixes)
      if (InsertAutoLink(Value, QLatin1String(prefix), linked)) {
        Value = linked;
        break;
      }
  }
  if (FGrouping.ShowGroupCount() && ACol == 1) Value += Group_Count_Text(ARow);
}

QString TZadIrururOziz::Group_Count_Text(int ARow) {
  TCellGraphic* node = ARow >= 0 && ARow < RowCount() ? Node_At(ARow) : nullptr;
  if (!node) return QString();
  // A span of 0 reaches to the next node row.
  const int span = node->CellIndex > 0 ? node->CellIndex : Group_End(ARow, *node) - ARow;
  const int n = std::max(0, span - GetSubNodeCount(ARow) - 1);
  const QString format = FGrouping.GroupCountFormat();
  if (!format.isEmpty()) {
    // A format that does not take one integer falls back to the plain count.
    try {
      return Format_Integers(format, {n});
    } catch (const EConvertError&) {
    }
  }
  return QStringLiteral(" (%1)").arg(n);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#endif

bool TZadIrururOziz::Shown_Text_Is_Stored(int ACol, bool Decorated) {
  if (OnGetDisplText || OnGetDisplWideText) return false;
  if (Decorated && (FURLShowInText || (FGrouping.ShowGroupCount() && ACol == 1))) return false;
  // An application's override must see every cell it is asked for. GCC
  // names the function a virtual call on this object would run; elsewhere
  // only the string grid's own class counts.
#if defined(__GNUC__) && !defined(__clang__)
  using Text_Fn = void (*)(TBaseGrid*, int, int, QString&);
  return (Text_Fn)(this->*(&TZadIrururOziz::DoGetDisplText)) == (Text_Fn)(&TZadIrururOziz::DoGetDisplText) &&
         (Text_Fn)(this->*(&TBaseGrid::DoGetDisplWideText)) == (Text_Fn)(&TBaseGrid::DoGetDisplWideText);
#else
  return typeid(*this) == typeid(TZadIrururOziz);
#endif
}

QString TZadIrururOziz::Undecorated_Text(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount()) return QString();
  if (Shown_Text_Is_Stored(ACol, false)) {
    // Through a merged block's base cell, as GetCellEx reads.
    const QPoint base = HasCellProperties(ACol, ARow) ? BaseCell(ACol, ARow) : QPoint(ACol, ARow);
    return GetGridCell(base.x(), base.y());
  }
  // Both settings off for the one read (the painter's road stays as it is);
  // put back whatever the events do.
  struct Count_Off {
    TGrouping& grouping;
    const bool was = grouping.ShowGroupCount();
    ~Count_Off() { grouping.SetShowGroupCount(was); }
  } count{FGrouping};
  FGrouping.SetShowGroupCount(false);
  const QScopedValueRollback<bool> links(FURLShowInText, false);
  const QString text = GetCellEx(ACol, ARow);
  // A wide display event hands its text back coded; it shows decoded.
  return OnGetDisplWideText ? grid_text::DecodeWideCellText(text) : text;
}

TRect TZadIrururOziz::Mirrored_In_Cell(const TRect& R, const TRect& C) const {
  if (!isRightToLeft()) return R;
  return TRect{C.Left + C.Right - R.Right, R.Top, C.Left + C.Right - R.Left, R.Bottom};
}

bool TZadIrururOziz::IsFixed(int ACol, int ARow) {
  // A covered cell is as fixed as its block's base cell; footer rows and
  // the right fixed columns are fixed whatever the cell says.
  if (ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount()) {
    const QPoint base = BaseCell(RealColIndex(ACol), ARow);
    ACol = DisplColIndex(base.x());
    ARow = base.y();
  }
  if (ARow >= RowCount() - FFixedFooters || (ACol >= ColCount() - FFixedRightCols && ACol <= ColCount() - 1))
    return true;
  bool fixed = false;
  DoIsFixedCell(ACol, ARow, fixed);
  return fixed;
}

void TZadIrururOziz::GetInitialCellProps(int ACol, int ARow, QFont& AFont, TColor& AFontColor, TColor& ABrushColor,
                                         TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                         TVAlignment& VA, bool& WW, TCellGradientDirection& GD) {
  TGridDrawState state = 0;
  TCanvas::Brush_State brush;
  // The look the painter would use; a cell of a display column asks by its
  // display index. The cell's properties being made are not read yet.
  FInitialLook = true;
  GetVisualProperties(DisplColIndex(ACol), ARow, state, false, false, false, brush, AColorTo, AMirrorColor,
                      AMirrorColorTo, AFont, AFontColor, HA, VA, WW, GD);
  FInitialLook = false;
  ABrushColor = brush.Color;
  // Layers under the cell (fixed look, bands, a gradient background, the
  // selection) show through: new properties take no background of their own.
  const bool gradient =
      FBackGround.Display == bdGradientHorz || FBackGround.Display == bdGradientVert;
  if (IsFixed(DisplColIndex(ACol), ARow) || FBands->Active() || gradient || (state & gdSelected))
    ABrushColor = AColorTo = clNone;
}

void TZadIrururOziz::GetCellFloatFormat(int, int, QString& Format) { Format = FFloatFormat; }

void TZadIrururOziz::DoCanEditCell(int ACol, int ARow, bool& CanEdit) {
  if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TZadIrururOziz::DoGridHint(int ACol, int ARow, QString& HintStr) {
  if (OnGridHint) OnGridHint(this, ARow, ACol, HintStr);
}

void TZadIrururOziz::DoGetCellColor(int ACol, int ARow, TGridDrawState AState, TCanvas::Brush_State& ABrush,
                                    QFont& AFont, TColor& AFontColor) {
  const int display = DisplColIndex(ACol);
  if (FActiveCellShow && ((display + 1 == FixedCols() && FixedCols() > 0 && ARow == Row()) ||
                          (ARow + 1 == FixedRows() && FixedRows() > 0 && display == Col()))) {
    AFont = FActiveCellFont;
    ABrush.Color = FActiveCellColor;
  }
  if (const TCellProperties* props = Block_Look_Props(ACol, ARow)) {
    switch (GetCellType(ACol, ARow)) {
      case ctIcon:
      case ctNone:
      case ctImageList:
      case ctEmpty:
      case ctImages:
      case ctComment:
        if (props->BrushColor() != clNone) ABrush.Color = props->BrushColor();
        break;
      default:
        break;
    }
    Apply_Cell_Font(*props, AFont, AFontColor);
  }
  if (OnGetCellColor) OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont, AFontColor);
}

void TZadIrururOziz::DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TCanvas::Brush_State& ABrush,
                                         QFont& AFont, TColor& AFontColor) {
  if (OnGetCellPrintColor) OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont, AFontColor);
}

void TZadIrururOziz::DoGetCellBorder(int ACol, int ARow, TCellBorders& Borders, TColor& PenColor, int& PenWidth) {
  if (ACol > 0 && FGrouping.HeaderUnderline() && IsNode(ARow)) {
    Borders = cbBottom;
    PenColor = FGrouping.HeaderLineColor();
    PenWidth = FGrouping.HeaderLineWidth();
  }
  if (ACol > 0 && FGrouping.SummaryLine() && IsSummary(ARow)) {
    Borders = cbTop;
    PenColor = FGrouping.SummaryLineColor();
    PenWidth = FGrouping.SummaryLineWidth();
  }
  if (OnGetCellBorder) OnGetCellBorder(this, ARow, ACol, PenColor, PenWidth, Borders);
}

void TZadIrururOziz::DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) {
  if (ACol == 0 && FMouseActions->HotmailRowSelect()) HAlign = taCenter;
  if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TZadIrururOziz::DoGetEditorTypeRaw(int ACol, int ARow, TEditorType& AEditor) {
  if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

void TZadIrururOziz::DoGetEditorType(int ACol, int ARow, TEditorType& AEditor) {
  if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

bool TZadIrururOziz::IsEditorNone(int ACol, int ARow) {
  if (!OnGetEditorType) return false;
  TEditorType editor = edNormal;
  OnGetEditorType(this, ACol, ARow, editor);
  return editor == edNone;
}

void TZadIrururOziz::DoIsFixedCell(int ACol, int ARow, bool& IsFixedCell) {
  if (IsFixedCell) return;
  IsFixedCell = (FFixedRowAlways && ARow <= FFixedRowsMin && RowCount() == FFixedRowsMin) ||
                (FFixedColAlways && ACol < FFixedColsMin && ColCount() == FFixedColsMin) || ACol < FixedCols() ||
                ARow < FixedRows();
  if (!IsFixedCell && OnIsFixedCell) OnIsFixedCell(this, ARow, ACol, IsFixedCell);
}

void TZadIrururOziz::CheckCellEditable(int ACol, int ARow, bool& CanEdit) {
  const QPoint base = BaseCell(ACol, ARow);
  if (HasCellProperties(base.x(), base.y()) && CanEdit) {
    CanEdit = !Store().Object(base.x(), base.y())->ReadOnly();
    if (!(Options() & goEditing) && !FEditDisable && !FMouseActions->RangeSelectAndEdit()) CanEdit = false;
  }
  if (base.x() < ColCount() + NumHiddenColumns())
    DoCanEditCell(base.x(), base.y(), CanEdit);
  else
    CanEdit = true;
}

void TZadIrururOziz::DoIsPasswordCell(int ACol, int ARow, bool& IsPassword) {
  if (OnIsPasswordCell) OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

void TZadIrururOziz::DoGetWordWrap(int ACol, int ARow, bool& WordWrapValue) {
  if (OnGetWordWrap) OnGetWordWrap(this, ACol, ARow, WordWrapValue);
}

bool TZadIrururOziz::DoHasComboBox(int ACol, int ARow) {
  bool has = false;
  if (OnHasComboBox) {
    OnHasComboBox(this, ACol, ARow, has);
    return has;
  }
  if (!FControlLook.DropDownAlwaysVisible()) return false;
  // The always-visible button follows the cell's editor type.
  TEditorType editor = FDefaultEditor;
  DoGetEditorType(ACol, ARow, editor);
  return editor == edComboEdit || editor == edComboList;
}

bool TZadIrururOziz::DoHasSpinEdit(int ACol, int ARow) {
  if (ACol < FixedCols() || ARow < FixedRows()) return false;
  bool has = false;
  if (OnHasSpinEdit) {
    OnHasSpinEdit(this, ACol, ARow, has);
    return has;
  }
  if (!FControlLook.SpinButtonsAlwaysVisible()) return false;
  TEditorType editor = FDefaultEditor;
  DoGetEditorTypeRaw(ACol, ARow, editor);
  return editor == edSpinEdit || editor == edFloatSpinEdit || editor == edTimeSpinEdit || editor == edDateSpinEdit;
}

void TZadIrururOziz::DoGetCheckTrue(int ACol, int ARow, QString& Value) {
  Value = FCheckTrue;
  if (OnGetCheckTrue) OnGetCheckTrue(this, ACol, ARow, Value);
}

void TZadIrururOziz::DoGetCheckFalse(int ACol, int ARow, QString& Value) {
  Value = FCheckFalse;
  if (OnGetCheckFalse) OnGetCheckFalse(this, ACol, ARow, Value);
}

bool TZadIrururOziz::DoGetColumnFilter(int Column) {
  FFilterList.clear();
  FFilterConditions.clear();
  if (FFilterDropDownAuto && (Column >= FixedCols() || FFilterDropDownColumns == fdAll)) {
    // Display text -> condition; a value with blanks is matched as a quoted
    // whole. The two are kept apart, so values holding "=" or quotes stay
    // intact.
    // Ordered and merged as the user reads them: "boston" and "Boston" are
    // one entry (the first met).
    const auto no_case = [](const QString& a, const QString& b) {
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    std::map<QString, QString, decltype(no_case)> values(no_case);
    auto add = [&](const QString& v) { values.emplace(v, v.contains(' ') ? '"' + v + '"' : v); };
    const int real = RealColIndex(Column);
    for (int r = FixedRows(); r <= RowCount() - FFixedFooters - 1; ++r) add(GetCellEx(real, r).trimmed());
    if (!FFilterIncremental)
      for (const auto& item : FGridItems)
        if (const size_t cell = item->Items.Find(real); cell != Cell_Store::Detached_Row::npos)
          add(item->Items.Text(cell));
    for (const auto& [display, condition] : values) {
      FFilterList << display;
      FFilterConditions << condition;
    }
    if (!FFilterDropDownClear.isEmpty()) {
      FFilterList.prepend(FFilterDropDownClear);
      FFilterConditions.prepend(QString());
    }
  }
  if (OnGetColumnFilter) OnGetColumnFilter(this, Column, FFilterList);
  return !FFilterList.isEmpty();
}

void TZadIrururOziz::DoCanAddRow(bool& CanAdd) {
  if (OnCanAddRow) OnCanAddRow(this, CanAdd);
}

void TZadIrururOziz::DoCanInsertRow(int ARow, bool& CanInsert) {
  if (OnCanInsertRow) OnCanInsertRow(this, ARow, CanInsert);
}

// ---- sizing permission

TGridState TZadIrururOziz::CalcSizingState(int X, int Y, int& Index) {
  TGridState state = TBaseGrid::CalcSizingState(X, Y, Index);
  // The column left of the line (the row above it) is asked; a refusal
  // leaves the line as a plain cell edge.
  if (state == gsColSizing) {
    const TGridCoord cell = MouseCoord(X - 6, Y);
    if (cell.Y >= 0 && cell.Y < FixedRows() && cell.X >= 0) {
      bool allow = true;
      if (OnColumnSize) OnColumnSize(this, cell.X, allow);
      if (!allow) {
        state = gsNormal;
        Index = -1;
      }
    }
  }
  if (state == gsRowSizing) {
    const TGridCoord cell = MouseCoord(X, Y - 6);
    if (cell.X >= 0 && cell.X < FixedCols()) {
      bool allow = true;
      if (OnRowSize) OnRowSize(this, cell.Y, allow);
      if (!allow) {
        state = gsNormal;
        Index = -1;
      }
    }
  }
  return state;
}
