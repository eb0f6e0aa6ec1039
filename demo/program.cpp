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

#ifdef NUV_DEMO_WITH_QT6
constexpr const char* kOtherBackend = "gtk3";
constexpr const char* kOtherProgram = "nuv_demo";
#else
constexpr const char* kOtherBackend = "qt6";
constexpr const char* kOtherProgram = "nuv_demo_qt6";
#endif

// The window system this program is linked with: GTK 3 (the default one) in nuv_demo, Qt 6
// in nuv_demo_qt6.
void Initialize() {
#ifdef NUV_DEMO_WITH_QT6
  Nuv::Application().Initialize(Nuv::Qt6::CreateBackend());
#else
  Nuv::Application().Initialize();
#endif
}

// Each program links one window system, so that it starts without the other's libraries:
// the program beside it, built with the other one, runs in its place. Returns only when
// there is none.
void RunOtherProgram(char** argv) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return;
  std::string path(self, static_cast<size_t>(n));
  path = path.substr(0, path.rfind('/') + 1) + kOtherProgram;
  execv(path.c_str(), argv);
}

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
  if (backend == kOtherBackend) {
    RunOtherProgram(argv);
    std::fprintf(stderr, "nuv_demo: %s, the program for --backend %s, cannot be started\n",
                 kOtherProgram, kOtherBackend);
    return 2;
  }
  Nuv::RequireDerivedFormResource = true;
  try {
    Initialize();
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
