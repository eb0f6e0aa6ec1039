// Text shaping through Pango: the pinned font map and context, and the cache of layouts.
#include <nuvcontrols/graphics/internal/TextEngine.h>

#include <nuvcontrols/graphics/Accelerator.h>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Nuv::TextEngine {
namespace {

constexpr int kDefaultPoints = 10;
constexpr double kResolution = 96.0;
// Layouts are kept by need: at least kCacheSize, and as many as were used since the last
// sweep (up to kMaxCacheSize), so that a window with more captions than any fixed count
// still finds every caption of its repaint. The text of the keys bounds them too.
constexpr size_t kCacheSize = 256;
constexpr size_t kMaxCacheSize = 4096;
constexpr size_t kCacheBytes = 256u << 10;
constexpr size_t kMaxFamilies = 64;
// The largest size drawn, in points (an em of 512 pixels at 96 dpi). Far larger sizes
// overflow Pango's units or fail in FreeType, which leaks the font; and cairo keeps every
// glyph image it drew in a cache limited by count, not bytes, so the glyph size bounds it.
constexpr int kMaxPoints = 384;

// What Pango is given of a text. Its layout costs grow faster than the text in places: with
// every line break and every tab the work over the text so far, and with the square of a run
// of combining marks. A text whose estimated layout time stays within kExactMicros is laid
// out whole, exactly as ever; a longer or costlier one (which took a visible fraction of a
// second or more to paint, and is wider or taller than any window) is laid out from its
// start up to an estimate of kPrefixMicros, so that every paint stays short. The estimates
// are measured figures of Pango 1.50 with a margin, in microseconds.
constexpr double kExactMicros = 15000, kPrefixMicros = 5000;
constexpr double kPerByte = 0.31, kPerDirectionChange = 1.7, kPerLineByte = 0.002,
                 kPerTabLineByte = 0.002, kPerMarkRunSquared = 0.0026;

bool RightToLeft(gunichar c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
         (c >= 0x1E800 && c <= 0x1EFFF);
}

// The length of text laid out: all of it, or the prefix described above (ending on a
// character boundary). The scan stops where the estimate passes kExactMicros, so it reads at
// most a few tens of kilobytes of any text.
size_t LaidOutLength(std::string_view text) {
  size_t lines = 0, lineBytes = 0, tabsInLine = 0, markRun = 0, changes = 0, prefix = 0;
  double tabCost = 0, markCost = 0;
  int lastDirection = 0;  // -1 right-to-left, 1 left-to-right, 0 none yet
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const size_t at = static_cast<size_t>(p - text.data());
    const double estimate = kPerByte * at + kPerDirectionChange * changes +
                            kPerLineByte * lines * at + tabCost +
                            kPerTabLineByte * tabsInLine * lineBytes + markCost +
                            kPerMarkRunSquared * markRun * markRun;
    if (estimate <= kPrefixMicros) prefix = at;
    if (estimate > kExactMicros) return prefix;
    const gunichar c = g_utf8_get_char_validated(p, end - p);
    const char* next = (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2))
                           ? p + 1
                           : g_utf8_next_char(p);
    const size_t n = static_cast<size_t>(std::min(next, end) - p);
    if (c == '\n' || c == '\r') {
      tabCost += kPerTabLineByte * tabsInLine * lineBytes;
      tabsInLine = lineBytes = 0;
      ++lines;
    } else {
      lineBytes += n;
      if (c == '\t') ++tabsInLine;
    }
    if (c < 0x110000 && g_unichar_ismark(c)) {
      ++markRun;
    } else {
      markCost += kPerMarkRunSquared * markRun * markRun;
      markRun = 0;
    }
    if (c < 0x110000 && g_unichar_isalpha(c)) {
      const int direction = RightToLeft(c) ? -1 : 1;
      if (lastDirection != 0 && direction != lastDirection) ++changes;
      lastDirection = direction;
    }
    p += n;
  }
  return text.size();
}

struct TGObjectDeleter {
  void operator()(gpointer p) const { if (p) g_object_unref(p); }
};

// What the canvas asks of a layout at every paint, kept with the layout: worked out when
// first asked and again only if the layout changed (its serial). Asking Pango for the
// font's underline metrics shapes a sample text every time, which took a third of a repaint
// of the demo window; the extents take Pango a walk over every run.
struct TLayoutFacts {
  size_t UnderlineStart = 0, UnderlineEnd = 0;  // bytes of the shown text
  guint RectsSerial = 0;
  std::vector<TRect> UnderlineRects;
  guint ExtentsSerial = 0;
  PangoRectangle Ink{}, Logical{};
};

