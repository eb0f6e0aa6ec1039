// TCanvas: lines, rectangles, pixels, text and bitmap copies on a target's surface, with
// the scratch it keeps between operations and the text replay.
#include <nuvcontrols/graphics/Canvas.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <list>
#include <unordered_map>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/graphics/internal/Raster.h>
#include <nuvcontrols/graphics/internal/TestHooks.h>
#include <nuvcontrols/graphics/internal/TextEngine.h>

namespace Nuv {

using Raster::TBox;

namespace {
using TestHooks::TTextAreaLog;
TTextAreaLog* gTextAreaLog = nullptr;  // the one installed, if any

TRect LogicalRect(const TBox& device, int64_t s) {
  return TRect{static_cast<int32_t>(device.L / s), static_cast<int32_t>(device.T / s),
               static_cast<int32_t>((device.R + s - 1) / s),
               static_cast<int32_t>((device.B + s - 1) / s)};
}
}  // namespace

// What a canvas keeps from one operation to the next, so that drawing allocates nothing once
// warm: what an operation needs besides the pixels, and the last text measured, for the
// font generation it was measured in (a paint asks for the width and then the height of
// the same caption).
struct TCanvasScratch {
  TSurfaceView View;
  std::vector<TBox> Clips;
  std::vector<uint32_t> Rows;  // logical rows handed to a pixel-row editor above scale 1
  bool InUse = false;
  std::string MeasuredText;
  uint64_t MeasuredFont = ~uint64_t{0};
  TPoint Measured;
  // A generation belongs to one canvas's font, so a measurement never passes to another.
  void ForgetMeasurement() {
    MeasuredText.clear();
    MeasuredFont = ~uint64_t{0};
  }
};

namespace {
// Scratch of canvases gone, for the next canvases: every paint makes a bitmap, and so a
// canvas, of its own. Never destroyed, as canvases may go during static destruction. No
// lock: the layer runs on one thread (docs/ARCHITECTURE.md, "One thread").
class TScratchShelf {
 public:
  std::unique_ptr<TCanvasScratch> Take() {
    if (FKept.empty()) return std::make_unique<TCanvasScratch>();
    std::unique_ptr<TCanvasScratch> s = std::move(FKept.back());
    FKept.pop_back();
    return s;
  }
  void Put(std::unique_ptr<TCanvasScratch> s) {
    if (!s || s->InUse) return;
    s->ForgetMeasurement();
    if (FKept.size() < kSize) FKept.push_back(std::move(s));
  }

