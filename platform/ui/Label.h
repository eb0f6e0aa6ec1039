#pragma once
#include "platform/ui/GraphicControl.h"

namespace Nuv {

// A line of text drawn over its parent (transparent by default), clickable.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; Invalidate(); }
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout v) { FLayout = v; Invalidate(); }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { FTransparent = v; Invalidate(); }
  // Stored only: a label keeps the size it is given.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v) { FAutoSize = v; }

  void Paint() override;
  // A link when it has an OnClick and the hand cursor, the two marks a sighted user takes
  // for one (a plain label otherwise, clickable or not).
  void DescribeAccessible(TAccessibleInfo& info) const override;

 private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FTransparent = true;
  bool FAutoSize = false;
};

}  // namespace Nuv
