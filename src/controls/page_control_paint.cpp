// The page control's own drawing: tab strip background, page frame, tabs
// (classic or .NET look) and their captions, rotated on side tabs.
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <algorithm>

#include "controls/canvas.h"
#include "controls/draw_gradient.h"
#include "controls/page_control.h"

namespace {

// Built afresh in PaintTabs on each paint. B and R come from rect bounds that lie one past the
// last pixel, T and L from bounds that lie on the first, so E is B - 1 or R - 1 for top and left
// tabs but plain T or L for bottom and right ones.
struct Strip {
  int B, T, L, R;  // extremes of the visible tabs
  int E;           // the page edge line: the strip's last row or column
};

// Drops each accelerator mark and keeps the character behind it, so "A && &B" becomes "A & B"; an
// ampersand at the very end has nothing to mark and stays. Paint_Tab needs this for rotated
// captions, while horizontal ones go to Draw_Text with their marks still in.
QString Shown_Caption(const QString& caption) {
  QString shown;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// Three sides of r, open towards the page.
void Three_Sides(TCanvas& c, const TRect& r, TTabPosition position) {
  // Right and Bottom lie one past the tab, hence the - 1. The open ends run on by a pixel towards
  // the page: a top tab {10, 0, 60, 20} gives (10,20), (10,0), (59,0), (59,20), where row 20 is
  // already below the tab.
  const int l = r.Left, t = r.Top, rr = r.Right - 1, b = r.Bottom - 1;
  switch (position) {
    case tpTop:
      c.Polyline({{l, b + 1}, {l, t}, {rr, t}, {rr, b + 1}});
      break;
    case tpBottom:
      c.Polyline({{l, t}, {l, b}, {rr, b}, {rr, t - 1}});
      break;
    case tpLeft:
      c.Polyline({{rr, t}, {l, t}, {l, b}, {rr + 1, b}});
      break;
    case tpRight:
      c.Polyline({{l, t}, {rr, t}, {rr, b}, {l - 1, b}});
      break;
  }
}

// A tab face of `length` pixels along the strip from a bitmap: its first half,
// a two-pixel slice of its middle stretched over the rest, its second half.
void Draw_Tab_Face(QPainter& painter, const QImage& bitmap, int x, int y, int length, bool vertical) {
  if (bitmap.isNull()) return;
  QImage face = bitmap.convertToFormat(QImage::Format_ARGB32);
  // The key is read after the conversion, so it compares directly with the ARGB32 pixels, alpha
  // included. Matching pixels become 0, which is fully transparent.
  const QRgb key = face.pixel(0, face.height() - 1);
  for (int row = 0; row < face.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(face.scanLine(row));
    for (int col = 0; col < face.width(); ++col) {
      if (line[col] == key) line[col] = 0;
    }
  }
  const int size = vertical ? face.height() : face.width();
  const int across = vertical ? face.width() : face.height();
  const int half = size / 2;
  // Example: a bitmap 21 wide for a length of 50 gives half 10 and middle 29. Columns 0 to 9 go to
  // offset 0, the slice of columns 9 and 10 is stretched over offsets 10 to 38, and the remaining
  // 11 columns go to 39 and end at 50. A bitmap longer than the tab is not shrunk: middle is 0 and
  // it is drawn at full size, past the length.
  const int middle = std::max(length - size, 0);
  const int slice_at = std::max(half - 1, 0);
  auto part = [&](int from, int count) {
    return vertical ? face.copy(0, from, across, count) : face.copy(from, 0, count, across);
  };
  auto place = [&](int offset) { return vertical ? QPoint(x, y + offset) : QPoint(x + offset, y); };
  painter.drawImage(place(0), part(0, half));
  if (middle > 0) {
    const QImage slice = part(slice_at, std::min(2, size - slice_at));
    const QSize stretched = vertical ? QSize(across, middle) : QSize(middle, across);
    painter.drawImage(QRect(place(half), stretched), slice);
  }
  painter.drawImage(place(half + middle), part(half, size - half));
}

}  // namespace

// Two separate paths: with TabBorder3D the widget style draws everything and OnDrawTab is not
// called, else PaintTabs draws and the handler follows. The dock target comes last in both, so
// nothing covers it.
void TZadPageControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (tab_border_3d_) {
    Paint_Style_Tabs(painter);
    Paint_Dock_Target(painter);
    return;
  }
  TCanvas canvas(painter);
  canvas.Font = font();
  canvas.Brush.Color = color_;
  canvas.Fill_Rect({0, 0, width(), height()});
  PaintTabs(canvas);
  if (OnDrawTab) {
    // The handler gets a tab index, not a page index. Both bounds are tested because the rects and
    // the tab list are separate containers. Font, brush and pen styles are set again for each tab,
    // since PaintTabs leaves the brush clear and a handler may leave its own settings behind.
    for (int i = 0; i < static_cast<int>(tab_rects_.size()) && i < tabs_.size(); ++i) {
      canvas.Font = font();
      canvas.Brush.Style = TBrushStyle::bsSolid;
      canvas.Pen.Style = TPenStyle::psSolid;
      OnDrawTab(canvas, i, tab_rects_[static_cast<size_t>(i)], i == tab_index_);
    }
  }
  Paint_Dock_Target(painter);
}

