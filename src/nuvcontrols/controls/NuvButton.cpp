// The button's model: its colour table and schemes, the property setters, the scheme source
// text and the class table.
#include <nuvcontrols/controls/NuvButton.h>

#include <iterator>
#include <optional>
#include <string>

#include <nuvcontrols/graphics/Accelerator.h>
#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/Palette.h>

namespace NuvButton {

using T = TNuvButton;
using S = TSchemeColors;

// One scheme's colours, named as the properties are and in their order, and its Gradient. A
// colour a scheme does not set is empty: the plain schemes leave the gradient end colours as
// they are.
struct TSchemeColors {
  // The row's own name for itself. Loading a scheme picks the row by position and does not read
  // this; it is there so that RowsInSchemeOrder can compare it with that position.
  TColorScheme Scheme;
  // Not optional, unlike the colours: each scheme load decides the gradient, so choosing a plain
  // scheme turns off one that was switched on by hand.
  bool Gradient;
  // The rows of kSchemes fill these members by position, and all the colours have one type, so two
  // swapped values still compile. Dark comes before light here: in the csNeoDesert row the third
  // colour, 0x00009CE8, is ColorDark and the fourth, 0x00B9E7FF, is ColorLight.
  std::optional<TGraphicsColor> ColorFace, ColorGrad, ColorDark;
  std::optional<TGraphicsColor> ColorLight, ColorBorder, ColorText;
  std::optional<TGraphicsColor> OverColorFace, OverColorGrad, OverColorDark;
  std::optional<TGraphicsColor> OverColorLight, OverColorBorder, OverColorText;
  std::optional<TGraphicsColor> DownColorFace, DownColorGrad, DownColorDark;
  std::optional<TGraphicsColor> DownColorLight, DownColorBorder, DownColorText;
  std::optional<TGraphicsColor> DisabledColorFace, DisabledColorGrad, DisabledColorDark;
  std::optional<TGraphicsColor> DisabledColorLight, DisabledColorBorder, DisabledColorText;
  // One colour shared by all states, which is why it stands alone at the end of each row.
  std::optional<TGraphicsColor> ColorFocusRect;
};

// Slot, name, field, scheme column and source line, in declaration order. Within each state
// the source text runs face, gradient, light, dark, border, text.
const T::TColorRow T::kColors[25] = {
    {ciColorFace, "ColorFace", &T::FColorFace, &S::ColorFace, 0},
    {ciColorGrad, "ColorGrad", &T::FColorGrad, &S::ColorGrad, 1},
    {ciColorDark, "ColorDark", &T::FColorDark, &S::ColorDark, 3},
    {ciColorLight, "ColorLight", &T::FColorLight, &S::ColorLight, 2},
    {ciColorBorder, "ColorBorder", &T::FColorBorder, &S::ColorBorder, 4},
    {ciColorText, "ColorText", &T::FColorText, &S::ColorText, 5},
    {ciOverColorFace, "OverColorFace", &T::FOverColorFace, &S::OverColorFace, 6},
    {ciOverColorGrad, "OverColorGrad", &T::FOverColorGrad, &S::OverColorGrad, 7},
    {ciOverColorDark, "OverColorDark", &T::FOverColorDark, &S::OverColorDark, 9},
    {ciOverColorLight, "OverColorLight", &T::FOverColorLight, &S::OverColorLight, 8},
    {ciOverColorBorder, "OverColorBorder", &T::FOverColorBorder, &S::OverColorBorder, 10},
    {ciOverColorText, "OverColorText", &T::FOverColorText, &S::OverColorText, 11},
    {ciDownColorFace, "DownColorFace", &T::FDownColorFace, &S::DownColorFace, 12},
    {ciDownColorGrad, "DownColorGrad", &T::FDownColorGrad, &S::DownColorGrad, 13},
    {ciDownColorDark, "DownColorDark", &T::FDownColorDark, &S::DownColorDark, 15},
    {ciDownColorLight, "DownColorLight", &T::FDownColorLight, &S::DownColorLight, 14},
    {ciDownColorBorder, "DownColorBorder", &T::FDownColorBorder, &S::DownColorBorder, 16},
    {ciDownColorText, "DownColorText", &T::FDownColorText, &S::DownColorText, 17},
    {ciDisabledColorFace, "DisabledColorFace", &T::FDisabledColorFace, &S::DisabledColorFace, 18},
    {ciDisabledColorGrad, "DisabledColorGrad", &T::FDisabledColorGrad, &S::DisabledColorGrad, 19},
    {ciDisabledColorDark, "DisabledColorDark", &T::FDisabledColorDark, &S::DisabledColorDark, 21},
    {ciDisabledColorLight, "DisabledColorLight", &T::FDisabledColorLight, &S::DisabledColorLight, 20},
    {ciDisabledColorBorder, "DisabledColorBorder", &T::FDisabledColorBorder, &S::DisabledColorBorder, 22},
    {ciDisabledColorText, "DisabledColorText", &T::FDisabledColorText, &S::DisabledColorText, 23},
    {ciColorFocusRect, "ColorFocusRect", &T::FColorFocusRect, &S::ColorFocusRect, 24},
};

namespace {

// An empty entry is not the same as colour 0: the 0x00000000 of the text columns is written as
// black, while kKeep leaves the button's current colour alone.
constexpr std::nullopt_t kKeep = std::nullopt;

// Rows in the order of TColorScheme; csCustom has none, so it changes nothing. The six
// csNeo schemes set every colour and turn the gradient on, the six plain ones turn it off.
constexpr TSchemeColors kSchemes[] = {
    {csNeoDesert, true,
     0x00C6ECFF, 0x0037BEFF, 0x00009CE8, 0x00B9E7FF, 0x00005680, 0x00000000,
     0x00B3E7FF, 0x0000A3F0, 0x00008ED2, 0x0095DAFF, 0x00005680, 0x00000000,
     0x002BBAFF, 0x0077D2FF, 0x008AD9FF, 0x000077B7, 0x000070A6, 0x00000000,
     0x00EEEEEE, 0x00FFFFFF, 0x00D2D2D2, 0x00FFFFFF, 0x00808080, 0x00808080,
     0x004080FF},
    {csNeoGrass, true,
     0x00DDF9E8, 0x005EDF8E, 0x0024B95C, 0x00CBF5DB, 0x00156F37, 0x00000000,
     0x00BFF2D2, 0x003DD877, 0x0023B459, 0x00B5F0CB, 0x0017793D, 0x00000000,
     0x004EDC83, 0x0080E6A6, 0x0089E7AC, 0x00177D3E, 0x00167439, 0x00000000,
     0x00EEEEEE, 0x00FFFFFF, 0x00D2D2D2, 0x00FFFFFF, 0x00808080, 0x00808080,
     0x0024B95C},
    {csNeoSilver, true,
     0x00F3F3F3, 0x00BCBCBC, 0x00A7A7A7, 0x00F7F7F7, 0x00626262, 0x00000000,
     0x00F0F0F0, 0x00A6A6A6, 0x00A2A2A2, 0x00EEEEEE, 0x00757575, 0x00000000,
     0x00CACACA, 0x00DADADA, 0x00E9E9E9, 0x007C7C7C, 0x004E4E4E, 0x00000000,
     0x00EEEEEE, 0x00FFFFFF, 0x00D2D2D2, 0x00FFFFFF, 0x00808080, 0x00808080,
     0x00ADADAD},
    {csNeoSky, true,
     0x00FFEEDD, 0x00FFB66C, 0x00FFA851, 0x00FFECD9, 0x00B35900, 0x00000000,
     0x00FFEBD7, 0x00FFA346, 0x00FF9E3E, 0x00FFE4CA, 0x00B35900, 0x00000000,
     0x00FFB366, 0x00FFCE9D, 0x00FFD3A8, 0x00FF9E3E, 0x00B35900, 0x00000000,
     0x00EEEEEE, 0x00FFFFFF, 0x00D2D2D2, 0x00FFFFFF, 0x00808080, 0x00808080,
     0x00FFA953},
    {csNeoRose, true,
     0x00E8E8FF, 0x009595FF, 0x008282FF, 0x00DDDDFF, 0x0000009D, 0x00000000,
     0x00DFDFFF, 0x007777FF, 0x006A6AFF, 0x00D7D7FF, 0x0000009D, 0x00000000,
     0x00A6A6FF, 0x00B9B9FF, 0x00CECEFF, 0x005E5EFF, 0x0000009D, 0x00000000,
     0x00EEEEEE, 0x00FFFFFF, 0x00D2D2D2, 0x00FFFFFF, 0x00808080, 0x00808080,
     0x005E5EFF},
    {csNeoSun, true,
     0x00F0FFFF, 0x0020D8F9, 0x0000BBBB, 0x00F2FFFF, 0x00006464, 0x00000000,
     0x00D5FCFF, 0x0005BCDC, 0x0000A6A6, 0x00CCFFFF, 0x00006464, 0x00000000,
     0x0005D1F5, 0x0066F0FB, 0x0066F3FF, 0x00008484, 0x00006464, 0x00000000,
     0x00EEEEEE, 0x00FFFFFF, 0x00D2D2D2, 0x00FFFFFF, 0x00808080, 0x00808080,
     0x0000BBBB},
    {csDesert, false,
     0x0095DDFF, kKeep, 0x00009CE8, 0x00B9E7FF, 0x00005680, 0x00000000,
     0x006FD0FF, kKeep, 0x00008ED2, 0x0095DAFF, 0x00005680, 0x00000000,
     0x006FD0FF, kKeep, 0x008AD9FF, 0x000077B7, 0x000070A6, 0x00000000,
     0x00E2E2E2, kKeep, 0x00D8D8D8, 0x00EAEAEA, 0x00C4C4C4, 0x00808080,
     0x004080FF},
    {csGrass, false,
     0x0098EBB7, kKeep, 0x0024B95C, 0x00CBF5DB, 0x00156F37, 0x00000000,
     0x0068E196, kKeep, 0x0023B459, 0x00B5F0CB, 0x0017793D, 0x00000000,
     0x004EDC83, kKeep, 0x0089E7AC, 0x00177D3E, 0x00167439, 0x00000000,
     0x00E2E2E2, kKeep, 0x00D8D8D8, 0x00EAEAEA, 0x00C4C4C4, 0x00808080,
     0x0000A421},
    {csSky, false,
     0x00FFE0C1, kKeep, 0x00FFA953, 0x00FFECD9, 0x00B35900, 0x00000000,
     0x00FFCD9B, kKeep, 0x00FFB164, 0x00FFE4CA, 0x00B35900, 0x00000000,
     0x00FFC082, kKeep, 0x00FFD3A8, 0x00FF9122, 0x00B35900, 0x00000000,
     0x00E2E2E2, kKeep, 0x00D8D8D8, 0x00EAEAEA, 0x00C4C4C4, 0x00808080,
     0x00DC9B14},
    {csSun, false,
     0x00A8FFFF, kKeep, 0x0000BBBB, 0x00F2FFFF, 0x00006464, 0x00000000,
     0x0066F3FF, kKeep, 0x0000A6A6, 0x00CCFFFF, 0x00006464, 0x00000000,
     0x0022EEFF, kKeep, 0x0066F3FF, 0x00008484, 0x00006464, 0x00000000,
     0x00E2E2E2, kKeep, 0x00D8D8D8, 0x00EAEAEA, 0x00C4C4C4, 0x00808080,
     0x00008CF4},
    {csRose, false,
     0x00C6C6FF, kKeep, 0x008282FF, 0x00DDDDFF, 0x0000009D, 0x00000000,
     0x00B0B0FF, kKeep, 0x006A6AFF, 0x00D7D7FF, 0x0000009D, 0x00000000,
     0x009F9FFF, kKeep, 0x008888FF, 0x005E5EFF, 0x0000009D, 0x00000000,
     0x00E2E2E2, kKeep, 0x00D8D8D8, 0x00EAEAEA, 0x00C4C4C4, 0x00808080,
     0x005E5EFF},
    {csSilver, false,
     0x00E0E0E0, kKeep, 0x00AEAEAE, 0x00F7F7F7, 0x00626262, 0x00000000,
     0x00CFCFCF, kKeep, 0x00797979, 0x00EEEEEE, 0x00757575, 0x00000000,
     0x00D3D3D3, kKeep, 0x00E9E9E9, 0x007C7C7C, 0x004E4E4E, 0x00000000,
     0x00E2E2E2, kKeep, 0x00D8D8D8, 0x00EAEAEA, 0x00C4C4C4, 0x00808080,
     0x008A8A8A},
};

// Evaluated at compile time. SetColorScheme indexes kSchemes with the enumerator itself, so a row
// out of place would load another scheme's colours under the chosen name.
constexpr bool RowsInSchemeOrder() {
  for (size_t i = 0; i < std::size(kSchemes); ++i)
    if (kSchemes[i].Scheme != i) return false;
  // The enumerators 0 to 11 need rows and csCustom is 12, so the count must equal it. The loop
  // alone would accept a table whose last row is missing, and selecting csSilver would then read
  // past the end.
  return std::size(kSchemes) == csCustom;
}
static_assert(RowsInSchemeOrder(), "one row per scheme, in the order of TColorScheme");

}  // namespace

// The glyph is created here and stays for the button's whole life, since Glyph and SetGlyph use
// the pointer without a null test. The scheme is loaded before the three gradient end colours are
// written, because loading it afterwards would replace them.
TNuvButton::TNuvButton(Nuv::TComponent* AOwner) : Nuv::TCustomControl(AOwner) {
  SetWidth(75);
  SetHeight(25);
  FCtl3D = true;
  FGlyph = std::make_unique<Nuv::TBitmap>();
  SetTransparentGlyph(true);
  FGradient = false;
  SetTabStop(true);
  FSpacing = 4;
  FCancel = false;
  FDefault = false;
  FHotTrack = true;
  // Loads all 25 colours and also the row's Gradient flag, so a new button has its gradient on
  // although FGradient was just set to false.
  SetColorScheme(csNeoDesert);
  FMouseDown = false;
  // A new button's hot, pressed and disabled faces run towards white. Written past SetColor,
  // so ColorScheme still reads csNeoDesert.
  FOverColorGrad = Nuv::clWhite;
  // Selecting csNeoDesert again later loads the row's own end colours instead, 0x0000A3F0 for the
  // hot face and 0x0077D2FF for the pressed one.
  FDownColorGrad = Nuv::clWhite;
  FDisabledColorGrad = Nuv::clWhite;
}

// Frees the glyph ahead of the other members and the base class; Glyph must not be called from
// here on.
TNuvButton::~TNuvButton() { FGlyph.reset(); }

// Finds the property's row by its slot and writes the field through the row's member pointer, so
// one method serves all 25 colours. An index without a row changes no colour but still switches
// the scheme to csCustom and asks for a repaint.
void TNuvButton::SetColor(int Index, TGraphicsColor Value) {
  if (const TColorRow* row = NuvColorTable::FindColor(kColors, Index)) this->*row->Field = Value;
  // SetColorScheme calls SetColor for each colour it loads, and this call goes back into it. The
  // recursion ends there, because csCustom loads nothing.
  SetColorScheme(csCustom);
  Invalidate();
}

// Goes through kColors and copies each colour the scheme's row holds into the button by way of
// SetColor.
void TNuvButton::SetColorScheme(TColorScheme Value) {
  FColorScheme = Value;
  // Keeps the index inside the twelve rows; csCustom is recorded and leaves colours and gradient
  // as they are.
  if (Value < csCustom) {
    const TSchemeColors& scheme = kSchemes[Value];
    // An empty entry is skipped, so the result can depend on the scheme before: csDesert chosen
    // after csNeoSky keeps the ColorGrad 0x00FFB66C, which shows again once Gradient is turned on.
    for (const TColorRow& row : kColors)
      if (const std::optional<TGraphicsColor>& color = scheme.*row.Column) SetColor(row.Index, *color);
    SetGradient(scheme.Gradient);
  }
  Invalidate();
  // Every SetColor on the way switched the scheme to csCustom.
  FColorScheme = Value;
}

// Like the other look setters down to SetGradient, this does not compare with the old value:
// writing the same value again also asks for a repaint.
void TNuvButton::SetCtl3D(bool Value) {
  FCtl3D = Value;
  Invalidate();
}

void TNuvButton::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  Invalidate();
}

