#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <nuvcontrols/controls/NuvColorTable.h>
#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/ui/CustomControl.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/StringList.h>

namespace NuvButton {

using Nuv::TGraphicsColor;

/// The visual state that selects the colour set.
enum TBtnState : uint8_t { bsNormal, bsOver, bsDown };
/// Where the glyph stands relative to the caption.
enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TColorScheme : uint8_t {
  csNeoDesert, csNeoGrass, csNeoSilver, csNeoSky, csNeoRose, csNeoSun,
  csDesert, csGrass, csSky, csSun, csRose, csSilver,
  csCustom,
};

/// One scheme's colours, named as the properties are (defined with the schemes).
struct TSchemeColors;

/// A push button that paints itself: face (flat or vertical gradient), caption, glyph, border,
/// bevel lines and focus rectangle, in one of three state colour sets or the disabled set.
class NUV_API TNuvButton : public Nuv::TCustomControl {
 public:
  /// Creates a TNuvButton that AOwner owns and frees (null: the caller owns it).
  explicit TNuvButton(Nuv::TComponent* AOwner);
  ~TNuvButton() override;

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  /// The inherited Color setter (SetColor(clRed)) stays reachable next to the private
  /// indexed colour setter.
  using Nuv::TControl::SetColor;

  // ---- colours; every write goes through SetColor with the property's slot ----
  /// Face colour: the flat face, or the top of the gradient, normal state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorFace() const { return FColorFace; }
  void SetColorFace(TGraphicsColor v) { SetColor(ciColorFace, v); }
  ///@}
  /// Gradient end colour, reached just below the bottom row (with Gradient on), normal state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorGrad() const { return FColorGrad; }
  void SetColorGrad(TGraphicsColor v) { SetColor(ciColorGrad, v); }
  ///@}
  /// Dark bevel line inside the border, right and bottom (with Ctl3D on), normal state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorDark() const { return FColorDark; }
  void SetColorDark(TGraphicsColor v) { SetColor(ciColorDark, v); }
  ///@}
  /// Light bevel line inside the border, left and top (with Ctl3D on), normal state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorLight() const { return FColorLight; }
  void SetColorLight(TGraphicsColor v) { SetColor(ciColorLight, v); }
  ///@}
  /// One-pixel border colour, normal state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorBorder() const { return FColorBorder; }
  void SetColorBorder(TGraphicsColor v) { SetColor(ciColorBorder, v); }
  ///@}
  /// Caption colour, normal state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor ColorText() const { return FColorText; }
  void SetColorText(TGraphicsColor v) { SetColor(ciColorText, v); }
  ///@}
  /// Face colour: the flat face, or the top of the gradient, pointer-over state (HotTrack). Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor OverColorFace() const { return FOverColorFace; }
  void SetOverColorFace(TGraphicsColor v) { SetColor(ciOverColorFace, v); }
  ///@}
  /// Gradient end colour, reached just below the bottom row (with Gradient on), pointer-over state (HotTrack). Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor OverColorGrad() const { return FOverColorGrad; }
  void SetOverColorGrad(TGraphicsColor v) { SetColor(ciOverColorGrad, v); }
  ///@}
  /// Dark bevel line inside the border, right and bottom (with Ctl3D on), pointer-over state (HotTrack). Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor OverColorDark() const { return FOverColorDark; }
  void SetOverColorDark(TGraphicsColor v) { SetColor(ciOverColorDark, v); }
  ///@}
  /// Light bevel line inside the border, left and top (with Ctl3D on), pointer-over state (HotTrack). Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor OverColorLight() const { return FOverColorLight; }
  void SetOverColorLight(TGraphicsColor v) { SetColor(ciOverColorLight, v); }
  ///@}
  /// One-pixel border colour, pointer-over state (HotTrack). Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor OverColorBorder() const { return FOverColorBorder; }
  void SetOverColorBorder(TGraphicsColor v) { SetColor(ciOverColorBorder, v); }
  ///@}
  /// Caption colour, pointer-over state (HotTrack). Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor OverColorText() const { return FOverColorText; }
  void SetOverColorText(TGraphicsColor v) { SetColor(ciOverColorText, v); }
  ///@}
  /// Face colour: the flat face, or the top of the gradient, pressed state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DownColorFace() const { return FDownColorFace; }
  void SetDownColorFace(TGraphicsColor v) { SetColor(ciDownColorFace, v); }
  ///@}
  /// Gradient end colour, reached just below the bottom row (with Gradient on), pressed state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DownColorGrad() const { return FDownColorGrad; }
  void SetDownColorGrad(TGraphicsColor v) { SetColor(ciDownColorGrad, v); }
  ///@}
  /// Dark bevel line inside the border, right and bottom (with Ctl3D on), pressed state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DownColorDark() const { return FDownColorDark; }
  void SetDownColorDark(TGraphicsColor v) { SetColor(ciDownColorDark, v); }
  ///@}
  /// Light bevel line inside the border, left and top (with Ctl3D on), pressed state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DownColorLight() const { return FDownColorLight; }
  void SetDownColorLight(TGraphicsColor v) { SetColor(ciDownColorLight, v); }
  ///@}
  /// One-pixel border colour, pressed state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DownColorBorder() const { return FDownColorBorder; }
  void SetDownColorBorder(TGraphicsColor v) { SetColor(ciDownColorBorder, v); }
  ///@}
  /// Caption colour, pressed state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DownColorText() const { return FDownColorText; }
  void SetDownColorText(TGraphicsColor v) { SetColor(ciDownColorText, v); }
  ///@}
  /// Face colour: the flat face, or the top of the gradient, disabled state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DisabledColorFace() const { return FDisabledColorFace; }
  void SetDisabledColorFace(TGraphicsColor v) { SetColor(ciDisabledColorFace, v); }
  ///@}
  /// Gradient end colour, reached just below the bottom row (with Gradient on), disabled state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DisabledColorGrad() const { return FDisabledColorGrad; }
  void SetDisabledColorGrad(TGraphicsColor v) { SetColor(ciDisabledColorGrad, v); }
  ///@}
  /// Dark bevel line inside the border, right and bottom (with Ctl3D on), disabled state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DisabledColorDark() const { return FDisabledColorDark; }
  void SetDisabledColorDark(TGraphicsColor v) { SetColor(ciDisabledColorDark, v); }
  ///@}
  /// Light bevel line inside the border, left and top (with Ctl3D on), disabled state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DisabledColorLight() const { return FDisabledColorLight; }
  void SetDisabledColorLight(TGraphicsColor v) { SetColor(ciDisabledColorLight, v); }
  ///@}
  /// One-pixel border colour, disabled state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DisabledColorBorder() const { return FDisabledColorBorder; }
  void SetDisabledColorBorder(TGraphicsColor v) { SetColor(ciDisabledColorBorder, v); }
  ///@}
  /// Caption colour, disabled state. Writing it sets ColorScheme to csCustom.
  ///@{
  TGraphicsColor DisabledColorText() const { return FDisabledColorText; }
  void SetDisabledColorText(TGraphicsColor v) { SetColor(ciDisabledColorText, v); }
  ///@}
  /// Focus rectangle drawn inside the bevel while the button has the focus, also when disabled.
  ///@{
  TGraphicsColor ColorFocusRect() const { return FColorFocusRect; }
  void SetColorFocusRect(TGraphicsColor v) { SetColor(ciColorFocusRect, v); }
  ///@}

