// Input semantics of the layer, seen by small recording controls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include <nuvcontrols/ui/CustomControl.h>
#include <nuvcontrols/ui/GraphicControl.h>

using namespace Nuv;

namespace {

// Records every operation and notification the layer delivers, in order.
class TRecorder : public TCustomControl {
 public:
  explicit TRecorder(TComponent* owner) : TCustomControl(owner) {}
  std::vector<std::string> log;
  intptr_t dialogKeyResult = 0;
  uint16_t acceptsDialogKey = 0;

  void Click() override { log.push_back("click"); TCustomControl::Click(); }
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
    log.push_back("down" + std::to_string(b) + ((s & ssDouble) ? "dbl" : "") + "@" +
                  std::to_string(x) + "," + std::to_string(y));
  }
  void MouseMove(TShiftState, int32_t x, int32_t y) override {
    log.push_back("move@" + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseUp(TMouseButton b, TShiftState, int32_t x, int32_t y) override {
    log.push_back("up" + std::to_string(b) + "@" + std::to_string(x) + "," + std::to_string(y));
  }
  void CMMouseEnter(TLMessage& m) override { log.push_back("enter"); TCustomControl::CMMouseEnter(m); }
  void CMMouseLeave(TLMessage& m) override { log.push_back("leave"); TCustomControl::CMMouseLeave(m); }
  void LMSetFocus(TLMSetFocus& m) override { log.push_back("setfocus"); TCustomControl::LMSetFocus(m); }
  void LMKillFocus(TLMKillFocus& m) override { log.push_back("killfocus"); TCustomControl::LMKillFocus(m); }
  void LMKeyDown(TLMKey& m) override { log.push_back("keydown" + std::to_string(m.CharCode)); }
  void LMKeyUp(TLMKey& m) override { log.push_back("keyup" + std::to_string(m.CharCode)); }
  void CMDialogKey(TLMKey& m) override {
    log.push_back("dialogkey" + std::to_string(m.CharCode));
    if (m.CharCode == acceptsDialogKey) m.Result = 1;
  }
  void CMDialogChar(TLMKey& m) override { log.push_back("dialogchar" + std::to_string(m.CharCode)); }
  std::string Joined() const {
    std::string s;
    for (auto& e : log) s += (s.empty() ? "" : " ") + e;
    return s;
  }
};

class LayerInput : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    a = Make<TRecorder>();
    a->SetBounds(10, 10, 50, 30);
    a->SetTabStop(true);
    b = Make<TRecorder>();
    b->SetBounds(100, 10, 50, 30);
    b->SetTabStop(true);
    Driver();
    a->log.clear();
    b->log.clear();
  }
  TRecorder* a = nullptr;
  TRecorder* b = nullptr;
};

}  // namespace

TEST_F(LayerInput, PressCapturesMovesOutsideWhileEnterAndLeaveFollowThePointer) {
  auto& d = Driver();
  d.MoveTo(20, 20);
  d.Press();
  d.MoveTo(120, 20);  // over b, but a holds the capture
  d.MoveTo(-40, 500);
  d.Release();
  EXPECT_EQ(a->Joined(), "enter move@10,10 down0@10,10 leave move@110,10 move@-50,490 up0@-50,490");
  EXPECT_EQ(b->Joined(), "enter leave");
  EXPECT_EQ(d.Form().MouseCaptureControl(), nullptr);
}

TEST_F(LayerInput, ClickComesBeforeMouseUpAndOnlyForALeftReleaseInside) {
  struct Case {
    TMouseButton button;
    int32_t releaseX, releaseY;  // form coordinates
    const char* expected;
  } cases[] = {
      {mbLeft, 20, 20, "down0@10,10 click up0@10,10"},
      {mbLeft, 10, 10, "down0@10,10 move@0,0 click up0@0,0"},       // column 0 / row 0 count
      {mbLeft, 59, 39, "down0@10,10 move@49,29 click up0@49,29"},   // last column and row
      {mbLeft, 60, 20, "down0@10,10 move@50,10 up0@50,10"},         // x = W is outside
      {mbRight, 20, 20, "down1@10,10 up1@10,10"},
  };
  for (const Case& c : cases) {
    auto& d = Driver();
    d.MoveTo(20, 20);
    a->log.clear();
    d.Press(c.button);
    if (c.releaseX != 20 || c.releaseY != 20) d.MoveTo(c.releaseX, c.releaseY);
    d.Release(c.button);
    std::string log = a->Joined();
    // Leave/enter from moving off the control are not what this case is about.
    for (const char* noise : {" leave", " enter"})
      for (size_t p; (p = log.find(noise)) != std::string::npos;) log.erase(p, std::strlen(noise));
    EXPECT_EQ(log, c.expected) << "release at " << c.releaseX << "," << c.releaseY;
  }
}

TEST_F(LayerInput, DoubleClickGivesOneClickAndFlagsTheSecondPress) {
  auto& d = Driver();
  d.MoveTo(20, 20);
  a->log.clear();
  d.DoubleClick();
  EXPECT_EQ(a->Joined(), "down0@10,10 click up0@10,10 down0dbl@10,10 up0@10,10");
}

TEST_F(LayerInput, DisabledControlsGetEnterAndLeaveButNoButtonsMovesOrKeys) {
  auto& d = Driver();
  a->SetFocus();
  a->SetEnabled(false);
  a->log.clear();
  d.MoveTo(20, 20);
  d.Click();
  d.Key(VK_A);
  d.MoveTo(200, 150);
  EXPECT_EQ(a->Joined(), "enter leave");
}

