/*
 * Tests the conversion of colours to text and back, and the resolving of system and theme colours
 * to plain RGB. The text tests go both ways, so that a colour written out is read back with the
 * same 32 bits.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nuvcontrols/graphics/Color.h>

using namespace Nuv;

TEST(GraphicsColorText, KnownValues) {
  // The bits are unsigned so that values with the top bit set can be written directly. A value
  // without a name is printed as a dollar sign and eight hex digits, even when it lies among the
  // system or theme colours.
  struct Case {
    uint32_t Bits;
    const char* Text;
  } cases[] = {
      {0x8000000Fu, "clBtnFace"},     {0x00C0C0C0u, "clSilver"},
      {0x00E1E1E1u, "$00E1E1E1"},     {0x80000019u, "$80000019"},  // system index 25
      {0xFFFFFF00u, "$FFFFFF00"},     {0x000082BFu, "$000082BF"},
      {0x1FFFFFFFu, "clNone"},        {0x20000000u, "clDefault"},
      {0xFFFFFFF5u, "$FFFFFFF5"},     {0xFFFFFFF3u, "$FFFFFFF3"},  // theme k = 10, 12
      {0xFFFFFFD5u, "clNormalBackground"}, {0xFFFFFF92u, "clActiveHighlightedText"},
      {0x80000020u, "$80000020"},     {0x00000000u, "clBlack"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToString(ColorFromBits(c.Bits)), c.Text) << std::hex << c.Bits;
    auto back = StringToColor(c.Text);
    ASSERT_TRUE(back.has_value()) << c.Text;
    EXPECT_EQ(ColorBits(*back), c.Bits) << c.Text;
  }
}

TEST(GraphicsColorText, EveryNameRoundTripsAndIsUnique) {
  ASSERT_EQ(NamedColorCount(), 107);
  std::set<std::string> names;
  std::set<uint32_t> values;
  for (int i = 0; i < NamedColorCount(); ++i) {
    auto [name, color] = NamedColor(i);
    // Insert reports false for a duplicate. Values must be unique too, since ColorToString can
    // return only one name for a value.
    EXPECT_TRUE(names.insert(std::string(name)).second) << name;
    EXPECT_TRUE(values.insert(ColorBits(color)).second) << name;
    EXPECT_EQ(ColorToString(color), name);
    EXPECT_EQ(IdentToColor(name), color) << name;
  }
}

TEST(GraphicsColorText, ParsingRejectsMalformedText) {
  EXPECT_EQ(StringToColor("clbtnface"), clBtnFace);  // identifiers ignore case
  // Decimal text may be signed or unsigned: -2147483633 and 2147483663 are the same 32 bits,
  // 0x8000000F.
  EXPECT_EQ(StringToColor("-2147483633"), clBtnFace);
  EXPECT_EQ(StringToColor("2147483663"), clBtnFace);
  EXPECT_EQ(StringToColor("$ff"), 0xFF);
  // Rejected are nine hex digits, blanks at either end, 2^32, and one below the 32-bit minimum.
  for (const char* bad : {"", "$", "$123456789", "$12G", " clRed", "clRed ", "12x",
                          "4294967296", "-2147483649", "clNoSuchColour"})
    EXPECT_FALSE(StringToColor(bad).has_value()) << '"' << bad << '"';
  // IdentToColor accepts names only; hex text is for StringToColor.
  EXPECT_FALSE(IdentToColor("$000000FF").has_value());
}

TEST(GraphicsColorResolve, PaletteAndSpecials) {
  EXPECT_EQ(ColorToRGB(0x00123456), 0x00123456);  // plain colours pass unchanged
  EXPECT_EQ(ColorToRGB(clBtnFace), RGBToColor(240, 240, 240));
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clDefault), ColorToRGB(clWindowText));
  // The two special values resolve as well: clNone to white, clDefault to the window text colour.
  EXPECT_EQ(ColorToRGB(clNone), clWhite);
  EXPECT_EQ(ColorToRGB(clButton), ColorToRGB(clBtnFace));
  EXPECT_EQ(ColorToRGB(clDisabledText), ColorToRGB(clGrayText));
  EXPECT_EQ(ColorToRGB(ThemeRole(0xFFFFFF9Fu, 12)), ColorToRGB(clHighlight));
  // Every named colour resolves to a plain colour.
  for (int i = 0; i < NamedColorCount(); ++i)
    EXPECT_EQ(ColorBits(ColorToRGB(NamedColor(i).second)) >> 24, 0u) << NamedColor(i).first;
}
