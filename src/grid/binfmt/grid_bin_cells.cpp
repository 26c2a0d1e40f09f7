// TZadIrururOziz's binary cell format: a cell rectangle with texts,
// properties and cell objects written to and read from streams and files
// (the carriers and their bytes are in bin_cell_carriers.h).
//
// Choices where the format leaves the grid open:
// - indexes are 16-bit: a rectangle reaching column or row 65536 is refused
//   before anything is written;
// - CellObject and Control in a stream belong to the writing grid or
//   process: they are dropped, the target cell keeps its own;
// - a block read at a point places only the cells that fall inside the grid
//   (the paste grows the grid first where its options allow); a full grid
//   grows to take every cell, so it also fits when read at another point or
//   when it was written without its fixed cells;
// - the whole stream is read and checked (the header's counts, every width
//   and height, every cell's carriers) before the grid changes: a stream
//   refused anywhere leaves the grid as it was;
// - a file picture whose name is a device or pipe comes without its name;
// - a merged block the rectangle cuts is carried as far as the rectangle
//   holds it: a block whose first shown cell lies inside keeps that cell
//   as its base and ends at the rectangle's edge, and the cells of a block
//   whose first shown cell lies outside come as cells of their own. Blocks
//   are carried over their shown columns, as they are placed on reading.
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <climits>
#include <optional>
#include <utility>

#include "grid/binfmt/bin_cell_carriers.h"
#include "grid/core/cell_picture.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/cells_load_gate.h"
#include "grid/files/grid_file_support.h"
#include "grid/store/file_picture.h"
#include "grid/store/int_list.h"

using namespace grid_binfmt;

namespace {

constexpr int Max_Index = 65535;

// The merge state cell (c, r) is written with when Rect is copied, Block
// the cell's block over its shown columns (the cell alone when in none).
Merge_State Part_Of_Block(const TGridRect& Block, const TGridRect& Rect, int c, int r) {
  const int left = std::max(Block.Left, Rect.Left), top = std::max(Block.Top, Rect.Top);
  const int right = std::min(Block.Right, Rect.Right), bottom = std::min(Block.Bottom, Rect.Bottom);
  // The block's first cell was not copied, or the rectangle holds one cell
  // of it: the cell stands on its own.
  if (left != Block.Left || top != Block.Top || (left == right && top == bottom)) return Merge_State{};
  if (c == left && r == top) return Merge_State{true, right - left, bottom - top};
  return Merge_State{false, c - left, r - top};
}

// The widths or heights list of a full-grid header: at least count strict
// decimal sizes.
std::vector<int> Size_List(const QString& text, int count, const char* what) {
  const QStringList parts = text.split(u',');
  if (parts.size() < count)
    throw VAzaZeriVader(QStringLiteral("List index out of bounds: %1 holds %2 entries for %3")
                            .arg(QLatin1String(what))
                            .arg(text.isEmpty() ? 0 : parts.size())
                            .arg(count)
                            .toStdString());
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,7}$"));
  std::vector<int> sizes;
  sizes.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    if (!digits.match(parts[i]).hasMatch())
      throw VAzaZeriVader(
          QStringLiteral("'%1' is not a valid integer value in %2").arg(parts[i], QLatin1String(what)).toStdString());
    sizes.push_back(parts[i].toInt());
  }
  return sizes;
}

bool Carries_Object(const TCellGraphic& g) {
  if (g.CellType == ctEmpty) return false;
  return Has_Payload_Carrier(g.CellType) ? g.CellCreated : true;
}

Graphic_Values Values_Of(const TCellGraphic& g) {
  Graphic_Values v;
  v.CellType = g.CellType;
  v.CellVAlign = g.CellVAlign;
  v.CellHAlign = g.CellHAlign;
  v.CellIndex = g.CellIndex;
  v.CellTransparent = g.CellTransparent;
  v.CellCreated = g.CellCreated;
  v.CellBoolean = g.CellBoolean;
  v.CellCheckBoxState = g.CellCheckBoxState;
  v.CellAngle = g.CellAngle;
  v.CellValue = g.CellValue;
  v.CellErrFrom = g.CellErrFrom;
  v.CellErrLen = g.CellErrLen;
  v.CellText = g.CellText;
  return v;
}