 private:
  static constexpr size_t kSize = 8;
  std::vector<std::unique_ptr<TCanvasScratch>> FKept;
};

TScratchShelf& Shelf() {
  static TScratchShelf* shelf = new TScratchShelf;
  return *shelf;
}
}  // namespace

// One drawing operation's hold on the target: the surface as raw pixels, the clip region cut
// to the surface, and the pixels touched so far. Reports the change when it ends. Deferred:
// the operation realises the target's deferred rows itself (Realize) before it touches them.
struct TCanvasAccess {
  explicit TCanvasAccess(TCanvas& canvas, bool deferred = false)
      : Canvas(canvas), Scratch(Hold(canvas)), View(Scratch.View), Clips(Scratch.Clips) {
    View.Surface = nullptr;
    View.OriginX = View.OriginY = 0;
    View.Clip.clear();
    View.Deferred = false;
    View.Pixels = nullptr;
    View.Scale = 1;
    Clips.clear();
    if (!canvas.FTarget) return;
    const bool acquired =
        deferred ? canvas.FTarget->AcquireDeferred(View) : canvas.FTarget->Acquire(View);
    if (!acquired || !View.Surface) return;
    cairo_surface_t* s = View.Surface;
    if (View.Pixels) {
      cairo_surface_flush(s);
      Map.Data = View.Pixels;
      Map.Stride = View.StridePixels;
      Bounds = TBox{0, 0, View.Width, View.Height};
    } else {
      if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
          cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
      const cairo_format_t format = cairo_image_surface_get_format(s);
      if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return;
      cairo_surface_flush(s);
      Map.Data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
      Map.Stride = cairo_image_surface_get_stride(s) / 4;
      Bounds = TBox{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    }
    if (!Map.Data || Bounds.Empty()) return;
    S = View.Scale;
    if (S < 1 || S > TBitmap::MaxDeviceScale) return;
    Readable = true;
    for (const TRect& r : View.Clip) {
      const TBox logical{r.Left, r.Top, r.Right, r.Bottom};
      const TBox b = Raster::Intersect(S == 1 ? logical : Dev(logical), Bounds);
      if (!b.Empty()) {
        Clips.push_back(b);
        ClipBounds = Raster::Union(ClipBounds, b);
      }
    }
    Ok = !Clips.empty();
  }

  ~TCanvasAccess() {
    if (!Touched.Empty()) {
      const TRect r{static_cast<int32_t>(Touched.L), static_cast<int32_t>(Touched.T),
                    static_cast<int32_t>(Touched.R), static_cast<int32_t>(Touched.B)};
      cairo_surface_mark_dirty_rectangle(View.Surface, r.Left, r.Top, r.Width(), r.Height());
      // Every box an operation touches is made of whole blocks.
      const auto s = static_cast<int32_t>(S);
      Canvas.FTarget->Changed(s == 1 ? r
                                     : TRect{r.Left / s, r.Top / s, r.Right / s, r.Bottom / s});
      ++Canvas.FDrawCount;
    }
    Scratch.InUse = false;
  }

  TCanvasAccess(const TCanvasAccess&) = delete;
  TCanvasAccess& operator=(const TCanvasAccess&) = delete;

  // Logical surface coordinates of a canvas point.
  int64_t LX(int64_t x) const { return x + View.OriginX; }
  int64_t LY(int64_t y) const { return y + View.OriginY; }
  // Device pixel of the top-left of a canvas point's block.
  int64_t SX(int64_t x) const { return LX(x) * S; }
  int64_t SY(int64_t y) const { return LY(y) * S; }
  // The device box of a box of logical surface coordinates.
  TBox Dev(const TBox& b) const { return TBox{b.L * S, b.T * S, b.R * S, b.B * S}; }
  TBox ToSurface(int64_t l, int64_t t, int64_t r, int64_t b) const {
    return TBox{SX(l), SY(t), SX(r), SY(b)};
  }

  // Deferred rows [top, bottom) (and those above) get their content, unless the operation
  // overwrites all of them.
  void Realize(int64_t top, int64_t bottom, bool overwritten) {
    if (View.Deferred) Canvas.FTarget->Realize(top, bottom, overwritten);
  }
  // Realises the whole surface for an operation that writes every pixel of covered: rows
  // that covered spans from edge to edge, with nothing clipped away, are left to it.
  void RealizeFor(const TBox& covered) {
    if (!View.Deferred) return;
    const TBox in = Raster::Intersect(covered, Bounds);
    if (SpansEveryRow(covered) && !in.Empty()) Realize(in.T, in.B, true);
    Realize(Bounds.T, Bounds.B, false);
  }
  // True when writing every pixel of covered writes its rows from edge to edge, nothing
  // being clipped away.
  bool SpansEveryRow(const TBox& covered) const {
    return Clips.size() == 1 && Clips[0].L == Bounds.L && Clips[0].T == Bounds.T &&
           Clips[0].R == Bounds.R && Clips[0].B == Bounds.B && covered.L <= Bounds.L &&
           covered.R >= Bounds.R;
  }

  void Fill(const TBox& surfaceBox, uint32_t pixel) {
    for (const TBox& c : Clips) {
      const TBox b = Raster::Intersect(surfaceBox, c);
      FillBox(b, pixel);
      Touched = Raster::Union(Touched, b);
    }
  }

  // Frames and lines are mostly one pixel wide: a column is written pixel by pixel rather
  // than as a row fill per pixel.
  void FillBox(const TBox& b, uint32_t pixel) {
    if (b.Empty()) return;
    if (b.R - b.L > 2) {
      Raster::FillBox(Map, b, pixel);
      return;
    }
    for (int64_t y = b.T; y < b.B; ++y) {
      uint32_t* p = Map.At(b.L, y);
      p[0] = pixel;
      if (b.R - b.L == 2) p[1] = pixel;
    }
  }

  bool InClip(int64_t sx, int64_t sy) const {
    for (const TBox& c : Clips)
      if (sx >= c.L && sx < c.R && sy >= c.T && sy < c.B) return true;
    return false;
  }

  TCanvas& Canvas;
  TCanvasScratch Own;  // when an operation runs inside another one on the same canvas
  TCanvasScratch& Scratch;
  TSurfaceView& View;
  std::vector<TBox>& Clips;
  Raster::TPixelMap Map;
  int64_t S = 1;  // device scale; Bounds, clips and Touched are device boxes
  TBox Bounds, ClipBounds, Touched;
  bool Readable = false;  // pixels can be read
  bool Ok = false;        // and something may be drawn

 private:
  TCanvasScratch& Hold(TCanvas& canvas) {
    if (!canvas.FScratch) canvas.FScratch = Shelf().Take();
    TCanvasScratch& shared = *canvas.FScratch;
    TCanvasScratch& use = shared.InUse ? Own : shared;
    use.InUse = true;
    return use;
  }
};

namespace {

// Bytes of the bands EditPixelRows realises and edits together: well inside the L2 cache.
constexpr int64_t kBandBytes = 96 * 1024;

uint32_t Resolved(TGraphicsColor c) { return ColorToPixel(ColorToRGB(c)); }

// Cairo may set the unused top byte; the layer keeps pixels as 0x00RRGGBB.
void ClearTopBytes(const Raster::TPixelMap& map, const TBox& box) {
  const int64_t n = box.R - box.L;
  for (int64_t y = box.T; y < box.B; ++y) {
    uint32_t* p = map.At(box.L, y);
    int64_t i = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
      auto* q = reinterpret_cast<__m128i*>(p + i);
      _mm_storeu_si128(q, _mm_and_si128(_mm_loadu_si128(q), keep));
    }
#endif
    for (; i < n; ++i) p[i] &= 0x00FFFFFFu;
  }
}

// What drawing a text did to the pixels under it, kept so that the same drawing over the
// same pixels is not asked of cairo again. Cairo's result at a pixel depends only on the
// layout, the colour, the clip and the pixel's previous value: a drawing whose layout, place,
// colour and clip pieces are the same, over a box whose pixels all equal those seen before,
// leaves exactly the pixels it left then. Controls repaint the same caption over the same
// face on most paints, so most of their text becomes a comparison and a copy.
class TTextReplay {
 public:
  struct TKey {
    uint64_t Layout = 0;  // identity of the layout object, never reused
    unsigned Serial = 0;  // its content version
    uint32_t Colour = 0;
    int Format = 0;
    int64_t Scale = 1;
    double Device[4] = {0, 0, 1, 1};  // the surface's device offset and scale
    int64_t X = 0, Y = 0;
    std::vector<TBox> Pieces;
    bool operator==(const TKey& o) const {
      auto same = [](const TBox& a, const TBox& b) {
        return a.L == b.L && a.T == b.T && a.R == b.R && a.B == b.B;
      };
      return Layout == o.Layout && Serial == o.Serial && Colour == o.Colour &&
             Format == o.Format && Scale == o.Scale && std::equal(Device, Device + 4, o.Device) && X == o.X &&
             Y == o.Y && Pieces.size() == o.Pieces.size() &&
             std::equal(Pieces.begin(), Pieces.end(), o.Pieces.begin(), same);
    }
  };

