// What the drop-downs are handed and their callers delete: the popup's hosted
// control, its bars and grip source, and the image lists. Each is handed
// over, deleted as a caller would, and the control then shown, sized and
// painted: a reference reads null or the control works from its own copy.
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "dropdowns/bars/zad_button.h"
#include "dropdowns/bars/zad_button_appearance.h"
#include "dropdowns/bars/zad_drop_down_bar.h"
#include "dropdowns/calculator/custom_button_panel.h"
#include "dropdowns/calculator/zad_calculator_dropdown.h"
#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/edit/zad_custom_drop_down.h"
#include "dropdowns/griddropdown/zad_grid_drop_down.h"
#include "dropdowns/imagepicker/zad_image_picker_drop_down.h"
#include "dropdowns/multicolumn/zad_col_grid.h"
#include "dropdowns/multicolumn/zad_multi_column_drop_down.h"
#include "dropdowns/selector/zad_custom_item_selector.h"

namespace {

// A drop-down hosting a plain panel its descendant owns.
class Panel_Drop_Down : public TZadCustomDropDown {
 public:
  explicit Panel_Drop_Down(QWidget* AOwner = nullptr) : TZadCustomDropDown(AOwner) {}
  void CreateDropDownForm() override {
    TZadCustomDropDown::CreateDropDownForm();
    auto* panel = new QLineEdit(DropDownForm());
    panel->resize(120, 100);
    SetControl(panel);
  }
  QWidget* Panel() const { return Control(); }
};

QImage Red_Image() {
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::red);
  return image;
}

bool Has_Red(const QImage& Shot) {
  for (int y = 0; y < Shot.height(); ++y)
    for (int x = 0; x < Shot.width(); ++x)
      if (Shot.pixelColor(x, y) == QColor(Qt::red)) return true;
  return false;
}

// A window of 500 x 400 on a work area the tests fix, holding one drop-down.
template <class T>
struct Fixture {
  Fixture() {
    window.setGeometry(0, 0, 500, 400);
    edit.reset(Create_Drop_Down<T>(&window));
    edit->WorkAreaAt = [](const QPoint&) { return QRect(0, 0, 1000, 1000); };
    edit->setGeometry(20, 20, 160, 22);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
  void Open() {
    edit->ShowDropDown();
    QVERIFY(edit->DroppedDown());
  }
  TDropDownForm* Form() const { return edit->DropDownForm(); }

  QWidget window;
  std::unique_ptr<T> edit;
};

}  // namespace

