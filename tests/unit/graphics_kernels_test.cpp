// The raster kernels give the same pixels on their vector and their portable paths. Each
// case runs once with the processor's best path and once with the portable one forced, on
// destinations at every 4-byte offset within 32 bytes and widths around the vector sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include <nuvcontrols/graphics/PixelRows.h>
#include <nuvcontrols/graphics/internal/TestHooks.h>

using namespace Nuv;

namespace {

constexpr int64_t kStride = 203;  // odd, so rows start at every alignment
constexpr int64_t kRows = 5;

// Runs kernel over a buffer filled with a known pattern, once per path, and returns both.
struct TBothPaths {
  std::vector<uint32_t> Best, Portable;
};

TBothPaths OnBothPaths(int64_t lead, const std::function<void(uint32_t* first)>& kernel) {
  auto once = [&](bool portable) {
    std::vector<uint32_t> buffer(static_cast<size_t>(kStride * (kRows + 1) + 16), 0x00ABCDEFu);
    // The library's setting before the test (ctest may run the suite portable throughout).
    const bool was = TestHooks::PortableKernelsOnly();
    TestHooks::SetPortableKernelsOnly(portable);
    kernel(buffer.data() + lead);
    TestHooks::SetPortableKernelsOnly(was);
    return buffer;
  };
  return TBothPaths{once(false), once(true)};
}

std::vector<uint32_t> Table(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> t(n);
  for (auto& p : t) p = rng() & 0x00FFFFFFu;
  return t;
}

const int64_t kWidths[] = {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64, 100, 190};

}  // namespace

TEST(GraphicsKernels, FillRowsIsTheSameOnEveryPath) {
  const std::vector<uint32_t> colours = Table(kRows, 1);
  for (int64_t lead = 0; lead < 8; ++lead)
    for (int64_t width : kWidths) {
      SCOPED_TRACE(testing::Message() << "lead " << lead << " width " << width);
      const TBothPaths r = OnBothPaths(lead, [&](uint32_t* first) {
        Raster::FillRows(first, kStride, width, kRows, colours.data());
      });
      EXPECT_EQ(r.Best, r.Portable);
      // And the kernel did write: the first row holds its colour where it should.
      if (width > 0) {
        EXPECT_EQ(r.Portable[static_cast<size_t>(lead + width - 1)], colours[0]);
      }
    }
}

TEST(GraphicsKernels, CopyRowToRowsIsTheSameOnEveryPath) {
  const std::vector<uint32_t> table = Table(300, 2);
  for (int64_t lead = 0; lead < 8; ++lead)
    for (int64_t width : kWidths)
      for (int64_t offset : {0, 3, 5}) {
        SCOPED_TRACE(testing::Message() << "lead " << lead << " width " << width << " offset "
                                        << offset);
        const TBothPaths r = OnBothPaths(lead, [&](uint32_t* first) {
          Raster::TAlignedTable aligned;
          aligned.Assign(table.data(), static_cast<int64_t>(table.size()));
          Raster::CopyRowToRows(first, kStride, width, kRows, aligned, offset);
        });
        EXPECT_EQ(r.Best, r.Portable);
        if (width > 0) {
          EXPECT_EQ(r.Portable[static_cast<size_t>(lead + kStride + width - 1)],
                    table[static_cast<size_t>(offset + width - 1)]);
        }
      }
}

TEST(GraphicsKernels, CopyDiagonalBandIsTheSameOnEveryPath) {
  const std::vector<uint32_t> table = Table(400, 3);
  const Raster::TDiagonalBand bands[] = {
      {kRows, 0, 40, 100, 150, 0},  // slanted left edge, slanted right edge
      {kRows, 3, 3, 180, 180, 7},   // straight edges
      {kRows, 0, 20, 10, 12, 2},    // rows that end before they start
      {kRows, 0, 0, 0, 4, 0},       // one pixel to a few
  };
  for (int64_t lead = 0; lead < 8; ++lead)
    for (const auto& band : bands) {
      SCOPED_TRACE(testing::Message() << "lead " << lead << " band from " << band.LoSlope);
      const TBothPaths r = OnBothPaths(lead, [&](uint32_t* first) {
        Raster::TAlignedTable aligned;
        aligned.Assign(table.data(), static_cast<int64_t>(table.size()));
        Raster::CopyDiagonalBand(first, kStride, band, aligned);
      });
      EXPECT_EQ(r.Best, r.Portable);
    }
}

TEST(GraphicsKernels, LinearPixelsIsTheSameOnEveryPath) {
  struct TCase {
    double Start[3], Delta[3];
  };
  // Exact steps as the gradient hands them over, including halves that tie to even and
  // channels that leave 0..255 and wrap to their low 8 bits.
  const TCase cases[] = {
      {{0, 0, 0}, {1, 1, 1}},
      {{0.5, 1.5, 2.5}, {1, 1, 1}},
      {{255, 128, 0}, {-0.5, 0.25, 0.125}},
      {{200, 10, 70}, {3, -7, 0.5}},
  };
  for (const TCase& c : cases)
    for (int64_t n : kWidths) {
      SCOPED_TRACE(testing::Message() << "start " << c.Start[0] << " n " << n);
      const TBothPaths r =
          OnBothPaths(1, [&](uint32_t* first) { Raster::LinearPixels(first, n, c.Start, c.Delta); });
      EXPECT_EQ(r.Best, r.Portable);
    }
  // The rule itself, on the portable path: start 0.5 + 1 * 1 = 1.5 rounds to 2, 2.5 to 2.
  uint32_t out[2] = {};
  const double start[3] = {0.5, 0.5, 0.5}, delta[3] = {1, 1, 1};
  TestHooks::SetPortableKernelsOnly(true);
  Raster::LinearPixels(out, 2, start, delta);
  TestHooks::SetPortableKernelsOnly(false);
  EXPECT_EQ(out[0], 0x00020202u);
  EXPECT_EQ(out[1], 0x00020202u);
}