  // Off only for tests (TestHooks::SetTextReplay); off or on again, nothing kept survives.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled) {
    FEnabled = enabled;
    FEntries.clear();
    FIndex.clear();
    FBytes = 0;
    FCapacity = kMinEntries;
  }

  // Boxes larger than this are drawn by cairo every time and not kept. Counted in logical
  // pixels up to scale 2, so that captions are replayed there too; beyond it in device
  // pixels of scale 2, which bounds what the entries hold.
  static constexpr int64_t kMaxPixels = 16384;
  bool Wanted(const TBox& reach, int64_t scale) const {
    const int64_t area = std::min<int64_t>(scale, 2) * std::min<int64_t>(scale, 2);
    return FEnabled && (reach.R - reach.L) * (reach.B - reach.T) <= kMaxPixels * area;
  }

  uint64_t LayoutId(PangoLayout* layout) {
    static const GQuark quark = g_quark_from_static_string("nuv-text-replay-id");
    auto id = static_cast<uint64_t>(GPOINTER_TO_SIZE(g_object_get_qdata(G_OBJECT(layout), quark)));
    if (id == 0) {
      id = ++FLastId;
      g_object_set_qdata(G_OBJECT(layout), quark, GSIZE_TO_POINTER(static_cast<gsize>(id)));
    }
    return id;
  }

  // Writes the kept result into reach when one matches; true then. Entries of one key and
  // box differ in the pixels they were drawn over (a caption on a face and on its hover).
  bool Play(const TKey& key, const Raster::TPixelMap& map, const TBox& reach) {
    const uint64_t hash = Hash(key, reach);
    for (auto [it, end] = FIndex.equal_range(hash); it != end; ++it) {
      const auto entry = it->second;
      if (!SameBox(entry->Reach, reach) || !(entry->Key == key) || !Matches(entry->Before, map, reach))
        continue;
      Put(entry->After, map, reach);
      entry->Used = FEpoch;
      FEntries.splice(FEntries.begin(), FEntries, entry);
      return true;
    }
    return false;
  }

  // For the tests: drawings cairo rendered (not replayed), and the pixels kept.
  uint64_t Renderings() const { return FRenderings; }
  size_t HeldBytes() const { return FBytes; }
  void Rendered() { ++FRenderings; }

  static std::vector<uint32_t> Take(const Raster::TPixelMap& map, const TBox& reach) {
    const int64_t n = reach.R - reach.L;
    std::vector<uint32_t> out(static_cast<size_t>(n * (reach.B - reach.T)));
    for (int64_t y = reach.T; y < reach.B; ++y)
      std::memcpy(out.data() + (y - reach.T) * n, map.At(reach.L, y), static_cast<size_t>(n) * 4);
    return out;
  }

  void Keep(TKey key, std::vector<uint32_t> before, const Raster::TPixelMap& map,
            const TBox& reach) {
    const uint64_t hash = Hash(key, reach);
    FEntries.push_front(TEntry{std::move(key), reach, std::move(before), Take(map, reach), hash, FEpoch});
    FIndex.emplace(hash, FEntries.begin());
    FBytes += Bytes(FEntries.front());
    if (FEntries.size() > FCapacity) Sweep();
    while (FEntries.size() > 1 && (FEntries.size() > FCapacity || FBytes > kMaxBytes))
      Drop(std::prev(FEntries.end()));
  }

