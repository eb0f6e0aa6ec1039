#pragma once
#include <string>

#include <nuvcontrols/Export.h>


namespace Nuv {

/// Opens the text in the desktop's default handler for its scheme, through the application's
/// window system (TBackend::OpenURL). The text is handed over as one argument, never through
/// a shell. True only when a handler was started; false for empty text. Throws
/// EInvalidOperation before Application().Initialize().
NUV_API bool OpenURL(const std::string& url);

/// The same, with error set to why nothing was opened when it returns false.
NUV_API bool OpenURL(const std::string& url, std::string& error);

}  // namespace Nuv
