// The string grid's object: the defaults a new grid starts with, copying
// another grid (settings and cells), completing a grid set up in code,
// following its own resizing, and the slots descendants override.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <functional>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/html/html_picture.h"
#include "grid/theme/theme_api.h"

namespace {

// A theme that draws everything it is asked for, so that themed drawing counts
// as in use.
class Any_Theme : public Theme_Backend {
 public:
  bool Is_Theme_Active() const override { return true; }
  QString Color_Scheme_Name() const override { return {}; }
  bool Draw_Part(QPainter&, const QObject*, const QString&, int, int, const QRect&) const override { return true; }
};

void Themes_On(bool on) {
  static Any_Theme theme;
  UnloadThemeApi();
  Install_Theme_Backend(on ? &theme : nullptr);
  LoadThemeApi();
}

// Records what the slots are called with.
class Hooked_Grid : public TZadIrururOziz {
 public:
  void ScrollHook(int Delta, bool& Handled) override { scrolls << Delta, (void)Handled; }
  void EditorMessage(QEvent* Message) override { messages << Message->type(); }
  void PasteBegin() override { calls << "begin"; }
  void PasteEnd() override { calls << "end"; }
  QList<QImage>* CellImageList(int ACol, int ARow) override {
    return ACol == 2 && ARow == 2 ? &own : TZadIrururOziz::CellImageList(ACol, ARow);
  }
  QList<int> scrolls;
  QList<QEvent::Type> messages;
  QStringList calls;
  QList<QImage> own;
};

// Whether the cell shows the colour somewhere on screen.
bool Has_Colour(TZadIrururOziz& grid, int col, int row, QColor colour) {
  const QImage shot = grid.viewport()->grab().toImage();
  const TRect r = grid.CellRect(col, row);
  for (int y = std::max(0, r.Top); y < std::min(shot.height(), r.Bottom); ++y)
    for (int x = std::max(0, r.Left); x < std::min(shot.width(), r.Right); ++x)
      if (shot.pixelColor(x, y) == colour) return true;
  return false;
}

struct Copied_Setting {
  const char* name;
  std::function<void(TZadIrururOziz&)> set;
  std::function<bool(TZadIrururOziz&)> copied;
};

}  // namespace

class GridLifeCycleTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { Themes_On(false); }

  void new_grid_defaults() {
    TZadIrururOziz grid;
    QCOMPARE(grid.InvalidEntryIcon(), TZadIrururOziz::ieWarning);
    QVERIFY(grid.FilterNormalCellsOnly());
    QVERIFY(grid.AutoFilterUpdate());
  }

  // Each setting is changed on a source grid alone; a target that copies
  // the source has it.
  void assign_copies_every_listed_setting() {
    const std::vector<Copied_Setting> table = {
        {"FilterDropDown", [](auto& g) { g.FilterDropDown().SetHeight(321); },
         [](auto& g) { return g.FilterDropDown().Height() == 321; }},
        {"AutoNumAlign", [](auto& g) { g.PaintLook().AutoNumAlign = true; },
         [](auto& g) { return g.PaintLook().AutoNumAlign; }},
        {"AutoSize", [](auto& g) { g.SetAutoSize(true); }, [](auto& g) { return g.AutoSize(); }},
        {"AutoFilterUpdate", [](auto& g) { g.SetAutoFilterUpdate(false); },
         [](auto& g) { return !g.AutoFilterUpdate(); }},
        {"Grouping", [](auto& g) { g.Grouping().SetMergeHeader(true); },
         [](auto& g) { return g.Grouping().MergeHeader(); }},
        {"PrintSettings", [](auto& g) { g.PrintSettings().SetTitleText("Meters"); },
         [](auto& g) { return g.PrintSettings().TitleText() == "Meters"; }},
        {"Filter",
         [](auto& g) {
           TFilterData* item = g.Filter().Add();
           item->SetColumn(2);
           item->SetCondition("ab*");
         },
         [](auto& g) {
           return g.Filter().Count() == 1 && g.Filter().Items(0)->Column() == 2 &&
                  g.Filter().Items(0)->Condition() == "ab*";
         }},
        {"HTMLSettings", [](auto& g) { g.HTMLSettings().SetBorderSize(4); },
         [](auto& g) { return g.HTMLSettings().BorderSize() == 4; }},
        {"CellNode", [](auto& g) { g.CellNode().SetNodeColor(clRed); },
         [](auto& g) { return g.CellNode().NodeColor() == clRed; }},
        {"SortSettings", [](auto& g) { g.SortSettings().IndexShow = true; },
         [](auto& g) { return g.SortSettings().IndexShow; }},
        {"DragScrollOptions", [](auto& g) { g.DragScrollOptions().SetActive(true); },
         [](auto& g) { return g.DragScrollOptions().Active(); }},
        {"DragDropSettings", [](auto& g) { g.DragDropSettings().SetOleEntireRows(true); },
         [](auto& g) { return g.DragDropSettings().OleEntireRows(); }},
        {"ProgressAppearance", [](auto& g) { g.ProgressAppearance().SetCompleteColor(clGreen); },
         [](auto& g) { return g.ProgressAppearance().CompleteColor() == clGreen; }},
        {"ColumnSize", [](auto& g) { g.ColumnSize().SetSection("Columns"); },
         [](auto& g) { return g.ColumnSize().Section() == "Columns"; }},
        {"InvalidEntryTitle", [](auto& g) { g.SetInvalidEntryTitle("Wrong"); },
         [](auto& g) { return g.InvalidEntryTitle() == "Wrong"; }},
        {"InvalidEntryText", [](auto& g) { g.SetInvalidEntryText("1..9"); },
         [](auto& g) { return g.InvalidEntryText() == "1..9"; }},
        {"InvalidEntryIcon", [](auto& g) { g.SetInvalidEntryIcon(TZadIrururOziz::ieError); },
         [](auto& g) { return g.InvalidEntryIcon() == TZadIrururOziz::ieError; }},
        {"ScrollProportional", [](auto& g) { g.SetScrollProportional(true); },
         [](auto& g) { return g.ScrollProportional(); }},
        {"ScrollSynch", [](auto& g) { g.SetScrollSynch(true); }, [](auto& g) { return g.ScrollSynch(); }},
        {"ScrollHints", [](auto& g) { g.SetScrollHints(shVertical); },
         [](auto& g) { return g.ScrollHints() == shVertical; }},
        {"ScrollBarAlways", [](auto& g) { g.SetScrollBarAlways(saVert); },
         [](auto& g) { return g.ScrollBarAlways() == saVert; }},
        {"ScrollBars", [](auto& g) { g.SetScrollBars(ssVertical); },
         [](auto& g) { return g.ScrollBars() == ssVertical; }},
        {"ScrollColor", [](auto& g) { g.SetScrollColor(clRed); }, [](auto& g) { return g.ScrollColor() == clRed; }},
        {"ScrollType", [](auto& g) { g.SetScrollType(ssFlat); }, [](auto& g) { return g.ScrollType() == ssFlat; }},
        {"ScrollWidth", [](auto& g) { g.SetScrollWidth(11); }, [](auto& g) { return g.ScrollWidth() == 11; }},
    };
    for (const Copied_Setting& row : table) {
      TZadIrururOziz source, target;
      row.set(source);
      QVERIFY2(!row.copied(target), row.name);
      target.Assign(source);
      QVERIFY2(row.copied(target), row.name);
    }
  }

  // A target smaller than the source takes the source's size and every
  // cell; a larger one shrinks to it. Hidden columns on either side stay
  // out of the copy.
  void assign_cells_sizes_the_target_first() {
    TZadIrururOziz source;
    source.SetColCount(9);
    source.SetRowCount(30);
    source.SetCellEx(8, 29, "last");
    source.SetCellEx(1, 1, "first");
    source.GetCellProperties(8, 29)->SetBrushColor(clYellow);
    TZadIrururOziz smaller;
    smaller.SetColCount(3);
    smaller.SetRowCount(4);
    smaller.AssignCells(source);
    QCOMPARE(smaller.ColCount(), 9);
    QCOMPARE(smaller.RowCount(), 30);
    QCOMPARE(smaller.GetCellEx(8, 29), QString("last"));
    QCOMPARE(smaller.GetCellEx(1, 1), QString("first"));
    QCOMPARE(smaller.GetCellProperties(8, 29)->BrushColor(), clYellow);

    TZadIrururOziz larger;
    larger.SetColCount(12);
    larger.SetRowCount(50);
    larger.SetCellEx(11, 49, "gone");
    larger.AssignCells(source);
    QCOMPARE(larger.ColCount(), 9);
    QCOMPARE(larger.RowCount(), 30);
    QCOMPARE(larger.GetCellEx(8, 29), QString("last"));

    source.HideColumn(1);
    TZadIrururOziz shown;
    shown.AssignCells(source);
    QCOMPARE(shown.ColCount(), 8);
    QCOMPARE(shown.GetCellEx(7, 29), QString("last"));
    QCOMPARE(shown.GetCellEx(1, 1), QString());
  }

  void loaded_completes_the_grid() {
    TZadIrururOziz grid;
    // AutoSize fits the columns to what they hold by then.
    grid.SetAutoSize(true);
    const int narrow = grid.ColWidths(2);
    grid.SetCellEx(2, 1, QString(40, QLatin1Char('W')));
    grid.setCursor(Qt::CrossCursor);
    QCOMPARE(grid.ControlLook().ControlStyle(), csTheme);
    grid.Loaded();
    QVERIFY(grid.ColWidths(2) > narrow);
    QCOMPARE(grid.OldCursor().shape(), Qt::CrossCursor);
    // Without a desktop theme the themed style becomes the classic one.
    QCOMPARE(grid.ControlLook().ControlStyle(), csClassic);
    // The column order starts at Loaded: a later move is recorded.
    grid.MoveColumn(1, 3);
    QCOMPARE(grid.ColumnAtPosition(3), 1);
  }

  void loaded_keeps_the_themed_style_with_a_theme() {
    Themes_On(true);
    TZadIrururOziz grid;
    grid.Loaded();
    QCOMPARE(grid.ControlLook().ControlStyle(), csTheme);
  }

  // A control in a cell out of view shows once the grid grows to show the
  // cell, and hides again when it shrinks.
  void resizing_places_the_cell_controls() {
    TZadIrururOziz grid;
    grid.SetRowCount(20);
    grid.resize(300, 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto* label = new QLabel("control");
    grid.SetCellControls(2, 12, label);
    grid.CellControlsUpdate(true);
    QVERIFY(!label->isVisible());
    grid.resize(300, 600);
    QVERIFY(label->isVisible());
    grid.resize(300, 100);
    QVERIFY(!label->isVisible());
  }

  // A component the grid refers to but does not own may go first: the grid
  // forgets it and goes on without it (each reference is used after its
  // component was deleted).
  void references_to_components_that_go_are_cleared() {
    TZadIrururOziz grid;
    grid.SetRowCount(10);
    grid.SetColCount(5);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // The synchronised grid: current row and column, scrolling and moves
    // follow it while it lives.
    auto* other = new TZadIrururOziz;
    other->SetRowCount(10);
    other->SetColCount(5);
    TSyncGrid& sync = grid.SyncGrid();
    sync.SetGrid(other);
    sync.SetSelectionRow(true);
    sync.SetSelectionColumn(true);
    sync.SetMoveRow(true);
    sync.SetMoveColumn(true);
    grid.SetRow(2);
    QCOMPARE(other->Row(), 2);
    delete other;
    QCOMPARE(sync.Grid(), nullptr);
    grid.SetRow(3);
    grid.SetCol(2);
    grid.MoveRow(1, 4);
    grid.MoveColumn(1, 3);
    QCOMPARE(grid.Row(), 3);

    // The picture container of the cells' HTML pictures.
    auto* container = new TPictureContainer;
    container->Items.Add()->Name = "logo";
    grid.SetPictureContainer(container);
    grid.SetCellEx(1, 1, "<IMG SRC=\"logo\"> text");
    delete container;
    QCOMPARE(grid.PictureContainer(), nullptr);
    grid.viewport()->grab();

    // A control placed in a cell: the row operations that move the
    // controls along pass over it, and the cell no longer names it.
    auto* edit = new QLineEdit;
    grid.SetCellControls(2, 5, edit);
    delete edit;
    grid.InsertRows(1, 1, true);
    grid.MoveRow(2, 3);
    grid.RemoveRows(1, 1);
    grid.HideRow(5);
    grid.UnHideRow(5);
    grid.CellControlsUpdate(false);
    QCOMPARE(grid.CellControls(2, 5), nullptr);
    grid.viewport()->grab();

    // The image list is a value: the grid draws from its own copy of it.
    auto* images = new QList<QImage>{QImage(12, 12, QImage::Format_RGB32)};
    (*images)[0].fill(Qt::red);
    grid.SetGridImages(images);
    grid.AddImageIdx(3, 3, 0, haLeft, vaTop);
    delete images;
    QVERIFY(grid.GridImages() != nullptr);
    QCOMPARE(grid.GridImages()->size(), qsizetype(1));
    grid.resize(420, 310);
    QVERIFY(Has_Colour(grid, 3, 3, Qt::red));
  }

  // Properties handed out for a cell below the last row are the cell's own:
  // a second such call leaves them alone, and the grid growing over the
  // cell shows their colour as it shows the text kept there.
  void cell_properties_below_the_grid_wait_for_it() {
    TZadIrururOziz grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    grid.resize(400, 300);
    TCellProperties* first = grid.GetCellProperties(2, 7);
    first->SetBrushColor(clRed);
    grid.SetGridCell(2, 7, "below");
    TCellProperties* second = grid.GetCellProperties(4, 9);
    second->SetBrushColor(clBlue);
    QCOMPARE(first->BrushColor(), clRed);
    QVERIFY(!grid.HasCellProperties(2, 7));
    QVERIFY(!grid.IsMergedCell(2, 7));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetRowCount(10);
    QVERIFY(grid.HasCellProperties(2, 7));
    QCOMPARE(grid.GetCellProperties(2, 7), first);
    QCOMPARE(grid.GetGridCell(2, 7), QString("below"));
    QVERIFY(Has_Colour(grid, 2, 7, Qt::red));
    QVERIFY(Has_Colour(grid, 4, 9, Qt::blue));
  }

  void combo_dispatchers_fire_their_events() {
    TZadIrururOziz grid;
    QStringList fired;
    grid.OnComboCloseUp = [&](TZadIrururOziz*, int ARow, int ACol) {
      fired << QString("up %1,%2").arg(ARow).arg(ACol);
    };
    grid.OnComboDropDown = [&](TZadIrururOziz*, int ARow, int ACol) {
      fired << QString("down %1,%2").arg(ARow).arg(ACol);
    };
    grid.DoComboDropDown(3, 2);
    grid.DoComboCloseUp(3, 2);
    QCOMPARE(fired, QStringList({"down 3,2", "up 3,2"}));
    // Without events nothing happens.
    TZadIrururOziz plain;
    plain.DoComboCloseUp(1, 1);
    plain.DoComboDropDown(1, 1);
  }

  // The empty slots do nothing in the grid; a descendant's are called.
  void slots_for_descendants() {
    TZadIrururOziz plain;
    bool handled = false;
    plain.ScrollHook(3, handled);
    QVERIFY(!handled);
    QEvent message(QEvent::KeyPress);
    plain.EditorMessage(&message);
    QList<QImage> images{QImage(4, 4, QImage::Format_RGB32)};
    QCOMPARE(plain.CellImageList(1, 1), nullptr);
    plain.SetGridImages(&images);
    QVERIFY(plain.CellImageList(1, 1) != nullptr);
    QCOMPARE(*plain.CellImageList(1, 1), images);

    // A smart paste of one value into a block runs between the paste hooks.
    Hooked_Grid grid;
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation().SetAllowSmartClipboard(true);
    QApplication::clipboard()->setText("7");
    grid.SetSelectionRect(TGridRect{1, 1, 2, 2});
    grid.PasteSelectionFromClipboard();
    QCOMPARE(grid.GetCellEx(2, 2), QString("7"));
    QCOMPARE(grid.calls, QStringList({"begin", "end"}));
  }

  // A descendant's images for one cell are the ones its image object shows.
  void cell_image_list_of_a_descendant_is_drawn() {
    Hooked_Grid grid;
    QList<QImage> shared{QImage(12, 12, QImage::Format_RGB32)};
    shared[0].fill(Qt::blue);
    grid.own = {QImage(12, 12, QImage::Format_RGB32)};
    grid.own[0].fill(Qt::red);
    grid.SetGridImages(&shared);
    grid.AddImageIdx(2, 2, 0, haLeft, vaTop);
    grid.AddImageIdx(3, 2, 0, haLeft, vaTop);
    grid.SetColor(clWhite);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage shot = grid.viewport()->grab().toImage();
    auto has = [&](int col, QColor colour) {
      const TRect r = grid.CellRect(col, 2);
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
          if (shot.pixelColor(x, y) == colour) return true;
      return false;
    };
    QVERIFY(has(2, Qt::red));
    QVERIFY(!has(2, Qt::blue));
    QVERIFY(has(3, Qt::blue));
  }
};

QTEST_MAIN(GridLifeCycleTest)
#include "grid_life_cycle_test.moc"