 private:
  // Kept by need, as the layout cache keeps layouts: the texts one repaint draws stay
  // whole however many (every caption of a window of hundreds of controls), and what is
  // no longer drawn goes at the next sweep. Bounded by count and by the pixels held.
  static constexpr size_t kMinEntries = 48, kMaxEntries = 4096;
  static constexpr size_t kMaxBytes = TestHooks::kTextReplayMaxBytes;
  struct TEntry {
    TKey Key;
    TBox Reach;
    std::vector<uint32_t> Before, After;
    uint64_t Hash;
    uint64_t Used;  // the sweep epoch of the last use
  };
  using TEntries = std::list<TEntry>;

  static size_t Bytes(const TEntry& e) {
    return (e.Before.size() + e.After.size()) * sizeof(uint32_t) + e.Key.Pieces.size() * sizeof(TBox);
  }
  static uint64_t Hash(const TKey& key, const TBox& reach) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    auto mix = [&h](uint64_t v) {
      h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    };
    mix(key.Layout);
    mix(key.Serial);
    mix(key.Colour);
    mix(static_cast<uint64_t>(key.X));
    mix(static_cast<uint64_t>(key.Y));
    mix(static_cast<uint64_t>(reach.L));
    mix(static_cast<uint64_t>(reach.T));
    mix(static_cast<uint64_t>(reach.R));
    mix(static_cast<uint64_t>(reach.B));
    mix(key.Pieces.size());
    return h;
  }
  void Drop(TEntries::iterator entry) {
    for (auto [it, end] = FIndex.equal_range(entry->Hash); it != end; ++it)
      if (it->second == entry) {
        FIndex.erase(it);
        break;
      }
    FBytes -= Bytes(*entry);
    FEntries.erase(entry);
  }
  // Entries used neither since the last sweep nor between the two before go; the capacity
  // becomes twice what is left.
  void Sweep() {
    for (auto it = FEntries.begin(); it != FEntries.end();) {
      const auto next = std::next(it);
      if (it->Used + 1 < FEpoch) Drop(it);
      it = next;
    }
    ++FEpoch;
    FCapacity = std::clamp(FEntries.size() * 2, kMinEntries, kMaxEntries);
  }
  static bool SameBox(const TBox& a, const TBox& b) {
    return a.L == b.L && a.T == b.T && a.R == b.R && a.B == b.B;
  }
  static bool Matches(const std::vector<uint32_t>& kept, const Raster::TPixelMap& map,
                      const TBox& reach) {
    const int64_t n = reach.R - reach.L;
    for (int64_t y = reach.T; y < reach.B; ++y)
      if (std::memcmp(kept.data() + (y - reach.T) * n, map.At(reach.L, y),
                      static_cast<size_t>(n) * 4) != 0)
        return false;
    return true;
  }
  static void Put(const std::vector<uint32_t>& kept, const Raster::TPixelMap& map,
                  const TBox& reach) {
    const int64_t n = reach.R - reach.L;
    for (int64_t y = reach.T; y < reach.B; ++y)
      std::memcpy(map.At(reach.L, y), kept.data() + (y - reach.T) * n, static_cast<size_t>(n) * 4);
  }

  bool FEnabled = true;
  uint64_t FLastId = 0;
  TEntries FEntries;  // most recently used first
  std::unordered_multimap<uint64_t, TEntries::iterator> FIndex;  // by Hash
  size_t FBytes = 0;  // held by FEntries
  uint64_t FRenderings = 0;
  size_t FCapacity = kMinEntries;
  uint64_t FEpoch = 0;
};

TTextReplay& Replay() {
  // Shared by every canvas without a lock, like the layout cache: the layer runs on one thread.
  static TTextReplay replay;
  return replay;
}

