// Renders every scheme as horizontal and vertical bars at a few positions, for looking at.
// Run by hand: nuv_tests --gtest_also_run_disabled_tests --gtest_filter='*ProgressBarRender*'
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/graphics/Bitmap.h>

using namespace NuvProgressBar;

// Lays out one cell per colour scheme on a single form, each with four horizontal and two vertical
// bars, paints once and saves the window as a PNG. Two of the cells are then copied from the same
// painted window into enlarged pictures, so painting must come before both steps.
class ProgressBarRender : public HeadlessFixture {};

TEST_F(ProgressBarRender, DISABLED_AllSchemesToTmpPng) {
  constexpr int32_t kCellW = 270, kCellH = 130, kColumns = 4;
  form->SetBounds(0, 0, kCellW * kColumns, kCellH * 3);
  // s - 1 is the cell number, counted along the rows: value 7 gives cell 6, column 2 of row 1, at
  // 540,130.
  for (int s = csDesert; s <= csToxic; ++s) {
    const int32_t x = ((s - 1) % kColumns) * kCellW, y = ((s - 1) / kColumns) * kCellH;
    int32_t row = 0;
    for (int32_t position : {0, 25, 60, 100}) {
      auto* h = Make<TNuvProgressBar>();
      h->SetBounds(x + 10, y + 10 + 24 * row++, 200, 16);
      h->SetColorScheme(static_cast<TColorScheme>(s));
      h->SetPosition(position);
    }
    int32_t column = 0;
    for (int32_t position : {35, 90}) {
      auto* v = Make<TNuvProgressBar>();
      v->SetBounds(x + 220 + 24 * column++, y + 10, 16, 110);
      v->SetOrientation(Nuv::pbVertical);
      v->SetColorScheme(static_cast<TColorScheme>(s));
      v->SetPosition(position);
    }
  }
  Driver().ProcessPaints();
  EXPECT_TRUE(Driver().SavePNG("/tmp/nuv-progressbar-schemes.png"));
  // Two cells, four times enlarged, to see the single-pixel lines.
  constexpr int32_t kZoom = 4;
  // These are the cells of scheme values 1 and 7.
  for (int cell : {0, 6}) {
    const int32_t x0 = (cell % kColumns) * kCellW, y0 = (cell / kColumns) * kCellH;
    Nuv::TBitmap zoom;
    zoom.SetSize(kCellW * kZoom, kCellH * kZoom);
    // Integer division repeats each source pixel as a 4 x 4 block without blending: x 0 to 3 all
    // read column x0.
    for (int32_t y = 0; y < kCellH * kZoom; ++y)
      for (int32_t x = 0; x < kCellW * kZoom; ++x)
        zoom.Canvas().SetPixel(x, y, Driver().Pixel(x0 + x / kZoom, y0 + y / kZoom));
    EXPECT_TRUE(zoom.SaveToPNG("/tmp/nuv-progressbar-zoom" + std::to_string(cell) + ".png"));
  }
}
