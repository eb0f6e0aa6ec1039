/*
 * Manages the button's look as data: four states of six colours each plus a focus rectangle
 * colour, filled from built-in scheme tables or set one at a time by index. SetColor and
 * SetColorScheme work as a pair: a single colour change marks the scheme csCustom, while a named
 * scheme writes its colours through SetColor and then puts its own name back. The other setters
 * mostly store a value and ask for a repaint. The class description at the end exposes these
 * properties by name, and the colours can also be written out as lines of assignments.
 */
#include "controls/NuvButton.h"

#include "platform/ui/ClassBuilder.h"
#include "platform/ui/Palette.h"

namespace NuvButton {

using T = TNuvButton;

// By colour index.
TGraphicsColor TNuvButton::* const TNuvButton::kColorFields[25] = {
    &T::FColorFace,         &T::FColorGrad,          &T::FColorDark,
    &T::FColorLight,        &T::FColorBorder,        &T::FColorText,
    &T::FOverColorFace,     &T::FOverColorGrad,      &T::FOverColorDark,
    &T::FOverColorLight,    &T::FOverColorBorder,    &T::FOverColorText,
    &T::FDownColorFace,     &T::FDownColorGrad,      &T::FDownColorDark,
    &T::FDownColorLight,    &T::FDownColorBorder,    &T::FDownColorText,
    &T::FDisabledColorFace, &T::FDisabledColorGrad,  &T::FDisabledColorDark,
    &T::FDisabledColorLight, &T::FDisabledColorBorder, &T::FDisabledColorText,
    &T::FColorFocusRect,
};

namespace {

// Four states times six colours, plus the focus rectangle at index 24. The scheme tables and the
// line table below take their size from this, but kColorFields spells out its own 25, so the two
// must change together. A row left out of a scheme table would still compile and read as colour 0,
// since missing initialisers become zero.
constexpr int kColorCount = 25;

// The gradient end colours, which the plain schemes leave alone.
constexpr bool IsGradientEnd(int index) {
  // The gradient colour stands second in each group of six: 6 * state + 1 gives 1, 7, 13 and 19
  // for states 0 to 3. Reordering kColorFields means changing these numbers too.
  return index == 1 || index == 7 || index == 13 || index == 19;
}

// Rows by colour index, columns csNeoDesert, csNeoGrass, csNeoSilver, csNeoSky, csNeoRose,
// csNeoSun.
constexpr TGraphicsColor kNeoSchemes[kColorCount][6] = {
    {0x00C6ECFF, 0x00DDF9E8, 0x00F3F3F3, 0x00FFEEDD, 0x00E8E8FF, 0x00F0FFFF},  // ColorFace
    {0x0037BEFF, 0x005EDF8E, 0x00BCBCBC, 0x00FFB66C, 0x009595FF, 0x0020D8F9},  // ColorGrad
    {0x00009CE8, 0x0024B95C, 0x00A7A7A7, 0x00FFA851, 0x008282FF, 0x0000BBBB},  // ColorDark
    {0x00B9E7FF, 0x00CBF5DB, 0x00F7F7F7, 0x00FFECD9, 0x00DDDDFF, 0x00F2FFFF},  // ColorLight
    {0x00005680, 0x00156F37, 0x00626262, 0x00B35900, 0x0000009D, 0x00006464},  // ColorBorder
    {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000},  // ColorText
    {0x00B3E7FF, 0x00BFF2D2, 0x00F0F0F0, 0x00FFEBD7, 0x00DFDFFF, 0x00D5FCFF},  // OverColorFace
    {0x0000A3F0, 0x003DD877, 0x00A6A6A6, 0x00FFA346, 0x007777FF, 0x0005BCDC},  // OverColorGrad
    {0x00008ED2, 0x0023B459, 0x00A2A2A2, 0x00FF9E3E, 0x006A6AFF, 0x0000A6A6},  // OverColorDark
    {0x0095DAFF, 0x00B5F0CB, 0x00EEEEEE, 0x00FFE4CA, 0x00D7D7FF, 0x00CCFFFF},  // OverColorLight
    {0x00005680, 0x0017793D, 0x00757575, 0x00B35900, 0x0000009D, 0x00006464},  // OverColorBorder
    {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000},  // OverColorText
    {0x002BBAFF, 0x004EDC83, 0x00CACACA, 0x00FFB366, 0x00A6A6FF, 0x0005D1F5},  // DownColorFace
    {0x0077D2FF, 0x0080E6A6, 0x00DADADA, 0x00FFCE9D, 0x00B9B9FF, 0x0066F0FB},  // DownColorGrad
    {0x008AD9FF, 0x0089E7AC, 0x00E9E9E9, 0x00FFD3A8, 0x00CECEFF, 0x0066F3FF},  // DownColorDark
    {0x000077B7, 0x00177D3E, 0x007C7C7C, 0x00FF9E3E, 0x005E5EFF, 0x00008484},  // DownColorLight
    {0x000070A6, 0x00167439, 0x004E4E4E, 0x00B35900, 0x0000009D, 0x00006464},  // DownColorBorder
    {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000},  // DownColorText
    {0x00EEEEEE, 0x00EEEEEE, 0x00EEEEEE, 0x00EEEEEE, 0x00EEEEEE, 0x00EEEEEE},  // DisabledColorFace
    {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF},  // DisabledColorGrad
    {0x00D2D2D2, 0x00D2D2D2, 0x00D2D2D2, 0x00D2D2D2, 0x00D2D2D2, 0x00D2D2D2},  // DisabledColorDark
    {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF},  // DisabledColorLight
    {0x00808080, 0x00808080, 0x00808080, 0x00808080, 0x00808080, 0x00808080},  // DisabledColorBorder
    {0x00808080, 0x00808080, 0x00808080, 0x00808080, 0x00808080, 0x00808080},  // DisabledColorText
    {0x004080FF, 0x0024B95C, 0x00ADADAD, 0x00FFA953, 0x005E5EFF, 0x0000BBBB},  // ColorFocusRect
};

// Rows by colour index, columns csDesert, csGrass, csSky, csSun, csRose, csSilver. The gradient
// end rows are never read.
constexpr TGraphicsColor kPlainSchemes[kColorCount][6] = {
    {0x0095DDFF, 0x0098EBB7, 0x00FFE0C1, 0x00A8FFFF, 0x00C6C6FF, 0x00E0E0E0},  // ColorFace
    {0, 0, 0, 0, 0, 0},                                                        // ColorGrad
    {0x00009CE8, 0x0024B95C, 0x00FFA953, 0x0000BBBB, 0x008282FF, 0x00AEAEAE},  // ColorDark
    {0x00B9E7FF, 0x00CBF5DB, 0x00FFECD9, 0x00F2FFFF, 0x00DDDDFF, 0x00F7F7F7},  // ColorLight
    {0x00005680, 0x00156F37, 0x00B35900, 0x00006464, 0x0000009D, 0x00626262},  // ColorBorder
    {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000},  // ColorText
    {0x006FD0FF, 0x0068E196, 0x00FFCD9B, 0x0066F3FF, 0x00B0B0FF, 0x00CFCFCF},  // OverColorFace
    {0, 0, 0, 0, 0, 0},                                                        // OverColorGrad
    {0x00008ED2, 0x0023B459, 0x00FFB164, 0x0000A6A6, 0x006A6AFF, 0x00797979},  // OverColorDark
    {0x0095DAFF, 0x00B5F0CB, 0x00FFE4CA, 0x00CCFFFF, 0x00D7D7FF, 0x00EEEEEE},  // OverColorLight
    {0x00005680, 0x0017793D, 0x00B35900, 0x00006464, 0x0000009D, 0x00757575},  // OverColorBorder
    {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000},  // OverColorText
    {0x006FD0FF, 0x004EDC83, 0x00FFC082, 0x0022EEFF, 0x009F9FFF, 0x00D3D3D3},  // DownColorFace
    {0, 0, 0, 0, 0, 0},                                                        // DownColorGrad
    {0x008AD9FF, 0x0089E7AC, 0x00FFD3A8, 0x0066F3FF, 0x008888FF, 0x00E9E9E9},  // DownColorDark
    {0x000077B7, 0x00177D3E, 0x00FF9122, 0x00008484, 0x005E5EFF, 0x007C7C7C},  // DownColorLight
    {0x000070A6, 0x00167439, 0x00B35900, 0x00006464, 0x0000009D, 0x004E4E4E},  // DownColorBorder
    {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000},  // DownColorText
    {0x00E2E2E2, 0x00E2E2E2, 0x00E2E2E2, 0x00E2E2E2, 0x00E2E2E2, 0x00E2E2E2},  // DisabledColorFace
    {0, 0, 0, 0, 0, 0},                                                        // DisabledColorGrad
    {0x00D8D8D8, 0x00D8D8D8, 0x00D8D8D8, 0x00D8D8D8, 0x00D8D8D8, 0x00D8D8D8},  // DisabledColorDark
    {0x00EAEAEA, 0x00EAEAEA, 0x00EAEAEA, 0x00EAEAEA, 0x00EAEAEA, 0x00EAEAEA},  // DisabledColorLight
    {0x00C4C4C4, 0x00C4C4C4, 0x00C4C4C4, 0x00C4C4C4, 0x00C4C4C4, 0x00C4C4C4},  // DisabledColorBorder
    {0x00808080, 0x00808080, 0x00808080, 0x00808080, 0x00808080, 0x00808080},  // DisabledColorText
    {0x004080FF, 0x0000A421, 0x00DC9B14, 0x00008CF4, 0x005E5EFF, 0x008A8A8A},  // ColorFocusRect
};

}  // namespace

// Builds a 75 by 25 button in the csNeoDesert scheme. Some fields are written directly and others
// through setters; the colour steps have to stay in the order shown, because the scheme call
// overwrites all 25 colours and the gradient flag.
TNuvButton::TNuvButton(Nuv::TComponent* AOwner) : Nuv::TCustomControl(AOwner) {
  SetWidth(75);
  SetHeight(25);
  FCtl3D = true;
  // The bitmap has to exist from here on: SetGlyph dereferences FGlyph without testing it.
  FGlyph = std::make_unique<Nuv::TBitmap>();
  SetTransparentGlyph(true);
  FGradient = false;
  // Being a tab stop also decides mouse focus, as MouseDown calls SetFocus only while TabStop() is
  // true.
  SetTabStop(true);
  FSpacing = 4;
  FCancel = false;
  FDefault = false;
  // With this on, a pointer entering the button changes its state; with it off, CMMouseEnter
  // returns early and a release inside gives bsNormal instead of bsOver.
  FHotTrack = true;
  // Fills every colour field and also turns the gradient on, so a new button ends up with
  // FGradient true.
  SetColorScheme(csNeoDesert);
  // CMMouseEnter reads this flag to choose between bsDown and bsOver, so a new button must start
  // with it clear.
  FMouseDown = false;
  // A new button's hot, pressed and disabled faces run towards white. Written past SetColor,
  // so ColorScheme still reads csNeoDesert.
  FOverColorGrad = Nuv::clWhite;
  // Has to follow SetColorScheme, which has just put 0x0077D2FF here. The white lasts only until a
  // Neo scheme is applied: selecting csNeoDesert again brings the table value back, so the result
  // differs from a newly built button.
  FDownColorGrad = Nuv::clWhite;
  FDisabledColorGrad = Nuv::clWhite;
}

// The button owns its glyph bitmap and releases it while the base control is still intact.
TNuvButton::~TNuvButton() { FGlyph.reset(); }

// Writes one colour by its index in kColorFields and marks the scheme as csCustom, because the
// colours may no longer match a named one. Code that wants to keep the scheme name must restore it
// afterwards, as SetColorScheme does, or write the field directly, as the constructor does.
void TNuvButton::SetColor(int Index, TGraphicsColor Value) {
  // Valid indexes run from 0 to 24. With -1 or 25 no colour is written, yet the scheme still
  // becomes csCustom and a repaint is still requested.
  if (Index >= 0 && Index < kColorCount) this->*kColorFields[Index] = Value;
  // This calls back into the method that may be calling SetColor. The recursion stops after one
  // level, since csCustom matches neither table branch there and so sets no colours.
  SetColorScheme(csCustom);
  Invalidate();
}

// Applies a named scheme by copying one table column into the colour fields, and sets the gradient
// flag to suit. csCustom has no column: it changes the name only and leaves colours and gradient
// as they are.
void TNuvButton::SetColorScheme(TColorScheme Value) {
  FColorScheme = Value;
  // Relies on the order of the enum: the six Neo schemes first, counted from 0, then the six plain
  // ones, then csCustom. A scheme inserted elsewhere would shift the table columns.
  if (Value <= csNeoSun) {
    // The column comes from Value and not from FColorScheme, which reads csCustom after the first
    // SetColor. For csNeoGrass the column is 1, so index 0 receives 0x00DDF9E8.
    for (int i = 0; i < kColorCount; ++i) SetColor(i, kNeoSchemes[i][Value]);
    SetGradient(true);
  } else if (Value <= csSilver) {
    // Subtracting csDesert makes the plain columns start at 0: csGrass gives column 1 and a face
    // of 0x0098EBB7. Gradient ends are skipped, so they keep their earlier values; going from
    // csNeoGrass to csGrass leaves FColorGrad at 0x005EDF8E. Without the skip, the zero rows would
    // overwrite them.
    for (int i = 0; i < kColorCount; ++i)
      if (!IsGradientEnd(i)) SetColor(i, kPlainSchemes[i][Value - csDesert]);
    // The plain schemes supply no gradient colours, so the gradient is switched off; the kept end
    // colours are still there if SetGradient(true) is called later.
    SetGradient(false);
  }
  Invalidate();
  // Every SetColor on the way switched the scheme to csCustom.
  FColorScheme = Value;
}

// Like the setters from here to SetGradient, it does not compare with the old value, so storing
// the same value again still requests a repaint.
void TNuvButton::SetCtl3D(bool Value) {
  FCtl3D = Value;
  Invalidate();
}

void TNuvButton::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  Invalidate();
}

