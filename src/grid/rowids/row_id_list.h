#pragma once
// The rows' identities by real row (0: none given). Few rows carry one, and
// often far down: a row cut past the end of a filtered grid of a million
// rows. The entries below the first one stored are kept as a count of
// empty ones, so that giving a far row its identity, or a row put in or
// taken out above the stored ones, costs nothing per row passed.
#include <vector>

class Row_Id_List {
 public:
  // One past the last real row stored (0 when empty).
  int Count() const { return items_.empty() ? 0 : base_ + int(items_.size()); }
  // The first real row stored: every entry below it is empty.
  int First() const { return base_; }
  // Reads past Count() throw std::out_of_range, as TIntList's do.
  int GetInteger(int Index) const;
  // Entries up to Index are made (empty) as needed.
  void SetInteger(int Index, int Value);
  void Clear() {
    items_.clear();
    base_ = 0;
  }
  // Count entries put in (empty) before real row At.
  void Insert_Empty(int At, int Count);
  // The entries of the ascending real rows Removed go; the others close up.
  void Drop(const std::vector<int>& Removed);
  // Entry First + i goes to First + New_Real[i] (or goes, -1); the others
  // stay.
  void Move(int First, const std::vector<int>& New_Real);
  // The entries from First to End turn so that the one at Middle comes
  // first: a move of rows that stood together, as Move would do it.
  void Rotate(int First, int Middle, int End);
  friend bool operator==(const Row_Id_List&, const Row_Id_List&) = default;

 private:
  void Trim();
  int base_ = 0;  // the real row of items_[0]
  std::vector<int> items_;
};
