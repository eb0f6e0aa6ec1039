#include "bench/BenchSupport.h"

#include <cstring>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Application.h"

namespace NuvBench {

std::string SizeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

namespace {

// Both buffers are written once before timing, so no page is faulted in inside the loop.
void FillCopy(benchmark::State& state, int w, int h) {
  const size_t n = size_t(w) * size_t(h);
  std::vector<uint32_t> a(n, 1), b(n, 2);
  int value = 0;
  for (auto _ : state) {
    std::memset(a.data(), value++ & 0xFF, n * 4);
    std::memcpy(b.data(), a.data(), n * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n) * 4);
}

void WindowMemcpy(benchmark::State& state) {
  const size_t n = size_t(kWindowW) * kWindowH;
  std::vector<uint32_t> a(n, 1), b(n, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), n * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n) * 4);
}

}  // namespace

void RegisterWindowMemcpy() {
  benchmark::RegisterBenchmark(("ref/memcpy_window/" + SizeName(kWindowW, kWindowH)).c_str(),
                               WindowMemcpy);
}

void RegisterFillCopy(int w, int h) {
  benchmark::RegisterBenchmark(("ref/fill_copy/" + SizeName(w, h)).c_str(), FillCopy, w, h);
}

void EnsureHeadlessApplication() {
  if (!Nuv::Application().Initialized())
    Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>());
}

THost::THost(int w, int h) {
  EnsureHeadlessApplication();
  FForm = std::make_unique<Nuv::TForm>(nullptr);
  FForm->SetBounds(0, 0, w, h);
  FDriver = std::make_unique<Nuv::THeadlessDriver>(*FForm);
}

THost::~THost() {
  FDriver.reset();
  FForm.reset();
}

}  // namespace NuvBench
