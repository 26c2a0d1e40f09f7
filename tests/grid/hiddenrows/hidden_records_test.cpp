#include "grid/hiddenrows/hidden_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Record : Blocked_Row {
  int Name = 0;
};

using Records = Hidden_Records<Record>;

// The same records kept plainly: (name, real row) in the list's order.
struct Plain {
  std::vector<std::pair<int, int>> v;
};

std::unique_ptr<Record> Made(int Name, int Idx) {
  auto record = std::make_unique<Record>();
  record->Name = Name;
  record->Set_Idx(Idx);
  return record;
}

std::vector<std::pair<int, int>> Seen(const Records& records) {
  std::vector<std::pair<int, int>> seen;
  for (const auto& record : records) seen.emplace_back(record->Name, record->Idx());
  return seen;
}

// Random steps of every kind, each checked against the plain list and the
// blocks' own bookkeeping; the rows are mostly in order, as the grid keeps
// them, with some out of order and some named twice. Groups of one, two and
// the grid's many blocks: a shift that stops at a group's edge shows with
// small groups.
TEST(Hidden_Records, Every_Step_Matches_A_Plain_List) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    std::mt19937 random(seed);
    Records records(seed % 3 == 0 ? Records::Group_Shift : seed % 3 - 1);
    Plain plain;
    int next_name = 0;
    const auto pick = [&](int n) { return int(random() % unsigned(std::max(1, n))); };
    for (int i = 0; i < 3000; ++i) {
      const int idx = i * 3 + pick(2);
      records.push_back(Made(next_name, idx));
      plain.v.emplace_back(next_name++, idx);
    }
    for (int step = 0; step < 1500; ++step) {
      const int n = int(plain.v.size());
      switch (pick(9)) {
        case 0: {  // a run put in at a place
          const int at = pick(n + 1), count = 1 + (pick(10) == 0 ? pick(Records::Max_Block * 2) : pick(64));
          const int idx = at < n ? plain.v[size_t(at)].second : 20000;
          std::vector<std::unique_ptr<Record>> run;
          for (int k = 0; k < count; ++k) {
            run.push_back(Made(next_name, idx - count + k));
            plain.v.insert(plain.v.begin() + at + k, {next_name++, idx - count + k});
          }
          records.Insert(size_t(at), std::move(run));
          break;
        }
        case 1:
          if (n > 0) {
            const int at = pick(n);
            const auto taken = records.Take(size_t(at));
            ASSERT_EQ(taken->Name, plain.v[size_t(at)].first);
            ASSERT_EQ(taken->Idx(), plain.v[size_t(at)].second);
            plain.v.erase(plain.v.begin() + at);
          }
          break;
        case 2: {
          const int from = pick(16000), delta = pick(7) - 2;
          records.Shift_From(from, delta);
          for (auto& [name, idx] : plain.v)
            if (idx >= from) idx += delta;
          break;
        }
        case 3: {
          std::vector<int> removed;
          for (int k = 0; k < 1 + pick(4); ++k) removed.push_back(pick(16000));
          std::sort(removed.begin(), removed.end());
          removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
          records.Follow_Removed(removed);
          for (auto& [name, idx] : plain.v)
            idx -= int(std::lower_bound(removed.begin(), removed.end(), idx) - removed.begin());
          break;
        }
        case 4: {
          if (pick(6) == 0) {
            // Every record out, as an expansion takes them, and back in one
            // run, as the contraction after it hides them: the blocks
            // opened take the emptied blocks' room.
            auto all = pick(2) == 0 ? records.Take_If([](const Record&) { return true; }) : records.Take_All();
            ASSERT_TRUE(records.empty());
            std::vector<std::pair<int, int>> got;
            for (const auto& r : all) got.emplace_back(r->Name, r->Idx());
            ASSERT_EQ(got, plain.v);
            size_t next = 0;
            records.Append(all.size(), [&] { return std::move(all[next++]); });
            break;
          }
          const int low = pick(16000), high = low + pick(300);
          auto taken = records.Take_If([&](const Record& r) { return r.Idx() >= low && r.Idx() <= high; });
          std::vector<std::pair<int, int>> want;
          std::erase_if(plain.v, [&](const auto& p) {
            if (p.second < low || p.second > high) return false;
            want.push_back(p);
            return true;
          });
          std::vector<std::pair<int, int>> got;
          for (const auto& r : taken) got.emplace_back(r->Name, r->Idx());
          ASSERT_EQ(got, want);
          break;
        }
        case 5:
          if (n > 0) {
            const int at = pick(n), idx = pick(16000);
            const_cast<Record&>(*records[size_t(at)]).Set_Idx(idx);
            plain.v[size_t(at)].second = idx;
          }
          break;
        case 6: {
          const int at = pick(n + 1), count = pick(n - at + 1);
          records.Sort_Range_By_Idx(size_t(at), size_t(count));
          std::stable_sort(plain.v.begin() + at, plain.v.begin() + at + count,
                           [](const auto& a, const auto& b) { return a.second < b.second; });
          break;
        }
        case 7:
          if (pick(4) == 0) {
            // A run appended at once, as a filter's hide does: it fills the
            // last block and goes on into new ones.
            const int count = 1 + pick(Records::Max_Block * 2);
            records.Append(size_t(count), [&] {
              const int idx = pick(16000);
              plain.v.emplace_back(next_name, idx);
              return Made(next_name++, idx);
            });
          } else {
            records.push_back(Made(next_name, pick(16000)));
            plain.v.emplace_back(next_name++, records.back()->Idx());
          }
          break;
        default:
          if (pick(20) == 0) {
            records.Sort_By_Idx();
            std::stable_sort(plain.v.begin(), plain.v.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
          } else if (pick(3) == 0 && n > 0) {
            // A move's window: its records' rows go through a map, in order
            // (a shift) or not (a turn of the window); a window that misses
            // one of them leaves them all.
            const int at = pick(n), count = 1 + pick(std::min(n - at, 300));
            int low = INT_MAX, high = INT_MIN;
            for (int i = at; i < at + count; ++i) {
              low = std::min(low, plain.v[size_t(i)].second);
              high = std::max(high, plain.v[size_t(i)].second);
            }
            low -= pick(3);
            const int end = high + 1 + pick(3) - (pick(4) == 0 ? pick(3) : 0), span = std::max(1, end - low);
            const int turn = pick(2) == 0 ? 0 : pick(span);
            const auto map = [&](int real) { return turn == 0 ? real + 1 : low + (real - low + turn) % span; };
            const bool inside = std::all_of(plain.v.begin() + at, plain.v.begin() + at + count,
                                            [&](const auto& p) { return p.second >= low && p.second < end; });
            if (pick(3) == 0) {
              // Shifted one way: in one walk, the order kept, a miss found
              // late written back.
              const int delta = pick(7) - 3;
              ASSERT_EQ(records.Shift_Range(size_t(at), size_t(count), low, end, delta), inside);
              if (inside)
                for (int i = at; i < at + count; ++i) plain.v[size_t(i)].second += delta;
              break;
            }
            ASSERT_EQ(records.Map_Range(size_t(at), size_t(count), low, end, map), inside);
            if (inside) {
              for (int i = at; i < at + count; ++i) plain.v[size_t(i)].second = map(plain.v[size_t(i)].second);
              std::stable_sort(plain.v.begin() + at, plain.v.begin() + at + count,
                               [](const auto& a, const auto& b) { return a.second < b.second; });
            }
          }
          break;
      }
      ASSERT_TRUE(records.Consistent()) << "seed " << seed << " step " << step;
      ASSERT_EQ(records.size(), plain.v.size());
      ASSERT_EQ(Seen(records), plain.v) << "seed " << seed << " step " << step;
      if (!plain.v.empty()) {
        const size_t at = size_t(pick(int(plain.v.size())));
        ASSERT_EQ(records[at]->Name, plain.v[at].first);
      }
    }
    // A record taken out keeps its row.
    const auto all = records.Take_All();
    ASSERT_EQ(all.size(), plain.v.size());
    for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i]->Idx(), plain.v[i].second);
    EXPECT_TRUE(records.empty());
  }
}

