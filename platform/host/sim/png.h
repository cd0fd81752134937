// Pictures of the graphics screen as PNG files: the screen as a host shows it (its DAC
// colours, the mouse driver's pointer over them), and reading a PNG back (a screenshot, say)
// to compare with it; and pictures with alpha (icons for the desktop) written as PNG files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/sim/sim_outcome.h"
#include "platform/machine/machine.h"
#include "platform/windows/display.h"

namespace taglines::sim {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, row by row

  const uint8_t* At(int x, int y) const { return &rgb[static_cast<size_t>((y * width + x) * 3)]; }
};

// A picture with alpha, such as an icon: four bytes a pixel (red, green, blue, alpha; alpha 0
// is clear), row by row.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  const uint8_t* At(int x, int y) const { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
};

// The screen of `vga` as it shows with `mouse` over it, each pixel `scale` × `scale`.
RgbImage ScreenImage(const machine::Vga& vga, const machine::Mouse& mouse, int scale = 1);
// The screen as it showed when `snapshot` was taken.
RgbImage ScreenImage(const VgaPicture& snapshot, int scale = 1);

// A picture of the Windows subset (a window's or the whole desktop's).
RgbImage PictureImage(const win::Picture& picture);

// Writes `image` to `path`; false on failure.
bool WritePng(const std::string& path, const RgbImage& image);
// The bytes of a PNG file of `image`; nullopt when it cannot be encoded.
std::optional<std::string> PngBytes(const RgbaImage& image);

// Reads an 8-bit RGB or RGBA PNG (alpha is dropped); nullopt on failure.
std::optional<RgbImage> ReadPng(const std::string& path);

}  // namespace taglines::sim
