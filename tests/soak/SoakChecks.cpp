// The invariants checked after every event.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/internal/Region.h>
#include "tests/soak/SoakRun.h"

namespace Soak {

using namespace Nuv;

namespace {

// Pictures of a violation go where the test runner keeps its images, else to the temp folder.
std::filesystem::path ImageDir() {
  const char* dir = std::getenv("NUV_TEST_ARTIFACTS");
  if (!dir || !*dir) return std::filesystem::temp_directory_path();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::absolute(dir, ec);
}

const char* StateName(NuvButton::TBtnState s) {
  return s == NuvButton::bsNormal ? "bsNormal" : s == NuvButton::bsOver ? "bsOver" : "bsDown";
}

// Every visible control of the tree under parent, depth first.
void CollectVisible(TWinControl& parent, std::vector<TControl*>& out) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* c = parent.Controls(i);
    if (!c->Visible()) continue;
    out.push_back(c);
    if (auto* wc = dynamic_cast<TWinControl*>(c)) CollectVisible(*wc, out);
  }
}

}  // namespace

bool TSoakRun::ButtonFocused() const {
  return FForm->Active() && FForm->ActiveControl() == FForm->NuvButton1;
}

TSoakRun::TBefore TSoakRun::Snapshot() const {
  TBefore b;
  b.Hover = FForm->ControlUnderPointer();
  b.Capture = FForm->MouseCaptureControl();
  b.ButtonFocused = ButtonFocused();
  b.PanelScheme = FForm->NuvPanel1->ColorScheme();
  b.Positions = {FForm->NuvProgressBar1->Position(), FForm->NuvProgressBar2->Position(),
                 FForm->NuvTrackBar1->Position(), FForm->NuvTrackBar2->Position()};
  return b;
}

void TSoakRun::Check(bool ok, const char* kind, const std::string& what) {
  ++FReport.Checks;
  ++FReport.CheckKinds[kind];
  if (ok) return;
  std::ostringstream s;
  s << "event " << FStep << " (seed " << FOptions.Seed << "): " << kind << ": " << what
    << "\n  recent events:";
  for (const std::string& e : FRecent) s << "\n    " << e;
  if (FReport.Violations.empty()) {
    // The first report also says where everything stood, and keeps the picture.
    const std::string png = (ImageDir() /
                             ("nuv-soak-seed" + std::to_string(FOptions.Seed) + ".png")).string();
    if (FDriver->SavePNG(png)) s << "\n  picture: " << png;
    const TBitmap& buffer = FForm->BackBuffer();
    s << "\n  form client " << FForm->ClientWidth() << " x " << FForm->ClientHeight()
      << ", back buffer " << buffer.Width() << " x " << buffer.Height();
    for (TControl* c : FControls) {
      const TRect r = c->FormRect();
      s << "\n  " << c->Name() << ": (" << r.Left << ", " << r.Top << ", " << r.Right << ", "
        << r.Bottom << ")" << (c->Visible() ? "" : " hidden") << (c->Enabled() ? "" : " disabled")
        << " align " << static_cast<int>(c->Align());
    }
  }
  FReport.Violations.push_back(s.str());
}

void TSoakRun::CheckAll(const TBefore& before, const std::string& event, bool wroteProperty) {
  (void)event;
  // Focus that left the button leaves it in its normal look.
  if (!FExpectState && before.ButtonFocused && !ButtonFocused())
    FExpectState = {NuvButton::bsNormal, "the button lost the focus"};
  CheckButtonState();
  CheckRanges(before, wroteProperty);
  CheckSchemeCycle(before, wroteProperty);
  CheckUncoveredBackground();
  for (TControl* c : FControls)
    Check(c->Width() >= 0 && c->Height() >= 0, "sizes are not negative", c->Name());
  Check(FForm->NuvPanel1->BevelWidth() >= 1, "panel bevel width is positive",
        std::to_string(FForm->NuvPanel1->BevelWidth()));
  const TBitmap& buffer = FForm->BackBuffer();
  Check(TBitmap::CanAllocate(buffer.Width(), buffer.Height(), buffer.DeviceScale()),
        "back buffer within the limits",
        std::to_string(buffer.Width()) + " x " + std::to_string(buffer.Height()));
  if (FOptions.CompareEvery > 0 && FStep % FOptions.CompareEvery == 0) CheckFullRepaint();
}

void TSoakRun::CheckButtonState() {
  const NuvButton::TBtnState s = FForm->NuvButton1->State();
  Check(s == NuvButton::bsNormal || s == NuvButton::bsOver || s == NuvButton::bsDown,
        "button state is a member", std::to_string(static_cast<int>(s)));
  if (!FExpectState) return;
  Check(s == FExpectState->first, "button state follows the last event",
        FExpectState->second + ": expected " + StateName(FExpectState->first) + ", is " +
            StateName(s));
}

