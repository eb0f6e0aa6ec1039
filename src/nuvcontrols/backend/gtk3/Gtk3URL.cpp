// Opening a URL in the desktop's default handler through GIO.
#include <nuvcontrols/backend/gtk3/Gtk3URL.h>

#include <gio/gio.h>

namespace Nuv::Gtk3 {

bool OpenURL(const std::string& url, std::string& error) {
  GError* failure = nullptr;
  // GIO finds the handler for the scheme and passes the text as one argument; no shell runs.
  const gboolean ok = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &failure);
  if (failure) {
    error = failure->message;
    g_error_free(failure);
  } else if (!ok) {
    error = "no handler could be started";
  }
  return ok == TRUE;
}

}  // namespace Nuv::Gtk3
