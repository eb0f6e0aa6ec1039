#pragma once
// What must hold for any text handed to the form-description reader, shared by the fuzz
// target and the regression suite that replays what the fuzzer found:
// - the reader either succeeds or throws EReadError whose message starts with a line and
//   column inside the text; nothing else escapes, and a failed read into an existing root
//   leaves it as it was (no half-built form);
// - what was read can be shown and painted;
// - whatever was read writes back to a text that reads again, to the same text; only where
//   a stored preset ColorScheme replaces the colours stored before it (see
//   OnlySchemeColourLines) may those lines differ, and the text read back must then be
//   stable;
// - the check of a description never throws, lists its errors in the order of the text at
//   places inside it, holds the first syntax error the reader meets, and finds nothing in a
//   text that creates without error.
#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "fuzz/RegisteredClasses.h"
#include <nuvcontrols/streaming/FormParser.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Form.h>

namespace NuvFuzz {

class TFormTextCheck {
 public:
  // Runs every check on text; the problems found, empty when all held.
  static std::vector<std::string> Run(std::string_view text) {
    TFormTextCheck check(text);
    {
      // A warning from the text and drawing libraries means bad input got through to them.
      TLibraryWarnings warnings(check.FProblems);
      check.CreatePath();
      check.CheckPath();
      check.ReadPath<Nuv::TForm>("TForm");
      check.ReadPath<Main::TfrmMain>("TfrmMain");
    }
    return std::move(check.FProblems);
  }

 private:
  explicit TFormTextCheck(std::string_view text) : FText(text) {}

  // Records the warnings of GLib and the libraries on it (Pango, GIO) as problems while it
  // lives. GLib takes one log writer per process, installed at the first use.
  class TLibraryWarnings {
   public:
    explicit TLibraryWarnings(std::vector<std::string>& problems) {
      static const bool installed = (g_log_set_writer_func(&Write, nullptr, nullptr), true);
      (void)installed;
      Sink() = &problems;
    }
    ~TLibraryWarnings() { Sink() = nullptr; }
    TLibraryWarnings(const TLibraryWarnings&) = delete;
    TLibraryWarnings& operator=(const TLibraryWarnings&) = delete;

