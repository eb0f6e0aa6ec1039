#pragma once
#include <cstdint>
#include <memory>

#include <nuvcontrols/controls/NuvColorTable.h>
#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Canvas.h>
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/graphics/Types.h>
#include <nuvcontrols/ui/CustomControl.h>
#include <nuvcontrols/ui/Events.h>
#include <nuvcontrols/ui/StringList.h>
#include <nuvcontrols/ui/TrackBarTypes.h>

namespace NuvTrackBar {

using Nuv::TGraphicsColor;
using Nuv::TTickMark;
using Nuv::TTickStyle;
using Nuv::TTrackBarOrientation;

enum TColorScheme : uint8_t { csCustom, csDesert, csGrass, csSilver, csSky, csRose, csSun };
/// Mouse state of the thumb; bsUp is never entered.
enum TBtnState : uint8_t { bsUp, bsOver, bsDown, bsOut };
enum TFillDirection : uint8_t { fdHorizontal, fdVertical, fdDiagonal };

/// One scheme's 21 colours, named as the properties are (defined with the schemes).
struct TSchemeColors;

/// Where the parts of a track bar stand, in client pixels: what painting draws and what the
/// mouse is tested against. The thumb is ThumbAcross pixels across the track (4 pixels in from
/// either side) and ThumbAlong along it; its leading edge moves over 0 .. TrackRange. The
/// slide runs the track's whole length, a third of the extent across in from either side.
struct NUV_API TTrackBarGeometry {
  int32_t ThumbAcross = 0;
  int32_t ThumbAlong = 0;
  int32_t TrackRange = 0;
  Nuv::TRect ThumbRect{};
  Nuv::TRect SlideRect{};
};

/// The geometry of a client area of W x H pixels with the thumb's leading edge at ThumbPos
/// along the track; edges beyond the 32-bit range are pinned to its ends.
NUV_API TTrackBarGeometry TrackBarGeometry(int32_t W, int32_t H, TTrackBarOrientation Orientation,
                                   int32_t ThumbPos);

/// A slider holding Position between Min and Max: a gradient slide, a gradient thumb that is
/// dragged with the mouse, and optional tick marks, horizontal or vertical.
/// 
/// Where the range or the track degenerates, the mapping between values and pixel offsets
/// picks these values instead of dividing by zero:
/// - Max = Min: the thumb stands at offset 0, and a tick drawn for the one value stands there
///   too;
/// - a track of no length (or a negative one, on a control thinner than its thumb): an offset
///   carries no value, so dragging and the vertical bar's paint leave Position as it is.
/// A vertical bar whose track got shorter reads the old thumb offset as lying at most at the
/// new track's end, so Position never leaves the range through a resize.
class NUV_API TNuvTrackBar : public Nuv::TCustomControl {
 public:
  /// Creates a TNuvTrackBar that AOwner owns and frees (null: the caller owns it).
  explicit TNuvTrackBar(Nuv::TComponent* AOwner);

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  /// The inherited Color setter (SetColor(clRed)) stays reachable next to the private
  /// indexed colour setter.
  using Nuv::TControl::SetColor;

