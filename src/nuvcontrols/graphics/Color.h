#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nuvcontrols/Export.h>


namespace Nuv {

/// Bit pattern 0x00BBGGRR (red in the low byte). The high byte marks system colours
/// (0x80), clNone (0x1F), clDefault (0x20) and theme roles (0xFF).
using TGraphicsColor = int32_t;

constexpr TGraphicsColor ColorFromBits(uint32_t bits) { return static_cast<TGraphicsColor>(bits); }
constexpr uint32_t ColorBits(TGraphicsColor c) { return static_cast<uint32_t>(c); }
constexpr TGraphicsColor RGBToColor(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<TGraphicsColor>(r | (g << 8) | (b << 16));
}
constexpr uint8_t Red(TGraphicsColor c) { return ColorBits(c) & 0xFF; }
constexpr uint8_t Green(TGraphicsColor c) { return (ColorBits(c) >> 8) & 0xFF; }
constexpr uint8_t Blue(TGraphicsColor c) { return (ColorBits(c) >> 16) & 0xFF; }

/// Basic colours
constexpr TGraphicsColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                         clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                         clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
                         clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                         clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                         clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6,
                         clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;
/// Special
constexpr TGraphicsColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

/// System colours: 0x80000000 + index, resolved only when drawn.
constexpr TGraphicsColor SystemColor(int index) { return ColorFromBits(0x80000000u + index); }
constexpr TGraphicsColor clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                         clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                         clMenu = SystemColor(4), clWindow = SystemColor(5),
                         clWindowFrame = SystemColor(6), clMenuText = SystemColor(7),
                         clWindowText = SystemColor(8), clCaptionText = SystemColor(9),
                         clActiveBorder = SystemColor(10), clInactiveBorder = SystemColor(11),
                         clAppWorkspace = SystemColor(12), clHighlight = SystemColor(13),
                         clHighlightText = SystemColor(14), clBtnFace = SystemColor(15),
                         clBtnShadow = SystemColor(16), clGrayText = SystemColor(17),
                         clBtnText = SystemColor(18), clInactiveCaptionText = SystemColor(19),
                         clBtnHighlight = SystemColor(20), cl3DDkShadow = SystemColor(21),
                         cl3DLight = SystemColor(22), clInfoText = SystemColor(23),
                         clInfoBk = SystemColor(24), clHotLight = SystemColor(26),
                         clGradientActiveCaption = SystemColor(27),
                         clGradientInactiveCaption = SystemColor(28),
                         clMenuHighlight = SystemColor(29), clMenuBar = SystemColor(30),
                         clForm = SystemColor(31);

/// Theme roles (0xFFFFFFFF - k), normal roles (0xFFFFFFDF - k), disabled (0xFFFFFFBF - k),
/// active (0xFFFFFF9F - k). The full list of names lives in the colour name table.
constexpr TGraphicsColor ThemeRole(uint32_t base, uint32_t k) { return ColorFromBits(base - k); }
constexpr TGraphicsColor clForeground = ThemeRole(0xFFFFFFFFu, 0), clButton = ThemeRole(0xFFFFFFFFu, 1),
                         clLight = ThemeRole(0xFFFFFFFFu, 2), clMidlight = ThemeRole(0xFFFFFFFFu, 3),
                         clDark = ThemeRole(0xFFFFFFFFu, 4), clMid = ThemeRole(0xFFFFFFFFu, 5),
                         clText = ThemeRole(0xFFFFFFFFu, 6), clBrightText = ThemeRole(0xFFFFFFFFu, 7),
                         clButtonText = ThemeRole(0xFFFFFFFFu, 8), clBase = ThemeRole(0xFFFFFFFFu, 9),
                         clShadow = ThemeRole(0xFFFFFFFFu, 11),
                         clHighlightedText = ThemeRole(0xFFFFFFFFu, 13);
constexpr TGraphicsColor clNormalForeground = ThemeRole(0xFFFFFFDFu, 0),
                         clNormalButton = ThemeRole(0xFFFFFFDFu, 1),
                         clNormalLight = ThemeRole(0xFFFFFFDFu, 2),
                         clNormalMidlight = ThemeRole(0xFFFFFFDFu, 3),
                         clNormalDark = ThemeRole(0xFFFFFFDFu, 4),
                         clNormalMid = ThemeRole(0xFFFFFFDFu, 5),
                         clNormalText = ThemeRole(0xFFFFFFDFu, 6),
                         clNormalBrightText = ThemeRole(0xFFFFFFDFu, 7),
                         clNormalButtonText = ThemeRole(0xFFFFFFDFu, 8),
                         clNormalBase = ThemeRole(0xFFFFFFDFu, 9),
                         clNormalBackground = ThemeRole(0xFFFFFFDFu, 10),
                         clNormalShadow = ThemeRole(0xFFFFFFDFu, 11),
                         clNormalHighlight = ThemeRole(0xFFFFFFDFu, 12),
                         clNormalHighlightedText = ThemeRole(0xFFFFFFDFu, 13);
constexpr TGraphicsColor clDisabledForeground = ThemeRole(0xFFFFFFBFu, 0),
                         clDisabledButton = ThemeRole(0xFFFFFFBFu, 1),
                         clDisabledLight = ThemeRole(0xFFFFFFBFu, 2),
                         clDisabledMidlight = ThemeRole(0xFFFFFFBFu, 3),
                         clDisabledDark = ThemeRole(0xFFFFFFBFu, 4),
                         clDisabledMid = ThemeRole(0xFFFFFFBFu, 5),
                         clDisabledText = ThemeRole(0xFFFFFFBFu, 6),
                         clDisabledBrightText = ThemeRole(0xFFFFFFBFu, 7),
                         clDisabledButtonText = ThemeRole(0xFFFFFFBFu, 8),
                         clDisabledBase = ThemeRole(0xFFFFFFBFu, 9),
                         clDisabledBackground = ThemeRole(0xFFFFFFBFu, 10),
                         clDisabledShadow = ThemeRole(0xFFFFFFBFu, 11),
                         clDisabledHighlight = ThemeRole(0xFFFFFFBFu, 12),
                         clDisabledHighlightedText = ThemeRole(0xFFFFFFBFu, 13);
constexpr TGraphicsColor clActiveForeground = ThemeRole(0xFFFFFF9Fu, 0),
                         clActiveButton = ThemeRole(0xFFFFFF9Fu, 1),
                         clActiveLight = ThemeRole(0xFFFFFF9Fu, 2),
                         clActiveMidlight = ThemeRole(0xFFFFFF9Fu, 3),
                         clActiveDark = ThemeRole(0xFFFFFF9Fu, 4),
                         clActiveMid = ThemeRole(0xFFFFFF9Fu, 5),
                         clActiveText = ThemeRole(0xFFFFFF9Fu, 6),
                         clActiveBrightText = ThemeRole(0xFFFFFF9Fu, 7),
                         clActiveButtonText = ThemeRole(0xFFFFFF9Fu, 8),
                         clActiveBase = ThemeRole(0xFFFFFF9Fu, 9),
                         clActiveBackground = ThemeRole(0xFFFFFF9Fu, 10),
                         clActiveShadow = ThemeRole(0xFFFFFF9Fu, 11),
                         clActiveHighlight = ThemeRole(0xFFFFFF9Fu, 12),
                         clActiveHighlightedText = ThemeRole(0xFFFFFF9Fu, 13);

/// The text form: the named colour's identifier, else "$" + eight upper-case hex digits.
NUV_API std::string ColorToString(TGraphicsColor color);
/// Inverse of the name table only (no hex): for reading form descriptions.
NUV_API std::optional<TGraphicsColor> IdentToColor(std::string_view ident);
/// Name or "$XXXXXXXX" / decimal text back to a colour.
NUV_API std::optional<TGraphicsColor> StringToColor(std::string_view text);

/// Number of names in the table (107).
NUV_API int NamedColorCount();
/// i-th entry of the name table, for tools and tests.
NUV_API std::pair<std::string_view, TGraphicsColor> NamedColor(int i);

/// Resolves a colour to a plain 0x00BBGGRR value as it is drawn: plain colours pass through,
/// system colours and theme roles go through the layer's one fixed palette, clDefault and
/// clNone get the documented fallbacks. Stored colours are never changed by this.
NUV_API TGraphicsColor ColorToRGB(TGraphicsColor color);

/// The canvas pixel format (cairo xRGB32, native 0x00RRGGBB): from channels, from a plain
/// colour, and back.
constexpr uint32_t RGBToPixel(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
constexpr uint32_t ColorToPixel(TGraphicsColor plain) {
  return RGBToPixel(Red(plain), Green(plain), Blue(plain));
}
constexpr TGraphicsColor PixelToColor(uint32_t px) {
  return RGBToColor((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

}  // namespace Nuv
