// The machine's icon picture: a 32×32 image in 16 colours, the one icon format of the
// machine. A DOS program carries one for the window a desktop shows it in, the Windows
// subset's icon resources are of it, and the hosts show it.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

// A 32×32 icon in 16 colours: a palette index per pixel, rows from the top, and a mask in
// which true marks a transparent pixel.
struct IconImage {
  static constexpr int kSize = 32;
  std::array<uint32_t, 16> palette;  // 0xRRGGBB
  std::array<uint8_t, kSize * kSize> pixels;
  std::array<bool, kSize * kSize> transparent;
};

}  // namespace machine
