// The progress bar: its colour table and schemes, the setters, the gradient background and
// fill with their accent lines, and the class table.
#include <nuvcontrols/controls/NuvProgressBar.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include <nuvcontrols/controls/NuvGraphics.h>
#include <nuvcontrols/graphics/Arithmetic.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/Palette.h>
#include <nuvcontrols/ui/Timer.h>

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

namespace {
// The busy bar's block: a quarter of the inside long, moving kMarqueeStep pixels a step.
constexpr int32_t kMarqueeStep = 3;
}  // namespace

std::pair<int32_t, int32_t> TNuvProgressBar::MarqueeBlock(int32_t Span) const {
  if (Span <= 0) return {0, 0};
  const int64_t block = std::max<int64_t>(1, Span / 4);
  // The block enters at the start end and leaves at the far end before it comes round.
  const int64_t lead = (int64_t{FMarqueePhase} * kMarqueeStep) % (Span + block);
  const int64_t start = lead - block;
  return {static_cast<int32_t>(std::max<int64_t>(start, 0)),
          static_cast<int32_t>(std::min<int64_t>(lead, Span))};
}

std::pair<int32_t, int32_t> TNuvProgressBar::PaintHorizontal(TCanvas& c, int32_t W, int32_t H) {
  NuvGraphics::DrawGradient(c, Nuv::TRect{1, 1, W - 1, H - 1}, FBackColorFace, FBackColorGrad,
                            fdVertical, NuvGraphics::gpOrigin);
  if (FStyle == pbstMarquee) {
    // The fill's look on the block's columns: its gradient rows, a start line in the colour
    // of its second row and an end line just after it in that of a row near the bottom.
    const auto [from, to] = MarqueeBlock(W - 2);
    if (to <= from) return {0, 0};
    const int32_t x0 = 1 + from, x1 = 1 + to;
    // Origin placement: the lines are the fill's own, the rectangle's right a length.
    NuvGraphics::DrawGradient(c, Nuv::TRect{x0, 0, x1 - x0, H}, FForeColorFace, FForeColorGrad,
                              fdVertical, NuvGraphics::gpOrigin);
    const TGraphicsColor startColor = c.Pixel(x0, 1), endColor = c.Pixel(x0, H - 2);
    c.Pen().SetColor(startColor);
    c.MoveTo(x0, 1);
    c.LineTo(x0, H);
    if (x1 < W - 1) {
      c.Pen().SetColor(endColor);
      c.MoveTo(x1, 1);
      c.LineTo(x1, H);
    }
    return {x0, x1};
  }
  const int32_t L = FillExtent(W - 2, 0.0);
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
  return {1, std::clamp(L, 1, std::max(1, W - 1))};
}

std::pair<int32_t, int32_t> TNuvProgressBar::PaintVertical(TCanvas& c, int32_t W, int32_t H) {
  NuvGraphics::DrawGradient(c, Nuv::TRect{1, 1, W - 1, H}, FBackColorFace, FBackColorGrad,
                            fdHorizontal, NuvGraphics::gpOrigin);
  if (FStyle == pbstMarquee) {
    // From the bottom up: the block's bottom row carries the start line in the colour of
    // the fill's third column, its top row the end line in that of a column near the right.
    const auto [from, to] = MarqueeBlock(H - 2);
    if (to <= from) return {0, 0};
    const int32_t bottom = H - 1 - from, top = H - 1 - to;
    NuvGraphics::DrawGradient(c, Nuv::TRect{0, top, W, bottom - top}, FForeColorFace,
                              FForeColorGrad, fdHorizontal, NuvGraphics::gpOrigin);
    c.Pen().SetColor(c.Pixel(2, bottom - 1));
    c.MoveTo(1, bottom - 1);
    c.LineTo(W, bottom - 1);
    c.Pen().SetColor(c.Pixel(W - 3, top));
    c.MoveTo(1, top);
    c.LineTo(W, top);
    return {top, bottom};
  }
  const int32_t T = FillExtent(H - 2, 1.0);
  // Like T itself, the low 32 bits: T wraps for a Position far above Max.
  const int32_t F = static_cast<int32_t>(static_cast<uint32_t>(H) - static_cast<uint32_t>(T));
  NuvGraphics::DrawGradient(c, Nuv::TRect{0, F, W, H}, FForeColorFace, FForeColorGrad, fdHorizontal,
                            NuvGraphics::gpOrigin);
  c.Pen().SetColor(c.Pixel(2, H - 2));
  c.MoveTo(1, H - 2);
  c.LineTo(W, H - 2);
  c.Pen().SetColor(c.Pixel(W - 3, H - 3));
  c.MoveTo(1, F);
  c.LineTo(W, F);
  return {std::clamp(F, 1, std::max(1, H - 1)), std::max(1, H - 1)};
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
  if (FStyle == pbstMarquee) UpdateMarquee();
  const int32_t W = ClientWidth(), H = ClientHeight();
  Nuv::TBitmap bmp(Canvas());
  if (!bmp.Fits(W, H)) return;
  bmp.SetSize(W, H);
  TCanvas& c = bmp.Canvas();
  // The fill's part of the inside, in the picture's final coordinates.
  Nuv::TRect fill{};
  switch (FOrientation) {
    case Nuv::pbHorizontal: {
      const auto [a, b] = PaintHorizontal(c, W, H);
      fill = Nuv::TRect{a, 1, b, H - 1};
      break;
    }
    case Nuv::pbVertical: {
      const auto [a, b] = PaintVertical(c, W, H);
      fill = Nuv::TRect{1, a, W - 1, b};
      break;
    }
    case Nuv::pbRightToLeft: {
      const auto [a, b] = PaintHorizontal(c, W, H);
      MirrorColumns(bmp);
      fill = Nuv::TRect{W - b, 1, W - a, H - 1};
      break;
    }
    case Nuv::pbTopDown: {
      const auto [a, b] = PaintVertical(c, W, H);
      MirrorRows(bmp);
      fill = Nuv::TRect{1, H - b, W - 1, H - a};
      break;
    }
  }
  c.Pen().SetColor(FColorBorder);
  c.Brush().SetStyle(Nuv::bsClear);
  c.Rectangle(0, 0, W, H);
  if (FShowText) DrawText(bmp, fill);
  Canvas().Draw(0, 0, bmp);
}

