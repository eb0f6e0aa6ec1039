/*
 * Paints a panel's background, bevels and caption into a temporary bitmap and copies the finished
 * picture to the control in one step, so no partly drawn state reaches its canvas. The class
 * description lists the properties with their accessors and default values and is registered when
 * first requested.
 */
#include "platform/ui/CustomPanel.h"

#include "platform/graphics/Bitmap.h"
#include "platform/streaming/ClassBuilder.h"

namespace Nuv {

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 170, 50);
}

void TCustomPanel::Paint() {
  const int32_t w = ClientWidth(), h = ClientHeight();
  if (!TBitmap::CanAllocate(w, h)) return;
  TBitmap bmp;
  bmp.SetSize(w, h);
  TCanvas& c = bmp.Canvas();
  c.Brush().SetColor(Color() == clDefault ? clBtnFace : Color());
  c.FillRect(TRect{0, 0, w, h});
  int inset = 0;
  auto frame = [&](TGraphicsBevelCut cut) {
    if (cut == bvNone) return;
    // Every cut but bvLowered, bvSpace included, is light at the top left and dark at the bottom
    // right.
    const TGraphicsColor tl = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    const TGraphicsColor br = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    // inset is shared by both frames: an outer bevel of width 2 leaves it at 2, where the inner
    // one begins, and the caption box starts after both. bvNone does not advance it.
    for (int i = 0; i < FBevelWidth; ++i, ++inset) {
      c.Pen().SetColor(tl);
      // The ring is drawn as one path from the bottom left. Since LineTo omits its end point, the
      // top-right corner takes the second colour and the bottom-left corner keeps the first.
      c.MoveTo(inset, h - 1 - inset);
      c.LineTo(inset, inset);
      c.LineTo(w - 1 - inset, inset);
      c.Pen().SetColor(br);
      c.LineTo(w - 1 - inset, h - 1 - inset);
      c.LineTo(inset, h - 1 - inset);
    }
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
    c.TextRect(TRect{inset, inset, w - inset, h - inset}, inset, inset, Caption(), style);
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
  // The comma expression turns the call into an initialiser, so registration happens once, after
  // info is complete.
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