// Paints from back to front, and later steps rely on covering earlier ones: erased tab areas, end
// of the row, strip background, coloured band, page frame, the gap in the frame under the tabs,
// tabs, hover outline. The positions all derive from s.E, so that must be settled before anything
// but the erasing is drawn.
void TZadPageControl::PaintTabs(TCanvas& c) {
  const int W = width(), H = height();
  c.Font = font();
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = Parent_Color();
  c.Pen.Style = TPenStyle::psSolid;
  c.Pen.Width = 1;

  // Erase the tabs and find the strip's extremes.
  Strip s{0, tab_rects_.empty() ? H : tab_rects_[0].Top, W, 0, 0};
  for (const TRect& r : tab_rects_) {
    // The erased area is two pixels larger than the tab on three sides; the side facing the page
    // is not widened.
    TRect e = r;
    switch (tab_position_) {
      case tpTop:
        e = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom};
        break;
      case tpBottom:
        e = {r.Left - 2, r.Top, r.Right + 2, r.Bottom + 2};
        break;
      case tpLeft:
        e = {r.Left - 2, r.Top - 2, r.Right, r.Bottom + 2};
        break;
      case tpRight:
        e = {r.Left, r.Top - 2, r.Right + 2, r.Bottom + 2};
        break;
    }
    c.Fill_Rect(e);
    s.B = std::max(s.B, r.Bottom);
    s.T = std::min(s.T, r.Top);
    s.L = std::min(s.L, r.Left);
    s.R = std::max(s.R, r.Right);
  }
  // Without tabs the loop leaves extremes that describe no strip. These values make a thin one at
  // the edge in use: E becomes 1 for top and left tabs, H - 2 for bottom and W - 2 for right, and
  // the page takes the rest.
  if (tab_rects_.empty()) {
    s = {2, H - 2, W - 2, 2, 0};
  }
  switch (tab_position_) {
    case tpTop:
      s.E = s.B - 1;
      break;
    case tpBottom:
      s.E = s.T;
      break;
    case tpLeft:
      s.E = s.R - 1;
      break;
    case tpRight:
      s.E = s.L;
      break;
  }

  // The end of a single row, where a system strip keeps its scroll arrows.
  // Its edge line lies on the page edge E, where the page frame covers it: one
  // row further in, it would show as a stray line inside the page.
  if (!multi_line_ && (tab_position_ == tpTop || tab_position_ == tpBottom)) {
    c.Brush.Color = color_;
    if (tab_position_ == tpTop) {
      c.Fill_Rect({W - 35, 0, W, s.B});
      c.Pen.Color = clWhite;
    } else {
      c.Fill_Rect({W - 35, s.T, W, H});
      c.Pen.Color = cl3DDkShadow;
    }
    // Starts at the last tab's end when that lies within the final 35 pixels: with W 200 and tabs
    // ending at 180 the line runs from 180, not 165.
    c.Polyline({{std::max(W - 35, s.R), s.E}, {W, s.E}});
  }

  // Strip background.
  c.Brush.Color = tab_background_color_;
  // Each fill stops short of the edge line E, which belongs to the page frame.
  switch (tab_position_) {
    case tpLeft:
      c.Fill_Rect({0, 0, s.E, H - 1});
      break;
    case tpRight:
      c.Fill_Rect({s.E + 1, 0, W, H - 1});
      break;
    case tpBottom:
      c.Fill_Rect({0, s.E + 1, W, H});
      break;
    case tpTop:
      c.Fill_Rect({0, 0, W, s.E});
      break;
  }

  // The band around the page in the active page's colours.
  const TZadTabSheet* active = active_page_;
  // True only with an active page, so the later uses of active behind this flag need no null test
  // of their own.
  const bool coloured = active != nullptr && (active->color_to_ != clNone || active->color_ != color_);
  const int fo = tab_sheet_3d_ ? 1 : 0;
  TRect page_area;
  TRect strip_band;
  switch (tab_position_) {
    case tpTop:
      page_area = {0, s.E + fo, W, H};
      strip_band = {0, s.E + fo, W, s.E + fo + 4};
      break;
    case tpBottom:
      page_area = {0, 0, W, s.E + 1 - fo};
      strip_band = {0, s.E + 1 - fo - 4, W, s.E + 1 - fo};
      break;
    case tpLeft:
      page_area = {s.E + fo, 0, W, H};
      strip_band = {s.E + fo, 0, s.E + fo + 4, H};
      break;
    case tpRight:
      page_area = {0, 0, s.E + 1 - fo, H};
      strip_band = {s.E + 1 - fo - 4, 0, s.E + 1 - fo, H};
      break;
  }
  // The clip region is the page area less its inside, which leaves a ring four pixels wide. With
  // top tabs, E 19 and no 3D sheet, the area starts at row 19 and the strip band covers rows 19 to
  // 22. The gradient is laid out over the whole control and merely cut by the clip; restore() must
  // follow, or the frame and tabs would be clipped to the ring as well.
  if (coloured) {
    QPainter& p = c.Painter();
    p.save();
    const TRect inner = page_area.Inflate(-4, -4);
    p.setClipRegion(QRegion(page_area.To_QRect()).subtracted(QRegion(inner.To_QRect())));
    c.Brush.Color = active->color_;
    if (active->color_to_ == clNone) {
      c.Fill_Rect(page_area);
    } else {
      DrawGradient(c, active->color_, active->color_to_, false, {0, 0, W, H}, 16);
      c.Fill_Rect(strip_band);
    }
    p.restore();
  }

  // The page frame.
  if (!tab_sheet_3d_) {
    c.Brush.Style = TBrushStyle::bsClear;
    c.Pen.Color = tab_sheet_border_color_;
    switch (tab_position_) {
      case tpTop:
        c.Rectangle(0, s.E, W, H);
        break;
      case tpBottom:
        c.Rectangle(0, 0, W, s.E + 1);
        break;
      case tpLeft:
        c.Rectangle(s.E, 0, W - 1, H - 1);
        break;
      case tpRight:
        c.Rectangle(0, 0, s.E + 1, H);
        break;
    }
    c.Pen.Color = color_;
    // The frame for left tabs is laid out one pixel short at the right and bottom, so that last
    // column and row are filled in the control's colour here.
    if (tab_position_ == tpLeft) {
      c.Polyline({{W - 1, 0}, {W - 1, H - 1}, {-1, H - 1}});
    }
    // A line in the control's colour just inside the frame. With a coloured band it would cut
    // through the band, so it is left out then.
    if (!coloured) {
      switch (tab_position_) {
        case tpTop:
          c.Polyline({{W - 2, s.E + 1}, {W - 2, H - 2}, {0, H - 2}});
          break;
        case tpLeft:
          c.Polyline({{W - 3, 1}, {W - 3, H - 3}, {s.E, H - 3}});
          break;
        case tpBottom:
          c.Polyline({{W - 2, s.E - 1}, {W - 2, 1}, {0, 1}});
          break;
        case tpRight:
          c.Polyline({{1, 1}, {1, H - 2}, {s.E, H - 2}});
          break;
      }
    }
    // Handles top and left tabs; with the other two positions the setting changes nothing. The
    // control's colour wipes the square corners, then short border strokes set one pixel further
    // in suggest the curve. This has to come after the inner line above, which runs along the same
    // row and column and would wipe those strokes.
    if (round_edges_) {
      const TColor border = tab_sheet_border_color_;
      if (tab_position_ == tpTop) {
        c.Pen.Color = color_;
        c.Polyline({{0, H - 4}, {0, H - 1}, {4, H - 1}});
        c.Polyline({{W - 4, H - 1}, {W - 1, H - 1}, {W - 1, H - 5}});
        c.Pen.Color = border;
        c.Polyline({{1, H - 4}, {1, H - 2}});
        c.Polyline({{2, H - 2}, {4, H - 2}});
        c.Polyline({{W - 4, H - 2}, {W - 2, H - 2}});
        c.Polyline({{W - 2, H - 3}, {W - 2, H - 5}});
      } else if (tab_position_ == tpLeft) {
        c.Pen.Color = color_;
        c.Polyline({{W - 5, H - 2}, {W - 2, H - 2}, {W - 2, H - 6}});
        c.Polyline({{W - 2, 3}, {W - 2, 0}, {W - 6, 0}});
        c.Pen.Color = border;
        c.Polyline({{W - 5, H - 3}, {W - 3, H - 3}});
        c.Polyline({{W - 3, H - 4}, {W - 3, H - 6}});
        c.Polyline({{W - 3, 3}, {W - 3, 1}});
        c.Polyline({{W - 4, 1}, {W - 6, 1}});
      }
    }
    // Under the tabs the frame gives way to the page, so the tabs join it.
    if (!tab_split_line_ && !pages_.isEmpty()) {
      // Overpaints the frame's edge line from pixel 2 to the end of the tabs. Inactive tabs
      // without a bitmap, painted later, draw their page-side edge again, while the active one is
      // outlined on three sides only, so the opening remains under it. Bottom tabs take the page's
      // second colour when it has one.
      TColor join = color_;
      if (coloured) {
        join = tab_position_ == tpBottom && active->color_to_ != clNone ? active->color_to_ : active->color_;
      }
      c.Pen.Color = join;
      const bool vertical = tab_position_ == tpLeft || tab_position_ == tpRight;
      int far = (vertical ? s.B : s.R) + tab_overlap_;
      if (tab_position_ == tpLeft && tab_style_ == tsClassic && !tab_background_.isNull()) far += 2;
      if (vertical)
        c.Polyline({{s.E, 2}, {s.E, far}});
      else
        c.Polyline({{2, s.E}, {far, s.E}});
    }
  }

  // Tabs, later pages first, so earlier tabs lie on top.
  const int strip_end = tab_position_ == tpLeft || tab_position_ == tpRight ? s.B : s.R;
  // The loop counts pages, but the rects are kept by tab, so TabIndex() translates: if page 1
  // hides its tab, page 2 uses the rect of tab 1.
  for (int i = static_cast<int>(pages_.size()) - 1; i >= 0; --i) {
    const TZadTabSheet* page = pages_[i];
    if (!page->tab_showing_) continue;
    Paint_Tab(c, i, TabRect(page->TabIndex()), page == active_page_, strip_end, false);
  }
  // The active tab's own face goes over its neighbours.
  if (active_page_ != nullptr && active_page_->tab_showing_ && !tab_background_active_.isNull()) {
    Paint_Tab(c, active_page_->PageIndex(), TabRect(active_page_->TabIndex()), true, strip_end, true);
  }

  // Outline of the tab under the mouse.
  const TZadTabSheet* hovered = Pages(hover_tab_);
  // Drawn after all tabs so that no neighbour covers it. A tab ending within five pixels of the
  // right edge is outlined one pixel narrower: with W 200, a Right of 196 becomes 195.
  if (hovered != nullptr && hovered->tab_showing_ && tab_hover_border_ != clNone && hovered != active_page_) {
    TRect r = TabRect(hovered->TabIndex());
    switch (tab_position_) {
      case tpTop:
        if (r.Right >= W - 5) --r.Right;
        r.Bottom -= 2;
        break;
      case tpBottom:
        if (r.Right >= W - 5) --r.Right;
        r.Top += 2;
        break;
      case tpLeft:
        r = r.Offset(-1, -2);
        break;
      case tpRight:
        r = r.Offset(1, 0);
        break;
    }
    c.Brush.Style = TBrushStyle::bsClear;
    c.Pen.Color = tab_hover_border_;
    Three_Sides(c, r, tab_position_);
  }
}

