/*
 * Keeps picture bytes as loaded, decodes them into an image and steps through the frames of
 * animated GIFs. A load stores the bytes, resets the frame state and rebuilds the image; choosing
 * another frame rebuilds it from the same bytes. The frame list is read on first need and then
 * cached, so the frame state must be reset before a rebuild whenever the bytes change. The cache
 * and the container own their pictures, hand out plain pointers to them and pass animation ticks
 * on.
 */
#include "grid/html/html_picture.h"

#include <QBuffer>
#include <QFile>
#include <QPaintDevice>
#include <QPainter>

#include "grid/html/html_text_scan.h"
#include "platform/whole_file.h"

namespace {

// Reads a 16-bit number stored low byte first: 0x2C 0x01 gives 300. The caller must make sure that
// at + 1 lies within data.
int Word(const QByteArray& data, qsizetype at) { return quint8(data[at]) | (quint8(data[at + 1]) << 8); }

}  // namespace

void THTMLPicture::SaveToStream(QIODevice& stream) const { stream.write(FData); }

void THTMLPicture::Reset_Frames() {
  FFramesRead = false;
  FFrames.clear();
  FFrame = 1;
  FFrameXPos = FFrameYPos = 0;
  FAnimMaxX = FAnimMaxY = 0;
  // -1 marks the animation clock as not started; Step sets both counters on its next tick.
  FNextCount = FTimerCount = -1;
}

bool THTMLPicture::ReadData(QIODevice& stream) {
  FData = stream.readAll();
  Reset_Frames();
  // Cleared even when the bytes turn out to be no image, so after a stream load Empty() does not
  // tell whether there is something to show; Draw tests the image too.
  FIsEmpty = false;
  return Rebuild();
}

bool THTMLPicture::LoadFromStream(QIODevice* stream) {
  if (!stream) return false;
  const bool ok = ReadData(*stream);
  if (OnChange) OnChange(this);
  return ok;
}

// Files larger than this are no picture a cell shows.
constexpr qint64 kLargestPictureFile = 64 * 1024 * 1024;

// Only a regular file is opened: a cell text naming a device
// (file:///dev/zero) or a pipe must not read forever, nor wait for a writer
// when a pipe takes the file's place between the check and the open.
static bool Open_Picture_File(const QString& FileName, QFile& file) {
  try {
    whole_file::Open(FileName, file);
  } catch (const File_Read_Error&) {
    return false;
  }
  return file.size() <= kLargestPictureFile;
}

void THTMLPicture::LoadFromFile(const QString& FileName) {
  QFile file;
  // Unlike a stream load, a file that is no image loses its bytes as well. OnChange is not called
  // on this path.
  if (!Open_Picture_File(FileName, file) || !ReadData(file)) {
    FData.clear();
    FImage = QImage();
    FIsEmpty = true;
    Reset_Frames();
    return;
  }
  if (OnChange) OnChange(this);
}

void THTMLPicture::LoadFromResourceName(const QString& ResName) {
  QString name = ResName;
  if (!name.startsWith(u':')) name = QStringLiteral(":/") + name;
  QFile file(name);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return;
  LoadFromStream(&file);
}

void THTMLPicture::LoadFromResourceID(int ResID) { LoadFromResourceName(QString::number(ResID)); }

void THTMLPicture::LoadFromURL(const QString& url) {
  // Schemes compare without regard to case; what follows keeps its case.
  if (html_scan::Matches_At(url, 0, u"RES://")) {
    // Set before the load, so that a lookup by ID finds this picture even when loading fails.
    ID = url;
    LoadFromResourceName(url.mid(6));
  } else if (html_scan::Matches_At(url, 0, u"FILE://")) {
    ID = url;
    LoadFromFile(url.mid(7));
  } else {
    // Nothing is fetched from the network; an asynchronous load only
    // remembers where the picture would come from.
    URL = url;
    if (!Asynch) ID = url;
  }
}

// The copy starts at frame 1 whatever frame Source shows, and the target keeps its own ID, URL and
// event handlers. A null Source empties the picture without calling OnChange.
void THTMLPicture::Assign(const THTMLPicture* Source) {
  FImage = QImage();
  Reset_Frames();
  if (!Source) {
    FData.clear();
    FIsEmpty = true;
    return;
  }
  FData = Source->FData;
  FIsEmpty = Source->FIsEmpty;
  Stretch = Source->Stretch;
  if (!FData.isEmpty()) Rebuild();
  if (OnChange) OnChange(this);
}

bool THTMLPicture::IsGIF() const { return FData.size() >= 5 && FData.startsWith("GIF8"); }

const std::vector<THTMLPicture::Frame_Info>& THTMLPicture::Frames() {
  if (FFramesRead) return FFrames;
  // Marked before the scan, so that a picture without frames is not scanned again until
  // Reset_Frames.
  FFramesRead = true;
  FFrames.clear();
  if (!IsGIF()) return FFrames;
  // A frame starts at a graphic control extension (0x21 0xF9 4) whose image
  // separator follows eight bytes on; its position and size come after it.
  for (qsizetype i = 0; i + 17 <= FData.size(); ++i) {
    if (quint8(FData[i]) != 0x21 || quint8(FData[i + 1]) != 0xF9 || FData[i + 2] != 4 || quint8(FData[i + 8]) != 0x2C)
      continue;
    FFrames.push_back({i, Word(FData, i + 4), (FData[i + 3] & 1) != 0, Word(FData, i + 9), Word(FData, i + 11),
                       Word(FData, i + 13), Word(FData, i + 15)});
  }
  return FFrames;
}