// Copies into the existing bitmap object instead of replacing it, so a reference obtained from
// Glyph stays valid and shows the new image.
void TNuvButton::SetGlyph(const Nuv::TBitmap& Value) {
  FGlyph->Assign(Value);
  Invalidate();
}

// The value is stored as given, zero and negative numbers included.
void TNuvButton::SetSpacing(int32_t Value) {
  FSpacing = Value;
  Invalidate();
}

// Only the flag changes; the stored image keeps all its pixels.
void TNuvButton::SetTransparentGlyph(bool Value) {
  FTransparentGlyph = Value;
  Invalidate();
}

// Leaves ColorScheme alone, unlike a colour write: a button can read csDesert and still have its
// gradient on.
void TNuvButton::SetGradient(bool Value) {
  FGradient = Value;
  Invalidate();
}

// The flag is stored before the accessibility notice, because DescribeAccessible reads it to
// report the default state. Other buttons of the form are not touched here.
void TNuvButton::SetDefault(bool Value) {
  FDefault = Value;
  AccessibleChanged();
  // Before the button has a window handle only the flag is kept, and the form is not told.
  if (!HandleAllocated()) return;
  // Passes the control that is already active, so the form goes through its focus handling without
  // the focus moving. A button that has no form yet is skipped.
  if (Nuv::TCustomForm* form = GetParentForm()) form->FocusChanged(form->ActiveControl());
}

