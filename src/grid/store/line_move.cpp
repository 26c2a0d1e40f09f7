/*
 * Converts line numbers across an insert, remove, move or swap by arithmetic alone, keeping no
 * state. Map goes from old number to new and Old goes back; each gives -1 where a line has no
 * counterpart and returns a negative input as it came. Run carries a whole span across, treating a
 * move that crosses its edge as a remove followed by an insert.
 */
#include "grid/store/line_move.h"

#include <algorithm>

int Line_Move::Map(int c) const {
  if (c < 0) return c;
  switch (What) {
    case Insert:
      return c >= First ? c + Count : c;
    case Remove:
      if (c < First) return c;
      return c < First + Count ? -1 : c - Count;
    case Move: {
      if (c >= First && c < First + Count) return Second + (c - First);
      // The others close up over the moved lines, then make room at Second.
      const int closed = c >= First + Count ? c - Count : c;
      return closed >= Second ? closed + Count : closed;
    }
    case Swap:
      return c == First ? Second : c == Second ? First : c;
  }
  return c;
}

int Line_Move::Old(int now) const {
  if (now < 0) return now;
  switch (What) {
    case Insert:
      if (now < First) return now;
      return now < First + Count ? -1 : now - Count;
    case Remove:
      return now >= First ? now + Count : now;
    case Move: {
      if (now >= Second && now < Second + Count) return First + (now - Second);
      const int closed = now >= Second + Count ? now - Count : now;
      return closed >= First ? closed + Count : closed;
    }
    case Swap:
      return now == First ? Second : now == Second ? First : now;
  }
  return now;
}

std::pair<int, int> Line_Move::Run(int first, int last) const {
  switch (What) {
    case Insert:
      // Lines put in at the run's first line stand before it.
      if (First <= first) return {first + Count, last + Count};
      return {first, First <= last ? last + Count : last};
    case Remove: {
      const int gone_first = std::max(first, First), gone_last = std::min(last, First + Count - 1);
      const int gone = std::max(0, gone_last - gone_first + 1);
      const int start = first < First ? first : std::max(First, first - Count);
      return {start, start + (last - first + 1 - gone) - 1};
    }
    case Move: {
      const int moved_last = First + Count - 1;
      // Moved whole, or moved within it.
      if (First <= first && last <= moved_last) return {Map(first), Map(last)};
      if (first <= First && moved_last <= last && Second >= first && Second + Count - 1 <= last) return {first, last};
      // Out of it, then in at Second.
      const Line_Move out{Remove, First, 0, Count};
      const auto [a, b] = out.Run(first, last);
      if (a > b) return {a, b};
      return Line_Move{Insert, Second, 0, Count}.Run(a, b);
    }
    case Swap:
      return {first, last};
  }
  return {first, last};
}
