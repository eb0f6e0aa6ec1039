// The track bar's model: its colour table and schemes, the property setters, the mapping
// between values and thumb offsets, the geometry that painting and the mouse share, the scheme
// source text and the class table. Painting is in NuvTrackBarPaint.cpp, the mouse in
// NuvTrackBarInput.cpp.
#include <nuvcontrols/controls/NuvTrackBar.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include <nuvcontrols/graphics/Arithmetic.h>
#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/Palette.h>

namespace NuvTrackBar {

using Nuv::TRect;

// The scheme rows name their colours in the order SetColorScheme writes them, which is also
// the order of the scheme source text.
struct TSchemeColors {
  // kSchemes fills these members by position, so moving one shifts the colours of its rows without
  // a compile error. The last number of a kColors row counts the same order from 0: BackColor is
  // 0, DownThumbGradColor 13, DisabledThumbGradColor 20.
  TGraphicsColor BackColor, TickColor;
  TGraphicsColor SlideBorderColor, SlideFaceColor, SlideGradColor;
  TGraphicsColor ThumbBorderColor, ThumbFaceColor, ThumbGradColor;
  TGraphicsColor OverThumbBorderColor, OverThumbFaceColor, OverThumbGradColor;
  TGraphicsColor DownThumbBorderColor, DownThumbFaceColor, DownThumbGradColor;
  // From here on come the seven disabled colours, which hold the same greys in the rows of all six
  // predefined schemes.
  TGraphicsColor DisabledTickColor;
  TGraphicsColor DisabledSlideBorderColor, DisabledSlideFaceColor, DisabledSlideGradColor;
  TGraphicsColor DisabledThumbBorderColor, DisabledThumbFaceColor, DisabledThumbGradColor;
};

using T = TNuvTrackBar;
using S = TSchemeColors;

// Slot, name, field, scheme column and source line, in the order the properties are declared.
const T::TColorRow T::kColors[21] = {
    {ciBackColor, "BackColor", &T::FBackColor, &S::BackColor, 0},
    {ciTickColor, "TickColor", &T::FTickColor, &S::TickColor, 1},
    {ciDisabledTickColor, "DisabledTickColor", &T::FDisabledTickColor, &S::DisabledTickColor, 14},
    {ciSlideBorderColor, "SlideBorderColor", &T::FSlideBorderColor, &S::SlideBorderColor, 2},
    {ciSlideFaceColor, "SlideFaceColor", &T::FSlideFaceColor, &S::SlideFaceColor, 3},
    {ciSlideGradColor, "SlideGradColor", &T::FSlideGradColor, &S::SlideGradColor, 4},
    {ciDisabledSlideBorderColor, "DisabledSlideBorderColor", &T::FDisabledSlideBorderColor, &S::DisabledSlideBorderColor, 15},
    {ciDisabledSlideFaceColor, "DisabledSlideFaceColor", &T::FDisabledSlideFaceColor, &S::DisabledSlideFaceColor, 16},
    {ciDisabledSlideGradColor, "DisabledSlideGradColor", &T::FDisabledSlideGradColor, &S::DisabledSlideGradColor, 17},
    {ciDisabledThumbBorderColor, "DisabledThumbBorderColor", &T::FDisabledThumbBorderColor, &S::DisabledThumbBorderColor, 18},
    {ciDisabledThumbFaceColor, "DisabledThumbFaceColor", &T::FDisabledThumbFaceColor, &S::DisabledThumbFaceColor, 19},
    {ciDisabledThumbGradColor, "DisabledThumbGradColor", &T::FDisabledThumbGradColor, &S::DisabledThumbGradColor, 20},
    {ciThumbBorderColor, "ThumbBorderColor", &T::FThumbBorderColor, &S::ThumbBorderColor, 5},
    {ciThumbFaceColor, "ThumbFaceColor", &T::FThumbFaceColor, &S::ThumbFaceColor, 6},
    {ciThumbGradColor, "ThumbGradColor", &T::FThumbGradColor, &S::ThumbGradColor, 7},
    {ciOverThumbBorderColor, "OverThumbBorderColor", &T::FOverThumbBorderColor, &S::OverThumbBorderColor, 8},
    {ciOverThumbFaceColor, "OverThumbFaceColor", &T::FOverThumbFaceColor, &S::OverThumbFaceColor, 9},
    {ciOverThumbGradColor, "OverThumbGradColor", &T::FOverThumbGradColor, &S::OverThumbGradColor, 10},
    {ciDownThumbBorderColor, "DownThumbBorderColor", &T::FDownThumbBorderColor, &S::DownThumbBorderColor, 11},
    {ciDownThumbFaceColor, "DownThumbFaceColor", &T::FDownThumbFaceColor, &S::DownThumbFaceColor, 12},
    {ciDownThumbGradColor, "DownThumbGradColor", &T::FDownThumbGradColor, &S::DownThumbGradColor, 13},
};

namespace {

// Rows by scheme ordinal; csCustom has none, so it keeps the colours.
constexpr TSchemeColors kSchemes[] = {
    {},
    {// csDesert
     Nuv::clBtnFace, 0x00006A9D, 0x000082BF, 0x0028B9FF, 0x00BBE9FF, 0x00005B88, 0x008CDAFF,
     0x000093D9, 0x00005680, 0x005ECBFF, 0x00007BB7, 0x00005680, 0x000083C1, 0x001AB5FF,
     0x00C0C0C0, 0x00BEBEBE, 0x00D8D8D8, 0x00E8E8E8, 0x00B5B5B5, 0x00EAEAEA, 0x00CFCFCF
    },
    {// csGrass
     Nuv::clBtnFace, 0x001D9A4B, 0x0020A452, 0x003ED978, 0x00C1F4D6, 0x00126732, 0x0082E8AA,
     0x0021AB55, 0x00156F37, 0x007CE7A7, 0x001E954A, 0x00156F37, 0x0020A251, 0x005EE193,
     0x00C0C0C0, 0x00BEBEBE, 0x00D8D8D8, 0x00E8E8E8, 0x00B5B5B5, 0x00EAEAEA, 0x00CFCFCF
    },
    {// csSilver
     Nuv::clBtnFace, 0x00888888, 0x00727272, 0x00C0C0C0, 0x00EAEAEA, 0x00616161, 0x00E1E1E1,
     0x00A3A3A3, 0x00747474, 0x00D1D1D1, 0x00959595, 0x00747474, 0x00999999, 0x00C1C1C1,
     0x00C0C0C0, 0x00BEBEBE, 0x00D8D8D8, 0x00E8E8E8, 0x00B5B5B5, 0x00EAEAEA, 0x00CFCFCF
    },
    {// csSky
     Nuv::clBtnFace, 0x00C88D2D, 0x00F47A00, 0x00FFBA75, 0x00FFE9D2, 0x00C66300, 0x00FFD9B3,
     0x00FF9224, 0x00B35900, 0x00FFCF9F, 0x00F97C00, 0x00B35900, 0x00FF8C1A, 0x00FFBF80,
     0x00C0C0C0, 0x00BEBEBE, 0x00D8D8D8, 0x00E8E8E8, 0x00B5B5B5, 0x00EAEAEA, 0x00CFCFCF
    },
    {// csRose
     Nuv::clBtnFace, 0x005B5BFF, 0x004242FF, 0x008282FF, 0x00C6DBFF, 0x000000D7, 0x009DC2FF,
     0x006666FF, 0x000000D7, 0x008CB8FF, 0x005151FF, 0x000000D7, 0x006666FF, 0x008CB8FF,
     0x00C0C0C0, 0x00BEBEBE, 0x00D8D8D8, 0x00E8E8E8, 0x00B5B5B5, 0x00EAEAEA, 0x00CFCFCF
    },
    {// csSun
     Nuv::clBtnFace, 0x0000A4A4, 0x000077AA, 0x001AD9FB, 0x00DAFAFE, 0x00004F84, 0x00C6FFFF,
     0x0000B8E6, 0x00004F84, 0x006AFFFF, 0x00009CC4, 0x00004F84, 0x0000B8E6, 0x0091E9FF,
     0x00C0C0C0, 0x00BEBEBE, 0x00D8D8D8, 0x00E8E8E8, 0x00B5B5B5, 0x00EAEAEA, 0x00CFCFCF
    },
};

}  // namespace

// The starting state comes from the member initialisers in the class. FTrackRange starts at 0, so
// thumb offsets worked out before the first paint are 0 too.
TNuvTrackBar::TNuvTrackBar(Nuv::TComponent* AOwner) : Nuv::TCustomControl(AOwner) {}

// ---------------------------------------------------------------- setters

void TNuvTrackBar::SetColor(int Index, TGraphicsColor Value) {
  // The row holds a pointer to the member, so this one body serves all 21 properties. If no row is
  // found, no colour changes, but the two steps below still run.
  if (const TColorRow* row = NuvColorTable::FindColor(kColors, Index)) this->*row->Field = Value;
  FColorScheme = csCustom;
  Paint();
}

void TNuvTrackBar::SetColorScheme(TColorScheme Value) {
  // Stored before the range test, so csCustom is remembered as the scheme although it loads no
  // colours.
  FColorScheme = Value;
  // Straight into the fields, not through SetColor, so that the scheme stays selected.
  if (Value >= csDesert && Value <= csSun)
    for (const TColorRow& row : kColors) this->*row.Field = kSchemes[Value].*row.Column;
  // One request after all the fields are written, so no picture shows a mix of two schemes.
  Invalidate();
}

void TNuvTrackBar::SetSmoothCorners(bool Value) {
  FSmoothCorners = Value;
  Paint();
}

// Takes 64 bits so that a caller can pass a sum such as Position plus a step, which may lie
// outside 32 bits, and have it clamped instead of wrapped.
int32_t TNuvTrackBar::Clamped(int64_t Value) const {
  // The lower bound first: with Max below Min every value becomes Max.
  if (Value < FMin) Value = FMin;
  if (Value > FMax) Value = FMax;
  // The value now equals Min or Max or lies between them, so the narrowing loses nothing.
  return static_cast<int32_t>(Value);
}

void TNuvTrackBar::SetPosition(int32_t Value) {
  // A stored Position comes before Min and Max: while loading it is kept as read, and Loaded
  // clamps it once the range is in place.
  FPosition = LoadingState() ? Value : Clamped(Value);
  // FThumbPos is derived from Position, Min, Max and FTrackRange. It has to be brought up to date
  // before Paint, or the thumb would be drawn at the old value.
  FThumbPos = OffsetFromValue();
  Paint();
  AccessibleChanged();
  // Comes last, so a handler finds the new Position and thumb offset in place. A handler that
  // assigns Position runs this whole method again before the call returns.
  CallEvent(OnChange, this);
}

void TNuvTrackBar::SetMin(int32_t Value) {
  FMin = Value;
  // Writes the field directly, because SetPosition would fire OnChange. With Position 3, a new Min
  // of 5 makes it 5.
  if (!LoadingState() && FPosition < FMin) FPosition = FMin;
  // Needed even when Position stays, since the range it is measured against has changed. On a
  // track of 100 pixels, Position 5 in 0..10 stands at offset 50; once Min is 5 it stands at 0.
  FThumbPos = OffsetFromValue();
  Paint();
  AccessibleChanged();
}

void TNuvTrackBar::SetMax(int32_t Value) {
  FMax = Value;
  // The mirror of the step in SetMin: with Position 8, a new Max of 5 makes it 5.
  if (!LoadingState() && FPosition > FMax) FPosition = FMax;
  FThumbPos = OffsetFromValue();
  Paint();
  AccessibleChanged();
}

// A stored Position of 50 read while the range is still 0..10 stays 50. If Max is then read as 100
// it is kept, and if Max is read as 20 it becomes 20 here.
void TNuvTrackBar::Loaded() {
  Nuv::TCustomControl::Loaded();
  // The clamp SetPosition makes, once, against the range read (no OnChange, as for SetMin).
  const int32_t v = Clamped(FPosition);
  // Compared before the field is overwritten; afterwards the two would be equal.
  const bool moved = v != FPosition;
  FPosition = v;
  FThumbPos = OffsetFromValue();
  // When nothing moved, the property setters have already painted and reported this value.
  if (!moved) return;
  Paint();
  AccessibleChanged();
}

// Concerns the tick marks alone, so neither Position nor the thumb offset is worked out again.
void TNuvTrackBar::SetFrequency(int32_t Value) {
  FFrequency = Value;
  Paint();
}

void TNuvTrackBar::SetTickStyle(TTickStyle Value) {
  FTickStyle = Value;
  Paint();
}

void TNuvTrackBar::SetTickMarks(TTickMark Value) {
  FTickMarks = Value;
  Paint();
}

void TNuvTrackBar::SetOrientation(TTrackBarOrientation Value) {
  FOrientation = Value;
  // The mouse is tested against the rectangles last painted, so a change that moves the parts has
  // to paint before the next mouse event.
  Paint();
}

void TNuvTrackBar::SetKeyboard(bool Value) {
  FKeyboard = Value;
  // Ties the tab stop to this property: each assignment overwrites a TabStop set separately.
  SetTabStop(Value);
  Paint();
  AccessibleChanged();
}

namespace {
// Returns the value so that a setter can check and store in one expression. The throw comes before
// the assignment, so a refused value leaves the old one in force. LineSize 0 gives
// "TNuvTrackBar.LineSize must be at least 1, not 0".
int32_t Checked(int32_t value, int32_t lowest, const char* name) {
  if (value < lowest)
    throw std::out_of_range(std::string("TNuvTrackBar.") + name + " must be at least " +
                            std::to_string(lowest) + ", not " + std::to_string(value));
  return value;
}
}  // namespace

void TNuvTrackBar::SetLineSize(int32_t Value) {
  FLineSize = Checked(Value, 1, "LineSize");
  // LineSize is reported as the slider's increment, so assistive technology is told. It is not
  // drawn, so there is no paint.
  AccessibleChanged();
}

// Neither drawn nor reported by DescribeAccessible, so storing it is enough.
void TNuvTrackBar::SetPageSize(int32_t Value) { FPageSize = Checked(Value, 1, "PageSize"); }

void TNuvTrackBar::SetWheelStep(int32_t Value) {
  FWheelStep = Checked(Value, 0, "WheelStep");
  // A part of a notch summed under the old step must not count towards the new one. A refused
  // value throws above and leaves the sum alone.
  FWheelRest = 0;
}

void TNuvTrackBar::SetReversed(bool Value) {
  // FThumbPos keeps counting from the Min end; DrawnOffset does the turning, so the offset needs
  // no update here.
  FReversed = Value;
  Paint();
}

// ---------------------------------------------------------------- value <-> offset

int32_t TNuvTrackBar::OffsetFromValue() const {
  // In 64 bits, because the full 32-bit range spans 4294967295 values.
  const int64_t range = int64_t{FMax} - FMin;
  if (range == 0) return 0;
  const double ratio = static_cast<double>(FTrackRange) / static_cast<double>(range);
  // With Min 0, Max 10, Position 3 and a track of 184 pixels, the ratio is 18.4 and the offset
  // 55.2, rounded to 55.
  return Nuv::RoundToInt32(static_cast<double>(int64_t{FPosition} - FMin) * ratio);
}

int32_t TNuvTrackBar::DrawnOffset(int32_t Offset, int32_t TrackRange) const {
  // On a track of 100, offset 30 is drawn at 70. The same subtraction turns 70 back into 30, so it
  // serves in both directions.
  return FReversed ? Nuv::SaturateToInt32(int64_t{TrackRange} - Offset) : Offset;
}

int32_t TNuvTrackBar::ValueFromOffset() const {
  // Also covers the time before the first paint, when FTrackRange is still 0.
  if (FTrackRange <= 0) return FPosition;
  // |range| < 2^32 and |FThumbPos| <= 2^31: the product fits in 64 bits.
  const int64_t product = (int64_t{FMax} - FMin) * FThumbPos;
  // Offset 55 on a track of 184 with range 10 gives 2.99, so 3. When the range exceeds the track,
  // values share a pixel: in 0..1000 on 100 pixels, 333 stands at offset 33, which reads back as
  // 330.
  const double steps = Nuv::RoundHalfEven(static_cast<double>(product) / FTrackRange);
  // Min is added after the rounding, so a tie does not depend on Min: 2.5 steps from Min 1 give 2
  // + 1 = 3, while rounding 3.5 would give 4.
  return Nuv::RoundToInt32(steps + static_cast<double>(FMin));
}

// ---------------------------------------------------------------- geometry

TTrackBarGeometry TrackBarGeometry(int32_t W, int32_t H, TTrackBarOrientation Orientation,
                                   int32_t ThumbPos) {
  // The result depends on the arguments alone. Both orientations share the sums below and differ
  // in which extent counts as across and which as along.
  const bool vertical = Orientation == Nuv::trVertical;
  // In 64 bits and saturated: a client area near the 32-bit limit, or a thumb offset there,
  // must not wrap the far edges around.
  const int64_t across = vertical ? W : H, along = vertical ? H : W;
  TTrackBarGeometry g;
  // Leaves 4 pixels on either side. A horizontal bar of 200 x 28 gets a thumb 20 across and 10
  // along, and a track range of 190.
  g.ThumbAcross = Nuv::SaturateToInt32(across - 8);
  g.ThumbAlong = g.ThumbAcross / 2;
  // Shortened by the thumb's own length, so that at the last offset its far edge meets the end of
  // the bar: 190 + 10 = 200.
  g.TrackRange = Nuv::SaturateToInt32(along - g.ThumbAlong);
  const int32_t thumbEnd = Nuv::SaturateToInt32(int64_t{ThumbPos} + g.ThumbAlong);
  const int32_t thumbSide = Nuv::SaturateToInt32(int64_t{4} + g.ThumbAcross);
  if (vertical) {
    g.ThumbRect = TRect{4, ThumbPos, thumbSide, thumbEnd};
    const int32_t inset = W / 3 + 1;
    g.SlideRect = TRect{inset, 0, W - inset, H};
  } else {
    g.ThumbRect = TRect{ThumbPos, 4, thumbEnd, thumbSide};
    const int32_t inset = H / 3 + 1;
    // With a height of 28 the inset is 28 / 3 + 1 = 10, so the slide covers rows 10 up to, but not
    // including, 18.
    g.SlideRect = TRect{0, inset, W, H - inset};
  }
  return g;
}

// ---------------------------------------------------------------- source text, class table

std::unique_ptr<Nuv::TStringList> TNuvTrackBar::SchemeSourceLines() const {
  // An assignment to the field, indented by 16 spaces.
  return NuvColorTable::SourceLines(kColors, *this, [](const TColorRow& row) {
    // Builds the field name from the property name, as in "FBackColor:=", so each colour field has
    // to be named F plus its property.
    return std::string(16, ' ') + "F" + row.Name + ":=";
  });
}

void TNuvTrackBar::DescribeAccessible(Nuv::TAccessibleInfo& info) const {
  Nuv::TCustomControl::DescribeAccessible(info);
  info.Role = Nuv::arSlider;
  // Added with |= to keep the states the inherited method has set.
  info.States |= Vertical() ? Nuv::asVertical : Nuv::asHorizontal;
  info.HasValue = true;
  // A value set from outside arrives through DoAccessibleSetValue, which hands it to SetPosition.
  info.ValueSettable = true;
  info.Minimum = FMin;
  info.Maximum = FMax;
  info.Current = FPosition;
  info.Increment = FLineSize;
}

const Nuv::TClassInfo& TNuvTrackBar::StaticClassInfo() {
  // Built once, on the first call; C++ makes other threads wait until the static is initialised.
  static const Nuv::TClassInfo info = [] {
    Nuv::TClassBuilder<T> b("TNuvTrackBar", &Nuv::TCustomControl::StaticClassInfo());
    b.Creatable().OwnList().Publish({"Left", "Height", "Top", "Width"});
    NuvColorTable::PublishColors(b, kColors, &T::SetColor);
    // Scheme names follow the enumerator order of TColorScheme, so a new scheme takes the same
    // place here, in the enum and in kSchemes. The defaults given below repeat the member
    // initialisers, and the ranges repeat the limits passed to Checked; change them together.
    return b.Boolean("SmoothCorners", &T::SmoothCorners, &T::SetSmoothCorners)
        .Enum<TColorScheme>("ColorScheme", &T::ColorScheme, &T::SetColorScheme,
                            {"csCustom", "csDesert", "csGrass", "csSilver", "csSky", "csRose", "csSun"})
        .Integer("Position", &T::Position, &T::SetPosition)
        .Integer("Min", &T::Min, &T::SetMin)
        .Integer("Max", &T::Max, &T::SetMax)
        .Integer("Frequency", &T::Frequency, &T::SetFrequency)
        .Enum<TTickStyle>("TickStyle", &T::TickStyle, &T::SetTickStyle,
                          {"tsNone", "tsAuto", "tsManual"})
        .Enum<TTickMark>("TickMarks", &T::TickMarks, &T::SetTickMarks,
                         {"tmBottomRight", "tmTopLeft", "tmBoth"})
        .Enum<TTrackBarOrientation>("Orientation", &T::Orientation, &T::SetOrientation,
                                    {"trHorizontal", "trVertical"})
        .Publish({"Align", "Anchors", "BorderWidth", "Constraints", "Cursor", "DragCursor",
                  "DragKind", "DragMode", "Enabled", "HelpContext", "Hint", "ParentShowHint",
                  "PopupMenu", "ShowHint", "Tag", "Visible"})
        .Event("OnChange", &T::OnChange)
        .Boolean("Keyboard", &T::Keyboard, &T::SetKeyboard, false)
        .Integer("LineSize", &T::LineSize, &T::SetLineSize, 1)
        .WithRange(1, INT32_MAX)
        .Integer("PageSize", &T::PageSize, &T::SetPageSize, 2)
        .WithRange(1, INT32_MAX)
        .Integer("WheelStep", &T::WheelStep, &T::SetWheelStep, 0)
        .WithRange(0, INT32_MAX)
        .Boolean("Reversed", &T::Reversed, &T::SetReversed, false)
        .String("AccessibleName", &T::AccessibleName, &T::SetAccessibleName, std::string())
        .String("AccessibleDescription", &T::AccessibleDescription, &T::SetAccessibleDescription,
                std::string())
        .Build();
  }();
  // The comma expression drops the result of RegisterClass and yields true, so that the static's
  // one-time initialisation registers the class once, after info is complete.
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}

// Takes the address of the table that the call returns, so this also builds and registers the
// class if nothing has done so yet.
void Register() { Nuv::RegisterComponents("NuvControls", {&TNuvTrackBar::StaticClassInfo()}); }

}  // namespace NuvTrackBar