// Records kept in their rows' order, as the grid keeps them, through moves
// that carry a window of them one way and often back (the same records
// again, as a move and its move back do), between the other changes: every
// step against the plain list, and each record read at once, so that a
// shift kept aside shows wherever it is read wrong.
TEST(Hidden_Records, Windows_Shifted_To_And_Fro_Match_A_Plain_List) {
  for (const unsigned seed : {11u, 12u, 13u, 14u}) {
    std::mt19937 random(seed);
    Records records(seed % 2 == 0 ? Records::Group_Shift : 1);
    Plain plain;
    int next_name = 0;
    const auto pick = [&](int n) { return int(random() % unsigned(std::max(1, n))); };
    for (int i = 0; i < 2000; ++i) {
      records.push_back(Made(next_name, i * 4));
      plain.v.emplace_back(next_name++, i * 4);
    }
    // The records the last shift was given, and its bounds.
    int last_at = 0, last_count = 0;
    for (int step = 0; step < 1200; ++step) {
      const int n = int(plain.v.size());
      const auto shift = [&](int at, int count) {
        int low = INT_MAX, high = INT_MIN;
        for (int i = at; i < at + count; ++i) {
          low = std::min(low, plain.v[size_t(i)].second);
          high = std::max(high, plain.v[size_t(i)].second);
        }
        // Now and then a bound cuts a record off: nothing moves.
        low -= pick(3) - (pick(8) == 0 ? 1 : 0);
        const int end = high + 1 + pick(3) - (pick(8) == 0 ? 1 : 0), delta = pick(7) - 3;
        const bool inside = std::all_of(plain.v.begin() + at, plain.v.begin() + at + count,
                                        [&](const auto& p) { return p.second >= low && p.second < end; });
        ASSERT_EQ(records.Shift_Range(size_t(at), size_t(count), low, end, delta), inside);
        if (inside)
          for (int i = at; i < at + count; ++i) plain.v[size_t(i)].second += delta;
        last_at = at;
        last_count = count;
      };
      switch (pick(10)) {
        case 0:
        case 1:
        case 2:
          if (last_count > 0 && last_at + last_count <= n) {
            shift(last_at, last_count);
            break;
          }
          [[fallthrough]];
        case 3:
          if (n > 0) {
            // Windows inside one block, across a block's edge, or over
            // several blocks.
            const int at = pick(n), count = 1 + pick(std::min(n - at, pick(4) == 0 ? 400 : 40));
            shift(at, count);
          }
          break;
        case 4:
          if (n > 0) {
            // A record written from outside, mostly between its neighbours.
            const int at = pick(n), idx = pick(3) == 0 ? pick(8000) : plain.v[size_t(at)].second + pick(3) - 1;
            const_cast<Record&>(*records[size_t(at)]).Set_Idx(idx);
            plain.v[size_t(at)].second = idx;
          }
          break;
        case 5: {
          // A hidden row put in where it lies, or a row taken out.
          if (pick(2) == 0 || n == 0) {
            const int idx = pick(8000);
            const auto place = std::upper_bound(plain.v.begin(), plain.v.end(), idx,
                                                [](int i, const auto& p) { return i < p.second; });
            const size_t at = size_t(place - plain.v.begin());
            std::vector<std::unique_ptr<Record>> one;
            one.push_back(Made(next_name, idx));
            records.Insert(at, std::move(one));
            plain.v.insert(place, {next_name++, idx});
          } else {
            const int at = pick(n);
            ASSERT_EQ(records.Take(size_t(at))->Name, plain.v[size_t(at)].first);
            plain.v.erase(plain.v.begin() + at);
          }
          break;
        }
        case 6: {
          const int from = pick(8000), delta = pick(5) - 2;
          records.Shift_From(from, delta);
          for (auto& [name, idx] : plain.v)
            if (idx >= from) idx += delta;
          break;
        }
        case 7: {
          const std::vector<int> removed{pick(8000)};
          records.Follow_Removed(removed);
          for (auto& [name, idx] : plain.v)
            if (idx > removed[0]) --idx;
          break;
        }
        case 8: {
          records.Sort_By_Idx();
          std::stable_sort(plain.v.begin(), plain.v.end(),
                           [](const auto& a, const auto& b) { return a.second < b.second; });
          break;
        }
        default:
          records.Append(size_t(1 + pick(3)), [&] {
            const int idx = (plain.v.empty() ? 0 : plain.v.back().second) + pick(4);
            plain.v.emplace_back(next_name, idx);
            return Made(next_name++, idx);
          });
          break;
      }
      ASSERT_TRUE(records.Consistent()) << "seed " << seed << " step " << step;
      ASSERT_EQ(Seen(records), plain.v) << "seed " << seed << " step " << step;
    }
  }
}

// A row put in above many hidden rows moves the later blocks by their
// offsets: the records' stored rows past the first block stay as they were.
TEST(Hidden_Records, A_Shift_Leaves_The_Later_Blocks_Records_Alone) {
  Records records;
  const int count = int(Records::Max_Block) * 8;
  for (int i = 0; i < count; ++i) records.push_back(Made(i, 2 * i));
  // Rows 10 on go down one (record 5 to row 11), row 12 goes (records 6
  // on back to 2i), then the rows from 1.5 * count on go up one.
  records.Shift_From(10, 1);
  records.Follow_Removed({12});
  records.Shift_From(3 * count / 2, -1);
  for (int i = 0; i < count; ++i) {
    const int moved = i == 5 ? 11 : 2 * i;
    const int want = moved - (moved >= 3 * count / 2 ? 1 : 0);
    ASSERT_EQ(records[size_t(i)]->Idx(), want) << i;
  }
  EXPECT_TRUE(records.Consistent());
  // Walked backwards, the list reads the same.
  int i = count;
  for (auto it = records.rbegin(); it != records.rend(); ++it) ASSERT_EQ((*it)->Name, --i);
}

}  // namespace
