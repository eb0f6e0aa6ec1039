// Lets ctest run parts of the suite with a fast path of the graphics layer switched off:
// NUV_TEST_PORTABLE_KERNELS=1 takes the portable raster kernels, NUV_TEST_TEXT_WITHOUT_REPLAY=1
// renders every text afresh. The switches are the test process's; the library reads no
// environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <nuvcontrols/graphics/internal/TestHooks.h>

namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::strcmp(v, "0") != 0;
}

class TFastPathSwitches : public testing::Environment {
 public:
  void SetUp() override {
    if (Set("NUV_TEST_PORTABLE_KERNELS")) Nuv::TestHooks::SetPortableKernelsOnly(true);
    if (Set("NUV_TEST_TEXT_WITHOUT_REPLAY")) Nuv::TestHooks::SetTextReplay(false);
  }
};

// gtest owns and runs the environment before the first test.
[[maybe_unused]] testing::Environment* const kSwitches =
    testing::AddGlobalTestEnvironment(new TFastPathSwitches);

}  // namespace
