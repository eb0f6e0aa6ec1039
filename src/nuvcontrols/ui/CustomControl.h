#pragma once
#include <memory>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Canvas.h>
#include <nuvcontrols/ui/WinControl.h>

namespace Nuv {

class TControlCanvasTarget;

/// A windowed control that paints itself on its own Canvas: the canvas draws into the form's
/// back buffer at the control's place, clipped to what of the control is visible.
class NUV_API TCustomControl : public TWinControl {
 public:
  /// Creates a TCustomControl that AOwner owns and frees (null: the caller owns it).
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TCanvas& Canvas() { return *FCanvas; }

 private:
  std::unique_ptr<TControlCanvasTarget> FTarget;
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace Nuv