void Write_Payload(QByteArray& out, const TCellGraphic& g) {
  switch (g.CellType) {
    case ctBitmap:
    case ctBitButton:
    case ctIcon: {
      const auto* image = static_cast<const QImage*>(g.CellBitmap);
      Write_Image(out, g.CellType == ctIcon ? Image_Carrier::Icon : Image_Carrier::Bitmap, image ? *image : QImage());
      break;
    }
    case ctPicture: {
      const auto* picture = dynamic_cast<const TPicture*>(static_cast<const TCellPicture*>(g.CellBitmap));
      Write_Image(out, Image_Carrier::Picture, picture ? picture->Graphic() : QImage());
      break;
    }
    case ctFilePicture: {
      const auto* picture = static_cast<const TFilePicture*>(g.CellBitmap);
      Write_File_Picture(out, picture ? picture->Filename() : QString());
      break;
    }
    case ctRadio: {
      const auto* lines = static_cast<const QStringList*>(g.CellBitmap);
      Write_Lines(out, lines ? *lines : QStringList());
      break;
    }
    case ctImages: {
      const auto* list = static_cast<const TIntList*>(g.CellBitmap);
      QStringList lines;
      for (int i = 0; list && i < list->Count(); ++i) lines << QString::number(list->GetInteger(i));
      Write_Lines(out, lines);
      break;
    }
    default:
      break;
  }
}

template <typename T>
void Give(TCellGraphic& g, T* payload) {
  g.CellBitmap = payload;
  if (g.CellType == ctIcon) g.CellIcon = payload;  // the same icon, owned through CellBitmap
  g.CellCreated = true;
  g.Bitmap_Deleter = [](void* p) { delete static_cast<T*>(p); };
}

}  // namespace

int TZadIrururOziz::BinStreamID() const {
  // Drawn once per grid, never 0, so a paste can tell its own grid's blocks.
  if (FBinStreamID == 0) FBinStreamID = int32_t(QRandomGenerator::global()->bounded(1u, 0x7FFFFFFFu));
  return FBinStreamID;
}

void TZadIrururOziz::SaveRectToBinStream(const TGridRect& Rect, QByteArray& Stream) {
  const TGridRect r{std::min(Rect.Left, Rect.Right), std::min(Rect.Top, Rect.Bottom), std::max(Rect.Left, Rect.Right),
                    std::max(Rect.Top, Rect.Bottom)};
  if (r.Left < 0 || r.Top < 0)
    throw VAzaZeriVader(QStringLiteral("Invalid cell rectangle %1,%2").arg(r.Left).arg(r.Top).toStdString());
  if (r.Right > Max_Index || r.Bottom > Max_Index)
    throw VAzaZeriVader(QStringLiteral("Cell %1,%2 lies beyond the binary cell format's limit of %3")
                            .arg(r.Right)
                            .arg(r.Bottom)
                            .arg(Max_Index)
                            .toStdString());
  QByteArray out;
  Grid_Header header;
  header.ColCount = r.Right - r.Left + 1;
  header.RowCount = r.Bottom - r.Top + 1;
  QStringList widths, heights;
  for (int c = r.Left; c <= r.Right; ++c) widths << QString::number(ColWidths(c));
  for (int row = r.Top; row <= r.Bottom; ++row) heights << QString::number(RowHeights(row));
  header.ColWidths = widths.join(u',');
  header.RowHeights = heights.join(u',');
  header.FullGrid = SaveFixedCells()
                        ? header.ColCount == ColCount() && header.RowCount == RowCount()
                        : header.ColCount == ColCount() - FixedCols() && header.RowCount == RowCount() - FixedRows();
  header.ID = BinStreamID();
  Write_Header(out, header);

  grid_files::Progress progress(*this);
  ExportNotification(esExportStart, r.Top);
  for (int row = r.Top; row <= r.Bottom; ++row) {
    ExportNotification(esExportNextRow, row);
    for (int c = r.Left; c <= r.Right; ++c) {
      // The rectangle's columns are display columns; the store keeps
      // hidden ones between them.
      const int real = RealColIndex(c);
      Cell_Record cell;
      cell.Col = uint16_t(c);
      cell.Row = uint16_t(row);
      // A covered cell carries its own text, which shows again after a split.
      cell.Cell = IsMergedNonBaseCell(real, row) ? GetGridCell(real, row) : GetCellEx(real, row);
      cell.HasProp = HasCellProperties(real, row);
      Write_Cell(out, cell);
      if (!cell.HasProp) continue;
      const TCellProperties* props = GetCellProperties(real, row);
      const auto* graphic = dynamic_cast<const TCellGraphic*>(props->GraphicObject());
      const bool has_graphic = graphic && Carries_Object(*graphic);
      if (props->In_Merged_Block())
        Write_Cell_Props(out, *props, Part_Of_Block(Shown_Block(c, row), r, c, row), has_graphic);
      else
        Write_Cell_Props(out, *props, has_graphic);
      if (!has_graphic) continue;
      Write_Graphic(out, Values_Of(*graphic));
      Write_Payload(out, *graphic);
    }
    progress.Report(row - r.Top, r.Bottom - r.Top);
  }
  ExportNotification(esExportDone, -1);
  Stream.append(out);
}

