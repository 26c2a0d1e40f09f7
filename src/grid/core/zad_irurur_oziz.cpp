#include "grid/core/zad_irurur_oziz.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "grid/files/cells_load_gate.h"
#include "grid/footer/footer_panel.h"
#include "grid/input/html_system_icon_provider.h"
#include "grid/theme/theme_api.h"

TZadIrururOziz::TZadIrururOziz(QWidget* AOwner) : TBaseGrid(AOwner) {
  FSearchFooter = std::make_unique<TSearchFooter>(this, IsDesigning());
  FNavigation = std::make_unique<TNavigation>();
  FNavigation->OnChange = [this] { NavigationChanged(); };
  Connect_Scroll_Hints();
  InstallHtmlSystemIcons();
  FMouseActions = std::make_unique<TMouseActions>(this);
  FMouseActions->OnChange = [this] { MouseActionsChanged(); };
  FMouseActions->OnIsDesigning = [this](bool& designing) { designing = IsDesigning(); };
  FMouseActions->OnInvalidate = [this] { RepaintAll(); };
  FMouseActions->OnDisableEdit = [this] { DisableEditing(); };
  // Switching stretching on stretches at once (a stale column index waits
  // for the next valid one instead of raising from a setting).
  FColumnSize.OnStretchChange = [this](TColumnSize* Sender) {
    const int index = Sender->StretchColumn();
    if (Sender->Stretch() && index >= -1 && index < ColCount()) StretchColumnWidth(index);
  };
  FSyncGrid = std::make_unique<TSyncGrid>(this);
  FBands = std::make_unique<TBands>();
  FBands->OnChange = [this] { RepaintAll(); };
  FFocusHelper = std::make_unique<TFocusHelper>(this);
  Connect_Cell_Lists();
  FFixedFont = QFont(QStringLiteral("Tahoma"));
  FFixedFont.setBold(true);
  FActiveCellFont.setBold(true);
  Connect_Appearance_Settings();
  Connect_Window_Extras();
  Create_Footer_Panel();
  Install_Focus_Hooks();

  SetRowCount(10);
  resize(400, 250);
  SetGridDefaultRowHeight(22);
  FFixedRowHeight = DefaultRowHeight();

  FGridTimer.setInterval(500);
  connect(&FGridTimer, &QTimer::timeout, this, [this] { GridTimerTick(); });
  // Paint events wait while the update count is above 0.
  viewport()->installEventFilter(this);

  // A grid on a window follows that window's resizing (the window's own
  // handling runs as before: the filter passes the event on).
  if (AOwner && AOwner->isWindow()) {
    FOwnerForm = AOwner;
    AOwner->installEventFilter(this);
  }
}

TZadIrururOziz::~TZadIrururOziz() {
  // Focus changes and viewport events while the children go must not reach
  // a grid whose members are gone.
  QObject::disconnect(FEnterWatch);
  delete FCursorFilter;
  FCursorFilter = nullptr;
  delete FFooterPanel;
  FFooterPanel = nullptr;
  if (FOwnerForm) FOwnerForm->removeEventFilter(this);
  FGridTimer.stop();
  // The filter lists call back into the grid when they lose the focus, which
  // a list being destroyed with its parent would do after this part is gone.
  delete FFilterDropList;
  delete FFilterDropCheckList;
  FClearTextOnly = false;
  FSaveHiddenCells = false;
  // The widths are saved while the hidden columns are still hidden; a store
  // that cannot be written loses this save only.
  if (FColumnSize.Save()) {
    try {
      SaveColSizes();
    } catch (const std::exception& error) {
      qWarning("column widths not saved: %s", error.what());
    }
  }
  // An editor still open goes unvalidated: nothing may be asked of the
  // application while the grid goes.
  HideEditor();
  FEditMode = false;
  UnHideColumnsAll();
  Free_Hidden_Records();
}

void TZadIrururOziz::Free_Hidden_Records() {
  // The records hold the cell properties of their rows; they go with the grid.
  for (auto& item : FGridItems) item->Items.Free_Properties();
  FGridItems.clear();
  Hidden_Changed();
}

