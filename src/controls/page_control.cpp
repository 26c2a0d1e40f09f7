/*
 * Runs a tabbed container: pages_ holds the attached pages, tabs_ those that have a tab, so a page
 * index and a tab index can differ. tab_index_ is a position in tabs_, and active_page_ is the
 * page on screen; UpdateActivePage carries the first over to the second, Select_Tab_Of the second
 * back to the first. User input asks CanChange, sets tab_index_ and calls Change, which fires
 * OnChange, while Set_ActivePage switches without those events. Relayout turns fonts, margins,
 * pictures and tab_index_ into tab_rects_ and page_rect_, which hit testing and page geometry then
 * read, so it has to run after a change to any of these.
 */
#include "controls/page_control.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <algorithm>

namespace {

// The caption as drawn: "&&" shows one ampersand, a single "&" marks the accelerator.
QString Shown_Text(const QString& caption) {
  QString shown;
  for (int i = 0; i < caption.size(); ++i) {
    // The character after "&" is taken as it stands, so "A&&B" gives "A&B" and "&File" gives
    // "File". An "&" at the very end has nothing to mark and is kept.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

}  // namespace

TZadPageControl::TZadPageControl(QWidget* parent) : QWidget(parent) {
  // The family alone is the control's own; the size and the rest still follow the
  // parent. Where "Tahoma" is not installed the system shows its substitute.
  QFont tahoma = font();
  tahoma.setFamily(QStringLiteral("Tahoma"));
  setFont(tahoma);
  active_font_ = tahoma;
  // Qt no longer clears the background before painting, so painting has to cover the whole widget
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is held, and the hover states would not
  // follow the mouse.
  setMouseTracking(true);
  // Margins enter the tab lengths and thickness, so a stored margin needs a new layout and not
  // just a repaint.
  tab_margin_.OnMarginStored = [this] {
    Relayout();
    update();
  };
  resize(289, 193);
}

TZadPageControl::~TZadPageControl() {
  // The sheets are children and die with the control; they must not call back.
  for (TZadTabSheet* page : pages_) page->page_control_ = nullptr;
}

TZadTabSheet* TZadPageControl::Pages(int index) const {
  return index >= 0 && index < pages_.size() ? pages_[index] : nullptr;
}

TZadTabSheet* TZadPageControl::Tab_Sheet(int tab_index) const {
  return tab_index >= 0 && tab_index < tabs_.size() ? tabs_[tab_index] : nullptr;
}

TRect TZadPageControl::TabRect(int tab_index) const {
  return tab_index >= 0 && tab_index < static_cast<int>(tab_rects_.size()) ? tab_rects_[tab_index] : TRect{};
}

int TZadPageControl::IndexOfTabAt(int x, int y) const {
  // Where rectangles overlap, the lower tab index wins.
  for (int i = 0; i < static_cast<int>(tab_rects_.size()); ++i) {
    if (tab_rects_[i].Contains(x, y)) return i;
  }
  return -1;
}

// Goes through the sheet because the two indexes differ once a page has no tab: with pages A, B, C
// and no tab for B, tab 1 is C, which is page 2.
int TZadPageControl::Page_At(int x, int y) const {
  const TZadTabSheet* page = Tab_Sheet(IndexOfTabAt(x, y));
  return page != nullptr ? page->PageIndex() : -1;
}

int TZadPageControl::ActivePageIndex() const { return active_page_ != nullptr ? active_page_->PageIndex() : -1; }

// An index out of range gives a null page, which clears the active page.
void TZadPageControl::Set_ActivePageIndex(int index) { Set_ActivePage(Pages(index)); }

void TZadPageControl::InsertPage(TZadTabSheet* page) {
  pages_.append(page);
  // Must be set before a tab can appear: Set_ActivePage ignores a page whose page_control_ is not
  // this control, so a first tab could not bring its page to the front.
  page->page_control_ = this;
  page->setGeometry(page_rect_.To_QRect());
  page->Update_Tab_Showing();
}

void TZadPageControl::RemovePage(TZadTabSheet* page) {
  // Looked up while the page is still in pages_, since the search starts from its position. With
  // no other visible page the search comes back to the page itself, which counts as none.
  TZadTabSheet* next = FindNextPage(page, true, true);
  if (next == page) next = nullptr;
  // Remembered now because DeleteTab may already bring a neighbour forward. The final choice is
  // next, in page order with wrap-around: removing the active C from A, B, C passes through B and
  // ends on A.
  const bool was_active = page == active_page_;
  if (page->tab_showing_) {
    const int index = page->TabIndex();
    page->tab_showing_ = false;
    DeleteTab(page, index);
  }
  // Still true when the page had no tab, or when the neighbour DeleteTab tried was disabled and so
  // refused.
  if (page == active_page_) {
    active_page_ = nullptr;
    page->hide();
  }
  page->page_control_ = nullptr;
  pages_.removeOne(page);
  // Removing another page leaves the one the user is on in front.
  if (was_active)
    Set_ActivePage(next);
  else if (active_page_ != nullptr)
    tab_index_ = active_page_->TabIndex();
  Relayout();
  update();
}

void TZadPageControl::InsertTab(TZadTabSheet* page) {
  const int index = page->TabIndex();
  tabs_.insert(index, page);
  // Keeps the selection on the same tab: with tab 1 selected, a tab inserted at 0 moves it to 2.
  if (tab_index_ >= index) ++tab_index_;
  // A control with tabs always has one selected: the first tab to arrive.
  if (tab_index_ < 0) tab_index_ = index;
  Relayout();
  UpdateActivePage();
}

// The index is the tab's position before removal and is passed in by the caller; one out of range
// changes nothing.
void TZadPageControl::DeleteTab(TZadTabSheet* page, int index) {
  if (index < 0 || index >= tabs_.size()) return;
  tabs_.removeAt(index);
  if (page == active_page_) {
    // The tab that slides into the gap is chosen, or the new last one: deleting active C at 2 from
    // A, B, C gives min(2, 1) = 1, which is B.
    tab_index_ = tabs_.isEmpty() ? -1 : std::min(index, static_cast<int>(tabs_.size()) - 1);
  } else if (tab_index_ > index) {
    --tab_index_;
  } else if (tab_index_ >= tabs_.size()) {
    tab_index_ = static_cast<int>(tabs_.size()) - 1;
  }
  Relayout();
  UpdateActivePage();
}

void TZadPageControl::MoveTab(int from, int to) {
  if (from < 0 || from >= tabs_.size() || to < 0 || to >= tabs_.size()) return;
  tabs_.move(from, to);
  // The move can shift the active tab even when it is not the one moved, so its position is read
  // again. Only tabs_ is reordered here, not pages_.
  if (active_page_ != nullptr) tab_index_ = active_page_->TabIndex();
  Relayout();
  update();
}

void TZadPageControl::UpdateActivePage() { Set_ActivePage(Tab_Sheet(tab_index_)); }

void TZadPageControl::Select_Tab_Of(TZadTabSheet* page) { tab_index_ = page != nullptr ? page->TabIndex() : -1; }

// Switches pages from code, without asking CanChange or firing OnChange. A page belonging to
// another control is ignored, and null leaves no page active. Whether ChangeActivePage accepted
// the page shows afterwards in active_page_, which decides the tab to select. The layout is redone
// because it depends on the selected tab.
void TZadPageControl::Set_ActivePage(TZadTabSheet* page) {
  if (page != nullptr && page->page_control_ != this) return;
  ChangeActivePage(page);
  if (page == nullptr) {
    if (active_page_ != nullptr) active_page_->hide();
    tab_index_ = -1;
    active_page_ = nullptr;
  } else if (page == active_page_) {
    Select_Tab_Of(page);
  } else {
    // A disabled page stays where it is: keep the selection on the page shown.
    Select_Tab_Of(active_page_);
  }
  Relayout();
  update();
}

void TZadPageControl::ChangeActivePage(TZadTabSheet* page) {
  // A disabled page is refused silently; the caller detects that by comparing active_page_.
  if (page == nullptr || page == active_page_ || !page->tab_enable_) return;
  TZadTabSheet* old = active_page_;
  QWidget* focus = QApplication::focusWidget();
  // Taken before the old page is hidden, because Qt moves the focus away from a widget that gets
  // hidden.
  const bool focus_inside = old != nullptr && focus != nullptr && old->isAncestorOf(focus);
  page->setGeometry(page_rect_.To_QRect());
  page->raise();
  page->show();
  active_page_ = page;
  if (old != nullptr) old->hide();
  if (focus_inside) {
    // The focus follows into the new page's first control, or stays on the tabs.
    QWidget* first = page;
    // The focus chain is a ring through the whole window, so the walk ends either at the first
    // enabled child that accepts Tab or back at the page itself, meaning there is none.
    do {
      first = first->nextInFocusChain();
    } while (first != page && first != nullptr &&
             !(page->isAncestorOf(first) && first->isEnabled() && (first->focusPolicy() & Qt::TabFocus)));
    if (first != nullptr && first != page && page->isAncestorOf(first))
      first->setFocus(Qt::OtherFocusReason);
    else
      setFocus(Qt::OtherFocusReason);
  }
}

// Walks pages_ as a ring from current and returns the first page that qualifies. The start is
// tested last, so the result can be current itself and callers must check for that. Disabled pages
// are not skipped.
TZadTabSheet* TZadPageControl::FindNextPage(TZadTabSheet* current, bool go_forward, bool check_tab_visible) const {
  const int count = static_cast<int>(pages_.size());
  if (count == 0) return nullptr;
  int start = static_cast<int>(pages_.indexOf(current));
  // An unknown or null current starts one step before the wanted end: with three pages, forward
  // goes from 2 to (2 + 1) % 3 = 0 and backward from 0 to (0 + 3 - 1) % 3 = 2.
  if (start < 0) start = go_forward ? count - 1 : 0;
  int i = start;
  do {
    i = go_forward ? (i + 1) % count : (i + count - 1) % count;
    TZadTabSheet* page = pages_[i];
    if (!check_tab_visible || page->tab_visible_) return page;
  } while (i != start);
  return nullptr;
}

// Both handlers can veto, but OnChanging is not asked once OnCanChange has refused. The indexes
// passed are page indexes, not tab indexes.
bool TZadPageControl::CanChange(int to_page) {
  bool allow = true;
  if (OnCanChange) OnCanChange(ActivePageIndex(), to_page, allow);
  if (allow && OnChanging) OnChanging(allow);
  return allow;
}

void TZadPageControl::Change() {
  // The page is switched before OnChange runs, so the handler sees the new active page. Callers
  // set tab_index_ first.
  UpdateActivePage();
  if (OnChange) OnChange();
  update();
}

void TZadPageControl::SelectNextPage(bool go_forward) {
  TZadTabSheet* page = FindNextPage(active_page_, go_forward, true);
  // The handler is told the page the keys lead to.
  if (page == nullptr || page == active_page_ || !page->tab_enable_ || !CanChange(page->PageIndex())) return;
  // A disabled neighbour ended the step above; the keys do not jump over it.
  tab_index_ = page->TabIndex();
  Change();
}

void TZadPageControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  const QPoint p = event->position().toPoint();
  const int index = IndexOfTabAt(p.x(), p.y());
  TZadTabSheet* page = Tab_Sheet(index);
  if (page != nullptr && index != tab_index_ && page->tab_enable_ && CanChange(page->PageIndex())) {
    // Change lays the tabs out again and runs handlers, so the code below tests the point afresh
    // instead of relying on index.
    tab_index_ = index;
    Change();
  }
  // The active tab's close box, the one just chosen included, shows pressed.
  if (In_Active_Close_Box(p)) {
    close_pressed_ = true;
    update();
  } else if (QWidget* docked = Docked_Control(Tab_Sheet(IndexOfTabAt(p.x(), p.y())))) {
    // Moving on with the button down drags the docked control out.
    dock_press_client_ = docked;
    dock_press_pos_ = p;
  }
}

void TZadPageControl::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  // A move used for dragging a docked control does not touch the hover state.
  if (Dock_Drag_Move(event)) return;
  // Hover colours, the hover outline and the hot close box all need a hover
  // colour; style-drawn tabs have none of them.
  if (tab_hover_color_ == clNone || tab_border_3d_) return;
  const QPoint p = event->position().toPoint();
  // A background image switches hover tracking of tabs off; the close box is still tracked.
  if (tab_background_.isNull()) {
    const int page = Page_At(p.x(), p.y());
    if (page != hover_tab_) {
      // Holds a page index, not a tab index. Repainting happens only when it changes, not on every
      // mouse move.
      hover_tab_ = page;
      update();
    }
  }
  const bool in_box = In_Active_Close_Box(p);
  if (in_box != hover_close_) {
    hover_close_ = in_box;
    update();
  }
}