  // ---- colours; each write switches ColorScheme to csCustom and repaints at once ----
  /// Background behind the slide, ticks and thumb.
  ///@{
  TGraphicsColor BackColor() const { return FBackColor; }
  void SetBackColor(TGraphicsColor v) { SetColor(ciBackColor, v); }
  ///@}
  /// Tick marks.
  ///@{
  TGraphicsColor TickColor() const { return FTickColor; }
  void SetTickColor(TGraphicsColor v) { SetColor(ciTickColor, v); }
  ///@}
  /// Tick marks while the control is disabled.
  ///@{
  TGraphicsColor DisabledTickColor() const { return FDisabledTickColor; }
  void SetDisabledTickColor(TGraphicsColor v) { SetColor(ciDisabledTickColor, v); }
  ///@}
  /// Border of the slide (the groove the thumb runs in).
  ///@{
  TGraphicsColor SlideBorderColor() const { return FSlideBorderColor; }
  void SetSlideBorderColor(TGraphicsColor v) { SetColor(ciSlideBorderColor, v); }
  ///@}
  /// Slide fill, start of its gradient.
  ///@{
  TGraphicsColor SlideFaceColor() const { return FSlideFaceColor; }
  void SetSlideFaceColor(TGraphicsColor v) { SetColor(ciSlideFaceColor, v); }
  ///@}
  /// Slide fill, end of its gradient.
  ///@{
  TGraphicsColor SlideGradColor() const { return FSlideGradColor; }
  void SetSlideGradColor(TGraphicsColor v) { SetColor(ciSlideGradColor, v); }
  ///@}
  /// Border of the slide (the groove the thumb runs in) while the control is disabled.
  ///@{
  TGraphicsColor DisabledSlideBorderColor() const { return FDisabledSlideBorderColor; }
  void SetDisabledSlideBorderColor(TGraphicsColor v) { SetColor(ciDisabledSlideBorderColor, v); }
  ///@}
  /// Slide fill, start of its gradient while the control is disabled.
  ///@{
  TGraphicsColor DisabledSlideFaceColor() const { return FDisabledSlideFaceColor; }
  void SetDisabledSlideFaceColor(TGraphicsColor v) { SetColor(ciDisabledSlideFaceColor, v); }
  ///@}
  /// Slide fill, end of its gradient while the control is disabled.
  ///@{
  TGraphicsColor DisabledSlideGradColor() const { return FDisabledSlideGradColor; }
  void SetDisabledSlideGradColor(TGraphicsColor v) { SetColor(ciDisabledSlideGradColor, v); }
  ///@}
  /// Border of the thumb while the control is disabled.
  ///@{
  TGraphicsColor DisabledThumbBorderColor() const { return FDisabledThumbBorderColor; }
  void SetDisabledThumbBorderColor(TGraphicsColor v) { SetColor(ciDisabledThumbBorderColor, v); }
  ///@}
  /// Thumb fill, start of its gradient while the control is disabled.
  ///@{
  TGraphicsColor DisabledThumbFaceColor() const { return FDisabledThumbFaceColor; }
  void SetDisabledThumbFaceColor(TGraphicsColor v) { SetColor(ciDisabledThumbFaceColor, v); }
  ///@}
  /// Thumb fill, end of its gradient while the control is disabled.
  ///@{
  TGraphicsColor DisabledThumbGradColor() const { return FDisabledThumbGradColor; }
  void SetDisabledThumbGradColor(TGraphicsColor v) { SetColor(ciDisabledThumbGradColor, v); }
  ///@}
  /// Border of the thumb.
  ///@{
  TGraphicsColor ThumbBorderColor() const { return FThumbBorderColor; }
  void SetThumbBorderColor(TGraphicsColor v) { SetColor(ciThumbBorderColor, v); }
  ///@}
  /// Thumb fill, start of its gradient.
  ///@{
  TGraphicsColor ThumbFaceColor() const { return FThumbFaceColor; }
  void SetThumbFaceColor(TGraphicsColor v) { SetColor(ciThumbFaceColor, v); }
  ///@}
  /// Thumb fill, end of its gradient.
  ///@{
  TGraphicsColor ThumbGradColor() const { return FThumbGradColor; }
  void SetThumbGradColor(TGraphicsColor v) { SetColor(ciThumbGradColor, v); }
  ///@}
  /// Border of the thumb while the pointer is over the thumb.
  ///@{
  TGraphicsColor OverThumbBorderColor() const { return FOverThumbBorderColor; }
  void SetOverThumbBorderColor(TGraphicsColor v) { SetColor(ciOverThumbBorderColor, v); }
  ///@}
  /// Thumb fill, start of its gradient while the pointer is over the thumb.
  ///@{
  TGraphicsColor OverThumbFaceColor() const { return FOverThumbFaceColor; }
  void SetOverThumbFaceColor(TGraphicsColor v) { SetColor(ciOverThumbFaceColor, v); }
  ///@}
  /// Thumb fill, end of its gradient while the pointer is over the thumb.
  ///@{
  TGraphicsColor OverThumbGradColor() const { return FOverThumbGradColor; }
  void SetOverThumbGradColor(TGraphicsColor v) { SetColor(ciOverThumbGradColor, v); }
  ///@}
  /// Border of the thumb while the thumb is dragged.
  ///@{
  TGraphicsColor DownThumbBorderColor() const { return FDownThumbBorderColor; }
  void SetDownThumbBorderColor(TGraphicsColor v) { SetColor(ciDownThumbBorderColor, v); }
  ///@}
  /// Thumb fill, start of its gradient while the thumb is dragged.
  ///@{
  TGraphicsColor DownThumbFaceColor() const { return FDownThumbFaceColor; }
  void SetDownThumbFaceColor(TGraphicsColor v) { SetColor(ciDownThumbFaceColor, v); }
  ///@}
  /// Thumb fill, end of its gradient while the thumb is dragged.
  ///@{
  TGraphicsColor DownThumbGradColor() const { return FDownThumbGradColor; }
  void SetDownThumbGradColor(TGraphicsColor v) { SetColor(ciDownThumbGradColor, v); }
  ///@}

