// The gallery's window of grid drop-downs: the same cities from items and
// written into the inner grid, narrowed by typing, sorted by a header click,
// one of them beside a hidden inner column. With --drive a user's steps run
// through each (narrow and choose, leave and come back, sort, type freely
// and cancel), printing the edit's text, ItemIndex and lit row after each
// and saving a picture of the window with its open list into the shots
// folder.
#include "grid_drop_downs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cstdio>

#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/griddropdown/zad_grid_drop_down.h"

namespace {

const QStringList kHeaders{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Code")};
const QList<QStringList> kCities{{"1", "Rome", "RO"}, {"2", "Berlin", "BE"}, {"3", "Paris", "PA"},
                                 {"4", "Oslo", "OS"}, {"5", "Lisbon", "LI"}, {"6", "Roskilde", "RK"}};

// Builds one drop-down over kCities, filled either through Items or by writing the inner grid's
// cells. Everything else is set alike for both, so differences in the printed reports come from
// the source of the rows or the hidden column.
TZadGridDropDown* Make_Cities(QWidget* Window, bool UseItems, bool HideId, int Top) {
  auto* d = Create_Drop_Down<TZadGridDropDown>(Window);
  d->setGeometry(160, Top, 220, 22);
  d->SetLabelCaption(QStringLiteral("%1%2:").arg(UseItems ? "items" : "cells", HideId ? ", no ID" : ""));
  d->SetLabelPosition(lpLeftCenter);
  d->SetLabelMargin(6);
  const int widths[] = {30, 120, 60};
  for (int c = 0; c < 3; ++c) {
    auto& column = d->Columns().Add();
    column.Header = kHeaders[c];
    column.Width = widths[c];
  }
  d->Columns().Items(2).Color = 0xE0FFFF;
  d->SetLookupColumn(1);
  d->SetLookupMethod(lmNarrowDown);
  d->SetSorting(gsSingleColumn);
  d->SetAutoSizeColumns(false);
  d->SetUseItems(UseItems);
  if (UseItems) {
    for (const QStringList& city : kCities) d->Items().Add().Text = city;
  } else {
    TZadIrururOziz* g = d->InnerGrid();
    g->SetColCount(3);
    // Row 0 holds the headers, so six cities take seven rows and city r lands in row r + 1.
    g->SetRowCount(1 + int(kCities.size()));
    for (int c = 0; c < 3; ++c) g->SetCellEx(c, 0, kHeaders[c]);
    for (int r = 0; r < kCities.size(); ++r)
      for (int c = 0; c < 3; ++c) g->SetCellEx(c, r + 1, kCities[r][c]);
  }
  // Hidden only after the cells are written, while the loops can still count all three columns
  // from 0 to 2.
  if (HideId) d->InnerGrid()->HideColumn(0);
  d->EndUpdate();
  return d;
}

// sendEvent delivers straight to Target and returns when it has been handled, so the key reaches
// that widget whether or not it has the focus.
void Send_Key(QWidget* Target, int Key, const QString& Text = QString(), Qt::KeyboardModifiers Shift = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, Key, Shift, Text);
  QCoreApplication::sendEvent(Target, &press);
  QKeyEvent release(QEvent::KeyRelease, Key, Shift, Text);
  QCoreApplication::sendEvent(Target, &release);
}

// The focus as a user's click gives it: the window system's focus events
// have arrived before the next key.
void Focus(QWidget* Target) {
  Target->setFocus();
  QElapsedTimer waited;
  // The wait ends after a second even if the focus never came, and the steps then go on without
  // it.
  waited.start();
  while (!Target->hasFocus() && waited.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
}

void Click(QWidget* Target, QPoint At) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // A mouse event names the buttons held after it, so the release carries none.
    QMouseEvent e(type, QPointF(At), Target->mapToGlobal(QPointF(At)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &e);
  }
}

// The user's steps through one drop-down, each reported and pictured.
class Driver {
 public:
  // Window and Other are kept by reference and must outlive the driver. An empty Shots means no
  // pictures.
  Driver(QWidget& Window, QLineEdit& Other, const QString& Shots) : FWindow(Window), FOther(Other), FShots(Shots) {}

