#pragma once
#include <cstdint>
#include <optional>

#include <nuvcontrols/controls/NuvColorTable.h>
#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/ui/GraphicControl.h>
#include <nuvcontrols/ui/ProgressBarTypes.h>

namespace NuvProgressBar {

using Nuv::TGraphicsColor;
using Nuv::TProgressBarOrientation;

enum TColorScheme : uint8_t {
  csCustom, csDesert, csGrass, csSilver, csSky, csRose, csSun,
  csHackers, csNight, csVelvet, csMetal, csViolet, csToxic
};
enum TFillDirection : uint8_t { fdHorizontal, fdVertical, fdDiagonal };

/// One scheme's five colours, named as the properties are (defined with the schemes).
struct TSchemeColors;

/// A windowless bar showing Position within Min..Max: a gradient background, a gradient fill
/// with two accent lines, and a one-pixel border.
class NUV_API TNuvProgressBar : public Nuv::TGraphicControl {
 public:
  /// Creates a TNuvProgressBar that AOwner owns and frees (null: the caller owns it).
  explicit TNuvProgressBar(Nuv::TComponent* AOwner);

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  /// The inherited Color setter (SetColor(clRed)) stays reachable next to the private
  /// indexed colour setter.
  using Nuv::TControl::SetColor;

  /// One-pixel border around the bar. Writing a colour sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorBorder() const { return FColorBorder; }
  void SetColorBorder(TGraphicsColor v) { SetColor(ciColorBorder, v); }
  ///@}
  /// Unfilled part, start of its gradient.
  ///@{
  TGraphicsColor BackColorFace() const { return FBackColorFace; }
  void SetBackColorFace(TGraphicsColor v) { SetColor(ciBackColorFace, v); }
  ///@}
  /// Unfilled part, end of its gradient.
  ///@{
  TGraphicsColor BackColorGrad() const { return FBackColorGrad; }
  void SetBackColorGrad(TGraphicsColor v) { SetColor(ciBackColorGrad, v); }
  ///@}
  /// Filled part (up to Position), start of its gradient.
  ///@{
  TGraphicsColor ForeColorFace() const { return FForeColorFace; }
  void SetForeColorFace(TGraphicsColor v) { SetColor(ciForeColorFace, v); }
  ///@}
  /// Filled part, end of its gradient.
  ///@{
  TGraphicsColor ForeColorGrad() const { return FForeColorGrad; }
  void SetForeColorGrad(TGraphicsColor v) { SetColor(ciForeColorGrad, v); }
  ///@}
  /// One of the predefined colour sets; setting one loads its colours (csCustom keeps them).
  ///@{
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  ///@}

  ///@{
  /// Min <= Max always holds: a Max below Min or a Min above Max is refused. While the bar is
  /// being loaded from a description, Max, Min and Position are stored as read and checked
  /// against each other once when loading ends: a Min above Max then goes back to its value
  /// before loading (and Max too if that still breaks the range), a Position below Min to
  /// its own.
  int32_t Max() const { return FMax; }
  void SetMax(int32_t Value);
  ///@}
  /// Lowest value; see Max.
  ///@{
  int32_t Min() const { return FMin; }
  void SetMin(int32_t Value);
  ///@}
  ///@{
  /// Values below Min are refused; values above Max are kept and drawn past the end.
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t Value);
  ///@}
  /// Amount StepForward adds to Position.
  ///@{
  int32_t Step() const { return FStep; }
  void SetStep(int32_t Value);
  ///@}
  /// Horizontal (filling from the left), vertical (filling from the bottom), or their mirror
  /// images: pbRightToLeft fills from the right, pbTopDown from the top, each the forward
  /// picture turned over pixel for pixel.
  ///@{
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation Value);
  ///@}

  /// Advances Position by Step, without any range check.
  void StepForward();

  void Paint() override;
  /// A progress bar reporting Min, Max and Position.
  void DescribeAccessible(Nuv::TAccessibleInfo& info) const override;

 protected:
  /// Checks the Max, Min and Position read against each other (see Max).
  void Loaded() override;

 private:
  /// Each colour property's index, written only here: its setter passes it to SetColor and
  /// its row of kColors carries it.
  enum TColorSlot : int {
    ciColorBorder = 0, ciBackColorFace = 10, ciBackColorGrad = 11, ciForeColorFace = 20,
    ciForeColorGrad = 21,
  };
  struct TRangeValues {
    int32_t Min, Max, Position;
  };
  /// Keeps the range in force before the first range value of a load.
  void KeepRangeBeforeLoading();
  /// The one write method of the five colour properties, by slot.
  void SetColor(int Index, TGraphicsColor Value);
  using TColorRow = NuvColorTable::TColorRow<TNuvProgressBar, TSchemeColors>;
  /// The colour properties in declaration order (NuvProgressBar.cpp).
  static const TColorRow kColors[5];
  /// Fill length (horizontal) or height (vertical) for a span of Span pixels: the share of the
  /// range Position has reached, plus Extra, rounded half to even; the low 32 bits are kept.
  int32_t FillExtent(int32_t Span, double Extra) const;
  void PaintHorizontal(Nuv::TCanvas& Canvas, int32_t W, int32_t H);
  void PaintVertical(Nuv::TCanvas& Canvas, int32_t W, int32_t H);

  TGraphicsColor FColorBorder = 0;
  TGraphicsColor FBackColorFace = 0;
  TGraphicsColor FBackColorGrad = 0;
  TGraphicsColor FForeColorFace = 0;
  TGraphicsColor FForeColorGrad = 0;
  TProgressBarOrientation FOrientation = Nuv::pbHorizontal;
  TColorScheme FColorScheme = csCustom;
  int32_t FPosition = 0;
  int32_t FMin = 0;
  int32_t FMax = 0;
  int32_t FStep = 0;
  /// Min, Max and Position before loading began, while a load has set any of them.
  std::optional<TRangeValues> FRangeBeforeLoading;
};

/// Puts TNuvProgressBar on the component palette page "NuvControls".
NUV_API void Register();

}  // namespace NuvProgressBar