void TZadIrururOziz::SaveToBinStream(QIODevice& Stream) {
  QByteArray bytes;
  SaveRectToBinStream(TGridRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, bytes);
  if (Stream.write(bytes) != bytes.size())
    throw VAzaZeriVader(QStringLiteral("Stream write error: %1").arg(Stream.errorString()).toStdString());
}

void TZadIrururOziz::SaveToBinFile(const QString& FileName) {
  QByteArray bytes;
  SaveRectToBinStream(TGridRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, bytes);
  grid_files::Write_File(FileName, bytes);
}

namespace {

// A cell object as read from the stream, with what its carrier brought.
struct Graphic_Read {
  Graphic_Values Values;
  QImage Image;
  QStringList Lines;
  QString File_Name;
};

// One cell of the stream, read and checked whole. Its properties are read
// again over the target cell's own when it is placed (a property the stream
// leaves out keeps the cell's), so only where they start is kept.
struct Cell_Read {
  Cell_Record Cell;
  qsizetype Props_At = -1;
  int Graphic = -1;  // index into the graphics read, -1: none
  // A covered cell's offset from its block's base (-1: not covered): its
  // text is its own, written to the cell itself and not to a base.
  int Covered_X = -1, Covered_Y = -1;
};

// Everything a stream holds after its header: every carrier is read and
// checked before the grid changes, so a stream refused anywhere leaves the
// grid as it was.
struct Stream_Cells {
  std::vector<Cell_Read> Cells;
  std::vector<Graphic_Read> Graphics;
};

Stream_Cells Read_Stream_Cells(Carrier_Reader& in) {
  Stream_Cells read;
  while (in.Remaining() >= 2) {
    Cell_Read cell;
    cell.Cell = Read_Cell(in);
    if (cell.Cell.HasProp) {
      cell.Props_At = in.Position();
      TCellProperties scratch(nullptr, 0, 0);
      const bool has_graphic = Read_Cell_Props(in, scratch);
      if (!scratch.IsBaseCell() && scratch.CellSpanX() >= 0 && scratch.CellSpanY() >= 0) {
        cell.Covered_X = scratch.CellSpanX();
        cell.Covered_Y = scratch.CellSpanY();
      }
      if (has_graphic) {
        Graphic_Read g;
        Read_Graphic(in, g.Values);
        switch (g.Values.CellType) {
          case ctBitmap:
          case ctBitButton:
            g.Image = Read_Image(in, Image_Carrier::Bitmap);
            break;
          case ctIcon:
            g.Image = Read_Image(in, Image_Carrier::Icon);
            break;
          case ctPicture:
            g.Image = Read_Image(in, Image_Carrier::Picture);
            break;
          case ctRadio:
          case ctImages:
            g.Lines = Read_Lines(in);
            break;
          case ctFilePicture:
            g.File_Name = Read_File_Picture(in);
            break;
          default:
            break;
        }
        if (g.Values.CellType == ctImages) {
          try {
            TIntList(0, 0).SetStrValue(g.Lines.join(u','));
          } catch (const std::exception&) {
            throw VAzaZeriVader("Stream read error in TGridSLIO: an image index is not a number");
          }
        }
        cell.Graphic = int(read.Graphics.size());
        read.Graphics.push_back(std::move(g));
      }
    }
    read.Cells.push_back(std::move(cell));
  }
  return read;
}

}  // namespace

