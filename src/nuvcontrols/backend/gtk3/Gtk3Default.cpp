// Linking the GTK 3 backend makes it the window system Application().Initialize() opens when
// the program names none. Nothing calls into this file, so a static link would leave it out
// of the program: NuvControls::Gtk3 and nuvcontrols.pc ask the linker for the symbol below
// (--undefined), which keeps the file, and with it the registration, in every program that
// links the backend, static or shared.
#include <nuvcontrols/Export.h>
#include <nuvcontrols/backend/gtk3/Gtk3Backend.h>

extern "C" {
NUV_API extern const char nuv_gtk3_default_backend[];
const char nuv_gtk3_default_backend[] = "GTK 3";
}

namespace {
// At the first priority a program may use, so the registration is there before any static
// object of the program runs, one that initialises the application among them.
__attribute__((constructor(101))) void RegisterAsDefault() {
  Nuv::SetDefaultBackend(&Nuv::CreateGtk3Backend);
}
}  // namespace
