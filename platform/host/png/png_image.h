// Pictures as plain pixel arrays and the PNG files they are read from and written to. Only
// this library sees libpng; a user gets the pixels, never libpng's types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace taglines::png {

// A picture without alpha: three bytes a pixel (red, green, blue), row by row.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  const uint8_t* At(int x, int y) const { return &rgb[static_cast<size_t>((y * width + x) * 3)]; }
};

// A picture with alpha, such as an icon: four bytes a pixel (red, green, blue, alpha; alpha 0
// is clear), row by row.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  const uint8_t* At(int x, int y) const { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
};

// The bytes of a PNG file of `image`; nullopt when it cannot be encoded.
std::optional<std::string> Encode(const RgbaImage& image);

// Reads the PNG file at `path` as RGB (alpha, if any, is dropped); nullopt on failure.
std::optional<RgbImage> ReadRgb(const std::string& path);

}  // namespace taglines::png
