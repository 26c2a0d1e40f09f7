#include "grid/hiddenrows/hidden_row_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace {

// The display row's real row over the rows (each once): the display row
// plus the hidden rows i with unique[i] - i at or below it.
int Real_Of(const std::vector<int>& unique, int display) {
  int below = 0;
  while (below < int(unique.size()) && unique[size_t(below)] - below <= display) ++below;
  return display + below;
}

std::vector<int> Unique_Of(std::vector<int> sorted) {
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  return sorted;
}

// A move of the window's rows to `first + new_real[i]`, as the plain list
// sees it: whether the hidden rows in the window keep their order (the
// index then takes the move), and the rows' places after it.
struct Window_Move {
  int first;
  const std::vector<int>& new_real;
  int To(int row) const {
    return row >= first && row < first + int(new_real.size()) ? first + new_real[size_t(row - first)] : row;
  }
  bool Keeps_Order(const std::vector<int>& plain) const {
    std::vector<int> window = Unique_Of(plain);
    std::erase_if(window, [&](int row) { return row < first || row >= first + int(new_real.size()); });
    for (size_t i = 1; i < window.size(); ++i)
      if (To(window[i - 1]) >= To(window[i])) return false;
    return true;
  }
  void Apply(std::vector<int>& plain) const {
    for (int& row : plain) row = To(row);
  }
};