// Loads the image into the bitmap the button already owns; the FGlyph object itself is not
// replaced.
void TNuvButton::SetGlyph(const Nuv::TBitmap& Value) {
  FGlyph->Assign(Value);
  Invalidate();
}

// Stored without a range check, so zero and negative values are kept as given.
void TNuvButton::SetSpacing(int32_t Value) {
  FSpacing = Value;
  Invalidate();
}

void TNuvButton::SetTransparentGlyph(bool Value) {
  FTransparentGlyph = Value;
  Invalidate();
}

// Leaves FColorScheme alone, so the gradient can differ from what the named scheme set. The next
// named scheme overrides it: true for a Neo scheme, false for a plain one.
void TNuvButton::SetGradient(bool Value) {
  FGradient = Value;
  Invalidate();
}

// Sets whether this button answers Return for the form, which CMDialogKey tests. Only this
// button's own flag is written; no other button is cleared here.
void TNuvButton::SetDefault(bool Value) {
  FDefault = Value;
  // Before the window handle exists the flag is just stored and the form is not told.
  if (!HandleAllocated()) return;
  // Passes the form its current active control once more, so that it hears of the change although
  // the active control is the same. A button without a parent form skips this.
  if (Nuv::TCustomForm* form = GetParentForm()) form->FocusChanged(form->ActiveControl());
}

