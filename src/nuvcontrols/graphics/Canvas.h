#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/graphics/GraphicsObjects.h>
#include <nuvcontrols/graphics/Types.h>

typedef struct _cairo_surface cairo_surface_t;

namespace Nuv {

class TBitmap;
struct TCanvasScratch;

/// Where a canvas draws: an xRGB32 image surface, the surface point that canvas (0, 0)
/// maps to, and the clip region (surface coordinates, disjoint rectangles). An empty clip
/// list draws nothing. Deferred: some rows still lack their first content (see
/// TCanvasTarget::AcquireDeferred).
struct NUV_API TSurfaceView {
  cairo_surface_t* Surface = nullptr;
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  std::vector<TRect> Clip;
  bool Deferred = false;
  /// Optional: a target that knows the surface's memory gives it here (stride in pixels),
  /// sparing every operation the queries.
  uint32_t* Pixels = nullptr;
  int32_t StridePixels = 0, Width = 0, Height = 0;
  /// Device pixels per logical pixel along each side. Origin and clip are logical; the
  /// surface, its pixels, width and height are device pixels, S times as many per side.
  int Scale = 1;
};

/// A canvas asks its target for the surface on every operation, so a control's canvas
/// follows the control when it moves or gets a parent; a target without a surface makes
/// the operation draw nothing.
class NUV_API TCanvasTarget {
 public:
  virtual ~TCanvasTarget() = default;
  virtual bool Acquire(TSurfaceView& view) = 0;
  /// Like Acquire, but a target may leave the first content of its surface (a new bitmap's
  /// white) unwritten and set view.Deferred; the operation then calls Realize for the rows it
  /// is about to touch, top to bottom. Lets an operation that covers the picture write it in
  /// one pass instead of after a fill of its own.
  virtual bool AcquireDeferred(TSurfaceView& view) { return Acquire(view); }
  /// Rows [top, bottom) of the surface, and any deferred rows above them, get their content;
  /// rows the operation overwrites (every pixel of every one of the rows) may be skipped.
  virtual void Realize(int64_t top, int64_t bottom, bool overwritten) {
    (void)top; (void)bottom; (void)overwritten;
  }
  /// Called after an operation changed pixels inside surfaceRect (logical surface
  /// coordinates).
  virtual void Changed(const TRect& surfaceRect) { (void)surfaceRect; }
  /// The scale Acquire would report, without acquiring anything.
  virtual int DeviceScale() const { return 1; }
};

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

/// How TCanvas::TextRect places text in its rectangle: alignment, layout, one line or
/// several, clipping, and '&' accelerator prefixes.
struct NUV_API TTextStyle {
  TAlignment Alignment = taLeftJustify;
  TTextLayout Layout = tlTop;
  bool SingleLine = false;
  bool Clipping = true;
  bool ShowPrefix = false;  // '&' underlines the next character, "&&" draws one '&'
  bool Opaque = false;      // fill the rectangle with the brush first
};

/// Receives the rows of a direct pixel fill (TCanvas::EditPixelRows). Coordinates are canvas
/// coordinates (logical pixels: one word per logical pixel whatever the device scale); pixels
/// are native xRGB words (ColorToPixel).
class NUV_API TPixelRowEditor {
 public:
  virtual ~TPixelRowEditor() = default;
  /// Called once before any row with the bounding box [x0, x1) x [y0, y1) of the visible
  /// part of the area; returning false draws nothing.
  virtual bool Begin(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    (void)x0; (void)y0; (void)x1; (void)y1;
    return true;
  }
  /// A visible block [x0, x1) x [y0, y1): row y holds pixels x0 .. x1-1 from
  /// first + (y - y0) * stride on. Pixels may be left alone, but nothing outside the block
  /// may be written. Disjoint clip rectangles give several blocks.
  virtual void Block(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t* first,
                     int64_t stride) = 0;
  /// True when Block writes every pixel of every block: then the pixels it is handed need
  /// not hold the picture's present ones.
  virtual bool WritesEveryPixel() const { return false; }
};

/// Drawing in logical pixels. On a target of device scale S every operation but text paints
/// each logical pixel as an S x S block, so its picture is the scale-1 picture enlarged;
/// text keeps its logical layout and is rasterised at S times the detail.
class NUV_API TCanvas {
 public:
  explicit TCanvas(TCanvasTarget* target);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TFont& Font() { return FFont; }
  TPoint PenPos() const { return FPenPos; }

  void MoveTo(int32_t x, int32_t y);
  /// Paints from the pen position to (x, y), leaving out (x, y) itself.
  void LineTo(int32_t x, int32_t y);
  /// Covers columns x1..x2-1 and rows y1..y2-1: inside filled with the brush unless clear,
  /// outermost columns and rows in the pen unless clear.
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  /// Fills with the brush colour whatever the brush style.
  void FillRect(const TRect& r);

  /// Device pixels per logical pixel of the target (1 without one).
  int DeviceScale() const;

  /// Plain 0x00BBGGRR colour of a logical pixel (the top-left device pixel of its block);
  /// clNone off the surface.
  TGraphicsColor Pixel(int32_t x, int32_t y);
  void SetPixel(int32_t x, int32_t y, TGraphicsColor color);

  int32_t TextWidth(const std::string& text);
  int32_t TextHeight(const std::string& text);
  TPoint TextExtent(const std::string& text);
  /// Text with its top-left at (x, y); a solid brush fills the text's extent first.
  void TextOut(int32_t x, int32_t y, const std::string& text);
  /// Formatted text in r; (x, y) is the start point used with left/top alignment.
  void TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text,
                const TTextStyle& style);

  /// Copies the bitmap with its top-left at (x, y); a transparent bitmap leaves pixels of
  /// its transparent colour unpainted. A bitmap of another device scale is resampled to the
  /// nearest device pixel: a scale-1 bitmap becomes blocks.
  void Draw(int32_t x, int32_t y, const TBitmap& bitmap);

  /// Direct access for fills that compute whole rows themselves (the gradient): hands the
  /// editor every visible block of [left, right) x [top, bottom), in canvas coordinates,
  /// clipped to the surface and the clip region. Reports the change like any other operation.
  void EditPixelRows(int64_t left, int64_t top, int64_t right, int64_t bottom,
                     TPixelRowEditor& editor);

  /// Bumped on every operation that drew something; lets tests and tools count paints.
  uint64_t DrawCount() const { return FDrawCount; }

 private:
  TCanvasTarget* FTarget;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPoint FPenPos;
  uint64_t FDrawCount = 0;
  /// What drawing keeps between operations; private to Canvas.cpp.
  std::unique_ptr<TCanvasScratch> FScratch;
  friend struct TCanvasAccess;
};

}  // namespace Nuv
