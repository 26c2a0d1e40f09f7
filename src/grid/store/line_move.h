#pragma once
// How a row or column operation moves lines (rows or columns): Count lines
// from First come in or leave, the Count lines from First move so that
// their first stands at Second, or lines First and Second change places.
// Records kept by line follow through Map; a run of lines (a merged block's
// columns or rows) through Run.
#include <utility>

struct Line_Move {
  enum Kind { Insert, Remove, Move, Swap } What;
  int First, Second, Count;

  // Where line c goes; -1 when it leaves.
  int Map(int c) const;
  // Where the line now at `now` was; -1 for a line that came in.
  int Old(int now) const;
  // The run first..last of lines afterwards, as a merged block sees it: a
  // line that comes in between two of its lines joins it, one that leaves
  // it (removed, moved or swapped out) leaves it, a run that moves whole
  // moves, and lines moved or swapped within it keep it as it was.
  // first > last when every line of it left.
  std::pair<int, int> Run(int first, int last) const;
};
