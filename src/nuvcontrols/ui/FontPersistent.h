#pragma once
#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/GraphicsObjects.h>
#include <nuvcontrols/ui/Component.h>

namespace Nuv {

/// Gives a control's TFont a class table, so descriptions can read and write Font.Color,
/// Font.Style and the rest without the graphics layer knowing about streaming.
class NUV_API TFontPersistent : public TPersistent {
 public:
  explicit TFontPersistent(TFont& font) : FFont(font) {}
  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  TFont& Font() const { return FFont; }

 private:
  TFont& FFont;
};

}  // namespace Nuv
