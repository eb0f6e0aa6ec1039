#pragma once
#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/GraphicControl.h>
#include <nuvcontrols/ui/WinControl.h>

namespace Nuv {

/// A line of text drawn over its parent (transparent by default), clickable.
class NUV_API TLabel : public TGraphicControl {
 public:
  /// Creates a TLabel that AOwner owns and frees (null: the caller owns it).
  explicit TLabel(TComponent* AOwner);

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  /// Horizontal placement of the text: left, right or centred.
  ///@{
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; Invalidate(); }
  ///@}
  /// Vertical placement of the text: top, centre or bottom.
  ///@{
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout v) { FLayout = v; Invalidate(); }
  ///@}
  /// When true the parent shows through; when false the label fills its Color.
  ///@{
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { FTransparent = v; Invalidate(); }
  ///@}
  ///@{
  /// Stored only: a label keeps the size it is given.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v) { FAutoSize = v; }
  ///@}

  ///@{
  /// The control this label names (none by default). Assistive technology then reads the
  /// label's text as the control's name and relates the two (labelled-by, label-for); the
  /// caption's '&'-marked character is drawn underlined and, with Alt, moves the keyboard
  /// focus to the control.
  TWinControl* FocusControl() const { return FFocusControl.Get(); }
  void SetFocusControl(TWinControl* v);
  ///@}

  /// With a FocusControl, the caption's accelerator focuses it.
  void CMDialogChar(TLMKey& Message) override;
  /// A FocusControl named by the caption is told its name may have changed.
  void CMTextChanged(TLMessage& Message) override;
  void Paint() override;
  /// A link when it has an OnClick and the hand cursor, the two marks a sighted user takes
  /// for one (a plain label otherwise, clickable or not).
  void DescribeAccessible(TAccessibleInfo& info) const override;

 private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FTransparent = true;
  bool FAutoSize = false;
  TGuardedPtr<TWinControl> FFocusControl;
};

}  // namespace Nuv