void TZadIrururOziz::showEvent(QShowEvent* event) {
  TBaseGrid::showEvent(event);
  if (!FGridTimer.isActive()) FGridTimer.start();
  // Settings copied in (SetBalloon) switch balloons on without a notice.
  if (FBalloon.Enable()) BalloonInit();
}

void TZadIrururOziz::resizeEvent(QResizeEvent* event) {
  // resize(), setGeometry() and layouts place the grid without SetBounds: the
  // height is cut here. A shown grid gets the cut height's own resize event at
  // once, which does the rest; a hidden one goes on here with the cut size.
  if (const int integral = Integral_Height(height()); integral != height()) {
    resize(width(), integral);
    if (isVisible()) {
      // The cut height's resize, sent from inside this one, leaves the
      // scroll bars and the viewport where the uncut height put them (the
      // horizontal bar below the grid's edge, the last row cut): lay them
      // out again for the height the grid now has.
      QEvent relayout(QEvent::LayoutRequest);
      QCoreApplication::sendEvent(this, &relayout);
      return;
    }
  }
  // The viewport's resize: the grid's own width is what the recorded
  // widths were measured against.
  Synch_Columns_With_Width(width());
  TBaseGrid::resizeEvent(event);
  if (OnResize) OnResize(this);
  // A gradient runs over the whole client area: every part of it changed.
  const bool gradient = FBackGround.Display == bdGradientHorz || FBackGround.Display == bdGradientVert;
  if (gradient && FBackGround.ColorTo != clNone) viewport()->update();
  if (FScrollBarAlways != saNone) ApplyScrollBarAlways(false);
  // Cells that came into view (or left it) show (or hide) their controls.
  CellControlsUpdate(false);
}

bool TZadIrururOziz::eventFilter(QObject* watched, QEvent* event) {
  Window_Extras_Filter(watched, event);
  if (watched == FOwnerForm && event->type() == QEvent::Resize) FormResize();
  if (Message_Filter(watched, event)) return true;
  return TBaseGrid::eventFilter(watched, event);
}

void TZadIrururOziz::Loaded() {
  FOldCursor = Cursor();
  ShowColumnHeaders();
  ShowRowHeaders();
  // A look read with the grid takes effect only when applied again.
  if (FLook == glDUD) {
    SetLook(glCustom);
    SetLook(glDUD);
  }
  if (FAutoSize) AutoSizeColumns(false, 4);
  FFixedRowsMin = FixedRows();
  FFixedColsMin = FixedCols();
  FMinRowHeight = DefaultRowHeight();
  FMinColWidth = 10;
  FMaxRowCount = RowCount();
  FLoaded = true;
  if (Options() & goAlwaysShowEditor) {
    FNavigation->SetAlwaysEdit(true);
    SetOptions(Options() & ~goAlwaysShowEditor);
  }
  // Without a desktop theme the themed controls are the classic ones for good.
  if (!Themes_In_Use() && FControlLook.ControlStyle() == csTheme) FControlLook.SetControlStyle(csClassic);
  FSearchFooter->SetAutoThemeAdapt(FAutoThemeAdapt);
  if (FScrollBarAlways != saNone) ApplyScrollBarAlways(false);
  if (FAutoThemeAdapt) ApplyOfficeTheme();
  InitOrigColSizes();
  // Column moves from here on are recorded against this order.
  SetColumnOrder();
  if (FBalloon.Enable()) BalloonInit();
  if (FColumnSize.Save()) {
    try {
      LoadColSizes();
    } catch (const std::exception& error) {
      qWarning("column widths not loaded: %s", error.what());
    }
  }
}