  /// Rounds the corners of the slide and the thumb.
  ///@{
  bool SmoothCorners() const { return FSmoothCorners; }
  void SetSmoothCorners(bool Value);
  ///@}
  /// One of the predefined colour sets; any colour write selects csCustom.
  TColorScheme ColorScheme() const { return FColorScheme; }
  /// Loads the scheme's colours (csCustom keeps them) and requests a repaint.
  void SetColorScheme(TColorScheme Value);

  // ---- value; Min > Max is accepted, then every Position assignment stores Max ----
  /// The value the thumb shows, between Min and Max; dragging the thumb sets it.
  int32_t Position() const { return FPosition; }
  /// Clamps to Min, then to Max, repaints at once, then fires OnChange, on every assignment.
  /// While the control is being loaded from a description, Min, Max and Position are stored
  /// as read, unclamped, and Position is clamped once when loading ends: a stored Position
  /// (written before Min and Max) comes back whatever the range was before.
  void SetPosition(int32_t Value);
  /// Lowest value (the thumb at the left or top end).
  int32_t Min() const { return FMin; }
  /// Moves a Position below the new Min up to it, without OnChange.
  void SetMin(int32_t Value);
  /// Highest value (the thumb at the right or bottom end).
  int32_t Max() const { return FMax; }
  /// Moves a Position above the new Max down to it, without OnChange.
  void SetMax(int32_t Value);
  /// Value distance between two tick marks.
  ///@{
  int32_t Frequency() const { return FFrequency; }
  void SetFrequency(int32_t Value);
  ///@}
  /// No ticks, ticks every Frequency (tsAuto), or ticks placed by the program.
  ///@{
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle Value);
  ///@}
  /// Which side or sides of the slide the ticks are drawn on.
  ///@{
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark Value);
  ///@}
  /// Horizontal or vertical slide.
  TTrackBarOrientation Orientation() const { return FOrientation; }
  /// Width and height stay as they are.
  void SetOrientation(TTrackBarOrientation Value);

  // ---- keyboard, wheel and direction; each is off (or unused) until a program turns it on ----
  ///@{
  /// Whether the bar takes the keyboard focus, from Tab and from a click: while focused it
  /// shows a dotted rectangle along its edge, on the background only, and the keys move it
  /// by LineSize: an arrow along the bar moves the thumb the way it points (on a horizontal
  /// bar Right goes towards Max, unless Reversed; on a vertical one, whose Min is at the top
  /// unless Reversed, Down does), an arrow across it goes towards Max with Right and Up;
  /// PgUp and PgDn move as Up and Down by PageSize; Home goes to Min, End to Max. Each move
  /// is one assignment to Position, with one OnChange.
  /// False (the default): the bar is worked with the mouse only and no Tab stop.
  bool Keyboard() const { return FKeyboard; }
  void SetKeyboard(bool Value);
  ///@}
  ///@{
  /// Values an arrow key or a wheel notch moves Position by: 1 or more (default 1). Also the
  /// smallest step reported to assistive technology.
  int32_t LineSize() const { return FLineSize; }
  /// Throws std::out_of_range below 1.
  void SetLineSize(int32_t Value);
  ///@}
  ///@{
  /// Values PgUp and PgDn move Position by: 1 or more (default 2).
  int32_t PageSize() const { return FPageSize; }
  /// Throws std::out_of_range below 1.
  void SetPageSize(int32_t Value);
  ///@}
  ///@{
  /// LineSizes a notch of the mouse wheel over the bar moves Position by (up: towards Max);
  /// smooth scrolling is summed until it makes whole notches. 0 (the default): the bar
  /// leaves the wheel to its parent.
  int32_t WheelStep() const { return FWheelStep; }
  /// Throws std::out_of_range below 0.
  void SetWheelStep(int32_t Value);
  ///@}
  ///@{
  /// Swaps the ends: Min at the right (horizontal) or at the bottom (vertical). The thumb,
  /// the ticks, dragging and the arrows along the bar follow; the wheel still moves towards
  /// Max when turned up.
  bool Reversed() const { return FReversed; }
  void SetReversed(bool Value);
  ///@}

  /// The thumb and the slide as last painted: the rectangles the mouse is tested against.
  const Nuv::TRect& ThumbRect() const { return FThumbRect; }
  const Nuv::TRect& SlideRect() const { return FSlideRect; }

  /// The 21 current colours as assignment lines, indented by 16 spaces, in scheme order.
  std::unique_ptr<Nuv::TStringList> SchemeSourceLines() const;

  // ---- painting (NuvTrackBarPaint.cpp), mouse and notifications (NuvTrackBarInput.cpp) ----
  void Paint() override;
  /// A slider reporting Min, Max and Position; a value set through it is assigned to
  /// Position, clamped as SetPosition clamps, with OnChange.
  void DescribeAccessible(Nuv::TAccessibleInfo& info) const override;
  /// The mouse handlers replace the platform's: OnMouseDown/Move/Up never fire.
  void MouseDown(Nuv::TMouseButton Button, Nuv::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(Nuv::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(Nuv::TMouseButton Button, Nuv::TShiftState Shift, int32_t X, int32_t Y) override;
  void Resize() override;
  void CMMouseEnter(Nuv::TLMessage& Message) override;
  void CMMouseLeave(Nuv::TLMessage& Message) override;
  void CMEnabledChanged(Nuv::TLMessage& Message) override;
  /// With Keyboard: the keys listed there move the bar and are consumed (OnKeyDown first).
  void KeyDown(uint16_t& Key, Nuv::TShiftState Shift) override;
  /// With WheelStep: moves the bar and takes the wheel; otherwise the parent gets it.
  bool DoMouseWheel(Nuv::TShiftState Shift, int32_t WheelDelta, int32_t X, int32_t Y) override;
  /// The focus mark comes and goes with the focus.
  void LMSetFocus(Nuv::TLMSetFocus& Message) override;
  void LMKillFocus(Nuv::TLMKillFocus& Message) override;

 protected:
  /// Clamps Position into the range read, as SetPosition clamps, without OnChange.
  void Loaded() override;

 private:
  /// Each colour property's index, written only here: its setter passes it to SetColor and
  /// its row of kColors carries it.
  enum TColorSlot : int {
    ciBackColor = 0, ciTickColor = 1, ciDisabledTickColor = 2, ciSlideBorderColor = 10,
    ciSlideFaceColor = 11, ciSlideGradColor = 12, ciDisabledSlideBorderColor = 13,
    ciDisabledSlideFaceColor = 14, ciDisabledSlideGradColor = 15, ciDisabledThumbBorderColor = 16,
    ciDisabledThumbFaceColor = 17, ciDisabledThumbGradColor = 18, ciThumbBorderColor = 20,
    ciThumbFaceColor = 21, ciThumbGradColor = 22, ciOverThumbBorderColor = 30,
    ciOverThumbFaceColor = 31, ciOverThumbGradColor = 32, ciDownThumbBorderColor = 40,
    ciDownThumbFaceColor = 41, ciDownThumbGradColor = 42,
  };
  using TColorRow = NuvColorTable::TColorRow<TNuvTrackBar, TSchemeColors>;
  /// The colour properties in declaration order (NuvTrackBar.cpp).
  static const TColorRow kColors[21];

  /// The one write method of all colour properties, by slot.
  void SetColor(int Index, TGraphicsColor Value);
  bool Vertical() const { return FOrientation == Nuv::trVertical; }
  /// Thumb offset for FPosition on the current track.
  int32_t OffsetFromValue() const;
  /// Position that FThumbPos stands for on the current track.
  int32_t ValueFromOffset() const;
  void DrawTicks(Nuv::TCanvas& Canvas, int32_t W, int32_t H) const;
  void DragTo(int32_t X, int32_t Y);
  /// Value clamped as SetPosition clamps: to Min, then to Max.
  int32_t Clamped(int64_t Value) const;
  /// Assigns Position + Delta, clamped, when that moves the bar.
  void StepBy(int64_t Delta);
  /// The thumb's offset as drawn: from the Min end, which Reversed puts at the far end.
  int32_t DrawnOffset(int32_t Offset, int32_t TrackRange) const;
  void DrawFocusMark(Nuv::TCanvas& Canvas, int32_t W, int32_t H, TGraphicsColor Color) const;
  void DoAccessibleSetValue(int32_t Value) override { SetPosition(Value); }

  TGraphicsColor FBackColor = Nuv::clBtnFace;
  TGraphicsColor FTickColor = 0;
  TGraphicsColor FDisabledTickColor = 0;
  TGraphicsColor FSlideBorderColor = 0;
  TGraphicsColor FSlideFaceColor = 0;
  TGraphicsColor FSlideGradColor = 0;
  TGraphicsColor FDisabledSlideBorderColor = 0;
  TGraphicsColor FDisabledSlideFaceColor = 0;
  TGraphicsColor FDisabledSlideGradColor = 0;
  TGraphicsColor FThumbBorderColor = 0;
  TGraphicsColor FThumbFaceColor = 0;
  TGraphicsColor FThumbGradColor = 0;
  TGraphicsColor FOverThumbBorderColor = 0;
  TGraphicsColor FOverThumbFaceColor = 0;
  TGraphicsColor FOverThumbGradColor = 0;
  TGraphicsColor FDownThumbBorderColor = 0;
  TGraphicsColor FDownThumbFaceColor = 0;
  TGraphicsColor FDownThumbGradColor = 0;
  TGraphicsColor FDisabledThumbBorderColor = 0;
  TGraphicsColor FDisabledThumbFaceColor = 0;
  TGraphicsColor FDisabledThumbGradColor = 0;
  TColorScheme FColorScheme = csCustom;
  int32_t FPosition = 0;
  int32_t FMin = 0;
  int32_t FMax = 10;
  int32_t FFrequency = 1;
  TTrackBarOrientation FOrientation = Nuv::trHorizontal;
  TTickMark FTickMarks = Nuv::tmBottomRight;
  TTickStyle FTickStyle = Nuv::tsNone;
  bool FSmoothCorners = true;
  bool FKeyboard = false;
  bool FReversed = false;
  int32_t FLineSize = 1;
  int32_t FPageSize = 2;
  int32_t FWheelStep = 0;
  /// Wheel units not yet making a whole notch, in the direction last turned.
  int32_t FWheelRest = 0;

 public:
  /// Fired on every assignment to Position and on every mouse move while the thumb is pressed.
  Nuv::TNotifyEvent OnChange;

 private:
  TBtnState FState = bsOut;
  Nuv::TRect FSlideRect{};
  Nuv::TRect FThumbRect{};
  /// Pixels over which the thumb's leading edge moves; 0 until the first paint.
  int32_t FTrackRange = 0;
  /// Offset of the thumb's leading (left or top) edge from the start of the track.
  int32_t FThumbPos = 0;
  int32_t FThumbAlong = 10;
  int32_t FThumbAcross = 20;
};

/// Puts TNuvTrackBar on the component palette page "NuvControls".
NUV_API void Register();

}  // namespace NuvTrackBar
