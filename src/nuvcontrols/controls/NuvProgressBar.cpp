// The progress bar: its colour table and schemes, the setters, the gradient background and
// fill with their accent lines, and the class table.
#include <nuvcontrols/controls/NuvProgressBar.h>

#include <algorithm>

#include <nuvcontrols/controls/NuvGraphics.h>
#include <nuvcontrols/graphics/Arithmetic.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/Palette.h>

namespace NuvProgressBar {

using Nuv::TCanvas;

using T = TNuvProgressBar;
using S = TSchemeColors;

// DrawGradient takes the fill direction as its ordinal.
static_assert(fdHorizontal == NuvGraphics::gdHorizontal && fdVertical == NuvGraphics::gdVertical &&
              fdDiagonal == NuvGraphics::gdDiagonal);

struct TSchemeColors {
  TGraphicsColor ColorBorder, BackColorFace, BackColorGrad, ForeColorFace, ForeColorGrad;
};

// Slot, name, field, scheme column and (unused: the bar has no source text) line, in
// declaration order.
const T::TColorRow T::kColors[5] = {
    {ciColorBorder, "ColorBorder", &T::FColorBorder, &S::ColorBorder, 0},
    {ciBackColorFace, "BackColorFace", &T::FBackColorFace, &S::BackColorFace, 1},
    {ciBackColorGrad, "BackColorGrad", &T::FBackColorGrad, &S::BackColorGrad, 2},
    {ciForeColorFace, "ForeColorFace", &T::FForeColorFace, &S::ForeColorFace, 3},
    {ciForeColorGrad, "ForeColorGrad", &T::FForeColorGrad, &S::ForeColorGrad, 4},
};

namespace {
// Rows by scheme ordinal; csCustom has none.
constexpr TSchemeColors kSchemes[] = {
    {0, 0, 0, 0, 0},
    {0x00005680, 0x00C6ECFF, 0x00FFFFFF, 0x009BDEFF, 0x00007BB7},  // csDesert
    {0x00156F37, 0x00CBF5DC, 0x00FFFFFF, 0x00C9F5DB, 0x0028C162},  // csGrass
    {0x006B6B6B, 0x00E0E0E0, 0x00FFFFFF, 0x00F0F0F0, 0x00ADADAD},  // csSilver
    {0x00B35900, 0x00FFEAD5, 0x00FFFFFF, 0x00FFEEDD, 0x00FFAE5E},  // csSky
    {0x0000009D, 0x00D7D7FF, 0x00FFFFFF, 0x00E8E8FF, 0x008080FF},  // csRose
    {0x00006464, 0x00CEFFFF, 0x00FFFFFF, 0x00DFFFFF, 0x0005BCDC},  // csSun
    {0x00000000, 0x00005500, 0x00008000, 0x0091ECAE, 0x0000AA00},  // csHackers
    {0x00000000, 0x00804000, 0x00A85400, 0x00FFCB97, 0x00EC7600},  // csNight
    {0x00000000, 0x00000059, 0x0046468C, 0x009F9FF2, 0x004848BB},  // csVelvet
    {0x00000000, 0x00464646, 0x006F6F6F, 0x00CECECE, 0x00737373},  // csMetal
    {0x00000000, 0x00800040, 0x00CA0065, 0x00FFB7DB, 0x00FF3399},  // csViolet
    {0x00000000, 0x002C5656, 0x003E7B7B, 0x00BCDEDE, 0x00468E8E},  // csToxic
};
constexpr int kSchemeCount = sizeof(kSchemes) / sizeof(kSchemes[0]);
}  // namespace

TNuvProgressBar::TNuvProgressBar(Nuv::TComponent* AOwner) : Nuv::TGraphicControl(AOwner) {
  SetWidth(200);
  SetHeight(16);
  FMin = 0;
  FMax = 100;
  FStep = 10;
  FPosition = 0;
  FOrientation = Nuv::pbHorizontal;
  SetColorScheme(csDesert);
}

void TNuvProgressBar::SetColor(int Index, TGraphicsColor Value) {
  if (const TColorRow* row = NuvColorTable::FindColor(kColors, Index)) this->*row->Field = Value;
  FColorScheme = csCustom;
  Invalidate();
}

void TNuvProgressBar::SetColorScheme(TColorScheme Value) {
  FColorScheme = Value;
  if (Value != csCustom && Value < kSchemeCount)
    for (const TColorRow& row : kColors) this->*row.Field = kSchemes[Value].*row.Column;
  Invalidate();
}

// While loading, the three values are stored as read and checked against each other once,
// in Loaded: Max is stored before Min, so a stored range below the default Min would
// otherwise be refused.
void TNuvProgressBar::KeepRangeBeforeLoading() {
  if (!FRangeBeforeLoading) FRangeBeforeLoading = TRangeValues{FMin, FMax, FPosition};
}

void TNuvProgressBar::SetMax(int32_t Value) {
  if (LoadingState()) KeepRangeBeforeLoading();
  else if (Value < FMin) return;
  FMax = Value;
  Paint();
  AccessibleChanged();
}

void TNuvProgressBar::SetMin(int32_t Value) {
  if (LoadingState()) KeepRangeBeforeLoading();
  else if (Value > FMax) return;
  FMin = Value;
  Paint();
  AccessibleChanged();
}

void TNuvProgressBar::SetPosition(int32_t Value) {
  if (LoadingState()) KeepRangeBeforeLoading();
  else if (Value < FMin) return;
  FPosition = Value;
  Paint();
  AccessibleChanged();
}

void TNuvProgressBar::Loaded() {
  Nuv::TGraphicControl::Loaded();
  if (!FRangeBeforeLoading) return;
  const TRangeValues before = *FRangeBeforeLoading;
  FRangeBeforeLoading.reset();
  // The setters' refusals, made once against the values read: Min above Max goes back to its
  // value before loading (Max is stored first), and then Max too if the range still breaks;
  // a Position below Min goes back to its own.
  const TRangeValues read{FMin, FMax, FPosition};
  if (FMin > FMax) FMin = before.Min;
  if (FMin > FMax) FMax = before.Max;
  if (FPosition < FMin) FPosition = before.Position;
  if (FMin == read.Min && FMax == read.Max && FPosition == read.Position) return;
  Paint();
  AccessibleChanged();
}

void TNuvProgressBar::SetStep(int32_t Value) {
  FStep = Value;
  Paint();
}

void TNuvProgressBar::SetOrientation(TProgressBarOrientation Value) {
  FOrientation = Value;
  Invalidate();
}

void TNuvProgressBar::StepForward() {
  // Unchecked by design; a step past the 32-bit range wraps around like the integer it is.
  FPosition = static_cast<int32_t>(int64_t{FPosition} + FStep);
  Paint();
  AccessibleChanged();
}

int32_t TNuvProgressBar::FillExtent(int32_t Span, double Extra) const {
  // In 64 bits, so that neither Max - Min nor the product can overflow.
  const int64_t range = int64_t{FMax} - FMin;
  const int64_t reached = int64_t{FPosition} - FMin;
  double share;
  if (range == 0) {
    // An empty range has no share to divide out: the bar is empty up to Min and full above it.
    share = reached > 0 ? static_cast<double>(Span) : 0.0;
  } else {
    share = static_cast<double>(int64_t{Span} * reached) / static_cast<double>(range);
  }
  // Span and the share are bounded by the bitmap size times 2^32, well inside 64 bits.
  const int64_t rounded = static_cast<int64_t>(Nuv::RoundHalfEven(share + Extra));
  return static_cast<int32_t>(rounded);
}

void TNuvProgressBar::PaintHorizontal(TCanvas& c, int32_t W, int32_t H) {
  const int32_t L = FillExtent(W - 2, 0.0);
  NuvGraphics::DrawGradient(c, Nuv::TRect{1, 1, W - 1, H - 1}, FBackColorFace, FBackColorGrad,
                            fdVertical, NuvGraphics::gpOrigin);
  NuvGraphics::DrawGradient(c, Nuv::TRect{0, 0, L, H}, FForeColorFace, FForeColorGrad, fdVertical,
                            NuvGraphics::gpOrigin);
  // The accent lines take their colours from the fill just drawn: its second row at the
  // start, a row near the bottom at the end.
  c.Pen().SetColor(c.Pixel(1, 1));
  c.MoveTo(1, 1);
  c.LineTo(1, H);
  c.Pen().SetColor(c.Pixel(2, H - 2));
  c.MoveTo(L, 1);
  c.LineTo(L, H);
}

void TNuvProgressBar::PaintVertical(TCanvas& c, int32_t W, int32_t H) {
  const int32_t T = FillExtent(H - 2, 1.0);
  // Like T itself, the low 32 bits: T wraps for a Position far above Max.
  const int32_t F = static_cast<int32_t>(static_cast<uint32_t>(H) - static_cast<uint32_t>(T));
  NuvGraphics::DrawGradient(c, Nuv::TRect{1, 1, W - 1, H}, FBackColorFace, FBackColorGrad,
                            fdHorizontal, NuvGraphics::gpOrigin);
  NuvGraphics::DrawGradient(c, Nuv::TRect{0, F, W, H}, FForeColorFace, FForeColorGrad, fdHorizontal,
                            NuvGraphics::gpOrigin);
  c.Pen().SetColor(c.Pixel(2, H - 2));
  c.MoveTo(1, H - 2);
  c.LineTo(W, H - 2);
  c.Pen().SetColor(c.Pixel(W - 3, H - 3));
  c.MoveTo(1, F);
  c.LineTo(W, F);
}

namespace {
// The reversed layouts are the forward pictures turned over: every device pixel swaps with
// its mirror, so the rounding, the accent lines' places and the gradients are exactly those
// of the forward bar, seen from the other end.
void MirrorColumns(Nuv::TBitmap& bmp) {
  const int32_t w = bmp.DeviceWidth();
  for (int32_t y = 0; y < bmp.DeviceHeight(); ++y) {
    uint32_t* row = bmp.ScanLine(y);
    std::reverse(row, row + w);
  }
}

void MirrorRows(Nuv::TBitmap& bmp) {
  const int32_t w = bmp.DeviceWidth();
  for (int32_t top = 0, bottom = bmp.DeviceHeight() - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(bmp.ScanLine(top), bmp.ScanLine(top) + w, bmp.ScanLine(bottom));
}
}  // namespace

void TNuvProgressBar::Paint() {
  // Also called directly by the setters that repaint at once, shown or not.
  if (!Visible()) return;
  const int32_t W = ClientWidth(), H = ClientHeight();
  Nuv::TBitmap bmp(Canvas());
  if (!bmp.Fits(W, H)) return;
  bmp.SetSize(W, H);
  TCanvas& c = bmp.Canvas();
  switch (FOrientation) {
    case Nuv::pbHorizontal: PaintHorizontal(c, W, H); break;
    case Nuv::pbVertical: PaintVertical(c, W, H); break;
    case Nuv::pbRightToLeft: PaintHorizontal(c, W, H); MirrorColumns(bmp); break;
    case Nuv::pbTopDown: PaintVertical(c, W, H); MirrorRows(bmp); break;
  }
  c.Pen().SetColor(FColorBorder);
  c.Brush().SetStyle(Nuv::bsClear);
  c.Rectangle(0, 0, W, H);
  Canvas().Draw(0, 0, bmp);
}

void TNuvProgressBar::DescribeAccessible(Nuv::TAccessibleInfo& info) const {
  Nuv::TGraphicControl::DescribeAccessible(info);
  info.Role = Nuv::arProgressBar;
  const bool vertical = FOrientation == Nuv::pbVertical || FOrientation == Nuv::pbTopDown;
  info.States |= vertical ? Nuv::asVertical : Nuv::asHorizontal;
  info.HasValue = true;
  info.Minimum = FMin;
  info.Maximum = FMax;
  info.Current = FPosition;
}

const Nuv::TClassInfo& TNuvProgressBar::StaticClassInfo() {
  static const Nuv::TClassInfo info = [] {
    Nuv::TClassBuilder<T> b("TNuvProgressBar", &Nuv::TGraphicControl::StaticClassInfo());
    b.Creatable().OwnList().Publish({"Left", "Height", "Top", "Width"});
    NuvColorTable::PublishColors(b, kColors, &T::SetColor);
    return b.Enum<TColorScheme>("ColorScheme", &T::ColorScheme, &T::SetColorScheme,
                            {"csCustom", "csDesert", "csGrass", "csSilver", "csSky", "csRose",
                             "csSun", "csHackers", "csNight", "csVelvet", "csMetal", "csViolet",
                             "csToxic"})
        .Integer("Max", &T::Max, &T::SetMax)
        .Integer("Min", &T::Min, &T::SetMin)
        .Integer("Position", &T::Position, &T::SetPosition)
        .Integer("Step", &T::Step, &T::SetStep)
        .Enum<TProgressBarOrientation>("Orientation", &T::Orientation, &T::SetOrientation,
                                       {"pbHorizontal", "pbVertical", "pbRightToLeft",
                                        "pbTopDown"})
        .Publish({"Align", "Anchors", "Constraints", "Cursor", "DragCursor", "DragKind",
                  "DragMode", "Enabled", "Hint", "ShowHint", "Visible", "OnDragDrop",
                  "OnDragOver", "OnEndDock", "OnEndDrag", "OnMouseDown", "OnMouseMove",
                  "OnMouseUp", "OnStartDock", "OnStartDrag", "PopupMenu", "OnClick"})
        .Build();
  }();
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}

void Register() {
  Nuv::RegisterComponents("NuvControls", {&TNuvProgressBar::StaticClassInfo()});
}

}  // namespace NuvProgressBar
