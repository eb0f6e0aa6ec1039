// The CSS cursor names GTK 3 windows use for the layer's cursors.
#include <nuvcontrols/backend/gtk3/Gtk3Cursors.h>

namespace Nuv::Gtk3 {

// Layer cursors the CSS set doesn't tell apart share a name, so the mapping can't be reversed.
const char* CursorName(TCursor cursor) {
  switch (cursor) {
    case crNone: return nullptr;
    case crCross: return "crosshair";
    case crIBeam: return "text";
    case crSizeNESW: return "nesw-resize";
    case crSizeNS: return "ns-resize";
    case crSizeNWSE: return "nwse-resize";
    case crSizeWE: return "ew-resize";
    // CSS has no plain up arrow; the resize cursor for a top edge takes its place.
    case crUpArrow: return "n-resize";
    case crHourGlass:
    case crSQLWait: return "wait";
    case crDrag:
    case crMultiDrag: return "copy";
    case crNoDrop: return "no-drop";
    case crHSplit: return "col-resize";
    case crVSplit: return "row-resize";
    case crNo: return "not-allowed";
    case crAppStart: return "progress";
    case crHelp: return "help";
    case crHandPoint: return "pointer";
    case crSizeAll: return "move";
    case crDefault:
    case crArrow:
    // An unlisted value gets the ordinary arrow, so null comes back for crNone alone.
    default: return "default";
  }
}

}  // namespace Nuv::Gtk3
