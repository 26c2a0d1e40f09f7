#pragma once
// The benchmark both list drop-downs (the grid drop-down and the
// multi-column drop-down) run, with 1,000 and with 100,000 items of three
// columns. Paging: the open list scrolled from its middle ten pages down by
// Page Down, each page painted. Opening: the popup shown (the grid
// drop-down refills its list from the items; both size it and scroll it to
// the item) and closed again. Only the rows in view are drawn, so paging
// costs the same with 100,000 items as with 1,000 (about 1.0 today); each
// drop-down's goal (see its program) sits some 15 % above today's figures,
// so that work grown 30 % dearer with 100,000 items fails. A drop-down that
// refills its list from the items on opening grows with them there: its
// opening's goal sits between the growth of a sound and of a 30 % dearer
// opening. The two sizes run in alternating rounds, timed as processor
// time; the middle of the rounds' ratios counts.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "grid/core/zad_irurur_oziz.h"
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

// The baseline beside the larger drop-down: a plain string grid of the
// same rows and texts, refilled from the items as an opening refills its
// list, and paged and painted as the open list is. A growth compares the
// drop-down with itself; this holds the 100,000 items' work to plain work
// on the same rows, which a regression at both sizes moves.
struct Plain_List {
  explicit Plain_List(int Count) : count(Count) {
    grid.setGeometry(0, 0, 200, 400);
    Fill();
    grid.SetRow(Count / 2);
    grid.show();
    QApplication::processEvents();
  }
  void Fill() {
    grid.SetColCount(3);
    grid.SetRowCount(count + 1);
    for (int i = 0; i < count; ++i) {
      grid.SetCellEx(0, i + 1, QStringLiteral("Meter %1").arg(i % 1000));
      grid.SetCellEx(1, i + 1, QString::number(i % 250));
      grid.SetCellEx(2, i + 1, QStringLiteral("Water"));
    }
  }
  void Page_And_Paint() {
    QImage image(grid.size(), QImage::Format_RGB32);
    for (int p = 0; p < 10; ++p) {
      QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
      QCoreApplication::sendEvent(&grid, &down);
      QPainter painter(&image);
      grid.render(&painter);
    }
    grid.SetTopRow(count / 2 - 100);
    grid.SetRow(count / 2);
  }
  int count;
  TZadIrururOziz grid;
};

// The baseline of an opening that shows the list as it stands (the
// multi-column drop-down's: its list draws the items in place and refills
// nothing): a plain string grid of the same rows and texts, filled once, in
// a frameless tool window as the popup is, brought to the middle item,
// shown, raised, activated and painted, then hidden.
struct Plain_Popup {
  explicit Plain_Popup(int Count) : count(Count), grid(&popup) {
    popup.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    grid.setGeometry(0, 0, 200, 400);
    grid.SetColCount(3);
    grid.SetRowCount(count + 1);
    grid.SetFixedRows(1);
    for (int i = 0; i < count; ++i) {
      grid.SetCellEx(0, i + 1, QStringLiteral("Meter %1").arg(i % 1000));
      grid.SetCellEx(1, i + 1, QString::number(i % 250));
      grid.SetCellEx(2, i + 1, QStringLiteral("Water"));
    }
  }
  void Open_And_Close() {
    const int row = count / 2 + 1;
    grid.SetRow(row);
    grid.SetTopRow(std::max(1, row - grid.VisibleRowCount() + 1));
    popup.setGeometry(10, 32, 200, 400);
    popup.show();
    popup.raise();
    popup.activateWindow();
    grid.setFocus();
    QApplication::processEvents();
    popup.hide();
    QApplication::processEvents();
  }
  int count;
  QWidget popup;
  TZadIrururOziz grid;
};

// What the large drop-down's opening is held to: its list refilled from the
// items (Plain_List::Fill), or the list shown as it stands (Plain_Popup).
enum class Opening_Baseline { Refill, Popup };

// Runs both measures for the drop-down Name names; 0 when both ratios hold,
// else 1. The larger drop-down's work is the one KELVRA_BENCH_DEARER makes
// dearer.
template <class DropDown, class ListOf>
int Run(int argc, char** argv, const std::string& Name, ListOf List, double Open_Limit, double Page_Limit,
        Opening_Baseline Opening, double Open_Large_Limit, double Page_Large_Limit) {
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
    Plain_List plain(100000);
    const auto open_large = [&] { bench_support::Dearer_Work([&] { open_close(large); }); };
    const auto open_small = [&] { bench_support::Dearer_Work_If(false, [&] { open_close(small); }); };
    const bench_support::Round_Times open = bench_support::Alternating(open_large, open_small, kRounds);
    ok = bench_support::Report_Goal(Name + ": open and close, 100,000 items / 1,000 items (s)", open, Open_Limit) && ok;
    if (Opening == Opening_Baseline::Refill) {
      const auto refill_plain = [&] { repeat(kOpens, [&] { plain.Fill(); }); };
      const bench_support::Round_Times open_anchor = bench_support::Alternating(open_large, refill_plain, kRounds);
      ok = bench_support::Report_Goal(Name + ": open and close, 100,000 items over a plain grid refilled beside it (s)",
                                      open_anchor, Open_Large_Limit) &&
           ok;
    } else {
      Plain_Popup popup(100000);
      const auto open_plain = [&] { repeat(kOpens, [&] { popup.Open_And_Close(); }); };
      const bench_support::Round_Times open_anchor = bench_support::Alternating(open_large, open_plain, kRounds);
      ok = bench_support::Report_Goal(
               Name + ": open and close, 100,000 items over a plain grid shown and hidden beside it (s)", open_anchor,
               Open_Large_Limit) &&
           ok;
    }
    large.Open();
    small.Open();
    const auto page_large = [&] {
      bench_support::Dearer_Work([&] { repeat(kPages, [&] { large.Page_And_Paint(); }); });
    };
    const bench_support::Round_Times page = bench_support::Alternating(
        page_large,
        [&] { bench_support::Dearer_Work_If(false, [&] { repeat(kPages, [&] { small.Page_And_Paint(); }); }); },
        kRounds);
    ok = bench_support::Report_Goal(Name + ": ten pages down and painted, 100,000 items / 1,000 items (s)", page,
                                    Page_Limit) &&
         ok;
    const bench_support::Round_Times page_anchor = bench_support::Alternating(
        page_large, [&] { repeat(kPages, [&] { plain.Page_And_Paint(); }); }, kRounds);
    ok =
        bench_support::Report_Goal(Name + ": ten pages down and painted, 100,000 items over a plain grid beside it (s)",
                                   page_anchor, Page_Large_Limit) &&
        ok;
    large.Close();
    small.Close();
  }
  return ok ? 0 : 1;
}

}  // namespace list_drop_down_bench