// Draws the face, then works out one origin (x, y) that the picture and the caption share: the
// picture is drawn at it and moves it on by its own size, and the caption starts where that leaves
// it. r is the tab's rect, and strip_end is merely handed on to Paint_Tab_Look for its separators.
void TZadPageControl::Paint_Tab(TCanvas& c, int page_index, const TRect& r, bool active, int strip_end,
                                bool deferred_pass) {
  const TZadTabSheet* page = pages_[page_index];
  const bool vertical = tab_position_ == tpLeft || tab_position_ == tpRight;
  const bool face = !tab_background_.isNull();
  if (active && !tab_background_active_.isNull() && !deferred_pass) return;  // painted last
  // The face runs past the tab by the overlap and a few pixels: a top tab 60 wide with overlap 10
  // gets a face of 72. It thus reaches under the next tab's place, and the back-to-front order of
  // the tabs decides which one shows there.
  const int face_length = vertical ? r.Height() + tab_overlap_ + 3 : r.Width() + tab_overlap_ + 2;
  if (deferred_pass) {
    // Raised by a pixel when the active tab does not move its content.
    const int lift = lower_active_ < 1 ? 1 : 0;
    const TRect at = tab_position_ == tpTop      ? r.Offset(0, -lift)
                     : tab_position_ == tpBottom ? r.Offset(0, lift)
                     : tab_position_ == tpLeft   ? r.Offset(-lift, 0)
                                                 : r.Offset(lift, 0);
    Draw_Tab_Face(c.Painter(), tab_background_active_, at.Left, at.Top, face_length, vertical);
  } else if (face) {
    Draw_Tab_Face(c.Painter(), tab_background_, r.Left, r.Top, face_length, vertical);
  } else {
    Paint_Tab_Look(c, page_index, r, active, strip_end);
  }

  // Caption origin.
  const int la = active ? lower_active_ : 0;
  int x = 0, y = 0;
  // The origin is where the text begins: the left end on top and bottom tabs, the bottom on left
  // tabs (text runs upwards), the top on right tabs (text runs downwards). The larger offsets, 18
  // and 17, clear the close box, which ends 14 pixels from the left on a top tab. An active tab's
  // caption moves towards the page by lower_active_.
  switch (tab_position_) {
    case tpTop:
      x = r.Left + (page->show_close_ ? 18 : 4);
      y = r.Top + 1 + la;
      break;
    case tpBottom:
      x = r.Left + (page->show_close_ ? 18 : 4);
      y = active ? r.Top + lower_active_ + 1 : r.Top + (tab_style_ == tsClassic ? 2 : 0);
      break;
    case tpLeft:
      x = r.Left + 1 + la;
      y = r.Bottom - (page->show_close_ ? 17 : 4);
      break;
    case tpRight:
      x = r.Right - 1 - la;
      y = r.Top + (page->show_close_ ? 17 : 4);
      break;
  }
  if (face || deferred_pass) {
    switch (tab_position_) {
      case tpTop:
        break;
      case tpBottom:
        y += 3;
        break;
      case tpLeft:
        x -= 2;
        y -= 3;
        break;
      case tpRight:
        x -= r.Width() / 3;
        y -= 3;
        break;
    }
  }
  x += tab_margin_.LeftMargin();
  y += tab_position_ == tpLeft ? -tab_margin_.TopMargin() : tab_margin_.TopMargin();
  // Tests the active bitmap, not whether this tab is active, so captions of all left tabs move
  // together. Paint_Close_Box adds the overlap to its base under the same condition, which keeps
  // box and caption in step.
  if (tab_position_ == tpLeft && !tab_background_active_.isNull()) y += tab_overlap_ + 3;

  if (page->show_close_) Paint_Close_Box(c, r, active);

  // The page's picture, then the caption beyond it.
  if (const QImage* image = Image_Of(page)) {
    // Pictures are not rotated on side tabs; there they advance the origin by their height,
    // upwards on the left and downwards on the right.
    switch (tab_position_) {
      case tpLeft:
        c.Painter().drawImage(x, y - 14, *image);
        y -= image->height();
        break;
      case tpRight:
        c.Painter().drawImage(x - 14, y, *image);
        y += image->height();
        break;
      case tpTop:
      case tpBottom:
        c.Painter().drawImage(x - 2, y, *image);
        x += image->width();
        break;
    }
  }

  // Font and caption.
  TColor text_color = page->text_color_;
  // The active colour applies to the active tab on top and to all tabs at the bottom, which also
  // use the active font throughout. Side tabs switch the font but keep the page's own text colour.
  switch (tab_position_) {
    case tpTop:
      c.Font = active ? active_font_ : font();
      if (active) text_color = active_font_color_;
      break;
    case tpBottom:
      c.Font = active_font_;
      text_color = active_font_color_;
      break;
    case tpLeft:
    case tpRight:
      c.Font = active ? active_font_ : font();
      break;
  }
  if (deferred_pass) {
    text_color = page->text_color_;
    if (tab_position_ == tpBottom) y -= 2;
  }
  if (page->highlighted_ && !face && !deferred_pass) text_color = clHighlightText;
  // Stands after the highlight test so that a disabled tab is grey even when highlighted.
  if (!page->tab_enable_) text_color = clGray;
  c.Font_Color = text_color;
  c.Brush.Style = TBrushStyle::bsClear;
  if (vertical) {
    c.Text_Out_Rotated(x, y, Shown_Caption(page->caption_), tab_position_ == tpLeft ? 900 : -900);
  } else {
    TRect text_rect{x, y, r.Right, r.Bottom};
    c.Draw_Text(page->caption_, text_rect, DT_NOCLIP | DT_SINGLELINE);
  }
  c.Font = font();

  if (show_focus_ && hasFocus() && active) {
    TRect focus{r.Left + 5, r.Top + 3, r.Right - 5, r.Bottom - 3};
    // The deferred face extends into the overlap, and the focus rectangle is cut back by it along
    // the strip: a right end of 85 with overlap 8 becomes 77.
    if (deferred_pass) (vertical ? focus.Bottom : focus.Right) -= tab_overlap_;
    c.Draw_Focus_Rect(focus);
  }
}

