// The plain panel of the layer: face, bevels and caption, and its class table.
#include <nuvcontrols/ui/CustomPanel.h>

#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/graphics/InsetFrames.h>
#include <nuvcontrols/ui/ClassBuilder.h>

namespace Nuv {

// Paints the panel into an off-screen bitmap, working inwards from the face through the outer and
// the inner bevel to the caption, and then copies the finished picture to the control's canvas in
// one draw. A running inset carries the space used so far from one step to the next, so the order
// of the steps decides the layout. The look is read from the fields at each paint, and the class
// table offers the same properties to form descriptions.
TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 170, 50);
}

void TCustomPanel::Paint() {
  const int32_t w = ClientWidth(), h = ClientHeight();
  TBitmap bmp(Canvas());
  // A size that no bitmap can hold ends the paint before anything is drawn.
  if (!bmp.Fits(w, h)) return;
  bmp.SetSize(w, h);
  TCanvas& c = bmp.Canvas();
  c.Brush().SetColor(Color() == clDefault ? clBtnFace : Color());
  c.FillRect(TRect{0, 0, w, h});
  // In 64 bits: two bevels of the largest width reach beyond the 32-bit range.
  int64_t inset = 0;
  auto frame = [&](TGraphicsBevelCut cut) {
    if (cut == bvNone) return;
    const TGraphicsColor tl = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    const TGraphicsColor br = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    const int64_t end = VisibleInsetEnd(inset, FBevelWidth, w, h);
    for (int64_t i = inset; i < end; ++i) DrawInsetFrame(c, w, h, static_cast<int32_t>(i), tl, br);
    // The full width counts even where the loop was cut short. With both bevels on and a width of
    // 2 in a roomy panel, the outer one draws insets 0 and 1, the inner one 2 and 3, and the
    // caption's rectangle starts at 4.
    inset += FBevelWidth;
  };
  frame(FBevelOuter);
  frame(FBevelInner);
  if (!Caption().empty()) {
    c.Font().Assign(Font());
    c.Brush().SetStyle(bsClear);
    TTextStyle style;
    style.Alignment = FAlignment;
    style.Layout = tlCenter;
    style.SingleLine = true;
    style.Clipping = true;
    const int32_t in = SaturateToInt32(inset);
    c.TextRect(TRect{in, in, w - in, h - in}, in, in, Caption(), style);
  }
  Canvas().Draw(0, 0, bmp);
}

const TClassInfo& TCustomPanel::StaticClassInfo() {
  using T = TCustomPanel;
  static const TClassInfo info =
      TClassBuilder<T>("TCustomPanel", &TCustomControl::StaticClassInfo())
          .ToCatalogue()
          .Enum<TAlignment>("Alignment", &T::Alignment, &T::SetAlignment,
                            {"taLeftJustify", "taRightJustify", "taCenter"}, taCenter)
          .Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize, false)
          .Enum<TGraphicsBevelCut>("BevelInner", &T::BevelInner, &T::SetBevelInner,
                                   {"bvNone", "bvLowered", "bvRaised", "bvSpace"}, bvNone)
          .Enum<TGraphicsBevelCut>("BevelOuter", &T::BevelOuter, &T::SetBevelOuter,
                                   {"bvNone", "bvLowered", "bvRaised", "bvSpace"}, bvRaised)
          .Integer("BevelWidth", &T::BevelWidth, &T::SetBevelWidth, 1)
          .Enum<TBorderStyle>("BorderStyle", &T::BorderStyle, &T::SetBorderStyle,
                              {"bsNone", "bsSingle"}, bsNone)
          .Build();
  // The static is initialised once, so later calls do not register the class again.
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
