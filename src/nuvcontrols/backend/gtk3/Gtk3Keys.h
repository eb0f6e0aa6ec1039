#pragma once
#include <cstdint>

#include <nuvcontrols/input/Messages.h>

// Translation of GDK key and modifier values into the layer's terms. Kept free of GTK
// headers: the values are GDK's keyvals and modifier masks as plain integers.
namespace Nuv::Gtk3 {

// The virtual key for a key event. keyval is the event's keyval, baseKeyval the keyval the
// same hardware key gives without modifiers (0 when unknown); the base value is used for
// keys whose shifted keyval has no virtual key of its own (Shift+1 gives '!'). 0 = no key.
uint16_t KeyvalToVirtualKey(uint32_t keyval, uint32_t baseKeyval);

// Modifier keys and held mouse buttons of a GDK state mask.
TShiftState ModifierStateToShiftState(uint32_t gdkState);

// The character a key press types, or 0 for none. Control and Meta combinations type
// nothing (they are commands); Alt combinations do, so the layer can offer them as
// accelerators.
uint32_t KeyPressCharacter(uint32_t unicode, TShiftState shift);

}  // namespace Nuv::Gtk3
