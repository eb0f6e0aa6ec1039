#include "bench/BenchSupport.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/ui/Application.h>

namespace NuvBench {

std::string SizeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

namespace {

// Two pixel buffers of n pixels each, one after the other in memory that is physically
// contiguous where the kernel grants huge pages. With ordinary pages, where two buffers
// land in the cache depends on the physical pages of the run, and a copy that fits in the
// cache took 5 or 8 microseconds from one run to the next; the reference is the floor, so
// it is measured where no such conflicts occur. Both are written once before timing, so no
// page is faulted in inside the loop.
class TBufferPair {
 public:
  explicit TBufferPair(size_t n) : FPixels(n) {
    constexpr size_t kHuge = size_t{2} << 20;
    const size_t bytes = (2 * n * 4 + kHuge - 1) / kHuge * kHuge;
    FBlock = static_cast<uint32_t*>(std::aligned_alloc(kHuge, bytes));
    if (!FBlock) throw std::bad_alloc();
    madvise(FBlock, bytes, MADV_HUGEPAGE);
    std::fill_n(FBlock, 2 * n, 1u);
  }
  ~TBufferPair() { std::free(FBlock); }
  TBufferPair(const TBufferPair&) = delete;
  TBufferPair& operator=(const TBufferPair&) = delete;
  uint32_t* A() { return FBlock; }
  uint32_t* B() { return FBlock + FPixels; }

 private:
  size_t FPixels;
  uint32_t* FBlock = nullptr;
};

void FillCopy(benchmark::State& state, int w, int h) {
  const size_t n = size_t(w) * size_t(h);
  TBufferPair buffers(n);
  int value = 0;
  for (auto _ : state) {
    std::memset(buffers.A(), value++ & 0xFF, n * 4);
    std::memcpy(buffers.B(), buffers.A(), n * 4);
    benchmark::DoNotOptimize(buffers.B());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n) * 4);
}

void WindowMemcpy(benchmark::State& state, int w, int h) {
  const size_t n = size_t(w) * size_t(h);
  TBufferPair buffers(n);
  for (auto _ : state) {
    std::memcpy(buffers.B(), buffers.A(), n * 4);
    benchmark::DoNotOptimize(buffers.B());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n) * 4);
}

}  // namespace

void RegisterWindowMemcpy(int w, int h) {
  benchmark::RegisterBenchmark(("ref/memcpy_window/" + SizeName(w, h)).c_str(), WindowMemcpy, w, h);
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
