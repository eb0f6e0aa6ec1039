// Each control's full repaint, as a repaint at once does it: a fresh off-screen bitmap, the
// picture, the copy into the form's back buffer and the presented rectangle. Beside it the
// physical floor of the same area (fill + copy) and one copy of the demo window.
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>

namespace {

using NuvBench::THost;

template <class T>
void PaintLoop(benchmark::State& state, THost& host, T* control) {
  for (auto _ : state) {
    control->Paint();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * control->Width() * control->Height() * 4);
  (void)host;
}

void Panel(benchmark::State& state, int w, int h) {
  THost host(w, h);
  auto* p = host.Make<NuvPanel::TNuvPanel>(w, h);
  PaintLoop(state, host, p);
}

void ProgressBar(benchmark::State& state, int w, int h, bool vertical) {
  THost host(w, h);
  auto* p = host.Make<NuvProgressBar::TNuvProgressBar>(w, h);
  p->SetOrientation(vertical ? Nuv::pbVertical : Nuv::pbHorizontal);
  p->SetPosition(50);
  host.Driver().ProcessPaints();
  PaintLoop(state, host, p);
}

// Set up as the demo does.
void TrackBar(benchmark::State& state, int w, int h) {
  THost host(w, h);
  auto* t = host.Make<NuvTrackBar::TNuvTrackBar>(w, h);
  t->SetSmoothCorners(true);
  t->SetFrequency(1);
  t->SetTickStyle(Nuv::tsNone);
  t->SetTickMarks(Nuv::tmBottomRight);
  t->SetPosition(50);
  host.Driver().ProcessPaints();
  PaintLoop(state, host, t);
}

void Button(benchmark::State& state, int w, int h, std::string caption) {
  THost host(w, h);
  auto* b = host.Make<NuvButton::TNuvButton>(w, h);
  b->SetColorScheme(NuvButton::csNeoDesert);
  b->SetCaption(caption);
  host.Driver().ProcessPaints();
  PaintLoop(state, host, b);
}

int RegisterAll() {
  using NuvBench::SizeName;
  std::vector<std::pair<int, int>> areas;
  auto area = [&](int w, int h) {
    for (auto& a : areas)
      if (a.first == w && a.second == h) return;
    areas.emplace_back(w, h);
  };
  NuvBench::RegisterWindowMemcpy();

  // The panel's demo size is the window less the link label below it.
  for (auto [w, h] : {std::pair{267, 183}, {1920, 1080}, {3840, 2160}}) {
    benchmark::RegisterBenchmark(("paint/panel/" + SizeName(w, h)).c_str(), Panel, w, h);
    area(w, h);
  }
  for (auto [w, h] : {std::pair{200, 16}, {1920, 16}}) {
    benchmark::RegisterBenchmark(("paint/progressbar/" + SizeName(w, h)).c_str(), ProgressBar, w,
                                 h, false);
    area(w, h);
  }
  benchmark::RegisterBenchmark("paint/progressbar_vertical/17x169", ProgressBar, 17, 169, true);
  area(17, 169);
  for (auto [w, h] : {std::pair{100, 28}, {1920, 28}}) {
    benchmark::RegisterBenchmark(("paint/trackbar/" + SizeName(w, h)).c_str(), TrackBar, w, h);
    area(w, h);
  }
  const std::string demoCaption = "Change colour scheme";
  benchmark::RegisterBenchmark("paint/button/180x25", Button, 180, 25, demoCaption);
  benchmark::RegisterBenchmark("paint/button/75x25", Button, 75, 25, std::string("Cancel"));
  benchmark::RegisterBenchmark("paint/button_nocaption/75x25", Button, 75, 25, std::string());
  benchmark::RegisterBenchmark("paint/button/400x60", Button, 400, 60, demoCaption);
  area(180, 25);
  area(75, 25);
  area(400, 60);
  for (auto [w, h] : areas) NuvBench::RegisterFillCopy(w, h);
  return 0;
}

const int kRegistered = RegisterAll();

}  // namespace

BENCHMARK_MAIN();
