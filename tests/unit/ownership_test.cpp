// Ownership as C++ programmers try it: a component made with an owner is known to that
// owner however it was made, leaves owner and parent cleanly however it is freed, and a
// call that needs an owner says so when it has none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/ui/Label.h>
#include <nuvcontrols/ui/Timer.h>

using namespace Nuv;
using NuvButton::TNuvButton;
using NuvPanel::TNuvPanel;

namespace {

class Ownership : public HeadlessFixture {};

// How a button on a panel, owned by the panel, is made.
struct TMade {
  const char* Name;
  // Gives back the button to work with. The second argument stays empty unless the maker leaves
  // the button in a unique_ptr, so whoever frees the button must deal with both.
  std::function<TNuvButton*(TNuvPanel&, std::unique_ptr<TNuvButton>&)> Make;
};

const TMade kMade[] = {
    {"CreateComponent", [](TNuvPanel& p, std::unique_ptr<TNuvButton>&) {
       auto* b = CreateComponent<TNuvButton>(&p);
       b->SetParent(&p);
       return b;
     }},
    {"CreateControl",
     [](TNuvPanel& p, std::unique_ptr<TNuvButton>&) { return CreateControl<TNuvButton>(&p, 0, 0, 75, 25); }},
    {"new", [](TNuvPanel& p, std::unique_ptr<TNuvButton>&) {
       auto* b = new TNuvButton(&p);
       b->SetParent(&p);
       return b;
     }},
    {"make_unique", [](TNuvPanel& p, std::unique_ptr<TNuvButton>& held) {
       // Two sides now hold the button: the panel as its owner and this unique_ptr. Each way of
       // freeing has to settle the second, or the button is deleted again when held goes out of
       // scope.
       held = std::make_unique<TNuvButton>(&p);
       held->SetParent(&p);
       return held.get();
     }},
};

// How it goes.
struct TFreed {
  const char* Name;
  // The panel comes as a reference to the pointer, so that a way of freeing that takes the panel
  // along can set the caller's pointer to null.
  std::function<void(TForm&, TNuvPanel*&, TNuvButton*, std::unique_ptr<TNuvButton>&)> Free;
  bool PanelStays;
};

const TFreed kFreed[] = {
    {"delete", [](TForm&, TNuvPanel*&, TNuvButton* b, std::unique_ptr<TNuvButton>& held) {
       // Let go first: held would otherwise delete the button a second time at the end of the
       // round.
       if (held) held.release();
       delete b;
     }, true},
    {"unique_ptr", [](TForm&, TNuvPanel*&, TNuvButton* b, std::unique_ptr<TNuvButton>& held) {
       // Makers that returned a bare pointer hand it over here, so the button dies through the
       // unique_ptr whichever way it was made.
       if (!held) held.reset(b);
       held.reset();
     }, true},
    {"DestroyComponent", [](TForm&, TNuvPanel*& p, TNuvButton* b, std::unique_ptr<TNuvButton>& held) {
       // Releasing an empty unique_ptr does nothing, so this runs unconditionally for all makers.
       held.release();
       p->DestroyComponent(b);
     }, true},
    {"RemoveComponent", [](TForm&, TNuvPanel*& p, TNuvButton* b, std::unique_ptr<TNuvButton>& held) {
       held.release();
       // The button lives until mine goes out of scope at the end of this lambda, which is why its
       // owner can still be read below.
       std::unique_ptr<TComponent> mine = p->RemoveComponent(b);
       EXPECT_EQ(mine.get(), b);
       EXPECT_EQ(b->Owner(), nullptr);
     }, true},
    {"its owner", [](TForm& f, TNuvPanel*& p, TNuvButton*, std::unique_ptr<TNuvButton>& held) {
       held.release();
       f.DestroyComponent(p);
       p = nullptr;
     }, false},
};

}  // namespace

