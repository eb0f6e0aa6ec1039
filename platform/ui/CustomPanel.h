/*
 * Keeps the look of a panel in plain fields: the bevel, alignment and border setters store their
 * value and then call Invalidate, and Paint is the override that draws the panel. The getters read
 * the fields back unchanged.
 */
#pragma once
#include <cstdint>

#include "platform/ui/CustomControl.h"

namespace Nuv {

enum TGraphicsBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle : uint8_t { bsNone, bsSingle };
using TBevelWidth = int32_t;  // positive

// A container with bevels and a caption.
class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(TComponent* AOwner);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TGraphicsBevelCut BevelInner() const { return FBevelInner; }
  // Invalidate is called even when v equals the current value; the setters below do the same.
  void SetBevelInner(TGraphicsBevelCut v) { FBevelInner = v; Invalidate(); }
  TGraphicsBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TGraphicsBevelCut v) { FBevelOuter = v; Invalidate(); }
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  // Values below 1 are taken as 1.
  void SetBevelWidth(TBevelWidth v) { FBevelWidth = v < 1 ? 1 : v; Invalidate(); }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; Invalidate(); }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v) { FBorderStyle = v; Invalidate(); }
  bool AutoSize() const { return FAutoSize; }
  // Only stores the flag: unlike the other setters it does not call Invalidate.
  void SetAutoSize(bool v) { FAutoSize = v; }

  // The plain panel look: face in Color, raised/lowered frames, centred caption.
  void Paint() override;

 private:
  // Unless the constructor sets otherwise, a panel starts with one raised outer bevel of width 1,
  // no inner bevel and no border.
  TGraphicsBevelCut FBevelInner = bvNone;
  TGraphicsBevelCut FBevelOuter = bvRaised;
  TBevelWidth FBevelWidth = 1;
  TAlignment FAlignment = taCenter;
  TBorderStyle FBorderStyle = bsNone;
  bool FAutoSize = false;
};

}  // namespace Nuv
