// Opening a URL in the desktop's default handler through GIO.
#include <nuvcontrols/ui/OpenURL.h>

#include <gio/gio.h>

namespace Nuv {

bool OpenURL(const std::string& url) {
  if (url.empty()) return false;
  GError* error = nullptr;
  // GIO finds the handler for the scheme and passes the text as one argument; no shell runs.
  const gboolean ok = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error);
  if (error) g_error_free(error);
  return ok == TRUE;
}

}  // namespace Nuv
