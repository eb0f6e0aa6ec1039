#pragma once
// Text shaping for the canvas: one Pango font map and context for the whole layer, with the
// font options pinned so that text measures and renders the same on every machine.
// Internal to the layer.
#include <string>
#include <string_view>
#include <vector>

#include <nuvcontrols/graphics/Canvas.h>
#include <nuvcontrols/graphics/GraphicsObjects.h>

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoRectangle PangoRectangle;

namespace Nuv::TextEngine {

struct TLayoutOptions {
  // Strip '&' prefixes ("&&" gives '&') and underline the character after the first one.
  bool ShowPrefix = false;
  // Line breaks do not start new lines.
  bool SingleLine = false;
  // Alignment of the lines of a multi-line text against each other.
  TAlignment Alignment = taLeftJustify;
};

// A shaped layout for the font and text, from a cache that keeps what is used again; it
// stays valid until the next call. Never null.
PangoLayout* Layout(const TFont& font, std::string_view text, const TLayoutOptions& options);

// Logical size in pixels; (0, 0) for an empty text.
TPoint LogicalSize(PangoLayout* layout);

// pango_layout_get_pixel_extents, kept with a layout of the cache.
void PixelExtents(PangoLayout* layout, PangoRectangle* ink, PangoRectangle* logical);

// The underlines of a layout (its fsUnderline text, or the '&' accelerator character) as
// whole-pixel rectangles relative to the layout's top-left. Pango's own underline is a
// fraction of a pixel thick at this size and would come out as a pale smear; drawn as
// rectangles on pixel boundaries it is one crisp row. Kept with the layout: valid until the
// layout is dropped from the cache (the next Layout call).
const std::vector<TRect>& UnderlineRects(PangoLayout* layout);

}  // namespace Nuv::TextEngine