   private:
    static std::vector<std::string>*& Sink() {
      static std::vector<std::string>* sink = nullptr;
      return sink;
    }
    static GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count,
                                  gpointer data) {
      if (!Sink() || !(level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)))
        return g_log_writer_default(level, fields, count, data);
      std::string domain, message;
      for (gsize i = 0; i < count; ++i) {
        const std::string_view key = fields[i].key;
        const auto* value = static_cast<const char*>(fields[i].value);
        if (!value || fields[i].length >= 0) continue;  // binary fields carry no text
        if (key == "GLIB_DOMAIN") domain = value;
        if (key == "MESSAGE") message = value;
      }
      Sink()->push_back(domain + " warned: " + message);
      return G_LOG_WRITER_HANDLED;
    }
  };

  void Problem(const std::string& what) { FProblems.push_back(what); }

  // The error names a place inside the text (or just past its end) as "line:column: ".
  void CheckError(const Nuv::EReadError& e, std::string_view text, const char* where) {
    const std::string prefix = std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ": ";
    if (std::string_view(e.what()).substr(0, prefix.size()) != prefix)
      Problem(std::string(where) + ": error message without its place: " + e.what());
    // Where each line starts (lines end at LF, CR or CR LF) and ends, found once per text:
    // a check that lists thousands of errors must not scan the text for each.
    if (text.data() != FLinesOf.data() || text.size() != FLinesOf.size()) {
      FLinesOf = text;
      FLineStarts.assign(1, 0);
      for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') {
          if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
          FLineStarts.push_back(i + 1);
        }
    }
    bool inside = e.Line() >= 1 && static_cast<size_t>(e.Line()) <= FLineStarts.size() && e.Column() >= 1;
    if (inside) {
      const size_t lineStart = FLineStarts[static_cast<size_t>(e.Line()) - 1];
      size_t lineEnd = text.find_first_of("\r\n", lineStart);
      if (lineEnd == std::string_view::npos) lineEnd = text.size();
      inside = static_cast<size_t>(e.Column()) <= lineEnd - lineStart + 1;
    }
    if (!inside) Problem(std::string(where) + ": error place outside the text: " + e.what());
  }

  // The writer spells control characters as #N, so the text of a description near the
  // reader's size limit can come out larger than the limit: read back, only the size limit
  // grows to fit it; what it describes stays under every other limit.
  static Nuv::TReadLimits ReadBackLimits(const std::string& text) {
    Nuv::TReadLimits limits;
    limits.MaxTextBytes = std::max(limits.MaxTextBytes, text.size());
    return limits;
  }
  // The start of a long text, for a readable report.
  static std::string Excerpt(const std::string& text) {
    constexpr size_t kShown = 4096;
    if (text.size() <= kShown) return text;
    return text.substr(0, kShown) + "\n[... " + std::to_string(text.size() - kShown) + " more bytes]\n";
  }

  void CreatePath() {
    std::unique_ptr<Nuv::TComponent> top;
    try {
      top = Nuv::CreateComponentFromText(FText, nullptr);
      FCreated = true;
    } catch (const Nuv::EReadError& e) {
      CheckError(e, FText, "create");
      return;
    } catch (const std::exception& e) {
      Problem(std::string("create: unexpected exception: ") + e.what());
      return;
    }
    const std::string first = Write(*top, "create");
    if (auto* control = dynamic_cast<Nuv::TControl*>(top.get())) {
      Nuv::TForm stage(nullptr);
      control->SetParent(&stage);
      Paint(stage, "create");
      top.reset();
    }
    auto readBack = [this](const std::string& text) -> std::string {
      try {
        return Write(*Nuv::CreateComponentFromText(text, nullptr, ReadBackLimits(text)), "create");
      } catch (const std::exception& e) {
        Problem(std::string("create: the written text does not read back: ") + e.what() +
                "\n--- written:\n" + Excerpt(text));
        return text;
      }
    };
    Compare(first, readBack, "create");
  }

  void CheckPath() {
    std::vector<Nuv::TDescriptionMessage> errors;
    try {
      errors = Nuv::CheckDescription(FText);
    } catch (const std::exception& e) {
      Problem(std::string("check: threw: ") + e.what());
      return;
    }
    if (FCreated && !errors.empty())
      Problem("check: an error in a text that creates without one: " + errors.front().Text);
    for (size_t i = 0; i < errors.size(); ++i) {
      const Nuv::TDescriptionMessage& m = errors[i];
      CheckError(Nuv::EReadError(m.Line, m.Column, m.Text), FText, "check");
      if (i > 0 && (m.Line < errors[i - 1].Line ||
                    (m.Line == errors[i - 1].Line && m.Column < errors[i - 1].Column)))
        Problem("check: errors out of the text's order at " + std::to_string(m.Line) + ":" +
                std::to_string(m.Column));
    }
    try {
      (void)Nuv::FormText::ParseFormText(FText, {});
    } catch (const Nuv::EReadError& e) {
      const bool listed = std::any_of(errors.begin(), errors.end(), [&](const auto& m) {
        return m.Line == e.Line() && m.Column == e.Column() && m.Text == e.Message();
      });
      if (!listed) Problem(std::string("check: the reader's syntax error is not listed: ") + e.what());
    }
  }

  template <class TRoot>
  void ReadPath(const char* rootName) {
    const std::string where = std::string("read into ") + rootName;
    // The demo's handlers reach the form through its variable, as in the program.
    auto root = std::make_unique<TRoot>(nullptr);
    TFormVariable<TRoot> var(root.get());
    const std::string before = Write(*root, where);
    const int countBefore = root->ComponentCount();
    try {
      Nuv::ReadComponentFromText(*root, FText);
    } catch (const Nuv::EReadError& e) {
      CheckError(e, FText, where.c_str());
      const std::string after = Write(*root, where);
      if (after != before || root->ComponentCount() != countBefore || !FieldsClear(*root))
        Problem(where + ": a failed read changed the root:\n--- before:\n" + before +
                "--- after:\n" + after);
      return;
    } catch (const std::exception& e) {
      Problem(where + ": unexpected exception: " + e.what());
      return;
    }
    // Written before painting: a paint may itself adjust state (a vertical track bar's
    // Position follows its thumb).
    const std::string first = Write(*root, where);
    Paint(*root, where);
    root.reset();
    auto readBack = [this, &where](const std::string& text) -> std::string {
      auto fresh = std::make_unique<TRoot>(nullptr);
      TFormVariable<TRoot> freshVar(fresh.get());
      try {
        Nuv::ReadComponentFromText(*fresh, text, ReadBackLimits(text));
      } catch (const std::exception& e) {
        Problem(where + ": the written text does not read back: " + e.what() +
                "\n--- written:\n" + Excerpt(text));
        return text;
      }
      return Write(*fresh, where);
    };
    Compare(first, readBack, where);
  }

  // Shows the form on the current backend and runs one paint cycle over all of it.
  void Paint(Nuv::TCustomForm& form, const std::string& where) {
    try {
      form.Show();
      form.ProcessPaint();
    } catch (const std::exception& e) {
      Problem(where + ": painting threw: " + e.what());
    }
  }

  // Points the demo's form variable at the form under test while it lives.
  template <class TRoot>
  struct TFormVariable {
    explicit TFormVariable(TRoot* form) {
      if constexpr (std::is_same_v<TRoot, Main::TfrmMain>) {
        FSaved = Main::frmMain;
        Main::frmMain = form;
      }
    }
    ~TFormVariable() {
      if constexpr (std::is_same_v<TRoot, Main::TfrmMain>) Main::frmMain = FSaved;
    }
    Main::TfrmMain* FSaved = nullptr;
  };

  static bool FieldsClear(const Nuv::TComponent& root) {
    if (auto* f = dynamic_cast<const Main::TfrmMain*>(&root)) return f->Label1 == nullptr;
    return true;
  }

  std::string Write(const Nuv::TComponent& c, const std::string& where) {
    try {
      return Nuv::WriteComponentToText(c);
    } catch (const std::exception& e) {
      Problem(where + ": the writer threw: " + e.what());
      return {};
    }
  }

  template <class TReadBack>
  void Compare(const std::string& first, TReadBack readBack, const std::string& where) {
    const std::string second = readBack(first);
    if (second == first) return;
    if (OnlySchemeColourLines(first, second) && readBack(second) == second) return;
    Problem(where + ": read, write, read and write again gives another text:\n--- first:\n" +
            first + "--- second:\n" + second);
  }

  // The texts differ only in colours of a control whose stored ColorScheme is a preset: the
  // scheme, read after the colours, replaces them with its own (a new button's white gradient
  // ends, for one). Every other value, the ranges of both bars among them, comes back as
  // written.
  static bool OnlySchemeColourLines(const std::string& a, const std::string& b) {
    struct TLine {
      std::string_view Text;
      size_t Object;  // index of the object the line belongs to
    };
    auto split = [](const std::string& s) {
      std::vector<TLine> out;
      std::vector<size_t> open;
      size_t objects = 0, start = 0;
      while (start < s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        std::string_view line = std::string_view(s).substr(start, end - start);
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        if (line.substr(0, 7) == "object ") open.push_back(objects++);
        out.push_back({line, open.empty() ? SIZE_MAX : open.back()});
        if (line == "end" && !open.empty()) open.pop_back();
        start = end + 1;
      }
      return out;
    };
    const std::vector<TLine> la = split(a), lb = split(b);
    if (la.size() != lb.size()) return false;
    std::vector<std::string_view> scheme;
    for (const TLine& l : la) {
      if (l.Object == SIZE_MAX) return false;
      if (l.Object >= scheme.size()) scheme.resize(l.Object + 1);
      if (l.Text.substr(0, 14) == "ColorScheme = ") scheme[l.Object] = l.Text.substr(14);
    }
    for (size_t i = 0; i < la.size(); ++i) {
      if (la[i].Text == lb[i].Text) continue;
      if (la[i].Object != lb[i].Object) return false;
      const size_t eq = la[i].Text.find(" = ");
      if (eq == std::string_view::npos || lb[i].Text.substr(0, eq + 3) != la[i].Text.substr(0, eq + 3))
        return false;
      const std::string_view name = la[i].Text.substr(0, eq);
      const bool presetColour = name.find("Color") != std::string_view::npos &&
                                name != "ColorScheme" && !scheme[la[i].Object].empty() &&
                                scheme[la[i].Object] != "csCustom";
      if (!presetColour) return false;
    }
    return true;
  }

  std::string_view FText;
  std::string_view FLinesOf;
  std::vector<size_t> FLineStarts;
  std::vector<std::string> FProblems;
  bool FCreated = false;
};

}  // namespace NuvFuzz
