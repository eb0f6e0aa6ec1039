/*
 * Builds a test window whose two painted probe controls and one link label write what happens to
 * them to a text log. ParseHarnessOptions fills the options, then Build creates the log, the
 * probes and the link from them. A probe logs each mouse, key or focus message it handles as one
 * line starting with its name, and the hover, press and focus flags it keeps on the way choose the
 * colour of its next paint. The log is shared by bare pointer, so Build makes it before the
 * controls.
 */
#include "tests/harness/HarnessForm.h"

#include <charconv>
#include <cstring>

#include <nuvcontrols/ui/OpenURL.h>

namespace Harness {

using namespace Nuv;

// Opened for appending, so earlier runs' lines stay. With an empty path or a failed open FFile
// stays null and Line does nothing.
TEventLog::TEventLog(const std::string& path) {
  if (!path.empty()) FFile.reset(std::fopen(path.c_str(), "a"));
}

void TEventLog::Line(const std::string& text) {
  if (!FFile) return;
  std::fprintf(FFile.get(), "%s\n", text.c_str());
  // Flushed per line, so another process can read each event while the program still runs.
  std::fflush(FFile.get());
}

std::string ShiftText(TShiftState s) {
  static const std::pair<TShiftState, const char*> names[] = {
      {ssShift, "Shift"}, {ssAlt, "Alt"},     {ssCtrl, "Ctrl"},     {ssMeta, "Meta"},
      {ssLeft, "Left"},   {ssRight, "Right"}, {ssMiddle, "Middle"}, {ssDouble, "Double"}};
  // Names join in table order, not in order of pressing: ssCtrl with ssShift gives "Shift+Ctrl".
  // No flag gives "-", which keeps the field from vanishing from the line.
  std::string out;
  for (auto [flag, name] : names)
    if (s & flag) out += (out.empty() ? "" : "+") + std::string(name);
  return out.empty() ? "-" : out;
}

namespace {

const char* ButtonText(TMouseButton b) {
  switch (b) {
    case mbLeft: return "left";
    case mbRight: return "right";
    case mbMiddle: return "middle";
  }
  return "?";
}

std::string KeyText(const TLMKey& m) {
  return std::to_string(m.CharCode) + " " + ShiftText(KeyDataToShiftState(m.KeyData));
}

}  // namespace

// ---------------------------------------------------------------- probe

TProbe::TProbe(TComponent* AOwner, TEventLog* log) : TCustomControl(AOwner), FLog(log) {
  // TWinControl starts with TabStop false, and GetTabOrderList skips such controls.
  SetTabStop(true);
}

void TProbe::Log(const std::string& text) {
  if (FLog) FLog->Line(Name() + " " + text);
}

void TProbe::Paint() {
  TGraphicsColor face = FHasFocus ? TGraphicsColor(0x00C08040) : TGraphicsColor(0x00B0B0B0);
  // Brightens each colour byte by 0x20 without carry: B0B0B0 becomes D0D0D0, C08040 becomes
  // E0A060. The pressed colour below replaces the sum, so hover and focus don't show during a
  // press.
  if (FHover) face += 0x00202020;
  if (FPressed) face = 0x00404080;
  Canvas().Brush().SetColor(clBlack);
  Canvas().FillRect(ClientRect());
  Canvas().Brush().SetColor(face);
  Canvas().FillRect(TRect{1, 1, Width() - 1, Height() - 1});
}

void TProbe::Click() {
  Log("click");
  TCustomControl::Click();
}

void TProbe::DblClick() {
  Log("dblclick");
  TCustomControl::DblClick();
}

void TProbe::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  Log(std::string("down ") + ButtonText(Button) + " " + ShiftText(Shift) + " " +
      std::to_string(X) + " " + std::to_string(Y));
  // Only the left button changes the pressed look; other buttons are just logged and passed on.
  if (Button == mbLeft) {
    FPressed = true;
    Invalidate();
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TProbe::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  Log("move " + ShiftText(Shift) + " " + std::to_string(X) + " " + std::to_string(Y));
  TCustomControl::MouseMove(Shift, X, Y);
}

bool TProbe::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, int32_t X, int32_t Y) {
  Log("wheel " + std::to_string(WheelDelta) + " " + ShiftText(Shift) + " " + std::to_string(X) +
      " " + std::to_string(Y));
  // Unlike the other handlers, this one ends here without calling the inherited method.
  return true;
}