GQuark FactsKey() {
  static const GQuark key = g_quark_from_static_string("nuv-layout-facts");
  return key;
}

TLayoutFacts* FactsOf(PangoLayout* layout) {
  return static_cast<TLayoutFacts*>(g_object_get_qdata(G_OBJECT(layout), FactsKey()));
}

class TEngine {
 public:
  TEngine() { Start(); }

  PangoLayout* Layout(const TFont& font, std::string_view text, const TLayoutOptions& opt) {
    // Built in a buffer kept from call to call: a hit, nearly every call, allocates nothing.
    text = text.substr(0, LaidOutLength(text));
    Key(font, text, opt, FKey);
    if (auto it = FIndex.find(std::string_view(FKey)); it != FIndex.end()) {
      FEntries.splice(FEntries.begin(), FEntries, it->second);
      it->second->Used = FEpoch;
      return it->second->Layout.get();
    }
    // Pango keeps what it found for every family it was asked for (about 10 KB each) as
    // long as its font map lives: after kMaxFamilies different names the engine starts
    // afresh, so that names from descriptions or program code cannot grow it without end.
    const bool newFamily = FFamilies.insert(Family(font)).second;
    if (newFamily) CheckFonts(Family(font));
    if (newFamily && FFamilies.size() > kMaxFamilies) {
      FIndex.clear();
      FEntries.clear();
      FCachedBytes = 0;
      FFamilies.clear();
      Start();
      FFamilies.insert(Family(font));
    }
    std::unique_ptr<PangoLayout, TGObjectDeleter> layout(pango_layout_new(FContext.get()));
    Fill(layout.get(), font, text, opt);
    FEntries.push_front(TEntry{FKey, std::move(layout), FEpoch});
    FIndex.emplace(FEntries.front().Key, FEntries.begin());
    FCachedBytes += FKey.size();
    if (FEntries.size() > FCapacity) Sweep();
    // Bounded by count and by text: a layout holds some hundred bytes per byte of its text.
    while (FEntries.size() > FCapacity || (FCachedBytes > kCacheBytes && FEntries.size() > 1))
      DropLeastRecent();
    return FEntries.front().Layout.get();
  }

