// The icon file layout: a 6-byte header (0, type 1, image count), 16 bytes per image in the
// directory (size, colours, bytes and offset of the image), and each image as a device-
// independent bitmap: a 40-byte BITMAPINFOHEADER whose height counts both masks, the palette
// as blue-green-red-zero quads, the colour (XOR) bits and the 1-bit AND mask, both bottom row
// first with rows padded to 4 bytes.
#include "tools/resource_compiler/icon_file.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace taglines::rc {
namespace {

constexpr int kSize = win::IconImage::kSize;
constexpr size_t kHeaderBytes = 40;
constexpr size_t kPaletteBytes = 16 * 4;
constexpr size_t kColourRowBytes = kSize / 2;  // 4 bits a pixel; already a multiple of 4
constexpr size_t kMaskRowBytes = 4;            // 1 bit a pixel, padded to 4 bytes
constexpr size_t kBitsBytes = kSize * (kColourRowBytes + kMaskRowBytes);

uint16_t Le16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
uint32_t Le32(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(Le16(bytes, at)) | static_cast<uint32_t>(Le16(bytes, at + 2)) << 16;
}

struct Bitmap {
  uint32_t header_bytes, compression, colours_used;
  int32_t width, height;
  uint16_t planes, bits_per_pixel;
};

Bitmap ReadBitmapHeader(std::span<const uint8_t> image) {
  return {Le32(image, 0),
          Le32(image, 16),
          Le32(image, 32),
          static_cast<int32_t>(Le32(image, 4)),
          static_cast<int32_t>(Le32(image, 8)),
          Le16(image, 12),
          Le16(image, 14)};
}

win::IconImage DecodeImage(std::span<const uint8_t> image, const Bitmap& bitmap) {
  if (bitmap.compression != 0) throw IconFileError("has a compressed 32x32 image");
  if (bitmap.colours_used != 0 && bitmap.colours_used != 16) {
    throw IconFileError("has a 32x32 image with " + std::to_string(bitmap.colours_used) +
                        " palette entries instead of 16");
  }
  if (bitmap.header_bytes > image.size() ||
      image.size() - bitmap.header_bytes < kPaletteBytes + kBitsBytes) {
    throw IconFileError("has its 32x32 image cut short");
  }
  const std::span<const uint8_t> palette = image.subspan(bitmap.header_bytes, kPaletteBytes);
  const std::span<const uint8_t> colours =
      image.subspan(bitmap.header_bytes + kPaletteBytes, kSize * kColourRowBytes);
  const std::span<const uint8_t> mask = image.subspan(
      bitmap.header_bytes + kPaletteBytes + kSize * kColourRowBytes, kSize * kMaskRowBytes);

  win::IconImage icon{};
  for (size_t i = 0; i < icon.palette.size(); ++i) {
    const size_t at = 4 * i;
    icon.palette[i] = static_cast<uint32_t>(palette[at + 2]) << 16 |
                      static_cast<uint32_t>(palette[at + 1]) << 8 | palette[at];
  }
  for (size_t row = 0; row < kSize; ++row) {
    const size_t stored_row = kSize - 1 - row;  // bottom-up in the file
    for (size_t column = 0; column < kSize; ++column) {
      const uint8_t pair = colours[stored_row * kColourRowBytes + column / 2];
      const size_t pixel = row * kSize + column;
      icon.pixels[pixel] = static_cast<uint8_t>(column % 2 == 0 ? pair >> 4 : pair & 0x0F);
      const uint8_t mask_byte = mask[stored_row * kMaskRowBytes + column / 8];
      icon.transparent[pixel] = (mask_byte >> (7 - column % 8) & 1) != 0;
    }
  }
  return icon;
}

}  // namespace

win::IconImage DecodeIcon(std::span<const uint8_t> bytes) {
  if (bytes.size() < 6 || Le16(bytes, 0) != 0 || Le16(bytes, 2) != 1) {
    throw IconFileError("is not an icon file");
  }
  const size_t count = Le16(bytes, 4);
  if (count == 0) throw IconFileError("holds no images");
  if (bytes.size() < 6 + 16 * count) throw IconFileError("has its directory cut short");

  std::string found;
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = 6 + 16 * i;
    const size_t length = Le32(bytes, entry + 8);
    const size_t offset = Le32(bytes, entry + 12);
    if (offset > bytes.size() || length > bytes.size() - offset) {
      throw IconFileError("has image " + std::to_string(i + 1) + " past its end");
    }
    const std::span<const uint8_t> image = bytes.subspan(offset, length);
    if (!found.empty()) found += ", ";
    if (image.size() >= 4 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' &&
        image[3] == 'G') {
      found += "a PNG image";
      continue;
    }
    if (image.size() < kHeaderBytes || Le32(image, 0) < kHeaderBytes) {
      throw IconFileError("has image " + std::to_string(i + 1) + " without a bitmap header");
    }
    const Bitmap bitmap = ReadBitmapHeader(image);
    // The height counts the colour bits and the mask, one above the other.
    if (bitmap.width == kSize && bitmap.height == 2 * kSize && bitmap.bits_per_pixel == 4 &&
        bitmap.planes == 1) {
      return DecodeImage(image, bitmap);
    }
    found += std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height / 2) + " at " +
             std::to_string(bitmap.bits_per_pixel) + " bits per pixel";
    if (bitmap.planes != 1) found += " in " + std::to_string(bitmap.planes) + " planes";
  }
  throw IconFileError("has no 32x32 image with 4 bits per pixel (only " + found + ")");
}

win::IconImage ReadIconFile(const std::filesystem::path& path) {
  // A folder opens as a stream on Linux, and only reading it fails, with the stream's own words.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) throw IconFileError("is a folder");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw IconFileError("cannot be opened");
  std::vector<uint8_t> bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    throw IconFileError("cannot be read");
  }
  if (file.bad()) throw IconFileError("cannot be read");
  return DecodeIcon(bytes);
}

}  // namespace taglines::rc
