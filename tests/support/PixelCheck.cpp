// The pixel tests' comparison and the images it leaves behind when pictures differ.
#include "PixelCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <nuvcontrols/graphics/Color.h>

namespace NuvTest {

namespace {

// File name stem from the running test: letters, digits, '-' and '_' kept, the rest '_'.
std::string Stem(const std::string& label) {
  std::string name;
  // Outside a running test info is null, and the label alone, or "picture", makes the name.
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    name = std::string(info->test_suite_name()) + "." + info->name();
  std::string tail = label;
  // A bare ".png" is kept, as the suffix goes only when something stands before it. In test
  // Suite.Case the label "menu open.png" gives "Suite.Case-menu_open".
  if (tail.size() > 4 && tail.compare(tail.size() - 4, 4, ".png") == 0) tail.resize(tail.size() - 4);
  if (!tail.empty()) name += (name.empty() ? "" : "-") + tail;
  if (name.empty()) name = "picture";
  for (char& c : name) {
    // The dot that joins suite and test name is kept too. A slash turns into '_', so a
    // parameterized test's name adds no subfolder.
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
    if (!keep) c = '_';
  }
  return name;
}

std::string Hex(Nuv::TGraphicsColor c) {
  char buf[16];
  // Only the low 24 bits are printed: six digits with the prefix and the terminator take 9 of the
  // 16 bytes.
  std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(c & 0xFFFFFFu));
  return buf;
}

// Writes the three images; returns where they went, or why they did not.
std::string Keep(const Nuv::TBitmap& actual, const Nuv::TBitmap& expected, const std::string& label) {
  const char* dir = std::getenv(kArtifactsVariable);
  // A variable set to the empty string counts as unset.
  if (!dir || !*dir)
    return std::string("set ") + kArtifactsVariable +
           "=DIR to keep the actual, expected and diff images";
  // The error code overload keeps a folder failure from throwing inside an assertion; the failed
  // saves below report it instead.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path base = std::filesystem::absolute(dir, ec) / Stem(label);
  const std::string a = base.string() + "-actual.png", e = base.string() + "-expected.png",
                    d = base.string() + "-diff.png";
  // The expected picture is skipped when the actual one cannot be saved. The diff's save stands
  // first in its own condition, so it is tried either way.
  bool ok = actual.SaveToPNG(a) && expected.SaveToPNG(e);
  Nuv::TBitmap diff;
  DiffPicture(actual, expected, diff);
  ok = diff.SaveToPNG(d) && ok;
  if (!ok) return "could not write the images to " + base.parent_path().string();
  return "images: " + a + " " + e + " " + d;
}

}  // namespace

void DiffPicture(const Nuv::TBitmap& actual, const Nuv::TBitmap& expected, Nuv::TBitmap& out) {
  // The larger extents leave room for pixels that exist in one picture only; those come out red. A
  // 10 x 4 and an 8 x 6 picture give a 10 x 6 diff.
  const int32_t w = std::max(actual.Width(), expected.Width());
  const int32_t h = std::max(actual.Height(), expected.Height());
  out.SetSize(w, h);
  const uint32_t red = Nuv::ColorToPixel(Nuv::clRed);
  for (int32_t y = 0; y < h; ++y) {
    uint32_t* row = out.ScanLine(y);
    for (int32_t x = 0; x < w; ++x) {
      const bool inA = x < actual.Width() && y < actual.Height();
      const bool inE = x < expected.Width() && y < expected.Height();
      // The bounds are tested before the pixels, so that neither ScanLine is read outside its
      // picture.
      if (!inA || !inE || actual.ScanLine(y)[x] != expected.ScanLine(y)[x]) {
        row[x] = red;
        continue;
      }
      // A third of the picture over white: the shapes stay readable under the red.
      const uint32_t p = actual.ScanLine(y)[x];
      // Each of the three low bytes becomes (value + 510) / 3: 0 turns into 170, 48 into 186, and
      // 255 stays 255. The top byte is left 0.
      uint32_t faded = 0;
      for (int shift = 0; shift < 24; shift += 8)
        faded |= ((((p >> shift) & 0xFFu) + 2u * 0xFFu) / 3u) << shift;
      row[x] = faded;
    }
  }
}

::testing::AssertionResult SamePicture(const Nuv::TBitmap& actual, const Nuv::TBitmap& expected,
                                       const std::string& label) {
  // Sizes must agree before the loop below, which indexes both pictures by the actual one's
  // extents.
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
    return ::testing::AssertionFailure()
           << (label.empty() ? "" : label + ": ") << "size " << actual.Width() << " x "
           << actual.Height() << ", expected " << expected.Width() << " x " << expected.Height()
           << "; " << Keep(actual, expected, label);
  int64_t count = 0;
  // The box starts inside out, so the first difference sets all four sides. Right and bottom are
  // exclusive: a single pixel at 3,5 is reported as 3,5 - 4,6.
  int32_t firstX = -1, firstY = -1, left = actual.Width(), top = actual.Height(), right = 0,
          bottom = 0;
  for (int32_t y = 0; y < actual.Height(); ++y) {
    const uint32_t* a = actual.ScanLine(y);
    const uint32_t* e = expected.ScanLine(y);
    for (int32_t x = 0; x < actual.Width(); ++x) {
      if (a[x] == e[x]) continue;
      if (count++ == 0) firstX = x, firstY = y;
      left = std::min(left, x), top = std::min(top, y);
      right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    }
  }
  // Returning here keeps the -1 start values of firstX and firstY away from PixelColor. Two empty
  // pictures also count as the same.
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << (label.empty() ? "" : label + ": ") << count << " pixels differ, first at " << firstX
         << "," << firstY << " (actual " << Hex(actual.PixelColor(firstX, firstY)) << ", expected "
         << Hex(expected.PixelColor(firstX, firstY)) << "), within " << left << "," << top << " - "
         << right << "," << bottom << "; " << Keep(actual, expected, label);
}

}  // namespace NuvTest
