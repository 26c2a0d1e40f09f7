// The quickest way a column sorts: every cell of the column is read once in
// storage order, straight from the cell store, into a 64-bit order key
// (the number's bits arranged to sort as unsigned, or a text's first
// UTF-16 units), and the keys are sorted by radix. Texts equal in their keys
// are then ordered on their whole text, and rows equal on the column
// are ordered on the columns right of it, as the pairwise comparison does.
// No application code runs while the texts are held, so the store cannot
// change under them. Columns this way cannot read (events that change the
// shown text, dates, collation, blanks placed apart, mixed contents) go
// the other ways of grid_sort_compare.cpp.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <utility>

#include "controls/format_settings.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/sort/grid_sorter.h"
#include "grid/sort/key_radix_sort.h"
#include "grid/sort/stable_merge_sort.h"
#include "grid/sort/text_copies.h"
#include "grid/sort/text_key_order.h"
#include "grid/sort/text_look_memo.h"

using namespace grid_sort;

namespace {

// Whether the grid's class runs TZadIrururOziz's own versions of the virtual
// operations a sort would otherwise go through per row or per exchange: an
// application's override must see what it is called for. GCC names the
// function a virtual call on an object would run; elsewhere only the
// string grid's own class counts.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#define KEEPS_OWN(grid, Fn, Member) ((Fn)((grid).*(&TZadIrururOziz::Member)) == (Fn)(&TZadIrururOziz::Member))
#else
#define KEEPS_OWN(grid, Fn, Member) (typeid(grid) == typeid(TZadIrururOziz))
#endif
using Swap_Fn = void (*)(TZadIrururOziz*, int, int);

// Tied rows from this many on are read in memory order when they fill
// most of their span (fewer fit the caches in any order).
constexpr size_t Spread_Reading_Least = size_t(Cell_Store::Memory_Order_Least_Rows);

// Doubles as unsigned keys in the same order; -0 sorts as 0.
uint64_t Number_Key(double v) {
  if (v == 0) v = 0;
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  return (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
}

// What the automatic style needs of a text: whether it reads as a number,
// and whether a date or time separator stands in its window. Plain words
// and plain numbers are answered without the general reading.
struct Auto_Look {
  bool number = false;
  bool in_window = false;
};

bool In_Window(const char16_t* t, uint32_t n, char16_t sep) {
  // The first separator at 0-based position 1 or 2 with more text after it.
  if (n > 0 && t[0] == sep) return false;
  if (n > 1 && t[1] == sep) return n > 2;
  if (n > 2 && t[2] == sep) return n > 3;
  return false;
}

}  // namespace

bool Grid_Sorter::Keeps_Own_Swap(TZadIrururOziz& Grid) { return KEEPS_OWN(Grid, Swap_Fn, SortSwapRows); }

bool Grid_Sorter::Shown_Text_Is_Stored(int ACol) { return FGrid.Shown_Text_Is_Stored(ACol); }

bool Grid_Sorter::Key_Order(int ACol, std::vector<int>& rows, int SortDir, const std::vector<uint32_t>* run_ends) {
  const TSortSettings& s = FGrid.SortSettings();
  if (rows.empty()) return true;
  if (ACol < 0 || ACol >= FGrid.TotalColCount()) return false;
  if (s.IgnoreBlanks || FGrid.IsIgnoredColumn(ACol)) return false;
  // The rows are either one ascending range (a sort's own rows) or a few
  // rows that tied on the columns to the left.
  const int L = rows.front(), R = rows.back();
  bool range = R - L + 1 == int(rows.size());
  for (size_t i = 0; range && i < rows.size(); ++i) range = rows[i] == L + int(i);
  for (int r : rows)
    if (r < 0 || r >= FGrid.RowCount()) return false;
  const bool shown = s.SortOnVirtualCells;
  if (shown && !Shown_Text_Is_Stored(ACol)) return false;
  const Column_Format c = Format(ACol);
  const TSortStyle style = c.style;
  const bool automatic = style == ssAutomatic || style == ssAlphaNumeric || style == ssAlphaNumericNoCase;
  switch (style) {
    case ssAutomatic:
    case ssAlphaNumeric:
    case ssAlphaNumericNoCase:
    case ssAlphabetic:
    case ssAlphaCase:
    case ssAlphaNoCase:
    case ssNumeric:
    case ssFinancial:
      break;
    default:
      return false;
  }
  // Row check boxes make every cell of column 0 a check box.
  if (style == ssAutomatic && ACol == 0 && FGrid.MouseActions().HotmailRowSelect()) return false;

  const size_t n = rows.size();
  const bool fixed_number = style == ssNumeric || style == ssFinancial;
  const bool financial = style == ssFinancial;
  const bool bare = c.prefix.isEmpty() && c.suffix.isEmpty();
  const Plain_Number_Reader plain;
  const Format_Settings& seps = Process_Format_Settings();
  const char16_t date_sep = seps.Date_Separator.unicode(), time_sep = seps.Time_Separator.unicode();
  const char16_t decimal = seps.Decimal_Separator.unicode(), thousand = seps.Thousand_Separator.unicode();
  const uint64_t flip = SortDir < 0 ? ~uint64_t(0) : 0;

  // What the automatic style needs of a text; plain words and plain numbers
  // are answered without the general reading, texts read that way before
  // from the memo.
  Text_Look_Memo<Auto_Look> looks;
  auto look = [&](const char16_t* t, uint32_t size, double& value, bool& have_value) {
    Auto_Look a;
    have_value = false;
    if (size == 0) return a;
    if (plain.Read(t, size, value)) {
      a.number = true;
      have_value = true;
      return a;
    }
    // An ASCII letter other than an exponent's makes no number.
    bool letter = false;
    for (uint32_t k = 0; k < size && !letter; ++k) {
      const char16_t ch = t[k];
      letter = ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z')) && ch != u'e' && ch != u'E' &&
               ch != decimal && ch != thousand;
    }
    if (letter) {
      a.in_window = In_Window(t, size, date_sep) || In_Window(t, size, time_sep);
      return a;
    }
    if (const Auto_Look* kept = looks.Find(t, size)) return *kept;
    const Text_Traits traits = Read_Text_Traits(QString::fromRawData(reinterpret_cast<const QChar*>(t), size));
    a.number = traits.number;
    a.in_window = traits.date_in_window || traits.time_in_window;
    looks.Keep(t, size, a);
    return a;
  };
  auto general_number = [&](const char16_t* t, uint32_t size) {
    double v = 0;
    const QString text = QString::fromRawData(reinterpret_cast<const QChar*>(t), qsizetype(size));
    return Parse_Sort_Number(text, c.prefix, c.suffix, financial, v) ? v : 0.0;
  };

  // Each cell is looked at as it is read, while its text is in the cache.
  // Each row's text and, for a column of numbers, its number key: one item
  // a row serves both kinds of column.
  Scratch<Text_Item> items(n);
  Scratch<uint8_t> unread;  // automatic: numbers left to the general reading
  if (automatic) unread.assign(n, 0);
  Text_Copies copies(fixed_number ? 0 : n * 16);
  std::vector<QString> owned;  // cells with properties, read through their merged block's base cell
  std::vector<int> object_rows;
  size_t number_count = 0, other_count = 0;
  bool undecided = false;  // a date or time look, or numbers among texts
  char16_t units = 0;      // every unit of every text or'ed: below 256 for Latin-1 texts
  auto take = [&](size_t i, int r, const QString* text, bool props) {
    if (props) {
      if (shown) {
        owned.push_back(FGrid.GetCellEx(ACol, r));
        text = &owned.back();
      }
      if (style == ssAutomatic) object_rows.push_back(r);
    }
    const char16_t* t = text ? reinterpret_cast<const char16_t*>(text->constData()) : nullptr;
    const uint32_t size = text ? uint32_t(text->size()) : 0;
    items[i].text = t;
    items[i].size = size;
    items[i].row = uint32_t(r);
    if (!fixed_number) {
      for (uint32_t k = 0; k < size; ++k) units |= t[k];
      // A column of texts reads them again: from copies close together.
      if (number_count == 0 && size > 0) items[i].text = copies.Add(t, size);
    }
    if (fixed_number) {
      double v = 0;
      if (!(bare && plain.Read(t, size, v))) v = general_number(t, size);
      items[i].key = Number_Key(v) ^ flip;
    } else if (automatic && !undecided) {
      double v = 0;
      bool have = false;
      const Auto_Look a = look(t, size, v, have);
      if (have && bare)
        items[i].key = Number_Key(v) ^ flip;
      else
        unread[i] = 1;
      if (a.number)
        ++number_count;
      else if (style == ssAutomatic && a.in_window)
        undecided = true;  // may read as a date or a time against some rows
      else
        ++other_count;
      if (number_count > 0 && other_count > 0) undecided = true;
    }
  };
  // A sort's own rows are read in the order their cells lie in memory, the
  // items in that order; rows that tie go back to their first order once
  // the ties are found (break_ties).
  const bool memory_order = range && !run_ends;
  // Many tied rows that fill most of their span of rows (a column of few
  // values, all its rows tied) are read in memory order too, each into its
  // place in `rows`: read in turn, the runs' rows were a walk all over the
  // table for every run.
  const bool many_tied = run_ends && !range && n >= Spread_Reading_Least;
  int low = L, high = R;
  if (many_tied) {
    const auto [min_row, max_row] = std::minmax_element(rows.begin(), rows.end());
    low = *min_row;
    high = *max_row;
  }
  const bool tied_in_memory_order = many_tied && size_t(high - low) < 2 * n;
  Scratch<uint32_t> read_run;  // tied_in_memory_order: the run of each item as read
  if (memory_order) {
    size_t i = 0;
    FGrid.Store().Visit_Column_In_Memory_Order(
        ACol, L, R, [&](int r, const QString* text, bool props) { take(i++, r, text, props); });
  } else if (tied_in_memory_order) {
    // Each row's place in `rows` and its run, asked for ahead as the walk
    // goes: the items stand in the order read, each naming its place.
    struct Place {
      uint32_t at, run;
    };
    constexpr uint32_t None = ~uint32_t(0);
    Scratch<Place> place(size_t(high - low) + 1, Place{None, 0});
    for (size_t g = 0, i = 0; g < run_ends->size(); ++g)
      for (; i < (*run_ends)[g]; ++i) place[size_t(rows[i] - low)] = Place{uint32_t(i), uint32_t(g)};
    read_run.resize(n);
    size_t k = 0;
    FGrid.Store().Visit_Column_In_Memory_Order(
        ACol, low, high,
        [&](int r, const QString* text, bool props) {
          if (const Place p = place[size_t(r - low)]; p.at != None) {
            take(k, r, text, props);
            items[k].row = p.at;
            read_run[k++] = p.run;
          }
        },
        [&](int r) { __builtin_prefetch(&place[size_t(r - low)]); });
  } else if (range) {
    FGrid.Store().Visit_Column(ACol, L, R,
                               [&](int r, const QString* text, bool props) { take(size_t(r - L), r, text, props); });
  } else {
    // Rows that tied on the columns to the left lie anywhere in the table:
    // each one's header, block and text are asked for ahead, in turn.
    const Cell_Store& store = FGrid.Store();
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < n; ++i) {
      for (int stage = 0; stage < 3; ++stage)
        if (const size_t at = i + Ahead * size_t(3 - stage); at < n) store.Prefetch_Cell(ACol, rows[at], stage);
      bool props = false;
      const QString* text = store.Stored_Text(ACol, rows[i], props);
      take(i, rows[i], text, props);
    }
  }
  if (undecided) return false;
  // Several runs: the items name their places in `rows` until the runs
  // are put back together.
  if (run_ends && !tied_in_memory_order)
    for (size_t i = 0; i < n; ++i) items[i].row = uint32_t(i);
  for (int r : object_rows) {
    const TCellType type = FGrid.GetCellType(ACol, r);
    if (type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRowCheckBox) return false;
  }