namespace {

// The gate a binary load asked for: opened once the stream has been read
// whole, so that a refused stream leaves the grid as it was, its filter on.
struct Pending_Gate {
  const TZadIrururOziz* grid;
  Cells_Load load;
};
thread_local const Pending_Gate* pending_gate = nullptr;

}  // namespace

qsizetype TZadIrururOziz::LoadAtPointFromBinStream(QPoint Point, const QByteArray& Stream, qsizetype Position) {
  Carrier_Reader in(Stream, std::clamp<qsizetype>(Position, 0, Stream.size()));
  Grid_Header header;
  std::vector<int> widths, heights;
  Stream_Cells read;
  try {
    header = Read_Header(in);
    if (header.FullGrid) {
      if (header.ColCount < 1 || header.RowCount < 1 || header.ColCount > Max_Index + 1 ||
          header.RowCount > Max_Index + 1)
        throw VAzaZeriVader(QStringLiteral("Invalid grid size %1,%2 in stream")
                                .arg(header.ColCount)
                                .arg(header.RowCount)
                                .toStdString());
      widths = Size_List(header.ColWidths, header.ColCount, "ColWidths");
      heights = Size_List(header.RowHeights, header.RowCount, "RowHeights");
    }
    read = Read_Stream_Cells(in);
  } catch (const Bin_Stream_Error& e) {
    throw VAzaZeriVader(e.what());
  }
  std::optional<Cells_Load_Gate> gate;
  if (pending_gate && pending_gate->grid == this) {
    const Cells_Load load = pending_gate->load;
    pending_gate = nullptr;
    gate.emplace(*this, load);
  }
  try {
    if (header.FullGrid) {
      if (NumHiddenColumns() > 0) {
        // The writer took the shown columns only: a hidden column keeps its
        // cells (a rectangle of saved hidden cells passes over them).
        Cells_Load_Gate gate(*this, Cells_Load::Clear);
        if (HasNodes()) RemoveAllNodes();
        const bool hidden_saved = FSaveHiddenCells;
        FSaveHiddenCells = true;
        ClearRect(0, 0, ColCount() - 1, Data_Row_End() - 1);
        FSaveHiddenCells = hidden_saved;
        gate.Done();
      } else {
        Clear();
      }
      SetRowCount(header.RowCount);
      SetColCount(header.ColCount);
      for (int c = 0; c < header.ColCount; ++c) SetColWidths(c, widths[size_t(c)]);
      for (int r = 0; r < header.RowCount; ++r) SetRowHeights(r, heights[size_t(r)]);
    }
    grid_files::Progress progress(*this);
    // The first cell's indexes: the block's origin, and for a full grid the
    // start of the range its cells keep to.
    const int first_col = read.Cells.empty() ? 0 : read.Cells.front().Cell.Col;
    const int first_row = read.Cells.empty() ? 0 : read.Cells.front().Cell.Row;
    int last_row = -1;
    // Where each cell lands (-1 for none): the same rule decides the blocks
    // the read replaces and the cells it writes.
    const auto landing = [&](const Cell_Record& cell) -> std::pair<int, int> {
      const long long col = (long long)cell.Col + Point.x() - (header.FullGrid ? 0 : first_col);
      const long long row = (long long)cell.Row + Point.y() - (header.FullGrid ? 0 : first_row);
      if (col < 0 || row < 0 || col >= ColCount() || row >= (header.FullGrid ? RowCount() : Data_Row_End()))
        return {-1, -1};
      return {RealColIndex(int(col)), int(row)};
    };
    // A block already over a cell the read writes ends first: the cells
    // read bring their own blocks, and no cell may name a base whose block
    // a read cut into.
    if (Store().MergeCount() > 0)
      for (const Cell_Read& cell_read : read.Cells)
        if (const auto [c, r] = landing(cell_read.Cell); c >= 0 && Store().IsMergedCell(c, r)) {
          const QPoint base = Store().BaseCell(c, r);
          Store().SplitCells(base.x(), base.y());
        }
    // Pasted cells of column 0 leave their rows the groups they stand in,
    // and an object replacing a caption's node takes the group along, once
    // every cell landed (rows coming back would move the later ones).
    std::optional<Objects_Leave> leave;
    if (!FBinWholeLoad) {
      int first = INT_MAX, last = -1;
      for (const Cell_Read& cell_read : read.Cells)
        if (const auto [c, r] = landing(cell_read.Cell); c == 0 && cell_read.Cell.HasProp) {
          first = std::min(first, r);
          last = std::max(last, r);
        }
      if (last >= 0) leave.emplace(*this, 0, first, 0, last);
    }
    for (const Cell_Read& cell_read : read.Cells) {
      const Cell_Record& cell = cell_read.Cell;
      const long long col = (long long)cell.Col + Point.x() - (header.FullGrid ? 0 : first_col);
      const long long row = (long long)cell.Row + Point.y() - (header.FullGrid ? 0 : first_row);
      bool inside = col >= 0 && row >= 0;
      // A full grid grows for its own cells only, never for a cell outside
      // the counts its header gives.
      if (inside && header.FullGrid && cell.Col >= first_col && cell.Col - first_col < header.ColCount &&
          cell.Row >= first_row && cell.Row - first_row < header.RowCount) {
        if (col >= ColCount()) SetColCount(int(col + 1));
        if (row >= RowCount()) SetRowCount(int(row + 1));
      }
      // A block never lands on a footer row.
      inside = inside && col < ColCount() && row < (header.FullGrid ? RowCount() : Data_Row_End());
      // The block lands on display columns, kept in the store at their real
      // indexes (hidden columns between them are not written).
      const int c = inside ? RealColIndex(int(col)) : int(col), r = int(row);
      // A covered cell's own text (hidden while its block lasts) goes to the
      // cell, not through whatever base the target names now.
      const bool covered = cell_read.Covered_X >= 0 && cell_read.Covered_X <= c && cell_read.Covered_Y <= r;
      if (inside && covered) {
        SetGridCell(c, r, cell.Cell);
      } else if (inside) {
        SetCellEx(c, r, cell.Cell);
      }
      if (row != last_row) {
        last_row = int(row);
        progress.Report(row, RowCount());
      }
      if (!cell.HasProp || !inside) continue;
      TCellProperties* target = GetCellProperties(c, r);
      if (!target) continue;
      TCellProperties props(nullptr, c, r);
      props.Assign(*target);
      props.SetGradientDirection(target->GradientDirection());
      Carrier_Reader props_in(Stream, cell_read.Props_At);
      Read_Cell_Props(props_in, props);
      // A covered cell whose base would lie left of or above the grid (a
      // block cut inside a merge, placed at the edge) stands on its own.
      if (!props.IsBaseCell() && props.CellSpanX() >= 0 && props.CellSpanY() >= 0 &&
          (props.CellSpanX() > c || props.CellSpanY() > r)) {
        props.SetIsBaseCell(true);
        props.SetCellSpanX(-1);
        props.SetCellSpanY(-1);
      }
      props.SetOwnerCol(c);
      props.SetOwnerRow(r);
      // A block's base arriving over another's counts as the one block.
      Store().Count_Block(target, -1);
      target->Assign(props);
      Store().Count_Block(target, +1);
      target->SetGradientDirection(props.GradientDirection());
      Store().Note_Merges(target);
      RepaintCell(DisplColIndex(c), r);
      if (cell_read.Graphic < 0) continue;
      const Graphic_Read& graphic = read.Graphics[size_t(cell_read.Graphic)];
      const Graphic_Values& values = graphic.Values;
      auto list = std::make_unique<TIntList>(c, r);
      if (values.CellType == ctImages) {
        list->SetStrValue(graphic.Lines.join(u','));
        list->OnChange = [this](TIntList*, int lc, int lr) { RepaintCell(DisplColIndex(lc), lr); };
      }
      TCellGraphic* g = CreateCellGraphic(c, r);
      g->CellType = values.CellType;
      g->CellVAlign = values.CellVAlign;
      g->CellHAlign = values.CellHAlign;
      g->CellIndex = values.CellIndex;
      g->CellTransparent = values.CellTransparent;
      g->CellCreated = values.CellCreated;
      g->CellBoolean = values.CellBoolean;
      g->CellCheckBoxState = values.CellCheckBoxState;
      g->CellAngle = values.CellAngle;
      g->CellValue = values.CellValue;
      g->CellErrFrom = values.CellErrFrom;
      g->CellErrLen = values.CellErrLen;
      g->CellText = values.CellText;
      switch (values.CellType) {
        case ctBitmap:
        case ctBitButton:
        case ctIcon:
          Give(*g, new QImage(graphic.Image));
          break;
        case ctPicture:
          Give(*g, static_cast<TCellPicture*>(new TPicture(graphic.Image)));
          break;
        case ctRadio:
          Give(*g, new QStringList(graphic.Lines));
          break;
        case ctImages:
          Give(*g, list.release());
          break;
        case ctFilePicture: {
          auto* picture = new TFilePicture();
          // The picture is read from its file at every draw: a name from
          // another program that is a device or pipe (which could block the
          // read) is not taken. Any other name is kept, also when its file
          // cannot be read here.
          const QString& file_name = graphic.File_Name;
          const QFileInfo info(file_name);
          if (!file_name.isEmpty() && (info.isFile() || !info.exists())) {
            try {
              picture->SetFilename(file_name);
            } catch (const std::exception&) {
            }
          }
          Give(*g, picture);
          break;
        }
        default:
          // The rest carry no object of their own in the stream.
          break;
      }
      RepaintCell(DisplColIndex(c), r);
    }
  } catch (...) {
    Cells_Load_Gate::Cells_Changed(*this);
    throw;
  }
  Cells_Load_Gate::Cells_Changed(*this);
  if (gate) gate->Done();
  return in.Position();
}

