// TLabel: a windowless caption, its painting and its class table.
#include <nuvcontrols/ui/Label.h>

#include <nuvcontrols/ui/ClassBuilder.h>

namespace Nuv {

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 65, 17); }

void TLabel::Paint() {
  TCanvas& c = Canvas();
  const TRect r = ClientRect();
  if (!FTransparent) {
    c.Brush().SetColor(Color() == clDefault ? clBtnFace : Color());
    c.FillRect(r);
  }
  if (Caption().empty()) return;
  c.Font().Assign(Font());
  c.Brush().SetStyle(bsClear);
  TTextStyle style;
  style.Alignment = FAlignment;
  style.Layout = FLayout;
  style.SingleLine = true;
  style.Clipping = true;
  style.ShowPrefix = false;
  c.TextRect(r, 0, 0, Caption(), style);
}

void TLabel::DescribeAccessible(TAccessibleInfo& info) const {
  TControl::DescribeAccessible(info);
  if (info.Clickable && Cursor() == crHandPoint) info.Role = arLink;
}

const TClassInfo& TLabel::StaticClassInfo() {
  using T = TLabel;
  static const TClassInfo info =
      TClassBuilder<T>("TLabel", &TGraphicControl::StaticClassInfo())
          .Creatable()
          .OwnList()
          .Publish({"Cursor", "Left", "Height", "Top", "Width", "Align"})
          .Enum<TAlignment>("Alignment", &T::Alignment, &T::SetAlignment,
                            {"taLeftJustify", "taRightJustify", "taCenter"}, taLeftJustify)
          .Publish({"Anchors"})
          .Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize, false)
          .Publish({"Caption", "Color", "Enabled", "Font", "Hint"})
          .Enum<TTextLayout>("Layout", &T::Layout, &T::SetLayout, {"tlTop", "tlCenter", "tlBottom"},
                             tlTop)
          .Publish({"ParentColor", "ParentFont", "ParentShowHint", "ShowHint"})
          .Boolean("Transparent", &T::Transparent, &T::SetTransparent, true)
          .Publish({"Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseEnter",
                    "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnResize"})
          .Build();
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