void TZadIrururOziz::Assign(const TZadIrururOziz& Source) {
  if (&Source == this) return;
  SetGridFont(Source.GridFont());
  FActiveCellColor = Source.FActiveCellColor;
  FActiveCellColorTo = Source.FActiveCellColorTo;
  FActiveCellFont = Source.FActiveCellFont;
  FActiveCellShow = Source.FActiveCellShow;
  SetActiveRowShow(Source.ActiveRowShow());
  FFilterDropDown.Assign(Source.FFilterDropDown);
  FFilterDropDownAuto = Source.FFilterDropDownAuto;
  FAnchorHint = Source.FAnchorHint;
  FPaintLook.AutoNumAlign = Source.FPaintLook.AutoNumAlign;
  FAutoSize = Source.FAutoSize;
  SetAutoThemeAdapt(Source.FAutoThemeAdapt);
  FAutoFilterUpdate = Source.FAutoFilterUpdate;
  FMouseActions->Assign(*Source.FMouseActions);
  FNavigation->Assign(*Source.FNavigation);
  FGrouping.Assign(Source.FGrouping);
  FSearchFooter->Assign(*Source.FSearchFooter);
  FPrintSettings.Assign(Source.FPrintSettings);
  Assign_Filter(Source);
  FHTMLSettings.Assign(Source.FHTMLSettings);
  FBands->Assign(*Source.FBands);
  FCellNode.Assign(Source.FCellNode);
  FSortSettings.Assign(Source.FSortSettings);
  FDragScrollOptions.Assign(Source.FDragScrollOptions);
  FDragDropSettings.Assign(Source.FDragDropSettings);
  FProgressAppearance.Assign(Source.FProgressAppearance);
  FColumnSize.Assign(Source.FColumnSize);
  FSyncGrid->Assign(*Source.FSyncGrid);
  FFocusHelper->Assign(*Source.FFocusHelper);
  FFixedRowAlways = Source.FFixedRowAlways;
  SetColCount(Source.ColCount());
  SetRowCount(Source.RowCount());
  SetFixedRows(Source.FixedRows());
  SetFixedCols(Source.FixedCols());
  SetDefaultColWidth(Source.DefaultColWidth());
  SetGridDefaultRowHeight(Source.DefaultRowHeight());
  FFixedRowHeight = Source.FFixedRowHeight;
  SetFixedColWidth(Source.FixedColWidth());
  FInvalidEntryTitle = Source.FInvalidEntryTitle;
  FInvalidEntryIcon = Source.FInvalidEntryIcon;
  FInvalidEntryText = Source.FInvalidEntryText;
  SetOptions(Source.Options());
  for (int c = 0; c < ColCount(); ++c) SetColWidths(c, Source.ColWidths(c));
  FColumnHeaders = Source.FColumnHeaders;
  for (int r = 0; r < RowCount(); ++r) SetRowHeights(r, Source.RowHeights(r));
  FScrollProportional = Source.FScrollProportional;
  FScrollSynch = Source.FScrollSynch;
  FScrollWidth = Source.FScrollWidth;
  FScrollHints = Source.FScrollHints;
  FScrollBarAlways = Source.FScrollBarAlways;
  SetScrollBars(Source.FScrollBars);
  SetScrollColor(Source.FScrollColor);
  SetScrollType(Source.FScrollType);
  SetScrollWidth(Source.FScrollWidth);
  AssignCells(Source);
}

void TZadIrururOziz::Assign_Filter(const TZadIrururOziz& Source) {
  Filter().Clear();
  if (!Source.FFilter) return;
  for (int i = 0; i < Source.FFilter->Count(); ++i) Filter().Add()->Assign(Source.FFilter->Items(i));
}

