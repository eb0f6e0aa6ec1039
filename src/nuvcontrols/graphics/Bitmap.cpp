// TBitmap: xRGB32 cairo surfaces, written white only when first needed, and the pool that
// keeps the surfaces of freed bitmaps for the next ones.
#include <nuvcontrols/graphics/Bitmap.h>

#include <cairo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <nuvcontrols/graphics/internal/Raster.h>
#include <nuvcontrols/graphics/internal/TestHooks.h>

namespace Nuv {

// The bitmap's own canvas target: the whole surface, one clip rectangle.
class TBitmap::TBitmapTarget : public TCanvasTarget {
 public:
  explicit TBitmapTarget(TBitmap& owner) : FOwner(owner) {}
  bool Acquire(TSurfaceView& view) override {
    FOwner.Expand();
    FOwner.BeforeWrite();
    FOwner.RealizeAll();
    return AcquireDeferred(view);
  }
  bool AcquireDeferred(TSurfaceView& view) override {
    FOwner.Expand();
    if (!FOwner.FSurface) return false;
    FOwner.BeforeWrite();
    view.Surface = FOwner.FSurface;
    view.OriginX = 0;
    view.OriginY = 0;
    view.Clip.assign(1, TRect{0, 0, FOwner.FWidth, FOwner.FHeight});
    view.Deferred = FOwner.FRealizedRows < FOwner.DeviceHeight();
    view.Pixels = FOwner.FData;
    view.StridePixels = FOwner.FStride;
    view.Width = FOwner.DeviceWidth();
    view.Height = FOwner.DeviceHeight();
    view.Scale = FOwner.FScale;
    return true;
  }
  void Realize(int64_t top, int64_t bottom, bool overwritten) override {
    auto rows = [this](int64_t y) {
      return static_cast<int32_t>(std::clamp<int64_t>(y, 0, FOwner.DeviceHeight()));
    };
    FOwner.Realize(rows(top), rows(bottom), overwritten);
  }
  int DeviceScale() const override { return FOwner.FScale; }

 private:
  TBitmap& FOwner;
};

namespace {

constexpr uint32_t kWhitePixel = 0x00FFFFFFu;

// Rows [top, bottom) white; rows of 32-bit pixels leave no padding, so they are one run.
void FillWhite(cairo_surface_t* s, int top, int bottom) {
  if (bottom <= top) return;
  cairo_surface_flush(s);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  const int stride = cairo_image_surface_get_stride(s) / 4;
  Raster::FillSpan(data + static_cast<size_t>(top) * stride, int64_t{bottom - top} * stride,
                   kWhitePixel);
  cairo_surface_mark_dirty_rectangle(s, 0, top, cairo_image_surface_get_width(s), bottom - top);
}

// A surface whose pixels a pixel store lent: the memory goes back to the store with the
// surface, which never enters the pool (the store decides where its memory may serve).
struct TStoredPixels {
  std::shared_ptr<TPixelStore> Store;
  void* Pixels;
};
const cairo_user_data_key_t kStoredPixels{};

void ReturnStoredPixels(void* p) {
  auto* stored = static_cast<TStoredPixels*>(p);
  stored->Store->Release(stored->Pixels);
  delete stored;
}

// Pixel memory of our own, freed with the surface unless a later surface took it over.
// Every picture starts on a 64-byte line, so that copies between bitmaps, the back buffer
// and the window's pixels meet equally aligned rows: malloc's 16-byte alignment gave the
// large ones either alignment by chance, and a copy whose source sits 16 bytes off its
// destination takes twice as long. Large ones get a quarter more than asked, for the next
// size of a resize: pages a picture never touches cost nothing.
struct TOwnedPixels {
  unsigned char* Data;
  size_t Capacity;
};
const cairo_user_data_key_t kOwnedPixels{};

void FreeOwnedPixels(void* p) {
  auto* owned = static_cast<TOwnedPixels*>(p);
  std::free(owned->Data);
  delete owned;
}

TOwnedPixels* OwnedPixels(cairo_surface_t* s) {
  return static_cast<TOwnedPixels*>(cairo_surface_get_user_data(s, &kOwnedPixels));
}

// A surface of w x h on data, which it owns from now on.
cairo_surface_t* WrapPixels(TOwnedPixels* owned, int32_t w, int32_t h, int stride) {
  cairo_surface_t* s = cairo_image_surface_create_for_data(owned->Data, CAIRO_FORMAT_RGB24, w, h, stride);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(s, &kOwnedPixels, owned, FreeOwnedPixels) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    FreeOwnedPixels(owned);
    throw std::bad_alloc();
  }
  return s;
}

size_t SurfaceBytes(int32_t w, int32_t h, int* strideOut) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w);
  if (stride <= 0) throw std::bad_alloc();
  *strideOut = stride;
  return static_cast<size_t>(stride) * static_cast<size_t>(h);
}

