#pragma once
#include <functional>
#include <string>

#include "platform/backend/headless/HeadlessDriver.h"

namespace Snapshot {

// Plays a script of input against a form through the headless driver, one command per line:
//   move X Y | move CONTROL X Y     pointer to form (or the named control's) coordinates
//   press|release|click|dblclick [left|right|middle] [shift] [ctrl] [alt]
//   key NAME [shift] [ctrl] [alt]   down and up; keydown / keyup NAME for one half
//   char C [alt]                    a typed character
//   resize W H                      the window's client size
//   focus on|off                    the window gains or loses the focus
//   snap FILE.png                   writes what the window shows now
// Blank lines and lines starting with '#' are skipped. Every command runs synchronously and
// the paint cycle runs after each, so a snap shows everything painted so far.
// Returns an empty string, or "LINE: message" for the first bad line.
std::string RunScript(Nuv::THeadlessDriver& driver, const std::string& script,
                      const std::function<std::string(const std::string&)>& snap);

}  // namespace Snapshot
