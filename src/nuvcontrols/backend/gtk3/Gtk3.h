#pragma once
// Forms inside a GTK 3 program's own windows. The one header of the GTK 3 backend a program
// includes; it needs none of GTK's.
#include <memory>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Backend.h>

// GTK's own declaration of its widget type, repeated so that this header needs no GTK header.
typedef struct _GtkWidget GtkWidget;

namespace Nuv {

class TCustomForm;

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

/// The form as a GTK widget, to pack into any GtkContainer of the program's windows; the
/// form is shown in it at once, in place of a top-level window of its own. The widget asks
/// for the form's client size (at least), the size the container gives it becomes the
/// form's (its Align and anchors act), and it paints at the widget's scale factor. It is
/// in the window's focus chain: Tab from the widget before it reaches the form's first
/// control in tab order, Tab from the form's last goes on to the next widget, Shift+Tab
/// backwards likewise; keys, so the form's Default and Cancel buttons and Alt accelerators,
/// reach the form only while the focus is inside it. The form's controls are the widget's
/// children for assistive technology.
///
/// The widget belongs to the form: freeing the form takes it out of its container.
/// Destroying the widget (or its window) first leaves the form without a window and
/// usable; called again, FormWidget makes a new widget for it. While the widget lives,
/// FormWidget returns that same widget. Throws EInvalidOperation unless the application
/// was initialised with the GTK 3 backend.
NUV_API GtkWidget* FormWidget(TCustomForm& form);

}  // namespace Gtk3
}  // namespace Nuv
