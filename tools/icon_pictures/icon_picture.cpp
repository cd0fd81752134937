// Nearest-neighbour enlargement of an icon image, one palette lookup a pixel.
#include "tools/icon_pictures/icon_picture.h"

#include <cstddef>
#include <cstdint>

namespace taglines::icons {

std::optional<png::RgbaImage> IconPicture(const win::IconImage& icon, int size) {
  constexpr int kIconSize = win::IconImage::kSize;
  if (size < kIconSize || size % kIconSize != 0) return std::nullopt;
  const int scale = size / kIconSize;
  png::RgbaImage picture;
  picture.width = picture.height = size;
  picture.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const auto source = static_cast<size_t>((y / scale) * kIconSize + x / scale);
      uint8_t* pixel = &picture.rgba[static_cast<size_t>((y * size + x) * 4)];
      if (icon.transparent[source]) continue;  // left clear, black, as the icon's mask has it
      const uint32_t colour = icon.palette[icon.pixels[source] & 0x0Fu];
      pixel[0] = static_cast<uint8_t>(colour >> 16);
      pixel[1] = static_cast<uint8_t>(colour >> 8);
      pixel[2] = static_cast<uint8_t>(colour);
      pixel[3] = 0xFF;
    }
  }
  return picture;
}

}  // namespace taglines::icons