// Draws a tab without a bitmap: choose the colours, fill, outline. Colours are settled by
// precedence, with the highlight over the active colours, those over the hover colours, and the
// tab's own last.
void TZadPageControl::Paint_Tab_Look(TCanvas& c, int page_index, const TRect& r, bool active, int strip_end) {
  const TZadTabSheet* page = pages_[page_index];
  const int W = width(), H = height();
  const bool vertical = tab_position_ == tpLeft || tab_position_ == tpRight;

  // Colours.
  TColor from = page->tab_color_, to = page->tab_color_to_;
  TGradientDirection direction = page->tab_gradient_direction_;
  // An active tab whose ActiveColor is clNone is treated like the others here and can take the
  // hover colours.
  if (active && active_color_ != clNone) {
    from = active_color_;
    to = active_color_to_;
  } else if (page_index == hover_tab_ && (tab_hover_color_ != clNone || tab_hover_color_to_ != clNone)) {
    from = tab_hover_color_;
    to = tab_hover_color_to_;
    direction = page->hover_gradient_direction_;
  }
  // A highlighted tab shows in the selection colour, as the tab control marks it.
  if (page->highlighted_) {
    from = clHighlight;
    to = clNone;
  }

  // Fill; an inactive tab leaves its page-side line to the outline.
  TRect fill = r;
  if (!active) {
    switch (tab_position_) {
      case tpTop:
        --fill.Bottom;
        break;
      case tpBottom:
        ++fill.Top;
        break;
      case tpLeft:
        --fill.Right;
        break;
      case tpRight:
        ++fill.Left;
        break;
    }
  }
  c.Brush.Style = TBrushStyle::bsSolid;
  // The first colour decides: with both set there is a gradient, with the first alone a flat fill.
  // If it is clNone nothing is filled, even when a second colour is set, and what was painted
  // before shows through.
  if (from != clNone && to != clNone) {
    DrawGradient(c, from, to, direction == gdHorizontal, fill, 16);
  } else if (from != clNone) {
    c.Brush.Color = from;
    c.Fill_Rect(fill);
  }

  // Outline.
  c.Brush.Style = TBrushStyle::bsClear;
  c.Pen.Color = tab_border_color_;
  if (active) {
    Three_Sides(c, r, tab_position_);
  } else if (tab_style_ == tsClassic) {
    TRect outline = r;
    // Stretches the outline by a pixel along the strip, into a neighbour that starts right at the
    // tab's end. Near the control's edge it is not stretched: with W 200, a Right of 150 becomes
    // 151 but 195 stays.
    if (vertical && r.Bottom < H - 5) ++outline.Bottom;
    if (!vertical && r.Right < W - 5) ++outline.Right;
    c.Rectangle(outline);
  } else {
    switch (tab_position_) {
      case tpTop:
        c.Polyline({{r.Left, r.Bottom - 1}, {r.Right, r.Bottom - 1}});
        break;
      case tpBottom:
        c.Polyline({{r.Left, r.Top}, {r.Right, r.Top}});
        break;
      case tpLeft:
        c.Polyline({{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}});
        break;
      case tpRight:
        c.Polyline({{r.Left, r.Top}, {r.Left, r.Bottom}});
        break;
    }
    const TZadTabSheet* next = Tab_Sheet(page->TabIndex() + 1);
    const int far = vertical ? r.Bottom : r.Right;
    // No separator stands before the active tab, whose own outline marks the border, nor at the
    // end of the strip: with strip_end 200 a tab ending at 120 gets one at 118 to 120, and one
    // ending at 200 gets none.
    const bool separator = !(next != nullptr && next == active_page_) && far + 3 < strip_end && active_color_ != clNone;
    if (separator) {
      c.Brush.Style = TBrushStyle::bsSolid;
      c.Brush.Color = active_color_;
      switch (tab_position_) {
        case tpTop:
          c.Fill_Rect({r.Right - 2, r.Top + 2, r.Right, r.Bottom - 3});
          break;
        case tpBottom:
          c.Fill_Rect({r.Right - 2, r.Top + 3, r.Right, r.Bottom - 2});
          break;
        case tpLeft:
          c.Fill_Rect({r.Left + 2, r.Bottom - 2, r.Right - 3, r.Bottom});
          break;
        case tpRight:
          c.Fill_Rect({r.Left + 3, r.Bottom - 2, r.Right - 2, r.Bottom});
          break;
      }
      c.Brush.Style = TBrushStyle::bsClear;
    }
  }
}

