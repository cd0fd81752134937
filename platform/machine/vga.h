// The VGA adapter's graphics side: a 640×480 screen of palette indices, the 16 palette
// registers that pick a DAC register for each index, and the 256 DAC registers of 6-bit red,
// green and blue. What a pixel shows is always looked up afresh, so palette and DAC changes
// show at once on everything drawn.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct DacColour {
  uint8_t red, green, blue;  // 0..63 each
};

struct Vga {
  // A black screen, the palette and DAC all zero.
  Vga() : pixels{} {}
  // The pixels left as their storage holds them. Only for the machine's own VGA: its static
  // storage is zero before it is built, and not writing the 300 KB here spares a text program
  // the page faults of a screen it never draws (a third of linequote's start-up).
  struct PixelsAsStored {};
  explicit Vga(PixelsAsStored) {}

  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels;
  std::array<uint8_t, 16> palette{};
  std::array<DacColour, 256> dac{};
  // Counts every change of what the screen shows, so a host can tell whether to present.
  uint32_t generation = 0;
};

// Palette and DAC as the BIOS sets them with a graphics mode: entries 0..5 and 7 map to the
// registers of their own number, 6 to 20, 8..15 to 56..63; registers 0..63 hold the 64 EGA
// colours, the rest black.
void ResetVgaColours(Vga& vga);

// The EGA colour `code` (0..63) as 6-bit red, green and blue: primary bits 0..2 (blue, green,
// red) add 42, secondary bits 3..5 add 21.
DacColour EgaColour(uint8_t code);

// The colour pixel (x, y) shows, in 8-bit red, green and blue.
struct Rgb {
  uint8_t red, green, blue;
};
Rgb ShownColour(const Vga& vga, int x, int y);

// A 6-bit DAC level as 8 bits, full scale to full scale.
inline uint8_t Scale6To8(uint8_t level) {
  return static_cast<uint8_t>((level & 0x3F) << 2 | (level & 0x3F) >> 4);
}

}  // namespace machine