constexpr size_t kHugePage = size_t{2} << 20;

// How many free blocks of kHugePage the kernel holds right now (its buddy lists of that
// order and up), or 0 where it does not say.
size_t FreeHugePages() {
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0 || kHugePage % static_cast<size_t>(page) != 0) return 0;
  int hugeOrder = 0;
  while ((size_t{1} << hugeOrder) * static_cast<size_t>(page) < kHugePage) ++hugeOrder;
  std::FILE* f = std::fopen("/proc/buddyinfo", "re");
  if (!f) return 0;
  size_t blocks = 0;
  char line[512];
  // "Node 0, zone   Normal   n0 n1 n2 ...": free blocks of 2^k pages, k = 0, 1, ...
  while (std::fgets(line, sizeof line, f)) {
    const char* p = std::strstr(line, "zone");
    if (!p) continue;
    p += 4;
    while (*p == ' ') ++p;
    while (*p && *p != ' ') ++p;  // the zone's name
    char* end = nullptr;
    for (int order = 0;; ++order, p = end) {
      const unsigned long long n = std::strtoull(p, &end, 10);
      if (end == p) break;
      if (order >= hugeOrder && order - hugeOrder < 20) blocks += n << (order - hugeOrder);
    }
  }
  std::fclose(f);
  return blocks;
}

// Pictures of 2 MiB and more go on huge pages where the kernel has free ones to give: a
// fresh 3840 x 2160 picture then costs a fault and a clear every 2 MiB (about 4 ms here,
// against 20 ms in pages of 4 KiB), and a repaint at device scale 2 streams through it in
// two thirds of the time. Asked for when it has none, the kernel compacts memory inside
// each fault to make them, and the first paint of a large window waits for that (150 ms
// for one such picture): then the picture takes pages of 4 KiB.
bool HugePagesAreFree(size_t bytes) {
  // Twice what the picture needs, so that others taking some meanwhile leave enough.
  return FreeHugePages() >= 2 * (bytes / kHugePage + 1);
}