  enum Kind { K_Number, K_Text, K_Text_No_Case } kind = K_Text;
  if (automatic) {
    const bool no_case = style == ssAlphaNumericNoCase || (style == ssAutomatic && s.IgnoreCase);
    kind = number_count > 0 ? K_Number : (no_case ? K_Text_No_Case : K_Text);
  } else {
    kind = fixed_number ? K_Number : (style == ssAlphaNoCase ? K_Text_No_Case : K_Text);
  }

  int& compares = FGrid.Compares;
  const bool full = s.Full && ACol < FLastCol;
  // Rows whose column compares equal stand together in their first order;
  // the columns to the right decide between them.
  // Items read in another order than their first (memory order): tied
  // items get their first order back in break_ties.
  const bool out_of_order = memory_order || tied_in_memory_order;
  // Several runs sorted at once: each item's run once the items are put
  // back together run by run (group_by_run); until the ties are found the
  // items name their places in `rows`, not their rows.
  Scratch<uint32_t> item_run;
  auto break_ties = [&](auto& items, auto same) {
    // The runs are all found before any application code runs.
    std::vector<std::pair<size_t, size_t>> runs;
    auto tied = [&](size_t a, size_t b) {
      return (item_run.empty() || item_run[a] == item_run[b]) && same(items[a], items[b]);
    };
    for (size_t a = 0; a < items.size();) {
      size_t b = a + 1;
      while (b < items.size() && tied(a, b)) ++b;
      compares += int(b - a);
      if (b - a > 1 && out_of_order)
        std::sort(items.begin() + ptrdiff_t(a), items.begin() + ptrdiff_t(b),
                  [](const Text_Item& x, const Text_Item& y) { return x.row < y.row; });
      if (b - a > 1 && full) runs.emplace_back(a, b);
      a = b;
    }
    if (run_ends)
      for (Text_Item& item : items) item.row = uint32_t(rows[item.row]);
    if (runs.empty()) return;
    // All the runs go right in one call: one reading of the next column
    // for the thousands of pairs a million rows hold, not one each.
    std::vector<int> tied_rows;
    std::vector<uint32_t> ends;
    ends.reserve(runs.size());
    for (const auto& [a, b] : runs) {
      for (size_t k = a; k < b; ++k) tied_rows.push_back(int(items[k].row));
      ends.push_back(uint32_t(tied_rows.size()));
    }
    Order_Tied_Runs(ACol, tied_rows, ends, SortDir);
    size_t next = 0;
    for (const auto& [a, b] : runs)
      for (size_t k = a; k < b; ++k) items[k].row = uint32_t(tied_rows[next++]);
  };
  // Items of several runs (`run_ends`) gathered run by run, runs in their
  // first order, each at the places `rows` gives it, its items in the
  // order they stand; run_of(k) is the run of items[k]. After a stable
  // sort of all items, each run holds the order that run sorted alone
  // would have.
  auto group_by_run = [&](auto& items, auto run_of) {
    std::vector<size_t> next(run_ends->size());
    for (size_t g = 1; g < run_ends->size(); ++g) next[g] = (*run_ends)[g - 1];
    Scratch<Text_Item> grouped(n);
    item_run.resize(n);
    for (size_t k = 0; k < n; ++k) {
      const uint32_t g = run_of(k);
      grouped[next[g]] = items[k];
      item_run[next[g]++] = g;
    }
    items.swap(grouped);
  };
  // Each place's run in `rows`.
  auto run_of_places = [&] {
    Scratch<uint32_t> run_of(n);
    for (size_t g = 0, p = 0; g < run_ends->size(); ++g)
      for (; p < (*run_ends)[g]; ++p) run_of[p] = uint32_t(g);
    return run_of;
  };
  // Runs this long on average are gathered first and sorted one by one,
  // each while it lies in the cache; shorter ones are sorted all together
  // and then gathered (a radix sort's counts would cost more than a few
  // items' sort).
  constexpr size_t Run_Apart_Least = 2048;
  const bool runs_apart = run_ends && n >= Run_Apart_Least * run_ends->size();
  auto group_before_sort = [&](auto& items) {
    if (tied_in_memory_order) {
      group_by_run(items, [&](size_t k) { return read_run[k]; });
    } else {
      const Scratch<uint32_t> at_place = run_of_places();  // the items stand at their places
      group_by_run(items, [&](size_t k) { return at_place[k]; });
    }
  };
  auto group_after_sort = [&](auto& items) {
    if (!run_ends) return;
    const Scratch<uint32_t> at_place = run_of_places();
    group_by_run(items, [&](size_t k) { return at_place[items[k].row]; });
  };
  auto for_each_run = [&](auto sort_run) {
    for (size_t g = 0, a = 0; g < run_ends->size(); a = (*run_ends)[g++])
      if ((*run_ends)[g] - a > 1) sort_run(a, (*run_ends)[g] - a);
  };

