#pragma once
// Where turned text starts so that its block stands in a rectangle with the
// asked alignment. Text turned by Angle degrees counter-clockwise about its
// start point (the top-left corner of its unturned box) covers, on each
// axis, the sum of two projections of its width w and height h:
//   CosW = |cos a * w|, SinH = |sin a * h|, SinW = |sin a * w|, CosH = |cos a * h|.
// The quadrant of the angle decides at which corner of that block the start
// point lies. Screen and paper share this one placement: the screen passes
// the projections as they are; paper, whose y grows upwards, passes SinW and
// CosH negated.
#include "controls/alignment.h"
#include "controls/trect.h"
#include "grid/store/grid_types.h"

// 1 up to 90 degrees, 2 above 90 up to 180, 3 above 180 up to 270, 4 above
// 270.
int RotatedTextQuadrant(int Angle);

// Moves R.Left and R.Top to the start point; R.Right and R.Bottom stay.
// Halves truncate towards zero. An alignment outside the three values
// leaves its coordinate alone.
void RotatedTextOrigin(TRect& R, TAlignment HAlign, TVAlignment VAlign, int Angle, int CosW, int SinH, int SinW,
                       int CosH);