// Random steps against a plain sorted list; every lookup asked in walks up
// and down and in jumps, as the grid's paint and row operations ask. Groups
// of one, two and the grid's many blocks: a shift or count that stops at a
// group's edge shows with small groups.
TEST(Hidden_Row_Index, Every_Step_Matches_A_Sorted_List) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    const unsigned group_shift = seed % 3 == 0 ? Hidden_Row_Index::Group_Shift : seed % 3 - 1;
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return int(random() % unsigned(std::max(1, n))); };
    std::vector<int> plain;
    for (int i = 0; i < 6000; ++i) plain.push_back(i * 3 + (i % 5 == 0 ? 1 : 0));
    plain.push_back(plain.back());  // a row hidden twice
    Hidden_Row_Index index(group_shift);
    index.Assign(plain);
    // The entries the last shift of a window was given.
    int last_below = 0, last_count = 0;
    for (int step = 0; step < 400; ++step) {
      switch (pick(7)) {
        case 0:
          for (int k = 0; k < 1 + pick(3000); ++k) {
            const int row = pick(25000);
            index.Add(row);
            plain.insert(std::upper_bound(plain.begin(), plain.end(), row), row);
          }
          break;
        case 1:
          for (int k = 0; k < 1 + pick(3000) && !plain.empty(); ++k) {
            const int row = plain[size_t(pick(int(plain.size())))];
            ASSERT_TRUE(index.Remove(row));
            plain.erase(std::lower_bound(plain.begin(), plain.end(), row));
          }
          ASSERT_FALSE(index.Remove(-5));
          break;
        case 2: {
          const int from = pick(25000), delta = pick(4);
          index.Shift_From(from, delta);
          for (int& row : plain)
            if (row >= from) row += delta;
          break;
        }
        case 3: {
          // Shown rows go: rows no entry names.
          std::vector<int> removed;
          for (int k = 0; k < 1 + pick(5); ++k)
            if (const int row = pick(25000); !std::binary_search(plain.begin(), plain.end(), row))
              removed.push_back(row);
          std::sort(removed.begin(), removed.end());
          removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
          index.Follow_Removed(removed);
          for (int& row : plain) row -= int(std::lower_bound(removed.begin(), removed.end(), row) - removed.begin());
          break;
        }
        case 4: {
          // A move inside a window: the entries follow when they keep
          // their order, else nothing changes.
          const int first = pick(25000), length = 1 + pick(40);
          std::vector<int> new_real(static_cast<size_t>(length));
          for (int i = 0; i < length; ++i) new_real[size_t(i)] = i;
          if (pick(2) == 0) {
            std::shuffle(new_real.begin(), new_real.end(), random);
          } else {
            std::rotate(new_real.begin(), new_real.begin() + pick(length), new_real.end());
          }
          const Window_Move move{first, new_real};
          const bool in_order = move.Keeps_Order(plain);
          // The window's entries as they stood, counted on the same walk.
          Hidden_Row_Index::Window entries;
          ASSERT_EQ(index.Move_Window(first, new_real, &entries), in_order);
          ASSERT_EQ(entries.Below, std::count_if(plain.begin(), plain.end(), [&](int row) { return row < first; }));
          ASSERT_EQ(entries.Inside, std::count_if(plain.begin(), plain.end(),
                                                  [&](int row) { return row >= first && row < first + length; }));
          if (in_order) move.Apply(plain);
          break;
        }
        case 5: {
          // The entries of a window shifted one way, as a move of shown rows
          // that stood together carries them: done when none passes an
          // entry outside or goes below 0, else nothing changes.
          int first = pick(25000), end = first + 1 + pick(60);
          const int delta = pick(9) - 4;
          if (last_count > 0 && last_below + last_count <= int(plain.size()) && pick(2) == 0) {
            // The entries of the shift before, as a move back asks for
            // them: the window around them, now and then a row wider or
            // narrower on either side.
            first = plain[size_t(last_below)] - (pick(4) == 0 ? pick(8) - 2 : 0);
            end = plain[size_t(last_below + last_count - 1)] + 1 + (pick(4) == 0 ? pick(8) - 2 : 0);
          } else if (pick(2) == 0) {
            // As a move asks: both ends looked up just before, the row
            // moved first. Down: the moved row's real row to the one
            // shown at the place past it; up: the place's real row to
            // the moved row's, that one in.
            const std::vector<int> unique = Unique_Of(plain);
            const int low = pick(20000), high = low + 1 + pick(8);
            const bool down = pick(2) == 0;
            const int moved = down ? low : high, place = down ? high : low;
            const int moved_real = index.Real_Of(moved), place_real = index.Real_Of(place);
            ASSERT_EQ(moved_real, Real_Of(unique, moved));
            ASSERT_EQ(place_real, Real_Of(unique, place));
            first = down ? moved_real : place_real;
            end = down ? place_real : moved_real + 1;
          }
          const auto below = std::lower_bound(plain.begin(), plain.end(), first);
          const auto past = std::lower_bound(plain.begin(), plain.end(), end);
          bool fits = true;
          if (below != past) {
            fits = *below + delta >= 0 && (below == plain.begin() || *(below - 1) < *below + delta) &&
                   (past == plain.end() || *(past - 1) + delta < *past);
          }
          Hidden_Row_Index::Window entries;
          ASSERT_EQ(index.Shift_Window(first, end, delta, &entries), fits) << first << " " << end << " " << delta;
          ASSERT_EQ(entries.Below, int(below - plain.begin()));
          ASSERT_EQ(entries.Inside, int(past - below));
          if (fits)
            for (auto row = below; row != past; ++row) *row += delta;
          last_below = int(below - plain.begin());
          last_count = int(past - below);
          break;
        }
        default:
          if (pick(10) == 0) index.Assign(plain);
          break;
      }
      ASSERT_TRUE(index.Consistent()) << "seed " << seed << " step " << step;
      ASSERT_EQ(index.Sorted(), plain);
      const std::vector<int> unique = Unique_Of(plain);
      ASSERT_EQ(index.Unique(), unique);
      ASSERT_EQ(index.Size(), plain.size());
      ASSERT_EQ(index.Unique_Size(), unique.size());
      // Rows far below and above every entry count as none and all.
      ASSERT_EQ(index.Count_Below(INT_MIN), 0);
      ASSERT_FALSE(index.Contains(INT_MIN));
      ASSERT_EQ(index.Count_Upto(INT_MAX), int(plain.size()));
      for (int k = 0; k < 40; ++k) {
        const int row = pick(26000);
        ASSERT_EQ(index.Contains(row), std::binary_search(plain.begin(), plain.end(), row)) << row;
        ASSERT_EQ(index.Count_Below(row), int(std::lower_bound(plain.begin(), plain.end(), row) - plain.begin()));
        ASSERT_EQ(index.Count_Upto(row), int(std::upper_bound(plain.begin(), plain.end(), row) - plain.begin()));
      }
      // Around the last window's entries, as a move back looks them up.
      if (last_count > 0 && last_below + last_count <= int(plain.size()))
        for (int d = plain[size_t(last_below)] - last_below - 5; d < plain[size_t(last_below)] - last_below + 30; ++d)
          if (d >= 0) ASSERT_EQ(index.Real_Of(d), Real_Of(unique, d)) << d;
      // A walk up, a walk down, and jumps.
      const int start = pick(20000);
      for (int d = start; d < start + 70; ++d) ASSERT_EQ(index.Real_Of(d), Real_Of(unique, d)) << d;
      for (int d = start; d > start - 70 && d >= 0; --d) ASSERT_EQ(index.Real_Of(d), Real_Of(unique, d)) << d;
      for (int k = 0; k < 20; ++k) {
        const int d = pick(22000);
        ASSERT_EQ(index.Real_Of(d), Real_Of(unique, d)) << d;
      }
    }
  }
}

