// Opening a URL is the window system's business: each backend knows its desktop's way.
#include <nuvcontrols/ui/OpenURL.h>

#include <nuvcontrols/ui/Application.h>

namespace Nuv {

bool OpenURL(const std::string& url, std::string& error) {
  TApplication& app = Application();
  app.RequireInitialized("OpenURL");
  error.clear();
  if (url.empty()) {
    error = "the URL is empty";
    return false;
  }
  return app.Backend()->OpenURL(url, error);
}

bool OpenURL(const std::string& url) {
  std::string error;
  return OpenURL(url, error);
}

}  // namespace Nuv
