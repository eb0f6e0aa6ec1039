// The demonstration program's entry point: nuv_demo [--backend gtk3|qt6].
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <unistd.h>

#include "demo/main.h"
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/FormDescriptions.h>
#ifdef NUV_DEMO_WITH_QT6
#include <nuvcontrols/backend/qt6/Qt6.h>
#endif

namespace {

int Usage() {
  std::fprintf(stderr, "usage: nuv_demo [--backend gtk3|qt6]\n");
  return 64;
}

// The window system the command line names; the default one (GTK 3) without a name.
void Initialize(const std::string& backend) {
  if (backend.empty() || backend == "gtk3") {
    Nuv::Application().Initialize();
    return;
  }
#ifdef NUV_DEMO_WITH_QT6
  Nuv::Application().Initialize(Nuv::Qt6::CreateBackend());
#else
  throw Nuv::EInitFailed("this program was built without the Qt 6 backend");
#endif
}

#ifndef NUV_DEMO_WITH_QT6
// This program links no Qt, so that the GTK 3 window starts without Qt's libraries: the
// same program built with the Qt 6 backend, beside it, runs in its place. Returns only
// when there is none.
void RunQt6Program(char** argv) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return;
  std::string path(self, static_cast<size_t>(n));
  path = path.substr(0, path.rfind('/') + 1) + "nuv_demo_qt6";
  execv(path.c_str(), argv);
}
#endif


}  // namespace

int main(int argc, char** argv) {
  std::string backend;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--backend") && i + 1 < argc) {
      backend = argv[++i];
      if (backend != "gtk3" && backend != "qt6") return Usage();
    } else {
      return Usage();
    }
  }
#ifndef NUV_DEMO_WITH_QT6
  if (backend == "qt6") RunQt6Program(argv);
#endif
  Nuv::RequireDerivedFormResource = true;
  try {
    Initialize(backend);
  } catch (const Nuv::EInitFailed& e) {
    std::fprintf(stderr, "nuv_demo: %s\n", e.what());
    return 2;
  }
  try {
    Nuv::Application().CreateForm(Main::frmMain);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nuv_demo: %s\n", e.what());
    return 1;
  }
  Nuv::Application().Run();
  Nuv::Application().Reset();
  return 0;
}