  if (kind == K_Number) {
    for (size_t i = 0; i < unread.size(); ++i)
      if (unread[i]) items[i].key = Number_Key(general_number(items[i].text, items[i].size)) ^ flip;
    if (runs_apart) {
      group_before_sort(items);
      Scratch<Text_Item> buffer(n);
      auto counts = std::make_unique<Radix_Counts>();
      for_each_run([&](size_t a, size_t m) { Sort_By_Key(items.data() + a, m, buffer.data(), *counts); });
    } else {
      Sort_By_Key(items);
      group_after_sort(items);
    }
    break_ties(items, [](const Text_Item& a, const Text_Item& b) { return a.key == b.key; });
    for (size_t i = 0; i < n; ++i) rows[i] = int(items[i].row);
    return true;
  }

  const bool fold = kind == K_Text_No_Case;
  const bool narrow = units < 256;
  if (runs_apart) {
    group_before_sort(items);
    for_each_run([&](size_t a, size_t m) { Order_Texts(items.data() + a, m, fold, narrow, SortDir, compares); });
  } else {
    Order_Texts(items.data(), n, fold, narrow, SortDir, compares);
    group_after_sort(items);
  }
  // From here on application code may run: the texts are not read again.
  // Neighbours with equal keys are compared whole; their texts lie
  // anywhere in memory and are asked for a few items ahead.
  constexpr size_t Ahead = 16;
  size_t asked = 1;
  break_ties(items, [&](const Text_Item& a, const Text_Item& b) {
    if (a.key != b.key) return false;
    for (const size_t end = std::min(n, size_t(&b - items.data()) + Ahead); asked < end; ++asked)
      if (items[asked].key == items[asked - 1].key) {
        __builtin_prefetch(items[asked - 1].text);
        __builtin_prefetch(items[asked].text);
      }
    return Compare_Units(a, b, fold) == 0;
  });
  for (size_t i = 0; i < n; ++i) rows[i] = int(items[i].row);
  return true;
}

