#pragma once
// TBaseGrid: the cell store grid beneath the string grid. Adds to the
// platform grid the per-cell properties, merged cells, cell text read and
// written through a merged block's base cell and passed through the
// display-text hooks, and its own grid lines and cell painting.
//
// Every window reads and writes table cells through GetCellEx/SetCellEx and
// colours them through GetCellProperties(c, r)->SetBrushColor.
#include <QFont>
#include <QPointer>
#include <functional>

#include "controls/canvas.h"
#include "controls/tcolor.h"
#include "grid/core/platform_grid.h"

enum TGridSelectionStyle { ssDefault, ssVista, ssWin7, ssOffice2007 };
enum THoverRowCell : uint8_t { hcNormal = 1, hcFixed = 2, hcSelected = 4 };
using THoverRowCells = uint8_t;

class TBaseGrid;
class TZadGridUndoRedo;
using TGetDisplTextEvent = std::function<void(TBaseGrid* Sender, int ACol, int ARow, QString& Value)>;
// The wide variant: the same text as UTF-16 (QString is UTF-16 already).
using TGetDisplWideTextEvent = std::function<void(TBaseGrid* Sender, int ACol, int ARow, QString& Value)>;

class TBaseGrid : public Platform_Grid {
  Q_OBJECT

 public:
  explicit TBaseGrid(QWidget* parent = nullptr);
  ~TBaseGrid() override;

  // ---- cell text and objects
  QString GetCellEx(int c, int r);
  // Inlined into the caller's loop even by clang, which would keep a copy
  // per file and call it for every cell.
  [[gnu::always_inline]] void SetCellEx(int c, int r, const QString& Value) {
    // A text into a plain cell, the bulk of every fill, makes no call.
    if (c < 0 || r < 0 || FHideLastRow || HasCellProperties(c, r)) {
      Set_Cell_Text(c, r, Value);
      return;
    }
    Store().Set_Text(c, r, Value);
    Invalidate_Store_Cell(c, r);
  }
  QString GetGridCell(int c, int r) const {
    Catch_Up_Row(r);
    return Store().Text(c, r);
  }
  void SetGridCell(int c, int r, const QString& Value) { Store().Set_Text(c, r, Value); }
  TCellProperties* GetGridObject(int c, int r) const { return Store().Object(c, r); }
  void SetGridObject(int c, int r, TCellProperties* Value) { Store().Set_Object(c, r, Value); }
  quintptr GetObjectEx(int c, int r) const;
  void SetObjectEx(int c, int r, quintptr Value);
  TCellObjectBase* GetGraphicObjectEx(int c, int r) const;
  void SetGraphicObjectEx(int c, int r, TCellObjectBase* Value);
  TCellProperties* GetCellProperties(int c, int r);
  void SetCellProperties(int c, int r, TCellProperties* Value);
  static TCellObjectBase* GraphicObjectOf(const TCellProperties* Props);

