#pragma once
// Forms inside a GTK 3 program's own windows. The one header of the GTK 3 backend a program
// includes; it needs none of GTK's.
#include <memory>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Backend.h>

// GTK's own declaration of its widget type, repeated so that this header needs no GTK header.
typedef struct _GtkWidget GtkWidget;

namespace Nuv {

/// The GTK 3 window system for a program that runs GTK's loop itself: a GTK program passes
/// it to Application().Initialize once at start-up, then calls gtk_main() (or runs a
/// GApplication) and never Application().Run(). The library's timers and
/// Application().Queue run in that loop.
namespace Gtk3 {

/// Opens GTK 3 on the default display, as gtk_init() does (a program that called gtk_init
/// already keeps its display). Unlike Application().Initialize() without an argument, it
/// leaves the program's GTK theme and Xlib's error handlers as they are: the program's own
/// widgets look as they always do. Throws EInitFailed ("cannot open display: ...") when
/// there is no display.
NUV_API std::unique_ptr<TBackend> CreateBackend();

}  // namespace Gtk3
}  // namespace Nuv
