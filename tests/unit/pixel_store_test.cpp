// A bitmap whose pixels live in memory a store lends: the picture moves there and back with
// its pixels, every write is announced to the store first, every loan is given back, and a
// store with nothing to lend leaves the bitmap as it would be without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include <nuvcontrols/graphics/Bitmap.h>

using namespace Nuv;

namespace {

class TCountingStore final : public TPixelStore {
 public:
  bool Lend = true;
  int Writes = 0;
  std::map<void*, size_t> Lent;
  void* Allocate(size_t bytes) override {
    if (!Lend) return nullptr;
    void* p = std::aligned_alloc(64, (bytes + 63) / 64 * 64);
    Lent[p] = bytes;
    return p;
  }
  void Release(void* pixels) override {
    ASSERT_EQ(Lent.count(pixels), 1u) << "memory the store never lent";
    Lent.erase(pixels);
    std::free(pixels);
  }
  void BeforeWrite() override { ++Writes; }
  bool Holds(const TBitmap& b) const {
    const auto* p = reinterpret_cast<const char*>(b.ScanLine(0));
    for (auto [start, bytes] : Lent)
      if (p >= static_cast<const char*>(start) && p < static_cast<const char*>(start) + bytes)
        return true;
    return false;
  }
};

void Paint(TBitmap& b) {
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().FillRect(TRect{2, 3, 9, 7});
}

}  // namespace

TEST(PixelStore, PictureMovesIntoTheStoreAndStaysAcrossResizes) {
  auto store = std::make_shared<TCountingStore>();
  TBitmap b;
  b.SetSize(20, 10);
  Paint(b);
  b.SetPixelStore(store);
  ASSERT_TRUE(store->Holds(b));
  EXPECT_EQ(b.PixelColor(2, 3), clRed);
  EXPECT_EQ(b.PixelColor(9, 7), clWhite);

  const int before = store->Writes;
  b.Canvas().SetPixel(0, 0, clBlue);
  EXPECT_GT(store->Writes, before) << "a write without asking the store first";

  b.SetSize(40, 30);  // the overlap is kept, the rest white, still in the store
  ASSERT_TRUE(store->Holds(b));
  EXPECT_EQ(store->Lent.size(), 1u) << "the old picture's memory was not given back";
  EXPECT_EQ(b.PixelColor(0, 0), clBlue);
  EXPECT_EQ(b.PixelColor(8, 6), clRed);
  EXPECT_EQ(b.PixelColor(39, 29), clWhite);

  b.SetPixelStore(nullptr);  // back into the bitmap's own memory
  EXPECT_TRUE(store->Lent.empty());
  EXPECT_EQ(b.PixelColor(8, 6), clRed);
}

TEST(PixelStore, AStoreWithNothingToLendLeavesTheBitmapItsOwnMemory) {
  auto store = std::make_shared<TCountingStore>();
  store->Lend = false;
  TBitmap b;
  b.SetPixelStore(store);
  b.SetSize(16, 16);
  Paint(b);
  EXPECT_EQ(b.PixelColor(2, 3), clRed);
  EXPECT_TRUE(store->Lent.empty());
}

TEST(PixelStore, TheStoreOutlivesItsLastPicture) {
  std::weak_ptr<TCountingStore> watch;
  {
    TBitmap b;
    {
      auto store = std::make_shared<TCountingStore>();
      watch = store;
      b.SetPixelStore(store);
    }
    b.SetSize(8, 8);
    Paint(b);
    ASSERT_FALSE(watch.expired()) << "the bitmap's memory would outlive its store";
  }
  EXPECT_TRUE(watch.expired());
}
