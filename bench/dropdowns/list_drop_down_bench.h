#pragma once
// The benchmark both list drop-downs (the grid drop-down and the
// multi-column drop-down) run, with 1,000 and with 100,000 items of three
// columns. Paging: the open list scrolled from its middle ten pages down by
// Page Down, each page painted. Opening: the popup shown (the list refilled
// from the items, sized and scrolled to the item) and closed again. Only the
// rows in view are drawn, so paging costs the same with 100,000 items as with
// 1,000 (about 1.0 today); each drop-down's goal (see its program) sits some
// 15 % above today's figures, so that work grown 30 % dearer with 100,000
// items fails. A drop-down that refills its list from the items on opening
// grows with them there: its opening's goal sits between the growth of a
// sound and of a 30 % dearer opening. The two sizes run in alternating
// rounds, timed as processor time; the middle of the rounds' ratios counts.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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

  ListOf List;
  QWidget window;
  std::unique_ptr<DropDown> edit;
};

// Runs both measures for the drop-down Name names; 0 when both ratios hold,
// else 1. The larger drop-down's work is the one KELVRA_BENCH_DEARER makes
// dearer.
template <class DropDown, class ListOf>
int Run(int argc, char** argv, const std::string& Name, ListOf List, double Open_Limit, double Page_Limit) {
  bench_support::Keep_Freed_Memory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Many rounds let the middle leave out those a passing load fell on
  // unevenly; each timing repeats its work, so that a timing is long beside
  // the moments a load takes from it.
  constexpr int kRounds = 101, kOpens = 8, kPages = 4;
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
    const bench_support::Round_Times open = bench_support::Alternating(open_large, open_small, kRounds);
    ok = bench_support::Report_Goal(Name + ": open and close, 100,000 items / 1,000 items (s)", open, Open_Limit) && ok;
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