void TZadPageControl::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  dock_press_client_ = nullptr;
  const bool pressed = close_pressed_;
  // Cleared before Close_Page, whose handlers run with the press already finished.
  close_pressed_ = false;
  // Only a press that began on the box closes: a drag onto it does not.
  if (pressed && In_Active_Close_Box(event->position().toPoint())) {
    // The box under the mouse may vanish with the page, so it must not stay hot.
    hover_close_ = false;
    Close_Page(active_page_);
  }
  update();
}

void TZadPageControl::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (tab_background_.isNull()) {
    if (hover_tab_ >= 0) update();
    hover_tab_ = -1;
  }
  // A box left hot would stay hot until the mouse came back.
  if (hover_close_) update();
  hover_close_ = false;
}

// The box is 12 wide and 11 high, set in from the tab's corner by the margins plus 2. With a tab
// at Left 10, Top 0 and margins 4 and 2 it is {16, 4, 28, 15}. On left-hand tabs it is measured
// from the bottom instead: Bottom 100 gives 85 to 96.
TRect TZadPageControl::Close_Hit_Box(int tab_index) const {
  TRect r = TabRect(tab_index);
  const int ml = tab_margin_.LeftMargin(), mt = tab_margin_.TopMargin();
  if (tab_position_ != tpLeft) return {r.Left + ml + 2, r.Top + mt + 2, r.Left + ml + 14, r.Top + mt + 13};
  if (!tab_background_active_.isNull()) {
    // With an active-tab image on the left side, the box moves with the shifted tab: 2 to the
    // right and down by the overlap.
    r.Left += 2;
    r.Bottom += tab_overlap_;
  }
  return {r.Left + ml + 2, r.Bottom - mt - 13, r.Left + ml + 14, r.Bottom - mt - 2};
}

