// The documentation gallery's forms: every control in every scheme and state, built in
// code and registered with the form factory so that nuv_snapshot renders them by name.
//
// A state that input produces (pointer over, pressed, focused) is put on each control by
// the same notification the layer sends it, so all rows show it at once, which no single
// pointer could do.
#include "tools/Gallery.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include <nuvcontrols/controls/NuvControls.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/ClassInfo.h>
#include <nuvcontrols/ui/FormFactory.h>
#include <nuvcontrols/ui/Label.h>

namespace Gallery {

namespace {

using Nuv::TForm;

// Builds one form per gallery picture as a grid, with a colour scheme per row and a state per
// column. Each builder takes its row names from the control class's own property data, then hands
// Grid the state names, a cell size and a callback that creates and sets up the control of one
// cell. The builders are registered by name during static initialisation; FormClasses lists those
// same names, and ImageName turns one into its picture's file name. A new form therefore needs its
// builder, its registration and its entry in the list.
constexpr int kMargin = 8;
constexpr int kHeader = 20;
constexpr int kNameWidth = 104;

// The scheme names of a control class, from its published ColorScheme property.
std::vector<std::string> SchemeNames(const Nuv::TClassInfo& cls) {
  // The builders cast row numbers to the scheme enum, so these names must come in the enum's
  // order. A class without the property gives an empty list.
  const Nuv::TPropInfo* p = cls.FindProp("ColorScheme");
  return p ? p->EnumNames : std::vector<std::string>{};
}

// The height of 16 is also assumed by Grid when it centres a scheme name beside its row.
Nuv::TLabel* AddLabel(TForm& f, int x, int y, int w, const std::string& text) {
  auto* l = Nuv::CreateComponent<Nuv::TLabel>(&f);
  l->SetParent(&f);
  l->SetBounds(x, y, w, 16);
  l->SetCaption(text);
  return l;
}

// A grid: a header row of state names, then one row per scheme with its name on the left.
// place(form, scheme index, state index, x, y) creates one control.
TForm* Grid(Nuv::TApplication& app, const std::string& caption,
            const std::vector<std::string>& schemes, const std::vector<std::string>& states,
            int cellW, int cellH, const std::function<void(TForm&, int, int, int, int)>& place) {
  TForm* f = nullptr;
  app.CreateForm(f);
  f->SetCaption(caption);
  f->SetColor(Nuv::clWhite);
  // kMargin is both the outer border and the gap after each cell: five button columns of 104 give
  // 16 + 104 + 5 * 112 = 680.
  const int w = kMargin * 2 + kNameWidth + static_cast<int>(states.size()) * (cellW + kMargin);
  const int h = kMargin * 2 + kHeader + static_cast<int>(schemes.size()) * (cellH + kMargin);
  f->SetBounds(0, 0, w, h);
  // Uses the same x as the cells below, so each state name stands over its column.
  for (size_t s = 0; s < states.size(); ++s)
    AddLabel(*f, kMargin + kNameWidth + static_cast<int>(s) * (cellW + kMargin), kMargin, cellW, states[s]);
  for (size_t r = 0; r < schemes.size(); ++r) {
    // With cells 25 high, rows start at 28, 61, 94 and so on.
    const int y = kMargin + kHeader + static_cast<int>(r) * (cellH + kMargin);
    AddLabel(*f, kMargin, y + (cellH - 16) / 2, kNameWidth, schemes[r]);
    // place gets the cell's top left corner in form coordinates; the two indices are those of the
    // name lists.
    for (size_t s = 0; s < states.size(); ++s)
      place(*f, static_cast<int>(r), static_cast<int>(s),
            kMargin + kNameWidth + static_cast<int>(s) * (cellW + kMargin), y);
  }
  return f;
}

// Returns the control so that the callback can go on to set its scheme and state.
template <class T>
T* Add(TForm& f, int x, int y, int w, int h) {
  auto* c = Nuv::CreateComponent<T>(&f);
  c->SetParent(&f);
  c->SetBounds(x, y, w, h);
  return c;
}

Nuv::TCustomForm* Button(Nuv::TApplication& app) {
  // The custom scheme is the last name; its colours are whatever was set, so it is left out.
  std::vector<std::string> schemes = SchemeNames(NuvButton::TNuvButton::StaticClassInfo());
  // Taking the name off the end leaves the row number equal to the enum value, so the cast below
  // needs no shift. The list must not be empty here.
  schemes.pop_back();
  return Grid(app, "TNuvButton", schemes, {"Normal", "Pointer over", "Pressed", "Focused", "Disabled"},
              104, 25, [](TForm& f, int scheme, int state, int x, int y) {
                auto* b = Add<NuvButton::TNuvButton>(f, x, y, 104, 25);
                b->SetColorScheme(static_cast<NuvButton::TColorScheme>(scheme));
                b->SetCaption("&Button");
                Nuv::TLMessage m;
                Nuv::TLMSetFocus focus;
                switch (state) {
                  case 1: b->CMMouseEnter(m); break;
                  // No release follows, so the button stays pressed for the picture.
                  case 2: b->CMMouseEnter(m); b->MouseDown(Nuv::mbLeft, {}, 10, 10); break;
                  case 3: b->LMSetFocus(focus); break;
                  case 4: b->SetEnabled(false); break;
                  default: break;
                }
              });
}

Nuv::TCustomForm* TrackBar(Nuv::TApplication& app) {
  std::vector<std::string> schemes = SchemeNames(NuvTrackBar::TNuvTrackBar::StaticClassInfo());
  schemes.erase(schemes.begin());  // csCustom
  return Grid(app, "TNuvTrackBar", schemes, {"Normal", "Pointer on thumb", "Thumb dragged", "Disabled"},
              120, 28, [](TForm& f, int scheme, int state, int x, int y) {
                auto* t = Add<NuvTrackBar::TNuvTrackBar>(f, x, y, 120, 28);
                // The first name was dropped, so row 0 stands for enum value 1.
                t->SetColorScheme(static_cast<NuvTrackBar::TColorScheme>(scheme + 1));
                t->SetMax(100);
                t->SetTickStyle(Nuv::tsAuto);
                t->SetFrequency(10);
                Nuv::TLMessage m;
                switch (state) {
                  // Point 6,14 is on the thumb only while the bar stands at its start, which is
                  // why the pointer states set no position. At 40 the thumb would begin at 40 *
                  // 110 / 100 = 44.
                  case 1: t->CMMouseEnter(m); t->MouseMove({}, 6, 14); break;
                  // The press must land on the thumb before the move; the move then carries
                  // ssLeft, as a drag with the button held does, and takes the thumb 60 pixels
                  // along.
                  case 2: t->CMMouseEnter(m); t->MouseDown(Nuv::mbLeft, {}, 6, 14);
                          t->MouseMove(Nuv::ssLeft, 66, 14); break;
                  case 3: t->SetPosition(40); t->SetEnabled(false); break;
                  default: t->SetPosition(40); break;
                }
              });
}

Nuv::TCustomForm* ProgressBar(Nuv::TApplication& app) {
  std::vector<std::string> schemes = SchemeNames(NuvProgressBar::TNuvProgressBar::StaticClassInfo());
  schemes.erase(schemes.begin());
  return Grid(app, "TNuvProgressBar", schemes, {"0 %", "40 %", "100 %", "Vertical, 70 %"}, 104, 16,
              [](TForm& f, int scheme, int state, int x, int y) {
                const bool vertical = state == 3;
                auto* p = Add<NuvProgressBar::TNuvProgressBar>(f, x, y, 104, 16);
                p->SetColorScheme(static_cast<NuvProgressBar::TColorScheme>(scheme + 1));
                // Indexed by state, so the order must follow the state names above.
                const int positions[] = {0, 40, 100, 70};
                p->SetPosition(positions[state]);
                if (vertical) {
                  p->SetOrientation(Nuv::pbVertical);
                  // Centres a bar 16 wide in the 104 wide cell, (104 - 16) / 2 = 44. Its 20 rows
                  // reach 2 pixels past the cell above and below, which the gap of 8 between rows
                  // takes up. Set after the orientation, so these bounds are the final ones.
                  p->SetBounds(x + 44, y - 2, 16, 20);
                }
              });
}

// A second grid for the same class, as these states differ by orientation, style and text and not
// by position alone.
Nuv::TCustomForm* ProgressBarMore(Nuv::TApplication& app) {
  std::vector<std::string> schemes = SchemeNames(NuvProgressBar::TNuvProgressBar::StaticClassInfo());
  schemes.erase(schemes.begin());
  return Grid(app, "TNuvProgressBar", schemes, {"From the right", "From the top", "Busy", "Text"},
              104, 16, [](TForm& f, int scheme, int state, int x, int y) {
                auto* p = Add<NuvProgressBar::TNuvProgressBar>(f, x, y, 104, 16);
                p->SetColorScheme(static_cast<NuvProgressBar::TColorScheme>(scheme + 1));
                switch (state) {
                  case 0: p->SetOrientation(Nuv::pbRightToLeft); p->SetPosition(40); break;
                  case 1:
                    p->SetOrientation(Nuv::pbTopDown);
                    p->SetPosition(70);
                    p->SetBounds(x + 44, y - 2, 16, 20);
                    break;
                  case 2:
                    p->SetStyle(NuvProgressBar::pbstMarquee);
                    // The marquee is moved on by hand a fixed number of steps, so each row shows
                    // it at the same stage.
                    for (int i = 0; i < 16; ++i) p->StepMarquee();
                    break;
                  default: p->SetShowText(true); p->SetPosition(40); break;
                }
              });
}

Nuv::TCustomForm* Panel(Nuv::TApplication& app) {
  std::vector<std::string> schemes = SchemeNames(NuvPanel::TNuvPanel::StaticClassInfo());
  schemes.erase(schemes.begin());
  return Grid(app, "TNuvPanel", schemes, {"Horizontal fill", "Vertical fill", "Diagonal fill"}, 120, 48,
              [](TForm& f, int scheme, int state, int x, int y) {
                auto* p = Add<NuvPanel::TNuvPanel>(f, x, y, 120, 48);
                p->SetColorScheme(static_cast<NuvPanel::TColorScheme>(scheme + 1));
                // The state number is cast straight to the enum, so the column names must keep the
                // order of TFillDirection.
                p->SetFillDirection(static_cast<NuvPanel::TFillDirection>(state));
                p->SetCaption("Panel");
              });
}

// The lambda runs once, when this constant is initialised, and its only purpose is the
// registrations; the value true carries no news.
const bool kRegistered = [] {
  Nuv::RegisterFormFactory("GalleryButton", Button);
  Nuv::RegisterFormFactory("GalleryTrackBar", TrackBar);
  Nuv::RegisterFormFactory("GalleryProgressBar", ProgressBar);
  Nuv::RegisterFormFactory("GalleryPanel", Panel);
  Nuv::RegisterFormFactory("GalleryProgressBarMore", ProgressBarMore);
  return true;
}();

}  // namespace

// The reference stays valid, as the list is built at the first call and kept until the program
// ends. When this code is linked from a static library, a call to this function also brings in the
// object file and with it the registrations.
const std::vector<std::string>& FormClasses() {
  (void)kRegistered;
  // These strings must match the registered names letter for letter, as forms are looked up by
  // them.
  static const std::vector<std::string> names = {"GalleryButton", "GalleryTrackBar",
                                                 "GalleryProgressBar", "GalleryPanel",
                                                 "GalleryProgressBarMore"};
  return names;
}

std::string ImageName(const std::string& formClass) {
  // Cuts the first 7 characters without comparing them, so the name must begin with Gallery:
  // GalleryTrackBar gives gallery-trackbar.png. A name shorter than that makes substr throw
  // std::out_of_range.
  std::string suffix = formClass.substr(std::string("Gallery").size());
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "gallery-" + suffix + ".png";
}

}  // namespace Gallery
