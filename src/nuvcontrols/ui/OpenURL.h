#pragma once
#include <string>

#include <nuvcontrols/Export.h>


namespace Nuv {

/// Opens the text in the desktop's default handler for its scheme. The text is handed over
/// as one argument, never through a shell. True only when a handler was started.
NUV_API bool OpenURL(const std::string& url);

}  // namespace Nuv
