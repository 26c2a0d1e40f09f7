/*
 * Hosts the item panel in a scroll area and holds the items, appearance and settings for it. A
 * changed layout setting arranges the panel at once through UpdateSelectorPanel, while a changed
 * item only starts a timer. Selection and hot moves go to the panel first, and the item it ends up
 * with is then scrolled into view. Selections come back through the panel's OnItemSelect and leave
 * through the host's own.
 */
#include "dropdowns/selector/zad_custom_item_selector.h"

#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>

TZadCustomItemSelector::TZadCustomItemSelector(QWidget* AOwner)
    : QScrollArea(AOwner), FItems(this), FItemAppearance(this) {
  FLayoutTimer.setSingleShot(true);
  // An interval of 0 fires once control is back in the event loop, after the code that changes the
  // items has finished.
  FLayoutTimer.setInterval(0);
  QObject::connect(&FLayoutTimer, &QTimer::timeout, this, [this] { UpdateSelectorPanel(); });
  FItems.OnChange = [this](TSelectorItems*) {
    // One pending layout serves all changes made before it runs: setting 100 captions in a loop
    // arranges the panel once.
    if (!FLayoutTimer.isActive()) FLayoutTimer.start();
  };
  FItemAppearance.OnChange = [] {};
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  // The list follows the thumb while it is dragged.
  verticalScrollBar()->setTracking(true);
  FItemSelectorPanel = new TCustomItemSelector(this);
  FItemSelectorPanel->OnItemSelect = [this](QWidget*) { DoItemSelect(); };
  setWidget(FItemSelectorPanel);
  Apply_Color();
  UpdateSelectorPanel();
}

TZadCustomItemSelector::~TZadCustomItemSelector() {
  // The panel reads the items and the appearance; it goes before they do.
  delete takeWidget();
  // The methods here test this pointer, so a late call finds no panel instead of a deleted one.
  FItemSelectorPanel = nullptr;
}

void TZadCustomItemSelector::UpdateSelectorPanel() {
  // The layout below covers any pending item change, so the timer need not run a second one.
  FLayoutTimer.stop();
  if (FItemSelectorPanel) FItemSelectorPanel->ArrangeItems();
}

void TZadCustomItemSelector::SetSelectorType(TSelectorType Value) {
  if (FSelectorType == Value) return;
  FSelectorType = Value;
  UpdateSelectorPanel();
}

void TZadCustomItemSelector::SetColumns(int Value) {
  // A count below 1 is ignored and the previous one stays.
  if (Value < 1 || Value == FColumns) return;
  FColumns = Value;
  UpdateSelectorPanel();
}

void TZadCustomItemSelector::SetColorBoxWidth(int Value) {
  if (FColorBoxWidth == Value) return;
  FColorBoxWidth = Value;
  UpdateSelectorPanel();
}

void TZadCustomItemSelector::SetColorBoxHeight(int Value) {
  if (FColorBoxHeight == Value) return;
  FColorBoxHeight = Value;
  UpdateSelectorPanel();
}

void TZadCustomItemSelector::SetImages(const TDropDownImages* Value) {
  // There is no test for an equal pointer, so passing the same list again after its images changed
  // lays the panel out anew. Only the pointer is kept: the list must outlive its use here.
  FImages = Value;
  UpdateSelectorPanel();
}

void TZadCustomItemSelector::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Apply_Color();
}

void TZadCustomItemSelector::Apply_Color() {
  // The part of the view the panel does not cover.
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Window, To_QColor(FColor));
  viewport()->setPalette(palette);
  viewport()->setAutoFillBackground(true);
  if (FItemSelectorPanel) FItemSelectorPanel->update();
}

int TZadCustomItemSelector::ItemIndex() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemIndex() : -1; }

void TZadCustomItemSelector::SetItemIndex(int Value) {
  if (!FItemSelectorPanel) return;
  FItemSelectorPanel->SetItemIndex(Value);
  // Asks the panel for its index instead of using Value, since a disabled or outside item is
  // refused and the old selection stays. An index of -1 scrolls nothing.
  ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

int TZadCustomItemSelector::ItemHot() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemHot() : -1; }