bool TZadPageControl::In_Active_Close_Box(QPoint p) const {
  if (active_page_ == nullptr || !active_page_->show_close_ || !active_page_->tab_showing_ || tab_border_3d_)
    return false;
  return Close_Hit_Box(active_page_->TabIndex()).Contains(p.x(), p.y());
}

void TZadPageControl::Close_Page(TZadTabSheet* page) {
  if (page == nullptr) return;
  // Found before the handlers run and while the page still has its place in pages_.
  TZadTabSheet* next = FindNextPage(page, true, true);
  bool can_close = true;
  if (page->OnCanClose) page->OnCanClose(page, can_close);
  // A veto leaves everything as it was; OnClose runs only after consent and while the page is
  // still attached.
  if (!can_close) return;
  if (page->OnClose) page->OnClose();
  // Chosen in code: no change events.
  if (next != nullptr && next != page) Set_ActivePage(next);
  if (free_on_close_) {
    page->Set_ZadPageControl(nullptr);
    // Deletion waits for the event loop, so handlers and callers still on the stack can finish
    // with the page.
    page->deleteLater();
  } else {
    // The name is stored as it is at closing time, and OpenClosedTab searches for that one.
    closed_tabs_.emplace_back(page->objectName(), page);
    page->Set_ZadPageControl(nullptr);
  }
  update();
}

