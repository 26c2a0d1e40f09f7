// Bitmap, icon, picture and file-picture cells of TZadIrururOziz. A graphic
// handed in by Add... stays the caller's; one made by Create... belongs to
// the cell object and goes with it (a later Add or Create on the cell, a
// Remove, or the cell itself going).
#include <QImage>

#include "grid/core/cell_picture.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/file_picture.h"

namespace {

// Hands the payload over to the graphic. T must be the type the object was made with, since the
// deleter gets an untyped pointer and casts back to T. Call it after the graphic's Set... method:
// CellType has to be in place for the icon test, and a later Set... call could replace the pointer
// stored here.
template <typename T>
void Own(TCellGraphic& g, T* payload) {
  g.CellBitmap = payload;
  if (g.CellType == ctIcon) g.CellIcon = payload;  // the same icon, not owned twice
  g.CellCreated = true;
  g.Bitmap_Deleter = [](void* p) { delete static_cast<T*>(p); };
}

}  // namespace

// Payload must point to a QImage for both kinds, or be null when a Create... method will supply
// the image through Own. Transparent reaches bitmaps alone; for an icon it is ignored. The graphic
// is returned so that the caller can still attach ownership.
TCellGraphic* TZadIrururOziz::Attach_Image_Object(int ACol, int ARow, TCellType Kind, void* Payload, bool Transparent,
                                                   TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  if (Kind == ctIcon)
    g->SetIcon(static_cast<QImage*>(Payload), hal, val);
  else
    g->SetBitmap(static_cast<QImage*>(Payload), Transparent, hal, val);
  RepaintCell(DisplColIndex(ACol), ARow);
  return g;
}

// The type test is what makes the callers' casts valid. Other kinds put different things in
// CellBitmap, such as a packed colour in a progress bar or a string list in a balloon. Callers
// must ask for the kind that matches the type they cast to.
void* TZadIrururOziz::Image_Payload(int ACol, int ARow, TCellType Kind) {
  if (ACol < 0 || ARow < 0) return nullptr;
  const TCellGraphic* g = GetCellGraphic(ACol, ARow);
  return g && g->CellType == Kind ? g->CellBitmap : nullptr;
}

// ---- bitmaps

void TZadIrururOziz::AddBitmap(int ACol, int ARow, QImage* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val) {
  // No deleter is set on this path, so the caller must keep the image alive for as long as the
  // cell shows it.
  Attach_Image_Object(ACol, ARow, ctBitmap, ABmp, Transparent, hal, val);
}

QImage* TZadIrururOziz::CreateBitmap(int ACol, int ARow, bool transparent, TCellHAlign hal, TCellVAlign val) {
  auto* bitmap = new QImage();
  // The graphic is first set up with a null image, which fixes its type and alignment, and Own
  // then puts in the real pointer together with its deleter.
  Own(*Attach_Image_Object(ACol, ARow, ctBitmap, nullptr, transparent, hal, val), bitmap);
  // The image is still empty and the caller fills it through this pointer. The caller must not
  // delete it, nor use it after the cell's graphic has been replaced or removed.
  return bitmap;
}

QImage* TZadIrururOziz::GetBitmap(int ACol, int ARow) {
  return static_cast<QImage*>(Image_Payload(ACol, ARow, ctBitmap));
}

// Tests the pointer, not the content: a bitmap fresh from CreateBitmap counts although it has no
// pixels yet.
bool TZadIrururOziz::HasBitmap(int ACol, int ARow) { return GetBitmap(ACol, ARow) != nullptr; }

void TZadIrururOziz::RemoveBitmap(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctBitmap); }

// ---- icons

void TZadIrururOziz::AddIcon(int ACol, int ARow, QImage* AIcon, TCellHAlign hal, TCellVAlign val) {
  Attach_Image_Object(ACol, ARow, ctIcon, AIcon, false, hal, val);
}

QImage* TZadIrururOziz::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val) {
  auto* icon = new QImage();
  // Own also sets CellIcon here, because Attach_Image_Object has already made this a ctIcon
  // graphic.
  Own(*Attach_Image_Object(ACol, ARow, ctIcon, nullptr, false, hal, val), icon);
  return icon;
}

void TZadIrururOziz::RemoveIcon(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctIcon); }

// ---- pictures

void TZadIrururOziz::AddPicture(int ACol, int ARow, TPicture* APicture, bool transparent, TStretchMode stretchmode,
                                int padding, TCellHAlign hal, TCellVAlign val) {
  // The picture is borrowed, as in AddBitmap, and must outlive its use by the cell.
  CreateCellGraphic(ACol, ARow)->SetPicture(APicture, transparent, stretchmode, padding, hal, val);
  RepaintCell(DisplColIndex(ACol), ARow);
}

TPicture* TZadIrururOziz::CreatePicture(int ACol, int ARow, bool transparent, TStretchMode stretchmode, int padding,
                                        TCellHAlign hal, TCellVAlign val) {
  auto* picture = new TPicture();
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  // The null picture sets the type and layout without lending anything. Own comes next and the
  // repaint last, so the cell already holds its picture when the repaint is asked for.
  g->SetPicture(nullptr, transparent, stretchmode, padding, hal, val);
  Own(*g, picture);
  RepaintCell(DisplColIndex(ACol), ARow);
  return picture;
}

TPicture* TZadIrururOziz::GetPicture(int ACol, int ARow) {
  // Every picture object this grid makes holds a TPicture; one a caller set
  // up by hand with another kind of picture is not answered.
  return dynamic_cast<TPicture*>(static_cast<TCellPicture*>(Image_Payload(ACol, ARow, ctPicture)));
}

// True for an empty picture from CreatePicture as well. A picture object of another class under
// ctPicture gives false, since GetPicture returns null for it.
bool TZadIrururOziz::HasPicture(int ACol, int ARow) { return GetPicture(ACol, ARow) != nullptr; }

void TZadIrururOziz::RemovePicture(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctPicture); }

// ---- file pictures

void TZadIrururOziz::AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent,
                                    TStretchMode stretchmode, int padding, TCellHAlign hal, TCellVAlign val) {
  CreateCellGraphic(ACol, ARow)->SetFilePicture(AFilePicture, Transparent, stretchmode, padding, hal, val);
  RepaintCell(DisplColIndex(ACol), ARow);
}

TFilePicture* TZadIrururOziz::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                                int padding, TCellHAlign hal, TCellVAlign val) {
  auto* picture = new TFilePicture();
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->SetFilePicture(nullptr, Transparent, StretchMode, padding, hal, val);
  // T is deduced as TFilePicture here, so the deleter destroys the object as the type it was
  // created with.
  Own(*g, picture);
  RepaintCell(DisplColIndex(ACol), ARow);
  return picture;
}

TFilePicture* TZadIrururOziz::GetFilePicture(int ACol, int ARow) {
  // Unlike GetPicture there is no runtime check of the class: the cast relies on ctFilePicture
  // cells holding a TFilePicture. A cell of another kind gives null.
  return static_cast<TFilePicture*>(Image_Payload(ACol, ARow, ctFilePicture));
}

void TZadIrururOziz::RemoveFilePicture(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctFilePicture); }
