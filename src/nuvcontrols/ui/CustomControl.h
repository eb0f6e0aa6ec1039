#pragma once
#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/ControlCanvas.h>
#include <nuvcontrols/ui/WinControl.h>

namespace Nuv {

/// A windowed control that paints itself on its own Canvas: the canvas draws into the form's
/// back buffer at the control's place, clipped to what of the control is visible.
class NUV_API TCustomControl : public TSelfPaintingControl<TWinControl> {
 public:
  /// Creates a TCustomControl that AOwner owns and frees (null: the caller owns it).
  explicit TCustomControl(TComponent* AOwner);

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace Nuv
