// PNG files through libpng's simplified interface, which converts any PNG to the format
// asked for and reports failure by its return value, never by a long jump through ours.
#include "platform/host/png/png_image.h"

#include <png.h>

namespace taglines::png {

std::optional<std::string> Encode(const RgbaImage& image) {
  png_image description{};
  description.version = PNG_IMAGE_VERSION;
  description.width = static_cast<png_uint_32>(image.width);
  description.height = static_cast<png_uint_32>(image.height);
  description.format = PNG_FORMAT_RGBA;
  // The first call only measures; the second writes into room of that size.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&description, nullptr, &size, 0, image.rgba.data(), 0, nullptr) ==
      0) {
    return std::nullopt;
  }
  std::string bytes(size, '\0');
  if (png_image_write_to_memory(&description, bytes.data(), &size, 0, image.rgba.data(), 0,
                                nullptr) == 0) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

std::optional<RgbImage> ReadRgb(const std::string& path) {
  png_image description{};
  description.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&description, path.c_str()) == 0) return std::nullopt;
  description.format = PNG_FORMAT_RGB;
  RgbImage image;
  image.width = static_cast<int>(description.width);
  image.height = static_cast<int>(description.height);
  image.rgb.resize(PNG_IMAGE_SIZE(description));
  if (png_image_finish_read(&description, nullptr, image.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&description);
    return std::nullopt;
  }
  return image;
}

}  // namespace taglines::png
