#pragma once
// The '&' accelerator mark of captions, one rule for drawing and for keyboard input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nuvcontrols/Export.h>


namespace Nuv {

/// A caption with its '&' marks taken out. Each '&' marks the character after it, which is
/// shown without the '&'; "&&" shows one '&' and marks nothing; a trailing '&' shows nothing.
/// The first marked character is the accelerator: its bytes in Text are
/// [AccelStart, AccelEnd), an empty range when the caption marks none. A character is the
/// UTF-8 sequence its lead byte announces, cut at the end of the caption.
struct NUV_API TAcceleratedText {
  std::string Text;
  size_t AccelStart = 0, AccelEnd = 0;
};
NUV_API TAcceleratedText StripAccelerators(std::string_view caption);

/// True when character (a code point) is caption's accelerator, compared without regard to
/// the case of ASCII letters. A malformed sequence stands for its lead byte.
NUV_API bool IsAccel(uint32_t character, std::string_view caption);

}  // namespace Nuv
