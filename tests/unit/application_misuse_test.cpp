// Using the application out of order fails at once with a message saying what to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/OpenURL.h>

using namespace Nuv;

namespace {

class ApplicationMisuse : public ::testing::Test {
 protected:
  void SetUp() override { Application().Reset(); }
  void TearDown() override { Application().Reset(); }
};

std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EInvalidOperation& e) {
    return e.what();
  }
  return "(no EInvalidOperation)";
}

}  // namespace

TEST_F(ApplicationMisuse, ASecondInitializeIsRefusedAndEveryFormStaysUsable) {
  Application().Initialize(std::make_unique<THeadlessBackend>());
  TForm* form = nullptr;
  Application().CreateForm(form);
  form->SetCaption("kept");
  EXPECT_EQ(MessageOf([] { Application().Initialize(std::make_unique<THeadlessBackend>()); }),
            "Application().Initialize() called twice: the application already runs on the "
            "headless backend, and initialising again would free every form while the program "
            "still holds them. Initialise once at start-up (or call Application().Reset() first "
            "to start afresh, which frees every form).");
  // Nothing was freed: the form is still the main form and can be shown and painted.
  ASSERT_EQ(Application().MainForm(), form);
  EXPECT_EQ(form->Caption(), "kept");
  form->Show();
  Application().ProcessMessages();
  EXPECT_TRUE(form->WindowCreated());
  // Reset is the way to start afresh.
  Application().Reset();
  EXPECT_NO_THROW(Application().Initialize(std::make_unique<THeadlessBackend>()));
}

TEST_F(ApplicationMisuse, FormsAndRunBeforeInitializeSayToInitializeFirst) {
  TForm* form = nullptr;
  EXPECT_EQ(MessageOf([&] { Application().CreateForm(form); }),
            "Application().CreateForm(TForm) before Application().Initialize(): call "
            "Application().Initialize() first, at the start of the program.");
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(Application().ComponentCount(), 0);

  // A form made by hand may be built and written without a window system, not shown.
  TForm loose(nullptr);
  loose.SetName("Form1");
  EXPECT_EQ(MessageOf([&] { loose.Show(); }),
            "Show of the form Form1: TForm before Application().Initialize(): call "
            "Application().Initialize() first, at the start of the program.");
  EXPECT_FALSE(loose.Visible());
  EXPECT_FALSE(loose.WindowCreated());

  EXPECT_EQ(MessageOf([] { Application().Run(); }),
            "Application().Run() before Application().Initialize(): call "
            "Application().Initialize() first, at the start of the program.");
}

TEST_F(ApplicationMisuse, OpenURLGoesThroughTheWindowSystemAndRefusesEmptyText) {
  EXPECT_EQ(MessageOf([] { (void)OpenURL("https://example.org/"); }),
            "OpenURL before Application().Initialize(): call Application().Initialize() "
            "first, at the start of the program.");
  auto owned = std::make_unique<THeadlessBackend>();
  THeadlessBackend& backend = *owned;
  Application().Initialize(std::move(owned));
  std::string error = "stale";
  EXPECT_FALSE(OpenURL("", error));
  EXPECT_EQ(error, "the URL is empty");
  EXPECT_TRUE(OpenURL("mailto:a@example.org", error));
  EXPECT_EQ(error, "");
  backend.SetOpenURLError("no handler for mailto");
  EXPECT_FALSE(OpenURL("mailto:b@example.org", error));
  EXPECT_EQ(error, "no handler for mailto");
  // The empty text never reached the window system.
  EXPECT_EQ(backend.OpenedURLs(),
            (std::vector<std::string>{"mailto:a@example.org", "mailto:b@example.org"}));
}

TEST_F(ApplicationMisuse, RunWithoutAMainFormSaysToCreateOne) {
  Application().Initialize(std::make_unique<THeadlessBackend>());
  EXPECT_EQ(MessageOf([] { Application().Run(); }),
            "Application().Run() with no main form: create one first with "
            "Application().CreateForm(formVariable); the first form created becomes the main "
            "form.");
  // Once the main form is freed there is none again.
  TForm* form = nullptr;
  Application().CreateForm(form);
  Application().DestroyComponent(form);
  EXPECT_EQ(Application().MainForm(), nullptr);
  EXPECT_THROW(Application().Run(), EInvalidOperation);
}

TEST_F(ApplicationMisuse, AnUncaughtMisuseEndsTheProgramWithItsMessage) {
  // What a user sees who does not catch it: the message on stderr and a failing exit (the
  // noexcept stands for a main that lets it escape).
  EXPECT_DEATH(
      []() noexcept {
        TForm* form = nullptr;
        Application().CreateForm(form);
      }(),
      "CreateForm\\(TForm\\) before Application\\(\\)\\.Initialize\\(\\): call "
      "Application\\(\\)\\.Initialize\\(\\) first");
}

TEST_F(ApplicationMisuse, ClosingTheMainFormOutsideRunLeavesTheProgramsOwnLoopRunning) {
  // A program running its toolkit's loop itself never calls Run: a form of the library
  // closing must not end that loop.
  auto owned = std::make_unique<THeadlessBackend>();
  THeadlessBackend& backend = *owned;
  Application().Initialize(std::move(owned));
  TForm* form = nullptr;
  Application().CreateForm(form);
  form->Show();
  form->Close();
  EXPECT_TRUE(Application().Terminated());
  EXPECT_FALSE(backend.QuitRequested());
}
