/*
 * Pins integer rounding, colour shading, colour mixing and stepped gradients to exact values.
 * Colours are packed with red in the low byte and blue in the third. Shading and mixing each run a
 * table of cases through one parameterized body, while the gradient tests paint into a small image
 * and read one line of it back. Those gradients use the red channel alone, so a list of red values
 * describes the whole result.
 */
#include "controls/popup_paint/drop_down_colors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "controls/popup_paint/draw_gradient_steps.h"
#include "controls/popup_paint/rounding.h"

namespace {

TEST(Div_Round_Even, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(Div_Round_Even(5, 2), 2);    // 2.5
  EXPECT_EQ(Div_Round_Even(7, 2), 4);    // 3.5
  EXPECT_EQ(Div_Round_Even(-5, 2), -2);  // -2.5
  EXPECT_EQ(Div_Round_Even(-7, 2), -4);  // -3.5
  EXPECT_EQ(Div_Round_Even(7, 4), 2);    // 1.75
  EXPECT_EQ(Div_Round_Even(-7, 4), -2);  // -1.75
  EXPECT_EQ(Div_Round_Even(21, 4), 5);   // 5.25
  EXPECT_EQ(Div_Round_Even(2025, 10), 202);
}

// The r, g and b members are signed percentages, one per channel, applied to the packed colour.
struct Shade_Case {
  TColor color;
  int r, g, b;
  TColor expected;
};

class Shade_Color_Test : public testing::TestWithParam<Shade_Case> {};

TEST_P(Shade_Color_Test, Shades) {
  const Shade_Case& c = GetParam();
  EXPECT_EQ(Shade_Color(c.color, c.r, c.g, c.b), c.expected);
}

// First case traced: red 0xE1 is 225 and becomes 202 (0xCA), green 240 becomes 216 (0xD8), blue
// has 0 percent and stays 0xF5. In the second, 20 percent on a zero channel gives the value 20
// (0x14), not a fifth of 255.
INSTANTIATE_TEST_SUITE_P(Cases, Shade_Color_Test,
                         testing::Values(
                             // 225 x 0.9 = 202.5 goes to the even 202, not up to 203.
                             Shade_Case{0xF5F0E1, -10, -10, 0, 0xF5D8CA},
                             // A zero channel takes the percentage; positive percentages leave
                             // other channels alone.
                             Shade_Case{0x000000, 20, 20, 20, 0x141414}, Shade_Case{0x808080, 20, 20, 20, 0x808080},
                             // Kept within a byte, never wrapped.
                             Shade_Case{0x000000, 300, 0, 0, 0x0000FF}, Shade_Case{0x808080, -250, -100, 0, 0x800000},
                             Shade_Case{0x000000, -20, 0, 0, 0x000000},
                             // A system colour shades what it shows (classic white window).
                             Shade_Case{clWindow, -50, 0, 0, 0xFFFF80}));

// The percentage is the share of the first colour: 100 or more returns a, 0 returns b.
struct Mix_Case {
  TColor a, b;
  int percent;
  TColor expected;
};

class Mix_Colors_Test : public testing::TestWithParam<Mix_Case> {};

TEST_P(Mix_Colors_Test, Mixes) {
  const Mix_Case& c = GetParam();
  EXPECT_EQ(Mix_Colors(c.a, c.b, c.percent), c.expected);
}

// The 25 percent case: red is 255 x 0.25 = 63.75, rounded to 64 (0x40), and blue is 255 x 0.75 =
// 191.25, rounded to 191 (0xBF). A system colour is resolved only when really mixed, as in the
// last case, where the window colour counts as white.
INSTANTIATE_TEST_SUITE_P(Cases, Mix_Colors_Test,
                         testing::Values(Mix_Case{0x000000, 0xFFFFFF, 50, 0x808080},  // 127.5 -> 128
                                         Mix_Case{0x0000FF, 0xFF0000, 25, 0xBF0040},
                                         // the ends hand back the colour itself, unresolved
                                         Mix_Case{clWindow, 0x000000, 100, clWindow},
                                         Mix_Case{0x000000, clBtnFace, 0, clBtnFace},
                                         Mix_Case{0x123456, 0x000000, 150, 0x123456},
                                         Mix_Case{clWindow, 0x000000, 50, 0x808080}));

// Returns the red value of each pixel along the first row or column, or -1 where the green
// background is untouched. Green itself has red 0, so without the marker an unpainted pixel would
// look like painted black.
std::vector<int> Reds(TColor from, TColor to, int steps, const TRect& r, bool horizontal, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::green);
  {
    // The painter lives in its own block so that painting has ended before the pixels are read.
    QPainter painter(&image);
    TCanvas canvas(painter);
    Draw_Gradient_Steps(canvas, from, to, steps, r, horizontal);
  }
  std::vector<int> reds;
  for (int i = 0; i < (horizontal ? width : height); ++i) {
    const QColor c = horizontal ? image.pixelColor(i, 0) : image.pixelColor(0, i);
    reds.push_back(c == QColor(Qt::green) ? -1 : c.red());
  }
  return reds;
}

// Later bands paint over earlier ones: the third starts at 4 and the fourth at 5, so 128 keeps a
// single pixel. The last band has 3 x 63.75 = 191.25, so the end colour 255 does not appear.
TEST(Draw_Gradient_Steps, BandsStopOneStepShortAndOverlap) {
  // 63.75 per step; offsets 0, 2, 4, 5 (1.75 per band) and bands 3 wide.
  EXPECT_EQ(Reds(0x000000, 0x0000FF, 4, {0, 0, 8, 1}, true, 8, 1),
            (std::vector<int>{0, 0, 64, 64, 128, 191, 191, 191}));
  EXPECT_EQ(Reds(0x000000, 0x0000FF, 4, {0, 0, 1, 8}, false, 1, 8),
            (std::vector<int>{0, 0, 64, 64, 128, 191, 191, 191}));
  // Running down: 255 - 127.5 goes to the even 128 below, 127.
  EXPECT_EQ(Reds(0x0000FF, 0x000000, 2, {0, 0, 4, 1}, true, 4, 1), (std::vector<int>{255, 255, 127, 127}));
}

// Right and bottom are exclusive: a rectangle from 1 to 5 fills pixels 1 to 4 and leaves 0 and 5
// green.
TEST(Draw_Gradient_Steps, OneBandCoversExactlyTheRectangle) {
  // Zero and negative steps paint one band of the from colour, nothing outside.
  EXPECT_EQ(Reds(0x000040, 0x0000FF, 0, {1, 0, 5, 1}, true, 6, 1), (std::vector<int>{-1, 64, 64, 64, 64, -1}));
  EXPECT_EQ(Reds(0x000040, 0x0000FF, -3, {0, 2, 1, 4}, false, 1, 5), (std::vector<int>{-1, -1, 64, 64, -1}));
  // Equal colours: every band the same.
  EXPECT_EQ(Reds(0x000020, 0x000020, 5, {0, 0, 6, 1}, true, 6, 1), (std::vector<int>(6, 32)));
}

}  // namespace