void TZadIrururOziz::LoadAtPointFromBinStream(QPoint Point, QIODevice& Stream) {
  const qint64 start = Stream.pos();
  const QByteArray bytes = Stream.readAll();
  qsizetype end = bytes.size();
  try {
    end = LoadAtPointFromBinStream(Point, bytes, 0);
  } catch (...) {
    Stream.seek(start);
    throw;
  }
  if (Stream.isSequential()) return;
  Stream.seek(start + end);
}

namespace {

// Asks for the binary load's gate while it lasts; a stream read by a file's
// load takes the file's road.
class Pending_Gate_Scope {
 public:
  Pending_Gate_Scope(const TZadIrururOziz& g, Cells_Load load)
      : asked_{&g, load}, outer_(pending_gate), own_(!outer_ || outer_->grid != &g) {
    if (own_) pending_gate = &asked_;
  }
  ~Pending_Gate_Scope() {
    if (own_) pending_gate = outer_;
  }
  Pending_Gate_Scope(const Pending_Gate_Scope&) = delete;
  Pending_Gate_Scope& operator=(const Pending_Gate_Scope&) = delete;

 private:
  Pending_Gate asked_;
  const Pending_Gate* outer_;
  bool own_;
};

}  // namespace

void TZadIrururOziz::LoadFromBinStream(QIODevice& Stream) {
  const Pending_Gate_Scope asked(*this, Cells_Load::Bin_Stream);
  const bool whole = std::exchange(FBinWholeLoad, true);
  try {
    LoadAtPointFromBinStream(QPoint(0, 0), Stream);
  } catch (...) {
    FBinWholeLoad = whole;
    Recount_Bin_Nodes();
    throw;
  }
  FBinWholeLoad = whole;
  Recount_Bin_Nodes();
}

void TZadIrururOziz::LoadFromBinFile(const QString& FileName) {
  atomic_file::Remove_Left_Temporary(FileName);
  QFile file;
  grid_files::Open_Regular_File(FileName, file, QStringLiteral("Cannot open file %1").arg(FileName));
  const Pending_Gate_Scope asked(*this, Cells_Load::Bin_File);
  LoadFromBinStream(file);
}

void TZadIrururOziz::Recount_Bin_Nodes() {
  int nodes = 0;
  for (int r = FixedRows(); r < RowCount(); ++r)
    if (GetCellType(0, r) == ctNode) ++nodes;
  FNumNodes = nodes;
  if (nodes > 0) RepaintCol(0);
}