// Pages of 4 KiB for all of a picture in one call, cheaper than a fault each when it is
// first written; after that the kernel may put them together into huge pages in the
// background, with nobody waiting. Kernels before 5.14 refuse the prefault, and the pages
// come one fault at a time as before.
void PrefaultSmallPages(unsigned char* data, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  madvise(data, bytes, MADV_POPULATE_WRITE);
#endif
  if (bytes >= kHugePage) madvise(data, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
}

cairo_surface_t* CreateSurface(int32_t w, int32_t h) {
  constexpr size_t kLine = 64;
  int stride = 0;
  const size_t bytes = SurfaceBytes(w, h, &stride);
  const size_t align = bytes >= kHugePage ? kHugePage : kLine;
  const size_t wanted = bytes >= kHugePage ? bytes + bytes / 4 : bytes;
  const size_t size = (wanted + align - 1) / align * align;
  auto* data = static_cast<unsigned char*>(std::aligned_alloc(align, size));
  if (!data) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  if (align == kHugePage) {
    if (HugePagesAreFree(size)) madvise(data, size, MADV_HUGEPAGE);
    else PrefaultSmallPages(data, bytes);
  }
#endif
  return WrapPixels(new TOwnedPixels{data, size}, w, h, stride);
}

// Surfaces of freed bitmaps, kept for the next bitmaps. Every paint makes a bitmap of its
// control's size and frees it at the end; a fresh surface costs two allocations and, from
// a few hundred kilobytes up, pages the kernel faults in and zeroes before the white fill
// writes them once more. A surface of the size asked for serves as it is; otherwise the
// memory of one that holds the picture without being more than twice its size is taken
// over by a surface of the new size, so a resize reuses what the last size left. No lock:
// the layer runs on one thread (docs/ARCHITECTURE.md, "One thread").
class TSurfacePool {
 public:
  // A surface of w x h, or null.
  cairo_surface_t* Take(int32_t w, int32_t h) {
    for (size_t i = FFree.size(); i-- > 0;) {
      cairo_surface_t* s = FFree[i];
      if (cairo_image_surface_get_width(s) == w && cairo_image_surface_get_height(s) == h)
        return Remove(i);
    }
    int stride = 0;
    const size_t bytes = SurfaceBytes(w, h, &stride);
    for (size_t i = FFree.size(); i-- > 0;) {
      const size_t capacity = OwnedPixels(FFree[i])->Capacity;
      if (capacity < bytes || capacity / 2 > bytes) continue;
      cairo_surface_t* old = Remove(i);
      TOwnedPixels* owned = OwnedPixels(old);
      auto* moved = new TOwnedPixels{owned->Data, owned->Capacity};
      owned->Data = nullptr;  // now the new surface's
      cairo_surface_destroy(old);
      return WrapPixels(moved, w, h, stride);
    }
    return nullptr;
  }
  // Keeps s for later or destroys it. Only surfaces nobody else holds are kept.
  void Give(cairo_surface_t* s) {
    if (cairo_surface_get_reference_count(s) != 1 || !OwnedPixels(s) ||
        cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || Bytes(s) > kMaxBytes) {
      cairo_surface_destroy(s);
      return;
    }
    cairo_surface_set_device_offset(s, 0, 0);
    cairo_surface_set_device_scale(s, 1, 1);
    FFree.push_back(s);
    FBytes += Bytes(s);
    size_t drop = 0;
    while (FFree.size() - drop > kMaxSurfaces || FBytes > kMaxBytes) {
      FBytes -= Bytes(FFree[drop]);
      cairo_surface_destroy(FFree[drop++]);
    }
    FFree.erase(FFree.begin(), FFree.begin() + static_cast<std::ptrdiff_t>(drop));
  }

 private:
  // Enough for a full-screen panel at 3840 x 2160 and the small controls around it.
  static constexpr size_t kMaxBytes = size_t{64} << 20;
  static constexpr size_t kMaxSurfaces = 16;
  static size_t Bytes(cairo_surface_t* s) { return OwnedPixels(s)->Capacity; }
  cairo_surface_t* Remove(size_t i) {
    cairo_surface_t* s = FFree[i];
    FFree.erase(FFree.begin() + static_cast<std::ptrdiff_t>(i));
    FBytes -= Bytes(s);
    return s;
  }
  std::vector<cairo_surface_t*> FFree;  // oldest first
  size_t FBytes = 0;
};

// Never destroyed: bitmaps freed during static destruction (forms owned by the application
// object) still return their surfaces to it.
TSurfacePool& Pool() {
  static TSurfacePool* pool = new TSurfacePool;
  return *pool;
}

void ReleaseSurface(cairo_surface_t* s) {
  if (s) Pool().Give(s);
}

// Copies the overlapping top-left part of src into dst.
void CopyOverlap(cairo_surface_t* dst, cairo_surface_t* src) {
  cairo_surface_flush(src);
  cairo_surface_flush(dst);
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

// A surface on the store's memory, or null where the store has none to give.
cairo_surface_t* CreateStoredSurface(const std::shared_ptr<TPixelStore>& store, int32_t w, int32_t h) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w);
  if (stride <= 0) throw std::bad_alloc();
  void* data = store->Allocate(static_cast<size_t>(stride) * static_cast<size_t>(h));
  if (!data) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(data),
                                                           CAIRO_FORMAT_RGB24, w, h, stride);
  auto* stored = new TStoredPixels{store, data};
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(s, &kStoredPixels, stored, ReturnStoredPixels) !=
          CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    ReturnStoredPixels(stored);
    throw std::bad_alloc();
  }
  return s;
}

}  // namespace

// Its pixels are whatever they were; the caller fills or overwrites them. w x h are device
// pixels; cairo is told the device scale, so that text drawn through it comes out at the
// device's resolution.
cairo_surface_t* TBitmap::NewSurface(int32_t w, int32_t h, int scale) const {
  cairo_surface_t* s = FStore ? CreateStoredSurface(FStore, w, h) : nullptr;
  if (!s) s = Pool().Take(w, h);
  if (!s) s = CreateSurface(w, h);
  if (scale != 1) cairo_surface_set_device_scale(s, scale, scale);
  return s;
}

void TBitmap::SetPixelStore(std::shared_ptr<TPixelStore> store) {
  if (store == FStore) return;
  FStore = std::move(store);
  if (!FSurface) return;
  cairo_surface_t* fresh = NewSurface(DeviceWidth(), DeviceHeight(), FScale);
  const bool realized = FRealizedRows > 0;
  if (realized) {
    RealizeAll();
    CopyOverlap(fresh, FSurface);
  }
  Adopt(fresh, FWidth, FHeight, FScale, realized);
}