class Drop_Down_References_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void a_deleted_hosted_control_leaves_an_empty_popup() {
    Fixture<Panel_Drop_Down> f;
    f.edit->DropDownHeader().SetVisible(false);
    f.edit->DropDownFooter().SetVisible(false);
    f.Open();
    f.edit->HideDropDown(false);
    delete f.edit->Panel();
    QCOMPARE(f.Form()->HostedControl(), nullptr);
    f.Open();
    f.Form()->resize(200, 150);
    (void)f.Form()->grab();
    f.edit->HideDropDown(false);
  }

  // The bars are the form's children but handed out; the grip source may be
  // any widget of the popup.
  void deleted_bars_and_grip_source_are_forgotten() {
    Fixture<Panel_Drop_Down> f;
    f.edit->DropDownHeader().SetVisible(true);
    f.edit->DropDownFooter().SetVisible(true);
    f.Open();
    f.edit->HideDropDown(false);
    delete f.Form()->Header();
    delete f.Form()->Footer();
    QCOMPARE(f.Form()->Header(), nullptr);
    f.Open();
    QVERIFY(f.Form()->Header() != nullptr && f.Form()->Footer() != nullptr);
    auto* handle = new QWidget(f.Form());
    f.Form()->Begin_Grip_Drag(handle, QPoint(10, 10));
    delete handle;
    QVERIFY(!f.Form()->Grip_Dragging());
    f.Form()->Begin_Grip_Drag(f.Form(), QPoint(10, 10));
    QVERIFY(f.Form()->Grip_Dragging());
    f.Form()->resize(220, 160);
    (void)f.Form()->grab();
    f.edit->HideDropDown(false);
  }

  // A bar, a bar button and a keypad may be given a drop-down that goes
  // before them: they then stand alone.
  void parts_given_a_drop_down_outlive_it() {
    auto* owner = Create_Drop_Down<Panel_Drop_Down>();
    TZadHeader bar;
    bar.resize(200, 22);
    bar.SetZadDropDown(owner);
    TZadButton button;
    button.resize(30, 22);
    button.SetZadDropDown(owner);
    button.SetModalResult(mrOk);
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    TCustomButtonPanel panel;
    panel.resize(230, 150);
    panel.Loaded();
    panel.SetZadDropDown(owner);
    delete owner;
    QCOMPARE(bar.ZadDropDown(), nullptr);
    QCOMPARE(button.ZadDropDown(), nullptr);
    QCOMPARE(panel.ZadDropDown(), nullptr);
    (void)bar.grab();
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    // A keypad of its own is framed in black.
    panel.SetColor(clWhite);
    QCOMPARE(panel.grab().toImage().pixelColor(0, 75), QColor(Qt::black));
  }

  // The edit's list reaches the popup's header, its caption image and its
  // buttons; all paint from copies once the caller's list is gone.
  void the_edit_and_its_bars_keep_their_own_list() {
    Fixture<Panel_Drop_Down> f;
    auto list = std::make_unique<TDropDownImages>(TDropDownImages{Red_Image()});
    f.edit->SetImages(list.get());
    THeaderAppearance& header = f.edit->DropDownHeader();
    header.SetVisible(true);
    header.ImageIndex = 0;
    header.Buttons().Add()->ImageIndex = 0;
    f.Open();
    f.edit->HideDropDown(false);
    list.reset();
    QVERIFY(f.edit->Images() != nullptr);
    QCOMPARE(f.edit->Images()->size(), size_t(1));
    f.Open();
    TZadHeader* bar = f.Form()->Header();
    QVERIFY(bar != nullptr);
    QVERIFY(Has_Red(bar->grab().toImage()));
    const QList<TZadButton*> buttons = bar->findChildren<TZadButton*>();
    QCOMPARE(buttons.size(), 1);
    QVERIFY(Has_Red(buttons[0]->grab().toImage()));
    f.edit->HideDropDown(false);
    // A list handed over again replaces the copy; null takes it away.
    f.edit->SetImages(nullptr);
    QCOMPARE(f.edit->Images(), nullptr);
  }

  void a_bar_button_keeps_its_own_list() {
    TZadButtonAppearance appearance;
    TZadButton button;
    button.SetAppearance(&appearance);
    button.resize(30, 22);
    auto list = std::make_unique<TDropDownImages>(TDropDownImages{Red_Image()});
    button.SetImages(list.get());
    button.SetImageIndex(0);
    list.reset();
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QVERIFY(Has_Red(button.grab().toImage()));
  }

  void the_item_selector_keeps_its_own_list() {
    TZadCustomItemSelector selector;
    selector.resize(200, 150);
    auto list = std::make_unique<TDropDownImages>(TDropDownImages{Red_Image()});
    selector.SetImages(list.get());
    auto* item = selector.Items().Add();
    item->SetCaption(QStringLiteral("Red"));
    item->SetImageIndex(0);
    list.reset();
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    selector.resize(220, 160);
    QVERIFY(Has_Red(selector.grab().toImage()));
  }

  void the_keypad_keeps_its_own_list() {
    TCustomButtonPanel panel;
    panel.resize(230, 150);
    panel.Loaded();
    auto list = std::make_unique<TDropDownImages>(TDropDownImages{Red_Image()});
    panel.SetImages(list.get());
    panel.Buttons().Items(0)->SetImageIndex(0);
    list.reset();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.resize(240, 160);
    QVERIFY(Has_Red(panel.grab().toImage()));
  }

  // The list grid takes the edit's list each time the popup opens.
  void the_list_grid_keeps_its_own_list() {
    Fixture<TZadMultiColumnDropDown> f;
    f.edit->Columns().Add().Header = QStringLiteral("Picture");
    f.edit->Columns().Items(0).ColumnType = multi_column::ctImage;
    f.edit->Items().Add().Text = QStringList{QStringLiteral("one")};
    f.edit->Items().Items(0).ImageIndex = 0;
    f.edit->EndUpdate();
    auto list = std::make_unique<TDropDownImages>(TDropDownImages{Red_Image()});
    f.edit->SetImages(list.get());
    f.Open();
    f.edit->HideDropDown(false);
    list.reset();
    f.Open();
    QVERIFY(Has_Red(f.edit->List()->viewport()->grab().toImage()));
    f.edit->HideDropDown(false);
  }

  void the_image_picker_keeps_its_own_list() {
    Fixture<TZadImagePickerDropDown> f;
    auto list = std::make_unique<TDropDownImages>(TDropDownImages{Red_Image(), Red_Image()});
    f.edit->SetImages(list.get());
    f.edit->AddImagesFromImageList();
    list.reset();
    f.Open();
    QVERIFY(Has_Red(f.edit->ItemSelector()->grab().toImage()));
    f.edit->HideDropDown(false);
    f.edit->SetItemIndex(1);
    QVERIFY(Has_Red(f.edit->grab().toImage()));
  }

  void the_grid_drop_down_keeps_its_own_list() {
    Fixture<TZadGridDropDown> f;
    f.edit->Columns().Add().Header = QStringLiteral("Col");
    f.edit->Items().Add().Text = QStringList{QStringLiteral("one")};
    f.edit->EndUpdate();
    auto list = std::make_unique<QList<QImage>>(QList<QImage>{Red_Image()});
    f.edit->SetGridImages(list.get());
    list.reset();
    QVERIFY(f.edit->GridImages() != nullptr);
    f.Open();
    auto* grid = f.edit->InnerGrid();
    QVERIFY(grid->GridImages() != nullptr);
    QCOMPARE(grid->GridImages()->size(), qsizetype(1));
    grid->AddImageIdx(0, 1, 0, haLeft, vaTop);
    QVERIFY(Has_Red(grid->viewport()->grab().toImage()));
    f.edit->HideDropDown(false);
  }
};

QTEST_MAIN(Drop_Down_References_Test)
#include "drop_down_references_test.moc"
