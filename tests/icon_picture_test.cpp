// The desktop's icon pictures: an icon image enlarged by whole pixels, each source pixel a
// square of its palette colour, transparent pixels clear, and sizes it cannot draw sharply
// refused.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/host/png/png_image.h"
#include "platform/windows/resources.h"
#include "tools/icon_pictures/icon_picture.h"

namespace taglines::test {
namespace {

constexpr int kIconSize = win::IconImage::kSize;
constexpr std::array<uint8_t, 4> kRed{0xFF, 0x00, 0x00, 0xFF};
constexpr std::array<uint8_t, 4> kNavy{0x00, 0x00, 0x80, 0xFF};
constexpr std::array<uint8_t, 4> kOlive{0x80, 0x80, 0x00, 0xFF};
constexpr std::array<uint8_t, 4> kClear{0, 0, 0, 0};

// Olive everywhere, a red pixel right of the top left one and a navy one below it (so that
// rows and columns cannot be swapped unseen), and the bottom right pixel transparent.
win::IconImage SmallFixture() {
  win::IconImage icon{};
  icon.palette[3] = 0x808000;
  icon.palette[4] = 0x000080;
  icon.palette[9] = 0xFF0000;
  icon.pixels.fill(3);
  icon.pixels[1] = 9;
  icon.pixels[kIconSize] = 4;
  icon.pixels[kIconSize * kIconSize - 1] = 9;  // a colour under the mask is not shown
  icon.transparent[kIconSize * kIconSize - 1] = true;
  return icon;
}

std::array<uint8_t, 4> PixelAt(const png::RgbaImage& picture, int x, int y) {
  const uint8_t* pixel = picture.At(x, y);
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(IconPicture, EachPixelBecomesASquareOfItsColourAndTheMaskStaysClear) {
  for (const int size : {32, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const std::optional<png::RgbaImage> picture = icons::IconPicture(SmallFixture(), size);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, size);
    ASSERT_EQ(picture->height, size);
    const int scale = size / kIconSize;
    // The first and last row and column of each square of the three marked pixels.
    for (const int inside : {0, scale - 1}) {
      for (const int across : {0, scale - 1}) {
        EXPECT_EQ(PixelAt(*picture, inside, across), kOlive);
        EXPECT_EQ(PixelAt(*picture, scale + inside, across), kRed);
        EXPECT_EQ(PixelAt(*picture, inside, scale + across), kNavy);
        EXPECT_EQ(PixelAt(*picture, size - scale + inside, size - scale + across), kClear);
      }
    }
    EXPECT_EQ(PixelAt(*picture, 2 * scale, 0), kOlive);
    EXPECT_EQ(PixelAt(*picture, size - scale - 1, size - 1), kOlive);
  }
}

TEST(IconPicture, RefusesSizesThatAreNoWholeMultipleOfTheIcon) {
  for (const int size : {0, -32, 16, 31, 48, 100}) {
    EXPECT_FALSE(icons::IconPicture(SmallFixture(), size)) << size;
  }
}

}  // namespace
}  // namespace taglines::test
