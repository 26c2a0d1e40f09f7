// The input tour of html_cells_demo (--input-tour DIR): a second grid that
// is worked step by step with the platform's own input events (Ctrl+wheel
// zoom, typing into cells in two editing modes, the header drop-down menu,
// a combo picked with DirectComboClose, a long text with SizeWhileTyping).
// After each step the whole screen is taken with ImageMagick's import into
// DIR, and one line says what the grid holds.
#include "input_tour.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "controls/editors/combo_list_popup.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/grid_combo.h"

namespace {

void Say(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

struct Tour {
  QString dir;
  TZadIrururOziz grid;
  QMenu menu;
  std::vector<std::function<void()>> steps;
  size_t next = 0;
  int shots = 0;

  void Shot(const QString& name) {
    const QString file = QStringLiteral("%1/%2_%3.png").arg(dir).arg(++shots, 2, 10, QLatin1Char('0')).arg(name);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    Say("shot " + file);
  }
  // Each step runs after the last one's events and paints settled.
  void Run_Next() {
    if (next >= steps.size()) {
      QApplication::quit();
      return;
    }
    steps[next++]();
    QTimer::singleShot(400, [this] { Run_Next(); });
  }
  QPoint Cell_Point(int c, int r, int dx = 6) {
    const TRect rect = grid.CellRect(c, r);
    return QPoint(rect.Left + dx, rect.Top + rect.Height() / 2);
  }
  void Wheel(int delta) {
    const QPointF at = grid.viewport()->rect().center();
    QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &event);
  }
  void Type(const QString& text) {
    // Each key goes where the focus is, as the keyboard's would.
    for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
  }
};

void Set_Up(Tour& t) {
  TZadIrururOziz& g = t.grid;
  g.setWindowTitle(QStringLiteral("Input tour"));
  g.SetColCount(5);
  g.SetRowCount(7);
  g.SetColWidths(0, 30);
  g.SetColWidths(1, 110);
  g.SetColWidths(2, 90);
  g.SetColWidths(3, 80);
  g.SetColWidths(4, 90);
  const QStringList headers{"", "Meter", "Value", "Unit", "Note"};
  for (int c = 0; c < 5; ++c) g.SetCellEx(c, 0, headers[c]);
  const QStringList meters{"Heat 1", "Heat 2", "Water", "Gas", "Power", "Spare"};
  for (int r = 1; r < 7; ++r) {
    g.SetCellEx(0, r, QString::number(r));
    g.SetCellEx(1, r, meters[r - 1]);
    g.SetCellEx(2, r, QString::number(100 * r + 7));
    g.SetCellEx(3, r, QStringLiteral("kWh"));
  }
  g.OnGetEditorType = [](TZadIrururOziz*, int ACol, int, TEditorType& AEditor) {
    if (ACol == 3) AEditor = edComboList;
  };
  for (const char* unit : {"kWh", "MWh", "GJ", "m3"}) g.AddComboString(QString::fromLatin1(unit));
  g.MouseActions().SetDirectComboClose(true);
  g.SizeWhileTyping().SetWidth(true);
  g.SetGridWordWrap(false);

  // The header drop-down arrow and its menu.
  g.PaintLook().HoverFixedCells = hfFixedRows;
  g.SetLook(glOffice2007);
  g.ControlLook().SetFixedDropDownButton(true);
  for (const char* text : {"Mark column", "Clear column"}) {
    QAction* action = t.menu.addAction(QString::fromLatin1(text));
    QObject::connect(action, &QAction::triggered, &g, [&g, &t, action] {
      const int col = t.menu.property("Tag").toInt();
      Say(QStringLiteral("picked \"%1\" for column %2").arg(action->text()).arg(col));
      if (action->text() == QLatin1String("Mark column"))
        g.SetCellEx(col, 0, g.GetCellEx(col, 0) + QStringLiteral(" *"));
    });
  }
  g.SetFixedDropDownMenu(&t.menu);
  g.OnFixedDropDownClick = [](TZadIrururOziz*, int ACol, int ARow, QMenu*&, bool&) {
    Say(QStringLiteral("OnFixedDropDownClick %1 %2").arg(ACol).arg(ARow));
  };
  g.OnComboCloseUp = [&g](TZadIrururOziz*, int ARow, int ACol) {
    Say(QStringLiteral("OnComboCloseUp %1 %2, cell now \"%3\"").arg(ARow).arg(ACol).arg(g.GetCellEx(ACol, ARow)));
  };
  g.resize(460, 230);
  g.move(600, 20);
  g.show();
  g.activateWindow();
}

void Add_Steps(Tour& t) {
  TZadIrururOziz& g = t.grid;
  auto& s = t.steps;
  s.push_back([&t] { t.Shot("start"); });
  // Ctrl+wheel towards the user zooms in, away zooms back.
  s.push_back([&t, &g] {
    t.Wheel(-120);
    Say(QStringLiteral("zoom %1, column 1 width %2").arg(g.ZoomFactor()).arg(g.ColWidths(1)));
  });
  s.push_back([&t] { t.Shot("ctrl_wheel_zoomed_in"); });
  s.push_back([&t, &g] {
    t.Wheel(120);
    Say(QStringLiteral("zoom %1, column 1 width %2").arg(g.ZoomFactor()).arg(g.ColWidths(1)));
  });
  s.push_back([&t] { t.Shot("ctrl_wheel_zoomed_back"); });
  // Typing starts the editor with editing switched off: only a double
  // click would open it with the mouse.
  s.push_back([&t, &g] {
    g.SetOptions(g.Options() & ~goEditing);
    g.MouseActions().SetEditOnDblClickOnly(true);
    g.FocusCell(1, 2);
    g.setFocus();
    t.Type(QStringLiteral("Cold"));
    Say(QStringLiteral("edit on double click only: editor %1, cell \"%2\"")
            .arg(g.EditorMode() ? "open" : "closed", g.GetCellEx(1, 2)));
  });
  s.push_back([&t] { t.Shot("typing_edit_on_dblclick_only"); });
  s.push_back([&t, &g] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    g.MouseActions().SetEditOnDblClickOnly(false);
    // Range selection with editing: the option is off until a cell is typed into.
    g.SetOptions(g.Options() & ~goEditing);
    g.MouseActions().SetRangeSelectAndEdit(true);
    g.FocusCell(2, 4);
    g.setFocus();
    t.Type(QStringLiteral("512"));
    Say(QStringLiteral("range select and edit: editor %1, cell \"%2\"")
            .arg(g.EditorMode() ? "open" : "closed", g.GetCellEx(2, 4)));
  });
  s.push_back([&t] { t.Shot("typing_range_select_and_edit"); });
  // The header drop-down arrow: hover, press, the menu under the cell.
  s.push_back([&t, &g] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    g.MouseActions().SetRangeSelectAndEdit(false);
    g.SetOptions(g.Options() | goEditing);
    const TRect header = g.CellRect(2, 0);
    const QPoint arrow(header.Right - 8, header.Top + header.Height() / 2);
    QTest::mouseMove(g.viewport(), arrow);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, arrow);
    Say(QStringLiteral("menu %1").arg(t.menu.isVisible() ? "open" : "closed"));
  });
  s.push_back([&t] { t.Shot("header_drop_down_menu"); });
  s.push_back([&t] {
    t.menu.actions().first()->trigger();
    t.menu.hide();
  });
  s.push_back([&t] { t.Shot("header_menu_picked"); });
  // A combo cell: the list opens, the pick is written at once.
  s.push_back([&g] {
    g.FocusCell(3, 2);
    g.setFocus();
    g.ShowInplaceEdit();
    g.Combobox()->SetDroppedDown(true);
  });
  s.push_back([&t] { t.Shot("combo_list_open"); });
  s.push_back([&g] {
    QListWidget* list = g.Combobox()->Popup()->List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    Say(QStringLiteral("combo: editor %1, cell \"%2\"").arg(g.EditMode() ? "open" : "closed", g.GetCellEx(3, 2)));
  });
  s.push_back([&t] { t.Shot("combo_picked_direct_close"); });
  // SizeWhileTyping.Width: the column follows the typed text.
  s.push_back([&t, &g] {
    const int before = g.ColWidths(4);
    g.FocusCell(4, 3);
    g.setFocus();
    t.Type(QStringLiteral("read every month by the caretaker"));
    Say(QStringLiteral("note column width %1 -> %2").arg(before).arg(g.ColWidths(4)));
  });
  s.push_back([&t] { t.Shot("size_while_typing"); });
}

}  // namespace

void Run_Input_Tour(const QString& Dir) {
  static std::unique_ptr<Tour> tour;
  tour = std::make_unique<Tour>();
  tour->dir = Dir;
  Set_Up(*tour);
  Add_Steps(*tour);
  QTimer::singleShot(800, [] { tour->Run_Next(); });
  QObject::connect(qApp, &QApplication::aboutToQuit, [] { tour.reset(); });
}
