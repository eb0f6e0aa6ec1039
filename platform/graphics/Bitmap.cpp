/*
 * Keeps a picture in a cairo RGB24 image surface and offers it for drawing, resizing, copying,
 * direct row access and PNG files. The canvas draws through a small target that hands out whatever
 * surface the bitmap holds at that moment. Surface, width, height and stride belong together:
 * SetSize, Assign and LoadFromPNG finish a new surface first, then destroy the old one and update
 * all four. A null surface means there are no pixels, even if one side is not zero. Direct pixel
 * access is paired with cairo's flush and mark-dirty calls.
 */
#include "platform/graphics/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace Nuv {

// The bitmap's own canvas target: the whole surface, one clip rectangle.
class TBitmap::TBitmapTarget : public TCanvasTarget {
 public:
  explicit TBitmapTarget(TBitmap& owner) : FOwner(owner) {}
  // Asks the owner anew at each call, because resizing, assigning or loading replaces the surface.
  // Returns false, leaving view untouched, when the bitmap has no pixels.
  bool Acquire(TSurfaceView& view) override {
    if (!FOwner.FSurface) return false;
    view.Surface = FOwner.FSurface;
    view.OriginX = 0;
    view.OriginY = 0;
    view.Clip.assign(1, TRect{0, 0, FOwner.FWidth, FOwner.FHeight});
    return true;
  }

 private:
  TBitmap& FOwner;
};

namespace {

// The unused top byte is 0, as in the pixels LoadFromPNG leaves behind.
constexpr uint32_t kWhitePixel = 0x00FFFFFFu;

void FillWhite(cairo_surface_t* s) {
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y) {
    // The stride is in bytes and may exceed w * 4, so rows are found through it; the size_t cast
    // keeps the product out of int arithmetic.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    std::fill_n(row, w, kWhitePixel);
  }
  cairo_surface_mark_dirty(s);
}

// Copies the overlapping top-left part of src into dst.
void CopyOverlap(cairo_surface_t* dst, cairo_surface_t* src) {
  cairo_surface_flush(src);
  cairo_surface_flush(dst);
  // Going from 100 x 50 to 80 x 60 copies 80 x 50 pixels; the ten new rows keep the white of
  // NewSurface. The strides can differ, hence the copy row by row.
  const int w = std::min(cairo_image_surface_get_width(dst), cairo_image_surface_get_width(src));
  const int h = std::min(cairo_image_surface_get_height(dst), cairo_image_surface_get_height(src));
  const int ds = cairo_image_surface_get_stride(dst), ss = cairo_image_surface_get_stride(src);
  uint8_t* d = cairo_image_surface_get_data(dst);
  const uint8_t* s = cairo_image_surface_get_data(src);
  for (int y = 0; y < h; ++y)
    std::memcpy(d + static_cast<size_t>(y) * ds, s + static_cast<size_t>(y) * ss,
                static_cast<size_t>(w) * 4);
  cairo_surface_mark_dirty(dst);
}

cairo_surface_t* NewSurface(int32_t w, int32_t h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  // Cairo reports failure through an error surface rather than null, so the status has to be asked
  // before the pixels are touched.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    throw std::bad_alloc();
  }
  FillWhite(s);
  return s;
}

}  // namespace

// Negative sides count as 0. The sides are tested before the product, so the multiplication only
// happens with both within MaxSide.
bool TBitmap::CanAllocate(int64_t width, int64_t height) {
  width = std::max<int64_t>(width, 0);
  height = std::max<int64_t>(height, 0);
  return width <= MaxSide && height <= MaxSide && width * height <= MaxPixels;
}

// The canvas is given a raw pointer to the target, so FTarget must be initialised before FCanvas;
// the order of the member declarations decides that.
TBitmap::TBitmap()
    : FTarget(std::make_unique<TBitmapTarget>(*this)),
      FCanvas(std::make_unique<TCanvas>(FTarget.get())) {}

TBitmap::~TBitmap() {
  if (FSurface) cairo_surface_destroy(FSurface);
}

