// Which window system Application().Initialize() opens without an argument: the one a linked
// backend's library registered, and none in a program that links the core alone. Built twice:
// against the core (NUV_TEST_LINKS_GTK3 unset) and against NuvControls::NuvControls, a static
// link in which nothing calls the GTK 3 backend's registration.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/ui/Application.h>

namespace {

std::string InitializeError() {
  try {
    Nuv::Application().Initialize();
  } catch (const Nuv::EInitFailed& e) {
    return e.what();
  }
  const std::string opened = "(opened " + Nuv::Application().Backend()->Name() + ")";
  Nuv::Application().Reset();
  return opened;
}

std::unique_ptr<Nuv::TBackend> OpenHeadless(std::string&) {
  return std::make_unique<Nuv::THeadlessBackend>();
}
#ifndef NUV_TEST_LINKS_GTK3

std::unique_ptr<Nuv::TBackend> OpenNothing(std::string& error) {
  error = "cannot open display: test";
  return nullptr;
}

// One sequence: the registration lasts for the process, as a backend library's does.
TEST(DefaultBackend, CoreAloneOpensOnlyWhatIsRegistered) {
  const std::string none = InitializeError();
  EXPECT_NE(none.find("no window system backend was linked into this program"), std::string::npos)
      << none;
  EXPECT_NE(none.find("NuvControls::NuvControls"), std::string::npos) << none;

  EXPECT_THROW(Nuv::SetDefaultBackend(nullptr), Nuv::EInvalidOperation);
  Nuv::SetDefaultBackend(&OpenHeadless);
  Nuv::SetDefaultBackend(&OpenHeadless);  // the same one again: nothing changes
  try {
    Nuv::SetDefaultBackend(&OpenNothing);
    ADD_FAILURE() << "a second window system was registered";
  } catch (const Nuv::EInvalidOperation& e) {
    EXPECT_NE(std::string(e.what()).find("second window system"), std::string::npos) << e.what();
  }

  EXPECT_EQ(InitializeError(), "(opened headless)");
}

#else

// A program may initialise the application from a static object of its own, which runs
// before main and may run before the backend's own static objects.
const std::string ErrorBeforeMain = [] {
  setenv("GDK_BACKEND", "x11", 1);
  setenv("DISPLAY", ":nuv-no-such-display", 1);
  return InitializeError();
}();

// No display: the error is the GTK 3 backend's own, so its registration was linked in, and
// was there before the program's static objects ran.
TEST(DefaultBackend, LinkedGtk3BackendIsTheDefault) {
  EXPECT_EQ(ErrorBeforeMain, "cannot open display: :nuv-no-such-display");
  EXPECT_EQ(InitializeError(), "cannot open display: :nuv-no-such-display");
  // The registration stands: another window system cannot take its place.
  EXPECT_THROW(Nuv::SetDefaultBackend(&OpenHeadless), Nuv::EInvalidOperation);
}

#endif

}  // namespace
