#pragma once
#include <memory>
#include <string>

#include <nuvcontrols/ui/Backend.h>

namespace Nuv {

// Opens the default display through GTK 3. Returns null with error set to
// "cannot open display: <name>" when there is none.
std::unique_ptr<TBackend> CreateGtk3Backend(std::string& error);

// The status a program ends with when its X display goes away while it runs: the forms are
// freed, one line naming the display goes to stderr, and the process exits with this.
inline constexpr int kDisplayLostStatus = 3;

// True once the connection to the display is lost: windows freed then leave GTK alone.
bool Gtk3DisplayLost();

}  // namespace Nuv