// Paints the glyph or a 12 x 11 box with a cross, placed from the tab's margins. Pressed takes
// precedence over hot, so the two looks never mix.
void TZadPageControl::Paint_Close_Box(TCanvas& c, const TRect& r, bool active) {
  const int ml = tab_margin_.LeftMargin(), mt = tab_margin_.TopMargin();
  const int la = active ? lower_active_ : 0;
  // Only the active tab's box turns pressed or hot.
  const bool pressed = active && close_pressed_;
  const bool hot = active && !pressed && hover_close_;
  // Left tabs measure the box up from the bottom, where their caption begins; e is that base line,
  // and the other positions do not use it.
  const int e = r.Bottom - mt + (!tab_background_active_.isNull() ? tab_overlap_ : 0);
  if (!close_glyph_.isNull()) {
    switch (tab_position_) {
      case tpTop:
      case tpBottom:
        Paint_Close_Glyph(c, r.Left + ml + 2, r.Top + mt + la + 2);
        break;
      case tpRight:
        Paint_Close_Glyph(c, hot ? r.Left + ml + 2 : r.Left + ml - la + 4, r.Top + mt + 2);
        break;
      case tpLeft:
        Paint_Close_Glyph(c, r.Left + ml + la + 2, e - 13);
        break;
    }
    return;
  }
  c.Pen.Style = TPenStyle::psSolid;
  c.Pen.Color = hot || pressed ? clBlack : clGray;
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = pressed ? clSilver : clWhite;
  const TColor cross_color = hot ? clGray : clBlack;
  // Two diagonals, the first from y_a to y_b and the second from y_c to y_d, each drawn twice with
  // the copy a pixel shorter at both ends to thicken it.
  auto cross = [&c, cross_color](int x0, int y_a, int y_b, int y_c, int y_d) {
    c.Pen.Color = cross_color;
    c.Polyline({{x0 + 5, y_a}, {x0 + 11, y_b}});
    c.Polyline({{x0 + 6, y_a}, {x0 + 10, y_b}});
    c.Polyline({{x0 + 5, y_c}, {x0 + 11, y_d}});
    c.Polyline({{x0 + 6, y_c}, {x0 + 10, y_d}});
  };
  if (tab_position_ == tpLeft) {
    const int x0 = r.Left + ml + la;
    c.Rectangle(x0 + 2, e - 13, x0 + 14, e - 2);
    cross(x0, e - 10, e - 5, e - 6, e - 11);
  } else {
    int x0 = r.Left + ml, y0 = r.Top + mt + la;
    if (tab_position_ == tpRight) {
      // The hot box on a right tab keeps to the margins.
      x0 = hot ? r.Left + ml : r.Left + ml - la + 2;
      y0 = r.Top + mt;
    }
    c.Rectangle(x0 + 2, y0 + 2, x0 + 14, y0 + 13);
    cross(x0, y0 + 9, y0 + 4, y0 + 5, y0 + 10);
  }
  c.Brush.Style = TBrushStyle::bsClear;
}