bool TBitmap::CanAllocate(int64_t width, int64_t height, int deviceScale) {
  if (deviceScale < 1 || deviceScale > MaxDeviceScale) return false;
  width = std::max<int64_t>(width, 0) * deviceScale;
  height = std::max<int64_t>(height, 0) * deviceScale;
  return width <= MaxSide && height <= MaxSide && width * height <= MaxPixels;
}

TBitmap::TBitmap()
    : FTarget(std::make_unique<TBitmapTarget>(*this)),
      FCanvas(std::make_unique<TCanvas>(FTarget.get())) {}

TBitmap::TBitmap(TCanvas& compatible) : TBitmap() {
  FScale = std::clamp(compatible.DeviceScale(), 1, MaxDeviceScale);
}

namespace {
EBitmapTooLarge TooLarge(int32_t w, int32_t h, int scale) {
  return EBitmapTooLarge("bitmap of " + std::to_string(w) + " x " + std::to_string(h) +
                         " pixels" +
                         (scale != 1 ? " at device scale " + std::to_string(scale) : "") +
                         " is larger than the limit of " + std::to_string(TBitmap::MaxSide) +
                         " pixels per side and " + std::to_string(TBitmap::MaxPixels) +
                         " pixels in all");
}
}  // namespace

void TBitmap::SetDeviceScale(int scale) {
  scale = std::clamp(scale, 1, MaxDeviceScale);
  if (scale == FScale) return;
  if (!CanAllocate(FWidth, FHeight, scale)) throw TooLarge(FWidth, FHeight, scale);
  cairo_surface_t* fresh =
      FWidth > 0 && FHeight > 0 ? NewSurface(FWidth * scale, FHeight * scale, scale) : nullptr;
  Adopt(fresh, FWidth, FHeight, scale, false);
}

TBitmap::~TBitmap() { ReleaseSurface(FSurface); }

void TBitmap::SetSize(int32_t w, int32_t h) { Resize(w, h, true); }

void TBitmap::SetSizeBlank(int32_t w, int32_t h) { Resize(w, h, false); }

void TBitmap::Resize(int32_t w, int32_t h, bool keep) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (!CanAllocate(w, h, FScale)) throw TooLarge(w, h, FScale);
  if (w == FWidth && h == FHeight) return;
  cairo_surface_t* fresh = nullptr;
  bool realized = false;
  if (w > 0 && h > 0) {
    fresh = NewSurface(w * FScale, h * FScale, FScale);
    // A picture nothing was written into yet is still all white to come: so is the new
    // one, and neither is touched (a form's back buffer is resized by every size property
    // its description sets, before anything is drawn).
    Expand();
    if (keep && FSurface && FRealizedRows > 0) {
      RealizeAll();
      FillWhite(fresh, 0, h * FScale);
      CopyOverlap(fresh, FSurface);
      realized = true;
    }
  }
  // A degenerate size such as 10 x 0 is kept as asked, with no pixels behind it.
  Adopt(fresh, w, h, FScale, realized);
}

void TBitmap::Adopt(cairo_surface_t* fresh, int32_t w, int32_t h, int scale, bool realized) {
  FCompact.reset();
  FWidth = w;
  FHeight = h;
  FScale = scale;
  AdoptSurface(fresh);
  FRealizedRows = realized ? h * scale : 0;
}

void TBitmap::AdoptSurface(cairo_surface_t* fresh) const {
  ReleaseSurface(FSurface);
  if (TestHooks::TTextAreaLog* log = TestHooks::TTextAreaLog::Current()) log->Forget(fresh);
  FSurface = fresh;
  FStride = fresh ? cairo_image_surface_get_stride(fresh) / 4 : 0;
  FData = fresh ? reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(fresh)) : nullptr;
}

namespace {
constexpr uint32_t kSameRow = 0xFFFFFFFFu;
}  // namespace

