// The colour tables: every named colour and its text form, and the fixed palette that
// system colours draw with.
#include <nuvcontrols/graphics/Color.h>

#include <array>
#include <charconv>
#include <cstdio>

namespace Nuv {
namespace {

struct TNamedColor {
  std::string_view Name;
  uint32_t Bits;
};

constexpr uint32_t kSys = 0x80000000u;
constexpr uint32_t kTheme = 0xFFFFFFFFu, kNormal = 0xFFFFFFDFu, kDisabled = 0xFFFFFFBFu,
                   kActive = 0xFFFFFF9Fu;

// Order: basic, special, system (by index), theme, normal, disabled and active roles (by k).
// Values are unique, so the text form of a colour is unambiguous.
constexpr std::array<TNamedColor, 107> kNames{{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000}, {"clPurple", 0x800080},
    {"clTeal", 0x808000}, {"clGray", 0x808080}, {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},

    {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},

    {"clScrollBar", kSys + 0}, {"clBackground", kSys + 1}, {"clActiveCaption", kSys + 2},
    {"clInactiveCaption", kSys + 3}, {"clMenu", kSys + 4}, {"clWindow", kSys + 5},
    {"clWindowFrame", kSys + 6}, {"clMenuText", kSys + 7}, {"clWindowText", kSys + 8},
    {"clCaptionText", kSys + 9}, {"clActiveBorder", kSys + 10},
    {"clInactiveBorder", kSys + 11}, {"clAppWorkspace", kSys + 12},
    {"clHighlight", kSys + 13}, {"clHighlightText", kSys + 14}, {"clBtnFace", kSys + 15},
    {"clBtnShadow", kSys + 16}, {"clGrayText", kSys + 17}, {"clBtnText", kSys + 18},
    {"clInactiveCaptionText", kSys + 19}, {"clBtnHighlight", kSys + 20},
    {"cl3DDkShadow", kSys + 21}, {"cl3DLight", kSys + 22}, {"clInfoText", kSys + 23},
    {"clInfoBk", kSys + 24}, {"clHotLight", kSys + 26},
    {"clGradientActiveCaption", kSys + 27}, {"clGradientInactiveCaption", kSys + 28},
    {"clMenuHighlight", kSys + 29}, {"clMenuBar", kSys + 30}, {"clForm", kSys + 31},

    {"clForeground", kTheme - 0}, {"clButton", kTheme - 1}, {"clLight", kTheme - 2},
    {"clMidlight", kTheme - 3}, {"clDark", kTheme - 4}, {"clMid", kTheme - 5},
    {"clText", kTheme - 6}, {"clBrightText", kTheme - 7}, {"clButtonText", kTheme - 8},
    {"clBase", kTheme - 9}, {"clShadow", kTheme - 11}, {"clHighlightedText", kTheme - 13},

    {"clNormalForeground", kNormal - 0}, {"clNormalButton", kNormal - 1},
    {"clNormalLight", kNormal - 2}, {"clNormalMidlight", kNormal - 3},
    {"clNormalDark", kNormal - 4}, {"clNormalMid", kNormal - 5},
    {"clNormalText", kNormal - 6}, {"clNormalBrightText", kNormal - 7},
    {"clNormalButtonText", kNormal - 8}, {"clNormalBase", kNormal - 9},
    {"clNormalBackground", kNormal - 10}, {"clNormalShadow", kNormal - 11},
    {"clNormalHighlight", kNormal - 12}, {"clNormalHighlightedText", kNormal - 13},

    {"clDisabledForeground", kDisabled - 0}, {"clDisabledButton", kDisabled - 1},
    {"clDisabledLight", kDisabled - 2}, {"clDisabledMidlight", kDisabled - 3},
    {"clDisabledDark", kDisabled - 4}, {"clDisabledMid", kDisabled - 5},
    {"clDisabledText", kDisabled - 6}, {"clDisabledBrightText", kDisabled - 7},
    {"clDisabledButtonText", kDisabled - 8}, {"clDisabledBase", kDisabled - 9},
    {"clDisabledBackground", kDisabled - 10}, {"clDisabledShadow", kDisabled - 11},
    {"clDisabledHighlight", kDisabled - 12}, {"clDisabledHighlightedText", kDisabled - 13},

    {"clActiveForeground", kActive - 0}, {"clActiveButton", kActive - 1},
    {"clActiveLight", kActive - 2}, {"clActiveMidlight", kActive - 3},
    {"clActiveDark", kActive - 4}, {"clActiveMid", kActive - 5},
    {"clActiveText", kActive - 6}, {"clActiveBrightText", kActive - 7},
    {"clActiveButtonText", kActive - 8}, {"clActiveBase", kActive - 9},
    {"clActiveBackground", kActive - 10}, {"clActiveShadow", kActive - 11},
    {"clActiveHighlight", kActive - 12}, {"clActiveHighlightedText", kActive - 13},
}};

// The one fixed desktop palette the layer draws system colours with: a light-grey 3D
// look with a blue selection. Written as RGB triples; index 25 has no role and draws black.
//
//   idx name                       R   G   B      idx name                       R   G   B
//    0 clScrollBar               200 200 200      16 clBtnShadow              160 160 160
//    1 clBackground               58 110 165      17 clGrayText               109 109 109
//    2 clActiveCaption           153 180 209      18 clBtnText                  0   0   0
//    3 clInactiveCaption         191 205 219      19 clInactiveCaptionText     67  78  84
//    4 clMenu                    240 240 240      20 clBtnHighlight           255 255 255
//    5 clWindow                  255 255 255      21 cl3DDkShadow             105 105 105
//    6 clWindowFrame             100 100 100      22 cl3DLight                227 227 227
//    7 clMenuText                  0   0   0      23 clInfoText                 0   0   0
//    8 clWindowText                0   0   0      24 clInfoBk                 255 255 225
//    9 clCaptionText               0   0   0      25 (none)                     0   0   0
//   10 clActiveBorder            180 180 180      26 clHotLight                 0 102 204
//   11 clInactiveBorder          244 247 252      27 clGradientActiveCaption  185 209 234
//   12 clAppWorkspace            171 171 171      28 clGradientInactiveCaption 215 228 242
//   13 clHighlight                 0 120 215      29 clMenuHighlight            0 120 215
//   14 clHighlightText           255 255 255      30 clMenuBar                240 240 240
//   15 clBtnFace                 240 240 240      31 clForm                   240 240 240
constexpr std::array<TGraphicsColor, 32> kSystemPalette{
    RGBToColor(200, 200, 200), RGBToColor(58, 110, 165),  RGBToColor(153, 180, 209),
    RGBToColor(191, 205, 219), RGBToColor(240, 240, 240), RGBToColor(255, 255, 255),
    RGBToColor(100, 100, 100), RGBToColor(0, 0, 0),       RGBToColor(0, 0, 0),
    RGBToColor(0, 0, 0),       RGBToColor(180, 180, 180), RGBToColor(244, 247, 252),
    RGBToColor(171, 171, 171), RGBToColor(0, 120, 215),   RGBToColor(255, 255, 255),
    RGBToColor(240, 240, 240), RGBToColor(160, 160, 160), RGBToColor(109, 109, 109),
    RGBToColor(0, 0, 0),       RGBToColor(67, 78, 84),    RGBToColor(255, 255, 255),
    RGBToColor(105, 105, 105), RGBToColor(227, 227, 227), RGBToColor(0, 0, 0),
    RGBToColor(255, 255, 225), RGBToColor(0, 0, 0),       RGBToColor(0, 102, 204),
    RGBToColor(185, 209, 234), RGBToColor(215, 228, 242), RGBToColor(0, 120, 215),
    RGBToColor(240, 240, 240), RGBToColor(240, 240, 240),
};

// Theme roles by k, mapped onto the palette above (Mid has no system colour of its own and
// sits between Midlight and Dark). Disabled text roles draw as clGrayText.
constexpr std::array<TGraphicsColor, 14> kRolePalette{
    kSystemPalette[8],          // 0 Foreground      -> clWindowText
    kSystemPalette[15],         // 1 Button          -> clBtnFace
    kSystemPalette[20],         // 2 Light           -> clBtnHighlight
    kSystemPalette[22],         // 3 Midlight        -> cl3DLight
    kSystemPalette[16],         // 4 Dark            -> clBtnShadow
    RGBToColor(184, 184, 184),  // 5 Mid
    kSystemPalette[8],          // 6 Text            -> clWindowText
    RGBToColor(255, 255, 255),  // 7 BrightText
    kSystemPalette[18],         // 8 ButtonText      -> clBtnText
    kSystemPalette[5],          // 9 Base            -> clWindow
    kSystemPalette[31],         // 10 Background     -> clForm
    kSystemPalette[21],         // 11 Shadow         -> cl3DDkShadow
    kSystemPalette[13],         // 12 Highlight      -> clHighlight
    kSystemPalette[14],         // 13 HighlightedText -> clHighlightText
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

int NamedColorCount() { return static_cast<int>(kNames.size()); }

std::pair<std::string_view, TGraphicsColor> NamedColor(int i) {
  if (i < 0 || i >= NamedColorCount()) return {std::string_view{}, clNone};
  return {kNames[i].Name, ColorFromBits(kNames[i].Bits)};
}

std::string ColorToString(TGraphicsColor color) {
  for (const auto& n : kNames)
    if (n.Bits == ColorBits(color)) return std::string(n.Name);
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(ColorBits(color)));
  return buf;
}

// Identifiers compare without regard to case, as identifiers in form descriptions do.
std::optional<TGraphicsColor> IdentToColor(std::string_view ident) {
  for (const auto& n : kNames)
    if (EqualsIgnoreCase(n.Name, ident)) return ColorFromBits(n.Bits);
  return std::nullopt;
}

// Accepts a colour name, "$" with 1 to 8 hex digits, or a decimal number in the range of
// either a signed or an unsigned 32-bit value (so both -2147483633 and 2147483663 read as
// clBtnFace). Anything else, including surrounding blanks, is rejected.
std::optional<TGraphicsColor> StringToColor(std::string_view text) {
  if (auto named = IdentToColor(text)) return named;
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (text[0] == '$') {
    if (text.size() < 2 || text.size() > 9) return std::nullopt;
    uint32_t v = 0;
    auto [p, ec] = std::from_chars(first + 1, last, v, 16);
    if (ec != std::errc{} || p != last) return std::nullopt;
    return ColorFromBits(v);
  }
  int64_t v = 0;
  auto [p, ec] = std::from_chars(first, last, v, 10);
  if (ec != std::errc{} || p != last) return std::nullopt;
  if (v < INT32_MIN || v > int64_t{UINT32_MAX}) return std::nullopt;
  return ColorFromBits(static_cast<uint32_t>(v));
}

// clDefault resolves as clWindowText, because pens, brushes and fonts left at "default"
// are text-coloured; clNone resolves as white (the window background). Values with a high
// byte the table does not know (a system index past 31, a role outside the four groups of
// fourteen, other high bytes) draw as the plain colour of their low three bytes.
TGraphicsColor ColorToRGB(TGraphicsColor color) {
  const uint32_t bits = ColorBits(color);
  const uint32_t high = bits >> 24;
  if (high == 0) return color;
  if (high == 0x80) {
    const uint32_t index = bits & 0x00FFFFFFu;
    if (index < kSystemPalette.size()) return kSystemPalette[index];
  } else if (bits == ColorBits(clNone)) {
    return clWhite;
  } else if (bits == ColorBits(clDefault)) {
    return kSystemPalette[8];
  } else if (high == 0xFF && bits >= kActive - 13) {
    const uint32_t fromTop = 0xFFFFFFFFu - bits;  // 0..0x6D
    const uint32_t group = fromTop / 32, k = fromTop % 32;
    if (k < kRolePalette.size()) {
      const bool disabledText = group == 2 && (k == 0 || k == 6 || k == 8);
      return disabledText ? kSystemPalette[17] : kRolePalette[k];
    }
  }
  return ColorFromBits(bits & 0x00FFFFFFu);
}

}  // namespace Nuv