// Keeps the overlapping top-left pixels and makes new area white. A size over the limit throws
// before anything changes, and a failed allocation also leaves the old picture in place.
void TBitmap::SetSize(int32_t w, int32_t h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (!CanAllocate(w, h))
    throw EBitmapTooLarge("bitmap of " + std::to_string(w) + " x " + std::to_string(h) +
                          " pixels is larger than the limit of " + std::to_string(MaxSide) +
                          " pixels per side and " + std::to_string(MaxPixels) +
                          " pixels in all");
  if (w == FWidth && h == FHeight) return;
  cairo_surface_t* fresh = nullptr;
  if (w > 0 && h > 0) {
    fresh = NewSurface(w, h);
    if (FSurface) CopyOverlap(fresh, FSurface);
  }
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = fresh;
  // A degenerate size such as 10 x 0 is kept as asked, with no pixels behind it.
  FWidth = w;
  FHeight = h;
  // Cairo's stride is in bytes, FStride in pixels of 4 bytes: 400 bytes are 100 pixels.
  FStride = fresh ? cairo_image_surface_get_stride(fresh) / 4 : 0;
}

void TBitmap::Assign(const TBitmap& source) {
  // Assigning a bitmap to itself needs no copy.
  if (&source == this) return;
  cairo_surface_t* fresh = nullptr;
  if (source.FSurface) {
    // Allocated before the old surface goes, so an exception here leaves this bitmap as it was.
    fresh = NewSurface(source.FWidth, source.FHeight);
    CopyOverlap(fresh, source.FSurface);
  }
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = fresh;
  FWidth = source.FWidth;
  FHeight = source.FHeight;
  FStride = fresh ? cairo_image_surface_get_stride(fresh) / 4 : 0;
  FTransparentColor = source.FTransparentColor;
  FTransparent = source.FTransparent;
}

// Writers through ScanLine change pixels behind cairo's back: the surface is flushed and
// marked dirty up front, which is all an image surface needs.
uint32_t* TBitmap::ScanLine(int32_t y) {
  // A row outside the bitmap, or a bitmap without pixels, gives null. The pointer returned
  // otherwise holds only until the surface is replaced.
  if (!FSurface || y < 0 || y >= FHeight) return nullptr;
  cairo_surface_flush(FSurface);
  cairo_surface_mark_dirty(FSurface);
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(FSurface)) +
         static_cast<size_t>(y) * FStride;
}

// Flushes so that finished drawing is visible in memory; nothing is marked dirty, as the caller
// cannot write through the result.
const uint32_t* TBitmap::ScanLine(int32_t y) const {
  if (!FSurface || y < 0 || y >= FHeight) return nullptr;
  cairo_surface_flush(FSurface);
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(FSurface)) +
         static_cast<size_t>(y) * FStride;
}

TGraphicsColor TBitmap::PixelColor(int32_t x, int32_t y) const {
  // ScanLine checks only y, so x has to be checked here before it is used as an index.
  if (!FSurface || x < 0 || x >= FWidth || y < 0 || y >= FHeight) return clNone;
  return PixelToColor(ScanLine(y)[x]);
}

bool TBitmap::SaveToPNG(const std::string& path) const {
  if (!FSurface) return false;
  cairo_surface_flush(FSurface);
  return cairo_surface_write_to_png(FSurface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Pictures with alpha are composed over white, the colour of fresh bitmap pixels.
bool TBitmap::LoadFromPNG(const std::string& path) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    return false;
  }
  const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  // A picture over the limit is reported as false, not thrown as in SetSize, and the present
  // picture stays.
  if (!CanAllocate(w, h)) {
    cairo_surface_destroy(png);
    return false;
  }
  cairo_surface_t* fresh = nullptr;
  if (w > 0 && h > 0) {
    try {
      fresh = NewSurface(w, h);
    } catch (...) {
      // The PNG surface is a plain cairo reference that nothing else releases when the exception
      // passes on.
      cairo_surface_destroy(png);
      throw;
    }
    cairo_t* cr = cairo_create(fresh);
    // Cairo's default operator blends over the white from NewSurface: black at alpha 128 ends as a
    // mid grey, about 127 per channel.
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(fresh);
    // Cairo leaves the unused byte of RGB24 undefined; the layer keeps it 0.
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(fresh));
    const int stride = cairo_image_surface_get_stride(fresh) / 4;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) data[static_cast<size_t>(y) * stride + x] &= 0x00FFFFFFu;
    cairo_surface_mark_dirty(fresh);
  }
  cairo_surface_destroy(png);
  // The old picture is given up only now that the new one is complete. Unlike Assign, loading
  // leaves the transparency settings alone.
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = fresh;
  FWidth = w;
  FHeight = h;
  FStride = fresh ? cairo_image_surface_get_stride(fresh) / 4 : 0;
  return true;
}

}  // namespace Nuv
