// Renders a form on the headless backend and writes what its window would show as raw
// pixels (B, G, R, X bytes, rows without padding), printing "<width> <height>".
//   nuv_render_form (demo | harness [options] | runtime [options] | hosted) [--size W H]
//                   [--tab N] [--scale S] [--position P] [--clicks K] [--unfocused] --out FILE
// At a device scale S the pixels and the printed size are device pixels. The runtime form
// is rendered once its worker's steps have all run and its timer has ticked its last, on
// the virtual clock.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/streaming/FormResources.h>
#include <nuvcontrols/ui/Application.h>
#include "tests/harness/HarnessForm.h"
#include "examples/hosted_form/HostedForm.h"
#include "tests/harness/RuntimeForm.h"
#ifdef NUV_HARNESS_DEMO_FORM
#include "demo/main.h"
#endif

namespace {

bool Number(const char* s, int32_t& v) {
  const char* end = s + std::strlen(s);
  auto [p, ec] = std::from_chars(s, end, v);
  return ec == std::errc() && p == end;
}

int Usage() {
  std::fprintf(stderr,
               "usage: nuv_render_form (demo | harness [options] | runtime [options] | hosted) "
               "[--size W H] [--tab N] [--scale S] [--position P] [--clicks K] [--unfocused] "
               "--out FILE\n");
  return 64;
}

bool WriteRaw(const Nuv::TBitmap& b, const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) return false;
  for (int32_t y = 0; y < b.DeviceHeight(); ++y)
    if (std::fwrite(b.ScanLine(y), 4, static_cast<size_t>(b.DeviceWidth()), f.get()) !=
        static_cast<size_t>(b.DeviceWidth()))
      return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string which = argv[1];
  Harness::THarnessOptions options;
  int i = 2;
  if ((which == "harness" || which == "runtime") &&
      !Harness::ParseHarnessOptions(argc, argv, options, i))
    return 64;
  int32_t width = -1, height = -1, tabs = 0, scale = 1, position = 0, clicks = 0;
  bool unfocused = false;
  std::string out;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--size" && i + 2 < argc) {
      if (!Number(argv[i + 1], width) || !Number(argv[i + 2], height)) return Usage();
      i += 2;
    } else if (a == "--scale" && i + 1 < argc) {
      if (!Number(argv[++i], scale) || scale < 1 || scale > 4) return Usage();
    } else if (a == "--tab" && i + 1 < argc) {
      if (!Number(argv[++i], tabs)) return Usage();
    } else if (a == "--position" && i + 1 < argc) {
      if (!Number(argv[++i], position)) return Usage();
    } else if (a == "--clicks" && i + 1 < argc) {
      if (!Number(argv[++i], clicks)) return Usage();
    } else if (a == "--unfocused") {
      unfocused = true;
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();

  try {
    Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>(scale));
    Nuv::TCustomForm* form = nullptr;
    Harness::TRuntimeForm* runtime = nullptr;
    THostedForm hosted;
    if (which == "hosted") {
      hosted = CreateHostedForm();
      hosted.Track->SetPosition(position);
      for (int32_t k = 0; k < clicks; ++k) hosted.Scheme->Click();
      form = hosted.Form;
    } else if (which == "runtime") {
      Nuv::Application().CreateForm(runtime, Nuv::Resourceless);
      runtime->Build(options);
      form = runtime;
    } else if (which == "harness") {
      Harness::THarnessForm* h = nullptr;
      Nuv::Application().CreateForm(h, Nuv::Resourceless);
      h->Build(options);
      form = h;
#ifdef NUV_HARNESS_DEMO_FORM
    } else if (which == "demo") {
      Nuv::RequireDerivedFormResource = true;
      Nuv::Application().CreateForm(Main::frmMain);
      form = Main::frmMain;
#endif
    } else {
      std::fprintf(stderr, "nuv_render_form: no form called %s in this build\n", which.c_str());
      return 64;
    }
    // Shown and focused, as the real window is once it is mapped.
    Nuv::THeadlessDriver driver(*form);
    if (runtime) {
      while (!runtime->WorkerFinished()) driver.ProcessEvents();
      driver.ProcessEvents();
      driver.AdvanceTime(Harness::TRuntimeForm::kTickInterval * (Harness::TRuntimeForm::kTicks + 2));
    }
    if (width >= 0) driver.Resize(width, height);
    if (unfocused) driver.Focus(false);
    for (int32_t t = 0; t < tabs; ++t) driver.Key(Nuv::VK_TAB);
    const Nuv::TBitmap& shown = driver.Presented();
    if (!WriteRaw(shown, out)) {
      std::fprintf(stderr, "nuv_render_form: cannot write %s\n", out.c_str());
      return 1;
    }
    std::printf("%d %d\n", shown.DeviceWidth(), shown.DeviceHeight());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nuv_render_form: %s\n", e.what());
    return 1;
  }
  Nuv::Application().Reset();
  return 0;
}