int THTMLPicture::FrameCount() { return IsGIF() ? int(Frames().size()) : -1; }

int THTMLPicture::GetFrameTime(int i) {
  if (!IsGIF() || i < 1 || i > int(Frames().size())) return -1;
  return FFrames[size_t(i - 1)].Delay;
}

bool THTMLPicture::Rebuild() {
  FFrameXPos = FFrameYPos = 0;
  FAnimMaxX = FAnimMaxY = 0;
  QByteArray bytes = FData;
  if (IsGIF() && !Frames().empty()) {
    if (FData.size() >= 10) {
      FAnimMaxX = Word(FData, 6);
      FAnimMaxY = Word(FData, 8);
    }
    const int frame = std::clamp(FFrame, 1, int(FFrames.size()));
    const Frame_Info& current = FFrames[size_t(frame - 1)];
    // The header, then the current frame as the first image.
    bytes = FData.left(FFrames[0].Start) + FData.mid(current.Start);
    FFrameXPos = current.Left;
    FFrameYPos = current.Top;
  }
  FImage = QImage::fromData(bytes);
  return !FImage.isNull();
}

void THTMLPicture::SetFrame(int frame) {
  // A GIF with no listed frames has a count of 0 and refuses every number.
  if (frame < 1 || (IsGIF() && frame > FrameCount())) return;
  FFrame = frame;
  if (FData.isEmpty()) return;
  Rebuild();
  if (OnFrameChange) OnFrameChange(this);
}

int THTMLPicture::FrameNext() {
  const int count = FrameCount();
  if (count < 1) return FFrame;
  SetFrame(FFrame >= count ? 1 : FFrame + 1);
  return FFrame;
}

int THTMLPicture::FramePrev() {
  const int count = FrameCount();
  if (count < 1) return FFrame;
  SetFrame(FFrame <= 1 ? count : FFrame - 1);
  return FFrame;
}

// FTimerCount counts ticks and FNextCount is the time, in hundredths from the start, at which the
// next frame is due. With delays of 20 and 30, the ticks at 0 and 10 do nothing, the one at 20
// shows frame 2 and sets the next time to 50. A tick moves one frame at most, so a delay of 0
// advances on each tick.
bool THTMLPicture::Step() {
  if (FIsEmpty || FrameCount() < 2) return false;
  if (FTimerCount < 0) {
    FTimerCount = 0;
    FNextCount = std::max(0, GetFrameTime(FFrame));
  }
  bool moved = false;
  if (FTimerCount * 10 >= FNextCount) {
    FrameNext();
    // Added to the old due time rather than to the current one, so that rounding to whole ticks
    // does not pile up. FFrame is already the new frame here.
    FNextCount += std::max(0, GetFrameTime(FFrame));
    moved = true;
  }
  ++FTimerCount;
  return moved;
}

int THTMLPicture::MaxWidth() const { return FAnimMaxX > 0 ? FAnimMaxX : Width(); }
int THTMLPicture::MaxHeight() const { return FAnimMaxY > 0 ? FAnimMaxY : Height(); }

void THTMLPicture::Draw(TCanvas& Canvas, const TRect& Rect) const {
  if (FIsEmpty || FImage.isNull()) return;
  QPainter& painter = Canvas.Painter();
  if (Stretch) {
    painter.drawImage(Rect.To_QRect(), FImage);
    return;
  }
  const QPaintDevice* device = painter.device();
  // Adding 48 before dividing by 96 rounds to the nearest pixel: 33 pixels at 144 dpi give 4800 /
  // 96 = 50.
  const int w = (FImage.width() * device->logicalDpiX() + 48) / 96;
  const int h = (FImage.height() * device->logicalDpiY() + 48) / 96;
  painter.drawImage(QRect(Rect.Left, Rect.Top, w, h), FImage);
}

THTMLPicture* THTMLPictureCache::AddPicture() {
  // Held by pointer, so the address returned stays valid while the vector grows, until
  // ClearPictures.
  FPictures.push_back(std::make_unique<THTMLPicture>());
  return FPictures.back().get();
}

THTMLPicture* THTMLPictureCache::FindPicture(const QString& ID) const {
  for (const auto& p : FPictures)
    if (p->ID == ID) return p.get();
  return nullptr;
}

bool THTMLPictureCache::Animate() {
  bool any = false;
  // Step stands before the "||"; the other way round, pictures after the first that moved would
  // miss their tick.
  for (const auto& p : FPictures) any = p->Step() || any;
  return any;
}

void TPictureItem::Assign(const TPictureItem& Source) {
  Name = Source.Name;
  Tag = Source.Tag;
  Picture.Assign(&Source.Picture);
}

TPictureItem* TPictureCollection::Add() {
  FItems.push_back(std::make_unique<TPictureItem>());
  return FItems.back().get();
}

TPictureItem* TPictureCollection::Insert(int index) {
  // An index below 0 inserts at the front, one beyond the count appends.
  index = std::clamp(index, 0, Count());
  return FItems.insert(FItems.begin() + index, std::make_unique<TPictureItem>())->get();
}

bool TPictureCollection::Animate() {
  bool any = false;
  for (const auto& item : FItems) any = item->Picture.Step() || any;
  return any;
}

THTMLPicture* TPictureContainer::FindPicture(const QString& s) const {
  const QString wanted = html_scan::Ascii_Upper(s);
  for (int i = 0; i < Items.Count(); ++i)
    if (html_scan::Ascii_Upper(Items.Items(i)->Name) == wanted) return &Items.Items(i)->Picture;
  return nullptr;
}