 private:
  void Start() {
    FContext.reset();
    FFontMap.reset(pango_cairo_font_map_new());
    FContext.reset(pango_font_map_create_context(FFontMap.get()));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    pango_cairo_context_set_font_options(FContext.get(), options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(FContext.get(), kResolution);
  }

  // Text without its fonts draws as boxes, in another font or not at all: the first time
  // that happens the program says so in one line on stderr (once, however many families
  // are missing).
  void CheckFonts(const std::string& family) {
    if (FFontsReported) return;
    // Pango loads fontconfig's configuration on a thread of its own when its font map is
    // made. Asked for before that load is done, fontconfig's current configuration would be
    // loaded a second time here, beside Pango's, which cost a fifth of the start-up of a
    // program; asking Pango for its configuration waits for its load instead.
    FcConfig* config = PANGO_IS_FC_FONT_MAP(FFontMap.get())
                           ? pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(FFontMap.get()))
                           : nullptr;
    FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
    auto count = [&](FcPattern* pattern) {
      FcFontSet* set = FcFontList(config, pattern, fields);
      const int n = set ? set->nfont : 0;
      if (set) FcFontSetDestroy(set);
      FcPatternDestroy(pattern);
      return n;
    };
    if (!FAnyFontChecked) {
      FAnyFontChecked = true;
      if (count(FcPatternCreate()) == 0) {
        std::fprintf(stderr, "NuvControls: fontconfig finds no fonts at all: text cannot be drawn "
                             "(install a font package such as fonts-dejavu-core)\n");
        FFontsReported = true;
      }
    }
    static const char* const kGeneric[] = {"sans", "sans-serif", "serif", "monospace",
                                           "cursive", "fantasy", "system-ui"};
    const bool generic = std::any_of(std::begin(kGeneric), std::end(kGeneric), [&](const char* g) {
      return g_ascii_strcasecmp(g, family.c_str()) == 0;
    });
    if (!FFontsReported && !generic) {
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
      if (count(pattern) == 0) {
        std::fprintf(stderr, "NuvControls: fontconfig finds no font of the family '%s': its text is "
                             "drawn in another font\n",
                     MessageFamily(family).c_str());
        FFontsReported = true;
      }
    }
    FcObjectSetDestroy(fields);
  }
  // A family name as the warning shows it: printable ASCII, cut at 64 bytes.
  static std::string MessageFamily(const std::string& family) {
    std::string out;
    for (char c : family.substr(0, 64)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (family.size() > 64) out += "...";
    return out;
  }

  static std::string Family(const TFont& font) {
    return (font.Name().empty() || font.Name() == "default") ? "Sans" : font.Name();
  }
  // Sizes of 0 or below select the default size; sizes beyond kMaxPoints are drawn at it.
  static int Points(const TFont& font) {
    if (font.Size() <= 0) return kDefaultPoints;
    return font.Size() < kMaxPoints ? font.Size() : kMaxPoints;
  }

  static void Key(const TFont& font, std::string_view text, const TLayoutOptions& opt,
                  std::string& key) {
    const bool named = !font.Name().empty() && font.Name() != "default";
    key.assign(named ? std::string_view(font.Name()) : std::string_view("Sans"));
    key += '\x1f';
    char points[16];
    key.append(points, std::to_chars(points, points + sizeof points, Points(font)).ptr);
    key += '\x1f';
    key += static_cast<char>('A' + font.Style().ToBits());
    key += static_cast<char>('0' + (opt.ShowPrefix ? 1 : 0) + (opt.SingleLine ? 2 : 0));
    key += static_cast<char>('0' + opt.Alignment);
    key += '\x1f';
    key.append(text);
  }

  static void Fill(PangoLayout* layout, const TFont& font, std::string_view raw,
                   const TLayoutOptions& opt) {
    PangoFontDescription* desc = pango_font_description_new();
    const std::string family = Family(font);
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_size(desc, Points(font) * PANGO_SCALE);
    const TFontStyles style = font.Style();
    pango_font_description_set_weight(desc, style.Contains(fsBold) ? PANGO_WEIGHT_BOLD
                                                              : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, style.Contains(fsItalic) ? PANGO_STYLE_ITALIC
                                                               : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);

    // Pango takes valid UTF-8 only: other bytes show as U+FFFD, without a warning from
    // Pango at every layout.
    std::string repaired;
    if (!g_utf8_validate(raw.data(), static_cast<gssize>(raw.size()), nullptr)) {
      gchar* valid = g_utf8_make_valid(raw.data(), static_cast<gssize>(raw.size()));
      repaired = valid;
      g_free(valid);
      raw = repaired;
    }
    TAcceleratedText shown;
    if (opt.ShowPrefix)
      shown = StripAccelerators(raw);
    else
      shown.Text.assign(raw);
    pango_layout_set_text(layout, shown.Text.data(), static_cast<int>(shown.Text.size()));
    pango_layout_set_single_paragraph_mode(layout, opt.SingleLine);
    pango_layout_set_alignment(layout, opt.Alignment == taCenter        ? PANGO_ALIGN_CENTER
                                       : opt.Alignment == taRightJustify ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);

    PangoAttrList* attrs = pango_attr_list_new();
    if (style.Contains(fsStrikeOut))
      pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);

    // Underlines are drawn by the canvas on whole pixels (see UnderlineRects); the layout
    // carries which bytes they cover.
    auto* facts = new TLayoutFacts;
    if (style.Contains(fsUnderline)) {
      facts->UnderlineEnd = shown.Text.size();
    } else if (shown.AccelEnd > shown.AccelStart) {
      facts->UnderlineStart = shown.AccelStart;
      facts->UnderlineEnd = shown.AccelEnd;
    }
    g_object_set_qdata_full(G_OBJECT(layout), FactsKey(), facts,
                            [](gpointer p) { delete static_cast<TLayoutFacts*>(p); });
  }

  // Layouts used neither since the last sweep nor between the two before go; the capacity
  // becomes twice what is left. So a set of texts used over and over (every caption of a
  // window at each repaint) stays whole however large, also where a sweep falls in the
  // middle of its round, and the cache shrinks back once its texts are no longer asked for.
  void Sweep() {
    for (auto it = FEntries.begin(); it != FEntries.end();) {
      if (it->Used + 1 >= FEpoch) {
        ++it;
        continue;
      }
      FCachedBytes -= it->Key.size();
      FIndex.erase(it->Key);
      it = FEntries.erase(it);
    }
    ++FEpoch;
    FCapacity = std::clamp(FEntries.size() * 2, kCacheSize, kMaxCacheSize);
  }
  void DropLeastRecent() {
    FCachedBytes -= FEntries.back().Key.size();
    FIndex.erase(FEntries.back().Key);
    FEntries.pop_back();
  }