std::unique_ptr<Nuv::TStringList> TNuvButton::SchemeSourceLines() const {
  // The focus rectangle's label has a second space after the assignment sign.
  return NuvColorTable::SourceLines(kColors, *this, [](const TColorRow& row) {
    // Gives "ColorFace:= " for an ordinary row and "ColorFocusRect:=  " for the last one, which is
    // recognised by its scheme column.
    return std::string(row.Name) + (row.Column == &S::ColorFocusRect ? ":=  " : ":= ");
  });
}

// The base class fills in the description first, so that the button's own role, name and key
// binding replace what it put there, while the states are added to its own.
void TNuvButton::DescribeAccessible(Nuv::TAccessibleInfo& info) const {
  Nuv::TCustomControl::DescribeAccessible(info);
  info.Role = Nuv::arPushButton;
  Nuv::TAcceleratedText shown = Nuv::StripAccelerators(Caption());
  // The accelerator is a range within the stripped text: for the caption "&Save" the text is
  // "Save" and the range 0 to 1 gives "S". Equal ends give an empty binding. It has to be cut out
  // before the next statement moves the text away.
  info.KeyBinding = shown.Text.substr(shown.AccelStart, shown.AccelEnd - shown.AccelStart);
  info.Name = std::move(shown.Text);
  info.Clickable = true;
  if (FState == bsDown) info.States |= Nuv::asPressed;
  if (FDefault) info.States |= Nuv::asDefault;
}

