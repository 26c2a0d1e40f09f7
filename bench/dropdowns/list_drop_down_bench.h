#pragma once
// The benchmark both list drop-downs (the grid drop-down and the
// multi-column drop-down) run, with 1,000 and with 100,000 items of three
// columns. Paging: the open list scrolled from its middle ten pages down by
// Page Down, each page painted. Opening: the popup shown (the list refilled
// from the items, sized and scrolled to the item) and closed again. Only the
// rows in view are drawn, so paging costs the same with 100,000 items as with
// 1,000 (about 1.0 today); each drop-down's goal (see its program) sits some
// 15 % above today's figures, so that work grown 30 % dearer with 100,000
// items fails. The two sizes run in alternating rounds, timed as processor
// time; the middle of the rounds' ratios counts.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/kept_heap.h"
#include "support/ratio_check.h"

namespace list_drop_down_bench {

// DropDown is the control; List(edit) gives its open list.
template <class DropDown, class ListOf>
struct Bench_Drop_Down {
  Bench_Drop_Down(int Count, ListOf AList) : List(AList) {
    window.setGeometry(0, 0, 300, 100);
    edit.reset(Create_Drop_Down<DropDown>(&window));
    edit->WorkAreaAt = [](const QPoint&) { return QRect(0, 0, 1200, 1200); };
    edit->setGeometry(10, 10, 200, 22);
    edit->SetDropDownHeight(400);
    for (const char* header : {"Meter", "Address", "Medium"})
      edit->Columns().Add().Header = QString::fromLatin1(header);
    for (int i = 0; i < Count; ++i)
      // The same texts for both drop-downs, so that both draw the same pages.
      edit->Items().Add().Text =
          QStringList{QStringLiteral("Meter %1").arg(i % 1000), QString::number(i % 250), QStringLiteral("Water")};
    edit->EndUpdate();
    edit->SetItemIndex(Count / 2);
    window.show();
    QApplication::processEvents();
  }
  void Open() {
    edit->ShowDropDown();
    QApplication::processEvents();
    if (!edit->DroppedDown() || List(*edit)->RowCount() != edit->Items().Count() + 1) {
      std::fprintf(stderr, "the popup did not open with every item\n");
      std::exit(1);
    }
  }
  void Close() {
    edit->HideDropDown(true);
    QApplication::processEvents();
  }
  void Page_And_Paint() {
    auto* list = List(*edit);
    QImage image(list->size(), QImage::Format_RGB32);
    for (int p = 0; p < 10; ++p) {
      QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
      QCoreApplication::sendEvent(list, &down);
      QPainter painter(&image);
      list->render(&painter);
    }
    // Back to the middle for the next round.
    list->SetTopRow(edit->ItemIndex() + 1 - 100);
    edit->SetItemIndex(edit->Items().Count() / 2);
    list->SetRow(edit->ItemIndex() + 1);
  }

  // The anchor of opening: every item's texts copied once into fresh
  // strings of a fresh list, as a refill fills its rows from them.
  void Copy_Item_Texts() {
    std::vector<QStringList> copies;
    copies.reserve(size_t(edit->Items().Count()));
    for (int i = 0; i < edit->Items().Count(); ++i) {
      QStringList& copy = copies.emplace_back();
      for (const QString& text : edit->Items().Items(i).Text) copy.append(QString(text.constData(), text.size()));
    }
    volatile size_t sink = copies.size();
    (void)sink;
  }