bool TZadPageControl::OpenClosedTab(const QString& tab_name) {
  // Entries stay in the list after reopening, so a page closed twice is listed twice. The first
  // live match in closing order is taken; an entry whose page is gone is passed over.
  for (const auto& [name, page] : closed_tabs_) {
    if (name.compare(tab_name, Qt::CaseInsensitive) != 0) continue;
    if (page.isNull()) continue;
    page->Set_ZadPageControl(this);
    return true;
  }
  return false;
}

void TZadPageControl::OpenAllClosedTabs() {
  // The owner check skips a page that an earlier entry has just reattached, or that now sits in
  // another control.
  for (const auto& [name, page] : closed_tabs_)
    if (!page.isNull() && page->ZadPageControl() == nullptr) page->Set_ZadPageControl(this);
}

void TZadPageControl::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier)) {
    SelectNextPage(true);
    return;
  }
  // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift held; both go backward.
  if (ctrl && (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Tab)) {
    SelectNextPage(false);
    return;
  }
  QWidget::keyPressEvent(event);
}

void TZadPageControl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TZadPageControl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void TZadPageControl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    Relayout();
    update();
  }
}

void TZadPageControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

// Asks the style how long its tab should be for this caption and picture. The length runs down the
// screen on vertical tabs, so width and height are swapped going in and the matching side is read
// coming out.
int TZadPageControl::Style_Tab_Length(int TextWidth, int PictureWidth, bool Vertical) const {
  QStyleOptionTab option;
  option.initFrom(this);
  option.shape = Vertical ? QTabBar::RoundedWest : QTabBar::RoundedNorth;
  const int spacing = PictureWidth > 0 ? 4 : 0;
  const int along = TextWidth + PictureWidth + spacing + style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
  const int across = fontMetrics().height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
  const QSize contents = Vertical ? QSize(across, along) : QSize(along, across);
  const QSize size = style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
  return Vertical ? size.height() : size.width();
}