// Writes the current colours as 25 assignment lines, each made of a label, the colour's text and a
// semicolon. It reads the live fields, so single changes made after a scheme was applied are
// included. Light comes before dark here, the reverse of kColorFields, which is why the table
// names its fields instead of using indexes.
std::unique_ptr<Nuv::TStringList> TNuvButton::SchemeSourceLines() const {
  struct TLine {
    const char* Label;
    TGraphicsColor TNuvButton::*Field;
  };
  // Within each state: face, gradient, light, dark, border, text.
  static constexpr TLine kLines[kColorCount] = {
      {"ColorFace:= ", &T::FColorFace},
      {"ColorGrad:= ", &T::FColorGrad},
      {"ColorLight:= ", &T::FColorLight},
      {"ColorDark:= ", &T::FColorDark},
      {"ColorBorder:= ", &T::FColorBorder},
      {"ColorText:= ", &T::FColorText},
      {"OverColorFace:= ", &T::FOverColorFace},
      {"OverColorGrad:= ", &T::FOverColorGrad},
      {"OverColorLight:= ", &T::FOverColorLight},
      {"OverColorDark:= ", &T::FOverColorDark},
      {"OverColorBorder:= ", &T::FOverColorBorder},
      {"OverColorText:= ", &T::FOverColorText},
      {"DownColorFace:= ", &T::FDownColorFace},
      {"DownColorGrad:= ", &T::FDownColorGrad},
      {"DownColorLight:= ", &T::FDownColorLight},
      {"DownColorDark:= ", &T::FDownColorDark},
      {"DownColorBorder:= ", &T::FDownColorBorder},
      {"DownColorText:= ", &T::FDownColorText},
      {"DisabledColorFace:= ", &T::FDisabledColorFace},
      {"DisabledColorGrad:= ", &T::FDisabledColorGrad},
      {"DisabledColorLight:= ", &T::FDisabledColorLight},
      {"DisabledColorDark:= ", &T::FDisabledColorDark},
      {"DisabledColorBorder:= ", &T::FDisabledColorBorder},
      {"DisabledColorText:= ", &T::FDisabledColorText},
      {"ColorFocusRect:=  ", &T::FColorFocusRect},
  };
  auto lines = std::make_unique<Nuv::TStringList>();
  // The label already carries the ":= ", so only the colour text and the closing semicolon are
  // added.
  for (const TLine& line : kLines)
    lines->Add(std::string(line.Label) + Nuv::ColorToString(this->*line.Field) + ";");
  // Ownership of the list passes to the caller.
  return lines;
}

