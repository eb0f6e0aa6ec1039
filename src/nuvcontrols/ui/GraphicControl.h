#pragma once
#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/ControlCanvas.h>
#include <nuvcontrols/ui/Control.h>

namespace Nuv {

/// A windowless control drawn on its parent's surface, beneath windowed siblings.
class NUV_API TGraphicControl : public TSelfPaintingControl<TControl> {
 public:
  /// Creates a TGraphicControl that AOwner owns and frees (null: the caller owns it).
  explicit TGraphicControl(TComponent* AOwner);

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace Nuv
