// Builds a registered form, or the form of any description file, on the headless backend,
// plays an input script and writes PNGs; or checks a description file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <nuvcontrols/controls/NuvControls.h>
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/streaming/FormResources.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/FormFactory.h>
#include "tools/Preview.h"
#include "tools/SnapshotDescription.h"
#include "tools/SnapshotScript.h"

namespace {

// Returning 2 lets callers tell a command line that could not be understood from work that failed,
// which exits with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: nuv_snapshot [--form CLASS | --description FILE] [--out FILE.png]\n"
               "                    [--script FILE | --do COMMANDS] [--scale 1..4]\n"
               "       nuv_snapshot --check FILE\n"
               "       nuv_snapshot --watch FILE\n"
               "       nuv_snapshot --list\n"
               "Writes FILE.png after start-up (default: the form's class name .png), then plays\n"
               "the script, whose 'snap NAME.png' lines write further images next to FILE.\n"
               "COMMANDS are script lines separated by ';'. Each written file's absolute path is\n"
               "printed alone on a line. --scale renders at that device scale, as on a screen\n"
               "of that many device pixels per pixel (coordinates stay the same).\n"
               "--description renders the form a description file describes: the registered\n"
               "form of its class reading the file (its handlers bound), else a plain form\n"
               "whose handler names stay unbound (reported as notes); a file of one control\n"
               "shows it as placed, on a form that ends where it does. --check validates a\n"
               "description and prints each error as FILE:LINE:COLUMN: MESSAGE (exit 1), or\n"
               "FILE: ok. --watch shows the description's form in a window and shows it anew\n"
               "at every save of FILE until the window is closed: each good load prints\n"
               "FILE: ok; a save with errors keeps the last good form, prints every error as\n"
               "--check does and shows the first in a bar below the form until it is mended.\n");
  return 2;
}

// The description file at path, stopping one byte past the reader's limit.
bool ReadFile(const std::string& path, std::string& text) {
  // The limit comes from the reader's own default limits, so the file reader and the description
  // reader agree on what is too long.
  const std::string err =
      Snapshot::ReadFileBounded(path, Nuv::TReadLimits{}.MaxTextBytes, "a description", text);
  if (err.empty()) return true;
  std::fprintf(stderr, "nuv_snapshot: %s\n", err.c_str());
  return false;
}

// Notes and errors both go to standard output, but errors alone decide the exit code: a file with
// two notes and no error prints both notes, then its ok line, and returns 0.
int Check(const std::string& path) {
  std::string text;
  if (!ReadFile(path, text)) return 1;
  std::vector<Nuv::TDescriptionMessage> notes;
  const std::vector<Nuv::TDescriptionMessage> errors = Nuv::CheckDescription(text, &notes);
  for (const auto& n : notes) std::printf("%s\n", Snapshot::Located(path, n, true).c_str());
  for (const auto& e : errors) std::printf("%s\n", Snapshot::Located(path, e).c_str());
  if (!errors.empty()) return 1;
  std::printf("%s: ok\n", Nuv::MessageExcerpt(path, 256).c_str());
  return 0;
}

}  // namespace

