/*
 * Fills one cell object's general slots for each kind of cell, computes picture sizes and frees
 * what the object owns. Each setter writes CellType plus the slots it needs and leaves the other
 * slots as they were, so a slot has meaning only together with the current kind. Several setters
 * build on a simpler one and then overwrite the kind, which makes the order of those lines matter.
 * Ownership is carried by the deleters: a payload without one belongs to somebody else and is only
 * forgotten.
 */
#include "grid/core/cell_graphic.h"

#include <cmath>
#include <typeinfo>

#include "grid/store/file_picture.h"
#include "grid/store/int_list.h"

TCellGraphic::~TCellGraphic() { Release_Payload(); }

// typeid on *this yields the runtime class, so an object of a derived class answers false even
// though it runs this same method.
bool TCellGraphic::Owned_By_Grid() const { return typeid(*this) == typeid(TCellGraphic); }

// A pointer is freed only when its deleter is registered. Both slots are cleared afterwards, so a
// second call does nothing. Where both slots name one icon, only one deleter may be set, or the
// icon would be freed twice.
void TCellGraphic::Release_Payload() {
  if (CellBitmap && Bitmap_Deleter) Bitmap_Deleter(CellBitmap);
  if (CellIcon && Icon_Deleter) Icon_Deleter(CellIcon);
  CellBitmap = CellIcon = nullptr;
  Bitmap_Deleter = nullptr;
  Icon_Deleter = nullptr;
}

// The payload pointer and its deleter stay behind; copying both would make two objects free the
// same payload. The target keeps the payload it already has.
void TCellGraphic::Assign(const TCellGraphic& Source) {
  CellType = Source.CellType;
  CellVAlign = Source.CellVAlign;
  CellHAlign = Source.CellHAlign;
  CellIndex = Source.CellIndex;
  CellTransparent = Source.CellTransparent;
  CellValue = Source.CellValue;
  CellAngle = Source.CellAngle;
  CellBoolean = Source.CellBoolean;
  CellErrFrom = Source.CellErrFrom;
  CellErrLen = Source.CellErrLen;
  CellText = Source.CellText;
  CellCreated = Source.CellCreated;
}

void TCellGraphic::SetImageIdx(int idx, TCellHAlign hal, TCellVAlign val) {
  CellType = ctImageList;
  CellIndex = idx;
  CellHAlign = hal;
  CellVAlign = val;
}

void TCellGraphic::SetDataImage(int idx, TCellHAlign hal, TCellVAlign val) {
  // This call writes ctImageList, so the kind has to be replaced after it.
  SetImageIdx(idx, hal, val);
  CellType = ctDataImage;
}

void TCellGraphic::SetMultiImage(int Col, int Row, int dir, TCellHAlign hal, TCellVAlign val,
                                 std::function<void(TIntList*, int, int)> Notifier) {
  // The old list must go before the new pointer and deleter overwrite the only record of it.
  Release_Payload();
  CellType = ctImages;
  // A dir of 0 lays the images side by side; another value stacks them downwards.
  CellBoolean = dir == 0;
  auto* list = new TIntList(Col, Row);
  list->OnChange = std::move(Notifier);
  CellBitmap = list;
  // The slot is a void pointer, so the cast back is what lets the list's destructor run.
  Bitmap_Deleter = [](void* p) { delete static_cast<TIntList*>(p); };
  CellCreated = true;
  CellHAlign = hal;
  CellVAlign = val;
}

void TCellGraphic::SetPicture(TCellPicture* APicture, bool Transparent, TStretchMode StretchMode, int padding,
                              TCellHAlign hal, TCellVAlign val) {
  CellType = ctPicture;
  CellBitmap = APicture;
  CellTransparent = Transparent;
  // CellAngle holds the stretch mode and CellIndex the padding; GetPictureSize reads them back
  // from there.
  CellAngle = StretchMode;
  CellIndex = padding;
  CellHAlign = hal;
  CellVAlign = val;
}

void TCellGraphic::SetBitmap(QImage* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val) {
  CellType = ctBitmap;
  CellBitmap = ABmp;
  CellTransparent = Transparent;
  CellHAlign = hal;
  CellVAlign = val;
}

// An icon is held where a bitmap is: every reader of an icon cell (painting, printing,
// sizing, the cell streams) takes its picture from CellBitmap, which owns it when the
// grid made it. CellIcon names the same icon for the callers that read it there.
void TCellGraphic::SetIcon(QImage* aicon, TCellHAlign hal, TCellVAlign val) {
  CellType = ctIcon;
  CellBitmap = CellIcon = aicon;
  CellHAlign = hal;
  CellVAlign = val;
}