  /// One of the predefined colour sets; setting one loads its 25 colours and the Gradient flag
  /// (the csNeo schemes turn the gradient on); csCustom keeps them. Any colour write selects csCustom.
  ///@{
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  ///@}

  // ---- look ----
  /// Light and dark bevel lines inside the border.
  ///@{
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  ///@}
  /// Where the glyph stands relative to the caption.
  ///@{
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  ///@}
  ///@{
  /// The button's own glyph; writing copies the image, the bitmap passed in is not kept.
  const Nuv::TBitmap& Glyph() const { return *FGlyph; }
  void SetGlyph(const Nuv::TBitmap& Value);
  ///@}
  /// Pixels between the glyph and the caption.
  ///@{
  int32_t Spacing() const { return FSpacing; }
  void SetSpacing(int32_t Value);
  ///@}
  /// Draws the glyph without the pixels of its top-left pixel's colour.
  ///@{
  bool TransparentGlyph() const { return FTransparentGlyph; }
  void SetTransparentGlyph(bool Value);
  ///@}
  /// Vertical face gradient from the state's Face colour to its Grad colour, instead of a flat face.
  ///@{
  bool Gradient() const { return FGradient; }
  void SetGradient(bool Value);
  ///@}
  ///@{
  /// Takes effect at the next pointer entry or button release; nothing is repainted.
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value) { FHotTrack = Value; }
  ///@}

  // ---- dialog-button roles ----
  /// Escape clicks this button while a control of its form has the focus.
  ///@{
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  ///@}
  /// Return clicks this button from any control of its form, with or without modifiers.
  ///@{
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  ///@}
  /// Set on the form when the button is clicked (mrNone: nothing is set).
  ///@{
  Nuv::TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(Nuv::TModalResult Value) { FModalResult = Value; }
  ///@}

