/*
 * Draws lines, boxes, pixels, text and bitmaps into the memory of a cairo image surface supplied
 * by the canvas's target. Each operation builds a TCanvasAccess on the stack, which acquires the
 * surface, cuts the clip region to it and converts canvas coordinates by adding the view's origin.
 * Pixels are then written clip box by clip box, through Raster, through cairo and pango for text,
 * or by direct copying, while the area written gathers in Touched. When the access goes out of
 * scope it reports that area to cairo and the target; an operation that painted nothing reports
 * nothing.
 */
#include "platform/graphics/Canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/TextEngine.h"

namespace Nuv {

using Raster::TBox;

// One drawing operation's hold on the target: the surface as raw pixels, the clip region cut
// to the surface, and the pixels touched so far. Reports the change when it ends.
struct TCanvasAccess {
  explicit TCanvasAccess(TCanvas& canvas) : Canvas(canvas) {
    // Every early return leaves Readable and Ok false, which is how callers learn that there is no
    // usable surface.
    if (!canvas.FTarget || !canvas.FTarget->Acquire(View) || !View.Surface) return;
    cairo_surface_t* s = View.Surface;
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
      return;
    const cairo_format_t format = cairo_image_surface_get_format(s);
    // Both formats store a pixel in 32 bits, which the uint32_t view of the memory depends on.
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return;
    // Cairo may still hold back drawing of its own; it has to reach memory before the pixels are
    // accessed directly.
    cairo_surface_flush(s);
    Map.Data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    // Cairo gives the stride in bytes, while the pixel map counts in 4-byte pixels.
    Map.Stride = cairo_image_surface_get_stride(s) / 4;
    Bounds = TBox{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    if (!Map.Data || Bounds.Empty()) return;
    // Set before the clip is examined, so that Pixel can read even when the clip region is empty.
    Readable = true;
    // Clip rectangles are in surface coordinates already, so no origin is added. Cutting them here
    // is what keeps later writes inside the memory: on a surface 100 wide, a clip of 90..120
    // becomes 90..100.
    for (const TRect& r : View.Clip) {
      const TBox b = Raster::Intersect(TBox{r.Left, r.Top, r.Right, r.Bottom}, Bounds);
      if (!b.Empty()) {
        Clips.push_back(b);
        ClipBounds = Raster::Union(ClipBounds, b);
      }
    }
    Ok = !Clips.empty();
  }

  ~TCanvasAccess() {
    if (Touched.Empty()) return;
    // The narrowing loses nothing, since Touched is built from boxes inside the surface, whose
    // size cairo gives as int.
    const TRect r{static_cast<int32_t>(Touched.L), static_cast<int32_t>(Touched.T),
                  static_cast<int32_t>(Touched.R), static_cast<int32_t>(Touched.B)};
    // Cairo must be told that its pixels changed behind its back, and is told before the target
    // hears of the change.
    cairo_surface_mark_dirty_rectangle(View.Surface, r.Left, r.Top, r.Width(), r.Height());
    Canvas.FTarget->Changed(r);
    // Counts operations that painted, not the clip boxes each one was split into.
    ++Canvas.FDrawCount;
  }

  TCanvasAccess(const TCanvasAccess&) = delete;
  TCanvasAccess& operator=(const TCanvasAccess&) = delete;

  int64_t SX(int64_t x) const { return x + View.OriginX; }
  int64_t SY(int64_t y) const { return y + View.OriginY; }
  TBox ToSurface(int64_t l, int64_t t, int64_t r, int64_t b) const {
    return TBox{SX(l), SY(t), SX(r), SY(b)};
  }

  // The box may lie partly or wholly outside the clip: a miss gives an empty box, which FillBox
  // and Union both ignore. Overlapping clip boxes merely write the same value twice.
  void Fill(const TBox& surfaceBox, uint32_t pixel) {
    for (const TBox& c : Clips) {
      const TBox b = Raster::Intersect(surfaceBox, c);
      Raster::FillBox(Map, b, pixel);
      Touched = Raster::Union(Touched, b);
    }
  }

  bool InClip(int64_t sx, int64_t sy) const {
    for (const TBox& c : Clips)
      if (sx >= c.L && sx < c.R && sy >= c.T && sy < c.B) return true;
    return false;
  }

  TCanvas& Canvas;
  TSurfaceView View;
  Raster::TPixelMap Map;
  TBox Bounds, ClipBounds, Touched;
  std::vector<TBox> Clips;
  bool Readable = false;  // pixels can be read
  bool Ok = false;        // and something may be drawn
};

namespace {

uint32_t Resolved(TGraphicsColor c) { return ColorToPixel(ColorToRGB(c)); }

// Text through cairo into the clip pieces (optionally cut to an extra box), top-left of the
// layout's logical rectangle at surface point (sx, sy).
void ShowLayout(TCanvasAccess& a, PangoLayout* layout, int64_t sx, int64_t sy,
                const TBox* extraClip, TGraphicsColor color) {
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  // One pixel of margin around the ink keeps antialiased edges whole.
  TBox inkBox{sx + ink.x - 1, sy + ink.y - 1, sx + ink.x + ink.width + 1,
              sy + ink.y + ink.height + 1};
  // Underlines are painted as plain rectangles further down and may reach outside the ink, so they
  // widen the box that decides what is visible.
  const std::vector<TRect> underlines = TextEngine::UnderlineRects(layout);
  for (const TRect& u : underlines)
    inkBox = Raster::Union(inkBox, TBox{sx + u.Left, sy + u.Top, sx + u.Right, sy + u.Bottom});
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

  cairo_t* cr = cairo_create(a.View.Surface);
  // All pieces form one path and one clip, so the text is drawn once however many clip boxes there
  // are. cairo_clip also consumes the path, which keeps these rectangles out of the fill of the
  // underlines.
  for (const TBox& b : pieces)
    cairo_rectangle(cr, static_cast<double>(b.L), static_cast<double>(b.T),
                    static_cast<double>(b.R - b.L), static_cast<double>(b.B - b.T));
  cairo_clip(cr);
  const TGraphicsColor rgb = ColorToRGB(color);
  cairo_set_source_rgb(cr, Red(rgb) / 255.0, Green(rgb) / 255.0, Blue(rgb) / 255.0);
  cairo_move_to(cr, static_cast<double>(sx), static_cast<double>(sy));
  pango_cairo_show_layout(cr, layout);
  for (const TRect& u : underlines)
    cairo_rectangle(cr, static_cast<double>(sx + u.Left), static_cast<double>(sy + u.Top),
                    static_cast<double>(u.Right - u.Left), static_cast<double>(u.Bottom - u.Top));
  cairo_fill(cr);
  cairo_destroy(cr);
  // The loop below reads and writes memory directly, so cairo's drawing has to be there first.
  cairo_surface_flush(a.View.Surface);
  // Cairo may set the unused top byte; the layer keeps pixels as 0x00RRGGBB.
  for (int64_t y = reach.T; y < reach.B; ++y) {
    // The bounding box can include gaps between the pieces; masking there leaves the colour bits
    // unchanged.
    uint32_t* p = a.Map.At(reach.L, y);
    for (int64_t x = reach.L; x < reach.R; ++x, ++p) *p &= 0x00FFFFFFu;
  }
  a.Touched = Raster::Union(a.Touched, reach);
}

}  // namespace

TCanvas::TCanvas(TCanvasTarget* target) : FTarget(target) {}
TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int32_t x, int32_t y) { FPenPos = TPoint{x, y}; }

// The pen moves before any early return, so a chain of lines keeps its place even with a clear pen
// or no surface. The end point itself is not painted: MoveTo(0, 0) and LineTo(3, 0) cover x = 0, 1
// and 2, and a following LineTo starts at 3.
void TCanvas::LineTo(int32_t x, int32_t y) {
  const TPoint from = FPenPos;
  FPenPos = TPoint{x, y};
  if (FPen.Style() == psClear) return;
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  // Dashed styles draw solid: the controls only use solid and clear pens.
  const uint32_t px = Resolved(FPen.Color());
  // Each clip box gets the full line with its original end points, so clipping never shifts the
  // pixels the line passes through.
  for (const TBox& c : a.Clips) {
    const TBox b = Raster::Line(a.Map, c, a.SX(from.X), a.SY(from.Y), a.SX(x), a.SY(y), px,
                                FPen.Width());
    a.Touched = Raster::Union(a.Touched, b);
  }
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Corners may come in any order. The 64-bit type keeps the pen width arithmetic below from
  // overflowing near the ends of the 32-bit range.
  int64_t l = std::min(x1, x2), r = std::max(x1, x2);
  int64_t t = std::min(y1, y2), b = std::max(y1, y2);
  if (l == r || t == b) return;
  const bool outline = FPen.Style() != psClear;
  const bool fill = FBrush.Style() != bsClear;
  if (!outline && !fill) return;
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  const int64_t w = outline ? FPen.Width() : 0;
  // The interior starts inside the outline: a 10 x 10 box with pen width 2 is filled from 2 to 8.
  // With width 6 the inset box would run from 6 to 4, which counts as empty, and the min and max
  // below keep the strips within the box.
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
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  a.Fill(a.ToSurface(r.Left, r.Top, r.Right, r.Bottom), Resolved(FBrush.Color()));
}

TGraphicsColor TCanvas::Pixel(int32_t x, int32_t y) {
  TCanvasAccess a(*this);
  // Reading needs only Readable, so pixels outside the clip region can be read too; those outside
  // the surface give clNone.
  if (!a.Readable) return clNone;
  const int64_t sx = a.SX(x), sy = a.SY(y);
  if (sx < a.Bounds.L || sx >= a.Bounds.R || sy < a.Bounds.T || sy >= a.Bounds.B) return clNone;
  return PixelToColor(*a.Map.At(sx, sy));
}

void TCanvas::SetPixel(int32_t x, int32_t y, TGraphicsColor color) {
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  const int64_t sx = a.SX(x), sy = a.SY(y);
  // This also serves as the bounds check for the write, because the clip boxes were cut to the
  // surface.
  if (!a.InClip(sx, sy)) return;
  *a.Map.At(sx, sy) = Resolved(color);
  a.Touched = TBox{sx, sy, sx + 1, sy + 1};
}

int32_t TCanvas::TextWidth(const std::string& text) { return TextExtent(text).X; }
int32_t TCanvas::TextHeight(const std::string& text) { return TextExtent(text).Y; }

// Measures with the same default layout options as TextOut, so the result matches what that draws.
// Empty text has height 0, not the height of a line.
TPoint TCanvas::TextExtent(const std::string& text) {
  if (text.empty()) return TPoint{0, 0};
  return TextEngine::LogicalSize(TextEngine::Layout(FFont, text, {}));
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  if (text.empty()) return;
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  PangoLayout* layout = TextEngine::Layout(FFont, text, {});
  const TPoint size = TextEngine::LogicalSize(layout);
  // The background goes down before the text and covers only the logical rectangle; ink may reach
  // beyond it.
  if (FBrush.Style() == bsSolid)
    a.Fill(a.ToSurface(x, y, int64_t{x} + size.X, int64_t{y} + size.Y), Resolved(FBrush.Color()));
  ShowLayout(a, layout, a.SX(x), a.SY(y), nullptr, FFont.Color());
}

// Left and top alignment start at (x, y); the others place the text against or in the middle
// of r (differences halved toward zero).
void TCanvas::TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text,
                       const TTextStyle& style) {
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  const TBox rect = a.ToSurface(r.Left, r.Top, r.Right, r.Bottom);
  // Done before the test for empty text, so an opaque style still paints the rectangle when there
  // is nothing to write.
  if (style.Opaque) a.Fill(rect, Resolved(FBrush.Color()));
  if (text.empty()) return;
  TextEngine::TLayoutOptions options;
  options.ShowPrefix = style.ShowPrefix;
  options.SingleLine = style.SingleLine;
  options.Alignment = style.Alignment;
  PangoLayout* layout = TextEngine::Layout(FFont, text, options);
  const TPoint size = TextEngine::LogicalSize(layout);
  // With r from 10 to 110, centred text 30 wide starts at 10 + 70 / 2 = 45. Text 130 wide starts
  // at 10 - 15 = -5 and hangs over both sides equally.
  int64_t left = x, top = y;
  if (style.Alignment == taRightJustify)
    left = int64_t{r.Right} - size.X;
  else if (style.Alignment == taCenter)
    left = r.Left + (int64_t{r.Right} - r.Left - size.X) / 2;
  if (style.Layout == tlBottom)
    top = int64_t{r.Bottom} - size.Y;
  else if (style.Layout == tlCenter)
    top = r.Top + (int64_t{r.Bottom} - r.Top - size.Y) / 2;
  // Without Clipping the text may spill out of r, but still not out of the clip region.
  ShowLayout(a, layout, a.SX(left), a.SY(top), style.Clipping ? &rect : nullptr, FFont.Color());
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& bitmap) {
  if (bitmap.Empty() || !bitmap.Surface()) return;
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  const TBox dest = a.ToSurface(x, y, int64_t{x} + bitmap.Width(), int64_t{y} + bitmap.Height());
  // Leaves before a copy is made for nothing. ClipBounds also spans gaps between clip boxes, so
  // the loop below still tests each box.
  if (Raster::Intersect(dest, a.ClipBounds).Empty()) return;
  // Drawing a bitmap onto itself reads from a copy.
  std::vector<uint32_t> copy;
  const uint32_t* src = bitmap.ScanLine(0);
  int64_t srcStride = bitmap.StridePixels();
  // Without the copy, rows already overwritten could be read again as source, and memcpy must not
  // be given overlapping ranges.
  if (bitmap.Surface() == a.View.Surface) {
    copy.assign(src, src + srcStride * bitmap.Height());
    src = copy.data();
  }
  const bool keyed = bitmap.Transparent();
  // The key is converted to the same pixel form as the bitmap's words, and the top byte is masked
  // off before comparing, so only colour decides what is skipped.
  const uint32_t key = Resolved(bitmap.TransparentColor());
  for (const TBox& c : a.Clips) {
    const TBox b = Raster::Intersect(dest, c);
    if (b.Empty()) continue;
    const int64_t n = b.R - b.L;
    for (int64_t sy = b.T; sy < b.B; ++sy) {
      // Skips the part of the bitmap that the clip cuts off: with dest.L at 10 and the piece
      // starting at 14, reading begins 4 pixels into the row.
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

// Lets an editor work on the pixels in place. Begin is called once with the bounding box of the
// visible part and may decline; after that Block is called for each visible clip piece, with a
// pointer to its top-left pixel and the stride in pixels.
void TCanvas::EditPixelRows(int64_t left, int64_t top, int64_t right, int64_t bottom,
                            TPixelRowEditor& editor) {
  if (right <= left || bottom <= top) return;
  TCanvasAccess a(*this);
  if (!a.Ok) return;
  const TBox area = a.ToSurface(left, top, right, bottom);
  TBox visible{};
  for (const TBox& c : a.Clips) visible = Raster::Union(visible, Raster::Intersect(area, c));
  if (visible.Empty()) return;
  const int64_t ox = a.View.OriginX, oy = a.View.OriginY;
  // The editor works in canvas coordinates, so the origin is subtracted again.
  if (!editor.Begin(visible.L - ox, visible.T - oy, visible.R - ox, visible.B - oy)) return;
  for (const TBox& c : a.Clips) {
    const TBox b = Raster::Intersect(area, c);
    if (b.Empty()) continue;
    editor.Block(b.L - ox, b.T - oy, b.R - ox, b.B - oy, a.Map.At(b.L, b.T), a.Map.Stride);
    // The whole block is reported as changed, whatever the editor did with it.
    a.Touched = Raster::Union(a.Touched, b);
  }
}

}  // namespace Nuv
