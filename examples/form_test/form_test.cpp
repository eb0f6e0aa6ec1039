// A headless test of one's own form: the hello window from its description, driven by the
// headless driver the way a user's pointer would, with what it shows read back. No display
// and no test framework needed; any framework's checks fit in the same places.
#include <cstdio>
#include <memory>
#include <string>

#include "../hello_form/HelloForm.h"
#include <nuvcontrols/nuvcontrols.h>

TfrmHello* frmHello = nullptr;

namespace {
int failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}
}  // namespace

int main() {
  Nuv::RegisterAllClasses();
  Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>());
  Nuv::Application().CreateForm(frmHello);
  {
    Nuv::THeadlessDriver driver(*frmHello);
    TfrmHello& f = *frmHello;
    Check(f.Bar && f.Track && f.NextScheme && f.Panel && f.Hint,
          "the description filled every field");
    Check(f.Bar->Position() == 0 && f.Track->Position() == 0, "both start at 0");

    // Drag the thumb from the track's left end to its middle.
    const Nuv::TGraphicsColor barBefore = driver.Pixel(*f.Bar, 100, 8);
    driver.MoveTo(*f.Track, 6, f.Track->Height() / 2);
    driver.Press();
    driver.MoveTo(*f.Track, f.Track->Width() / 2, f.Track->Height() / 2);
    driver.Release();
    Check(f.Track->Position() > 30 && f.Track->Position() < 70,
          "dragging to the middle moves the track bar near 50 (" +
              std::to_string(f.Track->Position()) + ")");
    Check(f.Bar->Position() == f.Track->Position(), "the progress bar follows it (OnChange bound)");
    Check(driver.Pixel(*f.Bar, 40, 8) != barBefore, "the bar shows its fill");

    // A click on the button moves every control to the next scheme.
    const Nuv::TGraphicsColor panelBefore = driver.Pixel(*f.Panel, 2, 2);
    driver.MoveTo(*f.NextScheme, 100, 12);
    driver.Click();
    Check(f.Panel->ColorScheme() == NuvPanel::csGrass, "one click: the panel's next scheme");
    Check(f.NextScheme->ColorScheme() == NuvButton::csNeoGrass, "and the button's (OnClick bound)");
    Check(driver.Pixel(*f.Panel, 2, 2) != panelBefore, "the panel is painted in it");
    for (int i = 0; i < 5; ++i) driver.Click();
    Check(f.Panel->ColorScheme() == NuvPanel::csDesert, "six clicks go round to the first scheme");
    Check(driver.Pixel(*f.Panel, 2, 2) == panelBefore, "and its picture");
  }
  Nuv::Application().Reset();
  std::printf(failures ? "%d check(s) failed\n" : "all checks passed\n", failures);
  return failures ? 1 : 0;
}