namespace {
// Black on light colours, white on dark ones, by the colour's luma (Rec. 601 weights).
TGraphicsColor ReadableOn(TGraphicsColor back) {
  const int luma = 299 * Nuv::Red(back) + 587 * Nuv::Green(back) + 114 * Nuv::Blue(back);
  return luma >= 128000 ? Nuv::clBlack : Nuv::clWhite;
}

bool Empty(const Nuv::TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// The middle pixel of a non-empty rectangle.
Nuv::TPoint Middle(const Nuv::TRect& r) {
  return {static_cast<int32_t>((int64_t{r.Left} + r.Right - 1) / 2),
          static_cast<int32_t>((int64_t{r.Top} + r.Bottom - 1) / 2)};
}
}  // namespace

void TNuvProgressBar::DrawText(Nuv::TBitmap& bmp, const Nuv::TRect& fill) {
  const std::string text = Text();
  if (text.empty()) return;
  TCanvas& c = bmp.Canvas();
  const int32_t W = bmp.Width(), H = bmp.Height();
  const Nuv::TRect inside{1, 1, W - 1, H - 1};
  if (Empty(inside)) return;
  c.Font().Assign(Font());
  c.Brush().SetStyle(Nuv::bsClear);
  const Nuv::TPoint size = c.TextExtent(text);
  const int32_t x = static_cast<int32_t>((int64_t{W} - size.X) / 2);
  const int32_t y = static_cast<int32_t>((int64_t{H} - size.Y) / 2);
  Nuv::TTextStyle style;
  style.SingleLine = true;
  style.Clipping = true;
  // The inside in up to three pieces along the bar: background, fill, background. Each
  // gets the text in the colour that stands out from its own colour under the text's middle.
  const bool vertical = FOrientation == Nuv::pbVertical || FOrientation == Nuv::pbTopDown;
  Nuv::TRect pieces[3] = {inside, {}, {}};
  int n = 1;
  if (!Empty(fill)) {
    Nuv::TRect before = inside, after = inside, middle = inside;
    if (vertical) {
      before.Bottom = std::max(inside.Top, fill.Top);
      middle.Top = fill.Top, middle.Bottom = fill.Bottom;
      after.Top = std::min(inside.Bottom, fill.Bottom);
    } else {
      before.Right = std::max(inside.Left, fill.Left);
      middle.Left = fill.Left, middle.Right = fill.Right;
      after.Left = std::min(inside.Right, fill.Right);
    }
    pieces[0] = before, pieces[1] = middle, pieces[2] = after;
    n = 3;
  }
  // The colours are read before any text is drawn.
  TGraphicsColor colour[3];
  for (int i = 0; i < n; ++i) {
    if (Empty(pieces[i])) continue;
    Nuv::TPoint m = Middle(pieces[i]);
    if (vertical) m.X = std::clamp(W / 2, inside.Left, inside.Right - 1);
    else m.Y = std::clamp(H / 2, inside.Top, inside.Bottom - 1);
    colour[i] = ReadableOn(c.Pixel(m.X, m.Y));
  }
  for (int i = 0; i < n; ++i) {
    if (Empty(pieces[i])) continue;
    c.Font().SetColor(colour[i]);
    c.TextRect(pieces[i], x, y, text, style);
  }
}

std::string TNuvProgressBar::Text() const {
  const int64_t range = int64_t{FMax} - FMin;
  const int64_t reached = int64_t{FPosition} - FMin;
  const double share = range == 0 ? (reached > 0 ? 100.0 : 0.0)
                                  : 100.0 * static_cast<double>(reached) / static_cast<double>(range);
  const auto percent = static_cast<int64_t>(Nuv::RoundHalfEven(share));
  std::string out;
  for (size_t i = 0; i < FTextFormat.size(); ++i) {
    const char ch = FTextFormat[i];
    const char next = i + 1 < FTextFormat.size() ? FTextFormat[i + 1] : '\0';
    if (ch == '%') {
      switch (next) {
        case 'p': out += std::to_string(percent); ++i; continue;
        case 'v': out += std::to_string(FPosition); ++i; continue;
        case 'n': out += std::to_string(FMin); ++i; continue;
        case 'm': out += std::to_string(FMax); ++i; continue;
        case '%': out += '%'; ++i; continue;
        default: break;
      }
    }
    out += ch;
  }
  return out;
}

// ---------------------------------------------------------------- busy bar

TNuvProgressBar::~TNuvProgressBar() = default;

bool TNuvProgressBar::Showing() const {
  const Nuv::TCustomForm* form = GetParentForm();
  return form && form->WindowCreated() && IsVisible();
}

void TNuvProgressBar::UpdateMarquee() {
  const bool run = FStyle == pbstMarquee && Showing();
  if (!run) {
    FMarquee.reset();
    return;
  }
  if (FMarquee) return;
  FMarquee = std::make_unique<Nuv::TTimer>(nullptr);
  FMarquee->SetInterval(static_cast<uint32_t>(FMarqueeInterval));
  FMarquee->OnTimer = [this](Nuv::TObject*) {
    // A form or parent hidden since the last step: the timer goes, and the next paint of
    // the bar (it comes when the bar is shown again) brings it back.
    if (!Showing()) {
      FMarquee.reset();
      return;
    }
    StepMarquee();
  };
}

void TNuvProgressBar::StepMarquee() {
  ++FMarqueePhase;
  Invalidate();
}

void TNuvProgressBar::SetStyle(TProgressBarStyle Value) {
  FStyle = Value;
  FMarqueePhase = 0;
  UpdateMarquee();
  Invalidate();
  AccessibleChanged();
}

void TNuvProgressBar::SetMarqueeInterval(int32_t Value) {
  if (Value < 1)
    throw std::out_of_range("TNuvProgressBar.MarqueeInterval must be at least 1, not " +
                            std::to_string(Value));
  FMarqueeInterval = Value;
  if (FMarquee) FMarquee->SetInterval(static_cast<uint32_t>(Value));
}

void TNuvProgressBar::SetShowText(bool Value) {
  FShowText = Value;
  Invalidate();
  AccessibleChanged();
}

void TNuvProgressBar::SetTextFormat(const std::string& Value) {
  FTextFormat = Value;
  Invalidate();
  AccessibleChanged();
}

void TNuvProgressBar::CMVisibleChanged(Nuv::TLMessage& Message) {
  Nuv::TGraphicControl::CMVisibleChanged(Message);
  if (!Visible()) FMarquee.reset();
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
  if (FStyle == pbstMarquee) info.States |= Nuv::asBusy;
  if (FShowText) info.Description = Text();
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
        .Enum<TProgressBarStyle>("Style", &T::Style, &T::SetStyle, {"pbstNormal", "pbstMarquee"},
                                 pbstNormal)
        .Integer("MarqueeInterval", &T::MarqueeInterval, &T::SetMarqueeInterval, 30)
        .WithRange(1, INT32_MAX)
        .Boolean("ShowText", &T::ShowText, &T::SetShowText, false)
        .String("TextFormat", &T::TextFormat, &T::SetTextFormat, std::string("%p%"))
        .String("AccessibleName", &T::AccessibleName, &T::SetAccessibleName, std::string())
        .String("AccessibleDescription", &T::AccessibleDescription, &T::SetAccessibleDescription,
                std::string())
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
