// The detail and image picker drop-downs as the grid's cell editors: keys
// in the open list move inside it; Enter takes what the list shows.
#include <QtTest>

#include "../../grid/edit/editor_grid.h"
#include "dropdowns/selector/zad_custom_item_selector.h"
#include "grid_dropdown_editors/grid_drop_down_wrappers.h"
#include "grid_dropdown_editors/register_drop_down_editors.h"

// Opens an editor on cell (2, 1) of a helper grid, sends keys to the drop-down itself and then
// reads the cell back. Both tests first check that the cell's text became the editor's choice,
// open the list with Alt+Down, move with plain Down, and let Enter write the result to the cell.
class List_Drop_Downs_Grid_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test runs this once before the test functions, so the editors are registered before a grid
  // asks for one.
  void initTestCase() { Register_Grid_Drop_Down_Editors(); }
  void detail_keys_stay_in_the_open_list() {
    Editor_Grid g(edDetailDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    TGridDetailPickerDropDown* detail = g.grid.DetailPickerDropDown();
    for (const char* c : {"Apple", "Apricot", "Banana"}) detail->Items().Add()->SetCaption(QLatin1String(c));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("Apple"));
    g.Open(2, 1);
    QVERIFY(g.grid.EditMode());
    QCOMPARE(detail->ItemIndex(), 0);
    QTest::keyClick(detail, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(detail->DroppedDown());
    QTest::keyClick(detail, Qt::Key_Down);
    // Two steps from Apple at index 0 end on Banana at index 2.
    QTest::keyClick(detail, Qt::Key_Down);
    QVERIFY(detail->DroppedDown());
    QVERIFY(g.grid.EditMode());
    QCOMPARE(detail->Text(), QStringLiteral("Banana"));
    QTest::keyClick(detail, Qt::Key_Return);
    QCOMPARE(g.Cell(2, 1), QStringLiteral("Banana"));
    // Enter went to the editor and did not also move the grid to another row.
    QCOMPARE(g.grid.Row(), 1);
  }

  void image_picker_enter_takes_the_hot_picture() {
    Editor_Grid g(edImagePickerDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    QList<QImage> images;
    for (int i = 0; i < 6; ++i) {
      images << QImage(12, 12, QImage::Format_RGB32);
      images.back().fill(QColor::fromHsv(i * 50, 200, 200));
    }
    g.grid.SetGridImages(&images);
    g.grid.AddDataImage(2, 1, 0, haLeft, vaTop);
    // The cell stores the picture's index as text, which the picker reads back as entry 1.
    g.grid.Store().Set_Text(2, 1, QStringLiteral("1"));
    g.Open(2, 1);
    TGridImageDropDown* picker = g.grid.ImagePickerDropDown();
    QCOMPARE(picker->ItemIndex(), 1);
    picker->SetColumns(3);
    QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(picker->DroppedDown());
    QTest::keyClick(picker, Qt::Key_Down);
    QVERIFY(picker->DroppedDown());
    // With three columns Down moves a whole row, from 1 to 4.
    QCOMPARE(picker->ItemIndex(), 4);
    // The wheel moves only the hot entry, here to 0, while 4 stays selected; Enter then has to
    // prefer the hot one, so the cell ends as "0".
    picker->MouseWheelDownAction();
    QCOMPARE(picker->ItemSelector()->ItemHot(), 0);
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(!g.grid.EditMode());
    QCOMPARE(g.Cell(2, 1), QStringLiteral("0"));
  }
};

QTEST_MAIN(List_Drop_Downs_Grid_Test)
#include "list_dropdowns_grid_test.moc"
