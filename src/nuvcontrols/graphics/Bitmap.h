#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Canvas.h>
#include <nuvcontrols/graphics/Color.h>

typedef struct _cairo_surface cairo_surface_t;

namespace Nuv {

/// Memory for a bitmap's pixels that another party provides: a window system that reads the
/// picture from memory it shares with its display server, say. Called on the UI thread only.
class NUV_API TPixelStore {
 public:
  virtual ~TPixelStore() = default;
  /// At least bytes of memory aligned to 64 bytes, or null to leave the picture in the
  /// bitmap's own memory.
  virtual void* Allocate(size_t bytes) = 0;
  /// Memory from Allocate that the bitmap no longer uses.
  virtual void Release(void* pixels) = 0;
  /// The bitmap is about to write pixels: whatever still reads them has to finish first.
  virtual void BeforeWrite() {}
};

/// Raised when a bitmap larger than the documented limit is asked for.
class NUV_API EBitmapTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An off-screen picture: a Cairo image surface in xRGB32 (native 0x00RRGGBB words).
/// Sizes and coordinates are logical pixels; at a device scale S each logical pixel is an
/// S x S block of device pixels, and text drawn into it is rasterised at S times the detail.
class NUV_API TBitmap {
 public:
  /// No side may exceed MaxSide and the area may not exceed MaxPixels (256 MiB of pixels),
  /// both counted in device pixels.
  static constexpr int32_t MaxSide = 32767;
  static constexpr int64_t MaxPixels = int64_t{1} << 26;
  static constexpr int MaxDeviceScale = 4;
  static bool CanAllocate(int64_t width, int64_t height, int deviceScale = 1);

  TBitmap();
  /// A bitmap with the device scale of the canvas it is meant to be drawn on, so that the
  /// copy is pixel for pixel and its text as sharp as the canvas's own.
  explicit TBitmap(TCanvas& compatible);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  /// Width in client pixels.
  int32_t Width() const { return FWidth; }
  /// Height in client pixels.
  int32_t Height() const { return FHeight; }
  /// Negative sizes count as 0; sizes beyond the limit throw EBitmapTooLarge. Resizing keeps
  /// the overlapping part of the old image; new pixels are white.
  void SetWidth(int32_t w) { SetSize(w, FHeight); }
  void SetHeight(int32_t h) { SetSize(FWidth, h); }
  void SetSize(int32_t w, int32_t h);
  /// Like SetSize for a picture that is painted anew right after: every pixel is white and
  /// nothing of the old picture is copied (the white is written only where the next
  /// picture leaves it showing).
  void SetSizeBlank(int32_t w, int32_t h);
  /// Whether a bitmap of w x h logical pixels at this bitmap's device scale is allowed.
  bool Fits(int64_t w, int64_t h) const { return CanAllocate(w, h, FScale); }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  /// True while no pixel has been written since the bitmap was made, sized blank or given a
  /// new device scale: every pixel is still the white it starts with.
  bool Blank() const { return FRealizedRows == 0; }

  ///@{
  /// Device pixels per logical pixel along each side, 1 .. MaxDeviceScale. Changing it keeps
  /// the logical size and makes every pixel white; throws EBitmapTooLarge (keeping the
  /// bitmap as it was) when the device size would exceed the limit.
  int DeviceScale() const { return FScale; }
  void SetDeviceScale(int scale);
  ///@}
  int32_t DeviceWidth() const { return FWidth * FScale; }
  int32_t DeviceHeight() const { return FHeight * FScale; }

  TCanvas& Canvas() { return *FCanvas; }

  /// Pictures from now on take their memory from store (null: the bitmap's own); the
  /// present picture moves there with its pixels.
  void SetPixelStore(std::shared_ptr<TPixelStore> store);

  /// Keeps the picture in a compact form instead of its pixels, which go back to where they
  /// came from (the pixel store, or the pool the next bitmaps take from); the next read or
  /// write brings the pixels back exactly as they were. For a picture that is not needed
  /// for a while, such as the back buffer of a window that shows it and is quiet. A picture
  /// that would not get much smaller keeps its pixels. Returns whether it gave them back.
  bool Compact() const;
  /// Whether the picture is kept compact now (no pixel memory behind it).
  bool Compacted() const { return FCompact != nullptr; }

  /// Copies size, device scale, pixels, transparent colour and flag.
  void Assign(const TBitmap& source);

  /// The colour that is left out when the bitmap is drawn transparently.
  ///@{
  TGraphicsColor TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TGraphicsColor c) { FTransparentColor = c; }
  ///@}
  /// Whether drawing the bitmap leaves TransparentColor pixels out.
  ///@{
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { FTransparent = v; }
  ///@}

  /// Raw access for the canvas, the backends and tests, in device pixels: rows
  /// 0 .. DeviceHeight() - 1 of DeviceWidth() pixels. Null surface when empty; the surface
  /// carries the device scale as cairo's.
  cairo_surface_t* Surface() const;
  uint32_t* ScanLine(int32_t y);
  const uint32_t* ScanLine(int32_t y) const;
  int32_t StridePixels() const { return FStride; }
  /// Plain 0x00BBGGRR colour of a logical pixel (the top-left device pixel of its block);
  /// clNone off the bitmap.
  TGraphicsColor PixelColor(int32_t x, int32_t y) const;

  /// Writes the device pixels.
  bool SaveToPNG(const std::string& path) const;
  /// One device pixel per image pixel: the device scale becomes 1.
  bool LoadFromPNG(const std::string& path);

 private:
  class TBitmapTarget;
  /// A new surface is white, but the white is only written when first needed: device rows
  /// from FRealizedRows down are white without having been written yet.
  void Realize(int32_t top, int32_t bottom, bool overwritten) const;
  void RealizeAll() const { Realize(DeviceHeight(), DeviceHeight(), false); }
  void Adopt(cairo_surface_t* fresh, int32_t w, int32_t h, int scale, bool realized);
  void Resize(int32_t w, int32_t h, bool keep);
  cairo_surface_t* NewSurface(int32_t w, int32_t h, int scale) const;
  void BeforeWrite() const {
    if (FStore) FStore->BeforeWrite();
  }
  // Brings a compacted picture's pixels back; every reader and writer calls it first.
  void Expand() const {
    if (FCompact) ExpandNow();
  }
  void ExpandNow() const;
  void AdoptSurface(cairo_surface_t* fresh) const;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  int FScale = 1;
  // Mutable: Compact and Expand change where the picture is kept, not the picture.
  mutable int32_t FStride = 0;
  mutable cairo_surface_t* FSurface = nullptr;
  mutable uint32_t* FData = nullptr;
  mutable int32_t FRealizedRows = 0;
  // The compacted picture's realized rows, row by row: a row the same as the one above is
  // one word kSameRow, any other its number of runs and then count, pixel per run.
  mutable std::unique_ptr<std::vector<uint32_t>> FCompact;
  TGraphicsColor FTransparentColor = clDefault;
  bool FTransparent = false;
  std::shared_ptr<TPixelStore> FStore;
  std::unique_ptr<TBitmapTarget> FTarget;
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace Nuv
