#pragma once
// Switches for the tests of the graphics layer's fast paths, which a normal run never
// leaves: with them a test can show that the other path draws the same pixels; and a log of
// where text was drawn. Internal (not installed); nothing in the library or its programs
// calls them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <nuvcontrols/graphics/Types.h>

typedef struct _cairo_surface cairo_surface_t;

namespace Nuv::TestHooks {

// True makes every raster kernel take its portable path, which machines with AVX2 otherwise
// never take. Default false.
void SetPortableKernelsOnly(bool portable);
bool PortableKernelsOnly();

// False makes every text be drawn by cairo afresh, never replayed from an earlier drawing of
// it over the same pixels; switching it also forgets every drawing kept. Default true.
void SetTextReplay(bool enabled);
bool TextReplay();
// How many text drawings cairo has rendered (not replayed) so far, and the bytes the
// drawings kept for replay hold now.
uint64_t TextRenderings();
size_t TextReplayBytes();
// What the kept drawings may hold at most.
constexpr size_t kTextReplayMaxBytes = size_t{8} << 20;

// Where text was drawn, for tests that tell text from the rest of a picture. While
// a log lives it is installed (one at a time; all drawing happens on one thread): every text
// drawing notes the box of its surface it may have changed, a bitmap drawn onto another
// surface carries the notes inside the copied part along, and a surface a bitmap takes
// afresh starts without notes.
class TTextAreaLog {
 public:
  TTextAreaLog();
  ~TTextAreaLog();
  TTextAreaLog(const TTextAreaLog&) = delete;
  TTextAreaLog& operator=(const TTextAreaLog&) = delete;

  // The boxes noted on a surface, in its logical pixels.
  std::vector<TRect> On(const cairo_surface_t* surface) const;
  void Clear() { FNotes.clear(); }

  // For the layer's drawing operations.
  static TTextAreaLog* Current();
  void Note(const cairo_surface_t* surface, const TRect& box);
  void Forget(const cairo_surface_t* surface);
  // Notes of from inside source (from's logical pixels) onto to, moved by (dx, dy) and cut
  // to the boxes of clip (to's logical pixels).
  void Carry(const cairo_surface_t* from, const TRect& source, const cairo_surface_t* to,
             int32_t dx, int32_t dy, const std::vector<TRect>& clip);

 private:
  struct TNote {
    const cairo_surface_t* Surface;
    TRect Box;
  };
  std::vector<TNote> FNotes;
  TTextAreaLog* FOuter;
};

}  // namespace Nuv::TestHooks
