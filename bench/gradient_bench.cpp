// DrawGradient against the two bounds that matter: writing the same bytes with memset (what a
// row fill cannot beat) and cairo's own linear gradient over the same rectangle.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <string>

#include <nuvcontrols/controls/NuvGraphics.h>
#include <nuvcontrols/graphics/Bitmap.h>

namespace {

struct TSize {
  int W, H;
};
constexpr TSize kSizes[] = {{267, 205}, {1920, 1080}, {3840, 2160}};
// Indexed by the direction number that RegisterAll passes on, so the order must match the codes
// CairoLinear tests: 0 horizontal, 1 vertical, anything else diagonal.
constexpr const char* kDirections[] = {"horizontal", "vertical", "diagonal"};
constexpr Nuv::TGraphicsColor kFrom = 0x00FFFFFF, kTo = 0x00A4E1FF;

std::string SizeName(const TSize& s) { return std::to_string(s.W) + "x" + std::to_string(s.H); }

// Counts four bytes per pixel, so 1920 x 1080 adds 8,294,400 bytes per iteration; the leading
// int64_t keeps the whole product in 64 bits.
void SetBytes(benchmark::State& state, const TSize& s) {
  state.SetBytesProcessed(int64_t(state.iterations()) * s.W * s.H * 4);
}

void Gradient(benchmark::State& state, TSize s, uint8_t direction,
              NuvGraphics::TGradientPlacement placement) {
  Nuv::TBitmap bitmap;
  bitmap.SetSize(s.W, s.H);
  for (auto _ : state) {
    NuvGraphics::DrawGradient(bitmap.Canvas(), Nuv::Rect(0, 0, s.W, s.H), kFrom, kTo, direction,
                              placement);
    benchmark::ClobberMemory();
  }
  SetBytes(state, s);
}

void Memset(benchmark::State& state, TSize s) {
  Nuv::TBitmap bitmap;
  bitmap.SetSize(s.W, s.H);
  // Fetched before the loop, so whatever ScanLine does to make the pixels available is not timed.
  uint32_t* pixels = bitmap.ScanLine(0);
  // Sized by the stride rather than the width, so that one memset runs through all the rows from
  // the first.
  const size_t bytes = size_t(bitmap.StridePixels()) * s.H * 4;
  int value = 0;
  for (auto _ : state) {
    std::memset(pixels, value++ & 0xFF, bytes);
    benchmark::DoNotOptimize(pixels);
    benchmark::ClobberMemory();
  }
  SetBytes(state, s);
}

void CairoLinear(benchmark::State& state, TSize s, uint8_t direction) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.W, s.H);
  cairo_t* cr = cairo_create(surface);
  // Diagonal: the colour changes along (1, 1), as with 45-degree lines.
  const double half = (s.W + s.H) / 2.0;
  const double x1 = direction == 0 ? s.W : direction == 1 ? 0 : half;
  const double y1 = direction == 0 ? 0 : direction == 1 ? s.H : half;
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, x1, y1);
  cairo_pattern_add_color_stop_rgb(pattern, 0, 1, 1, 1);
  // The counterpart of kTo, read with red in the lowest byte: 0x00A4E1FF is red 0xFF, green 0xE1,
  // blue 0xA4. Change both together, or the two gradients differ.
  cairo_pattern_add_color_stop_rgb(pattern, 1, 0xFF / 255.0, 0xE1 / 255.0, 0xA4 / 255.0);
  cairo_set_source(cr, pattern);
  for (auto _ : state) {
    // cairo_fill clears the path, so each iteration has to add the rectangle again.
    cairo_rectangle(cr, 0, 0, s.W, s.H);
    cairo_fill(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_pattern_destroy(pattern);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  SetBytes(state, s);
}

int RegisterAll() {
  for (const TSize& s : kSizes) {
    const std::string size = SizeName(s);
    // Once per size, since direction does not matter to it; with three cases per direction, each
    // size registers ten.
    benchmark::RegisterBenchmark(("memset/" + size).c_str(), Memset, s);
    for (uint8_t d = 0; d < 3; ++d) {
      const std::string dir = kDirections[d];
      benchmark::RegisterBenchmark(("gradient/" + dir + "/rectangle/" + size).c_str(), Gradient, s,
                                   d, NuvGraphics::gpRectangle);
      benchmark::RegisterBenchmark(("gradient/" + dir + "/origin/" + size).c_str(), Gradient, s,
                                   d, NuvGraphics::gpOrigin);
      benchmark::RegisterBenchmark(("cairo/" + dir + "/" + size).c_str(), CairoLinear, s, d);
    }
  }
  return 0;
}

// Initialised before main runs, so the cases are registered by the time BENCHMARK_MAIN looks for
// them.
const int kRegistered = RegisterAll();

}  // namespace

BENCHMARK_MAIN();
