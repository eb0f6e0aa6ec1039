// A caption measured and drawn the way a naive paint does it (a new font map, or a new context
// and layout on the shared font map, every time) against the layer's cached layouts.
#include <pango/pangocairo.h>

#include <string>

#include "bench/BenchSupport.h"
#include <nuvcontrols/graphics/Bitmap.h>

namespace {

const std::string kCaption = "Change colour scheme";
constexpr int kW = 180, kH = 25;

// The font options the layer pins, so the naive variants shape exactly the same text.
void PinOptions(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(context, 96.0);
}

PangoLayout* NewLayout(PangoContext* context) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* desc = pango_font_description_from_string("Sans 10");
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, kCaption.data(), static_cast<int>(kCaption.size()));
  return layout;
}

enum TFresh { kFontMap, kContext };

// Everything from the font map (or the context) down is made and freed on every call.
template <class Use>
void Fresh(TFresh what, Use use) {
  PangoFontMap* map = what == kFontMap ? pango_cairo_font_map_new() : nullptr;
  PangoContext* context =
      pango_font_map_create_context(map ? map : pango_cairo_font_map_get_default());
  PinOptions(context);
  PangoLayout* layout = NewLayout(context);
  use(layout);
  g_object_unref(layout);
  g_object_unref(context);
  if (map) g_object_unref(map);
}

void MeasureFresh(benchmark::State& state, TFresh what) {
  for (auto _ : state)
    Fresh(what, [](PangoLayout* layout) {
      PangoRectangle logical;
      pango_layout_get_pixel_extents(layout, nullptr, &logical);
      benchmark::DoNotOptimize(logical);
    });
}

void DrawFresh(benchmark::State& state, TFresh what) {
  Nuv::TBitmap bmp;
  bmp.SetSize(kW, kH);
  for (auto _ : state) {
    Fresh(what, [&](PangoLayout* layout) {
      cairo_t* cr = cairo_create(bmp.Surface());
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, 20, 4);
      pango_cairo_show_layout(cr, layout);
      cairo_destroy(cr);
    });
    cairo_surface_flush(bmp.Surface());
    benchmark::ClobberMemory();
  }
}

// The font is written before every measure, as every paint assigns its control's font to
// the bitmap's canvas, so each measure asks the layout cache and not the canvas's memory
// of its last measure.
void MeasureCached(benchmark::State& state) {
  Nuv::TBitmap bmp;
  bmp.SetSize(kW, kH);
  Nuv::TCanvas& c = bmp.Canvas();
  for (auto _ : state) {
    c.Font().SetColor(Nuv::clBlack);
    benchmark::DoNotOptimize(c.TextExtent(kCaption));
  }
}

// As the button draws its caption: prefixes shown, one line, centred in its rectangle.
void DrawCached(benchmark::State& state) {
  Nuv::TBitmap bmp;
  bmp.SetSize(kW, kH);
  Nuv::TTextStyle style;
  style.Alignment = Nuv::taCenter;
  style.Layout = Nuv::tlCenter;
  style.SingleLine = true;
  style.Clipping = false;
  style.ShowPrefix = true;
  Nuv::TCanvas& c = bmp.Canvas();
  c.Brush().SetStyle(Nuv::bsClear);
  for (auto _ : state) {
    c.TextRect(Nuv::TRect{0, 0, kW, kH}, 0, 0, kCaption, style);
    benchmark::ClobberMemory();
  }
}

// The cached layout over a background never seen before, so the text is rendered by cairo
// every time rather than replayed. Timed with the fill of the new background (a few
// hundred nanoseconds at this size), which pausing the timer would cost more than.
void DrawCachedNewBackground(benchmark::State& state) {
  Nuv::TBitmap bmp;
  bmp.SetSize(kW, kH);
  Nuv::TTextStyle style;
  style.Alignment = Nuv::taCenter;
  style.Layout = Nuv::tlCenter;
  style.SingleLine = true;
  style.Clipping = false;
  style.ShowPrefix = true;
  Nuv::TCanvas& c = bmp.Canvas();
  uint32_t shade = 0;
  for (auto _ : state) {
    c.Brush().SetStyle(Nuv::bsSolid);
    c.Brush().SetColor(static_cast<Nuv::TGraphicsColor>(shade++ & 0x00FFFFFF));
    c.FillRect(Nuv::TRect{0, 0, kW, kH});
    c.Brush().SetStyle(Nuv::bsClear);
    c.TextRect(Nuv::TRect{0, 0, kW, kH}, 0, 0, kCaption, style);
    benchmark::ClobberMemory();
  }
}

BENCHMARK_CAPTURE(MeasureFresh, fontmap, kFontMap)->Name("text/measure/fresh_fontmap");
BENCHMARK_CAPTURE(MeasureFresh, context, kContext)->Name("text/measure/fresh_context");
BENCHMARK(MeasureCached)->Name("text/measure/cached");
BENCHMARK_CAPTURE(DrawFresh, fontmap, kFontMap)->Name("text/draw/fresh_fontmap");
BENCHMARK_CAPTURE(DrawFresh, context, kContext)->Name("text/draw/fresh_context");
BENCHMARK(DrawCached)->Name("text/draw/cached");
BENCHMARK(DrawCachedNewBackground)->Name("text/draw/cached_layout_new_background");

const int kRegistered = (NuvBench::RegisterWindowMemcpy(), 0);

}  // namespace

BENCHMARK_MAIN();
