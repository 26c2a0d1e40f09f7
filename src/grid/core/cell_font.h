// A cell's own font settings laid over the font and colour a cell would otherwise
// take: each setting the cell's properties hold replaces its part of the font.
#pragma once

#include <QFont>

#include "grid/store/cell_properties.h"

inline void Apply_Cell_Font(const TCellProperties& props, QFont& font, TColor& color) {
  if (props.FontColor() != clNone) color = props.FontColor();
  if (props.FontStyle() != 0) {
    font.setBold(props.FontStyle() & fsBold);
    font.setItalic(props.FontStyle() & fsItalic);
    font.setUnderline(props.FontStyle() & fsUnderline);
    font.setStrikeOut(props.FontStyle() & fsStrikeOut);
  }
  if (props.FontSize() > 0) font.setPointSize(props.FontSize());
  if (!props.FontName().isEmpty()) font.setFamily(props.FontName());
}
