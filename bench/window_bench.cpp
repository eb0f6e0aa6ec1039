// Real windows on the X server the benchmarks run on (GTK 3 backend), beside stock GTK 3
// windows of the same content in the same process: a whole frame of the 400-control window
// presented (painted, put to the server, the server done), a storm of 200 window sizes each
// laid out and presented, and the memory each of 20 windows of the demonstration's content
// adds. The CPU column is this process's (its one thread); the X server's is a counter of
// its own, and so is the sum of both.
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <ctime>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "PeerWindow.h"
#include "bench/GridContent.h"
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>

// After the project's headers: Xlib defines macros that clash with their names.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

constexpr int kGridW = 1600, kGridH = 1000, kStormSizes = 200, kWindows = 20;

void Drain() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Everything queued drawn now, and the server done with it.
void Settle(GtkWidget* toplevel) {
  Drain();
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_process_all_updates();
  G_GNUC_END_IGNORE_DEPRECATIONS
  XSync(gdk_x11_display_get_xdisplay(gtk_widget_get_display(toplevel)), False);
  Drain();
}

gboolean CountDraw(GtkWidget*, cairo_t*, gpointer count) {
  ++*static_cast<int*>(count);
  return FALSE;
}

// GTK draws at its frame clock's next paint: the loop runs until the toplevel was drawn
// once more, then the server is waited for.
void AwaitDraw(GtkWidget* toplevel) {
  auto* count = static_cast<int*>(g_object_get_data(G_OBJECT(toplevel), "nuv-bench-draws"));
  if (!count) {
    count = new int(0);
    g_object_set_data_full(G_OBJECT(toplevel), "nuv-bench-draws", count,
                           [](gpointer p) { delete static_cast<int*>(p); });
    g_signal_connect(toplevel, "draw", G_CALLBACK(CountDraw), count);
  }
  const int before = *count;
  // A tick every 5 ms keeps the loop from blocking for good should no draw come.
  const guint tick = g_timeout_add(5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  for (int i = 0; i < 40 && *count == before; ++i) gtk_main_iteration_do(TRUE);
  g_source_remove(tick);
  if (*count == before) g_printerr("nuv_bench_window: no draw came\n");
  Settle(toplevel);
}

GtkWidget* ToplevelOf(Nuv::TCustomForm&) {
  // The form's window is the one toplevel GTK lists for it: the last one mapped.
  GList* all = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* l = all; l; l = l->next)
    if (gtk_widget_get_mapped(GTK_WIDGET(l->data)) &&
        std::strcmp(gtk_window_get_title(GTK_WINDOW(l->data)) ? gtk_window_get_title(GTK_WINDOW(l->data)) : "", "nuv-bench") == 0)
      found = GTK_WIDGET(l->data);
  g_list_free(all);
  return found;
}

// The demonstration's content: a panel filling the window with two bars, two track bars
// and a button on it.
void FillDemo(Nuv::TForm& form) {
  auto* panel = Nuv::CreateComponent<NuvPanel::TNuvPanel>(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 267, 183);
  auto put = [&](Nuv::TControl* c, int x, int y, int w, int h) {
    c->SetParent(panel);
    c->SetBounds(x, y, w, h);
  };
  put(Nuv::CreateComponent<NuvProgressBar::TNuvProgressBar>(&form), 8, 8, 17, 169);
  put(Nuv::CreateComponent<NuvProgressBar::TNuvProgressBar>(&form), 32, 8, 200, 16);
  put(Nuv::CreateComponent<NuvTrackBar::TNuvTrackBar>(&form), 32, 32, 100, 28);
  put(Nuv::CreateComponent<NuvTrackBar::TNuvTrackBar>(&form), 32, 64, 100, 28);
  auto* button = Nuv::CreateComponent<NuvButton::TNuvButton>(&form);
  button->SetCaption("Change colour scheme");
  put(button, 32, 152, 180, 25);
}

std::unique_ptr<Nuv::TForm> ShowForm(int w, int h, void (*fill)(Nuv::TForm&)) {
  auto form = std::make_unique<Nuv::TForm>(nullptr);
  form->SetCaption("nuv-bench");
  form->SetBounds(0, 0, w, h);
  fill(*form);
  form->Show();
  return form;
}

