// The snapshot tool's input scripts: reading and checking them, and playing them against a
// form through the headless driver, with its snaps.
#include "tools/SnapshotScript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include <glib.h>

#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/FormFactory.h>

namespace Snapshot {

using namespace Nuv;

namespace {

// Splits at runs of whitespace, so a blank line gives no words and the carriage return of a CRLF
// line ending vanishes. There is no quoting: a word can't hold a space.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be a number: "12px" fails because from_chars stops before the end, and so do
// an empty word, a leading plus sign and a value outside int32_t. "-5" is taken. After a failure v
// may still have been written ("12px" leaves 12), so callers use it only on true.
bool ToInt(const std::string& s, int32_t& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Tries the names first (case counts), then a single letter or digit, then a decimal code from 1
// to 255. The order decides what a lone digit means: "5" is the key of that character, code 53,
// while "05" reaches the last step and gives code 5. Letters are folded to upper case, so "a" and
// "A" both give 65.
bool KeyCode(const std::string& name, uint16_t& vk) {
  static const std::map<std::string, uint16_t> named = {
      {"Return", VK_RETURN}, {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},
      {"Tab", VK_TAB},       {"Back", VK_BACK},    {"Left", VK_LEFT},     {"Right", VK_RIGHT},
      {"Up", VK_UP},         {"Down", VK_DOWN},    {"Home", VK_HOME},     {"End", VK_END},
      {"Delete", VK_DELETE}, {"F1", VK_F1},        {"F10", VK_F10},
  };
  if (auto it = named.find(name); it != named.end()) {
    vk = it->second;
    return true;
  }
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    vk = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(name[0])));
    return true;
  }
  int32_t n;
  if (ToInt(name, n) && n > 0 && n < 256) {
    vk = static_cast<uint16_t>(n);
    return true;
  }
  return false;
}

// Modifiers and an optional button name from the words after the command.
bool Modifiers(const std::vector<std::string>& w, size_t from, TShiftState& shift, TMouseButton* button) {
  // The words may come in any order. Modifiers add to what shift already holds, and of several
  // button names the last wins. With a null button, as for keys and the wheel, a button name is
  // refused like any unknown word.
  for (size_t i = from; i < w.size(); ++i) {
    const std::string& m = w[i];
    if (m == "shift") shift |= ssShift;
    else if (m == "ctrl") shift |= ssCtrl;
    else if (m == "alt") shift |= ssAlt;
    else if (m == "meta") shift |= ssMeta;
    else if (button && m == "left") *button = mbLeft;
    else if (button && m == "right") *button = mbRight;
    else if (button && m == "middle") *button = mbMiddle;
    else return false;
  }
  return true;
}

// Looks among root's own components first, then depth first through each of them, so a name held
// directly by root wins over the same name deeper down. A component of that name that is not a
// control does not end the search.
TControl* FindControl(TComponent& root, const std::string& name) {
  if (auto* c = dynamic_cast<TControl*>(root.FindComponent(name))) return c;
  for (int i = 0; i < root.ComponentCount(); ++i)
    if (TControl* c = FindControl(*root.Components(i), name)) return c;
  return nullptr;
}

}  // namespace

std::string ScriptTextProblem(const std::string& script) {
  int line = 1;
  for (size_t i = 0; i < script.size(); ++i) {
    const auto byte = static_cast<unsigned char>(script[i]);
    if (byte == '\n') ++line;
    if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", byte);
      return "not a text script (byte " + std::string(hex) + " on line " + std::to_string(line) + ")";
    }
  }
  const char* end = nullptr;
  if (!g_utf8_validate(script.data(), static_cast<gssize>(script.size()), &end)) {
    const size_t at = static_cast<size_t>(end - script.data());
    const int badLine = 1 + static_cast<int>(std::count(script.begin(), script.begin() + at, '\n'));
    return "not a text script (bytes that are not UTF-8 on line " + std::to_string(badLine) + ")";
  }
  return "";
}

// Returns an empty string on success, otherwise the message to show. Only success makes text
// usable: an early failure leaves it as it was, and a read error can leave part of the file in it.
std::string ReadFileBounded(const std::string& path, size_t limit, const char* what, std::string& text) {
  const std::string shown = MessageExcerpt(path, 256);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return shown + " is a directory, not " + what;
  std::ifstream f(path, std::ios::binary);
  if (!f) return "cannot read " + shown;
  text.clear();
  // In pieces, up to one byte past the limit: the size a file reports may be 0 (a pipe, a
  // device) or change while it is read.
  constexpr size_t kPiece = 64 * 1024;
  // The extra byte tells a file of exactly the limit from a longer one. With a limit of 100000 the
  // pieces asked for are 65536 and 34465 bytes: a file of 100000 comes up one short and passes, a
  // longer one reaches 100001 and is refused.
  while (text.size() <= limit) {
    const size_t want = std::min(kPiece, limit + 1 - text.size());
    const size_t had = text.size();
    text.resize(had + want);
    f.read(text.data() + had, static_cast<std::streamsize>(want));
    // The last piece is usually short; cutting to the bytes really read keeps the zeros that
    // resize added out of the text.
    text.resize(had + static_cast<size_t>(f.gcount()));
    if (!f) break;
  }
  // Reaching the end of the file also puts the stream in a failed state, so only bad() tells a
  // real read error from a normal end.
  if (f.bad()) return "cannot read " + shown;
  if (text.size() > limit) {
    text.clear();
    text.shrink_to_fit();
    return shown + " is longer than the " + std::to_string(limit) + " bytes " + what + " may have";
  }
  return "";
}