// Runs of rows tied on ACol, one after another in `rows` (`ends` holds
// where each ends): each ordered as Order_Ties orders it. Together when the
// next column is read by keys for all of them, else run by run.
void Grid_Sorter::Order_Tied_Runs(int ACol, std::vector<int>& rows, const std::vector<uint32_t>& ends, int SortDir) {
  if (ends.size() > 1) {
    int col = ACol + 1;
    while (col < FLastCol && FGrid.IsIgnoredColumn(col)) ++col;
    if (FGrid.IsIgnoredColumn(col)) return;
    if (Key_Order(col, rows, SortDir, &ends)) return;
  }
  std::vector<int> run;
  for (size_t g = 0, a = 0; g < ends.size(); a = ends[g++]) {
    run.assign(rows.begin() + ptrdiff_t(a), rows.begin() + ptrdiff_t(ends[g]));
    Order_Ties(ACol, run, SortDir);
    std::copy(run.begin(), run.end(), rows.begin() + ptrdiff_t(a));
  }
}

// Rows that compare equal on ACol, in their first order, ordered on the
// columns right of it as Compare_Rows(ACol + 1, ..) orders them: ignored
// columns pass the decision on, a column read by keys decides (and passes
// its own ties on), any other column compares pair by pair.
void Grid_Sorter::Order_Ties(int ACol, std::vector<int>& run, int SortDir) {
  int col = ACol + 1;
  while (col < FLastCol && FGrid.IsIgnoredColumn(col)) ++col;
  if (FGrid.IsIgnoredColumn(col)) return;
  if (Key_Order(col, run, SortDir)) return;
  int& compares = FGrid.Compares;
  // Each row's text is read and classified once for the run, however many
  // comparisons it takes part in; an event's exception forgets the keys too.
  struct Run_Keys {
    Grid_Sorter& sorter;
    int from;
    ~Run_Keys() { sorter.Keep_Run_Keys(from, 0, false); }
  } keys{*this, col};
  Keep_Run_Keys(col, run.size(), true);
  Stable_Merge_Sort(run, [&](int x, int y) {
    ++compares;
    return Compare_Rows(col, x, y) == -SortDir;
  });
}