// Text through cairo into the clip pieces (optionally cut to an extra box, in device
// pixels), top-left of the layout's logical rectangle at logical surface point (sx, sy).
// Above scale 1 the layout and every box stay logical; cairo draws through the device scale.
void ShowLayout(TCanvasAccess& a, PangoLayout* layout, int64_t sx, int64_t sy,
                const TBox* extraClip, TGraphicsColor color) {
  PangoRectangle ink, logical;
  TextEngine::PixelExtents(layout, &ink, &logical);
  // One pixel of margin around the ink keeps antialiased edges whole.
  TBox inkBox{sx + ink.x - 1, sy + ink.y - 1, sx + ink.x + ink.width + 1,
              sy + ink.y + ink.height + 1};
  const std::vector<TRect>& underlines = TextEngine::UnderlineRects(layout);
  for (const TRect& u : underlines)
    inkBox = Raster::Union(inkBox, TBox{sx + u.Left, sy + u.Top, sx + u.Right, sy + u.Bottom});
  inkBox = a.Dev(inkBox);
  std::vector<TBox> pieces;
  TBox reach{};
  for (const TBox& c : a.Clips) {
    TBox b = Raster::Intersect(c, inkBox);
    if (extraClip) b = Raster::Intersect(b, *extraClip);
    if (b.Empty()) continue;
    pieces.push_back(b);
    reach = Raster::Union(reach, b);
  }
  // Nothing visible: cairo is never handed far-away coordinates it cannot represent.
  if (pieces.empty()) return;

  const TGraphicsColor rgb = ColorToRGB(color);
  TTextReplay& replay = Replay();
  const bool keep = replay.Wanted(reach, a.S);
  TTextReplay::TKey key;
  std::vector<uint32_t> before;
  if (keep) {
    key.Layout = replay.LayoutId(layout);
    key.Serial = pango_layout_get_serial(layout);
    key.Colour = static_cast<uint32_t>(rgb);
    key.Format = static_cast<int>(cairo_image_surface_get_format(a.View.Surface));
    key.Scale = a.S;
    cairo_surface_get_device_offset(a.View.Surface, &key.Device[0], &key.Device[1]);
    cairo_surface_get_device_scale(a.View.Surface, &key.Device[2], &key.Device[3]);
    key.X = sx;
    key.Y = sy;
    key.Pieces = std::move(pieces);
    if (replay.Play(key, a.Map, reach)) {
      a.Touched = Raster::Union(a.Touched, reach);
      if (gTextAreaLog) gTextAreaLog->Note(a.View.Surface, LogicalRect(reach, a.S));
      return;
    }
    before = TTextReplay::Take(a.Map, reach);
  }
  const std::vector<TBox>& clip = keep ? key.Pieces : pieces;

  replay.Rendered();
  cairo_t* cr = cairo_create(a.View.Surface);
  // User space in logical pixels: the surface's own device scale, topped up to the view's.
  const double unit = static_cast<double>(a.S);
  double deviceX = 1, deviceY = 1;
  cairo_surface_get_device_scale(a.View.Surface, &deviceX, &deviceY);
  if (deviceX != unit || deviceY != unit) cairo_scale(cr, unit / deviceX, unit / deviceY);
  for (const TBox& b : clip)
    cairo_rectangle(cr, static_cast<double>(b.L) / unit, static_cast<double>(b.T) / unit,
                    static_cast<double>(b.R - b.L) / unit, static_cast<double>(b.B - b.T) / unit);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, Red(rgb) / 255.0, Green(rgb) / 255.0, Blue(rgb) / 255.0);
  cairo_move_to(cr, static_cast<double>(sx), static_cast<double>(sy));
  pango_cairo_show_layout(cr, layout);
  for (const TRect& u : underlines)
    cairo_rectangle(cr, static_cast<double>(sx + u.Left), static_cast<double>(sy + u.Top),
                    static_cast<double>(u.Right - u.Left), static_cast<double>(u.Bottom - u.Top));
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(a.View.Surface);
  ClearTopBytes(a.Map, reach);
  if (keep) replay.Keep(std::move(key), std::move(before), a.Map, reach);
  a.Touched = Raster::Union(a.Touched, reach);
  if (gTextAreaLog) gTextAreaLog->Note(a.View.Surface, LogicalRect(reach, a.S));
}

}  // namespace

TestHooks::TTextAreaLog::TTextAreaLog() : FOuter(gTextAreaLog) { gTextAreaLog = this; }
TestHooks::TTextAreaLog::~TTextAreaLog() { gTextAreaLog = FOuter; }
TTextAreaLog* TestHooks::TTextAreaLog::Current() { return gTextAreaLog; }

std::vector<TRect> TestHooks::TTextAreaLog::On(const cairo_surface_t* surface) const {
  std::vector<TRect> out;
  for (const TNote& n : FNotes)
    if (n.Surface == surface) out.push_back(n.Box);
  return out;
}

void TestHooks::TTextAreaLog::Note(const cairo_surface_t* surface, const TRect& box) {
  if (!box.IsEmpty()) FNotes.push_back(TNote{surface, box});
}

void TestHooks::TTextAreaLog::Forget(const cairo_surface_t* surface) {
  std::erase_if(FNotes, [&](const TNote& n) { return n.Surface == surface; });
}

void TestHooks::TTextAreaLog::Carry(const cairo_surface_t* from, const TRect& source,
                         const cairo_surface_t* to, int32_t dx, int32_t dy,
                         const std::vector<TRect>& clip) {
  const size_t count = FNotes.size();
  for (size_t i = 0; i < count; ++i) {
    if (FNotes[i].Surface != from) continue;
    const TRect moved = IntersectRect(FNotes[i].Box, source).Offset(dx, dy);
    for (const TRect& c : clip) Note(to, IntersectRect(moved, c));
  }
}

TCanvas::TCanvas(TCanvasTarget* target) : FTarget(target) {}
TCanvas::~TCanvas() { Shelf().Put(std::move(FScratch)); }

void TCanvas::MoveTo(int32_t x, int32_t y) { FPenPos = TPoint{x, y}; }

