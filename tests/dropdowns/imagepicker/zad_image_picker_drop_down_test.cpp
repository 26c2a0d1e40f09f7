/*
 * Drives the image picker drop-down in a shown window and checks its choice, popup, painting and
 * events. A Fixture fills a picker with one item per coloured square, points its clock at a plain
 * counter and logs change and select events by name in one list, so their order can be compared.
 * Tests send key clicks, mouse presses or direct calls, then read the item index back from the
 * picker or its open list. The item list, file masks and picture loader are also tested on their
 * own, without a window.
 */
#include "dropdowns/imagepicker/zad_image_picker_drop_down.h"

#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/imagepicker/image_folder.h"
#include "dropdowns/selector/zad_custom_item_selector.h"
#include "support/hung_limit.h"
#include "support/late_fifo_writer.h"

namespace {

QImage Square(int Size, QColor Color) {
  QImage image(Size, Size, QImage::Format_RGB32);
  image.fill(Color);
  return image;
}

// The picker is declared after the window and so is destroyed before it, which keeps the window
// from deleting it a second time. The handlers capture this, so a Fixture must stay where it was
// built.
struct Fixture {
  explicit Fixture(int ImageCount = 8) {
    // Hues go round in steps of 30 and repeat after twelve images; the remainder keeps them in the
    // 0 to 359 that fromHsv takes.
    for (int i = 0; i < ImageCount; ++i) images.push_back(Square(16, QColor::fromHsv(i * 30 % 360, 200, 200)));
    window.setGeometry(0, 0, 400, 300);
    picker.reset(Create_Drop_Down<TZadImagePickerDropDown>(&window));
    // A fixed work area keeps the popup's room independent of the screen the test runs on.
    picker->WorkAreaAt = [](const QPoint&) { return QRect(0, 0, 800, 800); };
    // Search time stands still until a test sets now, so pauses between typed letters are exact.
    picker->CurSearch().Clock = [this] { return now; };
    picker->OnSelect = [this](TZadImagePickerDropDown*) { events << QStringLiteral("select"); };
    picker->OnChange = [this](TZadCustomDropDown*) { events << QStringLiteral("change"); };
    // The images must be handed over first, because the items are made from the picker's own list.
    picker->SetImages(&images);
    picker->AddImagesFromImageList();
    picker->setGeometry(20, 20, 160, 24);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
  void Press(int Key, Qt::KeyboardModifiers Shift = Qt::NoModifier) {
    QTest::keyClick(picker.get(), Qt::Key(Key), Shift);
  }
  void Open() {
    picker->ShowDropDown();
    // QVERIFY returns from this helper only: a failure is recorded, but the calling test runs on.
    QVERIFY(picker->DroppedDown());
  }
  TZadCustomItemSelector* List() { return picker->ItemSelector(); }
  // Sends just the press, at the centre of the item's rectangle in panel coordinates; the picker
  // takes the item without waiting for a release. The popup must be open, so that the items have
  // been laid out.
  void Click_Item(int Index) {
    QWidget* panel = List()->widget();
    const QPoint at = List()->ItemSelectorPanel()->GetItemRect(Index).To_QRect().center();
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), panel->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &e);
  }

  TDropDownImages images;
  QWidget window;
  std::unique_ptr<TZadImagePickerDropDown> picker;
  uint32_t now = 0;
  QStringList events;
};

bool Save_Bytes(const QString& Path, const QByteArray& Bytes) {
  QFile file(Path);
  // A file that does not open is never written to, and a short write or an error (-1) also differs
  // from the size and gives false.
  return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

}  // namespace

