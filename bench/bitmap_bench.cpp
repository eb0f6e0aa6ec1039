// The off-screen bitmap every paint makes and frees, at the sizes the demo's controls paint
// and at a full-HD panel: as a paint pays for it (its white is written only where the
// picture does not cover it), with the white written out, and a bare cairo surface made,
// filled and destroyed every time as a naive paint would.
#include <cairo.h>

#include "bench/BenchSupport.h"
#include <nuvcontrols/graphics/Bitmap.h>

namespace {

void CreateFree(benchmark::State& state, int w, int h) {
  for (auto _ : state) {
    Nuv::TBitmap bmp;
    bmp.SetSize(w, h);
    benchmark::DoNotOptimize(&bmp);
    benchmark::ClobberMemory();
  }
}

void CreateFillFree(benchmark::State& state, int w, int h) {
  for (auto _ : state) {
    Nuv::TBitmap bmp;
    bmp.SetSize(w, h);
    benchmark::DoNotOptimize(bmp.ScanLine(0));
    benchmark::ClobberMemory();
  }
}

void CairoCreateFillDestroy(benchmark::State& state, int w, int h) {
  for (auto _ : state) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    auto* p = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p[static_cast<size_t>(y) * stride + x] = 0x00FFFFFF;
    cairo_surface_mark_dirty(s);
    benchmark::DoNotOptimize(p);
    benchmark::ClobberMemory();
    cairo_surface_destroy(s);
  }
}

int RegisterAll() {
  NuvBench::RegisterWindowMemcpy();
  // Window (back buffer), panel, the two progress bars, a track bar, the button; full HD.
  constexpr std::pair<int, int> kSizes[] = {{267, 205}, {267, 183}, {200, 16}, {17, 169},
                                            {100, 28},  {180, 25},  {1920, 1080}};
  for (auto [w, h] : kSizes) {
    const std::string size = NuvBench::SizeName(w, h);
    benchmark::RegisterBenchmark(("bitmap/create_free/" + size).c_str(), CreateFree, w, h);
    benchmark::RegisterBenchmark(("bitmap/create_fill_free/" + size).c_str(), CreateFillFree, w,
                                 h);
    benchmark::RegisterBenchmark(("bitmap/cairo_create_fill_destroy/" + size).c_str(),
                                 CairoCreateFillDestroy, w, h);
    NuvBench::RegisterFillCopy(w, h);
  }
  return 0;
}

const int kRegistered = RegisterAll();

}  // namespace

BENCHMARK_MAIN();