void TCanvas::LineTo(int32_t x, int32_t y) {
  const TPoint from = FPenPos;
  FPenPos = TPoint{x, y};
  if (FPen.Style() == psClear) return;
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  // Dashed styles draw solid: the controls only use solid and clear pens.
  const uint32_t px = Resolved(FPen.Color());
  const int64_t x0 = a.LX(from.X), y0 = a.LY(from.Y), x1 = a.LX(x), y1 = a.LY(y);
  if (FPen.Width() == 1 && (x0 == x1) != (y0 == y1)) {
    // Horizontal or vertical: the cells from the start towards the end, the end excluded,
    // as Raster::Line paints them.
    const int64_t xl = x0 == x1 ? x0 : x1 > x0 ? x0 : x1 + 1;
    const int64_t xh = x0 == x1 ? x0 : x1 > x0 ? x1 - 1 : x0;
    const int64_t yl = y0 == y1 ? y0 : y1 > y0 ? y0 : y1 + 1;
    const int64_t yh = y0 == y1 ? y0 : y1 > y0 ? y1 - 1 : y0;
    a.Fill(a.Dev(TBox{xl, yl, xh + 1, yh + 1}), px);
    return;
  }
  for (const TBox& c : a.Clips) {
    // Clips are whole blocks: the line is found in logical cells and painted as blocks.
    const TBox logical =
        a.S == 1 ? c : TBox{c.L / a.S, c.T / a.S, c.R / a.S, c.B / a.S};
    const TBox b = Raster::Line(a.Map, logical, x0, y0, x1, y1, px, FPen.Width(),
                                static_cast<int>(a.S));
    a.Touched = Raster::Union(a.Touched, b);
  }
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int64_t l = std::min(x1, x2), r = std::max(x1, x2);
  int64_t t = std::min(y1, y2), b = std::max(y1, y2);
  if (l == r || t == b) return;
  const bool outline = FPen.Style() != psClear;
  const bool fill = FBrush.Style() != bsClear;
  if (!outline && !fill) return;
  TCanvasAccess a(*this, /*deferred*/ true);
  if (!a.Ok) return;
  // With the brush, every pixel of the rectangle is written.
  a.RealizeFor(fill ? a.ToSurface(l, t, r, b) : TBox{});
  const int64_t w = outline ? FPen.Width() : 0;
  if (fill) a.Fill(a.ToSurface(l + w, t + w, r - w, b - w), Resolved(FBrush.Color()));
  if (outline) {
    const uint32_t px = Resolved(FPen.Color());
    a.Fill(a.ToSurface(l, t, r, std::min(t + w, b)), px);
    a.Fill(a.ToSurface(l, std::max(b - w, t), r, b), px);
    a.Fill(a.ToSurface(l, t, std::min(l + w, r), b), px);
    a.Fill(a.ToSurface(std::max(r - w, l), t, r, b), px);
  }
}

void TCanvas::FillRect(const TRect& r) {
  if (r.IsEmpty()) return;
  TCanvasAccess a(*this, /*deferred*/ true);
  if (!a.Ok) return;
  const TBox box = a.ToSurface(r.Left, r.Top, r.Right, r.Bottom);
  a.RealizeFor(box);
  a.Fill(box, Resolved(FBrush.Color()));
}

TGraphicsColor TCanvas::Pixel(int32_t x, int32_t y) {
  TCanvasAccess a(*this);
  if (!a.Readable) return clNone;
  const int64_t sx = a.SX(x), sy = a.SY(y);
  if (sx < a.Bounds.L || sx >= a.Bounds.R || sy < a.Bounds.T || sy >= a.Bounds.B) return clNone;
  return PixelToColor(*a.Map.At(sx, sy));
}

void TCanvas::SetPixel(int32_t x, int32_t y, TGraphicsColor color) {
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  const int64_t sx = a.SX(x), sy = a.SY(y);
  if (!a.InClip(sx, sy)) return;
  if (a.S == 1) {
    *a.Map.At(sx, sy) = Resolved(color);
    a.Touched = TBox{sx, sy, sx + 1, sy + 1};
    return;
  }
  // A clip holds a block whole or not at all.
  a.Fill(TBox{sx, sy, sx + a.S, sy + a.S}, Resolved(color));
}

int32_t TCanvas::TextWidth(const std::string& text) { return TextExtent(text).X; }
int32_t TCanvas::TextHeight(const std::string& text) { return TextExtent(text).Y; }

TPoint TCanvas::TextExtent(const std::string& text) {
  if (text.empty()) return TPoint{0, 0};
  if (!FScratch) FScratch = Shelf().Take();
  TCanvasScratch& kept = *FScratch;
  if (FFont.Generation() == kept.MeasuredFont && text == kept.MeasuredText) return kept.Measured;
  kept.Measured = TextEngine::LogicalSize(TextEngine::Layout(FFont, text, {}));
  kept.MeasuredText = text;
  kept.MeasuredFont = FFont.Generation();
  return kept.Measured;
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  if (text.empty()) return;
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  PangoLayout* layout = TextEngine::Layout(FFont, text, {});
  const TPoint size = TextEngine::LogicalSize(layout);
  if (FBrush.Style() == bsSolid)
    a.Fill(a.ToSurface(x, y, int64_t{x} + size.X, int64_t{y} + size.Y), Resolved(FBrush.Color()));
  ShowLayout(a, layout, a.LX(x), a.LY(y), nullptr, FFont.Color());
}

