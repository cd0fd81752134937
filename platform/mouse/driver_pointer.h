// The frame a host shows of the graphics screen: the VGA's pixels in the colours their
// palette entries pick through the DAC, with the mouse driver's own pointer over them while
// the driver shows it. The driver draws its pointer on the way to the display, never into
// video memory, so a program reading the screen back never finds it there; every host shows
// the same pointer by showing this frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/machine/machine.h"

namespace machine {

// Indices 0 to 15 of a frame are the palette entries; these two are the pointer's own
// colours, pure white and pure black whatever the palette and DAC hold.
inline constexpr uint8_t kPointerWhite = 16;
inline constexpr uint8_t kPointerBlack = 17;
inline constexpr size_t kFrameColours = 18;

struct Frame {
  // One index a pixel, row by row.
  std::array<uint8_t, kScreenWidth * kScreenHeight> indices{};
  std::array<Rgb, kFrameColours> colours{};

  Rgb At(int x, int y) const {
    return colours[indices[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)]];
  }
};

// Fills `frame` with what `vga` shows and, while `mouse.cursor_level` is 0 or more, the
// driver's arrow with its tip at the mouse position, cut off at the screen's edges.
void ComposeFrame(const Vga& vga, const Mouse& mouse, Frame& frame);

}  // namespace machine
