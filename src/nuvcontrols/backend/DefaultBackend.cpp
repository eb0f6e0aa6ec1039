// The choice of window system behind TApplication::Initialize(): GTK 3 when the library is
// built with it, otherwise none (programs then pass the headless backend themselves).
#include <nuvcontrols/ui/Backend.h>

#ifdef NUV_HAVE_GTK
#include <nuvcontrols/backend/gtk3/Gtk3Backend.h>
#endif

namespace Nuv {

std::unique_ptr<TBackend> CreateDefaultBackend(std::string& error) {
#ifdef NUV_HAVE_GTK
  return CreateGtk3Backend(error);
#else
  error = "no window system backend was built into this program";
  return nullptr;
#endif
}

}  // namespace Nuv
