#pragma once
#include <cstdint>

#include <nuvcontrols/controls/NuvColorTable.h>
#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Canvas.h>
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/ui/CustomPanel.h>

namespace NuvPanel {

using Nuv::TGraphicsColor;

enum TColorScheme : uint8_t { csCustom, csDesert, csGrass, csSilver, csSky, csRose, csSun };
enum TFillDirection : uint8_t { fdHorizontal, fdVertical, fdDiagonal };

/// One scheme's four colours, named as the properties are (defined with the schemes).
struct TSchemeColors;

/// A container panel with a gradient face and two-colour bevels.
class NUV_API TNuvPanel : public Nuv::TCustomPanel {
 public:
  /// Creates a TNuvPanel that AOwner owns and frees (null: the caller owns it).
  explicit TNuvPanel(Nuv::TComponent* AOwner);

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  /// The inherited Color setter (SetColor(clRed)) stays reachable next to the private
  /// indexed colour setter.
  using Nuv::TControl::SetColor;

  /// Start colour of the face gradient (see FillDirection). Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorFace() const { return FColorFace; }
  void SetColorFace(TGraphicsColor v) { SetColor(ciColorFace, v); }
  ///@}
  /// End colour of the face gradient. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorGrad() const { return FColorGrad; }
  void SetColorGrad(TGraphicsColor v) { SetColor(ciColorGrad, v); }
  ///@}
  /// Light side of the bevels. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorLight() const { return FColorLight; }
  void SetColorLight(TGraphicsColor v) { SetColor(ciColorLight, v); }
  ///@}
  /// Dark side of the bevels. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorDark() const { return FColorDark; }
  void SetColorDark(TGraphicsColor v) { SetColor(ciColorDark, v); }
  ///@}
  /// One of the predefined colour sets; setting one loads its colours (csCustom keeps them).
  ///@{
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  ///@}
  /// Direction of the face gradient: horizontal, vertical or diagonal.
  ///@{
  TFillDirection FillDirection() const { return FFillDirection; }
  void SetFillDirection(TFillDirection Value);
  ///@}

  void Paint() override;

 private:
  /// Each colour property's index, written only here: its setter passes it to SetColor and
  /// its row of kColors carries it.
  enum TColorSlot : int {
    ciColorFace = 0, ciColorGrad, ciColorLight, ciColorDark,
  };
  /// The one write method of the four colour properties, by slot.
  void SetColor(int Index, TGraphicsColor Value);
  using TColorRow = NuvColorTable::TColorRow<TNuvPanel, TSchemeColors>;
  /// The colour properties in declaration order (NuvPanel.cpp).
  static const TColorRow kColors[4];
  /// The whole picture onto c, whose origin is the panel's client origin.
  void PaintOn(Nuv::TCanvas& c);
  void DrawBevel(Nuv::TCanvas& Canvas, int32_t Offset, int32_t Width, TGraphicsColor TopLeftColor,
                 TGraphicsColor BottomRightColor);
  void DrawFrame(Nuv::TCanvas& Canvas, int32_t i, TGraphicsColor TopLeftColor,
                 TGraphicsColor BottomRightColor);

  TGraphicsColor FColorFace = 0;
  TGraphicsColor FColorGrad = 0;
  TGraphicsColor FColorLight = 0;
  TGraphicsColor FColorDark = 0;
  TFillDirection FFillDirection = fdHorizontal;
  TColorScheme FColorScheme = csCustom;
};

/// Puts TNuvPanel on the component palette page "NuvControls".
NUV_API void Register();

}  // namespace NuvPanel