// CPU time (ms) the X server has used, where the run names its process
// (NUV_BENCH_XSERVER_PID): a real window's drawing may be done by the server. The
// scheduler's count in nanoseconds where there is one, else user + system clock ticks.
double ServerCpuMs() {
  const char* pid = std::getenv("NUV_BENCH_XSERVER_PID");
  if (!pid) return 0;
  if (FILE* f = std::fopen(("/proc/" + std::string(pid) + "/schedstat").c_str(), "r")) {
    unsigned long long ns = 0;
    const bool read = std::fscanf(f, "%llu", &ns) == 1;
    std::fclose(f);
    if (read) return double(ns) / 1e6;
  }
  FILE* f = std::fopen(("/proc/" + std::string(pid) + "/stat").c_str(), "r");
  if (!f) return 0;
  char buf[1024];
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  const char* p = std::strrchr(buf, ')');
  unsigned long long utime = 0, stime = 0;
  if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                        &stime) != 2)
    return 0;
  return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// CPU time (ms) of the calling thread, the one Google Benchmark's CPU column counts.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The server's CPU per iteration beside the program's, and both together: the stock
// windows have the server draw their pixels (XRender), ours are drawn in the program and
// only copied by the server, so neither column alone compares the two.
struct TServerCpu {
  benchmark::State& State;
  double Start = ServerCpuMs();
  double ProgramStart = ThreadCpuMs();
  bool Stopped = false;
  // Right after the timed loop, before anything the case does to put things back.
  void Stop() {
    if (Stopped || State.iterations() == 0) return;
    Stopped = true;
    const double server = (ServerCpuMs() - Start) / double(State.iterations());
    const double program = (ThreadCpuMs() - ProgramStart) / double(State.iterations());
    State.counters["server_ms"] = server;
    State.counters["total_ms"] = server + program;
  }
  ~TServerCpu() { Stop(); }
};

struct TOurs {
  std::unique_ptr<Nuv::TForm> Form;
  GtkWidget* Toplevel = nullptr;
};

TOurs& OurGrid() {
  static TOurs ours = [] {
    TOurs o;
    o.Form = ShowForm(kGridW, kGridH, [](Nuv::TForm& f) { NuvBench::FillGrid(f); });
    for (int i = 0; i < 100 && !(o.Toplevel = ToplevelOf(*o.Form)); ++i) Drain();
    Settle(o.Toplevel);
    return o;
  }();
  return ours;
}

GtkWidget* MakePeerGrid() {
  GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(w), kGridW, kGridH);
  GtkWidget* scale = nullptr;
  GtkWidget* bar = nullptr;
  nuv_peer_fill_grid(w, 85, &scale, &bar);
  gtk_widget_show_all(w);
  Settle(w);
  return w;
}

GtkWidget* PeerGrid() {
  static GtkWidget* window = MakePeerGrid();
  return window;
}

// The storm's own window, so that no other case meets a window the storm left resizing.
GtkWidget* PeerStormGrid() {
  static GtkWidget* window = MakePeerGrid();
  return window;
}

void OurFrame(benchmark::State& state) {
  TOurs& o = OurGrid();
  if (!o.Toplevel) return state.SkipWithError("the form's window did not appear");
  AwaitDraw(o.Toplevel);
  TServerCpu server{state};
  for (auto _ : state) {
    o.Form->Invalidate();
    AwaitDraw(o.Toplevel);
  }
  server.Stop();
}

void PeerFrame(benchmark::State& state) {
  GtkWidget* w = PeerGrid();
  AwaitDraw(w);
  TServerCpu server{state};
  for (auto _ : state) {
    gtk_widget_queue_draw(w);
    AwaitDraw(w);
  }
  server.Stop();
}

// Growing and shrinking above the content's size, which the stock window cannot go below,
// never asking for the size the window has (GTK would wait for a configure that never comes).
int StormW(int i) { return kGridW + 4 * (i % 50 + 1) + 2 * i / 50; }
int StormH(int i) { return kGridH + 3 * (i % 50 + 1); }

// GTK resizes a window at its frame clock's next layout: the loop runs (a frame apart, as
// a user's drag of the corner comes) until the window has the size, then it is presented.
void AwaitSize(GtkWidget* toplevel, int w, int h) {
  for (int i = 0; i < 200 && (gtk_widget_get_allocated_width(toplevel) != w ||
                              gtk_widget_get_allocated_height(toplevel) != h); ++i)
    gtk_main_iteration_do(TRUE);
  Settle(toplevel);
}

