#pragma once
#include <gtk/gtk.h>

#include <cstddef>
#include <memory>
#include <vector>

#include <nuvcontrols/graphics/Bitmap.h>

typedef struct _XDisplay Display;

namespace Nuv {

// Back buffers in memory the X server reads directly (MIT-SHM): a window's picture reaches
// the server without going through the connection. One per window; where the
// server lacks the extension or cannot attach a segment (a remote connection), it lends no
// memory and the pictures stay where the bitmap keeps them.
class TX11SharedPixels final : public TPixelStore {
 public:
  // Null where the display is no local X11 connection with the extension.
  static std::shared_ptr<TX11SharedPixels> Create(GdkDisplay* display);
  explicit TX11SharedPixels(Display* display);
  ~TX11SharedPixels() override;
  TX11SharedPixels(const TX11SharedPixels&) = delete;
  TX11SharedPixels& operator=(const TX11SharedPixels&) = delete;

  void* Allocate(size_t bytes) override;
  void Release(void* pixels) override;
  // A put of a segment's pixels may still be read by the server: the server is asked to
  // finish unless its completion has come.
  void BeforeWrite() override;
  // The segment kept for the next picture goes now.
  void DropSpareNow();
  Display* Connection() const { return FDisplay; }

  // The segment that holds all of [pixels, pixels + bytes), or null.
  struct TSegment;
  TSegment* Find(const void* pixels, size_t bytes);
  // The segment's part of an image (whose data lies in it) goes to the drawable; the
  // segment is not written until the server has read it.
  void Put(TSegment& segment, unsigned long drawable, void* gc, void* image, int srcX, int srcY,
           int dstX, int dstY, unsigned width, unsigned height);
  // The shared-memory description XShmCreateImage needs for images on the segment.
  void* Info(TSegment& segment);

 private:
  static GdkFilterReturn Filter(GdkXEvent* xevent, GdkEvent* event, gpointer self);
  // Waits (one round trip) unless the completion of the segment's last put has come.
  void Finish(TSegment& segment);
  void Free(TSegment& segment);
  Display* FDisplay;
  int FCompletionType;
  bool FBroken = false;  // the server refused a segment: no more are offered
  std::vector<std::unique_ptr<TSegment>> FSegments;
  // A freed segment kept for the next picture of about its size: a resize frees one back
  // buffer and asks for the next at once.
  std::unique_ptr<TSegment> FSpare;
  guint FSpareTimer = 0;
  static gboolean DropSpare(gpointer self);
};

// Copies the back buffer into the target of GTK's drawing context where it is an X11
// drawable whose pixels are the back buffer's words unchanged: through the shared segment
// where shared holds the back buffer's pixels, else as rows through the connection. False
// where the target is of another kind (cairo copies then).
bool PutOntoXlibTarget(cairo_t* cr, const TBitmap& back, TX11SharedPixels* shared);

}  // namespace Nuv
