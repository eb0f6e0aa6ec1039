// Translation of GDK input values into the layer's. GDK's keyvals and masks are written as
// numbers so this test needs no GTK header.
#include <gtest/gtest.h>

#include <nuvcontrols/backend/gtk3/Gtk3DoubleClick.h>
#include <nuvcontrols/backend/gtk3/Gtk3Keys.h>

using namespace Nuv;
using Nuv::Gtk3::TDoubleClickTracker;

namespace {

// Feeds presses to a double-click tracker and numeric GDK values to the key, modifier and
// character translations, comparing each answer with one written in a table or beside the call.
// The tracker carries state from one press to the next, so its tests depend on the order of the
// presses, while the translations are checked one input at a time. The two limits below go to the
// tracker with every press.
constexpr uint32_t kTime = 400;  // GTK's double-click time
constexpr int32_t kDistance = 5;

// One row is a sequence of up to four presses, times in milliseconds, with the answer expected
// from each. Only the first count entries are played; the rest of both arrays is zero-filled.
struct TPressCase {
  const char* what;
  struct TPress {
    uint32_t button, time;
    int32_t x, y;
  } presses[4];
  int count;
  bool doubles[4];
};

}  // namespace

TEST(Gtk3DoubleClick, MarksSecondPressOfAPairOnly) {
  // Distance is judged on each axis alone: (10, 10) to (15, 5) is 5 on both and still pairs, while
  // 6 on y alone does not. A press that comes too late starts a new pair: 1000 does not pair with
  // 0, but 1100 pairs with 1000. Across the wrap, 0x40 - 0xFFFFFFF0 in 32-bit unsigned arithmetic
  // is 80, well under 400.
  const TPressCase cases[] = {
      {"pair", {{1, 1000, 10, 10}, {1, 1100, 10, 10}}, 2, {false, true}},
      {"triple: third starts afresh", {{1, 1000, 10, 10}, {1, 1100, 10, 10}, {1, 1200, 10, 10}}, 3,
       {false, true, false}},
      {"four fast presses are two pairs",
       {{1, 1000, 10, 10}, {1, 1100, 10, 10}, {1, 1200, 10, 10}, {1, 1300, 10, 10}}, 4,
       {false, true, false, true}},
      {"time limit is exclusive", {{1, 1000, 10, 10}, {1, 1400, 10, 10}}, 2, {false, false}},
      {"just inside the time", {{1, 1000, 10, 10}, {1, 1399, 10, 10}}, 2, {false, true}},
      {"distance limit is inclusive", {{1, 1000, 10, 10}, {1, 1100, 15, 5}}, 2, {false, true}},
      {"too far on one axis", {{1, 1000, 10, 10}, {1, 1100, 10, 16}}, 2, {false, false}},
      {"other button breaks the pair", {{1, 1000, 10, 10}, {3, 1050, 10, 10}, {1, 1100, 10, 10}}, 3,
       {false, false, false}},
      {"right button pairs too", {{3, 1000, 10, 10}, {3, 1100, 10, 10}}, 2, {false, true}},
      {"slow first, fast second and third", {{1, 0, 0, 0}, {1, 1000, 0, 0}, {1, 1100, 0, 0}}, 3,
       {false, false, true}},
      {"server time wraps", {{1, 0xFFFFFFF0u, 10, 10}, {1, 0x40, 10, 10}}, 2, {false, true}},
  };
  for (const auto& c : cases) {
    // A new tracker for each row, so that no row inherits a pending press from the one before.
    TDoubleClickTracker t;
    for (int i = 0; i < c.count; ++i) {
      const auto& p = c.presses[i];
      EXPECT_EQ(t.Press(p.button, p.time, p.x, p.y, kTime, kDistance), c.doubles[i])
          << c.what << ", press " << i + 1;
    }
  }
}

TEST(Gtk3DoubleClick, ResetForgetsTheFirstPress) {
  TDoubleClickTracker t;
  EXPECT_FALSE(t.Press(1, 1000, 0, 0, kTime, kDistance));
  t.Reset();
  // Only 100 ms later on the same spot: without the Reset this press would complete a pair.
  EXPECT_FALSE(t.Press(1, 1100, 0, 0, kTime, kDistance));
}