// Both statics are initialised once, at the first call, and later calls return the same object.
// The description is complete before it is registered.
const Nuv::TClassInfo& TNuvButton::StaticClassInfo() {
  // The glyph is an image, which the text form of a stored control cannot hold: it is set in
  // code and not listed here.
  static const Nuv::TClassInfo info = [] {
    Nuv::TClassBuilder<T> b("TNuvButton", &Nuv::TCustomControl::StaticClassInfo());
    b.Creatable().OwnList().Publish({"Left", "Height", "Top", "Width"});
    // Publishes the colours from kColors, so a new colour property needs its row there and no
    // entry in this chain. Writes made through the class table go to the indexed SetColor and
    // therefore select csCustom too.
    NuvColorTable::PublishColors(b, kColors, &T::SetColor);
    // The names stand in the order of the enumerators, and the compile-time check on kSchemes does
    // not cover them: a new scheme needs its name added here at the same place. Setting a scheme
    // after single colours replaces those its row gives.
    return b.Enum<TColorScheme>("ColorScheme", &T::ColorScheme, &T::SetColorScheme,
                            {"csNeoDesert", "csNeoGrass", "csNeoSilver", "csNeoSky", "csNeoRose",
                             "csNeoSun", "csDesert", "csGrass", "csSky", "csSun", "csRose",
                             "csSilver", "csCustom"})
        .Boolean("Ctl3D", &T::Ctl3D, &T::SetCtl3D)
        .Enum<TButtonLayout>("Layout", &T::Layout, &T::SetLayout,
                             {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"})
        .Integer("Spacing", &T::Spacing, &T::SetSpacing)
        .Boolean("TransparentGlyph", &T::TransparentGlyph, &T::SetTransparentGlyph)
        .Boolean("Gradient", &T::Gradient, &T::SetGradient)
        .Boolean("HotTrack", &T::HotTrack, &T::SetHotTrack)
        .Publish({"Action", "Align", "Anchors", "BiDiMode"})
        .Boolean("Cancel", &T::Cancel, &T::SetCancel, false)
        .Publish({"Caption", "Constraints"})
        .Boolean("Default", &T::Default, &T::SetDefault, false)
        .Publish({"DragCursor", "DragKind", "DragMode", "Enabled", "Font"})
        .Integer("ModalResult", &T::ModalResult, &T::SetModalResult, 0)
        .Publish({"ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
                  "TabOrder", "TabStop"})
        .WithDefault(1)
        .Publish({"Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
                  "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
                  "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"})
        .String("AccessibleName", &T::AccessibleName, &T::SetAccessibleName, std::string())
        .String("AccessibleDescription", &T::AccessibleDescription, &T::SetAccessibleDescription,
                std::string())
        .Build();
  }();
  // The comma expression makes the registration the initialiser of a static, so it runs once
  // however often the function is called.
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}

// Asking for the class table here also registers the class for form descriptions, if nothing has
// used it before.
void Register() { Nuv::RegisterComponents("NuvControls", {&TNuvButton::StaticClassInfo()}); }

}  // namespace NuvButton