// Measures the tabs, lays out the strip and gives the pages what is left. tabs_ and tab_index_
// must be up to date before the call, as the strip layout takes the selected tab into account.
void TZadPageControl::Relayout() {
  const QFontMetrics normal(font());
  const QFontMetrics active(active_font_);
  const bool vertical = tab_position_ == tpLeft || tab_position_ == tpRight;
  const int text_height = std::max(normal.height(), active.height());
  // Room before the caption as the painting places it, then the caption in the
  // wider of the two fonts and a little air. The right margin only moves
  // drawn content, as in the stored looks; it does not widen the tab.
  const int lead_margin = vertical ? tab_margin_.TopMargin() : tab_margin_.LeftMargin();
  const int side_margin = vertical ? tab_margin_.LeftMargin() : tab_margin_.TopMargin();
  std::vector<int> lengths;
  lengths.reserve(tabs_.size());
  int picture_across = 0;
  for (int tab = 0; tab < tabs_.size(); ++tab) {
    const TZadTabSheet* page = tabs_[tab];
    const QString shown = Shown_Text(page->caption_);
    // Measuring in both fonts keeps a tab's length the same when it becomes active.
    const int text = std::max(normal.horizontalAdvance(shown), active.horizontalAdvance(shown));
    const int close = page->show_close_ && !tab_border_3d_ ? 14 : 0;
    int picture = 0;
    if (const QImage* image = tab_border_3d_ ? Style_Image_Of(tab) : Image_Of(page)) {
      picture = vertical ? image->height() : image->width();
      picture_across = std::max(picture_across, vertical ? image->width() : image->height());
    }
    // With a lead margin of 4, a close box, no picture and a 50 pixel caption this is 4 + 4 + 14 +
    // 0 + 50 + 4 = 76. A tab_width_ of 90 would raise it to 90.
    int length = 4 + lead_margin + close + picture + text + 4;
    // Tabs the style draws are as long as the style wants its tab for the
    // caption and picture, so their captions are not cut.
    if (tab_border_3d_) length = std::max(length, Style_Tab_Length(text, picture, vertical));
    lengths.push_back(std::max(length, tab_width_));
  }
  const int content = std::max(text_height, picture_across);
  // One thickness serves the whole strip, so the largest picture counts for every tab. With
  // lower_active_ 3, side margin 2 and content 16 it is 1 + 3 + 2 + 16 + 3 = 25, unless
  // tab_height_ is larger.
  const int thickness = std::max(1 + lower_active_ + side_margin + content + 3, tab_height_);
  tab_rects_ = Layout_Tab_Strip(tab_position_, width(), height(), multi_line_, thickness, lengths, tab_index_);

  const int W = width(), H = height();
  // These edges apply when there are no tabs. Otherwise each starts at the opposite extreme, so
  // the loop finds the inner edge of the whole strip, all rows included.
  int B = 2, T = H - 2, L = W - 2, R = 2;
  if (!tab_rects_.empty()) {
    B = 0;
    T = H;
    L = W;
    R = 0;
    for (const TRect& r : tab_rects_) {
      B = std::max(B, r.Bottom);
      T = std::min(T, r.Top);
      L = std::min(L, r.Left);
      R = std::max(R, r.Right);
    }
  }
  switch (tab_position_) {
    case tpTop:
      // Top tabs ending at 24 start the page at 28; without tabs it starts at 6.
      page_rect_ = {4, B + 4, W - 4, H - 4};
      break;
    case tpBottom:
      page_rect_ = {4, 4, W - 4, T - 4};
      break;
    case tpLeft:
      page_rect_ = {R + 4, 4, W - 5, H - 5};
      break;
    case tpRight:
      page_rect_ = {4, 4, L - 4, H - 4};
      break;
  }
  // A control smaller than its borders would give a negative size: at width 6, Right would be 2
  // with Left 4, so it becomes 4 and the page is empty.
  if (page_rect_.Right < page_rect_.Left) page_rect_.Right = page_rect_.Left;
  if (page_rect_.Bottom < page_rect_.Top) page_rect_.Bottom = page_rect_.Top;
  // Hidden pages are sized too, so their contents are already laid out for the current area.
  for (TZadTabSheet* page : pages_) page->setGeometry(page_rect_.To_QRect());
}

