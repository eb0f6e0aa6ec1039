// A large window: 400 controls (100 of each kind) at 1600 x 1000, each control in a cell of
// 80 x 50, captions repeating every N controls of a kind. Measured: one whole repaint (with
// 85 and 86 distinct captions per kind, so that a cache sized by count shows as a step),
// a step of a thumb drag, a tick of a timer-driven bar, and a resize storm of 200 sizes.
// Beside them, where a display can be opened, the stock GTK 3 window of the same content in
// an offscreen toplevel: gtk_widget_draw for the whole repaint, GDK's processing of what a
// change invalidated for the others.
#include "bench/BenchSupport.h"
#include "bench/GridContent.h"

#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>

#include <map>
#include <memory>
#include <string>

#ifdef NUV_BENCH_PEER
#include "PeerWindow.h"
#endif

namespace {

constexpr int kGridW = 1600, kGridH = 1000;
constexpr int kStormSizes = 200;
// Growing and shrinking above the content's size, which the stock window cannot go below,
// never asking for the size the window has (GTK would wait for a configure that never comes).
int StormW(int i) { return kGridW + 4 * (i % 50 + 1) + 2 * i / 50; }
int StormH(int i) { return kGridH + 3 * (i % 50 + 1); }

// The window with captions distinct among every `captions` controls of a kind; made once
// per count and kept for the process.
struct TGrid {
  std::unique_ptr<NuvBench::THost> Host;
  NuvTrackBar::TNuvTrackBar* Track = nullptr;
  NuvProgressBar::TNuvProgressBar* Bar = nullptr;
};

TGrid& Grid(int captions) {
  static std::map<int, TGrid> grids;
  TGrid& g = grids[captions];
  if (g.Host) return g;
  g.Host = std::make_unique<NuvBench::THost>(kGridW, kGridH);
  Nuv::TForm& form = g.Host->Form();
  const NuvBench::TGridControls first = NuvBench::FillGrid(form, captions);
  g.Bar = first.Bar;
  g.Track = first.Track;
  g.Host->Driver().ProcessPaints();
  return g;
}

void FullRepaint(benchmark::State& state, int captions) {
  TGrid& g = Grid(captions);
  Nuv::THeadlessDriver& d = g.Host->Driver();
  if (d.Form().ClientWidth() != kGridW) d.Resize(kGridW, kGridH);
  d.ProcessPaints();
  for (auto _ : state) {
    d.Form().Invalidate();
    d.ProcessPaints();
    benchmark::ClobberMemory();
  }
}

// The thumb of the first track bar dragged between two places: every motion moves it.
void DragStep(benchmark::State& state) {
  TGrid& g = Grid(85);
  Nuv::THeadlessDriver& d = g.Host->Driver();
  d.MoveTo(*g.Track, 5, 14);
  d.Press();
  int step = 0;
  for (auto _ : state) {
    d.MoveTo(*g.Track, (step++ & 1) ? 30 : 50, 14);
    benchmark::ClobberMemory();
  }
  d.Release();
}

// What a 60 Hz timer does to a bar: one step of its position, painted and presented.
void AnimationTick(benchmark::State& state) {
  TGrid& g = Grid(85);
  Nuv::THeadlessDriver& d = g.Host->Driver();
  int step = 0;
  for (auto _ : state) {
    g.Bar->SetPosition(step++ % 100);
    d.ProcessPaints();
    benchmark::ClobberMemory();
  }
}

// 200 window sizes in a row, each laid out, painted and presented: a drag of the window's
// corner. Per iteration the whole storm.
void ResizeStorm(benchmark::State& state) {
  TGrid& g = Grid(85);
  Nuv::THeadlessDriver& d = g.Host->Driver();
  for (auto _ : state) {
    for (int i = 0; i < kStormSizes; ++i) {
      d.Resize(StormW(i), StormH(i));
      d.ProcessPaints();
    }
    benchmark::ClobberMemory();
  }
  d.Resize(kGridW, kGridH);
  d.ProcessPaints();
}

#ifdef NUV_BENCH_PEER
struct TPeerGrid {
  GtkWidget* Window = nullptr;
  GtkWidget* Scale = nullptr;
  GtkWidget* Bar = nullptr;
  cairo_surface_t* Image = nullptr;
};

void DrainPeerEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

TPeerGrid MakePeerGrid() {
  return [] {
    TPeerGrid p;
    p.Window = gtk_offscreen_window_new();
    gtk_widget_set_size_request(p.Window, kGridW, kGridH);
    nuv_peer_fill_grid(p.Window, 85, &p.Scale, &p.Bar);
    gtk_widget_show_all(p.Window);
    DrainPeerEvents();
    p.Image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kGridW, kGridH);
    return p;
  }();
}