void TZadPageControl::Paint_Close_Glyph(TCanvas& c, int x, int y) {
  QImage glyph = close_glyph_.copy(0, 0, std::min(12, close_glyph_.width()), std::min(11, close_glyph_.height()))
                     .convertToFormat(QImage::Format_ARGB32);
  // The key comes from the uncropped glyph, because the crop to 12 x 11 may have cut off its
  // bottom row. Alpha is masked out of the comparison below, so pixels match by colour alone.
  const QRgb key = close_glyph_.pixel(0, close_glyph_.height() - 1);
  for (int row = 0; row < glyph.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(row));
    for (int col = 0; col < glyph.width(); ++col)
      if ((line[col] | 0xFF000000u) == (key | 0xFF000000u)) line[col] = 0;
  }
  c.Painter().drawImage(x, y, glyph);
}

// Hands the drawing to the widget style: window background, page frame, then the tabs. From the
// pages it takes caption, highlight, picture and enabled state, and none of the tab colours.
void TZadPageControl::Paint_Style_Tabs(QPainter& painter) {
  QStyle* style = this->style();
  painter.fillRect(rect(), palette().color(QPalette::Window));
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.rect = page_rect_.To_QRect().adjusted(-4, -4, 4, 4);
  style->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);

  QStyleOptionTab::TabPosition position = QStyleOptionTab::Middle;
  QTabBar::Shape shape = QTabBar::RoundedNorth;
  switch (tab_position_) {
    case tpTop:
      shape = QTabBar::RoundedNorth;
      break;
    case tpBottom:
      shape = QTabBar::RoundedSouth;
      break;
    case tpLeft:
      shape = QTabBar::RoundedWest;
      break;
    case tpRight:
      shape = QTabBar::RoundedEast;
      break;
  }
  // Limits the loop to tabs that have both a sheet and a rect, as draw() indexes the two lists
  // alike.
  const int count = static_cast<int>(std::min<size_t>(tab_rects_.size(), static_cast<size_t>(tabs_.size())));
  // The selected tab last, so that it lies over its neighbours.
  auto draw = [&](int i) {
    const TZadTabSheet* page = tabs_[i];
    QStyleOptionTab option;
    option.initFrom(this);
    option.rect = tab_rects_[static_cast<size_t>(i)].To_QRect();
    option.shape = shape;
    option.text = page->caption_;
    // The style knows no highlighted tab, so the selection colours are put into the palette roles
    // it may draw with. The Highlight roles themselves stay unchanged, so the loops read the same
    // source each time round.
    if (page->highlighted_) {
      for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        option.palette.setColor(role, option.palette.color(QPalette::Highlight));
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        option.palette.setColor(role, option.palette.color(QPalette::HighlightedText));
    }
    if (const QImage* image = Style_Image_Of(i)) {
      option.icon = QIcon(QPixmap::fromImage(*image));
      option.iconSize = image->size();
    }
    option.position = count == 1 ? QStyleOptionTab::OnlyOneTab
                      : i == 0   ? QStyleOptionTab::Beginning
                      : i == count - 1 ? QStyleOptionTab::End
                                       : position;
    // initFrom copies the state of the whole control, so with the focus or the mouse on it every
    // tab would look focused or hovered. The flags are cleared, and selection and focus go back to
    // the selected tab alone.
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (i == tab_index_) {
      option.state |= QStyle::State_Selected;
      if (hasFocus()) option.state |= QStyle::State_HasFocus;
    }
    if (!page->tab_enable_) option.state &= ~QStyle::State_Enabled;
    style->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
  };
  for (int i = 0; i < count; ++i)
    if (i != tab_index_) draw(i);
  // tab_index_ is -1 when no tab is selected, and then the loop above has already drawn them all.
  if (tab_index_ >= 0 && tab_index_ < count) draw(tab_index_);
}