// Left and top alignment start at (x, y); the others place the text against or in the middle
// of r (differences halved toward zero).
void TCanvas::TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text,
                       const TTextStyle& style) {
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  const TBox rect = a.ToSurface(r.Left, r.Top, r.Right, r.Bottom);
  if (style.Opaque) a.Fill(rect, Resolved(FBrush.Color()));
  if (text.empty()) return;
  TextEngine::TLayoutOptions options;
  options.ShowPrefix = style.ShowPrefix;
  options.SingleLine = style.SingleLine;
  options.Alignment = style.Alignment;
  PangoLayout* layout = TextEngine::Layout(FFont, text, options);
  const TPoint size = TextEngine::LogicalSize(layout);
  int64_t left = x, top = y;
  if (style.Alignment == taRightJustify)
    left = int64_t{r.Right} - size.X;
  else if (style.Alignment == taCenter)
    left = r.Left + (int64_t{r.Right} - r.Left - size.X) / 2;
  if (style.Layout == tlBottom)
    top = int64_t{r.Bottom} - size.Y;
  else if (style.Layout == tlCenter)
    top = r.Top + (int64_t{r.Bottom} - r.Top - size.Y) / 2;
  ShowLayout(a, layout, a.LX(left), a.LY(top), style.Clipping ? &rect : nullptr, FFont.Color());
}

namespace {
// The text notes of a bitmap drawn with its top-left at canvas point (x, y).
[[gnu::noinline]] void CarryTextNotes(TCanvasAccess& a, const TBitmap& bitmap, int32_t x,
                                      int32_t y) {
  std::vector<TRect> clip;
  for (const TBox& c : a.Clips) clip.push_back(LogicalRect(c, a.S));
  gTextAreaLog->Carry(bitmap.Surface(), TRect{0, 0, bitmap.Width(), bitmap.Height()},
                      a.View.Surface, static_cast<int32_t>(a.LX(x)),
                      static_cast<int32_t>(a.LY(y)), clip);
}

// A bitmap of another device scale: destination device pixel (x, y) of the box dest shows
// source device pixel (x * from / S, y * from / S), so a bitmap of a smaller scale becomes
// whole blocks.
[[gnu::noinline]] void DrawResampled(TCanvasAccess& a, const TBox& dest, const uint32_t* src,
                                     int64_t srcStride, int64_t from, bool keyed,
                                     uint32_t key) {
  for (const TBox& c : a.Clips) {
    const TBox b = Raster::Intersect(dest, c);
    if (b.Empty()) continue;
    for (int64_t sy = b.T; sy < b.B; ++sy) {
      const uint32_t* row = src + (sy - dest.T) * from / a.S * srcStride;
      uint32_t* to = a.Map.At(b.L, sy);
      for (int64_t i = 0, n = b.R - b.L; i < n; ++i) {
        const uint32_t p = row[(b.L - dest.L + i) * from / a.S] & 0x00FFFFFFu;
        if (!keyed || p != key) to[i] = p;
      }
    }
    a.Touched = Raster::Union(a.Touched, b);
  }
}
}  // namespace

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& bitmap) {
  if (bitmap.Empty() || !bitmap.Surface()) return;
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  const TBox dest = a.ToSurface(x, y, int64_t{x} + bitmap.Width(), int64_t{y} + bitmap.Height());
  if (Raster::Intersect(dest, a.ClipBounds).Empty()) return;
  // Drawing a bitmap onto itself reads from a copy.
  std::vector<uint32_t> copy;
  const uint32_t* src = bitmap.ScanLine(0);
  int64_t srcStride = bitmap.StridePixels();
  if (bitmap.Surface() == a.View.Surface) {
    copy.assign(src, src + srcStride * bitmap.DeviceHeight());
    src = copy.data();
  }
  if (gTextAreaLog) CarryTextNotes(a, bitmap, x, y);
  const bool keyed = bitmap.Transparent();
  const uint32_t key = Resolved(bitmap.TransparentColor());
  if (bitmap.DeviceScale() != a.S) {
    DrawResampled(a, dest, src, srcStride, bitmap.DeviceScale(), keyed, key);
    return;
  }
  for (const TBox& c : a.Clips) {
    const TBox b = Raster::Intersect(dest, c);
    if (b.Empty()) continue;
    const int64_t n = b.R - b.L;
    for (int64_t sy = b.T; sy < b.B; ++sy) {
      const uint32_t* from = src + (sy - dest.T) * srcStride + (b.L - dest.L);
      uint32_t* to = a.Map.At(b.L, sy);
      if (!keyed) {
        std::memcpy(to, from, static_cast<size_t>(n) * 4);
        continue;
      }
      for (int64_t i = 0; i < n; ++i) {
        const uint32_t p = from[i] & 0x00FFFFFFu;
        if (p != key) to[i] = p;
      }
    }
    a.Touched = Raster::Union(a.Touched, b);
  }
}