// Crosses the four makers with the five ways of freeing, 20 rounds on one form, so anything a
// round leaves behind on the form can upset the next.
TEST_F(Ownership, EveryWayOfMakingIsKnownToTheOwnerAndEveryWayOfFreeingLeavesCleanly) {
  auto& d = Driver();
  for (const TMade& made : kMade)
    for (const TFreed& freed : kFreed) {
      SCOPED_TRACE(std::string(made.Name) + ", freed by " + freed.Name);
      auto* panel = Make<TNuvPanel>();
      panel->SetBounds(0, 0, 200, 100);
      std::unique_ptr<TNuvButton> held;
      TNuvButton* b = made.Make(*panel, held);
      b->SetBounds(10, 10, 75, 25);
      EXPECT_EQ(b->Owner(), panel);
      ASSERT_EQ(panel->ComponentCount(), 1);
      EXPECT_EQ(panel->Components(0), b);
      EXPECT_EQ(panel->FindComponent(""), nullptr);
      b->SetName("Button1");
      EXPECT_EQ(panel->FindComponent("Button1"), b);
      // The form holds it too: hovered, pressed, focused.
      d.MoveTo(*b, 20, 10);
      // Pressed and not released, so the form still has the button as its capture when it is
      // freed.
      d.Press();
      ASSERT_EQ(form->MouseCaptureControl(), b);
      // Tells whether the button was really destroyed. After the freeing, b serves only as an
      // address to compare and must not be dereferenced.
      const TGuardedPtr<TNuvButton> guard(b);
      freed.Free(*form, panel, b, held);
      EXPECT_FALSE(guard);
      EXPECT_EQ(form->MouseCaptureControl(), nullptr);
      EXPECT_EQ(form->ControlUnderPointer() == static_cast<TControl*>(b), false);
      EXPECT_NE(form->ActiveControl(), static_cast<TWinControl*>(b));
      if (freed.PanelStays) {
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ComponentCount(), 0);
        EXPECT_EQ(panel->ControlCount(), 0);
      }
      // Release, move and Tab make the form use its capture, hover and focus again; a pointer left
      // to the freed button would be followed here.
      d.Release();
      d.MoveTo(30, 30);
      d.Key(VK_TAB);
      // The owner goes later without freeing anything twice.
      if (panel) form->DestroyComponent(panel);
    }
}

TEST_F(Ownership, AFormFreedByDeleteLeavesTheApplication) {
  TForm* main = nullptr;
  Application().CreateForm(main);
  TForm* second = nullptr;
  Application().CreateForm(second);
  ASSERT_EQ(Application().MainForm(), main);
  // Counted with both forms present, so the deletions must bring it to count - 1 and then count -
  // 2.
  const int count = Application().ComponentCount();
  delete second;
  EXPECT_EQ(Application().ComponentCount(), count - 1);
  delete main;
  EXPECT_EQ(Application().MainForm(), nullptr);
  EXPECT_EQ(Application().ComponentCount(), count - 2);
  // TearDown's Reset frees what is left: nothing twice.
}

TEST_F(Ownership, HandingAComponentToAnotherOwnerMovesIt) {
  auto* a = Make<TNuvPanel>();
  auto* b = Make<TNuvPanel>();
  auto* timer = CreateComponent<TTimer>(a);
  // Ownership travels in the unique_ptr that RemoveComponent returns, while the object and its
  // address stay the same.
  EXPECT_EQ(b->InsertComponent(a->RemoveComponent(timer)), timer);
  EXPECT_EQ(timer->Owner(), b);
  EXPECT_EQ(a->ComponentCount(), 0);
  EXPECT_EQ(b->ComponentCount(), 1);
  // Inserted while still owned elsewhere: the old owner forgets it.
  auto* label = CreateComponent<TLabel>(a);
  b->InsertComponent(std::unique_ptr<TComponent>(label));
  EXPECT_EQ(a->ComponentCount(), 0);
  EXPECT_EQ(b->ComponentCount(), 2);
  // What is not one's own is neither handed back nor freed.
  EXPECT_EQ(a->RemoveComponent(label), nullptr);
  // Must do nothing, since b owns the label by now; the next line reads the label and needs it
  // alive.
  a->DestroyComponent(label);
  EXPECT_EQ(label->Owner(), b);
  form->DestroyComponent(b);
  // The one control left is panel a.
  EXPECT_EQ(form->ControlCount(), 1);
}

TEST_F(Ownership, ACallThatNeedsAnOwnerSaysSoWithoutOne) {
  // Turns the exception into its text. If nothing is thrown, the fallback text fails the
  // comparison; other exception types pass through and fail the test.
  const auto message = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const ENoOwner& e) {
      return e.what();
    }
    return "(no ENoOwner)";
  };
  EXPECT_EQ(message([] { CreateComponent<TNuvButton>(nullptr); }),
            "CreateComponent<TNuvButton>(nullptr): the component needs an owner that frees it; "
            "pass its form or another component, or make it with "
            "std::make_unique<TNuvButton>(nullptr) to own it yourself.");
  EXPECT_EQ(message([] { CreateControl<TLabel>(nullptr, 0, 0, 10, 10); }),
            "CreateControl<TLabel>(nullptr): the component needs an owner that frees it; pass "
            "its form or another component, or make it with std::make_unique<TLabel>(nullptr) "
            "to own it yourself.");
  // Without an owner, on purpose: the caller's own.
  auto mine = std::make_unique<TNuvButton>(nullptr);
  // A parent is not an owner: the form lists the button among its controls, but mine still frees
  // it, and that takes it off the list.
  mine->SetParent(form.get());
  EXPECT_EQ(form->ControlCount(), 1);
  mine.reset();
  EXPECT_EQ(form->ControlCount(), 0);
}
