// libFuzzer target: fuzzed text through the form-description reader, every registered
// class available, then written back and read again.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FormTextCheck.h"
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/ui/Application.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  NuvFuzz::RegisterAllClasses();
  // Forms read from the text are shown and painted on the headless window system.
  Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> problems = NuvFuzz::TFormTextCheck::Run(text);
  if (problems.empty()) return 0;
  for (const std::string& p : problems) std::fprintf(stderr, "form text check: %s\n", p.c_str());
  std::abort();
}
