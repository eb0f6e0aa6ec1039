#pragma once
#include <string>

namespace Nuv::Gtk3 {

// The GTK 3 backend's OpenURL: GIO finds the default handler for the scheme and starts it
// with the text as one argument. Needs no display.
bool OpenURL(const std::string& url, std::string& error);

}  // namespace Nuv::Gtk3