  // Each step starts from the state the one before left, so their order matters. Keys go to the
  // edit D while the list is closed and to the inner grid while it is open.
  void Run(TZadGridDropDown* D, const QString& Name) {
    FName = Name;
    FStep = 0;
    auto* g = D->InnerGrid();
    Focus(D);
    Send_Key(D, Qt::Key_Down, QString(), Qt::AltModifier);
    QCoreApplication::processEvents();
    Send_Key(g, Qt::Key_O, QStringLiteral("o"));
    Report(D, QStringLiteral("narrowed by o"));
    Send_Key(g, Qt::Key_S, QStringLiteral("s"));
    Report(D, QStringLiteral("narrowed by os"));
    Send_Key(g, Qt::Key_Down);
    Report(D, QStringLiteral("down in the narrowed list"));
    Send_Key(g, Qt::Key_Return);
    Report(D, QStringLiteral("chosen"));
    // The focus goes to the other edit and back, to show whether the chosen text and ItemIndex
    // survive leaving the control.
    Focus(&FOther);
    Focus(D);
    Report(D, QStringLiteral("left and back"));
    Send_Key(D, Qt::Key_Down, QString(), Qt::AltModifier);
    Report(D, QStringLiteral("reopened"));
    // The Name column's index is asked for afresh and turned into a displayed one before CellRect,
    // because with the ID hidden the displayed columns no longer match the grid's own.
    const QRect header = g->CellRect(g->DisplColIndex(g->Column_Now(1).Index), 0).To_QRect();
    Click(g->viewport(), header.center());
    Report(D, QStringLiteral("sorted by name"));
    Send_Key(g, Qt::Key_Escape);
    Report(D, QStringLiteral("cancelled"));
    // With all text selected the first z replaces the chosen city and the second adds to it. No
    // city has a z in its name or code, so the list opens on text that matches nothing.
    D->selectAll();
    Send_Key(D, Qt::Key_Z, QStringLiteral("z"));
    Send_Key(D, Qt::Key_Z, QStringLiteral("z"));
    Send_Key(D, Qt::Key_Down, QString(), Qt::AltModifier);
    Report(D, QStringLiteral("opened after typing zz"));
    Send_Key(g, Qt::Key_Escape);
    Report(D, QStringLiteral("cancelled after typing"));
  }

 private:
  void Report(TZadGridDropDown* D, const QString& What) {
    // Events still queued by the step run first, so the state printed and pictured is the settled
    // one.
    QCoreApplication::processEvents();
    auto* g = D->InnerGrid();
    QString lit;
    if (D->DroppedDown()) lit = g->GetCellEx(g->Column_Now(1).Index, g->Row());
    // The qPrintable pointers live only until the end of the full expression, so they are made
    // inside the call. Rows are counted without the fixed ones, and columns as shown/all.
    printf("%-12s %-28s text \"%s\" ItemIndex %d%s rows %d columns %d/%d widths", qPrintable(FName), qPrintable(What),
           qPrintable(D->text()), D->ItemIndex(),
           D->DroppedDown() ? qPrintable(QStringLiteral(" lit \"%1\"").arg(lit)) : "", g->RowCount() - g->FixedRows(),
           g->ColCount(), g->AllColCount());
    // c counts displayed columns: ColWidths takes it as it is, while GetCellEx needs the real
    // index.
    for (int c = 0; c < g->ColCount(); ++c)
      printf(" %s=%d", qPrintable(g->GetCellEx(g->RealColIndex(c), 0)), g->ColWidths(c));
    printf("\n");
    // Output to a pipe is buffered, so without the flush the lines of finished steps would be lost
    // if a later step crashed.
    fflush(stdout);
    if (FShots.isEmpty()) return;
    // The window with the open list laid over it where it stands.
    QImage shot = FWindow.grab().toImage();
    if (D->DroppedDown() && D->DropDownForm()) {
      QPainter painter(&shot);
      // The form's corner goes through global coordinates into the window's own. Whatever part of
      // the list hangs outside the window is cut off in the picture.
      painter.drawImage(FWindow.mapFromGlobal(D->DropDownForm()->mapToGlobal(QPoint(0, 0))),
                        D->DropDownForm()->grab().toImage());
    }
    // The number is padded to two digits so that files sort in step order: the ten reports of a
    // run give items-01.png to items-10.png. Run sets FStep back to 0 for each drop-down.
    shot.save(QDir(FShots).filePath(QStringLiteral("%1-%2.png").arg(FName).arg(++FStep, 2, 10, QLatin1Char('0'))));
  }

  QWidget& FWindow;
  QLineEdit& FOther;
  QString FShots;
  QString FName;
  int FStep = 0;
};

}  // namespace

int Grid_Window(QApplication& App, bool Drive, const QString& Shots) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("grid drop-downs"));
  window.setGeometry(0, 0, 700, 420);
  auto* items = Make_Cities(&window, true, false, 30);
  auto* cells = Make_Cities(&window, false, false, 80);
  auto* hidden = Make_Cities(&window, false, true, 130);
  auto* note =
      new QLabel(QStringLiteral("Type to narrow the list, click the Name header to sort, Esc cancels."), &window);
  note->setGeometry(20, 200, 600, 22);
  // Declared after the window, so it is destroyed first and takes itself off the window's
  // children; the window would otherwise delete an object on the stack.
  QLineEdit other(&window);
  other.setGeometry(160, 240, 220, 22);
  window.show();
  window.activateWindow();
  // Made outside the if because the timer's lambda holds it by reference and runs later, inside
  // exec.
  Driver driver(window, other, Shots);
  if (Drive) {
    if (!Shots.isEmpty()) QDir().mkpath(Shots);
    // The second's delay lets the window appear and become active before the steps ask for the
    // focus.
    QTimer::singleShot(1000, &window, [&] {
      driver.Run(items, QStringLiteral("items"));
      driver.Run(cells, QStringLiteral("cells"));
      driver.Run(hidden, QStringLiteral("hidden-id"));
      App.quit();
    });
  }
  return App.exec();
}
