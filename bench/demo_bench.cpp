// The demonstration window driven headless through the layer's dispatch: one step of a thumb
// drag (the track bar repaints, its OnChange moves the progress bar, which repaints at once
// and presents) and one click of the button (scheme cycle over all six controls, then the
// paint cycle of what they invalidated). Beside them, where a display can be opened, the
// stock GTK 3 window of the same content drawn with gtk_widget_draw onto an image surface.
#include "bench/BenchSupport.h"
#include "demo/main.h"
#include <nuvcontrols/streaming/FormResources.h>
#include <nuvcontrols/ui/Application.h>

#include <utility>

#ifdef NUV_BENCH_PEER
#include "PeerWindow.h"
#endif

namespace {

Main::TfrmMain& Demo() {
  if (!Main::frmMain) {
    Nuv::RequireDerivedFormResource = true;
    NuvBench::EnsureHeadlessApplication();
    Nuv::Application().CreateForm(Main::frmMain);
  }
  return *Main::frmMain;
}

// The demonstration window at the size and device scale a case measures it at (the cases
// run interleaved).
void Size(Nuv::THeadlessDriver& d, int w, int h, int scale = 1) {
  d.SetDeviceScale(scale);
  if (d.Form().ClientWidth() != w || d.Form().ClientHeight() != h) d.Resize(w, h);
  d.ProcessPaints();
}

void DragStep(benchmark::State& state) {
  Main::TfrmMain& f = Demo();
  Nuv::THeadlessDriver d(f);
  Size(d, NuvBench::kWindowW, NuvBench::kWindowH);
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
  Size(d, NuvBench::kWindowW, NuvBench::kWindowH);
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

// Everything on the window painted and presented once, at the window's own size and at
// 1920x1080 (the panel fills the window): the cost should grow with the area alone. At
// device scale 2 there are four times the pixels, and the text is drawn at twice the detail.
void FullRepaint(benchmark::State& state, int w, int h, int scale) {
  Main::TfrmMain& f = Demo();
  Nuv::THeadlessDriver d(f);
  Size(d, w, h, scale);
  for (auto _ : state) {
    f.Invalidate();
    d.ProcessPaints();
    benchmark::ClobberMemory();
  }
}

// What a quiet window pays for keeping its picture compact: the compaction, and bringing
// the pixels back at its next paint (here a read of the first row).
void CompactExpand(benchmark::State& state, int w, int h) {
  Main::TfrmMain& f = Demo();
  Nuv::THeadlessDriver d(f);
  Size(d, w, h);
  const Nuv::TBitmap& back = f.BackBuffer();
  for (auto _ : state) {
    if (!back.Compact()) return state.SkipWithError("the picture did not compact");
    benchmark::DoNotOptimize(back.ScanLine(0));
  }
}

// The window grown from its own size to w x h, laid out, painted and presented: the first
// paint at that size, with the fresh pictures behind it. At device scale 2 the pictures of
// 3840 x 2160 are larger than freed ones are kept for, so every growth takes fresh memory;
// at scale 1 one of the last growth's pictures is kept and serves again.
void FirstPaint(benchmark::State& state, int w, int h, int scale) {
  Main::TfrmMain& f = Demo();
  Nuv::THeadlessDriver d(f);
  for (auto _ : state) {
    state.PauseTiming();
    Size(d, NuvBench::kWindowW, NuvBench::kWindowH, scale);
    state.ResumeTiming();
    d.Resize(w, h);
    benchmark::ClobberMemory();
  }
  Size(d, NuvBench::kWindowW, NuvBench::kWindowH, 1);
}

#ifdef NUV_BENCH_PEER
// The peer lives in an offscreen toplevel: mapped and allocated like a shown window, so
// gtk_widget_draw draws all of it, without X traffic in the loop.
struct TPeer {
  GtkWidget* Window = nullptr;
  GtkWidget* Button = nullptr;
  cairo_surface_t* Image = nullptr;
};

void DrainPeerEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

TPeer MakePeer(int w, int h) {
  TPeer p;
  p.Window = gtk_offscreen_window_new();
  gtk_widget_set_size_request(p.Window, w, h);
  p.Button = nuv_peer_fill(p.Window);
  gtk_widget_show_all(p.Window);
  DrainPeerEvents();
  p.Image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, gtk_widget_get_allocated_width(p.Window),
                                       gtk_widget_get_allocated_height(p.Window));
  return p;
}

// Made on first use and kept for the process, as the demonstration window is.
TPeer& Peer() {
  static TPeer peer = MakePeer(NuvBench::kWindowW, NuvBench::kWindowH);
  return peer;
}

// The same content filling a 3840 x 2160 window.
TPeer& LargePeer() {
  static TPeer peer = MakePeer(3840, 2160);
  return peer;
}

void PeerDraw(TPeer& p) {
  cairo_t* cr = cairo_create(p.Image);
  gtk_widget_draw(p.Window, cr);
  cairo_destroy(cr);
  cairo_surface_flush(p.Image);
}

// The stock widgets' own minimum sizes may make the window a little larger, never smaller.
bool PeerAllocated(TPeer& p) {
  return gtk_widget_get_allocated_width(p.Window) >= NuvBench::kWindowW &&
         gtk_widget_get_allocated_height(p.Window) >= NuvBench::kWindowH;
}

void PeerFullRedraw(benchmark::State& state, TPeer& (*peer)()) {
  TPeer& p = peer();
  if (peer == &Peer && !PeerAllocated(p)) return state.SkipWithError("the peer window has another size");
  for (auto _ : state) {
    PeerDraw(p);
    benchmark::ClobberMemory();
  }
}

// The click's handler moves the box to the next colour class; its styles are computed when
// the next drawing asks for them. What the class change queued is handled outside the timing.
void PeerClickScheme(benchmark::State& state) {
  TPeer& p = Peer();
  if (!PeerAllocated(p)) return state.SkipWithError("the peer window has another size");
  const int before = nuv_peer_scheme(p.Window);
  int64_t clicks = 0;
  for (auto _ : state) {
    gtk_button_clicked(GTK_BUTTON(p.Button));
    PeerDraw(p);
    ++clicks;
    benchmark::ClobberMemory();
    state.PauseTiming();
    DrainPeerEvents();
    state.ResumeTiming();
  }
  if ((before - 1 + clicks) % 6 + 1 != nuv_peer_scheme(p.Window))
    state.SkipWithError("a click did not advance the peer's colour class");
}

const int kPeerRegistered = [] {
  if (!gtk_init_check(nullptr, nullptr)) return 0;  // no display: the demo alone
  benchmark::RegisterBenchmark("peer/full_redraw", PeerFullRedraw, &Peer);
  benchmark::RegisterBenchmark("peer/full_redraw/3840x2160", PeerFullRedraw, &LargePeer);
  benchmark::RegisterBenchmark("peer/click_scheme", PeerClickScheme);
  return 1;
}();
#endif

BENCHMARK(DragStep)->Name("demo/drag_step");
BENCHMARK(ClickSchemeCycle)->Name("demo/click_scheme_cycle");

const int kRegistered = [] {
  benchmark::RegisterBenchmark("demo/full_repaint/3840x2160", FullRepaint, 3840, 2160, 1);
  benchmark::RegisterBenchmark("demo/full_repaint_scale2/3840x2160", FullRepaint, 3840, 2160, 2);
  benchmark::RegisterBenchmark("demo/first_paint/3840x2160", FirstPaint, 3840, 2160, 1);
  benchmark::RegisterBenchmark("demo/first_paint_scale2/3840x2160", FirstPaint, 3840, 2160, 2);
  for (auto [w, h] : {std::pair{NuvBench::kWindowW, NuvBench::kWindowH}, std::pair{1920, 1080}})
    benchmark::RegisterBenchmark(("demo/compact_expand/" + NuvBench::SizeName(w, h)).c_str(),
                                 CompactExpand, w, h);
  for (auto [w, h] : {std::pair{NuvBench::kWindowW, NuvBench::kWindowH}, std::pair{1920, 1080}}) {
    benchmark::RegisterBenchmark(("demo/full_repaint/" + NuvBench::SizeName(w, h)).c_str(),
                                 FullRepaint, w, h, 1);
    NuvBench::RegisterWindowMemcpy(w, h);
  }
  benchmark::RegisterBenchmark(
      ("demo/full_repaint_scale2/" + NuvBench::SizeName(NuvBench::kWindowW, NuvBench::kWindowH))
          .c_str(),
      FullRepaint, NuvBench::kWindowW, NuvBench::kWindowH, 2);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
