// Translation of Qt key codes and modifiers into the layer's virtual keys and shift states.
#include <nuvcontrols/backend/qt6/internal/Qt6Keys.h>

#include <Qt>

namespace Nuv::Qt6 {

namespace {

// Virtual keys beyond the ones the layer names, with their customary codes (as the GTK 3
// backend gives them).
enum : uint16_t {
  VK_CLEAR = 12, VK_PAUSE = 19, VK_CAPITAL = 20, VK_SNAPSHOT = 44, VK_RWIN = 92,
  VK_APPS = 93, VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SEPARATOR = 108,
  VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F13 = 124, VK_NUMLOCK = 144,
  VK_SCROLL = 145, VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188,
  VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190, VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219,
  VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222,
};

struct TKeyRow {
  int Key;
  uint16_t VirtualKey;
};

// Keys that are the same on the keypad and off it, and the symbols of the US layout: each
// unshifted symbol and the shifted one on the same key. Qt reports the symbol a key types,
// where GDK also says which key it lies on; the US layout is what that key is looked up in.
constexpr TKeyRow kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},  // what Shift+Tab arrives as
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Meta, VK_LWIN},  // what Qt calls the Super (Windows) key on X11
    {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN}, {Qt::Key_Menu, VK_APPS}, {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
    {Qt::Key_Exclam, VK_0 + 1}, {Qt::Key_At, VK_0 + 2}, {Qt::Key_NumberSign, VK_0 + 3},
    {Qt::Key_Dollar, VK_0 + 4}, {Qt::Key_Percent, VK_0 + 5}, {Qt::Key_AsciiCircum, VK_0 + 6},
    {Qt::Key_Ampersand, VK_0 + 7}, {Qt::Key_Asterisk, VK_0 + 8}, {Qt::Key_ParenLeft, VK_0 + 9},
    {Qt::Key_ParenRight, VK_0},
};

// On the keypad, the keys that type a digit or an operator have keys of their own; the
// others (arrows, Home, Enter with Num Lock off) are the same as off it.
uint16_t KeypadKey(int k) {
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<uint16_t>(VK_NUMPAD0 + (k - Qt::Key_0));
  switch (k) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return 0;
  }
}

}  // namespace

uint16_t KeyToVirtualKey(int k, bool keypad, uint32_t nativeKey) {
  // X keysyms of the keys Qt reports as Meta: Meta_L, Meta_R, and Super_R.
  switch (nativeKey) {
    case 0xffe7:
    case 0xffe8: return VK_MENU;
    case 0xffec: return VK_RWIN;
    default: break;
  }
  if (keypad)
    if (uint16_t vk = KeypadKey(k)) return vk;
  // Qt gives letters as capitals whatever the shift state.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<uint16_t>(VK_A + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<uint16_t>(VK_0 + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<uint16_t>(VK_F1 + (k - Qt::Key_F1));
  if (k >= Qt::Key_F13 && k <= Qt::Key_F24)
    return static_cast<uint16_t>(VK_F13 + (k - Qt::Key_F13));
  for (const TKeyRow& row : kKeys)
    if (row.Key == k) return row.VirtualKey;
  return 0;
}

TShiftState ModifiersToShiftState(uint32_t m, uint32_t b) {
  TShiftState r = {};
  if (m & Qt::ShiftModifier) r |= ssShift;
  if (m & Qt::ControlModifier) r |= ssCtrl;
  if (m & Qt::AltModifier) r |= ssAlt;
  // Qt's Meta is the Super (Windows) key on X11, as GDK's Super is the layer's Meta.
  if (m & Qt::MetaModifier) r |= ssMeta;
  if (b & Qt::LeftButton) r |= ssLeft;
  if (b & Qt::MiddleButton) r |= ssMiddle;
  if (b & Qt::RightButton) r |= ssRight;
  return r;
}

TShiftState KeyShiftState(uint16_t vk, bool down, TShiftState after) {
  TShiftState own = {};
  switch (vk) {
    case VK_SHIFT: own = ssShift; break;
    case VK_CONTROL: own = ssCtrl; break;
    case VK_MENU: own = ssAlt; break;
    case VK_LWIN:
    case VK_RWIN: own = ssMeta; break;
    default: return after;
  }
  return down ? after - own : after | own;
}

}  // namespace Nuv::Qt6