void TZadPageControl::Set_TabPosition(TTabPosition value) {
  tab_position_ = value;
  Relayout();
  update();
}

void TZadPageControl::Set_MultiLine(bool value) {
  multi_line_ = value;
  Relayout();
  update();
}

void TZadPageControl::Set_TabHeight(int value) {
  // A minimum, not a fixed size: Relayout takes the larger of this and the height the content
  // needs. Set_TabWidth works the same way along the tab.
  tab_height_ = value;
  Relayout();
  update();
}

void TZadPageControl::Set_TabWidth(int value) {
  tab_width_ = value;
  Relayout();
  update();
}

void TZadPageControl::Set_TabStyle(TTabStyle value) {
  // tsDotNet and the split line exclude each other. Choosing the style drops the line quietly,
  // while asking for the line under that style throws in Set_TabSplitLine.
  if (value == tsDotNet && tab_split_line_) tab_split_line_ = false;
  Store(tab_style_, value);
}

void TZadPageControl::Set_TabSplitLine(bool value) {
  // Thrown before anything is stored, so the old setting survives.
  if (value && tab_style_ == tsDotNet) throw std::runtime_error("TabSplitLine must be false when TabStyle is tsDotNet");
  Store(tab_split_line_, value);
}

void TZadPageControl::Set_LowerActive(int value) {
  if (value == lower_active_) return;
  lower_active_ = value;
  Relayout();
  update();
}

