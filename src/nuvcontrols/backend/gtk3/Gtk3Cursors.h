#pragma once
#include <nuvcontrols/input/Cursors.h>

namespace Nuv::Gtk3 {

// The cursor name (CSS names, which GDK maps onto the X cursor font and cursor themes)
// for a layer cursor; null for crNone, which needs the blank cursor.
const char* CursorName(TCursor cursor);

}  // namespace Nuv::Gtk3
