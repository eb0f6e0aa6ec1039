// Registration of the package's classes for form descriptions, in a program that refers to
// no control class of its own accord (each test runs as a process of its own under ctest,
// so every one starts with an empty class registry).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nuvcontrols/controls/NuvControls.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Label.h>
#include <nuvcontrols/ui/Timer.h>

namespace {

const char* const kEveryClass =
    "object Panel1: TNuvPanel\n"
    "  object Bar1: TNuvProgressBar\n  end\n"
    "  object Track1: TNuvTrackBar\n  end\n"
    "  object Button1: TNuvButton\n  end\n"
    "  object Label1: TLabel\n  end\n"
    "  object Timer1: TTimer\n  end\n"
    "end\n";

TEST(Registration, UnknownClassSaysWhatToRegister) {
  try {
    (void)Nuv::CreateComponentFromText(kEveryClass, nullptr);
    FAIL() << "read a description naming classes nobody registered";
  } catch (const Nuv::EReadError& e) {
    const std::string what = e.what();
    EXPECT_EQ(e.Line(), 1);
    EXPECT_NE(what.find("unknown class TNuvPanel"), std::string::npos) << what;
    EXPECT_NE(what.find("Nuv::RegisterAllClasses()"), std::string::npos) << what;
    EXPECT_NE(what.find("Nuv::RegisterClass(TNuvPanel::StaticClassInfo())"), std::string::npos) << what;
  }
}

TEST(Registration, OneCallMakesEveryClassReadable) {
  Nuv::RegisterAllClasses();
  Nuv::RegisterAllClasses();  // a second call changes nothing
  std::unique_ptr<Nuv::TComponent> top = Nuv::CreateComponentFromText(kEveryClass, nullptr);
  auto* panel = dynamic_cast<NuvPanel::TNuvPanel*>(top.get());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->ComponentCount(), 5);
  EXPECT_NE(dynamic_cast<NuvProgressBar::TNuvProgressBar*>(panel->Components(0)), nullptr);
  EXPECT_NE(dynamic_cast<NuvTrackBar::TNuvTrackBar*>(panel->Components(1)), nullptr);
  EXPECT_NE(dynamic_cast<NuvButton::TNuvButton*>(panel->Components(2)), nullptr);
  EXPECT_NE(dynamic_cast<Nuv::TLabel*>(panel->Components(3)), nullptr);
  EXPECT_NE(dynamic_cast<Nuv::TTimer*>(panel->Components(4)), nullptr);
}

}  // namespace