TPeerGrid& PeerGrid() {
  static TPeerGrid peer = MakePeerGrid();
  return peer;
}

// The whole redraw's own window: the others' changes may leave theirs waiting for a new
// allocation, which gtk_widget_draw refuses to draw.
TPeerGrid& PeerDrawGrid() {
  static TPeerGrid peer = MakePeerGrid();
  return peer;
}

// The storm's own window, so that no other case meets a window the storm resized.
TPeerGrid& PeerStormGrid() {
  static TPeerGrid peer = MakePeerGrid();
  return peer;
}

// What the change invalidated, drawn by GDK into the offscreen window's own surface.
void PeerProcessUpdates(TPeerGrid& p) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_process_updates(gtk_widget_get_window(p.Window), TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

void PeerFullRedraw(benchmark::State& state) {
  TPeerGrid& p = PeerDrawGrid();
  gtk_container_check_resize(GTK_CONTAINER(p.Window));
  for (auto _ : state) {
    cairo_t* cr = cairo_create(p.Image);
    gtk_widget_draw(p.Window, cr);
    cairo_destroy(cr);
    cairo_surface_flush(p.Image);
    benchmark::ClobberMemory();
  }
}

void PeerDragStep(benchmark::State& state) {
  TPeerGrid& p = PeerGrid();
  int step = 0;
  for (auto _ : state) {
    gtk_range_set_value(GTK_RANGE(p.Scale), (step++ & 1) ? 30 : 50);
    PeerProcessUpdates(p);
    benchmark::ClobberMemory();
  }
}

void PeerAnimationTick(benchmark::State& state) {
  TPeerGrid& p = PeerGrid();
  int step = 0;
  for (auto _ : state) {
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(p.Bar), (step++ % 100) / 100.0);
    PeerProcessUpdates(p);
    benchmark::ClobberMemory();
  }
}

void PeerResizeStorm(benchmark::State& state) {
  TPeerGrid& p = PeerStormGrid();
  for (auto _ : state) {
    for (int i = 0; i < kStormSizes; ++i) {
      gtk_widget_set_size_request(p.Window, StormW(i), StormH(i));
      DrainPeerEvents();
      PeerProcessUpdates(p);
    }
    benchmark::ClobberMemory();
  }
  gtk_widget_set_size_request(p.Window, kGridW, kGridH);
  DrainPeerEvents();
}

const int kPeerRegistered = [] {
  if (!gtk_init_check(nullptr, nullptr)) return 0;  // no display: ours alone
  benchmark::RegisterBenchmark("peer/grid/full_redraw", PeerFullRedraw);
  benchmark::RegisterBenchmark("peer/grid/drag_step", PeerDragStep);
  benchmark::RegisterBenchmark("peer/grid/animation_tick", PeerAnimationTick);
  benchmark::RegisterBenchmark("peer/grid/resize_storm", PeerResizeStorm)->Unit(benchmark::kMillisecond);
  return 1;
}();
#endif

const int kRegistered = [] {
  for (int captions : {85, 86})
    benchmark::RegisterBenchmark(("grid/full_repaint/captions:" + std::to_string(captions)).c_str(),
                                 FullRepaint, captions);
  benchmark::RegisterBenchmark("grid/drag_step", DragStep);
  benchmark::RegisterBenchmark("grid/animation_tick", AnimationTick);
  benchmark::RegisterBenchmark("grid/resize_storm", ResizeStorm)->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
