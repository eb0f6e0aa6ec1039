#pragma once
// Descriptions at the form reader's limits: the largest strings of the kinds that are costly
// to lay out (tabs, combining marks, many short lines, mixed directions), the most objects
// and the most text. Seeds of the fuzz target's large-input run, and the cases of the paint
// time and memory tests and benchmarks.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/streaming/internal/StringQuoting.h>

namespace NuvFuzz {

struct TLargeDescription {
  std::string Name;  // usable as a file name
  std::string Text;
};

// value as a string literal as the writer writes it, but with tabs raw inside the quotes:
// a string of tabs at the reader's size limit then stays at the limit once quoted.
inline std::string QuoteValue(const std::string& value) {
  return Nuv::QuoteString(value, Nuv::TTabQuoting::Raw);
}

// One object of cls holding a caption, with an optional extra property line.
inline std::string CaptionObject(const std::string& cls, const std::string& caption,
                                 const std::string& extra = "") {
  return "object X1: " + cls + "\n  " + extra + (extra.empty() ? "" : "\n  ") +
         "Caption = " + QuoteValue(caption) + "\nend\n";
}

// repeat unit until the string would pass max bytes.
inline std::string Fill(const std::string& head, const std::string& unit, size_t max) {
  std::string s = head;
  s.reserve(max);
  while (s.size() + unit.size() <= max) s += unit;
  return s;
}

// The names of the descriptions below, in order.
inline std::vector<std::string> LargeDescriptionNames() {
  std::vector<std::string> names;
  for (const char* cls : {"NuvButton", "Label", "NuvPanel"})
    for (const char* kind : {"tabs", "lines", "combining", "bidi", "words"})
      names.push_back(std::string(cls) + "-" + kind);
  names.push_back("objects-at-the-limit");
  names.push_back("text-at-the-limit");
  return names;
}

// Every description, or only the one named `only` (the others are not built at all).
inline std::vector<TLargeDescription> LargeDescriptions(const Nuv::TReadLimits& limits = {},
                                                        const std::string& only = "") {
  const size_t S = limits.MaxStringBytes;
  std::vector<TLargeDescription> out;
  auto wanted = [&](const std::string& name) { return only.empty() || only == name; };
  const std::pair<const char*, std::string (*)(size_t)> kinds[] = {
      {"tabs", [](size_t n) { return Fill("", "\t", n); }},
      {"lines", [](size_t n) { return Fill("", "x\n", n); }},
      {"combining", [](size_t n) { return Fill("a", "\xCC\x81", n); }},  // U+0301 after a letter
      {"bidi", [](size_t n) { return Fill("", "\xD7\x90" "a", n); }},    // Hebrew alef, Latin a
      {"words", [](size_t n) { return Fill("", "word ", n); }},
  };
  for (const char* cls : {"TNuvButton", "TLabel", "TNuvPanel"}) {
    const std::string c = cls, tag = c.substr(1);
    const std::string extra = c == "TLabel" ? "AutoSize = True" : "";
    for (const auto& [kind, make] : kinds)
      if (wanted(tag + "-" + kind))
        out.push_back({tag + "-" + kind, CaptionObject(c, make(S), extra)});
  }
  // The most objects: labels with short captions under one panel.
  if (wanted("objects-at-the-limit")) {
    std::string t = "object P1: TNuvPanel\n  Width = 400\n  Height = 300\n";
    for (int i = 2; i <= limits.MaxObjects; ++i)
      t += "  object L" + std::to_string(i) + ": TLabel\n    Left = " + std::to_string(i % 400) +
           "\n    Top = " + std::to_string(i % 300) + "\n    Caption = 'L" + std::to_string(i) +
           "'#9'x'\n  end\n";
    t += "end\n";
    out.push_back({"objects-at-the-limit", std::move(t)});
  }
  // The most text: a panel and three buttons with a long caption each, just under the limit.
  if (wanted("text-at-the-limit")) {
    const size_t each = (limits.MaxTextBytes - 400) / 4;
    const std::string part = Fill("", "Ab\t\xD7\x91 \xCC\x81", std::min(each - 16, S));
    std::string t = "object P1: TNuvPanel\n  Caption = " + QuoteValue(part) + "\n";
    for (int i = 1; i <= 3; ++i)
      t += "  object B" + std::to_string(i) + ": TNuvButton\n    Caption = " + QuoteValue(part) +
           "\n  end\n";
    t += "end\n";
    out.push_back({"text-at-the-limit", std::move(t)});
  }
  return out;
}

}  // namespace NuvFuzz