// QtTest runs each private slot as a test, except that a name ending in _data supplies rows for
// the slot it is named after. Tests build their own Fixture, so no choice or event carries over
// from one to the next.
class Image_Picker_Drop_Down_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The picker's items (unlike the item selector's) clamp an insert outside
  // them and ignore a delete outside them.
  void items_tolerate_an_index_outside_them() {
    TImageItems items;
    items.Add()->SetCaption(QStringLiteral("b"));
    // -5 lands at the front and 99 at the end, giving a, b, c. Index 3 is then the first one past
    // the items, so the two deletes try both sides.
    items.Insert(-5)->SetCaption(QStringLiteral("a"));
    items.Insert(99)->SetCaption(QStringLiteral("c"));
    items.Delete(3);
    items.Delete(-1);
    QCOMPARE(items.Count(), 3);
    QCOMPARE(items.Items(0)->Caption(), QStringLiteral("a"));
    QCOMPARE(items.Items(2)->Caption(), QStringLiteral("c"));
  }

  // Runs before file_masks, which is then called once per row; the column names must match those
  // it fetches.
  void file_masks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("matches");
    QTest::newRow("any") << "a.png"
                         << "*.*" << true;
    // "*.*" takes a name without a dot, as "icon.*" does below, whereas "*.png" insists on its
    // dot.
    QTest::newRow("any, no dot") << "README"
                                 << "*.*" << true;
    QTest::newRow("extension") << "a.png"
                               << "*.png" << true;
    QTest::newRow("extension, other case") << "A.PNG"
                                           << "*.png" << true;
    QTest::newRow("other extension") << "a.bmp"
                                     << "*.png" << false;
    QTest::newRow("no dot, extension asked") << "png"
                                             << "*.png" << false;
    // The question mark stands for exactly one character, so the two letters of "ab" are too many.
    QTest::newRow("one character") << "ab.png"
                                   << "?.png" << false;
    QTest::newRow("name with any extension") << "icon"
                                             << "icon.*" << true;
  }
  void file_masks() {
    QFETCH(QString, name);
    QFETCH(QString, mask);
    QFETCH(bool, matches);
    QCOMPARE(Matches_File_Mask(name, mask), matches);
  }

  // Pictures that read become items with their file names; one that does
  // not leaves an empty item. Folders are no items. Items add up.
  void folder_adds_pictures() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Square(10, Qt::red).save(dir.filePath(QStringLiteral("a.png"))));
    QVERIFY(Square(12, Qt::green).save(dir.filePath(QStringLiteral("b.bmp"))));
    QVERIFY(Square(14, Qt::blue).save(dir.filePath(QStringLiteral("c.jpg"))));
    // The eight bytes of the PNG signature and six that form no chunk: the file passes for a PNG
    // but cannot be decoded. The length is given because the array is raw bytes, not text.
    QVERIFY(Save_Bytes(dir.filePath(QStringLiteral("d.png")), QByteArray("\x89PNG\r\n\x1a\nbroken", 14)));
    // The folder's name fits both masks used below, so only its being a folder can keep it out.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.png")));
    // No images means no items at the start, so the counts below come from the folder alone.
    Fixture f(0);
    f.picker->AddImagesFromFolder(dir.filePath(QStringLiteral("*.*")), true);
    QCOMPARE(f.picker->Items().Count(), 4);
    QStringList captions;
    int pictures = 0;
    for (int i = 0; i < 4; ++i) {
      captions << f.picker->Items().Items(i)->Caption();
      if (!f.picker->Items().Items(i)->Image().isNull()) ++pictures;
    }
    // Items follow the file names in order; the broken d.png keeps its place but gets no caption,
    // even though captions were asked for.
    QCOMPARE(captions, (QStringList{"a.png", "b.bmp", "c.jpg", ""}));
    QCOMPARE(pictures, 3);
    QCOMPARE(f.picker->Items().Items(1)->Image().size(), QSize(12, 12));
    // With false the pictures come in without captions, behind the four already there: 4 + 4 = 8.
    f.picker->AddImagesFromFolder(dir.filePath(QStringLiteral("*.*")), false);
    QCOMPARE(f.picker->Items().Count(), 8);
    QCOMPARE(f.picker->Items().Items(4)->Caption(), QString());
    // Only a.png and d.png fit this mask, so 8 becomes 10.
    f.picker->AddImagesFromFolder(dir.filePath(QStringLiteral("*.png")), true);
    QCOMPARE(f.picker->Items().Count(), 10);
  }

  // A FIFO whose name matches the mask: the listing takes system entries
  // too, and the picture reader opened it and waited for a writer for good.
  // It is now an item without a picture, as a file that cannot be loaded,
  // at once; the picture beside it loads.
  void a_fifo_in_the_folder_is_an_unloadable_picture() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Square(10, Qt::red).save(dir.filePath(QStringLiteral("a.png"))));
    const QString fifo = dir.filePath(QStringLiteral("b.png"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A reader that opened the FIFO ends when this writer comes, five seconds on.
    const Late_Fifo_Writer writer(fifo);
    QVERIFY(writer.Started());
    Fixture f(0);
    QElapsedTimer clock;
    // Started after the Fixture, so that waiting for the window does not count against the limit.
    clock.start();
    f.picker->AddImagesFromFolder(dir.filePath(QStringLiteral("*.png")), true);
    // Four seconds is less than the writer's five, so a reader held up until the writer came would
    // be caught here.
    QVERIFY2(clock.elapsed() < 4000, "the picture reader waited on the FIFO");
    QCOMPARE(f.picker->Items().Count(), 2);
    QCOMPARE(f.picker->Items().Items(0)->Caption(), QStringLiteral("a.png"));
    QCOMPARE(f.picker->Items().Items(0)->Image().size(), QSize(10, 10));
    QVERIFY(f.picker->Items().Items(1)->Image().isNull());
    QCOMPARE(f.picker->Items().Items(1)->Caption(), QString());
  }

  // A picture whose header claims more pixels than the reader's memory
  // limit allows is refused, not allocated.
  void an_oversized_picture_is_refused() {
    auto crc32 = [](const QByteArray& bytes) {
      quint32 crc = 0xFFFFFFFFu;
      for (const char b : bytes) {
        crc ^= quint8(b);
        // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
      }
      return ~crc;
    };
    // Builds a PNG chunk: body length, type, body, then a checksum over type and body but not the
    // length. QDataStream writes integers big-endian by default, as PNG needs; writeRawData avoids
    // the length prefix that streaming a QByteArray would add.
    auto chunk = [&](const QByteArray& type, const QByteArray& body) {
      QByteArray c;
      QDataStream out(&c, QIODevice::WriteOnly);
      out << quint32(body.size());
      out.writeRawData(type.constData(), int(type.size()));
      out.writeRawData(body.constData(), int(body.size()));
      out << crc32(type + body);
      return c;
    };
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    // Width, height, 8 bits a channel, colour type 6 (RGBA), then the default compression, filter
    // and no interlacing. At four bytes a pixel this picture would take 14.4 billion bytes.
    out << quint32(60000) << quint32(60000) << quint8(8) << quint8(6) << quint8(0) << quint8(0) << quint8(0);
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray(16, 0)) +
                     chunk("IEND", QByteArray());
    QBuffer device(&png);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QVERIFY(Load_Item_Picture(device, "png").isNull());
    // Both headers are sound (the reader tells their sizes): the size is
    // what refuses the large one.
    QImageReader small_reader;
    QByteArray small_header;
    QDataStream small_out(&small_header, QIODevice::WriteOnly);
    small_out << quint32(4) << quint32(4) << quint8(8) << quint8(6) << quint8(0) << quint8(0) << quint8(0);
    QByteArray small_png = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", small_header) +
                           chunk("IDAT", QByteArray(16, 0)) + chunk("IEND", QByteArray());
    QBuffer small_device(&small_png);
    QVERIFY(small_device.open(QIODevice::ReadOnly));
    small_reader.setDevice(&small_device);
    small_reader.setFormat("png");
    QCOMPARE(small_reader.size(), QSize(4, 4));
    // A new buffer starts at position 0, while the first one may have been read from by the load
    // above.
    QBuffer large_device(&png);
    QVERIFY(large_device.open(QIODevice::ReadOnly));
    QImageReader large_reader(&large_device, "png");
    // size() answers from the header without decoding pixels, so it works for a picture too large
    // to load.
    QCOMPARE(large_reader.size(), QSize(60000, 60000));
  }

  void item_index_and_image_index() {
    Fixture f;
    f.picker->SetItemIndex(3);
    // One call logs both events, the change before the select.
    QCOMPARE(f.events, (QStringList{"change", "select"}));
    QCOMPARE(f.picker->ImageIndex(), 3);
    f.events.clear();
    // Neither the present index nor 8, one past the last of eight items, changes anything or
    // raises an event.
    f.picker->SetItemIndex(3);
    f.picker->SetItemIndex(8);
    QCOMPARE(f.events, QStringList());
    QCOMPARE(f.picker->ItemIndex(), 3);
    // Anything below zero means no item and reads back as -1.
    f.picker->SetItemIndex(-5);
    QCOMPARE(f.picker->ItemIndex(), -1);
    QCOMPARE(f.picker->ImageIndex(), -1);
    // Items 2 and 6 now share image 2; the lookup by image takes the first. An image that no item
    // has clears the choice.
    f.picker->Items().Items(6)->SetImageIndex(2);
    f.picker->SetImageIndex(2);
    QCOMPARE(f.picker->ItemIndex(), 2);
    f.picker->SetImageIndex(99);
    QCOMPARE(f.picker->ItemIndex(), -1);
  }

  // Up and Down go by rows of Columns items; a row above the first is no
  // move.
  void up_and_down_go_by_rows() {
    Fixture f(12);
    f.picker->SetColumns(4);
    f.picker->SetItemIndex(5);
    f.Open();
    QCOMPARE(f.List()->Columns(), 4);
    // Twelve items in four columns: 5 + 4 = 9, then back up to 5 and 1. From 1 another row up
    // would be -3, so the choice stays.
    f.Press(Qt::Key_Down);
    QCOMPARE(f.picker->ItemIndex(), 9);
    QVERIFY(f.picker->DroppedDown());
    f.Press(Qt::Key_Up);
    f.Press(Qt::Key_Up);
    QCOMPARE(f.picker->ItemIndex(), 1);
    f.Press(Qt::Key_Up);
    QCOMPARE(f.picker->ItemIndex(), 1);
    // Left and Right move by one, the popup still open.
    f.Press(Qt::Key_Right);
    QCOMPARE(f.picker->ItemIndex(), 2);
    // Esc undoes the moves made while open and returns to 5, the choice at opening.
    f.Press(Qt::Key_Escape);
    QVERIFY(!f.picker->DroppedDown());
    QCOMPARE(f.picker->ItemIndex(), 5);
    // Closed, the arrows step by one.
    f.Press(Qt::Key_Down);
    QCOMPARE(f.picker->ItemIndex(), 6);
    f.Press(Qt::Key_Home);
    QCOMPARE(f.picker->ItemIndex(), 0);
    f.Press(Qt::Key_End);
    QCOMPARE(f.picker->ItemIndex(), 11);
  }

  void page_keys_go_by_the_visible_items() {
    Fixture f(8);
    f.Open();
    // Item rectangles are known once the list has been shown, so the popup is opened here just to
    // measure a row.
    const int row = f.List()->Items().GetItem(0)->Rect().Height();
    QVERIFY(row > 0);
    f.picker->HideDropDown(true);
    int bars = 2 * f.picker->DropDownBorderWidth();
    if (f.picker->DropDownHeader().Visible()) bars += f.picker->DropDownHeader().Height;
    if (f.picker->DropDownFooter().Visible()) bars += f.picker->DropDownFooter().Height;
    // Room for six and a half rows: the half row must not count as visible, which makes a page six
    // items.
    f.picker->SetDropDownHeight(bars + 6 * row + row / 2);
    f.picker->SetItemIndex(0);
    f.Open();
    QCOMPARE(f.List()->GetVisibleItemCount(), 6);
    f.Press(Qt::Key_PageDown);
    QCOMPARE(f.picker->ItemIndex(), 6);
    f.Press(Qt::Key_Up);
    f.Press(Qt::Key_Up);
    f.Press(Qt::Key_Up);
    f.Press(Qt::Key_Up);
    f.Press(Qt::Key_Up);
    QCOMPARE(f.picker->ItemIndex(), 1);
    f.Press(Qt::Key_Down, Qt::NoModifier);
    f.Press(Qt::Key_Down);
    f.Press(Qt::Key_Down);
    f.Press(Qt::Key_Down);
    QCOMPARE(f.picker->ItemIndex(), 5);
    // 5 + 6 = 11 stops at the last item, 7; Page Up then goes to 7 - 6 = 1.
    f.Press(Qt::Key_PageDown);
    QCOMPARE(f.picker->ItemIndex(), 7);
    f.Press(Qt::Key_PageUp);
    QCOMPARE(f.picker->ItemIndex(), 1);
    f.Press(Qt::Key_Return);
    QVERIFY(!f.picker->DroppedDown());
    // Closed, the list catches up with a choice made meanwhile.
    f.picker->SetItemIndex(0);
    f.Press(Qt::Key_PageDown);
    QCOMPARE(f.picker->ItemIndex(), 6);
  }

  // Enter takes the hot item the wheel moved to, once; Esc brings back the
  // opening's item; a click takes its item and closes.
  void enter_esc_and_click() {
    Fixture f;
    f.picker->SetItemIndex(1);
    f.Open();
    f.picker->MouseWheelDownAction();
    f.picker->MouseWheelDownAction();
    // The wheel does not start from the chosen item 1: its first two steps reach items 0 and 1,
    // the third item 2. ItemIndex waits for Enter.
    QCOMPARE(f.List()->ItemHot(), 1);
    QCOMPARE(f.picker->ItemIndex(), 1);
    f.picker->MouseWheelDownAction();
    f.events.clear();
    f.Press(Qt::Key_Return);
    QVERIFY(!f.picker->DroppedDown());
    QCOMPARE(f.picker->ItemIndex(), 2);
    QCOMPARE(f.events, (QStringList{"change", "select"}));
    f.Open();
    f.Press(Qt::Key_Down);
    QCOMPARE(f.picker->ItemIndex(), 3);
    f.Press(Qt::Key_Escape);
    QCOMPARE(f.picker->ItemIndex(), 2);
    f.Open();
    f.Click_Item(6);
    QVERIFY(!f.picker->DroppedDown());
    QCOMPARE(f.picker->ItemIndex(), 6);
    // Enter with the popup closed tells the choice again.
    f.events.clear();
    f.Press(Qt::Key_Return);
    QCOMPARE(f.events, QStringList{"select"});
    // Closed, the wheel steps the choice.
    f.picker->MouseWheelDownAction();
    QCOMPARE(f.picker->ItemIndex(), 7);
  }

  void typed_letters_look_up_captions() {
    Fixture f(0);
    for (const char* c : {"Apple", "Pear", "Pine"}) f.picker->Items().Add()->SetCaption(QLatin1String(c));
    f.Press(Qt::Key_P);
    // P finds Pear and PI finds Pine. PIA fits no caption, so the search starts afresh with A
    // alone and finds Apple.
    QCOMPARE(f.picker->ItemIndex(), 1);
    f.now = 300;
    f.Press(Qt::Key_I);
    QCOMPARE(f.picker->ItemIndex(), 2);
    f.now = 600;
    f.Press(Qt::Key_A);
    QCOMPARE(f.picker->CurSearch().Text(), QStringLiteral("A"));
    QCOMPARE(f.picker->ItemIndex(), 0);
    QVERIFY(f.picker->CurSearch().Active());
    // The search text empties by itself although now stays at 600, so this wait runs on real time.
    QTRY_COMPARE_WITH_TIMEOUT(f.picker->CurSearch().Text(), QString(), test_limits::kHung_Ms);
  }

  void edit_shows_the_picture_centred() {
    Fixture f;
    f.images[4] = Square(8, Qt::red);
    f.picker->SetImages(&f.images);  // the picker keeps a copy: a change is handed over again
    const TRect r = f.picker->GetEditRect();
    const QPoint centre((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // Taken before the choice, this shows that the red found later comes from the picture.
    QVERIFY(f.picker->grab().toImage().pixelColor(centre) != QColor(Qt::red));
    f.picker->SetItemIndex(4);
    const QImage shown = f.picker->grab().toImage();
    QCOMPARE(shown.pixelColor(centre), QColor(Qt::red));
    // The picture is 8 pixels wide and reaches about 4 from the centre, so 6 to the right must be
    // background.
    QVERIFY(shown.pixelColor(centre + QPoint(6, 0)) != QColor(Qt::red));
    int drawn = 0;
    // The handler replaces the picker's own drawing; as it paints nothing, the red must vanish.
    f.picker->OnDrawSelectedImage = [&](TZadImagePickerDropDown*, TCanvas&, const TRect& R) {
      ++drawn;
      QCOMPARE(R, r);
    };
    QVERIFY(f.picker->grab().toImage().pixelColor(centre) != QColor(Qt::red));
    QVERIFY(drawn > 0);
  }

  // A list taller than the popup scrolls; the bar gets room beside the
  // pictures instead of covering them.
  void popup_widens_for_the_scroll_bar() {
    // Sixty items in six columns make ten rows; their 16-pixel pictures alone need 160, more than
    // the popup's 100.
    Fixture f(60);
    f.picker->SetColumns(6);
    f.picker->SetDropDownHeight(100);
    f.Open();
    const int panel = f.List()->GetSelectorPanelSize().width();
    QVERIFY(panel + 2 > 80);
    const int bar = f.List()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, f.List()->verticalScrollBar());
    QCOMPARE(f.picker->DropDownForm()->width(), panel + 2 * f.picker->DropDownBorderWidth() + bar);
    f.Press(Qt::Key_End);
    QCOMPARE(f.picker->ItemIndex(), 59);
    // A value above zero shows that End also scrolled the list to the last item.
    QVERIFY(f.List()->verticalScrollBar()->value() > 0);
  }
};

// Supplies main() with a QApplication. The .moc include has to follow because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(Image_Picker_Drop_Down_Test)
#include "zad_image_picker_drop_down_test.moc"
