#pragma once
#include <cstdint>

#include <nuvcontrols/input/Messages.h>

namespace Nuv {

// The character a key press types, or 0 for none, the one rule of every window system:
// Control and Meta combinations type nothing (they are commands); Alt combinations do, so
// the layer can offer them as accelerators; control characters are keys, not text.
inline uint32_t TypedCharacter(uint32_t unicode, TShiftState shift) {
  if (shift & (ssCtrl | ssMeta)) return 0;
  if (unicode < 0x20 || (unicode >= 0x7F && unicode < 0xA0)) return 0;
  return unicode;
}

}  // namespace Nuv
