// PNG files through libpng's simplified interface.
#include "platform/host/sim/png.h"

#include <png.h>

#include <memory>

#include "platform/mouse/driver_pointer.h"

namespace taglines::sim {

// Turns screens of the machine and pictures of the Windows subset into packed RGB bytes, and
// passes RGB or RGBA bytes to and from libpng. A screen is first composed into a frame with the
// pointer drawn in, then enlarged pixel by pixel. The buffers have no padding between rows, which
// is what the row stride of 0 in the libpng calls tells it. Failures come back as false or
// nullopt, without libpng's message.
RgbImage ScreenImage(const machine::Vga& vga, const machine::Mouse& mouse, int scale) {
  const auto frame = std::make_unique<machine::Frame>();
  machine::ComposeFrame(vga, mouse, *frame);
  RgbImage image;
  image.width = machine::kScreenWidth * scale;
  image.height = machine::kScreenHeight * scale;
  image.rgb.resize(static_cast<size_t>(image.width * image.height * 3));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const machine::Rgb colour = frame->At(x / scale, y / scale);
      uint8_t* out = &image.rgb[static_cast<size_t>((y * image.width + x) * 3)];
      out[0] = colour.red;
      out[1] = colour.green;
      out[2] = colour.blue;
    }
  }
  return image;
}

RgbImage ScreenImage(const VgaPicture& snapshot, int scale) {
  return ScreenImage(snapshot.vga, snapshot.mouse, scale);
}

RgbImage PictureImage(const win::Picture& picture) {
  RgbImage image;
  image.width = picture.width;
  image.height = picture.height;
  image.rgb.reserve(picture.pixels.size() * 3);
  for (const uint32_t pixel : picture.pixels) {
    // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts drop the
    // higher bits, so 0x008080 gives 0, 128, 128.
    image.rgb.push_back(static_cast<uint8_t>(pixel >> 16));
    image.rgb.push_back(static_cast<uint8_t>(pixel >> 8));
    image.rgb.push_back(static_cast<uint8_t>(pixel));
  }
  return image;
}

namespace {

// The simplified interface's description of a picture of `width` × `height` in `format`.
png_image Described(int width, int height, png_uint_32 format) {
  // The braces clear the libpng-owned fields too, which must be null before a write.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = format;
  return png;
}

}  // namespace

bool WritePng(const std::string& path, const RgbImage& image) {
  png_image png = Described(image.width, image.height, PNG_FORMAT_RGB);
  return png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}

std::optional<std::string> PngBytes(const RgbaImage& image) {
  png_image png = Described(image.width, image.height, PNG_FORMAT_RGBA);
  // The first call only measures; the second writes into room of that size.
  png_alloc_size_t size = 0;
  // With no buffer given, libpng stores the bytes needed in `size`.
  if (png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr) == 0) {
    return std::nullopt;
  }
  std::string bytes(size, '\0');
  if (png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr) == 0) {
    return std::nullopt;
  }
  // The second call sets `size` to the bytes it wrote, so the string ends where the PNG does.
  bytes.resize(size);
  return bytes;
}

std::optional<RgbImage> ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return std::nullopt;
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which counts the bytes a pixel from it.
  png.format = PNG_FORMAT_RGB;
  RgbImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace taglines::sim
