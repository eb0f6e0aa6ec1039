#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include <nuvcontrols/backend/headless/HeadlessDriver.h>

namespace Snapshot {

// Plays a script of input against a form through the headless driver, one command per line:
//   move X Y | move CONTROL X Y     pointer to form (or the named control's) coordinates
//   press|release|click|dblclick [left|right|middle] [shift] [ctrl] [alt]
//   key NAME [shift] [ctrl] [alt]   down and up; keydown / keyup NAME for one half
//   char C [alt]                    a typed character
//   wheel DELTA [shift] [ctrl] [alt]  the wheel at the pointer (120 a notch, up positive)
//   wait MS                         the virtual clock moves on: timers due on the way tick
//   resize W H                      the window's client size
//   focus on|off                    the window gains or loses the focus
//   snap FILE.png                   writes what the window shows now (FILE is relative to
//                                   the output folder and stays inside it)
// Blank lines and lines starting with '#' are skipped. Every command runs synchronously and
// the paint cycle runs after each, so a snap shows everything painted so far.
// Returns an empty string, or "LINE: message" for the first bad line.
std::string RunScript(Nuv::THeadlessDriver& driver, const std::string& script,
                      const std::function<std::string(const std::string&)>& snap);

// Why a script text is refused before it runs (a NUL byte, another control byte than tab,
// CR or LF, or bytes that are not UTF-8: a binary file given as a script), or "".
std::string ScriptTextProblem(const std::string& script);

// Reads at most limit bytes of the file at path into text, reading no further than one byte
// past the limit (a device that never ends, such as /dev/zero, costs no more); on failure the
// message to print (a directory, a file that cannot be read, one longer than limit), else "".
// what names the file's kind in the messages ("a description", "a script").
std::string ReadFileBounded(const std::string& path, size_t limit, const char* what, std::string& text);

// The largest script file read.
constexpr size_t kMaxScriptBytes = 4u << 20;

// Reads the script file at path into script; on failure the message to print (a directory,
// a file that cannot be read, one over kMaxScriptBytes, a binary file), else "".
std::string ReadScriptFile(const std::string& path, std::string& script);

// Why a snap name is refused, or "": snap files are written in the output folder or below
// it, so a name is relative and has no ".." part.
std::string SnapNameProblem(const std::string& name);

}  // namespace Snapshot
