// An item selector of 1,000 and of 100,000 items (mini-HTML captions with a
// colour box, two columns) in a 240 x 300 view scrolled to the middle:
// scrolling down ten pages and painting each, and moving the mouse between two
// items (the old hot item invalidated, the new one drawn at once). Only the cells in view are drawn
// and hit-tested, so neither figure may depend on the list's length: today
// the 100,000-item time is about 1.0 times the 1,000-item time, and it may be
// at most 1.12 times (work grown 30 % dearer with 100,000 items fails), else
// the program exits with 1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "dropdowns/selector/zad_custom_item_selector.h"
#include "support/ratio_check.h"

namespace {

// The larger list, the one a regression check makes dearer.
constexpr int kLarge = 100000;
// The 100,000 items' work over its plain baseline run in the same rounds
// (the growth alone passes work 30 % dearer at both sizes). On a shared
// machine, three runs: painting 7.1-7.5 (single rounds 4.4-14.7), the hover
// 4.3-5.4 (2.9-9.4: the plain widget's repaint swings with the load);
// 30 % dearer at both sizes 9.1 and 7.7. The goals sit between.
constexpr double Paint_Large_Goal = 8.4, Hover_Large_Goal = 6.3;

// Built once per size: laying 100,000 captions out is set-up, not what is timed.
// They go before the application does.
std::map<int, std::unique_ptr<TZadCustomItemSelector>> made;

TZadCustomItemSelector& Selector(int count) {
  auto& selector = made[count];
  if (selector) return *selector;
  selector = std::make_unique<TZadCustomItemSelector>();
  selector->resize(240, 300);
  selector->SetColor(clWhite);
  selector->SetSelectorType(stColor);
  selector->SetColumns(2);
  static const TColor colours[] = {clRed, clGreen, clBlue, clYellow, clTeal, clPurple};
  for (int i = 0; i < count; ++i) {
    TSelectorItem* item = selector->Items().Add();
    item->SetColor(colours[i % 6]);
    // The same captions in both lists, so that both draw the same page.
    item->SetCaption(QStringLiteral("<b>Colour</b> %1").arg(i % 1000));
  }
  selector->UpdateSelectorPanel();
  selector->show();
  QApplication::processEvents();
  QScrollBar* bar = selector->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  QApplication::processEvents();
  return *selector;
}

void BM_PaintScrolledPage(benchmark::State& state) {
  TZadCustomItemSelector& selector = Selector(int(state.range(0)));
  QScrollBar* bar = selector.verticalScrollBar();
  const int middle = bar->maximum() / 2, page = selector.viewport()->height();
  QImage image(selector.size(), QImage::Format_RGB32);
  // Ten pages down from the middle, each scrolled to and painted.
  for (auto _ : state)
    bench_support::Dearer_Work_If(state.range(0) == kLarge, [&] {
      for (int p = 0; p < 10; ++p) {
        bar->setValue(middle + p * page);
        QPainter painter(&image);
        selector.render(&painter);
      }
    });
  bar->setValue(middle);
}

void BM_HoverItem(benchmark::State& state) {
  TZadCustomItemSelector& selector = Selector(int(state.range(0)));
  TCustomItemSelector* panel = selector.ItemSelectorPanel();
  // Two neighbouring items in the middle of the view.
  const QPoint middle = panel->mapFrom(selector.viewport(), QPoint(60, 150));
  const int first = panel->ItemAtPos(middle.x(), middle.y());
  const TRect a = panel->GetItemRect(first), b = panel->GetItemRect(first + 1);
  const QPoint points[] = {{(a.Left + a.Right) / 2, (a.Top + a.Bottom) / 2},
                           {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}};
  int n = 0;
  for (auto _ : state)
    bench_support::Dearer_Work_If(state.range(0) == kLarge, [&] {
      const QPointF p = points[n++ % 2];
      QMouseEvent move(QEvent::MouseMove, p, panel->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(panel, &move);
      // The invalidated old item is painted as the event loop would.
      QApplication::processEvents();
    });
  if (selector.ItemHot() < 0) state.SkipWithError("no item lit");
}

// The baselines beside the 100,000 items (a growth compares the selector
// with itself, and a regression at both sizes passes it): the same ten
// pages drawn plainly, each item in view a colour box and its caption's
// text, with no list behind them; and the same two items lit in turn by a
// plain widget that repaints what the mouse leaves and enters.
void BM_PlainPaintedPage(benchmark::State& state) {
  TZadCustomItemSelector& selector = Selector(int(state.range(0)));
  TCustomItemSelector* panel = selector.ItemSelectorPanel();
  const int items = std::max(1, selector.GetVisibleItemCount());
  const TRect first = panel->GetItemRect(0);
  const QSize cell(std::max(1, first.Right - first.Left), std::max(1, first.Bottom - first.Top));
  QImage image(selector.size(), QImage::Format_RGB32);
  static const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::darkCyan, Qt::darkMagenta};
  QFont bold = selector.font();
  bold.setBold(true);
  int page = 0;
  for (auto _ : state)
    for (int p = 0; p < 10; ++p, ++page) {
      QPainter painter(&image);
      painter.fillRect(image.rect(), Qt::white);
      for (int i = 0; i < items; ++i) {
        const QRect at(QPoint((i % 2) * cell.width(), (i / 2) * cell.height()), cell);
        painter.fillRect(QRect(at.topLeft() + QPoint(2, 2), QSize(12, 12)), colours[i % 6]);
        painter.setFont(bold);
        painter.drawText(at.adjusted(18, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("Colour"));
        painter.setFont(selector.font());
        painter.drawText(at.adjusted(70, 0, 0, 0), Qt::AlignVCenter, QString::number((page * items + i) % 1000));
      }
    }
}

class Plain_Hover : public QWidget {
 public:
  Plain_Hover() {
    resize(240, 300);
    setMouseTracking(true);
  }
  QRect Item(int i) const { return QRect(i * 100, 100, 100, 24); }

 protected:
  void mouseMoveEvent(QMouseEvent* e) override {
    const int now = e->position().x() < 100 ? 0 : 1;
    if (now == hot) return;
    update(Item(hot));
    hot = now;
    update(Item(hot));
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (int i = 0; i < 2; ++i) {
      painter.fillRect(Item(i), i == hot ? QColor(Qt::lightGray) : QColor(Qt::white));
      painter.drawText(Item(i), Qt::AlignVCenter, QStringLiteral("Colour %1").arg(i));
    }
  }

 private:
  int hot = 0;
};

void BM_PlainHover(benchmark::State& state) {
  static Plain_Hover* plain = [] {
    auto* widget = new Plain_Hover;
    widget->show();
    QApplication::processEvents();
    return widget;
  }();
  const QPointF points[] = {{50, 110}, {150, 110}};
  int n = 0;
  for (auto _ : state) {
    const QPointF p = points[n++ % 2];
    QMouseEvent move(QEvent::MouseMove, p, plain->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plain, &move);
    QApplication::processEvents();
  }
  benchmark::DoNotOptimize(state.range(0));
}

// Fifteen short rounds of each size in alternating order, so that machine
// load hits both sizes alike; the middle of the rounds' ratios counts.
BENCHMARK(BM_PaintScrolledPage)->Arg(1000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverItem)->Arg(1000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPaintedPage)->Arg(1000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainHover)->Arg(1000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int result = bench_support::Run_Interleaved_Ratio_Check(
      argc, argv, "1000", "100000", "100,000 items / 1,000 items", 1.12, {}, {}, 15, false,
      {{"BM_PaintScrolledPage", {"BM_PlainPaintedPage", Paint_Large_Goal}},
       {"BM_HoverItem", {"BM_PlainHover", Hover_Large_Goal}}});
  made.clear();
  return result;
}