  // ---- merging and geometry
  virtual void MergeCells(int c, int r, int spanx, int spany);
  virtual void SplitCells(int c, int r);
  bool IsBaseCell(int ACol, int ARow) const { return Store().IsBaseCell(ACol, ARow); }
  bool IsMergedCell(int ACol, int ARow) const { return Store().IsMergedCell(ACol, ARow); }
  bool IsMergedNonBaseCell(int ACol, int ARow) const { return Store().IsMergedNonBaseCell(ACol, ARow); }
  bool IsXMergedCell(int ACol, int ARow) const { return Store().IsXMergedCell(ACol, ARow); }
  bool IsYMergedCell(int ACol, int ARow) const { return Store().IsYMergedCell(ACol, ARow); }
  QPoint BaseCell(int ACol, int ARow) const { return Store().BaseCell(ACol, ARow); }
  QPoint CellSpan(int ACol, int ARow) const { return Store().CellSpan(ACol, ARow); }
  QPoint CellExt(int ACol, int ARow) const { return Store().CellExt(ACol, ARow); }
  TGridRect FullCell(int c, int r) const { return Store().FullCell(c, r); }
  int MinRowSpan(int ARow) const { return Store().MinRowSpan(ARow); }
  int MaxRowSpan(int ARow) const { return Store().MaxRowSpan(ARow); }
  bool RowSpanIdentical(int ARow1, int ARow2) const { return Store().RowSpanIdentical(ARow1, ARow2); }
  bool ColSpanIdentical(int ACol1, int ACol2) const { return Store().ColSpanIdentical(ACol1, ACol2); }
  bool HasCellProperties(int c, int r) const { return Store().HasCellProperties(c, r); }
  bool FindBaseCell(int c, int r, int& BaseCol, int& BaseRow) const {
    return Store().FindBaseCell(c, r, BaseCol, BaseRow);
  }
  // The properties that give a cell its look: a block's base's for every
  // cell of the block, so a covered cell standing for its block while the
  // base's column is hidden looks as the base does. Null without properties.
  const TCellProperties* Block_Look_Props(int c, int r) const {
    const QPoint base = BaseCell(c, r);
    return HasCellProperties(base.x(), base.y()) ? Store().Object(base.x(), base.y()) : nullptr;
  }
  // ---- merged blocks as shown
  // The merge queries above take store columns. A grid that hides columns
  // shows a block over its shown columns only; these answer for a display
  // column. Here display and store columns are one.
  virtual int Store_Col(int ACol) const { return ACol; }
  // The display column of a store column; a hidden one gets the display
  // column of the next shown one.
  virtual int Shown_Col(int RCol) const { return RCol; }
  virtual bool Is_Col_Shown(int RCol) const { return (void)RCol, true; }
  // The block of a shown cell in display columns: from its first to its last
  // shown column, over its rows. A cell outside a block is its own block.
  TGridRect Shown_Block(int ACol, int ARow) const;
  // As FindBaseCell for a shown cell: true when it is its block's first shown
  // cell (its base, unless the base column is hidden) or in no block; the
  // outputs name that first shown cell.
  bool Find_Shown_Base(int ACol, int ARow, int& BaseCol, int& BaseRow) const;
  // A shown cell other than its block's first shown cell.
  bool Is_Shown_Covered(int ACol, int ARow) const {
    int c = ACol, r = ARow;
    return !Find_Shown_Base(ACol, ARow, c, r);
  }
  // IsMergedCell and CellSpan of a shown cell: the span counts the block's
  // shown columns.
  bool Is_Shown_Merged(int ACol, int ARow) const { return IsMergedCell(Store_Col(ACol), ARow); }
  QPoint Shown_Span(int ACol, int ARow) const {
    if (CellSpan(Store_Col(ACol), ARow) == QPoint(0, 0)) return QPoint(0, 0);
    const TGridRect block = Shown_Block(ACol, ARow);
    return QPoint(block.Right - block.Left, block.Bottom - block.Top);
  }
  // Display column, row: a merged block's whole rectangle over its shown
  // columns; a cell with a control its unclipped one; else the platform's
  // rectangle (empty out of view).
  TRect CellRect(int c, int r) const;
  QPoint CellSize(int c, int r) const;
  void RepaintCell(int c, int r) override;
  void Repaint_Store_Cell(int RCol, int ARow) override;
  // Repaints where Props lie now. OwnerCol and OwnerRow name the cell it
  // was made for; once a row or column moved, every properties object is
  // given its cell again (one walk, the next writes find theirs at once).
  void Repaint_Holder_Of(TCellProperties& Props) override;
  // A plain cell named by its store column; a hidden column's shows nowhere.
  void Invalidate_Store_Cell(int RCol, int ARow) {
    // A grid off screen is filled through here: it asks nothing.
    if (isVisible() && Is_Col_Shown(RCol)) InvalidateCell(Shown_Col(RCol), ARow);
  }
  void MoveToBaseCell();
  int MergeCount() const { return Store().MergeCount(); }

  // ---- freeing and resetting (used when rows and columns move)
  void FreeCellPropertiesRange(int FromCol, int FromRow, int ToCol, int ToRow);
  void FreeCellProperties(int c, int r);
  // Clears the slot (the properties moved elsewhere) and empties the cell's
  // own text.
  void ResetCell(int c, int r);
  void ResetRowCells(int ARow);
  void ResetColumnCells(int ACol);

