#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nuvcontrols/controls/NuvColorTable.h>
#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/ui/GraphicControl.h>
#include <nuvcontrols/ui/ProgressBarTypes.h>

namespace Nuv {
class TTimer;
}

namespace NuvProgressBar {

using Nuv::TGraphicsColor;
using Nuv::TProgressBarOrientation;

enum TColorScheme : uint8_t {
  csCustom, csDesert, csGrass, csSilver, csSky, csRose, csSun,
  csHackers, csNight, csVelvet, csMetal, csViolet, csToxic
};
enum TFillDirection : uint8_t { fdHorizontal, fdVertical, fdDiagonal };
/// What the bar shows: the fill up to Position, or a busy bar (a block of the fill's look
/// sliding along it) for work of unknown length.
enum TProgressBarStyle : uint8_t { pbstNormal, pbstMarquee };

/// One scheme's five colours, named as the properties are (defined with the schemes).
struct TSchemeColors;

/// A windowless bar showing Position within Min..Max: a gradient background, a gradient fill
/// with two accent lines, and a one-pixel border.
class NUV_API TNuvProgressBar : public Nuv::TGraphicControl {
 public:
  /// Creates a TNuvProgressBar that AOwner owns and frees (null: the caller owns it).
  explicit TNuvProgressBar(Nuv::TComponent* AOwner);
  ~TNuvProgressBar() override;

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

  // ---- busy bar and text; each is off until a program turns it on ----
  ///@{
  /// pbstNormal (the default) fills up to Position. pbstMarquee shows a busy bar: a block a
  /// quarter of the bar long, drawn like the fill, slides from the start end to the far end
  /// and comes round again, moved by a timer of the bar's own every MarqueeInterval ms. The
  /// timer runs only while the bar is visible on a shown form: setting pbstNormal, hiding
  /// the bar or freeing it stops it at once, a hidden parent or form at its next tick, and
  /// the next paint after the bar shows again restarts it.
  TProgressBarStyle Style() const { return FStyle; }
  void SetStyle(TProgressBarStyle Value);
  ///@}
  ///@{
  /// Milliseconds between two steps of the busy bar's block (default 30; the block moves 3
  /// pixels a step).
  int32_t MarqueeInterval() const { return FMarqueeInterval; }
  /// Throws std::out_of_range below 1.
  void SetMarqueeInterval(int32_t Value);
  ///@}
  /// Moves the busy bar's block one step on, as a tick of its timer does, and requests a
  /// repaint (a picture of a given moment, or a program's own timing).
  void StepMarquee();
  /// Whether the busy bar's timer runs now.
  bool MarqueeRunning() const { return FMarquee != nullptr; }
  ///@{
  /// Draws Text centred on the bar in the bar's Font (default False). Over the fill the text
  /// is black or white, whichever stands out from the fill's colour there, and over the
  /// background likewise; the colour changes at the fill's edge.
  bool ShowText() const { return FShowText; }
  void SetShowText(bool Value);
  ///@}
  ///@{
  /// What Text shows: %p the percentage of the range Position has reached (rounded, half to
  /// even), %v Position, %n Min, %m Max, %% a percent sign; anything else as it stands.
  /// Default "%p%".
  const std::string& TextFormat() const { return FTextFormat; }
  void SetTextFormat(const std::string& Value);
  ///@}
  /// TextFormat with its placeholders filled in; also what assistive technology reads as the
  /// bar's description while ShowText is on.
  std::string Text() const;

  void Paint() override;
  /// A progress bar reporting Min, Max and Position; busy in the marquee style; its Text as
  /// description while ShowText is on.
  void DescribeAccessible(Nuv::TAccessibleInfo& info) const override;
  /// Hiding the bar stops the busy bar's timer.
  void CMVisibleChanged(Nuv::TLMessage& Message) override;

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
  /// Each paints background and fill (or the busy bar's block) and returns the columns
  /// (horizontal) or rows (vertical) of the fill within the bar's inside, empty when none.
  std::pair<int32_t, int32_t> PaintHorizontal(Nuv::TCanvas& Canvas, int32_t W, int32_t H);
  std::pair<int32_t, int32_t> PaintVertical(Nuv::TCanvas& Canvas, int32_t W, int32_t H);
  /// The busy bar's block along an inside of Span pixels: its start and end offsets from
  /// the start end, clipped to 0 .. Span.
  std::pair<int32_t, int32_t> MarqueeBlock(int32_t Span) const;
  void DrawText(Nuv::TBitmap& Bitmap, const Nuv::TRect& Fill);
  /// Starts the busy bar's timer when it should run and does not, stops it when it should not.
  void UpdateMarquee();
  bool Showing() const;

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
  TProgressBarStyle FStyle = pbstNormal;
  int32_t FMarqueeInterval = 30;
  bool FShowText = false;
  std::string FTextFormat = "%p%";
  /// Steps the busy bar's block has made.
  uint32_t FMarqueePhase = 0;
  std::unique_ptr<Nuv::TTimer> FMarquee;
  /// Min, Max and Position before loading began, while a load has set any of them.
  std::optional<TRangeValues> FRangeBeforeLoading;
};

/// Puts TNuvProgressBar on the component palette page "NuvControls".
NUV_API void Register();

}  // namespace NuvProgressBar
