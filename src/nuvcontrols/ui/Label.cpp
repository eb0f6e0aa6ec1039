// TLabel: a windowless caption, its painting and its class table.
#include <nuvcontrols/ui/Label.h>

#include <nuvcontrols/graphics/Accelerator.h>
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
  // Tested after the fill, so an opaque label without text still paints its background.
  if (Caption().empty()) return;
  c.Font().Assign(Font());
  // Has to follow FillRect, which needs the brush with the label's colour; the text then goes over
  // what is already there.
  c.Brush().SetStyle(bsClear);
  TTextStyle style;
  style.Alignment = FAlignment;
  style.Layout = FLayout;
  style.SingleLine = true;
  style.Clipping = true;
  // Only a label that names a control has an accelerator to show.
  style.ShowPrefix = FFocusControl.Get() != nullptr;
  c.TextRect(r, 0, 0, Caption(), style);
}

void TLabel::SetFocusControl(TWinControl* v) {
  // The back link is cleared only while it still points here. If labels A and B both name one
  // edit, B set last, the edit's link is B; moving A elsewhere leaves B's link alone.
  if (TWinControl* old = FFocusControl.Get(); old && old->FLabelledBy.Get() == this) {
    old->FLabelledBy = nullptr;
    old->AccessibleChanged();
  }
  FFocusControl = v;
  // Null only detaches. Passing the current control again clears its link above and restores it
  // here.
  if (v) {
    v->FLabelledBy = this;
    v->AccessibleChanged();
  }
  AccessibleChanged();
  Invalidate();
}

void TLabel::CMDialogChar(TLMKey& Message) {
  TWinControl* target = FFocusControl.Get();
  // Result stays untouched on each of these exits, so a label that cannot act on the character
  // does not claim it.
  if (!target || !IsAccel(Message.CharCode, Caption()) || !target->CanFocus()) return;
  target->SetFocus();
  Message.Result = 1;
}

void TLabel::CMTextChanged(TLMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  // The target's accessible name comes from this caption, so a new caption changes the target too.
  if (TWinControl* target = FFocusControl.Get()) target->AccessibleChanged();
}

void TLabel::DescribeAccessible(TAccessibleInfo& info) const {
  TControl::DescribeAccessible(info);
  // Clickable is read from what the base call filled in, so that call comes first.
  if (info.Clickable && Cursor() == crHandPoint) info.Role = arLink;
  if (FFocusControl.Get()) {
    info.LabelFor = FFocusControl.Get();
    // The name drops the accelerator mark: "&Name" is reported as "Name".
    info.Name = StripAccelerators(Caption()).Text;
  }
}

const TClassInfo& TLabel::StaticClassInfo() {
  using T = TLabel;
  // The defaults listed in this table repeat the member initialisers in the class (taLeftJustify,
  // tlTop, AutoSize false, Transparent true); change both together.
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
          .Reference<TWinControl>("FocusControl", &T::FocusControl, &T::SetFocusControl)
          .Build();
  // The comma expression runs RegisterClass once, after info is complete, and yields the true that
  // is stored.
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