// Pictures of controls are mostly runs of one colour along a row, or rows repeated down a
// vertical stretch (a horizontal gradient): both are kept as a few words. A picture that does
// not come to a quarter of its pixels' bytes is left as it is.
bool TBitmap::Compact() const {
  if (!FSurface || FCompact) return false;
  cairo_surface_flush(FSurface);
  const int32_t w = DeviceWidth(), rows = FRealizedRows;
  const size_t limit = static_cast<size_t>(FStride) * static_cast<size_t>(DeviceHeight()) / 4;
  auto words = std::make_unique<std::vector<uint32_t>>();
  for (int32_t y = 0; y < rows; ++y) {
    const uint32_t* row = FData + static_cast<size_t>(y) * FStride;
    if (y > 0 && std::memcmp(row, row - FStride, static_cast<size_t>(w) * 4) == 0) {
      words->push_back(kSameRow);
      continue;
    }
    const size_t header = words->size();
    words->push_back(0);
    uint32_t runs = 0;
    for (int32_t x = 0; x < w;) {
      const uint32_t px = row[x];
      int32_t end = x + 1;
      while (end < w && row[end] == px) ++end;
      words->push_back(static_cast<uint32_t>(end - x));
      words->push_back(px);
      ++runs;
      x = end;
    }
    (*words)[header] = runs;
    if (words->size() > limit) return false;
  }
  words->shrink_to_fit();
  FCompact = std::move(words);
  AdoptSurface(nullptr);
  return true;
}

void TBitmap::ExpandNow() const {
  std::unique_ptr<std::vector<uint32_t>> words = std::move(FCompact);
  AdoptSurface(NewSurface(DeviceWidth(), DeviceHeight(), FScale));
  // Rows below the realized ones stay white to come, as they were.
  const uint32_t* in = words->data();
  for (int32_t y = 0; y < FRealizedRows; ++y) {
    uint32_t* row = FData + static_cast<size_t>(y) * FStride;
    if (*in == kSameRow) {
      ++in;
      std::memcpy(row, row - FStride, static_cast<size_t>(DeviceWidth()) * 4);
      continue;
    }
    const uint32_t runs = *in++;
    for (uint32_t i = 0; i < runs; ++i, in += 2) {
      Raster::FillSpan(row, in[0], in[1]);
      row += in[0];
    }
  }
  cairo_surface_mark_dirty(FSurface);
}

void TBitmap::Realize(int32_t top, int32_t bottom, bool overwritten) const {
  if (!FSurface || bottom <= FRealizedRows) return;
  const int32_t fillTo = overwritten ? std::max(top, FRealizedRows) : bottom;
  FillWhite(FSurface, FRealizedRows, fillTo);
  FRealizedRows = bottom;
}

cairo_surface_t* TBitmap::Surface() const {
  Expand();
  BeforeWrite();  // the canvas draws through it
  RealizeAll();
  return FSurface;
}

void TBitmap::Assign(const TBitmap& source) {
  if (&source == this) return;
  cairo_surface_t* fresh = nullptr;
  source.Expand();
  if (source.FSurface) {
    source.RealizeAll();
    fresh = NewSurface(source.DeviceWidth(), source.DeviceHeight(), source.FScale);
    CopyOverlap(fresh, source.FSurface);
  }
  Adopt(fresh, source.FWidth, source.FHeight, source.FScale, true);
  FTransparentColor = source.FTransparentColor;
  FTransparent = source.FTransparent;
}

// Writers through ScanLine change pixels behind cairo's back: the surface is flushed and
// marked dirty up front, which is all an image surface needs.
uint32_t* TBitmap::ScanLine(int32_t y) {
  Expand();
  if (!FSurface || y < 0 || y >= DeviceHeight()) return nullptr;
  BeforeWrite();
  RealizeAll();
  cairo_surface_flush(FSurface);
  cairo_surface_mark_dirty(FSurface);
  return FData + static_cast<size_t>(y) * FStride;
}

const uint32_t* TBitmap::ScanLine(int32_t y) const {
  Expand();
  if (!FSurface || y < 0 || y >= DeviceHeight()) return nullptr;
  RealizeAll();
  cairo_surface_flush(FSurface);
  return FData + static_cast<size_t>(y) * FStride;
}

TGraphicsColor TBitmap::PixelColor(int32_t x, int32_t y) const {
  Expand();
  if (!FSurface || x < 0 || x >= FWidth || y < 0 || y >= FHeight) return clNone;
  return PixelToColor(ScanLine(y * FScale)[x * FScale]);
}

bool TBitmap::SaveToPNG(const std::string& path) const {
  Expand();
  if (!FSurface) return false;
  RealizeAll();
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
  if (!CanAllocate(w, h)) {
    cairo_surface_destroy(png);
    return false;
  }
  cairo_surface_t* fresh = nullptr;
  if (w > 0 && h > 0) {
    try {
      fresh = NewSurface(w, h, 1);
    } catch (...) {
      cairo_surface_destroy(png);
      throw;
    }
    FillWhite(fresh, 0, h);
    cairo_t* cr = cairo_create(fresh);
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
  Adopt(fresh, w, h, 1, true);
  return true;
}

}  // namespace Nuv