// A window shifted and shifted back where it touches a block's first entry,
// the index's first entry or a block's last ones: every reading between
// and after against the plain list.
TEST(Hidden_Row_Index, A_Window_At_A_Blocks_Edge_Reads_Right_Both_Ways) {
  std::vector<int> rows;
  for (int i = 0; i < 5000; ++i) rows.push_back(2 + i * 3);
  const int half = int(Hidden_Row_Index::Max_Block / 2);  // Assign fills blocks this full
  struct Case {
    const char* name;
    int first_entry, entries;
  };
  const Case cases[] = {
      {"the index's first entry", 0, 5},
      {"a block's first entry", half, 7},
      {"up to a block's last entry but one", 2 * half - 6, 5},
      {"across a block's edge", half - 3, 6},
  };
  for (const Case& c : cases) {
    std::vector<int> plain = rows;
    Hidden_Row_Index index;
    index.Assign(plain);
    const auto check = [&](const char* when) {
      ASSERT_TRUE(index.Consistent()) << c.name << ", " << when;
      ASSERT_EQ(index.Sorted(), plain) << c.name << ", " << when;
      ASSERT_EQ(index.First_Row(), plain.front()) << c.name << ", " << when;
      const std::vector<int> unique = Unique_Of(plain);
      for (int d = std::max(0, plain[size_t(c.first_entry)] - c.first_entry - 10);
           d < plain[size_t(c.first_entry)] - c.first_entry + 40; ++d)
        ASSERT_EQ(index.Real_Of(d), Real_Of(unique, d)) << c.name << ", " << when << ", display " << d;
      for (int r = plain[size_t(c.first_entry)] - 4; r < plain[size_t(c.first_entry + c.entries)] + 4; ++r) {
        ASSERT_EQ(index.Contains(r), std::binary_search(plain.begin(), plain.end(), r)) << c.name << ", " << when;
        ASSERT_EQ(index.Count_Below(r), int(std::lower_bound(plain.begin(), plain.end(), r) - plain.begin()))
            << c.name << ", " << when << ", row " << r;
      }
    };
    // The window around the entries where they stand.
    const auto first = [&] { return plain[size_t(c.first_entry)]; };
    const auto end = [&] { return plain[size_t(c.first_entry + c.entries - 1)] + 1; };
    for (const int delta : {-1, -1, 2, 0, -1, 1}) {
      Hidden_Row_Index::Window entries;
      ASSERT_TRUE(index.Shift_Window(first(), end(), delta, &entries)) << c.name;
      ASSERT_EQ(entries.Below, c.first_entry) << c.name;
      ASSERT_EQ(entries.Inside, c.entries) << c.name;
      for (int i = c.first_entry; i < c.first_entry + c.entries; ++i) plain[size_t(i)] += delta;
      check("shifted");
    }
    // A change elsewhere writes the shift into the rows.
    index.Shift_Window(first(), end(), -1);
    for (int i = c.first_entry; i < c.first_entry + c.entries; ++i) --plain[size_t(i)];
    index.Add(plain.back() + 5);
    plain.push_back(plain.back() + 5);
    check("written");
  }
}

