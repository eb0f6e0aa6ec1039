#pragma once
#include <cstdint>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/CustomControl.h>

namespace Nuv {

enum TGraphicsBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle : uint8_t { bsNone, bsSingle };
using TBevelWidth = int32_t;  // positive

/// A container with bevels and a caption.
class NUV_API TCustomPanel : public TCustomControl {
 public:
  /// Creates a TCustomPanel that AOwner owns and frees (null: the caller owns it).
  explicit TCustomPanel(TComponent* AOwner);

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  /// The inner bevel: none, lowered or raised.
  ///@{
  TGraphicsBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TGraphicsBevelCut v) { FBevelInner = v; Invalidate(); }
  ///@}
  /// The outer bevel: none, lowered or raised.
  ///@{
  TGraphicsBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TGraphicsBevelCut v) { FBevelOuter = v; Invalidate(); }
  ///@}
  /// Width of each bevel in pixels.
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  /// Values below 1 are taken as 1.
  void SetBevelWidth(TBevelWidth v) { FBevelWidth = v < 1 ? 1 : v; Invalidate(); }
  /// Horizontal placement of the caption.
  ///@{
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; Invalidate(); }
  ///@}
  /// A single-line border around the panel, or none.
  ///@{
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v) { FBorderStyle = v; Invalidate(); }
  ///@}
  /// Stored only: the panel keeps the size it is given.
  ///@{
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v) { FAutoSize = v; }
  ///@}

  /// The plain panel look: face in Color, raised/lowered frames, centred caption.
  void Paint() override;

 private:
  TGraphicsBevelCut FBevelInner = bvNone;
  TGraphicsBevelCut FBevelOuter = bvRaised;
  TBevelWidth FBevelWidth = 1;
  TAlignment FAlignment = taCenter;
  TBorderStyle FBorderStyle = bsNone;
  bool FAutoSize = false;
};

}  // namespace Nuv
