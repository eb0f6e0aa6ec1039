#pragma once
#include <cstdint>

#include <nuvcontrols/input/Messages.h>

// Translation of Qt's key codes and modifiers into the layer's terms, the same virtual keys
// and shift states the GTK 3 backend gives for the same keys. Kept free of Qt headers: the
// values are Qt::Key and Qt::KeyboardModifiers / Qt::MouseButtons as plain integers.
namespace Nuv::Qt6 {

// The virtual key for a key event's Qt::Key, 0 for none. keypad is true when the event
// carries Qt::KeypadModifier; nativeKey is the event's X keysym (0 elsewhere), which tells
// the right Super key and Meta keys apart from the left Super key Qt calls Meta. A shifted
// symbol with no virtual key of its own gives the key it lies on in the US layout (Shift+1
// gives '!', virtual key 1).
uint16_t KeyToVirtualKey(int qtKey, bool keypad, uint32_t nativeKey);

// Modifier keys and held mouse buttons.
TShiftState ModifiersToShiftState(uint32_t qtModifiers, uint32_t qtButtons);

// The shift state a key event carries. Qt gives the modifiers after the event, GDK (and so
// the layer) those before it: a modifier key's own bit is taken off its press and put on
// its release.
TShiftState KeyShiftState(uint16_t virtualKey, bool down, TShiftState after);

}  // namespace Nuv::Qt6
