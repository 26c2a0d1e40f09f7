/*
 * Turns an alignment into the point where turned text has to start. The angle picks the quadrant,
 * which picks the projections that lie between the block's edge and the start point, for each axis
 * on its own.
 */
#include "grid/core/rotated_text_origin.h"

int RotatedTextQuadrant(int Angle) {
  // The angle is not wrapped first: a negative one counts as quadrant 1, one above 360 as 4.
  if (Angle <= 90) return 1;
  if (Angle <= 180) return 2;
  if (Angle > 270) return 4;
  return 3;
}

void RotatedTextOrigin(TRect& R, TAlignment HAlign, TVAlignment VAlign, int Angle, int CosW, int SinH, int SinW,
                       int CosH) {
  const int A = CosH, B = SinW, C = SinH, D = CosW;
  const int quadrant = RotatedTextQuadrant(Angle);
  // The spare height the vertical centre splits, taken before Top moves.
  const int over = B + R.Top + A - R.Bottom;
  switch (HAlign) {
    case taLeftJustify:
      if (quadrant == 2) R.Left += D;
      if (quadrant == 3) R.Left += C + D;
      if (quadrant == 4) R.Left += C;
      break;
    case taRightJustify:
      if (quadrant == 1) R.Left = R.Right - D - C;
      if (quadrant == 2) R.Left = R.Right - C;
      if (quadrant == 3) R.Left = R.Right;
      if (quadrant == 4) R.Left = R.Right - D;
      break;
    case taCenter:
      if (quadrant == 1) R.Left += (R.Right - R.Left - C - D) / 2;
      if (quadrant == 2) R.Left = R.Right - (C + R.Right - R.Left - D) / 2;
      if (quadrant == 3) R.Left = R.Right - (R.Right - R.Left - C - D) / 2;
      if (quadrant == 4) R.Left += (C + R.Right - R.Left - D) / 2;
      break;
  }
  switch (VAlign) {
    case vtaTop:
      if (quadrant == 1) R.Top += B;
      if (quadrant == 2) R.Top += A + B;
      if (quadrant == 3) R.Top += A;
      break;
    case vtaCenter:
      // With w 100, h 20 and 90 degrees, B is 100 and A is 0. In a rectangle from 0 to 200 over is
      // -100, so Top becomes 150 and the block covers 50 to 150.
      if (quadrant == 1) R.Top += B - over / 2;
      if (quadrant == 2) R.Top += A + B - over / 2;
      if (quadrant == 3) R.Top += A - over / 2;
      if (quadrant == 4) R.Top -= over / 2;
      break;
    case vtaBottom:
      if (quadrant == 1) R.Top = R.Bottom - A;
      if (quadrant == 2) R.Top = R.Bottom;
      if (quadrant == 3) R.Top = R.Bottom - B;
      if (quadrant == 4) R.Top = R.Bottom - A - B;
      break;
  }
}
