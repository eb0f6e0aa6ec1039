// A colour scheme of one's own: written through the colour properties of a button and a
// track bar, printed twice, and rendered to a PNG file (headless, no display needed):
//   custom_scheme [picture.png]
// First as each control's scheme source text (SchemeSourceLines): assignment statements
// `Name:= value;`, one per colour, with the values as form descriptions write colours
// ($00BBGGRR or a cl name). That text is not C++; it is what a scheme table of the controls'
// own is written in. Then as the C++ a program writes for the same scheme: one setter call
// per colour property, in the order of the control's class table.
#include <cstdio>
#include <memory>
#include <string>

#include <nuvcontrols/nuvcontrols.h>

using namespace Nuv;

namespace {
void Print(const char* title, const TStringList& lines) {
  std::printf("// %s: scheme source text\n", title);
  for (int i = 0; i < lines.Count(); ++i) std::printf("%s\n", lines[i].c_str());
}

// The control's colour properties (all but the inherited Color) as setter calls on variable.
void PrintCpp(const char* title, const char* variable, const TPersistent& control) {
  std::printf("// %s: C++\n", title);
  for (const TPropInfo* p : control.ClassInfo().AllProps()) {
    if (p->Kind != TPropKind::Color || p->Name == "Color") continue;
    const std::string text = ColorToString(static_cast<TGraphicsColor>(p->GetOrd(control)));
    // A named colour is a constant of the same name; $00BBGGRR is the hex literal 0x00BBGGRR.
    const std::string value = text[0] == '$' ? "0x" + text.substr(1) : "Nuv::" + text;
    std::printf("%s->Set%s(%s);\n", variable, p->Name.c_str(), value.c_str());
  }
}
}  // namespace

int main(int argc, char** argv) {
  Application().Initialize(std::make_unique<THeadlessBackend>());
  int rc = 0;
  {
    TForm form(nullptr);
    form.SetBounds(0, 0, 220, 80);
    form.SetColor(0x00302020);

    // A dark button: each state's face, gradient, light and dark bevel, border and text.
    auto* button = CreateControl<NuvButton::TNuvButton>(&form, 10, 10, 200, 25);
    button->SetCaption("Night button");
    button->SetGradient(true);
    button->SetColorFace(0x00402828);
    button->SetColorGrad(0x00705050);
    button->SetColorLight(0x00A08080);
    button->SetColorDark(0x00201010);
    button->SetColorBorder(clBlack);
    button->SetColorText(0x00F0E0E0);
    button->SetOverColorFace(0x00604040);
    button->SetOverColorGrad(0x00907070);
    button->SetOverColorText(clWhite);
    button->SetDownColorFace(0x00201010);
    button->SetDownColorGrad(0x00402828);
    button->SetColorFocusRect(0x0000C0FF);

    // A track bar to match: slide, thumb and its pointer-over and pressed variants.
    auto* track = CreateControl<NuvTrackBar::TNuvTrackBar>(&form, 10, 44, 200, 28);
    track->SetBackColor(0x00302020);
    track->SetTickColor(0x00A08080);
    track->SetSlideFaceColor(0x00201010);
    track->SetSlideGradColor(0x00604040);
    track->SetSlideBorderColor(clBlack);
    track->SetThumbFaceColor(0x00705050);
    track->SetThumbGradColor(0x00B09090);
    track->SetThumbBorderColor(clBlack);
    track->SetOverThumbFaceColor(0x00907070);
    track->SetDownThumbFaceColor(0x00402828);
    track->SetMax(100);
    track->SetPosition(40);

    // Writing a colour leaves the predefined schemes: both report csCustom now.
    if (button->ColorScheme() != NuvButton::csCustom || track->ColorScheme() != NuvTrackBar::csCustom) {
      std::fprintf(stderr, "custom_scheme: a colour write kept a predefined scheme\n");
      rc = 1;
    }
    Print("TNuvButton", *button->SchemeSourceLines());
    Print("TNuvTrackBar", *track->SchemeSourceLines());
    PrintCpp("TNuvButton", "button", *button);
    PrintCpp("TNuvTrackBar", "track", *track);

    if (argc > 1) {
      THeadlessDriver driver(form);
      if (!driver.SavePNG(argv[1])) {
        std::fprintf(stderr, "custom_scheme: cannot write %s\n", argv[1]);
        rc = 1;
      }
    }
  }
  Application().Reset();
  return rc;
}
