// How a back buffer reaches an X11 window: through a shared-memory segment the server reads,
// or as rows through the connection.
#include <nuvcontrols/backend/gtk3/X11Present.h>

#include <nuvcontrols/backend/gtk3/Gtk3Backend.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>

// After the project's headers: Xlib defines macros (KeyPress, ...) that clash with their names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <cairo-xlib.h>
#include <gdk/gdkx.h>

namespace Nuv {

struct TX11SharedPixels::TSegment {
  XShmSegmentInfo Info{};
  size_t Bytes = 0;
  // A put from the segment was sent and its completion has not been seen.
  bool Reading = false;
};

namespace {

constexpr size_t kPage = 4096;

bool WholeNumber(double v) { return v == static_cast<double>(static_cast<int64_t>(v)); }

}  // namespace

std::shared_ptr<TX11SharedPixels> TX11SharedPixels::Create(GdkDisplay* display) {
  if (!display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  Display* x = gdk_x11_display_get_xdisplay(display);
  // The extension answers over a remote connection too; the attach of the first segment
  // tells whether the server can reach this process's memory.
  if (!XShmQueryExtension(x)) return nullptr;
  return std::make_shared<TX11SharedPixels>(x);
}

TX11SharedPixels::TX11SharedPixels(Display* display)
    : FDisplay(display), FCompletionType(XShmGetEventBase(display) + ShmCompletion) {
  gdk_window_add_filter(nullptr, &Filter, this);
}

TX11SharedPixels::~TX11SharedPixels() {
  gdk_window_remove_filter(nullptr, &Filter, this);
  if (FSpareTimer) g_source_remove(FSpareTimer);
  if (FSpare) Free(*FSpare);
  for (auto& segment : FSegments) Free(*segment);
}

void* TX11SharedPixels::Allocate(size_t bytes) {
  if (FBroken || bytes == 0) return nullptr;
  // The spare serves where the picture fills most of it; the pages a picture never touches
  // cost nothing, so a segment is made a little larger than asked, for the next size.
  if (FSpare && FSpare->Bytes >= bytes && FSpare->Bytes / 2 <= bytes) {
    Finish(*FSpare);
    FSegments.push_back(std::move(FSpare));
    return FSegments.back()->Info.shmaddr;
  }
  const size_t size = (bytes + bytes / 4 + kPage - 1) / kPage * kPage;
  auto segment = std::make_unique<TSegment>();
  segment->Bytes = size;
  segment->Info.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
  if (segment->Info.shmid < 0) return nullptr;
  void* address = shmat(segment->Info.shmid, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(segment->Info.shmid, IPC_RMID, nullptr);
    return nullptr;
  }
  segment->Info.shmaddr = static_cast<char*>(address);
  segment->Info.readOnly = True;
  GdkDisplay* gdk = gdk_x11_lookup_xdisplay(FDisplay);
  if (gdk) gdk_x11_display_error_trap_push(gdk);
  const Bool attached = XShmAttach(FDisplay, &segment->Info);
  XSync(FDisplay, False);
  const bool failed = !attached || (gdk && gdk_x11_display_error_trap_pop(gdk) != 0);
  // Attached by both sides, the segment goes away with its last detach, also when this
  // process ends without one.
  shmctl(segment->Info.shmid, IPC_RMID, nullptr);
  if (failed) {
    shmdt(address);
    FBroken = true;
    return nullptr;
  }
  FSegments.push_back(std::move(segment));
  return address;
}

void TX11SharedPixels::Release(void* pixels) {
  auto it = std::find_if(FSegments.begin(), FSegments.end(),
                         [&](const auto& s) { return s->Info.shmaddr == pixels; });
  if (it == FSegments.end()) return;
  std::unique_ptr<TSegment> segment = std::move(*it);
  FSegments.erase(it);
  if (Gtk3DisplayLost()) {
    shmdt(segment->Info.shmaddr);
    return;
  }
  if (FSpare) Free(*FSpare);
  FSpare = std::move(segment);
  // Kept for a second: long enough for the next size of a resize, short enough that a
  // window that shrank does not keep its larger picture's memory.
  if (FSpareTimer) g_source_remove(FSpareTimer);
  FSpareTimer = g_timeout_add_seconds(1, &DropSpare, this);
}

gboolean TX11SharedPixels::DropSpare(gpointer p) {
  auto* self = static_cast<TX11SharedPixels*>(p);
  self->FSpareTimer = 0;
  self->DropSpareNow();
  return G_SOURCE_REMOVE;
}

void TX11SharedPixels::DropSpareNow() {
  if (FSpareTimer) g_source_remove(FSpareTimer);
  FSpareTimer = 0;
  if (!FSpare) return;
  Free(*FSpare);
  FSpare.reset();
}

void TX11SharedPixels::Free(TSegment& segment) {
  // The detach follows any put in the request stream, so the server has read the pixels
  // by then; this process's mapping is independent of the server's.
  if (!Gtk3DisplayLost()) {
    XShmDetach(FDisplay, &segment.Info);
    XFlush(FDisplay);
  }
  shmdt(segment.Info.shmaddr);
}

void TX11SharedPixels::BeforeWrite() {
  for (auto& segment : FSegments)
    if (segment->Reading) Finish(*segment);
}

namespace {

struct TCompletionMatch {
  int Type;
  ShmSeg Segment;
};

Bool IsCompletion(Display*, XEvent* e, XPointer p) {
  const auto* match = reinterpret_cast<const TCompletionMatch*>(p);
  return e->type == match->Type &&
         reinterpret_cast<const XShmCompletionEvent*>(e)->shmseg == match->Segment;
}

}  // namespace

void TX11SharedPixels::Finish(TSegment& segment) {
  if (!segment.Reading || Gtk3DisplayLost()) {
    segment.Reading = false;
    return;
  }
  // The completion may have come already, read but not yet handed to GDK; otherwise the
  // server is asked to catch up: it reads a put's pixels while handling the request.
  TCompletionMatch match{FCompletionType, segment.Info.shmseg};
  XEvent e;
  if (!XCheckIfEvent(FDisplay, &e, &IsCompletion, reinterpret_cast<XPointer>(&match)))
    XSync(FDisplay, False);
  segment.Reading = false;
}

GdkFilterReturn TX11SharedPixels::Filter(GdkXEvent* xevent, GdkEvent*, gpointer p) {
  auto* self = static_cast<TX11SharedPixels*>(p);
  const auto* e = static_cast<const XEvent*>(xevent);
  if (e->type != self->FCompletionType) return GDK_FILTER_CONTINUE;
  const ShmSeg seg = reinterpret_cast<const XShmCompletionEvent*>(e)->shmseg;
  for (auto& segment : self->FSegments)
    if (segment->Info.shmseg == seg) segment->Reading = false;
  return GDK_FILTER_CONTINUE;  // another window's store may wait for it
}

TX11SharedPixels::TSegment* TX11SharedPixels::Find(const void* pixels, size_t bytes) {
  const auto* p = static_cast<const char*>(pixels);
  for (auto& segment : FSegments) {
    const char* start = segment->Info.shmaddr;
    if (p >= start && p + bytes <= start + segment->Bytes) return segment.get();
  }
  return nullptr;
}

void* TX11SharedPixels::Info(TSegment& segment) { return &segment.Info; }

void TX11SharedPixels::Put(TSegment& segment, unsigned long drawable, void* gc, void* image,
                           int srcX, int srcY, int dstX, int dstY, unsigned width,
                           unsigned height) {
  XShmPutImage(FDisplay, drawable, static_cast<GC>(gc), static_cast<XImage*>(image), srcX, srcY,
               dstX, dstY, width, height, True);
  segment.Reading = true;
}

// GTK draws a frame into an X pixmap of its own and copies that onto the window. Cairo would
// upload the back buffer into it through a shared-memory image of the frame's size, one more
// copy of the window in this process (8 MiB at 1920 x 1080) written on every frame; the back
// buffer goes to the pixmap itself instead, through its own segment where it lies in one,
// else as rows Xlib sends from the back buffer. Only where the pixmap's pixels are the back
// buffer's words unchanged (depth 24, red, green and blue in the low three bytes, 32 bits a
// pixel in the server's byte order, which is ours) and its device pixels are the back
// buffer's: the picture is the one cairo's copy gives, and otherwise cairo copies.
bool PutOntoXlibTarget(cairo_t* cr, const TBitmap& back, TX11SharedPixels* shared) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_XLIB) return false;
  Display* display = cairo_xlib_surface_get_display(target);
  Visual* visual = cairo_xlib_surface_get_visual(target);
  if (!display || !visual || cairo_xlib_surface_get_depth(target) != 24 ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
    return false;
  const uint32_t probe = 1;
  const bool lsbFirst = *reinterpret_cast<const unsigned char*>(&probe) == 1;
  if (ImageByteOrder(display) != (lsbFirst ? LSBFirst : MSBFirst)) return false;
  // GTK only translates its context: user units are logical pixels.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double sx = 1, sy = 1, ox = 0, oy = 0;
  cairo_surface_get_device_scale(target, &sx, &sy);
  cairo_surface_get_device_offset(target, &ox, &oy);
  const int s = back.DeviceScale();
  if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || sx != s || sy != s ||
      !WholeNumber(m.x0) || !WholeNumber(m.y0) || !WholeNumber(ox) || !WholeNumber(oy))
    return false;
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
  if (clip->status != CAIRO_STATUS_SUCCESS) {
    cairo_rectangle_list_destroy(clip);
    return false;
  }
  // Reading, not writing: the pixels are final.
  const uint32_t* pixels = back.ScanLine(0);
  const size_t bytes = static_cast<size_t>(back.StridePixels()) * 4 *
                       static_cast<size_t>(back.DeviceHeight());
  TX11SharedPixels::TSegment* segment =
      shared && display == shared->Connection() ? shared->Find(pixels, bytes) : nullptr;
  char* data = const_cast<char*>(reinterpret_cast<const char*>(pixels));
  // As wide as a row lies in memory; only the back buffer's own columns are sent.
  const auto w = static_cast<unsigned>(back.StridePixels()), h = static_cast<unsigned>(back.DeviceHeight());
  XImage* image =
      segment ? XShmCreateImage(display, visual, 24, ZPixmap, data,
                                static_cast<XShmSegmentInfo*>(shared->Info(*segment)), w, h)
              : XCreateImage(display, visual, 24, ZPixmap, 0, data, w, h, 32,
                             back.StridePixels() * 4);
  if (!image || image->bits_per_pixel != 32 || image->bytes_per_line != back.StridePixels() * 4) {
    if (image) {
      image->data = nullptr;  // the back buffer's, not the image's
      XDestroyImage(image);
    }
    cairo_rectangle_list_destroy(clip);
    return false;
  }
  // Whatever cairo still holds for the pixmap goes first, in the same stream.
  cairo_surface_flush(target);
  const Drawable drawable = cairo_xlib_surface_get_drawable(target);
  GC gc = XCreateGC(display, drawable, 0, nullptr);
  const int64_t targetW = cairo_xlib_surface_get_width(target);
  const int64_t targetH = cairo_xlib_surface_get_height(target);
  for (int i = 0; i < clip->num_rectangles; ++i) {
    const cairo_rectangle_t& r = clip->rectangles[i];
    if (!WholeNumber(r.x) || !WholeNumber(r.y) || !WholeNumber(r.width) || !WholeNumber(r.height))
      continue;  // GTK's clips are whole pixels
    // Device pixels of the back buffer, and where they land in the pixmap.
    int64_t l = std::max<int64_t>(0, static_cast<int64_t>(r.x)) * s;
    int64_t t = std::max<int64_t>(0, static_cast<int64_t>(r.y)) * s;
    int64_t rr = std::min<int64_t>(back.Width(), static_cast<int64_t>(r.x + r.width)) * s;
    int64_t b = std::min<int64_t>(back.Height(), static_cast<int64_t>(r.y + r.height)) * s;
    const int64_t dx = static_cast<int64_t>(m.x0) * s + static_cast<int64_t>(ox);
    const int64_t dy = static_cast<int64_t>(m.y0) * s + static_cast<int64_t>(oy);
    l = std::max(l, -dx);
    t = std::max(t, -dy);
    rr = std::min(rr, targetW - dx);
    b = std::min(b, targetH - dy);
    if (rr <= l || b <= t) continue;
    if (segment) {
      shared->Put(*segment, drawable, gc, image, static_cast<int>(l), static_cast<int>(t),
                  static_cast<int>(l + dx), static_cast<int>(t + dy),
                  static_cast<unsigned>(rr - l), static_cast<unsigned>(b - t));
      continue;
    }
    // Whole rows go out as they lie in memory; rows of a part are gathered by Xlib into a
    // buffer it keeps, so they go in bands that keep that buffer small.
    constexpr int64_t kBandBytes = int64_t{64} << 10;
    const int64_t band = rr - l == back.DeviceWidth()
                             ? b - t
                             : std::max<int64_t>(1, kBandBytes / ((rr - l) * 4));
    for (int64_t y = t; y < b; y += band) {
      const int64_t y1 = std::min(b, y + band);
      XPutImage(display, drawable, gc, image, static_cast<int>(l), static_cast<int>(y),
                static_cast<int>(l + dx), static_cast<int>(y + dy),
                static_cast<unsigned>(rr - l), static_cast<unsigned>(y1 - y));
    }
  }
  XFreeGC(display, gc);
  image->data = nullptr;
  XDestroyImage(image);
  cairo_rectangle_list_destroy(clip);
  cairo_surface_mark_dirty(target);
  return true;
}

}  // namespace Nuv
