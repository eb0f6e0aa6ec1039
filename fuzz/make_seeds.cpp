// Writes the seed corpus and the dictionary of the form-reader fuzz target: the demo's form
// description, each creatable class stored alone and as a child of a form, once as
// constructed and once in each colour scheme, and one form holding one of each; and, for the
// large-input run, descriptions at the reader's limits.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "fuzz/LargeDescriptions.h"
#include "fuzz/RegisteredClasses.h"
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/ClassInfo.h>

namespace fs = std::filesystem;

namespace {

// Binary mode writes the text byte for byte, so tabs and line ends reach the seed as the writer
// made them. An existing file of that name is replaced.
void Save(const fs::path& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir / name, std::ios::binary) << text;
}

// Every identifier a description can usefully hold, as libFuzzer dictionary entries.
void CollectWords(const Nuv::TClassInfo& cls, std::set<std::string>& words,
                  std::set<const Nuv::TClassInfo*>& seen) {
  // Marking the class before looking at its properties ends the recursion when object properties
  // lead back to a class already visited, and spares repeated work on shared ones.
  if (!seen.insert(&cls).second) return;
  words.insert(cls.Name);
  for (const Nuv::TPropInfo* p : cls.AllProps()) {
    words.insert(p->Name);
    for (const std::string& e : p->EnumNames) words.insert(e);
    // An object-valued property brings in the names of its own class too, since a description can
    // reach those through it.
    if (p->ObjectClass) CollectWords(*p->ObjectClass, words, seen);
  }
  for (const Nuv::TMethodInfo& m : cls.Methods) words.insert(m.Name);
  for (const Nuv::TFieldInfo& f : cls.Fields) words.insert(f.Name);
}

// Wraps w in double quotes. Bytes outside printable ASCII become \x and two hex digits, so a line
// feed (0x0A) comes out as \x0A and an entry never breaks across lines.
std::string Quoted(const std::string& w) {
  std::string out = "\"";
  for (char c : w) {
    // Plain char may be signed: without the cast a byte such as 0xC3 would be negative, and so
    // would the index into hex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      static const char* hex = "0123456789ABCDEF";
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 15];
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: nuv_fuzz_seeds SEED_DIR DICT_FILE DEMO_LFM [LARGE_SEED_DIR]\n";
    return 2;
  }
  // Has to come before the loop over RegisteredClasses(), which would otherwise miss classes not
  // used so far.
  NuvFuzz::RegisterAllClasses();
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  {
    std::ifstream in(argv[3], std::ios::binary);
    Save(dir, "demo-main.lfm", std::string(std::istreambuf_iterator<char>(in), {}));
  }

  std::set<std::string> words = {"object", "end", "True", "False", "clRed", "clBtnFace",
                                 "clNone", "clDefault", "crHandPoint", "crDefault"};
  std::set<const Nuv::TClassInfo*> seen;
  // Gathers one child of each creatable class during the loop and is written once, after it.
  Nuv::TForm all(nullptr);
  all.SetName("Form1");
  int count = 0;
  for (const Nuv::TClassInfo* cls : Nuv::RegisteredClasses()) {
    CollectWords(*cls, words, seen);
    // Classes that cannot be created have still given their words to the dictionary above.
    if (!cls->Create) continue;
    const Nuv::TPropInfo* scheme = cls->FindProp("ColorScheme");
    // Variant 0 is the object as constructed; variant v above 0 takes scheme v - 1. With three
    // schemes v runs from 0 to 3, and v = 2 sets ordinal 1. Without the property there is one
    // variant, so scheme is not dereferenced when null.
    const size_t variants = scheme ? scheme->EnumNames.size() + 1 : 1;
    for (size_t v = 0; v < variants; ++v) {
      const std::string tag = cls->Name + (v == 0 ? "" : "-" + scheme->EnumNames[v - 1]);
      auto alone = cls->Create(nullptr);
      // The name is the class name without its first letter: TLabel gives Label1.
      alone->SetName(cls->Name.substr(1) + "1");
      if (v > 0) scheme->SetOrd(*alone, static_cast<int64_t>(v - 1));
      Save(dir, tag + ".txt", Nuv::WriteComponentToText(*alone));
      // A fresh form for each variant, so that each seed holds a single child.
      Nuv::TForm form(nullptr);
      form.SetName("Form1");
      auto* child = form.InsertComponent(cls->Create(&form));
      child->SetName(cls->Name.substr(1) + "1");
      child->SetParentComponent(&form);
      if (v > 0) scheme->SetOrd(*child, static_cast<int64_t>(v - 1));
      Save(dir, "form-" + tag + ".txt", Nuv::WriteComponentToText(form));
    }
    auto* child = all.InsertComponent(cls->Create(&all));
    // The running number keeps names distinct within the shared form: if TLabel is the third class
    // created, it becomes Label3.
    child->SetName(cls->Name.substr(1) + std::to_string(++count));
    child->SetParentComponent(&all);
  }
  Save(dir, "form-all.txt", Nuv::WriteComponentToText(all));

  std::ofstream dict(argv[2]);
  for (const std::string& w : words) dict << Quoted(w) << "\n";
  for (const char* s : {"=", ":", ".", "[", "]", ",", "+", "'", "''", "#", "$", "-", "\n"})
    dict << Quoted(s) << "\n";
  // The ends of the value ranges, where arithmetic on properties overflows if anywhere.
  for (const char* s : {"2147483647", "-2147483648", "2147483648", "4294967295", "$7FFFFFFF",
                        "$80000000", "$FFFFFFFF", "32767", "32768", "40000", "65535", "-1",
                        "1099511627776", "#0", "#65533", "#1114111"})
    dict << Quoted(s) << "\n";
  std::cout << "seeds in " << dir.string() << ", " << words.size() << " dictionary words\n";
  if (argc == 5) {
    const fs::path large = argv[4];
    fs::create_directories(large);
    // Default limits and no name filter build all 17 descriptions: five kinds for each of three
    // classes, and the two at the object and text limits.
    const auto cases = NuvFuzz::LargeDescriptions();
    for (const auto& c : cases) Save(large, c.Name + ".txt", c.Text);
    std::cout << cases.size() << " seeds at the reader's limits in " << large.string() << "\n";
  }
  return 0;
}