  std::unique_ptr<PangoFontMap, TGObjectDeleter> FFontMap;
  std::unique_ptr<PangoContext, TGObjectDeleter> FContext;
  struct TEntry {
    std::string Key;
    std::unique_ptr<PangoLayout, TGObjectDeleter> Layout;
    uint64_t Used;  // the sweep epoch of the last use
  };
  size_t FCapacity = kCacheSize;
  uint64_t FEpoch = 0;
  std::string FKey;  // the key of the current call
  std::list<TEntry> FEntries;  // most recently used first
  std::unordered_map<std::string_view, std::list<TEntry>::iterator> FIndex;
  std::unordered_set<std::string> FFamilies;  // asked of the current font map
  size_t FCachedBytes = 0;                     // of the keys of FEntries
  bool FAnyFontChecked = false, FFontsReported = false;
};

TEngine& Engine() {
  // Shaping state is a cache shared by every canvas, without a lock: the layer runs on one
  // thread.
  static TEngine engine;
  return engine;
}

}  // namespace

PangoLayout* Layout(const TFont& font, std::string_view text, const TLayoutOptions& options) {
  return Engine().Layout(font, text, options);
}

namespace {

void MakeUnderlineRects(PangoLayout* layout, const TLayoutFacts* range, std::vector<TRect>& out) {
  out.clear();
  PangoContext* context = pango_layout_get_context(layout);
  PangoFontMetrics* metrics =
      pango_context_get_metrics(context, pango_layout_get_font_description(layout), nullptr);
  const int position = pango_font_metrics_get_underline_position(metrics);  // above baseline
  const int thickness = std::max(PANGO_SCALE, pango_font_metrics_get_underline_thickness(metrics));
  pango_font_metrics_unref(metrics);
  const int32_t rows = std::max(1, (thickness + PANGO_SCALE / 2) / PANGO_SCALE);

  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    const size_t lineStart = static_cast<size_t>(line->start_index);
    const size_t lineEnd = lineStart + static_cast<size_t>(line->length);
    const size_t s = std::max(range->UnderlineStart, lineStart);
    const size_t e = std::min(range->UnderlineEnd, lineEnd);
    if (s >= e) continue;
    PangoRectangle lineLogical;
    pango_layout_iter_get_line_extents(iter, nullptr, &lineLogical);
    int x0, x1;
    pango_layout_line_index_to_x(line, static_cast<int>(s), FALSE, &x0);
    if (e >= lineEnd) x1 = lineLogical.width;
    else pango_layout_line_index_to_x(line, static_cast<int>(e), FALSE, &x1);
    if (x1 < x0) std::swap(x0, x1);
    const int baseline = pango_layout_iter_get_baseline(iter);
    // The row whose top lies at or just above where the underline starts.
    const int32_t top = PANGO_PIXELS_FLOOR(baseline - position);
    const int32_t left = PANGO_PIXELS(lineLogical.x + x0), right = PANGO_PIXELS(lineLogical.x + x1);
    if (right > left) out.push_back(TRect{left, top, right, top + rows});
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
}

}  // namespace

const std::vector<TRect>& UnderlineRects(PangoLayout* layout) {
  static const std::vector<TRect> none;
  TLayoutFacts* facts = FactsOf(layout);
  if (!facts || facts->UnderlineEnd <= facts->UnderlineStart) return none;
  const guint serial = pango_layout_get_serial(layout);
  if (facts->RectsSerial != serial) {
    MakeUnderlineRects(layout, facts, facts->UnderlineRects);
    facts->RectsSerial = serial;
  }
  return facts->UnderlineRects;
}

void PixelExtents(PangoLayout* layout, PangoRectangle* ink, PangoRectangle* logical) {
  TLayoutFacts* facts = FactsOf(layout);
  if (!facts) return pango_layout_get_pixel_extents(layout, ink, logical);
  const guint serial = pango_layout_get_serial(layout);
  if (facts->ExtentsSerial != serial) {
    pango_layout_get_pixel_extents(layout, &facts->Ink, &facts->Logical);
    facts->ExtentsSerial = serial;
  }
  if (ink) *ink = facts->Ink;
  if (logical) *logical = facts->Logical;
}

TPoint LogicalSize(PangoLayout* layout) {
  const char* shown = pango_layout_get_text(layout);
  if (!shown || !*shown) return TPoint{0, 0};
  PangoRectangle logical;
  PixelExtents(layout, nullptr, &logical);
  return TPoint{logical.width, logical.height};
}

}  // namespace Nuv::TextEngine