// Every size asked of the window system and waited for: the configure notification, the
// layout, the paint and the present of each.
void OurStorm(benchmark::State& state) {
  TOurs& o = OurGrid();
  if (!o.Toplevel) return state.SkipWithError("the form's window did not appear");
  TServerCpu server{state};
  for (auto _ : state) {
    for (int i = 0; i < kStormSizes; ++i) {
      o.Form->SetBounds(0, 0, StormW(i), StormH(i));
      AwaitSize(o.Toplevel, StormW(i), StormH(i));
    }
  }
  server.Stop();
  o.Form->SetBounds(0, 0, kGridW, kGridH);
  AwaitSize(o.Toplevel, kGridW, kGridH);
}

void PeerStorm(benchmark::State& state) {
  GtkWidget* w = PeerStormGrid();
  TServerCpu server{state};
  for (auto _ : state) {
    for (int i = 0; i < kStormSizes; ++i) {
      gtk_window_resize(GTK_WINDOW(w), StormW(i), StormH(i));
      AwaitSize(w, StormW(i), StormH(i));
    }
  }
  server.Stop();
  gtk_window_resize(GTK_WINDOW(w), kGridW, kGridH);
  AwaitSize(w, kGridW, kGridH);
}

// What the process holds: the memory malloc has handed out and not had back, and the
// resident shared memory (a window's picture where the X server reads it). Not the resident
// set: memory the other cases freed serves the windows without the set growing, so the
// windows would seem to cost what happened to be free.
long HeldKiB() {
  const struct mallinfo2 heap = mallinfo2();
  long kib = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return kib;
  char line[256];
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "RssShmem:", 9) == 0) kib += std::strtol(line + 9, nullptr, 10);
  std::fclose(f);
  return kib;
}

// The loop runs, nothing drawn, for long enough that a window keeps no more than it needs
// while it sits on the screen unused, as most of a program's windows do.
void StayQuiet() {
  const gint64 end = g_get_monotonic_time() + 2500 * 1000;
  while (g_get_monotonic_time() < end) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(5000);
  }
}

// What is held before the windows after the first, once the first one is quiet too.
long Baseline() {
  StayQuiet();
  return HeldKiB();
}

// What each window after the first adds to what the process holds once shown, drawn and then
// left quiet (kib_per_window), and right after its first picture (kib_per_window_drawn).
// The time is that of making them. The windows stay open until the process ends: memory a
// repetition's windows freed would serve the next repetition's, which would then seem to cost
// nothing. They lie beside the large window, so that its frames stay whole.
void CountWindows(benchmark::State& state, long before, long drawn) {
  state.counters["kib_per_window_drawn"] = double(drawn - before) / (kWindows - 1);
  StayQuiet();
  state.counters["kib_per_window"] = double(HeldKiB() - before) / (kWindows - 1);
}

constexpr int kWindowsLeft = kGridW + 2 * 4 * 50 + 20;  // right of the storm's largest size

void OurWindows(benchmark::State& state) {
  static std::vector<std::unique_ptr<Nuv::TForm>> forms;
  auto make = [] {
    forms.push_back(ShowForm(267, 205, FillDemo));
    forms.back()->SetBounds(kWindowsLeft, 0, 267, 205);
  };
  for (auto _ : state) {
    make();
    Drain();
    Settle(PeerGrid());
    const long before = Baseline();
    for (int i = 1; i < kWindows; ++i) make();
    for (int i = 0; i < 20; ++i) Settle(PeerGrid());
    CountWindows(state, before, HeldKiB());
  }
}

void PeerWindows(benchmark::State& state) {
  auto make = [] {
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(w), 267, 205);
    gtk_window_move(GTK_WINDOW(w), kWindowsLeft, 0);
    nuv_peer_fill(w);
    gtk_widget_show_all(w);
  };
  for (auto _ : state) {
    make();
    Settle(PeerGrid());
    const long before = Baseline();
    for (int i = 1; i < kWindows; ++i) make();
    for (int i = 0; i < 20; ++i) Settle(PeerGrid());
    CountWindows(state, before, HeldKiB());
  }
}

const int kRegistered = [] {
  if (!gtk_init_check(nullptr, nullptr)) return 0;  // no display: nothing to measure
  Nuv::Application().Initialize();  // the GTK 3 backend: a display is open
  benchmark::RegisterBenchmark("window/grid/frame", OurFrame);
  benchmark::RegisterBenchmark("peer/window/grid/frame", PeerFrame);
  benchmark::RegisterBenchmark("window/grid/resize_storm", OurStorm)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("peer/window/grid/resize_storm", PeerStorm)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("window/demo/20_windows", OurWindows)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("peer/window/demo/20_windows", PeerWindows)->Unit(benchmark::kMillisecond)->Iterations(1);
  return 1;
}();

}  // namespace

BENCHMARK_MAIN();