  ListOf List;
  QWidget window;
  std::unique_ptr<DropDown> edit;
};

// How opening a drop-down is held: to its raw growth, for a popup that
// shows the items in place (the same work whatever their number), or to its
// growth over that of copying the items' texts into fresh rows, for one that
// refills its list from them: what the machine's caches and memory add to
// the larger list falls on both.
enum class Open_Goal { Raw, Over_Item_Copy };

// Runs both measures for the drop-down Name names; 0 when both ratios hold,
// else 1. The larger drop-down's work is the one KELVRA_BENCH_DEARER makes
// dearer.
template <class DropDown, class ListOf>
int Run(int argc, char** argv, const std::string& Name, ListOf List, Open_Goal Open_Held, double Open_Limit,
        double Page_Limit) {
  bench_support::Keep_Freed_Memory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Many rounds let the middle leave out those a passing load fell on
  // unevenly; each timing repeats its work, so that a timing is long beside
  // the moments a load takes from it.
  constexpr int kRounds = 101, kOpens = 8, kPages = 4, kCopied_Items = 500000;
  const auto repeat = [](int times, auto&& work) {
    for (int i = 0; i < times; ++i) work();
  };
  bool ok = true;
  {
    Bench_Drop_Down<DropDown, ListOf> small(1000, List), large(100000, List);
    const auto open_close = [&](auto& drop_down) {
      repeat(kOpens, [&] {
        drop_down.Open();
        drop_down.Close();
      });
    };
    const auto open_large = [&] { bench_support::Dearer_Work([&] { open_close(large); }); };
    const auto open_small = [&] { open_close(small); };
    if (Open_Held == Open_Goal::Raw) {
      const bench_support::Round_Times open = bench_support::Alternating(open_large, open_small, kRounds);
      ok = bench_support::Report_Goal(Name + ": open and close, 100,000 items / 1,000 items (s)", open, Open_Limit) &&
           ok;
    } else {
      // Each round times both sizes' opening and their copying one right
      // after the other, so that a load falls on all four. Both sizes copy
      // as many items in all: the anchor's growth is then what an item
      // costs more in the larger list (the caches and memory), and the
      // figure stays the opening's growth with that taken out. Each size's
      // figure is the middle of its rounds' opening over copying, the two
      // timed side by side (Report_Growth_Goal): a growth taken per round
      // joins four timings, and one of them disturbed moves the round.
      bench_support::Round_Times at_large, at_small;
      const auto copy_large = [&] { repeat(kCopied_Items / 100000, [&] { large.Copy_Item_Texts(); }); };
      const auto copy_small = [&] { repeat(kCopied_Items / 1000, [&] { small.Copy_Item_Texts(); }); };
      const auto round = [&](bool large_first) {
        const auto large_side = [&] {
          at_large.a.push_back(bench_support::Processor_Seconds(open_large));
          at_large.b.push_back(bench_support::Processor_Seconds(copy_large));
        };
        const auto small_side = [&] {
          at_small.a.push_back(bench_support::Processor_Seconds(open_small));
          at_small.b.push_back(bench_support::Processor_Seconds(copy_small));
        };
        if (large_first) {
          large_side();
          small_side();
        } else {
          small_side();
          large_side();
        }
      };
      // One untimed round warms both alike.
      round(true);
      at_large = at_small = {};
      for (int i = 0; i < kRounds; ++i) round(i % 2 == 0);
      const bench_support::Round_Times raw{at_large.a, at_small.a}, copies{at_large.b, at_small.b};
      std::printf("%s: opening grows %.2f times (single rounds %s), the copying %.2f times (%s)\n", Name.c_str(),
                  raw.Median_Ratio(), raw.Spread().c_str(), copies.Median_Ratio(), copies.Spread().c_str());
      ok = bench_support::Report_Growth_Goal(
               Name + ": open and close, 100,000 items / 1,000 items, growth over copying the items' texts",
               at_small, at_large, Open_Limit) &&
           ok;
    }
    large.Open();
    small.Open();
    const bench_support::Round_Times page = bench_support::Alternating(
        [&] { bench_support::Dearer_Work([&] { repeat(kPages, [&] { large.Page_And_Paint(); }); }); },
        [&] { repeat(kPages, [&] { small.Page_And_Paint(); }); }, kRounds);
    ok = bench_support::Report_Goal(Name + ": ten pages down and painted, 100,000 items / 1,000 items (s)", page,
                                    Page_Limit) &&
         ok;
    large.Close();
    small.Close();
  }
  return ok ? 0 : 1;
}

}  // namespace list_drop_down_bench
