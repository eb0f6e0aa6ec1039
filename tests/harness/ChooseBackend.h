#pragma once
// The harness programs' "--backend gtk3|qt6", taken before their other options.
#include <cstdio>
#include <cstring>
#include <string>

#include <nuvcontrols/ui/Application.h>
#ifdef NUV_HARNESS_WITH_QT6
#include <nuvcontrols/backend/qt6/Qt6.h>
#endif

namespace Harness {

// Takes "--backend NAME" at argv[next] when it is there; false on a name not known.
inline bool TakeBackendOption(int argc, char** argv, int& next, std::string& backend) {
  if (next + 1 < argc && !std::strcmp(argv[next], "--backend")) {
    backend = argv[next + 1];
    next += 2;
    if (backend != "gtk3" && backend != "qt6") {
      std::fprintf(stderr, "unknown backend %s (gtk3 or qt6)\n", backend.c_str());
      return false;
    }
  }
  return true;
}

// The named window system; the default one (GTK 3) without a name.
inline void InitializeBackend(const std::string& backend) {
  if (backend != "qt6") {
    Nuv::Application().Initialize();
    return;
  }
#ifdef NUV_HARNESS_WITH_QT6
  Nuv::Application().Initialize(Nuv::Qt6::CreateBackend());
#else
  throw Nuv::EInitFailed("this program was built without the Qt 6 backend");
#endif
}

}  // namespace Harness
