// The button's paint handler: everything is drawn into an off-screen bitmap of the control's
// size, which is copied onto the control in one operation.
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvGraphics.h>

namespace NuvButton {

namespace {

struct TWorkingColors {
  TGraphicsColor Face, Grad, Light, Dark, Border, Text;
};

// The caption's rectangle and the glyph's top-left corner.
struct TPlacement {
  int32_t TextLeft, TextTop, GlyphLeft, GlyphTop;
};

// Glyph and caption as one group centred in the control, Spacing pixels apart when there is
// a caption. C++ division and remainder truncate toward zero, which the odd-size rounding
// below relies on.
TPlacement PlaceGlyph(TButtonLayout layout, int32_t W, int32_t H, int32_t TW, int32_t TH,
                      int32_t GW, int32_t GH, int32_t S, bool captioned) {
  TPlacement p{(W - TW) / 2, (H - TH) / 2, 0, 0};
  const int32_t before = S / 2 + S % 2;  // the glyph's share of the gap
  const int32_t after = S / 2;           // the caption's share
  switch (layout) {
    case blGlyphLeft:
      p.GlyphLeft = p.TextLeft - GW / 2 - GW % 2;
      p.GlyphTop = (H - GH) / 2;
      p.TextLeft += GW / 2;
      if (captioned) {
        p.GlyphLeft -= before;
        p.TextLeft += after;
      }
      break;
    case blGlyphRight:
      p.GlyphLeft = p.TextLeft + TW - GW / 2;
      p.GlyphTop = (H - GH) / 2;
      p.TextLeft -= GW / 2;
      if (captioned) {
        p.GlyphLeft += before;
        p.TextLeft -= after;
      }
      break;
    case blGlyphTop:
      p.GlyphLeft = (W - GW) / 2;
      p.GlyphTop = p.TextTop - GH / 2 - GH % 2;
      p.TextTop += GH / 2;
      if (captioned) {
        p.GlyphTop -= before;
        p.TextTop += after;
      }
      break;
    case blGlyphBottom:
      p.GlyphLeft = (W - GW) / 2;
      p.GlyphTop = p.TextTop + TH - GH / 2;
      p.TextTop -= GH / 2;
      if (captioned) {
        p.GlyphTop += before;
        p.TextTop -= after;
      }
      break;
  }
  return p;
}

}  // namespace

void TNuvButton::Paint() {
  const int32_t W = Width(), H = Height();
  Nuv::TBitmap bmp(Canvas());
  if (!bmp.Fits(W, H)) return;
  bmp.SetSize(W, H);
  Nuv::TCanvas& c = bmp.Canvas();

  // Each state's colours in the order of TWorkingColors, rows in the order of TBtnState; a
  // disabled button takes the last row whatever its state, which still decides the pressed
  // offsets below.
  using T = TNuvButton;
  using TField = TGraphicsColor T::*;
  static constexpr TField kStateColors[][6] = {
      {&T::FColorFace, &T::FColorGrad, &T::FColorLight, &T::FColorDark, &T::FColorBorder,
       &T::FColorText},
      {&T::FOverColorFace, &T::FOverColorGrad, &T::FOverColorLight, &T::FOverColorDark,
       &T::FOverColorBorder, &T::FOverColorText},
      {&T::FDownColorFace, &T::FDownColorGrad, &T::FDownColorLight, &T::FDownColorDark,
       &T::FDownColorBorder, &T::FDownColorText},
      {&T::FDisabledColorFace, &T::FDisabledColorGrad, &T::FDisabledColorLight,
       &T::FDisabledColorDark, &T::FDisabledColorBorder, &T::FDisabledColorText},
  };
  constexpr size_t kDisabled = 3;
  const TField* row =
      kStateColors[!Enabled() ? kDisabled : FState <= bsDown ? static_cast<size_t>(FState) : 0];
  const TWorkingColors k{this->*row[0], this->*row[1], this->*row[2],
                         this->*row[3], this->*row[4], this->*row[5]};

  c.Brush().SetColor(k.Face);
  c.Brush().SetStyle(Nuv::bsSolid);
  // A vertical gradient from the origin draws a line across every row of the face, so the
  // plain face and its frame beneath it would never show.
  if (FGradient)
    NuvGraphics::DrawGradient(c, Nuv::TRect{0, 0, W, H}, k.Face, k.Grad, NuvGraphics::gdVertical,
                              NuvGraphics::gpOrigin);
  else
    c.Rectangle(0, 0, bmp.Width(), bmp.Height());

  c.Font().Assign(Font());
  c.Font().SetColor(k.Text);
  // Measured as stored, '&' included, although the '&' is not drawn.
  const std::string& caption = Caption();
  const int32_t TW = c.TextWidth(caption);
  const int32_t TH = c.TextHeight(caption);
  TPlacement p{(W - TW) / 2, (H - TH) / 2, 0, 0};
  const bool pressed = FState == bsDown;

  if (!FGlyph->Empty()) {
    p = PlaceGlyph(FLayout, W, H, TW, TH, FGlyph->Width(), FGlyph->Height(), FSpacing,
                   !caption.empty());
    if (pressed) {
      p.GlyphLeft += 1;
      p.GlyphTop += 1;
    }
    FGlyph->SetTransparentColor(FGlyph->PixelColor(0, 0));
    FGlyph->SetTransparent(FTransparentGlyph);
    c.Draw(p.GlyphLeft, p.GlyphTop, *FGlyph);
  }
  if (pressed) {
    p.TextLeft += 1;
    p.TextTop += 1;
  }

  if (!caption.empty()) {
    c.Brush().SetStyle(Nuv::bsClear);
    Nuv::TTextStyle style;
    style.Alignment = Nuv::taCenter;
    style.Layout = Nuv::tlCenter;
    style.SingleLine = true;
    style.Clipping = false;
    style.ShowPrefix = true;  // the accelerator's underline
    c.TextRect(Nuv::TRect{p.TextLeft, p.TextTop, p.TextLeft + TW, p.TextTop + TH}, p.TextLeft,
               p.TextTop, caption, style);
  }

  c.Pen().SetStyle(Nuv::psSolid);
  c.Pen().SetColor(k.Border);
  c.Brush().SetStyle(Nuv::bsClear);
  c.Rectangle(0, 0, bmp.Width(), bmp.Height());

  if (FCtl3D) {
    const int32_t w = bmp.Width(), h = bmp.Height();
    c.Pen().SetColor(k.Light);
    c.MoveTo(1, h - 2);
    c.LineTo(1, 1);
    c.LineTo(w - 1, 1);
    c.Pen().SetColor(k.Dark);
    c.MoveTo(w - 2, 1);
    c.LineTo(w - 2, h - 2);
    c.LineTo(1, h - 2);
  }

  // Also on a disabled button.
  if (FFocused) {
    c.Pen().SetColor(FColorFocusRect);
    c.Brush().SetStyle(Nuv::bsClear);
    c.Rectangle(3, 3, W - 3, H - 3);
  }

  Canvas().Draw(0, 0, bmp);
}

}  // namespace NuvButton
