// Translation of GDK keyvals and modifier masks into the layer's virtual keys and shift states.
#include <nuvcontrols/backend/gtk3/Gtk3Keys.h>

#include <gdk/gdk.h>

#include <nuvcontrols/backend/internal/TypedCharacter.h>

namespace Nuv::Gtk3 {

namespace {

// Virtual keys beyond the ones the layer names, with their customary codes.
enum : uint16_t {
  // VK_NUMPAD0 and VK_F13 are bases that MapKeyval adds an offset to, so the codes after them must
  // stay consecutive: keypad digits take 96 to 105, F13 to F24 take 124 to 135.
  VK_CLEAR = 12, VK_PAUSE = 19, VK_CAPITAL = 20, VK_SNAPSHOT = 44, VK_RWIN = 92,
  VK_APPS = 93, VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SEPARATOR = 108,
  VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F13 = 124, VK_NUMLOCK = 144,
  VK_SCROLL = 145, VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188,
  VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190, VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219,
  VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222,
};

// Tries the consecutive keyval ranges first, then single keys. A result of 0 means no virtual key
// and makes KeyvalToVirtualKey try the base keyval.
uint16_t MapKeyval(uint32_t k) {
  // Both letter cases give the same key, since a virtual key names the key and not the character:
  // 'c' and 'C' are both VK_A + 2.
  if (k >= GDK_KEY_a && k <= GDK_KEY_z) return static_cast<uint16_t>(VK_A + (k - GDK_KEY_a));
  if (k >= GDK_KEY_A && k <= GDK_KEY_Z) return static_cast<uint16_t>(VK_A + (k - GDK_KEY_A));
  if (k >= GDK_KEY_0 && k <= GDK_KEY_9) return static_cast<uint16_t>(VK_0 + (k - GDK_KEY_0));
  // Keypad digits keep codes apart from the main row: keypad 5 gives 96 + 5 = 101.
  if (k >= GDK_KEY_KP_0 && k <= GDK_KEY_KP_9)
    return static_cast<uint16_t>(VK_NUMPAD0 + (k - GDK_KEY_KP_0));
  if (k >= GDK_KEY_F1 && k <= GDK_KEY_F12) return static_cast<uint16_t>(VK_F1 + (k - GDK_KEY_F1));
  if (k >= GDK_KEY_F13 && k <= GDK_KEY_F24)
    return static_cast<uint16_t>(VK_F13 + (k - GDK_KEY_F13));
  switch (k) {
    case GDK_KEY_BackSpace: return VK_BACK;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:  // what Shift+Tab arrives as
    case GDK_KEY_KP_Tab: return VK_TAB;
    case GDK_KEY_Return:
    case GDK_KEY_ISO_Enter:
    case GDK_KEY_KP_Enter: return VK_RETURN;
    case GDK_KEY_Escape: return VK_ESCAPE;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space: return VK_SPACE;
    // With Num Lock off the keypad sends these KP navigation keyvals, which become the same keys
    // as the main block's.
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up: return VK_PRIOR;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down: return VK_NEXT;
    case GDK_KEY_End:
    case GDK_KEY_KP_End: return VK_END;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home: return VK_HOME;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return VK_LEFT;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return VK_UP;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return VK_RIGHT;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return VK_DOWN;
    case GDK_KEY_Insert:
    case GDK_KEY_KP_Insert: return VK_INSERT;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete: return VK_DELETE;
    case GDK_KEY_Clear:
    // The keypad's 5 with Num Lock off.
    case GDK_KEY_KP_Begin: return VK_CLEAR;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R: return VK_SHIFT;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R: return VK_CONTROL;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
    case GDK_KEY_Meta_L:
    case GDK_KEY_Meta_R:
    // AltGr on many layouts; it counts as an Alt key here.
    case GDK_KEY_ISO_Level3_Shift: return VK_MENU;
    case GDK_KEY_Super_L: return VK_LWIN;
    case GDK_KEY_Super_R: return VK_RWIN;
    case GDK_KEY_Menu: return VK_APPS;
    case GDK_KEY_Caps_Lock: return VK_CAPITAL;
    case GDK_KEY_Num_Lock: return VK_NUMLOCK;
    case GDK_KEY_Scroll_Lock: return VK_SCROLL;
    case GDK_KEY_Pause: return VK_PAUSE;
    case GDK_KEY_Print: return VK_SNAPSHOT;
    case GDK_KEY_KP_Multiply: return VK_MULTIPLY;
    case GDK_KEY_KP_Add: return VK_ADD;
    case GDK_KEY_KP_Separator: return VK_SEPARATOR;
    case GDK_KEY_KP_Subtract: return VK_SUBTRACT;
    case GDK_KEY_KP_Decimal: return VK_DECIMAL;
    case GDK_KEY_KP_Divide: return VK_DIVIDE;
    // Only these unshifted symbols are listed. A shifted one such as ':' falls to 0 and is found
    // through its base keyval.
    case GDK_KEY_semicolon: return VK_OEM_1;
    case GDK_KEY_equal: return VK_OEM_PLUS;
    case GDK_KEY_comma: return VK_OEM_COMMA;
    case GDK_KEY_minus: return VK_OEM_MINUS;
    case GDK_KEY_period: return VK_OEM_PERIOD;
    case GDK_KEY_slash: return VK_OEM_2;
    case GDK_KEY_grave: return VK_OEM_3;
    case GDK_KEY_bracketleft: return VK_OEM_4;
    case GDK_KEY_backslash: return VK_OEM_5;
    case GDK_KEY_bracketright: return VK_OEM_6;
    case GDK_KEY_apostrophe: return VK_OEM_7;
    default: return 0;
  }
}

}  // namespace

uint16_t KeyvalToVirtualKey(uint32_t keyval, uint32_t baseKeyval) {
  // The event's own keyval goes first, so keypad 7 with Num Lock on stays a digit (96 + 7 = 103)
  // even where its base keyval is Home. With ':' on a US layout the first lookup gives 0 and the
  // base ';' gives 186.
  if (uint16_t vk = MapKeyval(keyval)) return vk;
  return baseKeyval ? MapKeyval(baseKeyval) : 0;
}

// Each bit is tested by itself, so states combine: Shift with the left button held gives ssShift
// and ssLeft. Caps Lock and Num Lock bits are dropped.
TShiftState ModifierStateToShiftState(uint32_t s) {
  TShiftState r = {};
  if (s & GDK_SHIFT_MASK) r |= ssShift;
  if (s & GDK_CONTROL_MASK) r |= ssCtrl;
  if (s & GDK_MOD1_MASK) r |= ssAlt;
  // GDK adds the virtual META bit to Alt when the keymap puts Meta on Alt's modifier
  // (the default X keymap does): only a Meta of its own, Super or Hyper count as Meta.
  if ((s & (GDK_SUPER_MASK | GDK_HYPER_MASK)) || ((s & GDK_META_MASK) && !(s & GDK_MOD1_MASK)))
    r |= ssMeta;
  if (s & GDK_BUTTON1_MASK) r |= ssLeft;
  if (s & GDK_BUTTON2_MASK) r |= ssMiddle;
  if (s & GDK_BUTTON3_MASK) r |= ssRight;
  return r;
}

uint32_t KeyPressCharacter(uint32_t unicode, TShiftState shift) {
  // The rule lives in TypedCharacter; shift must already be in the layer's terms, as
  // ModifierStateToShiftState returns it, not a raw GDK mask.
  return TypedCharacter(unicode, shift);
}

}  // namespace Nuv::Gtk3
