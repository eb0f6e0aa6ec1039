#pragma once
// The one header of the Qt 6 backend a program includes; it needs none of Qt's. The backend
// is a library of its own (NuvControls::Qt6, nuvcontrols-qt6.pc), so that a program that
// does not ask for it links no Qt.
#include <memory>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Backend.h>

namespace Nuv {

/// The Qt 6 window system: windows are top-level QWidgets, the loop is QApplication's.
namespace Qt6 {

/// Opens the default display through Qt 6 (a QApplication of the library's own, on the
/// platform Qt picks, QT_QPA_PLATFORM included): pass it to Application().Initialize.
/// Throws EInitFailed ("cannot open display: NAME") when there is none.
///
/// A Qt program that made its QApplication already gets a backend on that one, for forms
/// inside its own windows (Nuv::Qt6::TFormWidget, <nuvcontrols/backend/qt6/Qt6FormWidget.h>):
/// it calls QApplication::exec() itself and never Application().Run(); the library's timers
/// and Application().Queue run in that loop, and Application().Terminate leaves it alone.
/// Throws EInvalidOperation when the program's application is no QApplication.
NUV_API std::unique_ptr<TBackend> CreateBackend();

/// The status a program ends with when its X display goes away while it runs: the forms are
/// freed, one line naming the display goes to stderr, and the process exits with this.
inline constexpr int kDisplayLostStatus = 3;

}  // namespace Qt6
}  // namespace Nuv
