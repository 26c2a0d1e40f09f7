#pragma once
// The anchor of the hiding goals: rows hidden and shown again the plain
// way, in a table of a 16-byte header and a height per row, each hidden
// row's header and height kept in a heap record of its own until it comes
// back. It touches what the grid's hiding touches (the hidden rows' headers
// and heights, a record per row written and read back) and no row's cells,
// which the grid's hiding leaves where they lie: a pass reading the cells
// meets them wherever the heap put them, and that moved its timings apart
// from the grid's with whatever ran before.
#include <memory>
#include <vector>

namespace bench_support {

class Plain_Hidden_Rows {
 public:
  // `group` > 0 puts a node every `group` rows from row 1 on, spanning
  // them, as the grid's groups do.
  explicit Plain_Hidden_Rows(int rows, int group = 0) : headers_(size_t(rows)), heights_(size_t(rows), 20) {
    for (int r = 0; r < rows; ++r) headers_[size_t(r)].block = &headers_[size_t(r)];
    if (group <= 0) return;
    for (int r = 1; r + group <= rows; r += group) {
      nodes_.push_back(std::make_unique<Node>(Node{group, false}));
      headers_[size_t(r)].node = nodes_.back().get();
    }
  }

  // Hides rows first..first + count - 1 and shows them again; their slots
  // stay as the table's room meanwhile, as the grid's rows keep theirs.
  long long Hide_And_Show(int first, int count) {
    for (int r = first; r < first + count; ++r) Hide(r);
    long long read = 0;
    for (const auto& record : records_) {
      headers_[size_t(record->row)] = record->header;
      heights_[size_t(record->row)] = record->height;
      read += record->height;
    }
    records_.clear();
    return read;
  }

  // Closes every group: each node row stays, the rows of its group go to
  // records, and the rows left close up.
  void Contract_All() {
    const int rows = int(headers_.size());
    shown_ = 0;
    for (int r = 0; r < rows;) {
      Node* node = headers_[size_t(r)].node;
      headers_[shown_] = headers_[size_t(r)];
      heights_[shown_++] = heights_[size_t(r)];
      if (!node) {
        ++r;
        continue;
      }
      node->closed = true;
      for (int k = r + 1; k < r + node->span && k < rows; ++k) Hide(k);
      r += node->span;
    }
  }

  // Opens every group: the rows shown spread out again from the bottom,
  // the records' rows going back between them.
  long long Expand_All() {
    long long read = 0;
    size_t src = shown_;
    for (size_t dst = headers_.size(); dst-- > src;) {
      if (!records_.empty() && records_.back()->row == int(dst)) {
        headers_[dst] = records_.back()->header;
        heights_[dst] = records_.back()->height;
        records_.pop_back();
        continue;
      }
      --src;
      headers_[dst] = headers_[src];
      heights_[dst] = heights_[src];
      if (Node* node = headers_[dst].node) {
        node->closed = false;
        read += node->span;
      }
    }
    // The rows above the first that came back stayed where they were.
    for (size_t r = 0; r < src; ++r)
      if (Node* node = headers_[r].node) {
        node->closed = false;
        read += node->span;
      }
    shown_ = headers_.size();
    return read;
  }

 private:
  struct Node {
    int span;
    bool closed;
  };
  struct Header {
    const void* block = nullptr;
    Node* node = nullptr;
  };
  struct Record {
    int row, height;
    Header header;
  };

  void Hide(int r) {
    records_.push_back(std::make_unique<Record>(Record{r, heights_[size_t(r)], headers_[size_t(r)]}));
    headers_[size_t(r)] = Header{};
  }

  std::vector<Header> headers_;
  std::vector<int> heights_;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<std::unique_ptr<Node>> nodes_;
  size_t shown_ = headers_.size();
};

}  // namespace bench_support
