// Where the real rows go when display rows move: the grid names only the
// real rows between the move's two places (Moved_Real_Rows). Compared, over
// random grids with rows hidden among them, with the map of every real row
// built the plain way: the real rows left, and the block put in before the
// ToIndex-th shown one of them. And MoveRow / MoveRows carrying each real
// row's identity, marker and hidden record to where its cells went.
#include <QtTest>
#include <random>

#include "grid/core/row_selection_move.h"
#include "grid/core/zad_irurur_oziz.h"

// The grid names this class its friend for looks inside the row moves.
class Grid_Row_Ops {
 public:
  static std::vector<int> Moved_Whole(const TZadIrururOziz& grid, int From, int To, int Count) {
    const int total = grid.RowCount() + grid.NumHiddenRows();
    return grid.Moved_Real_Rows(From, To, Count).Whole(total);
  }
};

namespace {

// The plain road: a map of every real row.
std::vector<int> Plain_Moved(TZadIrururOziz& grid, int From, int To, int Count) {
  const int total = grid.RowCount() + grid.NumHiddenRows();
  std::vector<bool> in_block(size_t(total), false), hidden(size_t(total), false);
  for (int real = 0; real < total; ++real) hidden[size_t(real)] = grid.IsHiddenRow(real);
  std::vector<int> block;
  for (int i = 0; i < Count; ++i) {
    const int real = grid.RealRowIndex(From + i);
    in_block[size_t(real)] = true;
    block.push_back(real);
  }
  std::vector<int> rest;
  int shown = 0, at = -1;
  for (int real = 0; real < total; ++real) {
    if (in_block[size_t(real)]) continue;
    if (!hidden[size_t(real)] && shown++ == To) at = int(rest.size());
    rest.push_back(real);
  }
  if (at < 0) at = int(rest.size());
  rest.insert(rest.begin() + at, block.begin(), block.end());
  std::vector<int> new_real(size_t(total), 0);
  for (size_t now = 0; now < rest.size(); ++now) new_real[size_t(rest[now])] = int(now);
  return new_real;
}

// A grid of Rows rows, column 1 naming each real row, every row hidden
// with the chance Hidden_Percent.
void Make(TZadIrururOziz& grid, std::mt19937& random, int Rows, int Hidden_Percent) {
  grid.SetColCount(3);
  grid.SetRowCount(Rows);
  for (int r = 0; r < Rows; ++r) grid.SetCellEx(1, r, QString("r%1").arg(r));
  for (int r = Rows - 1; r >= 1; --r)
    if (int(random() % 100) < Hidden_Percent && grid.RowCount() > 2) grid.HideRow(r);
}

}  // namespace

