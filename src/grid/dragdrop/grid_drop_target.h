#pragma once
// TGridDropTarget: what a drop onto the string grid does. Text, rich text
// and URLs go into cells, a dragged cell block into the cells at the drop
// point, a dragged column moves or arrives, one dropped CSV file or
// workbook loads. While dragging, the grid scrolls at its edges and the
// drag is taken only where the drop would store something: the arrows show
// where rows or a column land, a frame the cells a block is written to.
// Points are viewport coordinates.
#include <QPointer>

#include "grid/dragdrop/drop_target.h"
#include "grid/store/grid_types.h"

class TDropBlockMark;
class TZadIrururOziz;

class TGridDropTarget : public TZSGDropTarget {
  Q_OBJECT

 public:
  explicit TGridDropTarget(TZadIrururOziz* AGrid);

  // The size of a TAB and CR LF text block: Cols the most fields in a line,
  // Rows the line breaks between its rows (n lines give n - 1; a final line
  // break does not count).
  static void GetTextBlockSize(const QString& Text, int& Cols, int& Rows);
  // The one dropped file a drop loads: "CSV", "XLS" or "XLSX"; empty for none.
  static QString Loaded_Suffix(const QStringList& files);

  // The drops and moves, public so that the grid and its tests can call them.
  void DropText(QPoint pt, const QString& s) override;
  void DropStream(QPoint pt, const QByteArray& ms) override;
  void DropCol(QPoint pt, int Col) override;
  void DropRTF(QPoint pt, const QString& s) override;
  void DropFiles(QPoint pt, const QStringList& files) override;
  void DropURL(QPoint pt, const QString& s) override;
  void DragMouseMove(QPoint pt, bool& Allow, TDropFormats DropFormats) override;
  void DragMouseLeave() override;

 private:
  // Where a drop at a point writes and whether it stores anything: the
  // drops and the drag's feedback ask the same questions.
  struct Aim {
    int ACol = -1, ARow = -1;
    bool append = false;
    bool stores = false;    // the drop stores here
    bool editable = true;   // the cell takes a raw text unless a handler says so
    TGridRect written{-1, -1, -1, -1};
    int insert_at = -1, inserted = 0;  // rows put in before the writing
    bool copy = false;                 // a move of the grid's own rows is taken as a copy
  };
  // The cell under pt, -1 outside; the append position below the last row
  // for row drags with OleEntireRows and OleAppendRows.
  void Target_Cell(QPoint pt, bool column_drag, int& ACol, int& ARow, bool& append) const;
  Aim Aim_Cell(QPoint pt) const;
  Aim Aim_Text(QPoint pt, const QString& s) const;
  Aim Aim_Block(QPoint pt) const;
  Aim Aim_Raw(QPoint pt) const;
  // Whether the data the drag carries would be stored at pt; the aim whose
  // mark shows (the cell block's, else the rows' or the cell's).
  bool Drag_Stores(QPoint pt, TDropFormats DropFormats, Aim& shown) const;
  void Drag_Scroll(QPoint pt, int ACol, int ARow);
  // Rich text and URLs: one raw cell text when allowed.
  void Drop_Raw(QPoint pt, const QString& s, bool url);
  void Hide_Drop_Indicators();
  void Carry_Hidden_Cells(const TGridRect& Written, int At, int Inserted);
  void Mark_Block(const TGridRect& Cells);
  TZadIrururOziz* FGrid;
  QPointer<TDropBlockMark> FBlockMark;
};
