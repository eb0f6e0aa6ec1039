// nuv_soak --events N --seed S [--compare-every K] [--epoch E] [--scale S] [--trace]: random input
// against the demonstration window on the headless backend (created afresh every E events);
// exits 1 on the first violations.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/ui/Application.h>
#include "tests/soak/SoakRun.h"

namespace {

int Usage() {
  std::cerr << "usage: nuv_soak [--events N] [--seed S] [--compare-every K] [--epoch E] "
               "[--scale 1..4] [--trace]\n";
  return 2;
}

// The label opens its caption in the desktop's browser when clicked. Without a handler for
// the URL schemes (empty desktop directories) the soak never starts one.
void IsolateDesktop() {
  const auto dir = std::filesystem::temp_directory_path() / "nuv-soak-empty-desktop";
  std::filesystem::create_directories(dir);
  for (const char* var : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
    setenv(var, dir.c_str(), 1);
  setenv("GIO_USE_VFS", "local", 1);
}

}  // namespace

int main(int argc, char** argv) {
  Soak::TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--events" || a == "--seed" || a == "--compare-every" || a == "--epoch" ||
        a == "--scale") {
      const char* v = value();
      if (!v) return Usage();
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v, &end, 10);
      if (*end) return Usage();
      if (a == "--events") options.Events = static_cast<int64_t>(n);
      else if (a == "--seed") options.Seed = n;
      else if (a == "--epoch") options.Epoch = static_cast<int64_t>(n);
      else if (a == "--scale") {
        if (n < 1 || n > 4) return Usage();
        options.Scale = static_cast<int>(n);
      }
      else options.CompareEvery = static_cast<int64_t>(n);
    } else if (a == "--trace") {
      options.Trace = true;
    } else {
      return Usage();
    }
  }
  IsolateDesktop();
  Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>(options.Scale));
  Soak::TReport report;
  {
    Soak::TSoakRun run(options);
    report = run.Run();
  }
  std::cout << "soak: seed " << options.Seed << ", " << report.Events << " events, "
            << report.Checks << " invariant checks, " << report.FullRepaints
            << " full-repaint comparisons, " << report.Violations.size() << " violations\n";
  std::cout << "  events:";
  for (const auto& [k, n] : report.EventKinds) std::cout << " " << k << " " << n << ";";
  std::cout << "\n  checks:";
  for (const auto& [k, n] : report.CheckKinds) std::cout << " [" << k << "] " << n << ";";
  std::cout << "\n";
  for (const std::string& v : report.Violations) std::cout << "VIOLATION " << v << "\n";
  return report.Violations.empty() ? 0 : 1;
}