void TZadPageControl::Set_ActiveFont(const QFont& font) {
  active_font_ = font;
  Relayout();
  update();
}

void TZadPageControl::Set_Color(TColor value) { Store(color_, value); }

void TZadPageControl::Set_DefaultTextColor(TColor value) {
  // Pages still on the old default follow the new one.
  for (TZadTabSheet* page : pages_) {
    // A page counts as following the default when its colour equals it, even if that colour was
    // set on purpose. The comparison needs the old default, so the new one is stored after the
    // loop.
    if (page->text_color_ == default_text_color_) page->text_color_ = value;
  }
  Store(default_text_color_, value);
}

void TZadPageControl::Set_DefaultTabColor(TColor value) {
  for (TZadTabSheet* page : pages_) {
    if (page->tab_color_ == default_tab_color_) page->tab_color_ = value;
  }
  Store(default_tab_color_, value);
}

void TZadPageControl::Set_DefaultTabColorTo(TColor value) {
  for (TZadTabSheet* page : pages_) {
    if (page->tab_color_to_ == default_tab_color_to_) page->tab_color_to_ = value;
  }
  Store(default_tab_color_to_, value);
}

void TZadPageControl::Set_TabBackGround(const QImage& bitmap) { Store(tab_background_, bitmap); }

void TZadPageControl::Set_TabBackGroundActive(const QImage& bitmap) { Store(tab_background_active_, bitmap); }

void TZadPageControl::Set_TabBorder3D(bool value) {
  if (value == tab_border_3d_) return;
  tab_border_3d_ = value;
  // mouseMoveEvent stops early for style-drawn tabs and would not clear these, so leftover hover
  // and press states are dropped here.
  hover_tab_ = -1;
  hover_close_ = false;
  close_pressed_ = false;
  // Style-drawn tabs reserve no close box and may take other pictures and lengths, so the sizes
  // change as well.
  Relayout();
  update();
}

void TZadPageControl::Set_Images(const QList<QImage>& images) {
  images_ = images;
  Relayout();
  update();
}

int TZadPageControl::GetImageIndex(int tab_index) const {
  if (OnGetImageIndex) {
    // Starts as the tab's own position, which is the result if the handler leaves it alone.
    int image_index = tab_index;
    OnGetImageIndex(tab_index, image_index);
    return image_index;
  }
  const TZadTabSheet* page = Tab_Sheet(tab_index);
  return page != nullptr ? page->image_index_ : -1;
}

// Style-drawn tabs take the index from GetImageIndex, so a handler can choose the picture;
// Image_Of reads the page's own index. Both return null for an index out of range or an empty
// image, and otherwise a pointer into images_ that must not be kept across Set_Images.
const QImage* TZadPageControl::Style_Image_Of(int tab_index) const {
  const int index = GetImageIndex(tab_index);
  return index >= 0 && index < images_.size() && !images_[index].isNull() ? &images_[index] : nullptr;
}

const QImage* TZadPageControl::Image_Of(const TZadTabSheet* page) const {
  const int index = page->image_index_;
  return index >= 0 && index < images_.size() && !images_[index].isNull() ? &images_[index] : nullptr;
}

TColor TZadPageControl::Parent_Color() const {
  // A sheet reports its own colour, which is asked for ahead of the parent's palette.
  if (const auto* sheet = qobject_cast<const TZadTabSheet*>(parentWidget())) return sheet->Color();
  if (parentWidget() != nullptr) return From_QColor(parentWidget()->palette().color(parentWidget()->backgroundRole()));
  return clBtnFace;
}
