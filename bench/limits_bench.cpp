// Descriptions at the form reader's limits (the captions costliest to lay out, the most
// objects, the most text): each read into a form and painted for the first time, with no
// layout of it cached, and the peak memory that took beside the description's size.
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "fuzz/LargeDescriptions.h"
#include "fuzz/RegisteredClasses.h"
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Form.h>

namespace {

long StatusKB(const char* key) {
  std::ifstream f("/proc/self/status");
  for (std::string line; std::getline(f, line);)
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
  return -1;
}

// Reads text into a form of its own and paints it once.
void ReadAndPaint(const std::string& text) {
  Nuv::TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  std::unique_ptr<Nuv::TComponent> made = Nuv::CreateComponentFromText(text, &form);
  auto* control = dynamic_cast<Nuv::TControl*>(made.get());
  form.InsertComponent(std::move(made));
  if (control) control->SetParent(&form);
  Nuv::THeadlessDriver driver(form);
  driver.ProcessPaints();
  benchmark::DoNotOptimize(driver.Presented().ScanLine(0));
}

// The first letter of the first caption cycles through 26 values, so that every iteration
// lays its text out afresh (the layout cache keeps far fewer texts of this size).
void ReadAndPaintFresh(benchmark::State& state, const std::string& name) {
  NuvBench::EnsureHeadlessApplication();
  std::string text;
  for (auto& c : NuvFuzz::LargeDescriptions({}, name)) text = std::move(c.Text);
  const size_t at = text.find("Caption = '") + std::strlen("Caption = '");
  ReadAndPaint("object W: TNuvButton\n  Caption = 'Warm'\nend\n");
  malloc_trim(0);  // what earlier work freed goes back, so the peak below is this one's
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  const long baseKB = StatusKB("VmRSS:");
  ReadAndPaint(text);
  const long grownKB = StatusKB("VmHWM:") - baseKB;
  int round = 0;
  for (auto _ : state) {
    text[at] = static_cast<char>('A' + round++ % 26);
    ReadAndPaint(text);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["peak_growth_MB"] = static_cast<double>(grownKB) / 1024.0;
  state.counters["peak_per_byte"] = static_cast<double>(grownKB) * 1024.0 / text.size();
}

const int kRegistered = [] {
  NuvFuzz::RegisterAllClasses();
  for (const std::string& name : NuvFuzz::LargeDescriptionNames())
    benchmark::RegisterBenchmark(("limits/" + name).c_str(),
                                 [name](benchmark::State& s) { ReadAndPaintFresh(s, name); })
        ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