  // ---- properties
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  const QFont& GridFont() const { return FFont; }
  void SetGridFont(const QFont& Value);
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor Value);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int Value);
  TColor GridLineColor() const { return FGridLineColor; }
  void SetGridLineColor(TColor Value);
  TColor GridFixedLineColor() const { return FGridFixedLineColor; }
  void SetGridFixedLineColor(TColor Value);
  bool ActiveRowShow() const { return FActiveRowShow; }
  void SetActiveRowShow(bool Value);
  TColor ActiveRowColor() const { return FActiveRowColor; }
  void SetActiveRowColor(TColor Value);
  TColor ActiveRowColorTo() const { return FActiveRowColorTo; }
  void SetActiveRowColorTo(TColor Value);
  TColor ActiveRowMirrorColor() const { return FActiveRowMirrorColor; }
  void SetActiveRowMirrorColor(TColor Value);
  TColor ActiveRowMirrorColorTo() const { return FActiveRowMirrorColorTo; }
  void SetActiveRowMirrorColorTo(TColor Value);
  TGridSelectionStyle SelectionStyle() const { return FSelectionStyle; }
  void SetSelectionStyle(TGridSelectionStyle Value);
  bool WordWrap() const override { return FWordWrap; }
  void SetWordWrap(bool Value) { FWordWrap = Value; }
  bool HoverRow() const { return FHoverRow; }
  void SetHoverRow(bool Value) { FHoverRow = Value; }
  TColor HoverRowColor() const { return FHoverRowColor; }
  void SetHoverRowColor(TColor Value) { FHoverRowColor = Value; }
  TColor HoverRowColorTo() const { return FHoverRowColorTo; }
  void SetHoverRowColorTo(TColor Value) { FHoverRowColorTo = Value; }
  THoverRowCells HoverRowCells() const { return FHoverRowCells; }
  void SetHoverRowCells(THoverRowCells Value) { FHoverRowCells = Value; }
  int HoverRowIdx() const { return FHoverRowIdx; }
  void SetHoverRowIdx(int Value) { FHoverRowIdx = Value; }
  bool ShowSel() const { return FShowSel; }
  void SetShowSel(bool Value) { FShowSel = Value; }
  bool HideLastRow() const { return FHideLastRow; }
  void SetHideLastRow(bool Value) { FHideLastRow = Value; }
  int NormalRowCount() const { return FNormalRowCount; }
  void SetNormalRowCount(int Value) { FNormalRowCount = Value; }
  int PaintID() const { return FPaintID; }
  bool HasCellProps() const { return Store().HasCellProps(); }
  void SetHasCellProps(bool Value) { Store().Set_HasCellProps(Value); }

  // The undo list cell edits are registered with (grid/undo/); naming one
  // attaches it to this grid, and the grid forgets a list that goes.
  TZadGridUndoRedo* UndoRedo() const;
  void SetUndoRedo(TZadGridUndoRedo* Value);
  // Where a row named by Row_Key is now: a display row, or a real row out
  // of the display (Hidden); Row -1 when the row is gone.
  struct Keyed_Row {
    int Row = -1;
    bool Hidden = false;
    // The cell's own text even where a block covers it now: the change
    // was made to the cell itself, before the block came.
    bool Own = false;
    // Past the end after a RowCount cut: Row is its place in the store,
    // where the row waits with its cells for the growth.
    bool Past_End = false;
  };
  // The undo list names a row by a key that a grid whose rows move keeps
  // with the row; here rows never move apart from their index.
  virtual int Row_Key(int ARow) { return ARow; }
  virtual Keyed_Row Row_Of_Key(int Key) const { return Keyed_Row{Key < RowCount() ? Key : -1, false}; }
  // Columns likewise: the key a column keeps through column operations, and
  // the real column that has it now (-1 when the column was removed).
  virtual int Col_Key(int ACol) { return ACol; }
  virtual int Col_Of_Key(int Key) const { return Key; }
  // The text of a keyed row's cell, and its writing (a hidden row's in place).
  virtual QString Keyed_Cell(int ACol, const Keyed_Row& Place) {
    if (Place.Own && IsMergedNonBaseCell(ACol, Place.Row)) return GetGridCell(ACol, Place.Row);
    return GetCellEx(ACol, Place.Row);
  }
  // A keyed cell of a column out of the grid for a while (the column a
  // grouping took out), by the column's key: answers whether the grid kept
  // the text for the cell's return.
  virtual bool Set_Keyed_Cell_Out(int Col_Key, const Keyed_Row& Place, const QString& Value) {
    return (void)Col_Key, (void)Place, (void)Value, false;
  }
  virtual void Set_Keyed_Cell(int ACol, const Keyed_Row& Place, const QString& Value) {
    if (Place.Own && IsMergedNonBaseCell(ACol, Place.Row))
      SetGridCell(ACol, Place.Row, Value);
    else
      SetCellEx(ACol, Place.Row, Value);
  }

  TGetDisplTextEvent OnGetDisplText;
  TGetDisplWideTextEvent OnGetDisplWideText;

  // ---- virtual operations
  virtual bool IsFixed(int ACol, int ARow) { return (void)ACol, (void)ARow, false; }
  virtual int RowNodeIndent(int ARow) { return (void)ARow, 0; }
  virtual bool HasNodes() { return false; }
  // Draws the content of one cell inside the rectangle left after the lines.
  virtual void PaintCellContent(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
  virtual void HiddenRowChanged() {}
  virtual void DoGetDisplText(int ACol, int ARow, QString& Value);
  virtual void DoGetDisplWideText(int ACol, int ARow, QString& Value);
  virtual void GetInitialCellProps(int ACol, int ARow, QFont& AFont, TColor& AFontColor, TColor& ABrushColor,
                                   TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                   TVAlignment& VA, bool& WW, TCellGradientDirection& GD);
  virtual void CellWritten(int ACol, int ARow) { (void)ACol, (void)ARow; }
  virtual bool HasCellBorderEvent() { return false; }
  virtual bool UsesPlatformStyles() { return false; }
  // The look of a cell for painting; this grid leaves the outputs as given.
  virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                                   TCanvas::Brush_State& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                   TColor& AMirrorColorTo, QFont& AFont, TColor& AFontColor, TAlignment& HA,
                                   TVAlignment& VA, bool& WW, TCellGradientDirection& GD);
  virtual int DisplColIndex(int ACol) { return ACol; }
  int TotalColCount() const override { return ColCount(); }

  // One cell: background, selection, lines and content. The base cell painter
  // draws a merged block once per paint pass, from its base cell.
  virtual void DrawGridCell(TCanvas& ACanvas, int ACol, int ARow, TRect ARect, TGridDrawState AState);

 protected:
  // The last row's texts are reckoned from the other rows (the string
  // grid's floating footer) and wait for that since a change: a read of
  // that row brings them up to date first.
  bool FFooter_Stale = false;
  virtual void Footer_Catch_Up() {}
  void Catch_Up_Row(int r) const {
    if (FFooter_Stale && r == RowCount() - 1) [[unlikely]]
      const_cast<TBaseGrid*>(this)->Footer_Catch_Up();
  }
  // Beyond the cells the grid's own colour shows, as in the hidden footer
  // row and wherever no cell is.
  QColor Background_Color() const override { return To_QColor(FColor, palette()); }
  void Initial_Cell_Look(int ACol, int ARow, TCellProperties& Props) override;
  void DrawCell(QPainter& painter, int c, int r, const TRect& rect, TGridDrawState state) override;
  void PaintGrid(QPainter& painter) override;
  bool SelectCell(int c, int r) override;
  bool HandleKeyDown(int key, Qt::KeyboardModifiers shift) override;
  bool HandleWheelDown() override;
  bool HandleWheelUp() override;
  void TopLeftChanged() override;

  bool Destroying() const { return destroying_; }

  // Every road that frees, replaces or detaches cell objects (or whole cell
  // properties) opens this scope over the storage cells it touches, before
  // it does: a grid with row groups notes the node objects of column 0
  // there and, once they are gone, removes their groups (the rows' levels
  // are the grid's, not the cells').
  virtual void Cell_Objects_Leaving(int Col1, int Row1, int Col2, int Row2) {
    (void)Col1, (void)Row1, (void)Col2, (void)Row2;
  }
  virtual void Cell_Objects_Left() {}
  class Objects_Leave {
   public:
    Objects_Leave(TBaseGrid& Grid, int Col1, int Row1, int Col2, int Row2) : grid_(Grid) {
      grid_.Cell_Objects_Leaving(Col1, Row1, Col2, Row2);
    }
    ~Objects_Leave() { grid_.Cell_Objects_Left(); }
    Objects_Leave(const Objects_Leave&) = delete;
    Objects_Leave& operator=(const Objects_Leave&) = delete;

   private:
    TBaseGrid& grid_;
  };

 private:
  void Set_And_Invalidate(TColor& field, TColor value);
  // SetCellEx's other cases: through a merged block's base cell, or the
  // hidden last row told of the change.
  void Set_Cell_Text(int c, int r, const QString& Value);

  TColor FColor = clWindow;
  QFont FFont;
  TColor FFontColor = clWindowText;
  bool FDefaultDrawing = false;
  int FGridLineWidth = 1;
  TColor FGridLineColor = 0xC0C0C0;
  TColor FGridFixedLineColor = 0x808080;
  int FPaintID = 1;
  bool FHideLastRow = false;
  int FNormalRowCount = 0;
  bool FWordWrap = true;
  bool FActiveRowShow = false;
  TColor FActiveRowColor = clInfoBk;
  TColor FActiveRowColorTo = clNone;
  TColor FActiveRowMirrorColor = clNone;
  TColor FActiveRowMirrorColorTo = clNone;
  TGridSelectionStyle FSelectionStyle = ssDefault;
  int FHoverRowIdx = -1;
  bool FHoverRow = false;
  THoverRowCells FHoverRowCells = hcNormal | hcSelected;
  TColor FHoverRowColor = clInfoBk;
  TColor FHoverRowColorTo = clNone;
  bool FShowSel = true;
  bool destroying_ = false;
  QPointer<TZadGridUndoRedo> FUndoRedo;
};