void TProbe::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  Log(std::string("up ") + ButtonText(Button) + " " + ShiftText(Shift) + " " +
      std::to_string(X) + " " + std::to_string(Y));
  if (Button == mbLeft) {
    FPressed = false;
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TProbe::CMMouseEnter(TLMessage& Message) {
  Log("enter");
  FHover = true;
  Invalidate();
  TCustomControl::CMMouseEnter(Message);
}

void TProbe::CMMouseLeave(TLMessage& Message) {
  Log("leave");
  FHover = false;
  Invalidate();
  TCustomControl::CMMouseLeave(Message);
}

void TProbe::LMSetFocus(TLMSetFocus& Message) {
  Log("setfocus");
  // Follows the messages alone, whereas Focused() also requires the form to be active.
  FHasFocus = true;
  Invalidate();
  TCustomControl::LMSetFocus(Message);
}

void TProbe::LMKillFocus(TLMKillFocus& Message) {
  Log("killfocus");
  FHasFocus = false;
  Invalidate();
  TCustomControl::LMKillFocus(Message);
}

void TProbe::LMKeyDown(TLMKey& Message) {
  Log("keydown " + KeyText(Message));
  TCustomControl::LMKeyDown(Message);
}

void TProbe::LMKeyUp(TLMKey& Message) {
  Log("keyup " + KeyText(Message));
  TCustomControl::LMKeyUp(Message);
}

void TProbe::LMChar(TLMKey& Message) {
  Log("char " + KeyText(Message));
  TCustomControl::LMChar(Message);
}

void TProbe::CMDialogKey(TLMKey& Message) {
  Log("dialogkey " + KeyText(Message));
  TCustomControl::CMDialogKey(Message);
}

void TProbe::CMDialogChar(TLMKey& Message) {
  Log("dialogchar " + KeyText(Message));
  TCustomControl::CMDialogChar(Message);
}

// ---------------------------------------------------------------- form

bool ParseHarnessOptions(int argc, char** argv, THarnessOptions& o, int& i) {
  auto number = [](const char* s, int32_t& v) {
    // The whole text must be a number in int32_t range: "-5" passes, while "", "+5" and "12px"
    // fail.
    const char* end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, v);
    return ec == std::errc() && p == end;
  };
  // Each option is a name followed by its value.
  for (; i + 1 < argc; i += 2) {
    // An unknown name ends the loop with i still on it, so the caller can go on from there; a last
    // argument without a value is left too.
    const std::string a = argv[i];
    const char* v = argv[i + 1];
    bool ok = true;
    if (a == "--caption") o.Caption = v;
    else if (a == "--link") o.LinkCaption = v;
    else if (a == "--log") o.LogPath = v;
    else if (a == "--left") ok = number(v, o.Left);
    else if (a == "--top") ok = number(v, o.Top);
    else if (a == "--width") ok = number(v, o.Width);
    else if (a == "--height") ok = number(v, o.Height);
    else break;
    if (!ok) {
      std::fprintf(stderr, "bad number for %s: %s\n", a.c_str(), v);
      return false;
    }
  }
  return true;
}

THarnessForm::THarnessForm(TComponent* AOwner) : TForm(AOwner) {}

void THarnessForm::Build(const THarnessOptions& o) {
  FLog = std::make_unique<TEventLog>(o.LogPath);
  SetBounds(o.Left, o.Top, o.Width, o.Height);
  SetCaption(o.Caption);

  Probe1 = CreateComponent<TProbe>(this, FLog.get());
  Probe1->SetName("p1");
  Probe1->SetBounds(10, 10, 120, 80);
  Probe1->SetParent(this);
  Probe2 = CreateComponent<TProbe>(this, FLog.get());
  Probe2->SetName("p2");
  Probe2->SetBounds(150, 10, 120, 80);
  Probe2->SetParent(this);

  Link = CreateComponent<TLabel>(this);
  Link->SetName("link");
  // Only the height of 22 lasts: alBottom makes AlignControls work out left, top and width from
  // the form's client area.
  Link->SetBounds(0, o.Height - 22, o.Width, 22);
  Link->SetAlign(alBottom);
  Link->SetAlignment(taCenter);
  Link->SetCursor(crHandPoint);
  Link->SetParentFont(false);
  Link->Font().SetColor(clRed);
  Link->Font().SetStyle(TFontStyles{fsUnderline});
  Link->SetCaption(o.LinkCaption);
  Link->SetParent(this);
  TEventLog* log = FLog.get();
  Link->OnClick = [this, log](TObject*) {
    // The caption is read at the click, so a caption changed later is the one opened.
    const bool opened = OpenURL(Link->Caption());
    log->Line(std::string("link open ") + (opened ? "ok" : "failed"));
  };
}

}  // namespace Harness