void TZadIrururOziz::AssignCells(const TZadIrururOziz& Source) {
  if (&Source == this) return;
  // A copy replaces the content: nothing of the target's before it stays.
  Cells_Load_Gate gate(*this, Cells_Load::Assign);
  // The target takes the source's size first (as a reload of the source's
  // saved cells would), so that no cell of a larger source is left out. A
  // target with footer rows keeps them, with their texts and calculations,
  // below the source's data rows, as a load keeps them.
  const int rows = FFixedFooters > 0 ? Source.Data_Row_End() : Source.RowCount();
  SetColCount(Source.ColCount());
  Set_Data_Row_End(rows);
  ClearRect(0, 0, TotalColCount() - 1, rows - 1);
  // Shown column to shown column: hidden columns on either side keep out.
  for (int c = 0; c < Source.ColCount(); ++c) {
    const int from = Source.RealColIndex(c), to = RealColIndex(c);
    for (int r = 0; r < rows; ++r) {
      const QString text = Source.Store().Text(from, r);
      const TCellProperties* props = Source.Store().Object(from, r);
      if (text.isEmpty() && !props) continue;
      Store().Set_Text(to, r, text);
      if (props) {
        auto* copy = new TCellProperties(this, to, r);
        copy->Assign(*props);
        copy->SetBrushColorTo(props->BrushColorTo());
        copy->SetGradientDirection(props->GradientDirection());
        // A control is one widget in one grid: the source keeps it.
        copy->SetControl(nullptr);
        Store().SetCellProperties(to, r, copy);
        // A block's base brings its block into the count.
        Store().Count_Block(copy, 1);
      }
    }
  }
  InvalidateGrid();
  gate.Done();
}

// ---- headers

void TZadIrururOziz::SetColumnHeaders(const QStringList& Value) {
  FColumnHeaders = Value;
  ColumnHeadersChanging();
  if (FixedRows() > 0) ClearColumnHeaders();
  ShowColumnHeaders();
}

void TZadIrururOziz::SetRowHeaders(const QStringList& Value) {
  // Column 0 keeps what was written into it: only a designer clears it.
  FRowHeaders = Value;
  if (IsDesigning() && FixedCols() > 0) ClearRowHeaders();
  ShowRowHeaders();
}

// ---- settings

void TZadIrururOziz::SetSelectionColor(TColor Value) {
  if (Value == FSelectionColor) return;
  FSelectionColor = Value;
  RepaintAll();
}

void TZadIrururOziz::SetSelectionTextColor(TColor Value) {
  if (Value == FSelectionTextColor) return;
  FSelectionTextColor = Value;
  RepaintAll();
}

void TZadIrururOziz::SetFixedColor(TColor Value) {
  FFixedColor = Value;
  InvalidateGrid();
}

void TZadIrururOziz::SetActiveCellShow(bool Value) {
  FActiveCellShow = Value;
  InvalidateGrid();
}

void TZadIrururOziz::SetFixedFont(const QFont& Value) {
  FFixedFont = Value;
  InvalidateGrid();
}

// ---- input and painting

void TZadIrururOziz::keyPressEvent(QKeyEvent* event) {
  Grid_Key_Press(event);
  // The hook follows whatever the grid did with F2.
  if (event->key() == Qt::Key_F2) KeyF2Hook();
}

void TZadIrururOziz::Grid_Key_Press(QKeyEvent* event) {
  // Tab with goTabs, Enter (editing switched on, the advance) and the
  // type-ahead search come first.
  if (Advance_Keys(event)) return;
  // Ctrl+C, Ctrl+V and Ctrl+X go to the clipboard keys only; their control
  // characters never reach the key-press event or an editor.
  const bool clipboard_char = FNavigation->AllowClipboardShortCuts() && (event->modifiers() & Qt::ControlModifier) &&
                              (event->key() == Qt::Key_C || event->key() == Qt::Key_V || event->key() == Qt::Key_X);
  // Space and Enter on a cell control work the control; they never start
  // the in-place editor.
  const bool control_key =
      event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (clipboard_char || (control_key && HasCellControl(RealCol(), Row()))) {
    HandleKeyDown(event->key(), event->modifiers());
    return;
  }
  QKeyEvent mapped(event->type(), event->key(), event->modifiers(), Typed_Text(*event), event->isAutoRepeat(),
                   ushort(event->count()));
  if (mapped.text() != event->text()) event = &mapped;
  if (Typed_Char_Starts_Editing(event)) return;
  if (OnKeyPress && !event->text().isEmpty()) {
    QChar key = event->text()[0];
    OnKeyPress(this, key);
    if (key.isNull()) return;  // consumed
  }
  TBaseGrid::keyPressEvent(event);
}