TEST_F(LayerInput, DialogKeysAreOfferedBeforeKeyDownAndStopWhenHandled) {
  auto& d = Driver();
  a->SetFocus();
  a->log.clear();
  b->acceptsDialogKey = VK_RETURN;
  d.Key(VK_RETURN);
  // The focused control is offered the key first; its key-down is not delivered, the
  // release still is, as on any desktop.
  EXPECT_EQ(a->Joined(), "dialogkey13 keyup13");
  EXPECT_EQ(b->Joined(), "dialogkey13");
  a->log.clear();
  b->log.clear();
  d.Key(VK_ESCAPE);  // nobody takes it: it reaches the focused control's key-down
  EXPECT_EQ(a->Joined(), "dialogkey27 keydown27 keyup27");
  EXPECT_EQ(b->Joined(), "dialogkey27");
}

TEST_F(LayerInput, AltCharactersAndUntakenCharactersBecomeDialogCharacters) {
  auto& d = Driver();
  a->SetFocus();
  a->log.clear();
  d.Char('x', ssAlt);
  d.Char('y');
  EXPECT_EQ(b->Joined(), "dialogchar120 dialogchar121");
}

TEST_F(LayerInput, TabMovesTheFocusInTabOrderBothWays) {
  auto& d = Driver();
  // The window took the focus at show: the first tab stop has it.
  ASSERT_EQ(form->ActiveControl(), a);
  d.Key(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), b);
  EXPECT_EQ(a->Joined(), "killfocus");
  EXPECT_EQ(b->Joined(), "setfocus keyup9");
  d.Key(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), a);
  d.Key(VK_TAB, ssShift);
  EXPECT_EQ(form->ActiveControl(), b);
  b->SetVisible(false);
  EXPECT_EQ(form->ActiveControl(), nullptr) << "a hidden control cannot keep the focus";
  d.Key(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), a);
  // With nothing focused, Tab starts at the first tab stop and Shift+Tab at the last.
  b->SetVisible(true);
  a->SetVisible(false);
  a->SetVisible(true);
  ASSERT_EQ(form->ActiveControl(), nullptr);
  d.Key(VK_TAB, ssShift);
  EXPECT_EQ(form->ActiveControl(), b);
  b->SetVisible(false);
  b->SetVisible(true);
  ASSERT_EQ(form->ActiveControl(), nullptr);
  d.Key(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), a);
}

TEST_F(LayerInput, WindowFocusLossAndReturnAreFocusMessages) {
  auto& d = Driver();
  ASSERT_EQ(form->ActiveControl(), a);
  d.Focus(false);
  d.Focus(true);
  EXPECT_EQ(a->Joined(), "killfocus setfocus");
}

TEST_F(LayerInput, AControlFreedDuringItsOwnClickIsNotTouchedAgain) {
  auto& d = Driver();
  a->OnClick = [this](TObject*) { form->DestroyComponent(a); };
  d.MoveTo(20, 20);
  d.Click();  // must not call MouseUp on the freed control (ASan would see it)
  EXPECT_EQ(form->MouseCaptureControl(), nullptr);
  d.MoveTo(30, 30);
}

TEST_F(LayerInput, KeyAndFocusEventsFireEvenWhenTheMessagesAreNotPassedOn) {
  auto& d = Driver();
  std::vector<std::string> events;
  a->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
    events.push_back("OnKeyDown" + std::to_string(key));
    if (key == VK_A) key = 0;  // consumed: no key-down message follows
  };
  a->OnKeyPress = [&](TObject*, char& c) { events.push_back(std::string("OnKeyPress") + c); };
  a->OnExit = [&](TObject*) { events.push_back("a.OnExit"); };
  b->OnEnter = [&](TObject*) { events.push_back("b.OnEnter"); };
  a->SetFocus();
  a->log.clear();
  d.KeyDown(VK_A);
  d.KeyDown(VK_A + 1);
  d.Char('b');
  d.Key(VK_TAB);
  EXPECT_EQ(a->Joined(), "keydown66 dialogchar98 killfocus");
  const std::vector<std::string> want = {"OnKeyDown65", "OnKeyDown66", "OnKeyPressb", "OnKeyDown9",
                                         "a.OnExit", "b.OnEnter"};
  EXPECT_EQ(events, want);
}

// A child owned by the form but parented to another control outlives that parent; the form
// must stop pointing at it when the parent goes, or the next input reaches a freed control
// (ASan sees it).
TEST_F(LayerInput, AChildOwnedElsewhereIsForgottenWhenItsParentIsDestroyed) {
  enum class Held { Hover, Capture, Focus };
  for (Held held : {Held::Hover, Held::Capture, Held::Focus}) {
    SCOPED_TRACE(static_cast<int>(held));
    auto& d = Driver();
    auto* box = Make<TRecorder>();
    box->SetBounds(10, 100, 120, 80);
    auto* child = Make<TRecorder>(box);
    child->SetBounds(10, 10, 50, 30);
    child->SetTabStop(true);
    d.MoveTo(30, 120);
    ASSERT_EQ(form->ControlUnderPointer(), child);
    if (held == Held::Capture) d.Press();
    if (held == Held::Focus) {
      child->SetFocus();
      d.MoveTo(250, 20);
    }
    form->DestroyComponent(box);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_NE(form->ControlUnderPointer(), child);
    EXPECT_EQ(form->MouseCaptureControl(), nullptr);
    EXPECT_NE(form->ActiveControl(), child);
    form->DestroyComponent(child);
    d.MoveTo(35, 125);
    d.Release();
    d.Key(VK_TAB);
    d.MoveTo(250, 20);
  }
}
