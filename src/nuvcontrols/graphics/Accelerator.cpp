// The '&' accelerator rule: taking the marks out of a caption (for drawing, with the
// accelerator underlined) and testing a typed character against it (for dialog characters).
#include <nuvcontrols/graphics/Accelerator.h>

#include <glib.h>

#include <algorithm>

namespace Nuv {

namespace {

// One code point from the UTF-8 at text[i], advancing i; a malformed byte stands for itself.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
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

}  // namespace

TAcceleratedText StripAccelerators(std::string_view raw) {
  TAcceleratedText out;
  out.Text.reserve(raw.size());
  bool marked = false;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out.Text += raw[i];
      continue;
    }
    if (i + 1 >= raw.size()) break;  // a trailing '&' marks nothing
    if (raw[i + 1] == '&') {
      out.Text += '&';
      ++i;
      continue;
    }
    // The whole UTF-8 character that follows.
    const char* next = g_utf8_next_char(raw.data() + i + 1);
    const size_t len = std::min<size_t>(static_cast<size_t>(next - (raw.data() + i + 1)),
                                        raw.size() - (i + 1));
    if (!marked) {
      out.AccelStart = out.Text.size();
      out.AccelEnd = out.AccelStart + len;
      marked = true;
    }
    out.Text.append(raw.substr(i + 1, len));
    i += len;
  }
  return out;
}

bool IsAccel(uint32_t character, std::string_view caption) {
  const TAcceleratedText t = StripAccelerators(caption);
  if (t.AccelEnd == t.AccelStart) return false;
  size_t i = 0;
  const std::string_view accel = std::string_view(t.Text).substr(t.AccelStart, t.AccelEnd - t.AccelStart);
  return FoldCase(NextCodePoint(accel, i)) == FoldCase(character);
}

}  // namespace Nuv