std::string ReadScriptFile(const std::string& path, std::string& script) {
  if (std::string err = ReadFileBounded(path, kMaxScriptBytes, "a script", script); !err.empty())
    return err;
  const std::string problem = ScriptTextProblem(script);
  // The problem text starts with "not a text script", so the path and "is" complete the sentence.
  return problem.empty() ? "" : MessageExcerpt(path, 256) + " is " + problem;
}

std::string SnapNameProblem(const std::string& name) {
  const std::filesystem::path p(name);
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "..." + std::string&&.
  auto said = [&](const char* why) {
    std::string out = "snap '";
    out += MessageExcerpt(name);
    out += "': ";
    out += why;
    return out;
  };
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
    return said("an absolute name; snap names are relative to the output folder");
  // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would end up
  // inside.
  for (const auto& part : p)
    if (part == "..") return said("'..' leaves the output folder; snap names stay inside it");
  // Catches an empty name and one that ends in a separator, such as "shots/".
  if (!p.has_filename()) return said("no file name");
  return "";
}

std::string RunScript(THeadlessDriver& d, const std::string& script,
                      const std::function<std::string(const std::string&)>& snap) {
  // Lines are played as they are read, without a check of the whole script first: when one fails,
  // the input and snaps of the lines before it have already happened. The result is "LINE: reason"
  // for the first failure.
  std::istringstream in(script);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    const std::vector<std::string> w = Words(line);
    // Only a line whose first word starts with # is a comment; after a command, # is read as an
    // argument.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& cmd = w[0];
    auto fail = [&](const std::string& why) { return std::to_string(lineNo) + ": " + why; };
    // Fresh for each line, so a modifier never carries over to the next command, and a click
    // without a button name uses the left one.
    TShiftState shift = {};
    TMouseButton button = mbLeft;
    int32_t x, y;
    // The word count picks the form of the command: "move 10 20" gives the driver a bare point,
    // "move Name 3 4" a point together with a control. A command with the wrong number of words
    // falls through to the last branch and is reported as unreadable.
    if (cmd == "move" && w.size() == 3) {
      if (!ToInt(w[1], x) || !ToInt(w[2], y)) return fail("move needs two integers");
      d.MoveTo(x, y);
    } else if (cmd == "move" && w.size() == 4) {
      TControl* c = FindControl(d.Form(), w[1]);
      if (!c) c = FindFormField(d.Form(), w[1]);
      if (!c) return fail("no control named " + MessageExcerpt(w[1]));
      if (!ToInt(w[2], x) || !ToInt(w[3], y)) return fail("move needs two integers");
      d.MoveTo(*c, x, y);
    } else if (cmd == "press" || cmd == "release" || cmd == "click" || cmd == "dblclick") {
      if (!Modifiers(w, 1, shift, &button)) return fail("unknown button or modifier");
      if (cmd == "press") d.Press(button, shift);
      else if (cmd == "release") d.Release(button, shift);
      else if (cmd == "click") d.Click(button, shift);
      else d.DoubleClick(button, shift);
    } else if ((cmd == "key" || cmd == "keydown" || cmd == "keyup") && w.size() >= 2) {
      uint16_t vk;
      if (!KeyCode(w[1], vk)) return fail("unknown key " + MessageExcerpt(w[1]));
      if (!Modifiers(w, 2, shift, nullptr)) return fail("unknown modifier");
      if (cmd == "key") d.Key(vk, shift);
      else if (cmd == "keydown") d.KeyDown(vk, shift);
      else d.KeyUp(vk, shift);
    } else if (cmd == "char" && w.size() >= 2 && w[1].size() == 1) {
      if (!Modifiers(w, 2, shift, nullptr)) return fail("unknown modifier");
      // The cast keeps a byte above 127 from turning negative where char is signed.
      d.Char(static_cast<unsigned char>(w[1][0]), shift);
    } else if (cmd == "wheel" && w.size() >= 2) {
      if (!ToInt(w[1], x)) return fail("wheel needs an integer delta");
      if (!Modifiers(w, 2, shift, nullptr)) return fail("unknown modifier");
      d.Wheel(x, shift);
    } else if (cmd == "wait" && w.size() == 2) {
      // Negative values are refused before the cast, which would turn -1 into an enormous wait.
      if (!ToInt(w[1], x) || x < 0) return fail("wait needs milliseconds");
      d.AdvanceTime(static_cast<uint64_t>(x));
    } else if (cmd == "resize" && w.size() == 3) {
      if (!ToInt(w[1], x) || !ToInt(w[2], y) || x < 0 || y < 0) return fail("resize needs two sizes");
      d.Resize(x, y);
    } else if (cmd == "focus" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
      d.Focus(w[1] == "on");
    } else if (cmd == "snap" && w.size() == 2) {
      if (std::string bad = SnapNameProblem(w[1]); !bad.empty()) return fail(bad);
      // Pending paints run first, so the snap shows the effect of the lines before it.
      d.ProcessPaints();
      std::string err = snap(w[1]);
      if (!err.empty()) return fail(err);
    } else {
      return fail("cannot read \"" + MessageExcerpt(line, 120) + "\"");
    }
  }
  return "";
}

}  // namespace Snapshot