// Describes the class: its parent, its properties with their getters and setters, and its events.
// The description is built on the first call and the same object is returned afterwards, so the
// reference stays valid. The enum names are given without values, so their order has to follow the
// enum declarations.
const Nuv::TClassInfo& TNuvButton::StaticClassInfo() {
  // The glyph is an image, which the text form of a stored control cannot hold: it is set in
  // code and not listed here.
  static const Nuv::TClassInfo info =
      Nuv::TClassBuilder<T>("TNuvButton", &Nuv::TCustomControl::StaticClassInfo())
          .Creatable()
          .OwnList()
          .Publish({"Left", "Height", "Top", "Width"})
          .Color("ColorFace", &T::ColorFace, &T::SetColorFace)
          .Color("ColorGrad", &T::ColorGrad, &T::SetColorGrad)
          .Color("ColorDark", &T::ColorDark, &T::SetColorDark)
          .Color("ColorLight", &T::ColorLight, &T::SetColorLight)
          .Color("ColorBorder", &T::ColorBorder, &T::SetColorBorder)
          .Color("ColorText", &T::ColorText, &T::SetColorText)
          .Color("OverColorFace", &T::OverColorFace, &T::SetOverColorFace)
          .Color("OverColorGrad", &T::OverColorGrad, &T::SetOverColorGrad)
          .Color("OverColorDark", &T::OverColorDark, &T::SetOverColorDark)
          .Color("OverColorLight", &T::OverColorLight, &T::SetOverColorLight)
          .Color("OverColorBorder", &T::OverColorBorder, &T::SetOverColorBorder)
          .Color("OverColorText", &T::OverColorText, &T::SetOverColorText)
          .Color("DownColorFace", &T::DownColorFace, &T::SetDownColorFace)
          .Color("DownColorGrad", &T::DownColorGrad, &T::SetDownColorGrad)
          .Color("DownColorDark", &T::DownColorDark, &T::SetDownColorDark)
          .Color("DownColorLight", &T::DownColorLight, &T::SetDownColorLight)
          .Color("DownColorBorder", &T::DownColorBorder, &T::SetDownColorBorder)
          .Color("DownColorText", &T::DownColorText, &T::SetDownColorText)
          .Color("DisabledColorFace", &T::DisabledColorFace, &T::SetDisabledColorFace)
          .Color("DisabledColorGrad", &T::DisabledColorGrad, &T::SetDisabledColorGrad)
          .Color("DisabledColorDark", &T::DisabledColorDark, &T::SetDisabledColorDark)
          .Color("DisabledColorLight", &T::DisabledColorLight, &T::SetDisabledColorLight)
          .Color("DisabledColorBorder", &T::DisabledColorBorder, &T::SetDisabledColorBorder)
          .Color("DisabledColorText", &T::DisabledColorText, &T::SetDisabledColorText)
          .Color("ColorFocusRect", &T::ColorFocusRect, &T::SetColorFocusRect)
          .Enum<TColorScheme>("ColorScheme", &T::ColorScheme, &T::SetColorScheme,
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
          .Build();
  // The static initialiser runs once, so repeated calls register the class a single time; it must
  // stand after info, which it passes on.
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}

// Puts the button on the "NuvControls" palette page. Evaluating the argument calls
// StaticClassInfo, so the class is registered by name before RegisterComponents runs.
void Register() { Nuv::RegisterComponents("NuvControls", {&TNuvButton::StaticClassInfo()}); }

}  // namespace NuvButton
