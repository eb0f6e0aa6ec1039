#pragma once
#include <cstdint>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/Set.h>


namespace Nuv {

/// Virtual key codes the layer uses.
enum : uint16_t {
  VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
  VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
  VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
  VK_0 = 48, VK_9 = 57, VK_A = 65, VK_Z = 90, VK_LWIN = 91,
  VK_F1 = 112, VK_F10 = 121, VK_F12 = 123,
};

/// What is held during an input event: modifier keys, mouse buttons, and ssDouble on the
/// second press of a double click.
enum TShiftStateKind : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssMeta };
/// A set of TShiftStateKind (bit n for kind n): `{ssShift, ssCtrl}`, `ssShift | ssCtrl`.
using TShiftState = TSet<TShiftStateKind, uint16_t>;
/// Joining two TShiftStateKind kinds gives this set.
template <>
struct TSetOf<TShiftStateKind> {
  using Type = TShiftState;
};
/// The modifier keys among the kinds.
constexpr TShiftState ssModifiers{ssShift, ssAlt, ssCtrl, ssMeta};

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

/// The wheel delta of one notch of a mouse wheel; smooth scrolling reports parts of it.
constexpr int32_t WHEEL_DELTA = 120;

/// Key data carried by key messages: modifier bits at the places the layer's key
/// messages use, so a handler can derive the shift state from the key data alone.
enum : uint32_t {
  KF_SHIFT = 1u << 24, KF_CTRL = 1u << 25, KF_META = 1u << 26, KF_ALTDOWN = 1u << 29,
};
/// The key data bits of a shift state's modifiers.
constexpr uint32_t ShiftStateToKeyData(TShiftState s) {
  return (s.Contains(ssShift) ? KF_SHIFT : 0u) | (s.Contains(ssCtrl) ? KF_CTRL : 0u) |
         (s.Contains(ssMeta) ? KF_META : 0u) | (s.Contains(ssAlt) ? KF_ALTDOWN : 0u);
}
/// The modifiers that key data carries.
constexpr TShiftState KeyDataToShiftState(uint32_t keyData) {
  TShiftState s;
  if (keyData & KF_SHIFT) s.Include(ssShift);
  if (keyData & KF_CTRL) s.Include(ssCtrl);
  if (keyData & KF_META) s.Include(ssMeta);
  if (keyData & KF_ALTDOWN) s.Include(ssAlt);
  return s;
}

enum : uint32_t {
  LM_SETFOCUS = 0x0007, LM_KILLFOCUS = 0x0008, LM_KEYDOWN = 0x0100, LM_KEYUP = 0x0101,
  LM_CHAR = 0x0102,
  CM_BASE = 0xB000, CM_ENABLEDCHANGED = CM_BASE + 3, CM_FONTCHANGED = CM_BASE + 9,
  CM_TEXTCHANGED = CM_BASE + 18, CM_MOUSEENTER = CM_BASE + 19, CM_MOUSELEAVE = CM_BASE + 20,
  CM_DIALOGKEY = CM_BASE + 21, CM_DIALOGCHAR = CM_BASE + 22, CM_VISIBLECHANGED = CM_BASE + 23,
  CM_FOCUSCHANGED = CM_BASE + 7,
};

/// A notification without parameters of its own (enter, leave, enabled or font changed...).
struct NUV_API TLMessage {
  uint32_t Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

/// Key down/up, characters, dialog keys and dialog characters.
struct NUV_API TLMKey {
  uint32_t Msg = 0;
  uint16_t CharCode = 0;  // virtual key, or the character for LM_CHAR / CM_DIALOGCHAR
  uint32_t KeyData = 0;
  intptr_t Result = 0;
};

}  // namespace Nuv
