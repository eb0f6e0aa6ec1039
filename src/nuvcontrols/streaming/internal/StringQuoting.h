#pragma once
// The writer's string literals, for the tools that write descriptions of their own (the fuzz
// target's seeds). Internal (not installed).
#include <cstdint>
#include <string>

namespace Nuv {

// How a tab is written inside a string literal.
enum class TTabQuoting : uint8_t {
  Code,  // #9 between the quoted runs, like every other control character (the writer's way)
  Raw,   // inside the quotes as it is: one byte for one, so text made of tabs stays its size
};

// s as a string literal of the description format: printable runs in quotes with '' for a
// quote, control characters (and DEL) as #N between them, so every line of the text stays
// one line; "''" for the empty string.
std::string QuoteString(const std::string& s, TTabQuoting tabs = TTabQuoting::Code);

}  // namespace Nuv
