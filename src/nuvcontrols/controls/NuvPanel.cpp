// The panel: its colour table and schemes, the gradient face, caption and bevels, and the
// class table.
#include <nuvcontrols/controls/NuvPanel.h>

#include <nuvcontrols/controls/NuvGraphics.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/graphics/InsetFrames.h>
#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/Palette.h>

namespace NuvPanel {

using Nuv::TCanvas;

using T = TNuvPanel;
using S = TSchemeColors;

// DrawGradient takes the fill direction as its ordinal.
static_assert(fdHorizontal == NuvGraphics::gdHorizontal && fdVertical == NuvGraphics::gdVertical &&
              fdDiagonal == NuvGraphics::gdDiagonal);

struct TSchemeColors {
  TGraphicsColor ColorFace, ColorGrad, ColorLight, ColorDark;
};

// Slot, name, field, scheme column and (unused: the panel has no source text) line, in
// declaration order.
const T::TColorRow T::kColors[4] = {
    {ciColorFace, "ColorFace", &T::FColorFace, &S::ColorFace, 0},
    {ciColorGrad, "ColorGrad", &T::FColorGrad, &S::ColorGrad, 1},
    {ciColorLight, "ColorLight", &T::FColorLight, &S::ColorLight, 2},
    {ciColorDark, "ColorDark", &T::FColorDark, &S::ColorDark, 3},
};

namespace {
// Rows by scheme ordinal; csCustom has none.
constexpr TSchemeColors kSchemes[] = {
    {0, 0, 0, 0},
    {0x00FFFFFF, 0x00A4E1FF, 0x00008FD5, 0x0000699B},  // csDesert
    {0x00FFFFFF, 0x00B0F2CB, 0x003EB56A, 0x00156F37},  // csGrass
    {0x00FFFFFF, 0x00DAE0DE, 0x007D7D7D, 0x00626262},  // csSilver
    {0x00FFFFFF, 0x00FFE0C1, 0x00F0964D, 0x00B35900},  // csSky
    {0x00FFFFFF, 0x00CCCCFF, 0x000651CC, 0x0000009D},  // csRose
    {0x00FFFFFF, 0x00BFFFFF, 0x00009595, 0x00006464},  // csSun
};
}  // namespace

TNuvPanel::TNuvPanel(Nuv::TComponent* AOwner) : Nuv::TCustomPanel(AOwner) {
  FFillDirection = fdVertical;
  SetColorScheme(csDesert);
}

void TNuvPanel::SetColor(int Index, TGraphicsColor Value) {
  if (const TColorRow* row = NuvColorTable::FindColor(kColors, Index)) this->*row->Field = Value;
  FColorScheme = csCustom;
  Invalidate();
}

void TNuvPanel::SetColorScheme(TColorScheme Value) {
  FColorScheme = Value;
  if (Value != csCustom && Value <= csSun)
    for (const TColorRow& row : kColors) this->*row.Field = kSchemes[Value].*row.Column;
  Invalidate();
}

void TNuvPanel::SetFillDirection(TFillDirection Value) {
  FFillDirection = Value;
  Invalidate();
}

void TNuvPanel::DrawFrame(TCanvas& Canvas, int32_t i, TGraphicsColor TopLeftColor,
                          TGraphicsColor BottomRightColor) {
  Nuv::DrawInsetFrame(Canvas, ClientWidth(), ClientHeight(), i, TopLeftColor, BottomRightColor);
}

void TNuvPanel::DrawBevel(TCanvas& Canvas, int32_t Offset, int32_t Width, TGraphicsColor TopLeftColor,
                          TGraphicsColor BottomRightColor) {
  // Only the frames that can show: a huge BevelWidth costs no more than the client size.
  const int64_t end = Nuv::VisibleInsetEnd(Offset, Width, ClientWidth(), ClientHeight());
  for (int64_t i = Offset; i < end; ++i)
    DrawFrame(Canvas, static_cast<int32_t>(i), TopLeftColor, BottomRightColor);
}

void TNuvPanel::Paint() {
  const int32_t cw = ClientWidth(), ch = ClientHeight();
  TCanvas& canvas = Canvas();
  // A panel too large for an off-screen bitmap of its size is left unpainted.
  if (!Nuv::TBitmap::CanAllocate(cw, ch, canvas.DeviceScale())) return;
  // In the paint cycle the picture goes straight onto the panel's place, and is presented
  // with the rest of the cycle: the pixels an off-screen bitmap gave, without the copy of
  // all of them (a third of a 3840 x 2160 repaint). Painted at once it is drawn off-screen
  // first, so that it appears whole, in one present.
  const Nuv::TCustomForm* form = GetParentForm();
  if (form && !form->PaintArea().IsEmpty()) {
    // From a fresh canvas's pen and brush, as off-screen; the canvas is left as it was.
    const Nuv::TPen pen = canvas.Pen();
    const Nuv::TBrush brush = canvas.Brush();
    const Nuv::TFont font = canvas.Font();
    canvas.Pen().Assign(Nuv::TPen());
    canvas.Brush().Assign(Nuv::TBrush());
    canvas.MoveTo(0, 0);
    PaintOn(canvas);
    canvas.Pen().Assign(pen);
    canvas.Brush().Assign(brush);
    canvas.Font().Assign(font);
    return;
  }
  Nuv::TBitmap bmp(canvas);
  bmp.SetSize(cw, ch);
  PaintOn(bmp.Canvas());
  canvas.Draw(0, 0, bmp);
}

void TNuvPanel::PaintOn(TCanvas& c) {
  const int32_t cw = ClientWidth(), ch = ClientHeight();
  const int32_t bw = BevelWidth();

  NuvGraphics::DrawGradient(c, Nuv::TRect{0, 0, cw, ch}, FColorFace, FColorGrad, FFillDirection,
                            NuvGraphics::gpOrigin);
  c.Font().Assign(Font());

  const int32_t tw = c.TextWidth(Caption());
  // In 64 bits: BevelWidth may be any positive 32-bit value.
  int64_t x = 0;
  switch (Alignment()) {
    case Nuv::taLeftJustify: x = int64_t{bw} + 2; break;
    case Nuv::taRightJustify: x = int64_t{cw} - bw - 2 - tw; break;
    case Nuv::taCenter: x = (int64_t{cw} - tw) / 2; break;
  }
  if (BevelInner() != Nuv::bvNone && BevelOuter() != Nuv::bvNone) {
    if (Alignment() == Nuv::taLeftJustify) x += bw;
    else if (Alignment() == Nuv::taRightJustify) x -= bw;
  }
  c.Brush().SetStyle(Nuv::bsClear);
  // The sample string fixes the height, so every caption sits on the same line.
  const int32_t y = (ch - c.TextHeight("AaBbCcDd")) / 2;
  c.TextOut(Nuv::SaturateToInt32(x), y, Caption());

  auto colorsOf = [this](Nuv::TGraphicsBevelCut cut, TGraphicsColor& tl, TGraphicsColor& br) {
    tl = cut == Nuv::bvLowered ? FColorDark : FColorLight;
    br = cut == Nuv::bvLowered ? FColorLight : FColorDark;
  };
  TGraphicsColor tl, br;
  if (BevelOuter() != Nuv::bvNone) {
    colorsOf(BevelOuter(), tl, br);
    DrawBevel(c, 0, bw, tl, br);
  }
  if (BevelInner() != Nuv::bvNone) {
    colorsOf(BevelInner(), tl, br);
    DrawBevel(c, BevelOuter() != Nuv::bvNone ? bw : 0, bw, tl, br);
  }
}

const Nuv::TClassInfo& TNuvPanel::StaticClassInfo() {
  static const Nuv::TClassInfo info = [] {
    Nuv::TClassBuilder<T> b("TNuvPanel", &Nuv::TCustomPanel::StaticClassInfo());
    b.Creatable().OwnList().Publish({"Left", "Height", "Top", "Width"});
    NuvColorTable::PublishColors(b, kColors, &T::SetColor);
    return b.Enum<TColorScheme>("ColorScheme", &T::ColorScheme, &T::SetColorScheme,
                            {"csCustom", "csDesert", "csGrass", "csSilver", "csSky", "csRose", "csSun"})
        .Enum<TFillDirection>("FillDirection", &T::FillDirection, &T::SetFillDirection,
                              {"fdHorizontal", "fdVertical", "fdDiagonal"})
        .Publish({"Align", "Alignment", "Anchors", "AutoSize", "BevelInner", "BevelOuter",
                  "BevelWidth", "BorderStyle", "Caption", "Cursor", "DockSite", "DragKind",
                  "DragMode", "Enabled", "Font", "HelpContext", "Hint", "ParentFont", "ShowHint",
                  "PopupMenu", "TabOrder", "TabStop", "Tag", "UseDockManager", "Visible"})
        .Publish({"OnClick", "OnConstrainedResize", "OnDblClick", "OnDockDrop", "OnDockOver",
                  "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEndDock", "OnEnter", "OnExit",
                  "OnGetSiteInfo", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize",
                  "OnStartDock", "OnStartDrag", "OnUnDock"})
        .String("AccessibleName", &T::AccessibleName, &T::SetAccessibleName, std::string())
        .String("AccessibleDescription", &T::AccessibleDescription, &T::SetAccessibleDescription,
                std::string())
        .Build();
  }();
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}

void Register() { Nuv::RegisterComponents("NuvControls", {&TNuvPanel::StaticClassInfo()}); }

}  // namespace NuvPanel