void TZadCustomItemSelector::SelectFirst() {
  if (!FItemSelectorPanel) return;
  FItemSelectorPanel->SelectFirst();
  ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TZadCustomItemSelector::SelectLast() {
  if (!FItemSelectorPanel) return;
  FItemSelectorPanel->SelectLast();
  ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TZadCustomItemSelector::SelectNext() {
  if (!FItemSelectorPanel) return;
  FItemSelectorPanel->SelectNext();
  ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TZadCustomItemSelector::SelectPrevious() {
  if (!FItemSelectorPanel) return;
  FItemSelectorPanel->SelectPrevious();
  ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

void TZadCustomItemSelector::HotNext() {
  if (!FItemSelectorPanel) return;
  FItemSelectorPanel->HotNext();
  ScrollItemInView(FItemSelectorPanel->ItemHot());
}

void TZadCustomItemSelector::HotPrevious() {
  if (!FItemSelectorPanel) return;
  FItemSelectorPanel->HotPrevious();
  ScrollItemInView(FItemSelectorPanel->ItemHot());
}

bool TZadCustomItemSelector::LookupItem(const QString& S) {
  return FItemSelectorPanel && FItemSelectorPanel->LookupItem(S);
}

void TZadCustomItemSelector::ScrollItemInView(int Index) {
  if (!FItemSelectorPanel || Index < 0 || Index >= FItems.Count()) return;
  QScrollBar* bar = verticalScrollBar();
  // isVisibleTo tells whether the bar would show once this widget does, so scrolling also works
  // before a popup is opened.
  if (!bar->isVisibleTo(this)) return;
  const TRect item = FItemSelectorPanel->GetItemRect(Index);
  // Both edges are measured in the viewport and include the margin, so a negative top is the
  // distance hidden above the view.
  int top = FItemSelectorPanel->mapTo(viewport(), QPoint(0, item.Top - VertScrollBarMargin)).y();
  int bottom = FItemSelectorPanel->mapTo(viewport(), QPoint(0, item.Bottom + VertScrollBarMargin)).y();
  const int client = viewport()->height();
  if (top < 0) {
    bar->setValue(bar->value() + top);
  } else if (bottom > client) {
    // When item and margins are taller than the view, the top edge wins. With client 100, top 30
    // and bottom 150, bottom becomes 130 and the bar moves by 30, which puts top at 0; moving by
    // 50 would hide it.
    if (bottom - top > client) bottom = client + top;
    bar->setValue(bar->value() + bottom - client);
  }
}

// Counts places in whole rows, not items, so the answer can exceed the item count: height 100,
// cells 24 high and 3 columns give 4 * 3 = 12.
int TZadCustomItemSelector::GetVisibleItemCount() const {
  if (!FItemSelectorPanel || FItems.Count() == 0) return 0;
  // Cells share one size, so the first stands for all. Its rectangle dates from the last layout,
  // which must have run for the answer to be current.
  const int item_height = FItems.GetItem(0)->Rect().Height();
  if (item_height < 1) return 0;
  int h = height();
  if (horizontalScrollBar()->isVisibleTo(this)) h -= horizontalScrollBar()->height();
  return std::max(0, h / item_height) * FColumns;
}

QSize TZadCustomItemSelector::GetSelectorPanelSize() const {
  return FItemSelectorPanel ? FItemSelectorPanel->size() : QSize(100, 50);
}

void TZadCustomItemSelector::DoItemSelect() {
  if (OnItemSelect) OnItemSelect(this);
}

void TZadCustomItemSelector::resizeEvent(QResizeEvent* Event) {
  // The base class adjusts the scroll bars first, so an OnResize handler sees them up to date.
  QScrollArea::resizeEvent(Event);
  if (OnResize) OnResize(this);
}

// The keys belong to the drop-down that hosts the selector: none scrolls the
// view here, and they pass on to the parent.
void TZadCustomItemSelector::keyPressEvent(QKeyEvent* Event) { QWidget::keyPressEvent(Event); }

// Tab too is a key for the host, not a move to the next control.
bool TZadCustomItemSelector::focusNextPrevChild(bool) { return false; }

// Form becomes the Qt parent and deletes the selector with itself. Without a focus policy, a click
// on the selector does not take the keyboard focus from the widget that has it.
TZadCustomItemSelector* New_Popup_Selector(QWidget* Form) {
  auto* selector = new TZadCustomItemSelector(Form);
  selector->setFocusPolicy(Qt::NoFocus);
  selector->setFrameShape(QFrame::NoFrame);
  return selector;
}
