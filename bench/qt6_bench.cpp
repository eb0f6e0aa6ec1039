// The demonstration window on the Qt 6 backend beside a stock Qt Widgets window of the same
// content, in the same run: the whole window painted and put on the screen once. Both are
// shown windows on the display the benchmark runs on; a repaint of each draws every pixel of
// the window into Qt's backing store and flushes it to the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "demo/main.h"
#include "peer/QtPeerWindow.h"
#include <nuvcontrols/backend/qt6/Qt6.h>
#include <nuvcontrols/ui/Application.h>

namespace {

void Pump() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QWidget* DemoWidget() {
  static QWidget* widget = [] {
    Nuv::Application().Initialize(Nuv::Qt6::CreateBackend());
    Nuv::Application().CreateForm(Main::frmMain);
    Main::frmMain->Show();
    Pump();
    QWidget* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible()) w = t;
    return w;
  }();
  return widget;
}

QWidget* PeerWidget() {
  static QWidget* widget = [] {
    DemoWidget();  // the application the two share
    QWidget* w = NuvQtPeerWindow();
    w->show();
    Pump();
    return w;
  }();
  return widget;
}

// Every control repainted into the back buffer, then the window repainted from it.
void DemoFullRedraw(benchmark::State& state) {
  QWidget* w = DemoWidget();
  if (!w || w->size() != QSize(267, 205)) return state.SkipWithError("the demo window has another size");
  for (auto _ : state) {
    Main::frmMain->Invalidate();
    Nuv::Application().ProcessMessages();
    w->repaint();
  }
  Pump();
}

void PeerFullRedraw(benchmark::State& state) {
  QWidget* w = PeerWidget();
  if (w->size() != QSize(267, 205)) return state.SkipWithError("the peer window has another size");
  for (auto _ : state) w->repaint();
  Pump();
}

// The window repainted from the back buffer as it is: what the backend's present costs.
void DemoPresentOnly(benchmark::State& state) {
  QWidget* w = DemoWidget();
  for (auto _ : state) w->repaint();
  Pump();
}
BENCHMARK(DemoPresentOnly)->Name("qt6/demo/present_only/267x205");
BENCHMARK(DemoFullRedraw)->Name("qt6/demo/full_redraw/267x205");
BENCHMARK(PeerFullRedraw)->Name("qt6/peer/full_redraw/267x205");

}  // namespace

// The forms and Qt go before the process's static objects do (Qt's platform plugin keeps
// some of its own there).
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete PeerWidget();
  Nuv::Application().Reset();
  return 0;
}