// Options are handled strictly left to right. --check, --watch and --list finish inside the loop,
// before the headless backend is installed; the others only collect settings for the rendering
// below. --script and --do fill the same string, so the later one wins.
int main(int argc, char** argv) {
  std::string formClass = "TfrmMain", out, script, description;
  int scale = 1;
  // Descriptions may name any class of the package.
  Nuv::RegisterAllClasses();
  for (int i = 1; i < argc; ++i) {
    // Taking a value moves i on, so the loop does not see that value as an option. It is taken as
    // it stands, even if it starts with dashes; with nothing left, v keeps its old value and the
    // caller shows the usage.
    auto next = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    if (!std::strcmp(argv[i], "--form")) {
      if (!next(formClass)) return Usage();
    } else if (!std::strcmp(argv[i], "--description")) {
      if (!next(description)) return Usage();
    } else if (!std::strcmp(argv[i], "--check")) {
      std::string path;
      // After next, i is the index of the path, so i + 1 == argc means nothing may follow it.
      // Options before --check are still accepted.
      if (!next(path) || i + 1 != argc) return Usage();
      return Check(path);
    } else if (!std::strcmp(argv[i], "--watch")) {
      std::string path;
      if (!next(path) || argc != 3) return Usage();
      return Snapshot::Watch(path);
    } else if (!std::strcmp(argv[i], "--out")) {
      if (!next(out)) return Usage();
    } else if (!std::strcmp(argv[i], "--script")) {
      std::string path;
      if (!next(path)) return Usage();
      if (const std::string err = Snapshot::ReadScriptFile(path, script); !err.empty()) {
        std::fprintf(stderr, "nuv_snapshot: %s\n", err.c_str());
        return 1;
      }
    } else if (!std::strcmp(argv[i], "--do")) {
      std::string cmds;
      if (!next(cmds)) return Usage();
      // The check sees the text as typed, before separators turn into line ends.
      if (const std::string err = Snapshot::ScriptTextProblem(cmds); !err.empty()) {
        std::fprintf(stderr, "nuv_snapshot: --do is %s\n", err.c_str());
        return 1;
      }
      for (char& c : cmds)
        if (c == ';') c = '\n';
      script = cmds;
    } else if (!std::strcmp(argv[i], "--scale")) {
      std::string v;
      // Exactly one digit passes: "3" gives '3' - '0' = 3, while "0", "5", "10" and an empty value
      // show the usage.
      if (!next(v) || v.size() != 1 || v[0] < '1' || v[0] > '4') return Usage();
      scale = v[0] - '0';
    } else if (!std::strcmp(argv[i], "--list")) {
      if (argc != 2) return Usage();
      for (const std::string& n : Nuv::RegisteredFormClasses()) std::printf("%s\n", n.c_str());
      return 0;
    } else {
      return Usage();
    }
  }
  std::string descriptionText;
  if (!description.empty()) {
    if (!ReadFile(description, descriptionText)) return 1;
    try {
      // The class named in the description replaces any --form value and so also sets the default
      // picture name.
      formClass = Nuv::DescriptionClassName(descriptionText);
    } catch (const Nuv::EReadError& e) {
      std::fprintf(stderr, "%s\n",
                   Snapshot::Located(description, {e.Line(), e.Column(), e.Message()}).c_str());
      return 1;
    }
  }
  if (out.empty()) out = formClass + ".png";
  // Made absolute first, so that a bare name such as a.png still has a parent folder for the snaps
  // to go in.
  const std::filesystem::path outPath = std::filesystem::absolute(out);
  const std::filesystem::path dir = outPath.parent_path();

  Nuv::RequireDerivedFormResource = true;
  Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>(scale));
  Nuv::TCustomForm* form = nullptr;
  try {
    if (!description.empty()) {
      std::vector<Nuv::TDescriptionMessage> notes;
      form = Snapshot::CreateFormFromDescription(descriptionText, notes);
      // Notes go to standard error here, keeping standard output to the paths of written pictures.
      for (const auto& n : notes)
        std::fprintf(stderr, "%s\n", Snapshot::Located(description, n, true).c_str());
    } else {
      form = Nuv::CreateRegisteredForm(formClass, Nuv::Application());
    }
  } catch (const Nuv::EReadError& e) {
    // A read error carries a line and column, so it is printed with its place; without a
    // description file the class name stands in for the path.
    std::fprintf(stderr, "%s\n",
                 Snapshot::Located(description.empty() ? formClass : description,
                                   {e.Line(), e.Column(), e.Message()})
                     .c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nuv_snapshot: %s\n", e.what());
    return 1;
  }
  if (!form) {
    std::fprintf(stderr, "nuv_snapshot: no form class %s (try --list)\n",
                 Nuv::MessageExcerpt(formClass).c_str());
    return 1;
  }
  // The inner block ends the driver, which works on the form, before the application is reset.
  int rc = 0;
  {
    Nuv::THeadlessDriver driver(*form);
    // Returns an empty string on success and a message otherwise, the same convention as
    // RunScript's snap callback, so it serves both the first picture and the script's.
    auto write = [&](const std::filesystem::path& p) -> std::string {
      const std::string shown = Nuv::MessageExcerpt(p.string(), 256);
      const Nuv::TBitmap& shot = driver.Presented();
      if (shot.Width() == 0 || shot.Height() == 0)
        return shown + ": the window is empty (" + std::to_string(shot.Width()) + " x " +
               std::to_string(shot.Height()) + "), there is no picture to write";
      // The error_code overload reports a failed lookup as false instead of throwing. Missing
      // folders are not created.
      if (std::error_code ec; !std::filesystem::is_directory(p.parent_path(), ec))
        return "cannot write " + shown + ": there is no folder " +
               Nuv::MessageExcerpt(p.parent_path().string(), 256);
      if (!driver.SavePNG(p.string())) return "cannot write " + shown;
      // Printed after the save succeeded, so a listed path stands for a written picture.
      std::printf("%s\n", p.string().c_str());
      return "";
    };
    // The start-up picture comes before any input; if it fails, the script is not run.
    std::string err = write(outPath);
    if (err.empty())
      err = Snapshot::RunScript(driver, script, [&](const std::string& name) {
        // With --out /tmp/a/x.png, "snap sub/b.png" goes to /tmp/a/sub/b.png. An absolute name
        // would replace dir in this join, so staying inside the folder depends on names being
        // relative.
        return write(std::filesystem::absolute(dir / name));
      });
    if (!err.empty()) {
      // Pictures written before the failing line stay on disk; the exit code still becomes 1.
      std::fprintf(stderr, "nuv_snapshot: %s\n", err.c_str());
      rc = 1;
    }
  }
  Nuv::Application().Reset();
  return rc;
}
