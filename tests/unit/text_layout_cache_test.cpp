// The shaping engine keeps layouts by need: a set of texts used over and over stays whole
// however many texts it holds (a window with a thousand captions finds all of them at its
// next repaint), while texts no longer asked for go.
#include <gtest/gtest.h>

#include <pango/pango.h>

#include <string>
#include <vector>

#include <nuvcontrols/graphics/GraphicsObjects.h>
#include <nuvcontrols/graphics/internal/TextEngine.h>

using namespace Nuv;

namespace {

PangoLayout* LayoutOf(const std::string& text) {
  static TFont font;
  return TextEngine::Layout(font, text, TextEngine::TLayoutOptions{});
}

std::string Caption(const char* kind, int i) { return std::string(kind) + " " + std::to_string(i); }

}  // namespace

TEST(TextLayoutCache, EveryTextOfARepeatedSetIsKeptWhateverItsSize) {
  for (int count : {100, 300, 1000, 3000}) {
    std::vector<PangoLayout*> first;
    for (int i = 0; i < count; ++i) first.push_back(LayoutOf(Caption("set", count * 10000 + i)));
    for (int round = 0; round < 2; ++round)
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(LayoutOf(Caption("set", count * 10000 + i)), first[i])
            << "text " << i << " of " << count << " was shaped again in round " << round;
  }
}

TEST(TextLayoutCache, TextsNoLongerAskedForAreDropped) {
  PangoLayout* old = LayoutOf("asked for once");
  g_object_add_weak_pointer(G_OBJECT(old), reinterpret_cast<gpointer*>(&old));
  for (int i = 0; i < 20000; ++i) LayoutOf(Caption("stream", i));
  EXPECT_EQ(old, nullptr) << "a layout nobody asked for again is still kept";
  if (old) g_object_remove_weak_pointer(G_OBJECT(old), reinterpret_cast<gpointer*>(&old));
}