void TCellGraphic::SetFilePicture(TFilePicture* APicture, bool Transparent, TStretchMode StretchMode, int padding,
                                  TCellHAlign hal, TCellVAlign val) {
  // Passes null because a file picture is not handed over as a TCellPicture. Readers cast
  // CellBitmap by CellType, so the two lines below must change together.
  SetPicture(nullptr, Transparent, StretchMode, padding, hal, val);
  CellType = ctFilePicture;
  CellBitmap = APicture;
}

void TCellGraphic::SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign hal, TCellVAlign val) {
  CellType = Data ? ctDataCheckBox : ctCheckBox;
  CellAngle = 0;
  CellBoolean = Value;
  CellTransparent = Flat;
  CellHAlign = hal;
  CellVAlign = val;
}

void TCellGraphic::SetCheckBox(TCheckBoxState Value, bool Flat, TCellHAlign hal, TCellVAlign val) {
  CellType = ctTriStateCheckBox;
  CellCheckBoxState = Value;
  CellBoolean = false;
  CellTransparent = Flat;
  CellHAlign = hal;
  CellVAlign = val;
}

void TCellGraphic::SetRadioButton(bool Value, bool Flat, TCellHAlign hal, TCellVAlign val) {
  CellType = ctRadioButton;
  CellAngle = 0;
  CellBoolean = Value;
  CellTransparent = Flat;
  CellHAlign = hal;
  CellVAlign = val;
}

void TCellGraphic::SetButton(int bw, int bh, const QString& caption, TCellHAlign hal, TCellVAlign val) {
  CellType = ctButton;
  // Width goes in the low 16 bits and height in the high ones: 80 by 25 becomes 25 * 65536 + 80 =
  // 1638480. The mask keeps the width out of the height's bits.
  CellIndex = int((uint32_t(bh) << 16) | (uint32_t(bw) & 0xFFFF));
  CellBoolean = false;
  CellText = caption;
  CellHAlign = hal;
  CellVAlign = val;
}

void TCellGraphic::SetBitButton(int bw, int bh, const QString& caption, QImage* Glyph, TCellHAlign hal,
                                TCellVAlign val) {
  SetButton(bw, bh, caption, hal, val);
  CellType = ctBitButton;
  CellBitmap = Glyph;
}

void TCellGraphic::SetInterfacedCell(TInterfacedPersistent* AObject) {
  CellType = ctInterface;
  CellBitmap = AObject;
}

// -90 is stored as 270 and 720 as 360, because the second loop stops once the angle is no longer
// above 360.
void TCellGraphic::SetAngle(int AAngle) {
  CellType = ctRotated;
  // A 16-bit angle as stored; the loops end within a few hundred steps.
  AAngle = int16_t(AAngle);
  while (AAngle < 0) AAngle += 360;
  while (AAngle > 360) AAngle -= 360;
  CellAngle = AAngle;
}

QPoint TCellGraphic::GetPictureSize(int cw, int rh, bool) const {
  if ((CellType != ctPicture && CellType != ctFilePicture) || !CellBitmap) return QPoint();
  int pw = 0, ph = 0;
  if (CellType == ctFilePicture) {
    const auto* file = static_cast<const TFilePicture*>(CellBitmap);
    pw = file->Width();
    ph = file->Height();
  } else {
    const auto* picture = static_cast<const TCellPicture*>(CellBitmap);
    pw = picture->Width();
    ph = picture->Height();
  }
  // The padding is taken off each dimension once, not once per side.
  const int aw = cw - CellIndex, ah = rh - CellIndex;
  const bool fits = aw >= pw && ah >= ph;
  // A picture without width or height gets the factor 1, which avoids a division by zero.
  double fx = pw > 0 ? double(aw) / pw : 1.0;
  double fy = ph > 0 ? double(ah) / ph : 1.0;
  auto aspect = [&] {
    // The smaller factor decides, so the picture fits both ways: 200 by 100 in a room of 100 by
    // 100 has factors 0.5 and 1 and becomes 100 by 50.
    if (fx >= fy) return QPoint(int(std::lround(pw * fy)), ah);
    return QPoint(aw, int(std::lround(ph * fx)));
  };
  switch (CellAngle) {
    case noStretch:
      return QPoint(pw, ph);
    case Stretch:
      return QPoint(aw, ah);
    case StretchWithAspectRatio:
      return aspect();
    case Shrink:
      return fits ? QPoint(pw, ph) : QPoint(aw, ah);
    case ShrinkWithAspectRatio:
      if (fits) return QPoint(pw, ph);
      fx = std::min(fx, 1.0);
      fy = std::min(fy, 1.0);
      return aspect();
    default:
      return QPoint(pw, ph);
  }
}