namespace {
// The blocks of an edit: area cut to each clip box within each band of band rows of visible,
// top to bottom. A deferred surface's band is realised just before its blocks are edited
// (with overwrites, its rows are handed over unrealised), so that the band stays in the
// cache between the two; each block is noted as touched.
template <class TEditBlock>
void ForEachBandBlock(TCanvasAccess& a, const TBox& area, const TBox& visible, int64_t band,
                      bool overwrites, TEditBlock&& edit) {
  for (int64_t y = visible.T; y < visible.B; y += band) {
    const int64_t y1 = std::min(visible.B, y + band);
    a.Realize(y, y1, overwrites);
    for (const TBox& c : a.Clips) {
      const TBox b = Raster::Intersect(Raster::Intersect(area, c), TBox{area.L, y, area.R, y1});
      if (b.Empty()) continue;
      edit(b);
      a.Touched = Raster::Union(a.Touched, b);
    }
  }
}

// Above scale 1 the editor works on logical rows in scratch memory: each band of blocks is
// read from the top-left device pixel of each block, edited, and written back as blocks.
// The editor sees what it would see at scale 1, and pixels it leaves alone stay as they were.
void EditScaledRows(TCanvasAccess& a, const TBox& area, const TBox& visible,
                    TPixelRowEditor& editor) {
  const int64_t S = a.S, ox = a.View.OriginX, oy = a.View.OriginY;
  if (!editor.Begin(visible.L / S - ox, visible.T / S - oy, visible.R / S - ox,
                    visible.B / S - oy))
    return;
  const int64_t band = std::max<int64_t>(1, kBandBytes / (a.Map.Stride * 4 * S)) * S;
  const bool overwrites = editor.WritesEveryPixel() && a.SpansEveryRow(area);
  std::vector<uint32_t>& rows = a.Scratch.Rows;
  ForEachBandBlock(a, area, visible, band, overwrites, [&](const TBox& b) {
    const int64_t w = (b.R - b.L) / S, h = (b.B - b.T) / S;
    rows.resize(static_cast<size_t>(w * h));
    if (!editor.WritesEveryPixel())
      for (int64_t r = 0; r < h; ++r)
        Raster::GatherRow(rows.data() + r * w, a.Map.At(b.L, b.T + r * S), w,
                          static_cast<int>(S));
    editor.Block(b.L / S - ox, b.T / S - oy, b.R / S - ox, b.B / S - oy, rows.data(), w);
    for (int64_t r = 0; r < h; ++r)
      Raster::EnlargeRow(a.Map.At(b.L, b.T + r * S), a.Map.Stride, rows.data() + r * w, w,
                         static_cast<int>(S));
  });
}
}  // namespace

int TCanvas::DeviceScale() const {
  return FTarget ? std::clamp(FTarget->DeviceScale(), 1, TBitmap::MaxDeviceScale) : 1;
}

void TCanvas::EditPixelRows(int64_t left, int64_t top, int64_t right, int64_t bottom,
                            TPixelRowEditor& editor) {
  if (right <= left || bottom <= top) return;
  TCanvasAccess a(*this, /*deferred*/ true);
  if (!a.Ok) return;
  const TBox area = a.ToSurface(left, top, right, bottom);
  TBox visible{};
  for (const TBox& c : a.Clips) visible = Raster::Union(visible, Raster::Intersect(area, c));
  if (visible.Empty()) return;
  const int64_t ox = a.View.OriginX, oy = a.View.OriginY;
  if (a.S != 1) {
    EditScaledRows(a, area, visible, editor);
    return;
  }
  if (!editor.Begin(visible.L - ox, visible.T - oy, visible.R - ox, visible.B - oy)) return;
  // A surface with deferred rows is realised and edited in bands small enough to stay in the
  // cache between the two, so the picture costs one pass through memory instead of two.
  // An editor that writes every pixel of rows spanning the surface needs no white under
  // them: those rows are handed over unrealised.
  const bool overwrites = editor.WritesEveryPixel() && a.SpansEveryRow(area);
  const int64_t band = a.View.Deferred && !overwrites
                           ? std::max<int64_t>(1, kBandBytes / (a.Map.Stride * 4))
                           : visible.B - visible.T;
  ForEachBandBlock(a, area, visible, band, overwrites, [&](const TBox& b) {
    editor.Block(b.L - ox, b.T - oy, b.R - ox, b.B - oy, a.Map.At(b.L, b.T), a.Map.Stride);
  });
}

}  // namespace Nuv

namespace Nuv::TestHooks {

void SetTextReplay(bool enabled) { Replay().SetEnabled(enabled); }
bool TextReplay() { return Replay().Enabled(); }
uint64_t TextRenderings() { return Replay().Renderings(); }
size_t TextReplayBytes() { return Replay().HeldBytes(); }

}  // namespace Nuv::TestHooks
