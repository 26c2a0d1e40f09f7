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
// time; the middle of the rounds' ratios counts. A drop-down that refills its
// list on opening is held instead to its growth over an anchor doing the
// rest of the opening's work (see Run).
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/anchored_rounds.h"
#include "support/cache_state.h"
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

  // The memory work of a refill without the grid: every item's texts
  // copied into rows of their own, held from one call to the next as the
  // grid holds its rows, each copy sharing the item's string as a grid
  // cell does; so both touch the same strings and as many blocks spread
  // over the heap, in the same order.
  void Copy_Item_Texts() {
    const int count = edit->Items().Count(), columns = edit->Columns().Count();
    if (rows.size() != size_t(count)) {
      rows.clear();
      for (int i = 0; i < count; ++i) rows.push_back(std::make_unique<QString[]>(size_t(columns)));
    }
    for (int i = 0; i < count; ++i) {
      const QStringList& texts = edit->Items().Items(i).Text;
      for (int c = 0; c < columns && c < texts.size(); ++c) {
        QString copy(texts[c]);
        rows[size_t(i)][size_t(c)].swap(copy);
      }
    }
  }

  ListOf List;
  QWidget window;
  std::unique_ptr<DropDown> edit;
  std::vector<std::unique_ptr<QString[]>> rows;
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
  constexpr int kRounds = 101, kOpens = 8, kPages = 4, kPage_Items = 50;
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
      // The anchor of each size's opening does the opening's other work
      // apart from the grid's: a drop-down of one page of items opened and
      // closed (showing the popup and painting a page, the bulk of opening
      // 1,000 items) and the items' texts copied as a refill copies them, as
      // often as the opening does.
      // Each size's figure is the middle of its opening / anchor pairs,
      // timed side by side (in turns going first); the growth is the large
      // size's over the small size's. An anchor of copying alone left the
      // small size's popup, some 90 % of its opening, against work of
      // another kind: its pairs spread fivefold under load.
      Bench_Drop_Down<DropDown, ListOf> one(kPage_Items, List);
      const auto anchor = [&](auto& drop_down) {
        repeat(kOpens, [&] {
          one.Open();
          one.Close();
          drop_down.Copy_Item_Texts();
        });
      };
      int pair = 0;
      const auto timed = [&](auto&& work, auto&& anchor_work) {
        bench_support::Work_And_Anchor times;
        const bool work_first = pair++ % 2 == 0;
        // Each from flushed caches: the second would find the items the
        // first just read, or not if a pause (the dearer run's) let other
        // programs push them out.
        const auto flushed = [](auto&& f) {
          bench_support::Flush_Caches();
          return bench_support::Processor_Seconds(f);
        };
        if (work_first) times.work = flushed(work);
        times.anchor = flushed(anchor_work);
        if (!work_first) times.work = flushed(work);
        return times;
      };
      const bench_support::Sized_Rounds times =
          bench_support::Anchored_Rounds([&] { return timed(open_small, [&] { anchor(small); }); },
                                         [&] { return timed(open_large, [&] { anchor(large); }); }, kRounds);
      const bench_support::Round_Times raw{times.large.a, times.small.a}, anchors{times.large.b, times.small.b};
      std::printf("%s: opening grows %.2f times (single rounds %s), its anchor %.2f times (%s)\n", Name.c_str(),
                  raw.Median_Ratio(), raw.Spread().c_str(), anchors.Median_Ratio(), anchors.Spread().c_str());
      ok = bench_support::Report_Growth_Goal(Name +
                                                 ": open and close, 100,000 items / 1,000 items, growth over "
                                                 "opening a page of items and copying the items' texts",
                                             times.small, times.large, Open_Limit) &&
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