  /// The visual state, read-only.
  TBtnState State() const { return FState; }

  /// The 25 current colours as assignment lines; the caller owns the list.
  std::unique_ptr<Nuv::TStringList> SchemeSourceLines() const;

  // ---- operations and notifications (NuvButtonPaint.cpp, NuvButtonInput.cpp) ----
  void Click() override;
  void MouseDown(Nuv::TMouseButton Button, Nuv::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(Nuv::TMouseButton Button, Nuv::TShiftState Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  /// A push button named by its caption without the '&', its accelerator as key binding;
  /// pressed while down, default when Default is set.
  void DescribeAccessible(Nuv::TAccessibleInfo& info) const override;

  void LMSetFocus(Nuv::TLMSetFocus& Message) override;
  void LMKillFocus(Nuv::TLMKillFocus& Message) override;
  void LMKeyDown(Nuv::TLMKey& Message) override;
  void LMKeyUp(Nuv::TLMKey& Message) override;
  void CMDialogKey(Nuv::TLMKey& Message) override;
  void CMDialogChar(Nuv::TLMKey& Message) override;
  void CMEnabledChanged(Nuv::TLMessage& Message) override;
  void CMFontChanged(Nuv::TLMessage& Message) override;
  void CMTextChanged(Nuv::TLMessage& Message) override;
  void CMMouseEnter(Nuv::TLMessage& Message) override;
  void CMMouseLeave(Nuv::TLMessage& Message) override;

 private:
  /// Each colour property's index, written only here: its setter passes it to SetColor and
  /// its row of kColors carries it.
  enum TColorSlot : int {
    ciColorFace = 0, ciColorGrad, ciColorDark, ciColorLight, ciColorBorder, ciColorText,
    ciOverColorFace, ciOverColorGrad, ciOverColorDark, ciOverColorLight, ciOverColorBorder,
    ciOverColorText, ciDownColorFace, ciDownColorGrad, ciDownColorDark, ciDownColorLight,
    ciDownColorBorder, ciDownColorText, ciDisabledColorFace, ciDisabledColorGrad,
    ciDisabledColorDark, ciDisabledColorLight, ciDisabledColorBorder, ciDisabledColorText,
    ciColorFocusRect,
  };
  /// The one write method of the 25 colour properties, by colour index.
  void SetColor(int Index, TGraphicsColor Value);
  using TColorRow = NuvColorTable::TColorRow<TNuvButton, TSchemeColors, std::optional<TGraphicsColor>>;
  /// The colour properties in declaration order (NuvButton.cpp).
  static const TColorRow kColors[25];

  TGraphicsColor FColorFace = 0;
  TGraphicsColor FColorGrad = 0;
  TGraphicsColor FColorBorder = 0;
  TGraphicsColor FColorLight = 0;
  TGraphicsColor FColorDark = 0;
  TGraphicsColor FColorText = 0;
  TGraphicsColor FOverColorFace = 0;
  TGraphicsColor FOverColorGrad = 0;
  TGraphicsColor FOverColorBorder = 0;
  TGraphicsColor FOverColorLight = 0;
  TGraphicsColor FOverColorDark = 0;
  TGraphicsColor FOverColorText = 0;
  TGraphicsColor FDownColorFace = 0;
  TGraphicsColor FDownColorGrad = 0;
  TGraphicsColor FDownColorBorder = 0;
  TGraphicsColor FDownColorLight = 0;
  TGraphicsColor FDownColorDark = 0;
  TGraphicsColor FDownColorText = 0;
  TGraphicsColor FDisabledColorFace = 0;
  TGraphicsColor FDisabledColorGrad = 0;
  TGraphicsColor FDisabledColorBorder = 0;
  TGraphicsColor FDisabledColorLight = 0;
  TGraphicsColor FDisabledColorDark = 0;
  TGraphicsColor FDisabledColorText = 0;
  TGraphicsColor FColorFocusRect = 0;
  bool FFocused = false;
  TColorScheme FColorScheme = csNeoDesert;
  bool FCtl3D = false;
  TButtonLayout FLayout = blGlyphLeft;
  std::unique_ptr<Nuv::TBitmap> FGlyph;
  bool FTransparentGlyph = false;
  bool FGradient = false;
  int32_t FSpacing = 0;
  Nuv::TModalResult FModalResult = 0;
  bool FCancel = false;
  bool FDefault = false;
  bool FHotTrack = false;
  bool FMouseDown = false;
  TBtnState FState = bsNormal;
};

/// Puts TNuvButton on the component palette page "NuvControls".
NUV_API void Register();

}  // namespace NuvButton