class Grid_Moved_Real_Rows_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Random moves (the ToIndex as MoveRows passes it on: past the block
  // already taken off) in grids with none, some and most rows hidden.
  void window_matches_the_whole_map() {
    for (const int hidden_percent : {0, 30, 85}) {
      for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        TZadIrururOziz grid;
        Make(grid, random, 5 + int(random() % 60), hidden_percent);
        for (int step = 0; step < 30; ++step) {
          const int rows = grid.RowCount();
          const int count = 1 + int(random() % std::min(4, rows - 1));
          const int from = int(random() % unsigned(rows - count + 1));
          const int to = int(random() % unsigned(rows - count + 2));
          const QString where = QString("hidden %1%, seed %2, step %3: MoveRows(%4, %5, %6) in %7 rows")
                                    .arg(hidden_percent)
                                    .arg(seed)
                                    .arg(step)
                                    .arg(from)
                                    .arg(to)
                                    .arg(count)
                                    .arg(rows);
          QVERIFY2(Grid_Row_Ops::Moved_Whole(grid, from, to, count) == Plain_Moved(grid, from, to, count),
                   qPrintable(where));
          // The grid changes between the steps: a row shown or hidden.
          if (random() % 2 && grid.NumHiddenRows() > 0)
            grid.UnHideRow(grid.RealRowIndex(int(random() % unsigned(rows))) + 1);
          else if (rows > 3)
            grid.HideRow(grid.RealRowIndex(1 + int(random() % unsigned(rows - 1))));
        }
      }
    }
  }

  // What is kept by real row follows the moved cells, with hidden rows
  // between the two places and the rows' identities (set by inserts) and
  // markers far past them: each row's marker stays with its text, and
  // every hidden row comes back in its place among the others.
  void a_move_carries_markers_and_hidden_rows() {
    for (unsigned seed = 1; seed <= 30; ++seed) {
      std::mt19937 random(seed);
      TZadIrururOziz grid;
      Make(grid, random, 40, 25);
      grid.InsertRows(3, 1);
      grid.SetCellEx(1, 3, "new");
      for (int r = 1; r < grid.RowCount(); r += 3) grid.SetRowModified(grid.Real_Row_Of(r), true);
      // The model: the shown texts and which are marked, moved by hand.
      QStringList texts;
      QList<bool> marked;
      for (int r = 0; r < grid.RowCount(); ++r) {
        texts << grid.GetCellEx(1, r);
        marked << grid.RowModified(grid.Real_Row_Of(r));
      }
      for (int step = 0; step < 25; ++step) {
        const int rows = grid.RowCount();
        const int from = 1 + int(random() % unsigned(rows - 1)), to = 1 + int(random() % unsigned(rows - 1));
        grid.MoveRow(from, to);
        texts.move(from, to);
        marked.move(from, to);
        for (int r = 0; r < rows; ++r) {
          QCOMPARE(grid.GetCellEx(1, r), texts[r]);
          QCOMPARE(grid.RowModified(grid.Real_Row_Of(r)), marked[r]);
        }
      }
      // Every hidden row comes back, between the rows it stood between.
      grid.UnHideRowsAll();
      QStringList all;
      for (int r = 0; r < grid.RowCount(); ++r) all << grid.GetCellEx(1, r);
      for (const QString& text : texts) QVERIFY(all.contains(text));
      QCOMPARE(all.size(), 41);
    }
  }
  // A persistent row selection follows a move in its window alone: the
  // flags and the list of selected rows come out as the renumbering of
  // every flag leaves them, with flags ending before, inside and past the
  // window and rows going with the move.
  void selection_window_matches_the_whole_renumbering() {
    for (unsigned seed = 1; seed <= 300; ++seed) {
      std::mt19937 random(seed);
      const int first = int(random() % 20), window = 1 + int(random() % 20);
      std::vector<int> place(static_cast<size_t>(window));
      for (int i = 0; i < window; ++i) place[size_t(i)] = i;
      std::shuffle(place.begin(), place.end(), random);
      if (random() % 3 == 0) place[size_t(random() % unsigned(window))] = -1;
      const auto moved = [&](int row) {
        if (row < first || row >= first + window) return row;
        const int to = place[size_t(row - first)];
        return to < 0 ? -1 : first + to;
      };
      std::vector<bool> flags(size_t(random() % 50), false);
      TIntList rows(0, 0);
      for (size_t r = 0; r < flags.size(); ++r)
        if (random() % 3 == 0) {
          flags[r] = true;
          rows.Add(int(r));
        }
      std::vector<bool> whole_flags = flags, window_flags = flags;
      TIntList whole_rows(0, 0), window_rows(0, 0);
      for (int i = 0; i < rows.Count(); ++i) {
        whole_rows.Add(rows.GetInteger(i));
        window_rows.Add(rows.GetInteger(i));
      }
      Move_Row_Selection(whole_flags, whole_rows, moved);
      Move_Row_Selection_Window(window_flags, window_rows, first, place, moved);
      const auto selected = [](const std::vector<bool>& f) {
        std::vector<int> on;
        for (size_t r = 0; r < f.size(); ++r)
          if (f[r]) on.push_back(int(r));
        return on;
      };
      const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
      QVERIFY2(selected(window_flags) == selected(whole_flags), where.constData());
      QCOMPARE(window_rows.Count(), whole_rows.Count());
      for (int i = 0; i < whole_rows.Count(); ++i) QCOMPARE(window_rows.GetInteger(i), whole_rows.GetInteger(i));
    }
  }
};

QTEST_MAIN(Grid_Moved_Real_Rows_Test)
#include "grid_moved_real_rows_test.moc"
