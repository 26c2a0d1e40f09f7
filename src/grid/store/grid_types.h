#pragma once
// Small value types shared by the grid cell store, the platform grid and the
// string grid.
#include <QPoint>
#include <QRect>
#include <cstdint>

#include <algorithm>

#include "controls/alignment.h"

// A block of cells, both corners included (cell coordinates, not pixels).
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
  // Whether cell (c, r) lies inside; the corners may come in either order.
  bool Holds(int c, int r) const {
    return c >= std::min(Left, Right) && c <= std::max(Left, Right) && r >= std::min(Top, Bottom) &&
           r <= std::max(Top, Bottom);
  }
};

struct TGridCoord {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

enum TVAlignment { vtaTop, vtaCenter, vtaBottom };
enum TCellGradientDirection { GradientVertical, GradientHorizontal };

// Font style set as bits, as stored with a cell's look.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

enum TColumnCalcType { acNONE, acSUM, acAVG, acCOUNT, acMIN, acMAX, acSPREAD, acCUSTOM, acDISTINCT, acSTDDEV };

enum TEditorType {
  edNormal,
  edSpinEdit,
  edComboEdit,
  edComboList,
  edEditBtn,
  edCheckBox,
  edDateEdit,
  edDateEditUpDown,
  edTimeEdit,
  edButton,
  edDataCheckBox,
  edNumeric,
  edPositiveNumeric,
  edFloat,
  edCapital,
  edMixedCase,
  edPassword,
  edUnitEditBtn,
  edLowerCase,
  edUpperCase,
  edFloatSpinEdit,
  edTimeSpinEdit,
  edDateSpinEdit,
  edNumericEditBtn,
  edFloatEditBtn,
  edCustom,
  edRichEdit,
  edNone,
  edDateTimeEdit,
  edValidChars,
  edTrackbarDropDown,
  edMemoDropDown,
  edCalculatorDropDown,
  edTimePickerDropDown,
  edDetailDropDown,
  edGridDropDown,
  edColorPickerDropDown,
  edImagePickerDropDown,
  edZadGridDropDown,
  edPositiveFloat,
  edNumericUnitEditBtn,
  edFloatUnitEditBtn,
  edMaskEditBtn
};
// The last editor type: a type added to the enumeration goes after it, and
// this moves with it, so every list walking the types (the editors a cell
// can open) takes the new one in.
constexpr TEditorType edLastEditorType = edMaskEditBtn;

// Cell drawing state handed to the cell painters, as bits.
enum TGridDrawStateFlag : uint8_t {
  gdSelected = 1,
  gdFocused = 2,
  gdFixed = 4,
  gdRowSelected = 8,
  gdHotTrack = 16,
  gdPressed = 32
};
using TGridDrawState = uint8_t;