void TSoakRun::CheckRanges(const TBefore& before, bool wroteProperty) {
  for (auto* pb : {FForm->NuvProgressBar1, FForm->NuvProgressBar2})
    Check(pb->Min() <= pb->Max(), "progress bar Min <= Max",
          pb->Name() + ": " + std::to_string(pb->Min()) + " > " + std::to_string(pb->Max()));
  for (size_t i = 0; i < FTracks.size(); ++i) {
    TTrackModel& t = FTracks[i];
    NuvTrackBar::TNuvTrackBar& bar = *t.Bar;
    const bool vertical = bar.Orientation() == trVertical;
    const int64_t pos = bar.Position(), min = bar.Min(), max = bar.Max();
    const int64_t across = vertical ? bar.Width() : bar.Height();
    const int64_t along = vertical ? bar.Height() : bar.Width();
    const int64_t thumbAlong = std::clamp<int64_t>(across - 8, INT32_MIN, INT32_MAX) / 2;
    const int64_t trackRange = std::clamp<int64_t>(along - thumbAlong, INT32_MIN, INT32_MAX);
    const bool dragged = !wroteProperty && !vertical && before.Capture == &bar &&
                         before.Positions[2 + i] != pos;
    // Position lies in Min..Max after an assignment (clamped), after a drag step (the
    // offset is clamped to the track) and always on a vertical bar with a track (its paint
    // takes Position from the clamped offset).
    if (min <= max && (FPositionWritten == &bar || dragged || (vertical && trackRange > 0)))
      Check(min <= pos && pos <= max, "track bar Position lies in Min..Max",
            bar.Name() + ": " + std::to_string(pos) + " outside " + std::to_string(min) + ".." +
                std::to_string(max) + (dragged ? " after a drag" : ""));
    // The thumb offset against the track range of the geometry it was derived with: a
    // horizontal bar keeps its offset through a resize, so only while that geometry stands.
    const bool current = vertical || (bar.Width() == t.Width && bar.Height() == t.Height &&
                                      bar.Orientation() == t.Orientation);
    if (current && trackRange > 0 && min <= pos && pos <= max) {
      const int64_t offset = vertical ? bar.ThumbRect().Top : bar.ThumbRect().Left;
      Check(0 <= offset && offset <= trackRange, "track bar thumb offset within the track",
            bar.Name() + ": offset " + std::to_string(offset) + ", track range " +
                std::to_string(trackRange));
    }
    // A vertical bar derives its offset afresh at every paint.
    if (vertical) {
      t.Width = bar.Width();
      t.Height = bar.Height();
      t.Orientation = trVertical;
    }
    // Each track bar drives its progress bar: on every Position assignment and every drag
    // step, the bar takes the value unless it lies below the bar's Min.
    if (FPositionWritten == &bar || dragged) {
      if (pos >= t.Driven->Min())
        Check(t.Driven->Position() == pos, "track bar drives its progress bar",
              bar.Name() + " at " + std::to_string(pos) + ", " + t.Driven->Name() + " at " +
                  std::to_string(t.Driven->Position()));
    }
  }
}

void TSoakRun::CheckSchemeCycle(const TBefore& before, bool wroteProperty) {
  const int scheme = FForm->NuvPanel1->ColorScheme();
  if (wroteProperty) return;
  if (FExpectCycle)
    Check(scheme != before.PanelScheme, "a click of the button cycles the schemes",
          "panel still at " + std::to_string(scheme));
  if (scheme == before.PanelScheme) return;
  const int next = before.PanelScheme + 1 > 6 ? 1 : before.PanelScheme + 1;
  Check(scheme == next, "the cycle steps to the next scheme",
        std::to_string(before.PanelScheme) + " -> " + std::to_string(scheme));
  const bool same = FForm->NuvProgressBar1->ColorScheme() == scheme &&
                    FForm->NuvProgressBar2->ColorScheme() == scheme &&
                    FForm->NuvTrackBar1->ColorScheme() == scheme &&
                    FForm->NuvTrackBar2->ColorScheme() == scheme &&
                    FForm->NuvButton1->ColorScheme() == scheme - 1;
  Check(same, "every control follows the panel's scheme", "panel at " + std::to_string(scheme));
  // Changing the schemes never changes a Position (a vertical track bar re-derives its own
  // from the thumb at every paint, so it is left out).
  const std::vector<int32_t> now = Snapshot().Positions;
  bool kept = now[0] == before.Positions[0] && now[1] == before.Positions[1];
  for (size_t i = 0; i < FTracks.size(); ++i)
    if (FTracks[i].Bar->Orientation() != trVertical) kept = kept && now[2 + i] == before.Positions[2 + i];
  Check(kept, "the scheme cycle keeps every Position", "");
}

