// The demonstration window driven headless through the layer's dispatch: one step of a thumb
// drag (the track bar repaints, its OnChange moves the progress bar, which repaints at once
// and presents) and one click of the button (scheme cycle over all six controls, then the
// paint cycle of what they invalidated).
#include "bench/BenchSupport.h"
#include "demo/main.h"
#include "platform/streaming/FormResources.h"
#include "platform/ui/Application.h"

namespace {

Main::TfrmMain& Demo() {
  if (!Main::frmMain) {
    Nuv::RequireDerivedFormResource = true;
    NuvBench::EnsureHeadlessApplication();
    Nuv::Application().CreateForm(Main::frmMain);
  }
  return *Main::frmMain;
}

void DragStep(benchmark::State& state) {
  Main::TfrmMain& f = Demo();
  Nuv::THeadlessDriver d(f);
  d.MoveTo(*f.NuvTrackBar1, 5, 14);
  d.Press();
  // Two places a few values apart, so every step moves the thumb and the bar.
  int step = 0;
  for (auto _ : state) {
    d.MoveTo(*f.NuvTrackBar1, (step++ & 1) ? 40 : 60, 14);
    benchmark::ClobberMemory();
  }
  d.Release();
  if (f.NuvProgressBar1->Position() != f.NuvTrackBar1->Position())
    state.SkipWithError("the progress bar did not follow the track bar");
}

void ClickSchemeCycle(benchmark::State& state) {
  Main::TfrmMain& f = Demo();
  Nuv::THeadlessDriver d(f);
  d.MoveTo(*f.NuvButton1, 90, 12);
  const int before = f.NuvPanel1->ColorScheme();
  int64_t clicks = 0;
  for (auto _ : state) {
    d.Click();
    ++clicks;
    benchmark::ClobberMemory();
  }
  if ((before - 1 + clicks) % 6 + 1 != f.NuvPanel1->ColorScheme())
    state.SkipWithError("a click did not advance the scheme cycle");
}

// For scale: everything on the window painted and presented once.
void FullRepaint(benchmark::State& state) {
  Main::TfrmMain& f = Demo();
  Nuv::THeadlessDriver d(f);
  for (auto _ : state) {
    f.Invalidate();
    d.ProcessPaints();
    benchmark::ClobberMemory();
  }
}

BENCHMARK(DragStep)->Name("demo/drag_step");
BENCHMARK(ClickSchemeCycle)->Name("demo/click_scheme_cycle");
BENCHMARK(FullRepaint)->Name("demo/full_repaint");

const int kRegistered = (NuvBench::RegisterWindowMemcpy(), 0);

}  // namespace

BENCHMARK_MAIN();