TEST(Gtk3Keys, VirtualKeys) {
  // base is the value the key gives without Shift, or 0 where the row supplies none. '!' with base
  // '1' becomes VK_0 + 1.
  const struct {
    uint32_t keyval, base;
    uint16_t vk;
  } cases[] = {
      {0xff09, 0, VK_TAB},      // Tab
      {0xfe20, 0xff09, VK_TAB}, // ISO_Left_Tab, what Shift+Tab gives
      {0xff0d, 0, VK_RETURN},   {0xff8d, 0, VK_RETURN},  // Return, KP_Enter
      {0xff1b, 0, VK_ESCAPE},   {0x0020, 0, VK_SPACE},
      {'a', 0, VK_A},           {'A', 'a', VK_A},        {'z', 0, VK_Z},
      {'0', 0, VK_0},           {'9', 0, VK_9},
      {'!', '1', VK_0 + 1},     // Shift+1: the key's unshifted value decides
      {0xff51, 0, VK_LEFT},     {0xff52, 0, VK_UP},      {0xff53, 0, VK_RIGHT},
      {0xff54, 0, VK_DOWN},     {0xff96, 0, VK_LEFT},    // KP_Left
      {0xffbe, 0, VK_F1},       {0xffc7, 0, VK_F10},     {0xffc9, 0, VK_F12},
      {0xff08, 0, VK_BACK},     {0xffff, 0, VK_DELETE},  {0xff63, 0, VK_INSERT},
      {0xff50, 0, VK_HOME},     {0xff57, 0, VK_END},     {0xff55, 0, VK_PRIOR},
      {0xff56, 0, VK_NEXT},     {0xffe1, 0, VK_SHIFT},   {0xffe4, 0, VK_CONTROL},
      {0xffe9, 0, VK_MENU},     {0xffeb, 0, VK_LWIN},
      {0xffb5, 0, 96 + 5},      // KP_5 with NumLock
      {0x06c1, 0, 0},           // a Cyrillic letter on a key without a Latin base: no key
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gtk3::KeyvalToVirtualKey(c.keyval, c.base), c.vk) << std::hex << c.keyval;
}

TEST(Gtk3Keys, ModifierState) {
  constexpr uint32_t SHIFT = 1, LOCK = 2, CONTROL = 4, MOD1 = 8, MOD2 = 16, BUTTON1 = 1 << 8,
                     BUTTON2 = 1 << 9, BUTTON3 = 1 << 10, SUPER = 1 << 26, HYPER = 1 << 27,
                     META = 1 << 28;
  // Alt wins when its bit and Meta's are both set: MOD1 | META gives ssAlt alone, META by itself
  // ssMeta.
  const struct {
    uint32_t gdk;
    TShiftState shift;
  } cases[] = {
      {0, {}},
      {SHIFT | LOCK | MOD2, ssShift},  // Caps Lock and Num Lock are no modifiers
      {CONTROL, ssCtrl},
      {MOD1, ssAlt},
      {MOD1 | META, ssAlt},  // Alt on a keymap that also puts Meta on Mod1
      {META, ssMeta},
      {SUPER, ssMeta},
      {HYPER | SUPER, ssMeta},
      {BUTTON1, ssLeft},
      {BUTTON2, ssMiddle},  // GDK's button 2 is the middle one
      {BUTTON3, ssRight},
      {SHIFT | CONTROL | MOD1 | BUTTON1 | BUTTON3,
       static_cast<TShiftState>(ssShift | ssCtrl | ssAlt | ssLeft | ssRight)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gtk3::ModifierStateToShiftState(c.gdk), c.shift) << std::hex << c.gdk;
}

TEST(Gtk3Keys, TypedCharacters) {
  // A result of 0 means the press types nothing. Alt lets the character through, while Ctrl and
  // Meta suppress it.
  EXPECT_EQ(Gtk3::KeyPressCharacter('a', {}), uint32_t('a'));
  EXPECT_EQ(Gtk3::KeyPressCharacter('a', ssAlt), uint32_t('a')) << "Alt+a is an accelerator";
  EXPECT_EQ(Gtk3::KeyPressCharacter('A', ssShift), uint32_t('A'));
  EXPECT_EQ(Gtk3::KeyPressCharacter(0x20AC, {}), 0x20ACu);
  EXPECT_EQ(Gtk3::KeyPressCharacter('a', ssCtrl), 0u) << "Ctrl+a is a command";
  EXPECT_EQ(Gtk3::KeyPressCharacter('a', ssMeta), 0u) << "Super+a is a command";
  // Control codes type nothing even with no modifier held.
  EXPECT_EQ(Gtk3::KeyPressCharacter('\r', {}), 0u);
  EXPECT_EQ(Gtk3::KeyPressCharacter(0x1b, {}), 0u);
  EXPECT_EQ(Gtk3::KeyPressCharacter(0x7f, {}), 0u);
}
