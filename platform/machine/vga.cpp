// Default colours of the VGA adapter and the lookup from pixel to colour.
#include "platform/machine/vga.h"

#include <cstddef>

namespace machine {

// Each channel is 0, 21, 42 or 63. Code 20 has bits 2 and 4 set, giving red 42, green 21, blue 0:
// brown.
DacColour EgaColour(uint8_t code) {
  auto level = [code](unsigned primary_bit, unsigned secondary_bit) {
    const unsigned bits = code;
    return static_cast<uint8_t>(((bits >> primary_bit) & 1u) * 42u +
                                ((bits >> secondary_bit) & 1u) * 21u);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

void ResetVgaColours(Vga& vga) {
  static constexpr std::array<uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                              56, 57, 58, 59, 60, 61, 62, 63};
  vga.palette = kDefaultPalette;
  for (unsigned i = 0; i < vga.dac.size(); ++i) {
    vga.dac[i] = i < 64 ? EgaColour(static_cast<uint8_t>(i)) : DacColour{0, 0, 0};
  }
  // Palette and DAC decide what the pixels show, so the change is counted even though no pixel was
  // written.
  ++vga.generation;
}

// The caller keeps x and y on the screen. The mask holds the index within the 16 palette entries;
// a palette byte cannot pass the 256 DAC registers.
Rgb ShownColour(const Vga& vga, int x, int y) {
  const uint8_t index = vga.pixels[static_cast<std::size_t>(y * kScreenWidth + x)] & 0x0Fu;
  const DacColour colour = vga.dac[vga.palette[index]];
  return {Scale6To8(colour.red), Scale6To8(colour.green), Scale6To8(colour.blue)};
}

}  // namespace machine