// A lookup remembers the shown rows between its two neighbouring hidden
// rows; every change must forget them. Each step asks a display row and a
// real row, changes the entries right beside them with one of the changes,
// and asks both again: a change that leaves the remembered rows standing
// answers with the old shift. Sparse entries, so that the remembered rows
// are many and the changes fall inside them.
TEST(Hidden_Row_Index, A_Change_Beside_The_Last_Lookup_Is_Seen) {
  for (const unsigned seed : {11u, 12u, 13u}) {
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return int(random() % unsigned(std::max(1, n))); };
    std::vector<int> plain;
    for (int i = 0; i < 300; ++i) plain.push_back(40 + i * 97 + pick(50));
    plain.push_back(plain[100]);  // a row hidden twice
    std::sort(plain.begin(), plain.end());
    Hidden_Row_Index index(1);
    index.Assign(plain);
    const auto check = [&](int display, int real, const char* change) {
      const std::vector<int> unique = Unique_Of(plain);
      ASSERT_EQ(index.Real_Of(display), Real_Of(unique, display)) << change << " display " << display;
      ASSERT_EQ(index.Count_Below(real), int(std::lower_bound(plain.begin(), plain.end(), real) - plain.begin()))
          << change << " real " << real;
      ASSERT_EQ(index.Count_Upto(real), int(std::upper_bound(plain.begin(), plain.end(), real) - plain.begin()))
          << change << " real " << real;
    };
    for (int step = 0; step < 3000; ++step) {
      const int display = pick(30000), real = index.Real_Of(display) + pick(5) - 2;
      // Either lookup may be the one remembered.
      if (pick(2) == 0) {
        index.Count_Below(real);
        index.Real_Of(display);
      } else {
        index.Real_Of(display);
        index.Count_Below(real);
      }
      // A row of the remembered ones, or a hidden row on either side.
      const auto near = [&] {
        const auto it = std::lower_bound(plain.begin(), plain.end(), real);
        switch (pick(3)) {
          case 0:
            if (it != plain.end()) return *it;
            break;
          case 1:
            if (it != plain.begin()) return *(it - 1);
            break;
        }
        return std::max(0, real + pick(21) - 10);
      };
      const char* change = "";
      switch (pick(7)) {
        case 0: {
          change = "Add";
          const int row = near();
          index.Add(row);
          plain.insert(std::upper_bound(plain.begin(), plain.end(), row), row);
          break;
        }
        case 1: {
          change = "Remove";
          const int row = near();
          const bool there = std::binary_search(plain.begin(), plain.end(), row);
          ASSERT_EQ(index.Remove(row), there);
          if (there) plain.erase(std::lower_bound(plain.begin(), plain.end(), row));
          break;
        }
        case 2: {
          change = "Shift_From";
          const int from = near(), delta = 1 + pick(3);
          index.Shift_From(from, delta);
          for (int& row : plain)
            if (row >= from) row += delta;
          break;
        }
        case 3: {
          change = "Follow_Removed";
          const int row = near();
          if (std::binary_search(plain.begin(), plain.end(), row)) break;
          index.Follow_Removed({row});
          for (int& entry : plain)
            if (entry > row) --entry;
          break;
        }
        case 4: {
          change = "Move_Window";
          // The window's last row to its first place: the entries in it
          // move down one, or the first row goes past them all.
          const int first = std::max(0, near() - pick(3)), length = 2 + pick(4);
          std::vector<int> new_real(static_cast<size_t>(length));
          for (int i = 0; i < length; ++i) new_real[size_t(i)] = (i + 1) % length;
          if (pick(2) == 0) std::rotate(new_real.begin(), new_real.end() - 2, new_real.end());
          const Window_Move move{first, new_real};
          const bool in_order = move.Keeps_Order(plain);
          ASSERT_EQ(index.Move_Window(first, new_real), in_order);
          if (in_order) move.Apply(plain);
          break;
        }
        case 5: {
          change = "Shift_Window";
          const int first = std::max(0, near() - pick(2)), end = first + 1 + pick(3), delta = pick(2) == 0 ? -1 : 1;
          const auto below = std::lower_bound(plain.begin(), plain.end(), first);
          const auto past = std::lower_bound(plain.begin(), plain.end(), end);
          const bool fits =
              below == past || (*below + delta >= 0 && (below == plain.begin() || *(below - 1) < *below + delta) &&
                                (past == plain.end() || *(past - 1) + delta < *past));
          ASSERT_EQ(index.Shift_Window(first, end, delta), fits);
          if (fits)
            for (auto row = below; row != past; ++row) *row += delta;
          break;
        }
        default: {
          change = "Assign";
          // The same rows less the one just below, given whole.
          const auto it = std::lower_bound(plain.begin(), plain.end(), real);
          if (it != plain.begin()) plain.erase(it - 1);
          index.Assign(plain);
          break;
        }
      }
      check(display, real, change);
      ASSERT_TRUE(index.Consistent()) << change;
      // Keeps the entries about as many as they started.
      if (plain.size() < 200) {
        const int row = pick(30000);
        index.Add(row);
        plain.insert(std::upper_bound(plain.begin(), plain.end(), row), row);
      }
    }
  }
}

}  // namespace
