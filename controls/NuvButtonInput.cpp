// The button's behaviour towards mouse, keyboard and focus. Every change of the look is
// painted at once; only the enabled, font and caption notifications wait for the paint cycle.
//
//   from  event                                         to
//   any   pointer enters (HotTrack, not designing)      bsDown while the left button is held,
//                                                       else bsOver
//   any   pointer leaves                                bsNormal
//   any   left button down                              bsDown
//   any   any button up, strictly inside                bsOver with HotTrack, else bsNormal
//   any   click, focus lost, space up                   bsNormal
//   any   space down                                    bsDown
#include <string>

#include "controls/NuvButton.h"

namespace NuvButton {

namespace {

// One code point from UTF-8 at text[i], advancing i; a malformed byte stands for itself.
uint32_t NextCodePoint(const std::string& text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const uint32_t b0 = byte(i);
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  if (i + static_cast<size_t>(extra) >= text.size()) extra = 0;
  uint32_t cp = extra == 0 ? b0 : b0 & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const uint32_t b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      extra = 0;
      cp = b0;
      break;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

uint32_t FoldCase(uint32_t cp) { return cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp; }

// The character after the first single '&' ("&&" is a plain '&'), compared without regard to
// case.
bool IsAccel(uint32_t character, const std::string& caption) {
  size_t i = 0;
  while (i < caption.size()) {
    if (caption[i] != '&') {
      NextCodePoint(caption, i);
      continue;
    }
    ++i;
    if (i >= caption.size()) return false;
    if (caption[i] == '&') {
      ++i;
      continue;
    }
    return FoldCase(NextCodePoint(caption, i)) == FoldCase(character);
  }
  return false;
}

}  // namespace

void TNuvButton::Click() {
  if (Parent())
    if (Nuv::TCustomForm* form = GetParentForm()) form->SetModalResult(FModalResult);
  FState = bsNormal;
  Paint();
  Nuv::TCustomControl::Click();
}

void TNuvButton::MouseDown(Nuv::TMouseButton Button, Nuv::TShiftState Shift, int32_t X, int32_t Y) {
  Nuv::TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != Nuv::mbLeft) return;
  FMouseDown = true;
  FState = bsDown;
  if (TabStop()) SetFocus();
  Paint();
}

void TNuvButton::MouseUp(Nuv::TMouseButton Button, Nuv::TShiftState Shift, int32_t X, int32_t Y) {
  Nuv::TCustomControl::MouseUp(Button, Shift, X, Y);
  FMouseDown = false;
  // Strict on all four sides: a release on column 0 or row 0 leaves the state alone.
  if (X > 0 && X < Width() && Y > 0 && Y < Height()) FState = FHotTrack ? bsOver : bsNormal;
  Paint();
}

void TNuvButton::LMSetFocus(Nuv::TLMSetFocus&) {
  FFocused = true;
  Paint();
}

void TNuvButton::LMKillFocus(Nuv::TLMKillFocus&) {
  FFocused = false;
  FState = bsNormal;
  Paint();
}

void TNuvButton::LMKeyDown(Nuv::TLMKey& Message) {
  if (Message.CharCode == Nuv::VK_SPACE) FState = bsDown;
  if (Message.CharCode == Nuv::VK_RETURN) Click();
  Paint();
}

void TNuvButton::LMKeyUp(Nuv::TLMKey& Message) {
  if (Message.CharCode != Nuv::VK_SPACE) return;
  FState = bsNormal;
  Paint();
  Click();
}

void TNuvButton::CMDialogKey(Nuv::TLMKey& Message) {
  const uint16_t key = Message.CharCode;
  const bool noModifiers = (Nuv::KeyDataToShiftState(Message.KeyData) & Nuv::ssModifiers) == 0;
  const bool ownKey = (key == Nuv::VK_RETURN && FFocused) || (key == Nuv::VK_ESCAPE && FCancel);
  // The default button takes Return whatever modifiers are held.
  if ((ownKey && noModifiers && CanFocus()) ||
      (FDefault && key == Nuv::VK_RETURN && CanFocus())) {
    Click();
    Message.Result = 1;
    return;
  }
  Nuv::TCustomControl::CMDialogKey(Message);
}

void TNuvButton::CMDialogChar(Nuv::TLMKey& Message) {
  if (IsAccel(Message.CharCode, Caption()) && Enabled()) {
    Click();
    Message.Result = 1;
  }
}

void TNuvButton::CMEnabledChanged(Nuv::TLMessage& Message) {
  Nuv::TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

void TNuvButton::CMFontChanged(Nuv::TLMessage&) { Invalidate(); }

void TNuvButton::CMTextChanged(Nuv::TLMessage&) { Invalidate(); }

void TNuvButton::CMMouseEnter(Nuv::TLMessage&) {
  if (Designing() || !FHotTrack) return;
  FState = FMouseDown ? bsDown : bsOver;
  Paint();
}

void TNuvButton::CMMouseLeave(Nuv::TLMessage& Message) {
  Nuv::TCustomControl::CMMouseLeave(Message);
  FState = bsNormal;
  Paint();
}

}  // namespace NuvButton
