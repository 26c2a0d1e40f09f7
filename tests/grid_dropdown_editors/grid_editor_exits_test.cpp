// Every way out of a cell editor, for every editor type the grid lays over
// a cell (its own list, the drop-down types registered from above it, a
// custom link in place and as a popup): the value is validated once as the
// user leaving the cell, lands in the edited cell and nowhere else, can be
// undone, the footer follows it and the editor goes.
#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QtTest>

#include "controls/format_settings.h"
#include "exit_grid.h"
#include "grid_dropdown_editors/register_drop_down_editors.h"

namespace {

using namespace exits;

// The widget a shown editor sits in: the grid's direct child (or the
// popup window) that holds W.
QWidget* Editor_Of(QWidget* W, TZadIrururOziz* Grid) {
  for (QWidget* w = W; w; w = w->parentWidget())
    if (w->parentWidget() == Grid || w->parentWidget() == Grid->viewport() || w->isWindow()) return w;
  return W;
}

enum class Road {
  Focus_Cell,
  Set_Row,
  Set_Col,
  Selection_Rect,
  Click,
  Focus_Loss,
  Close_For_Move,
  Hide,
  Tab_Step,
  Enter,
  Tab,
  Remove_Column
};

struct Road_Row {
  Road road;
  const char* name;
  // The road may keep a refused value's editor open on its cell.
  bool may_stay;
  // The road takes the edited cell away.
  bool drops;
};

const Road_Row Roads[] = {
    {Road::Focus_Cell, "FocusCell", true, false},
    {Road::Set_Row, "SetRow", true, false},
    {Road::Set_Col, "SetCol", true, false},
    {Road::Selection_Rect, "SetSelectionRect", false, false},
    {Road::Click, "click", true, false},
    {Road::Focus_Loss, "focus loss", false, false},
    {Road::Close_For_Move, "closed for an operation", false, false},
    {Road::Hide, "HideInplaceEdit", false, false},
    {Road::Tab_Step, "Tab step", false, false},
    {Road::Enter, "Enter", true, false},
    {Road::Tab, "Tab", true, false},
    {Road::Remove_Column, "RemoveCols", false, true},
};

void Take_Road(Exit_Grid& g, Road R, QWidget* Editor) {
  TZadIrururOziz& grid = *g.grid;
  switch (R) {
    case Road::Focus_Cell:
      grid.FocusCell(3, 4);
      break;
    case Road::Set_Row:
      grid.SetRow(4);
      break;
    case Road::Set_Col:
      grid.SetCol(3);
      break;
    case Road::Selection_Rect:
      grid.SetSelectionRect(TGridRect{3, 4, 3, 4});
      break;
    case Road::Click: {
      const QRect cell = grid.CellRect(3, 4).To_QRect();
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
      break;
    }
    case Road::Focus_Loss:
      // A popup editor's window losing activation is its focus loss.
      if (QWidget* form = g.link.PopupForm(); form && form->isVisible()) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(form, &deactivate);
      } else {
        g.other->setFocus();
      }
      break;
    case Road::Close_For_Move:
      grid.Close_Editor_For_Move();
      break;
    case Road::Hide:
      grid.HideInplaceEdit();
      break;
    case Road::Tab_Step:
      grid.TabAdvance(false);
      break;
    case Road::Enter:
    case Road::Tab: {
      QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : Editor;
      if (to) QTest::keyClick(to, R == Road::Enter ? Qt::Key_Return : Qt::Key_Tab);
      break;
    }
    case Road::Remove_Column:
      grid.RemoveCols(2, 1);
      break;
  }
  Settle();
}

}  // namespace

class GridEditorExitsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    Register_Grid_Drop_Down_Editors();
    Format_Settings s;
    s.Decimal_Separator = QLatin1Char('.');
    s.Date_Separator = QLatin1Char('.');
    s.Time_Separator = QLatin1Char(':');
    s.Short_Date_Format = QStringLiteral("dd/mm/yyyy");
    s.Short_Time_Format = QStringLiteral("hh:nn:ss");
    s.Long_Time_Format = QStringLiteral("hh:nn:ss");
    Set_Process_Format_Settings(s);
  }

  // ---- every road out, every editor type, a handler that accepts and one
  // that refuses

  void every_road_out_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<int>("road");
    QTest::addColumn<bool>("refuse");
    std::vector<std::pair<TEditorType, bool>> types;
    for (const TEditorType t : TZadIrururOziz::Editing_Types()) types.push_back({t, false});
    types.push_back({edCustom, true});
    for (const auto& [type, popup] : types)
      for (const Road_Row& road : Roads)
        for (const bool refuse : {false, true})
          QTest::addRow("type %d%s, %s, %s", int(type), popup ? " popup" : "", road.name,
                        refuse ? "refused" : "accepted")
              << int(type) << popup << int(&road - Roads) << refuse;
  }

  void every_road_out() {
    QFETCH(int, type);
    QFETCH(bool, popup);
    QFETCH(int, road);
    QFETCH(bool, refuse);
    const Road_Row& how = Roads[road];
    Exit_Grid g(TEditorType(type), popup);
    QVERIFY(QTest::qWaitForWindowActive(&g.window));
    const QString before = QStringLiteral("5");
    g.Fill(before);
    const QString footer_before = g.Footer();
    g.refuse = refuse;
    QWidget* editor = Editor_Of(g.Open_And_Type(2, 2), g.grid);
    Take_Road(g, how.road, editor);
    // A key the editor keeps for itself (a new line, a tab in the rich
    // editor) leaves it open: the grid closes it then.
    const bool key_road = how.road == Road::Enter || how.road == Road::Tab;
    if (key_road && !refuse && g.grid->EditMode()) g.grid->HideInplaceEdit();
    Settle();

    const QString after = how.drops ? QString() : g.Cell(2, 2);
    const bool changed = !how.drops && after != before;
    // Nothing but the edited cell changed.
    for (int r = 1; r < 6; ++r)
      for (int c = 0; c < 5; ++c) {
        if (how.drops && c >= 2) {
          if (c >= 4) continue;
          QCOMPARE(g.Cell(c, r), QStringLiteral("%1").arg((c + 1) * 10 + r));
          continue;
        }
        if (c == 2 && r == 2) continue;
        QCOMPARE(g.Cell(c, r), QStringLiteral("%1").arg(c * 10 + r));
      }
    if (how.drops) {
      QCOMPARE(g.validations, 0);
      QCOMPARE(g.undo.Items().Count(), 0);
    } else if (refuse) {
      QCOMPARE(after, before);
      QVERIFY(g.validations <= 1);
      QCOMPARE(g.undo.Items().Count(), 0);
    } else {
      // Validated once when it changed, never when it did not.
      QCOMPARE(g.validations, changed ? 1 : 0);
      QCOMPARE(g.undo.Items().Count(), changed ? 1 : 0);
    }
    // The footer sums what the cells hold now.
    const QString footer = g.Footer();
    g.grid->CalcFooter(-1);
    QCOMPARE(footer, g.Footer());
    if (!changed && !how.drops) QCOMPARE(footer, footer_before);
    // The editor went, unless a refused value keeps it on its cell.
    // A Tab step or Enter may open the editor again on the cell it moved
    // to.
    const bool moved_on = QPoint(g.grid->Col(), g.grid->Row()) != QPoint(2, 2);
    const bool reopens = moved_on && (how.road == Road::Tab_Step || key_road);
    if (!refuse || !how.may_stay) {
      QVERIFY(reopens || !g.grid->EditMode());
      QVERIFY(reopens || !g.grid->EditorMode());
      // (The text editor is one control: open again, it shows there.)
      if (editor && editor != g.grid && !reopens) QVERIFY2(!editor->isVisible(), editor->metaObject()->className());
    } else if (g.grid->EditMode()) {
      QCOMPARE(QPoint(g.grid->Col(), g.grid->Row()), QPoint(2, 2));
    }
    if (changed && !refuse) {
      g.grid->HideInplaceEdit();
      g.undo.Undo();
      QCOMPARE(g.Cell(2, 2), before);
    }
  }

  // A type left out of the list above must show no editor of its own: an
  // editor that shows is one the roads out were never tried on.
  void types_outside_the_list_open_nothing() {
    const std::vector<TEditorType> listed = TZadIrururOziz::Editing_Types();
    for (int t = edNormal; t <= edLastEditorType; ++t) {
      if (std::find(listed.begin(), listed.end(), TEditorType(t)) != listed.end()) continue;
      Exit_Grid g{TEditorType(t)};
      QVERIFY(QTest::qWaitForWindowActive(&g.window));
      g.Fill(QStringLiteral("5"));
      QWidget* editor = g.Open_And_Type(2, 2);
      // (The data check box still enters edit mode with nothing shown.)
      QVERIFY2(!editor || editor == g.grid, qPrintable(QStringLiteral("type %1 opened an editor").arg(t)));
      g.grid->HideInplaceEdit();
      Settle();
      QCOMPARE(g.Cell(2, 2), QStringLiteral("5"));
      QCOMPARE(g.undo.Items().Count(), 0);
    }
  }

  // With EXIT_SHOTS set to a folder, a grid with a spin, a date-and-time
  // and a custom editor is pictured with each editor open and after each
  // road out, for a look by eye.
  void pictures_of_the_roads() {
    const QString folder = qEnvironmentVariable("EXIT_SHOTS");
    if (folder.isEmpty()) QSKIP("EXIT_SHOTS not set");
    QDir().mkpath(folder);
    const std::pair<TEditorType, const char*> types[] = {
        {edSpinEdit, "spin"}, {edDateTimeEdit, "datetime"}, {edCustom, "custom"}};
    for (const auto& [type, type_name] : types)
      for (const Road_Row& road : Roads) {
        Exit_Grid g(type);
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        g.Fill(QStringLiteral("5"));
        g.grid->Store().Set_Text(2, 2,
                                 type == edDateTimeEdit ? QStringLiteral("01.02.2020 10:11:12") : QStringLiteral("5"));
        QWidget* editor = Editor_Of(g.Open_And_Type(2, 2), g.grid);
        const QString name =
            QStringLiteral("%1/%2_%3")
                .arg(folder, QLatin1String(type_name), QString::fromLatin1(road.name).replace(' ', '_'));
        g.window.grab().save(name + QStringLiteral("_open.png"));
        Take_Road(g, road.road, editor);
        Settle();
        g.window.grab().save(name + QStringLiteral("_after.png"));
      }
  }
};

QTEST_MAIN(GridEditorExitsTest)
#include "grid_editor_exits_test.moc"
