#pragma once
#include <memory>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Canvas.h>
#include <nuvcontrols/ui/Control.h>

namespace Nuv {

class TControlCanvasTarget;

/// A windowless control drawn on its parent's surface, beneath windowed siblings.
class NUV_API TGraphicControl : public TControl {
 public:
  /// Creates a TGraphicControl that AOwner owns and frees (null: the caller owns it).
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;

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