void TSoakRun::CheckUncoveredBackground() {
  // Where no control stands, the window shows the form's own background.
  const TBitmap& shown = FDriver->Presented();
  // Only the window's client area counts: a window too large for a buffer keeps the one it
  // had, and what lies in it beyond the window is not shown.
  TRegion open(IntersectRect(TRect{0, 0, shown.Width(), shown.Height()}, FForm->ClientRect()));
  std::vector<TControl*> visible;
  CollectVisible(*FForm, visible);
  for (TControl* c : visible)
    if (c->IsVisible()) open.Subtract(c->FormRect());
  const uint32_t face = ColorToPixel(ColorToRGB(clBtnFace));
  const int32_t s = shown.DeviceScale();
  int64_t wrong = 0;
  TPoint first;
  for (const TRect& r : open.Rects())
    for (int32_t y = r.Top * s; y < r.Bottom * s; ++y) {
      const uint32_t* row = shown.ScanLine(y);
      for (int32_t x = r.Left * s; x < r.Right * s; ++x)
        if ((row[x] & 0x00FFFFFFu) != face && wrong++ == 0) first = TPoint{x / s, y / s};
    }
  Check(wrong == 0, "nothing is painted where no control stands",
        std::to_string(wrong) + " pixels, the first at " + std::to_string(first.X) + "," +
            std::to_string(first.Y));
}

void TSoakRun::CheckFullRepaint() {
  // What was presented step by step must be what a full repaint presents, except where two
  // windowless controls overlap: a windowless control that repaints at once draws over a
  // windowless sibling above it, as it does on the platform.
  ++FReport.FullRepaints;
  TBitmap before;
  before.Assign(FDriver->Presented());
  std::vector<TControl*> visible;
  CollectVisible(*FForm, visible);
  std::vector<TRect> windowless;
  for (TControl* c : visible)
    if (!c->IsWindowed() && c->IsVisible()) windowless.push_back(c->FormRect());
  std::vector<TRect> overlaps;
  for (size_t i = 0; i < windowless.size(); ++i)
    for (size_t j = i + 1; j < windowless.size(); ++j) {
      const TRect r = IntersectRect(windowless[i], windowless[j]);
      if (!r.IsEmpty()) overlaps.push_back(r);
    }
  // Nor where a control too large for a bitmap skipped its paint: what shows there is
  // whatever was left, and a transparent label over it draws on that.
  for (TControl* c : visible)
    if (c->IsVisible() &&
        !TBitmap::CanAllocate(c->Width(), c->Height(), FForm->BackBuffer().DeviceScale()))
      overlaps.push_back(c->FormRect());
  auto skipped = [&overlaps](int32_t x, int32_t y) {
    return std::any_of(overlaps.begin(), overlaps.end(),
                       [x, y](const TRect& r) { return r.Contains(x, y); });
  };
  FForm->InvalidateFormRect(TRect{0, 0, FForm->BackBuffer().Width(), FForm->BackBuffer().Height()});
  FDriver->ProcessPaints();
  const TBitmap& after = FDriver->Presented();
  int64_t wrong = 0;
  TPoint first;
  if (after.Width() != before.Width() || after.Height() != before.Height()) {
    Check(false, "the picture equals a full repaint", "size changed");
    return;
  }
  const TRect client = IntersectRect(TRect{0, 0, after.Width(), after.Height()}, FForm->ClientRect());
  // Text that a clip of several boxes cuts (a windowed control over a label) is blended by
  // another of cairo's compositing paths than the same text drawn whole: antialiased edges
  // may differ by a few levels (7 seen) between a partial and a full repaint. A paint in
  // the wrong place or a stale picture differs by far more.
  auto near = [](uint32_t p, uint32_t q) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
      if (d > 8 || d < -8) return false;
    }
    return true;
  };
  const int32_t s = after.DeviceScale();
  if (before.DeviceScale() != s) {
    Check(false, "the picture equals a full repaint", "device scale changed");
    return;
  }
  for (int32_t y = client.Top * s; y < client.Bottom * s; ++y) {
    const uint32_t* a = after.ScanLine(y);
    const uint32_t* b = before.ScanLine(y);
    for (int32_t x = client.Left * s; x < client.Right * s; ++x)
      if (((a[x] ^ b[x]) & 0x00FFFFFFu) != 0 && !near(a[x], b[x]) && !skipped(x / s, y / s) &&
          wrong++ == 0)
        first = TPoint{x / s, y / s};
  }
  std::string where, images;
  if (wrong) {
    for (TControl* c : visible)
      if (c->FormRect().Contains(first.X, first.Y)) where += " " + c->Name();
    if (FReport.Violations.empty()) {
      const auto dir = ImageDir();
      const std::string stem = "nuv-soak-seed" + std::to_string(FOptions.Seed);
      if (before.SaveToPNG((dir / (stem + "-step-by-step.png")).string()) &&
          after.SaveToPNG((dir / (stem + "-repainted.png")).string()))
        images = "; images " + (dir / (stem + "-step-by-step.png")).string() + " and " +
                 (dir / (stem + "-repainted.png")).string();
    }
  }
  Check(wrong == 0, "the picture equals a full repaint",
        std::to_string(wrong) + " pixels differ, the first at " + std::to_string(first.X) + "," +
            std::to_string(first.Y) + " (under:" + where + ")" + images);
}

}  // namespace Soak
