// A bitmap kept compact gives its pixel memory back and has the very same picture for every
// reader and writer afterwards; a picture that would not get smaller keeps its pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nuvcontrols/graphics/Bitmap.h>

using namespace Nuv;

namespace {

// Every device pixel of a and b the same.
::testing::AssertionResult SamePicture(const TBitmap& a, const TBitmap& b) {
  if (a.DeviceWidth() != b.DeviceWidth() || a.DeviceHeight() != b.DeviceHeight())
    return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < a.DeviceHeight(); ++y) {
    const uint32_t* ra = a.ScanLine(y);
    const uint32_t* rb = b.ScanLine(y);
    for (int x = 0; x < a.DeviceWidth(); ++x)
      if (ra[x] != rb[x])
        return ::testing::AssertionFailure() << "device pixel " << x << "," << y << ": "
                                             << std::hex << ra[x] << " vs " << rb[x];
  }
  return ::testing::AssertionSuccess();
}

// Columns of a colour ramp repeated down the rows, as a horizontal gradient looks.
void Ramp(TBitmap& b) {
  for (int x = 0; x < b.Width(); ++x) {
    b.Canvas().Brush().SetColor(static_cast<TGraphicsColor>((x * 7) & 0xFF));
    b.Canvas().FillRect(TRect{x, 4, x + 1, b.Height() - 3});
  }
}

// A row band per colour, as a vertical gradient looks, with a frame and a few odd pixels.
void Bands(TBitmap& b) {
  for (int y = 0; y < b.Height(); ++y) {
    b.Canvas().Brush().SetColor(static_cast<TGraphicsColor>((y * 3) << 8));
    b.Canvas().FillRect(TRect{0, y, b.Width(), y + 1});
  }
  b.Canvas().Pen().SetColor(clRed);
  b.Canvas().MoveTo(1, 1);
  b.Canvas().LineTo(b.Width() - 2, b.Height() - 2);
  b.Canvas().SetPixel(0, 0, clBlue);
  b.Canvas().SetPixel(b.Width() - 1, b.Height() - 1, clBlue);
}

// Only the top rows written: the rest is white still to be written.
void TopOnly(TBitmap& b) {
  b.Canvas().Brush().SetColor(clGreen);
  b.Canvas().FillRect(TRect{3, 1, 20, 5});
}

// Every pixel its own colour: nothing to gain.
void Noise(TBitmap& b) {
  uint32_t v = 12345;
  for (int y = 0; y < b.DeviceHeight(); ++y) {
    uint32_t* row = b.ScanLine(y);
    for (int x = 0; x < b.DeviceWidth(); ++x) row[x] = (v = v * 1103515245u + 12345u) >> 8;
  }
}

struct TCase {
  const char* Name;
  std::function<void(TBitmap&)> Paint;
  int Scale;
  bool Compacts;
};

const TCase kCases[] = {
    {"ramp", Ramp, 1, true},          {"ramp at scale 2", Ramp, 2, true},
    {"bands", Bands, 1, true},        {"bands at scale 3", Bands, 3, true},
    {"top rows only", TopOnly, 1, true}, {"noise", Noise, 1, false},
};

// Fresh memory of its own for every picture, never what was there before, so that nothing
// of the old pixels survives by chance.
class TLendingStore final : public TPixelStore {
 public:
  std::map<void*, size_t> Lent;
  int Allocations = 0;
  void* Allocate(size_t bytes) override {
    ++Allocations;
    void* p = std::aligned_alloc(64, (bytes + 63) / 64 * 64);
    std::memset(p, 0xA5, bytes);
    Lent[p] = bytes;
    return p;
  }
  void Release(void* pixels) override {
    ASSERT_EQ(Lent.count(pixels), 1u) << "memory the store never lent";
    Lent.erase(pixels);
    std::free(pixels);
  }
};

}  // namespace

TEST(BitmapCompact, ThePictureComesBackExactlyForReadersAndWriters) {
  auto store = std::make_shared<TLendingStore>();
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    TBitmap b, twin;
    b.SetPixelStore(store);
    for (TBitmap* m : {&b, &twin}) {
      m->SetDeviceScale(c.Scale);
      m->SetSize(61, 23);
      c.Paint(*m);
    }
    EXPECT_EQ(b.Compact(), c.Compacts);
    EXPECT_EQ(b.Compacted(), c.Compacts);
    EXPECT_EQ(b.PixelColor(60, 22), twin.PixelColor(60, 22));  // a reader brings it back
    EXPECT_FALSE(b.Compacted());
    EXPECT_TRUE(SamePicture(b, twin));

    // A write after compacting lands on the whole picture, and a copy or a larger size
    // taken from a compacted bitmap has all of it.
    for (TBitmap* m : {&b, &twin}) {
      m->Compact();
      m->Canvas().Brush().SetColor(clYellow);
      m->Canvas().FillRect(TRect{10, 2, 14, 21});
    }
    EXPECT_TRUE(SamePicture(b, twin));
    TBitmap copy;
    b.Compact();
    copy.Assign(b);
    EXPECT_TRUE(SamePicture(copy, twin));
    for (TBitmap* m : {&b, &twin}) {
      m->Compact();
      m->SetSize(70, 30);
    }
    EXPECT_TRUE(SamePicture(b, twin));
  }
}

TEST(BitmapCompact, TheStoresMemoryGoesBackAndIsLentAgainOnTheNextUse) {
  auto store = std::make_shared<TLendingStore>();
  TBitmap b;
  b.SetPixelStore(store);
  b.SetSize(200, 100);
  Bands(b);
  ASSERT_EQ(store->Lent.size(), 1u);
  const int allocations = store->Allocations;
  ASSERT_TRUE(b.Compact());
  EXPECT_TRUE(store->Lent.empty()) << "the pixels were kept beside the compact picture";
  EXPECT_FALSE(b.Compact()) << "compacting twice";
  EXPECT_EQ(b.Width(), 200);
  EXPECT_EQ(b.Height(), 100);
  EXPECT_EQ(store->Allocations, allocations) << "the size alone brought the pixels back";
  b.Canvas().SetPixel(5, 5, clRed);
  EXPECT_EQ(store->Lent.size(), 1u);
  EXPECT_EQ(b.PixelColor(5, 5), clRed);
  EXPECT_EQ(b.PixelColor(0, 0), clBlue);
}

TEST(BitmapCompact, ANewScaleOrAPictureLoadedOverItStartsAfresh) {
  TBitmap b;
  b.SetSize(40, 20);
  Bands(b);
  ASSERT_TRUE(b.Compact());
  b.SetDeviceScale(2);  // every pixel white, as for a bitmap never compacted
  EXPECT_FALSE(b.Compacted());
  EXPECT_EQ(b.PixelColor(0, 0), clWhite);
  EXPECT_EQ(b.PixelColor(39, 19), clWhite);

  TBitmap empty;
  EXPECT_FALSE(empty.Compact());
  empty.SetSize(10, 0);
  EXPECT_FALSE(empty.Compact());
}
